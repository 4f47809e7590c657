/*
 * Combines a grid model, a tree view with its header, a group band and a footer into one list
 * widget, and keeps them in step. Column, sort and group requests go to the model. The model's
 * reset signals bracket each rebuild: captureViewState records the current row, column and
 * expanded groups, and restoreViewState puts them back, or after new rows resets the selection to
 * the query's record. The m_syncing flag stops the view's own change signals from being taken as
 * user actions while the code moves sections, rows or the selection. Selection is tracked by
 * source row in picking order, and the current row is mirrored into the attached query.
 */
#include "datagrid.h"
#include "gridcolumnchooser.h"
#include "gridfooter.h"
#include "gridgroupband.h"
#include "gridheader.h"
#include "gridmodel.h"
#include "gridtreeview.h"
#include "mesaj.h"

#include "core/verror.h"
#include "data/query.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSettings>
#include "vemosettings.h"
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// Suffix of the settings path under which the design-time layout is kept beside the user's own
// layout.
const QString kOrjSuffix = QStringLiteral("_orj");

// Only actions with a shortcut are added to the owner, scoped to the grid and its children. The
// shortcut then works without the action being in any menu, and does not fire from other widgets.
QAction *makeAction(QWidget *owner, const QString &text, const QString &tip = QString(),
                    const QKeySequence &shortcut = QKeySequence())
{
    auto *a = new QAction(text, owner);
    // The tooltip falls back to the text, while the status tip stays empty when no tip is given.
    a->setToolTip(tip.isEmpty() ? text : tip);
    a->setStatusTip(tip);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        owner->addAction(a);
    }
    return a;
}

} // namespace

TDataGrid::TDataGrid(QWidget *parent)
    : QWidget(parent), m_model(new TGridModel(this)), m_view(new TGridTreeView(this)),
      m_header(new TGridHeader(m_view)), m_band(new TGridGroupBand(this))
{
    m_header->SetGridModel(m_model);
    m_view->setHeader(m_header);
    // setHeader switches clicks off (no built-in sorting) and pins the first column; we want both.
    m_header->setSectionsClickable(true);
    m_header->setFirstSectionMovable(true);
    m_view->SetGridModel(m_model);
    m_view->setObjectName(QStringLiteral("GridView"));
    m_band->setObjectName(QStringLiteral("GroupBand"));
    m_band->SetGridModel(m_model);
    m_band->hide();
    m_footer = new TGridFooter(m_model, m_view, this);
    m_footer->setObjectName(QStringLiteral("GridFooter"));
    m_footer->hide();
    m_emptyNotice = new QLabel(QStringLiteral("<Gösterilecek kayıt yok>"), m_view->viewport());
    m_emptyNotice->setTextFormat(Qt::PlainText);
    m_emptyNotice->setForegroundRole(QPalette::PlaceholderText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_band);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    setFocusProxy(m_view);

    // The default confirmation is a modal yes/no box that defaults to No. It is a public function
    // member, so it can be replaced to answer without a dialog.
    Confirm = [this](const QString &question) {
        return QMessageBox::question(this, QStringLiteral("Onay"), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No)
               == QMessageBox::Yes;
    };
    createActions();
    connectView();
    updateEmptyNotice();
}

TDataGrid::~TDataGrid() = default;

