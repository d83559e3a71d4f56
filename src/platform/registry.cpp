/*
 * Stores a tree of keys with typed values in an SQLite database. A TRegistryKey holds only the
 * names of its path, so its calls walk down from the root again, inside a transaction that WithKey
 * or Write opens. Names are compared through case-folded copies, while the spelling is kept beside
 * them for listing. Encode and Decode translate between TRegistryData and the columns for type and
 * data. MoveTo and CopyTo call Delete within their own transaction and so rely on Transact being
 * able to nest.
 */
#include "platform/registry.h"

#include "platform/registry_database.h"

#include <QStandardPaths>

#include <atomic>

namespace quillon {
namespace {

using Access = TRegistryDatabase::Access;

/// The codes of the column `type`.
enum class ValueType { Text = 1, Binary = 3, Integer = 4, MultiText = 7 };

// Atomic because one thread may ask for the current user while another redirects it. It does not
// own the registry.
std::atomic<TRegistry*> redirectedUser = nullptr;

// Empty parts are dropped, so `\A\\B\` and `A\B` name the same key, and an empty path is the root.
QStringList SplitPath(const QString& path)
{
    return path.split('\\', Qt::SkipEmptyParts);
}

// Compares whole names, so `\AB` is not below `\A`. The test of the sizes also keeps std::equal
// from reading past the end of `names`, and an empty ancestor is above everything.
bool IsAtOrBelow(const QStringList& names, const QStringList& ancestor)
{
    return names.size() >= ancestor.size()
           && std::equal(ancestor.begin(), ancestor.end(), names.begin(),
                         [](const QString& a, const QString& b) { return a.toCaseFolded() == b.toCaseFolded(); });
}

std::pair<ValueType, QVariant> Encode(const TRegistryData& data)
{
    if (const auto* text = std::get_if<QString>(&data))
        return {ValueType::Text, *text};
    if (const auto* number = std::get_if<qint32>(&data))
        return {ValueType::Integer, *number};
    if (const auto* bytes = std::get_if<QByteArray>(&data))
        return {ValueType::Binary, *bytes};
    QByteArray terminatedLines;
    // Each line gets a terminator of its own, which keeps a list with one empty line (one zero
    // byte) apart from an empty list (no bytes).
    for (const QString& line : std::get<QStringList>(data))
        terminatedLines += line.toUtf8() + '\0';
    return {ValueType::MultiText, terminatedLines};
}

/// The value of a row whose columns `type` and `type + 1` hold its type and its data.
TRegistryData Decode(const TRegistryDatabase::TRow& row, int type)
{
    switch (static_cast<ValueType>(row.Integer(type))) {
    case ValueType::Text:
        return row.Text(type + 1);
    case ValueType::Integer:
        return qint32(row.Integer(type + 1));
    case ValueType::MultiText: {
        QStringList lines;
        for (const QByteArray& line : row.Bytes(type + 1).split('\0'))
            lines.append(QString::fromUtf8(line));
        // The split leaves an empty piece after the last terminator: `a\0b\0` gives a, b and an
        // empty one. Empty data gives a single empty piece, so there is always one to remove.
        lines.removeLast();
        return lines;
    }
    case ValueType::Binary:
        break;
    }
    // A type code that is not listed ends here as well and is read as plain bytes.
    return row.Bytes(type + 1);
}

QStringList Folded(const QStringList& names)
{
    QStringList folded;
    folded.reserve(names.size());
    for (const QString& name : names)
        folded.append(name.toCaseFolded());
    return folded;
}

std::optional<qint64> FindChild(TRegistryDatabase& database, qint64 parent, const QString& name)
{
    return database.FindChild(parent, name.toCaseFolded());
}

/// The key of a path whose names are case-folded.
std::optional<qint64> FindKey(TRegistryDatabase& database, const QStringList& folded)
{
    // An empty path gives the root, and the walk stops at the first name that is missing.
    std::optional<qint64> key = TRegistryDatabase::RootId;
    for (auto name = folded.begin(); key && name != folded.end(); ++name)
        key = database.FindChild(*key, *name);
    return key;
}

qint64 InsertChild(TRegistryDatabase& database, qint64 parent, const QString& name)
{
    return database
        .Run("INSERT INTO keys (parent, name, folded) VALUES (?, ?, ?) RETURNING id",
             {parent, name, name.toCaseFolded()})[0][0]
        .toLongLong();
}

qint64 CreateKey(TRegistryDatabase& database, const QStringList& names)
{
    // Keys that exist keep their spelling; only missing ones are inserted, with the name as given.
    qint64 key = TRegistryDatabase::RootId;
    for (const QString& name : names) {
        const auto child = FindChild(database, key, name);
        key = child ? *child : InsertChild(database, key, name);
    }
    return key;
}

void CopyContents(TRegistryDatabase& database, qint64 from, qint64 to)
{
    // Reading in the order of ids gives the copies ascending ids in the same order, and listings
    // are sorted by these.
    database.Run("INSERT INTO entries (key, name, folded, type, data) "
                 "SELECT ?, name, folded, type, data FROM entries WHERE key = ? ORDER BY id",
                 {to, from});
    // The target must not lie below the source, or the copy would find its own output and never
    // end; CopyTo checks this before.
    for (const QVariantList& child : database.Run("SELECT id, name FROM keys WHERE parent = ? ORDER BY id", {from}))
        CopyContents(database, child[0].toLongLong(), InsertChild(database, to, child[1].toString()));
}

/// Runs `work` with the id of the key of the case-folded path when that exists.
bool WithKey(TRegistryDatabase& database, const QStringList& folded, Access access,
             const std::function<void(qint64)>& work)
{
    std::optional<qint64> key;
    // Looking up the key and working on it share one transaction, so nobody can remove the key
    // between the two.
    database.Transact(access, [&] {
        key = FindKey(database, folded);
        if (key)
            work(*key);
    });
    return key.has_value();
}

void CheckUnrelated(const QStringList& source, const QStringList& target)
{
    // Putting `\A` at `\A\B` would hang the key below itself, and putting `\A\B` at `\A` would
    // first delete the source along with its parent. Equal paths are refused too, so callers deal
    // with a target that is the key itself beforehand.
    if (IsAtOrBelow(source, target) || IsAtOrBelow(target, source))
        throw ERegistryError("A key cannot take the place of a key above or below it.");
}

/// The items of rows in the order of their ids, which is that in which they were first written. The statements ask
/// for them unordered, as SQLite would sort them in a temporary tree, for each key again, while a key holds a few.
template <class T>
QList<T> InOrderOfIds(QList<std::pair<qint64, T>> rows)
{
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<T> items;
    items.reserve(rows.size());
    for (auto& row : rows)
        items.append(std::move(row.second));
    return items;
}

template <class T>
T ValueOr(const std::optional<TRegistryData>& data, const T& defaultValue)
{
    // A value stored with another type counts as missing and gives the default.
    return data && std::holds_alternative<T>(*data) ? std::get<T>(*data) : defaultValue;
}

} // namespace

// Reads the row on which the statement stands, so it holds only while EachValueByFoldedName runs
// the callback for that value. Column 0 is the `folded` of that query.
QByteArrayView TStoredRegistryValue::FoldedName() const
{
    return TRegistryDatabase::TRow(m_statement).TextBytes(0);
}

// Decodes only on request, so passing over a value by its name costs no conversion of the data.
TRegistryData TStoredRegistryValue::Data() const
{
    return Decode(TRegistryDatabase::TRow(m_statement), 1);
}

TRegistry::TRegistry(const QString& fileName) : m_database(std::make_unique<TRegistryDatabase>(fileName)) {}

TRegistry::~TRegistry() = default;

TRegistry& TRegistry::CurrentUser()
{
    // Tested at each call and before the static below, so the user's own database is not opened
    // while a redirection is in force.
    if (TRegistry* registry = redirectedUser)
        return *registry;
    static TRegistry user(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                          + "/quillon/registry.db");
    return user;
}

TRegistry* TRegistry::RedirectCurrentUser(TRegistry* registry)
{
    // Answers the previous redirection, so a caller can put it back; null ends it. The registry
    // must live as long as it is set here.
    return redirectedUser.exchange(registry);
}

QString TRegistry::FileName() const
{
    return m_database->FileName();
}

QString TRegistry::CopyFileName() const
{
    return m_database->CopyFileName();
}

QDateTime TRegistry::RestoredCopyTime()
{
    return m_database->RestoredCopyTime();
}

QString TRegistry::DamagedFileName()
{
    return m_database->DamagedFileName();
}

qint64 TRegistry::SalvagedValueCount()
{
    return m_database->SalvagedValueCount();
}

void TRegistry::Transaction(const std::function<void()>& work)
{
    m_database->Transact(Access::Write, work);
}

void TRegistry::Snapshot(const std::function<void()>& work)
{
    m_database->Transact(Access::Read, work);
}

// Does not touch the database, so a key may name a path that does not exist. It keeps a pointer to
// the registry, which must outlive it.
TRegistryKey::TRegistryKey(const QString& path, TRegistry& registry)
    : m_registry(&registry), m_names(SplitPath(path)), m_folded(Folded(m_names))
{
}

// The names A and B give `\A\B`, while the root gives an empty string and not a lone backslash.
QString TRegistryKey::Path() const
{
    return m_names.isEmpty() ? QString() : QString('\\' + m_names.join('\\'));
}

TRegistryKey TRegistryKey::SubKey(const QString& relativePath) const
{
    // The new names are always appended: a leading backslash in `relativePath` does not lead back
    // to the root.
    TRegistryKey key = *this;
    const QStringList names = SplitPath(relativePath);
    key.m_names += names;
    key.m_folded += Folded(names);
    return key;
}

bool TRegistryKey::Exists() const
{
    return WithKey(Database(), m_folded, Access::Read, [](qint64) {});
}

void TRegistryKey::Create() const
{
    // Write creates the path before it goes through the values, so an empty list leaves just the
    // key.
    Write({});
}

void TRegistryKey::Delete() const
{
    // An empty path is nearly always a name that was never filled in, not a wish to lose every setting.
    if (m_names.isEmpty())
        return;
    WithKey(Database(), m_folded, Access::Write,
            [this](qint64 key) { Database().Run("DELETE FROM keys WHERE id = ?", {key}); });
}

// Answers false when there is no key to move. The key keeps its id, so all that refers to it as
// its parent or owner comes along with the change of one row.
bool TRegistryKey::MoveTo(const QString& path) const
{
    const TRegistryKey target(path, *m_registry);
    return WithKey(Database(), m_folded, Access::Write, [&](qint64 key) {
        // A target that is this very key is a change of spelling, as from `\Tools` to `\TOOLS`;
        // deleting it would delete the source. The root always enters the branch and is refused
        // there, being above every path.
        if (m_names.isEmpty() || FindKey(Database(), target.m_folded) != key) {
            CheckUnrelated(m_names, target.m_names);
            target.Delete();
        }
        QStringList parent = target.m_names;
        // There is a last name to take, since CheckUnrelated has thrown for an empty target.
        const QString name = parent.takeLast();
        Database().Run("UPDATE keys SET parent = ?, name = ?, folded = ? WHERE id = ?",
                       {CreateKey(Database(), parent), name, name.toCaseFolded(), key});
    });
}

bool TRegistryKey::CopyTo(const QString& path) const
{
    const TRegistryKey target(path, *m_registry);
    return WithKey(Database(), m_folded, Access::Write, [&](qint64 key) {
        // Paths that differ only in case mean the same key. There is nothing to copy then, and
        // deleting the target would lose the source.
        if (FindKey(Database(), target.m_folded) == key)
            return;
        CheckUnrelated(m_names, target.m_names);
        // What was at the target goes first, so the copy replaces it and does not mix with it.
        target.Delete();
        CopyContents(Database(), key, CreateKey(Database(), target.m_names));
    });
}

QStringList TRegistryKey::SubKeyNames() const
{
    QList<std::pair<qint64, QString>> rows;
    WithKey(Database(), m_folded, Access::Read, [&](qint64 key) {
        Database().Each("SELECT id, name FROM keys WHERE parent = ?", {key}, [&](const TRegistryDatabase::TRow& row) {
            rows.append({row.Integer(0), row.Text(1)});
        });
    });
    return InOrderOfIds(std::move(rows));
}

QStringList TRegistryKey::ValueNames() const
{
    QStringList names;
    // Values() reads and decodes the data as well, not the names alone.
    for (const TRegistryValue& value : Values())
        names.append(value.Name);
    return names;
}

QList<TRegistryValue> TRegistryKey::Values() const
{
    // A missing key and a key without values look alike here; ExistingValues tells them apart.
    return ExistingValues().value_or(QList<TRegistryValue>());
}

std::optional<QList<TRegistryValue>> TRegistryKey::ExistingValues() const
{
    QList<std::pair<qint64, TRegistryValue>> rows;
    const bool exists = WithKey(Database(), m_folded, Access::Read, [&](qint64 key) {
        Database().Each("SELECT id, name, type, data FROM entries WHERE key = ?", {key},
                        [&](const TRegistryDatabase::TRow& row) {
                            rows.append({row.Integer(0), {row.Text(1), Decode(row, 2)}});
                        });
    });
    if (!exists)
        return std::nullopt;
    return InOrderOfIds(std::move(rows));
}

// `work` runs inside the read transaction, once for each row, and nothing is collected. False
// means that the key does not exist.
bool TRegistryKey::EachValueByFoldedName(const std::function<void(const TStoredRegistryValue&)>& work) const
{
    // The order is that of the index of names, so SQLite need not sort.
    return WithKey(Database(), m_folded, Access::Read, [&](qint64 key) {
        Database().Each("SELECT folded, type, data FROM entries WHERE key = ? ORDER BY folded", {key},
                        [&](const TRegistryDatabase::TRow& row) { work(TStoredRegistryValue(row.Statement())); });
    });
}

bool TRegistryKey::ValueExists(const QString& name) const
{
    return Read(name).has_value();
}

std::optional<TRegistryData> TRegistryKey::Read(const QString& name) const
{
    // Stays empty for a missing key just as for a missing value. A key has at most one entry for a
    // folded name, so the callback runs once at most.
    std::optional<TRegistryData> data;
    WithKey(Database(), m_folded, Access::Read, [&](qint64 key) {
        Database().Each("SELECT type, data FROM entries WHERE key = ? AND folded = ?", {key, name.toCaseFolded()},
                        [&](const TRegistryDatabase::TRow& row) { data = Decode(row, 0); });
    });
    return data;
}

QString TRegistryKey::ReadString(const QString& name, const QString& defaultValue) const
{
    return ValueOr(Read(name), defaultValue);
}

QStringList TRegistryKey::ReadStrings(const QString& name) const
{
    return ValueOr(Read(name), QStringList());
}

int TRegistryKey::ReadInteger(const QString& name, int defaultValue) const
{
    return ValueOr(Read(name), defaultValue);
}

bool TRegistryKey::ReadBool(const QString& name, bool defaultValue) const
{
    const auto data = Read(name);
    // Takes a flag stored as text in any case, such as `True`. Another text, such as `yes`, is no
    // integer either and gives the default, while any integer but 0 counts as true.
    const QString text = ValueOr(data, QString()).toLower();
    if (text == "true" || text == "false")
        return text == "true";
    return ValueOr(data, defaultValue ? 1 : 0) != 0;
}

QByteArray TRegistryKey::ReadBinary(const QString& name) const
{
    return ValueOr(Read(name), QByteArray());
}

void TRegistryKey::Write(const QList<TRegistryValue>& values) const
{
    // One transaction covers the creation of the path and all the values, so a reader does not see
    // half of them.
    Database().Transact(Access::Write, [&] {
        const qint64 key = CreateKey(Database(), m_names);
        for (const TRegistryValue& value : values) {
            const auto [type, data] = Encode(value.Data);
            // Updating on a conflict, instead of replacing the row, keeps its id and so its place
            // in the listings, and also the spelling first written. When a name occurs twice in
            // the list, the later value wins.
            Database().Run("INSERT INTO entries (key, name, folded, type, data) VALUES (?, ?, ?, ?, ?) "
                           "ON CONFLICT (key, folded) DO UPDATE SET type = excluded.type, data = excluded.data",
                           {key, value.Name, value.Name.toCaseFolded(), static_cast<int>(type), data});
        }
    });
}

void TRegistryKey::WriteString(const QString& name, const QString& value) const
{
    Write({{name, value}});
}

void TRegistryKey::WriteStrings(const QString& name, const QStringList& value) const
{
    Write({{name, value}});
}

void TRegistryKey::WriteInteger(const QString& name, int value) const
{
    Write({{name, value}});
}

void TRegistryKey::WriteBool(const QString& name, bool value) const
{
    // Stored as an integer, which ReadBool accepts beside the texts.
    WriteInteger(name, value ? 1 : 0);
}

void TRegistryKey::WriteBinary(const QString& name, const QByteArray& value) const
{
    Write({{name, value}});
}

void TRegistryKey::DeleteValue(const QString& name) const
{
    // The key stays even when its last value goes. A missing key or value is no error.
    WithKey(Database(), m_folded, Access::Write, [&](qint64 key) {
        Database().Run("DELETE FROM entries WHERE key = ? AND folded = ?", {key, name.toCaseFolded()});
    });
}

} // namespace quillon
