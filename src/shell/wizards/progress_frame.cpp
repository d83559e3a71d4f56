/*
 * Shows a run's messages as a bar, a status line, a log and, for one frame at a time, progress in
 * the task bar. `HandleProgress` directs each message to its method. Positions show at once, while
 * log lines and most status texts wait for single-shot timers, so that a flood of messages causes
 * few updates. `Start` resets the counters and the log; the three ends meet in `EndRun`, which
 * shows the closing text and flushes the log.
 */
#include "shell/wizards/progress_frame.h"

#include "foundation/log_file.h"
#include "foundation/text.h"
#include "shell/taskbar.h"

#include <QScrollBar>
#include <QTextBlock>

namespace quillon {
namespace {

constexpr int LogInterval = 500;
constexpr int StatusInterval = 150;
// The bar takes int values, so 64-bit positions are scaled to this fixed range.
constexpr int BarSteps = 1000;
constexpr Qt::GlobalColor ErrorColor = Qt::red;

// The frame that owns the task bar, or null. `Start` takes it when it is free and `ReleaseTaskbar`
// gives it back.
const TProgressFrame* TaskbarProgressFrame = nullptr;

QString Banner(const QString& text)
{
    return Format(" ================= %s ================= ", text);
}

QString EndOfLog()
{
    return Banner(GetLocalizedText("sEndOfLog", "END OF LOG"));
}

} // namespace

TProgressFrame::TProgressFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Column{laStatus, ProgressBar, Grow{pcDetails}});
    Lay(pcDetails->AddPage(tsOperations), Flush{smmLog});
    pcDetails->SetTabsHidden(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    laStatus->setAlignment(Qt::AlignCenter);
    laStatus->setTextFormat(Qt::PlainText);
    laStatus->setWordWrap(true);
    // A long object name must not widen the wizard.
    laStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ProgressBar->setRange(0, BarSteps);
    ProgressBar->setValue(0);
    smmLog->setUndoRedoEnabled(false);
    smmLog->setTabStopDistance(4 * smmLog->fontMetrics().horizontalAdvance(' '));

    tiWriteMessages.setSingleShot(true);
    tiWriteProgMsgStatus.setSingleShot(true);
    When(&tiWriteMessages, &QTimer::timeout, [this] { FlushLog(); });
    When(&tiWriteProgMsgStatus, &QTimer::timeout, [this] { ShowPendingStatus(); });
}

TProgressFrame::~TProgressFrame()
{
    // Without this the static pointer would outlive the frame.
    ReleaseTaskbar();
}

void TProgressFrame::Localize()
{
    // The hint belongs to the time before the first message; a change of language later must not
    // overwrite a run's status.
    if (m_idle)
        laStatus->setText(GetLocalizedText("sClickFinish", "Click the \"Run\" button to start the process"));
}

void TProgressFrame::HandleProgress(const TProgressMessage& message)
{
    m_idle = false;
    switch (message.Code) {
    case ProgressCode::Start:
        return Start(message.Value);
    case ProgressCode::Step:
        // A negative value is relative: -3 at position 40 gives 43.
        return SetPosition(message.Value < 0 ? m_position - message.Value : message.Value);
    case ProgressCode::Status:
        SetStatus(message.Text);
        return AddLogLine(message.Text);
    case ProgressCode::StatusOnly:
        return SetStatus(message.Text);
    case ProgressCode::Log:
        return AddLogLine(message.Text);
    case ProgressCode::Error:
        // An error without text is counted but leaves no line in the log.
        ++m_errorCount;
        if (!message.Text.isEmpty())
            AddErrorLine(message.Text);
        return;
    case ProgressCode::Interrupted:
        return Interrupt(message.Text);
    case ProgressCode::Completed:
        return Complete(message.Text);
    case ProgressCode::Failed:
        return Fail();
    case ProgressCode::ClearLog:
        return ClearLog();
    case ProgressCode::SetMaximum:
        return SetMaximum(message.Value);
    }
}

