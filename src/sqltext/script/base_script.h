#pragma once

#include "sqltext/script/base_parser.h"
#include "sqltext/script/script_options.h"

namespace quillon {

enum class RunMode { WholeScript = 0, Selection = 1, StatementAtPosition = 2, FromPosition = 3 };

/// Characters of a script; the start is the number of characters before them, as a caret's position is.
struct TScriptRange {
    qint64 Start = 0;
    qint64 Length = 0;
};

/// The index of the statement that a caret stands in or right behind, after the blanks that follow the character
/// before it, or -1 when it stands before a comment or after the last statement. The caret counts the characters
/// before it.
qsizetype StatementUnderCaret(const TStatementList& statements, QStringView text, qint64 caret);

/// Runs the statements of a script one by one on a worker thread, and lets a handler decide after each failure
/// whether the run goes on. A subclass knows the database and executes a statement.
class TBaseScript {
public:
    virtual ~TBaseScript() = default;

    TBaseScriptOptions Options = DefaultScriptOptions;
    /// A streamed run passes over the statements before it, as one that goes on after a failure does.
    qsizetype FirstStatement = 0;

    /// Runs on the GUI thread when the run has a thread. The flag comes set unless bsoSkipErroneous is on. Without a
    /// handler, the first error leaves the run. The statement is null when a run is ended before its first one.
    std::function<void(const TStatementPtr& statement, bool& stop, const std::exception& error)> OnError;
    /// These two run on the worker. The first is asked only for the kinds that IsKindNotExecuted() names.
    std::function<void(const TStatementPtr& statement, bool& skip)> OnCanExecute;
    std::function<void(const TStatementPtr& statement, bool failed)> OnAfterExecute;

    /// Executes the statements as they are read, and keeps none. They are split on a thread of their own, a little
    /// ahead of the run, which stops the split when it ends; an error of the source is raised after the statements
    /// before it have run.
    void Run(const TScriptSource& source, TBaseParserThread* thread = nullptr);
    /// Executes statements of a splitter, after waiting for it to finish.
    void RunRange(const TBaseParser& parser, TScriptRange range, RunMode mode, TBaseParserThread* thread = nullptr);

    /// From any thread: makes the next error end the run, whatever the handler says.
    void RequestAbort() { m_abortRequested = true; }
    /// From any thread: interrupts the statement being executed.
    virtual void Cancel() {}

    bool HadErrors() const { return m_hadErrors; }
    bool Streaming() const { return m_streaming; }
    /// Whether the last run stopped on an error or was cancelled.
    bool Stopped() const { return m_stopped; }
    /// The statements that the last run did not reach as it stopped on an error, which it still reads to count them;
    /// NotRunUnknown when the rest of the script could not be read.
    qsizetype NotRun() const { return m_notRun; }
    static constexpr qsizetype NotRunUnknown = -1;
    /// Whether its session is to be rolled back where a run that reached its end would be committed.
    bool ShouldRollBack() const { return m_stopped && Options.Contains(TBaseScriptOption::bsoRollbackOnError); }

protected:
    virtual std::unique_ptr<TBaseParser> CreateParser() const = 0;
    /// Throws when the statement fails.
    virtual void ExecuteStatement(const TBaseStatement& statement) = 0;
    virtual bool IsKindNotExecuted(StatementKind /*kind*/) const { return false; }
    /// What a selection may start with before its first statement, besides blanks: the end of the one before it.
    virtual bool IsSeparatorChar(QChar character) const { return character == u';'; }
    /// Called for a statement of unknown kind that bsoSkipUnknown passes over.
    virtual void PassOver(const TBaseStatement& /*statement*/) {}
    /// Called for each statement after the one that ended the run with EndRun().
    virtual void PassOverAfterEnd(const TBaseStatement& /*statement*/) {}
    virtual void BeforeRun() {}
    /// These two end every run that BeforeRun() began, also one that an exception leaves.
    virtual void FinishRun(bool /*hadErrors*/) {}
    virtual void AfterRun(bool /*stopped*/) {}

    /// Makes a file the side file that the script's BLOB values come from; an empty name, or the end of the run,
    /// closes it. Naming the open file again does nothing.
    void SetBlobFileName(const QString& name);
    /// Replaces the open side file; with an empty name, by none.
    virtual void OpenBlobFile(const QString& /*name*/) {}

    /// Null for a run without one.
    TBaseParserThread* Thread() const { return m_thread; }
    /// Ends the run after the statement at hand, as the end of the script would: it counts as no stop. The statements
    /// after it are still read, and passed over.
    void EndRun() { m_ended = true; }

private:
    void RunWith(TBaseParserThread* thread, const std::function<void()>& executeStatements);
    void ExecuteRange(const TBaseParser& parser, TScriptRange range, RunMode mode);
    /// Whether the run stopped on an error, whose statements after it are to be counted.
    bool StoppedOnError() const { return m_stopped && !IsTerminated(); }
    /// False when the run is to end.
    bool RunStreamed(const TStatementPtr& statement);
    void ExecuteOne(const TStatementPtr& statement);
    bool CanExecute(const TStatementPtr& statement) const;
    bool EndIfTerminated(const TStatementPtr& statement);
    void DoError(const TStatementPtr& statement, const std::exception_ptr& error);
    void ReportProgressMax(qint64 maximum, bool countsStatements);
    bool IsTerminated() const;

    TBaseParserThread* m_thread = nullptr;
    QString m_blobFileName;
    bool m_stopOnError = true;
    std::atomic<bool> m_abortRequested = false;
    std::atomic<bool> m_hadErrors = false;
    std::atomic<bool> m_streaming = false;
    std::atomic<bool> m_stopped = false;
    bool m_ended = false;
    qsizetype m_notRun = 0;
};

} // namespace quillon
