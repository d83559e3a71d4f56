#include "explorer/support/explorer_test.h"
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
    Connect();
    Ui->Click("aHideDisconnected");
    Settle();
    ASSERT_TRUE(menu.menuAction()->isEnabled());
    emit menu.aboutToShow();
    QStringList texts;
    for (const QAction* entry : menu.actions())
        texts << entry->text();
    EXPECT_EQ(texts, (QStringList{Format("ORCL - [%s]", *Database.Name), Format("Second - [%s]", *second.Name)}));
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
    Focus("");
    const QStringList onDatabase = MenuTexts();
    for (const char* entry :
         {"Connect to Database", "Unregister Database", "Database Registration Info...", "Database Tools"})
        EXPECT_TRUE(onDatabase.contains(entry)) << entry;
    Window->FocusNode(Node("").Parent());
    Settle();
    const QStringList onGroup = MenuTexts();
    for (const char* entry :
         {"Unregister Database", "Database Registration Info...", "Database Tools", "Test Connection (Reconnect)"})
        EXPECT_FALSE(onGroup.contains(entry)) << entry;
    for (const char* entry : {"Unregister Host", "Server Tools"})
        EXPECT_TRUE(onGroup.contains(entry)) << entry;
}

} // namespace
} // namespace quillon::test
