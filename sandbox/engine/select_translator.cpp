/*
 * Builds the SQLite text of one SELECT from its parsed Oracle form. Translate drives the work: it
 * gathers the sources into m_scope and m_from, folds "(+)" conditions and CONNECT BY into that
 * FROM text, then writes the other clauses and the column list around it. Hierarchy and NumberRows
 * wrap the query so far in a subquery and make m_scope read from it, so the order of the steps
 * matters: text translated before such a step must go inside the subquery. An object serves for
 * one Translate, which uses up its members.
 */
#include "sandbox/engine/select_translator.h"

#include <utility>

namespace quillon::sandbox {
namespace {

using Form = TExpression::Form;

bool IsRownum(const TExpression& expression)
{
    return expression.IsName("ROWNUM");
}

bool IsPrior(const TExpression& expression)
{
    return expression.Is(Form::Operator, "PRIOR");
}

// Goes down through nested ANDs, so "a = 1 AND (b = 2 OR c = 3)" gives two entries, the OR staying
// whole. The list points into the condition, which must outlive it.
void AddConjuncts(const TExpression& condition, std::vector<const TExpression*>& list)
{
    if (!condition.Is(Form::Operator, "AND"))
        return list.push_back(&condition);
    for (const TExpression& operand : condition.Operands)
        AddConjuncts(operand, list);
}

/// How many rows pass "ROWNUM <symbol> n". A row that fails does not count, so "ROWNUM > 1" lets none pass.
std::string RowsPassing(const std::string& symbol, const std::string& n)
{
    const std::string bound = "CAST(" + n + " AS INTEGER)";
    // "ROWNUM < 5" lets 4 rows pass. SQLite reads a negative LIMIT as no limit, hence the floor of
    // 0; max() of a null is null, hence the coalesce.
    if (symbol == "<=" || symbol == "<")
        return "coalesce(max(" + bound + (symbol == "<" ? " - 1" : "") + ", 0), 0)";
    // Here the first row decides: "ROWNUM = 1" passes one row and "ROWNUM = 2" none, while "ROWNUM
    // > 0" passes them all, for which 1 << 62 is a large enough count. A null bound gives 0.
    return "iif(1 " + symbol + " " + bound + (symbol == "=" ? ", 1, 0)" : ", 1 << 62, 0)");
}

void MakeNullable(TSource& source)
{
    for (TField& field : source.Fields)
        field.Sql.Nullable = true;
}

} // namespace

std::optional<std::size_t> OrderPosition(const TExpression& key, const std::vector<TField>& fields)
{
    // Positions count from 1: with three fields, ORDER BY 3 gives index 2, while 0 and 4 are
    // errors.
    if (const TValue& number = key.Constant.Value; key.Kind == Form::Literal && number.Kind == TValue::Form::Integer) {
        if (number.Integer < 1 || number.Integer > std::ssize(fields))
            throw EServerError(Ora::OrderByPosition, {}, key.Offset);
        return number.Integer - 1;
    }
    for (std::size_t index = 0; index < fields.size() && key.Path.size() == 1; ++index)
        if (key.IsName(fields[index].Name))
            return index;
    return std::nullopt;
}

// Keeps references to the translator and the query, and m_conditions points into the query, so
// both must outlive this object.
TSelectTranslator::TSelectTranslator(TTranslator& translator, const TQuery& query, TScope* outer)
    : m_translator(translator), m_query(query), m_scope{.Outer = outer}, m_conditions(Conjuncts(query.Where))
{
}

std::vector<const TExpression*> TSelectTranslator::Conjuncts(const std::optional<TExpression>& condition)
{
    std::vector<const TExpression*> list;
    if (condition)
        AddConjuncts(*condition, list);
    return list;
}

std::string TSelectTranslator::Where(TTranslator& translator, const std::vector<const TExpression*>& conditions,
                                     TScope& scope, std::string& limit)
{
    TNames terms;
    for (const TExpression* condition : conditions) {
        if (condition->Kind == Form::Operator && IsOneOf(condition->Text, {"<", "<=", "=", ">", ">="})
            && IsRownum(condition->Operands[0])) {
            // The bound ends up in a LIMIT, where SQLite allows no columns, so it is translated in
            // a scope without sources.
            TScope constants;
            const std::string rows =
                RowsPassing(condition->Text, translator.Expression(condition->Operands[1], constants).Text);
            // Bounds joined by AND must all hold, so the smallest wins: "ROWNUM <= 10 AND ROWNUM <
            // 4" comes to 3.
            limit = limit.empty() ? rows : "min(" + limit + ", " + rows + ")";
        } else {
            terms.push_back(translator.Condition(*condition, scope));
        }
    }
    return terms.empty() ? "" : " WHERE " + Join(terms, " AND ");
}

TRelation TSelectTranslator::Translate(bool keyed, bool withRowid, bool rowidsAsKeys)
{
    // OuterJoins needs the sources that Joins collects, and Hierarchy wraps the FROM text that
    // they made. The WHERE text comes later, as these steps take conditions away and change what
    // the scope reads.
    Joins();
    OuterJoins();
    if (m_query.ConnectBy)
        Hierarchy();
    m_where = Where(m_translator, m_conditions, m_scope, m_limit);
    const bool grouped = !m_query.GroupBy.empty() || Mentions(IsAggregate);
    // These clauses work on rows that ROWNUM has already counted. "WHERE ROWNUM <= 5 ORDER BY
    // name" takes five rows and then sorts them; a LIMIT at the end would sort first, so
    // NumberRows moves it into a subquery.
    const bool reordered =
        grouped || m_query.Distinct || !m_query.OrderBy.empty() || m_query.SkippedRows || m_query.FetchedRows;
    if (Mentions(IsRownum) || (!m_limit.empty() && reordered))
        NumberRows();

    std::string sql = " FROM " + m_from + m_where;
    for (const TExpression& key : m_query.GroupBy)
        sql += (&key == m_query.GroupBy.data() ? " GROUP BY " : ", ") + m_translator.Expression(key, m_scope).Text;
    m_scope.AllowsAggregates = true;
    // The fields must exist before ORDER BY is translated, as OrderKey looks up positions and
    // headings in them.
    TRelation relation{.Fields = SelectList()};
    if (m_query.Having)
        sql += " HAVING " + m_translator.Condition(*m_query.Having, m_scope);
    if (!m_query.OrdersSiblings)
        sql += m_translator.Orderings(m_query.OrderBy,
                                      [&](const TExpression& key) { return OrderKey(key, relation.Fields); });
    // A limit that is still here means the query has no row limits of its own, for with those
    // NumberRows would have emptied m_limit.
    sql += m_limit.empty() ? m_translator.RowLimits(m_query) : " LIMIT " + m_limit;

    TNames columns;
    for (const TField& field : relation.Fields) {
        // A ROWID is made of its row's key, which is a number and cheaper to read than the text.
        const bool asKey = rowidsAsKeys && !grouped && !m_query.Distinct && IsRowidOfKey(field.Sql);
        if (asKey)
            relation.RowidKeys.emplace_back(columns.size(), field.Sql.Table->Id);
        columns.push_back((asKey ? field.Sql.Key : field.Sql.Text) + " AS c" + std::to_string(columns.size()));
    }
    const bool readsLobs = std::any_of(relation.Fields.begin(), relation.Fields.end(),
                                       [](const TField& field) { return field.Sql.Type.IsLob(); });
    // As in Oracle, a view of one table answers the ROWID of that table's row; a join or a grouping has none.
    if (withRowid && !grouped && !m_query.Distinct && m_scope.Sources.size() == 1) {
        const std::vector<TField>& fields = m_scope.Sources.front().Fields;
        const auto rowid = std::find_if(fields.begin(), fields.end(),
                                        [](const TField& field) { return field.Hidden && field.Name == "ROWID"; });
        if (rowid != fields.end()) {
            columns.push_back(rowid->Sql.Text + " AS c" + std::to_string(columns.size()));
            relation.Fields.push_back({"ROWID", rowid->Sql, true});
        }
    }
    for (const TSource& source : m_scope.Sources) {
        // A row of a grouping or of DISTINCT can stand for several table rows, so it has no single
        // key to give.
        if (keyed && (m_query.ForUpdate || readsLobs) && !grouped && !m_query.Distinct && source.Table) {
            columns.push_back(source.Key + " / 2");
            relation.Keyed.push_back({.Table = source.Table, .Key = source.Key});
        }
    }
    relation.Sql = (m_query.Distinct ? "SELECT DISTINCT " : "SELECT ") + Join(columns, ", ") + sql;
    return relation;
}

bool TSelectTranslator::Mentions(const std::function<bool(const TExpression&)>& test) const
{
    return std::any_of(m_query.Items.begin(), m_query.Items.end(),
                       [&](const TSelectItem& item) { return ContainsNode(item.Value, test); })
           || std::any_of(m_query.OrderBy.begin(), m_query.OrderBy.end(),
                          [&](const TOrdering& order) { return ContainsNode(order.Key, test); });
}

void TSelectTranslator::Joins()
{
    for (const TFromItem& item : m_query.From) {
        // Runs before the new source is added, so it marks just the sources to its left.
        if (IsOneOf(item.Join, {"RIGHT JOIN", "FULL JOIN"}))
            std::for_each(m_scope.Sources.begin(), m_scope.Sources.end(), MakeNullable);
        TSource& source = m_scope.Sources.emplace_back(m_translator.Source(item, m_scope.Outer));
        if (IsOneOf(item.Join, {"LEFT JOIN", "FULL JOIN"}))
            MakeNullable(source);
        m_from += (m_from.empty() ? "" : item.Join.empty() ? ", " : " " + item.Join + " ") + source.Sql;
        m_from += JoinCondition(item);
    }
}

std::string TSelectTranslator::JoinCondition(const TFromItem& item)
{
    TNames terms;
    if (item.On)
        terms.push_back(m_translator.Condition(*item.On, m_scope));
    for (const std::string& column : item.Using) {
        const TExpression name{.Kind = Form::Name, .Offset = item.Offset, .Path = {column}};
        // The bare name would fit both sides, so each gets its own scope. With sources a, b and c,
        // USING (id) on c compares the id found among a and b with that of c.
        TScope left{.Sources = {m_scope.Sources.begin(), m_scope.Sources.end() - 1}};
        TScope right{.Sources = {m_scope.Sources.back()}};
        terms.push_back(
            m_translator.Comparison("=", m_translator.Name(name, left), m_translator.Name(name, right), item.Offset)
                .Text);
        for (TField& field : m_scope.Sources.back().Fields)
            field.Hidden |= field.Name == column;
    }
    return terms.empty() ? "" : " ON " + Join(terms, " AND ");
}

/// Turns the conditions that have "(+)" into LEFT JOINs, each after the sources that it needs.
void TSelectTranslator::OuterJoins()
{
    struct TOuterJoin {
        TNames Conditions;
        std::set<std::size_t> Needs;
    };
    // Keyed by the index of the source with the "(+)". For "a.id = b.id(+)", with a first, the key
    // is 1 and Needs is {0, 1}.
    std::map<std::size_t, TOuterJoin> joins;
    std::vector<const TExpression*> plain;
    for (const TExpression* condition : m_conditions) {
        std::set<std::size_t> marked;
        // While Used is set, column lookups note the index of their source there: first for the
        // marked columns, then for the whole condition.
        m_scope.Used = &marked;
        ContainsNode(*condition,
                     [&](const TExpression& node) { return node.OuterJoined && m_translator.Column(node, m_scope); });
        if (marked.empty()) {
            plain.push_back(condition);
        } else {
            TOuterJoin& join = joins[*marked.begin()];
            m_scope.Used = &join.Needs;
            join.Conditions.push_back(m_translator.Condition(*condition, m_scope));
        }
        m_scope.Used = nullptr;
    }
    if (joins.empty())
        return;

    m_conditions = plain;
    // One row to join to when no source is free of a "(+)", as in "FROM a WHERE a.id(+) = 1". The
    // first free source replaces it.
    m_from = "(SELECT 1)";
    std::set<std::size_t> placed;
    for (std::size_t index = 0; index < m_scope.Sources.size(); ++index) {
        if (!joins.contains(index)) {
            m_from = (placed.empty() ? "" : m_from + ", ") + m_scope.Sources[index].Sql;
            placed.insert(index);
        }
    }
    while (!joins.empty()) {
        // A source may need itself, but its other needs must be placed already. If b is joined to
        // a and c to b, b goes in first and c next; if b and c need each other, neither is ever
        // ready.
        const auto ready = std::find_if(joins.begin(), joins.end(), [&](const auto& join) {
            return std::all_of(join.second.Needs.begin(), join.second.Needs.end(),
                               [&](std::size_t need) { return need == join.first || placed.contains(need); });
        });
        if (ready == joins.end())
            throw EServerError(Ora::OuterJoinCycle);
        MakeNullable(m_scope.Sources[ready->first]);
        m_from += " LEFT JOIN " + m_scope.Sources[ready->first].Sql + " ON " + Join(ready->second.Conditions, " AND ");
        placed.insert(ready->first);
        joins.erase(ready);
    }
}

std::string TSelectTranslator::Flatten(TScope& scope, const std::string& alias)
{
    TNames columns;
    // The list gets the old text and the scope the way to read it: "t1.name" as third column is
    // listed as "t1.name AS f2" and becomes "t2.f2" in the scope. An empty text takes no column.
    const auto move = [&](std::string& sql) {
        if (sql.empty())
            return;
        const std::string name = "f" + std::to_string(columns.size());
        columns.push_back(std::exchange(sql, alias + "." + name) + " AS " + name);
    };
    for (TSource& source : scope.Sources) {
        for (TField& field : source.Fields)
            move(field.Sql.Text);
        move(source.Key);
    }
    move(scope.Level);
    return Join(columns, ", ");
}

void TSelectTranslator::NumberRows()
{
    const std::string alias = m_translator.NextAlias();
    // The WHERE text names the old sources, so it must go inside; exchange leaves nothing for
    // Translate to write again.
    std::string rows = "SELECT " + Flatten(m_scope, alias) + " FROM " + m_from + std::exchange(m_where, {});
    // Cuts the rows before they are numbered, sorted or grouped. To SQLite, -1 means no limit.
    rows += " LIMIT " + (m_limit.empty() ? "-1" : std::exchange(m_limit, {}));
    m_from = "(SELECT *, row_number() OVER () AS n FROM (" + rows + ")) " + alias;
    m_scope.Rownum = alias + ".n";
}

/// A recursive query whose queue is ordered by depth, which walks the tree as CONNECT BY does.
void TSelectTranslator::Hierarchy()
{
    const std::string rows = m_translator.NextAlias(), tree = m_translator.NextAlias();
    // Of the WHERE clause, the joins apply before the walk and the rest after it.
    std::string unused;
    // With one source, the conditions wait in m_conditions until Translate applies them to the
    // finished tree, so a row that fails them can still have its children shown.
    const std::string joins =
        m_scope.Sources.size() > 1 ? Where(m_translator, std::exchange(m_conditions, {}), m_scope, unused) : "";
    // Both scopes are flattened from the same state, so their column names agree: child reads a
    // candidate from rows, and m_scope reads a row already in tree.
    TScope child = m_scope;
    const std::string all = "SELECT " + Flatten(child, rows) + " FROM " + m_from + joins;
    Flatten(m_scope, tree);
    m_scope.Level = tree + ".depth";

    // SQLite takes the next row from its queue in this order; with the deepest first, a row's
    // descendants come out before its siblings.
    std::string keys, order = " ORDER BY depth DESC";
    for (const TOrdering& sibling : m_query.OrdersSiblings ? m_query.OrderBy : std::vector<TOrdering>()) {
        const TSql key = m_translator.Expression(sibling.Key, child);
        // The number is the length of the text so far, which grows with each key and so keeps the
        // names distinct.
        const std::string name = "s" + std::to_string(keys.size());
        keys +=
            ", " + (key.Type.Kind == DataType::Number ? "CAST(" + key.Text + " AS NUMERIC)" : key.Text) + " AS " + name;
        order +=
            ", " + name + (sibling.Descending ? " DESC" : "") + (sibling.NullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }
    child.Level = child.Rownum = "1";
    const std::string start = m_query.StartWith ? " WHERE " + m_translator.Condition(*m_query.StartWith, child) : "";
    // In CONNECT BY, plain columns are the candidate's, PRIOR reads the parent in tree, and LEVEL
    // is the parent's plus one. Over one row, "LEVEL <= 3" gives depths 1, 2 and 3, then stops as
    // 4 fails.
    child.Level = child.Rownum = "(" + m_scope.Level + " + 1)";
    child.Prior = &m_scope;
    const std::string step = m_translator.Condition(*m_query.ConnectBy, child);
    const std::string depth = ContainsNode(*m_query.ConnectBy, IsPrior)
                                  ? m_translator.Call("$DEPTH", {{child.Level, DataType::Number}}).Text
                                  : child.Level;
    // The first inner SELECT picks the roots and names the columns; the second joins rows in tree
    // to their children. The subquery's alias is again tree, so the texts in m_scope hold outside
    // it.
    m_from = "(WITH RECURSIVE " + rows + " AS MATERIALIZED (" + all + "), " + tree + " AS (SELECT " + rows
             + ".*, 1 AS depth" + keys + " FROM " + rows + start + " UNION ALL SELECT " + rows + ".*, " + depth + keys
             + " FROM " + tree + ", " + rows + " WHERE " + step + order + ") SELECT * FROM " + tree + ") " + tree;
}

std::vector<TField> TSelectTranslator::SelectList()
{
    std::vector<TField> fields;
    for (const auto& [value, heading] : m_query.Items) {
        if (value.Kind != Form::Star) {
            fields.push_back({heading, value.Is(Form::Operator, "CURSOR")
                                           ? m_translator.NestedCursor(value, m_scope, m_query)
                                           : m_translator.Expression(value, m_scope)});
            continue;
        }
        const std::size_t before = fields.size();
        for (const TSource& source : m_scope.Sources)
            for (const TField& field : source.Fields)
                if (!field.Hidden && source.IsNamed(value.Path))
                    fields.emplace_back(field).Sql.Key = source.Key;
        if (fields.size() == before)
            throw EServerError(Ora::InvalidIdentifier, {QuotedPath(value.Path)}, value.Offset);
    }
    return fields;
}

TSql TSelectTranslator::OrderKey(const TExpression& key, const std::vector<TField>& fields)
{
    const auto position = OrderPosition(key, fields);
    // A position gives the item's own translated text, so ORDER BY 2 sorts by the second item and
    // not by a constant.
    return position ? fields[*position].Sql : m_translator.Expression(key, m_scope);
}

} // namespace quillon::sandbox
