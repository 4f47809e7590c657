#pragma once
#include "sayfa.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class TRaporFonksiyonlari;
class TRaporTasarimi;
class TVeriKaynagi;

// Lays a design out over its data into pages of primitives, which the back ends (PDF, printer,
// preview, exports) draw. Per design page: the report title, then on every page the page header,
// group headers with their groups of data rows and footers, the data band row by row, the report
// summary, and at the bottom of every page the page footer. Bands grow with their growing texts and
// move to the next page when they do not fit. Two passes when [TotalPages#] is used.
//
// Names in expressions are looked up as: system variables (Page#, TotalPages#, Line#, Date, Time),
// variables, fields of the data band's source (its current row), fields of the other sources (their
// first row). Aggregates count over the rows of the band's group; in the page footer over the rows of
// the page; elsewhere over all rows.
class TRaporMotoru
{
public:
    explicit TRaporMotoru(const TRaporTasarimi &tasarim);
    ~TRaporMotoru();
    TRaporMotoru(const TRaporMotoru &) = delete;
    TRaporMotoru &operator=(const TRaporMotoru &) = delete;

    // Sources are not owned and must outlive Hazirla; added first is looked up first.
    void KaynakEkle(const TVeriKaynagi &kaynak);
    void DegiskenAta(const QString &ad, const QVariant &deger);
    // The report functions (default: the plain set, whose SabitAck gives nothing); not owned.
    void FonksiyonlariAta(const TRaporFonksiyonlari &fonksiyonlar);

    // The pages. Design errors (unknown data source, field, group) and failed expressions raise
    // VemoError naming the band or object and the expression.
    QList<TSayfa> Hazirla();

    // The checks that need no data: every expression reads, every function exists, the bands fit
    // together (one band of each single kind per page, group footers find their headers).
    static void TasarimiDenetle(const TRaporTasarimi &tasarim);

private:
    class TIc;
    std::unique_ptr<TIc> d;
};
