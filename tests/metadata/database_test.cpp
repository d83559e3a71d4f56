/*
 * Tests how Oracle databases are registered, stored and connected, and what is read through their
 * sessions: dictionary lists, reports, the plan table and the links to explorers. Plain tests
 * build their own repository or database, while the Connection, Reports and DictionaryLists suites
 * share one fixture class with a Database registered in a Repository and a Sandbox standing for
 * the server. A test changes the server through Sandbox, calls the metadata objects, then checks
 * their answer, the sandbox's journal of statements or its session count. Many settings are set
 * before a reconnect, and a reconnect or disconnect throws away objects read before it, so the
 * order of the steps matters.
 */
#include "foundation/passwords.h"
#include "foundation/program_info.h"
#include "foundation/support/scripted_messages.h"
#include "metadata/database/dictionary_lists.h"
#include "metadata/database/hooks.h"
#include "metadata/reports/report.h"
#include "metadata/sequences/sequence.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"
#include "oracle/data_set.h"
#include "oracle/errors.h"
#include "platform/registry.h"

#include <QFileInfo>
#include <QTest>

#include <future>
#include <thread>

namespace quillon::test {
namespace {

using testing::ElementsAre;
using Connection = TMetadataTest;
using Reports = TMetadataTest;
using DictionaryLists = TMetadataTest;

TEST(Repository, MovesAndInsertsDatabasesWhereAsked)
{
    TOraRepository repository;
    for (const char* alias : {"A", "B", "C"})
        repository.Databases.Add().Alias = alias;
    const auto aliases = [&] {
        QStringList list;
        for (const TOraDatabase& database : repository.Databases)
            list << *database.Alias;
        return list;
    };
    // The second index is the place the item has after the move. A goes from 0 to 2 and ends
    // behind C, not just before it.
    repository.Databases.MoveItem(0, 2);
    EXPECT_THAT(aliases(), ElementsAre("B", "C", "A"));
    repository.Databases.MoveItem(2, 0);
    EXPECT_THAT(aliases(), ElementsAre("A", "B", "C"));
    // A target beyond the end counts as the last place: with three items, B moved from 1 to 5 ends
    // at 2.
    repository.Databases.MoveItem(1, 5);
    EXPECT_THAT(aliases(), ElementsAre("A", "C", "B"));
    auto last = std::make_unique<TOraDatabase>();
    last->Alias = "D";
    // An index equal to the count is allowed and appends. The list takes over the ownership of the
    // new item.
    repository.Databases.Insert(repository.Databases.Count(), std::move(last));
    EXPECT_THAT(aliases(), ElementsAre("A", "C", "B", "D"));
}

TEST(Repository, ARenamedRegistrationIsKnownInUseUnderItsNewAlias)
{
    // The process number in the alias keeps two test programs that run at once from seeing each
    // other's semaphores.
    const QString suffix = QString::number(QCoreApplication::applicationPid());
    TOraRepository repository;
    TOraDatabase& renamed = repository.Databases.Add();
    renamed.Alias = "Before" + suffix;
    // Asking once under the old alias comes first on purpose: whatever was set up for that name
    // must not answer for the new one.
    EXPECT_FALSE(renamed.IsUsedByOtherInstances());
    renamed.Alias = "After" + suffix;
    TOraDatabase& other = repository.Databases.Add();
    other.Alias = "After" + suffix;
    // A second object with the same alias plays the other instance, so no second process is
    // needed. Holding its semaphore is what makes the first one count as in use.
    other.AcquireSyncSemaphore();
    EXPECT_TRUE(renamed.IsUsedByOtherInstances());
    other.ReleaseSyncSemaphore();
    EXPECT_FALSE(renamed.IsUsedByOtherInstances());
}

TEST(Repository, KeepsRegistrationsAndStoresPasswordsOnlyWhenAskedAndEnciphered)
{
    const QString key = "\\Software\\Test\\Repository";
    TOraRepository saved;
    saved.SetRegistryPath(key);
    // The two registrations differ only in the alias and the login prompt. Item 0, Knows, may
    // store its passwords; item 1, Asks, may not, though both are given the same ones.
    for (const bool prompt : {false, true}) {
        TOraDatabase& database = saved.Databases.Add();
        database.Alias = prompt ? "Asks" : "Knows";
        database.SetLoginPrompt(prompt);
        database.Password = "tiger-secret";
        database.TunnelOptions.SSHPassword = "ssh-secret";
        database.ConnectAs = TConnectAsOption::caSYSDBA;
        database.ToDoItems.Add().Action = "Rebuild";
    }
    ASSERT_TRUE(saved.Save());
    saved.IniFileName = TempPath("registrations.ini");
    saved.IniRootSection = "Repository";
    ASSERT_TRUE(saved.SaveToIni());
    // Both passwords contain the word secret, so its absence shows that neither was written in
    // clear. The SSHPassword key must still be there, or the check would pass on a file that
    // stores nothing.
    EXPECT_THAT(QString(ReadBytes(saved.IniFileName)),
                testing::AllOf(Contains("SSHPassword="), testing::Not(Contains("secret"))));

    TOraRepository loaded;
    loaded.SetRegistryPath(key);
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.Databases.Count(), 2);
    // The alias was saved as Knows, so finding it as KNOWS shows that the search ignores case.
    const TOraDatabase& knows = *loaded.Databases.FindByAlias("KNOWS");
    // Joining the two passwords lets one comparison cover both.
    EXPECT_EQ(knows.Password + knows.TunnelOptions.SSHPassword, "tiger-secretssh-secret");
    EXPECT_EQ(*knows.ConnectAs, TConnectAsOption::caSYSDBA);
    EXPECT_EQ(*knows.ToDoItems[0].Action, "Rebuild");
    EXPECT_EQ(knows.GetRepository(), &loaded);
    const TOraDatabase& asks = loaded.Databases[1];
    EXPECT_TRUE(asks.LoginPrompt());
    EXPECT_EQ(asks.Password + asks.TunnelOptions.SSHPassword, "");

