/*
 * Stores PL/SQL units as source rows in the dictionary and looks over their tokens for
 * dependencies and a few errors. On CREATE, StoreUnit writes the text, CompileUnit joins the rows
 * again and hands them to TReview, and the subprograms are described if that left no errors. ALTER
 * with COMPILE repeats only the middle step on what is already stored. TReview walks the tokens
 * once, adds dependencies to the dictionary as it meets them, and gives its errors back to
 * CompileUnit, which records them.
 */
#include "sandbox/statements/units.h"

namespace quillon::sandbox {
namespace {

/// Looks through the source of one unit.
class TReview {
public:
    TReview(TStatement& statement, const TObjectName& name, const std::string& type, std::string source)
        : m_statement(statement), m_name(name), m_type(type), m_text(std::move(source)), m_tokens(m_text.Read())
    {
        // Counts the whole text before the walk, so that Name can tell whether a word occurs again
        // further down.
        for (const TToken& token : m_text.Tokens)
            ++m_uses[token.Text];
    }

    // A misplaced symbol or a missing end is returned alone, and what Name has gathered in
    // m_errors is dropped. Dependencies added up to then stay.
    std::vector<TCompileError> Run()
    {
        // Holds the word before each open parenthesis. In EXTRACT(YEAR FROM D) the innermost entry
        // is EXTRACT, so D after FROM is not taken for a table.
        TNames calls;
        for (std::string previous; !m_tokens.AtEnd();) {
            if (m_tokens.AtName() && previous != ".") {
                previous = Name(previous, !calls.empty() && IsOneOf(calls.back(), {"EXTRACT", "TRIM"}));
                continue;
            }
            const TToken& token = m_tokens.Take();
            if (token.Kind == TokenKind::Invalid
                || (token.Kind == TokenKind::Symbol && token.Text == ")" && calls.empty()))
                return {Unexpected(token)};
            if (token.Kind == TokenKind::Symbol && token.Text == "(")
                calls.push_back(previous);
            else if (token.Kind == TokenKind::Symbol && token.Text == ")")
                calls.pop_back();
            // A string leaves a quote mark as the previous word; otherwise the literal 'FROM'
            // would make the next name look like a table.
            const bool isLiteral = token.Kind == TokenKind::String || token.Kind == TokenKind::NationalString;
            // INSERT and FOR are joined with the token after them. INSERT INTO is what Name looks
            // for, and FOR UPDATE differs from UPDATE, so a name after it is not read as the table
            // of an update.
            previous = isLiteral                              ? "'"
                       : IsOneOf(previous, {"INSERT", "FOR"}) ? previous + " " + token.Text
                                                              : token.Text;
        }
        if (!calls.empty() || !EndsProperly())
            return {Unexpected(m_tokens.Peek())};
        return m_errors;
    }

private:
    /// Reads a name, and gives its last word.
    std::string Name(const std::string& previous, bool fromIsAnArgument)
    {
        const TToken& first = m_tokens.Peek();
        TNames path{m_tokens.Take().Text};
        while (m_tokens.At(".") && m_tokens.AtName(1) && m_tokens.Accept("."))
            path.push_back(m_tokens.Take().Text);
        if (Resolve(path) || first.Offset == 0)
            return path.back();
        const bool isTable = (previous == "FROM" && !fromIsAnArgument) || IsOneOf(previous, {"JOIN", "INSERT INTO"})
                             || (previous == "UPDATE" && m_inBody);
        const bool startsStatement = m_inBody && IsOneOf(previous, {";", "BEGIN", "THEN", "LOOP"});
        // A name that is used once is declared nowhere.
        const bool isCall = startsStatement && (m_tokens.At(";") || (previous != "THEN" && m_tokens.At("(")));
        const bool isAssigned = startsStatement && m_tokens.At(":=") && path.size() == 1;
        // Only the first word is compared, so DBMS_X.Y passes even if the catalog has no such
        // package. The statement words are listed because they too can stand where a call would.
        const bool isKnown =
            path[0].starts_with("DBMS_") || path[0].starts_with("UTL_")
            || IsOneOf(path[0], {"SYS", "DUAL", "COMMIT", "ROLLBACK", "RETURN", "EXIT", "CONTINUE", "RAISE", "END",
                                 "IF", "ELSIF", "WHILE", "CASE", "WHEN", "RAISE_APPLICATION_ERROR"});
        // A missing table is reported however often it is named, but a call or an assigned
        // variable only if its first word occurs once in the unit.
        if (isTable && !isKnown && !IsNamedQuery(path[0]))
            m_errors.push_back(At(first, "PL/SQL: ORA-00942: table or view does not exist"));
        else if ((isCall || isAssigned) && !isKnown && m_uses[path[0]] == 1)
            m_errors.push_back(At(first, "PLS-00201: identifier '" + Join(path, ".") + "' must be declared"));
        // Never reset, so all that follows the first BEGIN counts as body, nested blocks included.
        m_inBody |= path[0] == "BEGIN";
        return path.back();
    }

