/*
 * Tests the employee register: the exit-reason helpers, the record form TFormSicilF for new and
 * changed employees, and the list TFormSicilG with its search, bulk SMS and picker. SicilRegister
 * adds rows either through KayitEkle or, when a REF is given, with a raw insert. It reaches each
 * editor by its column name through Fields.Editor. Most tests type or set values, call
 * ActionKaydetExecute, then check the message log and the stored row. A refused save must leave
 * focus on the offending box with its tab brought forward. Tests that go through the list pass
 * modal() a handler for the record form the list opens, and set it before triggering the action.
 */
#include "ekrantest.h"

#include "forms/datagrid.h"
#include "forms/dbeditors.h"
#include "payroll_ui/formsicilf.h"
#include "payroll_ui/formsicilg.h"
#include "payroll/sicilsecenekleri.h"
#include "messaging_ui/formtoplumesajf.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace vemotest;

namespace {

TEST(SicilSecenekleri, ExitReasonsByTheirCode)
{
    // 36 reasons, and the codes 06, 07, 35 and 36 must not appear among them.
    const QStringList &list = sicilsecenekleri::IstenCikisNedenleri();
    EXPECT_EQ(list.size(), 36);
    for (const char *missing : {"06-", "07-", "35-", "36-"})
        for (const QString &t : list)
            EXPECT_FALSE(t.startsWith(QLatin1String(missing))) << t.toStdString();
    struct Case
    {
        const char *text;
        const char *code;
    };
    // The code is what comes before the dash, with blanks trimmed, as " 22 - Diğer" gives "22".
    // Text without a dash, such as "Özel", comes back whole, and empty gives empty.
    const Case cases[] = {{"03- Belirsiz süreli iş sözleşmesinin işçi tarafından feshi (istifa)", "03"},
                          {"40- 696 KHK ile kamu işçiliğine geçilememesi sebebiyle çıkış", "40"},
                          {" 22 - Diğer", "22"},
                          {"Özel", "Özel"},
                          {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(sicilsecenekleri::IstenCikisKodu(QString::fromUtf8(c.text)), QString::fromUtf8(c.code)) << c.text;
    EXPECT_EQ(sicilsecenekleri::IstenCikisMetni(QStringLiteral("10")), QStringLiteral("10- Ölüm"));
    // A code with no entry in the list comes back unchanged instead of as a text.
    EXPECT_EQ(sicilsecenekleri::IstenCikisMetni(QStringLiteral("06")), QStringLiteral("06"));
}

class SicilRegister : public EkranTest
{
protected:
    // With a ref above zero the row is inserted with that exact REF, which KayitEkle cannot set.
    // NewEmployeeCodes uses this to set a high REF under a low KOD.
    int addSicil(const char *kod, const char *adi, const char *soyadi, int ref = 0)
    {
        if (ref > 0) {
            dm->RunSQL(QStringLiteral("insert into TBL_SICIL (REF, KOD, BORDRO_TURU, ADI, SOYADI, EMEKLI_MI) values "
                                      "(%1, '%2', 1, '%3', '%4', 0)")
                           .arg(ref)
                           .arg(QLatin1String(kod), QString::fromUtf8(adi), QString::fromUtf8(soyadi)));
            return ref;
        }
        return dm->KayitEkle(*dm->Sicil,
                             {QStringLiteral("KOD"), QStringLiteral("BORDRO_TURU"), QStringLiteral("ADI"),
                              QStringLiteral("SOYADI"), QStringLiteral("EMEKLI_MI")},
                             {QString::fromLatin1(kod), 1, QString::fromUtf8(adi), QString::fromUtf8(soyadi), 0})
            .toInt();
    }
    // The static_cast takes the editor to be a line edit, so callers use it only for fields whose
    // editor is one.
    QLineEdit *edit(TFormQueryF &f, const char *field)
    {
        return static_cast<QLineEdit *>(f.Fields.Editor(QString::fromLatin1(field)));
    }
    // Fills the required fields of a new employee.
    void gerekliler(TFormQueryF &f, const QString &adi = QStringLiteral("Ahmet"), const QString &soyadi = QStringLiteral("Yılmaz"))
    {
        static_cast<TChoiceBox *>(f.Fields.Editor(QStringLiteral("BORDRO_TURU")))->SetValue(1);
        edit(f, "ADI")->setText(adi);
        edit(f, "SOYADI")->setText(soyadi);
    }
};

TEST_P(SicilRegister, NewEmployeeCodes)
{
    struct Case
    {
        int existingRef; // 0: empty register
        const char *kod;
    };
    // An existing REF of 123 under KOD "00007" must yield "00124", so the proposed code follows
    // the highest REF plus one, padded to five digits, and not the stored codes.
    const Case cases[] = {{0, "00001"}, {123, "00124"}};
    for (const Case &c : cases) {
        if (c.existingRef)
            addSicil("00007", "Eski", "Kayıt", c.existingRef);
        TFormSicilF f;
        f.YeniKayitAc();
        EXPECT_EQ(edit(f, "KOD")->text(), QString::fromLatin1(c.kod)) << c.existingRef;
        // A new record starts with every exemption flag off.
        for (const char *m : {"V_MUAF", "SGK_MUAF", "DV_MUAF"})
            EXPECT_EQ(f.QueryF->Value(QString::fromLatin1(m)).toInt(), 0) << m;
        // Cancelling stores nothing, so each case begins from the rows it sets up itself.
        f.ActionVazgecExecute();
    }
}

TEST_P(SicilRegister, IdentityAndIbanChecks)
{
    struct Case
    {
        const char *tc;
        const char *iban;
        const char *message; // empty: saved
    };
    // The rejected IBAN differs from the accepted one only in its last digit. The last case shows
    // that empty identity and IBAN boxes are not checked.
    const Case cases[] = {
        {"12345678901", "", "Geçersiz TC kimlik numarası (12345678901)"},
        {"", "TR33 0006 1005 1978 6457 8413 27", "Geçersiz IBAn numarası (TR33 0006 1005 1978 6457 8413 27)"},
        {"10000000146", "TR33 0006 1005 1978 6457 8413 26", ""},
        {"", "", ""},
    };
    // Counts the successful saves so far, which must equal the rows stored after each case.
    int saved = 0;
    for (const Case &c : cases) {
        log.hata.clear();
        TFormSicilF f;
        f.YeniKayitAc();
        f.show();
        QApplication::setActiveWindow(&f);
        gerekliler(f);
        edit(f, "TC_KIMLIK")->setText(QString::fromLatin1(c.tc));
        edit(f, "BANKA_IBAN")->setText(QString::fromLatin1(c.iban));
        const bool ok = f.ActionKaydetExecute();
        // A non-empty message marks a case that must be refused.
        if (*c.message) {
            EXPECT_FALSE(ok) << c.tc << c.iban;
            EXPECT_EQ(log.hata, QStringList({QString::fromUtf8(c.message)}));
            EXPECT_NE(f.result(), QDialog::Accepted);
            // Nothing stored, the input intact, the offending box focused.
            EXPECT_EQ(edit(f, "ADI")->text(), QStringLiteral("Ahmet"));
            // When a TC number is given, the TC box is the offending one; otherwise the IBAN box
            // is.
            QWidget *box = f.Fields.Editor(*c.tc ? QStringLiteral("TC_KIMLIK") : QStringLiteral("BANKA_IBAN"));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_TRUE(f.Sayfalar->currentWidget()->isAncestorOf(box)); // its page brought forward
        } else {
            EXPECT_TRUE(ok) << log.hata.join(u'|').toStdString();
            ++saved;
        }
        // A refused save adds no row, so the count grows only on success.
        EXPECT_EQ(dm->RecordCountBySql(*dm->Sicil, QString()), saved);
    }
    // The IBAN is kept as typed, blanks and all.
    EXPECT_EQ(scalar(QStringLiteral("select BANKA_IBAN from TBL_SICIL where TC_KIMLIK = '10000000146'")).toString(),
              QStringLiteral("TR33 0006 1005 1978 6457 8413 26"));
}

TEST_P(SicilRegister, NamesFollowTheNameRule)
{
    struct Case
    {
        int mode;
        const char *adi, *soyadi;
        const char *savedAdi, *savedSoyadi;
    };
    // Mode 0 only trims and collapses blanks. Mode 1 writes each word in title case by Turkish
    // rules, so "İSMAİL" becomes "İsmail" and "ılgaz" becomes "Ilgaz". Mode 2 writes everything in
    // capitals with dotted İ.
    const Case cases[] = {
        {0, "  ahmet  can ", "yılmaz", "ahmet can", "yılmaz"},
        {1, "ahmet  can", "YILMAZ", "Ahmet Can", "Yılmaz"},
        {1, "İSMAİL", "ılgaz", "İsmail", "Ilgaz"},
        {2, "çağrı", "işçi", "ÇAĞRI", "İŞÇİ"},
    };
    for (const Case &c : cases) {
        CurrentParam.IsimDuzelt = c.mode;
        TFormSicilF f;
        f.YeniKayitAc();
        f.show();
        gerekliler(f, QString::fromUtf8(c.adi), QString::fromUtf8(c.soyadi));
        ASSERT_TRUE(f.ActionKaydetExecute()) << log.hata.join(u'|').toStdString();
        // SonKayitRef is the REF the form has just saved.
        auto q = dm->OpenSQL(QStringLiteral("select ADI, SOYADI from TBL_SICIL where REF = 0") + QString::number(f.SonKayitRef));
        EXPECT_EQ(q->AsString(QStringLiteral("ADI")), QString::fromUtf8(c.savedAdi)) << c.mode;
        EXPECT_EQ(q->AsString(QStringLiteral("SOYADI")), QString::fromUtf8(c.savedSoyadi)) << c.mode;
    }
}

TEST_P(SicilRegister, EditorsStoreTheirColumns)
{
    const int isyeri = dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                                     {QStringLiteral("M"), QStringLiteral("Merkez"), 20.5})
                           .toInt();
    TFormSicilG g;
    g.show();
    // Runs when ActionKayitEkle is triggered below. The tab captions are checked first, then every
    // kind of editor is filled.
    modal([&](TFormQueryF &rf) {
        auto &f = static_cast<TFormSicilF &>(rf);
        QStringList tabs;
        for (int i = 0; i < f.Sayfalar->count(); ++i)
            tabs << f.Sayfalar->tabText(i);
        EXPECT_EQ(tabs, QStringList({QStringLiteral("Ana Bilgiler"), QStringLiteral("İletişim"),
                                     QStringLiteral("Banka Hesap Bilgileri"), QStringLiteral("Sabit Kazançlar"),
                                     QStringLiteral("Sabit Kesintiler")}));
        gerekliler(f);
        static_cast<TChoiceBox *>(f.Fields.Editor(QStringLiteral("BORDRO_TURU")))->SetValue(5);
        static_cast<TChoiceBox *>(f.Fields.Editor(QStringLiteral("ISYERI_REF")))->SetValue(isyeri);
        static_cast<TChoiceBox *>(f.Fields.Editor(QStringLiteral("MEDENI_DURUM")))->SetValue(3);
        static_cast<TChoiceBox *>(f.Fields.Editor(QStringLiteral("ENGELLI_DERECESI")))->SetValue(2);
        static_cast<TChoiceBox *>(f.Fields.Editor(QStringLiteral("CINSIYET")))->SetValue(QStringLiteral("K"));
        // Index 2 is the "03-" entry, and it is stored as the code "03", not as its text.
        f.ComboIstenCikisNedeni->setCurrentIndex(2); // "03- ... (istifa)"
        // Turkish notation, with a dot for thousands and a comma for decimals. It has to be stored
        // as 1234.5678, all four decimals kept.
        edit(f, "UCRET")->setText(QStringLiteral("1.234,5678"));
        edit(f, "KZ_SABIT4")->setText(QStringLiteral("500"));
        // Text does not get into an amount box.
        edit(f, "KS_SABIT1")->insert(QStringLiteral("yüz"));
        EXPECT_TRUE(edit(f, "KS_SABIT1")->text().isEmpty());
        f.ActionKaydetExecute();
        return f.result();
    });
    g.ActionKayitEkle->trigger();
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'|').toStdString();
    auto q = dm->OpenSQL(QStringLiteral("select * from TBL_SICIL"));
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->AsString(QStringLiteral("KOD")), QStringLiteral("00001"));
    EXPECT_EQ(q->AsInteger(QStringLiteral("BORDRO_TURU")), 5);
    EXPECT_EQ(q->AsInteger(QStringLiteral("ISYERI_REF")), isyeri);
    EXPECT_EQ(q->AsInteger(QStringLiteral("MEDENI_DURUM")), 3);
    EXPECT_EQ(q->AsInteger(QStringLiteral("ENGELLI_DERECESI")), 2);
    EXPECT_EQ(q->AsString(QStringLiteral("CINSIYET")), QStringLiteral("K"));
    EXPECT_EQ(q->AsString(QStringLiteral("ISTEN_CIKIS_NEDENI")), QStringLiteral("03"));
    EXPECT_DOUBLE_EQ(q->AsFloat(QStringLiteral("UCRET")), 1234.5678);
    EXPECT_DOUBLE_EQ(q->AsFloat(QStringLiteral("KZ_SABIT4")), 500);
    EXPECT_TRUE(q->IsNull(QStringLiteral("KS_SABIT1")));
    EXPECT_EQ(q->AsInteger(QStringLiteral("EMEKLI_MI")), 0);
    // Both the creating and the updating user reference are set to the logged-in user on insert.
    EXPECT_EQ(q->AsInteger(QStringLiteral("KAYIT_APERSONEL_REF")), CurrentUser.Ref);
    EXPECT_EQ(q->AsInteger(QStringLiteral("KAYIT_UPERSONEL_REF")), CurrentUser.Ref);
    // The list shows the type's text, the full name and the workplace.
    EXPECT_EQ(g.QueryG->AsString(QStringLiteral("ADSOY")), QStringLiteral("Ahmet Yılmaz"));
    EXPECT_EQ(g.QueryG->AsString(QStringLiteral("ISYERI_ADI")), QStringLiteral("Merkez"));
    // The grid column turns the stored 5 into its payroll type text.
    EXPECT_EQ(g.Grid->Columns()[g.Grid->ColumnIndex(QStringLiteral("BORDRO_TURU"))].Text(5, schema::ColType::Integer),
              QStringLiteral("Huzur Hakkı"));
    // Opening it again shows the reason's text.
    modal([&](TFormQueryF &rf) {
        auto &f = static_cast<TFormSicilF &>(rf);
        EXPECT_TRUE(f.ComboIstenCikisNedeni->currentText().startsWith(QStringLiteral("03- Belirsiz")));
        f.ActionKaydetExecute();
        return f.result();
    });
    g.ActionKayitDegistir->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select ISTEN_CIKIS_NEDENI from TBL_SICIL")).toString(), QStringLiteral("03"));
}

