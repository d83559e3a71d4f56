#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>

/// Declares an `enum class` whose members are stored by name: QUILLON_ENUM(TTabMode, tmTabChar, tmSpaces);
/// A member may have "= number". Use it at namespace scope.
#define QUILLON_ENUM(Type, ...)                                                                                        \
    enum class Type { __VA_ARGS__ };                                                                                   \
    QUILLON_ENUM_NAMES(Type, __VA_ARGS__)

/// Gives stored names to an enumeration that is declared elsewhere, in the namespace of that declaration.
#define QUILLON_ENUM_NAMES(Type, ...)                                                                                  \
    [[maybe_unused]] constexpr std::string_view EnumNameList(Type)                                                     \
    {                                                                                                                  \
        return #__VA_ARGS__;                                                                                           \
    }                                                                                                                  \
    static_assert(std::is_enum_v<Type>)

namespace quillon {

/// The names of an enumeration's members with their ordinals, in the order of declaration.
class TEnumNames {
public:
    struct TMember {
        QString Name;
        int Ordinal = 0;
    };

    TEnumNames() = default;
    /// Reads a list as it stands in a declaration: "a, b, c = 7, d".
    explicit TEnumNames(std::string_view list);

    const QList<TMember>& Members() const { return m_members; }
    /// Empty for an ordinal that has no name.
    QString NameOf(int ordinal) const;
    /// Compares without case.
    std::optional<int> OrdinalOf(QStringView name) const;

private:
    QList<TMember> m_members;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E member) { EnumNameList(member); };

template <NamedEnum E>
const TEnumNames& EnumNames()
{
    static const TEnumNames names(EnumNameList(E{}));
    return names;
}

template <NamedEnum E>
QString EnumName(E member)
{
    return EnumNames<E>().NameOf(static_cast<int>(member));
}

template <NamedEnum E>
std::optional<E> EnumFromName(QStringView name)
{
    const auto ordinal = EnumNames<E>().OrdinalOf(name);
    return ordinal ? std::optional(static_cast<E>(*ordinal)) : std::nullopt;
}

/// A set of the members of an enumeration whose ordinals are below 64; bit n stands for ordinal n.
template <class E>
class EnumSet {
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> members)
    {
        for (const E member : members)
            Include(member);
    }

    static constexpr EnumSet FromBits(quint64 bits)
    {
        EnumSet set;
        set.m_bits = bits;
        return set;
    }

    /// Every member of a named enumeration.
    static EnumSet All()
    {
        EnumSet set;
        for (const auto& member : EnumNames<E>().Members())
            set.Include(static_cast<E>(member.Ordinal));
        return set;
    }

    constexpr quint64 Bits() const { return m_bits; }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    constexpr bool Contains(E member) const { return (m_bits & Bit(member)) != 0; }
    constexpr void Include(E member) { m_bits |= Bit(member); }
    constexpr void Exclude(E member) { m_bits &= ~Bit(member); }
    constexpr void Set(E member, bool included) { included ? Include(member) : Exclude(member); }

    friend constexpr bool operator==(EnumSet a, EnumSet b) { return a.m_bits == b.m_bits; }
    friend constexpr EnumSet operator|(EnumSet a, EnumSet b) { return FromBits(a.m_bits | b.m_bits); }
    friend constexpr EnumSet operator&(EnumSet a, EnumSet b) { return FromBits(a.m_bits & b.m_bits); }
    friend constexpr EnumSet operator-(EnumSet a, EnumSet b) { return FromBits(a.m_bits & ~b.m_bits); }

private:
    static constexpr quint64 Bit(E member)
    {
        const auto ordinal = static_cast<quint64>(member);
        return ordinal < 64 ? quint64{1} << ordinal : 0;
    }

    quint64 m_bits = 0;
};

} // namespace quillon
