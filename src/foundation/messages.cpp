/*
 * Brings messages and questions to the user through one installed presenter. The many entry points
 * fill a TMessageRequest or TInputRequest and end in ShowMessage or AskText, which run the
 * presenter on the GUI thread and hand back its answer. The error reporters at the end turn
 * exceptions into error boxes, and the desktop functions warn through a callback that may come
 * late. The presenter pointer is the state they share.
 */
#include "foundation/messages.h"

#include "foundation/errors.h"
#include "foundation/gui_queue.h"
#include "foundation/localized_text.h"
#include "platform/desktop.h"

#include <atomic>
#include <cstdio>

namespace quillon {
namespace {

// Atomic because any thread may test it before it turns to the GUI thread. The presenter is not
// owned here, so its owner must take it out with SetMessagePresenter before destroying it.
std::atomic<IMessagePresenter*> Presenter = nullptr;

void Tell(MessageType type, const QString& text, const QString& details)
{
    ShowMessage({.Text = text, .Type = type, .Details = details, .Beep = type != MessageType::Plain});
}

// The cast to ModalResult fits because no custom buttons are requested here; their results start
// at FirstCustomButton, outside the enumeration.
ModalResult Ask(const QString& text, MessageButtons buttons, ModalResult defaultButton = ModalResult::None)
{
    return static_cast<ModalResult>(ShowMessage({.Text = text,
                                                 .Type = MessageType::Confirmation,
                                                 .Buttons = buttons,
                                                 .Beep = true,
                                                 .Default = defaultButton})
                                        .Result);
}

// Takes the request by value to add the check box to it. The state of the box is written back
// whatever button closed the message, so a caller must look at the result before it acts on the
// state.
int ShowWithCheckBox(TMessageRequest request, const QString& caption, bool& checked)
{
    request.HasCheckBox = true;
    request.CheckBoxCaption = caption;
    request.Checked = checked;
    const TMessageAnswer answer = ShowMessage(request);
    checked = answer.Checked;
    return answer.Result;
}

std::optional<QString> AskText(const TInputRequest& request)
{
    if (!Presenter.load())
        return std::nullopt;
    // The presenter is loaded again on the GUI thread, as it may have been taken out since the
    // test above. The request can be captured by reference because the caller waits for the
    // answer.
    return SendToGui([&]() -> std::optional<QString> {
        IMessagePresenter* presenter = Presenter;
        return presenter ? presenter->AskText(request) : std::nullopt;
    });
}

// The result keeps its default, Cancel, so the Confirm functions answer false. The check box comes
// back as it was requested.
TMessageAnswer ShowWithoutPresenter(const TMessageRequest& request)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(request.Text));
    return {.Checked = request.Checked};
}

} // namespace

IMessagePresenter* SetMessagePresenter(IMessagePresenter* presenter)
{
    return Presenter.exchange(presenter);
}

TMessageAnswer ShowMessage(const TMessageRequest& request)
{
    if (!Presenter.load())
        return ShowWithoutPresenter(request);
    // As in AskText, the pointer is read anew on the GUI thread, and a presenter that is gone by
    // then leads to the standard error output.
    return SendToGui([&] {
        IMessagePresenter* presenter = Presenter;
        return presenter ? presenter->ShowMessage(request) : ShowWithoutPresenter(request);
    });
}

ModalResult ShowMessageBox(const QString& text, MessageType type, MessageButtons buttons, int helpContext,
                           const QString& caption)
{
    return static_cast<ModalResult>(
        ShowMessage({.Text = text, .Type = type, .Buttons = buttons, .Caption = caption, .HelpContext = helpContext})
            .Result);
}

ModalResult ShowMessageBoxWithCheckBox(const QString& text, MessageType type, MessageButtons buttons,
                                       const QString& details, bool& checked, const QString& checkBoxCaption,
                                       int helpContext, ModalResult defaultButton)
{
    return static_cast<ModalResult>(ShowWithCheckBox({.Text = text,
                                                      .Type = type,
                                                      .Buttons = buttons,
                                                      .Details = details,
                                                      .HelpContext = helpContext,
                                                      .Default = defaultButton},
                                                     checkBoxCaption, checked));
}

