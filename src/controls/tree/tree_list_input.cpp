// The part of TTreeList that serves the user's hands: editing, keys, and dragging and dropping.

#include "controls/tree/tree_list.h"

#include "foundation/messages.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>

#include <algorithm>

namespace quillon {

// Turns keys, clicks and drops into changes of the nodes. CanEdit holds the rules for column
// cells, HasEditor narrows them to cells that open an editor, and the keyboard paths choose their
// next cell by these two. PostValue validates and stores a value, while PostEditor commits an open
// editor before the focus moves on. A drop is judged by AcceptsDrop both while hovering and on
// release, and then either reorders siblings or goes to OnDrop.
bool TTreeList::CanEdit(const TTreeNode& node, int column) const
{
    // A tree without columns still shows one, since the model's columnCount is at least 1, so
    // column 0 can arrive here with no TTreeColumn behind it.
    const bool hasColumn = column >= 0 && column < int(Columns().size());
    if (m_readOnly || !hasColumn || Column(column).ReadOnly || Column(column).Type == Cell::Label)
        return false;
    // The owner is asked last, and also for each cell that moveCursor merely tries, so a call does
    // not mean that an editor opens.
    return !OnEditing || OnEditing(node, column);
}

bool TTreeList::HasEditor(const QModelIndex& index) const
{
    return index.isValid() && CanEdit(*NodeOf(index), index.column()) && Column(index.column()).Type != Cell::Check;
}

void TTreeList::EditCell(TTreeNode* node, int column)
{
    SetFocusedNode(node, column);
    if (HasEditor(currentIndex()))
        edit(currentIndex(), AllEditTriggers, nullptr);
}

bool TTreeList::PostValue(TTreeNode& node, int column, QVariant value)
{
    // OnValidate may run code that deletes the node. The persistent index then turns invalid, and
    // the reference is not touched again.
    const QPersistentModelIndex cell(IndexOf(&node, column));
    // With a handler this starts as false, so a handler that fails before it returns rejects the
    // value.
    bool valid = !OnValidate;
    if (OnValidate)
        RunReportingErrors([&] { valid = OnValidate(node, column, value); });
    if (!valid || !cell.isValid())
        return false;
    node.SetValue(column, value);
    emit Edited(&node, column);
    return true;
}

void TTreeList::ToggleCheck(TTreeNode& node, int column)
{
    const QVariant state = IndexOf(&node, column).data(Qt::CheckStateRole);
    if (!state.isValid())
        return;
    // A partly checked box becomes checked: 1 differs from Qt::Checked, which is 2. Only a fully
    // checked one is cleared.
    const bool checked = state.toInt() != Qt::Checked;
    if (!Columns().empty() && Column(column).Type == Cell::Check) {
        // A check column's value is posted like any other cell's. The node's own box, below, skips
        // validation and the column's ReadOnly, but still asks OnEditing.
        if (CanEdit(node, column))
            PostValue(node, column, checked);
    } else if (!m_readOnly && (!OnEditing || OnEditing(node, column))) {
        node.SetChecked(checked);
        emit NodeChecked(&node);
    }
}

void TTreeList::PostEditor()
{
    if (QWidget* editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr) {
        // Committing can run the owner's code, which may close or delete the editor. NoHint keeps
        // closeEditor from calling MoveToNextCell, which itself calls this method.
        const QPointer<QWidget> open(editor);
        commitData(editor);
        if (open && state() == EditingState)
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

/// Where cells can be edited, the arrow keys and Tab go from cell to cell.
QModelIndex TTreeList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const bool tabbing = action == MoveNext || action == MovePrevious;
    // In column 0 of a node with children, Left and Right stay with the base class, which
    // collapses and expands there.
    const bool sideways = (action == MoveLeft || action == MoveRight) && current.isValid()
                          && (current.column() > 0 || !m_model->hasChildren(current));
    if (!current.isValid() || !(tabbing || sideways))
        return TTreeView::moveCursor(action, modifiers);
    const int step = action == MoveNext || action == MoveRight ? 1 : -1;
    const int count = m_model->columnCount();
    const auto findInRow = [&](const QModelIndex& row, int from) {
        for (int column = from; row.isValid() && column >= 0 && column < count; column += step) {
            const QModelIndex cell = row.siblingAtColumn(column);
            // Tab stops only where an editor would open; the arrows also stop at editable check
            // cells.
            if (!isColumnHidden(column) && (tabbing ? HasEditor(cell) : CanEdit(*NodeOf(cell), column)))
                return cell;
        }
        return QModelIndex();
    };
    QModelIndex next = findInRow(current, current.column() + step);
    if (!next.isValid() && tabbing) {
        const QModelIndex first = current.siblingAtColumn(0);
        // Tab tries one neighbouring row only. With 4 columns, Tab in column 3 goes on from column
        // 0 below, and Shift+Tab in column 0 from column 3 above.
        next = findInRow(step > 0 ? indexBelow(first) : indexAbove(first), step > 0 ? 0 : count - 1);
    }
    return next.isValid() || tabbing ? next : TTreeView::moveCursor(action, modifiers);
}

void TTreeList::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const bool plain = current.isValid() && state() != EditingState && !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && event->key() == Qt::Key_Space) {
        for (const QModelIndex& cell : {current, current.siblingAtColumn(0)}) {
            // The current cell's own box comes first. The box in column 0 answers for the row only
            // if the current cell has no editor.
            if (cell.data(Qt::CheckStateRole).isValid() && (cell == current || !HasEditor(current))) {
                ToggleCheck(*NodeOf(cell), cell.column());
                return;
            }
        }
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (plain && enter && m_enterMovesToNextCell) {
        MoveToNextCell();
        return;
    }
    if (plain && enter && isSignalConnected(QMetaMethod::fromSignal(&TTreeList::NodeActivated))) {
        // Else Enter stays with the dialog's default button.
        emit NodeActivated(NodeOf(current));
        return;
    }
    TTreeView::keyPressEvent(event);
}

// The item delegate closes an editor with this hint only for Enter; a click elsewhere and Tab give others.
void TTreeList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The base class leaves the editing state first, so PostEditor, called from MoveToNextCell,
    // finds nothing to commit again.
    TTreeView::closeEditor(editor, hint);
    if (m_enterMovesToNextCell && hint == QAbstractItemDelegate::SubmitModelCache)
        MoveToNextCell();
}

