#pragma once

#include "foundation/charsets.h"
#include "metadata/database/database.h"
#include "sqleditor/script/ora_script.h"
#include "sqltext/script/parser_thread.h"

#include <mutex>

namespace quillon {

/// What is to be run: a range of a text, or a file, which is never held in memory.
struct TScriptJob {
    QString Text{};
    RunMode Mode = RunMode::WholeScript;
    TScriptRange Range{};
    QString FileName{};
    TCharsetType Charset = ctUndefined;
    /// Of a file: the statements before it are passed over.
    qsizetype FirstStatement = 0;
    QString Folder{};
    TBaseScriptOptions Options = DefaultScriptOptions;
    bool ServerOutput = false;
    bool LogsResults = false;
};

/// An error, a line that a statement wrote with DBMS_OUTPUT or PROMPT, or a statement that was not carried out.
/// Passwords are masked.
struct TScriptMessage {
    /// From 1; 0 when no statement is to blame.
    qsizetype Number = 0;
    QString Text;
    bool IsError = false;
    /// The statement was passed over, which is no error.
    bool NotCarriedOut = false;
    QString SQL;
    /// Of the statement in the script, counted from 0.
    qint64 Start = 0;
    qint64 End = 0;
};

/// Runs a script on a session of its own. The window looks at its progress now and then, so a statement costs no call
/// between the threads.
class TBatchThread final : public TBaseParserThread {
public:
    /// Connecting, running the statements, then ending the transaction.
    enum class Phase { Preparing, Executing, Finishing };

    struct TProgress {
        Phase Step = Phase::Preparing;
        qint64 Statements = 0;
        int Percent = 0;
        QString Results;
        /// The statement that ran last.
        TStatementPtr Last;
    };

    TBatchThread(std::unique_ptr<TOraDatabase> database, TScriptJob job);
    ~TBatchThread() override;

    /// Breaks the statement that is running. One that is just about to start is missed, so call it until the thread
    /// ends.
    void Stop();
    /// The results are those since the last call.
    TProgress TakeProgress();

    /// After the end.
    void LogOff() { m_database->GetSession().LogOff(); }

    const TScriptJob Job;
    /// On the GUI thread.
    std::function<void(const TScriptMessage&)> OnMessage;
    /// To be read after the end.
    bool ChangedObjects = false;
    /// The statement that a cancel broke or did not let start, to be read after the end.
    TStatementPtr StoppedAt;
    /// The numbers of the first and the last statement of the transaction that a failure rolled back, after the
    /// end; none when the run was not rolled back, and the first after the last when there was nothing to roll back.
    std::optional<std::pair<qsizetype, qsizetype>> RolledBack;
    /// How many statements a stop on an error left unrun, after the end; the script's NotRunUnknown when it cannot
    /// tell. The window says so once the run ends for good, not when the user goes on after the stop.
    qsizetype NotRun = 0;
    /// The number of the first statement that ran, after the end; 0 when none did.
    qsizetype FirstRun = 0;

private:
    void Execute() override;
    void TerminateRequested() override { m_script.Cancel(); }

    void RunJob();
    void EnterPhase(Phase phase);
    void NoteStatement(const TStatementPtr& statement, bool failed);
    void Report(const TBaseStatement* statement, const QStringList& texts, bool isError, bool notCarriedOut = false);

    std::unique_ptr<TOraDatabase> m_database;
    TOraScript m_script;
    std::mutex m_mutex;
    TProgress m_progress;
    qint64 m_size = 0;
    /// The number of the first statement of the open transaction; 0 before the first statement.
    qsizetype m_transactionStart = 0;
    qsizetype m_lastNumber = 0;
};

} // namespace quillon
