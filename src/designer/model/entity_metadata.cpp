/*
 * Answers questions about the columns and keys of one entity by linear search through the lists it
 * holds: which column or key fits, whether a field belongs to a kind of key, and which short tags
 * a column gets. Names are compared exactly, case included. The pointers handed out lead into
 * those lists and hold only until the lists change or Clear runs.
 */
#include "designer/model/entity_metadata.h"

#include <algorithm>

namespace quillon {

// Comment and FlagOptional keep their values; only the columns, keys and indexes go.
void TvDBDEntityMetadata::Clear()
{
    Columns.clear();
    PrimaryKey.reset();
    UniqueKeys.clear();
    ForeignKeys.clear();
    Indexes.clear();
}

const TvDBDEntityColumn* TvDBDEntityMetadata::FindColumn(const QString& name, quint8 attrType) const
{
    for (const auto& column : Columns)
        if (column.Name == name && column.AttrType == attrType)
            return &column;
    return nullptr;
}

const TvDBDEntityKey* TvDBDEntityMetadata::FindForeignKey(const QString& name) const
{
    for (const auto& key : ForeignKeys)
        if (key.Name == name)
            return &key;
    return nullptr;
}

QString TvDBDEntityMetadata::KeyDisplayName(const TvDBDEntityKey& key)
{
    return key.DisplayName.isEmpty() ? key.Name : key.DisplayName;
}

namespace {

// Compares without regard to order, but counts repeats: each field of the key can be taken once,
// so names A, A do not match a key on A, B. An empty list matches nothing, not even a key without
// fields.
bool FieldsMatch(const TvDBDEntityKey& key, const QStringList& names)
{
    if (names.isEmpty() || names.size() != key.Fields.size())
        return false;
    std::vector<bool> used(key.Fields.size());
    for (const QString& name : names) {
        bool found = false;
        for (qsizetype i = 0; i < key.Fields.size() && !found; ++i)
            if (!used[i] && key.Fields[i] == name)
                used[i] = found = true;
        if (!found)
            return false;
    }
    return true;
}

bool InKeys(const std::vector<TvDBDEntityKey>& keys, const QString& name)
{
    return std::any_of(keys.begin(), keys.end(), [&](const TvDBDEntityKey& key) { return key.Fields.contains(name); });
}

} // namespace

const TvDBDEntityKey* TvDBDEntityMetadata::FindKeyByFields(const QStringList& names) const
{
    if (PrimaryKey && FieldsMatch(*PrimaryKey, names))
        return PrimaryKey.get();
    for (const auto& key : UniqueKeys)
        if (FieldsMatch(key, names))
            return &key;
    return nullptr;
}

bool TvDBDEntityMetadata::InPrimaryKey(const QString& name) const
{
    return PrimaryKey && PrimaryKey->Fields.contains(name);
}

bool TvDBDEntityMetadata::InUniqueKey(const QString& name) const
{
    return InKeys(UniqueKeys, name);
}

bool TvDBDEntityMetadata::InForeignKey(const QString& name) const
{
    return InKeys(ForeignKeys, name);
}

QString TvDBDEntityMetadata::KeyTags(const QString& name) const
{
    QString tags;
    const std::pair<const char*, const std::vector<TvDBDEntityKey>*> kinds[] = {
        {"FK", &ForeignKeys}, {"AK", &UniqueKeys}, {"IE", &Indexes}};
    for (const auto& [kind, keys] : kinds)
        for (size_t i = 0; i < keys->size(); ++i) {
            const TvDBDEntityKey& key = (*keys)[i];
            for (qsizetype j = 0; j < key.Fields.size(); ++j) {
                if (key.Fields[j] != name)
                    continue;
                // The number of the key appears only among several keys of its kind, and the
                // position only in a key of several fields. The second field of the first of two
                // unique keys gives "(AK1.2)". Tags of several keys follow each other without a
                // space, foreign keys first.
                tags += QString("(") + kind;
                if (keys->size() > 1)
                    tags += QString::number(i + 1);
                if (key.Fields.size() > 1)
                    tags += "." + QString::number(j + 1);
                tags += ")";
            }
        }
    return tags;
}

QString TvDBDEntityMetadata::OptionalTag(const TvDBDEntityColumn& column) const
{
    // Needs all three: the flag, attribute type 0 and a column that may be null.
    return FlagOptional && column.AttrType == 0 && !column.NotNull ? "(O)" : "";
}

} // namespace quillon
