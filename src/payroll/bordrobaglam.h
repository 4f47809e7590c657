#pragma once
#include "core/kazancrolleri.h"
#include "core/kazanctanimlari.h"

#include <QVariant>

// What one payroll recalculation reads besides the record itself, loaded when the record is opened.

// The coefficient set (TBL_KATSAYI). A period without a set leaves every value 0.
struct TKatsayi
{
    double ASGARI_UCRET = 0;
    double DAMGA_V_ORAN = 0;
    double GELIR_V_MATRAHk[6] = {}; // 1..5
    double GELIR_V_ORANk[6] = {};   // 1..5
    double MM_KATSAYISI = 0;
    double HH_KATSAYISI = 0;
    double SSK_ISCI_ORAN = 0;
    double SSK_YEMEK_HESAPLAMA_TURU = 0;
    double SSK_TAVAN_MATRAH = 0;
    double SSK_ISS_ISCI_ORAN = 0;
    double SSK_ISS_ISVEREN_ORAN = 0;
    double ENGELLI_V_IND_1 = 0;
    double ENGELLI_V_IND_2 = 0;
    double ENGELLI_V_IND_3 = 0;
    double YEMEK_V_MUAFIYET_TUTAR = 0;
    double YEMEK_SSK_MUAFIYET_TUTAR = 0;
    double AILE_V_MUAFIYET_ORAN = 0;
    double AILE_SSK_MUAFIYET_ORAN = 0;
    double COCUK_KUCUK_YARDIM_TUTAR = 0;
    double COCUK_KUCUK_V_MUAFIYET_TUTAR = 0;
    double COCUK_KUCUK_V_MUAFIYET_MAX = 0;
    double COCUK_KUCUK_SSK_MUAFIYET_TUTAR = 0;
    double COCUK_KUCUK_SSK_MUAFIYET_MAX = 0;
    double COCUK_BUYUK_YARDIM_TUTAR = 0;
    double COCUK_BUYUK_V_MUAFIYET_TUTAR = 0;
    double COCUK_BUYUK_V_MUAFIYET_MAX = 0;
    double COCUK_BUYUK_SSK_MUAFIYET_TUTAR = 0;
    double COCUK_BUYUK_SSK_MUAFIYET_MAX = 0;
    double EMK_SGDP_ISCI_ORAN = 0;
    double EMK_SGDP_ISVEREN_ORAN = 0;
    double EMK_KVSK_ORAN = 0;
};

// The employee (TBL_SICIL) with the two sums over the employee's other records of the year.
struct TSicilBilgi
{
    int REF = 0;
    int BORDRO_TURU = 0;
    int ISYERI_REF = 0;
    double UCRET = 0;
    int EMEKLI_MI = 0;
    int MEDENI_DURUM = 0;
    int ES_CALISMA_DURUMU = 0;
    int AGI_COCUK_SAYISI = 0;
    int YARDIM_KUCUK_COCUK_SAYISI = 0;
    int YARDIM_BUYUK_COCUK_SAYISI = 0;
    double KZ_SABITi[16] = {}; // 1..15
    double KS_SABITi[6] = {};  // 1..5
    int V_MUAF = 0;
    int DV_MUAF = 0;
    int SGK_MUAF = 0;
    int ENGELLI_DERECESI = 0;
    int DEVIR_VMATRAH_YIL = 0;
    double DEVIR_VMATRAH_TOPLAM = 0;
    double KUMULATIF_VMATRAH = 0;  // V_MATRAH of the other records of the year up to this month
    double V_IND_KUMUL_MATRAH = 0; // the same sum of V_MATRAH_IND_TUTAR
    // Hire and exit dates as the row holds them (null when empty): the days a new record proposes.
    QVariant ISE_GIRIS_TARIHI;
    QVariant ISTEN_CIKIS_TARIHI;
};

// The period (TBL_DONEM).
struct TDonemBilgi
{
    int REF = 0;
    int YIL = 0;
    int AY = 0;
    int AGI_HESAPLA = 0;
    int DONEM_KAC_GUN = 30; // the day count D: 30 when the column is empty
    QVariant BASLANGIC_TRH; // the pay interval, as the row holds it
    QVariant BITIS_TRH;
};

struct TPuantajBaglam
{
    TSicilBilgi Sicil;
    TDonemBilgi Donem;
    bool KatsayiVar = false;
    TKatsayi Katsayi;
    double SSK_ISVEREN_ORAN = 0; // of the employee's workplace
    TKazancTanimlari Tanimlar;
    TKazancRolleri Roller;
    // "Yasal hesaplama kuralları": the SGK ceiling, the minimum-wage exemptions for the paid days only,
    // and the exemption base always net of the employee premiums. Off: the calculation as it always was.
    bool YasalKurallar = false;

    // Sets the definitions and recognises the earning roles from their names.
    void TanimlariAyarla(const TKazancTanimlari &tanimlar);
};

// Readers from a row (database row, JSON object): empty values read as 0; a value that is not a number
// is refused with a VemoError naming the column. Columns the calculation does not read are ignored.
TKatsayi KatsayiOku(const KolonOku &kolon);
TSicilBilgi SicilOku(const KolonOku &kolon); // KUMULATIF_VMATRAH and V_IND_KUMUL_MATRAH included
TDonemBilgi DonemOku(const KolonOku &kolon);
