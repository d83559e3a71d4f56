#pragma once

// The editors of when the scheduler runs: schedules, windows and window groups, and of the job classes that group
// jobs.

#include "controls/editors/spin_edit.h"
#include "editors/scheduler/scheduler_editor.h"
#include "metadata/scheduler/job.h"
#include "metadata/scheduler/schedule.h"
#include "metadata/scheduler/window.h"

#include <QCheckBox>
#include <QLineEdit>

namespace quillon {

/// A named schedule: its dates and repeat interval. Of an existing one only the dates change.
class TfmSchedulerScheduleView : public TSchedulerEditor<TOraSchedulerSchedule> {
public:
    TfmSchedulerScheduleView();

    CONTROL(QLineEdit, edStartDate);
    CONTROL(QLineEdit, edEndDate);
    CONTROL(QLineEdit, edRepeatInterval);
    /// Never shown; kept with the rest of the schedule.
    CONTROL(QLineEdit, edEventCondition, with::Hidden);

private:
    void LoadItem(TOraSchedulerSchedule& schedule) override;
    void StoreItem(TOraSchedulerSchedule& schedule) override;
    void ValidateForm() override;
    void UpdateTabs() override;
};

/// A window of a window group: when it opens, for how long, and with which resource plan.
class TfmSchedulerWindowView : public TSchedulerEditor<TOraSchedulerWindow> {
public:
    TfmSchedulerWindowView();

    CONTROL(QComboBox, cbResourcePlan);
    CONTROL(QComboBox, cbScheduler);
    CONTROL(QLineEdit, edDuration);
    /// In the order of `SchedulerWindowPriority`.
    CONTROL(QComboBox, cbWindowPriority, QStringList{"High", "Low"});
    CONTROL(QLineEdit, edStartDate);
    CONTROL(QLineEdit, edEndDate);
    CONTROL(QLineEdit, edRepeatInterval);
    CONTROL(QCheckBox, chEnabled, "Enabled");
    CONTROL(QCheckBox, chActive, "Active");
    CONTROL(TTabSheet, tsLogs, "Scheduler Window Logs");
    CONTROL(TTreeList, tlSchedWinLogs);

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraSchedulerWindow& window) override;
    void StoreItem(TOraSchedulerWindow& window) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    TOraCollectionBase& GetTargetCollection() const override;
    QString ProposeName() const override;
    void FillObjectList() override;

    TOraSchedulerWindowGroup& Group() const;
    void FillLists();
    void ScheduleChanged();

    /// The group that the window belongs to; kept for the window's life.
    QString m_group;
};

/// A group of windows, which jobs can name as their schedule.
class TfmScheduleWindowGroupView : public TSchedulerEditor<TOraSchedulerWindowGroup> {
public:
    TfmScheduleWindowGroupView();

    CONTROL(QCheckBox, chEnabled, "Enabled");
    CONTROL(QLineEdit, edNextStartDate, with::Disabled);

private:
    void LoadItem(TOraSchedulerWindowGroup& group) override;
    void StoreItem(TOraSchedulerWindowGroup& group) override;
};

/// A job class: the consumer group, service and logging of its jobs.
class TfmSchedulerJobClassView : public TSchedulerEditor<TOraSchedulerJobClass> {
public:
    TfmSchedulerJobClassView();

    CONTROL(QComboBox, cbConsumerGroup);
    CONTROL(QLineEdit, edService);
    /// In the order of `SchedulerLogging`.
    CONTROL(QComboBox, cbLoggingLevel, QStringList{"Off", "Runs", "Full"});
    CONTROL(TSpinEdit, seLogHistory);

private:
    void LoadItem(TOraSchedulerJobClass& jobClass) override;
    void StoreItem(TOraSchedulerJobClass& jobClass) override;
    void DatabaseChanged() override;
};

} // namespace quillon
