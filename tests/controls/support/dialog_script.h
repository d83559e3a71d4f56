#pragma once

#include "controls/support/driver.h"

#include <deque>

namespace quillon::test {

/// Answers the modal windows that open while it lives, in the order in which they open. The test fails on a window
/// that is not the next one expected, on steps that leave their window open, and on a window that never came. Scripts
/// nest, so steps can have a script of their own for the messages that they cause.
class TDialogScript {
public:
    using Steps = std::function<void(TDriver&)>;

    TDialogScript();
    ~TDialogScript();
    Q_DISABLE_COPY_MOVE(TDialogScript)

    template <class Dialog>
    TDialogScript& Expect(Steps steps)
    {
        return Add(
            typeid(Dialog).name(), [](QWidget& window) { return dynamic_cast<Dialog*>(&window) != nullptr; },
            std::move(steps));
    }

    /// For a window whose class is private to its file.
    TDialogScript& Expect(const QString& className, Steps steps);

    /// A message that contains the text.
    TDialogScript& ExpectMessage(const QString& text, ModalResult answer = ModalResult::Ok);
    /// For a message with a check box ("chBox") or buttons of its own ("buCustom0").
    TDialogScript& ExpectMessage(const QString& text, Steps steps);
    /// An input box whose prompt contains the text; without an answer it is cancelled.
    TDialogScript& ExpectInput(const QString& prompt, const std::optional<QString>& answer);

    /// Whether all have opened; for `WaitFor`.
    bool IsDone() const { return m_expected.empty(); }

    /// For the test application.
    static void WatchModalWindows();

private:
    friend class TModalWatcher;
    struct TExpected {
        QString Description;
        std::function<bool(QWidget&)> Matches;
        Steps Answer;
    };

    TDialogScript& Add(const QString& description, std::function<bool(QWidget&)> matches, Steps steps);
    static void Answer(QWidget& window);

    std::deque<TExpected> m_expected;
    TDialogScript* m_outer;
};

/// Closes the modal windows that no script expects, as a user who backs out would (Escape, else closing it), and lists
/// them, while it lives. For tests that run commands without knowing what each opens.
class TDialogRecorder {
public:
    TDialogRecorder();
    ~TDialogRecorder();
    Q_DISABLE_COPY_MOVE(TDialogRecorder)

    /// "TfmSample \"its caption\"" or "error \"its text\"", in the order in which they opened, since the last call.
    QStringList Take() { return std::exchange(m_seen, {}); }
    /// Puts back what was taken, before what came since.
    void PutBack(const QStringList& seen) { m_seen = seen + m_seen; }

    /// Runs while the window is open, before it is closed.
    std::function<void(QWidget& window)> BeforeClosing;

private:
    friend class TDialogScript;
    void Dismiss(QWidget& window);

    QStringList m_seen;
    TDialogRecorder* m_outer;
};

} // namespace quillon::test
