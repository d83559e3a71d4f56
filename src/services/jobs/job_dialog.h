#pragma once

#include "controls/editors/date_edit.h"
#include "controls/editors/spin_edit.h"
#include "controls/panels/page_control.h"
#include "services/jobs/job_model.h"
#include "shell/dialogs/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>

namespace quillon {

class TOraDatabase;
class TOraJob;
class TOraJobs;

/// A new job of the database's queue, or an existing one. OK applies the job's changes, through the "Changing
/// Metadata" window. Another user's job is shown with every input disabled.
class TfmJob : public TfmDialog {
public:
    /// For a new job, `job` is null and `logUser` names the user who submits it.
    TfmJob(TOraJobs& jobs, TOraJob* job, const QString& logUser);

    /// Whether the job's log user is the current user, who alone may change it.
    bool IsOwnJob() const;
    bool IsModified() const { return m_modified; }

    CONTROL(QLineEdit, edName, with::Disabled);
    CONTROL(QLineEdit, edJobOwner, with::Disabled);
    CONTROL(TPageControl, Pages);
    CONTROL(TTabSheet, tsGeneral, "&General");
    CONTROL(TTabSheet, tsCode, "&PL/SQL Code");
    CONTROL(TDateEdit, deNextTime);
    CONTROL(QTimeEdit, teNextTime);
    CONTROL(QCheckBox, chPeriodically, "Periodically");
    CONTROL(QGroupBox, gbPeriodically);
    CONTROL(QRadioButton, rbEveryMinute, "Every &minute");
    CONTROL(QRadioButton, rbEveryHour, "Every &hour");
    CONTROL(QRadioButton, rbEveryDay, "Every &day");
    CONTROL(TSpinEdit, seMinutes, 0, TSpinEdit::Largest);
    CONTROL(TSpinEdit, seHours, 0, TSpinEdit::Largest);
    CONTROL(TSpinEdit, seDays, 0, TSpinEdit::Largest);
    CONTROL(QLineEdit, teInterval);
    CONTROL(QGroupBox, gbAdditional);
    CONTROL(QLabel, laStatusVal);
    CONTROL(QLabel, laPrivUserVal);
    CONTROL(QLabel, laSchemaUserVal);
    CONTROL(QLabel, laFailuresVal);
    CONTROL(QLabel, laThisDateVal);
    CONTROL(QLabel, laLastDateVal);
    CONTROL(QPlainTextEdit, mmWhat);
    CONTROL(QComboBox, cbObjectType);
    CONTROL(QComboBox, cbSchema);
    CONTROL(QLabel, laPackage, "Package");
    CONTROL(QComboBox, cbPackage, with::Disabled);
    CONTROL(QComboBox, cbRoutine);
    CONTROL(QCheckBox, chParse, "Parse");
    CONTROL(QCheckBox, chBroken, "&Broken");
    CONTROL(TOkCancelFrame, frmButtons);

protected:
    bool FormCloseQuery() override;

private:
    bool IsEditMode() const { return m_job != nullptr && !m_creating; }
    TOraDatabase& JobDatabase() const;
    void LoadJob();
    void LoadWhatSelectors();
    void UpdatePeriodicControls();
    void ChoosePreset(jobs::IntervalUnit unit);
    void PresetCountChanged(jobs::IntervalUnit unit);
    void FillRoutineLists();
    void BuildWhatFromRoutine();
    void SaveToJob();
    /// Checks the boxes and applies the job; false keeps the dialog open.
    bool Apply();
    /// Lets every input set the modified flag once the dialog is filled.
    void WatchEdits();

    void SetItems(QComboBox& box, const QStringList& names, const QString& text) const;
    QStringList ProcedureNames(const QString& schema) const;
    QStringList PackageNames(const QString& schema) const;
    QStringList PackageRoutines(const QString& schema, const QString& package) const;

    TOraJobs& m_jobs;
    TOraJob* m_job;
    QString m_logUser;
    bool m_creating = false;
    bool m_loading = false;
    /// The user has changed an input since the dialog opened; Cancel then asks whether to save.
    bool m_modified = false;
    bool m_watching = false;
};

/// Opens the dialog for a new job; true when one was submitted.
bool NewJob(TOraJobs& jobs);
/// Reads the job again and opens the dialog for it; true when its changes were applied. A job that is not there any
/// more is reported.
bool EditJob(TOraJobs& jobs, const QString& jobName);

} // namespace quillon
