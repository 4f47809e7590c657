#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class TIfadeBaglami;
struct TIfadeDugumu;

// A name in brackets an expression refers to: [AD] or [Kaynak."AD"].
struct TIfadeAdi
{
    QString Kaynak;
    QString Ad;
};

// One expression of the report language, read once and evaluated for every row:
//   [FIELD], [Source."FIELD"], [Page#], bare names   fields, variables, system variables
//   12, 12.5, 'text' ('' inside for a quote)       constants
//   + - * /, unary -                               arithmetic; + joins when a side is text
//   &                                              joins texts
//   = <> < > <= >=, and, or, not                   comparisons and logic
//   IIF(c, a, b), SUM/COUNT/AVG/MIN/MAX(x), F(...) choice, aggregates, report functions
// Reading fails with a Turkish VemoError naming the expression and what is wrong, also for a function
// that does not exist or is called with the wrong number of arguments.
class TIfade
{
public:
    TIfade() = default;
    static TIfade Coz(const QString &metin);

    QVariant Degerlendir(TIfadeBaglami &baglam) const;
    const QString &Metin() const { return m_metin; }
    bool Bos() const { return !m_kok; }

    // Every name in brackets (or bare) the expression refers to, aggregates' arguments included.
    QList<TIfadeAdi> Adlar() const;
    // Whether an aggregate appears in it.
    bool ToplamVar() const;

private:
    TIfade(QString metin, std::shared_ptr<const TIfadeDugumu> kok) : m_metin(std::move(metin)), m_kok(std::move(kok)) {}
    friend class TIfadeCozucu;
    QString m_metin;
    std::shared_ptr<const TIfadeDugumu> m_kok;
};

// Value helpers of the language, shared with the report functions.
namespace ifadedeger {
// A number from a value: numbers, booleans, number texts ("12,5" and "12.5"), null as 0. Anything
// else raises VemoError naming what was given.
double Sayi(const QVariant &v);
QString Metin(const QVariant &v); // the general display text of a value
bool Dogru(const QVariant &v);
bool SayiMi(const QVariant &v);
// A date from a date, a date-time, a day number or a date text (ISO or as a clerk types it); invalid otherwise.
QDate Tarih(const QVariant &v);
// -1, 0 or 1 as the comparison operators of the language order two values.
int Karsilastir(const QVariant &a, const QVariant &b);
} // namespace ifadedeger
