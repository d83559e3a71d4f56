/*
 * Reads constraints, stores them in DBA_CONSTRAINTS and DBA_CONS_COLUMNS, and carries them through
 * enabling, renaming and dropping. ReadConstraint only builds a definition; AddConstraints later
 * turns the definitions into rows, provides key indexes and checks the stored data.
 * AlterConstraint handles the ALTER TABLE clauses for constraints that exist. Whenever constraints
 * are added, dropped or change state, RefreshNullable works out the NULLABLE flags again from the
 * dictionary, and it must run after CheckRows.
 */
#include "sandbox/engine/table_writer.h"
#include "sandbox/engine/translator.h"
#include "sandbox/statements/tables.h"

namespace quillon::sandbox {
namespace {

// One state phrase and the dictionary column and value it stands for.
struct TStateWords {
    std::string_view Words;
    const char* Column;
    const char* Value;
};

// ReadState tries these in order and takes the first that matches. Phrases that share a column
// override each other, so the last one written in the statement counts.
constexpr TStateWords States[] = {
    {"ENABLE", "STATUS", "ENABLED"},
    {"DISABLE", "STATUS", "DISABLED"},
    {"VALIDATE", "VALIDATED", "VALIDATED"},
    {"NOVALIDATE", "VALIDATED", "NOT VALIDATED"},
    {"DEFERRABLE", "DEFERRABLE", "DEFERRABLE"},
    {"NOT DEFERRABLE", "DEFERRABLE", "NOT DEFERRABLE"},
    {"INITIALLY DEFERRED", "DEFERRED", "DEFERRED"},
    {"INITIALLY IMMEDIATE", "DEFERRED", "IMMEDIATE"},
    {"RELY", "RELY", "RELY"},
    {"NORELY", "RELY", ""},
    {"ON DELETE CASCADE", "DELETE_RULE", "CASCADE"},
    {"ON DELETE SET NULL", "DELETE_RULE", "SET NULL"},
};

TObjectName NameOf(const TFields& constraint)
{
    return {constraint.Text("OWNER"), constraint.Text("CONSTRAINT_NAME")};
}

TObjectName TableOf(const TFields& constraint)
{
    return {constraint.Text("OWNER"), constraint.Text("TABLE_NAME")};
}

TFields KeyOf(const TObjectName& constraint)
{
    return {{"OWNER", constraint.Owner}, {"CONSTRAINT_NAME", constraint.Name}};
}

// Foreign keys point to their key by owner and name, so this gives nothing for a constraint that
// is not a referenced key.
std::vector<TFields> ReferencesTo(TStatement& statement, const TFields& key)
{
    return statement.Dictionary.Select("DBA_CONSTRAINTS",
                                       {{"R_OWNER", key["OWNER"]}, {"R_CONSTRAINT_NAME", key["CONSTRAINT_NAME"]}});
}

void ReadState(TStatement& statement, TConstraintDefinition& constraint)
{
    TTokens& tokens = statement.Tokens;
    for (;;) {
        // Accept consumes the phrase it matches, so the search itself moves the tokens forward and
        // stops right after a hit.
        const auto* state = std::find_if(std::begin(States), std::end(States),
                                         [&](const TStateWords& known) { return tokens.Accept(known.Words); });
        if (state != std::end(States)) {
            constraint.State.Set(state->Column, state->Value);
        } else if (tokens.Accept("EXCEPTIONS INTO")) {
            statement.ObjectName();
        } else if (tokens.Accept("USING INDEX")) {
            if (tokens.At("(")) {
                // The index statement is only remembered and skipped. AddConstraint runs it later,
                // when the table and its columns are in the dictionary.
                constraint.IndexStatement = tokens.Position();
                tokens.Skip();
                continue;
            }
            // After USING INDEX come attributes, an index name or nothing. The excluded words keep
            // USING INDEX ENABLE from reading ENABLE as an index name.
            constraint.Index = ReadPhysicalAttributes(tokens);
            if (constraint.Index.empty() && tokens.AtName()
                && !tokens.AtAny({"ENABLE", "DISABLE", "NOVALIDATE", "RELY", "NORELY", "DEFERRABLE", "INITIALLY"}))
                constraint.IndexName = statement.ObjectName().Name;
        } else {
            break;
        }
    }
    // ENABLE alone implies VALIDATED and DISABLE alone NOT VALIDATED, while an explicit word
    // stays: ENABLE NOVALIDATE is left NOT VALIDATED. If neither ENABLE nor DISABLE was given,
    // VALIDATED is not touched.
    if (const std::string status = constraint.State.Text("STATUS");
        !status.empty() && constraint.State["VALIDATED"].IsNull())
        constraint.State.Set("VALIDATED", status == "ENABLED" ? "VALIDATED" : "NOT VALIDATED");
}

/// A column is mandatory if an enabled primary key or NOT NULL constraint that is known to hold covers it.
void RefreshNullable(TStatement& statement, const TObjectName& table)
{
    TDictionary& dictionary = statement.Dictionary;
    if (statement.Catalog.TypeOf(table) != "TABLE")
        return;
    // Starts from all columns nullable and sets back the mandatory ones, so the same code serves
    // after adding, dropping and disabling. A column covered by two such constraints stays
    // mandatory when one of them goes.
    dictionary.Update("DBA_TAB_COLS", TableKey(table), {{"NULLABLE", "Y"}});
    for (const TFields& constraint : dictionary.Select(
             "DBA_CONSTRAINTS", TableKey(table).With({{"STATUS", "ENABLED"}, {"VALIDATED", "VALIDATED"}})))
        for (const std::string& column : ConstraintColumns(dictionary, NameOf(constraint)))
            if (constraint.Text("CONSTRAINT_TYPE") == "P"
                || constraint.Text("SEARCH_CONDITION") == NotNullCondition(column))
                dictionary.Update("DBA_TAB_COLS", TableKey(table).With({{"COLUMN_NAME", column}}), {{"NULLABLE", "N"}});
}

/// Before RefreshNullable, after which a NOT NULL constraint is no longer among the table's.
void CheckRows(TStatement& statement, const TFields& row)
{
    // A disabled or NOVALIDATE constraint makes no claim about the rows already stored.
    if (row.Text("STATUS") != "ENABLED" || row.Text("VALIDATED") != "VALIDATED")
        return;
    // Reloaded so that the table includes the constraint as it was just stored.
    TTableWriter writer(statement.Session, Reloaded(statement, TableOf(row)));
    const std::string type = row.Text("CONSTRAINT_TYPE");
    for (const TConstraint& constraint : writer.Table->Constraints) {
        if (constraint.Name != NameOf(row))
            continue;
        for (const std::int64_t number : AllRows(statement.Session, *writer.Table)) {
            const TRow values = *statement.Session.Transaction.Read(*writer.Table, number);
            const bool hasNull = std::any_of(constraint.Columns.begin(), constraint.Columns.end(),
                                             [&](std::size_t column) { return values[column].IsNull(); });
            // Nulls in a primary key are tested apart from Satisfies. For type C, a null among the
            // columns picks the NOT NULL error over the general check error.
            if (!writer.Satisfies(constraint, number, values) || (type == "P" && hasNull))
                throw EServerError(type == "P"   ? Ora::CannotValidatePrimaryKey
                                   : type == "U" ? Ora::CannotValidateUnique
                                   : type == "R" ? Ora::CannotValidateForeignKey
                                   : hasNull     ? Ora::CannotEnableNotNull
                                                 : Ora::CannotValidateCheck,
                                   {constraint.Name.ToString()});
        }
    }
}

/// Gives an enabled key an index: one that is there, or a new one under the key's name.
void ProvideIndex(TStatement& statement, const TFields& key, const TFields& attributes = {})
{
    // A key that already has an index keeps it, such as one made by CreateStatedIndex.
    if (!IsOneOf(key.Text("CONSTRAINT_TYPE"), {"P", "U"}) || key.Text("STATUS") != "ENABLED"
        || !key["INDEX_NAME"].IsNull())
        return;
    TDictionary& dictionary = statement.Dictionary;
    const TNames columns = ConstraintColumns(dictionary, NameOf(key));
    std::optional<TObjectName> index;
    // An index fits only with the same columns in the same order: one on (A, B) does not serve a
    // key on (B, A).
    for (const TFields& present : dictionary.Select("DBA_INDEXES", OnTable(TableOf(key))))
        if (const TObjectName name{present.Text("OWNER"), present.Text("INDEX_NAME")};
            IndexColumns(dictionary, name) == columns)
            index = name;
    if (!index) {
        index = NameOf(key);
        std::vector<TIndexKey> keys;
        for (const std::string& column : columns)
            keys.push_back({column});
        // A deferrable key may hold duplicates until the transaction ends, which a unique index
        // would refuse at once.
        const bool unique = key.Text("DEFERRABLE") != "DEFERRABLE";
        CreateIndex(statement, *index, TableOf(key), keys,
                    attributes.With({{"UNIQUENESS", unique ? "UNIQUE" : "NONUNIQUE"},
                                     {"GENERATED", key.Text("GENERATED") == "USER NAME" ? "N" : "Y"}}));
    }
    // ReleaseIndex depends on this link to decide whether the index goes with the key.
    dictionary.Update("DBA_CONSTRAINTS", KeyOf(NameOf(key)),
                      {{"INDEX_OWNER", index->Owner}, {"INDEX_NAME", index->Name}});
}

void ReleaseIndex(TStatement& statement, const TFields& key, bool keep)
{
    // An index with the constraint's own name is taken to belong to it. One with another name was
    // there before or was stated separately, and survives.
    if (!keep && key["INDEX_NAME"] == key["CONSTRAINT_NAME"])
        DropObject(statement, NameOf(key), "INDEX");
    // Clearing the link lets ProvideIndex find or create an index when the key is enabled again.
    statement.Dictionary.Update("DBA_CONSTRAINTS", KeyOf(NameOf(key)), {{"INDEX_OWNER", {}}, {"INDEX_NAME", {}}});
}

// Finds a primary or unique key by its set of columns; an empty list asks for the primary key.
// Both lists are sorted, so (B, A) finds a key on (A, B). That is why columns is taken by value.
std::optional<TFields> FindKey(TStatement& statement, const TObjectName& table, TNames columns)
{
    std::sort(columns.begin(), columns.end());
    for (const TFields& key : statement.Dictionary.Select("DBA_CONSTRAINTS", TableKey(table))) {
        const std::string type = key.Text("CONSTRAINT_TYPE");
        TNames own = ConstraintColumns(statement.Dictionary, NameOf(key));
        std::sort(own.begin(), own.end());
        if (columns.empty() ? type == "P" : IsOneOf(type, {"P", "U"}) && own == columns)
            return key;
    }
    return std::nullopt;
}

TFields ParentKey(TStatement& statement, const TConstraintDefinition& constraint)
{
    const TObjectName parent = statement.Catalog.FollowSynonyms(constraint.ParentPath, statement.Session.Schema);
    if (!IsOneOf(statement.Catalog.TypeOf(parent), {"TABLE", "VIEW"}))
        throw EServerError(Ora::NoSuchTable);
    const auto key = FindKey(statement, parent, constraint.ParentColumns);
    // Needed above all when no parent columns were named: two columns cannot refer to a primary
    // key of one column.
    if (!key || ConstraintColumns(statement.Dictionary, NameOf(*key)).size() != constraint.Columns.size())
        throw EServerError(Ora::NoMatchingKey);
    // NO ACTION is only the starting value, which an ON DELETE clause in the constraint's state
    // replaces when the row is inserted.
    return {{"R_OWNER", parent.Owner}, {"R_CONSTRAINT_NAME", (*key)["CONSTRAINT_NAME"]}, {"DELETE_RULE", "NO ACTION"}};
}

TFields CreateStatedIndex(TStatement& statement, std::size_t position)
{
    TTokens& tokens = statement.Tokens;
    // The stated index stands earlier in the statement, so the position is saved here and restored
    // afterwards, and the caller's reading goes on undisturbed.
    const std::size_t resume = tokens.Position();
    tokens.Seek(position);
    tokens.Expect("( CREATE");
    const bool unique = tokens.Accept("UNIQUE");
    tokens.Expect("INDEX");
    const TObjectName index = ReadIndex(statement, unique, false);
    tokens.Expect(")");
    tokens.Seek(resume);
    return {{"INDEX_OWNER", index.Owner}, {"INDEX_NAME", index.Name}};
}

void AddConstraint(TStatement& statement, const TTable& table, TConstraintDefinition& constraint, bool checkRows)
{
    TDictionary& dictionary = statement.Dictionary;
    // A constraint without a name gets a numbered one padded to seven digits: number 42 gives
    // SYS_C0000042.
    const TObjectName name{table.Owner, constraint.Name.empty() ? "SYS_C" + ZeroPadded(dictionary.NextNumber(), 7)
                                                                : constraint.Name};
    if (dictionary.Has("DBA_CONSTRAINTS", KeyOf(name)))
        throw EServerError(Ora::ConstraintNameInUse);
    // The empty column list makes FindKey look for a primary key.
    if (constraint.Type == "P" && FindKey(statement, table, {}))
        throw EServerError(Ora::SecondPrimaryKey);
    TFields row = KeyOf(name).With({{"TABLE_NAME", table.Name},
                                    {"CONSTRAINT_TYPE", constraint.Type},
                                    {"SEARCH_CONDITION", constraint.Condition},
                                    {"SEARCH_CONDITION_VC", constraint.Condition},
                                    {"GENERATED", constraint.Name.empty() ? "GENERATED NAME" : "USER NAME"}});
    if (constraint.Type == "R")
        row = row.With(ParentKey(statement, constraint));
    if (constraint.Type == "C" && constraint.Columns.empty()) {
        const TExpression condition = ParseExpression(constraint.Condition);
        // Evaluated over a row of empty values and thrown away, so that a condition that cannot be
        // evaluated against this table fails before anything is stored.
        TTranslator::Evaluate(statement.Session, condition, table, TRow(table.Columns.size()));
        // The columns of a check are those its condition names, each once and in table order. NOT
        // NULL brings its column along and skips this.
        for (const TColumn& column : table.Columns)
            if (ContainsNode(condition, [&](const TExpression& node) { return node.IsName(column.Name); }))
                constraint.Columns.push_back(column.Name);
    }
    // Called for its error on a column the table does not have, before the first insert.
    table.ColumnIndexes(constraint.Columns);
    // The index comes first, so that its name is in the row and ProvideIndex does not add another.
    if (constraint.IndexStatement)
        row = row.With(CreateStatedIndex(statement, *constraint.IndexStatement));
    dictionary.Insert("DBA_CONSTRAINTS", row.With(constraint.State));
    int position = 0;
    // Only keys have positions, counted from 1; for type C the position is left null.
    for (const std::string& column : constraint.Columns)
        dictionary.Insert("DBA_CONS_COLUMNS",
                          KeyOf(name).With({{"TABLE_NAME", table.Name},
                                            {"COLUMN_NAME", column},
                                            {"POSITION", constraint.Type == "C" ? TValue() : ++position}}));
    // Read back because the state was merged into the inserted copy only, and the steps below
    // depend on STATUS and VALIDATED.
    row = *dictionary.Find("DBA_CONSTRAINTS", KeyOf(name));
    ProvideIndex(statement, row, constraint.Index);
    if (checkRows)
        CheckRows(statement, row);
}

/// Reads CONSTRAINT name, PRIMARY KEY or UNIQUE (columns).
TFields ReadReference(TStatement& statement, const TObjectName& table)
{
    TTokens& tokens = statement.Tokens;
    const std::string kind = tokens.AcceptAny({"CONSTRAINT", "PRIMARY KEY", "UNIQUE"});
    const auto found =
        kind == "CONSTRAINT"
            ? statement.Dictionary.Find("DBA_CONSTRAINTS", TableKey(table).With({{"CONSTRAINT_NAME", tokens.Name()}}))
            : FindKey(statement, table, kind == "UNIQUE" ? tokens.NameList() : TNames());
    if (!found)
        tokens.Fail(Ora::NoSuchConstraint);
    return *found;
}

void ChangeState(TStatement& statement, const TFields& before, const TConstraintDefinition& wanted, bool cascade,
                 bool keepIndex)
{
    // Merged in memory to judge the state after the change, while before still holds the index
    // link and the name to work with.
    const TFields after = before.With(wanted.State);
    statement.Dictionary.Update("DBA_CONSTRAINTS", KeyOf(NameOf(before)),
                                wanted.State.With({{"LAST_CHANGE", CurrentDate()}}));
    if (after.Text("STATUS") == "DISABLED") {
        // Disabling a key also disables the foreign keys that refer to it, which needs CASCADE if
        // one of them is enabled. The recursion passes no cascade, since a foreign key is not
        // itself referred to.
        for (const TFields& child : ReferencesTo(statement, before)) {
            if (child.Text("STATUS") == "ENABLED" && !cascade)
                throw EServerError(Ora::DependenciesExist, {NameOf(before).ToString()});
            ChangeState(statement, child, wanted, false, false);
        }
        ReleaseIndex(statement, before, keepIndex);
    }
    // Both calls return at once for a disabled constraint. When a key is enabled, its index is
    // there before the rows are checked.
    ProvideIndex(statement, after, wanted.Index);
    CheckRows(statement, after);
    RefreshNullable(statement, TableOf(before));
}

void Rename(TStatement& statement, const TFields& constraint)
{
    statement.Tokens.Expect("TO");
    const TObjectName from = NameOf(constraint), to{from.Owner, statement.Tokens.Name()};
    if (statement.Dictionary.Has("DBA_CONSTRAINTS", KeyOf(to)))
        throw EServerError(Ora::ConstraintNameInUse);
    for (const char* view : {"DBA_CONSTRAINTS", "DBA_CONS_COLUMNS"})
        statement.Dictionary.Update(view, KeyOf(from), {{"CONSTRAINT_NAME", to.Name}, {"GENERATED", "USER NAME"}});
    // Foreign keys refer to this constraint by name, so they have to follow, or they would lose
    // their parent.
    statement.Dictionary.Update("DBA_CONSTRAINTS", {{"R_OWNER", from.Owner}, {"R_CONSTRAINT_NAME", from.Name}},
                                {{"R_CONSTRAINT_NAME", to.Name}});
}

} // namespace

// This text is how a NOT NULL constraint is told from other checks: Modify, RefreshNullable and
// ReadColumnConstraints compare against it. Changing the format would stop them from recognising
// constraints already stored.
std::string NotNullCondition(const std::string& column)
{
    return Quoted(column) + " IS NOT NULL";
}

bool AtTableConstraint(const TTokens& tokens)
{
    return tokens.AtAny({"CONSTRAINT", "PRIMARY KEY", "UNIQUE", "FOREIGN KEY", "CHECK"});
}

// With a column name this reads a constraint written within that column's definition; with an
// empty one it reads a table constraint, which lists its columns. Gives nothing, and consumes
// nothing, if no constraint starts here.
std::optional<TConstraintDefinition> ReadConstraint(TStatement& statement, const std::string& column)
{
    TTokens& tokens = statement.Tokens;
    TConstraintDefinition constraint{.Name = tokens.Accept("CONSTRAINT") ? tokens.Name() : ""};
    const std::string kind =
        tokens.AcceptAny({"NOT NULL", "PRIMARY KEY", "UNIQUE", "FOREIGN KEY", "REFERENCES", "CHECK"});
    // After CONSTRAINT and a name a constraint has to follow, so this is an error and not the end
    // of the list.
    if (kind.empty() && !constraint.Name.empty())
        tokens.Fail(Ora::MissingKeyword);
    if (kind.empty())
        return std::nullopt;
    // The first letter serves for PRIMARY KEY (P), UNIQUE (U), REFERENCES (R) and CHECK (C). NOT
    // NULL is stored as a check, and FOREIGN KEY has to share R with REFERENCES.
    constraint.Type = kind == "NOT NULL" ? "C" : kind == "FOREIGN KEY" ? "R" : kind.substr(0, 1);
    if (kind == "CHECK")
        constraint.Condition = tokens.Parenthesized();
    else
        constraint.Columns = column.empty() ? tokens.NameList() : TNames{column};
    if (kind == "NOT NULL")
        constraint.Condition = NotNullCondition(column);
    if (kind == "FOREIGN KEY")
        tokens.Expect("REFERENCES");
    if (constraint.Type == "R") {
        constraint.ParentPath = tokens.Path(Ora::InvalidTableName);
        // Without a list the parent columns stay empty, which makes FindKey choose the parent's
        // primary key.
        if (tokens.At("("))
            constraint.ParentColumns = tokens.NameList();
    }
    ReadState(statement, constraint);
    return constraint;
}

void AddConstraints(TStatement& statement, const TObjectName& name, TConstraintDefinitions constraints, bool checkRows)
{
    if (constraints.empty())
        return;
    // Foreign keys go last, so that one referring to a key of the same statement finds it stored.
    // The stable order keeps generated names in the order of the text.
    std::stable_partition(constraints.begin(), constraints.end(),
                          [](const auto& constraint) { return constraint.Type != "R"; });
    const TTablePointer table = Reloaded(statement, name);
    for (TConstraintDefinition& constraint : constraints)
        AddConstraint(statement, *table, constraint, checkRows);
    // Once for the whole list and after the last row check, since CheckRows has to find NOT NULL
    // constraints still among the table's.
    RefreshNullable(statement, name);
}

void DropConstraint(TStatement& statement, const TFields& constraint, bool cascade, bool keepIndex)
{
    for (const TFields& child : ReferencesTo(statement, constraint)) {
        if (!cascade)
            throw EServerError(Ora::KeyReferenced);
        // No cascade is passed on, because nothing refers to a foreign key.
        DropConstraint(statement, child, false);
    }
    ReleaseIndex(statement, constraint, keepIndex);
    for (const char* view : {"DBA_CONSTRAINTS", "DBA_CONS_COLUMNS"})
        statement.Dictionary.Delete(view, KeyOf(NameOf(constraint)));
    // After the delete, so that the dropped constraint no longer makes its columns mandatory.
    RefreshNullable(statement, TableOf(constraint));
}

bool AlterConstraint(TStatement& statement, const TObjectName& table)
{
    TTokens& tokens = statement.Tokens;
    TConstraintDefinition wanted;
    const bool switches = tokens.AtAny({"ENABLE", "DISABLE"});
    // Looks one token ahead without consuming, so that on false the caller can still read DROP
    // COLUMN or MODIFY of a column.
    if (!switches
        && !(tokens.AtAny({"DROP", "MODIFY", "RENAME"})
             && (tokens.At("CONSTRAINT", 1) || tokens.At("PRIMARY KEY", 1) || tokens.At("UNIQUE", 1))))
        return false;
    // ENABLE and DISABLE stand before the constraint, so their state is read here and the rest
    // runs as MODIFY. DISABLE CONSTRAINT c thus ends up like MODIFY CONSTRAINT c DISABLE, whose
    // state is read after the name.
    const std::string verb = switches ? (ReadState(statement, wanted), "MODIFY") : tokens.Take().Text;
    const TFields constraint = ReadReference(statement, table);
    if (verb == "RENAME")
        return Rename(statement, constraint), true;
    // After ENABLE or DISABLE only the index and exceptions clauses may still follow the
    // constraint.
    if (verb == "MODIFY" && (!switches || tokens.AtAny({"USING INDEX", "EXCEPTIONS INTO"})))
        ReadState(statement, wanted);
    const bool cascade = tokens.Accept("CASCADE");
    const bool keepIndex = tokens.AcceptAny({"KEEP INDEX", "DROP INDEX"}) == "KEEP INDEX";
    verb == "DROP" ? DropConstraint(statement, constraint, cascade, keepIndex)
                   : ChangeState(statement, constraint, wanted, cascade, keepIndex);
    return true;
}

// Gives the foreign keys of other tables that refer to a key of this one, enabled or not, so
// callers have to look at STATUS themselves. A table's references to itself are left out.
std::vector<TFields> ForeignKeysTo(TStatement& statement, const TObjectName& table)
{
    std::vector<TFields> keys;
    for (const TFields& key : statement.Dictionary.Select("DBA_CONSTRAINTS", TableKey(table)))
        for (TFields& child : ReferencesTo(statement, key))
            if (TableOf(child) != table)
                keys.push_back(std::move(child));
    return keys;
}

} // namespace quillon::sandbox
