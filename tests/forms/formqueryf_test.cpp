/*
 * Exercises the TFormQueryF record form against a database-backed fixture, and separately tests
 * the date, date-and-time and number boxes, saved window layout and zoom. Two small subclasses
 * bind boxes to the workplace table's KOD, ADI and SSK_ISVEREN_ORAN columns, one through
 * AddText/AddNumber and one on tab pages through Fields.Bind. Each RecordForm test opens a form
 * with one of YeniKayitAc, KayitDegistir, KayitKopyala or KayitGoster, types into it, and then
 * saves, applies or abandons it. It then reads TBL_ISYERI and TBL_APPLOG back to check the stored
 * values, the audit columns and the log entries. Widget tests send real key and mouse events
 * through QTest to shown, activated windows, because focus and Enter handling only act on an
 * active window.
 */
#include "oturumtest.h"

#include "core/verror.h"
#include "data/currentuser.h"
#include "forms/formqueryf.h"
#include "forms/vemosettings.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFormLayout>
#include <QTabWidget>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace vemotest;

namespace {

// A small record form over the workplaces, with one check of its own.
class TestFormF : public TFormQueryF
{
public:
    // Points the form's query at the workplace table before any boxes are added, and keeps the
    // boxes that AddText and AddNumber return so tests can type into them and read them directly.
    TestFormF()
    {
        setWindowTitle(QStringLiteral("Test Ayrıntısı"));
        QueryEsitle(*DM->Isyeri);
        Kod = AddText(QStringLiteral("Kodu"), QStringLiteral("KOD"));
        Adi = AddText(QStringLiteral("Adı"), QStringLiteral("ADI"));
        // The last argument gives the box two decimals, so typed rates are rounded to two places
        // before they are stored (see TypedNumbersAreStoredAsTheBoxShowsThem).
        Oran = AddNumber(QStringLiteral("İşveren Oranı"), QStringLiteral("SSK_ISVEREN_ORAN"), 2);
        // The box stands for any amount here (thousands typed with their dots); a rate's own range
        // is the column's.
        Oran->SetAralik(kTutarAraligi);
    }
    QLineEdit *Kod;
    QLineEdit *Adi;
    TNumberEdit *Oran;

protected:
    // Runs as part of a save. A KOD that is empty after trimming, including one of blanks only,
    // reports the message against KOD and returns false, so nothing is written and the form stays
    // open.
    bool KayitKontrol() override
    {
        if (QueryF->Value(QStringLiteral("KOD")).toString().trimmed().isEmpty()) {
            KontrolHatasi(QStringLiteral("KOD"), QStringLiteral("Kodu boş bırakılamaz!"));
            return false;
        }
        return true;
    }
};

// The same form with its code on a second tab page.
class TabbedFormF : public TFormQueryF
{
public:
    // Builds its own QTabWidget inside GroupBox1 instead of using AddText. KOD sits alone on the
    // second page, which lets a test check that a failing field's page is brought forward.
    TabbedFormF()
    {
        setWindowTitle(QStringLiteral("Sekmeli Test"));
        QueryEsitle(*DM->Isyeri);
        Pages = new QTabWidget(GroupBox1);
        FormLayout->addRow(Pages);
        auto *first = new QWidget;
        auto *firstLayout = new QFormLayout(first);
        Adi = new QLineEdit(first);
        Oran = new TNumberEdit(2, first);
        firstLayout->addRow(QStringLiteral("Adı"), Adi);
        firstLayout->addRow(QStringLiteral("İşveren Oranı"), Oran);
        Pages->addTab(first, QStringLiteral("Bir"));
        auto *second = new QWidget;
        auto *secondLayout = new QFormLayout(second);
        Kod = new QLineEdit(second);
        secondLayout->addRow(QStringLiteral("Kodu"), Kod);
        Pages->addTab(second, QStringLiteral("İki"));
        // With no AddText call to make the link, each widget is tied to its column here; without
        // these three calls the boxes would neither load nor save data.
        Fields.Bind(Adi, QStringLiteral("ADI"));
        Fields.Bind(Oran, QStringLiteral("SSK_ISVEREN_ORAN"));
        Fields.Bind(Kod, QStringLiteral("KOD"));
    }
    QTabWidget *Pages;
    QLineEdit *Kod;
    QLineEdit *Adi;
    TNumberEdit *Oran;
};

// Fixture helpers that insert rows and read back the application log, so the tests check what
// reached the database and not only widget state.
class RecordForm : public OturumTest
{
protected:
    // Inserts a workplace with ADI "Merkez" and rate 15.5 and returns the new key. A non-empty
    // audit list must hold five values in column order: KAYIT_DURUM, KAYIT_APERSONEL_REF,
    // KAYIT_ATRH, KAYIT_UPERSONEL_REF, KAYIT_UTRH.
    QVariant addIsyeri(const QString &kod, const QVariantList &audit = {})
    {
        QStringList fields = {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")};
        QVariantList values = {kod, QStringLiteral("Merkez"), 15.5};
        if (!audit.isEmpty()) {
            fields << QStringLiteral("KAYIT_DURUM") << QStringLiteral("KAYIT_APERSONEL_REF") << QStringLiteral("KAYIT_ATRH")
                   << QStringLiteral("KAYIT_UPERSONEL_REF") << QStringLiteral("KAYIT_UTRH");
            values += audit;
        }
        return dm->KayitEkle(*dm->Isyeri, fields, values);
    }
    // Returns every log entry's ACIKLAMA in REF order, so a test can compare the whole list and
    // catch extra entries.
    QStringList logDescriptions()
    {
        QStringList r;
        auto q = dm->OpenSQL(QStringLiteral("select ACIKLAMA from TBL_APPLOG order by REF"));
        // The IsEmpty check ends the loop at once on an empty log table.
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
            r << q->AsString(QStringLiteral("ACIKLAMA"));
        return r;
    }
    // Ordering by REF descending puts the entry with the highest REF first, which is the one the
    // tests inspect.
    QString lastLogDetail()
    {
        return dm->ScalarSQL(QStringLiteral("select AYRINTI from TBL_APPLOG order by REF desc")).toString();
    }
};

TEST_P(RecordForm, NewRowSavedWithAuditColumnsAndTheDatabaseKey)
{
    addIsyeri(QStringLiteral("A")); // key 1 is taken
    TestFormF f;
    ASSERT_TRUE(f.YeniKayitAc());
    f.show();
    f.Kod->setText(QStringLiteral("B"));
    f.Adi->setText(QStringLiteral("Şube"));
    f.Oran->setText(QStringLiteral("20,5"));
    QTest::mouseClick(f.ButtonKaydet, Qt::LeftButton);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Key 1 already belongs to row "A", so the new row's key is 2. The form reports the key the
    // database assigned and does not choose one itself.
    EXPECT_EQ(f.SonKayitRef, 2);
    auto q = dm->CreateQuery(*dm->Isyeri, QStringLiteral("REF = 2"));
    EXPECT_EQ(q->AsString(QStringLiteral("ADI")), QStringLiteral("Şube"));
    EXPECT_DOUBLE_EQ(q->AsFloat(QStringLiteral("SSK_ISVEREN_ORAN")), 20.5);
    // A new row is expected with KAYIT_DURUM 0 and with the current user as both creator and
    // updater.
    EXPECT_EQ(q->AsInteger(QStringLiteral("KAYIT_DURUM")), 0);
    EXPECT_EQ(q->AsInteger(QStringLiteral("KAYIT_APERSONEL_REF")), CurrentUser.Ref);
    EXPECT_EQ(q->AsInteger(QStringLiteral("KAYIT_UPERSONEL_REF")), CurrentUser.Ref);
    EXPECT_FALSE(q->IsNull(QStringLiteral("KAYIT_ATRH")));
    // A single save of a new row leaves exactly one entry, made of the window title, the table
    // name and the action.
    EXPECT_EQ(logDescriptions(), QStringList({QStringLiteral("Test Ayrıntısı - TBL_ISYERI - Yeni kayıt")}));
    const QString detail = lastLogDetail();
    EXPECT_TRUE(detail.contains(QStringLiteral("Yeni kayıt açıldı.")));
    EXPECT_TRUE(detail.contains(QStringLiteral("Kayıt gerçekleştirildi.")));
    // The log entry also records the saved row's key, 2.
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ENT_REF from TBL_APPLOG")).toInt(), 2);
}

TEST_P(RecordForm, SaveFillsOnlyEmptyAuditColumns)
{
    const QDateTime old(QDate(2020, 1, 2), QTime(3, 4, 5));
    const QVariant other = dm->KayitEkle(*dm->Personel, {QStringLiteral("LOGIN_ID")}, {QStringLiteral("VELI")});
    // "full" has every audit column filled by another user at a fixed past time, while "bare" has
    // none. The same edit is saved on both below.
    const QVariant full = addIsyeri(QStringLiteral("A"), {1, other, old, other, old});
    const QVariant bare = addIsyeri(QStringLiteral("B"));
    for (const QVariant &key : {full, bare}) {
        TestFormF f;
        ASSERT_TRUE(f.KayitDegistir(key.toInt()));
        f.show();
        f.Adi->setText(QStringLiteral("Değişti"));
        ASSERT_TRUE(f.ActionKaydetExecute());
    }
    // Rows come back in REF order, so "full" is read first and "bare" after Next.
    auto q = dm->CreateQuery(*dm->Isyeri, QString(), QStringLiteral("REF"));
    EXPECT_EQ(q->AsInteger(QStringLiteral("KAYIT_DURUM")), 1);
    EXPECT_EQ(q->Value(QStringLiteral("KAYIT_UPERSONEL_REF")), other);
    // The other user and the old time survive the save on "full", so the save does not overwrite
    // audit values that are already there.
    EXPECT_EQ(q->Value(QStringLiteral("KAYIT_UTRH")).toDateTime(), old);
    q->Next();
    // On "bare", the empty audit columns are filled with the current user.
    EXPECT_EQ(q->AsInteger(QStringLiteral("KAYIT_APERSONEL_REF")), CurrentUser.Ref);
    EXPECT_EQ(q->AsInteger(QStringLiteral("KAYIT_UPERSONEL_REF")), CurrentUser.Ref);
    // The change is listed in the visit's entry, and the line that ends it appears twice for a change.
    const QString detail = lastLogDetail();
    EXPECT_TRUE(detail.contains(QStringLiteral("Değişen veri alanları.\rVeri Alanı: \"ADI\"      \"Merkez\"   -->   \"Değişti\"")))
        << detail.toStdString();
    EXPECT_EQ(detail.count(QStringLiteral("Kayıt gerçekleştirildi.")), 2);
}

TEST_P(RecordForm, CopyKeepsTheSourceAuditColumns)
{
    const QDateTime old(QDate(2020, 1, 2), QTime(3, 4, 5));
    const QVariant other = dm->KayitEkle(*dm->Personel, {QStringLiteral("LOGIN_ID")}, {QStringLiteral("VELI")});
    const QVariant src = addIsyeri(QStringLiteral("A"), {0, other, old, other, old});
    TestFormF f;
    // KopyaKayitRef holds the source key while the copy is unsaved. The save below resets it to
    // -1.
    ASSERT_TRUE(f.KayitKopyala(src.toInt()));
    EXPECT_EQ(f.KopyaKayitRef, src.toInt());
    f.show();
    // The source row's values are loaded into the boxes, and only KOD is changed to avoid the
    // duplicate.
    EXPECT_EQ(f.Adi->text(), QStringLiteral("Merkez"));
    f.Kod->setText(QStringLiteral("A2"));
    ASSERT_TRUE(f.ActionKaydetExecute());
    EXPECT_EQ(f.KopyaKayitRef, -1);
    auto q = dm->CreateQuery(*dm->Isyeri, QStringLiteral("KOD = 'A2'"));
    // The copy takes its creator and creation time from the source row, not from the current user.
    EXPECT_EQ(q->Value(QStringLiteral("KAYIT_APERSONEL_REF")), other);
    EXPECT_EQ(q->Value(QStringLiteral("KAYIT_ATRH")).toDateTime(), old);
}

TEST_P(RecordForm, AbandoningANewRowWritesNothingAnExistingOneWritesAViewEntry)
{
    {
        // Each form lives in its own block, so it is destroyed before the log and the table are
        // read.
        TestFormF f;
        f.YeniKayitAc();
        f.show();
        f.Kod->setText(QStringLiteral("X"));
        // Escape on a new row rejects the dialog. The checks that follow show that neither a row
        // nor a log entry is left behind.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(logDescriptions().isEmpty());
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QString()), 0);
    const QVariant key = addIsyeri(QStringLiteral("A"));
    {
        TestFormF f;
        f.KayitDegistir(key.toInt());
        f.show();
        f.Adi->setText(QStringLiteral("Değişmeyecek"));
        // Cancelling an opened row discards the typed change to ADI but still writes a "Kayda
        // bakma" entry that ends with "Kayıttan vazgeçildi."
        f.ActionVazgec->trigger();
    }
    EXPECT_EQ(logDescriptions(), QStringList({QStringLiteral("Test Ayrıntısı - TBL_ISYERI - Kayda bakma")}));
    EXPECT_TRUE(lastLogDetail().contains(QStringLiteral("Kayıttan vazgeçildi.")));
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ADI from TBL_ISYERI")).toString(), QStringLiteral("Merkez"));
}

TEST_P(RecordForm, ApplyKeepsTheFormOpenAndStartsANewVisit)
{
    TestFormF f;
    f.YeniKayitAc();
    f.show();
    f.Kod->setText(QStringLiteral("A"));
    f.Adi->setText(QStringLiteral("Bir"));
    f.Oran->setText(QStringLiteral("15,5"));
    // Apply saves but keeps the form. The checks show it stays visible in Edit state on the new
    // row with key 1, so the next save changes that same row.
    ASSERT_TRUE(f.ActionUygulaExecute());
    EXPECT_TRUE(f.CloseAfterSave);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.QueryF->State(), TDataSetState::Edit);
    EXPECT_EQ(f.SonKayitRef, 1);
    f.Adi->setText(QStringLiteral("İki"));
    ASSERT_TRUE(f.ActionKaydetExecute());
    EXPECT_EQ(dm->ScalarSQL(QStringLiteral("select ADI from TBL_ISYERI")).toString(), QStringLiteral("İki"));
    // The apply and the later save each have their own log entry, the second one marked as a
    // change.
    EXPECT_EQ(logDescriptions(), QStringList({QStringLiteral("Test Ayrıntısı - TBL_ISYERI - Yeni kayıt"),
                                              QStringLiteral("Test Ayrıntısı - TBL_ISYERI - Değişiklik")}));
}

