/*
 * Lays out, scrolls, paints and edits a grid of cells whose contents come from events or derived
 * classes. Two axis objects hold the counts, sizes and first visible index for columns and rows,
 * so most of the code is written once for both. Changes of size or options end in Relayout, which
 * takes the viewport's extent and lets SetFirstVisible correct the scroll position, the bars and
 * the editor. Painting and hit tests then read the same axes. One line edit serves all cells and
 * is placed over the current one.
 */
#include "transfer/preview/custom_grid.h"

#include "foundation/cell_store.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <limits>

namespace quillon {
namespace {

// The range of a scroll bar however many cells there are: its value is a scaled position and not a
// cell index.
constexpr int ScrollScale = 127;

/// The lines between the cells that scroll; gray where the cells are themselves silver.
QColor ScrollingLineColor(QColor background)
{
    const QColor silver(192, 192, 192);
    return background == silver ? QColor(128, 128, 128) : silver;
}

} // namespace

TKeshCustomGrid::TKeshCustomGrid(QWidget* parent) : QAbstractScrollArea(parent), m_editor(new QLineEdit(viewport()))
{
    viewport()->setMouseTracking(true);
    m_color = palette().color(QPalette::Base);
    m_fixedColor = palette().color(QPalette::Button);
    // The setters are called with the members' own defaults because only they pass the values on
    // to the Qt widget.
    SetScrollBars(m_scrollBars);
    SetBorderStyle(m_borderStyle);
    m_editor->hide();
    m_editor->setFrame(false);
    m_editor->setFocusPolicy(Qt::ClickFocus);
    m_editor->installEventFilter(this);
    // textEdited reports the user's typing alone, so the setText in ReloadEditor is not written
    // back to the cell.
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) { SetEditorText(m_current, text); });
    for (const Axis axis : {Cols, Rows}) {
        connect(Bar(axis), &QScrollBar::actionTriggered, this, [=, this](int action) { ScrollByBar(axis, action); });
        // Without tracking, a dragged thumb scrolls the grid on release; SetOptions turns tracking
        // on with goThumbTracking.
        Bar(axis)->setTracking(false);
    }
}

void TKeshCustomGrid::ResizeGrid(int colCount, int rowCount)
{
    m_axes[Cols].Resize(colCount);
    m_axes[Rows].Resize(rowCount);
    m_anchor = Clamp(m_anchor);
    // The editor is closed only if the current cell no longer exists; otherwise editing goes on
    // through the change of size.
    if (Clamp(m_current) != m_current) {
        m_current = Clamp(m_current);
        SetEditing(false);
    }
    CountsChanged();
    Relayout();
}

void TKeshCustomGrid::SetFixed(Axis axis, int count)
{
    // At least one cell has to be left to scroll: three columns allow two fixed ones at most.
    if (count >= m_axes[axis].Count)
        throw EInvalidGridOperation(axis == Cols ? "Fixed column count must be less than column count"
                                                 : "Fixed row count must be less than row count");
    // The count is also the index of the first scrolling cell, so it has to pass as an index.
    m_axes[axis].Check(count);
    m_axes[axis].Fixed = count;
    // The current cell may have become a fixed one, so the selection goes back to the first cell
    // that scrolls.
    m_current = m_anchor = {FixedCols(), FixedRows()};
    SetEditing(false);
    SetFirstVisible(m_current);
}

void TKeshCustomGrid::SetSize(Axis axis, int index, int size)
{
    m_axes[axis].SetSize(index, size);
    Relayout();
}

void TKeshCustomGrid::SetDefaultSize(Axis axis, int size)
{
    m_axes[axis].SetDefaultSize(size);
    Relayout();
}

void TKeshCustomGrid::SetOptions(TGridOptions options)
{
    // Done before the comparison, so asking again for both options is seen as no change.
    if (options.Contains(goRowSelect))
        options.Exclude(goAlwaysShowEditor);
    if (options == m_options)
        return;
    m_options = options;
    // The options decide whether a gap exists between the cells at all, so the width is worked out
    // again.
    SetGridLineWidth(m_gridLineWidth);
    for (const Axis axis : {Cols, Rows})
        Bar(axis)->setTracking(Has(goThumbTracking));
    // Passes the present state through the new options, which may forbid editing or demand it.
    SetEditing(m_editing);
    // The whole row is the selection.
    if (Has(goRowSelect))
        m_current.rx() = m_anchor.rx() = FixedCols();
    Relayout();
}

