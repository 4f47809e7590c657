/*
 * Tests the payroll period screens: first the date-based proposal function on its own, then the
 * list screen TFormDonemG with its record form TFormDonemF. Each fixture test seeds coefficient
 * sets through addKatsayi and fixes the form's notion of today through bugunOlsun. It then
 * registers a modal() callback that reads, edits and saves the record form, and triggers the list
 * action that opens that form. Finally it reads TBL_DONEM back to check the stored values, the
 * chosen set, the audit columns and the error log.
 */
#include "ekrantest.h"

#include "forms/datagrid.h"
#include "forms/dbeditors.h"
#include "payroll/donemvarsayilan.h"
#include "payroll_ui/formdonemf.h"
#include "payroll_ui/formdonemg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QLineEdit>

using namespace vemotest;

namespace {

// From the table, on 2024-03-03 the proposal is period 2024/03, running 2024-02-15 to 2024-03-14
// with payroll date 2024-03-15. On 2024-01-01 or 2024-01-20 it is 2024/01, and the start falls
// back into December 2023. The 1st, 3rd, 20th and 31st of a month all give that same month here.
TEST(DonemVarsayilan, ProposalFromToday)
{
    struct Case
    {
        QDate bugun;
        QDate baslangic, bitis, bordro;
        int yil, ay;
        const char *kod;
        const char *aciklama;
    };
    const Case cases[] = {
        {{2024, 3, 3}, {2024, 2, 15}, {2024, 3, 14}, {2024, 3, 15}, 2024, 3, "2024/03", "2024 Yılı Mart Ayı Bordrosu"},
        {{2024, 1, 20}, {2023, 12, 15}, {2024, 1, 14}, {2024, 1, 15}, 2024, 1, "2024/01", "2024 Yılı Ocak Ayı Bordrosu"},
        {{2024, 1, 1}, {2023, 12, 15}, {2024, 1, 14}, {2024, 1, 15}, 2024, 1, "2024/01", "2024 Yılı Ocak Ayı Bordrosu"},
        {{2024, 3, 31}, {2024, 2, 15}, {2024, 3, 14}, {2024, 3, 15}, 2024, 3, "2024/03", "2024 Yılı Mart Ayı Bordrosu"},
        {{2023, 12, 15}, {2023, 11, 15}, {2023, 12, 14}, {2023, 12, 15}, 2023, 12, "2023/12", "2023 Yılı Aralık Ayı Bordrosu"},
        {{2024, 8, 10}, {2024, 7, 15}, {2024, 8, 14}, {2024, 8, 15}, 2024, 8, "2024/08", "2024 Yılı Ağustos Ayı Bordrosu"},
    };
    for (const Case &c : cases) {
        const TDonemVarsayilan v = DonemVarsayilanlari(c.bugun);
        // The ISO date is streamed into every failure message so that a failing row names its
        // input day.
        const std::string at = c.bugun.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(v.BaslangicTrh, c.baslangic) << at;
        EXPECT_EQ(v.BitisTrh, c.bitis) << at;
        EXPECT_EQ(v.BordroTrh, c.bordro) << at;
        EXPECT_EQ(v.Yil, c.yil) << at;
        EXPECT_EQ(v.Ay, c.ay) << at;
        EXPECT_EQ(v.Kod, QString::fromUtf8(c.kod)) << at;
        EXPECT_EQ(v.Aciklama, QString::fromUtf8(c.aciklama)) << at;
    }
}

class DonemRegister : public EkranTest
{
protected:
    // Inserts a minimal coefficient set dated at midnight of `tarih`, with stamp rate 0.759 and
    // five income-tax brackets, and returns the new REF. For i = 3 the loop adds GELIR_V_MATRAH3 =
    // 3000.0 and GELIR_V_ORAN3 = 13.0.
    int addKatsayi(const char *tarih, const char *aciklama)
    {
        QStringList fields{QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"), QStringLiteral("DAMGA_V_ORAN")};
        QVariantList values{QDateTime(QDate::fromString(QString::fromLatin1(tarih), Qt::ISODate), QTime(0, 0)),
                            QString::fromUtf8(aciklama), 0.759};
        for (int i = 1; i <= 5; ++i) {
            fields << QStringLiteral("GELIR_V_MATRAH%1").arg(i) << QStringLiteral("GELIR_V_ORAN%1").arg(i);
            values << 1000.0 * i << 10.0 + i;
        }
        return dm->KayitEkle(*dm->Katsayi, fields, values).toInt();
    }
    // The list with its record form proposing periods as on `bugun`.
    void bugunOlsun(TFormDonemG &g, QDate bugun)
    {
        // The factory is replaced so that every record form this list opens gets a Bugun returning
        // the fixed date. `bugun` is captured by value because the lambdas outlive this call.
        g.FormFClass = [bugun](QWidget *p) {
            auto *f = new TFormDonemF(p);
            f->Bugun = [bugun] { return bugun; };
            return f;
        };
    }
    // The editor is cast to QLineEdit unchecked, so use this only for fields whose editor is a
    // line edit.
    QString edit(TFormQueryF &f, const char *field)
    {
        return static_cast<QLineEdit *>(f.Fields.Editor(QString::fromLatin1(field)))->text();
    }
};

TEST_P(DonemRegister, NewPeriodOnThirdOfMarchWithTheNewestSet)
{
    // The newer set is entered first: the proposal goes by date, not by entry order.
    const int set2024 = addKatsayi("2024-01-01", "2024 Yılı");
    addKatsayi("2023-07-01", "2023 Temmuz");
    TFormDonemG g;
    bugunOlsun(g, QDate(2024, 3, 3));
    g.show();
    modal([&](TFormQueryF &f) {
        auto &d = static_cast<TFormDonemF &>(f);
        EXPECT_EQ(edit(f, "KOD"), QStringLiteral("2024/03"));
        EXPECT_EQ(edit(f, "ACIKLAMA"), QStringLiteral("2024 Yılı Mart Ayı Bordrosu"));
        EXPECT_EQ(edit(f, "YIL"), QStringLiteral("2024"));
        EXPECT_EQ(edit(f, "AY"), QStringLiteral("3"));
        EXPECT_EQ(static_cast<TDateEdit *>(f.Fields.Editor(QStringLiteral("BASLANGIC_TRH")))->date(), QDate(2024, 2, 15));
        EXPECT_EQ(static_cast<TDateEdit *>(f.Fields.Editor(QStringLiteral("BITIS_TRH")))->date(), QDate(2024, 3, 14));
        EXPECT_EQ(static_cast<TDateEdit *>(f.Fields.Editor(QStringLiteral("BORDRO_TRH")))->date(), QDate(2024, 3, 15));
        EXPECT_EQ(d.ComboKatsayi->currentText(), QStringLiteral("2024 Yılı"));
        EXPECT_TRUE(static_cast<QCheckBox *>(f.Fields.Editor(QStringLiteral("AGI_HESAPLA")))->isChecked());
        // A new period proposes 30 days.
        EXPECT_EQ(edit(f, "DONEM_KAC_GUN"), QStringLiteral("30"));
        // Emptying the day count stores an empty value.
        static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("DONEM_KAC_GUN")))->clear();
        // Saves inside the callback. The dialog result is handed back to modal().
        f.ActionKaydetExecute();
        return f.result();
    });
    // This trigger opens the record form, and so runs the callback above.
    g.ActionKayitEkle->trigger();
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'|').toStdString();
    auto q = dm->OpenSQL(QStringLiteral("select * from TBL_DONEM"));
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->Value(QStringLiteral("KATSAYI_REF")).toInt(), set2024);
    // A cleared day count is stored as NULL. The next test shows that a typed 0 stays 0.
    EXPECT_TRUE(q->IsNull(QStringLiteral("DONEM_KAC_GUN")));
    EXPECT_EQ(q->Value(QStringLiteral("YIL")).toInt(), 2024);
    EXPECT_EQ(q->Value(QStringLiteral("AY")).toInt(), 3);
    EXPECT_EQ(q->Value(QStringLiteral("BORDRO_TRH")).toDateTime().date(), QDate(2024, 3, 15));
    // All four calculation flags are stored as 1, although only AGI_HESAPLA was checked on the
    // form.
    for (const char *f : {"AGI_HESAPLA", "DV_HESAPLA", "GV_HESAPLA", "SGK_HESAPLA"})
        EXPECT_EQ(q->Value(QString::fromLatin1(f)).toInt(), 1) << f;
    EXPECT_EQ(q->Value(QStringLiteral("KAYIT_DURUM")).toInt(), 0);
    // On a new record both the adding and the updating user refs are the current user.
    EXPECT_EQ(q->Value(QStringLiteral("KAYIT_APERSONEL_REF")).toInt(), CurrentUser.Ref);
    EXPECT_EQ(q->Value(QStringLiteral("KAYIT_UPERSONEL_REF")).toInt(), CurrentUser.Ref);
    EXPECT_FALSE(q->IsNull(QStringLiteral("KAYIT_ATRH")));
    EXPECT_EQ(g.QueryG->AsString(QStringLiteral("EKLEYEN_ID")), QStringLiteral("MANAGER"));
}

