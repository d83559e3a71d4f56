/*
 * Registers the SQL editor's window and fills the explorer's routes with functions that open an
 * editor for a database and hand it a text, a favourite or a debug script. An observer of the
 * favourites passes their changes first to the open editors bound to the same database and then to
 * the queries stored for it.
 */
#include "sqlwindow/windows.h"

#include "metadata/database/database.h"
#include "server/explorer_routes.h"
#include "server/favorites.h"
#include "settings/tool_options.h"
#include "sqlwindow/window/ora_editor.h"

namespace quillon {
namespace {

TfmOraSQLEditor& OpenEditor(TOraDatabase* database)
{
    auto* editor = dynamic_cast<TfmOraSQLEditor*>(OpenDBToolWindow(WindowId::SqlEditor, database));
    // The cast gives null both for no window and for a window of another type. EAbort then ends
    // the request, so callers can use the reference without a test.
    if (!editor)
        throw EAbort();
    return *editor;
}

/// Carries the renaming, moving and deleting of a favourite to the tabs that are linked to it, open or stored.
class TFavoriteObserver : public TTrackable {
public:
    TFavoriteObserver()
    {
        Favorites().OnChanged.Subscribe(this, FavoriteChanged);
        Favorites().OnRemoved.Subscribe(this, FavoriteDeleted);
    }

private:
    static QList<TfmBaseSQLEditor*> CollectEditors(const TExplorerObject& favorite)
    {
        QList<TfmBaseSQLEditor*> editors;
        for (TKeshBaseForm* form : AllForms()) {
            if (auto* editor = dynamic_cast<TfmBaseSQLEditor*>(form); editor && editor->IsBoundTo(favorite.Database()))
                editors.append(editor);
        }
        return editors;
    }

    static void ChangeStored(const TExplorerObject& favorite, const std::function<void(TEditorQueries&, int)>& change)
    {
        // Stored queries are changed only where they are kept per database, and a favourite
        // without a database has none to load.
        if (SQLEditorOptions().SameQueriesForAllDb || !favorite.Database())
            return;
        TEditorQueries stored;
        stored.Database = favorite.Database();
        stored.FollowsFavorites = false;
        stored.Load();
        // Nothing is saved unless a stored query is linked to the favourite.
        if (const int index = stored.IndexOfFavorite(favorite); index >= 0) {
            change(stored, index);
            stored.Save(true, true);
        }
    }

    static void FavoriteChanged(const TExplorerObject& before, const TExplorerObject& now)
    {
        // Tabs are linked by name, owner and kind, so other changes need no work.
        if (before.Name == now.Name && before.Owner == now.Owner && before.Kind == now.Kind)
            return;
        for (TfmBaseSQLEditor* editor : CollectEditors(before))
            editor->FavoriteChanged(before, now);
        ChangeStored(before, [&](TEditorQueries& stored, int index) { stored.Items[index].LinkToFavorite(now); });
    }

    static void FavoriteDeleted(const TExplorerObject& favorite)
    {
        for (TfmBaseSQLEditor* editor : CollectEditors(favorite))
            editor->FavoriteDeleted(favorite);
        ChangeStored(favorite, &TEditorQueries::RemoveQuery);
    }
};

} // namespace

void RegisterSqlWindowWindows()
{
    // Being static, the observer keeps its subscriptions until the program ends, and a second call
    // does not subscribe again.
    static const TFavoriteObserver observer;
    ClassFactory().Register<TfmOraSQLEditor>(WindowId::SqlEditor);
    routes::explorer::AddQueryText = [](TOraDatabase& database, const QString& text) {
        OpenEditor(&database).ReceiveText(text);
    };
    routes::explorer::OpenFavoriteQuery = [](const TExplorerObject& query) {
        OpenEditor(query.Database()).OpenFavoriteQuery(query);
    };
    routes::explorer::DebugScript = [](const TExplorerObject& routine, const QString& script) {
        OpenEditor(routine.Database()).StartProgramUnitDebug(script);
    };
}

} // namespace quillon
