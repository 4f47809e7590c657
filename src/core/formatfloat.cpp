/*
 * Formats a number by a mask of up to three ';'-separated sections (positive, negative, zero). In
 * the output, ',' in the mask groups thousands with '.' and the decimal sign is ','. Each section
 * is parsed into a Mask of prefix, suffix and digit counts, and formatAbs renders the absolute
 * value; quoted text passes through as literal.
 */
#include "formatfloat.h"

#include <QStringList>
#include <cmath>

namespace {

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// Splits at ";" outside quotes.
QStringList splitSections(const QString &format)
{
    QStringList out;
    QString cur;
    QChar quote;
    // Quote characters are kept in the section text; literal removes them later.
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

struct Mask
{
    QString prefix;
    QString suffix;
    bool thousands = false;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool hasDigits = false;
};

// Literal text of a mask part: quotes removed.
QString literal(QStringView s)
{
    QString out;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

Mask parseMask(const QString &section)
{
    Mask m;
    int first = -1;
    int last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (isPlaceholder(c)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // With no placeholder, the whole section is literal text, printed the same for any value.
    if (first < 0) {
        m.prefix = literal(section);
        return m;
    }
    m.hasDigits = true;
    m.prefix = literal(QStringView(section).left(first));
    m.suffix = literal(QStringView(section).mid(last + 1));
    bool afterPoint = false;
    // Only the span from the first to the last placeholder counts. A ',' anywhere in it turns on
    // grouping, a '0' before the point raises minInt, and after the point '0' raises both the
    // minimum and maximum decimals while '#' raises only the maximum; "#,##0.0#" gives grouping,
    // minInt 1, minDec 1, maxDec 2.
    for (int i = first; i <= last; ++i) {
        const QChar c = section[i];
        if (c == u',') {
            m.thousands = true;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (afterPoint) {
            if (c == u'0')
                m.minDec = ++m.maxDec;
            else if (c == u'#')
                ++m.maxDec;
        } else if (c == u'0') {
            ++m.minInt;
        }
    }
    return m;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // Puts a dot before each group of three digits counted from the right: "1234567" becomes
        // "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += digits[i];
    }
    return out;
}

double roundTo(double absValue, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(absValue * scale) / scale; // std::round: halves away from zero
}

QString formatAbs(const Mask &m, double absValue)
{
    if (!m.hasDigits)
        return m.prefix;
    const double rounded = roundTo(absValue, m.maxDec);
    // Formats with maxDec decimals, then drops trailing zeros beyond minDec: 3.1 with "0.0#"
    // prints "3,10" and then "3,1".
    QString text = QString::number(rounded, 'f', m.maxDec);
    QString intPart = text.section(u'.', 0, 0);
    QString decPart = m.maxDec > 0 ? text.section(u'.', 1, 1) : QString();
    while (decPart.size() > m.minDec && decPart.endsWith(u'0'))
        decPart.chop(1);
    // A lone zero integer part is dropped when the mask has no '0' before the point, so "#.00"
    // shows 0.5 as ",50".
    if (intPart == u"0" && m.minInt == 0)
        intPart.clear();
    while (intPart.size() < m.minInt)
        intPart.prepend(u'0');
    if (m.thousands)
        intPart = groupThousands(intPart);
    QString number = intPart;
    if (!decPart.isEmpty())
        number += u',' + decPart;
    return m.prefix + number + m.suffix;
}

} // namespace

QString FormatFloat(const QString &format, double value)
{
    if (format.isEmpty())
        return FormatFloat(QStringLiteral("0.##############"), value);
    const QStringList sections = splitSections(format);
    // The zero section is used only for exactly 0.0, and the negative section gets the absolute
    // value with no sign added; an empty section falls back to the first.
    if (value == 0.0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatAbs(parseMask(sections[2]), 0.0);
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatAbs(parseMask(sections[1]), -value);
    const Mask m = parseMask(sections[0]);
    const QString text = formatAbs(m, std::fabs(value));
    // A value that rounds to zero shows no sign.
    const bool negative = value < 0 && m.hasDigits && roundTo(-value, m.maxDec) != 0.0;
    return negative ? u'-' + text : text;
}
