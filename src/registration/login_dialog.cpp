#include "registration/login_dialog.h"

#include "metadata/database/database.h"

namespace quillon {

TfmDatabaseLogin::TfmDatabaseLogin(const QString& database, bool withTunnel, TLoginValues& values)
{
    SetCaption("Database Login");
    SetDefaultSize(380, 0);
    Lay(this, Column{
                  Form{{"Database", edDatabase}, {"&User name", edLogin}, {"&Password", edPassword}},
                  Group{gbSSH, Form{{"SSH user &name", edSSHLogin}, {"SSH pa&ssword", edSSHPassword}}},
                  Stretch{},
                  frmOkCancel,
              });
    gbSSH->setVisible(withTunnel);
    frmOkCancel->buHelp->hide();
    edDatabase->setText(database);
    edDatabase->setFocusPolicy(Qt::ClickFocus);

    Bind(edLogin,
         {[&values] { return values.Login; }, [&values](const QString& text) { values.Login = text.trimmed(); }});
    Bind(edPassword, values.Password);
    Bind(edSSHLogin, values.SSHLogin);
    Bind(edSSHPassword, values.SSHPassword);
    Bindings.Load();
    SetActiveControl(values.Login.isEmpty() ? edLogin : edPassword);
    WhenClicked(frmOkCancel->buOK, [this] { Bindings.Store(); });
}

bool ShowDatabaseLogin(const QString& database, bool withTunnel, TLoginValues& values)
{
    return RunDialog<TfmDatabaseLogin>(database, withTunnel, values);
}

bool AskDatabaseLogin(TOraDatabase& database)
{
    TTunnelOptions& tunnel = database.TunnelOptions;
    TLoginValues values{.Login = database.Login, .SSHLogin = tunnel.SSHUserName, .SSHPassword = tunnel.SSHPassword};
    if (!ShowDatabaseLogin(database.Alias, database.IsSSHConnection(), values))
        return false;
    database.Login = values.Login;
    database.Password = values.Password;
    tunnel.SSHUserName = values.SSHLogin;
    tunnel.SSHPassword = values.SSHPassword;
    return true;
}

} // namespace quillon
