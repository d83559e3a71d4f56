/*
 * Turns the values of a source's current row into cells of text and value, by rules worked out
 * once per run. Fill() comes first: it takes the columns from SelectColumns(), applies the offered
 * settings and compiles a pattern for a column that is written by one. GetColValue() then reads a
 * cell by its index and chooses between exact digits, a pattern and the plain text. The columns,
 * m_patterns and m_lastMoments run parallel, so one column index serves all three.
 */
#include "exportlib/export_columns.h"

#include "exportlib/export_source.h"
#include "foundation/text.h"

#include <cmath>

namespace quillon {
namespace {

using enum TZundelColType;
using enum TZundelColAlign;

// The length of a text column from a source without fields when no positive length is given.
constexpr int DefaultLength = 255;

/// A decimal value straight from its digits, without making its text first; any other value by its text.
QString DecimalText(const TNumberPattern& pattern, const TValue& value)
{
    if (const auto* decimal = value.GetIf<TDecimal>())
        return pattern.FormatDecimal(decimal->IsNegative(), decimal->Digits(), decimal->Exponent());
    return pattern.FormatDecimal(value.ToString());
}

/// A list of "name=value" entries, of which the first of a name counts.
class TEntries {
public:
    // A setting that is not offered leaves the table empty, so its lookups find nothing and the
    // column keeps its own look.
    TEntries(const TExportSettings& settings, OfferedSetting setting, const QStringList& list)
    {
        if (!settings.Offered.Contains(setting))
            return;
        // Walks the list from its end because insert() replaces an earlier value: of "A=1" and
        // "a=2" the second goes in first, and "1" then overwrites its value. What follows the
        // first "=" is the value, further "=" included.
        for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
            if (entry->contains('='))
                m_values.insert(entry->section('=', 0, 0).toCaseFolded(), entry->section('=', 1));
    }