TEST_P(RecordForm, FailedSaveKeepsTheFormOpenAndRecordsTheError)
{
    addIsyeri(QStringLiteral("A"));
    TestFormF f;
    f.YeniKayitAc();
    f.show();
    // The save of lowercase "a" next to the existing "A" is expected to fail with exactly one
    // message while the form stays in Insert state. The typed values are then kept for a retry.
    f.Kod->setText(QStringLiteral("a")); // the code exists in another letter case
    f.Adi->setText(QStringLiteral("İkinci"));
    f.Oran->setText(QStringLiteral("10"));
    EXPECT_FALSE(f.ActionKaydetExecute());
    ASSERT_EQ(log.mesajlar.size(), 1);
    EXPECT_EQ(f.QueryF->State(), TDataSetState::Insert);
    EXPECT_TRUE(f.isVisible());
    f.Kod->setText(QStringLiteral("B"));
    ASSERT_TRUE(f.ActionKaydetExecute());
    const QString detail = lastLogDetail();
    // The failure and the later success share one log entry. The error text appears after the
    // start of the detail, and the success line comes after it.
    const int err = detail.indexOf(QStringLiteral("KAYDEDİLİRKEN HATA OLUŞTU: "));
    EXPECT_GT(err, 0);
    EXPECT_GT(detail.indexOf(QStringLiteral("Kayıt gerçekleştirildi.")), err);
    EXPECT_EQ(logDescriptions().size(), 1);
}

