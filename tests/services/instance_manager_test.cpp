/*
 * Checks the service control layer and the instance manager window without touching the machine's
 * own services. The first tests feed the parsing functions fixed text; the SystemdBackEnd tests
 * run the real TSystemdServiceControl against small shell scripts that record each call in one
 * file, so the calls and their order can be compared. The window tests replace the factory of
 * service controls with one that makes a TFakeServiceControl, whose state advances by one step per
 * read. Opening the window makes the fake, so a test opens the window first, then changes the
 * fake, then drives the window and polls until it no longer waits.
 */
#include "foundation/errors.h"
#include "foundation/support/write_faults.h"
#include "server/server.h"
#include "services/instances/instance_window.h"
#include "services/instances/service_control.h"
#include "shell/support/shell_test.h"

#include <QAbstractItemView>
#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;

TEST(ServiceControl, HostsStatesAndStartTypesMapAsTheWindowNeedsThem)
{
    for (const char* host : {"localhost", "(local)", "LOCALHOST", "(LOCAL)", "127.0.0.1", "::1"})
        EXPECT_TRUE(IsLocalHost(host)) << host;
    for (const char* host : {"dbhost", "127.0.0.2", ""})
        EXPECT_FALSE(IsLocalHost(host)) << host;
    // The codes are 1 stopped, 2 start pending, 3 stop pending and 4 running. A failed unit counts
    // as stopped, and one that reloads is still running.
    const std::pair<const char*, unsigned> states[] = {{"inactive", 1},     {"failed", 1}, {"activating", 2},
                                                       {"deactivating", 3}, {"active", 4}, {"reloading", 4}};
    for (const auto& [state, code] : states)
        EXPECT_EQ(ServiceStateOf(state), code) << state;
    // Here 2 is automatic, 3 on demand and 4 disabled. A unit that systemd calls disabled can
    // still be started by hand, so it maps to on demand; only a masked one, which systemd refuses
    // to start, maps to disabled.
    const std::pair<const char*, unsigned> types[] = {
        {"enabled", 2}, {"enabled-runtime", 2}, {"disabled", 3}, {"static", 3}, {"masked", 4}};
    for (const auto& [state, code] : types)
        EXPECT_EQ(StartTypeOf(state), code) << state;
    // The argv[] part holds the whole command line with its arguments, while path= has the program
    // alone. The value ends at the blank and semicolon after it, so ignore_errors and what follows
    // must not leak in.
    EXPECT_EQ(ExecStartCommandLine("{ path=/u01/oracle/bin/dbstart ; argv[]=/u01/oracle/bin/dbstart /u01/oracle ; "
                                   "ignore_errors=no ; start_time=[n/a] }"),
              "/u01/oracle/bin/dbstart /u01/oracle");
    // A command line that systemd gives without its argv part is shown as it stands.
    EXPECT_EQ(ExecStartCommandLine(" /u01/oracle/bin/dbstart "), "/u01/oracle/bin/dbstart");
    // Units are told apart by blank lines; the last one needs no blank line after it.
    const QList<QHash<QString, QString>> units = ParseShowOutput("Id=a.service\nDescription=A\n\n\nId=b.service");
    // Three line ends in a row make two blank lines between the units, which must not yield an
    // empty third unit.
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units[0].value("Description"), "A");
    EXPECT_EQ(units[1].value("Id"), "b.service");
}

TEST(ServiceControl, CommandLinesSplitOutsideQuotesAndComeBackWithABlankAfterEachPart)
{
    // The quoted path holds a blank that must not split it, and two blanks stand before -x.
    const QString line = R"("/opt/Oracle Home/bin/oracle" ORCL  -x)";
    const QStringList parts = SplitServiceParameters(line);
    // The quotes stay part of the first element. The second of the two blanks after ORCL closes an
    // empty part, so the list has four elements rather than three.
    EXPECT_EQ(parts, (QStringList{R"("/opt/Oracle Home/bin/oracle")", "ORCL", "", "-x"}));
    // Each part is followed by one blank, the empty one too, so ORCL, the empty part and -x give
    // back the two blanks between them. The result is the original line plus one blank at its end.
    EXPECT_EQ(JoinServiceParameters(parts), R"("/opt/Oracle Home/bin/oracle" ORCL  -x )");
}

