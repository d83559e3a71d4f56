// Starting, following and ending the run of a script window.

#include "controls/editors/file_dialogs.h"
#include "foundation/captions.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "oracle/errors.h"
#include "server/explorer_interface.h"
#include "settings/app_settings.h"
#include "shell/frames/waiting_frame.h"
#include "shell/wizards/threaded_wizard.h"
#include "sqleditor/dialogs/code_page_dialog.h"
#include "sqleditor/script/script_window.h"
#include "sqleditor/script/statement_tree.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace quillon {
namespace {

// Runs the editor's text or a file on a batch thread and follows it to its end. RunText and
// RunFile describe the job, StartRun keeps or forgets what earlier parts of the run did, and
// StartBatch ends the last session and starts the thread. A timer calls ShowProgress, which moves
// results to the log and the results file and enforces the timeout. RunFinished reports the
// outcome; after a failed statement it can start a further part, which counts as the same run.
constexpr int ProgressIntervalMs = 100;
constexpr int MostMessagesWithSql = 100'000;

/// What the editor's cover says of a statement that ran: its caption, or its first words up to the first blank after
/// 14 characters.
QString WaitingCaption(const TBaseStatement& statement)
{
    if (!statement.IsUnknown() && !statement.IsCommand())
        return StatementCaption(statement);
    constexpr qsizetype Shortest = 14;
    // With "alter session set x = 1" the search starts at index 14, finds the blank at 17 and
    // leaves "alter session set". A line with no blank from there on is shown whole.
    const QString line = FirstLine(statement.TextView()).simplified();
    const qsizetype blank = line.indexOf(u' ', Shortest);
    return blank < 0 ? line : line.first(blank);
}

} // namespace

// Builds the question from the ranges in stop. If statement 6 fails with 4 to 5 rolled back and
// FirstRun is 1, the text says that 4 to 5 were rolled back and that 1 to 3 had been committed. If
// FirstRun is 4, the second sentence is left out.
QString StoppedRunText(const TScriptMessage& error, const TRunStop& stop)
{
    // "statement 3", "statements 3 to 4", "statements 1 to 2, 5".
    const auto statements = [](const QList<std::pair<qsizetype, qsizetype>>& ranges) {
        QStringList texts;
        for (const auto& [first, last] : ranges)
            texts += first == last ? QString::number(first) : Tr("%d to %d", first, last);
        const bool one = ranges.size() == 1 && ranges.front().first == ranges.front().second;
        return (one ? Tr("statement") : Tr("statements")) + u' ' + texts.join(", ");
    };
    const qsizetype lastBefore = error.Number - 1;
    // False also when the failing statement was itself the first to run: with FirstRun 6 and an
    // error in 6, lastBefore is 5.
    const bool ranBefore = stop.FirstRun > 0 && stop.FirstRun <= lastBefore;
    const auto& rolledBack = stop.RolledBack;
    QString text = Tr("Statement %d failed:", error.Number) + u'\n' + error.Text + "\n\n";
    // Three cases: no range means the stop did not roll back, a range in order names what was
    // undone, and a range whose first is after its last, such as 6 to 5, means there was nothing
    // to undo.
    if (!rolledBack)
        text += Tr("What the statements before it did stays as it is.");
    else if (rolledBack->first <= rolledBack->second) {
        text += Tr("What %s did was rolled back.", statements({*rolledBack}));
        if (ranBefore && stop.FirstRun < rolledBack->first)
            text += u' ' + Tr("What %s did had been committed.", statements({{stop.FirstRun, rolledBack->first - 1}}));
    } else if (ranBefore)
        text +=
            Tr("Nothing was rolled back: what %s did had been committed.", statements({{stop.FirstRun, lastBefore}}));
    else if (!stop.WentOn)
        text += Tr("Nothing was rolled back: no statement ran before it.");
    else
        text += Tr("Nothing was rolled back: no statement ran since the run stopped before.");
    if (!stop.EarlierRolledBack.isEmpty())
        text +=
            u' '
            + Tr("What %s did had been rolled back when the run stopped before.", statements(stop.EarlierRolledBack));
    return text + "\n\n" + Tr("Go on with the statements after it?");
}

