/*
 * Drives the context, role, profile and user editors through their controls and compares the SQL
 * they send with the text expected. A test lets Prepare run its setup statements, gets a driver
 * from New or Open, changes controls by name, clicks aCompile and reads the statements from
 * Executed or Sent. Prepare also starts the log of statements afresh, so it has to come before the
 * action whose statements are compared as a whole. Refusals are announced to a TDialogScript
 * before the click that raises them, because the message appears while the click is still running.
 * Two plain tests at the end of their groups check the X.500 name and the day limits without any
 * editor.
 */
#include "controls/editors/calculators.h"
#include "controls/editors/spin_edit.h"
#include "editors/dependencies/dependency_frame.h"
#include "editors/framework/compile_dialog.h"
#include "editors/security/context_editor.h"
#include "editors/security/profile_editor.h"
#include "editors/security/role_editor.h"
#include "editors/security/user_editor.h"
#include "editors/support/editor_test.h"
#include "metadata/support/grammar.h"
#include "server/server.h"

#include <QApplication>

namespace quillon::test {
namespace {

using testing::ElementsAre;

// Adds nothing to TEditorTest but a suite name of its own. The sandbox, the database settings and
// the record of explorer changes that the tests use come from the base class.
class SecurityEditors : public TEditorTest {};

// Contexts

TEST_F(SecurityEditors, ANewContextSendsItsAccessClauseOnlyWhenNotLocal)
{
    // Entry 0 of the radio group adds no clause and entry 3 adds INITIALIZED GLOBALLY. The first
    // element names std::pair so that the type of the list can be deduced; the second is converted
    // to it.
    for (const auto& [index, expected] : {std::pair(0, "CREATE CONTEXT CONTEXT1 USING EMP_ADMIN"),
                                          {3, "CREATE CONTEXT CONTEXT2 USING EMP_ADMIN INITIALIZED GLOBALLY"}}) {
        TDriver ui = New(ObjectKind::Context);
        ui.Set("cbPackageSchema", "SCOTT");
        // Choosing the schema is enough to fill in a package, so the test sets no package name
        // itself.
        EXPECT_EQ(ui.Text("cbPackageName"), "EMP_ADMIN");
        ui.Set("rgContextType", index).Click("aCompile");
        EXPECT_THAT(Executed(), ElementsAre(expected));
        // Once created, the context can only be replaced, and the box that would offer the choice
        // is locked.
        EXPECT_FALSE(ui.IsEnabled("chReplaceIfExists"));
        // Empties the log without running anything. Without it the second pass would find two
        // statements. The context of the first pass still exists, which is why the second editor
        // proposes CONTEXT2.
        Prepare({});
    }
}

TEST_F(SecurityEditors, ANewContextKeepsItsPackageSchemaOnAnotherDatabase)
{
    // Declared before the editor and therefore destroyed after it: the editor is moved to this
    // database and must not outlive it.
    TSandboxDatabase other;
    TOraDatabase& second = RegisterConnected("SECOND", other);
    TDriver ui = New(ObjectKind::Context);
    ui.Set("cbPackageSchema", "SCOTT");
    // The move must not wipe out a schema that the user has already chosen, even though the editor
    // now works with another server.
    dynamic_cast<TfmContextView&>(ui.Window()).SetManagerDatabase(&second);
    EXPECT_EQ(ui.Text("cbPackageSchema"), "SCOTT");
}

TEST_F(SecurityEditors, ANewUserMovedToAnotherDatabaseOffersItsProfilesOnly)
{
    Prepare({"CREATE PROFILE CLERK LIMIT IDLE_TIME 30"});
    TSandboxDatabase other;
    TOraDatabase& second = RegisterConnected("SECOND", other);
    TDriver ui = New(ObjectKind::User);
    // Reads the box anew at each call, because the same box is compared before and after the move.
    const auto profiles = [&ui] {
        QStringList texts;
        const auto& box = ui.Find<QComboBox>("cbProfile");
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    };
    EXPECT_TRUE(profiles().contains("CLERK")) << profiles().join(", ");
    dynamic_cast<TfmUserView&>(ui.Window()).SetManagerDatabase(&second);
    EXPECT_FALSE(profiles().contains("CLERK")) << profiles().join(", ");
    // Exactly one DEFAULT shows that the list was replaced. Had the profiles of the second
    // database been added to the old ones, there would be two.
    EXPECT_EQ(profiles().count("DEFAULT"), 1) << profiles().join(", ");
}

TEST_F(SecurityEditors, AContextWithoutAPackageIsRefusedOnItsName)
{
    TDriver ui = New(ObjectKind::Context);
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Package name'.");
    // SYSTEM has no package to offer, so the package box stays empty and the compile stops before
    // anything is sent.
    ui.Set("cbPackageSchema", "SYSTEM").Click("aCompile");
    EXPECT_EQ(ui.Text("cbPackageName"), "");
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(SecurityEditors, AnExistingContextIsReplaced)
{
    // EMP_CONTEXT comes with the sandbox. It uses SCOTT.EMP_ADMIN and is accessed globally, which
    // is entry 1 of the radio group.
    TDriver ui = Open(ObjectKind::Context, "EMP_CONTEXT");
    EXPECT_EQ(ui.Text("cbPackageSchema"), "SCOTT");
    EXPECT_EQ(ui.Text("cbPackageName"), "EMP_ADMIN");
    EXPECT_EQ(ui.Value("rgContextType").toInt(), 1);
    EXPECT_FALSE(ui.IsShown("tsDependencies"));
    // An existing context can only be replaced, and the box says so.
    EXPECT_TRUE(ui.Value("chReplaceIfExists").toBool());
    EXPECT_FALSE(ui.IsEnabled("chReplaceIfExists"));
    // An untouched editor reports success without sending a statement, so a caller cannot take
    // true to mean that something was executed.
    EXPECT_TRUE(dynamic_cast<TfmContextView&>(ui.Window()).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    ui.Set("rgContextType", 0).Click("aCompile");
    // The package of SCOTT is written without its schema here, whereas a package of HR carries it
    // in the next test.
    EXPECT_THAT(Executed(), ElementsAre("CREATE OR REPLACE CONTEXT EMP_CONTEXT USING EMP_ADMIN"));
    // The access type of a context replaced elsewhere shows on a refresh, the first of them too.
    for (const auto& [type, index] : {std::pair{" ACCESSED GLOBALLY", 1}, {"", 0}}) {
        // The editor stands on entry 0 after the compile, so the first pass has to move it to 1
        // and the second back to 0. A refresh that kept the old value would fail in either pass.
        Prepare({QString("CREATE OR REPLACE CONTEXT EMP_CONTEXT USING SCOTT.EMP_ADMIN") + type});
        ui.Click("aRefreshObject");
        EXPECT_EQ(ui.Value("rgContextType").toInt(), index) << type;
    }
}

TEST_F(SecurityEditors, AnotherSchemaChosenForAnExistingContextIsSentWithItsPackage)
{
    Prepare({"CREATE PACKAGE HR.CTX_ADMIN AS PROCEDURE SET_VALUES; END;"});
    TDriver ui = Open(ObjectKind::Context, "EMP_CONTEXT");
    ui.Set("cbPackageSchema", "HR");
    // The package follows the schema at once; keeping EMP_ADMIN would name a package that was not
    // chosen from HR.
    EXPECT_EQ(ui.Text("cbPackageName"), "CTX_ADMIN");
    ui.Click("aCompile");
    // The access clause was not touched, yet it has to be repeated: the whole context is replaced,
    // and a statement without the clause would make it local.
    EXPECT_THAT(Executed(), ElementsAre("CREATE OR REPLACE CONTEXT EMP_CONTEXT USING HR.CTX_ADMIN ACCESSED GLOBALLY"));
}

TEST_F(SecurityEditors, AContextFindsThePackagesOfASchemaTypedInAnyCaseAndAsksForThePackageFirst)
{
    TDriver ui = New(ObjectKind::Context);
    EXPECT_EQ(ui.Text("cbPackageSchema"), "");
    EXPECT_EQ(ui.Text("cbPackageName"), "");
    // With both boxes empty the complaint is about the package. The schema is complained about
    // once a package has been given, as the block below shows.
    ExpectCompileRefused(ui, "Package name");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("There is an error in entry field 'Package schema'.");
        ui.Type("cbPackageName", "EMP_ADMIN").Click("aCompile");
        EXPECT_EQ(Executed(), QStringList());
    }
    // The name is typed in lower case and still finds the packages of SCOTT, so the lookup does
    // not depend on the case of the letters.
    ui.Type("cbPackageSchema", "scott");
    EXPECT_EQ(ui.Text("cbPackageName"), "EMP_ADMIN");
    // A schema without packages leaves no package of the last one behind.
    ui.Set("cbPackageSchema", "").Type("cbPackageSchema", "BLANK");
    EXPECT_EQ(ui.Text("cbPackageName"), "");
}

TEST_F(SecurityEditors, ANewContextSavedAgainIsReplaced)
{
    TDriver ui = New(ObjectKind::Context);
    ui.Set("cbPackageSchema", "SCOTT").Click("aCompile");
    // Sent yields the statements that came after the previous call, so the second check sees one
    // statement without a Prepare between them.
    EXPECT_THAT(Sent(), ElementsAre("CREATE CONTEXT CONTEXT1 USING EMP_ADMIN"));
    // The first compile turned the new context into an existing one. A second CREATE CONTEXT would
    // fail on the name, so the editor has to switch to CREATE OR REPLACE.
    ui.Set("rgContextType", 1).Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("CREATE OR REPLACE CONTEXT CONTEXT1 USING EMP_ADMIN ACCESSED GLOBALLY"));
}

// Roles

TEST_F(SecurityEditors, ANewRoleNeedsEqualPasswordsAndRefusesADoubleQuote)
{
    TDriver ui = New(ObjectKind::Role);
    EXPECT_EQ(ui.Text("edName"), "ROLE1");
    EXPECT_FALSE(ui.IsShown("frmAuth.chExpired"));
    TDialogScript dialogs;
    // Three reasons for a refusal: no password at all, two that differ only in the case of a
    // letter, and two equal ones with a double quote inside. The quote would close the quoted
    // password early: IDENTIFIED BY "a"; would end there and the rest would be read as further
    // SQL.
    for (const auto& [password, verification] :
         {std::pair("", ""), {"secret", "Secret"}, {"a\"; DROP USER HR --", "a\"; DROP USER HR --"}}) {
        dialogs.ExpectMessage("There is an error in entry field 'Verify password'.");
        ui.Set("frmAuth.edPassword", password).Set("frmAuth.edVerifyPassword", verification).Click("aCompile");
        // The message names the verification, but the focus goes to the password, where both have
        // to be typed again.
        EXPECT_EQ(ui.FocusedName(), "edPassword");
    }
    EXPECT_EQ(Executed(), QStringList());
    ui.Set("frmAuth.edPassword", "s3cret").Set("frmAuth.edVerifyPassword", "s3cret").Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("CREATE ROLE ROLE1 IDENTIFIED BY \"s3cret\""));
    // The explorer hears of the role once, from the compile that succeeded; the three refused ones
    // add no node.
    EXPECT_EQ(Explored.Nodes, QStringList{"add ROLE1"});
}

TEST_F(SecurityEditors, AnExistingRoleLoadsWithoutItsPasswordAndCanBeLeftUnidentified)
{
    Prepare({"CREATE ROLE CLERKS IDENTIFIED BY x"});
    TDriver ui = Open(ObjectKind::Role, "CLERKS");
    // Entry 0 identifies by password, 3 not at all and 4 by a package. The password itself cannot
    // be read back from the server, so its box stays empty.
    EXPECT_EQ(ui.Value("frmAuth.rgAuth").toInt(), 0);
    EXPECT_EQ(ui.Text("frmAuth.edPassword"), "");
    // The empty password box is no change, so the editor may close without a question.
    EXPECT_TRUE(dynamic_cast<TfmRoleView&>(ui.Window()).CloseQuery());
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Verify password'.");
    // Unlike an untouched context, this role cannot be compiled as it stands: the chosen method
    // needs a password and none is known. The result is false and nothing is sent.
    EXPECT_FALSE(dynamic_cast<TfmRoleView&>(ui.Window()).CompileObject());
    EXPECT_EQ(Executed(), QStringList());

    ui.Set("frmAuth.rgAuth", 3);
    // A role that is not identified needs neither a password nor a package, so both inputs are
    // locked and the empty password no longer stops the compile.
    EXPECT_FALSE(ui.IsEnabled("frmAuth.edPassword"));
    EXPECT_FALSE(ui.IsEnabled("frmAuth.cbPackage"));
    ui.Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER ROLE CLERKS NOT IDENTIFIED"));
}

TEST_F(SecurityEditors, ARoleIdentifiedByAPackageListsThePackagesOfTheChosenSchema)
{
    TDriver ui = New(ObjectKind::Role);
    {
        // A schema without packages leaves nothing to identify the role by.
        TDialogScript dialogs;
        dialogs.ExpectMessage("There is an error in entry field 'Package'.");
        // The method is chosen before the schema, since the package boxes belong to method 4.
        ui.Set("frmAuth.rgAuth", 4).Set("frmAuth.cbPcgSchema", "SYSTEM").Click("aCompile");
        EXPECT_EQ(ui.Text("frmAuth.cbPackage"), "");
        EXPECT_EQ(Executed(), QStringList());
    }
    // The same editor recovers from the refusal: the new schema fills the package box, and the
    // role can then be created.
    ui.Set("frmAuth.cbPcgSchema", "SCOTT");
    EXPECT_EQ(ui.Text("frmAuth.cbPackage"), "EMP_ADMIN");
    ui.Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("CREATE ROLE ROLE1 IDENTIFIED USING SCOTT.EMP_ADMIN"));
    // After the compile the editor still shows the method that was sent and does not fall back to
    // the password.
    EXPECT_EQ(ui.Value("frmAuth.rgAuth").toInt(), 4);
}