// With no sets at all, the combo holds only the placeholder item and KATSAYI_REF is stored as
// NULL. On 2025-01-09 the start date still falls back a year, to 2024-12-15.
TEST_P(DonemRegister, ZeroDaysStaysZeroAndNoSetStaysEmpty)
{
    TFormDonemG g;
    bugunOlsun(g, QDate(2025, 1, 9));
    g.show();
    modal([&](TFormQueryF &f) {
        auto &d = static_cast<TFormDonemF &>(f);
        EXPECT_EQ(d.ComboKatsayi->count(), 1);
        EXPECT_EQ(d.ComboKatsayi->currentText(), QStringLiteral("<Seçilmemiş>"));
        EXPECT_EQ(edit(f, "KOD"), QStringLiteral("2025/01"));
        static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("DONEM_KAC_GUN")))->setText(QStringLiteral("0"));
        f.ActionKaydetExecute();
        return f.result();
    });
    g.ActionKayitEkle->trigger();
    auto q = dm->OpenSQL(QStringLiteral("select KATSAYI_REF, DONEM_KAC_GUN, BASLANGIC_TRH from TBL_DONEM"));
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_TRUE(q->IsNull(QStringLiteral("KATSAYI_REF")));
    EXPECT_FALSE(q->IsNull(QStringLiteral("DONEM_KAC_GUN")));
    EXPECT_EQ(q->Value(QStringLiteral("DONEM_KAC_GUN")).toInt(), 0);
    EXPECT_EQ(q->Value(QStringLiteral("BASLANGIC_TRH")).toDateTime().date(), QDate(2024, 12, 15));
}

