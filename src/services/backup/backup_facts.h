#pragma once

// What the backup wizard reads of a database before a backup, the rows that it shows of it, and the backup options
// file ("Backup.op") that records what a backup holds for the restore wizard. No widgets.

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

class TOraDatabase;

struct TBackupDatabaseFacts {
    QString DatabaseName;
    QString InstanceName;
    QString Version;
    QString LogMode;
    QString ArchiveLogDest;
    QString ControlFile; ///< the path
    QString ControlFileName;
    QString Spfile;
    QString Pfile;
    QString DbBlockSize;
    QStringList TempFiles; ///< "TABLESPACE=file"

    bool IsArchiveLog() const { return LogMode.toUpper() == "ARCHIVELOG"; }
    /// Only a database in ARCHIVELOG mode with a destination can be backed up online.
    bool CanBackupOnline() const { return IsArchiveLog() && !ArchiveLogDest.trimmed().isEmpty(); }
};

/// Reads the facts on the database's session; errors of the server pass on.
TBackupDatabaseFacts ReadBackupDatabaseFacts(TOraDatabase& database);
/// Throws the server's error when the login may not read what a backup needs.
void ProbeBackupPermissions(TOraDatabase& database);

/// One row of the database information list.
struct TDatabaseInfoRow {
    QString Name;
    QString Value;
    QString Comment;
    bool Warning = false;
};
QList<TDatabaseInfoRow> DatabaseInfoRows(const TBackupDatabaseFacts& facts);

struct TBackupDatafile {
    bool Backup = true;
    QString FileName;
    QString Tablespace;
    bool operator==(const TBackupDatafile&) const = default;
};
QList<TBackupDatafile> ReadBackupDatafiles(TOraDatabase& database);

/// What a backup records for its restore.
struct TBackupRecord {
    TBackupDatabaseFacts Facts;
    QString Name; ///< the registration's name, for the parameter file that is made anew
    bool RecreatePfile = false;
    bool BackupControlFile = false;
    bool OnlineBackup = false;
    bool RecreateTemporaryFiles = false;
    QList<TBackupDatafile> Datafiles;
};
/// Writes the options file anew, so that nothing of an earlier backup stays in it.
void WriteBackupOptionsFile(const QString& fileName, const TBackupRecord& record);

/// What the restore wizard reads of an options file; a missing file reads as empty.
struct TBackupOptionsFile {
    QString DatabaseName;
    QString InstanceName;
    QString ControlFileName;
    QString ArchiveLogDest;
    QString ServerVersion;
    QStringList ControlFileDests;
    QStringList Datafiles;
    QStringList TempFiles;
    bool RecreateTemporaryFiles = true;
    bool OnlineBackup = true;
};
TBackupOptionsFile ReadBackupOptionsFile(const QString& fileName);

} // namespace quillon