// The count may be the marker for an unknown number, which has to be tested before it is used as
// one. The caller leaves out zero.
QString NotRunText(qsizetype notRun)
{
    if (notRun == TBaseScript::NotRunUnknown)
        return Tr("The statements after it were not run, as the run stopped on an error.");
    return notRun == 1 ? Tr("1 statement was not run, as the run stopped on an error.")
                       : Tr("%d statements were not run, as the run stopped on an error.", notRun);
}

void TfmOraSQLScript::ConnectRunCommands()
{
    WhenExecuted(aExecute, [this] {
        // A selection that the window made itself does not count. Otherwise, executing again after
        // a failure would run just the statement that the window had selected.
        const bool selected = GetOraAppSettings().GetToolOptions().SQLScript.ExecuteSelText
                              && frmEdit->smmEdit->HaveSelection() && !IsOwnSelection();
        RunText(selected ? RunMode::Selection : RunMode::WholeScript);
    });
    WhenExecuted(aExecuteSelected, [this] {
        if (frmEdit->smmEdit->HaveSelection())
            RunText(RunMode::Selection);
        else if (ConfirmOkCancel(Tr("No text is selected. Execute the entire script?")))
            RunText(RunMode::WholeScript);
    });
    WhenExecuted(aExecuteUnderCursor, [this] { RunText(RunMode::StatementAtPosition); });
    WhenExecuted(aExecuteFromCursor, [this] { RunText(RunMode::FromPosition); });
    WhenExecuted(aExecuteFromFile, [this] { AskFileToRun(); });
    WhenExecuted(aCancelExecution, [this] {
        if (ConfirmOkCancel(Tr("Cancel execution?")))
            CancelRun();
    });
    // Goes through the action, so that stopping from the editor asks the same question as the
    // command.
    frmEdit->OnStop.Subscribe(this, [this] { aCancelExecution->Execute(); });
    When(&m_progressTimer, &QTimer::timeout, [this] { ShowProgress(); });
}

// Compares positions only, so a user who selects the same stretch by hand is taken to have the
// window's selection.
bool TfmOraSQLScript::IsOwnSelection() const
{
    const TSQLUniMemo& memo = *frmEdit->smmEdit;
    return m_ownSelection == std::pair(memo.SelStart(), memo.GetSelEnd());
}

void TfmOraSQLScript::RunText(RunMode mode, std::optional<qint64> from, bool goesOn)
{
    const TSQLUniMemo& memo = *frmEdit->smmEdit;
    TScriptJob job{frmEdit->GetEditorText(), mode};
    // A range is a start and a length: a selection from 20 to 50 gives 20 and 30. For a single
    // statement, length 1 marks the position; otherwise the text's size is long enough from any
    // start.
    if (mode == RunMode::Selection)
        job.Range = {memo.SelStart(), memo.GetSelEnd() - memo.SelStart()};
    else
        job.Range = {from.value_or(memo.CaretOffset()), mode == RunMode::StatementAtPosition ? 1 : job.Text.size()};
    job.Folder = ScriptFolder();

    const bool runsPart = mode == RunMode::Selection || mode == RunMode::StatementAtPosition;
    // Running a part can keep the old messages, if the option says so, and it always keeps the
    // result log. A run that goes on clears neither.
    if (!goesOn && (!runsPart || !GetOraAppSettings().GetToolOptions().SQLScript.NotClearErrorsOnExecSelText))
        tlMessages->Clear();
    if (!goesOn && !runsPart)
        frmRes->SetEditorText({});
    StartRun(goesOn);
    // Comes before StartBatch, which silences the progress reports of the parser so that the bar
    // belongs to the run.
    StartParse();
    StartBatch(std::move(job));
}

