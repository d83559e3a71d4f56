/*
 * Drives the registration wizard, the options dialog, the login prompt, the favorite editor and
 * the registration manager as a user would, then checks the databases and settings they leave
 * behind. Modal dialogs are answered by a TDialogScript, which has to be set up before the call
 * that opens them; the manager is opened first and then found and driven directly. The tests share
 * the fixture's Database, the global list of registrations, and lists of recent entries in the
 * registry. Several also set TNS_ADMIN for the process and unset it at the end. A restart is
 * imitated by loading a second repository from the same registry path.
 */
#include "controls/core/widget_tree.h"
#include "controls/support/gallery.h"
#include "foundation/registry_lists.h"
#include "metadata/database/repository.h"
#include "oracle/homes.h"
#include "registration/database_manager.h"
#include "registration/database_options.h"
#include "registration/favorite_editor.h"
#include "registration/login_dialog.h"
#include "registration/ora_wizard.h"
#include "registration/tunnel_frames.h"
#include "registration/windows.h"
#include "server/hooks.h"
#include "server/server.h"
#include "shell/support/shell_test.h"

#include <QDirIterator>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

// Gives the tests two shortcuts, one that runs the wizard and keeps its results, and one that
// edits an existing registration. Both go through the routes::explorer functions instead of
// creating the forms themselves.
class Registration : public TShellTest {
protected:
    Registration()
    {
        // The fixture is built anew for each test, so both calls have run before a test body opens
        // a window.
        RegisterRegistrationWindows();
        InstallServerHooks();
    }

    /// Runs the wizard and adds its registrations, as the explorer does.
    QList<TOraDatabase*> RunWizard(const TDialogScript::Steps& steps, const TOraDatabase* start = nullptr)
    {
        // The script has to outlive AskRegistrations, because the steps run inside that call while
        // the wizard is open.
        TDialogScript dialogs;
        dialogs.Expect<TfmOraRegDBWizard>(steps);
        QList<TOraDatabase*> added;
        // Inserting at Count() appends, so the results keep the order in which the wizard gave
        // them. The registrations are moved into Databases, and the returned pointers refer to the
        // objects there; callers must not delete them. A cancelled wizard gives an empty list.
        for (auto& registration : routes::explorer::AskRegistrations(start, true))
            added << &Databases.Insert(Databases.Count(), std::move(registration));
        return added;
    }

    // The result is empty when the dialog is left with Esc. After OK it holds a value whose Reload
    // and Connect tell what should follow.
    std::optional<TRegistrationEdit> Edit(TOraDatabase& database, const TDialogScript::Steps& steps)
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmOraRegDBOptions>(steps);
        return routes::explorer::EditRegistration(database, -1);
    }

    // A reference to the live list, so a test sees registrations added or removed by a dialog
    // without fetching the list again.
    TOraDatabases& Databases = dmGlobal().GetDatabases();
};

