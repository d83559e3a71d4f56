#pragma once

// The dependencies of one root object as a horizontal tree of boxes: what depends on the root to its left, what the
// root depends on to its right. A path that meets itself is cut as a cycle, and a subtree that was drawn already on
// the same side is cut as a repeat. No widgets: the view measures the boxes and paints what this lays out.

#include "foundation/query_modes.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace quillon {

// TDependencyType: dtBoth shows the dependents on the left and the depended-on objects on the right, dtDependent only
// the objects that depend on the root, dtDependOn only those that the root depends on.

/// An object of the tree. The lists do not own their items.
struct TDepItem {
    TDepItem(QString name, int imageIndex) : Name(std::move(name)), ImageIndex(imageIndex) {}

    /// Records that this item depends on `item`, once.
    void AddDependsOn(TDepItem* item);

    QList<TDepItem*> DependsOn;  ///< shown to the right
    QList<TDepItem*> Dependents; ///< shown to the left
    /// The same items, for the test of a link that is there already.
    QSet<const TDepItem*> DependsOnSet, DependentsSet;
    bool Visiting = false; ///< set while the layout walks the subtree below the item
    QString Name;
    int ImageIndex = -1; ///< negative or out of the image list: no image
    bool IsRoot = false;
};

/// The items of a view, one for each name and image index.
class TDepItemTable {
public:
    TDepItem* Find(const QString& name, int imageIndex) const;
    /// A new item; the caller has made sure that there is none with the key.
    TDepItem* Add(const QString& name, int imageIndex);
    TDepItem* FindOrAdd(const QString& name, int imageIndex);
    /// Gives the item a new name; null when there is none of the old name, or one of the new name already.
    TDepItem* Rename(const QString& name, int imageIndex, const QString& newName);
    void Clear() { m_items.clear(); }
    qsizetype Count() const { return m_items.size(); }

private:
    QHash<std::pair<QString, int>, std::shared_ptr<TDepItem>> m_items;
};

/// One box of the diagram, in unscrolled coordinates.
struct TDepBox {
    TDepItem* Item = nullptr;
    QRect Rect;
    /// The index of the box that this one is linked to; -1 for none.
    int Parent = -1;
    int SubtreeHeight = 0;
    bool IsCycle = false;  ///< the item was on the path from the root already
    bool IsRepeat = false; ///< the item's subtree was expanded elsewhere on this side
};

/// The right-angled line from a box to the box it is linked to.
struct TDepConnector {
    QList<QPoint> Line; ///< empty when only the arrowhead is drawn
    QPoint End;
    bool Arrow = true;
};

/// A cut sign on the outer side of a cycle or repeat box: a stub and a small cross at its end.
struct TDepCutSign {
    QPoint From;
    QPoint End;
};

struct TDepLayout {
    QList<TDepBox> Boxes;
    int Root = -1;

    /// The extent of the diagram: the largest right and bottom edge, plus the margin of 10.
    QSize DiagramSize() const;
    QList<TDepConnector> Connectors(TDependencyType style) const;
    QList<TDepCutSign> CutSigns() const;
    /// The topmost box at the point; -1 for none.
    int BoxAt(QPoint point) const;
};

/// Lays the tree out for the root; `boxSize` measures a box.
TDepLayout LayOutDependencies(TDepItem& root, TDependencyType style,
                              const std::function<QSize(const TDepItem&)>& boxSize);

} // namespace quillon
