#include "editors/units/routine_call.h"

#include "datagrid/params/params_history.h"
#include "foundation/localized_text.h"
#include "metadata/core/data_types.h"
#include "metadata/core/names.h"
#include "metadata/units/routine.h"

namespace quillon {
namespace {

bool IsExecutable(OracleType type)
{
    using enum OracleType;
    static constexpr OracleType Accepted[]{Integer, Float, String, Date,      Char,        Clob,
                                           Blob,    BFile, Cursor, Timestamp, TimestampTZ, TimestampLTZ};
    return std::ranges::find(Accepted, type) != std::end(Accepted);
}

QString BuildCall(TOraRoutine& routine)
{
    QStringList variables;
    for (const TOraArgumentBase& argument : routine.GetArguments()) {
        if (VariableNameOf(argument) != FunctionResultVariable)
            variables << VariableNameOf(argument);
    }
    return Format("%s(%s);", routine.GetQualifiedName(), variables.join(", "));
}

/// A variable needs the length that a result leaves out.
QString DeclaredType(const QString& type)
{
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
    return argument.ArgumentName->trimmed().isEmpty() ? FunctionResultVariable
                                                      : ':' + QuoteQualifiedName(argument.ArgumentName);
}

TOracleVariables DeclareArgumentVariables(TOraRoutine& routine)
{
    TOracleVariables variables;
    for (const TOraArgumentBase& argument : routine.GetArguments()) {
        const auto type = OracleType(OraArgumentVariableType(argument.DataType));
        if (!IsExecutable(type))
            throw EError(GetLocalizedText("sArgumentNotSupported", "Some arguments types are not supported."));
        variables.Declare(VariableNameOf(argument), type);
    }
    return variables;
}

QString BuildCallBlock(TOraRoutine& routine)
{
    const QString target = dynamic_cast<TOraFunction*>(&routine) ? FunctionResultVariable + " := " : QString();
    return Format("begin\r\n%s%s\r\nend;", target, BuildCall(routine));
}

QString BuildDebugScript(TOraRoutine& routine)
{
    auto* function = dynamic_cast<TOraFunction*>(&routine);
    if (!function)
        return Format("BEGIN\r\n  %s\r\nEND;\r\n/", BuildCall(routine));
    return Format("DECLARE FUNC_RETURN_VALUE %s;\r\nBEGIN\r\n  FUNC_RETURN_VALUE := %s\r\nEND;\r\n/",
                  DeclaredType(function->GetProperties().ReturnType), BuildCall(routine));
}

} // namespace quillon
