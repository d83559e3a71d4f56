#pragma once

#include "dataset/value.h"

namespace quillon {

/// The ordinals are stored in files.
enum class TFieldType {
    ftUnknown = 0,
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftBoolean = 5,
    ftFloat = 6,
    ftCurrency = 7,
    ftBCD = 8,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
    ftBytes = 12,
    ftVarBytes = 13,
    ftAutoInc = 14,
    ftBlob = 15,
    ftMemo = 16,
    ftGraphic = 17,
    ftFmtMemo = 18,
    ftCursor = 22,
    ftFixedChar = 23,
    ftWideString = 24,
    ftLargeint = 25,
    ftADT = 26,
    ftOraBlob = 30,
    ftOraClob = 31,
    ftVariant = 32,
    ftGuid = 35,
    ftTimeStamp = 36,
    ftFMTBcd = 37,
    ftFixedWideChar = 38,
    ftWideMemo = 39,
    ftOraTimeStamp = 40,
    ftOraInterval = 41,
};

/// The kind of value that the fields of a type hold.
enum class FieldFamily { Other, Text, Memo, Integer, Decimal, Float, Boolean, DateTime, Bytes, Blob };

FieldFamily FamilyOf(TFieldType type);

/// A column: its name and type.
struct TFieldDef {
    FieldFamily Family() const { return FamilyOf(DataType); }
    bool IsNumeric() const;
    /// A BLOB or a memo.
    bool IsBlob() const { return Family() == FieldFamily::Blob || IsMemo(); }
    bool IsMemo() const { return Family() == FieldFamily::Memo; }

    /// The value as this field holds it. An empty text is NULL, except in a text or memo field; the text of bytes is
    /// hexadecimal. Nothing is cut to size. Throws EConvertError.
    TValue Convert(const TValue& value) const;

    QString FieldName;
    TFieldType DataType = TFieldType::ftWideString;
    /// The characters of a text or the bytes of a binary value; 0 when unknown.
    int Size = 0;
    /// Of a number, or the digits of a timestamp's fraction as Scale; both 0 when it has no limit.
    int Precision = 0;
    int Scale = 0;
    bool Required = false;
    /// A text in the national character set.
    bool National = false;
    /// The server's code of the type, where there is one.
    int NativeType = 0;
};

} // namespace quillon
