/*
 * Checks what PuantajVarsayilanlariUygula writes into a new payroll record (TPuantaj) from a
 * calculation context (TBordroHesap) built by ornek::hesap. A table of cases each changes the
 * context or the record, applies the defaults, and compares every earning and deduction slot with
 * the listed rows; unlisted slots must come out 0 × 0. Separate tests cover three things. One
 * traces how the days of earnings 1 and 2 follow the employee's dates inside the period. One shows
 * the defaulted record is also calculated. One shows an attendance-fee payroll without a "Huzur"
 * earning throws but keeps the fixed amounts.
 */
#include "ornekbaglam.h"

#include "core/verror.h"
#include "payroll/puantajvarsayilan.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One expected row: the slot number, its quantity (KZ_CARPANi / KS_CARPANi) and its unit amount
// (KZ_KATSAYIi / KS_KATSAYIi).
struct Input
{
    int no;
    double quantity, unit;
};

struct Case
{
    const char *name;
    std::function<void(TBordroHesap &, TPuantaj &)> setup;
    std::vector<Input> expected; // earnings; every other earning and deduction comes out 0 × 0
    std::vector<Input> deductions = {};
};

// With no changes the context pays a daily wage of 1000: earning 1 gets 26 × 1000, earning 2 gets
// 4 × 1000, and earning 3 gets quantity 0 at 125, an eighth of the wage. The first case shows the
// amounts are kept to four decimals: 1000.123456 becomes 1000.1235 and earning 3's unit becomes
// 125.0154.
const Case cases[] = {
    {"permanent worker with a daily wage of four decimals",
     [](TBordroHesap &h, TPuantaj &) { h.Baglam.Sicil.UCRET = 1000.123456; },
     {{1, 26, 1000.1235}, {2, 4, 1000.1235}, {3, 0, 125.0154}}},
    {"fixed amount of earning 7 kept, fixed amount of earning 1 overridden",
     [](TBordroHesap &h, TPuantaj &) {
         // Earning 7's fixed amount becomes 1 × 500. The fixed 2000 on earning 1 does not replace
         // its 26 days at the daily wage.
         h.Baglam.Sicil.KZ_SABITi[7] = 500;
         h.Baglam.Sicil.KZ_SABITi[1] = 2000;
     },
     {{1, 26, 1000}, {2, 4, 1000}, {3, 0, 125}, {7, 1, 500}}},
    {"typed overtime hours go back to 0",
     [](TBordroHesap &, TPuantaj &r) { r.KZ_CARPANi[3] = 12; },
     {{1, 26, 1000}, {2, 4, 1000}, {3, 0, 125}}},
    {"typed overtime hours go back to 1 with a fixed amount for earning 3",
     [](TBordroHesap &h, TPuantaj &r) {
         // Typed overtime hours are not kept. Earning 3 falls back to quantity 0, or to 1 when it
         // has a fixed amount, and its unit stays the hourly 125 rather than the 300.
         r.KZ_CARPANi[3] = 12;
         h.Baglam.Sicil.KZ_SABITi[3] = 300;
     },
     {{1, 26, 1000}, {2, 4, 1000}, {3, 1, 125}}},
    {"child allowances from the employee and the coefficient set",
     [](TBordroHesap &h, TPuantaj &) {
         // With earnings 8 and 9 defined under these names, the rows come from the employee's
         // child counts and the coefficient amounts (2 × 150 and 1 × 75). The fixed 999 on earning
         // 8 does not appear.
         h.Baglam.TanimlariAyarla(ornek::tanimlar({{8, "Küçük Çocuk"}, {9, "Büyük Çocuk"}}));
         h.Baglam.Sicil.YARDIM_KUCUK_COCUK_SAYISI = 2;
         h.Baglam.Sicil.YARDIM_BUYUK_COCUK_SAYISI = 1;
         h.Baglam.Sicil.KZ_SABITi[8] = 999;
         h.Baglam.Katsayi.COCUK_KUCUK_YARDIM_TUTAR = 150;
         h.Baglam.Katsayi.COCUK_BUYUK_YARDIM_TUTAR = 75;
     },
     {{1, 26, 1000}, {2, 4, 1000}, {3, 0, 125}, {8, 2, 150}, {9, 1, 75}}},
    {"attendance fee from the daily wage and MM_KATSAYISI",
     [](TBordroHesap &h, TPuantaj &) {
         // Payroll type 5 proposes only earning 3, defined here as "Huzur Hakkı", with unit 1000 ×
         // 0.123456 = 123.456. Earnings 1 and 2 stay 0.
         h.Baglam.Sicil.BORDRO_TURU = 5;
         h.Baglam.Katsayi.MM_KATSAYISI = 0.123456;
         h.Baglam.TanimlariAyarla(ornek::tanimlar({{3, "Huzur Hakkı"}}));
     },
     {{3, 2, 123.456}}},
    {"fixed deductions",
     [](TBordroHesap &h, TPuantaj &) {
         // A positive fixed deduction becomes 1 × its amount; slot 4's −10 yields nothing, so it
         // stays 0 × 0.
         h.Baglam.Sicil.KS_SABITi[2] = 250;
         h.Baglam.Sicil.KS_SABITi[4] = -10; // not positive: no default
     },
     {{1, 26, 1000}, {2, 4, 1000}, {3, 0, 125}},
     {{2, 1, 250}}},
};

