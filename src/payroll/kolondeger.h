#pragma once
#include <QString>
#include <QVariant>

// Values of numeric columns as the payroll reads them: an empty value reads as 0; anything that is
// not a number is refused with a VemoError naming the column.
double SayiDeger(const QVariant &v, const QString &kolon);
int TamsayiDeger(const QVariant &v, const QString &kolon);
