/*
 * Fills, locks and reads back the editor pages of scheduler programs and jobs. In both views
 * LoadItem copies the properties of an object into the controls and StoreItem copies them back; an
 * existing object gets back a few options, a new one its whole definition. The combo boxes for
 * schema, name and subname belong to m_choice, which hands its text to the body editor through a
 * callback, and for a stored procedure that text is what gets stored. The type of the program or
 * job decides which of these boxes are enabled. Lists have to be filled before a value is selected
 * in them, so the loading steps depend on their order.
 */
#include "editors/scheduler/program_job_editors.h"

#include "metadata/database/dictionary_lists.h"
#include "metadata/scheduler/chain.h"
#include "metadata/scheduler/schedule.h"
#include "metadata/scheduler/window.h"
#include "server/server.h"

namespace quillon {
namespace {

enum HelpTopic { ProgramHelp = 58911, JobHelp = 58941 };

} // namespace

// Programs

TfmSchedulerProgramView::TfmSchedulerProgramView()
    : TSchedulerEditor("&Scheduler Program", "SCHED_PROG", ProgramHelp, true)
{
    Lay(paObject, Column{Form{{"Program type", cbProgramType, "Stored procedure type", cbProgram},
                              {"Object schema", cbProgramSchema, "Object name", cbProgramName},
                              {"Object subname", cbProgramSubName}},
                         chEnabled, "Body:", Grow{frmBody}});
    SetArgumentColumns(*tlArguments, "Default value");
    Lay(AddPropertiesPage(tsArguments), Flush{tlArguments});
    // StoreItem takes the action from the body editor and not from the combo boxes, so a procedure
    // picked in the boxes reaches the program only through this callback.
    m_choice.SetBody = [this](const QString& text) { frmBody->SetEditorText(text); };
    WatchEdits(
        {cbProgramType, cbProgram, cbProgramSchema, cbProgramName, cbProgramSubName, chEnabled, frmBody->smmEdit});
    When(tlArguments, &TTreeList::Edited, [this] { SetModified(true); });
    WhenChanged(cbProgramType, [this] { TypeChanged(); });
    WhenChanged(cbProgram, [this] {
        // The subname applies to packages alone. The test of cbProgram keeps the box disabled when
        // TypeChanged has locked the whole group, as it does for an existing program.
        SetEnabledWithLabels({cbProgramSubName}, m_choice.IsPackage() && cbProgram->isEnabled());
        m_choice.SchemaChanged(GetDatabase());
    });
    WhenChanged(cbProgramSchema, [this] { m_choice.SchemaChanged(GetDatabase()); });
    WhenChanged(cbProgramName, [this] { m_choice.NameChanged(GetDatabase()); });
    WhenChanged(cbProgramSubName, [this] { m_choice.SubnameChanged(GetDatabase()); });
    // The handlers above run on a change, so the first enabled state has to be set by hand.
    TypeChanged();
}

void TfmSchedulerProgramView::DatabaseChanged()
{
    TSchedulerEditor::DatabaseChanged();
    // The view can be told of a change while it has no database; the schemas are then left as they
    // are.
    if (GetManagerDatabase())
        m_choice.FillSchemas(GetDatabase(), false);
}

// Enables the target boxes for a new program of the stored procedure type, and the subname only if
// a package is chosen as well. An existing stored procedure program therefore shows its target
// with all four boxes disabled.
void TfmSchedulerProgramView::TypeChanged()
{
    const bool stored = cbProgramType->currentIndex() == int(SchedulerProgramType::StoredProcedure);
    const bool fresh = !IsExistingObject();
    SetEnabledWithLabels({cbProgram, cbProgramSchema, cbProgramName}, stored && fresh);
    SetEnabledWithLabels({cbProgramSubName}, stored && fresh && m_choice.IsPackage());
}

void TfmSchedulerProgramView::InitNewObject(const TNewObjectRequest& request)
{
    TSchedulerEditor::InitNewObject(request);
    tsArguments->SetTabVisible(false);
}

void TfmSchedulerProgramView::LoadItem(TOraSchedulerProgram& program)
{
    const TOraSchedulerProgramProperties& values = program.GetProperties();
    // The schemas must be listed before Show selects one of them further down.
    m_choice.FillSchemas(GetDatabase(), false);
    {
        // Keeps the change handler from running in the middle of loading; UpdateTabs calls
        // TypeChanged itself.
        const QSignalBlocker blocker(cbProgramType);
        // The index is used as the enum value, here and in StoreItem, so the entries of the box
        // must stay in the order of SchedulerProgramType.
        cbProgramType->setCurrentIndex(int(*values.ProgramType));
    }
    if (values.ProgramType == SchedulerProgramType::StoredProcedure)
        m_choice.Show(GetDatabase(), values.SplitActionTarget());
    chEnabled->setChecked(values.Enabled);
    ShowOwner(program);
    frmBody->SetEditorText(values.ProgramAction);
    // Filling the editor is no edit by the user, so the flag is cleared after the text is set.
    frmBody->SetModified(false);
    QList<TArgumentRow> rows;
    for (const TOraSchedulerProgramArg& argument : *values.Arguments)
        rows.append({argument.ArgumentName, argument.ArgumentType, argument.DefaultValue});
    FillArgumentRows(*tlArguments, rows);
}

void TfmSchedulerProgramView::StoreItem(TOraSchedulerProgram& program)
{
    TOraSchedulerProgramProperties& values = program.GetProperties();
    values.Enabled = chEnabled->isChecked();
    // Past this point the values define the program and are written for a new one only; for an
    // existing program the enabled state is all that is taken from the page.
    if (!program.IsNew())
        return;
    // A combo box without a selection has index -1, which becomes 0, the first type, instead of an
    // invalid enum value.
    values.ProgramType = static_cast<SchedulerProgramType>(std::max(cbProgramType->currentIndex(), 0));
    values.ProgramAction = frmBody->GetEditorText();
    QList<TOraSchedulerProgramArg> arguments;
    for (const TArgumentRow& row : ArgumentRows(*tlArguments))
        arguments.append({.ArgumentName = row.Name, .ArgumentType = row.Type, .DefaultValue = row.Value});
    values.Arguments = arguments;
}

// Locks the definition of an existing program and opens it for a new one. TypeChanged comes last
// because the target boxes depend on both the type and whether the object exists.
void TfmSchedulerProgramView::UpdateTabs()
{
    TSchedulerEditor::UpdateTabs();
    const bool fresh = !IsExistingObject();
    tsArguments->SetTabVisible(!fresh);
    tlArguments->SetReadOnly(!fresh);
    SetEnabledWithLabels({cbProgramType}, fresh);
    frmBody->SetReadOnly(!fresh);
    TypeChanged();
}

// Jobs

TfmSchedulerJobView::TfmSchedulerJobView() : TSchedulerEditor("&Scheduler Job", "SCHED_JOB", JobHelp, true)
{
    Lay(pcBody->AddPage(tsBody), Flush{frmBody});
    Lay(pcBody->AddPage(tsQueueEventCondition), Flush{frmQueueEventCondition});
    Lay(paObject, Column{Form{{"Job type", cbProgramType, "Stored procedure type", cbProgram},
                              {"Object schema", cbProgramSchema, "Object name", cbProgramName},
                              {"Object subname", cbProgramSubName, "Schedule limit", edSchedLimit},
                              {"Logging level", cbLoggingLevel, "Max failures", seMaxFailures},
                              {"Job priority", seJobPriority, "Max runs", seMaxRuns},
                              {"Raise events", ccbRaiseEvents, "Schedule name", cbScheduleName},
                              {"Start date", edStartDate, "End date", edEndDate},
                              {"Repeat interval", edRepeatInterval},
                              {"Queue", cbQueue, "Queue agent", cbQueueAgent}},
                         Row{chEnabled, chAutodrop, chRestartable, chStopOnWindow, Stretch{}}, Grow{pcBody}});
    seJobPriority->SetRange(1, 5);
    seJobPriority->SetValue(TOraSchedulerJobProperties::DefaultPriority);
    SetArgumentColumns(*tlSchedWinLogs, "Value");
    Lay(AddPropertiesPage(tsArguments), Flush{tlSchedWinLogs});
    // As in the program view, the chosen procedure becomes the text of the body, which StoreItem
    // saves as the job action.
    m_choice.SetBody = [this](const QString& text) { frmBody->SetEditorText(text); };
    WatchEdits({cbProgramType,
                cbProgram,
                cbProgramSchema,
                cbProgramName,
                cbProgramSubName,
                edSchedLimit,
                cbLoggingLevel,
                seMaxFailures,
                seJobPriority,
                seMaxRuns,
                ccbRaiseEvents,
                cbScheduleName,
                edStartDate,
                edEndDate,
                edRepeatInterval,
                chEnabled,
                chAutodrop,
                chRestartable,
                chStopOnWindow,
                cbQueue,
                cbQueueAgent,
                frmBody->smmEdit,
                frmQueueEventCondition->smmEdit});
    When(tlSchedWinLogs, &TTreeList::Edited, [this] { SetModified(true); });
    // This handler and the next four do nothing while loading. LoadItem sets the boxes in its own
    // order, and a handler running in between could refill a list or replace the loaded body or
    // arguments.
    WhenChanged(cbProgramType, [this] {
        if (!IsLoading())
            TypeChanged();
    });
    WhenChanged(cbProgram, [this] {
        if (!IsLoading())
            ProgramKindChanged();
    });
    WhenChanged(cbProgramSchema, [this] {
        if (!IsLoading())
            SchemaChanged();
    });
    WhenChanged(cbProgramName, [this] {
        if (!IsLoading())
            NameChanged();
    });
    WhenChanged(cbProgramSubName, [this] {
        if (!IsLoading())
            m_choice.SubnameChanged(GetDatabase());
    });
    // Runs during loading too: it changes which controls are enabled, visible or read-only, but no
    // values.
    WhenChanged({cbScheduleName, cbQueue, edRepeatInterval}, [this] { UpdateQueueControls(); });
}

// Reads the type from the index of the box, whose entries must follow the order of
// SchedulerJobType. No selection, index -1, counts as the first type.
SchedulerJobType TfmSchedulerJobView::JobType() const
{
    return static_cast<SchedulerJobType>(std::max(cbProgramType->currentIndex(), 0));
}

void TfmSchedulerJobView::DatabaseChanged()
{
    TSchedulerEditor::DatabaseChanged();
    FillLists();
}

// Fills the lists that LoadItem selects from, so it has to run before any selection is restored.
// Without a database the lists stay untouched.
void TfmSchedulerJobView::FillLists()
{
    if (!GetManagerDatabase())
        return;
    TOraDatabase& database = GetDatabase();
    m_choice.FillSchemas(database, true);
    // Named schedules, then window groups, then the windows of each group.
    QStringList schedules = database.Get<TOraSchedulerSchedules>().GetSchedulerNames();
    auto& groups = database.Get<TOraSchedulerWindowGroups>();
    schedules += groups.GetSchedulerNames();
    for (TOraSchedulerItem& group : groups.EnsureNamesRefreshed())
        schedules += static_cast<TOraSchedulerWindowGroup&>(group).GetWindows().GetSchedulerNames();
    FillWithNone(*cbScheduleName, schedules);
    FillWithNone(*cbQueueAgent, GetQueueAgentNames(database));
    FillWithNone(*cbQueue, GetQueueNames(database));
}

// Looks the class up by name on each call instead of keeping a pointer, so a refresh of the
// collection leaves nothing dangling here. A name that is no longer found raises an error, hence
// callers get a valid reference.
TOraSchedulerJobClass& TfmSchedulerJobView::JobClass() const
{
    TOraSchedulerJobClass* jobClass =
        GetDatabase().Get<TOraSchedulerJobClasses>().EnsureNamesRefreshed().FindItem(m_jobClass);
    if (!jobClass)
        throw EError(Format("Job class %s is not found.", m_jobClass));
    return *jobClass;
}

// Jobs are kept per job class, so m_jobClass must be set, by InitNewObject or LoadItem, before
// this or ProposeName is called.
TOraCollectionBase& TfmSchedulerJobView::GetTargetCollection() const
{
    return JobClass().GetJobs();
}

QString TfmSchedulerJobView::ProposeName() const
{
    return JobClass().MakeUniqueJobName(GetNameWord(), 1);
}

// Jobs have no single collection to list: the classes are passed as parents, and the function
// yields the jobs of each.
void TfmSchedulerJobView::FillObjectList()
{
    FillPartList(GetDatabase().Get<TOraSchedulerJobClasses>(),
                 [](TOraCollectionItemBase& jobClass) -> TOraCollectionBase& {
                     return static_cast<TOraSchedulerJobClass&>(jobClass).GetJobs();
                 });
}

void TfmSchedulerJobView::InitNewObject(const TNewObjectRequest& request)
{
    TSchedulerEditor::InitNewObject(request);
    auto& classes = GetDatabase().Get<TOraSchedulerJobClasses>().EnsureNamesRefreshed();
    // A request made from a job class uses that class; one made from elsewhere falls back to the
    // first class in the collection.
    m_jobClass = request.Parent.Kind == ObjectKind::SchedulerJobClass ? request.Parent.Name : QString();
    if (m_jobClass.isEmpty() && classes.Count() > 0)
        m_jobClass = classes.begin()->GetName();
    // A job is made in a job class; without one there is nothing to start.
    if (m_jobClass.isEmpty())
        throw EAbort();
    tsArguments->SetTabVisible(false);
    // Brings the boxes in line with the type shown, since no change signal has to occur for a new
    // job.
    TypeChanged();
}

// Sets up the target boxes for the type of the job. cbProgramName serves three purposes: it lists
// procedures, chains or named programs, so its content must be replaced whenever the type changes.
// For a new chain job the name alone is enabled; for a stored procedure the kind, schema and
// subname are too.
void TfmSchedulerJobView::TypeChanged()
{
    const SchedulerJobType type = JobType();
    const bool fresh = !IsExistingObject();
    const bool stored = type == SchedulerJobType::StoredProcedure;
    SetEnabledWithLabels({cbProgram, cbProgramSchema, cbProgramSubName}, fresh && stored);
    SetEnabledWithLabels({cbProgramName},
                         fresh
                             && (stored || type == SchedulerJobType::Chain || type == SchedulerJobType::NamedProgram));
    {
        // Without the blocker this would start ProgramKindChanged, and with it a refill of the
        // names, before the list for the new type is set up.
        const QSignalBlocker blocker(cbProgram);
        cbProgram->setCurrentIndex(stored ? TProcedureChoice::Package : TProcedureChoice::Procedure);
    }
    if (!GetManagerDatabase())
        return;
    if (type == SchedulerJobType::Chain || type == SchedulerJobType::NamedProgram) {
        // Clearing and refilling would otherwise trigger NameChanged, which for a chain overwrites
        // the body and for a named program the arguments.
        const QSignalBlocker blocker(cbProgramName);
        cbProgramName->clear();
        cbProgramName->addItems(type == SchedulerJobType::Chain
                                    ? GetDatabase().Get<TOraSchedulerChains>().GetSchedulerNames()
                                    : GetDatabase().Get<TOraSchedulerPrograms>().GetSchedulerNames());
        // Filling an empty combo box can select its first entry; the reset leaves the choice to
        // the user.
        cbProgramName->setCurrentIndex(-1);
    } else if (stored && cbProgramSchema->count() >= 2) {
        // Not blocked, unlike the other branches: outside loading, a change to this entry runs
        // SchemaChanged, through which m_choice updates its names.
        cbProgramSchema->setCurrentIndex(1);
    } else {
        const QSignalBlocker blocker(cbProgramName);
        cbProgramName->clear();
    }
}

void TfmSchedulerJobView::ProgramKindChanged()
{
    SetEnabledWithLabels({cbProgramSubName}, m_choice.IsPackage() && cbProgram->isEnabled());
    SchemaChanged();
}

void TfmSchedulerJobView::SchemaChanged()
{
    // For chains and named programs the name box holds a list that does not depend on the schema
    // box, so m_choice must not touch it.
    if (JobType() == SchedulerJobType::StoredProcedure)
        m_choice.SchemaChanged(GetDatabase());
}

// Carries a chosen name to where StoreItem will look for it. A stored procedure goes through
// m_choice, a chain name becomes the body and so the job action, and a named program leaves the
// body alone but offers its arguments with their default values.
void TfmSchedulerJobView::NameChanged()
{
    const QString name = cbProgramName->currentText().trimmed();
    switch (JobType()) {
    case SchedulerJobType::StoredProcedure:
        m_choice.NameChanged(GetDatabase());
        return;
    case SchedulerJobType::Chain:
        frmBody->SetEditorText(name);
        return;
    case SchedulerJobType::NamedProgram: {
        QList<TArgumentRow> rows;
        // The list names programs by owner and name: a namesake of another schema is another program.
        if (auto* item = static_cast<TOraSchedulerProgram*>(
                GetDatabase().Get<TOraSchedulerPrograms>().FindBySchedulerName(name))) {
            for (const TOraSchedulerProgramArg& argument : *item->GetProperties().Arguments)
                rows.append({argument.ArgumentName, argument.ArgumentType, argument.DefaultValue});
        }
        // Runs even if the program was not found, so that the arguments of the one chosen before
        // do not linger.
        FillArgumentRows(*tlSchedWinLogs, rows);
        return;
    }
    default:
        return;
    }
}

// Keeps the ways to start a job apart by disabling what the current choice excludes. In a new job,
// choosing a queue disables the repeat interval but not the dates; typing an interval disables the
// queue and its agent; a named schedule disables them all.
void TfmSchedulerJobView::UpdateQueueControls()
{
    // A job runs on a named schedule, or on its dates and repeat interval, or on an event of a queue.
    const bool fresh = !IsExistingObject();
    const bool schedule = !Chosen(*cbScheduleName).isEmpty();
    const bool repeats = !edRepeatInterval->text().trimmed().isEmpty();
    const bool queue = !Chosen(*cbQueue).isEmpty();
    SetEnabledWithLabels({edStartDate, edEndDate}, fresh && !schedule);
    SetEnabledWithLabels({edRepeatInterval}, fresh && !schedule && !queue);
    SetEnabledWithLabels({cbQueue, cbQueueAgent}, fresh && !schedule && !repeats);
    // Does not depend on whether the job is new: an existing queue job shows its condition too,
    // but read-only.
    tsQueueEventCondition->SetTabVisible(!schedule && queue);
    frmQueueEventCondition->SetReadOnly(!fresh);
}

void TfmSchedulerJobView::LoadItem(TOraSchedulerJob& job)
{
    const TOraSchedulerJobProperties& values = job.GetProperties();
    // Remembers the class by name for JobClass, which later finds the collection of the job
    // through it.
    if (job.GetOwnerObject())
        m_jobClass = job.GetOwnerObject()->GetName();
    FillLists();
    edSchedLimit->setText(values.ScheduleLimit);
    cbLoggingLevel->setCurrentIndex(int(*values.LoggingLevel));
    seMaxFailures->SetValue(values.MaxFailures);
    seMaxRuns->SetValue(values.MaxRuns);
    seJobPriority->SetValue(values.JobPriority);
    ccbRaiseEvents->SetMask(values.RaiseEvents);
    // A schedule that is not in the list gives -1 and falls back to the first entry.
    cbScheduleName->setCurrentIndex(std::max(cbScheduleName->findText(values.ScheduleName), 0));
    ShowOwner(job);
    chEnabled->setChecked(values.Enabled);
    chAutodrop->setChecked(values.AutoDrop);
    chRestartable->setChecked(values.Restartable);
    chStopOnWindow->setChecked(values.StopOnWindowClose);
    edStartDate->setText(values.StartDate);
    edEndDate->setText(values.EndDate);
    edRepeatInterval->setText(values.RepeatInterval);
    frmBody->SetEditorText(values.JobAction);
    frmBody->SetModified(false);

    // Selects a text and adds it first if the list lacks it, so a queue or chain that is not
    // listed is still displayed. An empty text clears the selection.
    const auto show = [](QComboBox& combo, const QString& text) {
        if (!text.isEmpty() && combo.findText(text) < 0)
            combo.addItem(text);
        combo.setCurrentIndex(text.isEmpty() ? -1 : combo.findText(text));
    };
    // A job without an action is taken as one that runs a named program, whatever its stored type
    // says. This mirrors StoreItem, which writes no action for that type.
    const SchedulerJobType type =
        values.JobAction->isEmpty() ? SchedulerJobType::NamedProgram : SchedulerJobType(*values.JobType);
    cbProgramType->setCurrentIndex(int(type));
    // Called directly because the handler is silent during loading, and before the names are
    // shown, because it empties and refills cbProgramName.
    TypeChanged();
    if (type == SchedulerJobType::NamedProgram) {
        show(*cbProgramSchema, values.ProgramOwner);
        show(*cbProgramName, values.ProgramName);
    } else if (type == SchedulerJobType::Chain) {
        show(*cbProgramName, values.JobAction);
    } else if (type == SchedulerJobType::StoredProcedure) {
        m_choice.Show(GetDatabase(), TOraMeta::ParseQualifiedName(values.JobAction));
    }

    // A queue counts only with both owner and name. They are joined as in APP.ORDERS, the form
    // that StoreItem splits again at the first dot.
    const bool queued = !values.EventQueueOwner->isEmpty() && !values.EventQueueName->isEmpty();
    show(*cbQueue, queued ? values.EventQueueOwner + u'.' + values.EventQueueName : NoneText());
    show(*cbQueueAgent, values.EventQueueAgent->isEmpty() ? NoneText() : *values.EventQueueAgent);
    frmQueueEventCondition->SetEditorText(values.EventCondition);
    frmQueueEventCondition->SetModified(false);
    QList<TArgumentRow> rows;
    for (const TOraSchedArg& argument : *values.Arguments)
        rows.append({argument.ArgumentName, argument.ArgumentType, argument.Value});
    FillArgumentRows(*tlSchedWinLogs, rows);
}

// The options up to the IsNew test are written for every job. What follows, the schedule, target,
// arguments and queue, is set only when the job is created, matching the controls that UpdateTabs
// locks for an existing one.
void TfmSchedulerJobView::StoreItem(TOraSchedulerJob& job)
{
    TOraSchedulerJobProperties& values = job.GetProperties();
    values.ScheduleLimit = edSchedLimit->text().trimmed();
    values.LoggingLevel = static_cast<SchedulerLogging>(std::max(cbLoggingLevel->currentIndex(), 0));
    values.MaxFailures = int(seMaxFailures->Value());
    values.MaxRuns = int(seMaxRuns->Value());
    values.JobPriority = int(seJobPriority->Value());
    values.RaiseEvents = int(ccbRaiseEvents->Mask());
    values.Enabled = chEnabled->isChecked();
    values.Restartable = chRestartable->isChecked();
    values.AutoDrop = chAutodrop->isChecked();
    values.StopOnWindowClose = chStopOnWindow->isChecked();
    if (!job.IsNew())
        return;
    // With no schedule chosen the property is not assigned at all; the queue and the agent below
    // are treated alike.
    if (const QString schedule = Chosen(*cbScheduleName); !schedule.isEmpty())
        values.ScheduleName = schedule;
    values.StartDate = edStartDate->text().trimmed();
    values.EndDate = edEndDate->text().trimmed();
    values.RepeatInterval = edRepeatInterval->text().trimmed();
    values.JobType = JobType();
    // A named program is stored as a reference and leaves the action alone. APP.LOAD_DATA is split
    // into the owner APP and the program LOAD_DATA.
    if (JobType() == SchedulerJobType::NamedProgram) {
        const auto [owner, program] = SplitAtFirstDot(cbProgramName->currentText());
        values.ProgramOwner = owner;
        values.ProgramName = program;
    } else {
        values.JobAction = frmBody->GetEditorText();
    }
    QList<TOraSchedArg> arguments;
    for (const TArgumentRow& row : ArgumentRows(*tlSchedWinLogs))
        arguments.append({row.Name, row.Type, row.Value});
    values.Arguments = arguments;
    // The condition is stored along with a queue only, so text left in its hidden page is ignored
    // once the queue is deselected.
    if (const QString queue = Chosen(*cbQueue); !queue.isEmpty()) {
        const auto [owner, name] = SplitAtFirstDot(queue);
        values.EventQueueOwner = owner;
        values.EventQueueName = name;
        values.EventCondition = frmQueueEventCondition->GetEditorText();
    }
    if (const QString agent = Chosen(*cbQueueAgent); !agent.isEmpty())
        values.EventQueueAgent = agent;
}

void TfmSchedulerJobView::UpdateTabs()
{
    TSchedulerEditor::UpdateTabs();
    const bool fresh = !IsExistingObject();
    tsArguments->SetTabVisible(!fresh);
    tlSchedWinLogs->SetReadOnly(!fresh);
    frmBody->SetReadOnly(!fresh);
    SetEnabledWithLabels({cbProgramType, cbScheduleName}, fresh);
    // Only the locking is done here. For a new job the right set depends on the type, and enabling
    // all four boxes would undo what TypeChanged has chosen.
    if (!fresh)
        SetEnabledWithLabels({cbProgram, cbProgramSchema, cbProgramName, cbProgramSubName}, false);
    UpdateQueueControls();
}

} // namespace quillon
