#pragma once
#include "puantajraporkriteri.h"

#include <QString>
#include <QVariantMap>

class Dialect;

// The query of the payroll reports: the payroll records with their employee, period and workplace, and
// per row its group value (GRUPLAMA) and sort value (SIRALAMA). The base text carries the placeholders
// "112233 AS GRUPLAMA" and "223344 AS SIRALAMA", which the composition replaces by the chosen
// expressions before it appends the conditions and the order.
class TPuantajRaporSorgusu
{
public:
    // The base text, as the report form keeps it when it is created.
    static const QString &OriginalQuery();

    // The whole text for the criteria: placeholders replaced, "WHERE" with "(1 = 1)" and the list
    // criteria (or the single record), "ORDER BY" the grouping (when it differs from the sort) and the
    // sort. Employee codes go in as SQL strings; the workplace code as the bound value :ISYERI_KOD.
    // With the connection's dialect, a sort by names orders by the Turkish rule on every backend.
    static QString Sql(const TPuantajRaporKriteri &k, const Dialect *dialect = nullptr);
    // The bound values of Sql(k).
    static QVariantMap Parametreler(const TPuantajRaporKriteri &k);
};
