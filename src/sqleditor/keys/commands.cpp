/*
 * Turns text into key sequences and back, finds the command for typed keys, and keeps the
 * application's command list. Lookups go through copies: `Maps` takes the key map out of each
 * entry, and `FindCommandInMaps` walks that list in order. `EditorCommands` hands out the one
 * shared list, so a change made through it reaches every caller.
 */
#include "sqleditor/keys/commands.h"

#include <QStringList>

namespace quillon {

// An empty `start`, or one holding `TShortCut::None`, matches nothing; the size test keeps
// `std::equal` from reading past `keys`.
bool KeysStartWith(const TShortKeys& keys, const TShortKeys& start)
{
    return !start.isEmpty() && !start.contains(TShortCut::None) && keys.size() >= start.size()
           && std::equal(start.begin(), start.end(), keys.begin());
}

TShortKeys TextToKeys(const QString& text)
{
    TShortKeys keys;
    for (const QString& key : text.split(u' ', Qt::SkipEmptyParts))
        keys << TextToShortCut(key);
    return keys;
}

QString KeysToText(TShortCut key)
{
    return ShortCutToKeySequence(key).toString();
}

QString FormatKeyMapShortCuts(const TKeyMap* map)
{
    QStringList texts;
    if (map)
        std::ranges::transform(map->Keys, std::back_inserter(texts), KeysToText);
    return texts.join(", ");
}

EditorCommand FindCommandInMaps(const TKeyMaps& maps, const TShortKeys& keys)
{
    bool beginsShortcut = false;
    for (const TKeyMap& map : maps) {
        if (KeysStartWith(keys, map.Keys))
            return map.CommandID;
        // Only remembered, since a later map may still match in full. With the single map "Ctrl+K
        // 1", "Ctrl+K" gives Prefix, and so does "Ctrl+K 2".
        beginsShortcut |= !map.Keys.isEmpty() && !keys.isEmpty() && map.Keys[0] == keys[0];
    }
    return beginsShortcut ? EditorCommand::Prefix : EditorCommand::None;
}

void TsqlCommands::Add(EditorCommand command, const QString& caption, const TShortKeys& keys, const QString& category,
                       const QString& description)
{
    m_items.append({caption, category, description, {keys, command}});
}

void TsqlCommands::DeleteCommand(EditorCommand command)
{
    m_items.removeIf([command](const TsqlCommand& item) { return item.Map.CommandID == command; });
}

int TsqlCommands::IndexOfCommand(EditorCommand command, int start) const
{
    for (int index = start; index < Count(); ++index) {
        if (m_items[index].Map.CommandID == command)
            return index;
    }
    return -1;
}

// The pointer leads into the list and may dangle once entries are added or removed.
const TsqlCommand* TsqlCommands::Find(EditorCommand command) const
{
    const int index = IndexOfCommand(command);
    return index < 0 ? nullptr : &m_items[index];
}

TKeyMaps TsqlCommands::Maps() const
{
    TKeyMaps maps;
    std::ranges::transform(m_items, std::back_inserter(maps), &TsqlCommand::Map);
    return maps;
}

TsqlCommands& EditorCommands()
{
    static TsqlCommands commands = [] {
        TsqlCommands builtIn;
        builtIn.AddBuiltIn();
        return builtIn;
    }();
    return commands;
}

} // namespace quillon