void TDataGrid::createActions()
{
    m_actRestore = makeAction(this, QStringLiteral("Liste Ayarlarını Sıfırla"), QStringLiteral("Liste ayarlarını sıfırla"),
                              QKeySequence(Qt::CTRL | Qt::Key_R));
    // Ctrl+Shift+R rebuilds the columns from the design layout without asking, while Ctrl+R merges
    // the design into the current columns after Confirm.
    m_actRestoreForce = makeAction(this, QStringLiteral("Liste Ayarlarını Sıfırla"), QString(),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m_actGroupBand = makeAction(this, QStringLiteral("Grup Bandını Göster / Sakla"), QStringLiteral("Grup bandını göster / sakla"));
    m_actChooser = makeAction(this, QStringLiteral("Özelleştir"), QStringLiteral("Görünür sütunları seçmek için tıklayın"));
    m_actExpandAll = makeAction(this, QStringLiteral("Tümünü Genişlet"));
    m_actCollapseAll = makeAction(this, QStringLiteral("Tümünü Daralt"));
    connect(m_actRestore, &QAction::triggered, this, &TDataGrid::restoreDesignAfterConfirm);
    connect(m_actRestoreForce, &QAction::triggered, this, [this] { RestoreDesignLayout(true); });
    connect(m_actGroupBand, &QAction::triggered, this, [this] { SetGroupBandVisible(!GroupBandVisible()); });
    connect(m_actChooser, &QAction::triggered, this, [this] {
        ColumnChooser()->show();
        ColumnChooser()->raise();
    });
    connect(m_actExpandAll, &QAction::triggered, this, &TDataGrid::ExpandAll);
    connect(m_actCollapseAll, &QAction::triggered, this, &TDataGrid::CollapseAll);
}

void TDataGrid::connectView()
{
    // The order matters: state is captured before the model drops its indexes, and restored once
    // the new indexes exist.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &TDataGrid::captureViewState);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TDataGrid::restoreViewState);
    connect(m_model, &TGridModel::SummariesChanged, this, &TDataGrid::updateFooter); // an edited cell counts again
    // Shown after the editor has closed: a message box while it commits would commit it again.
    connect(m_model, &TGridModel::EditFailed, this, [this](const QString &message) { mesaj::Hata(this, message); },
            Qt::QueuedConnection);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onCurrentChanged(current); });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TDataGrid::onSelectionChanged);
    // When SourceRow gives a negative row, a double-click activates nothing.
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        const int row = m_model->SourceRow(index);
        if (row >= 0)
            Q_EMIT rowActivated(row);
    });
    connect(m_header, &TGridHeader::sortRequested, this, &TDataGrid::onHeaderSortRequested);
    connect(m_header, &TGridHeader::ungroupRequested, this, &TDataGrid::Ungroup);
    connect(m_header, &QHeaderView::sectionMoved, this, &TDataGrid::onSectionMoved);
    connect(m_header, &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { onSectionResized(column, newSize); });
    // The footer repaints on horizontal scroll so its cells follow the scrolled columns.
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_band, &TGridGroupBand::groupRequested, this, [this](const QString &field, int level) { GroupBy(field, level); });
    connect(m_band, &TGridGroupBand::ungroupRequested, this, [this](int column) {
        m_model->Ungroup(column);
        Q_EMIT layoutChanged();
    });
    connect(m_band, &TGridGroupBand::ungroupAllRequested, this, &TDataGrid::ClearGrouping);
    // Toggles between ascending and descending and keeps the other sorts. A column with no order
    // counts as ascending, so it becomes descending.
    connect(m_band, &TGridGroupBand::sortToggleRequested, this, [this](int column) {
        const bool asc = m_model->Column(column).SortOrder != TGridSortOrder::Desc;
        m_model->SortBy(column, asc ? TGridSortOrder::Desc : TGridSortOrder::Asc, true);
        Q_EMIT layoutChanged();
    });
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &TDataGrid::showRowMenu);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_header, &QWidget::customContextMenuRequested, this, &TDataGrid::showHeaderMenu);
    // Keys pass through handleKey before the view sees them, and viewport resizes recentre the
    // empty-list notice.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
}

QTreeView *TDataGrid::View() const
{
    return m_view;
}

QSize TDataGrid::sizeHint() const
{
    return QSize(640, 400);
}

// --- columns

void TDataGrid::AddColumn(const TGridColumn &column)
{
    // Goes through SetColumns with the whole list, so the model and the column chooser are rebuilt
    // together.
    QList<TGridColumn> cols = Columns();
    cols.append(column);
    SetColumns(cols);
}

void TDataGrid::SetColumns(const QList<TGridColumn> &columns)
{
    m_model->SetColumns(columns);
    if (m_chooser)
        m_chooser->Reload();
}

const QList<TGridColumn> &TDataGrid::Columns() const
{
    return m_model->Columns();
}

int TDataGrid::ColumnIndex(const QString &fieldName) const
{
    return m_model->ColumnIndex(fieldName);
}

void TDataGrid::SetColumnCaption(const QString &fieldName, const QString &caption)
{
    QList<TGridColumn> cols = Columns();
    // Unknown field names are ignored here and in the setters below.
    const int c = ColumnIndex(fieldName);
    if (c < 0)
        return;
    cols[c].Caption = caption;
    SetColumns(cols);
}

void TDataGrid::SetColumnVisible(const QString &fieldName, bool visible)
{
    const int c = ColumnIndex(fieldName);
    if (c < 0)
        return;
    m_model->SetColumnVisible(c, visible);
    // syncHeader pushes the model's visibility and widths into the header under m_syncing, so the
    // sectionResized signals this causes are not written back.
    syncHeader();
    updateFooter();
    if (m_chooser)
        m_chooser->Reload();
    Q_EMIT layoutChanged();
}

void TDataGrid::SetColumnWidth(const QString &fieldName, int width)
{
    const int c = ColumnIndex(fieldName);
    if (c < 0)
        return;
    m_model->SetColumnWidth(c, width);
    syncHeader();
    updateFooter();
}

QList<TGridColumn> TDataGrid::VisibleColumns() const
{
    QList<TGridColumn> out;
    // Copies of the columns that ShownColumns names, in the order it gives them.
    for (int c : m_model->ShownColumns())
        out.append(Columns()[c]);
    return out;
}

void TDataGrid::CreateColumnsFromFields()
{
    QList<TGridColumn> cols;
    for (const TField &f : m_model->GridData().Fields) {
        TGridColumn c;
        c.FieldName = f.Name;
        c.Caption = f.Name;
        // Text and memo fields start 140 pixels wide, and all others start at 90.
        c.Width = f.Type == schema::ColType::Text || f.Type == schema::ColType::Memo ? 140 : 90;
        cols.append(c);
    }
    SetColumns(cols);
}