TEST(ServiceControl, EveryHostIsListedAndTheReferenceAliasKeepsItsOwn)
{
    // The text covers an entry with two addresses, a commented entry, an alias in lower case and a
    // host that occurs twice.
    const QString tnsnames = "FIRST =\n"
                             "  (DESCRIPTION =\n"
                             "    (ADDRESS_LIST =\n"
                             "      (ADDRESS = (PROTOCOL = TCP)(HOST = alpha)(PORT = 1521))\n"
                             "      (ADDRESS = (PROTOCOL = TCP)(HOST = beta)(PORT = 1521)))\n"
                             "    (CONNECT_DATA = (SERVICE_NAME = first)))\n"
                             "# SECOND = (HOST = commented)\n"
                             "second =\n"
                             "  (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = gamma)(PORT = 1521))\n"
                             "    (CONNECT_DATA = (SID = s)))\n"
                             "THIRD = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = alpha)(PORT = 1)))\n";
    // The alias is asked for in capitals but written as "second", so the match ignores case.
    const TTnsHosts hosts = CollectTnsHosts(tnsnames, "SECOND");
    // Hosts come in the order of the file and once each: alpha of THIRD is already there from
    // FIRST, and the commented host is left out.
    EXPECT_EQ(hosts.Hosts, (QStringList{"alpha", "beta", "gamma"}));
    EXPECT_EQ(hosts.ReferenceHost, "gamma");
    // An alias with several addresses gives its first host, here alpha and not beta.
    EXPECT_EQ(CollectTnsHosts(tnsnames, "FIRST").ReferenceHost, "alpha");
    // An alias that is not in the file gives an empty reference host, not a failure.
    EXPECT_EQ(CollectTnsHosts(tnsnames, "NONE").ReferenceHost, "");
    // An IPC address has a key and no host, so there is nothing to list.
    EXPECT_TRUE(CollectTnsHosts("X = (DESCRIPTION = (ADDRESS = (PROTOCOL = IPC)(KEY = x)))", "X").Hosts.isEmpty());

    // A comment's parentheses count for nothing, and keywords written with blanks inside the parentheses are no
    // aliases.
    const QString written =
        "# OLD = (DESCRIPTION = (\n"
        "ORCL = ( DESCRIPTION = ( ADDRESS = ( PROTOCOL = TCP ) ( HOST = dbhost ) ( PORT = 1521 ) ) )\n"
        "TEST = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = testhost)(PORT = 1521)))\n";
    EXPECT_EQ(CollectTnsHosts(written, "ORCL").ReferenceHost, "dbhost");
    EXPECT_EQ(CollectTnsHosts(written, "TEST").ReferenceHost, "testhost");
    EXPECT_EQ(CollectTnsHosts(written, "TEST").Hosts, (QStringList{"dbhost", "testhost"}));
}

