#pragma once

// The query builder that every builder window embeds: the visual builder, the SQL editor, the result grid and the
// query plan on one page control. It keeps the diagram and the text in step when the user switches pages, runs the
// query in the result grid (asking first about DELETE and UPDATE without WHERE), ends its transaction, writes the SQL
// log, loads and saves SQL and query diagram files, restores its last contents per window and database, and takes the
// tables and views dragged from the explorer or an object list. GUI thread; queries run on the grid's worker.

#include "controls/editors/file_dialogs.h"
#include "controls/kit.h"
#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "querybuilder/control/query_builder.h"
#include "querybuilder/plan/plan_tree.h"
#include "querybuilder/plan/plan_views.h"
#include "server/explorer_object.h"
#include "sqleditor/frames/edit_frame.h"

#include <QElapsedTimer>

namespace quillon {

class TOraDataFrame;
class TOraDatabase;

/// Which page of the frame is shown, as the hosts store and set it.
enum class QueryPageKind { Edit = 0, Builder = 1, Other = 2 };

class TQueryBuilderFrame : public TLocalizedFrame {
public:
    explicit TQueryBuilderFrame(QWidget* parent = nullptr);
    ~TQueryBuilderFrame() override;

    /// Saves the contents under the former database and restores those of the new one.
    void SetDatabase(TOraDatabase* database);
    TOraDatabase* Database() const { return m_database; }
    TFullQueryBuilder& Builder() const { return *m_builder; }
    TOraDataFrame* ResultFrame() const { return m_resultFrame; }

    /// The builder's statement on the Builder page, or after a run or plan that started there; else the editor's.
    QString GetQueryText() const;
    /// The builder's statement on the Builder page, else the editor's.
    QString GetCurrentSQL() const;
    /// The editor's text without its trailing terminators.
    QString GetEditorSQL() const;
    /// Shows the text in the builder, or on the Edit page when the builder cannot read it.
    void LoadQueryText(const QString& text);
    /// With `cleared` the builder and the editor start empty, and no stored contents come back.
    void ResetQuery(bool cleared);
    /// False when nothing ran: the user declined, or the parameters were cancelled.
    bool ExecuteQuery();
    /// Explains the current statement on the Plan page; false when there is no plan.
    bool ShowQueryPlan();
    bool ConfirmPostChanges();
    /// Asks to commit or roll back an open transaction before the window closes or changes its database; throws
    /// EAbort when the user cancels.
    void ConfirmTransactionEnd();
    bool InTransaction() const;
    /// The result grid commits or rolls back; after a failure, which is shown, the grid stays as it was.
    bool CommitTransaction();
    bool RollbackTransaction();
    void CancelResultChanges();
    void FreeResultFrame();
    /// The builder's tables of any page.
    bool HasTables() const;
    /// Whether a page holds a stored procedure or table function.
    bool HasProcedure() const;
    /// The builder holds a SELECT, not INSERT, UPDATE or DELETE.
    bool IsSelectQuery() const;
    bool CanRunQuery() const;
    bool IsExecuting() const;

    QueryPageKind GetActivePageKind() const;
    void SetActivePageKind(QueryPageKind kind);

    /// The key of the stored contents; empty when the host stores none.
    QString GetRegistryKey() const;
    void SetRegistrySubKey(const QString& name);
    void SaveContents();
    void RestoreContents();
    void SavePlanLayout(const TRegistryKey& key) const;
    void RestorePlanLayout(const TRegistryKey& key);

    /// Adds the objects to the current page, side by side from the point; a negative point places them freely.
    void AddTables(const QList<TExplorerObject>& objects, QPoint point = {-1, -1});
    /// Whether the objects can be dropped: tables and views of one database that the frame may use.
    bool CanDropObjects(const QList<TExplorerObject>& objects) const;
    void DropObjects(const QList<TExplorerObject>& objects, QPoint point);
    /// Objects dropped on the editor at its caret: from the window's own object list their names, joined by ", ",
    /// after a blank when the editor holds a text; from anywhere else what the editor makes of them.
    void DropOnEditor(const QList<TExplorerObject>& objects, const QObject* source);

    void ApplyOptions();
    bool IsInDialog() const;
    /// The last diagram file loaded or saved; empty for none.
    QString DiagramFileName() const { return m_diagramDialog.FileName; }

    /// Where the host keeps the contents for a database: its form storage key and section, or the tools key and a
    /// dialog's section. Without it, or when it is empty, nothing is kept.
    std::function<QString(const TOraDatabase& database)> StorageKey;
    /// After a commit or rollback.
    std::function<void()> OnTransactionEnded;
    /// After a file was loaded or saved.
    std::function<void()> OnQueryFileChanged;
    /// After every run that started: whether it was cancelled, and the error's text, empty after a success.
    std::function<void(bool cancelled, const QString& errorText)> OnExecuted;

    CONTROL(TPageControl, Pages);
    CONTROL(TTabSheet, tsBuilder, "Builder");
    CONTROL(TTabSheet, tsEdit, "Edit");
    CONTROL(TTabSheet, tsResult, "Result");
    CONTROL(TTabSheet, tsPlan, "Plan");
    CONTROL(TEditFrame, frmEdit);
    CONTROL(TPlanTree, ptPlan);
    CONTROL(TTreeList, tlPlanParams);
    CONTROL(TTreeList, tlPlan);
    CONTROL(TSplitter, spPlanHor);
    CONTROL(TSplitter, spPlanVert, Qt::Vertical);