// Searches the home folder with its subfolders and hidden files for the text, as UTF-8 and as
// UTF-16 in the byte order of the machine, and stops at the first hit.
bool AnyFileContains(const QString& text)
{
    // size() counts UTF-16 units of two bytes, so a text of five letters becomes a pattern of ten
    // bytes.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), 2 * text.size());
    int files = 0;
    for (QDirIterator walk(QDir::homePath(), QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
         walk.hasNext();) {
        QFile file(walk.next());
        // Folders and files that cannot be opened are passed over without being counted.
        if (!walk.fileInfo().isFile() || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        ++files;
        if (bytes.contains(text.toUtf8()) || bytes.contains(utf16))
            return true;
    }
    // If no file was read, the answer "not found" would prove nothing, so that case fails the
    // test.
    EXPECT_GT(files, 0);
    return false;
}

// Registers the same database twice, so that the second round must propose the alias with "(1)",
// and then reads both back through a fresh repository.
TEST_F(Registration, SingleDatabasesGetFreeAliasesAndSurviveARestartWithoutReadablePasswords)
{
    for (const QString alias : {"ORCL on Test", "ORCL on Test(1)"}) {
        RunWizard([&](TDriver& ui) {
            EXPECT_EQ(ui.FocusedName(), "edLogin");
            ui.Type("edLogin", "scott").Type("edPassword", "tiger").Type("cbHost", "Test");
            // With a single database, two steps lead from the first page to the last, where the
            // Next button turns into Finish.
            ui.Click("buNext").Click("buNext");
            EXPECT_EQ(ui.Text("buNext"), "&Finish");
            EXPECT_EQ(ui.FocusedName(), "cbDBName");
            // Finish stays disabled until a database is named, and a blank alias disables it again
            // further down.
            EXPECT_FALSE(ui.IsEnabled("buNext"));
            EXPECT_EQ(ui.Find<QComboBox>("cbDBName").itemText(1), "ORCL2");
            ui.Type("cbDBName", "ORCL");
            EXPECT_EQ(ui.Text("edAlias"), alias);
            EXPECT_FALSE(ui.Set("edAlias", " ").IsEnabled("buNext"));
            // The box is ticked in the second round alone, so after loading the two registrations
            // can be told apart by more than their aliases.
            ui.Set("chAutoConnect", alias.endsWith("(1)")).Set("edAlias", alias).Click("buNext");
        });
    }
    // Saving comes first, because both the search of the files and the second repository look at
    // what was written.
    dmGlobal().SaveRepository();
    EXPECT_FALSE(AnyFileContains("tiger"));

    // This repository shares no objects with the running one; what it finds must have come from
    // the saved settings.
    const auto restarted = Server().CreateRepository();
    restarted->SetRegistryPath(Server().GetRepositoryRegistryKey());
    ASSERT_TRUE(restarted->Load());
    const TOraDatabase* first = restarted->Databases.FindByAlias("ORCL on Test");
    TOraDatabase* second = restarted->Databases.FindByAlias("ORCL on Test(1)");
    // Both pointers are followed below, so the test has to stop here if either alias was not
    // found.
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(*first->AutoConnect);
    EXPECT_TRUE(*second->AutoConnect);
    // Connecting shows that the password came back usable, although the search above did not find
    // it in readable form.
    EXPECT_TRUE(second->Connect());
}

// Two of the four registrations share the group G1 and one has no group, which covers both a
// duplicate and an empty name.
TEST_F(Registration, TheFirstPageOffersEachGroupAndEachHomeOnce)
{
    const std::pair<QString, QString> registered[] = {{"A", "G1"}, {"B", "G2"}, {"C", "G1"}, {"D", ""}};
    for (const auto& [alias, group] : registered)
        Register(alias, Sandbox).Host = group;
    const QStringList homes = OracleHomeChoices();
    // first() must not be called on an empty list, so the test stops here if no home is offered.
    ASSERT_FALSE(homes.isEmpty());
    Database.DatabaseOracleHome = homes.first();
    RunWizard(
        [&](TDriver& ui) {
            // Collects one role of a combo box. The display role gives the text the user sees, the
            // user role the value stored behind it, which for homes may differ from the text.
            const auto items = [](const QComboBox& combo, int role) {
                QStringList texts;
                for (int index = 0; index < combo.count(); ++index)
                    texts << combo.itemData(index, role).toString();
                return texts;
            };
            const QStringList groups = items(ui.Find<QComboBox>("cbHost"), Qt::DisplayRole);
            EXPECT_EQ(groups.count("G1"), 1) << groups.join(',').toStdString();
            EXPECT_EQ(groups.count("G2"), 1) << groups.join(',').toStdString();
            // The registration "D" has an empty group, which must not turn into a blank entry.
            EXPECT_FALSE(groups.contains(QString()));
            const auto& home = ui.Find<QComboBox>("cbHome");
            EXPECT_EQ(items(home, Qt::UserRole), homes);
            EXPECT_EQ(home.currentData().toString(), homes.first());
            ui.Press("Esc");
        },
        &Database);
    // Without a registration to start from, the group of the first registered database is proposed.
    Database.Host = "First group";
    // No start is passed here, so the wizard cannot take the group from a copied registration.
    RunWizard([](TDriver& ui) {
        EXPECT_EQ(ui.Text("cbHost"), "First group");
        ui.Press("Esc");
    });
}

TEST_F(Registration, AGroupWithAnAmpersandIsOfferedToLoadFromUnderItsOwnName)
{
    Register("A", Sandbox).Host = "R&D";
    RunWizard([](TDriver& ui) {
        QStringList groups;
        // A menu shows "&&" as one ampersand, and takes a single one for the mark of a shortcut key.
        for (const QAction* action : ui.Find<QPushButton>("buLoadInfo").menu()->actions())
            groups << action->text();
        // contains() compares whole entries, so an action with the plain text "R&D" would not
        // pass.
        EXPECT_TRUE(groups.contains("R&&D")) << groups.join(',').toStdString();
        ui.Press("Esc");
    });
}

// Fills the source with state that belongs to it alone, copies it through the wizard, and checks
// that the copy starts afresh. A new setting of this sort belongs in both halves of the test.
TEST_F(Registration, ARegistrationCopiedFromAnotherStartsWithoutItsOwnState)
{
    Database.AskedNotToRefreshOnConnect = true;
    Database.ServerVersion = 190000;
    Database.VCEnabled = true;
    // The loop runs over pointers to the options, so the assignment changes the database and not a
    // copy.
    for (Option<QString>* text : {&Database.VCUser, &Database.VCProject, &Database.VCWorkingFolder, &Database.VCBranch})
        *text = "of the source";
    Database.ToDoItems.Add();
    // Each folder of the source is its own, and the copy gets folders named after its own alias.
    Option<QString> TOraDatabase::*const folders[] = {
        &TOraDatabase::MetaDir,   &TOraDatabase::ScriptDir, &TOraDatabase::ExportDir, &TOraDatabase::ImportDir,
        &TOraDatabase::ReportDir, &TOraDatabase::HTMLDir,   &TOraDatabase::BackupDir};
    // The index is worked out from the element's address, which needs the loop variable to be a
    // reference into the array. The folders become /srv/source/0 to /srv/source/6, different for
    // each member.
    for (const auto& folder : folders)
        Database.*folder = "/srv/source/" + QString::number(&folder - folders);
    const auto added = RunWizard(
        [](TDriver& ui) {
            ui.Type("edLogin", "scott").Type("edPassword", "tiger").Type("cbHost", "Test");
            // Nothing is typed as the alias, so the proposed "ORCL2 on Test" applies, and the
            // folder names checked below end in it.
            ui.Click("buNext").Click("buNext").Type("cbDBName", "ORCL2").Click("buNext");
        },
        &Database);
    ASSERT_EQ(added.size(), 1);
    // The source was set to true above, so a plain copy of the options would fail here.
    EXPECT_FALSE(*added[0]->AskedNotToRefreshOnConnect);
    for (const auto folder : folders) {
        const QString copied = added[0]->*folder;
        EXPECT_FALSE(copied.startsWith("/srv/source/")) << copied.toStdString();
        EXPECT_TRUE(copied.endsWith("/ORCL2 on Test/")) << copied.toStdString();
    }
    // The source holds 190000; the copy has to start at 0 and not inherit the version of another
    // server.
    EXPECT_EQ(*added[0]->ServerVersion, 0);
    EXPECT_FALSE(*added[0]->VCEnabled);
    for (const Option<QString>* text :
         {&added[0]->VCUser, &added[0]->VCProject, &added[0]->VCWorkingFolder, &added[0]->VCBranch})
        EXPECT_EQ(text->Get(), "");
    EXPECT_TRUE(added[0]->ToDoItems.IsEmpty());
    EXPECT_EQ(*added[0]->Name, "ORCL2");
}

// Finishes with a wrong password, goes back to correct it, and checks that the login, the name and
// the alias entered before the refusal are still there.
TEST_F(Registration, AWrongPasswordShowsTheServersErrorAndKeepsWhatWasTyped)
{
    Database.ExportDir = "/exports/of/another";
    const auto added = RunWizard(
        [](TDriver& ui) {
            TDialogScript messages;
            // The two messages come in this order: the refusal on finishing, then the success of
            // the connection test. Answering the first with No leaves the wizard open for the
            // steps that follow.
            messages.ExpectMessage("ORA-01017", ModalResult::No).ExpectMessage("Connected successfully.");
            ui.Type("cbHost", "Test").Type("edPassword", "lion").Click("buNext").Click("buNext");
            // Two steps back lead from the last page to the first, where the password is.
            ui.Type("cbDBName", "ORCL").Type("edAlias", "Mine").Click("buNext").Click("buBack").Click("buBack");
            // This login was not typed in the test; it comes from Database, which the wizard was
            // started with.
            EXPECT_EQ(ui.Text("edLogin"), "SCOTT");
            ui.Type("edPassword", "tiger").Click("buNext").Click("buNext").Click("buTestConnect").Click("buNext");
        },
        &Database);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(*added[0]->Alias, "Mine");
    // The folder follows the alias "Mine" and not the path set on the source at the top.
    EXPECT_TRUE(added[0]->ExportDir.Get().endsWith("/Mine/"));
}

// Goes back and forth between the list of databases and the last page to show that settings belong
// to a database and not to its position in the list, while login and tunnel are entered once for
// both.
TEST_F(Registration, SeveralDatabasesKeepTheirOwnSettingsAndShareTheTunnel)
{
    const auto added = RunWizard([](TDriver& ui) {
        ui.Type("edLogin", "hr").Set("cbRegisterSingle", false).Click("buNext");
        // Help on each page of the wizard tells of that page.
        QSet<int> topics{HelpContextOf(ui.Find("tsBegin").window())};
        for (const char* page : {"tsBegin", "tsDatabases", "tsFinish"}) {
            const int topic = HelpContextOf(&ui.Find(page));
            EXPECT_FALSE(topics.contains(topic)) << page;
            topics.insert(topic);
        }
        ui.Click("rbSSHTunnel").Type("cbSSHHost", " ");
        // An address of blanks counts as none, so the wizard cannot go on.
        EXPECT_FALSE(ui.IsEnabled("buNext"));
        ui.Type("cbSSHHost", "gate").Click("buNext");
        // On the next page the button waits until at least one database is ticked.
        EXPECT_FALSE(ui.IsEnabled("buNext"));
        ui.Set("dlDatabases", QStringList{"ORCL"}).Click("buNext");
        // At this point ORCL is the sole database, so the alias and the ticked box are stored with
        // it before going back.
        ui.Type("edAliasM", " First ").Set("chAutoConnectM", true).Click("buBack");
        // ORCL2 now comes first and ORCL second. ORCL must keep its settings although its position
        // changed from 0 to 1.
        ui.Set("dlDatabases", QStringList{"ORCL2", "ORCL"}).Click("buNext");
        // The page opens on ORCL2, which has not been given automatic connection.
        EXPECT_FALSE(ui.IsChecked("chAutoConnectM"));
        // The box is ticked so that the path can be typed, then unticked. The path has to stay
        // with ORCL2 even while the log is off.
        ui.Set("chMetaLogM", true).Type("edMetaLogM", "/logs/first-meta.sql").Set("chMetaLogM", false);
        ui.Set("chSQLLogM", true).Type("edSQLLogM", "/logs/first.sql").Set("chSQLLogM", false);
        ui.Find<TTreeList>("tlDatabases").selectAll();
        // Each keeps its own log files, which the page for several does not show.
        EXPECT_EQ(ui.Text("edMetaLogM"), "");
        EXPECT_EQ(ui.Text("edSQLLogM"), "");
        // With both rows selected, these changes apply to both databases.
        ui.Set("chLoginPromptM", true).Set("chSQLLogM", true);
        // An alias or a log file belongs to one database, so neither can be typed for a selection
        // of two.
        EXPECT_FALSE(ui.IsEnabled("edAliasM") || ui.IsEnabled("edSQLLogM"));
        ui.Click("buNext");
    });
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(*added[0]->Alias, "ORCL2 on Default Group");
    // Typed as " First ", so the blanks around an alias are dropped.
    EXPECT_EQ(*added[1]->Alias, "First");
    for (const TOraDatabase* database : added) {
        // Automatic connection was ticked for ORCL alone, which is now the second entry.
        EXPECT_EQ(*database->AutoConnect, database == added[1]);
        EXPECT_TRUE(database->LoginPrompt() && *database->SQLLog && database->IsSSHConnection());
        EXPECT_EQ(*database->Login + "@" + *database->TunnelOptions.SSHHostName, "hr@gate");
    }
    EXPECT_NE(*added[0]->SQLLogFile, *added[1]->SQLLogFile);
    // The path typed before both rows were selected survives the change made to the two together.
    EXPECT_EQ(*added[0]->SQLLogFile, "/logs/first.sql");
    EXPECT_EQ(*added[0]->MetaLogFile, "/logs/first-meta.sql");
    EXPECT_NE(*added[1]->MetaLogFile, "/logs/first-meta.sql");
    // The address just used stands at the front of the remembered hosts.
    EXPECT_EQ(LoadStringsFromRegistry(Server().GetMRURegistryKey() + "\\SSHHosts").value(0), "gate");
}

// Points the network configuration at an empty folder, so that the wizard finds no service names
// to offer.
TEST_F(Registration, AServerThatOffersNoDatabasesIsAskedAgainAtEachStep)
{
    const QTemporaryDir empty;
    qputenv("TNS_ADMIN", empty.path().toLocal8Bit());
    RunWizard([](TDriver& ui) {
        ui.Set("cbRegisterSingle", false).Click("buNext");
        // The second attempt shows that an empty result is not remembered: the message has to come
        // again. The script is created inside the loop, so an attempt cannot use up the message
        // meant for the other.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            TDialogScript dialogs;
            dialogs.ExpectMessage("No databases were found.");
            ui.Click("buNext");
            // The wizard must stay on the tunnel page and not move on to an empty list of
            // databases.
            EXPECT_TRUE(ui.Find("tsTunneling").isVisible()) << attempt;
        }
        ui.Press("Esc");
    });
    // The variable belongs to the process and would otherwise reach the tests that run later.
    qunsetenv("TNS_ADMIN");
}

// Compares what the last page shows with what is stored, once for a single database and once for
// several, so that a ticked box cannot stand for an option that is off.
TEST_F(Registration, NewDatabasesStartWithTheBoxesThatTheFinishPageShowsTicked)
{
    const std::pair<const char*, Option<bool> TOraDatabase::*> proposed[] = {
        {"chRefreshOnConnect", &TOraDatabase::RefreshOnConnect},
        {"chUnicodeMetaLog", &TOraDatabase::MetaLogIsUnicode},
        {"chUnicodeEditorLog", &TOraDatabase::SQLLogIsUnicode},
    };
    for (const bool single : {true, false}) {
        SCOPED_TRACE(single ? "one database" : "several");
        // The page for several databases has controls of its own, named like those of the single
        // page with an "M" added: chRefreshOnConnect and chRefreshOnConnectM.
        const QString suffix = single ? "" : "M";
        const auto added = RunWizard([&](TDriver& ui) {
            ui.Type("edLogin", "scott").Type("edPassword", "tiger").Type("cbHost", "Test");
            ui.Set("cbRegisterSingle", single).Click("buNext").Click("buNext");
            if (single)
                ui.Type("cbDBName", "ORCL");
            else
                ui.Set("dlDatabases", QStringList{"ORCL", "ORCL2"}).Click("buNext");
            for (const auto& [box, option] : proposed)
                EXPECT_TRUE(ui.IsChecked(box + suffix)) << box;
            ui.Click("buNext");
        });
        // The second round registers ORCL again beside the one from the first. RunWizard returns
        // just the new registrations, so the sizes are 1 and 2.
        ASSERT_EQ(added.size(), single ? 1 : 2);
        for (const TOraDatabase* database : added) {
            for (const auto& [box, option] : proposed)
                EXPECT_TRUE(database->*option) << box << " of " << database->Alias->toStdString();
        }
    }
}

// No password is typed and no message is scripted, as finishing should not try to log on.
TEST_F(Registration, TheWizardOpensATabOnlyWhenAskedAndTestsNoLogonWithoutAPassword)
{
    for (const bool tab : {false, true}) {
        SCOPED_TRACE(tab);
        TDialogScript dialogs;
        dialogs.Expect<TfmOraRegDBWizard>([tab](TDriver& ui) {
            ui.Type("edLogin", "scott").Type("cbHost", "Test").Click("buNext").Click("buNext");
            ui.Type("cbDBName", "ORCL").Set("cbCreateTab", tab).Click("buNext");
        });
        // Calls the route directly because RunWizard hands back the databases without CreateTab.
        // The results are not inserted in Databases either, so the second round starts from the
        // same list as the first.
        const auto registrations = routes::explorer::AskRegistrations(nullptr, true);
        ASSERT_EQ(registrations.size(), 1);
        EXPECT_EQ(registrations.CreateTab, tab);
        EXPECT_EQ(*registrations[0]->Login, "scott");
        EXPECT_TRUE(registrations[0]->Password.isEmpty());
    }
}

// The two prompts belong to two calls of Connect. The first call is refused and returns false, and
// the second asks again, starting from the login that was typed.
TEST_F(Registration, ThePromptKeepsTheLoginAfterARefusal)
{
    TOraDatabase& database = Register("Asked", Sandbox);
    database.SetLoginPrompt(true);
    database.ShowConnectErrors = true;
    // With no login stored, the prompt starts in the login field; once a login is known, as in the
    // second prompt, it starts in the password field.
    database.Login = QString();
    TDialogScript dialogs;
    dialogs.Expect<TfmDatabaseLogin>([](TDriver& ui) {
        // This registration uses no tunnel, so the prompt leaves the tunnel's fields out.
        EXPECT_FALSE(ui.IsShown("edSSHLogin"));
        EXPECT_EQ(ui.FocusedName(), "edLogin");
        ui.Type("edLogin", " HR ").Type("edPassword", "wrong").Press("Return");
    });
    dialogs.ExpectMessage("ORA-01017");
    dialogs.Expect<TfmDatabaseLogin>([](TDriver& ui) {
        // The login typed as " HR " comes back trimmed, while the refused password is not offered
        // again.
        EXPECT_EQ(ui.Text("edLogin"), "HR");
        EXPECT_EQ(ui.Text("edPassword"), "");
        EXPECT_EQ(ui.FocusedName(), "edPassword");
        ui.Type("edPassword", "hr").Press("Return");
    });
    EXPECT_FALSE(database.Connect());
    EXPECT_TRUE(database.Connect());
    EXPECT_EQ(database.GetCurrentUserName(), "HR");
    EXPECT_EQ(*database.Login, "HR");
}

// One prompt asks for two logins. Different values are typed for the database and the tunnel, so
// that a mix-up between them would show.
TEST_F(Registration, TheLoginOfATunnelledDatabaseAsksForTheTunnelsLoginToo)
{
    TOraDatabase& database = Register("Tunnelled", Sandbox);
    database.TunnelOptions.TunnelType = TTunnelType::ttSSH;
    database.TunnelOptions.SSHUserName = "old";
    database.Login = "SCOTT";
    TDialogScript dialogs;
    dialogs.Expect<TfmDatabaseLogin>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("edSSHLogin"), "old");
        EXPECT_EQ(ui.Text("edLogin"), "SCOTT");
        // The database login is left as offered, so SCOTT must come through unchanged.
        ui.Type("edPassword", "tiger").Type("edSSHLogin", "gate").Type("edSSHPassword", "key");
        ui.Press("Return");
    });
    ASSERT_TRUE(AskDatabaseLogin(database));
    EXPECT_EQ(*database.Login, "SCOTT");
    EXPECT_EQ(database.Password, "tiger");
    EXPECT_EQ(*database.TunnelOptions.SSHUserName, "gate");
    EXPECT_EQ(database.TunnelOptions.SSHPassword, "key");
}

