#pragma once

// Loading and saving the stored members of a TSettingsGroup, in the registry and in INI files.

#include "foundation/option.h"
#include "platform/registry.h"

namespace quillon {

class TIniFile;

/// Answers whether a member of a group, at any depth, is written.
using TWriteFilter = std::function<bool(const TSettingsGroup& group, const QString& name)>;
/// May change a text that was read, before its option gets it.
using TReadStringHook = std::function<void(const TSettingsGroup& group, const QString& name, QString& value)>;

/// Options are values of the key; sets and nested groups are sub-keys, and so are a collection's items ("Item0" ...).
/// A value that is missing or spoilt leaves its option as it is. Saving is one transaction. Both throw ERegistryError.
void LoadFromRegistry(TSettingsGroup& group, const TRegistryKey& key, const TReadStringHook& hook = {});
void SaveToRegistry(const TSettingsGroup& group, const TRegistryKey& key, const TWriteFilter& filter = {});

/// Options are keys of the section, and a nested group is the section "section\Name". A collection's section has one
/// key "Item0" ... for each item, whose options are in "section\Item0" ... A set is the number of its bits.
/// A missing key leaves its option as it is, but empties a text list or a collection. Loading ends with EConvertError
/// at a value that cannot be converted.
void LoadFromIniSection(TSettingsGroup& group, const TIniFile& ini, const QString& section);
void SaveToIniSection(const TSettingsGroup& group, TIniFile& ini, const QString& section,
                      const TWriteFilter& filter = {});

// The same form, for a file whose sections are written by hand.
/// "section\name".
QString IniSubSection(const QString& section, const QString& name);
/// The sections of a collection's items, in the order of their keys.
QStringList IniItemSections(const TIniFile& ini, const QString& section);
/// Writes the key of the item with this index, and answers the item's section.
QString AddIniItem(TIniFile& ini, const QString& section, int index);

/// A group that knows its key in the registry.
class TRegStoringPersistent : public TSettingsGroup {
public:
    const QString& RegistryPath() const { return m_path; }
    void SetRegistryPath(const QString& path) { m_path = path; }

    /// Both answer false when the store failed; LastError() then says why. A missing key reads nothing.
    virtual bool Load();
    virtual bool Save();
    const QString& LastError() const { return m_lastError; }

    TReadStringHook ReadStringHook;

protected:
    /// Runs the work and remembers what it threw.
    bool Attempt(const std::function<void()>& work);

private:
    QString m_path;
    QString m_lastError;
};

/// A group that can be kept in an INI file too.
class TUniStoringPersistent : public TRegStoringPersistent {
public:
    /// Reads nothing when the file lacks the root section. Throws EFileError or EConvertError.
    virtual void LoadFromIni();
    /// These answer false when they failed; LastError() then says why.
    bool TryLoadFromIni();
    bool SaveToIni();

    QString IniFileName;
    QString IniRootSection;
    TWriteFilter OnWriteProperty;
};

} // namespace quillon
