#pragma once

// The counts, time, speed and log of an export, on the wizard's last page. The worker's reports reach it on the GUI
// thread, in the order in which they were sent.

#include "controls/kit.h"

#include <QTextEdit>
#include <QTimer>

namespace quillon {

/// What the export worker reports.
enum class ExportProgress {
    Begin = 1,
    Skipped = 3,
    /// The value is the number of records since the last report.
    Exported = 4,
    Paused = 5,
    Resumed = 6,
    Stopped = 7,
    /// Always the last.
    Finishing = 8,
    /// With the error's text.
    Failed = 10,
    Ended = 11,
    /// A record that is left out, by its number from 1, with the reason.
    Rejected = 12,
};

class TExportProgressFrame : public TLocalizedFrame {
public:
    explicit TExportProgressFrame(QWidget* parent = nullptr);

    void Reset();
    void HandleProgress(ExportProgress code, qint64 value = 0, const QString& text = {});
    void AddLogLine(const QString& text, bool red = false);
    /// Counts one second of the run.
    void TimerTick();

    int Exported() const { return m_exported; }
    int Skipped() const { return m_skipped; }
    int Status() const { return m_status; }
    bool HasErrors() const { return m_error; }
    QString LogText() const { return reLog->toPlainText(); }
    QString StatusText() const;

    CONTROL(QLabel, paInfo, "Click \"Run\" to start export process", with::WordWrap);
    CONTROL(QLabel, laExported, "Exported");
    CONTROL(QLabel, laTime, "Time");
    CONTROL(QLabel, laSpeed, "Speed");
    CONTROL(QLabel, laExportedValue, "0");
    CONTROL(QLabel, laTimeValue, "0");
    CONTROL(QLabel, laSpeedValue, "0");
    CONTROL(QTextEdit, reLog, with::ReadOnly);

protected:
    void Localize() override;

private:
    void SetStatus(int status);
    void StartTimer();
    void StopTimer();
    void ShowCounts();
    void ShowTime();

    QTimer tmTimer;
    int m_exported = 0;
    int m_skipped = 0;
    double m_seconds = 0;
    /// -1 before the first run.
    int m_status = -1;
    bool m_error = false;
    /// A stop keeps "Interrupted by user!" to the end.
    bool m_stopped = false;
};

} // namespace quillon
