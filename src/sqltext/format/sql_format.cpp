/*
 * Tokens are taken one at a time, and each statement's kind decides how its tokens are written: by
 * the query layout, as an unchanged copy or by the block and list rules here. FormatFrom drives
 * the run; FormatToken updates the kind, writes the token and only then moves on to the kind that
 * follows it. A stack keeps the kinds of enclosing statements, so that a block goes on after a
 * statement inside it. The virtual word tests read the parser's current, previous and next token,
 * so they hold only for the token in hand.
 */
#include "sqltext/format/sql_format.h"

#include "foundation/text.h"

namespace quillon {

using sqlformat::Blanks;

namespace {

constexpr int IndentStep = 2;
constexpr int ListIndentStep = 4;

// The first line feed decides for the whole text, and text without one gets CrLf: "a\nb\r\n"
// yields "\n".
QString LineEndOf(const QString& text)
{
    const qsizetype lineFeed = text.indexOf(u'\n');
    return lineFeed < 0 || text.first(lineFeed).endsWith(u'\r') ? CrLf : "\n";
}

} // namespace

// Query is built from Options, Parser and Output, and Output from Parser, so the class has to
// declare them before their users. The parser must not be null.
TSQLFormat::TSQLFormat(std::unique_ptr<TSimpleSqlParser> parser, QStringView blockWords)
    : Parser(std::move(parser)), Output(*Parser), Query(Options, *Parser, Output), m_blockWords(blockWords)
{
}

QString TSQLFormat::FormatFrom(qsizetype column, const QString& text)
{
    Parser->TabSize = Options.TabSize;
    Parser->SetSQL(text);
    Output.Clear();
    Output.LineEnd = Options.LineEnd.isEmpty() ? LineEndOf(text) : Options.LineEnd;
    Output.WrapIndent = Blanks(Options.ListIndent);
    m_startColumn = column;
    ResetStatement();
    StartRun();

    for (Parser->Next(); Parser->Current.Kind != bkEnd; Parser->Next()) {
        const TBigTokenKind kind = Parser->Current.Kind;
        // The bracket is counted before it is written: in "(a)" the opening bracket and "a" see
        // level 1, the closing one sees 0. An unmatched closing bracket leaves the level at 0.
        ParenLevel = std::max(ParenLevel + (kind == bkOpenBracket) - (kind == bkCloseBracket), 0);
        Output.RightMargin = GetRightMargin();
        FormatToken();
    }

    const TBigToken& last = Parser->Previous;
    if (last.Kind == bkNone)
        return {};
    // A line comment's token includes its line end, which the builder holds back. Going back by
    // that length lets the source's own ending follow: for "-- a\n" the slice starts at 4 and adds
    // "\n".
    const qsizetype lineEndLength = last.Text.size() - sqlformat::TextWithoutLineEnd(last).size();
    return Output.Text() + text.sliced(last.EndPos - 1 - lineEndLength);
}

void TSQLFormat::FormatToken()
{
    // Asked before the update, so the kind is the one that earlier tokens have set. StartQuery
    // then works with the kind and block level that include this token.
    const bool isQuery = IsQueryStart() && Options.Option.Contains(TOption::opFormatQuery);
    UpdateStatementKind();
    if (Query.InQuery())
        ContinueQuery();
    else if (isQuery)
        StartQuery();
    else if (IsIn({skNone, skVerbatim}))
        Output.Copy();
    else
        FormatStatementToken();
    // Waiting until the token is written lets a closing END or ";" be laid out as part of what it
    // ends.
    SetKind(m_kindAfterToken);
    // The query ends one token early, so that the end line is not written as part of it. The reset
    // comes after SetKind, which would otherwise bring a kind back.
    if (Parser->Lookahead.IsEndLine)
        Query.End();
    if (Parser->Current.IsEndLine)
        ResetStatement();
}

void TSQLFormat::ResetStatement()
{
    Query.End();
    m_kind = skNone;
    m_kindStack.clear();
    BlockLevel = ParenLevel = 0;
    List = ListState::Outside;
}

bool TSQLFormat::IsQueryStart() const
{
    // After ALTER or REVOKE these words are no query: in REVOKE SELECT the kind is skAlter, and
    // SELECT stays a plain word.
    constexpr TBigTokenKind starts[] = {bkSelect, bkInsert, bkUpdate, bkDelete, bkExecute};
    return std::ranges::find(starts, Parser->Current.Section) != std::end(starts) && m_kind != skAlter
           && CanFormatQuery();
}

bool TSQLFormat::IsQueryEndWord() const
{
    const TBigToken& next = Parser->Lookahead;
    return m_blockWords.Contains(next.Text) || next.Kind == bkEndLoop || next.Kind == bkEndIf;
}

void TSQLFormat::StartQuery()
{
    const TBigToken& token = Parser->Current;
    if (m_kind == skNone) {
        Query.Start({token.Spaces}, std::nullopt, m_startColumn);
    } else {
        // EXECUTE stays on its line unless the source broke it there. In CREATE VIEW v AS SELECT,
        // the SELECT has raised BlockLevel to 1 and starts a new line after two blanks.
        const bool newLine = token.NewLineBefore || Is({"SELECT", "INSERT", "UPDATE", "DELETE"});
        Query.Start({.Lead = newLine ? BlockIndent() : " ", .NewLine = newLine}, IndentStep * BlockLevel);
    }
}

void TSQLFormat::ContinueQuery()
{
    Query.Continue();
    if (IsQueryEndWord())
        Query.End();
}

bool TSQLFormat::IsIn(std::initializer_list<TFormatStatementKind> kinds) const
{
    return std::ranges::find(kinds, m_kind) != kinds.end();
}

bool TSQLFormat::IsObjectWordOf(TKindWords words) const
{
    return Follows({"CREATE", "ALTER", "DROP"})
           && std::ranges::any_of(words, [this](const TKindWord& row) { return Is({row.Word}); });
}

bool TSQLFormat::IsWordOfKind(const TKindWordSets& table) const
{
    return std::ranges::any_of(
        table, [this](const auto& row) { return row.first == m_kind && row.second.Contains(Parser->Current.Text); });
}

void TSQLFormat::SetKind(TFormatStatementKind kind)
{
    // Setting the same kind again must not restart the token count.
    if (kind == m_kind)
        return;
    m_kind = kind;
    m_kindTokenCount = Parser->TokenCount();
}

void TSQLFormat::PushKind()
{
    if (m_kind != skNone)
        m_kindStack.push_back(m_kind);
}

TFormatStatementKind TSQLFormat::PopKind()
{
    if (m_kindStack.empty())
        return skNone;
    const TFormatStatementKind kind = m_kindStack.back();
    m_kindStack.pop_back();
    return kind;
}

void TSQLFormat::UpdateStatementKind()
{
    m_kindBeforeToken = m_kind;
    if (Is({"CREATE"}) || IsAlterWord()) {
        // With COMMIT; in a block, COMMIT pushes skBlock and the ";" pops it again.
        PushKind();
        SetKind(Is({"CREATE"}) ? skCreate : skAlter);
    } else if (Is({"DROP"})) {
        SetKind(skDrop);
    } else if (IsBlockStartWord()) {
        // Only a nested block saves the kind. The BEGIN of a procedure replaces skProcedure, so
        // its END closes the procedure too.
        if (m_kind == skBlock)
            PushKind();
        SetKind(skBlock);
    }
    DetectObjectKind();

    m_kindAfterToken = m_kind;
    if (IsStatementEnd() && m_kind != skBlock)
        m_kindAfterToken = PopKind();
    if (IsBlockEndWord()) {
        // Inner statements that lack their ";" are dropped until the block is reached; the pop
        // after the loop then leaves the block itself.
        while (m_kindAfterToken != skBlock && !m_kindStack.empty())
            m_kindAfterToken = PopKind();
        m_kindAfterToken = PopKind();
    }
    // Runs after the object word is looked for, so VIEW as the fifth token after CREATE still
    // counts under a limit of 4. Any other fifth token turns the rest into copied text, itself
    // included.
    if (m_kind == skCreate && TokensSinceKind() > GetKindWordLimit())
        m_kind = m_kindAfterToken = skNone;
    UpdateParamListState();
    UpdateBlockLevel();
}

bool TSQLFormat::IsAlterWord() const
{
    return Is({"ALTER", "GRANT", "COMMIT", "RENAME", "REVOKE", "ROLLBACK", "SAVEPOINT"});
}

const TSQLFormat::TKindWords TSQLFormat::ObjectWords = {
    {"TABLE", skTable},       {"VIEW", skView},       {"PROCEDURE", skProcedure},   {"PROC", skProcedure},
    {"FUNCTION", skFunction}, {"TRIGGER", skTrigger}, {"CHECK", skCheck},           {"FOREIGN", skForeignKey},
    {"INDEX", skIndex},       {"TYPE", skType},       {"TABLESPACE", skTablespace}, {"SYNONYM", skSynonym},
    {"USER", skUser},         {"ROLE", skRole},       {"SEQUENCE", skSequence},     {"SCHEMA", skSchema},
    {"CLUSTER", skCluster}};

void TSQLFormat::DetectObjectKind()
{
    if (Is({"GRANT"}))
        SetKind(skGrant);
    else if (m_kind == skAlter && Is({"VIEW"}))
        SetKind(skAlterView);
    else
        DetectCreatedKind(ObjectWords);
}

void TSQLFormat::DetectCreatedKind(TKindWords words)
{
    for (const auto& [word, kind] : words) {
        // A match changes m_kind, so no later row can match.
        if (m_kind == skCreate && Is({word}))
            SetKind(kind);
    }
}

bool TSQLFormat::IsWordPair() const
{
    return IsObjectWordOf(ObjectWords)
           || IsPairOf({{"NOT", "NULL"},
                        {"PRIMARY", "KEY"},
                        {"FOREIGN", "KEY"},
                        {"ON", "UPDATE"},
                        {"ON", "DELETE"},
                        {"NO", "ACTION"},
                        {"ADD", "CONSTRAINT"},
                        {"DECLARE", "VARIABLE"},
                        {"UNIQUE", "KEY"}});
}

bool TSQLFormat::IsPairOf(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) const
{
    return std::ranges::any_of(pairs, [this](const auto& pair) { return Follows({pair.first}) && Is({pair.second}); });
}

void TSQLFormat::UpdateBlockLevel()
{
    // A new block or outermost statement counts from 0. A statement inside a block keeps the
    // block's level, which is needed again after its ";".
    if (m_kind != m_kindBeforeToken && (m_kind == skBlock || m_kindStack.empty()))
        BlockLevel = 0;
    BlockLevel += m_kind == skBlock ? IsBlockOpenWord() - IsBlockCloseWord() : Is({"SELECT"});
    if (m_kind == skNone || BlockLevel < 0)
        BlockLevel = 0;
}

void TSQLFormat::UpdateParamListState()
{
    if (m_kind == skBlock || ParenLevel > 1)
        List = ListState::Outside;
    else if (Is({"(", ")"}) || (ParenLevel == 1 && Is({","})))
        List = ListState::Punctuation;
    else
        List = List == ListState::Punctuation && !Follows({")"}) ? ListState::ElementStart : ListState::Outside;
}

void TSQLFormat::FormatStatementToken()
{
    TPiece piece = FormatDDLToken();
    // The second word of a pair gets one blank in place of the source's break: "NOT\nNULL" becomes
    // "NOT NULL".
    if (Parser->Current.NewLineBefore && List == ListState::Outside && KeepsSourceLineBreaks() && !piece.NewLine)
        piece.Lead.prepend(IsWordPair() ? " " : SourceLineBreaks() + Indents());
    Output.Add(std::move(piece));
}

TSQLFormat::TPiece TSQLFormat::FormatDDLToken()
{
    const TBigToken& token = Parser->Current;
    if (m_kind == skDeclare)
        return FormatDeclarationToken();
    if (List == ListState::Punctuation)
        return {.Text = token.Text};

    const bool breaksBefore = IsBreakBeforeWord() && (List == ListState::ElementStart || !IsWordPair());
    const QString step = Blanks(breaksBefore ? IndentStep : 0);
    // Only the extra step is returned, because FormatStatementToken puts the line breaks and the
    // indent before it.
    if (List == ListState::Outside && token.NewLineBefore && KeepsSourceLineBreaks())
        return {step, token.Text};
    if (List == ListState::ElementStart || breaksBefore || IsBlockOpenWord() || IsBlockCloseWord())
        return {Indents() + step, token.Text, true};
    return {GetDDLSeparator(), token.Text};
}

TSQLFormat::TPiece TSQLFormat::FormatDeclarationToken() const
{
    const TBigToken& token = Parser->Current;
    // Words do not run together without a lead, since the builder adds a blank between words that
    // stood apart.
    const bool bare = token.NewLineBefore || ParenLevel > 0 || Is({"DECLARE", ",", "(", ")", ";"});
    return {bare ? "" : " ", token.Text};
}

QString TSQLFormat::GetDDLSeparator() const
{
    const TBigToken& token = Parser->Current;
    if (m_kind == skBlock)
        return token.Spaces;
    return token.TouchesPrevious ? "" : " ";
}

/// At most one blank line is kept. A line comment has brought its own line end.
QString TSQLFormat::SourceLineBreaks() const
{
    return Output.LineEnd.repeated(
        std::min<qsizetype>(Parser->Current.Spaces.count(u'\n'), Output.PendingBreak() ? 1 : 2));
}

QString TSQLFormat::BlockIndent() const
{
    // BEGIN has already counted itself: at level 2 it stands at 2 blanks and its body at 4. Its
    // END has lowered the level to 1 and stands at 2 again.
    return Blanks(IndentStep * (BlockLevel - IsBlockOpenWord()));
}

/// The indents of the open blocks and brackets.
QString TSQLFormat::Indents() const
{
    if (m_kind == skBlock)
        return BlockIndent() + Blanks(IndentStep * ParenLevel);
    // Level 1 adds 4 blanks. Deeper levels add 8 where the source broke the line, however deep
    // they are, and otherwise none.
    const int depth = ParenLevel <= 1 ? ParenLevel : Parser->Current.NewLineBefore ? 2 : 0;
    return BlockIndent() + Blanks(ListIndentStep * depth);
}

} // namespace quillon
