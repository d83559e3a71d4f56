/*
 * Reads the declaration of a stored unit and records what it offers in the dictionary: subprograms
 * in DBA_PROCEDURES, their parameters in DBA_ARGUMENTS, and object or collection types in the
 * DBA_TYPES family. DescribeUnit makes a describer for a single run, which walks its own copy of
 * the tokens. Subprograms are gathered in memory first and stored at the end, because overload
 * numbers depend on the whole set. A syntax error is recorded as an error of the unit and does not
 * reach the caller.
 */
#include "sandbox/statements/units.h"

namespace quillon::sandbox {
namespace {

/// Reads the declarations of one unit into the dictionary.
class TDescriber {
public:
    // The unit must already be registered as an object: its OBJECT_ID is fetched here without a
    // check that the row exists.
    TDescriber(TStatement& statement, const TObjectName& name, const std::string& type, TTokens tokens)
        : m_statement(statement),
          m_name(name),
          m_type(type),
          m_tokens(tokens),
          m_id((*FindObject(statement, name, type))["OBJECT_ID"])
    {
    }

    // Kinds not named here, such as bodies, gather no subprograms, so Store writes nothing for
    // them.
    void Run()
    {
        if (m_type == "PROCEDURE" || m_type == "FUNCTION")
            m_subprograms.push_back({m_name.Name, Arguments()});
        else if (m_type == "PACKAGE")
            Members(";");
        else if (m_type == "TYPE")
            Type();
        Store();
    }

private:
    // The argument rows hold only what the declaration says; Store adds the owner, the numbers and
    // the names of the unit.
    struct TSubprogram {
        std::string Name;
        std::vector<TFields> Arguments;
    };

    /// A type as a declaration writes it, which may be that of a column.
    TType DeclaredType()
    {
        // A leading name may be a column's path or a type. That shows only at the percent sign, so
        // without one the reader returns here and parses a type.
        const std::size_t start = m_tokens.Position();
        if (m_tokens.AtName()) {
            TNames path = m_tokens.Path();
            // The empty owner keeps ArgumentType from searching for this as a stored or local
            // type.
            if (m_tokens.Accept("% ROWTYPE"))
                return Named({}, "PL/SQL RECORD");
            if (m_tokens.Accept("% TYPE")) {
                // The last part is the column and the rest its table, so in emp.name%TYPE the
                // table is emp. A lone name, as of a variable, has no table and counts as VARCHAR,
                // as does a column that cannot be found.
                const std::string column = path.back();
                path.pop_back();
                const TTablePointer table =
                    path.empty() ? nullptr : m_statement.Catalog.Resolve(path, m_name.Owner).Table;
                return table && table->FindColumn(column) ? table->Columns[*table->FindColumn(column)].Type
                                                          : DataType::Varchar;
            }
        }
        m_tokens.Seek(start);
        // The modifier is dropped from the type; a caller that needs it has to look before
        // calling, as Element does.
        m_tokens.Accept("REF");
        const TType type = ParseType(m_tokens);
        // An object type written without an owner is taken to belong to the owner of the unit, so
        // that later lookups have a full name.
        return type.Kind == DataType::Object && type.ObjectOwner.empty() ? Named(m_name.Owner, type.ObjectName) : type;
    }

    static TType Named(const std::string& owner, const std::string& name)
    {
        TType type(DataType::Object);
        type.ObjectOwner = owner;
        type.ObjectName = name;
        return type;
    }