/// systemd as a stand-in systemctl and pkexec answer it: they write what they were called with, one call a line.
class SystemdBackEnd : public testing::Test {
protected:
    SystemdBackEnd()
    {
        // The shell takes the first pattern that matches, so the two cron.service cases must stand
        // before the general start and stop ones. Calls that match nothing, such as disable or
        // daemon-reload, succeed silently. The raw string keeps each \n as two characters, which
        // the shell's printf turns into line ends. The getty@ template is there to be left out of
        // the list, as it has no instance to show.
        Control.Systemctl = Script("systemctl", R"(echo "systemctl $*" >> "$(dirname "$0")/calls"
case "$*" in
*list-unit-files*) printf 'dbora.service enabled enabled\ncron.service enabled enabled\ngetty@.service static -\n' ;;
*show*) printf 'Id=dbora.service\nDescription=Oracle 19c\nExecStart={ path=/u01/app/oracle/bin/dbstart ; argv[]=/u01/app/oracle/bin/dbstart /u01/app/oracle ; }\nUnitFileState=enabled\nActiveState=inactive\n\nId=cron.service\nDescription=Regular background program processing daemon\nExecStart={ path=/usr/sbin/cron ; argv[]=/usr/sbin/cron -f ; }\nUnitFileState=masked\nActiveState=active\n' ;;
*"start cron.service"*) echo "Failed to start cron.service: Permission denied" >&2; exit 1 ;;
*"stop cron.service"*) echo "Failed to stop cron.service: Interactive authentication required." >&2; exit 1 ;;
*start*) echo "Failed to start dbora.service: Access denied" >&2; exit 1 ;;
*stop*) echo "Unit nothing.service not loaded." >&2; exit 5 ;;
esac
)");
        // It records the command and succeeds without running it. It writes to the same file as
        // the systemctl script, so the order of calls between the two is kept.
        Control.Elevator = Script("pkexec", R"(echo "pkexec $*" >> "$(dirname "$0")/calls")");
        // The folder does not exist yet, so the first drop-in written by a test also has to make
        // it.
        Control.UnitFolder = Folder.filePath("units");
    }

    // Writes an executable shell script into the test's folder and returns its full path. A second
    // call with the same name replaces the earlier text, which a test uses to swap the elevator's
    // behaviour.
    QString Script(const QString& name, const QString& body)
    {
        const QString path = Folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        // Closing writes out what is still buffered, so the whole script is on disk before it is
        // run.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Gives the recorded calls in order, or an empty list while nothing has been called. The
    // folder's path is cut out, so a systemctl passed by its full path reads as plain "systemctl"
    // and the expected lines do not depend on the temporary name.
    QStringList Calls()
    {
        QFile file(Folder.filePath("calls"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).replace(Folder.path() + "/", "").split(u'\n', Qt::SkipEmptyParts);
    }

    // Declared before Control, so it is destroyed after it and the scripts outlive the object that
    // runs them.
    QTemporaryDir Folder;
    TSystemdServiceControl Control;
};

TEST_F(SystemdBackEnd, ListsReadsAndElevatesWhereTheManagerRefusesTheUser)
{
    const QList<TServiceEntry> entries = Control.List();
    // The script offers three unit files, but the template getty@.service is dropped, which leaves
    // two.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].ServiceName, "dbora.service");
    EXPECT_EQ(entries[0].DisplayName, "Oracle 19c");
    EXPECT_EQ(entries[0].BinaryPathName, "/u01/app/oracle/bin/dbstart /u01/app/oracle");
    EXPECT_EQ(entries[0].StartType, start_type::Automatic);
    EXPECT_EQ(entries[1].StartType, start_type::Disabled);
    // List makes two calls: the first, at index 0, finds the names, and this one reads the
    // properties of both units at once rather than one call per unit.
    EXPECT_EQ(Calls().value(1), "systemctl --no-pager show -p Id,Description,ExecStart,UnitFileState,ActiveState "
                                "dbora.service cron.service");

    Control.Start("dbora.service");
    // Calls 0 and 1 came from List; the refused start and its elevated repeat make four. The wait
    // allows for pkexec writing its line after Start has returned.
    ASSERT_TRUE(WaitFor([&] { return Calls().size() == 4; }));
    // The first attempt forbids a password prompt, so a refusal comes back as an error text at
    // once. Only then is the same start repeated through the elevator.
    EXPECT_EQ(Calls().mid(2), (QStringList{"systemctl --no-ask-password --no-block start dbora.service",
                                           "pkexec systemctl --no-block start dbora.service"}));
    // A unit that is not loaded is no matter of rights, so the message reaches the caller and
    // nothing is elevated.
    try {
        Control.Stop("nothing.service");
        ADD_FAILURE();
    } catch (const EServiceError& error) {
        EXPECT_EQ(MessageOf(error), "Unit nothing.service not loaded.");
    }

    // The start type is changed through systemctl and the name through a drop-in file, so one call
    // covers both ways.
    Control.Configure("dbora.service", {start_type::OnDemand, "Oracle 100% \"ready\""});
    QFile dropIn(Folder.filePath("units/dbora.service.d/50-display-name.conf"));
    ASSERT_TRUE(dropIn.open(QIODevice::ReadOnly));
    // A percent sign opens a specifier in a unit file, so it is doubled to stand for itself. The
    // quotes need no such treatment.
    EXPECT_EQ(dropIn.readAll(), "[Unit]\nDescription=Oracle 100%% \"ready\"\n");
    // Index 4 is the stop above, so an elevated repeat of it would show up here and shift the
    // list. The daemon-reload makes systemd take up the new drop-in.
    EXPECT_EQ(Calls().mid(5), (QStringList{"systemctl --no-ask-password disable dbora.service",
                                           "systemctl --no-ask-password daemon-reload"}));
    // A line end in the name would close the Description setting and turn the rest into a line of
    // its own in the unit file, so the name is refused.
    EXPECT_THROW(Control.Configure("dbora.service", {std::nullopt, "two\nlines"}), EError);

    // An enabled unit starts with the system; one that is not active is stopped.
    const TServiceInfo info = Control.Read("dbora.service");
    // The script's answers are fixed, so the unit still reads as enabled and with its old name
    // although Configure has just changed both.
    EXPECT_TRUE(info.AutoStart);
    EXPECT_EQ(info.StartType, start_type::Automatic);
    EXPECT_EQ(info.CurrentState, service_state::Stopped);
    EXPECT_EQ(info.DisplayName, "Oracle 19c");
}

TEST_F(SystemdBackEnd, EachWordingOfARefusalIsElevated)
{
    // The script answers this start with "Permission denied" and the stop below with "Interactive
    // authentication required"; the general start case covers "Access denied". Each of these
    // wordings must lead to the elevator.
    EXPECT_NO_THROW(Control.Start("cron.service"));
    EXPECT_NO_THROW(Control.Stop("cron.service"));
    // Two requests, each first tried directly and then elevated, make four calls.
    ASSERT_TRUE(WaitFor([&] { return Calls().size() == 4; }));
    EXPECT_THAT(Calls(), testing::IsSupersetOf({"pkexec systemctl --no-block start cron.service",
                                                "pkexec systemctl --no-block stop cron.service"}));
}

TEST_F(SystemdBackEnd, AnotherHostIsAskedOverItsOwnConnectionAndNothingIsElevatedThere)
{
    // From here on each systemctl call carries the host, until the host is set back to an empty
    // name.
    Control.SetHost("dbhost");
    EXPECT_EQ(Control.List().size(), 2);
    EXPECT_EQ(Calls().value(0),
              "systemctl --host=dbhost --no-pager list-unit-files --type=service --no-legend --plain");
    // The text is the same refusal that is elevated on this machine. The elevator grants rights
    // here and not on the other host, so the refusal is handed to the caller instead.
    try {
        Control.Start("dbora.service");
        ADD_FAILURE();
    } catch (const EServiceError& error) {
        EXPECT_EQ(MessageOf(error), "Failed to start dbora.service: Access denied");
    }
    EXPECT_FALSE(Calls().join(u'\n').contains("pkexec"));
    // A display name is kept in a drop-in file in this machine's folder, so it cannot be changed
    // for another host.
    EXPECT_FALSE(Control.CanChangeDisplayName());
    EXPECT_THROW(Control.Configure("dbora.service", {std::nullopt, "Oracle"}), EServiceError);
    // The refusal has to come before anything is written, or this machine would get a drop-in
    // meant for another one.
    EXPECT_FALSE(QFile::exists(Folder.filePath("units/dbora.service.d")));

    // A name that ssh could take for one of its options is no host.
    for (const char* host : {"-oProxyCommand=touch x", "-Jrelay.example.com", "db host", "db;host"})
        EXPECT_THROW(Control.SetHost(host), EServiceError) << host;
    // A dash inside the name, a user before an @ and an IPv6 address in brackets remain allowed;
    // the rule above is about a leading dash, blanks and shell signs.
    for (const char* host : {"db-2.example.com", "oracle@dbhost", "[fe80::1]"})
        EXPECT_NO_THROW(Control.SetHost(host)) << host;
    // An empty name means this machine again, and with it the right to rename returns.
    Control.SetHost({});
    EXPECT_TRUE(Control.CanChangeDisplayName());

    // A host that does not answer is given up after the time limit.
    Control.Systemctl = Script("silent", "exec sleep 30");
    // The one-second limit lies far below the script's 30 seconds. The script replaces its shell
    // by the sleep, so there is a single process to give up and not a shell with a child of its
    // own.
    Control.RemoteAnswerSeconds = 1;
    Control.SetHost("dbhost");
    EXPECT_THAT([&] { Control.List(); },
                testing::ThrowsMessage<EServiceError>(testing::StrEq("dbhost did not answer within 1 seconds.")));
}

TEST_F(SystemdBackEnd, ADropInThatCannotBeWrittenWholeIsAFailureAndTheOldOneStays)
{
    // The old drop-in has to exist beforehand, as the test is about its surviving a failed
    // replacement.
    const QString dropIn =
        WriteBytes(Folder.filePath("units/dbora.service.d/50-display-name.conf"), "[Unit]\nDescription=Oracle 19c\n");
    // Offset 0 fails before anything is written. Offset 30 lies inside the new text of 51 bytes,
    // just after "Oracle 19c,", and so stands for a file cut off halfway.
    for (const qint64 offset : {0, 30}) {
        const TWriteFault fullDisk(offset, ENOSPC, dropIn);
        EXPECT_THAT(
            [&] {
                Control.Configure("dbora.service", {std::nullopt, "Oracle 19c, the second instance"});
            },
            testing::ThrowsMessage<EFileError>(testing::HasSubstr("No space left on device")))
            << offset;
        // The old text must be there complete in both cases, neither emptied nor mixed with the
        // new one.
        EXPECT_EQ(ReadBytes(dropIn), "[Unit]\nDescription=Oracle 19c\n") << offset;
    }
    // Nothing was changed, so systemd is not asked to read its units again.
    EXPECT_FALSE(Calls().join(u'\n').contains("daemon-reload")) << Calls().join(u'\n');
}

// A folder that the user cannot make, as the system's own, is written through the elevator; a call of it that
// fails or is killed fails the change.
TEST_F(SystemdBackEnd, ADropInInTheSystemsFolderGoesThroughTheElevatorAndItsFailureIsOne)
{
    // No folder can be made by hand under /proc, not even by root, so the direct way fails whoever
    // runs the test.
    Control.UnitFolder = "/proc/no-such-units";
    const QString folder = Control.UnitFolder + "/dbora.service.d";
    Control.Configure("dbora.service", {std::nullopt, "Oracle 19c"});
    const QStringList calls = Calls();
    // At least three, as the calls after the move are not compared here.
    ASSERT_GE(calls.size(), 3);
    // The text goes into a .new file in the same folder and is then moved over the real name. A
    // tee that stops halfway therefore leaves the drop-in in use as it was.
    EXPECT_EQ(
        calls.mid(0, 3),
        (QStringList{"pkexec mkdir -p " + folder, "pkexec tee " + folder + "/50-display-name.conf.new",
                     "pkexec mv -f " + folder + "/50-display-name.conf.new " + folder + "/50-display-name.conf"}));
    // A process killed by a signal has no ordinary exit code, so both endings are tried. Only the
    // tee call fails; mkdir still succeeds, so the failure falls in the middle of the sequence.
    for (const char* ending : {"exit 1", "kill -9 $$"}) {
        Control.Elevator = Script("pkexec", Format(R"(case "$*" in tee*) %s ;; esac)", ending));
        EXPECT_THROW(Control.Configure("dbora.service", {std::nullopt, "Oracle 19c"}), EServiceError) << ending;
    }
}

/// A service manager in memory: a start or stop is pending for one read.
class TFakeServiceControl : public IServiceControl {
public:
    // One service and its progress through a request. Change sets the counters and Read runs them
    // down: first LateReads, then PendingReads.
    struct TService {
        TServiceEntry Entry;
        unsigned State;
        // Counted down by Read; the read that brings it to 0 already shows Target.
        int PendingReads = 0;
        unsigned Target = 0;
        /// The reads before a request reaches the manager, and the pending state that it then shows.
        int LateReads = 0;
        unsigned Pending = 0;
    };

    void SetHost(const QString& host) override
    {
        // Thrown before Host is assigned, so the fake still addresses the host it had before.
        if (host == "unreachable")
            throw EServiceError("ssh: connect to host unreachable port 22: No route to host");
        Host = host;
    }
    bool CanChangeDisplayName() const override { return Host.isEmpty(); }
    QList<TServiceEntry> List() override
    {
        QList<TServiceEntry> entries;
        for (const TService& service : Services)
            entries += service.Entry;
        return entries;
    }
    TServiceInfo Read(const QString& name) override
    {
        // The check comes first, so an unanswered read does not advance the service. With -1
        // neither this nor the next condition ever holds, and reads are unlimited.
        if (ReadsLeft == 0)
            throw EServiceError("Failed to get properties: Connection timed out");
        if (ReadsLeft > 0)
            --ReadsLeft;
        TService& service = Find(name);
        // Late reads use up their own count before the pending ones start. With LateReads 3 and
        // PendingReads 1, reads one and two show the old state, the third the pending one and the
        // fourth the target.
        if (service.LateReads > 0) {
            if (--service.LateReads == 0)
                service.State = service.Pending;
        } else if (service.PendingReads > 0 && --service.PendingReads == 0)
            service.State = service.Target;
        return {service.State,
                service.Entry.StartType,
                service.Entry.StartType == start_type::Automatic,
                {},
                service.Entry.DisplayName,
                service.Entry.BinaryPathName};
    }
    void Start(const QString& name) override { Change(name, service_state::StartPending, service_state::Running); }
    void Stop(const QString& name) override { Change(name, service_state::StopPending, service_state::Stopped); }
    void Configure(const QString& name, const TServiceConfig& config) override
    {
        // Recorded like a start or stop, so a test that expects Calls to be empty also rules out a
        // change of settings.
        Calls << name;
        if (config.StartType)
            Find(name).Entry.StartType = *config.StartType;
        if (config.DisplayName)
            Find(name).Entry.DisplayName = *config.DisplayName;
    }

    // Returns a reference into Services, which must not be kept across an append, as the list may
    // then move its elements.
    TService& Find(const QString& name)
    {
        for (TService& service : Services)
            if (service.Entry.ServiceName == name)
                return service;
        throw EServiceError("Unit " + name + " not found.");
    }
    // Begins a start or stop without finishing it. With LateFor 0 the pending state shows at once;
    // otherwise it is put aside in Pending until Read has counted down the late reads.
    void Change(const QString& name, unsigned pending, unsigned target)
    {
        Calls << name;
        TService& service = Find(name);
        service.LateReads = LateFor;
        (LateFor > 0 ? service.Pending : service.State) = pending;
        // A request that is to fail needs a single read to reach its end.
        service.PendingReads = FailsToStart ? 1 : PendingFor;
        // On failure the service falls back to where it was: a start, recognised by the pending
        // state set just above when LateFor is 0, ends stopped (1), and a stop ends running (4).
        service.Target = FailsToStart ? service.State == service_state::StartPending ? 1 : 4 : target;
    }

    // The window is expected to show two of these four. Cron has nothing of Oracle in its path and
    // Oracle Old is disabled, while the listener qualifies by its path alone, in capitals.
    QList<TService> Services{
        {{"oracle-orcl.service", "Oracle ORCL", "/u01/app/oracle/bin/oracle ORCL", start_type::Automatic}, 1},
        {{"cron.service", "Cron", "/usr/sbin/cron -f", start_type::Automatic}, 4},
        {{"oracle-old.service", "Oracle Old", "/u01/app/oracle/bin/oracle OLD", start_type::Disabled}, 1},
        {{"listener.service", "Listener", "/u01/app/ORACLE/bin/tnslsnr", start_type::OnDemand}, 4},
    };
    QStringList Calls;
    QString Host;
    bool FailsToStart = false;
    /// The reads for which a start or stop stays pending.
    int PendingFor = 2;
    /// The reads for which a start or stop has not yet reached the manager.
    int LateFor = 0;
    /// The reads that are answered before the manager answers no more; -1 for all.
    int ReadsLeft = -1;
};

class InstanceManager : public TShellTest {
protected:
    InstanceManager()
    {
        // The factory hands over ownership and keeps a plain pointer, so the test can steer the
        // control that the window uses.
        ServiceControlFactory() = [this] {
            auto control = std::make_unique<TFakeServiceControl>();
            Fake = control.get();
            return control;
        };
    }
    ~InstanceManager() override
    {
        // The factory outlives the fixture and its lambda holds this, so the real one has to be
        // put back before the fixture is gone.
        ServiceControlFactory() = [] { return std::make_unique<TSystemdServiceControl>(); };
        // A null earlier value means that the variable was not set, so it is removed again rather
        // than set to an empty text.
        if (m_tnsSet)
            m_tnsBefore.isNull() ? qunsetenv("TNS_ADMIN") : qputenv("TNS_ADMIN", m_tnsBefore);
    }

    TfmOraInstance& Open()
    {
        ShowInstanceManager();
        auto* window = FindFormOfClass<TfmOraInstance>();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    /// Starts or stops the chosen service, waits for the answer and expects the log's one line of it to end so.
    static void ExpectLoggedRequest(TfmOraInstance& window, bool start, const char* logged)
    {
        start ? window.StartService() : window.StopService();
        ASSERT_TRUE(WaitFor([&] { return !window.IsWaiting(); })) << logged;
        const QStringList log = window.meLog->toPlainText().split(u'\n');
        // Two logged lines and the empty rest after the last line end make three, so the log must
        // be empty when this is called. A failed ASSERT leaves this function only, and the test
        // goes on.
        ASSERT_EQ(log.size(), 3) << logged;
        EXPECT_TRUE(log[1].endsWith(logged)) << log[1].toStdString();
    }

    /// Points the client at a tnsnames.ora of the given text for the rest of the test.
    void UseTnsNames(const QByteArray& text)
    {
        WriteBytes(m_tnsFolder.filePath("tnsnames.ora"), text);
        // Call this once per test and before Open: a second call would save the test's own folder
        // as the earlier value, and the tests expect the hosts to be there as soon as the window
        // is up.
        m_tnsBefore = qgetenv("TNS_ADMIN");
        qputenv("TNS_ADMIN", m_tnsFolder.path().toLocal8Bit());
        m_tnsSet = true;
    }

    // Not owned. It is null until the window has asked the factory for its control.
    TFakeServiceControl* Fake = nullptr;

private:
    QTemporaryDir m_tnsFolder;
    QByteArray m_tnsBefore;
    bool m_tnsSet = false;
};

using GalleryInstanceManager = InstanceManager;

TEST_F(InstanceManager, ListsTheOracleServicesOfTheLocalHostAndStartsOne)
{
    TfmOraInstance& window = Open();
    EXPECT_EQ(window.Caption(), "Oracle Instance Manager");
    EXPECT_EQ(window.GetBarsStorageKey(), Server().GetBarsRegistryKey() + "\\InstanceManager");
    EXPECT_EQ(window.CurrentHost(), "localhost");
    QStringList shown;
    for (int i = 0; i < window.tlcServices->count(); ++i)
        shown += window.tlcServices->itemText(i);
    EXPECT_EQ(shown, (QStringList{"Oracle ORCL", "Listener"}));
    // "Oracle ORCL" is the longer of the two entries, so its width sets the width of both lists.
    for (QComboBox* combo : {window.tlcServices, window.btvServices})
        EXPECT_EQ(combo->view()->minimumWidth(), combo->fontMetrics().horizontalAdvance("Oracle ORCL") + 56);
    EXPECT_EQ(window.SelectedServiceName(), "oracle-orcl.service");
    EXPECT_EQ(window.laServiceStatus2->text(), "oracle-orcl.service service is stopped.");
    EXPECT_TRUE(window.aStartService->isEnabled());
    EXPECT_FALSE(window.aStopService->isEnabled());
    EXPECT_TRUE(window.cbLaunchServer->isChecked());
    EXPECT_EQ(window.edServiceParams->text(), "/u01/app/oracle/bin/oracle ORCL");

    window.StartService();
    // StartService returns while the request is still under way. The commands are off until the
    // answer is in.
    EXPECT_TRUE(window.IsWaiting());
    EXPECT_FALSE(window.aRefresh->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return !window.IsWaiting(); }));
    // The service was asked once; the repeated reads while waiting are not recorded as calls.
    EXPECT_EQ(Fake->Calls, QStringList{"oracle-orcl.service"});
    EXPECT_EQ(window.laServiceStatus2->text(), "oracle-orcl.service service is running.");
    const QStringList log = window.meLog->toPlainText().split(u'\n');
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[0].startsWith("[") && log[0].endsWith("] - Trying to start the server...")) << log[0].toStdString();
    EXPECT_TRUE(log[1].endsWith("] - The server has been started."));
    EXPECT_EQ(log[2], "");
    EXPECT_TRUE(window.aStopService->isEnabled());
    // The button beside the status now stops it.
    EXPECT_EQ(window.buStartStopService->text(), window.aStopService->text());
    window.buStartStopService->click();
    ASSERT_TRUE(WaitFor([&] { return !window.IsWaiting(); }));
    EXPECT_EQ(window.laServiceStatus2->text(), "oracle-orcl.service service is stopped.");
    EXPECT_EQ(window.buStartStopService->text(), window.aStartService->text());

    // Bringing the manager up again finds the same window.
    ShowInstanceManager();
    EXPECT_EQ(FindFormOfClass<TfmOraInstance>(), &window);
}

