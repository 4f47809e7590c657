#include "donemvarsayilan.h"

#include <QLocale>

TDonemVarsayilan DonemVarsayilanlari(const QDate &bugun)
{
    TDonemVarsayilan v;
    v.BaslangicTrh = QDate(bugun.year(), bugun.month(), 1).addMonths(-1).addDays(14);
    v.BitisTrh = v.BaslangicTrh.addMonths(1).addDays(-1);
    v.BordroTrh = v.BitisTrh.addDays(1);
    v.Yil = v.BitisTrh.year();
    v.Ay = v.BitisTrh.month();
    v.Kod = QStringLiteral("%1/%2").arg(v.Yil).arg(v.Ay, 2, 10, QLatin1Char('0'));
    v.Aciklama = QString::number(v.Yil) + QStringLiteral(" Yılı ")
                 + QLocale().standaloneMonthName(v.Ay, QLocale::LongFormat) + QStringLiteral(" Ayı Bordrosu");
    return v;
}
