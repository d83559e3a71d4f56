// Following the data, and painting and editing a cell.

#include "datagrid/grid/view.h"

#include "controls/core/guard.h"
#include "datagrid/grid/cell_editor.h"
#include "datagrid/grid/text_widths.h"

#include <QPainter>
#include <QStyleOption>
#include <QTimer>

namespace quillon {
namespace {

// Goes from `a` at 0 to `b` at 1, channel by channel: from white to black with a share of 0.4,
// each channel becomes 0.6.
QColor Blend(const QColor& a, const QColor& b, float share)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share, a.greenF() + (b.greenF() - a.greenF()) * share,
                            a.blueF() + (b.blueF() - a.blueF()) * share);
}

} // namespace

// An option left at its default follows the palette, and with it the system's theme. Setting the
// default colour explicitly has the same effect.
QColor ColorOf(const Option<TColor>& option, const QColor& usual)
{
    return *option == option.Default() ? usual : option->ToQColor();
}

// m_lines copies the key and m_masterKey then moves it away. Members are initialised in the order
// of their declaration, so m_lines has to be declared before m_masterKey.
TGridView::TGridView(TGridLevel& level, std::optional<TRow> masterKey, QWidget* parent)
    : QAbstractScrollArea(parent), m_level(level), m_lines(level, masterKey), m_masterKey(std::move(masterKey))
{
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    m_lines.Rebuild();
    connect(&level, &TGridLevel::DataChanged, this, &TGridView::FollowData);
    connect(&level, &TGridLevel::PostEditorRequested, this, &TGridView::PostEditor);
    // Several views can show one detail level, one for each master row. The key picks the one that
    // the request is for.
    connect(&level, &TGridLevel::FocusRequested, this, [this] {
        if (isVisible() && (!m_masterKey || *m_masterKey == m_level.FocusedKey))
            setFocus();
    });
    // Rebuilding numbers the lines anew, so a remembered group line could now be a different line.
    connect(&level, &TGridLevel::LookChanged, this, [this] {
        m_lines.Rebuild();
        m_groupLine = -1;
        Relayout();
    });
}

TGridView::~TGridView() = default;

// Brings the view in step with a change of the data. The editor is dealt with first, then the
// lines are rebuilt and the current row revealed, then everything is laid out. Scrolling comes
// last, as it needs the new scroll ranges.
void TGridView::FollowData(DataChange change)
{
    const TDataSet* data = m_level.Data();
    if (change == DataChange::Fields)
        m_selection.clear();
    // Appended rows and edits to a record leave the focus on a group header; other changes give it
    // back to the current record.
    if (change != DataChange::RowsAppended && change != DataChange::Record)
        m_groupLine = -1;
    // A record that is no longer being edited was posted or cancelled, so text still held by the
    // editor is out of date. An editor without changes may stay open.
    const bool editingEnded = change == DataChange::Record && data && !data->IsEditing();
    if (change == DataChange::Fields || change == DataChange::Position || change == DataChange::Rows
        || (editingEnded && m_editor && m_editor->Modified()))
        CancelEditor();

    // A change within a record affects totals but not the lines, and a move affects neither, so
    // the costly rebuild is spared for both.
    if (change == DataChange::Record)
        m_lines.ForgetSummaries();
    else if (change != DataChange::Position)
        m_lines.Rebuild();
    if (data && (change == DataChange::Position || data->State() == DataSetState::Insert))
        m_lines.Reveal(data->Row());
    // A move inside the selection keeps it; a move to a record outside it starts over.
    if (data && change == DataChange::Position && !m_selection.contains(data->Bookmark()))
        m_selection.clear();
    // If no column is visible, value(0) gives 0 instead of failing.
    if (data && change == DataChange::Rows && data->State() == DataSetState::Insert
        && m_level.Options().FocusFirstCellOnNewRecord)
        m_level.FocusedColumn = m_level.VisibleColumns().value(0);

    Relayout();
    // Rows that arrive while the user scrolls must not pull the view back to the focused line, and
    // neither must edits. After a change of fields the horizontal position is left alone.
    if (change != DataChange::RowsAppended && change != DataChange::Record && FocusedLine() >= 0)
        EnsureVisible(FocusedLine(), change == DataChange::Fields ? -1 : m_level.FocusedColumn);
}

// The geometry comes first, since CellRect answers from it, and the open editor then moves along
// with its cell.
void TGridView::Relayout()
{
    UpdateGeometry();
    if (m_editor)
        m_editor->Place(CellRect(FocusedLine(), m_level.FocusedColumn));
    viewport()->update();
}

