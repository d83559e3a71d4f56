/*
 * Converts field values to the text of a cell, an editor or a summary, and edited text back to
 * values. The field's family fixes the editor kind, and that decides whether the display format is
 * read as a date or a number pattern. DisplayText may shorten or replace a value, so only EditText
 * is fit to be passed back through ValueOfText. TSummaryTotal gathers values with Add, and its
 * Result is what SummaryText formats.
 */
#include "datagrid/grid/column.h"

#include "foundation/localized_text.h"

#include <cmath>

namespace quillon {
namespace {

constexpr qsizetype LongestDisplayText = 1000;

CellEditor EditorOf(const TFieldDef& field, bool showMemoText)
{
    switch (field.Family()) {
    case FieldFamily::Boolean:
        return CellEditor::Check;
    case FieldFamily::DateTime:
        return CellEditor::Date;
    case FieldFamily::Memo:
        // A memo that is not shown as text counts as a BLOB, so DisplayText gives its placeholder.
        return showMemoText ? CellEditor::Memo : CellEditor::Blob;
    case FieldFamily::Bytes:
    case FieldFamily::Blob:
        return CellEditor::Blob;
    default:
        return field.IsNumeric() ? CellEditor::Number : CellEditor::Text;
    }
}

// Infinities and NaN have no decimal digits for a pattern to format, so they are shown by their
// plain text.
bool IsFiniteNumber(const TValue& value)
{
    return value.IsNumber() && (!value.GetIf<double>() || std::isfinite(value.ToDouble()));
}

} // namespace

TGridColumn::TGridColumn(const TField& field, bool showMemoText)
    : Field(field),
      Caption(field.DisplayLabel),
      Editor(EditorOf(field, showMemoText)),
      Visible(field.Visible),
      Characters(field.DisplayWidth)
{
    // SetDisplayFormat looks at Editor, so it must run after the initialisers.
    SetDisplayFormat(field.DisplayFormat);
}

void TGridColumn::SetDisplayFormat(const QString& format)
{
    m_format = format;
    if (Editor == CellEditor::Date)
        m_datePattern = TDateTimePattern(format);
    else
        m_numberPattern = TNumberPattern(format);
}

QString TGridColumn::DisplayText(const TValue& value) const
{
    if (value.IsNull())
        return {};
    // Even in a column that shows memo text, a value held as a large object gets the placeholder;
    // text that is already at hand falls through.
    if (Field.IsBlob() && (Editor == CellEditor::Blob || value.GetIf<TLargeObjectPtr>()))
        return Field.IsMemo() ? Tr("(Memo)") : Tr("(Blob)");
    if (IsFiniteNumber(value))
        return m_numberPattern.FormatDecimal(value.ToString());
    if (const auto* moment = value.GetIf<TTimestamp>(); moment && !m_format.isEmpty())
        return m_datePattern.Format(moment->Date, moment->Time());
    return value.ToString().left(LongestDisplayText);
}

QString TGridColumn::EditText(const TValue& value) const
{
    QString text = value.ToString();
    // Only numbers change: with a decimal comma 1.5 becomes 1,5, and ValueOfText turns it back. A
    // point in ordinary text stays.
    return value.IsNumber() ? text.replace(u'.', TFormatSettings::System().DecimalSeparator) : text;
}

TValue TGridColumn::ValueOfText(const QString& text) const
{
    if (text.isEmpty())
        return {};
    if (Editor == CellEditor::Number)
        return Field.Convert(QString(text).replace(TFormatSettings::System().DecimalSeparator, u'.'));
    // The standard form is tried first and the column's own pattern only if that fails. A text
    // that neither can read goes on to Field.Convert.
    if (Editor == CellEditor::Date && !m_format.isEmpty() && !TTimestamp::Parse(text)) {
        if (const auto parts = m_datePattern.Parse(text))
            return TTimestamp(parts->Date, parts->Time);
    }
    return Field.Convert(text);
}

QString TGridColumn::SummaryText(SummaryPlace place, const TValue& result) const
{
    constexpr int AveragePlaces = 6;
    const auto& [kind, format] = Summary(place);
    if (const auto* moment = result.GetIf<TTimestamp>(); moment && !format.isEmpty())
        return TDateTimePattern(format).Format(moment->Date, moment->Time());
    if (IsFiniteNumber(result) && (!format.isEmpty() || kind == SummaryKind::Count || kind == SummaryKind::Average)) {
        // An average may never end, so without a format it is rounded: 10 / 3 shows 3.333333. A
        // count or average does not take the column's own format; a sum without one does, through
        // DisplayText.
        const bool endless = kind == SummaryKind::Average && format.isEmpty();
        return TNumberPattern(format).FormatDecimal(endless ? result.ToDecimal().Rounded(AveragePlaces).ToString()
                                                            : result.ToString());
    }
    return DisplayText(result);
}

void TSummaryTotal::Add(const TValue& value)
{
    if (m_kind == SummaryKind::Count) {
        // As every other summary, a count takes the cells that hold a value.
        if (!value.IsNull())
            ++m_count;
    } else if (m_kind == SummaryKind::Minimum || m_kind == SummaryKind::Maximum) {
        const auto order = CompareValues(value, m_extreme);
        // The first value is taken as it comes, and later ones must be strictly smaller or larger,
        // so of equal values the first is kept.
        if (!value.IsNull() && (m_extreme.IsNull() || (m_kind == SummaryKind::Minimum ? order < 0 : order > 0)))
            m_extreme = value;
    } else if (IsFiniteNumber(value) || value.GetIf<bool>() || value.GetIf<TTimestamp>()) {
        m_ofDates = value.GetIf<TTimestamp>();
        // Dates are added up as numbers and turned back in Result, so the average of two dates is
        // the moment halfway between them.
        m_sum = m_sum + (m_ofDates ? TDecimal::FromDouble(value.ToDouble()) : value.ToDecimal());
        ++m_count;
    }
}

TValue TSummaryTotal::Result() const
{
    if (m_kind == SummaryKind::Count)
        return m_count;
    // Minimum and maximum never raise m_count, so they answer here with their extreme. A sum or
    // average that met no value also ends here, with NULL, before the division by zero.
    if (m_count == 0)
        return m_extreme;
    const TValue result = m_kind == SummaryKind::Average ? m_sum / m_count : m_sum;
    return m_ofDates ? TValue(result.ToTimestamp()) : result;
}

} // namespace quillon
