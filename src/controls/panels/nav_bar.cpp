/*
 * Draws the buttons of a side bar and keeps its links, groups and heights in step with the actions
 * behind them. A changed action reaches its link first, which copies the caption, picture and
 * state and shows or hides itself. In a group that keeps room, the heights of the withheld links
 * are then summed again into a spacer, which stays the last entry of the group's layout. The bar's
 * own layout ends in a stretch in the same way, and new groups go before it. When its content is
 * shown or asks for a layout, the bar decides anew which groups get the spare height.
 */
#include "controls/panels/nav_bar.h"

#include "controls/icons.h"

#include <QAction>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

namespace quillon {
namespace {

constexpr int IconSize = 16;
constexpr int Gap = 6;
// Counted in line heights of the font, so that the bar grows with it: a height of 16 gives 13 * 16
// = 208, before the scroll bar is added.
constexpr int UsualWidthInLines = 13;

QColor Faint(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

template <class Widget>
QList<Widget*> WidgetsOf(const QLayout& layout)
{
    QList<Widget*> widgets;
    for (int index = 0; index < layout.count(); ++index) {
        // Spacers and stretches have no widget, and the cast of null gives null, so they drop out
        // here. The rest keep the order of the layout.
        if (auto* widget = qobject_cast<Widget*>(layout.itemAt(index)->widget()))
            widgets.append(widget);
    }
    return widgets;
}

} // namespace

TNavButton::TNavButton(Look look, QWidget* parent) : QAbstractButton(parent), m_look(look)
{
    // Brings a repaint when the mouse enters or leaves, which the highlight in paintEvent depends
    // on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A click leaves the focus in the editor that the command is meant for.
    setFocusPolicy(look == Look::Heading ? Qt::NoFocus : Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

QFont TNavButton::CaptionFont() const
{
    QFont caption = font();
    // Measuring and painting both take the font from here. A checked tab is bold and so may need
    // more width than an unchecked one.
    caption.setBold(m_look == Look::Heading || (m_look == Look::Tab && isChecked()));
    return caption;
}

QSize TNavButton::sizeHint() const
{
    const QFontMetrics metrics(CaptionFont());
    // The three gaps are the left margin, the one between picture and caption, and the right
    // margin. With a font height of 15 the picture decides the height: a link gets 16 + 6 = 22, a
    // heading or tab 16 + 10 = 26.
    return {metrics.size(Qt::TextShowMnemonic, text()).width() + IconSize + 3 * Gap,
            std::max(metrics.height(), IconSize) + (m_look == Look::Link ? Gap : 2 * Gap - 2)};
}

QSize TNavButton::minimumSizeHint() const
{
    // Room for the picture and its margins only, 16 + 12 = 28, so that a layout may squeeze the
    // button and the caption gets cut. The height doesn't give way.
    return {IconSize + 2 * Gap, sizeHint().height()};
}

bool TNavButton::event(QEvent* event)
{
    // A hint set from outside wins. Without one, the caption itself is the hint, but only while
    // the button is too narrow to show it whole.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && sizeHint().width() > width()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QAbstractButton::event(event);
}

void TNavButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A heading is checked for as long as its group is open, which must not look like a selection.
    const bool marked = isDown() || (isChecked() && m_look != Look::Heading);
    const bool hot = isEnabled() && (underMouse() || hasFocus());
    if (m_look == Look::Heading)
        painter.fillRect(rect(), Faint(palette().color(QPalette::Text), 14));
    if (marked || hot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Faint(palette().color(QPalette::Highlight), marked ? 64 : 32));
        const int radius = m_look == Look::Link ? 3 : 0;
        painter.drawRoundedRect(rect(), radius, radius);
    }

    QRect content = rect().adjusted(Gap, 0, -Gap, 0);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // Takes the content by reference, so each call places its square in what is left by then. In a
    // heading 200 wide the content starts at 188; the arrow leaves 172, and a picture with its gap
    // 150 for the caption.
    const auto square = [&](Qt::Alignment side) {
        return QStyle::alignedRect(Qt::LeftToRight, side | Qt::AlignVCenter, {IconSize, IconSize}, content);
    };
    if (m_look == Look::Heading && isCheckable()) {
        (isChecked() ? Icon("arrow-up") : Icon("arrow-down"))
            .paint(&painter, square(Qt::AlignRight), Qt::AlignCenter, mode);
        content.adjust(0, 0, -IconSize, 0);
    }
    // Links and tabs keep the place of the picture even without one, so that their captions line
    // up. A heading without a picture starts at the margin.
    if (m_look != Look::Heading || !icon().isNull()) {
        icon().paint(&painter, square(Qt::AlignLeft), Qt::AlignCenter, mode);
        content.adjust(IconSize + Gap, 0, 0, 0);
    }
    painter.setFont(CaptionFont());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(content, Qt::AlignVCenter | Qt::TextHideMnemonic,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, content.width(), Qt::TextShowMnemonic));
}

TNavItem::TNavItem(QAction* action, QWidget* parent) : TNavButton(Look::Link, parent), m_action(action)
{
    connect(action, &QAction::changed, this, &TNavItem::FollowAction);
    // Hidden at once so that it leaves no row behind, but freed only later, from the event loop.
    // Until then its pointer to the action is null.
    connect(action, &QObject::destroyed, this, [this] {
        hide();
        deleteLater();
    });
    // The action may rebuild the group, and so free this link, while it runs.
    connect(this, &QAbstractButton::clicked, action, [link = QPointer(this), action] {
        // A checkable link has already toggled itself when this signal comes. If the trigger
        // leaves the action as it was, such as the checked one of an exclusive group, there is no
        // change to follow, so the link is set right by hand afterwards.
        action->trigger();
        if (link)
            link->FollowAction();
    });
    FollowAction();
}

void TNavItem::SetCaption(const QString& caption)
{
    m_caption = caption;
    FollowAction();
}

void TNavItem::SetHiddenWhenDisabled(bool hidden)
{
    m_hiddenWhenDisabled = hidden;
    FollowAction();
}

bool TNavItem::Withheld() const
{
    // An action that is itself invisible doesn't count, so no room is kept for a command that is
    // not on offer at all.
    return m_hiddenWhenDisabled && m_action && m_action->isVisible() && !m_action->isEnabled();
}

void TNavItem::FollowAction()
{
    if (!m_action)
        return;
    // Setting the text also turns its mnemonic into a shortcut, so the shortcut must be cleared
    // after this, not before.
    setText(m_caption.isEmpty() ? m_action->text() : m_caption);
    // The mnemonic of an action is meant for its menu.
    setShortcut({});
    setIcon(m_action->icon());
    // Must come before the check mark, which a button that is not checkable ignores.
    setCheckable(m_action->isCheckable());
    setChecked(m_action->isChecked());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible() && (m_action->isEnabled() || !m_hiddenWhenDisabled));
}

