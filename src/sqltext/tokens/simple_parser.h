#pragma once

#include "sqltext/tokens/tokenizer.h"

#include <memory>

namespace quillon {

/// The kinds of big tokens and, from bkSelect on, the section codes of clause words.
enum TBigTokenKind : quint8 {
    bkSection = 0, ///< a clause word; the token's section says which
    bkKeyword = 1,
    bkJoin = 2,
    bkComma = 3,
    bkOpenBracket = 4,
    bkCloseBracket = 5,
    bkLogical = 6,
    bkName = 7, ///< a name, a number or an operator
    bkLineComment = 10,
    bkBlockComment = 11,
    bkSemicolon = 13,
    bkEnd = 14,
    bkString = 16,
    bkNone = 17,
    bkSelect = 18,
    bkFrom = 19,
    bkWhere = 20,
    bkGroupBy = 21,
    bkOrderBy = 22,
    bkHaving = 23,
    bkInsert = 24,
    bkValues = 25,
    bkUpdate = 26,
    bkSet = 27,
    bkDelete = 28,
    bkExecute = 29,
    bkInto = 30,
    bkHierarchy = 31,
    bkSetOperator = 32,
    bkCase = 33,
    bkWhen = 34,
    bkEndWord = 35,
    bkEndLoop = 36,
    bkEndIf = 37,
    bkElse = 39,
    bkEndRepeat = 40,
    bkEndCase = 41,
    bkEndWhile = 42,
    bkClause = 43, ///< FOR UPDATE, FETCH FIRST or a join
    bkNoSection = 44,
};

/// A token, or a run of them that belongs together: ORDER BY, LEFT OUTER JOIN, a dotted name.
struct TBigToken {
    TBigTokenKind Kind = bkNone;
    TBigTokenKind Section = bkNoSection;
    bool NewLineBefore = false;
    bool TouchesPrevious = false; ///< the source has no white space before it
    bool IsOperator = false;
    bool IsEndLine = false;          ///< the "/" or "." alone on its line that ends a statement of an Oracle script
    bool IsLineContinuation = false; ///< a hyphen at the end of a line of an Oracle script, which goes on after it
    QString Text;                    ///< the words of a run are joined by one blank
    QString Spaces;                  ///< the white space before it, with its tabs expanded
    QString FullText;                ///< the spaces and the token as the source has it
    /// 1-based: where its spaces start, and just after it.
    qsizetype StartPos = 0, EndPos = 0;
    qsizetype StartCol = 0, EndCol = 0;
    qsizetype StartLine = 1, EndLine = 1;

    QString GetUpperText() const { return Text.toUpper(); }
    bool IsComment() const { return Kind == bkLineComment || Kind == bkBlockComment; }
};

/// Reads SQL as a stream of classified big tokens with one of look-ahead. It keeps no grammar and cannot fail.
class TSimpleSqlParser {
public:
    virtual ~TSimpleSqlParser() = default;

    TBigToken Previous;
    TBigToken Current;
    TBigToken Lookahead;
    int TabSize = 4;

    void Reset() { SetSQL({}); }
    /// Starts over on a text; the first Next() makes its first token current.
    void SetSQL(const QString& text);
    QStringView SQL() const { return m_tokenizer->Text(); }
    /// Moves on one token. At the end of the text the current kind is bkEnd.
    void Next();
    /// The tokens that have been current, without the comments.
    qsizetype TokenCount() const { return m_tokenCount; }

protected:
    explicit TSimpleSqlParser(std::unique_ptr<TTokenizer> tokenizer);

    TTokenizer& Tokenizer() const { return *m_tokenizer; }
    void AddSectionWords(QStringView commaText) { m_sectionWords.Add(commaText); }
    /// The elements are separated by commas; "A|B" stands for either word and "[A]" for an optional one.
    void AddSequence(const QString& elements, TBigTokenKind kind, TBigTokenKind section = bkNoSection);

    /// Sets the kind of the token that the tokenizer just read, and reads on to the end of the big token. The text
    /// is taken from the source unless it is set here.
    virtual void ClassifyToken(TBigToken& token);
    /// Reads on to the end of the name that starts with the tokenizer's token.
    virtual void ReadName();

private:
    struct TElement {
        QStringList Alternatives;
        bool Optional;
    };
    struct TWordSequenceItem {
        std::vector<TElement> Words;
        TBigTokenKind Kind;
        TBigTokenKind Section;
    };

    TBigToken ReadToken();
    void ClassifyKeyword(TBigToken& token);
    QString MatchSequence(const TWordSequenceItem& sequence);
    QString GetJoinText();
    bool NextIsDot() const;

    std::unique_ptr<TTokenizer> m_tokenizer;
    TWordSet m_sectionWords;
    std::vector<TWordSequenceItem> m_sequences;
    bool m_started = false;
    qsizetype m_tokenCount = 0;
};

} // namespace quillon
