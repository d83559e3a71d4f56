#include "foundation/ini_keys.h"

#include "foundation/setting_chars.h"

namespace quillon {

void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, bool& value)
{
    value = ini.ReadBool(section, key, value);
}

void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, int& value)
{
    value = ini.ReadInteger(section, key, value);
}

void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, qint64& value)
{
    value = ini.ReadString(section, key, QString::number(value)).toLongLong();
}

void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, QString& value)
{
    value = ini.ReadString(section, key, value);
}

void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, TColor& value)
{
    value = TColor(ini.ReadInteger(section, key, static_cast<int>(value.Value)));
}

void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, QChar& value, TIniChar form)
{
    if (form == TIniChar::Coded) {
        // A stored empty text is the null character; a missing key or a spoilt text keeps the value.
        if (ini.ValueExists(section, key)) {
            const QString text = ini.ReadString(section, key);
            value = text.isEmpty() ? QChar() : SettingTextToChar(text, value);
        }
        return;
    }
    const QString text = ini.ReadString(section, key, value);
    value = text.isEmpty() ? QChar() : text.front();
}

void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, bool value)
{
    ini.WriteBool(section, key, value);
}

void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, int value)
{
    ini.WriteInteger(section, key, value);
}

void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, qint64 value)
{
    ini.WriteInteger(section, key, value);
}

void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, const QString& value)
{
    ini.WriteString(section, key, value);
}

void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, TColor value)
{
    ini.WriteInteger(section, key, static_cast<int>(value.Value));
}

void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, QChar value, TIniChar form)
{
    if (form == TIniChar::Coded)
        ini.WriteString(section, key, CharToSettingText(value));
    else
        ini.WriteString(section, key, value.isNull() ? QString() : QString(value));
}

QStringList ReadIniKeyList(const TIniFile& ini, const QString& section)
{
    QStringList keys;
    for (const auto& [key, value] : ini.ReadSection(section))
        keys << key;
    return keys;
}

void WriteIniKeyList(TIniFile& ini, const QString& section, const QStringList& keys)
{
    ini.EraseSection(section);
    for (const QString& key : keys)
        ini.WriteString(section, key, {});
}

} // namespace quillon