void TKeshCustomGrid::SetGridLineWidth(int width)
{
    m_gridLineWidth = width;
    // The axis gets a gap if either the fixed or the scrolling cells draw this line.
    // m_gridLineWidth keeps the wanted width, so it returns once such an option is set again.
    m_axes[Cols].LineWidth = Has(goFixedVertLine) || Has(goVertLine) ? width : 0;
    m_axes[Rows].LineWidth = Has(goFixedHorzLine) || Has(goHorzLine) ? width : 0;
    Relayout();
}

void TKeshCustomGrid::SetColor(QColor color)
{
    m_color = color;
    viewport()->update();
}

void TKeshCustomGrid::SetFixedColor(QColor color)
{
    m_fixedColor = color;
    viewport()->update();
}

void TKeshCustomGrid::SetScrollBars(TScrollStyle style)
{
    m_scrollBars = style;
    ApplyScrollStyle(*this, style, Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff);
}

void TKeshCustomGrid::SetBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    setFrameShape(style == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TKeshCustomGrid::Move(Axis axis, int from, int to)
{
    if (from == to)
        return;
    m_axes[axis].Move(from, to);
    // The current cell and the anchor are carried through the move, so that they follow their
    // lines.
    for (QPoint* cell : {&m_current, &m_anchor})
        On(axis, *cell) = PlaceAfterMove(Of(axis, *cell), from, to);
    axis == Cols ? AfterColumnMove(from, to) : AfterRowMove(from, to);
    Relayout();
}

// Moves the column to the end and then cuts the count by one, so that removal needs no path of its
// own beside Move and ResizeGrid.
void TKeshCustomGrid::RemoveColumn(int col)
{
    MoveColumnTo(col, ColCount() - 1);
    ResizeGrid(ColCount() - 1, RowCount());
}

void TKeshCustomGrid::RemoveRow(int row)
{
    MoveRowTo(row, RowCount() - 1);
    ResizeGrid(ColCount(), RowCount() - 1);
}

QRect TKeshCustomGrid::RangeRect(QRect range) const
{
    // From the first cell of the range in view to the far edge of its last one.
    const auto shown = [this](Axis axis, int low, int high) {
        // Starts with the edges crossed. If no cell of the range is in view they stay so, and the
        // test below returns an empty rectangle.
        std::pair<int, int> edges{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
        for (const auto& span : m_axes[axis].Visible()) {
            if (span.Index >= low && span.Index <= high)
                edges = {std::min(edges.first, span.Start), std::max(edges.second, span.Start + span.Size)};
        }
        return edges;
    };
    const auto [left, right] = shown(Cols, range.left(), range.right());
    const auto [top, bottom] = shown(Rows, range.top(), range.bottom());
    if (left >= right || top >= bottom)
        return {};
    // The far edges lie one past the last pixel, while a QRect built from two points includes
    // both. Spans at 10 and 31, each 20 wide, give the edges 10 and 51 and the rectangle 10 to 50.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & viewport()->rect();
}

QPoint TKeshCustomGrid::CellAt(QPoint position) const
{
    return {m_axes[Cols].IndexAt(position.x()), m_axes[Rows].IndexAt(position.y())};
}

// All scrolling ends here. The wanted cell is only a request: it is limited to the places the axis
// can scroll to, and the bars and the editor are set from the result.
void TKeshCustomGrid::SetFirstVisible(QPoint cell)
{
    const QPoint before = FirstVisibleCell();
    for (const Axis axis : {Cols, Rows}) {
        TGridAxis& cells = m_axes[axis];
        const int steps = cells.MaxFirst() - cells.Fixed;
        cells.First = std::clamp(Of(axis, cell), cells.Fixed, cells.Fixed + steps);
        // A lone column has no next cell to scroll to, so it moves by pixels. If it is 300 wide in
        // a viewport of 200, the offset runs from 0 to 100.
        const bool byPixels = axis == Cols && cells.Count == 1;
        const int overhang = byPixels ? std::max(cells.Size(0) - cells.Extent, 0) : 0;
        cells.PixelOffset = std::clamp(cells.PixelOffset, 0, overhang);
        // With nothing to scroll the range is 0 to 0, which hides a bar that is shown as needed.
        Bar(axis)->setRange(0, steps > 0 ? ScrollScale : overhang);
        // Scales the cell to the bar: 5 of 10 steps give 5 * 127 / 10 = 63. The product is taken
        // in 64 bits so that large grids don't overflow. setValue triggers no action, so
        // ScrollByBar is not called back.
        Bar(axis)->setValue(steps > 0 ? static_cast<int>(qint64{cells.First - cells.Fixed} * ScrollScale / steps)
                                      : cells.PixelOffset);
    }
    // Moves the editor without loading it again, which keeps the text being typed while the grid
    // scrolls.
    RefreshEditor();
    viewport()->update();
    if (FirstVisibleCell() != before)
        OnTopLeftChanged();
}

// Has to follow each change of sizes, counts or viewport. Passing the present first cell through
// SetFirstVisible limits it to what the new layout allows.
void TKeshCustomGrid::Relayout()
{
    m_axes[Cols].Extent = viewport()->width();
    m_axes[Rows].Extent = viewport()->height();
    SetFirstVisible(FirstVisibleCell());
}

void TKeshCustomGrid::resizeEvent(QResizeEvent*)
{
    Relayout();
}

// Turns a bar action into whole cells. Arrow and page actions give a direction; any other, such as
// dragging the thumb, gives 0 and takes the thumb's position.
void TKeshCustomGrid::ScrollByBar(Axis axis, int action)
{
    if (isVisible() && focusPolicy() & Qt::TabFocus && !hasFocus() && !m_editor->hasFocus())
        setFocus();
    TGridAxis& cells = m_axes[axis];
    // During actionTriggered Qt has already moved the slider position but not yet the value, so
    // the position is the one to read.
    const int thumb = Bar(axis)->sliderPosition();
    const bool page = action == QScrollBar::SliderPageStepAdd || action == QScrollBar::SliderPageStepSub;
    const int direction = action == QScrollBar::SliderSingleStepAdd || action == QScrollBar::SliderPageStepAdd ? 1
                          : action == QScrollBar::SliderSingleStepSub || page                                  ? -1
                                                                                                               : 0;
    QPoint first = FirstVisibleCell();
    if (axis == Cols && cells.Count == 1) {
        const int step = page ? cells.Extent : fontMetrics().horizontalAdvance(u'0');
        cells.PixelOffset = direction != 0 ? cells.PixelOffset + direction * step : thumb;
    } else if (page && direction < 0) {
        // Back by as many cells as fit on a page that ends before the first one.
        On(axis, first) = cells.First > cells.Fixed ? cells.FirstToShow(cells.First - 1) : cells.First;
    } else if (direction != 0) {
        // A page forward brings up the cell after the last full one: with 3 first and 7 the last
        // full cell, it steps by 5 to 8.
        On(axis, first) = cells.Step(direction * (page ? cells.LastFullCell() - cells.First + 1 : 1));
    } else {
        // The reverse of the scaling in SetFirstVisible; a thumb at the end of its scale gives
        // MaxFirst.
        On(axis, first) =
            cells.Fixed + static_cast<int>(qint64{thumb} * (cells.MaxFirst() - cells.Fixed) / ScrollScale);
    }
    SetFirstVisible(first);
    // The bar would otherwise take the step of its own scale, which is not a cell.
    if (direction != 0)
        Bar(axis)->setSliderPosition(Bar(axis)->value());
}

void TKeshCustomGrid::ScrollIntoView(QPoint cell)
{
    QPoint first = FirstVisibleCell();
    for (const Axis axis : {Cols, Rows}) {
        const int index = Of(axis, cell);
        // Fixed cells are always in view, so an index below Fixed leaves this axis where it is.
        // For the others the grid moves as little as it can: if cell 10 needs 6 or later as the
        // first cell, 2 becomes 6, 12 becomes 10, and 8 stays.
        if (index >= m_axes[axis].Fixed)
            On(axis, first) = std::clamp(Of(axis, first), m_axes[axis].FirstToShow(index), index);
    }
    SetFirstVisible(first);
}

QRect TKeshCustomGrid::Selection() const
{
    // The anchor may lie on any side of the current cell; span puts the corners in order.
    QRect range = QRect::span(m_current, m_anchor);
    if (Has(goRowSelect)) {
        range.setLeft(FixedCols());
        range.setRight(ColCount() - 1);
    }
    return range;
}

void TKeshCustomGrid::SetCurrentCell(QPoint cell, bool moveAnchor)
{
    m_axes[Cols].Check(cell.x());
    m_axes[Rows].Check(cell.y());
    // A handler of OnSelectCell can refuse the cell, and then neither the selection nor the scroll
    // position changes.
    if (!CanSelectCell(cell))
        return;
    m_current = {Has(goRowSelect) ? FixedCols() : cell.x(), cell.y()};
    // Without range selection the anchor follows in any case, so the selection remains a single
    // cell.
    if (moveAnchor || !Has(goRangeSelect))
        m_anchor = m_current;
    SetEditing(false);
    // In row mode -1 stands for the column. It lies below the fixed count, so the columns don't
    // scroll.
    ScrollIntoView({Has(goRowSelect) ? -1 : cell.x(), cell.y()});
}

bool TKeshCustomGrid::CanSelectCell(QPoint cell)
{
    bool canSelect = true;
    OnSelectCell(cell, canSelect);
    return canSelect;
}

// Here the anchor moves and the current cell stays, so it is the anchor that marks the moving end
// of the range. Without range selection, or with editing on, the call is a plain move.
void TKeshCustomGrid::ExtendSelection(QPoint cell)
{
    if (!Has(goRangeSelect) || Has(goEditing))
        return SetCurrentCell(cell);
    m_anchor = cell;
    ScrollIntoView(cell);
}

void TKeshCustomGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_color);
    // Fills the gaps between the cells only; the cells themselves are painted afterwards, inside
    // their own bounds.
    PaintGridLines(painter);
    const auto cols = m_axes[Cols].Visible();
    for (const auto& row : m_axes[Rows].Visible()) {
        for (const auto& col : cols)
            PaintFramedCell(painter, {col.Index, row.Index}, {col.Start, row.Start, col.Size, row.Size});
    }
    if (DefaultDrawing && Has(goRowSelect) && hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(RangeRect(Selection()).adjusted(0, 0, -1, -1));
    }
    PaintDragLine(painter);
}

