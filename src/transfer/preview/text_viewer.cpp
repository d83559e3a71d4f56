/*
 * Shows text lines in fixed columns and lets the user cut them into fields with separators.
 * ColumnX and ColumnAt convert between columns and pixels, and painting as well as the mouse
 * handlers build on them. A press starts a drag or selects a field, moves go through DragTo, and
 * the release ends the drag. Changes of the selection pass through Select, which repaints and
 * raises the event.
 */
#include "transfer/preview/text_viewer.h"

#include "importlib/import_messages.h"
#include "importlib/text/text_file_reader.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace quillon {
namespace {

constexpr int RulerHeight = 16;
// In pixels to either side of a separator.
constexpr int GrabDistance = 3;
/// Below the top ruler, above the first line.
constexpr int TextMargin = 3;
/// Lines and columns that a page of the scroll bars steps.
constexpr int PageStep = 10;

} // namespace

TFennick3TXTViewer::TFennick3TXTViewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    QFont fixed("Courier New", 10);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    setFont(fixed);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    // Without tracking, moves would arrive only while a button is down, and the cursor could not
    // change over a separator.
    viewport()->setMouseTracking(true);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setPageStep(PageStep);
    SetScrollBars(ssNone);
}

void TFennick3TXTViewer::SetScrollBars(TScrollStyle style)
{
    m_scrollBars = style;
    ApplyScrollStyle(*this, style, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded);
}

void TFennick3TXTViewer::LoadFromFile(const QString& fileName)
{
    if (fileName.isEmpty())
        throw EFileError(FennickMessage(ImportMessage::NoFileName));
    if (!QFile::exists(fileName))
        throw EFileError(FennickMessage(ImportMessage::NoSuchFile, fileName));
    // The lines are gathered in a local list, so an exception while reading leaves the text shown
    // before as it was. Separators and selection are not touched by a load.
    TTextFileReader file(fileName, CodePage);
    QStringList lines;
    while (!file.AtEnd() && (MaxLines <= 0 || lines.size() < MaxLines))
        lines << ExpandTabs(file.ReadLine());

    m_lines = std::move(lines);
    m_maxLineLength = 0;
    for (const QString& line : std::as_const(m_lines))
        m_maxLineLength = std::max(m_maxLineLength, static_cast<int>(line.size()));
    UpdateScrollBars();
    viewport()->update();
}

void TFennick3TXTViewer::AddSeparator(int column)
{
    if (column < 0 || m_arrows.contains(column))
        return;
    m_arrows.insert(column);
    // A separator strictly inside the selected field splits it, so the selection goes. With 5 to
    // 12 selected, a new one at 8 clears it and one at 3 does not.
    if (column > m_selection.Start && column < m_selection.Start + m_selection.Length)
        Select({});
    viewport()->update();
}

void TFennick3TXTViewer::SelectColumns(int start, int length)
{
    const bool bounded = length > 0 && m_arrows.contains(start) && m_arrows.contains(start + length);
    Select(bounded ? TField{start, length} : TField{});
}

void TFennick3TXTViewer::Select(TField field)
{
    // Setting the same field again neither repaints nor raises the event.
    if (std::exchange(m_selection, field) == field)
        return;
    viewport()->update();
    OnSelectionChanged();
}

qreal TFennick3TXTViewer::CharWidth() const
{
    // ColumnAt divides by this, so it must not be zero.
    return std::max(QFontMetricsF(font()).horizontalAdvance(u'A'), 1.0);
}

int TFennick3TXTViewer::CharHeight() const
{
    return fontMetrics().height();
}

int TFennick3TXTViewer::LineY(int line) const
{
    return RulerHeight + TextMargin + (line - verticalScrollBar()->value()) * (CharHeight() + 1);
}

int TFennick3TXTViewer::ColumnX(int column) const
{
    // The added 1 leaves a margin of one character at the left. Unscrolled and with a width of 8,
    // column 3 lies at 32, and ColumnAt(32) gives 3 again.
    return qRound((column + 1 - horizontalScrollBar()->value()) * CharWidth());
}

qreal TFennick3TXTViewer::ColumnAt(int x) const
{
    return x / CharWidth() - 1 + horizontalScrollBar()->value();
}

int TFennick3TXTViewer::NearestColumn(int x) const
{
    // Rounds to the nearest boundary, with halves going down: 2.5 gives 2 and 2.6 gives 3.
    return static_cast<int>(std::ceil(ColumnAt(x) - 0.5));
}

std::optional<int> TFennick3TXTViewer::ArrowNear(int x) const
{
    const int column = NearestColumn(x);
    if (m_arrows.contains(column) && std::abs(ColumnX(column) - x) <= GrabDistance)
        return column;
    return std::nullopt;
}

void TFennick3TXTViewer::UpdateScrollBars()
{
    // As far as the last column, or the last line, at the left or top edge.
    const bool narrow = viewport()->width() < CharWidth() * m_maxLineLength;
    const bool low = viewport()->height() < CharHeight() * m_lines.size();
    horizontalScrollBar()->setRange(0, narrow ? m_maxLineLength - 1 : 0);
    verticalScrollBar()->setRange(0, low ? static_cast<int>(m_lines.size()) - 1 : 0);
}

void TFennick3TXTViewer::resizeEvent(QResizeEvent*)
{
    UpdateScrollBars();
}

