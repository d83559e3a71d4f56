#pragma once

#include "controls/editors/button_edit.h"
#include "controls/editors/choice_groups.h"
#include "services/backup/backup_facts.h"
#include "services/backup/backup_service.h"
#include "services/wizards/service_wizard.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>

namespace quillon {

/// The Backup Database Wizard: the database and the directories, its facts, the data files or the RMAN options, the
/// script options and the schedule; the run is the backup service on the worker. GUI thread.
class TfmOraBackupDatabase : public TfmOraProgressServiceWizard {
public:
    explicit TfmOraBackupDatabase(QWidget* parent = nullptr);

    void SetDatabase(TOraDatabase* database);
    /// Connects the chosen database and reads what a run needs, as the pages would.
    void PrepareSilentRun();
    /// The options the service gets, read from the pages.
    TBackupOptions Options() const;
    QString OptionsFileName() const;

    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;
    const TServiceConsts* GetServiceConsts() const override { return &ServiceConstsOf(ServiceKind::Backup); }

    CONTROL(QLabel, laScriptDirectory, "Script directory");
    CONTROL(TDirectoryEdit, scbScriptDirectory);
    CONTROL(QLabel, laBackupDirectory, "Backup directory");
    CONTROL(QLineEdit, edBackupDirectory);
    CONTROL(TRadioGroup, rgBackupUsing, " Backup using ",
            QStringList{"User-managed script wizard", "Recovery manager (RMAN)"});
    CONTROL(QTreeWidget, tlDBInfo);
    CONTROL(QLabel, laDBInfoComment, with::WordWrap);
    CONTROL(QCheckBox, chOnlineBackup, "Online Backup (requires archivelog mode)");
    CONTROL(TTabSheet, tsUMDatafiles);
    CONTROL(QWidget, paUMDatafiles);
    CONTROL(QWidget, paRmanDatafiles);
    CONTROL(QTreeWidget, tlDatafiles);
    CONTROL(TRadioGroup, rgBackupType, " Backup type ", QStringList{"Full backup", "Incremental backup"});
    CONTROL(QComboBox, cbBackupLevel);
    CONTROL(QCheckBox, chDeleteExpiredArchivelog, "Delete obsolete");
    CONTROL(QCheckBox, chAutobackupControlfile, "Autobackup controlfile");
    CONTROL(QLineEdit, edBackupControlfilename);
    CONTROL(TTabSheet, tsOptions);
    CONTROL(QWidget, paUMOptions);
    CONTROL(QWidget, paRmanOptions);
    CONTROL(TFileNameEdit, edFileName, FileDialogKind::Save, "Backup Options (*.op)|*.op", "sql");
    CONTROL(TRadioGroup, rgOS, " OS specific options ", QStringList{"Unix", "Windows", "Manually"});
    CONTROL(QLineEdit, edCommand);
    CONTROL(QCheckBox, chRecreateTempFiles, "Recreate temporary data files");
    CONTROL(QCheckBox, chRecreatePfile, "Recreate PFILE if need");
    CONTROL(QCheckBox, chBackupControlfile, "Backup controlfile");
    CONTROL(QLineEdit, edRMANUser);
    CONTROL(QLineEdit, edPwd);
    CONTROL(QCheckBox, chUsingCatalog, "Using catalog");
    CONTROL(QLineEdit, edCatalogDBName);
    CONTROL(QLineEdit, edCatalogUser);
    CONTROL(QLineEdit, edCatPwd);
    CONTROL(TRadioGroup, rgRmanExecution, " RMAN script execution ",
            QStringList{"Build command file for Unix", "Build command file for Windows", "Run script now"});
    CONTROL(TTabSheet, tsScheduleScript);
    CONTROL(TRadioGroup, rgSchedule, " Schedule backup ", QStringList{"Do not schedule", "DBMS_SCHEDULER"});
    CONTROL(QComboBox, cbScheduleDatabase);
    CONTROL(QLineEdit, edName);
    CONTROL(QDateEdit, deNextTime);
    CONTROL(QTimeEdit, teNextTime);
    CONTROL(QCheckBox, chPeriodically, "Periodically");
    CONTROL(TRadioGroup, rgEvery, QString(), QStringList{"Every &minute", "Every &hour", "Every &day"});
    CONTROL(QSpinBox, seMinutes);
    CONTROL(QSpinBox, seHours);
    CONTROL(QSpinBox, seDays);
    CONTROL(QLineEdit, edInterval);

protected:
    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
    bool CanGoNext() const override;
    void aNextExecute() override;
    void aBackExecute() override;
    void aReadyExecute() override;
    void pcWizardChange() override;
    TThreadPtr<TWizardThread> CreateWorkThread() override;

private:
    bool IsRman() const { return rgBackupUsing->ItemIndex() == 1; }
    /// On the GUI thread, for the worker: the options, and the scheduler's names and database.
    void PrepareService(TOraBackupDBService& backup) const;
    void NormalizeDirectories();
    /// Connects the chosen database and probes the login's rights; false when the connection was refused (its error
    /// shown, or with `raiseErrors` thrown).
    bool ConnectChosenDatabase(bool raiseErrors);
    void ReadDatabaseInfo();
    void ReadDatafiles();
    void ShowDatabaseInfo();
    void ShowVariants();
    void UpdateControls();
    void UpdateInterval();
    bool ScheduleValid() const;
    QList<TBackupDatafile> DatafileRows() const;
    void SetDatafileRows(const QList<TBackupDatafile>& rows);
    void DatabaseChosen();

    TBackupDatabaseFacts m_facts;
    /// The database whose files the data file list shows.
    QString m_datafilesOf;
    QString m_scriptDirectory;
    QString m_offeredScriptDirectory;
    QString m_backupDirectory;
    QString m_optionsFile = "Backup.op";
};

void ShowBackupWizard(TOraDatabase* database);

/// Mode 0 runs a template without showing the wizard; other modes show it modally, with the templates only for 10.
TServiceRunResult RunBackupWizard(TOraDatabase* database, int mode, const QString& templateFileName);

} // namespace quillon
