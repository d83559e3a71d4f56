#include "foundation/enum_set.h"
#include "foundation/text.h"

#include <QStringList>

namespace quillon {

TEnumNames::TEnumNames(std::string_view list)
{
    int next = 0;
    for (const QString& entry : QString::fromLatin1(list.data(), std::ssize(list)).split(',')) {
        const QString name = entry.section('=', 0, 0).trimmed();
        if (entry.contains('='))
            next = entry.section('=', 1).trimmed().toInt(nullptr, 0);
        if (!name.isEmpty())
            m_members.append({name, next++});
    }
}

QString TEnumNames::NameOf(int ordinal) const
{
    for (const TMember& member : m_members) {
        if (member.Ordinal == ordinal)
            return member.Name;
    }
    return {};
}

std::optional<int> TEnumNames::OrdinalOf(QStringView name) const
{
    for (const TMember& member : m_members) {
        if (SameText(name, member.Name))
            return member.Ordinal;
    }
    return std::nullopt;
}

} // namespace quillon
