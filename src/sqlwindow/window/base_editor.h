#pragma once

#include "controls/kit.h"
#include "controls/panels/splitter.h"
#include "controls/panels/status_bar.h"
#include "controls/tree/tree_list.h"
#include "querybuilder/plan/plan_tree.h"
#include "querybuilder/plan/plan_views.h"
#include "shell/windows/tool_window.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqlwindow/queries/editor_queries.h"
#include "sqlwindow/window/query_tab_bar.h"

#include <QMenu>

namespace quillon {

class TOraDataFrame;

/// The SQL editor without its runs: query tabs over one editor, their files and favourites, the panes for results,
/// messages and plans, the log and the transaction.
class TfmBaseSQLEditor : public TfmBaseDBDependTool {
public:
    CollectionKind GetObjectKind() const override { return CollectionKind::SqlEditor; }
    QString GetFormIdent() const override { return "fmSQLEditor"; }
    void SetManagerDatabase(TOraDatabase* database) override;
    bool GetModifiedState() const override;
    /// Takes the text into the current tab when that is empty, else into a new one.
    void ReceiveText(const QString& text) override;
    void UpdateCaption() override;
    void ApplyOptions() override;
    void ApplyGlobalShortcuts() override;
    void ReloadFormSettings() override;
    void SaveWindowState() override;

    // Tabs (base_editor_tabs.cpp) and favourites (base_editor_favorites.cpp).
    void AddQueryTab(const QString& text = {});
    /// With `ask`, a changed favourite is offered for saving.
    void CloseQueryTab(int index, bool ask = true);
    void OpenFavoriteQuery(const TExplorerObject& favorite);
    void FavoriteChanged(const TExplorerObject& before, const TExplorerObject& now);
    void FavoriteDeleted(const TExplorerObject& favorite);

    TOraDataFrame& ResultFrame() const { return *m_resultFrame; }

    CONTROL(TEditFrame, frmEdit);
    CONTROL(TEditFrame, frmLog);
    CONTROL(TQueryTabBar, tcHistory);
    CONTROL(QPlainTextEdit, mmMessage, with::ReadOnly);

protected:
    /// Where a paused run goes on.
    struct TExecutionPoint {
        int TabId = 0;
        int Line = -1;
        /// How many of the statements that start on the line have run.
        int Done = 0;
    };

    TfmBaseSQLEditor();

    TSQLUniMemo& Memo() const { return *frmEdit->smmEdit; }
    /// While this holds, the result frame and the transaction are left alone.
    virtual bool IsBusy() const;
    virtual void SetBatchContinuation(bool continuing) = 0;