// The run

void TProgressFrame::Start(qint64 maximum)
{
    // When another frame owns the task bar, this run goes on without it.
    if (!TaskbarProgressFrame)
        TaskbarProgressFrame = this;
    if (TaskbarProgressFrame == this)
        SetTaskbarProgressState(TaskbarState::Normal);
    // These are reset before `SetMaximum`, which redraws from the position and writes the
    // percentage only while the run is unfinished.
    m_finished = false;
    m_errorCount = 0;
    m_position = 0;
    SetMaximum(maximum);
    // The start has a form of its own, which the first step replaces.
    SetCaptionSuffix(ShowPercentInCaption ? " - 0%" : "");
    m_pendingStatus.clear();
    laStatus->clear();
    ClearLog();
    AddLogLine(Banner(GetLocalizedText("sStartOfLog", "START OF LOG")));
}

void TProgressFrame::Interrupt(const QString& text)
{
    AddErrorLine(text);
    EndRun(m_errorCount > 0 ? FormatLocalizedText("sInterruptedWithErrorFmt",
                                                  "Interrupted. %d error(s) occured during process!", m_errorCount)
                            : GetLocalizedText("sInterrupted", "Interrupted by user!"));
    ReleaseTaskbar();
}

void TProgressFrame::Complete(const QString& text)
{
    SetPosition(m_maximum);
    // With a maximum of 0 `SetPosition` leaves the bar empty, so it is filled here in any case.
    ProgressBar->setValue(BarSteps);
    if (!text.isEmpty())
        AddLogLine(text);
    // The last line has to be added before `EndRun`, which flushes the log.
    AddLogLine(EndOfLog());
    EndRun(m_errorCount > 0 ? FormatLocalizedText("sCompletedWithErrorsFmt", "Completed with %d error(s)", m_errorCount)
                            : GetLocalizedText("sCompletedSuccessfully", "Process completed successfully!"));
    ReleaseTaskbar();
}

void TProgressFrame::Fail()
{
    AddLogLine(EndOfLog());
    EndRun(GetLocalizedText("sErrorOccured", "Error occured during process!"));
    // Unlike the other ends, a failure keeps the task bar, so that the error state stays visible
    // until a new run or the frame's destruction.
    if (TaskbarProgressFrame == this)
        SetTaskbarProgressState(TaskbarState::Error);
}

void TProgressFrame::EndRun(const QString& status)
{
    m_finished = true;
    // The status timer may still be running; with nothing pending it cannot replace the closing
    // text.
    m_pendingStatus.clear();
    laStatus->setText(status);
    ShowPercent(std::nullopt);
    FlushLog();
}

void TProgressFrame::ReleaseTaskbar()
{
    if (TaskbarProgressFrame != this)
        return;
    TaskbarProgressFrame = nullptr;
    SetTaskbarProgressState(TaskbarState::None);
}

// Status and bar

void TProgressFrame::SetStatus(const QString& text)
{
    if (m_finished || text.isEmpty())
        return;
    // Only the latest text is kept; those that come between two ticks are never shown.
    m_pendingStatus = FirstLine(text);
    // An empty label is filled at once. Otherwise the running timer is left alone, since
    // restarting it at each text would put off the display for as long as texts keep coming.
    if (laStatus->text().isEmpty())
        ShowPendingStatus();
    else if (!tiWriteProgMsgStatus.isActive())
        tiWriteProgMsgStatus.start(StatusInterval);
}

void TProgressFrame::ShowPendingStatus()
{
    if (!m_pendingStatus.isEmpty())
        laStatus->setText(std::exchange(m_pendingStatus, {}));
}

void TProgressFrame::SetMaximum(qint64 maximum)
{
    m_maximum = std::max<qint64>(maximum, 0);
    ShowPosition();
}

void TProgressFrame::SetPosition(qint64 position)
{
    m_position = position;
    ShowPosition();
}

