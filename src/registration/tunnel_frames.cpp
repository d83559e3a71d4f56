#include "registration/tunnel_frames.h"

#include "foundation/registry_lists.h"
#include "foundation/text.h"
#include "server/server.h"

namespace quillon {
namespace {

constexpr int MaxRecentEntries = 14;
constexpr int DefaultSSHPort = 22;
const QString LocalHost = QStringLiteral("localhost");
const QString DefaultURL = QStringLiteral("http://webserver_name/keshproxy.php");

QString RecentHostsKey()
{
    return Server().GetMRURegistryKey() + "\\SSHHosts";
}

QString RecentURLsKey()
{
    return Server().GetMRURegistryKey() + "\\HTTPUrls";
}

} // namespace

// TConnectSSHFrame

TConnectSSHFrame::TConnectSSHFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Form{
                  {"SSH &host name", cbSSHHost},
                  {"SSH &port ", edSSHPort},
                  {"SSH &user name", edSSHLogin},
                  {"SSH pa&ssword", edSSHPassword},
                  {{}, cbUsePrivKey},
                  {"SSH &key file", edSSHKeyFile},
              });
    Localizer.Exclude(cbSSHHost);
    // The password stays enabled beside a key file, which it unlocks.
    EnableWhen(edSSHKeyFile, cbUsePrivKey);
    InitDefaults();
}

void TConnectSSHFrame::InitDefaults()
{
    m_recentHosts = LoadStringsFromRegistry(RecentHostsKey());
    if (!m_recentHosts.contains(LocalHost, Qt::CaseInsensitive))
        m_recentHosts << LocalHost;
    cbSSHHost->addItems(m_recentHosts);
    LoadFromTunnelOptions(TTunnelOptions());
}

void TConnectSSHFrame::LoadFromTunnelOptions(const TTunnelOptions& options)
{
    cbSSHHost->setEditText(options.SSHHostName.Get().isEmpty() ? LocalHost : *options.SSHHostName);
    edSSHPort->SetValue(*options.SSHPort == 0 ? DefaultSSHPort : *options.SSHPort);
    edSSHLogin->setText(options.SSHUserName);
    edSSHPassword->setText(options.SSHPassword);
    edSSHKeyFile->setText(options.SSHKeyFile);
    cbUsePrivKey->setChecked(options.SSHUseKeyFile);
}

void TConnectSSHFrame::SaveToTunnelOptions(TTunnelOptions& options) const
{
    options.SSHHostName = GetHost();
    options.SSHPort = static_cast<int>(edSSHPort->Value());
    options.SSHUserName = edSSHLogin->text();
    options.SSHPassword = edSSHPassword->text();
    options.SSHKeyFile = edSSHKeyFile->text().trimmed();
    options.SSHUseKeyFile = cbUsePrivKey->isChecked();
}

void TConnectSSHFrame::SaveHostHistory()
{
    if (IsComplete())
        SaveStringsToRegistry(m_recentHosts, GetHost(), RecentHostsKey(), {}, MaxRecentEntries);
}

// TConnectHTTPFrame

TConnectHTTPFrame::TConnectHTTPFrame(QWidget* parent)
    : TLocalizedFrame(parent), m_recentURLs(LoadStringsFromRegistry(RecentURLsKey()))
{
    Lay(this, Form{{"U&RL", cbURL}});
    Localizer.Exclude(cbURL);
    cbURL->addItems(m_recentURLs);
    cbURL->setEditText(m_recentURLs.value(0, DefaultURL));
}

void TConnectHTTPFrame::LoadFromTunnelOptions(const TTunnelOptions& options)
{
    if (!options.HTTPUrl.Get().isEmpty())
        cbURL->setEditText(options.HTTPUrl);
}

void TConnectHTTPFrame::SaveHistory()
{
    if (IsComplete() && !SameText(GetURL(), DefaultURL))
        SaveStringsToRegistry(m_recentURLs, GetURL(), RecentURLsKey(), {}, MaxRecentEntries);
}

// TTunnelFrame

TTunnelFrame::TTunnelFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Column{rbNoTunnel, rbSSHTunnel, Indented{frmSSH}, rbHTTPTunnel, Indented{frmHTTP}});
    rbNoTunnel->setChecked(true);
    EnableWhen(frmSSH, rbSSHTunnel);
    EnableWhen(frmHTTP, rbHTTPTunnel);
}

TTunnelType TTunnelFrame::GetTunnelType() const
{
    if (rbSSHTunnel->isChecked())
        return TTunnelType::ttSSH;
    return rbHTTPTunnel->isChecked() ? TTunnelType::ttHTTP : TTunnelType::ttNotUse;
}

bool TTunnelFrame::IsComplete() const
{
    return rbNoTunnel->isChecked() || (rbSSHTunnel->isChecked() ? frmSSH->IsComplete() : frmHTTP->IsComplete());
}

void TTunnelFrame::LoadFromTunnelOptions(const TTunnelOptions& options)
{
    const std::array buttons{rbNoTunnel, rbSSHTunnel, rbHTTPTunnel};
    buttons.at(static_cast<size_t>(*options.TunnelType))->setChecked(true);
    frmSSH->LoadFromTunnelOptions(options);
    frmHTTP->LoadFromTunnelOptions(options);
}

void TTunnelFrame::SaveToTunnelOptions(TTunnelOptions& options) const
{
    options.TunnelType = GetTunnelType();
    if (rbSSHTunnel->isChecked())
        frmSSH->SaveToTunnelOptions(options);
    else if (rbHTTPTunnel->isChecked())
        frmHTTP->SaveToTunnelOptions(options);
}

void TTunnelFrame::SaveHistory()
{
    if (rbSSHTunnel->isChecked())
        frmSSH->SaveHostHistory();
    else if (rbHTTPTunnel->isChecked())
        frmHTTP->SaveHistory();
}

} // namespace quillon
