/*
 * Stores the dictionary's views in SQLite, each described by a short declaration. Declare parses
 * the text, saves it and creates a table unless the view is a query; FindView parses the saved
 * text again when its cache lacks the view. The reading and writing methods build SQL out of
 * TFields, with quoted names and with values as parameters. Initialize has to come first on a new
 * store, as it creates the tables for declarations and for the counter.
 */
#include "sandbox/engine/dictionary.h"

#include "sandbox/engine/store.h"
#include "sandbox/values/conversion.h"

namespace quillon::sandbox {
namespace {

// The counter is raised before it is read, so the first number handed out is 70001.
constexpr int FirstNumber = 70000;
/// The width of a text column that declares none: that of a name, which most of the dictionary's text columns hold.
constexpr int NameLength = 128;

// "SINCE 12.2" gives Release(12, 2) and "SINCE 18" gives Release(18, 0); without the word the
// result is 0.
int ParseSince(TTokens& tokens)
{
    if (!tokens.Accept("SINCE"))
        return 0;
    const TNames parts = Split(tokens.Take().Text, '.');
    return Release(std::stoi(parts.at(0)), parts.size() > 1 ? std::stoi(parts[1]) : 0);
}

TColumn ParseColumn(TTokens& tokens)
{
    TColumn column{.Name = tokens.Take().Text, .Type = TType(DataType::Varchar, NameLength)};
    column.Storage = Quoted(column.Name);
    // A type is optional; one of these tokens straight after the name means that it was left out.
    const bool typed = !tokens.AtAny({",", ")", "=", "SINCE"});
    if (typed)
        column.Type = ParseType(tokens);
    if (tokens.Accept("="))
        column.Default = ParseValue(tokens);
    // Without a type, a numeric default makes the column a number; otherwise it stays text of 128.
    if (!typed && column.Default && column.Default->Constant.Type.Kind == DataType::Number)
        column.Type = DataType::Number;
    column.Since = ParseSince(tokens);
    return column;
}

// The clauses are read in one fixed order, so a declaration that swaps them fails at ExpectEnd or
// earlier.
TTablePointer ParseDeclaration(const std::string& declaration)
{
    const TSqlText text(declaration);
    TTokens tokens = text.Read();
    auto view = std::make_shared<TTable>();
    view->InDictionary = true;
    view->HasAllForms = tokens.Accept("ALL FORMS OF");
    view->Owner = "SYS";
    view->Name = tokens.Take().Text;
    if (tokens.Accept("(")) {
        view->Storage = Quoted(view->Name);
        do
            view->Columns.push_back(ParseColumn(tokens));
        while (tokens.Accept(","));
        tokens.Expect(")");
    }
    view->OwnerColumn = "OWNER";
    if (tokens.Accept("KEY")) {
        // The first name is the owner's column and the last is the object's. With a single name,
        // both are the same column.
        const TNames key = tokens.NameList();
        view->OwnerColumn = key.front();
        view->NameColumn = key.back();
    }
    if (tokens.Accept("ALSO BY")) {
        do
            view->SearchColumns.push_back(tokens.Name());
        while (tokens.Accept(","));
    }
    if (tokens.Accept("OF")) {
        do
            view->ObjectTypes.push_back(tokens.Take().Text);
        while (tokens.Accept(","));
    }
    view->Public = tokens.Accept("PUBLIC");
    view->Since = ParseSince(tokens);
    // Only a list of columns sets Storage, so a view without one must give a query instead.
    if (view->Storage.empty()) {
        tokens.Expect("AS");
        view->Query = ParseQuery(tokens);
    }
    tokens.ExpectEnd();
    return view;
}

/// The default of a column as SQLite reads it; it is a literal or SYSDATE.
std::string DefaultClause(const TColumn& column)
{
    if (!column.Default)
        return {};
    if (column.Default->IsName("SYSDATE"))
        return " DEFAULT (datetime('now', 'localtime'))";
    // Converted to the column's type first, so that a default is stored in the same form as other
    // values of the column.
    const TValue value = Convert(column.Default->Constant.Value, column.Default->Constant.Type, column.Type, {});
    if (value.Kind != TValue::Form::Text)
        return value.IsNull() ? "" : " DEFAULT " + value.ToString();
    // Written in hexadecimal, so that quotes in the text need no escaping: YES becomes
    // CAST(x'594553' AS TEXT).
    return " DEFAULT (CAST(x'" + ToHex(value.Text) + "' AS TEXT))";
}

/// Writes `"A" <relation> ?` for each field, and adds the values to the parameters.
std::string Terms(const TFields& fields, std::string_view relation, std::string_view separator, TRow& parameters)
{
    // The parameters are added in the order of the question marks. With an empty relation the
    // result is a plain list of columns, as Insert needs it.
    std::string sql;
    for (const auto& [column, value] : fields) {
        sql.append(sql.empty() ? "" : separator).append(Quoted(column)).append(relation);
        parameters.push_back(value);
    }
    return sql;
}

std::string Where(const TFields& fields, TRow& parameters)
{
    // IS also matches NULL with NULL, which "=" would not. No fields means no condition, and so
    // every row.
    return fields.empty() ? "" : " WHERE " + Terms(fields, " IS ?", " AND ", parameters);
}

} // namespace

// A missing column reads as NULL. Select relies on this and leaves NULL values out.
const TValue& TFields::operator[](std::string_view column) const
{
    static const TValue null;
    for (const auto& [name, value] : m_fields)
        if (name == column)
            return value;
    return null;
}

void TFields::Set(const std::string& column, TValue value)
{
    // Removing the old entry keeps each name unique; a replaced field moves to the end.
    std::erase_if(m_fields, [&](const TField& field) { return field.first == column; });
    m_fields.emplace_back(column, std::move(value));
}

TFields TFields::With(const TFields& others) const
{
    TFields all = *this;
    for (const auto& [column, value] : others)
        all.Set(column, value);
    return all;
}

void TDictionary::Insert(const std::string& view, const TFields& row)
{
    TRow parameters;
    // The first question mark is written here and the loop adds the others, so three fields give
    // "(?, ?, ?)".
    std::string sql = "INSERT INTO " + Quoted(view) + " (" + Terms(row, "", ", ", parameters) + ") VALUES (?";
    for (std::size_t count = 1; count < parameters.size(); ++count)
        sql += ", ?";
    m_store.Run(sql + ")", std::move(parameters));
}

void TDictionary::Update(const std::string& view, const TFields& where, const TFields& changes)
{
    TRow parameters;
    // The assignments must come before the condition, because parameters are bound by position.
    // Changes to columns that the view does not declare are dropped, and if none is left no
    // statement runs.
    const std::string assignments = Terms(KnownTo(view, changes), " = ?", ", ", parameters);
    const std::string condition = Where(where, parameters);
    if (!assignments.empty())
        m_store.Run("UPDATE " + Quoted(view) + " SET " + assignments + condition, std::move(parameters));
}

void TDictionary::Delete(const std::string& view, const TFields& where)
{
    TRow parameters;
    const std::string condition = Where(where, parameters);
    m_store.Run("DELETE FROM " + Quoted(view) + condition, std::move(parameters));
}

std::vector<TFields> TDictionary::Select(const std::string& view, const TFields& where, const std::string& orderBy)
{
    TRow parameters;
    // Without another order, rows come by rowid. The plus sign keeps SQLite from choosing its plan
    // for that order's sake instead of using an index for the condition.
    const std::string sql = "SELECT * FROM " + Quoted(view) + Where(where, parameters) + " ORDER BY "
                            + (orderBy.empty() ? "+rowid" : Quoted(orderBy));
    std::vector<TRow> rows = m_store.Rows(sql, std::move(parameters));
    const TTablePointer declared = FindView(view);
    // The values of SELECT * are matched with the declared columns by position, so the table must
    // keep the order of its declaration.
    std::vector<TFields> result(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < rows[row].size(); ++column)
            if (!rows[row][column].IsNull())
                result[row].Set(declared->Columns[column].Name, std::move(rows[row][column]));
    return result;
}

std::optional<TFields> TDictionary::Find(const std::string& view, const TFields& where)
{
    // If several rows match, the one with the lowest rowid is taken.
    std::vector<TFields> rows = Select(view, where);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

bool TDictionary::Has(const std::string& view, const TFields& where)
{
    TRow parameters;
    const std::string condition = Where(where, parameters);
    return !m_store.Value("SELECT 1 FROM " + Quoted(view) + condition, std::move(parameters)).IsNull();
}

TFields TDictionary::KnownTo(const std::string& view, const TFields& fields)
{
    const TTablePointer declared = FindView(view);
    // A view that is not declared is an error here, not an empty result.
    if (!declared)
        throw EServerError(Ora::Internal, {view + " is not declared"});
    TFields known;
    for (const auto& [column, value] : fields)
        if (declared->FindColumn(column))
            known.Set(column, value);
    return known;
}

std::int64_t TDictionary::NextNumber()
{
    m_store.Run("UPDATE counter SET last = last + 1");
    return m_store.Value("SELECT last FROM counter").Integer;
}

TTablePointer TDictionary::Declare(const std::string& declaration)
{
    TTablePointer view = ParseDeclaration(declaration);
    if (FindView(view->Name))
        throw EServerError(Ora::NameInUse);
    // Commas around each type let ViewsOf search for whole names: ",TYPE," is not found in ",TYPE
    // BODY,".
    m_store.Run("INSERT INTO declarations VALUES (?, ?, ?)",
                {view->Name, declaration, "," + Join(view->ObjectTypes, ",") + ","});
    // The FindView above has just cached this name as missing; without clearing, the new view
    // would not be found. The lists by type may lack it as well.
    m_views.clear();
    m_viewsOfType.clear();
    if (view->Query)
        return view;

    TNames columns;
    for (const TColumn& column : view->Columns)
        columns.push_back(column.Storage + DefaultClause(column));
    m_store.Run("CREATE TABLE " + view->Storage + " (" + Join(columns, ", ") + ")");
    // The name comes first: an index that served the owner alone would tempt SQLite into joins of quadratic time.
    if (!view->NameColumn.empty())
        m_store.Run("CREATE INDEX " + Quoted(view->Name + " key") + " ON " + view->Storage + " ("
                    + Quoted(view->NameColumn) + ", " + Quoted(view->OwnerColumn) + ")");
    // Each ALSO BY column gets an index of its own, for searches that do not use the key.
    for (const std::string& column : view->SearchColumns)
        m_store.Run("CREATE INDEX " + Quoted(view->Name + " " + column) + " ON " + view->Storage + " (" + Quoted(column)
                    + ")");
    return view;
}

// Null for a name that is not declared. That answer is cached too, until the next Declare.
TTablePointer TDictionary::FindView(const std::string& name)
{
    const auto [entry, isNew] = m_views.try_emplace(name);
    if (isNew)
        if (const TValue text = m_store.Value("SELECT text FROM declarations WHERE name = ?", {name}); !text.IsNull())
            entry->second = ParseDeclaration(text.Text);
    return entry->second;
}

const std::vector<TTablePointer>& TDictionary::ViewsOf(const std::string& objectType)
{
    const auto [entry, isNew] = m_viewsOfType.try_emplace(objectType);
    // Views declared OF ANY belong to every object type. The list is built at the first request
    // for a type, and may be empty.
    if (isNew)
        for (const TRow& row : m_store.Rows("SELECT name FROM declarations WHERE instr(types, ?) OR types = ',ANY,'",
                                            {"," + objectType + ","}))
            entry->second.push_back(FindView(row.front().Text));
    return entry->second;
}

void TDictionary::Initialize()
{
    m_store.Run("CREATE TABLE declarations (name PRIMARY KEY, text, types)");
    m_store.Run("CREATE TABLE counter AS SELECT ? AS last", {FirstNumber});
}

} // namespace quillon::sandbox
