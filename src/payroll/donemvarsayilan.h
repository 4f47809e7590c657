#pragma once
#include <QDate>
#include <QString>

// The proposal for a new payroll period from "today" (the server's date): the pay interval runs
// from the 15th of last month to the 14th of this month, the payroll is dated the 15th.
struct TDonemVarsayilan
{
    QDate BaslangicTrh;
    QDate BitisTrh;
    QDate BordroTrh;
    int Yil = 0;
    int Ay = 0;
    QString Kod;      // 2024/03
    QString Aciklama; // 2024 Yılı Mart Ayı Bordrosu (month name in the default locale)
};

TDonemVarsayilan DonemVarsayilanlari(const QDate &bugun);
// The same proposal for the period of a given year and month (its pay interval ends on the 14th of
// that month); a month outside 1-12 gives an empty proposal.
TDonemVarsayilan DonemAyVarsayilanlari(int yil, int ay);
