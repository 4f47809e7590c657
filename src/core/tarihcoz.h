#pragma once
#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <optional>

// Reads a date as a clerk types it, day first: "15032026", "150326", "15.03.2026", "1.3.2026",
// "15/03/26" or "15-03-2026". A two-digit year below 50 is in this century, from 50 on in the last.
// No date (also the empty text, or a day the month does not have): nothing.
std::optional<QDate> TarihCoz(QStringView text);

// A date as TarihCoz reads it, then after a blank the time of day: "14:30", "14.30", "1430", "9:05",
// "14:30:15". Without a time the day begins (00:00). A time that does not exist (25:00, 14:60): nothing.
std::optional<QDateTime> TarihSaatCoz(QStringView text);
