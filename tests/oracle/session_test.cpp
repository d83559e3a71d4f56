#include "foundation/format.h"
#include "foundation/gui_queue.h"
#include "foundation/support/scripted_messages.h"
#include "oracle/data_set.h"
#include "oracle/homes.h"
#include "oracle/monitor.h"
#include "oracle/script.h"
#include "oracle/support/oracle_test.h"
#include "oracle/threaded_query.h"

#include <QDir>
#include <QScopeGuard>
#include <QThread>

#include <future>

namespace quillon {
namespace {

using test::ThrowsOra;
using Session = test::TOracleTest;

TEST(Homes, AnInstantClientIsAHomeWithItsServices)
{
    const QString folder = test::TempPath("instantclient_19");
    test::WriteBytes(folder + "/libclntsh.so.19.1", "no library");
    test::WriteBytes(folder + "/network/admin/tnsnames.ora", "b=(D=1)\nA=(D=1)\nB=(D=2)\na2=(D=3)");
    // A packaged client keeps its network folder inside its library folder.
    const QString packaged = test::TempPath("packaged/lib");
    test::WriteBytes(packaged + "/libclntsh.so.19.1", "no library");
    test::WriteBytes(packaged + "/network/admin/tnsnames.ora", "PACKAGED=(D=1)");
    qunsetenv("TNS_ADMIN");
    qputenv("LD_LIBRARY_PATH", (folder + u':' + packaged).toLocal8Bit());
    // Sorted and told apart without regard to case.
    EXPECT_EQ(FindOracleHome("instantclient_19").NetServiceNames().join(u' ').toUpper(), "A A2 B");
    EXPECT_EQ(FindOracleHome("lib").NetServiceNames(), QStringList{"PACKAGED"});

    TOracleSession session({.OracleHome = "instantclient_19"});
    EXPECT_THAT([&] { session.LogOn(); },
                testing::ThrowsMessage<EOracleClientError>(testing::HasSubstr("libclntsh.so.19.1")));
}

TEST(Homes, HomesOfOneNameAreToldApartAndTnsAdminServesThemAll)
{
    const QString first = test::TempPath("one/client");
    const QString second = test::TempPath("two/client");
    for (const QString& folder : {first, second})
        test::WriteBytes(folder + "/libclntsh.so.21.1", "no library");
    test::WriteBytes(first + "/network/admin/tnsnames.ora", "HOME_ONE=(D=1)");
    const QString admin = test::TempPath("admin");
    test::WriteBytes(admin + "/tnsnames.ora", "SHARED=(D=1)");
    // The tests that follow in this process find their client as before.
    const auto restore = qScopeGuard(
        [home = qgetenv("ORACLE_HOME"), admin = qgetenv("TNS_ADMIN"), libraries = qgetenv("LD_LIBRARY_PATH")] {
            for (const auto& [name, value] :
                 {std::pair{"ORACLE_HOME", home}, {"TNS_ADMIN", admin}, {"LD_LIBRARY_PATH", libraries}})
                value.isNull() ? qunsetenv(name) : qputenv(name, value);
        });
    qunsetenv("ORACLE_HOME");
    qunsetenv("TNS_ADMIN");
    qputenv("LD_LIBRARY_PATH", (first + u':' + second).toLocal8Bit());

    const QStringList names = OracleHomeNames();
    EXPECT_TRUE(names.contains("client") && names.contains("client_2")) << names.join(u' ').toStdString();
    EXPECT_EQ(FindOracleHome("client_2").Directory, QDir(second).canonicalPath());
    EXPECT_EQ(FindOracleHome("client").NetServiceNames(), QStringList{"HOME_ONE"});
    EXPECT_FALSE(OracleHomeChoices().contains(TnsAdminHomeName));

    qputenv("TNS_ADMIN", admin.toLocal8Bit());
    EXPECT_EQ(FindOracleHome("client").NetServiceNames(), QStringList{"SHARED"});
    EXPECT_EQ(FindOracleHome("client_2").NetServiceNames(), QStringList{"SHARED"});
    EXPECT_TRUE(OracleHomeChoices().contains(TnsAdminHomeName));
}

TEST_F(Session, AWrongPasswordIsTheServersError)
{
    TOracleSession other(TOracleLogon::Parse("scott/\"wr@ng\"@ORCL as sysdba"));
    EXPECT_EQ(other.Logon.LogonPassword, "wr@ng");
    EXPECT_EQ(other.Logon.ConnectAs, TConnectAsOption::caSYSDBA);
    EXPECT_THAT([&] { other.LogOn(); }, ThrowsOra(1017));
    EXPECT_FALSE(other.Connected());
}

TEST_F(Session, AConnectionLostInMidFetchIsAnErrorAndIsToldOnce)
{
    int notices = 0;
    session.OnConnectionLost = [&](const EOracleError&) { ++notices; };
    TOracleDataSet rows(&session, "SELECT LEVEL FROM dual CONNECT BY LEVEL <= 100");
    rows.ReadBuffer = 10;
    rows.Open();
    sandbox.LoseConnections();

    EXPECT_THAT([&] { rows.FetchAll(); }, ThrowsOra(3113));
    EXPECT_EQ(rows.RecordCount(), 10);
    EXPECT_THAT([&] { session.Commit(); }, ThrowsOra(ora::NotConnected));
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(session.Connected());
    session.LogOn();
    EXPECT_EQ(session.SelectValue("SELECT 1 FROM dual").ToString(), "1");
}

TEST_F(Session, TheServersOtherCodesOfALostConnectionEndTheSessionToo)
{
    // The session was killed or disconnected, a link to another server was lost, or the instance went away.
    for (const int code : {28, 1012, 1092, 3114, 3135, 12537, 27146, 28511, 56600}) {
        int notices = 0;
        session.OnConnectionLost = [&](const EOracleError&) { ++notices; };
        sandbox.Fail("SELECT 2", code, {}, 1);
        EXPECT_THAT([&] { session.SelectValue("SELECT 2 FROM dual"); }, ThrowsOra(code));
        EXPECT_FALSE(session.Connected()) << code;
        EXPECT_EQ(notices, 1) << code;
        session.LogOn();
    }
}

TEST_F(Session, ACallThatTakesTooLongEndsAndTheSessionGoesOn)
{
    TOracleSession limited;
    limited.AssignLogon(session);
    limited.CallTimeoutMs = 100;
    limited.LogOn();
    sandbox.Hold("SELECT 3");
    auto call = std::async(std::launch::async,
                           [&] { EXPECT_THAT([&] { limited.SelectValue("SELECT 3 FROM dual"); }, ThrowsOra(3156)); });
    // A call that never ends would otherwise hold the test up.
    if (call.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        sandbox.Release();
        ADD_FAILURE() << "The call did not time out.";
    }
    call.wait();
    sandbox.ClearRules();
    EXPECT_TRUE(limited.Connected());
    EXPECT_EQ(limited.SelectValue("SELECT 4 FROM dual"), TValue(4));
}

TEST_F(Session, AnIdleSessionIsPingedBeforeItIsUsedAgain)
{
    int notices = 0;
    session.OnConnectionLost = [&](const EOracleError&) { ++notices; };
    session.PingAfterIdle = std::chrono::seconds(0);
    sandbox.LoseConnections();
    session.LogOn();
    EXPECT_EQ(session.SelectValue("SELECT 5 FROM dual"), TValue(5));
    EXPECT_EQ(notices, 0);

    // Work that was not committed is not given up without a word.
    session.Execute("INSERT INTO bonus (sal) VALUES (1)");
    sandbox.LoseConnections();
    EXPECT_THAT([&] { session.LogOn(); }, ThrowsOra(3113));
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(session.Connected());
    session.LogOn();
    EXPECT_EQ(session.SelectValue("SELECT COUNT(*) FROM bonus"), TValue(0));

    // Work committed as it was done leaves nothing to lose.
    session.AutoCommit = true;
    session.Execute("INSERT INTO bonus (sal) VALUES (2)");
    sandbox.LoseConnections();
    EXPECT_NO_THROW(session.LogOn());
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(session.SelectValue("SELECT COUNT(*) FROM bonus"), TValue(1));
}

TEST_F(Session, ASessionMadeLikeAnotherCommitsAsItDoes)
{
    session.Execute("CREATE TABLE t (a NUMBER)");
    for (const bool autoCommit : {false, true}) {
        session.AutoCommit = autoCommit;
        TOracleSession copy;
        copy.AssignLogon(session);
        copy.LogOn();
        copy.Execute("INSERT INTO t VALUES (1)");
        EXPECT_EQ(sandbox.Value("SELECT COUNT(*) FROM t"), autoCommit ? "1" : "0") << autoCommit;
        copy.Rollback();
    }
}

TEST_F(Session, AStatementThatFailedIsDroppedFromTheStatementCache)
{
    TOracleSession cached;
    cached.AssignLogon(session);
    cached.StatementCache = true;
    cached.LogOn();
    EXPECT_EQ(cached.SelectValue("SELECT 6 FROM dual"), TValue(6));
    EXPECT_THAT([&] { cached.SelectValue("SELECT 7 FROM no_such_table"); }, ThrowsOra(942));
    {
        // An error in mid-fetch, once the first rows have come.
        TOracleQuery query(cached, "SELECT 1 / (3 - LEVEL) FROM dual CONNECT BY LEVEL <= 5");
        query.ReadBuffer = 1;
        query.Execute();
        EXPECT_THAT(
            [&] {
                for (; !query.Eof(); query.Next()) {
                }
            },
            ThrowsOra(1476));
    }
    sandbox.Hold("SELECT 8");
    auto broken = std::async(std::launch::async,
                             [&] { EXPECT_THAT([&] { cached.SelectValue("SELECT 8 FROM dual"); }, ThrowsOra(1013)); });
    ASSERT_TRUE(sandbox.WaitUntilHeld());
    cached.BreakExecution();
    broken.wait();
    EXPECT_EQ(sandbox.DeletedFromCache(),
              QStringList({"SELECT 7 FROM no_such_table", "SELECT 1 / (3 - LEVEL) FROM dual CONNECT BY LEVEL <= 5",
                           "SELECT 8 FROM dual"}));
}

TEST_F(Session, TemporaryLobsAreFreedWhetherTheyWereReadOrNot)
{
    {
        TOracleQuery query(session, "SELECT TO_CLOB('x' || LEVEL) c, LEVEL n FROM dual CONNECT BY LEVEL <= 5");
        query.ReadBuffer = 2;
        query.Execute();
        EXPECT_EQ(query.Field("C").ToString(), "x1");
        for (; !query.Eof(); query.Next()) {
        }
        EXPECT_LE(sandbox.TemporaryLobCount(), 2);
    }
    EXPECT_EQ(sandbox.TemporaryLobCount(), 0);
    // A large object bound to a statement is a temporary one of the client's, freed with the statement.
    {
        TOracleQuery query(session, "SELECT LENGTH(:c) + LENGTH(:b) FROM dual");
        query.Bind("c", OracleType::Clob, QString("abc")).Bind("b", OracleType::Blob, QByteArray("xy")).Execute();
        EXPECT_EQ(query.Field(0).ToString(), "5");
        EXPECT_EQ(sandbox.TemporaryLobCount(), 2);
    }
    EXPECT_EQ(sandbox.TemporaryLobCount(), 0);
}

TEST_F(Session, CountsRowsPastFourBillion)
{
    sandbox.On("UPDATE emp", [](sandbox::TCall& call) { call.SetRowCount(5'000'000'123); });
    EXPECT_EQ(session.Execute("UPDATE emp SET sal = sal"), 5'000'000'123);
}

TEST_F(Session, AProbeTakesARefusalAsNoButNotALostConnection)
{
    const auto counts = [&](const QString& sql) {
        return ProbeServer([&] { return TOracleQuery(session, sql).Execute().Field(0).ToString().toInt() > 0; });
    };
    EXPECT_TRUE(counts("SELECT 1 FROM dual"));
    EXPECT_FALSE(counts("SELECT COUNT(*) FROM missing"));
    sandbox.LoseConnections();
    EXPECT_THAT([&] { counts("SELECT 1 FROM dual"); }, ThrowsOra(3113));
}

TEST_F(Session, ABreakEndsOnlyTheRunningStatement)
{
    session.BreakExecution();
    sandbox.Hold("FROM emp");
    TOracleThreadedQuery query(session, "SELECT ename FROM emp");
    QString log;
    query.OnThreadRecord = [&] { log += u'.'; };
    query.OnThreadError = [&](const EError& error) { log += error.Message().left(9); };
    query.OnThreadFinished = [&] { log += u'|'; };
    const auto awaitEnd = [&] { WaitServingGuiQueue([&] { return !query.ThreadIsRunning(); }); };
    query.ExecuteThreaded();
    ASSERT_TRUE(sandbox.WaitUntilHeld());
    query.BreakThread();
    // A break that does not reach the call would otherwise hold the test up.
    if (!WaitServingGuiQueue([&] { return !query.ThreadIsRunning(); }, std::chrono::seconds(20))) {
        sandbox.Release();
        awaitEnd();
        FAIL() << "The break did not end the call.";
    }

    query.SetSQL("SELECT * FROM dept WHERE deptno <= 20");
    query.ExecuteThreaded();
    awaitEnd();
    EXPECT_EQ(log, "ORA-01013|..|");
}

TEST_F(Session, AThreadedQueryHandsItsRowsToTheGuiThreadOnlyWhenAsked)
{
    QThread* const gui = QThread::currentThread();
    for (const bool synchronized : {true, false}) {
        TOracleThreadedQuery query(session, "SELECT * FROM dept WHERE deptno <= 20");
        query.ThreadSynchronized = synchronized;
        QList<bool> onGui;
        query.OnThreadRecord = [&] { onGui += QThread::currentThread() == gui; };
        query.ExecuteThreaded();
        WaitServingGuiQueue([&] { return !query.ThreadIsRunning(); });
        EXPECT_EQ(onGui, QList<bool>(2, synchronized)) << synchronized;
    }
    // Without a taker of rows, the query runs and ends, and nothing is amiss.
    test::TScriptedMessages messages;
    TOracleThreadedQuery query(session, "SELECT * FROM dept");
    query.ExecuteThreaded();
    WaitServingGuiQueue([&] { return !query.ThreadIsRunning(); });
    EXPECT_EQ(messages.Texts(), QStringList());
}

TEST_F(Session, TheMonitorHearsOfCallsAndCannotSpoilThem)
{
    QStringList heard;
    SetOracleMonitor([&](const TMonitorCall& call) {
        heard += call.Description + call.SQL + call.Error.left(9);
        throw EError("A faulty monitor");
    });
    session.Commit();
    EXPECT_THAT([&] { session.Execute("DELETE missing"); }, ThrowsOra(ora::TableMissing));
    EXPECT_TRUE(IsOracleMonitored());
    SetOracleMonitor({});
    EXPECT_FALSE(IsOracleMonitored());
    EXPECT_EQ(heard, (QStringList{"Session.Commit", "", "Query.ExecuteDELETE missing", "ORA-00942"}));
}

TEST_F(Session, AValueCutShortIsNeverTakenAsWhole)
{
    // Timestamps as texts come in buffers of a fixed size, which a long format overflows.
    const QString dots(400, u'.');
    session.Execute("ALTER SESSION SET NLS_TIMESTAMP_FORMAT = 'YYYY-MM-DD \"" + dots + "\" HH24:MI:SS.FF3'");
    TOracleQuery query(session, "SELECT 1 n, TIMESTAMP '2024-05-06 07:08:09' t FROM dual");
    query.TimestampsAsText = true;
    try {
        query.Execute();
        EXPECT_EQ(query.Field(1).ToString(), "2024-05-06 " + dots + " 07:08:09.000");
    } catch (const EOracleError& error) {
        EXPECT_EQ(error.ErrorCode, 1406);
        EXPECT_THAT(error.Message(), test::Contains("column T"));
    }
}

TEST_F(Session, TimestampsShownAsTextTakeTheFormatsOfTheSession)
{
    const auto shown = [this](bool asString, const QString& format) {
        session.LogOff();
        session.TimestampAsString = asString;
        session.TimestampFormat = format;
        session.TimestampTZFormat = "YYYY-MM-DD HH24:MI TZH:TZM";
        session.LogOn();
        TOracleQuery query(
            session, "SELECT TIMESTAMP '2024-05-06 07:08:09' t, TIMESTAMP '2024-05-06 07:08:09 +02:00' tz FROM dual");
        query.TimestampsAsText = true;
        query.Execute();
        return QStringList{query.Field(0).ToString(), query.Field(1).ToString()};
    };
    EXPECT_EQ(shown(true, "DD.MM.YYYY HH24:MI"), (QStringList{"06.05.2024 07:08", "2024-05-06 07:08 +02:00"}));
    // Switched off, the formats are kept but the server's own stay in force.
    TOracleSession plain(session.Logon);
    plain.LogOn();
    TOracleQuery query(plain,
                       "SELECT TIMESTAMP '2024-05-06 07:08:09' t, TIMESTAMP '2024-05-06 07:08:09 +02:00' tz FROM dual");
    query.TimestampsAsText = true;
    query.Execute();
    const QStringList servers{query.Field(0).ToString(), query.Field(1).ToString()};
    EXPECT_EQ(shown(false, "DD.MM.YYYY HH24:MI"), servers);
    // Each format stands on its own.
    EXPECT_EQ(shown(true, ""), (QStringList{servers[0], "2024-05-06 07:08 +02:00"}));
}

TEST_F(Session, AScriptRunsCommandByCommand)
{
    const QString database = session.Logon.LogonDatabase;
    ASSERT_FALSE(database.isEmpty());
    TOracleScript script(session,
                         "SET ECHO ON\nPROMPT it's a test\nCREATE TABLE t (a VARCHAR2(9));\n"
                         "INSERT INTO t VALUES ('a;&b');\nDROP TABLE missing;\nnonsense;\n"
                         "BEGIN NULL; END;\n/\nCONNECT hr/hr\nSELECT 1 FROM dual;\nEXIT;\nDROP TABLE scott.t;");
    QString log;
    script.OnError = [&](const EOracleError&) { log += script.Text.mid(script.CurrentCommand().Offset, 4); };
    script.AfterCommand = [&](const TOracleCommand& command) { log += "SC?"[static_cast<int>(command.Type)]; };
    script.Execute();

    EXPECT_EQ(log, "CCSSDROP?SCSC");
    // A CONNECT without a database stays with the one of the session.
    EXPECT_EQ(session.Logon.LogonDatabase, database);
    EXPECT_EQ(session.Logon.LogonUsername.toUpper(), "HR");
    EXPECT_EQ(sandbox.Value("SELECT a FROM t"), "a;&b");

    // What the program writes reaches the server as it stands, also a line that ends in a hyphen.
    EXPECT_EQ(session.SelectValue("SELECT USER FROM dual"), TValue("HR"));
    TOracleScript rows(session, "CONNECT scott/tiger\nINSERT INTO t VALUES ('one -\ntwo');\n"
                                "INSERT INTO t VALUES (5-\n3);\nCOMMIT;");
    rows.Execute();
    EXPECT_EQ(sandbox.Column("SELECT a FROM t ORDER BY a"), (QStringList{"2", "a;&b", "one -\ntwo"}));
}

TEST_F(Session, AScriptTellsTheServersStatementsFromItsOwnCommands)
{
    // S: run by the server, E: sent to it and refused, C: the client's own; then the text. A statement cut by the
    // splitter may hold SQL*Plus lines before it, and an EXEC whose brackets are open goes on to the next line.
    const std::tuple<bool, const char*, const char*> cases[] = {
        {false, "SET ROLE NONE", "E:SET ROLE NONE"},
        {false, "SET TRANSACTION READ ONLY;\nROLLBACK;", "E:SET TRANSACTION READ ONLY|S:ROLLBACK"},
        {false, "SET SERVEROUTPUT ON\nPROMPT x", "C:SET SERVEROUTPUT ON|C:PROMPT x"},
        {false, "EXEC NULL\nEXEC NULL", "S:EXEC NULL|S:EXEC NULL"},
        {true, "EXEC dbms_output.put_line(\n'x')\nSELECT 1 FROM dual",
         "S:EXEC dbms_output.put_line(\n'x')|S:SELECT 1 FROM dual"},
        {true, "EXEC dbms_output.put_line('x')\nSELECT 1 FROM dual",
         "S:EXEC dbms_output.put_line('x')|S:SELECT 1 FROM dual"},
        // A comment may end the line of an EXEC; a slash alone is the client's.
        {false, "EXEC NULL -- nothing to do", "S:EXEC NULL -- nothing to do"},
        {true, "/", "C:/"},
    };
    for (const auto& [cut, text, expected] : cases) {
        TOracleScript script(session, text);
        QStringList log;
        script.OnError = [&](const EOracleError&) { log << "E:" + script.CurrentCommand().Text; };
        script.AfterCommand = [&](const TOracleCommand& command) {
            log << QString("SC?"[static_cast<int>(command.Type)]) + ":" + command.Text;
        };
        cut ? script.ExecuteStatement(text) : script.Execute();
        EXPECT_EQ(log.join(u'|'), expected) << text;
    }
    TOracleScript(session, "DISCONNECT").Execute();
    EXPECT_FALSE(session.Connected());
}

TEST_F(Session, AStatementClassifiedAsSqlRunsOnTheServerWhateverItBeginsWith)
{
    for (const char* sql : {"/* note */ SELECT 1 FROM dual", "-- note\nSELECT 1 FROM dual", "select 1 from dual"}) {
        TOracleScript script(session);
        QList<CommandType> types;
        script.AfterCommand = [&](const TOracleCommand& command) { types += command.Type; };
        script.ExecuteSQL(sql);
        EXPECT_EQ(types, QList{CommandType::SQL}) << sql;
    }
}

TEST_F(Session, AScriptWithoutAHandlerRefusesAnUnknownCommandAndTellsOfAUnitWithErrors)
{
    EXPECT_THROW(TOracleScript(session, "nonsense").Execute(), EError);
    EXPECT_NO_THROW(TOracleScript(session, "PROMPT fine\nSET ECHO OFF").Execute());

    // The warning and the count of rows belong to the command that gave them, not to the ones after it.
    TOracleScript script(session, "CREATE PROCEDURE quillon_broken AS\nBEGIN\n  quillon_nothing := 1;\nEND;\n/\n"
                                  "PROMPT after\nSELECT 1 FROM dual;\nPROMPT done\nDROP PROCEDURE quillon_broken;");
    QStringList log;
    script.AfterCommand = [&](const TOracleCommand& command) {
        log << Format("%s %d %d", QString("SC?"[static_cast<int>(command.Type)]),
                      command.Warning ? command.Warning->ErrorCode : 0, command.RowsProcessed);
    };
    script.Execute();
    EXPECT_EQ(log, (QStringList{Format("S %d 0", ora::CompiledWithErrors), "C 0 0", "S 0 1", "C 0 0", "S 0 0"}));
}

} // namespace
} // namespace quillon
