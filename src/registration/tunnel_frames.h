#pragma once

#include "controls/editors/button_edit.h"
#include "controls/kit.h"
#include "metadata/database/tunnel_options.h"

namespace quillon {

/// The SSH server of a tunnel and the login to it.
class TConnectSSHFrame : public TLocalizedFrame {
public:
    explicit TConnectSSHFrame(QWidget* parent = nullptr);

    bool IsComplete() const { return !GetHost().isEmpty(); }
    void LoadFromTunnelOptions(const TTunnelOptions& options);
    void SaveToTunnelOptions(TTunnelOptions& options) const;
    void SaveHostHistory();

private:
    void InitDefaults();
    QString GetHost() const { return cbSSHHost->currentText().trimmed(); }

    CONTROL(QComboBox, cbSSHHost, with::Editable);
    CONTROL(TSpinEdit, edSSHPort, 1, 65535);
    CONTROL(QLineEdit, edSSHLogin);
    CONTROL(QLineEdit, edSSHPassword, with::Password, with::Hint("With a private key, its passphrase"));
    CONTROL(QCheckBox, cbUsePrivKey, "Use Private Key for authentication");
    CONTROL(TFileNameEdit, edSSHKeyFile, FileDialogKind::Open, QString("All files (*.*)|*.*"), QString());
    QStringList m_recentHosts;
};

/// The address of a tunnel script on a web server.
class TConnectHTTPFrame : public TLocalizedFrame {
public:
    explicit TConnectHTTPFrame(QWidget* parent = nullptr);

    bool IsComplete() const { return !GetURL().isEmpty(); }
    QString GetURL() const { return cbURL->currentText().trimmed(); }
    void LoadFromTunnelOptions(const TTunnelOptions& options);
    void SaveToTunnelOptions(TTunnelOptions& options) const { options.HTTPUrl = GetURL(); }
    void SaveHistory();

private:
    CONTROL(QComboBox, cbURL, with::Editable);
    QStringList m_recentURLs;
};

/// The choice between no tunnel and the two kinds, with their settings.
class TTunnelFrame : public TLocalizedFrame {
public:
    explicit TTunnelFrame(QWidget* parent = nullptr);

    TTunnelType GetTunnelType() const;
    bool IsComplete() const;
    void LoadFromTunnelOptions(const TTunnelOptions& options);
    void SaveToTunnelOptions(TTunnelOptions& options) const;
    /// Remembers the chosen tunnel's address for the next registration.
    void SaveHistory();

private:
    CONTROL(QRadioButton, rbNoTunnel, "Connect &directly");
    CONTROL(QRadioButton, rbSSHTunnel, "Connect through a Secure Shell (SSH) &tunnel");
    CONTROL(QRadioButton, rbHTTPTunnel, "Connect through an HTTP tunne&l");
    CONTROL(TConnectSSHFrame, frmSSH);
    CONTROL(TConnectHTTPFrame, frmHTTP);
};

} // namespace quillon
