#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace quillon {

/// A set of words that is searched without regard to case and without allocating.
class TWordSet {
public:
    TWordSet() = default;
    explicit TWordSet(QStringView commaText) { Add(commaText); }

    /// Adds the words between the commas; the blanks around them are dropped.
    void Add(QStringView commaText);
    bool Contains(QStringView word) const;

    /// The words in order, each once.
    const QStringList& Words() const { return m_words; }

private:
    QStringList m_words;
};

/// Whether a word is the given upper-case ASCII word, in any case.
inline bool IsWord(QStringView word, std::string_view upper)
{
    return std::equal(word.begin(), word.end(), upper.begin(), upper.end(), [](QChar character, char wanted) {
        const char16_t code = character.unicode();
        return (code >= u'a' && code <= u'z' ? code - (u'a' - u'A') : code) == wanted;
    });
}

inline bool IsOneOf(QStringView word, std::initializer_list<std::string_view> upperWords)
{
    return std::ranges::any_of(upperWords, [word](std::string_view upper) { return IsWord(word, upper); });
}

} // namespace quillon
