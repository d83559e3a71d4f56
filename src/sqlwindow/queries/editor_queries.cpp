/*
 * Keeps the list of an editor's queries and gives each a tab name and a value name that are free
 * within it. Lookups compare names without accelerators by default, so "&1" occupies "1". Value
 * names come from a counter in the shared options, which NewRegName advances and RenumberRegNames
 * brings back down.
 */
#include "sqlwindow/queries/editor_queries.h"

#include "foundation/captions.h"
#include "settings/tool_options.h"

namespace quillon {
namespace {

int IndexWhere(const QList<TEditorQuery>& queries, const auto& matches)
{
    const auto found = std::ranges::find_if(queries, matches);
    return found == queries.end() ? -1 : int(found - queries.begin());
}

} // namespace

// The reference points into Items and holds only until the list changes. With "&1" and "&2"
// present, an unnamed query becomes "&3"; from 10 on, names carry no accelerator.
TEditorQuery& TEditorQueries::AddQuery(const QString& text, const QString& name, const QString& regName)
{
    TEditorQuery query;
    query.Text = text;
    query.IsNew = true;
    query.RegName = regName.isEmpty() ? NewRegName() : regName;
    query.Name = name;
    for (int number = 1; query.Name.isEmpty(); ++number) {
        if (IndexOfName(QString::number(number)) < 0)
            query.Name = AccelName(QString::number(number));
    }
    return Items.emplace_back(query);
}

void TEditorQueries::RemoveQuery(int index)
{
    TEditorQuery query = Items.takeAt(index);
    query.Tab = {};
    // A new query was never stored, so there is nothing to take out of the store.
    if (!query.IsNew)
        m_removed.append(query);
}

bool TEditorQueries::HasChanges() const
{
    return FullMerge || !m_removed.isEmpty() || std::ranges::any_of(Items, &TEditorQuery::IsModified);
}

int TEditorQueries::IndexOfName(const QString& name, bool ignoreAccelerators) const
{
    const auto plain = [=](const QString& text) { return (ignoreAccelerators ? StripHotkey(text) : text).trimmed(); };
    return IndexWhere(Items,
                      [&, wanted = plain(name)](const TEditorQuery& query) { return plain(query.Name) == wanted; });
}

int TEditorQueries::IndexOfRegName(const QString& regName) const
{
    return IndexWhere(Items, [&](const TEditorQuery& query) { return query.RegName == regName; });
}

int TEditorQueries::IndexOfTab(int id) const
{
    return IndexWhere(Items, [id](const TEditorQuery& query) { return query.Tab.Id == id; });
}

int TEditorQueries::IndexOfFavorite(const TExplorerObject& favorite) const
{
    return IndexWhere(Items, [&](const TEditorQuery& query) {
        return query.Kind == favorite.Kind && query.RegName == favorite.Name && query.FavoritePath == favorite.Owner;
    });
}

// Although const, it moves the shared counter, also past names that are taken. After the largest
// int it goes on from 1. With `other`, the name must be free in both lists.
QString TEditorQueries::NewRegName(const TEditorQueries* other) const
{
    auto& next = SQLEditorOptions().NextTabRegName;
    for (;;) {
        const QString name = QString::number(*next);
        next = *next == std::numeric_limits<int>::max() ? 1 : *next + 1;
        if (IndexOfRegName(name) < 0 && (!other || other->IndexOfRegName(name) < 0))
            return name;
    }
}

QString TEditorQueries::AccelName(const QString& name) const
{
    if (name.size() != 1 || !name[0].isDigit())
        return name;
    const QString marked = u'&' + name;
    // Only the first "&" counts, so "&5 days" takes the digit 5.
    const auto hasIt = [&](const TEditorQuery& query) {
        return HasAccelerator(query.Name) && query.Name.mid(query.Name.indexOf(u'&'), 2) == marked;
    };
    return std::ranges::any_of(Items, hasIt) ? name : marked;
}

// Favourites keep their names, because IndexOfFavorite finds them by these. With 5 and 1700000000,
// the second becomes 1 and the counter goes on from 6. A name that is no number reads as 0 and
// stays.
void TEditorQueries::RenumberRegNames()
{
    constexpr int Trigger = 1610612737, HighestKept = 1073741823;
    if (std::ranges::none_of(Items, [](const TEditorQuery& query) { return query.RegName.toInt() >= Trigger; }))
        return;
    auto& next = SQLEditorOptions().NextTabRegName;
    next = 1;
    int highest = 0;
    for (TEditorQuery& query : Items) {
        if (query.IsFavorite())
            continue;
        if (query.RegName.toInt() > HighestKept)
            query.RegName = NewRegName();
        highest = std::max(highest, query.RegName.toInt());
    }
    next = highest + 1;
}

} // namespace quillon
