#pragma once

#include "controls/editors/file_dialogs.h"
#include "controls/kit.h"
#include "controls/panels/nav_bar.h"
#include "controls/panels/page_control.h"
#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "foundation/files.h"
#include "server/explorer_routes.h"
#include "shell/windows/tool_window.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/script/batch_thread.h"
#include "sqleditor/script/script_parser.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QProgressBar>
#include <QTimer>

class QFile;

namespace quillon {

class TWaitingFrame;

/// For a script window that is opened on behalf of another window.
struct TOpenAsDependentOptions {
    /// Of a button that saves and closes; empty for none.
    QString ReturnButtonCaption{};
    std::function<bool()> OnCloseQuery{};
    std::function<void()> OnClose{};
};

/// The window in which scripts are edited and run. Each run has a session of its own, so the windows of the database
/// keep their transactions.
class TfmOraSQLScript : public TfmBaseDBDependTool {
public:
    TfmOraSQLScript();
    ~TfmOraSQLScript() override;

    const QString& FileName() const { return frmEdit->FileName; }
    /// Both first ask about unsaved changes.
    void LoadFile(const QString& fileName, TScriptFileLoad load = {});
    void ReceiveText(const QString& text) override;
    /// Runs a file of any size without loading it, from the statement with that index.
    void RunFile(const QString& fileName, TCharsetType charset, qsizetype firstStatement = 0);
    void SetDependentOptions(TOpenAsDependentOptions options);
    bool IsRunning() const { return m_batch && m_batch->Running(); }

    CollectionKind GetObjectKind() const override { return CollectionKind::SqlScript; }
    QIcon GetImage() const override { return Icon("text-x-script"); }
    QString GetObjectName() const override;
    bool GetModifiedState() const override { return m_modified || frmEdit->smmEdit->Modified(); }
    bool ClosesWithDatabase() const override { return false; }
    void UpdateCaption() override;
    void ApplyOptions() override;

private:
    void SetupHelpContext() override;
    void FormActivate() override;
    bool FormCloseQuery() override;
    void FormClose(CloseAction& action) override;
    void FormDestroy() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void DatabaseChanged() override;
    bool CanChangeDatabase() const override { return !IsRunning(); }
    /// The destination lists the connected databases by their aliases.
    bool UsesAliasCaption() const override { return true; }
    void ObjectActionsUpdate() override;

    void LayOut();
    void StartParse();
    void ShowParsing();
    void ShowParseProgress(int percent);
    void ParseFinished(std::shared_ptr<const TOraStatementsTree> tree);
    /// Panel 6 shows the text up to its first line break; an empty text clears it.
    void ShowStatus(const QString& text);
    void SelectStatement(qint64 start, qint64 end);
    void ShowMessage(const TTreeNode* node, bool activated);
    void CopyMessages(const TTreeNode::List& nodes) const;
    void SaveResults();

    // In script_window_files.cpp.
    void ConnectFileCommands();
    QString ScriptFolder() const;
    /// Of a file that the user chose.
    void KeepFolder(const QString& folder);
    void ReadLastFolder();
    void StoreLastFolder() const;
    bool ConfirmSave();
    bool Save(bool askName);
    void FileTaken();
    void OfferReload();

    // In script_window_run.cpp.
    void ConnectRunCommands();
    /// From the position when given, else from the caret. A run that goes on after a failure keeps what the run did
    /// so far: its messages, its errors and what it rolled back.
    void RunText(RunMode mode, std::optional<qint64> from = {}, bool goesOn = false);
    /// Whether the selection is the one that the window made, as after a failed run.
    bool IsOwnSelection() const;
    void AskFileToRun();
    /// Forgets what the run before did, unless this one goes on with it.
    void StartRun(bool goesOn);
    /// Logs the last run off, which commits what it left open; a commit that fails is an error.
    void EndLastSession();
    void StartBatch(TScriptJob job);
    void AddMessage(const TScriptMessage& message);
    void ShowProgress();
    void CancelRun();
    void RunFinished();

    CONTROL(TPageControl, Pages);
    CONTROL(TTabSheet, tsScript, "Script");
    CONTROL(TTabSheet, tsResults, "Results");
    CONTROL(TSplitter, spMessages, Qt::Vertical);
    CONTROL(TEditFrame, frmEdit);
    CONTROL(TEditFrame, frmRes);
    CONTROL(TTreeList, tlMessages);
    CONTROL(TNavGroup, ngExplorer, "Explorer");
    CONTROL(TTreeList, tlExplorer);
    CONTROL(TStatusBar, stScript, EditFrameStatusPanels);
    CONTROL(QProgressBar, pbProgress);
    /// Covers the statement tree while the text is parsed.
    TWaitingFrame* const frmParseWait;
    CONTROL(QPushButton, buReturn, with::Hidden);
    CONTROL(QMenu, pmRun, "Execute");
    CONTROL(QMenu, pmReopenScripts, "Reopen");

