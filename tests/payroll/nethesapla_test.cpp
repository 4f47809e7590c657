/*
 * Exercises NetHesapla, which changes one input of a numbered earning until the recalculated net
 * pay reaches a target. NetHesaplaAlanBul picks that input from a column name: the earning's
 * quantity, its unit value or its total. Each test builds the worked-example context and record
 * from ornekbaglam.h and runs TBordroHesap::Hesapla where it needs a baseline net pay. It then
 * calls NetHesapla and checks the found value, the net pay, the progress callback and the
 * VemoError messages. The checks expect the found value to lie on the 0.0001 grid and to be the
 * first grid step whose net pay reaches the target.
 */
#include "ornekbaglam.h"

#include "core/rounding.h"
#include "core/verror.h"
#include "payroll/nethesapla.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The ordinary employee with earning 3 at the hourly rate of 1,000 a day.
TPuantaj withHourlyRate()
{
    TPuantaj r = ornek::puantaj();
    // Earning 3 needs a unit value above zero, or NET_ODEME is refused; see the last
    // ChecksAndMessages row.
    r.KZ_KATSAYIi[3] = 125;
    return r;
}

TEST(NetHesapla, NetPayBoxFindsTheOvertimeHours)
{
    TBordroHesap h = ornek::hesap();
    TPuantaj r = withHourlyRate();
    h.Hesapla(r);
    std::vector<double> progress;
    // The NET_ODEME box searches the quantity of earning 3, with 25000 as the target net pay. The
    // callback receives each tried value: the first is 100 and the last is the value the search
    // keeps.
    ASSERT_TRUE(NetHesapla(h, r, NetHesaplaAlanBul(u"NET_ODEME"), 25000, [&](double f) { progress.push_back(f); }));
    // An exact comparison only holds because the result is snapped to four decimals; adding 0.0001
    // steps in binary would drift off the grid.
    EXPECT_EQ(r.KZ_CARPANi[3], 12.5451); // on the 0.0001 grid, not a binary sum of its steps
    EXPECT_EQ(r.NET_ODEME, 25000.00);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 100);
    EXPECT_NEAR(progress.back(), 12.5451, 1e-9);

    // One grid step lower falls one cent short, so 12.5451 is the first step that reaches the
    // target.
    r.KZ_CARPANi[3] = 12.5450;
    h.Hesapla(r);
    EXPECT_NEAR(r.NET_ODEME, 24999.99, 1e-6);
}

// Each box: the search stops when the net pay comes within 0.0001 of the target, or else at the first
// 0.0001 step whose net pay passes it.
TEST(NetHesapla, EveryKindOfBoxReachesItsTarget)
{
    // quantity5 and unit5 are the starting inputs of earning 5, and h is the value entered in the
    // box. searchesQuantity tells which of the two inputs the search changes.
    struct Row { const char *field; double quantity5, unit5, h; bool searchesQuantity; };
    const Row rows[] = {
        {"KZ_TOPLAM5", 1, 777, 1000, false},   // target = net now + 1,000
        {"KZ_KATSAYI5", 2, 777, 500, false},   // target = net now + 2 × 500
        {"KZ_CARPAN5", 3, 150, 2.5, true},     // target = net now + 150 × 2.5
    };
    for (const Row &row : rows) {
        TBordroHesap h = ornek::hesap();
        TPuantaj r = ornek::puantaj();
        r.KZ_CARPANi[5] = row.quantity5;
        r.KZ_KATSAYIi[5] = row.unit5;
        const TNetHesaplaAlan alan = NetHesaplaAlanBul(QString::fromLatin1(row.field));
        EXPECT_EQ(alan.KazancNo, 5);
        // The baseline net pay is computed with the searched input at zero, so the earning adds
        // nothing. For example, the KZ_CARPAN5 row keeps the unit at 150 and expects the net to
        // grow by 150 × 2.5 = 375.
        TPuantaj zero = r;
        (row.searchesQuantity ? zero.KZ_CARPANi[5] : zero.KZ_KATSAYIi[5]) = 0;
        h.Hesapla(zero);
        const double other = row.searchesQuantity ? r.KZ_KATSAYIi[5] : r.KZ_CARPANi[5];
        const double target = alan.Kutu == TNetKutu::Tutar ? zero.NET_ODEME + row.h : zero.NET_ODEME + other * row.h;

        // The search must come no more than 0.0001 below the target. If it lands within 0.0001 of
        // the target it is done; otherwise one step lower must fall short.
        ASSERT_TRUE(NetHesapla(h, r, alan, row.h)) << row.field;
        EXPECT_GE(r.NET_ODEME, target - 0.0001) << row.field;
        if (std::fabs(r.NET_ODEME - target) < 0.0001)
            continue;
        double &F = row.searchesQuantity ? r.KZ_CARPANi[5] : r.KZ_KATSAYIi[5];
        const double found = F;
        F = found - 0.0001;
        h.Hesapla(r);
        EXPECT_LT(r.NET_ODEME, target) << row.field;
    }
}

