#pragma once

// The editors of what the scheduler runs: programs, and the jobs that run a program, a stored procedure, a block, a
// chain or an executable.

#include "controls/editors/spin_edit.h"
#include "controls/editors/tree_combo_box.h"
#include "editors/scheduler/scheduler_editor.h"
#include "metadata/scheduler/job.h"
#include "metadata/scheduler/program.h"
#include "sqleditor/frames/edit_frame.h"

#include <QCheckBox>
#include <QLineEdit>

namespace quillon {

/// A program: a block, a stored procedure or an executable, with its arguments. Of an existing one only "Enabled"
/// changes.
class TfmSchedulerProgramView : public TSchedulerEditor<TOraSchedulerProgram> {
public:
    TfmSchedulerProgramView();

    /// In the order of `SchedulerProgramType`.
    CONTROL(QComboBox, cbProgramType, QStringList{"PLSQL block", "Stored procedure", "Executable"});
    CONTROL(QComboBox, cbProgram, QStringList{"Package", "Procedure"});
    CONTROL(QComboBox, cbProgramSchema);
    CONTROL(QComboBox, cbProgramName);
    CONTROL(QComboBox, cbProgramSubName);
    CONTROL(TEditFrame, frmBody);
    CONTROL(QCheckBox, chEnabled, "Enabled");
    CONTROL(TTabSheet, tsArguments, "Arguments");
    CONTROL(TTreeList, tlArguments);

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraSchedulerProgram& program) override;
    void StoreItem(TOraSchedulerProgram& program) override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    void TypeChanged();

    TProcedureChoice m_choice{*cbProgram, *cbProgramSchema, *cbProgramName, *cbProgramSubName, *tlArguments};
};

/// A job of a job class: what it runs, on which schedule or event, and how. Of an existing job the limits, logging,
/// events and the four boxes change.
class TfmSchedulerJobView : public TSchedulerEditor<TOraSchedulerJob> {
public:
    TfmSchedulerJobView();

    /// In the order of `SchedulerJobType`.
    CONTROL(QComboBox, cbProgramType,
            QStringList{"PLSQL block", "Stored procedure", "Chain", "Executable", "Scheduler job program"});
    CONTROL(QComboBox, cbProgram, QStringList{"Package", "Procedure"});
    CONTROL(QComboBox, cbProgramSchema);
    CONTROL(QComboBox, cbProgramName);
    CONTROL(QComboBox, cbProgramSubName);
    CONTROL(TPageControl, pcBody);
    CONTROL(TTabSheet, tsBody, "Body");
    CONTROL(TEditFrame, frmBody);
    CONTROL(TTabSheet, tsQueueEventCondition, "Queue Event Condition");
    CONTROL(TEditFrame, frmQueueEventCondition);
    CONTROL(QLineEdit, edSchedLimit);
    /// In the order of `SchedulerLogging`.
    CONTROL(QComboBox, cbLoggingLevel, QStringList{"Off", "Runs", "Full"});
    CONTROL(TSpinEdit, seMaxFailures);
    CONTROL(TSpinEdit, seJobPriority);
    CONTROL(TSpinEdit, seMaxRuns);
    /// In the order of the bits of `RaiseEvents`.
    CONTROL(TCheckComboBox, ccbRaiseEvents, SchedulerJobEvents);
    CONTROL(QComboBox, cbScheduleName);
    CONTROL(QLineEdit, edStartDate);
    CONTROL(QLineEdit, edEndDate);
    CONTROL(QLineEdit, edRepeatInterval);
    CONTROL(QCheckBox, chEnabled, "Enabled");
    CONTROL(QCheckBox, chAutodrop, "Autodrop");
    CONTROL(QCheckBox, chRestartable, "Restartable");
    CONTROL(QCheckBox, chStopOnWindow, "Stop On Window Close");
    CONTROL(QComboBox, cbQueue);
    CONTROL(QComboBox, cbQueueAgent);
    CONTROL(TTabSheet, tsArguments, "Arguments");
    CONTROL(TTreeList, tlSchedWinLogs);

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraSchedulerJob& job) override;
    void StoreItem(TOraSchedulerJob& job) override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    TOraCollectionBase& GetTargetCollection() const override;
    QString ProposeName() const override;
    void FillObjectList() override;

    TOraSchedulerJobClass& JobClass() const;
    SchedulerJobType JobType() const;
    void FillLists();
    void TypeChanged();
    void ProgramKindChanged();
    void SchemaChanged();
    void NameChanged();
    void ScheduleChanged();
    void UpdateQueueControls();

    TProcedureChoice m_choice{*cbProgram, *cbProgramSchema, *cbProgramName, *cbProgramSubName, *tlSchedWinLogs};
    /// The job class that the window works in; kept for the window's life.
    QString m_jobClass;
};

} // namespace quillon
