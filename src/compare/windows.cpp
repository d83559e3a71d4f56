#include "compare/windows.h"

#include "compare/wizard/compare_wizard.h"
#include "server/class_factory.h"

namespace quillon {

void RegisterCompareWindows()
{
    ClassFactory().RegisterCommand("aDBCompare", [] { OpenCompareWizard(nullptr); });
}

} // namespace quillon