TEST(NetHesapla, ChecksAndMessages)
{
    struct Row { const char *field; double quantity, unit; const char *message; };
    const Row rows[] = {
        {"KZ_TOPLAM2", 1, 1, "Kazanç numarası bulunamadı!"},
        {"KZ_CARPAN16", 1, 1, "Kazanç numarası bulunamadı!"},
        {"KZ_CARPAN", 1, 1, "Kazanç numarası bulunamadı!"},
        {"V_TUTAR", 1, 1, "Kazanç numarası bulunamadı!"},
        {"KZ_TOPLAM6", 0.00009, 100, "6 numaralı kazancın çarpanı sıfırdan büyük olmalı!"},
        {"KZ_KATSAYI6", 0, 100, "6 numaralı kazancın çarpanı sıfırdan büyük olmalı!"},
        {"KZ_CARPAN6", 1, 0, "6 numaralı kazancın katsayısı sıfırdan büyük olmalı!"},
        {"NET_ODEME", 0, 0, "3 numaralı kazancın katsayısı sıfırdan büyük olmalı!"},
    };
    for (const Row &row : rows) {
        TBordroHesap h = ornek::hesap();
        TPuantaj r = ornek::puantaj();
        // The NET_ODEME box works on earning 3, so its row sets earning 3; every other row names
        // earning 6.
        const int a = QString::fromLatin1(row.field) == u"NET_ODEME" ? 3 : 6;
        r.KZ_CARPANi[a] = row.quantity;
        r.KZ_KATSAYIi[a] = row.unit;
        try {
            // A quantity of 0.00009 is refused like zero because it is below the 0.0001 grid step.
            // The first four names are refused because no earning input matches them.
            NetHesapla(h, r, NetHesaplaAlanBul(QString::fromLatin1(row.field)), 1000);
            ADD_FAILURE() << row.field << ": no error";
        } catch (const VemoError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(row.message)) << row.field;
        }
        // A refused call leaves both inputs of the earning exactly as they were.
        EXPECT_EQ(r.KZ_CARPANi[a], row.quantity) << row.field;
        EXPECT_EQ(r.KZ_KATSAYIi[a], row.unit) << row.field;
    }
}

TEST(NetHesapla, ValueNotAboveZeroChangesNothing)
{
    for (const double h : {0.0, -5.0}) {
        TBordroHesap hesap = ornek::hesap();
        TPuantaj r = withHourlyRate();
        r.KZ_CARPANi[3] = 7;
        // A target of zero or below returns false without an error and leaves the quantity
        // untouched.
        EXPECT_FALSE(NetHesapla(hesap, r, NetHesaplaAlanBul(u"NET_ODEME"), h));
        EXPECT_EQ(r.KZ_CARPANi[3], 7);
    }
}

TEST(NetHesapla, FailingRecalculationEndsTheSearch)
{
    TBordroHesap h = ornek::hesap();
    // These bounds move the tax brackets out of order, so a recalculation during the search
    // throws. The error reaches the caller rather than ending the search quietly.
    h.Baglam.Katsayi.GELIR_V_MATRAHk[5] = 200000; // the search passes the last bound
    h.Baglam.Katsayi.GELIR_V_MATRAHk[3] = 150000;
    h.Baglam.Katsayi.GELIR_V_MATRAHk[4] = 180000;
    TPuantaj r = withHourlyRate();
    try {
        NetHesapla(h, r, NetHesaplaAlanBul(u"NET_ODEME"), 1000000);
        ADD_FAILURE() << "no error";
    } catch (const VemoError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Katsayılardaki gelir vergisi matrahlarında hata var."));
    }
    // The quantity is left at the last value tried, not put back. Hesapliyor shows no calculation
    // still marked as running.
    EXPECT_GT(r.KZ_CARPANi[3], 0); // left at its last value
    EXPECT_FALSE(h.Hesapliyor());
}

