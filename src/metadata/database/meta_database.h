#pragma once

#include "foundation/event.h"
#include "metadata/database/tunnel_options.h"
#include "metadata/model/meta_object.h"

namespace quillon {

class TMetaRepository;

/// A registered database: what identifies it, how to log on, and its connection. As a metadata object it collects the
/// drops of its collections' items until it is applied. It may stand outside a repository.
class TMetaDatabase : public TMetaObject, public TSettingsGroup {
public:
    Option<QString> Name{this, "Name"}; ///< the net service name or connect descriptor
    Option<QString> Alias{this, "Alias"};
    Option<QString> Host{this, "Host"}; ///< the group under which the explorer shows it
    Option<QString> Login{this, "Login"};
    SubGroup<TTunnelOptions> TunnelOptions{this, "TunnelOptions"};
    /// Plain text. It is stored, enciphered, only while LoginPrompt() is off.
    QString Password;

    /// Whether connecting asks for login and password. Switching it on forgets the passwords.
    bool LoginPrompt() const { return m_loginPrompt; }
    /// Whether connecting must ask: with the prompt on, or while the stored password could not be read and none was
    /// typed since. An empty password would only count towards the account's lockout.
    bool NeedsLogin() const { return m_loginPrompt || StoredPasswordUnreadable(); }
    bool StoredPasswordUnreadable() const { return Password.isEmpty() && !m_unreadablePassword.isEmpty(); }
    void SetLoginPrompt(bool prompt);
    TDBConnectionType ConnectionType() const;
    bool IsSSHConnection() const { return ConnectionType() == TDBConnectionType::dbctSSH; }

    /// Copies the whole registration, with the passwords of this run.
    void Assign(const TSettingsGroup& source) override;

    QString GetName() const final { return Name; }
    TMetaDatabase* GetOwnerDatabase() final { return this; }
    /// Null for a registration that is in none.
    TMetaRepository* GetRepository() const { return m_repository; }

    virtual bool IsConnected() const = 0;
    /// False when the user cancelled or the connection failed.
    bool Connect();
    void Disconnect();
    void SetConnected(bool connected);
    /// Runs the statements of a script, and throws at the first that fails.
    virtual QString ExecScript(const QString& script) = 0;

    Event<> OnBeforeConnect;
    Event<> OnAfterConnect;
    Event<> OnBeforeDisconnect;
    Event<> OnAfterDisconnect;

protected:
    virtual bool DoConnect() = 0;
    /// Also runs for a connection that was lost, to let go of what is left of it.
    virtual void DoDisconnect() = 0;

private:
    friend class TMetaDatabases;

    QString StoredPassword() const;
    void SetStoredPassword(const QString& enciphered);

    // The prompt is loaded before the password that it would clear.
    bool m_loginPrompt = false;
    /// Stored cipher text that could not be read; it is stored again as it was until a password is typed.
    QString m_unreadablePassword;
    Accessor<bool> m_storedPrompt{this, "LoginPrompt", &TMetaDatabase::LoginPrompt, &TMetaDatabase::SetLoginPrompt};
    Accessor<QString> m_storedPassword{this, "Password", &TMetaDatabase::StoredPassword,
                                       &TMetaDatabase::SetStoredPassword};
    TMetaRepository* m_repository = nullptr;
};

} // namespace quillon
