#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::sandbox {

/// Oracle's data types, under the codes by which a select list is described.
enum class DataType {
    Unknown = 0, ///< The type of the literal NULL.
    Varchar = 1,
    Number = 2,
    Long = 8,
    Date = 12,
    Raw = 23,
    LongRaw = 24,
    Char = 96,
    BinaryFloat = 100,
    BinaryDouble = 101,
    Rowid = 104,
    Object = 108,
    /// A reference to a row of an object table; kept as the hexadecimal text that REFTOHEX gives.
    Ref = 110,
    Clob = 112,
    Blob = 113,
    Bfile = 114,
    Cursor = 116,
    Timestamp = 187,
    TimestampTz = 188,
    IntervalYm = 189,
    IntervalDs = 190,
    /// A universal ROWID, which may also name a row of a table without a physical address.
    URowid = 208,
    TimestampLtz = 232,
    Boolean = 252,
};

/// Types whose values are kept in the same form and compare with each other.
enum class Family { Other, Text, Number, Date, Bytes };

/// A data type with its sizes.
struct TType {
    TType(DataType kind = DataType::Unknown, int length = 0) : Kind(kind), Length(length) {}

    Family GetFamily() const;
    bool IsLob() const { return Kind == DataType::Clob || Kind == DataType::Blob; }
    bool IsBinaryNumber() const { return Kind == DataType::BinaryFloat || Kind == DataType::BinaryDouble; }
    /// As in DATA_TYPE and DATA_LENGTH of the dictionary.
    std::string Name() const;
    int ByteLength() const;

    DataType Kind;
    /// The declared length; 0 for the greatest.
    int Length;
    std::optional<int> Precision;
    std::optional<int> Scale;
    bool National = false;
    bool LengthInCharacters = false;
    std::string ObjectOwner;
    std::string ObjectName;
};

/// A value in one of SQLite's forms. It does not know its type; the translator does.
///
/// A NUMBER is an Integer where it fits and else its plain decimal Text, so no digit is lost; only the binary floating
/// types are Real. Dates and timestamps are Text that sorts: "2024-02-29 13:05:00", then ".25" and " +02:00" if any.
struct TValue {
    enum class Form { Null, Integer, Real, Text, Bytes };

    TValue() = default;
    TValue(std::integral auto integer) : Kind(Form::Integer), Integer(static_cast<std::int64_t>(integer)) {}
    /// The empty text is NULL.
    TValue(std::string text) : Kind(text.empty() ? Form::Null : Form::Text), Text(std::move(text)) {}
    TValue(const char* text) : TValue(std::string(text)) {}
    TValue(const std::optional<int>& integer) : Kind(integer ? Form::Integer : Form::Null), Integer(integer.value_or(0))
    {
    }

    static TValue OfReal(double real);
    static TValue OfBytes(std::string bytes);
    /// The content of a LOB, which may be empty without being NULL.
    static TValue OfLob(DataType type, std::string content);

    bool IsNull() const { return Kind == Form::Null; }
    /// The value as it is kept; bytes in hexadecimal.
    std::string ToString() const;
    /// Of a number: the whole part, and the nearest double.
    std::int64_t ToInteger() const;
    double ToReal() const;
    bool operator==(const TValue&) const = default;

    Form Kind = Form::Null;
    std::int64_t Integer = 0;
    double Real = 0;
    std::string Text;
};

using TRow = std::vector<TValue>;

/// The result of an expression.
struct TTypedValue {
    TValue Value;
    TType Type;
};

} // namespace quillon::sandbox