TEST_F(SecurityEditors, ARoleIdentifiedByAPackageShowsItAndTakesAnotherPackageOfItsSchema)
{
    // GATE is created beside EMP_ADMIN so that the schema has two packages. With one, an editor
    // that simply showed the first would pass unnoticed.
    Prepare(
        {"CREATE PACKAGE GATE AS PROCEDURE OPEN_IT; END GATE;", "CREATE ROLE GATED IDENTIFIED USING SCOTT.EMP_ADMIN"});
    TDriver ui = Open(ObjectKind::Role, "GATED");
    EXPECT_EQ(ui.Value("frmAuth.rgAuth").toInt(), 4);
    EXPECT_EQ(ui.Text("frmAuth.cbPcgSchema"), "SCOTT");
    EXPECT_EQ(ui.Text("frmAuth.cbPackage"), "EMP_ADMIN");
    EXPECT_TRUE(dynamic_cast<TfmRoleView&>(ui.Window()).CloseQuery());
    EXPECT_EQ(Executed(), QStringList());
    ui.Set("frmAuth.cbPackage", "GATE");
    // The package alone is changed, with method and schema as they were; this must be enough to
    // count as a modification.
    EXPECT_TRUE(dynamic_cast<TfmRoleView&>(ui.Window()).IsModified());
    ui.Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER ROLE GATED IDENTIFIED USING SCOTT.GATE"));
    // A package that is not the schema's first shows as itself.
    ui.Window().close();
    // The role is opened a second time because the first window would show GATE merely for having
    // been set to it. The new one has to take it from the database.
    TDriver again = Open(ObjectKind::Role, "GATED");
    EXPECT_EQ(again.Text("frmAuth.cbPackage"), "GATE");
}

TEST_F(SecurityEditors, ANewRoleOffersThePackagesOfTheFirstSchema)
{
    TDriver ui = New(ObjectKind::Role);
    auto& frame = *dynamic_cast<TfmRoleView&>(ui.Window()).frmAuth;
    // An assertion that ends the test, since the first item read below means nothing in an empty
    // list.
    ASSERT_GT(frame.cbPcgSchema->count(), 0);
    EXPECT_EQ(frame.cbPcgSchema->currentIndex(), 0);
    EXPECT_EQ(ui.Text("frmAuth.cbPcgSchema"), frame.cbPcgSchema->itemText(0));
    EXPECT_FALSE(ui.Text("frmAuth.cbPcgSchema").isEmpty());
}

// Users and roles

