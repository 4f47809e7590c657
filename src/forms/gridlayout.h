#pragma once
#include "gridcolumn.h"

#include <QList>
#include <QString>
#include <optional>

class QSettings;

// What the user arranged in a grid: per column its order, width, visibility, sorting and grouping,
// and whether the group band shows. Kept per user in QSettings under a registry-style key such as
// "Software\Qonvera\tav\GridSettings\" + form name ("_orj" appended for the design-time layout).
class TGridLayout
{
public:
    struct ColumnState
    {
        QString FieldName;
        QString Caption;
        int Index = -1;
        int Width = 100;
        bool Visible = true;
        TGridSortOrder SortOrder = TGridSortOrder::None;
        int SortIndex = -1;
        int GroupIndex = -1;
    };

    QList<ColumnState> Columns;
    bool GroupBandVisible = false;

    static TGridLayout Capture(const QList<TGridColumn> &columns, bool groupBandVisible);

    // Arranges existing columns as stored; columns the layout does not name keep their own settings
    // and come after the stored ones.
    void ApplyTo(QList<TGridColumn> &columns) const;
    // Columns exactly as stored: definitions (kind, look-up list, ...) are taken from `definitions`
    // by field name; a stored column without a definition becomes a text column with its caption.
    QList<TGridColumn> BuildColumns(const QList<TGridColumn> &definitions) const;

    void Save(QSettings &settings, const QString &registryKey) const;
    static std::optional<TGridLayout> Load(QSettings &settings, const QString &registryKey);
    static void Remove(QSettings &settings, const QString &registryKey);
};

// The QSettings group of a registry key path: "Software\Qonvera\tav\X" -> "Software/Qonvera/tav/X".
QString RegistryKeyToSettingsGroup(const QString &registryKey);
