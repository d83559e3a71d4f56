#pragma once

#include "platform/errors.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

struct sqlite3_stmt;

namespace quillon {

class TRegistryDatabase;

/// The settings store could not be opened, read or written.
class ERegistryError : public EError {
public:
    using EError::EError;
};

/// What a value holds: text, multi-text, a 32-bit integer or binary data.
using TRegistryData = std::variant<QString, QStringList, qint32, QByteArray>;

struct TRegistryValue {
    QString Name;
    TRegistryData Data;

    bool operator==(const TRegistryValue&) const = default;
};

/// A value of a key while the store stands on it, read in place: what is not asked for is not copied.
class TStoredRegistryValue {
public:
    /// The name case-folded, in UTF-8.
    QByteArrayView FoldedName() const;
    TRegistryData Data() const;

private:
    friend class TRegistryKey;
    explicit TStoredRegistryValue(sqlite3_stmt* statement) : m_statement(statement) {}

    sqlite3_stmt* const m_statement;
};

/// The settings store: a tree of keys with named, typed values, kept in one file that several processes and any of
/// their threads may use at once. Keys are reached through TRegistryKey. The file is opened on first use, and read
/// whole then; a store found sound so, unless the copy already holds it as it stands, or closed sound after a change,
/// is copied to its last good copy. One that turns
/// out to be damaged is renamed and kept, and the last good copy takes its place, with what could still be read of the
/// damaged one added.
class TRegistry {
public:
    explicit TRegistry(const QString& fileName);
    ~TRegistry();
    Q_DISABLE_COPY_MOVE(TRegistry)

    /// The store of the current user, in the configuration folder.
    static TRegistry& CurrentUser();
    /// Puts another store (or, for null, the real one) in the place of the user's, and returns the one put there
    /// before.
    static TRegistry* RedirectCurrentUser(TRegistry* registry);

    QString FileName() const;
    /// The last good copy of the store, beside it.
    QString CopyFileName() const;
    /// The new name of the damaged file that was set aside on opening; empty when the store was sound. What could
    /// still be read of it was copied into the new store.
    QString DamagedFileName();
    /// When the store was damaged, the time of the last good copy that the new store was made from; invalid when there
    /// was no sound copy.
    QDateTime RestoredCopyTime();
    /// The number of values that the new store holds, from the copy and the damaged file.
    qint64 SalvagedValueCount();

    /// Runs `work` so that all of its writes are stored or, when it throws or the process dies, none. Calls nest.
    void Transaction(const std::function<void()>& work);
    /// Runs `work`, which only reads, on one state of the store, whatever other processes write meanwhile.
    void Snapshot(const std::function<void()>& work);

private:
    friend class TRegistryKey;
    std::unique_ptr<TRegistryDatabase> m_database;
};

/// The path of one key in a store; cheap to copy, and the key need not exist. Paths are separated by backslashes, and
/// names are compared without case. Reading from a missing key gives nothing; writing creates it.
class TRegistryKey {
public:
    explicit TRegistryKey(const QString& path, TRegistry& registry = TRegistry::CurrentUser());

    TRegistry& Registry() const { return *m_registry; }
    /// The path with a backslash before each name; empty for the root.
    QString Path() const;
    TRegistryKey SubKey(const QString& relativePath) const;

    bool Exists() const;
    void Create() const;
    /// Deletes the key with everything below it.
    void Delete() const;
    /// Gives the key and everything below it another path, replacing what was there. False when the key is missing.
    bool MoveTo(const QString& path) const;
    /// Copies the key and everything below it, replacing what was there. False when the key is missing.
    bool CopyTo(const QString& path) const;

    /// Sub-keys and values are listed in the order in which they were first written.
    QStringList SubKeyNames() const;
    QStringList ValueNames() const;
    QList<TRegistryValue> Values() const;
    /// The values, or nothing when the key does not exist: one look-up of the key where Exists and Values take two.
    std::optional<QList<TRegistryValue>> ExistingValues() const;
    /// Hands each value to `work` in the order of the UTF-8 bytes of their case-folded names, for reading many values
    /// without copies. `work` must not use the store. False when the key does not exist.
    bool EachValueByFoldedName(const std::function<void(const TStoredRegistryValue&)>& work) const;

    bool ValueExists(const QString& name) const;
    std::optional<TRegistryData> Read(const QString& name) const;
    /// The typed readers give the default for a value that is missing or of another type.
    QString ReadString(const QString& name, const QString& defaultValue = {}) const;
    QStringList ReadStrings(const QString& name) const;
    int ReadInteger(const QString& name, int defaultValue = 0) const;
    /// Takes an integer or the texts "True" and "False".
    bool ReadBool(const QString& name, bool defaultValue = false) const;
    QByteArray ReadBinary(const QString& name) const;

    void Write(const QList<TRegistryValue>& values) const;
    void WriteString(const QString& name, const QString& value) const;
    void WriteStrings(const QString& name, const QStringList& value) const;
    void WriteInteger(const QString& name, int value) const;
    /// Writes the integer 0 or 1.
    void WriteBool(const QString& name, bool value) const;
    void WriteBinary(const QString& name, const QByteArray& value) const;
    void DeleteValue(const QString& name) const;

private:
    TRegistryDatabase& Database() const { return *m_registry->m_database; }

    TRegistry* m_registry;
    QStringList m_names;
    /// The names case-folded, as the store finds them.
    QStringList m_folded;
};

} // namespace quillon