void TKeshCustomGrid::PaintGridLines(QPainter& painter) const
{
    const int across = m_axes[Cols].LineWidth;
    const int down = m_axes[Rows].LineWidth;
    const QColor scrolling = ScrollingLineColor(m_color);
    const auto cols = m_axes[Cols].Visible();
    for (const auto& row : m_axes[Rows].Visible()) {
        for (const auto& col : cols) {
            // Each cell fills the gap after it, the corner included.
            const bool fixed = IsFixed({col.Index, row.Index});
            const bool vertical = Has(fixed ? goFixedVertLine : goVertLine);
            const bool horizontal = Has(fixed ? goFixedHorzLine : goHorzLine);
            const QColor onLine = fixed ? QColor(Qt::black) : scrolling;
            const QColor offLine = fixed ? m_fixedColor : m_color;
            const QRect right(col.Start + col.Size, row.Start, across, row.Size + down);
            const QRect below(col.Start, row.Start + row.Size, col.Size + across, down);
            const auto fill = [&](QRect gap, bool drawn) {
                if (!gap.isEmpty())
                    painter.fillRect(gap, drawn ? onLine : offLine);
            };
            // Both gaps include the corner, so the later fill owns it. A drawn horizontal line
            // goes last; without one the vertical gap does, so that a drawn vertical line isn't
            // broken by background at each row.
            if (horizontal) {
                fill(right, vertical);
                fill(below, horizontal);
            } else {
                fill(below, horizontal);
                fill(right, vertical);
            }
        }
    }
}

