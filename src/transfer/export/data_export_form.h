#pragma once

// The data export wizard of the program: the export form with the destination, the choice of fields and the source of
// the rows, which is a memory copy of what a grid or list shows, or a query of its own. GUI thread only.

#include "controls/editors/button_edit.h"
#include "controls/editors/choice_groups.h"
#include "controls/panels/dual_list.h"
#include "dataset/memory_data_set.h"
#include "dataset/view_models.h"
#include "oracle/variables.h"
#include "server/object_key.h"
#include "transfer/export/custom_export_form.h"
#include "transfer/export/export_thread.h"

#include <QMenu>

namespace quillon {

class TTreeList;
class TfmDataExport;
struct TGridExportRequest;

class TDataExportThread : public TExportDataThread {
public:
    TDataExportThread(TfmDataExport& wizard, TExportProgressFrame* frame);

protected:
    void OpenSourceDataSet(TDataSet& dataSet, int level) override;

private:
    TfmDataExport& m_wizard;
};

/// Where the rows come from.
struct TDataExportSource {
    TOraDatabase* Database = nullptr;
    /// Empty for a query.
    TObjectKey Table;
    QString QueryText;
    /// The base of the proposed file name.
    QString ResultName;
    /// The fields to export; empty for all.
    QStringList Fields;
    /// Below 1 the fields come from a query that returns no rows.
    int Level = 0;
    TOracleVariables QueryParams;
    /// Rows shown by a grid or a list, which are copied; the query is not run again.
    const TDBGridModel* Grid = nullptr;
    const TTreeList* List = nullptr;
    /// An open data set of the caller, whose structure is taken.
    TDataSet* DataSet = nullptr;
};

class TfmDataExport : public TfmCustomExport {
public:
    TfmDataExport();
    ~TfmDataExport() override;

    /// Takes the source, prepares the data set and proposes a file name. Run once, before the window shows.
    void SetSource(const TDataExportSource& source);

    /// Called from the worker too: it must only touch the data set.
    virtual void OpenSourceDataSet(TDataSet& dataSet, int level) const;
    virtual QString MakeFileBaseName(const QString& text) const;
    TOraDatabase* GetSourceDatabase() const { return GetWizardDatabase(); }
    bool IsQueryResult() const { return m_queryResult; }
    /// The caption that the opener of a list export gives; empty for the usual one.
    QString ListCaption;
    bool LoadFromTemplateFile(const QString& fileName) override;
    void LoadControlsFromEngine(bool formatsFromEngine) override;

    CONTROL(TRadioGroup, rgDestFormat, " Destination format ",
            QStringList{"MS Excel", "MS Access", "MS Word", "RTF", "HTML", "PDF", "Text file", "CSV file", "DIF file",
                        "SYLK file", "LaTeX", "XML", "DBF", "MS Excel 2007", "MS Word 2007", "ODF Spreadsheets",
                        "ODF Text"});
    CONTROL(QLabel, laFileName, "&Destination file name");
    CONTROL(TFileNameEdit, edFileName);
    CONTROL(QLabel, laFields, "&Fields for exporting");
    CONTROL(TExtraDualList, dlFields);
    CONTROL(QCheckBox, cbAllowCaptions, "Allow captions", with::Checked);
    CONTROL(QPushButton, buAddQueryToHeader, "Add to Header");
    CONTROL(QPushButton, buAddQueryToFooter, "Add to Footer");
    CONTROL(QMenu, pmQueryHeaderFooter);
    COMMAND(miAddQueryText, "Query Text");
    COMMAND(miAddQueryTemplate, "Query Template");

protected:
    QString GetWizardCaption() const override;
    void SetExportType(int index) override;
    void UpdateExportTypePages() override;
    void raExportAllClick() override;
    void FillXLSOptionsList() override;
    TThreadPtr<TExportDataThread> CreateExportThread() override;
    void aNextExecute() override;
    void aReadyExecute() override;
    bool CanGoNext() const override;
    void FormCreate() override;
    void FormClose(CloseAction& action) override;

    /// The query of the source, which a table or the caller gives.
    TObjectKey Table;
    QString QueryText;
    bool StatementWithVariables = false;
    TOracleVariables QueryParams;

private:
    void LayFrontPages();
    void PrepareSource(const TDataExportSource& source);
    bool OpenQuery();
    bool CopySourceDataSet(TDataSet& source);
    /// The picker with every visible field chosen.
    void FillAllFields();
    void FillFieldLists(bool allSelected);
    void ProposeFileName();
    void UpdateFileNameExtension();
    /// False when the user wants to stay; true to go on, also after "Overwrite".
    bool ConfirmFileName(bool firstPage);
    void AddQuery(bool toHeader, bool asTemplate);
    TField* FieldOfCaption(const QString& caption) const;
    void SetDataSet(std::unique_ptr<TDataSet> dataSet);

    std::unique_ptr<TDataSet> m_dataSet;
    QString m_resultName;
    QString m_initialFolder;
    bool m_queryResult = false;
    bool m_overwriteConfirmed = false;
    bool m_addToHeader = true;
    /// The XLS formats of fields, by upper-case name, also of those that are not exported now.
    QHash<QString, TxlsFieldFormat> m_leftOutFormats;
};

/// The Oracle form: the SELECT of a table or the grid's query, with its bind variables or its cursor result.
class TfmOraDataExport : public TfmDataExport {
public:
    QString BuildSourceQuery(bool structureOnly) override;
    std::unique_ptr<TDataSet> CreateSourceDataSet(TOraDatabase& database, const QString& sql) override;
    void OpenSourceDataSet(TDataSet& dataSet, int level) const override;
};

/// Opens the wizard on the rows of a data grid or on a table.
TfmDataExport* ShowDataExportWizard(const TGridExportRequest& request);
/// Opens the wizard on the rows that a list shows.
TfmDataExport* ShowComponentExportWizard(TOraDatabase* database, const TTreeList& list, const QString& caption,
                                         const QString& resultName);

} // namespace quillon
