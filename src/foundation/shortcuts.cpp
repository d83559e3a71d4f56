/*
 * Converts a shortcut between its stored number, its text and Qt's key combination, all through
 * one table of keys. The low byte of the number is the key code and three higher bits are the
 * modifiers, so 0x4053 is Ctrl+S. Each conversion finds a row by code, name or Qt key and then
 * carries the modifiers over. The first matching row wins, which makes the order of the table
 * matter.
 */
#include "foundation/shortcuts.h"
#include "foundation/text.h"

#include <vector>

namespace quillon {
namespace {

constexpr int CodeMask = 0x00FF;

struct TModifier {
    int Bit;
    Qt::KeyboardModifier Modifier;
    const char* Prefix;
};

// The order here is the order in written text, so Ctrl and Shift together give "Shift+Ctrl+".
constexpr TModifier Modifiers[] = {
    {0x2000, Qt::ShiftModifier, "Shift+"}, {0x4000, Qt::ControlModifier, "Ctrl+"}, {0x8000, Qt::AltModifier, "Alt+"}};

struct TKey {
    int Code;
    QString Name;
    int Key;
    /// What Qt reports for the key while Shift is held, where that differs.
    int ShiftedKey = 0;
    // Tells apart rows that share a Qt key, such as "5" and "Num 5".
    bool OnKeypad = false;
};

std::vector<TKey> MakeKeys()
{
    // Enter has two rows with one code. Both Qt keys are read as 0x0D, but a lookup by code stops
    // at the first, so Key_Return is what goes back to Qt.
    std::vector<TKey> keys = {
        {0x08, "BkSp", Qt::Key_Backspace},
        {0x09, "Tab", Qt::Key_Tab, Qt::Key_Backtab},
        {0x0D, "Enter", Qt::Key_Return},
        {0x0D, "Enter", Qt::Key_Enter},
        {0x13, "Pause", Qt::Key_Pause},
        {0x1B, "Esc", Qt::Key_Escape},
        {0x20, "Space", Qt::Key_Space},
        {0x21, "PgUp", Qt::Key_PageUp},
        {0x22, "PgDn", Qt::Key_PageDown},
        {0x23, "End", Qt::Key_End},
        {0x24, "Home", Qt::Key_Home},
        {0x25, "Left", Qt::Key_Left},
        {0x26, "Up", Qt::Key_Up},
        {0x27, "Right", Qt::Key_Right},
        {0x28, "Down", Qt::Key_Down},
        {0x2D, "Ins", Qt::Key_Insert},
        {0x2E, "Del", Qt::Key_Delete},
        {0x5D, "Menu", Qt::Key_Menu},
        {0x6A, "Num *", '*', 0, true},
        {0x6B, "Num +", '+', 0, true},
        {0x6D, "Num -", '-', 0, true},
        {0x6E, "Num .", '.', 0, true},
        {0x6F, "Num /", '/', 0, true},
        {0xBA, ";", ';', ':'},
        {0xBB, "=", '=', '+'},
        {0xBC, ",", ',', '<'},
        {0xBD, "-", '-', '_'},
        {0xBE, ".", '.', '>'},
        {0xBF, "/", '/', '?'},
        {0xC0, "`", '`', '~'},
        {0xDB, "[", '[', '{'},
        {0xDC, "\\", '\\', '|'},
        {0xDD, "]", ']', '}'},
        {0xDE, "'", '\'', '"'},
    };
    for (int digit = 0; digit <= 9; ++digit) {
        keys.push_back({0x60 + digit, "Num " + QString::number(digit), '0' + digit, 0, true});
        // The string is indexed by the digit and starts with the sign over 0: digit 1 picks "!"
        // and digit 9 picks "(".
        keys.push_back({'0' + digit, QString::number(digit), '0' + digit, ")!@#$%^&*("[digit]});
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        keys.push_back({letter, QChar(letter), letter});
    // The codes run from 0x70 for F1 to 0x87 for F24.
    for (int index = 0; index < 24; ++index)
        keys.push_back({0x70 + index, 'F' + QString::number(index + 1), Qt::Key_F1 + index});
    return keys;
}

template <class Test>
const TKey* FindKey(Test matches)
{
    // Built on first use and never changed afterwards, so the returned pointers stay valid.
    static const std::vector<TKey> keys = MakeKeys();
    const auto found = std::find_if(keys.begin(), keys.end(), matches);
    return found == keys.end() ? nullptr : &*found;
}

const TKey* KeyOf(TShortCut shortCut)
{
    return FindKey([shortCut](const TKey& key) { return key.Code == (static_cast<int>(shortCut) & CodeMask); });
}

bool Has(TShortCut shortCut, const TModifier& modifier)
{
    return (static_cast<int>(shortCut) & modifier.Bit) != 0;
}

/// Removes one modifier from the front of the text and returns its bit, or 0.
int TakeModifier(QString& text)
{
    for (const TModifier& modifier : Modifiers) {
        const QLatin1String prefix(modifier.Prefix);
        if (text.startsWith(prefix, Qt::CaseInsensitive)) {
            text.remove(0, prefix.size());
            return modifier.Bit;
        }
    }
    return 0;
}

} // namespace

TShortCut TextToShortCut(const QString& text)
{
    QString name = text.trimmed();
    int bits = 0;
    // Prefixes are accepted in any order and case, and a repeated one sets the same bit again.
    // "ctrl+shift+s" collects 0x6000 and leaves "s" for the key lookup.
    while (const int bit = TakeModifier(name))
        bits |= bit;
    const TKey* key = FindKey([&](const TKey& each) { return SameText(each.Name, name); });
    // Modifiers without a known key give None, not a number that holds only modifier bits.
    return key ? static_cast<TShortCut>(bits | key->Code) : TShortCut::None;
}

QString ShortCutToText(TShortCut shortCut)
{
    const TKey* key = KeyOf(shortCut);
    if (!key)
        return {};
    QString text;
    for (const TModifier& modifier : Modifiers) {
        if (Has(shortCut, modifier))
            text += modifier.Prefix;
    }
    return text + key->Name;
}

QKeySequence ShortCutToKeySequence(TShortCut shortCut)
{
    const TKey* key = KeyOf(shortCut);
    if (!key)
        return {};
    // Qt uses the same key value for both digits "5", so only this flag marks the one on the
    // keypad.
    Qt::KeyboardModifiers modifiers = key->OnKeypad ? Qt::KeypadModifier : Qt::NoModifier;
    for (const TModifier& modifier : Modifiers)
        modifiers.setFlag(modifier.Modifier, Has(shortCut, modifier));
    return QKeyCombination(modifiers, static_cast<Qt::Key>(key->Key));
}

TShortCut KeySequenceToShortCut(const QKeySequence& sequence)
{
    // Only the first combination of a sequence is kept.
    return sequence.isEmpty() ? TShortCut::None : KeyToShortCut(sequence[0]);
}

TShortCut KeyToShortCut(QKeyCombination key)
{
    const Qt::KeyboardModifiers held = key.keyboardModifiers();
    const int pressed = key.key();
    // Meta has no bit in the number, so dropping it would turn Meta+S into a plain S. Key 0 must
    // be refused before the search, because it would match every row whose ShiftedKey is 0.
    if (pressed == 0 || held.testFlag(Qt::MetaModifier))
        return TShortCut::None;

    const TKey* found = nullptr;
    if (held.testFlag(Qt::KeypadModifier))
        found = FindKey([=](const TKey& each) { return each.OnKeypad && each.Key == pressed; });
    // This also serves keypad keys without a row of their own, such as the keypad's Enter. With
    // Shift held Qt may report "!" for the key 1; ShiftedKey leads it back to that row, and the
    // result is 0x2031.
    if (!found)
        found = FindKey(
            [=](const TKey& each) { return !each.OnKeypad && (each.Key == pressed || each.ShiftedKey == pressed); });
    if (!found)
        return TShortCut::None;

    // The keypad flag needs no bit, as keypad keys have codes of their own.
    int value = found->Code;
    for (const TModifier& modifier : Modifiers) {
        if (held.testFlag(modifier.Modifier))
            value |= modifier.Bit;
    }
    return static_cast<TShortCut>(value);
}

} // namespace quillon
