#pragma once

// The words that the backup and restore scripts share: copy lines, paths of the server, literals and the RMAN
// connection. A value from a template, the dictionary or a box goes into a line only through here: quoted for its shell
// where it needs it, with its quotes doubled inside a SQL literal, and never with a line break.

#include "foundation/shell_words.h"
#include "services/wizards/generated_file.h"

#include <QString>
#include <QStringList>

namespace quillon {

/// "command source destination"; the wildcard, when there is one, follows the quoted source as it stands.
QString CopyLine(const QString& command, const QString& source, const QString& destination, ScriptShell shell,
                 const QString& wildcard = {});
/// The value for the inside of a SQL or RMAN literal in single quotes.
QString LiteralPart(const QString& value);
/// A tablespace or restore point name as a statement takes it: quoted where it needs it.
QString ScriptIdentifier(const QString& name);
/// The part of a server path after its last "\" or "/".
QString ServerFileName(const QString& path);
/// The part of a server path up to and with its last "\" or "/"; empty when it has none.
QString ServerFolder(const QString& path);
/// The tablespace and the file of a "TABLESPACE=file" entry of the temporary files; split at the first "=".
std::pair<QString, QString> SplitTempFileEntry(const QString& entry);
/// The copy command of the operating-system option: Unix, Windows, or else the one typed.
QString CopyCommandOf(bool unixCommands, bool windowsCommands, const QString& manual);

/// The directory with a closing separator of the kind it holds: "\" when it holds one, else "/" when it holds one; a
/// directory with neither stays as it is.
QString NormalizeBackupDirectory(const QString& directory);
/// The script directory with its closing "/".
QString NormalizeScriptDirectory(const QString& directory);

/// How RMAN connects: the target user and, with a catalog, the catalog's.
struct TRmanConnection {
    QString User = "RMAN";
    QString TargetPassword;
    bool UseCatalog = false;
    QString CatalogUser = "RMAN";
    QString CatalogPassword;
    QString CatalogDatabase;
};

/// The line of a command file that starts RMAN on the command file: "rman" and the target part, with no password.
QString RmanCommandLine(const TRmanConnection& connection, const QString& targetDatabase, const QString& commandFile,
                        ScriptShell shell);
/// The command file `fileName` that starts RMAN on `rmanFile`. `runScript` is the wizard's choice of run: 0 for the
/// scheduler, a bash script; 1 at once on this machine under Windows, a batch line; else at once on this machine under
/// Unix, an executable shell line.
TGeneratedFile RmanCommandFile(const QString& fileName, const TRmanConnection& connection,
                               const QString& targetDatabase, const QString& rmanFile, int runScript);
/// Runs RMAN at once on the command file. The connect lines, passwords and all, go to its standard input, where no
/// other user can read them. Throws EError when it cannot start, or with its output when it ends with an error.
QString RunRman(const TRmanConnection& connection, const QString& targetDatabase, const QString& commandFile);
/// What RunRman() gives RMAN on its standard input.
QByteArray RmanInput(const TRmanConnection& connection, const QString& targetDatabase, const QString& commandFile);

} // namespace quillon
