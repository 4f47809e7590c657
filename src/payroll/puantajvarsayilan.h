#pragma once
#include "bordrohesap.h"

// The defaults of a new payroll record, also applied by "Tekrar Hesapla": keys and payroll type from
// the employee, fixed amounts, then the days, the hourly rate and the child allowances (or the
// attendance fee for payroll types 5 and 7), and a recalculation.
//
// An attendance-fee employee without an earning named "huzur" gets only the fixed amounts, and the
// function fails with "Huzur hakkı hesaplanabilmesi için en az bir kazanç adının içinde "Huzur"
// kelimesi geçmelidir." after calculating them.
void PuantajVarsayilanlariUygula(TBordroHesap &hesap, TPuantaj &r);
