#include "controls/panels/wizard_info_panel.h"
#include "services/backup/backup_wizard.h"
#include "services/backup/restore_wizard.h"
#include "services/createdb/create_database_wizard.h"
#include "services/flashback/flashback_wizard.h"
#include "services/gather_stats/gathering_statistics.h"
#include "services/tables/constraints_wizard.h"
#include "services/tables/truncate_wizard.h"
#include "services/tkprof/tkprof_wizard.h"
#include "shell/support/shell_test.h"

namespace quillon {
namespace {

using namespace test;

template <class Wizard>
QString HeadOf()
{
    return CreateForm<Wizard>()->wipWizard->Caption();
}

TEST(ServiceWizards, ShowTheirNameAtTheHeadOfEveryPage)
{
    for (const auto& [head, expected] : {std::pair{HeadOf<TfmOraFlashbackWizard>(), "Flashback Wizard"},
                                         {HeadOf<TfmOraBackupDatabase>(), "Backup Database Wizard"},
                                         {HeadOf<TfmOraRestoreDatabase>(), "Restore Database Wizard"},
                                         {HeadOf<TfmGatheringStatistics>(), "Advanced Statistics Wizard"},
                                         {HeadOf<TfmOraTruncateTables>(), "Truncate Wizard"},
                                         {HeadOf<TfmOraEnableDisableConstraints>(), "Enable/Disable Constraints "},
                                         {HeadOf<TfmTKProfWizard>(), "TKProf Wizard"},
                                         {HeadOf<TfmCreateDatabase>(), "Oracle Create Database"}})
        EXPECT_EQ(head, expected);
}

} // namespace
} // namespace quillon