    // An entry with nothing after "=" gives an empty text, which is not the same as no entry: as a
    // width, "Name=" means a fixed 0.
    std::optional<QString> Of(const TZundelColumn& column) const
    {
        const auto found = m_values.find(column.Name.toCaseFolded());
        return found == m_values.end() ? std::nullopt : std::optional(*found);
    }

private:
    QHash<QString, QString> m_values;
};

TZundelColAlign AlignmentOf(const TZundelColumn& column, const std::optional<QString>& entry)
{
    // The first letter decides; an entry that starts with neither C nor R, an empty one too, means
    // left.
    if (entry)
        return entry->startsWith('C', Qt::CaseInsensitive)   ? ecaCenter
               : entry->startsWith('R', Qt::CaseInsensitive) ? ecaRight
                                                             : ecaLeft;
    return column.IsNumber() ? ecaRight : column.ColType == ectBoolean ? ecaCenter : ecaLeft;
}

/// A text in the user's regional settings as a value of the column's type, or NULL.
TValue ParseCell(const TZundelColumn& column, const QString& text)
{
    // The whole text has to be a number: "12.5" in an integer column gives NULL and is not cut to
    // 12.
    if (column.ColType == ectInteger || column.ColType == ectBigint) {
        bool isInteger = false;
        const qint64 number = text.toLongLong(&isInteger);
        return isInteger ? TValue(number) : TValue();
    }
    if (column.IsNumber()) {
        const auto number = TextToFloat(text);
        return number ? TValue(*number) : TValue();
    }
    if (column.IsMoment()) {
        const auto moment = ParseDateTime(text);
        return moment ? TValue(TTimestamp(moment->Date, moment->Time)) : TValue();
    }
    // A column that is no number, moment or text gets NULL, and GetColValue() then leaves its text
    // as it was read.
    return column.IsString() ? TValue(text) : TValue();
}

} // namespace

// A name without a cell is ignored. Text and value are stored as given; neither is derived from
// the other.
void TZundelRow::SetValue(const QString& name, const QString& text, const TValue& value)
{
    const auto cell = std::ranges::find_if(*this, [&](const TZundelCol& each) { return SameText(each.Name, name); });
    if (cell == end())
        return;
    cell->Text = text;
    cell->Value = value;
}

void TZundelColumns::Fill(const TExportSettings& settings, const TExportSource& source)
{
    const TEntries captions(settings, OfferedSetting::Captions, settings.Captions);
    const TEntries widths(settings, OfferedSetting::ColumnsWidth, settings.ColumnsWidth);
    const TEntries formats(settings, OfferedSetting::UserFormats, settings.UserFormats);
    const TEntries alignments(settings, OfferedSetting::ColumnsAlign, settings.ColumnsAlign);
    const TEntries lengths(settings, OfferedSetting::ColumnsLength, settings.ColumnsLength);
    // Other sources without fields bring their length in the column itself.
    const bool takesLengths =
        settings.ExportSource == TZundelSource::esListView || settings.ExportSource == TZundelSource::esStringGrid;

    clear();
    m_patterns.clear();
    m_lastMoments.clear();
    m_formats = settings.Formats;
    m_plainNumbers = TNumberPattern({}, m_formats.Settings());
    // Built from the same regional settings, so that a pattern that merely comes with the region
    // does not count as chosen in the comparison below.
    const TZundelFormats defaults(m_formats.Settings());
    for (TZundelColumn& column : source.SelectColumns()) {
        // Count() is the place the column is about to take, since it is added at the end of the
        // loop.
        column.Index = Count();
        column.Caption = captions.Of(column).value_or(column.Caption);
        if (const auto width = widths.Of(column)) {
            // A width that is not a number reads as 0, and a negative one is raised to 0.
            column.Width = std::max(width->toInt(), 0);
            column.HasFixedWidth = true;
        } else if (settings.AutoCalcColWidth) {
            column.Width = 0;
        }
        const QString standard = m_formats.PatternFor(column.ColType);
        const auto userFormat = formats.Of(column);
        // A column goes out exactly if the export wants exact values, UserFormats has no entry for
        // it and its type's pattern is still the default or, for a number, empty. With the float
        // format left at "#,###,##0.00", 1234.567 keeps its three decimals; with "0.0" it is
        // written by that pattern.
        const bool exact =
            settings.ExactValues && !userFormat
            && (standard == defaults.PatternFor(column.ColType) || (column.IsNumber() && standard.isEmpty()));
        column.Format =
            userFormat.value_or(settings.Offered.Contains(OfferedSetting::Formats) && !exact ? standard : QString());
        if (settings.Offered.Contains(OfferedSetting::ColumnsAlign))
            column.ColAlign = AlignmentOf(column, alignments.Of(column));
        if (!source.HasFields()) {
            // For a list view or string grid "Name=40" gives 40, while a missing, unreadable or
            // negative entry gives DefaultLength. A column that is not text has length 0.
            const int given = takesLengths ? lengths.Of(column).value_or(QString()).toInt() : column.Length;
            column.Length = !column.IsString() ? 0 : given > 0 ? given : DefaultLength;
        }

        // Format stays empty where formats are not offered, but the values are still written by a
        // pattern, so the standard one steps in.
        const QString pattern = column.Format.isEmpty() ? standard : column.Format;
        // Added even for a column without a pattern, to keep the indexes in step. An exact column
        // keeps the empty alternative, by which the writing methods know it.
        auto& compiled = m_patterns.emplace_back();
        if (exact)
            ;
        else if (column.IsNumber())
            compiled = TNumberPattern(pattern, m_formats.Settings());
        else if (column.IsMoment())
            compiled = TDateTimePattern(pattern, m_formats.Settings());
        push_back(std::move(column));
    }
    m_lastMoments.resize(size());
}

int TZundelColumns::IndexOfName(const QString& name) const
{
    const auto found = std::ranges::find_if(*this, [&](const auto& column) { return SameText(column.Name, name); });
    return found == end() ? -1 : found->Index;
}

bool TZundelColumns::HasBlobColumn() const
{
    return std::ranges::any_of(*this, &TZundelColumn::IsBlob);
}

void TZundelColumns::GetColValue(const TExportSource& source, TZundelCol& cell) const
{
    const TZundelColumn& column = (*this)[cell.Index];
    source.ReadInto(column.SourceIndex, cell.Value);
    // The branches for whole numbers and fractions are shortcuts past TextOf() and have to give
    // the text that it would give. A change to FormattedTextOf() or ExactTextOf() must be matched
    // here.
    if (source.HasFields()) {
        cell.IsNull = cell.Value.IsNull();
        // Two statements, so that a value's new text is moved in and not copied.
        if (cell.IsNull)
            cell.Text = m_formats.NULLString();
        else if (const auto* whole = cell.Value.GetIf<qint64>(); whole && IsWrittenExactly(cell.Index))
            WriteWhole(*whole, cell.Text);
        else if (const auto* real = cell.Value.GetIf<double>(); real && IsWrittenAsDecimal(cell.Index, *real))
            m_plainNumbers.FormatDecimal(*real, cell.Text);
        else if (const TNumberPattern* pattern = NumberPatternOf(cell.Index); pattern && whole)
            pattern->Format(*whole, cell.Text);
        else if (pattern && real)
            pattern->Format(*real, cell.Text);
        else
            cell.Text = TextOf(cell.Index, cell.Value);
        return;
    }
    cell.IsNull = false;
    cell.Text = cell.Value.ToString();
    // A source without fields may still hand over a real number or moment; such a value is kept
    // and not parsed again from its text.
    const bool isTyped =
        (column.IsNumber() && cell.Value.IsNumber()) || (column.IsMoment() && cell.Value.GetIf<TTimestamp>());
    // A text that cannot be parsed stays as it is: "abc" in an integer column gives a cell with
    // the text "abc" and a NULL value, which the formatting below then skips.
    if (!isTyped)
        cell.Value = ParseCell(column, cell.Text);
    if (!cell.Value.IsNull() && !m_formats.KeepOriginalFormat)
        cell.Text = TextOf(cell.Index, cell.Value);
}

bool TZundelColumns::IsWrittenExactly(int index) const
{
    // The empty alternative alone is not enough, since text and Boolean columns have no pattern
    // either.
    return m_formats.KeepOriginalFormat
           || (std::holds_alternative<std::monostate>(m_patterns[index]) && (*this)[index].IsNumeric());
}

// Infinities and NaN have no digits to write and are left to the longer way through TextOf().
bool TZundelColumns::IsWrittenAsDecimal(int index, double value) const
{
    // As ExactTextOf() writes it.
    return !m_formats.KeepOriginalFormat && std::holds_alternative<std::monostate>(m_patterns[index])
           && (*this)[index].IsNumeric() && std::isfinite(value);
}

const TNumberPattern* TZundelColumns::NumberPatternOf(int index) const
{
    // As FormattedTextOf() takes it.
    return m_formats.KeepOriginalFormat ? nullptr : std::get_if<TNumberPattern>(&m_patterns[index]);
}

QString TZundelColumns::TextOf(int index, const TValue& value) const
{
    const auto* moment = value.GetIf<TTimestamp>();
    if (!moment)
        return FormattedTextOf(index, value);
    // The text of a moment depends on nothing else while the columns stand.
    std::optional<std::pair<TTimestamp, QString>>& last = m_lastMoments.at(index);
    // A moment equal to the last one of its column takes the kept text. Fill() empties the store,
    // so a text does not outlive the pattern that made it.
    if (!last || last->first != *moment)
        last.emplace(*moment, FormattedTextOf(index, value));
    return last->second;
}

QString TZundelColumns::FormattedTextOf(int index, const TValue& value) const
{
    if (m_formats.KeepOriginalFormat)
        return value.ToString();
    if (std::holds_alternative<std::monostate>(m_patterns[index]) && (*this)[index].IsNumeric())
        return ExactTextOf(index, value);
    if (const auto* pattern = std::get_if<TNumberPattern>(&m_patterns[index])) {
        if (const auto* integer = value.GetIf<qint64>())
            return pattern->Format(*integer);
        const auto* real = value.GetIf<double>();
        return real ? pattern->Format(*real) : DecimalText(*pattern, value);
    }
    // Both are needed: a moment in a column that is not of a moment type finds no date pattern and
    // falls through to its plain text.
    const auto* pattern = std::get_if<TDateTimePattern>(&m_patterns[index]);
    if (const auto* moment = value.GetIf<TTimestamp>(); moment && pattern)
        return pattern->Format(moment->Date, moment->Time());
    if (const auto* flag = value.GetIf<bool>())
        return *flag ? m_formats.BooleanTrue() : m_formats.BooleanFalse();
    return value.ToString();
}

QString TZundelColumns::ExactTextOf(int index, const TValue& value) const
{
    // A whole number has no point to write and no digits to round: it is its own text.
    if (const auto* whole = value.GetIf<qint64>())
        return QString::number(*whole);
    if (const auto* real = value.GetIf<double>(); real && std::isfinite(*real))
        return m_plainNumbers.FormatDecimal(*real);
    if (value.IsNumber())
        return DecimalText(m_plainNumbers, value);
    const auto* moment = value.GetIf<TTimestamp>();
    if (!moment || (*this)[index].ColType != TZundelColType::ectTime)
        return value.ToString();
    // "1899-12-30 13:05:07.25" without its day, which ends at 10; midnight, which has no time there, as any other time.
    constexpr int TimeStart = 11;
    const QString text = moment->ToString();
    return text.size() > TimeStart ? text.mid(TimeStart) : QString("00:00:00");
}

} // namespace quillon