// Types into a box as a clerk does: tabbed into from the box before it (its text selected), typed,
// left with Tab.
static void yaz(QWidget *box, const QString &keys)
{
    // A tab focus reason plus selectAll makes the typed keys replace the old text. The final Tab
    // triggers whatever the box does on leaving.
    box->setFocus(Qt::TabFocusReason);
    if (auto *e = qobject_cast<QLineEdit *>(box))
        e->selectAll();
    QTest::keyClicks(box, keys);
    QTest::keyClick(box, Qt::Key_Tab);
}

TEST_P(SicilRegister, WholeNumbersRefuseFractionsAndClearedDatesSaveEmpty)
{
    const int s = addSicil("00001", "Ahmet", "Yılmaz");
    dm->RunSQL(QStringLiteral("update TBL_SICIL set ISE_GIRIS_TARIHI = %1, ISTEN_CIKIS_TARIHI = %2 where REF = %3")
                   .arg(dm->QuotedSQLDate(QDate(2024, 1, 1)), dm->QuotedSQLDate(QDate(2025, 6, 30)))
                   .arg(s));
    TFormSicilF f;
    ASSERT_TRUE(f.KayitDegistir(s));
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QWidget *cocuk = f.Fields.Editor(QStringLiteral("COCUK_SAYISI"));
    auto *cikis = static_cast<TDateEdit *>(f.Fields.Editor(QStringLiteral("ISTEN_CIKIS_TARIHI")));
    EXPECT_EQ(cikis->text(), QStringLiteral("30.06.2025"));
    // The exit date typed by mistake goes with Delete; "2,5" children is refused.
    cikis->setFocus(Qt::TabFocusReason);
    // Delete empties the date box; the date is stored as NULL once a save succeeds.
    QTest::keyClick(cikis, Qt::Key_Delete);
    yaz(cocuk, QStringLiteral("2,5"));
    yaz(f.Fields.Editor(QStringLiteral("UCRET")), QStringLiteral("850.5"));
    // Page 2 is shown so the test can check that the refusal brings page 0, where the child count
    // is, forward.
    f.Sayfalar->setCurrentIndex(2);
    EXPECT_FALSE(f.ActionKaydetExecute());
    EXPECT_EQ(log.hata, QStringList({QStringLiteral("Bu alana tam sayı giriniz; küsurat girilemez (2,5).")}));
    EXPECT_EQ(QApplication::focusWidget(), cocuk);
    EXPECT_EQ(f.Sayfalar->currentIndex(), 0);
    // The refused save has not stored the cleared exit date yet.
    EXPECT_FALSE(scalar(QStringLiteral("select ISTEN_CIKIS_TARIHI from TBL_SICIL")).isNull());
    yaz(cocuk, QStringLiteral("2"));
    ASSERT_TRUE(f.ActionKaydetExecute()) << log.hata.join(u'|').toStdString();
    auto q = dm->OpenSQL(QStringLiteral("select * from TBL_SICIL"));
    EXPECT_TRUE(q->IsNull(QStringLiteral("ISTEN_CIKIS_TARIHI")));
    EXPECT_EQ(q->Value(QStringLiteral("ISE_GIRIS_TARIHI")).toDateTime().date(), QDate(2024, 1, 1));
    EXPECT_EQ(q->AsInteger(QStringLiteral("COCUK_SAYISI")), 2);
    // "850.5" typed with a dot is expected to be stored as 850.5.
    EXPECT_DOUBLE_EQ(q->AsFloat(QStringLiteral("UCRET")), 850.5);
}

