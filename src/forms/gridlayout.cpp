/*
 * Converts between grid columns and a stored layout. Capture copies each column's arrangement into
 * a ColumnState; ApplyTo and BuildColumns write states back, matching columns by field name
 * without regard to case. Save, Load and Remove keep the layout in the QSettings group made from
 * the registry-style key. Save replaces the whole group and writes a version number, and Load
 * gives nothing back unless that number matches. Only the arranged settings and the caption are
 * stored, never a column's kind or other definition.
 */
#include "gridlayout.h"

#include <QSettings>
#include <limits>

namespace {

// Load rejects a stored layout with any other value, including one without a Version entry, which
// reads as 0.
constexpr int kLayoutVersion = 1;

TGridLayout::ColumnState stateOf(const TGridColumn &c)
{
    TGridLayout::ColumnState s;
    s.FieldName = c.FieldName;
    s.Caption = c.Caption;
    s.Index = c.Index;
    s.Width = c.Width;
    s.Visible = c.Visible;
    s.SortOrder = c.SortOrder;
    s.SortIndex = c.SortIndex;
    s.GroupIndex = c.GroupIndex;
    return s;
}

// FieldName and Caption are not applied, so the column keeps its own; a SortIndex stored without a
// sort order becomes -1.
void applyState(TGridColumn &c, const TGridLayout::ColumnState &s)
{
    c.Index = s.Index;
    c.Width = s.Width;
    c.Visible = s.Visible;
    c.SortOrder = s.SortOrder;
    c.SortIndex = s.SortOrder == TGridSortOrder::None ? -1 : s.SortIndex;
    c.GroupIndex = s.GroupIndex;
}

// Returns the first match only, -1 when none matches.
int findColumn(const QList<TGridColumn> &columns, const QString &field)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].FieldName.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Any other value, including a missing entry read as 0, gives None.
TGridSortOrder sortOrderFrom(int v)
{
    switch (v) {
    case 1: return TGridSortOrder::Asc;
    case 2: return TGridSortOrder::Desc;
    default: return TGridSortOrder::None;
    }
}

} // namespace

QString RegistryKeyToSettingsGroup(const QString &registryKey)
{
    QString g = registryKey;
    // For example "A\B\C\\" becomes "A/B/C": every backslash turns into a slash and all trailing
    // separators are dropped.
    g.replace(u'\\', u'/');
    while (g.endsWith(u'/'))
        g.chop(1);
    return g;
}

TGridLayout TGridLayout::Capture(const QList<TGridColumn> &columns, bool groupBandVisible)
{
    TGridLayout l;
    l.GroupBandVisible = groupBandVisible;
    for (const TGridColumn &c : columns)
        l.Columns.append(stateOf(c));
    return l;
}

void TGridLayout::ApplyTo(QList<TGridColumn> &columns) const
{
    // stored marks columns already set, so when a layout names a field twice only its first entry
    // is applied, and states for unknown fields are skipped.
    QList<bool> stored(columns.size(), false);
    for (const ColumnState &s : Columns) {
        const int i = findColumn(columns, s.FieldName);
        if (i < 0 || stored[i])
            continue;
        applyState(columns[i], s);
        stored[i] = true;
    }
    // Unnamed columns get Index values just below the int maximum in list order: with 5 columns,
    // column 3 gets max - 5 + 3, so they come after every stored column and keep their relative
    // order.
    for (int i = 0; i < columns.size(); ++i)
        if (!stored[i])
            columns[i].Index = std::numeric_limits<int>::max() - int(columns.size()) + i;
}

QList<TGridColumn> TGridLayout::BuildColumns(const QList<TGridColumn> &definitions) const
{
    QList<TGridColumn> out;
    for (const ColumnState &s : Columns) {
        // Only stored columns are returned, in stored order; a field named twice keeps its first
        // entry, and definitions the layout does not name are left out.
        if (findColumn(out, s.FieldName) >= 0)
            continue;
        const int d = findColumn(definitions, s.FieldName);
        TGridColumn c = d >= 0 ? definitions[d] : TGridColumn::Text(s.FieldName, s.Caption);
        applyState(c, s);
        out.append(c);
    }
    return out;
}

void TGridLayout::Save(QSettings &settings, const QString &registryKey) const
{
    const QString group = RegistryKeyToSettingsGroup(registryKey);
    // Removing the group first keeps entries from a longer earlier array from surviving under the
    // new one.
    settings.remove(group);
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("Version"), kLayoutVersion);
    settings.setValue(QStringLiteral("GroupBandVisible"), GroupBandVisible);
    settings.beginWriteArray(QStringLiteral("Columns"), int(Columns.size()));
    for (int i = 0; i < Columns.size(); ++i) {
        const ColumnState &c = Columns[i];
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("FieldName"), c.FieldName);
        settings.setValue(QStringLiteral("Caption"), c.Caption);
        settings.setValue(QStringLiteral("Index"), c.Index);
        settings.setValue(QStringLiteral("Width"), c.Width);
        settings.setValue(QStringLiteral("Visible"), c.Visible);
        settings.setValue(QStringLiteral("SortOrder"), int(c.SortOrder));
        settings.setValue(QStringLiteral("SortIndex"), c.SortIndex);
        settings.setValue(QStringLiteral("GroupIndex"), c.GroupIndex);
    }
    settings.endArray();
    settings.endGroup();
    settings.sync();
}

std::optional<TGridLayout> TGridLayout::Load(QSettings &settings, const QString &registryKey)
{
    settings.beginGroup(RegistryKeyToSettingsGroup(registryKey));
    // A layout of another version or a damaged one is ignored; the grid keeps its design layout.
    if (settings.value(QStringLiteral("Version")).toInt() != kLayoutVersion) {
        settings.endGroup();
        return std::nullopt;
    }
    TGridLayout l;
    l.GroupBandVisible = settings.value(QStringLiteral("GroupBandVisible")).toBool();
    const int n = settings.beginReadArray(QStringLiteral("Columns"));
    for (int i = 0; i < n; ++i) {
        settings.setArrayIndex(i);
        ColumnState c;
        c.FieldName = settings.value(QStringLiteral("FieldName")).toString();
        // Entries without a field name are skipped, so the list can be shorter than the stored
        // array.
        if (c.FieldName.isEmpty())
            continue;
        c.Caption = settings.value(QStringLiteral("Caption")).toString();
        // Missing entries fall back to defaults: Index to the array position, Width to 100 clamped
        // into 0..5000, Visible to true, SortIndex and GroupIndex to -1.
        c.Index = settings.value(QStringLiteral("Index"), i).toInt();
        c.Width = std::clamp(settings.value(QStringLiteral("Width"), 100).toInt(), 0, 5000);
        c.Visible = settings.value(QStringLiteral("Visible"), true).toBool();
        c.SortOrder = sortOrderFrom(settings.value(QStringLiteral("SortOrder")).toInt());
        c.SortIndex = settings.value(QStringLiteral("SortIndex"), -1).toInt();
        c.GroupIndex = settings.value(QStringLiteral("GroupIndex"), -1).toInt();
        l.Columns.append(c);
    }
    settings.endArray();
    settings.endGroup();
    return l;
}

void TGridLayout::Remove(QSettings &settings, const QString &registryKey)
{
    settings.remove(RegistryKeyToSettingsGroup(registryKey));
}
