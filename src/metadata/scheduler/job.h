/*
 * Models the scheduler's jobs and the job classes above them. A job class owns its jobs as
 * sub-items, so a job is reached through its class, and the two collections each list their own
 * kind. The property classes declare what is known of one object; the shared base turns their view
 * descriptions and name column into queries and passes the rows back to ProcessRow. The trait
 * given to a property decides whether an edit to it counts as a change to the object. The run log
 * stands apart from this path and is kept once it has been read.
 */
#pragma once

// Scheduler jobs, and the job classes that hold them.

#include "metadata/scheduler/scheduler_base.h"

namespace quillon {

// The numbers are not those of SchedulerProgramType: an executable is 3 here but 2 there, because
// jobs also know chains. Map one to the other by name, never by a cast.
enum class SchedulerJobType { PlsqlBlock = 0, StoredProcedure = 1, Chain = 2, Executable = 3, NamedProgram = 4 };
enum class JobScheduleType { Immediate, Once, Plsql, Calendar, Event, Named, Window, WindowGroup };
// The values are numbered by their place, from Disabled = 0 to ChainStalled = 8. A state inserted
// in the middle shifts those after it, so anything that goes by the number has to change too.
enum class JobState {
    Disabled,
    RetryScheduled,
    Scheduled,
    Running,
    Completed,
    Broken,
    Failed,
    Succeeded,
    ChainStalled
};

/// The events that a job can raise, in the order of their bits in RaiseEvents.
inline const QStringList SchedulerJobEvents{"JOB_STARTED",         "JOB_SUCCEEDED", "JOB_FAILED",
                                            "JOB_BROKEN",          "JOB_COMPLETED", "JOB_STOPPED",
                                            "JOB_SCH_LIM_REACHED", "JOB_DISABLED",  "JOB_CHAIN_STALLED"};

// The member-wise comparison is what lets two QLists of arguments be compared. A new member joins
// it by itself.
struct TOraSchedArg {
    QString ArgumentName{};
    QString ArgumentType{};
    QString Value{};
    bool operator==(const TOraSchedArg&) const = default;
};

// The fields are plain text, so comparing two entries compares text: a LogId of "10" sorts before
// "9". Convert the numbers before ordering by them.
struct TOraSchedLog {
    QString LogId{};
    QString LogDate{};
    QString Status{};
    QString ErrorNumber{};
    QString ActualStartDate{};
    QString RunDuration{};
    QString InstanceId{};
    QString SessionId{};
    QString SlavePid{};
    QString CpuUsed{};
    QString AdditionalInfo{};
    bool operator==(const TOraSchedLog&) const = default;
};

// The trait sorts the properties into groups. Those given a plain column can be altered on an
// existing job, those marked AtCreation are not recorded and so matter only when the job is
// created, and those marked Reported are what the server tells about the job.
class TOraSchedulerJobProperties : public TOraSchedulerProperties {
public:
    using TOraSchedulerProperties::TOraSchedulerProperties;

    // DBMS_SCHEDULER takes priorities from 1, the most urgent, to 5. The middle value is also the
    // server's own default.
    static constexpr int DefaultPriority = 3;

    // The dictionary views hold flags as the words TRUE and FALSE, so the trait names the word to
    // compare with as well as the column.
    Property<bool> Enabled{this, "ENABLED=TRUE"};
    Property<bool> AutoDrop{this, "AUTO_DROP=TRUE"};
    Property<bool> Restartable{this, "RESTARTABLE=TRUE"};
    Property<bool> StopOnWindowClose{this, "STOP_ON_WINDOW_CLOSE=TRUE"};
    Property<int> MaxRuns{this, "MAX_RUNS"};
    Property<int> MaxFailures{this, "MAX_FAILURES"};
    Property<QString> ScheduleLimit{this, "SCHEDULE_LIMIT"};
    Property<int> JobPriority{this, "JOB_PRIORITY", DefaultPriority};
    Property<SchedulerLogging> LoggingLevel{this};
    // A sum of bits, the first name in SchedulerJobEvents being the lowest. For example 5 = 1 + 4
    // stands for JOB_STARTED and JOB_FAILED, and JOB_CHAIN_STALLED, the ninth, is 256.
    Property<int> RaiseEvents{this};

    Property<QList<TOraSchedArg>> Arguments{this, AtCreation()};
    Property<SchedulerJobType> JobType{this, AtCreation()};
    Property<JobScheduleType> ScheduleType{this, AtCreation()};
    Property<QString> ScheduleName{this, AtCreation()}; ///< with its owner, unless it is a window group
    Property<QString> ProgramOwner{this, AtCreation("PROGRAM_OWNER")};
    Property<QString> ProgramName{this, AtCreation("PROGRAM_NAME")};
    Property<QString> JobAction{this, AtCreation("JOB_ACTION")};
    // START_TEXT is an alias that DateColumns adds to the query, not a column of the view. The
    // job's view description has to include those columns for both dates to be filled.
    Property<QString> StartDate{this, AtCreation("START_TEXT")};
    Property<QString> EndDate{this, AtCreation("END_TEXT")};
    Property<QString> RepeatInterval{this, AtCreation("REPEAT_INTERVAL")};
    Property<QString> EventQueueOwner{this, AtCreation("EVENT_QUEUE_OWNER")};
    Property<QString> EventQueueName{this, AtCreation("EVENT_QUEUE_NAME")};
    Property<QString> EventQueueAgent{this, AtCreation("EVENT_QUEUE_AGENT")};
    Property<QString> EventCondition{this, AtCreation("EVENT_CONDITION")};

