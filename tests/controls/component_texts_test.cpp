#include "controls/dialogs/message_form.h"
#include "controls/editors/date_edit.h"
#include "controls/support/test_language.h"
#include "controls/support/window_testing.h"

#include <QAbstractButton>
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
    dialogs.ExpectMessage("Drop?", [](TDriver& ui) {
        EXPECT_EQ(ButtonText(ui, "buYes"), "Yes");
        EXPECT_EQ(ButtonText(ui, "buNo"), "No");
        EXPECT_EQ(ButtonText(ui, "buYesToAll"), "Yes &for all");
        EXPECT_EQ(ButtonText(ui, "buAbort"), "&Abort");
        EXPECT_EQ(ui.Window().windowTitle(), "Confirm");
        ui.Click("buNo");
    });
    ShowMessageBox("Drop?", MessageType::Confirmation, YesNoButtons | MessageButton::YesToAll | MessageButton::Abort);
}

TEST(ComponentTexts, ALanguageFileChangesWhatItCarriesAndLeavesTheRest)
{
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

} // namespace
} // namespace quillon::test
