/*
 * Feeds scripted answers to the save prompt and checks for each whether the caller may go on,
 * whether the save callback ran, and that exactly one message was shown.
 */
#include "foundation/ask_to_save.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(AskToSave, GoesOnAfterASuccessfulSaveOrNoAndStaysOnCancelOrAFailedSave)
{
    struct Case {
        std::optional<ModalResult> Answer;
        bool Saves;
        bool GoesOn;
        bool Saved;
    };
    for (const Case& c : {Case{ModalResult::Yes, true, true, true}, Case{ModalResult::Yes, false, false, true},
                          Case{ModalResult::No, true, true, false}, Case{ModalResult::Cancel, true, false, false},
                          Case{std::nullopt, true, false, false}}) {
        test::TScriptedMessages messages;
        // With nothing queued, the prompt must act as on Cancel: no save and no going on.
        if (c.Answer)
            messages.Answers.push_back(*c.Answer);
        bool saved = false;
        // The comma expression records the call before returning the result, so a failed save
        // still counts as run.
        EXPECT_EQ(AskToSave("Save changes?", [&] { return saved = true, c.Saves; }), c.GoesOn)
            << int(c.Answer.value_or(ModalResult::None));
        EXPECT_EQ(saved, c.Saved);
        ASSERT_EQ(messages.Shown.size(), 1u);
        EXPECT_EQ(messages.Shown[0].Text, "Save changes?");
        EXPECT_EQ(messages.Shown[0].Buttons, YesNoCancelButtons);
    }
}

} // namespace
} // namespace quillon
