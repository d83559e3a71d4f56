/*
 * Rebuilds a statement's text without its line continuations, and guards the shared statement list
 * with a mutex so that one thread can add while others read.
 */
#include "sqltext/script/statement.h"

namespace quillon {

QString TBaseStatement::SqlText() const
{
    const QStringView text = TextView();
    QString joined;
    joined.reserve(text.size());
    qsizetype from = 0;
    // The offsets must ascend: in "SELECT 1 -\n+ 2" the hyphen at 9 ends the first piece and the
    // next starts at 11.
    for (const qsizetype hyphen : Continuations) {
        joined += text.sliced(from, hyphen - from);
        from = ContinuationEnd(text, hyphen);
    }
    joined += text.sliced(from);
    return joined;
}

void TBaseStatement::SetText(const QString& script, qsizetype offset, qsizetype length)
{
    m_script = script;
    m_offset = offset;
    m_length = length;
}

void TBaseCompileSequence::Add(TStatementPtr statement)
{
    const std::scoped_lock lock(m_mutex);
    m_statements.push_back(std::move(statement));
}

void TBaseCompileSequence::Clear()
{
    const std::scoped_lock lock(m_mutex);
    m_statements.clear();
}

qsizetype TBaseCompileSequence::Count() const
{
    const std::scoped_lock lock(m_mutex);
    return std::ssize(m_statements);
}

TStatementPtr TBaseCompileSequence::At(qsizetype index) const
{
    const std::scoped_lock lock(m_mutex);
    // Checked under the lock that reads, so a Clear() after the caller's Count() gives null.
    return index >= 0 && index < std::ssize(m_statements) ? m_statements[index] : nullptr;
}

TStatementList TBaseCompileSequence::Snapshot() const
{
    const std::scoped_lock lock(m_mutex);
    return m_statements;
}

} // namespace quillon