// Coefficients that take all of every increase would make the search run for ever.
TEST(NetHesapla, NetPayThatNeverGrowsEndsWithAnError)
{
    TBordroHesap h = ornek::hesap();
    // With employee rates summing to 100, each raise is taken back in full, so without a check the
    // search could not end.
    h.Baglam.Katsayi.SSK_ISCI_ORAN = 99;
    h.Baglam.Katsayi.SSK_ISS_ISCI_ORAN = 1;
    TPuantaj r = withHourlyRate();
    EXPECT_THROW(NetHesapla(h, r, NetHesaplaAlanBul(u"NET_ODEME"), 100000), VemoError);
}

TEST(NetHesapla, ATargetBelowTheNetWithoutTheEarningChangesNothing)
{
    TBordroHesap h = ornek::hesap();
    TPuantaj r = withHourlyRate();
    r.KZ_CARPANi[3] = 4;
    h.Hesapla(r);
    const TPuantaj once = r;
    try {
        NetHesapla(h, r, NetHesaplaAlanBul(u"NET_ODEME"), 20000);
        ADD_FAILURE() << "no error";
    } catch (const VemoError &e) {
        // The baseline with earning 3 at zero is 23,878.92, which is above 20,000. No quantity can
        // bring the net down to the target, so the call throws. Amounts use a dot for thousands
        // and a comma for decimals.
        EXPECT_EQ(e.message(), QStringLiteral("Girilen net ödeme (20.000,00), bu kazanç hiç yokken hesaplanan net ödemeden "
                                              "(23.878,92) az; aranacak bir değer yok."));
    }
    EXPECT_TRUE(r == once);
}

// A far target costs a few dozen recalculations, not one per 100 of the input, and still ends at the
// first 0.0001 step that reaches it.
TEST(NetHesapla, AFarTargetIsFoundInFewSteps)
{
    TBordroHesap h = ornek::hesap();
    // Raising the last bracket bound keeps a net pay of 1e10 inside valid brackets. With a unit
    // value of 1, the quantity must grow to about that size.
    h.Baglam.Katsayi.GELIR_V_MATRAHk[5] = 1e15;
    TPuantaj r = ornek::puantaj();
    r.KZ_KATSAYIi[3] = 1;
    int adim = 0;
    ASSERT_TRUE(NetHesapla(h, r, NetHesaplaAlanBul(u"NET_ODEME"), 1e10, [&](double) { ++adim; }));
    // Fewer than 200 progress calls show that the search widens its steps instead of walking up by
    // fixed amounts.
    EXPECT_LT(adim, 200);
    EXPECT_GE(r.NET_ODEME, 1e10 - 0.0001);
    const double bulunan = r.KZ_CARPANi[3];
    // rnd4 rounds to four decimals; the found quantity must already be on that grid.
    EXPECT_EQ(bulunan, rnd4(bulunan));
    if (std::fabs(r.NET_ODEME - 1e10) >= 0.0001) {
        r.KZ_CARPANi[3] = rnd4(bulunan - 0.0001);
        h.Hesapla(r);
        EXPECT_LT(r.NET_ODEME, 1e10);
    }
}

TEST(NetHesapla, StoppingLeavesTheRecordAsItWas)
{
    TBordroHesap h = ornek::hesap();
    TPuantaj r = withHourlyRate();
    r.KZ_CARPANi[3] = 2;
    h.Hesapla(r);
    const TPuantaj once = r;
    std::atomic_bool durdur = false;
    int adim = 0;
    EXPECT_FALSE(NetHesapla(
        h, r, NetHesaplaAlanBul(u"NET_ODEME"), 25000, [&](double) { durdur = ++adim == 3; }, &durdur));
    EXPECT_EQ(adim, 3);
    EXPECT_TRUE(r == once);
}

TEST(NetHesapla, ProgressText)
{
    // The value is shown with dot thousands separators, a decimal comma and four decimals.
    EXPECT_EQ(NetHesaplaIlerlemeMetni(1234.5), QStringLiteral("Hesaplanıyor: 1.234,5000"));
}

} // namespace