void TTreeList::MoveToNextCell()
{
    PostEditor();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const int count = m_model->columnCount();
    // Within the row any visible column will do; in the row below, the first editable one is
    // preferred.
    for (int column = current.column() + 1; column < count; ++column) {
        if (!isColumnHidden(column)) {
            setCurrentIndex(current.siblingAtColumn(column));
            return;
        }
    }
    const QModelIndex below = indexBelow(current.siblingAtColumn(0));
    if (!below.isValid())
        return;
    for (int column = 0; column < count; ++column) {
        if (!isColumnHidden(column) && CanEdit(*NodeOf(below), column)) {
            setCurrentIndex(below.siblingAtColumn(column));
            return;
        }
    }
    setCurrentIndex(below);
}

void TTreeList::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPersistentModelIndex clicked(indexAt(event->pos()));
    // Measured before the base class handles the click, which may expand the node and shift the
    // rows.
    const bool onCell = event->button() == Qt::LeftButton && visualRect(clicked).contains(event->pos());
    const bool onCheckBox = clicked.data(Qt::CheckStateRole).isValid()
                            && event->pos().x() < visualRect(clicked).left() + visualRect(clicked).height();
    TTreeView::mouseDoubleClickEvent(event);
    if (onCell && !onCheckBox && clicked.isValid() && !CanEdit(*NodeOf(clicked), clicked.column()))
        emit NodeActivated(NodeOf(clicked));
}

void TTreeList::SetRowsMovable(bool movable)
{
    m_rowsMovable = movable;
    setDragEnabled(movable);
}

TTreeList* TTreeList::SourceOf(const QDropEvent& event)
{
    return qobject_cast<TTreeList*>(event.source());
}

QMimeData* TTreeList::CreateDragData() const
{
    auto* mime = new QMimeData;
    mime->setText(GetSelectedNodesText(*this));
    return mime;
}

void TTreeList::startDrag(Qt::DropActions)
{
    if (!FocusedNode())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(CreateDragData());
    drag->setPixmap(FocusedNode()->Image().pixmap(iconSize()));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

bool TTreeList::AcceptsDrop(const QDropEvent& event)
{
    TTreeNode* target = NodeAt(event.position().toPoint());
    // Own rows move only among siblings; empty space counts as the top level.
    if (m_rowsMovable && event.source() == this)
        return !m_readOnly && FocusedNode() && FocusedNode()->Parent() == (target ? target->Parent() : nullptr);
    bool accepted = false;
    if (OnDragOver && OnDrop)
        RunReportingErrors([&] { accepted = OnDragOver(event, target); });
    return accepted;
}

void TTreeList::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepted broadly, because Qt sends no move events after a refused entry; the target is
    // judged in dragMoveEvent.
    event->setAccepted(OnDrop || (m_rowsMovable && event->source() == this));
}

void TTreeList::dragMoveEvent(QDragMoveEvent* event)
{
    // For the scrolling at the edges.
    TTreeView::dragMoveEvent(event);
    event->setAccepted(AcceptsDrop(*event));
}

void TTreeList::dropEvent(QDropEvent* event)
{
    // The base class's dropEvent, which would end the scrolling begun in dragMoveEvent, is not
    // called.
    stopAutoScroll();
    event->setAccepted(AcceptsDrop(*event));
    if (!event->isAccepted())
        return;
    TTreeNode* target = NodeAt(event->position().toPoint());
    if (m_rowsMovable && event->source() == this)
        MoveSelectionTo(target);
    else
        RunReportingErrors([&] { OnDrop(*event, target); });
}

/// The selected siblings go behind the target when they come from above it, else before it; without one, to the end.
void TTreeList::MoveSelectionTo(TTreeNode* target)
{
    TTreeNode& parent = target && target->Parent() ? *target->Parent() : Root();
    std::vector<int> ranks(parent.Count());
    // Ranks are 0 for rows staying in front, 1 for selected ones, 2 for those behind. With 5
    // children, row 1 dropped on row 3 gives split 4 and ranks 0 1 0 0 2, hence the order 0 2 3 1
    // 4.
    const int split = !target ? parent.Count() : target->Index() + (FocusedNode()->Index() < target->Index() ? 1 : 0);
    std::fill(ranks.begin() + split, ranks.end(), 2);
    for (const TTreeNode* node : SelectedNodes()) {
        if (parent.Child(node->Index()) == node)
            ranks[node->Index()] = 1;
    }
    // Ranks are looked up by old index, which works because the model's Sort renumbers only after
    // sorting. Being stable, it keeps the order within each rank.
    parent.SortChildren([&](const TTreeNode& a, const TTreeNode& b) { return ranks[a.Index()] < ranks[b.Index()]; });
    emit NodesMoved();
}

} // namespace quillon