// What is not a number is refused at the box: an IBAN typed into an earning, letters, a count beyond
// sense. Numbers typed the Turkish way go in.
TEST_P(SicilRegister, NumberBoxesRefuseWhatIsNotANumberAtTheBox)
{
    const int s = addSicil("00001", "Ahmet", "Yılmaz");
    TFormSicilF f;
    ASSERT_TRUE(f.KayitDegistir(s));
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto *kazanc4 = static_cast<TNumberEdit *>(f.Fields.Editor(QStringLiteral("KZ_SABIT4")));
    auto *cocuk = static_cast<TNumberEdit *>(f.Fields.Editor(QStringLiteral("COCUK_SAYISI")));
    const auto sayfasi = [&f](QWidget *kutu) {
        for (int i = 0; i < f.Sayfalar->count(); ++i)
            if (f.Sayfalar->widget(i)->isAncestorOf(kutu))
                f.Sayfalar->setCurrentIndex(i);
    };
    sayfasi(kazanc4);
    kazanc4->setFocus(Qt::TabFocusReason);
    kazanc4->selectAll();
    QTest::keyClicks(kazanc4, QStringLiteral("TR12 0006 4000 0001 1100 0000 00"));
    // Only the digits survive the typing: letters and blanks are dropped, leaving 24 digits.
    EXPECT_EQ(kazanc4->text(), QStringLiteral("120006400000011100000000"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Bu alana yalnızca sayı yazılabilir: rakamlar, ondalık için virgül, binlik "
                                               "için nokta (ör. 1.234,56)."));
    const QString aralik = QStringLiteral("Bu alana -999.999.999.999,99 ile 999.999.999.999,99 arasında bir sayı giriniz "
                                          "(120006400000011100000000).");
    // Leaving the box shows the range message; the save then gives the same text and puts focus
    // back on the box.
    QTest::keyClick(kazanc4, Qt::Key_Tab); // leaving the box says it at the box
    EXPECT_EQ(QToolTip::text(), aralik);
    EXPECT_FALSE(f.ActionKaydetExecute());
    EXPECT_EQ(log.hata, QStringList{aralik});
    EXPECT_EQ(QApplication::focusWidget(), kazanc4);

    // Letters alone leave the box empty, and said so.
    kazanc4->selectAll();
    // Empties the box so the next keys are checked against an empty box.
    QTest::keyClick(kazanc4, Qt::Key_Delete);
    QToolTip::hideText();
    QTest::keyClicks(kazanc4, QStringLiteral("abc"));
    EXPECT_EQ(kazanc4->text(), QString());
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Bu alana yalnızca sayı yazılabilir")));

    yaz(kazanc4, QStringLiteral("1.234,56"));
    sayfasi(cocuk);
    // 120 is outside the 0 to 99 allowed for the child count, so the save is refused with focus on
    // that box.
    yaz(cocuk, QStringLiteral("120"));
    EXPECT_FALSE(f.ActionKaydetExecute());
    EXPECT_EQ(log.hata.last(), QStringLiteral("Bu alana 0 ile 99 arasında bir sayı giriniz (120)."));
    EXPECT_EQ(QApplication::focusWidget(), cocuk);
    yaz(cocuk, QStringLiteral("2"));
    ASSERT_TRUE(f.ActionKaydetExecute()) << log.hata.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select KZ_SABIT4 from TBL_SICIL")).toDouble(), 1234.56);
    EXPECT_EQ(scalar(QStringLiteral("select COCUK_SAYISI from TBL_SICIL")).toInt(), 2);
}

