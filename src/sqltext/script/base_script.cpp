/*
 * Runs the statements of a script, either while they are still being split, in Run(), or from a
 * finished parser, in RunRange(). Both go through RunWith(), which resets the flags, calls the
 * hooks around the run and holds back an exception until they are done. A statement to execute
 * reaches ExecuteOne(), where a failure goes to DoError() and the handler's answer comes back in
 * m_stopOnError. From that m_stopped is set, which ends the execution; the statements behind it
 * may then still be counted in m_notRun.
 */
#include "sqltext/script/base_script.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "sqltext/script/parser_thread.h"
#include "sqltext/script/split_ahead.h"

namespace quillon {
namespace {

using enum TBaseScriptOption;

/// How often a run that waits for its splitter looks whether it has been cancelled.
constexpr std::chrono::milliseconds CancelCheckInterval{200};

} // namespace

// Works with positions counted from 1 and needs the statements in script order for its binary
// search. With the text "A;", a line feed and "B;", a caret of 3 stands behind the line feed; the
// first loop moves the position to 4, where B starts, so B is found and not A.
qsizetype StatementUnderCaret(const TStatementList& statements, QStringView text, qint64 caret)
{
    // The character before the caret has the caret's number as its position.
    qint64 position = std::max<qint64>(caret, 1);
    while (position <= text.size() && text[position - 1] <= u' ')
        ++position;
    const auto found = std::ranges::partition_point(
        statements, [position](const TStatementPtr& statement) { return statement->EndPosition < position; });
    if (found == statements.end())
        return -1;
    // Covers a statement that starts right at the caret when the character before it belongs to
    // none. In "A;B" with A ending at 1, a caret of 2 gives position 2, which is before B, but the
    // first sign after the caret is 3, where B starts.
    qint64 firstSign = caret + 1;
    while (firstSign <= text.size() && text[firstSign - 1].isSpace())
        ++firstSign;
    const bool stands = position >= (*found)->StartPosition || (*found)->StartPosition <= firstSign;
    return stands ? found - statements.begin() : -1;
}

void TBaseScript::Run(const TScriptSource& source, TBaseParserThread* thread)
{
    m_streaming = true;
    RunWith(thread, [&] {
        ReportProgressMax(source.Size, false);
        const std::unique_ptr<TBaseParser> parser = CreateParser();
        parser->KeepStatements = false;
        // Declared after the parser so that it is destroyed first: its destructor joins the thread
        // that still uses the parser.
        TSplitAhead splitter(*parser, source);
        bool counts = false;
        try {
            for (TStatementList batch; splitter.Take(batch);) {
                // A cancel during the count leaves no half count behind.
                if (counts && IsTerminated()) {
                    m_notRun = 0;
                    return;
                }
                for (const TStatementPtr& statement : batch) {
                    // The failed statement itself is not counted. When the fourth of 10 stops the
                    // run, m_notRun ends at 6.
                    if (counts)
                        ++m_notRun;
                    else if (!RunStreamed(statement) && !(counts = StoppedOnError()))
                        return;
                }
            }
        } catch (...) {
            // What the run never reached is no failure of the run.
            if (!counts)
                throw;
            m_notRun = NotRunUnknown;
        }
    });
}

void TBaseScript::RunRange(const TBaseParser& parser, TScriptRange range, RunMode mode, TBaseParserThread* thread)
{
    m_streaming = false;
    RunWith(thread, [&] {
        // The unit follows what is known by now: the characters of the range, else the number of
        // statements once the split is done, else the characters of the script.
        if (range.Length != 0)
            ReportProgressMax(range.Length, false);
        else if (parser.Finished())
            ReportProgressMax(parser.GetStatementCount(), true);
        else
            ReportProgressMax(parser.GetScriptSize(), false);

        while (!parser.WaitUntilFinished(CancelCheckInterval)) {
            if (EndIfTerminated(nullptr))
                return;
        }
        ExecuteRange(parser, range, mode);
    });
}

void TBaseScript::SetBlobFileName(const QString& name)
{
    if (name == m_blobFileName)
        return;
    // Cleared first, so that when OpenBlobFile() throws, naming the same file again is not taken
    // for a repetition.
    m_blobFileName.clear();
    OpenBlobFile(name);
    m_blobFileName = name;
}

void TBaseScript::RunWith(TBaseParserThread* thread, const std::function<void()>& executeStatements)
{
    m_thread = thread;
    m_stopOnError = !Options.Contains(bsoSkipErroneous);
    m_abortRequested = m_hadErrors = m_stopped = false;
    m_ended = false;
    m_notRun = 0;

    // The exception waits here so that the hooks below run and see the final m_hadErrors and
    // m_stopped before the caller gets it.
    std::exception_ptr escaped;
    try {
        BeforeRun();
        executeStatements();
    } catch (...) {
        escaped = std::current_exception();
        m_hadErrors = true;
    }
    m_stopped = m_stopped || escaped || IsTerminated();
    FinishRun(m_hadErrors);
    SetBlobFileName({});
    AfterRun(m_stopped);
    if (escaped)
        std::rethrow_exception(escaped);
}

void TBaseScript::ExecuteRange(const TBaseParser& parser, TScriptRange range, RunMode mode)
{
    const TStatementList statements = parser.Statements().Snapshot();
    // A selection that starts at the terminator of a statement leaves that statement out.
    if (const QString& text = parser.ScriptText(); mode == RunMode::Selection && !text.isNull()) {
        // The end stays fixed while the start moves. In "A;", a line feed and "B;", a selection
        // with start 1 and length 4 becomes start 3 and length 2, so A is left out even if its end
        // position includes the semicolon.
        const qint64 end = range.Start + range.Length;
        while (range.Start < std::min<qint64>(end, text.size())
               && (text[range.Start].isSpace() || IsSeparatorChar(text[range.Start])))
            ++range.Start;
        range.Length = end - range.Start;
    }
    auto next = std::ranges::partition_point(statements, [&](const TStatementPtr& statement) {
        return mode != RunMode::WholeScript && statement->EndPosition <= range.Start;
    });
    if (mode == RunMode::StatementAtPosition && !parser.ScriptText().isNull()) {
        const qsizetype index = StatementUnderCaret(statements, parser.ScriptText(), range.Start);
        next = index < 0 ? statements.end() : statements.begin() + index;
    }
    for (; next != statements.end() && !m_stopped; ++next) {
        const TStatementPtr& statement = *next;
        if (mode == RunMode::Selection && statement->StartPosition >= range.Start + range.Length)
            break;
        // A cancel after EndRun() just ends the loop. Before EndRun(), ExecuteOne() reports it as
        // an error.
        if (m_ended && IsTerminated())
            break;
        if (m_ended)
            PassOverAfterEnd(*statement);
        else if (statement->IsUnknown() && Options.Contains(bsoSkipUnknown))
            PassOver(*statement);
        else
            ExecuteOne(statement);
        if (mode == RunMode::StatementAtPosition)
            break;
    }
    if (!StoppedOnError() || mode == RunMode::StatementAtPosition)
        return;
    // The loop above has already stepped past the failed statement, because it advances before it
    // tests m_stopped.
    for (; next != statements.end(); ++next) {
        if (mode == RunMode::Selection && (*next)->StartPosition >= range.Start + range.Length)
            break;
        ++m_notRun;
    }
}

bool TBaseScript::RunStreamed(const TStatementPtr& statement)
{
    if (statement->Index < FirstStatement)
        return true;
    if (m_ended) {
        // Asked before the call, so the statement at hand is still passed over when the run has
        // been cancelled.
        const bool goesOn = !IsTerminated();
        PassOverAfterEnd(*statement);
        return goesOn;
    }
    if (statement->IsUnknown() && Options.Contains(bsoSkipUnknown)) {
        PassOver(*statement);
        return true;
    }
    // Set anew for each statement, so a handler's answer holds for one failure only. In RunRange()
    // the flag is set once, and an answer stays in force for later failures until the handler
    // changes it.
    m_stopOnError = !Options.Contains(bsoSkipErroneous);
    ExecuteOne(statement);
    return !m_stopped;
}

void TBaseScript::ExecuteOne(const TStatementPtr& statement)
{
    if (EndIfTerminated(statement) || (IsKindNotExecuted(statement->Kind) && !CanExecute(statement)))
        return;

    std::exception_ptr error;
    // Only a std::exception counts as a failure of the statement. Anything else passes through to
    // RunWith() and ends the run.
    try {
        ExecuteStatement(*statement);
    } catch (const std::exception&) {
        error = std::current_exception();
        m_hadErrors = true;
    }
    if (OnAfterExecute)
        OnAfterExecute(statement, error != nullptr);
    if (error) {
        DoError(statement, error);
        // Must come after DoError(), which lets the handler change m_stopOnError. An abort request
        // or a cancel outweighs that answer.
        m_stopped = m_stopOnError || m_abortRequested || IsTerminated();
    }
}

bool TBaseScript::CanExecute(const TStatementPtr& statement) const
{
    bool skip = false;
    if (OnCanExecute)
        OnCanExecute(statement, skip);
    return !skip;
}

bool TBaseScript::EndIfTerminated(const TStatementPtr& statement)
{
    if (!IsTerminated())
        return false;
    // Set before DoError(), which throws when there is no handler.
    m_hadErrors = m_stopped = true;
    DoError(statement, std::make_exception_ptr(EError(Tr("The execution has been terminated."))));
    return true;
}

void TBaseScript::DoError(const TStatementPtr& statement, const std::exception_ptr& error)
{
    // Rethrowing gives the handler a reference to the exception as its real type. Without a
    // handler the same exception goes on to RunWith().
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        if (!OnError)
            throw;
        const auto ask = [&] { OnError(statement, m_stopOnError, failure); };
        m_thread ? m_thread->Synchronize(ask) : ask();
    }
}

void TBaseScript::ReportProgressMax(qint64 maximum, bool countsStatements)
{
    if (!m_thread)
        return;
    // The unit is set before the maximum, so that an override of SetProgressMax() finds the one
    // that belongs to it.
    m_thread->ProgressCountsStatements = countsStatements;
    m_thread->SetProgressMax(maximum);
}

bool TBaseScript::IsTerminated() const
{
    return m_thread && m_thread->Terminated();
}

} // namespace quillon
