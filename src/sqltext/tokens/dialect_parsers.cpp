/*
 * Sets up the shared recogniser for each dialect with further clause words and word sequences, and
 * for Oracle also decides which stretches of a script are not SQL. There, ClassifyToken offers a
 * token to three readers in turn; one that accepts it moves the tokenizer past the whole stretch
 * and sets the kind. What none accepts goes to the base class and then to FollowStatement, which
 * keeps the flags that the readers test for the next token.
 */
#include "sqltext/tokens/dialect_parsers.h"

#include "sqltext/script/statement_scanner.h"
#include "sqltext/tokens/dialect_tokenizers.h"
#include "sqltext/tokens/ora_tokenizer.h"
#include "sqltext/tokens/script_lines.h"
#include "sqltext/word_set.h"

namespace quillon {
namespace {

/// Whether a literal or a comment may start on the line and go on after it.
bool MayLeaveTextOpen(QStringView line)
{
    TOraTokenizer tokenizer;
    tokenizer.AttachText(line);
    while (!tokenizer.NextToken().Is(tkEnd)) {
        if (!tokenizer.Token().Terminated)
            return !tokenizer.Token().Text.startsWith(u"--");
    }
    return false;
}

QStringView FirstWordOf(QStringView text)
{
    text = text.trimmed();
    // Stops at the first character that is no letter or digit, so "WITH(" gives "WITH", and a text
    // that starts with a sign gives an empty word.
    const auto end = std::ranges::find_if(text, [](QChar character) { return !character.isLetterOrNumber(); });
    return text.first(end - text.begin());
}

} // namespace

TSimpleOraSQlParser::TSimpleOraSQlParser() : TSimpleSqlParser(std::make_unique<TOraTokenizerEx>())
{
    TabSize = 1;
    AddSectionWords(u"MINUS,MODEL");
    AddSequence("SELECT,INTO", bkSection, bkInto);
    AddSequence("INSERT,INTO", bkSection, bkInsert);
    AddSequence("FOR,UPDATE", bkSection, bkClause);
    // Words in brackets are optional and bars separate alternatives, so this one entry covers
    // JOIN, INNER JOIN and NATURAL INNER JOIN.
    AddSequence("[NATURAL],[INNER],JOIN", bkJoin, bkClause);
    AddSequence("CROSS,JOIN", bkJoin, bkClause);
    AddSequence("[NATURAL],FULL|LEFT|RIGHT,[OUTER],JOIN", bkJoin, bkClause);
    // TOraSelectParser relies on the sections of these last three entries: each of them opens its
    // group part.
    AddSequence("START,WITH", bkSection, bkHierarchy);
    AddSequence("CONNECT,BY,[NOCYCLE]", bkSection, bkHierarchy);
    AddSequence("UNION|MINUS|INTERSECT", bkSection, bkSetOperator);
}

void TSimpleOraSQlParser::ClassifyToken(TBigToken& token)
{
    // A copy, because the base class may move the tokenizer on before FollowStatement gets the
    // word.
    const TToken raw = Tokenizer().Token();
    // Current is still the token before this one. None there means that a new text begins, and
    // flags left from an earlier text must not reach it.
    if (Current.Kind == bkNone) {
        m_atStatementStart = true;
        m_awaitsFirstWord = m_inCreate = false;
    }
    const QStringView text = Tokenizer().Text();
    token.IsEndLine = (raw.Text == u"/" && IsSlashLine(text, raw.Position - 1))
                      || (raw.Text == u"." && IsLoneCharacterLine(text, raw.Position - 1));
    token.IsLineContinuation = raw.Text == u"-" && IsLineContinuation(text, raw.Position - 1);
    // The first reader that accepts the token wins, and FollowStatement is then passed over, so a
    // reader has to leave the flags right itself. An end line is kept from the readers because it
    // must reach FollowStatement to close the statement.
    if (!token.IsEndLine && (ReadCommandLine(token) || ReadOtherLine(token) || ReadForeignText(token)))
        return;

    TSimpleSqlParser::ClassifyToken(token);
    if (!token.IsComment())
        FollowStatement(token, raw.Text);
}

/// Keeps up with the splitter: a semicolon ends a statement unless it is a block, which ends at its slash line.
void TSimpleOraSQlParser::FollowStatement(const TBigToken& token, QStringView word)
{
    if (token.IsEndLine) {
        m_atStatementStart = true;
        m_awaitsFirstWord = false;
    } else if (token.Kind == bkSemicolon) {
        m_statement.Finish();
        // The classifier may still describe the block before a slash line when a stray semicolon
        // follows, so a start that is already known has to be kept. Otherwise a semicolon after
        // SELECT starts a new statement, and one inside BEGIN ... END does not.
        m_atStatementStart = m_atStatementStart || m_awaitsFirstWord || !m_statement.IsBlock();
        m_awaitsFirstWord = false;
    } else if (m_atStatementStart && (word.startsWith(u'/') || word == u".")) {
        // The splitter passes over them before the first word.
    } else if (m_atStatementStart || m_awaitsFirstWord) {
        if (m_atStatementStart)
            m_inCreate = IsWord(word, "CREATE");
        // A label stands before the block that it names.
        m_statement.Start(word.startsWith(u"<<") ? u"DECLARE" : word);
        // The word after the bracket starts the classifier anew. In "((SELECT" both brackets keep
        // the flag set, and SELECT then decides the kind.
        m_awaitsFirstWord = word == u"(";
        m_atStatementStart = false;
    } else if (m_statement.NeedsClassification()) {
        m_statement.AddWord(word);
    }
}

bool TSimpleOraSQlParser::ReadCommandLine(TBigToken& token)
{
    const TToken& raw = Tokenizer().Token();
    // Asked only at the start of a statement and not after its opening bracket, where the same
    // word belongs to a query.
    const ScriptCommand command = m_atStatementStart && !raw.Is(tkComment)
                                      ? CommandAt(Tokenizer().Text(), raw.Position - 1)
                                      : ScriptCommand::None;
    if (command == ScriptCommand::None)
        return false;

    // The same words start assignments, and in a query its clauses. A quote on the line opens nothing, as in SQL*Plus,
    // which reads the line as it stands.
    const QStringView text = Tokenizer().Text();
    const qsizetype end = FindLineEnd(text, raw.Position);
    const QStringView rest = text.first(end).sliced(Tokenizer().SavePosition().Offset);
    const QStringView next = FirstWordOf(rest);
    if (rest.trimmed().startsWith(u":=") || (IsWord(raw.Text, "START") && IsWord(next, "WITH"))
        || (IsWord(raw.Text, "CONNECT") && IsWord(next, "BY")))
        return false;
    const qsizetype commandEnd = FindCommandEnd(text, raw.Position - 1, command);
    // The line end is taken along where there is one: for "SET ECHO ON" with its line end at
    // offset 11 the tokenizer goes on at 12. The kind tells the two cases apart: a line comment
    // includes its line end, a block comment at the end of the text has none.
    Tokenizer().SkipTo(std::min(commandEnd + 1, text.size()));
    token.Kind = commandEnd < text.size() ? bkLineComment : bkBlockComment;
    return true;
}

/// SQL*Plus hands such a statement to the server as its line, or up to its semicolon, which stays a token of its own.
bool TSimpleOraSQlParser::ReadOtherLine(TBigToken& token)
{
    const TToken& raw = Tokenizer().Token();
    if (!(m_atStatementStart || m_awaitsFirstWord) || raw.Is(tkComment) || raw.Is(tkEnd))
        return false;
    const QStringView text = Tokenizer().Text();
    const qsizetype end = FindOtherStatementEnd(text, raw.Position - 1, m_awaitsFirstWord);
    if (end < 0)
        return false;
    const qsizetype lineEnd = FindLineEnd(text, end);
    // In "SELEC 1; SELECT 2" the end is 7, and the semicolon there stays to be read as a token.
    // The token also stops early when the rest of the line opens a comment or literal that goes on
    // below, since skipping the line would cut that in two.
    if ((end < text.size() && text[end] == u';') || MayLeaveTextOpen(text.sliced(end, lineEnd - end))) {
        Tokenizer().SkipTo(end);
        token.Kind = bkBlockComment;
    } else {
        Tokenizer().SkipTo(std::min(lineEnd + 1, text.size()));
        token.Kind = lineEnd < text.size() ? bkLineComment : bkBlockComment;
    }
    // The statement has ended, or ends at the semicolon that follows.
    m_atStatementStart = true;
    m_awaitsFirstWord = false;
    return true;
}

bool TSimpleOraSQlParser::ReadForeignText(TBigToken& token)
{
    const TToken& raw = Tokenizer().Token();
    // Current holds the word before the one at hand, so each test spans two tokens. Outside a
    // CREATE statement the same pair is ordinary text.
    const bool isJava = IsWord(Current.Text, "JAVA") && IsWord(raw.Text, "SOURCE");
    const bool isWrapped = IsWord(Current.Text, "WRAPPED") && IsOneOf(raw.Text, {"A000000", "0"});
    if (!m_inCreate || !(isJava || isWrapped))
        return false;

    const QStringView text = Tokenizer().Text();
    qsizetype end = FindSlashLine(text, raw.Position);
    // The blanks before the slash line stay outside the string. The loop stops at the word at hand
    // at the latest, and the slash line is still to come as the token that ends the statement.
    while (text[end - 1] <= u' ')
        --end;
    Tokenizer().SkipTo(end);
    token.Kind = bkString;
    return true;
}

TSimpleMSSQLParser::TSimpleMSSQLParser() : TSimpleSqlParser(std::make_unique<TMSSQLTokenizerEx>())
{
    AddSectionWords(u"OPTION");
    AddSequence("INSERT,INTO", bkSection, bkInsert);
}

TSimpleMySQLParser::TSimpleMySQLParser() : TSimpleSqlParser(std::make_unique<TMySQLTokenizer>())
{
    AddSectionWords(u"LIMIT");
    // Each pair has a kind of its own, which keeps the end of an inner IF or loop apart from the
    // plain END of a block.
    AddSequence("END,IF", bkEndIf);
    AddSequence("END,LOOP", bkEndLoop);
    AddSequence("INSERT,INTO", bkSection, bkInsert);
    AddSequence("END,REPEAT", bkEndRepeat);
    AddSequence("END,CASE", bkEndCase);
    AddSequence("END,WHILE", bkEndWhile);
}

TSimpleIBParser::TSimpleIBParser() : TSimpleSqlParser(std::make_unique<TIBTokenizerEx>())
{
    AddSectionWords(u"PLAN");
    AddSequence("INSERT,INTO", bkSection, bkInsert);
}

TSimplePgSQlParser::TSimplePgSQlParser() : TSimpleSqlParser(std::make_unique<TPgSQLTokenizer>())
{
    AddSectionWords(u"LIMIT");
    AddSequence("END,IF", bkEndIf);
    AddSequence("END,LOOP", bkEndLoop);
    AddSequence("SELECT,INTO", bkSection, bkInto);
    AddSequence("INSERT,INTO", bkSection, bkInsert);
    // ALL is taken into the operator, so "EXCEPT ALL" counts as one set operator.
    AddSequence("INTERSECT|EXCEPT,[ALL]", bkSection, bkSetOperator);
}

void TSimplePgSQlParser::SetDollarQuoting(bool value)
{
    // The cast holds because the constructor installs this very tokenizer. With the value off,
    // "$$" opens no literal and the text behind it is read as ordinary tokens.
    static_cast<TPgSQLTokenizer&>(Tokenizer()).DollarQuoting = value;
}

void TSimplePgSQlParser::ReadName()
{
    TSimpleSqlParser::ReadName();
    // The tokenizer delivers %TYPE as one token, which joins the name here, as in "emp.name%TYPE".
    // Peeking first leaves anything else unread.
    if (IsOneOf(Tokenizer().PeekToken().Text, {"%TYPE", "%ROWTYPE"}))
        Tokenizer().NextToken();
}

TSimpleDB2SQLParser::TSimpleDB2SQLParser() : TSimpleSqlParser(std::make_unique<TDB2Tokenizer>())
{
    AddSequence("SELECT,INTO", bkSection, bkInto);
    // Only the pair is a clause; a FETCH that reads from a cursor does not match it.
    AddSequence("FETCH,FIRST", bkSection, bkClause);
    AddSequence("[INNER],JOIN", bkJoin, bkClause);
    AddSequence("FULL|LEFT|RIGHT,[OUTER],JOIN", bkJoin, bkClause);
}

} // namespace quillon
