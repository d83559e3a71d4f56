/*
 * Moves schedules, windows, window groups and job classes between their property objects and the
 * boxes of a form. In each editor the constructor lays out the boxes, LoadItem fills them from the
 * item and StoreItem writes them back. Schedules and windows let fewer boxes change once the
 * object exists, which UpdateTabs shows by disabling the rest. Lists are filled before a value is
 * looked up in them, because a selection is a row number found by text. A window also needs its
 * group's name in m_group before its collection or a proposed name can be had.
 */
#include "editors/scheduler/calendar_editors.h"

#include "foundation/localized_text.h"
#include "metadata/resources/consumer_group.h"
#include "metadata/resources/resource_plan.h"

namespace quillon {
namespace {

enum HelpTopic { ScheduleHelp = 58901, JobClassHelp = 58931, GroupHelp = 58951, WindowHelp = 58961 };
/// The default of a job class.
const QString DefaultConsumerGroup = QStringLiteral("DEFAULT_CONSUMER_GROUP");
const QString DatePlaceholder = QStringLiteral("yyyy/mm/dd hh24:mi:ss.ff tzr");

void SetDatePlaceholders(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* box : boxes)
        box->setPlaceholderText(DatePlaceholder);
}

} // namespace

// Schedules

TfmSchedulerScheduleView::TfmSchedulerScheduleView()
    : TSchedulerEditor("&Scheduler Schedule", "SCHEDULE", ScheduleHelp, true)
{
    Lay(paObject, Column{Form{{"Start date", edStartDate},
                              {"End date", edEndDate},
                              {"Repeat interval", edRepeatInterval},
                              {"Event condition", edEventCondition}},
                         Stretch{}});
    SetDatePlaceholders({edStartDate, edEndDate});
    WatchEdits({edStartDate, edEndDate, edRepeatInterval});
}

void TfmSchedulerScheduleView::LoadItem(TOraSchedulerSchedule& schedule)
{
    const TOraSchedulerScheduleProperties& values = schedule.GetProperties();
    edStartDate->setText(values.StartDate);
    edEndDate->setText(values.EndDate);
    edRepeatInterval->setText(values.RepeatInterval);
    edEventCondition->setText(values.EventCondition);
    ShowOwner(schedule);
}

// The dates and the interval are trimmed; the event condition goes back exactly as LoadItem put it
// into its hidden box, so that storing a schedule does not alter it.
void TfmSchedulerScheduleView::StoreItem(TOraSchedulerSchedule& schedule)
{
    TOraSchedulerScheduleProperties& values = schedule.GetProperties();
    values.StartDate = edStartDate->text().trimmed();
    values.EndDate = edEndDate->text().trimmed();
    values.RepeatInterval = edRepeatInterval->text().trimmed();
    values.EventCondition = edEventCondition->text();
}

// The end date is not required, so a schedule may run without an end.
void TfmSchedulerScheduleView::ValidateForm()
{
    TSchedulerEditor::ValidateForm();
    RequireText(edStartDate);
    RequireText(edRepeatInterval);
}

// The repeat interval can be typed in while the schedule is new; afterwards its box is disabled.
void TfmSchedulerScheduleView::UpdateTabs()
{
    TSchedulerEditor::UpdateTabs();
    SetEnabledWithLabels({edRepeatInterval, edEventCondition}, !IsExistingObject());
}

// Windows

TfmSchedulerWindowView::TfmSchedulerWindowView()
    : TSchedulerEditor("&Scheduler Window", "SCHED_WINDOW", WindowHelp, false)
{
    Lay(paObject, Column{Form{{"Resource plan", cbResourcePlan},
                              {"Schedule", cbScheduler},
                              {"Start date", edStartDate},
                              {"End date", edEndDate},
                              {"Repeat interval", edRepeatInterval},
                              {"Duration", edDuration},
                              {"Window priority", cbWindowPriority}},
                         Row{chEnabled, chActive, Stretch{}}, Stretch{}});
    SetDatePlaceholders({edStartDate, edEndDate});
    edDuration->setPlaceholderText("+DD HH:MI:SS");
    Lay(AddPropertiesPage(tsLogs), Flush{tlSchedWinLogs});
    tlSchedWinLogs->SetColumns({{"tlcLogId", "Log ID", 70},
                                {"tlcLogDate", "Log Date", 160},
                                {"tlcOperation", "Operation", 90},
                                {"tlcStatus", "Status", 80},
                                {"tlcUserName", "User Name", 90},
                                {"tlcClientId", "Client ID", 90},
                                {"tlcGlobalUid", "Global UID", 90},
                                {"tlcAdditionalInfo", "Additional Info"}});
    tlSchedWinLogs->SetReadOnly(true);
    WatchEdits({cbResourcePlan, edDuration, cbWindowPriority, edStartDate, edEndDate, edRepeatInterval, chEnabled,
                chActive, cbScheduler});
    WhenChanged(cbScheduler, [this] { ScheduleChanged(); });
}

void TfmSchedulerWindowView::DatabaseChanged()
{
    TSchedulerEditor::DatabaseChanged();
    FillLists();
}

