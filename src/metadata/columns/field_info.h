#pragma once

#include "metadata/core/data_types.h"

#include <QString>

namespace quillon {

class TOraFieldBase;

/// The settings of one column as a plain value, for a table that is still being designed.
struct TOraFieldInfo {
    QString Name;
    bool IsUserType = false;
    OraDataType DataType = OraDataType::None;
    QString TypeName;
    QString TypeOwner;
    int Length = 0;
    int Scale = 0;
    int Precision = 0;
    bool Nullable = true;
    bool Unique = false;
    QString Comment;
    /// Or the expression of a virtual column; a default that reads NULL is held as empty.
    QString DefaultValue;
    bool Virtual = false;
    bool GeneratedAlways = false;
    bool Identity = false;
    bool DefaultOnNull = false;
    QString IdentityOptions;
    bool ManualIdentity = false;

    bool operator==(const TOraFieldInfo&) const = default;
};

TOraFieldInfo FieldToInfo(TOraFieldBase& field);
/// Through the column's setters, so that what differs becomes a change of it.
void AssignInfoToField(TOraFieldBase& field, const TOraFieldInfo& info, int serverVersion);
/// Whether applying the values would change the column.
bool IsFieldChanged(TOraFieldBase& field, const TOraFieldInfo& info);
/// The server refuses a LOB, BFILE or LONG column in a primary or unique key: the message that says so for the
/// column, or an empty text when its type may be in a key.
QString KeyColumnTypeProblem(const QString& column, OraDataType type);

} // namespace quillon
