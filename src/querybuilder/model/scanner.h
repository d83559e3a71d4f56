#pragma once

// The scanner of the query builder: it cuts SQL text into the tokens that the query parser reads, and owns the rules by
// which names and strings are quoted when the model writes them back. A dialect derives from TQBSQLScanner and
// overrides its word lists, quotes and character classes. Lives on the thread of its parser.

#include "platform/errors.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <memory>
#include <vector>

namespace quillon {

/// The kinds of a token, as bits of a set.
enum TQBTokenKind : quint16 {
    qtkKeyword = 1 << 0,
    qtkFunction = 1 << 1,
    qtkDelimiter = 1 << 2,
    qtkNumber = 1 << 3,
    qtkFloat = 1 << 4,
    qtkString = 1 << 5,
    qtkQuote = 1 << 6,
    qtkBlank = 1 << 7,
    qtkLineBreak = 1 << 8,
    qtkEnd = 1 << 9,
    qtkIdentifier = 1 << 10,
    qtkOperator = 1 << 11,
    qtkComparison = 1 << 12,
    qtkBoolean = 1 << 13,
    qtkSpecial = 1 << 14,
};
using TQBTokenKinds = quint16;

/// A parse failure: its code, the line and column where the offending token starts, and that token.
class EQBParserError : public EError {
public:
    EQBParserError(int code, int position, int line, const QString& token);

    static QString BuildMessage(int code, int position, int line, const QString& token);

    int ErrorCode;
    int Line;
    int Position;
    QString Token;
};

/// A word in upper case, as the word lists hold their entries. A word of ASCII characters is converted in place, so
/// that the lookups of the scanner take no memory from the heap; any other takes the full case mapping of QString.
class TQBUpperWord {
public:
    explicit TQBUpperWord(QStringView word);
    TQBUpperWord(const TQBUpperWord&) = delete;
    TQBUpperWord& operator=(const TQBUpperWord&) = delete;
    /// Refers to the object's own buffer for an ASCII word: it lives as long as the object.
    const QString& Text() const { return m_text; }

private:
    QVarLengthArray<char16_t, 64> m_buffer;
    QString m_text;
};

/// Whether the text is the one character: a parser asks so of its tokens of punctuation.
inline bool IsChar(QStringView text, char16_t c)
{
    return text.size() == 1 && text.front() == c;
}

/// The text in upper case as QString::toUpper gives it; ASCII text takes a quick path, in place when the text is
/// not shared.
QString UpperCase(QString text);
/// Whether UpperCase() gives the text back as it is; ASCII text is looked at without a copy.
bool IsUpperCase(QStringView text);

/// A sorted list of words that is searched without regard to case.
class TQBWordList {
public:
    /// Items are separated by commas; an item in double quotes may hold blanks and commas.
    void Load(QStringView commaText);
    void Clear();
    void Add(const QString& word);
    bool Contains(QStringView word) const;
    /// The same for a word of ASCII characters only, as a caller that looked at each of them knows.
    bool ContainsAscii(QStringView word) const
    {
        return !word.isEmpty() && m_count > 0 && !NoneBeginsWith(word.front()) && word.size() <= m_longest
               && MayHoldShape(word) && Holds(word);
    }
    /// The same for a word in upper case already.
    bool ContainsUpper(const QString& upper) const
    {
        // A word that no entry can be, by its first letter or its length, is passed without a lookup.
        return !upper.isEmpty() && upper.size() <= m_longest && !NoneBeginsWith(upper.front()) && MayHoldShape(upper)
               && Holds(upper);
    }
    /// Whether some entry begins with the text (without regard to case).
    bool HasPrefix(QStringView text) const;
    /// Whether no entry can begin at an ASCII character: none begins with it in upper case. False for any other.
    bool NoneBeginsWith(QChar c) const
    {
        char16_t code = c.unicode();
        if (code >= 0x80)
            return false;
        if (code >= u'a' && code <= u'z')
            code -= u'a' - u'A';
        return (m_firsts[code / 64] & (quint64(1) << (code % 64))) == 0;
    }
    /// The length of the longest entry that the text begins with (without regard to case), 0 for none; -1 when a
    /// character outside ASCII stands within the reach of the longest entry, where only the full case mapping tells.
    qsizetype LongestAt(QStringView text) const;
    const QStringList& Items() const { return m_items; }
    bool IsEmpty() const { return m_items.isEmpty(); }

private:
    /// Load() of a text that no list was loaded from before.
    void Parse(QStringView commaText);
    void Added(const QString& upper);
    /// Whether the table of the entries holds the word in upper case, or an ASCII word in any case.
    bool Holds(QStringView word) const;
    /// The same for a word and for it in upper case, when that has only ASCII letters in another case.
    static size_t HashOf(QStringView word);
    /// The bit of a word's first and last character, ASCII letters folded, and its length. An ASCII word and its
    /// upper case have the same shape; so has an entry that holds a word of it.
    static size_t ShapeOf(QStringView word)
    {
        const auto folded = [](QChar c) {
            const char16_t code = c.unicode();
            return size_t(code >= u'a' && code <= u'z' ? code - (u'a' - u'A') : code);
        };
        const size_t key = (folded(word.front()) * 131 + folded(word.back())) * 67 + size_t(word.size());
        return (key * 0x9E3779B97F4A7C15ull >> 32) % kShapeBits;
    }
    /// False when no entry has the word's shape: most names of a query are passed so, without hashing them whole.
    bool MayHoldShape(QStringView word) const
    {
        const size_t bit = ShapeOf(word);
        return (m_shapes[bit / 64] & (quint64(1) << (bit % 64))) != 0;
    }

