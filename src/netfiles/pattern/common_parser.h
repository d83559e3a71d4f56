#pragma once

#include "netfiles/pattern/grammar.h"

namespace quillon {

class ETooLargeRecursion : public EError {
public:
    ETooLargeRecursion() : EError("Too large parsing recursion.") {}
};

/// One match of a named notion: the offsets of its first character and of the one after its last.
struct TParserSection {
    /// The first child section of the notion with exactly that name, or null.
    const TParserSection* FindSection(QStringView name) const;

    const TParserNotion* Notion = nullptr;
    qsizetype Start = 0;
    qsizetype End = 0;
    std::vector<TParserSection> Sections;
};

/// Matches texts against a compiled grammar: recursive descent with ordered choice and repetition that gives nothing
/// back. The grammar outlives the parser and may be shared between threads; a parser may not.
class TCommonParser {
public:
    explicit TCommonParser(const TParserNotion& root) : m_root(root) {}

    /// Whether the root notion matches the start of the text, to which one blank is appended. How far it got is the end
    /// of RootSection().
    bool Parse(const QString& text);

    const TParserSection& RootSection() const { return m_rootSection; }

    /// The offset of the last character that any alternative reached: where a fault is most likely to be.
    qsizetype FarthestOffset() const { return m_farthest; }

    /// How deeply notions and links may nest before ETooLargeRecursion is thrown; 0 is no limit.
    int MaxRecursion = 0;

private:
    class TDepthGuard;

    bool AtEnd() const { return m_offset >= m_text.size(); }
    void SkipSpace(const TParserNotion& owner);
    bool MatchAny(const std::vector<TPatternLink>& links, const TParserNotion& owner, TParserSection* section);
    bool MatchNotion(const TParserNotion& notion, TParserSection* section);
    bool MatchLink(const TPatternLink& link, const TParserNotion& owner, TParserSection* section);
    bool MatchElement(const TPatternLink& link, TParserSection* section);
    void MatchRepetitions(const TPatternLink& link, const TParserNotion& owner, TParserSection* section);
    bool MatchGroup(const TPatternLink& link, const TParserNotion& owner, TParserSection* section);

    const TParserNotion& m_root;
    TParserSection m_rootSection;
    QString m_text;
    qsizetype m_offset = 0;
    qsizetype m_farthest = 0;
    int m_depth = 0;
};

} // namespace quillon
