/*
 * Splits one line of SQL into coloured tokens and works out the state in which the next line
 * starts. Run first finishes a comment or string left open by the line before, then calls
 * ReadToken until the line is used up. Words and symbols pass through FollowWord and FollowSymbol,
 * which keep the nesting depth and the statement flags. Lines must be read in order, each with the
 * state returned for the one before, because nothing else is remembered between calls. Within a
 * line, a token runs from m_start to m_at, so Emit comes after m_at has moved past it.
 */
#include "sqleditor/syntax/sql_lexer.h"

#include "sqltext/tokens/script_lines.h"
#include "sqltext/word_set.h"

#include <string>
#include <unordered_map>

namespace quillon {
namespace {

using enum SyntTokenType;

// Must fit the 9 bits of Depth, which end at 511. Enter stops here, so deep nesting cannot wrap
// the depth to zero.
constexpr unsigned MaxDepth = 500;
// Longer words are taken for plain names without a lookup, so a longer entry in the word lists
// would never be coloured.
constexpr std::size_t LongestKnownWord = 30;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    // Every byte of a multi-byte UTF-8 character counts as a letter, so such a character is never
    // split between tokens.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsWordByte(char c)
{
    return IsLetter(c) || IsDigit(c) || c == '$' || c == '#';
}

std::string UpperCase(std::string_view word)
{
    std::string upper(word);
    for (char& c : upper)
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    return upper;
}

/// The style of a known word: before a bracket, and elsewhere. COUNT or LENGTH may well be a column.
struct TWordStyles {
    TEditorColor Plain = TEditorColor::Default;
    TEditorColor Called = TEditorColor::Default;
};

TWordStyles StylesOf(const std::string& upper)
{
    // Built once, on the first call, even when several threads lex. The order counts: functions
    // set only the called style and leave a keyword's plain style alone, while data types replace
    // both.
    static const auto styles = [] {
        std::unordered_map<std::string, TWordStyles> all;
        for (const QString& word : SqlKeywords().Words())
            all[word.toStdString()] = {TEditorColor::Keyword, TEditorColor::Keyword};
        for (const QString& word : SqlFunctions().Words())
            all[word.toStdString()].Called = TEditorColor::Function;
        for (const QString& word : SqlDataTypes().Words())
            all[word.toStdString()] = {TEditorColor::DataType, TEditorColor::DataType};
        return all;
    }();
    const auto found = styles.find(upper);
    return found == styles.end() ? TWordStyles{} : found->second;
}

class TLineLexer {
public:
    // Line ends are cut from the tail only, so token offsets also hold for the line as it was
    // passed. A line of nothing but line ends becomes empty, as npos + 1 is 0.
    TLineLexer(std::string_view line, TLexState state, std::vector<TLexToken>& tokens)
        : m_line(line.substr(0, line.find_last_not_of("\r\n") + 1)), m_state(state), m_tokens(tokens)
    {
    }

    TLexState Run()
    {
        if (m_state.Open != TLexState::Code)
            FinishOpenToken();
        while (m_at < m_line.size()) {
            m_start = m_at;
            if (static_cast<unsigned char>(Peek()) <= ' ')
                ++m_at;
            else
                ReadToken();
        }
        // A slash alone on its line ends the block before it, so depth left over from unbalanced
        // text does not reach the next statement.
        if (m_tokens.size() == 1 && m_tokens[0].Type == Symbol && m_line[m_tokens[0].Start] == '/')
            m_state = {};
        // The command ends with its line and takes the depth and flags along; only an open comment
        // or string goes on.
        if (m_state.InCommand && !EndsWithContinuation())
            m_state = {.Open = m_state.Open, .Closer = m_state.Closer};
        return m_state;
    }

private:
    /// A hyphen after a blank at the end of the line.
    bool EndsWithContinuation() const
    {
        // "SET x -" is continued, but "a-" and "--" are not, since no blank stands before the last
        // hyphen.
        const std::size_t last = m_line.find_last_not_of(" \t");
        return last != std::string_view::npos && last > 0 && m_line[last] == '-'
               && (m_line[last - 1] == ' ' || m_line[last - 1] == '\t');
    }

    /// Whether the word that starts the statement is a SQL*Plus command, whose line ends it.
    bool StartsCommand(std::string_view word) const
    {
        const std::size_t next = m_line.find_first_not_of(" \t", m_at);
        const std::string_view rest = next == std::string_view::npos ? std::string_view() : m_line.substr(next);
        // The minimum also covers a word that runs to the end of the line, where find_first_of
        // gives npos.
        const std::string_view nextWord = rest.substr(0, std::min(rest.find_first_of(" \t;"), LongestKnownWord));
        return ScriptCommandOf(QString::fromUtf8(word.data(), qsizetype(word.size())),
                               QString::fromUtf8(nextWord.data(), qsizetype(nextWord.size())))
               != ScriptCommand::None;
    }

