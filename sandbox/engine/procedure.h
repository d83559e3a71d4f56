#pragma once

#include "sandbox/engine/statement.h"

namespace quillon::sandbox {

/// The object that a text names: "OWNER.NAME", or a name in the schema.
TObjectName NamedObject(const std::string& text, const std::string& schema);

/// A call of one of the server's procedures, with its arguments matched to the parameters by place or by name.
class TInvocation {
public:
    TInvocation(TStatement& statement, std::map<std::string, TExpression> arguments)
        : Statement(statement), m_arguments(std::move(arguments))
    {
    }

    bool Has(const std::string& parameter) const { return m_arguments.contains(parameter); }
    /// NULL for an argument that was left out; a boolean is 1 or 0.
    TValue In(const std::string& parameter, const TType& type = {}) const;
    std::string Text(const std::string& parameter) const { return In(parameter, DataType::Varchar).Text; }
    /// The last parts of the names that the argument is made of, in their order, as the constants of a package that
    /// are added up; nothing is evaluated.
    TNames NamesIn(const std::string& parameter) const;
    /// The object that a text argument names: "OWNER.NAME", or a name in the caller's schema.
    TObjectName NameIn(const std::string& parameter) const;
    void Out(const std::string& parameter, TValue value, const TType& type) const;
    /// The variable that is passed, for a PL/SQL table.
    TVariable& Variable(const std::string& parameter) const;

    TStatement& Statement;

private:
    const TExpression& Argument(const std::string& parameter) const;

    std::map<std::string, TExpression> m_arguments;
};

/// An object of this type at namespace scope makes a procedure known to blocks.
struct TProcedure {
    /// The parameters' names have blanks between them: "LINE STATUS".
    TProcedure(std::string_view name, std::string_view parameters, std::function<void(TInvocation&)> body);

    /// Reads a call, and carries it out. Any procedure but these is ORA-03001.
    static void Call(TStatement& statement);
    /// Whether a call of this path names anything: a procedure here, or an object, a public synonym or a schema of
    /// the database. What names nothing is a compilation error on a server.
    static bool IsKnown(TStatement& statement, const TNames& path);
};

} // namespace quillon::sandbox
