#include "explorer/windows.h"

#include "explorer/explorer.h"
#include "explorer/new_object_dialog.h"
#include "server/explorer_routes.h"
#include "shell/global_data.h"

namespace quillon {
namespace {

TfmDBExplorer& TheExplorer()
{
    return dynamic_cast<TfmDBExplorer&>(Explorer());
}

void ShowNewObjectDialog()
{
    const auto dialog = CreateForm<TfmNewObject>(dmGlobal().GetActiveDatabase());
    if (dialog->ShowModal() == ModalResult::Ok && dialog->GetDatabase())
        TheExplorer().Objects.CreateNewObject(*dialog->GetDatabase(), dialog->GetSelectedKind());
}

} // namespace

void RegisterExplorerWindows()
{
    routes::CreateExplorer = [](QWidget* parent) -> FormPtr<TKeshBaseForm> {
        return CreateForm<TfmDBExplorer>(parent);
    };
    routes::explorer::EditDatabaseRegistrationAt = [](TOraDatabase& database, const TRegistrationDialog& dialog) {
        TheExplorer().Registrations.EditDatabaseRegistrationAt(database, dialog);
    };
    ClassFactory().RegisterCommand("aNewObject", ShowNewObjectDialog);
    if (routes::explorer::CreateDatabase)
        ClassFactory().RegisterCommand("aCreateDB", [] { TheExplorer().Registrations.CreateNewDatabase(); });
}

} // namespace quillon