    // Answers a zero byte past the end. No matcher accepts it, which is what stops SkipWhile
    // there.
    char Peek(std::size_t ahead = 0) const { return m_at + ahead < m_line.size() ? m_line[m_at + ahead] : '\0'; }
    void Emit(SyntTokenType type, TEditorColor style) { m_tokens.push_back({int(m_start), int(m_at), type, style}); }

    void SkipWhile(bool (*matches)(char))
    {
        while (matches(Peek()))
            ++m_at;
    }

    /// False when the line ends first.
    bool SkipPast(std::string_view end)
    {
        const std::size_t found = m_line.find(end, m_at);
        m_at = found == std::string_view::npos ? m_line.size() : found + end.size();
        return found != std::string_view::npos;
    }

    void Open(TLexState::Mode mode, std::size_t openerLength)
    {
        // The opener is skipped before the search, so the star of a comment's opening cannot also
        // serve as its closing.
        m_at += openerLength;
        m_state.Open = mode;
        FinishOpenToken();
    }

    void FinishOpenToken()
    {
        const bool comment = m_state.Open == TLexState::InComment;
        bool closed = false;
        if (comment) {
            closed = SkipPast("*/");
        } else if (m_state.Open == TLexState::InQuotedString) {
            closed = SkipPast(std::string{char(m_state.Closer), '\''});
        } else {
            // A quote directly followed by another is part of the string: 'it''s' passes the two
            // in the middle and closes at the last.
            while ((closed = SkipPast("'")) && Peek() == '\'')
                ++m_at;
        }
        // Otherwise the mode and the closer stay in the state, and Run comes back here on the next
        // line.
        if (closed) {
            m_state.Open = TLexState::Code;
            m_state.Closer = 0;
        }
        // An empty line within a comment or string yields no token.
        if (m_at > m_start)
            Emit(comment ? Comment : String, comment ? TEditorColor::Comment : TEditorColor::String);
    }

    bool ReadString()
    {
        // Only looks ahead over the prefixes n, q and nq; m_at stays put, so a word such as name
        // can still be read by ReadWord.
        std::size_t quote = Peek() == 'n' || Peek() == 'N' ? 1 : 0;
        const bool ownQuotes = Peek(quote) == 'q' || Peek(quote) == 'Q';
        quote += ownQuotes ? 1 : 0;
        if (Peek(quote) != '\'')
            return false;
        // A q' at the end of the line has no delimiter and is opened as an ordinary string.
        if (!ownQuotes || Peek(quote + 1) == '\0') {
            Open(TLexState::InString, quote + 1);
            return true;
        }
        // Of a delimiter of several bytes, the last stands before the closing quote.
        std::size_t last = quote + 1;
        while ((Peek(last + 1) & 0xC0) == 0x80)
            ++last;
        // An opening bracket is closed by its partner, any other delimiter by itself: [ is at 1,
        // which gives ], while ! gives !.
        const std::size_t pair = std::string_view("([{<").find(Peek(last));
        m_state.Closer = static_cast<unsigned char>(pair == std::string_view::npos ? Peek(last) : ")]}>"[pair]);
        Open(TLexState::InQuotedString, last + 1);
        return true;
    }