// Opens the dialog three times: left with Esc, confirmed without a change, and confirmed after
// many changes. Database is connected throughout, which decides what can be edited.
TEST_F(Registration, OptionsChangeTheDatabaseOnlyOnOk)
{
    Register("Taken", Sandbox);
    EXPECT_FALSE(Edit(Database, [](TDriver& ui) { ui.Set("chAutoCommit", true).Press("Esc"); }));
    EXPECT_FALSE(*Database.AutoCommit);
    // OK without a change still returns a value, but asks for no reload.
    EXPECT_FALSE(Edit(Database, [](TDriver& ui) { ui.Click("buOK"); }).value().Reload);

    const auto outcome = Edit(Database, [](TDriver& ui) {
        TDialogScript messages;
        // The alias typed in lower case clashes with "Taken", so aliases are compared without
        // regard to case.
        messages.ExpectMessage("'taken' is already registered");
        EXPECT_FALSE(ui.IsEnabled("cbDBName") || ui.IsEnabled("edLogin"));
        // The tunnel of an open connection stays as it is, and there is nothing to connect.
        EXPECT_FALSE(ui.IsEnabled("rbSSHTunnel") || ui.IsEnabled("cbSSHHost"));
        EXPECT_FALSE(ui.IsShown("chConnect"));
        // The first OK is refused and the dialog stays open, so the steps can go on with another
        // alias.
        ui.Type("edAlias", "taken").Click("buOK").Type("edAlias", "Renamed");
        ui.Set("chAutoCommit", true).Set("chLoginPrompt", true).Set("chSchemasRestricted", true);
        ui.Find<TCheckList>("clSchemas").SetCheckedItems({"HR"});
        auto& kinds = ui.Find<TCheckList>("clKinds").Root();
        // Folders that need the dictionary's views may be hidden before the first connection.
        for (const ObjectKind kind : {ObjectKind::Table, ObjectKind::Tablespace}) {
            // The folder is looked up by its caption; a null result would be followed on the next
            // lines, so the check comes first.
            TTreeNode* folder = kinds.FindChild(GetKindCaption(kind));
            ASSERT_NE(folder, nullptr) << GetKindCaption(kind);
            folder->SetChecked(false);
        }
        ui.Type("edScriptDir", "/srv/scripts");
        ui.Click("buOK");
    });
    EXPECT_TRUE(outcome.value().Reload);
    EXPECT_EQ(*Database.Alias, "Renamed");
    // The setting has to reach the session that is already open, not just the stored registration.
    EXPECT_TRUE(Database.GetSession().AutoCommit);
    EXPECT_EQ(Database.GetSchemaListText(), "'HR'");
    // Hidden folders are stored as the codes of their kinds, written as text, in the order Table
    // and then Tablespace.
    EXPECT_EQ(*Database.HiddenKinds, (QStringList{QString::number(KindCode(ObjectKind::Table)),
                                                  QString::number(KindCode(ObjectKind::Tablespace))}));
    EXPECT_EQ(*Database.ScriptDir, "/srv/scripts");
    // No login prompt is scripted, so the copy must connect with what the database already holds,
    // although prompting was switched on in the dialog.
    EXPECT_TRUE(Database.CreateWorkerCopy()->Connect());
}

