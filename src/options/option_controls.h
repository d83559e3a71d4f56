#pragma once

#include "controls/editors/combo_boxes.h"
#include "controls/kit.h"
#include "foundation/option.h"

namespace quillon {

/// Makes a named control and binds it to its option in one expression, so that a page of options is its layout alone.
class TOptionControls {
public:
    explicit TOptionControls(TControlHost& host) : m_host(host) {}

    template <class T, class... Args>
    T* Make(const QString& name, TBoundValue value, Args&&... args) const
    {
        T* control = MakeControl<T>(&m_host, name, std::forward<Args>(args)...);
        m_host.Bind(control, std::move(value));
        return control;
    }

    QCheckBox* Check(const QString& name, const QString& caption, TBoundValue value) const;
    TSpinEdit* Spin(const QString& name, qint64 minimum, qint64 maximum, TBoundValue value) const;
    QLineEdit* Edit(const QString& name, TBoundValue value) const;
    QComboBox* Combo(const QString& name, const QStringList& items, TBoundValue value) const;
    QComboBox* EditCombo(const QString& name, const QStringList& items, TBoundValue value) const;
    TRadioGroup* Radio(const QString& name, const QString& title, const QStringList& items, TBoundValue value) const;
    TCheckGroup* Checks(const QString& name, const QString& title, const QStringList& items, TBoundValue value) const;
    TColorBox* Color(const QString& name, Option<TColor>& color) const;

private:
    TControlHost& m_host;
};

inline constexpr qint64 NoLimit = std::numeric_limits<int>::max();

/// For a choice of two items, of which the first means true.
inline TBoundValue FirstIsTrue(Option<bool>& option)
{
    return OneOf(option, {true, false});
}

/// For a check group whose boxes stand for these members; the other members leave the set when it is stored.
template <class E>
TBoundValue Members(Option<EnumSet<E>>& set, const QList<E>& members)
{
    return {[&set, members] {
                // The bit after the last box makes a set with other members differ from what the boxes show.
                qint64 mask = 0;
                EnumSet<E> others = set;
                for (int i = 0; i < members.size(); ++i) {
                    mask |= qint64(set->Contains(members[i])) << i;
                    others.Exclude(members[i]);
                }
                return mask | qint64(!others.IsEmpty()) << members.size();
            },
            [&set, members](qint64 mask) {
                EnumSet<E> chosen;
                for (int i = 0; i < members.size(); ++i)
                    chosen.Set(members[i], (mask >> i & 1) != 0);
                set = chosen;
            }};
}

/// The installed font families; they are read once.
const QStringList& FontFamilies();

} // namespace quillon
