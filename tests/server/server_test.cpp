/*
 * Checks the server layer as its callers use it: names are parsed and quoted, objects found and
 * reloaded, windows restored from the registry, databases listed and grouped, questions asked, and
 * SQL*Plus started. Most tests share a fixture whose connected sandbox database is registered
 * under the alias Sandbox. Windows and dialogs are replaced by routes, registered editors and
 * scripted messages, so a test sees what would have been opened or asked. Settings and
 * registrations are changed in place, so an expectation depends on the steps before it in the same
 * test.
 */
#include "server/support/server_test.h"

#include "controls/support/window_testing.h"
#include "foundation/escapes.h"
#include "metadata/core/collection.h"
#include "server/class_factory.h"
#include "server/database_lists.h"
#include "server/editor_values.h"
#include "server/explorer_interface.h"
#include "server/hooks.h"
#include "server/prompts.h"
#include "server/sqlplus.h"
#include "settings/app_settings.h"

#include "foundation/support/scripted_messages.h"

#include <QComboBox>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

using ServerObject = TServerTest;
using testing::ElementsAre;
using enum ObjectKind;

TEST(ObjectNames, AreSplitAndJoinedByKind)
{
    // The kind decides how a text is taken apart. "FIRST.LAST" is a single name for a User, quoted
    // whole because of its dot, while "S.T" for a Table is owner and name. A Key takes the owner
    // of its table, so "PK on SCOTT.EMP" becomes SCOTT.PK; a Field is named without its table, and
    // ORDER is quoted as a reserved word.
    const struct {
        ObjectKind Kind;
        QString Typed, Caption, FullName, ForSQL;
    } cases[] = {
        {Table, "SCOTT.EMP", "SCOTT.EMP", "SCOTT.EMP", "SCOTT.EMP"},
        {Table, "\"A.B\".\"log on x\"", "A.B.log on x", "A.B.log on x", "\"A.B\".\"log on x\""},
        {Field, "ORDER on SCOTT.EMP", "ORDER on SCOTT.EMP", "ORDER", "\"ORDER\""},
        {Table, "S.T", "S.T", "S.T", "S.T"},
        {Key, "PK on SCOTT.EMP", "PK on SCOTT.EMP", "SCOTT.PK", "SCOTT.PK"},
        {User, "FIRST.LAST", "FIRST.LAST", "FIRST.LAST", "\"FIRST.LAST\""},
        {DatabaseLink, "PUBLIC.HQ.WORLD", "PUBLIC.HQ.WORLD", "PUBLIC.HQ.WORLD", "PUBLIC.HQ.WORLD"},
    };
    for (const auto& [kind, typed, caption, fullName, forSQL] : cases) {
        // No database is given, so the parts come from the text and the kind alone.
        const auto object = ParseTypedObjectName(nullptr, typed, kind);
        EXPECT_EQ(object.GetCaption(), caption);
        EXPECT_EQ(object.GetFullName(), fullName);
        EXPECT_EQ(object.GetQualifiedName(), forSQL);
    }
    EXPECT_EQ(ParseTypedObjectName(nullptr, "PK on SCOTT.EMP", Key).GetParentCaption(), "SCOTT.EMP");
    // Outer blanks are dropped and the case is kept; only the part that needs quotes, here for its
    // inner blank, gets them.
    EXPECT_EQ(Server().ParseObjectName(" scott.my table ", nullptr), "scott.\"my table\"");
    EXPECT_EQ(UnquoteName("\"a\".\"b.c\""), "a.b.c");
    // The program's own names count in either case, unqualified or under public. Under another
    // owner, as in SCOTT.ORAQREPORTS, the same name is a user's object.
    for (const auto& [name, internal] :
         std::initializer_list<std::pair<QString, bool>>{{"public.quillon_reports", true},
                                                         {"quillon_reports", true},
                                                         {"ORAQREPORTS", true},
                                                         {"SCOTT.ORAQREPORTS", false},
                                                         {"SCOTT.EMP", false}})
        EXPECT_EQ(Server().IsInternalObjectName(name), internal) << name;

    TOraDatabase upper;
    upper.UpperIdent = true;
    EXPECT_EQ(Server().NormalizeNewName("emp", &upper), "EMP");
    // Quotes fix the case as typed, so the name stays small and keeps its quotes even where new
    // names are put in capitals.
    EXPECT_EQ(Server().NormalizeNewName("\"emp\"", &upper), "\"emp\"");
    upper.UpperIdent = false;
    EXPECT_EQ(Server().NormalizeNewName("emp", &upper), "emp");
    // Nothing is no statement to end.
    EXPECT_EQ(Server().AppendStatementTerminator("  \r\n"), "");
    // White space at the end goes before the semicolon is added, and a statement that already has
    // one does not get a second.
    EXPECT_EQ(Server().AppendStatementTerminator("SELECT 1 FROM dual \r\n"), "SELECT 1 FROM dual;");
    EXPECT_EQ(Server().AppendStatementTerminator("SELECT 1 FROM dual;"), "SELECT 1 FROM dual;");
}