// Ticks and unticks each box in the table and checks the controls that depend on it.
TEST_F(Registration, ASettingThatDependsOnABoxCanBeEditedOnlyWhileTheBoxAllowsIt)
{
    struct Case {
        const char* Box;
        QStringList Controls;
        // The state of the box in which its controls can be edited. It is false for chSelectAll,
        // since fetching everything leaves no row limit to set.
        bool WhenTicked;
    } cases[] = {
        {"chSelectAll", {"seLimitRecords"}, false},
        {"chStatementCache", {"seStatementCacheSize"}, true},
        {"chTimestampAsString", {"edTimestampFormat", "edTimestampTZFormat"}, true},
        {"chAsyncQuery", {"seQuickQueryLatency"}, true},
        {"chSchemasRestricted", {"clSchemas", "buReadSchemas"}, true},
    };
    Register("Limited", Sandbox);
    for (const bool selectAll : {true, false}) {
        Database.SelectAll = selectAll;
        Edit(Database, [&](TDriver& ui) {
            // As the dialog opens, the row limit follows the stored choice.
            EXPECT_EQ(ui.IsEnabled("seLimitRecords"), !selectAll);
            for (const Case& c : cases) {
                // Three steps cover both changes, whatever the state at the start: if the box is
                // already ticked, the first step does nothing and the other two untick and tick
                // it.
                for (const bool ticked : {true, false, true}) {
                    ui.Set(c.Box, ticked);
                    for (const QString& control : c.Controls)
                        EXPECT_EQ(ui.IsEnabled(control), ticked == c.WhenTicked) << c.Box << " " << ticked;
                }
            }
            // Leaving with Esc keeps the boxes changed here out of the registration, so the next
            // round starts from the value set for it.
            ui.Press("Esc");
        });
    }
}

// Starts disconnected, so that the dialog offers the box for connecting, and with two hidden
// folders, one of which is ticked again.
TEST_F(Registration, ReTickedFoldersReappearAndARestrictionNeedsASchema)
{
    Register("Kept", Sandbox);
    Database.Disconnect();
    const QString table = QString::number(KindCode(ObjectKind::Table));
    const QString view = QString::number(KindCode(ObjectKind::View));
    Database.HiddenKinds = QStringList{table, view};
    Database.MetaLogIsUnicode = true;
    Database.SQLLogIsUnicode = true;
    const auto outcome = Edit(Database, [](TDriver& ui) {
        TDialogScript messages;
        // A restriction without a schema is refused on OK and the dialog stays open.
        messages.ExpectMessage("Tick at least one schema.");
        ui.Set("chSchemasRestricted", true);
        ui.Find<TCheckList>("clSchemas").SetCheckedItems({});
        ui.Click("buOK");
        // The refused OK must not have ticked anything in the list of its own accord.
        EXPECT_EQ(ui.Find<TCheckList>("clSchemas").CheckedItems(), QStringList{});
        // Without the restriction the empty list no longer stands in the way of the final OK.
        ui.Set("chSchemasRestricted", false);
        // Table leaves the list of hidden kinds, while View, which is not touched, has to stay in
        // it.
        ui.Find<TCheckList>("clKinds").Root().FindChild(GetKindCaption(ObjectKind::Table))->SetChecked(true);
        // The editor log is switched on and its encoding changed. The other log keeps the values
        // set at the top, so a mix-up between the two would show.
        ui.Set("chSQLLog", true).Set("chUnicodeEditorLog", false);
        ui.Set("chConnect", true).Click("buOK");
    });
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->Connect);
    EXPECT_TRUE(outcome->Reload);
    EXPECT_EQ(*Database.HiddenKinds, QStringList{view});
    EXPECT_FALSE(*Database.SchemasRestricted);
    // Each log keeps its own choice of encoding.
    EXPECT_EQ(std::tuple(*Database.SQLLog, *Database.SQLLogIsUnicode, *Database.MetaLog, *Database.MetaLogIsUnicode),
              std::tuple(true, false, false, true));

    // The folders and schemas are unchanged this time, and the unticked box has to be reported as
    // false.
    EXPECT_FALSE(Edit(Database, [](TDriver& ui) { ui.Set("chConnect", false).Click("buOK"); }).value().Connect);
}

// RETIRED stands for a schema that is in the stored restriction but not on the server. Reading the
// list must add SCOTT without ticking it and must not lose RETIRED.
TEST_F(Registration, ReadingTheSchemasKeepsTheTickedOnesThatTheServerNoLongerHas)
{
    Register("Listed", Sandbox);
    Database.SchemasRestricted = true;
    Database.SchemasRestrictionList = QStringList{"HR", "RETIRED"};
    // The results are copied out of the dialog, whose controls cannot be asked after Edit has
    // returned.
    QStringList items;
    QStringList ticked;
    Edit(Database, [&](TDriver& ui) {
        ui.Click("buReadSchemas");
        items = ui.Find<TCheckList>("clSchemas").Texts();
        ticked = ui.Find<TCheckList>("clSchemas").CheckedItems();
        ui.Press("Esc");
    });
    EXPECT_TRUE(items.contains("RETIRED")) << items.join(u',');
    EXPECT_TRUE(items.contains("SCOTT")) << items.join(u',');
    EXPECT_EQ(ticked, (QStringList{"HR", "RETIRED"}));
}

