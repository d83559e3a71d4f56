/*
 * Turns keys, clicks and changes of focus into editor commands, gutter events and text. Qt first
 * offers a key as a ShortcutOverride, for which ClaimsKey decides, without changing any state,
 * whether the memo takes it ahead of the window's shortcuts. The press itself goes to HandleKey,
 * which runs a command or types the text. m_pendingKey holds the first half of a two-key shortcut
 * between presses; a mouse press or the loss of focus drops it.
 */
#include "foundation/messages.h"
#include "sqleditor/keys/key_mapping.h"
#include "sqleditor/memo/syntax_memo.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace quillon {
namespace {

using enum EditorCommand;

/// The keys that, with Ctrl and Alt, type a character in a keyboard layout and so are no commands there.
constexpr std::pair<QLocale::Language, const char*> KeyMapExceptLayouts[] = {
    {QLocale::Croatian, "EW[Q]FGKL'VBN,.124679\\"},
    {QLocale::Polish, "EUOACSLZXN"},
};

bool TypesCharacter(TShortCut key, QLocale::Language layout)
{
    for (const auto& [language, keys] : KeyMapExceptLayouts) {
        if (language == layout) {
            return std::ranges::any_of(
                QString(keys), [key](QChar name) { return TextToShortCut("Ctrl+Alt+" + QString(name)) == key; });
        }
    }
    return false;
}

/// The rows of a keyboard, by the scan code of their first key.
constexpr std::pair<quint32, std::string_view> KeyRows[] = {
    {10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

/// Another layout has other symbols above the digits, or no Latin letters; then the key's place decides.
TShortCut ShortCutOf(const QKeyEvent& event)
{
    const TShortCut named = KeyToShortCut(event.keyCombination());
    if (!event.modifiers().testFlag(Qt::ControlModifier))
        return named;
    const bool shiftedSymbol = event.modifiers().testFlag(Qt::ShiftModifier) && event.key() != '/';
    for (const auto& [first, keys] : KeyRows) {
        // The subtraction is unsigned, so a scan code below the first of the row wraps to a huge
        // index and fails the test. Code 12 gives index 2 in the first row, thus the key 3. The
        // cast below relies on Qt's codes for digits and capital letters being their ASCII values.
        const quint32 index = event.nativeScanCode() - first;
        if (index < keys.size() && (named == TShortCut::None || (shiftedSymbol && keys[0] == '1')))
            return KeyToShortCut(QKeyCombination(event.modifiers(), Qt::Key(keys[index])));
    }
    return named;
}

bool IsTyping(const QKeyEvent& event)
{
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    const bool alt = event.modifiers().testFlag(Qt::AltModifier);
    const QString text = event.text();
    // Ctrl and Alt together count as typing because AltGr can arrive as that pair; one of them
    // alone does not. The test of the text keeps out keys such as Backspace, whose text is a
    // control character.
    return control == alt && !text.isEmpty() && (text[0].isPrint() || text[0].isHighSurrogate());
}

bool IsModifier(int key)
{
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr;
}

} // namespace

EditorCommand TSyntaxMemo::FindCommand(const TShortKeys& keys) const
{
    return m_keyMapping ? m_keyMapping->ActiveScheme().FindCommand(keys) : EditorCommands().FindCommand(keys);
}

QString TSyntaxMemo::ShortcutText(EditorCommand command) const
{
    if (m_keyMapping)
        return m_keyMapping->ShortcutText(command);
    const TsqlCommand* entry = EditorCommands().Find(command);
    return FormatKeyMapShortCuts(entry ? &entry->Map : nullptr);
}

EditorCommand TSyntaxMemo::CommandForShortcut(TShortCut key, QLocale::Language layout)
{
    // Taking the first key out at once means that the second ends the pair whether or not it names
    // a command.
    const TShortCut first = std::exchange(m_pendingKey, TShortCut::None);
    if (first != TShortCut::None)
        return std::max(FindCommand({first, key}), None);
    if (TypesCharacter(key, layout))
        return None;
    const EditorCommand command = FindCommand({key});
    if (command == Prefix)
        m_pendingKey = key;
    return command;
}

bool TSyntaxMemo::ClaimsKey(const QKeyEvent& event) const
{
    // The second key of a pair and the plain keys of a running search belong to the memo, even
    // where the window has a shortcut for them.
    if (m_pendingKey != TShortCut::None || (m_incSearch && event.modifiers() == Qt::NoModifier))
        return true;
    const TShortCut key = ShortCutOf(event);
    const EditorCommand command = FindCommand({key});
    if (command == None)
        return IsTyping(event) && !event.modifiers().testFlag(Qt::ControlModifier);
    // A window that opens and saves files, or runs statements, knows better what these keys mean.
    if (command == Prefix)
        return key != ShortCutOf(QKeyEvent(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier));
    return command != Load && command != Save && command != EditorCommand::DropMarker && IsCommandAvailable(command);
}

bool TSyntaxMemo::HandleKey(QKeyEvent& event)
{
    // Holding Ctrl down for the second key of a pair is a press too; going on would use up the
    // pending key.
    if (IsModifier(event.key()))
        return false;
    if (m_incSearch && HandleIncSearchKey(event))
        return true;
    // Read before CommandForShortcut, which clears m_pendingKey. A second key that names no
    // command still counts as handled, so it is neither typed nor passed on.
    const bool secondKey = m_pendingKey != TShortCut::None;
    const EditorCommand command =
        CommandForShortcut(ShortCutOf(event), QGuiApplication::inputMethod()->locale().language());
    if (m_incSearch && (command == IncrementalSearch || command == SearchNext)) {
        FindIncrementally(FindOptions().Backward ? SelStartPos() : SelEndPos());
        return true;
    }
    StopIncSearch();
    if (command == None && !secondKey)
        return IsTyping(event) && ExecCommand(InsertChar, event.text());
    return ExecCommand(command) || command == Prefix || secondKey;
}

bool TSyntaxMemo::event(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return TMemoText::event(event);
    RunReportingErrors([&] { event->setAccepted(ClaimsKey(*static_cast<QKeyEvent*>(event))); });
    return true;
}

void TSyntaxMemo::keyPressEvent(QKeyEvent* event)
{
    // Stays true if HandleKey fails before it returns, so a failed command does not pass its key
    // on to the parent widget.
    bool handled = true;
    RunReportingErrors([&] { handled = HandleKey(*event); });
    event->setAccepted(handled);
}

bool TSyntaxMemo::HandleGutterClick(const QMouseEvent& event, bool doubleClick)
{
    int band = 0;
    // Adds up the widths until one reaches past the click. With widths of 16, 30 and 16, x = 20 is
    // not left of 16 but is left of 46, so band is 1. A band of width 0 is passed over, and a
    // click beyond the last leaves band at BandCount.
    for (int right = 0; band < memo::BandCount && event.pos().x() >= (right += BandWidth(memo::Band(band)));)
        ++band;
    if (band == memo::BandCount || event.button() != Qt::LeftButton)
        return false;
    const int line = LineOf(PosAtPoint(event.pos()));
    if (band == memo::FoldingBand) {
        Fold(line, SC_FOLDACTION_TOGGLE);
    } else if (band == memo::BookmarkBand && HasLineMarker(line, memo::Bag)) {
        RunReportingErrors([&] { OnGutterBagClick(line); });
    } else {
        SetCaret(0, line);
        RunReportingErrors([&] { OnGutterClick(memo::Band(band), line, doubleClick); });
    }
    return true;
}

void TSyntaxMemo::mousePressEvent(QMouseEvent* event)
{
    StopIncSearch();
    m_pendingKey = TShortCut::None;
    if (HandleGutterClick(*event, false))
        return;
    const TDocPos position = PosAtPoint(event->pos());
    m_pressedInSelection = HaveSelection() && position >= SelStartPos() && position <= SelEndPos();
    // A right click outside the selection moves the caret, so the menu acts on the place clicked;
    // inside, the selection stays.
    if (event->button() == Qt::RightButton && !m_pressedInSelection)
        Send(SCI_SETEMPTYSELECTION, position);
    // Scintilla selects a rectangle when Alt is held, so column mode adds it before the base class
    // sees the event.
    if (event->button() == Qt::LeftButton && SelectMode == TSyntSelectionMode::msColumn)
        event->setModifiers(event->modifiers() | Qt::AltModifier);
    TMemoText::mousePressEvent(event);
    bool handled = false;
    RunReportingErrors([&] { OnExecuteCommand(SelGotoXY, handled); });
    Settle();
}

void TSyntaxMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of a second press, so the flag from the first press would still stand
    // and could hold back the moves that follow.
    m_pressedInSelection = false;
    if (!HandleGutterClick(*event, true))
        TMemoText::mouseDoubleClickEvent(event);
}

void TSyntaxMemo::mouseMoveEvent(QMouseEvent* event)
{
    const bool dragsText = m_pressedInSelection && event->buttons().testFlag(Qt::LeftButton);
    // With soDragText off, moves after a press inside the selection are swallowed, so the
    // component does not start a drag.
    if (!dragsText || m_general.Options->Contains(TSyntaxMemoOption::soDragText))
        TMemoText::mouseMoveEvent(event);
}

void TSyntaxMemo::contextMenuEvent(QContextMenuEvent* event)
{
    if (!PopupMenu)
        return event->ignore();
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    RunReportingErrors([&] { OnContextPopup(byMouse ? event->pos().x() : -1); });
    PopupMenu->popup(byMouse ? event->globalPos()
                             : viewport()->mapToGlobal(PointOf(CaretPos()) + QPoint(0, LineHeight())));
}

void TSyntaxMemo::focusInEvent(QFocusEvent* event)
{
    TMemoText::focusInEvent(event);
    ShowSelection();
}

void TSyntaxMemo::focusOutEvent(QFocusEvent* event)
{
    m_pendingKey = TShortCut::None;
    TMemoText::focusOutEvent(event);
    // A menu that pops up takes the focus only for a while, so search and selection stay as they
    // are.
    if (event->reason() != Qt::PopupFocusReason) {
        RunReportingErrors([this] { StopIncSearch(); });
        ShowSelection();
    }
}

} // namespace quillon
