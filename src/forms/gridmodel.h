#pragma once
#include "griddata.h"
#include "gridcolumn.h"
#include "gridsummary.h"

#include <QAbstractItemModel>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The rows of a grid as a tree: group rows (one level per grouped column) over the data rows, in the
// order of the grouped and sorted columns. Works without a window; the grid widget only shows it.
// Data rows are not objects of their own: a leaf group keeps a range of the display order, so
// 100,000 rows cost one int each and cell texts are made only when a cell is painted.
class TGridModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TGridModel(QObject *parent = nullptr);
    ~TGridModel() override;

    // --- rows
    void SetGridData(TGridData data); // keeps columns, sorting and grouping
    const TGridData &GridData() const { return m_data; }
    int SourceRowCount() const { return int(m_data.Rows.size()); }
    QVariant Value(int sourceRow, int column) const;
    QString CellText(int sourceRow, int column) const;

    // --- columns (logical order = the order they were defined in)
    void SetColumns(QList<TGridColumn> columns);
    const QList<TGridColumn> &Columns() const { return m_columns; }
    const TGridColumn &Column(int column) const { return m_columns.at(column); }
    int ColumnIndex(const QString &fieldName) const;
    int FieldNo(int column) const { return m_fieldNo.value(column, -1); }
    schema::ColType FieldType(int column) const;
    QList<int> ShownColumns() const; // shown (visible, not grouped) columns in display order
    void SetColumnIndex(int column, int index) { m_columns[column].Index = index; }
    void SetColumnWidth(int column, int width) { m_columns[column].Width = width; }
    void SetColumnVisible(int column, bool visible);
    void NormalizeColumnIndexes();

    // --- sorting and grouping (each rebuilds the rows)
    void SortBy(int column, TGridSortOrder order, bool keepOtherSorts = false);
    void ClearSorting();
    QList<int> SortColumns() const;  // sorted, not grouped columns by SortIndex
    void GroupBy(int column, int level = -1);
    void Ungroup(int column);
    void ClearGrouping();
    QList<int> GroupColumns() const; // by level
    int GroupLevelCount() const { return int(m_treeGroups.size()); }
    void Rebuild();

    // --- summaries
    void SetFooterSummaries(QList<TGridSummary> s) { m_footer = std::move(s); Q_EMIT SummariesChanged(); }
    void SetGroupSummaries(QList<TGridSummary> s);
    const QList<TGridSummary> &FooterSummaries() const { return m_footer; }
    const QList<TGridSummary> &GroupSummaries() const { return m_groupSummaries; }
    QString FooterText(int column) const; // the footer summaries under that column
    QString SummaryText(const TGridSummary &s, int begin, int end) const; // over display positions

    // --- editing: cells become editable when an editor is set. It stores the typed value (read by the
    // field's type) or raises VemoError; the cell shows the stored value afterwards, a refusal is
    // reported through EditFailed and the cell keeps its old value.
    using TCellEditor = std::function<void(int sourceRow, const QString &fieldName, const QVariant &value)>;
    void SetCellEditor(TCellEditor editor) { m_editor = std::move(editor); }
    bool Editable() const { return bool(m_editor); }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // --- rows as shown
    bool IsGroupRow(const QModelIndex &index) const;
    int SourceRow(const QModelIndex &index) const; // -1 for group rows
    QModelIndex IndexOfSourceRow(int sourceRow, int column = 0) const;
    const std::vector<int> &DisplayOrder() const { return m_order; } // source rows, grouped and sorted
    int GroupRowCount(const QModelIndex &groupIndex) const; // data rows under a group row
    QString GroupText(const QModelIndex &groupIndex) const;
    QString GroupValueText(const QModelIndex &groupIndex) const;
    // First source row in display order whose text in the column starts with the prefix, Turkish
    // case-insensitively; -1 when none.
    int FindPrefix(int column, const QString &prefix) const;

    // --- QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    void SummariesChanged();
    void EditFailed(const QString &message);

private:
    struct Node;
    struct SortKey;
    void resolveFields();
    void buildOrder();
    void buildTree(Node *node, int level, const std::vector<SortKey> &groupKeys);
    std::vector<SortKey> makeKeys(const QList<int> &columns) const;
    Node *nodeOf(const QModelIndex &index) const; // the group node of a group index, root for invalid
    bool isLeafNode(const Node *n) const;
    void normalizeSortIndexes();
    void normalizeGroupIndexes();

    TGridData m_data;
    QList<TGridColumn> m_columns;
    QList<int> m_fieldNo;
    QList<TGridSummary> m_footer;
    QList<TGridSummary> m_groupSummaries;
    QList<int> m_treeGroups; // the grouped columns the tree was built with
    std::vector<int> m_order;
    std::vector<int> m_position; // source row -> place in m_order
    std::unique_ptr<Node> m_root;
    std::vector<std::unique_ptr<Node>> m_nodes;
    TCellEditor m_editor;
};