TEST_P(SicilRegister, ListsAreFreshAndKeepValuesTheyLack)
{
    const auto isyeriEkle = [&](const char *kod, const char *adi) {
        return dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                             {QString::fromLatin1(kod), QString::fromUtf8(adi), 20.5})
            .toInt();
    };
    isyeriEkle("M01", "Merkez");
    const int s = addSicil("00001", "Ahmet", "Yılmaz");
    // A disability degree of 0 and a payroll type no list offers, stored by an earlier program.
    dm->RunSQL(QStringLiteral("update TBL_SICIL set ENGELLI_DERECESI = 0, BORDRO_TURU = 9 where REF = %1").arg(s));
    TFormSicilG g;
    g.show();
    const auto combo = [](TFormQueryF &f, const char *field) {
        return static_cast<TChoiceBox *>(f.Fields.Editor(QString::fromLatin1(field)));
    };
    // The list builds its record form once, so this first open happens before the new workplace
    // exists. The later open must still offer it, which means the lists are filled again each time
    // a record opens.
    modal([&](TFormQueryF &f) { // the list's record form is made once
        f.ActionVazgecExecute();
        return f.result();
    });
    g.ActionKayitDegistir->trigger();
    // A workplace added while the list page is open is offered the next time a record opens.
    const int sube = isyeriEkle("M02", "Şube");
    modal([&](TFormQueryF &f) {
        TChoiceBox *isyeri = combo(f, "ISYERI_REF");
        EXPECT_GE(isyeri->findText(QStringLiteral("Şube")), 0);
        EXPECT_EQ(combo(f, "ENGELLI_DERECESI")->currentText(), QStringLiteral("<Yok>"));
        EXPECT_EQ(combo(f, "BORDRO_TURU")->currentText(), QStringLiteral("9 (listede yok)"));
        // An unrelated edit keeps them; the workplace chosen with the keyboard is stored.
        yaz(f.Fields.Editor(QStringLiteral("GOREV")), QStringLiteral("Usta"));
        isyeri->setFocus();
        isyeri->setCurrentIndex(isyeri->findText(QStringLiteral("Şube")));
        static_cast<TFormSicilF &>(f).ActionKaydetExecute();
        return f.result();
    });
    g.ActionKayitDegistir->trigger();
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'|').toStdString();
    auto q = dm->OpenSQL(QStringLiteral("select * from TBL_SICIL"));
    EXPECT_EQ(q->AsString(QStringLiteral("GOREV")), QStringLiteral("Usta"));
    EXPECT_EQ(q->AsInteger(QStringLiteral("ISYERI_REF")), sube);
    // 0 must be stored as 0, not turned into NULL because no list entry matched.
    EXPECT_FALSE(q->IsNull(QStringLiteral("ENGELLI_DERECESI")));
    EXPECT_EQ(q->AsInteger(QStringLiteral("ENGELLI_DERECESI")), 0);
    EXPECT_EQ(q->AsInteger(QStringLiteral("BORDRO_TURU")), 9);
}

