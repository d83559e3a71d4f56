/*
 * Keeps the dependency links between named items and turns them into positioned boxes, lines and
 * cut signs. LayOutDependencies walks the links depth first from the root, one walk for a side,
 * and stores the boxes in a flat list where Parent is an index into that list. With both sides
 * shown, the root has two boxes in the same place. Connectors, CutSigns, BoxAt and DiagramSize
 * then work from the finished boxes alone. The walk marks items through their Visiting flag, so
 * two layouts must not run over the same items at once.
 */
#include "querybuilder/deptree/dependency_layout.h"

#include <QSet>

#include <algorithm>

namespace quillon {
namespace {

// ChildGap is the horizontal space between a box and its children, BandGap the vertical space
// between the subtrees of two siblings.
constexpr int Margin = 10, ChildGap = 20, BandGap = 10, StubLength = 5;

class TBranchBuilder {
public:
    TBranchBuilder(TDepLayout& layout, const std::function<QSize(const TDepItem&)>& boxSize)
        : m_layout(layout), m_boxSize(boxSize)
    {
    }

    // Must run between the two sides: the root is in the set after the first, so its second box
    // would be cut as a repeat instead of expanded.
    void ForgetVisited() { m_visited.clear(); }

    // Returns the index of the item's box; `x` is its left edge, or its right edge when growing
    // leftward. The children are stacked from `top` down and the box is centred on their band: two
    // children 20 high give 20 + 10 + 20 = 50, so a parent 20 high stands at top + 15.
    int Build(TDepItem& item, int x, int top, bool leftward)
    {
        const int index = int(m_layout.Boxes.size());
        const QSize size = m_boxSize(item);
        m_layout.Boxes.append({.Item = &item, .Rect = QRect(QPoint(), size)});
        const int left = leftward ? x - size.width() : x;
        const QList<TDepItem*>& children = leftward ? item.Dependents : item.DependsOn;
        const int childX = leftward ? left - ChildGap : x + size.width() + ChildGap;
        int band = 0;
        // Tested before the repeat, because an item on the current path is in m_visited as well. A
        // childless item is not marked as a repeat, having no subtree to cut.
        if (item.Visiting) {
            m_layout.Boxes[index].IsCycle = true;
        } else if (!children.isEmpty() && m_visited.contains(&item)) {
            m_layout.Boxes[index].IsRepeat = true;
        } else {
            item.Visiting = true;
            m_visited.insert(&item);
            for (TDepItem* child : children) {
                if (band > 0)
                    band += BandGap;
                const int childBox = Build(*child, childX, top + band, leftward);
                m_layout.Boxes[childBox].Parent = index;
                band += m_layout.Boxes[childBox].SubtreeHeight;
            }
            // Off the path again: met later on another branch, the item is a repeat and not a
            // cycle.
            item.Visiting = false;
        }
        if (band == 0)
            band = size.height();
        // Fetched only now, since the recursion appends to Boxes and may move its elements; until
        // here only the index is good.
        TDepBox& box = m_layout.Boxes[index];
        box.SubtreeHeight = band;
        box.Rect.moveTo(left, top + (band - size.height()) / 2);
        return index;
    }

private:
    TDepLayout& m_layout;
    // Held by reference, so the function must outlive the builder.
    const std::function<QSize(const TDepItem&)>& m_boxSize;
    QSet<const TDepItem*> m_visited;
};

} // namespace

void TDepItem::AddDependsOn(TDepItem* item)
{
    if (!item)
        return;
    // Each direction has its own check, so the right and left lists both gain the link once. An
    // item may depend on itself; the layout then cuts it as a cycle.
    if (!DependsOnSet.contains(item)) {
        DependsOnSet.insert(item);
        DependsOn.append(item);
    }
    if (!item->DependentsSet.contains(this)) {
        item->DependentsSet.insert(this);
        item->Dependents.append(this);
    }
}

TDepItem* TDepItemTable::Find(const QString& name, int imageIndex) const
{
    const auto found = m_items.constFind({name, imageIndex});
    return found == m_items.cend() ? nullptr : found->get();
}

// An item already under the key would be replaced, leaving the links of other items pointing at
// the old one.
TDepItem* TDepItemTable::Add(const QString& name, int imageIndex)
{
    auto& item = m_items[{name, imageIndex}];
    item = std::make_shared<TDepItem>(name, imageIndex);
    return item.get();
}

TDepItem* TDepItemTable::FindOrAdd(const QString& name, int imageIndex)
{
    TDepItem* item = Find(name, imageIndex);
    return item ? item : Add(name, imageIndex);
}

TDepItem* TDepItemTable::Rename(const QString& name, int imageIndex, const QString& newName)
{
    // Checked before anything is taken out, so a refused rename leaves the table as it was; the
    // item's own present name is refused too. The item keeps its address, so links to it hold.
    if (m_items.contains({newName, imageIndex}))
        return nullptr;
    std::shared_ptr<TDepItem> item = m_items.take({name, imageIndex});
    if (!item)
        return nullptr;
    item->Name = newName;
    m_items.insert({newName, imageIndex}, item);
    return item.get();
}

TDepLayout LayOutDependencies(TDepItem& root, TDependencyType style,
                              const std::function<QSize(const TDepItem&)>& boxSize)
{
    TDepLayout layout;
    TBranchBuilder builder(layout, boxSize);
    int second = -1;
    if (style == TDependencyType::dtDependent) {
        layout.Root = builder.Build(root, 0, 0, true);
    } else {
        layout.Root = builder.Build(root, 0, 0, false);
        if (style == TDependencyType::dtBoth) {
            const int rightSide = int(layout.Boxes.size());
            builder.ForgetVisited();
            second = builder.Build(root, layout.Boxes[layout.Root].Rect.width(), 0, true);
            // Both sides are centred on the same root.
            const int shift = layout.Boxes[layout.Root].Rect.top() - layout.Boxes[second].Rect.top();
            for (int i = rightSide; i < layout.Boxes.size(); ++i)
                layout.Boxes[i].Rect.translate(0, shift);
        }
    }
    // Coordinates can be negative here: leftward children lie left of 0, and a left side taller
    // than the right is shifted up. Everything moves so that the smallest edges land on Margin.
    int minLeft = 0, minTop = 0;
    for (const TDepBox& box : layout.Boxes) {
        minLeft = std::min(minLeft, box.Rect.left());
        minTop = std::min(minTop, box.Rect.top());
    }
    for (TDepBox& box : layout.Boxes) {
        box.Rect.translate(Margin - minLeft, Margin - minTop);
        // The left side hangs on the second root, which lies exactly on the first; a one-sided root links to itself.
        if (box.Parent == second)
            box.Parent = layout.Root;
    }
    return layout;
}

QSize TDepLayout::DiagramSize() const
{
    int right = 0, bottom = 0;
    for (const TDepBox& box : Boxes) {
        right = std::max(right, box.Rect.left() + box.Rect.width());
        bottom = std::max(bottom, box.Rect.top() + box.Rect.height());
    }
    return {right + Margin, bottom + Margin};
}

QList<TDepConnector> TDepLayout::Connectors(TDependencyType style) const
{
    QList<TDepConnector> connectors;
    for (const TDepBox& child : Boxes) {
        if (child.Parent < 0)
            continue;
        const QRect& parent = Boxes[child.Parent].Rect;
        const int half = child.Rect.height() / 2;
        const int childY = child.Rect.top() + half, parentY = parent.top() + half;
        QPoint start, end;
        // A parent further right means the left side. Either way the line runs rightward, from the
        // dependent object to the one it depends on, so the arrowheads can all point right.
        if (parent.left() > child.Rect.left()) {
            start = {child.Rect.left() + child.Rect.width(), childY};
            end = {parent.left(), parentY};
        } else {
            start = {parent.left() + parent.width(), parentY};
            end = {child.Rect.left(), childY};
        }
        const bool childIsRoot = child.Item->IsRoot;
        TDepConnector connector{.End = end, .Arrow = !(childIsRoot && style == TDependencyType::dtDependOn)};
        if (!(childIsRoot && style == TDependencyType::dtDependent)) {
            const int middle = (start.x() + end.x()) / 2;
            connector.Line = {start, {middle, start.y()}, {middle, end.y()}, end};
        }
        connectors.append(connector);
    }
    return connectors;
}

QList<TDepCutSign> TDepLayout::CutSigns() const
{
    QList<TDepCutSign> signs;
    for (const TDepBox& box : Boxes) {
        if (!(box.IsCycle || box.IsRepeat) || box.Parent < 0)
            continue;
        // The stub leaves on the side away from the parent, where the cut subtree would have gone
        // on.
        const bool parentAtRight = Boxes[box.Parent].Rect.left() > box.Rect.left();
        const int y = box.Rect.top() + box.Rect.height() / 2;
        const int edge = parentAtRight ? box.Rect.left() : box.Rect.left() + box.Rect.width();
        const int end = parentAtRight ? edge - StubLength : edge + StubLength;
        signs.append({{edge, y}, {end, y}});
    }
    return signs;
}

int TDepLayout::BoxAt(QPoint point) const
{
    // Backwards, because later boxes are painted over earlier ones.
    for (int i = int(Boxes.size()) - 1; i >= 0; --i) {
        if (Boxes[i].Rect.contains(point))
            return i;
    }
    return -1;
}

} // namespace quillon