TEST_F(InstanceManager, AServiceWithoutADescriptionIsListedByItsName)
{
    TfmOraInstance& window = Open();
    // The services were listed when the window opened, so one added now appears only after the
    // next listing.
    Fake->Services.append({{"oracle-test.service", "", "/u01/app/oracle/bin/oracle TEST", start_type::OnDemand}, 1});
    // Another spelling of this machine lists its services anew.
    window.SelectHost("127.0.0.1");
    ASSERT_EQ(window.tlcServices->count(), 3);
    EXPECT_EQ(window.tlcServices->itemText(2), "oracle-test.service");
    // SelectService is given the text shown in the box, which for this service is the same as its
    // name.
    window.SelectService("oracle-test.service");
    EXPECT_EQ(window.SelectedServiceName(), "oracle-test.service");
    EXPECT_EQ(window.laServiceStatus2->text(), "oracle-test.service service is stopped.");
}

TEST_F(InstanceManager, TheBoxesChooseTheHostAndTheServiceAndTheCommandsActOnTheChosenOne)
{
    TfmOraInstance& window = Open();
    TDriver driver(window);
    Fake->Services.append({{"oracle-test.service", "", "/u01/app/oracle/bin/oracle TEST", start_type::OnDemand}, 1});
    // A host picked in the toolbar's box lists its services anew, and the navigation bar's box shows it too.
    emit window.btvConnect->textActivated("127.0.0.1");
    EXPECT_EQ(window.CurrentHost(), "127.0.0.1");
    EXPECT_EQ(window.tlcConnect->currentText(), "127.0.0.1");
    ASSERT_EQ(window.tlcServices->count(), 3);

    // A service picked in the navigation bar's box is shown, in both boxes, and the log starts anew.
    window.meLog->appendPlainText("earlier");
    emit window.tlcServices->textActivated("Listener");
    // The box works with the shown text "Listener", while the window answers with the unit's own
    // name.
    EXPECT_EQ(window.SelectedServiceName(), "listener.service");
    EXPECT_EQ(window.btvServices->currentText(), "Listener");
    EXPECT_EQ(window.laServiceStatus2->text(), "listener.service service is running.");
    EXPECT_TRUE(window.meLog->toPlainText().isEmpty());

    // Refresh reads it again; Start and Stop act on it.
    Fake->Find("listener.service").State = service_state::Stopped;
    driver.Click("aRefresh");
    EXPECT_EQ(window.laServiceStatus2->text(), "listener.service service is stopped.");
    driver.Click("aStartService");
    ASSERT_TRUE(WaitFor([&] { return !window.IsWaiting(); }));
    EXPECT_EQ(Fake->Calls, QStringList{"listener.service"});
    EXPECT_EQ(window.laServiceStatus2->text(), "listener.service service is running.");
    driver.Click("aStopService");
    ASSERT_TRUE(WaitFor([&] { return !window.IsWaiting(); }));
    EXPECT_EQ(Fake->Calls, (QStringList{"listener.service", "listener.service"}));
    EXPECT_EQ(window.laServiceStatus2->text(), "listener.service service is stopped.");
    ASSERT_FALSE(window.meLog->toPlainText().isEmpty());
    driver.Click("buClearLog");
    EXPECT_TRUE(window.meLog->toPlainText().isEmpty());
}