TEST_P(SicilRegister, MissingHireDateOrWorkplaceIsAskedAbout)
{
    const QString tarihSorusu = QStringLiteral("İşe giriş tarihi boş: bu kişi hiçbir puantaj listesinde görünmeyecek. Kaydedilsin mi?");
    const QString isyeriSorusu = QStringLiteral("İşyeri boş: bu kişinin işveren SGK primi hesaplanmayacak ve SGK bildirgesine "
                                                "girmeyecek. Kaydedilsin mi?");
    TFormSicilF f;
    f.YeniKayitAc();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    gerekliler(f);
    struct Case
    {
        QList<bool> answers;
        QStringList questions;
        const char *focused; // empty: saved
    };
    // Each answer goes to the next question, true meaning yes. A no to the date question stops the
    // save with focus on the date. A yes then a no stops it at the workplace. Two yeses save.
    const Case cases[] = {{{false}, {tarihSorusu}, "ISE_GIRIS_TARIHI"},
                          {{true, false}, {tarihSorusu, isyeriSorusu}, "ISYERI_REF"},
                          {{true, true}, {tarihSorusu, isyeriSorusu}, ""}};
    for (const Case &c : cases) {
        log.soru.clear();
        log.answers = c.answers;
        // Page 1 is shown before each attempt, so a refusal has to bring page 0 forward again.
        f.Sayfalar->setCurrentIndex(1);
        const bool saved = f.ActionKaydetExecute();
        EXPECT_EQ(log.soru, c.questions);
        EXPECT_EQ(saved, !*c.focused);
        if (*c.focused) {
            EXPECT_EQ(QApplication::focusWidget(), f.Fields.Editor(QString::fromLatin1(c.focused))) << c.focused;
            EXPECT_EQ(f.Sayfalar->currentIndex(), 0);
        }
    }
    // Only the last case saved, so exactly one row exists.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Sicil, QString()), 1);
    // With both given nothing is asked.
    const int isyeri = dm->KayitEkle(*dm->Isyeri, {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("SSK_ISVEREN_ORAN")},
                                     {QStringLiteral("M"), QStringLiteral("Merkez"), 20.5})
                           .toInt();
    TFormSicilF h;
    h.YeniKayitAc();
    h.show();
    gerekliler(h);
    static_cast<TChoiceBox *>(h.Fields.Editor(QStringLiteral("ISYERI_REF")))->SetValue(isyeri);
    // Typed as digits only, in the day, month, year order the date box shows.
    yaz(h.Fields.Editor(QStringLiteral("ISE_GIRIS_TARIHI")), QStringLiteral("01032026"));
    log.soru.clear();
    EXPECT_TRUE(h.ActionKaydetExecute());
    EXPECT_TRUE(log.soru.isEmpty());
}

