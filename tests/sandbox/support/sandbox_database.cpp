/*
 * Sets up a sample database under a service name, lets a test read and change it past the program,
 * and makes chosen statements fail, wait or lose their connection. The constructor publishes the
 * database, and the destructor withdraws it. On adds a rule, and the functions that answer, fail,
 * hold or cut off a statement are built on it. The database's lock guards its shared state, since
 * sessions may work on other threads; Hold and Release share an atomic counter instead.
 */
#include "sandbox/support/sandbox_database.h"

#include "sandbox/engine/cursor.h"
#include "sandbox/engine/home.h"
#include "sandbox/engine/session.h"

#include <QDeadlineTimer>
#include <QThread>

namespace quillon {

using namespace sandbox;

namespace {

// Limits WaitUntilHeld, so that a test whose statement never blocks fails instead of hanging.
constexpr std::chrono::minutes Patience{1};

TNames ToNames(const QStringList& texts)
{
    TNames names;
    for (const QString& text : texts)
        names.push_back(text.toStdString());
    return names;
}

} // namespace

TSandboxDatabase::TSandboxDatabase(const QString& service)
    : m_service(service), m_database(MakeSampleDatabase(service.toUpper().toStdString()))
{
    // Written only when it differs, so a further database leaves the environment alone.
    if (qEnvironmentVariable("ORACLE_HOME") != Home())
        qputenv("ORACLE_HOME", Home().toLocal8Bit());
    // Set before publishing, so that the journal has the first session's statements too.
    m_database->KeepsJournal = true;
    Publish(service.toStdString(), m_database);
}

TSandboxDatabase::~TSandboxDatabase()
{
    // Sessions may outlive this object, but not what the rules have captured.
    Release();
    ClearRules();
    Publish(m_service.toStdString(), nullptr);
}

QString TSandboxDatabase::Home()
{
    return QString::fromStdString(HomeFolder());
}

QString TSandboxDatabase::ConnectString() const
{
    return QString(User) + '/' + Password + '@' + m_service;
}

void TSandboxDatabase::SetVersion(const QString& version)
{
    const TLock lock(*m_database);
    const QStringList parts = version.split('.');
    // A missing part is read as empty text and so as 0: "8.1" gives 8, 1 and then zeros. Parts
    // beyond the size of Version are ignored.
    for (std::size_t index = 0; index < m_database->Version.size(); ++index)
        m_database->Version[index] = parts.value(index).toInt();
}

void TSandboxDatabase::Execute(const QString& script, const QString& schema)
{
    TSession::ForSetup(m_database, schema.toStdString())->RunScript(script.toStdString());
}

QList<QStringList> TSandboxDatabase::Rows(const QString& query, const QString& schema) const
{
    const auto session = TSession::ForSetup(m_database, schema.toStdString());
    const TLock lock(*session);
    const auto cursor = session->Run(query.toStdString()).Cursor;
    QList<QStringList> rows;
    // A statement that is no query gives no cursor, and so an empty list. The session stays alive
    // and locked until the last row is read.
    for (TRow row; cursor && cursor->Next(row);) {
        QStringList& texts = rows.emplaceBack();
        for (std::size_t column = 0; column < cursor->Columns.size(); ++column)
            texts << QString::fromStdString(row[column].ToString());
    }
    return rows;
}

QStringList TSandboxDatabase::Column(const QString& query, const QString& schema) const
{
    QStringList values;
    for (const QStringList& row : Rows(query, schema))
        values << row.first();
    return values;
}

QString TSandboxDatabase::Value(const QString& query, const QString& schema) const
{
    // No row and a null value both give an empty string.
    return Column(query, schema).value(0);
}

void TSandboxDatabase::AddTables(const QString& schema, int count)
{
    const auto session = TSession::ForSetup(m_database, schema.toStdString());
    // Numbers start at 1 on each call, so a second call for the same schema meets names already
    // taken.
    for (int number = 1; number <= count; ++number)
        session->Run("CREATE TABLE T" + ZeroPadded(number, 6) + " (ID NUMBER(10), NAME VARCHAR2(40), CREATED DATE)");
}

QStringList TSandboxDatabase::Journal(const QString& pattern) const
{
    const TLock lock(*m_database);
    QStringList statements;
    for (const auto& entry : m_database->Journal)
        if (MatchesPattern(entry.Sql, pattern.toStdString()))
            statements << QString::fromStdString(entry.Sql);
    return statements;
}

QStringList TSandboxDatabase::DeletedFromCache(const QString& pattern) const
{
    const TLock lock(*m_database);
    QStringList statements;
    for (const std::string& sql : m_database->DeletedFromCache)
        if (MatchesPattern(sql, pattern.toStdString()))
            statements << QString::fromStdString(sql);
    return statements;
}

int TSandboxDatabase::Count(const QString& pattern) const
{
    return static_cast<int>(Journal(pattern).size());
}

QString TSandboxDatabase::BoundValue(const QString& pattern, const QString& variable) const
{
    const TLock lock(*m_database);
    // Goes from the newest entry back and stops at the first match, even if that statement did not
    // bind the variable; older ones are not tried.
    for (auto entry = m_database->Journal.rbegin(); entry != m_database->Journal.rend(); ++entry)
        if (MatchesPattern(entry->Sql, pattern.toStdString()))
            return QString::fromStdString(entry->Binds[variable.toUpper().toStdString()]);
    return {};
}

int TSandboxDatabase::RoundTrips() const
{
    const TLock lock(*m_database);
    return m_database->RoundTrips;
}

void TSandboxDatabase::ClearJournal()
{
    const TLock lock(*m_database);
    m_database->Journal.clear();
    m_database->RoundTrips = 0;
}

void TSandboxDatabase::StopJournal()
{
    const TLock lock(*m_database);
    m_database->KeepsJournal = false;
}

int TSandboxDatabase::SessionCount() const
{
    const TLock lock(*m_database);
    return static_cast<int>(m_database->Sessions.size());
}

int TSandboxDatabase::TemporaryLobCount() const
{
    const TLock lock(*m_database);
    int count = 0;
    for (const sandbox::TSession* session : m_database->Sessions)
        count += session->TemporaryLobs;
    return count;
}

void TSandboxDatabase::On(const QString& pattern, std::function<void(TCall&)> answer, int times)
{
    const TLock lock(*m_database);
    m_database->Rules.push_back(std::make_shared<TRule>(TRule{pattern.toStdString(), std::move(answer), times}));
}

void TSandboxDatabase::Accept(const QString& pattern)
{
    On(pattern, [](TCall&) {});
}

void TSandboxDatabase::Answer(const QString& pattern, const QStringList& columns, const QList<QStringList>& rows)
{
    std::vector<TNames> values;
    for (const QStringList& row : rows)
        values.push_back(ToNames(row));
    // The rule owns converted copies, as it may run long after the arguments are gone.
    On(pattern, [names = ToNames(columns), values](TCall& call) { call.SetRows(names, values); });
}

void TSandboxDatabase::Fail(const QString& pattern, int code, const QString& message, int times)
{
    On(
        pattern, [code, text = message.toStdString()](TCall&) { throw EServerError(code, text); }, times);
}

void TSandboxDatabase::Hold(const QString& pattern)
{
    // The rule remembers the counter as it is now and waits until it differs. If it is 0 here,
    // Release makes it 1 and frees all statements held so far. Later matches of this rule no
    // longer wait; a new Hold, which remembers 1, is needed for that. Sharing the counter keeps it
    // alive for sessions that outlive this object.
    On(pattern, [releases = m_releases, before = m_releases->load()](TCall& call) {
        call.WaitUntil([&] { return *releases != before; });
        call.Proceed();
    });
}

bool TSandboxDatabase::IsHolding() const
{
    const TLock lock(*m_database);
    return m_database->Waiting > 0;
}

bool TSandboxDatabase::WaitUntilHeld() const
{
    // The lock is taken anew for each check, a millisecond apart, so the other thread can get it
    // and begin to wait.
    for (const QDeadlineTimer deadline(Patience); !deadline.hasExpired(); QThread::msleep(1))
        if (IsHolding())
            return true;
    return false;
}

void TSandboxDatabase::Release()
{
    // Takes no lock and wakes nobody; the waiting call has to look at the counter again by itself.
    ++*m_releases;
}

void TSandboxDatabase::ClearRules()
{
    const TLock lock(*m_database);
    m_database->Rules.clear();
}

void TSandboxDatabase::LoseConnections()
{
    const TLock lock(*m_database);
    // Lose has to take the session out of Sessions, or this loop would not end. Starting from
    // begin() each time keeps no iterator across that removal.
    while (!m_database->Sessions.empty())
        (*m_database->Sessions.begin())->Lose();
}

void TSandboxDatabase::LoseConnectionAt(const QString& pattern)
{
    On(
        pattern, [](TCall& call) { call.LoseConnection(); }, 1);
}

void TSandboxDatabase::RefuseLogons(int code)
{
    const TLock lock(*m_database);
    m_database->LogonError = code;
}

} // namespace quillon
