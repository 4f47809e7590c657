#pragma once
#include "gridcolumn.h"
#include "griddata.h"
#include "gridlayout.h"
#include "gridsummary.h"

#include <QSet>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTreeView;
class TGridColumnChooser;
class TGridFooter;
class TGridGroupBand;
class TGridHeader;
class TGridModel;
class TGridTreeView;
class TQuery;

// The read-only data grid every list screen stands on: the rows of a query with captioned,
// formatted columns, client-side sorting, grouping through the group band with group and footer
// summaries, multi-row selection kept in selection order, incremental search, a column chooser and
// per-user layouts in QSettings.
//
// Rows are a snapshot of the query taken by LoadFromQuery; the grid's current row follows the
// query's current row and moves it. Load again after the query reopens.
class TDataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TDataGrid(QWidget *parent = nullptr);
    ~TDataGrid() override;

    // --- columns
    void AddColumn(const TGridColumn &column);
    void SetColumns(const QList<TGridColumn> &columns);
    const QList<TGridColumn> &Columns() const;
    int ColumnIndex(const QString &fieldName) const;
    void SetColumnCaption(const QString &fieldName, const QString &caption);
    void SetColumnVisible(const QString &fieldName, bool visible);
    void SetColumnWidth(const QString &fieldName, int width);
    QList<TGridColumn> VisibleColumns() const; // shown columns in their order (printing)
    void CreateColumnsFromFields();            // one column per field of the loaded rows
    void RemoveCaptionlessColumns();
    bool DeleteCaptionlessColumns = true;      // applied after a layout reset

    // --- summaries
    void AddFooterSummary(const QString &fieldName, TSummaryKind kind, const QString &format = QString());
    void AddGroupSummary(const QString &fieldName, TSummaryKind kind, const QString &format = QString());
    QString FooterText(const QString &fieldName) const;

    // --- rows
    void LoadFromQuery(TQuery *query); // columns from the fields when none are defined
    void SetGridData(TGridData data);  // rows without a query
    // Rows of another shape: the columns and footer summaries go, columns are made from the new fields.
    void ReplaceData(TGridData data);
    void Clear();
    TQuery *Query() const { return m_query; }
    int RowCount() const;
    QString CellText(int sourceRow, const QString &fieldName) const;

    // Makes the cells editable (double click or F2; Enter or leaving the cell stores): the editor
    // stores each changed value or raises VemoError, which is shown and leaves the cell as it was.
    void SetCellEditor(std::function<void(int sourceRow, const QString &fieldName, const QVariant &value)> editor);

    // --- sorting and grouping
    void SortBy(const QString &fieldName, TGridSortOrder order, bool keepOtherSorts = false);
    void ClearSorting();
    void GroupBy(const QString &fieldName, int level = -1);
    void Ungroup(const QString &fieldName);
    void ClearGrouping();
    void SetGroupBandVisible(bool visible);
    bool GroupBandVisible() const;
    void ExpandAll();
    void CollapseAll();

    // --- current row and selection (rows are source rows: row numbers of the query)
    int CurrentRow() const;
    void SetCurrentRow(int sourceRow);
    // The current row is a group row (it stands for no record).
    bool OnGroupRow() const;
    // Opens a closed group row or closes an open one, as Enter does; false on a data row.
    bool ToggleCurrentGroup();
    // Moves the current row by `step` rows as they are shown (sorted, grouped, group rows included).
    void MoveCurrent(int step);
    bool Locate(const QString &fieldName, const QVariant &value);
    QList<int> SelectedRows() const { return m_selectionOrder; } // data rows in the order selected
    int SelectedCount() const { return int(m_selectionOrder.size()); }
    void SelectRows(const QList<int> &sourceRows);
    // Keys of the selected rows in selection order; the current row's key when fewer than two rows
    // are selected. Raises VemoError when rows are selected but no column shows the key field.
    QList<int> SelectedRefList(const QString &keyFieldName = QStringLiteral("REF")) const;
    QString SelectedRefListStr(const QString &keyFieldName = QStringLiteral("REF")) const;

    // --- incremental search
    bool IncrementalSearch(const QString &text); // moves to the first row starting with the text
    QString IncrementalSearchText() const { return m_searchText; }

    // --- layouts ("Software\Qonvera\tav\GridSettings\" + form name, and its "_orj" twin)
    void SetSettingsRegistryPath(const QString &path) { m_registryPath = path; }
    QString SettingsRegistryPath() const { return m_registryPath; }
    TGridLayout Layout() const;
    void ApplyLayout(const TGridLayout &layout);
    void SaveLayout(const QString &registryPath = QString()) const;
    bool LoadLayout(const QString &registryPath = QString());
    void StoreDesignLayout(); // the columns as defined now become the design-time layout ("_orj")
    void RestoreDesignLayout(bool force); // force: all columns dropped, rebuilt from "_orj"
    std::function<bool(const QString &question)> Confirm; // yes/no question; a message box by default

    // --- actions (shortcuts work while the grid has the focus)
    QAction *ActionRestoreGrid() const { return m_actRestore; }           // Ctrl+R, asks first
    QAction *ActionRestoreGridForce() const { return m_actRestoreForce; } // Ctrl+Shift+R
    QAction *ActionGroupBand() const { return m_actGroupBand; }
    QAction *ActionColumnChooser() const { return m_actChooser; }
    QAction *ActionExpandAll() const { return m_actExpandAll; }
    QAction *ActionCollapseAll() const { return m_actCollapseAll; }
    void SetRowContextMenu(QMenu *menu) { m_rowMenu = menu; } // the list form's menu over the rows
    QMenu *CreateHeaderMenu(int column);                     // the grid's own menu of a column
    QMenu *CreateRowMenu();                                  // used when no row menu is set

    // --- parts, for tests and printing
    TGridModel *Model() const { return m_model; }
    QTreeView *View() const;
    TGridHeader *Header() const { return m_header; }
    TGridGroupBand *GroupBand() const { return m_band; }
    TGridFooter *Footer() const { return m_footer; }
    TGridColumnChooser *ColumnChooser(); // created on first use
    QSize sizeHint() const override;

