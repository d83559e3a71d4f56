/*
 * Copies tunnel settings and moves the SSH password between its plain form in memory and its
 * enciphered stored form, keeping cipher text that cannot be read.
 */
#include "metadata/database/tunnel_options.h"

#include "foundation/passwords.h"

namespace quillon {

void TTunnelOptions::Assign(const TSettingsGroup& source)
{
    const auto* tunnel = dynamic_cast<const TTunnelOptions*>(&source);
    // Taken before the base Assign and set after it, since a source that does not store its
    // password gives an empty stored one. Another kind of source leaves this password as it was.
    const QString password = tunnel ? tunnel->SSHPassword : SSHPassword;
    const QString unreadable = tunnel ? tunnel->m_unreadablePassword : m_unreadablePassword;
    TSettingsGroup::Assign(source);
    SSHPassword = password;
    m_unreadablePassword = unreadable;
}

QString TTunnelOptions::StoredPassword() const
{
    if (!StoresPassword)
        return {};
    return SSHPassword.isEmpty() && !m_unreadablePassword.isEmpty() ? m_unreadablePassword
                                                                    : EncryptStoredPassword(SSHPassword);
}

void TTunnelOptions::SetStoredPassword(const QString& enciphered)
{
    const std::optional<QString> password = TryDecryptStoredPassword(enciphered);
    SSHPassword = password.value_or(QString());
    m_unreadablePassword = password ? QString() : enciphered;
}

} // namespace quillon
