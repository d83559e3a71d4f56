/*
 * Turns an expression tree into the text of a SQLite expression, together with its type.
 * Expression chooses a method by the form of the node, and the methods call it again for their
 * operands, so text is built from the leaves up; most functions and operators end in Call, which
 * finds the SQL for a name and its argument types. Values do not stand in the text but are
 * collected in Parameters, so a text is of use only with the Parameters of the translator that
 * made it. The scope that is passed along says which columns a name can mean, and links to the
 * scopes of enclosing queries.
 */
#include "sandbox/engine/function.h"
#include "sandbox/engine/session.h"
#include "sandbox/engine/translator.h"

namespace quillon::sandbox {
namespace {

using Form = TExpression::Form;

/// SQLite gives a function at most 127 arguments.
constexpr std::size_t MostArguments = 100;

TSql Boolean(std::string text)
{
    return {std::move(text), DataType::Boolean};
}

// Writes the number into the SQL itself, so that it takes no place in Parameters.
TSql Code(int number)
{
    return {std::to_string(number), DataType::Number};
}

TNames Texts(const std::vector<TSql>& list)
{
    TNames texts;
    for (const TSql& sql : list)
        texts.push_back(sql.Text);
    return texts;
}

[[noreturn]] void ThrowUnknown(const TNames& path, std::size_t offset)
{
    throw EServerError(Ora::InvalidIdentifier, {QuotedPath(path)}, offset);
}

/// The type in which two values are compared: text gives way to anything else.
TType ComparisonType(const TType& left, const TType& right)
{
    // Only text on the left needs a case of its own. When the families differ CommonType keeps its
    // first argument, so a number on the left already wins over text on the right.
    return left.GetFamily() == Family::Text && right.GetFamily() != Family::Text && right.Kind != DataType::Unknown
               ? right
               : CommonType(left, right);
}

std::string WithoutSys(const std::string& name)
{
    return name.starts_with("SYS.") ? name.substr(4) : name;
}

} // namespace

// A call with an OVER clause is not counted, because it gives a value for each row and does not
// gather rows into one. Function checks Over separately to send both kinds to Aggregate.
bool IsAggregate(const TExpression& expression)
{
    return expression.Kind == Form::Call && !expression.Over
           && IsOneOf(expression.Text, {"COUNT", "SUM", "AVG", "MIN", "MAX"});
}

// Tests the node itself before its operands and stops at the first match. Only Operands are
// followed, not the Query of a subquery or an OVER clause.
bool ContainsNode(const TExpression& expression, const std::function<bool(const TExpression&)>& test)
{
    return test(expression)
           || std::any_of(expression.Operands.begin(), expression.Operands.end(),
                          [&](const TExpression& operand) { return ContainsNode(operand, test); });
}

// The type that can hold values of both, as for the branches of a CASE. An unknown type gives way
// to the other, and between different families the first wins, so the order of arguments matters.
TType CommonType(const TType& first, const TType& second)
{
    if (first.Kind == DataType::Unknown || second.Kind == DataType::Unknown)
        return first.Kind == DataType::Unknown ? second : first;
    // Within a family the second type wins if the first is a plain date, so a date with a
    // timestamp gives the timestamp, or if the second is a binary number.
    const bool secondIsWider =
        first.GetFamily() == second.GetFamily() && (first.Kind == DataType::Date || second.IsBinaryNumber());
    TType type = secondIsWider ? second : first;
    // A length of 0 on either side makes the result 0, and otherwise the longer one counts: 10 and
    // 20 give 20.
    type.Length = first.Length == 0 || second.Length == 0 ? 0 : std::max(first.Length, second.Length);
    // CHAR survives only between two CHARs of equal length. CHAR(3) with CHAR(5) becomes a VARCHAR
    // of length 5, since values of both lengths can occur.
    if (type.Kind == DataType::Char && (second.Kind != DataType::Char || first.Length != second.Length))
        type.Kind = DataType::Varchar;
    // Numbers that differ in precision or scale give a plain NUMBER without either, so that
    // neither side is cut to the limits of the other.
    if (type.Kind == DataType::Number && (first.Precision != second.Precision || first.Scale != second.Scale))
        type = DataType::Number;
    return type;
}

TTranslator::TTranslator(TSession& session, TVariables& variables)
    : m_session(session), m_variables(variables), m_schema(session.Schema)
{
}

TTypedValue TTranslator::Evaluate(TSession& session, TVariables& variables, const TExpression& expression)
{
    // Literals and variables are answered at once, without running a statement.
    if (expression.Kind == Form::Literal)
        return expression.Constant;
    if (const TVariable* variable = variables.Find(expression))
        return {variable->Value, variable->Type};
    TTranslator translator(session, variables);
    // With no sources in the scope, a name can only be a variable, a sequence value or a function
    // without arguments.
    TScope scope;
    const TSql sql = translator.Expression(expression, scope);
    return {session.Database.Store.Value("SELECT " + sql.Text, std::move(translator.Parameters)), sql.Type};
}

// Evaluates an expression over a row that need not be stored: its columns are made the fields of a
// single source, each standing for a parameter with the value from `row`. The values must be in
// the order of the table's columns, and there must be no more of them than columns.
TTypedValue TTranslator::Evaluate(TSession& session, const TExpression& expression, const TTable& table,
                                  const TRow& row)
{
    TVariables none;
    TTranslator translator(session, none);
    TScope scope{.Sources = {{.Name = table}}};
    for (std::size_t index = 0; index < row.size(); ++index) {
        const TColumn& column = table.Columns[index];
        // Only columns that the expression names become parameters. If it names just the second of
        // three, that value is bound as ?1 and the others are not bound at all.
        if (ContainsNode(expression, [&](const TExpression& node) { return node.IsName(column.Name); }))
            scope.Sources[0].Fields.push_back({column.Name, translator.Parameter(row[index], column.Type)});
    }
    const TSql sql = translator.Expression(expression, scope);
    return {session.Database.Store.Value("SELECT " + sql.Text, std::move(translator.Parameters)), sql.Type};
}

// The number is taken after the value is added, so the first is ?1, as SQLite counts. Because
// parameters are numbered, a text may be repeated or moved within a statement and still mean the
// same value.
TSql TTranslator::Parameter(TValue value, const TType& type)
{
    Parameters.push_back(std::move(value));
    return {"?" + std::to_string(Parameters.size()), type};
}

TSql TTranslator::Converted(TSql sql, const TType& type, std::size_t offset)
{
    // The value comes back with its own type here, not with the wanted one, so a caller that needs
    // the exact type has to set it, as the Cast branch of Expression does.
    if (IsSameForm(sql.Type, type))
        return sql;
    RequireConvertible(sql.Type, type, offset);
    // The function sees only values when the statement runs, so the kinds of both types are passed
    // to it as numbers, with a scale of 6 where the source type has none.
    const std::vector codes{sql, Code(static_cast<int>(sql.Type.Kind)), Code(sql.Type.Scale.value_or(6)),
                            Code(static_cast<int>(type.Kind))};
    // Only the kind of the wanted type is kept; length, precision and scale are not applied by a
    // conversion.
    return {Call("$CONVERT", codes).Text, type.Kind};
}

TSql TTranslator::Call(const std::string& name, std::vector<TSql> arguments, std::size_t offset)
{
    // Concatenation can be grouped freely, so a long one is folded from its end. Of 250 arguments
    // the last 100 become one, leaving 151; then again, leaving 52. The inner call has exactly 100
    // and is not split further.
    while (name == "||" && arguments.size() > MostArguments) {
        TSql tail = Call(name, {arguments.end() - MostArguments, arguments.end()}, offset);
        arguments.resize(arguments.size() - MostArguments);
        arguments.push_back(std::move(tail));
    }
    // The types are noted before any conversion, since the choice of the function, its parameter
    // types and its result type must all rest on the same list.
    std::vector<TType> types;
    for (const TSql& argument : arguments)
        types.push_back(argument.Type);
    const TFunction* function = TFunction::Find(WithoutSys(name), types, offset);
    // A type's constructor is tried only after the functions. It moves from the arguments only
    // when it gives a result or throws, so they are intact if the search goes on.
    if (!function)
        if (std::optional<TSql> made = Constructor(name, arguments, offset))
            return *made;
    if (!function) {
        const TNames path = Split(name, '.');
        TCatalog& catalog = m_session.Database.Catalog;
        const auto exists = [&](const TNames& start) {
            return !start.empty() && !catalog.TypeOf(catalog.FollowSynonyms(start, m_schema)).empty();
        };
        // A name that the catalog knows, or that starts with DBMS_, is reported as unimplemented
        // and not as an unknown identifier. For PKG.RUN both PKG.RUN and PKG are looked up; the
        // test for an empty path guards the step back from its end.
        if (!path.empty()
            && (exists(path) || exists({path.begin(), path.end() - 1}) || WithoutSys(name).starts_with("DBMS_")))
            Unimplemented("running " + name, offset);
        ThrowUnknown(path, offset);
    }
    // Only a different kind calls for a conversion; a difference in length or precision does not.
    for (std::size_t index = 0; index < arguments.size(); ++index)
        if (const TType wanted = function->ParameterType(index, types[index]); wanted.Kind != types[index].Kind)
            arguments[index] = Converted(std::move(arguments[index]), wanted, offset);
    return {function->Sql(Texts(arguments)), function->ResultType(types)};
}

// Gives nothing if the name is not that of an object type, which lets Call go on to report the
// name.
std::optional<TSql> TTranslator::Constructor(const std::string& name, std::vector<TSql>& arguments, std::size_t offset)
{
    TCatalog& catalog = m_session.Database.Catalog;
    const TObjectName type = catalog.FollowSynonyms(Split(name, '.'), m_schema);
    TType made(DataType::Object);
    made.ObjectOwner = type.Owner;
    made.ObjectName = type.Name;
    // An XMLTYPE is kept as the text of its one argument, unlike other objects, and gets only a
    // different type.
    if (WithoutSys(name) == "XMLTYPE") {
        if (arguments.size() != 1)
            throw EServerError(Ora::ArgumentCount, {}, offset);
        made.ObjectOwner = "SYS";
        return TSql{Converted(std::move(arguments[0]), DataType::Varchar, offset).Text, made};
    }
    if (catalog.TypeOf(type) != "TYPE")
        return std::nullopt;
    // An object is kept as the call that makes it, which is also how it is shown.
    std::vector<TSql> parts{Parameter(type.Owner + "." + type.Name + "(", DataType::Varchar)};
    for (TSql& argument : arguments) {
        // The list starts with the opening text, so more than one part means that an argument has
        // been added and a comma is due. APP.POINT called with 1 and 'a' gives the text
        // APP.POINT('1', 'a').
        if (parts.size() > 1)
            parts.push_back(Parameter(", ", DataType::Varchar));
        parts.push_back(
            {"coalesce(quote(" + Converted(std::move(argument), DataType::Varchar, offset).Text + "), 'NULL')",
             DataType::Varchar});
    }
    parts.push_back(Parameter(")", DataType::Varchar));
    // Going through Call keeps large objects within SQLite's limit: 60 arguments make 121 parts,
    // which it folds into nested concatenations.
    TSql joined = Call("||", std::move(parts), offset);
    // The concatenation has a text type, which has to be replaced for the value to count as an
    // object.
    joined.Type = made;
    return joined;
}

std::vector<TSql> TTranslator::Expressions(const std::vector<TExpression>& expressions, TScope& scope)
{
    std::vector<TSql> list;
    for (const TExpression& expression : expressions)
        list.push_back(Expression(expression, scope));
    return list;
}

TSql TTranslator::Expression(const TExpression& expression, TScope& scope)
{
    switch (expression.Kind) {
    case Form::Literal:
        return Parameter(expression.Constant.Value, expression.Constant.Type);
    case Form::Bind: {
        const TVariable& variable = *m_variables.Find(expression);
        return Parameter(variable.Value, variable.Type);
    }
    case Form::Name:
        return Name(expression, scope);
    case Form::Call:
        return Function(expression, scope);
    case Form::Operator:
        return Operator(expression, scope);
    case Form::Case:
        return Case(Expressions(expression.Operands, scope), expression.Offset);
    case Form::Cast: {
        const TType& type = expression.Constant.Type;
        // The conversion settles only the kind, and does nothing if the form is already the same.
        // The length, precision and scale therefore go to $CAST separately, and the result is
        // given the full type.
        const TSql value = Converted(Expression(expression.Operands[0], scope), type, expression.Offset);
        const std::vector sizes{value, Code(static_cast<int>(type.Kind)), Code(type.Length),
                                Parameter(type.Precision, {}), Parameter(type.Scale, {})};
        return {Call("$CAST", sizes).Text, type};
    }
    case Form::Subquery:
        return ScalarSubquery(expression, scope);
    // A List ends here too, since it has no value of its own; In takes its lists apart before it
    // translates their members.
    default:
        throw EServerError(Ora::MissingExpression, {}, expression.Offset);
    }
}

// Accepts only what is typed Boolean, such as the results of Operator, so a bare number or column
// is refused as a condition even though SQLite would take it.
std::string TTranslator::Condition(const TExpression& expression, TScope& scope)
{
    TSql sql = Expression(expression, scope);
    if (sql.Type.Kind != DataType::Boolean)
        throw EServerError(Ora::InvalidRelationalOperator, {}, expression.Offset);
    return std::move(sql.Text);
}

// Looks through all sources of one scope before turning to the enclosing one, so a column of an
// inner query hides one of the same name further out.
std::optional<TSql> TTranslator::Column(const TExpression& name, TScope& scope)
{
    // Everything before the last part of the path; it is empty for an unqualified name.
    const std::span qualifier(name.Path.data(), name.Path.size() - 1);
    std::optional<TSql> found;
    for (const TSource& source : scope.Sources) {
        if (!source.IsNamed(qualifier))
            continue;
        for (const TField& field : source.Fields) {
            // The second of two columns that USING has joined answers only to its qualified name.
            if (field.Name != name.Path.back() || (found && field.Hidden && field.Name != "ROWID"))
                continue;
            // The search goes on after a match just to find this case: ID is ambiguous if two
            // sources have it. A hidden ROWID is not passed over as other hidden columns are, so
            // it counts here as well.
            if (found)
                throw EServerError(Ora::AmbiguousColumn, {}, name.Offset);
            found = field.Sql;
            // The key of the row travels with the column, because Comparison needs it to find a
            // row by its ROWID.
            found->Key = source.Key;
            // Notes the index of the source within this scope, worked out from its address in
            // Sources.
            if (scope.Used)
                scope.Used->insert(&source - scope.Sources.data());
        }
    }
    return found || !scope.Outer ? found : Column(name, *scope.Outer);
}

// Tries the meanings of a name in a fixed order: column, variable, row counter, sequence value,
// and last a function written without parentheses. An earlier meaning hides the later ones, so a
// column wins over a variable of the same name.
TSql TTranslator::Name(const TExpression& name, TScope& scope)
{
    if (std::optional<TSql> column = Column(name, scope))
        return std::move(*column);
    if (const TVariable* variable = m_variables.Find(name))
        return Parameter(variable->Value, variable->Type);
    const std::string& last = name.Path.back();
    // An empty counter means that the scope offers none at this point. For names other than these
    // two the reference is bound but not used.
    if (const std::string& counter = last == "LEVEL" ? scope.Level : scope.Rownum; IsOneOf(last, {"LEVEL", "ROWNUM"})) {
        if (counter.empty())
            Unimplemented(last + " in this place", name.Offset);
        return {counter, DataType::Number};
    }
    // A ROWID that a source offers was found as a column above, so here there are sources but none
    // of them has one.
    if (last == "ROWID" && !scope.Sources.empty())
        throw EServerError(Ora::NoRowidInView, {}, name.Offset);
    if (name.Path.size() > 1 && IsOneOf(last, {"NEXTVAL", "CURRVAL"}))
        return SequenceValue(name);
    const auto isQualifier = [&](const TSource& source) {
        return source.IsNamed({name.Path.data(), name.Path.size() - 1});
    };
    // If the qualifier is a source, the column is simply missing. Without this check T.X would be
    // looked up as a function X belonging to T.
    if (name.Path.size() > 1 && std::any_of(scope.Sources.begin(), scope.Sources.end(), isQualifier))
        ThrowUnknown(name.Path, name.Offset);
    return Call(Join(name.Path, "."), {}, name.Offset);
}

TSql TTranslator::SequenceValue(const TExpression& name)
{
    TCatalog& catalog = m_session.Database.Catalog;
    // The last part is NEXTVAL or CURRVAL, so the sequence is what stands before it, possibly
    // through a synonym.
    const TObjectName sequence = catalog.FollowSynonyms({name.Path.begin(), name.Path.end() - 1}, m_schema);
    if (catalog.TypeOf(sequence) != "SEQUENCE")
        throw EServerError(Ora::NoSuchSequence, {}, name.Offset);
    return Call("$" + name.Path.back(), {Parameter(sequence.Owner, {}), Parameter(sequence.Name, {})});
}

// Each result is put in parentheses, so the grouping of the tree survives whatever text is placed
// around it.
TSql TTranslator::Operator(const TExpression& operation, TScope& scope)
{
    const std::string& symbol = operation.Text;
    const std::vector<TExpression>& operands = operation.Operands;
    if (symbol == "AND" || symbol == "OR") {
        TNames conditions;
        for (const TExpression& operand : operands)
            conditions.push_back(Condition(operand, scope));
        return Boolean("(" + Join(conditions, " " + symbol + " ") + ")");
    }
    if (symbol == "NOT")
        return Boolean("(NOT " + Condition(operands[0], scope) + ")");
    if (symbol == "CURSOR")
        throw EServerError(Ora::CursorNotAllowed, {}, operation.Offset);
    // The current scope becomes the outer one of the subquery, which can thus refer to the row
    // being tested.
    if (symbol == "EXISTS")
        return Boolean("EXISTS (" + Query(*operands[0].Query, &scope).Sql + ")");
    if (symbol == "IN")
        return In(operation, scope);
    if (symbol == "PRIOR") {
        if (!scope.Prior)
            Unimplemented("PRIOR outside CONNECT BY", operation.Offset);
        // The operand is translated in the scope of the parent row, so the same column name gives
        // that row's value.
        return Expression(operands[0], *scope.Prior);
    }
    TSql left = Expression(operands[0], scope);
    // With one operand the symbol follows it, as in x IS NULL; NOT, which goes in front, is dealt
    // with above.
    if (operands.size() == 1)
        return Boolean("(" + left.Text + " " + symbol + ")");
    return Comparison(symbol, std::move(left), Expression(operands[1], scope), operation.Offset);
}

TSql TTranslator::Comparison(const std::string& symbol, TSql left, TSql right, std::size_t offset)
{
    // For ROWID = value the key of the row is compared, not the text of its ROWID. The call to
    // $ROW_KEY is made once and its text used twice, which numbered parameters allow.
    if (symbol == "=" && left.Table && left.Column == "ROWID" && !left.Key.empty()) {
        const std::string key = Call("$ROW_KEY", {Parameter(left.Table->Id, DataType::Number), right}).Text;
        return Boolean("(" + left.Key + " IN (" + key + ", " + key + " + 1))");
    }
    // Large objects are refused only where a side comes from a table; two values from elsewhere
    // may be compared.
    if ((left.Type.IsLob() || right.Type.IsLob()) && (left.Table || right.Table))
        throw EServerError(Ora::InconsistentTypes, {"-", (left.Type.IsLob() ? left : right).Type.Name()}, offset);
    const TType type = ComparisonType(left.Type, right.Type);
    const auto isPadded = [](const TSql& sql) { return sql.Type.Kind == DataType::Char; };
    // Two CHAR values are compared without regard to trailing spaces, so 'ab' equals 'ab  '. This
    // has to be decided before the conversions below, which may replace the types.
    const std::string collation = isPadded(left) && isPadded(right) ? " COLLATE RTRIM" : "";
    // Both sides get one form first. An ordering of numbers then tests the sign of $COMPARE: a < b
    // becomes $COMPARE of a and b, < 0.
    left = Converted(std::move(left), type, offset);
    right = Converted(std::move(right), type, offset);
    // Equal numbers have the same form, but those that are kept as text do not sort.
    if (type.GetFamily() == Family::Number && !IsOneOf(symbol, {"=", "<>", "IS"}))
        return Boolean("(" + Call("$COMPARE", {left, right}).Text + " " + symbol + " 0)");
    return Boolean("(" + left.Text + " " + symbol + " " + right.Text + collation + ")");
}

// Handles single values and tuples, against a list or a subquery. Unlike in Comparison, the right
// side is always converted to the types of the left, since one left side has to serve for all
// members.
TSql TTranslator::In(const TExpression& operation, TScope& scope)
{
    const auto tuple = [&](const TExpression& one) {
        return one.Kind == Form::List ? Expressions(one.Operands, scope) : std::vector{Expression(one, scope)};
    };
    const std::vector<TSql> left = tuple(operation.Operands[0]);
    const auto matched = [&](std::vector<TSql> right) {
        if (right.size() != left.size())
            throw EServerError(right.size() > left.size() ? Ora::TooManyValues : Ora::NotEnoughValues, {},
                               operation.Offset);
        for (std::size_t index = 0; index < left.size(); ++index)
            right[index] = Converted(std::move(right[index]), left[index].Type, operation.Offset);
        return Join(Texts(right), ", ");
    };
    std::string set;
    if (const TExpression& right = operation.Operands[1]; right.Query) {
        // The subquery is wrapped as a source so that its columns can be converted in a SELECT
        // around it.
        const TSource source = FromRelation(Query(*right.Query, &scope), {});
        std::vector<TSql> columns;
        for (const TField& field : source.Fields)
            columns.push_back(field.Sql);
        set = "SELECT " + matched(columns) + " FROM " + source.Sql;
    } else {
        TNames members;
        for (const TExpression& member : right.Operands)
            members.push_back(matched(tuple(member)));
        // Single values make a plain list, while tuples need VALUES, because SQLite compares a row
        // value only with a set of rows. Members 1, 2 and 3, 4 give VALUES (1, 2), (3, 4).
        set = left.size() == 1 ? Join(members, ", ") : "VALUES (" + Join(members, "), (") + ")";
    }
    // SQLite takes the collation for IN from the left operand, so the type of the left side alone
    // decides.
    const bool padded = left.size() == 1 && left[0].Type.Kind == DataType::Char;
    return Boolean("((" + Join(Texts(left), ", ") + ")" + (padded ? " COLLATE RTRIM" : "") + " IN (" + set + "))");
}

TSql TTranslator::ScalarSubquery(const TExpression& subquery, TScope& scope)
{
    const TRelation relation = Query(*subquery.Query, &scope);
    // Only the number of columns can be checked here; how many rows there are is known when the
    // statement runs.
    if (relation.Fields.size() != 1)
        throw EServerError(Ora::TooManyValues, {}, subquery.Offset);
    return {"(SELECT CASE WHEN only(1) THEN c0 END FROM (" + relation.Sql + "))", relation.Fields[0].Sql.Type};
}

/// REF(alias) of a row of an object table. A reference is kept as its hexadecimal text: a header, the object's
/// identifier, which is the table's number and the row's, and the table's identifier.
TSql TTranslator::Reference(const TExpression& call, TScope& scope)
{
    if (call.Operands.size() != 1)
        throw EServerError(Ora::ArgumentCount, {}, call.Offset);
    const TExpression& alias = call.Operands[0];
    if (alias.Kind != Form::Name)
        throw EServerError(Ora::NotAnObjectOrRef, {}, alias.Offset);
    // Works outwards from the innermost scope, so the nearest source of that name is taken, and
    // its use is noted in the scope that it belongs to.
    for (TScope* level = &scope; level; level = level->Outer) {
        for (const TSource& source : level->Sources) {
            if (!source.IsNamed(alias.Path))
                continue;
            if (!source.Table || !source.Table->RowType)
                throw EServerError(Ora::NotAnObjectOrRef, {}, alias.Offset);
            if (level->Used)
                level->Used->insert(&source - level->Sources.data());
            TType type(DataType::Ref);
            type.ObjectOwner = source.Table->RowType->Owner;
            type.ObjectName = source.Table->RowType->Name;
            const std::string table = std::to_string(source.Table->Id);
            // The key is null where an outer join found no row, and the reference is then null as
            // well. For row 5 of table 18 the three numbers are 12 and 5 in 16 hexadecimal digits
            // each, then 12 in 32 digits.
            return {"CASE WHEN " + source.Key + " IS NOT NULL THEN printf('0000220208%016llX%016llX%032llX', " + table
                        + ", " + source.Key + ", " + table + ") END",
                    type};
        }
    }
    throw EServerError(Ora::InvalidIdentifier, {QuotedPath(alias.Path)}, alias.Offset);
}

/// CURSOR(subquery), in the select list of a query that may have one. Its value lists the rows of the subquery, which
/// may refer to the row that it is part of; a fetch opens a cursor on them.
TSql TTranslator::NestedCursor(const TExpression& cursor, TScope& scope, const TQuery& query)
{
    // CursorsIn is the one query whose select list may hold a cursor at this moment; a cursor
    // anywhere else, or inside a view, is refused.
    if (&query != CursorsIn || m_insideView)
        throw EServerError(Ora::CursorNotAllowed, {}, cursor.Offset);
    const TQuery& subquery = *cursor.Operands[0].Query;
    // While the subquery is translated it takes this role itself, so that cursors can be nested.
    // The role must be handed back afterwards, or the next cursor in the same select list would be
    // refused.
    CursorsIn = &subquery;
    auto relation = std::make_shared<TRelation>(Query(subquery, &scope));
    CursorsIn = &query;
    TNames values;
    for (std::size_t index = 0; index < relation->Fields.size(); ++index) {
        const std::string column = "c" + std::to_string(index);
        const bool bytes = relation->Fields[index].Sql.Type.GetFamily() == Family::Bytes;
        // quote() writes each value as an SQL literal, so commas and quotes within it cannot be
        // taken for separators. Bytes are written as quoted hexadecimal text.
        values.push_back(bytes ? "quote(hex(" + column + "))" : "quote(" + column + ")");
    }
    // Rows of 1, 'a' and 2, 'b' become the text (1, 'a'), (2, 'b'). A subquery without rows gives
    // null, as group_concat does.
    TSql sql{"(SELECT group_concat('(' || " + Join(values, " || ', ' || ") + " || ')', ', ') FROM (" + relation->Sql
                 + "))",
             DataType::Cursor, false};
    sql.Nested = std::move(relation);
    return sql;
}

// Expects conditions and results in turn and then the default, so the number of parts must be odd.
// Of five parts, 1, 3 and 4 are results, counting from 0.
TSql TTranslator::Case(std::vector<TSql> parts, std::size_t offset)
{
    const auto isResult = [&](std::size_t index) { return index % 2 == 1 || index + 1 == parts.size(); };
    // All results are looked at before any is converted, since a later one can still change the
    // common type.
    TType type;
    for (std::size_t index = 0; index < parts.size(); ++index)
        if (isResult(index))
            type = CommonType(type, parts[index].Type);
    std::string text = "CASE";
    for (std::size_t index = 0; index < parts.size(); ++index) {
        text += index + 1 == parts.size() ? " ELSE " : isResult(index) ? " THEN " : " WHEN ";
        text += isResult(index) ? Converted(parts[index], type, offset).Text : parts[index].Text;
    }
    return {text + " END", type};
}

/// The functions that give one of their arguments.
TSql TTranslator::Choice(const std::string& function, std::vector<TSql> arguments, std::size_t offset)
{
    const std::size_t count = arguments.size();
    // DECODE and COALESCE may have more arguments than this; for the other three it is the exact
    // number.
    const std::size_t fewest = IsOneOf(function, {"DECODE", "NVL2"}) ? 3 : 2;
    if (count < fewest || (count > fewest && IsOneOf(function, {"NVL", "NVL2", "NULLIF"})))
        throw EServerError(Ora::ArgumentCount, {}, offset);
    const TSql null{"NULL", {}};
    if (function == "NVL2")
        return Case({Boolean(arguments[0].Text + " IS NOT NULL"), arguments[1], arguments[2]}, offset);
    // If either side is null the comparison is not true, and the first argument is returned as it
    // is.
    if (function == "NULLIF")
        return Case({Comparison("=", arguments[0], arguments[1], offset), null, arguments[0]}, offset);
    if (function == "DECODE") {
        std::vector<TSql> parts(arguments.begin() + 1, arguments.end());
        // Each search value is replaced by a comparison with the first argument, using IS so that
        // null matches null. In DECODE(x, 1, 'a', 'b') the last part has no partner and stays as
        // the default.
        for (std::size_t index = 0; index + 1 < parts.size(); index += 2)
            parts[index] = Comparison("IS", arguments[0], parts[index], offset);
        // An even number means that no default was given, as in DECODE(x, 1, 'a'); null fills the
        // place that Case expects.
        if (parts.size() % 2 == 0)
            parts.push_back(null);
        return Case(std::move(parts), offset);
    }
    // What remains is NVL and COALESCE, which differ only in how many arguments they take.
    TType type;
    for (const TSql& argument : arguments)
        type = CommonType(type, argument.Type);
    for (TSql& argument : arguments)
        argument = Converted(std::move(argument), type, offset);
    return {"coalesce(" + Join(Texts(arguments), ", ") + ")", type};
}

TSql TTranslator::Aggregate(const TExpression& call, std::vector<TSql> arguments, TScope& scope)
{
    // This holds for calls with OVER too, as both kinds come through here.
    if (!scope.AllowsAggregates)
        throw EServerError(Ora::GroupFunctionNotAllowed, {}, call.Offset);
    std::string over;
    if (call.Over) {
        const auto key = [&](const TExpression& expression) { return Expression(expression, scope); };
        const std::string partition = Join(Texts(Expressions(call.Over->PartitionBy, scope)), ", ");
        over = " OVER (" + (partition.empty() ? "" : "PARTITION BY " + partition) + Orderings(call.Over->OrderBy, key)
               + ")";
    }
    const auto apply = [&](const std::string& function, const TType& type) -> TSql {
        return {function + (call.Distinct ? "(DISTINCT " : "(") + Join(Texts(arguments), ", ") + ")" + over, type};
    };
    const std::string& name = call.Text;
    // The result is a number whatever the arguments are, and ROW_NUMBER and the ranks have none,
    // so these come before the check for a missing argument.
    if (IsOneOf(name, {"COUNT", "ROW_NUMBER", "RANK", "DENSE_RANK", "NTILE"}))
        return apply(name, DataType::Number);
    if (arguments.empty())
        throw EServerError(Ora::ArgumentCount, {}, call.Offset);
    const TType type = arguments[0].Type;
    const bool numeric = type.GetFamily() == Family::Number;
    // Numbers kept as text would be compared as text by SQLite's own MIN and MAX, hence the
    // variants for numbers. The others in the list pick a value by its position and need none; the
    // initial M tells them apart.
    if (IsOneOf(name, {"MIN", "MAX", "LAG", "LEAD", "FIRST_VALUE", "LAST_VALUE"}))
        return apply(numeric && name.starts_with('M') ? "number_" + name : name, type);
    if (!IsOneOf(name, {"SUM", "AVG"}))
        Unimplemented(name, call.Offset);
    // Takes the kind without precision and scale, because a sum can outgrow those of its column.
    // Text is summed as NUMBER.
    const TType total = numeric ? type.Kind : DataType::Number;
    arguments[0] = Converted(arguments[0], total, call.Offset);
    // An average is the sum divided by the count of the same argument. Both get the same DISTINCT
    // and OVER, and both leave out nulls.
    return name == "SUM" ? apply("number_sum", total)
                         : Call("/", {apply("number_sum", total), apply("count", DataType::Number)});
}

TSql TTranslator::Function(const TExpression& call, TScope& scope)
{
    // Has to come before the arguments are translated: the operand of REF is the alias of a
    // source, which Expression would look up as a column.
    if (call.Text == "REF" && !call.Over)
        return Reference(call, scope);
    std::vector<TSql> arguments = Expressions(call.Operands, scope);
    if (call.Text == "REFTOHEX" && arguments.size() == 1) {
        if (arguments[0].Type.Kind != DataType::Ref)
            throw EServerError(Ora::InconsistentTypes, {"REF", arguments[0].Type.Name()}, call.Offset);
        // A reference is already kept as hexadecimal text, so only its type changes.
        return {std::move(arguments[0].Text), DataType::Varchar};
    }
    if (call.Over || IsAggregate(call))
        return Aggregate(call, std::move(arguments), scope);
    if (IsOneOf(call.Text, {"DECODE", "NVL", "NVL2", "COALESCE", "NULLIF"}))
        return Choice(call.Text, std::move(arguments), call.Offset);
    // TO_CHAR without a format is treated as a concatenation of one value, so that both turn a
    // value into text in the same way.
    if (call.Text == "TO_CHAR" && arguments.size() == 1)
        return Call("||", std::move(arguments), call.Offset);
    // A timestamp minus another is an interval, where a date minus another is a number.
    const auto isMoment = [](const TSql& sql) { return sql.Type.GetFamily() == Family::Date; };
    // The common type is a plain date only if both sides are, so a date and a timestamp in either
    // order also give an interval.
    if (call.Text == "-" && isMoment(arguments[0]) && isMoment(arguments[1])
        && CommonType(arguments[0].Type, arguments[1].Type).Kind != DataType::Date)
        return Call("$ELAPSED", std::move(arguments), call.Offset);
    return Call(call.Text, std::move(arguments), call.Offset);
}

// The caller decides through `key` how a sort key is translated; Aggregate, for one, translates it
// in its own scope.
std::string TTranslator::Orderings(const std::vector<TOrdering>& orderings,
                                   const std::function<TSql(const TExpression&)>& key)
{
    TNames terms;
    for (const TOrdering& ordering : orderings) {
        const TSql sql = key(ordering.Key);
        // The place of nulls is always written out, since SQLite would otherwise treat them as
        // smaller than any value.
        const std::string direction =
            std::string(ordering.Descending ? " DESC" : "") + (ordering.NullsFirst ? " NULLS FIRST" : " NULLS LAST");
        // As text 10 would sort before 9, so the numeric value comes first. The text follows as a
        // second term, to separate numbers that become equal when the cast loses digits.
        if (sql.Type.Kind == DataType::Number)
            terms.push_back("CAST(" + sql.Text + " AS NUMERIC)" + direction);
        terms.push_back(sql.Text + direction);
    }
    // The leading space lets the result be appended directly, and without orderings nothing is
    // added.
    return terms.empty() ? "" : " ORDER BY " + Join(terms, ", ");
}

} // namespace quillon::sandbox
