/*
 * Converts privileges between enum values, dictionary words and set bits. One number serves as
 * enum value, index into OraObjectPrivilegeNames and bit position, so the enum and the array must
 * keep the same order.
 */
#include "metadata/core/privileges.h"

#include "foundation/text.h"

namespace quillon {

QString PrivilegeName(Privilege privilege)
{
    return OraObjectPrivilegeNames.at(static_cast<std::size_t>(privilege));
}

std::optional<Privilege> PrivilegeFromName(const QString& word)
{
    for (std::size_t bit = 0; bit < OraObjectPrivilegeNames.size(); ++bit) {
        if (SameText(word, OraObjectPrivilegeNames[bit]))
            return static_cast<Privilege>(bit);
    }
    return {};
}

std::vector<Privilege> TOraPrivileges::Members() const
{
    std::vector<Privilege> members;
    for (std::size_t bit = 0; bit < OraObjectPrivilegeNames.size(); ++bit) {
        if (Has(static_cast<Privilege>(bit)))
            members.push_back(static_cast<Privilege>(bit));
    }
    return members;
}

} // namespace quillon
