/*
 * Moves single settings and string lists between an export and an INI file, in the direction that
 * IsLoading picks. The Value overloads share the Exchange helper, so a setting has the same
 * section and key both ways; a list takes a whole section.
 */
#include "exportlib/export_template.h"

#include "foundation/format.h"

namespace quillon {

namespace {

template <class T, class... Form>
void Exchange(TExportTemplate& stored, const char* section, const char* key, T& value, Form... form)
{
    if (stored.IsLoading)
        ReadIniValue(stored.Ini, section, key, value, form...);
    else
        WriteIniValue(stored.Ini, section, key, value, form...);
}

} // namespace

void TExportTemplate::Value(const char* section, const char* key, bool& value)
{
    Exchange(*this, section, key, value);
}

void TExportTemplate::Value(const char* section, const char* key, int& value)
{
    Exchange(*this, section, key, value);
}

void TExportTemplate::Value(const char* section, const char* key, QString& value)
{
    Exchange(*this, section, key, value);
}

void TExportTemplate::Value(const char* section, const char* key, QChar& value)
{
    Exchange(*this, section, key, value, TIniChar::Coded);
}

void TExportTemplate::Value(const char* section, const char* key, TColor& value)
{
    Exchange(*this, section, key, value);
}

void TExportTemplate::Lines(const char* section, QStringList& lines, const char* prefix)
{
    // Loading ignores the key names and replaces the list, even by an empty one when the section
    // has no entries.
    if (IsLoading) {
        lines.clear();
        for (const auto& entry : Ini.ReadSection(section))
            lines += entry.second;
        return;
    }
    // Without this, saving two lines over an earlier three would leave line2 behind for the next
    // load.
    Ini.EraseSection(section);
    for (qsizetype i = 0; i < lines.size(); ++i)
        Ini.WriteString(section, Format("%s%d", prefix, i), lines[i]);
}

void TExportTemplate::Entries(const char* section, QStringList& entries)
{
    if (!IsLoading)
        return Lines(section, entries);
    entries.clear();
    // A saved entry comes back as key "line0" with value "a=b", so the value is the entry; a
    // hand-written "a=b" is put together again from key and value.
    for (const auto& [key, value] : Ini.ReadSection(section))
        entries += value.contains('=') ? value : QString(key + '=' + value);
}

} // namespace quillon
