/*
 * Groups the tokenizer's tokens into big tokens and keeps a window of three: previous, current and
 * look-ahead. Next() shifts the window and calls ReadToken(), which takes one raw token, lets
 * ClassifyToken() read on as far as the big token reaches, and then measures it by the tokenizer's
 * position. So whatever a classifying method reads becomes part of the token, and a failed attempt
 * must put the tokenizer back. Keywords are tried as word sequences first, then as section, join
 * and other words.
 */
#include "sqltext/tokens/simple_parser.h"

#include <span>
#include <utility>

namespace quillon {
namespace {

using TWordKind = std::pair<std::string_view, TBigTokenKind>;

// EXEC, UNION, EXCEPT and INTERSECT are section words without a row here, so on their own they get
// bkNoSection.
constexpr TWordKind SectionWordTable[] = {{"SELECT", bkSelect}, {"FROM", bkFrom},      {"WHERE", bkWhere},
                                          {"HAVING", bkHaving}, {"INSERT", bkInsert},  {"VALUES", bkValues},
                                          {"UPDATE", bkUpdate}, {"SET", bkSet},        {"INTO", bkInto},
                                          {"DELETE", bkDelete}, {"EXECUTE", bkExecute}};

constexpr TWordKind KeywordKinds[] = {{"OR", bkLogical}, {"AND", bkLogical}, {"CASE", bkCase},
                                      {"WHEN", bkWhen},  {"ELSE", bkElse},   {"END", bkEndWord}};

constexpr TWordKind PunctuationKinds[] = {
    {",", bkComma}, {"(", bkOpenBracket}, {")", bkCloseBracket}, {";", bkSemicolon}};

TBigTokenKind LookUp(std::span<const TWordKind> table, QStringView word, TBigTokenKind otherwise)
{
    const auto found = std::ranges::find_if(table, [word](const TWordKind& row) { return IsWord(word, row.first); });
    return found == table.end() ? otherwise : found->second;
}

bool IsJoinWord(QStringView word)
{
    return IsOneOf(word, {"INNER", "LEFT", "RIGHT", "JOIN", "OUTER", "FULL", "CROSS"});
}

} // namespace

TSimpleSqlParser::TSimpleSqlParser(std::unique_ptr<TTokenizer> tokenizer)
    : m_tokenizer(std::move(tokenizer)),
      m_sectionWords(
          u"SELECT,FROM,WHERE,HAVING,INSERT,VALUES,UPDATE,SET,DELETE,EXECUTE,EXEC,UNION,EXCEPT,INTO,INTERSECT")
{
    // Sequences are tried in the order of these calls and the first match wins. UNION without ALL
    // fails the last one and is then found among the section words.
    AddSequence("GROUP,[SIBLINGS],BY", bkSection, bkGroupBy);
    AddSequence("ORDER,BY", bkSection, bkOrderBy);
    AddSequence("UNION,[ALL]", bkSection, bkSetOperator);
}

void TSimpleSqlParser::SetSQL(const QString& text)
{
    m_tokenizer->LoadText(text);
    Previous = Current = Lookahead = {};
    m_started = false;
    m_tokenCount = 0;
}

void TSimpleSqlParser::Next()
{
    // The first call reads two tokens, one for the look-ahead and, after the shift, the one behind
    // it.
    if (!std::exchange(m_started, true))
        Lookahead = ReadToken();
    // The shift must come before the read: ReadToken() looks at Current as the token just before
    // the one it reads.
    Previous = std::move(Current);
    Current = std::move(Lookahead);
    Lookahead = ReadToken();
    if (!Current.IsComment())
        ++m_tokenCount;
}

void TSimpleSqlParser::AddSequence(const QString& elements, TBigTokenKind kind, TBigTokenKind section)
{
    TWordSequenceItem& sequence = m_sequences.emplace_back(TWordSequenceItem{{}, kind, section});
    for (const QString& element : elements.split(u',')) {
        // "[SIBLINGS]" loses its brackets and becomes an optional element; "A|B" becomes one
        // element with two alternatives.
        const bool optional = element.startsWith(u'[');
        sequence.Words.push_back({(optional ? element.sliced(1).chopped(1) : element).split(u'|'), optional});
    }
}

TBigToken TSimpleSqlParser::ReadToken()
{
    // Taken before the blanks are read, so StartPos and StartCol include them.
    const TScanPosition start = m_tokenizer->SavePosition();
    // Kept as a copy, since classifying may move the tokenizer on to later tokens.
    const TToken first = m_tokenizer->NextToken();
    TBigToken token;
    // Each tab becomes TabSize blanks whatever its column; a negative TabSize counts as zero.
    token.Spaces = first.Spaces.toString().replace(u'\t', QString(std::max(TabSize, 0), u' '));
    // A line comment takes its line feed into its own text, so the spaces after it need not hold
    // one.
    token.NewLineBefore = start.Offset == 0 || first.Spaces.contains(u'\n') || Current.Kind == bkLineComment;
    token.TouchesPrevious = first.Spaces.isEmpty();
    token.IsOperator = first.Is(tkOperator);
    ClassifyToken(token);

    const TScanPosition end = m_tokenizer->SavePosition();
    // Position is 1-based. In "a  order by" the second token has Position 4, and the source from 3
    // up to 11 is "order by"; StartPos is 2 and EndPos 12.
    const QString source = m_tokenizer->Text().first(end.Offset).sliced(first.Position - 1).toString();
    if (token.Text.isEmpty())
        token.Text = source;
    token.FullText = token.Spaces + source;
    std::tie(token.StartPos, token.StartCol, token.StartLine) =
        std::tuple(start.Offset + 1, start.Column(), start.Line);
    std::tie(token.EndPos, token.EndCol, token.EndLine) = std::tuple(end.Offset + 1, end.Column(), end.Line);
    return token;
}

void TSimpleSqlParser::ClassifyToken(TBigToken& token)
{
    const TToken& raw = m_tokenizer->Token();
    // A keyword with a dot right after it is read as the first part of a name.
    if (raw.Is(tkKeyword) && !NextIsDot()) {
        ClassifyKeyword(token);
    } else if (raw.Is(tkEnd)) {
        token.Kind = bkEnd;
    } else if (raw.Is(tkComment)) {
        token.Kind = raw.Terminated && raw.Text.endsWith(u'\n') ? bkLineComment : bkBlockComment;
    } else if (raw.Is(tkOperator)) {
        // Operators without a row, such as "=", become bkName; IsOperator tells them from names.
        token.Kind = LookUp(PunctuationKinds, raw.Text, bkName);
    } else if (raw.Kind == (tkQuoted | tkString)) {
        token.Kind = bkString;
    } else {
        token.Kind = bkName;
        ReadName();
    }
}

void TSimpleSqlParser::ClassifyKeyword(TBigToken& token)
{
    for (const TWordSequenceItem& sequence : m_sequences) {
        // MatchSequence() may read several words before it fails, so each attempt starts from the
        // remembered token. For "ORDER x" the tokenizer has moved to x and must return to ORDER.
        m_tokenizer->RememberToken();
        token.Text = MatchSequence(sequence);
        if (!token.Text.isEmpty()) {
            token.Kind = sequence.Kind;
            token.Section = sequence.Section;
            return;
        }
        m_tokenizer->BackToRemembered();
    }

    const QStringView word = m_tokenizer->Token().Text;
    if (m_sectionWords.Contains(word)) {
        token.Kind = bkSection;
        token.Section = LookUp(SectionWordTable, word, bkNoSection);
    } else if (IsJoinWord(word)) {
        token.Kind = bkJoin;
        token.Text = GetJoinText();
    } else {
        token.Kind = LookUp(KeywordKinds, word, bkKeyword);
    }
}

/// The matched words; nothing when the sequence does not stand here. Its last element must match, optional or not.
QString TSimpleSqlParser::MatchSequence(const TWordSequenceItem& sequence)
{
    QStringList words;
    for (const TElement& element : sequence.Words) {
        const bool isLast = &element == &sequence.Words.back();
        const QStringView word = m_tokenizer->Token().Text;
        // In "GROUP BY" the word BY does not match SIBLINGS, which is optional and skipped without
        // reading on; BY then matches the last element. No token is read after the last word, as
        // it would join the big token.
        if (element.Alternatives.contains(word, Qt::CaseInsensitive)) {
            words << word.toString();
            if (!isLast)
                m_tokenizer->NextToken();
        } else if (!element.Optional || isLast) {
            return {};
        }
    }
    return words.join(u' ');
}

QString TSimpleSqlParser::GetJoinText()
{
    constexpr int MaxJoinWords = 3;
    QStringList words{m_tokenizer->Token().Text.toString()};
    // Peeking leaves the word after the run unread, so it starts the next big token.
    while (words.size() < MaxJoinWords && IsJoinWord(m_tokenizer->PeekToken().Text))
        words << m_tokenizer->NextToken().Text.toString();
    return words.join(u' ');
}

bool TSimpleSqlParser::NextIsDot() const
{
    // Looks at the character itself, not at a token, so a blank before the dot means no.
    return m_tokenizer->Text().sliced(m_tokenizer->SavePosition().Offset).startsWith(u'.');
}

/// Only parts that touch are joined: in "1. from t" the dot ends a number.
void TSimpleSqlParser::ReadName()
{
    constexpr int MaxNameParts = 3;
    // The first part is already read, so at most two more follow: "a.b.c.d" gives "a.b.c" and
    // leaves ".d".
    for (int parts = 1; parts < MaxNameParts && NextIsDot(); ++parts) {
        // Dots in a row count as one separator, which lets "a..b" omit its middle part.
        while (NextIsDot())
            m_tokenizer->NextToken();
        const TToken part = m_tokenizer->PeekToken();
        // The dots are already taken and stay with the name. A star is an operator but passes, so
        // "t.*" is one token.
        if (!part.Spaces.isEmpty() || (part.Kind & (tkComment | tkEnd | tkOperator) && part.Text != u"*"))
            return;
        m_tokenizer->NextToken();
    }
}

} // namespace quillon
