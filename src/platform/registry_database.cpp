#include "platform/registry_database.h"

#include "platform/registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QUrl>

#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillon {
namespace {

constexpr int BusyTimeoutMs = 30000;

constexpr const char* Schema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA foreign_keys = ON;
    PRAGMA secure_delete = ON;
    CREATE TABLE IF NOT EXISTS keys (
        id INTEGER PRIMARY KEY,
        parent INTEGER REFERENCES keys ON DELETE CASCADE,
        name TEXT NOT NULL,
        folded TEXT NOT NULL,
        UNIQUE (parent, folded));
    CREATE TABLE IF NOT EXISTS entries (
        id INTEGER PRIMARY KEY,
        key INTEGER NOT NULL REFERENCES keys ON DELETE CASCADE,
        name TEXT NOT NULL,
        folded TEXT NOT NULL,
        type INTEGER NOT NULL,
        data,
        UNIQUE (key, folded));
    INSERT OR IGNORE INTO keys VALUES (0, NULL, '', '');)";

/// The number of changes that a store has seen, kept in the field of its header that SQLite leaves to the program; the
/// last good copy holds the number of the store it was taken of.
constexpr const char* ChangeCountSql = "PRAGMA user_version";

int Bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (!value.isValid())
        return sqlite3_bind_null(statement, index);
    if (value.typeId() == QMetaType::QString) {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    return sqlite3_bind_int64(statement, index, value.toLongLong());
}

QVariant ColumnValue(sqlite3_stmt* statement, int column)
{
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_INTEGER)
        return sqlite3_column_int64(statement, column);
    if (type == SQLITE_NULL)
        return {};
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return type == SQLITE_TEXT ? QVariant(QString::fromUtf8(data, size)) : QVariant(QByteArray(data, size));
}

/// Processes that start together take turns, so that only one of them at a time creates, replaces or copies the file.
class TTurn {
public:
    explicit TTurn(const QString& fileName)
    {
        const QString folder = QFileInfo(fileName).absolutePath();
        QDir().mkpath(folder);
        m_folder = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_folder >= 0)
            ::flock(m_folder, LOCK_EX);
    }
    ~TTurn()
    {
        if (m_folder >= 0)
            ::close(m_folder);
    }
    Q_DISABLE_COPY_MOVE(TTurn)

private:
    int m_folder = -1;
};

/// A file that is opened only to be read, as it lies and without locks.
QByteArray ImmutableUri(const QString& fileName)
{
    return "file:" + QUrl::toPercentEncoding(fileName, "/") + "?immutable=1";
}

/// SQLite gives each cache of pages a first block of twenty pages at once, some 87 KB, of which the store's small cache
/// uses a part. Without it, each page is taken as it is needed. This must come before the library's first use, and is
/// left alone when something else has used it already.
void DropBulkPageCache()
{
    static const bool dropped = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    (void)dropped;
}

void RemoveWithSideFiles(const QString& fileName)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(fileName + suffix);
}

} // namespace

TRegistryDatabase::~TRegistryDatabase()
{
    // A store that was changed and is closed sound is the next last good copy.
    if (m_connection && m_changedSinceCopy) {
        try {
            const TTurn turn(m_fileName);
            if (Run("PRAGMA quick_check(1)").value(0).value(0).toString() == "ok")
                KeepCopy();
        } catch (const ERegistryError&) {
            // The copy taken before stays.
        }
    }
    Close();
}

QString TRegistryDatabase::DamagedFileName()
{
    const std::lock_guard lock(m_mutex);
    EnsureOpen();
    return m_damagedFileName;
}

QDateTime TRegistryDatabase::RestoredCopyTime()
{
    const std::lock_guard lock(m_mutex);
    EnsureOpen();
    return m_restoredCopyTime;
}

qint64 TRegistryDatabase::SalvagedValueCount()
{
    const std::lock_guard lock(m_mutex);
    EnsureOpen();
    return m_salvagedValues;
}