    QStringList m_items;
    QStringList m_upper; ///< sorted
    /// The entries in upper case, each once, in a table of a power of two slots that is at most half full and is
    /// probed from the hash of a word on: a word is looked up at the cost of a few comparisons.
    std::vector<QString> m_table;
    qsizetype m_count = 0;
    /// The ASCII characters that entries begin with, a bit for each.
    quint64 m_firsts[2] = {0, 0};
    /// The shapes of the entries, a bit for each (ShapeOf).
    static constexpr size_t kShapeBits = 2048;
    quint64 m_shapes[kShapeBits / 64] = {};
    qsizetype m_longest = 0;
};

/// The language-neutral part of a scanner: the text, the position and the quote and bracket state.
class TQBScanner {
public:
    virtual ~TQBScanner() = default;

    virtual bool IsLetter(QChar c) const;
    virtual bool IsDelimiter(QChar c) const;
    virtual bool IsDigit(QChar c) const;
    virtual bool IsQuote(QChar c) const;
    virtual bool IsBlank(QChar c) const;
    virtual QString PeekToken() = 0;
    virtual bool IsOpenBracket(QChar c) const { return c == u'('; }
    virtual bool IsCloseBracket(QChar c) const { return c == u')'; }
    virtual void Reset();
    QString FirstToken();
    virtual QString NextToken() = 0;
    virtual QChar CloseQuoteOf(QChar quote) const { return quote; }
    /// Moves the position by a count of characters (backwards when negative) without reading tokens.
    virtual void MoveBy(int count);

    void SetText(const QString& text);

    QString Text;
    int PositionOffset = 0;
    qsizetype Position = 1; ///< 1-based index of the next unread character
    QString Token;
    int BracketLevel = 0;
    bool InQuote = false;
    QChar QuoteChar;

protected:
    TQBScanner() = default;
    /// Passing over a quote character: opens a quote, or closes the open one when it is its closing character.
    void ToggleQuote(QChar c);
};

/// The SQL scanner with its word lists. Create it with Create<T>(), which loads the word lists that a dialect gives.
class TQBSQLScanner : public TQBScanner {
public:
    template <class T = TQBSQLScanner>
    static std::unique_ptr<T> Create()
    {
        std::unique_ptr<T> scanner(new T);
        scanner->Initialize();
        return scanner;
    }

    /// What the scanner stands on; PeekToken and a parser that backs up restore it.
    struct TState {
        qsizetype Position = 1;
        QString Token;
        int BracketLevel = 0;
        bool InQuote = false;
        QChar QuoteChar;
        TQBTokenKinds TokenType = 0;
        int Line = 1;
        int Column = 1;
        int BlankCount = 0;
        qsizetype TokenStart = 0;
        QChar TokenQuote;
        QString Hint;
        int TokenLine = 1;
        int TokenColumn = 1;
    };
    TState SaveState() const;
    void RestoreState(const TState& state);

    QString PeekToken() override;
    QString NextToken() final
    {
        ReadToken(true);
        return Token;
    }
    /// NextToken() for a reader that looks at Token: without a copy of the token to hand back.
    void Advance() { ReadToken(true); }
    /// Moves on as NextToken() does, for a look-ahead that is undone: the token's text, its quote and the end are
    /// told, but a word is not classified, so its kind holds none of the kinds of words.
    void SkipToken() { ReadToken(false); }
    void Reset() override;
    void MoveBy(int count) override;
    TQBTokenKinds PeekTokenType();

