#pragma once

#include "controls/tree/tree_node.h"

#include <QAbstractItemModel>

namespace quillon {

class TTreeColumn;

/// The memory of the nodes of one model, which are all of one size. A node takes the block that was freed last, or
/// else the next one of the newest chunk, in a few steps however many there are. Nodes added together so lie side by
/// side, in the order of their adding or, where they take the blocks of nodes deleted together, in its reverse: a walk
/// through many siblings reads memory in a line either way.
class TNodeMemory {
public:
    TNodeMemory() = default;
    Q_DISABLE_COPY_MOVE(TNodeMemory)

    void* Allocate();
    void Free(void* block);
    /// Gives back every chunk; no node may be left in them.
    void Release();

private:
    struct TFreeBlock {
        TFreeBlock* Next;
    };

    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    TFreeBlock* m_free = nullptr;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
};

enum class CheckBoxes {
    None,
    Independent,
    Cascading, ///< a node's box sets those below it and shows their common state
};

/// The nodes and columns of a `TTreeList` as an item model. Windows use the list and its nodes, not this class.
///
/// During an update, appended nodes are kept from the views and then announced in one piece for each parent. Everything
/// else is announced at once, so the views never hold an index of a deleted node and keep selection and expansion.
///
/// A model may instead mirror the children of a node of another model: its top level is then those very nodes, shown
/// without their own children, and every change of them in the other model reaches this one's views as its own.
class TTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    using Less = std::function<bool(const TTreeNode&, const TTreeNode&)>;

    explicit TTreeModel(QObject* parent = nullptr);
    ~TTreeModel() override;

    CheckBoxes Checks = CheckBoxes::None;

    TTreeNode& Root() const { return *m_root; }
    /// The parent of the top-level rows: the mirrored node, or else the root.
    TTreeNode& Top() const { return m_mirrored ? *m_mirrored : *m_root; }

    /// Empties this model and shows the children of a node of another model, not its root. The mirror ends when that
    /// node or one above it is deleted, when its model goes, and when this model gets columns or nodes of its own.
    void Mirror(TTreeNode& node);
    void EndMirror();
    bool IsMirror() const { return m_mirrored != nullptr; }
    const std::vector<TTreeColumn*>& Columns() const { return m_columns; }
    void SetColumns(std::vector<TTreeColumn*> columns);

    static TTreeNode* NodeOf(const QModelIndex& index) { return static_cast<TTreeNode*>(index.internalPointer()); }
    /// Announces what is pending, so that the index can be handed to a view.
    QModelIndex IndexOf(const TTreeNode* node, int column = 0);

    void BeginUpdate() { ++m_updates; }
    void EndUpdate();
    /// Also while the mirrored model is updating.
    bool IsUpdating() const { return m_updates > 0 || (m_mirrored && m_mirrored->m_model.IsUpdating()); }

    /// A node that is yet to be inserted below `parent`.
    TTreeNode::Owned NewNode(TTreeNode* parent);
    TTreeNode* Insert(TTreeNode& parent, int position, TTreeNode::Owned node);
    void Remove(TTreeNode& parent, int first, int count);
    void RemoveIf(TTreeNode& parent, const TTreeNode::Predicate& predicate);
    void Move(TTreeNode& node, TTreeNode& parent, int position);
    /// Sorts the children of each of the parents; equal ones keep their order.
    void Sort(const TTreeNode::List& parents, const Less& less);
    void NodeChanged(const TTreeNode& node);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    /// Many nodes have changed their looks.
    void RepaintNeeded();
    /// For the first time, a node has children.
    void BranchAppeared();
    /// The outermost update has ended; every removal, move and sort is an update.
    void UpdateEnded();
    /// The children `first` to `last` of `parent` (the root for the top level) and all below them are about to be
    /// destroyed. One notice for a range, so that a clear of many rows does not call out for each.
    void Deleting(const quillon::TTreeNode* parent, int first, int last);
    /// The model and all its nodes are about to be destroyed.
    void Destroying();

private:
    class TUpdate;
    friend struct TTreeNode::TDeleter;
    /// One of the model's calls that end a change of rows.
    using TRowsEnd = void (QAbstractItemModel::*)();

    QModelIndex MakeIndex(const TTreeNode* node, int column = 0) const;
    const TTreeNode& NodeOrRoot(const QModelIndex& index) const { return index.isValid() ? *NodeOf(index) : Top(); }
    void AnnouncePending();
    void NoteBranch(const TTreeNode& node);
    void ChangeLayout(const std::function<void()>& change);
    /// Points the kept indexes at the rows where their nodes now are.
    void RenewPersistentIndexes();
    void FreeNode(TTreeNode* node);
    /// Destroys the data of the nodes and of all below them.
    static void FreeData(const std::vector<TTreeNode::Owned>& nodes);
    /// Whether the index of the mirrored model is that of the mirrored node.
    bool IsMirrored(const QModelIndex& sourceParent) const;
    void ConnectMirror(TTreeModel& source);
    /// Lets go of the mirrored node and its model without telling the views.
    void Unmirror();
    void MirrorMoveStarting(const QModelIndex& from, int first, int last, const QModelIndex& to, int destination);
    void MirrorMoveEnded();

    /// It outlives the nodes.
    TNodeMemory m_nodeMemory;
    int m_pooledNodes = 0;
    std::unique_ptr<TTreeNode> m_root;
    std::vector<TTreeColumn*> m_columns;
    /// The parents of unannounced nodes, each after its own parent.
    TTreeNode::List m_pending;
    int m_updates = 0;
    bool m_hasBranches = false;
    bool m_changedDuringUpdate = false;
    /// A node of another model, whose children this model shows.
    TTreeNode* m_mirrored = nullptr;
    /// How a move in the mirrored model that is under way ends here: as a move, a removal or an insertion; null when it
    /// touches no mirrored row.
    TRowsEnd m_mirrorMoveEnd = nullptr;
    std::vector<QMetaObject::Connection> m_mirrorConnections;
};

} // namespace quillon