    void ReadToken()
    {
        const char c = Peek();
        if (c == '/' && Peek(1) == '*')
            return Open(TLexState::InComment, 2);
        if ((c == '-' && Peek(1) == '-') || IsRemarkCommand()) {
            m_at = m_line.size();
            return Emit(Comment, TEditorColor::Comment);
        }
        // Comments have returned by now, so they do not start a statement.
        const bool startsStatement = !m_state.InStatement;
        m_state.InStatement = true;
        // Must come before the test for letters, or the prefix of q'[...]' would be read as a
        // word.
        if (ReadString())
            return;
        if (IsLetter(c)) {
            ReadWord();
            if (startsStatement)
                m_state.InCommand = StartsCommand(m_line.substr(m_start, m_at - m_start));
            return;
        }
        // In 1..10 the second dot has a digit behind it but a dot before it, so it stays a symbol
        // and 10 is read as a number of its own.
        if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)) && (m_at == 0 || m_line[m_at - 1] != '.')))
            return ReadNumber();

        // "@", "@@", "!" and "$" run a file or a program.
        if (startsStatement && (c == '@' || c == '!' || c == '$'))
            m_state.InCommand = true;
        ++m_at;
        if (c == '"') {
            // A quoted name ends with its line at the latest; no state carries it over.
            SkipPast("\"");
            Emit(Identifier, TEditorColor::Default);
        } else if ((c == ':' || c == '&' || c == '$') && IsWordByte(Peek())) {
            SkipWhile(IsWordByte);
            Emit(Unknown, c == '$' ? TEditorColor::Directive : TEditorColor::Variable);
        } else {
            Emit(Symbol, TEditorColor::Symbol);
            FollowSymbol(c);
        }
    }

    /// REM and PROMPT are followed by free text, in which an apostrophe opens no string.
    bool IsRemarkCommand() const
    {
        // Only the first token outside a statement can be such a command, so a column called rem
        // is still a word.
        if (!m_tokens.empty() || m_state.InStatement)
            return false;
        const std::string_view start = m_line.substr(m_at, LongestKnownWord);
        const std::string word = UpperCase(start.substr(0, start.find_first_of(" \t")));
        return word == "REM" || word == "REMARK" || word == "PROMPT";
    }

    void ReadNumber()
    {
        SkipWhile(IsDigit);
        if (Peek() == '.' && Peek(1) != '.') {
            ++m_at;
            SkipWhile(IsDigit);
        }
        // For 1e-5 the sign is 1 and the digit is looked for behind it; without a digit, as in
        // 1em, the number ends before the e.
        const std::size_t sign = Peek(1) == '+' || Peek(1) == '-' ? 1 : 0;
        if ((Peek() == 'e' || Peek() == 'E') && IsDigit(Peek(sign + 1))) {
            m_at += sign + 1;
            SkipWhile(IsDigit);
        }
        Emit(Number, TEditorColor::Number);
    }

    void ReadWord()
    {
        SkipWhile(IsWordByte);
        // A name after a dot is never a keyword, so rec.end neither takes the keyword colour nor
        // closes a block.
        const bool qualified = m_start > 0 && m_line[m_start - 1] == '.';
        if (qualified || m_at - m_start > LongestKnownWord)
            return Emit(Identifier, TEditorColor::Default);
        const std::string word = UpperCase(m_line.substr(m_start, m_at - m_start));
        const TWordStyles styles = StylesOf(word);
        const bool called = Peek() == '(' || (Peek() == ' ' && Peek(1) == '(');
        Emit(Identifier, called ? styles.Called : styles.Plain);
        FollowWord(word);
    }

    void FollowWord(std::string_view word)
    {
        // IF opens a block only where a statement may begin: after THEN it does, in DROP TABLE IF
        // EXISTS it does not. AfterEnd keeps the second word of END IF or END LOOP from opening
        // another.
        const bool opens = word == "BEGIN" || word == "LOOP" || word == "CASE" || (word == "IF" && !m_state.InClause);
        if (word == "END")
            Leave();
        else if (opens && !m_state.AfterEnd)
            Enter();
        // Both flags describe the word before while they are tested above, so they change last.
        m_state.AfterEnd = word == "END";
        m_state.InClause = word != "BEGIN" && word != "THEN" && word != "ELSE" && word != "LOOP";
    }

    void FollowSymbol(char c)
    {
        m_state.AfterEnd = false;
        if (c == '(')
            Enter();
        else if (c == ')')
            Leave();
        if (c == ';') {
            m_state.InClause = false;
            // Within a block the semicolon ends only an inner statement. In BEGIN x; END; the
            // first leaves the depth at 1 and the flag set, the second clears it.
            m_state.InStatement = m_state.Depth > 0;
            m_state.InCommand = false;
        }
    }

    void Enter() { m_state.Depth += m_state.Depth < MaxDepth ? 1 : 0; }
    // Depth is unsigned, so a surplus END or closing bracket must stop at zero.
    void Leave() { m_state.Depth -= m_state.Depth > 0 ? 1 : 0; }

    std::string_view m_line;
    TLexState m_state;
    std::vector<TLexToken>& m_tokens;
    std::size_t m_start = 0;
    std::size_t m_at = 0;
};

} // namespace

TLexState LexLine(std::string_view line, TLexState state, std::vector<TLexToken>& tokens)
{
    // The lexer only appends, and its tests for a lone slash and for a leading REM count the
    // tokens of this line alone.
    tokens.clear();
    return TLineLexer(line, state, tokens).Run();
}

} // namespace quillon
