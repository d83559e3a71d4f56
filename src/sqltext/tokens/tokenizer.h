#pragma once

#include "sqltext/word_set.h"

#include <QFlags>
#include <QString>

#include <array>
#include <optional>
#include <tuple>
#include <vector>

namespace quillon {

enum TTokenKind : quint16 {
    tkWord = 0x0001,       ///< neither a keyword nor identifier text
    tkIdentifier = 0x0002, ///< identifier text or a quoted name
    tkString = 0x0004,
    tkOperator = 0x0008,
    tkComment = 0x0010,
    tkEnd = 0x0020,
    tkQuoted = 0x0080,
    tkKeyword = 0x0100,
    tkDelimiter = 0x0200, ///< an operator that is one of the delimiter characters
};
using TTokenKinds = QFlags<TTokenKind>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TTokenKinds)

/// One token. Its texts are views, good until the tokenizer gets another text or is freed.
struct TToken {
    QStringView Text;
    QStringView Spaces;     ///< the white space before it
    qsizetype Position = 0; ///< 1-based, as are the line and the column
    qsizetype Line = 1;
    qsizetype Column = 0;
    /// The line breaks within its text, which a caller need not count again.
    qsizetype LineBreaks = 0;
    TTokenKinds Kind = tkWord;
    bool Terminated = true; ///< false when the end of the text cut off a comment or a quoted text

    bool Is(TTokenKind kind) const { return Kind.testFlag(kind); }
};

struct TIdentifierQuote {
    QChar OpenChar;
    QChar CloseChar;
    TTokenKinds QuoteKinds;    ///< tkIdentifier, tkString or both
    bool DoubledEscape = true; ///< two closing characters stand for one character of the content
    bool BackslashEscape = false;
};

struct TCommentString {
    QString StartText;
    QString EndText;
    bool Nested = false;
};

/// A place in a tokenizer's text, to go on from later.
struct TScanPosition {
    qsizetype Offset = 0; ///< the characters before it
    qsizetype Line = 1;
    qsizetype LineStart = 0; ///< the offset of its line

    qsizetype Column() const { return Offset - LineStart + 1; }
};

/// Splits SQL text into tokens, one at a time and without allocating. A subclass for each dialect fills the tables,
/// which callers may adjust. It has no error states, and belongs to one thread at a time.
class TTokenizer {
public:
    virtual ~TTokenizer() = default;
    Q_DISABLE_COPY_MOVE(TTokenizer)

    bool SkipComments = false;
    bool AbortAtEnd = false; ///< NextToken() throws EAbort in place of answering the end token
    bool DetectKeywords = true;
    bool DetectIdentifiers = true;
    bool CollectSpaces = true;
    bool ContinueComments = false; ///< a comment left open by one text goes on in the next
    bool ContinueQuotes = false;   ///< likewise a quoted text
    bool JoinQuotedNames = false;  ///< "A"."B" is one token

    /// Takes a text and reads its first token.
    void SetText(const QString& text);
    /// Takes a text; the first NextToken() answers its first token.
    void LoadText(const QString& text);
    /// As LoadText(), for a text that the caller keeps alive.
    void AttachText(QStringView text);
    /// Takes another text and keeps the position. The current token is cleared, as it points into the former text.
    void ReplaceText(const QString& text);
    /// Drops the text. An open comment or quote is still remembered.
    void Reset();
    void ResetCommentState() { m_pendingComment.reset(); }
    void ResetQuoteState() { m_pendingQuote.reset(); }

    const TToken& Token() const { return m_token; }
    /// At hand where it is called, as it is called for every token.
    const TToken& NextToken()
    {
        do
            ScanToken();
        while (SkipComments && m_token.Is(tkComment));
        if (AbortAtEnd && IsEndOfText())
            RaiseAbort();
        return m_token;
    }
    /// The next token, without moving on to it.
    TToken PeekToken();
    bool IsEndOfText() const { return m_token.Is(tkEnd); }
    bool IsEOF() const { return m_at.Offset >= m_text.size(); }

    /// After BackToRemembered() the token that was current at RememberToken() is current again.
    void RememberToken() { m_remembered = {m_token, m_at}; }
    void BackToRemembered() { std::tie(m_token, m_at) = m_remembered; }
    TScanPosition SavePosition() const { return m_at; }
    void RestorePosition(const TScanPosition& position) { m_at = position; }
    /// Passes over the text before an offset without looking for tokens in it.
    void SkipTo(qsizetype offset);
    /// Passes over the tokens that follow while each is a word of characters of no class or a delimiter of one
    /// character other than . / ; and -, and ends at or before the limit; NextToken() then reads the first of the
    /// others. Those it passes over are the same as NextToken() would read, and none of them becomes the current one.
    /// A tokenizer that tells keywords or identifiers apart, or goes on with an open quote or comment, passes none.
    void SkipSimpleTokens(qsizetype limit);