void TProgressFrame::ShowPosition()
{
    // Position 30 of 120 gives 250 steps, shown as 25 percent. Positions outside the range are
    // clamped, and without a maximum the bar stays at 0.
    const int steps = m_maximum > 0 ? int(std::clamp<qint64>(m_position, 0, m_maximum) * BarSteps / m_maximum) : 0;
    ProgressBar->setValue(steps);
    if (!m_finished)
        ShowPercent(steps * 100 / BarSteps);
    if (TaskbarProgressFrame == this)
        SetTaskbarProgress(m_position, m_maximum);
}

void TProgressFrame::ShowPercent(std::optional<int> percent)
{
    SetCaptionSuffix(percent && ShowPercentInCaption ? Format(" - %d %%", *percent) : QString());
}

void TProgressFrame::SetCaptionSuffix(const QString& suffix)
{
    // Many steps give the same percentage, and the title is then left alone.
    if (suffix == m_captionSuffix)
        return;
    QString caption = window()->windowTitle();
    // The old suffix is cut off only if the title still ends with it, as the caption may have been
    // set anew since. An empty suffix always matches and cuts nothing.
    if (caption.endsWith(m_captionSuffix))
        caption.chop(m_captionSuffix.size());
    window()->setWindowTitle(caption + suffix);
    m_captionSuffix = suffix;
}

// The log

void TProgressFrame::AddLogLine(const QString& text)
{
    Append(text, false);
}

void TProgressFrame::AddErrorLine(const QString& text)
{
    Append(ShowErrorsAsIs ? text : FormatLocalizedText("sErrorFmt", "Error: %s", text), true);
}

void TProgressFrame::Append(const QString& text, bool isError)
{
    m_pendingLines.append({text, isError});
    // The timer is not restarted, so a line waits about half a second at most even when more keep
    // arriving.
    if (!tiWriteMessages.isActive())
        tiWriteMessages.start(LogInterval);
}

void TProgressFrame::FlushLog()
{
    tiWriteMessages.stop();
    if (m_pendingLines.isEmpty())
        return;

    QTextCharFormat errorFormat;
    errorFormat.setForeground(ErrorColor);
    QString fileText;
    QTextCursor end(smmLog->document());
    end.movePosition(QTextCursor::End);
    // One edit block makes the whole batch a single change of the document.
    end.beginEditBlock();
    for (const TLogLine& line : std::exchange(m_pendingLines, {})) {
        // The block break goes before a line, not after it, so the log neither starts nor ends
        // with a blank line.
        if (!std::exchange(m_logIsEmpty, false))
            end.insertBlock();
        // The format is given for plain lines too; otherwise a line after an error would take over
        // its red.
        end.insertText(line.Text, line.IsError ? errorFormat : QTextCharFormat());
        if (!LogFileName.isEmpty())
            fileText += line.Text + "\r\n";
    }
    end.endEditBlock();
    ScrollLogToEnd();
    if (!fileText.isEmpty())
        AppendToLogFile(LogFileName, fileText, {.Unicode = true});
}

void TProgressFrame::ClearLog()
{
    // Lines still waiting are wanted in the file even though the display is about to lose them.
    // Without a file they are dropped.
    if (!LogFileName.isEmpty())
        FlushLog();
    m_pendingLines.clear();
    smmLog->clear();
    m_logIsEmpty = true;
}

QString TProgressFrame::LogText()
{
    FlushLog();
    return smmLog->toPlainText();
}

// Nothing but the colour of its first fragment marks an error line, so this depends on the format
// set in `FlushLog`. A line number out of range or a line without text gives false.
bool TProgressFrame::IsErrorLine(int line) const
{
    const QTextBlock block = smmLog->document()->findBlockByNumber(line);
    return block.isValid() && !block.begin().atEnd()
           && block.begin().fragment().charFormat().foreground() == QBrush(ErrorColor);
}

void TProgressFrame::ScrollLogToEnd()
{
    smmLog->verticalScrollBar()->setValue(smmLog->verticalScrollBar()->maximum());
}

} // namespace quillon
