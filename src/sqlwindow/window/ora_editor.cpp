/*
 * Adds the Oracle side to the debugging editor: a restore point command, the SQL reference, the
 * link from a statement to the kind of object it touches, and execution plans. The command is
 * offered only while the current database allows it, which DatabaseChanged() checks anew each
 * time. BuildExplainPlan() makes sure of the plan table, explains the statement and hands the
 * result to PlanViews.
 */
#include "sqlwindow/window/ora_editor.h"

#include "foundation/text.h"
#include "metadata/database/database.h"
#include "server/prompts.h"
#include "sqlwindow/restore_point.h"
#include "sqlwindow/sql_help.h"

namespace quillon {
namespace {

// Pairs the two statements that add and remove an object with the collection that holds such
// objects.
struct TRefreshRow {
    StatementKind Create;
    StatementKind Drop;
    CollectionKind Folder;
};

using Kind = StatementKind;
using Folder = CollectionKind;

// Searched from top to bottom by GetStatementObjectKind(). A statement kind that has no row here,
// be it an ALTER or a query, touches no collection.
constexpr TRefreshRow RefreshRows[] = {
    {Kind::CreateTable, Kind::DropTable, Folder::Tables},
    {Kind::CreateCluster, Kind::DropCluster, Folder::Clusters},
    {Kind::CreateContext, Kind::DropContext, Folder::Contexts},
    {Kind::CreateDatabaseLink, Kind::DropDatabaseLink, Folder::DatabaseLinks},
    {Kind::CreateDimension, Kind::DropDimension, Folder::Dimensions},
    {Kind::CreateDirectory, Kind::DropDirectory, Folder::Directories},
    {Kind::CreateFunction, Kind::DropFunction, Folder::Functions},
    {Kind::CreateIndex, Kind::DropIndex, Folder::Indexes},
    {Kind::CreateIndexType, Kind::DropIndexType, Folder::IndexTypes},
    {Kind::CreateJavaSource, Kind::DropJavaSource, Folder::JavaSources},
    {Kind::CreateLibrary, Kind::DropLibrary, Folder::Libraries},
    {Kind::CreateMaterializedView, Kind::DropMaterializedView, Folder::MaterializedViews},
    {Kind::CreateMaterializedViewLog, Kind::DropMaterializedViewLog, Folder::MaterializedViewLogs},
    {Kind::CreateOperator, Kind::DropOperator, Folder::Operators},
    {Kind::CreatePackage, Kind::DropPackage, Folder::Packages},
    {Kind::CreatePackageBody, Kind::DropPackageBody, Folder::PackageBodies},
    {Kind::CreateProcedure, Kind::DropProcedure, Folder::Procedures},
    {Kind::CreateProfile, Kind::DropProfile, Folder::Profiles},
    {Kind::CreateRole, Kind::DropRole, Folder::Roles},
    {Kind::CreateRollbackSegment, Kind::DropRollbackSegment, Folder::RollbackSegments},
    {Kind::CreateSequence, Kind::DropSequence, Folder::Sequences},
    {Kind::CreateSynonym, Kind::DropSynonym, Folder::Synonyms},
    {Kind::CreateTablespace, Kind::DropTablespace, Folder::Tablespaces},
    {Kind::CreateTrigger, Kind::DropTrigger, Folder::Triggers},
    {Kind::CreateType, Kind::DropType, Folder::ObjectTypes},
    {Kind::CreateTypeBody, Kind::DropTypeBody, Folder::ObjectTypeBodies},
    {Kind::CreateUser, Kind::DropUser, Folder::Users},
    {Kind::CreateView, Kind::DropView, Folder::Views},
};

} // namespace

TfmOraSQLEditor::TfmOraSQLEditor()
{
    ToolBar->Links().InsertAfter(aRollback, aAddRestorePoint);
    AddNavItem(ngDataManagment, aAddRestorePoint);
    // Hidden until DatabaseChanged() finds a database that allows restore points.
    aAddRestorePoint->setVisible(false);
    WhenExecuted(aAddRestorePoint, [this] { TfmAddRestorePoint::ShowDialog(*GetManagerDatabase()); });
}

void TfmOraSQLEditor::DatabaseChanged()
{
    TfmDebuggedSQLditor::DatabaseChanged();
    // Hidden before the check, so that a check that fails with an error, which is swallowed,
    // leaves the command hidden and not in the state of the former database.
    aAddRestorePoint->setVisible(false);
    IgnoringErrors(
        [this] { aAddRestorePoint->setVisible(TfmAddRestorePoint::CanAddRestorePoint(GetManagerDatabase())); });
}

void TfmOraSQLEditor::ShowSQLHelp()
{
    ShowSqlReferenceHelp(SelectHelpTopic);
}

CollectionKind TfmOraSQLEditor::GetStatementObjectKind(StatementKind kind) const
{
    // Either statement leads to the same collection: CreateView and DropView both give Views.
    for (const TRefreshRow& row : RefreshRows) {
        if (kind == row.Create || kind == row.Drop)
            return row.Folder;
    }
    return CollectionKind::None;
}

// Returns true only once a plan is shown. If the table was dropped behind the program's back, the
// first attempt fails, the remembered check is reset, and the second pass lets EnsurePlanTable()
// make the table again before explaining. If EnsurePlanTable() returns false, the loop ends at
// once and the result is false.
bool TfmOraSQLEditor::BuildExplainPlan(const QString& statement)
{
    TOraDatabase& database = *GetManagerDatabase();
    // A second attempt, once the table has been made again; no more.
    for (int attempt = 0; attempt < 2 && EnsurePlanTable(database); ++attempt) {
        try {
            PlanViews.ShowPlan(ExplainPlan(database, statement));
            return true;
        } catch (const EError& error) {
            // The table may have been dropped since it was last looked for.
            database.ResetPlanTableCheck();
            // Only a missing table is worth another attempt; an error in the statement itself
            // would just come back. The connection is tested first because looking for the table
            // needs it.
            if (database.IsConnected() && !database.PlanTableExists() && IsDatabaseError(error))
                continue;
            // Any other error goes to the message pane and is not thrown on, so the caller learns
            // of it by the false alone.
            ShowMessageText(GetLocalizedText("sErrorOnGetPlan", "Error on getting execution plan:") + CrLf
                            + MessageOf(error));
            break;
        }
    }
    return false;
}

} // namespace quillon
