#include "designer/engine/design_window.h"

#include "controls/icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace quillon {

namespace {

/// An arrow at the top-left with a small sign of the tool below it, 32 device-independent pixels square. The picture
/// has the pixels of the most scaled screen, so that at 200 % the cursor is as large as the system's cursors are there.
QCursor ToolCursor(const std::function<void(QPainter&)>& sign)
{
    QPixmap picture = ScaledPicture(QSize(32, 32));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 16);
    arrow.lineTo(5, 12);
    arrow.lineTo(8, 18);
    arrow.lineTo(10, 17);
    arrow.lineTo(7, 11);
    arrow.lineTo(12, 11);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPath(arrow);
    painter.translate(12, 14);
    sign(painter);
    painter.end();
    // X11 shows the picture pixel for pixel and takes the hot spot in its pixels, not in device-independent ones.
    const int hotSpot = QGuiApplication::platformName() == u"xcb" ? qRound(picture.devicePixelRatio()) : 1;
    return QCursor(picture, hotSpot, hotSpot);
}

void Table(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(0, 0, 14, 11);
    p.fillRect(1, 1, 13, 3, QColor(70, 110, 180));
    p.drawLine(0, 4, 14, 4);
    p.drawLine(0, 7, 14, 7);
}

void Relation(QPainter& p, bool dotted)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(0, 0, 6, 5);
    p.drawRect(10, 9, 6, 5);
    p.setPen(QPen(Qt::black, 1, dotted ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(3, 5, 3, 11);
    p.drawLine(3, 11, 10, 11);
}

} // namespace

QCursor DesignCursor(TvDBDesignWindow::TMode mode)
{
    switch (mode) {
    case TvDBDesignWindow::dmDrag:
        return Qt::SizeAllCursor;
    case TvDBDesignWindow::dmHandOpen:
        return Qt::OpenHandCursor;
    case TvDBDesignWindow::dmHandGrab:
        return Qt::ClosedHandCursor;
    case TvDBDesignWindow::dmZoomRect:
        return ToolCursor([](QPainter& p) {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(0, 0, 10, 10);
            p.drawLine(9, 9, 15, 15);
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(3, 5, 7, 5);
            p.drawLine(5, 3, 5, 7);
        });
    case TvDBDesignWindow::dmCreateRelation:
        return ToolCursor([](QPainter& p) { Relation(p, false); });
    case TvDBDesignWindow::dmCreateVirtualRelation:
        return ToolCursor([](QPainter& p) { Relation(p, true); });
    case TvDBDesignWindow::dmCreateTable:
        return ToolCursor(Table);
    case TvDBDesignWindow::dmCreateComment:
        return ToolCursor([](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(255, 255, 192));
            p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(14, 4), QPoint(14, 13), QPoint(0, 13)}));
            p.drawLine(3, 5, 11, 5);
            p.drawLine(3, 8, 11, 8);
        });
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace quillon
