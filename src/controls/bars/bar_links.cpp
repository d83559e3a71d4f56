/*
 * Keeps a list of links as the master copy of a toolbar's or menu's content and brings the
 * widget's actions into line with it. Most changes edit the list and rebuild the widget from
 * scratch; appending only shows the new link. Separators are not links: they are made from the
 * group flags and hidden where they would divide nothing. An event filter covers the other
 * direction, when an item changes its state or is destroyed, and a flag keeps it from reacting to
 * the list's own edits.
 */
#include "controls/bars/bar_links.h"

#include "controls/core/guard.h"
#include "controls/core/widget_tree.h"
#include "controls/forms/control_host.h"

#include <QActionEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace quillon {
namespace {

constexpr char CaptionedProperty[] = "CaptionedOnBars";
// Remembers the action on the control, so that naming the same control again finds the same item
// instead of wrapping it twice.
constexpr char ControlItemProperty[] = "BarItem";

QAction* ItemOfControl(QWidget* control)
{
    if (auto* item = control->property(ControlItemProperty).value<QAction*>())
        return item;
    // The parent is read before setDefaultWidget, which takes the control away from it.
    QObject* owner = FindEnclosing<TControlHost>(control->parent());
    auto* item = new QWidgetAction(owner ? owner : control->parent());
    item->setObjectName(control->objectName().isEmpty() ? QString() : control->objectName() + "Item");
    item->setText(control->toolTip());
    item->setDefaultWidget(control);
    control->setProperty(ControlItemProperty, QVariant::fromValue<QAction*>(item));
    return item;
}

// True for the action that a menu makes for itself, which is its child, but not for a command that
// merely has a menu attached.
bool IsSubMenu(const QAction* item)
{
    return item->menu() && item->menu()->menuAction() == item && item->parent() == item->menu();
}

} // namespace

TBarItem::TBarItem(QWidget* menuOrControl)
{
    // The pointer must not be null: whatever is not a menu is treated as a control, and its
    // properties are read.
    const auto* menu = qobject_cast<QMenu*>(menuOrControl);
    Action = menu ? menu->menuAction() : ItemOfControl(menuOrControl);
}

QAction* Captioned(TBarItem item)
{
    // Bars read this mark while showing a link, so set it before the item is added; a button
    // already shown changes only with the next rebuild.
    item.Action->setProperty(CaptionedProperty, true);
    return item.Action;
}

QString BarItemName(const QAction* item)
{
    return IsSubMenu(item) ? item->menu()->objectName() : item->objectName();
}

TBarLinks::TBarLinks(QWidget* widget) : QObject(widget), m_widget(widget)
{
    // Takes over what the widget already holds, turning its separators into flags: A, separator, B
    // becomes A and a B that begins a group.
    bool beginGroup = false;
    for (QAction* action : widget->actions()) {
        if (!action->isSeparator())
            m_links.append({action, beginGroup});
        beginGroup = action->isSeparator();
    }
    Rebuild();
    widget->installEventFilter(this);
}

int TBarLinks::IndexOf(TBarItem item) const
{
    const auto found = std::ranges::find(m_links, item.Action, [](const TBarLink& link) { return link.Item.data(); });
    return found == m_links.end() ? -1 : int(found - m_links.begin());
}

void TBarLinks::Add(std::initializer_list<TBarItem> items)
{
    bool beginGroup = false;
    for (const TBarItem item : items) {
        if (item.Action)
            Add(item, beginGroup);
        // NewGroup is an item without an action. It adds nothing itself and sets the flag for the
        // item that follows.
        beginGroup = !item.Action;
    }
}

void TBarLinks::Insert(int index, TBarItem item, bool beginGroup)
{
    // The index counts places after this removal: in A, B, C, inserting A at 2 finds only B and C
    // left, so A is appended.
    Remove(item);
    if (index >= 0 && index < Count()) {
        m_links.insert(index, {item.Action, beginGroup});
        Rebuild();
    } else {
        m_links.append({item.Action, beginGroup});
        // At the end nothing has to move, so the widget is extended without a rebuild.
        Show(m_links.last());
        HideIdleSeparators();
    }
}

bool TBarLinks::InsertAfter(TBarItem neighbour, TBarItem item)
{
    const int place = IndexOf(neighbour);
    // Also false when the item already stands there, which spares a rebuild.
    if (place < 0 || (place + 1 < Count() && m_links[place + 1].Item == item.Action))
        return false;
    Remove(item);
    // The neighbour is looked up again, since the removal may have shifted it.
    Insert(IndexOf(neighbour) + 1, item);
    return true;
}

bool TBarLinks::InsertBefore(TBarItem neighbour, TBarItem item)
{
    const int place = IndexOf(neighbour);
    if (place < 0 || (place > 0 && m_links[place - 1].Item == item.Action))
        return false;
    Remove(item);
    const int index = IndexOf(neighbour);
    // The item takes the flag from its neighbour: X put before B in A, -, B gives A, -, X, B.
    Insert(index, item, std::exchange(m_links[index].BeginGroup, false));
    return true;
}

QAction* TBarLinks::AddButton(const QString& caption, std::function<void()> handler, const QIcon& icon, bool beginGroup)
{
    auto* button = new QAction(icon, caption, this);
    connect(button, &QAction::triggered, this, Guarded(std::move(handler)));
    m_owned.append(button);
    Add(button, beginGroup);
    return button;
}

