/*
 * Loads scheduler jobs and job classes, and writes the scripts that create, alter and drop them.
 * Catalog words are turned into enumerated properties through ordered word lists, and the job type
 * is turned back into its word by the same list. A job is created by one call, followed by calls
 * for the attributes which that call does not take and then by its argument values. The run log
 * stands apart from loading: it is queried on first request and then kept with the job's
 * properties.
 */
#include "metadata/scheduler/job.h"

#include "metadata/scheduler/scheduler_script.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraSchedulerJobClasses>();

// The same mask formats the dates when they are read and parses them in the script, so a date
// survives the round trip with its time zone. Both uses must keep sharing it.
constexpr char JobDateMask[] = "yyyy/mm/dd hh24:mi:ss tzr";
/// The steps of a running chain are listed under the job's name too.
const QString WholeJobs = QStringLiteral("JOB_SUBNAME is null");
// The position of a word is the numeric value of the job type, so the order must match the
// enumeration. The empty word at the end stands for a job without a type of its own.
const QStringList& TypeWords()
{
    static const QStringList value{"PLSQL_BLOCK", "STORED_PROCEDURE", "CHAIN", "EXECUTABLE", ""};
    return value;
}

const QStringList& StateWords()
{
    static const QStringList value{"DISABLED", "RETRY SCHEDULED", "SCHEDULED", "RUNNING",      "COMPLETED",
                                   "BROKEN",   "FAILED",          "SUCCEEDED", "CHAIN_STALLED"};
    return value;
}

// Stands for "not set" as well as for a number: 3 gives 3, and 0 gives NULL.
// WriteInitialAttributes relies on exactly that word to leave an attribute out.
QString NumberOrNull(int number)
{
    return number == 0 ? "NULL" : QString::number(number);
}

class TOraSchedulerJobScript : public TOraSchedulerScript<TOraSchedulerJob> {
public:
    using TOraSchedulerScript::TOraSchedulerScript;

protected:
    void GenerateCreate() override
    {
        const TOraSchedulerJobProperties& job = Properties();
        // These arguments may be absent, so they are collected first and appended after the ones
        // that are written each time.
        TNamedArguments options;
        AddSchedule(options);
        AddIfSet(options, "job_action", job.JobAction);
        AddIfSet(options, "program_name", MakeQualifiedName(job.ProgramName, job.ProgramOwner));
        QString optional;
        for (const auto& [name, value] : options)
            optional += ",\r\n    " + name + "    => " + value;
        // A position outside the list yields an empty string too, and then the job_type argument
        // is left out, as it must be for a job that runs a stored program.
        const QString type = TypeWords().value(static_cast<int>(*job.JobType));
        Line("begin\r\n  DBMS_SCHEDULER.CREATE_JOB(\r\n    job_name    => " + Name() + ",\r\n    "
             + (type.isEmpty() ? QString() : "job_type    => " + QuoteStringLiteral(type) + ",\r\n    ")
             + "job_class   => " + QuoteStringLiteral(Item().GetParent()->GetScriptName()) + ",\r\n    enabled     => "
             + BooleanLiteral(job.Enabled) + ",\r\n    auto_drop   => " + BooleanLiteral(job.AutoDrop)
             + ",\r\n    comments    => " + Comment() + optional + "\r\n  );\r\nend;\r\n/\r\n");
        // These calls change an existing job, so they have to come after CREATE_JOB.
        WriteInitialAttributes();
        for (const TOraSchedArg& argument : *job.Arguments)
            Line("begin\r\n  DBMS_SCHEDULER.SET_JOB_ARGUMENT_VALUE(\r\n    job_name       => " + Name()
                 + ",\r\n    argument_name  => " + QuoteStringLiteral(argument.ArgumentName)
                 + ",\r\n    argument_value => " + QuoteStringLiteral(argument.Value) + "\r\n    );\r\nend;\r\n/\r\n");
    }

