#pragma once

#include "foundation/option.h"

namespace quillon {

QUILLON_ENUM(TTunnelType, ttNotUse, ttSSH, ttHTTP);
QUILLON_ENUM(TDBConnectionType, dbctDirect, dbctSSH, dbctHTTP);

/// The way to a database that cannot be reached directly.
class TTunnelOptions : public TSettingsGroup {
public:
    TTunnelOptions() = default;

    Option<TTunnelType> TunnelType{this, "TunnelType", TTunnelType::ttNotUse};
    Option<QString> SSHHostName{this, "SSHHostName"};
    Option<int> SSHPort{this, "SSHPort", 22};
    Option<QString> SSHUserName{this, "SSHUserName"};
    Option<QString> SSHKeyFile{this, "SSHKeyFile"};
    Option<bool> SSHUseKeyFile{this, "SSHUseKeyFile"};
    Option<QString> HTTPUrl{this, "HTTPUrl"};
    /// Plain text. It is stored, enciphered, only while `StoresPassword` is set; the database looks after that.
    QString SSHPassword;
    bool StoresPassword = true;

    void Assign(const TSettingsGroup& source) override;

private:
    QString StoredPassword() const;
    void SetStoredPassword(const QString& enciphered);

    Accessor<QString> m_storedPassword{this, "SSHPassword", &TTunnelOptions::StoredPassword,
                                       &TTunnelOptions::SetStoredPassword};
    /// Stored cipher text that could not be read; it is stored again as it was until a password is typed.
    QString m_unreadablePassword;
};

} // namespace quillon
