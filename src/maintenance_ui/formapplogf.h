#pragma once
#include "forms/formorj.h"

#include <QVector>
#include <QVariant>

class TQuery;

// "Akış Kaydı Ayrıntısı": one audit entry, every column, read only. Opening it writes no entry.
class TFormAppLogF : public TFormOrj
{
    Q_OBJECT
public:
    // The entry is the current row of the log list's query.
    TFormAppLogF(const TQuery &kayit, QWidget *parent = nullptr);
};
