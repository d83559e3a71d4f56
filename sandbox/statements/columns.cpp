/*
 * Reads column definitions and the column clauses of ALTER TABLE, keeps DBA_TAB_COLS and the views
 * that name columns in step, and rewrites stored rows where a change affects them. AlterColumns
 * picks the operation; adding and modifying collect constraints in one list, which AddConstraints
 * applies after the last column. The dictionary is changed first and the table is then reloaded
 * from it, so that the row writer works with the new definition. AddColumn and InsertColumnsOf
 * both end in InsertColumn, which rejects a name that is already there.
 */
#include "sandbox/engine/table_writer.h"
#include "sandbox/engine/translator.h"
#include "sandbox/statements/tables.h"

namespace quillon::sandbox {
namespace {

TFields ColumnKey(const TObjectName& table, const std::string& column)
{
    return TableKey(table).With({{"COLUMN_NAME", column}});
}

TType ReadColumnType(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    // Kept from before parsing, so that an unknown type is reported where its name starts and not
    // after it.
    const std::size_t offset = tokens.Peek().Offset;
    TType type = ParseType(tokens);
    // These two kinds have no default length, so a length of 0 means that none was given.
    if ((type.Kind == DataType::Varchar || type.Kind == DataType::Raw) && type.Length == 0)
        tokens.Fail(Ora::MissingLeftParenthesis);
    if (type.Kind == DataType::Object) {
        // The path has one part for a bare type name and two for owner.name; the session schema
        // helps to resolve it through synonyms.
        const TNames path =
            type.ObjectOwner.empty() ? TNames{type.ObjectName} : TNames{type.ObjectOwner, type.ObjectName};
        const TObjectName name = statement.Catalog.FollowSynonyms(path, statement.Session.Schema);
        // XMLTYPE passes even if the catalog has no type of that name, and is then recorded under
        // SYS whatever owner was written.
        if (statement.Catalog.TypeOf(name) != "TYPE" && name.Name != "XMLTYPE")
            throw EServerError(Ora::InvalidDatatype, {}, offset);
        type.ObjectOwner = name.Name == "XMLTYPE" ? "SYS" : name.Owner;
    }
    return type;
}

/// What follows GENERATED ... AS IDENTITY.
TFields MakeIdentity(TStatement& statement, const TObjectName& table, const std::string& column,
                     const std::string& generation)
{
    // The sequence is named after the table's object number, so the table must already be
    // registered: object 74321 gets ISEQ$$_74321. It lives in the table's schema, which need not
    // be the session's.
    const TObjectName name{table.Owner, "ISEQ$$_" + FindObject(statement, table, "TABLE")->Text("OBJECT_ID")};
    const bool parenthesized = statement.Tokens.Accept("(");
    // The sequence options are read by this call, between the optional parentheses.
    const TFields sequence = CreateSequence(statement, name);
    if (parenthesized)
        statement.Tokens.Expect(")");
    std::string options = "START WITH: " + sequence.Text("LAST_NUMBER");
    // The labels double as column names of the sequence row, except INCREMENT BY, whose column has
    // an underscore.
    for (const std::string option :
         {"INCREMENT BY", "MAX_VALUE", "MIN_VALUE", "CYCLE_FLAG", "CACHE_SIZE", "ORDER_FLAG"})
        options += ", " + option + ": " + sequence.Text(option == "INCREMENT BY" ? "INCREMENT_BY" : option);
    // Without BY the generation counts as ALWAYS, which covers a bare AS IDENTITY too. BY DEFAULT
    // ON NULL is stored as BY DEFAULT here, and its ON NULL part goes into DEFAULT_ON_NULL of the
    // column below.
    statement.Dictionary.Insert("DBA_TAB_IDENTITY_COLS",
                                ColumnKey(table, column)
                                    .With({{"GENERATION_TYPE", generation.starts_with("BY") ? "BY DEFAULT" : "ALWAYS"},
                                           {"SEQUENCE_NAME", name.Name},
                                           {"IDENTITY_OPTIONS", options}}));
    statement.Dictionary.Update("DBA_TABLES", TableKey(table), {{"HAS_IDENTITY", "YES"}});
    // An identity column is filled through an ordinary default that draws from the sequence.
    // ReadColumnConstraints later looks at IDENTITY_COLUMN to make the column mandatory.
    return {{"IDENTITY_COLUMN", "YES"},
            {"DEFAULT_ON_NULL", generation.ends_with("NULL") ? "YES" : "NO"},
            {"DATA_DEFAULT", Quoted(name.Owner) + "." + Quoted(name.Name) + ".nextval"}};
}

/// The default, identity or expression of a column, if it has one.
TFields ReadValueClause(TStatement& statement, const TObjectName& table, const std::string& column)
{
    TTokens& tokens = statement.Tokens;
    if (tokens.Accept("DEFAULT")) {
        const bool onNull = tokens.Accept("ON NULL");
        // Taken after ON NULL, so those words do not become part of the stored default text.
        const std::size_t start = tokens.Position();
        ParseValue(tokens);
        return {{"DATA_DEFAULT", tokens.TextSince(start)},
                {"DEFAULT_LENGTH", tokens.TextSince(start).size()},
                {"DEFAULT_ON_NULL", onNull ? "YES" : "NO"}};
    }
    // BY DEFAULT ON NULL has to stand before BY DEFAULT, which would match first and leave ON NULL
    // unread.
    const std::string generation =
        tokens.Accept("GENERATED") ? tokens.AcceptAny({"ALWAYS", "BY DEFAULT ON NULL", "BY DEFAULT"}) : "";
    if (tokens.Accept("AS IDENTITY"))
        return MakeIdentity(statement, table, column, generation);
    if (!tokens.Accept("AS"))
        return {};
    const std::string expression = tokens.Parenthesized();
    // The tree is thrown away: parsing here only makes a malformed expression fail at once, while
    // the text is what gets stored.
    ParseExpression(expression);
    tokens.Accept("VIRTUAL");
    return {{"DATA_DEFAULT", expression}, {"VIRTUAL_COLUMN", "YES"}};
}

// Tells in MODIFY whether a type follows the column name, by ruling out the words that can come
// after a type. MODIFY a NUMBER(5) has one; MODIFY a NOT NULL and MODIFY a DEFAULT 1 do not. A new
// clause that may follow the column name directly must be added to this list, or it will be parsed
// as a type.
bool AtType(const TTokens& tokens)
{
    return !tokens.AtEnd()
           && !tokens.AtAny({",", ")", "DEFAULT", "GENERATED", "AS", "NULL", "NOT", "CONSTRAINT", "CHECK", "UNIQUE",
                             "PRIMARY", "REFERENCES"});
}

/// Gives whether a plain NULL stood among them.
bool ReadColumnConstraints(TStatement& statement, const std::string& column, const TFields& description,
                           TConstraintDefinitions& constraints)
{
    bool nullable = false, notNull = false;
    for (;;) {
        if (statement.Tokens.Accept("NULL")) {
            nullable = true;
        } else if (auto constraint = ReadConstraint(statement, column)) {
            // NOT NULL is known by its condition text, so a CHECK written exactly like that counts
            // as well.
            notNull |= constraint->Condition == NotNullCondition(column);
            constraints.push_back(std::move(*constraint));
        } else {
            break;
        }
    }
    // Identity and DEFAULT ON NULL columns are mandatory without saying so. The test on notNull
    // avoids a second constraint when the statement spells it out.
    if (!notNull && (description.Text("IDENTITY_COLUMN") == "YES" || description.Text("DEFAULT_ON_NULL") == "YES"))
        constraints.push_back({.Type = "C", .Columns = {column}, .Condition = NotNullCondition(column)});
    return nullable;
}

/// Writes a value into one column of every row.
void Rewrite(TStatement& statement, const TObjectName& name, const std::string& column,
             const std::function<TTypedValue(TTableWriter&, std::size_t, const TRow&)>& value)
{
    // Reloaded after the caller's dictionary update, so the writer and the column index follow the
    // new definition.
    TTableWriter writer(statement.Session, Reloaded(statement, name));
    const std::size_t index = writer.Table->ColumnIndex(column);
    for (const std::int64_t row : AllRows(statement.Session, *writer.Table))
        writer.Update(row, {{index, value(writer, index, *statement.Session.Transaction.Read(*writer.Table, row))}});
}

void Add(TStatement& statement, const TObjectName& table, TConstraintDefinitions& constraints)
{
    // A list item may be a table constraint instead of a column. One of its keywords has just been
    // seen, so ReadConstraint gives a value or fails, and the result can be dereferenced.
    if (AtTableConstraint(statement.Tokens))
        return constraints.push_back(*ReadConstraint(statement));
    // Sorted so that back() holds the highest internal number. After a drop the two numberings
    // differ: with internal numbers 1 and 3 left, the new column gets COLUMN_ID 3 and
    // INTERNAL_COLUMN_ID 4. There is always a last row, as DropColumn refuses to remove the only
    // column.
    const std::vector<TFields> present =
        statement.Dictionary.Select("DBA_TAB_COLS", TableKey(table), "INTERNAL_COLUMN_ID");
    // Only peeked at: AddColumn still has to read the name itself.
    const std::string column = statement.Tokens.Peek().Text;
    // The list may already hold constraints of earlier items, so only those added from here on say
    // whether this column is mandatory.
    const std::size_t before = constraints.size();
    AddColumn(statement, table, static_cast<int>(present.size()) + 1,
              static_cast<int>(present.back()["INTERNAL_COLUMN_ID"].Integer) + 1, constraints);
    const bool mandatory = std::any_of(constraints.begin() + before, constraints.end(), [&](const auto& constraint) {
        return constraint.Condition == NotNullCondition(column);
    });
    // Also clears what a dropped column of the same number left behind.
    Rewrite(statement, table, column, [&](TTableWriter& writer, std::size_t index, const TRow&) {
        // Tested per row, so an empty table accepts a mandatory column without a default.
        if (mandatory && !writer.Table->Columns[index].Default)
            throw EServerError(Ora::TableMustBeEmpty);
        return writer.DefaultOf(index);
    });
}

void ChangeType(TStatement& statement, const TObjectName& table, const TColumn& column)
{
    const TType type = ReadColumnType(statement);
    // Must come before Rewrite, which reloads the table and so writes the values under the new
    // type.
    statement.Dictionary.Update("DBA_TAB_COLS", ColumnKey(table, column.Name), DescribeType(type));
    try {
        Rewrite(statement, table, column.Name, [&](TTableWriter&, std::size_t index, const TRow& row) {
            // Nulls can move to any type, but a value that is present allows only a change within
            // the same type family.
            if (!row[index].IsNull() && type.GetFamily() != column.Type.GetFamily())
                throw EServerError(Ora::ColumnNotEmpty);
            // The value is passed with its old type, which column still holds because it belongs
            // to the table as loaded before the update.
            return TTypedValue{row[index], column.Type};
        });
    } catch (const EServerError& error) {
        // A value that no longer fits is reported as a failed shortening of the column, not as a
        // failed insert.
        throw error.Is(Ora::ValueTooLarge) ? EServerError(Ora::ValueTooBigToShorten) : error;
    }
}

void Modify(TStatement& statement, const TObjectName& table, TConstraintDefinitions& constraints)
{
    TTokens& tokens = statement.Tokens;
    // The column reference below points into this table, so it has to live until the end of the
    // method.
    const TTablePointer before = Reloaded(statement, table);
    const std::size_t offset = tokens.Peek().Offset;
    const TColumn& column = before->Columns[before->ColumnIndex(tokens.Name(), offset)];
    if (AtType(tokens))
        ChangeType(statement, table, column);
    const TFields value = ReadValueClause(statement, table, column.Name);
    statement.Dictionary.Update("DBA_TAB_COLS", ColumnKey(table, column.Name), value);
    // An existing NOT NULL constraint is found by its condition text, whatever its name.
    const auto notNull = statement.Dictionary.Find(
        "DBA_CONSTRAINTS", TableKey(table).With({{"SEARCH_CONDITION", NotNullCondition(column.Name)}}));
    if (notNull && tokens.At("NOT NULL"))
        tokens.Fail(Ora::AlreadyNotNull);
    // With a NOT NULL constraint in place an empty description is passed, so that an identity or
    // ON NULL default does not add a second one. The call stands first because it must consume the
    // tokens in any case; a plain NULL then drops the existing constraint.
    if (ReadColumnConstraints(statement, column.Name, notNull ? TFields() : value, constraints) && notNull)
        DropConstraint(statement, *notNull, false);
}

void DropColumn(TStatement& statement, const TObjectName& table, const std::string& column, bool cascade)
{
    constexpr int LastColumn = 12983;
    TDictionary& dictionary = statement.Dictionary;
    const TTablePointer before = Reloaded(statement, table);
    // Called only for its error when the column does not exist.
    before->ColumnIndex(column);
    if (before->Columns.size() == 1)
        throw EServerError(LastColumn, "cannot drop all columns in a table");
    // A constraint goes as a whole even if it covers other columns too. The lookup is repeated for
    // each use because a cascade may already have removed the constraint, such as a key of this
    // table that refers to the table itself.
    for (const TFields& use : dictionary.Select("DBA_CONS_COLUMNS", ColumnKey(table, column)))
        if (const auto constraint = dictionary.Find(
                "DBA_CONSTRAINTS", {{"OWNER", table.Owner}, {"CONSTRAINT_NAME", use["CONSTRAINT_NAME"]}}))
            DropConstraint(statement, *constraint, cascade);
    // Comes after the constraints, whose removal can already have dropped some of these indexes.
    // An index over several columns is dropped entirely.
    for (const TFields& use : dictionary.Select("DBA_IND_COLUMNS", OnTable(table).With({{"COLUMN_NAME", column}})))
        DropObject(statement, {use.Text("INDEX_OWNER"), use.Text("INDEX_NAME")}, "INDEX");
    for (const TTablePointer& view : dictionary.ViewsOf("TABLE"))
        if (view->FindColumn("COLUMN_NAME"))
            dictionary.Delete(
                view->Name,
                {{view->OwnerColumn, table.Owner}, {view->NameColumn, table.Name}, {"COLUMN_NAME", column}});
    // Closes the gap in COLUMN_ID: dropping B from A, B, C leaves A as 1 and C as 2.
    // INTERNAL_COLUMN_ID is left alone.
    int position = 0;
    for (const TColumn& other : before->Columns)
        if (other.Name != column)
            dictionary.Update("DBA_TAB_COLS", ColumnKey(table, other.Name), {{"COLUMN_ID", ++position}});
}

std::string WithRenamedColumn(const std::string& expression, const std::string& from, const std::string& to)
{
    std::string result = expression;
    const std::vector<TToken> tokens = Tokenize(expression);
    // Goes from the last token to the first, because a replacement can change the length and would
    // shift the offsets after it. In A + A the token at offset 4 is replaced first, so offset 0
    // still holds. String literals are left as they are, since only words and quoted names match.
    // Using the Quoted form also keeps a NOT NULL condition equal to NotNullCondition of the new
    // name.
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token)
        if (token->Text == from && (token->Kind == TokenKind::Word || token->Kind == TokenKind::QuotedName))
            result.replace(token->Offset, token->EndOffset - token->Offset, Quoted(to));
    return result;
}

void RenameColumn(TStatement& statement, const TObjectName& table)
{
    TDictionary& dictionary = statement.Dictionary;
    const std::string from = statement.Tokens.Name();
    statement.Tokens.Expect("TO");
    const std::string to = statement.Tokens.Name();
    Reloaded(statement, table)->ColumnIndex(from);
    // This also refuses to rename a column to its own name.
    if (dictionary.Has("DBA_TAB_COLS", ColumnKey(table, to)))
        throw EServerError(Ora::DuplicateColumn);
    for (const TTablePointer& view : dictionary.ViewsOf("TABLE"))
        if (view->FindColumn("COLUMN_NAME"))
            dictionary.Update(view->Name,
                              {{view->OwnerColumn, table.Owner}, {view->NameColumn, table.Name}, {"COLUMN_NAME", from}},
                              {{"COLUMN_NAME", to}});
    // These views name the table through other columns than TableKey does, so they need the
    // OnTable key.
    for (const char* view : {"DBA_IND_COLUMNS", "DBA_TRIGGER_COLS"})
        dictionary.Update(view, OnTable(table).With({{"COLUMN_NAME", from}}), {{"COLUMN_NAME", to}});
    for (const TFields& check :
         dictionary.Select("DBA_CONSTRAINTS", TableKey(table).With({{"CONSTRAINT_TYPE", "C"}}))) {
        const std::string condition = WithRenamedColumn(check.Text("SEARCH_CONDITION"), from, to);
        dictionary.Update("DBA_CONSTRAINTS", {{"OWNER", table.Owner}, {"CONSTRAINT_NAME", check["CONSTRAINT_NAME"]}},
                          {{"SEARCH_CONDITION", condition}, {"SEARCH_CONDITION_VC", condition}});
    }
    // Runs after the rename above, so COLUMN_NAME already has the new name where the virtual
    // column itself was renamed.
    for (const TFields& column : dictionary.Select("DBA_TAB_COLS", TableKey(table).With({{"VIRTUAL_COLUMN", "YES"}})))
        dictionary.Update("DBA_TAB_COLS", ColumnKey(table, column.Text("COLUMN_NAME")),
                          {{"DATA_DEFAULT", WithRenamedColumn(column.Text("DATA_DEFAULT"), from, to)}});
}

} // namespace

