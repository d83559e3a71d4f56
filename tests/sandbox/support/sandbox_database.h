#pragma once

#include "sandbox/engine/call.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace quillon {

namespace sandbox {
class TDatabase;
}

/// A fresh copy of the sample database, in memory, that answers under a net service name for as long as this object
/// lives, and the controls that a test has over it. Points ORACLE_HOME at the sandbox. May be used from any thread.
///
/// A `pattern` matches a statement that contains it, whatever the case and the white space; "%" stands for any text.
/// The rule added last is asked first.
class TSandboxDatabase {
public:
    /// A DBA: has catalog rights, and may log on as SYSDBA and SYSOPER.
    static constexpr const char* User = "SCOTT";
    static constexpr const char* Password = "tiger";
    /// Sees no DBA_ and no V$ view, and of other schemas only what was granted.
    static constexpr const char* PlainUser = "HR";
    static constexpr const char* PlainPassword = "hr";
    static constexpr int Always = -1;

    /// The home's tnsnames.ora lists ORCL and ORCL2; any other name can be connected to as well.
    explicit TSandboxDatabase(const QString& service = QStringLiteral("ORCL"));
    ~TSandboxDatabase();
    TSandboxDatabase(const TSandboxDatabase&) = delete;
    TSandboxDatabase& operator=(const TSandboxDatabase&) = delete;

    static QString Home();
    QString Service() const { return m_service; }
    /// "SCOTT/tiger@ORCL"
    QString ConnectString() const;
    /// "8.1.7.0.0" to "19.0.0.0.0" (the default); missing parts are zero.
    void SetVersion(const QString& version);

    // Behind the program's back: in a session of their own with all rights, past the rules and the journal.

    /// Runs statements ended by ";" (PL/SQL by a line with "/") and commits. They may write to the DBA_ and V$ views.
    /// Throws sandbox::EServerError.
    void Execute(const QString& script, const QString& schema = User);
    /// The committed rows as text; NULL is the empty string, dates read "2024-02-29 13:05:00", bytes are hexadecimal.
    QList<QStringList> Rows(const QString& query, const QString& schema = User) const;
    QStringList Column(const QString& query, const QString& schema = User) const;
    QString Value(const QString& query, const QString& schema = User) const;
    /// Creates the tables T000001, T000002... of three columns each.
    void AddTables(const QString& schema, int count);

    // What the server received.

    /// The statements in order; the commit and rollback calls read "COMMIT" and "ROLLBACK".
    QStringList Journal(const QString& pattern = {}) const;
    int Count(const QString& pattern = {}) const;
    /// The value bound to a variable (named without the colon) of the last statement that matches.
    QString BoundValue(const QString& pattern, const QString& variable) const;
    int RoundTrips() const;
    /// Of the statements that the client released so that the statement cache drops them, those that match.
    QStringList DeletedFromCache(const QString& pattern = {}) const;
    void ClearJournal();
    /// For benchmarks, in which the journal would be the memory that grows.
    void StopJournal();
    int SessionCount() const;
    /// The temporary LOBs that the sessions hold and have not freed.
    int TemporaryLobCount() const;

    // Rules.

    /// Answers in the server's place, on the caller's thread; see sandbox::TCall.
    void On(const QString& pattern, std::function<void(sandbox::TCall&)> answer, int times = Always);
    /// The statement succeeds and does nothing.
    void Accept(const QString& pattern);
    /// A column is a name with an optional type: "ENAME", "SAL NUMBER(7,2)", "HIRED DATE".
    void Answer(const QString& pattern, const QStringList& columns, const QList<QStringList>& rows);
    /// Without a message, the error has its usual text.
    void Fail(const QString& pattern, int code, const QString& message = {}, int times = Always);
    /// A slow statement: it waits until a break ends it with ORA-01013, or runs once Release() is called.
    void Hold(const QString& pattern);
    /// False if no statement came to be held (or to wait for a lock) within a minute. Runs no event loop.
    bool WaitUntilHeld() const;
    bool IsHolding() const;
    void Release();
    void ClearRules();

    /// Every open session gets ORA-03113 at its next call, and ORA-03114 after that. New logons succeed.
    void LoseConnections();
    /// The session that next sends such a statement is lost.
    void LoseConnectionAt(const QString& pattern);
    /// Logons fail with this error (12541 is "no listener"); 0 lets them in again.
    void RefuseLogons(int code);

private:
    QString m_service;
    std::shared_ptr<sandbox::TDatabase> m_database;
    std::shared_ptr<std::atomic<int>> m_releases = std::make_shared<std::atomic<int>>();
};

} // namespace quillon
