/*
 * Runs a tree control whose nodes live in a model that the list creates and listens to. During an
 * update, sorting, opening nodes and reporting focus or selection are put off and remembered in
 * flags and a queue. `UpdateEnded` catches up in a fixed order: sort, open the queued nodes, then
 * send the signals, so that handlers meet a finished tree. Insertions also start a zero-delay
 * timer that leads to the same method. Methods that change focus or selection in several steps
 * hold a `TUpdateLock` to have them reported together.
 */
#include "controls/tree/tree_list.h"

#include "controls/tree/tree_delegate.h"
#include "foundation/messages.h"

#include <QCursor>
#include <QHeaderView>
#include <QSet>

#include <algorithm>

namespace quillon {
namespace {

/// Numbers and times sort by their value, all else by its text without regard to case.
bool ValueLess(const QVariant& a, const QVariant& b)
{
    // One string is enough to send the pair to the text comparison, and so is a pair that
    // `QVariant::compare` cannot order. As numbers 9 precedes 10, but as texts "10" precedes "9".
    if (a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString) {
        if (const QPartialOrdering order = QVariant::compare(a, b); order != QPartialOrdering::Unordered)
            return order == QPartialOrdering::Less;
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
}

// Orders nodes as they appear from top to bottom, a parent before its children. The deeper node
// climbs until both have the same parent, and then the indexes decide: a child of top-level node 1
// precedes top-level node 2, because 1 < 2. A node does not precede itself, as `std::sort`
// requires.
bool PrecedesInTree(const TTreeNode* a, const TTreeNode* b)
{
    if (a->Parent() == b->Parent())
        return a->Index() < b->Index();
    if (a->Level() > b->Level())
        return a->Parent() != b && PrecedesInTree(a->Parent(), b);
    // Nodes of equal level under different parents come here too: `b` climbs first, and the next
    // call lets `a` climb after it.
    return b->Parent() == a || PrecedesInTree(a, b->Parent());
}

} // namespace

TTreeList::TTreeList(QWidget* parent) : TTreeView(parent), m_model(new TTreeModel(this))
{
    setModel(m_model);
    setItemDelegate(new TTreeDelegate(*this));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);

