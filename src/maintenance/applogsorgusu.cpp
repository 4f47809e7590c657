/*
 * Builds the audit-log list query, names the log entry kinds, and turns filter fields into SQL
 * conditions to add to that list.
 */
#include "applogsorgusu.h"

#include "data/dialect.h"
#include "data/qondm.h"

namespace applogsorgusu {

listesorgusu::Tanim Tanim(const Dialect &d)
{
    // The day comes from the dialect's start-of-day expression, and the week and month from
    // FN_DATE_STR with 'W' and 'M'. TBL_PERSONEL is joined three times, as P, EK and GN, for the
    // logged user, the inserter and the updater. Each join is a left outer join, so an entry with
    // no matching user still appears with nulls. The order by REF descending puts the highest REF
    // first.
    return {QStringLiteral("select TBL_APPLOG.*, %1 as TARIH_TARIH, FN_DATE_STR(TBL_APPLOG.TARIH, 'W') as TARIH_HAFTA,\n"
                           "  FN_DATE_STR(TBL_APPLOG.TARIH, 'M') as TARIH_AY, P.ADI as PERSONEL_ADI,\n"
                           "  P.LOGIN_ID as PERSONEL_LOGIN_ID, P.EPOSTA as PERSONEL_EPOSTA, EK.LOGIN_ID as EKLEYEN_ID,\n"
                           "  GN.LOGIN_ID as GUNCELLEYEN_ID\n"
                           "from TBL_APPLOG\n"
                           "  left outer join TBL_PERSONEL P on P.REF = TBL_APPLOG.PERSONEL_REF\n"
                           "  left outer join TBL_PERSONEL EK on EK.REF = TBL_APPLOG.KAYIT_APERSONEL_REF\n"
                           "  left outer join TBL_PERSONEL GN on GN.REF = TBL_APPLOG.KAYIT_UPERSONEL_REF")
                .arg(d.startOfDayExpr(QStringLiteral("TBL_APPLOG.TARIH"))),
            {QStringLiteral("TBL_APPLOG.ACIKLAMA")},
            QStringLiteral("TBL_APPLOG.REF DESC")};
}

QList<QPair<int, QString>> Tipler()
{
    return {{1, QStringLiteral("VT işlemi")}, {3, QStringLiteral("Kritik işlem")}, {5, QStringLiteral("Arama kaydı")}};
}

QString TipAdi(int tip)
{
    // A linear search over the three codes; code 2, for example, gives an empty string.
    for (const auto &[kod, ad] : Tipler())
        if (kod == tip)
            return ad;
    return {};
}

QString FiltreKosulu(const TFiltre &f, const Dialect &d)
{
    QString r;
    // Only a positive reference filters; 0 and negative values mean every user.
    if (f.PersonelRef > 0)
        r += QStringLiteral(" AND TBL_APPLOG.PERSONEL_REF = ") + QString::number(f.PersonelRef);
    // Whole days at both ends: from the first moment of the first day to before the day after the last.
    if (f.IlkTarih.isValid())
        r += QStringLiteral(" AND TBL_APPLOG.TARIH >= ") + d.quotedDate(f.IlkTarih);
    // Example: IlkTarih and SonTarih both set to day D give TARIH >= D and TARIH < D+1, so every
    // time within D passes.
    if (f.SonTarih.isValid())
        r += QStringLiteral(" AND TBL_APPLOG.TARIH < ") + d.quotedDate(f.SonTarih.addDays(1));
    // The table name is trimmed and quoted with QuotedStr before it goes into the SQL; a blank or
    // whitespace-only name adds no condition.
    if (!f.TabloAdi.trimmed().isEmpty())
        r += QStringLiteral(" AND TBL_APPLOG.ENT_TABLE_NAME = ") + TQonDM::QuotedStr(f.TabloAdi.trimmed());
    return r;
}

} // namespace applogsorgusu
