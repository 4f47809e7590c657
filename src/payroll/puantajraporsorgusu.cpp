/*
 * Builds the payroll report SQL from the criteria. The two numeric placeholders in the fixed base
 * text are swapped for the chosen grouping and sort expressions. A WHERE block of AND lines and an
 * ORDER BY are then appended line by line and joined with newlines. Parametreler returns the one
 * bound value the text may name, using the same isyeriSinirli test as Sql, so the :ISYERI_KOD
 * placeholder and its value appear together or not at all.
 */
#include "puantajraporsorgusu.h"

#include "data/dialect.h"

#include <QStringList>

namespace {

// This parameter name is used both in the appended condition and as the key of Parametreler' map,
// so the two always match.
const QString kIsyeriParametresi = QStringLiteral("ISYERI_KOD");

// "  AND (<alan> IN (-100", ", <key>" for each, "  ))": the sentinel keeps an empty list valid and
// selecting nothing.
void listeKosulu(QStringList &satirlar, const QString &alan, const QList<int> &degerler)
{
    // For alan PT.DONEM_REF and keys {3, 7}, the lines are "  AND (PT.DONEM_REF IN (-100", ", 3",
    // ", 7" and "  ))".
    satirlar << QStringLiteral("  AND (%1 IN (-100").arg(alan);
    for (int d : degerler)
        satirlar << QStringLiteral(", %1").arg(d);
    satirlar << QStringLiteral("  ))");
}

// The workplace filter applies only in list mode; when a single record is printed (PuantajRef
// set), IsyeriKodu is ignored.
bool isyeriSinirli(const TPuantajRaporKriteri &k) { return k.PuantajRef < 0 && !k.IsyeriKodu.isEmpty(); }

} // namespace

const QString &TPuantajRaporSorgusu::OriginalQuery()
{
    static const QString sql = QStringLiteral(
        "SELECT\n"
        "  PT.*,\n"
        "  PT.KZ_CARPAN1 AS CALISMA_GUN,\n"
        "  PT.KZ_CARPAN2 AS HAFTA_SONU_GUN,\n"
        "  PT.KZ_CARPAN1 + PT.KZ_CARPAN2 AS TOPLAM_GUN,\n"
        "  PT.KZ_KATSAYI1 AS GUNLUK_YEVMIYE,\n"
        "  DN.YIL, DN.AY, DN.KOD AS DONEM_KOD, DN.BASLANGIC_TRH, DN.BITIS_TRH, DN.BORDRO_TRH,\n"
        "  DN.ACIKLAMA AS DONEM_ACIKLAMA,\n"
        "  SC.BORDRO_TURU AS SCIL_BORDRO_TURU, SC.KOD AS SICIL_KOD, SC.ADI, SC.SOYADI,\n"
        "  SC.ADI || ' ' || SC.SOYADI AS ADSOY,\n"
        "  SC.TC_KIMLIK, SC.ISE_GIRIS_TARIHI, SC.ISTEN_CIKIS_TARIHI, SC.ISTEN_CIKIS_NEDENI, SC.SSK_SICIL_NO,\n"
        "  SC.GOREV, SC.ES_CALISMA_DURUMU, SC.MEDENI_DURUM, SC.COCUK_SAYISI, SC.AGI_COCUK_SAYISI,\n"
        "  SC.YARDIM_KUCUK_COCUK_SAYISI, SC.YARDIM_BUYUK_COCUK_SAYISI, SC.BANKA_IBAN, SC.MESLEK_KODU,\n"
        "  SC.ENGELLI_DERECESI, SC.V_MUAF,\n"
        "  IY.KOD AS ISYERI_KOD, IY.SSK_NO AS ISYERI_SSK_NO, IY.ADI AS ISYERI_ADI,\n"
        "  IY.SSK_ISVEREN_ORAN AS ISYERI_ISVEREN_ORAN, IY.IL_KODU AS ISYERI_IL_KODU, IY.SIRA_NO AS ISYERI_SIRA_NO,\n"
        "  IY.ALT_ISVEREN_NUMARASI AS ISYERI_ALT_ISVEREN_NUMARASI,\n"
        "  EK.LOGIN_ID AS EKLEYEN_ID, GN.LOGIN_ID AS GUNCELLEYEN_ID,\n"
        "  112233 AS GRUPLAMA,\n"
        "  223344 AS SIRALAMA\n"
        "FROM TBL_PUANTAJ PT\n"
        "  LEFT OUTER JOIN TBL_SICIL SC ON PT.SICIL_REF = SC.REF\n"
        "  LEFT OUTER JOIN TBL_DONEM DN ON PT.DONEM_REF = DN.REF\n"
        "  LEFT OUTER JOIN TBL_ISYERI IY ON SC.ISYERI_REF = IY.REF\n"
        "  LEFT OUTER JOIN TBL_PERSONEL EK ON PT.KAYIT_APERSONEL_REF = EK.REF\n"
        "  LEFT OUTER JOIN TBL_PERSONEL GN ON PT.KAYIT_UPERSONEL_REF = GN.REF");
    return sql;
}

