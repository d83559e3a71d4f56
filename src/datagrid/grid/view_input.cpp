// The keyboard and the mouse in a grid's view.

#include "controls/core/guard.h"
#include "datagrid/grid/cell_editor.h"
#include "datagrid/grid/view.h"

#include <QKeyEvent>
#include <QToolTip>

namespace quillon {

// QWidget would use Tab and Backtab to move the focus to another widget, so they are taken out
// here, before it sees them. With Ctrl, or in a view without lines, they keep that meaning, so the
// user can still leave the grid.
bool TGridView::event(QEvent* event)
{
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    const bool movesBetweenCells = key && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                                   && !key->modifiers().testFlag(Qt::ControlModifier) && m_lines.Count() > 0;
    if (!movesBetweenCells)
        return QAbstractScrollArea::event(event);
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
}

// Shows the full text of a cell that is too narrow for it. Group lines and places outside the
// cells leave the text empty, and an empty text hides a tip that is still open from the cell
// before.
bool TGridView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto& help = *static_cast<QHelpEvent*>(event);
    const auto [line, column] = CellAt(help.pos());
    QString text;
    if (m_level.Options().GridCellHints && line >= 0 && column >= 0 && m_lines.At(line).Type == TGridLine::Record)
        text = m_level.CellText(m_level.Data()->ValueAt(m_lines.At(line).Index, column), column);
    const bool cut =
        !text.isEmpty() && fontMetrics().horizontalAdvance(text) > CellRect(line, column).width() - 2 * TextMargin();
    // Converted from plain text, because QToolTip would otherwise render a value that looks like
    // HTML as markup.
    QToolTip::showText(help.globalPos(), cut ? Qt::convertFromPlainText(text) : QString(), this);
    return true;
}

bool TGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_editor || watched != m_editor->Widget())
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel && m_editor->Step(*static_cast<QWheelEvent*>(event)))
        return true;
    auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    // A step is done here: the line editor does not use the arrow keys, which would then come on to the view.
    if (key && m_editor->Step(*key))
        return true;
    // HandleKey() may close the editor, so the key ends here and is not delivered to the editor's
    // widget afterwards.
    if (key && !m_editor->Takes(*key)) {
        keyPressEvent(key);
        return true;
    }
    return false;
}

void TGridView::keyPressEvent(QKeyEvent* event)
{
    // A key that the editor took and then ignored comes on to its parents; it must not end the editing.
    if (m_editor && m_editor->Takes(*event))
        return event->accept();
    // Stays true when HandleKey() throws, since the assignment is then never reached. The failed
    // key counts as used and does not go on to the parent widgets.
    bool handled = true;
    RunReportingErrors([&] { handled = m_level.Data() && !m_level.Columns().empty() && HandleKey(*event); });
    event->setAccepted(handled);
}

