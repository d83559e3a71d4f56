/*
 * Holds the server procedures that blocks can call, and runs them. A TProcedure object registers a
 * body under a name; Call parses one call from the statement's tokens, pairs each argument
 * expression with a parameter and passes them to the body as a TInvocation. No argument is
 * evaluated until the body asks for it, and results go back through Out or Variable. IsKnown only
 * tells whether a path names something.
 */
#include "sandbox/engine/procedure.h"

namespace quillon::sandbox {
namespace {

struct TEntry {
    TNames Parameters;
    std::function<void(TInvocation&)> Body;
};

std::map<std::string, TEntry>& Procedures()
{
    static std::map<std::string, TEntry> procedures;
    return procedures;
}

[[noreturn]] void ThrowWrongArguments(const std::string& about)
{
    throw EServerError(Ora::CompilationError,
                       {"1", "1", "PLS-00306: wrong number or types of arguments (" + about + ")"});
}

} // namespace

TObjectName NamedObject(const std::string& text, const std::string& schema)
{
    const TSqlText sql(text);
    // Text that does not begin with a name is taken whole as the object's name. Of a path, the
    // first part is the owner and the last the object, so "A.B" gives A and B.
    const TNames path = sql.Read().AtName() ? sql.Read().Path() : TNames{sql.Sql};
    return {path.size() > 1 ? path.front() : schema, path.back()};
}

const TExpression& TInvocation::Argument(const std::string& parameter) const
{
    if (!Has(parameter))
        ThrowWrongArguments(parameter);
    return m_arguments.at(parameter);
}

TObjectName TInvocation::NameIn(const std::string& parameter) const
{
    return NamedObject(Text(parameter), Statement.Session.Schema);
}

TNames TInvocation::NamesIn(const std::string& parameter) const
{
    TNames names;
    // Visits a node before its operands, and these in order: "P.A + P.B" gives A, B.
    const std::function<void(const TExpression&)> collect = [&](const TExpression& expression) {
        if (expression.Kind == TExpression::Form::Name && !expression.Path.empty())
            names.push_back(expression.Path.back());
        for (const TExpression& operand : expression.Operands)
            collect(operand);
    };
    if (Has(parameter))
        collect(Argument(parameter));
    return names;
}

TValue TInvocation::In(const std::string& parameter, const TType& type) const
{
    if (!Has(parameter))
        return {};
    // The expression is evaluated anew at each call, so a body that needs the value twice should
    // keep it.
    const TTypedValue value = Statement.Evaluate(Argument(parameter));
    return Convert(value.Value, value.Type, type, Statement.Session.Nls);
}

void TInvocation::Out(const std::string& parameter, TValue value, const TType& type) const
{
    // Unlike In, this throws PLS-00306 for an argument that was left out, so a body must test Has
    // before it sets an optional one.
    Statement.Assign(Argument(parameter), {std::move(value), type});
}

TVariable& TInvocation::Variable(const std::string& parameter) const
{
    TVariable* variable = Statement.Variables.Find(Argument(parameter));
    if (!variable)
        ThrowWrongArguments(parameter);
    return *variable;
}

TProcedure::TProcedure(std::string_view name, std::string_view parameters, std::function<void(TInvocation&)> body)
{
    Procedures()[std::string(name)] = {Split(parameters, ' '), std::move(body)};
}

void TProcedure::Call(TStatement& statement)
{
    TTokens& tokens = statement.Tokens;
    const std::size_t offset = tokens.Peek().Offset;
    TNames path = tokens.Path();
    if (path.size() > 1 && path.front() == "SYS")
        path.erase(path.begin());
    const std::string name = Join(path, ".");
    const auto procedure = Procedures().find(name);
    if (procedure == Procedures().end())
        Unimplemented("running " + name, offset);

    const TNames& parameters = procedure->second.Parameters;
    std::map<std::string, TExpression> arguments;
    if (tokens.Accept("(") && !tokens.Accept(")")) {
        do {
            // A name followed by "=>" picks its parameter; otherwise the number of arguments so
            // far does. With the parameters "LINE STATUS", (x, STATUS => y) puts x in LINE, as
            // none came before it. Parameters left out are not reported here; the body finds out
            // through Has.
            const std::string parameter = tokens.At("=>", 1)                     ? tokens.Take().Text
                                          : arguments.size() < parameters.size() ? parameters[arguments.size()]
                                                                                 : "";
            if (!Contains(parameters, parameter))
                ThrowWrongArguments(name);
            tokens.Accept("=>");
            arguments[parameter] = ParseExpression(tokens);
        } while (tokens.Accept(","));
        tokens.Expect(")");
    }
    // The whole call is parsed before the body runs, so a syntax error in it comes before any
    // effect.
    tokens.ExpectEnd();
    TInvocation invocation(statement, std::move(arguments));
    procedure->second.Body(invocation);
}

bool TProcedure::IsKnown(TStatement& statement, const TNames& path)
{
    if (path.empty())
        return false;
    const std::string& first = path.front();
    const std::string name = Join(path, ".");
    const auto& all = Procedures();
    // One procedure makes its whole package known: with only "P.A" registered, "P.B" passes here,
    // and Call then reports it as unimplemented.
    const auto here = all.lower_bound(first);
    if (all.contains(name) || all.contains(name.substr(name.starts_with("SYS.") ? 4 : 0))
        || (here != all.end() && here->first.starts_with(first + ".")))
        return true;
    TCatalog& catalog = statement.Catalog;
    // A schema counts only when a further part follows its name.
    return !catalog.TypeOf({statement.Session.Schema, first}).empty() || !catalog.TypeOf({"PUBLIC", first}).empty()
           || (path.size() > 1 && statement.Dictionary.Has("DBA_USERS", {{"USERNAME", first}}));
}

} // namespace quillon::sandbox
