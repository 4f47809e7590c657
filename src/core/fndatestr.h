#pragma once
#include <QDate>
#include <QString>

// Date formatting of the database function FN_DATE_STR, in C++ so that SQLite can register it.
// `today` is the date the age is counted to. A null date gives a null string.
QString FnDateStr(const QDate &date, const QString &kind, const QDate &today);

// Number of Sunday week boundaries between two dates (as a week-based date difference counts them).
int WeekBoundariesBetween(const QDate &from, const QDate &to);