    m_sortTimer.setSingleShot(true);
    connect(&m_sortTimer, &QTimer::timeout, this, &TTreeList::UpdateEnded);
    connect(this, &QTreeView::expanded, this, &TTreeList::NodeExpanded);
    connect(m_model, &TTreeModel::UpdateEnded, this, &TTreeList::UpdateEnded);
    connect(m_model, &TTreeModel::RepaintNeeded, this, [this] {
        // Also finds the nodes that have got or lost their expand button.
        scheduleDelayedItemsLayout();
        viewport()->update();
    });
    // The queue holds plain pointers, so nodes must leave it before they are deleted; otherwise
    // the end of the update would look up dead nodes.
    connect(m_model, &TTreeModel::Deleting, this, [this](const TTreeNode* parent, int first, int last) {
        std::erase_if(m_pendingExpansions,
                      [&](const TTreeNode* node) { return node->IsAmongChildren(parent, first, last); });
    });
    connect(m_model, &TTreeModel::BranchAppeared, this, [this] { setRootIsDecorated(true); });
    // A click on the column already sorted by flips its order, and another column starts
    // ascending: two clicks on column 2 give ascending, then descending.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        SortBy(column,
               column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
}

TTreeList::~TTreeList()
{
    // An open editor would else be posted into a list that is half gone.
    blockSignals(true);
    itemDelegate()->blockSignals(true);
    // The connected lambdas use members of this list, which are destroyed before its base classes,
    // so a signal sent after that must find no receiver.
    m_model->disconnect(this);
}

void TTreeList::SetColumns(const std::vector<TColumnSpec>& specs)
{
    // A copy, because `Columns` returns a reference into the model, which gets its new columns
    // before the old ones are deleted.
    const std::vector<TTreeColumn*> old = Columns();
    std::vector<TTreeColumn*> columns;
    for (const TColumnSpec& spec : specs)
        columns.push_back(new TTreeColumn(spec, int(columns.size()), this));
    // Stops sorting before the columns change, since the sort column is a mere index and might not
    // exist among the new ones.
    SortBy(-1);
    m_model->SetColumns(columns);
    qDeleteAll(old);
    // One caption is enough to show the header. With no columns at all `all_of` is true, so the
    // header is hidden then too.
    setHeaderHidden(std::all_of(specs.begin(), specs.end(), [](const auto& spec) { return spec.Caption.isEmpty(); }));
    for (TTreeColumn* column : columns) {
        setColumnHidden(column->Index, !column->Visible());
        // The connection ends with the column that sends the signal, so the captured pointer is
        // never used after `qDeleteAll`.
        connect(column, &TTreeColumn::Changed, this, [this, column] {
            setColumnHidden(column->Index, !column->Visible());
            FitColumns();
            updateGeometries();
        });
    }
    FitColumns();
}

void TTreeList::SetCheckBoxes(CheckBoxes checks)
{
    m_model->Checks = checks;
    viewport()->update();
}

void TTreeList::SetReadOnly(bool readOnly)
{
    PostEditor();
    m_readOnly = readOnly;
    viewport()->update();
}

void TTreeList::Clear()
{
    m_model->EndMirror();
    Root().DeleteChildren();
}

TTreeNode* TTreeList::Add(QVariantList values, ObjectKind kind, std::any data)
{
    return Root().Add(std::move(values), kind, std::move(data));
}

TTreeNode::List TTreeList::CheckedNodes() const
{
    TTreeNode::List nodes = AllNodes();
    std::erase_if(nodes, [](const TTreeNode* node) { return !node->Checked(); });
    return nodes;
}

TTreeNode* TTreeList::FindNode(const TTreeNode::Predicate& predicate) const
{
    if (IsMirror()) {
        const TTreeNode::List nodes = Nodes();
        const auto found =
            std::find_if(nodes.begin(), nodes.end(), [&](const TTreeNode* node) { return predicate(*node); });
        return found == nodes.end() ? nullptr : *found;
    }
    TTreeNode* node = Node(0);
    while (node && !predicate(*node))
        node = node->Next();
    return node;
}

TTreeNode* TTreeList::NodeAtCursorOrFocused() const
{
    // An empty optional lets the mouse position decide. A row that is present but invalid, as
    // after the deletion of its node, gives the focused node wherever the mouse is.
    if (const std::optional<QPersistentModelIndex> popupRow = PopupRow())
        return popupRow->isValid() ? NodeOf(*popupRow) : FocusedNode();
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    TTreeNode* node = viewport()->rect().contains(cursor) ? NodeAt(cursor) : nullptr;
    return node ? node : FocusedNode();
}

QStringList TTreeList::Texts(int column) const
{
    QStringList texts;
    for (const TTreeNode* node : Nodes())
        texts.append(node->Text(column));
    return texts;
}

void TTreeList::SetFocusedNode(TTreeNode* node, int column)
{
    // Holds back the focus and selection signals until the parents are open and the view has
    // scrolled.
    const TUpdateLock lock(*this);
    for (TTreeNode* parent = node ? node->Parent() : nullptr; parent && parent != &m_model->Top();
         parent = parent->Parent()) {
        // Without the signal: the children are there, and OnExpanding might replace them.
        const QModelIndex index = IndexOf(parent);
        const QSignalBlocker blocker(this);
        expand(index);
    }
    // `FocusedColumn` is -1 while no cell is current; such a value counts as the first column
    // here.
    const QModelIndex index = IndexOf(node, std::max(column, 0));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

TTreeNode::List TTreeList::SelectedNodes() const
{
    TTreeNode::List nodes;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); range.isValid() && row <= range.bottom(); ++row)
            nodes.push_back(NodeOf(m_model->index(row, 0, range.parent())));
    }
    // The same row can lie in several ranges, one for each block of columns, and is then listed
    // twice. `std::unique` drops only neighbours, so the sort must come first.
    std::sort(nodes.begin(), nodes.end(), PrecedesInTree);
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    return nodes;
}

int TTreeList::SelectionCount() const
{
    int count = 0;
    // A row is counted through the range that holds its column 0: a row selected as columns 0-1
    // and 2-3 adds 1, not 2.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        count += range.isValid() && range.left() == 0 ? range.height() : 0;
    return count;
}

void TTreeList::SetSelectedNodes(const TTreeNode::List& nodes)
{
    const TUpdateLock lock(*this);
    QItemSelection selection;
    // Joins neighbouring siblings into one range: indexes 2, 3, 4 and 7 under one parent give the
    // ranges 2-4 and 7. Nodes in another order are selected as well, but in more ranges.
    for (size_t first = 0, last = 0; first < nodes.size(); first = ++last) {
        while (last + 1 < nodes.size() && nodes[last + 1]->Parent() == nodes[last]->Parent()
               && nodes[last + 1]->Index() == nodes[last]->Index() + 1)
            ++last;
        selection.select(IndexOf(nodes[first]), IndexOf(nodes[last], m_model->columnCount() - 1));
    }
    // Clears the old selection while moving the focus, so it must precede the `select` below,
    // which only adds.
    selectionModel()->setCurrentIndex(IndexOf(nodes.empty() ? nullptr : nodes.front()), QItemSelectionModel::Clear);
    selectionModel()->select(selection, QItemSelectionModel::Select);
}

