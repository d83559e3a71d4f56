// What one row does at the destination, and how its texts become values.

#include "importlib/importer.h"

#include "foundation/localized_text.h"
#include "foundation/number_pattern.h"
#include "foundation/text.h"
#include "importlib/destinations.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

using enum TFieldType;

// ConvertFloat rounds currency values to this many decimals. Other decimal values keep the digits
// that were read.
constexpr int CurrencyDecimals = 4;

/// The number with a point and without grouping. A point is taken as the decimal separator, too.
QString PlainNumber(const QString& text, const TFormatSettings& settings)
{
    // With a point as decimal separator, a text like "12.5" needs no change and is returned as it
    // is. A blank, a control character or a thousand separator sends it through the slower way
    // below.
    const auto isPlain = [&](QChar c) { return c > u' ' && c != settings.ThousandSeparator; };
    if (settings.DecimalSeparator == u'.' && std::ranges::all_of(text, isPlain))
        return text;
    // Grouping must go before the decimal separator turns into a point. With a point for thousands
    // and a decimal comma, "1.234,5" becomes "1234,5" and then "1234.5"; in the other order the
    // two kinds of point could not be told apart.
    return RemoveThousandSeparators(TrimText(text), settings).remove(u' ').replace(settings.DecimalSeparator, u'.');
}

/// A whole number of the plain form "-123", read straight from its digits; nothing for any other form, which the
/// general reader takes.
std::optional<qint64> PlainWholeNumber(QStringView text, const TFormatSettings& settings)
{
    // Eighteen digits never overflow. A separator that is a digit or a sign would change what the digits say.
    constexpr qsizetype MostDigits = 18;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const bool isNegative = text.startsWith(u'-');
    // The bool counts as 0 or 1, so just a leading minus is cut off. A lone "-" leaves no digits
    // and is turned away below.
    const QStringView digits = text.sliced(isNegative);
    if (digits.isEmpty() || digits.size() > MostDigits || !std::ranges::all_of(digits, isDigit)
        || isDigit(settings.DecimalSeparator) || isDigit(settings.ThousandSeparator)
        || settings.DecimalSeparator == u'-' || settings.ThousandSeparator == u'-')
        return std::nullopt;
    qint64 value = 0;
    // For "-12" the value grows from 1 to 12, and the sign is put back at the end.
    for (const QChar digit : digits)
        value = value * 10 + (digit.unicode() - u'0');
    return isNegative ? -value : value;
}

// Being noreturn, it can end ConvertFloat and ConvertInteger without a return value after it.
[[noreturn]] void ThrowInvalidValue(const QString& text, const char* type)
{
    throw EConvertError(Format("\"%s\" is not valid %s value.", text, type));
}

} // namespace

// Opens the insert, edit or delete first, then writes the fields and posts. A skipped row still
// reaches OnAfterPost and DoImportRecord, with None as the last action.
void TFennick3::ProcessRow()
{
    // A row counts as accepted unless OnBeforePost says otherwise. A refused row makes no lookup
    // at all, because ChooseAction is not called.
    bool isAccepted = true;
    OnBeforePost(Row, isAccepted);
    const ImportAction action = isAccepted ? ChooseAction() : ImportAction::None;
    if (action == ImportAction::Inserted)
        m_destination->Insert();
    else if (action == ImportAction::Edited)
        m_destination->Edit();
    else if (action == ImportAction::Deleted)
        m_destination->Delete();
    // Set after the destination has answered, so a call that throws leaves the action of the row
    // before.
    m_lastAction = action;

    // With HostWritesRows the insert or edit has been opened, but filling and posting it are left
    // to the host. A delete has no values to write and no post.
    if (!HostWritesRows && (action == ImportAction::Inserted || action == ImportAction::Edited)) {
        SetFieldValues();
        m_destination->Post();
    }
    OnAfterPost(Row);
    DoImportRecord();
}

