#pragma once
#include <QString>

enum class TSummaryKind { Count, Sum, Min, Max, Average };

// A summary shown in the footer under a column, or in every group row ("1.234 Kayıt", a sum).
// Format is a FormatFloat mask such as ",0 Kayıt" or ",0.00"; empty: the column's own number form.
struct TGridSummary
{
    QString FieldName;
    TSummaryKind Kind = TSummaryKind::Count;
    QString Format;
};
