/*
 * Turns the tokens of a type into a TType. ParseType looks the name up in a table that also gives
 * its defaults, ParseSizes then overwrites those defaults with what stands in the parentheses, and
 * the words after them settle time zones and the seconds of an interval. A name that the table
 * lacks is taken for an object type. All of it reads one token stream, so a step relies on the one
 * before having taken exactly its own tokens.
 */
#include "sandbox/sql/syntax.h"

namespace quillon::sandbox {
namespace {

struct TTypeName {
    std::string_view Words;
    DataType Kind;
    bool National = false;
    std::optional<int> Precision = {};
    std::optional<int> Scale = {};
};

// The first match wins, so a name that begins another one has to follow it: CHAR comes after CHAR
// VARYING, and LONG after LONG RAW. Otherwise the second word would be left unread.
constexpr TTypeName TypeNames[] = {
    {"VARCHAR2", DataType::Varchar},
    {"NUMBER", DataType::Number},
    {"DATE", DataType::Date},
    {"VARCHAR", DataType::Varchar},
    {"NVARCHAR2", DataType::Varchar, true},
    {"CHAR VARYING", DataType::Varchar},
    {"CHARACTER VARYING", DataType::Varchar},
    {"CHAR", DataType::Char},
    {"CHARACTER", DataType::Char},
    {"NCHAR", DataType::Char, true},
    {"INTEGER", DataType::Number, false, {}, 0},
    {"INT", DataType::Number, false, {}, 0},
    {"SMALLINT", DataType::Number, false, {}, 0},
    {"PLS_INTEGER", DataType::Number, false, {}, 0},
    {"BINARY_INTEGER", DataType::Number, false, {}, 0},
    {"DECIMAL", DataType::Number, false, {}, 0},
    {"DEC", DataType::Number, false, {}, 0},
    {"NUMERIC", DataType::Number, false, {}, 0},
    {"FLOAT", DataType::Number, false, 126},
    {"DOUBLE PRECISION", DataType::Number, false, 126},
    {"REAL", DataType::Number, false, 63},
    {"BINARY_FLOAT", DataType::BinaryFloat},
    {"BINARY_DOUBLE", DataType::BinaryDouble},
    {"TIMESTAMP", DataType::Timestamp, false, {}, 6},
    {"INTERVAL YEAR", DataType::IntervalYm, false, 2, 0},
    {"INTERVAL DAY", DataType::IntervalDs, false, 2, 6},
    {"RAW", DataType::Raw},
    {"LONG RAW", DataType::LongRaw},
    {"LONG", DataType::Long},
    {"CLOB", DataType::Clob},
    {"NCLOB", DataType::Clob, true},
    {"BLOB", DataType::Blob},
    {"BFILE", DataType::Bfile},
    {"ROWID", DataType::Rowid},
    {"UROWID", DataType::URowid},
    {"BOOLEAN", DataType::Boolean},
    {"SYS_REFCURSOR", DataType::Cursor},
};

int Size(TTokens& tokens)
{
    constexpr std::int64_t Greatest = 32767;
    const std::int64_t size = tokens.Integer();
    // The limit is on the magnitude, since a scale may be negative, as in NUMBER(5, -2).
    if (std::abs(size) > Greatest)
        tokens.Fail(Ora::InvalidDatatype);
    return static_cast<int>(size);
}

void ParseSizes(TTokens& tokens, TType& type)
{
    if (type.Kind == DataType::Number) {
        // FLOAT, REAL and DOUBLE PRECISION bring a precision from the table and take no scale
        // here. NUMBER(10) gets scale 0, NUMBER(10, 2) scale 2, and NUMBER(*) no precision and
        // scale 0.
        const bool binaryPrecision = type.Precision.has_value();
        type.Precision = tokens.Accept("*") ? std::nullopt : std::optional(Size(tokens));
        if (!binaryPrecision)
            type.Scale = tokens.Accept(",") ? Size(tokens) : 0;
    } else if (type.Kind == DataType::Timestamp) {
        // TIMESTAMP(12) becomes 9 instead of an error.
        type.Scale = std::clamp(Size(tokens), 0, 9);
    } else if (type.Kind == DataType::IntervalYm || type.Kind == DataType::IntervalDs) {
        type.Precision = Size(tokens);
    } else if (type.Kind == DataType::Rowid) {
        // The size is read to get past it and is not kept.
        Size(tokens);
    } else if (type.Kind == DataType::URowid) {
        type.Length = std::abs(Size(tokens));
    } else if (type.Kind == DataType::Varchar || type.Kind == DataType::Char || type.Kind == DataType::Raw) {
        type.Length = std::abs(Size(tokens));
        // The |= keeps NCHAR and NVARCHAR2 counted in characters when neither word follows the
        // size.
        type.LengthInCharacters |= tokens.AcceptAny({"CHAR", "BYTE"}) == "CHAR";
    }
    tokens.Expect(")");
}

} // namespace

TType ParseType(TTokens& tokens)
{
    // Accept takes the words that match, so the search itself moves the stream past the name.
    const auto* name = std::find_if(std::begin(TypeNames), std::end(TypeNames),
                                    [&](const TTypeName& known) { return tokens.Accept(known.Words); });
    if (name == std::end(TypeNames)) {
        TType object(DataType::Object);
        const TNames path = tokens.Path(Ora::InvalidDatatype);
        object.ObjectOwner = path.size() > 1 ? path.front() : "";
        object.ObjectName = path.back();
        return object;
    }
    TType type(name->Kind, name->Kind == DataType::Char ? 1 : 0);
    type.National = type.LengthInCharacters = name->National;
    type.Precision = name->Precision;
    type.Scale = name->Scale;
    if (tokens.Accept("("))
        ParseSizes(tokens, type);
    if (tokens.Accept("WITH TIME ZONE"))
        type.Kind = DataType::TimestampTz;
    else if (tokens.Accept("WITH LOCAL TIME ZONE"))
        type.Kind = DataType::TimestampLtz;
    else if (tokens.AcceptAny({"TO MONTH", "TO SECOND"}) == "TO SECOND" && tokens.Accept("(")) {
        // INTERVAL DAY(3) TO SECOND(2) ends with precision 3 and scale 2; without the second size
        // the scale stays 6.
        type.Scale = Size(tokens);
        tokens.Expect(")");
    }
    return type;
}

} // namespace quillon::sandbox
