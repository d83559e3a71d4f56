#pragma once

#include <QList>
#include <QString>

namespace quillon {

/// The SQL data types: Oracle's own up to IntervalDayToSecond, then the ANSI names.
enum class OraDataType : quint8 {
    None = 0,
    Char,
    Varchar2,
    NChar,
    NVarchar2,
    Number,
    Date,
    Long,
    Raw,
    LongRaw,
    RowId,
    Blob,
    Clob,
    NClob,
    BFile,
    URowId,
    Float,
    BinaryInteger,
    BinaryFloat,
    BinaryDouble,
    Timestamp,
    TimestampWithTimeZone,
    TimestampWithLocalTimeZone,
    IntervalYearToMonth,
    IntervalDayToSecond,
    Character,
    AnsiChar,
    CharacterVarying,
    CharVarying,
    NationalCharacter,
    NationalChar,
    AnsiNChar,
    NationalCharacterVarying,
    NationalCharVarying,
    NCharVarying,
    Numeric,
    Decimal,
    Integer,
    Int,
    SmallInt,
    AnsiFloat,
    DoublePrecision,
    Real = 42,
};

/// The sizes that a type may take; -1 is "not stated".
struct TOraTypeSize {
    int Length = -1;
    int Precision = -1;
    int Scale = -1; ///< also the digits of fractional seconds
    bool CharSemantics = false;
};

/// The SQL text of a type; without sizes, its name.
QString FormatOraDataType(OraDataType type, const TOraTypeSize& size = {});
/// The type of a name, in any case; None when there is none.
OraDataType OraDataTypeFromName(const QString& name);
/// The type of a dictionary text such as "TIMESTAMP(6) WITH TIME ZONE".
OraDataType OraDataTypeFromColumnType(const QString& text);

bool OraDataTypeHasLength(OraDataType type);
bool OraDataTypeHasPrecision(OraDataType type);
bool OraDataTypeHasScale(OraDataType type);
bool IsOraBuiltInDataType(OraDataType type);
/// Whether a column of the type may be in a primary or unique key: LOBs, BFILE and the LONG types may not.
bool OraDataTypeCanBeKey(OraDataType type);

/// What an editor allows for the size and the scale of a type.
struct TOraTypeLimits {
    int DefaultSize = 0;
    int MinSize = 0;
    int MaxSize = 0;
    int MinScale = 0;
    int MaxScale = 0;
};

TOraTypeLimits OraDataTypeLimits(OraDataType type, int serverVersion);

// The types that a server offers, in the order of their codes.
QList<OraDataType> OraBuiltInTypeList(int serverVersion);
QList<OraDataType> OraAnsiTypeList();
/// For the attributes and elements of user types.
QList<OraDataType> OraDataTypeList(int serverVersion);
/// For the key columns of a cluster.
QList<OraDataType> OraClusterColumnTypeList(int serverVersion);

inline constexpr int UnknownVariableType = -1000000;
/// The code of the bind-variable type that passes a PL/SQL argument of the named type.
int OraArgumentVariableType(const QString& dataTypeName);

} // namespace quillon