TEST_F(Registration, TheSchemasPageReadsTheServersSchemasOnlyWhileConnected)
{
    Database.SchemasRestrictionList = QStringList{"HR"};
    // The connected round has to come first, because the connection is not opened again after
    // Disconnect.
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected);
        if (!connected)
            Database.Disconnect();
        QStringList items;
        Edit(Database, [&](TDriver& ui) {
            auto& pages = ui.Find<TPageControl>("pcPages");
            // The page is brought to the front before its list is read, as a user would do to see
            // the schemas.
            pages.SetActivePage(&ui.Find<TTabSheet>("tsSchemas"));
            items = ui.Find<TCheckList>("clSchemas").Texts();
            ui.Press("Esc");
        });
        EXPECT_EQ(items.contains("SCOTT"), connected) << items.join(u',');
        // The stored restriction is shown in both rounds, even when the server cannot be asked.
        EXPECT_TRUE(items.contains("HR"));
        // This matters in the second round: showing the page must not open the connection that was
        // closed.
        EXPECT_FALSE(Database.IsConnected() && !connected);
    }
}

// Runs disconnected, so that the name, the login and the tunnel can be edited.
TEST_F(Registration, TypedNamesAreTrimmedAndATunnelNeedsItsAddress)
{
    Register("Typed", Sandbox);
    Database.Disconnect();
    const auto outcome = Edit(Database, [](TDriver& ui) {
        TDialogScript messages;
        messages.ExpectMessage("Enter the address of the tunnel.");
        ui.Type("cbDBName", " MYDB ");
        // The list of services that the popup offers leaves what was typed.
        auto& names = ui.Find<TImageComboBox>("cbDBName");
        // Sends the signal by hand to fill the list without opening the popup on screen.
        emit names.PopupOpening();
        EXPECT_GT(names.count(), 0);
        EXPECT_EQ(ui.Text("cbDBName"), " MYDB ");
        ui.Type("edAlias", "  Trimmed  ").Type("edLogin", " scott ");
        // An address of blanks is refused while the SSH tunnel is chosen.
        ui.Click("rbSSHTunnel").Type("cbSSHHost", " ").Click("buOK");
        // Without a tunnel the blank address no longer counts, and the second OK goes through.
        ui.Click("rbNoTunnel").Click("buOK");
    });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(std::tuple(*Database.Name, *Database.Alias, *Database.Login),
              std::tuple(QString("MYDB"), QString("Trimmed"), QString("scott")));
    EXPECT_FALSE(Database.IsSSHConnection());
}

// Neighbouring fields get different values, such as a filter that is on beside a sort that is off,
// so that two swapped settings would not go unnoticed.
TEST_F(Registration, EachFieldOfTheOptionsStoresItsOwnSetting)
{
    Database.SQLFilter = false;
    Database.SQLSort = false;
    // The dialog does not touch this setting in the steps below, so it shows whether OK keeps a
    // value it was merely given to display.
    Database.ConnectAs = TConnectAsOption::caSYSOPER;
    ASSERT_TRUE(Edit(Database, [](TDriver& ui) {
        ui.Type("edHTMLDir", "/srv/html").Type("edBackupDir", "/srv/backup");
        ui.Set("chSQLFilter", true).Set("cbDecimalSeparator", "Comma");
        // A folder left empty gets the one named after the alias.
        ui.Type("edMetaDir", "");
        ui.Click("buOK");
    }));
    EXPECT_EQ(std::tuple(*Database.HTMLDir, *Database.BackupDir),
              std::tuple(QString("/srv/html"), QString("/srv/backup")));
    EXPECT_EQ(std::tuple(*Database.SQLFilter, *Database.SQLSort), std::tuple(true, false));
    // The dialog shows the word "Comma", while the registration holds the character itself.
    EXPECT_EQ(*Database.DecimalSeparator, ",");
    EXPECT_EQ(*Database.ConnectAs, TConnectAsOption::caSYSOPER);
    EXPECT_TRUE(Database.MetaDir.Get().contains(*Database.Alias)) << *Database.MetaDir;

    // Opening the dialog again checks the way back, from the stored setting to the control.
    Edit(Database, [](TDriver& ui) {
        EXPECT_EQ(ui.Text("edHTMLDir"), "/srv/html");
        EXPECT_EQ(ui.Text("edBackupDir"), "/srv/backup");
        EXPECT_EQ(std::pair(ui.IsChecked("chSQLFilter"), ui.IsChecked("chSQLSort")), std::pair(true, false));
        EXPECT_EQ(ui.Text("cbDecimalSeparator"), "Comma");
        EXPECT_EQ(ui.Text("cbConnectAs"), "SYSOPER");
        ui.Press("Esc");
    });
}

// Blanks count as empty in both required fields. The refused OK leaves the dialog open, so Esc is
// needed to end it, and the result is empty.
TEST_F(Registration, OkNeedsANameAndAnAlias)
{
    Database.Disconnect();
    const QString alias = Database.Alias;
    // The first pair names its type so that the type of the list can be deduced; the second can
    // then be written as plain braces.
    for (const auto& [control, complaint] : {std::pair<QString, QString>{"cbDBName", "Enter the database name."},
                                             {"edAlias", "Enter the database alias."}}) {
        SCOPED_TRACE(control.toStdString());
        const auto outcome = Edit(Database, [&](TDriver& ui) {
            TDialogScript messages;
            messages.ExpectMessage(complaint);
            ui.Type(control, "  ").Click("buOK").Press("Esc");
        });
        EXPECT_FALSE(outcome);
        EXPECT_EQ(*Database.Alias, alias);
    }
}

// Stores a complete SSH setup, opens the dialog again to see it shown, and unticks the key file in
// that second pass.
TEST_F(Registration, AnSshTunnelKeepsItsPortAndKeyFileAndPasswordsStayAsTyped)
{
    Database.Disconnect();
    // Hosts remembered without the local one still offer it.
    QStringList remembered;
    SaveStringsToRegistry(remembered, "old-gate", Server().GetMRURegistryKey() + "\\SSHHosts");
    ASSERT_TRUE(Edit(Database, [](TDriver& ui) {
        // Nothing was set for the tunnel before, so these are the values the dialog proposes: port
        // 22 and the local host.
        EXPECT_EQ(ui.Value("edSSHPort").toInt(), 22);
        EXPECT_EQ(ui.Text("cbSSHHost"), "localhost");
        EXPECT_GE(ui.Find<QComboBox>("cbSSHHost").findText("localhost"), 0);
        ui.Click("rbSSHTunnel").Type("cbSSHHost", "gate").Set("edSSHPort", 2222).Type("edSSHLogin", "tunneler");
        // Passwords are kept as typed, spaces and all.
        ui.Type("edPassword", " tiger ").Type("edSSHPassword", " phrase ");
        ui.Set("cbUsePrivKey", true).Type("edSSHKeyFile", " /keys/id_rsa ");
        ui.Click("buOK");
    }));
    const TTunnelOptions& options = Database.TunnelOptions;
    EXPECT_EQ(std::tuple(*options.SSHHostName, *options.SSHPort, *options.SSHUserName),
              std::tuple(QString("gate"), 2222, QString("tunneler")));
    // The path of the key file was typed with blanks around it and is stored trimmed, unlike the
    // two passwords checked next.
    EXPECT_EQ(std::pair(*options.SSHUseKeyFile, *options.SSHKeyFile), std::pair(true, QString("/keys/id_rsa")));
    EXPECT_EQ(std::pair(Database.Password, options.SSHPassword), std::pair(QString(" tiger "), QString(" phrase ")));
    Edit(Database, [](TDriver& ui) {
        EXPECT_TRUE(ui.IsChecked("rbSSHTunnel"));
        EXPECT_EQ(ui.Value("edSSHPort").toInt(), 2222);
        // The host used last is offered beside the local one.
        EXPECT_GE(ui.Find<QComboBox>("cbSSHHost").findText("gate"), 0);
        EXPECT_GE(ui.Find<QComboBox>("cbSSHHost").findText("localhost"), 0);
        EXPECT_TRUE(ui.IsChecked("cbUsePrivKey"));
        // Unticking the key file is kept as well.
        ui.Set("cbUsePrivKey", false).Click("buOK");
    });
    EXPECT_FALSE(*Database.TunnelOptions.SSHUseKeyFile);
}

