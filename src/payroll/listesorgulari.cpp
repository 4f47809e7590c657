/*
 * Builds the list-query definitions: each pairs a SELECT text with a list of column expressions
 * and an order clause. The order is left empty for the three definition tables.
 */
#include "listesorgulari.h"

listesorgusu::Tanim IsyeriListesiTanimi()
{
    // For workplaces, the expressions are key, name and SSK number; the query text comes from
    // KayitciliListeSorgusu on the table name.
    return {listesorgusu::KayitciliListeSorgusu(QStringLiteral("TBL_ISYERI")),
            {QStringLiteral("TBL_ISYERI.KOD"), QStringLiteral("TBL_ISYERI.ADI"), QStringLiteral("TBL_ISYERI.SSK_NO")},
            QString()};
}

listesorgusu::Tanim DonemListesiTanimi()
{
    return {listesorgusu::KayitciliListeSorgusu(QStringLiteral("TBL_DONEM")),
            {QStringLiteral("TBL_DONEM.KOD"), QStringLiteral("TBL_DONEM.ACIKLAMA")},
            QString()};
}

listesorgusu::Tanim KatsayiListesiTanimi()
{
    return {listesorgusu::KayitciliListeSorgusu(QStringLiteral("TBL_KATSAYI")), {QStringLiteral("TBL_KATSAYI.ACIKLAMA")},
            QString()};
}

listesorgusu::Tanim SicilListesiTanimi()
{
    // The name and surname are joined with a space into ADSOY. The left outer joins keep an
    // employee who has no workplace or no audit users, with those columns null.
    return {QStringLiteral("select TBL_SICIL.*, TBL_SICIL.ADI || ' ' || TBL_SICIL.SOYADI as ADSOY,\n"
                           "  IY.KOD as ISYERI_KOD, IY.ADI as ISYERI_ADI,\n"
                           "  EK.LOGIN_ID as EKLEYEN_ID, GN.LOGIN_ID as GUNCELLEYEN_ID\n"
                           "from TBL_SICIL\n"
                           "  left outer join TBL_ISYERI IY on IY.REF = TBL_SICIL.ISYERI_REF\n"
                           "  left outer join TBL_PERSONEL EK on EK.REF = TBL_SICIL.KAYIT_APERSONEL_REF\n"
                           "  left outer join TBL_PERSONEL GN on GN.REF = TBL_SICIL.KAYIT_UPERSONEL_REF"),
            {QStringLiteral("TBL_SICIL.ADI || ' ' || TBL_SICIL.SOYADI"), QStringLiteral("TBL_SICIL.TC_KIMLIK")},
            QStringLiteral("TBL_SICIL.REF DESC")}; // newest first, so the row limit keeps the latest
}

QString SicilSeciciSiralamasi()
{
    // When picking an employee, the list is ordered by employee code rather than by the list's
    // newest-first key order.
    return QStringLiteral("TBL_SICIL.KOD");
}
