#include "controls/tree/tree_model.h"

#include "controls/tree/tree_column.h"
#include "controls/tree/tree_view.h"

#include <algorithm>

namespace quillon {
namespace {

Qt::CheckState CheckStateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::Int)
        return Qt::CheckState(std::clamp(value.toInt(), int(Qt::Unchecked), int(Qt::Checked)));
    return value.toBool() ? Qt::Checked : Qt::Unchecked;
}

/// The first chunk of node memory holds so many nodes, and each next one twice as many up to the largest.
constexpr std::size_t FirstChunkNodes = 64;
constexpr std::size_t LargestChunkNodes = 8192;
/// A node's block, which keeps the next one aligned as the allocator aligns a chunk.
constexpr std::size_t NodeBlockSize = (sizeof(TTreeNode) + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1)
                                      / __STDCPP_DEFAULT_NEW_ALIGNMENT__ * __STDCPP_DEFAULT_NEW_ALIGNMENT__;
static_assert(alignof(TTreeNode) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

} // namespace

void* TNodeMemory::Allocate()
{
    if (TFreeBlock* block = m_free) {
        m_free = block->Next;
        return block;
    }
    if (m_next == m_end) {
        const std::size_t nodes =
            std::min(FirstChunkNodes << std::min<std::size_t>(m_chunks.size(), 16), LargestChunkNodes);
        m_next = m_chunks.emplace_back(std::make_unique_for_overwrite<std::byte[]>(nodes * NodeBlockSize)).get();
        m_end = m_next + nodes * NodeBlockSize;
    }
    return std::exchange(m_next, m_next + NodeBlockSize);
}

void TNodeMemory::Free(void* block)
{
    m_free = ::new (block) TFreeBlock{m_free};
}

void TNodeMemory::Release()
{
    m_chunks.clear();
    m_free = nullptr;
    m_next = m_end = nullptr;
}

/// Surrounds a change of the structure: the views know all nodes before it, and the owner hears of it only afterwards.
class TTreeModel::TUpdate {
public:
    explicit TUpdate(TTreeModel& model) : m_model(model)
    {
        m_model.BeginUpdate();
        m_model.AnnouncePending();
    }
    ~TUpdate() { m_model.EndUpdate(); }
    Q_DISABLE_COPY_MOVE(TUpdate)

private:
    TTreeModel& m_model;
};

TTreeModel::TTreeModel(QObject* parent) : QAbstractItemModel(parent), m_root(new TTreeNode(*this, nullptr)) {}

TTreeModel::~TTreeModel()
{
    emit Destroying();
    FreeData(m_root->m_children);
}

TTreeNode::Owned TTreeModel::NewNode(TTreeNode* parent)
{
    void* memory = m_nodeMemory.Allocate();
    ++m_pooledNodes;
    return TTreeNode::Owned(new (memory) TTreeNode(*this, parent));
}

void TTreeModel::FreeNode(TTreeNode* node)
{
    m_nodeMemory.Free(node);
    // The memory keeps what it was given until it is told otherwise; an empty list needs none of it.
    if (--m_pooledNodes == 0)
        m_nodeMemory.Release();
}

void TTreeNode::TDeleter::operator()(TTreeNode* node) const
{
    TTreeModel& model = node->m_model;
    node->~TTreeNode();
    model.FreeNode(node);
}

void TTreeModel::SetColumns(std::vector<TTreeColumn*> columns)
{
    const TUpdate update(*this);
    beginResetModel();
    Unmirror();
    m_columns = std::move(columns);
    endResetModel();
    for (TTreeColumn* column : m_columns) {
        connect(column, &TTreeColumn::Changed, this,
                [this, section = column->Index] { emit headerDataChanged(Qt::Horizontal, section, section); });
    }
}

QModelIndex TTreeModel::IndexOf(const TTreeNode* node, int column)
{
    AnnouncePending();
    if (m_mirrored)
        m_mirrored->m_model.AnnouncePending();
    return MakeIndex(node, column);
}

QModelIndex TTreeModel::MakeIndex(const TTreeNode* node, int column) const
{
    if (!node || !node->m_parent || (m_mirrored && node->m_parent != m_mirrored))
        return {};
    return createIndex(node->m_index, column, node);
}

void TTreeModel::Mirror(TTreeNode& node)
{
    Q_ASSERT(&node.m_model != this && node.m_parent);
    Remove(*m_root, 0, m_root->Count());
    beginResetModel();
    Unmirror();
    m_mirrored = &node;
    ConnectMirror(node.m_model);
    endResetModel();
}

