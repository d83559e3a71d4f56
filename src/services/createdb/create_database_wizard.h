#pragma once

// The wizard that collects what a new Oracle database needs and writes the files that create it. It connects to no
// database. GUI thread only.

#include "controls/editors/button_edit.h"
#include "controls/tree/tree_list.h"
#include "services/createdb/create_database_script.h"
#include "shell/wizards/wizard.h"

#include <optional>

namespace quillon {

class TOraDatabase;

class TfmCreateDatabase : public TfmWizard {
public:
    TfmCreateDatabase();

    /// Keeps the database, which is named after the SID at the end, and applies the system and the version.
    void SetCreateDatabase(TOraDatabase& database);
    /// What the pages hold now.
    TCreateDatabaseSettings Settings() const;
    /// Writes the files into the script directory and, with "Run script now", starts the batch file.
    void WriteCreateFiles();

    const TTablespaceRow* FindSystemRow() const { return FindRow(SystemTablespace); }
    const TTablespaceRow* FindSysauxRow() const { return FindRow(SysauxTablespace); }
    const TTablespaceRow* FindTempRow() const { return FindRow(TempTablespace); }
    const TTablespaceRow* FindUndoRow() const { return FindRow(UndoTablespace); }
    const QList<TTablespaceRow>& Tablespaces() const { return m_tablespaces; }
    const QList<TRedoLogRow>& RedoLogs() const { return m_redoLogs; }

