/*
 * Lays out MySQL statements with a stack of open blocks in place of the common block level.
 * FormatToken sends each token to a running query, to the open statement or straight to the
 * output. For a statement piece the order is fixed: OpenBlock, FormatDDLToken, CloseBlock, so that
 * a block's first and last words are both laid out while it is on the stack. A piece that ends its
 * line leaves the indent of the next one in m_nextIndent.
 */
#include "sqltext/format/mysql_format.h"

#include "sqltext/tokens/dialect_parsers.h"

namespace quillon {

using sqlformat::Blanks;

namespace {

// Bounds the stack. Blocks beyond it are not recorded, so deeper code stops moving right.
constexpr size_t MaxBlocks = 200;
constexpr qsizetype ClauseIndent = 2;
constexpr qsizetype ColumnIndent = 3;
constexpr qsizetype CharacteristicIndent = 4;
constexpr qsizetype ParameterIndent = 8;

} // namespace

TMySQLFormat::TMySQLFormat() : TSQLFormat(std::make_unique<TSimpleMySQLParser>(), u"LOOP") {}

void TMySQLFormat::StartRun()
{
    // Also runs after each finished statement, so that no block or indent reaches the next one.
    m_blocks.clear();
    m_nextIndent = 0;
}

void TMySQLFormat::FormatToken()
{
    // Ending the query first lets the semicolon go on to FormatStatementPiece, which may have to
    // close the statement. Outside a statement the query deals with it itself.
    if (Kind() != skNone && Is({";"}))
        Query.End();
    if (Query.InQuery()) {
        ContinueQuery();
    } else if (IsQueryStart() && Options.Option.Contains(TOption::opFormatQuery)) {
        // Within a statement the query either starts the line that the last piece asked for or
        // follows after one space.
        if (Kind() == skNone)
            StartQuery();
        else
            Query.Start({Output.PendingBreak() ? Blanks(m_nextIndent) : " "}, std::max(BodyIndent(), m_nextIndent));
    } else if (Kind() != skNone) {
        FormatStatementPiece();
    } else if (Is({"CREATE", "DROP", "ALTER"})) {
        StartStatement();
    } else {
        Output.Copy();
    }
}

void TMySQLFormat::StartStatement()
{
    // CREATE TABLE is known at once from the next word. Other CREATE statements stay skCreate
    // until LayOutHeading meets the word for their object.
    SetKind(Is({"DROP"}) ? skDrop : Is({"ALTER"}) ? skAlter : Precedes({"TABLE"}) ? skTable : skCreate);
    Output.Add({.Text = Parser->Current.Text, .NewLine = Parser->Current.NewLineBefore});
}

void TMySQLFormat::FormatStatementPiece()
{
    OpenBlock();
    Output.Add(FormatDDLToken());
    // A semicolon inside a body only separates its statements.
    const bool endsStatement = Is({";"}) && !InBody();
    CloseBlock();
    if (endsStatement) {
        ResetStatement();
        StartRun();
    }
}

bool TMySQLFormat::InBody() const
{
    // Parameters, characteristics and the RETURNS type are parts of the heading, although they use
    // the same stack.
    return Top() != Block::None && Top() != Block::Characteristics && Top() != Block::Parameters
           && Top() != Block::Returns;
}

bool TMySQLFormat::ClosesTop(const TBigToken& token) const
{
    // CASE is listed twice because an expression ends with END and a statement with END CASE.
    constexpr std::pair<Block, TBigTokenKind> closings[] = {
        {Block::If, bkEndIf},     {Block::Repeat, bkEndRepeat}, {Block::Begin, bkEndWord}, {Block::Case, bkEndCase},
        {Block::Case, bkEndWord}, {Block::Loop, bkEndLoop},     {Block::While, bkEndWhile}};
    return std::ranges::find(closings, std::pair(Top(), token.Kind)) != std::end(closings);
}

void TMySQLFormat::Push(Block block)
{
    if (m_blocks.size() < MaxBlocks)
        m_blocks.push_back(block);
}

void TMySQLFormat::OpenBlock()
{
    constexpr std::pair<std::string_view, Block> openings[] = {{"BEGIN", Block::Begin}, {"IF", Block::If},
                                                               {"WHILE", Block::While}, {"REPEAT", Block::Repeat},
                                                               {"CASE", Block::Case},   {"LOOP", Block::Loop}};
    // IF EXISTS and IF NOT EXISTS in the heading open no block, whereas IF NOT in a body does.
    if (!IsIn({skProcedure, skFunction, skTrigger, skEvent})
        || (Is({"IF"}) && Precedes({"EXISTS", "NOT"}) && !InBody()))
        return;
    if (Is({"RETURNS"}) && Top() == Block::Characteristics)
        Push(Block::Returns);
    // Only the first bracket finds the stack empty; that of a later varchar(20) meets the
    // characteristics block.
    if (Is({"("}) && m_blocks.empty() && IsIn({skProcedure, skFunction}))
        Push(Block::Parameters);
    for (const auto& [word, block] : openings) {
        if (!Is({word}))
            continue;
        // The first block of the body replaces those of the heading, so BEGIN stands at depth 1
        // with or without parameters.
        if (!InBody())
            m_blocks.clear();
        Push(block);
    }
}

void TMySQLFormat::CloseBlock()
{
    // Neither test passes on an empty stack, which makes pop_back valid. RETURNS ends one token
    // early, when the next word starts another characteristic.
    if (ClosesTop(Parser->Current)
        || (Top() == Block::Returns && Precedes({"DETERMINISTIC", "NOT", "NO", "SQL", "COMMENT"})))
        m_blocks.pop_back();
    else if (Top() == Block::Parameters && Is({")"}) && ParenLevel == 0)
        m_blocks.back() = Block::Characteristics;
}

qsizetype TMySQLFormat::BodyIndent(int levelsOut) const
{
    // With BEGIN and IF open the indent is 4, and one level out it is 2.
    return InBody() ? ClauseIndent * (std::ssize(m_blocks) - levelsOut) : 0;
}

void TMySQLFormat::StartLine(TPiece& piece, qsizetype indent)
{
    piece.NewLine = true;
    piece.Lead = Blanks(indent);
}

void TMySQLFormat::EndLine(TPiece& piece, qsizetype nextIndent)
{
    piece.BreakAfter = true;
    m_nextIndent = nextIndent;
}

TSQLFormat::TPiece TMySQLFormat::FormatDDLToken()
{
    const bool attached = Is({";", ",", ")"}) || Follows({"("}) || (Is({"("}) && Kind() != skTable);
    // A break asked for by the last piece outweighs the spacing rules, so even an attached token
    // then gets the indent.
    TPiece piece{Output.PendingBreak() ? Blanks(m_nextIndent) : attached ? "" : " ", Parser->Current.Text};
    if (InBody())
        LayOutBody(piece);
    else if (Is({";"}))
        EndLine(piece, 0);
    else
        LayOutHeading(piece);
    return piece;
}

void TMySQLFormat::LayOutBody(TPiece& piece)
{
    // The block is still on the stack here, hence one level out. Closing words and ELSE move only
    // if a line has just ended, which keeps a short CASE expression on its line.
    if (Is({"BEGIN"}) || (Output.PendingBreak() && (ClosesTop(Parser->Current) || Is({"ELSE", "ELSEIF"}))))
        StartLine(piece, BodyIndent(1));
    else if (Is({"WHEN"}) && Top() == Block::Case)
        StartLine(piece, BodyIndent());
    if (Is({";", "BEGIN", "THEN", "ELSE", "REPEAT", "LOOP", "DO"}) || (Is({"FOR"}) && Follows({"CURSOR"})))
        EndLine(piece, BodyIndent());
}

void TMySQLFormat::LayOutHeading(TPiece& piece)
{
    switch (Kind()) {
    case skCreate:
        DetectCreatedKind({{"VIEW", skView},
                           {"PROCEDURE", skProcedure},
                           {"FUNCTION", skFunction},
                           {"TRIGGER", skTrigger},
                           {"EVENT", skEvent}});
        break;
    case skAlter:
        if (TokensSinceKind() == 2) // ALTER TABLE name
            EndLine(piece, 0);
        break;
    case skTable:
        // Level 1 is the column list itself; the comma of decimal(10,2) is at level 2 and does not
        // break.
        if (ParenLevel == 1 && Is({"(", ","}))
            EndLine(piece, ColumnIndent);
        else if (ParenLevel == 0 && Is({")"}))
            StartLine(piece, 0);
        break;
    case skView:
        if (Is({"AS"})) {
            // Both calls together put AS alone on its line.
            StartLine(piece, 0);
            EndLine(piece, ClauseIndent);
        }
        break;
    case skTrigger:
        if (Is({"BEFORE", "AFTER"}) || (Is({"FOR"}) && Precedes({"EACH"})))
            StartLine(piece, ClauseIndent);
        break;
    case skEvent:
        if (Is({"ON", "ENABLE", "DISABLE", "DO"}))
            StartLine(piece, Is({"DO"}) ? 0 : ClauseIndent);
        if (Is({"DO"}))
            EndLine(piece, ClauseIndent);
        break;
    default:
        // DROP arrives here too, but with no block open it gets no line breaks.
        LayOutRoutine(piece);
    }
}

void TMySQLFormat::LayOutRoutine(TPiece& piece)
{
    if (Top() == Block::Parameters) {
        // A parameter without a mode word stays on the current line.
        if (Is({"IN", "OUT", "INOUT"}))
            StartLine(piece, ParameterIndent);
        else if (Is({")"}) && ParenLevel == 0)
            StartLine(piece, CharacteristicIndent);
    } else if (Top() != Block::None) {
        // NOT DETERMINISTIC breaks before NOT only, and SQL counts just in SQL SECURITY, not in
        // CONTAINS SQL.
        const bool startsCharacteristic =
            Is({"RETURNS", "LANGUAGE", "NOT", "CONTAINS", "NO", "READS", "MODIFIES", "COMMENT"})
            || (Is({"DETERMINISTIC"}) && !Follows({"NOT"})) || (Is({"SQL"}) && Precedes({"SECURITY"}));
        if (startsCharacteristic)
            StartLine(piece, CharacteristicIndent);
    }
}

} // namespace quillon
