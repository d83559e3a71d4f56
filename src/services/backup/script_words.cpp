#include "services/backup/script_words.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "metadata/core/names.h"
#include "services/wizards/ora_service.h"

namespace quillon {
namespace {

qsizetype LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

/// A connect string of RMAN's own language, in double quotes when it holds more than plain characters.
QString RmanConnectString(const QString& user, const QString& password, const QString& database)
{
    const QString text = user + u'/' + password + (database.isEmpty() ? QString() : u'@' + database);
    RefuseLineBreaks(text, GetLocalizedText("sAConnection", "A connection"));
    if (text.contains(u'"'))
        throw EError(GetLocalizedText("sConnectHoldsQuote", "A name or password of RMAN holds a double quote."));
    return u'"' + text + u'"';
}

} // namespace

QString CopyLine(const QString& command, const QString& source, const QString& destination, ScriptShell shell,
                 const QString& wildcard)
{
    RefuseLineBreaks(command, GetLocalizedText("sCopyCommand", "The copy command"));
    return command + u' ' + QuoteShellWord(source, shell) + wildcard + u' ' + QuoteShellWord(destination, shell);
}

QString LiteralPart(const QString& value)
{
    RefuseLineBreaks(value, GetLocalizedText("sAValue", "A value"));
    return QString(value).replace(u'\'', QStringLiteral("''"));
}

QString ScriptIdentifier(const QString& name)
{
    RefuseLineBreaks(name, GetLocalizedText("sAName", "A name"));
    return QuoteQualifiedName(name);
}

QString ServerFileName(const QString& path)
{
    return path.mid(LastSeparator(path) + 1);
}

QString ServerFolder(const QString& path)
{
    return path.left(LastSeparator(path) + 1);
}

std::pair<QString, QString> SplitTempFileEntry(const QString& entry)
{
    const qsizetype equals = entry.indexOf(u'=');
    return {equals < 0 ? QString() : entry.left(equals), equals < 0 ? entry : entry.mid(equals + 1)};
}

QString CopyCommandOf(bool unixCommands, bool windowsCommands, const QString& manual)
{
    return CopyCommand(unixCommands      ? CopyCommandKind::Unix
                       : windowsCommands ? CopyCommandKind::Windows
                                         : CopyCommandKind::Manual,
                       manual);
}

QString NormalizeBackupDirectory(const QString& directory)
{
    if (directory.contains(u'\\'))
        return directory.endsWith(u'\\') ? directory : directory + u'\\';
    if (directory.contains(u'/'))
        return directory.endsWith(u'/') ? directory : directory + u'/';
    return directory;
}

QString NormalizeScriptDirectory(const QString& directory)
{
    return directory.endsWith(u'/') ? directory : directory + u'/';
}

QString RmanCommandLine(const TRmanConnection& connection, const QString& targetDatabase, const QString& commandFile,
                        ScriptShell shell)
{
    const QString catalog =
        connection.UseCatalog
            ? "catalog " + QuoteShellWord(connection.CatalogUser + "/@" + connection.CatalogDatabase, shell)
            : QStringLiteral("nocatalog");
    return "rman  target " + QuoteShellWord(connection.User + "/@" + targetDatabase, shell) + u' ' + catalog
           + " cmdfile " + QuoteShellWord(commandFile, shell);
}

TGeneratedFile RmanCommandFile(const QString& fileName, const TRmanConnection& connection,
                               const QString& targetDatabase, const QString& rmanFile, int runScript)
{
    const bool windows = runScript == 1;
    const QString line =
        RmanCommandLine(connection, targetDatabase, rmanFile, windows ? ScriptShell::Cmd : ScriptShell::Posix);
    TGeneratedFile file{fileName, {}};
    file.Content = runScript == 0 ? JoinScriptLines({"#!/bin/bash", line}, true) : JoinScriptLines({line}, !windows);
    file.Executable = !windows;
    return file;
}

QByteArray RmanInput(const TRmanConnection& connection, const QString& targetDatabase, const QString& commandFile)
{
    QString input =
        "CONNECT TARGET " + RmanConnectString(connection.User, connection.TargetPassword, targetDatabase) + ";\n";
    if (connection.UseCatalog)
        input += "CONNECT CATALOG "
                 + RmanConnectString(connection.CatalogUser, connection.CatalogPassword, connection.CatalogDatabase)
                 + ";\n";
    RefuseLineBreaks(commandFile, GetLocalizedText("sAFileName", "A file name"));
    input += "@" + commandFile + "\nEXIT;\n";
    return input.toLocal8Bit();
}

QString RunRman(const TRmanConnection& connection, const QString& targetDatabase, const QString& commandFile)
{
    QString output;
    int exitCode = 0;
    const QStringList arguments = connection.UseCatalog ? QStringList() : QStringList{"nocatalog"};
    if (!RunCommandCaptureOutput("rman", arguments, output, &exitCode,
                                 RmanInput(connection, targetDatabase, commandFile)))
        throw EError(output);
    if (exitCode != 0)
        throw EError(output.trimmed().isEmpty()
                         ? FormatLocalizedText("sRmanFailed", "RMAN ended with code %d.", exitCode)
                         : output);
    return output;
}

} // namespace quillon
