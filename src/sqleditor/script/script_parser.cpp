#include "sqleditor/script/script_parser.h"

#include <cmath>

namespace quillon {

qint64 ParseProgressStep(qint64 size)
{
    if (size <= 0)
        return 0;
    const auto digits = static_cast<qint64>(std::log10(static_cast<double>(size)));
    return digits == 0 ? size : size / digits;
}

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
    m_step = ParseProgressStep(maximum);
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
        if (OnProgress && ReportsProgress)
            OnProgress(percent);
    });
}

} // namespace quillon
