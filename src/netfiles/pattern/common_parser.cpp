/*
 * Matches text against linked notions and records the matches as a flat list of sections. Parse
 * enters at one notion; MatchNotion tries its links in order, and MatchLink matches one element,
 * its repetitions and then its group, which leads back to further links. All of them share
 * m_offset and m_sections, and a link whose element or group fails sets both back to where it
 * began. Descendants is filled in once a section is complete, and walking from sibling to sibling
 * depends on it.
 */
#include "netfiles/pattern/common_parser.h"

#include "foundation/format.h"

namespace quillon {

class TCommonParser::TDepthGuard {
public:
    explicit TDepthGuard(TCommonParser& parser) : m_depth(parser.m_depth)
    {
        // Throws before counting, so the count stays even though no destructor runs. Notions and
        // links both take a guard, so a notion nested through one link costs two levels.
        if (parser.MaxRecursion > 0 && m_depth >= parser.MaxRecursion)
            throw ETooLargeRecursion();
        ++m_depth;
    }
    ~TDepthGuard() { --m_depth; }

private:
    int& m_depth;
};

EParserListBounds::EParserListBounds(qsizetype index) : ECommonParser(Format("Invalid section index (%d)", index), {})
{
}

const TParserSection& TParserSection::TChildren::operator[](qsizetype index) const
{
    // Each step jumps over a whole subtree, so access takes time in proportion to the index. A
    // negative index takes no step and is refused before anything is read.
    auto at = begin();
    for (qsizetype step = 0; step < index && at != end(); ++step)
        ++at;
    if (index < 0 || at == end())
        throw EParserListBounds(index);
    return *at;
}

const TParserSection& TParserSection::TChildren::back() const
{
    // There must be at least one child. If the first has two descendants, the next child stands
    // three places on.
    const TParserSection* last = m_begin;
    for (const TParserSection* next = last; next != m_end; next += next->Descendants + 1)
        last = next;
    return *last;
}

const TParserSection* TParserSection::FindSection(QStringView name) const
{
    for (const TParserSection& section : Sections()) {
        if (section.Notion->Name == name)
            return &section;
    }
    return nullptr;
}

bool TCommonParser::Parse(const QString& text, const TParserNotion* notion)
{
    // MatchLink fails at the end of the text, so the blank gives a negated link something to look
    // at behind the last character. Offsets can thus reach one past the caller's text.
    m_text = text + u' ';
    m_offset = m_farthest = 0;
    m_depth = 0;
    m_sections.clear();
    m_sections.push_back({&m_root});
    m_nothingParsed = true;
    const bool matched = notion && MatchNotion(*notion, true);
    m_nothingParsed = !matched;
    // Taken only now, since a growing list may have moved its sections.
    TParserSection& root = m_sections.front();
    root.End = m_offset;
    root.Descendants = std::ssize(m_sections) - 1;
    return matched;
}

void TCommonParser::SkipSpace(const TParserNotion& owner)
{
    if (!owner.AutoSpace)
        return;
    if (!owner.Space)
        RaiseNotionNotFound("Space", {});
    // The result is ignored, because blanks are optional.
    MatchNotion(*owner.Space, false);
}

bool TCommonParser::MatchAny(const std::vector<TPatternLink>& links, const TParserNotion& owner, bool keep)
{
    for (const TPatternLink& link : links) {
        // The first match is final: later links are not tried if something after it fails.
        if (MatchLink(link, owner, keep))
            return true;
    }
    return false;
}

bool TCommonParser::MatchNotion(const TParserNotion& notion, bool keep)
{
    const TDepthGuard depth(*this);
    return MatchAny(notion.Links, notion, keep);
}

bool TCommonParser::MatchLink(const TPatternLink& link, const TParserNotion& owner, bool keep)
{
    const TDepthGuard depth(*this);
    // What the link added lies after the sections that were there before it.
    const auto restore = [this, offset = m_offset, count = m_sections.size()] {
        m_offset = offset;
        m_sections.resize(count);
    };

    SkipSpace(owner);
    if (AtEnd())
        return false;
    // Never set back, so it outlives the alternatives that failed.
    m_farthest = std::max(m_farthest, m_offset);

    bool matched = MatchElement(link, keep);
    if (link.Negate) {
        // A negated link only looks ahead: it takes no text, and its group starts from the link's
        // own starting offset.
        restore();
        return !matched && MatchGroup(link, owner, keep);
    }
    if (matched && link.Repeat)
        MatchRepetitions(link, owner, keep);
    matched = matched && MatchGroup(link, owner, keep);
    if (!matched)
        restore();
    return matched;
}

bool TCommonParser::MatchElement(const TPatternLink& link, bool keep)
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
    // A transparent notion gets no section, so those inside it land directly in the enclosing one.
    if (!keep || notion.IsTransparent())
        return MatchNotion(notion, keep);
    const qsizetype at = std::ssize(m_sections);
    m_sections.push_back({&notion, m_offset});
    if (!MatchNotion(notion, true)) {
        m_sections.resize(at);
        return false;
    }
    // Looked up by index after the match, which may have reallocated the list. With at = 4 and 7
    // sections in all, 7 - 4 - 1 = 2 lie within.
    TParserSection& own = m_sections[at];
    own.End = m_offset;
    own.Descendants = std::ssize(m_sections) - at - 1;
    return true;
}

void TCommonParser::MatchRepetitions(const TPatternLink& link, const TParserNotion& owner, bool keep)
{
    // Stops when a round gets no further, which also ends an element that matches without taking
    // text. For a set of "a" on "aab", the first match left offset 1; one round reaches 2, the
    // next fails at b and goes back to 2.
    for (qsizetype before = -1; !AtEnd() && m_offset != before;) {
        before = m_offset;
        SkipSpace(owner);
        if (!AtEnd() && !MatchElement(link, keep))
            m_offset = before;
    }
}

bool TCommonParser::MatchGroup(const TPatternLink& link, const TParserNotion& owner, bool keep)
{
    using enum TPatternLink::GroupKind;
    // A Choice needs one of its alternatives; the remaining kind tries them too but succeeds
    // without.
    if (link.Kind != Sequence)
        return MatchAny(link.Group, owner, keep) || link.Kind != Choice;
    // Each member may fail without failing the sequence: the next one is still tried, in order.
    for (const TPatternLink& member : link.Group)
        MatchLink(member, owner, keep);
    return true;
}

} // namespace quillon