TEST_F(InstanceManager, AFailedStartAndAStateChangedOutsideAreLoggedOrRefused)
{
    TfmOraInstance& window = Open();
    // With this set the start is pending at first, and the next read finds the service stopped
    // again.
    Fake->FailsToStart = true;
    window.StartService();
    ASSERT_TRUE(WaitFor([&] { return !window.IsWaiting(); }));
    EXPECT_TRUE(window.meLog->toPlainText().contains("Unable to start service"));

    // The window still shows the service as stopped. StartService has to read the state afresh,
    // notice the difference and refuse, which the message and the empty list of calls prove.
    Fake->Find("oracle-orcl.service").State = service_state::Running;
    // The failed start above was recorded, and would hide whether the next one is passed on.
    Fake->Calls.clear();
    TDialogScript script;
    script.ExpectMessage("Server parameters have been changed. Service cannot be started or stoped.");
    window.StartService();
    EXPECT_TRUE(script.IsDone());
    EXPECT_TRUE(Fake->Calls.isEmpty());
    EXPECT_EQ(window.laServiceStatus2->text(), "oracle-orcl.service service is running.");
}

TEST_F(InstanceManager, ApplyWritesOnlyWhatChangedAndNeverDisables)
{
    TfmOraInstance& window = Open();
    EXPECT_FALSE(window.aApply->isEnabled());
    EXPECT_FALSE(window.teServiceDescription->isEnabled());
    window.cbLaunchServer->setChecked(false);
    EXPECT_TRUE(window.aApply->isEnabled());
    // The value tells which settings differ and is no count: 1 stands for the start type and,
    // further down, 2 for the display name.
    EXPECT_EQ(window.ChangedSettings(), 1);
    window.aApply->trigger();
    // Unchecking gives on demand and not disabled, as a disabled service would drop out of the
    // window's list and could not be started by hand.
    EXPECT_EQ(Fake->Find("oracle-orcl.service").Entry.StartType, start_type::OnDemand);
    EXPECT_EQ(Fake->Find("oracle-orcl.service").Entry.DisplayName, "Oracle ORCL");
    EXPECT_FALSE(window.aApply->isEnabled());
    EXPECT_FALSE(window.cbLaunchServer->isChecked());
    // Checking it again starts the service with the system.
    window.cbLaunchServer->setChecked(true);
    window.aApply->trigger();
    EXPECT_EQ(Fake->Find("oracle-orcl.service").Entry.StartType, start_type::Automatic);
    EXPECT_TRUE(window.cbLaunchServer->isChecked());

    // A pending change is offered before another service is shown.
    TDriver(window).Type("teDisplayName", "Oracle Main");
    EXPECT_EQ(window.ChangedSettings(), 2);
    TDialogScript script;
    script.ExpectMessage("Do you want apply the changes?", ModalResult::Yes);
    window.SelectService("Listener");
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(Fake->Find("oracle-orcl.service").Entry.DisplayName, "Oracle Main");
    EXPECT_EQ(window.SelectedServiceName(), "listener.service");

    // Answered No, the change is dropped.
    TDriver(window).Type("teDisplayName", "Listener Renamed");
    TDialogScript declined;
    declined.ExpectMessage("Do you want apply the changes?", ModalResult::No);
    // The first service has just been renamed, so its text is taken from the box and not written
    // out.
    window.SelectService(window.tlcServices->itemText(0));
    EXPECT_TRUE(declined.IsDone());
    EXPECT_EQ(Fake->Find("listener.service").Entry.DisplayName, "Listener");
    EXPECT_EQ(window.SelectedServiceName(), "oracle-orcl.service");
    EXPECT_FALSE(window.aApply->isEnabled());
}

