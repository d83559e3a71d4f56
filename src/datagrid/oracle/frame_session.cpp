/*
 * Runs a data frame's statements in an Oracle session and collects what the server prints.
 * Prepare() must come before Run(), because it supplies the logon and the settings that Run()
 * relies on. The thread at the end passes its work to Run(), which logs on, does the work and
 * reads the output.
 */
#include "datagrid/oracle/frame_session.h"

#include "foundation/text.h"
#include "metadata/database/database.h"
#include "oracle/server_output.h"

#include <QScopeGuard>

namespace quillon {

void TFrameSession::Bind(TOraDatabase* database, bool shared)
{
    m_session = database && shared ? &database->GetSession() : &m_own;
    // The flag describes the session bound before, so the next run has to enable the output anew.
    m_serverOutputEnabled = false;
    m_own.LogOff();
}

void TFrameSession::Prepare(TOraDatabase& database, bool usesServerOutput)
{
    if (!Connected()) {
        database.ConnectOrThrow();
        m_serverOutputEnabled = false;
        m_own.AssignLogon(database.GetSession());
    }
    // Taken before each run, even when already connected, so a changed setting applies from the
    // next run.
    m_own.AutoCommit = m_autoCommit = database.AutoCommit;
    m_own.RollbackOnDisconnect = database.RollbackOnDisconnect;
    m_usesServerOutput = usesServerOutput;
}

void TFrameSession::ConnectSession()
{
    Get().LogOn();
    if (m_usesServerOutput && !m_serverOutputEnabled)
        EnableServerOutput(Get());
    else if (!m_usesServerOutput && m_serverOutputEnabled && IsOwn())
        DisableServerOutput(Get());
    m_serverOutputEnabled = m_usesServerOutput;
}

void TFrameSession::ReadServerOutput()
{
    if (!m_usesServerOutput || !Connected())
        return;
    try {
        QStringList lines = ReadServerOutputLines(Get());
        // Output of earlier runs is kept, with the new lines after it.
        if (!ServerOutput.isEmpty())
            lines.prepend(ServerOutput);
        ServerOutput = lines.join(CrLf);
    } catch (const EOracleError&) {
        // The outcome of the statement itself is what the user must hear.
    }
}

void TFrameSession::Run(const std::function<void()>& work)
{
    ConnectSession();
    try {
        work();
    } catch (const EError&) {
        ReadServerOutput();
        throw;
    }
    ReadServerOutput();
}

void TFrameSession::Execute(TOracleDataSet& dataSet)
{
    dataSet.ExecSQL();
    if (m_autoCommit && Get().InTransaction())
        Get().Commit();
}

void TOraAsyncRunThread::Run()
{
    // Rows that are all wanted come sooner when the server fetches each batch while the one before is stored. Rows
    // that may not be wanted are not fetched.
    auto& data = static_cast<TOracleDataSet&>(*DataSet);
    data.FetchAhead = RowsToLoad == AllRows;
    const auto after = qScopeGuard([&data] { data.FetchAhead = false; });
    m_session->Run([this, &data] {
        if (Kind == RunKind::FetchRest)
            return FetchRows();
        // Logging on may have taken a while, so a stop requested meanwhile takes effect before the
        // statement is sent.
        CheckTerminated();
        if (Kind == RunKind::Execute)
            return m_session->Execute(data);
        DataSet->Open();
        FetchRows();
    });
}

} // namespace quillon
