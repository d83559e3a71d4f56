/*
 * Drives a parse from start to end and publishes its results to other threads. Parse() clears the
 * state, then the subclass's Split() reads the source and passes its statements to AddStatement(),
 * which numbers them, keeps them if wanted and calls the handler. A stop asked for by Stop() or by
 * the thread leaves the parse unfinished, while one that the handler asks for counts as a normal
 * end. Waiters rely on m_finished, which changes under its mutex.
 */
#include "sqltext/script/base_parser.h"

#include "foundation/encoder_stream.h"
#include "sqltext/script/parser_thread.h"

#include <QIODevice>
#include <QScopeGuard>

namespace quillon {

TScriptSource TScriptSource::FromText(const QString& text)
{
    // The reader carries its own offset. Past the end mid() yields an empty piece, which is the
    // sign that nothing is left.
    auto read = [text, offset = qsizetype{0}](qsizetype count) mutable {
        const QString piece = text.mid(offset, count);
        offset += piece.size();
        return piece;
    };
    return {std::move(read), text.size(), text};
}

TScriptSource TScriptSource::FromStream(QIODevice& stream, TCharsetType charset)
{
    const bool isWide = charset == TCharsetType::ctUndefined || charset == TCharsetType::ctUnicode;
    // A std::function needs a callable that can be copied, so the reader sits in a shared pointer
    // and copies go on from one common position.
    auto read = [reader = std::make_shared<TEncoderStream>(stream, charset)](qsizetype count) {
        return reader->ReadText(count);
    };
    return {std::move(read), isWide ? stream.size() / 2 : stream.size()};
}

void TBaseParser::Parse(const TScriptSource& source, TBaseParserThread* thread)
{
    Reset();
    m_thread = thread;
    m_reportedCount = 0;
    m_endedByHandler = false;
    m_scriptSize = source.Size;
    m_scriptText = source.Text;
    // Runs when Split() throws as well, so an error of the source also ends the wait of others.
    // The interruption must be looked up before m_thread is cleared, as the thread's own stop
    // flags count too.
    const auto endParse = qScopeGuard([this] {
        const bool finished = !WasInterrupted();
        m_thread = nullptr;
        SetFinished(finished);
    });
    if (thread)
        thread->SetProgressMax(source.Size);
    Split(source);
}

void TBaseParser::ParseText(const QString& text, TBaseParserThread* thread)
{
    Parse(TScriptSource::FromText(text), thread);
}

void TBaseParser::Reset()
{
    SetFinished(false);
    m_statements.Clear();
    m_stopRequested = false;
}

bool TBaseParser::Finished() const
{
    const std::scoped_lock lock(m_finishedMutex);
    return m_finished;
}

bool TBaseParser::WaitUntilFinished(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_finishedMutex);
    return m_finishedChanged.wait_for(lock, timeout, [this] { return m_finished; });
}

QString TBaseParser::GetStatementText(qsizetype index) const
{
    const TStatementPtr statement = GetStatement(index);
    return statement ? statement->Text() : QString();
}

bool TBaseParser::HasQueryAfter(qsizetype index) const
{
    while (const TStatementPtr statement = GetStatement(++index)) {
        if (statement->IsQuery())
            return true;
    }
    return false;
}

bool TBaseParser::HasExecutableAfter(qsizetype index) const
{
    // No empty statement is ever added.
    return index + 1 < GetStatementCount();
}

void TBaseParser::AddStatement(TBaseStatement statement)
{
    // Counted apart from m_statements, which stays empty when KeepStatements is off.
    statement.Index = m_reportedCount++;
    const auto shared = std::make_shared<const TBaseStatement>(std::move(statement));
    if (KeepStatements)
        m_statements.Add(shared);
    if (OnStatement)
        OnStatement(shared, m_endedByHandler);
}

bool TBaseParser::WasInterrupted() const
{
    return m_stopRequested || (m_thread && (m_thread->StopRequested() || m_thread->Terminated()));
}

void TBaseParser::SetFinished(bool finished)
{
    const std::scoped_lock lock(m_finishedMutex);
    m_finished = finished;
    m_finishedChanged.notify_all();
}

} // namespace quillon
