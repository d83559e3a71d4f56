/*
 * Connects object kinds and dialog slots to the forms that serve them, so that code elsewhere can
 * open an editor by its kind or through a function variable. One function does the whole job: it
 * sets the compile hook, registers a frame and the editor forms with the class factory, and then
 * fills the route slots of the explorer and the table editor. Registration opens no window; the
 * lambdas run later and take what they need from their arguments, as they capture nothing. The
 * order counts for tables, where the creator is registered after the editor form.
 */
#include "editors/windows.h"

#include "editors/clusters/cluster_editor.h"
#include "editors/columns/field_dialog.h"
#include "editors/constraints/constraint_editor.h"
#include "editors/create_table/add_key_dialogs.h"
#include "editors/create_table/new_table_window.h"
#include "editors/dependencies/dependency_frame.h"
#include "editors/dimensions/dimension_editor.h"
#include "editors/extensions/index_type_editor.h"
#include "editors/extensions/operator_editor.h"
#include "editors/external/database_link_editor.h"
#include "editors/external/directory_editor.h"
#include "editors/external/library_editor.h"
#include "editors/external/synonym_editor.h"
#include "editors/framework/compile_dialog.h"
#include "editors/framework/routes.h"
#include "editors/framework/select_object_dialog.h"
#include "editors/indexes/index_editor.h"
#include "editors/java/java_editors.h"
#include "editors/materialized_views/materialized_view_editor.h"
#include "editors/materialized_views/materialized_view_log_editor.h"
#include "editors/queues/queue_editors.h"
#include "editors/resources/consumer_group_editor.h"
#include "editors/resources/resource_plan_editor.h"
#include "editors/scheduler/calendar_editors.h"
#include "editors/scheduler/chain_editor.h"
#include "editors/scheduler/program_job_editors.h"
#include "editors/security/context_editor.h"
#include "editors/security/profile_editor.h"
#include "editors/security/role_editor.h"
#include "editors/security/user_editor.h"
#include "editors/sequences/sequence_editor.h"
#include "editors/storage/redo_log_group_editor.h"
#include "editors/storage/rollback_segment_editor.h"
#include "editors/storage/tablespace_editor.h"
#include "editors/table_properties/table_properties_dialog.h"
#include "editors/tables/table_editor.h"
#include "editors/tables/table_routes.h"
#include "editors/triggers/database_trigger_editor.h"
#include "editors/triggers/trigger_editor.h"
#include "editors/types/array_type_editor.h"
#include "editors/units/routine_editor.h"
#include "editors/units/unit_editors.h"
#include "editors/views/view_editor.h"
#include "metadata/database/hooks.h"
#include "server/explorer_routes.h"

