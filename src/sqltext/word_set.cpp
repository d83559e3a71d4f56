/*
 * Keeps the words sorted without regard to case so that a lookup can be a binary search.
 */
#include "sqltext/word_set.h"

namespace quillon {
namespace {

bool SortsBefore(QStringView left, QStringView right)
{
    return left.compare(right, Qt::CaseInsensitive) < 0;
}

} // namespace

void TWordSet::Add(QStringView commaText)
{
    for (const QStringView word : commaText.split(u',', Qt::SkipEmptyParts))
        m_words.append(word.trimmed().toString());
    // Contains() searches with this same comparison, so the list must be sorted again before
    // anyone looks up a word.
    std::sort(m_words.begin(), m_words.end(), SortsBefore);
    m_words.erase(std::unique(m_words.begin(), m_words.end()), m_words.end());
}

bool TWordSet::Contains(QStringView word) const
{
    return std::binary_search(m_words.begin(), m_words.end(), word, SortsBefore);
}

} // namespace quillon
