#include "exportlib/export_template.h"

#include "foundation/format.h"
#include "foundation/setting_chars.h"

namespace quillon {

void TExportTemplate::Value(const char* section, const char* key, bool& value)
{
    if (IsLoading)
        value = Ini.ReadBool(section, key, value);
    else
        Ini.WriteBool(section, key, value);
}

void TExportTemplate::Value(const char* section, const char* key, int& value)
{
    if (IsLoading)
        value = Ini.ReadInteger(section, key, value);
    else
        Ini.WriteInteger(section, key, value);
}

void TExportTemplate::Value(const char* section, const char* key, QString& value)
{
    if (IsLoading)
        value = Ini.ReadString(section, key, value);
    else
        Ini.WriteString(section, key, value);
}

void TExportTemplate::Value(const char* section, const char* key, QChar& value)
{
    QString text = CharToSettingText(value);
    Value(section, key, text);
    value = SettingTextToChar(text);
}

void TExportTemplate::Value(const char* section, const char* key, TColor& value)
{
    int number = static_cast<int>(value.Value);
    Value(section, key, number);
    value = TColor(number);
}

void TExportTemplate::Lines(const char* section, QStringList& lines, const char* prefix)
{
    if (IsLoading) {
        lines.clear();
        for (const auto& entry : Ini.ReadSection(section))
            lines += entry.second;
        return;
    }
    Ini.EraseSection(section);
    for (qsizetype i = 0; i < lines.size(); ++i)
        Ini.WriteString(section, Format("%s%d", prefix, i), lines[i]);
}

void TExportTemplate::Entries(const char* section, QStringList& entries)
{
    if (!IsLoading)
        return Lines(section, entries);
    entries.clear();
    for (const auto& [key, value] : Ini.ReadSection(section))
        entries += value.contains('=') ? value : QString(key + '=' + value);
}

} // namespace quillon
