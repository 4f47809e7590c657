/*
 * Checks TBordroHesap::Hesapla against worked payroll examples built on the default context and
 * record from ornek, together with the income-tax bracket functions. Each Case's setup changes the
 * context (h.Baglam) or the record before one calculation. Only the columns listed in its
 * expectations are then read back by name through ornek::deger and compared within 1e-6. Further
 * tests cover four things: exact cent rounding of premiums, a bracket error leaving earlier
 * results written and later ones unchanged, the typed employer unemployment share, and the meal
 * variant's reduction of the tax base.
 */
#include "ornekbaglam.h"

#include "core/verror.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Expect
{
    const char *column;
    double value;
};

struct Case
{
    const char *name;
    std::function<void(TBordroHesap &, TPuantaj &)> setup;
    std::vector<Expect> expected;
};

// From 30,000 of earnings, the worker pays 14 % SGK (4,200) and 1 % unemployment (300). The tax
// base is then 30,000 − 4,500 = 25,500, taxed at 15 % as 3,825, less the 2,295 exemption, leaving
// 1,530. Stamp duty is 227.70 less 136.62, giving 91.08. Net pay is 30,000 − 4,500 − 91.08 − 1,530
// = 23,878.92. KV_MATRAH adds the month to the prior cumulative 51,000.
const std::vector<Expect> ordinaryResults = {
    {"KZ_TOPLAM", 30000},        {"SSK_MATRAH", 30000},      {"SSK_ISCI", 4200},        {"SSK_ISVEREN", 4650},
    {"SSK_ISS_ISCI", 300},       {"SSK_ISS_ISVEREN", 600},   {"SSK_KVSK_TUTAR", 0},     {"DV_TUTAR_INDIRIMSIZ", 227.70},
    {"DV_TUTAR", 91.08},         {"DV_TUTAR_INDIRIM", 136.62}, {"V_MATRAH", 25500},     {"V_MATRAH_IND_TUTAR", 15300},
    {"KV_MATRAH", 76500},        {"V_IND_KV_MATRAH", 45900}, {"V_IND_TUTAR", 2295},     {"V_TUTAR", 1530},
    {"V_ENG_IND_TUTAR", 0},      {"AGI_TUTAR", 0},           {"NET_ODEME", 23878.92},   {"ISV_MALIYET", 35250},
    {"KS_TOPLAM", 0},
};

// An earning's amount is its quantity times its unit; 26 × 600 + 4 × 600 gives the 18,000
// minimum-wage month.
void earning(TPuantaj &r, int i, double quantity, double unit)
{
    r.KZ_CARPANi[i] = quantity;
    r.KZ_KATSAYIi[i] = unit;
}

// Switches to 2021 with a daily minimum wage of 119.55, a married employee (MEDENI_DURUM 3) with
// ES_CALISMA_DURUMU 1, and the given number of children.
void allowance2021(TBordroHesap &h, int children)
{
    h.Baglam.Donem.YIL = 2021;
    h.Baglam.Katsayi.ASGARI_UCRET = 119.55;
    h.Baglam.Sicil.MEDENI_DURUM = 3;
    h.Baglam.Sicil.ES_CALISMA_DURUMU = 1;
    h.Baglam.Sicil.AGI_COCUK_SAYISI = children;
}

