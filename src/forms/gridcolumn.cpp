/*
 * Column descriptions for the data grids, and how each column turns a cell value into display text
 * and alignment. Every static factory goes through `make` and then sets only what differs for its
 * kind. A LookUp column keeps two hash maps keyed by `lookUpKey`, and `SetLookUpItems` rebuilds
 * them. `Text` and `LookUpIcon` then find an item's caption or icon whatever numeric type the
 * stored value arrives as.
 */
#include "gridcolumn.h"

#include "data/query.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

const QLocale &turkish()
{
    // Built once, on the first call, and shared by every number format after that, so Number cells
    // always use the Turkish separators whatever the program's locale is.
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

// Codes compare by their text so that 1, 1.0 and "1" find the same caption.
QString lookUpKey(const QVariant &v)
{
    // A whole double such as 3.0 becomes qint64 3, compares equal and gives "3", the same key as
    // the integer 3. A value like 2.5 differs from 2, so it falls through to its plain text.
    // Integers and strings go straight to `toString`.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return v.toString();
}

TGridColumn make(const QString &field, const QString &caption, int width, TGridColumnKind kind)
{
    TGridColumn c;
    c.FieldName = field;
    c.Caption = caption;
    c.Width = width;
    c.Kind = kind;
    return c;
}

} // namespace

TGridColumn TGridColumn::Text(const QString &field, const QString &caption, int width)
{
    return make(field, caption, width, TGridColumnKind::Text);
}

TGridColumn TGridColumn::Number(const QString &field, const QString &caption, int decimals, int width)
{
    TGridColumn c = make(field, caption, width, TGridColumnKind::Number);
    c.Decimals = decimals;
    return c;
}

TGridColumn TGridColumn::Integer(const QString &field, const QString &caption, int width)
{
    TGridColumn c = make(field, caption, width, TGridColumnKind::Number);
    c.Decimals = 0;
    c.Thousands = false;
    return c;
}

TGridColumn TGridColumn::Date(const QString &field, const QString &caption, int width)
{
    return make(field, caption, width, TGridColumnKind::Date);
}

TGridColumn TGridColumn::DateTime(const QString &field, const QString &caption, int width)
{
    return make(field, caption, width, TGridColumnKind::DateTime);
}

TGridColumn TGridColumn::Check(const QString &field, const QString &caption, int width)
{
    return make(field, caption, width, TGridColumnKind::Check);
}

TGridColumn TGridColumn::LookUp(const QString &field, const QString &caption, const QList<TLookUpItem> &items,
                                int width)
{
    TGridColumn c = make(field, caption, width, TGridColumnKind::LookUp);
    // Going through `SetLookUpItems` instead of assigning `m_lookUp` directly is what fills the
    // caption and icon maps.
    c.SetLookUpItems(items);
    return c;
}

void TGridColumn::SetLookUpItems(const QList<TLookUpItem> &items)
{
    m_lookUp = items;
    // The maps are emptied first, so a second call drops the old captions. Items with the same key
    // overwrite each other in the maps, so the last one wins, while `m_lookUp` keeps them all.
    m_lookUpText.clear();
    m_lookUpIcon.clear();
    for (const TLookUpItem &i : items) {
        m_lookUpText.insert(lookUpKey(i.Value), i.Caption);
        if (!i.Icon.isNull())
            m_lookUpIcon.insert(lookUpKey(i.Value), i.Icon);
    }
}

QIcon TGridColumn::LookUpIcon(const QVariant &value) const
{
    // Columns of any other kind, and null values, have no icon; a key that is missing also gives a
    // null icon.
    if (Kind != TGridColumnKind::LookUp || value.isNull())
        return {};
    return m_lookUpIcon.value(lookUpKey(value));
}

QString TGridColumn::Text(const QVariant &value, schema::ColType fieldType) const
{
    // A null or invalid value shows as an empty cell, whatever the kind.
    if (value.isNull() || !value.isValid())
        return QString();
    switch (Kind) {
    case TGridColumnKind::Auto: return FieldValueText(value, fieldType);
    case TGridColumnKind::Text: return value.toString();
    case TGridColumnKind::Number: {
        const double v = value.toDouble();
        // The threshold is half a unit of the last shown digit. With Decimals 2 it is 0.005, so
        // 0.004, which would print as "0,00", shows as blank.
        if (BlankZero && std::abs(v) < 0.5 * std::pow(10.0, -Decimals))
            return QString();
        QString s = turkish().toString(v, 'f', Decimals);
        // With Thousands off, the group separators are stripped after formatting: 12345 with 0
        // decimals is formatted as "12.345" and becomes "12345".
        if (!Thousands)
            s.remove(turkish().groupSeparator());
        return s;
    }
    case TGridColumnKind::Date: return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    case TGridColumnKind::DateTime: return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    // Any nonzero value counts as "Evet".
    case TGridColumnKind::Check: return value.toInt() != 0 ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case TGridColumnKind::LookUp: {
        const QString key = lookUpKey(value);
        // A code missing from the list shows as it is rather than as an empty cell.
        return m_lookUpText.value(key, key);
    }
    }
    // Reached only if Kind holds a value outside the enum.
    return value.toString();
}

Qt::Alignment TGridColumn::EffectiveAlignment(schema::ColType fieldType) const
{
    // An explicit alignment wins; empty flags convert to false.
    if (Alignment)
        return Alignment;
    switch (Kind) {
    case TGridColumnKind::Number: return Qt::AlignRight | Qt::AlignVCenter;
    case TGridColumnKind::Check: return Qt::AlignCenter;
    case TGridColumnKind::Auto:
        // For Auto, the alignment follows the field's type, so numeric fields line up on the right
        // as Number columns do.
        if (fieldType == schema::ColType::Float || fieldType == schema::ColType::Integer)
            return Qt::AlignRight | Qt::AlignVCenter;
        break;
    default: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
