#pragma once

#include <QString>

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace quillon {

/// A privilege on an object; the value is its bit in a TOraPrivileges.
enum class Privilege : quint8 {
    Alter,
    Delete,
    Execute,
    Debug,
    Flashback,
    Index,
    Insert,
    OnCommitRefresh,
    QueryRewrite,
    Read,
    References,
    Select,
    Under,
    Update,
    Write,
};

inline constexpr std::array OraObjectPrivilegeNames{
    "ALTER",         "DELETE", "EXECUTE",    "DEBUG",  "FLASHBACK", "INDEX",  "INSERT", "ON COMMIT REFRESH",
    "QUERY REWRITE", "READ",   "REFERENCES", "SELECT", "UNDER",     "UPDATE", "WRITE",
};

QString PrivilegeName(Privilege privilege);
/// The privilege of a dictionary word, in any case.
std::optional<Privilege> PrivilegeFromName(const QString& word);

/// A set of object privileges.
struct TOraPrivileges {
    constexpr TOraPrivileges() = default;
    constexpr TOraPrivileges(std::initializer_list<Privilege> privileges)
    {
        for (const Privilege privilege : privileges)
            Bits |= 1 << static_cast<int>(privilege);
    }

    constexpr bool IsEmpty() const { return Bits == 0; }
    constexpr bool Has(Privilege privilege) const { return !(*this & TOraPrivileges{privilege}).IsEmpty(); }
    /// The members in ascending order.
    std::vector<Privilege> Members() const;

    constexpr TOraPrivileges operator|(TOraPrivileges other) const { return FromBits(Bits | other.Bits); }
    constexpr TOraPrivileges operator&(TOraPrivileges other) const { return FromBits(Bits & other.Bits); }
    constexpr TOraPrivileges operator-(TOraPrivileges other) const { return FromBits(Bits & ~other.Bits); }
    constexpr bool operator==(const TOraPrivileges&) const = default;

    static constexpr TOraPrivileges FromBits(int bits)
    {
        TOraPrivileges set;
        set.Bits = static_cast<quint16>(bits);
        return set;
    }

    quint16 Bits = 0;
};

/// The privileges that can be granted on single columns.
inline constexpr TOraPrivileges ColumnPrivileges{Privilege::Insert, Privilege::References, Privilege::Update};

} // namespace quillon
