#pragma once

#include "foundation/color.h"
#include "foundation/ini_file.h"

#include <type_traits>

namespace quillon {

/// Saves settings to a template or loads them from it, so that an export lists its keys once. A key that is missing
/// leaves its setting as it is.
class TExportTemplate {
public:
    TExportTemplate(TIniFile& ini, bool isLoading) : Ini(ini), IsLoading(isLoading) {}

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
        int ordinal = static_cast<int>(value);
        Value(section, key, ordinal);
        if (ordinal >= 0 && ordinal <= static_cast<int>(last))
            value = static_cast<E>(ordinal);
    }

    /// A section with a numbered key for each line.
    void Lines(const char* section, QStringList& lines, const char* prefix = "line");
    /// The same for "name=value" entries, which a hand-written section may also hold as they are.
    void Entries(const char* section, QStringList& entries);

    TIniFile& Ini;
    const bool IsLoading;
};

} // namespace quillon
