#include "ornekbaglam.h"

#include "payroll/resmikatsayilar.h"

#include <gtest/gtest.h>

// The lawful rules (SGK ceiling, exemptions for the paid days, the exemption base net of the employee
// premiums) over the published coefficient sets, against net pays worked out by hand.

namespace {

TKatsayi resmiSet(int yil)
{
    for (const TResmiKatsayi &s : ResmiKatsayilar())
        if (s.Tarih == QDate(yil, 1, 1))
            return KatsayiOku([&](const QString &kolon) { return s.Degerler.value(kolon); });
    ADD_FAILURE() << "no official set for " << yil;
    return {};
}

// An ordinary employee of a workplace at 15.5 % in the given month, all earnings in every base.
TBordroHesap hesap(int yil, int ay, bool yasal)
{
    TBordroHesap h = ornek::hesap();
    TPuantajBaglam &c = h.Baglam;
    c.Donem.YIL = yil;
    c.Donem.AY = ay;
    c.Katsayi = resmiSet(yil);
    c.Sicil.KUMULATIF_VMATRAH = 0;
    c.Sicil.V_IND_KUMUL_MATRAH = 0;
    c.YasalKurallar = yasal;
    return h;
}

// Paid days of earnings 1 and 2 at a daily amount.
TPuantaj gunluk(double gun1, double gun2, double gunluk)
{
    TPuantaj r = ornek::puantaj();
    r.KZ_CARPANi[1] = gun1;
    r.KZ_KATSAYIi[1] = gunluk;
    r.KZ_CARPANi[2] = gun2;
    r.KZ_KATSAYIi[2] = gunluk;
    return r;
}

TEST(YasalKurallar, AHighEarnersYearUnderTheCeiling)
{
    struct Ay
    {
        int ay;
        double net;
    };
    struct Yil
    {
        int yil;
        double brut; // a month, 30 paid days
        QList<Ay> aylar;
    };
    const Yil yillar[] = {
        // The monthly exemption base is the published one, the minimum wage less its premiums in whole
        // kuruş (2024: 17,002.12; 2025: 22,104.67): over a year its sum differs from 0.85 × the minimum
        // wage by a few kuruş, which moves the exemption's tax across a bracket in December.
        {2024, 200000, {{1, 148681.87}, {2, 134432.27}, {5, 129358.20}, {6, 116557.29}, {7, 117008.03}, {12, 117407.39}}},
        {2025, 300000, {{1, 225731.11}, {6, 177219.54}, {8, 178161.41}, {12, 178324.77}}},
    };
    for (const Yil &y : yillar) {
        double kumulatif = 0, istisnaKumulatif = 0;
        for (int ay = 1; ay <= 12; ++ay) {
            TBordroHesap h = hesap(y.yil, ay, true);
            h.Baglam.Sicil.KUMULATIF_VMATRAH = kumulatif;
            h.Baglam.Sicil.V_IND_KUMUL_MATRAH = istisnaKumulatif;
            TPuantaj r = gunluk(30, 0, y.brut / 30);
            h.Hesapla(r);
            EXPECT_EQ(r.SSK_MATRAH, h.Baglam.Katsayi.SSK_TAVAN_MATRAH) << y.yil << "/" << ay;
            for (const Ay &a : y.aylar)
                if (a.ay == ay)
                    EXPECT_EQ(r.NET_ODEME, a.net) << y.yil << "/" << ay;
            kumulatif += r.V_MATRAH;
            istisnaKumulatif += r.V_MATRAH_IND_TUTAR;
        }
    }
}

TEST(YasalKurallar, OneMonthInBothModes)
{
    struct Case
    {
        const char *ad;
        double gun1, gun2, gunluk;
        int sgkMuaf, engelli;
        double netVarsayilan, netYasal;
    };
    const Case cases[] = {
        // 15 paid days of 30: the exemptions for 15 days only; by default the whole month's exemption
        // leaves neither income tax nor stamp duty.
        {"yarım ay", 11, 4, 1000, 0, 0, 12750.00, 12074.72},
        // SGK-exempt: the exemption base is the minimum wage net of the employee premiums only under the
        // lawful rules.
        {"SGK muaf", 26, 4, 1000, 1, 0, 28424.50, 27974.44},
        // Disabled, at the minimum wage: no negative tax, the same net pay as a colleague.
        {"engelli asgari ücretli", 30, 0, 666.75, 0, 1, 17002.12, 17002.12},
    };
    for (const Case &c : cases) {
        for (const bool yasal : {false, true}) {
            TBordroHesap h = hesap(2024, 3, yasal);
            h.Baglam.Sicil.SGK_MUAF = c.sgkMuaf;
            h.Baglam.Sicil.ENGELLI_DERECESI = c.engelli;
            TPuantaj r = gunluk(c.gun1, c.gun2, c.gunluk);
            h.Hesapla(r);
            EXPECT_EQ(r.NET_ODEME, yasal ? c.netYasal : c.netVarsayilan) << c.ad << (yasal ? " yasal" : "");
            EXPECT_GE(r.V_TUTAR, 0) << c.ad;
        }
    }
}

TEST(YasalKurallar, TheCeilingFollowsThePaidDaysAndOnlyUnderTheRules)
{
    struct Case
    {
        bool yasal;
        double gun1, gun2;
        double tavan; // SSK_TAVAN_MATRAH of the set; 0: none
        double matrah;
    };
    const Case cases[] = {
        {false, 30, 0, 150018.90, 200000},
        {true, 30, 0, 150018.90, 150018.90},
        {true, 10, 0, 150018.90, 50006.30},  // 150,018.90 × 10 / 30
        {true, 31, 0, 150018.90, 150018.90}, // a 31-day month counts as 30
        {true, 30, 0, 0, 200000},            // a set without a ceiling
    };
    for (const Case &c : cases) {
        TBordroHesap h = hesap(2024, 3, c.yasal);
        h.Baglam.Katsayi.SSK_TAVAN_MATRAH = c.tavan;
        h.Baglam.Donem.DONEM_KAC_GUN = c.gun1 > 30 ? 31 : 30;
        TPuantaj r = gunluk(c.gun1, c.gun2, 200000 / (c.gun1 + c.gun2));
        h.Hesapla(r);
        EXPECT_EQ(r.SSK_MATRAH, c.matrah) << c.yasal << " " << c.gun1 << " " << c.tavan;
        EXPECT_EQ(r.SSK_ISCI, std::round(c.matrah * 14) / 100) << c.yasal << " " << c.gun1;
    }
}

// Step 4 and 6 results are stored as whole kuruş, not as the binary sums of their terms.
TEST(YasalKurallar, StoredAmountsAreWholeKurus)
{
    for (const bool yasal : {false, true}) {
        TBordroHesap h = hesap(2024, 3, yasal);
        TPuantaj r = gunluk(30, 0, 666.75);
        h.Hesapla(r);
        for (const double v : {r.DV_TUTAR_INDIRIM, r.NET_ODEME, r.ISV_MALIYET})
            EXPECT_EQ(v, std::round(v * 100) / 100) << yasal;
        EXPECT_EQ(r.DV_TUTAR_INDIRIM, 151.82);
    }
}

} // namespace
