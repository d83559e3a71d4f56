// INSERT, UPDATE and DELETE, and the declarations that come with sample rows.

#include "sandbox/engine/statement.h"
#include "sandbox/engine/table_writer.h"
#include "sandbox/engine/translator.h"

#include <list>

namespace quillon::sandbox {
namespace {

using TColumns = std::vector<std::size_t>;

// Finds the table that a statement changes. A subquery in its place and a view both end as
// unimplemented, so the callers can count on a real table.
TTablePointer Target(TStatement& statement, const TFromItem& item)
{
    TTablePointer table =
        item.Query
            ? nullptr
            : TTranslator(statement.Session, statement.Variables).Resolve(item.Path, item.Offset, statement.Verb).Table;
    if (!table || table->Query)
        Unimplemented("changing rows through a view", item.Offset);
    return table;
}

std::size_t ReadColumn(TTokens& tokens, const TTable& table)
{
    const std::size_t offset = tokens.Peek().Offset;
    // The last part of a qualified name counts, so T.ID and ID give the same column.
    return table.ColumnIndex(tokens.Path().back(), offset);
}

/// The list of columns, or all of them.
TColumns ReadColumns(TTokens& tokens, const TTable& table)
{
    TColumns columns;
    // A parenthesis may also open a query, as in INSERT INTO T (SELECT ...), so that is ruled out
    // before it is read as a list of columns.
    if (!AtQuery(tokens) && tokens.Accept("(")) {
        do
            columns.push_back(ReadColumn(tokens, table));
        while (tokens.Accept(","));
        tokens.Expect(")");
    } else {
        columns = table.AllColumns();
    }
    return columns;
}

void RequireCount(const TTokens& tokens, std::size_t values, std::size_t columns)
{
    if (values != columns)
        tokens.Fail(values > columns ? Ora::TooManyValues : Ora::NotEnoughValues);
}

/// Whether the value is the call of the constructor of an object table's type, which gives the attributes of a row.
bool IsRowObject(TStatement& statement, const TTable& table, const TExpression& value)
{
    // An object table has a RowType, and the name of the call is compared with it after synonyms
    // have been followed. A call with OVER is an analytic function and never a constructor.
    return table.RowType && value.Kind == TExpression::Form::Call && !value.Over
           && statement.Catalog.FollowSynonyms(Split(value.Text, '.'), statement.Session.Schema) == *table.RowType;
}

// Reads one parenthesized row and inserts it. `count` is the number of columns dealt with so far,
// which is more than the number of assignments when DEFAULT occurs.
void InsertValues(TStatement& statement, TTableWriter& writer, const TColumns& columns)
{
    TTokens& tokens = statement.Tokens;
    TTableWriter::TAssignments values;
    values.reserve(columns.size());
    std::size_t count = 0;
    tokens.Expect("(");
    do {
        // Checked before the value is read, since columns[count] would otherwise go past the end
        // of the list.
        if (count == columns.size())
            tokens.Fail(Ora::TooManyValues);
        if (tokens.Accept("DEFAULT")) {
            // The column is counted but gets no assignment, which leaves its value to the writer.
            // VALUES (1, DEFAULT, 3) gives a count of 3 and assignments for the first and third
            // columns.
            ++count;
            continue;
        }
        TExpression value = ParseExpression(tokens);
        // A constructor stands for the whole row only when it is the single value in the
        // parentheses; its operands are then spread over the columns.
        if (count == 0 && tokens.At(")") && IsRowObject(statement, *writer.Table, value)) {
            // The loop below has no check of its own, so the numbers must agree before it indexes
            // the columns.
            RequireCount(tokens, value.Operands.size(), columns.size());
            for (const TExpression& attribute : value.Operands)
                values.emplace_back(columns[count++], statement.Evaluate(attribute));
            break;
        }
        values.emplace_back(columns[count++], statement.Evaluate(value));
    } while (tokens.Accept(","));
    tokens.Expect(")");
    RequireCount(tokens, count, columns.size());
    writer.Insert(std::move(values));
    ++statement.Result.RowCount;
}

void InsertQuery(TStatement& statement, TTableWriter& writer, const TColumns& columns)
{
    TTranslator translator(statement.Session, statement.Variables);
    const TRelation relation = translator.Query(ParseQuery(statement.Tokens));
    // The query is translated but has not inserted anything yet, so a wrong number of columns
    // leaves the table as it was.
    RequireCount(statement.Tokens, relation.Fields.size(), columns.size());
    statement.Result.RowCount += writer.InsertAll(relation, std::move(translator.Parameters), columns);
}

void InsertRows(TStatement& statement, TTableWriter& writer)
{
    const TColumns columns = ReadColumns(statement.Tokens, *writer.Table);
    if (!statement.Tokens.Accept("VALUES"))
        return InsertQuery(statement, writer, columns);
    // Several rows in one VALUES are a convenience of the sample scripts that no server before 23 has.
    do
        InsertValues(statement, writer, columns);
    while (statement.Session.Setup && statement.Tokens.Accept(","));
}

// Fills one target of RETURNING from the changes that the writer has recorded. The variable gets
// an element for each changed row, and its plain value is that of the last one.
void Return(TStatement& statement, const TTableWriter& writer, const TExpression& expression, const TExpression& target)
{
    const TTable& table = *writer.Table;
    TVariable* variable = statement.Variables.Find(target);
    if (!variable)
        statement.Tokens.Fail(Ora::MissingExpression);
    variable->Returned = true;
    // Elements of an earlier run must not mix with these. If no row was changed, the list stays
    // empty and the value is left alone.
    variable->Elements.clear();
    for (const TTableWriter::TChange& change : writer.Changes) {
        // ROWID is no stored column, so it is made from the table and the row number. Other
        // expressions are worked out on the row as it is after the change or, where there is no
        // such row, as after a DELETE, on the row before it.
        const TTypedValue value = expression.IsName("ROWID")
                                      ? TTypedValue{FormatRowid(table.Id, change.Row), DataType::Rowid}
                                      : TTranslator::Evaluate(statement.Session, expression, table,
                                                              change.After ? *change.After : *change.Before);
        statement.Assign(target, value);
        // Taken from the variable after Assign and not from `value`, so the element is the same as
        // what the variable holds.
        variable->Elements.push_back(variable->Value);
        if (value.Type.IsLob() && expression.Kind == TExpression::Form::Name)
            variable->Places.push_back({table, expression.Path.back(), change.Row});
    }
}

/// What all three statements end with.
void Finish(TStatement& statement, TTableWriter& writer)
{
    TTokens& tokens = statement.Tokens;
    std::vector<TExpression> values, targets;
    // The whole clause is read, counted and checked for leftovers before the writer finishes, and
    // the variables are set after that. A syntax error or a failure in Finish therefore leaves
    // them unchanged.
    if (!tokens.AtEnd() && !tokens.AcceptAny({"RETURNING", "RETURN"}).empty()) {
        values = ParseExpressions(tokens);
        tokens.Expect("INTO");
        targets = ParseExpressions(tokens);
        RequireCount(tokens, values.size(), targets.size());
    }
    tokens.ExpectEnd();
    writer.Finish();
    for (std::size_t index = 0; index < values.size(); ++index)
        Return(statement, writer, values[index], targets[index]);
    if (!writer.Changes.empty())
        statement.Result.LastRowid = FormatRowid(writer.Table->Id, writer.Changes.back().Row);
}

void Insert(TStatement& statement)
{
    TTableWriter writer(statement.Session, Target(statement, ParseTableReference(statement.Tokens)));
    InsertRows(statement, writer);
    Finish(statement, writer);
}

void InsertAll(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    // A list keeps its elements in place as it grows, so the reference that InsertRows works on
    // stays valid and writers never have to move.
    std::list<TTableWriter> writers;
    while (tokens.Accept("INTO"))
        InsertRows(statement, writers.emplace_back(statement.Session, Target(statement, ParseTableReference(tokens))));
    // One token is taken as the select list, as in SELECT * FROM DUAL. DUAL has a single row, so
    // the rows inserted above are already the complete result.
    if (!tokens.Accept("SELECT") || (tokens.Take(), !tokens.Accept("FROM DUAL")))
        Unimplemented("INSERT ALL from anything but DUAL", tokens.Peek().Offset);
    tokens.ExpectEnd();
    // Finishing waits until the rows of all the INTO parts are in.
    for (TTableWriter& writer : writers)
        writer.Finish();
}

/// The table of an UPDATE or DELETE, from which it selects the rows to change.
class TSearch {
public:
    explicit TSearch(TStatement& statement)
        : Item(ParseTableReference(statement.Tokens)),
          Writer(statement.Session, Target(statement, Item)),
          Translator(statement.Session, statement.Variables),
          Scope{.Sources = {Translator.Source(Item)}},
          m_statement(statement)
    {
    }

