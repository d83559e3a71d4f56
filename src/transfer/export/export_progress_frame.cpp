/*
 * Turns the numbered reports of a running export into a status line, counters, a speed and a log.
 * HandleProgress is the entry: depending on the code it changes the status, the counters, the log
 * or the one-second timer, and the Show methods copy the fields into the labels. The status is
 * kept as a number from which its text is rebuilt, so a change of language can redraw it. Begin
 * has to open a run, because its Reset clears the counters and the error and stop flags.
 */
#include "transfer/export/export_progress_frame.h"

#include "foundation/captions.h"
#include "foundation/localized_text.h"

#include <QScrollBar>

namespace quillon {
namespace {

enum Status { Preparing = 0, Skipping = 1, Exporting = 3, Pause = 4, Resumed = 5, Interrupted = 6, Finished = 7 };

} // namespace

TExportProgressFrame::TExportProgressFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    paInfo->setFrameShape(QFrame::StyledPanel);
    paInfo->setMargin(6);
    Lay(this, Column{
                  paInfo,
                  Form{{laExported, laExportedValue}, {laTime, laTimeValue}, {laSpeed, laSpeedValue}},
                  Grow{reLog},
              });
    tmTimer.setInterval(1000);
    connect(&tmTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    Reset();
}

void TExportProgressFrame::Localize()
{
    // At -1 no run has begun, and the label keeps the caption it was declared with. Log lines
    // already written stay in their old language.
    if (m_status >= 0)
        paInfo->setText(StatusText());
}

void TExportProgressFrame::Reset()
{
    m_exported = 0;
    m_skipped = 0;
    m_seconds = 0;
    m_error = false;
    m_stopped = false;
    ShowCounts();
    ShowTime();
    reLog->clear();
}

QString TExportProgressFrame::StatusText() const
{
    switch (m_status) {
    case Preparing:
        return GetLocalizedText("sPreparingToExport", "Preparing to export the data");
    case Skipping:
        return Tr("Skipping...");
    case Exporting:
        return GetLocalizedText("sExportingData", "Exporting data...");
    case Pause:
        return Tr("Pause");
    case Resumed:
        return Tr("Exporting...");
    case Interrupted:
        return GetLocalizedText("sInterrupted", "Interrupted by user!");
    case Finished:
        return m_error ? GetLocalizedText("sExportFinishedWithErr", "Export finished with errors")
                       : GetLocalizedText("sExportFinished", "Export finished successfully!");
    default:
        return paInfo->text();
    }
}

void TExportProgressFrame::SetStatus(int status)
{
    m_status = status;
    paInfo->setText(StatusText());
}

void TExportProgressFrame::StartTimer()
{
    // Starting an active QTimer restarts its interval, so without this test reports that arrive
    // faster than once a second would keep the tick from ever firing.
    if (!tmTimer.isActive())
        tmTimer.start();
}

void TExportProgressFrame::StopTimer()
{
    if (tmTimer.isActive())
        tmTimer.stop();
}

void TExportProgressFrame::HandleProgress(ExportProgress code, qint64 value, const QString& text)
{
    switch (code) {
    case ExportProgress::Begin:
        StartTimer();
        Reset();
        SetStatus(Preparing);
        AddLogLine(StatusText());
        AddLogLine(GetLocalizedText("sExportingData", "Exporting data..."));
        break;
    case ExportProgress::Skipped:
        StartTimer();
        SetStatus(Skipping);
        // A report without a count stands for one record: 0 adds 1, while 5 adds 5. Exported adds
        // its value as it is.
        m_skipped += static_cast<int>(value > 0 ? value : 1);
        ShowCounts();
        break;
    case ExportProgress::Exported:
        StartTimer();
        SetStatus(Exporting);
        m_exported += static_cast<int>(value);
        ShowCounts();
        break;
    case ExportProgress::Paused:
        StopTimer();
        SetStatus(Pause);
        break;
    case ExportProgress::Resumed:
        StartTimer();
        SetStatus(Resumed);
        break;
    case ExportProgress::Stopped:
        StopTimer();
        m_stopped = true;
        SetStatus(Interrupted);
        AddLogLine(StatusText(), true);
        break;
    case ExportProgress::Finishing:
        StopTimer();
        // A stopped run keeps its status: the file holds only the records so far.
        if (!m_stopped) {
            SetStatus(Finished);
            AddLogLine(StatusText(), m_error);
        }
        AddLogLine(FormatLocalizedText("sExportFinishInfo", "Skipped records: %d\nExported records: %d", m_skipped,
                                       m_exported));
        break;
    case ExportProgress::Failed:
        AddLogLine(FormatLocalizedText("sErrorFmt", "Error: %s", text), true);
        // Finishing reads this flag to choose its text and colour. Rejected leaves it alone, so a
        // run with rejected records only still ends as successful.
        m_error = true;
        break;
    case ExportProgress::Ended:
        StopTimer();
        break;
    case ExportProgress::Rejected:
        AddLogLine(FormatLocalizedText("sExportRecordRejected", "Record %d is left out: %s", value, text), true);
        break;
    }
}

void TExportProgressFrame::ShowCounts()
{
    laExportedValue->setText(QString::number(m_exported + m_skipped));
}

void TExportProgressFrame::ShowTime()
{
    laTimeValue->setText(FormatElapsedSeconds(static_cast<qint64>(m_seconds)));
    // Skipped records count as handled rows: 250 exported and 50 skipped in 4 seconds give 75. The
    // test avoids a division by zero before the first tick.
    const int speed = m_seconds > 0 ? static_cast<int>((m_exported + m_skipped) / m_seconds) : 0;
    laSpeedValue->setText(Tr("%d rows/sec", speed));
}

void TExportProgressFrame::TimerTick()
{
    // Time is the number of ticks, so a pause, which stops the timer, is not counted.
    m_seconds += 1;
    ShowTime();
}

void TExportProgressFrame::AddLogLine(const QString& text, bool red)
{
    QTextCursor cursor(reLog->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    // The colour is set for each call, so a normal line after a red one does not inherit the red.
    format.setForeground(red ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    for (const QString& line : QString(text).replace("\r\n", "\n").split(u'\n')) {
        cursor.insertText(line, format);
        cursor.insertBlock();
    }
    reLog->verticalScrollBar()->setValue(reLog->verticalScrollBar()->maximum());
}

} // namespace quillon