// Without a database the lists stay as they are. A refill replaces the rows, so a caller that
// needs a selection has to set it afterwards, as LoadItem does.
void TfmSchedulerWindowView::FillLists()
{
    if (!GetManagerDatabase())
        return;
    TOraDatabase& database = GetDatabase();
    FillWithNone(*cbResourcePlan, database.Get<TOraResourcePlans>().EnsureNamesRefreshed().GetNameList());
    FillWithNone(*cbScheduler, database.Get<TOraSchedulerSchedules>().GetSchedulerNames());
}

// A window takes its times from a named schedule or from its own dates and interval. Its own can
// be typed in while no schedule is chosen and the window is new; for an existing window they stay
// disabled whatever the combo box says.
void TfmSchedulerWindowView::ScheduleChanged()
{
    SetEnabledWithLabels({edStartDate, edEndDate, edRepeatInterval},
                         Chosen(*cbScheduler).isEmpty() && !IsExistingObject());
}

// Looks the group up by name on each call, so no pointer to it has to outlive a refresh of the
// collection. If m_group names no group that is listed, the call ends in an EError.
TOraSchedulerWindowGroup& TfmSchedulerWindowView::Group() const
{
    auto& groups = GetDatabase().Get<TOraSchedulerWindowGroups>();
    TOraSchedulerWindowGroup* group = groups.EnsureNamesRefreshed().FindItem(m_group);
    if (!group)
        throw EError(Format("Window group %s is not found.", m_group));
    return *group;
}

TOraCollectionBase& TfmSchedulerWindowView::GetTargetCollection() const
{
    return Group().GetWindows();
}

QString TfmSchedulerWindowView::ProposeName() const
{
    return Group().GetWindows().MakeFreshName(GetNameWord());
}

void TfmSchedulerWindowView::FillObjectList()
{
    // The cast below relies on this collection holding window groups, so the two have to change
    // together.
    FillPartList(GetDatabase().Get<TOraSchedulerWindowGroups>(),
                 [](TOraCollectionItemBase& group) -> TOraCollectionBase& {
                     return static_cast<TOraSchedulerWindowGroup&>(group).GetWindows();
                 });
}

void TfmSchedulerWindowView::InitNewObject(const TNewObjectRequest& request)
{
    TSchedulerEditor::InitNewObject(request);
    auto& groups = GetDatabase().Get<TOraSchedulerWindowGroups>().EnsureNamesRefreshed();
    // A request made on a window group names that group; another parent gives an empty name, and
    // the first group is taken instead. With groups A and B, a request on B puts the window into
    // B, and one from elsewhere puts it into A.
    m_group = request.Parent.Kind == ObjectKind::SchedulerWindowGroup ? request.Parent.Name : QString();
    if (m_group.isEmpty() && groups.Count() > 0)
        m_group = groups.begin()->GetName();
    // A window is made in a group; without one there is nothing to start.
    if (m_group.isEmpty())
        throw EAbort();
    // A window that does not exist yet has no log to show; UpdateTabs shows the page once it
    // exists.
    tsLogs->SetTabVisible(false);
}

void TfmSchedulerWindowView::LoadItem(TOraSchedulerWindow& window)
{
    const TOraSchedulerWindowProperties& values = window.GetProperties();
    m_group = window.GetOwnerObject() ? window.GetOwnerObject()->GetName() : m_group;
    // The rows must be there before the lookups below; a plan that is not listed falls to row 0,
    // the row for none.
    FillLists();
    cbResourcePlan->setCurrentIndex(std::max(cbResourcePlan->findText(values.ResourcePlan), 0));
    // The schedule is looked up with its owner first and by its bare name second. For owner HR and
    // name NIGHTLY that is HR.NIGHTLY, then NIGHTLY; if neither is listed, row 0 is selected.
    const QString schedule = JoinNameParts(values.ScheduleOwner, values.ScheduleName);
    int row = cbScheduler->findText(schedule);
    if (row < 0)
        row = cbScheduler->findText(values.ScheduleName);
    cbScheduler->setCurrentIndex(std::max(row, 0));
    edDuration->setText(values.Duration);
    // Row number and enum value are the same here and in StoreItem, so a reordered list would show
    // and store the wrong priority.
    cbWindowPriority->setCurrentIndex(int(*values.WindowPriority));
    edStartDate->setText(values.StartDate);
    edEndDate->setText(values.EndDate);
    edRepeatInterval->setText(values.RepeatInterval);
    chEnabled->setChecked(values.Enabled);
    chActive->setChecked(values.Active);
    const TUpdateLock lock(*tlSchedWinLogs);
    tlSchedWinLogs->Clear();
    for (const TOraSchedWinLog& log : window.GetProperties().GetLog())
        tlSchedWinLogs->Root().Add({log.LogId, log.LogDate, log.Operation, log.Status, log.UserName, log.ClientId,
                                    log.GlobalUid, log.AdditionalInfo});
}