TEST_F(ServerObject, NamesOfReportComponentsCountOnFromTheirOwnStoredCounters)
{
    // A name takes the counter's present value and then raises it: starting from 7, two names use
    // 7 and 8 and leave 9 stored. The queries count from 0 on their own.
    GetOraAppSettings().ReportDababaseCounter = 7;
    GetOraAppSettings().ReportQueryCounter = 0;
    EXPECT_EQ(Server().NextReportDatabaseName(), "OraQuillonDatabase7");
    EXPECT_EQ(Server().NextReportDatabaseName(), "OraQuillonDatabase8");
    EXPECT_EQ(Server().NextReportQueryName(), "OraQuillonQuery0");
    EXPECT_EQ(Server().NextReportQueryName(), "OraQuillonQuery1");
    EXPECT_EQ(*GetOraAppSettings().ReportDababaseCounter, 9);
    EXPECT_EQ(*GetOraAppSettings().ReportQueryCounter, 2);
}

// A registration that asks for its login asks through the login dialog, whose answer decides; without one it
// connects with what it holds.
TEST_F(ServerObject, AConnectionThatPromptsAsksTheLoginDialog)
{
    InstallServerHooks();
    // The route is global and its handler below refers to a local counter, so it has to be cleared
    // however the test ends.
    const auto restore = qScopeGuard([] { routes::AskDatabaseLogin = nullptr; });
    Database.Disconnect();
    Database.SetLoginPrompt(true);
    Database.Password = TSandboxDatabase::Password;
    EXPECT_TRUE(Database.Connect()) << Database.LastConnectError.toStdString();
    Database.Disconnect();

    int asked = 0;
    // The handler fills in the right password both times, so only its answer can make the
    // difference: a refusal leaves the database disconnected, and ConnectOrThrow reports it as
    // EAbort.
    for (const bool agrees : {true, false}) {
        routes::AskDatabaseLogin = [&](TOraDatabase& database) {
            ++asked;
            database.Password = TSandboxDatabase::Password;
            return agrees;
        };
        if (agrees)
            EXPECT_TRUE(Database.Connect());
        else
            EXPECT_THROW(Database.ConnectOrThrow(), EAbort);
        EXPECT_EQ(Database.IsConnected(), agrees);
        Database.Disconnect();
    }
    EXPECT_EQ(asked, 2);
}

TEST_F(ServerObject, OffersKindsByRightsAndVersion)
{
    EXPECT_EQ(Server().CollectChildKinds(Database).size(), 43);
    EXPECT_EQ(Server().GetSearchKinds(Database).size(), 38);
    // With fewer rights and an older server the list shrinks from 43 kinds to 33: the 27 skipped
    // below and the six that are named.
    Database.HasCatalogPrivileges = false;
    Database.ServerVersion = 92010;
    EXPECT_THAT(Server().CollectChildKinds(Database).mid(27),
                ElementsAre(User, ConsumerGroup, ResourcePlan, Directory, Queue, QueueTable));
    EXPECT_EQ(Server().GetSearchKinds(Database).size(), 28);
    // The scheduler's kinds come after version 10.0.0.0.0.
    Database.HasCatalogPrivileges = true;
    const QList<ObjectKind> scheduler{SchedulerSchedule, SchedulerProgram, SchedulerChain, SchedulerJobClass,
                                      SchedulerWindowGroup};
    // The scheduler's five kinds end the list, from index 38 up to the full 43. The bound itself
    // is excluded: 100000 hides them and 100001 shows them.
    for (const auto& [version, shown] : {std::pair{100000, false}, {100001, true}, {101020, true}}) {
        Database.ServerVersion = version;
        EXPECT_EQ(Server().CollectChildKinds(Database).mid(38), shown ? scheduler : QList<ObjectKind>{}) << version;
    }
}