void TGridView::FetchWhenNeeded(int lastVisibleLine)
{
    const TDataSet* data = m_level.Data();
    // The exchange stands last, so the flag is set just when a fetch is really queued; while it is
    // set, further paints queue no other.
    if (!data || data->AllFetched() || lastVisibleLine + 1 < m_lines.Count() || std::exchange(m_fetchQueued, true))
        return;
    // Called while painting, so the fetch waits for the event loop: new rows would change the
    // lines that are being painted. By then the data may be gone, hence the second check.
    QTimer::singleShot(0, this, Guarded([this] {
                           // Reset before fetching, so that an error there does not stop later
                           // fetches.
                           m_fetchQueued = false;
                           if (m_level.Data())
                               m_level.Data()->FetchMore();
                       }));
}

int TGridView::FocusedLine() const
{
    return m_groupLine >= 0 ? m_groupLine : m_level.Data() ? m_lines.LineOfRow(m_level.Data()->Row()) : -1;
}

TBookmark TGridView::BookmarkOfLine(int line) const
{
    const TGridLine shown = m_lines.At(line);
    return shown.Type == TGridLine::Record && shown.Index >= 0 ? m_level.Data()->BookmarkAt(shown.Index) : NoBookmark;
}

// Moves the focus to a line and perhaps a cell; a column of -1 keeps the current one. What was
// typed is posted first, and if that throws, the current record, column and selection stay as they
// are.
void TGridView::FocusCell(int line, int column, bool extend)
{
    if (m_masterKey)
        m_level.FocusedKey = *m_masterKey;
    PostEditor();
    TDataSet* data = m_level.Data();
    if (!data)
        return;
    // Both are read before the record changes, because that can rebuild or open groups and give
    // the lines other numbers. From there on FocusedLine() is used instead of `line`.
    const TGridLine target = m_lines.At(line);
    const TBookmark bookmark = BookmarkOfLine(line);
    if (bookmark != NoBookmark && bookmark != data->Bookmark())
        data->GotoBookmark(bookmark);
    // Has to follow GotoBookmark, whose change of position resets it in FollowData.
    m_groupLine = target.Type == TGridLine::Record ? -1 : line;
    if (column >= 0)
        m_level.FocusedColumn = column;

    // The anchor stays put while the selection is extended. From anchor 3, extending to 6 selects
    // 3 to 6, and then to 5 selects 3 to 5. Without extending, the set stays empty, which stands
    // for the current record alone.
    m_selection.clear();
    if (extend && m_level.Options().RowMultiSelect)
        SelectRange(m_anchorLine, FocusedLine());
    else
        m_anchorLine = FocusedLine();
    EnsureVisible(FocusedLine(), m_level.FocusedColumn);
    viewport()->update();
    emit FocusMoved();
    // Relies on the order of CellEditor: from Check on, opening would toggle the value or start a
    // BLOB's handler merely by moving the focus.
    if (m_level.Options().AlwaysShowEditor && !extend
        && m_level.Columns()[m_level.FocusedColumn].Editor < CellEditor::Check)
        ShowEditor();
}

// The ends may come in either order. Group lines in between add NoBookmark, which is taken out at
// the end.
void TGridView::SelectRange(int fromLine, int toLine)
{
    for (int line = std::min(fromLine, toLine); line <= std::max(fromLine, toLine); ++line)
        m_selection += BookmarkOfLine(line);
    m_selection.remove(NoBookmark);
}

void TGridView::Select(const QList<TBookmark>& records)
{
    m_selection = {records.begin(), records.end()};
    viewport()->update();
}

void TGridView::SelectAll()
{
    if (!m_level.Data() || !m_level.Options().RowMultiSelect)
        return;
    // The loop sees only rows that m_lines knows, so the rest has to be fetched before it.
    m_level.Data()->FetchAll();
    for (int place = 0; place < m_lines.RowCount(); ++place)
        m_selection += m_level.Data()->BookmarkAt(m_lines.RowAt(place));
    viewport()->update();
}

bool TGridView::IsSelected(int line) const
{
    const TGridLine shown = m_lines.At(line);
    if (shown.Type != TGridLine::Record)
        return line == m_groupLine;
    // With nothing selected, the current record counts as selected, unless a group header has the
    // focus.
    return m_selection.isEmpty() ? m_groupLine < 0 && shown.Index == m_level.Data()->Row()
                                 : m_selection.contains(BookmarkOfLine(line));
}

