#pragma once

#include "foundation/errors.h"
#include "sqleditor/keys/commands.h"

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TKeyMapping;
class TRegistryKey;

class EKeysExists : public EError {
public:
    explicit EKeysExists(EditorCommand command);

    /// The command that has the keys.
    const EditorCommand CommandID;
};

/// A named assignment of keys to commands: the built-in one, or one of the user's.
class TKeyMappingScheme {
public:
    explicit TKeyMappingScheme(const TKeyMapping& owner) : m_owner(owner) {}

    /// The name of its registry key: a number, or "Default".
    QString Key;
    QString Name;
    bool Default = false;

    const TKeyMaps& Maps() const { return m_maps; }
    /// Null for an index outside the list.
    const TKeyMap* GetKeyMap(int index) const;
    EditorCommand FindCommand(const TShortKeys& keys) const { return FindCommandInMaps(m_maps, keys); }
    /// The first map that the keys start with; -1 when there is none.
    int FindByKeys(const TShortKeys& keys) const;
    int FindCommandKeyMap(EditorCommand command, int start = 0) const;

    /// These throw EKeysExists, and change nothing then.
    void AddKeyMap(EditorCommand command, const TShortKeys& keys, bool fixed = false);
    void AddKeyMapFrom(const TKeyMap& map) { AddKeyMap(map.CommandID, map.Keys, map.Fixed); }
    bool AddKeyToMap(int index, TShortCut key);

    bool DeleteKeyMap(int index);
    bool DeleteCommandMaps(EditorCommand command);
    void ClearMaps();
    /// Copies the maps and the name.
    void AssignScheme(const TKeyMappingScheme& source, bool withKey);

    void LoadDefault();
    /// False when nothing is stored under that name.
    bool LoadScheme(const QString& keyName);
    void SaveScheme() const;
    void DeleteSchemeKey() const;

private:
    TRegistryKey StoredKey() const;
    void ReadKeyMap(const TRegistryKey& key);
    bool IsChangeable(int index) const;

    const TKeyMapping& m_owner;
    TKeyMaps m_maps;
};

/// The key schemes of the editors, of which one is active. The first is the built-in one. GUI thread only.
class TKeyMapping {
public:
    TKeyMapping();
    Q_DISABLE_COPY_MOVE(TKeyMapping)

    QString RegKey;
    std::function<void(TsqlCommands& commands)> OnGetExtraCommands;

    int SchemeCount() const { return int(m_schemes.size()); }
    TKeyMappingScheme& GetScheme(int index) const { return *m_schemes.at(index); }
    TKeyMappingScheme& ActiveScheme() const { return *m_active; }
    /// Also stores the choice.
    void SetActiveScheme(TKeyMappingScheme& scheme);
    /// The text of the command's first shortcut in the active scheme; empty when it has none.
    QString ShortcutText(EditorCommand command) const;

    /// Fills the command list in the active language and reads the stored schemes again. Stored schemes without a
    /// name, which an abandoned edit leaves, are deleted.
    void ResetToDefault();
    TKeyMappingScheme& AddScheme(const QString& name);
    void DeleteScheme(int index);

private:
    TKeyMappingScheme& AppendScheme();
    void KeepOnlyDefault();
    void LoadSchemes();

    std::vector<std::unique_ptr<TKeyMappingScheme>> m_schemes;
    TKeyMappingScheme* m_active = nullptr;
};

} // namespace quillon