    void FormCreate() override;
    bool FormCloseQuery() override;
    void FormClose(CloseAction& action) override;
    bool FormKeyDown(QKeyEvent& event) override;
    void ObjectActionsUpdate() override;
    void SetupHelpContext() override;
    bool CanChangeDatabase() const override { return !IsBusy(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Tabs.
    QList<TEditorQuery>& ShownQueries() { return DebugTabs ? *DebugTabs : Queries.Items; }
    /// That of the tab whose text is in the editor; 0 for none.
    int CurrentTabId() const { return m_currentTabId; }
    /// Takes the editor's text and state into the current query.
    void StoreTabText(bool save);
    void SelectTab(int id);
    /// Makes the strip and the editor follow the queries, without storing the editor first.
    void FillTabs(int id = 0);
    /// After another tab has come into the editor.
    virtual void TabShown() {}
    void SaveQueriesIfKept(bool force = false);

    void SetExecutionPoint(const TExecutionPoint& point);
    void ClearExecutionPoint() { SetExecutionPoint({}); }
    /// Its line is -1 unless it is on the current tab.
    TExecutionPoint CurrentExecutionPoint() const;

    // Panes (base_editor_panes.cpp).
    void ShowResults();
    void HideResults();
    void FocusActivePage();
    void ShowMessageText(const QString& text);
    void ClearMessages(bool closePane);
    void ResetMessagePane(bool hidePlanPage);
    void ShowErrorIcon() { imError->show(); }
    void HideErrorIcon();
    void SetStatusText(const QString& text) { stEditor->SetPanelText(frmEdit->StatusTextPanel, text); }

    // The log and the transaction (base_editor_transactions.cpp).
    static QString LogSeparator();
    /// Without `force`, the file gets the text only when failed statements are logged.
    void AddToLog(const QString& text, bool force);
    void ShowExecutionError(const QString& message);
    /// Asks the server, so that the update of the actions need not.
    void NoteTransactionState();

    TEditorQueries Queries;
    /// While there are any, they stand in for the queries.
    std::optional<QList<TEditorQuery>> DebugTabs;

    COMMAND(aCommit, "Commit Transaction", "db-database+ok", "Ctrl+Alt+C");
    COMMAND(aRollback, "Rollback Transaction", "edit-undo", "Ctrl+Alt+R");
    COMMAND(aNewQuery, "Add New Query", "tab-new", "Ctrl+N");
    COMMAND(aDeleteQuery, "Remove Current Query", "tab-close", "Ctrl+Del");
    COMMAND(aClearHistory, "Remove All Queries", "edit-clear-history", "Ctrl+Shift+Del");
    COMMAND(aRenameQuery, "Rename Current Query", "edit-rename", "Ctrl+F2");
    COMMAND(aSaveHistory, "Save Queries", "document-save");
    COMMAND(aRestoreHistory, "Restore Saved Queries", "document-revert");
    COMMAND(aLoadFile, "Load from File...", "document-open", "Ctrl+L");
    COMMAND(aSaveFile, "Save to File", "document-save", "Ctrl+S");
    COMMAND(aSaveAs, "Save to File as...", "document-save-as");
    COMMAND(aSaveAllToFile, "Save All...", "document-save-all");
    COMMAND(aFindText, "Find Text", "edit-find");
    COMMAND(aClearLogs, "Clear Logs", "edit-clear");
    COMMAND(aExportData, "Export Data", "document-export", "Ctrl+Shift+E");
    COMMAND(aExportAsInsert, "Export as SQL Script...", "text-x-script", "Ctrl+Alt+I");
    COMMAND(aImportData, "Import Data", "document-import");
    COMMAND(aVisualBuilder, "Run Query Builder", "distribute-graph", "Ctrl+Alt+B");
    COMMAND(aAddToFavorites, "Add to Favorite Queries", "favorite");
    COMMAND(aSaveChangesToFavorite, "Save Changes to Favorite Query", "favorite+edit");
    COMMAND(aSelectDB, "Select Database", "db-database", "Ctrl+Shift+D");
    COMMAND(aExportPlan, "Export Plan...", "document-export");
    COMMAND(aSaveLog, "Save Log to File", "document-save");
    COMMAND(bbResultsOnSameTab, .Caption = "Show Results on Edit Tab", .Icon = "view-split-top-bottom",
            .Shortcut = "Ctrl+D", .Checkable = true);
    COMMAND(bbDisableAllCodeFeatures, .Caption = "Disable all code features", .Icon = "code-context",
            .Checkable = true);

    CONTROL(TNavGroup, ngQueries, "Queries");
    CONTROL(TNavGroup, ngEdit, "Edit");
    CONTROL(TNavGroup, ngDataManagment, "Data Management");
    CONTROL(TNavGroup, ngLog, "Logs");
    CONTROL(TPageControl, Pages);
    CONTROL(TTabSheet, tsEdit, "&Edit");
    CONTROL(TTabSheet, tsDiagram, "&Plan");
    CONTROL(TTabSheet, tsResults, "Res&ults");
    CONTROL(TTabSheet, tsLogs, "&Logs");
    CONTROL(QWidget, paEditor);
    CONTROL(TSplitter, spResults, Qt::Vertical);
    CONTROL(QWidget, paResults);
    CONTROL(TSplitter, spMessage, Qt::Vertical);
    CONTROL(TPageControl, pcMessage);
    CONTROL(TTabSheet, tsMessage, "Message");
    CONTROL(QLabel, imError, with::Hidden);
    CONTROL(TSplitter, spHorDiagram);
    CONTROL(TSplitter, spVertDiagram, Qt::Vertical);
    CONTROL(TPlanTree, ptDiagram);
    CONTROL(TTreeList, tlDiagram);
    CONTROL(TTreeList, tlPlan);
    CONTROL(TStatusBar, stEditor, EditFrameStatusPanels);
    CONTROL(QMenu, pmHistory, "Query Operations");
    CONTROL(QMenu, pmSave);
    CONTROL(QToolButton, bbSaveFile);
    CONTROL(QMenu, pmPlan);
    CONTROL(QMenu, bsiVisiblePlanBands, "Visible Bands");
    CONTROL(QMenu, bsiVisiblePlanColumns, "Visible Columns");

    TPlanViews PlanViews{*tlPlan, *ptDiagram, *tlDiagram};

private:
    void SetUpBars();
    void SetUpStates();
    void RunQueryBuilder();
    void UpdateCodeFeaturesCaptions();
    void LoadLogFile();
    bool OfferSharedQueries();

    void SetUpTabs();
    TEditorQuery* CurrentQuery();
    int CurrentQueryIndex() const { return Queries.IndexOfTab(m_currentTabId); }
    void ShowQuery(TEditorQuery& query);
    void LoadQueries(bool announce);
    void ClearAllQueries();
    void RenameCurrentQuery();

    // Files (base_editor_files.cpp).
    void SetUpFiles();
    QString GetScriptFolder() const;
    void RememberScriptFolder(const QString& fileName);
    void TakeFileName();
    void LoadTabFromFile();
    bool SaveTabToFile();
    bool SaveTabToFileAs();
    void SaveAllTabsToFile();
    bool QueryTextTooLarge(int index);

    void SetUpFavorites();
    void FavoriteAdded(const TExplorerObject& favorite, bool openAsNew);
    void CloseFavoriteTabs();

    void SetUpPanes();
    void PagesChange();
    bool AreResultsShown() const { return tsResults->TabVisible() || !paResults->isHidden(); }
    void ApplyResultsPlacement();
    void ApplyResultsHeight();
    void UpdatePageShortcuts();
    TRegistryKey GetPlanLayoutKey() const;

    void SetUpTransactions();
    bool HasOpenTransaction() const;
    void EndTransactionByCommand(bool commit);
    void EndTransaction(bool commit, bool silent);
    /// Throws EAbort when the user cancels.
    void AskEndTransaction();
    void ClearLogs();

    TOraDataFrame* m_resultFrame = nullptr;
    TExecutionPoint m_executionPoint;
    QString m_scriptFolder;
    int m_currentTabId = 0;
    /// The part of the Edit page that the results take, in thousandths.
    int m_resultsHeight;
    bool m_inTransaction = false;
};

/// Gives a toolbar button its action and a drop-down menu.
void MakeDropDownButton(QToolButton& button, QAction* action, QMenu* menu);

} // namespace quillon