// In the order shown, not the order of selecting. Falls back to the current row, and is empty when
// a group header has the focus and nothing is selected.
QList<int> TGridView::SelectedRows() const
{
    QList<int> rows;
    for (int place = 0; !m_selection.isEmpty() && place < m_lines.RowCount(); ++place) {
        if (m_selection.contains(m_level.Data()->BookmarkAt(m_lines.RowAt(place))))
            rows += m_lines.RowAt(place);
    }
    if (rows.isEmpty() && m_groupLine < 0 && FocusedLine() >= 0)
        rows += m_level.Data()->Row();
    return rows;
}

// An empty table can be edited too, as ShowEditor then inserts the first record.
bool TGridView::CanEditCell() const
{
    return m_level.CanEdit() && m_groupLine < 0 && (FocusedLine() >= 0 || m_lines.Count() == 0)
           && !m_level.Data()->Field(m_level.FocusedColumn).ReadOnly;
}

void TGridView::ShowEditor(const QString& typed)
{
    if (m_editor || !m_level.Data() || m_level.Columns().empty())
        return;
    const int column = m_level.FocusedColumn;
    const TGridColumn& shown = m_level.Columns()[column];
    // Comes before the check for editing, so the handler also opens a BLOB in a read-only field.
    // Typed text does not start it.
    if (shown.Editor == CellEditor::Blob && typed.isEmpty() && m_groupLine < 0 && m_level.Context().OnEditBlob)
        return m_level.Context().OnEditBlob(m_level, column);
    if (shown.Editor == CellEditor::Blob || !CanEditCell())
        return;
    TDataSet& data = *m_level.Data();
    if (m_lines.Count() == 0)
        data.Insert();
    // A check box has no editor: its value is flipped at once and stays in the record being
    // edited.
    if (shown.Editor == CellEditor::Check) {
        data.Edit();
        return data.Field(column).SetValue(!data.Field(column).Value().ToBool());
    }

    // Scrolled first, since CellRect is empty for a line or a place out of sight.
    EnsureVisible(FocusedLine(), column);
    m_editor = std::make_unique<TCellEditor>(viewport(), shown, m_level.Options(), data.Field(column).Value());
    // The record enters its edit state with the first change, so merely opening an editor does not
    // start an edit.
    m_editor->OnChange = Guarded([this] { m_level.Data()->Edit(); });
    m_editor->Widget()->installEventFilter(this);
    m_editor->Place(CellRect(FocusedLine(), column));
    m_editor->Widget()->show();
    m_editor->Widget()->setFocus();
    if (!typed.isEmpty())
        m_editor->Replace(typed);
}

void TGridView::PostEditor()
{
    if (m_editor && m_editor->Modified() && m_level.Data()) {
        // Read before Edit(), whose change notice may come back through FollowData and close the
        // editor. If the value does not fit, the exception skips CancelEditor and the editor stays
        // open.
        const TValue value = m_editor->Value();
        m_level.Data()->Edit();
        m_level.Data()->Field(m_level.FocusedColumn).SetValue(value);
    }
    CancelEditor();
}

void TGridView::CancelEditor()
{
    // Takes the focus back before the editor's widget is destroyed; otherwise Qt would hand it to
    // some other widget.
    if (m_editor && m_editor->Widget()->hasFocus())
        setFocus();
    m_editor.reset();
}

void TGridView::HoldLowerLines()
{
    // The first turn paints down to the middle: in a viewport of 600 pixels, lines that start at
    // 300 or below wait for ShowLowerLines.
    if (PaintsInTwoTurns())
        m_heldTop = viewport()->height() / 2;
}

void TGridView::ShowLowerLines()
{
    // The largest int means that nothing is held back. It is restored even if the viewport has
    // shrunk above the held part and no repaint is needed.
    const int top = std::exchange(m_heldTop, std::numeric_limits<int>::max());
    if (top < viewport()->height())
        viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
}

// The same for all lines whatever their texts, which lets the table scroll by lines. With a font
// height of 16 the margin is 4, so one text line gives 16 + 6 = 22 pixels and three give 48 + 6 =
// 54.
int TGridView::LineHeight() const
{
    constexpr int UsualAutoLines = 3;
    const TBaseGridOptions& options = m_level.Options();
    const int lines = !options.CellAutoHeight            ? 1
                      : options.CellTextMaxLineCount > 0 ? *options.CellTextMaxLineCount
                                                         : UsualAutoLines;
    return fontMetrics().height() * lines + TextMargin() * 3 / 2;
}

int TGridView::TextMargin() const
{
    return fontMetrics().height() / 4;
}

