/*
 * Builds the query behind the list of a report id's stored designs, and the row changes its
 * commands make in TBL_RPTDSGN through the data module passed in. Both toggles read the current
 * value first and then post its opposite.
 */
#include "tasarimlistesi.h"

#include "rapor.h"
#include "raportasarimi.h"

#include "data/qondm.h"

listesorgusu::Tanim RaporTasarimListesiTanimi()
{
    // coalesce gives a row without a design the size 0 instead of null; the left joins keep rows
    // whose user references find no person, with empty login names.
    return {QStringLiteral("select D.REF, D.SIRA, D.RAPOR_ID, D.ADI, D.VARSAYILAN, D.ORIJINAL, D.ACIKLAMA,\n"
                           "  D.KAYIT_DURUM, D.KAYIT_APERSONEL_REF, D.KAYIT_ATRH, D.KAYIT_UPERSONEL_REF, D.KAYIT_UTRH,\n"
                           "  (coalesce(length(D.DESIGN), 0) / 1024) as RAPOR_BUYUKLUGU_KB,\n"
                           "  EK.LOGIN_ID as EKLEYEN_ID, GN.LOGIN_ID as GUNCELLEYEN_ID\n"
                           "from TBL_RPTDSGN D\n"
                           "  left outer join TBL_PERSONEL EK on EK.REF = D.KAYIT_APERSONEL_REF\n"
                           "  left outer join TBL_PERSONEL GN on GN.REF = D.KAYIT_UPERSONEL_REF"),
            {QStringLiteral("D.ADI"), QStringLiteral("D.ACIKLAMA")},
            QString()};
}

QString RaporTasarimKosulu(int raporId)
{
    return QStringLiteral("(RAPOR_ID = %1)").arg(raporId);
}

void TasarimVarsayilanYap(TQonDM &dm, int ref)
{
    // Posting the flag clears it on the other rows of the report id (the table's rule).
    const bool varsayilan =
        dm.ScalarSQL(QStringLiteral("select VARSAYILAN from TBL_RPTDSGN where REF = ?"), {ref}).toInt() == 1;
    // A null or 0 flag reads as 0 and is posted as 1; only an exact 1 is posted as 0.
    dm.KayitGuncelle(*dm.RptDsgn, AnahtarKosulu(ref), {varsayilan ? 0 : 1}, {QStringLiteral("VARSAYILAN")});
}

void TasarimAktifPasifYap(TQonDM &dm, int ref)
{
    const int durum = dm.ScalarSQL(QStringLiteral("select KAYIT_DURUM from TBL_RPTDSGN where REF = ?"), {ref}).toInt();
    dm.KayitGuncelle(*dm.RptDsgn, AnahtarKosulu(ref), {durum == 1 ? 0 : 1}, {QStringLiteral("KAYIT_DURUM")});
}

int YeniTasarimSirasi(TQonDM &dm, int raporId)
{
    // max is null for a report id without designs, which toInt reads as 0.
    const int sira =
        dm.ScalarSQL(QStringLiteral("select max(SIRA) from TBL_RPTDSGN where RAPOR_ID = ?"), {raporId}).toInt() + 1;
    // Rounds up to a multiple of 10: highest 15 gives 16, then 25/10*10 = 20; highest 20 gives 30;
    // none gives 10.
    return (sira + 9) / 10 * 10;
}

bool TasarimiSatiraYaz(TQonDM &dm, int ref, const TRapor &rapor, int kullaniciRef)
{
    // A non-positive user reference is stored as null; no row updated gives false.
    return dm.KayitGuncelle(*dm.RptDsgn, AnahtarKosulu(ref),
                            {rapor.Tasarim.XmlYaz(), kullaniciRef > 0 ? QVariant(kullaniciRef) : QVariant(), dm.ServerNow()},
                            {QStringLiteral("DESIGN"), QStringLiteral("KAYIT_UPERSONEL_REF"), QStringLiteral("KAYIT_UTRH")})
           > 0;
}