const Case cases[] = {
    {"ordinary employee", [](TBordroHesap &, TPuantaj &) {}, ordinaryResults},
    {"missing days change nothing",
     [](TBordroHesap &, TPuantaj &r) {
         r.EKSIK_GUN_SAYISI = 5;
         r.EKSIK_GUN_NEDENI = QStringLiteral("01- İstirahat");
     },
     ordinaryResults},
    {"retiree",
     [](TBordroHesap &h, TPuantaj &) { h.Baglam.Sicil.EMEKLI_MI = 1; },
     {{"SSK_ISCI", 2250}, {"SSK_ISVEREN", 7425}, {"SSK_ISS_ISCI", 0}, {"SSK_ISS_ISVEREN", 0},
      {"SSK_KVSK_TUTAR", 675}, {"V_MATRAH", 27750}, {"V_MATRAH_IND_TUTAR", 15300}, {"V_TUTAR", 1867.50},
      {"NET_ODEME", 25791.42}, {"ISV_MALIYET", 38100}}},
    {"disability degree 2",
     [](TBordroHesap &h, TPuantaj &) { h.Baglam.Sicil.ENGELLI_DERECESI = 2; },
     {{"V_ENG_IND_TUTAR", 4000}, {"V_MATRAH", 21500}, {"V_MATRAH_IND_TUTAR", 15300}, {"V_TUTAR", 930},
      {"NET_ODEME", 24478.92}, {"KV_MATRAH", 72500}}},
    {"minimum wage: the exemption offsets the whole tax",
     [](TBordroHesap &, TPuantaj &r) {
         earning(r, 1, 26, 600);
         earning(r, 2, 4, 600);
     },
     {{"V_MATRAH", 15300}, {"V_MATRAH_IND_TUTAR", 15300}, {"V_IND_TUTAR", 2295}, {"V_TUTAR", 0},
      {"NET_ODEME", 15300}}},
    {"minimum wage with disability degree 1: the exemption never makes the tax negative",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.Sicil.ENGELLI_DERECESI = 1;
         // The 6,900 disability reduction leaves a base of 8,400, taxed as 1,260. The exemption is
         // cut to that 1,260, not the full 2,295, so the tax stops at 0.
         earning(r, 1, 26, 600);
         earning(r, 2, 4, 600);
     },
     {{"V_ENG_IND_TUTAR", 6900}, {"V_MATRAH", 8400}, {"V_MATRAH_IND_TUTAR", 15300}, {"V_IND_TUTAR", 1260},
      {"V_TUTAR", 0}, {"NET_ODEME", 15300}}},
    {"disability degree outside 1..3",
     [](TBordroHesap &h, TPuantaj &) { h.Baglam.Sicil.ENGELLI_DERECESI = 4; },
     {{"V_ENG_IND_TUTAR", 0}, {"V_MATRAH", 25500}}},
    {"bracket crossing within the month",
     [](TBordroHesap &h, TPuantaj &) { h.Baglam.Sicil.KUMULATIF_VMATRAH = 85000; },
     {{"KV_MATRAH", 110500}, {"V_IND_TUTAR", 2295}, {"V_TUTAR", 2055}}},
    {"zero earnings",
     [](TBordroHesap &, TPuantaj &r) { r = TPuantaj(); },
     {{"KZ_TOPLAM", 0}, {"SSK_MATRAH", 0}, {"SSK_ISCI", 0}, {"DV_TUTAR", 0}, {"DV_TUTAR_INDIRIMSIZ", 0},
      {"V_MATRAH", 0}, {"V_MATRAH_IND_TUTAR", 0}, {"V_TUTAR", 0}, {"V_IND_TUTAR", 0}, {"NET_ODEME", 0},
      {"ISV_MALIYET", 0}, {"KV_MATRAH", 51000}, {"V_IND_KV_MATRAH", 30600}}},
    {"SGK ceiling is not applied",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.Katsayi.SSK_TAVAN_MATRAH = 10000;
         earning(r, 1, 26, 5000);
         earning(r, 2, 4, 5000);
     },
     {{"SSK_MATRAH", 150000}, {"SSK_ISCI", 21000}}},
    {"2021 allowance, married, three children",
     [](TBordroHesap &h, TPuantaj &) { allowance2021(h, 3); },
     {{"AGI_TUTAR", 457.28}, {"V_MATRAH_IND_TUTAR", 0}, {"V_IND_TUTAR", 0}, {"DV_TUTAR", 227.70},
      {"DV_TUTAR_INDIRIM", 0}, {"V_TUTAR", 3825}, {"NET_ODEME", 21904.58}}},
    {"2021 allowance, four children capped at 85 %",
     [](TBordroHesap &h, TPuantaj &) { allowance2021(h, 4); },
     {{"AGI_TUTAR", 457.28}, {"NET_ODEME", 21904.58}}},
    {"2021 allowance, single, no children: 50 %",
     [](TBordroHesap &h, TPuantaj &) { allowance2021(h, 0); h.Baglam.Sicil.MEDENI_DURUM = 1; },
     {{"AGI_TUTAR", 268.99}}}, // 30 × 119.55 × 15 % × 50 % = 268.9875
    {"2021 allowance not computed when the period says so",
     [](TBordroHesap &h, TPuantaj &) { allowance2021(h, 3); h.Baglam.Donem.AGI_HESAPLA = 0; },
     {{"AGI_TUTAR", 0}, {"V_TUTAR", 3825}}},
    {"meal earning",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.TanimlariAyarla(ornek::tanimlar({{4, "Yemek Yardımı"}}));
         // 22 × 300 = 6,600 of meal, of which 3,476 is SGK-exempt, giving an SGK base of 33,124.
         // For tax, 36,600 − 15 % of 33,124 (4,968.60) − the 5,280 tax exemption = 26,351.40.
         earning(r, 4, 22, 300);
     },
     {{"KZ_TOPLAM", 36600}, {"SSK_MATRAH", 33124}, {"V_MATRAH", 26351.40}, {"DV_TUTAR_INDIRIMSIZ", 237.72},
      {"DV_TUTAR", 101.10}}},
    {"meal exemption not more than the meal amount",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.TanimlariAyarla(ornek::tanimlar({{4, "YEMEK"}}));
         // Both exemptions shrink to the 2,200 of meal, so every base equals the ordinary one.
         earning(r, 4, 22, 100); // 2,200 against exemptions of 3,476 and 5,280
     },
     {{"KZ_TOPLAM", 32200}, {"SSK_MATRAH", 30000}, {"V_MATRAH", 25500}, {"DV_TUTAR_INDIRIMSIZ", 227.70}}},
    {"meal earning excluded from the SGK base gets no SGK exemption",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.TanimlariAyarla(ornek::tanimlar({{4, "Yemek Yardımı"}}, {{4, "011"}}));
         // Code 011 keeps the meal out of the SGK base entirely, so the 3,476 SGK exemption is not
         // used. The tax base still loses the 5,280.
         earning(r, 4, 22, 300);
     },
     {{"SSK_MATRAH", 30000}, {"V_MATRAH", 36600 - 4500 - 5280}}},
    {"attendance fee",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.Sicil.KUMULATIF_VMATRAH = 0;
         h.Baglam.Sicil.V_IND_KUMUL_MATRAH = 0;
         r = TPuantaj();
         r.BORDRO_TURU = 5;
         // Attendance fee: 2 × 5,000 bears no SGK and no exemptions. Stamp duty is 0.759 % (75.90)
         // and tax 15 % (1,500), so net = 10,000 − 75.90 − 1,500.
         earning(r, 1, 2, 5000);
     },
     {{"SSK_MATRAH", 0}, {"SSK_ISCI", 0}, {"SSK_ISVEREN", 0}, {"SSK_ISS_ISCI", 0}, {"SSK_ISS_ISVEREN", 0},
      {"DV_TUTAR_INDIRIMSIZ", 75.90}, {"DV_TUTAR", 75.90}, {"DV_TUTAR_INDIRIM", 0}, {"V_MATRAH_IND_TUTAR", 0},
      {"V_TUTAR", 1500}, {"NET_ODEME", 8424.10}, {"ISV_MALIYET", 10000}}},
    {"excluded earning is removed whole from its bases",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.TanimlariAyarla(ornek::tanimlar({{5, "Prim"}}, {{5, "010"}}));
         // Code 010 removes the 1,000 from the SGK and stamp bases, while the tax base rises by
         // the whole 1,000, to 26,500.
         earning(r, 5, 1, 1000);
     },
     {{"KZ_TOPLAM", 31000}, {"SSK_MATRAH", 30000}, {"DV_TUTAR_INDIRIMSIZ", 227.70}, {"V_MATRAH", 26500}}},
    {"empty parameter text includes the earning everywhere",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.TanimlariAyarla(ornek::tanimlar({{5, "Prim"}}, {{5, ""}}));
         // An empty code leaves the 1,000 in every base: SGK 31,000, stamp 31,000 × 0.759 %, and
         // tax 31,000 − 4,650.
         earning(r, 5, 1, 1000);
     },
     {{"SSK_MATRAH", 31000}, {"DV_TUTAR_INDIRIMSIZ", 235.29}, {"V_MATRAH", 26350}}},
    {"family allowance",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.TanimlariAyarla(ornek::tanimlar({{6, "Aile Yardımı"}}));
         h.Baglam.Katsayi.AILE_SSK_MUAFIYET_ORAN = 10;
         h.Baglam.Katsayi.AILE_V_MUAFIYET_ORAN = 10;
         earning(r, 6, 1, 2000);
     },
     {{"SSK_MATRAH", 30200}, {"SSK_ISCI", 4228}, {"V_MATRAH", 25670}}},
    {"small-child allowance limited to whole children and the maximum",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.TanimlariAyarla(ornek::tanimlar({{7, "Küçük Çocuk Yardımı"}}));
         h.Baglam.Katsayi.COCUK_KUCUK_SSK_MUAFIYET_TUTAR = 400;
         h.Baglam.Katsayi.COCUK_KUCUK_SSK_MUAFIYET_MAX = 2;
         h.Baglam.Katsayi.COCUK_KUCUK_V_MUAFIYET_TUTAR = 300;
         // The 3.7 counts as 3 children, capped at 2 for SGK: 1,850 − 800 = 1,050 over the
         // ordinary base. The tax exemption still uses all 3: 31,850 − 4,347 − 310.50 − 900 =
         // 26,292.50.
         earning(r, 7, 3.7, 500);
     },
     {{"SSK_MATRAH", 31050}, {"SSK_ISCI", 4347}, {"SSK_ISS_ISCI", 310.50}, {"V_MATRAH", 26292.50}}},
    {"one earning holding both child roles gets both exemptions",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.TanimlariAyarla(ornek::tanimlar({{7, "Çocuk K / Çocuk B"}}));
         h.Baglam.Katsayi.COCUK_KUCUK_SSK_MUAFIYET_TUTAR = 400;
         h.Baglam.Katsayi.COCUK_BUYUK_SSK_MUAFIYET_TUTAR = 500;
         // Both roles apply: 2 × (400 + 500) = 1,800 exempt from the 2,000, giving an SGK base of
         // 30,200.
         earning(r, 7, 2, 1000);
     },
     {{"SSK_MATRAH", 30200}}},
    {"carried-over base of the same year",
     [](TBordroHesap &h, TPuantaj &) {
         h.Baglam.Sicil.DEVIR_VMATRAH_YIL = 2024;
         // The carry-over adds to the cumulative base: 51,000 + 40,000 + 25,500 = 116,500.
         h.Baglam.Sicil.DEVIR_VMATRAH_TOPLAM = 40000;
     },
     {{"KV_MATRAH", 116500}, {"V_IND_TUTAR", 2295}, {"V_TUTAR", 2355}, {"V_IND_KV_MATRAH", 45900}}},
    {"carried-over base of another year is ignored",
     [](TBordroHesap &h, TPuantaj &) {
         h.Baglam.Sicil.DEVIR_VMATRAH_YIL = 2023;
         h.Baglam.Sicil.DEVIR_VMATRAH_TOPLAM = 40000;
     },
     ordinaryResults},
    {"tax-exempt employee",
     [](TBordroHesap &h, TPuantaj &r) {
         h.Baglam.Sicil.V_MUAF = 1;
         // The typed allowance of 99 is cleared along with every tax figure.
         r.AGI_TUTAR = 99;
     },
     {{"V_MATRAH", 0}, {"V_TUTAR", 0}, {"AGI_TUTAR", 0}, {"KV_MATRAH", 51000}, {"V_IND_KV_MATRAH", 30600},
      {"V_MATRAH_IND_TUTAR", 0}, {"V_IND_TUTAR", 0}, {"NET_ODEME", 30000 - 4500 - 91.08}}},
    {"SGK-exempt and stamp-duty-exempt employee",
     [](TBordroHesap &h, TPuantaj &) {
         h.Baglam.Sicil.SGK_MUAF = 1;
         h.Baglam.Sicil.DV_MUAF = 1;
     },
     {{"SSK_MATRAH", 0}, {"SSK_ISCI", 0}, {"SSK_ISVEREN", 0}, {"DV_TUTAR", 0}, {"DV_TUTAR_INDIRIMSIZ", 0},
      {"V_MATRAH", 30000}, {"V_MATRAH_IND_TUTAR", 18000}, {"ISV_MALIYET", 30000}}},
    {"allowance in manual mode keeps the typed value and enters net pay",
     [](TBordroHesap &h, TPuantaj &r) {
         allowance2021(h, 3);
         h.AgiElle = true;
         r.AGI_TUTAR = 100;
     },
     {{"AGI_TUTAR", 100}, {"NET_ODEME", 21904.58 - 457.28 + 100}}},
    {"deductions reduce net pay only",
     [](TBordroHesap &, TPuantaj &r) {
         r.KS_CARPANi[1] = 2;
         // Deduction 1 is 2 × 100.125 = 200.25; with deduction 5 the total is 250.25. Only net pay
         // changes.
         r.KS_KATSAYIi[1] = 100.125;
         r.KS_CARPANi[5] = 1;
         r.KS_KATSAYIi[5] = 50;
     },
     {{"KS_TOPLAM1", 200.25}, {"KS_TOPLAM", 250.25}, {"V_MATRAH", 25500}, {"NET_ODEME", 23878.92 - 250.25}}},
    {"decimal halves of premiums round up (1 % of 3,577.50)",
     [](TBordroHesap &, TPuantaj &r) {
         r = TPuantaj();
         earning(r, 1, 1, 3577.5);
     },
     {{"SSK_ISS_ISCI", 35.78}, {"SSK_ISS_ISVEREN", 71.55}, {"SSK_ISCI", 500.85}}},
    {"decimal halves of premiums round up (15.5 % of 6,471.00)",
     [](TBordroHesap &, TPuantaj &r) {
         r = TPuantaj();
         earning(r, 1, 1, 6471);
     },
     {{"SSK_ISVEREN", 1003.01}}},
};

