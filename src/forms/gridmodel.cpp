/*
 * Tree model over the flat TGridData rows. The rows are sorted into a display order, m_order,
 * first by the group columns and then by the sort columns, and consecutive rows equal on each
 * group column become nested group nodes. Each node holds a range [begin, end) of m_order. A
 * QModelIndex carries its parent node as its internal pointer: a data row's row is an offset into
 * the leaf node's range, and a group row's row picks a child of its parent node. Every change to
 * data, columns, sorting or grouping goes through Rebuild, which resets the model, so no index or
 * node pointer survives it; m_position inverts m_order to find a source row's index.
 */
#include "gridmodel.h"
#include "core/formatfloat.h"
#include "core/verror.h"
#include "hucremetni.h"

#include "core/turkishcase.h"

#include <QDateTime>
#include <QFont>
#include <algorithm>
#include <numeric>
#include <limits>

// Child nodes are owned by m_nodes and the root by m_root; groups holds plain pointers to them and
// is empty for the deepest level.
struct TGridModel::Node
{
    Node *parent = nullptr;
    int row = 0;   // place among the parent's groups
    int level = 0; // 0 for the root
    // begin and end are positions in m_order, not source rows.
    int begin = 0; // range of the display order under this node
    int end = 0;
    std::vector<Node *> groups;
    // Cleared by SetGroupSummaries and thrown away with the node on Rebuild.
    mutable std::optional<QString> text; // group row text, made when first shown
};

// Comparable form of one column's values, made once per sort instead of once per comparison.
struct TGridModel::SortKey
{
    // numeric chooses whether num or weights and offset hold the values; null has one flag per
    // source row in both cases.
    bool numeric = false;
    bool descending = false;
    std::vector<double> num;
    // Texts as their collation weights, all rows in one array: comparing is then plain integer work.
    std::vector<quint32> weights;
    // Text keys start offset with a single 0, so rows must be added in source order through
    // addText.
    std::vector<int> offset; // row r's weights are [offset[r], offset[r + 1])
    std::vector<char> null;

    // Appends the weights of the next row and closes its range with the new end offset.
    void addText(const QString &t)
    {
        for (QChar c : t)
            weights.push_back(trtext::collationWeight(c));
        offset.push_back(int(weights.size()));
    }

    // Compares weight by weight; when one text is a prefix of the other the shorter comes first,
    // so "AB" sorts before "ABC".
    int compareText(int a, int b) const
    {
        const quint32 *pa = weights.data() + offset[a];
        const quint32 *pb = weights.data() + offset[b];
        const int na = offset[a + 1] - offset[a];
        const int nb = offset[b + 1] - offset[b];
        const int n = std::min(na, nb);
        for (int i = 0; i < n; ++i)
            if (pa[i] != pb[i])
                return pa[i] < pb[i] ? -1 : 1;
        return na == nb ? 0 : (na < nb ? -1 : 1);
    }

    int compare(int a, int b) const
    {
        int r;
        // For a null a and a non-null b this gives 0 - 1 = -1, so a comes first; two nulls are
        // equal. Descending flips this too, so empty values come last in a descending column.
        if (null[a] || null[b])
            r = int(!null[a]) - int(!null[b]); // empty values first
        else if (numeric)
            r = num[a] < num[b] ? -1 : (num[b] < num[a] ? 1 : 0);
        else
            r = compareText(a, b);
        return descending ? -r : r;
    }
};

TGridModel::TGridModel(QObject *parent) : QAbstractItemModel(parent), m_root(std::make_unique<Node>()) {}

TGridModel::~TGridModel() = default;

// --- rows and columns

void TGridModel::SetGridData(TGridData data)
{
    // Field numbers depend on the data's field list, so they are resolved again before the
    // rebuild.
    m_data = std::move(data);
    resolveFields();
    Rebuild();
}

void TGridModel::SetColumns(QList<TGridColumn> columns)
{
    m_columns = std::move(columns);
    // Index, sort and group numbers are made dense before fields are resolved and the order and
    // tree are built.
    NormalizeColumnIndexes();
    normalizeSortIndexes();
    normalizeGroupIndexes();
    resolveFields();
    Rebuild();
}