void ShowErrorBox(const QString& text, const QString& details)
{
    Tell(MessageType::Error, text, details);
}

void ShowWarningBox(const QString& text, const QString& details)
{
    Tell(MessageType::Warning, text, details);
}

void ShowInformationBox(const QString& text, const QString& details)
{
    Tell(MessageType::Information, text, details);
}

void ShowPlainMessage(const QString& text, const QString& details)
{
    Tell(MessageType::Plain, text, details);
}

bool ConfirmYesNo(const QString& text)
{
    return Ask(text, YesNoButtons) == ModalResult::Yes;
}

// Closing the box in another way than by Yes, such as Cancel, counts as No too.
bool ConfirmYesNoDefaultingToNo(const QString& text)
{
    return Ask(text, YesNoButtons, ModalResult::No) == ModalResult::Yes;
}

bool ConfirmOkCancel(const QString& text)
{
    return Ask(text, OkCancelButtons) == ModalResult::Ok;
}

ModalResult AskYesNoCancel(const QString& text)
{
    return Ask(text, YesNoCancelButtons);
}

// The result stays an int: with the captions "Keep" and "Replace", the second gives 102, which no
// ModalResult stands for.
int ShowCustomButtonsDialog(const QString& text, MessageType type, const QStringList& captions)
{
    return ShowMessage({.Text = text, .Type = type, .Buttons = {}, .CustomButtons = captions}).Result;
}

int ShowCustomButtonsDialogWithCheckBox(const QString& text, const QStringList& captions,
                                        const QString& checkBoxCaption, bool& checked)
{
    return ShowWithCheckBox({.Text = text, .Type = MessageType::Confirmation, .Buttons = {}, .CustomButtons = captions},
                            checkBoxCaption, checked);
}

bool InputQueryText(const QString& caption, const QString& prompt, QString& value)
{
    const std::optional<QString> answer = AskText({caption, prompt, value});
    // An empty answer on OK is still an answer and overwrites the value; after a cancel the value
    // is untouched.
    if (answer)
        value = *answer;
    return answer.has_value();
}

// A caller cannot tell a cancel from an accepted default here; InputQueryText tells them apart.
QString InputBoxText(const QString& caption, const QString& prompt, const QString& defaultText, bool masked)
{
    return AskText({caption, prompt, defaultText, masked}).value_or(defaultText);
}

QString NotOpenedText(const QString& fileOrAddress)
{
    return FormatLocalizedText("sNotOpenedOnDesktop", "No program on this computer could open \"%s\".", fileOrAddress);
}

namespace {

/// Warns when the desktop answers that it did not do it, which may come after the call, from the opener's end.
TShellReport WarnUnless(QString text)
{
    // The text is moved into the callback, since the desktop may answer after the function that
    // built it has returned.
    return [text = std::move(text)](bool done) {
        if (done)
            return;
        // The answer may arrive on another thread, which then passes a copy of the text on to the
        // GUI thread.
        if (IsGuiThread())
            ShowWarningBox(text);
        else
            PostToGui([text] { ShowWarningBox(text); });
    };
}

} // namespace

bool OpenOnDesktop(const QString& fileOrAddress)
{
    return ShellOpen(fileOrAddress, {}, WarnUnless(NotOpenedText(fileOrAddress)));
}

bool PrintOnDesktop(const QString& file)
{
    return ShellPrint(file, WarnUnless(FormatLocalizedText("sNotPrintedOnDesktop",
                                                           "No program on this computer could print \"%s\".", file)));
}

void ReportException(const std::exception& error)
{
    // An EAbort ends work on purpose, so it is passed over without a box.
    if (!dynamic_cast<const EAbort*>(&error))
        ShowErrorBox(QString::fromUtf8(error.what()));
}

void ReportException(const std::exception_ptr& error)
{
    // Rethrowing lets the handlers of RunReportingErrors sort the exception, also one that is not
    // a std::exception. An empty pointer reports nothing.
    if (error)
        RunReportingErrors([&] { std::rethrow_exception(error); });
}

// An EAbort gives false as well, though nothing is shown, so false means that the work was not
// finished and not that the user saw an error.
bool RunReportingErrors(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (...) {
        ShowErrorBox(Tr("Unknown error!"));
    }
    return false;
}

} // namespace quillon
