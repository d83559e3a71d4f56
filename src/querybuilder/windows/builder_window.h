#pragma once

// The query builder window of one database: the builder frame beside the list of tables and views, a message panel
// under it for the outcome of runs and plans, and the commands that turn the query into a view or a stored procedure.
// Several windows of one database keep their contents apart ("SQLBuilder", "SQLBuilder1", ...). GUI thread.

#include "controls/panels/status_bar.h"
#include "querybuilder/frame/query_builder_frame.h"
#include "querybuilder/print/print_options.h"
#include "querybuilder/windows/object_list.h"
#include "shell/windows/tool_window.h"

#include <QPlainTextEdit>

namespace quillon {

class TfmOraSQLBuilder : public TfmBaseDBDependTool {
public:
    TfmOraSQLBuilder();
    ~TfmOraSQLBuilder() override;

    CollectionKind GetObjectKind() const override { return CollectionKind::QueryBuilder; }
    QString GetFormIdent() const override { return "fmSQLBuilder"; }
    void SetManagerDatabase(TOraDatabase* database) override;
    void ReceiveText(const QString& text) override;
    void UpdateCaption() override;
    void ApplyOptions() override;
    void ObjectChanged(const TObjectChange& change) override;
    void SaveWindowState() override;
    void ReloadFormSettings() override;
    /// The shared Compile command: whether the query of the Edit or Builder page can run.
    bool CompileObject() override;

    TOraQueryBuilderFrame& Frame() const { return *frmBuilder; }
    TObjectListController& ObjectList() const { return *m_objectList; }
    /// "SQLBuilder", followed by the window's number from the second window on.
    QString GetBuilderName() const;
    /// The form storage section of the window's state and contents for a database.
    QString SectionOf(const TOraDatabase& database) const;
    /// What the message panel shows after a run that succeeded.
    QString GetExecutionMessage() const;
    /// The stub of a procedure PROCEDUREn of the current user, with the query as its body.
    QString ProcedureText() const;

    CONTROL(TOraQueryBuilderFrame, frmBuilder);
    CONTROL(TSplitter, spMessage, Qt::Vertical);
    CONTROL(QWidget, paMessage);
    CONTROL(QLabel, ErrorImage, with::Hidden);
    CONTROL(QPlainTextEdit, mmMessage, with::ReadOnly);
    CONTROL(TStatusBar, stEditor, EditFrameStatusPanels);
    CONTROL(TNavGroup, ngObjects, "Objects");
    CONTROL(TNavGroup, nbgBuilder, "Visual Builder");
    CONTROL(TNavGroup, nbgEdit, "Edit");
    CONTROL(TNavGroup, nbgData, "Data Management");
    CONTROL(TNavGroup, nbgPrint, "Print");
    CONTROL(TTreeList, tlObjects);
    CONTROL(QMenu, pmView, "Show Objects");
    CONTROL(QMenu, pmPlan);
    CONTROL(QMenu, bsiVisiblePlanBands, "Visible Bands");
    CONTROL(QMenu, bsiVisiblePlanColumns, "Visible Columns");

    COMMAND(aExecuteQuery, "Execute Query", "media-playback-start", "F9");
    COMMAND(aExplainQuery, "Explain Query", "view-list-tree");
    COMMAND(aCreateView, "Create View", "db-view+new");
    COMMAND(aCreateProc, "Create Procedure", "db-procedure+new");
    COMMAND(bbExplainOnExec, .Caption = "Explain Query on Execution", .Icon = "view-list-tree", .Checkable = true);
    COMMAND(aExportPlan, "Export Plan...", "document-export");
    COMMAND(aPrintSetup, "Print setup", "document-properties");
    COMMAND(aPrintPreview, "Print Preview", "document-print-preview");
    // The result grid's printing, through its "Print Data" page.
    COMMAND(nbiPageSetup, "Page setup", "document-properties");
    COMMAND(nbiPrint, "Print", "document-print");
    COMMAND(nbiLoadReport, "Load report", "document-open");
    COMMAND(nbiSaveReport, "Save report", "document-save");

    /// Of the diagram's printing.
    TPrintOptions PrintOptions;

protected:
    QString GetFormStorageSection() const override;
    QString GetBarsStorageKey() const override;
    bool CanChangeDatabase() const override { return !frmBuilder->IsExecuting(); }
    bool CanCompile() const override { return !frmBuilder->IsExecuting() && frmBuilder->CanRunQuery(); }
    bool FormCloseQuery() override;
    void FormClose(CloseAction& action) override;
    void FormShow() override;
    void SetupHelpContext() override;

private:
    void SetUpBars();
    void ShowMessage(bool visible, const QString& text, bool isError);
    void ExecuteQuery();
    void ExecutionFinished(bool cancelled, const QString& errorText);
    void ExplainQuery();
    void CreateView();
    void CreateProcedure();
    /// Shows the result's print page and runs one of its commands there.
    void RunResultPrintCommand(const QString& command);
    TRegistryKey PlanLayoutKey() const;

    std::unique_ptr<TObjectListController> m_objectList;
    int m_windowNumber = 0;
};

} // namespace quillon
