/*
 * Walks over a text one character at a time while keeping position, line and column in step. The
 * position counts from 1, so the index is one less, and a position beyond the size means the end;
 * an empty text is at its end from the start. The other moves go through Next, except restoring a
 * saved place, which brings back all three numbers together.
 */
#include "netfiles/pattern/str_iterator.h"

namespace quillon {

void TStrIterator::SetText(QString text)
{
    m_text = std::move(text);
    m_at = {1, 1, 1};
    m_saved.clear();
}

QChar TStrIterator::CurrentChar() const
{
    if (AtEnd())
        throw ECurrentPosition();
    return m_text[m_at.Position - 1];
}

bool TStrIterator::Next()
{
    if (AtEnd())
        return false;
    // In "ab" the step from "b" moves the position to 3 but leaves the column at 2. Further calls
    // change nothing.
    if (m_at.Position == m_text.size()) {
        ++m_at.Position;
        return false;
    }
    const QChar character = m_text[m_at.Position - 1];
    if (character == u'\n') {
        ++m_at.Line;
        m_at.Column = 1;
    } else if (character != u'\r') {
        ++m_at.Column;
    }
    ++m_at.Position;
    return true;
}

void TStrIterator::Skip(qsizetype count)
{
    for (qsizetype step = 0; step < count && Next(); ++step) {
    }
}

bool TStrIterator::SkipWhile(const TPatternCharSet& set)
{
    while (!AtEnd() && set.Contains(CurrentChar()))
        Next();
    return !AtEnd();
}

bool TStrIterator::SkipUntil(const TPatternCharSet& set)
{
    while (!AtEnd() && !set.Contains(CurrentChar()))
        Next();
    return !AtEnd();
}

QString TStrIterator::ReadWhile(const TPatternCharSet& set) const
{
    const qsizetype start = std::min(m_at.Position - 1, m_text.size());
    qsizetype end = start;
    while (end < m_text.size() && set.Contains(m_text[end]))
        ++end;
    return m_text.sliced(start, end - start);
}

void TStrIterator::RestorePosition()
{
    if (m_saved.empty())
        throw ERestorePosition();
    m_at = m_saved.back();
    m_saved.pop_back();
}

void TStrIterator::DropPosition()
{
    if (m_saved.empty())
        throw ERestorePosition();
    m_saved.pop_back();
}

} // namespace quillon
