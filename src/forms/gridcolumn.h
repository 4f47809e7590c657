#pragma once
#include "data/schema.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>

// How a column shows its values.
enum class TGridColumnKind {
    Auto,     // as the record lists show a value of the field's type (FieldValueText)
    Text,
    Number,   // Decimals digits after the comma, thousands separated when Thousands
    Date,     // 15.03.2024
    DateTime, // 15.03.2024 14:05
    Check,    // 1 / 0 shown as a check box
    LookUp    // a coded value shown by its caption
};

enum class TGridSortOrder { None, Asc, Desc };

struct TLookUpItem
{
    QVariant Value;
    QString Caption;
    QIcon Icon = {}; // shown before the caption when set
};

// One column of a data grid: what it shows (field, caption, kind) and how the user arranged it
// (order, width, visibility, sorting, grouping).
struct TGridColumn
{
    QString FieldName;
    QString Caption;
    int Width = 100;
    bool Visible = true;
    int Index = -1; // place among the columns as shown; -1: after the others
    TGridColumnKind Kind = TGridColumnKind::Auto;
    int Decimals = 2;
    bool Thousands = true;
    bool BlankZero = false; // Number: a value that shows as zero shows as an empty cell
    Qt::Alignment Alignment; // empty: by kind (numbers right, check boxes centred, the rest left)
    TGridSortOrder SortOrder = TGridSortOrder::None;
    int SortIndex = -1;  // position among the sorted columns
    int GroupIndex = -1; // level of grouping; -1 when not grouped

    static TGridColumn Text(const QString &field, const QString &caption, int width = 100);
    static TGridColumn Number(const QString &field, const QString &caption, int decimals = 2, int width = 90);
    static TGridColumn Integer(const QString &field, const QString &caption, int width = 70); // no separators
    static TGridColumn Date(const QString &field, const QString &caption, int width = 80);
    static TGridColumn DateTime(const QString &field, const QString &caption, int width = 120);
    static TGridColumn Check(const QString &field, const QString &caption, int width = 50);
    static TGridColumn LookUp(const QString &field, const QString &caption, const QList<TLookUpItem> &items,
                              int width = 100);
    TGridColumn &Hidden() { Visible = false; return *this; }
    TGridColumn &BlankZeros() { BlankZero = true; return *this; }

    void SetLookUpItems(const QList<TLookUpItem> &items);
    const QList<TLookUpItem> &LookUpItems() const { return m_lookUp; }
    // The icon of a LookUp column's value; null when it has none.
    QIcon LookUpIcon(const QVariant &value) const;

    // The text a cell shows for a value of a field of the given type.
    QString Text(const QVariant &value, schema::ColType fieldType) const;
    Qt::Alignment EffectiveAlignment(schema::ColType fieldType) const;
    bool Shown() const { return Visible && GroupIndex < 0; } // a grouped column shows in its group rows

private:
    QList<TLookUpItem> m_lookUp;
    QHash<QString, QString> m_lookUpText; // value text -> caption
    QHash<QString, QIcon> m_lookUpIcon;   // value text -> icon, for the items that have one
};
