#pragma once

// Key sequences, and the list of the editor's commands with their default keys. GUI thread only.

#include "foundation/shortcuts.h"
#include "sqleditor/keys/editor_command.h"

#include <QList>
#include <QString>

namespace quillon {

/// One key, or two that are pressed one after the other.
using TShortKeys = QList<TShortCut>;

bool KeysStartWith(const TShortKeys& keys, const TShortKeys& start);
/// Reads keys that are separated by a blank, such as "Ctrl+K 1".
TShortKeys TextToKeys(const QString& text);
QString KeysToText(TShortCut key);

struct TKeyMap {
    TShortKeys Keys;
    EditorCommand CommandID = EditorCommand::None;
    /// Not saved, not extended and not deleted.
    bool Fixed = false;
};
using TKeyMaps = QList<TKeyMap>;

/// Such as "Ctrl+K, 1"; empty for null.
QString FormatKeyMapShortCuts(const TKeyMap* map);
/// The command of the first map that the keys start with; else Prefix when some map has the same first key, or None.
EditorCommand FindCommandInMaps(const TKeyMaps& maps, const TShortKeys& keys);

struct TsqlCommand {
    QString Caption;
    QString Category;
    QString Description;
    TKeyMap Map;
};

/// A command has one entry for each of its default shortcuts, and one without keys when it has none.
class TsqlCommands {
public:
    void Add(EditorCommand command, const QString& caption, const TShortKeys& keys, const QString& category,
             const QString& description);
    /// In the active language.
    void AddBuiltIn();
    void Clear() { m_items.clear(); }
    void DeleteCommand(EditorCommand command);

    int Count() const { return int(m_items.size()); }
    const TsqlCommand& operator[](int index) const { return m_items[index]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    /// -1 when there is none.
    int IndexOfCommand(EditorCommand command, int start = 0) const;
    /// The command's first entry; null when there is none.
    const TsqlCommand* Find(EditorCommand command) const;
    TKeyMaps Maps() const;
    EditorCommand FindCommand(const TShortKeys& keys) const { return FindCommandInMaps(Maps(), keys); }

private:
    QList<TsqlCommand> m_items;
};

/// The application's list. `TKeyMapping::ResetToDefault` fills it anew.
TsqlCommands& EditorCommands();

} // namespace quillon