TEST_F(ServerObject, FindsObjectsByTypedNamesAndPrefersTheUsersOwn)
{
    // HR gets a sequence with the name of one that SCOTT has, so that an unqualified name has two
    // candidates.
    Sandbox.Execute("CREATE SEQUENCE HR.EMP_SEQ; CREATE SEQUENCE \"A.B\"");
    const auto find = [&](const QString& typed) {
        const auto* item = ParseTypedObjectName(&Database, typed, Sequence).FindMetaObject();
        return item ? Server().GetObjectCaption(*item) : QString();
    };
    // This check does not load anything: the sequence exists, yet its name is unknown until the
    // lookups below have read the list. It has to stay ahead of them, as its counterpart further
    // down has to follow them.
    EXPECT_FALSE(Server().IsKnownObjectName(&Database, "emp_seq"));
    EXPECT_EQ(find("EMP_SEQ"), "SCOTT.EMP_SEQ");
    EXPECT_EQ(find("HR.EMP_SEQ"), "HR.EMP_SEQ");
    EXPECT_EQ(find("SCOTT.\"A.B\""), "SCOTT.A.B");
    // An owner that is given is binding: the lookup does not fall back to the user's own EMP_SEQ.
    EXPECT_EQ(find("BLANK.EMP_SEQ"), "");
    EXPECT_TRUE(Server().IsKnownObjectName(&Database, "emp_seq"));
    EXPECT_THAT(Server().GetSchemaNames(&Database), testing::IsSupersetOf({"SCOTT", "HR"}));
    EXPECT_THAT(Server().GetObjectDDL(Object(Sequence, "EMP_SEQ"), true), Contains("CREATE SEQUENCE SCOTT.EMP_SEQ"));
    // A public synonym is known by its name alone, as the server resolves it.
    Sandbox.Execute("CREATE PUBLIC SYNONYM STAFF_LIST FOR SCOTT.EMP");
    // As with the sequences, the lookup comes before the question whether the name is known.
    ASSERT_NE(ParseTypedObjectName(&Database, "PUBLIC.STAFF_LIST", Synonym).FindMetaObject(), nullptr);
    EXPECT_TRUE(Server().IsKnownObjectName(&Database, "staff_list"));
    // The columns of a view are found as a table's are.
    Sandbox.Execute("CREATE VIEW EMP_NAMES AS SELECT EMPNO, ENAME FROM EMP");
    // The key says Table although EMP_NAMES is a view, so a caller need not know which of the two
    // it has.
    TOraCollectionBase* columns = Server().GetTableColumns({&Database, Table, "EMP_NAMES", "SCOTT"});
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->GetNameList(), (QStringList{"EMPNO", "ENAME"}));

    // Once disconnected, lookups answer with nothing instead of raising an error.
    Database.Disconnect();
    EXPECT_EQ(find("EMP_SEQ"), "");
    EXPECT_TRUE(Server().GetSchemaNames(&Database).isEmpty());
}

TEST_F(ServerObject, ReloadsAnObjectThatWasRecreatedAndReportsOneThatIsGone)
{
    TOraCollectionItemBase* item = Object(Sequence, "EMP_SEQ").FindMetaObject();
    Sandbox.Execute("DROP SEQUENCE EMP_SEQ; CREATE SEQUENCE EMP_SEQ INCREMENT BY 7");
    // The item is taken anew from the result, since the recreated object may be described by
    // another item than the one passed in. The old reference should not be used after this call.
    item = &ReloadMetaObject(*item);
    EXPECT_THAT(item->GetCreateDDL(), Contains("INCREMENT BY 7"));

    Sandbox.Execute("DROP SEQUENCE EMP_SEQ");
    // The item in hand still describes the dropped sequence; only the reload notices, and its
    // message names the kind and the full caption.
    EXPECT_THAT([&] { ReloadMetaObject(*item); },
                testing::ThrowsMessage<EError>("Sequence 'SCOTT.EMP_SEQ' is not found in the database."));
}

TEST_F(ServerObject, LogsAppliedChangesInsideTheDataFolder)
{
    // Used as it is, this alias would lead out of the log folder. The slash becomes "_", which
    // leaves ".._x.log" as a plain file name. Alias and flag are set first because the path is
    // worked out in AfterRepositoryLoaded.
    Database.Alias = "../x";
    Database.MetaLog = true;
    Server().AfterRepositoryLoaded();
    EXPECT_EQ(*Database.MetaLogFile, GetDataFolder() + "DDLLog/.._x.log");

    // The log keeps the statement up to IDENTIFIED BY, but the password that follows must not
    // reach the file.
    Repository.OnAfterApply(Database, "ALTER USER HR IDENTIFIED BY hush;");
    const QString log = ReadBytes(Database.MetaLogFile);
    EXPECT_THAT(log, Contains(" --------*/\r\n\r\nALTER USER HR IDENTIFIED BY"));
    EXPECT_FALSE(log.contains("hush"));
}

