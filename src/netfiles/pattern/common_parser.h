#pragma once

#include "netfiles/pattern/grammar.h"

namespace quillon {

class EParserListBounds : public ECommonParser {
public:
    explicit EParserListBounds(qsizetype index);
};

class ETooLargeRecursion : public EError {
public:
    ETooLargeRecursion() : EError("Too large parsing recursion.") {}
};

/// One match of a named notion: the offsets of its first character and of the one after its last. The parser keeps all
/// sections of a text in one list, each followed by those within it, so that a large text makes a few allocations
/// rather than one for each section.
struct TParserSection {
    /// The sections directly within one, in the order of the text.
    class TChildren {
    public:
        class TIterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = TParserSection;
            using difference_type = std::ptrdiff_t;
            using pointer = const TParserSection*;
            using reference = const TParserSection&;

            TIterator() = default;
            explicit TIterator(const TParserSection* at) : m_at(at) {}
            reference operator*() const { return *m_at; }
            pointer operator->() const { return m_at; }
            TIterator& operator++()
            {
                m_at += m_at->Descendants + 1;
                return *this;
            }
            TIterator operator++(int)
            {
                TIterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const TIterator&) const = default;

        private:
            const TParserSection* m_at = nullptr;
        };

        explicit TChildren(const TParserSection& parent) : m_begin(&parent + 1), m_end(&parent + 1 + parent.Descendants)
        {
        }

        TIterator begin() const { return TIterator(m_begin); }
        TIterator end() const { return TIterator(m_end); }
        bool empty() const { return m_begin == m_end; }
        std::size_t size() const { return std::distance(begin(), end()); }
        const TParserSection& front() const { return *m_begin; }
        const TParserSection& back() const;
        /// Throws EParserListBounds outside 0 to size() - 1.
        const TParserSection& operator[](qsizetype index) const;

    private:
        const TParserSection* m_begin;
        const TParserSection* m_end;
    };

    TChildren Sections() const { return TChildren(*this); }
    /// The first child section of the notion with exactly that name, or null.
    const TParserSection* FindSection(QStringView name) const;

    const TParserNotion* Notion = nullptr;
    qsizetype Start = 0;
    qsizetype End = 0;
    /// How many sections this one holds at any depth: they follow it in the parser's list.
    qsizetype Descendants = 0;
};

/// Matches texts against a compiled grammar: recursive descent with ordered choice and repetition that gives nothing
/// back. The grammar outlives the parser and may be shared between threads; a parser may not.
class TCommonParser {
public:
    explicit TCommonParser(const TParserNotion& root) : m_root(root) {}

    /// Whether the root notion matches the start of the text, to which one blank is appended. How far it got is the end
    /// of RootSection().
    bool Parse(const QString& text) { return Parse(text, &m_root); }
    /// The same from another notion of the grammar, whose own sections go straight into RootSection(). False with none.
    bool Parse(const QString& text, const TParserNotion* notion);

    /// Makes room for that many sections, as a caller that can tell their number from the text does; a large text
    /// then fills one list instead of copying it each time it grows.
    void ReserveSections(qsizetype count) { m_sections.reserve(count); }

    /// Whether the last Parse() matched nothing at all, as against matching without taking the whole text.
    bool NothingParsed() const { return m_nothingParsed; }

    /// Valid until the next Parse().
    const TParserSection& RootSection() const { return m_sections.front(); }

    /// The offset of the last character that any alternative reached: where a fault is most likely to be.
    qsizetype FarthestOffset() const { return m_farthest; }

    /// How deeply notions and links may nest before ETooLargeRecursion is thrown; 0 is no limit.
    int MaxRecursion = 0;

private:
    class TDepthGuard;

    bool AtEnd() const { return m_offset >= m_text.size(); }
    void SkipSpace(const TParserNotion& owner);
    // With keep false, as for the notion Space, what matches makes no sections.
    bool MatchAny(const std::vector<TPatternLink>& links, const TParserNotion& owner, bool keep);
    bool MatchNotion(const TParserNotion& notion, bool keep);
    bool MatchLink(const TPatternLink& link, const TParserNotion& owner, bool keep);
    bool MatchElement(const TPatternLink& link, bool keep);
    void MatchRepetitions(const TPatternLink& link, const TParserNotion& owner, bool keep);
    bool MatchGroup(const TPatternLink& link, const TParserNotion& owner, bool keep);

    const TParserNotion& m_root;
    /// The root section, then each section followed by those within it.
    std::vector<TParserSection> m_sections;
    QString m_text;
    qsizetype m_offset = 0;
    qsizetype m_farthest = 0;
    int m_depth = 0;
    bool m_nothingParsed = true;
};

} // namespace quillon
