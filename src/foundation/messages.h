#pragma once

// Messages and questions to the user, callable from any folder and any thread. They are shown on the GUI thread by the
// presenter that the widget kit installs; a worker waits for the answer. Without a presenter a message goes to the
// standard error output and every question is cancelled.

#include <QFlags>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace quillon {

enum class MessageType { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Plain = 4 };

/// How a modal window or a message was closed.
enum class ModalResult {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    All = 8,
    NoToAll = 9,
    YesToAll = 10,
};

enum class MessageButton {
    Yes = 1,
    No = 2,
    Ok = 4,
    Cancel = 8,
    Abort = 16,
    Retry = 32,
    Ignore = 64,
    All = 128,
    NoToAll = 256,
    YesToAll = 512,
};
Q_DECLARE_FLAGS(MessageButtons, MessageButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageButtons)

inline constexpr MessageButtons YesNoButtons = MessageButton::Yes | MessageButton::No;
inline constexpr MessageButtons YesNoCancelButtons = YesNoButtons | MessageButton::Cancel;
inline constexpr MessageButtons OkCancelButtons = MessageButton::Ok | MessageButton::Cancel;

/// The result of the first button with a caption of its own; the others follow.
inline constexpr int FirstCustomButton = 101;

struct TMessageRequest {
    QString Text{};
    MessageType Type = MessageType::Plain;
    MessageButtons Buttons = MessageButton::Ok;
    QStringList CustomButtons{}; ///< shown in place of Buttons when there are any
    QString Details{};           ///< behind a Details button when not empty
    QString Caption{};           ///< empty for the caption of the type
    int HelpContext = 0;
    bool Beep = false;
    bool HasCheckBox = false;
    QString CheckBoxCaption{}; ///< empty for the default caption
    bool Checked = false;
    /// The button that Enter presses; None for the first one.
    ModalResult Default = ModalResult::None;
};

struct TMessageAnswer {
    /// A ModalResult, or FirstCustomButton plus the index of a custom button.
    int Result = static_cast<int>(ModalResult::Cancel);
    bool Checked = false;
};

struct TInputRequest {
    QString Caption{};
    QString Prompt{};
    QString Text{};
    bool Masked = false;
};

/// Shows the messages; always called on the GUI thread.
class IMessagePresenter {
public:
    virtual ~IMessagePresenter() = default;
    virtual TMessageAnswer ShowMessage(const TMessageRequest& request) = 0;
    /// Nothing when the user cancels.
    virtual std::optional<QString> AskText(const TInputRequest& request) = 0;
};

/// Installs a presenter, which stays its caller's, and returns the previous one.
IMessagePresenter* SetMessagePresenter(IMessagePresenter* presenter);

TMessageAnswer ShowMessage(const TMessageRequest& request);
ModalResult ShowMessageBox(const QString& text, MessageType type, MessageButtons buttons, int helpContext = 0,
                           const QString& caption = {});
ModalResult ShowMessageBoxWithCheckBox(const QString& text, MessageType type, MessageButtons buttons,
                                       const QString& details, bool& checked, const QString& checkBoxCaption = {},
                                       int helpContext = 0, ModalResult defaultButton = ModalResult::None);

void ShowErrorBox(const QString& text, const QString& details = {});
void ShowWarningBox(const QString& text, const QString& details = {});
void ShowInformationBox(const QString& text, const QString& details = {});
void ShowPlainMessage(const QString& text, const QString& details = {});

bool ConfirmYesNo(const QString& text);
/// For what cannot be undone: Enter answers No.
bool ConfirmYesNoDefaultingToNo(const QString& text);
bool ConfirmOkCancel(const QString& text);
ModalResult AskYesNoCancel(const QString& text);

/// FirstCustomButton plus the index of the pressed button; 2 when the box is closed without one.
int ShowCustomButtonsDialog(const QString& text, MessageType type, const QStringList& captions);
int ShowCustomButtonsDialogWithCheckBox(const QString& text, const QStringList& captions,
                                        const QString& checkBoxCaption, bool& checked);

/// True on OK, and value then holds the answer.
bool InputQueryText(const QString& caption, const QString& prompt, QString& value);
/// The answer, or the default text when the user cancels.
QString InputBoxText(const QString& caption, const QString& prompt, const QString& defaultText, bool masked = false);

/// The line that tells that no program of the desktop opened a file or an address.
QString NotOpenedText(const QString& fileOrAddress);
/// Hands a file, a folder or an address to the desktop, and tells the user when no program took it, also when the
/// desktop's opener finds that only after it started. False when nothing was started.
bool OpenOnDesktop(const QString& fileOrAddress);
/// Hands a file to the desktop's printing, and tells the user when no program printed it. False when nothing was
/// started.
bool PrintOnDesktop(const QString& file);

/// Shows an exception's message in the error box; a silent abort shows nothing.
void ReportException(const std::exception& error);
void ReportException(const std::exception_ptr& error);
/// Runs work and reports what it throws. False when it threw.
bool RunReportingErrors(const std::function<void()>& work);

} // namespace quillon
