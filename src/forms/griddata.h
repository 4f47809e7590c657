#pragma once
#include "data/query.h"

#include <QList>
#include <QVector>

// The rows a grid shows: a snapshot of a query's fields and rows (rows are shared, not copied).
struct TGridData
{
    QList<TField> Fields;
    QList<QVector<QVariant>> Rows;

    int FieldIndex(const QString &name) const
    {
        for (int i = 0; i < Fields.size(); ++i)
            if (Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    static TGridData FromQuery(const TQuery &q)
    {
        TGridData d;
        d.Fields = q.Fields();
        d.Rows.reserve(q.RecordCount());
        for (int i = 0; i < q.RecordCount(); ++i)
            d.Rows.append(q.Row(i));
        return d;
    }
};
