#pragma once

// TQBSelectParser turns the SQL text of one builder page into the query model and writes the model back as text. It
// owns the model and its scanner. Each clause is read by a virtual step, so that a dialect can replace single steps,
// the scanner, the collections and a set of switches. A subquery is not read into this model: its text goes to a page
// of the builder (IQBPageHost), whose own parser reads it. Create parsers with Create<T>(host), which runs the virtual
// parts of construction after the constructor. Lives on the GUI thread.

#include "querybuilder/model/conditions.h"
#include "querybuilder/model/scanner.h"

#include <functional>

namespace quillon {

enum TQBStatementKind : quint8 { qskSelect = 0, qskInsert = 1, qskUpdate = 2, qskDelete = 3 };

enum TQBParseState : quint8 {
    qpsStart = 0,
    qpsError = 1,
    qpsDone = 2,
    qpsSelectModifier = 3,
    qpsColumns = 4,
    qpsInto = 5,
    qpsFrom = 6,
    qpsTables = 7,
    qpsWhere = 8,
    qpsGroupBy = 9,
    qpsHaving = 10,
    qpsOrderBy = 11,
    qpsUnexpected = 12,
    qpsUnion = 13,
    qpsTarget = 14,
    qpsValues = 15,
    qpsDerivedTable = 16,
};

enum TQBFormatMode : quint8 { qfmAsIs = 0, qfmUpperCase = 1, qfmLowerCase = 2, qfmFirstUpper = 3 };

/// The case of keywords and function names in generated text, and whether every condition is bracketed.
class TQBScriptFormat {
public:
    TQBFormatMode KeywordsFormat() const { return m_keywords; }
    TQBFormatMode FunctionsFormat() const { return m_functions; }
    bool AlwaysBracketConditions() const { return m_alwaysBracket; }
    void SetKeywordsFormat(TQBFormatMode value);
    void SetFunctionsFormat(TQBFormatMode value);
    void SetAlwaysBracketConditions(bool value);
    void Assign(const TQBScriptFormat& source);
    static QString Apply(TQBFormatMode mode, const QString& text);

    /// Called with the new value after a property changed.
    std::function<void(const QVariant&)> OnChange;

private:
    void Changed(const QVariant& value)
    {
        if (OnChange)
            OnChange(value);
    }
    TQBFormatMode m_keywords = qfmAsIs;
    TQBFormatMode m_functions = qfmAsIs;
    bool m_alwaysBracket = false;
};

/// What a parser asks of the builder that holds its page.
class IQBPageHost {
public:
    virtual ~IQBPageHost() = default;
    /// A new page under the parser's page, for a subquery or, when derived, a table of the FROM list; nothing when the
    /// builder takes no page. The page's parser has not read anything yet.
    virtual TQBSelectParser* AddPage(TQBSelectParser& parent, bool derived) = 0;
    /// Reads the page's text, union parts included; EQBParserError leaves it.
    virtual void ParsePage(TQBSelectParser& page, const QString& text) = 0;
    /// The page's whole statement, union parts included.
    virtual QString PageSQL(const TQBSelectParser& page) const = 0;
    virtual QString PageCaption(const TQBSelectParser& page) const = 0;
    virtual void SetPageAlias(TQBSelectParser& page, const QString& alias) = 0;
    /// The derived-table page of the alias under the parser's page, or nothing.
    virtual const TQBSelectParser* DerivedPage(const TQBSelectParser& parent, const QString& alias) const = 0;
    virtual bool OnlySelect() const = 0;
    virtual bool IsMainPage(const TQBSelectParser& page) const = 0;
    /// Whether some page has the alias, also in quotes.
    virtual bool IsQueryPageName(const QString& name) const = 0;
    /// The aggregates that the builder knows beyond the parser's own.
    virtual QStringList Aggregates() const { return {}; }
    /// A model of the builder's dialect standing alone, as for reading one expression; null when there is none.
    virtual std::unique_ptr<TQBSelectParser> CreateParser() const { return nullptr; }
    /// The column names of the table that an INSERT or UPDATE writes to, as the builder's host knows them; none when
    /// it knows no such table.
    virtual QStringList TableColumns(const QString& /*table*/) const { return {}; }
};

/// The parse error handler: message, offending token, line and position in the whole text.
using TQBParserErrorEventW =
    std::function<void(TQBSelectParser& sender, const QString& message, const QString& token, int line, int position)>;

class TQBSelectParser {
public:
    template <class T = TQBSelectParser>
    static std::unique_ptr<T> Create(IQBPageHost* builder = nullptr)
    {
        std::unique_ptr<T> parser(new T(builder));
        parser->Initialize();
        return parser;
    }

    virtual ~TQBSelectParser();
    TQBSelectParser(const TQBSelectParser&) = delete;
    TQBSelectParser& operator=(const TQBSelectParser&) = delete;