    COMMAND(aNew, "New Script", "document-new", "Ctrl+N");
    COMMAND(aOpen, "Open...", "document-open", "Ctrl+O");
    COMMAND(aSave, "Save Script...", "document-save", "Ctrl+S");
    COMMAND(aSaveAs, "Save Script as...", "document-save-as");
    COMMAND(aExecute, "Execute Script", "media-playback-start", "F9");
    COMMAND(aExecuteSelected, "Execute Selected Only", "edit-select-text", "Ctrl+F9");
    COMMAND(aExecuteUnderCursor, "Execute under Cursor", "debug-step-over", "Ctrl+Alt+F9");
    COMMAND(aExecuteFromCursor, "Execute from Cursor", "debug-execute-from-cursor");
    COMMAND(aExecuteFromFile, "Execute Script from File...", "document-open+run");
    COMMAND(aCancelExecution, "Cancel Execution", "process-stop");
    COMMAND(aViewExplorer, "Hide Explorer", "view-list-tree");
    COMMAND(bbDisableAllCodeFeatures, "Disable all code features", "format-text-code");
    COMMAND(aResults, "Enable Result Log", "view-list-text");
    COMMAND(aSaveResults, "Save Results to File...", "document-export");
    COMMAND(aClearResults, "Clear Results", "edit-clear-all");
    COMMAND(aClearMessages, "Clear Messages", "edit-clear-history");
    COMMAND(aCopyCurrent, "Copy Selected Message", "edit-copy");
    COMMAND(aCopyAll, "Copy All Messages", "edit-copy");
    /// There is no shared store of scripts: it is never enabled, and hidden.
    COMMAND(aSaveSharedScriptAs, "Save to Shared Scripts as...", "document-save-as");

    /// Where a file run writes its results.
    TFileDialogOptions dlgSave{.Filter = Tr("SQL scripts (*.sql)|*.sql|Text files (*.txt)|*.txt|All files (*.*)|*.*"),
                               .DefaultExtension = "sql"};
    TFileDialogOptions dlgSaveResults{.Filter =
                                          Tr("Text files (*.txt)|*.txt|SQL scripts (*.sql)|*.sql|All files (*.*)|*.*"),
                                      .DefaultExtension = "txt"};

    TOpenAsDependentOptions m_dependent;
    /// The text came from another window, and is in no file.
    bool m_modified = false;
    /// Taken by the load under way.
    bool m_modifiedAfterLoad = false;
    bool m_logsResults = false;
    QDateTime m_fileTime;
    /// Of the file that the user chose last, for a window that has no database.
    QString m_lastDir;
    QFileSystemWatcher m_watcher;
    QTimer m_parseDelay;
    TThreadPtr<TOraParserThread> m_parser;
    QElapsedTimer m_sinceParse;

    /// It stays after its run, with its session and whatever that has not committed, until the next run or the close.
    TThreadPtr<TBatchThread> m_batch;
    /// Where the results of a run from a file go, when the user asked for that. It takes the chosen file's place when
    /// the run ends, so that a write that fails leaves the old file and is reported then.
    std::unique_ptr<TSafeFile> m_resultsFile;
    QTimer m_progressTimer;
    QElapsedTimer m_sinceStart;
    QElapsedTimer m_sinceStatement;
    qint64 m_statementsDone = 0;
    int m_percent = 0;
    /// Of the part of the run that the batch ran last.
    std::optional<TScriptMessage> m_lastError;
    /// Of the whole run, with the parts that it went on with after its failures.
    bool m_errorsInRun = false;
    QList<std::pair<qsizetype, qsizetype>> m_rolledBackInRun;
    /// The part of the run that the batch runs went on after a stop.
    bool m_wentOn = false;
    /// Of the editor's cover during a run.
    QString m_waitingText;
    /// Of the last parse of the text; -1 while it is parsed.
    qsizetype m_parsedStatements = -1;
    std::pair<int, int> m_ownSelection{-1, -1};
    bool m_cancelled = false;
};

/// Where a run stopped at a failure.
struct TRunStop {
    /// The numbers of the first and the last statement that the stop rolled back (the first after the last when there
    /// was nothing to roll back); none when it did not roll back.
    std::optional<std::pair<qsizetype, qsizetype>> RolledBack;
    /// The number of the first statement that ran since the run started or went on; 0 when none did.
    qsizetype FirstRun = 0;
    /// The run went on after an earlier stop.
    bool WentOn = false;
    /// What the stops before it in the same run rolled back, by the same numbers.
    QList<std::pair<qsizetype, qsizetype>> EarlierRolledBack;
};

/// What a run that stopped at a failure asks: which statement failed, what was rolled back or committed, and whether
/// to go on.
QString StoppedRunText(const TScriptMessage& error, const TRunStop& stop);

/// A script window, with the file if one is named. It is the one that has that file already, else any idle one unless a
/// new one is asked for.
TfmOraSQLScript* OpenSQLScriptWindow(const QString& fileName, bool inNewWindow, TOraDatabase* database = nullptr,
                                     TScriptFileLoad load = {});
/// False when a window stays open.
bool CloseSQLScriptWindowsOfFile(const QString& fileName);
/// The latest first.
QStringList RecentScripts();

/// Enters the window and its routes into the class factory.
void RegisterScriptWindow();

} // namespace quillon
