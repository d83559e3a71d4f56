#pragma once

#include "compare/extract/extract_settings.h"
#include "shell/frames/script_frames.h"
#include "shell/frames/select_objects_frame.h"
#include "shell/wizards/threaded_wizard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>

namespace quillon {

/// The worker of the extract wizard: runs the Oracle extractor on its own copy of the database into the script file.
/// Made on the GUI thread with a copy of the settings, run on its own.
class TExtractMetadataThread : public TWizardThread {
public:
    using TWizardThread::TWizardThread;

    TExtractSettings Settings;
    /// The file that the run writes: the chosen one, or a new one in the temporary folder.
    QString ScriptFileName;
    int ErrorCount = 0;
    /// Set once the script is in place; a run that failed leaves the file as it was.
    std::atomic<bool> ScriptWritten = false;

private:
    void Execute() override;
    void Extract();
};

/// The Extract Database wizard: the source database, where the script goes, structure or data or both, how BLOB
/// values are written, the objects and tables, and the options of the script. It gathers a TExtractSettings that its
/// worker hands to the extractor, and afterwards opens the script. GUI thread.
class TfmExtractMetadata : public TfmThreadedWizard {
public:
    explicit TfmExtractMetadata(QWidget* parent = nullptr);
    ~TfmExtractMetadata() override;

    void SetWizardDatabase(TOraDatabase* database) override;
    TOraDatabase* SourceDatabase() const;
    /// What the wizard shows now.
    TExtractSettings Settings() const;

    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;

    CONTROL(QLabel, laSourceDB, "Source &database");
    CONTROL(QComboBox, cbSourceDB);
    CONTROL(QCheckBox, chExtractAll, "Extract &all metadata and data of the database");

    CONTROL(TTabSheet, tsFile);
    CONTROL(QLabel, laFile, "You can select file to save script, or load script into Script Editor.", with::WordWrap);
    CONTROL(TScriptDestinationFrame, frmScriptDest);

    CONTROL(TTabSheet, tsTarget);
    CONTROL(QLabel, laTarget, "You can select to extract either database structure, or table data only, or both.",
            with::WordWrap);
    CONTROL(QLabel, laWhich, "Which components would you like to extract?");
    CONTROL(QRadioButton, raBoth, "Extract both of structure and data");
    CONTROL(QRadioButton, raStructure, "Extract structure only");
    CONTROL(QRadioButton, raData, "Extract data only");

    CONTROL(TTabSheet, tsBlob);
    CONTROL(QLabel, laBlob,
            "You can select to extract BLOB fields from your tables either into strings, or into additional file, or "
            "you can skip BLOB fields extraction.",
            with::WordWrap);
    CONTROL(TBlobFileFrame, frmBlob);

    CONTROL(TTabSheet, tsMetaObjects);
    CONTROL(QRadioButton, rbAllMeta, "Extract all objects");
    CONTROL(QRadioButton, rbAllMetaOfSchema, "Extract all objects of schema");
    CONTROL(QRadioButton, rbSelMeta, "Extract selected objects");
    CONTROL(QLabel, laSchema, "Schema name");
    CONTROL(QComboBox, cbSchema);
    CONTROL(QWidget, paStructure);
    CONTROL(QLabel, laObjects, "&Objects to extract");
    CONTROL(QComboBox, cbObjects);
    CONTROL(TOraSelectObjectsFrame, frmMetaObjects);

    CONTROL(TTabSheet, tsDataObjects);
    CONTROL(QRadioButton, rbAllData, "Extract data of all tables");
    CONTROL(QRadioButton, rbDataSame, "Extract data of tables selected on  previous step");
    CONTROL(QRadioButton, rbSelData, "Extract data of the selected tables");
    CONTROL(TOraSelectObjectsFrame, frmDataObjects);

    CONTROL(TTabSheet, tsOptions);
    CONTROL(QCheckBox, cbAbortOnError, "&Abort extraction on error");
    CONTROL(QGroupBox, gbData, " Data Options  ");
    CONTROL(QLabel, laRecsInBlock, "&Records in a block");
    CONTROL(QSpinBox, edRecsInBlock);
    CONTROL(QCheckBox, chInsertCommit, "Insert \"&COMMIT\" statement after each block");
    CONTROL(QCheckBox, chDeleteExistingRecords, "Delete existing records");
    CONTROL(QGroupBox, gbScript, " Script Options  ");
    CONTROL(QCheckBox, chUseDropObjects, "Generate DROP statements");
    CONTROL(QCheckBox, chAddGrantScript, "Generate object grants statement");
    CONTROL(QCheckBox, chInsertDiscription, "Insert description");
    CONTROL(QCheckBox, chCalcDeps, "Calculate dependencies");
    CONTROL(QCheckBox, chIgnoreDatabaseObjects, "Ignore non-schema objects");
    CONTROL(QCheckBox, chShowStorageParameters, "Show storage parameters");

    CONTROL(QCheckBox, cbLoadToEditor, "&Load script to Script Editor");
    CONTROL(TProgressFrame, ProgressFrame);

protected:
    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
    bool CanGoNext() const override;
    void aNextExecute() override;
    TThreadPtr<TWizardThread> CreateWorkThread() override;
    void WorkFinished() override;
    void pcWizardChange() override;
    void FormDestroy() override;

private:
    void SourceChanged();
    bool LeaveBeginPage();
    void FillKinds();
    void UpdateScopes();
    void UpdateFinishPage();
    void ApplyTemplate(const QString& fileName);
    std::vector<ObjectKind> OfferedKinds() const;

    /// Browses a database that was not connected when it was chosen, in place of the registered one.
    const std::unique_ptr<TOraDatabase> m_ownDatabase;
    /// Bound when the first page is left: the chosen database when it is connected, else `m_ownDatabase`.
    TOraDatabase* m_source = nullptr;
    bool m_databaseChanged = true;
    QString m_pendingTemplate;
    QString m_templateSchema;
    QString m_scriptFileName;
};

/// Opens a new extract wizard on the database, or on the active one.
void ShowExtractWizard(TOraDatabase* database);

} // namespace quillon