// Fills the history to its limit and then uses the frame by itself, outside a dialog, to see what
// it offers and what it remembers.
TEST_F(Registration, ATunnelRemembersFourteenAddressesAndOffersTheLocalHostOnce)
{
    const QString hostsKey = Server().GetMRURegistryKey() + "\\SSHHosts";
    const QString urlsKey = Server().GetMRURegistryKey() + "\\HTTPUrls";
    // Thirteen hosts and LOCALHOST make the fourteen that the assertion below expects. Each call
    // puts its entry at the front, so gate13 is the oldest.
    QStringList hosts;
    for (int number = 13; number >= 1; --number)
        SaveStringsToRegistry(hosts, Format("gate%d", number), hostsKey);
    SaveStringsToRegistry(hosts, "LOCALHOST", hostsKey);
    ASSERT_EQ(LoadStringsFromRegistry(hostsKey).size(), 14);

    TTunnelFrame frame;
    TDriver ui(frame);
    // The local host, remembered in another letter case, is not offered twice.
    EXPECT_EQ(ui.Find<QComboBox>("cbSSHHost").count(), 14);
    TTunnelOptions options;
    // A port of 0 must be shown as 22, and the host left empty as the local one.
    options.SSHPort = 0;
    frame.LoadFromTunnelOptions(options);
    EXPECT_EQ(ui.Value("edSSHPort").toInt(), 22);
    EXPECT_EQ(ui.Text("cbSSHHost"), "localhost");

    ui.Click("rbSSHTunnel").Type("cbSSHHost", "new-gate");
    frame.SaveHistory();
    const QStringList remembered = LoadStringsFromRegistry(hostsKey);
    // The new address takes the first place and the length stays at 14, so an older one has to
    // give way.
    EXPECT_EQ(remembered.size(), 14);
    EXPECT_EQ(remembered.value(0), "new-gate");

    // The default address of the tunnel script is never remembered, in whatever letter case it is typed.
    ui.Click("rbHTTPTunnel").Type("cbURL", "HTTP://WEBSERVER_NAME/KESHPROXY.PHP");
    frame.SaveHistory();
    EXPECT_EQ(LoadStringsFromRegistry(urlsKey), QStringList());
}

// The draft belongs to this test and is in no list of registrations, so the dialog must write its
// changes straight into it.
TEST_F(Registration, ANewRegistrationIsEditedWithoutTheChoiceToConnect)
{
    // The route can be empty, and calling it then would fail, so it is checked before use.
    ASSERT_TRUE(routes::explorer::EditNewRegistration);
    const std::unique_ptr<TOraDatabase> draft = Server().CreateDatabase();
    draft->Name = "NEWDB";
    draft->Alias = "NewDB";
    // Esc comes first, while AutoCommit is still off. The other way round, the value stored by OK
    // would hide whether Esc left it alone.
    for (const bool confirmed : {false, true}) {
        TDialogScript dialogs;
        dialogs.Expect<TfmOraRegDBOptions>([confirmed](TDriver& ui) {
            EXPECT_FALSE(ui.IsShown("chConnect"));
            ui.Set("chAutoCommit", true);
            // Casting both calls to void gives the two branches one type, which the conditional
            // operator needs.
            confirmed ? void(ui.Click("buOK")) : void(ui.Press("Esc"));
        });
        EXPECT_EQ(routes::explorer::EditNewRegistration(*draft), confirmed);
        EXPECT_EQ(*draft->AutoCommit, confirmed);
    }
}

// A tunnel that cannot be used yet is still worth storing: the connection test reports that it is
// not supported, and OK keeps the address all the same.
TEST_F(Registration, AnHttpTunnelIsKeptButRefusesToConnect)
{
    TOraDatabase& database = Register("Web", Sandbox);
    const QString recentKey = Server().GetMRURegistryKey() + "\\HTTPUrls";
    // The default address is kept in the registration but not remembered; a typed one is both.
    for (const QString typed : {"", "http://gate/tunnel.php"}) {
        QString shown;
        Edit(database, [&](TDriver& ui) {
            TDialogScript messages;
            // One message is scripted for the connection test; OK has to close the dialog without
            // a second one.
            messages.ExpectMessage("HTTP tunnel is not supported");
            // Reads the address that is proposed before anything is typed. In the second round
            // that is the default stored by the first.
            shown = ui.Click("rbHTTPTunnel").Text("cbURL");
            if (!typed.isEmpty())
                ui.Type("cbURL", typed);
            ui.Click("buTestConnect").Click("buOK");
        });
        EXPECT_TRUE(shown.endsWith("/keshproxy.php")) << shown;
        EXPECT_EQ(*database.TunnelOptions.HTTPUrl, typed.isEmpty() ? shown : typed);
        EXPECT_EQ(LoadStringsFromRegistry(recentKey), typed.isEmpty() ? QStringList() : QStringList{typed});
    }
    // Another registration is offered the address used last.
    Edit(Register("Other", Sandbox), [](TDriver& ui) {
        EXPECT_EQ(ui.Click("rbHTTPTunnel").Text("cbURL"), "http://gate/tunnel.php");
        ui.Press("Esc");
    });
}

// Works with four registrations: a service of the home, a name that is gone from it, a full
// descriptor and an easy connect text. Applying drops one, adds two, and is then checked against
// the saved repository.
TEST_F(Registration, TheManagerRegistersAndUnregistersTheServicesOfAHome)
{
    const QString descriptor = "(DESCRIPTION=(ADDRESS=(PROTOCOL=tcp)(HOST=h)(PORT=1))(CONNECT_DATA=(SID=x)))";
    Database.DatabaseOracleHome = FindOracleHome().Name;
    for (const auto& [alias, name] :
         {std::pair<QString, QString>{"Old", "GONE"}, {"Full", descriptor}, {"Easy", "h:1/x"}}) {
        TOraDatabase& database = Register(alias, Sandbox);
        database.Name = name;
        database.DatabaseOracleHome = FindOracleHome().Name;
    }
    // The window stays open after this call returns, so it is looked up by its class and driven
    // without a script.
    routes::explorer::ShowRegistrationManager(&Database);
    TDriver ui(*FindFormOfClass<TfmOraDBManager>());
    auto& list = ui.Find<TTreeList>("tlList");
    // The list joins the services of the home with the names registered for it, so GONE and the
    // two connect texts appear too.
    EXPECT_EQ(list.Texts(), (QStringList{descriptor, "GONE", "h:1/x", "ORCL", "ORCL2", "SANDBOX"}));
    // TNS_ADMIN is not set in this test, so its entry must be missing from the homes.
    EXPECT_EQ(ui.Find<QComboBox>("cbServers").findText(TnsAdminHomeName), -1);
    EXPECT_EQ(ui.Find<TNavGroup>("ngDatabase").Caption(), "Oracle home");
    EXPECT_FALSE(ui.IsEnabled("aApply"));

    TDialogScript dialogs;
    // The question names Old alone. The descriptor and the easy connect text are not in the list
    // of services either, but they must not count as deleted.
    dialogs.ExpectMessage("Unregister these databases?\nOld", ModalResult::Yes);
    // The order matters: ticking everything would tick GONE again if it came after the unticking.
    ui.Click("aSelectAll").Click("aUncheckDeleted").Click("aApply");
    EXPECT_EQ(list.Texts(1),
              (QStringList{"Full", "Easy", "ORCL", "ORCL2 on Default Group", "SANDBOX on Default Group"}));
    // Four registrations, less Old, plus ORCL2 and SANDBOX: 4 - 1 + 2 = 5.
    EXPECT_EQ(Databases.Count(), 5);
    // Index 3 comes after the three registrations that stayed. The manager asks for no login, so a
    // registration it adds has to prompt for one.
    EXPECT_TRUE(Databases[3].LoginPrompt());

    // What was applied is what the next start finds.
    const auto restarted = Server().CreateRepository();
    restarted->SetRegistryPath(Server().GetRepositoryRegistryKey());
    ASSERT_TRUE(restarted->Load());
    EXPECT_TRUE(restarted->Databases.FindByAlias("ORCL2 on Default Group"));
    EXPECT_FALSE(restarted->Databases.FindByAlias("Old"));
}