    virtual void Assign(const TQBSelectParser& source);

    // Steps and factories, in the order of the generic parser.
    virtual void ParsePlan() { State = qpsError; }
    virtual std::unique_ptr<TQBSQLScanner> CreateScanner() const;
    virtual std::unique_ptr<TQBTableDefs> CreateTables() const;
    virtual std::unique_ptr<TQBWhereItems> CreateWhereItems();
    virtual std::unique_ptr<TQBHavingItems> CreateHavingItems();
    virtual QString GetAggregateList() const { return QStringLiteral("SUM,MIN,MAX,AVG,COUNT"); }
    /// The words that may stand between an operator and a subquery, as in "> ALL (SELECT ...)".
    static const QStringList& SubqueryQuantifiers()
    {
        static const QStringList words{QStringLiteral("ALL"), QStringLiteral("SOME"), QStringLiteral("ANY")};
        return words;
    }
    virtual QString GetSQL();
    virtual bool IsJoinWord(const QString& token) const;
    virtual void LoadAggregates();
    virtual void LoadOperators();
    virtual void Parse();
    virtual void ParseStatementStart();
    virtual void ParseUnion() {}
    virtual void ParseSelectModifier();
    virtual void ParseInto() { State = qpsError; }
    virtual void ParseSelectItem();
    virtual void ParseColumnList();
    virtual void ParseFrom() { State = qpsTables; }
    virtual void ParseTableReference();
    virtual void ParseProcedureParams(TQBTableDef& table);
    virtual void ParseJoin();
    virtual void ParseTableList();
    virtual void ParseWhere();
    virtual void ParseGroupBy();
    virtual void ParseHaving();
    virtual void ParseOrderBy();
    virtual void ParseUnexpected() { State = qpsError; }
    virtual void ParseInsertValues();
    virtual void ParseTargetTable();
    virtual void ParseCondition(TQBCriterions& list);
    /// Flags: bit 0 creates a table for a qualifier that names none, bit 1 accepts an alias.
    virtual void ParseExpression(TQBFunctionDef& item, TQBTableDef*& table, int flags, const QString& stopWords,
                                 TQBTokenKinds stopKinds);
    virtual int ErrorCodeFor(const QString& token) const;
    virtual void RaiseError(int code, const QString& token, int column, int line);
    virtual bool GetDistinct() const { return Distinct; }
    virtual void SetDistinct(bool value) { Distinct = value; }
    virtual QString GetAliasSeparator() const { return QStringLiteral(" "); }
    virtual bool ReservedSwitch() const { return false; }
    virtual bool NeedsSpace(const QString& previous, const QString& current, TQBTokenKinds currentKinds,
                            TQBTokenKinds previousKinds) const;
    virtual bool JoinsInWhere() const { return false; }
    virtual bool GetCaseSensitiveNames() const { return m_caseSensitiveNames; }
    virtual void SetCaseSensitiveNames(bool value) { m_caseSensitiveNames = value; }
    virtual bool AllowImplicitJoinTables() const { return false; }
    virtual std::unique_ptr<TQBJoinDefs> CreateJoins();
    virtual bool GetSelectAll() const { return SelectAll; }
    virtual bool EmptyParensForFunctions() const { return true; }
    virtual bool MatchUnqualifiedAliases() const { return false; }
    virtual void SetSelectAll(bool value) { SelectAll = value; }
    virtual void Clear();
    virtual QString ReservedText() const { return {}; }
    virtual bool OfferUnplacedTableColumns() const { return true; }
    virtual bool SupportsFullJoin() const { return true; }
    virtual bool ProcedureNeedsBrackets() const { return true; }
    virtual bool LowerCaseNames() const { return false; }

    /// Reads a statement; an empty text empties the model. EQBParserError leaves it unless OnParseError is set.
    void SetSQL(const QString& text);
    /// True is taken only from a page of a full builder.
    void SetValid(bool value);
    void SetScriptFormat(const TQBScriptFormat& format) { ScriptFormat.Assign(format); }
    QString FormatFunctionName(const QString& text) const;
    QString FormatKeyword(const QString& text) const;
    QString FormatOperand(const QString& text, TQBTokenKinds kinds) const;
    QString FormatToken(const QString& text, TQBTokenKinds kinds) const;
    void ReportError(int code, const QString& token, int column, int line) { RaiseError(code, token, column, line); }
    /// The page's text of a subquery parser (union parts included), on one line.
    QString SubqueryText(const TQBSelectParser* subquery) const;
    /// Whether the generated text of this page writes output aliases for all its columns.
    bool IsSubqueryPage() const;

