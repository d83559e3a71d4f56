#pragma once

// The painted work area of a builder page: it draws the table objects and links of a TQBDiagram and turns the mouse
// into the diagram's commands. A caption drag moves a box, a box's check ticks a field, and a field dragged onto a
// field of another table links the two. Only what lies in the viewport is painted, so a hundred boxes stay smooth.

#include "querybuilder/control/diagram.h"
#include "querybuilder/control/palette.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QTimer>

#include <functional>
#include <memory>

class QLineEdit;
class QMimeData;
class QMenu;

namespace quillon {

/// Asks the value of a procedure's parameter: true with the new value, an invalid one taking the value away.
using TQBEnterParameter =
    std::function<bool(const TQBTable& procedure, const TQBListItem& parameter, QVariant& value, QWidget* parent)>;

class TQBWorkArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TQBWorkArea(TQBDiagram& diagram, QWidget* parent = nullptr);

    TQBDiagram& Diagram() const { return *m_diagram; }
    /// The colours the diagram is painted in; repaint after a change.
    TQBPalette Palette;
    /// The frames of the boxes and their caption buttons; repaint after a change.
    TQBStyle Style;
    /// qboShowFieldTypes, qboHideSelection and qboDragFieldName act here; repaint after a change.
    TQBOptions Options{TQBOption::qboRowSelect};
    /// Takes the diagram's new extent into the scroll bars and repaints.
    void DiagramChanged();
    /// A viewport point in diagram coordinates.
    QPoint ToDiagram(QPoint viewportPoint) const;
    QPoint FromDiagram(QPoint diagramPoint) const;
    TQBTable* TableAt(QPoint diagramPoint) const;
    /// The menu of what lies under a diagram point: a link or one of its bend points; null over nothing of the kind.
    std::unique_ptr<QMenu> PopupMenuAt(QPoint diagramPoint);
    /// Asks, and deletes the link with its join on Yes.
    bool DeleteLink(TQBLink* link);
    /// Opens a link's properties; a test may answer in place of the dialog.
    std::function<bool(TQBDiagram& diagram, TQBLink& link, QWidget* parent)> OnEditLink;
    /// Asks the value of a procedure's parameter; an invalid value takes the value away, and false leaves it as it
    /// was. The default asks in a dialog; a host or a test may answer in its place.
    TQBEnterParameter OnEnterProcParameter;
    /// Asks a parameter row's value and gives it to the diagram; false when nothing changed.
    bool EnterParameter(TQBListItem& parameter);
    /// The field row under the mouse while a field is dragged onto another; null when none.
    const TQBListItem* DropTarget() const { return m_dropTarget; }
    /// The row of another box under the mouse while a field is dragged, drawn highlighted whether or not the two may
    /// be linked; null when none.
    const TQBListItem* HighlightedField() const { return m_highlighted; }
    TQBTable* FocusTable() const { return m_focusTable; }
    /// The caption button under the mouse, drawn hot; empty when none.
    QRect HotButton() const { return m_hotButton; }

