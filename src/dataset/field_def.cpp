/*
 * Sorts field types into families and converts values to what a column of that family holds.
 * FamilyOf() is the one place that maps a type, and Convert() as well as the predicates go by its
 * answer.
 */
#include "dataset/field_def.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

namespace quillon {
namespace {

QByteArray BytesOfHex(const QString& text)
{
    // An odd number of digits gets a zero in front, so "abc" is read as 0a bc.
    const QByteArray digits = text.toLatin1().toLower().rightJustified((text.size() + 1) / 2 * 2, '0');
    const QByteArray bytes = QByteArray::fromHex(digits);
    // fromHex() skips characters that are not hexadecimal, so only turning the bytes back into
    // text shows that some were lost.
    if (bytes.toHex() != digits)
        throw EConvertError(Tr("'%s' is not a valid hexadecimal value", text));
    return bytes;
}

} // namespace

FieldFamily FamilyOf(TFieldType type)
{
    using enum TFieldType;
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftGuid:
    case ftOraInterval:
        return FieldFamily::Text;
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
    case ftOraClob:
        return FieldFamily::Memo;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return FieldFamily::Integer;
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return FieldFamily::Decimal;
    case ftFloat:
        return FieldFamily::Float;
    case ftBoolean:
        return FieldFamily::Boolean;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp:
        return FieldFamily::DateTime;
    case ftBytes:
    case ftVarBytes:
        return FieldFamily::Bytes;
    case ftBlob:
    case ftGraphic:
    case ftOraBlob:
        return FieldFamily::Blob;
    // Types without a family of their own end here, and Convert() passes their values on
    // unchanged.
    default:
        return FieldFamily::Other;
    }
}

bool TFieldDef::IsNumeric() const
{
    return Family() == FieldFamily::Integer || Family() == FieldFamily::Decimal || Family() == FieldFamily::Float;
}

TValue TFieldDef::Convert(const TValue& value) const
{
    const auto* text = value.GetIf<QString>();
    // A large object stays as it is in a BLOB or memo field, so converting does not read it.
    if (value.IsNull() || (IsBlob() && value.GetIf<TLargeObjectPtr>()))
        return value;
    // Has to come before ToString(), which would give the bytes as hexadecimal instead of decoding
    // them.
    if (IsMemo() && value.GetIf<QByteArray>())
        return QString::fromUtf8(value.ToBytes());
    if (IsMemo() || Family() == FieldFamily::Text)
        return value.ToString();
    // Text and memo fields have returned by now, so an empty text stays a text there and becomes
    // NULL in the others.
    if (text && text->isEmpty())
        return {};

    switch (Family()) {
    case FieldFamily::Integer:
        return value.ToInteger();
    case FieldFamily::Decimal:
        return value.ToDecimal();
    case FieldFamily::Float:
        return value.ToDouble();
    case FieldFamily::Boolean:
        return value.ToBool();
    case FieldFamily::DateTime:
        return value.ToTimestamp();
    case FieldFamily::Bytes:
        return text ? BytesOfHex(*text) : value.ToBytes();
    case FieldFamily::Blob:
        return value.ToBytes();
    default:
        return value;
    }
}

} // namespace quillon
