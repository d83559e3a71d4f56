/*
 * Loads and saves the query list in registry keys, one layout per generation, under two named
 * locks shared between processes. A full save takes the write lock, merges with the stored
 * queries, settles the remaining questions and only then takes the read lock to rewrite the key.
 * Other windows can thus still load while the user is being asked. SaveToRegistry is the short way
 * for a single query: it asks nothing and backs off when another window is in its way.
 */
#include "foundation/errors.h"
#include "foundation/escapes.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "platform/named_lock.h"
#include "server/server.h"
#include "settings/tool_options.h"
#include "shell/forms/base_form.h"
#include "sqlwindow/queries/editor_queries.h"
#include "sqlwindow/queries/query_merge.h"

namespace quillon {
namespace {

constexpr int CurrentGeneration = 3;
// A full save reports an error after this wait, whereas a single save gives up silently after the
// shorter one.
constexpr int FullSaveWaitMs = 5000;
constexpr int SingleSaveWaitMs = 200;
// Written for queries that are no favourites; ReadQuery turns it back into ObjectKind::None.
constexpr int PlainKindCode = -1;

/// A writer takes the write lock first.
struct TWriteLock : TNamedLock {
    TWriteLock() : TNamedLock(Server().GetInternalName() + "SQLEditorQueriesWriting") {}
};

struct TReadLock : TNamedLock {
    TReadLock() : TNamedLock(Server().GetInternalName() + "SQLEditorQueriesReading") { Acquire(); }
};

QString ReadText(const TRegistryKey& key, const QString& regName, int generation)
{
    // The current generation keeps one string per line. Older ones keep a single escaped string,
    // and in generation 1 its characters are really UTF-8 bytes: "Ã©" gives the bytes C3 A9, which
    // read as "é".
    if (generation == CurrentGeneration)
        return TrimRight(key.ReadStrings(regName).join(CrLf));
    const QString stored = key.ReadString(regName);
    return TrimRight(UnescapeStoredText(generation == 1 ? QString::fromUtf8(stored.toLatin1()) : stored));
}

TEditorQuery ReadQuery(const TRegistryKey& key, const QString& regName, int generation)
{
    TEditorQuery query;
    query.RegName = regName;
    query.Text = ReadText(key, regName, generation);
    // Without an entry under "Names", the query is called by its RegName.
    query.Name = key.SubKey("Names").ReadString(regName, regName);
    query.Kind = static_cast<ObjectKind>(key.SubKey("Images").ReadInteger(regName));
    if (!query.IsFavorite())
        query.Kind = ObjectKind::None;
    query.CharsetName = key.SubKey("CharsetStrings").ReadString(regName, query.CharsetName);
    query.FavoritePath = key.SubKey("FavPath").ReadString(regName);
    return query;
}

void WriteAttributes(const TRegistryKey& key, const TEditorQuery& query)
{
    key.SubKey("Names").WriteString(query.RegName, query.Name);
    key.SubKey("Images").WriteInteger(query.RegName, query.IsFavorite() ? KindCode(query.Kind) : PlainKindCode);
    key.SubKey("CharsetStrings").WriteString(query.RegName, query.CharsetName);
    key.SubKey("FavPath").WriteString(query.RegName, query.FavoritePath);
}

bool IsTooLarge(const TEditorQuery& query)
{
    // The text of a favourite is not written to this store, so the limit does not apply to it.
    return !query.IsFavorite() && query.Text.size() > TEditorQuery::LongestStoredText;
}

} // namespace

TRegistryKey TEditorQueries::Location(int version) const
{
    return TRegistryKey(Server().GetSQLEditorQueriesKey(SameForAllDatabases ? nullptr : Database.Get(), version));
}

/// Answers the generation that was found, or 0.
int TEditorQueries::LoadGeneration()
{
    Items.clear();
    int generation = CurrentGeneration;
    {
        const TReadLock lock;
        // Tries generations 3, 2 and 1 and stops at the newest that exists. At 0 the list stays
        // empty.
        while (generation > 0 && !Location(generation).Exists())
            --generation;
        if (generation == 0)
            return 0;
        const TRegistryKey key = Location(generation);
        for (const QString& regName : key.ValueNames())
            Items.append(ReadQuery(key, regName, generation));
    }
    auto& next = SQLEditorOptions().NextTabRegName;
    for (TEditorQuery& query : Items) {
        // Keeps the counter above the stored numbers: with next at 10, RegName 7 changes nothing
        // and 41 raises it to 42. The largest int is left out because adding 1 would overflow.
        if (const int number = query.RegName.toInt(); number >= next && number < std::numeric_limits<int>::max())
            next = number + 1;
        // The store holds no text for a favourite, so it is fetched from the favourite itself.
        // This must precede MarkSaved, or the tab would look edited at once.
        if (const auto favorite = FindFavoriteOf(query))
            query.Text = favorite->Extras().SQL;
        query.MarkSaved();
    }
    return generation;
}

void TEditorQueries::Load()
{
    m_removed.clear();
    if (const int generation = LoadGeneration(); generation > 0 && generation < CurrentGeneration) {
        FullMerge = true;
        // Queries from an older generation are saved again without a merge. A failure is ignored
        // because they are already loaded.
        IgnoringErrors([this] { Save(false, true); });
    }
}

QList<int> TEditorQueries::SettleQuestions()
{
    // Collects the indexes that Save is to write. Favourites are settled first, and they are left
    // out when one list serves all databases. An oversized query with changes is included only if
    // the callback agrees; without a callback it is left out.
    QList<int> included;
    for (int index = 0; index < Count(); ++index) {
        if (Items[index].IsFavorite() && FollowsFavorites)
            SaveFavoriteTab(index, Items[index].ForceFavoriteSave);
        const TEditorQuery& query = Items[index];
        if (query.IsFavorite() && SameForAllDatabases)
            continue;
        if (!IsTooLarge(query) || !query.IsModified() || (OnQueryTextTooLarge && OnQueryTextTooLarge(index)))
            included.append(index);
    }
    return included;
}

void TEditorQueries::Save(bool force, bool noMerge)
{
    // Without a database there is no key to write to, unless the list is shared by all of them.
    if ((!force && !HasChanges()) || (!Database && !SameForAllDatabases))
        return;
    TWriteLock writeLock;
    if (!writeLock.TryAcquire(FullSaveWaitMs)) {
        throw EError(GetLocalizedText("sQueryStoreageLocked",
                                      "SQL Editor queries storage is locked by another copy of Quillon"));
    }
    // Runs before SettleQuestions, which relies on the ForceFavoriteSave flags set by the merge. A
    // cancelled merge leaves here by EAbort, before the key is touched.
    if (!noMerge)
        TQueryMerge(*this).Merge();
    const QList<int> included = SettleQuestions();

    const TReadLock readLock;
    const TRegistryKey key = Location();
    key.Registry().Transaction([&] {
        // The whole key is emptied, which is how closed queries disappear from it. The deletion
        // and the rewriting therefore belong in one transaction.
        key.Delete();
        key.Create();
        for (const int index : included) {
            const TEditorQuery& query = Items[index];
            try {
                // A favourite gets an empty value, because loading finds queries by their value
                // names. An oversized text gets none and so stays out of the next load.
                if (!IsTooLarge(query))
                    key.WriteStrings(query.RegName, query.IsFavorite() ? QStringList() : SplitLines(query.Text));
            } catch (const ERegistryError& error) {
                throw ERegistryError(
                    FormatLocalizedText("sCantSaveQuery",
                                        "Can't save the query from tab '%s'! Perhaps the query is too large.",
                                        query.Name)
                    + CrLf + MessageOf(error));
            }
            WriteAttributes(key, query);
        }
    });
    // What the store does not hold counts as new, so that the next merge does not take it for closed elsewhere.
    for (TEditorQuery& query : Items)
        query.IsNew = true;
    for (const int index : included) {
        TEditorQuery& query = Items[index];
        // The flags change only after the transaction, so an error in it leaves the queries marked
        // as unsaved.
        query.IsNew = IsTooLarge(query);
        const QString favoriteText = query.SavedText;
        query.MarkSaved();
        // The user may have declined to write the text into the favourite.
        if (query.IsFavorite())
            query.SavedText = favoriteText;
    }
    m_removed.clear();
}

void TEditorQueries::SaveToRegistry(int index)
{
    // Works on a copy that is put back at the end, so an early return or an error leaves the item
    // as it was.
    TEditorQuery query = Items[index];
    if (!(query.IsNew || query.IsModified()) || query.IsFavorite() || IsTooLarge(query)
        || (!Database && !SameForAllDatabases))
        return;
    TWriteLock writeLock;
    if (!writeLock.TryAcquire(SingleSaveWaitMs))
        return;
    const TReadLock readLock;
    const TRegistryKey key = Location();
    if (query.IsNew) {
        // Another window may have stored a query under this RegName meanwhile, so a new one is
        // drawn until it is free.
        while (key.ValueExists(query.RegName))
            query.RegName = NewRegName();
    } else if (!SameQueryText(ReadText(key, query.RegName, CurrentGeneration), query.SavedText)) {
        // The stored text is not the one this window knew, so another window has edited it. The
        // query is left for Save, which can merge.
        return;
    }
    const QString storedName = key.SubKey("Names").ReadString(query.RegName, query.SavedName);
    // After a rename elsewhere just the text is written. SavedName then keeps the old name, and
    // the next merge can still see the rename.
    const bool renamedElsewhere = !query.IsNew && storedName.trimmed() != query.SavedName.trimmed();
    key.Registry().Transaction([&] {
        key.WriteStrings(query.RegName, SplitLines(query.Text));
        if (!renamedElsewhere)
            WriteAttributes(key, query);
    });
    query.IsNew = false;
    query.SavedText = query.Text;
    if (!renamedElsewhere)
        query.MarkSaved();
    Items[index] = query;
}

} // namespace quillon
