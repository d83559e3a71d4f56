#pragma once

#include "sandbox/engine/catalog.h"
#include "sandbox/engine/variable.h"

#include <functional>

namespace quillon::sandbox {

class TSession;
struct TRelation;

/// An expression in SQLite's SQL, with the type that Oracle gives it.
struct TSql {
    std::string Text;
    TType Type;
    bool Nullable = true;
    /// If it is just a column or the ROWID of a user's table: that table, the column's name, and the row's key.
    TTablePointer Table;
    std::string Column;
    std::string Key;
    /// Of a CURSOR expression, whose value lists the rows of this query.
    std::shared_ptr<const TRelation> Nested;
};

struct TField {
    std::string Name;
    TSql Sql;
    /// Left out of "*".
    bool Hidden = false;
};

/// An item of a FROM clause.
struct TSource {
    bool IsNamed(std::span<const std::string> qualifier) const;

    /// The owner is empty if the name is an alias.
    TObjectName Name;
    std::string Sql;
    std::vector<TField> Fields;
    /// Of a user's table.
    TTablePointer Table;
    std::string Key;
};

/// The names that an expression can use.
struct TScope {
    std::vector<TSource> Sources;
    TScope* Outer = nullptr;
    /// What PRIOR refers to.
    TScope* Prior = nullptr;
    std::string Rownum;
    std::string Level;
    bool AllowsAggregates = false;
    /// If set, gets the positions of the sources whose columns are used.
    std::set<std::size_t>* Used = nullptr;
};

/// A query in SQLite's SQL. Its columns are named c0, c1 and so on.
struct TRelation {
    std::string Sql;
    std::vector<TField> Fields;
    /// The tables whose rows' numbers follow the columns, if they were asked for.
    std::vector<TSource> Keyed;
    /// The columns that give a table's ROWID as its row's key, if they were asked for: their positions, and the
    /// numbers of the tables, with which the cursor writes the ROWIDs' texts (TResultColumn::RowidOf).
    std::vector<std::pair<std::size_t, std::int64_t>> RowidKeys;
};

/// Turns the trees of one statement into SQLite's SQL: looks names up, works types out and spells out the conversions.
/// Every literal and variable becomes a parameter, so statements that differ only in them are prepared once.
class TTranslator {
public:
    TTranslator(TSession& session, TVariables& variables);

    static TTypedValue Evaluate(TSession& session, TVariables& variables, const TExpression& expression);
    /// The value of an expression about one row of a table, such as a check.
    static TTypedValue Evaluate(TSession& session, const TExpression& expression, const TTable& table, const TRow& row);

    /// With `keyed`, a plain SELECT also gives the numbers of its rows if it locks them or reads LOBs.
    TRelation Query(const TQuery& query, TScope* outer = nullptr, bool keyed = false);
    TSql Expression(const TExpression& expression, TScope& scope);
    std::string Condition(const TExpression& expression, TScope& scope);
    TSource Source(const TFromItem& item, TScope* outer = nullptr);
    /// " WHERE ... LIMIT ..." for the one source of an UPDATE or DELETE.
    std::string Filter(const std::optional<TExpression>& where, TScope& scope);
    /// Throws ORA-00942 unless the table exists and the user may apply the privilege to it.
    TResolvedTable Resolve(const TNames& path, std::size_t offset, const std::string& privilege = "SELECT");

    TSql Parameter(TValue value, const TType& type);
    TSql Converted(TSql sql, const TType& type, std::size_t offset = 0);
    TSql Call(const std::string& function, std::vector<TSql> arguments, std::size_t offset = 0);
    /// A call of XMLTYPE or of an object type's constructor; nothing for a name of neither.
    std::optional<TSql> Constructor(const std::string& name, std::vector<TSql>& arguments, std::size_t offset);

    TRow Parameters;
    /// The next query, and none within it, gives each ROWID of a table that it selects as the row's key (see
    /// TRelation::RowidKeys): for the rows of a cursor, which turns them into texts only as it hands them out.
    bool RowidsAsKeys = false;
    /// The query whose select list may have CURSOR expressions: that of a SELECT statement, and then those of such
    /// expressions.
    const TQuery* CursorsIn = nullptr;
    /// The tables of SQLite that are read.
    std::set<std::string> Storages;
    /// The tables, views and synonyms that the statement itself names.
    std::set<TObjectName> Mentioned;

private:
    friend class TSelectTranslator;

    // expression_translator.cpp
    TSql Name(const TExpression& name, TScope& scope);
    std::optional<TSql> Column(const TExpression& name, TScope& scope);
    TSql SequenceValue(const TExpression& name);
    TSql Operator(const TExpression& operation, TScope& scope);
    TSql Comparison(const std::string& symbol, TSql left, TSql right, std::size_t offset);
    TSql In(const TExpression& operation, TScope& scope);
    TSql Function(const TExpression& call, TScope& scope);
    TSql Aggregate(const TExpression& call, std::vector<TSql> arguments, TScope& scope);
    TSql Choice(const std::string& function, std::vector<TSql> arguments, std::size_t offset);
    TSql Case(std::vector<TSql> conditionsAndResults, std::size_t offset);
    TSql ScalarSubquery(const TExpression& subquery, TScope& scope);
    TSql Reference(const TExpression& call, TScope& scope);
    TSql NestedCursor(const TExpression& cursor, TScope& scope, const TQuery& query);
    std::vector<TSql> Expressions(const std::vector<TExpression>& expressions, TScope& scope);
    std::string Orderings(const std::vector<TOrdering>& orderings, const std::function<TSql(const TExpression&)>& key);

    // query_translator.cpp
    TRelation SetOperation(const TQuery& query, TScope* outer);
    std::string RowLimits(const TQuery& query);
    TSource FromRelation(const TRelation& relation, TObjectName name);
    /// With `committed`, the rows that no open transaction has written, its own included.
    TSource FromStorage(const TTablePointer& table, bool committed = false);
    TSource FromView(const TTable& view, std::size_t offset);
    void Restrict(TSource& source, const TResolvedTable& view);
    std::string NextAlias() { return "a" + std::to_string(++m_aliases); }

    TSession& m_session;
    TVariables& m_variables;
    /// Inside a view, names are those of its owner, and so are the rights.
    std::string m_schema;
    bool m_insideView = false;
    /// The next SELECT is the one that a view of a user stands for, and gives the ROWID of its one table.
    bool m_viewBody = false;
    std::vector<std::pair<std::string, TRelation>> m_namedQueries;
    int m_aliases = 0;
};

/// The ROWID of a row of a user's table, in SQLite's SQL, made of the row's key.
std::string RowidOfKey(const TTable& table, const std::string& key);
/// Whether the expression is just the ROWID of a user's table (as RowidOfKey() makes it), with its row's key.
bool IsRowidOfKey(const TSql& sql);
bool IsAggregate(const TExpression& expression);
/// Whether the expression or any below it, outside subqueries, passes the test.
bool ContainsNode(const TExpression& expression, const std::function<bool(const TExpression&)>& test);
/// The type of a column that takes values of both types.
TType CommonType(const TType& first, const TType& second);

} // namespace quillon::sandbox
