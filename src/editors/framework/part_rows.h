#pragma once

// The parts of an object (an operator's bindings, a dimension's levels) as rows of a list that hold them as values.

#include <QStringList>

#include <algorithm>
#include <functional>

namespace quillon {

/// Makes the parts match the rows, each of which has a `Name`: a part that an earlier store added and no row wants is
/// freed, a loaded one (named in `loaded`) that no row wants is marked to be dropped, and each row is stored into its
/// part, which is made where it is missing.
template <class Parts, class Row>
void StoreParts(Parts& parts, const QStringList& loaded, const QList<Row>& rows,
                const std::function<void(typename Parts::ItemType&, const Row&)>& store)
{
    const auto hasRow = [&](const QString& name) {
        return std::any_of(rows.begin(), rows.end(), [&](const Row& row) { return row.Name == name; });
    };
    for (int index = parts.Count() - 1; index >= 0; --index) {
        auto& part = parts[index];
        if (!loaded.contains(part.GetName()) && !hasRow(part.GetName()))
            parts.DeleteItem(index);
        else
            part.ToDrop = !hasRow(part.GetName());
    }
    for (const Row& row : rows) {
        auto* part = parts.FindLoadedItem(row.Name);
        store(part ? *part : parts.AddNewItem(row.Name), row);
    }
}

/// The names of the parts, for `loaded`.
template <class Parts>
QStringList PartNames(const Parts& parts)
{
    QStringList names;
    for (const auto& part : parts)
        names << part.GetName();
    return names;
}

} // namespace quillon