    // The copy is made from the object in memory, not from the stored one, so it has the passwords
    // even for the registration that prompts. A worker can then connect without asking.
    const auto copy = saved.Databases[1].CreateWorkerCopy();
    EXPECT_EQ(copy->Password + copy->TunnelOptions.SSHPassword, "tiger-secretssh-secret");
    // The semaphore goes by the alias: a copy that holds it marks its original as used, while the
    // registration with the other alias stays free.
    copy->AcquireSyncSemaphore();
    EXPECT_TRUE(saved.Databases[1].IsUsedByOtherInstances());
    EXPECT_FALSE(saved.Databases[0].IsUsedByOtherInstances());
}

TEST_F(Connection, AStoredPasswordThatCannotBeReadIsKeptAndNeverTried)
{
    RegisterSandbox(Database, Sandbox);
    Database.Disconnect();
    Database.Password = TSandboxDatabase::Password;
    const QString key = "\\Software\\Test\\Unreadable";
    Repository.SetRegistryPath(key);
    ASSERT_TRUE(Repository.Save());
    // Without the key file the cipher text just saved can no longer be deciphered, which is the
    // state under test.
    QFile::remove(GetConfigFolder() + "password.key");

    TOraRepository loaded;
    loaded.SetRegistryPath(key);
    ASSERT_TRUE(loaded.Load());
    TOraDatabase& database = loaded.Databases[0];
    // A login is needed although the prompt is off. The unreadable password causes that by itself
    // and leaves the user's setting unchanged.
    EXPECT_TRUE(database.NeedsLogin());
    EXPECT_FALSE(database.LoginPrompt());
    EXPECT_NE(UnreadablePasswordsNotice(), "");
    // Neither of the two attempts below may change this count.
    const int sessions = Sandbox.SessionCount();
    // The user is told, unless the caller keeps connection errors to itself.
    TScriptedMessages messages;
    EXPECT_FALSE(database.Connect());
    EXPECT_THAT(database.LastConnectError, Contains("cannot be read"));
    EXPECT_EQ(messages.Texts(), QStringList{database.LastConnectError});
    database.ShowConnectErrors = false;
    EXPECT_FALSE(database.Connect());
    // Still one message: the second attempt failed too, but with ShowConnectErrors off it added
    // none.
    EXPECT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(Sandbox.SessionCount(), sessions);

    // Saved again, the cipher text is the same; once the user types the password it is stored anew.
    const QString before = TRegistryKey(key + "\\Databases\\Item0").ReadString("Password");
    // An empty value here would let the comparison after the next save pass without proving
    // anything.
    ASSERT_FALSE(before.isEmpty());
    // The password was never readable, so saving has to write back the cipher text as it was
    // loaded. Otherwise a save would destroy a password that could be read again once its key is
    // back.
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(TRegistryKey(key + "\\Databases\\Item0").ReadString("Password"), before);
    // The hook fills in the password and returns true when there is one, which stands for a user
    // who typed it and agreed.
    MetadataHooks().AskLogin = [](TOraDatabase& asked) {
        return !(asked.Password = TSandboxDatabase::Password).isEmpty();
    };
    EXPECT_TRUE(database.Connect());
    ASSERT_TRUE(loaded.Save());
    EXPECT_NE(TRegistryKey(key + "\\Databases\\Item0").ReadString("Password"), before);
    EXPECT_FALSE(database.NeedsLogin());
}

TEST_F(Connection, LearnsVersionUserAndDictionaryRights)
{
    for (const auto& [release, version] : {std::pair("8.1.7", 81700), std::pair("12.1.0.2", 121020)}) {
        // Each pass ends as the plain user, so the next one must first go back to the usual login.
        RegisterSandbox(Database, Sandbox);
        ReconnectTo(release);
        EXPECT_EQ(*Database.ServerVersion, version);
        // The prefix and the user are checked as one string: DBA with SCOTT, who may read the
        // whole catalog, and below ALL with HR, who may not.
        EXPECT_EQ(Database.GetDictionaryPrefix() + Database.GetCurrentUserName(), "DBASCOTT");
        ReconnectAsPlainUser();
        EXPECT_EQ(Database.GetDictionaryPrefix() + Database.GetCurrentUserName(), "ALLHR");
    }
    // However often the fixture reconnected, one session is left. Its Database is the registration
    // at index 0, so disconnecting that one ends it.
    EXPECT_EQ(Repository.Databases.ConnectedCount(), 1);
    Repository.Databases[0].Disconnect();
    EXPECT_EQ(Sandbox.SessionCount(), 0);
}

TEST_F(Connection, AsksForTheLoginAndKeepsTheError)
{
    Database.Disconnect();
    Database.SetLoginPrompt(true);
    // False from the hook means the user cancelled. ConnectOrThrow then ends with EAbort, so a
    // caller can tell a cancelled login from a failed one.
    MetadataHooks().AskLogin = [](TOraDatabase&) { return false; };
    EXPECT_THROW(Database.ConnectOrThrow(), EAbort);

    // One answer is taken per attempt. The first Connect must fail with the wrong password and not
    // ask again by itself, or it would use up the second answer and succeed.
    QStringList passwords{"wrong", TSandboxDatabase::Password};
    MetadataHooks().AskLogin = [&](TOraDatabase& database) {
        return !(database.Password = passwords.takeFirst()).isEmpty();
    };
    EXPECT_FALSE(Database.Connect());
    EXPECT_THAT(Database.LastConnectError, Contains("ORA-01017"));
    EXPECT_TRUE(Database.Connect());

    // Both answers are used up by now, so the copy has to connect with the password it was given
    // and without calling the hook.
    const auto copy = Database.CreateWorkerCopy();
    // The thread is joined at once, so the session count below is taken after the copy has
    // connected.
    std::thread([&] { EXPECT_TRUE(copy->Connect()); }).join();
    EXPECT_EQ(Sandbox.SessionCount(), 2);
}

TEST_F(Connection, AsksForANewPasswordWhenTheOldOneHasExpiredAndTellsOfOneThatWill)
{
    Database.Disconnect();
    Sandbox.Execute("ALTER USER HR PASSWORD EXPIRE");
    RegisterSandbox(Database, Sandbox, TSandboxDatabase::PlainUser, TSandboxDatabase::PlainPassword);
    TScriptedMessages messages;
    // The two answers differ at first; then the user cancels, and then agrees with himself.
    messages.TextAnswers = {"new1", "new2", "", "new3", "new3"};
    // The first attempt takes three answers: new1 and new2 differ, so it asks again, and the empty
    // one cancels. It fails with the server's own error and keeps the old password. The second
    // attempt takes the two equal answers and stores new3.
    EXPECT_FALSE(Database.Connect());
    EXPECT_THAT(Database.LastConnectError, Contains("ORA-28001"));
    EXPECT_EQ(Database.Password, TSandboxDatabase::PlainPassword);
    EXPECT_TRUE(Database.Connect());
    EXPECT_EQ(Database.Password, "new3");
    EXPECT_EQ(Database.GetCurrentUserName(), "HR");
    EXPECT_TRUE(messages.Shown.empty());

    Database.Disconnect();
    // In the grace period the logon succeeds, so Connect returns true and the warning is only
    // shown. The days in its text come from the expiry date: SYSDATE + 3 gives 3.
    Sandbox.Execute("UPDATE DBA_USERS SET ACCOUNT_STATUS = 'EXPIRED(GRACE)', EXPIRY_DATE = SYSDATE + 3 "
                    "WHERE USERNAME = 'HR'");
    EXPECT_TRUE(Database.Connect());
    EXPECT_EQ(messages.Texts(), QStringList{"ORA-28002: the password will expire within 3 days"});
}

TEST_F(Connection, ItsCallTimeoutEndsACallThatWaitsTooLong)
{
    // Set before the reconnect, so the session under test is opened with this timeout.
    Database.CallTimeout = 100;
    Reconnect();
    Sandbox.Hold("SELECT 6");
    // The call runs in another thread, so this one stays free to release it if the timeout does
    // not work.
    auto call = std::async(std::launch::async, [&] {
        EXPECT_THAT([&] { Database.QueryText("SELECT 6 FROM dual"); },
                    testing::Throws<EOracleError>(testing::Field(&EOracleError::ErrorCode, 3156)));
    });
    // Without the release a call that never times out would block the wait below, and the
    // destructor of the future as well, and the whole test program would hang instead of failing.
    if (call.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        Sandbox.Release();
        ADD_FAILURE() << "The call did not time out.";
    }
    call.wait();
    // The timeout ends the call but not the session.
    EXPECT_TRUE(Database.IsConnected());
}

TEST_F(Connection, HoldsItsTunnelForAsLongAsTheSession)
{
    // The tunnel is trackable, so a handle to it turns false when it is destroyed. That lets the
    // test watch its life after the database has become its owner.
    struct TTunnel : ITunnel, TTrackable {
        QString ConnectString() const override { return "ORCL"; }
    };
    Handle<TTunnel> open;
    MetadataHooks().OpenTunnel = [&](TOraDatabase&) {
        auto tunnel = std::make_unique<TTunnel>();
        open = tunnel.get();
        return tunnel;
    };
    Database.Name = "BEHIND_FIREWALL";
    Database.TunnelOptions.TunnelType = TTunnelType::ttSSH;
    Reconnect();
    EXPECT_TRUE(open);
    Database.Disconnect();
    EXPECT_FALSE(open);
    // A refused logon leaves no session, so a tunnel opened for the attempt must not outlive it.
    Sandbox.RefuseLogons(12541);
    EXPECT_FALSE(Database.Connect());
    EXPECT_FALSE(open);
}

TEST_F(Connection, TellsOfItsLossAfterTheFailingCallAndConnectsAgain)
{
    int notices = 0;
    // The handler disconnects, as that is what destroys the metadata objects; the checks below
    // show when this happens.
    MetadataHooks().LostConnectionHandler = [&](TOraDatabase& database) {
        ++notices;
        database.Disconnect();
    };
    Sandbox.Execute("CREATE SEQUENCE S;");
    const Handle<TOraSequence> sequence = Database.Get<TOraSequences>().FindItem("S");
    Sandbox.LoseConnections();
    EXPECT_THROW(sequence->GetProperties(), EOracleError);
    // The handler must not run inside the failing call. It would destroy the sequence while one of
    // its own methods is still on the stack. So right after the exception the sequence lives and
    // no notice has come, though the connection already counts as lost.
    EXPECT_TRUE(sequence && notices == 0 && !Database.IsConnected());
    // The notice arrives through the event loop, which qWaitFor keeps running while it waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices == 1; }, 60'000));
    EXPECT_FALSE(sequence);
    ASSERT_TRUE(Database.Connect());
    EXPECT_TRUE(Database.Get<TOraSequences>().FindItem("S"));
}

TEST_F(Connection, RunsAScriptUpToItsFirstError)
{
    EXPECT_THROW(Database.ExecScript("CREATE SEQUENCE A;\r\nDROP SEQUENCE MISSING;\r\nCREATE SEQUENCE B;"),
                 EOracleError);
    // The failing statement is in the journal because it was sent; CREATE SEQUENCE B was not,
    // since the script stops at the error.
    EXPECT_THAT(Executed(), ElementsAre("CREATE SEQUENCE A", "DROP SEQUENCE MISSING"));
    EXPECT_THROW(Database.ExecScript("FROBNICATE IT;"), EError);
}

TEST_F(Connection, CreatesThePlanTableAndListsReferencingTables)
{
    EXPECT_FALSE(Database.PlanTableExists());
    Database.CreatePlanTable(true);
    EXPECT_TRUE(Database.PlanTableExists());
    // The journal is joined into one script, so the statements are checked as a user would have to
    // run them.
    EXPECT_TRUE(IsValidOracleScript(Executed().join(";\n")));
    // The other users reach it by its public synonym.
    EXPECT_EQ(Sandbox.Value("SELECT TABLE_OWNER || '.' || TABLE_NAME FROM DBA_SYNONYMS "
                            "WHERE OWNER = 'PUBLIC' AND SYNONYM_NAME = 'ORAQUIL_PLAN_TABLE'"),
              "SCOTT.ORAQUIL_PLAN_TABLE");

    // The lower case letters and the apostrophe need care both as a quoted identifier and as text
    // in a dictionary query. A name put into a query as it stands would end the literal early.
    Sandbox.Execute(R"(CREATE TABLE "it's" (ID NUMBER PRIMARY KEY); CREATE TABLE C1 (A NUMBER REFERENCES "it's");)");
    EXPECT_THAT(GetReferencingTables(Database, {"SCOTT", "it's"}), ElementsAre(TOwnedName{"SCOTT", "C1"}));
    // The last argument limits the owners of the referencing tables. C1 belongs to SCOTT, so
    // asking for HR finds nothing.
    EXPECT_THAT(GetReferencingTables(Database, {"SCOTT", "it's"}, "HR"), testing::IsEmpty());
}

TEST_F(Connection, CreatesThePlanTableWithTheColumnsOfItsRelease)
{
    // The newest column of each release, and the one that the next release brings.
    struct Case {
        const char* Release;
        const char* Newest;
        const char* Next;
    };
    for (const Case& test :
         {Case{"9.0", "TEMP_SPACE NUMBER", "ACCESS_PREDICATES"}, Case{"9.2", "FILTER_PREDICATES", "PLAN_ID"},
          Case{"10.0", "QBLOCK_NAME VARCHAR2(128)", "OTHER_XML"}, Case{"10.2", "OTHER_XML CLOB", ""}}) {
        SCOPED_TRACE(test.Release);
        ReconnectTo(test.Release);
        // With the journal emptied after the reconnect, it holds just the two statements of
        // CreatePlanTable: the table first, then its synonym.
        Sandbox.ClearJournal();
        Database.CreatePlanTable(true);
        const QStringList statements = Executed();
        ASSERT_EQ(statements.size(), 2);
        EXPECT_THAT(statements[0], Contains(test.Newest));
        if (*test.Next)
            EXPECT_THAT(statements[0], testing::Not(Contains(test.Next)));
        EXPECT_TRUE(statements[1].startsWith("CREATE OR REPLACE PUBLIC SYNONYM ")) << statements[1];
        // Dropped again so the next release starts without a plan table and has to create its own.
        Sandbox.Execute("DROP PUBLIC SYNONYM ORAQUIL_PLAN_TABLE; DROP TABLE ORAQUIL_PLAN_TABLE");
    }
}

TEST_F(Reports, LiveInTheRepositoryTableAndInFiles)
{
    const QString file = WriteBytes(TempPath("reports/Sales.fr3"), "on disk");
    Database.ReportDir = QFileInfo(file).path();
    auto& reports = Database.Get<TOraReports>();
    EXPECT_FALSE(reports.HasRepositoryTable());
    reports.CreateRepositoryTable();
    // The second call shows that creating a table that is already there does no harm.
    reports.CreateRepositoryTable();

    // 50,000 zero bytes and then text, 50,003 in all. Content cut at the first zero byte or at a
    // short length limit would lose the end.
    const QByteArray content = QByteArray(50'000, '\0') + "end";
    // The apostrophe tests the insert. The rename then gives the report the same name as the file
    // on disk, so the two can only be told apart by their type.
    TOraReport& report = reports.AddNewItem("O'Neil");
    report.Content = content;
    report.ApplyChanges();
    report.SetName("Sales");
    report.ApplyChanges();
    // After this the list is read anew from the table and the folder. The reference to the report
    // above is no longer valid and is not used again.
    Reconnect();
    ASSERT_EQ(reports.EnsureNamesRefreshed().Count(), 2);
    EXPECT_EQ(*reports.FindByName("Sales", ReportType::Repository)->Content, content);
    EXPECT_EQ(reports.FindByName("Sales", ReportType::File)->GetFilePath(), file);
    EXPECT_EQ(*reports.FindByName("Sales", ReportType::File)->Content, "on disk");

    TOraReport& written = reports.AddNewItem("Written");
    written.Type = ReportType::File;
    written.Content = QByteArray("<TfrxReport/>");
    written.ApplyChanges();
    EXPECT_EQ(ReadBytes(Database.ReportDir + "/Written.fr3"), "<TfrxReport/>");
    written.Content = QByteArray("<a/>");
    written.ApplyChanges();
    EXPECT_EQ(ReadBytes(Database.ReportDir + "/Written.fr3"), "<a/>");
    written.DeleteStored();
    EXPECT_FALSE(QFileInfo::exists(Database.ReportDir + "/Written.fr3"));

    // A name that leads out of the report folder is refused before anything is moved.
    reports[1].SetName("../Sales");
    EXPECT_THROW(reports[1].ApplyChanges(), EFileError);
    // The higher index goes first, as deleting item 0 would move item 1 down. This report still
    // bears the refused name, yet Sales.fr3 is the file that goes: deletion follows the stored
    // name.
    reports.DeleteItem(1, true);
    reports.DeleteItem(0, true);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM QUILLON_REPORTS"), "0");
}

TEST_F(DictionaryLists, NameWhatTheEditorsOffer)
{
    // The rows go in out of order and with a second owner, so the lists below show both that they
    // are sorted and that they are limited to the owner.
    Sandbox.Execute("INSERT INTO DBA_RULE_SETS (RULE_SET_OWNER, RULE_SET_NAME) VALUES ('SCOTT', 'RS_B'), ('SCOTT', "
                    "'RS_A'), ('HR', 'RS_C');"
                    "INSERT INTO DBA_AQ_AGENTS (AGENT_NAME) VALUES ('SECOND'), ('FIRST');",
                    "SYS");
    EXPECT_THAT(GetGrantedRoles(Database, "HR"), ElementsAre("CONNECT", "RESOURCE"));
    EXPECT_THAT(GetQueueNames(Database, "SYSTEM"), ElementsAre("MAIL_Q", "ORDERS_Q"));
    // No owner means all owners, and the names then carry theirs, as they would be ambiguous
    // without it.
    EXPECT_THAT(GetQueueNames(Database, ""), ElementsAre("SYSTEM.MAIL_Q", "SYSTEM.ORDERS_Q"));
    EXPECT_THAT(GetQueueNames(Database, "HR"), ElementsAre());
    EXPECT_THAT(GetSchedulerProgramNames(Database, "SCOTT"), ElementsAre("RAISE_PROGRAM"));
    EXPECT_THAT(GetRuleSetNames(Database, "SCOTT"), ElementsAre("RS_A", "RS_B"));
    EXPECT_THAT(GetQueueAgentNames(Database), ElementsAre("FIRST", "SECOND"));
    EXPECT_THAT(GetUserTypeNames(Database, "SYSTEM"), ElementsAre("ADDRESS_T", "PHONES_T"));
    // Only a subset is asked for, since the schema may have other constraints too.
    EXPECT_THAT(GetSchemaConstraintNames(Database, "SCOTT"), testing::IsSupersetOf({"PK_DEPT", "FK_DEPTNO", "PK_EMP"}));
    // Without the catalog, a user learns only the own roles.
    ReconnectAsPlainUser();
    EXPECT_THAT(GetGrantedRoles(Database, "HR"), ElementsAre("CONNECT", "RESOURCE"));
    EXPECT_THAT(GetGrantedRoles(Database, "SCOTT"), ElementsAre());
    // Without a session the list is empty; it does not throw.
    Database.Disconnect();
    EXPECT_THAT(GetUserTypeNames(Database, "SYSTEM"), ElementsAre());
}

TEST_F(DictionaryLists, TheColumnsAndKeysOfANamedTableOrView)
{
    TOraCollectionBase* columns = Database.GetTableOrViewItems("SCOTT.EMP_DEPT", CollectionKind::Fields);
    ASSERT_NE(columns, nullptr);
    // The columns keep their own order and are not sorted by name: DNAME comes after JOB.
    EXPECT_THAT(columns->GetNameList(), ElementsAre("EMPNO", "ENAME", "JOB", "DNAME", "LOC"));
    TOraCollectionBase* keys = Database.GetTableOrViewItems("SCOTT.EMP", CollectionKind::Keys);
    ASSERT_NE(keys, nullptr);
    EXPECT_THAT(keys->GetNameList(), ElementsAre("FK_DEPTNO", "PK_EMP"));
    EXPECT_EQ(Database.GetTableOrViewItems("SCOTT.NOTHING", CollectionKind::Fields), nullptr);
    // A column added since is there when asked again with a refresh.
    Database.GetTableOrViewItems("SCOTT.EMP", CollectionKind::Fields);
    Sandbox.Execute("ALTER TABLE EMP ADD (BONUS NUMBER)");
    EXPECT_FALSE(Database.GetTableOrViewItems("SCOTT.EMP", CollectionKind::Fields)->GetNameList().contains("BONUS"));
    EXPECT_TRUE(
        Database.GetTableOrViewItems("SCOTT.EMP", CollectionKind::Fields, true)->GetNameList().contains("BONUS"));
}

TEST_F(Connection, GivesTheSessionTheDecimalSeparatorChosenForIt)
{
    // The chosen character comes first in the statement and the other of the two follows as the
    // group separator, so they always differ. With no choice nothing is sent and the server's
    // setting stays.
    for (const auto& [separator, statements] :
         {std::pair{".", QStringList{"ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'"}},
          {",", QStringList{"ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.'"}},
          {"", QStringList{}}}) {
        Database.Disconnect();
        Database.DecimalSeparator = separator;
        Sandbox.ClearJournal();
        Database.ConnectOrThrow();
        // Other statements sent while connecting are filtered out; only those about the separator
        // count.
        EXPECT_EQ(Executed().filter("NLS_NUMERIC_CHARACTERS"), statements) << separator;
    }
}

TEST_F(DictionaryLists, FindObjectsByTheWordOfTheirTypeAndTablesMadeSinceTheirNamesWereRead)
{
    Sandbox.Execute("CREATE TRIGGER ON_LOGON AFTER LOGON ON SCHEMA BEGIN NULL; END;\n/");
    Reconnect();
    // The names are read before the table is made, so the list in memory cannot know it.
    // FindTableByName has to look again before it gives up.
    Database.Get<TOraTables>().EnsureNamesRefreshed();
    Sandbox.Execute("CREATE TABLE MADE_LATER (N NUMBER)");
    TOraCollectionItemBase* table = Database.FindTableByName("SCOTT.MADE_LATER");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetName(), "MADE_LATER");
    EXPECT_EQ(Database.FindTableByName("SCOTT.NEVER_MADE"), nullptr);
    // A trigger of a schema and a collection type are found by the words of their kinds.
    const TOraCollectionItemBase* trigger = Database.FindObjectByKind("SCOTT.ON_LOGON", "TRIGGER");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetKind().Collection, CollectionKind::DatabaseTriggers);
    const TOraCollectionItemBase* phones = Database.FindObjectByKind("SYSTEM.PHONES_T", "TYPE");
    ASSERT_NE(phones, nullptr);
    EXPECT_EQ(phones->GetKind().Collection, CollectionKind::ArrayTypes);
    EXPECT_EQ(Database.FindObjectByKind("SYSTEM.ADDRESS_T", "TYPE")->GetKind().Collection, CollectionKind::ObjectTypes);
}

