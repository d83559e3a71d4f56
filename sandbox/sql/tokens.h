#pragma once

#include "sandbox/values/error.h"
#include "sandbox/values/text.h"

#include <optional>
#include <span>

namespace quillon::sandbox {

enum class TokenKind { Word, QuotedName, Number, String, NationalString, Bind, Symbol, Invalid, End };

/// A word is in upper case; names, strings and binds are without their quotes or colon.
struct TToken {
    TokenKind Kind = TokenKind::End;
    std::string Text;
    std::size_t Offset = 0;
    std::size_t EndOffset = 0;
};

/// The tokens of a text, the last one being End. What cannot be read is an Invalid token that holds the first byte.
std::vector<TToken> Tokenize(std::string_view sql);

/// The statements of a script: SQL ends with ";", PL/SQL with a "/" on a line of its own.
TNames SplitScript(std::string_view script);

/// A position in a statement, from which it is read. `words` are keywords or symbols with a blank between them.
class TTokens {
public:
    /// Both must outlive this object.
    TTokens(std::string_view sql, std::span<const TToken> tokens) : m_sql(sql), m_tokens(tokens) {}

    const TToken& Peek(std::size_t ahead = 0) const { return m_tokens[std::min(m_next + ahead, m_tokens.size() - 1)]; }
    const TToken& Take();
    bool AtEnd() const { return Peek().Kind == TokenKind::End; }
    bool At(std::string_view words, std::size_t ahead = 0) const { return Match(words, ahead) != 0; }
    bool AtAny(std::initializer_list<std::string_view> choices) const;
    /// At an identifier, which a reserved word is not.
    bool AtName(std::size_t ahead = 0) const;

    bool Accept(std::string_view words);
    /// The choice that was there, or the empty text.
    std::string AcceptAny(std::initializer_list<std::string_view> choices);
    void Expect(std::string_view words);
    void ExpectEnd(Ora error = Ora::NotProperlyEnded) const;

    std::string Name(Ora error = Ora::InvalidIdentifier);
    /// a.b.c
    TNames Path(Ora error = Ora::InvalidIdentifier);
    /// (a, b, c)
    TNames NameList();
    /// With an optional sign, and K, M, G or T after it.
    std::int64_t Integer();
    /// Passes one token, or a parenthesis with all that is in it.
    void Skip();
    /// Passes a parenthesis and gives the text inside it.
    std::string Parenthesized();
    /// Passes tokens until one of the choices stands outside parentheses, and gives their text.
    std::string TextUntil(std::initializer_list<std::string_view> choices);
    /// Passes all that is left, and gives it as it was written.
    std::string Rest();

    std::size_t Position() const { return m_next; }
    void Seek(std::size_t position) { m_next = position; }
    /// What was read since a position, as it was written and as Oracle names a column after it.
    std::string TextSince(std::size_t position) const;
    std::string HeadingSince(std::size_t position) const;
    /// The same as tokens of their own, with an End.
    std::vector<TToken> Since(std::size_t position) const;
    std::string_view Sql() const { return m_sql; }

    [[noreturn]] void Fail(Ora error, const TNames& arguments = {}) const;

private:
    std::size_t Match(std::string_view words, std::size_t ahead) const;

    std::string_view m_sql;
    std::span<const TToken> m_tokens;
    std::size_t m_next = 0;
};

/// A text together with its tokens.
struct TSqlText {
    explicit TSqlText(std::string sql = {}) : Sql(std::move(sql)), Tokens(Tokenize(Sql)) {}

    TTokens Read() const { return {Sql, Tokens}; }

    std::string Sql;
    std::vector<TToken> Tokens;
};

/// Whether the statement is a block or the source of a unit, so that its semicolons belong to it.
bool IsPlSql(TTokens tokens);

} // namespace quillon::sandbox
