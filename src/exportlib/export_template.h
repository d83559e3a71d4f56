#pragma once

#include "foundation/ini_keys.h"

#include <type_traits>

namespace quillon {

/// Saves settings to a template or loads them from it, so that an export lists its keys once, in a table of TIniKeys.
/// A key that is missing leaves its setting as it is.
class TExportTemplate {
public:
    TExportTemplate(TIniFile& ini, bool isLoading) : Ini(ini), IsLoading(isLoading) {}

    /// Loads or saves the keys of the section.
    template <class Owner>
    void Keys(const QString& section, Owner& owner, const TIniKeys<Owner>& keys)
    {
        if (IsLoading)
            LoadIniKeys(Ini, section, owner, keys);
        else
            SaveIniKeys(Ini, section, owner, keys);
    }

    // One value whose key is not in a table, as it is computed.
    void Value(const char* section, const char* key, bool& value);
    void Value(const char* section, const char* key, int& value);
    void Value(const char* section, const char* key, QString& value);
    void Value(const char* section, const char* key, TColor& value);
    /// Stored as CharToSettingText gives it.
    void Value(const char* section, const char* key, QChar& value);

    template <class E>
    requires std::is_enum_v<E>
    void Value(const char* section, const char* key, E& value, E last)
    {
        if (IsLoading)
            ReadIniValue(Ini, section, key, value, last);
        else
            WriteIniValue(Ini, section, key, value, last);
    }

    /// A section with a numbered key for each line.
    void Lines(const char* section, QStringList& lines, const char* prefix = "line");
    /// The same for "name=value" entries, which a hand-written section may also hold as they are.
    void Entries(const char* section, QStringList& entries);

    TIniFile& Ini;
    const bool IsLoading;
};

} // namespace quillon
