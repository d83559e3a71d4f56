/*
 * Loads window groups and the windows in them, and writes their scripts. A window is listed as a
 * member of its group, so its script relies on the parent being a group, and the group is created
 * empty for the windows to add themselves. Altering a window follows a fixed order around its open
 * and enabled states. The window log is read on demand and then kept.
 */
#include "metadata/scheduler/window.h"

#include "metadata/scheduler/scheduler_script.h"

namespace quillon {
namespace {

// Only the groups are registered here, as windows hang below them.
const TKindRegistration Registration = RegisterKind<TOraSchedulerWindowGroups>();

// The order is that of the window's priority enum, whose number PriorityText uses as the index.
const QStringList& PriorityWords()
{
    static const QStringList value{"HIGH", "LOW"};
    return value;
}

class TOraSchedulerWindowsScript : public TOraSchedulerScript<TOraSchedulerWindow> {
public:
    using TOraSchedulerScript::TOraSchedulerScript;

protected:
    void GenerateCreate() override
    {
        const TOraSchedulerWindowProperties& window = Properties();
        auto& group = static_cast<TOraSchedulerWindowGroup&>(*Item().GetParent());
        // A window in no group is not listed under any, yet it still holds its name on the server,
        // where creating a second one would fail. If NIGHT is such a window, a new window "night"
        // first gets a DROP_WINDOW, as case is ignored.
        if (Item().IsNew() && group.GetProperties().GetFreeWindows().contains(Item().GetName(), Qt::CaseInsensitive))
            Line("begin\r\n  DBMS_SCHEDULER.DROP_WINDOW(\r\n    window_name  => %s\r\n  );\r\nend;\r\n/\r\n", Name());
        const TNamedArguments settings{{"resource_plan", LiteralOrNull(window.ResourcePlan)},
                                       {"duration", DurationText()},
                                       {"window_priority", PriorityText()},
                                       {"comments", Comment()}};
        // A group named on the window itself wins over the parent.
        const QString groupName =
            window.WindowGroupName->isEmpty() ? group.GetSchedulerName() : QuoteScriptName(window.WindowGroupName);
        // The calls of the block share one column for their arrows.
        constexpr qsizetype width = 15;
        // The server creates a window enabled, and may open it at once.
        Line(AnonymousBlock(
            Call("CREATE_WINDOW", TNamedArguments{{"window_name", Name()}} + Schedule() + settings, width)
            + (window.Enabled ? Call("ENABLE", {{"name", Name()}}, width)
                              : Call("DISABLE", {{"name", Name()}, {"force", "TRUE"}}, width))
            + Call("ADD_WINDOW_GROUP_MEMBER", {{"group_name", QuoteStringLiteral(groupName)}, {"window_list", Name()}},
                   width)));
    }

    void WriteAttributeChanges() override
    {
        // An open window cannot be disabled, nor a disabled one opened.
        const TOraSchedulerWindowProperties& window = Properties();
        // Closing comes before the disabling below. For an open window that is to be closed and
        // disabled, the script writes CLOSE_WINDOW and then DISABLE; the other way round it writes
        // ENABLE and then OPEN_WINDOW.
        if (window.Active.IsChanged() && !window.Active)
            Line("begin\r\n  DBMS_SCHEDULER.CLOSE_WINDOW(\r\n    window_name   => %s\r\n    );\r\nend;\r\n/\r\n",
                 Name());
        WriteIfChanged(window.ResourcePlan, "RESOURCE_PLAN", LiteralOrNull(window.ResourcePlan));
        WriteIfChanged(window.WindowPriority, "WINDOW_PRIORITY", PriorityText());
        WriteIfChanged(window.Duration, "DURATION", DurationText());
        WriteEnabledIfChanged();
        // The NULL duration makes the server use the window's own, which is why a changed duration
        // is written earlier. With force, the window opens even while another one is open.
        if (window.Active.IsChanged() && window.Active)
            Line("begin\r\n  DBMS_SCHEDULER.OPEN_WINDOW(\r\n    window_name   => %s,\r\n    duration   => NULL,\r\n"
                 "    force   => TRUE\r\n  );\r\nend;\r\n/\r\n",
                 Name());
    }

    void GenerateDrop() override { WriteDrop("DROP_WINDOW", "window_name"); }

private:
    QString PriorityText() const
    {
        return QuoteStringLiteral(PriorityWords().value(static_cast<int>(*Properties().WindowPriority)));
    }

    QString DurationText() const
    {
        // A duration such as "+000 08:00:00" becomes to_dsInterval('+000 08:00:00'). An empty one
        // becomes NULL without quotes, which WriteAttribute handles apart.
        return Properties().Duration->isEmpty() ? "NULL" : FormatSQL("to_dsInterval('%s')", Properties().Duration);
    }

