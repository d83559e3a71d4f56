/*
 * Reads the arguments and return types of stand-alone procedures and functions and renders
 * argument lists as text. One helper builds the argument query, and the single and bulk loads
 * differ in the conditions they hand it. A function's return type comes from the same view through
 * an extra property set, added after the inherited ones so that the source stays set 0.
 */
#include "metadata/units/routine.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registrations[] = {RegisterKind<TOraProcedures>(), RegisterKind<TOraFunctions>()};

// Starts at FROM, so that the single and bulk queries can put their own column lists before it.
// Position 0 is the return value, and level 0 leaves out the parts of a composite type.
const QString ReturnValueRows =
    QStringLiteral("FROM SYS.ALL_ARGUMENTS WHERE POSITION = 0 AND DATA_LEVEL = 0 AND PACKAGE_NAME IS NULL");

} // namespace

QString TOraArgumentBase::GetModeAndTypeText() const
{
    // IN and NUMBER give "IN NUMBER"; the outer trim removes the blank that an empty mode or type
    // would leave.
    return (InOut->trimmed() + u' ' + *DataType).trimmed();
}

TOraListQuery TOraArgumentsBase::Query(const QString& conditions) const
{
    // CHAR_LENGTH and CHAR_USED are requested from Oracle 9i on, as older servers would reject the
    // unknown columns. ParentName names the column that holds the routine an argument belongs to.
    return {.SQL = Format("SELECT OWNER, OBJECT_NAME, POSITION, ARGUMENT_NAME, PACKAGE_NAME, OVERLOAD, DATA_LEVEL, "
                          "DATA_TYPE, DEFAULT_VALUE, DEFAULT_LENGTH, IN_OUT, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, "
                          "RADIX, CHARACTER_SET_NAME, TYPE_OWNER, TYPE_NAME, TYPE_SUBNAME, TYPE_LINK, PLS_TYPE%s "
                          "FROM SYS.ALL_ARGUMENTS WHERE %s",
                          ServerVersion() >= Oracle9i ? ", CHAR_LENGTH, CHAR_USED" : "", conditions),
            .Name = "ARGUMENT_NAME",
            .ParentName = "OBJECT_NAME"};
}

TOraListQuery TOraArgumentsBase::BuildLoadSQL() const
{
    const QString objectID = GetParent()->GetObjectID();
    // Without an object ID there is nothing to select by, so the query stays empty.
    if (objectID.isEmpty())
        return {};
    return Query(Format("OBJECT_ID = %d AND DATA_LEVEL = 0 ORDER BY SEQUENCE", objectID.toLongLong()));
}

TOraListQuery TOraArgumentsBase::BuildBulkLoadSQL() const
{
    // Needs the package test that the single load can do without: a packaged subprogram has its
    // own name in OBJECT_NAME and could be taken for a stand-alone routine. An object ID already
    // excludes it.
    return Query(Format("DATA_LEVEL = 0 AND PACKAGE_NAME IS NULL %sORDER BY OWNER, OBJECT_NAME, SEQUENCE",
                        SchemaFilter("AND OWNER IN (%s) ")));
}

QString TOraRoutine::GetArgumentsText()
{
    QString text;
    // Two arguments come out as "A IN NUMBER DEFAULT 1," and, on a new line indented by two
    // blanks, "B OUT DATE". The DEFAULT part is left out when the default is empty.
    for (const TOraArgumentBase& argument : GetArguments()) {
        QString entry = argument.GetName();
        AppendWideWithSeparator(entry, argument.GetModeAndTypeText(), " ");
        if (!argument.DefaultValue->isEmpty())
            AppendWideWithSeparator(entry, "DEFAULT " + *argument.DefaultValue, " ");
        AppendWideWithSeparator(text, entry, ",\r\n  ");
    }
    return text;
}

QString TOraRoutine::GetArgumentNamesText()
{
    QString text;
    for (const TOraArgumentBase& argument : GetArguments())
        AppendWideWithSeparator(text, argument.GetName(), ", ");
    return text;
}

std::unique_ptr<TOraScriptGeneratorBase> TOraRoutine::CreateScriptGenerator()
{
    return std::make_unique<TOraRoutineScript>(*this);
}

TPropertySets TOraFunctionProperties::GetPropertySetSQL() const
{
    TPropertySets sets = TOraRoutineProperties::GetPropertySetSQL();
    // Optional, so a function without such a row still loads.
    sets.push_back({.SQL = FormatSQL("SELECT DATA_TYPE %s AND OBJECT_NAME = '%s' AND OWNER = '%s'", ReturnValueRows,
                                     ItemName(), ItemOwner()),
                    .Need = Rows::Optional});
    return sets;
}

TPropertySets TOraFunctionProperties::GetBulkPropertySetSQL() const
{
    TPropertySets sets = TOraRoutineProperties::GetBulkPropertySetSQL();
    // Selects owner and name as well, because its rows belong to many functions and must be
    // matched to them.
    sets.push_back({.SQL = Format("SELECT OWNER, OBJECT_NAME, DATA_TYPE %s %s", ReturnValueRows,
                                  SchemaFilter("AND OWNER IN (%s)")),
                    .Name = "OBJECT_NAME"});
    return sets;
}

} // namespace quillon