TEST_F(InstanceManager, AnotherHostIsAddressedByItsNameAndOneThatCannotBeReachedShowsWhy)
{
    TfmOraInstance& window = Open();
    EXPECT_TRUE(window.teDisplayName->isEnabled());
    window.SelectHost("dbhost");
    EXPECT_EQ(Fake->Host, "dbhost");
    // Another host is no error in itself: its services are listed, and only the renaming is turned
    // off.
    EXPECT_FALSE(window.paError->isVisibleTo(&window));
    EXPECT_EQ(window.tlcServices->count(), 2);
    EXPECT_FALSE(window.teDisplayName->isEnabled());
    // Every spelling of this machine addresses it without a name.
    window.SelectHost("LOCALHOST");
    EXPECT_EQ(Fake->Host, "");
    EXPECT_TRUE(window.teDisplayName->isEnabled());

    window.SelectHost("unreachable");
    EXPECT_TRUE(window.paError->isVisibleTo(&window));
    EXPECT_EQ(window.paError->text(), "Error: ssh: connect to host unreachable port 22: No route to host");
    // The error takes the place of the pages.
    EXPECT_FALSE(window.pcPages->isVisibleTo(&window));
    EXPECT_EQ(window.tlcServices->count(), 0);
    for (TAction* action : {window.aRefresh, window.aStartService, window.aStopService, window.aApply})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    window.SelectHost("127.0.0.1");
    EXPECT_FALSE(window.paError->isVisibleTo(&window));
    EXPECT_TRUE(window.pcPages->isVisibleTo(&window));
    EXPECT_EQ(window.tlcServices->count(), 2);

    // A host that answers but has no service to show is reported in the same place as one that
    // cannot be reached.
    Fake->Services.clear();
    window.SelectHost("localhost");
    EXPECT_EQ(window.paError->text(), "Error: Service not found");
}