TEST_P(RecordForm, ChecksAndBadNumbersStopTheSaveAndLoseNothing)
{
    TestFormF f;
    f.YeniKayitAc();
    f.show();
    f.Adi->setText(QStringLiteral("Adı var"));
    // The empty KOD is caught by KayitKontrol, and its message is the only one raised.
    EXPECT_FALSE(f.ActionKaydetExecute());
    EXPECT_EQ(log.mesajlar, QStringList({QStringLiteral("Kodu boş bırakılamaz!")}));
    f.Kod->setText(QStringLiteral("K"));
    // "1,2,3" has two decimal commas and is no number, so the save stops with the number box's own
    // message.
    f.Oran->setText(QStringLiteral("1,2,3"));
    EXPECT_FALSE(f.ActionKaydetExecute());
    EXPECT_EQ(log.mesajlar.last(), QStringLiteral("Geçerli bir sayı giriniz."));
    // Both failed saves leave the typed text in place and write no row.
    EXPECT_EQ(f.Adi->text(), QStringLiteral("Adı var"));
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QString()), 0);
}

TEST_P(RecordForm, OpeningAMissingRowShowsTheMessageAndCloses)
{
    TestFormF f;
    // Key 99 does not exist. The call returns false, shows the combined message, and marks the
    // open as failed.
    EXPECT_FALSE(f.KayitDegistir(99));
    EXPECT_EQ(log.mesajlar, QStringList({QStringLiteral("Kayıt değiştirilemiyor!\n\nKayıt bulunamadı!")}));
    EXPECT_TRUE(f.OpenFailed());
    // With a filter that matches nothing and false as the second argument, the open fails with the
    // longer message.
    EXPECT_FALSE(f.KayitDegistir(QStringLiteral("KOD = 'YOK'"), false));
    EXPECT_EQ(log.mesajlar.last(), QStringLiteral("Kayıt değiştirilemiyor!\n\nBu kayıt şu anda başka bir kullanıcı tarafından "
                                              "kullanılıyor!\n\nKayıt bulunamadı!"));
    // With true, a filter that matches nothing opens a new row instead, and SonKayitRef is 0
    // because nothing is saved yet.
    EXPECT_TRUE(f.KayitDegistir(QStringLiteral("KOD = 'YOK'"), true));
    EXPECT_EQ(f.QueryF->State(), TDataSetState::Insert);
    EXPECT_EQ(f.SonKayitRef, 0);
    TestFormF empty;
    empty.TableName.clear();
    // A form whose TableName is cleared throws VemoError when it is asked to open a new row.
    EXPECT_THROW(empty.YeniKayitAc(), VemoError);
}

