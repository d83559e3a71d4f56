/*
 * Starts SQL*Plus inside a terminal program. RunSQLPlus settles the program's path first, from the
 * settings, then the Oracle home, then the search path. It then builds one command from the
 * terminal, that path and the logon text. Whatever is missing throws an EError before a process is
 * started.
 */
#include "server/sqlplus.h"

#include "foundation/localized_text.h"
#include "metadata/database/database.h"
#include "oracle/homes.h"
#include "platform/processes.h"
#include "settings/app_settings.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace quillon {
namespace {

/// A terminal program, with the arguments after which it takes a command word by word.
TProcessCommand FindTerminal()
{
    const QStringList terminals{qEnvironmentVariable("TERMINAL"),
                                "x-terminal-emulator",
                                "konsole",
                                "gnome-terminal",
                                "xfce4-terminal",
                                "xterm"};
    for (const QString& terminal : terminals) {
        // The option is chosen by the path found, so a terminal named in TERMINAL gets the right
        // one as well: "--" for gnome-terminal, "-x" for xfce4-terminal and "-e" for all others.
        // An unset variable is skipped.
        if (const QString path = terminal.isEmpty() ? QString() : QStandardPaths::findExecutable(terminal);
            !path.isEmpty())
            return {path, {path.endsWith("gnome-terminal") ? "--" : path.endsWith("xfce4-terminal") ? "-x" : "-e"}};
    }
    throw EError(Tr("No terminal program was found. Name yours in the environment variable TERMINAL."));
}

// Login scott, service ORCL and a SYSDBA connection give scott@ORCL AS SYSDBA; a service host/orcl
// is quoted, as in scott@"host/orcl".
QString LogonArgument(TOraDatabase& database)
{
    if (database.ConnectionType() != TDBConnectionType::dbctDirect && !database.IsConnected())
        throw EError(Tr("Connect to \"%s\" first, so that its tunnel is open.", database.Alias.Get()));
    // The session knows the local end of a tunnel.
    const QString service = database.IsConnected() ? database.GetSession().Logon.LogonDatabase : database.Name.Get();
    // A lone slash asks Oracle for operating system authentication. SQL*Plus would take a leading
    // "-" for an option and a leading "@" for a script, so such a login is quoted.
    QString logon = database.Login->isEmpty() ? "/" : database.Login.Get();
    if (logon.startsWith(u'-') || logon.startsWith(u'@'))
        logon = u'"' + logon + u'"';
    if (!service.isEmpty())
        logon += service.contains(u' ') || service.contains(u'/') ? "@\"" + service + u'"' : u'@' + service;
    if (database.ConnectAs != TConnectAsOption::caNormal)
        logon += database.ConnectAs == TConnectAsOption::caSYSDBA ? " AS SYSDBA" : " AS SYSOPER";
    return logon;
}

} // namespace

void RunSQLPlus(TOraDatabase* database)
{
    const TOracleHome home = FindOracleHome(database ? database->DatabaseOracleHome.Get() : QString());
    QString program = GetOraAppSettings().GetToolOptions().SQLPlusConsolePath;
    if (program.isEmpty())
        program = home.ToolPath("sqlplus");
    if (program.isEmpty())
        program = QStandardPaths::findExecutable("sqlplus");
    if (!QFileInfo(program).isFile())
        throw EError(Tr("SQL*Plus was not found. Set its path in the environment options."));

    TProcessCommand command = FindTerminal();
    // The logon text is a single argument, although it may contain spaces. /NOLOG starts SQL*Plus
    // without connecting.
    command.Arguments << program << (database ? LogonArgument(*database) : "/NOLOG");
    // The variable is set only for a program from this home, since SQL*Plus has to match the home
    // it runs with. Any other program keeps the inherited environment.
    if (!home.Directory.isEmpty() && program.startsWith(home.Directory))
        command.Environment.insert("ORACLE_HOME", home.Directory);
    StartProcess(command);
}

} // namespace quillon
