/*
 * Tests TurkishLikePattern, a LIKE matcher with Turkish case folding. It is checked for % and _
 * wildcards, bracket sets with ranges and ^ negation, an optional escape character, and a pattern
 * with many % runs over a long text that must still return. The file also checks that
 * listesorgusu::AramaKosulu drops control characters from the search text before building its
 * condition.
 */
#include "data/turkishlike.h"
#include "data/listesorgusu.h"

#include <gtest/gtest.h>

TEST(TurkishLike, PatternsAgainstTexts)
{
    struct Case { const char *pattern; const char *text; bool matches; };
    // An empty pattern matches only empty text, and _ needs exactly one character, with ş counting
    // as one. In "[[]A]", the set [[] matches a literal '[', A matches 'a' and the trailing ] is
    // literal, so "[a]" matches.
    const Case cases[] = {
        {"%", "", true},
        {"", "", true},
        {"", "a", false},
        {"_", "", false},
        {"_", "ş", true},
        {"%ist%", "İSTANBUL", true},
        {"%IST%", "ıstanbul", true},  // I is the capital of ı
        {"%IST%", "istanbul", false}, // and not of i
        {"ab%", "abc", true},
        {"%bc", "abc", true},
        {"%b", "abc", false},
        {"a%c%e", "abcde", true},
        {"a%c%e", "abcdf", false},
        {"%aab%", "aaab", true},   // the first a's are given back to the %
        {"a%%b", "ab", true},
        {"a_c", "abc", true},
        {"a_c", "ac", false},
        {"%[Iİıi]Ş%", "şişli", true},
        {"[^a]%", "b", true},
        {"[^a]%", "a", false},
        {"[a-c]x", "bx", true},
        {"[[]A]", "[a]", true},
        {"%a%a%a%b", "aaaaaaab", true},
        {"%a%a%a%b", "aaaaaaaa", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TurkishLikePattern(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.text)), c.matches)
            << c.pattern << " / " << c.text;
}

TEST(TurkishLike, EscapeCharacterMakesTheNextOneLiteral)
{
    // The % after the backslash is literal and the final one is a wildcard. So "100% yerli"
    // matches, while "1000" fails at its fourth character, '0' against '%'.
    const TurkishLikePattern p(QStringLiteral("100\\%%"), u'\\');
    EXPECT_TRUE(p.matches(u"100% yerli"));
    EXPECT_FALSE(p.matches(u"1000"));
}

// The shape that backtracked for minutes over a 50-letter name: it has to come back at all over a
// long text, matching or not.
TEST(TurkishLike, ManyRunsOverALongTextReturn)
{
    // Ten "a%" runs then b, against 10000 letters a: without a b the match must fail, and with b
    // appended it must succeed; both calls have to return at all.
    const TurkishLikePattern p(QStringLiteral("a%a%a%a%a%a%a%a%a%a%b"));
    const QString text(10000, u'a');
    EXPECT_FALSE(p.matches(text));
    EXPECT_TRUE(p.matches(text + u'b'));
}

TEST(AramaKosulu, ControlCharactersAreDropped)
{
    // The two builds are only compared with each other, so an identity field expression and simple
    // quoting are enough.
    auto expr = [](const QString &x) { return x; };
    auto quoted = [](const QString &t) { return QLatin1Char('\'') + t + QLatin1Char('\''); };
    const QStringList fields{QStringLiteral("ADI")};
    // The explicit length of 7 keeps the embedded NUL. NUL, tab and newline must all vanish, so
    // the condition equals the one for "ABC".
    EXPECT_EQ(listesorgusu::AramaKosulu(QString::fromLatin1("A\0B\tC\n", 7), fields, expr, quoted),
              listesorgusu::AramaKosulu(QStringLiteral("ABC"), fields, expr, quoted));
    // A search made only of a NUL leaves nothing to search for, so no condition is built.
    EXPECT_TRUE(listesorgusu::AramaKosulu(QString(1, QChar(0)), fields, expr, quoted).isEmpty());
}