TEST_F(Connection, OpensTheRowsOfAQueryForItsCaller)
{
    const std::unique_ptr<TOracleDataSet> rows =
        Database.OpenQueryDataSet("SELECT DNAME FROM DEPT ORDER BY DEPTNO DESC");
    ASSERT_TRUE(rows->Active());
    QStringList names;
    // The data set opens on its first row, so each value is read before Next. Calling Next first
    // would lose OPERATIONS.
    for (; !rows->Eof(); rows->Next())
        names += rows->Field(0).Value().ToString();
    EXPECT_THAT(names, ElementsAre("OPERATIONS", "SALES", "RESEARCH", "ACCOUNTING"));
    EXPECT_THROW(Database.OpenQueryDataSet("SELECT NOTHING FROM NOWHERE"), EOracleError);
}

TEST_F(Connection, RenamesOnlyTheKindsThatTheServerCanRename)
{
    using enum CollectionKind;
    // Tables, views and synonyms can be renamed in the user's own schema, as Oracle's RENAME
    // reaches no other. Triggers and reports do not depend on the schema, and procedures and
    // indexes are refused even in the own one.
    for (const auto& [kind, ownSchema, renamed] : {std::tuple{Tables, true, true},
                                                   {Tables, false, false},
                                                   {Views, true, true},
                                                   {Sequences, false, false},
                                                   {Synonyms, true, true},
                                                   {Triggers, false, true},
                                                   {DatabaseTriggers, false, true},
                                                   {Reports, false, true},
                                                   {Procedures, true, false},
                                                   {Indexes, true, false}})
        EXPECT_EQ(Database.CanRenameObjectKind(kind, ownSchema), renamed) << int(kind) << ownSchema;
    // A column from release 10 on.
    EXPECT_TRUE(Database.CanRenameObjectKind(Fields, false));
    ReconnectTo("9.2");
    EXPECT_FALSE(Database.CanRenameObjectKind(Fields, false));
    ReconnectTo("10.0");
    EXPECT_TRUE(Database.CanRenameObjectKind(Fields, false));
}