    // Returns the columns of DBA_ARGUMENTS that depend on the type. User-defined types are
    // reported by owner and name, built-in ones by length, precision and scale.
    TFields ArgumentType()
    {
        // The word is noted before parsing consumes it, because PLS_INTEGER and BINARY_INTEGER are
        // both to be reported as BINARY_INTEGER.
        const std::string written = m_tokens.Peek().Text;
        const TType type = DeclaredType();
        if (type.Kind == DataType::Object && !type.ObjectOwner.empty()) {
            const auto collection = m_statement.Dictionary.Find(
                "DBA_COLL_TYPES", {{"OWNER", type.ObjectOwner}, {"TYPE_NAME", type.ObjectName}});
            const bool stored = m_statement.Catalog.TypeOf({type.ObjectOwner, type.ObjectName}) == "TYPE";
            // Order matters in the choice below: a type declared earlier in this unit wins over a
            // stored one of the same name. What is neither counts as a record, and a stored type
            // without a row in DBA_COLL_TYPES is an object.
            const auto local = m_localTypes.find(type.ObjectName);
            const std::string kind = local != m_localTypes.end()                ? local->second
                                     : !stored                                  ? "PL/SQL RECORD"
                                     : !collection                              ? "OBJECT"
                                     : collection->Text("COLL_TYPE") == "TABLE" ? "TABLE"
                                                                                : "VARRAY";
            // A stored type T appears as TYPE_NAME T. A type T declared in package P appears as
            // TYPE_NAME P with TYPE_SUBNAME T.
            return {{"DATA_TYPE", kind},
                    {"TYPE_OWNER", type.ObjectOwner},
                    {"TYPE_NAME", stored ? type.ObjectName : m_name.Name},
                    {"TYPE_SUBNAME", stored ? "" : type.ObjectName}};
        }
        std::string name = IsOneOf(written, {"PLS_INTEGER", "BINARY_INTEGER"}) ? "BINARY_INTEGER" : type.Name();
        // Removes a one-digit precision with its parentheses, three characters in all:
        // TIMESTAMP(6) WITH TIME ZONE becomes TIMESTAMP WITH TIME ZONE.
        if (const std::size_t open = name.find('('); open != std::string::npos && type.GetFamily() == Family::Date)
            name.erase(open, 3);
        const bool number = type.Kind == DataType::Number;
        return {{"DATA_TYPE", name},
                {"PLS_TYPE", type.Kind == DataType::Boolean ? "BOOLEAN" : name},
                {"DATA_LENGTH", number || type.Length > 0 ? type.ByteLength() : TValue()},
                {"DATA_PRECISION", type.Precision},
                {"DATA_SCALE", type.Scale},
                {"RADIX", number ? 10 : TValue()},
                {"CHARACTER_SET_NAME", DescribeType(type)["CHARACTER_SET_NAME"]}};
    }

    /// The result, if there is one, comes first.
    std::vector<TFields> Arguments()
    {
        std::vector<TFields> arguments;
        // A subprogram without parameters has no parentheses, in which case just a RETURN may
        // follow.
        if (m_tokens.Accept("(")) {
            do {
                // IN OUT is listed before IN; if IN were taken first, OUT would be left to be read
                // as the type.
                const std::string name = m_tokens.Take().Text, mode = m_tokens.AcceptAny({"IN OUT", "IN", "OUT"});
                m_tokens.Accept("NOCOPY");
                // The type has to be read before the text up to the comma or parenthesis, since
                // what remains there is the default value and its presence sets DEFAULTED.
                const TFields type = ArgumentType();
                arguments.push_back(type.With({{"ARGUMENT_NAME", name},
                                               {"POSITION", arguments.size() + 1},
                                               {"IN_OUT", mode == "IN OUT" ? "IN/OUT"
                                                          : mode.empty()   ? "IN"
                                                                           : mode},
                                               {"DEFAULTED", m_tokens.TextUntil({",", ")"}).empty() ? "N" : "Y"}}));
            } while (m_tokens.Accept(","));
            m_tokens.Expect(")");
        }
        // A constructor's RETURN SELF AS RESULT is tested first and adds no row. Another RETURN
        // adds its type in front with position 0, while the parameters keep their positions from
        // 1.
        if (!m_tokens.Accept("RETURN SELF AS RESULT") && m_tokens.Accept("RETURN"))
            arguments.insert(arguments.begin(), ArgumentType().With({{"POSITION", 0}, {"IN_OUT", "OUT"}}));
        return arguments;
    }

