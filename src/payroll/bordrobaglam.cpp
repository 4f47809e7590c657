#include "bordrobaglam.h"

#include "kolondeger.h"

namespace {

QString numbered(const char *prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i); }

double number(const KolonOku &kolon, const QString &name) { return SayiDeger(kolon(name), name); }
double number(const KolonOku &kolon, const char *name) { return number(kolon, QString::fromLatin1(name)); }
int integer(const KolonOku &kolon, const char *name)
{
    const QString n = QString::fromLatin1(name);
    return TamsayiDeger(kolon(n), n);
}

} // namespace

void TPuantajBaglam::TanimlariAyarla(const TKazancTanimlari &tanimlar)
{
    Tanimlar = tanimlar;
    QString names[16];
    for (int i = 1; i <= 15; ++i)
        names[i] = tanimlar.Kazanclar[i].Adi;
    Roller = KazancRolleriBul(names);
}

TKatsayi KatsayiOku(const KolonOku &kolon)
{
    TKatsayi k;
    k.ASGARI_UCRET = number(kolon, "ASGARI_UCRET");
    k.DAMGA_V_ORAN = number(kolon, "DAMGA_V_ORAN");
    for (int i = 1; i <= 5; ++i) {
        k.GELIR_V_MATRAHk[i] = number(kolon, numbered("GELIR_V_MATRAH", i));
        k.GELIR_V_ORANk[i] = number(kolon, numbered("GELIR_V_ORAN", i));
    }
#define VEMO_KATSAYI(name) k.name = number(kolon, #name)
    VEMO_KATSAYI(MM_KATSAYISI);
    VEMO_KATSAYI(HH_KATSAYISI);
    VEMO_KATSAYI(SSK_ISCI_ORAN);
    VEMO_KATSAYI(SSK_YEMEK_HESAPLAMA_TURU);
    VEMO_KATSAYI(SSK_TAVAN_MATRAH);
    VEMO_KATSAYI(SSK_ISS_ISCI_ORAN);
    VEMO_KATSAYI(SSK_ISS_ISVEREN_ORAN);
    VEMO_KATSAYI(ENGELLI_V_IND_1);
    VEMO_KATSAYI(ENGELLI_V_IND_2);
    VEMO_KATSAYI(ENGELLI_V_IND_3);
    VEMO_KATSAYI(YEMEK_V_MUAFIYET_TUTAR);
    VEMO_KATSAYI(YEMEK_SSK_MUAFIYET_TUTAR);
    VEMO_KATSAYI(AILE_V_MUAFIYET_ORAN);
    VEMO_KATSAYI(AILE_SSK_MUAFIYET_ORAN);
    VEMO_KATSAYI(COCUK_KUCUK_YARDIM_TUTAR);
    VEMO_KATSAYI(COCUK_KUCUK_V_MUAFIYET_TUTAR);
    VEMO_KATSAYI(COCUK_KUCUK_V_MUAFIYET_MAX);
    VEMO_KATSAYI(COCUK_KUCUK_SSK_MUAFIYET_TUTAR);
    VEMO_KATSAYI(COCUK_KUCUK_SSK_MUAFIYET_MAX);
    VEMO_KATSAYI(COCUK_BUYUK_YARDIM_TUTAR);
    VEMO_KATSAYI(COCUK_BUYUK_V_MUAFIYET_TUTAR);
    VEMO_KATSAYI(COCUK_BUYUK_V_MUAFIYET_MAX);
    VEMO_KATSAYI(COCUK_BUYUK_SSK_MUAFIYET_TUTAR);
    VEMO_KATSAYI(COCUK_BUYUK_SSK_MUAFIYET_MAX);
    VEMO_KATSAYI(EMK_SGDP_ISCI_ORAN);
    VEMO_KATSAYI(EMK_SGDP_ISVEREN_ORAN);
    VEMO_KATSAYI(EMK_KVSK_ORAN);
#undef VEMO_KATSAYI
    return k;
}

TSicilBilgi SicilOku(const KolonOku &kolon)
{
    TSicilBilgi s;
    s.REF = integer(kolon, "REF");
    s.BORDRO_TURU = integer(kolon, "BORDRO_TURU");
    s.ISYERI_REF = integer(kolon, "ISYERI_REF");
    s.UCRET = number(kolon, "UCRET");
    s.EMEKLI_MI = integer(kolon, "EMEKLI_MI");
    s.MEDENI_DURUM = integer(kolon, "MEDENI_DURUM");
    s.ES_CALISMA_DURUMU = integer(kolon, "ES_CALISMA_DURUMU");
    s.AGI_COCUK_SAYISI = integer(kolon, "AGI_COCUK_SAYISI");
    s.YARDIM_KUCUK_COCUK_SAYISI = integer(kolon, "YARDIM_KUCUK_COCUK_SAYISI");
    s.YARDIM_BUYUK_COCUK_SAYISI = integer(kolon, "YARDIM_BUYUK_COCUK_SAYISI");
    for (int i = 1; i <= 15; ++i)
        s.KZ_SABITi[i] = number(kolon, numbered("KZ_SABIT", i));
    for (int j = 1; j <= 5; ++j)
        s.KS_SABITi[j] = number(kolon, numbered("KS_SABIT", j));
    s.V_MUAF = integer(kolon, "V_MUAF");
    s.DV_MUAF = integer(kolon, "DV_MUAF");
    s.SGK_MUAF = integer(kolon, "SGK_MUAF");
    s.ENGELLI_DERECESI = integer(kolon, "ENGELLI_DERECESI");
    s.DEVIR_VMATRAH_YIL = integer(kolon, "DEVIR_VMATRAH_YIL");
    s.DEVIR_VMATRAH_TOPLAM = number(kolon, "DEVIR_VMATRAH_TOPLAM");
    s.KUMULATIF_VMATRAH = number(kolon, "KUMULATIF_VMATRAH");
    s.V_IND_KUMUL_MATRAH = number(kolon, "V_IND_KUMUL_MATRAH");
    return s;
}

TDonemBilgi DonemOku(const KolonOku &kolon)
{
    TDonemBilgi d;
    d.REF = integer(kolon, "REF");
    d.YIL = integer(kolon, "YIL");
    d.AY = integer(kolon, "AY");
    d.AGI_HESAPLA = integer(kolon, "AGI_HESAPLA");
    const QVariant gun = kolon(QStringLiteral("DONEM_KAC_GUN"));
    d.DONEM_KAC_GUN = gun.isNull() || gun.toString().isEmpty() ? 30 : TamsayiDeger(gun, QStringLiteral("DONEM_KAC_GUN"));
    return d;
}
