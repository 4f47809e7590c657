#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The SQL text of a list screen: its base query plus the start condition, the extra conditions of the
// derived screen, the search condition and the order.
namespace listesorgusu {

// "1 = 1" tautologies removed: "(1=1)" alone becomes empty, "(1=1) AND" / "AND (1=1)" disappear.
QString TotolojiTemizle(QString text);

struct Parcalar
{
    QString BaslangicSartlari = QStringLiteral("(1 = 1)");
    QString EkSartlar;
    QString EkKosullar2;
};

// The WHERE condition (without the keyword); empty when nothing restricts the list.
QString Kosul(Parcalar &p);

// The search condition of a box text over the search expressions, each as "expr like (pattern)";
// searchExpr and quotedPattern come from the data module's dialect.
QString AramaKosulu(const QString &boxText, const QStringList &aramaAlanlari,
                    const std::function<QString(const QString &)> &searchExpr,
                    const std::function<QString(const QString &)> &quotedPattern);

// The whole text: base query, "WHERE " line and "ORDER BY " line.
QString SorguMetni(const QString &originalQuery, const QString &kosul, const QString &siralama);

} // namespace listesorgusu
