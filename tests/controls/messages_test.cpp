/*
 * Checks the message and input dialogs by what they answer to their callers and by what they show.
 * Where a call waits for an answer, a dialog script is filled beforehand with what to expect and
 * how to respond, in the order in which the dialogs will open; the call then returns as if a user
 * had answered. Where only the look matters, the form is created directly from a request and
 * examined through a driver. The gallery test saves pictures of typical forms.
 */
#include "controls/dialogs/message_form.h"
#include "controls/support/window_testing.h"
#include "foundation/files.h"
#include "foundation/program_info.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

namespace quillon::test {
namespace {

TEST(MessageForm, AnswersThePressedButtonAndTheCheckBox)
{
    TDialogScript dialogs;
    // An expectation holds either a ready answer or a function that works the dialog by its keys
    // and buttons. The script has to be complete before the first call, as the calls below do not
    // return until their dialog is answered.
    dialogs.ExpectMessage("Save?", ModalResult::No)
        .ExpectMessage("Drop?", [](TDriver& ui) { ui.Press("Esc"); })
        .ExpectMessage("Quit?", [](TDriver& ui) { ui.Click("chBox").Click("buOK"); })
        .ExpectMessage("Which?", [](TDriver& ui) { ui.Click("buCustom1"); });
    EXPECT_EQ(AskYesNoCancel("Save?"), ModalResult::No);
    EXPECT_FALSE(ConfirmYesNo("Drop?"));
    bool checked = false;
    EXPECT_EQ(ShowMessageBoxWithCheckBox("Quit?", MessageType::Confirmation, OkCancelButtons, {}, checked),
              ModalResult::Ok);
    EXPECT_TRUE(checked);
    // Custom buttons are named from 0, so buCustom1 is the second one, "That", and its answer is
    // 102.
    EXPECT_EQ(ShowCustomButtonsDialog("Which?", MessageType::Warning, {"This", "That"}), 102);
}

TEST(MessageForm, EnterPressesTheDefaultButton)
{
    TDialogScript dialogs;
    // One expectation for each of the four calls below. Return presses no named button, so the
    // answers show which button was the default.
    for (int i = 0; i < 4; ++i)
        dialogs.ExpectMessage("?", [](TDriver& ui) { ui.Press("Return"); });
    EXPECT_TRUE(ConfirmYesNo("Save?"));
    EXPECT_FALSE(ConfirmYesNoDefaultingToNo("Drop?"));
    bool checked = false;
    // The default is given against the usual order: Return answers Cancel although OK is there
    // too, and No in the call after it.
    EXPECT_EQ(ShowMessageBoxWithCheckBox("Commit?", MessageType::Confirmation, OkCancelButtons, {}, checked, {}, 0,
                                         ModalResult::Cancel),
              ModalResult::Cancel);
    EXPECT_EQ(ShowMessageBoxWithCheckBox("Commit?", MessageType::Confirmation, YesNoButtons, {}, checked, {}, 0,
                                         ModalResult::No),
              ModalResult::No);
}

TEST(MessageForm, OffersHelpOnlyWhereItsTopicHasAPage)
{
    ASSERT_TRUE(QDir().mkpath(GetDataFolder() + "Help"));
    WriteFileSafely(GetDataFolder() + "Help/hs4242.htm", "<html></html>");
    // Context 4242 has the page written above, 4243 has none, and 0 stands for no topic. Where no
    // help is offered the button is not even created, which is why findChild is asked and not its
    // visibility.
    for (const auto& [context, offered] : {std::pair{4242, true}, {4243, false}, {0, false}}) {
        const auto form = CreateForm<TMessageForm>(TMessageRequest{.Text = "Drop?", .HelpContext = context});
        EXPECT_EQ(form->findChild<QPushButton*>("buHelp") != nullptr, offered) << context;
    }
}

TEST(MessageForm, ShowsDetailsOnDemandAndCopiesBoth)
{
    TDialogScript dialogs;
    // The tags are part of the expected text: a message is shown and copied as plain text, not
    // read as markup.
    dialogs.ExpectMessage("<b>failed</b>", [](TDriver& ui) {
        EXPECT_FALSE(ui.IsShown("meDetails") || ui.IsShown("chBox"));
        EXPECT_TRUE(ui.Click("buDetails").IsShown("meDetails"));
        // With the focus not put into the details, Ctrl+C copies the message, an empty line and
        // the details.
        ui.Press("Ctrl+C").Click("buOK");
    });
    ShowErrorBox("<b>failed</b>", "ORA-00942");
    EXPECT_EQ(QApplication::clipboard()->text(), "<b>failed</b>\n\nORA-00942");

    // In the details, what is selected there.
    dialogs.ExpectMessage("failed", [](TDriver& ui) {
        // The focus decides what Ctrl+C copies, so it has to be in the details before the key is
        // pressed.
        ui.Click("buDetails").Focus("meDetails");
        auto& details = ui.Find<QPlainTextEdit>("meDetails");
        QTextCursor cursor = details.textCursor();
        // From position 4 to 9 of "ORA-00942" are the five digits after the hyphen, "00942".
        cursor.setPosition(4);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        // textCursor() gives a copy, so the selection takes effect only once the cursor is set
        // back.
        details.setTextCursor(cursor);
        ui.Press("Ctrl+C").Click("buOK");
    });
    ShowErrorBox("failed", "ORA-00942");
    EXPECT_EQ(QApplication::clipboard()->text(), "00942");
}

TEST(MessageForm, StaysSmallForAHugeText)
{
    // One text is too high, with 500 lines, and the other too wide, with 5000 letters and no place
    // to break.
    for (const QString& text : {QString("line\n").repeated(500), QString(5000, 'x')}) {
        const auto form = CreateForm<TMessageForm>(TMessageRequest{.Text = text});
        const TDriver ui(*form);
        EXPECT_LT(form->width(), 1000);
        EXPECT_LT(form->height(), 700);
    }
}

TEST(InputForm, ChangesTheValueOnlyOnOk)
{
    TDialogScript dialogs;
    // Three dialogs in turn: one answered with "B", one cancelled (nullopt), and one that has to
    // hide what is typed.
    dialogs.ExpectInput("New name", "B").ExpectInput("New name", std::nullopt).Expect<TInputForm>([](TDriver& ui) {
        EXPECT_EQ(ui.Find<QLineEdit>("edValue").echoMode(), QLineEdit::Password);
        ui.Type("edValue", "tiger").Press("Return");
    });
    QString value = "A";
    EXPECT_TRUE(InputQueryText("Rename", "New name", value));
    EXPECT_FALSE(InputQueryText("Rename", "New name", value));
    // The first call turned "A" into "B"; the cancelled second one left "B" alone.
    EXPECT_EQ(value, "B");
    EXPECT_EQ(InputBoxText("Login", "Password", {}, true), "tiger");
}

TEST(GalleryMessages, MessageAndInput)
{
    SavePicture(*CreateForm<TMessageForm>(TMessageRequest{.Text = "Are you sure you wish to quit Quillon?",
                                                          .Type = MessageType::Confirmation,
                                                          .Buttons = OkCancelButtons,
                                                          .HasCheckBox = true}),
                "controls-question");
    const auto error = CreateForm<TMessageForm>(TMessageRequest{
        .Text = "ORA-02292: integrity constraint (HR.EMP_DEPT_FK) violated - child record found. The department still "
                "has employees, so it cannot be deleted.",
        .Type = MessageType::Error,
        .Details = "DELETE FROM HR.DEPARTMENTS\nWHERE DEPARTMENT_ID = 10"});
    // The details are closed at first, so they are opened to be in the picture.
    TDriver(*error).Click("buDetails");
    SavePicture(*error, "controls-error");
    SavePicture(*CreateForm<TInputForm>(TInputRequest{"Rename", "New name of the table", "EMPLOYEES"}),
                "controls-input");
}

TEST(MessageForm, ShowsItsCaptionItsOneDefaultButtonAndItsCheckBoxAsAsked)
{
    const auto form = CreateForm<TMessageForm>(TMessageRequest{.Text = "Drop?",
                                                               .Type = MessageType::Warning,
                                                               .Buttons = YesNoButtons,
                                                               .Caption = "Drop Table",
                                                               .HasCheckBox = true,
                                                               .Checked = true,
                                                               .Default = ModalResult::No});
    const TDriver ui(*form);
    EXPECT_EQ(form->windowTitle(), "Drop Table");
    EXPECT_FALSE(ui.Find<QPushButton>("buYes").isDefault());
    EXPECT_TRUE(ui.Find<QPushButton>("buNo").isDefault());
    EXPECT_TRUE(ui.IsChecked("chBox"));
    // Without a CheckBoxCaption the box gets this standard wording; the next form brings its own.
    EXPECT_EQ(ui.Text("chBox"), "Don't show this message again");
    const auto own = CreateForm<TMessageForm>(
        TMessageRequest{.Text = "Create?", .HasCheckBox = true, .CheckBoxCaption = "Create public synonym"});
    EXPECT_EQ(TDriver(*own).Text("chBox"), "Create public synonym");

    // An empty set of buttons still gives an OK button, or the message could not be answered, and
    // a missing caption gives way to the application's name.
    const auto plain = CreateForm<TMessageForm>(TMessageRequest{.Text = "Done.", .Buttons = {}});
    const TDriver done(*plain);
    EXPECT_TRUE(done.IsShown("buOK"));
    EXPECT_EQ(plain->windowTitle(), QApplication::applicationDisplayName());
}

TEST(InputForm, WhatIsTypedTakesThePlaceOfTheOldValue)
{
    TDialogScript dialogs;
    dialogs.Expect<TInputForm>([](TDriver& ui) {
        // The keys go straight to the field, with nothing cleared before. Unless the form selects
        // the old value as it opens, the result would hold "EMP" as well as "DEPT".
        QTest::keyClicks(&ui.Find<QLineEdit>("edValue"), "DEPT");
        ui.Press("Return");
    });
    QString value = "EMP";
    EXPECT_TRUE(InputQueryText("Rename", "New name", value));
    EXPECT_EQ(value, "DEPT");
}

} // namespace
} // namespace quillon::test