void TKeshCustomGrid::PaintFramedCell(QPainter& painter, QPoint cell, QRect bounds)
{
    const bool fixed = IsFixed(cell);
    const bool focused = hasFocus() && cell == m_current;
    const bool selected = Selection().contains(cell);
    TGridDrawState state;
    state.Set(gdFixed, fixed);
    state.Set(gdFocused, focused);
    state.Set(gdSelected, selected);

    // The focused cell keeps its plain colours within a selection, which sets it apart, unless an
    // option asks for the highlight or whole rows are selected.
    const bool highlighted = selected && (!focused || Has(goDrawFocusSelected) || Has(goRowSelect));
    painter.save();
    // PaintCell may be overridden or drawn by a handler. The clip keeps it inside the cell, and
    // save and restore undo what it changes on the painter.
    painter.setClipRect(bounds);
    if (DefaultDrawing)
        painter.fillRect(bounds, highlighted ? palette().highlight() : fixed ? m_fixedColor : m_color);
    painter.setPen(palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    PaintCell(painter, cell, bounds, state);
    painter.restore();

    if (DefaultDrawing && fixed && (Has(goFixedVertLine) || Has(goFixedHorzLine))) {
        // A raised edge: dark on the right and below, light on the left and above.
        QRect edge = bounds;
        // Where one kind of line is missing, the edge reaches across its gap, so that the lines of
        // the other kind join up from cell to cell.
        if (!Has(goFixedVertLine))
            edge.setRight(edge.right() + m_axes[Cols].LineWidth);
        else if (!Has(goFixedHorzLine))
            edge.setBottom(edge.bottom() + m_axes[Rows].LineWidth);
        const auto line = [&](QPalette::ColorRole role, QPoint from, QPoint to) {
            painter.setPen(palette().color(role));
            painter.drawLine(from, to);
        };
        if (Has(goFixedVertLine))
            line(QPalette::Dark, edge.topRight(), edge.bottomRight());
        if (Has(goFixedHorzLine))
            line(QPalette::Dark, edge.bottomLeft(), edge.bottomRight());
        if (Has(goFixedVertLine))
            line(QPalette::Light, edge.topLeft(), edge.bottomLeft());
        if (Has(goFixedHorzLine))
            line(QPalette::Light, edge.topLeft(), edge.topRight());
    }
    if (DefaultDrawing && focused && !(Has(goEditing) && Has(goAlwaysShowEditor)) && !Has(goRowSelect)) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(bounds.adjusted(0, 0, -1, -1));
    }
}