void TfmOraSQLScript::AskFileToRun()
{
    frmEdit->dlgOpen.Options.InitialDir = ScriptFolder();
    const auto fileName = frmEdit->dlgOpen.Execute(this);
    if (!fileName)
        return;
    KeepFolder(QFileInfo(*fileName).path());
    // The set is detected unless the user chose one, or chose to choose it now.
    std::optional<TCharsetType> charset = frmEdit->dlgOpen.Charset();
    // Manual mode asks for the set even if the dialog returned one. Detection that finds nothing
    // falls back to the Windows default, so only the manual choice can end without a set, which
    // gives up the run.
    if (frmEdit->dlgOpen.GetCharsetMode() == TCodePageOpenDlg::CharsetMode::Manual)
        charset = ChooseScriptCharset(OpenFileStream(*fileName).get(), GetManagerDatabase(), true);
    else if (charset == ctUndefined)
        charset = DetectCharset(*OpenFileStream(*fileName)).value_or(GetWindowsDefaultCharset());
    if (!charset)
        return;
    if (m_logsResults && ConfirmYesNo(Tr("Save results to text file?"))) {
        TFileDialogOptions options = dlgSave;
        options.FilterIndex = 2;
        options.DefaultExtension = "txt";
        options.InitialDir = ScriptFolder();
        const QStringList target = RunFileDialog(this, FileDialogKind::Save, options);
        // Cancelling this dialog cancels the run as well, not just the saving.
        if (target.isEmpty())
            return;
        m_resultsFile = std::make_unique<TSafeFile>(target.front());
    }
    // A run that does not start writes no results, and the old file stays.
    const auto unused = qScopeGuard([this] {
        // StartBatch empties m_batch before it tries to make a new one, so an empty pointer here
        // means that no batch was started.
        if (!m_batch)
            m_resultsFile.reset();
    });
    RunFile(*fileName, *charset);
}

void TfmOraSQLScript::RunFile(const QString& fileName, TCharsetType charset, qsizetype firstStatement)
{
    // The index counts from 0, so any index above 0 means that the run goes on after a stop.
    const bool goesOn = firstStatement > 0;
    if (!goesOn) {
        tlMessages->Clear();
        frmRes->SetEditorText({});
    }
    StartRun(goesOn);
    StartBatch({.FileName = fileName,
                .Charset = charset,
                .FirstStatement = firstStatement,
                .Folder = QFileInfo(fileName).path()});
}

void TfmOraSQLScript::StartRun(bool goesOn)
{
    m_wentOn = goesOn;
    if (goesOn)
        return;
    m_errorsInRun = false;
    m_rolledBackInRun.clear();
}

void TfmOraSQLScript::EndLastSession()
{
    // The batch is moved out first, so m_batch is already empty while LogOff runs and stays so if
    // it throws.
    if (const auto last = std::move(m_batch))
        last->LogOff();
}

void TfmOraSQLScript::StartBatch(TScriptJob job)
{
    // The old session ends before the new one starts, so that the new run sees what the last one
    // left uncommitted.
    EndLastSession();
    auto database = CopyDatabaseForWorker(*GetManagerDatabase());
    if (!database)
        return;
    const TOraSQLScriptOptions& options = GetOraAppSettings().GetToolOptions().SQLScript;
    job.Options = options.BatchOptions;
    job.ServerOutput = options.DBMSOutput;
    job.LogsResults = m_logsResults;
    m_batch = std::make_unique<TBatchThread>(std::move(database), std::move(job));
    // Both handlers are in place before Resume lets the thread run.
    m_batch->OnMessage = [this](const TScriptMessage& message) { AddMessage(message); };
    m_batch->OnTerminate = [this] { RunFinished(); };

    // The bar shows the run from now on.
    if (m_parser)
        m_parser->ReportsProgress = false;
    // Belongs to this part only, whereas m_errorsInRun and m_rolledBackInRun carry over when a run
    // goes on.
    m_lastError.reset();
    m_cancelled = false;
    m_statementsDone = m_percent = 0;
    m_sinceStart.start();
    m_sinceStatement.start();
    // The messages point into the text as it is now.
    frmEdit->SetReadOnly(true);
    // Emptied so that the first caption is shown even if it equals the last one of the run before.
    m_waitingText.clear();
    frmEdit->frmWaiting->ShowWaiting();
    pbProgress->show();
    m_batch->Resume();
    m_progressTimer.start(ProgressIntervalMs);
    ShowProgress();
}

