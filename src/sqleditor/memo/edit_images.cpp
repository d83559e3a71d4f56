/*
 * Paints the small pictures of the gutter at the size asked for. `GutterImage` picks a shape by
 * marker and sets up one scaled painter; the helpers draw in a fixed 16 by 16 grid and rely on its
 * scale and on its having no pen.
 */
#include "sqleditor/memo/edit_images.h"

#include "controls/icons.h"

#include <QPainter>

namespace quillon {
namespace {

/// The side of the square in which the pictures are designed.
constexpr qreal Grid = 16;
constexpr QRgb Blue = 0x2F74D0, Red = 0xD03030, Grey = 0x909090, Amber = 0xF0B000;

// Leaves the painter with a white pen, so a shape drawn afterwards would get an outline.
void DrawLabel(QPainter& painter, const QString& text, QRgb color)
{
    const QRectF box(1, 1, 14, 14);
    painter.setBrush(QColor(color));
    painter.drawRoundedRect(box, 3, 3);
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

void DrawDot(QPainter& painter, qreal radius, QRgb color)
{
    painter.setBrush(QColor(color));
    painter.drawEllipse(QPointF(Grid / 2, Grid / 2), radius, radius);
}

} // namespace

QImage TdmEditFmImages::GutterImage(memo::Marker marker, int size)
{
    QImage image = ScaledImage(QSize(size, size), QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a size of 24 the factor is 1.5, so the coordinate 8 lands on 12.
    painter.scale(size / Grid, size / Grid);
    painter.setPen(Qt::NoPen);
    switch (marker) {
    case memo::Bag:
        DrawLabel(painter, u"\u2261"_qs, Grey);
        break;
    case memo::AvailableBreakpoint:
        DrawDot(painter, 2, Blue);
        break;
    case memo::Breakpoint:
    case memo::DisabledBreakpoint:
        DrawDot(painter, 6, marker == memo::Breakpoint ? Red : Grey);
        break;
    case memo::ExecutionPoint:
        painter.setBrush(QColor(Amber));
        painter.drawPolygon(QPolygon({{2, 6}, {8, 6}, {8, 2}, {15, 8}, {8, 14}, {8, 10}, {2, 10}}));
        break;
    // For bookmarks, the marker's distance from the first is the number shown, so marker 3 shows
    // "3".
    default:
        DrawLabel(painter, QString::number(marker - memo::FirstBookmark), Blue);
    }
    return image;
}

} // namespace quillon
