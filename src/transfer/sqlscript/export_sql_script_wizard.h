#pragma once

// The Export as SQL Script wizard: the rows of a table, a query or a grid as INSERT statements for one of six servers,
// with an editable CREATE TABLE statement before them, into a file or the script window. GUI thread only; its worker is
// TBaseExportSQLScriptThread.

#include "controls/editors/choice_groups.h"
#include "controls/editors/spin_edit.h"
#include "controls/panels/dual_list.h"
#include "dataset/view_models.h"
#include "oracle/variables.h"
#include "server/object_key.h"
#include "shell/frames/script_frames.h"
#include "shell/wizards/threaded_wizard.h"
#include "transfer/sqlscript/sql_script_export.h"

namespace quillon {

class TEditFrame;
class TField;
struct TGridExportRequest;

/// Where the rows of the script come from.
struct TSqlScriptSource {
    TOraDatabase* Database = nullptr;
    /// Empty for a query.
    TObjectKey Table;
    QString QueryText;
    TOracleVariables QueryParams;
    /// Below 1 the fields come from a query that returns no rows.
    int Level = 0;
    /// Rows that a grid shows, which are copied; the query does not run again.
    const TDBGridModel* Grid = nullptr;
    /// An open data set of the caller, whose fields are taken.
    TDataSet* DataSet = nullptr;
    /// A count of the rows that the caller knows, the least maximum of the progress; -1 when none.
    qint64 RecordCount = -1;
};

class TfmBaseExportSQLScriptWizard : public TfmThreadedWizard {
public:
    explicit TfmBaseExportSQLScriptWizard(QWidget* parent = nullptr);
    ~TfmBaseExportSQLScriptWizard() override;

    /// Takes the source, prepares its data set, the names and the file. Run once, before the window shows.
    void PrepareWizard(const TSqlScriptSource& source);
    void SetWizardDatabase(TOraDatabase* database) override;

    TExtractServerKind Destination() const;
    /// The name after INSERT INTO, from the table and schema fields.
    QString GetDestinationName() const;
    /// The settings that a run takes now.
    TSqlScriptExportSettings Settings() const;
    /// The file that a run writes: the chosen one, or a temporary one for the script window.
    const QString& ScriptFileName() const { return m_scriptFile; }
    /// The data set of the fields, with the grid's rows when they were copied.
    TDataSet* DataSet() const { return m_dataSet.get(); }
    bool GridCopyUsed() const { return m_gridCopyUsed; }
    int Level() const { return m_level; }
    const QString& TableName() const { return m_tableName; }
    /// The source's qualified name; the query's result name without a table.
    QString DisplayName() const;

    /// The text of the rows, or of their structure only.
    virtual QString BuildSourceQuery(bool structureOnly) = 0;
    /// A data set on the text over a database, not yet open; the worker calls it with its own connection.
    virtual std::unique_ptr<TDataSet> CreateSourceDataSet(TOraDatabase& database, const QString& sql) = 0;
    /// Called from the worker too: it must only touch the data set.
    virtual void OpenSourceDataSet(TDataSet& dataSet, int level) const;
    /// Whether a field can go into the script.
    virtual bool IncludeField(const QString& tableName, const TField& field) const;

    void LoadTemplate(const QString& fileName) override;
    void SaveTemplate(const QString& fileName) override;

    CONTROL(TRadioGroup, rgDestination, " Destination server ", QStringList{});
    CONTROL(QCheckBox, chCreateTable, "Add CREATE TABLE statement");

    CONTROL(TTabSheet, tsDest);
    CONTROL(QLabel, laTableName, "Tab&le name (as it will be represented in the SQL script file)");
    CONTROL(QLineEdit, edTableName);
    CONTROL(QLabel, laSchemaName, "Sch&ema name (as it will be represented in the SQL script file, if need)");
    CONTROL(QLineEdit, edSchemaName);
    CONTROL(TScriptDestinationFrame, frmScriptDest);

    CONTROL(TTabSheet, tsBlob);
    CONTROL(TBlobFileFrame, frmBlob);

