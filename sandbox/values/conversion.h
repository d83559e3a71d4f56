#pragma once

#include "sandbox/values/value.h"

namespace quillon::sandbox {

/// The session's settings that decide how dates and numbers read as text.
struct TNlsSettings {
    const std::string& ModelFor(DataType type) const;

    std::string DateFormat = "DD-MON-RR";
    std::string TimestampFormat = "DD-MON-RR HH.MI.SSXFF AM";
    std::string TimestampTzFormat = "DD-MON-RR HH.MI.SSXFF AM TZR";
    std::string NumericCharacters = ".,";
    /// The session's time zone, in minutes east of Greenwich; nothing for the machine's.
    std::optional<int> TimeZoneMinutes;

    int SessionZoneMinutes() const;
};

/// A TIMESTAMP WITH LOCAL TIME ZONE is kept in the database's time zone, which is UTC, and given out in the session's:
/// these turn a value of the session's zone into the one kept, and back.
TValue KeptInDatabaseZone(const TValue& value, const TNlsSettings& nls);
TValue ShownInSessionZone(const TValue& value, const TNlsSettings& nls);

/// Throws ORA-00932 unless the server converts between the two types by itself.
void RequireConvertible(const TType& from, const TType& to, std::size_t offset = 0);

/// Whether a value of one type is, as it stands, a value of the other.
bool IsSameForm(const TType& from, const TType& to);

/// The implicit conversion between kinds of types; it does not look at the target's sizes.
TValue Convert(TValue value, const TType& from, const TType& to, const TNlsSettings& nls);

/// Rounds or pads a value to the sizes of its type. Throws ORA-01438, or ORA-12899 naming `owner`, `table` and
/// `column`.
void FitToSize(TValue& value, const TType& type, std::string_view owner, std::string_view table,
               std::string_view column);

/// Reads a value in the form in which it is kept ("2024-02-29", "1.5", "FF00"), whatever the session's settings.
TValue FromPlainText(const std::string& text, const TType& type);

/// A ROWID has 18 characters, made of the number of the table's storage and that of the row.
std::string FormatRowid(std::int64_t storage, std::int64_t row);
/// FormatRowid() into a text whose room is kept, for a ROWID asked for every row read.
void WriteRowid(std::int64_t storage, std::int64_t row, std::string& rowid);
/// The row's number, or 0 if the ROWID is another table's. Throws ORA-01410.
std::int64_t ParseRowid(std::int64_t storage, std::string_view rowid);

} // namespace quillon::sandbox
