/*
 * Writes one query token by token, with the line breaks and indents that the options ask for.
 * Start resets the state and writes the first word, and Continue writes each further token until
 * the query ends. For a token, ReadQueryToken first updates clause, bracket depth and the pending
 * subquery; Compose then turns it into a piece for the output. AtLineStart links the pieces: each
 * one leaves word whether the next begins a line. Subqueries recurse through FormatSubQuery, which
 * saves the outer level and restores it afterwards.
 */
#include "sqltext/format/query_layout.h"

#include <utility>

namespace quillon::sqlformat {
namespace {

using enum TOption;
using enum TInLineOption;
using enum TCRLFFirstElementOption;
using enum TOrAndOption;

/// Deeper subqueries are written as plain brackets, which bounds the recursion.
constexpr int MaxSubQueryDepth = 64;
/// How far a subquery stands right of its bracket, and WHEN right of CASE.
constexpr qsizetype NestedIndent = 2;

// Ties a section of the query to its two options: stay on one line, and break after the word.
struct TClause {
    TBigTokenKind Section;
    TInLineOption InLine;
    TCRLFFirstElementOption Break;
};

constexpr TClause Clauses[] = {
    {bkSelect, ilSelect, crSelect},    {bkFrom, ilFrom, crFrom},
    {bkWhere, ilWhere, crWhere},       {bkGroupBy, ilGroupBy, crGroupBy},
    {bkOrderBy, ilOrderBy, crOrderBy}, {bkHaving, ilHaving, crHaving},
    {bkInsert, ilInsert, crInsert},    {bkValues, ilValues, crValues},
    {bkUpdate, ilUpdate, crUpdate},    {bkSet, ilSet, crSet},
    {bkDelete, ilDelete, crDelete},    {bkExecute, ilExecute, crExecute},
    {bkInto, ilInto, crInto},
};

/// The number of letters before the quote of a literal that starts at the index: "q", "n" or "nq"; 0 for none.
qsizetype LiteralPrefixAt(QStringView text, qsizetype index)
{
    // The bounds test lets the checks below run up to the end of the text.
    const auto isLetter = [&](qsizetype at, char16_t letter) {
        return at < text.size() && text[at].toLower() == QChar(letter);
    };
    // A letter that continues a name is no prefix, such as the n in "column'".
    const bool afterName =
        index > 0 && (text[index - 1].isLetterOrNumber() || QStringView(u"_$#").contains(text[index - 1]));
    // N may stand before Q but not the reverse: "nq'" gives 2, while "qn'" gives 0 because no
    // quote follows the q.
    qsizetype end = index;
    end += isLetter(end, u'n') ? 1 : 0;
    end += isLetter(end, u'q') ? 1 : 0;
    return !afterName && end > index && end < text.size() && text[end] == u'\'' ? end - index : 0;
}

/// Character by character, so that no letter turns into two or into another letter. Quoted parts and the letters
/// before the quote of a literal stay as they are.
QString ApplyCase(QString text, TCaseWord wanted)
{
    // The character that ends the quoted part being passed over; null outside quotes.
    QChar closing;
    for (qsizetype index = 0; wanted != TCaseWord::cwDefault && index < text.size(); ++index) {
        const QChar character = text.at(index);
        if (!closing.isNull()) {
            if (character == closing)
                closing = {};
        } else if (const qsizetype prefix = LiteralPrefixAt(text, index)) {
            // Together with the loop's own step this lands on the quote, which then opens the
            // literal: for "nq'" at 0 the index goes to 1 and then 2.
            index += prefix - 1;
        } else if (QStringView(u"\"'`[").contains(character)) {
            closing = character == u'[' ? u']' : character;
        } else if (wanted == TCaseWord::cwUpper || (wanted == TCaseWord::cwUpperLower && index == 0)) {
            // With cwUpperLower only the first character is raised, so SELECT becomes Select.
            text[index] = character.toUpper();
        } else if (character.toLower().toUpper() == character) {
            text[index] = character.toLower();
        }
    }
    return text;
}

bool IsAnyOf(TBigTokenKind kind, std::initializer_list<TBigTokenKind> kinds)
{
    return std::ranges::find(kinds, kind) != kinds.end();
}

} // namespace

TQueryLayout::TQueryLayout(const TSQLFormatOptions& options, TSimpleSqlParser& parser, TStringBuilder& output)
    : m_options(options), m_parser(parser), m_output(output)
{
}

void TQueryLayout::Start(TPiece lead, std::optional<qsizetype> indent, qsizetype firstColumn)
{
    m_state = {};
    m_state.InQuery = true;
    ReadQueryToken();
    const TPiece word = Compose(true);
    // The caller decides where the first word stands, so only its text and the break after it are
    // taken from the layout.
    lead.Text = word.Text;
    lead.BreakAfter = word.BreakAfter;
    m_output.Add(lead);
    // Without a given indent the query aligns with its first word, whose column is known only
    // after Add. On the first line the text itself may start further right, which firstColumn
    // makes up for.
    m_state.BaseIndent =
        Blanks(indent.value_or(m_output.LastPieceColumn() + (m_output.IsOnFirstLine() ? firstColumn : 0)));
    // ReadQueryToken has set this once already, but before the base indent was known.
    SetListIndent();
}

void TQueryLayout::Continue()
{
    WriteToken(true);
}

void TQueryLayout::WriteToken(bool formatted)
{
    // The token before this one announced the subquery; the current token is its first.
    if (std::exchange(m_state.SubQueryPending, false)) {
        FormatSubQuery();
        return;
    }
    ReadQueryToken();
    // A depth below 0 means that this bracket closes one opened before the query. It ends the
    // query just as a semicolon does.
    if (m_state.BracketDepth < 0 || m_parser.Current.Kind == bkSemicolon) {
        m_output.Add({.Text = m_parser.Current.Text});
        End();
        return;
    }
    // Has to be worked out before Compose, which removes the CASE that an END closes; afterwards
    // the END of the last CASE would seem to end the query.
    const bool endsQuery =
        m_parser.Current.Kind == bkEndWord && m_state.CaseIndents.empty() && m_state.SubQueryDepth == 0;
    // The wrap indent is off only for a clause that is kept on one line under its own word, and
    // only for this one piece.
    m_output.UseWrapIndent = !m_state.ClauseInLine || !m_state.ClauseBreak;
    m_output.Add(Compose(formatted));
    m_output.UseWrapIndent = true;
    if (endsQuery)
        End();
}

/// Writes the tokens up to the bracket that closes the subquery, or up to the end of a statement that lacks it.
void TQueryLayout::FormatSubQuery()
{
    TLevel& level = m_state;
    // Bracket depth and base indent start afresh for the subquery, so the outer values are kept
    // for the end.
    const TLevel outer = level;
    level.BracketDepth = 0;
    // After a bracket at column 10 the subquery stands at 12. After a closing bracket, where a set
    // operator follows, it lines up with that bracket.
    level.BaseIndent =
        Blanks(m_output.LastPieceColumn() + (m_parser.Previous.Kind == bkOpenBracket ? NestedIndent : 0));
    ++m_state.SubQueryDepth;
    for (;; m_parser.Next()) {
        // Without the option the tokens still pass through here, so depth and clause stay right,
        // but no line breaks are added.
        WriteToken(Has(opFormatSubQuery));
        const TBigToken& next = m_parser.Lookahead;
        if (next.Kind == bkEnd || next.Kind == bkSemicolon || next.IsEndLine)
            break;
        // Looks at the next token so that the closing bracket is left for the outer level, where
        // the opening one was counted. Inner brackets have a depth above 0 and do not stop the
        // loop.
        if (level.BracketDepth == 0 && next.Kind == bkCloseBracket) {
            if (Has(opFormatSubQuery)) {
                m_output.ForceLineBreak();
                m_state.AtLineStart = true;
            }
            break;
        }
    }
    --m_state.SubQueryDepth;
    level = outer;
}

void TQueryLayout::ReadQueryToken()
{
    const TBigToken& token = m_parser.Current;
    const TBigToken& next = m_parser.Lookahead;
    if (token.Kind == bkSection)
        EnterClause();
    // Adds 1 for an opening bracket and takes 1 off for a closing one.
    m_state.BracketDepth += (token.Kind == bkOpenBracket) - (token.Kind == bkCloseBracket);
    const bool opensSubQuery = token.Kind == bkOpenBracket && IsWord(next.Text, "SELECT");
    // In "((SELECT ...) UNION (SELECT ...))" the part from UNION on is laid out as a subquery as
    // well. The depth must still be above 0, or the operator belongs to the query itself.
    const bool joinsSubQuery =
        token.Kind == bkCloseBracket && m_state.BracketDepth > 0 && next.Section == bkSetOperator;
    m_state.SubQueryPending = (opensSubQuery || joinsSubQuery) && m_state.SubQueryDepth < MaxSubQueryDepth;
}

/// A section word without options of its own, such as UNION, keeps those of the clause before it.
void TQueryLayout::EnterClause()
{
    const auto clause = std::ranges::find(Clauses, m_parser.Current.Section, &TClause::Section);
    if (clause != std::end(Clauses)) {
        m_state.Clause = clause->Section;
        m_state.ClauseBreak = m_options.OptionCRLFFirstElement.Contains(clause->Break);
        m_state.ClauseInLine = m_options.OptionInLine.Contains(clause->InLine);
    }
    // Needed even if the options stay as they were, because the indent may depend on the length of
    // the new word.
    SetListIndent();
}

void TQueryLayout::SetListIndent()
{
    // With a break after the word the list is indented by the option, 2 by default. Without one it
    // lines up behind the word: SELECT gives 6 + 1 = 7. Both are added to the base indent.
    m_state.ListIndent =
        Blanks(m_state.ClauseBreak ? m_options.ListIndent : m_parser.Current.Text.size() + 1) + m_state.BaseIndent;
}

/// A token that is not formatted is part of a subquery that stays on the line of its bracket.
TPiece TQueryLayout::Compose(bool formatted)
{
    // Separator and CasedText read AtLineStart and the open CASEs, so they must run before the
    // state changes below.
    TPiece piece{Separator(), CasedText()};
    const bool atLineStart = std::exchange(m_state.AtLineStart, false);
    switch (m_parser.Current.Kind) {
    case bkSection:
        if (formatted)
            ComposeSection(piece);
        break;
    case bkJoin:
        // A join gets its own line only in FROM, and not directly after a comment.
        piece.NewLine = formatted && m_state.Clause == bkFrom && BreaksLists() && !m_parser.Previous.IsComment();
        if (!piece.NewLine)
            piece.Lead = " ";
        break;
    case bkComma:
        ComposeComma(piece, formatted);
        break;
    case bkOpenBracket:
        ComposeOpenBracket(piece, formatted);
        break;
    case bkCloseBracket:
        // A lead longer than one space is an indent for a bracket on its own line and must
        // survive; otherwise the bracket closes up to the text.
        if (!Has(opSpaceIntoBracket) && !(Has(opFormatSubQuery) && piece.Lead.size() > 1))
            piece.Lead.clear();
        break;
    case bkLogical:
        ComposeLogical(piece, formatted);
        break;
    case bkLineComment:
    case bkBlockComment:
        ComposeComment(piece);
        break;
    case bkCase:
    case bkWhen:
    case bkElse:
    case bkEndWord:
        ComposeCaseWord(piece, formatted, atLineStart);
        break;
    default:
        break;
    }
    // A comment may have ended the line where the layout would not have.
    if (m_output.PendingBreak() && !piece.NewLine && piece.Lead.size() <= 1)
        piece.Lead = m_state.ListIndent;
    // Keeps a line start that the token itself has set and adds one that only the next token calls
    // for.
    m_state.AtLineStart = m_state.AtLineStart || NextStartsLine(formatted);
    return piece;
}

QString TQueryLayout::Separator() const
{
    if (m_state.AtLineStart && m_state.ClauseBreak && m_state.ClauseInLine)
        return m_state.ListIndent;
    if (m_parser.Previous.Kind == bkOpenBracket && !Has(opSpaceIntoBracket) && !m_state.AtLineStart)
        return {};
    if (!m_state.AtLineStart)
        return " ";
    // A bracket that a set operator follows goes under its opening bracket, if that column is
    // known; a negative value means it is not.
    const bool underBracket = m_state.SubQueryPending && m_parser.Current.Kind == bkCloseBracket;
    return underBracket && m_output.BracketColumn() >= 0 ? Blanks(m_output.BracketColumn()) : m_state.ListIndent;
}

QString TQueryLayout::CasedText() const
{
    const TBigToken& token = m_parser.Current;
    if (token.Kind == bkName)
        return ApplyCase(token.Text, m_options.CaseIdentifier);
    // END counts as a reserved word only while a CASE is open. Literals and other tokens keep
    // their spelling.
    const bool isReserved = IsAnyOf(token.Kind, {bkSection, bkKeyword, bkJoin, bkLogical, bkCase, bkWhen, bkElse})
                            || (token.Kind == bkEndWord && !m_state.CaseIndents.empty());
    return isReserved ? ApplyCase(token.Text, m_options.CaseReservedWord) : token.Text;
}

/// A comment that follows stays on the line.
bool TQueryLayout::BreaksLists() const
{
    return !m_state.ClauseInLine && !m_parser.Lookahead.IsComment();
}

void TQueryLayout::ComposeSection(TPiece& piece)
{
    const TBigToken& next = m_parser.Lookahead;
    // After a comment the section word stays on that line, unless the comment has ended it.
    piece.NewLine = m_output.PendingBreak() || !m_parser.Previous.IsComment();
    piece.Lead = m_state.BaseIndent;
    m_state.AtLineStart = m_state.ClauseBreak && !next.IsComment();
    // A section word that follows directly starts a line by itself and needs no break here.
    piece.BreakAfter = m_state.AtLineStart && next.Kind != bkSection;
}

void TQueryLayout::ComposeComma(TPiece& piece, bool formatted)
{
    piece.Lead.clear();
    // In "a, f(b, c)" only the first comma is at depth 0 and breaks the line.
    piece.BreakAfter = m_state.AtLineStart = formatted && m_state.BracketDepth == 0 && BreaksLists();
}

void TQueryLayout::ComposeOpenBracket(TPiece& piece, bool formatted) const
{
    const TBigToken& previous = m_parser.Previous;
    // After an operand or operator a subquery's bracket moves to its own line; after a keyword,
    // comma or another bracket it stays.
    const bool followsOperand =
        !previous.IsComment()
        && !IsAnyOf(previous.Kind, {bkSection, bkKeyword, bkComma, bkOpenBracket, bkCloseBracket, bkLogical});
    if (formatted && followsOperand && !m_state.ClauseInLine && IsWord(m_parser.Lookahead.Text, "SELECT")) {
        piece.NewLine = true;
        piece.Lead = m_state.ListIndent;
    } else if (previous.Kind == bkName && !Has(opSpaceBeforeBracket)) {
        piece.Lead.clear();
    }
}

void TQueryLayout::ComposeLogical(TPiece& piece, bool formatted)
{
    if (!formatted || m_state.Clause != bkWhere || m_state.ClauseInLine) {
        piece.Lead = " ";
        return;
    }
    const TOrAndOption place = m_options.OptionOrAnd;
    // Full breaks before and after the word, Left only before it and Right only after it. The
    // break after it is dropped if a comment follows.
    piece.NewLine = place != opOrAndRight;
    if (place == opOrAndFull)
        piece.Lead += u' ';
    piece.BreakAfter = m_state.AtLineStart = place != opOrAndLeft && BreaksLists();
}

void TQueryLayout::ComposeComment(TPiece& piece)
{
    if (m_parser.Current.Kind == bkLineComment) {
        // A line comment keeps its place from the source, but whatever comes next has to start a
        // new line, or it would become part of the comment.
        piece.NewLine = m_parser.Current.NewLineBefore;
        m_state.AtLineStart = true;
    } else if (!m_state.ClauseInLine && !IsAnyOf(m_parser.Lookahead.Kind, {bkComma, bkCloseBracket, bkSemicolon})) {
        piece.BreakAfter = m_state.AtLineStart = true;
    }
}

void TQueryLayout::ComposeCaseWord(TPiece& piece, bool formatted, bool atLineStart)
{
    const bool laidOut = formatted && !m_state.ClauseInLine;
    const TBigTokenKind kind = m_parser.Current.Kind;
    std::vector<qsizetype>& indents = m_state.CaseIndents;
    if (kind == bkCase) {
        // Stores the column for WHEN. With 7 characters on the line and a lead of 1, CASE stands
        // at 8 and 10 is stored, so WHEN and ELSE go to 10 and END returns to 8. At a line start
        // the length of the old line does not count.
        indents.push_back((atLineStart ? 0 : m_output.LineLength()) + piece.Lead.size() + NestedIndent);
        return;
    }
    // WHEN, ELSE or END without an open CASE stays on the line, as there is no column to align it
    // with.
    piece.NewLine = laidOut && !indents.empty();
    piece.Lead = piece.NewLine ? Blanks(indents.back() - (kind == bkEndWord ? NestedIndent : 0)) : " ";
    // Popping last lets END use its own column; the next word then belongs to the enclosing CASE.
    if (kind == bkEndWord && !indents.empty())
        indents.pop_back();
}

bool TQueryLayout::NextStartsLine(bool formatted) const
{
    const TBigToken& next = m_parser.Lookahead;
    // Whether a line comment starts a line is decided by the source, even in unformatted parts.
    if (next.Kind == bkLineComment)
        return next.NewLineBefore;
    if (!formatted || m_state.ClauseInLine)
        return false;
    return (next.Kind == bkJoin && m_state.Clause == bkFrom)
           || (next.Kind == bkLogical && m_options.OptionOrAnd != opOrAndRight);
}

} // namespace quillon::sqlformat