    CONTROL(TTabSheet, tsFields);
    CONTROL(TExtraDualList, frmFields);

    CONTROL(TTabSheet, tsEditTable);
    TEditFrame* const frmEdit;

    CONTROL(TTabSheet, tsOptions);
    CONTROL(QCheckBox, chReplaceNonPrint, "&Replace non-print characters in strings with spaces");
    CONTROL(QGroupBox, gbDataOptions, " Data options ");
    CONTROL(QLabel, laRecsInBlock, "Records in a block");
    CONTROL(TSpinEdit, edRecsInBlock, 1, 2147483647);
    CONTROL(QCheckBox, chInsertCommit, "Insert COMMIT after each block");
    CONTROL(QCheckBox, chQuoteIdentifiers, "Quote identifiers", with::Checked);
    CONTROL(QCheckBox, chMultiInsert, "&Use multi insert statements", with::Checked);

    CONTROL(QCheckBox, chLoadScript, "&Load generated script into Script Editor", with::Checked);
    CONTROL(TProgressFrame, ProgressFrame);

protected:
    virtual TExtractServerKind GetDefaultDestination() const = 0;
    /// The fields of the rows, asked of the server without running the query, in a data set without rows; null where
    /// they are not described, and the data set of the source is opened for them.
    virtual std::unique_ptr<TDataSet> DescribeFields() { return nullptr; }
    /// A new row writer of the server's own kind.
    virtual std::unique_ptr<TAbstractMetaData> CreateMetaData() const;

    QString GetWizardCaption() const override;
    QIcon GetImage() const override;
    void InitWizard() override;
    void FormShow() override;
    bool CanGoNext() const override;
    void aNextExecute() override;
    void pcWizardChange() override;
    void StartWork() override;
    void WorkFinished() override;
    void FormDestroy() override;
    void LocalizerLanguageChanged() override;

    TObjectKey Table;
    QString QueryText;
    bool StatementWithVariables = false;
    TOracleVariables QueryParams;

private:
    void rgDestinationPropertiesChange();
    void ScriptDestinationChanged();
    /// False when the page stays.
    bool LeaveDestinationPage();
    void LeaveFieldsPage();
    void OpenQuery();
    void FillSelectedFields();
    const TField* FieldOfCaption(const QString& caption) const;

    std::unique_ptr<TDataSet> m_dataSet;
    QString m_tableName;
    QString m_scriptFile;
    QStringList m_includeList;
    int m_level = 0;
    bool m_gridCopyUsed = false;
    bool m_firstPage = true;
    qint64 m_recordCount = -1;
    QString m_ownBlobStringsCaption;
};

/// The Oracle form: the SELECT of a table or the grid's query, with its bind variables or its cursor result, and the
/// dictionary's column types.
class TfmOraExportSQLScriptWizard : public TfmBaseExportSQLScriptWizard {
public:
    using TfmBaseExportSQLScriptWizard::TfmBaseExportSQLScriptWizard;

    QString BuildSourceQuery(bool structureOnly) override;
    std::unique_ptr<TDataSet> CreateSourceDataSet(TOraDatabase& database, const QString& sql) override;
    void OpenSourceDataSet(TDataSet& dataSet, int level) const override;
    bool IncludeField(const QString& tableName, const TField& field) const override;

protected:
    TExtractServerKind GetDefaultDestination() const override { return TExtractServerKind::eskOracle; }
    /// The full query's columns, unless the table definition is wanted or a block gives the rows.
    std::unique_ptr<TDataSet> DescribeFields() override;
    std::unique_ptr<TAbstractMetaData> CreateMetaData() const override;
    TThreadPtr<TWizardThread> CreateWorkThread() override;
};

/// Opens the wizard on a table, a query or the rows of a grid.
TfmBaseExportSQLScriptWizard* ShowExportSQLScriptWizard(const TSqlScriptSource& source);
/// The same from a data grid's request.
TfmBaseExportSQLScriptWizard* ShowExportSQLScriptWizard(const TGridExportRequest& request);

} // namespace quillon
