#pragma once

#include "controls/forms/base_form.h"
#include "foundation/errors.h"
#include "foundation/format.h"

#include <QVariant>

#include <functional>

namespace quillon::test {

/// Serves the waiting events, frees what was released, and updates the actions.
void Settle();

/// Serves events until the condition holds; false after a time that only a fault takes, or at once after
/// `GiveUpWaiting`. Use it in ASSERT_TRUE.
[[nodiscard]] bool WaitFor(const std::function<bool()>& condition);

/// Ends the waits of the running test at once: the test has failed in a way after which what they wait for most often
/// never comes (a window that no script expected, closed unanswered).
void GiveUpWaiting();

/// Works a window as a user would, by the names of its controls and actions ("frmStorage.edInitial" looks inside a
/// frame). It turns to the page that a control is on, and throws, which fails the test, when the control is missing,
/// hidden or disabled.
class TDriver {
public:
    /// Shows and activates the window.
    explicit TDriver(QWidget& window);

    QWidget& Window() const { return *m_window; }
    /// False once the window has been closed or freed.
    bool IsOpen() const;

    template <class T = QWidget>
    T& Find(const QString& name) const
    {
        auto* found = dynamic_cast<T*>(&Component(name));
        if (!found)
            throw EError(Format("'%s' is a %s", name, ClassNameOf(Component(name))));
        return *found;
    }

    /// A button, check box, radio button or action.
    TDriver& Click(const QString& name);
    /// Gives a control a text, a number, a tick or, for a combo box or radio group, an item's text or index.
    TDriver& Set(const QString& name, const QVariant& value);
    /// Replaces the control's text key by key.
    TDriver& Type(const QString& name, const QString& text);
    TDriver& Focus(const QString& name);
    /// A key such as "Ctrl+F9", "Return", "Esc" or "Tab", to the focused control.
    TDriver& Press(const QString& key);
    TDriver& OpenPage(const QString& name);

    QVariant Value(const QString& name) const;
    /// What the control shows: an editor's text, or else its caption.
    QString Text(const QString& name) const;
    bool IsChecked(const QString& name) const;
    bool IsEnabled(const QString& name) const;
    /// True also on a page that the user could turn to; for a page, whether its tab is visible.
    bool IsShown(const QString& name) const;
    QString FocusedName() const;

private:
    QObject& Component(const QString& name) const;
    QWidget& Reach(const QString& name);
    void Activate();

    QPointer<QWidget> m_window;
};

} // namespace quillon::test