    void WriteAttributeChanges() override
    {
        const TOraSchedulerJobProperties& job = Properties();
        WriteEnabledIfChanged();
        WriteIfChanged(job.LoggingLevel, "LOGGING_LEVEL", "SYS." + SchedulerLoggingConstant(job.LoggingLevel));
        // For failures and runs 0 means no limit, so going from 5 to 0 writes NULL and lifts the
        // limit. The priority below has no such meaning for 0 and is written as a plain number.
        WriteIfChanged(job.MaxFailures, "MAX_FAILURES", NumberOrNull(job.MaxFailures));
        WriteIfChanged(job.MaxRuns, "MAX_RUNS", NumberOrNull(job.MaxRuns));
        WriteIfChanged(job.JobPriority, "JOB_PRIORITY", QString::number(job.JobPriority));
        WriteIfChanged(job.RaiseEvents, "RAISE_EVENTS", job.GetRaiseEventsText());
        WriteIfChanged(job.Restartable, "RESTARTABLE", BooleanLiteral(job.Restartable));
        WriteIfChanged(job.StopOnWindowClose, "STOP_ON_WINDOW_CLOSE", BooleanLiteral(job.StopOnWindowClose));
        WriteIfChanged(job.ScheduleLimit, "SCHEDULE_LIMIT", LiteralOrNull(job.ScheduleLimit));
        WriteIfChanged(job.AutoDrop, "AUTO_DROP", BooleanLiteral(job.AutoDrop));
    }

    void GenerateDrop() override { WriteDrop("DROP_JOB", "job_name"); }

private:
    // The text is quoted as a literal, so this suits plain strings and not expressions; the dates
    // in AddSchedule are added without it for that reason.
    static void AddIfSet(TNamedArguments& arguments, const QString& name, const QString& text)
    {
        if (!text.isEmpty())
            arguments.emplaceBack(name, QuoteStringLiteral(text));
    }

    // Writes one way of starting the job. A named schedule excludes everything else, and a repeat
    // interval excludes an event; the start and end dates may accompany either of the latter two.
    void AddSchedule(TNamedArguments& arguments) const
    {
        const TOraSchedulerJobProperties& job = Properties();
        // A named schedule has its own times, so a start date that the job also carries is not
        // written beside it.
        if (!job.ScheduleName->isEmpty())
            return AddIfSet(arguments, "schedule_name", job.ScheduleName);
        // The dates become calls of TO_TIMESTAMP_TZ, so they do not depend on the date format of
        // the session that runs the script.
        for (const auto& [name, date] : {std::pair("start_date", *job.StartDate), {"end_date", *job.EndDate}}) {
            if (!date.isEmpty())
                arguments.emplaceBack(name, FormatSQL("TO_TIMESTAMP_TZ('%s', '%s')", date, JobDateMask));
        }
        if (!job.RepeatInterval->isEmpty())
            return AddIfSet(arguments, "repeat_interval", job.RepeatInterval);
        // An event is reached just when there is no repeat interval. With neither, both calls add
        // nothing and the job has at most its dates.
        AddIfSet(arguments, "event_condition", job.EventCondition);
        AddIfSet(arguments, "queue_spec", job.GetQueueSpec());
    }

    void WriteInitialAttributes()
    {
        const TOraSchedulerJobProperties& job = Properties();
        // The usual priority is passed on as 0, which becomes NULL and is dropped below, so a
        // priority appears in the script when it departs from the default.
        const bool usualPriority = job.JobPriority == TOraSchedulerJobProperties::DefaultPriority;
        const TNamedArguments attributes{{"job_priority", NumberOrNull(usualPriority ? 0 : *job.JobPriority)},
                                         {"schedule_limit", LiteralOrNull(job.ScheduleLimit)},
                                         {"logging_level", "SYS." + SchedulerLoggingConstant(job.LoggingLevel)},
                                         {"max_failures", NumberOrNull(job.MaxFailures)},
                                         {"max_runs", NumberOrNull(job.MaxRuns)},
                                         {"restartable", BooleanLiteral(job.Restartable)},
                                         {"stop_on_window_close", BooleanLiteral(job.StopOnWindowClose)},
                                         {"raise_events", job.GetRaiseEventsText()}};
        for (const auto& [attribute, value] : attributes) {
            // A new job has no value for these attributes anyway, so a call that sets NULL would
            // add nothing. The true or false attributes and the logging level are written in each
            // case.
            if (value != u"NULL")
                WriteAttribute(attribute, value);
        }
    }
};

