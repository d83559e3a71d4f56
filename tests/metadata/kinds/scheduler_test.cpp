/*
 * These tests check the Oracle scripts that scheduler and queue objects write, mostly by comparing
 * text and without running the script. A test typically puts rows into the sandbox database, takes
 * a list through Database.Get, edits the properties of an item and compares its create, alter or
 * drop script. Rows must be changed before the item that shows them is loaded, and DiscardChanges
 * separates one edit from the next. Calls reduces a script to its sequence of calls where order
 * matters more than layout. Scheduler and Queuing are two names for one fixture, so both groups
 * share the same setup.
 */
#include "metadata/queues/queue.h"
#include "metadata/queues/queue_table.h"
#include "metadata/scheduler/chain.h"
#include "metadata/scheduler/job.h"
#include "metadata/scheduler/program.h"
#include "metadata/scheduler/schedule.h"
#include "metadata/scheduler/window.h"
#include "metadata/support/metadata_test.h"

#include <QRegularExpression>

namespace quillon::test {
namespace {

using testing::ElementsAre;
using Scheduler = TMetadataTest;
using Queuing = TMetadataTest;

/// The procedures that a script calls, each followed by the attribute that it sets.
QString Calls(const QString& script)
{
    // A match fills one of the two groups and leaves the other empty, so joining both captures
    // yields whichever was found. "DBMS_SCHEDULER.SET_ATTRIBUTE(" followed by "attribute  =>
    // 'MAX_RUNS'" becomes "SET_ATTRIBUTE MAX_RUNS". The opening bracket in the pattern keeps
    // package constants such as DBMS_SCHEDULER.LOGGING_OFF out of the result, and a leading "SYS."
    // makes no difference.
    QStringList words;
    for (const auto& match : QRegularExpression(R"(DBMS_\w+\.(\w+)\(|attribute +=> '(\w+)')").globalMatch(script))
        words += match.captured(1) + match.captured(2);
    return words.join(u' ');
}

TEST_F(Scheduler, IsEmptyBeforeRelease10)
{
    ReconnectTo("9.2");
    EXPECT_TRUE(Database.Get<TOraSchedulerPrograms>().EnsureRefreshed().IsEmpty());
    EXPECT_TRUE(Database.Get<TOraSchedulerWindowGroups>().EnsureRefreshed().IsEmpty());
    // An empty list could also come from a query without rows. This count pins down that nothing
    // was selected at all, since a 9.2 server has no scheduler views to ask.
    EXPECT_EQ(Sandbox.Count("SELECT"), 0);
}

TEST_F(Scheduler, KeepsNamesakesOfTwoSchemasApart)
{
    // The new row shares its name with the program of SCOTT and differs in owner. It has 0
    // arguments, which the two call sequences below depend on.
    Sandbox.Execute(
        "INSERT INTO DBA_SCHEDULER_PROGRAMS VALUES ('HR', 'RAISE_PROGRAM', 'EXECUTABLE', 'x', 0, 'TRUE', '');");
    TOraSchedulerPrograms& programs = Database.Get<TOraSchedulerPrograms>();
    programs.Refresh();
    EXPECT_THAT(programs.GetSchedulerNames(), ElementsAre("HR.RAISE_PROGRAM", "SCOTT.RAISE_PROGRAM"));
    // Asked for one owner, the list gives bare names. Without an owner it puts the owner in front,
    // as that is all that tells the two programs apart.
    EXPECT_THAT(programs.GetSchedulerNames("HR"), ElementsAre("RAISE_PROGRAM"));
    EXPECT_EQ(Calls(programs[0].GetCreateDDL()), "CREATE_PROGRAM");
    // A program without arguments needs one call. The one of SCOTT has an argument, so its ENABLE
    // has to wait until DEFINE_PROGRAM_ARGUMENT has run.
    EXPECT_EQ(Calls(programs[1].GetCreateDDL()), "CREATE_PROGRAM DEFINE_PROGRAM_ARGUMENT ENABLE");
    // Both scripts are kept as text now, because the lines below overwrite the action of the
    // second program and the end of the test needs the scripts as they were read.
    const QString hr = programs[0].GetCreateDDL(), scott = programs[1].GetCreateDDL();
    EXPECT_THAT(programs[0].GetDropDDL(), Contains("'HR.RAISE_PROGRAM'"));
    EXPECT_EQ(programs[1].GetProperties().GetActionTargetKind(), ProgramActionTarget::Procedure);
    TOraSchedulerProgramProperties& action = programs[1].GetProperties();
    action.ProgramAction = "RAISE_SALARY";
    EXPECT_EQ(action.GetActionTargetKind(), ProgramActionTarget::Procedure);
    // A name without an owner is taken to belong to the owner of the program: "RAISE_SALARY"
    // splits into SCOTT, RAISE_SALARY and an empty third part. Three parts, as in
    // "HR.PAYROLL_PKG.RUN", make the target a package member.
    const TNameParts target = action.SplitActionTarget();
    EXPECT_EQ(QStringList({target.First, target.Second, target.Third}), QStringList({"SCOTT", "RAISE_SALARY", ""}));
    action.ProgramAction = "HR.PAYROLL_PKG.RUN";
    EXPECT_EQ(action.GetActionTargetKind(), ProgramActionTarget::PackageMember);
    action.ProgramAction = "begin\n  RAISE_SALARY;\nend;";
    // A block of code is no name, so splitting it must not pick RAISE_SALARY out of its text.
    EXPECT_EQ(action.SplitActionTarget().Second, "");

    // Loaded in bulk, each keeps its own definition too.
    Reconnect();
    TOraSchedulerPrograms& loaded = Database.Get<TOraSchedulerPrograms>();
    loaded.EnsureRefreshed();
    // This has to be an ASSERT: with fewer than two programs the indexing below would go past the
    // end of the list.
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded[0].GetCreateDDL(), hr);
    EXPECT_EQ(loaded[1].GetCreateDDL(), scott);
}

TEST_F(Scheduler, WritesDatesInTheLayoutThatItsScriptsRead)
{
    // The fraction and the time zone of the stored date must both survive, so the mask carries
    // ".ff" and "tzr" to match the text in front of it.
    EXPECT_THAT(Database.Get<TOraSchedulerSchedules>().FindItem("NIGHTLY")->GetCreateDDL(),
                Contains("TO_TIMESTAMP_TZ('2024/03/05 02:00:00.000000 +01:00','yyyy/mm/dd hh24:mi:ss.ff tzr')"));
}

TEST_F(Scheduler, AltersAJobAndReadsItsLogOnlyWhenAsked)
{
    TOraSchedulerJobClass& jobClass = Database.Get<TOraSchedulerJobClasses>().EnsureRefreshed()[0];
    TOraSchedulerJob& job = jobClass.GetJobs()[0];
    // The events that a job raises are held as one number but written as a sum of the package's
    // named constants.
    EXPECT_THAT(job.GetCreateDDL(), Contains("SYS.DBMS_SCHEDULER.JOB_FAILED + SYS.DBMS_SCHEDULER.JOB_BROKEN\r\n"));
    job.GetProperties().MaxRuns = 5;
    job.SetComment("later");
    job.GetProperties().Enabled = false;
    // The job is disabled before its attributes are set, although Enabled was the last of the
    // three edits. The order of the script does not follow the order of the assignments.
    EXPECT_EQ(Calls(job.BuildAlterDDL()), "DISABLE SET_ATTRIBUTE MAX_RUNS SET_ATTRIBUTE COMMENTS");
    // Loading the job and building two scripts must not have touched the run details. The call to
    // GetRunLog on the next line is what reads them, so the two lines cannot change places.
    EXPECT_EQ(Sandbox.Count("RUN_DETAILS"), 0);
    // value(0) gives a default entry when the log is empty, so a missing row fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(job.GetProperties().GetRunLog().value(0).Status, "SUCCEEDED");
    jobClass.GetJobs().AddNewItem("SCHED_JOB1");
    // The number is the first free one after the given stem: SCHED_JOB1 has just been taken, so 2
    // is next. An item that is merely added to the list and not yet created on the server counts
    // as taken.
    EXPECT_EQ(jobClass.MakeUniqueJobName("SCHED_JOB"), "SCHED_JOB2");
    // Every class counts, and only the exact name.
    TOraSchedulerJobClass& other = Database.Get<TOraSchedulerJobClasses>().AddNewItem("NIGHT_CLASS");
    // SCHED_JOB2 is now taken in another class, which moves the answer from 2 to 3. The lower-case
    // sched_job3 does not block SCHED_JOB3.
    other.GetJobs().AddNewItem("SCHED_JOB2");
    other.GetJobs().AddNewItem("sched_job3");
    EXPECT_EQ(jobClass.MakeUniqueJobName("SCHED_JOB"), "SCHED_JOB3");
}

TEST_F(Scheduler, CreatesChainsAndWindowsInTheirState)
{
    const QString chain = Database.Get<TOraSchedulerChains>().FindItem("PAYROLL")->GetCreateDDL();
    // A step must exist before ALTER_CHAIN can pause it, and the chain is enabled last, once its
    // steps and rules are in place.
    EXPECT_EQ(Calls(chain),
              "CREATE_CHAIN DEFINE_CHAIN_STEP ALTER_CHAIN PAUSE DEFINE_CHAIN_RULE DEFINE_CHAIN_RULE ENABLE");
    // A chain without a rule set writes an empty string, while a missing interval is written as
    // NULL.
    EXPECT_THAT(chain, Contains("    rule_set_name        => '',\r\n    evaluation_interval  => NULL,\r\n"));
    // FREE is put on the server without being a member of the group. The UPDATE has no WHERE, so
    // the windows are read as active, and setting Active to false further down is a real change.
    Sandbox.Execute("INSERT INTO DBA_SCHEDULER_WINDOWS (WINDOW_NAME) VALUES ('FREE');"
                    "UPDATE DBA_SCHEDULER_WINDOWS SET ACTIVE = 'TRUE';");
    TOraSchedulerWindows& windows = Database.Get<TOraSchedulerWindowGroups>().EnsureRefreshed()[0].GetWindows();
    // The server already has a window called FREE, so the script drops it before creating it. The
    // item was not asked to be enabled, hence the DISABLE, and joining the group comes last.
    EXPECT_EQ(Calls(windows.AddNewItem("FREE").BuildAlterDDL()),
              "DROP_WINDOW CREATE_WINDOW DISABLE ADD_WINDOW_GROUP_MEMBER");
    TOraSchedulerWindowProperties& window = windows[0].GetProperties();
    window.Enabled = window.Active = false;
    window.Duration = "0 01:00:00";
    // An open window is closed first, then its attributes are set, and it is disabled at the end,
    // whatever the order of the assignments above.
    EXPECT_EQ(Calls(windows[0].BuildAlterDDL()), "CLOSE_WINDOW SET_ATTRIBUTE DURATION DISABLE");
    windows[0].DiscardChanges();
    using enum SchedulerWindowPriority;
    // Switching to the other priority makes this a change whichever value was read. A fixed value
    // could equal the stored one and produce an empty script.
    window.WindowPriority = *window.WindowPriority == High ? Low : High;
    EXPECT_EQ(Calls(windows[0].BuildAlterDDL()), "SET_ATTRIBUTE WINDOW_PRIORITY");
    EXPECT_EQ(window.GetLog().size(), 1);
}

TEST_F(Scheduler, CreatesJobsInTheirExactLayout)
{
    TOraSchedulerJobs& jobs = Database.Get<TOraSchedulerJobClasses>().EnsureRefreshed()[0].GetJobs();
    TOraSchedulerJob& byProgram = jobs.AddNewItem("NIGHT_JOB");
    // The owner goes in front of the job name as 'SCOTT.NIGHT_JOB'. MAIL_JOB below has none set
    // and is written without a prefix.
    byProgram.SchedulerOwner = "SCOTT";
    TOraSchedulerJobProperties& program = byProgram.GetProperties();
    program.JobType = SchedulerJobType::NamedProgram;
    program.ProgramOwner = "SCOTT";
    program.ProgramName = "RAISE_PROGRAM";
    program.ScheduleName = "SCOTT.NIGHTLY";
    // A named schedule takes precedence over the job's own dates: this start date stays set, yet
    // the expected creation call goes from comments to schedule_name without a start_date line.
    program.StartDate = "2024/03/05 02:00:00 +01:00";
    program.Arguments = {{"P_EMPNO", "NUMBER", "7499"}};
    program.JobPriority = 2;
    // Just the beginning is compared, because the blocks that set single attributes follow. For a
    // named program the call has neither a job_type nor a job_action line.
    EXPECT_THAT(byProgram.BuildAlterDDL().toStdString(),
                testing::StartsWith("begin\r\n  DBMS_SCHEDULER.CREATE_JOB(\r\n    job_name    => 'SCOTT.NIGHT_JOB',\r\n"
                                    "    job_class   => 'DEFAULT_JOB_CLASS',\r\n    enabled     => FALSE,\r\n"
                                    "    auto_drop   => FALSE,\r\n    comments    => '',\r\n"
                                    "    schedule_name    => 'SCOTT.NIGHTLY',\r\n"
                                    "    program_name    => 'SCOTT.RAISE_PROGRAM'\r\n  );\r\nend;\r\n/\r\n"));
    // The creation call takes no priority; a logging level of OFF is set all the same.
    EXPECT_EQ(Calls(byProgram.BuildAlterDDL()), "CREATE_JOB SET_ATTRIBUTE job_priority SET_ATTRIBUTE logging_level "
                                                "SET_ATTRIBUTE restartable SET_ATTRIBUTE stop_on_window_close "
                                                "SET_JOB_ARGUMENT_VALUE");
    EXPECT_THAT(byProgram.BuildAlterDDL(), Contains("value      => 2\r\n"));
    EXPECT_THAT(byProgram.BuildAlterDDL(), Contains("value      => SYS.DBMS_SCHEDULER.LOGGING_OFF\r\n"));
    // Each argument is set in a block of its own, after the job exists. The value is quoted even
    // though the argument is a NUMBER.
    EXPECT_THAT(
        byProgram.BuildAlterDDL(),
        Contains("begin\r\n  DBMS_SCHEDULER.SET_JOB_ARGUMENT_VALUE(\r\n    job_name       => 'SCOTT.NIGHT_JOB',\r\n"
                 "    argument_name  => 'P_EMPNO',\r\n    argument_value => '7499'\r\n    );\r\nend;\r\n/"));

    TOraSchedulerJob& onEvent = jobs.AddNewItem("MAIL_JOB");
    TOraSchedulerJobProperties& block = onEvent.GetProperties();
    // No job type is set, and the script shows that a new job starts as PLSQL_BLOCK. The action
    // goes into the creation call as a quoted string.
    block.JobAction = "null;";
    block.StartDate = "2024/03/05 02:00:00 +01:00";
    // The quotes inside the condition are doubled in the script, so 'X' becomes ''X'' within the
    // outer quotes.
    block.EventCondition = "tab.user_data.kind = 'X'";
    block.EventQueueOwner = "SYSTEM";
    block.EventQueueName = "MAIL_Q";
    const QString created = onEvent.BuildAlterDDL();
    EXPECT_THAT(created, Contains("    job_name    => 'MAIL_JOB',\r\n    job_type    => 'PLSQL_BLOCK',\r\n"
                                  "    job_class   => 'DEFAULT_JOB_CLASS',\r\n"));
    EXPECT_THAT(created, Contains("    comments    => '',\r\n"
                                  "    start_date    => TO_TIMESTAMP_TZ('2024/03/05 02:00:00 +01:00', "
                                  "'yyyy/mm/dd hh24:mi:ss tzr'),\r\n"
                                  "    event_condition    => 'tab.user_data.kind = ''X''',\r\n"
                                  "    queue_spec    => 'SYSTEM.MAIL_Q',\r\n    job_action    => 'null;'\r\n  );"));
    // A date that was not given is left out of the call altogether and not written as NULL.
    EXPECT_THAT(created, testing::Not(Contains("end_date")));
    // The agent is appended after a comma within the same quoted string. Without one, as in the
    // script above, the string ends at the queue name.
    block.EventQueueAgent = "MAILER";
    EXPECT_THAT(onEvent.BuildAlterDDL(), Contains("    queue_spec    => 'SYSTEM.MAIL_Q, MAILER',\r\n"));
    // A job that repeats by its own interval runs on no event.
    block.RepeatInterval = "FREQ=HOURLY";
    const QString repeating = onEvent.BuildAlterDDL();
    EXPECT_THAT(repeating, Contains("'yyyy/mm/dd hh24:mi:ss tzr'),\r\n    repeat_interval    => 'FREQ=HOURLY',\r\n"
                                    "    job_action    => 'null;'\r\n  );"));
    // The event properties are still set on the job, so what leaves them out is the presence of
    // the interval and not their being empty.
    EXPECT_THAT(repeating, testing::Not(Contains("event_condition")));
}

TEST_F(Scheduler, AJobOnAWindowGroupNamesTheGroupWithoutAnOwner)
{
    // The row gives SYS as the owner of the schedule, so the missing prefix below comes from the
    // schedule type and not from an empty owner. The update has to run before the job classes are
    // loaded.
    Sandbox.Execute("UPDATE DBA_SCHEDULER_JOBS SET SCHEDULE_TYPE = 'WINDOW_GROUP', SCHEDULE_OWNER = 'SYS', "
                    "SCHEDULE_NAME = 'MAINTENANCE_WINDOWS' WHERE JOB_NAME = 'RAISE_JOB'");
    TOraSchedulerJob& job = Database.Get<TOraSchedulerJobClasses>().EnsureRefreshed()[0].GetJobs()[0];
    // The job is picked by position, so its name is asserted first. Otherwise another job in first
    // place would give misleading failures below.
    ASSERT_EQ(job.GetName(), "RAISE_JOB");
    EXPECT_EQ(*job.GetProperties().ScheduleName, "MAINTENANCE_WINDOWS");
    EXPECT_THAT(job.GetCreateDDL(), Contains("    schedule_name    => 'MAINTENANCE_WINDOWS',\r\n"));
}

TEST_F(Scheduler, OpensClosesAndCreatesWindowsInTheirExactLayout)
{
    TOraSchedulerWindows& windows = Database.Get<TOraSchedulerWindowGroups>().EnsureRefreshed()[0].GetWindows();
    TOraSchedulerWindowProperties& window = windows[0].GetProperties();
    // The state is flipped instead of set, so the script is never empty. Both texts are spelled
    // out and the check chooses by the new state: OPEN_WINDOW if the window was closed when read,
    // CLOSE_WINDOW if it was open.
    window.Active = !window.Active;
    const QString opened = "begin\r\n  DBMS_SCHEDULER.OPEN_WINDOW(\r\n    window_name   => 'WEEKEND_WINDOW',\r\n"
                           "    duration   => NULL,\r\n    force   => TRUE\r\n  );\r\nend;\r\n/";
    const QString closed =
        "begin\r\n  DBMS_SCHEDULER.CLOSE_WINDOW(\r\n    window_name   => 'WEEKEND_WINDOW'\r\n    );\r\n"
        "end;\r\n/";
    EXPECT_EQ(windows[0].BuildAlterDDL(), window.Active ? opened : closed);

    // This row arrives after the windows of the group were read, so the leading DROP_WINDOW below
    // cannot come from that list: the server is asked about the name later than that.
    Sandbox.Execute("INSERT INTO DBA_SCHEDULER_WINDOWS (WINDOW_NAME) VALUES ('FREE');");
    TOraSchedulerWindow& free = windows.AddNewItem("FREE");
    free.GetProperties().Enabled = true;
    free.GetProperties().ScheduleName = "NIGHTLY";
    // The drop stands in a block of its own. Creating, enabling and joining the group share the
    // second block, in that order, since the last two need the window to exist. The schedule name
    // is written as it was set, with no owner added.
    EXPECT_EQ(free.BuildAlterDDL(),
              "begin\r\n  DBMS_SCHEDULER.DROP_WINDOW(\r\n    window_name  => 'FREE'\r\n  );\r\nend;\r\n/\r\n\r\n"
              "begin\r\n  DBMS_SCHEDULER.CREATE_WINDOW(\r\n    window_name      => 'FREE',\r\n"
              "    schedule_name    => 'NIGHTLY',\r\n    resource_plan    => NULL,\r\n    duration         => NULL,\r\n"
              "    window_priority  => 'HIGH',\r\n    comments         => ''\r\n  );\r\n"
              "  DBMS_SCHEDULER.ENABLE(\r\n    name             => 'FREE'\r\n  );\r\n"
              "  DBMS_SCHEDULER.ADD_WINDOW_GROUP_MEMBER(\r\n    group_name       => 'MAINTENANCE_WINDOWS',\r\n"
              "    window_list      => 'FREE'\r\n  );\r\nend;\r\n/");
}

TEST_F(Scheduler, AWindowNamesTheScheduleItWasReadWithByItsOwner)
{
    // This is one PL/SQL block, so the semicolons inside it do not end the statement and the slash
    // on its own line does. The schedule is made first, because the window refers to it.
    Sandbox.Execute("BEGIN DBMS_SCHEDULER.CREATE_SCHEDULE(schedule_name => 'SYS.Z_LATE', repeat_interval => "
                    "'FREQ=DAILY'); DBMS_SCHEDULER.CREATE_WINDOW(window_name => 'LATE_WINDOW', resource_plan => "
                    "'DAY_PLAN', schedule_name => 'SYS.Z_LATE', duration => INTERVAL '1' HOUR); "
                    "DBMS_SCHEDULER.ADD_WINDOW_GROUP_MEMBER(group_name => 'MAINTENANCE_WINDOWS', window_list => "
                    "'LATE_WINDOW'); END;\n/",
                    "SYS");
    // The window is looked for in all groups by name, so the test does not depend on the order in
    // which groups and windows are listed.
    TOraSchedulerWindow* late = nullptr;
    for (TOraSchedulerWindowGroup& group : Database.Get<TOraSchedulerWindowGroups>().EnsureRefreshed())
        for (TOraSchedulerWindow& window : group.GetWindows())
            if (window.GetName() == "LATE_WINDOW")
                late = &window;
    ASSERT_TRUE(late);
    // A window that was read from the server gives its schedule with the owner, unlike the one
    // above that had a bare name assigned.
    EXPECT_THAT(late->GetCreateDDL(), Contains("    schedule_name    => 'SYS.Z_LATE',\r\n"));
}

TEST_F(Scheduler, EnablesANewWindowGroupOnlyWhenAsked)
{
    TOraSchedulerWindowGroup& group = Database.Get<TOraSchedulerWindowGroups>().EnsureRefreshed().AddNewItem("NIGHTS");
    // A new group is not enabled by default and gets no DISABLE either. This differs from a new
    // window, which is disabled explicitly when Enabled is not set.
    EXPECT_EQ(Calls(group.BuildAlterDDL()), "CREATE_WINDOW_GROUP");
    group.GetProperties().Enabled = true;
    EXPECT_EQ(Calls(group.BuildAlterDDL()), "CREATE_WINDOW_GROUP ENABLE");
}

TEST_F(Scheduler, WritesTheFlagsOfAChainStepInsideItsBlock)
{
    TOraSchedulerChain& chain = *Database.Get<TOraSchedulerChains>().FindItem("PAYROLL");
    // value(0) returns a copy, so changing the step has no effect on the chain until a list
    // holding it is assigned back to Steps.
    TOraSchedChainStep step = chain.GetProperties().Steps->value(0);
    step.Skip = true;
    chain.GetProperties().Steps = {step};
    // The step was read with PAUSE on and now has SKIP as well. Each flag takes its own
    // ALTER_CHAIN call after the step is defined and before the end of the same block.
    EXPECT_THAT(chain.GetCreateDDL(),
                Contains("    program_name  => 'SCOTT.RAISE_PROGRAM'\r\n  );\r\n"
                         "DBMS_SCHEDULER.ALTER_CHAIN(\r\n    chain_name    => 'SCOTT.PAYROLL',\r\n"
                         "    step_name     => 'RAISE_STEP',\r\n    attribute     => 'SKIP',\r\n"
                         "    value         => TRUE\r\n  );\r\n\r\n"
                         "DBMS_SCHEDULER.ALTER_CHAIN(\r\n    chain_name    => 'SCOTT.PAYROLL',\r\n"
                         "    step_name     => 'RAISE_STEP',\r\n    attribute     => 'PAUSE',\r\n"
                         "    value         => TRUE\r\n  );\r\n\r\nend;\r\n/"));

    // A step waits for a schedule before it looks at a queue or a program.
    TOraSchedChainStep waiting{.StepName = "WAIT_STEP", .ProgramName = "P", .EventScheduleName = "NIGHTLY"};
    TOraSchedChainStep queued{
        .StepName = "MAIL_STEP", .EventQueueOwner = "SYSTEM", .EventQueueName = "MAIL_Q", .EventCondition = "1 = 1"};
    chain.GetProperties().Steps = {waiting, queued};
    const QString created = chain.GetCreateDDL();
    EXPECT_THAT(created, Contains("  DBMS_SCHEDULER.DEFINE_CHAIN_EVENT_STEP(\r\n    chain_name           => "
                                  "'SCOTT.PAYROLL',\r\n    step_name            => 'WAIT_STEP',\r\n"
                                  "    event_schedule_name  => 'NIGHTLY'\r\n  );"));
    // The queue form of the call has a SYS prefix and narrower padding than the schedule form
    // above. Building both from one template would change one of these texts.
    EXPECT_THAT(created,
                Contains("  SYS.DBMS_SCHEDULER.DEFINE_CHAIN_EVENT_STEP(\r\n    chain_name       => "
                         "'SCOTT.PAYROLL',\r\n    step_name        => 'MAIL_STEP',\r\n"
                         "    event_condition  => '1 = 1',\r\n    queue_spec       => 'SYSTEM.MAIL_Q, '\r\n  );"));
}

TEST_F(Scheduler, ChangesAJobClassAndAChainByWhatChanged)
{
    TOraSchedulerJobClass& jobClass = Database.Get<TOraSchedulerJobClasses>().EnsureRefreshed()[0];
    jobClass.GetProperties().LogHistory = 30;
    EXPECT_EQ(Calls(jobClass.BuildAlterDDL()), "SET_ATTRIBUTE LOG_HISTORY");
    // Without this the changed log history would stay pending, and the next script would hold two
    // attributes instead of SERVICE alone.
    jobClass.DiscardChanges();
    jobClass.GetProperties().Service = "BATCH";
    EXPECT_EQ(Calls(jobClass.BuildAlterDDL()), "SET_ATTRIBUTE SERVICE");
    // A class with a service names no consumer group.
    jobClass.GetProperties().ResourceConsumerGroup = "LOW_GROUP";
    // The consumer group is set to LOW_GROUP but comes out as NULL because of the service. The
    // history is NULL too, since the 30 set earlier was discarded.
    EXPECT_THAT(jobClass.GetCreateDDL(), Contains("    resource_consumer_group  => NULL,\r\n"
                                                  "    service                  => 'BATCH',\r\n"
                                                  "    logging_level            => DBMS_SCHEDULER.LOGGING_RUNS,\r\n"
                                                  "    log_history              => NULL,\r\n"));

    TOraSchedulerChain& chain = *Database.Get<TOraSchedulerChains>().FindItem("PAYROLL");
    // Turning Enabled off is a change only if the chain was read as enabled. Otherwise there would
    // be nothing to write.
    ASSERT_TRUE(chain.GetProperties().Enabled);
    chain.GetProperties().Enabled = false;
    EXPECT_EQ(chain.BuildAlterDDL(), "begin\r\n  DBMS_SCHEDULER.DISABLE(\r\n    name   => 'SCOTT.PAYROLL'\r\n  );\r\n"
                                     "end;\r\n/");
}

TEST_F(Scheduler, SetsEachChangedAttributeOfAJobAndDropsAClassByForce)
{
    TOraSchedulerJobClass& jobClass = Database.Get<TOraSchedulerJobClasses>().EnsureRefreshed()[0];
    TOraSchedulerJob& job = jobClass.GetJobs()[0];
    using P = TOraSchedulerJobProperties;
    // Each case pairs an attribute name with a lambda that captures nothing and so converts to a
    // plain function pointer. A change must differ from the value that was read. Flags are
    // therefore flipped, and "^ 1" always gives a different number, 4 becoming 5 and 5 becoming 4.
    // The fixed numbers rely on the stored job holding other values.
    const std::pair<const char*, void (*)(P&)> cases[]{
        {"MAX_FAILURES", [](P& p) { p.MaxFailures = 3; }},
        {"MAX_RUNS", [](P& p) { p.MaxRuns = 7; }},
        {"JOB_PRIORITY", [](P& p) { p.JobPriority = 1; }},
        {"RESTARTABLE", [](P& p) { p.Restartable = !p.Restartable; }},
        {"STOP_ON_WINDOW_CLOSE", [](P& p) { p.StopOnWindowClose = !p.StopOnWindowClose; }},
        {"AUTO_DROP", [](P& p) { p.AutoDrop = !p.AutoDrop; }},
        {"RAISE_EVENTS", [](P& p) { p.RaiseEvents = *p.RaiseEvents ^ 1; }},
        {"LOGGING_LEVEL",
         [](P& p) {
             p.LoggingLevel =
                 *p.LoggingLevel == SchedulerLogging::Full ? SchedulerLogging::Off : SchedulerLogging::Full;
         }},
        {"SCHEDULE_LIMIT", [](P& p) { p.ScheduleLimit = "+000 01:00:00"; }}};
    for (const auto& [attribute, change] : cases) {
        change(job.GetProperties());
        // An exact match proves that the edited attribute is written and that no other one slips
        // in. Alter scripts give these names in upper case, whereas the creation of a job sets
        // them in lower case.
        EXPECT_EQ(Calls(job.BuildAlterDDL()), QString("SET_ATTRIBUTE ") + attribute);
        // The same job serves all cases, so a change left in place would turn up in the script of
        // the next one.
        job.DiscardChanges();
    }
    // With the last change discarded, nothing differs from what was read, and no change means an
    // empty script.
    EXPECT_EQ(job.BuildAlterDDL(), "");
    job.GetProperties().JobPriority = 1;
    EXPECT_THAT(job.BuildAlterDDL(), Contains("    attribute  => 'JOB_PRIORITY',\r\n    value      => 1\r\n"));
    job.DiscardChanges();
    EXPECT_THAT(jobClass.GetCreateDDL(), Contains("(\r\n    job_class_name           => 'DEFAULT_JOB_CLASS',\r\n"));
    EXPECT_THAT(jobClass.GetDropDDL(),
                Contains("    job_class_name   => 'DEFAULT_JOB_CLASS',\r\n    force   => TRUE\r\n"));

    TOraSchedulerJob& enabled = jobClass.GetJobs().AddNewItem("ON_JOB");
    // For a new job the flag goes straight into the creation call, unlike a program with
    // arguments, whose creation call says FALSE and leaves it to a later ENABLE.
    enabled.GetProperties().Enabled = true;
    enabled.GetProperties().JobAction = "null;";
    EXPECT_THAT(enabled.BuildAlterDDL(), Contains("    enabled     => TRUE,\r\n    auto_drop   => FALSE,\r\n"));
}

TEST_F(Scheduler, CreatesADisabledWindowOnItsOwnDates)
{
    TOraSchedulerWindows& windows = Database.Get<TOraSchedulerWindowGroups>().EnsureRefreshed()[0].GetWindows();
    TOraSchedulerWindow& window = windows.AddNewItem("LATE");
    // With no schedule named, the window carries its own start, interval and end in the creation
    // call. These take the place that schedule_name has for a window on a schedule.
    window.GetProperties().StartDate = "2024/03/05 22:00:00.000000 +01:00";
    window.GetProperties().EndDate = "2025/03/05 22:00:00.000000 +01:00";
    window.GetProperties().RepeatInterval = "FREQ=DAILY";
    window.GetProperties().WindowPriority = SchedulerWindowPriority::Low;
    const QString created = window.BuildAlterDDL();
    EXPECT_THAT(created, Contains("    window_priority  => 'LOW',\r\n"));
    EXPECT_THAT(created, Contains("    start_date       => TO_TIMESTAMP_TZ('2024/03/05 22:00:00.000000 +01:00',"
                                  "'yyyy/mm/dd hh24:mi:ss.ff tzr'),\r\n    repeat_interval  => 'FREQ=DAILY',\r\n"
                                  "    end_date         => TO_TIMESTAMP_TZ('2025/03/05 22:00:00.000000 +01:00',"
                                  "'yyyy/mm/dd hh24:mi:ss.ff tzr'),\r\n"));
    // A window is created enabled, so one that is not wanted so is disabled even while it is open.
    EXPECT_THAT(created, Contains("  DBMS_SCHEDULER.DISABLE(\r\n    name             => 'LATE',\r\n"
                                  "    force            => TRUE\r\n  );\r\n"));
}

TEST_F(Scheduler, WritesTheRuleSetOfAChainAndTheCommentOfItsRule)
{
    TOraSchedulerChain& chain = *Database.Get<TOraSchedulerChains>().FindItem("PAYROLL");
    // The rules are copied, edited and assigned back as a whole, as with the steps of a chain.
    QList<TOraSchedChainRule> rules = *chain.GetProperties().Rules;
    rules[0].Comments = "first";
    chain.GetProperties().Rules = rules;
    chain.GetProperties().RuleSetOwner = "SCOTT";
    chain.GetProperties().RuleSetName = "PAY_RULES";
    // Owner and name are joined with a dot. With neither set, the same line holds an empty string.
    EXPECT_THAT(chain.GetCreateDDL(), Contains("    rule_set_name        => 'SCOTT.PAY_RULES',\r\n"));
    // Only classes and window groups are dropped by force.
    EXPECT_EQ(chain.GetDropDDL(),
              "begin\r\n  DBMS_SCHEDULER.DROP_CHAIN(\r\n    chain_name   => 'SCOTT.PAYROLL'\r\n    );\r\nend;\r\n/");
    EXPECT_THAT(chain.GetCreateDDL(),
                Contains("    condition   => 'TRUE',\r\n    action      => 'START \"RAISE_STEP\"',\r\n"
                         "    rule_name   => 'BEGIN_RULE',\r\n    comments    => 'first'\r\n"));
}

TEST_F(Scheduler, DefinesTheArgumentsOfAProgramInTheirOrder)
{
    TOraSchedulerProgram& program = Database.Get<TOraSchedulerPrograms>().EnsureRefreshed().AddNewItem("TWO_ARGS");
    program.GetProperties().ProgramAction = "RAISE_SALARY";
    // An argument takes its position from its place in the list, so P_EMNO-style ordering matters:
    // the first entry gets 1 and the second 2. The last field of each entry becomes the default
    // value and is quoted whatever its type.
    program.GetProperties().Arguments = {{"P_EMPNO", "NUMBER", "", "7499"}, {"P_RATE", "NUMBER", "", "1.1"}};
    const QString created = program.BuildAlterDDL();
    EXPECT_THAT(created, Contains("    program_type         => 'PLSQL_BLOCK',\r\n"));
    EXPECT_THAT(created, Contains("    number_of_arguments  => 2,\r\n    enabled              => FALSE,\r\n"));
    // The server enables a program only once its arguments are defined.
    program.GetProperties().Enabled = true;
    EXPECT_EQ(Calls(program.BuildAlterDDL()), "CREATE_PROGRAM DEFINE_PROGRAM_ARGUMENT DEFINE_PROGRAM_ARGUMENT ENABLE");
    // The creation call still says FALSE although Enabled is now true. The flag shows up only as
    // the ENABLE at the end.
    EXPECT_THAT(program.BuildAlterDDL(), Contains("    enabled              => FALSE,\r\n"));
    // These fragments are looked for in the script built before Enabled was set, which shows that
    // the definitions do not depend on that flag.
    for (const char* argument : {"    argument_name      => 'P_EMPNO',\r\n    argument_position  => 1,\r\n"
                                 "    argument_type      => 'NUMBER',\r\n    default_value      => '7499'\r\n",
                                 "    argument_name      => 'P_RATE',\r\n    argument_position  => 2,\r\n"
                                 "    argument_type      => 'NUMBER',\r\n    default_value      => '1.1'\r\n"})
        EXPECT_THAT(created, Contains(argument));
}

TEST_F(Scheduler, MovesTheEndOfASchedule)
{
    TOraSchedulerSchedule& schedule = *Database.Get<TOraSchedulerSchedules>().FindItem("NIGHTLY");
    schedule.GetProperties().EndDate = "2030/01/01 00:00:00.000000 +01:00";
    EXPECT_EQ(schedule.BuildAlterDDL(),
              "begin\r\n  SYS.DBMS_SCHEDULER.SET_ATTRIBUTE(\r\n    name       => 'SCOTT.NIGHTLY',\r\n"
              "    attribute  => 'END_DATE',\r\n    value      => TO_TIMESTAMP_TZ("
              "'2030/01/01 00:00:00.000000 +01:00','yyyy/mm/dd hh24:mi:ss.ff tzr')\r\n"
              "  );\r\nend;\r\n/");
    schedule.GetProperties().StartDate = "2029/01/01 00:00:00.000000 +01:00";
    // The end date is still pending from above, so both attributes are written. The start comes
    // first although it was set last.
    EXPECT_EQ(Calls(schedule.BuildAlterDDL()), "SET_ATTRIBUTE START_DATE SET_ATTRIBUTE END_DATE");
}

TEST_F(Queuing, StopsTheSideThatIsSwitchedOff)
{
    TOraQueue& queue = *Database.Get<TOraQueues>().FindItem("MAIL_Q");
    EXPECT_FALSE(queue.GetProperties().HasSubscriberTable);
    queue.GetProperties().DequeueEnabled = false;
    queue.SetComment("paused");
    // The flags of STOP_QUEUE name the sides to stop and not the state afterwards, so switching
    // off dequeuing gives DEQUEUE => TRUE. simplified() folds line breaks and padding into single
    // spaces, so layout plays no part here.
    EXPECT_THAT(queue.BuildAlterDDL().simplified(),
                Contains("STOP_QUEUE( QUEUE_NAME => 'SYSTEM.MAIL_Q', ENQUEUE => FALSE, DEQUEUE => TRUE )"));
    // The side that stays on is started again after the stop, and the comment goes into an
    // ALTER_QUEUE of its own at the end.
    EXPECT_EQ(Calls(queue.BuildAlterDDL()), "STOP_QUEUE START_QUEUE ALTER_QUEUE");
    queue.DiscardChanges();
    // A queue stopped on both sides is only started again: a call that stops neither side is refused.
    Sandbox.Execute(
        "UPDATE DBA_QUEUES SET ENQUEUE_ENABLED = '  NO  ', DEQUEUE_ENABLED = '  NO  ' WHERE NAME = 'MAIL_Q';");
    TOraQueue& stopped = *Database.Get<TOraQueues>().EnsureRefreshed().FindItem("MAIL_Q");
    // The stored values are padded with blanks and must still be read as off. If either side were
    // read as on, the assignments below would not be the change that this test is about.
    ASSERT_FALSE(stopped.GetProperties().EnqueueEnabled || stopped.GetProperties().DequeueEnabled);
    stopped.GetProperties().EnqueueEnabled = stopped.GetProperties().DequeueEnabled = true;
    EXPECT_EQ(Calls(stopped.BuildAlterDDL()), "START_QUEUE");
}

TEST_F(Queuing, CreatesAndDropsQueuesInTheirExactLayout)
{
    TOraQueue& queue = *Database.Get<TOraQueues>().FindItem("MAIL_Q");
    // A queue that takes and gives messages is started right after it is created, in a second
    // block.
    EXPECT_EQ(queue.GetCreateDDL(),
              "begin\r\n  SYS.DBMS_AQADM.CREATE_QUEUE(\r\n    QUEUE_NAME      =>   'SYSTEM.MAIL_Q',\r\n"
              "    QUEUE_TABLE     =>   'SYSTEM.MAIL_QT',\r\n    QUEUE_TYPE      =>   SYS.DBMS_AQADM.NORMAL_QUEUE,\r\n"
              "    MAX_RETRIES     =>   5,\r\n    RETRY_DELAY     =>   0,\r\n    RETENTION_TIME  =>   0,\r\n"
              "    COMMENT         =>   ''\r\n  );\r\nend;\r\n/\r\n"
              "begin\r\n  SYS.DBMS_AQADM.START_QUEUE(\r\n    QUEUE_NAME => 'SYSTEM.MAIL_Q',\r\n    ENQUEUE => TRUE,\r\n"
              "    DEQUEUE => TRUE\r\n  );\r\nend;\r\n/");
    // The queue is stopped before it is dropped, because the server does not drop a queue that is
    // still running.
    EXPECT_EQ(queue.GetDropDDL(),
              "begin\r\n  SYS.DBMS_AQADM.STOP_QUEUE(\r\n    QUEUE_NAME   =>   'SYSTEM.MAIL_Q');\r\n"
              "  SYS.DBMS_AQADM.DROP_QUEUE(\r\n    QUEUE_NAME   =>   'SYSTEM.MAIL_Q');\r\n  end;\r\n/");
    queue.GetProperties().RetentionTime = 60;
    queue.GetProperties().Subscribers = TOraSubscribers{{"AUDIT", "", 0, "", "a = 'b'"}};
    queue.SetComment("it's");
    // The three edits become three separate blocks: queue attributes, then the subscriber, then
    // the comment. The first holds just the retention time, as the other attributes are unchanged.
    // Quotes are doubled in both the rule and the comment.
    EXPECT_EQ(
        queue.BuildAlterDDL(),
        "begin\r\n  SYS.DBMS_AQADM.ALTER_QUEUE(\r\n    QUEUE_NAME      => 'SYSTEM.MAIL_Q',\r\n"
        "    RETENTION_TIME  => 60\r\n  );\r\nend;\r\n/\r\n"
        "declare\r\n  aSubscriber sys.aq$_agent;\r\nbegin\r\n  aSubscriber := sys.aq$_agent('AUDIT',\r\n    '',\r\n"
        "    0);\r\n  DBMS_AQADM.ADD_SUBSCRIBER(\r\n    QUEUE_NAME      => 'SYSTEM.MAIL_Q',\r\n"
        "    SUBSCRIBER      => aSubscriber,\r\n    RULE            => 'a = ''b''',\r\n"
        "    TRANSFORMATION  => ''\r\n  );\r\nend;\r\n/\r\n\r\n"
        "begin\r\n  SYS.DBMS_AQADM.ALTER_QUEUE(\r\n    QUEUE_NAME => 'SYSTEM.MAIL_Q',\r\n    COMMENT => 'it''s'\r\n"
        "  );\r\nend;\r\n/");

    queue.GetProperties().MaxRetries = 9;
    // Nothing was discarded, so the new retry limit joins the retention time in one call. The
    // retry delay between them did not change and is left out.
    EXPECT_THAT(queue.BuildAlterDDL(),
                Contains("'SYSTEM.MAIL_Q',\r\n    MAX_RETRIES     => 9,\r\n    RETENTION_TIME  => 60\r\n"));
    TOraQueue& exceptions = Database.Get<TOraQueues>().AddNewItem("MAIL_XQ", "SYSTEM");
    exceptions.GetProperties().QueueTable = "MAIL_QT";
    exceptions.GetProperties().QueueType = "EXCEPTION_QUEUE";
    // An exception queue is created without a START_QUEUE call, unlike the normal queue above.
    EXPECT_EQ(Calls(exceptions.BuildAlterDDL()), "CREATE_QUEUE");
    EXPECT_THAT(exceptions.BuildAlterDDL(), Contains("QUEUE_TYPE      =>   SYS.DBMS_AQADM.EXCEPTION_QUEUE,"));

    TOraQueueTable& table = *Database.Get<TOraQueueTables>().FindItem("MAIL_QT");
    EXPECT_EQ(table.BuildAlterDDL(), "");
    EXPECT_EQ(table.GetDropDDL(),
              "begin\r\n  SYS.DBMS_AQADM.DROP_QUEUE_TABLE(\r\n    QUEUE_TABLE   =>   'SYSTEM.MAIL_QT');\r\nend;\r\n/");
    table.SetComment("it's");
    EXPECT_EQ(table.BuildAlterDDL(),
              "begin\r\n  SYS.DBMS_AQADM.ALTER_QUEUE_TABLE(\r\n    QUEUE_TABLE => 'SYSTEM.MAIL_QT',\r\n"
              "    COMMENT => 'it''s'\r\n  );\r\nend;\r\n/");
}

TEST_F(Queuing, CreatesQueueTablesWithAStorageClauseOnlyWhereOneIsGiven)
{
    TOraQueueTable& table = Database.Get<TOraQueueTables>().EnsureRefreshed().AddNewItem("NEW_QT", "SCOTT");
    TOraQueueTableProperties& properties = table.GetProperties();
    properties.RawPayload = true;
    properties.Compatible = "8.0.3";
    properties.SortList = "ENQ_TIME";
    // Neither instance has been set, so neither parameter may appear. Setting the secondary
    // instance back to 0 below leaves it out again.
    EXPECT_THAT(table.BuildAlterDDL(), testing::Not(Contains("_INSTANCE")));
    properties.SecondaryInstance = 1;
    EXPECT_THAT(table.BuildAlterDDL(), Contains("    SECONDARY_INSTANCE  => '1'\r\n"));
    properties.SecondaryInstance = 0;
    properties.MultipleConsumers = true;
    EXPECT_THAT(table.BuildAlterDDL(), Contains("MULTIPLE_CONSUMERS  => TRUE,\r\n    MESSAGE_GROUPING    => 0,"));
    properties.MultipleConsumers = false;
    // A box ticked for a later compatibility stays ticked when 8.0.3 is chosen, which has no secure queues.
    properties.Secure = true;
    properties.PrimaryInstance = 1;
    // The comma belongs to the parameters that come before another one, so the optional instance
    // closes the list without it. There is no line for Secure although it is true.
    EXPECT_EQ(table.BuildAlterDDL(),
              "begin\r\n  SYS.DBMS_AQADM.CREATE_QUEUE_TABLE(\r\n    QUEUE_TABLE         => 'SCOTT.NEW_QT',\r\n"
              "    QUEUE_PAYLOAD_TYPE  => 'RAW',\r\n    COMPATIBLE          => '8.0.3',\r\n"
              "    SORT_LIST           => 'ENQ_TIME',\r\n    MULTIPLE_CONSUMERS  => FALSE,\r\n"
              "    MESSAGE_GROUPING    => 0,\r\n    COMMENT             => '',\r\n"
              "    PRIMARY_INSTANCE    => '1'\r\n  );\r\nend;\r\n/");
    properties.Tablespace = "USERS";
    // A tablespace adds the storage clause between COMPATIBLE and SORT_LIST and also indents the
    // closing bracket by four spaces instead of two. The rest of the text stays the same.
    EXPECT_EQ(table.BuildAlterDDL(),
              "begin\r\n  SYS.DBMS_AQADM.CREATE_QUEUE_TABLE(\r\n    QUEUE_TABLE         => 'SCOTT.NEW_QT',\r\n"
              "    QUEUE_PAYLOAD_TYPE  => 'RAW',\r\n    COMPATIBLE          => '8.0.3',\r\n"
              "    STORAGE_CLAUSE      => '\r\n      TABLESPACE USERS ',\r\n"
              "    SORT_LIST           => 'ENQ_TIME',\r\n    MULTIPLE_CONSUMERS  => FALSE,\r\n"
              "    MESSAGE_GROUPING    => 0,\r\n    COMMENT             => '',\r\n"
              "    PRIMARY_INSTANCE    => '1'\r\n    );\r\nend;\r\n/");
}

TEST_F(Queuing, CreatesATableOfTransactionalGroupsAsItWasRead)
{
    Sandbox.Execute("UPDATE DBA_QUEUE_TABLES SET MESSAGE_GROUPING = 'TRANSACTIONAL' WHERE QUEUE_TABLE = 'MAIL_QT';");
    // The view gives the grouping as a word while the call takes a number: TRANSACTIONAL becomes
    // 1, where the new table above has 0.
    EXPECT_THAT(Database.Get<TOraQueueTables>().FindItem("MAIL_QT")->GetCreateDDL(),
                Contains("    MESSAGE_GROUPING    => 1,\r\n"));
}

TEST_F(Queuing, KeepsMessagesForEverWhereTheServerSaysSo)
{
    // The word comes padded with blanks and stands where a number of seconds is usual. It must be
    // recognised and turned into -1.
    Sandbox.Execute("UPDATE DBA_QUEUES SET RETENTION = ' FOREVER ' WHERE NAME = 'MAIL_Q';");
    EXPECT_THAT(Database.Get<TOraQueues>().FindItem("MAIL_Q")->GetCreateDDL(), Contains("RETENTION_TIME  =>   -1,"));
}

TEST_F(Queuing, LoadsSubscribersAndTheWholeSortOrder)
{
    TOraQueue& queue = *Database.Get<TOraQueues>().FindItem("ORDERS_Q");
    EXPECT_THAT(queue.GetCreateDDL(), Contains("'corrid = ''PAID'''"));
    queue.GetProperties().Subscribers = TOraSubscribers{{"SHIPPING"}};
    // Replacing the one subscriber by another adds the new one before the old one is removed.
    EXPECT_EQ(Calls(queue.BuildAlterDDL()), "ADD_SUBSCRIBER REMOVE_SUBSCRIBER");
    // Original() still gives the subscribers as they were read, although the list was replaced
    // just above. The next edit is therefore compared with the server's state and not with
    // SHIPPING.
    TOraSubscribers subscribers = queue.GetProperties().Subscribers.Original();
    subscribers[0].Rule = "corrid = 'OPEN'";
    queue.GetProperties().Subscribers = subscribers;
    // The same name with another rule is one subscriber that changed, so it is altered in place
    // and not removed and added again.
    EXPECT_EQ(Calls(queue.BuildAlterDDL()), "ALTER_SUBSCRIBER");

    // The storage values come from DBA_TABLES, so this has to run before the queue table is first
    // loaded.
    Sandbox.Execute("UPDATE DBA_TABLES SET INI_TRANS = 4 WHERE TABLE_NAME = 'ORDERS_QT';");
    const QString definition = Database.Get<TOraQueueTables>().FindItem("ORDERS_QT")->GetCreateDDL();
    EXPECT_THAT(definition, Contains("'PRIORITY,ENQ_TIME'"));
    EXPECT_THAT(definition, Contains("INITRANS 4"));
}

TEST_F(Queuing, AltersTheStorageOfAQueueTableOnlyWhereStorageIsShown)
{
    TOraQueueTable& table = *Database.Get<TOraQueueTables>().FindItem("MAIL_QT");
    table.GetProperties().PhysicalAttributes.PctFree = "30";
    Database.ShowStorageParameters = false;
    // The edit is pending all the time; the setting decides whether it is written. It is consulted
    // on each build, so the same object gives a script once the setting is on.
    EXPECT_EQ(table.BuildAlterDDL(), "");
    Database.ShowStorageParameters = true;
    EXPECT_THAT(ScriptLines(table.BuildAlterDDL()), ElementsAre("ALTER TABLE SYSTEM.MAIL_QT", "PCTFREE 30;"));
}

TEST_F(Queuing, MatchSubscribersWhateverTheCaseOfTheirNames)
{
    TOraQueue& queue = *Database.Get<TOraQueues>().FindItem("ORDERS_Q");
    TOraSubscribers subscribers = queue.GetProperties().Subscribers.Original();
    subscribers[0].Name = subscribers[0].Name.toLower();
    queue.GetProperties().Subscribers = subscribers;
    // If case counted, the lower-case name would look like a new subscriber, and the script would
    // be ADD_SUBSCRIBER REMOVE_SUBSCRIBER as above.
    EXPECT_EQ(Calls(queue.BuildAlterDDL()), "ALTER_SUBSCRIBER");
}

TEST_F(Queuing, CreatesAnExceptionQueueWithoutStartingIt)
{
    Sandbox.Execute("UPDATE DBA_QUEUES SET QUEUE_TYPE = 'EXCEPTION_QUEUE' WHERE NAME = 'MAIL_Q';");
    // The rule for new exception queues holds for one that was read as well: its type alone
    // suppresses START_QUEUE.
    EXPECT_EQ(Calls(Database.Get<TOraQueues>().FindItem("MAIL_Q")->GetCreateDDL()), "CREATE_QUEUE");
}

TEST_F(Scheduler, IsListedFromRelease10On)
{
    ReconnectTo("10.0");
    EXPECT_FALSE(Database.Get<TOraSchedulerPrograms>().EnsureRefreshed().IsEmpty());
    EXPECT_FALSE(Database.Get<TOraSchedulerWindowGroups>().EnsureRefreshed().IsEmpty());
    // Chains came with 10.2.
    for (const auto& [release, listed] : {std::pair{"10.1", false}, {"10.2", true}}) {
        ReconnectTo(release);
        // The release is added to the failure message, since both rounds of the loop fail on this
        // same line.
        EXPECT_EQ(Database.Get<TOraSchedulerChains>().EnsureRefreshed().IsEmpty(), !listed) << release;
    }
}

TEST_F(Scheduler, SetsThePriorityOfANewJobOnlyWhereItIsNotTheUsualOne)
{
    TOraSchedulerJob& job =
        Database.Get<TOraSchedulerJobClasses>().EnsureRefreshed()[0].GetJobs().AddNewItem("NIGHT_JOB");
    job.GetProperties().JobPriority = TOraSchedulerJobProperties::DefaultPriority;
    // Just job_priority is missing compared with the job of priority 2 above. The other three
    // attributes are set even on a job where nothing else was changed.
    EXPECT_EQ(Calls(job.BuildAlterDDL()),
              "CREATE_JOB SET_ATTRIBUTE logging_level SET_ATTRIBUTE restartable SET_ATTRIBUTE stop_on_window_close");
}

} // namespace
} // namespace quillon::test
