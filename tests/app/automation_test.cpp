// Other programs drive the program over a session bus of the test's own: gdbus is the client, and the program's windows
// run in this process, where the test answers its wizards and questions.

#include "app/automation_bus.h"
#include "app/main_window.h"
#include "app/support/private_bus.h"
#include "app/windows.h"
#include "controls/support/dialog_script.h"
#include "explorer/explorer.h"
#include "metadata/database/repository.h"
#include "registration/database_options.h"
#include "registration/ora_wizard.h"
#include "server/database_lists.h"
#include "server/explorer_routes.h"
#include "server/hooks.h"
#include "services/backup/backup_wizard.h"
#include "services/backup/restore_wizard.h"
#include "services/gather_stats/gathering_statistics.h"
#include "services/wizards/service_consts.h"
#include "services/wizards/service_wizard.h"
#include "shell/hooks.h"
#include "shell/support/shell_test.h"

#include <QDBusConnection>

#include <QRegularExpression>

namespace quillon {
namespace {

using namespace test;

// The result of a wizard call that failed, kept as text because the tests compare the replies as
// gdbus prints them.
constexpr char Fail[] = "-2147467259";

// Serves the automation object from this process on a private bus. The main window exists as soon
// as the fixture does, but the program counts as still starting until a test calls Start(), and
// until then calls other than IsReady are refused. A test that wants its calls carried out
// therefore begins with Start().
class Automation : public TShellTest {
protected:
    Automation()
    {
        // The hooks, the window classes and the two automation flags are in place before the main
        // window is made, so that its construction already sees them.
        InstallServerHooks();
        RegisterAllWindows();
        ShellHooks().IsAutomationServer = true;
        Settings.StartedForAutomation = true;
        m_window = CreateForm<TfmMain>();
        // The name given to the connection is the one by which the destructor drops it. Serve()
        // answers an empty text on success and otherwise the reason of the refusal.
        m_bus.emplace(QDBusConnection::connectToBus(Bus.Address(), "automation"));
        EXPECT_EQ(m_bus->Serve(), "");
    }

    ~Automation() override
    {
        // The served object has to go first. As a member it would be destroyed only after this
        // body, when the name of its connection had already been dropped.
        m_bus.reset();
        QDBusConnection::disconnectFromBus("automation");
    }

    /// The main window has been made, as the start-up does it.
    static void Start() { SetAppReady(); }

    // Null when no database has the alias, so the tests use the answer as a truth value too.
    TOraDatabase* Registered(const QString& alias) const { return dmGlobal().GetDatabases().FindByAlias(alias); }
    int RegisteredCount() const { return dmGlobal().GetDatabases().Count(); }

    /// A template of the statistics wizard for the table SCOTT.EMP of the database.
    QString StatisticsTemplate(TOraDatabase& database, const QString& name = "emp.gmt") const
    {
        // The wizard is opened by the explorer's own route with EMP selected, and is never run:
        // saving what it shows is what makes the template. The file remembers the database given
        // here, and a silent run for another alias is refused because of it.
        routes::explorer::GatherStatistics(database, {TExplorerObject(&database, ObjectKind::Table, "EMP", "SCOTT")});
        auto* wizard = FindFormOfClass<TfmGatheringStatistics>();
        EXPECT_NE(wizard, nullptr);
        const QString fileName = TempPath(name);
        wizard->SaveTemplate(fileName);
        // Closed and settled before the file is used, so that the calls which follow do not meet a
        // wizard left open here.
        wizard->close();
        Settle();
        return fileName;
    }

    // What the sandbox has recorded for DBMS_STATS. An empty list is the tests' proof that a call
    // gathered nothing, whatever its reply says.
    QStringList StatisticsBlocks() const { return Sandbox.Journal("DBMS_STATS"); }

