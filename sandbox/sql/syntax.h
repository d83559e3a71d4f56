#pragma once

// The trees of expressions and queries, and the functions that read them. Other statements have no tree: each is read
// by the handler that carries it out.

#include "sandbox/sql/tokens.h"
#include "sandbox/values/value.h"

#include <memory>

namespace quillon::sandbox {

struct TQuery;
struct TWindow;

struct TExpression {
    enum class Form {
        Literal,  ///< Constant
        Bind,     ///< Text
        Name,     ///< Path: a column, a pseudo-column, a variable, or a function without arguments
        Star,     ///< Path is what stands before it
        Call,     ///< Text with Operands; also the arithmetic operators and "||"
        Operator, ///< Text with Operands: the conditions, and PRIOR
        Case,     ///< Operands: condition and result in turns, then the ELSE
        Cast,     ///< the operand to the type of Constant
        Subquery, ///< Query
        List,     ///< Operands in parentheses
    };

    bool Is(Form form, std::string_view text) const { return Kind == form && Text == text; }
    bool IsName(std::string_view name) const { return Kind == Form::Name && Path.back() == name; }

    Form Kind = Form::Literal;
    std::size_t Offset = 0;
    std::string Text;
    std::vector<TExpression> Operands;
    TNames Path;
    TTypedValue Constant;
    std::shared_ptr<TQuery> Query;
    std::shared_ptr<TWindow> Over;
    bool Distinct = false;
    /// Followed by "(+)".
    bool OuterJoined = false;
};

struct TOrdering {
    TExpression Key;
    bool Descending = false;
    bool NullsFirst = false;
};

struct TWindow {
    std::vector<TExpression> PartitionBy;
    std::vector<TOrdering> OrderBy;
};

struct TSelectItem {
    TExpression Value;
    std::string Heading;
};

/// A table or subquery of a FROM clause, with the way in which it is joined to those before it.
struct TFromItem {
    std::size_t Offset = 0;
    TNames Path;
    std::shared_ptr<TQuery> Query;
    std::string Alias;
    /// "JOIN", "LEFT JOIN" and so on; empty after a comma.
    std::string Join;
    std::optional<TExpression> On;
    TNames Using;
    /// A flashback query: the rows as the transaction found them, without its own changes.
    bool AsOf = false;
};

struct TNamedQuery {
    std::string Name;
    TNames Columns;
    std::shared_ptr<TQuery> Query;
};

/// One SELECT, or, if it has Branches, the set operations between them.
struct TQuery {
    std::vector<TNamedQuery> With;
    std::vector<TQuery> Branches;
    /// Of a branch: how it is combined with those before it, in SQLite's words.
    std::string SetOperator;

    bool Distinct = false;
    std::vector<TSelectItem> Items;
    std::vector<TExpression> Into;
    std::vector<TFromItem> From;
    std::optional<TExpression> Where, StartWith, ConnectBy, Having;
    std::vector<TExpression> GroupBy;

    std::vector<TOrdering> OrderBy;
    bool OrdersSiblings = false;
    std::optional<TExpression> SkippedRows, FetchedRows;
    bool ForUpdate = false;
    bool NoWait = false;
};

/// A value or a condition.
TExpression ParseExpression(TTokens& tokens);
/// A value, up to the first comparison or NOT.
TExpression ParseValue(TTokens& tokens);
/// Separated by commas.
std::vector<TExpression> ParseExpressions(TTokens& tokens);
TQuery ParseQuery(TTokens& tokens);
bool AtQuery(const TTokens& tokens);
/// A table with its alias.
TFromItem ParseTableReference(TTokens& tokens);
std::vector<TOrdering> ParseOrderings(TTokens& tokens);
/// Any name that is no built-in type is an object type.
TType ParseType(TTokens& tokens);

/// Bounds the depth of a recursion, so that no statement overflows the stack.
class TNesting {
public:
    TNesting();
    ~TNesting();
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;
};

} // namespace quillon::sandbox