TEST_F(InstanceManager, TheHostsOfTnsnamesFollowThisMachineAndTheActiveDatabasesOwnIsChosen)
{
    // The database's own entry comes second, so choosing dbhost cannot be the effect of taking the
    // first one.
    UseTnsNames("OTHER = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = alpha)(PORT = 1521)))\n"
                + Database.Name->toUtf8()
                + " = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = dbhost)(PORT = 1521)))\n");

    TfmOraInstance& window = Open();
    for (QComboBox* combo : {window.tlcConnect, window.btvConnect}) {
        QStringList hosts;
        for (int i = 0; i < combo->count(); ++i)
            hosts += combo->itemText(i);
        // This machine leads the list although the file does not name it; the others follow in the
        // order of the file.
        EXPECT_EQ(hosts, (QStringList{"localhost", "alpha", "dbhost"})) << combo->objectName().toStdString();
    }
    EXPECT_EQ(window.CurrentHost(), "dbhost");
    EXPECT_EQ(Fake->Host, "dbhost");
}

TEST_F(InstanceManager, TheActiveDatabasesHostIsChosenEvenWhenAnotherIsRegisteredFirst)
{
    // The fixture's own database is registered first and its entry also leads the file, so
    // activehost can only come from the active database.
    TOraDatabase& second = Register("NIGHTLY", Sandbox);
    second.Name = "NIGHTLY";
    dmGlobal().SetActiveDatabase(&second);
    UseTnsNames(Database.Name->toUtf8()
                + " = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = firsthost)(PORT = 1521)))\n"
                  "NIGHTLY = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = activehost)(PORT = 1521)))\n");

    TfmOraInstance& window = Open();
    EXPECT_EQ(window.CurrentHost(), "activehost");
    EXPECT_EQ(Fake->Host, "activehost");
}

