#pragma once

#include "controls/editors/button_edit.h"
#include "controls/editors/choice_groups.h"
#include "services/backup/restore_service.h"
#include "services/wizards/service_wizard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace quillon {

/// The Restore Database Wizard: the directories, the facts of the backup (read from its options file), the data files
/// to restore and the script options; the run is the restore service on the worker. It never connects the database,
/// which may well be down. GUI thread.
class TfmOraRestoreDatabase : public TfmOraProgressServiceWizard {
public:
    explicit TfmOraRestoreDatabase(QWidget* parent = nullptr);

    void SetDatabase(TOraDatabase* database);
    /// Normalizes the directories as leaving the first page does.
    void NormalizeDirectories();
    /// Reads the options file that "Backup logname" names into page 2 and the data file list.
    void ReadBackupOptionsFile();
    TRestoreOptions Options() const;

    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;
    const TServiceConsts* GetServiceConsts() const override { return &ServiceConstsOf(ServiceKind::Restore); }

    CONTROL(QLineEdit, edRestoreDirectory);
    CONTROL(TDirectoryEdit, scbScriptDirectory);
    CONTROL(TRadioGroup, rgRestoreUsing, " Restore using ",
            QStringList{"User-managed script wizard", "Recovery manager (RMAN)"});
    CONTROL(TFileNameEdit, edFileName, FileDialogKind::Open, "Backup Options (*.op)|*.op", "sql");
    CONTROL(QLineEdit, edDatabaseName);
    CONTROL(QLineEdit, edInstanceName);
    CONTROL(QLineEdit, edControlfileName);
    CONTROL(QComboBox, cbControlfileDest);
    CONTROL(QLineEdit, edArchivelogDest);
    CONTROL(QLineEdit, edServerVersion);
    CONTROL(QLineEdit, edOracleHome);
    CONTROL(QCheckBox, chOnlineRestore, "Restore from online backup");
    CONTROL(QCheckBox, chShutdownInst, "Enforce shutdown of the instance");
    CONTROL(TTabSheet, tsUMDatafiles);
    CONTROL(QTreeWidget, tlDatafiles);
    CONTROL(TTabSheet, tsOptions);
    CONTROL(QWidget, paUMOptions);
    CONTROL(QWidget, paRmanOptions);
    CONTROL(TRadioGroup, rgOS, " OS specific options ", QStringList{"Unix", "Windows", "Manually"});
    CONTROL(QLineEdit, edCommand);
    CONTROL(TRadioGroup, rgControlfile, " Controlfile ",
            QStringList{"Don't restore controlfile", "Restore controlfile", "Recreate controlfile",
                        "Recreate with set database"});
    CONTROL(QCheckBox, chRecreateTempFiles, "Recreate temporary files");
    CONTROL(QCheckBox, chRecreateInstance, "Recreate instance");
    CONTROL(QCheckBox, chRecreatePwd, "Recreate password file");
    CONTROL(QLineEdit, edPasswordFilePwd);
    CONTROL(TRadioGroup, rgRmanExecution, " RMAN script execution ",
            QStringList{"Build command file for Unix", "Build command file for Windows", "Run script now"});
    CONTROL(QCheckBox, chUsingCatalog, "Using catalog");
    CONTROL(QLineEdit, edCatalogDBName);
    CONTROL(QLineEdit, edCatalogUser);
    CONTROL(QLineEdit, edTarPwd);
    CONTROL(QLineEdit, edTargetDBName);
    CONTROL(QLineEdit, edRMANUser);
    CONTROL(QLineEdit, edPassword);
    CONTROL(QCheckBox, chRestoreControlfile, "Restore controlfile from autobackup");
    CONTROL(QCheckBox, chRestoreFromOnlineBackup, "Restore from online backup");
    CONTROL(QLineEdit, edSnapshotControlfileName);

protected:
    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
    bool CanGoNext() const override;
    void aNextExecute() override;
    void pcWizardChange() override;
    TThreadPtr<TWizardThread> CreateWorkThread() override;

private:
    bool IsRman() const { return rgRestoreUsing->ItemIndex() == 1; }
    /// Whether page 2 names everything that a restore needs.
    bool CheckRestoreSettings() const;
    void ShowVariants();
    void UpdateControls();

    QString m_host;
    QString m_scriptDirectory;
    QString m_offeredScriptDirectory;
    QString m_backupDirectory;
    QStringList m_tempFiles;
};

void ShowRestoreWizard(TOraDatabase* database);
/// Mode 0 runs a template without showing the wizard; other modes show it modally, with the templates only for 10.
TServiceRunResult RunRestoreWizard(TOraDatabase* database, int mode, const QString& templateFileName);

} // namespace quillon
