/*
 * Turns a TRestoreOptions into the text of restore scripts and writes them to the script
 * directory. Execute picks the path by RestoreUsing: a SQL*Plus script, or an RMAN script that can
 * also be run at once, each accompanied by a command file that sets the Oracle environment. The
 * makers only build text and throw on names that they refuse, so they need neither a database nor
 * a thread. Statement order in the scripts follows the states of an Oracle instance: shut down,
 * nomount, mount, open. Directories are joined to file names without a separator, so they must
 * already end with one.
 */
#include "services/backup/restore_service.h"

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"

namespace quillon {
namespace {

// The makers, the command files and Execute share these names, and the report texts of the restore
// wizard spell them out again. A renamed file needs both places changed.
const QString SqlFile = QStringLiteral("RestoreDatabase.sql");
const QString RmanFile = QStringLiteral("RestoreDatabase.rcv");
const QString CommandFile = QStringLiteral("RestoreDatabase.cmd");

QString ConnectLine(const TRestoreOptions& options)
{
    // The name goes into the CONNECT line unquoted, and a line break in it would end the command
    // and start another one.
    RefuseLineBreaks(options.DatabaseName, GetLocalizedText("sTheDatabaseName", "The database name"));
    return Format("CONNECT %s\r\n", "internal@" + options.DatabaseName);
}

/// A copy of a file of the backup back to the folder that it came from.
QString RestoreCopyLine(const TRestoreOptions& options, const QString& file)
{
    // With the backup directory "/backup/", the file "/u01/oradata/users01.dbf" is copied from
    // "/backup/users01.dbf" to its folder under "/u01". Only the last part of the original path is
    // looked for in the backup.
    return CopyLine(options.CopyCommandInUse(), options.BackupDirectory + ServerFileName(file), ServerFolder(file),
                    options.CopyShell());
}

QString ControlFileStatement(const TRestoreOptions& options)
{
    QStringList files;
    for (const TRestoreDatafile& file : options.Datafiles)
        if (file.Selected)
            files << "  '" + LiteralPart(file.FileName) + u'\'';
    // An archive log destination stands for a database in archivelog mode. Without one, both ways
    // of recreating the control file give RESETLOGS NOARCHIVELOG.
    const bool archiving = !options.ArchiveLogDest.isEmpty();
    const QString mode =
        archiving && options.ControlFileOption == ControlFileRestore::RecreateSetDatabase ? "RESETLOGS ARCHIVELOG"
        : archiving && options.ControlFileOption == ControlFileRestore::Recreate          ? "NORESETLOGS ARCHIVELOG"
                                                                                          : "RESETLOGS NOARCHIVELOG";
    // The name stands between double quotes in the statement, and an Oracle quoted identifier has
    // no way to hold one, so it is refused rather than escaped.
    if (options.DatabaseName.contains(u'"'))
        throw EError(GetLocalizedText("sDatabaseNameQuote", "The database name holds a double quote."));
    // For the database ORCL with an archive log destination, RecreateSetDatabase gives CREATE
    // CONTROLFILE REUSE SET DATABASE "ORCL" RESETLOGS ARCHIVELOG, and Recreate gives the same
    // without SET and with NORESETLOGS.
    return Format("CREATE CONTROLFILE REUSE %sDATABASE \"%s\" %s\r\nDATAFILE \r\n%s;",
                  options.ControlFileOption == ControlFileRestore::RecreateSetDatabase ? "SET " : "",
                  LiteralPart(options.DatabaseName), mode, files.join(",\r\n"));
}

/// "set NAME=value" of a batch file, the whole assignment in quotes when the value needs them.
QString BatchSet(const QString& name, const QString& value)
{
    // A value that quoting leaves unchanged needs no quotes. Otherwise the quotes go around the
    // whole assignment, because cmd would make quotes around the value alone a part of the
    // variable.
    return QuoteShellWord(value, ScriptShell::Cmd, true) == value
               ? "set " + name + u'=' + value
               : "set \"" + name + u'=' + EscapeInDoubleQuotes(value, ScriptShell::Cmd, true) + u'"';
}

} // namespace

QString TRestoreOptions::CopyCommandInUse() const
{
    return CopyCommandOf(UnixCommands, WindowsCommands, ManualCopyCommand);
}

QString MakeUserManagedRestoreScript(const TRestoreOptions& options)
{
    QStringList lines{
        ScriptHeader(ScriptComment::SqlPlus, options.DatabaseName, options.Host, options.ServerVersionText)};
    // The instance goes down before the copies below, which overwrite the files that it would hold
    // open.
    if (options.ShutdownInstance)
        lines << ConnectLine(options) << "SHUTDOWN IMMEDIATE\r\n";
    lines << "-- ----------------------\r\n-- Restore all tablespaces\r\n-- ----------------------\r\n";
    if (options.RecreateTemporaryFiles)
        for (const QString& entry : options.TempFiles)
            lines << RestoreCopyLine(options, SplitTempFileEntry(entry).second);
    // Only the files that the user chose; the others stay as they are on the server.
    for (const TRestoreDatafile& file : options.Datafiles)
        if (file.Selected)
            lines << RestoreCopyLine(options, file.FileName);
    lines << QString();
    const QString copy = options.CopyCommandInUse();
    if (options.OnlineRestore) {
        // The separator follows the look of the destination, not the chosen commands: "D:\arch"
        // gives "ArchLogs\" and "/u01/arch" gives "ArchLogs/".
        const bool unix = !options.ArchiveLogDest.contains(u'\\');
        lines << CopyLine(copy, options.BackupDirectory + "ArchLogs" + (unix ? "/" : "\\"), options.ArchiveLogDest,
                          options.CopyShell(), "*")
              << QString();
    }
    if (options.ControlFileOption != ControlFileRestore::Keep)
        lines << CopyLine(copy, options.BackupDirectory + options.ControlFileName, options.ControlFileDest,
                          options.CopyShell())
              << QString();
    // Relies on the numbers of the enum: 2 and 3 are the two ways of recreating the control file.
    // CREATE CONTROLFILE needs an instance that is started but not mounted, and the shutdown after
    // it lets the common STARTUP MOUNT below follow in every case.
    if (int(options.ControlFileOption) > 1)
        lines << "-- ----------------------\r\n-- Restore controlfile\r\n-- ----------------------\r\n"
              << "STARTUP NOMOUNT\r\n"
              << ControlFileStatement(options) + "\r\n"
              << "SHUTDOWN IMMEDIATE\r\n";
    lines << ConnectLine(options) << "STARTUP MOUNT\r\n";
    // Recovery until cancel is incomplete recovery, after which Oracle opens the database only
    // with RESETLOGS. A control file copied from the backup is older than the logs, so recovery
    // has to be told of it.
    if (options.OnlineRestore)
        lines << Format("RECOVER AUTOMATIC DATABASE UNTIL CANCEL%s;\r\n",
                        options.ControlFileOption == ControlFileRestore::Restore ? " USING BACKUP CONTROLFILE" : "")
              << "ALTER DATABASE OPEN RESETLOGS;\r\n";
    else
        lines << "ALTER DATABASE OPEN;\r\n";
    // Temporary files are added only once the database is open. No SIZE is given, which Oracle
    // accepts only for a file that exists, so this depends on the copies made at the top of the
    // script.
    if (options.RecreateTemporaryFiles && !options.TempFiles.isEmpty()) {
        for (const QString& entry : options.TempFiles) {
            const auto [tablespace, file] = SplitTempFileEntry(entry);
            lines << Format("ALTER TABLESPACE %s ADD TEMPFILE '%s'", ScriptIdentifier(tablespace), LiteralPart(file))
                         + ";";
        }
        lines << QString();
    }
    lines << "EXIT;";
    return JoinScriptText(lines);
}

QString MakeRmanRestoreScript(const TRestoreOptions& options)
{
    QStringList lines{ScriptHeader(ScriptComment::Rman, options.DatabaseName, options.Host, options.ServerVersionText)};
    // Without the autobackup, the snapshot in the backup directory supplies the control file. It
    // is replicated while the instance is not mounted, in a block of its own before the main one.
    // An empty snapshot name leaves the block out.
    if (!options.RestoreControlFileFromAutobackup && !options.SnapshotControlFileName.isEmpty())
        lines << Format("STARTUP NOMOUNT; \r\n\r\nrun {\r\n  ALLOCATE CHANNEL C1 TYPE DISK;\r\n  REPLICATE CONTROLFILE "
                        "FROM '%s%s';\r\n  RELEASE CHANNEL C1;\r\n}",
                        LiteralPart(options.BackupDirectory), LiteralPart(options.SnapshotControlFileName))
              << QString() << "SQL \"ALTER DATABASE MOUNT\";";
    // The doubled percent sign leaves "%F" in the script, which RMAN itself replaces with the
    // identifier of the autobackup.
    const QString autobackup =
        options.RestoreControlFileFromAutobackup
            ? Format("  SET CONTROLFILE AUTOBACKUP FORMAT FOR DEVICE TYPE DISK TO '%sora_cf%%F';\r\n  RESTORE "
                     "CONTROLFILE FROM AUTOBACKUP;\r\n",
                     LiteralPart(options.BackupDirectory))
            : QString();
    const QString recover =
        options.RestoreFromOnlineBackup ? QStringLiteral("  RESTORE ARCHIVELOG ALL;\r\n  RECOVER DATABASE;\r\n") : "";
    // The two optional parts have fixed places: the control file comes before the mount that reads
    // it, and the recovery between the restore and the open. With both switched on, the order is
    // control file, mount, data files, archived logs, recovery, open.
    lines << "SHUTDOWN IMMEDIATE;\r\nSTARTUP NOMOUNT;\r\n\r\nrun {\r\n  ALLOCATE CHANNEL C1 TYPE DISK;"
          << Format("%s  ALTER DATABASE MOUNT;\r\n  RESTORE DATABASE CHECK READONLY;\r\n%s  ALTER DATABASE OPEN "
                    "RESETLOGS;",
                    autobackup, recover)
          << "  RELEASE CHANNEL C1;\r\n}";
    return JoinScriptText(lines);
}

TGeneratedFile MakeRestoreCommandFile(const TRestoreOptions& options)
{
    if (options.RestoreUsing != 0)
        return RmanCommandFile(CommandFile, options.Rman, options.TargetDatabase, options.ScriptDirectory + RmanFile,
                               options.RunScript);
    TGeneratedFile file{CommandFile, {}};
    // The command file looks for the script in the backup directory, although both are written to
    // the script directory: the report asks the user to move them there.
    const QString script = options.BackupDirectory + SqlFile;
    if (options.WindowsCommands) {
        const QString password = QuoteShellWord(options.PasswordFilePassword, ScriptShell::Cmd);
        QString before, after;
        // Recreating the instance wins over recreating the password file, since oradim sets the
        // password itself through -intpwd. The password is appended after Format has run, so a
        // percent sign in it is not read as a placeholder.
        if (options.RecreateInstance) {
            before = Format("oradim -delete -sid %%ORACLE_SID%%\r\n%soradim -new -sid %%ORACLE_SID%% -intpwd ", "")
                     + password + " -startmode manual\r\n";
            // This text does not pass through Format as a pattern, so its percent signs stand
            // single.
            after = "oradim -edit -sid %ORACLE_SID% -startmode auto";
        } else if (options.RecreatePasswordFile) {
            before = Format("orapwd file=%%ORACLE_HOME%%\\database\\pwd%s.ora password=",
                            QuoteShellWord(options.InstanceName, ScriptShell::Cmd))
                     + password + "\r\n";
        }
        // The variables are set first because the commands in the middle refer to them.
        file.Content = JoinScriptLines(
            {"@echo off\r\nrem The command file must be run locally,\r\nrem i.e. on the same machine where Oracle "
             "server is installed.\r\n"
             + BatchSet("ORACLE_HOME", options.OracleHome) + "\r\n" + BatchSet("ORACLE_SID", options.InstanceName)
             + Format("\r\n@echo on\r\n%s%s @%s\r\n%s", before, "sqlplus /nolog",
                      QuoteShellWord(script, ScriptShell::Cmd), after)});
        // Whatever stands in "before" carries the password, so the file is private exactly when
        // there is something there.
        file.Private = !before.isEmpty();
        return file;
    }
    // A manual copy command also ends up here, because only WindowsCommands selects the batch
    // file.
    file.Content = JoinScriptLines({"#!/bin/sh", "# The command file must be run locally,",
                                    "# i.e. on the same machine where Oracle server is installed.",
                                    "ORACLE_SID=" + QuoteShellWord(options.InstanceName, ScriptShell::Posix),
                                    "ORACLE_HOME=" + QuoteShellWord(options.OracleHome, ScriptShell::Posix, true),
                                    "export ORACLE_SID ORACLE_HOME",
                                    "$ORACLE_HOME/bin/orapwd FILE=$ORACLE_HOME/dbs/orapw$ORACLE_SID PASSWORD="
                                        + QuoteShellWord(options.PasswordFilePassword, ScriptShell::Posix),
                                    Format("%s @%s", "sqlplus /nolog", QuoteShellWord(script, ScriptShell::Posix))},
                                   true);
    // The password file's password is in it.
    file.Private = true;
    file.Executable = true;
    return file;
}

// The service

void TOraRestoreDBService::Report(const QString& text)
{
    // The report text names two files, each with a place for the script directory, hence the same
    // argument twice.
    Log(u'"' + Format(text, Options.ScriptDirectory, Options.ScriptDirectory) + "\r\n\r\n"
            + Format(Options.UmReportDescription, Options.BackupDirectory) + u'"',
        GetMessageKind());
}

void TOraRestoreDBService::Execute()
{
    if (Options.RestoreUsing == 0) {
        TGeneratedFile script{SqlFile, MakeUserManagedRestoreScript(Options).toLocal8Bit()};
        // Both texts are complete before anything is written, so a refused name leaves no half of
        // the pair behind.
        WriteGeneratedFiles(Options.ScriptDirectory, {script, MakeRestoreCommandFile(Options)});
        Report(Options.UmReportText);
    } else if (Options.RestoreUsing == 1) {
        // The script has to be on disk before RunRman, which is given its path.
        WriteGeneratedFiles(Options.ScriptDirectory, {{RmanFile, MakeRmanRestoreScript(Options).toLocal8Bit()}});
        if (Options.RunScript == 2) {
            RunOutput = RunRman(Options.Rman, Options.TargetDatabase, Options.ScriptDirectory + RmanFile);
            Log(RunOutput, 4);
        }
        WriteGeneratedFiles(Options.ScriptDirectory, {MakeRestoreCommandFile(Options)});
        // After an immediate run the log already holds RMAN's output, so the list of files to use
        // is left out.
        if (Options.RunScript != 2)
            Report(Options.RmanReportText);
    }
}

} // namespace quillon
