// Java, operators, index types and dimensions: their rows are written as the server's views show them, and nothing
// of them is run.

#include "sandbox/statements/units.h"

#include <set>

namespace quillon::sandbox {
namespace {

// Turns CREATE, ALTER, DROP and COMMENT statements into dictionary rows. The table at the end ties
// the leading words of a statement to a handler, which reads the target name, consumes the clauses
// in the order of the grammar and records the object. Detail rows are found by owner and name, the
// key built here, extended with a binding number, level or hierarchy. Clauses take effect as they
// are read, so a later one sees the rows of an earlier one. Index types and ancillary operators
// refer to a binding by number, looked up from its written signature, so that binding must already
// exist.
TFields Key(const char* nameColumn, const TObjectName& name)
{
    return {{"OWNER", name.Owner}, {nameColumn, name.Name}};
}

/// Drops the object that OR REPLACE replaces; a name in use otherwise fails when the object is entered.
void ReplaceObject(TStatement& statement, const TObjectName& name, const std::string& type)
{
    // Without OR REPLACE nothing is dropped, and with it a name that is still free is no error.
    // Callers run this just before CreateObject.
    if (statement.Has("OR REPLACE") && FindObject(statement, name, type))
        DropObject(statement, name, type);
}

// Shared by the DROP statements in the table: the noun of the statement says which type of object
// to look for, so it has to equal the type the object was created with.
void DropExisting(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    // The word is read so that the statement parses, but it does not change what is dropped.
    statement.Tokens.AcceptAny({"FORCE", "CASCADE"});
    // Checked before the drop, so trailing text fails the statement while the object is still
    // there.
    statement.Tokens.ExpectEnd();
    DropObject(statement, name, statement.Noun);
}

/// The comment of an operator or an index type, which the server keeps in a view of its own.
void CommentOn(TStatement& statement, const std::string& type, const char* view, const char* nameColumn)
{
    const TObjectName name = statement.ObjectName();
    // The target must exist with this very type; another object of the same name does not do.
    if (!FindObject(statement, name, type))
        throw EServerError(Ora::NoSuchObject, {name.Name});
    statement.Tokens.Expect("IS");
    const std::string text = ReadString(statement.Tokens);
    statement.Tokens.ExpectEnd();
    // Deleting first keeps one row per object: a second COMMENT replaces the text of the first
    // instead of adding a row. An empty text still leaves a row.
    statement.Dictionary.Delete(view, Key(nameColumn, name));
    statement.Dictionary.Insert(view, Key(nameColumn, name).With({{"COMMENTS", text}}));
}

// Java

/// RESOLVER ((pattern schema) ...), which the sandbox does not keep: DBMS_JAVA makes one up.
void SkipResolver(TTokens& tokens)
{
    // The clause is optional, so callers can call this wherever it may stand. The whole
    // parenthesized group is consumed and its content ignored.
    if (tokens.Accept("RESOLVER"))
        tokens.Parenthesized();
}

/// USING BFILE (directory, 'file'); answers the file.
std::string ReadBfile(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    tokens.Expect("USING BFILE (");
    const std::string directory = tokens.Name();
    // Only the directory is looked up. The file itself is not opened here; its name is all that
    // callers get.
    if (!statement.Dictionary.Has("DBA_DIRECTORIES", {{"DIRECTORY_NAME", directory}}))
        throw EServerError(Ora::NoSuchFile);
    tokens.Expect(",");
    const std::string file = ReadString(tokens);
    tokens.Expect(")");
    // The clause has to be the last of the statement, which is why callers do not check for the
    // end themselves.
    tokens.ExpectEnd();
    return file;
}

// The name is written after NAMED, and everything behind AS is stored as the source text. The
// resolver and AUTHID clauses are read in this order and not kept.
void CreateJavaSource(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    tokens.Expect("NAMED");
    const TObjectName name = statement.TargetName();
    SkipResolver(tokens);
    tokens.AcceptAny({"AUTHID CURRENT_USER", "AUTHID DEFINER"});
    tokens.Expect("AS");
    // Rest takes all remaining text, so there is no check for the end of the statement.
    StoreUnit(statement, name, tokens.Rest());
}

// Records a resource under the name given after NAMED. The file name that ReadBfile answers is
// dropped, as only the check of the directory and of the syntax matters here.
void CreateJavaResource(TStatement& statement)
{
    statement.Tokens.Expect("NAMED");
    const TObjectName name = statement.TargetName();
    SkipResolver(statement.Tokens);
    // Runs before the replacement, so a missing directory or trailing text fails before the old
    // object is dropped.
    ReadBfile(statement);
    ReplaceObject(statement, name, statement.Noun);
    CreateObject(statement, name, statement.Noun);
}

/// A class is named by its file: the path and the suffix are left out.
void CreateJavaClass(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    // Without a SCHEMA clause the current schema of the session owns the class, which can differ
    // from the logged-in user.
    const std::string schema = tokens.Accept("SCHEMA") ? tokens.Name() : statement.Session.Schema;
    SkipResolver(tokens);
    std::string file = ReadBfile(statement);
    // With no slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    // 'lib/util/Foo.class' becomes 'Foo.class'.
    file = file.substr(file.find_last_of('/') + 1);
    // Six is the length of ".class", so 'Foo.class' ends as Foo. The letter case of the file is
    // kept, and a file without the suffix keeps its full name.
    if (file.ends_with(".class"))
        file.resize(file.size() - 6);
    const TObjectName name{schema, file};
    // The name comes from the file and not from the statement's target, so the owner is checked
    // here. It is compared with the user, not the current schema: a session working in another
    // schema needs the privilege even without a SCHEMA clause.
    if (name.Owner != statement.Session.User)
        statement.Session.Require("CREATE ANY PROCEDURE");
    ReplaceObject(statement, name, statement.Noun);
    CreateObject(statement, name, statement.Noun);
}

// Serves both sources and classes through the noun of the statement. Whichever option is written,
// or none, the result is the same: the object is marked VALID and nothing is compiled.
void AlterJava(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    SkipResolver(statement.Tokens);
    statement.Tokens.AcceptAny({"COMPILE", "RESOLVE", "AUTHID CURRENT_USER", "AUTHID DEFINER"});
    statement.Tokens.ExpectEnd();
    TouchObject(statement, name, statement.Noun, {{"STATUS", "VALID"}});
}

// Operators

/// A type up to one of the words, such as NUMBER or SCOTT."T", as the views name it: without quotes.
TNames ReadType(TTokens& tokens, std::initializer_list<std::string_view> until)
{
    // The text stops before the given words, which stay for the caller to consume.
    const std::string written = tokens.TextUntil(until);
    std::string text;
    for (const char c : written)
        if (c != '"')
            text += c;
    // Unquoted text is put in upper case, so number gives NUMBER. A quote anywhere keeps the case
    // of the whole text, and SCOTT."T" gives the two parts SCOTT and T.
    TNames path = Split(Trimmed(written.find('"') == std::string::npos ? Upper(text) : text), '.');
    // Catches a missing type, as in "()" or "(NUMBER,)", and a name that ends in a dot. The other
    // functions can therefore count on at least one part.
    if (path.empty() || path.back().empty())
        tokens.Fail(Ora::InvalidDatatype);
    return path;
}

/// (type, ...)
TNames ReadTypes(TTokens& tokens)
{
    TNames types;
    tokens.Expect("(");
    // The body runs before the test, so an empty list fails in ReadType and the answer holds at
    // least one type. Each path is joined again, which gives one string such as SCOTT.T per
    // argument.
    do
        types.push_back(Join(ReadType(tokens, {",", ")"}), "."));
    while (tokens.Accept(","));
    tokens.Expect(")");
    return types;
}

// Answers the number of the binding whose argument types equal the given ones in text, count and
// order: (NUMBER, DATE) does not match (DATE, NUMBER). An operator without bindings gives nullopt.
std::optional<std::int64_t> FindBinding(TStatement& statement, const TObjectName& op, const TNames& types)
{
    for (const TFields& binding : statement.Dictionary.Select("DBA_OPBINDINGS", Key("OPERATOR_NAME", op))) {
        TNames arguments;
        // The arguments are read by POSITION because the comparison below depends on their order.
        for (const TFields& argument : statement.Dictionary.Select(
                 "DBA_OPARGUMENTS", Key("OPERATOR_NAME", op).With({{"BINDING#", binding["BINDING#"]}}), "POSITION"))
            arguments.push_back(argument.Text("ARGUMENT_TYPE"));
        if (arguments == types)
            return binding["BINDING#"].ToInteger();
    }
    return std::nullopt;
}

/// name (types), for an operator that must have that binding.
std::pair<TObjectName, std::int64_t> ReadSignature(TStatement& statement)
{
    const TObjectName op = statement.ObjectName();
    const TNames types = ReadTypes(statement.Tokens);
    // An operator that does not exist has no binding rows either, so it ends in the same error as
    // an unknown signature.
    const std::optional<std::int64_t> binding = FindBinding(statement, op, types);
    if (!binding)
        throw EServerError(29800, "ORA-29800: invalid name for operator");
    return {op, *binding};
}

/// (types) RETURN type [ANCILLARY TO ... | WITH INDEX CONTEXT, SCAN CONTEXT type] USING function
void AddBinding(TStatement& statement, const TObjectName& op)
{
    TTokens& tokens = statement.Tokens;
    const TNames types = ReadTypes(tokens);
    // Bindings are told apart by their argument types alone; a different return type does not make
    // a second binding with the same arguments possible.
    if (FindBinding(statement, op, types))
        throw EServerError(29802, "ORA-29802: duplicate binding for operator");
    // The number is one above the highest in use, and 1 for the first binding. With bindings 1 and
    // 3 the next is 4: the gap is not filled, and counting rows would give 3, which is taken.
    std::int64_t number = 1;
    for (const TFields& binding : statement.Dictionary.Select("DBA_OPBINDINGS", Key("OPERATOR_NAME", op)))
        number = std::max(number, binding["BINDING#"].ToInteger() + 1);
    // Common key of the rows this binding writes to the three operator views, by which
    // AlterOperator deletes them again.
    const TFields key = Key("OPERATOR_NAME", op).With({{"BINDING#", number}});
    tokens.Expect("RETURN");
    const TNames returned = ReadType(tokens, {"ANCILLARY", "WITH", "USING"});
    TFields row = key.With({{"RETURN_TYPE", returned.back()}});
    // A built-in type such as NUMBER has one part and gets no schema; SCOTT.T sets the schema
    // SCOTT and the type T.
    if (returned.size() > 1)
        row.Set("RETURN_SCHEMA", returned.front());
    if (tokens.Accept("ANCILLARY TO")) {
        do {
            // The primary operator must already have the binding named here. BINDING# in the key
            // is the new binding, while PRIMOP_BIND# is the one it depends on.
            const auto [primary, binding] = ReadSignature(statement);
            statement.Dictionary.Insert(
                "DBA_OPANCILLARY",
                key.With({{"PRIMOP_OWNER", primary.Owner}, {"PRIMOP_NAME", primary.Name}, {"PRIMOP_BIND#", binding}}));
        } while (tokens.Accept(","));
    } else if (tokens.Accept("WITH INDEX CONTEXT")) {
        tokens.Expect(", SCAN CONTEXT");
        const TObjectName type = statement.ObjectName();
        row.Set("IMPLEMENTATION_TYPE_SCHEMA", type.Owner);
        row.Set("IMPLEMENTATION_TYPE", type.Name);
        // Accepted for the syntax; no row records it.
        tokens.Accept("COMPUTE ANCILLARY DATA");
    }
    tokens.Expect("USING");
    TNames function = tokens.Path();
    // A bare function name belongs to the owner of the operator, not to the current schema. A
    // longer path is taken as written.
    if (function.size() == 1)
        function.insert(function.begin(), op.Owner);
    // Each part is quoted by itself before joining, so that the dots between the parts remain
    // separators.
    TNames quoted;
    for (const std::string& part : function)
        quoted.push_back(Quoted(part));
    row.Set("FUNCTION_NAME", Join(quoted, "."));
    // Written after the USING clause, when the row has all its columns.
    statement.Dictionary.Insert("DBA_OPBINDINGS", row);
    // Positions in the view count from 1, the vector from 0. FindBinding rebuilds the signature
    // from these rows, so they must hold the text that ReadTypes gave.
    for (std::size_t position = 0; position < types.size(); ++position)
        statement.Dictionary.Insert("DBA_OPARGUMENTS",
                                    key.With({{"POSITION", position + 1}, {"ARGUMENT_TYPE", types[position]}}));
}

// The object is entered before its bindings. They are added one at a time, so each sees those
// before it: the first gets number 1, the second 2, and a repeated signature in one statement is
// refused.
void CreateOperator(TStatement& statement)
{
    const TObjectName name = statement.TargetName();
    ReplaceObject(statement, name, "OPERATOR");
    CreateObject(statement, name, "OPERATOR");
    statement.Tokens.Expect("BINDING");
    do
        AddBinding(statement, name);
    while (statement.Tokens.Accept(","));
    statement.Tokens.ExpectEnd();
}

// Changes one binding per statement, or accepts COMPILE. In each case the object is touched at the
// end.
void AlterOperator(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const TObjectName name = ExistingTarget(statement);
    if (tokens.Accept("ADD BINDING")) {
        AddBinding(statement, name);
    } else if (tokens.Accept("DROP BINDING")) {
        const TNames types = ReadTypes(tokens);
        tokens.Accept("FORCE");
        const std::optional<std::int64_t> binding = FindBinding(statement, name, types);
        if (!binding)
            throw EServerError(29800, "ORA-29800: invalid name for operator");
        const TFields key = Key("OPERATOR_NAME", name).With({{"BINDING#", *binding}});
        // The binding is known to exist at this point, so a single row means it is the last one.
        // An operator must keep at least one.
        if (statement.Dictionary.Select("DBA_OPBINDINGS", Key("OPERATOR_NAME", name)).size() == 1)
            throw EServerError(29806, "ORA-29806: specified binding does not exist or is the only binding");
        // Owner, operator and binding number form the key in all three views, so one key removes
        // the binding with its arguments and its own ancillary rows.
        for (const char* view : {"DBA_OPBINDINGS", "DBA_OPARGUMENTS", "DBA_OPANCILLARY"})
            statement.Dictionary.Delete(view, key);
    } else {
        tokens.Expect("COMPILE");
    }
    tokens.ExpectEnd();
    TouchObject(statement, name, "OPERATOR");
}

// Index types

void AddSupportedOperators(TStatement& statement, const TObjectName& type)
{
    do {
        // The signature is resolved to a binding number at once, and an unknown one throws before
        // its row is inserted.
        const auto [op, binding] = ReadSignature(statement);
        statement.Dictionary.Insert(
            "DBA_INDEXTYPE_OPERATORS",
            Key("INDEXTYPE_NAME", type)
                .With({{"OPERATOR_SCHEMA", op.Owner}, {"OPERATOR_NAME", op.Name}, {"BINDING#", binding}}));
    } while (statement.Tokens.Accept(","));
}

// Consumes USING itself, so callers that have to test for the clause first must look with At and
// not Accept.
TFields ImplementationOf(TStatement& statement)
{
    statement.Tokens.Expect("USING");
    const TObjectName implementation = statement.ObjectName();
    return {{"IMPLEMENTATION_SCHEMA", implementation.Owner}, {"IMPLEMENTATION_NAME", implementation.Name}};
}

// Follows the grammar: the operators after FOR come first, then the implementation type after
// USING. The row of the index type is therefore inserted after those of its operators.
void CreateIndexType(TStatement& statement)
{
    const TObjectName name = statement.TargetName();
    ReplaceObject(statement, name, "INDEXTYPE");
    CreateObject(statement, name, "INDEXTYPE");
    statement.Tokens.Expect("FOR");
    AddSupportedOperators(statement, name);
    statement.Dictionary.Insert("DBA_INDEXTYPES", Key("INDEXTYPE_NAME", name).With(ImplementationOf(statement)));
    // Read and not recorded.
    statement.Tokens.Accept("WITH LOCAL RANGE PARTITION");
    statement.Tokens.ExpectEnd();
}

void AlterIndexType(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const TObjectName name = ExistingTarget(statement);
    // Only looks ahead, since the loop has to read the first verb as it does the later ones.
    if (tokens.AtAny({"ADD", "DROP"})) {
        // Every binding of the list has its own verb: ADD a, DROP b, ADD c.
        do {
            const bool adding = tokens.Accept("ADD");
            // A list item that starts with neither word fails here, so the verb is never carried
            // over from the item before.
            if (!adding)
                tokens.Expect("DROP");
            const auto [op, binding] = ReadSignature(statement);
            const TFields key =
                Key("INDEXTYPE_NAME", name)
                    .With({{"OPERATOR_SCHEMA", op.Owner}, {"OPERATOR_NAME", op.Name}, {"BINDING#", binding}});
            if (adding)
                statement.Dictionary.Insert("DBA_INDEXTYPE_OPERATORS", key);
            else
                statement.Dictionary.Delete("DBA_INDEXTYPE_OPERATORS", key);
        } while (tokens.Accept(","));
        // A list of operator changes may be followed by a new implementation type; without the
        // clause the present one stays.
        if (tokens.At("USING"))
            statement.Dictionary.Update("DBA_INDEXTYPES", Key("INDEXTYPE_NAME", name), ImplementationOf(statement));
    } else if (tokens.At("USING")) {
        statement.Dictionary.Update("DBA_INDEXTYPES", Key("INDEXTYPE_NAME", name), ImplementationOf(statement));
    } else {
        tokens.Expect("COMPILE");
    }
    tokens.ExpectEnd();
    TouchObject(statement, name, "INDEXTYPE");
}

// Dimensions

struct TColumnRef {
    // The schema as written, or the owner of the dimension when the column has only a table before
    // it.
    std::string Owner;
    std::string Table;
    std::string Column;
};

/// [schema.]table.column, or a list of them in parentheses.
std::vector<TColumnRef> ReadColumns(TStatement& statement, const std::string& owner)
{
    TTokens& tokens = statement.Tokens;
    const bool list = tokens.Accept("(");
    std::vector<TColumnRef> columns;
    // At least one column is read before the test, so the result is never empty; AddLevel relies
    // on this for columns[0]. Without an opening parenthesis the loop ends after one column and
    // leaves a comma to the caller.
    do {
        const TNames path = tokens.Path();
        // A column needs its table: SALES.ID has two parts and takes the given owner, SH.SALES.ID
        // has three and names its own.
        if (path.size() < 2 || path.size() > 3)
            tokens.Fail(Ora::InvalidIdentifier);
        columns.push_back({path.size() == 3 ? path[0] : owner, path[path.size() - 2], path.back()});
    } while (list && tokens.Accept(","));
    if (list)
        tokens.Expect(")");
    return columns;
}

// Key of the dimension itself. Level and hierarchy names are added to it, since they need to be
// unique only within one dimension.
TFields DimensionKey(const TObjectName& dimension)
{
    return Key("DIMENSION_NAME", dimension);
}

// Reads "name IS columns" and records the level with its key columns. A level of that name in the
// same dimension is refused before anything is written.
void AddLevel(TStatement& statement, const TObjectName& dimension)
{
    const std::string level = statement.Tokens.Name();
    const TFields key = DimensionKey(dimension).With({{"LEVEL_NAME", level}});
    if (statement.Dictionary.Has("DBA_DIM_LEVELS", key))
        throw EServerError(Ora::NameInUse);
    statement.Tokens.Expect("IS");
    const std::vector<TColumnRef> columns = ReadColumns(statement, dimension.Owner);
    statement.Tokens.Accept("SKIP WHEN NULL");
    // The table of the level is taken from its first key column.
    statement.Dictionary.Insert(
        "DBA_DIM_LEVELS", key.With({{"DETAILOBJ_OWNER", columns[0].Owner}, {"DETAILOBJ_NAME", columns[0].Table}}));
    // The order of the columns is part of the key, so they are numbered from 1 as written.
    for (std::size_t position = 0; position < columns.size(); ++position)
        statement.Dictionary.Insert(
            "DBA_DIM_LEVEL_KEY", key.With({{"KEY_POSITION", position + 1}, {"COLUMN_NAME", columns[position].Column}}));
}

// Hierarchies and attributes may only name levels already recorded, so in a CREATE the LEVEL
// clauses have to come before the clauses that use them.
void RequireLevel(TStatement& statement, const TObjectName& dimension, const std::string& level)
{
    if (!statement.Dictionary.Has("DBA_DIM_LEVELS", DimensionKey(dimension).With({{"LEVEL_NAME", level}})))
        throw EServerError(Ora::NoSuchObject, {level});
}

/// name (level CHILD OF level ... [JOIN KEY (columns) REFERENCES level] ...)
void AddHierarchy(TStatement& statement, const TObjectName& dimension)
{
    TTokens& tokens = statement.Tokens;
    const std::string hierarchy = tokens.Name();
    const TFields key = DimensionKey(dimension).With({{"HIERARCHY_NAME", hierarchy}});
    if (statement.Dictionary.Has("DBA_DIM_HIERARCHIES", key))
        throw EServerError(Ora::NameInUse);
    statement.Dictionary.Insert("DBA_DIM_HIERARCHIES", key);
    tokens.Expect("(");
    // Levels are collected from the lowest child upwards, so each one's parent is the next
    // element.
    TNames levels{tokens.Name()};
    while (tokens.Accept("CHILD OF"))
        levels.push_back(tokens.Name());
    // A hierarchy needs at least one link. This also keeps levels.begin() + 1 valid in the search
    // further down.
    if (levels.size() < 2)
        tokens.Fail(Ora::MissingKeyword);
    for (std::size_t position = 0; position < levels.size(); ++position) {
        RequireLevel(statement, dimension, levels[position]);
        // One row per link, so one fewer than the levels: DAY CHILD OF MONTH CHILD OF YEAR gives 1
        // DAY-MONTH and 2 MONTH-YEAR. The top level has no parent but is still checked above.
        if (position + 1 < levels.size())
            statement.Dictionary.Insert("DBA_DIM_CHILD_OF", key.With({{"POSITION", position + 1},
                                                                      {"CHILD_LEVEL_NAME", levels[position]},
                                                                      {"PARENT_LEVEL_NAME", levels[position + 1]}}));
    }
    while (tokens.Accept("JOIN KEY")) {
        const std::vector<TColumnRef> columns = ReadColumns(statement, dimension.Owner);
        tokens.Expect("REFERENCES");
        const std::string level = tokens.Name();
        // The search skips the first level because it is nobody's parent. With DAY, MONTH, YEAR a
        // join key can reference MONTH or YEAR.
        if (std::find(levels.begin() + 1, levels.end(), level) == levels.end())
            throw EServerError(30350, "ORA-30350: specified level does not exist or is not a parent level");
        // KEY_POSITION starts at 1 again for each JOIN KEY; the referenced level tells the keys of
        // one hierarchy apart.
        for (std::size_t position = 0; position < columns.size(); ++position)
            statement.Dictionary.Insert("DBA_DIM_JOIN_KEY",
                                        key.With({{"LEVEL_NAME", level},
                                                  {"KEY_POSITION", position + 1},
                                                  {"CHILD_JOIN_COLUMN", columns[position].Column}}));
    }
    tokens.Expect(")");
}

/// level DETERMINES (columns)
void AddAttribute(TStatement& statement, const TObjectName& dimension)
{
    const std::string level = statement.Tokens.Name();
    // Checked before the columns are read, so an unknown level is reported ahead of any error in
    // the list.
    RequireLevel(statement, dimension, level);
    statement.Tokens.Expect("DETERMINES");
    for (const TColumnRef& column : ReadColumns(statement, dimension.Owner))
        statement.Dictionary.Insert("DBA_DIM_ATTRIBUTES", DimensionKey(dimension).With(
                                                              {{"LEVEL_NAME", level}, {"COLUMN_NAME", column.Column}}));
}

// Also used by DropLevel. It throws when the hierarchy is not there, so it must not be called
// twice for the same name.
void DropHierarchy(TStatement& statement, const TObjectName& dimension, const std::string& hierarchy)
{
    const TFields key = DimensionKey(dimension).With({{"HIERARCHY_NAME", hierarchy}});
    if (!statement.Dictionary.Has("DBA_DIM_HIERARCHIES", key))
        throw EServerError(Ora::NoSuchObject, {hierarchy});
    for (const char* view : {"DBA_DIM_HIERARCHIES", "DBA_DIM_CHILD_OF", "DBA_DIM_JOIN_KEY"})
        statement.Dictionary.Delete(view, key);
}

/// RESTRICT, the default, refuses a level that a hierarchy uses; CASCADE drops those hierarchies.
void DropLevel(TStatement& statement, const TObjectName& dimension)
{
    const std::string level = statement.Tokens.Name();
    // Anything but CASCADE counts as RESTRICT, including no word at all.
    const bool cascade = statement.Tokens.AcceptAny({"CASCADE", "RESTRICT"}) == "CASCADE";
    RequireLevel(statement, dimension, level);
    // A set, because a middle level is the child in one link and the parent in another of the same
    // hierarchy. Listed twice, that hierarchy would be dropped twice and the second call would
    // throw.
    std::set<std::string> users;
    for (const char* column : {"CHILD_LEVEL_NAME", "PARENT_LEVEL_NAME"})
        for (const TFields& link :
             statement.Dictionary.Select("DBA_DIM_CHILD_OF", DimensionKey(dimension).With({{column, level}})))
            users.insert(link.Text("HIERARCHY_NAME"));
    // Decided before the first deletion, so a refused drop leaves the rows as they were.
    if (!users.empty() && !cascade)
        throw EServerError(30359, "ORA-30359: a level is referenced by a hierarchy or attribute");
    for (const std::string& hierarchy : users)
        DropHierarchy(statement, dimension, hierarchy);
    const TFields key = DimensionKey(dimension).With({{"LEVEL_NAME", level}});
    // The level goes with its key columns and its attributes; the hierarchies that linked to it
    // are gone by now.
    for (const char* view : {"DBA_DIM_LEVELS", "DBA_DIM_LEVEL_KEY", "DBA_DIM_ATTRIBUTES"})
        statement.Dictionary.Delete(view, key);
}

/// One ADD or DROP clause; false at the end.
bool ChangeDimension(TStatement& statement, const TObjectName& dimension)
{
    TTokens& tokens = statement.Tokens;
    // CREATE writes the bare word and ALTER puts ADD before it; taking both lets the two
    // statements share this function.
    if (tokens.Accept("ADD LEVEL") || tokens.Accept("LEVEL"))
        AddLevel(statement, dimension);
    else if (tokens.Accept("ADD HIERARCHY") || tokens.Accept("HIERARCHY"))
        AddHierarchy(statement, dimension);
    else if (tokens.Accept("ADD ATTRIBUTE") || tokens.Accept("ATTRIBUTE"))
        AddAttribute(statement, dimension);
    else if (tokens.Accept("DROP LEVEL"))
        DropLevel(statement, dimension);
    else if (tokens.Accept("DROP HIERARCHY"))
        DropHierarchy(statement, dimension, tokens.Name());
    else if (tokens.Accept("DROP ATTRIBUTE")) {
        const std::string level = tokens.Name();
        // Removes all the attribute columns of the level at once; the level itself stays.
        statement.Dictionary.Delete("DBA_DIM_ATTRIBUTES", DimensionKey(dimension).With({{"LEVEL_NAME", level}}));
    } else
        return false;
    return true;
}

void CreateDimension(TStatement& statement)
{
    const TObjectName name = statement.TargetName();
    ReplaceObject(statement, name, "DIMENSION");
    CreateObject(statement, name, "DIMENSION");
    // A dimension has to start with a level. The word is only looked at, as ChangeDimension
    // consumes it.
    if (!statement.Tokens.At("LEVEL"))
        statement.Tokens.Fail(Ora::MissingKeyword);
    // The body is empty because the condition does the work, one clause per call. It stops at the
    // first text that is no clause, which ExpectEnd then rejects.
    while (ChangeDimension(statement, name)) {
    }
    statement.Tokens.ExpectEnd();
}

void AlterDimension(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    // The test itself carries out the first clause, and is skipped when COMPILE was read. A
    // statement with neither fails here instead of passing as an empty change.
    if (!statement.Tokens.Accept("COMPILE") && !ChangeDimension(statement, name))
        statement.Tokens.Fail(Ora::InvalidAlterOption);
    while (ChangeDimension(statement, name)) {
    }
    statement.Tokens.ExpectEnd();
    TouchObject(statement, name, "DIMENSION");
}

// Maps the leading words of a statement to its handler. One handler can serve several entries
// because it takes the type from the noun of the statement. CommentOn needs the type, view and
// column as well, so its entries wrap it in lambdas that supply them.
const TStatementHandler handlers[] = {
    {"CREATE JAVA SOURCE", CreateJavaSource},
    {"CREATE JAVA RESOURCE", CreateJavaResource},
    {"CREATE JAVA CLASS", CreateJavaClass},
    {"ALTER JAVA SOURCE", AlterJava},
    {"ALTER JAVA CLASS", AlterJava},
    {"DROP JAVA SOURCE", DropExisting},
    {"DROP JAVA RESOURCE", DropExisting},
    {"DROP JAVA CLASS", DropExisting},
    {"CREATE OPERATOR", CreateOperator},
    {"ALTER OPERATOR", AlterOperator},
    {"DROP OPERATOR", DropExisting},
    {"COMMENT ON OPERATOR",
     [](TStatement& statement) { CommentOn(statement, "OPERATOR", "DBA_OPERATOR_COMMENTS", "OPERATOR_NAME"); }},
    {"CREATE INDEXTYPE", CreateIndexType},
    {"ALTER INDEXTYPE", AlterIndexType},
    {"DROP INDEXTYPE", DropExisting},
    {"COMMENT ON INDEXTYPE",
     [](TStatement& statement) { CommentOn(statement, "INDEXTYPE", "DBA_INDEXTYPE_COMMENTS", "INDEXTYPE_NAME"); }},
    {"CREATE DIMENSION", CreateDimension},
    {"ALTER DIMENSION", AlterDimension},
    {"DROP DIMENSION", DropExisting},
};

} // namespace
} // namespace quillon::sandbox
