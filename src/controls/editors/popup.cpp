/*
 * A popup window that places itself beside a control and tells when it is hidden. `ShowAt` keeps
 * the anchor's area in global coordinates, which `mousePressEvent` later compares with the click.
 */
#include "controls/editors/popup.h"

#include <QMouseEvent>
#include <QScreen>

namespace quillon {

TPopup::TPopup(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setFrameShape(StyledPanel);
    setAttribute(Qt::WA_WindowPropagation);
}

void TPopup::ShowAt(const QWidget& anchor, QSize size, QRect area)
{
    if (area.isNull())
        area = anchor.rect();
    m_anchorArea = QRect(anchor.mapToGlobal(area.topLeft()), area.size());
    const QRect screen = anchor.screen()->availableGeometry();
    // One pixel below the area, and no larger than the screen.
    QRect place(m_anchorArea.bottomLeft() + QPoint(0, 1), size.boundedTo(screen.size()));
    // For an area at 700 and a height of 200 the popup moves up to 500, but not beyond the top of
    // the screen.
    if (place.bottom() > screen.bottom())
        place.moveTop(std::max(m_anchorArea.top() - place.height(), screen.top()));
    // The left edge is applied last and so wins over the right one.
    place.moveLeft(std::max(std::min(place.left(), screen.right() - place.width() + 1), screen.left()));
    setGeometry(place);
    show();
}

void TPopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    emit Closed();
}

void TPopup::mousePressEvent(QMouseEvent* event)
{
    // A click on the control closes the popup and must not open it again.
    setAttribute(Qt::WA_NoMouseReplay, m_anchorArea.contains(event->globalPosition().toPoint()));
    QFrame::mousePressEvent(event);
}

} // namespace quillon
