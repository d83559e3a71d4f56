/*
 * Describes Oracle's data types in one table and answers from it how a type is written, which
 * sizes it takes, what their limits are and which variable type binds it. The type's enum value is
 * the index into the table, so rows and enum must stay in the same order. Lookups by name run
 * through the same table in the other direction, and the type lists are ranges of the enum with
 * exceptions taken out.
 */
#include "metadata/core/data_types.h"

#include "foundation/format.h"
#include "foundation/text.h"
#include "metadata/core/versions.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillon {
namespace {

using enum OraDataType;

// Bits that a row combines: NUMBER has Precision | Scale, which is 6, and so passes the tests for
// both.
enum Takes { Nothing = 0, Length = 1, Precision = 2, Scale = 4 };

// The call interface's codes of variable types.
constexpr int AsInteger = 3;
constexpr int AsFloat = 4;
constexpr int AsString = 5;
constexpr int AsRowId = 11;
constexpr int AsRaw = 23;
constexpr int AsChar = 97;
constexpr int AsCursor = 116;

// MaxSize is the limit of whichever size the type takes, such as the length of CHAR or the
// precision of NUMBER.
struct TTypeRow {
    const char* Name;
    int Sizes;
    int MaxSize;
    int VariableType;
};

constexpr TTypeRow Types[] = {
    {"", Nothing, 0, UnknownVariableType},
    {"CHAR", Length, 2000, AsChar},
    {"VARCHAR2", Length, 4000, AsString},
    {"NCHAR", Length, 2000, AsChar},
    {"NVARCHAR2", Length, 4000, AsString},
    {"NUMBER", Precision | Scale, 38, AsFloat},
    {"DATE", Nothing, 0, 12},
    {"LONG", Nothing, 0, AsString},
    {"RAW", Length, 2000, AsRaw},
    {"LONG RAW", Nothing, 0, AsRaw},
    {"ROWID", Nothing, 0, AsRowId},
    {"BLOB", Nothing, 0, 113},
    {"CLOB", Nothing, 0, 112},
    {"NCLOB", Nothing, 0, -112},
    {"BFILE", Nothing, 0, 114},
    {"UROWID", Length, 4000, AsRowId},
    {"FLOAT", Nothing, 0, AsFloat},
    {"BINARY_INTEGER", Nothing, 0, AsInteger},
    {"BINARY_FLOAT", Nothing, 0, 100},
    {"BINARY_DOUBLE", Nothing, 0, 101},
    {"TIMESTAMP", Scale, 9, 187},
    {"TIMESTAMP WITH TIME ZONE", Scale, 9, 188},
    {"TIMESTAMP WITH LOCAL TIME ZONE", Scale, 9, 232},
    {"INTERVAL YEAR TO MONTH", Precision, 9, 189},
    {"INTERVAL DAY TO SECOND", Precision | Scale, 9, 190},
    {"CHARACTER", Length, 2000, AsChar},
    {"CHAR", Length, 2000, AsChar},
    {"CHARACTER VARYING", Length, 4000, AsString},
    {"CHAR VARYING", Length, 4000, AsString},
    {"NATIONAL CHARACTER", Length, 2000, AsChar},
    {"NATIONAL CHAR", Length, 2000, AsChar},
    {"NCHAR", Length, 2000, AsChar},
    {"NATIONAL CHARACTER VARYING", Length, 4000, AsString},
    {"NATIONAL CHAR VARYING", Length, 4000, AsString},
    {"NCHAR VARYING", Length, 4000, AsString},
    {"NUMERIC", Precision | Scale, 38, AsFloat},
    {"DECIMAL", Precision | Scale, 38, AsInteger},
    {"INTEGER", Nothing, 0, AsInteger},
    {"INT", Nothing, 0, AsInteger},
    {"SMALLINT", Nothing, 0, AsInteger},
    {"FLOAT", Nothing, 126, AsFloat},
    {"DOUBLE PRECISION", Nothing, 126, AsFloat},
    {"REAL", Nothing, 63, AsFloat},
};
// Catches a missing or surplus row, but not two rows that have changed places.
static_assert(std::size(Types) == static_cast<int>(Real) + 1);

// Serves two purposes: FormatOraDataType() leaves this scale out of a TIMESTAMP, and
// OraDataTypeLimits() offers it as the default size.
constexpr int DefaultSecondsScale = 6;
constexpr int ExtendedStringSize = 32767;

const TTypeRow& RowOf(OraDataType type)
{
    // Codes beyond the last row get row 0, which has an empty name, no sizes and an unknown
    // variable type.
    return Types[type <= Real ? static_cast<int>(type) : 0];
}

bool IsOneOf(OraDataType type, std::initializer_list<OraDataType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

QList<OraDataType> TypesBetween(OraDataType first, OraDataType last, int serverVersion,
                                std::initializer_list<OraDataType> without = {})
{
    QList<OraDataType> types;
    // Both ends are included, and the result has the order of the enum. The two binary
    // floating-point types are dropped for servers before Oracle 10g.
    for (int code = static_cast<int>(first); code <= static_cast<int>(last); ++code) {
        const auto type = static_cast<OraDataType>(code);
        if (!IsOneOf(type, without) && (serverVersion >= Oracle10g || !IsOneOf(type, {BinaryFloat, BinaryDouble})))
            types += type;
    }
    return types;
}

} // namespace

QString FormatOraDataType(OraDataType type, const TOraTypeSize& size)
{
    QString name = RowOf(type).Name;
    // A negative length means that none is given, and the bare name is returned further down.
    if (OraDataTypeHasLength(type) && size.Length >= 0) {
        // National types always count characters, and binary ones have none.
        const bool inCharacters = size.CharSemantics && (name.startsWith("CHAR") || type == Varchar2);
        return Format(inCharacters ? "%s(%d CHAR)" : "%s(%d)", name, size.Length);
    }
    // Precision 10 and scale 2 give NUMBER(10,2); with precision 0 the name stays bare.
    if (IsOneOf(type, {Number, Numeric, Decimal}) && size.Precision > 0)
        return Format(size.Scale < 0 ? "%s(%d)" : "%s(%d,%d)", name, size.Precision, size.Scale);
    // The scale belongs after the first word, not at the end: scale 3 turns TIMESTAMP WITH TIME
    // ZONE into TIMESTAMP(3) WITH TIME ZONE.
    if (name.startsWith("TIMESTAMP") && size.Scale >= 0 && size.Scale != DefaultSecondsScale)
        return name.replace("TIMESTAMP", Format("TIMESTAMP(%d)", size.Scale));
    if (type == IntervalYearToMonth && size.Precision > 0)
        return Format("INTERVAL YEAR(%d) TO MONTH", size.Precision);
    if (type == IntervalDayToSecond && size.Precision > 0) {
        return Format(size.Scale > 0 ? "INTERVAL DAY(%d) TO SECOND(%d)" : "INTERVAL DAY(%d) TO SECOND", size.Precision,
                      size.Scale);
    }
    return name;
}

OraDataType OraDataTypeFromName(const QString& name)
{
    // CHAR, NCHAR and FLOAT each occur twice in the table. The search stops at the first, so these
    // names give the built-in type and never its ANSI twin. An unknown name gives None.
    const auto* found =
        std::find_if(std::begin(Types), std::end(Types), [&](const TTypeRow& row) { return SameText(name, row.Name); });
    return found == std::end(Types) ? None : static_cast<OraDataType>(found - Types);
}

OraDataType OraDataTypeFromColumnType(const QString& text)
{
    // Sizes can stand in the middle of a type, so each becomes a space and the surplus spaces are
    // then removed: INTERVAL DAY(2) TO SECOND(6) is looked up as INTERVAL DAY TO SECOND.
    static const QRegularExpression sizes(R"(\([^)]*\))");
    return OraDataTypeFromName(text.contains(u'(') ? QString(text).replace(sizes, " ").simplified()
                                                   : text.simplified());
}

bool OraDataTypeHasLength(OraDataType type)
{
    return RowOf(type).Sizes & Length;
}

bool OraDataTypeHasPrecision(OraDataType type)
{
    return RowOf(type).Sizes & Precision;
}

bool OraDataTypeHasScale(OraDataType type)
{
    return RowOf(type).Sizes & Scale;
}

bool IsOraBuiltInDataType(OraDataType type)
{
    // Relies on the built-in types being one unbroken range of the enum.
    return type >= Char && type <= IntervalDayToSecond;
}

bool OraDataTypeCanBeKey(OraDataType type)
{
    // Oracle allows no index on LONG and LOB columns, and a key needs one.
    return !IsOneOf(type, {Long, LongRaw, Blob, Clob, NClob, BFile});
}

TOraTypeLimits OraDataTypeLimits(OraDataType type, int serverVersion)
{
    // Starts from the table's maximum; the steps below adjust what depends on the server version
    // or the type.
    TOraTypeLimits limits{.MaxSize = RowOf(type).MaxSize};
    if (serverVersion > Oracle12c && IsOneOf(type, {Varchar2, NVarchar2, Raw}))
        limits.MaxSize = ExtendedStringSize;
    if (IsOneOf(type, {Char, Varchar2, NChar, NVarchar2, Raw}))
        limits.MinSize = 1;
    // NUMBER and its synonyms also take a scale, so they have to be tested first, or they would
    // get the default meant for fractional seconds.
    if (IsOneOf(type, {Number, Numeric, Decimal}))
        std::tie(limits.MinScale, limits.MaxScale) = std::pair(-84, 127);
    else if (OraDataTypeHasScale(type))
        limits.DefaultSize = DefaultSecondsScale;
    if (type == IntervalDayToSecond)
        limits.MaxScale = 9;
    if (type == IntervalYearToMonth)
        limits.DefaultSize = 2;
    // Follows the maximum, so it must come after MaxSize has its final value.
    if (type == URowId)
        limits.DefaultSize = limits.MaxSize;
    return limits;
}

QList<OraDataType> OraBuiltInTypeList(int serverVersion)
{
    return TypesBetween(Char, IntervalDayToSecond, serverVersion);
}

QList<OraDataType> OraAnsiTypeList()
{
    // The version 0 removes nothing here, as the types that depend on it lie outside this range.
    return TypesBetween(Character, Real, 0);
}

QList<OraDataType> OraDataTypeList(int serverVersion)
{
    // The three ANSI types left out are spelled like built-in ones and would appear twice in the
    // list.
    return TypesBetween(Char, Real, serverVersion, {RowId, URowId, AnsiChar, AnsiNChar, AnsiFloat});
}

QList<OraDataType> OraClusterColumnTypeList(int serverVersion)
{
    // Beside those twins, this leaves out the same types that OraDataTypeCanBeKey() refuses, so
    // the two lists have to be changed together.
    return TypesBetween(Char, Real, serverVersion,
                        {Long, LongRaw, Blob, Clob, NClob, BFile, AnsiChar, AnsiNChar, AnsiFloat});
}

int OraArgumentVariableType(const QString& dataTypeName)
{
    // REF CURSOR has no row in the table and is tested first; otherwise it would come out as
    // unknown, like any other name that is not found.
    return SameText(dataTypeName, u"REF CURSOR") ? AsCursor : RowOf(OraDataTypeFromName(dataTypeName)).VariableType;
}

} // namespace quillon
