#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <mutex>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace quillon {

/// The SQLite file under a TRegistry: opening and recovery, transactions and cached statements. Internal to the store.
class TRegistryDatabase {
public:
    enum class Access { Read, Write };

    /// The row of the table `keys` that stands for the root.
    static constexpr qint64 RootId = 0;

    explicit TRegistryDatabase(QString fileName) : m_fileName(std::move(fileName)) {}
    ~TRegistryDatabase();
    Q_DISABLE_COPY_MOVE(TRegistryDatabase)

    const QString& FileName() const { return m_fileName; }
    /// The last good copy of the store, taken when it has been read whole at its opening after a change that no copy
    /// holds yet, and when it is closed after a change.
    QString CopyFileName() const { return m_fileName + ".last-good"; }
    QString DamagedFileName();
    /// When the store was damaged: the time of the last good copy that took its place, or an invalid time.
    QDateTime RestoredCopyTime();
    /// The number of values that the store holds after it was rebuilt from its copy and from the damaged file.
    qint64 SalvagedValueCount();

    /// Runs `work` in a transaction, or a part of the running one, with the other threads locked out.
    void Transact(Access access, const std::function<void()>& work);

    /// The row on which a statement stands, whose columns are read as they are stored, without a copy in between.
    class TRow {
    public:
        explicit TRow(sqlite3_stmt* statement) : m_statement(statement) {}
        sqlite3_stmt* Statement() const { return m_statement; }
        int ColumnCount() const;
        qint64 Integer(int column) const;
        /// A column that is not text is given in its text form, as SQLite converts it.
        QString Text(int column) const;
        /// The UTF-8 bytes of a text column, valid until the statement moves on.
        QByteArrayView TextBytes(int column) const;
        QByteArray Bytes(int column) const;

    private:
        sqlite3_stmt* const m_statement;
    };

    /// Runs a statement inside Transact and returns its rows. `sql` is a literal: its address is the cache key.
    QList<QVariantList> Run(const char* sql, std::initializer_list<QVariant> parameters = {});
    /// Runs a statement as Run does, handing each row to `work` while the statement stands on it.
    void Each(const char* sql, std::initializer_list<QVariant> parameters,
              const std::function<void(const TRow&)>& work);
    /// The id of a key's child by its case-folded name, inside Transact. Reading a tree of settings asks for every key
    /// from the root down, so while the outermost transaction only reads, the answers are remembered.
    std::optional<qint64> FindChild(qint64 parent, const QString& folded);

private:
    void EnsureOpen();
    bool TryOpen();
    void SetAside();
    bool RestoreCopy();
    void Salvage(const QString& damaged);
    void CountChange();
    bool CopyIsCurrent();
    void KeepCopy();
    void Close();
    sqlite3_stmt* Prepare(const char* sql);
    [[noreturn]] void Fail();

    const QString m_fileName;
    QString m_damagedFileName;
    QDateTime m_restoredCopyTime;
    /// Whether something was written since the last good copy was taken.
    bool m_changedSinceCopy = false;
    std::recursive_mutex m_mutex;
    sqlite3* m_connection = nullptr;
    QHash<const char*, sqlite3_stmt*> m_statements;
    QHash<std::pair<qint64, QString>, std::optional<qint64>> m_children;
    bool m_remembersChildren = false;
    int m_lastError = 0;
    qint64 m_salvagedValues = 0;
};

} // namespace quillon