void TGridModel::resolveFields()
{
    // m_fieldNo runs parallel to m_columns, one entry per column.
    m_fieldNo.clear();
    for (const TGridColumn &c : m_columns)
        m_fieldNo.append(m_data.FieldIndex(c.FieldName));
}

int TGridModel::ColumnIndex(const QString &fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

schema::ColType TGridModel::FieldType(int column) const
{
    const int f = FieldNo(column);
    // A column not bound to a field counts as text.
    return f >= 0 ? m_data.Fields[f].Type : schema::ColType::Text;
}

QVariant TGridModel::Value(int sourceRow, int column) const
{
    const int f = FieldNo(column);
    // An invalid QVariant comes back for a source row out of range or an unbound column.
    if (f < 0 || sourceRow < 0 || sourceRow >= m_data.Rows.size())
        return QVariant();
    return m_data.Rows[sourceRow].value(f);
}

QString TGridModel::CellText(int sourceRow, int column) const
{
    // column must be a valid column number; it is used without a bounds check.
    return m_columns[column].Text(Value(sourceRow, column), FieldType(column));
}

QList<int> TGridModel::ShownColumns() const
{
    QList<int> out;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].Shown())
            out.append(i);
    // Columns with equal Index keep their list order.
    std::stable_sort(out.begin(), out.end(), [this](int a, int b) { return m_columns[a].Index < m_columns[b].Index; });
    return out;
}

void TGridModel::SetColumnVisible(int column, bool visible)
{
    // Only the flag changes: no reset, rebuild or signal follows.
    m_columns[column].Visible = visible;
}

// Columns with a negative Index go last, and the result is 0..n-1 in that order; Index values 2,
// -1, 0 for columns 0, 1, 2 become 1, 2, 0.
void TGridModel::NormalizeColumnIndexes()
{
    QList<int> order(m_columns.size());
    std::iota(order.begin(), order.end(), 0);
    auto place = [this](int c) { return m_columns[c].Index < 0 ? std::numeric_limits<int>::max() : m_columns[c].Index; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return place(a) < place(b); });
    for (int i = 0; i < order.size(); ++i)
        m_columns[order[i]].Index = i;
}

// --- sorting and grouping

QList<int> TGridModel::SortColumns() const
{
    // Group columns are left out because buildOrder already puts them ahead of the sort columns.
    QList<int> out;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].SortOrder != TGridSortOrder::None && m_columns[i].GroupIndex < 0)
            out.append(i);
    std::stable_sort(out.begin(), out.end(),
                     [this](int a, int b) { return m_columns[a].SortIndex < m_columns[b].SortIndex; });
    return out;
}

QList<int> TGridModel::GroupColumns() const
{
    QList<int> out;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].GroupIndex >= 0)
            out.append(i);
    std::stable_sort(out.begin(), out.end(),
                     [this](int a, int b) { return m_columns[a].GroupIndex < m_columns[b].GroupIndex; });
    return out;
}

void TGridModel::normalizeSortIndexes()
{
    // Sorted columns are renumbered 0..k-1 in their current order, with a -1 index treated as
    // last; unsorted columns get -1.
    QList<int> sorted;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].SortOrder != TGridSortOrder::None)
            sorted.append(i);
        else
            m_columns[i].SortIndex = -1;
    auto place = [this](int c) { return m_columns[c].SortIndex < 0 ? std::numeric_limits<int>::max() : m_columns[c].SortIndex; };
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return place(a) < place(b); });
    for (int i = 0; i < sorted.size(); ++i)
        m_columns[sorted[i]].SortIndex = i;
}

void TGridModel::normalizeGroupIndexes()
{
    // GroupColumns comes sorted by GroupIndex, so renumbering closes gaps: levels 0, 2, 5 become
    // 0, 1, 2.
    const QList<int> groups = GroupColumns();
    for (int i = 0; i < groups.size(); ++i) {
        m_columns[groups[i]].GroupIndex = i;
        if (m_columns[groups[i]].SortOrder == TGridSortOrder::None)
            m_columns[groups[i]].SortOrder = TGridSortOrder::Asc; // groups always come in an order
    }
}