// Makes gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// Brackets whose fifth bound, 60,000, lies below 51,000 + 25,500.
TKatsayi narrowBrackets()
{
    // Only bounds 1 to 5 are overwritten; the rates stay those of ornek::katsayi.
    TKatsayi k = ornek::katsayi();
    const double bounds[] = {0, 10000, 20000, 30000, 40000, 60000};
    for (int b = 1; b <= 5; ++b)
        k.GELIR_V_MATRAHk[b] = bounds[b];
    return k;
}

class WorkedExamples : public ::testing::TestWithParam<Case> {};

TEST_P(WorkedExamples, Calculation)
{
    const Case &c = GetParam();
    TBordroHesap h = ornek::hesap();
    TPuantaj r = ornek::puantaj();
    c.setup(h, r);
    ASSERT_NO_THROW(h.Hesapla(r));
    for (const Expect &e : c.expected)
        EXPECT_NEAR(ornek::deger(r, e.column), e.value, 1e-6) << e.column;
}

// Parameter names may hold only letters, digits and underscores, so every other character of the
// case name becomes an underscore.
INSTANTIATE_TEST_SUITE_P(, WorkedExamples, ::testing::ValuesIn(cases), [](const auto &info) {
    std::string n;
    for (const char ch : std::string(info.param.name))
        n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// Exact equality shows that rounded premiums equal the double literals of their cents, with no
// tolerance needed.
TEST(Calculation, RoundedAmountsAreTheDoublesOfTheirDecimals)
{
    TBordroHesap h = ornek::hesap();
    TPuantaj r;
    r.KZ_CARPANi[1] = 1;
    r.KZ_KATSAYIi[1] = 3577.5;
    h.Hesapla(r);
    EXPECT_EQ(r.SSK_ISS_ISCI, 35.78);
    r.KZ_KATSAYIi[1] = 6471;
    h.Hesapla(r);
    EXPECT_EQ(r.SSK_ISVEREN, 1003.01);
}

TEST(IncomeTaxBrackets, RuleAndItsFailures)
{
    const TKatsayi k = ornek::katsayi();
    struct Row { double C, B, tax; };
    // C is the cumulative base before the month and B is the month's base. A negative month gives
    // 0, and 190,000 plus 20,000 crosses a bound, taxed as 2,000 + 2,700.
    const Row rows[] = {
        {51000, 25500, 3825}, {85000, 25500, 4350}, {30600, 15300, 2295}, {0, 0, 0},
        {0, -1000, 0},        {190000, 20000, 2000 + 2700}, {100000, 0, 0},
    };
    for (const Row &row : rows)
        EXPECT_NEAR(GelirVergisi(k, row.C, row.B), row.tax, 1e-9) << row.C << " " << row.B;
    EXPECT_NEAR(GelirVergisiDilimToplami(k, 0, -1000), -150, 1e-9); // unrounded and unclipped

    const TKatsayi narrow = narrowBrackets();
    TKatsayi none;
    // Bounds below the total and an empty table both throw, yet the empty table with nothing to
    // tax returns 0.
    for (const TKatsayi &bad : {narrow, none}) {
        try {
            GelirVergisi(bad, 51000, 25500);
            ADD_FAILURE() << "no error";
        } catch (const VemoError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Katsayılardaki gelir vergisi matrahlarında hata var."));
        }
    }
    EXPECT_EQ(GelirVergisi(none, 0, 0), 0);
}

// A bracket failure leaves the fields of the earlier steps written and the later ones as they were.
TEST(Calculation, BracketErrorKeepsPartialResults)
{
    struct Row { const char *name; bool agiElle; std::vector<const char *> untouched; };
    const Row rows[] = {
        {"allowance computed: fails at the provisional tax",
         false, {"AGI_TUTAR", "KV_MATRAH", "V_TUTAR", "V_IND_KV_MATRAH", "V_IND_TUTAR", "NET_ODEME", "ISV_MALIYET"}},
        {"allowance by hand: fails at the tax", true,
         {"AGI_TUTAR", "V_TUTAR", "V_IND_KV_MATRAH", "V_IND_TUTAR", "NET_ODEME", "ISV_MALIYET"}},
    };
    for (const Row &row : rows) {
        TBordroHesap h = ornek::hesap();
        // An empty coefficient set makes the bracket check fail partway through the calculation.
        h.Baglam.KatsayiVar = false;
        h.Baglam.Katsayi = TKatsayi();
        h.AgiElle = row.agiElle;
        TPuantaj r = ornek::puantaj();
        // Every decimal output column is primed with 111, so a column the calculation never
        // reached still shows it.
        for (const TPuantajKolon &k : PuantajKolonlari())
            if (k.Tip == TPuantajKolon::Ondalik && !k.HesapGirdisi)
                PuantajDegerYaz(r, k, 111.0);
        r.AGI_TUTAR = 111;
        try {
            h.Hesapla(r);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const VemoError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Katsayılardaki gelir vergisi matrahlarında hata var."));
        }
        // The busy flag is cleared even though Hesapla threw.
        EXPECT_FALSE(h.Hesapliyor()) << row.name;
        EXPECT_EQ(r.KZ_TOPLAM, 30000) << row.name;
        EXPECT_EQ(r.SSK_MATRAH, 30000) << row.name;
        EXPECT_EQ(r.SSK_ISCI, 0) << row.name;
        EXPECT_EQ(r.DV_TUTAR, 0) << row.name;
        EXPECT_EQ(r.V_MATRAH, 30000) << row.name;
        EXPECT_EQ(r.V_MATRAH_IND_TUTAR, 0) << row.name;
        EXPECT_EQ(r.V_ENG_IND_TUTAR, 0) << row.name;
        if (row.agiElle)
            EXPECT_EQ(r.KV_MATRAH, 81000) << row.name;
        for (const char *column : row.untouched)
            EXPECT_EQ(ornek::deger(r, column), 111.0) << row.name << " " << column;
    }
}

// A typed employer unemployment share stays only in the manual mode, and the employer cost follows it.
TEST(Calculation, EmployerUnemploymentShareByHand)
{
    for (const bool elle : {false, true}) {
        TBordroHesap h = ornek::hesap();
        h.IssIsverenElle = elle;
        TPuantaj r = ornek::puantaj();
        r.SSK_ISS_ISVEREN = 612.34;
        h.Hesapla(r);
        // Without manual mode the computed 600 overwrites the typed value; with it, the 12.34
        // difference moves the employer cost.
        EXPECT_EQ(r.SSK_ISS_ISVEREN, elle ? 612.34 : 600.00) << elle;
        EXPECT_EQ(r.ISV_MALIYET, elle ? 35262.34 : 35250.00) << elle;
        EXPECT_EQ(r.NET_ODEME, 23878.92) << elle; // the employee's pay does not depend on it
    }
}

TEST(Calculation, RunsAgainAfterAFailure)
{
    TBordroHesap h = ornek::hesap();
    TPuantaj r = ornek::puantaj();
    h.Baglam.Katsayi = narrowBrackets();
    EXPECT_THROW(h.Hesapla(r), VemoError);
    h.Baglam.Katsayi = ornek::katsayi();
    // The same TBordroHesap calculates normally once valid brackets are back.
    ASSERT_NO_THROW(h.Hesapla(r));
    EXPECT_NEAR(r.NET_ODEME, 23878.92, 1e-9);
}

// SSK_YEMEK_HESAPLAMA_TURU = 1: the employee premiums on the meal above its SGK-exempt part are a
// further reduction of the income-tax base, within the premiums charged.
TEST(Calculation, MealVariantReduction)
{
    // turu is the meal variant, days and unit set earning 4, and vMatrah is the expected tax base.
    struct Row { const char *name; double turu; double days, unit; int emekli, sgkMuaf; double vMatrah; };
    const Row rows[] = {
        // 22 × 300 = 6,600, SGK-exempt 3,476, excess 3,124, 15 % of it 468.60
        {"variant 0 leaves the base", 0, 22, 300, 0, 0, 26351.40},
        {"variant 1 reduces by the premiums on the excess", 1, 22, 300, 0, 0, 26351.40 - 468.60},
        {"no excess, no reduction", 1, 22, 150, 0, 0, 33300 - 4500 - 3300},
        {"retiree pays no ordinary premiums", 1, 22, 300, 1, 0, 36600 - 2484.30 - 5280},
        {"SGK-exempt employee pays none", 1, 22, 300, 0, 1, 36600 - 5280},
    };
    for (const Row &row : rows) {
        TBordroHesap h = ornek::hesap();
        h.Baglam.TanimlariAyarla(ornek::tanimlar({{4, "Yemek"}}));
        h.Baglam.Katsayi.SSK_YEMEK_HESAPLAMA_TURU = row.turu;
        h.Baglam.Sicil.EMEKLI_MI = row.emekli;
        h.Baglam.Sicil.SGK_MUAF = row.sgkMuaf;
        TPuantaj r = ornek::puantaj();
        r.KZ_CARPANi[4] = row.days;
        r.KZ_KATSAYIi[4] = row.unit;
        h.Hesapla(r);
        EXPECT_NEAR(r.V_MATRAH, row.vMatrah, 1e-6) << row.name;
    }
}

} // namespace