TEST_P(RecordForm, ViewOnlyCannotSave)
{
    const QVariant key = addIsyeri(QStringLiteral("A"));
    TestFormF f;
    // The row is only shown: the save action is disabled, the boxes are read-only, and calling the
    // save handler directly also returns false.
    ASSERT_TRUE(f.KayitGoster(key.toInt()));
    f.show();
    EXPECT_FALSE(f.ActionKaydet->isEnabled());
    EXPECT_TRUE(f.Adi->isReadOnly());
    EXPECT_FALSE(f.ActionKaydetExecute());
    f.ActionVazgec->trigger();
    EXPECT_EQ(logDescriptions(), QStringList({QStringLiteral("Test Ayrıntısı - TBL_ISYERI - Kayda bakma")}));
    EXPECT_TRUE(lastLogDetail().contains(QStringLiteral("Kayıt görüntüleme açıldı.")));
}

// Rights hold through every show; rights that cannot be read allow no save at all.
TEST_P(RecordForm, ScreenRightsHoldAfterShowAndFailClosed)
{
    // Each case prepares the rights table and then opens the same form twice, so the rights must
    // be applied again on every open and not only on the first.
    const QVariant key = addIsyeri(QStringLiteral("A"));
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"refused save",
         [&] {
             // Adds rights rows for the TFormQueryF form naming ActionUygula and ActionKaydet, the
             // two actions the checks below expect to be disabled.
             dm->KayitEkle(*dm->Yetki,
                           {QStringLiteral("TIP"), QStringLiteral("FORM_ADI"), QStringLiteral("YETKI_ADI"),
                            QStringLiteral("YETKI_DURUM_INT")},
                           {5, QStringLiteral("TFormQueryF"), QStringLiteral("ActionUygula"), -1});
             dm->KayitEkle(*dm->Yetki,
                           {QStringLiteral("TIP"), QStringLiteral("FORM_ADI"), QStringLiteral("YETKI_ADI"),
                            QStringLiteral("YETKI_DURUM_INT")},
                           {5, QStringLiteral("TFormQueryF"), QStringLiteral("ActionKaydet"), -1});
         }},
        {"unreadable rights",
         [&] {
             // Replaces the rights table with one that has only a REF column. The rights cannot be
             // read, and the checks expect both save actions disabled while cancel stays enabled.
             dm->RunSQL(QStringLiteral("DROP TABLE TBL_YETKI"));
             dm->RunSQL(QStringLiteral("CREATE TABLE TBL_YETKI (REF INTEGER)"));
         }},
    };
    for (const Case &c : cases) {
        c.prepare();
        TestFormF f;
        for (int show = 0; show < 2; ++show) {
            ASSERT_TRUE(f.KayitDegistir(key.toInt())) << c.name;
            f.show();
            // The row does open for editing. Only the save actions are withheld.
            ASSERT_EQ(f.QueryF->State(), TDataSetState::Edit);
            EXPECT_FALSE(f.ActionKaydet->isEnabled()) << c.name << " show " << show;
            EXPECT_FALSE(f.ActionUygula->isEnabled()) << c.name << " show " << show;
            EXPECT_TRUE(f.ActionVazgec->isEnabled()) << c.name;
            f.ActionVazgec->trigger();
        }
    }
}

