/*
 * Builds, for each of the three context structs a payroll recalculation reads, a list of column
 * entries that each bind a column name to one struct member, and reads a row into the struct by
 * walking that list. Each reader builds its list once and hands it, with the column accessor, to
 * SatirOku. Array members get one entry per used index, with the index passed beside the base
 * name. TanimlariAyarla keeps the earning definitions and derives the earning roles from their
 * fifteen names.
 */
#include "bordrobaglam.h"

#include "satirkolonu.h"

namespace {

// The columns of each struct, in the order the readers have always read them.

QList<TSatirKolonu<TKatsayi>> katsayiKolonlari()
{
    using K = TKatsayi;
    QList<TSatirKolonu<K>> c;
    c << SatirKolonu<&K::ASGARI_UCRET>("ASGARI_UCRET") << SatirKolonu<&K::DAMGA_V_ORAN>("DAMGA_V_ORAN");
    // Bracket limit and rate alternate per bracket (matrah 1, oran 1, matrah 2, …), filling slots
    // 1..5 of the six-slot arrays; slot 0 is never read and stays 0.
    for (int i = 1; i <= 5; ++i)
        c << SatirKolonu<&K::GELIR_V_MATRAHk>("GELIR_V_MATRAH", i) << SatirKolonu<&K::GELIR_V_ORANk>("GELIR_V_ORAN", i);
    c << SatirKolonu<&K::MM_KATSAYISI>("MM_KATSAYISI") << SatirKolonu<&K::HH_KATSAYISI>("HH_KATSAYISI")
      << SatirKolonu<&K::SSK_ISCI_ORAN>("SSK_ISCI_ORAN")
      << SatirKolonu<&K::SSK_YEMEK_HESAPLAMA_TURU>("SSK_YEMEK_HESAPLAMA_TURU")
      << SatirKolonu<&K::SSK_TAVAN_MATRAH>("SSK_TAVAN_MATRAH") << SatirKolonu<&K::SSK_ISS_ISCI_ORAN>("SSK_ISS_ISCI_ORAN")
      << SatirKolonu<&K::SSK_ISS_ISVEREN_ORAN>("SSK_ISS_ISVEREN_ORAN")
      << SatirKolonu<&K::ENGELLI_V_IND_1>("ENGELLI_V_IND_1") << SatirKolonu<&K::ENGELLI_V_IND_2>("ENGELLI_V_IND_2")
      << SatirKolonu<&K::ENGELLI_V_IND_3>("ENGELLI_V_IND_3")
      << SatirKolonu<&K::YEMEK_V_MUAFIYET_TUTAR>("YEMEK_V_MUAFIYET_TUTAR")
      << SatirKolonu<&K::YEMEK_SSK_MUAFIYET_TUTAR>("YEMEK_SSK_MUAFIYET_TUTAR")
      << SatirKolonu<&K::AILE_V_MUAFIYET_ORAN>("AILE_V_MUAFIYET_ORAN")
      << SatirKolonu<&K::AILE_SSK_MUAFIYET_ORAN>("AILE_SSK_MUAFIYET_ORAN")
      << SatirKolonu<&K::COCUK_KUCUK_YARDIM_TUTAR>("COCUK_KUCUK_YARDIM_TUTAR")
      << SatirKolonu<&K::COCUK_KUCUK_V_MUAFIYET_TUTAR>("COCUK_KUCUK_V_MUAFIYET_TUTAR")
      << SatirKolonu<&K::COCUK_KUCUK_V_MUAFIYET_MAX>("COCUK_KUCUK_V_MUAFIYET_MAX")
      << SatirKolonu<&K::COCUK_KUCUK_SSK_MUAFIYET_TUTAR>("COCUK_KUCUK_SSK_MUAFIYET_TUTAR")
      << SatirKolonu<&K::COCUK_KUCUK_SSK_MUAFIYET_MAX>("COCUK_KUCUK_SSK_MUAFIYET_MAX")
      << SatirKolonu<&K::COCUK_BUYUK_YARDIM_TUTAR>("COCUK_BUYUK_YARDIM_TUTAR")
      << SatirKolonu<&K::COCUK_BUYUK_V_MUAFIYET_TUTAR>("COCUK_BUYUK_V_MUAFIYET_TUTAR")
      << SatirKolonu<&K::COCUK_BUYUK_V_MUAFIYET_MAX>("COCUK_BUYUK_V_MUAFIYET_MAX")
      << SatirKolonu<&K::COCUK_BUYUK_SSK_MUAFIYET_TUTAR>("COCUK_BUYUK_SSK_MUAFIYET_TUTAR")
      << SatirKolonu<&K::COCUK_BUYUK_SSK_MUAFIYET_MAX>("COCUK_BUYUK_SSK_MUAFIYET_MAX")
      << SatirKolonu<&K::EMK_SGDP_ISCI_ORAN>("EMK_SGDP_ISCI_ORAN")
      << SatirKolonu<&K::EMK_SGDP_ISVEREN_ORAN>("EMK_SGDP_ISVEREN_ORAN")
      << SatirKolonu<&K::EMK_KVSK_ORAN>("EMK_KVSK_ORAN");
    return c;
}

QList<TSatirKolonu<TSicilBilgi>> sicilKolonlari()
{
    using S = TSicilBilgi;
    QList<TSatirKolonu<S>> c;
    c << SatirKolonu<&S::REF>("REF") << SatirKolonu<&S::BORDRO_TURU>("BORDRO_TURU")
      << SatirKolonu<&S::ISYERI_REF>("ISYERI_REF") << SatirKolonu<&S::UCRET>("UCRET")
      << SatirKolonu<&S::EMEKLI_MI>("EMEKLI_MI") << SatirKolonu<&S::MEDENI_DURUM>("MEDENI_DURUM")
      << SatirKolonu<&S::ES_CALISMA_DURUMU>("ES_CALISMA_DURUMU") << SatirKolonu<&S::AGI_COCUK_SAYISI>("AGI_COCUK_SAYISI")
      << SatirKolonu<&S::YARDIM_KUCUK_COCUK_SAYISI>("YARDIM_KUCUK_COCUK_SAYISI")
      << SatirKolonu<&S::YARDIM_BUYUK_COCUK_SAYISI>("YARDIM_BUYUK_COCUK_SAYISI");
    // Indices 1..15 and 1..5 match the used slots of KZ_SABITi and KS_SABITi; their slot 0 keeps
    // its zero default.
    for (int i = 1; i <= 15; ++i)
        c << SatirKolonu<&S::KZ_SABITi>("KZ_SABIT", i);
    for (int j = 1; j <= 5; ++j)
        c << SatirKolonu<&S::KS_SABITi>("KS_SABIT", j);
    c << SatirKolonu<&S::V_MUAF>("V_MUAF") << SatirKolonu<&S::DV_MUAF>("DV_MUAF")
      << SatirKolonu<&S::SGK_MUAF>("SGK_MUAF") << SatirKolonu<&S::ENGELLI_DERECESI>("ENGELLI_DERECESI")
      << SatirKolonu<&S::DEVIR_VMATRAH_YIL>("DEVIR_VMATRAH_YIL")
      << SatirKolonu<&S::DEVIR_VMATRAH_TOPLAM>("DEVIR_VMATRAH_TOPLAM")
      << SatirKolonu<&S::KUMULATIF_VMATRAH>("KUMULATIF_VMATRAH")
      << SatirKolonu<&S::V_IND_KUMUL_MATRAH>("V_IND_KUMUL_MATRAH")
      << SatirKolonu<&S::ISE_GIRIS_TARIHI>("ISE_GIRIS_TARIHI")
      << SatirKolonu<&S::ISTEN_CIKIS_TARIHI>("ISTEN_CIKIS_TARIHI");
    return c;
}

QList<TSatirKolonu<TDonemBilgi>> donemKolonlari()
{
    using D = TDonemBilgi;
    TSatirKolonu<D> gun = SatirKolonu<&D::DONEM_KAC_GUN>("DONEM_KAC_GUN");
    // Skipping an empty DONEM_KAC_GUN keeps the member's default of 30 instead of the 0 an empty
    // column would otherwise read as, so a period without a day count still prorates over 30 days.
    gun.BosIseAtla = true;
    return {SatirKolonu<&D::REF>("REF"), SatirKolonu<&D::YIL>("YIL"), SatirKolonu<&D::AY>("AY"),
            SatirKolonu<&D::AGI_HESAPLA>("AGI_HESAPLA"), gun, SatirKolonu<&D::BASLANGIC_TRH>("BASLANGIC_TRH"),
            SatirKolonu<&D::BITIS_TRH>("BITIS_TRH")};
}

} // namespace