void TDataGrid::RemoveCaptionlessColumns()
{
    QList<TGridColumn> cols = Columns();
    // removeIf returns the number removed, and the model is rebuilt only when something was
    // removed.
    const auto removed = cols.removeIf([](const TGridColumn &c) { return c.Caption.isEmpty(); });
    if (removed)
        SetColumns(cols);
}

// --- summaries

void TDataGrid::AddFooterSummary(const QString &fieldName, TSummaryKind kind, const QString &format)
{
    QList<TGridSummary> s = m_model->FooterSummaries();
    s.append({fieldName, kind, format});
    m_model->SetFooterSummaries(s);
    updateFooter();
}

void TDataGrid::AddGroupSummary(const QString &fieldName, TSummaryKind kind, const QString &format)
{
    QList<TGridSummary> s = m_model->GroupSummaries();
    s.append({fieldName, kind, format});
    m_model->SetGroupSummaries(s);
    // Group summaries are drawn within the rows, so only a repaint is needed and the footer stays
    // as it is.
    m_view->viewport()->update();
}

QString TDataGrid::FooterText(const QString &fieldName) const
{
    return m_model->FooterText(ColumnIndex(fieldName));
}

// --- rows

void TDataGrid::LoadFromQuery(TQuery *query)
{
    m_query = query;
    // m_newRows tells restoreViewState, which runs inside SetGridData through modelReset, that
    // these are new rows: it drops the selection and takes the current row from the query.
    m_newRows = true;
    m_model->SetGridData(query ? TGridData::FromQuery(*query) : TGridData());
    m_newRows = false;
    // Columns are made from the fields only when the grid has none, so existing columns survive a
    // reload.
    if (Columns().isEmpty())
        CreateColumnsFromFields();
}

void TDataGrid::SetGridData(TGridData data)
{
    m_query = nullptr;
    m_newRows = true;
    m_model->SetGridData(std::move(data));
    m_newRows = false;
    if (Columns().isEmpty())
        CreateColumnsFromFields();
}

void TDataGrid::ReplaceData(TGridData data)
{
    // Summaries and columns are dropped first, so the new data gets columns made from its own
    // fields.
    m_model->SetFooterSummaries({});
    SetColumns({});
    SetGridData(std::move(data));
}

void TDataGrid::Clear()
{
    TGridData empty;
    // The fields are kept, so the columns stay valid while no rows are shown.
    empty.Fields = m_model->GridData().Fields;
    m_newRows = true;
    m_model->SetGridData(std::move(empty));
    m_newRows = false;
}

int TDataGrid::RowCount() const
{
    return m_model->SourceRowCount();
}

QString TDataGrid::CellText(int sourceRow, const QString &fieldName) const
{
    const int c = ColumnIndex(fieldName);
    return c < 0 ? QString() : m_model->CellText(sourceRow, c);
}

// --- sorting and grouping

void TDataGrid::SortBy(const QString &fieldName, TGridSortOrder order, bool keepOtherSorts)
{
    m_model->SortBy(ColumnIndex(fieldName), order, keepOtherSorts);
    Q_EMIT layoutChanged();
}

void TDataGrid::ClearSorting()
{
    m_model->ClearSorting();
    Q_EMIT layoutChanged();
}

void TDataGrid::GroupBy(const QString &fieldName, int level)
{
    const int c = ColumnIndex(fieldName);
    if (c < 0)
        return;
    m_model->GroupBy(c, level);
    Q_EMIT layoutChanged();
}

void TDataGrid::Ungroup(const QString &fieldName)
{
    m_model->Ungroup(ColumnIndex(fieldName));
    Q_EMIT layoutChanged();
}

void TDataGrid::ClearGrouping()
{
    m_model->ClearGrouping();
    Q_EMIT layoutChanged();
}

void TDataGrid::SetGroupBandVisible(bool visible)
{
    m_band->setVisible(visible);
    Q_EMIT layoutChanged();
}

bool TDataGrid::GroupBandVisible() const
{
    // Uses isHidden rather than isVisible, so the answer holds even while the grid itself is not
    // shown yet.
    return !m_band->isHidden();
}

void TDataGrid::ExpandAll()
{
    m_view->expandAll();
}

void TDataGrid::CollapseAll()
{
    m_view->collapseAll();
}

// --- keeping the view over a rebuild of the rows

QString TDataGrid::groupPath(const QModelIndex &groupIndex) const
{
    // Builds a key from the group values of the index and its ancestors, outermost first, joined
    // with the 0x1f separator. For example, group A containing group B gives "A", separator, "B".
    QStringList parts;
    for (QModelIndex p = groupIndex; p.isValid(); p = p.parent())
        parts.prepend(m_model->GroupValueText(p));
    return parts.join(QChar(0x1f));
}

