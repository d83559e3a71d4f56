/*
 * Turns a data frame's current state into a request and hands it to the export or import wizard
 * through the routes. InstallTransfer binds the three actions. Each request is built only when its
 * action runs, from the level focused at that moment. Building an export posts pending edits and
 * asks the user first, so EAbort can end it before a route is called.
 */
#include "datagrid/frame/parts.h"

#include "datagrid/frame/transfer_routes.h"
#include "server/explorer_object.h"

namespace quillon {
namespace {

constexpr int MostRowsFromGrid = 20'000;

/// The frame's table for its top level; for a detail level, the table that the user typed for it.
TObjectKey TableOfLevel(TBaseDataFrame& frame, const TGridLevel& level)
{
    if (level.IsTopLevel() && !frame.Table().IsEmpty())
        return frame.Table().WithDatabase(frame.GetDatabase());
    const QString typed = frame.Parts().Levels.TableOf(level);
    return typed.isEmpty() ? TObjectKey() : ParseTypedObjectName(frame.GetDatabase(), typed, ObjectKind::Table);
}

TGridExportRequest ExportRequest(TBaseDataFrame& frame)
{
    frame.PostChanges();
    const bool loadAll = AskLoadAllRecords(frame);
    TGridLevel* level = frame.GetFocusedLevel();
    // The level is fetched after posting and asking, and nothing is built unless there is one and
    // the parameters are cleared.
    if (!level || !frame.ClearQueryParams())
        throw EAbort();
    TDataSet& data = *level->Data();

    TGridExportRequest request;
    request.Database = frame.GetDatabase();
    request.Table = TableOfLevel(frame, *level);
    request.ExportName =
        request.Table.IsEmpty() ? GetLocalizedText("sQueryResult", "Query_Result") : request.Table.GetQualifiedName();
    request.SQL = frame.GetExportSQL(loadAll);
    request.QueryParams = frame.GetQueryParams();
    // A fully fetched level is its own count: 300 fetched rows give 300. Otherwise only the top
    // level can use the frame's total.
    request.TotalCount = !loadAll && data.AllFetched() ? data.RecordCount()
                         : level->IsTopLevel()         ? frame.Counts.TotalCount
                                                       : TRecordCounts::Unknown;
    // 20,000 rows still come from the grid; 20,001, zero or an unknown count (-1) run the query.
    request.FromGrid = !loadAll && request.TotalCount > 0 && request.TotalCount <= MostRowsFromGrid;
    request.Grid.DataSet = &data;
    for (const int column : level->VisibleColumns())
        request.Grid.Columns.append({level->Columns()[column].Field.FieldName, level->Columns()[column].Caption});
    return request;
}

void ImportData(TBaseDataFrame& frame)
{
    const TObjectKey table = TableOfLevel(frame, *frame.GetFocusedLevel());
    routes::StartDataImport({frame.GetDatabase(), table, table.IsEmpty() ? frame.QueryTableName : QString(),
                             frame.GetExportSQL(true), table.IsEmpty()});
}

} // namespace

void InstallTransfer(TBaseDataFrame& frame)
{
    frame.WhenExecuted(frame.aExportData, [&frame] { routes::StartDataExport(ExportRequest(frame)); });
    frame.WhenExecuted(frame.aExportAsInsert, [&frame] { routes::StartExportAsSQLScript(ExportRequest(frame)); });
    frame.WhenExecuted(frame.aImportData, [&frame] { ImportData(frame); });
    // Visibility is settled once, here, so routes must be assigned before this call.
    frame.aExportData->setVisible(bool(routes::StartDataExport));
    frame.aExportAsInsert->setVisible(bool(routes::StartExportAsSQLScript));
    frame.aImportData->setVisible(bool(routes::StartDataImport));
    frame.EnableWhen({frame.aExportData, frame.aExportAsInsert}, [&frame] { return frame.GetFocusedLevel(); });
    // ImportData dereferences the focused level, so it relies on this condition.
    frame.EnableWhen(frame.aImportData,
                     [&frame] { return frame.GetFocusedLevel() && frame.GetFocusedLevel()->CanEdit(); });
}

} // namespace quillon
