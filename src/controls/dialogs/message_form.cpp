/*
 * Builds and shows modal message boxes and a one-line text prompt from request objects. The
 * presenter creates a form for each request and runs it: the constructor lays out the dialog, and
 * the run step announces the form, shows it and turns the modal result into the answer. Both forms
 * take their standard buttons from one table and announce themselves through the same static
 * event.
 */
#include "controls/dialogs/message_form.h"

#include "controls/forms/layout.h"
#include "controls/forms/named_controls.h"
#include "foundation/localized_text.h"
#include "foundation/program_info.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quillon {
namespace {

constexpr int IconSize = 32;
constexpr int MinimumTextWidth = 40; // in characters
constexpr int MaximumTextWidth = 85;
constexpr int MaximumTextLines = 20;

struct TButtonKind {
    MessageButton Button;
    ModalResult Result;
    const char* Name;
    const char* Identifier;
    const char* Caption;
};

// The order here is the order on the screen, whatever the request says, and the first wanted entry
// starts as the default button. The TMessageForm constructor finds buttons again by these names,
// so they must stay unique.
constexpr TButtonKind ButtonKinds[] = {
    {MessageButton::Yes, ModalResult::Yes, "buYes", "sYes", "Yes"},
    {MessageButton::YesToAll, ModalResult::YesToAll, "buYesToAll", "sYesForAll", "Yes &for all"},
    {MessageButton::No, ModalResult::No, "buNo", "sNo", "No"},
    {MessageButton::NoToAll, ModalResult::NoToAll, "buNoToAll", "sNoForAll", "N&o to All"},
    {MessageButton::Ok, ModalResult::Ok, "buOK", "sOK", "OK"},
    {MessageButton::Retry, ModalResult::Retry, "buRetry", "sRetry", "&Retry"},
    {MessageButton::Ignore, ModalResult::Ignore, "buIgnore", "sIgnore", "&Ignore"},
    {MessageButton::All, ModalResult::All, "buAll", "sAll", "A&ll"},
    {MessageButton::Abort, ModalResult::Abort, "buAbort", "sAbort", "&Abort"},
    {MessageButton::Cancel, ModalResult::Cancel, "buCancel", "sCancel", "Cancel"},
};

struct TTypeLook {
    MessageType Type;
    const char* IconName;
    const char* Identifier;
    const char* Caption;
};

constexpr TTypeLook TypeLooks[] = {
    {MessageType::Warning, "message-warning", "sWarning", "Warning"},
    {MessageType::Error, "message-error", "sError", "Error"},
    {MessageType::Information, "message-information", "sInformation", "Information"},
    {MessageType::Confirmation, "message-question", "sQuestion", "Confirm"},
};

std::vector<QWidget*> CreateStandardButtons(TControlHost* form, MessageButtons wanted)
{
    std::vector<QWidget*> buttons;
    for (const TButtonKind& kind : ButtonKinds) {
        if (wanted & kind.Button) {
            buttons.push_back(MakeControl<QPushButton>(form, kind.Name, GetLocalizedText(kind.Identifier, kind.Caption),
                                                       with::Result(kind.Result)));
        }
    }
    return buttons;
}

/// The first one is the default.
Row ButtonRow(const std::vector<QWidget*>& buttons, const TLayoutItem& leftmost = {})
{
    // Needs at least one button, and the first must be a QPushButton, as static_cast does not
    // check it.
    static_cast<QPushButton*>(buttons.front())->setDefault(true);
    std::vector<TLayoutItem> items{leftmost, Stretch{}};
    items.insert(items.end(), buttons.begin(), buttons.end());
    return Row(items);
}

class TMessagePresenter : public IMessagePresenter {
public:
    TMessageAnswer ShowMessage(const TMessageRequest& request) override
    {
        return CreateForm<TMessageForm>(request)->Execute();
    }

    std::optional<QString> AskText(const TInputRequest& request) override
    {
        return CreateForm<TInputForm>(request)->Execute();
    }
};

} // namespace

// Declared for the base form, so that handlers can take both kinds of dialog; TInputForm::Execute
// raises it too.
Event<TKeshBaseForm&> TMessageForm::OnFormCreated;

TMessageForm::TMessageForm(const TMessageRequest& request) : Request(request)
{
    const auto look = std::ranges::find(TypeLooks, request.Type, &TTypeLook::Type);
    TLayoutItem icon;
    SetCaption(QApplication::applicationDisplayName());
    // A type without an entry has no icon and keeps the application's name as its caption. A
    // caption in the request is set last and wins over both.
    if (look != std::end(TypeLooks)) {
        SetCaption(GetLocalizedText(look->Identifier, look->Caption));
        auto* picture = new QLabel;
        picture->setPixmap(Icon(look->IconName).pixmap(IconSize));
        picture->setAlignment(Qt::AlignTop);
        picture->setContentsMargins(0, 0, IconSize / 4, 0);
        icon = picture;
    }
    if (!request.Caption.isEmpty())
        SetCaption(request.Caption);
    SetHelpContext(this, request.HelpContext);

    // The box is made even when the request wants none, because Execute reads its state in any
    // case; HasCheckBox decides just whether it is laid out.
    m_checkBox = MakeControl<QCheckBox>(this, "chBox",
                                        request.CheckBoxCaption.isEmpty() ? Tr("Don't show this message again")
                                                                          : request.CheckBoxCaption);
    m_checkBox->setChecked(request.Checked);
    m_details = MakeControl<QPlainTextEdit>(this, "meDetails", request.Details, with::ReadOnly, with::Hidden);
    m_details->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_details->setTabChangesFocus(true);

    const std::vector<QWidget*> buttons = CreateButtons();
    Lay(this, Column{Row{icon, Grow{Column{CreateText(), request.HasCheckBox ? m_checkBox : nullptr}}}, Gap{},
                     ButtonRow(buttons, request.Details.isEmpty() ? nullptr : CreateDetailsButton()), m_details});
    // The first button is preferred unless request.Default matches a standard button made here;
    // custom buttons are not in the table, so with them the first one stays. The first loses its
    // mark before the other gets it, which also works when both are the same button.
    QWidget* preferred = buttons.front();
    for (const TButtonKind& kind : ButtonKinds) {
        auto* button = kind.Result == request.Default ? findChild<QPushButton*>(kind.Name) : nullptr;
        if (button && std::ranges::find(buttons, button) != buttons.end()) {
            static_cast<QPushButton*>(buttons.front())->setDefault(false);
            button->setDefault(true);
            preferred = button;
        }
    }
    SetActiveControl(preferred);
}

