#pragma once

// A reader and a writer of one section of a template. They are called alike, so that one function can name the options
// for both. An option that the file lacks keeps its value; an enumeration comes with its last value.

#include "foundation/ini_file.h"

#include <optional>

namespace quillon {

struct TIniOptionReader {
    const TIniFile& Ini;
    QString Section;

    void operator()(const QString& key, QString& value) const { value = Ini.ReadString(Section, key, value); }
    void operator()(const QString& key, int& value) const { value = Ini.ReadInteger(Section, key, value); }
    void operator()(const QString& key, bool& value) const { value = Ini.ReadBool(Section, key, value); }
    void operator()(const QString& key, qint64& value) const;
    void operator()(const QString& key, QChar& value) const;

    template <class Enum>
    void operator()(const QString& key, Enum& value, Enum last) const
    {
        if (const int ordinal = Ini.ReadInteger(Section, key, -1); ordinal >= 0 && ordinal <= static_cast<int>(last))
            value = static_cast<Enum>(ordinal);
    }

    /// A list that is the keys of a section of its own.
    void Keys(const QString& section, QStringList& keys) const;
};

struct TIniOptionWriter {
    TIniFile& Ini;
    QString Section;

    void operator()(const QString& key, const QString& value) const { Ini.WriteString(Section, key, value); }
    void operator()(const QString& key, int value) const { Ini.WriteInteger(Section, key, value); }
    void operator()(const QString& key, bool value) const { Ini.WriteBool(Section, key, value); }
    void operator()(const QString& key, qint64 value) const { Ini.WriteInteger(Section, key, value); }
    void operator()(const QString& key, QChar value) const
    {
        (*this)(key, value.isNull() ? QString() : QString(value));
    }

    template <class Enum>
    void operator()(const QString& key, Enum value, Enum) const
    {
        Ini.WriteInteger(Section, key, static_cast<int>(value));
    }

    void Keys(const QString& section, const QStringList& keys) const;
};

/// Nothing unless the text is one or more pairs of hexadecimal digits.
std::optional<QByteArray> BytesOfHexText(const QString& text);

} // namespace quillon