void TKeshCustomGrid::PaintCell(QPainter& painter, QPoint cell, QRect bounds, TGridDrawState state)
{
    OnDrawCell(painter, cell, bounds, state);
}

void TKeshCustomGrid::PaintDragLine(QPainter& painter) const
{
    // While a size is dragged the target is a pixel position, while a line is moved it is a cell
    // index that has to be turned into one.
    int position = m_drag.Target;
    if (m_drag.State == GridState::Moving) {
        const auto span = m_axes[m_drag.Along].SpanOf(m_drag.Target);
        // The line shows where the moved one will land: from 1 to 3 it is drawn after cell 3, from
        // 3 to 1 before cell 1.
        position = span.Start + (m_drag.Index < m_drag.Target ? span.Size : 0);
    } else if (m_drag.State != GridState::Sizing) {
        return;
    }
    painter.setPen(QPen(palette().text(), m_drag.State == GridState::Moving ? 5 : 1, Qt::DotLine));
    painter.drawLine(m_drag.Along == Cols ? QLine(position, 0, position, height())
                                          : QLine(0, position, width(), position));
}

// The text is whatever a handler of OnGetEditText fills in; without a handler it stays empty.
QString TKeshCustomGrid::GetEditorText(QPoint cell)
{
    QString text;
    OnGetEditText(cell, text);
    return text;
}

QString TKeshCustomGrid::GetEditorMask(QPoint cell)
{
    QString mask;
    OnGetEditMask(cell, mask);
    return mask;
}

void TKeshCustomGrid::SetEditorText(QPoint cell, const QString& text)
{
    OnSetEditText(cell, text);
}

// The argument is only a wish. The editor also opens under goAlwaysShowEditor, and it never opens
// without goEditing or in row mode. The editor is loaded again even if the state stays the same,
// since the current cell may have changed.
void TKeshCustomGrid::SetEditing(bool editing)
{
    m_editing = (editing || Has(goAlwaysShowEditor)) && Has(goEditing) && !Has(goRowSelect);
    ReloadEditor();
}

void TKeshCustomGrid::ReloadEditor()
{
    if (m_editing) {
        const int limit = GetEditorLimit();
        // A negative limit makes the cell read-only, 0 sets no bound, and a positive one is the
        // greatest length.
        m_editor->setReadOnly(limit < 0);
        m_editor->setInputMask(GetEditorMask(m_current));
        m_editor->setMaxLength(limit > 0 ? limit : std::numeric_limits<int>::max());
        // Set after the mask and the length, so that the text is fitted to the rules of this cell
        // and not to those of the one before.
        m_editor->setText(GetEditorText(m_current));
        m_editor->selectAll();
    }
    RefreshEditor();
}

void TKeshCustomGrid::RefreshEditor()
{
    // Empty if the grid isn't editing; an empty rectangle hides the editor.
    const QRect bounds = m_editing ? CellBounds(m_current) : QRect();
    // The grid takes the focus back before the editor is hidden, because Qt would otherwise pass
    // it on to another widget.
    if (bounds.isEmpty() && m_editor->hasFocus())
        setFocus();
    m_editor->setGeometry(bounds);
    m_editor->setVisible(!bounds.isEmpty());
    // The editor takes the focus only from the grid itself, so a repaint or scroll doesn't draw it
    // away from another control.
    if (!bounds.isEmpty() && hasFocus())
        m_editor->setFocus();
}

} // namespace quillon
