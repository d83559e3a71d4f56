#include "transfer/windows.h"

#include "datagrid/frame/transfer_routes.h"
#include "metadata/database/database.h"
#include "server/class_factory.h"
#include "server/explorer_object.h"
#include "server/explorer_routes.h"
#include "transfer/import/wizard/data_import.h"

namespace quillon {

void RegisterTransferWindows()
{
    ClassFactory().Register<TfmOraDataImport>(WindowId::ImportWizard);
    routes::StartDataImport = [](const TGridImportRequest& request) {
        // A grid without a table of its own names the table of its query, which stands as it is.
        ShowImportWizard(request.Database, request.TableName, request.SQL, request.IsQuery);
    };
    routes::explorer::ImportData = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        if (!objects.isEmpty())
            ShowImportWizard(&database, objects.first().GetQualifiedName(), {}, true);
    };
}

} // namespace quillon
