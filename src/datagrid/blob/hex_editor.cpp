/*
 * Shows a byte array as lines of offset, hex digits and characters, and edits it through one
 * cursor shared by both columns. Mouse and keys move by MoveTo and change data by Replace, which
 * records the bytes it removes. Undo reverses the newest record, and paintEvent walks the same
 * records to mark changed bytes. The selection lies between m_anchor and m_position, and the
 * cursor may stand one place past the last byte.
 */
#include "datagrid/blob/hex_editor.h"

#include "foundation/messages.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace quillon {
namespace {

// Places in a line, in characters.
constexpr int DigitsStart = 11;
// A byte takes two digits and a gap, so byte 2 of a line starts at 11 + 3 * 2 = 17. One more blank
// parts the digits from the characters.
constexpr int CharactersStart = DigitsStart + 3 * THexEditor::BytesPerLine + 1;
constexpr int LineLength = CharactersStart + THexEditor::BytesPerLine + 1;

} // namespace

THexEditor::THexEditor(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    viewport()->setCursor(Qt::IBeamCursor);
}

void THexEditor::SetData(const QByteArray& data)
{
    m_data = data;
    // The recorded positions refer to the former data and would be meaningless in the new.
    m_undo.clear();
    MoveTo(0);
}

int THexEditor::CharWidth() const
{
    return viewport()->fontMetrics().horizontalAdvance(u'0');
}

int THexEditor::VisibleLines() const
{
    // At least one, even in a very low viewport: with zero, MoveTo would clamp between line + 1
    // and line, a range with its ends reversed.
    return std::max(viewport()->height() / viewport()->fontMetrics().height(), 1);
}

QRect THexEditor::CellRect(qsizetype position, bool characters) const
{
    // Also valid for the place just past the data, where the cursor can stand.
    const int column = position % BytesPerLine, height = viewport()->fontMetrics().height();
    const int left = (characters ? CharactersStart + column : DigitsStart + 3 * column) * CharWidth();
    return {left - horizontalScrollBar()->value(), int(position / BytesPerLine - verticalScrollBar()->value()) * height,
            (characters ? 1 : 2) * CharWidth(), height};
}

void THexEditor::UpdateScrollBars()
{
    // The added line leaves room for the cursor at the end: two full lines of data count as three.
    verticalScrollBar()->setRange(0, std::max(int(m_data.size() / BytesPerLine) + 1 - VisibleLines(), 0));
    verticalScrollBar()->setPageStep(VisibleLines());
    horizontalScrollBar()->setRange(0, std::max(LineLength * CharWidth() - viewport()->width(), 0));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void THexEditor::resizeEvent(QResizeEvent*)
{
    UpdateScrollBars();
}

void THexEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const qsizetype first = qsizetype(verticalScrollBar()->value()) * BytesPerLine;
    // One line beyond the whole ones, for the line cut off at the lower edge.
    const qsizetype end = std::min(first + (VisibleLines() + 1) * BytesPerLine, m_data.size());
    for (qsizetype position = first; position < end; ++position) {
        if (position % BytesPerLine == 0) {
            const QRect cell = CellRect(position, false);
            painter.setPen(palette().color(QPalette::PlaceholderText));
            // The first cell spans characters 11 to 13; the shifts turn that into 0 to 10, where
            // the nine characters of the offset are right-aligned.
            painter.drawText(cell.adjusted(-DigitsStart * CharWidth(), 0, -3 * CharWidth(), 0), Qt::AlignRight,
                             QString::asprintf("%08llX:", static_cast<long long>(position)));
        }
        // Each later change has moved what lies behind it.
        qsizetype place = position;
        // Walks from the newest change to the oldest, turning the place into what it was before
        // each. After one byte was inserted at 4, the byte now at 4 is inside the change and is
        // marked, while the one at 9 goes on as place 8.
        const bool changed = std::any_of(m_undo.rbegin(), m_undo.rend(), [&](const TChange& change) {
            const bool inside = place >= change.Position && place < change.Position + change.NewSize;
            place += place >= change.Position ? change.OldBytes.size() - change.NewSize : 0;
            return inside;
        });
        PaintByte(painter, position, changed);
    }
    for (const bool characters : {false, true}) {
        painter.setPen(
            QPen(palette().color(QPalette::Highlight), 1, characters == m_inCharacters ? Qt::SolidLine : Qt::DotLine));
        // The solid frame marks the column that takes the typing. After a first digit the frame
        // narrows to the second digit of the byte.
        painter.drawRect(
            CellRect(m_position, characters).adjusted(!characters && m_lowDigit ? CharWidth() : -1, 0, 0, -1));
    }
}