TEST_F(Connection, AnUnregisteredDatabaseIsDisconnectedAndTheOthersKeepTheirPlaces)
{
    TOraDatabase& other = Repository.Databases.Add();
    other.Alias = "Other";
    ASSERT_TRUE(Database.IsConnected());
    const int sessions = Sandbox.SessionCount();
    // This destroys the fixture's own Database, so nothing below may use it.
    Repository.Databases.DeleteItem(0);
    EXPECT_EQ(Sandbox.SessionCount(), sessions - 1);
    ASSERT_EQ(Repository.Databases.Count(), 1);
    EXPECT_EQ(*Repository.Databases.GetItem(0).Alias, "Other");
    // The pointer taken before the deletion is still good: the other registration moved from index
    // 1 to 0 in the list, but the object itself stayed where it was.
    EXPECT_EQ(Repository.Databases.IndexOfDatabase(&other), 0);
}

TEST(ManagerDatabase, AsksEveryOtherExplorerBeforeItCloses)
{
    struct TExplorer : IDatabaseExplorerLink {
        bool Releases = true;
        int Asked = 0;
        bool CanReleaseDatabase(TManagerDatabase&) override { return ++Asked, Releases; }
        bool IsDatabaseConnectedInTree(const TManagerDatabase&) const override { return false; }
    };
    TOraDatabase database;
    TExplorer asking, first, second;
    // The first explorer is added twice but linked once, so four calls leave three links and it is
    // asked only once.
    for (TExplorer* explorer : {&asking, &first, &second, &first})
        database.AddExplorerLink(explorer);
    EXPECT_EQ(database.ExplorerLinks().size(), 3);
    asking.Releases = false;
    // The explorer that asks is skipped, so its own refusal does not count and its counter stays
    // at 0.
    EXPECT_TRUE(database.CanCloseInExplorers(&asking));
    EXPECT_EQ(std::tuple(asking.Asked, first.Asked, second.Asked), std::tuple(0, 1, 1));
    second.Releases = false;
    EXPECT_FALSE(database.CanCloseInExplorers(&asking));
    database.RemoveExplorerLink(&second);
    EXPECT_TRUE(database.CanCloseInExplorers(&asking));
    // Asked by none of them, it asks them all.
    EXPECT_FALSE(database.CanCloseInExplorers(nullptr));
}

