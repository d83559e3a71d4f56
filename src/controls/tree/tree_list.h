#pragma once

#include "controls/tree/tree_column.h"
#include "controls/tree/tree_model.h"
#include "controls/tree/tree_node.h"
#include "controls/tree/tree_view.h"

#include <QColor>
#include <QTimer>

class QMimeData;

namespace quillon {

/// How one cell is drawn. It comes filled with the node's text and picture.
struct TCellStyle {
    QString Text;
    QIcon Image;
    /// Follows the text in a fainter colour: a count, a type.
    QString Suffix;
    QColor Color;
    QColor Background;
    bool Bold = false;
    bool Italic = false;
    bool StrikeOut = false;
    /// In place of the fainter colour, while the row is not selected.
    QColor SuffixColor{};
    /// The part of the text that a search has found.
    int MarkStart = 0;
    int MarkLength = 0;
};

/// A list or tree of `TTreeNode`s with columns, pictures, check boxes and in-place editors. Without columns it has one,
/// and no header. It looks like a flat list until a node has children.
///
///     tlFiles->SetColumns({{"tlcName", "Name"}, {"tlcReuse", "Reuse", 60, Cell::Check}});
///     const TUpdateLock lock(*tlFiles);
///     for (const auto& file : files)
///         tlFiles->Add({file.Name, file.Reuse}, ObjectKind::Tablespace, file);
class TTreeList : public TTreeView {
    Q_OBJECT

public:
    explicit TTreeList(QWidget* parent = nullptr);
    ~TTreeList() override;

    /// Runs whenever a node opens, and may add its children. False keeps it closed.
    std::function<bool(TTreeNode&)> OnExpanding;
    /// Asked for the cells that their column allows to be edited or ticked.
    std::function<bool(const TTreeNode&, int column)> OnEditing;
    /// What an editor starts with in place of the cell's value, such as a plain name for a decorated text; an invalid
    /// value leaves the cell's own.
    std::function<QVariant(const TTreeNode&, int column)> OnGetEditValue;
    /// May change what the user has entered; false or an exception keeps the old value.
    std::function<bool(TTreeNode&, int column, QVariant& value)> OnValidate;
    /// Runs for every painted cell, so it must be quick.
    std::function<void(const TTreeNode&, int column, TCellStyle&)> OnGetCellStyle;
    /// Where this gives nothing, a cell that is cut off shows its whole text.
    std::function<QString(const TTreeNode&, int column)> OnGetHint;
    /// Whether the first node sorts before the second, in place of comparing the values.
    std::function<bool(const TTreeNode&, const TTreeNode&, int column)> OnCompare;
    /// Whether the dragged thing may be dropped on the node (null: on the empty area). See `SourceOf`.
    std::function<bool(const QDropEvent&, TTreeNode* target)> OnDragOver;
    std::function<void(const QDropEvent&, TTreeNode* target)> OnDrop;

    void SetColumns(const std::vector<TColumnSpec>& columns);
    const std::vector<TTreeColumn*>& Columns() const { return m_model->Columns(); }
    TTreeColumn& Column(int index) const { return *Columns().at(index); }

    void SetCheckBoxes(CheckBoxes checks);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    /// The invisible parent of the top-level nodes.
    TTreeNode& Root() const { return m_model->Root(); }
    TTreeNode* Add(QVariantList values = {}, ObjectKind kind = ObjectKind::None, std::any data = {});
    void Clear();
    /// Shows the children of a node of another list, the very nodes, as this list's top level, without their own
    /// children, and follows their changes. The nodes, their selection and what is dragged are the other list's; this
    /// list's columns show their values, in the other list's order. `Clear`, `Add` and `SetColumns` end the mirror, and
    /// so does the deletion of the node.
    void Mirror(TTreeNode& node) { m_model->Mirror(node); }
    bool IsMirror() const { return m_model->IsMirror(); }
    /// `Count`, `Node` and `Nodes` are about the top level.
    int Count() const { return m_model->Top().Count(); }
    TTreeNode* Node(int index) const { return m_model->Top().Child(index); }
    TTreeNode::List Nodes() const { return m_model->Top().Children(); }
    TTreeNode::List AllNodes() const { return IsMirror() ? Nodes() : Root().Descendants(); }
    TTreeNode::List CheckedNodes() const;
    /// The first node of any level that matches, or null.
    TTreeNode* FindNode(const TTreeNode::Predicate& predicate) const;
    /// The texts of the top-level nodes.
    QStringList Texts(int column = 0) const;

    /// Surround the adding of many nodes, best through a `TUpdateLock`. Calls nest.
    void BeginUpdate() { m_model->BeginUpdate(); }
    void EndUpdate() { m_model->EndUpdate(); }