    TPrivateBus Bus;
    // Optional because it can be made only in the constructor's body, once the windows are
    // registered, and has to be ended before the members are destroyed. Standing after Bus, it is
    // also destroyed before it.
    std::optional<TAutomationBus> m_bus;

private:
    FormPtr<TfmMain> m_window;
};

TEST_F(Automation, AnswersPendingUntilTheStartUpHasFinishedAndRefusesOtherCallsMeanwhile)
{
    // A client may poll IsReady during the start-up, so it answers a code and not an error. gdbus
    // prints a reply as a tuple, and the comma before the bracket marks a tuple of one value.
    EXPECT_EQ(Bus.Call("IKeshBase.IsReady").Reply, "(-2147483638,)");
    const TBusReply early = Bus.Call("IQuillonInterface.UnregisterDatabase", {"ORCL"});
    EXPECT_THAT(early.Error, Contains("org.kesh.BaseManager.Error.NotReady"));
    EXPECT_THAT(early.Error, Contains("call IsReady until it answers 0"));
    Start();
    EXPECT_EQ(Bus.Call("IKeshBase.IsReady").Reply, "(0,)");
    // The early call was refused and not put off: ORCL is still registered once the start-up has
    // finished.
    EXPECT_TRUE(Registered("ORCL"));
}

TEST_F(Automation, CallsThatTheObjectCannotTakeGetAnErrorAndTheProgramGoesOn)
{
    Start();
    struct Case {
        QString Method;
        QStringList Arguments;
        QString Error;
    };
    // The first case fails on the signature, "s" against "sisb". The second passes it, since 300
    // fits the type i, and fails on the narrower range of the mode. The errors are matched as
    // parts of the text, because the client adds words of its own.
    const Case cases[] = {
        {"IOraQuillonInterface.BackupDatabase",
         {"ORCL"},
         "InvalidArgs: BackupDatabase(Database: s, Mode: i, Template: s, Success: b) takes arguments of the types "
         "\"sisb\", and was given \"s\"."},
        {"IOraQuillonInterface.StatisticsWizard",
         {"ORCL", "300", "", "false"},
         "InvalidArgs: StatisticsWizard: Mode is a signed byte, from -128 to 127; 300 is not one."},
        {"IQuillonInterface.Unregister", {"ORCL"}, "UnknownMethod: There is no method Unregister in "},
        // A method is served only under its own interface.
        {"IKeshBase.DatabaseRegistrationInfo",
         {"Nothing"},
         "UnknownMethod: There is no method DatabaseRegistrationInfo in org.kesh.BaseManager.IKeshBase"},
        // Declared for the clients, and not served.
        {"IKeshTemplateWizard.CreateTemplate", {"x.gmt"}, "UnknownInterface"},
    };
    for (const Case& c : cases) {
        const TBusReply reply = Bus.Call(c.Method, c.Arguments);
        EXPECT_EQ(reply.Reply, "") << c.Method;
        EXPECT_THAT(reply.Error, Contains(c.Error)) << c.Method;
    }
    // gdbus makes the arguments fit the method; dbus-send sends them as they are written.
    const TBusReply mistyped = Bus.RunClient(
        "dbus-send",
        {"--session", "--print-reply", QString("--dest=") + TAutomationBus::ServiceName, TAutomationBus::ObjectPath,
         "org.kesh.BaseManager.IQuillonInterface.RegisterDatabase", "int32:1", "string:ORCL"});
    // The first argument was sent as an int32, so the signature arrives as "is" and the call is
    // refused before any wizard opens.
    EXPECT_THAT(mistyped.Error, Contains("RegisterDatabase(Host: s, Database: s) takes arguments of the types \"ss\", "
                                         "and was given \"is\"."));
    // After all the refusals the object still answers, and the fixture's one registration is
    // neither gone nor doubled.
    EXPECT_EQ(Bus.Call("IKeshBase.IsReady").Reply, "(0,)");
    EXPECT_EQ(RegisteredCount(), 1);

    // Introspection lists the three interfaces with their arguments.
    const TBusReply described =
        Bus.Run({"--dest", TAutomationBus::ServiceName, "--object-path", TAutomationBus::ObjectPath, "--method",
                 "org.freedesktop.DBus.Introspectable.Introspect"});
    for (const char* text :
         {"org.kesh.BaseManager.IKeshBase", "org.kesh.BaseManager.IQuillonInterface",
          "org.kesh.BaseManager.IOraQuillonInterface", R"(<arg name="Log" type="s" direction="out"/>)"})
        EXPECT_THAT(described.Reply, Contains(text)) << described.Error;
    // Each kind of method declares the type of its result.
    const auto method = [&](const QString& name) {
        // Cuts out the text from the opening tag of the method to its closing tag, so that a
        // result type found in it cannot belong to a neighbour. The name is searched with its
        // quotes, so RegisterDatabase is not found within UnregisterDatabase. A method that is not
        // listed gives an empty text, which fails the match below.
        const qsizetype start = described.Reply.indexOf(QString(R"(<method name="%1">)").arg(name));
        return start < 0 ? QString() : described.Reply.mid(start, described.Reply.indexOf("</method>", start) - start);
    };
    for (const auto& [name, result] : {std::pair{"UnregisterDatabase", "i"}, std::pair{"RegisterDatabase", "b"},
                                       std::pair{"BackupDatabase", "i"}, std::pair{"IsReady", "i"}})
        EXPECT_THAT(method(name), Contains(QString(R"(<arg name="Result" type="%1" direction="out"/>)").arg(result)))
            << name;
}

TEST_F(Automation, EndsWhenItsClientsHaveGoneOrTheBusHas)
{
    Start();
    bool ended = false;
    // Without a linger time the end is due as soon as the last client leaves. The news comes
    // through the event loop, so the test waits for the flag instead of reading it at once.
    m_bus->LingerMs = 0;
    m_bus->OnClientsGone = [&] { ended = true; };
    // Each gdbus is a client of its own, which leaves the bus once it has its answer.
    EXPECT_EQ(Bus.Call("IKeshBase.IsReady").Reply, "(0,)");
    EXPECT_TRUE(WaitFor([&] { return ended; }));

    // A second bus, which can be ended under its server without taking the fixture's bus along.
    // The optional lets the test choose that moment; the loss of the bus is then reported through
    // the same callback as the leaving of the clients.
    std::optional<TPrivateBus> another(std::in_place);
    TAutomationBus other(QDBusConnection::connectToBus(another->Address(), "another"));
    ASSERT_EQ(other.Serve(), "");
    bool lost = false;
    other.OnClientsGone = [&] { lost = true; };
    another.reset();
    EXPECT_TRUE(WaitFor([&] { return lost; }));
    QDBusConnection::disconnectFromBus("another");
}

TEST_F(Automation, ASecondServerOnTheSameBusIsRefusedAndTheFirstGoesOnServing)
{
    Start();
    {
        // The second server lives in this block only, so it is gone before its connection is
        // dropped. The call after the block shows that neither its refusal nor its end took the
        // service name from the first.
        TAutomationBus second(QDBusConnection::connectToBus(Bus.Address(), "second"));
        EXPECT_EQ(second.Serve(),
                  QString("Another program already serves %1 on this bus.").arg(TAutomationBus::ServiceName));
    }
    QDBusConnection::disconnectFromBus("second");
    EXPECT_EQ(Bus.Call("IKeshBase.IsReady").Reply, "(0,)");
}

TEST_F(Automation, RegistersADatabaseAndTheDatabasesOfAHostThroughTheWizard)
{
    Start();
    {
        // The answers are laid down before the call, because the reply comes only after the wizard
        // has closed. IsDone() then tells that the expected dialog did appear.
        TDialogScript dialogs;
        dialogs.Expect<TfmOraRegDBWizard>([](TDriver& ui) {
            // It starts from the registration of the alias.
            EXPECT_TRUE(ui.IsChecked("cbRegisterSingle"));
            EXPECT_EQ(ui.Text("edLogin"), "SCOTT");
            ui.Type("cbHost", "Lab").Click("buNext").Click("buNext");
            ui.Type("cbDBName", "ORCL").Set("edAlias", "Work").Click("buNext");
        });
        EXPECT_EQ(Bus.Call("IQuillonInterface.RegisterDatabase", {"", "ORCL"}).Reply, "(true,)");
        EXPECT_TRUE(dialogs.IsDone());
    }
    ASSERT_TRUE(Registered("Work"));
    // The alias is new but the database is the same: ORCL and Work now share one name.
    EXPECT_EQ(*Registered("Work")->Name, *Database.Name);

    // Without a registration of the alias it starts from the last one of the group; cancelled, the wizard has still
    // run.
    Registered("Work")->Login = "HR";
    // The login HR tells Work from ORCL, whose login is SCOTT. Work was registered under the host
    // Lab, so a call for Lab starts with HR, while Nowhere has no registration to start from and
    // the login is empty. Both wizards are cancelled, which leaves the count at 2.
    for (const auto& [host, login] : {std::pair{"Lab", "HR"}, std::pair{"Nowhere", ""}}) {
        TDialogScript dialogs;
        // The copy is needed because a lambda cannot capture a structured binding by its name
        // before C++20.
        dialogs.Expect<TfmOraRegDBWizard>([login = login](TDriver& ui) {
            EXPECT_EQ(ui.Text("edLogin"), login);
            ui.Click("buCancel");
        });
        EXPECT_EQ(Bus.Call("IQuillonInterface.RegisterDatabase", {host, "Nothing"}).Reply, "(true,)");
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(RegisteredCount(), 2);

    {
        TDialogScript dialogs;
        dialogs.Expect<TfmOraRegDBWizard>([](TDriver& ui) {
            // For a host the wizard starts with the single registration unchecked, and the
            // databases are picked from a list. Only ORCL2 is chosen, so the count grows by one.
            EXPECT_FALSE(ui.IsChecked("cbRegisterSingle"));
            ui.Click("buNext").Click("buNext").Set("dlDatabases", QStringList{"ORCL2"}).Click("buNext");
            ui.Click("buNext");
        });
        EXPECT_EQ(Bus.Call("IQuillonInterface.RegisterHost", {"", "Work"}).Reply, "(true,)");
        EXPECT_TRUE(dialogs.IsDone());
    }
    // An assertion and not an expectation, because reading item 2 below needs the third entry,
    // which follows ORCL and Work.
    ASSERT_EQ(RegisteredCount(), 3);
    EXPECT_EQ(*dmGlobal().GetDatabases().GetItem(2).Name, "ORCL2");
}

TEST_F(Automation, UnregistersADatabaseAndAHostWhenTheUserAgrees)
{
    Start();
    // ORCL and Other form the group Lab, while Spare stays outside it. Spare can thus be removed
    // alone, from 3 to 2, before the group takes the remaining two at once.
    Database.Host = "Lab";
    Register("Other", Sandbox).Host = "Lab";
    Register("Spare", Sandbox);

    // Aliases are compared as they are written; nothing matches, nothing is asked.
    EXPECT_EQ(Bus.Call("IQuillonInterface.UnregisterDatabase", {"other"}).Reply, "(0,)");
    EXPECT_EQ(Bus.Call("IQuillonInterface.UnregisterHost", {"lab"}).Reply, "(0,)");
    EXPECT_EQ(RegisteredCount(), 3);
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Unregister database 'Spare'?", ModalResult::No)
            .ExpectMessage("Unregister database 'Spare'?", ModalResult::Yes);
        // The answer is 0 whether the user declines or agrees, so the reply does not tell what was
        // done. The registrations have to be looked at after each call.
        EXPECT_EQ(Bus.Call("IQuillonInterface.UnregisterDatabase", {"Spare"}).Reply, "(0,)");
        EXPECT_TRUE(Registered("Spare"));
        EXPECT_EQ(Bus.Call("IQuillonInterface.UnregisterDatabase", {"Spare"}).Reply, "(0,)");
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_FALSE(Registered("Spare"));
    {
        TDialogScript dialogs;
        // One question covers the whole group: a single Yes removes both of its databases.
        dialogs.ExpectMessage("Are you sure you want to unregister database group 'Lab'?", ModalResult::Yes);
        EXPECT_EQ(Bus.Call("IQuillonInterface.UnregisterHost", {GetDatabaseHostCaption(Database)}).Reply, "(0,)");
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(RegisteredCount(), 0);
}

TEST_F(Automation, ShowsTheRegistrationInformationOfTheAliasOnly)
{
    Start();
    Register("Other", Sandbox);
    {
        TDialogScript dialogs;
        dialogs.Expect<TfmOraRegDBOptions>([](TDriver& ui) {
            EXPECT_EQ(ui.Text("edAlias"), "Other");
            // After the renaming no registration is called Other, which is why the last call below
            // finds nothing to show.
            ui.Set("edAlias", "Renamed").Click("buOK");
        });
        EXPECT_EQ(Bus.Call("IQuillonInterface.DatabaseRegistrationInfo", {"Other"}).Reply, "(0,)");
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_TRUE(Registered("Renamed"));
    // No dialog for an alias that is not registered.
    EXPECT_EQ(Bus.Call("IQuillonInterface.DatabaseRegistrationInfo", {"Other"}).Reply, "(0,)");
}

TEST_F(Automation, RunsTheStatisticsWizardSilentlyFromATemplateAndAnswersItsLogAndResult)
{
    Start();
    const QString fileName = StatisticsTemplate(Database);
    // The arguments are the alias, the mode, the template and the flag Success, and mode 0 runs
    // without the wizard. The reply holds the result, the template, the flag and the log. The flag
    // goes in as false, so the true that comes back was set by the run.
    const QString reply = Bus.Call("IOraQuillonInterface.StatisticsWizard", {"ORCL", "0", fileName, "false"}).Reply;
    EXPECT_TRUE(reply.startsWith(QString("(0, '%1', true, ").arg(fileName))) << reply;
    EXPECT_THAT(reply, Contains("End of operation!"));
    // gdbus prints a text in single quotes, or in double quotes when it contains a single quote,
    // so the pattern takes either.
    EXPECT_TRUE(QRegularExpression(", true, ['\"]=+ START OF LOG").match(reply).hasMatch())
        << "the log starts with its first line: " << reply;
    ASSERT_EQ(StatisticsBlocks().size(), 1);
    EXPECT_THAT(StatisticsBlocks()[0], Contains("tabname          => 'EMP'"));

    // A failed run answers the failure in the result, the flag and the log.
    Sandbox.Fail("DBMS_STATS", 20000, "ORA-20000: refused");
    // This time the flag goes in as true, so that the false in the reply can only come from the
    // failed run.
    const QString failed = Bus.Call("IOraQuillonInterface.StatisticsWizard", {"ORCL", "0", fileName, "true"}).Reply;
    EXPECT_TRUE(failed.startsWith(QString("(%1, '%2', false, ").arg(Fail, fileName))) << failed;
    EXPECT_THAT(failed, Contains("refused"));
}

TEST_F(Automation, ASilentRunNeedsATemplateAndARegisteredAliasAsItIsWritten)
{
    Start();
    const QString fileName = StatisticsTemplate(Database);
    // Registered on the same sandbox as ORCL, so the two differ for the run by their alias and not
    // by what they connect to.
    TOraDatabase& umlaut = Register("Prüfung", Sandbox);
    struct Case {
        QStringList Arguments;
        QString Reply;
    };
    // The cases fix the order of the checks: a template must be named, then it must exist, and
    // only then is the alias looked up. The fourth case has both a wrong alias and a missing file,
    // and gets the message about the file. In the last one the file exists, so the alias is
    // reached, and Success turns from true to false.
    const Case cases[] = {
        // Without a usable template nothing runs: Success stays as it came, and the log tells why.
        {{"ORCL", "0", "", "true"}, QString("(%1, '', true, 'A run without the wizard needs a template.')").arg(Fail)},
        {{"ORCL", "0", "", "false"},
         QString("(%1, '', false, 'A run without the wizard needs a template.')").arg(Fail)},
        {{"ORCL", "0", TempPath("none.gmt"), "true"},
         QString("(%1, '%2', true, \"The template '%2' does not exist.\")").arg(Fail, TempPath("none.gmt"))},
        {{"orcl", "0", TempPath("none.gmt"), "true"},
         QString("(%1, '%2', true, \"The template '%2' does not exist.\")").arg(Fail, TempPath("none.gmt"))},
        // Unattended, a mistyped alias runs nothing on another database.
        {{"orcl", "0", fileName, "true"},
         QString("(%1, '%2', false, \"No database is registered with the alias 'orcl'.\")").arg(Fail, fileName)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bus.Call("IOraQuillonInterface.StatisticsWizard", c.Arguments).Reply, c.Reply) << c.Arguments[2];
    // One look after the loop is enough, since a block run by any of the cases would still be in
    // the journal.
    EXPECT_TRUE(StatisticsBlocks().isEmpty());

    // Nor does a template saved for another registered database take the run there.
    EXPECT_EQ(Bus.Call("IOraQuillonInterface.StatisticsWizard", {"Prüfung", "0", fileName, "true"}).Reply,
              QString("(%1, '%2', false, \"The template '%2' was saved for the database 'ORCL', not for 'Prüfung'.\")")
                  .arg(Fail, fileName));
    EXPECT_TRUE(StatisticsBlocks().isEmpty());

    // An alias beyond ASCII is found as it is written.
    const QString own = StatisticsTemplate(umlaut, "umlaut.gmt");
    // The same alias now comes with a template saved for itself, and the run succeeds. The refusal
    // before was thus due to the template's database and not to the letters of the alias.
    const QString reply = Bus.Call("IOraQuillonInterface.StatisticsWizard", {"Prüfung", "0", own, "false"}).Reply;
    EXPECT_TRUE(reply.startsWith("(0, ")) << reply;
    EXPECT_EQ(StatisticsBlocks().size(), 1);
}

TEST_F(Automation, AnInteractiveRunOfAnUnknownAliasOpensTheWizardOnTheFirstDatabase)
{
    Start();
    Register("Other", Sandbox);
    // Any mode but 0 is interactive, to both ends of a signed byte.
    for (const char* mode : {"1", "-128", "127"}) {
        TDialogScript dialogs;
        dialogs.Expect<TfmGatheringStatistics>([](TDriver& ui) {
            // ORCL is the fixture's registration and stands before Other. An unknown alias is no
            // error here, where a user sees the database and can change it, whereas the silent run
            // refuses it.
            EXPECT_EQ(ui.Find<QComboBox>("cbDatabases").currentText(), "ORCL");
            EXPECT_FALSE(ui.Find<QWidget>("bTemplates").isVisible());
            ui.Click("buCancel");
        });
        // After "--" a negative number is an argument, not an option of the client.
        const TBusReply reply =
            Bus.Run({"--dest", TAutomationBus::ServiceName, "--object-path", TAutomationBus::ObjectPath, "--method",
                     QString(TAutomationBus::InterfacePrefix) + "IOraQuillonInterface.StatisticsWizard", "--timeout",
                     "600", "--", "Nothing", mode, "", "false"});
        // Cancelling the wizard is no failure: the result is 0, the flag comes back as true, and
        // the log is empty.
        EXPECT_EQ(reply.Reply, "(0, '', true, '')") << mode << ": " << reply.Error.toStdString();
        EXPECT_TRUE(dialogs.IsDone()) << mode;
    }
}

TEST_F(Automation, AnInteractiveRunOfAKnownAliasOpensTheWizardOnThatDatabase)
{
    Start();
    // The alias asked for belongs to the second registration. With the first one, a match could
    // not be told from the fallback to the first database that an unknown alias gets.
    TSandboxDatabase second("ORCL2");
    Register("Other", second);
    TDialogScript dialogs;
    dialogs.Expect<TfmGatheringStatistics>([](TDriver& ui) {
        EXPECT_EQ(ui.Find<QComboBox>("cbDatabases").currentText(), "Other");
        ui.Click("buCancel");
    });
    EXPECT_EQ(Bus.Call("IOraQuillonInterface.StatisticsWizard", {"Other", "1", "", "false"}).Reply,
              "(0, '', true, '')");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(Automation, AnInteractiveRunAnswersTheTemplateThatTheUserSaved)
{
    Start();
    TDialogScript dialogs;
    dialogs.Expect<TfmGatheringStatistics>([](TDriver& ui) {
        auto& wizard = dynamic_cast<TfmGatheringStatistics&>(ui.Window());
        // Goes straight to the last page, as the choices on the pages between do not matter for
        // the saving.
        wizard.pcWizard->SetActivePage(wizard.tsFinish);
        // The dialog for the file opens from within the click on buNext, so its script has to
        // exist before that click, nested in the answer to the wizard.
        TDialogScript save;
        save.Expect<TfmSaveTemplateDlg>([](TDriver& dialog) { dialog.Type("feFilename", "nightly").Click("buSave"); });
        ui.Click("buNext");
    });
    const QString reply = Bus.Call("IOraQuillonInterface.StatisticsWizard", {"ORCL", "1", "", "false"}).Reply;
    EXPECT_TRUE(dialogs.IsDone());
    // The user typed no more than "nightly": the folder and the ending .gmt were added, and the
    // caller gets the full name although it passed an empty one.
    EXPECT_THAT(reply, Contains(QString(", '%1', ").arg(DefaultTemplateFolder() + "nightly.gmt"))) << reply;
    // Finishing the wizard in this mode leaves a saved template and gathers nothing.
    EXPECT_TRUE(StatisticsBlocks().isEmpty());
}

TEST_F(Automation, TheBackupAndRestoreWizardsOpenForTheirCalls)
{
    Start();
    // One script holds both wizards in the order of the two calls below.
    TDialogScript dialogs;
    dialogs.Expect<TfmOraBackupDatabase>([](TDriver& ui) {
        EXPECT_TRUE(ui.Find<QWidget>("bTemplates").isVisible());
        ui.Click("buCancel");
    });
    dialogs.Expect<TfmOraRestoreDatabase>([](TDriver& ui) {
        EXPECT_FALSE(ui.Find<QWidget>("bTemplates").isVisible());
        ui.Click("buCancel");
    });
    // The two modes, 10 and 1, are both interactive, so a wizard opens for each call. With 10 the
    // backup wizard shows its template button, with 1 the restore wizard hides it.
    EXPECT_EQ(Bus.Call("IOraQuillonInterface.BackupDatabase", {"ORCL", "10", "", "false"}).Reply, "(0, '', true, '')");
    EXPECT_EQ(Bus.Call("IOraQuillonInterface.RestoreDatabase", {"ORCL", "1", "", "false"}).Reply, "(0, '', true, '')");
    EXPECT_TRUE(dialogs.IsDone());
}

} // namespace
} // namespace quillon