// One of the two names exists in this home and the other does not, but both are registered for
// "Elsewhere", so neither may affect what is shown here.
TEST_F(Registration, TheManagerLeavesOutTheDatabasesRegisteredWithAnotherHome)
{
    Database.DatabaseOracleHome = FindOracleHome().Name;
    for (const auto& [alias, name] : {std::pair<QString, QString>{"Gone", "GONE"}, {"Second", "ORCL2"}}) {
        TOraDatabase& database = Register(alias, Sandbox);
        database.Name = name;
        database.DatabaseOracleHome = "Elsewhere";
    }
    routes::explorer::ShowRegistrationManager(&Database);
    TDriver ui(*FindFormOfClass<TfmOraDBManager>());
    EXPECT_EQ(ui.Find<QComboBox>("cbServers").currentText(), FindOracleHome().Name);
    auto& list = ui.Find<TTreeList>("tlList");
    // Neither is missing from this home's services, nor registered with it.
    EXPECT_EQ(list.Texts(), (QStringList{"ORCL", "ORCL2", "SANDBOX"}));
    // ORCL2 is listed because the home offers it. Its box, in column 2, must be clear, since the
    // registration of that name belongs to another home.
    const TTreeNode* second = list.FindNode([](const TTreeNode& node) { return node.Text(0) == "ORCL2"; });
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->Value(2).toBool());
    EXPECT_FALSE(ui.IsEnabled("aApply"));
}

// Letter case and blanks around the equals signs make no difference to a descriptor, but one
// without a CONNECT_DATA part is not accepted, as the last entry shows.
TEST(RegisteredNames, AConnectDescriptorOrAnEasyConnectTextIsNoServiceName)
{
    for (const auto& [name, descriptor] : std::initializer_list<std::pair<QString, bool>>{
             {"ORCL", false},
             {"orcl.example.com", false},
             {"host:1522", true},
             {"host/service", true},
             {"host:1522/service", true},
             {"(DESCRIPTION=(ADDRESS=(PROTOCOL=tcp)(HOST=h)(PORT=1))(CONNECT_DATA=(SID=x)))", true},
             {"(description = (address = (protocol = tcp)(host = h)(port = 1))(connect_data = (sid = x)))", true},
             {"(DESCRIPTION=(ADDRESS=(PROTOCOL=tcp)(HOST=h)(PORT=1)))", false},
         })
        EXPECT_EQ(IsConnectDescriptor(name), descriptor) << name;
}

TEST_F(Registration, TheManagerCountsADatabaseOfTheDefaultClientToItsHome)
{
    // Registered with the "(Default)" home, as the wizard offers first.
    Database.DatabaseOracleHome = QString();
    const QString netFolder = FindOracleHome().NetworkFolder();
    // With an empty home, the variable decides where the database belongs: to the home that was
    // found while it is unset, and to the entry for TNS_ADMIN once it is set.
    for (const bool tnsAdmin : {false, true}) {
        SCOPED_TRACE(tnsAdmin);
        if (tnsAdmin)
            qputenv("TNS_ADMIN", netFolder.toLocal8Bit());
        routes::explorer::ShowRegistrationManager(&Database);
        TDriver ui(*FindFormOfClass<TfmOraDBManager>());
        const QString home = tnsAdmin ? TnsAdminHomeName : FindOracleHome().Name;
        EXPECT_EQ(ui.Find<QComboBox>("cbServers").currentText(), home);
        EXPECT_EQ(FindFormOfClass<TfmOraDBManager>()->Caption(), "Database Registration Manager - [" + home + "]");
        auto& list = ui.Find<TTreeList>("tlList");
        TTreeNode* row = list.FindNode([&](const TTreeNode& node) { return node.Text(0) == *Database.Name; });
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Text(1), Database.Alias.Get());
        EXPECT_TRUE(row->Value(2).toBool());
        EXPECT_FALSE(ui.IsEnabled("aApply"));
        // The window has to be gone before the next round, where FindFormOfClass could otherwise
        // return the old one.
        FindFormOfClass<TfmOraDBManager>()->Release();
        Settle();
    }
    qunsetenv("TNS_ADMIN");
}

// The registered name is turned to lower case, so it differs from the service name in case alone
// and must still be matched to its row.
TEST_F(Registration, TheManagerShowsTheAliasOfANameRegisteredInAnotherCaseAndAsksBeforeARefreshDiscards)
{
    Database.DatabaseOracleHome = FindOracleHome().Name;
    Database.Name = Database.Name.Get().toLower();
    routes::explorer::ShowRegistrationManager(&Database);
    TDriver ui(*FindFormOfClass<TfmOraDBManager>());
    auto& list = ui.Find<TTreeList>("tlList");
    // Looks the row up anew at each use, because a refresh may rebuild the nodes and leave an
    // earlier pointer without its object.
    const auto row = [&] {
        return list.FindNode(
            [&](const TTreeNode& node) { return node.Text(0).compare(*Database.Name, Qt::CaseInsensitive) == 0; });
    };
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(row()->Text(1), Database.Alias.Get());
    EXPECT_TRUE(row()->Value(2).toBool());

    // Without changes a refresh asks nothing; with them it asks, and a refusal keeps them.
    ui.Click("aRefresh");
    // Unticking creates a change that is not applied yet, which the next refresh has to ask about.
    ui.Click("aUncheckAll");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Discard the changes that were not applied?", ModalResult::No);
        ui.Click("aRefresh");
    }
    // The answer No must leave the box unticked and the change still waiting.
    EXPECT_FALSE(row()->Value(2).toBool());
    EXPECT_TRUE(ui.IsEnabled("aApply"));
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Discard the changes that were not applied?", ModalResult::Yes);
        ui.Click("aRefresh");
    }
    // After Yes the ticks come from the registrations again, and Database is still registered.
    EXPECT_TRUE(row()->Value(2).toBool());
    EXPECT_FALSE(ui.IsEnabled("aApply"));

    // Registering alone asks nothing.
    const int registered = Databases.Count();
    ui.Click("aSelectAll").Click("aApply");
    // One row was registered already, so ticking the whole list adds one registration less than
    // there are rows.
    EXPECT_EQ(Databases.Count(), registered + list.Nodes().size() - 1);
}

// Refreshes twice from outside, first with nothing pending and then after unticking every row, as
// the second refresh must not overwrite the user's work.
TEST_F(Registration, TheManagerFollowsRegistrationsMadeElsewhereButKeepsUnappliedChanges)
{
    Database.DatabaseOracleHome = FindOracleHome().Name;
    routes::explorer::ShowRegistrationManager(&Database);
    TfmOraDBManager* manager = FindFormOfClass<TfmOraDBManager>();
    TDriver ui(*manager);
    auto& list = ui.Find<TTreeList>("tlList");
    // Gives the first row whose box is ticked, or null when there is none.
    const auto ticked = [&] { return list.FindNode([](const TTreeNode& row) { return row.Value(2).toBool(); }); };
    TOraDatabase& other = Register("Other", Sandbox);
    other.Name = "ORCL2";
    other.DatabaseOracleHome = FindOracleHome().Name;
    // The list changed elsewhere: shown at once while nothing waits to be applied.
    manager->RefreshHostList();
    EXPECT_EQ(list.Texts(1).count("Other"), 1) << list.Texts(1).join(u',');
    ui.Click("aUncheckAll");
    manager->RefreshHostList();
    // Two databases are registered with this home, so a refresh that reread them would have ticked
    // their rows again.
    EXPECT_EQ(ticked(), nullptr);
    EXPECT_TRUE(ui.IsEnabled("aApply"));
}

