/*
 * Lays records out as equal cards in bands, paints those in view and maps points and arrow keys to
 * cells. UpdateGeometry works out the card pitch, the cards per band and the scroll ranges, and
 * the other methods combine these with the scroll bar values. It therefore has to run again when
 * columns, options, view size or line count change, before anything is painted or hit-tested.
 */
#include "datagrid/grid/card_view.h"

#include <QPainter>
#include <QScrollBar>

namespace quillon {
namespace {

constexpr int Gap = 10;

// Takes edges relative to the view. A start before the view scrolls back; an end past it scrolls
// forward, but never so far that the start leaves. With room 500, a span from 450 to 560 moves by
// 60, while one from 100 to 900 moves by 100, not 400.
void Show(QScrollBar& bar, int from, int to, int room)
{
    bar.setValue(bar.value() + (from < 0 ? from : std::min(std::max(to - room, 0), from)));
}

} // namespace

TGridCardView::TGridCardView(TGridLevel& level, std::optional<TRow> masterKey, QWidget* parent)
    : TGridView(level, std::move(masterKey), parent)
{
    // A virtual call made in the base constructor would not reach this override, so the first
    // layout is made here.
    UpdateGeometry();
}

bool TGridCardView::BandsAreColumns() const
{
    return m_level.Options().CardLayoutDirection == TcxGridCardViewLayoutDirection::ldHorizontal;
}

void TGridCardView::UpdateGeometry()
{
    // A position in this list is a row of the card; the value there is the column's index in the
    // level.
    m_columns = m_level.VisibleColumns();
    m_captionWidth = 0;
    for (const int column : m_columns)
        m_captionWidth = std::max(m_captionWidth, fontMetrics().horizontalAdvance(m_level.Columns()[column].Caption));
    // A card is at least four lines wide and its captions take at most half. With a line height of
    // 20, a set width of 60 becomes 80 and the captions get up to 40.
    const int width = std::max(*m_level.Options().CardWidth, LineHeight() * 4);
    m_captionWidth = std::min(m_captionWidth + 3 * TextMargin(), width / 2);
    // The 2 is for the top and bottom border. Five columns of height 20 give 100 + 2 + 10 = 112.
    // Even without columns the pitch stays above zero, so it can be divided by.
    m_pitch = {width + Gap, static_cast<int>(m_columns.size()) * LineHeight() + 2 + Gap};

    // Each pitch holds one gap, so the one left over is taken off first. At least one card counts
    // as fitting, which keeps m_cardsPerBand from being zero.
    const QSize room = viewport()->size() - QSize(Gap, Gap);
    const QSize fitting(std::max(room.width() / m_pitch.width(), 1), std::max(room.height() / m_pitch.height(), 1));
    m_cardsPerBand = BandsAreColumns() ? fitting.height() : fitting.width();
    m_level.RowsPerPage = fitting.width() * fitting.height();
    // Rounds up: 10 cards at 4 to a band need 3 bands.
    const qint64 bands = (m_lines.Count() + m_cardsPerBand - 1) / m_cardsPerBand;
    // Computed in 64 bits, because many records times the pitch can exceed an int. As the page is
    // already one gap short of the view, the end of the range leaves a gap after the last card.
    const auto setRange = [this](QScrollBar& bar, qint64 cards, int pitch, int page) {
        bar.setRange(
            0, static_cast<int>(std::clamp<qint64>(cards * pitch - page, 0, std::numeric_limits<int>::max() / 2)));
        bar.setPageStep(page);
        bar.setSingleStep(LineHeight());
    };
    setRange(*horizontalScrollBar(), BandsAreColumns() ? bands : m_cardsPerBand, m_pitch.width(), room.width());
    setRange(*verticalScrollBar(), BandsAreColumns() ? m_cardsPerBand : bands, m_pitch.height(), room.height());
}

QRect TGridCardView::CardRect(int line) const
{
    const QPoint place(line % m_cardsPerBand, line / m_cardsPerBand);
    const QPoint cell = BandsAreColumns() ? place.transposed() : place;
    // The cap at half the int range leaves room to add a card's size without overflow.
    const auto offset = [](qint64 index, int pitch, const QScrollBar* bar) {
        return static_cast<int>(
            std::min<qint64>(Gap + index * pitch - bar->value(), std::numeric_limits<int>::max() / 2));
    };
    return {QPoint(offset(cell.x(), m_pitch.width(), horizontalScrollBar()),
                   offset(cell.y(), m_pitch.height(), verticalScrollBar())),
            m_pitch - QSize(Gap, Gap)};
}

QRect TGridCardView::CellRect(int line, int column) const
{
    const int place = static_cast<int>(m_columns.indexOf(column));
    if (line < 0 || place < 0)
        return {};
    const QRect card = CardRect(line);
    return {card.left() + m_captionWidth, card.top() + 1 + place * LineHeight(), card.width() - m_captionWidth - 1,
            LineHeight()};
}

std::pair<int, int> TGridCardView::VisibleCards() const
{
    const int pitch = BandsAreColumns() ? m_pitch.width() : m_pitch.height();
    const int start = (BandsAreColumns() ? horizontalScrollBar() : verticalScrollBar())->value();
    const int end = start + (BandsAreColumns() ? viewport()->width() : viewport()->height());
    return {start / pitch * m_cardsPerBand, std::min((end / pitch + 1) * m_cardsPerBand, m_lines.Count())};
}

TGridView::TCell TGridCardView::CellAt(QPoint point) const
{
    for (auto [line, end] = VisibleCards(); line < end; ++line) {
        // The bottom border lies past the last row and gives column -1; a point in a gap gives the
        // default cell.
        if (const QRect card = CardRect(line); card.contains(point))
            return {line, m_columns.value((point.y() - card.top() - 1) / LineHeight(), -1)};
    }
    return {};
}

void TGridCardView::EnsureVisible(int line, int column)
{
    if (line < 0)
        return;
    const QRect card = CardRect(line).marginsAdded({Gap, Gap, Gap, Gap});
    // A card taller than the view cannot be shown whole, so only the row of the wanted cell is
    // brought in.
    const QRect rows =
        card.height() > viewport()->height() && m_columns.contains(column) ? CellRect(line, column) : card;
    Show(*horizontalScrollBar(), card.left(), card.right(), viewport()->width());
    Show(*verticalScrollBar(), rows.top(), rows.bottom(), viewport()->height());
}

// The result is a step in lines and columns, not a position. Up and Down walk through the card's
// rows and change card only from its first or last one. With 4 to a band running across, that
// moves 4 lines and Right moves 1; when bands are columns, it is 1 and 4.
TGridView::TCell TGridCardView::ArrowStep(int key) const
{
    const int across = BandsAreColumns() ? m_cardsPerBand : 1;
    const int down = (key == Qt::Key_Down) - (key == Qt::Key_Up);
    const bool leavesCard = m_level.FocusedColumn == m_columns.value(down > 0 ? m_columns.size() - 1 : 0);
    if (down != 0)
        return leavesCard ? TCell{down * m_cardsPerBand / across, 0} : TCell{0, down};
    return {((key == Qt::Key_Right) - (key == Qt::Key_Left)) * across, 0};
}

void TGridCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const auto [first, end] = VisibleCards();
    for (int line = first; line < end; ++line) {
        const QRect card = CardRect(line);
        painter.fillRect(card, palette().window());
        for (const int column : m_columns) {
            const QRect cell = CellRect(line, column);
            // The caption lies left of the cell, so the view is widened by its width: a card whose
            // values are just off the right edge still gets its captions.
            if (!cell.intersects(viewport()->rect().adjusted(0, 0, m_captionWidth, 0)))
                continue;
            const QRect caption(card.left() + TextMargin(), cell.top(), m_captionWidth - 2 * TextMargin(),
                                cell.height());
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(
                caption, Qt::AlignVCenter,
                fontMetrics().elidedText(m_level.Columns()[column].Caption, Qt::ElideRight, caption.width()));
            PaintCell(painter, cell, line, column, false);
        }
        painter.setPen(palette().color(IsSelected(line) ? QPalette::Highlight : QPalette::Mid));
        // drawRect with a one-pixel pen reaches one pixel beyond the size, hence the -1.
        painter.drawRect(card.adjusted(0, 0, -1, -1));
    }
    FetchWhenNeeded(end);
}

} // namespace quillon
