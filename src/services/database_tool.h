#pragma once

#include "shell/windows/windows_manager.h"

namespace quillon {

/// Brings forward the window of the class that is bound to the database, or opens one for it.
template <class Form>
void ShowDatabaseTool(TOraDatabase& database)
{
    for (TKeshBaseForm* form : AllForms()) {
        if (auto* window = dynamic_cast<Form*>(form); window && window->GetManagerDatabase() == &database) {
            window->Show();
            return;
        }
    }
    OpenForm<Form>()->SetManagerDatabase(&database);
}

} // namespace quillon
