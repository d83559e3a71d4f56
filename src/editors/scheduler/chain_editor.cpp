/*
 * Edits a scheduler chain through two read-only lists of steps and rules, whose rows carry the
 * step or rule as data, and two dialogs that change them. EditStep and EditRule hand a dialog a
 * copy; the dialog writes to it when closed with OK, and then the row is updated or added.
 * LoadItem turns the chain's properties into rows, and StoreItem reads the rows' data, not their
 * cells. Steps, rules and the rule set can be changed while the chain is new; for an existing
 * chain just the evaluation interval and the enabled state are stored.
 */
#include "editors/scheduler/chain_editor.h"

#include "editors/framework/list_menu.h"
#include "metadata/database/dictionary_lists.h"
#include "metadata/scheduler/schedule.h"
#include "server/server.h"

namespace quillon {
namespace {

constexpr int ChainHelp = 58921;
/// Room for a condition or an action of a rule, and for an event condition of a step, without scrolling.
constexpr int DialogWidthInCharacters = 60;
enum RuleColumn { ColRuleName, ColCondition, ColAction, ColComment };

// The order must match the columns of tlSteps and the column numbers that UpdateStepColumns and
// UpdateTabs use: a cell added here needs its column at the same place.
QVariantList StepCells(const TOraSchedChainStep& step)
{
    return {step.StepName,
            step.ProgramOwner,
            step.ProgramName,
            step.EventScheduleOwner,
            step.EventScheduleName,
            step.EventQueueOwner,
            step.EventQueueName,
            step.EventQueueAgent,
            step.EventCondition,
            step.Skip,
            step.Pause,
            step.RestartOnRecovery,
            step.Timeout};
}

QVariantList RuleCells(const TOraSchedChainRule& rule)
{
    return {rule.RuleName, rule.Condition, rule.Action, rule.Comments};
}

// An empty text and one that is not listed both select row 0, which in the lists made with
// FillWithNone is the row for none.
void SelectText(QComboBox& combo, const QString& text)
{
    combo.setCurrentIndex(text.isEmpty() ? 0 : std::max(combo.findText(text), 0));
}

} // namespace

// The rule dialog

TfmAddScheduleChainRule::TfmAddScheduleChainRule(TOraSchedChainRule& rule) : m_rule(rule)
{
    SetCaption("Schedule Chain Rule");
    Lay(this,
        Column{
            Form{{"Rule name", edRuleName}, {"Condition", edCondition}, {"Action", edAction}, {"Comment", edComment}},
            Stretch{}, OkCancelFrame});
    OkCancelFrame->buHelp->hide();
    setMinimumWidth(fontMetrics().averageCharWidth() * DialogWidthInCharacters);
    edRuleName->setText(rule.RuleName);
    edCondition->setText(rule.Condition);
    edAction->setText(rule.Action);
    edComment->setText(rule.Comments);
    // Blanks do not count as text, and the comment may stay empty.
    EnableWhen({OkCancelFrame->buOK}, [this] {
        return !edRuleName->text().trimmed().isEmpty() && !edCondition->text().trimmed().isEmpty()
               && !edAction->text().trimmed().isEmpty();
    });
}

// m_rule refers to the caller's rule, so it is written on OK alone and a cancelled dialog leaves
// it as it was. The values stand in the order of the struct's members.
bool TfmAddScheduleChainRule::FormCloseQuery()
{
    if (GetModalResult() == ModalResult::Ok)
        m_rule = {edRuleName->text().trimmed(), edCondition->text().trimmed(), edAction->text().trimmed(),
                  edComment->text().trimmed()};
    return true;
}

// The step dialog

TfmAddScheduleChainStep::TfmAddScheduleChainStep(TOraDatabase& database, TOraSchedChainStep& step)
    : m_database(database), m_step(step)
{
    SetCaption("Schedule Chain Step");
    Lay(this, Column{Form{{"Step name", edStepName},
                          {"Schedule", cbSchedule},
                          {"Program owner", cbProgramOwner},
                          {"Program name", cbProgramName},
                          {"Subchain", cbSubChain},
                          {"Event queue owner", cbEventQueueOwner},
                          {"Event queue name", cbEventQueueName},
                          {"Event queue agent", cbEventQueueAgent},
                          {"Event condition", edEventCondition}},
                     Row{chSkip, chPause, chRestartOnRecovery, Stretch{}}, Stretch{}, OkCancelFrame});
    OkCancelFrame->buHelp->hide();
    setMinimumWidth(fontMetrics().averageCharWidth() * DialogWidthInCharacters);
    // The order matters. Load needs the lists to select in, and it runs before the handlers below
    // are attached: they would fill the program and queue names as Load selects an owner, and Load
    // would then add each name a second time. UpdateControls is therefore called by hand at the
    // end.
    FillLists();
    Load();
    EnableWhen({OkCancelFrame->buOK}, [this] { return !edStepName->text().trimmed().isEmpty(); });
    // The names belong to one owner, so a new owner drops the old names, and choosing none leaves
    // the list empty. The blocker keeps the refill from sending signals of the program box.
    WhenChanged(cbProgramOwner, [this] {
        const QSignalBlocker blocker(cbProgramName);
        cbProgramName->clear();
        if (const QString owner = TfmSchedulerObject::Chosen(*cbProgramOwner); !owner.isEmpty())
            cbProgramName->addItems(GetSchedulerProgramNames(m_database, owner));
        UpdateControls();
    });
    WhenChanged(cbEventQueueOwner, [this] {
        const QSignalBlocker blocker(cbEventQueueName);
        cbEventQueueName->clear();
        if (const QString owner = TfmSchedulerObject::Chosen(*cbEventQueueOwner); !owner.isEmpty())
            cbEventQueueName->addItems(GetQueueNames(m_database, owner));
        UpdateControls();
    });
    WhenChanged({cbSchedule, cbSubChain}, [this] { UpdateControls(); });
    UpdateControls();
}

void TfmAddScheduleChainStep::FillLists()
{
    const QStringList schemas = Server().GetSchemaNames(&m_database);
    TfmSchedulerObject::FillWithNone(*cbSchedule, m_database.Get<TOraSchedulerSchedules>().GetSchedulerNames());
    TfmSchedulerObject::FillWithNone(*cbEventQueueOwner, schemas);
    TfmSchedulerObject::FillWithNone(*cbProgramOwner, schemas);
    TfmSchedulerObject::FillWithNone(*cbSubChain, m_database.Get<TOraSchedulerChains>().GetSchedulerNames());
    cbEventQueueAgent->addItems(GetQueueAgentNames(m_database));
    // This list has no row for none, and Qt selects the first item added to an empty combo box; -1
    // leaves the agent unchosen.
    cbEventQueueAgent->setCurrentIndex(-1);
}

void TfmAddScheduleChainStep::Load()
{
    edStepName->setText(m_step.StepName);
    // A program and a subchain share the same two fields of a step, so the stored names alone do
    // not tell which is meant; the list of the owner's programs decides.
    if (!m_step.ProgramOwner.isEmpty()) {
        SelectText(*cbProgramOwner, m_step.ProgramOwner);
        cbProgramName->addItems(GetSchedulerProgramNames(m_database, m_step.ProgramOwner));
        const int program = cbProgramName->findText(m_step.ProgramName);
        cbProgramName->setCurrentIndex(program);
        // What is no program of its owner is a subchain.
        if (program < 0) {
            // For HR.NIGHTLY with no program NIGHTLY in HR, the owner goes back to none, the
            // program names are emptied and HR.NIGHTLY is looked up among the subchains. If the
            // owner stayed chosen, FormCloseQuery would take its program branch and pass over the
            // subchain.
            cbProgramOwner->setCurrentIndex(0);
            cbProgramName->clear();
            SelectText(*cbSubChain, JoinNameParts(m_step.ProgramOwner, m_step.ProgramName));
        }
    }
    SelectText(*cbSchedule, JoinNameParts(m_step.EventScheduleOwner, m_step.EventScheduleName));
    if (!m_step.EventQueueOwner.isEmpty()) {
        SelectText(*cbEventQueueOwner, m_step.EventQueueOwner);
        cbEventQueueName->addItems(GetQueueNames(m_database, m_step.EventQueueOwner));
        cbEventQueueName->setCurrentText(m_step.EventQueueName);
        cbEventQueueAgent->setCurrentText(m_step.EventQueueAgent);
        edEventCondition->setText(m_step.EventCondition);
    }
    chSkip->setChecked(m_step.Skip);
    chPause->setChecked(m_step.Pause);
    chRestartOnRecovery->setChecked(m_step.RestartOnRecovery);
}

// Keeps a step to one target. Choosing a schedule, program owner, subchain or queue owner disables
// the other three, while the chosen box stays enabled, so setting it back to none frees them
// again. A row above 0 counts as chosen; 0 is the row for none and -1 is no selection.
void TfmAddScheduleChainStep::UpdateControls()
{
    const bool schedule = cbSchedule->currentIndex() > 0;
    const bool program = cbProgramOwner->currentIndex() > 0;
    const bool subchain = cbSubChain->currentIndex() > 0;
    const bool queue = cbEventQueueOwner->currentIndex() > 0;
    SetEnabledWithLabels({cbSchedule}, !program && !subchain && !queue);
    SetEnabledWithLabels({cbProgramOwner}, !schedule && !subchain && !queue);
    // Reads the state that the line before has just set, so the two must keep this order; the
    // queue boxes below depend on their owner in the same way.
    SetEnabledWithLabels({cbProgramName}, cbProgramOwner->isEnabled() && program);
    SetEnabledWithLabels({cbSubChain}, !program && !schedule && !queue);
    SetEnabledWithLabels({cbEventQueueOwner}, !program && !schedule && !subchain);
    SetEnabledWithLabels({cbEventQueueName, cbEventQueueAgent, edEventCondition},
                         cbEventQueueOwner->isEnabled() && queue);
}

bool TfmAddScheduleChainStep::FormCloseQuery()
{
    if (GetModalResult() != ModalResult::Ok)
        return true;
    m_step.StepName = edStepName->text().trimmed();
    // A step has one target: what it had before goes, so that a program does not keep an old schedule.
    m_step.ProgramOwner.clear();
    m_step.ProgramName.clear();
    m_step.EventScheduleOwner.clear();
    m_step.EventScheduleName.clear();
    m_step.EventQueueOwner.clear();
    m_step.EventQueueName.clear();
    m_step.EventQueueAgent.clear();
    m_step.EventCondition.clear();
    // At most one branch runs; with nothing chosen the target fields stay empty.
    if (const QString owner = TfmSchedulerObject::Chosen(*cbProgramOwner); !owner.isEmpty()) {
        m_step.ProgramOwner = owner;
        m_step.ProgramName = cbProgramName->currentText().trimmed();
    } else if (const QString subchain = TfmSchedulerObject::Chosen(*cbSubChain); !subchain.isEmpty()) {
        // The subchain goes into the program's fields, split at the first dot: HR.NIGHTLY gives
        // owner HR and name NIGHTLY. Load joins them again.
        std::tie(m_step.ProgramOwner, m_step.ProgramName) = SplitAtFirstDot(subchain);
    } else if (const QString schedule = TfmSchedulerObject::Chosen(*cbSchedule); !schedule.isEmpty()) {
        std::tie(m_step.EventScheduleOwner, m_step.EventScheduleName) = SplitAtFirstDot(schedule);
    } else if (const QString queueOwner = TfmSchedulerObject::Chosen(*cbEventQueueOwner); !queueOwner.isEmpty()) {
        m_step.EventQueueOwner = queueOwner;
        m_step.EventQueueName = cbEventQueueName->currentText().trimmed();
        m_step.EventQueueAgent = cbEventQueueAgent->currentText().trimmed();
        m_step.EventCondition = edEventCondition->text().trimmed();
    }
    // The flags are stored whichever target was chosen. The timeout has no box here and is left as
    // it was.
    m_step.Skip = chSkip->isChecked();
    m_step.Pause = chPause->isChecked();
    m_step.RestartOnRecovery = chRestartOnRecovery->isChecked();
    return true;
}

// The chain editor

TfmSchedulerChainView::TfmSchedulerChainView() : TSchedulerEditor("&Scheduler Chain", "SCHED_CHAIN", ChainHelp, true)
{
    Lay(paObject,
        Column{Form{{"Ruleset owner", cbRulesetOwner, "Ruleset", cbRuleset}, {"Evaluation interval", edEvalInterval}},
               chEnabled, Row{laSteps, Stretch{}, tbSteps}, Grow{tlSteps}, Row{laRules, Stretch{}, tbRules},
               Grow{tlRules}});
    laSteps->setBuddy(tlSteps);
    laRules->setBuddy(tlRules);
    tlSteps->SetColumns({{"tlcStepName", "Step name", 100},
                         {"tlcProgramOwner", "Program owner", 100},
                         {"tlcProgramName", "Program name", 110},
                         {"tlcScheduleOwner", "Event scheduler owner", 100},
                         {"tlcScheduleName", "Event scheduler name", 100},
                         {"tlcQueueOwner", "Event queue owner", 100},
                         {"tlcQueueName", "Event queue name", 100},
                         {"tlcQueueAgent", "Event queue agent", 100},
                         {"tlcEventCondition", "Event condition", 120},
                         {"tlcSkip", "Skip", 50, Cell::Check},
                         {"tlcPause", "Pause", 50, Cell::Check},
                         {"tlcRestart", "Restart on recovery", 80, Cell::Check},
                         {"tlcTimeout", "Time out", 90, Cell::Label, {}, {}, true, false}});
    tlRules->SetColumns({{"tlcRuleName", "Rule name", 110},
                         {"tlcCondition", "Condition", 0},
                         {"tlcAction", "Action", 0},
                         {"tlcComment", "Comment", 0}});
    // An edit in a cell would not reach the row's data, which is what gets saved, so changes go
    // through the dialogs.
    for (TTreeList* list : {tlSteps, tlRules})
        list->SetReadOnly(true);
    tbSteps->Links().Add({aAddStep, aDeleteStep});
    tbRules->Links().Add({aAddRule, aDeleteRule});
    // A list's menu offers the commands of its own rows.
    SetListMenu(this, *tlSteps, "pmSteps", {aAddStep, aDeleteStep});
    SetListMenu(this, *tlRules, "pmRules", {aAddRule, aDeleteRule});
    for (QAction* action : {aAddStep, aAddRule})
        action->setToolTip("Add Member");
    for (QAction* action : {aDeleteStep, aDeleteRule})
        action->setToolTip("Delete Member");
    WatchEdits({cbRulesetOwner, cbRuleset, edEvalInterval, chEnabled});
    WhenChanged(cbRulesetOwner, [this] { FillRuleSets(); });
    WhenExecuted(aAddRule, [this] { EditRule(nullptr); });
    WhenExecuted(aAddStep, [this] { EditStep(nullptr); });
    WhenExecuted(aDeleteRule, [this] {
        if (TTreeNode* row = tlRules->FocusedNode()) {
            row->Delete();
            SetModified(true);
        }
    });
    WhenExecuted(aDeleteStep, [this] {
        if (TTreeNode* row = tlSteps->FocusedNode()) {
            row->Delete();
            // The deleted step may have been the last one to fill a column.
            UpdateStepColumns();
            SetModified(true);
        }
    });
    // Rows of an existing chain do not open, since StoreItem would not save what was changed in
    // them.
    When(tlRules, &TTreeList::NodeActivated, [this](TTreeNode* row) {
        if (!IsExistingObject())
            EditRule(row);
    });
    When(tlSteps, &TTreeList::NodeActivated, [this](TTreeNode* row) {
        if (!IsExistingObject())
            EditStep(row);
    });
    UpdateStepColumns();
}

void TfmSchedulerChainView::DatabaseChanged()
{
    TSchedulerEditor::DatabaseChanged();
    if (GetManagerDatabase())
        FillWithNone(*cbRulesetOwner, Server().GetSchemaNames(GetManagerDatabase()));
    // Runs without a database too: the rule set list is then emptied and does not keep the names
    // of the former one.
    FillRuleSets();
}

void TfmSchedulerChainView::FillRuleSets()
{
    // cbRuleset is a watched box; without the blocker a refill would send the same signals as a
    // choice by the user.
    const QSignalBlocker blocker(cbRuleset);
    cbRuleset->clear();
    if (const QString owner = Chosen(*cbRulesetOwner); !owner.isEmpty() && GetManagerDatabase())
        cbRuleset->addItems(GetRuleSetNames(GetDatabase(), owner));
}

void TfmSchedulerChainView::ObjectActionsUpdate()
{
    TSchedulerEditor::ObjectActionsUpdate();
    const bool fresh = !IsExistingObject();
    aAddRule->setEnabled(fresh);
    aAddStep->setEnabled(fresh);
    aDeleteRule->setEnabled(fresh && tlRules->FocusedNode());
    aDeleteStep->setEnabled(fresh && tlSteps->FocusedNode());
}

void TfmSchedulerChainView::AddRuleRow(const TOraSchedChainRule& rule)
{
    tlRules->Root().Add(RuleCells(rule), ObjectKind::None, rule);
}

void TfmSchedulerChainView::AddStepRow(const TOraSchedChainStep& step)
{
    tlSteps->Root().Add(StepCells(step), ObjectKind::None, step);
}

void TfmSchedulerChainView::EditRule(TTreeNode* row)
{
    // A null row means a new rule. The dialog works on this copy, so a cancel leaves the row and
    // the modified state alone.
    TOraSchedChainRule rule = row ? *row->DataAs<TOraSchedChainRule>() : TOraSchedChainRule();
    if (!RunDialog<TfmAddScheduleChainRule>(rule))
        return;
    if (row) {
        row->Data = rule;
        row->SetValues(RuleCells(rule));
    } else {
        AddRuleRow(rule);
    }
    SetModified(true);
}

// Works as EditRule does, with the database passed on for the dialog's lists. An edit can fill a
// column that was empty or clear the last text in one, so the columns are updated after the row.
void TfmSchedulerChainView::EditStep(TTreeNode* row)
{
    TOraSchedChainStep step = row ? *row->DataAs<TOraSchedChainStep>() : TOraSchedChainStep();
    if (!RunDialog<TfmAddScheduleChainStep>(GetDatabase(), step))
        return;
    if (row) {
        row->Data = step;
        row->SetValues(StepCells(step));
    } else {
        AddStepRow(step);
    }
    UpdateStepColumns();
    SetModified(true);
}

void TfmSchedulerChainView::UpdateStepColumns()
{
    // A target column shows if at least one row has text in it. When all steps run programs, the
    // program's owner and name show and the six event columns are hidden. The step name, the flags
    // and the timeout lie outside this range.
    for (int column = ColProgramOwner; column <= ColEventCondition; ++column) {
        const bool used = std::ranges::any_of(
            tlSteps->Nodes(), [column](const TTreeNode* row) { return !row->Text(column).trimmed().isEmpty(); });
        tlSteps->Column(column).SetVisible(used);
    }
}

void TfmSchedulerChainView::LoadItem(TOraSchedulerChain& chain)
{
    const TOraSchedulerChainProperties& values = chain.GetProperties();
    // Fills the owner list before the owner is selected; the rule sets are then filled for that
    // owner before the name is looked up. In another order the lookups would search the wrong
    // rows.
    DatabaseChanged();
    SelectText(*cbRulesetOwner, values.RuleSetOwner);
    FillRuleSets();
    // A rule set missing from the owner's list is added, so that the chain still shows its name.
    if (cbRuleset->findText(values.RuleSetName) < 0 && !values.RuleSetName->isEmpty())
        cbRuleset->addItem(values.RuleSetName);
    cbRuleset->setCurrentIndex(cbRuleset->findText(values.RuleSetName));
    edEvalInterval->setText(values.EvaluationInterval);
    chEnabled->setChecked(values.Enabled);
    {
        const TUpdateLock lock(*tlRules);
        tlRules->Clear();
        for (const TOraSchedChainRule& rule : *values.Rules)
            AddRuleRow(rule);
    }
    {
        const TUpdateLock lock(*tlSteps);
        tlSteps->Clear();
        for (const TOraSchedChainStep& step : *values.Steps)
            AddStepRow(step);
    }
    UpdateStepColumns();
    ShowOwner(chain);
}

void TfmSchedulerChainView::StoreItem(TOraSchedulerChain& chain)
{
    TOraSchedulerChainProperties& values = chain.GetProperties();
    values.EvaluationInterval = edEvalInterval->text().trimmed();
    values.Enabled = chEnabled->isChecked();
    if (!chain.IsNew())
        return;
    // The rule set is stored together with its owner; with no owner chosen both keep the values
    // they had.
    if (const QString owner = Chosen(*cbRulesetOwner); !owner.isEmpty()) {
        values.RuleSetOwner = owner;
        values.RuleSetName = cbRuleset->currentText().trimmed();
    }
    QList<TOraSchedChainRule> rules;
    for (const TTreeNode* row : tlRules->Nodes())
        rules << *row->DataAs<TOraSchedChainRule>();
    values.Rules = rules;
    QList<TOraSchedChainStep> steps;
    for (const TTreeNode* row : tlSteps->Nodes()) {
        TOraSchedChainStep step = *row->DataAs<TOraSchedChainStep>();
        // The step dialog has no box for the timeout and its column is hidden for a new chain, so
        // a value that came along with a step is not stored unseen.
        step.Timeout.clear();
        steps << step;
    }
    values.Steps = steps;
}

void TfmSchedulerChainView::UpdateTabs()
{
    TSchedulerEditor::UpdateTabs();
    const bool fresh = !IsExistingObject();
    SetEnabledWithLabels({cbRulesetOwner, cbRuleset, tlSteps, tlRules, tbSteps, tbRules}, fresh);
    // The reverse of the controls above: the timeout shows for an existing chain and is hidden for
    // a new one.
    tlSteps->Column(ColTimeout).SetVisible(!fresh);
}

} // namespace quillon
