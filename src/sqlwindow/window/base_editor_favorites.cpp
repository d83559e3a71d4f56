/*
 * Ties query tabs to favourite queries of the explorer. A linked tab holds its text and, in
 * SavedText, the text of the favourite, and the difference tells whether it is changed. The
 * current tab's text lives in the editor, so the methods call StoreTabText before they alter the
 * list and FillTabs afterwards to show the result.
 */
#include "metadata/database/database.h"
#include "sqlwindow/window/base_editor.h"

namespace quillon {

void TfmBaseSQLEditor::SetUpFavorites()
{
    WhenExecuted(aAddToFavorites, [this] { frmEdit->sqlSaveAsFavorite->Execute(); });
    WhenExecuted(aSaveChangesToFavorite, [this] {
        StoreTabText(false);
        Queries.SaveFavorite(CurrentQueryIndex());
        frmEdit->SetModified(CurrentQuery()->IsTextChanged());
        FillTabs();
    });
    frmEdit->OnFavoriteQueryAdded.Subscribe(
        this, [this](const TExplorerObject& favorite, bool ofSelection) { FavoriteAdded(favorite, ofSelection); });
}

bool TfmBaseSQLEditor::GetModifiedState() const
{
    return std::ranges::any_of(Queries.Items, [this](const TEditorQuery& query) {
        // The current tab's typing may not be stored yet, so the editor is asked; the others
        // compare their texts.
        return query.IsFavorite() && (query.Tab.Id == m_currentTabId ? frmEdit->Modified() : query.IsTextChanged());
    });
}

void TfmBaseSQLEditor::OpenFavoriteQuery(const TExplorerObject& favorite)
{
    StoreTabText(true);
    Pages->SetActivePage(tsEdit);
    // A favourite that is already open is brought to the front, not opened twice.
    if (const int index = Queries.IndexOfFavorite(favorite); index >= 0)
        return FillTabs(Queries.Items[index].Tab.Id);
    TEditorQuery& query = Queries.AddQuery(favorite.Extras().SQL, favorite.Name, favorite.Name);
    query.LinkToFavorite(favorite);
    query.SavedText = query.Text;
    // Nothing in it is changed, but the store is to learn of the tab.
    query.ForceModified = true;
    FillTabs(query.Tab.Id);
    frmEdit->SetModified(false);
    UpdateModifiedState();
}

void TfmBaseSQLEditor::FavoriteAdded(const TExplorerObject& favorite, bool openAsNew)
{
    // A tab already linked keeps its link; the new favourite can only go to a tab of its own.
    if (openAsNew || CurrentQuery()->IsFavorite()) {
        if (ConfirmYesNo(GetLocalizedText("sShowNewFavQuery", "Open added Favorite Query as new query in SQL Editor?")))
            OpenFavoriteQuery(favorite);
        return;
    }
    StoreTabText(false);
    const int index = CurrentQueryIndex();
    // Copied before the removal and put back at the same index, so the tab keeps its place.
    TEditorQuery query = Queries.Items[index];
    Queries.RemoveQuery(index);
    query.LinkToFavorite(favorite);
    query.SavedText = favorite.Extras().SQL;
    query.IsNew = query.ForceModified = true;
    Queries.Items.insert(index, query);
    frmEdit->SetModified(false);
    FillTabs();
}

void TfmBaseSQLEditor::FavoriteChanged(const TExplorerObject& before, const TExplorerObject& now)
{
    if (const int index = Queries.IndexOfFavorite(before); index >= 0) {
        StoreTabText(false);
        Queries.Items[index].LinkToFavorite(now);
        FillTabs();
    }
}

void TfmBaseSQLEditor::FavoriteDeleted(const TExplorerObject& favorite)
{
    if (const int index = Queries.IndexOfFavorite(favorite); index >= 0)
        CloseQueryTab(index, false);
}

void TfmBaseSQLEditor::CloseFavoriteTabs()
{
    // Goes backwards because closing removes items: after index 3 is closed, 0 to 2 are still
    // where they were.
    for (int index = Queries.Count() - 1; index >= 0; --index) {
        if (Queries.Items[index].IsFavorite())
            CloseQueryTab(index);
    }
}

} // namespace quillon