void TTreeModel::EndMirror()
{
    if (!m_mirrored)
        return;
    TTreeModel& source = m_mirrored->m_model;
    // Within an update of the mirrored model, this one stays in an update until that ends, so that the owner hears of
    // the lost focus and selection only then.
    if (source.IsUpdating()) {
        BeginUpdate();
        const auto ended = std::make_shared<bool>(false);
        const auto end = [this, ended] {
            if (!std::exchange(*ended, true))
                EndUpdate();
        };
        connect(&source, &TTreeModel::UpdateEnded, this, end, Qt::SingleShotConnection);
        connect(&source, &QObject::destroyed, this, end, Qt::SingleShotConnection);
    }
    // The rows go as removed ones, so that the views move their focus and selection away and say so.
    const int rows = rowCount();
    if (rows > 0)
        beginRemoveRows({}, 0, rows - 1);
    Unmirror();
    if (rows > 0)
        endRemoveRows();
}

void TTreeModel::Unmirror()
{
    if (!m_mirrored)
        return;
    for (const QMetaObject::Connection& connection : std::exchange(m_mirrorConnections, {}))
        disconnect(connection);
    m_mirrored = nullptr;
    m_mirrorMoveEnd = nullptr;
}

bool TTreeModel::IsMirrored(const QModelIndex& sourceParent) const
{
    return (sourceParent.isValid() ? NodeOf(sourceParent) : &m_mirrored->m_model.Root()) == m_mirrored;
}

void TTreeModel::ConnectMirror(TTreeModel& source)
{
    const auto follow = [&](auto signal, auto slot) {
        m_mirrorConnections.push_back(connect(&source, signal, this, slot));
    };
    // Rows that come and go below the mirrored node come and go at the top level here.
    using Begin = void (QAbstractItemModel::*)(const QModelIndex&, int, int);
    const auto begins = [this](Begin begin) {
        return [this, begin](const QModelIndex& parent, int first, int last) {
            if (IsMirrored(parent))
                (this->*begin)({}, first, last);
        };
    };
    const auto ends = [this](TRowsEnd end) {
        return [this, end](const QModelIndex& parent) {
            if (IsMirrored(parent))
                (this->*end)();
        };
    };
    follow(&QAbstractItemModel::rowsAboutToBeInserted, begins(&TTreeModel::beginInsertRows));
    follow(&QAbstractItemModel::rowsInserted, ends(&TTreeModel::endInsertRows));
    follow(&QAbstractItemModel::rowsAboutToBeRemoved, begins(&TTreeModel::beginRemoveRows));
    follow(&QAbstractItemModel::rowsRemoved, ends(&TTreeModel::endRemoveRows));
    follow(&QAbstractItemModel::rowsAboutToBeMoved,
           [this](const QModelIndex& from, int first, int last, const QModelIndex& to, int destination) {
               MirrorMoveStarting(from, first, last, to, destination);
           });
    follow(&QAbstractItemModel::rowsMoved, [this] { MirrorMoveEnded(); });
    follow(&QAbstractItemModel::dataChanged, [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
        if (IsMirrored(topLeft.parent()))
            emit dataChanged(createIndex(topLeft.row(), 0, NodeOf(topLeft)),
                             createIndex(bottomRight.row(), columnCount() - 1, NodeOf(bottomRight)));
    });
    // The mirrored model tells of no parents when it sorts or gathers rows. It is reset only for new columns, of which
    // this model has its own, and keeps its nodes: that is no more than a new layout here.
    const auto starting = [this] { emit layoutAboutToBeChanged(); };
    const auto ended = [this] {
        RenewPersistentIndexes();
        emit layoutChanged();
    };
    follow(&QAbstractItemModel::layoutAboutToBeChanged, starting);
    follow(&QAbstractItemModel::layoutChanged, ended);
    follow(&QAbstractItemModel::modelAboutToBeReset, starting);
    follow(&QAbstractItemModel::modelReset, ended);
    follow(&TTreeModel::RepaintNeeded, [this] { emit RepaintNeeded(); });
    follow(&TTreeModel::UpdateEnded, [this] {
        if (m_updates == 0)
            emit UpdateEnded();
    });
    follow(&TTreeModel::Deleting, [this](const TTreeNode* parent, int first, int last) {
        if (m_mirrored->IsAmongChildren(parent, first, last))
            EndMirror();
    });
    follow(&TTreeModel::Destroying, [this] { EndMirror(); });
}