    /// Opens the alias editor over a box's caption; a derived table shows its page instead.
    void EditAlias(TQBTable& table);
    /// Adds the tables of the names at a diagram point, one below the other; the number added.
    int DropTableNames(const QStringList& names, QPoint place);
    /// Takes what is dropped from outside in place of the table names of its text, as a host window that knows the
    /// dragged objects does; true when it took the drop.
    std::function<bool(const QMimeData& data, QPoint place)> OnDropObjects;
    /// The alias editor while it is open.
    QLineEdit* AliasEditor() const { return m_aliasEditor; }
    /// The hint of what lies under a diagram point: a box's zone or a link; empty for nothing.
    QString HintAt(QPoint diagramPoint) const;
    /// Shows the hint of where the mouse rests, for two seconds, when there is one; the hint timer calls it once the
    /// mouse has rested half a second without a button held.
    void ShowHint();
    const QTimer& HintTimer() const { return m_hintTimer; }
    /// Runs while a dragged field stands at the top or bottom of another box's list, and scrolls it a row at a time.
    const QTimer& ListScrollTimer() const { return m_listScroll; }
    /// The picture that a field dragged out of a box shows with qboDragFieldName: the text in bold, white on black.
    QPixmap FieldDragPicture(const QString& text) const;
    /// Paints every link and box so that the diagram point `origin` lands at the painter's origin, without a
    /// background, as printing does; true when a box or a bend point lies in `area`, a rectangle of the painter.
    bool PaintDiagram(QPainter& painter, QPoint origin, const QRect& area) const;

signals:
    void ModelChanged();
    /// The alias editor was left with a new alias for a box.
    void AliasEdited(const QString& aliasOrName, const QString& alias);
    /// The page of a derived table was asked for.
    void ShowQuery(const QString& name);
    /// A box was moved or resized, or a bend point was put, moved or taken away.
    void LayoutChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum TDragKind { dkNone, dkMove, dkLink, dkPoint, dkResize, dkThumb, dkCheck };
    /// The edges of a box that a point is on: 1 left, 2 top, 4 right, 8 bottom.
    static int EdgesAt(const TQBTable& table, QPoint point);
    /// Makes a box the one that the keyboard works on, or none.
    void SelectTable(TQBTable* table);
    /// Focuses the first row of the box whose name begins with the text typed.
    void IncrementalSearch(TQBTable& table);
    void PaintTable(QPainter& painter, const TQBTable& table, bool printing = false) const;
    void PaintFrame(QPainter& painter, const TQBTable& table, bool active) const;
    void PaintLink(QPainter& painter, const TQBLink& link, bool printing = false) const;
    void UpdateScrollBars();
    /// Hands a field dragged out of the diagram to a drag that other widgets may take.
    void StartFieldDrag();
    /// The field of another box that a field dragged back in would link onto; null when none may.
    TQBListItem* FieldDropTarget(const QDropEvent& event);
    /// The field under the mouse that the field being dragged would link onto.
    void AimLink(QPoint point);
    /// The row shown whole of a box other than the dragged one under a diagram point, in its list; null when none.
    TQBListItem* RowOverDrag(const TQBTable* dragged, QPoint point) const;
    /// Whether a diagram x lies in the check cell of a row: as wide as a row is high, at the row's left.
    static bool InCheckCell(const TQBTable& table, int index, int x);
    /// While a field is dragged over another box, the mouse standing at the top or bottom of its list scrolls it a
    /// row at a time.
    void FollowListEdge(const TQBTable* table, QPoint point);
    void ScrollListStep();

    TQBDiagram* m_diagram;
    TDragKind m_drag = dkNone;
    TQBTable* m_dragTable = nullptr;
    TQBListItem* m_dragItem = nullptr;
    /// The field whose check box the mouse went down on.
    TQBListItem* m_checkItem = nullptr;
    const TQBListItem* m_dropTarget = nullptr;
    TQBListItem* m_highlighted = nullptr;
    TQBLink* m_dragLink = nullptr;
    int m_dragEdges = 0;
    QRect m_dragStart;
    /// The box that the keyboard works on.
    TQBTable* m_focusTable = nullptr;
    /// The text typed to find a field, shown under the box; empty while no search is on.
    QString m_typed;
    /// The caption button held down, 0 the empty slot, 1 collapse or 2 close, on its box; -1 while none is.
    TQBTable* m_pressedTable = nullptr;
    int m_pressedButton = -1;
    int m_dragPoint = -1;
    /// Where the dragged bend point would go, drawn as a rubber band; (-1, -1) while none is dragged.
    QPoint m_band{-1, -1};
    QPoint m_dragOffset;
    QPoint m_mouse;
    QLineEdit* m_aliasEditor = nullptr;
    /// The caption button under the mouse, in diagram coordinates.
    QRect m_hotButton;
    /// Scrolls the list that a dragged field stands at the edge of: the box's key, the point and the direction.
    QTimer m_listScroll;
    /// Shows the hint where the mouse rests, at this viewport point.
    QTimer m_hintTimer;
    QPoint m_hintAnchor;
    QString m_listScrollTable;
    QPoint m_listScrollAnchor;
    int m_listScrollStep = 0;
    /// A field dragged back in from outside is over the diagram.
    bool m_fieldDragOver = false;
};

} // namespace quillon
