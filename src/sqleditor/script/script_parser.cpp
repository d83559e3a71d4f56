/*
 * Parses a script on a worker thread and posts its progress and the finished tree to the window.
 * SetProgressMax fixes a step from the length of the text; HandleStatement adds up statement
 * lengths and reports whenever a step is full.
 */
#include "sqleditor/script/script_parser.h"

#include "foundation/captions.h"

namespace quillon {

TOraParserThread::TOraParserThread(QString text) : m_text(std::move(text))
{
    m_parser.OnStatement = [this](const TStatementPtr& statement, bool& stop) {
        HandleStatement(*statement);
        stop = Terminated();
    };
}

TOraParserThread::~TOraParserThread() = default;

void TOraParserThread::Execute()
{
    m_parser.ParseText(m_text, this);
    // Comes before the tree is built, so that a stopped parse does not post one with only some of
    // the statements.
    CheckTerminated();
    auto tree = std::make_shared<const TOraStatementsTree>(m_parser.Statements().Snapshot());
    Post([this, tree = std::move(tree)] {
        if (OnParsed)
            OnParsed(tree);
    });
}

void TOraParserThread::SetProgressMax(qint64 maximum)
{
    TBaseParserThread::SetProgressMax(maximum);
    m_maximum = maximum;
    // A script of a million characters reports six times whatever its statements are.
    m_step = ProgressStep(maximum);
    m_counted = 0;
    Report(0);
}

void TOraParserThread::HandleStatement(const TBaseStatement& statement)
{
    m_counted += statement.EndPosition - statement.StartPosition;
    if (m_step > 0 && m_counted / m_step > 0) {
        m_counted = 0;
        Report(statement.EndPosition);
    }
}

void TOraParserThread::Report(qint64 position)
{
    if (!ReportsProgress || m_maximum <= 0)
        return;
    const auto percent = static_cast<int>(std::min<qint64>(100, position * 100 / m_maximum));
    Post([this, percent] {
        // Checked again on delivery, since a run may have switched it off after the call was
        // posted.
        if (OnProgress && ReportsProgress)
            OnProgress(percent);
    });
}

} // namespace quillon