void TDataGrid::collectExpanded(const QModelIndex &parent, QSet<QString> &out) const
{
    const int n = m_model->rowCount(parent);
    for (int r = 0; r < n; ++r) {
        const QModelIndex idx = m_model->index(r, 0, parent);
        // The scan stops at the first non-group row, and rows after it under the same parent are
        // not examined.
        if (!m_model->IsGroupRow(idx))
            return;
        // Only expanded groups are descended into, so collapsed subtrees add no paths.
        if (m_view->isExpanded(idx)) {
            out.insert(groupPath(idx));
            collectExpanded(idx, out);
        }
    }
}

void TDataGrid::reexpand(const QModelIndex &parent)
{
    const int n = m_model->rowCount(parent);
    for (int r = 0; r < n; ++r) {
        const QModelIndex idx = m_model->index(r, 0, parent);
        if (!m_model->IsGroupRow(idx))
            return;
        // Paths are matched instead of indexes because the old indexes are gone after the reset. A
        // group whose value no longer exists is simply not re-expanded.
        if (m_keptExpanded.contains(groupPath(idx))) {
            m_view->setExpanded(idx, true);
            reexpand(idx);
        }
    }
}

void TDataGrid::captureViewState()
{
    // CurrentRow is a source row, so it still identifies the same record after a resort or
    // regrouping moves it.
    m_keptCurrent = CurrentRow();
    m_keptColumn = m_view->currentIndex().column();
    m_keptExpanded.clear();
    collectExpanded(QModelIndex(), m_keptExpanded);
}

