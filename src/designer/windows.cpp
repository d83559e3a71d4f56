#include "designer/windows.h"

#include "designer/window/designer_window.h"
#include "server/class_factory.h"

namespace quillon {

void RegisterDesignerWindows()
{
    ClassFactory().Register<TfmVDBD>(WindowId::Designer);
}

} // namespace quillon