QMenu* TBarLinks::AddSubMenu(const QString& caption, const QIcon& icon, bool beginGroup)
{
    auto* menu = new QMenu(caption, m_widget);
    menu->setIcon(icon);
    // The menu is a child of the widget and would live as long as it; this entry lets Clear free
    // it earlier.
    m_owned.append(menu);
    Add(menu, beginGroup);
    return menu;
}

void TBarLinks::Remove(TBarItem item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return;
    if (m_links.takeAt(index).BeginGroup && index < Count())
        m_links[index].BeginGroup = true;
    Rebuild();
}

void TBarLinks::Clear()
{
    Assign({});
    // Later, as one of them may be running.
    for (QObject* owned : std::exchange(m_owned, {})) {
        if (owned)
            owned->deleteLater();
    }
}

void TBarLinks::Assign(const QList<TBarLink>& links)
{
    // Buttons and sub-menus made by this list stay alive when the new links leave them out; only
    // Clear frees them.
    m_links = links;
    m_links.removeIf([](const TBarLink& link) { return !link.Item; });
    Rebuild();
}

void TBarLinks::SetLinkVisible(TBarItem item, bool visible)
{
    if (const int index = IndexOf(item); index >= 0 && std::exchange(m_links[index].Visible, visible) != visible)
        Rebuild();
}

void TBarLinks::SetBeginGroup(TBarItem item, bool beginGroup)
{
    if (const int index = IndexOf(item);
        index >= 0 && std::exchange(m_links[index].BeginGroup, beginGroup) != beginGroup)
        Rebuild();
}

void TBarLinks::Rebuild()
{
    {
        // Removing an action sends ActionRemoved to the event filter, which would strike the links
        // themselves from the list if this flag were not set.
        const QScopedValueRollback changing(m_changing, true);
        for (QAction* action : m_widget->actions())
            m_widget->removeAction(action);
        qDeleteAll(std::exchange(m_separators, {}));
    }
    for (const TBarLink& link : std::as_const(m_links))
        Show(link);
    HideIdleSeparators();
}

void TBarLinks::Show(const TBarLink& link)
{
    const QScopedValueRollback changing(m_changing, true);
    // The separator is added even when the link is hidden, so that the rest of its group stays
    // divided: with B hidden, A, -, B, C shows A, -, C.
    if (link.BeginGroup) {
        m_separators.append(new QAction(this));
        m_separators.last()->setSeparator(true);
        m_widget->addAction(m_separators.last());
    }
    if (!link.Visible || !link.Item)
        return;
    m_widget->addAction(link.Item);

    // The button exists only once the action is on the bar, so its style is set after addAction.
    // Menus, and controls that are not tool buttons, give null here.
    const auto* bar = qobject_cast<QToolBar*>(m_widget);
    auto* button = bar ? qobject_cast<QToolButton*>(bar->widgetForAction(link.Item)) : nullptr;
    if (button && link.Item->property(CaptionedProperty).toBool())
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (button && IsSubMenu(link.Item))
        button->setPopupMode(QToolButton::InstantPopup);
}

/// A menu does this by itself.
void TBarLinks::HideIdleSeparators()
{
    if (m_separators.isEmpty() || qobject_cast<QMenu*>(m_widget))
        return;
    const QScopedValueRollback changing(m_changing, true);
    QList<QAction*> needed;
    QAction* pending = nullptr;
    bool itemBefore = false;
    for (QAction* action : m_widget->actions()) {
        if (action->isSeparator()) {
            // A separator waits until a visible item follows, and a later one replaces it. Of -,
            // A, -, -, B, - only the one directly before B stays visible; the first has no item
            // before it, the last none after it.
            pending = itemBefore ? action : nullptr;
        } else if (action->isVisible()) {
            itemBefore = true;
            if (pending)
                needed.append(std::exchange(pending, nullptr));
        }
    }
    // Changing the visibility sends ActionChanged, which the flag set above keeps from leading
    // back here.
    for (QAction* separator : std::as_const(m_separators))
        separator->setVisible(needed.contains(separator));
}

bool TBarLinks::eventFilter(QObject*, QEvent* event)
{
    // The answer is false throughout, so the widget still handles the event itself.
    if (m_changing || (event->type() != QEvent::ActionChanged && event->type() != QEvent::ActionRemoved))
        return false;
    const int index = IndexOf(static_cast<QActionEvent*>(event)->action());
    if (event->type() == QEvent::ActionChanged) {
        HideIdleSeparators();
    } else if (index >= 0) {
        // The link must go at once, before its action is gone. The separator that stood before it
        // remains on the widget and now serves the next link, so no rebuild is needed.
        if (m_links.takeAt(index).BeginGroup && index < Count())
            m_links[index].BeginGroup = true;
        // Not now: the item is being destroyed, perhaps with the whole window.
        QMetaObject::invokeMethod(this, &TBarLinks::HideIdleSeparators, Qt::QueuedConnection);
    }
    return false;
}

TBarLinks& LinksOf(QWidget* barOrMenu)
{
    // The links are a direct child of their widget: later calls find the same object, and it is
    // destroyed together with the widget.
    auto* links = barOrMenu->findChild<TBarLinks*>(QString(), Qt::FindDirectChildrenOnly);
    return links ? *links : *new TBarLinks(barOrMenu);
}

QMenu* BuildActionsPopupMenu(QWidget* parent, std::initializer_list<TBarItem> items, const QString& caption)
{
    if (items.size() == 0)
        return nullptr;
    auto* menu = new QMenu(caption, parent);
    LinksOf(menu).Add(items);
    return menu;
}

} // namespace quillon