    QStringView Text() const { return m_text; }

    void SetOperatorChars(QStringView characters) { SetClass(OperatorChar, characters); }
    void SetDelimiterChars(QStringView characters) { SetClass(DelimiterChar, characters); }
    /// The first match wins, so an operator must stand before those that it starts with.
    void SetOperators(const QStringList& operators);
    void AddQuote(const TIdentifierQuote& quote);
    void AddComment(const TCommentString& comment);
    void SetKeywords(const TWordSet& keywords) { m_keywords = keywords; }

    bool IsKeyword(QStringView word) const { return m_keywords.Contains(word); }
    bool IsIdentifierText(QStringView text) const;
    virtual bool IsIdentifierChar(QChar character) const;

protected:
    /// Starts with the character classes that most dialects have.
    TTokenizer();

    /// What a quote character does in the middle of a word.
    enum class QuoteInWord { IsText, EndsWord, OpensQuotedPart };
    virtual QuoteInWord QuoteInWordAt(qsizetype /*offset*/) const { return QuoteInWord::IsText; }

    /// How many of the characters before a quote belong to the literal that it opens, as the N of N'...' does.
    virtual qsizetype LiteralPrefixLength(qsizetype /*quote*/) const { return 0; }

    /// A string with a delimiter of its own choice.
    struct TSpecialString {
        qsizetype ContentStart;
        QString Closing;
    };
    /// Asked at the start of each word that begins with one of the characters given to SetSpecialStartChars().
    virtual std::optional<TSpecialString> ScanSpecialToken(qsizetype /*start*/) const { return {}; }
    void SetSpecialStartChars(QStringView characters) { SetClass(SpecialStart, characters); }

    /// Where the operator ends that the tables let end at the given offset.
    virtual qsizetype FindOperatorEnd(qsizetype /*start*/, qsizetype end) const { return end; }

    /// The character at an offset; zero outside the text.
    char16_t CharAt(qsizetype offset) const
    {
        return offset >= 0 && offset < m_text.size() ? m_text.utf16()[offset] : 0;
    }
    bool StandsAt(QStringView text, qsizetype offset) const;
    /// Whether the character can do nothing but continue a word.
    bool IsPlainChar(char16_t character) const { return !(ClassesOf(character) & WordStop); }

private:
    enum CharClass : quint8 {
        SpaceChar = 0x01,
        OperatorChar = 0x02,
        DelimiterChar = 0x04,
        QuoteStart = 0x08,
        CommentStart = 0x10,
        OperatorStart = 0x20,
        SpecialStart = 0x40,
        WordStop = SpaceChar | OperatorChar | QuoteStart | CommentStart,
    };

    /// A quoted text whose end is still to come: that of a quote pair, or a special string with its closing.
    struct TOpenQuote {
        TIdentifierQuote Quote;
        int Depth = 1;
        QString Closing;
    };

    quint8 ClassesOf(char16_t character) const { return character < m_classes.size() ? m_classes[character] : 0; }
    void SetClass(CharClass charClass, QStringView characters);
    void AddToClass(CharClass charClass, QChar character);
    const TIdentifierQuote* FindQuote(QChar character) const;
    const TCommentString* FindComment(qsizetype offset) const;
    qsizetype MatchOperator(qsizetype offset) const;

    // Each Scan function sets the token's kind and answers the offset after the token. Those that can pass a line
    // break count it.
    void ScanToken();
    [[noreturn]] static void RaiseAbort();
    qsizetype ScanByFirstChar(qsizetype start);
    qsizetype ScanName(qsizetype offset, const TIdentifierQuote* quote);
    qsizetype ScanWord(qsizetype offset, const TIdentifierQuote*& quote);
    qsizetype ScanQuoted(qsizetype offset, const TIdentifierQuote& quote, int depth);
    qsizetype ScanSpecialString(const TSpecialString& string);
    qsizetype ScanComment(qsizetype offset, TCommentString comment);
    qsizetype ResumeQuote(qsizetype offset);
    bool IsExponentSign(qsizetype offset) const;
    void ClassifyWord();

    std::array<quint8, 256> m_classes{};
    QStringList m_operators;
    std::vector<TIdentifierQuote> m_identifierQuotes;
    std::vector<TCommentString> m_commentStrings;
    TWordSet m_keywords;

    QString m_ownText;
    QStringView m_text;
    TScanPosition m_at;
    TToken m_token;
    std::pair<TToken, TScanPosition> m_remembered;
    std::optional<TCommentString> m_pendingComment;
    std::optional<TOpenQuote> m_pendingQuote;
};

} // namespace quillon