void TGridModel::SortBy(int column, TGridSortOrder order, bool keepOtherSorts)
{
    if (column < 0 || column >= m_columns.size())
        return;
    // Without keepOtherSorts every other non-group sort is cleared; group columns keep their order
    // because they define the groups.
    if (!keepOtherSorts)
        for (int i = 0; i < m_columns.size(); ++i)
            if (i != column && m_columns[i].GroupIndex < 0)
                m_columns[i].SortOrder = TGridSortOrder::None;
    TGridColumn &c = m_columns[column];
    // A column that was unsorted gets the int maximum so normalizeSortIndexes places it after the
    // existing sorts; an already sorted column keeps its place.
    if (c.SortOrder == TGridSortOrder::None)
        c.SortIndex = std::numeric_limits<int>::max();
    // A group column cannot be made unsorted: asking for None gives it ascending order instead.
    c.SortOrder = (order == TGridSortOrder::None && c.GroupIndex >= 0) ? TGridSortOrder::Asc : order;
    normalizeSortIndexes();
    Rebuild();
}

void TGridModel::ClearSorting()
{
    // Group columns keep their order, since every group is sorted.
    for (TGridColumn &c : m_columns)
        if (c.GroupIndex < 0)
            c.SortOrder = TGridSortOrder::None;
    normalizeSortIndexes();
    Rebuild();
}

void TGridModel::GroupBy(int column, int level)
{
    if (column < 0 || column >= m_columns.size())
        return;
    QList<int> groups = GroupColumns();
    groups.removeAll(column);
    // A negative or too large level appends; with groups on columns 3 and 5, GroupBy(7, 1) gives
    // 3, 7, 5. An already grouped column is removed first, so this moves it.
    groups.insert(level < 0 || level > groups.size() ? groups.size() : level, column);
    for (int i = 0; i < groups.size(); ++i)
        m_columns[groups[i]].GroupIndex = i;
    normalizeGroupIndexes();
    Rebuild();
}

void TGridModel::Ungroup(int column)
{
    if (column < 0 || column >= m_columns.size() || m_columns[column].GroupIndex < 0)
        return;
    // The column keeps its SortOrder, so it now counts among SortColumns as an ordinary sort.
    m_columns[column].GroupIndex = -1;
    normalizeGroupIndexes();
    Rebuild();
}

void TGridModel::ClearGrouping()
{
    // Former group columns keep their sort orders and from now on count as sort columns.
    for (TGridColumn &c : m_columns)
        c.GroupIndex = -1;
    Rebuild();
}

std::vector<TGridModel::SortKey> TGridModel::makeKeys(const QList<int> &columns) const
{
    std::vector<SortKey> keys;
    const int n = SourceRowCount();
    for (int c : columns) {
        const TGridColumn &col = m_columns[c];
        const schema::ColType type = FieldType(c);
        SortKey k;
        k.descending = col.SortOrder == TGridSortOrder::Desc;
        // Date-like means a Date or DateTime column, or a DateTime field in any column but a
        // look-up, which compares by its shown text instead.
        const bool dateKind = col.Kind == TGridColumnKind::Date || col.Kind == TGridColumnKind::DateTime
                              || (col.Kind != TGridColumnKind::LookUp && type == schema::ColType::DateTime);
        // Number and Check columns, date-like columns and integer or float fields outside look-up
        // columns all compare as numbers.
        k.numeric = col.Kind == TGridColumnKind::Number || col.Kind == TGridColumnKind::Check || dateKind
                    || (col.Kind != TGridColumnKind::LookUp
                        && (type == schema::ColType::Integer || type == schema::ColType::Float));
        k.null.resize(n);
        if (k.numeric)
            k.num.resize(n);
        else
            k.offset.assign(1, 0);
        for (int r = 0; r < n; ++r) {
            const QVariant v = Value(r, c);
            k.null[r] = v.isNull() || !v.isValid();
            // A null row still adds an empty text so that the offsets of the following rows stay
            // aligned.
            if (k.null[r]) {
                if (!k.numeric)
                    k.addText(QString());
                continue;
            }
            if (col.Kind == TGridColumnKind::Date)
                k.num[r] = double(v.toDate().toJulianDay()); // a date groups its whole day
            else if (dateKind)
                k.num[r] = double(v.toDateTime().toMSecsSinceEpoch());
            else if (k.numeric)
                k.num[r] = v.toDouble();
            else if (col.Kind == TGridColumnKind::LookUp)
                k.addText(col.Text(v, type));
            else
                k.addText(v.toString());
        }
        keys.push_back(std::move(k));
    }
    return keys;
}

