/*
 * Connects the transfer wizards to the rest of the program: one call enters three form classes
 * into the class factory under their window ids and assigns lambdas that open wizards to the route
 * variables. A grid route hands over the request it gets, whole or unpacked into arguments, while
 * an explorer route builds what the wizard takes from the selected objects. The routes are
 * assigned, not added to, so a later assignment replaces an earlier one.
 */
#include "transfer/windows.h"

#include "datagrid/frame/transfer_routes.h"
#include "metadata/database/database.h"
#include "server/explorer_object.h"
#include "server/explorer_routes.h"
#include "shell/windows/host_list_window.h"
#include "transfer/export/data_export_form.h"
#include "transfer/import/wizard/data_import.h"
#include "transfer/sqlscript/export_sql_script_wizard.h"

namespace quillon {

void RegisterTransferWindows()
{
    ClassFactory().Register<TfmOraDataExport>(WindowId::DataExportWizard);
    routes::StartDataExport = [](const TGridExportRequest& request) { ShowDataExportWizard(request); };
    routes::ExportList = [](const TTreeList& list, TOraDatabase* database, const QString& title, const QString& name) {
        ShowComponentExportWizard(database, list, title, name);
    };
    routes::explorer::ExportData = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        // One wizard for each table or view, on all its rows.
        for (const TExplorerObject& object : objects) {
            // A fresh request for each object, so nothing set for one table carries over to the
            // next.
            TGridExportRequest request;
            request.Database = &database;
            request.Table = object.Key();
            request.ExportName = object.GetQualifiedName();
            ShowDataExportWizard(request);
        }
    };

    ClassFactory().Register<TfmOraExportSQLScriptWizard>(WindowId::ExportSQLScriptWizard);
    routes::StartExportAsSQLScript = [](const TGridExportRequest& request) { ShowExportSQLScriptWizard(request); };
    routes::explorer::ExportAsInsert = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        // One wizard for each table or view, on all its rows.
        for (const TExplorerObject& object : objects) {
            TSqlScriptSource source;
            source.Database = &database;
            source.Table = object.Key();
            ShowExportSQLScriptWizard(source);
        }
    };

    ClassFactory().Register<TfmOraDataImport>(WindowId::ImportWizard);
    routes::StartDataImport = [](const TGridImportRequest& request) {
        // A grid without a table of its own names the table of its query, which stands as it is.
        ShowImportWizard(request.Database,
                         request.Table.IsEmpty() ? request.QueryTable : request.Table.GetQualifiedName(), request.SQL,
                         request.IsQuery);
    };
    routes::explorer::ImportData = [](TOraDatabase& database, const QList<TExplorerObject>& objects) {
        // Only the first selected object gets a wizard, unlike in the export routes above. The
        // check must come before first(), which requires a list that is not empty.
        if (!objects.isEmpty())
            ShowImportWizard(&database, objects.first().GetQualifiedName(), {}, true);
    };
}

} // namespace quillon
