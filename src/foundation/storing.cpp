/*
 * Moves the stored members of a settings group between memory and the registry or an INI file,
 * walking nested groups and collections by recursion. Every value passes through TOptionValue:
 * ToText() and ToRegistryData() make its stored form, FromText() and FromRegistryData() read it
 * back. The registry walk collects the plain values of a key in one pass and then visits the
 * sub-keys, while the INI walk looks each option up by name. AfterLoad() comes last in each group
 * that was read, so inner groups finish before outer ones. The persistent classes at the end run
 * these walks, mostly through Attempt(), which turns an EError into false and a message.
 */
#include "foundation/storing.h"

#include "foundation/errors.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QLocale>
#include <QtEndian>

#include <cstring>
#include <map>

namespace quillon {
namespace {

const QString ItemPrefix = QStringLiteral("Item");

QString ItemName(int index)
{
    return ItemPrefix + QString::number(index);
}

/// Those of the names that are "Item" and a number, in the order of the numbers.
QStringList ItemNames(const QStringList& names)
{
    // The map sorts by number, so that Item2 comes before Item10, and keeps the first of two names
    // with the same number, such as "Item1" and "item01".
    std::map<int, QString> items;
    for (const QString& name : names) {
        bool isNumber = false;
        const int number = name.mid(ItemPrefix.size()).toInt(&isNumber);
        if (isNumber && name.startsWith(ItemPrefix, Qt::CaseInsensitive))
            items.emplace(number, name);
    }
    QStringList sorted;
    for (const auto& [number, name] : items)
        sorted += name;
    return sorted;
}

// The ordinal must lie between 0 and 63. The shift is made in 64 bits, so that ordinals from 32 up
// have a bit of their own.
qint64 BitOf(int ordinal)
{
    return qint64{1} << ordinal;
}

QString ToText(const TOptionBase& option, const TOptionValue& value)
{
    switch (option.Kind()) {
    case OptionKind::Boolean:
        return std::get<qint64>(value) ? "True" : "False";
    case OptionKind::Enumeration:
        return option.MemberNames()->NameOf(static_cast<int>(std::get<qint64>(value)));
    case OptionKind::Float:
        // The shortest digits that read back as the same double: 0.1 is written as "0.1".
        return QString::number(std::get<double>(value), 'g', QLocale::FloatingPointShortest);
    case OptionKind::Text:
        return std::get<QString>(value);
    case OptionKind::TextList:
        return ToCommaText(std::get<QStringList>(value));
    // Whole numbers and colors, and also sets as the number of their bits: the ordinals 0 and 2
    // give "5".
    default:
        return QString::number(std::get<qint64>(value));
    }
}

// The value is built even when `valid` is false, so callers pass a harmless substitute, as with
// value_or(), which is then dropped.
std::optional<TOptionValue> ValueIf(bool valid, TOptionValue value)
{
    return valid ? std::optional(std::move(value)) : std::nullopt;
}

// Shared by the numbers of the registry and by texts that are whole numbers. The kinds in the
// default branch take the number unchecked.
std::optional<TOptionValue> FromNumber(const TOptionBase& option, qint64 number)
{
    switch (option.Kind()) {
    case OptionKind::Enumeration:
        // A number that no member has is refused, and the option then keeps its value.
        return ValueIf(!option.MemberNames()->NameOf(static_cast<int>(number)).isEmpty(), number);
    case OptionKind::Float:
        return static_cast<double>(number);
    case OptionKind::Text:
    case OptionKind::TextList:
        return std::nullopt;
    default:
        return number;
    }
}

std::optional<TOptionValue> FromText(const TOptionBase& option, const QString& text)
{
    // Any text is valid for the two text kinds, so they are served before "12" could be taken for
    // a number.
    if (option.Kind() == OptionKind::Text)
        return text;
    if (option.Kind() == OptionKind::TextList)
        return FromCommaText(text);
    bool valid = false;
    // Whole numbers come before names, so a Boolean may be "1" as well as "True", and an
    // enumeration may be given by its ordinal. What FromNumber() answers is final; the cases below
    // see only texts that are not whole numbers.
    if (const qint64 number = text.toLongLong(&valid); valid)
        return FromNumber(option, number);

    switch (option.Kind()) {
    case OptionKind::Boolean:
        return ValueIf(SameText(text, "True") || SameText(text, "False"), qint64{SameText(text, "True")});
    case OptionKind::Enumeration: {
        const auto ordinal = option.MemberNames()->OrdinalOf(text);
        return ValueIf(ordinal.has_value(), qint64{ordinal.value_or(0)});
    }
    case OptionKind::Color: {
        const auto color = StringToColor(text);
        return ValueIf(color.has_value(), TOptionTraits<TColor>::ToStored(color.value_or(clNone)));
    }
    case OptionKind::Float: {
        // A decimal comma is accepted: "2,5" is 2.5. With a thousands separator, "1,234.5" becomes
        // "1.234.5" and is refused.
        const double number = QString(text).replace(u',', u'.').toDouble(&valid);
        return ValueIf(valid, number);
    }
    default:
        return std::nullopt;
    }
}

// The least significant byte comes first on every machine, as FromRegistryData() expects.
template <class T>
QByteArray LittleEndianBytes(T number)
{
    QByteArray bytes(sizeof(T), Qt::Uninitialized);
    qToLittleEndian(number, bytes.data());
    return bytes;
}

// Sets do not come here, because WriteKey() hands them to WriteSet(). Booleans, enumerations and
// both text kinds are stored as text.
TRegistryData ToRegistryData(const TOptionBase& option, const TOptionValue& value)
{
    switch (option.Kind()) {
    case OptionKind::Integer:
    case OptionKind::Color:
        return static_cast<qint32>(std::get<qint64>(value));
    // A large integer and a float take eight bytes each, so that no bit is lost to the 32-bit
    // number or to a text form.
    case OptionKind::LargeInteger:
        return LittleEndianBytes(std::get<qint64>(value));
    case OptionKind::Float:
        return LittleEndianBytes(std::get<double>(value));
    default:
        return ToText(option, value);
    }
}

// The type of the stored data decides the way, not the kind of the option: an integer stored as
// the text "12" is still read.
std::optional<TOptionValue> FromRegistryData(const TOptionBase& option, const TRegistryData& data)
{
    if (const auto* text = std::get_if<QString>(&data))
        return FromText(option, *text);
    if (const auto* number = std::get_if<qint32>(&data))
        return FromNumber(option, *number);
    if (const auto* list = std::get_if<QStringList>(&data))
        return ValueIf(option.Kind() == OptionKind::TextList, *list);
    const auto& bytes = std::get<QByteArray>(data);
    // Both eight-byte forms share this check. It must come before the decoding, which would read
    // past the end of shorter data.
    if (bytes.size() != sizeof(double))
        return std::nullopt;
    if (option.Kind() == OptionKind::Float)
        return qFromLittleEndian<double>(bytes.data());
    return ValueIf(option.Kind() == OptionKind::LargeInteger, qFromLittleEndian<qint64>(bytes.data()));
}

// An empty value is how the readers report data they could not convert; the option is then left
// alone.
void Store(TSettingsGroup& group, TOptionBase& option, const std::optional<TOptionValue>& value)
{
    try {
        if (value)
            option.SetStoredValue(group, *value);
    } catch (const EError&) {
        // A setter refused a spoilt value; the other options are still good.
    }
}

void ReadSet(TSettingsGroup& group, TOptionBase& option, const TRegistryKey& key)
{
    // Starts from the present bits, so members that the key does not name keep their state. With
    // bits 5, a key that holds 0 for ordinal 0 and 1 for ordinal 1 gives 6. Unknown names and data
    // that are not numbers are passed over.
    qint64 bits = std::get<qint64>(option.StoredValue(group));
    for (const auto& [name, data] : key.Values()) {
        const auto ordinal = option.MemberNames()->OrdinalOf(name);
        if (const auto* included = std::get_if<qint32>(&data); ordinal && included)
            bits = *included ? bits | BitOf(*ordinal) : bits & ~BitOf(*ordinal);
    }
    Store(group, option, bits);
}

// Members outside the set are written too, as 0, because ReadSet() would leave a member without a
// value as it was.
void WriteSet(const TEnumNames& names, qint64 bits, const TRegistryKey& key)
{
    QList<TRegistryValue> values;
    for (const auto& member : names.Members())
        values += {member.Name, qint32{(bits & BitOf(member.Ordinal)) != 0}};
    key.Write(values);
}

/// The name of a member case-folded as the store folds names. Names in ASCII, which all members have, are folded as
/// they are compared; any other is folded once.
class TFoldedName {
public:
    // Keeps a view of the characters and not a copy, so `name` must outlive this object.
    explicit TFoldedName(const char* name) : m_name(name)
    {
        // In UTF-8 each byte of a character beyond ASCII is 0x80 or higher, so one such byte shows
        // that the cheap folding is not enough.
        if (std::any_of(m_name.begin(), m_name.end(), [](char c) { return static_cast<uchar>(c) >= 0x80; }))
            m_folded = QString::fromUtf8(m_name).toCaseFolded().toUtf8();
    }