void TfmSchedulerWindowView::StoreItem(TOraSchedulerWindow& window)
{
    TOraSchedulerWindowProperties& values = window.GetProperties();
    if (const QString plan = Chosen(*cbResourcePlan); !plan.isEmpty())
        values.ResourcePlan = plan;
    // The schedule and the times are written for a new window alone; for an existing one their
    // boxes are disabled and the loaded values stay in place.
    if (window.IsNew()) {
        if (const QString schedule = Chosen(*cbScheduler); !schedule.isEmpty())
            values.ScheduleName = schedule;
        values.StartDate = edStartDate->text().trimmed();
        values.EndDate = edEndDate->text().trimmed();
        values.RepeatInterval = edRepeatInterval->text().trimmed();
    }
    values.Duration = edDuration->text().trimmed();
    // No selection gives -1, which is raised to 0 and so stored as the first priority, High.
    values.WindowPriority = static_cast<SchedulerWindowPriority>(std::max(cbWindowPriority->currentIndex(), 0));
    values.Enabled = chEnabled->isChecked();
    values.Active = chActive->isChecked();
    values.WindowGroupName = m_group;
}

// The duration is needed in either case. The interval and start date are asked for when a new
// window has no schedule to take them from; an existing window returns early, as those boxes can
// no longer be filled in.
void TfmSchedulerWindowView::ValidateForm()
{
    TSchedulerEditor::ValidateForm();
    RequireText(edDuration);
    if (!Chosen(*cbScheduler).isEmpty() || IsExistingObject())
        return;
    RequireText(edRepeatInterval);
    RequireText(edStartDate);
}

void TfmSchedulerWindowView::UpdateTabs()
{
    TSchedulerEditor::UpdateTabs();
    tsLogs->SetTabVisible(IsExistingObject());
    SetEnabledWithLabels({cbScheduler}, !IsExistingObject());
    ScheduleChanged();
}

// Window groups

TfmScheduleWindowGroupView::TfmScheduleWindowGroupView()
    : TSchedulerEditor("&Scheduler Window Group", "SCHED_GROUP", GroupHelp, false)
{
    Lay(paObject, Column{Form{{"Next start date", edNextStartDate}}, chEnabled, Stretch{}});
    WatchEdits({chEnabled});
}

void TfmScheduleWindowGroupView::LoadItem(TOraSchedulerWindowGroup& group)
{
    edNextStartDate->setText(group.GetProperties().NextStartDate);
    chEnabled->setChecked(group.GetProperties().Enabled);
}

// The next start date is shown in a disabled box and is not written back.
void TfmScheduleWindowGroupView::StoreItem(TOraSchedulerWindowGroup& group)
{
    group.GetProperties().Enabled = chEnabled->isChecked();
}

// Job classes

TfmSchedulerJobClassView::TfmSchedulerJobClassView()
    : TSchedulerEditor("&Scheduler Job Class", "JOB_CLASS", JobClassHelp, false)
{
    Lay(paObject, Column{Form{{"Consumer group", cbConsumerGroup},
                              {"Service", edService},
                              {"Logging level", cbLoggingLevel},
                              {"Log history", seLogHistory}},
                         Stretch{}});
    WatchEdits({cbConsumerGroup, edService, cbLoggingLevel, seLogHistory});
}

void TfmSchedulerJobClassView::DatabaseChanged()
{
    TSchedulerEditor::DatabaseChanged();
    if (GetManagerDatabase())
        FillWithNone(*cbConsumerGroup, GetDatabase().Get<TOraConsumerGroups>().EnsureNamesRefreshed().GetNameList());
}

void TfmSchedulerJobClassView::LoadItem(TOraSchedulerJobClass& jobClass)
{
    const TOraSchedulerJobClassProperties& values = jobClass.GetProperties();
    // The group list has to be filled before the lookup below; an empty or unlisted group falls to
    // row 0, the row for none.
    DatabaseChanged();
    cbConsumerGroup->setCurrentIndex(std::max(cbConsumerGroup->findText(values.ResourceConsumerGroup), 0));
    edService->setText(values.Service);
    cbLoggingLevel->setCurrentIndex(int(*values.LoggingLevel));
    seLogHistory->SetValue(values.LogHistory);
}

void TfmSchedulerJobClassView::StoreItem(TOraSchedulerJobClass& jobClass)
{
    TOraSchedulerJobClassProperties& values = jobClass.GetProperties();
    const QString group = Chosen(*cbConsumerGroup);
    // The server lists a class of the default group with none, which "(none)" leaves as it is.
    const bool listedWithNone = !jobClass.IsNew() && QString(values.ResourceConsumerGroup).isEmpty();
    // A chosen group is stored as it is. With none chosen, a new class gets
    // DEFAULT_CONSUMER_GROUP, an existing class that had a group, say BATCH, moves to the default,
    // and an existing class listed without one keeps its empty value, so that an unrelated edit
    // does not change its group.
    if (!group.isEmpty() || !listedWithNone)
        values.ResourceConsumerGroup = group.isEmpty() ? DefaultConsumerGroup : group;
    values.Service = edService->text().trimmed();
    // No selection is stored as the first entry, here Off.
    values.LoggingLevel = static_cast<SchedulerLogging>(std::max(cbLoggingLevel->currentIndex(), 0));
    values.LogHistory = int(seLogHistory->Value());
}

} // namespace quillon