TNavGroup::TNavGroup(QWidget* parent) : TNavGroup({}, parent) {}

TNavGroup::TNavGroup(const QString& caption, QWidget* parent)
    : QFrame(parent),
      m_heading(new TNavButton(TNavButton::Look::Heading, this)),
      m_body(new QWidget(this)),
      m_rows(new QVBoxLayout(m_body))
{
    setFrameShape(StyledPanel);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    m_heading->setText(caption);
    m_heading->setCheckable(true);
    m_heading->setChecked(true);
    m_rows->setContentsMargins(4, 4, 4, 4);
    m_rows->setSpacing(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_heading);
    layout->addWidget(m_body, 1);
    // The check state of the heading is the only record of whether the group is open. A click and
    // SetExpanded both go through it, and setting the state it already has sends nothing. The body
    // is connected first, so listeners to ExpandedChanged find it already shown or hidden.
    connect(m_heading, &QAbstractButton::toggled, m_body, &QWidget::setVisible);
    connect(m_heading, &QAbstractButton::toggled, this, &TNavGroup::ExpandedChanged);
}

QString TNavGroup::Caption() const
{
    return m_heading->text();
}

void TNavGroup::SetCaption(const QString& caption)
{
    m_heading->setText(caption);
}

bool TNavGroup::Expanded() const
{
    return m_heading->isChecked();
}

void TNavGroup::SetExpanded(bool expanded)
{
    m_heading->setChecked(expanded);
}

TNavItem* TNavGroup::AddItem(QAction* action, const QString& name, int index)
{
    auto* item = new TNavItem(action, m_body);
    item->setObjectName(name);
    // The index counts rows of the layout, controls as well as links. With three rows and the
    // room, the layout has four entries and the end is 3, so an index of 9 becomes 3 and the room
    // stays last.
    m_rows->insertWidget(index < 0 ? EndIndex() : std::min(index, EndIndex()), item);
    // After the link has followed the action, whose visibility may change what is withheld without showing anything.
    connect(action, &QAction::changed, item, [this] {
        if (m_room)
            UpdateRoom();
    });
    item->installEventFilter(this);
    return item;
}

void TNavGroup::AddItems(const QList<QAction*>& actions)
{
    for (QAction* action : actions)
        AddItem(action);
}

QList<TNavItem*> TNavGroup::Items() const
{
    QList<TNavItem*> items = WidgetsOf<TNavItem>(*m_rows);
    // A link whose action is gone only waits for its deletion and is not handed out any more.
    items.removeIf([](const TNavItem* item) { return !item->Action(); });
    return items;
}

TNavItem* TNavGroup::ItemOf(const QAction* action) const
{
    const QList<TNavItem*> items = Items();
    const auto found = std::find_if(items.begin(), items.end(), [&](auto* item) { return item->Action() == action; });
    return found == items.end() ? nullptr : *found;
}

void TNavGroup::ClearItems()
{
    // Frees the links but neither their actions nor the controls among them. A deleted widget
    // leaves its layout by itself.
    qDeleteAll(Items());
}

int TNavGroup::VisibleItemCount() const
{
    const QList<TNavItem*> items = Items();
    // Asks for the link's own state, so the links of a folded group still count.
    return int(std::count_if(items.begin(), items.end(), [](auto* item) { return !item->isHidden(); }));
}