TEST_F(ServerObject, RestoresAndPurgesTheStoredWindows)
{
    QStringList opened;
    // The first window to open fails after it was recorded. Its message is shown and the restore
    // goes on, so both sequences appear in the list.
    ClassFactory().RegisterEditor(Sequence, {[&](const TExplorerObject& object) {
                                      opened << object.GetCaption();
                                      if (opened.size() == 1)
                                          throw EError("too many editors");
                                  }});
    ClassFactory().Register<TKeshBaseForm>(WindowId::SqlEditor);
    routes::OpenToolWindow = [&](WindowId, TOraDatabase&) { opened << "tool"; };
    const TRegistryKey forms("\\Software\\Kesh\\Quillon for Oracle\\Forms\\DBForms\\Sandbox");
    // SCOTT.GONE stands for no sequence: the restore passes over it, and the purge is to remove
    // its entry.
    for (const char* name : {"SCOTT.EMP_SEQ", "SCOTT.GONE", "SCOTT.DOCUMENTS_SEQ"})
        forms.SubKey("Sequences").SubKey(EncodeRegistryKeyName(name)).WriteBool("IsActive", true);
    forms.SubKey("Synonyms\\SCOTT.UNREAD").WriteBool("IsActive", true);
    // A window stored as inactive is not reopened, so "tool" is missing from the first restore and
    // comes only after the flag is set to true below.
    forms.SubKey("DBTools\\SQLEditor").WriteBool("IsActive", false);

    TScriptedMessages messages;
    Server().RestoreDesktop(Database);
    EXPECT_THAT(opened, ElementsAre("SCOTT.EMP_SEQ", "SCOTT.DOCUMENTS_SEQ"));
    EXPECT_THAT(messages.Texts(), ElementsAre("too many editors"));
    // Under a restriction of the schemas an object that is not listed may exist, and its window stays stored.
    Database.SchemasRestricted = true;
    Server().PurgeWindowSettings(Database);
    EXPECT_EQ(forms.SubKey("Sequences").SubKeyNames().size(), 3);
    Database.SchemasRestricted = false;

    forms.SubKey("DBTools\\SQLEditor").WriteBool("IsActive", true);
    Server().PurgeWindowSettings(Database);
    Server().RestoreDesktop(Database);
    OpenObjectEditorViaExplorer(Object(Sequence, "EMP_SEQ"));
    // After the two entries of the first restore come the tool window, the two sequences that
    // exist, and the one opened by the direct call. The purge took SCOTT.GONE, so two of the three
    // stored sequences remain.
    EXPECT_THAT(opened.mid(2), ElementsAre("tool", "SCOTT.EMP_SEQ", "SCOTT.DOCUMENTS_SEQ", "SCOTT.EMP_SEQ"));
    EXPECT_EQ(forms.SubKey("Sequences").SubKeyNames().size(), 2);
    EXPECT_TRUE(forms.SubKey("Synonyms\\SCOTT.UNREAD").Exists());
}

TEST(ClassFactoryRows, AreFoundByKindOrIdAndMissingOnesThrow)
{
    TOraClassFactory factory;
    // One registration for Key also serves UniqueKey. It gives only an Open function, so an editor
    // can be opened but no object created.
    factory.RegisterEditor(Key, {.Open = [](const TExplorerObject&) {}});
    factory.Register<TKeshBaseForm>(WindowId::ToDo);
    EXPECT_TRUE(factory.CanOpenEditor(UniqueKey));
    EXPECT_FALSE(factory.CanCreateObject(Key));
    EXPECT_TRUE(factory.Create(WindowId::ToDo));
    // The form belonged to the unnamed result of the line above and went with it, so none is left
    // open.
    EXPECT_TRUE(AllForms().isEmpty());
    EXPECT_THROW(factory.Create(WindowId::Designer), EError);
    // A route without a handler throws the program's own error, which callers can catch like
    // others.
    EXPECT_THROW(Route<void()>()(), EError);
}

TEST_F(ServerObject, ListsDatabasesByGroupAndForgetsUnregisteredOnes)
{
    // Stands ahead of the sandbox database in the list, so its spelling of the host is the one
    // shown, and position alone would make it the host's first choice.
    TOraDatabase& other = Repository.Databases.Insert(0);
    other.Name = " ORCL ";
    other.Host = "Test";
    Database.Host = "test";
    Server().AfterRepositoryLoaded();
    // The alias was left empty and is made from name and host, without the blanks around the name.
    EXPECT_EQ(*other.Alias, "ORCL on Test");
    EXPECT_THAT(FillHostList(), ElementsAre("Test"));
    // Both registrations have this host, whatever its case. The connected one is chosen although
    // it comes second.
    EXPECT_EQ(FindDatabaseByHostCaption("TEST"), &Database);
    EXPECT_THAT(FillDatabaseList({.OnlyConnected = true}), ElementsAre(&Database));
    QMenu menu;
    TOraDatabase* chosen = nullptr;
    // Hosts written in other cases are one host, and one group of the menu.
    FillDatabasesPopupMenu(menu, [&](TOraDatabase& database) { chosen = &database; });
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->menu()->actions().size(), 2);

    // The tunnel is part of a host's caption, so the two registrations no longer share a group.
    other.TunnelOptions.TunnelType = TTunnelType::ttHTTP;
    // Filling the same menu twice shows that old entries are cleared: otherwise there would be
    // more than two groups.
    for (int round = 0; round < 2; ++round)
        FillDatabasesPopupMenu(menu, [&](TOraDatabase& database) { chosen = &database; });
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), "Test (HTTP)");
    menu.actions()[0]->menu()->actions()[0]->trigger();
    EXPECT_EQ(chosen, &other);
    // An ampersand of an alias is shown, not taken for a hotkey.
    other.Alias = "R&D";
    FillDatabasesPopupMenu(menu, [&](TOraDatabase& database) { chosen = &database; });
    EXPECT_EQ(menu.actions()[0]->menu()->actions()[0]->text(), "R&&D");

    QComboBox combo;
    FillDatabaseImageCombo(combo);
    SelectComboDatabase(combo, &other);
    // A refill rebuilds the entries but has to keep the chosen database.
    FillDatabaseImageCombo(combo);
    EXPECT_EQ(ComboDatabase(combo), &other);
    Repository.Databases.DeleteItem(0);
    // The combo was not refilled and still has an entry for the deleted registration. It must
    // answer null, not a pointer to an object that is gone.
    EXPECT_EQ(ComboDatabase(combo), nullptr);
}