    TTreeNode* FocusedNode() const { return NodeOf(currentIndex()); }
    int FocusedColumn() const { return currentIndex().column(); }
    /// Makes the node the only selected one, opens its parents and scrolls to it. Null selects nothing.
    void SetFocusedNode(TTreeNode* node, int column = 0);
    /// In tree order.
    TTreeNode::List SelectedNodes() const;
    int SelectionCount() const;
    void SetSelectedNodes(const TTreeNode::List& nodes);
    void DeleteSelection();
    /// Moves the focused node among its siblings: -1 up, 1 down.
    void MoveFocusedNode(int step);
    bool CanMoveFocusedNode(int step) const;

    bool IsExpanded(const TTreeNode* node) const;
    void SetExpanded(TTreeNode* node, bool expanded = true);
    /// Opens the node (null: the whole tree) and all below it that have their children already.
    void ExpandBranch(TTreeNode* node = nullptr);
    bool IsNodeVisible(const TTreeNode* node) const;
    /// For a few nodes; to filter many, fill the list anew.
    void SetNodeVisible(const TTreeNode* node, bool visible);

    /// Lets a click on a heading sort.
    void SetSortable(bool sortable);
    /// Sorts all levels, and keeps them sorted as nodes are added. Column -1 stops that. A mirror keeps the order of
    /// the list that it mirrors.
    void SortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);

    bool CanEdit(const TTreeNode& node, int column) const;
    void EditCell(TTreeNode* node, int column = 0);
    /// Stores a value as an in-place editor does: through `OnValidate`, followed by `Edited`.
    bool PostValue(TTreeNode& node, int column, QVariant value);
    /// Does what a click on the cell's check box does.
    void ToggleCheck(TTreeNode& node, int column = 0);
    /// Closes the open editor, if any, and keeps what was typed. Call it before reading the values.
    void PostEditor();

    /// Enter, also in an open editor, keeps what was typed and goes to the next column, and from the last one to the
    /// first editable cell of the next row, as in a sheet. Without it Enter activates the row.
    void SetEnterMovesToNextCell(bool moves) { m_enterMovesToNextCell = moves; }
    void MoveToNextCell();

    /// Lets the user reorder siblings by dragging. `setDragEnabled` alone lets rows be dragged to other controls.
    void SetRowsMovable(bool movable);
    /// The list whose selected nodes are being dragged, or null. The dragged text is their texts, joined by commas.
    static TTreeList* SourceOf(const QDropEvent& event);
    /// What a drag of the selected nodes carries: their texts. The receiver reads the nodes from the source.
    QMimeData* CreateDragData() const;

    static TTreeNode* NodeOf(const QModelIndex& index) { return TTreeModel::NodeOf(index); }
    QModelIndex IndexOf(const TTreeNode* node, int column = 0) const { return m_model->IndexOf(node, column); }
    /// The position is in the viewport.
    TTreeNode* NodeAt(const QPoint& position) const { return NodeOf(indexAt(position)); }
    /// The node under the mouse pointer, or else the focused one: that of which a command of the list's popup menu
    /// or of a key speaks. While the popup menu is open, and while its command runs, the node where it opened.
    TTreeNode* NodeAtCursorOrFocused() const;

signals:
    /// Never sent in the middle of an update, so the handler may change the tree.
    void FocusedNodeChanged(quillon::TTreeNode* node);
    void SelectionChanged();
    /// A double click or Enter on a cell that is not edited.
    void NodeActivated(quillon::TTreeNode* node);
    /// The user has changed a value, that of a `Cell::Check` included.
    void Edited(quillon::TTreeNode* node, int column);
    /// The user has changed the node's own check box.
    void NodeChecked(quillon::TTreeNode* node);
    /// The user has reordered the nodes.
    void NodesMoved();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void rowsInserted(const QModelIndex& parent, int first, int last) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void NodeExpanded(const QModelIndex& index);
    void UpdateEnded();
    void ReportFocusAndSelection();
    void Sort();
    bool HasEditor(const QModelIndex& index) const;
    bool AcceptsDrop(const QDropEvent& event);
    void MoveSelectionTo(TTreeNode* target);

    TTreeModel* m_model;
    /// Nodes to open when the update ends: every open node makes Qt slower at inserting.
    TTreeNode::List m_pendingExpansions;
    QTimer m_sortTimer;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_unsorted = false;
    bool m_focusChanged = false;
    bool m_selectionChanged = false;
    bool m_readOnly = false;
    bool m_rowsMovable = false;
    bool m_enterMovesToNextCell = false;
};

/// Keeps a list between its `BeginUpdate` and `EndUpdate`.
template <class List>
class TUpdateLock {
public:
    explicit TUpdateLock(List& list) : m_list(list) { m_list.BeginUpdate(); }
    ~TUpdateLock() { m_list.EndUpdate(); }
    Q_DISABLE_COPY_MOVE(TUpdateLock)

private:
    List& m_list;
};

/// The texts of the selected nodes, joined by commas.
QString GetSelectedNodesText(const TTreeList& list);

} // namespace quillon