namespace quillon {

// The hook, the factory and the route slots are shared by the whole program. A slot holds one
// target, so assigning it again elsewhere would replace what is set here.
void RegisterEditorsWindows()
{
    // The hook belongs to the metadata layer, which can start a compile through it without
    // including the header of the dialog.
    MetadataHooks().Compile = ShowCompileDialog;
    // Registered under a frame id instead of an object kind, because dependencies are shown in a
    // frame and are not a kind of object with an editor of its own.
    ClassFactory().Register<TDependencyFrame>(FrameId::DependencyFrame);
    routes::explorer::SelectObjects = SelectDBObjects;

    // This row covers both existing and new tables at first; the creator registered at the end of
    // the function takes over the new ones.
    RegisterEditor<TfmTableView>(ObjectKind::Table);
    // A column is edited in a dialog that changes the table at once.
    ClassFactory().RegisterEditor(
        ObjectKind::Field,
        {[](const TExplorerObject& field) {
             // The object is const here, so the dialog gets a local copy of the name. Whatever it
             // does to that variable ends with this call. The column itself is passed as its
             // parent plus this name.
             QString name = field.Name;
             ShowEditFieldDialog(field.GetParent(), name);
         },
         [](const TNewObjectRequest& request) { ShowAddFieldDialog(request.Parent.WithDatabase(&request.Database)); }});
    // Key and UniqueKey share one form class, so a change to TfmPKView shows in the editors of
    // both kinds.
    RegisterEditor<TfmPKView>(ObjectKind::Key);
    RegisterEditor<TfmPKView>(ObjectKind::UniqueKey);
    RegisterEditor<TfmFKView>(ObjectKind::ForeignKey);
    RegisterEditor<TfmCheckView>(ObjectKind::Check);
    RegisterEditor<TfmSequenceView>(ObjectKind::Sequence);
    RegisterEditor<TfmClusterView>(ObjectKind::Cluster);
    RegisterEditor<TfmContextView>(ObjectKind::Context);
    RegisterEditor<TfmTableSpaceView>(ObjectKind::Tablespace);
    RegisterEditor<TfmRoleView>(ObjectKind::Role);
    RegisterEditor<TfmProfileView>(ObjectKind::Profile);
    RegisterEditor<TfmUserView>(ObjectKind::User);
    RegisterEditor<TfmRollbackSegmentView>(ObjectKind::RollbackSegment);
    RegisterEditor<TfmRedoLogGroupView>(ObjectKind::RedoLogGroup);
    RegisterEditor<TfmIndexView>(ObjectKind::Index);
    RegisterEditor<TfmTableTriggerView>(ObjectKind::Trigger);
    RegisterEditor<TfmViewView>(ObjectKind::View);
    RegisterEditor<TfmMaterializedViewLogView>(ObjectKind::MaterializedViewLog);
    RegisterEditor<TfmMaterializedViewView>(ObjectKind::MaterializedView);
    RegisterEditor<TfmSchedulerScheduleView>(ObjectKind::SchedulerSchedule);
    RegisterEditor<TfmSchedulerProgramView>(ObjectKind::SchedulerProgram);
    RegisterEditor<TfmSchedulerChainView>(ObjectKind::SchedulerChain);
    RegisterEditor<TfmSchedulerJobClassView>(ObjectKind::SchedulerJobClass);
    RegisterEditor<TfmSchedulerJobView>(ObjectKind::SchedulerJob);
    RegisterEditor<TfmSchedulerWindowView>(ObjectKind::SchedulerWindow);
    RegisterEditor<TfmScheduleWindowGroupView>(ObjectKind::SchedulerWindowGroup);
    RegisterEditor<TfmQueueTableView>(ObjectKind::QueueTable);
    RegisterEditor<TfmQueueView>(ObjectKind::Queue);
    RegisterEditor<TfmProcView>(ObjectKind::Procedure);
    RegisterEditor<TfmFuncView>(ObjectKind::Function);
    // A package and its body are separate kinds with a form each, as are an object type and its
    // body below. Code that treats such a pair as one unit has to deal with both kinds.
    RegisterEditor<TfmPackageView>(ObjectKind::Package);
    RegisterEditor<TfmPackageBodyView>(ObjectKind::PackageBody);
    RegisterEditor<TfmObjectTypeView>(ObjectKind::ObjectType);
    RegisterEditor<TfmObjectTypeBodyView>(ObjectKind::ObjectTypeBody);
    RegisterEditor<TfmDatabaseTriggerView>(ObjectKind::DatabaseTrigger);
    RegisterEditor<TfmSynonymView>(ObjectKind::Synonym);
    RegisterEditor<TfmArrayTypesView>(ObjectKind::ArrayType);
    RegisterEditor<TfmDirectoryView>(ObjectKind::Directory);
    RegisterEditor<TfmLibraryView>(ObjectKind::Library);
    RegisterEditor<TfmDBLinkView>(ObjectKind::DatabaseLink);
    RegisterEditor<TfmJavaSourceView>(ObjectKind::JavaSource);
    RegisterEditor<TfmJavaResourceView>(ObjectKind::JavaResource);
    RegisterEditor<TfmJavaClassView>(ObjectKind::JavaClass);
    RegisterEditor<TfmOperatorView>(ObjectKind::Operator);
    RegisterEditor<TfmIndexTypeView>(ObjectKind::IndexType);
    RegisterEditor<TfmDimensionView>(ObjectKind::Dimension);
    RegisterEditor<TfmConsumerGroupView>(ObjectKind::ConsumerGroup);
    RegisterEditor<TfmResourcePlanView>(ObjectKind::ResourcePlan);
    // The new synonym starts with the database and the owner of its target, so the key must carry
    // a database. The target and the public flag are handed over once the editor exists.
    routes::ShowNewSynonymFor = [](const TObjectKey& target, bool isPublic) {
        // No editor may come back; then there is nothing to set and the call ends quietly.
        if (TfmSynonymView* editor = ShowNewEditor<TfmSynonymView>({*target.Database(), target.Owner}))
            editor->SetTarget(target, isPublic);
    };
    // The dialogs of the new-table editor and of storage, which the table editor's lists and pages open.
    routes::tables::ShowAddForeignKeyDialog =
        [](QWidget*, TOraDatabase& database, const QString& name, TOraTable& table, TOraConstraintBase*& constraint,
           const QStringList& columns) { return ShowAddForeignKeyDialog(database, name, table, constraint, columns); };
    // The slots pass a parent widget first, which these dialogs do not take. The four key lambdas
    // exist to drop it and hand on the rest. Adding passes a reference to a constraint pointer,
    // which the dialog can set, while editing passes a constraint that already exists.
    routes::tables::ShowEditForeignKeyDialog = [](QWidget*, TOraDatabase& database, TOraConstraintBase& constraint,
                                                  const QStringList& columns) {
        return ShowEditForeignKeyDialog(database, constraint, columns);
    };
    routes::tables::ShowAddUniqueKeyDialog = [](QWidget*, TOraDatabase& database, const QString& name, TOraTable& table,
                                                TOraConstraintBase*& constraint, const QStringList& columns) {
        return ShowAddUniqueKeyDialog(database, name, table, constraint, columns);
    };
    routes::tables::ShowEditUniqueKeyDialog = [](QWidget*, TOraDatabase& database, TOraConstraintBase& constraint,
                                                 const QStringList& columns) {
        return ShowEditUniqueKeyDialog(database, constraint, columns);
    };
    // The right-hand names are the functions of this namespace, and the left-hand ones are the
    // slots of the same name. Their parameters agree, so no lambda is needed in between.
    routes::tables::ShowPartitionProperties = ShowPartitionProperties;
    routes::tables::ShowSubpartitionProperties = ShowSubpartitionProperties;
    // The slot gets one object and the dialog wants its parts. The table must come with its
    // database, which is dereferenced here.
    routes::tables::ShowTableProperties = [](const TExplorerObject& table) {
        ShowTableProperties(table.Owner, table.Name, *table.Database());
    };
    // The explorer's command on the selected tables, which shows the first as the table editor would.
    routes::explorer::ShowTableProperties = [](TOraDatabase& database, const QList<TExplorerObject>& tables) {
        // With T1, T2 and T3 selected, only T1 is shown; with nothing selected, nothing happens.
        // The database is the one passed in, not the one the first table refers to.
        if (!tables.isEmpty())
            ShowTableProperties(tables.first().Owner, tables.first().Name, database);
    };
    // After the table editor's row, whose way to an existing table it keeps.
    ClassFactory().RegisterCreator(ObjectKind::Table, ShowNewTableWindow);
}

} // namespace quillon