    /// Below zero, zero or above as this name comes before, with or after `other` in the order of their bytes.
    int Compare(const TFoldedName& other) const
    {
        // Only this side is sure to have folded bytes, so the comparison is made from the other
        // side and its sign turned.
        if (!m_folded.isNull())
            return -other.Compare(QByteArrayView(m_folded));
        return other.m_folded.isNull() ? CompareFolding(other.m_name) : Compare(QByteArrayView(other.m_folded));
    }
    // `folded` must be folded already, since only the characters of this name are folded here:
    // "Size" equals "size" but not "SIZE".
    int Compare(QByteArrayView folded) const
    {
        if (!m_folded.isNull())
            return CompareBytes(QByteArrayView(m_folded), folded);
        const qsizetype common = std::min(m_name.size(), folded.size());
        for (qsizetype i = 0; i < common; ++i) {
            if (const int difference = Fold(m_name[i]) - static_cast<uchar>(folded[i]))
                return difference;
        }
        return m_name.size() < folded.size() ? -1 : m_name.size() > folded.size() ? 1 : 0;
    }

private:
    // Answers the byte as an unsigned value, which keeps the order the same as that of memcmp() in
    // CompareBytes().
    static int Fold(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<uchar>(c); }
    static int CompareBytes(QByteArrayView a, QByteArrayView b)
    {
        const int common = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
        // When the common part is equal the shorter name comes first, as in the other two
        // comparisons.
        return common ? common : a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }
    int CompareFolding(QByteArrayView other) const
    {
        const qsizetype common = std::min(m_name.size(), other.size());
        for (qsizetype i = 0; i < common; ++i) {
            if (const int difference = Fold(m_name[i]) - Fold(other[i]))
                return difference;
        }
        return m_name.size() < other.size() ? -1 : m_name.size() > other.size() ? 1 : 0;
    }

