#include "transfer/export/export_thread.h"

#include "dataset/data_set.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "metadata/database/database.h"
#include "transfer/export/custom_export_form.h"

#include <QScopeGuard>

namespace quillon {
namespace {

/// The counts reach the frame this often at most; the rest of the reports go at once, in order.
constexpr std::chrono::milliseconds CountInterval(250);

quint64 SteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<quint64>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

TProgressBalancer::TProgressBalancer(TClock clock) : m_clock(clock ? std::move(clock) : TClock(SteadyMilliseconds)) {}

void TProgressBalancer::Reset()
{
    m_step = 1;
    m_nextStep = 1;
    m_lastTick = 0;
    m_average = 0;
    m_frozen = false;
    m_pending = 0;
}

bool TProgressBalancer::Tick(int recordNumber)
{
    ++m_pending;
    bool ready = recordNumber % m_step == 0;
    if (ready && !m_frozen) {
        if (m_nextStep != m_step) {
            m_step = m_nextStep;
            ready = recordNumber % m_step == 0;
        }
        if (ready)
            Rebalance(recordNumber);
    }
    return ready;
}

void TProgressBalancer::Rebalance(int recordNumber)
{
    const quint64 now = m_clock();
    const quint64 interval = m_lastTick != 0 ? now - m_lastTick : 0;
    m_lastTick = now;
    m_average = m_average != 0 ? (interval + m_average) >> 1 : interval;
    if (static_cast<qint64>(recordNumber) != static_cast<qint64>(m_step) * 10)
        return;
    if (m_average * 10 < 1000) {
        m_nextStep = m_step * 10;
        m_average = 0;
        return;
    }
    const int factor = static_cast<int>(1000 / m_average);
    if (factor <= 0) {
        m_frozen = true;
        return;
    }
    m_nextStep = m_step * factor;
    m_average = 0;
}

TExportDataThread::TExportDataThread(TfmCustomExport& wizard, TExportProgressFrame* frame)
    : TWizardThread(wizard, nullptr), m_frame(frame), m_level(wizard.Level)
{
    m_engine.Assign(wizard.Engine());
    m_engine.OnBeginExport = [this] { BeginExport(); };
    m_engine.OnSkippedRecord = [this](TZundel4& writer, int recNo) { SkippedRecord(writer, recNo); };
    m_engine.OnExportedRecord = [this](TZundel4& writer, int recNo) { ExportedRecord(writer, recNo); };
    m_engine.OnRejectedRecord = [this](TZundel4& writer, int recNo, const QString& reason) {
        Report(ExportProgress::Rejected, writer.SkipRecCount + recNo + 1, reason);
    };
    m_engine.OnStopExport = [this](TZundel4&, bool& canContinue) { StopExport(canContinue); };
    m_engine.OnEndExport = [this] { EndExport(); };

    if (wizard.UseSourceDataSet) {
        m_engine.DataSet = wizard.Engine().DataSet.Get();
        return;
    }
    // The worker never shares the wizard's session: it connects a copy of the registration and runs the full query.
    PrepareDatabase(wizard.GetWizardDatabase());
    if (!Database)
        throw EAbort();
    m_ownDataSet = wizard.CreateSourceDataSet(*Database, wizard.BuildSourceQuery(false));
    m_engine.DataSet = m_ownDataSet.get();
}

TExportDataThread::~TExportDataThread()
{
    // The data set goes before the session that it reads.
    m_ownDataSet.reset();
    if (Database && Database->IsConnected())
        Database->Disconnect();
}

void TExportDataThread::OpenSourceDataSet(TDataSet& dataSet, int /*level*/)
{
    dataSet.Open();
}

void TExportDataThread::TerminateRequested()
{
    m_engine.Abort();
}

void TExportDataThread::Report(ExportProgress code, qint64 value, const QString& text)
{
    if (!m_frame)
        return;
    Post([frame = m_frame, code, value, text] { frame->HandleProgress(code, value, text); });
}

void TExportDataThread::ReportCounts(bool now)
{
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - m_lastReport < CountInterval)
        return;
    m_lastReport = time;
    if (m_pendingSkipped > 0)
        Report(ExportProgress::Skipped, std::exchange(m_pendingSkipped, 0));
    if (m_pendingExported > 0)
        Report(ExportProgress::Exported, std::exchange(m_pendingExported, 0));
}

void TExportDataThread::Execute()
{
    const bool ownConnection = m_ownDataSet != nullptr;
    bool holdsSemaphore = false;
    const auto finish = qScopeGuard([&] {
        ReportCounts(true);
        Report(ExportProgress::Finishing);
        // The worker's own session ends on the worker, which used it. The file is written by now, so a failing
        // log-off changes nothing of the result; the destructor tries again.
        if (ownConnection) {
            try {
                m_ownDataSet->Close();
                if (Database->IsConnected())
                    Database->Disconnect();
            } catch (const std::exception&) {
            }
        }
        if (holdsSemaphore)
            Database->ReleaseSyncSemaphore();
        if (!ownConnection)
            m_engine.DataSet = nullptr;
    });
    try {
        if (ownConnection) {
            Database->ConnectOrThrow();
            Database->AcquireSyncSemaphore();
            holdsSemaphore = true;
            OpenSourceDataSet(*m_ownDataSet, m_level);
        }
        m_engine.Execute();
        // A stop that came before the first record, while the writer measured its columns, ends the run without
        // asking whether to go on; it is a stop all the same.
        if (Terminated() && !m_stopReported)
            Report(ExportProgress::Stopped);
    } catch (const EAbort&) {
        // A stop while connecting or opening: nothing was written.
        Report(ExportProgress::Stopped);
    } catch (const std::exception& error) {
        Wizard.HadErrors = true;
        ReportCounts(true);
        Report(ExportProgress::Failed, 0, FormatLocalizedText("sFailedEx", "Failed: %s", MessageOf(error)));
    }
}

void TExportDataThread::BeginExport()
{
    m_balancer.Reset();
    m_pendingExported = 0;
    m_pendingSkipped = 0;
    m_lastReport = std::chrono::steady_clock::now();
    Report(ExportProgress::Begin);
}

void TExportDataThread::ExportedRecord(TZundel4& writer, int recNo)
{
    if (m_balancer.Tick(recNo + 1)) {
        m_pendingExported += m_balancer.GetPending();
        m_balancer.ClearPending();
        ReportCounts(false);
    }
    WaitWhileBlocked();
    if (Terminated())
        writer.Abort();
}

void TExportDataThread::SkippedRecord(TZundel4& writer, int /*recNo*/)
{
    // Skipped records are reported in batches with the exported ones, with the same totals.
    ++m_pendingSkipped;
    ReportCounts(false);
    WaitWhileBlocked();
    if (Terminated())
        writer.Abort();
}

void TExportDataThread::StopExport(bool& canContinue)
{
    canContinue = !Terminated();
    if (!canContinue) {
        ReportCounts(true);
        Report(ExportProgress::Stopped);
        m_stopReported = true;
    }
}

void TExportDataThread::EndExport()
{
    m_pendingExported += m_balancer.GetPending();
    m_balancer.ClearPending();
    ReportCounts(true);
    Report(ExportProgress::Ended);
}

} // namespace quillon
