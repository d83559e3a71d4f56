#pragma once

#include "controls/kit.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

class TOraDatabase;

struct TLoginValues {
    QString Login{};
    QString Password{};
    QString SSHLogin{};
    QString SSHPassword{};
};

/// Asks for the login to a database, and to the SSH server in front of it.
class TfmDatabaseLogin : public TfmDialog {
public:
    TfmDatabaseLogin(const QString& database, bool withTunnel, TLoginValues& values);

private:
    CONTROL(QLineEdit, edDatabase, with::ReadOnly);
    CONTROL(QLineEdit, edLogin);
    CONTROL(QLineEdit, edPassword, with::Password);
    CONTROL(QGroupBox, gbSSH, [](QGroupBox* box) { box->setTitle("SSH tunnel"); });
    CONTROL(QLineEdit, edSSHLogin);
    CONTROL(QLineEdit, edSSHPassword, with::Password);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

/// The values change only on OK.
bool ShowDatabaseLogin(const QString& database, bool withTunnel, TLoginValues& values);
/// On OK the database holds what was typed.
bool AskDatabaseLogin(TOraDatabase& database);

} // namespace quillon
