/*
 * A line edit that records a key press as a shortcut instead of typing it. All keys arrive in
 * `event`, which either leaves them to the base class or swallows them and calls `SetValue`; the
 * text only mirrors the value.
 */
#include "controls/editors/hot_key_edit.h"

#include "foundation/localized_text.h"

#include <QKeyEvent>

namespace quillon {
namespace {

// Shift does not count, so Shift+Tab still moves the focus, while Ctrl+Tab can be recorded.
bool BelongsToDialog(const QKeyEvent& event)
{
    const QList<int> keys{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
    return keys.contains(event.key()) && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

THotKeyEdit::THotKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(Tr("None"));
    // The menu, drops and input methods could put in text that belongs to no value.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void THotKeyEdit::SetValue(TShortCut shortCut)
{
    const bool changed = std::exchange(m_value, shortCut) != shortCut;
    setText(ShortCutToText(shortCut));
    if (changed)
        emit ValueChanged();
}

bool THotKeyEdit::event(QEvent* event)
{
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    const auto* key = isKey ? static_cast<QKeyEvent*>(event) : nullptr;
    if (!key || BelongsToDialog(*key) || isReadOnly())
        return QLineEdit::event(event);
    // Accepting the override keeps the key from triggering a shortcut of the window; Qt then
    // delivers it as a key press, which is recorded below.
    event->accept();
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    if (key->keyCombination() == QKeyCombination(Qt::Key_Backspace))
        SetValue(TShortCut::None);
    else if (key->key() == Qt::Key_Pause) // like the lock keys, it is no part of a shortcut
        return true;
    else if (const TShortCut pressed = KeyToShortCut(key->keyCombination()); !ShortCutToText(pressed).isEmpty())
        SetValue(pressed);
    // Also for keys that change nothing, so that they are not typed as text.
    return true;
}

} // namespace quillon
