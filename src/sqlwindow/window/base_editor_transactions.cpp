/*
 * Ends transactions for the user and keeps the log of what was run. Both the commands and the
 * question asked by AskEndTransaction() go through EndTransaction(), which settles pending grid
 * edits, commits or rolls back and logs the result. m_inTransaction holds the state last read from
 * the result frame, so NoteTransactionState() must run after anything that may have changed it.
 * Log text passes through AddToLog(), which feeds the log page and, if the database keeps one, the
 * log file.
 */
#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/date_pattern.h"
#include "foundation/files.h"
#include "foundation/log_file.h"
#include "foundation/passwords.h"
#include "foundation/text.h"
#include "metadata/database/database.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "sqlwindow/window/base_editor.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>

namespace quillon {
namespace {

/// Empty unless the database keeps a log.
QString LogFileOf(const TOraDatabase* database)
{
    return database && database->SQLLog ? *database->SQLLogFile : QString();
}

} // namespace

void TfmBaseSQLEditor::SetUpTransactions()
{
    WhenExecuted(aCommit, [this] { EndTransactionByCommand(true); });
    WhenExecuted(aRollback, [this] { EndTransactionByCommand(false); });
    WhenExecuted(aClearLogs, [this] { ClearLogs(); });
}

void TfmBaseSQLEditor::NoteTransactionState()
{
    TOraDataFrame& frame = ResultFrame();
    m_inTransaction = frame.IsInTransaction();
    // A definition ends the transaction on the server, so what the run posted is no longer pending.
    if (!m_inTransaction && !frame.IsRunning() && frame.IsSessionConnected())
        frame.ChangesPosted = false;
}

bool TfmBaseSQLEditor::HasOpenTransaction() const
{
    const TOraDatabase* database = GetManagerDatabase();
    // Posted changes count as open only without auto-commit, which would have committed them
    // already.
    return database && database->IsConnected()
           && (m_inTransaction || (ResultFrame().ChangesPosted && !database->AutoCommit));
}

void TfmBaseSQLEditor::EndTransactionByCommand(bool commit)
{
    // The question about unposted edits arises only for a commit; a refusal of either question
    // leaves everything as it was.
    if ((commit && !ResultFrame().ConfirmPostChanges(true)) || !ConfirmTransactionEnd(commit))
        return;
    ClearExecutionPoint();
    EndTransaction(commit, false);
}

void TfmBaseSQLEditor::EndTransaction(bool commit, bool silent)
{
    TOraDataFrame& frame = ResultFrame();
    // Edits still in the grid are posted first so that they are part of the commit.
    commit ? frame.PostChanges() : frame.CancelChanges();
    try {
        commit ? frame.Commit() : frame.Rollback();
    } catch (const EError& error) {
        // After a failure the transaction may or may not still be open, so the state is read
        // again. The rethrow keeps callers from going on as if it had ended.
        NoteTransactionState();
        ShowExecutionError(MessageOf(error));
        throw;
    }
    m_inTransaction = false;
    AddToLog(CrLf + LogSeparator() + (commit ? Server().GetCommitText() : Server().GetRollbackText()) + CrLf, true);
    // The silent way drops the results; otherwise the rows are read again, since a rollback may
    // have changed them.
    if (silent) {
        frame.CloseData();
        HideResults();
    } else if (frame.ReturnsRows()) {
        frame.RefreshAllDataSets();
    }
}

void TfmBaseSQLEditor::AskEndTransaction()
{
    if (!GetManagerDatabase() || !ResultFrame().IsInTransaction())
        return;
    const std::optional<bool> commit = AskTransactionEnd(Caption());
    if (!commit)
        throw EAbort();
    EndTransaction(*commit, true);
}

// The log

QString TfmBaseSQLEditor::LogSeparator()
{
    return Format("/*------ %s --------*/\r\n\r\n", FormatDateTime(u"c", QDateTime::currentDateTime()));
}

void TfmBaseSQLEditor::AddToLog(const QString& text, bool force)
{
    // Masked once, before either destination sees the text.
    const QString masked = MaskPasswords(text);
    const QString file = LogFileOf(GetManagerDatabase());
    // The force flag and the option decide about the file alone; the log page gets the text in
    // each case.
    if (!file.isEmpty() && (force || SQLEditorOptions().GetLogFailedQueries()))
        AppendToLogFile(file, masked, {.Unicode = GetManagerDatabase()->SQLLogIsUnicode});
    frmLog->smmEdit->AppendText(masked);
}

void TfmBaseSQLEditor::ShowExecutionError(const QString& message)
{
    ClearExecutionPoint();
    ResetMessagePane(false);
    ShowErrorIcon();
    AddToLog("\r\n/* " + FormatLocalizedText("sErrorFmt", "Error: %s", u'"' + message + u'"') + " */\r\n\r\n", false);
    ShowMessageText(message);
}

void TfmBaseSQLEditor::LoadLogFile()
{
    // Cleared first, so without a log file, or if reading it fails, the page is empty.
    frmLog->smmEdit->Clear();
    if (const QString file = LogFileOf(GetManagerDatabase()); !file.isEmpty())
        IgnoringErrors([&] { frmLog->SetEditorText(ReadTextFile(file)); });
}

void TfmBaseSQLEditor::ClearLogs()
{
    if (!ConfirmYesNo(GetLocalizedText("sAreYouSureClearLogs", "Are you sure that you want to clear logs?")))
        return;
    frmLog->smmEdit->Clear();
    // An existing file is emptied, not deleted, and a missing one is not created.
    if (const QString file = LogFileOf(GetManagerDatabase()); QFile::exists(file))
        WriteFileSafely(file, {});
}

} // namespace quillon
