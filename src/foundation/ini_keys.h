#pragma once

// The keys of a section of a template file, declared once as a table for loading and saving:
//
//     const TIniKeys<TZundel4SQL> SqlKeys{
//         {"CreateTable", &TZundel4SQL::CreateTable},
//         {"CustomScriptType", &TZundel4SQL::CustomScriptType, qstPg},
//     };
//     LoadIniKeys(ini, "SQL", exporter, SqlKeys);
//
// Templates keep their values in forms of their own, which files written before rely on: a Boolean as 1 or 0, an
// enumeration as its ordinal, a colour as its number, a character as itself or as CharToSettingText gives it. A key
// that the file lacks leaves its value as it is, and so does a number, a coded character or an ordinal that cannot be
// read.

#include "foundation/color.h"
#include "foundation/ini_file.h"

#include <concepts>
#include <functional>
#include <vector>

namespace quillon {

/// How a template keeps a character.
enum class TIniChar {
    Itself, ///< the character, or nothing for the null one
    Coded,  ///< as CharToSettingText gives it; read back, an empty text is the null character
};

void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, bool& value);
void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, int& value);
/// A text that is no number gives 0.
void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, qint64& value);
void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, QString& value);
void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, TColor& value);
void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, QChar& value,
                  TIniChar form = TIniChar::Itself);
void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, bool value);
void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, int value);
void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, qint64 value);
void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, const QString& value);
void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, TColor value);
void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, QChar value,
                   TIniChar form = TIniChar::Itself);

template <class E>
requires std::is_enum_v<E>
void ReadIniValue(const TIniFile& ini, const QString& section, const QString& key, E& value, E last)
{
    int ordinal = -1;
    ReadIniValue(ini, section, key, ordinal);
    if (ordinal >= 0 && ordinal <= static_cast<int>(last))
        value = static_cast<E>(ordinal);
}

template <class E>
requires std::is_enum_v<E>
void WriteIniValue(TIniFile& ini, const QString& section, const QString& key, E value, E /*last*/)
{
    WriteIniValue(ini, section, key, static_cast<int>(value));
}

/// What may follow the member of a key: the last value of an enumeration, or the form of a character.
template <class T>
concept IniForm = std::is_enum_v<T>;

/// One key of a section and the value of Owner that it keeps. A key is a literal, which lives as long as the table.
template <class Owner>
class TIniKey {
public:
    /// A member of the owner or of a class that it derives from; an enumeration comes with its last value, and a
    /// character may come with its form.
    template <class Base, class T, IniForm... Form>
    TIniKey(const char* key, T Base::*member, Form... form) requires std::derived_from<Owner, Base>
        : TIniKey(
              Reached{}, key, [member](const Owner& owner) -> const T& { return owner.*member; },
              [member](Owner& owner) -> T& { return owner.*member; }, form...)
    {
    }

    /// A member of a part of the owner.
    template <class Base, class Part, class T, IniForm... Form>
    TIniKey(const char* key, Part Base::*part, T Part::*member, Form... form) requires std::derived_from<Owner, Base>
        : TIniKey(
              Reached{}, key, [part, member](const Owner& owner) -> const T& { return owner.*part.*member; },
              [part, member](Owner& owner) -> T& { return owner.*part.*member; }, form...)
    {
    }

    /// A value that the owner gives and takes through functions, which may convert it. The setter only runs for a
    /// key that the file has.
    template <class T, class... Form>
    static TIniKey Through(const char* key, std::function<T(const Owner&)> get, std::function<void(Owner&, T)> set,
                           Form... form)
    {
        TIniKey row;
        row.m_load = [=](const TIniFile& ini, const QString& section, Owner& owner) {
            const QString name = QString::fromUtf8(key);
            if (!ini.ValueExists(section, name))
                return;
            T value = get(owner);
            ReadIniValue(ini, section, name, value, form...);
            set(owner, value);
        };
        row.m_save = [=](TIniFile& ini, const QString& section, const Owner& owner) {
            WriteIniValue(ini, section, QString::fromUtf8(key), get(owner), form...);
        };
        return row;
    }

    void Load(const TIniFile& ini, const QString& section, Owner& owner) const { m_load(ini, section, owner); }
    void Save(TIniFile& ini, const QString& section, const Owner& owner) const { m_save(ini, section, owner); }

private:
    struct Reached {};

    TIniKey() = default;

    /// A value that the owner gives, and whose place it tells. The key stays the literal that the table names until
    /// it is used, so that the tables, made when the program starts, read none of their texts before they are needed.
    template <class Get, class Reach, class... Form>
    TIniKey(Reached, const char* key, Get get, Reach reach, Form... form)
        : m_load([=](const TIniFile& ini, const QString& section, Owner& owner) {
              ReadIniValue(ini, section, QString::fromUtf8(key), reach(owner), form...);
          }),
          m_save([=](TIniFile& ini, const QString& section, const Owner& owner) {
              WriteIniValue(ini, section, QString::fromUtf8(key), get(owner), form...);
          })
    {
    }

    std::function<void(const TIniFile&, const QString&, Owner&)> m_load;
    std::function<void(TIniFile&, const QString&, const Owner&)> m_save;
};

/// The keys of a section, in the order in which they are written.
template <class Owner>
using TIniKeys = std::vector<TIniKey<Owner>>;

template <class Owner>
void LoadIniKeys(const TIniFile& ini, const QString& section, Owner& owner, const TIniKeys<Owner>& keys)
{
    for (const TIniKey<Owner>& key : keys)
        key.Load(ini, section, owner);
}

template <class Owner>
void SaveIniKeys(TIniFile& ini, const QString& section, const Owner& owner, const TIniKeys<Owner>& keys)
{
    for (const TIniKey<Owner>& key : keys)
        key.Save(ini, section, owner);
}

/// A list that is the keys of a section of its own; a missing section empties it.
QStringList ReadIniKeyList(const TIniFile& ini, const QString& section);
void WriteIniKeyList(TIniFile& ini, const QString& section, const QStringList& keys);

} // namespace quillon
