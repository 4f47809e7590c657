/*
 * Parses day-first dates and optional times typed by hand into QDate and QDateTime. TarihSaatCoz
 * reuses TarihCoz for the part before the first blank. Both return nothing instead of throwing.
 */
#include "tarihcoz.h"

#include <QRegularExpression>

namespace {

int fullYear(QStringView y)
{
    const int v = y.toInt();
    if (y.size() == 4)
        return v;
    // A two-digit year: "26" gives 2026 and "75" gives 1975.
    return v < 50 ? 2000 + v : 1900 + v;
}

std::optional<QDate> valid(int y, int m, int d)
{
    const QDate date(y, m, d);
    // Rejects dates QDate finds impossible, such as 31.04, and any year before 1900, such as a
    // four-digit "0100".
    if (!date.isValid() || y < 1900)
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> TarihCoz(QStringView text)
{
    const QString t = text.trimmed().toString();
    static const QRegularExpression digitsOnly(QStringLiteral(R"(^(\d\d)(\d\d)(\d\d|\d{4})$)"));
    // The backreference \2 forces both separators to be the same, so "15.03/26" does not match.
    static const QRegularExpression separated(QStringLiteral(R"(^(\d{1,2})([./-])(\d{1,2})\2(\d\d|\d{4})$)"));
    QRegularExpressionMatch m = digitsOnly.match(t);
    if (m.hasMatch())
        return valid(fullYear(m.capturedView(3)), m.capturedView(2).toInt(), m.capturedView(1).toInt());
    m = separated.match(t);
    if (m.hasMatch())
        return valid(fullYear(m.capturedView(4)), m.capturedView(3).toInt(), m.capturedView(1).toInt());
    return std::nullopt;
}

std::optional<QDateTime> TarihSaatCoz(QStringView text)
{
    const QString t = text.trimmed().toString();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const std::optional<QDate> date = TarihCoz(blank < 0 ? QStringView(t) : QStringView(t).left(blank));
    if (!date)
        return std::nullopt;
    if (blank < 0)
        return QDateTime(*date, QTime(0, 0));
    // Hours take one or two digits, so "930" backtracks to 9:30. Without seconds, group 3 is empty
    // and reads as 0.
    static const QRegularExpression time(QStringLiteral(R"(^(\d{1,2})[:.]?(\d\d)(?:[:.](\d\d))?$)"));
    const QRegularExpressionMatch m = time.match(QStringView(t).mid(blank + 1).trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QTime clock(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
    if (!clock.isValid())
        return std::nullopt;
    return QDateTime(*date, clock);
}
