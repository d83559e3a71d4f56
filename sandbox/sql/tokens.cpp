/*
 * Cuts SQL text into tokens and gives parsers a cursor over them. Tokenize runs TScanner over the
 * whole text first and reports no syntax error itself: what it cannot read becomes an Invalid
 * token, which TTokens::Fail turns into the fitting error once a parser stops there. TTokens
 * matches keywords through Match, on which At, Accept and Expect rest, and moves an index that
 * stays within the tokens because the last one is End. Tokens keep their offsets, so parts of a
 * statement can be handed on exactly as written, which SplitScript uses to divide a script.
 */
#include "sandbox/sql/tokens.h"

#include <charconv>
#include <unordered_set>

namespace quillon::sandbox {
namespace {

constexpr std::size_t NotFound = std::string_view::npos;
// In bytes, so a name with multibyte characters reaches the limit with fewer characters.
constexpr std::size_t LongestName = 128;

// Compares exactly, so the word must be in upper case, as the scanner leaves unquoted words.
bool IsReserved(std::string_view word)
{
    static const std::unordered_set<std::string_view> reserved = {
        "ACCESS",    "ADD",        "ALL",      "ALTER",   "AND",        "ANY",        "AS",        "ASC",
        "AUDIT",     "BETWEEN",    "BY",       "CHAR",    "CHECK",      "CLUSTER",    "COLUMN",    "COMMENT",
        "COMPRESS",  "CONNECT",    "CREATE",   "CURRENT", "DATE",       "DECIMAL",    "DEFAULT",   "DELETE",
        "DESC",      "DISTINCT",   "DROP",     "ELSE",    "EXCLUSIVE",  "EXISTS",     "FILE",      "FLOAT",
        "FOR",       "FROM",       "GRANT",    "GROUP",   "HAVING",     "IDENTIFIED", "IMMEDIATE", "IN",
        "INCREMENT", "INDEX",      "INITIAL",  "INSERT",  "INTEGER",    "INTERSECT",  "INTO",      "IS",
        "LEVEL",     "LIKE",       "LOCK",     "LONG",    "MAXEXTENTS", "MINUS",      "MODE",      "MODIFY",
        "NOAUDIT",   "NOCOMPRESS", "NOT",      "NOWAIT",  "NULL",       "NUMBER",     "OF",        "OFFLINE",
        "ON",        "ONLINE",     "OPTION",   "OR",      "ORDER",      "PCTFREE",    "PRIOR",     "PUBLIC",
        "RAW",       "RENAME",     "RESOURCE", "REVOKE",  "ROW",        "ROWID",      "ROWNUM",    "ROWS",
        "SELECT",    "SESSION",    "SET",      "SHARE",   "SIZE",       "SMALLINT",   "START",     "SYNONYM",
        "SYSDATE",   "TABLE",      "THEN",     "TO",      "TRIGGER",    "UID",        "UNION",     "UNIQUE",
        "UPDATE",    "USER",       "VALIDATE", "VALUES",  "VARCHAR",    "VARCHAR2",   "VIEW",      "WHENEVER",
        "WHERE",     "WITH"};
    return reserved.contains(word);
}

bool StartsWord(char c)
{
    // Setting the bit of the blank folds upper case onto lower case. Bytes from 0x80 up count as
    // letters, which keeps multibyte characters whole; the cast is needed because char may be
    // signed.
    return ((c | ' ') >= 'a' && (c | ' ') <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

bool ContinuesWord(char c)
{
    return StartsWord(c) || IsDigit(c) || c == '_' || c == '$' || c == '#';
}

/// Reads one token after the other.
class TScanner {
public:
    explicit TScanner(std::string_view sql) : m_sql(sql) {}

    TToken Next()
    {
        SkipBlanks();
        const std::size_t start = m_at;
        TToken token = Scan();
        token.Offset = start;
        token.EndOffset = m_at;
        return token;
    }

private:
    // Gives a zero byte beyond the end, so callers can look ahead without checking the length.
    char Ahead(std::size_t distance = 0) const
    {
        return m_at + distance < m_sql.size() ? m_sql[m_at + distance] : '\0';
    }

    // Without the end mark the rest of the text is skipped, so an unclosed comment runs to the end
    // and a last line needs no newline.
    void SkipPast(std::string_view end, std::size_t from)
    {
        const std::size_t found = m_sql.find(end, from);
        m_at = found == NotFound ? m_sql.size() : found + end.size();
    }

    // Loops because blanks and comments can follow each other in any mix. The search for the end
    // of a block comment starts after its two opening characters, so their asterisk cannot also
    // close it.
    void SkipBlanks()
    {
        for (;;) {
            if (IsSpace(Ahead()))
                ++m_at;
            else if (Ahead() == '-' && Ahead(1) == '-')
                SkipPast("\n", m_at);
            else if (Ahead() == '/' && Ahead(1) == '*')
                SkipPast("*/", m_at + 2);
            else
                return;
        }
    }

    // The predicate must be false for the zero byte, or the loop would not stop at the end of the
    // text.
    std::string_view TakeWhile(bool (*belongs)(char))
    {
        const std::size_t start = m_at;
        while (belongs(Ahead()))
            ++m_at;
        return m_sql.substr(start, m_at - start);
    }

    TToken Scan()
    {
        if (m_at >= m_sql.size())
            return {};
        // The flags serve as distances: the quote is at 0 in 'a', at 1 in n'a' or q'[a]' and at 2
        // in nq'[a]'. This has to be tested before words, or n'a' would be read as the word N and
        // a string.
        const bool national = (Ahead() | ' ') == 'n';
        const bool alternative = (Ahead(national) | ' ') == 'q';
        if (Ahead(national + alternative) == '\'') {
            m_at += national + alternative + 1;
            const TokenKind kind = national ? TokenKind::NationalString : TokenKind::String;
            return alternative ? AlternativeString(kind) : Quoted('\'', kind);
        }
        if (StartsWord(Ahead()))
            return {TokenKind::Word, Upper(TakeWhile(ContinuesWord))};
        if (IsDigit(Ahead()) || (Ahead() == '.' && IsDigit(Ahead(1))))
            return Number();
        // Quoted names and quoted binds keep their case, unlike the words and plain binds around
        // them.
        if (Ahead() == '"' || (Ahead() == ':' && Ahead(1) == '"')) {
            const bool bind = Ahead() == ':';
            m_at += 1 + bind;
            return Quoted('"', bind ? TokenKind::Bind : TokenKind::QuotedName);
        }
        // A digit may follow the colon, so :1 is a bind, while := falls through to the symbols.
        if (Ahead() == ':' && ContinuesWord(Ahead(1))) {
            ++m_at;
            return {TokenKind::Bind, Upper(TakeWhile(ContinuesWord))};
        }
        // Pairs are tried first, so that <= is not split in two. An unknown byte still advances by
        // one, which keeps Tokenize from looping forever.
        const bool pair = IsOneOf(m_sql.substr(m_at, 2), {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", ".."});
        const bool known = pair || std::string_view("()+-*/,.;<>=@%:").find(Ahead()) != NotFound;
        m_at += 1 + pair;
        return {known ? TokenKind::Symbol : TokenKind::Invalid, std::string(m_sql.substr(m_at - 1 - pair, 1 + pair))};
    }

    TToken Until(std::string_view end, TokenKind kind)
    {
        // AlternativeString can step one past the end when the text stops right after q', and
        // substr would throw from there.
        const std::size_t start = std::min(m_at, m_sql.size());
        const std::size_t found = m_sql.find(end, start);
        m_at = found == NotFound ? m_sql.size() : found + end.size();
        // The closing quote is kept as the text, from which Fail tells an open string from an open
        // quoted name.
        if (found == NotFound)
            return {TokenKind::Invalid, std::string(1, end.back())};
        return {kind, std::string(m_sql.substr(start, found - start))};
    }

    /// A text up to its closing quote, in which a doubled quote stands for one.
    TToken Quoted(char quote, TokenKind kind)
    {
        const std::string_view end(&quote, 1);
        TToken token = Until(end, kind);
        // In 'it''s' the first part is it; the quote right behind it continues the string, so one
        // quote and s are appended. If the continuation is not closed, its Invalid token replaces
        // the whole.
        while (token.Kind == kind && Ahead() == quote) {
            ++m_at;
            const TToken more = Until(end, kind);
            if (more.Kind != kind)
                return more;
            token.Text.append(1, quote).append(more.Text);
        }
        return token;
    }

    TToken AlternativeString(TokenKind kind)
    {
        // An opening bracket is closed by its counterpart and any other character by itself, each
        // followed by a quote. Quotes inside need no doubling: q'[it's]' gives it's.
        const std::size_t bracket = std::string_view("[({<").find(Ahead());
        const char end[] = {bracket == NotFound ? Ahead() : "])}>"[bracket], '\''};
        ++m_at;
        return Until({end, 2}, kind);
    }

    TToken Number()
    {
        const std::size_t start = m_at;
        TakeWhile(IsDigit);
        // A second dot means a range, so 1..10 gives 1, the symbol .. and 10.
        if (Ahead() == '.' && Ahead(1) != '.') {
            ++m_at;
            TakeWhile(IsDigit);
        }
        const bool sign = Ahead(1) == '+' || Ahead(1) == '-';
        // The exponent is taken only if a digit follows: 1e+5 is one number, but 1e leaves E as a
        // word of its own.
        if ((Ahead() | ' ') == 'e' && IsDigit(Ahead(1 + sign))) {
            m_at += 1 + sign;
            TakeWhile(IsDigit);
        }
        return {TokenKind::Number, std::string(m_sql.substr(start, m_at - start))};
    }

    std::string_view m_sql;
    std::size_t m_at = 0;
};

// On the first line rfind gives npos, which wraps to 0 when 1 is added. On the last line find
// gives npos, and substr cuts the length down to what is left.
bool IsAloneOnItsLine(std::string_view text, const TToken& token)
{
    const std::size_t start = text.rfind('\n', token.Offset) + 1;
    return Trimmed(text.substr(start, text.find('\n', token.Offset) - start)) == token.Text;
}

} // namespace

std::vector<TToken> Tokenize(std::string_view sql)
{
    std::vector<TToken> tokens;
    tokens.reserve(std::min<std::size_t>(sql.size() / 3, 256));
    TScanner scanner(sql);
    do
        tokens.push_back(scanner.Next());
    while (tokens.back().Kind != TokenKind::End);
    return tokens;
}

// Takes the cursor by value, so looking past CREATE and its options does not move the caller.
bool IsPlSql(TTokens tokens)
{
    if (!tokens.Accept("CREATE"))
        return tokens.AtAny({"BEGIN", "DECLARE"}) && !tokens.AtAny({"DECLARE VIEW", "DECLARE OBJECT"});
    while (!tokens.AcceptAny({"OR REPLACE", "EDITIONABLE", "NONEDITIONABLE", "AND RESOLVE", "AND COMPILE"}).empty()) {
    }
    return tokens.AtAny({"PROCEDURE", "FUNCTION", "PACKAGE", "TYPE", "TRIGGER", "JAVA"});
}

TNames SplitScript(std::string_view script)
{
    const std::vector<TToken> all = Tokenize(script);
    TTokens tokens(script, all);
    TNames statements;
    while (!tokens.AtEnd()) {
        const std::size_t start = tokens.Position();
        const bool plSql = IsPlSql(tokens);
        // A lone slash ends plain SQL too, but a semicolon ends only what is not PL/SQL.
        while (!tokens.AtEnd() && (plSql || !tokens.At(";"))
               && !(tokens.At("/") && IsAloneOnItsLine(script, tokens.Peek())))
            tokens.Take();
        // Nothing stands between the semicolon and the slash in "SELECT 1 FROM dual; /" written on
        // two lines, so no empty statement is added for the slash.
        if (tokens.Position() > start)
            statements.push_back(tokens.TextSince(start));
        tokens.Take();
    }
    return statements;
}

// Stays on End however often it is called. The reference points into the caller's tokens, so it
// remains valid after the cursor moves.
const TToken& TTokens::Take()
{
    const TToken& token = Peek();
    m_next += token.Kind != TokenKind::End;
    return token;
}

// Gives the number of tokens that the words cover, or 0 if they do not all match. For UNION ALL
// the token UNION matches up to the blank, the rest becomes ALL, and the next token completes it
// with 2. Tokens must match whole words, so UNI would fail.
std::size_t TTokens::Match(std::string_view words, std::size_t ahead) const
{
    for (std::size_t count = 0;; ++count) {
        const TToken& token = Peek(ahead + count);
        // Only words and symbols are compared: a string or a quoted name that reads FROM is no
        // keyword.
        if ((token.Kind != TokenKind::Word && token.Kind != TokenKind::Symbol) || words.empty()
            || words[0] != token.Text[0] || !words.starts_with(token.Text))
            return 0;
        if (words.size() == token.Text.size())
            return count + 1;
        if (words[token.Text.size()] != ' ')
            return 0;
        words.remove_prefix(token.Text.size() + 1);
    }
}

bool TTokens::AtAny(std::initializer_list<std::string_view> choices) const
{
    return std::any_of(choices.begin(), choices.end(), [this](std::string_view words) { return At(words); });
}

// The reserved words bind only unquoted names, so "DATE" in double quotes is an identifier; an
// empty quoted name is not.
bool TTokens::AtName(std::size_t ahead) const
{
    const TToken& token = Peek(ahead);
    return token.Kind == TokenKind::Word ? !IsReserved(token.Text)
                                         : token.Kind == TokenKind::QuotedName && !token.Text.empty();
}

bool TTokens::Accept(std::string_view words)
{
    const std::size_t count = Match(words, 0);
    m_next += count;
    return count != 0;
}

// The first match in the given order wins, so a choice that begins with another one must be listed
// before it.
std::string TTokens::AcceptAny(std::initializer_list<std::string_view> choices)
{
    for (const std::string_view words : choices)
        if (Accept(words))
            return std::string(words);
    return {};
}

void TTokens::Expect(std::string_view words)
{
    if (!Accept(words))
        Fail(words == "("      ? Ora::MissingLeftParenthesis
             : words == ")"    ? Ora::MissingRightParenthesis
             : words == "FROM" ? Ora::FromNotFound
                               : Ora::MissingKeyword);
}

void TTokens::ExpectEnd(Ora error) const
{
    if (!AtEnd())
        Fail(error);
}

std::string TTokens::Name(Ora error)
{
    if (!AtName())
        Fail(error);
    if (Peek().Text.size() > LongestName)
        Fail(Ora::IdentifierTooLong);
    return Take().Text;
}

TNames TTokens::Path(Ora error)
{
    TNames path{Name(error)};
    // Only the first part must be unreserved, so t.ROWID is a path. In t.* the dot is left for the
    // caller, because no name follows it.
    while (At(".") && (Peek(1).Kind == TokenKind::Word || Peek(1).Kind == TokenKind::QuotedName)) {
        Take();
        path.push_back(Take().Text);
    }
    return path;
}

TNames TTokens::NameList()
{
    TNames names;
    Expect("(");
    do
        names.push_back(Name());
    while (Accept(","));
    Expect(")");
    return names;
}

std::int64_t TTokens::Integer()
{
    const bool negative = AcceptAny({"-", "+"}) == "-";
    const std::string& digits = Peek().Text;
    std::int64_t number = 0;
    // Digits that do not fit into 64 bits fail here as well, since from_chars reports them as out
    // of range.
    if (Peek().Kind != TokenKind::Number
        || std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc())
        Fail(Ora::InvalidOption);
    Take();
    // The scanner ends a number at a letter, so 10M arrives as 10 and M. M is at index 1, which
    // gives a shift of 20 and the result 10485760.
    if (const std::string unit = AcceptAny({"K", "M", "G", "T"}); !unit.empty())
        number <<= 10 * (std::string_view("KMGT").find(unit) + 1);
    return negative ? -number : number;
}

// Depth rises at each opening parenthesis and falls at each closing one, so f of (a, f(b)) does
// not end the skip early. Any other token leaves it at 0 and is passed alone. Reaching the end
// inside a parenthesis fails instead of looping on End.
void TTokens::Skip()
{
    int depth = 0;
    do {
        if (AtEnd() && depth > 0)
            Fail(Ora::MissingRightParenthesis);
        depth += At("(") - At(")");
        Take();
    } while (depth > 0);
}

// TextUntil passes inner parentheses whole, so the one it stops at closes this one: (a, f(b))
// gives a, f(b).
std::string TTokens::Parenthesized()
{
    Expect("(");
    std::string text = TextUntil({")"});
    Expect(")");
    return text;
}

// Stops at the end if no choice is found; callers that need one must check for it afterwards, as
// Parenthesized does with Expect.
std::string TTokens::TextUntil(std::initializer_list<std::string_view> choices)
{
    const std::size_t start = m_next;
    while (!AtEnd() && !AtAny(choices))
        Skip();
    return TextSince(start);
}

// Moves to End rather than behind it, so Peek and AtEnd still work.
std::string TTokens::Rest()
{
    const std::size_t offset = Peek().Offset;
    m_next = m_tokens.size() - 1;
    return std::string(Trimmed(m_sql.substr(offset)));
}

// Comments and blanks between the tokens are included, those after the last one are not. Nothing
// read since the position gives the empty text.
std::string TTokens::TextSince(std::size_t position) const
{
    const std::size_t start = m_tokens[position].Offset;
    return position >= m_next ? "" : std::string(m_sql.substr(start, m_tokens[m_next - 1].EndOffset - start));
}

// Upper case without blanks: count( x ) becomes COUNT(X).
std::string TTokens::HeadingSince(std::size_t position) const
{
    std::string heading = Upper(TextSince(position));
    std::erase_if(heading, IsSpace);
    return heading;
}

std::vector<TToken> TTokens::Since(std::size_t position) const
{
    std::vector<TToken> tokens(m_tokens.begin() + position, m_tokens.begin() + m_next);
    // End takes the offset of the next unread token, so an error at the end of the copy still
    // points into the original statement.
    tokens.push_back({TokenKind::End, {}, Peek().Offset, Peek().Offset});
    return tokens;
}

// An Invalid token at the cursor overrides the caller's error: where a parser misses FROM but
// stands on an unclosed string, the open quote is reported.
void TTokens::Fail(Ora error, const TNames& arguments) const
{
    const TToken& token = Peek();
    if (token.Kind == TokenKind::Invalid)
        error = token.Text == "'"    ? Ora::QuoteNotTerminated
                : token.Text == "\"" ? Ora::MissingDoubleQuote
                                     : Ora::InvalidCharacter;
    throw EServerError(error, arguments, token.Offset);
}

} // namespace quillon::sandbox
