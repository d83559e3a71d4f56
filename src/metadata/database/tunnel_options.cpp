#include "metadata/database/tunnel_options.h"

#include "foundation/passwords.h"

namespace quillon {

void TTunnelOptions::Assign(const TSettingsGroup& source)
{
    const auto* tunnel = dynamic_cast<const TTunnelOptions*>(&source);
    const QString password = tunnel ? tunnel->SSHPassword : SSHPassword;
    TSettingsGroup::Assign(source);
    SSHPassword = password;
}

QString TTunnelOptions::StoredPassword() const
{
    return StoresPassword ? EncryptStoredPassword(SSHPassword) : QString();
}

void TTunnelOptions::SetStoredPassword(const QString& enciphered)
{
    SSHPassword = DecryptStoredPassword(enciphered);
}

} // namespace quillon
