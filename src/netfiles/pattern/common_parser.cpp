#include "netfiles/pattern/common_parser.h"

namespace quillon {

class TCommonParser::TDepthGuard {
public:
    explicit TDepthGuard(TCommonParser& parser) : m_depth(parser.m_depth)
    {
        if (parser.MaxRecursion > 0 && m_depth >= parser.MaxRecursion)
            throw ETooLargeRecursion();
        ++m_depth;
    }
    ~TDepthGuard() { --m_depth; }

private:
    int& m_depth;
};

const TParserSection* TParserSection::FindSection(QStringView name) const
{
    for (const TParserSection& section : Sections) {
        if (section.Notion->Name == name)
            return &section;
    }
    return nullptr;
}

bool TCommonParser::Parse(const QString& text)
{
    m_text = text + u' ';
    m_offset = m_farthest = 0;
    m_rootSection = {&m_root};
    const bool matched = MatchNotion(m_root, &m_rootSection);
    m_rootSection.End = m_offset;
    return matched;
}

void TCommonParser::SkipSpace(const TParserNotion& owner)
{
    if (!owner.AutoSpace)
        return;
    if (!owner.Space)
        RaiseNotionNotFound("Space", {});
    MatchNotion(*owner.Space, nullptr);
}

bool TCommonParser::MatchAny(const std::vector<TPatternLink>& links, const TParserNotion& owner,
                             TParserSection* section)
{
    for (const TPatternLink& link : links) {
        if (MatchLink(link, owner, section))
            return true;
    }
    return false;
}

bool TCommonParser::MatchNotion(const TParserNotion& notion, TParserSection* section)
{
    const TDepthGuard depth(*this);
    return MatchAny(notion.Links, notion, section);
}

bool TCommonParser::MatchLink(const TPatternLink& link, const TParserNotion& owner, TParserSection* section)
{
    const TDepthGuard depth(*this);
    const auto restore = [this, section, offset = m_offset, count = section ? section->Sections.size() : 0] {
        m_offset = offset;
        if (section)
            section->Sections.resize(count);
    };

    SkipSpace(owner);
    if (AtEnd())
        return false;
    m_farthest = std::max(m_farthest, m_offset);

    bool matched = MatchElement(link, section);
    if (link.Negate) {
        restore();
        return !matched && MatchGroup(link, owner, section);
    }
    if (matched && link.Repeat)
        MatchRepetitions(link, owner, section);
    matched = matched && MatchGroup(link, owner, section);
    if (!matched)
        restore();
    return matched;
}

bool TCommonParser::MatchElement(const TPatternLink& link, TParserSection* section)
{
    if (const auto* set = std::get_if<TCharSetPatternLink>(&link.Element)) {
        const bool matched = set->Set.Contains(m_text.at(m_offset));
        m_offset += matched;
        return matched;
    }
    if (const auto* literal = std::get_if<TStringPatternLink>(&link.Element)) {
        const bool matched = QStringView(m_text).sliced(m_offset).startsWith(literal->Text, Qt::CaseInsensitive);
        m_offset += matched ? literal->Text.size() : 0;
        return matched;
    }

    const TParserNotion& notion = *std::get<TNotionPatternLink>(link.Element).Notion;
    if (!section || notion.IsTransparent())
        return MatchNotion(notion, section);
    TParserSection own{&notion, m_offset};
    if (!MatchNotion(notion, &own))
        return false;
    own.End = m_offset;
    // Most sections of a file have two or three children: growing one at a time would allocate for each.
    if (section->Sections.empty())
        section->Sections.reserve(4);
    section->Sections.push_back(std::move(own));
    return true;
}

void TCommonParser::MatchRepetitions(const TPatternLink& link, const TParserNotion& owner, TParserSection* section)
{
    for (qsizetype before = -1; !AtEnd() && m_offset != before;) {
        before = m_offset;
        SkipSpace(owner);
        if (!AtEnd() && !MatchElement(link, section))
            m_offset = before;
    }
}

bool TCommonParser::MatchGroup(const TPatternLink& link, const TParserNotion& owner, TParserSection* section)
{
    using enum TPatternLink::GroupKind;
    if (link.Kind != Sequence)
        return MatchAny(link.Group, owner, section) || link.Kind != Choice;
    for (const TPatternLink& member : link.Group)
        MatchLink(member, owner, section);
    return true;
}

} // namespace quillon