    bool IsNamedQuery(const std::string& name) const
    {
        const auto& all = m_text.Tokens;
        return std::adjacent_find(
                   all.begin(), all.end(),
                   [&](const TToken& token, const TToken& next) { return token.Text == name && next.Text == "AS"; })
               != all.end();
    }

    /// Whether the path starts with the name of an object, on which the unit then depends.
    bool Resolve(const TNames& path)
    {
        TCatalog& catalog = m_statement.Catalog;
        // Tries one word, then two. In a unit of HR, the path PAY.RUN is looked up as HR.PAY, then
        // PUBLIC.PAY, and at last as RUN owned by PAY. The first object found is the only
        // dependency added.
        for (std::size_t length = 1; length <= std::min<std::size_t>(path.size(), 2); ++length) {
            const TNames start(path.begin(), path.begin() + length);
            const TObjectName written{length == 2 ? path[0] : m_name.Owner, start.back()};
            for (const TObjectName& object : {written, TObjectName{"PUBLIC", start.back()}})
                if ((length == 1 || object == written) && !catalog.TypeOf(object).empty())
                    return AddDependency(m_statement, m_name, m_type, object), true;
            if (catalog.Resolve(start, m_name.Owner).Table)
                return true;
        }
        return false;
    }

    bool EndsProperly() const
    {
        const auto back = [&](std::size_t distance) {
            return m_text.Tokens.size() > distance ? m_text.Tokens.rbegin()[distance].Text : "";
        };
        const bool isExternal = m_uses.contains("LANGUAGE") || m_uses.contains("EXTERNAL") || m_uses.contains("CALL")
                                || m_uses.contains("AGGREGATE") || m_uses.contains("WRAPPED");
        // Accepts END; and END PAY; as the finish. END IF; and END LOOP; close only an inner
        // statement, so they do not count.
        return m_type == "TYPE" || isExternal
               || (back(1) == ";" && (back(2) == "END" || (back(3) == "END" && !IsOneOf(back(2), {"IF", "LOOP"}))));
    }

    TCompileError At(const TToken& token, const std::string& text) const
    {
        const std::string_view before = std::string_view(m_text.Sql).substr(0, token.Offset);
        return {1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
                static_cast<int>(before.size() - (before.rfind('\n') + 1)) + 1, text};
    }

    TCompileError Unexpected(const TToken& token) const
    {
        return At(token, "PLS-00103: Encountered the symbol "
                             + Quoted(token.Kind == TokenKind::End ? "end-of-file" : token.Text));
    }