// The order of the steps matters. Escape in an open editor drops only the editor's text; a second
// Escape cancels the record. Any other key first posts the editor, and if that throws, the key has
// no further effect. OnKey then comes before the view's own keys and can replace them.
bool TGridView::HandleKey(const QKeyEvent& key)
{
    const bool isEnter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (m_editor && key.key() == Qt::Key_Escape) {
        CancelEditor();
        return true;
    }
    // Has to be read before PostEditor(), which closes the editor; Enter means something else
    // after editing.
    const bool wasEditing = m_editor != nullptr;
    if (key.key() != Qt::Key_Escape)
        PostEditor();
    if (m_level.Context().OnKey && m_level.Context().OnKey(m_level, key))
        return true;

    const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Elsewhere plus and minus from the main keyboard are ordinary text, which starts a search or
    // the editor.
    const bool expands = (key.key() == Qt::Key_Plus || key.key() == Qt::Key_Minus)
                         && (m_groupLine >= 0 || key.modifiers().testFlag(Qt::KeypadModifier));
    if (isEnter && wasEditing) {
        // The option serves as the distance: 1 goes to the next cell, 0 stays on this one.
        MoveColumn(m_level.Options().GoToNextCellOnEnter, true);
    } else if ((isEnter && plain) || key.key() == Qt::Key_F2) {
        if (m_groupLine < 0 || !Expand(m_groupLine, std::nullopt))
            ShowEditor();
    } else if (key.key() == Qt::Key_Escape && m_level.Data()->IsEditing()) {
        m_level.Navigate(NavigatorButton::Cancel);
    } else if (key.key() == Qt::Key_Insert && key.modifiers() == Qt::NoModifier) {
        m_level.Navigate(NavigatorButton::Insert);
    } else if (key.matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (HandleMove(key) || (expands && Expand(FocusedLine(), key.key() == Qt::Key_Plus))) {
        return true;
    } else if (plain && !key.text().isEmpty() && key.text().front().isPrint()) {
        m_level.Options().AutoSearch ? Search(key.text()) : ShowEditor(key.text());
    } else {
        return false;
    }
    return true;
}

bool TGridView::HandleMove(const QKeyEvent& key)
{
    const bool control = key.modifiers().testFlag(Qt::ControlModifier);
    const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
    const int columnCount = static_cast<int>(m_level.Columns().size());
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!control)
            MoveColumn(key.key() == Qt::Key_Tab ? 1 : -1, true);
        return !control;
    case Qt::Key_Home:
        control ? MoveLine(0, shift) : MoveColumn(-columnCount, false);
        return true;
    case Qt::Key_End:
        // The last line is known only when all rows are there, so they are fetched before Count()
        // is read.
        if (control)
            m_level.Data()->FetchAll();
        control ? MoveLine(m_lines.Count() - 1, shift) : MoveColumn(columnCount, false);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        MoveLine(FocusedLine() + (key.key() == Qt::Key_PageUp ? -1 : 1) * m_level.RowsPerPage, shift);
        return true;
    }
    const TCell step = ArrowStep(key.key());
    // Moving down from the last record appends a new one, but only once no more rows can come. A
    // new record that is still unmodified does not lead to another, so holding the key down does
    // not pile up blank records; MoveLine() then stays on the last line.
    const bool atLastLine = FocusedLine() + 1 == m_lines.Count() && m_level.Data()->AllFetched();
    const bool isBlankRecord = m_level.Data()->State() == DataSetState::Insert && !m_level.Data()->Modified();
    if (step.Line == 1 && atLastLine && !shift && !m_lines.IsGrouped() && !isBlankRecord)
        m_level.Navigate(NavigatorButton::Append);
    else if (step.Line != 0)
        MoveLine(FocusedLine() + step.Line, shift);
    else if (step.Column != 0 && (m_groupLine < 0 || !Expand(m_groupLine, step.Column > 0)))
        MoveColumn(step.Column, m_level.Options().FocusCellOnCycle);
    return step.Line != 0 || step.Column != 0;
}

void TGridView::MoveLine(int line, bool extend)
{
    while (line >= m_lines.Count() && m_level.Data()->FetchMore()) {
    }
    FocusCell(std::max(std::min(line, m_lines.Count() - 1), 0), -1, extend);
}

// Counts in visible columns, not in column indexes. With five of them, a step right from place 4
// gives 5: with `wrap` that is the first column of the next line, otherwise, or on the last line,
// the focus stays at place 4. A step left from place 0 leads to the last column of the line above.
void TGridView::MoveColumn(int distance, bool wrap)
{
    const QList<int> columns = m_level.VisibleColumns();
    const qsizetype place = columns.indexOf(m_level.FocusedColumn) + distance;
    const int line = FocusedLine() + (place < 0 ? -1 : 1);
    // Must come before the clamp below, whose upper bound would be -1 without columns.
    if (columns.isEmpty())
        return;
    if (wrap && (place < 0 || place >= columns.size()) && line >= 0 && line < m_lines.Count())
        FocusCell(line, place < 0 ? columns.back() : columns.front());
    else
        FocusCell(FocusedLine(), columns[std::clamp<qsizetype>(place, 0, columns.size() - 1)]);
}

