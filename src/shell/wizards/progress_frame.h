#pragma once

#include "controls/kit.h"
#include "shell/wizards/progress.h"

#include <QProgressBar>
#include <QTimer>

namespace quillon {

/// The status line, bar and log on a wizard's last page. A worker feeds it through its `TProgressReporter`. The frame
/// whose run started first also shows its progress in the task bar.
class TProgressFrame : public TLocalizedFrame, public IProgressReceiver {
public:
    explicit TProgressFrame(QWidget* parent = nullptr);
    ~TProgressFrame() override;

    /// When it is set, the log is also appended to this file.
    QString LogFileName;
    /// Whether the window's caption tells the percentage during a run.
    bool ShowPercentInCaption = false;
    /// Whether error texts are logged without "Error: " before them.
    bool ShowErrorsAsIs = false;

    void HandleProgress(const TProgressMessage& message) override;

    void AddLogLine(const QString& text);
    void AddErrorLine(const QString& text);
    /// Shows the lines that are waiting.
    void FlushLog();
    void ClearLog();
    /// The whole log, with the lines that are waiting.
    QString LogText();
    bool IsErrorLine(int line) const;

    int ErrorCount() const { return m_errorCount; }
    bool Finished() const { return m_finished; }
    qint64 Maximum() const { return m_maximum; }
    void SetMaximum(qint64 maximum);
    qint64 Position() const { return m_position; }
    void SetPosition(qint64 position);

    CONTROL(QLabel, laStatus);
    CONTROL(QProgressBar, ProgressBar);
    CONTROL(TPageControl, pcDetails);
    CONTROL(TTabSheet, tsOperations, "Operations");
    CONTROL(QPlainTextEdit, smmLog, with::ReadOnly);

protected:
    virtual void ScrollLogToEnd();
    void Localize() override;

private:
    struct TLogLine {
        QString Text;
        bool IsError;
    };

    void Start(qint64 maximum);
    void SetStatus(const QString& text);
    void ShowPendingStatus();
    void Interrupt(const QString& text);
    void Complete(const QString& text);
    void Fail();
    void EndRun(const QString& status);
    void Append(const QString& text, bool isError);
    void ShowPosition();
    void ShowPercent(std::optional<int> percent);
    void SetCaptionSuffix(const QString& suffix);
    void ReleaseTaskbar();

    QTimer tiWriteMessages;
    QTimer tiWriteProgMsgStatus;
    QList<TLogLine> m_pendingLines;
    QString m_pendingStatus;
    QString m_captionSuffix;
    qint64 m_maximum = 0;
    qint64 m_position = 0;
    int m_errorCount = 0;
    bool m_idle = true;
    bool m_finished = false;
    bool m_logIsEmpty = true;
};

} // namespace quillon