TEST_F(ServerObject, AGroupsListHoldsOnlyItsDatabasesAndItsConnectedOneOrElseItsFirstStandsForIt)
{
    Database.Host = "Test";
    TOraDatabase& first = Repository.Databases.Insert(1);
    first.Alias = "First";
    first.Host = "Prod";
    TOraDatabase& second = Repository.Databases.Insert(2);
    second.Alias = "Second";
    second.Host = "PROD";
    Server().AfterRepositoryLoaded();
    EXPECT_THAT(FillDatabaseList({.HostCaption = "prod"}), ElementsAre(&first, &second));
    EXPECT_THAT(FillDatabaseList({.HostCaption = "Test"}), ElementsAre(&Database));
    // Neither database of this host is connected, so the first in the list stands for it; the case
    // of the caption does not matter.
    EXPECT_EQ(FindDatabaseByHostCaption("Prod"), &first);
    EXPECT_EQ(FindDatabaseByHostCaption("Test"), &Database);
    EXPECT_EQ(FindDatabaseByHostCaption("Nowhere"), nullptr);
}

TEST_F(ServerObject, WithoutAnExplorerWindowARegistrationIsAddedAndRemovedAllTheSame)
{
    TOraDatabase registration;
    registration.Alias = "Other";
    registration.Name = "XE";
    TOraDatabase* added = Explorer().RegisterDatabase(registration, false);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(*added->Alias, "Other");
    // Its folders lie in the data folder, under its alias.
    for (const auto& [folder, subject] : {std::pair{&TOraDatabase::MetaDir, "Metadata"},
                                          {&TOraDatabase::ScriptDir, "Scripts"},
                                          {&TOraDatabase::ExportDir, "Exports"},
                                          {&TOraDatabase::ImportDir, "Imports"},
                                          {&TOraDatabase::ReportDir, "Reports"},
                                          {&TOraDatabase::HTMLDir, "HTMLReports"},
                                          {&TOraDatabase::BackupDir, "Backups"}})
        EXPECT_EQ(*(added->*folder), GetDataFolder() + subject + "/Other/") << subject;
    EXPECT_THAT(FillDatabaseList(), ElementsAre(&Database, added));
    // The registration is gone after this call, so the pointer must not be used any further.
    EXPECT_TRUE(Explorer().UnregisterDatabase(*added));
    EXPECT_THAT(FillDatabaseList(), ElementsAre(&Database));
}

TEST_F(ServerObject, OffersToEditAndCreateWhereTheNodeAllowsIt)
{
    struct Case {
        ObjectKind Kind;
        ObjectKind ParentKind;
        bool Edit, Create;
    };
    // The parent can decide as much as the kind: a Field may be edited and created in a Table but
    // not in a View. The two rights are also independent, as a PackageProcedure allows only
    // editing and a Schema only creating.
    for (const auto& [kind, parentKind, edit, create] :
         {Case{Field, Table, true, true}, Case{Field, View, false, false}, Case{Table, None, true, true},
          Case{PackageProcedure, Package, true, false}, Case{Schema, None, false, true}}) {
        TExplorerObject object(&Database, kind, "X", "SCOTT");
        object.ParentKind = parentKind;
        EXPECT_EQ(Server().CanEditNode(object), edit) << KindCode(kind) << " in " << KindCode(parentKind);
        EXPECT_EQ(Server().CanCreateInNode(object), create) << KindCode(kind) << " in " << KindCode(parentKind);
    }
}