// gtest prints a parameter through PrintTo, so failures name the case instead of dumping the
// struct.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class Defaults : public ::testing::TestWithParam<Case> {};

TEST_P(Defaults, OfANewRecord)
{
    const Case &c = GetParam();
    TBordroHesap h = ornek::hesap();
    TPuantaj r;
    for (int i = 1; i <= 15; ++i)
        r.KZ_CARPANi[i] = r.KZ_KATSAYIi[i] = 3; // "Tekrar Hesapla" replaces whatever was typed
    c.setup(h, r);
    ASSERT_NO_THROW(PuantajVarsayilanlariUygula(h, r));
    // The last expected row with slot number i wins. Units are compared within 1e-9 because they
    // come from floating-point rates.
    for (int i = 1; i <= 15; ++i) {
        Input want{i, 0, 0};
        for (const Input &e : c.expected)
            if (e.no == i)
                want = e;
        EXPECT_EQ(r.KZ_CARPANi[i], want.quantity) << "earning " << i;
        EXPECT_NEAR(r.KZ_KATSAYIi[i], want.unit, 1e-9) << "earning " << i;
    }
    for (int j = 1; j <= 5; ++j) {
        Input want{j, 0, 0};
        for (const Input &e : c.deductions)
            if (e.no == j)
                want = e;
        EXPECT_EQ(r.KS_CARPANi[j], want.quantity) << "deduction " << j;
        EXPECT_EQ(r.KS_KATSAYIi[j], want.unit) << "deduction " << j;
    }
    // The defaults also fill the record's employee, period and workplace references and copy the
    // employee's payroll type, which case 6 changes to 5.
    EXPECT_EQ(r.SICIL_REF, 7);
    EXPECT_EQ(r.DONEM_REF, 3);
    EXPECT_EQ(r.ISYERI_REF, 2);
    EXPECT_EQ(r.BORDRO_TURU, h.Baglam.Sicil.BORDRO_TURU);
}

