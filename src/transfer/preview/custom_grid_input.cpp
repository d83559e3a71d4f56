/*
 * Turns keyboard, wheel and mouse input into changes of the current cell, the selection, the view,
 * the cell sizes and the column or row order. Keys typed in the editor pass through the event
 * filter first, which hands some of them to the grid's own key path, where navigation is tried
 * before editing. A mouse press fills the shared drag state, moves and timer ticks update it, and
 * the release applies it. Losing focus discards that state, so a drag cut short this way changes
 * no size or order.
 */
#include "transfer/preview/custom_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace quillon {
namespace {

// While a drag is timed, each tick may step one cell past the view, which gives about 16 cells a
// second.
constexpr int AutoScrollMilliseconds = 60;

bool IsTab(const QKeyEvent& key)
{
    // Qt reports Shift+Tab as Key_Backtab, so both codes are tested.
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && !key.modifiers().testFlag(Qt::AltModifier);
}

bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

bool TKeshCustomGrid::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Tab has to be caught here, because QWidget::event would use it to move the focus to
        // another widget before keyPressEvent saw it.
        if (const auto& key = *static_cast<QKeyEvent*>(event); IsTab(key) && Has(goTabs) && !Has(goRowSelect)) {
            FocusCellAt(NextTabCell(key.key() == Qt::Key_Backtab), true);
            return true;
        }
        break;
    case QEvent::FocusOut:
        EndDrag();
        break;
    case QEvent::FocusIn:
        if (Has(goAlwaysShowEditor))
            RefreshEditor();
        viewport()->update();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

bool TKeshCustomGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Going through event() rather than keyPressEvent() lets Tab reach the cell-to-cell
        // handling too.
        if (TakesEditorKey(*key))
            return this->event(key);
        if (RefusesChar(*key)) {
            QApplication::beep();
            return true;
        }
    } else if (watched == m_editor && event->type() == QEvent::FocusOut) {
        // Focus that goes to the grid itself, or is lost while a popup such as the editor's
        // context menu is open, does not count as leaving.
        const bool left = QApplication::focusWidget() != this && !QApplication::activePopupWidget();
        if (left && !Has(goAlwaysShowEditor))
            SetEditing(false);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool TKeshCustomGrid::TakesEditorKey(const QKeyEvent& key) const
{
    // An empty editor also passes this test, since both strings are then empty, so the arrows
    // leave it at once.
    const bool leaves = key.modifiers().testFlag(Qt::ControlModifier) || m_editor->selectedText() == m_editor->text();
    // With a selection the caret is -1, which matches neither end of the text. In "abc" with the
    // caret at 3 and nothing selected, Right goes to the grid while Left stays in the editor.
    const int caret = m_editor->hasSelectedText() ? -1 : m_editor->cursorPosition();
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_F2:
        return true;
    case Qt::Key_Left:
    case Qt::Key_Home:
        return Has(goAlwaysShowEditor) && (leaves || caret == 0);
    case Qt::Key_Right:
    case Qt::Key_End:
        return Has(goAlwaysShowEditor) && (leaves || caret == m_editor->text().size());
    default:
        return IsEnter(key) || (IsTab(key) && Has(goTabs));
    }
}

bool TKeshCustomGrid::RefusesChar(const QKeyEvent& key) const
{
    const QString text = key.text();
    // Keys without printable text, such as Backspace, are never refused here.
    return !text.isEmpty() && text[0].isPrint() && !EditorAcceptsChar(text[0]);
}

void TKeshCustomGrid::keyPressEvent(QKeyEvent* event)
{
    // Returning without ignore() leaves the event accepted, so the key does not travel on to the
    // parent widget.
    if (!GridAcceptsKey(*event))
        return;
    if (Navigate(*event))
        return;
    const QString text = event->text();
    if (!Has(goEditing) || Has(goRowSelect)) {
        event->ignore();
    } else if (event->key() == Qt::Key_F2) {
        SetEditing(true);
        m_editor->end(false);
    } else if (IsEnter(*event) && Has(goAlwaysShowEditor)) {
        // Enter switches between the whole text selected, where arrows move between cells, and the
        // caret at the end, where Left moves within the text.
        m_editor->selectedText() == m_editor->text() ? m_editor->end(false) : m_editor->selectAll();
    } else if (IsEnter(*event) || (event->key() == Qt::Key_Escape && m_editing)) {
        SetEditing(!m_editing);
    } else if (!m_editor->hasFocus() && !text.isEmpty() && (text[0].isPrint() || event->key() == Qt::Key_Backspace)) {
        ScrollIntoView(m_current);
        SetEditing(true);
        // The key was delivered to the grid, not to the editor, so its effect is repeated by hand.
        // The read-only test is needed because QLineEdit::insert works even on a read-only editor.
        if (RefusesChar(*event))
            QApplication::beep();
        else if (!m_editor->isReadOnly())
            text[0].isPrint() ? m_editor->insert(text) : m_editor->backspace();
    } else {
        event->ignore();
    }
}

