/*
 * Checks the captions and button texts of message boxes, the date popup and the tool bar menu,
 * first with the built-in English and then under a TTestLanguage, which takes lines of identifier
 * and text. Boxes opened through ShowMessageBox and ShowErrorBox are answered by callbacks given
 * to a TDialogScript beforehand; other forms are created directly and read through a TDriver. The
 * language object is a local that lives to the end of its test, so the controls created after it
 * show its texts.
 */
#include "controls/dialogs/message_form.h"
#include "controls/editors/date_edit.h"
#include "controls/support/test_language.h"
#include "controls/support/window_testing.h"

#include "controls/bars/bar_manager.h"
#include "foundation/program_info.h"
#include <QAbstractButton>
#include <QDir>
#include <QMenu>
#include <QPushButton>

namespace quillon::test {
namespace {

QString ButtonText(const TDriver& ui, const QString& name)
{
    return ui.Find<QAbstractButton>(name).text();
}

TEST(ComponentTexts, TheBuiltInEnglishHasNoAcceleratorsOnYesAndNo)
{
    TDialogScript dialogs;
    // Registered before the box opens: the callback reads the texts in the open box and ends by
    // pressing No.
    dialogs.ExpectMessage("Drop?", [](TDriver& ui) {
        EXPECT_EQ(ButtonText(ui, "buYes"), "Yes");
        EXPECT_EQ(ButtonText(ui, "buNo"), "No");
        EXPECT_EQ(ButtonText(ui, "buYesToAll"), "Yes &for all");
        EXPECT_EQ(ButtonText(ui, "buAbort"), "&Abort");
        EXPECT_EQ(ui.Window().windowTitle(), "Confirm");
        ui.Click("buNo");
    });
    ShowMessageBox("Drop?", MessageType::Confirmation, YesNoButtons | MessageButton::YesToAll | MessageButton::Abort);

    // Asks for the whole set at once to reach the buttons that the box above did not show. The
    // form is created without being run, so no script has to answer it.
    const MessageButtons every = MessageButton::Yes | MessageButton::YesToAll | MessageButton::No
                                 | MessageButton::NoToAll | MessageButton::Ok | MessageButton::Retry
                                 | MessageButton::Ignore | MessageButton::All | MessageButton::Abort
                                 | MessageButton::Cancel;
    const auto form = CreateForm<TMessageForm>(TMessageRequest{.Text = "Again?", .Buttons = every});
    const TDriver ui(*form);
    for (const auto& [button, text] : {std::pair{"buOK", "OK"},
                                       {"buCancel", "Cancel"},
                                       {"buNoToAll", "N&o to All"},
                                       {"buRetry", "&Retry"},
                                       {"buIgnore", "&Ignore"},
                                       {"buAll", "A&ll"}})
        EXPECT_EQ(ButtonText(ui, button), text) << button;

    TDateEdit edit;
    // Raising the signal by hand opens the popup, whose buttons are then found below the edit.
    // Without it findChild would return null and the text() calls below would crash.
    edit.ButtonClicked();
    for (const auto& [button, text] : {std::pair{"buToday", "Today"}, {"buNow", "Now"}, {"buClear", "Clear"}})
        EXPECT_EQ(edit.findChild<QPushButton*>(button)->text(), text) << button;
}

TEST(ComponentTexts, ALanguageFileChangesWhatItCarriesAndLeavesTheRest)
{
    // No, Confirm and Clear have no line here and must stay English beside the translated Yes,
    // Error, Details and Today.
    const TTestLanguage language("sYes=Ja\nsError=Fehler\nsDetails=Einzelheiten\nsC_DatePopupToday=Heute\n");
    TDialogScript dialogs;
    dialogs
        .ExpectMessage("Drop?",
                       [](TDriver& ui) {
                           EXPECT_EQ(ButtonText(ui, "buYes"), "Ja");
                           EXPECT_EQ(ButtonText(ui, "buNo"), "No");
                           EXPECT_EQ(ui.Window().windowTitle(), "Confirm");
                           ui.Click("buNo");
                       })
        .ExpectMessage("failed", [](TDriver& ui) {
            EXPECT_EQ(ButtonText(ui, "buDetails"), "Einzelheiten");
            EXPECT_EQ(ui.Window().windowTitle(), "Fehler");
            ui.Click("buOK");
        });
    ShowMessageBox("Drop?", MessageType::Confirmation, YesNoButtons);
    ShowErrorBox("failed", "ORA-00942");

    TDateEdit edit;
    edit.SetShowTime(false);
    edit.ButtonClicked();
    auto* today = edit.findChild<QPushButton*>("buToday");
    ASSERT_TRUE(today);
    EXPECT_EQ(today->text(), "Heute");
    EXPECT_EQ(edit.findChild<QPushButton*>("buClear")->text(), "Clear");
    EXPECT_FALSE(edit.findChild<QPushButton*>("buNow")); // a date without its time
    // The day may turn while the button is pressed.
    const QDate before = QDate::currentDate();
    today->click();
    EXPECT_THAT(edit.Value().date(), testing::AnyOf(before, QDate::currentDate()));
}

TEST(ComponentTexts, EachTextComesFromTheIdentifierOfItsOwn)
{
    // Each identifier gets a text that no other one has, so two controls wired to each other's
    // identifier would show up as a mismatch.
    const TTestLanguage language("sOK=Gut\nsCancel=Lass\nsYes=Ja\nsNo=Nein\nsYesForAll=Ja, alle\nsNoForAll=Nein, alle\n"
                                 "sRetry=Wieder\nsIgnore=Weiter\nsAll=Alle\nsAbort=Ab\nsHelp=Hilfe\nsWarning=Achtung\n"
                                 "sError=Fehler\nsInformation=Hinweis\nsQuestion=Frage\nsC_DatePopupClear=Leeren\n"
                                 "sC_DatePopupNow=Jetzt\nsCustomize=Anpassen...\n");
    ASSERT_TRUE(QDir().mkpath(GetDataFolder() + "Help"));
    // The page carries the number passed as HelpContext below in its name. It is written before
    // the forms are created, because buHelp is expected among their buttons.
    WriteFileSafely(GetDataFolder() + "Help/hs4242.htm", "<html></html>");
    const MessageButtons every = MessageButton::Yes | MessageButton::YesToAll | MessageButton::No
                                 | MessageButton::NoToAll | MessageButton::Ok | MessageButton::Retry
                                 | MessageButton::Ignore | MessageButton::All | MessageButton::Abort
                                 | MessageButton::Cancel;
    for (const auto& [type, caption] : {std::pair{MessageType::Warning, "Achtung"},
                                        {MessageType::Error, "Fehler"},
                                        {MessageType::Information, "Hinweis"},
                                        {MessageType::Confirmation, "Frage"}}) {
        const auto form = CreateForm<TMessageForm>(
            TMessageRequest{.Text = "Again?", .Type = type, .Buttons = every, .HelpContext = 4242});
        EXPECT_EQ(form->windowTitle(), caption);
        // The caption follows the type, but the four forms ask for the same buttons, so the button
        // texts are read from one of them.
        if (type != MessageType::Warning)
            continue;
        const TDriver ui(*form);
        for (const auto& [button, text] : {std::pair{"buOK", "Gut"},
                                           {"buCancel", "Lass"},
                                           {"buYes", "Ja"},
                                           {"buNo", "Nein"},
                                           {"buYesToAll", "Ja, alle"},
                                           {"buNoToAll", "Nein, alle"},
                                           {"buRetry", "Wieder"},
                                           {"buIgnore", "Weiter"},
                                           {"buAll", "Alle"},
                                           {"buAbort", "Ab"},
                                           {"buHelp", "Hilfe"}})
            EXPECT_EQ(ButtonText(ui, button), text) << button;
    }

    TDateEdit edit;
    edit.ButtonClicked();
    ASSERT_TRUE(edit.findChild<QPushButton*>("buNow"));
    EXPECT_EQ(edit.findChild<QPushButton*>("buNow")->text(), "Jetzt");
    EXPECT_EQ(edit.findChild<QPushButton*>("buClear")->text(), "Leeren");

    TBarManager bars;
    bars.AddBar("ToolBar", "Tools");
    // The caller owns the menu, hence the unique_ptr. The entry for customizing is expected at its
    // very end.
    const std::unique_ptr<QMenu> menu(bars.createPopupMenu());
    EXPECT_EQ(menu->actions().last()->text(), "Anpassen...");
}

} // namespace
} // namespace quillon::test
