#pragma once

#include <QKeySequence>
#include <QString>

namespace quillon {

/// A shortcut as it is stored: a virtual-key code in the low byte, plus 0x2000 for Shift, 0x4000 for Ctrl and 0x8000
/// for Alt. "F9" is TShortCut{0x0078}.
enum class TShortCut : quint16 { None = 0 };

/// Reads modifiers in any order and a key name, such as "Shift+Ctrl+Del", in any case; None for anything else.
TShortCut TextToShortCut(const QString& text);
/// "Shift+", "Ctrl+", "Alt+" and the key name; empty for None and for a key without a name.
QString ShortCutToText(TShortCut shortCut);

QKeySequence ShortCutToKeySequence(TShortCut shortCut);
/// The first stroke of the sequence; None when it has no code.
TShortCut KeySequenceToShortCut(const QKeySequence& sequence);
/// The shortcut of a key event's `keyCombination()`. The symbol on a shifted key (Shift+")") counts as the key ("0").
TShortCut KeyToShortCut(QKeyCombination key);

} // namespace quillon
