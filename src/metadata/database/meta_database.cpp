/*
 * Handles a registration's passwords and the frame around connecting. Connect and Disconnect raise
 * the events and leave the work to DoConnect and DoDisconnect of the derived class.
 */
#include "metadata/database/meta_database.h"

#include "foundation/passwords.h"

namespace quillon {

void TMetaDatabase::SetLoginPrompt(bool prompt)
{
    // Only the change from off to on clears the passwords; setting the prompt on again keeps those
    // typed since.
    if (prompt && !m_loginPrompt) {
        Password.clear();
        m_unreadablePassword.clear();
        TunnelOptions.SSHPassword.clear();
    }
    m_loginPrompt = prompt;
    TunnelOptions.StoresPassword = !prompt;
}

TDBConnectionType TMetaDatabase::ConnectionType() const
{
    return static_cast<TDBConnectionType>(*TunnelOptions.TunnelType);
}

void TMetaDatabase::Assign(const TSettingsGroup& source)
{
    const auto* database = dynamic_cast<const TMetaDatabase*>(&source);
    if (!database || database == this)
        return;
    // This must come before the passwords are copied, because switching the prompt on here clears
    // them.
    TSettingsGroup::Assign(source);
    Password = database->Password;
    m_unreadablePassword = database->m_unreadablePassword;
    TunnelOptions.SSHPassword = database->TunnelOptions.SSHPassword;
}

QString TMetaDatabase::StoredPassword() const
{
    if (m_loginPrompt)
        return {};
    // A typed password wins over the unreadable text.
    return Password.isEmpty() && !m_unreadablePassword.isEmpty() ? m_unreadablePassword
                                                                 : EncryptStoredPassword(Password);
}

void TMetaDatabase::SetStoredPassword(const QString& enciphered)
{
    const std::optional<QString> password = TryDecryptStoredPassword(enciphered);
    Password = password.value_or(QString());
    m_unreadablePassword = password ? QString() : enciphered;
}

bool TMetaDatabase::Connect()
{
    if (IsConnected())
        return true;
    // This event is raised even when the connect then fails, and OnAfterConnect does not follow in
    // that case.
    OnBeforeConnect();
    if (!DoConnect())
        return false;
    OnAfterConnect();
    return true;
}

void TMetaDatabase::Disconnect()
{
    // Read before DoDisconnect changes the state, so that both events are raised or neither.
    const bool wasConnected = IsConnected();
    if (wasConnected)
        OnBeforeDisconnect();
    DoDisconnect();
    if (wasConnected)
        OnAfterDisconnect();
}

void TMetaDatabase::SetConnected(bool connected)
{
    if (connected)
        Connect();
    else
        Disconnect();
}

} // namespace quillon
