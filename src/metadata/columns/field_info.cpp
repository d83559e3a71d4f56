#include "metadata/columns/field_info.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/core/versions.h"
#include "metadata/tables/table.h"

namespace quillon {
namespace {

// A column and its description hold these under the same names, so that one copy serves both directions.

/// The sizes that the type takes; the others are not copied.
template <typename From, typename To>
void CopyTakenSizes(OraDataType type, From& from, To& to)
{
    if (OraDataTypeHasLength(type))
        to.Length = from.Length;
    if (OraDataTypeHasPrecision(type))
        to.Precision = from.Precision;
    if (OraDataTypeHasScale(type))
        to.Scale = from.Scale;
}

/// How the value of the column comes about when it is not given.
template <typename From, typename To>
void CopyGeneration(From& from, To& to)
{
    to.Virtual = from.Virtual;
    to.GeneratedAlways = from.GeneratedAlways;
    to.DefaultOnNull = from.DefaultOnNull;
    to.IdentityOptions = from.IdentityOptions;
}

} // namespace

TOraFieldInfo FieldToInfo(TOraFieldBase& field)
{
    TOraFieldInfo info;
    info.Name = field.GetName();
    info.IsUserType = field.UserDefinedType;
    info.DataType = field.DataType;
    CopyTakenSizes(field.DataType, field, info);
    if (info.IsUserType) {
        info.TypeName = field.DataTypeName;
        info.TypeOwner = field.TypeOwner;
    }
    info.Nullable = field.Nullable;
    info.Unique = field.Unique;
    info.Comment = field.GetComment();
    const QString defaultValue = field.DefaultValue->trimmed();
    info.DefaultValue = SameText(defaultValue, "NULL") ? QString() : defaultValue;
    CopyGeneration(field, info);
    info.ManualIdentity = field.Identity;
    const auto* column = dynamic_cast<const TOraTableField*>(&field);
    info.Identity = field.Identity || (column && column->AutoIncrement);
    return info;
}

void AssignInfoToField(TOraFieldBase& field, const TOraFieldInfo& info, int serverVersion)
{
    if (field.GetName() != info.Name)
        field.SetName(info.Name);
    field.UserDefinedType = info.IsUserType;
    field.DataType = info.DataType;
    // A size that the type does not take is left alone, so that it does not count as a change of the column.
    const OraDataType type = info.DataType;
    CopyTakenSizes(type, info, field);
    if (info.IsUserType) {
        field.DataTypeName = info.TypeName;
        field.TypeOwner = info.TypeOwner;
    } else if (OraDataTypeFromColumnType(field.DataTypeName) != type) {
        field.DataTypeName = FormatOraDataType(type);
    }
    field.Nullable = info.Nullable;
    field.Unique = info.Unique;
    if (field.GetComment() != info.Comment)
        field.SetComment(info.Comment);
    // An identity takes no default of its own; the one that the server keeps for it stays.
    if (!info.ManualIdentity)
        field.SetDefaultValue(info.DefaultValue);
    else if (!field.Identity)
        field.SetDefaultValue({});
    CopyGeneration(info, field);
    // From release 12 on an identity is a column of its own kind; before, a sequence and a trigger stand for it.
    if (serverVersion >= Oracle12c)
        field.Identity = info.Identity && info.ManualIdentity;
    if (auto* column = dynamic_cast<TOraTableField*>(&field))
        column->AutoIncrement = info.Identity;
}

bool IsFieldChanged(TOraFieldBase& field, const TOraFieldInfo& info)
{
    return FieldToInfo(field) != info;
}

QString KeyColumnTypeProblem(const QString& column, OraDataType type)
{
    if (OraDataTypeCanBeKey(type))
        return {};
    return FormatLocalizedText("sKeyColumnTypeRefused",
                               "The column %s is of type %s, which cannot be part of a primary or unique key.", column,
                               FormatOraDataType(type));
}

} // namespace quillon