    void Members(std::string_view separator)
    {
        // Stopping at the percent sign keeps the TYPE of a %TYPE from looking like a type
        // declaration. For "x t.c%TYPE;" the percent sign and TYPE are taken as word and name,
        // match no branch and are skipped with the rest.
        while (m_tokens.TextUntil({"PROCEDURE", "FUNCTION", "TYPE", "%"}), !m_tokens.AtEnd()) {
            const std::string word = m_tokens.Take().Text, name = m_tokens.Take().Text;
            // The kind is remembered for ArgumentType, so a local type is recognised in the
            // subprograms declared after it.
            if (word == "TYPE")
                m_localTypes[name] = m_tokens.At("IS REF")      ? "REF CURSOR"
                                     : m_tokens.At("IS RECORD") ? "PL/SQL RECORD"
                                                                : "PL/SQL TABLE";
            else if (word != "%")
                m_subprograms.push_back({name, Arguments()});
            // Skips the rest of the declaration, such as the fields of a record. Packages end a
            // member with a semicolon, object types with a comma; the commas between parameters
            // are already consumed by Arguments.
            m_tokens.TextUntil({separator});
        }
    }

    /// An attribute or the element of a collection; a reference to an object type is told by its modifier.
    TFields Element(const std::string& prefix)
    {
        // This has to be asked before DeclaredType consumes the word. The prefix fits the row to
        // its table: ELEM gives ELEM_TYPE_NAME for collections, ATTR gives ATTR_TYPE_NAME for
        // attributes.
        const bool reference = m_tokens.At("REF");
        const TType type = DeclaredType();
        const TFields column = DescribeType(type);
        return {{"OWNER", m_name.Owner},
                {"TYPE_NAME", m_name.Name},
                {prefix + "_TYPE_MOD", reference ? TValue("REF") : TValue()},
                {prefix + "_TYPE_OWNER", type.ObjectOwner},
                {prefix + "_TYPE_NAME", type.Name()},
                {"LENGTH", type.Length > 0 ? type.Length : TValue()},
                {"PRECISION", type.Precision},
                {"SCALE", type.Scale},
                {"CHARACTER_SET_NAME", column["CHARACTER_SET_NAME"]},
                {"CHAR_USED", column["CHAR_USED"]}};
    }

    void Type()
    {
        TDictionary& dictionary = m_statement.Dictionary;
        TFields row{{"OWNER", m_name.Owner}, {"TYPE_NAME", m_name.Name}, {"TYPECODE", "OBJECT"}};
        m_tokens.TextUntil({"AS", "IS", "UNDER"});
        // A subtype's parent without an owner is looked for under the owner of the type itself.
        // Its attributes are not copied, so the count below covers just those declared here.
        if (m_tokens.Take().Text == "UNDER") {
            const TNames parent = m_tokens.Path();
            row = row.With(
                {{"SUPERTYPE_OWNER", parent.size() > 1 ? parent[0] : m_name.Owner}, {"SUPERTYPE_NAME", parent.back()}});
        }
        if (const std::string kind = m_tokens.AcceptAny({"TABLE", "VARRAY", "VARYING ARRAY"}); !kind.empty()) {
            // A nested table has no limit. For VARRAY(10) OF NUMBER the bound is 10 and the kind
            // is stored as VARYING ARRAY.
            const TValue bound = kind == "TABLE" ? TValue() : FromPlainText(m_tokens.Parenthesized(), DataType::Number);
            m_tokens.Expect("OF");
            dictionary.Insert("DBA_COLL_TYPES",
                              Element("ELEM").With(
                                  {{"COLL_TYPE", kind == "TABLE" ? kind : "VARYING ARRAY"}, {"UPPER_BOUND", bound}}));
            // A collection has neither attributes nor methods, so reading ends here and Store
            // finds no subprograms.
            return dictionary.Insert("DBA_TYPES", row.With({{"TYPECODE", "COLLECTION"}}));
        }
        int attributes = 0;
        m_tokens.Accept("OBJECT");
        // Without the parenthesis this is a forward declaration: no attributes are read and
        // INCOMPLETE becomes YES.
        const bool complete = m_tokens.Accept("(");
        while (
            complete
            && !m_tokens.AtAny({"MEMBER", "STATIC", "CONSTRUCTOR", "MAP", "ORDER", "OVERRIDING", "FINAL", "NOT", ")"})
            && !m_tokens.AtEnd()) {
            const std::string name = m_tokens.Take().Text;
            dictionary.Insert("DBA_TYPE_ATTRS", Element("ATTR").With({{"ATTR_NAME", name}, {"ATTR_NO", ++attributes}}));
            m_tokens.TextUntil({",", ")"});
            m_tokens.Accept(",");
        }
        // The modifiers follow the closing parenthesis but are read ahead from a copy, so that
        // Members still starts at the first method.
        TTokens ending = m_tokens;
        ending.TextUntil({")"});
        const std::string modifiers = Upper(ending.Rest());
        // The methods must be gathered before the insert, which stores their number.
        Members(",");
        dictionary.Insert("DBA_TYPES",
                          row.With({{"ATTRIBUTES", attributes},
                                    {"METHODS", m_subprograms.size()},
                                    {"INCOMPLETE", complete ? "NO" : "YES"},
                                    {"FINAL", IsLike(modifiers, "%NOT FINAL%") ? "NO" : "YES"},
                                    {"INSTANTIABLE", IsLike(modifiers, "%NOT INSTANTIABLE%") ? "NO" : "YES"}}));
    }