void TfmOraSQLScript::AddMessage(const TScriptMessage& message)
{
    TScriptMessage kept = message;
    // Only messages of a file run keep their SQL, and only until the list has grown past the
    // limit, which bounds the memory that a long run takes. Messages from the editor refer to its
    // text by position.
    const bool fromFile = !m_batch->Job.FileName.isEmpty();
    if (!fromFile || tlMessages->Count() > MostMessagesWithSql)
        kept.SQL.clear();
    // Number 0 stands for a message that belongs to no statement, such as a timeout or a failed
    // login.
    const QString number = message.Number == 0 ? "?" : fromFile ? QString() : QString::number(message.Number);
    tlMessages->Add({number, message.Text}, ObjectKind::None, kept)
        ->SetImage(Icon(message.IsError         ? "dialog-error"
                        : message.NotCarriedOut ? "dialog-warning"
                                                : "dialog-information"));
    spMessages->SetOpen(true);
    if (message.IsError) {
        m_lastError = kept;
        m_errorsInRun = true;
    }
}

void TfmOraSQLScript::ShowProgress()
{
    const auto [step, statements, percent, results, last] = m_batch->TakeProgress();
    // The clock starts again whenever the count of statements moves, so the timeout applies to one
    // statement and not to the whole run.
    if (std::exchange(m_statementsDone, statements) != statements)
        m_sinceStatement.restart();
    // A total makes sense only for the whole text of the editor: the parser counts that text, not
    // a selection or a file. While the text is still being parsed, m_parsedStatements is -1 and
    // the plain count is shown.
    const bool countsAll = m_batch->Job.Mode == RunMode::WholeScript && m_batch->Job.FileName.isEmpty();
    if (last && IsRunning()) {
        const QString text = countsAll && m_parsedStatements > 0
                                 ? Format("%s (%d/%d)", WaitingCaption(*last), statements, m_parsedStatements)
                                 : Format("%s (%d)", WaitingCaption(*last), statements);
        if (std::exchange(m_waitingText, text) != text)
            frmEdit->frmWaiting->ShowWaiting(text);
    }
    if (std::exchange(m_percent, percent) != percent)
        UpdateCaption();
    pbProgress->setValue(percent);
    using enum TBatchThread::Phase;
    stScript->SetPanelText(frmEdit->StatusTextPanel,
                           step == Preparing ? GetLocalizedText("sPreparing", "Preparing...")
                           : step == Finishing
                               ? GetLocalizedText("sPleaseWait", "Please wait...")
                               : Format("%s (%d)", GetLocalizedText("sExecuting", "Executing..."), statements));
    if (!results.isEmpty())
        frmRes->smmEdit->AppendText(results);
    // The file keeps a write that fails, and the end of the run reports it.
    if (m_resultsFile && !results.isEmpty())
        m_resultsFile->write(reinterpret_cast<const char*>(results.utf16()), results.size() * 2);
    // The last call, from RunFinished, ends here: it has shown the remaining results, and there is
    // nothing left to time or stop.
    if (!IsRunning())
        return;

    const int timeout = GetManagerDatabase() ? *GetManagerDatabase()->QueryExecutionTimeout : -1;
    // Without a database, or with a timeout of 0 or less, there is no limit. Testing m_cancelled
    // keeps the message from being added on every tick.
    if (!m_cancelled && timeout > 0 && m_sinceStatement.hasExpired(timeout)) {
        AddMessage({0, GetLocalizedText("sAbortQuery", "Query execution was aborted by timeout"), true});
        m_cancelled = true;
    }
    // Repeated on each tick until the thread has ended.
    if (m_cancelled)
        m_batch->Stop();
}

void TfmOraSQLScript::CancelRun()
{
    m_cancelled = true;
    if (IsRunning())
        m_batch->Stop();
}

