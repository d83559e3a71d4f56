#include "explorer/support/explorer_test.h"
#include "server/class_factory.h"
#include "server/explorer_routes.h"

#include <QMenu>

namespace quillon::test {
namespace {

using ExplorerMenus = TExplorerTest;

TEST_F(ExplorerMenus, TheDatabasesMenuListsEveryRegistrationAndShowsTheChosenOneEvenWhenHidden)
{
    auto& menu = Ui->Find<QMenu>("bsiDBs");
    Settle();
    EXPECT_FALSE(menu.menuAction()->isEnabled()) << "with one registration";
    TOraDatabase& second = Register("Second", Sandbox);
    Window->Tree.RebuildDatabaseNodes();
    // ORCL alone gets connected, so hiding the disconnected databases affects Second, which the
    // menu must list all the same.
    Connect();
    Ui->Click("aHideDisconnected");
    Settle();
    ASSERT_TRUE(menu.menuAction()->isEnabled());
    emit menu.aboutToShow();
    QStringList texts;
    for (const QAction* entry : menu.actions())
        texts << entry->text();
    EXPECT_EQ(texts, (QStringList{Format("ORCL - [%s]", *Database.Name), Format("Second - [%s]", *second.Name)}));
    // The last entry is Second. Choosing it has to switch the hiding off again, or there would be
    // no visible node to focus.
    menu.actions().last()->trigger();
    Settle();
    EXPECT_FALSE(Window->aHideDisconnected->isChecked());
    EXPECT_EQ(FocusedText(), "Second");
}

TEST_F(ExplorerMenus, AGroupsMenuOffersOnlyWhatAppliesToItAndItsToolsAreTheServers)
{
    Reroute(routes::explorer::ShowRegistrationManager, [](TOraDatabase*) {});
    Reroute(routes::explorer::EditRegistration, [](TOraDatabase&, int) { return std::optional<TRegistrationEdit>(); });
    Restart();
    // An empty path stands for the database's own node, whose parent further down is the host's
    // group.
    Focus("");
    const QStringList onDatabase = MenuTexts();
    for (const char* entry :
         {"Connect to Database", "Unregister Database", "Database Registration Info...", "Database Tools"})
        EXPECT_TRUE(onDatabase.contains(entry)) << entry;
    Window->FocusNode(Node("").Parent());
    Settle();
    const QStringList onGroup = MenuTexts();
    for (const char* entry : {"Connect to Database", "Unregister Database", "Database Registration Info...",
                              "Database Tools", "Test Connection (Reconnect)"})
        EXPECT_FALSE(onGroup.contains(entry)) << entry;
    for (const char* entry : {"Unregister Host", "Server Tools"})
        EXPECT_TRUE(onGroup.contains(entry)) << entry;
}

TEST_F(ExplorerMenus, TheCreateMenuMakesAFavoriteQueryInItsFolderWhereverTheFocusIs)
{
    // Returning true without touching the query accepts it under the name it was proposed with,
    // hence New_Query1 below.
    Reroute(routes::explorer::EditFavoriteQuery, [](TExplorerObject&, bool) { return true; });
    Connect();
    // The focus is put on a table, far from the favourites, to show that the new query does not
    // depend on it for its folder.
    Focus("Schemas/SCOTT/Tables/EMP");
    auto& create = Ui->Find<QMenu>("pmCreate");
    emit create.aboutToShow();
    const QList<QAction*> entries = create.actions();
    const auto query = std::ranges::find_if(entries, [](const QAction* entry) {
        return entry->text() == GetKindSingularCaption(ObjectKind::FavoriteQuery);
    });
    ASSERT_NE(query, entries.end());
    // The favourites and scripts stand apart from the objects.
    ASSERT_NE(query, entries.begin());
    // Stepping back one entry is valid because the assertion before it has ruled out the first
    // position.
    EXPECT_TRUE((*(query - 1))->isSeparator());
    (*query)->trigger();
    Settle();
    EXPECT_EQ(Children("Favorite Queries"), QStringList{"New_Query1"});
}

TEST_F(ExplorerMenus, AnObjectThatCanBeDuplicatedOffersItsWizard)
{
    QStringList duplicated;
    Reroute(routes::ShowDuplicateWizard, [&](const TObjectKey& object) { duplicated << object.Name; });
    Restart();
    Connect();
    Focus("Schemas/SCOTT/Tables/EMP");
    const QStringList texts = MenuTexts();
    // Leaving out the first letter lets the search match the caption with either a capital or a
    // small d.
    const auto entry = std::ranges::find_if(texts, [](const QString& text) { return text.contains("uplicate"); });
    ASSERT_NE(entry, texts.end()) << texts.join(", ").toStdString();
    Choose(*entry);
    EXPECT_EQ(duplicated, QStringList{"EMP"});
}

} // namespace
} // namespace quillon::test
