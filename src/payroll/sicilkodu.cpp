/*
 * Proposes, checks and locks employee codes. A proposal is the GetREF value zero-padded to five
 * digits. A taken numeric code is counted up until the table has no match, with the table write
 * lock taken first.
 */
#include "sicilkodu.h"

#include "data/qondm.h"

namespace {

QString kodMetni(qint64 n, qsizetype width)
{
    // Pads with zeros to the width: 2 at width 5 gives "00002"; a longer number is not cut.
    return QStringLiteral("%1").arg(n, int(width), 10, QLatin1Char('0'));
}

bool kodVar(TQonDM &dm, const QString &kod)
{
    return dm.RecordCountBySql(QStringLiteral("TBL_SICIL"), QStringLiteral("KOD = ") + TQonDM::QuotedStr(kod)) > 0;
}

} // namespace

QString OnerilenSicilKodu(TQonDM &dm)
{
    return kodMetni(dm.GetREF(QStringLiteral("TBL_SICIL")), 5);
}

QString BosSicilKodu(TQonDM &dm, const QString &kod)
{
    if (!kodVar(dm, kod))
        return kod;
    bool sayi = false;
    qint64 n = kod.toLongLong(&sayi);
    if (!sayi)
        return kod; // a code typed by hand is the user's to choose
    QString aday;
    // The width stays that of the typed code, so "00009" taken tries "00010" next.
    do
        aday = kodMetni(++n, kod.size());
    while (kodVar(dm, aday));
    return aday;
}

void SicilKodlariniKilitle(TQonDM &dm)
{
    const QString sql = dm.dialect().tableWriteLockSql(QStringLiteral("TBL_SICIL"));
    if (!sql.isEmpty())
        dm.RunSQL(sql);
}