void TNavGroup::AddControl(QWidget* control, bool fills)
{
    m_rows->insertWidget(EndIndex(), control, fills ? 1 : 0);
    // Stays set once a filling control has been added.
    m_fills |= fills;
}

void TNavGroup::SetKeepsRoom(bool keeps)
{
    if (keeps == bool(m_room))
        return;
    if (keeps) {
        m_room = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_rows->addItem(m_room);
        UpdateRoom();
    } else {
        // The layout gives the spacer up without freeing it, so it is deleted here. The null
        // pointer then tells the other methods that no room is kept.
        m_rows->removeItem(m_room);
        delete std::exchange(m_room, nullptr);
    }
}

int TNavGroup::EndIndex() const
{
    return m_rows->count() - (m_room ? 1 : 0);
}

bool TNavGroup::eventFilter(QObject* watched, QEvent* event)
{
    // Of the links. A shown link lays its group out at once, before the room can be made smaller.
    if (m_room && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        && watched->parent() == m_body)
        UpdateRoom();
    return QFrame::eventFilter(watched, event);
}

// Needs m_room, so callers test it first. Two withheld links of height 22 with a spacing of 1 give
// 2 * 23 = 46 beside a shown row, and 45 when no row is shown. Hidden controls that are not links
// add nothing.
void TNavGroup::UpdateRoom()
{
    int height = 0;
    bool shown = false;
    for (const QWidget* row : WidgetsOf<QWidget>(*m_rows)) {
        const auto* item = qobject_cast<const TNavItem*>(row);
        if (!row->isHidden())
            shown = true;
        else if (item && item->Withheld())
            height += item->sizeHint().height() + m_rows->spacing();
    }
    // The spacing goes between rows: with none shown, one fewer.
    if (!shown && height > 0)
        height -= m_rows->spacing();
    // Changed only when it differs, since a new size asks for another layout.
    if (m_room->sizeHint().height() != height) {
        m_room->changeSize(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // A spacer's new size takes effect only once its layout is invalidated; the body then
        // passes the new size hint on to the layout around it.
        m_rows->invalidate();
        m_body->updateGeometry();
    }
}

TNavBar::TNavBar(QWidget* parent) : QScrollArea(parent), m_groups(new QVBoxLayout)
{
    setFrameShape(NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    m_groups->setContentsMargins(Gap, Gap, 1, Gap);
    m_groups->setSpacing(Gap);
    // Stays the last entry: AddGroup inserts before it, and ShareHeight finds it by that place.
    m_groups->addStretch();
    auto* content = new QWidget;
    content->setLayout(m_groups);
    // The width of the content follows the bar, not the longest caption. With no horizontal scroll
    // bar, long captions are cut instead.
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // This also makes the scroll area an event filter of the content, which is how eventFilter
    // below comes to see its events.
    setWidget(content);
}

void TNavBar::AddGroup(TNavGroup* group, int index)
{
    // Taken out before counting, so that the index holds for the bar without this group. Of three
    // groups and the stretch, three entries remain, the last place is 2, and an index of 7 becomes
    // 2. For a new group this does nothing.
    m_groups->removeWidget(group);
    const int last = m_groups->count() - 1;
    m_groups->insertWidget(index < 0 ? last : std::min(index, last), group);
    // Unique, since a group that only moves is connected already.
    connect(group, &TNavGroup::ExpandedChanged, this, &TNavBar::ShareHeight, Qt::UniqueConnection);
    ShareHeight();
}

TNavGroup* TNavBar::AddGroup(const QString& name, const QString& caption, const QList<QAction*>& actions)
{
    auto* group = new TNavGroup(caption);
    group->setObjectName(name);
    group->AddItems(actions);
    AddGroup(group);
    return group;
}

QList<TNavGroup*> TNavBar::Groups() const
{
    return WidgetsOf<TNavGroup>(*m_groups);
}

QSize TNavBar::sizeHint() const
{
    // The scroll bar comes on top of the usual room, so that the links keep their captions when the groups scroll.
    return {UsualWidthInLines * fontMetrics().height() + verticalScrollBar()->sizeHint().width(),
            QScrollArea::sizeHint().height()};
}

bool TNavBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
        ShareHeight();
    return QScrollArea::eventFilter(watched, event);
}

/// The height that is left goes to the open groups that fill, else below the last group.
void TNavBar::ShareHeight()
{
    bool taken = false;
    for (TNavGroup* group : Groups()) {
        // A folded or hidden group gets no stretch, or it would hold spare height that it can't
        // use.
        const bool fills = group->Fills() && group->Expanded() && !group->isHidden();
        // Not setStretchFactor, which asks for a new layout even when nothing changes, and so would call this for ever.
        m_groups->setStretch(m_groups->indexOf(group), fills ? 1 : 0);
        taken |= fills;
    }
    // While an open group fills, the trailing stretch gets 0. Once the last such group is folded
    // it gets 1 and pushes the groups to the top.
    m_groups->setStretch(m_groups->count() - 1, taken ? 0 : 1);
}

} // namespace quillon
