#pragma once

// The editor of a scheduler chain, with the dialogs of its rules and steps.

#include "controls/bars/bar_manager.h"
#include "editors/scheduler/scheduler_editor.h"
#include "metadata/scheduler/chain.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <QCheckBox>
#include <QLineEdit>

namespace quillon {

/// Describes a rule of a chain that is still to be created; OK needs a name, a condition and an action.
class TfmAddScheduleChainRule : public TfmDialog {
public:
    explicit TfmAddScheduleChainRule(TOraSchedChainRule& rule);

    CONTROL(QLineEdit, edRuleName);
    CONTROL(QLineEdit, edCondition);
    CONTROL(QLineEdit, edAction);
    CONTROL(QLineEdit, edComment);
    CONTROL(TOkCancelFrame, OkCancelFrame);

private:
    bool FormCloseQuery() override;

    TOraSchedChainRule& m_rule;
};

/// Describes a step of a chain that is still to be created: it waits for a schedule or an event of a queue, or runs
/// a program or a subchain, exactly one of them.
class TfmAddScheduleChainStep : public TfmDialog {
public:
    TfmAddScheduleChainStep(TOraDatabase& database, TOraSchedChainStep& step);

    CONTROL(QLineEdit, edStepName);
    CONTROL(QComboBox, cbSchedule);
    CONTROL(QComboBox, cbEventQueueOwner);
    CONTROL(QComboBox, cbEventQueueName);
    CONTROL(QComboBox, cbEventQueueAgent);
    CONTROL(QLineEdit, edEventCondition);
    CONTROL(QComboBox, cbProgramOwner);
    CONTROL(QComboBox, cbProgramName);
    CONTROL(QComboBox, cbSubChain);
    CONTROL(QCheckBox, chSkip, "Skip");
    CONTROL(QCheckBox, chPause, "Pause");
    CONTROL(QCheckBox, chRestartOnRecovery, "Restart on recovery");
    CONTROL(TOkCancelFrame, OkCancelFrame);

private:
    bool FormCloseQuery() override;
    void FillLists();
    void Load();
    void UpdateControls();

    TOraDatabase& m_database;
    TOraSchedChainStep& m_step;
};

/// A chain: its rule set, evaluation interval and state, and the rules and steps that a new chain is created with.
class TfmSchedulerChainView : public TSchedulerEditor<TOraSchedulerChain> {
public:
    TfmSchedulerChainView();

    /// The columns of the steps, in the order of `TOraSchedChainStep`.
    enum StepColumn {
        ColStepName,
        ColProgramOwner,
        ColProgramName,
        ColScheduleOwner,
        ColScheduleName,
        ColQueueOwner,
        ColQueueName,
        ColQueueAgent,
        ColEventCondition,
        ColSkip,
        ColPause,
        ColRestart,
        ColTimeout
    };

    CONTROL(QComboBox, cbRulesetOwner);
    CONTROL(QComboBox, cbRuleset);
    CONTROL(QLineEdit, edEvalInterval);
    CONTROL(QCheckBox, chEnabled, "Enabled");
    CONTROL(TTreeList, tlSteps);
    CONTROL(TTreeList, tlRules);
    /// The captions of the lists, greyed with them.
    CONTROL(QLabel, laSteps, "Steps:");
    CONTROL(QLabel, laRules, "Rules:");
    CONTROL(TBar, tbSteps);
    CONTROL(TBar, tbRules);
    COMMAND(aAddRule, "Add Rule", "list-add");
    COMMAND(aDeleteRule, "Delete Rule", "list-remove");
    COMMAND(aAddStep, "Add Step", "list-add");
    COMMAND(aDeleteStep, "Delete Step", "list-remove");

private:
    void LoadItem(TOraSchedulerChain& chain) override;
    void StoreItem(TOraSchedulerChain& chain) override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    void ObjectActionsUpdate() override;

    void FillRuleSets();
    void AddRuleRow(const TOraSchedChainRule& rule);
    void AddStepRow(const TOraSchedChainStep& step);
    void EditRule(TTreeNode* row);
    void EditStep(TTreeNode* row);
    /// A column of the steps is shown only while a row has a text in it.
    void UpdateStepColumns();
};

} // namespace quillon