Q_SIGNALS:
    void currentRowChanged(int sourceRow); // -1 on a group row
    void rowActivated(int sourceRow);      // Enter or double click on a data row
    void selectionChanged();
    void layoutChanged();                  // columns moved, resized, shown, hidden, sorted or grouped

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void connectView();
    void syncHeader();
    void updateFooter();
    void updateEmptyNotice();
    void captureViewState();
    void restoreViewState();
    void onCurrentChanged(const QModelIndex &current);
    void onSelectionChanged(const class QItemSelection &selected, const class QItemSelection &deselected);
    void onHeaderSortRequested(int column, Qt::KeyboardModifiers modifiers);
    void onSectionMoved();
    void onSectionResized(int column, int newSize);
    bool handleKey(class QKeyEvent *e);
    void showRowMenu(const QPoint &pos);
    void showHeaderMenu(const QPoint &pos);
    void restoreDesignAfterConfirm();
    void expandTo(const QModelIndex &index);
    void setCurrentIndex(const QModelIndex &index, bool select);
    int searchColumn() const;
    QString groupPath(const QModelIndex &groupIndex) const;
    void collectExpanded(const QModelIndex &parent, QSet<QString> &out) const;
    void reexpand(const QModelIndex &parent);
    QString registryPathOr(const QString &path) const { return path.isEmpty() ? m_registryPath : path; }

    TGridModel *m_model;
    TGridTreeView *m_view;
    TGridHeader *m_header;
    TGridGroupBand *m_band;
    TGridFooter *m_footer;
    QLabel *m_emptyNotice;
    TGridColumnChooser *m_chooser = nullptr;
    QMenu *m_rowMenu = nullptr;
    TQuery *m_query = nullptr;

    QList<int> m_selectionOrder;
    QSet<int> m_selected;
    QString m_searchText;
    bool m_searching = false;
    bool m_syncing = false;
    bool m_newRows = false;

    // view state carried over a rebuild of the rows
    int m_keptCurrent = -1;
    int m_keptColumn = -1;
    QSet<QString> m_keptExpanded;

    QString m_registryPath;
    QList<TGridColumn> m_designColumns;
    bool m_designBand = false;

    QAction *m_actRestore;
    QAction *m_actRestoreForce;
    QAction *m_actGroupBand;
    QAction *m_actChooser;
    QAction *m_actExpandAll;
    QAction *m_actCollapseAll;
};