void TTreeList::DeleteSelection()
{
    const TUpdateLock lock(*this);
    const TTreeNode::List nodes = SelectedNodes();
    const QSet<const TTreeNode*> doomed(nodes.begin(), nodes.end());
    TTreeNode::List parents;
    QSet<const TTreeNode*> seen;
    for (TTreeNode* node : nodes) {
        if (!seen.contains(node->Parent()))
            parents.push_back(node->Parent() ? node->Parent() : &Root());
        seen.insert(node->Parent());
    }
    // The deepest first, so that no parent is gone before its turn.
    const auto depth = [this](const TTreeNode* node) { return node == &Root() ? -1 : node->Level(); };
    // With a node and its own child both selected, the child goes first through its parent, and
    // then the parent goes through the root.
    std::stable_sort(parents.begin(), parents.end(), [&](auto* a, auto* b) { return depth(a) > depth(b); });
    const int row = nodes.empty() ? 0 : nodes.front()->Index();
    // This parent outlives the deletion: in tree order any selected ancestor of the first node
    // would stand before it.
    TTreeNode* owner = nodes.empty() ? nullptr : nodes.front()->Parent();
    clearSelection();
    for (TTreeNode* parent : parents)
        parent->DeleteChildrenIf([&](const TTreeNode& node) { return doomed.contains(&node); });
    const TTreeNode& siblings = owner ? *owner : Root();
    // Focuses what has moved into the first deleted row, or else the last sibling: deleting rows 3
    // and 4 of five leaves three, and min(3, 2) picks row 2. Without siblings the parent gets the
    // focus, and at the top level nothing does.
    if (!nodes.empty())
        SetFocusedNode(siblings.Count() ? siblings.Child(std::min(row, siblings.Count() - 1)) : owner);
}

bool TTreeList::CanMoveFocusedNode(int step) const
{
    const TTreeNode* node = FocusedNode();
    // Relies on `Child` giving null for an index outside the siblings, such as -1 for a step up
    // from the first.
    return node && (node->Parent() ? *node->Parent() : Root()).Child(node->Index() + step);
}

void TTreeList::MoveFocusedNode(int step)
{
    // Storing the typed value can run handlers that change the tree, so the focus and the limits
    // are read afterwards.
    PostEditor();
    if (!CanMoveFocusedNode(step))
        return;
    TTreeNode* node = FocusedNode();
    node->MoveTo(node->Parent(), node->Index() + step);
    scrollTo(currentIndex());
    emit NodesMoved();
}

bool TTreeList::IsExpanded(const TTreeNode* node) const
{
    // A queued node counts as open already, so a caller in the middle of an update reads back what
    // it has set.
    return isExpanded(IndexOf(node))
           || std::find(m_pendingExpansions.begin(), m_pendingExpansions.end(), node) != m_pendingExpansions.end();
}

void TTreeList::SetExpanded(TTreeNode* node, bool expanded)
{
    if (!expanded) {
        // A node may be queued more than once. All its entries must go, or the end of the update
        // would open it again.
        std::erase(m_pendingExpansions, node);
        collapse(IndexOf(node));
    } else if (m_model->IsUpdating() && !OnExpanding) {
        // Queued only without `OnExpanding`. With a handler the node opens at once, so the
        // children that it adds exist when the call returns.
        m_pendingExpansions.push_back(node);
    } else {
        expand(IndexOf(node));
    }
}

void TTreeList::ExpandBranch(TTreeNode* node)
{
    if (IsMirror())
        return;
    TTreeNode::List nodes = (node ? *node : Root()).Descendants();
    nodes.push_back(node);
    // Drops the null pushed for the whole tree and the nodes without children, so no node is
    // opened here that `OnExpanding` would still have to fill.
    std::erase_if(nodes, [](const TTreeNode* each) { return !each || each->Count() == 0; });
    IndexOf(node);
    const QSignalBlocker blocker(this);
    // While a layout is pending, `expand` merely records a node as open, and a single layout then
    // serves the whole branch.
    scheduleDelayedItemsLayout();
    for (const TTreeNode* each : nodes)
        expand(IndexOf(each));
}