QString TPuantajRaporSorgusu::Sql(const TPuantajRaporKriteri &k, const Dialect *dialect)
{
    const QString gruplama = k.GruplamaIfadesi();
    // Only sort expressions containing the concatenation operator (the two name choices) go
    // through the dialect's Turkish ordering. The employee-code sort, or a call without a dialect,
    // keeps the plain expression.
    const QString siralama = dialect && k.SiralamaIfadesi().contains(QLatin1String("||"))
                                 ? dialect->turkishOrderExpr(k.SiralamaIfadesi())
                                 : k.SiralamaIfadesi();
    QString sql = OriginalQuery();
    // Each placeholder is six characters long, so replacing six characters at its position swaps
    // exactly the number for the expression. The same expression then feeds both the GRUPLAMA or
    // SIRALAMA column and the ORDER BY below.
    sql.replace(sql.indexOf(QLatin1String("112233")), 6, gruplama);
    sql.replace(sql.indexOf(QLatin1String("223344")), 6, siralama);

    // The "(1 = 1)" line lets every later condition begin with AND, whichever of them are added.
    QStringList satirlar = {sql, QStringLiteral("WHERE"), QStringLiteral("  (1 = 1)")};
    if (k.PuantajRef < 0) {
        if (!k.DonemTamami)
            listeKosulu(satirlar, QStringLiteral("PT.DONEM_REF"), k.Donemler);
        if (!k.BordroTuruTamami)
            listeKosulu(satirlar, QStringLiteral("SC.BORDRO_TURU"), k.BordroTurleri);
        if (!k.IlkSicilKodu.isEmpty())
            satirlar << QStringLiteral("  AND SC.KOD >= ") + Dialect::quoted(k.IlkSicilKodu);
        if (!k.SonSicilKodu.isEmpty())
            satirlar << QStringLiteral("  AND SC.KOD <= ") + Dialect::quoted(k.SonSicilKodu);
        if (isyeriSinirli(k))
            satirlar << QStringLiteral("  AND IY.KOD = :") + kIsyeriParametresi;
    } else {
        satirlar << QStringLiteral("  AND (PT.REF = %1)").arg(k.PuantajRef);
        if (k.DonemRef >= 0)
            satirlar << QStringLiteral("  AND (PT.DONEM_REF = %1)").arg(k.DonemRef);
    }
    satirlar << QStringLiteral("ORDER BY");
    // Compares the final expression strings: equal ones are listed once. For grouping 0 and sort 0
    // the clause is "  SC.BORDRO_TURU," then "  SC.KOD".
    if (gruplama != siralama)
        satirlar << QStringLiteral("  ") + gruplama + u',';
    satirlar << QStringLiteral("  ") + siralama;
    return satirlar.join(u'\n');
}

QVariantMap TPuantajRaporSorgusu::Parametreler(const TPuantajRaporKriteri &k)
{
    // Returns an empty map when the text has no workplace condition, so a caller can always bind
    // the result as it is.
    if (!isyeriSinirli(k))
        return {};
    return {{kIsyeriParametresi, k.IsyeriKodu}};
}
