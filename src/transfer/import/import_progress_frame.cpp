/*
 * Turns the progress messages of an import worker into labels, a percent bar and a log.
 * HandleImportProgress sends each message by its code to a counter, to SetState or to AddError,
 * and these refresh the widgets that depend on what changed. A Preparing or Importing state starts
 * a run over through ResetRun, so it has to come before the counts of that run. The elapsed time
 * comes from a timer of the frame's own, which the states and the End message start and stop.
 */
#include "transfer/import/import_progress_frame.h"

#include "foundation/captions.h"
#include "foundation/date_pattern.h"
#include "foundation/text.h"

#include <QScrollBar>

namespace quillon {
namespace {

// In milliseconds. Tick adds one second for each timeout, so another interval would falsify the
// shown time.
constexpr int TimerInterval = 1000;

} // namespace

TImportProgressFrame::TImportProgressFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    for (QLabel* value : {laProcessedValue, laInsertedValue, laUpdatedValue, laDeletedValue, laErrorsValue,
                          laCommitedValue, laTimeValue})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lay(this,
        Column{
            paInfo,
            Form{{"Processed:", Grow{laProcessedValue}}},
            Row{Grow{Form{{"Inserted", Grow{laInsertedValue}},
                          {"Deleted", Grow{laDeletedValue}},
                          {"Commited", Grow{laCommitedValue}}}},
                Gap{16},
                Grow{Form{
                    {"Updated", Grow{laUpdatedValue}}, {"Errors", Grow{laErrorsValue}}, {"Time", Grow{laTimeValue}}}}},
            prbImport,
            Grow{mmLog},
        });
    paInfo->setAlignment(Qt::AlignCenter);
    paInfo->setFrameShape(QFrame::StyledPanel);
    paInfo->setTextFormat(Qt::PlainText);
    // With the width hint ignored, a long status text cannot force the frame wider.
    paInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    prbImport->setRange(0, 100);
    prbImport->setValue(0);
    // Without this the document would keep an undo record for the lines the code inserts.
    mmLog->setUndoRedoEnabled(false);
    mmLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    LogTimeFormat = TFormatSettings::System().ShortDateFormat + u' ' + TFormatSettings::System().ShortTimeFormat;

    Timer.setInterval(TimerInterval);
    When(&Timer, &QTimer::timeout, [this] { Tick(); });
}

QString TImportProgressFrame::StatusText(ImportRunState status) const
{
    switch (status) {
    case ImportRunState::Preparing:
        return GetLocalizedText("sPreparingToImport", "Preparing to import...");
    case ImportRunState::Importing:
        return GetLocalizedText("sImportingData", "Importing data...");
    case ImportRunState::Finished:
        // Errors of single values and a failure after the last row count too.
        return ErrorCount() > 0 ? GetLocalizedText("sImportFinishedWithErr", "Import finished with errors")
                                : GetLocalizedText("sImportFinished", "Import finished successfully!");
    case ImportRunState::Interrupted:
        return GetLocalizedText("sInterrupted", "Interrupted by user!");
    }
    // Reached by a number outside the enumeration, which the cast in HandleImportProgress lets
    // through.
    return {};
}

void TImportProgressFrame::HandleImportProgress(const TImportProgressMessage& message)
{
    switch (message.Code) {
    case ImportProgressCode::State:
        // Only the low byte counts: 0x102 gives 2, the Finished state.
        return SetState(static_cast<ImportRunState>(message.Value & 0xFF));
    case ImportProgressCode::Error:
        return AddError(m_rowErrors, message.Text);
    case ImportProgressCode::Record:
        // Other actions change no count, but the bar is still brought up to date.
        if (message.Record.Action == 1)
            ShowCount(laInsertedValue, m_inserted += message.Record.Count);
        else if (message.Record.Action == 2)
            ShowCount(laUpdatedValue, m_updated += message.Record.Count);
        else if (message.Record.Action == 3)
            ShowCount(laDeletedValue, m_deleted += message.Record.Count);
        return ShowPosition();
    case ImportProgressCode::Commit:
        // The reporter never merges counts across a commit, so the sum shown here covers the
        // records sent before it.
        return ShowCommitted();
    case ImportProgressCode::End:
        Timer.stop();
        ShowCommitted();
        ShowPosition();
        // The bar may stand below 100 at a normal end; after an interruption it stays where the
        // run stopped.
        if (m_status != ImportRunState::Interrupted)
            prbImport->setValue(100);
        return;
    case ImportProgressCode::Total:
        m_total = message.Value;
        // A total of 0 means there is no percentage to show; ShowPosition then leaves the bar
        // alone.
        prbImport->setVisible(m_total != 0);
        prbImport->setEnabled(m_total != 0);
        return;
    case ImportProgressCode::AdvancedError:
        return AddError(m_advancedErrors, message.Text);
    case ImportProgressCode::Processed:
        // The bar is not moved here; it catches up with the next record, error or end.
        m_processed += message.Value;
        return ShowCount(laProcessedValue, m_processed);
    }
}