// Works on two copies, the first visible cell and the current cell, and applies both at the end.
// Returns true for every navigation key, even when nothing moves, so such a key never reaches the
// editing branches.
bool TKeshCustomGrid::Navigate(const QKeyEvent& key)
{
    const bool control = key.modifiers().testFlag(Qt::ControlModifier);
    const bool back = QList<int>{Qt::Key_Up, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Home}.contains(key.key());
    const int direction = back ? -1 : 1;
    QPoint first = FirstVisibleCell();
    QPoint cell = m_current;
    const auto turnPage = [&](Axis axis) {
        // With rows 3 to 9 in full view a page is 6 rows, so row 9 becomes the first and stays in
        // sight. The minimum of 1 keeps paging moving when only one row fits.
        const int cells = direction * std::max(m_axes[axis].LastFullCell() - m_axes[axis].First, 1);
        On(axis, first) += cells;
        On(axis, cell) += cells;
    };
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        (control ? first : cell).ry() += direction;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!control)
            (Has(goRowSelect) ? first : cell).rx() += direction;
        else if (!Has(goRowSelect))
            turnPage(Cols);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (control)
            cell.ry() = back ? first.y() : m_axes[Rows].LastFullCell();
        else
            turnPage(Rows);
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        for (const Axis axis : {Cols, Rows}) {
            // Without Control only one axis changes: the column normally, the row when whole rows
            // are selected. Count is one past the last index and relies on the Clamp below.
            if (control || Has(goRowSelect) == (axis == Rows))
                On(axis, cell) = back ? 0 : m_axes[axis].Count;
        }
        break;
    default:
        return false;
    }
    SetFirstVisible(first);
    if (Clamp(cell) != m_current)
        FocusCellAt(Clamp(cell), !key.modifiers().testFlag(Qt::ShiftModifier));
    return true;
}

// Steps along the row and carries into the next one, like digits in a sum. With 5 columns, 1 of
// them fixed, (4, 2) leads to (1, 3). The last cell wraps round to the first one that is not
// fixed.
QPoint TKeshCustomGrid::NextTabCell(bool backwards) const
{
    QPoint cell = m_current;
    for (const Axis axis : {Cols, Rows}) {
        int& index = On(axis, cell);
        index += backwards ? -1 : 1;
        if (m_axes[axis].Clamp(index) == index)
            break;
        index = backwards ? m_axes[axis].Count - 1 : m_axes[axis].Fixed;
    }
    return cell;
}

// Keyboard and wheel moves raise OnClick as well, whether or not SetCurrentCell changed the cell.
void TKeshCustomGrid::FocusCellAt(QPoint cell, bool moveAnchor)
{
    SetCurrentCell(cell, moveAnchor);
    OnClick();
}

void TKeshCustomGrid::wheelEvent(QWheelEvent* event)
{
    const int turn = event->angleDelta().y();
    if (turn == 0)
        return QAbstractScrollArea::wheelEvent(event);
    // One event moves one row, however large its angle. At either end the clamped cell equals the
    // current one and nothing is raised.
    if (const QPoint cell = Clamp(m_current + QPoint(0, turn < 0 ? 1 : -1)); cell != m_current)
        FocusCellAt(cell, true);
}

TKeshCustomGrid::TDrag TKeshCustomGrid::ComputeSizingState(QPoint position) const
{
    for (const auto& [axis, across, option] : {std::tuple{Cols, Rows, goColSizing}, {Rows, Cols, goRowSizing}}) {
        const int index = m_axes[axis].DividerAt(Of(axis, position));
        // A divider can be grabbed only within the fixed cells of the other axis. Columns are
        // tried first, so they win where both axes match.
        if (Has(option) && index >= 0 && Of(across, position) < m_axes[across].FixedEnd()) {
            const auto span = m_axes[axis].SpanOf(index);
            const int divider = std::min(span.Start + span.Size, m_axes[axis].Extent);
            // The offset keeps the divider from jumping to the mouse: grabbed at 98 with the
            // divider at 100, it is 2, and moving to 130 puts the target at 132.
            return {GridState::Sizing, axis, index, divider, divider - Of(axis, position)};
        }
    }
    return {};
}

void TKeshCustomGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    SetEditing(false);
    if (event->button() != Qt::LeftButton)
        return;
    m_drag = ComputeSizingState(event->pos());
    m_drag.Mouse = event->pos();
    const QPoint cell = CellAt(event->pos());
    viewport()->update();
    if (m_drag.State == GridState::Sizing || cell.x() < 0 || cell.y() < 0)
        return;

    if (IsFixed(cell)) {
        const Axis axis = cell.y() < FixedRows() ? Cols : Rows;
        // In the corner, where fixed columns and rows cross, the column index is below Fixed, so
        // no move starts.
        if (!Has(axis == Cols ? goColMoving : goRowMoving) || Of(axis, cell) < m_axes[axis].Fixed)
            return;
        m_drag = {GridState::Moving, axis, Of(axis, cell), Of(axis, cell), 0, event->pos()};
    } else if (Has(goEditing)) {
        // The first click on a cell makes it current and a click on the current cell opens the
        // editor. Returning here skips the timer, so no range is dragged while goEditing is set.
        cell == m_current ? SetEditing(true) : SetCurrentCell(cell);
        return OnClick();
    } else {
        event->modifiers().testFlag(Qt::ShiftModifier) ? ExtendSelection(cell) : SetCurrentCell(cell);
        m_drag.State = GridState::Selecting;
    }
    m_dragTimer.start(AutoScrollMilliseconds, this);
}

void TKeshCustomGrid::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.Mouse = event->pos();
    if (m_drag.State != GridState::Normal)
        return FollowMouse();
    const TDrag divider = ComputeSizingState(event->pos());
    if (divider.State == GridState::Sizing)
        viewport()->setCursor(divider.Along == Cols ? Qt::SplitHCursor : Qt::SplitVCursor);
    else
        viewport()->unsetCursor();
}

/// Outside the scrolling cells, each call goes one cell further.
void TKeshCustomGrid::FollowMouse()
{
    QPoint cell = CellAt(m_drag.Mouse);
    for (const Axis axis : {Cols, Rows}) {
        const TGridAxis& cells = m_axes[axis];
        // With First at 4, a mouse over the fixed cells gives 3, then 2 once the view has
        // followed.
        if (Of(axis, m_drag.Mouse) < cells.FixedEnd())
            On(axis, cell) = cells.First - 1;
        else if (Of(axis, cell) < 0)
            On(axis, cell) = cells.LastFullCell() + 1;
    }
    cell = Clamp(cell);

    if (m_drag.State == GridState::Sizing) {
        m_drag.Target = Of(m_drag.Along, m_drag.Mouse) + m_drag.Offset;
    } else if (m_drag.State == GridState::Moving) {
        // Only the axis of the move gets an index; the other keeps -1, which names no cell.
        QPoint shown(-1, -1);
        m_drag.Target = On(m_drag.Along, shown) = Of(m_drag.Along, cell);
        ScrollIntoView(shown);
    } else if (cell != m_anchor) {
        ExtendSelection(cell);
    }
    viewport()->update();
}

void TKeshCustomGrid::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_dragTimer.timerId())
        FollowMouse();
    else
        QAbstractScrollArea::timerEvent(event);
}

void TKeshCustomGrid::mouseReleaseEvent(QMouseEvent*)
{
    // EndDrag clears m_drag, so the copy carries the result. Ending first means handlers run with
    // no drag or timer active.
    const TDrag drag = m_drag;
    EndDrag();
    if (drag.State == GridState::Selecting) {
        OnClick();
    } else if (drag.State == GridState::Moving) {
        Move(drag.Along, drag.Index, drag.Target);
    } else if (drag.State == GridState::Sizing) {
        // A target that would leave a size of 1 or less is dropped, and the cell keeps its old
        // size.
        if (const int size = drag.Target - m_axes[drag.Along].SpanOf(drag.Index).Start; size > 1)
            SetSize(drag.Along, drag.Index, size);
    }
}

void TKeshCustomGrid::EndDrag()
{
    m_drag = {};
    m_dragTimer.stop();
    viewport()->update();
}

// QWidget's default would call mousePressEvent again; this override does not, so the second press
// neither opens the editor nor starts a drag.
void TKeshCustomGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnDblClick();
}

} // namespace quillon