TEST_P(DonemRegister, CopyStartsFromTheProposalAndDuplicateCodeIsRefused)
{
    const int set = addKatsayi("2024-01-01", "2024 Yılı");
    // Someone else entered last year's period.
    const int other = dm->KayitEkle(*dm->Personel, {QStringLiteral("LOGIN_ID")}, {QStringLiteral("VELI")}).toInt();
    dm->KayitEkle(*dm->Donem,
                  {QStringLiteral("YIL"), QStringLiteral("AY"), QStringLiteral("KOD"), QStringLiteral("ACIKLAMA"),
                   QStringLiteral("BASLANGIC_TRH"), QStringLiteral("BITIS_TRH"), QStringLiteral("BORDRO_TRH"),
                   QStringLiteral("AGI_HESAPLA"), QStringLiteral("DONEM_KAC_GUN"), QStringLiteral("KAYIT_APERSONEL_REF"),
                   QStringLiteral("KAYIT_ATRH")},
                  {2023, 5, QStringLiteral("2023/05"), QStringLiteral("Eski"), QDateTime(QDate(2023, 4, 15), QTime()),
                   QDateTime(QDate(2023, 5, 14), QTime()), QDateTime(QDate(2023, 5, 15), QTime()), 0, 31, other,
                   QDateTime(QDate(2023, 5, 1), QTime(9, 0))});
    TFormDonemG g;
    bugunOlsun(g, QDate(2024, 3, 3));
    g.show();
    EXPECT_TRUE(g.ActionKayitKopyala->isVisible());
    EXPECT_TRUE(g.ActionKayitKopyala->isEnabled());
    // The copy form shows the fresh proposal for the fixed day (2024/03, 30 days, AGI checked),
    // not the source's 2023/05, 31 days and AGI 0.
    modal([&](TFormQueryF &f) {
        EXPECT_EQ(edit(f, "KOD"), QStringLiteral("2024/03"));
        EXPECT_EQ(edit(f, "ACIKLAMA"), QStringLiteral("2024 Yılı Mart Ayı Bordrosu"));
        EXPECT_EQ(edit(f, "DONEM_KAC_GUN"), QStringLiteral("30"));
        EXPECT_TRUE(static_cast<QCheckBox *>(f.Fields.Editor(QStringLiteral("AGI_HESAPLA")))->isChecked());
        f.ActionKaydetExecute();
        return f.result();
    });
    g.ActionKayitKopyala->trigger();
    auto q = dm->OpenSQL(QStringLiteral("select * from TBL_DONEM where KOD = '2024/03'"));
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->Value(QStringLiteral("KATSAYI_REF")).toInt(), set);
    EXPECT_EQ(q->Value(QStringLiteral("DONEM_KAC_GUN")).toInt(), 30);
    EXPECT_EQ(q->Value(QStringLiteral("KAYIT_APERSONEL_REF")).toInt(), CurrentUser.Ref);
    // The copy carries a new add date, not the source's 2023-05-01.
    EXPECT_NE(q->Value(QStringLiteral("KAYIT_ATRH")).toDateTime().date(), QDate(2023, 5, 1));

    // The same code again: the database refuses it, the form stays open with the input.
    bool stayedOpen = false;
    // The add form again proposes 2024/03, so saving it unchanged repeats an existing KOD. Vazgec
    // then closes the form that stayed open.
    modal([&](TFormQueryF &f) {
        f.ActionKaydetExecute();
        stayedOpen = f.isVisible() && edit(f, "KOD") == u"2024/03";
        f.ActionVazgecExecute();
        return f.result();
    });
    g.ActionKayitEkle->trigger();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(log.hata.size(), 1);
    // An empty condition counts every row: the source and the one copy.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Donem, QString()), 2);
}

