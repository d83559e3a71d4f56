#pragma once

// The query builder's model in Oracle's SQL: Oracle's words and quoting (unquoted names are upper case), the outer-join
// sign "(+)" both ways (conditions in WHERE become joins, and joins can be written back into WHERE in place of JOIN
// clauses), and the row-limiting clause FETCH FIRST n ROWS ONLY.

#include "querybuilder/model/query_tree.h"

#include <optional>

namespace quillon {

enum TQBOracleOption : quint8 { qbooUseAnsiJoin = 1 };
using TQBOracleOptions = quint8;

class TQBOracleSQLScanner : public TQBSQLScanner {
public:
    bool IsQuote(QChar c) const override { return c == u'\''; }
    bool IsIdentChar(QChar c) const override;
    bool GetQuoteAliases() const override { return true; }
    QString GetKeywordList() const override;
    QString GetAggregateList() const override;
    QString GetSpecialOperatorList() const override { return QStringLiteral("(+)"); }
    QString GetComparisonList() const override;
    QString GetJoinOperatorList() const override { return GetComparisonList(); }
    QString GetQuantifierList() const override { return {}; }
    QString UnquoteName(const QString& text) const override;
    QString QuoteDottedName(QString name, bool wasQuoted) const override;
    bool NeedsQuotes(QStringView text) const override;

    bool UseNamespaces = true;

protected:
    friend class TQBSQLScanner;
    TQBOracleSQLScanner() = default;
    /// q'[...]', N'...' and NQ'[...]' are read whole, as they stand.
    qsizetype LiteralLengthAt(qsizetype index) const override;
};

/// A join condition that, with ANSI joins off, is written into WHERE with the outer-join sign.
class TQBOracleJoinDef : public TQBJoinDef {
public:
    QString GetSQL() const override;
};

class TQBOracleJoinDefs : public TQBJoinDefs {
public:
    explicit TQBOracleJoinDefs(TQBSelectParser* parser);
    bool UseAnsiJoin = false;
};

struct TQBOracleSQLOptions {
    int RowLimit = 0;
};

class TQBOracleSelectParser : public TQBSelectParser {
public:
    void Assign(const TQBSelectParser& source) override;
    std::unique_ptr<TQBSQLScanner> CreateScanner() const override;
    std::unique_ptr<TQBJoinDefs> CreateJoins() override;
    QString GetAggregateList() const override { return QStringLiteral("AVG,COUNT,MAX,MIN,STDDEV,SUM,VARIANCE"); }
    void LoadOperators() override;
    void Parse() override;
    void ParseUnexpected() override;
    bool JoinsInWhere() const override;
    QString GetSQL() override;
    bool GetCaseSensitiveNames() const override { return true; }
    bool EmptyParensForFunctions() const override { return false; }
    bool MatchUnqualifiedAliases() const override { return true; }
    bool SupportsFullJoin() const override { return UseAnsiJoin; }
    void Clear() override;

    bool UseAnsiJoin = false;
    TQBOracleSQLOptions Options;

protected:
    friend class TQBSelectParser;
    explicit TQBOracleSelectParser(IQBPageHost* builder) : TQBSelectParser(builder) {}
    QString WherePart() const override;
    QString TailPart() const override;

private:
    void ConvertOuterJoins();
    bool HoldsOuterJoinSign() const;
    /// While the text is written: whether the joins go into WHERE, asked once.
    std::optional<bool> m_joinsInWhere;
};

/// Sets the switch on the parser and on its join conditions.
void SetUseAnsiJoin(TQBOracleSelectParser& parser, bool value);

/// The factory of a query tree whose pages read and write Oracle's SQL.
TQBQueryTree::TParserFactory OracleParserFactory(TQBOracleOptions options = 0);

} // namespace quillon