    /// Reads the WHERE clause. Gives for each row, which is then locked, its number and the values of the expressions.
    std::vector<TRow> Rows(const std::vector<TSql>& expressions)
    {
        // The WHERE clause is read here, so an UPDATE must have read its SET list before it calls
        // this.
        TTokens& tokens = m_statement.Tokens;
        const auto where = tokens.Accept("WHERE") ? std::optional(ParseExpression(tokens)) : std::nullopt;
        const TSource& source = Scope.Sources.front();
        // The number of the row comes first, so the value of expressions[i] is found in row[i +
        // 1].
        std::string sql = "SELECT " + source.Key + (source.Table ? " / 2" : "");
        for (const TSql& expression : expressions)
            sql += ", " + expression.Text;
        sql += " FROM " + source.Sql + Translator.Filter(where, Scope);
        // If a lock had to be waited for, another session may have changed the rows meanwhile, so
        // the query is run again. The loop ends with a pass in which no lock made it wait, and
        // then the values are current and the rows are locked.
        for (;;) {
            std::vector<TRow> rows = m_statement.Session.Database.Store.Rows(sql, Translator.Parameters);
            const auto waits = [&](const TRow& row) {
                return m_statement.Session.Transaction.Lock(source.Table, row[0].Integer);
            };
            // Set and not added, because the query may run several times.
            m_statement.Result.RowCount = std::ssize(rows);
            if (!source.Table || std::none_of(rows.begin(), rows.end(), waits))
                return rows;
        }
    }

