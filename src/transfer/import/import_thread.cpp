/*
 * Runs an import on a worker thread and reports it to the progress frame. The constructor prepares
 * an engine for this run alone and directs its events to the Engine methods; Execute then gets the
 * destination data set, runs the engine and commits or rolls back. During the run those methods
 * turn the events into progress messages, and several of them also pass on a request to stop. The
 * Oracle class supplies the data set and the transaction, both reached through the session of that
 * data set.
 */
#include "transfer/import/import_thread.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "oracle/data_set.h"

#include <QScopeGuard>

namespace quillon {

TImportDataThread::TImportDataThread(TfmThreadedWizard& wizard, IImportProgressReceiver* progressFrame,
                                     TImportRunRequest request)
    : TWizardThread(wizard, nullptr), ImportProgress(*this, progressFrame), m_request(std::move(request))
{
    m_engine = m_request.CreateEngine ? m_request.CreateEngine() : std::make_unique<TImportEngine>();
    if (m_request.Engine)
        m_engine->Assign(*m_request.Engine);

    TImportEngine& engine = *m_engine;
    // Set after Assign, so that these handlers are the ones in force for the run.
    engine.OnBeforeImport = [this](TImportEngine&, TFennick3& reader) { EngineBeforeImport(reader); };
    engine.OnAfterImport = [this](TImportEngine&, TFennick3& reader) { EngineAfterImport(reader); };
    engine.OnImportRecord = [this](TImportEngine&, const TImportRecord& record) { EngineImportRecord(record); };
    engine.OnImportError = [this](TFennick3& reader) { EngineImportError(reader); };
    engine.OnImportErrorAdv = [this](TFennick3& reader) { EngineImportErrorAdv(reader); };
    engine.OnImportCancel = [this](TImportEngine&, bool& goOn) { EngineImportCancel(goOn); };
    engine.OnBeforePost = [this](TImportEngine&, TFennickRow& row, bool& accept) { EngineBeforePost(row, accept); };
    engine.OnAfterPost = [this](TImportEngine&, TFennickRow& row) { EngineAfterPost(row); };
    engine.OnNeedCommit = [this](TFennick3& reader) { EngineNeedCommit(reader); };
    engine.OnProcessedRows = [this](TImportEngine&) { EngineProcessedRows(); };

    // Comes before the engine is given Database below. The pointer may still be empty after a
    // cancelled login, which CreateDestinationDataSet checks.
    PrepareDatabase(m_request.Database);
    const bool isText = *engine.ImportType == TImportType::itTXT || *engine.ImportType == TImportType::itCSV;
    engine.TextEncoding = isText ? m_request.TextCharset : ctWinDefined;
    engine.Database = Database.get();
}

TImportDataThread::~TImportDataThread() = default;

void TImportDataThread::Fail(const QString& message)
{
    // Marks the wizard's run as failed as well; the message alone would only raise the error count
    // of the frame.
    Wizard.HadErrors = true;
    ImportProgress.Error(FormatLocalizedText("sFailedEx", "Failed: %s", message));
}

void TImportDataThread::Execute()
{
    std::unique_ptr<TDataSet> dataSet;
    try {
        dataSet = CreateDestinationDataSet();
    } catch (const EAbort&) {
        // An abort is passed on without a message, as it is not a failure to report.
        throw;
    } catch (const std::exception& error) {
        // A destination that cannot be had is a failed run, not one without errors.
        Fail(MessageOf(error));
        return;
    }
    // Runs on every way out, after the commit or rollback that still needs the data set's session.
    // The engine's pointer is cleared first, so it never points to a destroyed data set.
    const auto release = qScopeGuard([&] {
        m_engine->DataSet = nullptr;
        dataSet.reset();
    });

    try {
        // The map is filled before the data set is attached and opened.
        if (m_request.FillEngineMap)
            Synchronize([this] { m_request.FillEngineMap(*m_engine); });
        m_engine->DataSet = dataSet.get();
        OpenDataSet(*dataSet);
        m_engine->RunImport();
        switch (*m_engine->Options.CommitType) {
        case TCommitType::ctCommitWhenDone:
            CommitWork(false);
            break;
        case TCommitType::ctCommitManually:
            if (AskCommit())
                CommitWork(false);
            else
                RollbackWork();
            break;
        case TCommitType::ctCommitEachBlock:
            // The commits were made during the run, in EngineNeedCommit.
            break;
        }
    } catch (const std::exception& error) {
        // What is not committed yet is not kept half done; the blocks that were committed stay.
        try {
            RollbackWork();
        } catch (const std::exception&) {
            // The error of the run is the one to tell.
        }
        // Tested only after the rollback, so an aborted run is undone too, but is not reported as
        // an error.
        if (dynamic_cast<const EAbort*>(&error))
            throw;
        Fail(MessageOf(error));
    }
}

void TImportDataThread::OpenDataSet(TDataSet& dataSet)
{
    if (!dataSet.Active())
        dataSet.Open();
}

bool TImportDataThread::AskCommit()
{
    // The worker waits here for the answer. Any answer but Yes, such as closing the box, leads
    // Execute to roll back.
    return Synchronize([this]() -> bool {
        if (m_request.AskCommit)
            return m_request.AskCommit();
        return ShowMessageBox(GetLocalizedText("sCommitTransaction", "Commit transaction?"), MessageType::Confirmation,
                              YesNoButtons)
               == ModalResult::Yes;
    });
}

void TImportDataThread::CancelWhenTerminated()
{
    // The thread is not broken off: the reader is told to cancel and the import ends in its normal
    // way, with EngineAfterImport. Without a current reader nothing happens.
    if (Terminated())
        if (TFennick3* reader = m_engine->CurrentReader())
            reader->Cancel();
}

void TImportDataThread::EngineBeforeImport(TFennick3& reader)
{
    m_interruptionSent = false;
    ImportProgress.State(ImportRunState::Preparing);
    ImportProgress.Total(reader.TotalRecCount);
}

void TImportDataThread::EngineAfterImport(TFennick3& reader)
{
    // A stop after the last row is seen only here.
    if (!reader.Canceled())
        ImportProgress.State(ImportRunState::Finished);
    else if (!m_interruptionSent)
        ImportProgress.State(ImportRunState::Interrupted);
    // Sent after the state, because the frame fills its bar at the end unless the state is
    // Interrupted.
    ImportProgress.End();
}

void TImportDataThread::EngineImportRecord(const TImportRecord& record)
{
    ImportProgress.Record(record);
    CancelWhenTerminated();
}

void TImportDataThread::EngineImportError(TFennick3& reader)
{
    // In this mode a row that failed is counted as processed here, so that the bar moves on past
    // it.
    if (*m_engine->ImportModeType == TImportModeType::imtUniversal)
        EngineProcessedRows();
    ImportProgress.Error(reader.LastError());
    CancelWhenTerminated();
}

void TImportDataThread::EngineImportCancel(bool& /*goOn*/)
{
    m_interruptionSent = true;
    ImportProgress.State(ImportRunState::Interrupted);
}

void TImportDataThread::EngineImportErrorAdv(TFennick3& reader)
{
    // Only reported: it counts no row and does not look for a stop request.
    ImportProgress.AdvancedError(reader.LastError());
}

void TImportDataThread::EngineNeedCommit(TFennick3& /*reader*/)
{
    // A batch insert passes over these requests unless it commits by blocks; Execute then settles
    // the transaction at the end.
    if (*m_engine->ImportModeType == TImportModeType::imtBatchInsert
        && *m_engine->Options.CommitType != TCommitType::ctCommitEachBlock)
        return;
    ImportProgress.Commit();
    CommitWork(true);
}

void TImportDataThread::EngineBeforePost(TFennickRow& /*row*/, bool& accept)
{
    // Rows are accepted for posting in the universal mode alone.
    accept = *m_engine->ImportModeType == TImportModeType::imtUniversal;
}

void TImportDataThread::EngineProcessedRows()
{
    ImportProgress.Processed();
    CancelWhenTerminated();
}

TOracleSession* TOraImportDataThread::DestinationSession() const
{
    // Null until CreateDestinationDataSet has succeeded, so the callers test it.
    return m_dataSet ? m_dataSet->Session() : nullptr;
}

void TOraImportDataThread::EngineBeforeImport(TFennick3& reader)
{
    if (TOracleSession* session = DestinationSession()) {
        session->AutoCommit = false;
        // Oracle accepts this statement only as the first of a transaction, hence the test for one
        // already open.
        if (!session->InTransaction())
            Database->ExecSQL("set transaction read write");
    }
    TImportDataThread::EngineBeforeImport(reader);
}

void TOraImportDataThread::CommitWork(bool /*block*/)
{
    if (TOracleSession* session = DestinationSession())
        session->Commit();
}

void TOraImportDataThread::RollbackWork()
{
    // Execute also calls this after errors that may have cost the connection, so it is tested
    // first.
    if (TOracleSession* session = DestinationSession(); session && session->Connected())
        session->Rollback();
}

std::unique_ptr<TDataSet> TOraImportDataThread::CreateDestinationDataSet()
{
    if (!Database) {
        // The user has cancelled the login.
        ImportProgress.State(ImportRunState::Interrupted);
        throw EAbort();
    }
    Database->ConnectOrThrow();
    std::unique_ptr<TOracleDataSet> dataSet = Database->OpenQueryDataSet(Request().DestinationSQL);
    // Kept for DestinationSession only; the caller owns the data set.
    m_dataSet = dataSet.get();
    return dataSet;
}

} // namespace quillon