// Typing into AY or YIL re-derives the code, the description and the three dates. A description
// the clerk typed is kept, and editing a saved period changes none of them.
TEST_P(DonemRegister, CodeDescriptionAndDatesFollowTheMonthUntilTypedOver)
{
    TFormDonemG g;
    bugunOlsun(g, QDate(2026, 3, 3));
    g.show();
    const auto tarih = [](TFormQueryF &f, const char *field) {
        return static_cast<TDateEdit *>(f.Fields.Editor(QString::fromLatin1(field)))->text();
    };
    modal([&](TFormQueryF &f) {
        // The form is made the active window and waited for, so that the focus set in the loop
        // below applies as in real use.
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        auto *yil = static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("YIL")));
        auto *ay = static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("AY")));
        // Years and days are plain whole numbers.
        EXPECT_EQ(yil->text(), QStringLiteral("2026"));
        EXPECT_EQ(edit(f, "DONEM_KAC_GUN"), QStringLiteral("30"));
        struct Case
        {
            QLineEdit *box;
            const char *typed;
            const char *kod, *aciklama, *baslangic, *bitis, *bordro;
        };
        // Rows are applied in order, each on top of the last. Typing 2027 while AY is 12 gives
        // 2027/12, starting 15.11.2027. Typing AY 1 after that gives 2027/01, starting 15.12.2026,
        // a year back. Dates are compared as dd.MM.yyyy display text.
        const Case cases[] = {
            {ay, "4", "2026/04", "2026 Yılı Nisan Ayı Bordrosu", "15.03.2026", "14.04.2026", "15.04.2026"},
            {ay, "12", "2026/12", "2026 Yılı Aralık Ayı Bordrosu", "15.11.2026", "14.12.2026", "15.12.2026"},
            {yil, "2027", "2027/12", "2027 Yılı Aralık Ayı Bordrosu", "15.11.2027", "14.12.2027", "15.12.2027"},
            {ay, "1", "2027/01", "2027 Yılı Ocak Ayı Bordrosu", "15.12.2026", "14.01.2027", "15.01.2027"},
        };
        for (const Case &c : cases) {
            // Focus is given and the text selected, so that the typed keys replace the old value
            // instead of appending to it.
            c.box->setFocus(Qt::TabFocusReason);
            c.box->selectAll();
            QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
            EXPECT_EQ(edit(f, "KOD"), QString::fromLatin1(c.kod)) << c.typed;
            EXPECT_EQ(edit(f, "ACIKLAMA"), QString::fromUtf8(c.aciklama)) << c.typed;
            EXPECT_EQ(tarih(f, "BASLANGIC_TRH"), QString::fromLatin1(c.baslangic)) << c.typed;
            EXPECT_EQ(tarih(f, "BITIS_TRH"), QString::fromLatin1(c.bitis)) << c.typed;
            EXPECT_EQ(tarih(f, "BORDRO_TRH"), QString::fromLatin1(c.bordro)) << c.typed;
        }
        // What the clerk typed stays; the rest still follows.
        auto *aciklama = static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("ACIKLAMA")));
        // Once ACIKLAMA is typed over, a later month change still moves KOD and BITIS_TRH but
        // leaves this text as it is.
        aciklama->selectAll();
        QTest::keyClicks(aciklama, QStringLiteral("Ocak ikramiyesi"));
        ay->selectAll();
        QTest::keyClicks(ay, QStringLiteral("2"));
        EXPECT_EQ(edit(f, "KOD"), QStringLiteral("2027/02"));
        EXPECT_EQ(aciklama->text(), QStringLiteral("Ocak ikramiyesi"));
        EXPECT_EQ(tarih(f, "BITIS_TRH"), QStringLiteral("14.02.2027"));
        f.ActionKaydetExecute();
        return f.result();
    });
    g.ActionKayitEkle->trigger();
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'|').toStdString();
    auto q = dm->OpenSQL(QStringLiteral("select * from TBL_DONEM"));
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->AsString(QStringLiteral("KOD")), QStringLiteral("2027/02"));
    EXPECT_EQ(q->AsInteger(QStringLiteral("YIL")), 2027);
    EXPECT_EQ(q->AsInteger(QStringLiteral("AY")), 2);
    // February's period starts on 2027-01-15, the 15th of the month before.
    EXPECT_EQ(q->Value(QStringLiteral("BASLANGIC_TRH")).toDateTime().date(), QDate(2027, 1, 15));
    // An existing period does not move its fields when its month is corrected.
    modal([&](TFormQueryF &f) {
        auto *ay = static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("AY")));
        ay->selectAll();
        QTest::keyClicks(ay, QStringLiteral("3"));
        EXPECT_EQ(edit(f, "KOD"), QStringLiteral("2027/02"));
        f.ActionVazgecExecute();
        return f.result();
    });
    g.ActionKayitDegistir->trigger();
}