void TDataGrid::restoreViewState()
{
    m_syncing = true;
    // Expand arrows appear only when grouping turns the list into a tree.
    m_view->setRootIsDecorated(m_model->GroupLevelCount() > 0);
    syncHeader();
    m_syncing = true;
    reexpand(QModelIndex());
    int current = m_keptCurrent;
    if (m_newRows) {
        m_selectionOrder.clear();
        m_selected.clear();
        // For new rows, the current row comes from the query's record number when that is within
        // the rows; otherwise the first model row is used below.
        current = (m_query && m_query->RecNo() < RowCount()) ? m_query->RecNo() : -1;
    } else if (!m_selectionOrder.isEmpty()) {
        // For a rebuild of the same rows, the multi-row selection is selected again by source row.
        QItemSelection sel;
        for (int r : std::as_const(m_selectionOrder)) {
            const QModelIndex idx = m_model->IndexOfSourceRow(r);
            // Each selection range spans its row from column 0 to the last column.
            sel.select(idx, idx.siblingAtColumn(m_model->columnCount() - 1));
        }
        m_view->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The kept column is reused when it still exists; otherwise the first shown column is used, or
    // 0.
    const int column = m_keptColumn >= 0 && m_keptColumn < m_model->columnCount() ? m_keptColumn
                                                                                   : std::max(0, m_view->FirstShownColumn());
    QModelIndex idx = current >= 0 ? m_model->IndexOfSourceRow(current, column) : m_model->index(0, column);
    if (idx.isValid()) {
        expandTo(idx);
        // With a restored multi-row selection, the current index moves without changing the
        // selection. Otherwise the current row becomes the only selected row.
        const bool selectCurrent = m_selectionOrder.isEmpty();
        m_view->selectionModel()->setCurrentIndex(idx, selectCurrent ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                                     : QItemSelectionModel::NoUpdate);
        if (const int row = m_model->SourceRow(idx); selectCurrent && row >= 0) {
            m_selectionOrder = {row};
            m_selected = {row};
        }
        m_view->scrollTo(idx);
    }
    m_syncing = false;
    m_searchText.clear();
    updateFooter();
    updateEmptyNotice();
    m_band->update();
    const int row = CurrentRow();
    // The query follows the final current row. currentRowChanged is emitted even when the row is
    // unchanged, because the view's signals above were muted by m_syncing.
    if (m_query && row >= 0 && row < m_query->RecordCount())
        m_query->SetRecNo(row);
    Q_EMIT currentRowChanged(row);
}

void TDataGrid::syncHeader()
{
    // The previous flag is restored rather than cleared, so a caller that is already syncing, such
    // as restoreViewState, stays protected after the call.
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    const QList<TGridColumn> &cols = m_model->Columns();
    QList<int> order;
    // Only as many columns as the header has sections are touched, and a width of 0 or less leaves
    // the section's width as it is.
    for (int c = 0; c < cols.size() && c < m_header->count(); ++c) {
        m_header->setSectionHidden(c, !cols[c].Shown());
        if (cols[c].Width > 0)
            m_header->resizeSection(c, cols[c].Width);
        order.append(c);
    }
    // Logical columns are sorted by their stored Index, then moved into place one visual slot at a
    // time. For example, Index values 2, 0, 1 give order 1, 2, 0: column 1 moves to slot 0, then
    // column 2 moves to slot 1. stable_sort keeps equal Index values in logical order.
    std::stable_sort(order.begin(), order.end(), [&cols](int a, int b) { return cols[a].Index < cols[b].Index; });
    for (int v = 0; v < order.size(); ++v) {
        const int from = m_header->visualIndex(order[v]);
        if (from != v)
            m_header->moveSection(from, v);
    }
    // The tree decoration goes into the first shown column, so hiding or moving column 0 does not
    // lose the expand arrows.
    m_view->setTreePosition(std::max(0, m_view->FirstShownColumn()));
    m_header->viewport()->update();
    m_syncing = wasSyncing;
}

void TDataGrid::SetCellEditor(std::function<void(int, const QString &, const QVariant &)> editor)
{
    m_model->SetCellEditor(std::move(editor));
    // The edit triggers follow whether the model accepts edits once the new editor is set.
    m_view->setEditTriggers(m_model->Editable() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                : QAbstractItemView::NoEditTriggers);
}

void TDataGrid::updateFooter()
{
    m_footer->setVisible(!m_model->FooterSummaries().isEmpty());
    m_footer->update();
}

void TDataGrid::updateEmptyNotice()
{
    m_emptyNotice->setVisible(RowCount() == 0);
    m_emptyNotice->adjustSize();
    // Centred horizontally, 12 pixels from the top, and never closer than 4 pixels to the left
    // edge.
    m_emptyNotice->move(std::max(4, (m_view->viewport()->width() - m_emptyNotice->width()) / 2), 12);
}

// --- current row and selection

void TDataGrid::expandTo(const QModelIndex &index)
{
    QList<QModelIndex> parents;
    // Ancestors are collected outermost first, so each parent is expanded before its child.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        parents.prepend(p);
    for (const QModelIndex &p : parents)
        m_view->setExpanded(p, true);
}

void TDataGrid::setCurrentIndex(const QModelIndex &index, bool select)
{
    if (!index.isValid())
        return;
    expandTo(index);
    m_view->selectionModel()->setCurrentIndex(index, select ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                            : QItemSelectionModel::NoUpdate);
    m_view->scrollTo(index);
}

int TDataGrid::CurrentRow() const
{
    return m_model->SourceRow(m_view->currentIndex());
}

void TDataGrid::SetCurrentRow(int sourceRow)
{
    // The row becomes current in the search column, so typing continues in the same column.
    setCurrentIndex(m_model->IndexOfSourceRow(sourceRow, std::max(0, searchColumn())), true);
}

bool TDataGrid::OnGroupRow() const
{
    return m_model->IsGroupRow(m_view->currentIndex());
}

bool TDataGrid::ToggleCurrentGroup()
{
    const QModelIndex cur = m_view->currentIndex();
    if (!m_model->IsGroupRow(cur))
        return false;
    m_view->setExpanded(cur, !m_view->isExpanded(cur));
    return true;
}

void TDataGrid::MoveCurrent(int step)
{
    const QModelIndex cur = m_view->currentIndex();
    // With no current index, stepping starts at row 0 in the first shown column.
    const int column = cur.isValid() ? cur.column() : std::max(0, m_view->FirstShownColumn());
    QModelIndex next = cur.isValid() ? cur : m_model->index(0, column);
    // Steps through the visible rows, group rows included, and stops at the first or last one. For
    // example, step -3 from the second visible row ends on the first.
    for (int i = std::abs(step); i > 0 && next.isValid(); --i) {
        const QModelIndex n = step < 0 ? m_view->indexAbove(next) : m_view->indexBelow(next);
        if (!n.isValid())
            break;
        next = n;
    }
    if (next.isValid())
        setCurrentIndex(next.siblingAtColumn(column), true);
}

bool TDataGrid::Locate(const QString &fieldName, const QVariant &value)
{
    // Searches the data rows in source order and takes the first exact match; the field does not
    // have to be a column.
    const int f = m_model->GridData().FieldIndex(fieldName);
    if (f < 0)
        return false;
    const auto &rows = m_model->GridData().Rows;
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].value(f) == value) {
            SetCurrentRow(r);
            return true;
        }
    }
    return false;
}

void TDataGrid::onCurrentChanged(const QModelIndex &current)
{
    if (m_syncing)
        return;
    // A move made by the search keeps the typed prefix, while any other move starts the next
    // search afresh.
    if (!m_searching)
        m_searchText.clear();
    const int row = m_model->SourceRow(current);
    // The query is moved only to rows it has, but a negative row is still reported through
    // currentRowChanged.
    if (m_query && row >= 0 && row < m_query->RecordCount())
        m_query->SetRecNo(row);
    Q_EMIT currentRowChanged(row);
}