// Letters typed within the pause add up to one prefix, compared without regard to case. The search
// begins at the focused line itself, so a longer prefix may keep the match it has, and wraps
// around: of ten lines with the focus on 7, it tries 7, 8, 9, then 0 to 6. Without a match the
// focus stays.
void TGridView::Search(const QString& typed)
{
    constexpr int PauseMs = 1500;
    if (!m_sinceSearch.isValid() || m_sinceSearch.elapsed() > PauseMs)
        m_searchText.clear();
    m_sinceSearch.start();
    m_searchText += typed;
    const int column = m_level.FocusedColumn;
    for (int i = 0, start = std::max(FocusedLine(), 0); i < m_lines.Count(); ++i) {
        const int line = (start + i) % m_lines.Count();
        const TGridLine shown = m_lines.At(line);
        if (shown.Type == TGridLine::Record
            && m_level.Columns()[column]
                   .DisplayText(m_level.Data()->ValueAt(shown.Index, column))
                   .startsWith(m_searchText, Qt::CaseInsensitive))
            return FocusCell(line, column);
    }
}

void TGridView::mousePressEvent(QMouseEvent* event)
{
    RunReportingErrors([&] { Press(*event); });
}

void TGridView::Press(const QMouseEvent& event)
{
    const auto [line, column] = CellAt(event.pos());
    if (line < 0)
        return PostEditor();
    // All of this is read before FocusCell(), which moves the focus and may change the selection.
    const bool wasFocused = line == FocusedLine() && column == m_level.FocusedColumn;
    const bool toggles = event.modifiers().testFlag(Qt::ControlModifier) && m_level.Options().RowMultiSelect;
    const bool keeps = event.button() == Qt::RightButton && IsSelected(line);
    // Without a selection the current record counts as the selected one, so it joins in. With the
    // focus on A, Ctrl and a click on B selects A and B; another such click on B takes it out
    // again.
    QSet<TBookmark> selection = m_selection.isEmpty() && toggles ? QSet{m_level.Data()->Bookmark()} : m_selection;
    const TBookmark clicked = BookmarkOfLine(line);

    FocusCell(line, column, event.modifiers().testFlag(Qt::ShiftModifier));
    if (toggles && !keeps && !selection.remove(clicked))
        selection += clicked;
    // A right click inside the selection puts it back as it was, so that a command can still apply
    // to all of its rows.
    if (toggles || keeps)
        m_selection = selection;
    // The first click on a cell only focuses it, unless the option says otherwise. A blob opens
    // from its button alone.
    const bool opens = wasFocused || m_level.Options().ImmediateEditor;
    if (event.button() == Qt::LeftButton && event.modifiers() == Qt::NoModifier && column >= 0
        && (EditButtonRect(line, column).contains(event.pos())
            || (opens && m_level.Columns()[column].Editor != CellEditor::Blob)))
        ShowEditor();
}

void TGridView::mouseMoveEvent(QMouseEvent* event)
{
    const int line = CellAt(event->pos()).Line;
    // Dragging extends the selection, but not while a record is being edited, as going to another
    // row would post it.
    if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && !m_editor && line >= 0
        && line != FocusedLine() && !m_level.Data()->IsEditing())
        RunReportingErrors([&] { FocusCell(line, -1, true); });
}

void TGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    RunReportingErrors([&] {
        const TCell cell = CellAt(event->pos());
        // The press that came before has already moved the focus here. If the focus is elsewhere,
        // that move did not succeed, and nothing is opened.
        if (cell.Line < 0 || cell.Line != FocusedLine() || (m_groupLine >= 0 && Expand(cell.Line, std::nullopt))
            || cell.Column < 0)
            return;
        if (m_level.Columns()[cell.Column].Editor != CellEditor::Blob || !m_level.Context().OnCellDoubleClick)
            ShowEditor();
        if (m_level.Context().OnCellDoubleClick)
            m_level.Context().OnCellDoubleClick(m_level, cell.Column);
    });
}

void TGridView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Set before the signal, so that its receivers find the level at this view's master record. A
    // record being edited keeps the key as it is.
    if (m_masterKey && !(m_level.Data() && m_level.Data()->IsEditing()))
        m_level.FocusedKey = *m_masterKey;
    emit FocusMoved();
}

void TGridView::resizeEvent(QResizeEvent*)
{
    Relayout();
}

void TGridView::scrollContentsBy(int, int)
{
    Relayout();
}

} // namespace quillon
