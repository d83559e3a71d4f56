#include "sqleditor/script/batch_thread.h"

#include "foundation/files.h"
#include "foundation/passwords.h"
#include "foundation/text.h"
#include "sqltext/script/ora_parser.h"

#include <QFile>

namespace quillon {

TBatchThread::TBatchThread(std::unique_ptr<TOraDatabase> database, TScriptJob job)
    : Job(std::move(job)), m_database(std::move(database)), m_script(m_database->GetSession())
{
    m_script.Options = Job.Options;
    m_script.Folder = Job.Folder;
    m_script.OnAfterExecute = [this](const TStatementPtr& statement, bool failed) {
        NoteStatement(*statement, failed);
    };
    m_script.OnError = [this](const TStatementPtr& statement, bool& stop, const std::exception& error) {
        stop |= Terminated() || !m_database->GetSession().Connected();
        // What a cancelled statement throws is no news.
        if (!Terminated())
            Report(statement.get(), MessageOf(error), true);
    };
    if (Job.ServerOutput)
        m_script.OnServerOutput = [this](const TBaseStatement* statement, const QString& lines) {
            Report(statement, lines, false);
        };
}

TBatchThread::~TBatchThread()
{
    Shutdown();
}

void TBatchThread::Stop()
{
    m_script.RequestAbort();
    Terminate();
    m_script.Cancel();
}

TBatchThread::TProgress TBatchThread::TakeProgress()
{
    const std::lock_guard lock(m_mutex);
    return {m_progress.Statements, m_progress.Percent, std::exchange(m_progress.Results, {})};
}

void TBatchThread::Execute()
{
    m_database->ConnectOrThrow();
    // The run is one transaction, so that one which is stopped can be rolled back.
    TOracleSession& session = m_database->GetSession();
    session.AutoCommit = false;
    const bool rollsBack = Job.Options.Contains(TBaseScriptOption::bsoRollbackOnError);
    try {
        RunJob();
    } catch (...) {
        if (rollsBack && session.Connected())
            session.Rollback();
        throw;
    }
    if (m_script.ShouldRollBack() && session.Connected())
        session.Rollback();
    else if (m_database->AutoCommit && session.Connected())
        session.Commit();
}

void TBatchThread::RunJob()
{
    const auto file = Job.FileName.isEmpty() ? nullptr : OpenFileStream(Job.FileName);
    const TScriptSource source =
        file ? TScriptSource::FromStream(*file, Job.Charset) : TScriptSource::FromText(Job.Text);
    m_size = source.Size;
    if (Job.Mode == RunMode::WholeScript)
        return m_script.Run(source, this);
    TOraParser parser;
    parser.Parse(source, this);
    m_script.RunRange(parser, Job.Range, Job.Mode, this);
}

void TBatchThread::NoteStatement(const TBaseStatement& statement, bool failed)
{
    const QStringView text = statement.Text;
    for (const char16_t* verb : {u"CREATE", u"DROP", u"ALTER", u"RENAME"})
        ChangedObjects |= !failed && (statement.IsUnknown() || text.startsWith(QStringView(verb), Qt::CaseInsensitive));
    const std::lock_guard lock(m_mutex);
    ++m_progress.Statements;
    m_progress.Percent =
        static_cast<int>(std::min<qint64>(statement.EndPosition * 100 / std::max<qint64>(m_size, 1), 100));
    if (Job.LogsResults)
        m_progress.Results += MaskPasswords(statement.Text) + CrLf;
}

void TBatchThread::Report(const TBaseStatement* statement, const QString& text, bool isError)
{
    TScriptMessage message{0, text, isError};
    if (statement)
        message = {statement->Index + 1,  text, isError, MaskPasswords(statement->Text), statement->StartPosition - 1,
                   statement->EndPosition};
    if (Job.LogsResults) {
        const std::lock_guard lock(m_mutex);
        m_progress.Results += u'"' + text + u'"' + CrLf;
    }
    Synchronize([&] { OnMessage(message); });
}

} // namespace quillon
