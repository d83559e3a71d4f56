#pragma once

// The scrolling control that shows a TDepLayout: boxes with the object's picture and name, right-angled connectors
// whose arrows point from a dependent object to the object it depends on, and red cycle and green repeat boxes with
// their cut signs. It is panned with the hand while a scroll bar shows, reports clicks per box, and paints any part of
// the diagram onto another device for printing. GUI thread.

#include "querybuilder/deptree/dependency_layout.h"

#include <QAbstractScrollArea>
#include <QIcon>

namespace quillon {

class TDepTreeView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TDepTreeView(QWidget* parent = nullptr);

    /// Makes the item the root and lays the tree out again; null shows nothing.
    void SetRootItem(TDepItem* item);
    TDepItem* RootItem() const { return m_root; }
    TDependencyType ViewStyle() const { return m_style; }
    void SetViewStyle(TDependencyType style);
    /// Scrolls the root box into view after each layout.
    bool RootInView = false;
    /// The picture of an image index; a null icon for none.
    std::function<QIcon(int imageIndex)> Images;
    /// Called before a box's name is written at the point; false leaves the name out.
    std::function<bool(const TDepBox& box, QPoint at, QPainter& painter)> OnDrawText;

    const TDepLayout& Layout() const { return m_layout; }
    /// The extent in unscrolled coordinates.
    QSize GetDiagramSize() const { return m_layout.DiagramSize(); }
    /// Paints the diagram so that the diagram point lands at the painter's origin, without background. True when a box
    /// lies at least partly in `area`, a rectangle of the painter's coordinates.
    bool PaintTo(QPainter& painter, QPoint origin, const QRect& area) const;
    /// The item of the box whose menu is asked for, while `ContextPopup` is handled.
    TDepItem* PopupItem() const { return m_popupItem; }
    QPoint ToDiagram(QPoint viewportPoint) const;
    /// Whether the view pans with the hand, as it does while a scroll bar shows.
    bool CanPan() const;

signals:
    void ItemClicked(quillon::TDepItem* item);
    void ItemDoubleClicked(quillon::TDepItem* item);
    /// A menu is asked for at the point of the viewport; `PopupItem` tells the box, if any.
    void ContextPopup(QPoint viewportPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

protected:
    /// Lays the tree of the root out again; without a root the view is empty.
    void Rebuild();

private:
    QSize BoxSize(const TDepItem& item) const;
    void Paint(QPainter& painter, const QRect& area, bool printing) const;
    void PaintBox(QPainter& painter, const TDepBox& box, bool printing) const;
    void UpdateScrollBars();
    void UpdateCursor();

    TDepItem* m_root = nullptr;
    TDependencyType m_style = TDependencyType::dtBoth;
    TDepLayout m_layout;
    TDepItem* m_popupItem = nullptr;
    int m_pressedBox = -1;
    bool m_panning = false;
    /// The scroll positions that the hand asks for; they may run past the range.
    QPoint m_panTarget;
    QPoint m_lastMouse;
};

/// The view with the items of its own, one for each name and image index.
class TImgObjDepTreeView : public TDepTreeView {
    Q_OBJECT

public:
    using TDepTreeView::TDepTreeView;
    ~TImgObjDepTreeView() override;

    TDepItem* FindItem(const QString& name, int imageIndex) const { return m_items.Find(name, imageIndex); }
    TDepItem* AddItem(const QString& name, int imageIndex) { return m_items.Add(name, imageIndex); }
    /// The renamed item, which the caller draws again by setting the root.
    TDepItem* RenameItem(const QString& name, int imageIndex, const QString& newName)
    {
        return m_items.Rename(name, imageIndex, newName);
    }
    /// Records that the dependent depends on the object, adding the items that are new.
    void AddDependency(const QString& objectName, int objectImage, const QString& dependentName, int dependentImage);
    /// False, and nothing changes, when there is no such item.
    bool SelectRoot(const QString& name, int imageIndex);
    /// Removes the boxes, the root and every item.
    void Clear();

private:
    TDepItemTable m_items;
};

} // namespace quillon