TEST_F(SecurityEditors, UsersAndRolesShowTheirGrantsAndObjectsAsDependencies)
{
    // The order matters: users and roles come before the grants that name them, and the table
    // before the view that selects from it. BOB holds CLERKS and CLERKS holds JUNIOR, so CLERKS
    // has a neighbour on either side.
    Prepare({"CREATE USER BOB IDENTIFIED BY x", "CREATE ROLE CLERKS", "CREATE ROLE JUNIOR", "GRANT JUNIOR TO CLERKS",
             "GRANT CLERKS TO BOB", "CREATE TABLE BOB.T (N NUMBER)", "CREATE VIEW BOB.V AS SELECT N FROM BOB.T"});
    // Flattens a tree into texts with one dash for each level: a node BOB.T on level 2 becomes
    // "--BOB.T" and a root such as Users stays bare. The depth is thereby compared along with the
    // name.
    const auto texts = [](const TTreeList& tree) {
        QStringList shown;
        for (const TTreeNode* node : tree.AllNodes())
            shown << QString(node->Level(), '-') + node->Text();
        return shown;
    };
    for (const auto& [kind, name, usedBy, uses] :
         {std::tuple(ObjectKind::User, "BOB", QStringList{"-Tables", "--BOB.T", "--BOB.V"}, QStringList{"-CLERKS"}),
          {ObjectKind::Role, "CLERKS", QStringList{"Users", "-BOB"}, QStringList{"Roles", "-JUNIOR"}}}) {
        TDriver ui = Open(kind, name);
        auto& frame = ui.OpenPage("tsDependencies").Find<TDependencyFrame>("DependenciesFrame");
        // The frame loads in the background, and its trees are incomplete until it is done. The
        // assertion keeps the test from comparing half a tree.
        ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); })) << name;
        // The expected nodes have to be among those shown; further ones are allowed, so the test
        // does not depend on what else the sandbox reports.
        EXPECT_THAT(texts(*frame.tlOnObj), testing::IsSupersetOf(usedBy)) << name;
        EXPECT_THAT(texts(*frame.tlObjOn), testing::IsSupersetOf(uses)) << name;
    }
}

// Profiles

TEST_F(SecurityEditors, HalfADayOfPasswordLifetimeIsSentWithTenDecimalsAndTheRestAsDefault)
{
    TDriver ui = New(ObjectKind::Profile);
    EXPECT_EQ(ui.Text("edName"), "PROFILE1");
    // Twelve hours are 12 / 24 = 0.5 days. The box shows this with the decimal sign of the locale,
    // while the statement gets a point and ten decimals.
    Calculate(ui, "pePasswordLifetime", {{"seHours", 12}});
    EXPECT_EQ(ui.Text("cbPasswordLifetime"), QLocale().toString(0.5));
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    const QString sent = Executed()[0];
    EXPECT_TRUE(sent.startsWith("CREATE PROFILE PROFILE1 LIMIT SESSIONS_PER_USER DEFAULT CPU_PER_SESSION DEFAULT"));
    EXPECT_TRUE(sent.contains("PASSWORD_LIFE_TIME 0.5000000000 PASSWORD_REUSE_TIME DEFAULT")) << sent.toStdString();
    // One limit has a number and the other fifteen are written out as DEFAULT, so the statement
    // names sixteen limits and leaves none to be implied.
    EXPECT_EQ(sent.count("DEFAULT"), 15);
}

TEST_F(SecurityEditors, TheCalculatorsOpenOnTheLimitAndWriteBackInItsUnit)
{
    TDriver ui = New(ObjectKind::Profile);
    // The limit counts hundredths of a second: 123456 are 1234.56 seconds, which is 20 minutes, 34
    // seconds and 56 hundredths. Days and hours remain 0.
    ui.Set("cbCPUPerSession", "123456");
    auto& calculator = ui.Find<TCalculatorButton>("peCPUPerSession");
    calculator.click();
    QStringList fields;
    for (const TSpinEdit* edit : calculator.findChildren<TSpinEdit*>())
        fields << edit->text();
    EXPECT_EQ(fields.join(' '), "0 0 20 34 56");
    calculator.findChild<QAbstractButton*>("buBCancel")->click();
    // Idle time counts minutes: one day is 1440, and 5 more make 1445.
    Calculate(ui, "peIdleTime", {{"seDays", 1}, {"seMinutes", 5}});
    EXPECT_EQ(ui.Text("cbIdleTime"), "1445");
    // A keyword has no parts to split, but the calculator must still open on it and replace it: 2
    // megabytes are 2 * 1048576 = 2097152 bytes.
    ui.Set("cbPrivateSGA", "unlimited");
    Calculate(ui, "pePrivateSGA", {{"seMegabytes", 2}});
    EXPECT_EQ(ui.Text("cbPrivateSGA"), "2097152");
}

TEST_F(SecurityEditors, TheSpinButtonsStepTheWholeNumberLimitsFromTheirKeywordsOrValues)
{
    TDriver ui = New(ObjectKind::Profile);
    for (const char* button : {"sbSessionsPerUser", "sbLogicalReadsPerSession", "sbLogicalReadsPerCall",
                               "sbCompositeLimit", "sbFailedLoginAttempts", "sbPasswordReuseMax"})
        EXPECT_TRUE(ui.Window().findChild<TSpinButton*>(button)) << button;
    // The verify function is a name or a keyword, so there is nothing to step through.
    EXPECT_FALSE(ui.Window().findChild<TSpinButton*>("sbPasswordVerifyFunction"));
    auto& sessions = ui.Find<TSpinButton>("sbSessionsPerUser");
    // The box starts on DEFAULT, which the button treats as 0, so one step up gives 1.
    sessions.stepBy(1);
    EXPECT_EQ(ui.Text("cbSessionsPerUser"), "1");
    // This is the largest signed 32-bit number. A step up stays there and does not wrap round to a
    // negative limit.
    ui.Set("cbFailedLoginAttempts", "2147483647");
    ui.Find<TSpinButton>("sbFailedLoginAttempts").stepBy(1);
    EXPECT_EQ(ui.Text("cbFailedLoginAttempts"), "2147483647");
    ui.Set("cbPasswordReuseMax", "5");
    ui.Find<TSpinButton>("sbPasswordReuseMax").stepBy(-2);
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    // The blank after the number belongs to the check: without it, 1 would also be found in 10 or
    // 12.
    EXPECT_TRUE(Executed()[0].contains("SESSIONS_PER_USER 1 ")) << Executed()[0].toStdString();
    EXPECT_TRUE(Executed()[0].contains("PASSWORD_REUSE_MAX 3 ")) << Executed()[0].toStdString();
}

TEST_F(SecurityEditors, AProfileTakesAKeywordInAnyLetterCaseLeftInTheBoxAsTyped)
{
    // The box that has the focus keeps the keyword as it was typed when the profile is saved from it.
    const std::tuple<const char*, const char*, const char*> cases[]{
        {"cbSessionsPerUser", "unlimited", "SESSIONS_PER_USER unlimited"},
        {"cbIdleTime", "Default", "IDLE_TIME Default"},
        {"cbPasswordLifetime", "Unlimited", "PASSWORD_LIFE_TIME Unlimited"},
        {"cbPasswordLock", "unlimited", "PASSWORD_LOCK_TIME unlimited"}};
    for (const auto& [box, typed, limit] : cases) {
        TDriver ui = New(ObjectKind::Profile);
        ui.Set(box, typed).Click("aCompile");
        // The log is not emptied between the cases and grows with each of them, so the statement
        // of the current case is the last one.
        ASSERT_FALSE(Executed().isEmpty()) << box;
        EXPECT_TRUE(Executed().last().contains(limit)) << limit << " in " << Executed().last().toStdString();
    }
}