void TGridModel::buildOrder()
{
    const int n = SourceRowCount();
    m_order.resize(n);
    std::iota(m_order.begin(), m_order.end(), 0);
    // Group columns come first so that rows of one group end up next to each other; the comparator
    // returns false for full ties, and the stable sort keeps those rows in source order.
    const std::vector<SortKey> keys = makeKeys(GroupColumns() + SortColumns());
    if (!keys.empty())
        std::stable_sort(m_order.begin(), m_order.end(), [&keys](int a, int b) {
            for (const SortKey &k : keys)
                if (const int r = k.compare(a, b))
                    return r < 0;
            return false;
        });
    // m_position[source row] is that row's place in m_order.
    m_position.assign(n, 0);
    for (int i = 0; i < n; ++i)
        m_position[m_order[i]] = i;
}

void TGridModel::buildTree(Node *node, int level, const std::vector<SortKey> &groupKeys)
{
    // The recursion ends at the deepest group level, whose nodes hold data rows only.
    if (level >= int(groupKeys.size()))
        return;
    const SortKey &key = groupKeys[level];
    int start = node->begin;
    while (start < node->end) {
        int stop = start + 1;
        // Each run is compared against its first row; since the order is sorted by these keys,
        // equal rows are contiguous. Keys A, A, B give children [0, 2) and [2, 3).
        while (stop < node->end && key.compare(m_order[start], m_order[stop]) == 0)
            ++stop;
        auto child = std::make_unique<Node>();
        child->parent = node;
        child->row = int(node->groups.size());
        child->level = level + 1;
        child->begin = start;
        child->end = stop;
        node->groups.push_back(child.get());
        buildTree(child.get(), level + 1, groupKeys);
        // The raw pointer stored in groups stays valid because the unique_ptr moved here keeps
        // owning the node.
        m_nodes.push_back(std::move(child));
        start = stop;
    }
}

void TGridModel::Rebuild()
{
    // The reset begins before the nodes are freed, because live indexes hold pointers to them.
    beginResetModel();
    buildOrder();
    m_nodes.clear();
    m_root = std::make_unique<Node>();
    m_root->end = int(m_order.size());
    // m_treeGroups fixes the group columns the tree was built for; the index functions read it
    // until the next Rebuild.
    m_treeGroups = GroupColumns();
    const std::vector<SortKey> groupKeys = makeKeys(m_treeGroups);
    buildTree(m_root.get(), 0, groupKeys);
    endResetModel();
    Q_EMIT SummariesChanged();
}

// --- summaries

void TGridModel::SetGroupSummaries(QList<TGridSummary> s)
{
    m_groupSummaries = std::move(s);
    // Only the cached group texts are dropped; no reset or dataChanged is emitted.
    for (auto &n : m_nodes)
        n->text.reset();
}

QString TGridModel::SummaryText(const TGridSummary &s, int begin, int end) const
{
    // An unknown field gives -1, for which Value returns nothing, so any summary but Count comes
    // out 0.
    const int column = ColumnIndex(s.FieldName);
    double value = 0;
    if (s.Kind == TSummaryKind::Count) {
        // Count counts every row in the range, empty values included; the other kinds skip empty
        // values.
        value = end - begin;
    } else {
        int counted = 0;
        for (int p = begin; p < end; ++p) {
            const QVariant v = Value(m_order[p], column);
            if (v.isNull() || !v.isValid())
                continue;
            const double d = v.toDouble();
            if (s.Kind == TSummaryKind::Min)
                value = counted == 0 ? d : std::min(value, d);
            else if (s.Kind == TSummaryKind::Max)
                value = counted == 0 ? d : std::max(value, d);
            else
                value += d;
            ++counted;
        }
        if (s.Kind == TSummaryKind::Average)
            value = counted ? value / counted : 0;
    }
    // An explicit Format wins; otherwise Count or an unbound column uses ",0", a Number column
    // with 2 decimals ",0.00", and any other column ",0.##".
    if (!s.Format.isEmpty())
        return FormatFloat(s.Format, value);
    if (s.Kind == TSummaryKind::Count || column < 0)
        return FormatFloat(QStringLiteral(",0"), value);
    const TGridColumn &c = m_columns[column];
    if (c.Kind == TGridColumnKind::Number)
        return FormatFloat(QStringLiteral(",0.") + QString(c.Decimals, u'0'), value);
    return FormatFloat(QStringLiteral(",0.##"), value);
}