TEST_F(ServerObject, ANewRegistrationTakesTheGridsOptionsOfTheDataItReads)
{
    // A reference to the settings themselves, not a copy, so the guard below puts the former
    // options back for whatever runs next.
    TOraGridOptions& grid = GetOraAppSettings().GetGridOptions();
    const TOraGridOptions defaults = grid;
    const auto restore = qScopeGuard([&] { grid = defaults; });
    grid.LoadAllRowsMode = false;
    grid.SelectAll = true;
    grid.SharedConnection = true;
    grid.AsyncQueryExecution = false;
    grid.SQLFilter = true;
    grid.SQLSort = true;
    grid.StrFldsWidth = 33;
    grid.SwitchToGridModeRecs = 77;
    grid.LimitRecords = 55;
    grid.GetRecordsCountMode = TGetRecordsCountMode::grcAlways;
    // A negative latency has to end up as 0. Carried over unchanged into an unsigned 32-bit
    // number, -5 would turn into 4294967291.
    grid.QuickQueryLatency = -5;
    const std::unique_ptr<TOraDatabase> database = Server().CreateDatabase();
    EXPECT_FALSE(database->LoadAllRowsMode);
    EXPECT_TRUE(database->SelectAll && database->SharedConnection && database->SQLFilter && database->SQLSort);
    EXPECT_FALSE(database->AsyncQueryExecution);
    EXPECT_EQ(database->StrFldsWidth, 33);
    EXPECT_EQ(database->SwitchToGridModeRecs, 77);
    EXPECT_EQ(database->LimitRecords, 55);
    EXPECT_EQ(database->GetRecordsCountMode, TGetRecordsCountMode::grcAlways);
    EXPECT_EQ(database->QuickQueryLatency, 0u);
}

TEST_F(ServerObject, AComboOffersTheDatabasesAndChoosesTheFirstWhenNoneIsGiven)
{
    QComboBox alone;
    OfferDatabases(alone, nullptr);
    EXPECT_EQ(ComboDatabase(alone), &Database) << "the only one is chosen too";
    TOraDatabase& other = Repository.Databases.Add();
    other.Alias = "Other";
    other.Name = "XE";
    QComboBox combo;
    OfferDatabases(combo, nullptr);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.itemText(1), "Other");
    OfferDatabases(combo, &other);
    EXPECT_EQ(ComboDatabase(combo), &other);
    // The last argument changes the texts from "Other" to "Other [XE]", yet the choice stays, so
    // it cannot depend on the text shown.
    FillDatabaseImageCombo(combo, {}, false);
    EXPECT_EQ(combo.itemText(1), "Other [XE]");
    EXPECT_EQ(ComboDatabase(combo), &other);
}

TEST_F(ServerObject, AHostShowsAPortOtherThanTheDefaultAndTheTunnelAndAListCanAskForANewerServer)
{
    using enum TDBConnectionType;
    // Port 1521, the usual one of an Oracle listener, and 0 are left out of the caption; others
    // follow the host after a colon. A tunnel comes last in parentheses, so "db" through HTTP at
    // 1523 reads "db:1523 (HTTP)".
    const std::tuple<QString, TDBConnectionType, int, QString> cases[] = {
        {"db", dbctDirect, 0, "db"},       {"db", dbctDirect, 1, "db:1"},
        {"db", dbctDirect, 1521, "db"},    {"db", dbctDirect, 1522, "db:1522"},
        {"db", dbctSSH, 1521, "db (SSH)"}, {"db", dbctHTTP, 1523, "db:1523 (HTTP)"},
    };
    for (const auto& [host, type, port, caption] : cases)
        EXPECT_EQ(FormatHostCaption(host, type, port), caption) << caption;
    // A new registration is named after its database, and its host where it has one.
    EXPECT_EQ(FormatDefaultDatabaseAlias("db", " XE ", dbctSSH), "XE on db (SSH)");
    // A host made of blanks counts as none, so " on " is left out too.
    EXPECT_EQ(FormatDefaultDatabaseAlias("  ", " XE ", dbctDirect), "XE");

    const int version = Database.ServerVersion;
    EXPECT_THAT(FillDatabaseList({.AboveVersion = version - 1}), ElementsAre(&Database));
    // The bound is exclusive: a server of exactly this version is not listed, while with version -
    // 1 it was.
    EXPECT_THAT(FillDatabaseList({.AboveVersion = version}), ElementsAre());
}

TEST_F(ServerObject, DatabasesSortedByAliasKeepTheirOrderWhereAliasesDifferOnlyInCase)
{
    for (const char* alias : {"same", "Beta", "SAME", "alpha"})
        Repository.Databases.Add().Alias = alias;
    const auto aliases = [] {
        QStringList listed;
        for (const TOraDatabase* database : FillDatabaseList({}))
            listed.append(database->Alias);
        return listed;
    };
    EXPECT_EQ(aliases(), (QStringList{"Sandbox", "same", "Beta", "SAME", "alpha"}));
    GetOraAppSettings().GetDBExplorerOptions().SortByAliases = true;
    // Case is ignored in the comparison, so "same" and "SAME" are equal and keep the order in
    // which they were added. A comparison by character codes would put "Beta" and "SAME" before
    // "alpha".
    EXPECT_EQ(aliases(), (QStringList{"alpha", "Beta", "same", "SAME", "Sandbox"}));
    GetOraAppSettings().GetDBExplorerOptions().SortByAliases = false;
}