void TFennick3TXTViewer::paintEvent(QPaintEvent*)
{
    // The order is that of the layers: the selection lies under the text, the separators over
    // both, and the rulers come last to cover what reaches into them.
    QPainter painter(viewport());
    const int bottom = viewport()->height();
    const int selectionEnd = m_selection.Start + m_selection.Length;
    if (m_selection.Length > 0)
        painter.fillRect(QRect(QPoint(ColumnX(m_selection.Start), 0), QPoint(ColumnX(selectionEnd), bottom)),
                         palette().highlight());

    // One character at a time, so that letters from a fallback font stay in their columns.
    const int firstColumn = std::max(horizontalScrollBar()->value() - 1, 0);
    const int lastColumn = NearestColumn(viewport()->width());
    // A line is drawn only if its top is at least a ruler's height above the lower ruler. In a
    // viewport of 120 the limit is 88, and the ruler begins at 104.
    const int textBottom = bottom - 2 * RulerHeight;
    for (int at = verticalScrollBar()->value(); at < m_lines.size() && LineY(at) < textBottom; ++at) {
        const QString& line = m_lines[at];
        const int y = LineY(at) + fontMetrics().ascent();
        for (int column = firstColumn; column <= lastColumn && column < line.size(); ++column) {
            const bool selected = column >= m_selection.Start && column < selectionEnd;
            painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
            // A surrogate pair is drawn whole in the column of its first half, and the column of
            // the second half stays empty.
            if (!line[column].isLowSurrogate())
                painter.drawText(ColumnX(column), y, line.mid(column, line[column].isHighSurrogate() ? 2 : 1));
        }
    }

    painter.setPen(palette().color(QPalette::Text));
    for (const int column : m_arrows)
        painter.drawLine(ColumnX(column), 0, ColumnX(column), bottom);
    PaintRulers(painter);
}

void TFennick3TXTViewer::PaintRulers(QPainter& painter) const
{
    const int right = viewport()->width();
    const int lowerEdge = viewport()->height() - RulerHeight;
    painter.fillRect(0, 0, right, RulerHeight, palette().button());
    painter.fillRect(0, lowerEdge, right, RulerHeight, palette().button());
    painter.setPen(palette().color(QPalette::Dark));
    for (int column = horizontalScrollBar()->value(); ColumnX(column) < right; ++column) {
        const int x = ColumnX(column);
        // Each fifth column gets a tick of 10 pixels, the others one of 5. Both ends of a drawn
        // line count, hence the 1 taken off below.
        const int length = column % 5 == 0 ? 10 : 5;
        painter.drawLine(x, RulerHeight - 1, x, RulerHeight - length);
        painter.drawLine(x, lowerEdge, x, lowerEdge + length - 1);
    }
}

void TFennick3TXTViewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends the first click of a double click as a normal press, so a field may already have
    // been selected by now. Adding a separator inside it clears that selection again.
    const auto arrow = ArrowNear(event->pos().x());
    if (!arrow)
        return AddSeparator(NearestColumn(event->pos().x()));
    if (*arrow == m_selection.Start || *arrow == m_selection.Start + m_selection.Length)
        Select({});
    // Handlers run while the separator is still in Arrows().
    OnArrowDeleted(*arrow);
    m_arrows.erase(*arrow);
    viewport()->unsetCursor();
    viewport()->update();
}

void TFennick3TXTViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragged = ArrowNear(event->pos().x());
    // Finds the first separator to the right of the clicked character; the one before it is the
    // field's left end. With separators at 0, 5 and 9, a click at 5.3 looks beyond 5, finds 9 and
    // selects start 5, length 4.
    const auto right = m_arrows.upper_bound(static_cast<int>(std::floor(ColumnAt(event->pos().x()))));
    if (m_dragged || right == m_arrows.begin() || right == m_arrows.end())
        return;
    // A second click on the selected field, or on one that shares a separator with it, only unselects.
    const int left = *std::prev(right);
    const TField selected = m_selection;
    if (selected.Start == left || selected.Start + selected.Length == *right)
        return Select({});
    Select({left, *right - left});
}

void TFennick3TXTViewer::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->pos().x();
    if (!m_dragged)
        viewport()->setCursor(ArrowNear(x) ? Qt::SplitHCursor : Qt::ArrowCursor);
    else if (NearestColumn(x) >= 0 && NearestColumn(x) != *m_dragged)
        DragTo(NearestColumn(x));
}

void TFennick3TXTViewer::DragTo(int column)
{
    // Called only during a drag, so m_dragged has a value here.
    const int from = *std::exchange(m_dragged, column);
    // Must be asked before the insertion, after which the column is always present.
    const bool merges = m_arrows.contains(column);
    // Erasing through an iterator removes one entry, not all equal ones. Dragging 5 over 9 gives 9
    // twice, and going on to 10 leaves 9 and 10.
    m_arrows.erase(m_arrows.find(from));
    m_arrows.insert(column);
    viewport()->update();
    OnArrowMoved(from, column);

    const int start = m_selection.Start;
    const int end = start + m_selection.Length;
    if (merges) {
        Select({});
        OnArrowsMerged(column);
    } else if (from == start) {
        // The end that was not dragged stays. With 5 to 9 selected, moving the start to 7 selects
        // length 2; a start dragged beyond the end gives a negative length, which SelectColumns
        // turns into no selection.
        SelectColumns(column, end - column);
    } else if (from == end) {
        SelectColumns(start, column - start);
    }
}

void TFennick3TXTViewer::mouseReleaseEvent(QMouseEvent*)
{
    // Two separators become one only when the button is released, so that until then the dragged
    // one can still be pulled off the other.
    if (const auto column = std::exchange(m_dragged, std::nullopt); column && m_arrows.count(*column) > 1)
        m_arrows.erase(m_arrows.find(*column));
}

} // namespace quillon