void TRegistryDatabase::Transact(Access access, const std::function<void()>& work)
{
    const std::lock_guard lock(m_mutex);
    EnsureOpen();
    const bool outermost = sqlite3_get_autocommit(m_connection) != 0;
    if (!outermost && access == Access::Read) {
        work();
        return;
    }

    // Keys are only remembered where nothing can change them: in a transaction that reads, of this connection.
    m_children.clear();
    m_remembersChildren = outermost && access == Access::Read;
    const auto forget = qScopeGuard([&] {
        if (outermost) {
            m_children.clear();
            m_remembersChildren = false;
        }
    });
    Run(!outermost ? "SAVEPOINT part" : access == Access::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    auto undo = qScopeGuard([&] {
        sqlite3_exec(m_connection, outermost ? "ROLLBACK" : "ROLLBACK TO part; RELEASE part", nullptr, nullptr,
                     nullptr);
    });
    work();
    // Counted with the change itself, so that a store changed by a process that then died is known at the next start.
    if (access == Access::Write)
        CountChange();
    Run(outermost ? "COMMIT" : "RELEASE part");
    undo.dismiss();
    if (access == Access::Write)
        m_changedSinceCopy = true;
}

std::optional<qint64> TRegistryDatabase::FindChild(qint64 parent, const QString& folded)
{
    std::pair key(parent, folded);
    if (const auto known = m_children.constFind(key); known != m_children.cend())
        return *known;
    std::optional<qint64> child;
    Each("SELECT id FROM keys WHERE parent = ? AND folded = ?", {parent, folded},
         [&](const TRow& row) { child = row.Integer(0); });
    if (m_remembersChildren)
        m_children.insert(std::move(key), child);
    return child;
}

QList<QVariantList> TRegistryDatabase::Run(const char* sql, std::initializer_list<QVariant> parameters)
{
    QList<QVariantList> rows;
    Each(sql, parameters, [&](const TRow& row) {
        QVariantList& values = rows.emplace_back();
        for (int column = 0; column < row.ColumnCount(); ++column)
            values.append(ColumnValue(row.Statement(), column));
    });
    return rows;
}

void TRegistryDatabase::Each(const char* sql, std::initializer_list<QVariant> parameters,
                             const std::function<void(const TRow&)>& work)
{
    sqlite3_stmt* statement = Prepare(sql);
    const auto reset = qScopeGuard([statement] { sqlite3_reset(statement); });
    int index = 0;
    for (const QVariant& parameter : parameters) {
        if (Bind(statement, ++index, parameter) != SQLITE_OK)
            Fail();
    }

    const TRow row(statement);
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW)
        work(row);
    if (status != SQLITE_DONE)
        Fail();
}

int TRegistryDatabase::TRow::ColumnCount() const
{
    return sqlite3_column_count(m_statement);
}

qint64 TRegistryDatabase::TRow::Integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString TRegistryDatabase::TRow::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}

QByteArrayView TRegistryDatabase::TRow::TextBytes(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return {text, sqlite3_column_bytes(m_statement, column)};
}

QByteArray TRegistryDatabase::TRow::Bytes(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    return QByteArray(data, sqlite3_column_bytes(m_statement, column));
}

void TRegistryDatabase::EnsureOpen()
{
    if (m_connection)
        return;

    const TTurn turn(m_fileName);
    // The check of the opening has read the whole store: it is the last good copy from now on, unless the copy already
    // holds it as it stands.
    if (TryOpen()) {
        if (!CopyIsCurrent())
            KeepCopy();
        return;
    }
    SetAside();
    if (!RestoreCopy() || !TryOpen()) {
        // Without a sound copy the store starts empty; the copy is taken again below.
        m_restoredCopyTime = {};
        RemoveWithSideFiles(m_fileName);
        if (!TryOpen())
            throw ERegistryError("The settings store " + m_fileName + " cannot be created.");
    }
    try {
        Salvage(m_damagedFileName);
    } catch (const ERegistryError&) {
        // What was copied before the failure stays; the damaged file is kept in any case.
    }
    m_salvagedValues = Run("SELECT count(*) FROM entries").value(0).value(0).toLongLong();
    KeepCopy();
}