TEST_P(SicilRegister, ConstraintMessageNamesTheCaptionOnItsPage)
{
    TFormSicilF f;
    f.YeniKayitAc();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    edit(f, "ADI")->setText(QStringLiteral("Ahmet"));
    edit(f, "SOYADI")->setText(QStringLiteral("Yılmaz"));
    f.Sayfalar->setCurrentIndex(2);
    EXPECT_FALSE(f.ActionKaydetExecute());
    // The message names the caption the field has on its page, not the column.
    EXPECT_EQ(log.hata, QStringList({QStringLiteral("\"Bordro Türü\" boş bırakılamaz.")}));
    EXPECT_EQ(f.Sayfalar->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.Fields.Editor(QStringLiteral("BORDRO_TURU")));
    EXPECT_EQ(dm->RecordCountBySql(*dm->Sicil, QString()), 0);
}

TEST_P(SicilRegister, MainPageInTwoColumnsWithTheWageShownAsAmount)
{
    const int ref = addSicil("00001", "Ayşe", "Yıldız");
    dm->RunSQL(QStringLiteral("update TBL_SICIL set UCRET = 850.5 where REF = %1").arg(ref));
    TFormSicilG g;
    g.show();
    modal([&](TFormQueryF &rf) {
        auto &f = static_cast<TFormSicilF &>(rf);
        QWidget *adi = f.Fields.Editor(QStringLiteral("ADI"));
        QWidget *ucret = f.Fields.Editor(QStringLiteral("UCRET"));
        QWidget *cocuk = f.Fields.Editor(QStringLiteral("COCUK_SAYISI"));
        // Shown as an amount, with a decimal comma and two decimals.
        EXPECT_EQ(static_cast<QLineEdit *>(ucret)->text(), QStringLiteral("850,50"));
        // Pay and family stand beside the identity, not below it; counts are narrow boxes.
        const QPoint adiSag = adi->mapTo(&f, QPoint(adi->width(), 0));
        // The wage box starts to the right of the name box's right edge and above its bottom, so
        // it sits in the right column on the same rows.
        EXPECT_GT(ucret->mapTo(&f, QPoint(0, 0)).x(), adiSag.x());
        EXPECT_LT(ucret->mapTo(&f, QPoint(0, 0)).y(), adi->mapTo(&f, QPoint(0, adi->height())).y());
        EXPECT_LT(cocuk->width(), adi->width() / 2);
        // Tab leaves the last box of the left column for the first of the right one.
        QApplication::setActiveWindow(&f);
        // The exit reason is the last box of the left column.
        f.ComboIstenCikisNedeni->setFocus();
        QTest::keyClick(f.ComboIstenCikisNedeni, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ucret);
        f.ActionVazgecExecute();
        return f.result();
    });
    g.ActionKayitDegistir->trigger();
}

