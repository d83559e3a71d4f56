#pragma once

#include "sqlwindow/window/background_parser.h"
#include "sqlwindow/window/base_editor.h"

#include <QElapsedTimer>

namespace quillon {

/// The SQL editor's runs: statement after statement in the result frame, on its worker where the database's options
/// allow that, with a pause after each result.
class TfmThreadedSQLEditor : public TfmBaseSQLEditor {
public:
    bool IsRunning() const { return m_run.has_value(); }

protected:
    TfmThreadedSQLEditor();

    bool IsBusy() const override { return IsRunning() || TfmBaseSQLEditor::IsBusy(); }
    void SetBatchContinuation(bool continuing) override;
    void FormCreate() override;
    bool FormCloseQuery() override;
    void FormDestroy() override;

    /// Runs a text that is in no tab.
    void RunText(const QString& text);

    /// Shows the plan on the Plan page; false when there is none.
    virtual bool BuildExplainPlan(const QString& statement) = 0;
    /// The explorer's folder that such a statement changes, or None.
    virtual CollectionKind GetStatementObjectKind(StatementKind kind) const = 0;

    COMMAND(aRunQuery, "Execute", "media-playback-start", "F9");
    COMMAND(aRunSelected, "Execute Selected Only", "media-playback-start+edit", "Alt+F9");
    COMMAND(aRunUnderCursor, "Execute under Cursor", "media-skip-forward", "Ctrl+Alt+F9");
    COMMAND(aExplainQuery, "Explain Query", "view-list-tree");
    COMMAND(aResetExecPoint, "Reset Execution Point", {}, "Ctrl+Alt+F2");
    COMMAND(aCancel, "Stop Execution", "process-stop", {}, "Stop Query Execution");
    COMMAND(bbSwitch, .Caption = "Switch to Results Tab", .Checkable = true);
    COMMAND(bbExplainOnExec, .Caption = "Explain Query on Execution", .Checkable = true);
    CONTROL(QMenu, pmRun);
    CONTROL(QToolButton, bbRunQuery);

private:
    struct TRun {
        TStatementList Statements;
        /// The statement at hand.
        qsizetype Index = 0;
        /// Where the text comes from: 0 for no tab. The place is that of its first character in the editor.
        int TabId = 0;
        int BaseLine = 0;
        int BaseColumn = 0;
        bool OfSelection = false;
        bool Explained = false;
        /// The statement at Index returned results to the client that are still to be shown.
        bool ShowsImplicitResults = false;
        bool Cancelled = false;
        QList<StatementKind> Kinds{};

        const TBaseStatement& Current() const { return *Statements[Index]; }
        int LineOf(qsizetype index) const { return BaseLine + int(Statements[index]->Line) - 1; }
        /// The place of a statement among those that start on its line, from 1.
        int RankOf(qsizetype index) const;
        QString Text{};
    };

    void SetUpRunBars();
    bool UsesSelection() const;
    /// Stands on the first statement after the execution point.
    TRun PrepareRun(bool selectedOnly) const;
    void Run(bool selectedOnly);
    void RunUnderCursor();
    void StartRun(TRun run);
    void ContinueRun();
    /// These two answer whether the next statement is due now.
    bool ExecuteStatement();
    bool StatementFinished(bool interrupted, const QString& errorText);
    /// Opens the next result that the statement returned to the client.
    bool OpenImplicitResult();
    void PresentResults();
    /// The message pane's line that gives the rows that the statement fetched follows the rows fetched after it.
    void NoteFetchedLine(const QString& text);
    void FollowFetchedCount();
    void PauseRun();
    void ReportFailure(const QString& errorText);
    void MarkError();
    void FinishRun();
    bool CancelExecution();
    void ShowElapsed();
    void ExplainQuery();
    void ExplainStatement(const QString& text);

    std::optional<TRun> m_run;
    QString m_logBlock;
    QElapsedTimer m_elapsed;
    struct {
        int Block = -1;
        QString Text;
    } m_fetchedLine;
    TBackgroundParser m_parser{[this] { return Memo().Text(); }};
};

} // namespace quillon
