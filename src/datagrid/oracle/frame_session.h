#pragma once

#include "datagrid/frame/threaded_data_frame.h"
#include "oracle/data_set.h"
#include "oracle/session.h"

namespace quillon {

/// The session of a data frame, its own or that of the database, and what the server has printed in it. While a run
/// lasts, it belongs to the run's thread.
class TFrameSession {
public:
    /// Ends the own session, with its transaction.
    void Bind(TOraDatabase* database, bool shared);
    bool IsOwn() const { return m_session == &m_own; }
    TOracleSession& Get() const { return *m_session; }
    bool Connected() const { return m_session && m_session->Connected(); }

    /// On the GUI thread before a run: connects the database, which may ask for a password, and takes its settings.
    void Prepare(TOraDatabase& database, bool usesServerOutput);
    /// Logs on if need be, runs the work, and collects its output even when it fails.
    void Run(const std::function<void()>& work);
    /// Without opening the data set.
    void Execute(TOracleDataSet& dataSet);

    QString ServerOutput;

private:
    void ConnectSession();
    void ReadServerOutput();

    TOracleSession m_own;
    Handle<TOracleSession> m_session = &m_own;
    bool m_autoCommit = false;
    bool m_usesServerOutput = false;
    bool m_serverOutputEnabled = false;
};

class TOraAsyncRunThread final : public TBaseAsyncRunThread {
public:
    TOraAsyncRunThread(std::shared_ptr<TFrameSession> session, std::shared_ptr<TDataSet> dataSet, RunKind kind)
        : TBaseAsyncRunThread(std::move(dataSet), kind), m_session(std::move(session))
    {
    }

    void BreakExecution() override { m_session->Get().BreakExecution(); }

private:
    void Run() override;

    std::shared_ptr<TFrameSession> m_session;
};

} // namespace quillon
