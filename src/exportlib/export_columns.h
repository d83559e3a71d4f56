#pragma once

#include "exportlib/export_settings.h"
#include "foundation/date_pattern.h"
#include "foundation/number_pattern.h"

namespace quillon {

class TExportSource;

struct TZundelColumn {
    /// A number, a date or a time.
    bool IsNumeric() const { return IsNumber() || IsMoment(); }
    bool IsNumber() const { return ColType <= TZundelColType::ectCurrency || ColType == TZundelColType::ectNumeric; }
    bool IsMoment() const { return ColType >= TZundelColType::ectDate && ColType <= TZundelColType::ectDateTime; }
    bool IsString() const { return ColType == TZundelColType::ectString; }
    bool IsBinary() const
    {
        return FamilyOf(FieldType) == FieldFamily::Blob || FamilyOf(FieldType) == FieldFamily::Bytes;
    }

    /// Its place in the output.
    int Index = 0;
    int SourceIndex = 0;
    TZundelColType ColType = TZundelColType::ectString;
    TFieldType FieldType = TFieldType::ftUnknown;
    QString Name;
    QString Caption;
    /// In characters.
    int Width = 0;
    /// The width was given, and is not measured.
    bool HasFixedWidth = false;
    TZundelColAlign ColAlign = TZundelColAlign::ecaLeft;
    QString Format;
    /// Of a text or of raw bytes.
    int Length = 0;
    bool IsBlob = false;
    bool IsMemo = false;
    int Precision = 0;
    int Scale = 0;
};

/// A cell of the current row. The text of bytes is hexadecimal; a text that is not of the column's type has no value.
struct TZundelCol {
    QString Name;
    int Index = -1;
    QString Text{};
    TValue Value{};
    /// The source holds NULL here, and Text is the formats' text for it.
    bool IsNull = false;
};

class TZundelRow : public std::vector<TZundelCol> {
public:
    void SetValue(const QString& name, const QString& text, const TValue& value);
};

/// The columns of one run, which also turn the source's values into cells.
class TZundelColumns : public std::vector<TZundelColumn> {
public:
    void Fill(const TExportSettings& settings, const TExportSource& source);
    int Count() const { return static_cast<int>(size()); }
    int IndexOfName(const QString& name) const;
    bool HasBlobColumn() const;

    /// Reads the cell's value and text from the source's current row.
    void GetColValue(const TExportSource& source, TZundelCol& cell) const;

private:
    /// Whether a whole number of the column is its own text.
    bool IsWrittenExactly(int index) const;
    /// Whether a fraction of the column is written by its shortest exact digits.
    bool IsWrittenAsDecimal(int index, double value) const;
    /// The pattern by which the column's numbers are written, if they are.
    const TNumberPattern* NumberPatternOf(int index) const;
    QString TextOf(int index, const TValue& value) const;
    QString FormattedTextOf(int index, const TValue& value) const;
    QString ExactTextOf(int index, const TValue& value) const;

    TZundelFormats m_formats;
    /// A column without a pattern is written exactly.
    std::vector<std::variant<std::monostate, TNumberPattern, TDateTimePattern>> m_patterns;
    TNumberPattern m_plainNumbers;
    /// By column, the last moment and its text: the rows of a table often follow one another in time, and many share
    /// a day. A run reads its cells on one thread.
    mutable std::vector<std::optional<std::pair<TTimestamp, QString>>> m_lastMoments;
};

} // namespace quillon