TEST(ManagerDatabase, KnowsTheCodesOfItsFontCharsetsAndForgetsItsVersionControl)
{
    using enum TDatabaseFontCharset;
    TOraDatabase database;
    EXPECT_EQ(database.GetFontCharsetCode(), 1);
    // The codes are those of the Windows charset constants, not positions in the list of names:
    // OEM_CHARSET is at 18 in that list but has the code 255.
    for (const auto& [charset, code] : {std::pair{dfcANSI_CHARSET, 0},
                                        {dfcSYMBOL_CHARSET, 2},
                                        {dfcMAC_CHARSET, 77},
                                        {dfcSHIFTJIS_CHARSET, 128},
                                        {dfcGREEK_CHARSET, 161},
                                        {dfcRUSSIAN_CHARSET, 204},
                                        {dfcEASTEUROPE_CHARSET, 238},
                                        {dfcOEM_CHARSET, 255}}) {
        database.DBFontCharSet = charset;
        EXPECT_EQ(database.GetFontCharsetCode(), code);
    }
    const QStringList names = DatabaseFontCharsetNames();
    EXPECT_EQ(names.size(), 19);
    EXPECT_EQ(names.value(0), "DEFAULT_CHARSET");
    EXPECT_EQ(names.value(18), "OEM_CHARSET");

    database.VCEnabled = true;
    database.VCUser = "me";
    database.VCProject = "p";
    database.VCWorkingFolder = "/w";
    database.VCBranch = "b";
    database.ClearVersionControl();
    EXPECT_FALSE(*database.VCEnabled);
    EXPECT_EQ(QStringList({database.VCUser, database.VCProject, database.VCWorkingFolder, database.VCBranch}),
              QStringList({"", "", "", ""}));
}