    IQBPageHost* Builder = nullptr;
    bool PageDeleted = false;
    std::unique_ptr<TQBValuesItems> Values;
    bool UnionAll = false;
    TQBStatementKind StatementKind = qskSelect;
    std::unique_ptr<TQBSQLScanner> Scanner;
    bool Valid = true;
    TQBParseState State = qpsStart;
    std::unique_ptr<TQBTableDefs> Tables;
    QStringList TableColumns;
    std::unique_ptr<TQBJoinDefs> Joins;
    std::unique_ptr<TQBWhereItems> Where;
    std::unique_ptr<TQBOrderByItems> OrderBy;
    std::unique_ptr<TQBGroupByItems> GroupBy;
    std::unique_ptr<TQBHavingItems> Having;
    TQBWordList Aggregates;
    TQBOperators Operators;
    bool Distinct = false;
    QString LastTableName;
    QString CurrentTableRef;
    QString JoinLeftRef;
    QString JoinRightRef;
    /// When set, errors go here in place of an exception.
    std::function<void(TQBSelectParser& sender, const QString& message, int position, int line, const QString& token)>
        OnParseError;
    TQBParserErrorEventW OnParseErrorW;
    TQBScriptFormat ScriptFormat;
    TQBJoinKind LastJoinKind = qjkInner;
    bool SelectAll = false;
    int PresetErrorCode = 0;
    /// An optimiser hint that stood after the statement's first word; written back in its place.
    QString Hint;

protected:
    explicit TQBSelectParser(IQBPageHost* builder);
    /// The second phase of construction: the parts that the virtual factories make.
    virtual void Initialize();

    // Helpers of the steps.
    const QString& Token() const { return Scanner->Token; }
    TQBTokenKinds Kinds() const { return Scanner->TokenType; }
    bool Is(const char* word) const;
    bool AtEnd() const { return (Scanner->TokenType & qtkEnd) != 0; }
    void Next() { Scanner->Advance(); }
    QString Peek() { return Scanner->PeekToken(); }
    void RaisePassCount();
    void ParseCase(TQBFieldDef& column, TQBTableDef*& table);
    void ParseCriterion(TQBCriterion& entry);
    /// Reads the comma-separated expressions of GROUP BY or ORDER BY and gives the text of each to `take`. False, with
    /// the state set to the error, when the list is empty or malformed; `emptyCode` is the error of an expression
    /// that writes no text.
    bool ParseExpressionList(int emptyCode, const std::function<void(const QString&)>& take);
    bool ParseJoinCondition(TQBJoinKind kind, bool continued);
    void ContinueJoinCondition();
    void ParseDerivedTable();
    /// Cuts the text between the current opening parenthesis and its match, leaving the closing one current.
    bool CutParenthesised(QString& text, int& line, int& column, qsizetype& start);
    /// Hands a cut text to a new page; nothing when the builder takes no page.
    TQBSelectParser* ParseSubquery(const QString& text, qsizetype start, int line, int column, bool derived);
    QString ReadValueText(bool insert);
    void ParseDmlColumnList();
    /// At UNION: reads an optional ALL and the SELECT after it, and stops the parse for the next page.
    void ParseUnionWords();
    /// The text of the current token as an alias: a quoted name keeps its quotes when it needs them.
    QString AliasText() const;
    /// Whether the current token may be an alias.
    bool IsAliasCandidate();
    /// A name, or a keyword that a period follows (a schema named like a keyword).
    bool IsNameStart();
    /// A part of a name after a period, which may be any word.
    bool IsNamePart() const;
    /// Reads a name from the current token on, its parts joined by periods, and stops on its last part; a period with
    /// no name after it is an error.
    bool ReadDottedName(QString& name);
    /// At GROUP BY: steps onto BY, moves to that clause and answers true.
    bool EnterGroupBy();
    /// At ORDER BY: steps onto BY, moves to that clause and answers true.
    bool EnterOrderBy();
    /// A keyword that is called like a function, such as CAST( or TRIM(.
    bool IsKeywordCall();
    /// DATE or TIMESTAMP before a string: a literal.
    bool IsLiteralPrefix();
    /// Whether the parenthesis at the current token holds an expression rather than conditions.
    bool ParenthesisedExpressionAhead();
    TQBTableDef* MergeTable(const TQBTableDef& table);
    void CountStep(int& steps);
    bool IsUnionStart();
    /// The WHERE clause as the statement writes it; a dialect adds its joins there.
    virtual QString WherePart() const;
    /// What a dialect writes after ORDER BY.
    virtual QString TailPart() const;

private:
    friend class TQBCollection;
    bool m_caseSensitiveNames = false;
    bool m_crossJoined = false;
    /// How many tables the FROM list has read so far; a table that a qualifier of the select list made earlier moves
    /// to this place when its reference is read, so the text keeps the order of the FROM list.
    int m_tablesRead = 0;
    void PlaceInReadOrder(TQBTableDef* table);
};

} // namespace quillon
