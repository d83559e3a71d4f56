/*
 * Turns a TBackupOptions into the text of a backup script, a command file that starts it and the
 * blocks for a scheduler job, and has a service that writes and runs them. Execute handles the
 * schedule first, then takes the RMAN or the user-managed path, which builds its script and the
 * command file and writes both to ScriptDirectory. The generated texts, however, refer to each
 * other in BackupDirectory, the folder on the server where they are to run. Both directories are
 * joined to file names by plain concatenation, so they must end with a separator. The Make
 * functions depend only on their arguments and can be called without a database.
 */
#include "services/backup/backup_service.h"

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "oracle/script.h"

namespace quillon {
namespace {

// Each name is used both when the file is written and where another text refers to it, so the
// script, the command file and the scheduler program stay in step.
const QString SqlFile = QStringLiteral("BackupDatabase.sql");
const QString RmanFile = QStringLiteral("BackupDatabase.rcv");
const QString CommandFile = QStringLiteral("BackupDatabase.cmd");

// Full wins when both flags are set; level 1 gives "INCREMENTAL LEVEL 1". With neither flag the
// type is empty and RMAN's own default applies.
QString BackupType(const TBackupOptions& options)
{
    if (options.FullBackup)
        return "FULL";
    if (options.IncrementalBackup)
        return Format("INCREMENTAL LEVEL %d", options.BackupLevel);
    return {};
}

// The command is added as it is, not passed through Format again: callers have already turned
// "%%t" into RMAN's "%t", and a second pass would take that for a placeholder.
void RmanRunBlock(QStringList& lines, const QString& command)
{
    lines << "run{" << Format("  ALLOCATE CHANNEL %s TYPE DISK;", "c1") << command
          << Format("  RELEASE CHANNEL %s;", "c1") << "}";
}

/// The user-managed body: archive, copy the files tablespace by tablespace, the archived logs and the control file.
void UserManagedBody(const TBackupOptions& options, QStringList& lines)
{
    const QString copy = options.CopyCommandInUse();
    const ScriptShell shell = options.CopyShell();
    const QString& target = options.BackupDirectory;
    // This log switch archives the redo from before the copy; offline, the database has been shut
    // down by now and the statement could not run.
    if (options.OnlineBackup)
        lines << "ALTER SYSTEM ARCHIVE LOG CURRENT;\r\n";
    if (options.RecreateTemporaryFiles && !options.TempFiles.isEmpty()) {
        lines << QString();
        for (const QString& entry : options.TempFiles)
            lines << CopyLine(copy, SplitTempFileEntry(entry).second, target, shell);
        lines << QString();
    }
    // The tablespace now in backup mode; empty until the first marked file of an online backup.
    // Rows must come grouped by tablespace, or one would be put into backup mode more than once.
    QString current;
    for (int row = 0; row < options.Datafiles.GetRowCount(); ++row) {
        if (!options.Datafiles.GetValue(0, row).toBool())
            continue;
        const QString tablespace = options.Datafiles.GetValue(2, row).toString();
        // Files a and b of USERS and c of TOOLS give: BEGIN USERS, copy a, copy b, END USERS,
        // BEGIN TOOLS, copy c. An unmarked row never gets here, so a tablespace without marked
        // files is not put into backup mode.
        if (options.OnlineBackup && tablespace != current) {
            if (!current.isEmpty())
                lines << Format("ALTER TABLESPACE %s END BACKUP;\r\n", ScriptIdentifier(current));
            current = tablespace;
            lines << Format("ALTER TABLESPACE %s BEGIN BACKUP;", ScriptIdentifier(current));
        }
        lines << CopyLine(copy, options.Datafiles.GetValue(1, row).toString(), target, shell);
    }
    if (options.OnlineBackup) {
        // The loop ends a tablespace only when the next one begins, so the last is still open
        // here: TOOLS in the example above. With no marked file there is none to end.
        if (!current.isEmpty())
            lines << Format("ALTER TABLESPACE %s END BACKUP;\r\n", ScriptIdentifier(current));
        // Redo written during the copy is needed to make the copied files consistent, so it must
        // be archived before the archived logs are copied below.
        lines << "ALTER SYSTEM ARCHIVE LOG CURRENT;\r\n";
        // A backslash in the destination marks a Windows path and decides the separator for source
        // and target alike.
        if (!options.ArchiveLogDest.contains(u'\\'))
            lines << CopyLine(copy, options.ArchiveLogDest + "/", target + "ArchLogs/", shell, "*.*");
        else
            lines << CopyLine(copy, options.ArchiveLogDest + "\\", target + "ArchLogs\\", shell, "*.*");
    }
    if (options.BackupControlFile) {
        lines << "-- ----------------------\r\n-- Backup controlfile\r\n-- ----------------------\r\n";
        // The control file of an open database keeps changing, so the server writes the copy
        // itself; after the shutdown a plain file copy will do.
        if (options.OnlineBackup)
            lines << Format("ALTER DATABASE BACKUP CONTROLFILE TO '%s';\r\n",
                            LiteralPart(target + options.ControlFileName));
        else
            lines << CopyLine(copy, options.ControlFilePath, target, shell);
    }
}

void RmanBody9(const TBackupOptions& options, QStringList& lines)
{
    const QString& target = LiteralPart(options.BackupDirectory);
    // Formatted on its own and then passed as an argument to the BACKUP line, so its "%t" is not
    // read as a placeholder there. For the directory /b/ an online full backup reads: BACKUP FULL
    // DATABASE FORMAT '/b/ora_df-%t-%s-%p' PLUS ARCHIVELOG FORMAT '/b/ora_af-%t-%s-%p' DELETE ALL
    // INPUT. The last words make RMAN delete the archived logs it has backed up.
    const QString archive = options.OnlineBackup
                                ? Format(" PLUS ARCHIVELOG FORMAT '%sora_af-%%t-%%s-%%p' DELETE ALL INPUT", target)
                                : QString();
    if (options.OnlineBackup && !options.AutobackupControlFile)
        lines << Format("SET SNAPSHOT CONTROLFILE NAME TO '%s%s';", target,
                        LiteralPart(options.SnapshotControlFileName))
              << QString();
    // RMAN requires %F in the autobackup format. With autobackup on, the snapshot name, the extra
    // log switch and the separate control file backup are all left out.
    if (options.AutobackupControlFile)
        lines << Format("CONFIGURE CONTROLFILE AUTOBACKUP ON;\r\nCONFIGURE CONTROLFILE AUTOBACKUP FORMAT FOR DEVICE "
                        "TYPE DISK TO '%sora_cf%%F';",
                        target)
              << QString();
    lines << Format("BACKUP %s DATABASE FORMAT '%sora_df-%%t-%%s-%%p'%s;", BackupType(options), target, archive)
          << QString();
    if (options.OnlineBackup && !options.AutobackupControlFile)
        lines << "SQL 'ALTER SYSTEM ARCHIVE LOG CURRENT';";
    lines << QString();
    if (!options.SnapshotControlFileName.trimmed().isEmpty() && !options.AutobackupControlFile)
        lines << Format("BACKUP CURRENT CONTROLFILE FORMAT '%sora_cf-%%t-%%s-%%p';", target) << QString();
    // NOPROMPT matters because the script runs without anyone to confirm the deletion.
    if (options.DeleteObsolete)
        lines << "DELETE noprompt force OBSOLETE;" << QString();
}

// Unlike RmanBody9, this allocates a channel for each backup by hand, does not look at
// AutobackupControlFile, and backs up the archived logs in a block of their own without deleting
// them.
void RmanBody8(const TBackupOptions& options, QStringList& lines)
{
    const QString& target = LiteralPart(options.BackupDirectory);
    if (options.OnlineBackup)
        lines << Format("SET SNAPSHOT CONTROLFILE NAME TO '%s%s';", target,
                        LiteralPart(options.SnapshotControlFileName))
              << QString();
    RmanRunBlock(
        lines, Format("  BACKUP %s DATABASE FORMAT '%sora_df-%%t-%%s-%%p'%s;", BackupType(options), target, QString()));
    lines << QString();
    if (options.OnlineBackup)
        lines << "SQL 'ALTER SYSTEM ARCHIVE LOG CURRENT';";
    lines << QString();
    if (options.OnlineBackup) {
        // Follows the log switch above, so the redo written during the datafile backup is among
        // the logs saved.
        RmanRunBlock(lines, Format("  BACKUP ARCHIVELOG ALL FORMAT '%sora_af-%%t-%%s-%%p';", target));
        lines << QString();
    }
    if (!options.SnapshotControlFileName.trimmed().isEmpty()) {
        RmanRunBlock(lines, Format("  BACKUP CURRENT CONTROLFILE FORMAT '%sora_cf-%%t-%%s-%%p';", target));
        lines << QString();
    }
    if (options.DeleteObsolete)
        lines << "DELETE noprompt force OBSOLETE;" << QString();
}

} // namespace

QString TBackupOptions::CopyCommandInUse() const
{
    return CopyCommandOf(UnixCommands, WindowsCommands, ManualCopyCommand);
}

QString MakeUserManagedBackupScript(const TBackupOptions& options)
{
    // The name goes unquoted into the CONNECT line, where a line break would start a new command.
    RefuseLineBreaks(options.Name, GetLocalizedText("sTheDatabaseName", "The database name"));
    QStringList lines{ScriptHeader(ScriptComment::SqlPlus, options.Host, options.Alias, options.ServerVersionText),
                      "-- ----------------------\r\n-- Backup all tablespaces\r\n-- ----------------------\r\n"};
    // For the name PROD this gives "CONNECT sys@PROD as sysdba" from 9i Release 2 on and "CONNECT
    // internal@PROD" before it. No password is written.
    lines << Format("CONNECT %s\r\n", options.ServerVersion >= Oracle9iR2 ? "sys@" + options.Name + " as sysdba"
                                                                          : "internal@" + options.Name);
    if (!options.OnlineBackup)
        lines << "SHUTDOWN IMMEDIATE\r\n";
    // May follow the shutdown, since CREATE PFILE FROM SPFILE does not need a running instance.
    if (options.RecreatePfile)
        lines << Format("CREATE PFILE='init%s.ORA' FROM SPFILE;\r\n", LiteralPart(options.Name));
    UserManagedBody(options, lines);
    // The database comes back as the backup found it: open.
    if (!options.OnlineBackup)
        lines << "STARTUP\r\n";
    lines << "EXIT;";
    return JoinScriptText(lines);
}

QString MakeRmanBackupScript(const TBackupOptions& options)
{
    QStringList lines{ScriptHeader(ScriptComment::Rman, options.Host, options.Alias, options.ServerVersionText)};
    // The forced start replaces whatever state the instance is in, the orderly shutdown then
    // leaves the datafiles consistent, and the mount gives RMAN the control file without opening
    // the database.
    if (!options.OnlineBackup)
        lines << "STARTUP FORCE DBA;\r\nSHUTDOWN IMMEDIATE;\r\nSTARTUP MOUNT;\r\n";
    // The comparison is strict: a version equal to Oracle9i still takes the older form with
    // explicit channels.
    if (options.ServerVersion > Oracle9i)
        RmanBody9(options, lines);
    else
        RmanBody8(options, lines);
    // The database was mounted for the backup only; it is opened again, as the backup found it.
    if (!options.OnlineBackup)
        lines << "ALTER DATABASE OPEN;";
    return JoinScriptText(lines);
}

TGeneratedFile MakeBackupCommandFile(const TBackupOptions& options)
{
    TGeneratedFile file{CommandFile, {}};
    const QString& directory = options.BackupDirectory;
    // WindowsCommands alone chooses between the two user-managed forms. Both create the backup
    // directory and its ArchLogs folder before SQL*Plus starts, because the script's copy lines
    // write there and do not create folders.
    if (options.BackupUsing == 0) {
        const QString script = options.BackupDirectory + SqlFile;
        if (options.WindowsCommands) {
            const QString quoted = EscapeInDoubleQuotes(directory, ScriptShell::Cmd);
            file.Content = JoinScriptLines(
                {Format("echo off\r\nrem The command file must be run locally,\r\nrem i.e. on the same machine where "
                        "Oracle server is installed.\r\nif not exist \"%0:s\" mkdir \"%0:s\"\r\nif not exist "
                        "\"%0:sArchLogs\\\" mkdir \"%0:sArchLogs\\\"\r\n%1:s @%2:s",
                        quoted, "sqlplus /nolog", QuoteShellWord(script, ScriptShell::Cmd))});
            return file;
        }
        RefuseLineBreaks(directory, GetLocalizedText("sBackupDirectory", "The backup directory"));
        // Inside single quotes a shell has no escape for a quote, so each one closes the text,
        // adds an escaped quote and opens it again: o'x becomes o'\''x.
        const QString quoted = QString(directory).replace("'", "'\\''");
        file.Content = JoinScriptLines(
            {Format("#!/bin/sh\r\n# The command file must be run locally,\r\n# i.e. on the same machine where Oracle "
                    "server is installed.\r\nif [ ! -d '%0:s' ]; then mkdir '%0:s'; fi\r\nif [ ! -d '%0:s/ArchLogs/' "
                    "]; then mkdir '%0:s/ArchLogs/'; fi\r\n%1:s @%2:s",
                    quoted, "sqlplus /nolog", QuoteShellWord(script, ScriptShell::Posix))},
            true);
        file.Executable = true;
        return file;
    }
    // Like the user-managed one, the command file runs the script where the user is told to put both: in the backup
    // directory of the server.
    return RmanCommandFile(CommandFile, options.Rman, options.Name, options.BackupDirectory + RmanFile,
                           options.RunScript);
}

// Month, day and hour are padded and the clock has 24 hours: five past seven in the morning on 5
// March 2024 gives "2024/03/05 07:05:00".
QString SchedulerStartText(QDate date, QTime time)
{
    return date.toString("yyyy/MM/dd") + u' ' + time.toString("HH:mm:ss");
}

// With JOB and JOB0 taken the result is JOB1. There is no upper limit, so the predicate must
// refuse some name in the end or the loop does not finish.
QString FreeSchedulerName(const QString& base, const std::function<bool(const QString&)>& taken)
{
    if (!taken(base))
        return base;
    for (int n = 0;; ++n)
        if (const QString name = base + QString::number(n); !taken(name))
            return name;
}

QString MakeBackupSchedulerText(const TBackupOptions& options, const QString& program, const QString& job)
{
    const QString comment = LiteralPart(options.ScheduleComment);
    const QString start = SchedulerStartText(options.StartDate, options.StartTime);
    // The program comes first because the job names it. Its action is the command file in
    // BackupDirectory, the path on the server, not the copy in ScriptDirectory. Each block ends
    // with a slash on its own line, which makes the script run it.
    QStringList blocks{Format("begin\r\n  DBMS_SCHEDULER.CREATE_PROGRAM(\r\n    program_name         => '%s',\r\n "
                              "   program_type         => '%s',\r\n    program_action       => '%s',\r\n    enabled  "
                              "            => TRUE,\r\n    comments             => '%s'\r\n  );\r\nend;\r\n/\r\n",
                              LiteralPart(program), "EXECUTABLE", LiteralPart(options.BackupDirectory + CommandFile),
                              comment)};
    if (options.Periodically) {
        blocks << Format("begin\r\n  DBMS_SCHEDULER.CREATE_JOB(\r\n    job_name        => '%s',\r\n    program_name "
                         "   => '%s',\r\n    comments        => '%s',\r\n    enabled         => TRUE,\r\n    "
                         "start_date      => TO_TIMESTAMP_TZ('%s', 'yyyy/mm/dd hh24:mi:ss tzr'),\r\n    "
                         "repeat_interval => '%s'\r\n  );\r\nend;\r\n/\r\n",
                         LiteralPart(job), LiteralPart(program), comment, start, LiteralPart(options.RepeatInterval));
        // A separate block after CREATE_JOB, as the attribute can be set only on a job that
        // exists.
        blocks << Format("begin\r\n  dbms_scheduler.set_attribute('%s', 'RESTARTABLE', TRUE);\r\nend;\r\n/\r\n",
                         LiteralPart(job));
    } else {
        // Without repeat_interval the job runs once, at its start date.
        blocks << Format("begin\r\n  DBMS_SCHEDULER.CREATE_JOB(\r\n    job_name        => '%s',\r\n    program_name "
                         "   => '%s',\r\n    comments        => '%s',\r\n    enabled         => TRUE,\r\n    "
                         "start_date      => TO_TIMESTAMP_TZ('%s', 'yyyy/mm/dd hh24:mi:ss tzr')\r\n    );\r\nend;\r\n/"
                         "\r\n",
                         LiteralPart(job), LiteralPart(program), comment, start);
    }
    return blocks.join("\r\n");
}

// The service

TOraBackupDBService::~TOraBackupDBService() = default;

// The job is created before the files are written. An error there is logged and the files still
// follow; only an abort, or an exception that is not an EError, stops the run.
void TOraBackupDBService::Execute()
{
    Schedule();
    if (Options.BackupUsing != 0)
        RmanBackup();
    else
        UserManagedBackup();
}

// The report text takes ScriptDirectory as its first two arguments and the caller's value as the
// third, so a reworded text must keep that order.
void TOraBackupDBService::Report(const QString& text, const QString& secondArgument)
{
    Log(u'"' + Format(text, Options.ScriptDirectory, Options.ScriptDirectory, secondArgument) + "\r\n\r\n"
            + Format(Options.UmReportDescription, Options.BackupDirectory) + u'"',
        GetMessageKind());
}

void TOraBackupDBService::UserManagedBackup()
{
    TGeneratedFile script{SqlFile, MakeUserManagedBackupScript(Options).toLocal8Bit()};
    WriteGeneratedFiles(Options.ScriptDirectory, {script, MakeBackupCommandFile(Options)});
    Report(Options.UmReportText, Options.RecoveryInfoFileName);
}

void TOraBackupDBService::RmanBackup()
{
    TGeneratedFile script{RmanFile, MakeRmanBackupScript(Options).toLocal8Bit()};
    // The command file is written also when the run fails.
    WriteGeneratedFiles(Options.ScriptDirectory, {script, MakeBackupCommandFile(Options)});
    // The run uses the script just written to ScriptDirectory, so the files must be written first.
    // In the other modes nothing is run and the user gets the report instead.
    if (Options.RunScript == 2) {
        RunOutput = RunRman(Options.Rman, Options.Name, Options.ScriptDirectory + RmanFile);
        Log(RunOutput, 4);
    } else {
        Report(Options.RmanReportText, Options.ScriptDirectory);
    }
}

void TOraBackupDBService::Schedule()
{
    if (!ScheduleDatabase)
        return;
    try {
        // A database that is already connected is used as it is.
        if (!ScheduleDatabase->IsConnected()) {
            Log(Format(LocalizeText("sConnectingTo", "Connecting to %s"), ScheduleDatabase->Alias.Get()),
                GetMessageKind());
            ScheduleDatabase->ConnectOrThrow();
        }
        Log("\r\n" + Options.ScheduleStartText, GetMessageKind());
        // Without ScheduleWithScheduler the text stays empty and the script holds only the COMMIT.
        const QString text =
            Options.ScheduleWithScheduler ? MakeBackupSchedulerText(Options, ProgramName, SchedulerJobName) : QString();
        std::unique_ptr<TOracleScript> script = ScheduleDatabase->CreateScript();
        script->Text = text + "\r\nCOMMIT;\r\n";
        script->Execute();
        Log("\r\n" + Options.ScheduleDoneText + "\r\n", GetMessageKind());
    } catch (const EAbort&) {
        throw;
    } catch (const EError& error) {
        // Not thrown on, so Execute continues with the backup files even when the job could not be
        // created.
        Log(MessageOf(error), ErrorMessage);
    }
}

} // namespace quillon
