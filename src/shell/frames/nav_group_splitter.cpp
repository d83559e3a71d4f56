/*
 * Lets the user resize or collapse a navigation group from a strip at the foot of the control that
 * is its parent. A press of the left button alone stores a point, and moves and the release do
 * nothing without it. The release then folds the group only if no drag began.
 */
#include "shell/frames/nav_group_splitter.h"

#include "controls/core/widget_tree.h"
#include "controls/panels/nav_bar.h"

#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>

namespace quillon {
namespace {

constexpr int GripHeight = 8;
constexpr int DragThreshold = 4;

} // namespace

TKeshNavBarControlSplitter::TKeshNavBarControlSplitter(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(GripHeight);
    setCursor(Qt::SplitVCursor);
}

void TKeshNavBarControlSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier)
        m_pressPoint = event->pos();
}

void TKeshNavBarControlSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressPoint)
        return;
    // Once set, the flag stays until the release, so dragging back to the start is no click.
    // Moving 3 across and 2 down makes 5, which is over 4.
    m_dragging |= (event->pos() - *m_pressPoint).manhattanLength() > DragThreshold;
    // Half the grip is added to keep its middle under the pointer: at 100 in the parent, the
    // height becomes 104.
    const int wanted = mapToParent(event->pos()).y() + height() / 2;
    if (m_dragging && wanted >= MinGroupHeight)
        parentWidget()->setFixedHeight(wanted);
}

void TKeshNavBarControlSplitter::mouseReleaseEvent(QMouseEvent*)
{
    if (auto* group = FindEnclosing<TNavGroup>(this); group && m_pressPoint && !m_dragging)
        group->SetExpanded(false);
    m_pressPoint.reset();
    m_dragging = false;
}

void TKeshNavBarControlSplitter::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    option.state.setFlag(QStyle::State_Sunken, m_pressPoint.has_value());
    QStylePainter(this).drawControl(QStyle::CE_Splitter, option);
}

} // namespace quillon
