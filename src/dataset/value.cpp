/*
 * Converts a held value from one kind to another and orders two values. Each conversion first
 * looks for the kind it wants and otherwise hands over to a more general one: whole numbers go
 * through ToDecimal(), which parses what ToString() gives, and that reads a large object through
 * Loaded(). Anything built on ToString() may therefore call the server and throw.
 */
#include "dataset/value.h"

#include "foundation/date_pattern.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QBuffer>
#include <QLocale>

#include <cmath>

namespace quillon {

QByteArray ILargeObject::ReadAll() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CopyTo(buffer);
    return buffer.data();
}

TValue::TValue(const TDecimal& number) : m_value(HeldNumber(number)) {}

TValue::Variant TValue::HeldNumber(const TDecimal& number)
{
    // Equality compares the kind as well, so a decimal 5 left as TDecimal would differ from a
    // qint64 5.
    if (const auto whole = number.ToInteger())
        return Variant(std::in_place_type<qint64>, *whole);
    return Variant(std::in_place_type<TDecimal>, number);
}

QString TValue::ToString() const
{
    if (const auto* text = GetIf<QString>())
        return *text;
    if (const auto* whole = GetIf<qint64>())
        return QString::number(*whole);
    if (const auto* decimal = GetIf<TDecimal>())
        return decimal->ToString();
    // Infinity and NaN have no decimal form, so Qt writes them.
    if (const auto* number = GetIf<double>())
        return std::isfinite(*number) ? TDecimal::FromDouble(*number).ToString() : QString::number(*number);
    if (const auto* moment = GetIf<TTimestamp>())
        return moment->ToString();
    if (const auto* flag = GetIf<bool>())
        return *flag ? "True" : "False";
    if (const auto* bytes = GetIf<QByteArray>())
        return QString::fromLatin1(bytes->toHex().toUpper());
    // Loaded() turns a large object into a text or bytes, so this recursion ends after one step.
    return IsNull() ? QString() : Loaded().ToString();
}

QByteArray TValue::ToBytes() const
{
    if (const auto* bytes = GetIf<QByteArray>())
        return *bytes;
    if (const auto* object = GetIf<TLargeObjectPtr>())
        return (*object)->ReadAll();
    return ToString().toUtf8();
}

qint64 TValue::ToInteger() const
{
    if (const auto* whole = GetIf<qint64>())
        return *whole;
    // A double 2.6 passes through its text and is rounded to 3; a result beyond qint64 ends in the
    // exception.
    if (const auto whole = ToDecimal().Rounded(0).ToInteger())
        return *whole;
    throw EConvertError(Tr("'%s' is not a valid integer value", ToString()));
}

double TValue::ToDouble() const
{
    if (const auto* number = GetIf<double>())
        return *number;
    if (const auto* whole = GetIf<qint64>())
        return static_cast<double>(*whole);
    if (const auto* moment = GetIf<TTimestamp>())
        return ToDayNumber(moment->Date, moment->Time());
    return ToDecimal().ToDouble();
}

TDecimal TValue::ToDecimal() const
{
    if (const auto* decimal = GetIf<TDecimal>())
        return *decimal;
    if (const auto* whole = GetIf<qint64>())
        return *whole;
    // ToBool() answers these two kinds itself, without coming back here, so the two functions
    // cannot call each other endlessly.
    if (IsNull() || GetIf<bool>())
        return qint64{ToBool()};
    if (const auto parsed = TDecimal::Parse(ToString()))
        return *parsed;
    throw EConvertError(Tr("'%s' is not a valid number", ToString()));
}

bool TValue::ToBool() const
{
    if (const auto* flag = GetIf<bool>())
        return *flag;
    // Any other text must read as a number: "0" is false, "2" is true, and "abc" throws.
    if (const auto* text = GetIf<QString>(); text && (SameText(*text, "True") || SameText(*text, "False")))
        return SameText(*text, "True");
    return !IsNull() && !ToDecimal().IsZero();
}

TTimestamp TValue::ToTimestamp() const
{
    if (const auto* moment = GetIf<TTimestamp>())
        return *moment;
    if (IsNull())
        return ZeroDate();
    if (const auto parsed = TTimestamp::Parse(ToString()))
        return *parsed;
    // Neither way yields an offset, so the result has none.
    const auto parts = IsNumber() ? FromDayNumber(ToDouble()) : ParseDateTime(ToString());
    if (!parts || !parts->Date.isValid())
        throw EConvertError(Tr("'%s' is not a valid date and time", ToString()));
    return {parts->Date, parts->Time};
}

TValue TValue::Loaded() const
{
    const auto* object = GetIf<TLargeObjectPtr>();
    if (!object)
        return *this;
    const QByteArray content = (*object)->ReadAll();
    return (*object)->IsText() ? TValue(QString::fromUtf8(content)) : TValue(content);
}

std::weak_ordering CompareValues(const TValue& a, const TValue& b, Qt::CaseSensitivity sensitivity)
{
    // False orders before true, which puts NULL first and makes two NULLs equivalent.
    if (a.IsNull() || b.IsNull())
        return !a.IsNull() <=> !b.IsNull();
    if (a.GetIf<qint64>() && b.GetIf<qint64>())
        return *a.GetIf<qint64>() <=> *b.GetIf<qint64>();
    if (a.IsNumber() && b.IsNumber()) {
        // The <=> of doubles is only a partial ordering; std::weak_order also gives NaN a place,
        // which sorting needs.
        if (a.GetIf<double>() || b.GetIf<double>())
            return std::weak_order(a.ToDouble(), b.ToDouble());
        return a.ToDecimal() <=> b.ToDecimal();
    }
    if (a.GetIf<TTimestamp>() && b.GetIf<TTimestamp>())
        return *a.GetIf<TTimestamp>() <=> *b.GetIf<TTimestamp>();
    // Sorting thus never calls the server; two large objects come out equivalent here even where
    // == tells them apart.
    const auto textOf = [](const TValue& value) {
        return value.GetIf<TLargeObjectPtr>() ? QString() : value.ToString();
    };
    return textOf(a).compare(textOf(b), sensitivity) <=> 0;
}

} // namespace quillon