void TDataGrid::onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (m_syncing)
        return;
    // Deselected rows are removed from the set, and only those actually removed are then dropped
    // from the ordered list.
    QSet<int> gone;
    for (const QItemSelectionRange &range : deselected)
        for (int r = range.top(); r <= range.bottom(); ++r) {
            const int row = m_model->SourceRow(m_model->index(r, 0, range.parent()));
            if (row >= 0 && m_selected.remove(row))
                gone.insert(row);
        }
    if (!gone.isEmpty())
        m_selectionOrder.removeIf([&gone](int r) { return gone.contains(r); });
    for (const QItemSelectionRange &range : selected)
        for (int r = range.top(); r <= range.bottom(); ++r) {
            const int row = m_model->SourceRow(m_model->index(r, 0, range.parent()));
            // Newly selected rows are appended, so m_selectionOrder keeps the order in which rows
            // were picked. A row that appears in more than one range is added only once.
            if (row >= 0 && !m_selected.contains(row)) {
                m_selected.insert(row);
                m_selectionOrder.append(row);
            }
        }
    Q_EMIT selectionChanged();
}

void TDataGrid::SelectRows(const QList<int> &sourceRows)
{
    m_syncing = true;
    QItemSelection sel;
    m_selectionOrder.clear();
    m_selected.clear();
    for (int r : sourceRows) {
        const QModelIndex idx = m_model->IndexOfSourceRow(r);
        // Rows the model does not have, and duplicates, are skipped, so the order follows each
        // row's first appearance in sourceRows.
        if (!idx.isValid() || m_selected.contains(r))
            continue;
        sel.select(idx, idx.siblingAtColumn(m_model->columnCount() - 1));
        m_selectionOrder.append(r);
        m_selected.insert(r);
    }
    // Under m_syncing the view's selection signal is ignored, so exactly one selectionChanged is
    // emitted below.
    m_view->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
    Q_EMIT selectionChanged();
}

QList<int> TDataGrid::SelectedRefList(const QString &keyFieldName) const
{
    const TGridData &data = m_model->GridData();
    const int f = data.FieldIndex(keyFieldName);
    if (RowCount() == 0)
        return {};
    // When SelectedCount is below two, the current row's key is returned. A missing key field or
    // no current row then gives an empty list rather than an error.
    if (SelectedCount() < 2) {
        const int row = CurrentRow();
        if (row < 0 || f < 0)
            return {};
        return {data.Rows[row].value(f).toInt()};
    }
    // With several rows selected, the key field must be both a grid column and a data field;
    // otherwise a VemoError is thrown.
    if (ColumnIndex(keyFieldName) < 0 || f < 0)
        throw VemoError(QStringLiteral("Anahtar sahaya (") + keyFieldName + QStringLiteral(") ait sütun bulunamadı!"));
    QList<int> keys;
    // Keys come in the order the rows were selected.
    for (int r : m_selectionOrder)
        keys.append(data.Rows[r].value(f).toInt());
    return keys;
}

QString TDataGrid::SelectedRefListStr(const QString &keyFieldName) const
{
    QStringList parts;
    for (int k : SelectedRefList(keyFieldName))
        parts << QString::number(k);
    // Joined with a comma and space, for example "3, 7, 12".
    return parts.join(QStringLiteral(", "));
}

// --- incremental search

int TDataGrid::searchColumn() const
{
    const QModelIndex cur = m_view->currentIndex();
    // The search column is the current column when it is shown, otherwise the first shown column.
    if (cur.isValid() && cur.column() < m_model->columnCount() && m_model->Column(cur.column()).Shown())
        return cur.column();
    return m_view->FirstShownColumn();
}

bool TDataGrid::IncrementalSearch(const QString &text)
{
    const int column = searchColumn();
    const int row = m_model->FindPrefix(column, text);
    if (row < 0)
        return false;
    // m_searching keeps onCurrentChanged from clearing the prefix during this move.
    m_searching = true;
    setCurrentIndex(m_model->IndexOfSourceRow(row, column), true);
    m_searching = false;
    m_searchText = text;
    return true;
}

bool TDataGrid::handleKey(QKeyEvent *e)
{
    // The keypad flag is masked out so that keypad Enter counts as plain Enter.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (mods != Qt::NoModifier)
            return false;
        // Enter on a group row toggles it; on a data row it activates the row, as a double-click
        // does.
        if (!ToggleCurrentGroup())
            if (const int row = CurrentRow(); row >= 0)
                Q_EMIT rowActivated(row);
        return true;
    }
    case Qt::Key_Escape:
        // Escape only clears a running search; otherwise the view handles the key.
        if (m_searchText.isEmpty())
            return false;
        m_searchText.clear();
        return true;
    case Qt::Key_Backspace: {
        if (m_searchText.isEmpty())
            return false;
        // Backspace drops the last letter and searches again. If the shorter text is empty or
        // matches nothing, it is still kept, so the next letter builds on it.
        const QString shorter = m_searchText.left(m_searchText.size() - 1);
        if (shorter.isEmpty() || !IncrementalSearch(shorter))
            m_searchText = shorter;
        return true;
    }
    default: break;
    }
    const QString text = e->text();
    // Keys with Ctrl, Alt or Meta, and non-printable keys, go to the view.
    if ((mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || text.isEmpty() || !text[0].isPrint())
        return false;
    // A leading space is left to the view, while inside a search a space is part of the text.
    if (text == u" " && m_searchText.isEmpty())
        return false;
    IncrementalSearch(m_searchText + text); // a letter that matches no row is not taken
    return true;
}

