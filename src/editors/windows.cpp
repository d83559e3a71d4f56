#include "editors/windows.h"

#include "editors/framework/compile_dialog.h"
#include "editors/sequences/sequence_editor.h"
#include "metadata/database/hooks.h"

namespace quillon {

void RegisterEditorsWindows()
{
    MetadataHooks().Compile = ShowCompileDialog;

    RegisterEditor<TfmSequenceView>(ObjectKind::Sequence);
}

} // namespace quillon