class TOraSchedulerJobClassScript : public TOraSchedulerScript<TOraSchedulerJobClass> {
public:
    using TOraSchedulerScript::TOraSchedulerScript;

protected:
    void GenerateCreate() override
    {
        const TOraSchedulerJobClassProperties& jobClass = Properties();
        // A class has a service or a consumer group, never both.
        const bool hasService = !jobClass.Service->isEmpty();
        // The consumer group is named even when a service rules it out, and then it is NULL. The
        // service argument is added only where there is one.
        TNamedArguments arguments{
            {"job_class_name", Name()},
            {"resource_consumer_group", hasService ? "NULL" : LiteralOrNull(jobClass.ResourceConsumerGroup)}};
        if (hasService)
            arguments.emplaceBack("service", QuoteStringLiteral(jobClass.Service));
        arguments += TNamedArguments{{"logging_level", SchedulerLoggingConstant(jobClass.LoggingLevel)},
                                     {"log_history", NumberOrNull(jobClass.LogHistory)},
                                     {"comments", Comment()}};
        WriteCall("CREATE_JOB_CLASS", arguments);
    }

    void WriteAttributeChanges() override
    {
        const TOraSchedulerJobClassProperties& jobClass = Properties();
        WriteIfChanged(jobClass.ResourceConsumerGroup, "RESOURCE_CONSUMER_GROUP",
                       LiteralOrNull(jobClass.ResourceConsumerGroup));
        WriteIfChanged(jobClass.Service, "SERVICE", QuoteStringLiteral(jobClass.Service));
        WriteIfChanged(jobClass.LoggingLevel, "LOGGING_LEVEL", SchedulerLoggingConstant(jobClass.LoggingLevel));
        WriteIfChanged(jobClass.LogHistory, "LOG_HISTORY", NumberOrNull(jobClass.LogHistory));
    }

    void GenerateDrop() override { WriteDrop("DROP_JOB_CLASS", "job_class_name", true); }
};

} // namespace

// The log is read once and the same list is returned afterwards, so runs that finish after the
// first call do not show up in it.
const QList<TOraSchedLog>& TOraSchedulerJobProperties::GetRunLog()
{
    if (m_runLog)
        return *m_runLog;
    // The rows are gathered in a local list and stored at the end. If the query throws, nothing is
    // kept and the next call tries again.
    QList<TOraSchedLog> log;
    // A job that is not yet in the database has no runs to ask for; its empty log is kept like any
    // other.
    if (!GetItem().IsWithinNew())
        GetDatabase().ForEachRow(
            Format("select LOG_ID, LOG_DATE, STATUS, ERROR#, ACTUAL_START_DATE, RUN_DURATION, INSTANCE_ID, "
                   "SESSION_ID, SLAVE_PID, CPU_USED, ADDITIONAL_INFO "
                   "from DBA_SCHEDULER_JOB_RUN_DETAILS where %s order by LOG_ID",
                   OwnRows()),
            [&](const TOraRow& row) {
                // The columns are read by number, so the order of the eleven columns in the query
                // must match the order of the fields.
                log += TOraSchedLog{row[0], row[1], row[2], row[3], row[4], row[5],
                                    row[6], row[7], row[8], row[9], row[10]};
            });
    return m_runLog.emplace(std::move(log));
}

QString TOraSchedulerJobProperties::GetQueueSpec() const
{
    QString spec = MakeQualifiedName(EventQueueName, EventQueueOwner);
    // The agent is added just to an existing queue name, so an agent alone gives no specification.
    // AddIfSet then leaves the empty text out.
    if (!spec.isEmpty())
        AppendWideWithSeparator(spec, EventQueueAgent, ", ");
    return spec;
}

// Turns the set of bits into a sum of package constants. A value of 5 has bits 0 and 2 set and
// gives the first and third names of SchedulerJobEvents, joined by a plus sign. No bits give NULL,
// which a creation script skips.
QString TOraSchedulerJobProperties::GetRaiseEventsText() const
{
    QStringList constants;
    for (int bit = 0; bit < SchedulerJobEvents.size(); ++bit) {
        // The shift binds more tightly than the &, so this tests the single bit at that position.
        if (*RaiseEvents >> bit & 1)
            constants += "SYS.DBMS_SCHEDULER." + SchedulerJobEvents[bit];
    }
    return constants.isEmpty() ? "NULL" : constants.join(" + ");
}