TEST_F(SecurityEditors, AProfileLimitMustBeANumberWhereTheFormCountsIt)
{
    TDriver ui = New(ObjectKind::Profile);
    auto& editor = dynamic_cast<TfmProfileView&>(ui.Window());
    // Sets a clean start, so that the checks of IsModified below tell of the typing alone.
    editor.SetModified(false);
    TDialogScript dialogs;
    // A change that leaves no number is refused as it is typed, and the box keeps what it had.
    dialogs.ExpectMessage("There is an error in entry field 'Sessions per user'.");
    // The refused text leaves no trace: the box returns to DEFAULT, keeps the focus, and the
    // editor does not count as changed.
    ui.Set("cbSessionsPerUser", "many");
    EXPECT_EQ(ui.Text("cbSessionsPerUser"), "DEFAULT");
    EXPECT_EQ(ui.FocusedName(), "cbSessionsPerUser");
    EXPECT_FALSE(editor.IsModified());
    // A keyword may be typed letter by letter, in any case.
    ui.Set("cbSessionsPerUser", "").Type("cbSessionsPerUser", "unlimited");
    EXPECT_EQ(ui.Text("cbSessionsPerUser"), "unlimited");
    EXPECT_TRUE(editor.IsModified());
    ui.Set("cbIdleTime", "").Type("cbIdleTime", "Default");
    EXPECT_EQ(ui.Text("cbIdleTime"), "Default");
    dialogs.ExpectMessage("There is an error in entry field 'Password lifetime'.");
    ui.Set("cbPasswordLifetime", "soon");
    EXPECT_EQ(ui.Text("cbPasswordLifetime"), "DEFAULT");
    ui.Set("cbPasswordLifetime", "").Type("cbPasswordLifetime", QLocale().toString(1.5));
    // The start of a keyword is no limit yet, and an empty box is none either.
    dialogs.ExpectMessage("There is an error in entry field 'Failed login attempts'.");
    // "unl" passes while it is typed, since it may still become a keyword, and is refused by the
    // compile, where it has to be complete.
    ui.Set("cbFailedLoginAttempts", "unl").Click("aCompile");
    dialogs.ExpectMessage("There is an error in entry field 'Connect time'.");
    // The first error is put right in the same chain, so the compile gets as far as the next one.
    // A single blank counts as empty.
    ui.Set("cbFailedLoginAttempts", "3").Set("cbConnectTime", " ").Click("aCompile");
    // A box that the form does not count may not be empty either.
    dialogs.ExpectMessage("There is an error in entry field 'Password lock'.");
    ui.Set("cbConnectTime", "60").Set("cbPasswordLock", " ").Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    // The password lock is not counted by the form; the server judges it.
    ui.Set("cbPasswordLock", "soon").Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("CONNECT_TIME 60")) << Executed()[0].toStdString();
    EXPECT_TRUE(Executed()[0].contains("PASSWORD_LOCK_TIME soon")) << Executed()[0].toStdString();
    // The lifetime typed as 1.5 in the user's format leaves with ten decimals, although it stood
    // in the box through three refused compiles.
    EXPECT_TRUE(Executed()[0].contains("PASSWORD_LIFE_TIME 1.5000000000")) << Executed()[0].toStdString();
}

TEST_F(SecurityEditors, AProfileShowsItsDaysInTheUsersFormatAndAnUnchangedOneSendsNothing)
{
    Prepare({"CREATE PROFILE CLERK LIMIT IDLE_TIME 30 PASSWORD_LIFE_TIME 0.25 PASSWORD_GRACE_TIME 7"});
    // Set before the editor opens, because the days are formatted while it loads: 0.25 appears as
    // 0,25 in German.
    QLocale::setDefault(QLocale(QLocale::German));
    TDriver ui = Open(ObjectKind::Profile, "CLERK");
    EXPECT_EQ(ui.Text("cbIdleTime"), "30");
    EXPECT_EQ(ui.Text("cbPasswordLifetime"), "0,25");
    // Asked while the German format is still in force. The editor has to read 0,25 back as the
    // 0.25 it loaded, or the untouched profile would look changed.
    EXPECT_TRUE(dynamic_cast<TfmProfileView&>(ui.Window()).CloseQuery());
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow. The checks before it do not end the test when they fail, so this line is still
    // reached.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(SecurityEditors, AnExistingProfileShowsItsLimitsAndSendsThemAllOnAChange)
{
    Prepare({"CREATE PROFILE CLERK LIMIT IDLE_TIME 30 PASSWORD_LIFE_TIME 0.25"});
    TDriver ui = Open(ObjectKind::Profile, "CLERK");
    EXPECT_EQ(ui.Text("cbIdleTime"), "30");
    EXPECT_EQ(ui.Text("cbPasswordLifetime"), QLocale().toString(0.25));
    EXPECT_TRUE(dynamic_cast<TfmProfileView&>(ui.Window()).CloseQuery());
    EXPECT_EQ(Executed(), QStringList());
    // A resource may be unlimited; the verify function may be none.
    const auto offered = [&](const char* name) {
        QStringList items;
        const auto& box = ui.Find<QComboBox>(name);
        for (int index = 0; index < box.count(); ++index)
            items << box.itemText(index);
        return items;
    };
    EXPECT_EQ(offered("cbSessionsPerUser"), (QStringList{"DEFAULT", "UNLIMITED"}));
    EXPECT_EQ(offered("cbPasswordLifetime"), (QStringList{"DEFAULT", "UNLIMITED"}));
    EXPECT_EQ(offered("cbPasswordVerifyFunction"), (QStringList{"DEFAULT", "NULL"}));
    // One limit is changed, and the statement carries the others too. The lifetime that nobody
    // touched goes out as 0.2500000000, in the same form as a typed one.
    ui.Set("cbIdleTime", "45").Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("IDLE_TIME 45")) << Executed()[0].toStdString();
    EXPECT_TRUE(Executed()[0].contains("PASSWORD_LIFE_TIME 0.2500000000")) << Executed()[0].toStdString();
    EXPECT_TRUE(Executed()[0].startsWith("ALTER PROFILE CLERK LIMIT"));
}

// Users

TEST_F(SecurityEditors, ANewUserGetsItsQuotaFromTheCalculatorAndIsThenLocked)
{
    TDriver ui = New(ObjectKind::User);
    EXPECT_EQ(ui.Text("edName"), "USER1");
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Verify password'.");
    // Two different passwords are refused on the verification. In the next step the password is
    // empty while pw2 still stands below it, and the message names the password: emptiness is
    // examined before equality.
    ui.Set("frmAuth.edPassword", "pw1").Set("frmAuth.edVerifyPassword", "pw2").Click("aCompile");
    EXPECT_EQ(ui.FocusedName(), "edPassword");
    dialogs.ExpectMessage("There is an error in entry field 'Password'.");
    ui.Set("frmAuth.edPassword", "").Click("aCompile");
    EXPECT_EQ(ui.FocusedName(), "edPassword");
    EXPECT_EQ(Executed(), QStringList());

    ui.Set("frmAuth.edPassword", "hush").Set("frmAuth.edVerifyPassword", "hush").Set("cbDefault", "USERS");
    // 3 * 1073741824 = 3221225472, which is more than a signed 32-bit number holds, so the quota
    // has to be carried in a wider type all the way into the statement.
    Calculate(ui, "peDefaultQuota", {{"seGigabytes", 3}});
    EXPECT_EQ(ui.Text("cbDefaultQuota"), "3221225472");
    auto& editor = dynamic_cast<TfmUserView&>(ui.Window());
    // The box on the tablespace page and the row of the quota list show the same quota. A value
    // written to one has to appear in the other.
    EXPECT_EQ(RowWithText(*editor.tlQuotas, "USERS")->Text(TfmUserView::ColQuota), "3221225472");
    // Looking at the DDL must not send it: the single statement counted below comes from the
    // compile.
    EXPECT_TRUE(DDL(ui).contains("IDENTIFIED BY \"hush\""));
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].startsWith("CREATE USER USER1 IDENTIFIED BY \"hush\" DEFAULT TABLESPACE USERS"));
    EXPECT_TRUE(Executed()[0].contains("ACCOUNT UNLOCK QUOTA 3221225472 ON USERS")) << Executed()[0].toStdString();
    // The explorer shows the new schema with the user.
    EXPECT_THAT(Explored.Nodes, ElementsAre("add USER1"));

    // The same editor now stands on an existing user. With the log emptied, the next compile shows
    // that it sends the difference alone, without repeating the password or the quota.
    Prepare({});
    ui.Click("chLocked").Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER USER1 ACCOUNT LOCK"));
}

