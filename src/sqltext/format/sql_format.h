#pragma once

#include "sqltext/format/query_layout.h"
#include "sqltext/server_type.h"

namespace quillon {

// clang-format off
enum class TFormatStatementKind : quint8 {
    skNone, skCreate, skAlter, skDrop, skBlock, skVerbatim, skTable, skView, skProcedure, skFunction, skTrigger,
    skIndex, skForeignKey, skCheck, skUser, skRole, skSynonym, skSequence, skType, skTablespace, skEndpoint, skLogin,
    skEvent, skAggregate, skDefault, skRule, skGrant, skQueue, skKey, skCertificate, skContract, skService, skRoute,
    skPackage, skDeclare, skCluster, skLibrary, skOperator, skDimension, skProfile, skRollbackSegment, skRedoLog,
    skLanguage, skSchema, skAssembly, skAlterView,
};
// clang-format on

/// Formats SQL text in one pass. Queries are laid out anew; other statements keep their lines and are indented by
/// block and bracket depth; the rest is copied. It changes only white space between tokens and the case of unquoted
/// words, and cannot fail. A subclass for each dialect answers the word tests.
class TSQLFormat {
public:
    virtual ~TSQLFormat() = default;
    Q_DISABLE_COPY_MOVE(TSQLFormat)

    TSQLFormatOptions Options;

    QString Format(const QString& text) { return FormatFrom(0, text); }
    /// For a selection that has the given number of characters before it on its line.
    QString FormatFrom(qsizetype column, const QString& text);

protected:
    using enum TFormatStatementKind;
    using TPiece = sqlformat::TPiece;

    struct TKindWord {
        std::string_view Word;
        TFormatStatementKind Kind;
    };
    using TKindWords = std::initializer_list<TKindWord>;
    using TKindWordSets = std::vector<std::pair<TFormatStatementKind, TWordSet>>;

    /// The block words are those that end a query when they come next.
    TSQLFormat(std::unique_ptr<TSimpleSqlParser> parser, QStringView blockWords);

    virtual void StartRun() {}
    virtual void FormatToken();
    virtual bool IsQueryEndWord() const;
    virtual bool CanFormatQuery() const { return !IsIn({skTrigger, skGrant}); }
    virtual qsizetype GetRightMargin() const { return Options.RightMargin; }

    // These look at the current token.
    virtual bool IsAlterWord() const;
    virtual bool IsBlockOpenWord() const { return Is({"BEGIN"}); }
    virtual bool IsBlockCloseWord() const { return Is({"END"}); }
    virtual bool IsBlockStartWord() const { return Is({"BEGIN"}); }
    virtual bool IsBlockEndWord() const { return Is({"END"}); }
    virtual bool IsStatementEnd() const { return Is({";"}); }
    virtual bool IsBreakBeforeWord() const { return false; }
    /// Whether it stays on the line of the word before it.
    virtual bool IsWordPair() const;
    virtual bool KeepsSourceLineBreaks() const { return true; }
    /// How many tokens may stand between CREATE and the object word.
    virtual int GetKindWordLimit() const { return 4; }
    virtual void DetectObjectKind();
    virtual void UpdateParamListState();
    virtual void UpdateBlockLevel();
    virtual TPiece FormatDDLToken();

    bool Is(std::initializer_list<std::string_view> words) const { return IsOneOf(Parser->Current.Text, words); }
    bool Follows(std::initializer_list<std::string_view> words) const { return IsOneOf(Parser->Previous.Text, words); }
    bool Precedes(std::initializer_list<std::string_view> words) const
    {
        return IsOneOf(Parser->Lookahead.Text, words);
    }
    bool IsIn(std::initializer_list<TFormatStatementKind> kinds) const;
    /// Whether the token before and this one are one of the pairs.
    bool IsPairOf(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) const;
    /// Whether the token is one of the words and follows CREATE, ALTER or DROP.
    bool IsObjectWordOf(TKindWords words) const;
    /// Whether the token is one of the words that the table has for the statement's kind.
    bool IsWordOfKind(const TKindWordSets& table) const;

    TFormatStatementKind Kind() const { return m_kind; }
    void SetKind(TFormatStatementKind kind);
    /// After CREATE, takes the kind of the word that the token is.
    void DetectCreatedKind(TKindWords words);
    qsizetype TokensSinceKind() const { return Parser->TokenCount() - m_kindTokenCount; }
    /// Forgets all that is open.
    void ResetStatement();
    bool IsQueryStart() const;
    void StartQuery();
    void ContinueQuery();

    /// Where a token stands in a top-level bracketed list, which gets one element on each line.
    enum class ListState { Outside, Punctuation, ElementStart };

    const std::unique_ptr<TSimpleSqlParser> Parser;
    sqlformat::TStringBuilder Output;
    sqlformat::TQueryLayout Query;
    int BlockLevel = 0;
    int ParenLevel = 0;
    ListState List = ListState::Outside;

private:
    void UpdateStatementKind();
    void PushKind();
    TFormatStatementKind PopKind();
    void FormatStatementToken();
    TPiece FormatDeclarationToken() const;
    QString GetDDLSeparator() const;
    QString SourceLineBreaks() const;
    QString BlockIndent() const;
    QString Indents() const;

    static const TKindWords ObjectWords;

    const TWordSet m_blockWords;
    TFormatStatementKind m_kind = skNone;
    TFormatStatementKind m_kindBeforeToken = skNone;
    TFormatStatementKind m_kindAfterToken = skNone;
    std::vector<TFormatStatementKind> m_kindStack;
    qsizetype m_kindTokenCount = 0;
    qsizetype m_startColumn = 0;
};

/// The formatter of a server type; null for a type that has none.
std::unique_ptr<TSQLFormat> CreateSQLFormat(TServerType serverType);

} // namespace quillon