void TTreeModel::MirrorMoveStarting(const QModelIndex& from, int first, int last, const QModelIndex& to,
                                    int destination)
{
    const bool out = IsMirrored(from);
    const bool in = IsMirrored(to);
    // A move among the mirrored rows is a move here; one out of them or into them is a removal or an insertion.
    m_mirrorMoveEnd = nullptr;
    if (out && in) {
        if (beginMoveRows({}, first, last, {}, destination))
            m_mirrorMoveEnd = &TTreeModel::endMoveRows;
    } else if (out) {
        beginRemoveRows({}, first, last);
        m_mirrorMoveEnd = &TTreeModel::endRemoveRows;
    } else if (in) {
        beginInsertRows({}, destination, destination + last - first);
        m_mirrorMoveEnd = &TTreeModel::endInsertRows;
    }
}

void TTreeModel::MirrorMoveEnded()
{
    if (const auto end = std::exchange(m_mirrorMoveEnd, nullptr))
        (this->*end)();
}

void TTreeModel::EndUpdate()
{
    if (m_updates == 1)
        AnnouncePending();
    if (--m_updates > 0)
        return;
    if (std::exchange(m_changedDuringUpdate, false))
        emit RepaintNeeded();
    emit UpdateEnded();
}

void TTreeModel::AnnouncePending()
{
    for (TTreeNode* parent : std::exchange(m_pending, {})) {
        beginInsertRows(MakeIndex(parent), parent->Count() - parent->m_unannounced, parent->Count() - 1);
        parent->m_unannounced = 0;
        endInsertRows();
    }
}

TTreeNode* TTreeModel::Insert(TTreeNode& parent, int position, TTreeNode::Owned node)
{
    EndMirror();
    TTreeNode* inserted = node.get();
    const bool deferred = IsUpdating() && position >= parent.Count() - parent.m_unannounced;
    if (!deferred)
        beginInsertRows(IndexOf(&parent), position, position);
    else if (parent.m_unannounced++ == 0)
        m_pending.push_back(&parent);
    parent.m_children.insert(parent.m_children.begin() + position, std::move(node));
    parent.Renumber(position);
    if (!deferred)
        endInsertRows();
    NoteBranch(parent);
    return inserted;
}

void TTreeModel::Remove(TTreeNode& parent, int first, int count)
{
    if (count <= 0)
        return;
    const TUpdate update(*this);
    beginRemoveRows(MakeIndex(&parent), first, first + count - 1);
    emit Deleting(&parent, first, first + count - 1);
    const auto begin = parent.m_children.begin() + first;
    // The nodes outlive the notice, since their data may run the owner's code when it is destroyed.
    const std::vector removed(std::make_move_iterator(begin), std::make_move_iterator(begin + count));
    parent.m_children.erase(begin, begin + count);
    parent.Renumber(first);
    endRemoveRows();
    // The owner's data of all of them goes before the nodes: the blocks of one kind are then freed one after another
    // and merge as they go, where freeing node after node would have the allocator sort out blocks of every kind each
    // time, which takes twice as long for many nodes.
    FreeData(removed);
}

void TTreeModel::FreeData(const std::vector<TTreeNode::Owned>& nodes)
{
    for (const TTreeNode::Owned& node : nodes) {
        node->Data.reset();
        FreeData(node->m_children);
    }
}

void TTreeModel::RemoveIf(TTreeNode& parent, const TTreeNode::Predicate& predicate)
{
    const TUpdate update(*this);
    std::vector<bool> doomed;
    for (const auto& child : parent.m_children)
        doomed.push_back(predicate(*child));
    const int count = int(std::count(doomed.begin(), doomed.end(), true));
    const int first = int(std::find(doomed.begin(), doomed.end(), true) - doomed.begin());
    if (std::all_of(doomed.begin() + first, doomed.begin() + first + count, std::identity())) {
        Remove(parent, first, count);
        return;
    }
    // Scattered rows are gathered at the end, where they go in one piece.
    ChangeLayout([&] {
        std::stable_partition(parent.m_children.begin(), parent.m_children.end(),
                              [&](const auto& child) { return !doomed[child->m_index]; });
        parent.Renumber();
    });
    Remove(parent, parent.Count() - count, count);
}

void TTreeModel::Move(TTreeNode& node, TTreeNode& parent, int position)
{
    const TUpdate update(*this);
    TTreeNode& oldParent = *node.m_parent;
    const int from = node.m_index;
    const bool sameParent = &parent == &oldParent;
    const int last = parent.Count() - (sameParent ? 1 : 0);
    const int to = position < 0 ? last : std::min(position, last);
    // Qt refuses a move to the same place and a move of a node below itself.
    if (!beginMoveRows(MakeIndex(&oldParent), from, from, MakeIndex(&parent), sameParent && to > from ? to + 1 : to))
        return;
    auto moved = std::move(oldParent.m_children[from]);
    oldParent.m_children.erase(oldParent.m_children.begin() + from);
    parent.m_children.insert(parent.m_children.begin() + to, std::move(moved));
    node.m_parent = &parent;
    oldParent.Renumber();
    parent.Renumber();
    endMoveRows();
    NoteBranch(parent);
}