TEST_F(ServerObject, AsksBeforeDroppingAndBeforeCreatingThePlanTable)
{
    TScriptedMessages messages;
    // Answers are used up in the order of the questions: three for the drops, then two for the
    // plan table. A call that should ask nothing but does would take an answer meant for a later
    // one.
    messages.Answers = {ModalResult::No, ModalResult::Yes, ModalResult::Yes, ModalResult::No, ModalResult::Yes};
    EXPECT_FALSE(ConfirmObjectDrop(ForeignKey, true));
    EXPECT_TRUE(ConfirmObjectDrop(Table, false, "EMP"));
    EXPECT_TRUE(ConfirmObjectDrop(Table, false));
    EXPECT_THAT(messages.Texts(),
                ElementsAre("Are you sure to drop selected foreign keys?", "Are you sure to drop table EMP?",
                            "Are you sure to drop selected table?"));
    for (const TMessageRequest& shown : messages.Shown)
        EXPECT_EQ(shown.Default, ModalResult::No) << "Enter keeps the object";
    // With the confirmation switched off the drop is agreed to without a question. Had it asked,
    // it would have received the No that is meant for the plan table.
    GetOraAppSettings().GetConfirmations().DropObject = false;
    EXPECT_TRUE(ConfirmObjectDrop(Table, false, "EMP"));

    EXPECT_FALSE(EnsurePlanTable(Database));
    EXPECT_TRUE(EnsurePlanTable(Database));
    EXPECT_TRUE(messages.Shown.back().HasCheckBox);
    // The table exists by now, so this call neither asks nor creates it again, which the count of
    // one CREATE TABLE confirms.
    EXPECT_TRUE(EnsurePlanTable(Database));
    EXPECT_EQ(Sandbox.Count("CREATE TABLE%ORAQUIL_PLAN_TABLE"), 1);

    // The warning of a monitor that writes to a file comes only while it does.
    const size_t shown = messages.Shown.size();
    ShowSqlMonitorWarning();
    EXPECT_EQ(messages.Shown.size(), shown);
    GetOraAppSettings().GetToolOptions().SQLMonitor.LogSQLEvents = true;
    ShowSqlMonitorWarning();
    ASSERT_EQ(messages.Shown.size(), shown + 1);
    EXPECT_TRUE(messages.Shown.back().Text.startsWith("\"Log SQL Monitor events to file\" option is enabled."));
}

TEST(EditorValues, NameTheFaultyFieldAndCarryDates)
{
    using testing::ThrowsMessage;
    // Labels carry hotkey marks: a single ampersand is dropped and a doubled one stands for
    // itself, so "&R && D" reads "R & D".
    EXPECT_THAT([] { RaiseInvalidInputError("&R && D"); },
                ThrowsMessage<EInvalidInputError>("There is an error in entry field 'R & D'."));
    EXPECT_THAT([] { RaiseInvalidInputError(); },
                ThrowsMessage<EInvalidInputError>("There is an error in entry field."));

    const QDateTime moment({2024, 2, 29}, {13, 5, 0});
    // The month comes before the day, in the text as in its mask; February 29 of a leap year would
    // not survive a swap of the two.
    EXPECT_EQ(FormatToDateExpression(moment), "TO_DATE('02.29.2024 13:05:00', 'MM.DD.RRRR HH24:MI:SS')");
    EXPECT_EQ(ParseToDateExpression(FormatToDateExpression(moment)), moment);
    // A text that holds no date of that form stands for now.
    for (const QString text : {"SYSDATE + 1", "TO_DATE('13.45.2024 25:00:00', 'MM.DD.RRRR HH24:MI:SS')"}) {
        const QDateTime parsed = ParseToDateExpression(text);
        EXPECT_TRUE(parsed.isValid()) << text;
        EXPECT_LT(std::abs(parsed.secsTo(QDateTime::currentDateTime())), 3600) << text;
    }
}