    TStatement& m_statement;
    const TObjectName& m_name;
    const std::string& m_type;
    // Has to stay above m_tokens: members are initialised in the order of their declaration, and
    // m_tokens is read from this text.
    const TSqlText m_text;
    TTokens m_tokens;
    std::map<std::string, int> m_uses;
    bool m_inBody = false;
    std::vector<TCompileError> m_errors;
};

TFields UnitKey(const TObjectName& name, const std::string& type)
{
    return {{"OWNER", name.Owner}, {"NAME", name.Name}, {"TYPE", type}};
}

void CreateUnit(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const std::size_t afterNoun = tokens.Position();
    const TObjectName name = statement.TargetName();
    // A copy, since the seeks below move the statement's own tokens and DescribeUnit has to start
    // right after the name.
    const TTokens afterName = tokens;
    // The server keeps the text from the noun on, with blanks in the place of the owner.
    tokens.Seek(afterName.Position() - 1);
    const std::size_t nameOffset = tokens.Peek().Offset;
    tokens.Seek(afterNoun);
    const std::size_t ownerOffset = tokens.Peek().Offset;
    tokens.Seek(afterNoun - Split(statement.Noun, ' ').size());
    const std::size_t start = tokens.Peek().Offset;
    // For PROCEDURE HR.PAY the three characters HR. turn into three blanks, so the columns of
    // errors on that line stay true. Without an owner both offsets are equal and nothing is
    // replaced.
    StoreUnit(statement, name,
              tokens.Rest().replace(ownerOffset - start, nameOffset - ownerOffset, nameOffset - ownerOffset, ' '));
    CompileUnit(statement, name, statement.Noun);
    if (!statement.Result.CompiledWithErrors)
        DescribeUnit(statement, name, statement.Noun, afterName);
}

void AlterUnit(TStatement& statement)
{
    const TObjectName name = ExistingTarget(statement);
    if (!statement.Tokens.Accept("COMPILE"))
        Unimplemented("this change of a unit", statement.Tokens.Peek().Offset);
    Recompile(statement, name);
}

const TStatementHandler handlers[] = {
    {"CREATE PROCEDURE", CreateUnit},    {"CREATE FUNCTION", CreateUnit}, {"CREATE PACKAGE", CreateUnit},
    {"CREATE PACKAGE BODY", CreateUnit}, {"CREATE TYPE", CreateUnit},     {"CREATE TYPE BODY", CreateUnit},
    {"ALTER PROCEDURE", AlterUnit},      {"ALTER FUNCTION", AlterUnit},   {"ALTER PACKAGE", AlterUnit},
    {"ALTER TYPE", AlterUnit},
};

} // namespace

void StoreUnit(TStatement& statement, const TObjectName& name, const std::string& source)
{
    const std::string& type = statement.Noun;
    if (const auto old = FindObject(statement, name, type); old && statement.Has("OR REPLACE")) {
        statement.Dictionary.Delete("DBA_ARGUMENTS", {{"OBJECT_ID", (*old)["OBJECT_ID"]}});
        // The object's own row and the grants on it survive a replacement, so the unit keeps its
        // OBJECT_ID.
        for (const TTablePointer& view : statement.Dictionary.ViewsOf(type))
            if (!IsOneOf(view->Name, {"DBA_OBJECTS", "DBA_TAB_PRIVS", "DBA_CODE_ROLE_PRIVS"}))
                DeleteRowsOf(statement, view->Name, name, type);
    } else {
        CreateObject(statement, name, type);
    }
    statement.Dictionary.Insert("DBA_PLSQL_OBJECT_SETTINGS", UnitKey(name, type));
    const TNames lines = Split(source, '\n');
    // Each row but the last keeps its line break, so joining the rows in CompileUnit gives back
    // the same text.
    for (std::size_t line = 1; line <= lines.size(); ++line)
        statement.Dictionary.Insert(
            "DBA_SOURCE",
            UnitKey(name, type).With({{"LINE", line}, {"TEXT", lines[line - 1] + (line < lines.size() ? "\n" : "")}}));
}

void CompileUnit(TStatement& statement, const TObjectName& name, const std::string& type)
{
    std::string source;
    for (const TFields& line : statement.Dictionary.Select("DBA_SOURCE", UnitKey(name, type), "LINE"))
        source += line.Text("TEXT");
    // Must come before the review, which adds the new dependencies while it runs.
    DeleteRowsOf(statement, "DBA_DEPENDENCIES", name, type);
    std::vector<TCompileError> errors =
        source.empty() ? std::vector<TCompileError>() : TReview(statement, name, type, source).Run();
    // For PACKAGE BODY the catalog has to give PACKAGE under this name. If not, this error takes
    // the place of all that the review found.
    if (type.ends_with(" BODY") && statement.Catalog.TypeOf(name) + " BODY" != type)
        errors = {{1, 14, "PLS-00304: cannot compile body of '" + name.Name + "' without its specification"}};
    SetErrors(statement, name, type, errors);
}

void Recompile(TStatement& statement, const TObjectName& name)
{
    const bool debug = statement.Tokens.Accept("DEBUG");
    const std::string part = statement.Tokens.AcceptAny({"BODY", "SPECIFICATION"});
    const std::string& type = statement.Noun;
    // For a package, COMPILE alone takes PACKAGE and then PACKAGE BODY, SPECIFICATION only the
    // first and BODY only the second. A unit that is not there is passed over, unless BODY was
    // asked for by name.
    for (const std::string& unit : part == "BODY" ? TNames{type + " BODY"}
                                   : part.empty() ? TNames{type, type + " BODY"}
                                                  : TNames{type}) {
        if (FindObject(statement, name, unit)) {
            CompileUnit(statement, name, unit);
            statement.Dictionary.Update("DBA_PLSQL_OBJECT_SETTINGS", UnitKey(name, unit),
                                        {{"PLSQL_DEBUG", debug ? "TRUE" : "FALSE"}});
        } else if (part == "BODY") {
            throw EServerError(Ora::NoSuchObject, {name.Name});
        }
    }
}

} // namespace quillon::sandbox
