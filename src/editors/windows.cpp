#include "editors/windows.h"

#include "editors/clusters/cluster_editor.h"
#include "editors/dependencies/dependency_frame.h"
#include "editors/framework/compile_dialog.h"
#include "editors/framework/select_object_dialog.h"
#include "editors/indexes/index_editor.h"
#include "editors/sequences/sequence_editor.h"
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
}

} // namespace quillon
