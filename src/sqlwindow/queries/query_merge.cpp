/*
 * Performs a three-way merge between the window's queries, the stored ones and the SavedName and
 * SavedText that the window last knew. Merge works on copies and assigns the result to the
 * window's list only when every question has been answered. FixNewRegNames must run first, because
 * both merge directions pair queries by RegName. MergePair then settles each pair, and the
 * direction decides whose order the result follows.
 */
#include "sqlwindow/queries/query_merge.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "sqlwindow/queries/merge_dialog.h"

namespace quillon {
namespace {

bool IsUnchanged(const TEditorQuery& stored, const TEditorQuery& known)
{
    // Compares with the saved state, not the current one: edits made in this window do not matter
    // for whether another window changed the query.
    return stored.Name == known.SavedName && SameQueryText(stored.Text, known.SavedText);
}

QString AskQueryName(const QString& own, const QString& stored)
{
    const auto use = [](const QString& name) { return GetLocalizedText("sUse", "Use") + " '" + name + "'"; };
    const int answer = ShowCustomButtonsDialog(
        NameConflictText(own, stored) + CrLf + GetLocalizedText("sWhatQueryNameUse", "What query name to use?"),
        MessageType::Confirmation, {use(own), use(stored), GetLocalizedText("sCancel", "Cancel")});
    // The third button, like anything else that is not one of the two names, cancels the whole
    // merge.
    if (answer != FirstCustomButton && answer != FirstCustomButton + 1)
        throw EAbort();
    return answer == FirstCustomButton ? own : stored;
}

} // namespace

TQueryMerge::TQueryMerge(TEditorQueries& queries) : m_target(queries), m_own(queries), m_stored(queries)
{
    // m_stored starts as a copy to keep settings such as the database, and then its items are
    // replaced. Load would not do here, as it may save an older generation at once.
    m_stored.LoadGeneration();
}

void TQueryMerge::Merge()
{
    FixNewRegNames();
    m_target.Items = m_own.FullMerge ? MergeFromStored() : MergeIntoStored();
    m_target.RenumberRegNames();
}

void TQueryMerge::FixNewRegNames()
{
    for (TEditorQuery& query : m_own.Items) {
        query.ForceFavoriteSave = false;
        // Two windows may have given the same RegName to different new queries. A plain query then
        // moves to a fresh one. For a favourite the same name means the same favourite, so it
        // stops being new and is merged as a pair.
        if (!query.IsNew || m_stored.IndexOfRegName(query.RegName) < 0)
            continue;
        if (query.IsFavorite())
            query.IsNew = false;
        else
            query.RegName = m_own.NewRegName(&m_stored);
    }
}

const TEditorQuery* TQueryMerge::FindRemoved(const TEditorQuery& stored) const
{
    const auto found = std::ranges::find(m_own.m_removed, stored.RegName, &TEditorQuery::RegName);
    // A RegName that is in use again in this window does not count as closed.
    return found == m_own.m_removed.end() || m_own.IndexOfRegName(stored.RegName) >= 0 ? nullptr : &*found;
}

QList<TEditorQuery> TQueryMerge::MergeIntoStored()
{
    TEditorQueries result = m_stored;
    result.Items.removeIf([this](const TEditorQuery& stored) {
        const TEditorQuery* removed = FindRemoved(stored);
        // A query closed here leaves the result only if no other window has renamed or edited it
        // since.
        return removed && IsUnchanged(stored, *removed);
    });
    QSet<QString> matched;
    int anchor = -1;
    for (int index = 0; index < m_own.Count(); ++index) {
        TEditorQuery own = m_own.Items[index];
        // A new query has no stored counterpart, and a RegName that was matched before is not
        // paired a second time.
        const int place = own.IsNew || matched.contains(own.RegName) ? -1 : result.IndexOfRegName(own.RegName);
        matched.insert(own.RegName);
        if (own.IsNew) {
            MergeNewFavorite(own);
            result.Items.append(own);
        } else if (place >= 0) {
            // With place 3, anchor becomes 2 and the merged query goes back in at 3. If both
            // versions are kept they land at 3 and 4, and anchor ends at 4.
            anchor = place - 1;
            for (const TEditorQuery& merged : MergePair(own, result.Items.takeAt(place)))
                result.Items.insert(++anchor, merged);
        } else if (own.IsRenamed() || own.IsTextChanged()) {
            // The query is no longer stored under its RegName but has changes here, so it is kept,
            // behind the last matched query or, before any match, near its own index. Without
            // changes it is dropped.
            anchor = anchor >= 0 ? anchor + 1 : std::min(index, result.Count());
            result.Items.insert(anchor, own);
        }
    }
    return result.Items;
}

QList<TEditorQuery> TQueryMerge::MergeFromStored()
{
    TEditorQueries result = m_own;
    int anchor = -1;
    for (const TEditorQuery& stored : std::as_const(m_stored.Items)) {
        if (const int place = result.IndexOfRegName(stored.RegName); place >= 0) {
            anchor = place - 1;
            for (const TEditorQuery& merged : MergePair(result.Items.takeAt(place), stored))
                result.Items.insert(++anchor, merged);
        } else if (const TEditorQuery* removed = FindRemoved(stored); !removed) {
            // Neither open nor closed here, so another window added it.
            result.Items.append(stored);
        } else if (!IsUnchanged(stored, *removed)) {
            // Closed here but changed elsewhere: it comes back rather than losing the other
            // window's work.
            result.Items.insert(anchor >= 0 ? ++anchor : result.Count(), stored);
        }
    }
    for (TEditorQuery& query : result.Items) {
        if (query.IsNew)
            MergeNewFavorite(query);
    }
    return result.Items;
}

QList<TEditorQuery> TQueryMerge::MergePair(TEditorQuery own, TEditorQuery stored) const
{
    // Each side is compared with what this window last loaded or stored. If that was "select 1",
    // the window still has it and the store holds "select 2", only the store has changed and its
    // text is taken unasked. Equal edits on both sides raise no question either.
    const bool storedRenamed = stored.Name != own.SavedName;
    const bool storedEdited = !SameQueryText(stored.Text, own.SavedText);
    const bool nameConflict = own.IsRenamed() && storedRenamed && own.Name != stored.Name;
    if (own.IsTextChanged() && storedEdited && !SameQueryText(own.Text, stored.Text)) {
        const TMergeAnswer answer = AskMergeQuery(own, stored.Name, nameConflict, m_own, &m_stored);
        own.ForceFavoriteSave = own.IsFavorite();
        if (answer.Choice == MergeChoice::SaveBoth) {
            // The window's version needs a RegName of its own, or the two would share one value in
            // the store.
            SaveAsCopy(own, answer.NewName);
            return {stored, own};
        }
        if (answer.Choice == MergeChoice::IgnoreCurrent) {
            own.Text = stored.Text;
            own.Name = stored.Name;
        }
    } else {
        if (storedEdited)
            own.Text = stored.Text;
        if (nameConflict)
            own.Name = AskQueryName(own.Name, stored.Name);
        else if (storedRenamed)
            own.Name = stored.Name;
    }
    // The stored state becomes the new base, so whatever still differs from it counts as this
    // window's change.
    own.SavedName = stored.Name;
    own.SavedText = stored.Text;
    return {own};
}

void TQueryMerge::MergeNewFavorite(TEditorQuery& query) const
{
    const auto favorite = query.IsTextChanged() ? m_own.FindFavoriteOf(query) : std::nullopt;
    // A question is needed only if the tab was edited and the favourite's text has also moved away
    // from the one the tab knew.
    if (!favorite || SameQueryText(favorite->Extras().SQL, query.SavedText))
        return;
    const TMergeAnswer answer = AskMergeQuery(query, query.Name, false, m_own, nullptr);
    // Setting both texts leaves the tab unchanged against the favourite. With UseCurrent nothing
    // is altered, and the flag below lets the tab's text overwrite the favourite.
    if (answer.Choice == MergeChoice::IgnoreCurrent)
        query.Text = query.SavedText = favorite->Extras().SQL;
    else if (answer.Choice == MergeChoice::SaveBoth)
        SaveAsCopy(query, answer.NewName);
    query.ForceFavoriteSave = true;
}

void TQueryMerge::SaveAsCopy(TEditorQuery& query, const QString& name) const
{
    query.Name = m_own.AccelName(name);
    // For a favourite, RegName is also the key of the later lookup. If no favourite has the new
    // name, ForceFavoriteSave makes SaveFavoriteTab create it without asking.
    query.RegName = query.IsFavorite() ? query.Name : m_own.NewRegName(&m_stored);
    query.IsNew = true;
}

} // namespace quillon
