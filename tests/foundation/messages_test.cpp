/*
 * Runs the message functions against a scripted presenter instead of real windows. While a
 * TScriptedMessages lives, each box becomes a TMessageRequest in its Shown list, and a question
 * takes its result from the Answers queued beforehand. The first test compares the recorded
 * requests with a table, the second feeds in answers and checks what the callers get back.
 */
#include "foundation/messages.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillon {
namespace {

TEST(Messages, EachBoxTellsItsKindAndOffersItsButtons)
{
    struct Case {
        const char* Name;
        std::function<void()> Show;
        MessageType Type;
        MessageButtons Buttons;
        ModalResult Default;
    };
    const Case cases[] = {
        {"error", [] { ShowErrorBox("text", "more"); }, MessageType::Error, MessageButton::Ok, ModalResult::None},
        {"warning", [] { ShowWarningBox("text", "more"); }, MessageType::Warning, MessageButton::Ok, ModalResult::None},
        {"information", [] { ShowInformationBox("text", "more"); }, MessageType::Information, MessageButton::Ok,
         ModalResult::None},
        {"plain", [] { ShowPlainMessage("text", "more"); }, MessageType::Plain, MessageButton::Ok, ModalResult::None},
        {"yes or no", [] { ConfirmYesNo("text"); }, MessageType::Confirmation, YesNoButtons, ModalResult::None},
        {"yes or no, no first", [] { ConfirmYesNoDefaultingToNo("text"); }, MessageType::Confirmation, YesNoButtons,
         ModalResult::No},
        {"ok or cancel", [] { ConfirmOkCancel("text"); }, MessageType::Confirmation, OkCancelButtons,
         ModalResult::None},
        {"yes, no or cancel", [] { AskYesNoCancel("text"); }, MessageType::Confirmation, YesNoCancelButtons,
         ModalResult::None},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each row keeps the count below at one and stops a request of an
        // earlier row from being compared.
        test::TScriptedMessages messages;
        c.Show();
        // This must stop the test on failure, since front() on an empty list is undefined.
        ASSERT_EQ(messages.Shown.size(), 1u) << c.Name;
        const TMessageRequest& shown = messages.Shown.front();
        EXPECT_EQ(shown.Text, "text") << c.Name;
        EXPECT_EQ(shown.Type, c.Type) << c.Name;
        EXPECT_EQ(shown.Buttons, c.Buttons) << c.Name;
        EXPECT_EQ(shown.Default, c.Default) << c.Name;
        EXPECT_EQ(shown.Details, c.Type == MessageType::Confirmation ? "" : "more") << c.Name;
        // Only a plain message comes without the sound of its kind.
        EXPECT_EQ(shown.Beep, c.Type != MessageType::Plain) << c.Name;
    }
}

TEST(Messages, AQuestionAnswersAsTheUserPressed)
{
    // Each row holds the button pressed, what a yes-or-no question returns for it and what an
    // ok-or-cancel question returns. Ok, for instance, is no Yes, so it gives false and true.
    for (const auto& [answer, yes, ok] : {std::tuple{ModalResult::Yes, true, false},
                                          {ModalResult::No, false, false},
                                          {ModalResult::Ok, false, true},
                                          {ModalResult::Cancel, false, false}}) {
        test::TScriptedMessages messages;
        // One answer for each of the four questions below.
        messages.Answers = {answer, answer, answer, answer};
        EXPECT_EQ(ConfirmYesNo("q"), yes) << int(answer);
        EXPECT_EQ(ConfirmYesNoDefaultingToNo("q"), yes) << int(answer);
        EXPECT_EQ(ConfirmOkCancel("q"), ok) << int(answer);
        EXPECT_EQ(AskYesNoCancel("q"), answer);
    }
}

} // namespace
} // namespace quillon