TEST_P(SicilRegister, SearchByFullNameAndIdentity)
{
    addSicil("00001", "Ahmet", "Yılmaz");
    addSicil("00002", "İsmail", "Işık");
    dm->RunSQL(QStringLiteral("update TBL_SICIL set TC_KIMLIK = '10000000146' where KOD = '00002'"));
    TFormSicilG g;
    // Set to zero before Bul() is called directly.
    g.AramaBeklemesi = 0;
    g.show();
    const auto search = [&](const QString &text) {
        g.EditArama->setText(text);
        g.Bul();
        QStringList r;
        for (int i = 0; i < g.QueryG->RecordCount(); ++i)
            r << g.QueryG->Row(i)[g.QueryG->FieldIndex(QStringLiteral("KOD"))].toString();
        return r;
    };
    // The search matches the full name without regard to case, by Turkish rules: "AHMET YIL" finds
    // Yılmaz, and "ISMAIL IŞ" finds İsmail Işık. A prefix of the TC number matches too.
    EXPECT_EQ(search(QStringLiteral("AHMET YIL")), QStringList({QStringLiteral("00001")}));
    EXPECT_EQ(search(QStringLiteral("ISMAIL IŞ")), QStringList({QStringLiteral("00002")}));
    EXPECT_EQ(search(QStringLiteral("1000000014")), QStringList({QStringLiteral("00002")}));
}