    void Store()
    {
        const bool members = m_type == "PACKAGE" || m_type == "TYPE";
        std::map<std::string, int> seen;
        int number = 0;
        for (auto& [name, arguments] : m_subprograms) {
            // Only names that occur more than once get an overload number. For P, Q, P the
            // subprogram numbers are 1, 2, 3 and the overloads 1, empty, 2.
            const bool overloaded =
                std::count_if(m_subprograms.begin(), m_subprograms.end(),
                              [&, &wanted = name](const TSubprogram& other) { return other.Name == wanted; })
                > 1;
            const TFields common{{"OWNER", m_name.Owner},
                                 {"OBJECT_ID", m_id},
                                 {"SUBPROGRAM_ID", ++number},
                                 {"OVERLOAD", overloaded ? std::to_string(++seen[name]) : ""}};
            m_statement.Dictionary.Insert("DBA_PROCEDURES", common.With({{"OBJECT_NAME", m_name.Name},
                                                                         {"PROCEDURE_NAME", members ? name : ""},
                                                                         {"OBJECT_TYPE", m_type}}));
            // A member without arguments has one empty row, by which it can be found.
            int sequence = arguments.empty() ? -1 : 0;
            // The count starts at -1 for this placeholder, so its SEQUENCE becomes 0, while real
            // arguments start at 1. A standalone procedure without arguments gets no row.
            if (arguments.empty() && members)
                arguments.push_back({{"POSITION", 1}});
            for (const TFields& argument : arguments)
                m_statement.Dictionary.Insert("DBA_ARGUMENTS",
                                              common.With(argument).With({{"OBJECT_NAME", name},
                                                                          {"PACKAGE_NAME", members ? m_name.Name : ""},
                                                                          {"SEQUENCE", ++sequence}}));
        }
    }

    TStatement& m_statement;
    // This and the type refer to the caller's objects, which must outlive the describer.
    const TObjectName& m_name;
    const std::string& m_type;
    TTokens m_tokens;
    TValue m_id;
    std::vector<TSubprogram> m_subprograms;
    std::map<std::string, std::string> m_localTypes;
};

} // namespace

void DescribeUnit(TStatement& statement, const TObjectName& name, const std::string& type, TTokens tokens)
{
    // For subprograms and packages nothing is inserted until reading has succeeded, so a failure
    // leaves just the error entry.
    try {
        TDescriber(statement, name, type, tokens).Run();
    } catch (const EServerError&) {
        SetErrors(statement, name, type,
                  {{1, 1, "PLS-00103: Encountered a symbol that does not belong in a declaration"}});
    }
}

} // namespace quillon::sandbox