bool TDataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Returning handleKey's result decides whether the view still receives the key.
    if (watched == m_view && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent *>(event));
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        updateEmptyNotice();
    return QWidget::eventFilter(watched, event);
}

// --- header

void TDataGrid::onHeaderSortRequested(int column, Qt::KeyboardModifiers modifiers)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    const TGridSortOrder current = m_model->Column(column).SortOrder;
    // Ctrl+click removes this column's sort and keeps the others. Shift+click toggles it and adds
    // it to the other sorts. A plain click sorts by this column alone: ascending, or descending
    // when it was already the only sort and ascending.
    if (modifiers & Qt::ControlModifier) {
        m_model->SortBy(column, TGridSortOrder::None, true);
    } else if (modifiers & Qt::ShiftModifier) {
        m_model->SortBy(column, current == TGridSortOrder::Asc ? TGridSortOrder::Desc : TGridSortOrder::Asc, true);
    } else {
        const bool onlyThis = m_model->SortColumns() == QList<int>{column};
        m_model->SortBy(column, onlyThis && current == TGridSortOrder::Asc ? TGridSortOrder::Desc : TGridSortOrder::Asc);
    }
    Q_EMIT layoutChanged();
}

void TDataGrid::onSectionMoved()
{
    // Moves made by syncHeader are skipped, while user moves are written back as each column's
    // visual index.
    if (m_syncing)
        return;
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_model->SetColumnIndex(c, m_header->visualIndex(c));
    m_view->setTreePosition(std::max(0, m_view->FirstShownColumn()));
    m_footer->update();
    Q_EMIT layoutChanged();
}

void TDataGrid::onSectionResized(int column, int newSize)
{
    // Ignored while syncing, and for hidden or zero-width sections, so the stored width is the
    // last real one.
    if (m_syncing || newSize <= 0 || m_header->isSectionHidden(column))
        return;
    m_model->SetColumnWidth(column, newSize);
    m_footer->update();
    Q_EMIT layoutChanged();
}

// --- menus

QMenu *TDataGrid::CreateHeaderMenu(int column)
{
    auto *menu = new QMenu(this);
    // A click outside any section gives -1; the menu is still built, with sorting, grouping,
    // hiding and fitting disabled.
    const bool valid = column >= 0 && column < m_model->columnCount();
    const QString field = valid ? m_model->Column(column).FieldName : QString();
    const TGridSortOrder order = valid ? m_model->Column(column).SortOrder : TGridSortOrder::None;
    QAction *asc = menu->addAction(QStringLiteral("Artan Sırala"), this, [this, field] { SortBy(field, TGridSortOrder::Asc); });
    QAction *desc = menu->addAction(QStringLiteral("Azalan Sırala"), this, [this, field] { SortBy(field, TGridSortOrder::Desc); });
    QAction *none = menu->addAction(QStringLiteral("Sıralamayı Kaldır"), this,
                                    [this, field] { SortBy(field, TGridSortOrder::None, true); });
    asc->setCheckable(true);
    asc->setChecked(order == TGridSortOrder::Asc);
    desc->setCheckable(true);
    desc->setChecked(order == TGridSortOrder::Desc);
    // Removing the sort is offered only when the column has an order.
    none->setEnabled(order != TGridSortOrder::None);
    menu->addSeparator();
    QAction *group = menu->addAction(QStringLiteral("Bu Sütuna Göre Grupla"), this, [this, field] {
        GroupBy(field);
        SetGroupBandVisible(true);
    });
    menu->addAction(m_actGroupBand);
    menu->addSeparator();
    QAction *hide = menu->addAction(QStringLiteral("Sütunu Gizle"), this, [this, field] { SetColumnVisible(field, false); });
    QAction *fit = menu->addAction(QStringLiteral("En Uygun Genişlik"), this, [this, column] { m_view->resizeColumnToContents(column); });
    menu->addAction(m_actChooser);
    menu->addSeparator();
    menu->addAction(m_actExpandAll);
    menu->addAction(m_actCollapseAll);
    menu->addSeparator();
    // This entry triggers m_actRestore, so it goes through Confirm just like Ctrl+R.
    menu->addAction(QStringLiteral("Liste Görünümünü Sıfırla"), m_actRestore, &QAction::trigger);
    for (QAction *a : {asc, desc, group, fit})
        a->setEnabled(valid);
    // The last shown column cannot be hidden.
    hide->setEnabled(valid && m_model->ShownColumns().size() > 1);
    // The shared expand and collapse actions are re-enabled each time a menu is built, because
    // both menus use them.
    m_actExpandAll->setEnabled(m_model->GroupLevelCount() > 0);
    m_actCollapseAll->setEnabled(m_model->GroupLevelCount() > 0);
    return menu;
}