void TPuantajBaglam::TanimlariAyarla(const TKazancTanimlari &tanimlar)
{
    Tanimlar = tanimlar;
    // Sixteen slots with index 0 left empty, so names[i] lines up with Kazanclar[i] for i = 1..15.
    QString names[16];
    for (int i = 1; i <= 15; ++i)
        names[i] = tanimlar.Kazanclar[i].Adi;
    // Roles are recomputed whenever the definitions are replaced; the SGK and tax steps compare
    // each earning's index with these roles to apply the meal, family and child exemptions.
    Roller = KazancRolleriBul(names);
}

TKatsayi KatsayiOku(const KolonOku &kolon)
{
    // The list is built on the first call only, and C++ makes that static initialisation
    // thread-safe; every later read reuses it.
    static const QList<TSatirKolonu<TKatsayi>> kolonlar = katsayiKolonlari();
    return SatirOku(kolonlar, kolon);
}

TSicilBilgi SicilOku(const KolonOku &kolon)
{
    // Each KZ_SABIT and KS_SABIT index yields its own entry, so this list holds forty entries.
    static const QList<TSatirKolonu<TSicilBilgi>> kolonlar = sicilKolonlari();
    return SatirOku(kolonlar, kolon);
}

TDonemBilgi DonemOku(const KolonOku &kolon)
{
    // The list is built once and reused; its DONEM_KAC_GUN entry keeps the skip-on-empty flag set
    // when the list was built.
    static const QList<TSatirKolonu<TDonemBilgi>> kolonlar = donemKolonlari();
    return SatirOku(kolonlar, kolon);
}
