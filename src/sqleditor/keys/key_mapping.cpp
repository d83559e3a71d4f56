/*
 * Keeps the key schemes and stores the user's ones in the registry. Each of those lies under
 * `RegKey` in a key named by its number, with the maps in subkeys counted from 1. `ResetToDefault`
 * first rebuilds the command list, then copies it into the built-in scheme, then loads the stored
 * ones. Changes to a scheme's maps stay in memory until `SaveScheme`, while choosing another
 * scheme or deleting one writes at once. `m_active` points at one of the owned schemes.
 */
#include "sqleditor/keys/key_mapping.h"

#include "foundation/localized_text.h"
#include "platform/registry.h"

namespace quillon {
namespace {

constexpr char ActiveSchemeValue[] = "ActiveScheme";
// The low byte of a shortcut is the key code; the modifier bits lie above it.
constexpr int KeyCodeMask = 0xFF;

/// Shift, Alt and Ctrl: the bit in a stored shift state, and the one in a shortcut.
constexpr std::pair<int, int> ShiftBits[] = {{1, 0x2000}, {2, 0x8000}, {4, 0x4000}};

// Shift state 5 (1 and 4) with code 0x4B gives 0x4B | 0x2000 | 0x4000 = 0x604B. The mask keeps a
// stored code from setting modifier bits.
TShortCut JoinKey(int shift, int code)
{
    int value = code & KeyCodeMask;
    for (const auto& [stored, bit] : ShiftBits)
        value |= shift & stored ? bit : 0;
    return static_cast<TShortCut>(value);
}

int ShiftOf(TShortCut key)
{
    int shift = 0;
    for (const auto& [stored, bit] : ShiftBits)
        shift |= static_cast<int>(key) & bit ? stored : 0;
    return shift;
}

void WriteKeyMap(const TRegistryKey& key, const TKeyMap& map)
{
    key.WriteInteger("CommandID", static_cast<int>(map.CommandID));
    // Numbers run from 1 without a gap, because `ReadKeyMap` stops at the first missing pair.
    for (int index = 0; index < map.Keys.size(); ++index) {
        const QString number = QString::number(index + 1);
        key.WriteInteger("Shift" + number, ShiftOf(map.Keys[index]));
        key.WriteInteger("Key" + number, static_cast<int>(map.Keys[index]) & KeyCodeMask);
    }
}

} // namespace

EKeysExists::EKeysExists(EditorCommand command)
    : EError(GetLocalizedText("idsKeysExists", "This key combination already exists")), CommandID(command)
{
}

const TKeyMap* TKeyMappingScheme::GetKeyMap(int index) const
{
    return index >= 0 && index < m_maps.size() ? &m_maps[index] : nullptr;
}

// A shorter shortcut blocks a longer one: with "Ctrl+K" taken, "Ctrl+K 1" finds that map.
int TKeyMappingScheme::FindByKeys(const TShortKeys& keys) const
{
    const auto found = std::ranges::find_if(m_maps, [&](const TKeyMap& map) { return KeysStartWith(keys, map.Keys); });
    return found == m_maps.end() ? -1 : int(found - m_maps.begin());
}

int TKeyMappingScheme::FindCommandKeyMap(EditorCommand command, int start) const
{
    for (int index = start; index < m_maps.size(); ++index) {
        if (m_maps[index].CommandID == command)
            return index;
    }
    return -1;
}

void TKeyMappingScheme::AddKeyMap(EditorCommand command, const TShortKeys& keys, bool fixed)
{
    // Empty keys never count as taken, so several maps without keys can stand side by side.
    if (const TKeyMap* taken = GetKeyMap(FindByKeys(keys)))
        throw EKeysExists(taken->CommandID);
    m_maps.append({keys, command, fixed});
}

bool TKeyMappingScheme::AddKeyToMap(int index, TShortCut key)
{
    if (!IsChangeable(index))
        return false;
    const TShortKeys longer = m_maps[index].Keys + TShortKeys{key};
    for (int other = 0; other < m_maps.size(); ++other) {
        // The map itself is left out, since the longer keys begin with its own.
        if (other != index && KeysStartWith(longer, m_maps[other].Keys))
            throw EKeysExists(m_maps[other].CommandID);
    }
    m_maps[index].Keys = longer;
    return true;
}

bool TKeyMappingScheme::IsChangeable(int index) const
{
    return GetKeyMap(index) && !m_maps[index].Fixed;
}

bool TKeyMappingScheme::DeleteKeyMap(int index)
{
    if (!IsChangeable(index))
        return false;
    m_maps.removeAt(index);
    return true;
}

bool TKeyMappingScheme::DeleteCommandMaps(EditorCommand command)
{
    return m_maps.removeIf([command](const TKeyMap& map) { return map.CommandID == command && !map.Fixed; }) > 0;
}

void TKeyMappingScheme::ClearMaps()
{
    if (!Default)
        m_maps.clear();
}

// Without `withKey` the scheme keeps its own registry key, so a later save goes to its old place.
// `Default` is not copied.
void TKeyMappingScheme::AssignScheme(const TKeyMappingScheme& source, bool withKey)
{
    m_maps = source.m_maps;
    Name = source.Name;
    if (withKey)
        Key = source.Key;
}

void TKeyMappingScheme::LoadDefault()
{
    Name = GetLocalizedText("idsDefaultSchemeName", "Default");
    Key = "Default";
    Default = true;
    // Taken over whole, without `AddKeyMap`, so default keys that clash do not throw.
    m_maps = EditorCommands().Maps();
}

TRegistryKey TKeyMappingScheme::StoredKey() const
{
    return TRegistryKey(m_owner.RegKey).SubKey(Key);
}

bool TKeyMappingScheme::LoadScheme(const QString& keyName)
{
    // Set before `StoredKey`, which builds the path from it. `Name` is left alone when nothing is
    // stored; `AddScheme` relies on that.
    Key = keyName;
    Default = false;
    m_maps.clear();
    const TRegistryKey stored = StoredKey();
    if (!stored.ValueExists("Name"))
        return false;
    stored.Registry().Snapshot([&] {
        Name = stored.ReadString("Name");
        for (int number = 1; stored.SubKey(QString::number(number)).Exists(); ++number)
            ReadKeyMap(stored.SubKey(QString::number(number)));
    });
    return true;
}

void TKeyMappingScheme::ReadKeyMap(const TRegistryKey& key)
{
    TShortKeys keys;
    for (int index = 1;; ++index) {
        const auto shift = key.Read("Shift" + QString::number(index));
        const auto code = key.Read("Key" + QString::number(index));
        if (!shift || !code)
            break;
        // A pair of another type is passed over; only a missing value ends the keys.
        if (std::holds_alternative<qint32>(*shift) && std::holds_alternative<qint32>(*code))
            keys << JoinKey(std::get<qint32>(*shift), std::get<qint32>(*code));
    }
    // Keys that are stored twice must not keep the program from starting: the first use wins.
    if (key.ValueExists("CommandID") && !keys.isEmpty() && FindByKeys(keys) < 0)
        AddKeyMap(static_cast<EditorCommand>(key.ReadInteger("CommandID")), keys);
}

void TKeyMappingScheme::SaveScheme() const
{
    if (Default)
        return;
    const TRegistryKey stored = StoredKey();
    stored.Registry().Transaction([&] {
        // Clears the old maps first: after five maps became three, subkeys 4 and 5 would otherwise
        // be read back.
        stored.Delete();
        stored.WriteString("Name", Name);
        int number = 0;
        for (const TKeyMap& map : m_maps) {
            if (!map.Fixed)
                WriteKeyMap(stored.SubKey(QString::number(++number)), map);
        }
    });
}

void TKeyMappingScheme::DeleteSchemeKey() const
{
    StoredKey().Delete();
}

TKeyMapping::TKeyMapping()
{
    KeepOnlyDefault();
}

TKeyMappingScheme& TKeyMapping::AppendScheme()
{
    // Schemes are held by pointer, so references to them and `m_active` stay valid when the vector
    // grows.
    return *m_schemes.emplace_back(std::make_unique<TKeyMappingScheme>(*this));
}

void TKeyMapping::KeepOnlyDefault()
{
    m_schemes.clear();
    m_active = &AppendScheme();
    m_active->LoadDefault();
}

void TKeyMapping::SetActiveScheme(TKeyMappingScheme& scheme)
{
    if (m_active == &scheme)
        return;
    TRegistryKey(RegKey).WriteString(ActiveSchemeValue, scheme.Key);
    m_active = &scheme;
}

QString TKeyMapping::ShortcutText(EditorCommand command) const
{
    for (const TKeyMap& map : m_active->Maps()) {
        if (map.CommandID == command && !map.Keys.isEmpty())
            return FormatKeyMapShortCuts(&map);
    }
    return {};
}

void TKeyMapping::ResetToDefault()
{
    // The list must be complete, extra commands included, before `KeepOnlyDefault` copies it.
    // References to schemes are invalid afterwards.
    TsqlCommands& commands = EditorCommands();
    commands.Clear();
    commands.AddBuiltIn();
    if (OnGetExtraCommands)
        OnGetExtraCommands(commands);
    KeepOnlyDefault();
    LoadSchemes();
}

void TKeyMapping::LoadSchemes()
{
    const TRegistryKey root(RegKey);
    const QString active = root.ReadString(ActiveSchemeValue);
    for (const QString& name : root.SubKeyNames()) {
        if (!std::ranges::all_of(name, [](QChar character) { return character.isDigit(); }))
            continue;
        TKeyMappingScheme& scheme = AppendScheme();
        if (!scheme.LoadScheme(name)) {
            m_schemes.pop_back();
        } else if (name == active) {
            // Set directly, as this choice is what is stored already. Without a match the built-in
            // scheme stays active.
            m_active = &scheme;
        } else if (scheme.Name.isEmpty()) {
            DeleteScheme(SchemeCount() - 1);
        }
    }
}

TKeyMappingScheme& TKeyMapping::AddScheme(const QString& name)
{
    // Takes the lowest number that no loaded scheme uses: with 1 and 3 present, 2.
    int number = 1;
    while (std::ranges::any_of(m_schemes, [&](const auto& scheme) { return scheme->Key == QString::number(number); }))
        ++number;
    TKeyMappingScheme& scheme = AppendScheme();
    scheme.Name = name;
    scheme.LoadScheme(QString::number(number));
    return scheme;
}

void TKeyMapping::DeleteScheme(int index)
{
    const TKeyMappingScheme& scheme = GetScheme(index);
    if (scheme.Default)
        return;
    // The choice moves to the built-in scheme, at index 0, before the erase would leave `m_active`
    // dangling.
    if (m_active == &scheme)
        SetActiveScheme(GetScheme(0));
    scheme.DeleteSchemeKey();
    m_schemes.erase(m_schemes.begin() + index);
}

} // namespace quillon
