#pragma once

#include "foundation/enum_set.h"
#include "foundation/shortcuts.h"

#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <vector>

class QAbstractButton;

namespace quillon {

/// The form in which a value of type T meets a control. Specialise it for a type that QVariant does not know.
template <class T>
struct TControlForm {
    using Type =
        std::conditional_t<std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>), qlonglong, T>;
    static Type From(const T& value) { return static_cast<Type>(value); }
    static T To(const Type& value) { return static_cast<T>(value); }
};

template <>
struct TControlForm<TShortCut> {
    using Type = QKeySequence;
    static Type From(TShortCut value) { return ShortCutToKeySequence(value); }
    static TShortCut To(const Type& value) { return KeySequenceToShortCut(value); }
};

template <class E>
struct TControlForm<EnumSet<E>> {
    using Type = qlonglong;
    static Type From(EnumSet<E> value) { return static_cast<Type>(value.Bits()); }
    static EnumSet<E> To(Type value) { return EnumSet<E>::FromBits(static_cast<quint64>(value)); }
};

template <class Place>
struct TValueOfPlace {
    using Type = Place;
};

template <class Place>
    requires requires { typename Place::ValueType; }
struct TValueOfPlace<Place> {
    using Type = typename Place::ValueType;
};

/// The T of a variable of type T or Option<T>.
template <class Place>
using ValueOfPlace = typename TValueOfPlace<Place>::Type;

/// Where a control's value is kept: an option or a variable, which must outlive the binding, or a getter and a setter.
struct TBoundValue {
    template <class Getter, class Setter>
    TBoundValue(Getter get, Setter set)
    {
        using Form = TControlForm<std::decay_t<std::invoke_result_t<Getter>>>;
        Type = QMetaType::fromType<typename Form::Type>();
        Get = [get] { return QVariant::fromValue(Form::From(get())); };
        Set = [set](const QVariant& value) { set(Form::To(value.value<typename Form::Type>())); };
    }

    template <class Place>
        requires(!std::is_same_v<std::remove_const_t<Place>, TBoundValue>)
    TBoundValue(Place& place)
        : TBoundValue([&place]() -> ValueOfPlace<Place> { return place; },
                      [&place](const ValueOfPlace<Place>& value) { place = value; })
    {
    }

    QMetaType Type;
    std::function<QVariant()> Get;
    std::function<void(const QVariant&)> Set;
};

/// For a check box that shows the negation.
template <class Place>
TBoundValue Inverted(Place& place)
{
    return {[&place] { return !static_cast<bool>(place); }, [&place](bool value) { place = !value; }};
}

/// For a check box that tells whether a set has a member.
template <class Place, class E>
TBoundValue MemberOf(Place& set, E member)
{
    return {[&set, member] { return EnumSet<E>(set).Contains(member); },
            [&set, member](bool included) {
                EnumSet<E> members = set;
                members.Set(member, included);
                set = members;
            }};
}

/// For a choice whose items stand for these values, where they are not simply 0, 1, 2 and so on.
template <class Place>
TBoundValue OneOf(Place& place, const QList<ValueOfPlace<Place>>& values)
{
    return {[&place, values] { return values.indexOf(static_cast<const ValueOfPlace<Place>&>(place)); },
            [&place, values](qsizetype index) {
                if (index < values.size())
                    place = values[index];
            }};
}

/// Pairs of controls and values, copied in either direction at one call. A control with nothing chosen, or with a text
/// that is not of the value's type, leaves the value as it is.
class TBindings {
public:
    void Bind(QObject* control, TBoundValue value);
    /// Radio buttons, which become one group; the value is the index of the checked one.
    void Bind(const QList<QAbstractButton*>& buttons, TBoundValue value);
    void Clear() { m_pairs.clear(); }

    /// From the values to the controls.
    void Load();
    /// From the controls to the values.
    void Store() const;
    /// Lets change handlers tell a load from an edit.
    bool IsLoading() const { return m_loading; }

private:
    struct TPair {
        QPointer<QObject> Control;
        TBoundValue Value;
    };

    std::vector<TPair> m_pairs;
    bool m_loading = false;
};

} // namespace quillon
