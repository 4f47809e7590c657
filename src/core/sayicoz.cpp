#include "sayicoz.h"

#include <QList>
#include <QString>

namespace {

bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > u'9')
            return false;
    return true;
}

// "1.234.567" by the given separator: the first group 1-3 digits not starting with 0 (unless it is the
// only digit of a plain "0"), every further group exactly three digits.
bool validGroups(QStringView s, QChar sep)
{
    const QList<QStringView> groups = s.split(sep);
    if (groups.size() < 2)
        return allDigits(s);
    const QStringView first = groups.first();
    if (first.isEmpty() || first.size() > 3 || !allDigits(first) || first.front() == u'0')
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3 || !allDigits(groups[i]))
            return false;
    return true;
}

std::optional<double> fromParts(bool negative, QStringView whole, QChar groupSep, QStringView fraction)
{
    if (!validGroups(whole, groupSep) || !allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    QString plain = whole.toString().remove(groupSep);
    if (plain.isEmpty())
        plain = QStringLiteral("0");
    if (!fraction.isEmpty())
        plain += QLatin1Char('.') + fraction.toString();
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -v : v;
}

} // namespace

std::optional<double> SayiCoz(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype lastDot = text.lastIndexOf(u'.');
    const qsizetype lastComma = text.lastIndexOf(u',');
    if (lastDot < 0 && lastComma < 0)
        return fromParts(negative, text, u'.', {});
    if (lastDot >= 0 && lastComma >= 0) {
        // Both marks: the last one is the decimal mark and appears once.
        const bool commaDecimal = lastComma > lastDot;
        const qsizetype at = commaDecimal ? lastComma : lastDot;
        const QChar group = commaDecimal ? u'.' : u',';
        return fromParts(negative, text.left(at), group, text.mid(at + 1));
    }
    if (lastComma >= 0) {
        if (text.count(u',') > 1)
            return std::nullopt;
        return fromParts(negative, text.left(lastComma), u'.', text.mid(lastComma + 1));
    }
    // Dots only: several group thousands; a single one is a decimal mark unless it stands before
    // exactly three digits of a valid grouping.
    if (text.count(u'.') > 1)
        return fromParts(negative, text, u'.', {});
    const QStringView whole = text.left(lastDot);
    const QStringView after = text.mid(lastDot + 1);
    if (after.size() == 3 && validGroups(text, u'.'))
        return fromParts(negative, text, u'.', {});
    return fromParts(negative, whole, u',', after);
}
