/*
 * Draws an editor's paragraph indents as three triangles and lets them be dragged. PlaceOf turns
 * the block format into positions, except for the dragged marker, which stands where the mouse is.
 * No indent is written to the document until the button is released; then mouseReleaseEvent turns
 * the positions back into margins and merges them in.
 */
#include "datagrid/blob/ruler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>

namespace quillon {
namespace {

constexpr int RulerHeight = 26;
constexpr int MarkerSize = 6;
constexpr int TickDistance = 48;

} // namespace

TParagraphRuler::TParagraphRuler(QTextEdit* editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setFixedHeight(RulerHeight);
    // The document's margin equals MarkerSize, as TextLeft and TextRight reckon with it.
    editor->document()->setDocumentMargin(MarkerSize);
    for (const auto signal : {&QTextEdit::cursorPositionChanged, &QTextEdit::textChanged})
        connect(editor, signal, this, qOverload<>(&QWidget::update));
}

int TParagraphRuler::TextLeft() const
{
    return m_editor->viewport()->x() + MarkerSize;
}

int TParagraphRuler::TextRight() const
{
    return m_editor->viewport()->geometry().right() - MarkerSize;
}

int TParagraphRuler::PlaceOf(Marker marker) const
{
    if (marker == m_dragged)
        return m_draggedTo;
    const QTextBlockFormat format = m_editor->textCursor().blockFormat();
    return marker == RightInd
               ? TextRight() - qRound(format.rightMargin())
               : TextLeft() + qRound(format.leftMargin() + (marker == FirstInd ? format.textIndent() : 0));
}

void TParagraphRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int middle = RulerHeight / 2;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(TextLeft(), middle, TextRight(), middle);
    for (int x = TextLeft(); x <= TextRight(); x += TickDistance)
        painter.drawLine(x, middle - 3, x, middle + 3);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().highlight());
    for (const Marker marker : {FirstInd, LeftInd, RightInd}) {
        const int x = PlaceOf(marker), side = marker == FirstInd ? -1 : 1, base = middle + side * (MarkerSize + 3);
        painter.drawPolygon(QPolygon({{x, middle + side}, {x - MarkerSize, base}, {x + MarkerSize, base}}));
    }
}

void TParagraphRuler::mousePressEvent(QMouseEvent* event)
{
    // The first-line marker answers in the upper half, the others in the lower; where two overlap,
    // the later one wins.
    for (const Marker marker : {FirstInd, LeftInd, RightInd}) {
        const bool inItsRow = (event->pos().y() < RulerHeight / 2) == (marker == FirstInd);
        if (!m_editor->isReadOnly() && inItsRow && std::abs(event->pos().x() - PlaceOf(marker)) <= MarkerSize)
            m_dragged = marker;
    }
    // Sets m_draggedTo at once, or the marker would jump to the place of the last drag.
    mouseMoveEvent(event);
}

void TParagraphRuler::mouseMoveEvent(QMouseEvent* event)
{
    // TextLeft wins if the ruler is too narrow for both bounds.
    m_draggedTo = std::max(std::min(event->pos().x(), TextRight()), TextLeft());
    update();
}

void TParagraphRuler::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragged)
        return;
    QTextBlockFormat format;
    format.setLeftMargin(PlaceOf(LeftInd) - TextLeft());
    // The first line stays put when the left marker moves: if both stood at 0 and the left one
    // goes to 48 pixels, the indent becomes -48.
    format.setTextIndent(PlaceOf(FirstInd) - PlaceOf(LeftInd));
    format.setRightMargin(TextRight() - PlaceOf(RightInd));
    // Only now, as PlaceOf still needs the dragged marker above.
    m_dragged.reset();
    m_editor->textCursor().mergeBlockFormat(format);
    update();
}

} // namespace quillon
