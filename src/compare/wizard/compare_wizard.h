#pragma once

#include "shell/frames/script_frames.h"
#include "shell/wizards/threaded_wizard.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

namespace quillon {

class TOraDatabase;

/// The default Oracle schemas: comparing them asks first.
const QStringList& DefaultOracleSchemas();

/// The warning before the script page when the ticked schemas of the two sides differ; empty when they agree.
QString SchemaMismatchWarning(QStringList source, QStringList target);
/// The schema list of a side, quoted and joined as the worker takes it.
QString QuotedSchemaList(const QStringList& names);

/// The compare wizard: the source and target databases (or schemas of them), the direction of the script and where
/// it goes. The compare runs on copies of both databases in a worker; the script goes to a file, or to a script
/// window bound to the database that it changes. GUI thread.
class TfmOraGorvane : public TfmThreadedWizard {
public:
    explicit TfmOraGorvane(QWidget* parent = nullptr);

    void SetWizardDatabase(TOraDatabase* database) override;
    TOraDatabase* SourceDatabase() const;
    TOraDatabase* TargetDatabase() const;
    /// The database that the script changes.
    TOraDatabase* ChangedDatabase() const;

    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;

    CONTROL(QLabel, laSourceHost, "DB group name");
    CONTROL(QComboBox, cbSourceHost);
    CONTROL(QLabel, laSourceDB, "Source &database");
    CONTROL(QComboBox, cbSourceDB);
    CONTROL(QRadioButton, rbCompareDb, "Compare whole databases");
    CONTROL(QRadioButton, rbCompareSchemas, "Compare separate schemas");
    CONTROL(QCheckBox, chIgnoreDatabaseObjects, "Ignore non-schema objects");
    CONTROL(QCheckBox, chIgnorePublic, "Ignore PUBLIC");
    CONTROL(QCheckBox, chShowStorageParameters, "Show storage parameters");

    CONTROL(TTabSheet, tsSourceSchemas);
    CONTROL(QLabel, laSourceDatabaseName);
    CONTROL(QListWidget, tlSourceSchemas);

    CONTROL(TTabSheet, tsTargetDatabase);
    CONTROL(QLabel, laRegHosts, "DB group name");
    CONTROL(QComboBox, cbRegHosts);
    CONTROL(QLabel, laTargetDatabase, "&Target database");
    CONTROL(QComboBox, cbTargetDatabase);
    CONTROL(QLabel, laTargetText, "At this step you are choosing the target database");

    CONTROL(TTabSheet, tsTargetSchemas);
    CONTROL(QLabel, laTargetDatabaseName);
    CONTROL(QListWidget, tlTargetSchemas);

    CONTROL(TTabSheet, tsScript);
    CONTROL(QLabel, laGenerate, "Generate script that transforms");
    CONTROL(QRadioButton, raSourceToTarget);
    CONTROL(QRadioButton, raTargetToSource);
    CONTROL(QLabel, laScriptType,
            "You can modify the target database, i.e. perform source-to-target synchronization, "
            "or vice versa.",
            with::WordWrap);
    CONTROL(QCheckBox, chDropObjectsWithData, "Drop tables and columns that hold data");
    CONTROL(QLabel, laInfo);

    CONTROL(TTabSheet, tsFile);
    CONTROL(QLabel, laFile, "You can select file to save script, or load script into Script Editor.", with::WordWrap);
    CONTROL(TScriptDestinationFrame, DestinationFrame);

    CONTROL(TProgressFrame, ProgressFrame);

    COMMAND(aSelectAll, "Select all");
    COMMAND(aDeselectAll, "Deselect all");
    COMMAND(aInvertSelections, "Invert selections");

protected:
    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
    bool CanGoNext() const override;
    void aNextExecute() override;
    void aReadyExecute() override;
    TThreadPtr<TWizardThread> CreateWorkThread() override;
    void WorkFinished() override;

private:
    void FillHosts();
    void FillDatabases(QComboBox& combo, const QString& host, TOraDatabase* leaveOut);
    static TOraDatabase* DatabaseOf(const QComboBox& combo);
    void FillSchemas(QListWidget& list, TOraDatabase& database);
    QStringList TickedSchemas(const QListWidget& list) const;
    QStringList AllSchemas(const QListWidget& list) const;
    void SetSchemas(QListWidget& list, const QStringList& names, const QStringList& ticked);
    QListWidget* ShownSchemaList() const;
    void ForEachSchema(const std::function<void(QListWidgetItem&)>& change);
    void UpdateScriptPage();
    void UpdateCaptionText();
    bool AskDefaultSchemas();
    bool m_toEditor = true;
};

/// Opens a new compare wizard on the database, or on the active one.
void OpenCompareWizard(TOraDatabase* database);

} // namespace quillon