// The empty prefix leaves the case names as test names. Any character other than a letter or digit
// becomes '_', since gtest accepts no others in parameter names.
INSTANTIATE_TEST_SUITE_P(, Defaults, ::testing::ValuesIn(cases), [](const auto &info) {
    std::string n;
    for (const char ch : std::string(info.param.name))
        n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// The days of earnings 1 and 2 follow the days the employee works inside the period's interval: a
// joiner or a leaver is proposed the calendar days worked, split in the 26 : 4 proportion of a month.
TEST(DefaultsOfANewRecord, DaysWorkedInsideTheInterval)
{
    struct Gun
    {
        const char *name;
        QDate bas, bit; // the period's interval (invalid: a period without dates)
        int D;
        QDate giris, cikis;
        double hafta, haftaSonu;
    };
    const QDate ocak1(2026, 1, 1), ocak31(2026, 1, 31);
    // The pairs fit this rule: earning 1 is the days worked inside the interval × 26 / 30,
    // rounded, and earning 2 is the rest. Hired on 15 January gives 17 days: 17 × 26 / 30 = 14.7,
    // so 15 and 2. Hired on the 10th and gone on the 12th gives 3 days: 2.6 rounds to 3, leaving
    // 0. The whole month gives D, split 27 and 4 when D is 31. A period without dates counts as
    // the whole month.
    const Gun cases[] = {
        {"whole month", ocak1, ocak31, 30, QDate(2020, 1, 1), QDate(), 26, 4},
        {"whole month of a 31-day period count", ocak1, ocak31, 31, QDate(2020, 1, 1), QDate(), 27, 4},
        {"hired on the 1st, left on the 31st", ocak1, ocak31, 30, ocak1, ocak31, 26, 4},
        {"hired on the 15th", ocak1, ocak31, 30, QDate(2026, 1, 15), QDate(), 15, 2},
        {"left on the 20th", ocak1, ocak31, 30, QDate(2020, 1, 1), QDate(2026, 1, 20), 17, 3},
        {"hired on the 10th, left on the 12th", ocak1, ocak31, 30, QDate(2026, 1, 10), QDate(2026, 1, 12), 3, 0},
        {"hired on the 2nd of a 31-day month", ocak1, ocak31, 30, QDate(2026, 1, 2), QDate(), 26, 4},
        {"February, hired on the 15th", QDate(2026, 2, 1), QDate(2026, 2, 28), 30, QDate(2026, 2, 15), QDate(), 12, 2},
        {"15th-to-14th interval, hired on the 1st", QDate(2025, 12, 15), QDate(2026, 1, 14), 30, ocak1, QDate(), 12, 2},
        {"not working in the interval", ocak1, ocak31, 30, QDate(2026, 2, 1), QDate(), 0, 0},
        {"a period without dates", QDate(), QDate(), 30, QDate(2026, 1, 15), QDate(), 26, 4},
        {"an employee without a hire date", ocak1, ocak31, 30, QDate(), QDate(2026, 1, 20), 17, 3},
    };
    for (const Gun &c : cases) {
        TBordroHesap h = ornek::hesap();
        h.Baglam.Donem.DONEM_KAC_GUN = c.D;
        // An invalid QDate becomes a null QVariant, which is how a period without dates reaches
        // the defaults.
        h.Baglam.Donem.BASLANGIC_TRH = c.bas.isValid() ? QVariant(c.bas.startOfDay()) : QVariant();
        h.Baglam.Donem.BITIS_TRH = c.bit.isValid() ? QVariant(c.bit.startOfDay()) : QVariant();
        // Dates as a row holds them: a date-time from the database, stored text from a document.
        h.Baglam.Sicil.ISE_GIRIS_TARIHI = c.giris.isValid() ? QVariant(c.giris.toString(Qt::ISODate) + QStringLiteral("T00:00:00")) : QVariant();
        h.Baglam.Sicil.ISTEN_CIKIS_TARIHI = c.cikis.isValid() ? QVariant(c.cikis.startOfDay()) : QVariant();
        TPuantaj r;
        PuantajVarsayilanlariUygula(h, r);
        EXPECT_EQ(r.KZ_CARPANi[1], c.hafta) << c.name;
        EXPECT_EQ(r.KZ_CARPANi[2], c.haftaSonu) << c.name;
    }
}

TEST(DefaultsOfANewRecord, AreCalculated)
{
    TBordroHesap h = ornek::hesap();
    TPuantaj r;
    // Applying the defaults also calculates the record, so its net pay is already set.
    PuantajVarsayilanlariUygula(h, r);
    EXPECT_NEAR(r.NET_ODEME, 23878.92, 1e-9);
}

TEST(DefaultsOfANewRecord, AttendanceFeeWithoutHuzurEarning)
{
    TBordroHesap h = ornek::hesap();
    // Payroll type 7 needs an earning whose name contains "Huzur". The fixture defines none, so
    // the defaults throw VemoError with that message.
    h.Baglam.Sicil.BORDRO_TURU = 7;
    h.Baglam.Sicil.KZ_SABITi[5] = 800;
    TPuantaj r;
    try {
        PuantajVarsayilanlariUygula(h, r);
        ADD_FAILURE() << "no message";
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Huzur hakkı hesaplanabilmesi için en az bir kazanç adının içinde "
                                              "\"Huzur\" kelimesi geçmelidir."));
    }
    // After the throw the record keeps what was applied before it: no days for earning 1, earning
    // 5 as 1 × 800 with a total of 800, and payroll type 7.
    EXPECT_EQ(r.KZ_CARPANi[1], 0);
    EXPECT_EQ(r.KZ_CARPANi[5], 1);
    EXPECT_EQ(r.KZ_KATSAYIi[5], 800);
    EXPECT_EQ(r.KZ_TOPLAM, 800); // the fixed amounts are calculated
    EXPECT_EQ(r.BORDRO_TURU, 7);
}

} // namespace