void InsertColumn(TStatement& statement, const TObjectName& table, const std::string& name, const TFields& description,
                  int position, int internalId)
{
    const TFields key = ColumnKey(table, name);
    // The same clash has a different error when a column is added to an existing table.
    if (statement.Dictionary.Has("DBA_TAB_COLS", key))
        statement.Tokens.Fail(statement.Verb == "ALTER" ? Ora::ColumnExists : Ora::DuplicateColumn);
    // The key is merged last, so it wins over any owner, table or column name in the description.
    statement.Dictionary.Insert(
        "DBA_TAB_COLS", description.With(key).With({{"COLUMN_ID", position}, {"INTERNAL_COLUMN_ID", internalId}}));
    statement.Dictionary.Insert("DBA_COL_COMMENTS", key);
}

void InsertColumnsOf(TStatement& statement, const TObjectName& table, const TRelation& relation, const TNames& names)
{
    if (!names.empty() && names.size() != relation.Fields.size())
        throw EServerError(Ora::ColumnNameCount);
    int position = 0;
    for (const TField& field : relation.Fields) {
        // Still counted from 0 here to index names, then raised to the stored position: the second
        // field takes names[1] and becomes column 2.
        const std::string& name = names.empty() ? field.Name : names[position];
        ++position;
        InsertColumn(statement, table, name,
                     DescribeType(field.Sql.Type).With({{"NULLABLE", field.Sql.Nullable ? "Y" : "N"}}), position,
                     position);
    }
}

