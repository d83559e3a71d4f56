#include "explorer/support/explorer_test.h"
#include "foundation/escapes.h"
#include "platform/registry.h"
#include "server/explorer_routes.h"
#include "server/favorites.h"
#include "server/server.h"

namespace quillon::test {
namespace {

using ExplorerFavorites = TExplorerTest;

TEST_F(ExplorerFavorites, OnlyAFolderOffersToBeRenamedAsAFolderAndOnlyAQueryToBeOpened)
{
    Reroute(routes::explorer::OpenFavoriteQuery, [](const TExplorerObject&) {});
    Connect();
    // The answer has to be queued before Choose, which triggers the entry that asks for the name.
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Queries");
    Choose("New Sub Folder...");
    Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "Daily", "SELECT 1 FROM DUAL", false));
    // One flag serves both checks: for Work it is true, so renaming must be enabled and opening
    // disabled, and for Daily it is false, which turns both around.
    for (const auto& [path, offered] : {std::pair{"Favorite Queries/Work", true}, {"Favorite Queries/Daily", false}}) {
        Focus(path);
        Window->Actions()->Update();
        EXPECT_EQ(Window->FavoriteItems.aRenameFolder->isEnabled(), offered) << path;
        EXPECT_EQ(Window->FavoriteItems.aOpenFavInNewSqlEditor->isEnabled(), !offered) << path;
    }
}

TEST_F(ExplorerFavorites, OnlyFoldersAreReadFromTheTopOfADatabasesStoredObjects)
{
    const TRegistryKey stored = TRegistryKey(Server().GetFavoriteObjectsKey()).SubKey(EncodeRegistryKeyName("ORCL"));
    // This table is a value directly under the database's key, while Work is a subkey. The tree is
    // expected to show the subkey and leave the value out.
    stored.WriteInteger("SCOTT.EMP", KindCode(ObjectKind::Table));
    stored.SubKey("Work").WriteInteger("SCOTT.DEPT", KindCode(ObjectKind::Table));
    // One that the database no longer holds keeps its stored name.
    stored.SubKey("Work").WriteInteger("SCOTT.Gone", KindCode(ObjectKind::Table));
    Connect();
    EXPECT_EQ(Children("Favorite Objects"), QStringList{"Work"});
    EXPECT_EQ(Children("Favorite Objects/Work"), (QStringList{"SCOTT.DEPT", "SCOTT.Gone"}));
}

TEST_F(ExplorerFavorites, AnEditedQueryIsStoredWithTheNameAndTextThatTheEditorGaveAndStaysFocused)
{
    // Stands in for the editor: it changes the query through the reference and returns true, as an
    // accepted edit does.
    Reroute(routes::explorer::EditFavoriteQuery, [](TExplorerObject& query, bool) {
        query.Name = "Weekly";
        query.EditExtras().SQL = "select 2 from dual";
        return true;
    });
    Connect();
    Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "Daily", "SELECT 1 FROM DUAL", false));
    Focus("Favorite Queries/Daily");
    Window->Actions()->Update();
    ASSERT_TRUE(Window->FavoriteItems.aEditFavorite->isEnabled());
    Window->FavoriteItems.aEditFavorite->trigger();
    EXPECT_EQ(Children("Favorite Queries"), QStringList{"Weekly"});
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "Weekly").value().Extras().SQL, "select 2 from dual");
    // Finding the old name here would mean that the edit had added a second query instead of
    // replacing the first.
    EXPECT_FALSE(Favorites().FindFavorite(Database, {}, "Daily"));
    EXPECT_EQ(FocusedText(), "Weekly");
}

TEST_F(ExplorerFavorites, RemovingSeveralQueriesAsksOnceWithTheirNumberAndACancelKeepsThemAll)
{
    Connect();
    Favorites().AddFolder(Database, "Work");
    Favorites().AddFavorite(MakeFavoriteQuery(Database, "Work", "Inner", "SELECT 1 FROM DUAL", false));
    Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "Daily", "SELECT 2 FROM DUAL", false));
    // Cancel comes first, because it must leave both items in place for the Ok round to remove.
    for (const ModalResult answer : {ModalResult::Cancel, ModalResult::Ok}) {
        Focus("Favorite Queries/Daily");
        // The folder counts as one item whatever it holds, so the question speaks of 2 objects and
        // not 3, though Inner goes with Work.
        Window->MainTree->SetSelectedNodes({&Node("Favorite Queries/Work"), &Node("Favorite Queries/Daily")});
        Window->Actions()->Update();
        Dialogs.ExpectMessage("remove 2 selected objects from the Favorite Queries?", answer);
        Window->FavoriteItems.aDeleteObject->trigger();
        const bool kept = answer == ModalResult::Cancel;
        EXPECT_EQ(Children("Favorite Queries"), kept ? QStringList({"Work", "Daily"}) : QStringList());
        EXPECT_EQ(Favorites().FindFavorite(Database, {}, "Daily").has_value(), kept);
        EXPECT_EQ(Favorites().FindFavorite(Database, "Work", "Inner").has_value(), kept);
    }
}

TEST_F(ExplorerFavorites, AQueryRenamedInPlaceAndAFolderFiledIntoAnotherAreStoredSo)
{
    Connect();
    Favorites().AddFolder(Database, "A");
    Favorites().AddFolder(Database, "B");
    Favorites().AddFavorite(MakeFavoriteQuery(Database, "B", "Inner", "SELECT 1 FROM DUAL", false));
    Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "Daily", "SELECT 2 FROM DUAL", false));
    // What the tree's editor hands over when it closes.
    QVariant typed(" Weekly ");
    // The blanks around the typed name are not kept: " Weekly " is stored and shown as "Weekly".
    Window->MainTree->OnValidate(Node("Favorite Queries/Daily"), 0, typed);
    Settle();
    EXPECT_EQ(Children("Favorite Queries"), (QStringList{"A", "B", "Weekly"}));
    EXPECT_EQ(Favorites().FindFavorite(Database, {}, "Weekly").value().Extras().SQL, "SELECT 2 FROM DUAL");
    EXPECT_FALSE(Favorites().FindFavorite(Database, {}, "Daily"));

    // GetDropAction returns the drop as something to call, and the second pair of parentheses
    // carries it out.
    Window->DragDrop.GetDropAction({&Node("Favorite Queries/B")}, &Node("Favorite Queries/A"))();
    EXPECT_EQ(Children("Favorite Queries/A"), QStringList{"B"});
    // The moved folder takes its content along, so Inner is now found under the path made of A and
    // B.
    EXPECT_EQ(Favorites().FindFavorite(Database, GetFavoritePath("A", "B"), "Inner").value().Extras().SQL,
              "SELECT 1 FROM DUAL");
    // A new connection shows that the move was stored and did not just shift nodes in the open
    // tree.
    Database.Disconnect();
    Connect();
    EXPECT_EQ(Children("Favorite Queries/A/B"), QStringList{"Inner"});
}

} // namespace
} // namespace quillon::test