    COMMAND(aCommitTransaction, "Commit Transaction", "db-database+ok", "Ctrl+Alt+C");
    COMMAND(aRollbackTransaction, "Rollback Transaction", "edit-undo", "Ctrl+Alt+R");
    COMMAND(aRunQuery, "Execute Query", "media-playback-start", "F9");
    COMMAND(aExportData, "Export Data", "document-export", "Ctrl+E");
    COMMAND(aExportAsInsert, "Export as SQL Script...", "text-x-script", "Ctrl+Alt+E");
    COMMAND(aLoadQuery, "Load Query", "document-open", "Ctrl+L");
    COMMAND(aSaveQuery, "Save Query", "document-save", "Ctrl+S");
    COMMAND(aClearQuery, "Clear Query", "edit-clear", "Ctrl+Del");
    COMMAND(aLoadDiagram, "Load Diagram", "document-open");
    COMMAND(aSaveDiagram, "Save Diagram", "document-save-as");
    COMMAND(aLoadSQL, "Load SQL", "document-open");
    COMMAND(aSaveSQL, "Save SQL", "document-save");
    COMMAND(aCancel, "Cancel Execution", "process-stop", {}, "Cancel Query Execution");

    TPlanViews PlanViews{*tlPlan, *ptPlan, *tlPlanParams};

protected:
    void FrameCreate() override;
    void FrameDestroy() override;
    void FrameActionsUpdate() override;
    void SetupHelpContext() override;

    virtual std::unique_ptr<TFullQueryBuilder> CreateQueryBuilder() = 0;
    /// The columns of a table or view, or of a table named in SQL text; false when it has none.
    virtual bool GetObjectFields(const QString& fullName, const QString& name, const QString& schema,
                                 std::vector<TQBFieldInfo>& fields) = 0;
    virtual QString QuoteObjectName(const QString& name) const { return name; }
    /// Fills the Plan page; false when there is no plan.
    virtual bool ExplainQuery(const QString& text) = 0;
    virtual bool AllowsOtherDatabases() const { return false; }
    /// Whether an object taken from another database on the same server is written after that database's name.
    virtual bool QualifiesByDatabase() const { return true; }
    virtual void DatabaseChanged() {}
    /// Gives the pages of the statement the dialect's options as they are now; runs on every change of tab and of
    /// the options, so that a changed option reaches an open builder.
    virtual void ApplyDialectOptions() {}
    /// Gives a page of the builder what the control does not: its work area takes the objects dragged onto it. Pages
    /// come and go with the statement.
    virtual void SetUpPage(TCustomQueryBuilder& page);
    /// Takes the diagram and the text into step when the user leaves or enters the Builder page.
    bool PagesPageChanging(TTabSheet* target);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectActions();
    void ConnectBuilder();

    void CreateResultFrame();
    void ShowResult(bool visible);
    bool StartRun(const QString& text);
    void RunFinished(bool cancelled, const QString& errorText);
    bool EndTransaction(bool commit);
    void LogSQL(const QString& text) const;
    /// In the editor's status bar: the time a run has taken so far.
    void ShowStatusText(const QString& text);
    void ParserError(const QString& message, int line, int column);
    void SaveSQL();
    void LoadDiagram();
    void SaveDiagram();
    void UpdateResultShortcuts();
    void TakeEditorDrops();
    void SetDialogFolders();
    /// Tables and views of one database.
    bool AreDroppable(const QList<TExplorerObject>& objects) const;
    /// The frame's own database, or one of the same host and name where the builder takes such.
    bool MayUseDatabase(const TOraDatabase* source) const;
    bool IsEditActive() const { return Pages->ActivePage() == tsEdit; }
    bool IsBuilderActive() const { return Pages->ActivePage() == tsBuilder; }

    TOraDatabase* m_database = nullptr;
    TFullQueryBuilder* m_builder = nullptr;
    TOraDataFrame* m_resultFrame = nullptr;
    QString m_registrySubKey;
    TFileDialogOptions m_diagramDialog;
    QElapsedTimer m_runTime;
    bool m_cleared = false;
    bool m_loadingSQL = false;
    bool m_ranFromBuilder = false;
    bool m_executing = false;
    bool m_savingContents = false;
    bool m_changingPage = false;
};

/// The Oracle builder: Oracle's SQL in the diagram, the columns of a dropped table or view described by the server,
/// and the plan of EXPLAIN PLAN.
class TOraQueryBuilderFrame : public TQueryBuilderFrame {
public:
    explicit TOraQueryBuilderFrame(QWidget* parent = nullptr) : TQueryBuilderFrame(parent) {}

    /// The schema tried last for a table named without its owner.
    QString AlternativeSchema;

protected:
    std::unique_ptr<TFullQueryBuilder> CreateQueryBuilder() override;
    bool GetObjectFields(const QString& fullName, const QString& name, const QString& schema,
                         std::vector<TQBFieldInfo>& fields) override;
    QString QuoteObjectName(const QString& name) const override;
    bool ExplainQuery(const QString& text) override;
    bool AllowsOtherDatabases() const override { return true; }
    /// A statement names no database: another registration of the same database reaches the same objects by their
    /// owners and names.
    bool QualifiesByDatabase() const override { return false; }
    /// ANSI joins or "(+)" in WHERE, as the option says.
    void ApplyDialectOptions() override;
    void SetupHelpContext() override;
    /// The help topics of the clause tabs.
    void SetUpPage(TCustomQueryBuilder& page) override;
};

} // namespace quillon
