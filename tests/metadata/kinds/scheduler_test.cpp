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
    EXPECT_EQ(Sandbox.Count("SELECT"), 0);
}

TEST_F(Scheduler, KeepsNamesakesOfTwoSchemasApart)
{
    Sandbox.Execute(
        "INSERT INTO DBA_SCHEDULER_PROGRAMS VALUES ('HR', 'RAISE_PROGRAM', 'EXECUTABLE', 'x', 0, 'TRUE', '');");
    TOraSchedulerPrograms& programs = Database.Get<TOraSchedulerPrograms>();
    programs.Refresh();
    EXPECT_THAT(programs.GetSchedulerNames(), ElementsAre("HR.RAISE_PROGRAM", "SCOTT.RAISE_PROGRAM"));
    EXPECT_EQ(Calls(programs[0].GetCreateDDL()), "CREATE_PROGRAM");
    EXPECT_EQ(Calls(programs[1].GetCreateDDL()), "CREATE_PROGRAM DEFINE_PROGRAM_ARGUMENT ENABLE");
    EXPECT_THAT(programs[0].GetDropDDL(), Contains("'HR.RAISE_PROGRAM'"));
    EXPECT_EQ(programs[1].GetProperties().GetActionTargetKind(), ProgramActionTarget::Procedure);
}

TEST_F(Scheduler, WritesDatesInTheLayoutThatItsScriptsRead)
{
    EXPECT_THAT(Database.Get<TOraSchedulerSchedules>().FindItem("NIGHTLY")->GetCreateDDL(),
                Contains("TO_TIMESTAMP_TZ('2024/03/05 02:00:00.000000 +01:00','yyyy/mm/dd hh24:mi:ss.ff tzr')"));
}

TEST_F(Scheduler, AltersAJobAndReadsItsLogOnlyWhenAsked)
{
    TOraSchedulerJobClass& jobClass = Database.Get<TOraSchedulerJobClasses>().EnsureRefreshed()[0];
    TOraSchedulerJob& job = jobClass.GetJobs()[0];
    EXPECT_THAT(job.GetCreateDDL(), Contains("SYS.DBMS_SCHEDULER.JOB_FAILED + SYS.DBMS_SCHEDULER.JOB_BROKEN\r\n"));
    job.GetProperties().MaxRuns = 5;
    job.SetComment("later");
    job.GetProperties().Enabled = false;
    EXPECT_EQ(Calls(job.BuildAlterDDL()), "DISABLE SET_ATTRIBUTE MAX_RUNS SET_ATTRIBUTE COMMENTS");
    EXPECT_EQ(Sandbox.Count("RUN_DETAILS"), 0);
    EXPECT_EQ(job.GetProperties().GetRunLog().value(0).Status, "SUCCEEDED");
    jobClass.GetJobs().AddNewItem("SCHED_JOB1");
    EXPECT_EQ(jobClass.MakeUniqueJobName("SCHED_JOB"), "SCHED_JOB2");
}

TEST_F(Scheduler, CreatesChainsAndWindowsInTheirState)
{
    EXPECT_EQ(Calls(Database.Get<TOraSchedulerChains>().FindItem("PAYROLL")->GetCreateDDL()),
              "CREATE_CHAIN DEFINE_CHAIN_STEP ALTER_CHAIN PAUSE DEFINE_CHAIN_RULE DEFINE_CHAIN_RULE ENABLE");
    Sandbox.Execute("INSERT INTO DBA_SCHEDULER_WINDOWS (WINDOW_NAME) VALUES ('FREE');"
                    "UPDATE DBA_SCHEDULER_WINDOWS SET ACTIVE = 'TRUE';");
    TOraSchedulerWindows& windows = Database.Get<TOraSchedulerWindowGroups>().EnsureRefreshed()[0].GetWindows();
    EXPECT_EQ(Calls(windows.AddNewItem("FREE").BuildAlterDDL()),
              "DROP_WINDOW CREATE_WINDOW DISABLE ADD_WINDOW_GROUP_MEMBER");
    TOraSchedulerWindowProperties& window = windows[0].GetProperties();
    window.Enabled = window.Active = false;
    window.Duration = "0 01:00:00";
    EXPECT_EQ(Calls(windows[0].BuildAlterDDL()), "CLOSE_WINDOW SET_ATTRIBUTE DURATION DISABLE");
    EXPECT_EQ(window.GetLog().size(), 1);
}

TEST_F(Queuing, StopsTheSideThatIsSwitchedOff)
{
    TOraQueue& queue = *Database.Get<TOraQueues>().FindItem("MAIL_Q");
    EXPECT_FALSE(queue.GetProperties().HasSubscriberTable);
    queue.GetProperties().DequeueEnabled = false;
    queue.SetComment("paused");
    EXPECT_THAT(queue.BuildAlterDDL().simplified(),
                Contains("STOP_QUEUE( QUEUE_NAME => 'SYSTEM.MAIL_Q', ENQUEUE => FALSE, DEQUEUE => TRUE )"));
    EXPECT_EQ(Calls(queue.BuildAlterDDL()), "STOP_QUEUE START_QUEUE ALTER_QUEUE");
}

TEST_F(Queuing, LoadsSubscribersAndTheWholeSortOrder)
{
    TOraQueue& queue = *Database.Get<TOraQueues>().FindItem("ORDERS_Q");
    EXPECT_THAT(queue.GetCreateDDL(), Contains("'corrid = ''PAID'''"));
    queue.GetProperties().Subscribers = TOraSubscribers{{"SHIPPING"}};
    EXPECT_EQ(Calls(queue.BuildAlterDDL()), "ADD_SUBSCRIBER REMOVE_SUBSCRIBER");

    Sandbox.Execute("UPDATE DBA_TABLES SET INI_TRANS = 4 WHERE TABLE_NAME = 'ORDERS_QT';");
    const QString definition = Database.Get<TOraQueueTables>().FindItem("ORDERS_QT")->GetCreateDDL();
    EXPECT_THAT(definition, Contains("'PRIORITY,ENQ_TIME'"));
    EXPECT_THAT(definition, Contains("INITRANS 4"));
}

} // namespace
} // namespace quillon::test
