/*
 * Splits the editor's text into statements on a worker thread, once typing has paused. Each change
 * of the text stops the running split and restarts a single-shot timer; when that fires, a new
 * thread gets the text and parses it. FindStatementAt reads the result from the thread object,
 * which is therefore kept after it has finished.
 */
#include "sqlwindow/window/background_parser.h"

#include "sqltext/script/ora_parser.h"
#include "sqltext/script/parser_thread.h"

namespace quillon {

constexpr int TypingPauseMs = 1000;

class TParserThread : public TBaseParserThread {
public:
    explicit TParserThread(QString text) : m_text(std::move(text)) {}

    TOraParser Parser;

private:
    void Execute() override { Parser.ParseText(m_text, this); }

    const QString m_text;
};

TBackgroundParser::TBackgroundParser(std::function<QString()> getText) : m_getText(std::move(getText))
{
    ThreadTimer.setSingleShot(true);
    ThreadTimer.setInterval(TypingPauseMs);
    ThreadTimer.callOnTimeout([this] { StartThread(); });
}

// Defaulted here and not in the header, where TParserThread is only declared and could not be
// deleted.
TBackgroundParser::~TBackgroundParser() = default;

void TBackgroundParser::TextChanged()
{
    if (m_thread)
        m_thread->Terminate();
    ThreadTimer.start();
}

void TBackgroundParser::StartThread()
{
    ThreadTimer.stop();
    // The text is fetched on the calling thread and handed over, so the worker never touches the
    // editor.
    m_thread = std::make_unique<TParserThread>(m_getText());
    m_thread->SetLowPriority();
    m_thread->Resume();
}

bool TBackgroundParser::IsUpToDate() const
{
    return m_thread && !m_thread->Terminated();
}

TStatementPtr TBackgroundParser::FindStatementAt(qint64 offset)
{
    if (!IsUpToDate() || !(m_thread->Finished() || m_thread->WaitFor()) || m_thread->Terminated())
        return nullptr;
    const TStatementList statements = m_thread->Parser.Statements().Snapshot();
    if (statements.empty())
        return nullptr;
    // Looks for the first statement that ends after the offset. With ends at 10 and 25, offset 9
    // searches for 10 and gives the first statement, offset 10 searches for 11 and gives the
    // second.
    const auto found = std::ranges::lower_bound(statements, offset + 1, {}, &TBaseStatement::EndPosition);
    return found == statements.end() ? statements.back() : *found;
}

} // namespace quillon
