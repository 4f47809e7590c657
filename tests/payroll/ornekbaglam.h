#pragma once
#include "payroll/bordrohesap.h"

#include <QString>

// The made-up coefficient set and employee of the worked examples: daily minimum wage 600, stamp duty
// 0.759 %, brackets 100,000/15 %, 200,000/20 %, 800,000/27 %, 3,000,000/35 %, 999,999,999/40 %, a 2024
// period of 30 days with minimum-wage exemptions, 26 + 4 days at 1,000 and 51,000 / 30,600 from two
// earlier months.
namespace ornek {

inline TKatsayi katsayi()
{
    TKatsayi k;
    k.ASGARI_UCRET = 600;
    k.DAMGA_V_ORAN = 0.759;
    const double bounds[] = {0, 100000, 200000, 800000, 3000000, 999999999};
    const double rates[] = {0, 15, 20, 27, 35, 40};
    for (int b = 1; b <= 5; ++b) {
        k.GELIR_V_MATRAHk[b] = bounds[b];
        k.GELIR_V_ORANk[b] = rates[b];
    }
    k.SSK_ISCI_ORAN = 14;
    k.SSK_ISS_ISCI_ORAN = 1;
    k.SSK_ISS_ISVEREN_ORAN = 2;
    k.EMK_SGDP_ISCI_ORAN = 7.5;
    k.EMK_SGDP_ISVEREN_ORAN = 24.75;
    k.EMK_KVSK_ORAN = 2.25;
    k.ENGELLI_V_IND_1 = 6900;
    k.ENGELLI_V_IND_2 = 4000;
    k.ENGELLI_V_IND_3 = 1700;
    k.YEMEK_V_MUAFIYET_TUTAR = 240;
    k.YEMEK_SSK_MUAFIYET_TUTAR = 158;
    return k;
}

// Earning names by number; the rest keep their default names and every earning all three flags.
inline TKazancTanimlari tanimlar(std::initializer_list<std::pair<int, const char *>> names = {},
                                 std::initializer_list<std::pair<int, const char *>> params = {})
{
    return KazancTanimlariOku([&](const QString &column) -> QVariant {
        for (const auto &[no, text] : names)
            if (column == QStringLiteral("KZ_ADI%1").arg(no))
                return QString::fromUtf8(text);
        for (const auto &[no, text] : params)
            if (column == QStringLiteral("KZ_PARAM%1").arg(no))
                return QString::fromUtf8(text);
        return {};
    });
}

inline TBordroHesap hesap()
{
    TBordroHesap h;
    TPuantajBaglam &c = h.Baglam;
    c.Donem.REF = 3;
    c.Donem.YIL = 2024;
    c.Donem.AY = 3;
    c.Donem.AGI_HESAPLA = 1;
    c.Donem.DONEM_KAC_GUN = 30;
    c.KatsayiVar = true;
    c.Katsayi = katsayi();
    c.SSK_ISVEREN_ORAN = 15.5;
    c.Sicil.REF = 7;
    c.Sicil.BORDRO_TURU = 1;
    c.Sicil.ISYERI_REF = 2;
    c.Sicil.UCRET = 1000;
    c.Sicil.KUMULATIF_VMATRAH = 51000;
    c.Sicil.V_IND_KUMUL_MATRAH = 30600;
    c.TanimlariAyarla(tanimlar());
    return h;
}

inline TPuantaj puantaj()
{
    TPuantaj r;
    r.DONEM_REF = 3;
    r.SICIL_REF = 7;
    r.BORDRO_TURU = 1;
    r.ISYERI_REF = 2;
    r.KZ_CARPANi[1] = 26;
    r.KZ_KATSAYIi[1] = 1000;
    r.KZ_CARPANi[2] = 4;
    r.KZ_KATSAYIi[2] = 1000;
    return r;
}

// Value of a numeric column by name.
inline double deger(const TPuantaj &r, const char *column)
{
    return PuantajDegerOku(r, *PuantajKolonBul(QString::fromLatin1(column))).toDouble();
}

} // namespace ornek
