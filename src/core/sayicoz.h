#pragma once
#include <QStringView>
#include <optional>

// Reads a number as a clerk types it. The comma is the Turkish decimal mark ("15,5"); a dot is read as
// one too when it cannot be a thousands separator: a single dot followed by one or two, or more than
// three, digits ("15.5", "0.125" as well: a group never starts with 0). A single dot before exactly
// three digits groups thousands ("1.234" is 1234). With both marks the last one is the decimal mark
// and the other groups thousands ("1.234,5", "1,234.5"). Groups after the first hold three digits.
// A leading sign is allowed, blanks around the number are ignored. No number (and the empty text):
// nothing.
std::optional<double> SayiCoz(QStringView text);