TEST(EditorValues, ShowATypesLengthPrecisionOrScaleInTheSizeFieldAndReadThemBack)
{
    using enum OraDataType;
    // A column's length, precision and scale; the editor's size and scale fields.
    const struct {
        OraDataType Type;
        int Length, Precision, Scale;
        int SizeField, ScaleField;
        bool Sized, Scaled;
    } cases[] = {
        {Varchar2, 20, 0, 0, 20, 0, true, false},         {Number, 0, 10, 2, 10, 2, true, true},
        {Timestamp, 0, 0, 3, 3, 0, true, false},          {IntervalYearToMonth, 0, 4, 0, 4, 0, true, false},
        {IntervalDayToSecond, 0, 4, 5, 4, 5, true, true}, {Date, 0, 0, 0, 0, 0, false, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.Type));
        EXPECT_EQ(TypeTakesSize(each.Type), each.Sized);
        EXPECT_EQ(TypeTakesPrecisionAndScale(each.Type), each.Scaled);
        EXPECT_EQ(ColumnSizeValue(each.Type, each.Length, each.Precision, each.Scale), each.SizeField);
        EXPECT_EQ(ColumnScaleValue(each.Type, each.Scale), each.ScaleField);
        EXPECT_EQ(LengthFromSize(each.Type, each.SizeField), each.Length);
        EXPECT_EQ(PrecisionFromSize(each.Type, each.SizeField), each.Precision);
        // A type without a scale is given none by its editor, whatever this answers.
        if (each.Scale != 0)
            EXPECT_EQ(ScaleFromSize(each.Type, each.SizeField, each.ScaleField), each.Scale);
    }
}

/// A terminal program in the folder, taken as the user's, that writes the words it is given to its name + ".out".
QString FakeTerminal(const QTemporaryDir& folder)
{
    // The words are written to a file of another name that is then renamed, so a test waiting for
    // ".out" does not read it half written. Each word ends with "|", which shows where one stops
    // and the next begins.
    const QString terminal = WriteBytes(folder.filePath("terminal"),
                                        "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.tmp\"; mv \"$0.tmp\" \"$0.out\"\n");
    QFile::setPermissions(terminal, QFile::ReadOwner | QFile::ExeOwner);
    // The variable holds for the whole process, so each test that starts a terminal sets it to a
    // program in its own folder.
    qputenv("TERMINAL", terminal.toUtf8());
    return terminal;
}

TEST_F(ServerObject, StartsSqlPlusInATerminalWithoutThePassword)
{
    const QTemporaryDir folder;
    const QString terminal = FakeTerminal(folder);
    GetOraAppSettings().GetToolOptions().SQLPlusConsolePath = folder.filePath("sqlplus");
    // The configured program does not exist yet, and this has to be reported before a terminal is
    // started.
    EXPECT_THROW(RunSQLPlus(&Database), EError);

    WriteBytes(folder.filePath("sqlplus"), "");
    Database.ConnectAs = TConnectAsOption::caSYSDBA;
    RunSQLPlus(&Database);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(terminal + ".out"); }));
    // The logon with its "AS SYSDBA" arrives as one word, and the password is not among the words,
    // where a list of processes would show it.
    EXPECT_EQ(QString(ReadBytes(terminal + ".out")), "-e|" + folder.filePath("sqlplus") + "|SCOTT@ORCL AS SYSDBA|");
}

TEST_F(ServerObject, SqlPlusTakesEachLogonAsOneWordThatNoOptionCanBeReadFrom)
{
    const QTemporaryDir folder;
    const QString terminal = FakeTerminal(folder);
    GetOraAppSettings().GetToolOptions().SQLPlusConsolePath = WriteBytes(folder.filePath("sqlplus"), "");
    const auto logon = [&] {
        // Output left by the run before would end the wait at once and be read as this run's
        // logon.
        QFile::remove(terminal + ".out");
        RunSQLPlus(&Database);
        // The words are "-e", the program and the logon, so section 2, counted from 0, is the
        // logon.
        return WaitFor([&] { return QFile::exists(terminal + ".out"); })
                   ? QString(ReadBytes(terminal + ".out")).section(u'|', 2, 2)
                   : QString("not started");
    };
    Database.ConnectAs = TConnectAsOption::caSYSOPER;
    EXPECT_EQ(logon(), "SCOTT@ORCL AS SYSOPER");
    Database.ConnectAs = TConnectAsOption::caNormal;
    // The logon is built from the registration's members, so it can be tried with logins and
    // services that no server would accept.
    Database.Disconnect();
    // A login that begins with "-" or "@" is quoted, as SQL*Plus could read it as an option or a
    // script. An empty login becomes "/", which leaves the authentication to the operating system.
    // A service with a blank, colon or slash is quoted too, and without a service the "@" is left
    // out.
    const struct {
        QString Login, Service, Logon;
    } cases[] = {
        {"-S", "ORCL", "\"-S\"@ORCL"},
        {"@x", "ORCL", "\"@x\"@ORCL"},
        {"", "ORCL", "/@ORCL"},
        {"SCOTT", "my db", "SCOTT@\"my db\""},
        {"SCOTT", "host:1521/orcl", "SCOTT@\"host:1521/orcl\""},
        {"SCOTT", "", "SCOTT"},
    };
    for (const auto& [login, service, expected] : cases) {
        Database.Login = login;
        Database.Name = service;
        EXPECT_EQ(logon(), expected) << login.toStdString() << " " << service.toStdString();
    }
}

} // namespace
} // namespace quillon::test