QString TGridModel::FooterText(int column) const
{
    QStringList parts;
    for (const TGridSummary &s : m_footer)
        if (ColumnIndex(s.FieldName) == column)
            parts << SummaryText(s, 0, int(m_order.size()));
    return parts.join(QStringLiteral("  "));
}

// --- rows as shown

bool TGridModel::isLeafNode(const Node *n) const
{
    // With no grouping the root itself is the leaf and holds every row.
    return n->level >= int(m_treeGroups.size());
}

TGridModel::Node *TGridModel::nodeOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_root.get();
    // The internal pointer is the parent node; under a leaf the index is a data row, otherwise row
    // selects one of the parent's groups.
    const Node *parentNode = static_cast<const Node *>(index.internalPointer());
    if (isLeafNode(parentNode))
        return nullptr; // a data row
    return parentNode->groups.at(index.row());
}

bool TGridModel::IsGroupRow(const QModelIndex &index) const
{
    return index.isValid() && nodeOf(index) != nullptr;
}

int TGridModel::SourceRow(const QModelIndex &index) const
{
    // Indexes of another model give -1.
    if (!index.isValid() || index.model() != this)
        return -1;
    const Node *parentNode = static_cast<const Node *>(index.internalPointer());
    if (!isLeafNode(parentNode))
        return -1;
    const int p = parentNode->begin + index.row();
    // A row past the leaf's range gives -1.
    return p < parentNode->end ? m_order[p] : -1;
}

QModelIndex TGridModel::IndexOfSourceRow(int sourceRow, int column) const
{
    if (sourceRow < 0 || sourceRow >= int(m_position.size()))
        return QModelIndex();
    const int p = m_position[sourceRow];
    const Node *n = m_root.get();
    while (!n->groups.empty()) {
        // upper_bound finds the first child starting after p, and the child before it contains p;
        // for children starting at 0, 4 and 9, p = 6 lands in the one starting at 4.
        auto it = std::upper_bound(n->groups.begin(), n->groups.end(), p,
                                   [](int pos, const Node *g) { return pos < g->begin; });
        n = *(it - 1);
    }
    // The row is p's offset inside the leaf node found.
    return createIndex(p - n->begin, column, const_cast<Node *>(n));
}

int TGridModel::GroupRowCount(const QModelIndex &groupIndex) const
{
    const Node *n = IsGroupRow(groupIndex) ? nodeOf(groupIndex) : nullptr;
    // Counts the data rows under the group across all deeper levels.
    return n ? n->end - n->begin : 0;
}

QString TGridModel::GroupValueText(const QModelIndex &groupIndex) const
{
    const Node *n = IsGroupRow(groupIndex) ? nodeOf(groupIndex) : nullptr;
    if (!n)
        return QString();
    // A node at level 1 belongs to the first group column; value() gives -1 when the level is out
    // of range.
    const int column = m_treeGroups.value(n->level - 1, -1);
    // The value is the text of the group's first row in display order.
    return column < 0 ? QString() : CellText(m_order[n->begin], column);
}

QString TGridModel::GroupText(const QModelIndex &groupIndex) const
{
    const Node *n = IsGroupRow(groupIndex) ? nodeOf(groupIndex) : nullptr;
    if (!n)
        return QString();
    if (n->text)
        return *n->text;
    const int column = m_treeGroups.value(n->level - 1, -1);
    QString text = m_columns[column].Caption + QStringLiteral(" : ") + GroupValueText(groupIndex);
    QStringList sums;
    if (m_groupSummaries.isEmpty()) {
        // Without group summaries the group shows its row count with the ",0 Kayıt" pattern.
        sums << FormatFloat(QStringLiteral(",0 Kayıt"), n->end - n->begin);
    } else {
        for (const TGridSummary &s : m_groupSummaries)
            sums << SummaryText(s, n->begin, n->end);
    }
    text += QStringLiteral(" (") + sums.join(QStringLiteral(", ")) + u')';
    n->text = text;
    return text;
}

