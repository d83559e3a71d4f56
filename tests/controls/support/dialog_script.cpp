#include "controls/support/dialog_script.h"

#include "controls/dialogs/message_form.h"
#include "support/testing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace quillon::test {
namespace {

TDialogScript* Innermost = nullptr;
TDialogRecorder* Recorder = nullptr;

QString Describe(const QWidget& window)
{
    const auto* message = dynamic_cast<const TMessageForm*>(&window);
    return ClassNameOf(window) + " \"" + (message ? message->Request.Text : window.windowTitle()) + '"';
}

void ClickResult(TDriver& ui, ModalResult answer)
{
    for (const QAbstractButton* button : ui.Window().findChildren<QAbstractButton*>()) {
        if (ButtonResult(button) == answer) {
            ui.Click(button->objectName());
            return;
        }
    }
    throw EError(Format("it has no button with the result %d", int(answer)));
}

} // namespace

/// Hands each modal window to the script once its event loop runs.
class TModalWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = event->type() == QEvent::Show ? qobject_cast<QWidget*>(watched) : nullptr;
        if (window && !event->spontaneous() && window->isWindow() && window->isModal() && !IsProgress(*window)) {
            QTimer::singleShot(0, this, [window = QPointer(window)] {
                if (window && window->isVisible())
                    TDialogScript::Answer(*window);
            });
        }
        return false;
    }

private:
    /// A form that blocks the others without a loop of its own waits for no answer.
    static bool IsProgress(const QWidget& window)
    {
        const auto* form = dynamic_cast<const TKeshBaseForm*>(&window);
        return form && !form->IsShownModally();
    }
};

void TDialogScript::WatchModalWindows()
{
    qApp->installEventFilter(new TModalWatcher(qApp));
}

TDialogScript::TDialogScript() : m_outer(std::exchange(Innermost, this)) {}

TDialogScript::~TDialogScript()
{
    Innermost = m_outer;
    for (const TExpected& expected : m_expected)
        ADD_FAILURE() << "An expected window did not open: " << expected.Description;
}

TDialogScript& TDialogScript::Add(const QString& description, std::function<bool(QWidget&)> matches, Steps steps)
{
    m_expected.push_back({description, std::move(matches), std::move(steps)});
    return *this;
}

TDialogScript& TDialogScript::Expect(const QString& className, Steps steps)
{
    return Add(
        className, [className](QWidget& window) { return ClassNameOf(window) == className; }, std::move(steps));
}

TDialogScript& TDialogScript::ExpectMessage(const QString& text, ModalResult answer)
{
    return ExpectMessage(text, [answer](TDriver& ui) { ClickResult(ui, answer); });
}

TDialogScript& TDialogScript::ExpectMessage(const QString& text, Steps steps)
{
    const auto matches = [text](QWidget& window) {
        const auto* message = dynamic_cast<TMessageForm*>(&window);
        return message && message->Request.Text.contains(text);
    };
    return Add("the message \"" + text + '"', matches, std::move(steps));
}

TDialogScript& TDialogScript::ExpectInput(const QString& prompt, const std::optional<QString>& answer)
{
    const auto matches = [prompt](QWidget& window) {
        const auto* input = dynamic_cast<TInputForm*>(&window);
        return input && input->Request.Prompt.contains(prompt);
    };
    return Add("the input box \"" + prompt + '"', matches,
               [answer](TDriver& ui) { answer ? ui.Set("edValue", *answer).Click("buOK") : ui.Click("buCancel"); });
}

void TDialogScript::Answer(QWidget& window)
{
    TDialogScript* script = Innermost;
    while (script && script->IsDone())
        script = script->m_outer;
    if (!script && Recorder)
        return Recorder->Dismiss(window);
    const QString description = Describe(window);
    if (!script || !script->m_expected.front().Matches(window)) {
        ADD_FAILURE() << "A window opened that was not expected: " << description
                      << (script ? "\nExpected next: " + script->m_expected.front().Description : QString());
        GiveUpWaiting();
        return window.hide();
    }

    const Steps steps = std::move(script->m_expected.front().Answer);
    script->m_expected.pop_front();
    const QPointer<QWidget> alive(&window);
    try {
        TDriver ui(window);
        steps(ui);
        EXPECT_FALSE(ui.IsOpen()) << "The steps left " << description << " open";
    } catch (const std::exception& error) {
        ADD_FAILURE() << "In " << description << ": " << error.what();
    }
    if (alive)
        alive->hide();
}

TDialogRecorder::TDialogRecorder() : m_outer(std::exchange(Recorder, this)) {}

TDialogRecorder::~TDialogRecorder()
{
    Recorder = m_outer;
}

void TDialogRecorder::Dismiss(QWidget& window)
{
    const auto* message = dynamic_cast<const TMessageForm*>(&window);
    m_seen += message && message->Request.Type == MessageType::Error ? "error \"" + message->Request.Text + '"'
                                                                     : Describe(window);
    const QPointer<QWidget> alive(&window);
    if (BeforeClosing)
        BeforeClosing(window);
    if (!alive || !alive->isVisible())
        return;
    // What the window asks on its way out is answered in the same way, from the loop of its question.
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
    if (alive && alive->isVisible())
        alive->close();
    if (alive && alive->isVisible())
        alive->hide();
}

} // namespace quillon::test