/// False when the file is damaged; any other failure throws.
bool TRegistryDatabase::TryOpen()
{
    // Made here because SQLite would let others read it; its side files take the same permissions.
    if (!QFile::exists(m_fileName))
        QFile(m_fileName).open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);

    auto closeOnFailure = qScopeGuard([this] { Close(); });
    try {
        DropBulkPageCache();
        if (sqlite3_open_v2(QFile::encodeName(m_fileName).constData(), &m_connection,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            Fail();
        sqlite3_busy_timeout(m_connection, BusyTimeoutMs);
        // The check below reads every page of the file; the few that the program reads again are read from the system.
        // Sixty-four kilobytes keep the pages that the start reads again and again: a cache four times as large spares
        // it only a few reads of the system's copy.
        if (sqlite3_exec(m_connection, "PRAGMA cache_size = -64", nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail();
        if (Run("PRAGMA quick_check(1)").value(0).value(0).toString() != "ok")
            return false;
        if (sqlite3_exec(m_connection, Schema, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail();
    } catch (const ERegistryError&) {
        if (m_lastError == SQLITE_CORRUPT || m_lastError == SQLITE_NOTADB)
            return false;
        throw;
    }
    closeOnFailure.dismiss();
    return true;
}

/// Puts the last good copy in the place of the store that was set aside. False when there is none.
bool TRegistryDatabase::RestoreCopy()
{
    const QFileInfo copy(CopyFileName());
    if (!copy.isFile() || !QFile::copy(copy.filePath(), m_fileName))
        return false;
    QFile::setPermissions(m_fileName, QFile::ReadOwner | QFile::WriteOwner);
    m_restoredCopyTime = copy.lastModified();
    return true;
}

void TRegistryDatabase::CountChange()
{
    // A pragma takes no parameters; the number is the store's own. It wraps round rather than overflow.
    const auto count = static_cast<quint32>(Run(ChangeCountSql).value(0).value(0).toLongLong());
    const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(static_cast<qint32>(count + 1));
    if (sqlite3_exec(m_connection, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail();
}

/// Whether the last good copy can be read and was taken of the store as it stands, after its last change.
bool TRegistryDatabase::CopyIsCurrent()
{
    // The copy is written whole and only then put in its place, so it is read as it lies, without side files.
    sqlite3* copy = nullptr;
    const auto closeCopy = qScopeGuard([&] { sqlite3_close(copy); });
    if (sqlite3_open_v2(ImmutableUri(CopyFileName()).constData(), &copy, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr)
        != SQLITE_OK)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(copy, ChangeCountSql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const bool read = sqlite3_step(statement) == SQLITE_ROW;
    const qint64 copied = read ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    // A store that has counted nothing yet may have been changed before its changes were counted.
    const qint64 count = Run(ChangeCountSql).value(0).value(0).toLongLong();
    return read && count != 0 && count == copied;
}

/// Copies the store as it stands to its last good copy, which is replaced only once the new one is whole. A copy that
/// cannot be taken leaves the one before.
void TRegistryDatabase::KeepCopy()
{
    const QString copy = CopyFileName();
    const QString partial = copy + ".new";
    RemoveWithSideFiles(partial);
    if (!QFile(partial).open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return;
    sqlite3* target = nullptr;
    int status = sqlite3_open_v2(QFile::encodeName(partial).constData(), &target,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (status == SQLITE_OK)
        status =
            sqlite3_exec(target, "PRAGMA journal_mode = OFF; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (sqlite3_backup* backup =
            status == SQLITE_OK ? sqlite3_backup_init(target, "main", m_connection, "main") : nullptr) {
        status = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    sqlite3_close(target);
    if (status != SQLITE_DONE
        || ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(copy).constData()) != 0) {
        RemoveWithSideFiles(partial);
        return;
    }
    m_changedSinceCopy = false;
}

void TRegistryDatabase::SetAside()
{
    const QString target = m_fileName + ".damaged-" + QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss-zzz");
    if (!QFile::rename(m_fileName, target))
        throw ERegistryError("The settings store " + m_fileName + " is damaged and cannot be set aside.");
    for (const char* sideFile : {"-wal", "-shm"})
        QFile::rename(m_fileName + sideFile, target + sideFile);
    m_damagedFileName = target;
}

/// Adds what can still be read of a damaged store to the new one, which holds the last good copy when there is one.
/// Rows are read one by one by their ids, so that a damaged page costs only the rows on it. A key is found again by its
/// path, its parent's row, when that is lost, by the id that the copy knew. Values of the damaged store are the later
/// ones and win. Keys whose parent was lost, and values whose key was, are dropped, since nothing could reach them.
void TRegistryDatabase::Salvage(const QString& damaged)
{
    sqlite3* source = nullptr;
    const auto closeSource = qScopeGuard([&] { sqlite3_close(source); });
    if (sqlite3_open_v2(ImmutableUri(damaged).constData(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK)
        return;

    const auto read = [&](const char* sql, qint64 id, int columns) -> std::optional<QVariantList> {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(source, sql, -1, &statement, nullptr) != SQLITE_OK)
            return std::nullopt;
        const auto finalize = qScopeGuard([&] { sqlite3_finalize(statement); });
        sqlite3_bind_int64(statement, 1, id);
        if (sqlite3_step(statement) != SQLITE_ROW)
            return std::nullopt;
        QVariantList row;
        for (int column = 0; column < columns; ++column)
            row.append(ColumnValue(statement, column));
        return row;
    };
    // The ids of a store are dense; past the highest that can be read, a run of missing ones ends the search.
    constexpr qint64 LongestGap = 10'000;
    const auto readAll = [&](const char* last, const char* sql, int columns) {
        QMap<qint64, QVariantList> rows;
        const std::optional<QVariantList> highest = read(last, 0, 1);
        const qint64 lastId = highest ? highest->value(0).toLongLong() : 0;
        for (qint64 id = 1, gap = 0; lastId > 0 ? id <= lastId : gap < LongestGap; ++id) {
            auto row = read(sql, id, columns);
            gap = row ? 0 : gap + 1;
            if (row)
                rows.insert(id, std::move(*row));
        }
        return rows;
    };
    const QMap<qint64, QVariantList> keys =
        readAll("SELECT max(id) FROM keys WHERE ?1 = ?1", "SELECT parent, name, folded FROM keys WHERE id = ?1", 3);
    const QMap<qint64, QVariantList> entries =
        readAll("SELECT max(id) FROM entries WHERE ?1 = ?1",
                "SELECT key, name, folded, type, data FROM entries WHERE id = ?1", 5);

    Transact(Access::Write, [&] {
        QSet<qint64> copied;
        Each("SELECT id FROM keys", {}, [&](const TRow& row) { copied.insert(row.Integer(0)); });
        // The ids of the damaged store's keys in the new one.
        QHash<qint64, std::optional<qint64>> placed{{RootId, RootId}};
        const std::function<std::optional<qint64>(qint64)> place = [&](qint64 id) -> std::optional<qint64> {
            if (const auto known = placed.constFind(id); known != placed.cend())
                return *known;
            // Parents that lead round in a circle end here.
            placed.insert(id, std::nullopt);
            std::optional<qint64> key;
            if (const auto row = keys.constFind(id); row == keys.cend()) {
                if (copied.contains(id))
                    key = id;
            } else if (const std::optional<qint64> parent =
                           row->at(0).isValid() ? place(row->at(0).toLongLong()) : std::nullopt) {
                key = FindChild(*parent, row->at(2).toString());
                if (!key)
                    key = Run("INSERT INTO keys (parent, name, folded) VALUES (?, ?, ?) RETURNING id",
                              {*parent, row->at(1), row->at(2)})[0][0]
                              .toLongLong();
            }
            placed.insert(id, key);
            return key;
        };
        for (auto key = keys.keyBegin(); key != keys.keyEnd(); ++key)
            place(*key);
        for (const QVariantList& entry : entries) {
            if (const std::optional<qint64> key = place(entry[0].toLongLong()))
                Run("INSERT INTO entries (key, name, folded, type, data) VALUES (?, ?, ?, ?, ?) "
                    "ON CONFLICT (key, folded) DO UPDATE SET name = excluded.name, type = excluded.type, "
                    "data = excluded.data",
                    {*key, entry[1], entry[2], entry[3], entry[4]});
        }
    });
}

void TRegistryDatabase::Close()
{
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
    sqlite3_close(std::exchange(m_connection, nullptr));
}

sqlite3_stmt* TRegistryDatabase::Prepare(const char* sql)
{
    sqlite3_stmt*& statement = m_statements[sql];
    if (!statement && sqlite3_prepare_v2(m_connection, sql, -1, &statement, nullptr) != SQLITE_OK)
        Fail();
    return statement;
}

void TRegistryDatabase::Fail()
{
    m_lastError = sqlite3_errcode(m_connection);
    throw ERegistryError("The settings store " + m_fileName + " cannot be used: " + sqlite3_errmsg(m_connection));
}

} // namespace quillon
