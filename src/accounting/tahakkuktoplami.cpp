/*
 * Totals TBL_PUANTAJ for one period, once overall and once per payroll type, with one SQL builder
 * and one row reader. TahakkukSutunlari fixes the summed columns. Each sum is aliased to its
 * column's name, so satir reads it back by that name.
 */
#include "tahakkuktoplami.h"

#include "core/rounding.h"
#include "data/qondm.h"

const QStringList &TahakkukSutunlari()
{
    // The list is built once, on the first call.
    static const QStringList sutunlar = [] {
        QStringList s;
        for (int i = 1; i <= 15; ++i)
            s << QStringLiteral("KZ_TOPLAM%1").arg(i);
        s << QStringLiteral("KZ_TOPLAM") << QStringLiteral("SSK_ISCI") << QStringLiteral("SSK_ISVEREN")
          << QStringLiteral("SSK_ISS_ISCI") << QStringLiteral("SSK_ISS_ISVEREN") << QStringLiteral("DV_TUTAR")
          << QStringLiteral("V_ENG_IND_TUTAR") << QStringLiteral("V_MATRAH") << QStringLiteral("V_TUTAR")
          << QStringLiteral("AGI_TUTAR") << QStringLiteral("NET_ODEME");
        for (int j = 1; j <= 5; ++j)
            s << QStringLiteral("KS_TOPLAM%1").arg(j);
        s << QStringLiteral("KS_TOPLAM");
        return s;
    }();
    return sutunlar;
}

namespace {

QString toplamSQL(int donemRef, bool tamami, const QList<int> &turler, bool turlereGore)
{
    QStringList alanlar;
    if (turlereGore)
        alanlar << QStringLiteral("PT.BORDRO_TURU");
    alanlar << QStringLiteral("COUNT(*) AS KISI_SAYISI");
    for (const QString &s : TahakkukSutunlari())
        alanlar << QStringLiteral("SUM(PT.%1) AS %1").arg(s);
    // The left join counts puantaj rows even when they have no matching sicil row.
    QString sql = QStringLiteral("select ") + alanlar.join(QStringLiteral(", "))
                  + QStringLiteral(" from TBL_PUANTAJ PT left outer join TBL_SICIL SC on SC.REF = PT.SICIL_REF where ")
                  + AnahtarKosulu(donemRef, QStringLiteral("PT.DONEM_REF"));
    if (!tamami) {
        // "-100" first, so that a selection of none matches no record.
        QList<int> liste{-100};
        liste += turler;
        sql += QStringLiteral(" and PT.BORDRO_TURU in (") + TQonDM::IntListToComma(liste) + QLatin1Char(')');
    }
    if (turlereGore)
        sql += QStringLiteral(" group by PT.BORDRO_TURU order by PT.BORDRO_TURU");
    return sql;
}

TTahakkukToplami satir(const TQuery &q, bool turlereGore)
{
    TTahakkukToplami t;
    if (turlereGore)
        t.BordroTuru = q.AsInteger(QStringLiteral("BORDRO_TURU"));
    t.KisiSayisi = q.AsInteger(QStringLiteral("KISI_SAYISI"));
    for (const QString &s : TahakkukSutunlari())
        t.Tutar.insert(s, rnd2(q.AsFloat(s))); // a sum of whole kuruş, without its binary residue
    return t;
}

} // namespace

TTahakkukToplamlari TahakkukToplamBul(TQonDM &dm, int donemRef, bool tamami, const QList<int> &turler)
{
    TTahakkukToplamlari r;
    auto donem = dm.OpenSQL(toplamSQL(donemRef, tamami, turler, false));
    // An aggregate without group by returns one row even over no records.
    if (!donem->IsEmpty()) {
        donem->First();
        r.Donem = satir(*donem, false);
    }
    auto tur = dm.OpenSQL(toplamSQL(donemRef, tamami, turler, true));
    // IsEmpty is checked before Eof, so an empty grouped result leaves Turler empty.
    for (tur->First(); !tur->IsEmpty() && !tur->Eof(); tur->Next())
        r.Turler << satir(*tur, true);
    return r;
}
