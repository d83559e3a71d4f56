#pragma once

// The worker of an export. It runs a copy of the wizard's engine, on the data set that the front has prepared or on a
// query over a connection of its own, and reports to the progress frame through the ordered queue.

#include "shell/wizards/threaded_wizard.h"
#include "transfer/export/export_engine.h"
#include "transfer/export/export_progress_frame.h"

#include <chrono>

namespace quillon {

class TfmCustomExport;

/// Decides how often a fast export reports: at every record at first, ten times fewer while the reports come less than
/// a tenth of a second apart, and near one report a second after that.
class TProgressBalancer {
public:
    using TClock = std::function<quint64()>;
    /// The clock gives milliseconds; the default is the steady clock.
    explicit TProgressBalancer(TClock clock = {});

    void Reset();
    /// Counts the record; true when it is time to report.
    bool Tick(int recordNumber);
    int GetPending() const { return m_pending; }
    void ClearPending() { m_pending = 0; }
    int Step() const { return m_step; }

private:
    void Rebalance(int recordNumber);

    TClock m_clock;
    int m_step = 1;
    int m_nextStep = 1;
    quint64 m_lastTick = 0;
    quint64 m_average = 0;
    bool m_frozen = false;
    int m_pending = 0;
};

class TExportDataThread : public TWizardThread {
public:
    /// On the GUI thread: copies the wizard's engine, and without the wizard's data set makes a connection of its own
    /// and the data set of the full query on it.
    TExportDataThread(TfmCustomExport& wizard, TExportProgressFrame* frame);
    ~TExportDataThread() override;

    TExportEngine& Engine() { return m_engine; }

protected:
    void Execute() override;
    void TerminateRequested() override;
    /// Opens the worker's own data set; a front may set it up first.
    virtual void OpenSourceDataSet(TDataSet& dataSet, int level);

    void BeginExport();
    void ExportedRecord(TZundel4& writer, int recNo);
    void SkippedRecord(TZundel4& writer, int recNo);
    void StopExport(bool& canContinue);
    void EndExport();

private:
    void Report(ExportProgress code, qint64 value = 0, const QString& text = {});
    /// Hands the counts gathered so far to the frame, at most a few times a second.
    void ReportCounts(bool now);

    TExportProgressFrame* m_frame;
    TExportEngine m_engine;
    std::unique_ptr<TDataSet> m_ownDataSet;
    int m_level = 0;
    TProgressBalancer m_balancer;
    /// Gathered on the worker, handed over in order with the other reports.
    int m_pendingSkipped = 0;
    int m_pendingExported = 0;
    std::chrono::steady_clock::time_point m_lastReport;
    bool m_stopReported = false;
};

} // namespace quillon
