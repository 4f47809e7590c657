#pragma once
#include <QDate>
#include <QTime>
#include <QString>
#include <QVariant>

// Display text of a value by the format of a report object:
//   number masks as FormatFloat reads them (",0.00" gives 1.234,50; ";" separates the masks of
//   positive, negative and zero values), applied to numbers;
//   date masks as "dd.mm.yyyy", "d mmmm yyyy", "hh:nn" (mm is the minute after h), applied to dates;
//   no format: the general text of the value.
// With sifirsaBos a zero number shows nothing.
QString BicimliDeger(const QVariant &deger, const QString &bicim, bool sifirsaBos = false);

// A date and time by a date mask (d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss, text in quotes
// as it is), in the program's locale.
QString TarihBicimle(const QString &bicim, const QDate &tarih, const QTime &saat = QTime(0, 0));
