/*
 * Carries out the set-up steps with::Value and with::Action. A tool button is handed its action
 * whole; other buttons copy the action's state at once and after each change, and their clicks
 * trigger it.
 */
#include "controls/forms/named_controls.h"

#include "controls/core/control_value.h"

#include <QToolButton>

namespace quillon::with {

void SetInitialValue(QObject* control, const QVariant& value)
{
    SetControlValue(control, value);
}

void FollowAction(QAbstractButton* button, QAction* action)
{
    if (auto* tool = qobject_cast<QToolButton*>(button))
        return tool->setDefaultAction(action);

    // Whether the button has a caption of its own is settled here, since a copied one would pass
    // for it later.
    const auto follow = [button, action, ownCaption = !button->text().isEmpty()] {
        if (!ownCaption)
            button->setText(action->text());
        button->setIcon(action->icon());
        button->setEnabled(action->isEnabled());
        // Comes before setChecked, which a button that is not checkable ignores.
        button->setCheckable(action->isCheckable());
        button->setChecked(action->isChecked());
    };
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(action, &QAction::visibleChanged, button,
                     [button, action] { button->setVisible(action->isVisible()); });
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

} // namespace quillon::with