void TfmOraSQLScript::RunFinished()
{
    m_progressTimer.stop();
    try {
        // Takes over the results that arrived after the last tick, before the results file is
        // committed below.
        ShowProgress();
        if (const std::exception_ptr error = m_batch->TakeError())
            std::rethrow_exception(error);
    } catch (const EAbort&) {
        m_cancelled = true;
    } catch (const std::exception& error) {
        // Number 0 keeps this error from leading to the question about going on, as there is no
        // statement to go on after.
        AddMessage({0, MessageOf(error), true});
        // What ends a run, such as a login that fails, is also told at once, unless the server's errors are skipped.
        if (!dynamic_cast<const EOracleError*>(&error)
            || !m_batch->Job.Options.Contains(TBaseScriptOption::bsoSkipErroneous))
            ReportException(error);
    }
    if (const auto results = std::exchange(m_resultsFile, nullptr)) {
        try {
            results->Commit();
        } catch (const EFileError& error) {
            AddMessage({0, MessageOf(error), true});
            ReportException(error);
        }
    }
    pbProgress->hide();
    frmEdit->frmWaiting->HideWaiting();
    frmEdit->SetReadOnly(false);
    UpdateCaption();

    // Errors come before cancelling, so a run stopped by the timeout, which adds an error and sets
    // m_cancelled, reads "Done with errors".
    const QString outcome = m_errorsInRun ? Tr("Done with errors")
                            : m_cancelled ? Tr("Interrupted by user!")
                                          : Tr("Done");
    stScript->SetPanelText(frmEdit->StatusTextPanel,
                           QString(outcome).remove(u'!') + "! " + FormatElapsedTime(m_sinceStart.elapsed()));
    const bool stoppedOnError =
        m_lastError && !m_cancelled && !m_batch->Job.Options.Contains(TBaseScriptOption::bsoSkipErroneous);
    // Positions from a file run do not lie in the editor's text, so nothing is selected for it.
    const bool fromEditor = m_batch->Job.FileName.isEmpty();
    if (stoppedOnError && m_lastError->Number > 0 && fromEditor)
        SelectStatement(m_lastError->Start, m_lastError->End);
    // A run that was cut short shows where it ended.
    else if (const TStatementPtr& stopped = m_batch->StoppedAt;
             m_cancelled && fromEditor && stopped && stopped->Index + 1 < m_parsedStatements)
        SelectStatement(stopped->StartPosition - 1, stopped->EndPosition);
    if (TOraDatabase* database = GetManagerDatabase(); m_batch->ChangedObjects && database && database->IsConnected())
        Explorer().RefreshObjectKind(CollectionKind::Schemas, *database);

    // Once the run ends for good after a stop, the messages say what it left unrun.
    const auto tellNotRun = [this] {
        if (m_batch->NotRun != 0)
            AddMessage({0, NotRunText(m_batch->NotRun), false, true});
    };
    if (stoppedOnError && m_lastError->Number > 0) {
        // Copies the earlier ranges before this stop's own range is added below, so the question
        // does not name the same statements twice.
        const TRunStop stop{m_batch->RolledBack, m_batch->FirstRun, m_wentOn, m_rolledBackInRun};
        if (const auto& rolledBack = stop.RolledBack; rolledBack && rolledBack->first <= rolledBack->second)
            m_rolledBackInRun += *rolledBack;
        if (!ConfirmYesNo(StoppedRunText(*m_lastError, stop)))
            return tellNotRun();
        // Both branches copy what they need, since the next StartBatch replaces m_batch and resets
        // m_lastError. Numbers count from 1 and indexes from 0, so the number of the failed
        // statement is the index of the one after it: after statement 3 fails, index 3 is the
        // fourth.
        const auto goOn =
            fromEditor ? std::function([this, from = m_lastError->End] { RunText(RunMode::FromPosition, from, true); })
                       : std::function([this, job = m_batch->Job, next = m_lastError->Number] {
                             RunFile(job.FileName, job.Charset, next);
                         });
        // Put off until this handler has returned, because it is called by the batch that the next
        // run will replace.
        QTimer::singleShot(0, this, Guarded(goOn));
        return;
    }
    tellNotRun();
    // A run with errors that it did not skip ends without the box, also when it went on to its end.
    Option<bool>& announces = GetOraAppSettings().GetToolOptions().SQLScript.MsgWhenDone;
    const bool skipsErrors = m_batch->Job.Options.Contains(TBaseScriptOption::bsoSkipErroneous);
    if ((m_errorsInRun && !skipsErrors) || !announces)
        return QApplication::beep();
    bool never = false;
    ShowMessageBoxWithCheckBox(outcome, MessageType::Information, MessageButton::Ok, {}, never,
                               Tr("Don't show this message"));
    // Written through the reference, so the choice goes straight into the application's settings.
    announces = !never;
}

} // namespace quillon