TEST_F(InstanceManager, AStartOrStopStillPendingWhenTheStateCanNoLongerBeReadIsLoggedAsFailed)
{
    TfmOraInstance& window = Open();
    const struct {
        const char* Service;
        bool Start;
        const char* Logged;
    } cases[] = {{"Oracle ORCL", true, "] - Unable to start service"},
                 {"Listener", false, "] - Unable to stop service"}};
    for (const auto& [service, start, logged] : cases) {
        // The case before has used up its reads, and choosing a service needs to read its state,
        // so reads are unlimited again until the choice is made.
        Fake->ReadsLeft = -1;
        window.SelectService(service);
        window.meLog->clear();
        // The manager answers the read before the request and one while it is pending, and then no more.
        Fake->ReadsLeft = 2;
        ExpectLoggedRequest(window, start, logged);
    }
}

TEST_F(InstanceManager, AStartOrStopThatStaysPendingForSecondsIsWaitedFor)
{
    TfmOraInstance& window = Open();
    // Pending for well over the first two seconds, in which any state counts as pending.
    Fake->PendingFor = 10;
    const struct {
        bool Start;
        const char* Logged;
    } cases[] = {{true, "] - The server has been started."}, {false, "] - The server has been stopped."}};
    // The order matters: the service is stopped at first, so the stop needs the start before it.
    // With PendingFor 10, nine reads show the pending state and the tenth the target.
    for (const auto& [start, logged] : cases) {
        window.meLog->clear();
        ExpectLoggedRequest(window, start, logged);
    }
}

TEST_F(InstanceManager, EveryRequestHasItsOwnFirstSecondsToReachTheManager)
{
    TfmOraInstance& window = Open();
    // The first start waits long; each request after it reaches the manager only a few reads late.
    Fake->PendingFor = 10;
    const struct {
        bool Start;
        const char* Logged;
    } cases[] = {{true, "] - The server has been started."},
                 {false, "] - The server has been stopped."},
                 {true, "] - The server has been started."}};
    for (const auto& [start, logged] : cases) {
        window.meLog->clear();
        ExpectLoggedRequest(window, start, logged);
        // Set after the first request, so it holds for the later two: two reads still show the old
        // state, the third is pending and the fourth done. If the waiting time of the first start
        // still counted, that old state would be taken for a failure.
        Fake->PendingFor = 1;
        Fake->LateFor = 3;
    }
}

// The alias gives the pictures a suite name of their own, so they can be chosen or left out by a
// test filter while sharing the fixture.
TEST_F(GalleryInstanceManager, Pages)
{
    TfmOraInstance& window = Open();
    // A finished start puts lines into the log and a running service into the picture.
    window.StartService();
    ASSERT_TRUE(WaitFor([&] { return !window.IsWaiting(); }));
    // A fixed size keeps the pictures comparable from run to run.
    window.resize(900, 560);
    SavePicture(window, "services-instance-manager");
    window.pcPages->SetActivePage(window.tsConfigure);
    SavePicture(window, "services-instance-manager-configure");
}

} // namespace
} // namespace quillon
