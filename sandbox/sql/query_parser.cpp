/*
 * Reads a SELECT by recursive descent from a token cursor into a TQuery tree, without looking up
 * the names in it. ParseQuery takes the WITH list, the set operations and the trailing clauses,
 * while each SELECT block is read further down. A parenthesis around a query leads back into
 * ParseQuery, so queries nest until TNesting stops them. The cursor is the shared state: the
 * parsing functions start at its current token and leave it behind what they consumed, so the
 * order of the calls is the order of the grammar.
 */
#include "sandbox/sql/syntax.h"

namespace quillon::sandbox {
namespace {

using Form = TExpression::Form;

std::shared_ptr<TQuery> ParenthesizedQuery(TTokens& tokens)
{
    tokens.Expect("(");
    auto query = std::make_shared<TQuery>(ParseQuery(tokens));
    tokens.Expect(")");
    return query;
}

TSelectItem SelectItem(TTokens& tokens)
{
    if (tokens.At("*"))
        return {{.Kind = Form::Star, .Offset = tokens.Take().Offset}, ""};
    const std::size_t start = tokens.Position();
    TSelectItem item{ParseValue(tokens), ""};
    // INTO and FROM are reserved, so AtName cannot take them for an alias. Without an alias, a.b
    // gets the heading B and a + 1 gets A+1.
    if (tokens.Accept("AS") || tokens.AtName())
        item.Heading = tokens.Name(Ora::FromNotFound);
    else
        item.Heading = item.Value.Kind == Form::Name ? item.Value.Path.back() : tokens.HeadingSince(start);
    return item;
}

// Gives the empty text and consumes nothing where no join follows, which ends the loop in Joins.
// LEFT OUTER JOIN comes back as LEFT JOIN, and INNER JOIN as JOIN.
std::string JoinOperator(TTokens& tokens)
{
    if (tokens.At("NATURAL"))
        Unimplemented("NATURAL JOIN", tokens.Peek().Offset);
    const std::string side = tokens.AcceptAny({"LEFT", "RIGHT", "FULL", "INNER", "CROSS"});
    if (side.empty())
        return tokens.Accept("JOIN") ? "JOIN" : "";
    tokens.Accept("OUTER");
    tokens.Expect("JOIN");
    return IsOneOf(side, {"INNER", "CROSS"}) ? "JOIN" : side + " JOIN";
}

void Joins(TTokens& tokens, std::vector<TFromItem>& from)
{
    // A parenthesized join recurses without passing through ParseQuery, so it needs a bound of its
    // own.
    const TNesting depth;
    // A parenthesis that opens no query only groups tables, which go into the same flat list: (a
    // JOIN b) JOIN c gives a, b and c, with Join empty, JOIN and JOIN.
    if (tokens.At("(") && !AtQuery(tokens)) {
        tokens.Take();
        Joins(tokens, from);
        tokens.Expect(")");
    } else {
        from.push_back(ParseTableReference(tokens));
    }
    for (std::string join = JoinOperator(tokens); !join.empty(); join = JoinOperator(tokens)) {
        TFromItem& item = from.emplace_back(ParseTableReference(tokens));
        item.Join = join;
        if (tokens.Accept("ON"))
            item.On = ParseExpression(tokens);
        else if (tokens.Accept("USING"))
            item.Using = tokens.NameList();
    }
}

TQuery Select(TTokens& tokens)
{
    if (tokens.At("("))
        return std::move(*ParenthesizedQuery(tokens));
    TQuery query;
    tokens.Expect("SELECT");
    query.Distinct = IsOneOf(tokens.AcceptAny({"DISTINCT", "UNIQUE", "ALL"}), {"DISTINCT", "UNIQUE"});
    do
        query.Items.push_back(SelectItem(tokens));
    while (tokens.Accept(","));
    if (tokens.Accept("INTO"))
        query.Into = ParseExpressions(tokens);
    tokens.Expect("FROM");
    do
        Joins(tokens, query.From);
    while (tokens.Accept(","));
    if (tokens.Accept("WHERE"))
        query.Where = ParseExpression(tokens);
    // The clauses are accepted in any order, so START WITH may stand before or after CONNECT BY.
    // The first token that opens none of them ends the block.
    for (;;) {
        if (tokens.Accept("START WITH"))
            query.StartWith = ParseExpression(tokens);
        else if (tokens.Accept("CONNECT BY"))
            query.ConnectBy = ParseExpression(tokens);
        else if (tokens.Accept("GROUP BY"))
            query.GroupBy = ParseExpressions(tokens);
        else if (tokens.Accept("HAVING"))
            query.Having = ParseExpression(tokens);
        else
            return query;
    }
}

TQuery SetOperations(TTokens& tokens)
{
    TQuery first = Select(tokens);
    // A parenthesized first query can bring its own ORDER BY, WITH or row limits. It is then
    // wrapped as a branch even without a set operator, because ParseQuery sets these fields on the
    // query returned here and would overwrite them: (SELECT a FROM t ORDER BY a) ORDER BY b keeps
    // both orders.
    const bool complete = !first.OrderBy.empty() || !first.With.empty() || first.FetchedRows || first.SkippedRows;
    if (!complete && !tokens.AtAny({"UNION", "MINUS", "INTERSECT"}))
        return first;
    TQuery query;
    query.Branches.push_back(std::move(first));
    while (tokens.AtAny({"UNION", "MINUS", "INTERSECT"})) {
        // UNION ALL has to be tried before UNION, which would match first and leave ALL where
        // Select expects its query.
        const std::string word = tokens.AcceptAny({"UNION ALL", "UNION", "MINUS", "INTERSECT"});
        query.Branches.emplace_back(Select(tokens)).SetOperator = word == "MINUS" ? "EXCEPT" : word;
    }
    return query;
}

void RowLimits(TTokens& tokens, TQuery& query)
{
    if (tokens.Accept("OFFSET")) {
        query.SkippedRows = ParseValue(tokens);
        tokens.AcceptAny({"ROWS", "ROW"});
    }
    if (!tokens.AcceptAny({"FETCH FIRST", "FETCH NEXT"}).empty()) {
        // FETCH FIRST ROW ONLY has no count and means one row.
        query.FetchedRows =
            tokens.AtAny({"ROWS", "ROW"}) ? TExpression{.Constant = {1, DataType::Number}} : ParseValue(tokens);
        tokens.AcceptAny({"ROWS", "ROW"});
        tokens.Expect("ONLY");
    }
}

// ParseQuery calls this before and after ORDER BY, as the clause may stand on either side. Where
// it is absent nothing is touched, so the second call keeps what the first one set.
void ForUpdate(TTokens& tokens, TQuery& query)
{
    if (!tokens.Accept("FOR UPDATE"))
        return;
    query.ForUpdate = true;
    if (tokens.Accept("OF"))
        ParseExpressions(tokens);
    // WAIT with a number from 0 up is treated like NOWAIT. Integer is also what moves the cursor
    // past that number.
    query.NoWait = tokens.Accept("NOWAIT") || (tokens.Accept("WAIT") && tokens.Integer() >= 0);
}

} // namespace

// Looks past the opening parentheses without moving the cursor: ((SELECT is a query, (a JOIN b) is
// not.
bool AtQuery(const TTokens& tokens)
{
    std::size_t ahead = 0;
    while (tokens.At("(", ahead))
        ++ahead;
    return tokens.At("SELECT", ahead) || tokens.At("WITH", ahead);
}

TFromItem ParseTableReference(TTokens& tokens)
{
    TFromItem item{.Offset = tokens.Peek().Offset};
    if (tokens.At("TABLE ("))
        Unimplemented("table functions", item.Offset);
    if (tokens.At("("))
        item.Query = ParenthesizedQuery(tokens);
    else
        item.Path = tokens.Path(Ora::InvalidTableName);
    if (tokens.At("@"))
        tokens.Fail(Ora::NoSuchLink);
    // The sandbox keeps no history: a flashback query reads the committed rows, as they were before the session's
    // open transaction, whatever the point.
    if (tokens.Accept("AS OF")) {
        if (tokens.AcceptAny({"SCN", "TIMESTAMP"}).empty())
            tokens.Fail(Ora::MissingKeyword);
        ParseValue(tokens);
        item.AsOf = true;
    }
    // Apart from UNPIVOT, these words count only with their parenthesis, so SAMPLE alone can still
    // be an alias.
    if (tokens.AtAny({"PARTITION (", "SUBPARTITION (", "SAMPLE (", "PIVOT (", "UNPIVOT"}))
        Unimplemented(tokens.Peek().Text, tokens.Peek().Offset);
    // These words are not reserved, so AtName alone would accept them: in FROM a LEFT JOIN b, LEFT
    // would become the alias of a and the join an inner one.
    if (tokens.AtName()
        && !tokens.AtAny({"LEFT", "RIGHT", "FULL", "INNER", "CROSS", "NATURAL", "JOIN", "USING", "OFFSET", "FETCH",
                          "RETURNING", "RETURN", "LOOP", "WHEN"}))
        item.Alias = tokens.Name();
    return item;
}

std::vector<TOrdering> ParseOrderings(TTokens& tokens)
{
    std::vector<TOrdering> orderings;
    do {
        TOrdering& ordering = orderings.emplace_back(TOrdering{ParseValue(tokens)});
        ordering.Descending = tokens.AcceptAny({"ASC", "DESC"}) == "DESC";
        const std::string nulls = tokens.AcceptAny({"NULLS FIRST", "NULLS LAST"});
        // Unless NULLS says otherwise, nulls sort as the largest values: last when ascending,
        // first when descending.
        ordering.NullsFirst = nulls.empty() ? ordering.Descending : nulls == "NULLS FIRST";
    } while (tokens.Accept(","));
    return orderings;
}

TQuery ParseQuery(TTokens& tokens)
{
    const TNesting depth;
    std::vector<TNamedQuery> with;
    if (tokens.Accept("WITH")) {
        do {
            TNamedQuery& named = with.emplace_back(TNamedQuery{.Name = tokens.Name()});
            if (tokens.At("("))
                named.Columns = tokens.NameList();
            tokens.Expect("AS");
            named.Query = ParenthesizedQuery(tokens);
        } while (tokens.Accept(","));
    }
    // The WITH list is read first but kept aside, since the TQuery that owns it exists only once
    // the set operations are read.
    TQuery query = SetOperations(tokens);
    query.With = std::move(with);
    ForUpdate(tokens, query);
    if (const std::string order = tokens.AcceptAny({"ORDER BY", "ORDER SIBLINGS BY"}); !order.empty()) {
        query.OrdersSiblings = order != "ORDER BY";
        query.OrderBy = ParseOrderings(tokens);
    }
    RowLimits(tokens, query);
    ForUpdate(tokens, query);
    return query;
}

} // namespace quillon::sandbox