// The key columns decide first, and the other columns count only for a row that would be inserted.
// Inserting all rows skips both lookups, so AllowDuplicates has no effect in that mode.
ImportAction TFennick3::ChooseAction()
{
    using enum ImportAction;
    if (ImportMode == qimInsertAll)
        return Inserted;
    // Edit and Delete in ProcessRow name no row, so they depend on the lookup made here. A found
    // row is skipped by qimInsertNew, edited by the two updating modes and deleted by those that
    // remain.
    if (Locate(m_keyColumns, true))
        return ImportMode == qimInsertNew                                   ? None
               : ImportMode == qimUpdate || ImportMode == qimUpdateOrInsert ? Edited
                                                                            : Deleted;
    // Without a matching row these two modes have nothing to act on. The others go on to insert.
    if (ImportMode == qimUpdate || ImportMode == qimDelete)
        return None;
    // A row whose other columns all match an existing one is a duplicate and is skipped. If there
    // are no other columns, Locate answers false and the row is inserted.
    return !AllowDuplicates && Locate(m_otherColumns, false) ? None : Inserted;
}

// Looks for a destination row with the values of these columns. Where the destination has fields,
// the texts are first converted to the field types, so that "1.0" can find an integer 1.
bool TFennick3::Locate(const QList<TFennickCol*>& columns, bool byKeys)
{
    // A null entry is a column that the map lacks. It is an error for a grid, while other
    // destinations take it as "not found".
    if (columns.contains(nullptr) && ImportDestination == qidDBGrid)
        throw EFennickError(Tr("A key column is missing from the map"));
    if (columns.isEmpty() || columns.contains(nullptr))
        return false;

    // Keys match without regard to case; the search for duplicates is exact.
    TImportKey key{.Sensitivity = byKeys ? Qt::CaseInsensitive : Qt::CaseSensitive};
    const TDataSet* dataSet = nullptr;
    for (const TFennickCol* column : columns) {
        key.Columns << column->ColumnIndex;
        key.Values.push_back(column->Value);
        if (const TField* field = m_destination->Field(column->ColumnIndex)) {
            key.FieldNames << field->FieldName;
            dataSet = &field->DataSet();
        }
    }
    // No column has a field here, so the key goes out with the texts as they were read.
    if (!dataSet)
        return m_destination->Locate(key);

    // The event comes before the conversion, so it is given the texts of the row and not typed
    // values.
    if (byKeys)
        OnDestinationLocate(Row, key.FieldNames, key.Values);
    // The loop below indexes the values by field name, so both lists must have the same length.
    key.Values.resize(key.FieldNames.size());
    try {
        // Values that hold no text are passed on unconverted.
        for (qsizetype at = 0; at < key.FieldNames.size(); ++at)
            if (const QString* text = key.Values[at].GetIf<QString>())
                key.Values[at] = ConvertValue(*text, dataSet->FieldByName(key.FieldNames[at]).DataType);
        return m_destination->Locate(key);
    } catch (const EConvertError&) {
        // No row has a value that its field cannot hold. Any other failure must not pass for a missing row.
        if (ImportDestination == qidDBGrid)
            throw;
        return false;
    }
}

// A column without a field object hands its text to the destination by its index, without
// conversion.
void TFennick3::SetFieldValues()
{
    for (const TFennickCol& column : Row.Items) {
        if (TField* field = m_destination->Field(column.ColumnIndex))
            SetFieldValue(*field, column);
        else
            m_destination->SetText(column.ColumnIndex, column.Value);
    }
}

// A value that cannot be converted does not stop the row: its field is cleared, the error is
// logged, and the remaining columns are still written.
void TFennick3::SetFieldValue(TField& field, const TFennickCol& column)
{
    // Declared outside the try block, so the column is still known while LogFieldError runs. The
    // former value comes back on every way out, so the pointer does not outlast the column.
    const QScopedValueRollback converted(m_convertedColumn, &column);
    try {
        field.SetValue(ConvertValue(column.Value, field.DataType));
        // An EError thrown by this check also clears the field that was just set.
        OnImportCheckField(field, column.Value);
    } catch (const EError& error) {
        field.Clear();
        LogFieldError(error.Message());
    }
}

bool TFennick3::IsNullText(QStringView text) const
{
    // Comparing the lengths first spares most texts the comparison without case.
    return std::ranges::any_of(
        Formats.NullValues, [text](const QString& null) { return null.size() == text.size() && SameText(text, null); });
}

// A word that stands in both lists counts as true, because that list is asked first.
bool TFennick3::TextToBoolean(const QString& text) const
{
    if (Formats.BooleanTrue.contains(text, Qt::CaseInsensitive))
        return true;
    if (Formats.BooleanFalse.contains(text, Qt::CaseInsensitive))
        return false;
    throw EConvertError(FennickMessage(ImportMessage::NoBoolean, text));
}