void TImportProgressFrame::SetState(ImportRunState status)
{
    // m_status starts as Preparing, so without m_started the first Preparing message would look
    // like no change.
    if (!m_started || status != m_status) {
        m_started = true;
        m_status = status;
        paInfo->setText(StatusText(status));
        AddLogLine(StatusText(status), false);
    }
    // The clearing also removes the line just logged for Preparing. ResetRun then moves on to
    // Importing, whose line becomes the first of the new log.
    if (status == ImportRunState::Preparing)
        mmLog->clear();
    if (status == ImportRunState::Preparing || status == ImportRunState::Importing)
        ResetRun();
    // Tests m_status and not the argument, because ResetRun may have moved a Preparing call on to
    // Importing.
    if (m_status == ImportRunState::Finished || m_status == ImportRunState::Interrupted)
        Timer.stop();
    else if (!Timer.isActive())
        Timer.start();
}

void TImportProgressFrame::ResetRun()
{
    // Zeroed before the Show calls below, which read these members.
    m_inserted = m_updated = m_deleted = m_rowErrors = m_advancedErrors = 0;
    m_processed = 0;
    m_elapsedSeconds = 0;
    for (QLabel* label : {laInsertedValue, laUpdatedValue, laDeletedValue, laProcessedValue})
        ShowCount(label, 0);
    ShowErrors();
    ShowCommitted();
    ShowPosition();
    laTimeValue->setText(FormatElapsedSeconds(0));
    Timer.start();
    // Calls back into SetState, which calls ResetRun a second time; by then m_status is Importing
    // and the recursion ends.
    if (m_status != ImportRunState::Importing)
        SetState(ImportRunState::Importing);
}

void TImportProgressFrame::AddError(int& counter, const QString& text)
{
    // Raised first, since both the error label and StatusText read the sum. An error with a null
    // text is counted but not logged.
    ++counter;
    ShowErrors();
    if (!text.isNull())
        AddLogLine(FirstLine(text), true);
    ShowPosition();
    // A run that ended well and then reports an error has not ended well.
    if (m_started && m_status == ImportRunState::Finished)
        paInfo->setText(StatusText(m_status));
}

void TImportProgressFrame::AddLogLine(const QString& text, bool isError)
{
    QTextCharFormat format;
    format.setForeground(isError ? QBrush(Qt::red) : palette().windowText());
    // With the pattern "hh:nn" a state line reads "14:07 - Importing data...", while an error line
    // has its text alone, in red.
    const QString line =
        isError ? text : FormatDateTime(LogTimeFormat, QDateTime::currentDateTime()) + QStringLiteral(" - ") + text;
    // A cursor of its own can write although the edit is read-only, and leaves the user's
    // selection alone.
    QTextCursor cursor(mmLog->document());
    cursor.movePosition(QTextCursor::End);
    if (!mmLog->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line, format);
    mmLog->verticalScrollBar()->setValue(mmLog->verticalScrollBar()->maximum());
}

void TImportProgressFrame::ShowCount(QLabel* label, qint64 value)
{
    label->setText(QString::number(value));
}

void TImportProgressFrame::ShowCommitted()
{
    ShowCount(laCommitedValue, m_inserted + m_updated + m_deleted);
}

void TImportProgressFrame::ShowErrors()
{
    ShowCount(laErrorsValue, ErrorCount());
}

void TImportProgressFrame::ShowPosition()
{
    // The division truncates: 999 of 1000 rows give 99. More rows than announced, such as 1200 of
    // 1000, are held at 100.
    if (m_total != 0)
        prbImport->setValue(static_cast<int>(std::clamp<qint64>(m_processed * 100 / m_total, 0, 100)));
}

void TImportProgressFrame::Tick()
{
    laTimeValue->setText(FormatElapsedSeconds(++m_elapsedSeconds));
}

} // namespace quillon
