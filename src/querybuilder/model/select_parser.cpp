/*
 * Turns the text of one SQL statement into a model of tables, fields and clauses, and holds the
 * rules by which tokens are joined into text again. SetSQL() hands the text to the scanner and
 * starts Parse(), which clears the model and calls the handler of the current State until the text
 * ends or a handler fails. The handlers read tokens through the shared Scanner and leave the stage
 * that follows in State. A subquery is cut out as text and parsed by another parser, which the
 * host Builder supplies. Initialize() has to run before any of this.
 */
#include "querybuilder/model/select_parser.h"

#include "foundation/text.h"
#include "sqltext/word_set.h"

#include <string_view>

namespace quillon {

namespace {

/// A loop of the parser that went on too long; it ends the parse with code 6.
struct EPassCountError {};

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// TQBScriptFormat

void TQBScriptFormat::SetKeywordsFormat(TQBFormatMode value)
{
    // Setting the value that is there already returns before Changed(), so a repeated assignment
    // announces nothing. The two setters below follow the same pattern.
    if (value == m_keywords)
        return;
    m_keywords = value;
    Changed(int(value));
}

void TQBScriptFormat::SetFunctionsFormat(TQBFormatMode value)
{
    if (value == m_functions)
        return;
    m_functions = value;
    Changed(int(value));
}

void TQBScriptFormat::SetAlwaysBracketConditions(bool value)
{
    if (value == m_alwaysBracket)
        return;
    m_alwaysBracket = value;
    Changed(value);
}

// Copies the fields past the setters, so no Changed() is called for the copy.
void TQBScriptFormat::Assign(const TQBScriptFormat& source)
{
    m_keywords = source.m_keywords;
    m_functions = source.m_functions;
    m_alwaysBracket = source.m_alwaysBracket;
}

QString TQBScriptFormat::Apply(TQBFormatMode mode, const QString& text)
{
    switch (mode) {
    case qfmUpperCase:
        return text.toUpper();
    case qfmLowerCase:
        return text.toLower();
    case qfmFirstUpper: {
        QString result = text;
        // An underscore starts a new word: ROW_NUMBER becomes Row_Number. The look back reads a
        // character that the loop has converted already, which does not matter, since case mapping
        // leaves an underscore as it is.
        for (qsizetype i = 0; i < result.size(); ++i)
            result[i] = i == 0 || result[i - 1] == u'_' ? result[i].toUpper() : result[i].toLower();
        return result;
    }
    default:
        return text;
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Construction

TQBSelectParser::TQBSelectParser(IQBPageHost* builder) : Builder(builder) {}

TQBSelectParser::~TQBSelectParser()
{
    // The model goes before the scanner, whose rules its items may still ask for.
    Tables.reset();
    Joins.reset();
}

// The second phase of construction. The constructor only stores the host, while SetSQL(), Clear()
// and Assign() use Scanner, Tables and the clause lists without a test, so this has to be called
// first.
void TQBSelectParser::Initialize()
{
    Scanner = CreateScanner();
    Tables = CreateTables();
    Tables->SetParser(this);
    Where = CreateWhereItems();
    Having = CreateHavingItems();
    GroupBy = std::make_unique<TQBGroupByItems>(this);
    OrderBy = std::make_unique<TQBOrderByItems>(this);
    Values = std::make_unique<TQBValuesItems>(this);
    LoadAggregates();
    LoadOperators();
    Valid = true;
    m_caseSensitiveNames = false;
    Joins = CreateJoins();
}

std::unique_ptr<TQBSQLScanner> TQBSelectParser::CreateScanner() const
{
    return TQBSQLScanner::Create();
}

std::unique_ptr<TQBTableDefs> TQBSelectParser::CreateTables() const
{
    return std::make_unique<TQBTableDefs>();
}

std::unique_ptr<TQBWhereItems> TQBSelectParser::CreateWhereItems()
{
    return std::make_unique<TQBWhereItems>(this);
}

std::unique_ptr<TQBHavingItems> TQBSelectParser::CreateHavingItems()
{
    return std::make_unique<TQBHavingItems>(this);
}

std::unique_ptr<TQBJoinDefs> TQBSelectParser::CreateJoins()
{
    return std::make_unique<TQBJoinDefs>(this);
}

void TQBSelectParser::LoadAggregates()
{
    Aggregates.Load(GetAggregateList());
    if (Builder) {
        for (const QString& name : Builder->Aggregates()) {
            // A name that the parser's own list holds is passed over, so a host that repeats a
            // built-in aggregate does not enter it twice.
            if (!Aggregates.Contains(name))
                Aggregates.Add(name);
        }
    }
}

void TQBSelectParser::LoadOperators()
{
    // Emptied first, so that loading again replaces the operators instead of adding them a second
    // time.
    Operators.Clear();
    for (const char* name : {"=", "<>", "<", ">", "<=", ">=", "LIKE", "NOT LIKE"})
        Operators.Add({name, 1, name});
    for (const char* name : {"IN", "NOT IN"})
        Operators.Add({name, 1, name, {}, "(", ")", true});
    for (const char* name : {"BETWEEN", "NOT BETWEEN"})
        Operators.Add({name, 2, name, "AND"});
    for (const char* name : {"IS NULL", "IS NOT NULL"})
        Operators.Add({name, 0, name});
}

// Empties the model and the scanner's text but keeps the settings: script format, aggregates,
// operators and error handlers stay. State and PresetErrorCode are not touched either; Parse()
// sets the one and SetSQL() resets the other.
void TQBSelectParser::Clear()
{
    Tables->Clear();
    Joins->Clear();
    Where->Clear();
    Where->GroupKind = qgkAll;
    Having->Clear();
    Having->GroupKind = qgkAll;
    GroupBy->Clear();
    OrderBy->Clear();
    Values->Clear();
    Distinct = false;
    SelectAll = false;
    UnionAll = false;
    Hint.clear();
    StatementKind = qskSelect;
    Scanner->SetText({});
    Valid = true;
}

// The source has to be another parser: Tables is emptied before the source's tables are read, so
// assigning a parser to itself would lose them. The host, the scanner's text and State are not
// taken over.
void TQBSelectParser::Assign(const TQBSelectParser& source)
{
    Tables->Clear();
    for (int i = 0; i < source.Tables->Count(); ++i)
        Tables->Add()->Assign(*source.Tables->Items(i));
    Where->Assign(*source.Where);
    // The conditions have just been filled from the source, so they are bound to this parser here;
    // Having is treated alike below.
    Where->SetParser(this);
    OrderBy->Assign(*source.OrderBy);
    Values->Entries = source.Values->Entries;
    Values->DefaultValues = source.Values->DefaultValues;
    GroupBy->Entries = source.GroupBy->Entries;
    Having->Assign(*source.Having);
    Having->SetParser(this);
    Aggregates = source.Aggregates;
    Operators = source.Operators;
    Distinct = source.Distinct;
    SelectAll = source.SelectAll;
    OnParseErrorW = source.OnParseErrorW;
    ScriptFormat.Assign(source.ScriptFormat);
    Scanner->Keywords = source.Scanner->Keywords;
}

// ---------------------------------------------------------------------------------------------------------------------
// Formatting

QString TQBSelectParser::FormatFunctionName(const QString& text) const
{
    return TQBScriptFormat::Apply(ScriptFormat.FunctionsFormat(), text);
}

QString TQBSelectParser::FormatKeyword(const QString& text) const
{
    return TQBScriptFormat::Apply(ScriptFormat.KeywordsFormat(), text);
}

// The order of the tests decides for a token of several kinds. A name or a string keeps its case
// even if a word list holds it too, and a word that is both function and keyword takes the format
// of functions.
QString TQBSelectParser::FormatToken(const QString& text, TQBTokenKinds kinds) const
{
    if (kinds & (qtkIdentifier | qtkString))
        return text;
    if (kinds & qtkFunction)
        return FormatFunctionName(text);
    if (kinds & qtkKeyword)
        return FormatKeyword(text);
    return text;
}

QString TQBSelectParser::FormatOperand(const QString& text, TQBTokenKinds kinds) const
{
    // The quote is that of the scanner's current token, so the text passed in has to be that
    // token: call this before Next() moves on.
    const QChar quote = Scanner->TokenQuote;
    if ((kinds & qtkIdentifier) || (!quote.isNull() && Scanner->IsIdentQuote(quote))) {
        // A token in identifier quotes gets them back when it lacks the identifier kind or when
        // its text needs them, with inner double quotes doubled: with the quotes of the base
        // scanner, a"b is written "a""b". Other names are left to QuoteNamePart().
        if (!(kinds & qtkIdentifier) || (!quote.isNull() && Scanner->NeedsQuotes(text)))
            return Scanner->IdentQuoteChar() + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\""))
                   + Scanner->CloseQuoteOf(Scanner->IdentQuoteChar());
        return Scanner->QuoteNamePart(text);
    }
    if (kinds & qtkString)
        return Scanner->StringQuoteChar() + text + Scanner->StringQuoteChar();
    return text;
}

bool TQBSelectParser::NeedsSpace(const QString& previous, const QString& current, TQBTokenKinds currentKinds,
                                 TQBTokenKinds previousKinds) const
{
    if (previousKinds == 0 && previous.isEmpty())
        return false;
    // A quoted token may consist of a single bracket or comma, which is then text and not
    // punctuation. The string kind switches off the tests of punctuation for it, so callers add
    // that kind for a token in quotes of any sort.
    const bool previousQuoted = (previousKinds & qtkString) != 0;
    const bool currentQuoted = (currentKinds & qtkString) != 0;
    const auto oneOf = [](const QString& text, std::u16string_view characters) {
        return text.size() == 1 && characters.find(text.front().unicode()) != std::u16string_view::npos;
    };
    if (!previousQuoted && oneOf(previous, u".([{:#@&"))
        return false;
    if (!currentQuoted && oneOf(current, u".,)]}"))
        return false;
    // An opening bracket stays attached to a name, as in COUNT(, but is set apart after an
    // operator or a comparison.
    if (!currentQuoted && oneOf(current, u"([{"))
        return (previousKinds & (qtkOperator | qtkComparison)) != 0;
    // Two minus signs in a row would start a comment.
    if (IsChar(previous, u'-') && current.startsWith(u'-'))
        return true;
    // Joins neighbouring operator tokens. It has to come after the test for two minus signs, which
    // it could otherwise write without the blank between them.
    if ((currentKinds & (qtkOperator | qtkComparison)) && (previousKinds & (qtkOperator | qtkComparison))
        && !IsChar(previous, u','))
        return false;
    // A minus sign stays with the number after it, whether it is a sign or a subtraction: the
    // tokens a, - and 5 give "a -5".
    if (IsChar(previous, u'-') && (currentKinds & (qtkNumber | qtkFloat)) && !currentQuoted)
        return false;
    return true;
}

bool TQBSelectParser::IsJoinWord(const QString& token) const
{
    return IsOneOf(token, {"INNER", "OUTER", "LEFT", "RIGHT", "FULL", "JOIN"});
}

// ---------------------------------------------------------------------------------------------------------------------
// Entry points and the driver

bool TQBSelectParser::Is(const char* word) const
{
    // A word in quotes is a name or a string, so it does not match a keyword here: "FROM" in
    // quotes does not end a select list.
    return Scanner->TokenQuote.isNull() && IsWord(Scanner->Token, word);
}

void TQBSelectParser::RaisePassCount()
{
    // The code set here wins over the one that ErrorCodeFor() would choose. The exception is
    // caught in Parse(), so loops that count their steps have to run beneath it.
    PresetErrorCode = 6;
    throw EPassCountError{};
}

// The caller keeps the counter, one for each run of its loop. With a text of 40 characters the
// limit is 1040, so the call that raises the counter to 1041 ends the parse.
void TQBSelectParser::CountStep(int& steps)
{
    // A loop reads at least one token a step; this bounds one that does not.
    if (++steps > 1000 + Scanner->Text.size())
        RaisePassCount();
}

void TQBSelectParser::SetValid(bool value)
{
    // Without a host only false is taken, so a parser that stands alone cannot be declared valid
    // from here; Clear() and Parse() set the field directly.
    if (!value || Builder)
        Valid = value;
}

void TQBSelectParser::SetSQL(const QString& text)
{
    // Reset here because neither Clear() nor Parse() does it; a code left from an earlier text
    // would otherwise be reported for the next failure.
    PresetErrorCode = 0;
    try {
        Scanner->SetText(text);
    } catch (const EQBParserError& error) {
        Clear();
        // RaiseError() expects the column just behind the token and subtracts the token's length,
        // so the length is added to the position where the token starts.
        RaiseError(error.ErrorCode, error.Token, error.Position + int(error.Token.size()), error.Line);
        return;
    }
    // A text without tokens is no error: it leaves an empty, valid model and does not reach the
    // handlers, which would report the missing statement.
    if (AtEnd()) {
        Clear();
        return;
    }
    Parse();
}

// Tells an early end of the text (2) and a data-changing word inside what counts as a SELECT (8)
// from any other unexpected token (1). StatementKind is still qskSelect when ParseStatementStart()
// refuses its first word, so INSERT without INTO gives 8.
int TQBSelectParser::ErrorCodeFor(const QString& token) const
{
    if (token.isEmpty())
        return 2;
    if (StatementKind == qskSelect && IsOneOf(token, {"INSERT", "UPDATE", "DELETE"}))
        return 8;
    return 1;
}

// The column is the one behind the token: for a token of 4 characters that starts at column 10 the
// caller passes 14, and 10 is reported.
void TQBSelectParser::RaiseError(int code, const QString& token, int column, int line)
{
    Valid = false;
    const EQBParserError error(code, column - int(token.size()), line, token);
    if (OnParseErrorW)
        OnParseErrorW(*this, error.Message(), token, line, error.Position);
    // Whether the error is thrown depends on OnParseError alone; a handler in OnParseErrorW is
    // told first but does not hold the exception back.
    if (!OnParseError)
        throw error;
    OnParseError(*this, error.Message(), error.Position, line, token);
}

void TQBSelectParser::Parse()
{
    Valid = true;
    // Text and offsets are copied before Clear(), which gives the scanner an empty text. The
    // offsets are put back afterwards, since on the page of a subquery they hold its place in the
    // whole text, as set by ParseSubquery().
    const QString text = Scanner->Text;
    const int lineOffset = Scanner->LineOffset;
    const int columnOffset = Scanner->ColumnOffset;
    const int positionOffset = Scanner->PositionOffset;
    Clear();
    Scanner->LineOffset = lineOffset;
    Scanner->ColumnOffset = columnOffset;
    Scanner->PositionOffset = positionOffset;
    State = qpsStart;
    const auto fail = [this](int code) {
        RaiseError(code, Token(), Scanner->TokenColumn + int(Token().size()), Scanner->TokenLine);
    };
    try {
        Scanner->SetText(text);
        int steps = 0;
        while (State != qpsError && State != qpsDone) {
            CountStep(steps);
            switch (State) {
            case qpsStart:
                ParseStatementStart();
                break;
            case qpsSelectModifier:
                ParseSelectModifier();
                break;
            case qpsColumns:
                ParseColumnList();
                break;
            case qpsInto:
                ParseInto();
                break;
            case qpsFrom:
                ParseFrom();
                break;
            case qpsTables:
                ParseTableList();
                break;
            case qpsWhere:
                ParseWhere();
                break;
            case qpsGroupBy:
                ParseGroupBy();
                break;
            case qpsHaving:
                ParseHaving();
                break;
            case qpsOrderBy:
                ParseOrderBy();
                break;
            case qpsUnexpected:
                ParseUnexpected();
                break;
            case qpsUnion:
                ParseUnion();
                break;
            case qpsTarget:
                ParseTargetTable();
                break;
            case qpsValues:
                ParseInsertValues();
                break;
            default:
                State = qpsError;
            }
            // A union leaves the loop before the step below could read on or turn the state into
            // qpsDone. It is no failure, so the check after the loop passes it by.
            if (State == qpsError || State == qpsUnion)
                break;
            // Most handlers stop on the keyword that opens the next stage, and the driver steps
            // over it: ParseStatementStart() stops on SELECT. The states excluded here stand
            // already on the first token that their handler has to read, as the first column does
            // for qpsColumns, and moving on would lose it.
            if (AtEnd())
                State = qpsDone;
            else if (State != qpsColumns && State != qpsTables && State != qpsUnexpected && State != qpsTarget
                     && State != qpsValues && State != qpsDone)
                Next();
        }
    } catch (const EPassCountError&) {
        State = qpsError;
    } catch (const EQBParserError& error) {
        // From the scanner, or from the page of a subquery, whose positions count in the whole text already.
        Valid = false;
        // With a host the exception goes on to the caller unchanged, except for code 3, which is
        // reported here like the errors of a parser without a host.
        if (Builder && error.ErrorCode != 3)
            throw;
        RaiseError(error.ErrorCode, error.Token, error.Position + int(error.Token.size()), error.Line);
        return;
    }
    // Stands behind the try block, so that an exception from RaiseError() is not caught and
    // reported a second time by the handlers above.
    if (State == qpsError)
        fail(PresetErrorCode != 0 ? PresetErrorCode : ErrorCodeFor(Token()));
}

// ---------------------------------------------------------------------------------------------------------------------
// Statement start and select list

void TQBSelectParser::ParseStatementStart()
{
    // Failure is the default: a return or a fall through that names no next state ends the parse.
    // ParseSelectModifier() starts the same way.
    State = qpsError;
    if (Is("SELECT")) {
        StatementKind = qskSelect;
        State = qpsSelectModifier;
        return;
    }
    if (Builder && Builder->OnlySelect())
        return;
    if (Is("INSERT")) {
        if (!IsWord(Peek(), "INTO"))
            return;
        StatementKind = qskInsert;
        Next();
        // The scanner keeps a hint with the token that follows it. Here that token is INTO, so
        // this takes a hint between INSERT and INTO; the driver then steps over INTO.
        Hint = Scanner->Hint;
        State = qpsSelectModifier;
    } else if (Is("UPDATE")) {
        StatementKind = qskUpdate;
        State = qpsSelectModifier;
    } else if (Is("DELETE")) {
        StatementKind = qskDelete;
        State = qpsSelectModifier;
    }
}

// UNION counts only when ALL or SELECT follows, so the word alone does not cut the list of
// columns. The look ahead leaves the current token in place.
bool TQBSelectParser::IsUnionStart()
{
    if (!Is("UNION"))
        return false;
    const QString next = Peek();
    return IsWord(next, "ALL") || IsWord(next, "SELECT");
}

void TQBSelectParser::ParseSelectModifier()
{
    State = qpsError;
    // The token is the one after the statement's first word, so a hint directly behind SELECT is
    // found here. For INSERT the token is already the one after INTO, and reading again would
    // overwrite the hint that ParseStatementStart() took.
    if (StatementKind != qskInsert)
        Hint = Scanner->Hint;
    Distinct = Is("DISTINCT");
    SelectAll = Is("ALL");
    if (Distinct || SelectAll)
        Next();
    const TQBTokenKinds kinds = Kinds();
    switch (StatementKind) {
    case qskSelect:
        if (AtEnd())
            return;
        // Tokens that can begin a select item. A token that is a keyword and nothing else passes
        // as NULL, as the prefix of a literal (DATE before a string) or as a call with a
        // parenthesis behind it; SELECT FROM t therefore fails at FROM.
        if (IsChar(Token(), u'*') || IsChar(Token(), u'(') || IsChar(Token(), u'-') || IsChar(Token(), u'+')
            || IsChar(Token(), u':')
            || (kinds & (qtkFunction | qtkNumber | qtkFloat | qtkString | qtkIdentifier | qtkBoolean))
            || (kinds == 0 && !AtEnd()) || Is("NULL") || IsLiteralPrefix() || IsKeywordCall())
            State = qpsColumns;
        break;
    case qskInsert:
    case qskUpdate:
        if (IsNameStart())
            State = qpsTarget;
        break;
    case qskDelete:
        if (Is("FROM"))
            State = qpsTarget;
        break;
    }
}

void TQBSelectParser::ParseColumnList()
{
    if (StatementKind == qskInsert || StatementKind == qskUpdate) {
        ParseDmlColumnList();
        return;
    }
    int steps = 0;
    while (State != qpsError && State != qpsDone && State != qpsInto && State != qpsFrom && State != qpsWhere
           && State != qpsUnexpected && State != qpsValues && State != qpsUnion) {
        CountStep(steps);
        if (AtEnd()) {
            State = qpsDone;
            break;
        }
        if (IsUnionStart()) {
            ParseUnionWords();
            break;
        }
        // The kinds are compared as a whole: a word that is a keyword and also a function or an
        // identifier goes on to be read as an item. A plain keyword ends the list and has to be
        // FROM or INTO.
        if (Kinds() == qtkKeyword && !Is("NULL") && Scanner->TokenQuote.isNull() && !IsKeywordCall()
            && !IsLiteralPrefix()) {
            if (Is("FROM"))
                State = qpsFrom;
            else if (Is("INTO"))
                State = qpsInto;
            else
                State = qpsError;
            break;
        }
        if (IsChar(Token(), u'(') && IsWord(Peek(), "SELECT")) {
            QString text;
            int line = 0;
            int column = 0;
            qsizetype start = 0;
            // On success the current token is the closing parenthesis of the subquery, which the
            // Next() after the field is set up steps over.
            if (!CutParenthesised(text, line, column, start))
                break;
            TQBSelectParser* page = ParseSubquery(text, start, line, column, false);
            if (!page) {
                State = qpsError;
                break;
            }
            TQBFieldDef* field = Tables->Placeholder(true)->Fields->Add();
            field->IsSubquery = true;
            field->SubqueryParser = page;
            field->SetKind(qikExpression);
            // Taken before an alias from the text is set, so the name is built from the alias that
            // the field has at this point and stays different from the one the user wrote.
            field->Name = u'_' + field->GetAlias();
            Next();
            const bool as = Is("AS");
            if (as)
                Next();
            // After AS a keyword may be the alias as well; without AS the word has to pass
            // IsAliasCandidate(), or a following clause would be swallowed.
            if (as || IsAliasCandidate()) {
                if (!(Kinds() & (qtkIdentifier | qtkString | qtkKeyword)) || AtEnd()) {
                    State = qpsError;
                    break;
                }
                field->SetAlias(AliasText());
                Next();
            }
        } else {
            ParseSelectItem();
            // HAVING directly behind an item is found by ParseExpression(), which sets the state
            // itself. The loop's condition does not test for it, so the loop is left here with
            // HAVING as the current token.
            if (State == qpsError || State == qpsHaving)
                break;
        }
        if (IsChar(Token(), u',') && Scanner->TokenQuote.isNull()) {
            Next();
            continue;
        }
        // Without a comma the list must be over, and the next turn of the loop decides how. In
        // SELECT a b c the word b becomes the alias of a, and c, being neither a comma nor a
        // keyword, fails here.
        if (AtEnd() || IsUnionStart() || (Kinds() & qtkKeyword))
            continue;
        State = qpsError;
    }
}

bool TQBSelectParser::IsNameStart()
{
    if (Kinds() & (qtkIdentifier | qtkString))
        return true;
    // A keyword may open a name when a period follows it, as the first part of a qualified name.
    return (Kinds() & qtkKeyword) && Peek() == u".";
}

bool TQBSelectParser::IsNamePart() const
{
    // After a period any word is a name.
    if (Kinds() & (qtkIdentifier | qtkString | qtkKeyword | qtkFunction | qtkBoolean))
        return true;
    return Kinds() == 0 && !AtEnd();
}

bool TQBSelectParser::ReadDottedName(QString& name)
{
    // A word of the dialect that stands as a part of a name is a name, in the case the dialect gives a bare name; an
    // identifier has it from the scanner already.
    const auto part = [this] {
        return (Kinds() & qtkIdentifier) || !Scanner->TokenQuote.isNull() ? Token()
                                                                          : Scanner->QuoteDottedName(Token(), false);
    };
    name = part();
    // Looks ahead for the period, so the current token at the end is the last part of the name:
    // for S.T.C it is C, and the caller has to move on. The two steps inside pass the previous
    // part and the period.
    while (IsChar(Peek(), u'.')) {
        Next();
        Next();
        if (!IsNamePart()) {
            State = qpsError;
            return false;
        }
        name += u'.' + part();
    }
    return true;
}

// On success the current token is BY, which the driver steps over. When BY does not follow,
// nothing is read and the state stays as it was. EnterOrderBy() keeps the same rule.
bool TQBSelectParser::EnterGroupBy()
{
    if (!Is("GROUP") || !IsWord(Peek(), "BY"))
        return false;
    Next();
    State = qpsGroupBy;
    return true;
}

bool TQBSelectParser::EnterOrderBy()
{
    if (!Is("ORDER") || !IsWord(Peek(), "BY"))
        return false;
    Next();
    State = qpsOrderBy;
    return true;
}

bool TQBSelectParser::IsKeywordCall()
{
    if (!Scanner->TokenQuote.isNull() || !(Kinds() & qtkKeyword) || (Kinds() & qtkFunction))
        return false;
    // Words that SQL itself puts before a parenthesis: IN (1, 2) or AND (a = b) is not a call. The
    // look ahead comes last, so it is made just for the words that are left.
    if (IsOneOf(Token(), {"IN",      "EXISTS", "AND",   "OR",    "NOT",   "ON",        "AS",      "FROM",   "WHERE",
                          "SELECT",  "VALUES", "VALUE", "USING", "INTO",  "BY",        "HAVING",  "OVER",   "KEEP",
                          "ALL",     "ANY",    "SOME",  "WITH",  "UNION", "INTERSECT", "MINUS",   "WHEN",   "THEN",
                          "ELSE",    "SET",    "JOIN",  "TABLE", "IS",    "LIKE",      "BETWEEN", "ESCAPE", "DISTINCT",
                          "CONNECT", "START",  "PRIOR", "ORDER", "GROUP", "FOR",       "OF"}))
        return false;
    return Peek() == u"(";
}

bool TQBSelectParser::IsAliasCandidate()
{
    // UNION and FETCH end a query in either dialect, whether a word list holds them or not.
    if (!(Kinds() & qtkIdentifier) || (Kinds() & qtkKeyword) || AtEnd())
        return false;
    // In quotes even a word such as UNION is a name, so this comes before the tests of reserved
    // words.
    if (!Scanner->TokenQuote.isNull())
        return true;
    // These words begin a join, a set operation or a closing clause. Taking LEFT in "a LEFT JOIN
    // b" as the alias of a would break the join. CROSS is held back below only when JOIN follows
    // it.
    if (IsJoinWord(Token()) || IsOneOf(Token(), {"UNION", "FETCH", "NATURAL", "MINUS", "INTERSECT", "EXCEPT"}))
        return false;
    return !(Is("CROSS") && IsWord(Peek(), "JOIN"));
}

QString TQBSelectParser::AliasText() const
{
    // A dialect that quotes aliases as it writes them holds them bare; the generic one keeps the quotes a name needs.
    const QChar quote = Scanner->TokenQuote;
    if (quote.isNull())
        return Scanner->QuoteDottedName(Token(), false);
    // Quotes are kept just where the name needs them: "my col" stays quoted, while a quoted name
    // that could stand bare is returned without them.
    if (!Scanner->GetQuoteAliases() && Scanner->IsIdentQuote(quote) && Scanner->NeedsQuotes(Token()))
        return Scanner->IdentQuoteChar() + QString(Token()).replace(QStringLiteral("\""), QStringLiteral("\"\""))
               + Scanner->CloseQuoteOf(Scanner->IdentQuoteChar());
    return Token();
}

void TQBSelectParser::ParseSelectItem()
{
    // The column is read in place and then handed to the table that it names, which takes it as it is.
    auto owned = std::make_unique<TQBFieldDef>();
    TQBFieldDef& item = *owned;
    item.SetParser(this);
    TQBTableDef* table = nullptr;
    // An expression is read with both flags: 1 lets it add a table for an unknown qualifier, 2
    // lets it read an alias. ParseCase() reads its own alias.
    if (Is("CASE"))
        ParseCase(item, table);
    else
        ParseExpression(item, table, 3, QStringLiteral("AS,NULL"), qtkKeyword);
    if (State == qpsError)
        return;
    // ParseExpression() clears the item and leaves its name empty when it finds no token to read,
    // as between two commas. A CASE has its content in its lists and needs no name.
    if (item.Name.isEmpty() && !item.IsCase) {
        State = qpsError;
        return;
    }
    // A computed item needs an alias of its own, so a missing one, or one that is taken, gives way
    // to a generated one; plain fields and the star are left alone. The test comes before the item
    // joins a table, so it cannot meet its own alias.
    if ((item.GetAlias().isEmpty() || Tables->AliasExists(item.GetAlias())) && item.Kind != qikNone
        && item.Kind != qikField)
        item.SetAlias(Tables->UniqueAlias(QStringLiteral("FIELD_"), true));
    TQBTableDef* target = table ? table : Tables->Placeholder(true);
    target->Fields->Put(target->Fields->Count(), std::move(owned));
}

// ---------------------------------------------------------------------------------------------------------------------
// Expressions

bool TQBSelectParser::IsLiteralPrefix()
{
    // DATE and TIMESTAMP are prefixes only when a string follows, so a column of that name is
    // still read as a column.
    return (Is("DATE") || Is("TIMESTAMP")) && (Scanner->PeekTokenType() & qtkString) && Scanner->Token.size() > 0;
}

// Reads tokens up to the end of one expression and leaves the token that ended it, if any, as the
// current one. The words in stopWords are exceptions that do not stop: with "AS,NULL" and
// qtkKeyword, FROM ends the expression while NULL is read on. The item is filled after the loop,
// so an error on the way leaves it as it was.
void TQBSelectParser::ParseExpression(TQBFunctionDef& item, TQBTableDef*& table, int flags, const QString& stopWords,
                                      TQBTokenKinds stopKinds)
{
    table = nullptr;
    const auto isStopWord = [&](const QString& token) {
        for (const QStringView word : qTokenize(stopWords, u',', Qt::SkipEmptyParts)) {
            if (token.compare(word, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    // Follows whether the whole expression is one dotted name or a call on one. SUM(t.a) goes
    // through AfterFunction, AfterCallParen, AfterName at t, AfterPeriod, AfterName at a and
    // Closed at the parenthesis, with "t.a" as the name. Any other token, such as the plus in
    // SUM(a + b), leads to NoName, which drops the name.
    enum { NoName = -1, AfterName = 1, AfterPeriod = 2, AfterFunction = 3, AfterCallParen = 4, Closed = 6 };
    int depth = 0;
    int caseDepth = 0;
    int kind = -1;
    int nameState = NoName;
    bool inCall = false;
    bool pendingAlias = false;
    bool literalPending = false;
    QString name;
    QString text;
    QString function;
    QString alias;
    QString parameter;
    QString previous;
    TQBTokenKinds previousKinds = 0;
    bool first = true;
    bool unary = false;
    int steps = 0;
    // Null for a plain function item, such as the result of a THEN. Such an item keeps its
    // qualified name whole, looks up no table and takes no alias.
    auto* field = dynamic_cast<TQBFieldDef*>(&item);
    const TQBSQLScanner& scanner = *Scanner;

    for (;;) {
        CountStep(steps);
        if (AtEnd())
            break;
        // The scanner's token itself: a look ahead puts it back, and the body moves on only at its end or where it
        // leaves the loop.
        const QString& token = Token();
        const TQBTokenKinds kinds = Kinds();
        const bool quoted = !scanner.TokenQuote.isNull();
        const bool identQuoted = quoted && scanner.IsIdentQuote(scanner.TokenQuote);
        const bool word = !quoted;
        if (depth == 0 && caseDepth == 0 && pendingAlias) {
            // Any word after AS is the alias, also one that a word list holds.
            if (!(kinds & (qtkIdentifier | qtkString | qtkKeyword | qtkFunction | qtkBoolean))) {
                State = qpsError;
                return;
            }
            alias = AliasText();
            Next();
            break;
        }
        // Stop words and aliases count only outside parentheses and CASE: the AS in CAST(a AS INT)
        // and the commas between arguments belong to the expression.
        if (depth == 0 && caseDepth == 0) {
            // These words end the expression only in front of JOIN or OUTER, so a call such as
            // LEFT(a, 2) is still read.
            if (word && IsOneOf(token, {"LEFT", "RIGHT", "FULL", "INNER", "CROSS", "NATURAL"})
                && IsOneOf(Peek(), {"JOIN", "OUTER"}))
                break;
            if (word && (IsChar(token, u',') || IsChar(token, u';')))
                break;
            if (word && (kinds & qtkKeyword) && IsWord(token, "HAVING")) {
                State = qpsHaving;
                break;
            }
            if (word && IsOneOf(token, {"UNION", "FETCH"}))
                break;
            literalPending = !first && literalPending;
            // The prefix of a literal and a keyword used as a call begin a value, so they do not
            // end the expression although they are keywords.
            const bool literal = word && (IsLiteralPrefix() || IsKeywordCall());
            if (!literal && !literalPending && word && (kinds & stopKinds) && !isStopWord(token)
                && !((IsChar(previous, u':') || IsChar(previous, u'.')) && !first)) {
                // A word that is both keyword and function stops the expression only if stopKinds
                // holds both bits. The callers here pass qtkKeyword alone, so such a word is read
                // on.
                const bool allAny = (kinds & (qtkKeyword | qtkFunction)) == (qtkKeyword | qtkFunction);
                if (!(allAny && (stopKinds & (qtkKeyword | qtkFunction)) != (qtkKeyword | qtkFunction)))
                    break;
            }
            literalPending = literal;
            if (flags & 2) {
                if (word && IsWord(token, "AS") && (kinds & qtkKeyword)) {
                    pendingAlias = true;
                    Next();
                    continue;
                }
                // OVER, KEEP or WITHIN behind a closing parenthesis continues the call, as in
                // SUM(a) OVER (...), and must not be taken for its alias.
                const bool continues = IsChar(previous, u')') && word && IsOneOf(token, {"OVER", "KEEP", "WITHIN"});
                // A name directly behind a finished operand is an alias without AS, as b in "a b".
                // After an operator, a period, a colon, an opening parenthesis or a keyword the
                // name is still an operand.
                if (!first && (kinds & qtkIdentifier) && !continues && !IsChar(previous, u'.')
                    && !IsChar(previous, u':') && !IsChar(previous, u'(')
                    && !(previousKinds & (qtkOperator | qtkComparison | qtkSpecial))
                    && !(previousKinds & qtkKeyword && !(previousKinds & qtkFunction) && !IsChar(previous, u')'))) {
                    alias = AliasText();
                    Next();
                    break;
                }
            }
        }
        if (word && IsChar(token, u'(')) {
            ++depth;
        } else if (word && IsChar(token, u')')) {
            // A closing parenthesis that was not opened in this expression belongs to the caller
            // and is left unread.
            if (depth == 0)
                break;
            --depth;
        }
        // Between CASE and its END the stop tests above are skipped, so WHEN and THEN go into the
        // text like other words.
        if (word && IsWord(token, "CASE"))
            ++caseDepth;
        else if (word && caseDepth > 0 && IsWord(token, "END"))
            --caseDepth;

        const bool isName = (kinds & qtkIdentifier) || identQuoted
                            || (!first && IsChar(previous, u'.') && word && IsNamePart() && token != u"*");
        // The first token gives the expression its kind, and later tokens can turn it into a plain
        // expression. The name of a function is kept apart from the text, which then starts at its
        // opening parenthesis.
        if (first) {
            if (((kinds & qtkFunction) || IsKeywordCall()) && word && IsChar(Peek(), u'('))
                kind = qikFunction;
            else if (isName)
                kind = qikField;
            else if (kinds & qtkNumber)
                kind = qikInteger;
            else if (kinds & qtkFloat)
                kind = qikFloat;
            else if (kinds & qtkString)
                kind = qikString;
            else if (kinds & qtkBoolean)
                kind = qikExpression;
            else if (word && IsChar(token, u':'))
                kind = qikParameter;
            else
                kind = word && IsChar(token, u'*') ? qikNone : qikExpression;
            if (kind == qikFunction) {
                function = FormatFunctionName(token);
                nameState = AfterFunction;
            } else {
                name = token;
                nameState = kind == qikField || (word && IsChar(token, u'*')) ? AfterName : NoName;
                // The text grows by a token at a time: room for a usual expression saves its reallocations.
                text.reserve(64);
                text += FormatOperand(FormatToken(token, kinds), kinds);
            }
        } else {
            switch (nameState) {
            case AfterName:
                if (word && IsChar(token, u'.')) {
                    name += u'.';
                    nameState = AfterPeriod;
                } else if (inCall && word && IsChar(token, u')') && depth == 0) {
                    nameState = Closed;
                } else {
                    nameState = NoName;
                }
                break;
            case AfterPeriod:
                if (isName || (word && IsChar(token, u'*'))) {
                    name += token;
                    nameState = AfterName;
                } else {
                    nameState = NoName;
                }
                break;
            case AfterFunction:
                nameState = word && IsChar(token, u'(') ? AfterCallParen : NoName;
                break;
            case AfterCallParen:
                if (isName) {
                    name = token;
                    inCall = true;
                    nameState = AfterName;
                } else {
                    nameState = NoName;
                }
                break;
            default:
                nameState = NoName;
            }
            if (nameState == NoName)
                name.clear();
            // Whatever follows a finished call or literal makes a general expression: SUM(a) + 1
            // is no longer a function, nor 1 + 2 an integer. A parameter allows one name behind
            // its colon. Fields are not handled here; they lose their kind after the loop when the
            // name was dropped.
            if (kind == qikFunction && depth == 0 && !(word && IsChar(token, u')')))
                kind = qikExpression;
            else if (kind == qikInteger || kind == qikFloat || kind == qikString)
                kind = qikExpression;
            else if (kind == qikParameter) {
                // A name in quotes keeps them, since it may hold what a bare name cannot.
                if (parameter.isEmpty() && isName)
                    parameter = identQuoted ? FormatOperand(token, kinds) : token;
                else
                    kind = qikExpression;
            }
            if (!unary && NeedsSpace(previous, token, quoted ? TQBTokenKinds(kinds | qtkString) : kinds, previousKinds))
                text += u' ';
            text += FormatOperand(FormatToken(token, kinds), kinds);
        }
        // A sign at the start, or after an operator, a parenthesis or a comma, belongs to what follows it.
        unary = word && (IsChar(token, u'-') || IsChar(token, u'+'))
                && (first || IsChar(previous, u'(') || IsChar(previous, u',')
                    || (previousKinds & (qtkOperator | qtkComparison)));
        previous = token;
        previousKinds = quoted ? TQBTokenKinds(kinds | qtkString) : kinds;
        first = false;
        Next();
    }

    // The loop may have ended with a parenthesis or a CASE still open, for instance at the end of
    // the text.
    if (depth > 0 || caseDepth > 0) {
        State = qpsError;
        return;
    }
    // Holds when the name covers the whole expression, or the whole argument of the call. S.T.C is
    // then split into the qualifier S.T and the column C.
    const bool validName =
        !name.isEmpty() && (nameState == AfterName || nameState == Closed) && !name.endsWith(u'.')
        && (kind == qikField || kind == qikFunction || (kind == qikNone && name == QStringLiteral("*")));
    QString qualifier;
    QString column;
    if (validName)
        std::tie(qualifier, column) = scanner.SplitQualifier(name);
    if (!validName && kind == qikField)
        kind = qikExpression;

    item.Clear();
    item.Unqualified = false;
    switch (kind) {
    case qikFunction: {
        item.Name = function;
        item.Kind = qikFunction;
        if (validName) {
            TQBFunctionDef* argument = item.Args->Add();
            argument->Name = field ? column : name;
            argument->Kind = qikField;
            argument->Unqualified = qualifier.isEmpty();
        } else if (EmptyParensForFunctions() || !text.isEmpty()) {
            // The text of a call runs from its opening to its closing parenthesis; the outer pair
            // is taken off, so (a + b) is stored as the argument a + b.
            QString inner = text;
            if (inner.startsWith(u'(') && inner.endsWith(u')'))
                inner = inner.mid(1, inner.size() - 2);
            TQBFunctionDef* argument = item.Args->Add();
            argument->Name = inner;
            argument->Kind = qikExpression;
        }
        break;
    }
    case qikField:
        item.Name = field ? column : name;
        item.Kind = qikField;
        item.Unqualified = qualifier.isEmpty();
        break;
    case qikNone:
        item.Name = text;
        item.Kind = qikNone;
        if (validName && !qualifier.isEmpty()) {
            item.Name = field ? column : name;
            item.Kind = qikField;
        } else {
            item.Unqualified = true;
        }
        break;
    case qikString:
        // A string keeps this kind only when it stood alone, so the name still holds its text
        // without the quotes.
        item.Name = name;
        item.Kind = qikString;
        break;
    case qikParameter:
        item.Name = parameter;
        item.Kind = qikParameter;
        break;
    case -1:
        break;
    default:
        item.Name = function + text;
        item.Kind = TQBItemKind(kind);
    }
    if (field && validName) {
        table = Tables->FindByAlias(qualifier);
        // The select list is read before FROM, so a qualifier may name a table that is not there
        // yet. With flag 1 a table is added under it, as both name and alias, and an unqualified
        // column goes to the placeholder table.
        if (!table && (flags & 1)) {
            if (qualifier.isEmpty()) {
                table = Tables->Placeholder(true);
            } else {
                table = Tables->Add();
                table->Alias = qualifier;
                table->Name = qualifier;
            }
        }
    }
    // Set at the end, because item.Clear() ran after the alias had been read.
    if (field && !alias.isEmpty())
        field->SetAlias(alias);
}

void TQBSelectParser::ParseCase(TQBFieldDef& column, TQBTableDef*& table)
{
    table = nullptr;
    if (!Is("CASE")) {
        State = qpsError;
        return;
    }
    column.IsCase = true;
    column.WhenList->Clear();
    column.WhenList->SetParser(this);
    column.ThenList->Clear();
    Next();
    // CASE x WHEN has an operand between the two words, CASE WHEN has none. The operand is read
    // without flag 2, so no alias is looked for.
    if (!Is("WHEN")) {
        ParseExpression(column, table, 1, {}, qtkKeyword);
        if (State == qpsError)
            return;
        // The operand is kept as text in the column's name, so the table's name is written into
        // it. A field whose table has no name gives the table up, and ParseSelectItem() then uses
        // the placeholder.
        if (table && !table->Name.isEmpty() && column.Kind == qikField)
            column.Name = Scanner->QuoteName(table->Name) + u'.' + Scanner->QuoteName(column.Name);
        else if (column.Kind == qikField && table)
            table = nullptr;
    }
    // ParseExpression() has run Clear() on the column and given it the kind of the operand, so
    // both values are set here whatever it left.
    column.IsCase = true;
    column.Kind = qikExpression;
    int steps = 0;
    while (!Is("END")) {
        CountStep(steps);
        if (AtEnd()) {
            State = qpsError;
            return;
        }
        if (Is("WHEN")) {
            Next();
            TQBCriterions condition(nullptr, this);
            ParseCondition(condition);
            if (State == qpsError)
                return;
            // An empty condition is refused because an empty entry in WhenList stands for ELSE.
            if (!Is("THEN") || condition.IsEmpty()) {
                State = qpsError;
                return;
            }
            column.WhenList->Add()->Assign(condition);
        } else if (Is("ELSE")) {
            // ELSE adds an empty condition, which keeps the two lists in step: WHEN a = 1 THEN 'x'
            // ELSE 'y' gives two entries in each, and entry i of ThenList is the result for entry
            // i of WhenList.
            column.WhenList->Add();
        } else {
            State = qpsError;
            return;
        }
        Next();
        TQBFunctionDef result;
        result.SetParser(this);
        TQBTableDef* unused = nullptr;
        // Flags 0 leave the tables alone and read no alias. NULL is exempted from the stopping
        // keywords, so THEN NULL is a result like any other.
        ParseExpression(result, unused, 0, QStringLiteral("NULL"), qtkKeyword);
        if (State == qpsError || result.Name.isEmpty()) {
            State = qpsError;
            return;
        }
        column.ThenList->Add()->Assign(result);
    }
    if (column.WhenList->Count() == 0) {
        State = qpsError;
        return;
    }
    Next();
    const bool as = Is("AS");
    if (as)
        Next();
    if (as || IsAliasCandidate()) {
        if (AtEnd()) {
            State = qpsError;
            return;
        }
        column.SetAlias(AliasText());
        Next();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Subqueries

bool TQBSelectParser::CutParenthesised(QString& text, int& line, int& column, qsizetype& start)
{
    // The current token has to be the opening parenthesis. Start, line and column are those of the
    // character behind it, where the subquery's own text begins.
    start = Scanner->TokenStart + 1;
    line = Scanner->TokenLine;
    column = Scanner->TokenColumn + 1;
    int depth = 0;
    int steps = 0;
    for (;;) {
        CountStep(steps);
        if (AtEnd()) {
            State = qpsError;
            return false;
        }
        // A parenthesis inside quotes is part of a name or a string and does not count towards the
        // depth.
        if (Scanner->TokenQuote.isNull()) {
            if (IsChar(Token(), u'('))
                ++depth;
            else if (IsChar(Token(), u')') && --depth == 0)
                break;
        }
        Next();
    }
    // The cut leaves out both parentheses, and the current token is now the closing one. In SELECT
    // (SELECT 1) they stand at 7 and 16, so start is 8 and the 8 characters SELECT 1 are taken.
    text = Scanner->Text.mid(start, Scanner->TokenStart - start);
    return true;
}

// Returns null without a host or when the host gives no page; a page whose text fails to parse
// without an exception is still returned, with Valid telling of it.
TQBSelectParser* TQBSelectParser::ParseSubquery(const QString& text, qsizetype start, int line, int column,
                                                bool derived)
{
    if (!Builder)
        return nullptr;
    TQBSelectParser* page = Builder->AddPage(*this, derived);
    if (!page)
        return nullptr;
    // The offsets are set before the page is parsed, so that its errors point into the whole text.
    // This scanner's own offset is added for nested subqueries: a start of 20 on a page at offset
    // 100 gives 120.
    page->Scanner->PositionOffset = int(start) + Scanner->PositionOffset;
    page->Scanner->LineOffset = line - 1;
    page->Scanner->ColumnOffset = column - 1;
    Builder->ParsePage(*page, text);
    // An invalid subquery makes this parser invalid too, while a valid one does not cover up an
    // error found before it.
    SetValid(page->Valid && Valid);
    return page;
}

QString TQBSelectParser::SubqueryText(const TQBSelectParser* subquery) const
{
    if (!subquery)
        return {};
    // With a host the text comes from the host; without one the parser writes it itself, and the
    // cast is there because GetSQL() cannot be called on a const parser.
    const QString text = Builder ? Builder->PageSQL(*subquery) : const_cast<TQBSelectParser*>(subquery)->GetSQL();
    return NormalizeText(text, Scanner->IdentQuoteChar());
}

bool TQBSelectParser::IsSubqueryPage() const
{
    // A parser without a host counts as no subquery, since there is no main page to compare it
    // with.
    return Builder && !Builder->IsMainPage(*this);
}

} // namespace quillon