void AddColumn(TStatement& statement, const TObjectName& table, int position, int internalId,
               TConstraintDefinitions& constraints)
{
    TTokens& tokens = statement.Tokens;
    const std::string name = tokens.Name();
    // A column that starts with its expression has no stated type.
    std::optional<TType> type =
        tokens.AtAny({"AS", "GENERATED"}) ? std::nullopt : std::optional(ReadColumnType(statement));
    tokens.AcceptAny({"VISIBLE", "SORT"});
    const TFields value = ReadValueClause(statement, table, name);
    if (!type) {
        const TTablePointer soFar = Reloaded(statement, table);
        // The type is that of the expression, evaluated over a row of empty values; the value
        // itself is dropped. Only columns recorded so far can be named, as the new one is inserted
        // afterwards.
        type = TTranslator::Evaluate(statement.Session, ParseExpression(value.Text("DATA_DEFAULT")), *soFar,
                                     TRow(soFar->Columns.size()))
                   .Type;
    }
    InsertColumn(statement, table, name, DescribeType(*type).With(value), position, internalId);
    ReadColumnConstraints(statement, name, value, constraints);
}

// Gives false without consuming anything if no column clause starts here. DROP is taken as a
// column drop whatever follows it, so AlterConstraint has to be tried first for DROP CONSTRAINT.
bool AlterColumns(TStatement& statement, const TObjectName& table)
{
    TTokens& tokens = statement.Tokens;
    if (tokens.Accept("RENAME COLUMN")) {
        RenameColumn(statement, table);
    } else if (!tokens.AcceptAny({"DROP", "SET UNUSED"}).empty()) {
        // SET UNUSED removes the column just as DROP does.
        const TNames columns = tokens.Accept("COLUMN") ? TNames{tokens.Name()} : tokens.NameList();
        const bool cascade = tokens.Accept("CASCADE CONSTRAINTS");
        for (const std::string& column : columns)
            DropColumn(statement, table, column, cascade);
    } else if (const std::string verb = tokens.AcceptAny({"ADD", "MODIFY"}); !verb.empty()) {
        TConstraintDefinitions constraints;
        const bool list = tokens.Accept("(");
        do
            (verb == "ADD" ? Add : Modify)(statement, table, constraints);
        while (list && tokens.Accept(","));
        if (list)
            tokens.Expect(")");
        // Waits for the whole list, so a constraint may name a column added after it, as in ADD
        // (CHECK (b > 0), b NUMBER DEFAULT 1). Existing rows are checked.
        AddConstraints(statement, table, std::move(constraints), true);
    } else {
        return false;
    }
    return true;
}

} // namespace quillon::sandbox