void TTreeModel::Sort(const TTreeNode::List& parents, const Less& less)
{
    const TUpdate update(*this);
    const auto byNode = [&](const auto& a, const auto& b) { return less(*a, *b); };
    TTreeNode::List unsorted;
    std::copy_if(parents.begin(), parents.end(), std::back_inserter(unsorted), [&](const TTreeNode* parent) {
        return !std::is_sorted(parent->m_children.begin(), parent->m_children.end(), byNode);
    });
    if (unsorted.empty())
        return;
    ChangeLayout([&] {
        for (TTreeNode* parent : unsorted) {
            std::stable_sort(parent->m_children.begin(), parent->m_children.end(), byNode);
            parent->Renumber();
        }
    });
}

void TTreeModel::ChangeLayout(const std::function<void()>& change)
{
    emit layoutAboutToBeChanged();
    change();
    RenewPersistentIndexes();
    emit layoutChanged();
}

void TTreeModel::RenewPersistentIndexes()
{
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after.append(MakeIndex(NodeOf(index), index.column()));
    changePersistentIndexList(before, after);
}

void TTreeModel::NoteBranch(const TTreeNode& node)
{
    if (node.m_parent && node.HasChildren() && !std::exchange(m_hasBranches, true))
        emit BranchAppeared();
}

void TTreeModel::NodeChanged(const TTreeNode& node)
{
    NoteBranch(node);
    if (IsUpdating())
        m_changedDuringUpdate = true;
    else if (node.m_parent)
        emit dataChanged(MakeIndex(&node), MakeIndex(&node, columnCount() - 1));
}

QModelIndex TTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // The view asks for every row as it lays them out, so the bounds are read here without virtual calls.
    const bool exists =
        row >= 0 && column >= 0 && row < TTreeModel::rowCount(parent) && column < TTreeModel::columnCount(parent);
    return exists ? createIndex(row, column, NodeOrRoot(parent).Child(row)) : QModelIndex();
}

QModelIndex TTreeModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? MakeIndex(NodeOf(child)->m_parent) : QModelIndex();
}

int TTreeModel::rowCount(const QModelIndex& parent) const
{
    // A mirrored node shows no children of its own.
    if (parent.column() > 0 || (m_mirrored && parent.isValid()))
        return 0;
    const TTreeNode& node = NodeOrRoot(parent);
    return node.Count() - node.m_unannounced;
}

int TTreeModel::columnCount(const QModelIndex&) const
{
    return std::max(1, int(m_columns.size()));
}

bool TTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (m_mirrored)
        return rowCount(parent) > 0;
    return parent.column() <= 0 && NodeOrRoot(parent).HasChildren();
}

Qt::ItemFlags TTreeModel::flags(const QModelIndex& index) const
{
    // The delegate decides for each cell whether it is edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
                           : Qt::NoItemFlags;
}

QVariant TTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TTreeNode& node = *NodeOf(index);
    const int section = index.column();
    const TTreeColumn* column = m_columns.empty() ? nullptr : m_columns[section];
    const bool isCheck = column && column->Type == Cell::Check;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return isCheck ? QVariant() : node.Value(section);
    case Qt::CheckStateRole:
        if (isCheck)
            return node.Value(section).isValid() ? QVariant(int(CheckStateOf(node.Value(section)))) : QVariant();
        return section == 0 && node.HasCheckBox() ? QVariant(int(node.CheckState())) : QVariant();
    case Qt::DecorationRole: {
        const bool leadingCheck = m_columns.size() > 1 && m_columns[0]->Type == Cell::Check;
        const QIcon image = section == (leadingCheck ? 1 : 0) ? node.Image() : QIcon();
        return image.isNull() ? QVariant() : QVariant(image);
    }
    case Qt::TextAlignmentRole:
        return int((column ? column->Alignment : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return {};
    const TTreeColumn& column = *m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return column.Caption();
    case Qt::TextAlignmentRole:
        return int((column.Type == Cell::Check ? Qt::AlignHCenter : column.Alignment) | Qt::AlignVCenter);
    case TTreeView::BandRole:
        return column.Band();
    case TTreeView::WidthRole:
        return column.DefaultWidth;
    case TTreeView::NameRole:
        return column.objectName();
    default:
        return {};
    }
}

} // namespace quillon