    // No column is given, because the view holds the state as a word, which has to be translated
    // into the enum rather than copied.
    Property<JobState> State{this, Reported(nullptr)};
    Property<QString> JobSubname{this, Reported("JOB_SUBNAME")};
    Property<QString> JobCreator{this, Reported("JOB_CREATOR")};
    Property<QString> ClientId{this, Reported("CLIENT_ID")};
    Property<QString> GlobalUid{this, Reported("GLOBAL_UID")};
    Property<QString> EventRule{this, Reported("EVENT_RULE")};
    Property<QString> JobClassName{this, Reported("JOB_CLASS")};
    Property<int> RunCount{this, Reported("RUN_COUNT")};
    Property<int> FailureCount{this, Reported("FAILURE_COUNT")};
    Property<int> RetryCount{this, Reported("RETRY_COUNT")};
    Property<QString> LastStartDate{this, Reported("LAST_START_DATE")};
    Property<QString> LastRunDuration{this, Reported("LAST_RUN_DURATION")};
    Property<QString> NextRunDate{this, Reported("NEXT_RUN_DATE")};
    Property<QString> MaxRunDuration{this, Reported("MAX_RUN_DURATION")};
    Property<bool> InstanceStickiness{this, Reported("INSTANCE_STICKINESS=TRUE")};
    Property<bool> System{this, Reported("SYSTEM=TRUE")};
    Property<int> JobWeight{this, Reported("JOB_WEIGHT")};
    Property<QString> NlsEnv{this, Reported("NLS_ENV")};
    Property<QString> Source{this, Reported("SOURCE")};
    Property<QString> Destination{this, Reported("DESTINATION")};

    /// Read on first use, as it can be long.
    const QList<TOraSchedLog>& GetRunLog();
    QString GetQueueSpec() const;
    QString GetRaiseEventsText() const;

    void ProcessRow(const TOraRow& row) override;

protected:
    // The base puts this name into the condition and the sort order of the query for each entry of
    // Views(), so each of those views must have the column.
    const char* NameColumn() const override { return "JOB_NAME"; }
    // The order matters: the base takes the first entry as the job's own view when it looks for
    // names that occur only once.
    std::vector<TView> Views() const override;

private:
    void ReadArgumentRow(const TOraRow& row);

    // Without a value the log has not been read yet, while an empty list means that it was read
    // and held nothing. Keeping these apart spares a job that never ran a new query at each call.
    std::optional<QList<TOraSchedLog>> m_runLog;
};

class TOraSchedulerJob : public TOraItem<TOraSchedulerJobProperties, TOraSchedulerItem> {
public:
    static constexpr TOraItemKind Kind = SchedulerKind("JOB", CollectionKind::SchedulerJobs);
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

// Lives inside a job class, which holds it through SubItems.
class TOraSchedulerJobs : public TOraCollection<TOraSchedulerJob, TOraSchedulerItems> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

class TOraSchedulerJobClassProperties : public TOraSchedulerProperties {
public:
    using TOraSchedulerProperties::TOraSchedulerProperties;

    Property<QString> ResourceConsumerGroup{this, "RESOURCE_CONSUMER_GROUP"};
    Property<QString> Service{this, "SERVICE"};
    // Counted in days.
    Property<int> LogHistory{this, "LOG_HISTORY"};
    Property<SchedulerLogging> LoggingLevel{this};

    void ProcessRow(const TOraRow& row) override;

protected:
    const char* NameColumn() const override { return "JOB_CLASS_NAME"; }
    std::vector<TView> Views() const override;
};

class TOraSchedulerJobClass : public TOraItem<TOraSchedulerJobClassProperties, TOraSchedulerItem> {
public:
    static constexpr TOraItemKind Kind = SchedulerKind("JOB CLASS", CollectionKind::SchedulerJobClasses);
    using TOraItem::TOraItem;

    /// Listed, but not loaded in detail.
    TOraSchedulerJobs& GetJobs() { return static_cast<TOraSchedulerJobs&>(m_jobs.Get().EnsureNamesRefreshed()); }
    /// The prefix with the lowest number from `start` that no job of any class bears.
    QString MakeUniqueJobName(const QString& prefix, int start = 1);
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    // Go through GetJobs(), which sees to it that the names are listed first; this member alone
    // gives no such promise.
    SubItems<TOraSchedulerJobs> m_jobs{this};
};

class TOraSchedulerJobClasses : public TOraCollection<TOraSchedulerJobClass, TOraSchedulerItems> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
