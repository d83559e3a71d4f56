/*
 * Carries the text of favourite tabs back into the favourites they were opened from. A tab finds
 * its favourite by path, RegName and kind; a found one is updated, a missing one can be created
 * again. Each successful write moves SavedText forward, so the tab no longer counts as edited.
 */
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "server/favorites.h"
#include "settings/tool_options.h"
#include "sqlwindow/queries/editor_queries.h"

namespace quillon {
namespace {

bool ConfirmFavoriteSave(const QString& name)
{
    // Also receives the state of the check box. It is kept on Yes alone, so ticking the box and
    // answering No does not silence later questions.
    bool always = SQLEditorOptions().AlwaysSaveFavorite;
    if (always)
        return true;
    const ModalResult answer = ShowMessageBoxWithCheckBox(
        FormatLocalizedText("sFavoriteSave", "Favorite Query '%s' has been changed.\r\nSave changes?", name),
        MessageType::Confirmation, YesNoButtons, {}, always,
        GetLocalizedText("sAlwaysSaveFavQueries",
                         "Do not ask me again. Always save changes in Favorite Queries before closing."));
    if (answer == ModalResult::Yes)
        SQLEditorOptions().AlwaysSaveFavorite = always;
    return answer == ModalResult::Yes;
}

void WriteFavorite(TEditorQuery& query, const TExplorerObject& favorite)
{
    TExplorerObject changed = favorite;
    // The change is made on a copy because UpdateFavorite takes both the old and the new state.
    changed.EditExtras().SQL = query.Text;
    Favorites().UpdateFavorite(favorite, changed);
    query.SavedText = query.Text;
}

} // namespace

std::optional<TExplorerObject> TEditorQueries::FindFavoriteOf(const TEditorQuery& query) const
{
    if (!query.IsFavorite() || !FollowsFavorites || !Database)
        return std::nullopt;
    // Searches by RegName, since the user may have renamed the tab while RegName still holds the
    // favourite's name.
    return Favorites().FindFavorite(*Database, query.FavoritePath, query.RegName, query.Kind);
}

// With force, both the question about saving and the one about recreating are skipped. Without it,
// a declined question leaves SavedText alone, so the tab still counts as changed.
void TEditorQueries::SaveFavoriteTab(int index, bool force)
{
    TEditorQuery& query = Items[index];
    // Without a connection, the favourites that the server keeps only seem to be gone.
    if (!query.IsFavorite() || !Database
        || (query.Kind == ObjectKind::DatabaseFavoriteQuery && !Database->IsConnected()))
        return;
    const auto favorite = FindFavoriteOf(query);
    if (!favorite)
        RecreateFavorite(query, !force);
    else if (query.IsTextChanged() && (force || ConfirmFavoriteSave(query.Name)))
        WriteFavorite(query, *favorite);
}

void TEditorQueries::SaveFavorite(int index)
{
    // An existing favourite is overwritten without a question; one that has gone is recreated only
    // after asking.
    if (const auto favorite = FindFavoriteOf(Items[index]))
        WriteFavorite(Items[index], *favorite);
    else if (Database)
        RecreateFavorite(Items[index], true);
}

void TEditorQueries::RecreateFavorite(TEditorQuery& query, bool ask)
{
    if (ask
        && !ConfirmYesNo(FormatLocalizedText(
            "sFavoriteRecreate", "Favorite Query '%s' has been deleted or moved.\r\nRecreate?", query.Name)))
        return;
    // Database must be set here, which both callers check. The folder may have gone together with
    // the favourite, so it is added first.
    if (!query.FavoritePath.isEmpty())
        Favorites().AddFolder(*Database, query.FavoritePath);
    const TExplorerObject added = Favorites().AddFavorite(MakeFavoriteQuery(
        *Database, query.FavoritePath, query.Name, query.Text, query.Kind == ObjectKind::DatabaseFavoriteQuery));
    // Name and RegName are taken from the object that AddFavorite returned, so that the next
    // lookup by RegName finds it.
    query.Name = query.RegName = added.Name;
    query.SavedText = query.Text;
}

} // namespace quillon