// Goes through the three answers to the question on closing, after a first close without changes,
// for which no question is scripted.
TEST_F(Registration, TheManagerClosesAtOnceUnlessThereAreChangesToApply)
{
    const auto open = [this] {
        routes::explorer::ShowRegistrationManager(&Database);
        return FindFormOfClass<TfmOraDBManager>();
    };
    EXPECT_TRUE(open()->Close());
    // Lets the closed window go before open() looks for a window of the same class again.
    Settle();

    TfmOraDBManager* manager = open();
    TDriver(*manager).Click("aSelectAll");
    const int registered = Databases.Count();
    // Cancel has to come before No, because No closes the window and leaves nothing to ask a
    // second time.
    for (const ModalResult answer : {ModalResult::Cancel, ModalResult::No}) {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Apply the changes to the registrations?", answer);
        // Close returns false for Cancel, which keeps the window, and true for No, which gives the
        // changes up.
        EXPECT_EQ(manager->Close(), answer == ModalResult::No);
    }
    Settle();
    EXPECT_EQ(Databases.Count(), registered);

    // Yes applies them, and then the window closes.
    manager = open();
    TDriver(*manager).Click("aSelectAll");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Apply the changes to the registrations?", ModalResult::Yes);
    EXPECT_TRUE(manager->Close());
    Settle();
    EXPECT_GT(Databases.Count(), registered);
}

// The first call shows the entry for TNS_ADMIN, and the steps then switch to another home. Calling
// again for the same database must turn the open window back, which is why the same driver still
// serves.
TEST_F(Registration, TheManagerTurnsToTheHomeOfTheDatabaseItIsOpenedFor)
{
    Database.DatabaseOracleHome = QString();
    qputenv("TNS_ADMIN", FindOracleHome().NetworkFolder().toLocal8Bit());
    routes::explorer::ShowRegistrationManager(&Database);
    TDriver ui(*FindFormOfClass<TfmOraDBManager>());
    ui.Set("cbServers", FindOracleHome().Name);
    routes::explorer::ShowRegistrationManager(&Database);
    EXPECT_EQ(ui.Find<QComboBox>("cbServers").currentText(), TnsAdminHomeName);
    qunsetenv("TNS_ADMIN");
}

TEST_F(Registration, TheWizardOpensTheNetEditorsAsDialogs)
{
    const auto added = RunWizard([](TDriver& ui) {
        TDialogScript editors;
        // The editors are expected by class name and in the order in which their buttons are
        // clicked below.
        for (const char* editor : {"TfmTNSFileView", "TfmSqlNetFileView"})
            editors.Expect(editor, [](TDriver& dialog) { dialog.Click("buCancel"); });
        // The last Cancel closes the wizard itself, so no registration comes back.
        ui.Click("buEditTNS").Click("buEditSqlNET").Click("buCancel");
    });
    EXPECT_TRUE(added.isEmpty());
}

// OK is disabled until a name is given, and the name is stored without the blanks around it.
TEST_F(Registration, AFavoriteQueryNeedsAName)
{
    TExplorerObject query(&Database, ObjectKind::FavoriteQuery);
    TDialogScript dialogs;
    dialogs.Expect<TfmFavoriteEditor>([](TDriver& ui) {
        EXPECT_FALSE(ui.IsEnabled("buOK"));
        ui.Type("edName", " Staff ").Set("cbStorage", "Database").Set("smmEdit", "select 1 from emp").Click("buOK");
    });
    EXPECT_TRUE(routes::explorer::EditFavoriteQuery(query, true));
    EXPECT_EQ(query.Name + ": " + query.Extras().SQL, "Staff: select 1 from emp");
    // The object started as a FavoriteQuery; choosing the database as its storage has to change
    // its kind.
    EXPECT_EQ(query.Kind, ObjectKind::DatabaseFavoriteQuery);
}

using GalleryRegistration = Registration;

// The alias of the fixture gives this test a suite name of its own, by which it can be filtered.
// It draws the windows for pictures and has no expectations in its body.
TEST_F(GalleryRegistration, Windows)
{
    TLoginValues login{.Login = "SCOTT"};
    SavePicture(*CreateForm<TfmDatabaseLogin>("ORCL on Test", true, login), "registration-login");
    SavePages(*CreateForm<TfmOraRegDBOptions>(&Database), "registration-options");
    const auto manager = CreateForm<TfmOraDBManager>();
    manager->resize(780, 460);
    SavePicture(*manager, "registration-manager");
    TExplorerObject query(&Database, ObjectKind::FavoriteQuery, "Staff");
    SavePicture(*CreateForm<TfmFavoriteEditor>(query, false), "registration-favorite");

    const auto wizard = CreateForm<TfmOraRegDBWizard>();
    TDriver ui(*wizard);
    SavePicture(ui.Window(), "registration-wizard-1");
    SavePicture(ui.Click("buNext").Window(), "registration-wizard-2");
    SavePicture(ui.Click("buNext").Window(), "registration-wizard-3");
    // Two steps back return to the first page, where the wizard is switched to several databases;
    // two steps forward then reach the page with their list.
    ui.Click("buBack").Click("buBack").Set("cbRegisterSingle", false).Click("buNext").Click("buNext");
    SavePicture(ui.Set("dlDatabases", QStringList{"ORCL", "ORCL2"}).Click("buNext").Window(), "registration-wizard-4");
}

// Cancels the prompt twice, first when it is asked for directly with a tunnel, then when it comes
// up through Connect without one.
TEST_F(Registration, CancelInThePromptKeepsTheRegistrationsLoginAndDoesNotConnect)
{
    TOraDatabase& database = Register("Cancelled", Sandbox);
    database.SetLoginPrompt(true);
    database.Login = "SCOTT";
    database.TunnelOptions.TunnelType = TTunnelType::ttSSH;
    database.TunnelOptions.SSHUserName = "old";
    const QString password = database.Password;
    TDialogScript dialogs;
    // What the user typed, good enough to log on, goes with the Cancel.
    dialogs.Expect<TfmDatabaseLogin>(
        [](TDriver& ui) { ui.Type("edLogin", "HR").Type("edPassword", "hr").Type("edSSHLogin", "gate").Press("Esc"); });
    EXPECT_FALSE(AskDatabaseLogin(database));
    // Confirms that the prompt did appear. Without it the unchanged values below would prove
    // nothing.
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(*database.Login, "SCOTT");
    EXPECT_EQ(database.Password, password);
    EXPECT_EQ(*database.TunnelOptions.SSHUserName, "old");
    // Takes the tunnel away, so that the second prompt and the refusal to connect concern the
    // database login alone.
    database.TunnelOptions.TunnelType = TTunnelType::ttNotUse;
    dialogs.Expect<TfmDatabaseLogin>(
        [](TDriver& ui) { ui.Type("edLogin", "HR").Type("edPassword", "hr").Press("Esc"); });
    EXPECT_FALSE(database.Connect());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(database.IsConnected());
    EXPECT_EQ(*database.Login, "SCOTT");
}

// Ticking the list also asks for new registrations, so the answer No has to hold back the
// additions as well as the removal.
TEST_F(Registration, TheManagerChangesNoRegistrationWhenUnregisteringIsAnsweredNo)
{
    Database.DatabaseOracleHome = FindOracleHome().Name;
    for (const auto& [alias, name] : {std::pair<QString, QString>{"Old", "GONE"}, {"Easy", "h:1/x"}}) {
        TOraDatabase& database = Register(alias, Sandbox);
        database.Name = name;
        database.DatabaseOracleHome = FindOracleHome().Name;
    }
    const int before = Databases.Count();
    routes::explorer::ShowRegistrationManager(&Database);
    TDriver ui(*FindFormOfClass<TfmOraDBManager>());

    TDialogScript dialogs;
    dialogs.ExpectMessage("Unregister these databases?\nOld", ModalResult::No);
    ui.Click("aSelectAll").Click("aUncheckDeleted").Click("aApply");
    EXPECT_TRUE(dialogs.IsDone());
    // An unchanged count could hide one removal beside one addition, so Old is also looked up by
    // its alias.
    EXPECT_EQ(Databases.Count(), before);
    EXPECT_TRUE(Databases.FindByAlias("Old"));
    // The changes are kept and can still be applied after the refusal.
    EXPECT_TRUE(ui.IsEnabled("aApply"));
}

} // namespace
} // namespace quillon::test
