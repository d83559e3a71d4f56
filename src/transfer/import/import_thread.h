#pragma once

// The worker of an import. Its constructor, on the GUI thread, copies the wizard's engine and database; Execute
// connects, opens the destination, runs the engine, commits or rolls back as the commit type says, and reports every
// step to the progress frame.

#include "shell/wizards/threaded_wizard.h"
#include "transfer/import/import_progress.h"

namespace quillon {

class TOracleDataSet;
class TOracleSession;

/// What the wizard hands to its worker.
struct TImportRunRequest {
    /// Makes the worker's engine: the class that the wizard names.
    TImportEngineFactory CreateEngine;
    const TImportEngine* Engine = nullptr;
    /// Copied for the worker, which connects on a session of its own.
    TOraDatabase* Database = nullptr;
    /// The statement of the destination data set.
    QString DestinationSQL;
    /// The character set of the text or CSV source, as the wizard's box shows it.
    TQICharsetType TextCharset = ctWinDefined;
    /// Runs on the GUI thread at the start: builds the engine's Map from the wizard's pages.
    std::function<void(TImportEngine&)> FillEngineMap;
    /// Runs on the GUI thread after the last row with "Commit changes manually"; true commits. Without one the user
    /// is asked "Commit transaction?".
    std::function<bool()> AskCommit;
};

class TImportDataThread : public TWizardThread {
public:
    TImportDataThread(TfmThreadedWizard& wizard, IImportProgressReceiver* progressFrame, TImportRunRequest request);
    ~TImportDataThread() override;

    TImportEngine& Engine() const { return *m_engine; }

protected:
    void Execute() override;

    // Handlers of the engine's events, on the worker.
    virtual void EngineBeforeImport(TFennick3& reader);
    virtual void EngineAfterImport(TFennick3& reader);
    virtual void EngineImportRecord(const TImportRecord& record);
    virtual void EngineImportError(TFennick3& reader);
    virtual void EngineImportCancel(bool& goOn);
    virtual void EngineAfterPost(TFennickRow&) {}
    virtual void EngineImportErrorAdv(TFennick3& reader);
    virtual void EngineNeedCommit(TFennick3& reader);
    void EngineBeforePost(TFennickRow& row, bool& accept);
    void EngineProcessedRows();

    virtual void CommitWork(bool block) = 0;
    virtual void RollbackWork() = 0;
    virtual std::unique_ptr<TDataSet> CreateDestinationDataSet() = 0;
    virtual void OpenDataSet(TDataSet& dataSet);

    const TImportRunRequest& Request() const { return m_request; }
    TImportProgressReporter ImportProgress;

private:
    /// Asks the current reader to stop once the wizard has told the worker to end.
    void CancelWhenTerminated();
    bool AskCommit();
    void Fail(const QString& message);

    TImportRunRequest m_request;
    std::unique_ptr<TImportEngine> m_engine;
    bool m_interruptionSent = false;
};

/// The worker on an Oracle session: the destination is a data set on the worker's database.
class TOraImportDataThread final : public TImportDataThread {
public:
    using TImportDataThread::TImportDataThread;

protected:
    void EngineBeforeImport(TFennick3& reader) override;
    void CommitWork(bool block) override;
    void RollbackWork() override;
    std::unique_ptr<TDataSet> CreateDestinationDataSet() override;

private:
    TOracleSession* DestinationSession() const;

    TOracleDataSet* m_dataSet = nullptr;
};

} // namespace quillon