// The order of the checks matters: null texts apply to every type, then text-like fields take what
// is left, and only after them does a blank text mean null.
TValue TFennick3::ConvertValue(const QString& text, TFieldType type)
{
    const QStringView trimmed = TrimmedView(text);
    if (IsNullText(trimmed))
        return {};
    const FieldFamily family = FamilyOf(type);
    // These fields keep the untrimmed text, so "  " stays two blanks unless it is listed as a null
    // value.
    if (family == FieldFamily::Text || family == FieldFamily::Memo
        || (family == FieldFamily::Blob && type != ftGraphic))
        return ConvertString(text, type);
    if (trimmed.isEmpty())
        return {};
    switch (family) {
    case FieldFamily::Integer:
        return ConvertInteger(text, type);
    case FieldFamily::Boolean:
        return TextToBoolean(text);
    case FieldFamily::Decimal:
    case FieldFamily::Float:
        return ConvertFloat(text, type);
    case FieldFamily::DateTime:
        return ConvertDateTime(text);
    case FieldFamily::Bytes:
        return ConvertBytes(text);
    default:
        throw EConvertError(FennickMessage(ImportMessage::UnknownFieldType));
    }
}

// ftFloat is read as a binary number, the other types through TDecimal. The invariant settings fit
// because PlainNumber has already put a point in place of the local separator.
TValue TFennick3::ConvertFloat(const QString& text, TFieldType type)
{
    const QString number = PlainNumber(text, Formats);
    if (type == ftFloat) {
        if (const auto value = TextToFloat(number, TFormatSettings::Invariant()))
            return *value;
    } else if (const auto value = TDecimal::Parse(number)) {
        // "1.23456" becomes 1.2346 for a currency field and stays 1.23456 for other decimal types.
        return type == ftCurrency ? value->Rounded(CurrencyDecimals) : *value;
    }
    ThrowInvalidValue(text, type == ftCurrency ? "currency" : "floating point");
}

TValue TFennick3::ConvertInteger(const QString& text, TFieldType type)
{
    // "1.0" and "1E3" are whole numbers, but a fraction is never rounded away.
    std::optional<qint64> whole = PlainWholeNumber(text, Formats);
    if (!whole) {
        // Takes what the quick reader refused, such as "1,000" with a comma for thousands.
        const auto number = TDecimal::Parse(PlainNumber(text, Formats));
        whole = number ? number->ToInteger() : std::nullopt;
    }
    // "3000000000" fits ftLargeint alone. For the smaller types it goes on to the words below and,
    // if it is none of them, ends as an error.
    if (whole && (type == ftLargeint || std::in_range<qint32>(*whole)))
        return *whole;
    // Words for true and false become 1 and 0. They are looked up here first, since TextToBoolean
    // would throw its own message for other texts. Numbers were tried before, so a listed "1" is
    // still read as a number.
    if (Formats.BooleanTrue.contains(text, Qt::CaseInsensitive)
        || Formats.BooleanFalse.contains(text, Qt::CaseInsensitive))
        return int(TextToBoolean(text));
    ThrowInvalidValue(text, "integer");
}

// A text with a colon that carries a zone or a fraction of a second is tried as an exact timestamp
// first. One that has neither is left to the configured formats.
TValue TFennick3::ConvertDateTime(const QString& text)
{
    // The readers of formats know neither a zone nor more than milliseconds.
    if (const auto exact = text.contains(u':') ? TTimestamp::Parse(text) : std::nullopt;
        exact && (exact->Nanoseconds || exact->OffsetMinutes))
        return *exact;
    // m_dates, if there is one, replaces the general reader altogether; a text that it refuses is
    // not tried again.
    if (const auto value = m_dates ? m_dates->Read(text) : TextToDateTime(text, Formats))
        return TTimestamp(value->Date, value->Time);
    throw EConvertError(FennickMessage(ImportMessage::WrongDate, text));
}

// The type is of no use here, but overrides need it: TFennick3Docx decodes the text for BLOB
// fields.
TValue TFennick3::ConvertString(const QString& text, TFieldType)
{
    return text;
}

TValue TFennick3::ConvertBytes(const QString& text)
{
    return WideToCharsetText(text, ctWinDefined);
}

} // namespace quillon
