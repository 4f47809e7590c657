#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The SQL text of a list screen: its base query plus the start condition, the extra conditions of the
// derived screen, the search condition and the order.
namespace listesorgusu {

// "1 = 1" tautologies removed: "(1=1)" alone becomes empty, "(1=1) AND" / "AND (1=1)" disappear.
QString TotolojiTemizle(QString text);

// A list screen's query as its domain defines it: the base query (no WHERE, no ORDER BY), the
// expressions the search box looks in, and the order (empty: the newest key first).
struct Tanim
{
    QString Sorgu;
    QStringList AramaAlanlari;
    QString Siralama;
};

struct Parcalar
{
    QString BaslangicSartlari = QStringLiteral("(1 = 1)");
    QString EkSartlar;
    QString EkKosullar2;
};

// The WHERE condition (without the keyword); empty when nothing restricts the list.
QString Kosul(Parcalar &p);

// The search condition of a box text over the search expressions, each as "expr like (pattern)";
// searchExpr and quotedPattern come from the data module's dialect. Control characters in the box
// text are dropped.
QString AramaKosulu(const QString &boxText, const QStringList &aramaAlanlari,
                    const std::function<QString(const QString &)> &searchExpr,
                    const std::function<QString(const QString &)> &quotedPattern);

// The whole text: base query, "WHERE " line and "ORDER BY " line.
QString SorguMetni(const QString &originalQuery, const QString &kosul, const QString &siralama);

// Every column of a table with the login names of the users who added (EKLEYEN_ID) and last changed
// (GUNCELLEYEN_ID) each row: the base query of the plain lists.
QString KayitciliListeSorgusu(const QString &table);

// The change history list (TBL_APPLOG with the user's login name), and its condition for one record
// of a table; a record without a key matches no entry.
Tanim KayitGecmisiTanimi();
QString KayitGecmisiKosulu(const QString &table, int key);

} // namespace listesorgusu