    QByteArrayView m_name;
    // Null for a name in ASCII; the comparisons choose their way by this.
    QByteArray m_folded;
};

/// The stored values of a group's options, found by matching the options, ordered by their folded names, with the
/// values of the key, which come in that order; nothing of a value that no option takes is read. False when the key
/// does not exist.
bool ReadOptionValues(const QList<TStoredMember>& members, const TRegistryKey& key,
                      std::vector<std::optional<TRegistryData>>& values)
{
    // Each name carries the index of its member, which sorting would otherwise lose. Sets are left
    // out because they are sub-keys and not values.
    std::vector<std::pair<TFoldedName, int>> options;
    options.reserve(members.size());
    for (int i = 0; i < members.size(); ++i) {
        if (members[i].AsOption && members[i].AsOption->Kind() != OptionKind::Set)
            options.emplace_back(TFoldedName(members[i].Name), i);
    }
    std::sort(options.begin(), options.end(),
              [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });

    // One place for each member, in the order of `members`; it stays empty when the key has no
    // such value.
    values.assign(members.size(), std::nullopt);
    // A merge of two sorted lists: `next` outlives the single calls and only moves forward. With
    // options a, c, d and values b, c, the value b moves it to c and is dropped, then c is taken.
    // If the two orders differed, values would be missed.
    auto next = options.begin();
    return key.EachValueByFoldedName([&](const TStoredRegistryValue& value) {
        const QByteArrayView name = value.FoldedName();
        while (next != options.end() && next->first.Compare(name) < 0)
            ++next;
        // Members of the same name take the same value.
        for (auto same = next; same != options.end() && same->first.Compare(name) == 0; ++same)
            values[same->second] = value.Data();
    });
}

void ReadKey(TSettingsGroup& group, const TRegistryKey& key, const TReadStringHook& hook)
{
    const QList<TStoredMember> members = group.StoredMembers();
    std::vector<std::optional<TRegistryData>> values;
    // Without the key nothing changes: a collection keeps its items, and AfterLoad() is not
    // called.
    if (!ReadOptionValues(members, key, values))
        return;

    for (int i = 0; i < members.size(); ++i) {
        const auto& [name, option, nested] = members[i];
        if (nested) {
            ReadKey(*nested, key.SubKey(name), hook);
        } else if (option && option->Kind() == OptionKind::Set) {
            ReadSet(group, *option, key.SubKey(name));
        } else if (std::optional<TRegistryData>& found = values[i]) {
            // The hook changes the text in place before it is converted, and is asked for options
            // of kind Text alone, not for other options that are stored as text.
            if (auto* text = std::get_if<QString>(&*found); text && hook && option->Kind() == OptionKind::Text)
                hook(group, name, *text);
            Store(group, *option, FromRegistryData(*option, *found));
        }
    }
    // The items in memory are replaced, not merged. They are added in the order of their numbers,
    // and gaps do not matter: Item0 and Item3 give two items.
    if (auto* collection = dynamic_cast<TCollectionBase*>(&group)) {
        collection->Clear();
        for (const QString& name : ItemNames(key.SubKeyNames()))
            ReadKey(collection->Add(), key.SubKey(name), hook);
    }
    group.AfterLoad();
}

void WriteKey(const TSettingsGroup& group, const TRegistryKey& key, const TWriteFilter& filter)
{
    const auto* collection = dynamic_cast<const TCollectionBase*>(&group);
    // Otherwise items of an earlier, longer list would stay: after saving three items over five,
    // Item3 and Item4 would be loaded again. The key of a plain group is kept, with the values
    // that the filter holds back.
    if (collection)
        key.Delete();
    key.Create();

    QList<TRegistryValue> values;
    for (const auto& [name, option, nested] : group.StoredMembers()) {
        // A nested group that is refused here is skipped with all that is in it.
        if (filter && !filter(group, name))
            continue;
        if (nested)
            WriteKey(*nested, key.SubKey(name), filter);
        else if (!option)
            key.SubKey(name).Create();
        else if (option->Kind() == OptionKind::Set)
            WriteSet(*option->MemberNames(), std::get<qint64>(option->StoredValue(group)), key.SubKey(name));
        else
            values += {name, ToRegistryData(*option, option->StoredValue(group))};
    }
    // The plain values were gathered in the loop and go out in one call.
    key.Write(values);
    // Items are numbered anew from 0. The filter is not asked about an item itself, only about its
    // members.
    for (int i = 0; collection && i < collection->Count(); ++i)
        WriteKey(collection->StoredItem(i), key.SubKey(ItemName(i)), filter);
}

void ReadIniValue(TSettingsGroup& group, TOptionBase& option, const QString& name, const QString& text)
{
    // Blanks belong to the value of a Text option; for the other kinds they are cut, so that " 12
    // " is still a number.
    const bool isText = option.Kind() == OptionKind::Text;
    const auto value = FromText(option, isText ? text : TrimText(text));
    // An unknown name of an enumeration is passed over: a later version may have added it.
    if (!value && option.Kind() != OptionKind::Enumeration)
        throw EConvertError(Tr("\"%s\" is not a valid value for \"%s\".", text, name));
    // A value that converts but is refused by its setter is passed over here, while one that does
    // not convert has thrown above.
    Store(group, option, value);
}

} // namespace

void LoadFromRegistry(TSettingsGroup& group, const TRegistryKey& key, const TReadStringHook& hook)
{
    // The whole recursion runs inside one Snapshot() call, sub-keys included.
    key.Registry().Snapshot([&] { ReadKey(group, key, hook); });
}

void SaveToRegistry(const TSettingsGroup& group, const TRegistryKey& key, const TWriteFilter& filter)
{
    // Deleting the old key of a collection and writing its new items fall into the same
    // transaction.
    key.Registry().Transaction([&] { WriteKey(group, key, filter); });
}

QString IniSubSection(const QString& section, const QString& name)
{
    return section + u'\\' + name;
}

// The order is that of the keys in the file, not of their numbers as in ItemNames(). The section
// is made from the key's name; the value of the key is not looked at.
QStringList IniItemSections(const TIniFile& ini, const QString& section)
{
    QStringList sections;
    for (const auto& [key, value] : ini.ReadSection(section)) {
        if (key.startsWith(ItemPrefix, Qt::CaseInsensitive))
            sections << IniSubSection(section, key);
    }
    return sections;
}

QString AddIniItem(TIniFile& ini, const QString& section, int index)
{
    const QString item = IniSubSection(section, ItemName(index));
    // In the section "List", index 0 writes the key Item0 with the value "List\Item0".
    ini.WriteString(section, ItemName(index), item);
    return item;
}

void LoadFromIniSection(TSettingsGroup& group, const TIniFile& ini, const QString& section)
{
    for (const auto& [name, option, nested] : group.StoredMembers()) {
        if (nested)
            LoadFromIniSection(*nested, ini, IniSubSection(section, name));
        else if (option && (option->Kind() == OptionKind::TextList || ini.ValueExists(section, name)))
            ReadIniValue(group, *option, name, ini.ReadString(section, name));
    }
    // Unlike ReadKey(), this does not ask first whether the section exists, so a missing one
    // empties the collection.
    if (auto* collection = dynamic_cast<TCollectionBase*>(&group)) {
        collection->Clear();
        for (const QString& item : IniItemSections(ini, section))
            LoadFromIniSection(collection->Add(), ini, item);
    }
    // Not reached when a value throws EConvertError; the options read before it keep their new
    // values.
    group.AfterLoad();
}

void SaveToIniSection(const TSettingsGroup& group, TIniFile& ini, const QString& section, const TWriteFilter& filter)
{
    const auto* collection = dynamic_cast<const TCollectionBase*>(&group);
    // Only a collection clears its old sections, for the same reason as in WriteKey().
    for (const QString& old : collection ? ini.Sections() : QStringList()) {
        // The backslash added to both names makes the test match the section itself and all below
        // it, but not a neighbour: "List\" starts "List\Item0\" but not "ListOld\".
        if (IniSubSection(old, {}).startsWith(IniSubSection(section, {}), Qt::CaseInsensitive))
            ini.EraseSection(old);
    }
    // The section is there even when no member is written, which LoadFromIni() needs to find an
    // empty root section.
    ini.AddSection(section);

    for (const auto& [name, option, nested] : group.StoredMembers()) {
        if (filter && !filter(group, name))
            continue;
        if (nested)
            SaveToIniSection(*nested, ini, IniSubSection(section, name), filter);
        else if (option)
            ini.WriteString(section, name, ToText(*option, option->StoredValue(group)));
    }
    // AddIniItem() writes the item's key into this section and answers the section that the item's
    // own options go to.
    for (int i = 0; collection && i < collection->Count(); ++i)
        SaveToIniSection(collection->StoredItem(i), ini, AddIniItem(ini, section, i), filter);
}

bool TRegStoringPersistent::Attempt(const std::function<void()>& work)
{
    try {
        // Cleared first, so that LastError() is empty after a success. Exceptions other than
        // EError pass through to the caller.
        m_lastError.clear();
        work();
        return true;
    } catch (const EError& error) {
        m_lastError = error.Message();
        return false;
    }
}

bool TRegStoringPersistent::Load()
{
    return Attempt([this] { LoadFromRegistry(*this, TRegistryKey(m_path), ReadStringHook); });
}

bool TRegStoringPersistent::Save()
{
    // No filter is passed, so OnWriteProperty has no effect on the registry.
    return Attempt([this] { SaveToRegistry(*this, TRegistryKey(m_path)); });
}

void TUniStoringPersistent::LoadFromIni()
{
    // Without this check a group that is a collection would be emptied by a file that lacks the
    // section.
    if (const TIniFile ini(IniFileName); ini.SectionExists(IniRootSection))
        LoadFromIniSection(*this, ini, IniRootSection);
}

bool TUniStoringPersistent::TryLoadFromIni()
{
    // The call is virtual, so a derived class that overrides LoadFromIni() has its errors caught
    // here too.
    return Attempt([this] { LoadFromIni(); });
}

bool TUniStoringPersistent::SaveToIni()
{
    return Attempt([this] {
        TIniFile ini(IniFileName);
        SaveToIniSection(*this, ini, IniRootSection, OnWriteProperty);
        // Comes last, so that an EError from the writing above skips it.
        ini.UpdateFile();
    });
}

} // namespace quillon
