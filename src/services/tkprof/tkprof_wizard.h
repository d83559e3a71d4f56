#pragma once

#include "controls/editors/button_edit.h"
#include "controls/editors/choice_groups.h"
#include "controls/editors/spin_edit.h"
#include "foundation/checked_handle.h"
#include "services/tkprof/tkprof_command.h"
#include "shell/wizards/template_wizard.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

namespace quillon {

class TOraDatabase;

/// The TKProf Wizard: the trace files, sort keys, EXPLAIN PLAN connection and switches of the trace-file formatter,
/// run as a script of one command line for each trace file. It reads no trace file itself. Modal; GUI thread.
class TfmTKProfWizard : public TfmWizardWithTemplate {
public:
    explicit TfmTKProfWizard(QWidget* parent = nullptr);

    /// Proposes the trace folder, the formatter of the database's Oracle home and the database's connection.
    void SetDatabase(TOraDatabase* database);
    TOraDatabase* Database() const { return m_database; }
    /// What the pages hold now.
    TTKProfOptions Options() const;
    /// Adds the files that the list does not hold yet.
    void AddFiles(const QStringList& files);
    QStringList InputFiles() const;
    /// Writes the script and starts it; false, after a message, when the formatter cannot be found.
    bool RunTKProf();
    /// Where the last run's script was written; it removes itself when it ends.
    QString LastScript() const { return m_lastScript; }

    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;

    // tsBegin
    CONTROL(QLabel, laDatabases, "&Database");
    CONTROL(QComboBox, cbDatabases);
    CONTROL(QLabel, laTraceDirectory, "Trace files directory");
    CONTROL(TDirectoryEdit, scbTraceDirectory);
    CONTROL(QLabel, laTKProfPath, "TKProf");
    CONTROL(TFileNameEdit, edTKProfPath, FileDialogKind::Open, "TKPROF executable (tkprof*)|tkprof*|All Files (*)|*",
            QString());
    // tsInputFiles
    CONTROL(TTabSheet, tsInputFiles);
    CONTROL(QLabel, laInputFiles, "Input Files:");
    CONTROL(QListWidget, tlInputFiles);
    COMMAND(aAddFile, "Add file", "list-add", {}, "Add trace file");
    COMMAND(aDeleteFile, "Delete file", "list-remove", {}, "Delete trace file");
    COMMAND(aClearAll, "Clear all", "edit-clear-all", {}, "Clear list");
    CONTROL(QPushButton, buAddFile, with::Action(aAddFile));
    CONTROL(QPushButton, buDeleteFile, with::Action(aDeleteFile));
    CONTROL(QPushButton, buClearAll, with::Action(aClearAll));
    // tsSortOptions
    CONTROL(TTabSheet, tsSortOptions);
    CONTROL(TCheckList, lbSortOptions);
    COMMAND(aSelectAll, "Select all");
    COMMAND(aDeselectAll, "Deselect all");
    COMMAND(aInvertSelection, "Invert selection");
    // tsConnectToDB
    CONTROL(TTabSheet, tsConnectToDB);
    CONTROL(QRadioButton, rbNodatabaseConnect, "Don't use the EXPLAIN PLAN statement");
    CONTROL(QRadioButton, rbUseRegistered, "Connect to registered database");
    CONTROL(QComboBox, cbRegisterDb);
    CONTROL(QRadioButton, rbUseUnregistered, "Connect to unregistered database");
    CONTROL(QLabel, laUser, "User");
    CONTROL(QLineEdit, edUser);
    CONTROL(QLabel, laPassword, "Password");
    CONTROL(QLineEdit, edPassword, with::Password);
    CONTROL(QLabel, laDatabaseName, "Database name");
    CONTROL(QComboBox, cbDatabaseName);
    CONTROL(QLabel, laConnectAs, "Connec&t as");
    CONTROL(QComboBox, cbConnectAs, QStringList{"Normal", "SYSDBA", "SYSOPER"});
    CONTROL(QCheckBox, chExplainTo, "Explain to");
    CONTROL(QLabel, laSchema, "Sc&hema");
    CONTROL(QLineEdit, edSchema);
    CONTROL(QLabel, laTable, "&Table");
    CONTROL(QLineEdit, edTable);
    // tsFinish
    CONTROL(QLabel, laOutputDirectory, "Output directory");
    CONTROL(TDirectoryEdit, cbOutputDirectory);
    CONTROL(QCheckBox, chAggregateMultipleUsers, "Aggregate multiple users");
    CONTROL(QCheckBox, chGeneredRecordFile, "Generate Record File");
    CONTROL(QCheckBox, chIgnoreSys, "Do not list SQL statements run as user SYS");
    CONTROL(QCheckBox, chGeneredInsertFile, "Generate Insert File");
    CONTROL(QCheckBox, chListOnly, "List only first");
    CONTROL(TSpinEdit, seListOnly, 1, 2147483647);
    CONTROL(QLabel, laListOnly, "SQL statement(s)");
    CONTROL(QCheckBox, chOpenAfterCreation, "Open folder after creation");
    CONTROL(QCheckBox, cbCloseWizard, "Close the Wizard after successful completion");

protected:
    QIcon GetImage() const override;
    void aNextExecute() override;
    void aReadyExecute() override;
    void pcWizardChange() override;
    void BaseActionsUpdate() override;
    void FormClose(CloseAction& action) override;

private:
    bool CanGoNext() const;
    void DatabaseChosen();
    void UpdateFileActions();
    void UpdateExplainControls();
    void DisconnectOwnDatabase();
    QString GetTraceDirectory(TOraDatabase& database) const;

    Handle<TOraDatabase> m_database;
    bool m_connectedHere = false;
    /// Connecting the chosen database failed.
    bool m_connectFailed = false;
    QString m_lastScript;
};

/// Opens the wizard on the database; nothing without one.
void ShowTKProfWizard(TOraDatabase* database);

} // namespace quillon
