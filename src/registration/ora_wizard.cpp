#include "registration/ora_wizard.h"

#include "foundation/messages.h"
#include "metadata/database/database.h"

namespace quillon {

TfmOraRegDBWizard::TfmOraRegDBWizard()
{
    Lay(paConnect, Column{frmConnect});
    Lay(tsTunneling, Column{frmTunnel, Stretch{}});
    Lay(paButtons, Row{frmLoadInfo, buTestConnect});
    cbDBName->lineEdit()->setPlaceholderText(Tr("A net service name, or host:port/service"));
    SetActiveControl(frmConnect->edLogin);

    frmLoadInfo->BuildMenu();
    frmLoadInfo->OnLoadConnectInfo.Subscribe([this](const TOraDatabase& source) {
        LoadSettingsFrom(source);
        InvalidateDatabaseList();
    });
    ShowWhen(frmLoadInfo, [this] { return pcWizard->ActivePage() == tsBegin; });
    ShowWhen(buTestConnect, [this] { return pcWizard->ActivePage() == tsFinish && IsSingle(); });
    EnableWhen(buTestConnect, [this] { return !cbDBName->currentText().trimmed().isEmpty(); });
    WhenClicked(buTestConnect, [this] { ShowConnectionTest(*TypedRegistration()); });
}

void TfmOraRegDBWizard::LoadSettingsFrom(const TOraDatabase& database)
{
    TfmBaseRegDBWizard::LoadSettingsFrom(database);
    frmTunnel->LoadFromTunnelOptions(database.TunnelOptions);
}

void TfmOraRegDBWizard::SaveSettingsTo(TOraDatabase& database, bool multi) const
{
    frmTunnel->SaveToTunnelOptions(database.TunnelOptions);
    TfmBaseRegDBWizard::SaveSettingsTo(database, multi);
}

std::unique_ptr<TOraDatabase> TfmOraRegDBWizard::TypedRegistration() const
{
    auto registration = std::make_unique<TOraDatabase>();
    SaveSettingsTo(*registration, false);
    return registration;
}

bool TfmOraRegDBWizard::ConfirmLogon()
{
    const auto registration = TypedRegistration();
    if (registration->Password.isEmpty())
        return true;
    try {
        TestConnection(*registration);
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const EError& error) {
        return ShowMessageBox(Tr("%s\n\nRegister the database anyway?", error.Message()), MessageType::Error,
                              YesNoButtons)
               == ModalResult::Yes;
    }
}

void TfmOraRegDBWizard::aReadyExecute()
{
    if (IsSingle() && !ConfirmLogon())
        return;
    frmTunnel->SaveHistory();
    TfmBaseRegDBWizard::aReadyExecute();
}

TNewRegistrations AskRegistrations(const TOraDatabase* start, bool single)
{
    TNewRegistrations registrations;
    const auto wizard = CreateForm<TfmOraRegDBWizard>();
    if (!wizard->Execute(start, single))
        return registrations;
    registrations.CreateTab = wizard->CreateTabRequested();
    for (int index = 0; index < wizard->GetDatabaseCount(); ++index)
        registrations.emplace_back(std::make_unique<TOraDatabase>())->AssignRegistration(wizard->GetDatabase(index));
    return registrations;
}

} // namespace quillon