TEST_F(SecurityEditors, AnUntouchedUserSendsNothingAndKeepsItsPassword)
{
    TDriver ui = Open(ObjectKind::User, "SCOTT");
    auto& editor = dynamic_cast<TfmUserView&>(ui.Window());
    // Opening the pages fills their lists and boxes. None of this may be taken for an edit, or a
    // user who only looked would send a statement.
    ui.OpenPage("tsTablespace").OpenPage("tsQuotas").OpenPage("tsProxy");
    EXPECT_TRUE(editor.CloseQuery());
    EXPECT_TRUE(editor.CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    ui.Set("cbProfile", "DEFAULT").Click("chLocked").Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    // For an existing user empty password boxes mean that the password stays. An IDENTIFIED clause
    // here would overwrite it.
    EXPECT_FALSE(Executed()[0].contains("IDENTIFIED"));
}

TEST_F(SecurityEditors, TheCalculatorOfAQuotaRowSplitsItsQuotaAndWritesBackToTheRowAndTheDefaultBox)
{
    // 1049600 is 1048576 + 1024, that is one megabyte and one kilobyte, which the calculator has
    // to show as 0, 1, 1, 0.
    Prepare({"CREATE USER BOB IDENTIFIED BY x DEFAULT TABLESPACE USERS QUOTA 1049600 ON USERS"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    auto& editor = dynamic_cast<TfmUserView&>(ui.Window());
    ui.OpenPage("tsTablespace").OpenPage("tsQuotas");
    TTreeNode& users = *RowWithText(*editor.tlQuotas, "USERS");
    // Taking the calculator's value unchanged changes nothing.
    editor.SetModified(false);
    // Calls the handler of the column directly with the row, as a click on the button in that row
    // would.
    editor.tlQuotas->Column(TfmUserView::ColCalculator).OnButtonClick(users);
    ASSERT_TRUE(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->findChild<QAbstractButton*>("buBOk")->click();
    EXPECT_FALSE(editor.IsModified());
    editor.tlQuotas->Column(TfmUserView::ColCalculator).OnButtonClick(users);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    QList<qint64> parts;
    for (const char* name : {"seGigabytes", "seMegabytes", "seKilobytes", "seBytes"})
        parts << popup->findChild<TSpinEdit*>(name)->Value();
    EXPECT_EQ(parts, (QList<qint64>{0, 1, 1, 0}));
    // One gigabyte is added to the parts already there: 1073741824 + 1049600 = 1074791424. The row
    // and the default box both take the sum, since USERS is the default tablespace.
    popup->findChild<TSpinEdit*>("seGigabytes")->SetValue(1);
    popup->findChild<QAbstractButton*>("buBOk")->click();
    EXPECT_EQ(users.Text(TfmUserView::ColQuota), "1074791424");
    EXPECT_EQ(ui.Text("cbDefaultQuota"), "1074791424");
    EXPECT_TRUE(editor.IsModified());
    ui.Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER BOB QUOTA 1074791424 ON USERS"));
}

TEST_F(SecurityEditors, ADefaultTablespaceChosenShowsItsQuotaAndATypedOneGoesToIt)
{
    // The quota lies on USERS while the default is SYSTEM, so the box starts empty and fills when
    // USERS becomes the default.
    Prepare({"CREATE USER BOB IDENTIFIED BY x DEFAULT TABLESPACE SYSTEM QUOTA 100 ON USERS"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    ui.OpenPage("tsTablespace");
    EXPECT_EQ(ui.Text("cbDefaultQuota"), "");
    ui.Set("cbDefault", "USERS");
    EXPECT_EQ(ui.Text("cbDefaultQuota"), "100");
    ui.Click("aCompile");
    // The 100 that appeared in the box was read and not typed, so it is not sent along with the
    // new default.
    EXPECT_THAT(Sent(), ElementsAre("ALTER USER BOB DEFAULT TABLESPACE USERS"));
    // The typed quota belongs to the tablespace chosen at that moment. The default was saved
    // before and is not repeated.
    ui.Set("cbDefaultQuota", "200").Click("aCompile");
    EXPECT_THAT(Sent(), ElementsAre("ALTER USER BOB QUOTA 200 ON USERS"));
}

TEST_F(SecurityEditors, TheQuotaOfTheTemporaryTablespaceShowsInItsOwnBoxAndFollowsItsRow)
{
    // Two tablespaces with different quotas, so that a value landing in the wrong box would be
    // seen.
    Prepare({"CREATE USER BOB IDENTIFIED BY x DEFAULT TABLESPACE USERS TEMPORARY TABLESPACE TEMP QUOTA 100 ON USERS "
             "QUOTA 50 ON TEMP"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    auto& quotas = *dynamic_cast<TfmUserView&>(ui.Window()).tlQuotas;
    ui.OpenPage("tsTablespace");
    EXPECT_EQ(ui.Text("cbTemporary"), "TEMP");
    EXPECT_EQ(ui.Text("cbDefaultQuota"), "100");
    EXPECT_EQ(ui.Text("cbTemporaryQuota"), "50");
    ui.OpenPage("tsQuotas");
    // Enters the value in the grid as an edit of the cell would. The box of the same tablespace
    // follows, and the other one must stay as it was; the second half checks the opposite
    // direction.
    quotas.PostValue(*RowWithText(quotas, "TEMP"), TfmUserView::ColQuota, "70");
    EXPECT_EQ(ui.Text("cbTemporaryQuota"), "70");
    EXPECT_EQ(ui.Text("cbDefaultQuota"), "100");
    quotas.PostValue(*RowWithText(quotas, "USERS"), TfmUserView::ColQuota, "200");
    EXPECT_EQ(ui.Text("cbDefaultQuota"), "200");
    EXPECT_EQ(ui.Text("cbTemporaryQuota"), "70");
}

TEST_F(SecurityEditors, QuotasAreUnlimitedOnlyByTheWordAndAnEmptiedOneIsSentAsZero)
{
    Prepare({"CREATE USER BOB IDENTIFIED BY x QUOTA 100 ON USERS"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    auto& quotas = *dynamic_cast<TfmUserView&>(ui.Window()).tlQuotas;
    ui.OpenPage("tsQuotas");
    TTreeNode& users = *RowWithText(quotas, "USERS");
    EXPECT_EQ(users.Text(TfmUserView::ColQuota), "100");
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Quota'.");
    // A size with a unit is no quota here; the amount is given in bytes. The grid accepts the
    // text, and the compile refuses it.
    quotas.PostValue(users, TfmUserView::ColQuota, "10M");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());

    // Leaving the clause out would keep the old 100 on the server, so an emptied quota has to be
    // sent as 0. The word is accepted in lower case and sent in capitals.
    quotas.PostValue(users, TfmUserView::ColQuota, "");
    quotas.PostValue(*RowWithText(quotas, "SYSTEM"), TfmUserView::ColQuota, "unlimited");
    ui.Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER BOB QUOTA 0 ON USERS QUOTA UNLIMITED ON SYSTEM"));
    // Blanks around the number are ignored, and the result may exceed 32 bits. Oracle's dictionary
    // marks an unlimited quota by -1, but typed in, it yields no value.
    EXPECT_EQ(ParseQuota(" 3221225472 "), 3221225472);
    EXPECT_EQ(ParseQuota("-1"), std::nullopt);
}

TEST_F(SecurityEditors, AQuotaTypedWithoutATablespaceMakesNoRowAndABadOneIsNamedByItsBox)
{
    {
        TDriver fresh = New(ObjectKind::User);
        auto& editor = dynamic_cast<TfmUserView&>(fresh.Window());
        fresh.OpenPage("tsTablespace");
        // The test rests on a new user having no default tablespace. With one, the quota would
        // rightly go to its row.
        ASSERT_EQ(fresh.Text("cbDefault"), "");
        // Taken before the quota is typed: a quota without a tablespace must not leave a row with
        // an empty name, which would end in a clause without a target.
        const int rows = editor.tlQuotas->Count();
        fresh.Set("cbDefaultQuota", "100");
        EXPECT_EQ(editor.tlQuotas->Count(), rows);
        EXPECT_EQ(RowWithText(*editor.tlQuotas, ""), nullptr);
    }
    Prepare({"CREATE USER BOB IDENTIFIED BY x"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    // The same kind of text is refused as in the quota grid, but here the message has to name the
    // box in which it was typed and not the grid's column.
    ui.OpenPage("tsTablespace").Set("cbDefault", "USERS").Set("cbDefaultQuota", "10M");
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Quota on default tablespace'.");
    ui.Click("aCompile");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(SecurityEditors, TheMethodAloneSendsItsOwnClauseAndANewUserCanBeExpired)
{
    Prepare({"CREATE USER BOB IDENTIFIED BY x"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    // Without a name the clause is a bare IDENTIFIED GLOBALLY, with no empty AS part after it.
    ui.Set("frmAuth.rgAuth", 2).Set("frmAuth.edExternal", "").Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER BOB IDENTIFIED GLOBALLY"));

    // A password typed before another method is chosen goes nowhere.
    Prepare({"CREATE USER ANN IDENTIFIED BY x"});
    TDriver ann = Open(ObjectKind::User, "ANN");
    // The order is the point: the password is filled in first and the method changed afterwards,
    // so the boxes still hold it when the statement is built.
    ann.Set("frmAuth.edPassword", "new").Set("frmAuth.edVerifyPassword", "new").Set("frmAuth.rgAuth", 1);
    ann.Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER ANN IDENTIFIED EXTERNALLY"));

    Prepare({});
    TDriver fresh = New(ObjectKind::User);
    fresh.Set("frmAuth.edPassword", "a").Set("frmAuth.edVerifyPassword", "a").Click("frmAuth.chExpired");
    fresh.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    // The expiry is the last clause of the statement, so the end of the text is enough to check.
    EXPECT_TRUE(Executed()[0].endsWith("PASSWORD EXPIRE")) << Executed()[0].toStdString();
}

TEST_F(SecurityEditors, AGlobalUserGivenAPasswordSendsOnlyThePassword)
{
    Prepare({"CREATE USER BOB IDENTIFIED GLOBALLY AS 'CN=bob'"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    // Method and password change together, and one clause covers both. The old name CN=bob must
    // not find its way into it.
    ui.Set("frmAuth.rgAuth", 0).Set("frmAuth.edPassword", "new").Set("frmAuth.edVerifyPassword", "new");
    ui.Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER BOB IDENTIFIED BY \"new\""));
}

TEST_F(SecurityEditors, TheLockAndTheExpiryFollowTheAccountState)
{
    // One case is an account status, the box clicked and the clause expected after ALTER USER and
    // the name; nullptr stands for no statement at all.
    const struct {
        const char* Status;
        const char* Click;
        const char* Sent;
    } cases[]{{"EXPIRED & LOCKED", "chLocked", "ACCOUNT UNLOCK"},
              {"EXPIRED", "chLocked", "ACCOUNT LOCK"},
              {"LOCKED(TIMED)", "chLocked", "ACCOUNT UNLOCK"},
              // An expired password is not expired once more.
              {"EXPIRED", "frmAuth.chExpired", nullptr},
              {"EXPIRED(GRACE)", "frmAuth.chExpired", nullptr},
              {"LOCKED", "frmAuth.chExpired", "PASSWORD EXPIRE"},
              {"LOCKED(TIMED)", "frmAuth.chExpired", "PASSWORD EXPIRE"},
              {"OPEN", "frmAuth.chExpired", "PASSWORD EXPIRE"}};
    int number = 0;
    for (const auto& [status, click, sent] : cases) {
        const QString user = Format("U%d", ++number);
        // States such as LOCKED(TIMED) are not set by a statement of the editor, so they are
        // written into the sandbox's DBA_USERS. Each case gets a user of its own, U1 to U8, and no
        // state carries over to the next.
        Sandbox.Execute(Format("CREATE USER %s IDENTIFIED BY x;\n"
                               "UPDATE DBA_USERS SET ACCOUNT_STATUS = '%s' WHERE USERNAME = '%s';",
                               user, status, user));
        Prepare({});
        TDriver ui = Open(ObjectKind::User, user);
        // The box is ticked for each status that contains LOCKED, alone or together with EXPIRED.
        // A click therefore unlocks those and locks the others.
        EXPECT_EQ(ui.Value("chLocked").toBool(), QString(status).contains("LOCKED")) << status;
        ui.Click(click).Click("aCompile");
        EXPECT_EQ(Executed(), sent ? QStringList{Format("ALTER USER %s %s", user, sent)} : QStringList())
            << status << " " << click;
    }
}

TEST_F(SecurityEditors, APasswordWithAnExpiryDateShowsItAndIsNotExpiredAgainByAnotherChange)
{
    Sandbox.Execute("CREATE USER BOB IDENTIFIED BY x;\n"
                    "UPDATE DBA_USERS SET EXPIRY_DATE = DATE '2030-01-02' WHERE USERNAME = 'BOB';");
    Prepare({});
    TDriver ui = Open(ObjectKind::User, "BOB");
    // The date alone ticks the box, with no status set to expired. The box is also locked, so the
    // tick cannot be taken for a wish of the user.
    EXPECT_TRUE(ui.Value("frmAuth.chExpired").toBool());
    EXPECT_FALSE(ui.IsEnabled("frmAuth.chExpired"));
    ui.Click("chLocked").Click("aCompile");
    // The ticked box must not add PASSWORD EXPIRE to a change that concerns the lock.
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER BOB ACCOUNT LOCK"));
}

TEST_F(SecurityEditors, WhatTheServerCannotDoOrTellIsNotOffered)
{
    // The last case repeats the version of the first without the catalog privileges, so whatever
    // differs between the two is due to the privileges. Proxies need both the version and the
    // privileges.
    const struct {
        int Version;
        bool Catalog;
        bool Proxies;
    } cases[]{{102010, true, true}, {90000, true, true}, {81740, true, false}, {102010, false, false}};
    for (const auto& [version, catalog, proxies] : cases) {
        Database.ServerVersion = version;
        Database.HasCatalogPrivileges = catalog;
        TDriver user = Open(ObjectKind::User, "SCOTT");
        EXPECT_EQ(user.IsShown("tsProxy"), proxies) << version << catalog;
        for (const char* page : {"tsTablespace", "tsQuotas", "tsDependencies", "tsDDL"})
            EXPECT_EQ(user.IsShown(page), catalog) << page << " " << catalog;
        // Without the dictionary's views a user can change no more than the password.
        for (const char* control : {"cbProfile", "chLocked", "frmAuth.rgAuth"})
            EXPECT_EQ(user.IsEnabled(control), catalog) << control << " " << catalog;
        EXPECT_TRUE(user.IsEnabled("frmAuth.edPassword"));
        EXPECT_TRUE(user.IsEnabled("frmAuth.edVerifyPassword"));
        user.Window().close();

        TDriver context = Open(ObjectKind::Context, "EMP_CONTEXT");
        // The bound is exclusive here: at exactly 90000 the proxies are offered but the type of a
        // context is still locked.
        EXPECT_EQ(context.IsEnabled("rgContextType"), catalog && version > 90000) << version << catalog;
        context.Window().close();
    }
}

TEST_F(SecurityEditors, EachProxyUserKeepsItsOwnRoles)
{
    Prepare({"CREATE USER BOB IDENTIFIED BY x"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    ui.OpenPage("tsProxy");
    auto& editor = dynamic_cast<TfmUserView&>(ui.Window());
    // Roles are kept for a proxy, so there is nothing to choose them for until one is selected.
    EXPECT_FALSE(editor.frmRoles->isEnabled());
    editor.frmUsers->SelectItemByCaption("HR");
    editor.frmUsers->SelectItemByCaption("SCOTT");
    EXPECT_TRUE(editor.frmRoles->isEnabled());
    TTreeList& proxies = editor.frmUsers->Selected();
    // The roles frame works for the proxy that has the focus. The focus therefore has to move
    // before a role is chosen, or the role goes to the other proxy.
    proxies.SetFocusedNode(RowWithText(proxies, "HR"));
    editor.frmRoles->SelectItemByCaption("CONNECT");
    proxies.SetFocusedNode(RowWithText(proxies, "SCOTT"));
    // CONNECT was given to HR a moment ago; the frame must show the list of SCOTT, which is still
    // empty.
    EXPECT_EQ(editor.frmRoles->SelectedCaptions(), QStringList());
    // Selecting the proxies has already marked the editor as changed. The mark is cleared to show
    // that a role alone sets it again.
    editor.SetModified(false);
    editor.frmRoles->SelectItemByCaption("RESOURCE");
    EXPECT_TRUE(editor.IsModified()) << "a role chosen for a proxy";
    proxies.SetFocusedNode(RowWithText(proxies, "HR"));
    EXPECT_EQ(editor.frmRoles->SelectedCaptions(), QStringList{"CONNECT"});
    // A proxy taken off the list takes only its own roles with it, and is put back without them.
    editor.frmUsers->SelectItemByCaption("BLANK");
    proxies.SetFocusedNode(RowWithText(proxies, "BLANK"));
    editor.frmRoles->SelectItemByCaption("CONNECT");
    editor.frmUsers->DeselectItemByCaption("BLANK");
    editor.frmUsers->SelectItemByCaption("BLANK");
    proxies.SetFocusedNode(RowWithText(proxies, "BLANK"));
    EXPECT_EQ(editor.frmRoles->SelectedCaptions(), QStringList());
    // BLANK ends up off the list, so no statement for it may appear among the two below.
    editor.frmUsers->DeselectItemByCaption("BLANK");
    proxies.SetFocusedNode(RowWithText(proxies, "HR"));
    EXPECT_EQ(editor.frmRoles->SelectedCaptions(), QStringList{"CONNECT"});
    ui.Click("aCompile");
    // One statement for each proxy, with its roles in the same statement. The roles are written in
    // double quotes and the proxies are not.
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER BOB GRANT CONNECT THROUGH HR WITH ROLE \"CONNECT\"",
                                        "ALTER USER BOB GRANT CONNECT THROUGH SCOTT WITH ROLE \"RESOURCE\""));
}

TEST_F(SecurityEditors, ANewUserStartsOnTheDefaultProfileAndIsGivenItsProxies)
{
    TDriver ui = New(ObjectKind::User);
    EXPECT_EQ(ui.Text("cbProfile"), "DEFAULT");
    ui.Set("frmAuth.edPassword", "hush").Set("frmAuth.edVerifyPassword", "hush").OpenPage("tsProxy");
    auto& editor = dynamic_cast<TfmUserView&>(ui.Window());
    editor.frmUsers->SelectItemByCaption("HR");
    ui.Click("aCompile");
    // Ends the test unless there are two statements, since both are read by index. CREATE USER has
    // to come first, because the grant alters a user who must exist by then.
    ASSERT_EQ(Executed().size(), 2) << Executed().join("\n").toStdString();
    EXPECT_TRUE(Executed()[0].contains("PROFILE DEFAULT")) << Executed()[0].toStdString();
    EXPECT_EQ(Executed()[1], "ALTER USER USER1 GRANT CONNECT THROUGH HR");
}

TEST_F(SecurityEditors, TheRolesOfProxiesCannotBeChosenOnceTheLastProxyIsTakenOff)
{
    Prepare({"CREATE USER BOB IDENTIFIED BY x", "ALTER USER BOB GRANT CONNECT THROUGH HR WITH ROLE CONNECT"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    ui.OpenPage("tsProxy");
    auto& editor = dynamic_cast<TfmUserView&>(ui.Window());
    // The proxy loaded with the user is enough to open the roles for choosing; nothing was clicked
    // yet.
    EXPECT_TRUE(editor.frmRoles->isEnabled());
    editor.frmUsers->DeselectItemByCaption("HR");
    EXPECT_FALSE(editor.frmRoles->isEnabled());
    // The roles shown must go with the proxy, or CONNECT would stay in a frame that belongs to
    // nobody.
    EXPECT_EQ(editor.frmRoles->SelectedCaptions(), QStringList());
    ui.Click("aCompile");
    // The revocation is a single statement; the role HR was granted with needs none of its own.
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_TRUE(Executed()[0].contains("REVOKE CONNECT THROUGH HR")) << Executed()[0].toStdString();
}

TEST_F(SecurityEditors, LookingThroughTheProxiesShowsTheRolesOfEachAndChangesNothing)
{
    Prepare({"CREATE USER BOB IDENTIFIED BY x", "ALTER USER BOB GRANT CONNECT THROUGH HR WITH ROLE CONNECT",
             "ALTER USER BOB GRANT CONNECT THROUGH SCOTT"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    ui.OpenPage("tsProxy");
    auto& editor = dynamic_cast<TfmUserView&>(ui.Window());
    TTreeList& proxies = editor.frmUsers->Selected();
    // SCOTT is visited twice. The second visit follows HR and shows that CONNECT is cleared from
    // the frame again and does not leak into a proxy without roles.
    for (const auto& [proxy, roles] :
         {std::pair{"SCOTT", QStringList()}, {"HR", QStringList{"CONNECT"}}, {"SCOTT", QStringList()}}) {
        proxies.SetFocusedNode(RowWithText(proxies, proxy));
        EXPECT_EQ(editor.frmRoles->SelectedCaptions(), roles) << proxy;
        // Moving the focus refills the roles frame by code, which must not be mistaken for a
        // choice of the user.
        EXPECT_FALSE(editor.IsModified()) << proxy;
    }
    EXPECT_TRUE(editor.CompileObject());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(SecurityEditors, TheProxyPageFillsItsListsAndShowsAProxyGrantedMeanwhileOnARefresh)
{
    Prepare({"CREATE USER BOB IDENTIFIED BY x"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    ui.OpenPage("tsProxy");
    auto& editor = dynamic_cast<TfmUserView&>(ui.Window());
    EXPECT_EQ(editor.frmUsers->SelectedCaptions(), QStringList());
    // A user connects through others, never through itself.
    EXPECT_TRUE(editor.frmUsers->AvailableCaptions().contains("HR"));
    EXPECT_FALSE(editor.frmUsers->AvailableCaptions().contains("BOB"));
    // The list of proxies fills its box.
    EXPECT_GT(editor.frmUsers->height(), editor.gbProxyUsers->height() / 2);
    EXPECT_GT(editor.frmUsers->width(), editor.gbProxyUsers->width() / 2);

    // Grants the proxy behind the back of the open editor and empties the log, so the last check
    // sees only what the editor sends itself.
    Prepare({"ALTER USER BOB GRANT CONNECT THROUGH HR"});
    ui.Click("aRefreshObject");
    EXPECT_EQ(editor.frmUsers->SelectedCaptions(), QStringList{"HR"});
    EXPECT_FALSE(editor.IsModified());
    // A proxy alone, without roles, is a change.
    editor.frmUsers->SelectItemByCaption("SCOTT");
    EXPECT_TRUE(editor.IsModified());
    ui.Click("aCompile");
    // HR came in with the refresh and counts as granted already. Sending it again would show up as
    // a second statement.
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER BOB GRANT CONNECT THROUGH SCOTT"));
}

TEST_F(SecurityEditors, TheQuotaAndTablespacePagesShowAQuotaChangedMeanwhileOnARefresh)
{
    Prepare({"CREATE USER BOB IDENTIFIED BY x DEFAULT TABLESPACE USERS QUOTA 100 ON USERS"});
    TDriver ui = Open(ObjectKind::User, "BOB");
    auto& editor = dynamic_cast<TfmUserView&>(ui.Window());
    ui.OpenPage("tsQuotas");
    // The quota grows by 100 before each refresh, 200, 300 and then 400, so every check can tell a
    // fresh value from the one shown before.
    Prepare({"ALTER USER BOB QUOTA 200 ON USERS"});
    ui.Click("aRefreshObject");
    EXPECT_EQ(RowWithText(*editor.tlQuotas, "USERS")->Text(TfmUserView::ColQuota), "200");
    ui.OpenPage("tsTablespace");
    Prepare({"ALTER USER BOB QUOTA 300 ON USERS"});
    ui.Click("aRefreshObject");
    EXPECT_EQ(ui.Text("cbDefaultQuota"), "300");
    EXPECT_FALSE(editor.IsModified());
    // Refreshed away from both pages, the quotas that they showed are not sent back over a newer one.
    ui.OpenPage("tsObject");
    Prepare({"ALTER USER BOB QUOTA 400 ON USERS"});
    ui.Click("aRefreshObject");
    // If the quota of 300 seen last were still held as a change, this compile would add QUOTA 300
    // ON USERS and undo the 400.
    ui.Click("chLocked").Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER USER BOB ACCOUNT LOCK"));
}

TEST_F(SecurityEditors, TheProxyPageIsOfferedFromOracle9i)
{
    // The page appears at the value of Oracle9i itself, not above it; 81700 is a version below the
    // bound.
    for (const auto& [version, shown] : {std::pair(81700, false), {Oracle9i, true}}) {
        Database.ServerVersion = version;
        TDriver ui = Open(ObjectKind::User, "SCOTT");
        EXPECT_EQ(ui.IsShown("tsProxy"), shown) << version;
        ui.Window().close();
        Settle();
    }
}

TEST_F(SecurityEditors, ThePasswordIsMaskedInTheLogOfChanges)
{
    Database.MetaLog = true;
    // Logging has to be switched on and taken up by the server before the compile, or the file
    // would hold nothing to examine.
    Server().AfterRepositoryLoaded();
    TDriver ui = New(ObjectKind::User);
    ui.Set("frmAuth.edPassword", "hush").Set("frmAuth.edVerifyPassword", "hush").Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    const QString log = ReadBytes(Database.MetaLogFile);
    // Proves first that the statement did reach the log. Without this, the absence of the password
    // would also hold for an empty file.
    EXPECT_TRUE(log.contains("CREATE USER USER1")) << log.toStdString();
    EXPECT_FALSE(log.contains("hush"));
}

TEST_F(SecurityEditors, ChoosingGlobalForANewUserFillsTheNameFromItsParts)
{
    TDriver ui = New(ObjectKind::User);
    // Choosing the method already fills the name with a country. The common name added next goes
    // in front of it and does not replace it.
    EXPECT_EQ(ui.Set("frmAuth.rgAuth", 2).Text("frmAuth.edExternal"), "C=US");
    ui.Set("frmAuth.edCommonName", "Bob");
    EXPECT_EQ(ui.Text("frmAuth.edExternal"), "CN=Bob, C=US");
}

TEST(X500Name, KeepsTheBlanksInsideItsValues)
{
    // Blanks around a key, its sign and the commas are dropped, while those inside John Smith
    // stay. Keys count in either case.
    const TX500Name name = TX500Name::Parse(" cn = John Smith ,O=Acme Ltd, ou=Sales,C=GB");
    EXPECT_EQ(name.CommonName, "John Smith");
    EXPECT_EQ(name.Organization, "Acme Ltd");
    EXPECT_EQ(name.Unit, "Sales");
    EXPECT_EQ(name.Country, "GB");
    TX500Name edited = name;
    edited.Locality = "Leeds";
    // Written in a fixed order whatever the order read: the text had O before OU, and the result
    // has OU before O, with the new L ahead of C.
    EXPECT_EQ(edited.Text(), "CN=John Smith, OU=Sales, O=Acme Ltd, L=Leeds, C=GB");
    // Of a part given twice the first counts; a piece without its sign is no part.
    const TX500Name repeated = TX500Name::Parse("OU=Sales, OU=North, junk, cn=Ann");
    EXPECT_EQ(repeated.Unit, "Sales");
    EXPECT_EQ(repeated.CommonName, "Ann");
    // Parts without a value are left out altogether, so no empty O= or C= appears.
    EXPECT_EQ(repeated.Text(), "CN=Ann, OU=Sales");
}

TEST_F(SecurityEditors, TheX500PartsFollowTheNameAndWriteItBack)
{
    TDriver ui = New(ObjectKind::User);
    // The whole name is set first and is split into its parts; then a single part is changed,
    // which has to rebuild the name without losing the others.
    ui.Set("frmAuth.rgAuth", 2).Set("frmAuth.edExternal", "CN=John Smith, O=Acme");
    EXPECT_EQ(ui.Text("frmAuth.edCommonName"), "John Smith");
    EXPECT_EQ(ui.Text("frmAuth.edOrganization"), "Acme");
    ui.Set("frmAuth.edLocality", "Leeds");
    EXPECT_EQ(ui.Text("frmAuth.edExternal"), "CN=John Smith, O=Acme, L=Leeds");
    // The country is picked from its list whichever case it is typed in.
    ui.Set("frmAuth.edExternal", "CN=Ann, c=gb");
    EXPECT_EQ(ui.Text("frmAuth.cbCountry"), "GB");
    // The apostrophe has to be doubled inside an SQL literal, so CN=O'Brien is sent as
    // 'CN=O''Brien'.
    ui.Set("frmAuth.edExternal", "CN=O'Brien");
    ui.Click("aCompile");
    // value(0) gives an empty text if nothing was sent, so the check fails with a message where an
    // index would read past the end.
    EXPECT_TRUE(Executed().value(0).contains("GLOBALLY AS 'CN=O''Brien'")) << Executed().value(0).toStdString();
}

// All kinds

TEST_F(SecurityEditors, SendScriptsThatPassTheOutsideGrammar)
{
    // Nothing empties the log in this test, so the statements of all editors gather in it. An
    // unnamed editor lives until the end of its statement, which is enough for one compile.
    New(ObjectKind::Context).Set("cbPackageSchema", "SCOTT").Set("rgContextType", 1).Click("aCompile");
    New(ObjectKind::Role).Set("frmAuth.rgAuth", 1).Click("aCompile");
    New(ObjectKind::Role).Set("frmAuth.edPassword", "p").Set("frmAuth.edVerifyPassword", "p").Click("aCompile");
    // Kept in a variable because it is compiled twice: the first compile creates the profile and
    // the second alters it. The user below is likewise created once and altered twice.
    TDriver profile = New(ObjectKind::Profile);
    profile.Set("cbIdleTime", "30").Set("cbPasswordLifetime", "0.5").Click("aCompile");
    profile.Set("cbIdleTime", "UNLIMITED").Click("aCompile");
    TDriver user = New(ObjectKind::User);
    user.Set("frmAuth.edPassword", "p").Set("frmAuth.edVerifyPassword", "p").Set("cbDefault", "USERS");
    user.Set("cbDefaultQuota", "1048576").Set("cbTemporary", "TEMP").Click("frmAuth.chExpired").Click("aCompile");
    user.Click("chLocked").Set("cbDefaultQuota", "UNLIMITED").Click("aCompile");
    user.Set("frmAuth.rgAuth", 2).Set("frmAuth.edExternal", "CN=Bob, O=Acme").Click("aCompile");
    const QStringList sent = Executed();
    // One statement from the context, two from the roles, two from the profile and three from the
    // user make eight. A smaller number would mean that a compile was refused and its script not
    // examined.
    EXPECT_EQ(sent.size(), 8) << sent.join("\n").toStdString();
    // Each gap names a text that the outside grammar does not take, the reason, and a wording that
    // it does take.
    const QList<TGrammarGap> gaps{{"PROFILE DEFAULT", "the profile DEFAULT needs no quotes", "PROFILE P"},
                                  {"ALTER PROFILE", "an unknown statement", "CREATE PROFILE"}};
    // join puts the separator between the statements but not after the last one, which therefore
    // gets its semicolon here.
    EXPECT_TRUE(IsValidOracleScript(sent.join(";\r\n") + ";", gaps));
}

using GalleryEditors = TEditorTest;

// Makes no comparisons of its own; it hands each of the four editors to SavePages under a separate
// name. The alias gives the test its own suite name, so a filter can run or skip it apart from the
// others.
TEST_F(GalleryEditors, Security)
{
    SavePages(Sized(Open(ObjectKind::User, "SCOTT").Window()), "editors-user");
    SavePages(Sized(Open(ObjectKind::Role, "CONNECT").Window()), "editors-role");
    SavePages(Sized(New(ObjectKind::Profile).Window()), "editors-profile");
    SavePages(Sized(Open(ObjectKind::Context, "EMP_CONTEXT").Window()), "editors-context");
}

TEST(ProfileDays, AreShownInTheUsersFormatAndSentWithTenDecimals)
{
    // German writes a comma for the decimals, so a result that ignored the user's format would
    // differ from the expected text.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(ShowDaysLimit("0.5"), "0,5");
    // About one hour, 1 / 24 of a day. Rounding it for display would make the untouched limit
    // differ from the stored one.
    EXPECT_EQ(ShowDaysLimit("0.0416666667"), "0,0416666667") << "every decimal the server keeps";
    EXPECT_EQ(ShowDaysLimit("180"), "180");
    EXPECT_EQ(ShowDaysLimit("unlimited"), "unlimited");
    // The first argument is read in the user's format, and the second is the decimal sign to
    // write: "0,5" becomes 0.5000000000 with a point, and "2" becomes 2,0000000000 with a comma.
    EXPECT_EQ(StoreDaysLimit("0,5", "."), "0.5000000000");
    EXPECT_EQ(StoreDaysLimit("DEFAULT", "."), "DEFAULT");
    // What is not a plain number, such as a keyword or this expression, is passed on as it stands
    // and gets no decimals.
    EXPECT_EQ(StoreDaysLimit("1/24", ","), "1/24");
    EXPECT_EQ(StoreDaysLimit("2", ","), "2,0000000000");
    QLocale::setDefault(QLocale::c());
}

} // namespace
} // namespace quillon::test
