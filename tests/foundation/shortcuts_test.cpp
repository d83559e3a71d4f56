/*
 * Checks that a shortcut converts both ways between its number, its text and Qt's key combination,
 * and that whatever cannot be a shortcut becomes TShortCut::None.
 */
#include "foundation/shortcuts.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(Shortcuts, ConvertBetweenValueTextAndKeys)
{
    struct Case {
        int Value;
        const char* Text;
        QKeyCombination Keys;
    };
    // The modifiers are bits above the key's code. 24652 is 0x604C: 0x4C is "L", 0x2000 is Shift
    // and 0x4000 is Ctrl; 0xC030 adds 0x8000 for Alt to Ctrl and "0".
    for (const auto& [value, text, keys] :
         {Case{0xC030, "Ctrl+Alt+0", Qt::CTRL | Qt::ALT | Qt::Key_0}, Case{0x0078, "F9", Qt::Key_F9},
          Case{24652, "Shift+Ctrl+L", Qt::SHIFT | Qt::CTRL | Qt::Key_L},
          Case{0x202E, "Shift+Del", Qt::SHIFT | Qt::Key_Delete},
          Case{0x006B, "Num +", Qt::KeypadModifier | Qt::Key_Plus}, Case{0x0087, "F24", Qt::Key_F24}}) {
        const auto shortCut = static_cast<TShortCut>(value);
        EXPECT_EQ(TextToShortCut(text), shortCut) << text;
        EXPECT_EQ(ShortCutToText(shortCut), text);
        EXPECT_EQ(ShortCutToKeySequence(shortCut), QKeySequence(keys)) << text;
        EXPECT_EQ(KeySequenceToShortCut(keys), shortCut) << text;
    }
    // Qt may report the character typed with Shift, here ")", while the shortcut keeps the key
    // "0". The text is read in any case and with its modifiers in another order.
    EXPECT_EQ(KeyToShortCut(Qt::SHIFT | Qt::CTRL | Qt::Key_ParenRight), TextToShortCut("ctrl+shift+0"));
    EXPECT_EQ(TextToShortCut("Ctrl+"), TShortCut::None);
    // A key that no value can hold, or one held with the system key, is no shortcut.
    for (const QKeyCombination keys :
         {Qt::META | Qt::Key_A, Qt::META | Qt::CTRL | Qt::Key_F9, QKeyCombination(Qt::Key_LaunchMail)})
        EXPECT_EQ(KeyToShortCut(keys), TShortCut::None) << QKeySequence(keys).toString().toStdString();
    EXPECT_EQ(KeySequenceToShortCut(QKeySequence()), TShortCut::None);
}

} // namespace
} // namespace quillon