// Uses the record form alone, with no list. Each YeniKayitAc call re-reads the available sets.
TEST_P(DonemRegister, SetListIsFreshAndAStoredSetItLacksSurvivesAnEdit)
{
    addKatsayi("2024-01-01", "2024 Yılı");
    TFormDonemF f;
    f.Bugun = [] { return QDate(2025, 3, 3); };
    f.YeniKayitAc();
    f.ActionVazgecExecute();
    // A set entered while the screen exists is proposed at the next opening.
    const int yeni = addKatsayi("2025-01-01", "2025 Yılı");
    // The 2025 set was added after the first opening and is newer by date than the 2024 one, so it
    // is picked here.
    f.YeniKayitAc();
    EXPECT_EQ(f.ComboKatsayi->currentText(), QStringLiteral("2025 Yılı"));
    f.show();
    // Saves the new period, with the 2025 set, and must succeed.
    ASSERT_TRUE(f.ActionUygulaExecute());
    // A list that lacks the stored set (read before it came) shows it and does not empty it on save.
    f.ComboKatsayi->removeItem(f.ComboKatsayi->findText(QStringLiteral("2025 Yılı")));
    // The editors are reloaded from QueryF. The combo then shows the stored REF followed by
    // "(listede yok)".
    f.Fields.Load(*f.QueryF);
    EXPECT_EQ(f.ComboKatsayi->currentText(), QStringLiteral("%1 (listede yok)").arg(yeni));
    static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("ACIKLAMA")))->setText(QStringLiteral("Düzeltildi"));
    ASSERT_TRUE(f.ActionKaydetExecute()) << log.hata.join(u'|').toStdString();
    // Saving after an unrelated change keeps the stored KATSAYI_REF.
    EXPECT_EQ(scalar(QStringLiteral("select KATSAYI_REF from TBL_DONEM")).toInt(), yeni);
    EXPECT_EQ(scalar(QStringLiteral("select ACIKLAMA from TBL_DONEM")).toString(), QStringLiteral("Düzeltildi"));
}

VEMO_DB_SUITE(DonemRegister);

} // namespace