    // CREATE_WINDOW has one form that takes a schedule name and one that takes dates and an
    // interval, so only one of the two sets is returned.
    TNamedArguments Schedule() const
    {
        const TOraSchedulerWindowProperties& window = Properties();
        // A window belongs to SYS, so a schedule is named with its owner: a bare name would be looked for in the
        // schema of whoever runs the script.
        if (!window.ScheduleName->isEmpty())
            return {{"schedule_name", QuoteStringLiteral(JoinNameParts(window.ScheduleOwner, window.ScheduleName))}};
        return {{"start_date", SchedulerDate(window.StartDate)},
                {"repeat_interval", QuoteStringLiteral(window.RepeatInterval)},
                {"end_date", SchedulerDate(window.EndDate)}};
    }
};

class TOraSchedulerWindowGroupScript : public TOraSchedulerScript<TOraSchedulerWindowGroup> {
public:
    using TOraSchedulerScript::TOraSchedulerScript;

protected:
    void GenerateCreate() override
    {
        // The list is NULL because each window's script adds that window by
        // ADD_WINDOW_GROUP_MEMBER. The group must therefore exist before its windows are created.
        WriteCall("CREATE_WINDOW_GROUP", {{"group_name", Name()}, {"window_list", "NULL"}, {"comments", Comment()}});
        if (Properties().Enabled)
            WriteEnabled(true);
    }

    void WriteAttributeChanges() override { WriteEnabledIfChanged(); }
    // Without force the server refuses to drop a group that a job uses as its schedule.
    void GenerateDrop() override { WriteDrop("DROP_WINDOW_GROUP", "group_name", true); }
};

} // namespace

const QList<TOraSchedWinLog>& TOraSchedulerWindowProperties::GetLog()
{
    // An empty log also counts as read, so a window without entries is queried only once.
    if (m_log)
        return *m_log;
    QList<TOraSchedWinLog> log;
    // Something not yet created has no entries on the server, so no query is sent and the log
    // stays empty.
    if (!GetItem().IsWithinNew())
        GetDatabase().ForEachRow(Format("select LOG_ID, LOG_DATE, OPERATION, STATUS, USER_NAME, CLIENT_ID, GLOBAL_UID, "
                                        "ADDITIONAL_INFO from DBA_SCHEDULER_WINDOW_LOG where %s order by LOG_ID",
                                        OwnRows()),
                                 [&](const TOraRow& row) {
                                     // Read by position: the fields of TOraSchedWinLog and the
                                     // columns of the select must keep the same order.
                                     log += TOraSchedWinLog{row[0], row[1], row[2], row[3],
                                                            row[4], row[5], row[6], row[7]};
                                 });
    return m_log.emplace(std::move(log));
}

void TOraSchedulerWindowProperties::ProcessRow(const TOraRow& row)
{
    TOraSchedulerProperties::ProcessRow(row);
    // These words are ordered differently from those of a schedule, where CALENDAR comes second,
    // so the two lists cannot be shared.
    ReadWord(ScheduleType, row["SCHEDULE_TYPE"], {"ONCE", "NAMED", "CALENDAR"});
    ReadWord(WindowPriority, row["WINDOW_PRIORITY"], PriorityWords());
    // The group comes from the parent, as the listing is by membership. A window that belongs to
    // two groups appears in both, each time with that group's name.
    WindowGroupName = GetItem().GetParent()->GetName();
}

std::vector<TOraSchedulerProperties::TView> TOraSchedulerWindowProperties::Views() const
{
    return {{.Name = "WINDOWS", .MoreColumns = DateColumns(SchedulerDateMask)}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraSchedulerWindow::CreateScriptGenerator()
{
    return std::make_unique<TOraSchedulerWindowsScript>(*this);
}

TOraListQuery TOraSchedulerWindows::BuildLoadSQL() const
{
    // Reads the membership view rather than the windows, limited to the parent group. No owner is
    // selected.
    return List("WINGROUP_MEMBERS", "WINDOW_NAME", false, FormatSQL("WINDOW_GROUP_NAME = '%s'", ParentName()));
}

QStringList TOraSchedulerWindowGroupProperties::GetFreeWindows() const
{
    // Without these rights no window counts as free, so the script of a new window holds no
    // DROP_WINDOW.
    if (!GetDatabase().HasCatalogPrivileges)
        return {};
    // The outer join keeps windows that have no membership row, with a null group name, and the
    // last condition keeps only those. A window that is in a group drops out.
    return GetDatabase().QueryTexts(
        "select sw.WINDOW_NAME NAME from DBA_SCHEDULER_WINDOWS sw, DBA_SCHEDULER_WINGROUP_MEMBERS sm "
        "where sm.WINDOW_NAME(+) = sw.WINDOW_NAME and sm.WINDOW_GROUP_NAME is null");
}

std::vector<TOraSchedulerProperties::TView> TOraSchedulerWindowGroupProperties::Views() const
{
    return {{"WINDOW_GROUPS"}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraSchedulerWindowGroup::CreateScriptGenerator()
{
    return std::make_unique<TOraSchedulerWindowGroupScript>(*this);
}

TOraListQuery TOraSchedulerWindowGroups::BuildLoadSQL() const
{
    return List("WINDOW_GROUPS", "WINDOW_GROUP_NAME", false);
}

} // namespace quillon
