/*
 * Proposes a new payroll period from a year and month. The proposal for today is the proposal for
 * today's month.
 */
#include "donemvarsayilan.h"

#include <QLocale>

TDonemVarsayilan DonemVarsayilanlari(const QDate &bugun)
{
    return DonemAyVarsayilanlari(bugun.year(), bugun.month());
}

TDonemVarsayilan DonemAyVarsayilanlari(int yil, int ay)
{
    TDonemVarsayilan v;
    // An invalid month, or a date that QDate refuses, leaves every field at its default.
    if (ay < 1 || ay > 12 || !QDate(yil, ay, 1).isValid())
        return v;
    // For 2024 and 1: 1 Jan less a month is 1 Dec 2023, plus 14 days gives 15 Dec 2023, and the
    // end is 14 Jan 2024. Yil and Ay therefore come from the end date.
    v.BaslangicTrh = QDate(yil, ay, 1).addMonths(-1).addDays(14);
    v.BitisTrh = v.BaslangicTrh.addMonths(1).addDays(-1);
    v.BordroTrh = v.BitisTrh.addDays(1);
    v.Yil = v.BitisTrh.year();
    v.Ay = v.BitisTrh.month();
    v.Kod = QStringLiteral("%1/%2").arg(v.Yil).arg(v.Ay, 2, 10, QLatin1Char('0'));
    v.Aciklama = QString::number(v.Yil) + QStringLiteral(" Yılı ")
                 + QLocale().standaloneMonthName(v.Ay, QLocale::LongFormat) + QStringLiteral(" Ayı Bordrosu");
    return v;
}