    virtual bool IsOperator(QStringView text) const { return Operators.Contains(text); }
    virtual bool IsSpecialOperator(QStringView text) const { return SpecialOperators.Contains(text); }
    virtual bool IsComparison(QStringView text) const { return Comparisons.Contains(text); }
    virtual bool IsIdentChar(QChar c) const;
    virtual bool IsIdentifier(QStringView text) const;
    virtual bool IsNumber(QStringView text) const;
    virtual bool IsBoolean(QStringView text) const;
    virtual bool IsKeyword(QStringView text) const { return Keywords.Contains(text); }
    virtual bool IsAggregate(QStringView text) const { return Aggregates.Contains(text); }
    virtual QChar IdentQuoteChar() const { return u'"'; }
    virtual bool GetQuoteAliases() const { return QuoteAliases; }
    virtual bool GetQuoteDottedNames() const { return QuoteDottedNames; }
    virtual QChar StringQuoteChar() const { return u'\''; }
    virtual QString GetKeywordList() const;
    virtual QString GetAggregateList() const;
    virtual QString GetOperatorList() const;
    virtual QString GetSpecialOperatorList() const;
    virtual QString GetComparisonList() const;
    virtual QString GetJoinOperatorList() const;
    virtual QString GetQuantifierList() const;
    virtual QString GetExistsList() const;
    virtual QString UnquoteName(const QString& text) const;
    virtual QString QuoteDottedName(QString name, bool wasQuoted) const;
    virtual bool NeedsQuotes(QStringView text) const;
    virtual QString QuoteName(const QString& text) const;
    virtual QString QuoteNamePart(const QString& text) const;
    virtual QString QuoteString(const QString& text) const;
    virtual bool IsIdentQuote(QChar c) const { return c == u'"'; }
    virtual bool IsJoinOperator(QStringView text) const { return JoinOperators.Contains(text); }

    QString GetBooleanText(bool value) const { return value ? TrueText : FalseText; }
    void SetBooleanText(bool value, const QString& text) { (value ? TrueText : FalseText) = text; }

    /// Splits a qualified name at its last period outside identifier quotes: ("S.T", "C") for S.T.C.
    std::pair<QString, QString> SplitQualifier(const QString& name) const;

    TQBTokenKinds TokenType = 0;
    TQBTokenKinds PeekedType = 0;
    TQBWordList Keywords;
    TQBWordList Aggregates;
    TQBWordList SpecialOperators;
    TQBWordList Comparisons;
    TQBWordList JoinOperators;
    TQBWordList Operators;
    TQBWordList Quantifiers;
    TQBWordList ExistsWords;
    int Line = 1;
    int Column = 1;
    int LineOffset = 1;
    int ColumnOffset = 1;
    int BlankCount = 0;
    bool QuoteDottedNames = true;
    bool QuoteAliases = false;
    QString TrueText = QStringLiteral("True");
    QString FalseText = QStringLiteral("False");

    /// 0-based index in Text of the first character of the current token (of its opening quote, for a quoted one).
    qsizetype TokenStart = 0;
    /// The quote that enclosed the current token, or none.
    QChar TokenQuote;
    /// An optimiser hint ("/*+ ... */") that stood directly before the current token.
    QString Hint;
    /// Where the current token starts.
    int TokenLine = 1;
    int TokenColumn = 1;

protected:
    TQBSQLScanner() = default;
    /// The second phase of construction: loads the word lists through the virtual getters.
    virtual void Initialize();
    /// A literal that a dialect writes with a prefix (such as q'[...]'), read whole from the index; its length or 0.
    virtual qsizetype LiteralLengthAt(qsizetype /*index*/) const { return 0; }
    /// The generic test of NeedsQuotes.
    bool NeedsQuotesAsName(QStringView text) const;

private:
    void ReadToken(bool classifies);
    /// Whether a character may stand in a word: none of the delimiters, blanks, quotes and line breaks.
    bool IsWordChar(QChar c) const;
    /// IsIdentChar, through its bits for ASCII.
    bool IsIdentCharFast(QChar c) const;
    bool ClassifyWordChar(QChar c) const;
    qsizetype MatchLongest(const TQBWordList& list, qsizetype index, bool upper) const;
    /// Whether an entry of Operators that is not made of identifier characters begins at the index.
    bool StartsOperator(qsizetype index) const;

    /// IsWordChar of the ASCII characters, a bit for each, taken once from the dialect's classes of characters, which
    /// are fixed for a scanner: a word is read without a virtual call for each of its characters.
    quint64 m_wordChars[2] = {0, 0};
    quint64 m_identChars[2] = {0, 0};
    /// The same for the classes that the reading of a token asks of each of its characters: a class is the number of
    /// its bit in m_asciiClasses, and of its row in the table of the dialect's tests in scanner.cpp.
    enum TCharClass : quint8 { ccQuote, ccIdentQuote, ccDelimiter, ccBlank, ccDigit, ccOpenBracket, ccCloseBracket };
    quint8 m_asciiClasses[0x80] = {};
    bool InClass(QChar c, TCharClass charClass) const
    {
        return c.unicode() < 0x80 ? (m_asciiClasses[c.unicode()] & (1u << charClass)) != 0 : ClassOf(c, charClass);
    }
    /// What the dialect says of the character's class.
    bool ClassOf(QChar c, TCharClass charClass) const;
    /// The buffer of the token before the current one.
    QString m_spare;
};

} // namespace quillon
