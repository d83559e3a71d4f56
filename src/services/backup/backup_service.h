#pragma once

// The backup service: the user-managed SQL*Plus script or the RMAN command file that backs up a database, the command
// file that starts it, an RMAN run at once and the DBMS_SCHEDULER job that runs the command file. What the files hold
// is made here without a database, from a TBackupOptions; the service writes them and runs what it must on the worker.

#include "services/backup/script_words.h"
#include "services/wizards/generated_file.h"
#include "services/wizards/ora_service.h"

#include <QDate>
#include <QTime>

#include <functional>

namespace quillon {

/// Everything a backup run needs, copied from the wizard on the GUI thread.
struct TBackupOptions {
    // The database facts.
    QString Name; ///< the net service name
    QString Host;
    QString Alias;
    QString ServerVersionText;
    int ServerVersion = 0;

    int BackupUsing = 0; ///< 0 user-managed script, 1 RMAN
    QString BackupDirectory;
    QString ScriptDirectory; ///< with its closing separator
    bool OnlineBackup = false;
    QString ArchiveLogDest;
    QString ControlFileName; ///< without its folder
    QString ControlFilePath; ///< the full path, the source of the offline copy
    bool BackupControlFile = false;
    bool RecreatePfile = false;
    bool RecreateTemporaryFiles = false;
    QStringList TempFiles; ///< "TABLESPACE=file"
    TBeList Datafiles{3};  ///< Backup (bool), Datafile, Tablespace
    bool UnixCommands = true;
    bool WindowsCommands = false;
    QString ManualCopyCommand;

    bool FullBackup = true;
    bool IncrementalBackup = false;
    int BackupLevel = 0;
    QString SnapshotControlFileName = "snap_cf.f";
    bool AutobackupControlFile = true;
    bool DeleteObsolete = true;
    TRmanConnection Rman;
    int RunScript = 0; ///< RMAN command file: 0 Unix, 1 Windows, 2 run now

    QString RecoveryInfoFileName = "Backup.op";
    QString UmReportText;
    QString UmReportDescription;
    QString RmanReportText;

    bool ScheduleWithScheduler = false;
    QString JobName;
    QDate StartDate;
    QTime StartTime;
    bool Periodically = false;
    QString RepeatInterval;
    QString ScheduleComment;
    QString ScheduleStartText;
    QString ScheduleDoneText;

    QString CopyCommandInUse() const;
    /// The copy lines are written for this shell.
    ScriptShell CopyShell() const { return WindowsCommands ? ScriptShell::Cmd : ScriptShell::Posix; }
};

/// The SQL*Plus script "BackupDatabase.sql".
QString MakeUserManagedBackupScript(const TBackupOptions& options);
/// The RMAN command file "BackupDatabase.rcv".
QString MakeRmanBackupScript(const TBackupOptions& options);
/// "BackupDatabase.cmd". The RMAN one never holds a password.
TGeneratedFile MakeBackupCommandFile(const TBackupOptions& options);
/// The blocks that create the scheduler program and job under these names.
QString MakeBackupSchedulerText(const TBackupOptions& options, const QString& program, const QString& job);
/// The start of a job, as TO_TIMESTAMP_TZ reads it with 'yyyy/mm/dd hh24:mi:ss tzr'.
QString SchedulerStartText(QDate date, QTime time);
/// The base name, or the base name with 0, 1, 2 ... appended: the first that is not taken.
QString FreeSchedulerName(const QString& base, const std::function<bool(const QString&)>& taken);

/// Writes the backup scripts of the options, runs an RMAN backup at once where asked, and creates the scheduler job.
/// Lives on the worker; the schedule database is a copy of its own, which the service connects.
class TOraBackupDBService : public TOraBaseService {
public:
    TBackupOptions Options;
    /// Null without scheduling.
    std::unique_ptr<TOraDatabase> ScheduleDatabase;
    /// The names of the scheduler objects, chosen on the GUI thread where the collections are.
    QString ProgramName;
    QString SchedulerJobName;
    /// The output of an RMAN run started at once.
    QString RunOutput;

    ~TOraBackupDBService() override;

protected:
    void Execute() override;

private:
    void Schedule();
    void UserManagedBackup();
    void RmanBackup();
    void Report(const QString& text, const QString& secondArgument);
};

} // namespace quillon
