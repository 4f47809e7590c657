/*
 * Builds the entry list for one period: every employee, each joined to that period's record if
 * there is one, with period, workplace and the login names of who added and changed the record. A
 * start condition keeps only employees whose employment overlaps the period's dates.
 * PuantajListesiSicilleri runs that query to collect employee keys. Further helpers list the
 * periods for a picker, label workplaces and delete a record by key.
 */
#include "puantajlistesi.h"

#include "data/dm.h"
#include "data/listesorgusu.h"

QString PuantajListesiSorgusu()
{
    // The period key sits inside the join rather than in the WHERE clause, so an employee with no
    // record this period still appears, with the PT and DN columns null. CALISMA_GUN is then null
    // as well, and it is also null whenever either of quantities 1 and 2 is null.
    return QStringLiteral(
        "select TBL_SICIL.REF, PT.SICIL_REF, PT.REF as PUANTAJ_REF,\n"
        "  DN.YIL, DN.AY, DN.KOD as DONEM_KOD, DN.ACIKLAMA,\n"
        "  TBL_SICIL.ADI, TBL_SICIL.SOYADI, TBL_SICIL.SSK_SICIL_NO, TBL_SICIL.ADI || ' ' || TBL_SICIL.SOYADI as ADSOY,\n"
        "  TBL_SICIL.TC_KIMLIK, TBL_SICIL.BORDRO_TURU, IY.KOD as ISYERI_KOD, IY.ADI as ISYERI_ADI,\n"
        "  PT.KZ_CARPAN1 + PT.KZ_CARPAN2 as CALISMA_GUN, PT.SSK_MATRAH, PT.NET_ODEME,\n"
        "  PT.KAYIT_DURUM, PT.KAYIT_APERSONEL_REF, EK.LOGIN_ID as EKLEYEN_ID, PT.KAYIT_ATRH,\n"
        "  PT.KAYIT_UPERSONEL_REF, GN.LOGIN_ID as GUNCELLEYEN_ID, PT.KAYIT_UTRH,\n"
        "  PT.ISYERI_REF as PUANTAJ_ISYERI_REF\n"
        "from TBL_SICIL\n"
        "  left outer join TBL_PUANTAJ PT on TBL_SICIL.REF = PT.SICIL_REF and PT.DONEM_REF = :DONEMREF\n"
        "  left outer join TBL_DONEM DN on DN.REF = PT.DONEM_REF\n"
        "  left outer join TBL_ISYERI IY on IY.REF = TBL_SICIL.ISYERI_REF\n"
        "  left outer join TBL_PERSONEL EK on EK.REF = PT.KAYIT_APERSONEL_REF\n"
        "  left outer join TBL_PERSONEL GN on GN.REF = PT.KAYIT_UPERSONEL_REF");
}

QString PuantajListesiSiralamasi()
{
    // REF comes last so that employees with the same name keep a fixed order.
    return QStringLiteral("TBL_SICIL.ADI, TBL_SICIL.SOYADI, TBL_SICIL.REF");
}

listesorgusu::Tanim PuantajListesiTanimi()
{
    return {PuantajListesiSorgusu(),
            {QStringLiteral("TBL_SICIL.ADI || ' ' || TBL_SICIL.SOYADI"), QStringLiteral("TBL_SICIL.TC_KIMLIK")},
            PuantajListesiSiralamasi()};
}

QString PuantajListesiBaslangicSarti(const TQonDM &dm, const QDate &baslangic, const QDate &bitis)
{
    // For the period 15 Feb to 14 Mar: hired before 15 Mar, and either not left or left after 14
    // Feb.
    return QStringLiteral("TBL_SICIL.ISE_GIRIS_TARIHI < ") + dm.QuotedSQLDate(bitis.addDays(1))
           + QStringLiteral(" AND (TBL_SICIL.ISTEN_CIKIS_TARIHI IS NULL OR TBL_SICIL.ISTEN_CIKIS_TARIHI > ")
           + dm.QuotedSQLDate(baslangic.addDays(-1)) + QLatin1Char(')');
}

QString PuantajListesiSQL(const TQonDM &dm, const QDate &baslangic, const QDate &bitis, const QString &siralama)
{
    listesorgusu::Parcalar p{PuantajListesiBaslangicSarti(dm, baslangic, bitis), QString(), QString()};
    return listesorgusu::SorguMetni(PuantajListesiSorgusu(), listesorgusu::Kosul(p), siralama);
}

QList<int> PuantajListesiSicilleri(TQonDM &dm, int donemRef, const QDate &baslangic, const QDate &bitis)
{
    TQuery q(&dm);
    // The order is left to the default of PuantajListesiSQL; only the keys are needed here.
    q.SQL = PuantajListesiSQL(dm, baslangic, bitis);
    q.Params.insert(QStringLiteral("DONEMREF"), donemRef);
    q.Open();
    QList<int> refs;
    refs.reserve(q.RecordCount());
    // REF is the employee key; the record's own key comes back as PUANTAJ_REF.
    const int f = q.FieldIndex(QStringLiteral("REF"));
    for (int i = 0; i < q.RecordCount(); ++i)
        refs.append(q.Row(i)[f].toInt());
    return refs;
}

QList<TListeOgesi> PuantajListesiDonemleri(TQonDM &dm)
{
    // Newest period first; each item is labelled "KOD ACIKLAMA" and carries the period's key.
    auto q = dm.OpenSQL(QStringLiteral("select REF, KOD, ACIKLAMA from TBL_DONEM order by YIL desc, AY desc, REF desc"));
    QList<TListeOgesi> donemler;
    // IsEmpty is checked before Eof, so an empty table adds nothing.
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        donemler.append({q->AsString(QStringLiteral("KOD")) + QLatin1Char(' ') + q->AsString(QStringLiteral("ACIKLAMA")),
                         q->Value(QStringLiteral("REF")).toInt()});
    return donemler;
}

QStringList IsyeriEtiketleri(TQonDM &dm, const QList<int> &isyerleri)
{
    QStringList adlar;
    for (int ref : isyerleri) {
        // One query per key, in the order given. A key with no row is labelled by its number, so
        // 42 gives "42".
        auto q = dm.OpenSQL(QStringLiteral("select KOD, ADI from TBL_ISYERI where ") + AnahtarKosulu(ref));
        adlar << (q->IsEmpty() ? QString::number(ref)
                               : q->AsString(QStringLiteral("KOD")) + QStringLiteral(" - ") + q->AsString(QStringLiteral("ADI")));
    }
    return adlar;
}

void PuantajKaydiSil(TDM &dm, const QVariant &puantajRef)
{
    // An empty key gives "REF = 0", which matches no row.
    dm.KayitSil(*dm.Puantaj, AnahtarKosulu(puantajRef));
}
