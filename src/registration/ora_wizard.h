#pragma once

#include "registration/base_wizard.h"
#include "registration/tunnel_frames.h"
#include "server/explorer_routes.h"

namespace quillon {

/// The registration wizard with Oracle's logon, the tunnels, and the net services of the chosen home.
class TfmOraRegDBWizard : public TfmBaseRegDBWizard {
public:
    TfmOraRegDBWizard();

private:
    TBaseConnectFrame& GetConnectFrame() const override { return *frmConnect; }
    QStringList GetServerDatabases() const override { return frmConnect->NetServiceNames(); }
    bool SupportsTunneling() const override { return true; }
    bool IsTunnelComplete() const override { return frmTunnel->IsComplete(); }
    void LoadSettingsFrom(const TOraDatabase& database) override;
    void SaveSettingsTo(TOraDatabase& database, bool multi) const override;
    void aReadyExecute() override;

    std::unique_ptr<TOraDatabase> TypedRegistration() const;
    /// Tries the typed password; when that fails, the user decides.
    bool ConfirmLogon();

    CONTROL(TOraConnectFrame, frmConnect);
    CONTROL(TTunnelFrame, frmTunnel);
    CONTROL(TLoadConnectInfoFrame, frmLoadInfo);
    CONTROL(QPushButton, buTestConnect, "&Test Connect");
};

/// Runs the wizard, starting with one database or several; none on Cancel. `start` may be null.
TNewRegistrations AskRegistrations(const TOraDatabase* start, bool single);

} // namespace quillon
