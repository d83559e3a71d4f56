#pragma once

#include "dataset/decimal.h"
#include "dataset/timestamp.h"

#include <QByteArray>

#include <concepts>
#include <memory>
#include <variant>

class QIODevice;

namespace quillon {

/// A BLOB or CLOB whose content stays where it is until somebody asks for it. Reading may call the server and throw.
class ILargeObject {
public:
    virtual ~ILargeObject() = default;

    virtual bool IsText() const = 0;
    /// In UTF-16 units for a text, as a QString counts them, else in bytes.
    virtual qint64 Size() const = 0;
    /// Writes the content piece by piece; a text in UTF-8.
    virtual void CopyTo(QIODevice& target) const = 0;

    QByteArray ReadAll() const;
};

using TLargeObjectPtr = std::shared_ptr<const ILargeObject>;

/// The value of a field or of a bind variable. The To... functions convert between the kinds, give zero or empty for
/// NULL, read a large object, and throw EConvertError where there is no such conversion. Their texts know no locale.
class TValue {
public:
    using Variant =
        std::variant<std::monostate, bool, qint64, double, TDecimal, TTimestamp, QString, QByteArray, TLargeObjectPtr>;

    /// NULL.
    TValue() = default;
    TValue(std::same_as<bool> auto flag) : m_value(flag) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    TValue(T number) : m_value(static_cast<qint64>(number))
    {
    }
    TValue(double number) : m_value(number) {}
    /// A whole number that fits is held as one, so that equal numbers are of one kind.
    TValue(const TDecimal& number);
    TValue(const TTimestamp& moment) : m_value(moment) {}
    /// An invalid date is NULL.
    TValue(const QDateTime& moment) : m_value(moment.date().isValid() ? Variant(TTimestamp(moment)) : Variant()) {}
    TValue(QDate date) : m_value(date.isValid() ? Variant(TTimestamp(date)) : Variant()) {}
    TValue(QString text) : m_value(std::move(text)) {}
    TValue(const char* text) : m_value(QString::fromUtf8(text)) {}
    TValue(QByteArray bytes) : m_value(std::move(bytes)) {}
    TValue(TLargeObjectPtr object) : m_value(std::move(object)) {}

    bool IsNull() const { return m_value.index() == 0; }
    bool IsNumber() const { return GetIf<qint64>() || GetIf<double>() || GetIf<TDecimal>(); }
    /// Holds nothing that has to be let go, as NULL, a number or a date: such a value may be overwritten as it is.
    bool OwnsNothing() const { return m_value.index() < PlainKinds; }
    /// Makes the value NULL, at no cost beyond that for one that owns nothing.
    void Clear()
    {
        if (OwnsNothing())
            std::construct_at(this);
        else
            m_value = std::monostate();
    }
    /// Takes the value that `make` gives. Where this one owns nothing, that is made in its place, with no assignment in
    /// between; `make` must then not throw once it has begun to make its value.
    template <std::invocable Make>
    void SetMade(Make&& make)
    {
        if (OwnsNothing())
            ::new (static_cast<void*>(this)) TValue(std::forward<Make>(make)());
        else
            *this = std::forward<Make>(make)();
    }
    const Variant& Held() const { return m_value; }
    template <class T>
    const T* GetIf() const
    {
        return std::get_if<T>(&m_value);
    }
    /// The value to change in place, keeping its kind.
    template <class T>
    T* GetIf()
    {
        return std::get_if<T>(&m_value);
    }

    /// Bytes come as hexadecimal digits.
    QString ToString() const;
    /// A text comes in UTF-8.
    QByteArray ToBytes() const;
    /// Rounds a fraction.
    qint64 ToInteger() const;
    /// A date comes as its day number.
    double ToDouble() const;
    TDecimal ToDecimal() const;
    bool ToBool() const;
    /// Reads the text of TTimestamp, or a date in the user's format; a number is a day number.
    TTimestamp ToTimestamp() const;
    /// Invalid for NULL.
    QDateTime ToDateTime() const { return IsNull() ? QDateTime() : ToTimestamp().ToDateTime(); }
    /// The text or bytes of a large object; any other value as it is.
    TValue Loaded() const;

    /// The same kind and content. Large objects are equal only to themselves.
    bool operator==(const TValue&) const = default;

private:
    static Variant HeldNumber(const TDecimal& number);

    /// The kinds at the front of the variant that own nothing.
    static constexpr size_t PlainKinds = [] {
        size_t count = 0;
        bool plain = true;
        [&]<class... Kind>(std::variant<Kind...>*) {
            ((plain = plain && std::is_trivially_destructible_v<Kind>, count += plain), ...);
        }(static_cast<Variant*>(nullptr));
        return count;
    }();

    Variant m_value;
};

/// Reads a value from the bytes in which its source keeps it. The same bytes always give the same value.
using TValueDecoder = TValue (*)(QByteArrayView bytes);

/// Orders two values as a user would sort them, NULL first. Numbers compare exactly whatever their kind; other values
/// of different kinds compare as text. A large object is never read, and sorts as an empty text.
std::weak_ordering CompareValues(const TValue& a, const TValue& b, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

} // namespace quillon