void THexEditor::PaintByte(QPainter& painter, qsizetype position, bool changed) const
{
    // Where char is signed, a byte such as FF would otherwise turn negative and print as more than
    // two digits.
    const auto byte = static_cast<uchar>(m_data[position]);
    // The end is exclusive, in either direction: anchor 3 and cursor 6, or the reverse, select
    // bytes 3, 4 and 5.
    const bool selected = position >= std::min(m_anchor, m_position) && position < std::max(m_anchor, m_position);
    painter.setPen(selected  ? palette().color(QPalette::HighlightedText)
                   : changed ? QColor(Qt::red)
                             : palette().color(position % 2 ? QPalette::Link : QPalette::Text));
    for (const bool characters : {false, true}) {
        const QRect cell = CellRect(position, characters);
        // Among the digits the fill also covers the gap after the byte, which joins neighbouring
        // bytes.
        if (selected)
            painter.fillRect(cell.adjusted(0, 0, characters ? 0 : CharWidth(), 0), palette().highlight());
        painter.drawText(cell, Qt::AlignCenter | Qt::TextDontClip,
                         characters ? QString(QChar(byte).isPrint() ? QChar(byte) : u'.')
                                    : QString::asprintf("%02X", byte));
    }
}

void THexEditor::MoveTo(qsizetype position, bool extend)
{
    m_position = std::clamp<qsizetype>(position, 0, m_data.size());
    m_anchor = extend ? m_anchor : m_position;
    // Each move ends a half-typed byte, so Type has to set this flag after its own move.
    m_lowDigit = false;
    // The range comes first, because a scroll bar limits setValue to it and the data may just have
    // grown.
    UpdateScrollBars();
    const int line = int(m_position / BytesPerLine);
    verticalScrollBar()->setValue(std::clamp(verticalScrollBar()->value(), line - VisibleLines() + 1, line));
    viewport()->update();
}

void THexEditor::MoveToPoint(QPoint point, bool extend)
{
    const int place = (point.x() + horizontalScrollBar()->value()) / CharWidth();
    // A drag or a click with Shift stays in the column where the selection began.
    m_inCharacters = extend ? m_inCharacters : place >= CharactersStart;
    const int column = m_inCharacters ? place - CharactersStart : (place - DigitsStart) / 3;
    const qsizetype line = verticalScrollBar()->value() + point.y() / viewport()->fontMetrics().height();
    // While extending, the column may be one past the last, since the selection's end is exclusive
    // and the line's last byte could not be included otherwise. A plain click stops at the last
    // byte.
    MoveTo(line * BytesPerLine + std::clamp(column, 0, BytesPerLine - !extend), extend);
}

void THexEditor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        MoveToPoint(event->pos(), event->modifiers() & Qt::ShiftModifier);
}

void THexEditor::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        MoveToPoint(event->pos(), true);
}

bool THexEditor::focusNextPrevChild(bool next)
{
    viewport()->update();
    // Tab goes from the digits to the characters and only from there to the next widget; Shift+Tab
    // goes the opposite way. The focus stays here whenever the column has changed.
    return std::exchange(m_inCharacters, next) != next || QAbstractScrollArea::focusNextPrevChild(next);
}

void THexEditor::keyPressEvent(QKeyEvent* event)
{
    // A key that HandleKey does not take is left unaccepted, so it can go on to the parent.
    RunReportingErrors([&] { event->setAccepted(HandleKey(*event)); });
}