TEST_F(Reports, AreRenamedAndChangedWhereTheyAreKept)
{
    const QString old = WriteBytes(TempPath("reports/Old.frf"), "old form");
    Database.ReportDir = QFileInfo(old).path();
    auto& reports = Database.Get<TOraReports>();
    reports.CreateRepositoryTable();
    TOraReport& report = reports.AddNewItem("R");
    report.Content = QByteArray("one");
    report.ApplyChanges();
    // A report not yet saved stays in the list that is read again.
    reports.AddNewItem("Draft");
    reports.Refresh();
    EXPECT_THAT(reports.GetNameList(), ElementsAre("R", "Old", "Draft"));
    EXPECT_EQ(reports.FindByName("Old", ReportType::OldFile)->GetFilePath(), old);

    // Looked up again because the refresh has rebuilt the list; the earlier reference is not used
    // after it.
    TOraReport& saved = *reports.FindByName("R", ReportType::Repository);
    saved.SetName("R2");
    saved.Content = QByteArray("two");
    saved.ApplyChanges();
    saved.SetName("R3");
    saved.ApplyChanges();
    // The content comes back as hexadecimal: 74, 77 and 6F are the letters of two. The second save
    // changed the name and left the content alone.
    EXPECT_EQ(Sandbox.Rows("SELECT REPNAME, SOURCE FROM QUILLON_REPORTS"), (QList<QStringList>{{"R3", "74776F"}}));
    // Only changed columns are written. The first save sets name and content in one statement, the
    // second only the name, so a rename does not send the content again.
    EXPECT_EQ(Sandbox.Count("SET REPNAME = :repname, SOURCE = :content"), 1);
    EXPECT_EQ(Sandbox.Count("SET REPNAME = :repname WHERE"), 1);

    Sandbox.Execute("DELETE FROM QUILLON_REPORTS");
    saved.SetName("R4");
    // The row is gone, so the update finds nothing to change, and that must not pass for success.
    // The message names R3, the name last stored, not the new one.
    EXPECT_THAT([&] { saved.ApplyChanges(); }, testing::ThrowsMessage<EOraMetaException>(
                                                   testing::Eq("The report \"R3\" is no longer in the database.")));

    TOraReport& file = *reports.FindByName("Old", ReportType::OldFile);
    file.SetName("Older");
    file.ApplyChanges();
    // Renaming a report kept as a file moves the file: the old path is gone, and the new one has
    // the same content and extension.
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_EQ(ReadBytes(Database.ReportDir + "/Older.frf"), "old form");
}

} // namespace
} // namespace quillon::test