void TOraSchedulerJobProperties::ProcessRow(const TOraRow& row)
{
    TOraSchedulerProperties::ProcessRow(row);
    ReadWord(JobType, row["JOB_TYPE"], TypeWords());
    ReadWord(ScheduleType, row["SCHEDULE_TYPE"],
             {"IMMEDIATE", "ONCE", "PLSQL", "CALENDAR", "EVENT", "NAMED", "WINDOW", "WINDOW_GROUP"});
    ReadWord(State, row["STATE"], StateWords());
    ReadWord(LoggingLevel, row["LOGGING_LEVEL"], SchedulerLoggingWords);
    // The catalog text is searched for each event's name without the part up to its first
    // underscore, so A_B_C is looked for as B_C. Each hit sets the bit at the event's position,
    // the same position that GetRaiseEventsText reads.
    for (int bit = 0; bit < SchedulerJobEvents.size(); ++bit) {
        if (row["RAISE_EVENTS"].contains(SchedulerJobEvents[bit].section(u'_', 1)))
            RaiseEvents = *RaiseEvents | 1 << bit;
    }
    // This depends on ScheduleType having been read above. A window group is named without an
    // owner; other schedules are qualified with theirs.
    ScheduleName = MakeQualifiedName(row["SCHEDULE_NAME"],
                                     ScheduleType == JobScheduleType::WindowGroup ? QString() : row["SCHEDULE_OWNER"]);
}

void TOraSchedulerJobProperties::ReadArgumentRow(const TOraRow& row)
{
    // The script writes the arguments in the order in which their rows are appended here.
    Arguments = QList(*Arguments) << TOraSchedArg{row["ARGUMENT_NAME"], row["ARGUMENT_TYPE"], row["VALUE"]};
}

std::vector<TOraSchedulerProperties::TView> TOraSchedulerJobProperties::Views() const
{
    // The condition keeps out the rows for the steps of a running chain, which would otherwise be
    // read as further rows of the same job.
    return {{.Name = "JOBS", .MoreColumns = DateColumns(JobDateMask), .Condition = WholeJobs},
            {"JOB_ARGS", "ARGUMENT_POSITION", &TOraSchedulerJobProperties::ReadArgumentRow}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraSchedulerJob::CreateScriptGenerator()
{
    return std::make_unique<TOraSchedulerJobScript>(*this);
}

TOraListQuery TOraSchedulerJobs::BuildLoadSQL() const
{
    // Jobs are listed under their class. The condition on the subname is needed here as well, or a
    // running chain would add its steps to the list as jobs.
    return List("JOBS", "JOB_NAME", true, FormatSQL("JOB_CLASS = '%s' and %s", ParentName(), WholeJobs));
}

void TOraSchedulerJobClassProperties::ProcessRow(const TOraRow& row)
{
    TOraSchedulerProperties::ProcessRow(row);
    ReadWord(LoggingLevel, row["LOGGING_LEVEL"], SchedulerLoggingWords);
}

// Counts up from the given number until the name is free: with JOB1 and JOB2 taken, the prefix JOB
// and start 1 give JOB3. The jobs of each class are collected, because a job's name must be unique
// across classes and not just within its own.
QString TOraSchedulerJobClass::MakeUniqueJobName(const QString& prefix, int start)
{
    QSet<QString> taken;
    for (TOraCollectionItemBase& jobClass : GetOwnerCollection()) {
        // The cast relies on the owning collection holding job classes and nothing else.
        for (const TOraSchedulerJob& job : static_cast<TOraSchedulerJobClass&>(jobClass).GetJobs())
            taken += job.GetName();
    }
    while (taken.contains(prefix + QString::number(start)))
        ++start;
    return prefix + QString::number(start);
}

std::vector<TOraSchedulerProperties::TView> TOraSchedulerJobClassProperties::Views() const
{
    return {{"JOB_CLASSES"}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraSchedulerJobClass::CreateScriptGenerator()
{
    return std::make_unique<TOraSchedulerJobClassScript>(*this);
}

TOraListQuery TOraSchedulerJobClasses::BuildLoadSQL() const
{
    return List("JOB_CLASSES", "JOB_CLASS_NAME", false);
}

} // namespace quillon
