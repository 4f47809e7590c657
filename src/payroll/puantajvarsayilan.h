#pragma once
#include "bordrohesap.h"

#include <QDate>

// The defaults of a new payroll record, also applied by "Tekrar Hesapla": keys and payroll type from
// the employee, fixed amounts, then the days, the hourly rate and the child allowances (or the
// attendance fee for payroll types 5 and 7), and a recalculation.
//
// An attendance-fee employee without an earning named "huzur" gets only the fixed amounts, and the
// function fails with "Huzur hakkı hesaplanabilmesi için en az bir kazanç adının içinde "Huzur"
// kelimesi geçmelidir." after calculating them.
void PuantajVarsayilanlariUygula(TBordroHesap &hesap, TPuantaj &r);

// A date column's value (a date, a date-time or its stored text) as a date; invalid when empty.
QDate TarihDegeri(const QVariant &v);

// Whether an employment from `giris` to `cikis` (invalid: still employed) overlaps the pay interval
// `bas`-`bit`: the period list's condition. Without a hire date an employee works in no period.
bool DonemdeCalisiyor(const QDate &giris, const QDate &cikis, const QDate &bas, const QDate &bit);

// The days a new record proposes: the period's day count D when the employee works the whole interval
// (or the period has no dates), otherwise the calendar days worked inside it, never more than D.
int DonemdeCalisilanGun(const TPuantajBaglam &c);
