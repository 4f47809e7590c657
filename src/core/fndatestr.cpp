/*
 * Builds the FN_DATE_STR texts (week of month, month, birthday or age) from a date, matching the
 * kind after upper-casing it with AnsiUpperCaseTr.
 */
#include "fndatestr.h"
#include "turkishcase.h"

namespace {

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString ageText(const QDate &birth, const QDate &today)
{
    // Counts full years, then months since the last anniversary, then days since the last monthly
    // date. When today's day of the month is before the birth day, the month not yet completed is
    // taken off.
    int years = today.year() - birth.year();
    if (birth.month() > today.month() || (birth.month() == today.month() && birth.day() > today.day()))
        --years;
    const QDate anniversary = birth.addYears(years);
    int months = (today.year() * 12 + today.month()) - (anniversary.year() * 12 + anniversary.month());
    if (birth.day() > today.day())
        --months;
    const int days = int(anniversary.addMonths(months).daysTo(today));
    QString s;
    // Under one year shows months and days, from one to five years adds the years, and from six on
    // shows only years.
    if (years < 1)
        s = QStringLiteral("%1 ay %2 gün").arg(months).arg(days);
    else if (years < 6)
        s = QStringLiteral("%1 yaş %2 ay %3 gün").arg(years).arg(months).arg(days);
    else
        s = QStringLiteral("%1 yaş").arg(years);
    return s.trimmed();
}

} // namespace

int WeekBoundariesBetween(const QDate &from, const QDate &to)
{
    // Julian day 0 is a Monday, so (jd + 1) / 7 steps up on every Sunday.
    return int((to.toJulianDay() + 1) / 7 - (from.toJulianDay() + 1) / 7);
}

QString FnDateStr(const QDate &date, const QString &kind, const QDate &today)
{
    if (!date.isValid())
        return QString();
    static const QString sep = QStringLiteral(" / ");
    const QString k = AnsiUpperCaseTr(kind);
    if (k == u"W" || k == u"H" || k == u"HAFTA" || k == u"WEEK") {
        // The week is the number of Sunday boundaries since the 1st, plus one: in a month that
        // starts on a Saturday, the 2nd is in week 2.
        const QDate first(date.year(), date.month(), 1);
        return QString::number(date.year()) + sep + two(date.month()) + sep
               + two(WeekBoundariesBetween(first, date) + 1);
    }
    if (k == u"A" || k == u"M" || k == u"AY" || k == u"MONTH")
        return QString::number(date.year()) + sep + two(date.month());
    if (k == u"DG" || k == u"BD" || k == u"DOGUM" || k == u"DOGUM GUNU" || k == u"BIRTH DAY")
        return two(date.month()) + sep + two(date.day());
    if (k == u"Y" || k == u"YAS" || k == u"AGE")
        return ageText(date, today);
    // An unknown kind gives this error text instead of a null string.
    return QStringLiteral("(FN_DATE_STR) YANLIŞ ARGÜMAN");
}
