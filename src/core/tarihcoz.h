#pragma once
#include <QDate>
#include <QStringView>
#include <optional>

// Reads a date as a clerk types it, day first: "15032026", "150326", "15.03.2026", "1.3.2026",
// "15/03/26" or "15-03-2026". A two-digit year below 50 is in this century, from 50 on in the last.
// No date (also the empty text, or a day the month does not have): nothing.
std::optional<QDate> TarihCoz(QStringView text);
