/*
 * Sets up a bottom tab strip with movable tabs and turns a left double click beyond the last tab
 * into OnNewTab.
 */
#include "sqlwindow/window/query_tab_bar.h"

#include "foundation/messages.h"

#include <QMouseEvent>

namespace quillon {

TQueryTabBar::TQueryTabBar(QWidget* parent) : QTabBar(parent)
{
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setMovable(true);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TQueryTabBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The right end belongs to the scroll buttons.
    const QRect last = tabRect(count() - 1);
    const int x = event->pos().x();
    // Without tabs tabRect(-1) is a null rectangle with right() -1 and width() 0, so the whole
    // strip counts.
    if (event->button() == Qt::LeftButton && x > last.right() && x < width() - last.width())
        RunReportingErrors([this] { OnNewTab(); });
    else
        QTabBar::mouseDoubleClickEvent(event);
}

} // namespace quillon
