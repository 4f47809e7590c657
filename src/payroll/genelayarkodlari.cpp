/*
 * Holds the fixed list of general-setting codes offered on the parameters screen, and reads and
 * writes the legal-rules setting through TDM. The list is built on the first call and shared after
 * that, and a lookup by code ignores case. The legal-rules functions read the setting's gaOnay
 * value: 1 means on, and null means it was never answered. A write passes the key of the first
 * setting row whose code matches, or 0 when none does.
 */
#include "genelayarkodlari.h"

#include "data/dm.h"

// One constant serves both as the list entry and in the legal-rules functions, so the code is the
// same in both places.
const QString kYasalKurallarKodu = QStringLiteral("YASAL_HESAPLAMA_KURALLARI");

const QList<TGenelAyarKodu> &GenelAyarKodlari()
{
    // A function-local static is built on the first call. The returned reference, and the pointers
    // GenelAyarKodu hands out into it, stay valid for the rest of the program.
    static const QList<TGenelAyarKodu> codes = {
        {QStringLiteral("TEKLIF_RENK_TASLAK_SATIR"), QStringLiteral("Teklif rengi (Taslak)(Satır)"), 5},
        {QStringLiteral("TEKLIF_RENK_TASLAK_YAZI"), QStringLiteral("Teklif rengi (Taslak)(Yazı)"), 5},
        {QStringLiteral("TEKLIF_RENK_TEKRAR_INCELE_SATIR"), QStringLiteral("Teklif rengi (Tekrar incele)(Satır)"), 5},
        {QStringLiteral("TEKLIF_RENK_TEKRAR_INCELE_YAZI"), QStringLiteral("Teklif rengi (Tekrar incele)(Yazı)"), 5},
        {QStringLiteral("TEKLIF_RENK_ONAY_BEKLEYEN_SATIR"), QStringLiteral("Teklif rengi (Onay bekleyen)(Satır)"), 5},
        {QStringLiteral("TEKLIF_RENK_ONAY_BEKLEYEN_YAZI"), QStringLiteral("Teklif rengi (Onay bekleyen)(Yazı)"), 5},
        {QStringLiteral("TEKLIF_RENK_ONAYLI_SATIR"), QStringLiteral("Teklif rengi (Onaylanmış)(Satır)"), 5},
        {QStringLiteral("TEKLIF_RENK_ONAYLI_YAZI"), QStringLiteral("Teklif rengi (Onaylanmış)(Yazı)"), 5},
        {QStringLiteral("TEKLIF_RENK_SIPARIS_SATIR"), QStringLiteral("Teklif rengi (Sip.dönüşmüş)(Satır)"), 5},
        {QStringLiteral("TEKLIF_RENK_SIPARIS_YAZI"), QStringLiteral("Teklif rengi (Sip.dönüşmüş)(Yazı)"), 5},
        {QStringLiteral("TEKLIF_RENK_OLUMSUZ_SATIR"), QStringLiteral("Teklif rengi (Olumsuz)(Satır)"), 5},
        {QStringLiteral("TEKLIF_RENK_OLUMSUZ_YAZI"), QStringLiteral("Teklif rengi (Olumsuz)(Yazı)"), 5},
        {QStringLiteral("TEKLIF_RENK_REVIZE_SATIR"), QStringLiteral("Teklif rengi (Revize)(Satır)"), 5},
        {QStringLiteral("TEKLIF_RENK_REVIZE_YAZI"), QStringLiteral("Teklif rengi (Revize)(Yazı)"), 5},
        {QStringLiteral("TEKLIF_RENK_IPTAL_SATIR"), QStringLiteral("Teklif rengi (İptal)(Satır)"), 5},
        {QStringLiteral("TEKLIF_RENK_IPTAL_YAZI"), QStringLiteral("Teklif rengi (İptal)(Yazı)"), 5},
        {QStringLiteral("TEKLIF_TALEPSIZ_OLABILIR"), QStringLiteral("Teklif talepsiz olabilir"), 4},
        {QStringLiteral("SIPARIS_TEKLIFSIZ_OLABILIR"), QStringLiteral("Sipariş teklifsiz olabilir"), 4},
        {QStringLiteral("AGENT_TALEP_KONTROL_INTERVAL"), QStringLiteral("Agent kontrol periyodu (Sn)"), 2},
        {QStringLiteral("GENEL_ATTACH_MAX_FILE_SIZE"), QStringLiteral("Dosya iliştirme maksimum boyutu (KB)"), 2},
        {QStringLiteral("TEKLIF_SGT_BOS_UYARI"), QStringLiteral("Teklif son geçerlilik tarihi boş uyarsın"), 4},
        {QStringLiteral("ARAMA_BEKLEME"), QStringLiteral("Arama bekleme (MSaniye)"), 2},
        {QStringLiteral("DIGER_FIS_GORME"), QStringLiteral("Diğer fişleri görme"), 4},
        {QStringLiteral("DIGER_FIS_DEGISTIRME"), QStringLiteral("Diğer fişleri değiştirme"), 4},
        {QStringLiteral("FIYAT_ONDALIK_HANE_SAYISI"), QStringLiteral("Fiyatta ondalık hane sayısı"), 2},
        {kYasalKurallarKodu, QStringLiteral("Yasal hesaplama kuralları"), 4},
    };
    return codes;
}

const TGenelAyarKodu *GenelAyarKodu(const QString &kod)
{
    // A linear search that ignores case, so "yasal_hesaplama_kurallari" finds the last entry.
    for (const TGenelAyarKodu &c : GenelAyarKodlari())
        if (c.Kod.compare(kod, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool YasalKurallarAcik(TDM &dm)
{
    // Any value other than 1 counts as off: a stored 0, text, or a missing setting, whose null
    // value converts to 0.
    return dm.GenelAyarOku(kYasalKurallarKodu, gaOnay).toInt() == 1;
}

bool YasalKurallarSoruldu(TDM &dm)
{
    // Only a null reading counts as unanswered; a stored 0 (Hayır) means the question was asked.
    return !dm.GenelAyarOku(kYasalKurallarKodu, gaOnay).isNull();
}

void YasalKurallarAyarla(TDM &dm, bool acik)
{
    int ref = 0;
    // Looks for an existing row with this code, ignoring case, so the write reaches that row. With
    // no such row, ref stays 0.
    for (const TDM::GenelAyarSatiri &s : dm.GenelAyarSatirlari())
        if (s.Kod.compare(kYasalKurallarKodu, Qt::CaseInsensitive) == 0) {
            ref = s.Ref;
            break;
        }
    // Writes 1 for on and 0 for off; YasalKurallarAcik reads only 1 as on.
    dm.GenelAyarYaz(ref, kYasalKurallarKodu, QVariant(), acik ? 1 : 0);
}