    // tsBegin
    CONTROL(QLineEdit, edDBName);
    CONTROL(QLineEdit, edSID);
    CONTROL(QComboBox, cbOracleVersion, CompatibleVersions());
    CONTROL(QGroupBox, gbOS, " OS specific options ");
    CONTROL(QRadioButton, rbUnix, "Unix");
    CONTROL(QRadioButton, rbWindows, "Windows");
    CONTROL(QCheckBox, chCreateProfile, "&Register after creating");
    // tsMemory
    CONTROL(TTabSheet, tsMemory);
    CONTROL(TRadioGroup, rgDatabaseTemplate, " Database Template ",
            QStringList{"OLTP", "General purpose", "Data warehouse", "Standby database"});
    CONTROL(QPushButton, buViewEdit, "View / Edit");
    CONTROL(QGroupBox, gbMemory, " Memory parameters in megabytes ");
    CONTROL(TSpinEdit, seSharedPool);
    CONTROL(TSpinEdit, seProcesses);
    CONTROL(TSpinEdit, seJavaPool);
    CONTROL(TSpinEdit, seLargePool);
    CONTROL(TSpinEdit, sePga);
    CONTROL(QPushButton, buSetDefaultMem, "Set defaults");
    CONTROL(QGroupBox, gbStandbyParams, " Primary database parameters ");
    CONTROL(QLineEdit, edSysPrimaryPwd, with::Password);
    CONTROL(QLineEdit, edPrimSid);
    CONTROL(QCheckBox, chPrimaryInArchivelog, "Primary in archivelog");
    CONTROL(QLineEdit, edLogArchiveFormat);
    // tsInitParams
    CONTROL(TTabSheet, tsInitParams);
    CONTROL(QComboBox, cbCharset, DatabaseCharsets());
    CONTROL(QComboBox, cbNCharset, QStringList{"UTF8", "AL16UTF16"});
    CONTROL(TSpinEdit, seLogBuffer, 0, 134217728);
    CONTROL(TSpinEdit, seCPUCount, 1, 512);
    CONTROL(QGroupBox, gbArchive, "Archive");
    CONTROL(QRadioButton, rbNoArchivelogMode, "Noarchivelog mode");
    CONTROL(QRadioButton, rbArchivelogMode, "Archivelog mode");
    CONTROL(QLineEdit, edArchivelogFilenameFormat);
    CONTROL(QLineEdit, edArchivelogDestination);
    // tsLocations
    CONTROL(TTabSheet, tsLocations);
    CONTROL(TDirectoryEdit, scbOracleBase);
    CONTROL(TDirectoryEdit, scbOracleHome);
    CONTROL(QLineEdit, edInitParamFilename, with::Disabled);
    CONTROL(QLineEdit, edServerParamsFilename, with::Disabled);
    CONTROL(QGroupBox, gbDirectories, " Special directories ");
    CONTROL(QLineEdit, edCoreDumps);
    CONTROL(QLineEdit, edBackgroundProcessTrace);
    CONTROL(QLineEdit, edUserProcessTraceDir);
    CONTROL(QPushButton, buSetDefaultLoc, "Set defaults");
    // tsDataStorage
    CONTROL(TTabSheet, tsDataStorage);
    CONTROL(TTreeList, tlTablespaces);
    CONTROL(QToolButton, buAddTablespace, with::Hint("Add Member"));
    CONTROL(QToolButton, buDeleteTablespace, with::Hint("Delete Member"));
    CONTROL(QCheckBox, chUseUndo, "Use UNDO tablespace");
    CONTROL(TTreeList, tlRollbackSegments);
    CONTROL(QToolButton, buAddRedoLog, with::Hint("Add Member"));
    CONTROL(QToolButton, buDeleteRedoLog, with::Hint("Delete Member"));
    // tsFinish
    CONTROL(QGroupBox, gbGenerationOptions, " Generation options ");
    CONTROL(QRadioButton, rbRunScriptNow, "Run script now");
    CONTROL(QRadioButton, rbGenerate, "Generate scripts");
    CONTROL(TDirectoryEdit, scbScriptDirectory);
    CONTROL(QCheckBox, chSampleScheme, "Create sample scheme");
    CONTROL(QCheckBox, chJServerScheme, "Create JServer scheme");
    CONTROL(QCheckBox, chAdvancedReplication, "Enable database replication");
    CONTROL(QCheckBox, chSQLPlusHelp, "Install SQL*Plus Help");
    CONTROL(QLineEdit, edStandbyArchDest);
    CONTROL(QLineEdit, edFalServer);
    CONTROL(QLineEdit, edFalClient);
    CONTROL(QLineEdit, edSysPassword, with::Password);

protected:
    QString GetFormIdent() const override { return "fmCreateDatabase"; }
    void InitWizard() override;
    void UpdateBackAction() override;
    void pcWizardChange() override;
    void aNextExecute() override;
    void aBackExecute() override;
    void aReadyExecute() override;
    QIcon GetImage() const override;

private:
    void LayPages();
    TargetSystem System() const { return rbWindows->isChecked() ? TargetSystem::Windows : TargetSystem::Unix; }
    DatabaseTemplate Template() const { return DatabaseTemplate(rgDatabaseTemplate->ItemIndex()); }
    /// A path of the Windows form in the form of the chosen system.
    QString SystemPath(const QString& windowsForm) const { return PathForSystem(windowsForm, System()); }
    const TTablespaceRow* FindRow(const QString& name) const;
    /// Inserts the row before TEMP unless one of that name is there.
    void InsertBeforeTemp(const QString& name, const QString& windowsFileName);
    void RemoveRow(const QString& name);

    void rbUnixCheckChanged();
    void SetDefaultLocations();
    void cbOracleVersionPropertiesChange();
    void chUseUndoPropertiesChange();
    void rgDatabaseTemplatePropertiesChange();
    void UpdateGenerationOptions();
    void ShowTemplateParameters();
    void EditTablespace(int index);
    void EditRedoLog(int index);
    void ShowRows();

    TOraDatabase* m_database = nullptr;
    bool m_sidFollowsName = true;
    /// The template parameters once the user has seen them; the template's defaults until then.
    std::optional<TTemplateParameters> m_parameters;
    QList<TTablespaceRow> m_tablespaces;
    QList<TRedoLogRow> m_redoLogs;
};

/// Shows the wizard for the new database. Nothing on Cancel; otherwise whether the user asked to register it, with
/// its name and alias set to the SID.
std::optional<bool> ShowCreateDatabaseWizard(TOraDatabase& database);

} // namespace quillon
