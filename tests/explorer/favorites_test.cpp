#include "explorer/support/explorer_test.h"
#include "foundation/escapes.h"
#include "platform/registry.h"
#include "server/favorites.h"
#include "server/server.h"

namespace quillon::test {
namespace {

using ExplorerFavorites = TExplorerTest;

TEST_F(ExplorerFavorites, OnlyAFolderOffersToBeRenamedAsAFolder)
{
    Connect();
    Dialogs.ExpectInput("New folder name", "Work");
    Focus("Favorite Queries");
    Choose("New Sub Folder...");
    Favorites().AddFavorite(MakeFavoriteQuery(Database, {}, "Daily", "SELECT 1 FROM DUAL", false));
    for (const auto& [path, offered] : {std::pair{"Favorite Queries/Work", true}, {"Favorite Queries/Daily", false}}) {
        Focus(path);
        Window->Actions()->Update();
        EXPECT_EQ(Window->FavoriteItems.aRenameFolder->isEnabled(), offered) << path;
    }
}

TEST_F(ExplorerFavorites, OnlyFoldersAreReadFromTheTopOfADatabasesStoredObjects)
{
    const TRegistryKey stored = TRegistryKey(Server().GetFavoriteObjectsKey()).SubKey(EncodeRegistryKeyName("ORCL"));
    stored.WriteInteger("SCOTT.EMP", KindCode(ObjectKind::Table));
    stored.SubKey("Work").WriteInteger("SCOTT.DEPT", KindCode(ObjectKind::Table));
    Connect();
    EXPECT_EQ(Children("Favorite Objects"), QStringList{"Work"});
    EXPECT_EQ(Children("Favorite Objects/Work"), QStringList{"SCOTT.DEPT"});
}

} // namespace
} // namespace quillon::test
