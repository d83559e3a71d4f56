#pragma once

#include "dataset/field.h"
#include "foundation/date_pattern.h"
#include "foundation/number_pattern.h"

namespace quillon {

/// The numbers are stored.
enum class SummaryKind { None = 0, Sum = 1, Minimum = 2, Maximum = 3, Count = 4, Average = 5 };
enum class SummaryPlace { Footer = 0, GroupFooter = 1, GroupHeader = 2 };

struct TGridSummary {
    SummaryKind Kind = SummaryKind::None;
    /// A number or date pattern; empty for the column's own.
    QString Format;
};

enum class CellEditor { Text, Number, Date, Check, Memo, Blob };

/// What the BLOB editor can open: large objects and binary values.
inline bool IsBlobField(const TFieldDef& field)
{
    return field.IsBlob() || field.Family() == FieldFamily::Bytes;
}

/// How a field is shown in a grid: as a column of a table, or as a row of each card.
class TGridColumn {
public:
    /// Takes the field's label, visibility and display format.
    TGridColumn(const TField& field, bool showMemoText);

    void SetDisplayFormat(const QString& format);
    /// Never reads a large object. Empty for NULL.
    QString DisplayText(const TValue& value) const;
    /// The whole value, so that accepting the text unchanged loses nothing; and the value of such a text.
    QString EditText(const TValue& value) const;
    TValue ValueOfText(const QString& text) const;

    TGridSummary& Summary(SummaryPlace place) { return m_summaries[static_cast<int>(place)]; }
    const TGridSummary& Summary(SummaryPlace place) const { return m_summaries[static_cast<int>(place)]; }
    QString SummaryText(SummaryPlace place, const TValue& result) const;

    TFieldDef Field;
    QString Caption;
    CellEditor Editor;
    bool Visible;
    /// In pixels; 0 until a view has measured it.
    int Width = 0;
    /// The field's display width, in characters, which a new number column leaves room for.
    int Characters;

private:
    QString m_format;
    TNumberPattern m_numberPattern;
    TDateTimePattern m_datePattern;
    std::array<TGridSummary, 3> m_summaries;
};

/// Works out one summary in a single pass. NULLs are left out, except from the count.
class TSummaryTotal {
public:
    explicit TSummaryTotal(SummaryKind kind) : m_kind(kind) {}

    void Add(const TValue& value);
    TValue Result() const;

private:
    SummaryKind m_kind;
    qint64 m_count = 0;
    TDecimal m_sum;
    TValue m_extreme;
    bool m_ofDates = false;
};

} // namespace quillon
