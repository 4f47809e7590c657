/*
 * Normalises names, e-mail addresses, upper-case keys and file names with Turkish-aware letter
 * tables and the Turkish case functions. IsimDuzelt trims the name and then picks a case mode.
 * Title case walks the text one character at a time through startsWord and fixes company suffixes
 * afterwards. EPostaDuzelt splits on separators and sends each item through addressPart,
 * lower-casing and a Latin-letter filter. StrTemizle upper-cases the text and keeps only plain
 * Latin forms.
 */
#include "textrules.h"

#include "turkishcase.h"

#include <QStringList>

namespace {

// The letters the name rules know, paired by position; "ı" pairs with "I" and "i" with "İ".
const QString &lowerLetters()
{
    static const QString s = QStringLiteral("aäbcçdeéèfgğhıijklmnoöpqrsştuüvwxyz");
    return s;
}

const QString &upperLetters()
{
    static const QString s = QStringLiteral("AÄBCÇDEÉÈFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    return s;
}

// Characters outside the table, such as digits, blanks or "â", come back unchanged.
QChar tableUpper(QChar c)
{
    const qsizetype i = lowerLetters().indexOf(c);
    return i < 0 ? c : upperLetters()[i];
}

QChar tableLower(QChar c)
{
    const qsizetype i = upperLetters().indexOf(c);
    return i < 0 ? c : lowerLetters()[i];
}

QString tableUpper(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = tableUpper(c);
    return r;
}

bool isBlankOrControl(QChar c)
{
    // Blanks and every control code up to 32 count, so tabs and line breaks at either end are
    // trimmed as well.
    return c.unicode() <= 32;
}

QString trimmed(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && isBlankOrControl(s[from]))
        ++from;
    while (to > from && isBlankOrControl(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

QString withoutControlCharacters(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (c.unicode() >= 32)
            r += c;
    return r;
}

// A word starts after anything but a letter or an apostrophe; "ve" between blanks stays lower case.
// Any letter counts, also those outside the tables ("â" of "Kâzım").
bool startsWord(const QString &s, qsizetype i)
{
    const QChar previous = s[i - 1];
    // The apostrophe keeps suffixes in lower case: "ali'nin" becomes "Ali'nin".
    if (previous.isLetter() || previous == u'\'')
        return false;
    return tableUpper(s.mid(i - 1, 4)) != u" VE ";
}

QString titleCase(const QString &name)
{
    QString r = withoutControlCharacters(name);
    // Trace of "ali ve veli spa": the "a" at 0 goes up. The "v" at 4 stays down because " ve "
    // starts at the blank before it. The "v" at 7 goes up. The suffix steps then give "Ali ve Veli
    // S.p.A.".
    for (qsizetype i = 0; i < r.size(); ++i)
        r[i] = (i == 0 || startsWord(r, i)) ? tableUpper(r[i]) : tableLower(r[i]);
    r.replace(QStringLiteral(" Gmbh"), QStringLiteral(" GmbH"), Qt::CaseInsensitive);
    r.replace(QStringLiteral(" Ve "), QStringLiteral(" ve "));
    r.replace(QStringLiteral(" And "), QStringLiteral(" and "));
    r.replace(QStringLiteral(" S.P.A."), QStringLiteral(" S.p.A."), Qt::CaseInsensitive);
    // Only a trailing " Spa" is rewritten; the same word elsewhere keeps its title case.
    if (r.endsWith(QStringLiteral(" Spa")))
        r = r.left(r.size() - 4) + QStringLiteral(" S.p.A.");
    return r;
}

QString titleCaseWithSurnameInCapitals(const QString &name)
{
    const QString r = titleCase(name);
    const qsizetype lastBlank = r.lastIndexOf(u' ');
    // With no blank, lastIndexOf gives -1 and the whole name is capitalised: "ali veli" gives "Ali
    // VELİ" and "ali" gives "ALİ".
    return r.left(lastBlank + 1) + AnsiUpperCaseTr(r.mid(lastBlank + 1));
}

// The part of an item such as "<ali@example.com>" that holds the address.
QString addressPart(const QString &item)
{
    const qsizetype lt = item.indexOf(u'<');
    if (lt < 0)
        return item;
    const qsizetype gt = item.indexOf(u'>');
    if (gt - lt < 8)
        return item.left(lt);
    return item.mid(lt + 1, gt - lt - 1);
}

QChar plainAddressChar(QChar c)
{
    switch (c.unicode()) {
    case u'ı': return u'i';
    case u'ü': return u'u';
    case u'ö': return u'o';
    case u'ğ': return u'g';
    case u'ç': return u'c';
    case u'ş': return u's';
    default: return c;
    }
}

bool isAddressChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
           || u == u'.' || u == u'<' || u == u'>' || u == u'@' || u == u'_';
}

QString cleanAddress(const QString &item)
{
    // AnsiLowerCaseTr turns "I" into "ı" and "İ" into "i"; both end up as "i".
    const QString lower = AnsiLowerCaseTr(trimmed(addressPart(item)));
    QString r;
    r.reserve(lower.size());
    for (QChar c : lower) {
        const QChar plain = plainAddressChar(c);
        // Turkish letters are mapped to plain ones before the filter, so "ş" becomes "s" and is
        // not dropped. Anything else outside a-z, A-Z, 0-9 and "-._@<>" is removed.
        if (isAddressChar(plain))
            r += plain;
    }
    return r;
}

// The plain Latin form of one upper-case character; empty when it is dropped.
QString plainLatin(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return QString(c);
    switch (u) {
    case u'Â': case u'Ä': return QStringLiteral("A");
    case u'Æ': case u'æ': return QStringLiteral("AE");
    case u'Ç': return QStringLiteral("C");
    case u'Ñ': case u'ñ': return QStringLiteral("N");
    case u'Ö': return QStringLiteral("O");
    case u'Û': case u'Ü': return QStringLiteral("U");
    case u'ß': return QStringLiteral("SS");
    case u'Ğ': return QStringLiteral("G");
    case u'İ': return QStringLiteral("I");
    case u'Ş': return QStringLiteral("S");
    default: return QString();
    }
}

} // namespace

QString IsimDuzelt(const QString &name, int mode)
{
    QString r = trimmed(name);
    // One pass over non-overlapping pairs: three blanks become two, and four also become two.
    r.replace(QStringLiteral("  "), QStringLiteral(" "));
    switch (mode) {
    case 1: return titleCase(r);
    case 2: return AnsiUpperCaseTr(r);
    case 3: return AnsiLowerCaseTr(r);
    case 4: return titleCaseWithSurnameInCapitals(r);
    default: return r;
    }
}

QString EPostaDuzelt(const QString &addresses)
{
    QString separated = addresses;
    // Without this step a CR LF would become two separators and add an empty item.
    separated.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // one line break, one separator
    for (QChar &c : separated)
        if (c == u',' || c == u' ' || c == u'\r' || c == u'\n')
            c = u';';
    QStringList items = separated.split(u';');
    for (QString &item : items)
        item = cleanAddress(item);
    return items.join(u';');
}

QString StrTemizle(const QString &text)
{
    QString r;
    for (QChar c : AnsiUpperCaseTr(text))
        r += plainLatin(c);
    return r;
}

QString DosyaAdiDuzelt(const QString &name)
{
    static const QString forbidden = QStringLiteral("<>/\\:*?|");
    QString r = name;
    for (QChar &c : r)
        if (forbidden.contains(c))
            c = u'_';
    return r;
}