TEST_P(RecordForm, EnterMovesToTheNextField)
{
    TestFormF f;
    // EnterAsTab makes Return move the focus from Kod to Adi. Once it is switched off, Return
    // leaves the focus where it is.
    f.EnterAsTab = true; // the main window switches it on for every user
    f.YeniKayitAc();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Kod->setFocus();
    QTest::keyClick(f.Kod, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.Adi) << f.focusWidget()->objectName().toStdString();
    f.EnterAsTab = false;
    QTest::keyClick(f.Adi, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.Adi);
}

TEST_P(RecordForm, EnterPressesTheFocusedButton)
{
    TestFormF f;
    f.EnterAsTab = true;
    f.YeniKayitAc();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClicks(f.Kod, QStringLiteral("E1"));
    // "Enter" is typed here as the ADI text. It is not a key press.
    QTest::keyClicks(f.Adi, QStringLiteral("Enter"));
    QTest::keyClicks(f.Oran, QStringLiteral("10"));
    f.ButtonKaydet->setFocus();
    // Even with EnterAsTab on, Return on a focused button presses that button. The form is
    // accepted and the row is saved.
    QTest::keyClick(f.ButtonKaydet, Qt::Key_Return);
    EXPECT_TRUE(log.mesajlar.isEmpty()) << log.mesajlar.join(u'|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QStringLiteral("KOD = 'E1'")), 1);
}

TEST_P(RecordForm, TypedNumbersAreStoredAsTheBoxShowsThem)
{
    struct Case
    {
        const char *typed;
        const char *shown; // after the box is left
        double stored;
    };
    // Worked cases: a comma or a lone "15.5" is read as the decimal mark, and "1.234" is read as
    // thousands. "15,555" rounds to "15,56", and "0.125" rounds to "0,13". The stored value is
    // always the rounded one that is shown, so 0.13 is stored and not 0.125.
    const Case cases[] = {{"15.5", "15,50", 15.5},   {"15,5", "15,50", 15.5},     {"15,555", "15,56", 15.56},
                          {"1.234", "1.234,00", 1234}, {"1.234,5", "1.234,50", 1234.5}, {"0.125", "0,13", 0.13}};
    int n = 0;
    for (const Case &c : cases) {
        TestFormF f;
        f.YeniKayitAc();
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // Each case gets a distinct code (K1, K2, …) so that all saves succeed and each row can be
        // found again.
        const QString kod = QStringLiteral("K%1").arg(++n);
        QTest::keyClicks(f.Kod, kod);
        QTest::keyClicks(f.Adi, QStringLiteral("Sube"));
        f.Oran->setFocus();
        QTest::keyClicks(f.Oran, QString::fromLatin1(c.typed));
        // Moving the focus away makes the box reformat its text, and the shown value is checked
        // only after that.
        f.Adi->setFocus();
        EXPECT_EQ(f.Oran->text(), QString::fromLatin1(c.shown)) << c.typed;
        QTest::mouseClick(f.ButtonKaydet, Qt::LeftButton);
        EXPECT_TRUE(log.mesajlar.isEmpty()) << c.typed << log.mesajlar.join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(dm->ScalarSQL(QStringLiteral("select SSK_ISVEREN_ORAN from TBL_ISYERI where KOD = '%1'").arg(kod))
                             .toDouble(),
                         c.stored)
            << c.typed;
    }
}

TEST_P(RecordForm, ConstraintMessageNamesTheCaptionAndBringsItsPageForward)
{
    addIsyeri(QStringLiteral("A"));
    struct Case
    {
        const char *kod, *adi;
        int startPage;
        const char *message;
        int page;
    };
    // Case one duplicates "A" from page 0. The message names the "Kodu" caption, and page 1 comes
    // forward with the focus on Kod. Case two leaves ADI empty from page 1, which brings page 0
    // forward with the focus on Adi.
    const Case cases[] = {
        {"A", "İkinci", 0, "\"Kodu\" alanında bu değerle kayıtlı başka bir kayıt var; farklı bir değer giriniz.", 1},
        {"B", "", 1, "\"Adı\" boş bırakılamaz.", 0},
    };
    for (const Case &c : cases) {
        log.mesajlar.clear();
        TabbedFormF f;
        f.YeniKayitAc();
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.Kod->setText(QString::fromUtf8(c.kod));
        f.Adi->setText(QString::fromUtf8(c.adi));
        f.Oran->setText(QStringLiteral("10"));
        f.Pages->setCurrentIndex(c.startPage);
        // F2 starts the save from the keyboard. The test expects the message and the unchanged
        // Insert state.
        QTest::keyClick(&f, Qt::Key_F2);
        EXPECT_EQ(log.mesajlar, QStringList({QString::fromUtf8(c.message)})) << c.kod;
        EXPECT_EQ(f.Pages->currentIndex(), c.page) << c.kod;
        EXPECT_EQ(QApplication::focusWidget(), c.page == 1 ? static_cast<QWidget *>(f.Kod) : f.Adi) << c.kod;
        EXPECT_EQ(f.QueryF->State(), TDataSetState::Insert);
        // The audit entry keeps the reason in Turkish too.
        f.ActionVazgecExecute();
    }
    // Only row "A" from the start remains, since neither case saved.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Isyeri, QString()), 1);
}

VEMO_DB_SUITE(RecordForm);

// A date box as the clerk uses it: typed with or without dots, typed over, emptied, picked.
TEST(DateEdit, TypedOverEmptiedAndPicked)
{
    // The plain QLineEdit in front of the date box lets Tab move into the date box, so that typing
    // replaces its whole text as it would for a clerk.
    QWidget w;
    auto *layout = new QFormLayout(&w);
    auto *before = new QLineEdit(&w);
    auto *e = new TDateEdit(&w);
    layout->addRow(QStringLiteral("Önce"), before);
    layout->addRow(QStringLiteral("Tarih"), e);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(e->text(), QString());
    EXPECT_TRUE(e->Value().isNull());

    // Tabbed into and typed: the whole text is replaced.
    const auto typeIn = [&](const QString &keys) {
        // Tabs in from the box in front, types the keys, and leaves again with Shift+Tab so the
        // box parses what was typed.
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), e);
        QTest::keyClicks(e, keys);
        QTest::keyClick(e, Qt::Key_Tab, Qt::ShiftModifier);
    };
    struct Case
    {
        const char *keys;
        QDate date;
    };
    // Worked cases: eight digits without dots, dotted text, the same date typed over itself, and a
    // single-digit day. Each is stored at midnight and shown as dd.MM.yyyy.
    const Case cases[] = {{"15032026", QDate(2026, 3, 15)},
                          {"01.01.2026", QDate(2026, 1, 1)},
                          {"01.01.2026", QDate(2026, 1, 1)}, // typed over the same date
                          {"2.11.2025", QDate(2025, 11, 2)}};
    for (const Case &c : cases) {
        typeIn(QString::fromLatin1(c.keys));
        EXPECT_EQ(e->Value().toDateTime(), QDateTime(c.date, QTime(0, 0))) << c.keys;
        EXPECT_EQ(e->text(), c.date.toString(QStringLiteral("dd.MM.yyyy"))) << c.keys;
    }
    // A day the month lacks is no date: the box says so instead of keeping some other day.
    typeIn(QStringLiteral("31022026"));
    // 31 February is not accepted. The box turns invalid and its error repeats the typed text.
    EXPECT_FALSE(e->IsValid());
    EXPECT_EQ(e->Hata(), QStringLiteral("Geçerli bir tarih giriniz (gg.aa.yyyy): 31022026"));

    // Delete empties the selected box.
    typeIn(QStringLiteral("15032026"));
    // Tabbing in selects the whole text, so Delete empties it. An empty box counts as valid, with
    // a null value.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_EQ(e->text(), QString());
    EXPECT_TRUE(e->Value().isNull());
    EXPECT_TRUE(e->IsValid());

    // The clear button empties it too.
    e->SetValue(QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    // QPointer turns null if the clear button is destroyed, which the last check of this test
    // allows for.
    QPointer<QToolButton> clear;
    // The clear button is found through the object name Qt gives to the QLineEdit clear action.
    for (QToolButton *b : e->findChildren<QToolButton *>())
        if (b->defaultAction() && b->defaultAction()->objectName() == u"_q_qlineeditclearaction")
            clear = b;
    ASSERT_NE(clear, nullptr);
    // QTRY_VERIFY keeps processing events until the button is shown, because it only appears once
    // the box has text.
    QTRY_VERIFY(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(e->Value().isNull());

    // The calendar opens near today on an empty box, on the date of a filled one, and picks a day.
    e->TakvimAc();
    auto *calendar = e->findChild<QCalendarWidget *>(QStringLiteral("Takvim"));
    ASSERT_NE(calendar, nullptr);
    // An empty box opens the calendar on today's date.
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    calendar->close();
    // Polls until the calendar child is gone, so a new open below finds a new calendar and not the
    // closed one.
    QTRY_VERIFY(!e->findChild<QCalendarWidget *>(QStringLiteral("Takvim")));
    e->SetValue(QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    // Alt+Down opens the calendar from the keyboard, this time on the date already in the box.
    QTest::keyClick(e, Qt::Key_Down, Qt::AltModifier);
    calendar = e->findChild<QCalendarWidget *>(QStringLiteral("Takvim"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 5, 6));
    calendar->setSelectedDate(QDate(2024, 5, 20));
    // Return in the calendar's day table picks the selected day into the box, and the calendar
    // then goes away.
    QTest::keyClick(calendar->findChild<QTableView *>(), Qt::Key_Return);
    EXPECT_EQ(e->text(), QStringLiteral("20.05.2024"));
    EXPECT_EQ(e->Value().toDateTime(), QDateTime(QDate(2024, 5, 20), QTime(0, 0)));

    QTRY_VERIFY(!e->findChild<QCalendarWidget *>(QStringLiteral("Takvim")));

    // A read-only box opens no calendar and has no clear button.
    e->setReadOnly(true);
    // A read-only box must open no calendar, and its clear button must be either gone or hidden.
    e->TakvimAc();
    EXPECT_EQ(e->findChild<QCalendarWidget *>(QStringLiteral("Takvim")), nullptr);
    QTRY_VERIFY(!clear || !clear->isVisible());
}

// The date-and-time box takes the date as the date box does and the time after a blank.
TEST(DateTimeEdit, TypedWithOrWithoutMarks)
{
    QWidget w;
    auto *layout = new QFormLayout(&w);
    auto *before = new QLineEdit(&w);
    auto *e = new TDateTimeEdit(&w);
    layout->addRow(QStringLiteral("Önce"), before);
    layout->addRow(QStringLiteral("Zaman"), e);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The date-and-time box shows its value as dd.MM.yyyy hh:mm.
    e->SetValue(QDateTime(QDate(2026, 1, 18), QTime(9, 15)));
    EXPECT_EQ(e->text(), QStringLiteral("18.01.2026 09:15"));

    struct Case
    {
        const char *keys;
        const char *shown;
        QDateTime value;
    };
    // The dots, the colon and the time itself are optional. A missing time becomes 00:00, and
    // "1430" after the blank reads as 14:30.
    const Case cases[] = {
        {"31.01.2026 14:30", "31.01.2026 14:30", QDateTime(QDate(2026, 1, 31), QTime(14, 30))},
        {"31012026 1430", "31.01.2026 14:30", QDateTime(QDate(2026, 1, 31), QTime(14, 30))},
        {"31.01.2026", "31.01.2026 00:00", QDateTime(QDate(2026, 1, 31), QTime(0, 0))},
        {"31012026", "31.01.2026 00:00", QDateTime(QDate(2026, 1, 31), QTime(0, 0))},
    };
    for (const Case &c : cases) {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QTest::keyClicks(e, QString::fromLatin1(c.keys));
        QTest::keyClick(e, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.shown)) << c.keys;
        EXPECT_EQ(e->TarihSaat(), c.value) << c.keys;
        EXPECT_TRUE(e->IsValid()) << c.keys;
    }
    // Hour 25 is rejected with the date-and-time error, and TarihSaat returns an invalid
    // QDateTime.
    e->setText(QStringLiteral("31.01.2026 25:00"));
    EXPECT_EQ(e->Hata(), QStringLiteral("Geçerli bir tarih ve saat giriniz (gg.aa.yyyy ss:dd): 31.01.2026 25:00"));
    EXPECT_FALSE(e->TarihSaat().isValid());
    // A day picked from the calendar keeps the time shown.
    e->SetValue(QDateTime(QDate(2024, 5, 6), QTime(14, 30)));
    e->setFocus();
    // F4 also opens the calendar. Picking a day in it changes only the date and keeps 14:30.
    QTest::keyClick(e, Qt::Key_F4);
    auto *calendar = e->findChild<QCalendarWidget *>(QStringLiteral("Takvim"));
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(QDate(2024, 5, 20));
    QTest::keyClick(calendar->findChild<QTableView *>(), Qt::Key_Return);
    EXPECT_EQ(e->TarihSaat(), QDateTime(QDate(2024, 5, 20), QTime(14, 30)));
}

TEST(FormLayout, APositionBeyondTheScreenComesBackAtZero)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    {
        auto s = vemosettings::Store();
        s->beginGroup(vemosettings::FormLayoutKey(QStringLiteral("TFormOrj")));
        // Stores a position 10 pixels in from the primary screen's bottom-right corner, where a
        // 300×200 window cannot fit.
        s->setValue(QStringLiteral("Top"), screen.height() - 10);
        s->setValue(QStringLiteral("Left"), screen.width() - 10);
        s->setValue(QStringLiteral("Width"), 300);
        s->setValue(QStringLiteral("Height"), 200);
        s->setValue(QStringLiteral("WindowState"), 0);
    }
    TFormOrj f;
    f.RestoreLayout();
    // The position that does not fit comes back as (0, 0), while the stored size is kept.
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    EXPECT_EQ(f.size(), QSize(300, 200));
    f.move(40, 30);
    f.resize(320, 240);
    // A position and size that fit are saved and restored exactly by a second form.
    f.SaveLayout();
    TFormOrj g;
    g.RestoreLayout();
    EXPECT_EQ(g.pos(), QPoint(40, 30));
    EXPECT_EQ(g.size(), QSize(320, 240));
}

