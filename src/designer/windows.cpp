/*
 * Ties the designer window and the object templates command to the identifiers by which the class
 * factory finds them.
 */
#include "designer/windows.h"

#include "designer/window/designer_window.h"
#include "designer/window/object_templates.h"
#include "server/class_factory.h"

namespace quillon {

void RegisterDesignerWindows()
{
    ClassFactory().Register<TfmVDBD>(WindowId::Designer);
    ClassFactory().RegisterCommand("aTemplates", EditObjectTemplates);
}

} // namespace quillon
