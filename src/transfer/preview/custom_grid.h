#pragma once

#include "foundation/enum_set.h"
#include "foundation/event.h"
#include "transfer/preview/grid_axis.h"
#include "transfer/preview/scroll_style.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <array>

class QLineEdit;

namespace quillon {

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking,
};
using TGridOptions = EnumSet<TGridOption>;

enum TGridDrawFlag { gdSelected, gdFocused, gdFixed };
using TGridDrawState = EnumSet<TGridDrawFlag>;

enum TBorderStyle { bsNone, bsSingle };

/// A grid that holds no data. A cell is a QPoint of its column and row.
class TKeshCustomGrid : public QAbstractScrollArea {
public:
    explicit TKeshCustomGrid(QWidget* parent = nullptr);

    bool DefaultDrawing = true;

    Event<QPainter&, QPoint, QRect, TGridDrawState> OnDrawCell;
    /// A handler may refuse the cell.
    Event<QPoint, bool&> OnSelectCell;
    Event<QPoint, QString&> OnGetEditText;
    /// The cell's input mask, in the syntax of QLineEdit::inputMask; empty for none.
    Event<QPoint, QString&> OnGetEditMask;
    Event<QPoint, const QString&> OnSetEditText;
    Event<int, int> OnColumnMoved;
    Event<int, int> OnRowMoved;
    Event<> OnTopLeftChanged;
    Event<> OnClick;
    Event<> OnDblClick;

    int ColCount() const { return m_axes[Cols].Count; }
    int RowCount() const { return m_axes[Rows].Count; }
    void ResizeGrid(int colCount, int rowCount);
    int FixedCols() const { return m_axes[Cols].Fixed; }
    int FixedRows() const { return m_axes[Rows].Fixed; }
    void SetFixedCols(int count) { SetFixed(Cols, count); }
    void SetFixedRows(int count) { SetFixed(Rows, count); }
    int ColWidth(int col) const { return m_axes[Cols].Size(col); }
    int RowHeight(int row) const { return m_axes[Rows].Size(row); }
    void SetColWidth(int col, int width) { SetSize(Cols, col, width); }
    void SetRowHeight(int row, int height) { SetSize(Rows, row, height); }
    void SetDefaultColWidth(int width) { SetDefaultSize(Cols, width); }
    void SetDefaultRowHeight(int height) { SetDefaultSize(Rows, height); }
    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions options);
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int width);
    /// The background of the cells that scroll, and of the space beyond the last cell.
    QColor Color() const { return m_color; }
    void SetColor(QColor color);
    QColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(QColor color);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle style);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);

    void MoveColumnTo(int from, int to) { Move(Cols, from, to); }
    void MoveRowTo(int from, int to) { Move(Rows, from, to); }
    void RemoveColumn(int col);
    void RemoveRow(int row);

    /// Empty for a cell that is not in view.
    QRect CellBounds(QPoint cell) const { return RangeRect({cell, cell}); }
    /// The part of the cells that is in view.
    QRect RangeRect(QRect range) const;
    /// A part is -1 beyond the last column or row.
    QPoint CellAt(QPoint position) const;
    QPoint FirstVisibleCell() const { return {m_axes[Cols].First, m_axes[Rows].First}; }
    /// From the first visible column (row) to the last one shown in full.
    int VisibleColCount() const { return m_axes[Cols].LastFullCell() - m_axes[Cols].First + 1; }
    int VisibleRowCount() const { return m_axes[Rows].LastFullCell() - m_axes[Rows].First + 1; }
    void SetFirstVisible(QPoint cell);
    void ScrollIntoView(QPoint cell);

    QPoint CurrentCell() const { return m_current; }
    QRect Selection() const;
    void SetCurrentCell(QPoint cell, bool moveAnchor = true);
    void ExtendSelection(QPoint cell);

    bool Editing() const { return m_editing; }
    void SetEditing(bool editing);

    QSize sizeHint() const override { return {320, 120}; }

protected:
    virtual void PaintCell(QPainter& painter, QPoint cell, QRect bounds, TGridDrawState state);
    /// Asks OnSelectCell.
    virtual bool CanSelectCell(QPoint cell);
    /// A printable character that the editor refuses is dropped with a beep.
    virtual bool EditorAcceptsChar(QChar) const { return true; }
    /// A key that the grid refuses does nothing.
    virtual bool GridAcceptsKey(const QKeyEvent&) const { return true; }
    virtual QString GetEditorText(QPoint cell);
    virtual void SetEditorText(QPoint cell, const QString& text);
    /// Asks OnGetEditMask.
    virtual QString GetEditorMask(QPoint cell);
    /// 0 for none; -1 makes the editor read-only.
    virtual int GetEditorLimit() const { return 0; }
    virtual void AfterColumnMove(int from, int to) { OnColumnMoved(from, to); }
    virtual void AfterRowMove(int from, int to) { OnRowMoved(from, to); }
    virtual void CountsChanged() {}
    void ReloadEditor();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int, int) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum Axis { Cols, Rows };
    enum class GridState { Normal, Selecting, Sizing, Moving };

    /// What the mouse is doing.
    struct TDrag {
        GridState State = GridState::Normal;
        Axis Along = Cols;
        int Index = -1;
        /// The divider's position, or the index that the cell would move to.
        int Target = 0;
        /// From the mouse to the divider.
        int Offset = 0;
        QPoint Mouse{};
    };

    static int& On(Axis axis, QPoint& point) { return axis == Cols ? point.rx() : point.ry(); }
    static int Of(Axis axis, QPoint point) { return On(axis, point); }
    bool Has(TGridOption option) const { return m_options.Contains(option); }
    bool IsFixed(QPoint cell) const { return cell.x() < FixedCols() || cell.y() < FixedRows(); }
    QPoint Clamp(QPoint cell) const { return {m_axes[Cols].Clamp(cell.x()), m_axes[Rows].Clamp(cell.y())}; }
    QScrollBar* Bar(Axis axis) const { return axis == Cols ? horizontalScrollBar() : verticalScrollBar(); }

    void SetFixed(Axis axis, int count);
    void SetSize(Axis axis, int index, int size);
    void SetDefaultSize(Axis axis, int size);
    void Move(Axis axis, int from, int to);
    void Relayout();
    void ScrollByBar(Axis axis, int action);
    void PaintGridLines(QPainter& painter) const;
    void PaintFramedCell(QPainter& painter, QPoint cell, QRect bounds);
    void PaintDragLine(QPainter& painter) const;

    bool Navigate(const QKeyEvent& key);
    QPoint NextTabCell(bool backwards) const;
    void FocusCellAt(QPoint cell, bool moveAnchor);
    TDrag ComputeSizingState(QPoint position) const;
    void FollowMouse();
    void EndDrag();

    void RefreshEditor();
    bool TakesEditorKey(const QKeyEvent& key) const;
    bool RefusesChar(const QKeyEvent& key) const;

    std::array<TGridAxis, 2> m_axes{TGridAxis(64), TGridAxis(24)};
    TGridOptions m_options{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    QPoint m_current{1, 1};
    QPoint m_anchor{1, 1};
    TDrag m_drag;
    QBasicTimer m_dragTimer;
    int m_gridLineWidth = 1;
    QColor m_color;
    QColor m_fixedColor;
    TScrollStyle m_scrollBars = ssBoth;
    TBorderStyle m_borderStyle = bsSingle;
    QLineEdit* m_editor;
    bool m_editing = false;
};

} // namespace quillon
