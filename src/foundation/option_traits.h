#pragma once

#include "foundation/color.h"
#include "foundation/enum_set.h"

#include <QStringList>

#include <concepts>
#include <variant>

namespace quillon {

/// How an option is stored.
enum class OptionKind { Boolean, Integer, LargeInteger, Color, Enumeration, Set, Float, Text, TextList };

/// The value of any option as the storages see it. The first six kinds are whole numbers (a set is its bits).
using TOptionValue = std::variant<qint64, double, QString, QStringList>;

/// Tells the storages about a type of option: its `Kind`, the alternative of TOptionValue that is `Stored`, and the
/// conversions to and from that. Specialise it to store a further type.
template <class T>
struct TOptionTraits;

/// The traits of a type that a cast converts.
template <class T, OptionKind StoredKind, class StoredType>
struct TCastingTraits {
    using Stored = StoredType;
    static constexpr OptionKind Kind = StoredKind;
    static Stored ToStored(const T& value) { return static_cast<Stored>(value); }
    static T FromStored(const Stored& value) { return static_cast<T>(value); }
};

template <>
struct TOptionTraits<bool> : TCastingTraits<bool, OptionKind::Boolean, qint64> {};
template <>
struct TOptionTraits<double> : TCastingTraits<double, OptionKind::Float, double> {};
template <>
struct TOptionTraits<QString> : TCastingTraits<QString, OptionKind::Text, QString> {};
template <>
struct TOptionTraits<QStringList> : TCastingTraits<QStringList, OptionKind::TextList, QStringList> {};

template <std::integral T>
struct TOptionTraits<T> : TCastingTraits<T, sizeof(T) <= 4 ? OptionKind::Integer : OptionKind::LargeInteger, qint64> {};

/// An enumeration without names is stored as its number.
template <class E>
    requires std::is_enum_v<E>
struct TOptionTraits<E> : TCastingTraits<E, NamedEnum<E> ? OptionKind::Enumeration : OptionKind::Integer, qint64> {
    static const TEnumNames& Names()
        requires NamedEnum<E>
    {
        return EnumNames<E>();
    }
};

template <NamedEnum E>
struct TOptionTraits<EnumSet<E>> {
    using Stored = qint64;
    static constexpr OptionKind Kind = OptionKind::Set;
    static Stored ToStored(EnumSet<E> value) { return static_cast<Stored>(value.Bits()); }
    static EnumSet<E> FromStored(Stored bits) { return EnumSet<E>::FromBits(bits) & EnumSet<E>::All(); }
    static const TEnumNames& Names() { return EnumNames<E>(); }
};

/// A character is stored as its code.
template <>
struct TOptionTraits<QChar> {
    using Stored = qint64;
    static constexpr OptionKind Kind = OptionKind::Integer;
    static Stored ToStored(QChar value) { return value.unicode(); }
    static QChar FromStored(Stored code) { return {static_cast<char16_t>(code)}; }
};

template <>
struct TOptionTraits<TColor> {
    using Stored = qint64;
    static constexpr OptionKind Kind = OptionKind::Color;
    static Stored ToStored(TColor value) { return static_cast<qint32>(value.Value); }
    static TColor FromStored(Stored number) { return TColor(static_cast<quint32>(number)); }
};

} // namespace quillon