QWidget* TMessageForm::CreateText()
{
    const QFontMetrics metrics = fontMetrics();
    // The text is wrapped at this width and measured, and the height of 0 sets no limit. With an
    // average character of 7 pixels the room is 595 pixels wide; with a line spacing of 16, a text
    // higher than 320 pixels gets the scrolling memo.
    const QRect room(0, 0, MaximumTextWidth * metrics.averageCharWidth(), 0);
    const QSize size = metrics.boundingRect(room, Qt::TextWordWrap | Qt::TextExpandTabs, Request.Text).size();
    // A long text, or one with a word that cannot be wrapped, scrolls and does not push the buttons off the screen.
    if (size.height() > MaximumTextLines * metrics.lineSpacing() || size.width() > room.width()) {
        auto* memo = new QPlainTextEdit(Request.Text);
        memo->setReadOnly(true);
        memo->setTabChangesFocus(true);
        memo->setMinimumWidth(room.width());
        return memo;
    }
    auto* label = new QLabel(Request.Text);
    // Characters that look like markup are shown as they stand.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    // At least the measured width, so that the label does not wrap into more lines than were
    // measured.
    label->setMinimumWidth(std::max(size.width() + 2, MinimumTextWidth * metrics.averageCharWidth()));
    label->setMinimumHeight(std::max(size.height(), IconSize));
    return label;
}

std::vector<QWidget*> TMessageForm::CreateButtons()
{
    std::vector<QWidget*> buttons;
    for (int i = 0; i < Request.CustomButtons.size(); ++i) {
        // Results count up from FirstCustomButton, so the third button gives FirstCustomButton +
        // 2.
        buttons.push_back(MakeControl<QPushButton>(this, Format("buCustom%d", i), Request.CustomButtons[i],
                                                   with::Result(ModalResult(FirstCustomButton + i))));
    }
    if (buttons.empty())
        buttons = CreateStandardButtons(this, Request.Buttons ? Request.Buttons : MessageButton::Ok);
    // Help appears only when a topic file is found. It is added last and given no modal result
    // here, so its click shows the topic and is not an answer.
    if (!FindHelpTopicFile(Request.HelpContext).isEmpty()) {
        auto* help = MakeControl<QPushButton>(this, "buHelp", GetLocalizedText("sHelp", "&Help"));
        WhenClicked(help, [this] { ShowHelpTopic(Request.HelpContext); });
        buttons.push_back(help);
    }
    return buttons;
}

QWidget* TMessageForm::CreateDetailsButton()
{
    auto* button = MakeControl<QPushButton>(this, "buDetails", GetLocalizedText("sDetails", "Details"));
    button->setCheckable(true);
    WhenChanged(button, [this, button] {
        m_details->setVisible(button->isChecked());
        // The layout must take in the shown or hidden details first, or sizeHint() could still
        // give the old height. The width stays as it is.
        layout()->activate();
        resize(width(), sizeHint().height());
    });
    return button;
}

bool TMessageForm::FormKeyDown(QKeyEvent& event)
{
    // A focused text field keeps the shortcut for its own selection; elsewhere it copies the whole
    // message, with the details after a blank line.
    if (!event.matches(QKeySequence::Copy) || qobject_cast<QPlainTextEdit*>(focusWidget()))
        return TKeshBaseForm::FormKeyDown(event);
    QApplication::clipboard()->setText(Request.Details.isEmpty() ? Request.Text
                                                                 : Request.Text + "\n\n" + Request.Details);
    return true;
}

TMessageAnswer TMessageForm::Execute()
{
    // Raised here and not in the constructor, so handlers get a form that is complete and not yet
    // shown.
    OnFormCreated(*this);
    if (Request.Beep)
        QApplication::beep();
    const ModalResult result = ShowModal();
    return {static_cast<int>(result), m_checkBox->isChecked()};
}

TInputForm::TInputForm(const TInputRequest& request)
    : Request(request), m_edit(MakeControl<QLineEdit>(this, "edValue", request.Text))
{
    SetCaption(request.Caption);
    SetDefaultSize(380, 0);
    if (request.Masked)
        with::Password(m_edit);
    m_edit->selectAll();
    Lay(this, Column{request.Prompt, m_edit, Gap{}, ButtonRow(CreateStandardButtons(this, OkCancelButtons))});
}

std::optional<QString> TInputForm::Execute()
{
    TMessageForm::OnFormCreated(*this);
    // OK on an empty field gives an empty string, while any other result gives no value, so
    // callers can tell the two apart.
    return ShowModal() == ModalResult::Ok ? std::optional(m_edit->text()) : std::nullopt;
}

std::unique_ptr<IMessagePresenter> CreateMessagePresenter()
{
    return std::make_unique<TMessagePresenter>();
}

} // namespace quillon
