/*
 * Runs statements on a sandbox database through two clients, to check what one session sees, locks
 * and loses while the other works. A step pairs a statement with its expected answer: rows split
 * by semicolons, columns by commas, a null as empty text, an error as its ORA code. Steps build on
 * each other, so their order matters. A statement that has to wait runs on a second thread, while
 * the test's own thread commits, breaks or releases. The last test uses a database kept in a
 * folder.
 */
#include "client.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <future>

namespace quillon::sandbox {
namespace {

std::future<std::string> Start(TTestClient& client, const std::string& sql)
{
    // The client is captured by reference and must outlive the future; the statement is copied. A
    // deferred future would never become ready for a caller that polls it.
    return std::async(std::launch::async, [&client, sql] { return client(sql); });
}

class SandboxSessions : public testing::Test {
protected:
    // Declared before the clients, so it exists when they are built and is destroyed after them.
    TSandboxDatabase database;
    TTestClient first, second;
};

// The same SCN query gives 30;40 before the commit and 30;50 after it, so the number picks no
// snapshot: the query reads what is committed at that moment, without the session's own changes.
TEST_F(SandboxSessions, AFlashbackQueryReadsWhatWasCommittedBeforeTheTransaction)
{
    const std::string before = "select deptno from dept as of scn (1000) where deptno > 20";
    Play(first, {{"delete dept where deptno = 40", ""},
                 {"insert into dept (deptno) values (50)", ""},
                 {before, "30;40"},
                 {"select deptno from dept where deptno > 20", "30;50"},
                 {"select deptno from dept as of timestamp (systimestamp - interval '2' hour) where deptno = 40", "40"},
                 {"commit", ""},
                 {before, "30;50"}});
}

TEST_F(SandboxSessions, WriteAtOnceAndSeeOnlyWhatIsCommitted)
{
    const std::string all = "select deptno, loc from dept where deptno > 20";
    Play(first, {{"update dept set loc = 'A' where deptno = 30", ""},
                 {"delete dept where deptno = 40", ""},
                 {"savepoint s", ""},
                 {"update dept set loc = 'B' where deptno = 30", ""},
                 {"rollback to s", ""},
                 {all, "30,A"}});
    // The insert leaves loc null, hence "50,". CREATE TABLE commits it implicitly, which is why
    // the first session sees row 50 below. The drop fails because that session still has
    // uncommitted changes in dept.
    Play(second, {{"insert into dept (deptno) values (50)", ""},
                  {all, "30,OSAKA;40,HALIFAX;50,"},
                  {"create table t (n number)", ""},
                  {"drop table dept cascade constraints", "ORA-00054"}});
    Play(
        first,
        {{all, "30,A;50,"}, {"rollback", ""}, {all, "30,OSAKA;40,HALIFAX;50,"}, {"delete dept where deptno = 40", ""}});
    // Logging off commits the pending delete, so row 40 is gone for the other session.
    first.Session->LogOff();
    EXPECT_EQ(second(all), "30,OSAKA;50,");
}

TEST_F(SandboxSessions, AlterSystemSetsWhatVParameterShowsInMemoryOnly)
{
    const std::string value = "select value, isdefault from v$parameter where name = 'open_cursors'";
    // A change with scope spfile is accepted but not shown; one without a scope reaches memory
    // too. db_block_size cannot change in a running instance, so it is accepted for the spfile
    // alone.
    Play(first, {{"alter system set open_cursors = 500\r\n  scope = memory", ""},
                 {value, "500,FALSE"},
                 {"alter system set open_cursors = 600 scope = spfile", ""},
                 {value, "500,FALSE"},
                 {"alter system set open_cursors = 700", ""},
                 {value, "700,FALSE"},
                 {"alter system set db_block_size = 4096", "ORA-02095"},
                 {"alter system set db_block_size = 4096 scope = spfile", ""},
                 {"alter system set no_such_parameter = 1", "ORA-02065"},
                 {"alter system set open_cursors = 1 scope = disk", "ORA-02065"}});
    Play(second, {{value, "700,FALSE"}});
}

TEST_F(SandboxSessions, KillAndDisconnectEndTheSessionsThatVSessionShows)
{
    const std::string trace = "select sql_trace from v$session where sid = 12";
    // Session 12 has serial number 345: a wrong serial gives ORA-00030, a missing one ORA-00922.
    // Event level 12 turns the trace on and 0 turns it off. Disconnect without post_transaction
    // ends in ORA-00905 here.
    Play(first, {{"alter system kill session '12,1'", "ORA-00030"},
                 {"alter system kill session '12'", "ORA-00922"},
                 {"begin sys.dbms_system.set_ev(12, 345, 10046, 12, ''); end;", ""},
                 {trace, "ENABLED"},
                 {"begin sys.dbms_system.set_ev(12, 345, 10046, 0, ''); end;", ""},
                 {trace, "DISABLED"},
                 {"begin sys.dbms_system.set_ev(99, 1, 10046, 12, ''); end;", "ORA-00030"},
                 {"alter system kill session '12,345' immediate", ""},
                 {"select count(*) from v$session where sid = 12", "0"},
                 {"alter system disconnect session '17,91'", "ORA-00905"},
                 {"alter system disconnect session '17,91' \r\n  post_transaction", ""},
                 {"select count(*) from v$session", "2"}});
    TTestClient plain("hr", "hr");
    Play(plain, {{"alter system kill session '1,1'", "ORA-01031"}});
}

TEST_F(SandboxSessions, TheCountersOfTheInstanceGrowWithItsWork)
{
    const std::string calls = "select value from v$sysstat where name = 'user calls'";
    const std::string first_read = first(calls);
    EXPECT_LT(std::stoll(first_read), std::stoll(first(calls)));
    // What a test writes with no growth stays as written.
    database.Execute("update x$sysstat set value = 7, rate = 0 where name = 'user calls';");
    Play(first, {{calls, "7"},
                 {calls, "7"},
                 {"select count(*) from v$sesstat s, v$statname n where s.statistic# = n.statistic# "
                  "and n.name = 'CPU used by this session'",
                  "4"}});
}

TEST_F(SandboxSessions, AnOpenCursorNeitherBlocksNorSeesAChange)
{
    // The cursor still gives all five grades, although row 4 and then the table are gone before
    // Read.
    const auto cursor = first.Run("select grade from salgrade").Cursor;
    Play(second, {{"delete salgrade where grade = 4", ""}, {"commit", ""}, {"drop table salgrade", ""}});
    EXPECT_EQ(first.Read(*cursor), "1;2;3;4;5");
}

TEST_F(SandboxSessions, WaitForALockedRowAndThenSeeItsNewValue)
{
    first("update salgrade set losal = 10 where grade = 1");
    EXPECT_EQ(second("select * from salgrade for update nowait"), "ORA-00054");
    auto waiting = Start(second, "update salgrade set losal = losal + 1 where grade = 1");
    // Without this wait the commit could come before the update starts, and the test would prove
    // nothing about waiting. The update then works on the committed value: 10 + 1 gives 11, not
    // the old losal plus 1.
    EXPECT_TRUE(database.WaitUntilHeld());
    first("commit");
    EXPECT_EQ(waiting.get(), "");
    EXPECT_EQ(second("select losal from salgrade where grade = 1"), "11");
}

TEST_F(SandboxSessions, GoingBackToASavepointFreesTheRowsLockedSinceAndKeepsTheOthers)
{
    Play(first, {{"select grade from salgrade where grade = 1 for update", "1"},
                 {"savepoint s", ""},
                 {"select grade from salgrade where grade = 2 for update", "2"},
                 {"update salgrade set losal = 10 where grade = 3", ""},
                 {"rollback to savepoint s", ""}});
    for (const auto& [grade, locked] : {std::pair{1, true}, {2, false}, {3, false}}) {
        const std::string lock =
            "select grade from salgrade where grade = " + std::to_string(grade) + " for update nowait";
        EXPECT_EQ(second(lock), locked ? "ORA-00054" : std::to_string(grade)) << grade;
    }
    second("rollback");
    first("rollback");
    EXPECT_EQ(second("select grade from salgrade where grade = 1 for update nowait"), "1");
}

TEST_F(SandboxSessions, ABreakEndsASlowStatementAndKeepsTheTransaction)
{
    first("insert into bonus (sal) values (1)");
    database.Hold("from   DEPT");
    for (const char* sql : {"select 1 from dept", "select count(*) from dual connect by level < 1e15"}) {
        auto slow = Start(first, sql);
        // Breaks are repeated, because a single one may come before the statement has begun.
        while (slow.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            first.Session->Break();
        EXPECT_EQ(slow.get(), "ORA-01013") << sql;
    }
    auto held = Start(first, "select count(*) from dept, bonus");
    EXPECT_TRUE(database.WaitUntilHeld());
    database.Release();
    // Four departments times the one uncommitted bonus row. Had a break rolled the transaction
    // back, the count would be 0.
    EXPECT_EQ(held.get(), "4");
}

TEST_F(SandboxSessions, FollowTheRulesOfATest)
{
    database.Answer("from v$nothing", {"N NUMBER", "T"}, {{"1.50", "a"}});
    // Applies once, so the second drop succeeds. The journal holds both attempts, hence the count
    // of 2 below.
    database.Fail("drop%bonus", 54, {}, 1);
    database.LoseConnectionAt("commit");
    Play(first, {{"select * from v$nothing", "1.5,a"},
                 {"drop table bonus", "ORA-00054"},
                 {"drop table bonus", ""},
                 {"delete salgrade", ""},
                 {"commit", "ORA-03113"},
                 {"commit", "ORA-03114"}});
    // The commit was lost with its connection, so the delete is undone.
    EXPECT_EQ(database.Value("select count(*) from salgrade"), "5");
    EXPECT_EQ(database.Count("drop table"), 2);
    EXPECT_EQ(database.SessionCount(), 1);
}

TEST(SandboxHome, ThePersistentDatabaseKeepsWhatWasCommitted)
{
    const QTemporaryDir folder;
    qputenv("QUILLON_SANDBOX_DATA", folder.path().toLocal8Bit());
    const auto logOn = [] {
        const auto session = TSession::LogOn(Connect("sandbox"), "scott", "tiger", TSession::Role::Normal);
        // Takes the database away from its name, so the next logon has to find the data in the
        // folder; the session already open goes on working.
        Publish("SANDBOX", nullptr);
        return session;
    };
    {
        const auto session = logOn();
        for (const char* sql :
             {"create table t (n number)", "insert into t values (1)", "commit", "insert into t values (2)"})
            session->Run(sql);
    }
    TTestClient reader;
    reader.Session = logOn();
    EXPECT_EQ(reader("select n from t"), "1");
    EXPECT_THROW(Connect("nowhere"), EServerError);
}

} // namespace
} // namespace quillon::sandbox