int TGridModel::FindPrefix(int column, const QString &prefix) const
{
    if (column < 0 || column >= m_columns.size() || prefix.isEmpty())
        return -1;
    // Rows are searched in display order and the first match's source row is returned; the
    // comparison ignores case through trtext::compareCI, and a prefix longer than the text never
    // matches.
    for (int r : m_order) {
        const QString text = CellText(r, column);
        if (text.size() >= prefix.size() && trtext::compareCI(QStringView(text).left(prefix.size()), prefix) == 0)
            return r;
    }
    return -1;
}

// --- QAbstractItemModel

QModelIndex TGridModel::index(int row, int column, const QModelIndex &parent) const
{
    // The bounds check goes through rowCount, and nodeOf gives null under a data row, so data rows
    // have no children.
    if (row < 0 || column < 0 || column >= m_columns.size() || row >= rowCount(parent))
        return QModelIndex();
    Node *n = nodeOf(parent);
    return n ? createIndex(row, column, n) : QModelIndex();
}

QModelIndex TGridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    Node *p = static_cast<Node *>(child.internalPointer());
    // Top-level rows have an invalid parent; any other parent is the node's own place among its
    // siblings, in column 0, carrying the grandparent.
    if (p == m_root.get() || !p)
        return QModelIndex();
    return createIndex(p->row, 0, p->parent);
}

int TGridModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children.
    if (parent.isValid() && parent.column() > 0)
        return 0;
    const Node *n = nodeOf(parent);
    if (!n)
        return 0;
    // A leaf counts its data rows, any other node its groups.
    return isLeafNode(n) ? n->end - n->begin : int(n->groups.size());
}

int TGridModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
}

QVariant TGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Group rows answer only with bold display text, in every column.
    if (IsGroupRow(index)) {
        switch (role) {
        case Qt::DisplayRole: return GroupText(index);
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        default: return QVariant();
        }
    }
    const int r = SourceRow(index);
    const TGridColumn &c = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Check columns show no text, only a check state.
        return c.Kind == TGridColumnKind::Check ? QVariant() : QVariant(CellText(r, index.column()));
    case Qt::CheckStateRole:
        if (c.Kind != TGridColumnKind::Check)
            return QVariant();
        return Value(r, index.column()).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::EditRole: return HucreDuzenlemeMetni(Value(r, index.column()), FieldType(index.column()));
    case Qt::TextAlignmentRole: return int(c.EffectiveAlignment(FieldType(index.column())));
    case Qt::DecorationRole: {
        const QIcon icon = c.LookUpIcon(Value(r, index.column()));
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    default: return QVariant();
    }
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_columns[section].Caption;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags TGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsGroupRow(index))
        return f;
    f |= Qt::ItemNeverHasChildren;
    const int field = FieldNo(index.column());
    // Editable requires an editor callback and a bound field that is not a blob, in a column that
    // is not a check column.
    if (m_editor && field >= 0 && FieldType(index.column()) != schema::ColType::Blob
        && m_columns[index.column()].Kind != TGridColumnKind::Check)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags test also turns away group rows and a model without an editor.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = SourceRow(index);
    const int field = FieldNo(index.column());
    const QVariant old = m_data.Rows[row][field];
    try {
        const QVariant typed = HucreMetniOku(value.toString(), FieldType(index.column()));
        // An unchanged value returns true without calling the editor; the isNull test keeps a
        // change between null and an equal-comparing value from being skipped.
        if (typed == old && typed.isNull() == old.isNull())
            return true;
        // The editor runs before the stored value changes, so when it throws VemoError the row
        // keeps its old value and EditFailed is emitted instead.
        m_editor(row, m_data.Fields[field].Name, typed);
        m_data.Rows[row][field] = typed;
    } catch (const VemoError &e) {
        Q_EMIT EditFailed(e.message());
        return false;
    }
    // The whole row is reported changed; the order is not rebuilt, so the row keeps its place even
    // if a sort key changed.
    Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
    Q_EMIT SummariesChanged();
    return true;
}
