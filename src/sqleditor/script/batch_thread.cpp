/*
 * Runs a script, or a range of it, over a database connection of its own and gathers what comes of
 * it. Execute connects, lets RunJob read and run the source, and ends with a rollback, a commit or
 * neither. Meanwhile the callbacks set in the constructor turn each statement into progress and
 * messages. Progress lies under m_mutex for TakeProgress to fetch, whereas messages are delivered
 * through Synchronize.
 */
#include "sqleditor/script/batch_thread.h"

#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/passwords.h"
#include "foundation/text.h"
#include "sqltext/script/ora_parser.h"

#include <QFile>

namespace quillon {
namespace {

/// Whether a statement that succeeds leaves no transaction open: a commit, a rollback or DDL, which commits.
bool EndsTransaction(const TBaseStatement& statement)
{
    using enum StatementKind;
    // A transaction does not outlive its session, so of the script commands only these two count.
    if (statement.IsCommand())
        return statement.Command == ScriptCommand::Connect || statement.Command == ScriptCommand::Disconnect;
    // The list names the kinds that keep a transaction open, and a kind not in it counts as ending
    // one. A new kind that commits nothing must therefore be added here.
    constexpr StatementKind keepsOpen[] = {None,   Call,      Delete,      ExplainPlan,   Insert,      LockTable,
                                           Merge,  Savepoint, Select,      SetConstraint, SetRole,     SetTransaction,
                                           Update, Block,     SetBlobFile, Unknown,       WithFunction};
    return std::ranges::find(keepsOpen, statement.Kind) == std::end(keepsOpen);
}

/// Whether the text begins with a verb that creates, drops, alters or renames an object.
bool ChangesObjects(QStringView text)
{
    // Most statements of a long script are DML: the first letter tells most of them apart.
    if (text.isEmpty() || !QStringView(u"CDARcdar").contains(text.front()))
        return false;
    static constexpr QStringView Verbs[] = {u"CREATE", u"DROP", u"ALTER", u"RENAME"};
    // DELETE passes the test of the first letter and is turned down here. The verb has to be the
    // very start of the text.
    return std::ranges::any_of(Verbs, [&](QStringView verb) { return text.startsWith(verb, Qt::CaseInsensitive); });
}

QString Shortened(QStringView text)
{
    const QStringView line = text.first(FindLineEnd(text, 0)).trimmed();
    constexpr qsizetype Longest = 80;
    // A longer line becomes 80 characters and the ellipsis.
    return line.size() > Longest ? line.first(Longest).toString() + u'…' : line.toString();
}

} // namespace

// The session is taken from m_database, as the parameter is empty once it has been moved from.
TBatchThread::TBatchThread(std::unique_ptr<TOraDatabase> database, TScriptJob job)
    : Job(std::move(job)), m_database(std::move(database)), m_script(m_database->GetSession())
{
    m_script.Options = Job.Options;
    m_script.FirstStatement = Job.FirstStatement;
    m_script.Folder = Job.Folder;
    m_script.OnAfterExecute = [this](const TStatementPtr& statement, bool failed) { NoteStatement(statement, failed); };
    // The flag is only ever raised here, so a stop that was already decided holds. After Stop the
    // first statement to fail is kept in StoppedAt instead of being reported.
    m_script.OnError = [this](const TStatementPtr& statement, bool& stop, const std::exception& error) {
        // A failed CONNECT leaves the run without a session, and then each statement fails on its own, as in SQL*Plus.
        stop |= Terminated();
        // What a cancelled statement throws is no news.
        if (!Terminated())
            Report(statement.get(), {MessageOf(error)}, true);
        else if (!StoppedAt)
            StoppedAt = statement;
    };
    if (Job.ServerOutput)
        m_script.OnServerOutput = [this](const TBaseStatement* statement, const QStringList& lines) {
            Report(statement, lines, false);
        };
    m_script.OnPrompt = [this](const TBaseStatement& statement, const QString& text) {
        Report(&statement, {text}, false);
    };
    m_script.OnNotCarriedOut = [this](const TBaseStatement& statement, PassOverReason reason) {
        const QString text = Shortened(statement.TextView());
        Report(&statement,
               {reason == PassOverReason::EndedByPeriod ? Tr("Not run, as a line with a period ends it: %s", text)
                : reason == PassOverReason::AfterExit   ? Tr("Not run, as EXIT ended the script before it: %s", text)
                                                        : Tr("Not carried out: %s", text)},
               false, true);
    };
}

TBatchThread::~TBatchThread()
{
    // The members are destroyed right after this body, so the thread that uses them has to be
    // finished by then.
    Shutdown();
}

void TBatchThread::Stop()
{
    // Cancel comes last: the statement it breaks off throws, and by then OnError must find the
    // thread terminated, or it would report the cancellation as an error.
    m_script.RequestAbort();
    Terminate();
    m_script.Cancel();
}

TBatchThread::TProgress TBatchThread::TakeProgress()
{
    const std::lock_guard lock(m_mutex);
    // The results are handed over and left empty, so each call gets only the text added since the
    // one before. The other values stay.
    return {m_progress.Step, m_progress.Statements, m_progress.Percent, std::exchange(m_progress.Results, {}),
            m_progress.Last};
}

void TBatchThread::EnterPhase(Phase phase)
{
    const std::lock_guard lock(m_mutex);
    m_progress.Step = phase;
}

void TBatchThread::Execute()
{
    m_database->ConnectOrThrow();
    EnterPhase(Phase::Executing);
    // The run is one transaction, so that one which is stopped can be rolled back.
    TOracleSession& session = m_database->GetSession();
    session.AutoCommit = false;
    const bool rollsBack = Job.Options.Contains(TBaseScriptOption::bsoRollbackOnError);
    const auto rollBack = [&] {
        if (!session.Connected())
            return;
        session.Rollback();
        // Statements are numbered from 1. If number 3 commits, the transaction starts at 4; when
        // number 6 then fails, 4 to 5 are what was rolled back.
        RolledBack = {std::max<qsizetype>(m_transactionStart, 1), m_lastNumber - 1};
    };
    try {
        RunJob();
        if (!Terminated())
            NotRun = m_script.NotRun();
        EnterPhase(Phase::Finishing);
    } catch (...) {
        // Without the option the transaction is left as it is. In both cases the exception goes on
        // to the caller.
        if (rollsBack)
            rollBack();
        throw;
    }
    // A script may have disconnected by its end, hence the check before the commit. With
    // AutoCommit off in the database nothing is committed here.
    if (m_script.ShouldRollBack())
        rollBack();
    else if (m_database->AutoCommit && session.Connected())
        session.Commit();
}

void TBatchThread::RunJob()
{
    // Declared before the source that is built on it, so that the stream is destroyed after it.
    const auto file = Job.FileName.isEmpty() ? nullptr : OpenFileStream(Job.FileName);
    const TScriptSource source =
        file ? TScriptSource::FromStream(*file, Job.Charset) : TScriptSource::FromText(Job.Text);
    m_size = source.Size;
    if (Job.Mode == RunMode::WholeScript)
        return m_script.Run(source, this);
    // A range needs the statements found first, so the source is parsed before any of it runs.
    TOraParser parser;
    parser.Parse(source, this);
    m_script.RunRange(parser, Job.Range, Job.Mode, this);
}

void TBatchThread::NoteStatement(const TStatementPtr& shared, bool failed)
{
    const TBaseStatement& statement = *shared;
    // Once true it stays so. A statement of unknown kind counts as a change, since nothing tells
    // that it made none.
    if (!failed && !ChangedObjects)
        ChangedObjects = statement.IsUnknown() || ChangesObjects(statement.TextView());
    if (FirstRun == 0)
        FirstRun = statement.Index + 1;
    if (m_transactionStart == 0)
        m_transactionStart = statement.Index + 1;
    // The index counts from 0, so + 2 is the number of the following statement, which would open
    // the next transaction.
    if (!failed && EndsTransaction(statement))
        m_transactionStart = statement.Index + 2;
    m_lastNumber = statement.Index + 1;
    const std::lock_guard lock(m_mutex);
    ++m_progress.Statements;
    m_progress.Last = shared;
    // An end at 250 in a source of 1000 gives 25. An empty source counts as 1 to avoid a division
    // by zero, and the result stops at 100.
    m_progress.Percent =
        static_cast<int>(std::min<qint64>(statement.EndPosition * 100 / std::max<qint64>(m_size, 1), 100));
    if (Job.LogsResults)
        m_progress.Results += MaskPasswords(statement.Text()) + CrLf;
}

void TBatchThread::Report(const TBaseStatement* statement, const QStringList& texts, bool isError, bool notCarriedOut)
{
    QList<TScriptMessage> messages;
    for (const QString& text : texts) {
        TScriptMessage& message = messages.emplaceBack(TScriptMessage{0, text, isError, notCarriedOut});
        // Output that belongs to no statement keeps the number 0 and has no SQL.
        if (statement) {
            message.Number = statement->Index + 1;
            message.SQL = MaskPasswords(statement->Text());
            // Only the start moves: 11 and 20 become 10 and 20, a range of ten characters whose
            // end is exclusive.
            message.Start = statement->StartPosition - 1;
            message.End = statement->EndPosition;
        }
    }
    if (Job.LogsResults) {
        // The lock ends with this block, before Synchronize. Held any longer, it could block a
        // receiving thread that calls TakeProgress while this one waits for it.
        const std::lock_guard lock(m_mutex);
        for (const QString& text : texts)
            m_progress.Results += u'"' + text + u'"' + CrLf;
    }
    // The messages are captured by reference, which relies on Synchronize returning only after the
    // call has been made.
    Synchronize([&] {
        for (const TScriptMessage& message : messages)
            OnMessage(message);
    });
}

} // namespace quillon
