#pragma once

// The restore service: the user-managed SQL*Plus script or the RMAN command file that restores a database from a backup
// of the backup service, and the command file that sets the Oracle environment and starts it. The files are made here
// without a database, from a TRestoreOptions.

#include "services/backup/script_words.h"
#include "services/wizards/generated_file.h"
#include "services/wizards/ora_service.h"

namespace quillon {

/// One data file of the backup, and whether it is to be restored.
struct TRestoreDatafile {
    QString FileName;
    bool Selected = true;
    bool operator==(const TRestoreDatafile&) const = default;
};

enum class ControlFileRestore { Keep = 0, Restore = 1, Recreate = 2, RecreateSetDatabase = 3 };

/// Everything a restore run needs, copied from the wizard on the GUI thread.
struct TRestoreOptions {
    int RestoreUsing = 0; ///< 0 user-managed script, 1 RMAN; other values do nothing
    QString BackupDirectory;
    QString ScriptDirectory; ///< with its closing separator
    QString DatabaseName;
    QString Host;
    QString InstanceName;
    QString OracleHome;
    QString ServerVersionText;
    QString ArchiveLogDest;
    QString ControlFileName;
    QString ControlFileDest;
    ControlFileRestore ControlFileOption = ControlFileRestore::Keep;
    QList<TRestoreDatafile> Datafiles;
    QStringList TempFiles; ///< "TABLESPACE=file"
    bool RecreateTemporaryFiles = false;
    bool OnlineRestore = false;
    bool ShutdownInstance = false;
    bool RecreateInstance = false;
    bool RecreatePasswordFile = false;
    QString PasswordFilePassword;
    bool UnixCommands = true;
    bool WindowsCommands = false;
    QString ManualCopyCommand = "HOST";

    bool RestoreControlFileFromAutobackup = true;
    bool RestoreFromOnlineBackup = true;
    QString SnapshotControlFileName = "snap_cf.f";
    QString TargetDatabase;
    TRmanConnection Rman;
    int RunScript = 0; ///< 0 command file for Unix, 1 for Windows, 2 run now

    QString UmReportText;
    QString UmReportDescription;
    QString RmanReportText;

    QString CopyCommandInUse() const;
    ScriptShell CopyShell() const { return WindowsCommands ? ScriptShell::Cmd : ScriptShell::Posix; }
};

/// The SQL*Plus script "RestoreDatabase.sql".
QString MakeUserManagedRestoreScript(const TRestoreOptions& options);
/// The RMAN command file "RestoreDatabase.rcv".
QString MakeRmanRestoreScript(const TRestoreOptions& options);
/// "RestoreDatabase.cmd": readable by its owner only when it holds the password file's password.
TGeneratedFile MakeRestoreCommandFile(const TRestoreOptions& options);

/// Writes the restore scripts of the options and runs an RMAN restore at once where asked. Lives on the worker.
class TOraRestoreDBService : public TOraBaseService {
public:
    TRestoreOptions Options;
    QString RunOutput;

protected:
    void Execute() override;

private:
    void Report(const QString& text);
};

} // namespace quillon
