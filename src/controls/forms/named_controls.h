#pragma once

// Controls and actions as members of a window or frame, one line each. The member's name is the object's name, by which
// language files, the option search and tests find it.
//
//   CONTROL(QCheckBox, chLogging, "&Logging", with::Checked);
//   CONTROL(QComboBox, cbOrder, QStringList{"ASC", "DESC"});
//   CONTROL(TSpinEdit, seCount, 1, 1000);
//   COMMAND(aRefresh, "Refresh", "view-refresh", "F5");
//
// The arguments after the name are the constructor's without the parent, or else a caption and a list of items. Any
// number of set-up functions may follow: those of `with`, or lambdas that take the control.

#include "controls/forms/frame.h"
#include "controls/icons.h"

#include <QLineEdit>
#include <QMenu>

#include <tuple>

#define CONTROL(Type, name, ...) Type* const name = ::quillon::MakeControl<Type>(this, #name __VA_OPT__(, ) __VA_ARGS__)
/// The arguments are the fields of `TActionInfo`, in order or by name.
#define COMMAND(name, ...) COMMAND_IN(this->Actions(), name, __VA_ARGS__)
#define COMMAND_IN(list, name, ...) ::quillon::TAction* const name = (list)->Add(#name, {__VA_ARGS__})

namespace quillon {

namespace with {

inline constexpr auto Checked = [](auto* control) {
    control->setCheckable(true);
    control->setChecked(true);
};
inline constexpr auto Hidden = [](QWidget* control) { control->hide(); };
inline constexpr auto Disabled = [](QWidget* control) { control->setEnabled(false); };
inline constexpr auto ReadOnly = [](auto* control) { control->setReadOnly(true); };
inline constexpr auto Editable = [](auto* box) {
    box->setEditable(true);
    box->setInsertPolicy(std::remove_pointer_t<decltype(box)>::NoInsert);
};
inline constexpr auto Password = [](QLineEdit* edit) { edit->setEchoMode(QLineEdit::Password); };
inline constexpr auto WordWrap = [](auto* label) { label->setWordWrap(true); };
/// The button that Enter presses.
inline constexpr auto Default = [](auto* button) { button->setDefault(true); };

inline auto Result(ModalResult result)
{
    return [result](QAbstractButton* button) { SetButtonResult(button, result); };
}

inline auto Hint(const char* hint)
{
    return [hint](QWidget* control) { control->setToolTip(hint); };
}

inline auto Image(const TIconSource& icon)
{
    return [icon](auto* control) { control->setIcon(icon.Value); };
}

/// The first value, in any form that a binding could give.
void SetInitialValue(QObject* control, const QVariant& value);
inline auto Value(const QVariant& value)
{
    return [value](QObject* control) { SetInitialValue(control, value); };
}

/// The button runs the action, which is declared before it, and shows its caption, icon and state.
void FollowAction(QAbstractButton* button, QAction* action);
inline auto Action(QAction* action)
{
    return [action](QAbstractButton* button) { FollowAction(button, action); };
}

} // namespace with

namespace named_controls {

template <class T, class Argument>
void SetUp(T* control, Argument&& argument)
{
    if constexpr (std::is_invocable_v<Argument, T*>)
        argument(control);
    else if constexpr (requires { control->addItems(argument); } && !std::is_convertible_v<Argument, QString>)
        control->addItems(argument);
    else if constexpr (requires { control->SetCaption(argument); })
        control->SetCaption(argument);
    else
        control->setText(argument);
}

/// Hands as many of the leading arguments to the constructor as it takes.
template <class T, std::size_t Count, class Arguments>
T* Construct(QWidget* parent, Arguments& arguments)
{
    constexpr std::size_t Rest = std::tuple_size_v<Arguments> - Count;
    return [&]<std::size_t... I, std::size_t... J>(std::index_sequence<I...>, std::index_sequence<J...>) {
        if constexpr (Count == 0 || std::is_constructible_v<T, std::tuple_element_t<I, Arguments>..., QWidget*>) {
            T* control = new T(std::get<I>(arguments)..., parent);
            (SetUp(control, std::get<Count + J>(arguments)), ...);
            return control;
        } else {
            return Construct<T, Count - 1>(parent, arguments);
        }
    }(std::make_index_sequence<Count>(), std::make_index_sequence<Rest>());
}

} // namespace named_controls

/// What `CONTROL` does, for a control that is no member. The host owns it.
template <class T, class... Args>
T* MakeControl(TControlHost* host, const QString& name, Args&&... args)
{
    constexpr bool NeedsPlace = std::is_base_of_v<QWidget, T> && !std::is_base_of_v<QMenu, T>;
    auto arguments = std::forward_as_tuple(args...);
    T* control = named_controls::Construct<T, sizeof...(Args)>(NeedsPlace ? host->Unplaced() : host, arguments);
    control->setObjectName(name);
    if constexpr (std::is_base_of_v<TLocalizedFrame, T>)
        control->RunCreationStep();
    return control;
}

} // namespace quillon
