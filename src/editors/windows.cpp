#include "editors/windows.h"

#include "editors/clusters/cluster_editor.h"
#include "editors/columns/field_dialog.h"
#include "editors/constraints/constraint_editor.h"
#include "editors/create_table/new_table_window.h"
#include "editors/dependencies/dependency_frame.h"
#include "editors/framework/compile_dialog.h"
#include "editors/framework/select_object_dialog.h"
#include "editors/indexes/index_editor.h"
#include "editors/sequences/sequence_editor.h"
#include "editors/tables/table_editor.h"
#include "editors/triggers/trigger_editor.h"
#include "editors/units/routine_editor.h"
#include "editors/units/unit_editors.h"
#include "editors/views/view_editor.h"
#include "metadata/database/hooks.h"
#include "server/explorer_routes.h"

namespace quillon {

void RegisterEditorsWindows()
{
    MetadataHooks().Compile = ShowCompileDialog;
    ClassFactory().Register<TDependencyFrame>(FrameId::DependencyFrame);
    routes::explorer::SelectObjects = SelectDBObjects;

    RegisterEditor<TfmTableView>(ObjectKind::Table);
    // A column is edited in a dialog that changes the table at once.
    ClassFactory().RegisterEditor(
        ObjectKind::Field,
        {[](const TExplorerObject& field) {
             QString name = field.Name;
             ShowEditFieldDialog(field.GetParent().GetFullName(), name, *field.Database());
         },
         [](const TNewObjectRequest& request) { ShowAddFieldDialog(request.Parent.GetFullName(), request.Database); }});
    RegisterEditor<TfmPKView>(ObjectKind::Key);
    RegisterEditor<TfmPKView>(ObjectKind::UniqueKey);
    RegisterEditor<TfmFKView>(ObjectKind::ForeignKey);
    RegisterEditor<TfmCheckView>(ObjectKind::Check);
    RegisterEditor<TfmSequenceView>(ObjectKind::Sequence);
    RegisterEditor<TfmClusterView>(ObjectKind::Cluster);
    RegisterEditor<TfmIndexView>(ObjectKind::Index);
    RegisterEditor<TfmTableTriggerView>(ObjectKind::Trigger);
    RegisterEditor<TfmViewView>(ObjectKind::View);
    RegisterEditor<TfmProcView>(ObjectKind::Procedure);
    RegisterEditor<TfmFuncView>(ObjectKind::Function);
    RegisterEditor<TfmPackageView>(ObjectKind::Package);
    RegisterEditor<TfmPackageBodyView>(ObjectKind::PackageBody);
    RegisterEditor<TfmObjectTypeView>(ObjectKind::ObjectType);
    RegisterEditor<TfmObjectTypeBodyView>(ObjectKind::ObjectTypeBody);
    // After the table editor's row, whose way to an existing table it keeps.
    ClassFactory().RegisterCreator(ObjectKind::Table, ShowNewTableWindow);
}

} // namespace quillon
