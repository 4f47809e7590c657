// The keyboard and the focus on the list and record screens, pressed and clicked as a clerk does.
#include "ekrantest.h"

#include "forms/dbeditors.h"

#include "data/currentuser.h"
#include "forms/datagrid.h"
#include "forms/ekrandegerleri.h"
#include "forms/gridmodel.h"
#include "payroll_ui/formdonemg.h"
#include "payroll_ui/formisyerif.h"
#include "payroll_ui/formisyerig.h"
#include "payroll_ui/formkatsayig.h"
#include "payroll_ui/formsicilg.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using namespace vemotest;

namespace {

void etkinGoster(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

class ListeKlavye : public EkranTest
{
protected:
    int isyeri(const char *adi)
    {
        return dm
            ->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                        {QString::fromLatin1(adi), QString::fromLatin1(adi), 20.5})
            .toInt();
    }
    int sicil(const char *kod, const char *adi, int isyeriRef)
    {
        return dm
            ->KayitEkle(*dm->Sicil,
                        {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"), QStringLiteral("SOYADI"),
                         QStringLiteral("ISYERI_REF"), QStringLiteral("EMEKLI_MI")},
                        {QString::fromLatin1(kod), 1, QString::fromLatin1(adi), QStringLiteral("Kaya"), isyeriRef, 0})
            .toInt();
    }
    // Three employees in two workplaces; the query gives them newest first (A03, A02, A01).
    void personel()
    {
        const int m01 = isyeri("M01"), m02 = isyeri("M02");
        sicil("A01", "Zeynep", m01);
        sicil("A02", "Ali", m02);
        sicil("A03", "Mehmet", m01);
    }
    QString currentKod(TFormQueryG_V11 &f)
    {
        const int row = f.Grid->CurrentRow();
        return row < 0 ? QString() : f.Grid->CellText(row, QStringLiteral("KOD"));
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
};

TEST_P(ListeKlavye, RecordActionsOnAGroupRowActOnNoHiddenRecord)
{
    personel();
    TFormSicilG f;
    f.SaveGridSettingsOnClose = false; // the grouping stays with this test
    etkinGoster(f);
    f.Grid->GroupBy(QStringLiteral("ISYERI_ADI"));
    QTreeView *view = f.Grid->View();
    const QModelIndex m01 = f.Grid->Model()->index(0, 0);
    ASSERT_TRUE(f.Grid->Model()->IsGroupRow(m01));
    view->collapseAll();
    view->setCurrentIndex(m01);
    view->setFocus();
    ASSERT_TRUE(f.Grid->OnGroupRow());
    EXPECT_EQ(f.CurrentKey(), -1);

    QStringList opened;
    modal([&](TFormQueryF &rf) {
        opened << rf.QueryF->AsString(QStringLiteral("KOD"));
        rf.ActionVazgecExecute();
        return rf.result();
    });
    QTest::keyClick(view, Qt::Key_F2); // opens the group instead
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
    EXPECT_TRUE(view->isExpanded(m01));
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    f.ActionKayitKopyala->setEnabled(true);
    f.ActionKayitKopyala->trigger();
    f.ActionKayitIptal->setVisible(true);
    f.ActionKayitIptal->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(log.soru.isEmpty()) << log.soru.join(u'|').toStdString();
    EXPECT_EQ(dm->RecordCountBySql(*dm->Sicil, QString()), 3);

    // One row down is a record of the group: F2 opens that one.
    QTest::keyClick(view, Qt::Key_Down);
    ASSERT_FALSE(f.Grid->OnGroupRow());
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(opened, QStringList{currentKod(f)});
    EXPECT_TRUE(opened[0] == u"A01" || opened[0] == u"A03") << opened[0].toStdString();
}

TEST_P(ListeKlavye, EscapeInTheGridGoesBackToTheSearchBoxAndClosesNothing)
{
    personel();
    TFormSicilG f;
    etkinGoster(f);
    f.Grid->View()->setFocus();
    QTest::keyClick(f.Grid->View(), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(focus(), f.EditArama);
    // In the search box Escape clears the text; on an empty box it searches again.
    f.AramaBeklemesi = 0;
    QTest::keyClicks(f.EditArama, QStringLiteral("ALI"));
    QTest::keyClick(f.EditArama, Qt::Key_Escape);
    EXPECT_TRUE(f.EditArama->text().isEmpty());
    QTest::keyClick(f.EditArama, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Grid->RowCount(), 3);
}

TEST_P(ListeKlavye, UpAndDownFromTheSearchBoxFollowTheRowsAsShown)
{
    personel();
    TFormSicilG f;
    f.SaveGridSettingsOnClose = false; // the sorting and grouping stay with this test
    etkinGoster(f);
    f.Sirala(QStringLiteral("ADSOY")); // Ali, Mehmet, Zeynep; the query has them A03, A02, A01
    f.Grid->Locate(QStringLiteral("KOD"), QStringLiteral("A02"));
    f.EditArama->setFocus();
    const struct
    {
        Qt::Key key;
        const char *kod;
    } steps[] = {{Qt::Key_Down, "A03"}, {Qt::Key_Down, "A01"}, {Qt::Key_Down, "A01"},
                 {Qt::Key_Up, "A03"},   {Qt::Key_Up, "A02"},   {Qt::Key_Up, "A02"}};
    for (const auto &s : steps) {
        QTest::keyClick(f.EditArama, s.key);
        EXPECT_EQ(currentKod(f), QString::fromLatin1(s.kod)) << s.kod;
        EXPECT_EQ(focus(), f.EditArama);
    }
    // Grouped: the group rows are rows as shown too.
    f.Grid->GroupBy(QStringLiteral("ISYERI_ADI"));
    f.Grid->ExpandAll();
    f.Grid->View()->setCurrentIndex(f.Grid->Model()->index(0, 0)); // group M01
    f.EditArama->setFocus();
    QTest::keyClick(f.EditArama, Qt::Key_Down);
    EXPECT_EQ(currentKod(f), QStringLiteral("A03")); // Mehmet before Zeynep in M01
    QTest::keyClick(f.EditArama, Qt::Key_Up);
    EXPECT_TRUE(f.Grid->OnGroupRow());
}

TEST_P(ListeKlavye, LayoutResetKeysWorkAnywhereOnTheListPage)
{
    personel();
    TFormSicilG f;
    etkinGoster(f);
    const auto visible = [&] { return f.Grid->Columns()[f.Grid->ColumnIndex(QStringLiteral("TC_KIMLIK"))].Visible; };
    f.Grid->SetColumnVisible(QStringLiteral("TC_KIMLIK"), false);
    f.EditArama->setFocus();
    QTest::keyClick(f.EditArama, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(visible());
    f.Grid->SetColumnVisible(QStringLiteral("TC_KIMLIK"), false);
    log.answer = true;
    QTest::keyClick(f.EditArama, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(log.soru, QStringList{QStringLiteral("Liste ayarları orijinal durumuna ayarlanacaktır. Kabul ediyor musunuz?")});
    EXPECT_TRUE(visible());
}

// A new record opens with the focus in its first field, so typing lands there: on every master-data list.
TEST_P(ListeKlavye, ANewRecordTakesTypingInItsFirstField)
{
    const std::function<TFormQueryG_V11 *()> lists[] = {[] { return new TFormIsyeriG; }, [] { return new TFormSicilG; },
                                                        [] { return new TFormDonemG; }, [] { return new TFormKatsayiG; }};
    for (const auto &make : lists) {
        std::unique_ptr<TFormQueryG_V11> list(make());
        etkinGoster(*list);
        bool typed = false;
        QString name;
        modal([&](TFormQueryF &f) {
            name = f.windowTitle();
            QApplication::setActiveWindow(&f);
            QWidget *w = focus();
            EXPECT_TRUE(w && f.GroupBox1->isAncestorOf(w)) << name.toStdString();
            EXPECT_FALSE(qobject_cast<QTabBar *>(w)) << name.toStdString();
            EXPECT_TRUE(w && ekrandegerleri::Duzenlenebilir(w)) << name.toStdString();
            // A text box takes the typing (a date box's typing belongs to its own tests).
            if (qobject_cast<QLineEdit *>(w) && !qobject_cast<TDateEdit *>(w)) {
                QTest::keyClick(w, Qt::Key_End);
                QTest::keyClicks(w, QStringLiteral("7"));
                typed = f.DegisiklikVar();
            } else {
                typed = true;
            }
            log.kaydetCevaplari = {mesaj::TKaydetCevabi::Birak};
            QTest::keyClick(&f, Qt::Key_Escape);
            return f.result();
        });
        QTest::keyClick(focus(), Qt::Key_Insert);
        EXPECT_TRUE(typed) << name.toStdString();
    }
}

TEST_P(ListeKlavye, EscapeOnAChangedRecordAsksAndAnUntouchedOneCloses)
{
    isyeri("M01");
    TFormIsyeriG list;
    etkinGoster(list);
    int shown = 0;
    modal([&](TFormQueryF &f) {
        QApplication::setActiveWindow(&f);
        ++shown;
        if (shown == 1) { // untouched: no question
            QTest::keyClick(focus(), Qt::Key_Escape);
            EXPECT_TRUE(log.soru.isEmpty());
            EXPECT_FALSE(f.isVisible());
            return f.result();
        }
        auto *adi = f.findChild<QLineEdit *>(QStringLiteral("EditADI"));
        QTest::mouseClick(adi, Qt::LeftButton);
        QTest::keyClicks(adi, QStringLiteral("X"));
        log.kaydetCevaplari = {mesaj::TKaydetCevabi::Iptal, mesaj::TKaydetCevabi::Birak};
        QTest::keyClick(focus(), Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible()); // "İptal": the input stays
        EXPECT_EQ(adi->text(), QStringLiteral("M01X"));
        QTest::mouseClick(f.ButtonVazgec, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    for (int i = 0; i < 2; ++i) {
        QApplication::setActiveWindow(&list); // back from the record window
        list.Grid->View()->setFocus();
        QTest::keyClick(list.Grid->View(), Qt::Key_F2);
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(log.soru,
              (QStringList(2, QStringLiteral("İşyeri Ayrıntısı: kaydedilmemiş değişiklikler var.\n\nKaydedilsin mi?"))));
    EXPECT_EQ(scalar(QStringLiteral("select ADI from TBL_ISYERI")).toString(), QStringLiteral("M01"));
}

// Enter belongs to a standard dialog opened over a form (the "Net Hesapla" input box, the file dialog):
// it accepts the dialog instead of moving the form's focus.
TEST_P(ListeKlavye, EnterInAnInputBoxOverAFormAcceptsIt)
{
    CurrentUser.EnterAsTab = true; // as the main window sets it
    TFormIsyeriF f;
    f.YeniKayitAc();
    etkinGoster(f);
    QWidget *formFocus = focus();
    QInputDialog box(&f);
    box.setInputMode(QInputDialog::DoubleInput);
    box.setDoubleDecimals(2);
    box.setDoubleMaximum(1e9);
    box.open();
    QApplication::setActiveWindow(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QWidget *input = focus();
    ASSERT_TRUE(input && box.isAncestorOf(input));
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(input, QStringLiteral("1500"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_FALSE(box.isVisible());
    EXPECT_DOUBLE_EQ(box.doubleValue(), 1500);
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(focus(), formFocus);
    // In the form itself Enter still moves to the next field.
    QTest::keyClick(formFocus, Qt::Key_Return);
    EXPECT_NE(focus(), formFocus);
    EXPECT_TRUE(f.isVisible());
    log.kaydetCevabi = mesaj::TKaydetCevabi::Birak;
}

VEMO_DB_SUITE(ListeKlavye);

} // namespace

namespace {

// A new clerk's first day, with the keyboard alone: Insert opens a record with the focus in its first
// field, Enter walks on like Tab, choice boxes take the first letters, F2 saves.
TEST_P(ListeKlavye, AWorkplaceAnEmployeeAndAPeriodWithTheKeyboardAlone)
{
    CurrentUser.EnterAsTab = true; // as the main window sets it
    auto yaz = [](const QString &text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // on to the next field
    };
    auto kaydet = [](TFormQueryF &f) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        return f.result();
    };
    auto ekle = [this](TFormQueryG_V11 &list, const std::function<void(TFormQueryF &)> &doldur) {
        etkinGoster(list);
        modal([&](TFormQueryF &f) {
            QApplication::setActiveWindow(&f);
            doldur(f);
            return f.result();
        });
        QTest::keyClick(focus(), Qt::Key_Insert);
    };

    TFormIsyeriG isyerleri;
    ekle(isyerleri, [&](TFormQueryF &f) {
        yaz(QStringLiteral("M01"));              // Kod
        yaz(QStringLiteral("1234567"));          // Ssk No
        yaz(QStringLiteral("Merkez"));           // Adı
        yaz(QStringLiteral("15.5"));             // SSK İşv. Oranı, typed with a dot
        kaydet(f);
    });
    EXPECT_EQ(scalar(QStringLiteral("select ADI from TBL_ISYERI where KOD = 'M01'")).toString(), QStringLiteral("Merkez"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select SSK_ISVEREN_ORAN from TBL_ISYERI")).toDouble(), 15.5);

    TFormSicilG siciller;
    ekle(siciller, [&](TFormQueryF &f) {
        QTest::keyClick(focus(), Qt::Key_Return); // the code the form proposes
        QTest::keyClicks(focus(), QStringLiteral("S"));
        QTest::keyClick(focus(), Qt::Key_Return); // Bordro Türü: "Sürekli İşçi"
        yaz(QStringLiteral("Ahmet"));
        yaz(QStringLiteral("Kaya"));
        yaz(QString());                           // TC Kimlik
        yaz(QString());                           // Cinsiyet
        QTest::keyClicks(focus(), QStringLiteral("M"));
        QTest::keyClick(focus(), Qt::Key_Return); // İşyeri: "Merkez"
        for (int i = 0; i < 4; ++i)
            yaz(QString());                       // SSK Sicil No, Meslek Kodu, Görev, Unvan
        yaz(QStringLiteral("01042024"));          // İşe Giriş Tarihi
        yaz(QString());                           // İşten Çıkış Tarihi
        yaz(QString());                           // the exit reason
        yaz(QStringLiteral("850,5"));             // Ücret (Günlük)
        kaydet(f);
    });
    auto sicil = dm->OpenSQL(QStringLiteral("select BORDRO_TURU, ADI, ISYERI_REF, ISE_GIRIS_TARIHI, UCRET from TBL_SICIL"));
    ASSERT_EQ(sicil->RecordCount(), 1) << log.mesajlar.join(u'|').toStdString();
    EXPECT_EQ(sicil->Value(QStringLiteral("BORDRO_TURU")).toInt(), 1);
    EXPECT_EQ(sicil->AsString(QStringLiteral("ADI")), QStringLiteral("Ahmet"));
    EXPECT_EQ(sicil->Value(QStringLiteral("ISYERI_REF")), scalar(QStringLiteral("select REF from TBL_ISYERI")));
    EXPECT_EQ(sicil->Value(QStringLiteral("ISE_GIRIS_TARIHI")).toDate(), QDate(2024, 4, 1));
    EXPECT_DOUBLE_EQ(sicil->Value(QStringLiteral("UCRET")).toDouble(), 850.5);

    TFormDonemG donemler;
    ekle(donemler, [&](TFormQueryF &f) {
        yaz(QStringLiteral("2024"));
        yaz(QStringLiteral("4"));                 // code, description and dates follow the month
        kaydet(f);
    });
    auto donem = dm->OpenSQL(QStringLiteral("select YIL, AY, KOD, BASLANGIC_TRH from TBL_DONEM"));
    ASSERT_EQ(donem->RecordCount(), 1) << log.mesajlar.join(u'|').toStdString();
    EXPECT_EQ(donem->Value(QStringLiteral("AY")).toInt(), 4);
    EXPECT_EQ(donem->AsString(QStringLiteral("KOD")), QStringLiteral("2024/04"));
    EXPECT_EQ(donem->Value(QStringLiteral("BASLANGIC_TRH")).toDate(), QDate(2024, 3, 15)); // the 15th to the 14th
}

} // namespace