QMenu *TDataGrid::CreateRowMenu()
{
    auto *menu = new QMenu(this);
    menu->addAction(m_actGroupBand);
    menu->addAction(m_actExpandAll);
    menu->addAction(m_actCollapseAll);
    menu->addAction(m_actChooser);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Liste Görünümünü Sıfırla"), m_actRestore, &QAction::trigger);
    m_actExpandAll->setEnabled(m_model->GroupLevelCount() > 0);
    m_actCollapseAll->setEnabled(m_model->GroupLevelCount() > 0);
    return menu;
}

void TDataGrid::showRowMenu(const QPoint &pos)
{
    const QPoint global = m_view->viewport()->mapToGlobal(pos);
    // A menu set in m_rowMenu is shown and kept; otherwise a menu is built afresh and deleted
    // after use.
    if (m_rowMenu) {
        m_rowMenu->exec(global);
        return;
    }
    QMenu *menu = CreateRowMenu();
    menu->exec(global);
    menu->deleteLater();
}

void TDataGrid::showHeaderMenu(const QPoint &pos)
{
    QMenu *menu = CreateHeaderMenu(m_header->logicalIndexAt(pos));
    menu->exec(m_header->mapToGlobal(pos));
    menu->deleteLater();
}

TGridColumnChooser *TDataGrid::ColumnChooser()
{
    if (!m_chooser) {
        // Made on first use as a tool window owned by the grid, and reloaded on every call.
        m_chooser = new TGridColumnChooser(m_model, this);
        m_chooser->setWindowFlag(Qt::Tool);
        connect(m_chooser, &TGridColumnChooser::columnVisibilityChanged, this,
                [this](int column, bool visible) { SetColumnVisible(m_model->Column(column).FieldName, visible); });
    }
    m_chooser->Reload();
    return m_chooser;
}

// --- layouts

TGridLayout TDataGrid::Layout() const
{
    return TGridLayout::Capture(Columns(), GroupBandVisible());
}

void TDataGrid::ApplyLayout(const TGridLayout &layout)
{
    QList<TGridColumn> cols = Columns();
    layout.ApplyTo(cols);
    SetColumns(cols);
    SetGroupBandVisible(layout.GroupBandVisible);
}

void TDataGrid::SaveLayout(const QString &registryPath) const
{
    // registryPathOr decides the path; an empty result means there is nowhere to save, and nothing
    // happens.
    const QString path = registryPathOr(registryPath);
    if (path.isEmpty())
        return;
    auto store = vemosettings::Store();
    QSettings &settings = *store;
    Layout().Save(settings, path);
}

bool TDataGrid::LoadLayout(const QString &registryPath)
{
    const QString path = registryPathOr(registryPath);
    if (path.isEmpty())
        return false;
    auto store = vemosettings::Store();
    QSettings &settings = *store;
    const std::optional<TGridLayout> layout = TGridLayout::Load(settings, path);
    // When Load gives nothing, the grid is left unchanged and false is returned.
    if (!layout)
        return false;
    ApplyLayout(*layout);
    return true;
}

void TDataGrid::StoreDesignLayout()
{
    m_designColumns = Columns();
    m_designBand = GroupBandVisible();
    // The design layout is also saved under the path plus "_orj", so a reset can find it in a
    // later session.
    SaveLayout(m_registryPath.isEmpty() ? QString() : m_registryPath + kOrjSuffix);
}

void TDataGrid::RestoreDesignLayout(bool force)
{
    std::optional<TGridLayout> stored;
    if (!m_registryPath.isEmpty()) {
        auto store = vemosettings::Store();
    QSettings &settings = *store;
        stored = TGridLayout::Load(settings, m_registryPath + kOrjSuffix);
    }
    // The stored design layout wins. Without one, the columns captured by StoreDesignLayout are
    // used, and if those give no columns either, the current columns.
    TGridLayout design = stored ? *stored : TGridLayout::Capture(m_designColumns, m_designBand);
    if (design.Columns.isEmpty())
        design = TGridLayout::Capture(m_designColumns.isEmpty() ? Columns() : m_designColumns, m_designBand);
    if (force) {
        // A forced reset rebuilds the list from the design instead of merging the design into the
        // current columns.
        SetColumns({});
        SetColumns(design.BuildColumns(m_designColumns));
    } else {
        QList<TGridColumn> cols = Columns();
        design.ApplyTo(cols);
        SetColumns(cols);
    }
    SetGroupBandVisible(design.GroupBandVisible);
    if (DeleteCaptionlessColumns)
        RemoveCaptionlessColumns();
    Q_EMIT layoutChanged();
}

void TDataGrid::restoreDesignAfterConfirm()
{
    // With no Confirm function set, nothing is reset.
    if (Confirm && Confirm(QStringLiteral("Liste ayarları orijinal durumuna ayarlanacaktır. Kabul ediyor musunuz?")))
        RestoreDesignLayout(false);
}
