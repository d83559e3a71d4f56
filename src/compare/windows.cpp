/*
 * Stores functions that open the wizards, as commands and as an explorer route. The two commands
 * pass null instead of a database, while the explorer route passes the one it was called with.
 */
#include "compare/windows.h"

#include "compare/duplicate/duplicate_wizard.h"
#include "compare/extract/extract_wizard.h"
#include "compare/wizard/compare_wizard.h"
#include "server/class_factory.h"
#include "server/explorer_routes.h"

namespace quillon {

void RegisterCompareWindows()
{
    ClassFactory().RegisterCommand("aDBCompare", [] { OpenCompareWizard(nullptr); });
    ClassFactory().RegisterCommand("aExtractMetaData", [] { ShowExtractWizard(nullptr); });
    // The object list that comes with the call is ignored.
    routes::explorer::ExtractDatabase = [](TOraDatabase& database, const QList<TExplorerObject>&) {
        ShowExtractWizard(&database);
    };
    RegisterDuplicateWizard();
}

} // namespace quillon