    // Members are built in the order of their declaration: Item has to come first, since reading
    // it takes the table from the tokens and the others depend on it, and Scope has to follow
    // Translator.
    const TFromItem Item;
    TTableWriter Writer;
    TTranslator Translator;
    TScope Scope;

private:
    TStatement& m_statement;
};

void Update(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    TSearch search(statement);
    TColumns columns;
    std::vector<TSql> expressions;
    tokens.Expect("SET");
    do {
        if (tokens.At("("))
            Unimplemented("setting several columns from one subquery", tokens.Peek().Offset);
        columns.push_back(ReadColumn(tokens, *search.Writer.Table));
        tokens.Expect("=");
        // DEFAULT becomes a constant expression, so it goes through the same query as any other
        // value.
        const TExpression value = tokens.Accept("DEFAULT")
                                      ? TExpression{.Constant = search.Writer.DefaultOf(columns.back())}
                                      : ParseValue(tokens);
        expressions.push_back(search.Translator.Expression(value, search.Scope));
    } while (tokens.Accept(","));

    // All rows and new values are read before the first row is changed. SET A = B, B = A therefore
    // swaps the two: 1 and 2 become 2 and 1.
    for (TRow& row : search.Rows(expressions)) {
        TTableWriter::TAssignments values;
        for (std::size_t index = 0; index < columns.size(); ++index)
            values.emplace_back(columns[index], TTypedValue{std::move(row[index + 1]), expressions[index].Type});
        search.Writer.Update(row[0].Integer, std::move(values));
    }
    Finish(statement, search.Writer);
}

void Delete(TStatement& statement)
{
    statement.Tokens.Accept("FROM");
    TSearch search(statement);
    // With no expressions, a row consists of its number alone.
    for (const TRow& row : search.Rows({}))
        search.Writer.Delete(row[0].Integer);
    Finish(statement, search.Writer);
}

void DeclareView(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    // This is a statement of the sandbox's own setup scripts; in an ordinary session it is an
    // invalid statement.
    if (!statement.Session.Setup)
        tokens.Fail(Ora::InvalidStatement);
    // The text up to ROWS describes the view, and the dictionary gives back the table for it. The
    // sample rows are optional and take the same form as in INSERT, with a list of columns or
    // without.
    TTableWriter writer(statement.Session, statement.Dictionary.Declare(tokens.TextUntil({"ROWS"})));
    if (tokens.Accept("ROWS"))
        InsertRows(statement, writer);
    tokens.ExpectEnd();
}

// The words of an entry are already taken when its function starts: Insert begins at the table,
// InsertAll at its first INTO, and Delete at an optional FROM.
const TStatementHandler handlers[] = {
    {"INSERT INTO", Insert}, {"INSERT ALL", InsertAll},     {"UPDATE", Update},
    {"DELETE", Delete},      {"DECLARE VIEW", DeclareView},
};

} // namespace

} // namespace quillon::sandbox
