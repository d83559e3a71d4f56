/*
 * Loads the scheduler's named schedules and writes the scripts that create, alter and drop them.
 * Both dates travel as text in one fixed layout: the query formats them with the mask, and the
 * script hands the same text back to the server with the same mask. Only the dates and the comment
 * can be altered.
 */
#include "metadata/scheduler/schedule.h"

#include "metadata/scheduler/scheduler_script.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraSchedulerSchedules>();

class TOraSchedulerSchedulesScript : public TOraSchedulerScript<TOraSchedulerSchedule> {
public:
    using TOraSchedulerScript::TOraSchedulerScript;

protected:
    void GenerateCreate() override
    {
        WriteCall("CREATE_SCHEDULE", {{"schedule_name", Name()},
                                      {"start_date", SchedulerDate(Properties().StartDate)},
                                      {"repeat_interval", QuoteStringLiteral(Properties().RepeatInterval)},
                                      {"end_date", SchedulerDate(Properties().EndDate)},
                                      {"comments", Comment()}});
    }

    void WriteAttributeChanges() override
    {
        // A cleared date turns into the text NULL, which WriteAttribute sends through
        // SET_ATTRIBUTE_NULL. A filled one becomes a TO_TIMESTAMP_TZ expression.
        WriteIfChanged(Properties().StartDate, "START_DATE", SchedulerDate(Properties().StartDate));
        WriteIfChanged(Properties().EndDate, "END_DATE", SchedulerDate(Properties().EndDate));
    }

    void GenerateDrop() override { WriteDrop("DROP_SCHEDULE", "schedule_name"); }
};

} // namespace

void TOraSchedulerScheduleProperties::ProcessRow(const TOraRow& row)
{
    TOraSchedulerProperties::ProcessRow(row);
    // The words stand in the order of ScheduleKind, so CALENDAR, at index 1, is Calendar.
    ReadWord(ScheduleType, row["SCHEDULE_TYPE"], {"ONCE", "CALENDAR", "EVENT"});
}

// The base leaves the rows of a single load optional; here the schedule's own row must be found.
// Taking the front is valid because Views() returns one entry.
TPropertySets TOraSchedulerScheduleProperties::SingleSets() const
{
    TPropertySets sets = TOraSchedulerProperties::SingleSets();
    sets.front().Need = Rows::Required;
    return sets;
}

std::vector<TOraSchedulerProperties::TView> TOraSchedulerScheduleProperties::Views() const
{
    // The added columns supply START_TEXT and END_TEXT, which the date properties read.
    return {{.Name = "SCHEDULES", .MoreColumns = DateColumns(SchedulerDateMask)}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraSchedulerSchedule::CreateScriptGenerator()
{
    return std::make_unique<TOraSchedulerSchedulesScript>(*this);
}

TOraListQuery TOraSchedulerSchedules::BuildLoadSQL() const
{
    return List("SCHEDULES", "SCHEDULE_NAME", true);
}

} // namespace quillon