void TTreeList::NodeExpanded(const QModelIndex& index)
{
    if (!OnExpanding)
        return;
    // The handler may add, move or delete nodes. A persistent index follows the row and turns
    // invalid if the row is gone.
    const QPersistentModelIndex opened(index);
    bool allowed = false;
    const bool finished = RunReportingErrors([&] { allowed = OnExpanding(*NodeOf(index)); });
    if (!opened.isValid())
        return;
    // A handler that did not finish counts as a refusal. A node that was allowed to open but is
    // still empty loses its expand button.
    if (!finished || !allowed)
        collapse(opened);
    else if (NodeOf(opened)->Count() == 0)
        NodeOf(opened)->SetHasChildren(false);
}

bool TTreeList::IsNodeVisible(const TTreeNode* node) const
{
    // A hidden ancestor hides the node as well, but a closed one does not count: this is about
    // hidden rows, not about what is open.
    return !node || node == &m_model->Top()
           || (!isRowHidden(node->Index(), IndexOf(node->Parent())) && IsNodeVisible(node->Parent()));
}

void TTreeList::SetNodeVisible(const TTreeNode* node, bool visible)
{
    setRowHidden(node->Index(), IndexOf(node->Parent()), !visible);
}

void TTreeList::SetSortable(bool sortable)
{
    // Call this before `SortBy`, which reads the clickable state when it decides whether to show
    // the sort indicator.
    header()->setSectionsClickable(sortable);
}

void TTreeList::SortBy(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    header()->setSortIndicatorShown(column >= 0 && header()->sectionsClickable());
    header()->setSortIndicator(column, order);
    Sort();
}

void TTreeList::Sort()
{
    m_unsorted = false;
    if (m_sortColumn < 0 || IsMirror())
        return;
    TTreeNode::List parents = AllNodes();
    parents.push_back(&Root());
    std::erase_if(parents, [](const TTreeNode* node) { return node->Count() < 2; });
    const auto less = [this](const TTreeNode& a, const TTreeNode& b) {
        return OnCompare ? OnCompare(a, b, m_sortColumn) : ValueLess(a.Value(m_sortColumn), b.Value(m_sortColumn));
    };
    m_model->Sort(parents, [&](const TTreeNode& a, const TTreeNode& b) {
        // Descending order swaps the arguments instead of negating the result, so equal nodes
        // still precede each other in neither direction.
        return m_sortOrder == Qt::AscendingOrder ? less(a, b) : less(b, a);
    });
}

void TTreeList::rowsInserted(const QModelIndex& parent, int first, int last)
{
    TTreeView::rowsInserted(parent, first, last);
    m_unsorted = m_sortColumn >= 0;
    // Nodes that are added outside an update are sorted in together, a moment later.
    if (m_unsorted && !m_sortTimer.isActive())
        m_sortTimer.start(0);
}

void TTreeList::UpdateEnded()
{
    if (m_model->IsUpdating())
        return;
    if (m_unsorted)
        Sort();
    if (!m_pendingExpansions.empty())
        scheduleDelayedItemsLayout();
    // Empties the queue before the loop, since opening a node sends signals whose handlers may
    // queue others or end an update of their own.
    for (const TTreeNode* node : std::exchange(m_pendingExpansions, {}))
        expand(IndexOf(node));
    ReportFocusAndSelection();
}

void TTreeList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Moving to another column of the same row is no change of focus. `|=` keeps an earlier
    // change, so going from A to B and back within an update is still reported.
    m_focusChanged |= NodeOf(current) != NodeOf(previous);
    TTreeView::currentChanged(current, previous);
    ReportFocusAndSelection();
}

void TTreeList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    TTreeView::selectionChanged(selected, deselected);
    m_selectionChanged = true;
    ReportFocusAndSelection();
}

void TTreeList::ReportFocusAndSelection()
{
    if (m_model->IsUpdating())
        return;
    // The flag is reset before the signal goes out, so a handler that moves the focus again gets a
    // report of its own.
    if (std::exchange(m_focusChanged, false))
        emit FocusedNodeChanged(FocusedNode());
    if (std::exchange(m_selectionChanged, false))
        emit SelectionChanged();
}

QString GetSelectedNodesText(const TTreeList& list)
{
    QStringList texts;
    for (const TTreeNode* node : list.SelectedNodes())
        texts.append(node->Text());
    return texts.join(',');
}

} // namespace quillon
