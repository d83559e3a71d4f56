/*
 * Gathers the facts of an Oracle database through queries on the caller's session, turns them into
 * display rows, and saves them to and loads them from an INI file. What ReadBackupDatabaseFacts
 * returns feeds DatabaseInfoRows and, inside a TBackupRecord, WriteBackupOptionsFile.
 * ReadBackupOptionsFile is the counterpart of that writer: both spell out the section and key
 * names, so a name changed in one must change in the other. Nothing is remembered between calls.
 */
#include "services/backup/backup_facts.h"

#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/localized_text.h"
#include "metadata/core/row.h"
#include "metadata/database/database.h"
#include "services/backup/script_words.h"

namespace quillon {
namespace {

// V$CONTROLFILE is joined without a condition, so there is a row per control file, with the other
// columns repeated. Each parameter has its own copy of V$PARAMETER; if one of the four names had
// no row, the join would be empty and the facts taken from it would stay blank.
const QString CommonFactsSql = QStringLiteral(
    "select cvp.VALUE controlFile, bvp.VALUE DbBlockSize,\r\n"
    "  lvp.VALUE LogArchiveDest, l1vp.value LogArchiveDest1, \r\n"
    "  vd.name DBNAME, vi.instance_name INSTANCENAME,  vd.log_mode, cf.name controlfile\r\n"
    "from\r\n  v$parameter cvp,\r\n  v$parameter bvp,\r\n  v$parameter lvp,\r\n  v$parameter l1vp,\r\n"
    "  v$database vd,\r\n  v$instance vi,\r\n  v$controlfile cf\r\nwhere\r\n  cvp.name = 'control_files' AND\r\n"
    "  bvp.name = 'db_block_size' AND\r\n  lvp.name = 'log_archive_dest' AND\r\n"
    "  l1vp.name = 'log_archive_dest_1'");

} // namespace

TBackupDatabaseFacts ReadBackupDatabaseFacts(TOraDatabase& database)
{
    TBackupDatabaseFacts facts;
    bool first = true;
    QString dest1;
    database.ForEachRow(CommonFactsSql, [&](const TOraRow& row) {
        // std::exchange returns the old value, so the first row passes and later ones stop here:
        // with two control files, the second row is ignored.
        if (!std::exchange(first, false))
            return;
        facts.DatabaseName = row["DBNAME"];
        facts.ArchiveLogDest = row["LOGARCHIVEDEST"];
        dest1 = row["LOGARCHIVEDEST1"];
        facts.InstanceName = row["INSTANCENAME"];
        facts.DbBlockSize = row["DBBLOCKSIZE"];
        // The second column of that name, V$CONTROLFILE's, by its place: the control file that the instance uses.
        facts.ControlFile = row[7];
        facts.LogMode = row["LOG_MODE"];
    });
    facts.ControlFileName = ServerFileName(facts.ControlFile);
    // Three sources in turn: LOG_ARCHIVE_DEST, LOG_ARCHIVE_DEST_1, then a destination that
    // V$ARCHIVE_DEST reports as valid. A later one is used only while the text is still blank.
    if (facts.ArchiveLogDest.trimmed().isEmpty())
        facts.ArchiveLogDest = dest1;
    if (facts.ArchiveLogDest.trimmed().isEmpty())
        facts.ArchiveLogDest = database.QueryText("SELECT DESTINATION from V$ARCHIVE_DEST where status = 'VALID'");
    facts.Version = FormatServerVersion(database.ServerVersion);
    // The query lets only two names through, so a row that is not spfile is ifile and goes to
    // Pfile. If a name comes in several rows, the last one stays.
    database.ForEachRow(
        "select name, value\r\nfrom v$parameter2 \r\nwhere name in ('spfile', 'ifile')",
        [&](const TOraRow& row) { (row["NAME"] == "spfile" ? facts.Spfile : facts.Pfile) = row["VALUE"]; });
    // File /u01/temp01.dbf of tablespace TEMP becomes "TEMP=/u01/temp01.dbf".
    database.ForEachRow(
        "\r\nSELECT FILE_NAME, TABLESPACE_NAME  \r\nFROM SYS.DBA_TEMP_FILES  \r\nORDER BY "
        "TABLESPACE_NAME, FILE_ID",
        [&](const TOraRow& row) { facts.TempFiles << Format("%s=%s", row["TABLESPACE_NAME"], row["FILE_NAME"]); });
    return facts;
}

void ProbeBackupPermissions(TOraDatabase& database)
{
    // The rows are dropped; the query is run only so that a login without access to these views
    // gets the server's error here, before a backup is prepared.
    database.QueryTexts("SELECT DRP.CPU_METHOD, DRP.ACTIVE_SESS_POOL_MTH, DRP.PARALLEL_DEGREE_LIMIT_MTH, "
                        "DRP.QUEUEING_MTH, DRP.COMMENTS, DRP.MANDATORY, NVL2(VP.VALUE, 'Y', 'N') \"ACTIVE_PLAN\" FROM "
                        "SYS.DBA_RSRC_PLANS DRP, V$PARAMETER VP WHERE DRP.PLAN = '%s' AND VP.VALUE(+) = DRP.PLAN");
}

QList<TDatabaseInfoRow> DatabaseInfoRows(const TBackupDatabaseFacts& facts)
{
    // Case is ignored: "ORCL" and "orcl" agree, while "ORCL" and "ORCL1" put the warning on both
    // name rows.
    const bool namesDiffer = facts.DatabaseName.compare(facts.InstanceName, Qt::CaseInsensitive) != 0;
    const QString differ = Tr("Database name and instance name are different");
    const bool noDest = facts.ArchiveLogDest.trimmed().isEmpty();
    return {
        {Tr("Database name"), facts.DatabaseName, namesDiffer ? differ : Tr("Backup database name"), namesDiffer},
        {Tr("Instance name"), facts.InstanceName, namesDiffer ? differ : Tr("Backup instance name"), namesDiffer},
        {Tr("Version"), facts.Version, {}, false},
        {Tr("Archivemode"), facts.LogMode,
         facts.IsArchiveLog() ? Tr("The database is in ARCHEIVELOG mode")
                              : Tr("Online backup is not available. Database is not in ARCHIVELOG mode."),
         !facts.IsArchiveLog()},
        {Tr("Archivelog destination"), facts.ArchiveLogDest,
         noDest ? Tr("Archivelog destination is not specified")
                : Tr("Default location and root of the disk file or tape device when archiving redo log files"),
         noDest},
        {Tr("Controlfiles"), facts.ControlFile,
         Tr("A control file contains entries that specify the physical structure of the database"), false},
        {Tr("SPFILE"), facts.Spfile, Tr("Server parameter file"), false},
        {Tr("PFILE"), facts.Pfile, Tr("Server parameter file"), false},
        {Tr("DB block size"), facts.DbBlockSize, Tr("Size of Oracle database blocks"), false},
    };
}

QList<TBackupDatafile> ReadBackupDatafiles(TOraDatabase& database)
{
    QList<TBackupDatafile> files;
    database.ForEachRow("SELECT FILE_NAME, TABLESPACE_NAME \r\nFROM SYS.DBA_DATA_FILES \r\nORDER BY TABLESPACE_NAME, "
                        "FILE_ID ",
                        [&](const TOraRow& row) {
                            // Each file starts out marked for backup. The sort keeps the files of
                            // a tablespace together, the grouping that the user-managed script
                            // needs for its BEGIN and END BACKUP pairs.
                            files << TBackupDatafile{true, row["FILE_NAME"], row["TABLESPACE_NAME"]};
                        });
    return files;
}

void WriteBackupOptionsFile(const QString& fileName, const TBackupRecord& record)
{
    const QString info = "Backup info";
    TIniFile ini(fileName);
    // Several keys below are written only under a condition, so an old Pfile or Datafile5 would
    // survive if the loaded text were kept.
    ini.SetText({});
    const TBackupDatabaseFacts& facts = record.Facts;
    ini.WriteString(info, "DBName", facts.DatabaseName);
    ini.WriteString(info, "InstanceName", facts.InstanceName);
    ini.WriteString(info, "ArchiveLogDest", facts.ArchiveLogDest);
    ini.WriteString(info, "Server Version", facts.Version);
    // A parameter file in use wins over one made anew. For the name PROD the latter is
    // "initPROD.ORA", as in the script's CREATE PFILE; with neither, the key is absent.
    if (!facts.Pfile.isEmpty())
        ini.WriteString(info, "Pfile", facts.Pfile);
    else if (record.RecreatePfile)
        ini.WriteString(info, "Pfile", Format("init%s.ORA", record.Name));
    if (record.BackupControlFile) {
        ini.WriteString(info, "ControlFileName", ServerFileName(facts.ControlFile));
        ini.WriteString(info, "ControlFileDest", facts.ControlFile);
    }
    ini.WriteBool(info, "OnlineBackup", record.OnlineBackup);
    ini.WriteBool(info, "RecreateTemporaryMetaData", record.RecreateTemporaryFiles);
    // Only marked files get a number, so the keys have no gaps: of three files with the second
    // unmarked, Datafile0 and Datafile1 are written and DatafilesCount is 2. The reader counts
    // from 0 up to that number.
    int count = 0;
    for (const TBackupDatafile& file : record.Datafiles)
        if (file.Backup)
            ini.WriteString("Datafiles", Format("Datafile%d", count++), file.FileName);
    ini.WriteInteger("Datafiles", "DatafilesCount", count);
    // Without this section the reader finds no count, takes 0 and returns no temporary files.
    if (record.RecreateTemporaryFiles) {
        for (qsizetype i = 0; i < facts.TempFiles.size(); ++i)
            ini.WriteString("Temporary datafiles", Format("Tempfile%d", int(i)), facts.TempFiles[i]);
        ini.WriteInteger("Temporary datafiles", "TempfilesCount", facts.TempFiles.size());
    }
    ini.UpdateFile();
}

TBackupOptionsFile ReadBackupOptionsFile(const QString& fileName)
{
    const QString info = "Backup info";
    TBackupOptionsFile file;
    const TIniFile ini(fileName);
    file.DatabaseName = ini.ReadString(info, "DBName");
    file.InstanceName = ini.ReadString(info, "InstanceName");
    file.ControlFileName = ini.ReadString(info, "ControlFileName");
    file.ArchiveLogDest = ini.ReadString(info, "ArchiveLogDest");
    file.ServerVersion = ini.ReadString(info, "Server Version");
    // The value may list several paths: "a.ctl, b.ctl" gives two entries, trimmed, and empty parts
    // are dropped.
    for (const QString& part : ini.ReadString(info, "ControlFileDest").split(u',', Qt::SkipEmptyParts))
        if (const QString path = part.trimmed(); !path.isEmpty())
            file.ControlFileDests << path;
    const int datafiles = ini.ReadInteger("Datafiles", "DatafilesCount", 0);
    // A missing or blank entry is skipped and the rest are still read, so a position in the list
    // need not match the key's number.
    for (int i = 0; i < datafiles; ++i)
        if (const QString path = ini.ReadString("Datafiles", Format("Datafile%d", i)); !path.trimmed().isEmpty())
            file.Datafiles << path;
    const int tempfiles = ini.ReadInteger("Temporary datafiles", "TempfilesCount", 0);
    for (int i = 0; i < tempfiles; ++i)
        if (const QString entry = ini.ReadString("Temporary datafiles", Format("Tempfile%d", i)); !entry.isEmpty())
            file.TempFiles << entry;
    // Both flags are true when their key is absent, the same defaults as in TBackupOptionsFile.
    file.RecreateTemporaryFiles = ini.ReadBool(info, "RecreateTemporaryMetaData", true);
    file.OnlineBackup = ini.ReadBool(info, "OnlineBackup", true);
    return file;
}

} // namespace quillon
