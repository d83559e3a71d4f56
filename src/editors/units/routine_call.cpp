/*
 * Turns a routine's argument list into the text and the bind variables that run it.
 * `VariableNameOf` names each variable for the call block and for the declarations alike, so the
 * two always match. The block for execution assigns a function's result to a bind variable, while
 * the script for the debugger keeps it in a local PL/SQL variable, which needs a declared type.
 * Apart from these, one function gives the ALTER statements that recompile an object with debug
 * information.
 */
#include "editors/units/routine_call.h"

#include "datagrid/params/params_history.h"
#include "foundation/localized_text.h"
#include "metadata/core/data_types.h"
#include "metadata/core/names.h"
#include "metadata/units/routine.h"
#include "server/explorer_object.h"

namespace quillon {
namespace {

bool IsExecutable(OracleType type)
{
    using enum OracleType;
    static constexpr OracleType Accepted[]{Integer, Float, String, Date,      Char,        Clob,
                                           Blob,    BFile, Cursor, Timestamp, TimestampTZ, TimestampLTZ};
    return std::ranges::find(Accepted, type) != std::end(Accepted);
}

QStringList ArgumentVariables(TOraRoutine& routine)
{
    // A function's result is left out because it stands to the left of the assignment and not
    // between the parentheses.
    QStringList variables;
    for (const TOraArgumentBase& argument : routine.GetArguments()) {
        if (VariableNameOf(argument) != FunctionResultVariable)
            variables << VariableNameOf(argument);
    }
    return variables;
}

/// A variable needs the length that a result leaves out.
QString DeclaredType(const QString& type)
{
    // PL/SQL rejects a VARCHAR2 variable without a length, so that type becomes `VARCHAR2(32767)`.
    // A type that is not listed, such as NUMBER, passes unchanged.
    static const QHash<QString, QString> Declared{{"VARCHAR2", "VARCHAR2(32767)"},
                                                  {"NVARCHAR2", "NVARCHAR2(16383)"},
                                                  {"RAW", "RAW(32767)"},
                                                  {"REF CURSOR", "SYS_REFCURSOR"},
                                                  {"PL/SQL BOOLEAN", "BOOLEAN"}};
    return Declared.value(type, type);
}

} // namespace

QString VariableNameOf(const TOraArgumentBase& argument)
{
    // An argument with a blank name is taken for the function's result.
    return argument.ArgumentName->trimmed().isEmpty() ? FunctionResultVariable
                                                      : ':' + QuoteQualifiedName(argument.ArgumentName);
}

TOracleVariables DeclareArgumentVariables(TOraRoutine& routine)
{
    TOracleVariables variables;
    for (const TOraArgumentBase& argument : routine.GetArguments()) {
        const auto type = OracleType(OraArgumentVariableType(argument.DataType));
        // One unsupported argument stops the whole call. The editor declares the variables before
        // it asks for values, so the user has not filled in anything in vain.
        if (!IsExecutable(type))
            throw EError(GetLocalizedText("sArgumentNotSupported", "Some arguments types are not supported."));
        variables.Declare(VariableNameOf(argument), type);
    }
    return variables;
}

QString BuildCallBlock(TOraRoutine& routine)
{
    // For a procedure the target is empty and the call stands alone. Without arguments the
    // parentheses stay empty, which PL/SQL accepts.
    const QString target = dynamic_cast<TOraFunction*>(&routine) ? FunctionResultVariable + " := " : QString();
    return Format("begin\r\n%s%s(%s);\r\nend;", target, routine.GetQualifiedName(),
                  ArgumentVariables(routine).join(", "));
}

QString BuildDebugScript(TOraRoutine& routine)
{
    auto* function = dynamic_cast<TOraFunction*>(&routine);
    return BuildDebugScript(routine.GetQualifiedName(), ArgumentVariables(routine),
                            function ? *function->GetProperties().ReturnType : QString());
}

QString BuildDebugScript(const QString& qualifiedName, const QStringList& variables, const QString& resultType)
{
    // The semicolon belongs to the call, so the formats below add none after it.
    const QString call = Format("%s(%s);", qualifiedName, variables.join(", "));
    if (resultType.isEmpty())
        return Format("BEGIN\r\n  %s\r\nEND;\r\n/", call);
    return Format("DECLARE FUNC_RETURN_VALUE %s;\r\nBEGIN\r\n  FUNC_RETURN_VALUE := %s\r\nEND;\r\n/",
                  DeclaredType(resultType), call);
}

QStringList BuildCompileDebugStatements(const TExplorerObject& object)
{
    using enum ObjectKind;
    static const QHash<ObjectKind, QString> Words{
        {Procedure, "PROCEDURE"}, {Function, "FUNCTION"},   {Trigger, "TRIGGER"}, {DatabaseTrigger, "TRIGGER"},
        {Package, "PACKAGE"},     {PackageBody, "PACKAGE"}, {ObjectType, "TYPE"}, {ObjectTypeBody, "TYPE"}};
    // A kind that is not in the table gives an empty word, and with it the empty list at the end.
    const QString word = Words.value(object.Kind);
    const QString head = Format("ALTER %s %s COMPILE DEBUG", word, object.GetQualifiedName());
    // The body kinds share the word of their specification, so both parts are recompiled whichever
    // was asked for. The specification goes first, as the body compiles against it: a package body
    // S.P gives `ALTER PACKAGE S.P COMPILE DEBUG SPECIFICATION;` and then the same with `BODY;`.
    if (word == u"PACKAGE" || word == u"TYPE")
        return {head + " SPECIFICATION;", head + " BODY;"};
    return word.isEmpty() ? QStringList() : QStringList{head + u';'};
}

} // namespace quillon
