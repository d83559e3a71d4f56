/*
 * Applies inserts, updates and deletes to one table and then checks its constraints. Values are
 * converted to the column types, virtual columns are computed and the row is written through the
 * session's transaction, while Changes records it before and after. Constraints wait for Finish,
 * so a statement may break them on the way as long as they hold at the end; it has to be called
 * after the last change. Dictionary tables take a shorter path, straight to the dictionary, and
 * record no changes.
 */
#include "sandbox/engine/table_writer.h"

#include "sandbox/engine/translator.h"

namespace quillon::sandbox {
namespace {

TRow Pick(const TRow& row, const std::vector<std::size_t>& columns)
{
    TRow picked;
    for (const std::size_t column : columns)
        picked.push_back(row[column]);
    return picked;
}

std::size_t CountNulls(const TRow& values)
{
    return std::count_if(values.begin(), values.end(), [](const TValue& value) { return value.IsNull(); });
}

/// The rows that have these values, among those that the session sees; with `pending`, also among those that other
/// sessions have not yet committed.
std::vector<TRow> RowsWith(TSession& session, const TTable& table, const std::vector<std::size_t>& columns, TRow values,
                           bool pending)
{
    // PrepareStorage comes before the SQL that names the table's storage.
    session.Database.Catalog.PrepareStorage(table);
    std::string sql = "SELECT k / 2 FROM " + table.Storage + " WHERE ";
    // IS, unlike =, finds a NULL when asked for a NULL, so the key (1, NULL) matches another (1,
    // NULL).
    for (const std::size_t column : columns)
        sql.append(table.Columns[column].Storage).append(" IS ? AND ");
    // Only the SQL for `pending` has a parameter for this number; otherwise it is one too many,
    // and TPrepared ignores it.
    values.emplace_back(session.Transaction.Number());
    return session.Database.Store.Rows(sql + (pending ? "tx <> ?" : "sees(tx)"), std::move(values));
}

} // namespace

std::vector<std::int64_t> AllRows(TSession& session, const TTable& table)
{
    session.Database.Catalog.PrepareStorage(table);
    std::vector<std::int64_t> numbers;
    for (const TRow& row : session.Database.Store.Rows("SELECT k / 2 FROM " + table.Storage + " WHERE sees(tx)"))
        numbers.push_back(row[0].Integer);
    return numbers;
}

TTableWriter::TTableWriter(TSession& session, TTablePointer table) : Table(std::move(table)), m_session(session) {}

// For a virtual column `Default` is its expression, which needs the row's other values, so the
// result here is empty and Complete computes it later.
TTypedValue TTableWriter::DefaultOf(std::size_t column)
{
    TVariables none;
    const TColumn& declared = Table->Columns[column];
    return declared.Default && !declared.Virtual ? TTranslator::Evaluate(m_session, none, *declared.Default)
                                                 : TTypedValue{};
}

void TTableWriter::Assign(TRow& row, std::size_t index, TTypedValue value)
{
    const TColumn& column = Table->Columns[index];
    // A LOB that goes into a LOB column is stored as it is, without conversion. Anything else is
    // converted under the session's NLS settings, and FitToSize then sees it in the column's own
    // type.
    const bool staysLob = column.Type.IsLob() && value.Type.IsLob();
    row[index] =
        staysLob ? std::move(value.Value) : Convert(std::move(value.Value), value.Type, column.Type, m_session.Nls);
    FitToSize(row[index], column.Type, Table->Owner, Table->Name, column.Name);
}

// Virtual columns are computed from the finished row, so the others must be set before this is
// called. The check for NULL comes second, as a virtual column may itself be declared NOT NULL.
void TTableWriter::Complete(TRow& row, Ora nullError)
{
    for (std::size_t index = 0; index < row.size(); ++index)
        if (const TColumn& column = Table->Columns[index]; column.Virtual)
            Assign(row, index, TTranslator::Evaluate(m_session, *column.Default, *Table, row));
    for (std::size_t index = 0; index < row.size(); ++index)
        if (const TColumn& column = Table->Columns[index]; !column.Nullable && row[index].IsNull())
            throw EServerError(nullError,
                               {Quoted(Table->Owner) + "." + Quoted(Table->Name) + "." + Quoted(column.Name)});
}

void TTableWriter::Insert(TAssignments values)
{
    TRow row(Table->Columns.size());
    std::vector<bool> given(row.size());
    for (auto& [index, value] : values) {
        const TColumn& column = Table->Columns[index];
        if (column.Virtual || column.AlwaysIdentity)
            throw EServerError(column.Virtual ? Ora::VirtualColumn : Ora::AlwaysIdentity);
        // Read before Assign moves the value away. A NULL for a DEFAULT ON NULL column counts as
        // not given and is replaced by the default below; for other columns an explicit NULL
        // stays.
        given[index] = !column.DefaultOnNull || !value.Value.IsNull();
        Assign(row, index, std::move(value));
    }
    // The dictionary gets just the columns that were named, without defaults or the check for
    // NULL.
    if (Table->InDictionary) {
        TFields fields;
        for (const auto& assignment : values)
            fields.Set(Table->Columns[assignment.first].Name, row[assignment.first]);
        return m_session.Database.Dictionary.Insert(Table->Name, fields);
    }
    for (std::size_t index = 0; index < row.size(); ++index)
        if (!given[index] && Table->Columns[index].Default)
            Assign(row, index, DefaultOf(index));
    Complete(row, Ora::CannotInsertNull);
    const std::int64_t number = m_session.Transaction.Insert(Table, row);
    Changes.push_back({number, std::nullopt, std::move(row)});
}

std::int64_t TTableWriter::InsertAll(const TRelation& query, TRow parameters, const std::vector<std::size_t>& columns)
{
    // All rows are read before the first is inserted, so a statement that selects from its own
    // target does not meet the rows it adds.
    std::vector<TRow> rows = m_session.Database.Store.Rows(query.Sql, std::move(parameters));
    for (TRow& row : rows) {
        TAssignments values;
        values.reserve(columns.size());
        for (std::size_t index = 0; index < columns.size(); ++index)
            values.emplace_back(columns[index], TTypedValue{std::move(row[index]), query.Fields[index].Sql.Type});
        // Frees each source row early; the vector keeps its length, which is the count returned.
        row = TRow();
        Insert(std::move(values));
    }
    return std::ssize(rows);
}

void TTableWriter::Update(std::int64_t number, TAssignments values)
{
    if (Table->InDictionary) {
        // Serves only to convert the values; each column is then written by an update of its own.
        TRow row(Table->Columns.size());
        for (auto& [index, value] : values) {
            Assign(row, index, std::move(value));
            m_session.Database.Dictionary.Update(Table->Name, {{"rowid", number}},
                                                 {{Table->Columns[index].Name, row[index]}});
        }
        return;
    }
    // The lock comes before the read, so that `before` is the row as it stands once this session
    // holds it. A row that is no longer there is skipped and leaves no change.
    m_session.Transaction.Lock(Table, number);
    std::optional<TRow> before = m_session.Transaction.Read(*Table, number);
    if (!before)
        return;
    TRow row = *before;
    for (auto& [index, value] : values)
        Assign(row, index, std::move(value));
    Complete(row, Ora::CannotUpdateToNull);
    m_session.Transaction.Replace(Table, number, &row);
    Changes.push_back({number, std::move(before), std::move(row)});
}

void TTableWriter::Delete(std::int64_t number)
{
    if (Table->InDictionary)
        return m_session.Database.Dictionary.Delete(Table->Name, {{"rowid", number}});
    m_session.Transaction.Lock(Table, number);
    if (std::optional<TRow> before = m_session.Transaction.Read(*Table, number)) {
        m_session.Transaction.Replace(Table, number, nullptr);
        Changes.push_back({number, std::move(before), std::nullopt});
    }
}

// Tells whether the row keeps one constraint, after the statement's rows have been written.
bool TTableWriter::Satisfies(const TConstraint& constraint, std::int64_t number, const TRow& row)
{
    // Only a result of 0 breaks a check. For a condition x > 5, the value 3 gives 0 and fails,
    // while NULL gives NULL and passes.
    if (constraint.Kind == TConstraint::Form::Check)
        return TTranslator::Evaluate(m_session, *constraint.Condition, *Table, row).Value != TValue(0);
    TRow key = Pick(row, constraint.Columns);
    if (constraint.Kind == TConstraint::Form::Unique) {
        // A unique key is exempt only if all its columns are NULL: (NULL, NULL) passes at once,
        // but (1, NULL) is looked up.
        if (CountNulls(key) == key.size())
            return true;
        const std::vector<TRow> rows = RowsWith(m_session, *Table, constraint.Columns, std::move(key), true);
        // The lookup may find the row under test itself, so its own number is no duplicate.
        return std::all_of(rows.begin(), rows.end(),
                           [number](const TRow& other) { return other[0].Integer == number; });
    }
    const TTablePointer parent = m_session.Database.Catalog.FindTable(constraint.ParentTable);
    // One NULL in a foreign key is enough to pass. Otherwise the parent must be a row that this
    // session sees; one that another session has yet to commit does not count.
    return CountNulls(key) > 0
           || (parent
               && !RowsWith(m_session, *parent, parent->ColumnIndexes(constraint.ParentColumns), std::move(key), false)
                       .empty());
}

void TTableWriter::Finish()
{
    const TNesting depth;
    if (Table->InDictionary)
        m_session.Database.Catalog.Forget();
    for (const TChange& change : Changes) {
        for (const TConstraint& constraint : Table->Constraints) {
            // An insert is tested against every constraint, an update only where a listed column
            // changed, and a delete against none. The columns of a check must therefore include
            // all that its condition reads.
            const bool affected =
                change.After
                && (!change.Before
                    || Pick(*change.Before, constraint.Columns) != Pick(*change.After, constraint.Columns));
            if (affected && !Satisfies(constraint, change.Row, *change.After))
                throw EServerError(constraint.Kind == TConstraint::Form::Unique  ? Ora::UniqueViolated
                                   : constraint.Kind == TConstraint::Form::Check ? Ora::CheckViolated
                                                                                 : Ora::ParentNotFound,
                                   {constraint.Name.ToString()});
        }
        // A new row cannot take a key away from any child.
        if (!change.Before)
            continue;
        for (const TObjectName& name : Table->Children)
            if (const TTablePointer child = m_session.Database.Catalog.FindTable(name))
                for (const TConstraint& key : child->Constraints)
                    if (key.ParentTable == *Table)
                        ProtectChildren(change, child, key);
    }
}

// Deals with the rows that refer to a parent key which a change has removed.
void TTableWriter::ProtectChildren(const TChange& change, const TTablePointer& child, const TConstraint& key)
{
    const std::vector<std::size_t> columns = Table->ColumnIndexes(key.ParentColumns);
    const TRow values = Pick(*change.Before, columns);
    // The old key may still exist, because the update left it alone or another row now has it.
    // With keys 1 and 2 both raised by one, 2 is still found and its children stay valid, but 1 is
    // gone.
    if (CountNulls(values) > 0 || !RowsWith(m_session, *Table, columns, values, false).empty())
        return;
    // A writer of its own keeps the child's changes apart from `Changes`, which Finish is looping
    // over, even when a table refers to itself.
    TTableWriter orphans(m_session, child);
    for (const TRow& orphan : RowsWith(m_session, *child, key.Columns, values, true)) {
        // A changed parent key is refused whatever the delete rule says; the rule matters only
        // when the parent row is deleted.
        if (change.After || key.DeleteRule == "NO ACTION")
            throw EServerError(Ora::ChildFound, {key.Name.ToString()});
        TAssignments nulls;
        for (const std::size_t column : key.Columns)
            nulls.emplace_back(column, TTypedValue{});
        // Any rule left other than CASCADE sets the key columns to NULL, which fails in Update if
        // one of them is NOT NULL.
        key.DeleteRule == "CASCADE" ? orphans.Delete(orphan[0].Integer) : orphans.Update(orphan[0].Integer, nulls);
    }
    // Checks the child's own constraints and carries the deletion on to its children in turn.
    orphans.Finish();
}

} // namespace quillon::sandbox