// "Toplu SMS" of the register: messages to the employees the list shows, by their mobile number.
TEST_P(SicilRegister, BulkSmsFromTheRegisterGreetsEachByName)
{
    addSicil("00001", "Ahmet", "Yılmaz");
    addSicil("00002", "Ayşe", "Kaya");
    // Only the first employee has a mobile number. The message line drops its leading zero and
    // marks it chosen (1). The employee without a number gets an empty number and 0.
    dm->RunSQL(QStringLiteral("update TBL_SICIL set TEL1 = '0532 111 22 33' where KOD = '00001'"));
    TFormSicilG g;
    g.show();
    QStringList mesajlar;
    // Queued before the action, so it runs inside the modal message form, prepares the messages,
    // reads them and rejects the form.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFormTopluMesajF *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonHazirla")), Qt::LeftButton);
        for (const TMesajSatiri &m : f->QMesajList())
            mesajlar << m.GSM1 + u'|' + QString::number(m.SEC) + u'|' + m.MESAJ;
        f->reject();
    });
    g.ActionTopluSms->trigger();
    // Sorted because the list's order is not fixed.
    mesajlar.sort(); // in the list's order, whatever its sorting
    EXPECT_EQ(mesajlar, (QStringList{QStringLiteral("532 111 22 33|1|Sayin Ahmet Yılmaz. Sizi saygiyla selamlar hayirli bir gun dileriz."),
                                     QStringLiteral("|0|Sayin Ayşe Kaya. Sizi saygiyla selamlar hayirli bir gun dileriz.")}));
}

TEST_P(SicilRegister, PickerReturnsTheChosenEmployeeOrNothing)
{
    // Added out of code order, so that the picker's ORDER BY on KOD and its positioning on the
    // asked code are actually tested.
    addSicil("00003", "Zeynep", "Kaya");
    addSicil("00001", "Ahmet", "Yılmaz");
    const int mehmet = addSicil("00002", "Mehmet", "Demir");
    bool positioned = false, selectShown = false;
    // Stands in for showing the picker. It records where the list stands and whether the select
    // action is visible, then selects the current row.
    ScopedHook secen(TFormSicilG::SeciciGosterici(), [&](TFormSicilG &f) {
        f.show();
        positioned = f.QueryG->AsString(QStringLiteral("KOD")) == u"00002";
        selectShown = f.ActionKayitSec->isVisible();
        EXPECT_TRUE(f.QueryG->SQL.contains(QStringLiteral("ORDER BY TBL_SICIL.KOD"))) << f.QueryG->SQL.toStdString();
        f.KayitSec();
        return f.result();
    });
    const std::optional<TSicilSecimi> chosen = TFormSicilG::SicilSec(nullptr, QStringLiteral("00002"));
    EXPECT_TRUE(positioned);
    EXPECT_TRUE(selectShown);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Ref, mehmet);
    EXPECT_EQ(chosen->Kod, QStringLiteral("00002"));
    EXPECT_EQ(chosen->Adi, QStringLiteral("Mehmet"));

    // A second hook that cancels. A cancelled picker must yield no employee.
    ScopedHook vazgecen(TFormSicilG::SeciciGosterici(), [](TFormSicilG &f) {
        f.show();
        f.reject();
        return f.result();
    });
    EXPECT_FALSE(TFormSicilG::SicilSec(nullptr, QStringLiteral("00001")).has_value());
}

VEMO_DB_SUITE(SicilRegister);

} // namespace
