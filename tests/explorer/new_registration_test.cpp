#include "explorer/support/explorer_test.h"
#include "server/explorer_routes.h"
#include "server/server.h"

namespace quillon::test {

using ExplorerNewRegistration = TExplorerTest;

TEST_F(ExplorerNewRegistration, GetsItsOwnTabOnRequestWhichGoesWithIt)
{
    bool createTab = true;
    Reroute(routes::explorer::AskRegistrations, [&](const TOraDatabase*, bool) {
        TNewRegistrations registrations;
        registrations.CreateTab = createTab;
        registrations.emplace_back(std::make_unique<TOraDatabase>())->Alias = QString("New");
        return registrations;
    });
    Settle();
    Ui->Click("aRegisterDB");
    EXPECT_TRUE(Ui->IsEnabled("aDeleteTab"));
    EXPECT_TRUE(Explorer().UnregisterDatabase(*Server().Databases().last()));
    Settle();
    EXPECT_FALSE(Ui->IsEnabled("aDeleteTab"));

    // Unasked, the new database stays in the tab at hand.
    createTab = false;
    Ui->Click("aRegisterDB");
    Settle();
    EXPECT_EQ(*Server().Databases().last()->Alias, "New");
    EXPECT_FALSE(Ui->IsEnabled("aDeleteTab"));
}

} // namespace quillon::test