bool THexEditor::HandleKey(const QKeyEvent& key)
{
    const bool control = key.modifiers() & Qt::ControlModifier;
    const qsizetype page = VisibleLines() * BytesPerLine, column = m_position % BytesPerLine;
    // Distances from the cursor, which MoveTo limits to the data. End at column 5 moves by
    // BytesPerLine - 6, to the line's last byte.
    const QHash<int, qsizetype> moves{{Qt::Key_Left, -1},
                                      {Qt::Key_Right, 1},
                                      {Qt::Key_Up, -BytesPerLine},
                                      {Qt::Key_Down, BytesPerLine},
                                      {Qt::Key_PageUp, -page},
                                      {Qt::Key_PageDown, page},
                                      {Qt::Key_Home, control ? -m_position : -column},
                                      {Qt::Key_End, control ? m_data.size() : BytesPerLine - 1 - column}};
    if (moves.contains(key.key())) {
        MoveTo(m_position + moves[key.key()], key.modifiers() & Qt::ShiftModifier);
    } else if (key.matches(QKeySequence::SelectAll)) {
        m_anchor = 0;
        MoveTo(m_data.size(), true);
    } else if (key.key() == Qt::Key_Insert) {
        InsertMode = !InsertMode;
    } else if (!ReadOnly && (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace)) {
        // With nothing selected, the neighbouring byte is selected first. At either end of the
        // data the move is clamped, the selection stays empty and nothing is deleted.
        if (SelectionSize() == 0)
            MoveTo(m_position + (key.key() == Qt::Key_Delete ? 1 : -1), true);
        DeleteSelection();
    } else if (!ReadOnly && !control && key.text().size() == 1 && key.text().front().isPrint()) {
        Type(key.text().front());
    } else {
        return false;
    }
    return true;
}

void THexEditor::Type(QChar character)
{
    const qsizetype digit = QStringView(u"0123456789ABCDEF").indexOf(character.toUpper());
    if (m_inCharacters ? character.unicode() > 0xFF : digit < 0)
        return;
    const qsizetype position = std::min(m_anchor, m_position);
    // In insert mode the first digit adds a byte and the second completes that same byte. Typing A
    // then 5 inserts A0 and turns it into A5; when overwriting 3C, the steps are AC and A5. At the
    // end of the data a byte is added in both modes.
    const bool overwrites = SelectionSize() == 0 && position < m_data.size() && (m_lowDigit || !InsertMode);
    const qsizetype replaced = overwrites ? 1 : SelectionSize();
    const int old = overwrites ? static_cast<uchar>(m_data[position]) : 0;
    const int byte =
        m_inCharacters ? character.unicode() : int(m_lowDigit ? (old & 0xF0) | digit : digit << 4 | (old & 0x0F));
    // Worked out before Replace, whose MoveTo clears m_lowDigit.
    const bool complete = m_inCharacters || m_lowDigit;
    Replace(position, replaced, QByteArray(1, static_cast<char>(byte)));
    MoveTo(position + complete);
    m_lowDigit = !complete;
}

void THexEditor::DeleteSelection()
{
    if (SelectionSize() > 0)
        Replace(std::min(m_anchor, m_position), SelectionSize(), {});
}

void THexEditor::Replace(qsizetype position, qsizetype size, const QByteArray& bytes)
{
    // Recorded before the data changes, as the old bytes are gone afterwards. The range must lie
    // within the data. Each hex digit typed makes a record of its own.
    m_undo.push_back({position, bytes.size(), m_data.sliced(position, size)});
    m_data.replace(position, size, bytes);
    MoveTo(position);
    OnChange();
}

void THexEditor::Undo()
{
    // Needs at least one record. Only the newest can be reversed, since its position fits the data
    // as it is now. If one byte replaced two, that byte is taken out and the two return.
    const TChange change = std::move(m_undo.back());
    m_undo.pop_back();
    m_data.replace(change.Position, change.NewSize, change.OldBytes);
    MoveTo(change.Position);
    OnChange();
}

} // namespace quillon