QRect TGridView::EditButtonRect(int line, int column) const
{
    const auto shown = *m_level.Options().ShowEditButtons;
    const bool wanted = shown == TcxGridShowEditButtons::gsebAlways
                        || (shown == TcxGridShowEditButtons::gsebForFocusedRecord && line == FocusedLine());
    // Relies on the order of CellEditor: the kinds before Memo have no button.
    if (column < 0 || !wanted || m_level.Columns()[column].Editor < CellEditor::Memo)
        return {};
    const QRect cell = CellRect(line, column);
    // Cuts the cell down to a strip at its right: 100 pixels wide with a font height of 16 and a
    // margin of 4, the left edge moves by 80 and leaves 20.
    return cell.adjusted(cell.width() - fontMetrics().height() - TextMargin(), 0, 0, 0);
}

QString TGridView::ShortenedText(const QString& text, const QRect& room)
{
    // A line break of two characters becomes a single space, as the carriage return is removed.
    QString line = QString(text).replace(u'\n', u' ').remove(u'\r');
    if (!m_cellWidths || !m_cellWidths->IsFor(*this))
        m_cellWidths = std::make_unique<TTextWidths>(*this);
    // Most texts fit, and finding out costs less than cutting them.
    return m_cellWidths->Fits(line, room.width()) ? line : fontMetrics().elidedText(line, Qt::ElideRight, room.width());
}

void TGridView::PaintCell(QPainter& painter, const QRect& rect, int line, int column, bool lineSelected)
{
    const TBaseGridOptions& options = m_level.Options();
    const int row = m_lines.At(line).Index;
    const TValue value = m_level.Data()->ValueAt(row, column);
    const bool focused = m_groupLine < 0 && row == m_level.Data()->Row() && column == m_level.FocusedColumn;
    // With InvertSelect or several selected records the whole line is marked except the focused
    // cell, which stands out by its frame; otherwise the focused cell alone is marked. While a
    // record is being inserted nothing is.
    const bool marked = m_level.Data()->State() != DataSetState::Insert
                        && (options.InvertSelect || m_selection.size() > 1 ? lineSelected && !focused : focused);

    const QColor base = ColorOf(options.GridColor, palette().color(QPalette::Base));
    QColor back =
        options.StripyGrid && line % 2 ? ColorOf(options.StripyColor, palette().color(QPalette::AlternateBase)) : base;
    // An invalid colour keeps the usual background. The colours of a marked cell are applied after
    // this and win.
    if (m_level.Context().OnRowBackground) {
        if (const QColor own = m_level.Context().OnRowBackground(m_level, row); own.isValid())
            back = own;
    }
    QColor ink = palette().color(QPalette::Text);
    if (marked) {
        back = hasFocus() ? ColorOf(options.RowColor, palette().color(QPalette::Highlight))
                          : palette().color(QPalette::Button);
        ink = palette().color(hasFocus() ? QPalette::HighlightedText : QPalette::WindowText);
    } else if (value.IsNull()) {
        ink = ColorOf(options.NullColor, Blend(back, ink, 0.4f));
    }
    painter.fillRect(rect, back);

    QStyleOptionButton button;
    button.initFrom(this);
    if (const auto* checked = value.GetIf<bool>()) {
        button.rect =
            QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, QSize(1, 1) * fontMetrics().ascent(), rect);
        button.state |= *checked ? QStyle::State_On : QStyle::State_Off;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &button, &painter, this);
    } else {
        const QRect room = rect.adjusted(TextMargin(), 0, -TextMargin(), 0);
        // Numbers line up at the right in a table, where they stand below each other; on cards
        // they start at the left like other texts.
        const bool right =
            m_level.Columns()[column].Editor == CellEditor::Number && m_level.Kind() == GridViewKind::Table;
        const QString text = m_level.CellText(value, column);
        painter.setPen(ink);
        if (options.CellAutoHeight)
            painter.drawText(room, Qt::TextWordWrap | (right ? Qt::AlignRight : Qt::AlignLeft), text);
        else
            painter.drawText(room, Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft),
                             ShortenedText(text, room));
    }
    if (button.rect = EditButtonRect(line, column); !button.rect.isEmpty()) {
        button.text = QChar(0x2026);
        style()->drawControl(QStyle::CE_PushButton, &button, &painter, this);
    }
    if (focused) {
        // Painted last, so that neither the background nor the button covers the frame. An outline
        // is one pixel larger than its rectangle, hence the -1.
        painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

} // namespace quillon