TEST(FormZoom, CtrlPlusAndMinusScaleTheForm)
{
    TFormOrj f;
    f.resize(400, 300);
    const qreal size = f.font().pointSizeF();
    // Ctrl++ scales the font by 1.1 and the width with it: 400 × 1.1 = 440. Ctrl+- brings the font
    // back to its starting size.
    QTest::keyClick(&f, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NEAR(f.font().pointSizeF(), size * 1.1, 0.01);
    EXPECT_EQ(f.width(), 440);
    QTest::keyClick(&f, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(f.font().pointSizeF(), size, 0.01);
}

TEST(NumberEdit, TurkishNumbersAndEmpty)
{
    // One box with two decimals and one whole-number box. Each case sets text and checks the error
    // text, validity and value.
    TNumberEdit e(2);
    TNumberEdit whole(0);
    struct Case { TNumberEdit *box; const char *text; const char *error; double value; };
    const Case cases[] = {{&e, "1.234,56", "", 1234.56},
                          {&e, "1234,5", "", 1234.5},
                          {&e, "15.5", "", 15.5},
                          {&e, "-12", "", -12},
                          {&e, "2,345", "", 2.35}, // what the box shows
                          {&e, "", "", 0},
                          {&e, "12,3,4", "Geçerli bir sayı giriniz.", 0},
                          {&whole, "2", "", 2},
                          {&whole, "1.234", "", 1234},
                          {&whole, "2,5", "Bu alana tam sayı giriniz; küsurat girilemez (2,5).", 0},
                          {&whole, "2.5", "Bu alana tam sayı giriniz; küsurat girilemez (2.5).", 0}};
    for (const Case &c : cases) {
        c.box->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(c.box->Hata(), QString::fromUtf8(c.error)) << c.text;
        EXPECT_EQ(c.box->IsValid(), !*c.error) << c.text;
        if (!*c.error && *c.text) {
            EXPECT_DOUBLE_EQ(c.box->Value().toDouble(), c.value) << c.text;
        }
    }
    e.setText(QString());
    EXPECT_TRUE(e.Value().isNull());
    // Typed letters are dropped as they are keyed, so only "12" remains.
    QTest::keyClicks(&e, QStringLiteral("12a"));
    EXPECT_EQ(e.text(), QStringLiteral("12")); // letters are refused
    // Values beyond the box's range are refused: by default any amount below a thousand billion, a
    // whole number of 32 bits; a range of the form's own.
    const std::pair<const char *, const char *> disarida[] = {
        {"1000000000000", "Bu alana -999.999.999.999,99 ile 999.999.999.999,99 arasında bir sayı giriniz (1000000000000)."},
        {"-1000000000000", "Bu alana -999.999.999.999,99 ile 999.999.999.999,99 arasında bir sayı giriniz (-1000000000000)."}};
    // One past the default two-decimal range is refused on both sides, with a message giving the
    // range in grouped form.
    for (const auto &[text, error] : disarida) {
        e.setText(QString::fromLatin1(text));
        EXPECT_EQ(e.Hata(), QString::fromUtf8(error)) << text;
    }
    e.setText(QStringLiteral("999.999.999.999,99"));
    EXPECT_TRUE(e.IsValid());
    // 2147483648 is one past the largest 32-bit int, so the whole-number box refuses it.
    whole.setText(QStringLiteral("2147483648"));
    EXPECT_EQ(whole.Hata(), QStringLiteral("Bu alana -2.147.483.648 ile 2.147.483.647 arasında bir sayı giriniz (2147483648)."));
    // SetAralik takes precedence over SetSutunAraligi: 13 is refused against 1–12 even though the
    // column allows up to 31.
    whole.SetAralik({1, 12});
    whole.SetSutunAraligi({0, 31}); // the form's own range stays
    whole.setText(QStringLiteral("13"));
    EXPECT_EQ(whole.Hata(), QStringLiteral("Bu alana 1 ile 12 arasında bir sayı giriniz (13)."));
    whole.setText(QStringLiteral("12"));
    EXPECT_TRUE(whole.IsValid());
    // When no range is set with SetAralik, the column range applies, so 100,5 is refused against
    // 0–100.
    TNumberEdit oran(2);
    oran.SetSutunAraligi({0, 100});
    oran.setText(QStringLiteral("100,5"));
    EXPECT_EQ(oran.Hata(), QStringLiteral("Bu alana 0 ile 100 arasında bir sayı giriniz (100,5)."));
    // The text is rounded for display, but Value returns the exact number that was set until the
    // user edits it.
    e.SetValue(1234567.891);
    EXPECT_EQ(e.text(), QStringLiteral("1.234.567,89"));
    EXPECT_DOUBLE_EQ(e.Value().toDouble(), 1234567.891); // untouched: the value as it was set
    // Years and day counts show no thousands separator.
    whole.SetGruplu(false);
    // With grouping turned off, 20260 is shown without a thousands dot.
    whole.SetValue(20260);
    EXPECT_EQ(whole.text(), QStringLiteral("20260"));
    // A daily wage keeps four decimals but shows two when the rest are zeros.
    TNumberEdit wage(4);
    wage.SetEnAzOndalik(2);
    // At most four and at least two decimals: trailing zeros are trimmed down to two (12.34 shows
    // "12,34"), 1000.1235 shows all four, and 7 is padded to "7,00".
    const std::pair<double, const char *> wages[] = {
        {850.5, "850,50"}, {1000.1235, "1.000,1235"}, {1000.12, "1.000,12"}, {12.3400, "12,34"}, {7, "7,00"}};
    for (const auto &[value, shown] : wages) {
        wage.SetValue(value);
        EXPECT_EQ(wage.text(), QString::fromUtf8(shown)) << shown;
        EXPECT_DOUBLE_EQ(wage.Value().toDouble(), value) << shown;
    }
}

} // namespace
