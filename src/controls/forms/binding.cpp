#include "controls/forms/binding.h"

#include "controls/core/control_value.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QScopedValueRollback>

namespace quillon {

void TBindings::Bind(QObject* control, TBoundValue value)
{
    m_pairs.push_back({control, std::move(value)});
}

void TBindings::Bind(const QList<QAbstractButton*>& buttons, TBoundValue value)
{
    QAbstractButton* first = buttons.first();
    QButtonGroup* group = first->group() ? first->group() : new QButtonGroup(first);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->group() != group)
            group->addButton(buttons[i]);
        group->setId(buttons[i], i);
    }
    Bind(group, std::move(value));
}

void TBindings::Load()
{
    const QScopedValueRollback loading(m_loading, true);
    for (const TPair& pair : m_pairs) {
        if (pair.Control)
            SetControlValue(pair.Control, pair.Value.Get());
    }
}

void TBindings::Store() const
{
    for (const TPair& pair : m_pairs) {
        const QVariant value = pair.Control ? ControlValue(pair.Control, pair.Value.Type) : QVariant();
        // An unchanged value keeps what the control cannot show.
        if (value.isValid() && value != pair.Value.Get())
            pair.Value.Set(value);
    }
}

} // namespace quillon
