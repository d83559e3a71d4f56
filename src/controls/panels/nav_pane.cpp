/*
 * Keeps a list of groups, each a control in a stack with a tab button of its own, and shows one of
 * them. Adding, removing, hiding, renaming and activating a group all change the list or the
 * active control first and then call Refresh. That one brings the buttons, the overflow button and
 * the heading in line, and picks another group when the active one is gone or hidden.
 */
#include "controls/panels/nav_pane.h"

#include "controls/icons.h"
#include "controls/panels/nav_bar.h"
#include "foundation/captions.h"
#include "foundation/localized_text.h"

#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quillon {
namespace {

// A template so that it serves both the const and the changeable list. The pointer leads into the
// vector and holds only until a group is added or removed.
template <class Groups>
auto* FindGroup(Groups& groups, const QWidget* control)
{
    const auto found =
        std::find_if(groups.begin(), groups.end(), [&](auto& group) { return group.Control == control; });
    return found == groups.end() ? nullptr : &*found;
}

} // namespace

TNavPane::TNavPane(QWidget* parent)
    : QWidget(parent),
      m_heading(new TNavButton(TNavButton::Look::Heading, this)),
      m_stack(new QStackedWidget(this)),
      m_buttons(new QVBoxLayout),
      m_more(new TNavButton(TNavButton::Look::Tab, this))
{
    // A click on this heading does nothing, so it drops the hand cursor that every TNavButton
    // sets.
    m_heading->unsetCursor();
    m_heading->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_heading, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { emit GroupContextPopup(m_active, m_heading->mapToGlobal(position)); });
    m_more->setIcon(Icon("ellipsis"));
    connect(m_more, &QAbstractButton::clicked, this, &TNavPane::ShowOverflowMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_heading);
    layout->addWidget(m_stack, 1);
    layout->addLayout(m_buttons);
    layout->addWidget(m_more);
    Refresh();
}

void TNavPane::AddGroup(QWidget* control, const QString& caption, const QIcon& image)
{
    auto* button = new TNavButton(TNavButton::Look::Tab, this);
    button->setCheckable(true);
    button->setIcon(image);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QAbstractButton::clicked, this, [this, control] { SetActiveGroup(control); });
    connect(button, &QWidget::customContextMenuRequested, this, [this, control, button](const QPoint& position) {
        emit GroupContextPopup(control, button->mapToGlobal(position));
    });
    m_buttons->addWidget(button);
    m_stack->addWidget(control);
    // Must come before SetCaption, which finds the button through this list. The Refresh in there
    // also makes the first group the active one.
    m_groups.push_back({control, button});
    SetCaption(control, caption);
}

void TNavPane::RemoveGroup(QWidget* control)
{
    TNavButton* button = ButtonOf(control);
    if (!button)
        return;
    // With the entry gone, the Refresh below no longer finds the control if it was active, and so
    // turns to another group.
    std::erase_if(m_groups, [&](const TGroup& group) { return group.Control == control; });
    m_stack->removeWidget(control);
    // Later, as the request may come from the group's own menu.
    for (QWidget* widget : {control, static_cast<QWidget*>(button)}) {
        widget->hide();
        widget->deleteLater();
    }
    Refresh();
}

QWidgetList TNavPane::Groups() const
{
    QWidgetList controls;
    for (const TGroup& group : m_groups)
        controls.append(group.Control);
    return controls;
}

TNavButton* TNavPane::ButtonOf(const QWidget* control) const
{
    const TGroup* group = FindGroup(m_groups, control);
    return group ? group->Button : nullptr;
}

void TNavPane::SetActiveGroup(QWidget* control)
{
    // Also turns away a control that is not in the pane.
    if (!IsGroupVisible(control))
        return;
    // Set before Refresh, which calls this method when the active group isn't visible; with a
    // visible one in place the two don't call each other again.
    const bool changed = std::exchange(m_active, control) != control;
    m_stack->setCurrentWidget(control);
    // Needed even when the group was active already: a click has then unchecked its button, and
    // this checks it again. The signal comes last, when the whole pane is up to date.
    Refresh();
    if (changed)
        emit ActiveGroupChanged(control);
}

QString TNavPane::Caption(const QWidget* control) const
{
    const TNavButton* button = ButtonOf(control);
    // The button holds its text with doubled ampersands, so "R&&D" comes back as "R&D".
    return button ? button->text().replace("&&", "&") : QString();
}

void TNavPane::SetCaption(QWidget* control, const QString& caption)
{
    if (TNavButton* button = ButtonOf(control))
        button->setText(EscapeHotkeys(caption));
    Refresh();
}

bool TNavPane::IsGroupVisible(const QWidget* control) const
{
    const TGroup* group = FindGroup(m_groups, control);
    return group && group->Visible;
}

void TNavPane::SetGroupVisible(QWidget* control, bool visible)
{
    if (TGroup* group = FindGroup(m_groups, control))
        group->Visible = visible;
    Refresh();
}

void TNavPane::SetButtonLimit(int limit)
{
    m_buttonLimit = limit;
    Refresh();
}

void TNavPane::ShowOverflowMenu()
{
    auto* menu = new QMenu(this);
    // The popup returns at once, so the menu has to outlive this call and free itself.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const TGroup& group : m_groups) {
        // A visible group with a hidden button is one beyond the limit. Its entry clicks that
        // hidden button, so the choice takes the same way as a click on a tab.
        if (group.Visible && group.Button->isHidden())
            menu->addAction(group.Button->icon(), group.Button->text(), group.Button, &QAbstractButton::click);
    }
    menu->popup(m_more->mapToGlobal(m_more->rect().bottomLeft()));
}

void TNavPane::Refresh()
{
    if (!IsGroupVisible(m_active)) {
        const auto first = std::find_if(m_groups.begin(), m_groups.end(), [](auto& group) { return group.Visible; });
        if (first != m_groups.end()) {
            // This runs Refresh again with a visible group, so nothing is left to do here
            // afterwards.
            SetActiveGroup(first->Control);
            return;
        }
        m_active = nullptr;
    }
    int shown = 0;
    for (const TGroup& group : m_groups) {
        // Only visible groups use up the limit. With a limit of 2 and four groups, the second
        // hidden, the count runs 1, 1, 2, 3: the first and third get buttons, the fourth goes to
        // the menu. A limit of 0 sends them all there.
        shown += group.Visible;
        group.Button->setVisible(group.Visible && (m_buttonLimit < 0 || shown <= m_buttonLimit));
        group.Button->setChecked(group.Control == m_active);
    }
    m_more->setText(Tr("More"));
    m_more->setVisible(m_buttonLimit >= 0 && shown > m_buttonLimit);
    // An active control is in the list by now, so its button exists. With no visible group the
    // heading is left empty.
    m_heading->setText(m_active ? ButtonOf(m_active)->text() : QString());
    m_heading->setIcon(m_active ? ButtonOf(m_active)->icon() : QIcon());
}

} // namespace quillon
