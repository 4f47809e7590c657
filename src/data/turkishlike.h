#pragma once
#include <QString>
#include <QVector>

// A LIKE pattern as a Turkish case-insensitive server reads it: % any run, _ any one character,
// [abc], [a-c] and [^abc] classes, and an optional escape character. Letters compare by the
// Turkish case rule (i = İ, ı = I).
class TurkishLikePattern
{
public:
    explicit TurkishLikePattern(const QString &pattern, QChar escape = QChar());
    bool matches(QStringView text) const;

private:
    enum class Kind { Literal, AnyOne, AnyRun, Class };
    struct Item
    {
        Kind kind;
        char16_t ch = 0;          // Literal: upper-cased character
        bool negated = false;     // Class
        QVector<std::pair<char16_t, char16_t>> ranges; // Class: upper-cased ranges
    };
    bool itemMatches(const Item &it, QChar c) const;
    QVector<Item> m_items;
};
