#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "foundation/errors.h"
#include "foundation/ini_file.h"
#include "metadata/database/database.h"
#include "metadata/scheduler/job.h"
#include "server/database_lists.h"
#include "server/explorer_routes.h"
#include "services/backup/backup_service.h"
#include "services/backup/backup_wizard.h"
#include "services/backup/restore_service.h"
#include "services/backup/restore_wizard.h"
#include "services/windows.h"
#include "shell/support/shell_test.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace quillon::test {
namespace {

// Dropping the carriage returns first lets files with CR LF and files with LF be searched by the
// same plain lines. Text that ends with a line end gives an empty last entry, so for "EXIT;\r\n"
// the list ends in "EXIT;", "" and the last real line stands at size() - 2, an index that several
// tests use. The argument is copied first because remove() changes the string it is called on.
QStringList Lines(const QString& text)
{
    return QString(text).remove(u'\r').split(u'\n');
}

/// The exit code of a program on the file, and what it said.
std::pair<int, QString> Check(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Both output channels come back as one text, so the complaint of a checker is shown in the
    // failure message whichever channel it was printed on.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The argument -1 waits without a time limit. The default of QProcess is thirty seconds, after
    // which the exit code and output would be read from a program that had not finished.
    process.waitForFinished(-1);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

/// The shell script passes sh -n and shellcheck.
void ExpectSoundShellScript(const QByteArray& content)
{
    // The script is checked as a real file, because both checkers are given a path. The folder and
    // its content go away when the function returns. The function returns void, which the ASSERT
    // macro needs, since on failure it leaves through a plain return.
    QTemporaryDir folder;
    const QString path = folder.filePath("script.sh");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out what QFile still buffers. The checkers are separate processes, so without
    // this they could read a shorter script than the one generated.
    file.close();
    // A shell takes a carriage return as part of the word before it, so shell scripts must end
    // their lines with LF alone, unlike the SQL and RMAN scripts, which use CR LF.
    EXPECT_FALSE(content.contains('\r'));
    const auto [syntax, syntaxOutput] = Check("sh", {"-n", path});
    EXPECT_EQ(syntax, 0) << syntaxOutput.toStdString();
    // The option -S warning reports findings of the level warning and above. Notes on style and
    // information do not make the exit code differ from zero, so they do not fail a test. The
    // script is printed with the findings, because the temporary folder is gone when the failure
    // is read.
    const auto [lint, lintOutput] = Check("shellcheck", {"-S", "warning", path});
    EXPECT_EQ(lint, 0) << lintOutput.toStdString() << content.toStdString();
}

// The common starting point of the backup tests: a user-managed online backup of one data file on
// a Unix server. It is returned by value, so a test may change its copy freely. Two settings come
// from the defaults of the structure instead of being set here: the method, which the RMAN tests
// switch by setting BackupUsing to 1, and the Unix copy commands.
TBackupOptions OnlineBackupOfOrcl()
{
    TBackupOptions options;
    options.Name = "ORCL";
    options.Host = "db1";
    options.Alias = "ORCL";
    options.ServerVersionText = "9.2.0.1.0";
    // The release is held twice. The number is the dotted text without its dots, 9.2.0.1.0
    // becoming 92010 and 10.2.0.1.0 becoming 102010, and it decides which syntax is generated. The
    // text is merely printed in the header, so a test that changes one of them alone changes only
    // that side.
    options.ServerVersion = 92010;
    // Folders end in their separator here, because the generators put file names straight after
    // them: "/bk/" and "control01.ctl" give "/bk/control01.ctl".
    options.BackupDirectory = "/bk/";
    options.ScriptDirectory = "/scripts/";
    options.OnlineBackup = true;
    options.ArchiveLogDest = "/u01/arch";
    options.ControlFileName = "control01.ctl";
    options.ControlFilePath = "/u01/control01.ctl";
    options.BackupControlFile = true;
    // The columns of a row are the tick, the path of the file and its tablespace, in that order. A
    // row whose tick is false stays in the list but gives no command in the script.
    options.Datafiles.AddRow({true, "/u01/users01.dbf", "USERS"});
    return options;
}

/// The lines of a generated file, each ended with CR LF.
QString CrLfLines(const QStringList& lines)
{
    // join() sets the line end between the lines but not after the last, so one more is added. A
    // last entry of "" in the list therefore stands for a blank line at the end of the script.
    return lines.join("\r\n") + "\r\n";
}

// Backup

TEST(BackupService, ScriptsHoldTheirLinesAndBlankLinesInOrder)
{
    // An online user-managed backup of one data file, with the temporary files and a new parameter file.
    TBackupOptions online = OnlineBackupOfOrcl();
    // The new parameter file takes its name from the database, ORCL giving initORCL.ORA. The
    // statement has to come after CONNECT and before any file is copied, which the comparison of
    // the whole text fixes.
    online.RecreatePfile = true;
    online.RecreateTemporaryFiles = true;
    // An entry pairs a tablespace with its file, separated by "=". A backup copies the file alone,
    // so "TEMP=/u02/temp01.dbf" yields "!cp /u02/temp01.dbf /bk/" with no BEGIN BACKUP and END
    // BACKUP around it.
    online.TempFiles = {"TEMP=/u02/temp01.dbf"};
    // The whole text is compared, not single lines, so that a lost or doubled blank line, or a
    // step in another place, fails too. The two blank lines in a row after the first archiving of
    // the log belong to the expected form, as does the missing blank line between the copy of the
    // archived logs and the heading of the control file.
    EXPECT_EQ(MakeUserManagedBackupScript(online),
              ScriptHeader(ScriptComment::SqlPlus, "db1", "ORCL", "9.2.0.1.0") + "\r\n"
                  + CrLfLines({"-- ----------------------",
                               "-- Backup all tablespaces",
                               "-- ----------------------",
                               "",
                               "CONNECT sys@ORCL as sysdba",
                               "",
                               "CREATE PFILE='initORCL.ORA' FROM SPFILE;",
                               "",
                               "ALTER SYSTEM ARCHIVE LOG CURRENT;",
                               "",
                               "",
                               "!cp /u02/temp01.dbf /bk/",
                               "",
                               "ALTER TABLESPACE USERS BEGIN BACKUP;",
                               "!cp /u01/users01.dbf /bk/",
                               "ALTER TABLESPACE USERS END BACKUP;",
                               "",
                               "ALTER SYSTEM ARCHIVE LOG CURRENT;",
                               "",
                               "!cp /u01/arch/*.* /bk/ArchLogs/",
                               "-- ----------------------",
                               "-- Backup controlfile",
                               "-- ----------------------",
                               "",
                               "ALTER DATABASE BACKUP CONTROLFILE TO '/bk/control01.ctl';",
                               "",
                               "EXIT;"}));

    // RMAN from release 9 on: online, the snapshot of the control file and its own backup.
    TBackupOptions rman = OnlineBackupOfOrcl();
    // The value 1 chooses RMAN. The generator under test here is called directly, but the same
    // field decides elsewhere which script and command file are made.
    rman.BackupUsing = 1;
    // The folder is written with backslashes, and the names of the backup pieces follow it
    // directly, so "D:\bk\" and the pattern ora_df-%t-%s-%p become one path inside the quotes of
    // the FORMAT clause.
    rman.BackupDirectory = "D:\\bk\\";
    rman.ServerVersion = 102010;
    rman.ServerVersionText = "10.2.0.1.0";
    // With the autobackup off, the script must see to the control file itself. That brings in
    // three steps that an autobackup would replace: naming the snapshot, archiving the current log
    // and backing up the current control file.
    rman.AutobackupControlFile = false;
    // One header serves the three RMAN scripts below. Their options are copies of the same
    // structure, and the last one changes only the number of the release, which the header does
    // not print.
    const QString rmanHeader = ScriptHeader(ScriptComment::Rman, "db1", "ORCL", "10.2.0.1.0") + "\r\n";
    EXPECT_EQ(MakeRmanBackupScript(rman),
              rmanHeader
                  + CrLfLines({"SET SNAPSHOT CONTROLFILE NAME TO 'D:\\bk\\snap_cf.f';", "",
                               "BACKUP FULL DATABASE FORMAT 'D:\\bk\\ora_df-%t-%s-%p' PLUS ARCHIVELOG FORMAT "
                               "'D:\\bk\\ora_af-%t-%s-%p' DELETE ALL INPUT;",
                               "", "SQL 'ALTER SYSTEM ARCHIVE LOG CURRENT';", "",
                               "BACKUP CURRENT CONTROLFILE FORMAT 'D:\\bk\\ora_cf-%t-%s-%p';", "",
                               "DELETE noprompt force OBSOLETE;", ""}));

    // Offline, incremental, with the autobackup of the control file: the blank line stays where the archiving is not.
    TBackupOptions offline = rman;
    // Each setting changed here moves a part of the script. Offline brings the restart into the
    // mounted state before the backup and ALTER DATABASE OPEN after it, and drops the archived
    // logs. The incremental level takes the place of FULL. Without DeleteObsolete the DELETE line
    // goes, which leaves the two blank lines in a row before the database is opened.
    offline.OnlineBackup = false;
    offline.AutobackupControlFile = true;
    offline.FullBackup = false;
    offline.IncrementalBackup = true;
    offline.BackupLevel = 3;
    offline.DeleteObsolete = false;
    EXPECT_EQ(MakeRmanBackupScript(offline),
              rmanHeader
                  + CrLfLines({"STARTUP FORCE DBA;", "SHUTDOWN IMMEDIATE;", "STARTUP MOUNT;", "",
                               "CONFIGURE CONTROLFILE AUTOBACKUP ON;",
                               "CONFIGURE CONTROLFILE AUTOBACKUP FORMAT FOR DEVICE TYPE DISK TO 'D:\\bk\\ora_cf%F';",
                               "", "BACKUP INCREMENTAL LEVEL 3 DATABASE FORMAT 'D:\\bk\\ora_df-%t-%s-%p';", "", "",
                               "ALTER DATABASE OPEN;"}));

    // Release 8: each backup in a run block of its own channel.
    TBackupOptions eight = rman;
    // 90000 is the highest number that still takes the syntax of release 8; another test shows
    // 90001 taking the newer one. In this form a backup command must stand in a run block that
    // allocates and releases a channel, and the archived logs are a block of their own instead of
    // the PLUS ARCHIVELOG clause.
    eight.ServerVersion = 90000;
    EXPECT_EQ(MakeRmanBackupScript(eight),
              rmanHeader
                  + CrLfLines({"SET SNAPSHOT CONTROLFILE NAME TO 'D:\\bk\\snap_cf.f';",
                               "",
                               "run{",
                               "  ALLOCATE CHANNEL c1 TYPE DISK;",
                               "  BACKUP FULL DATABASE FORMAT 'D:\\bk\\ora_df-%t-%s-%p';",
                               "  RELEASE CHANNEL c1;",
                               "}",
                               "",
                               "SQL 'ALTER SYSTEM ARCHIVE LOG CURRENT';",
                               "",
                               "run{",
                               "  ALLOCATE CHANNEL c1 TYPE DISK;",
                               "  BACKUP ARCHIVELOG ALL FORMAT 'D:\\bk\\ora_af-%t-%s-%p';",
                               "  RELEASE CHANNEL c1;",
                               "}",
                               "",
                               "run{",
                               "  ALLOCATE CHANNEL c1 TYPE DISK;",
                               "  BACKUP CURRENT CONTROLFILE FORMAT 'D:\\bk\\ora_cf-%t-%s-%p';",
                               "  RELEASE CHANNEL c1;",
                               "}",
                               "",
                               "DELETE noprompt force OBSOLETE;",
                               ""}));
}

// Checks the order that makes an online copy usable: the tablespace enters backup mode, its file
// is copied, the mode ends, and only then are the archived logs and the control file taken. The
// checks compare positions, so they hold even if blank lines or headings elsewhere are changed.
TEST(BackupService, OnlineUserManagedBackupHasTheStepsInOrder)
{
    const QStringList lines = Lines(MakeUserManagedBackupScript(OnlineBackupOfOrcl()));
    // A line that is not found has the index -1, which is less than the position of any real line.
    // For that reason the presence of the CONNECT line is asserted before it is used on the left
    // of a less-than check.
    const auto at = [&](const QString& line) { return lines.indexOf(line); };
    ASSERT_GE(at("CONNECT sys@ORCL as sysdba"), 0);
    EXPECT_LT(at("CONNECT sys@ORCL as sysdba"), at("ALTER TABLESPACE USERS BEGIN BACKUP;"));
    // The difference of exactly one puts the copy directly between BEGIN and END, so that a
    // tablespace is in backup mode no longer than its own files need.
    EXPECT_EQ(at("!cp /u01/users01.dbf /bk/"), at("ALTER TABLESPACE USERS BEGIN BACKUP;") + 1);
    EXPECT_EQ(at("ALTER TABLESPACE USERS END BACKUP;"), at("!cp /u01/users01.dbf /bk/") + 1);
    EXPECT_GT(at("!cp /u01/arch/*.* /bk/ArchLogs/"), at("ALTER TABLESPACE USERS END BACKUP;"));
    EXPECT_GT(at("ALTER DATABASE BACKUP CONTROLFILE TO '/bk/control01.ctl';"), at("!cp /u01/arch/*.* /bk/ArchLogs/"));
    // The last entry of the list is the empty text after the final line end, so EXIT; is the last
    // but one.
    EXPECT_EQ(lines.at(lines.size() - 2), "EXIT;");
    EXPECT_EQ(at("SHUTDOWN IMMEDIATE"), -1);
    // The current log is archived before the first tablespace is put into backup mode and after the last one.
    EXPECT_LT(at("ALTER SYSTEM ARCHIVE LOG CURRENT;"), at("ALTER TABLESPACE USERS BEGIN BACKUP;"));
    // The count also backs the comparison before it, which would hold for a missing line as well,
    // since that line would have the index -1.
    EXPECT_EQ(lines.count("ALTER SYSTEM ARCHIVE LOG CURRENT;"), 2);
    TBackupOptions offline = OnlineBackupOfOrcl();
    // With the database shut down no redo is being written during the copies, so an offline script
    // has no step for archiving the current log.
    offline.OnlineBackup = false;
    EXPECT_FALSE(Lines(MakeUserManagedBackupScript(offline)).contains("ALTER SYSTEM ARCHIVE LOG CURRENT;"));
}

// The generator goes through the rows and opens a new BEGIN and END pair whenever the tablespace
// of a selected row differs from the one before. The cases cover what could upset that: a row that
// is not selected between two tablespaces, and two names that differ in case alone.
TEST(BackupService, TablespacesSwitchOnlyAtSelectedRowsAndKeepTheirNamesExactly)
{
    struct TRow {
        bool Selected;
        const char* File;
        const char* Tablespace;
    };
    struct TCase {
        std::vector<TRow> Rows;
        const char* Script;
    };
    // Each expected text is one unbroken excerpt of the script. In the first case A holds two
    // files in a single pair, the skipped row of C leaves neither a pair nor an extra blank line,
    // and B follows after exactly one blank line. In the second case the lower-case name is
    // written in double quotes, because Oracle folds an unquoted name to upper case and would take
    // it for USERS.
    const TCase cases[]{
        // A row left out switches no tablespace and copies no file.
        {{{true, "/u01/a1.dbf", "A"},
          {true, "/u01/a2.dbf", "A"},
          {false, "/u01/c1.dbf", "C"},
          {true, "/u01/b1.dbf", "B"}},
         "ALTER TABLESPACE A BEGIN BACKUP;\r\n!cp /u01/a1.dbf /bk/\r\n!cp /u01/a2.dbf /bk/\r\n"
         "ALTER TABLESPACE A END BACKUP;\r\n\r\nALTER TABLESPACE B BEGIN BACKUP;\r\n"
         "!cp /u01/b1.dbf /bk/\r\nALTER TABLESPACE B END BACKUP;\r\n"},
        // "users" (a quoted name) and USERS are two tablespaces: each is put in backup mode around its own files.
        {{{true, "/u01/u1.dbf", "USERS"}, {true, "/u01/u2.dbf", "users"}},
         "ALTER TABLESPACE USERS BEGIN BACKUP;\r\n!cp /u01/u1.dbf /bk/\r\n"
         "ALTER TABLESPACE USERS END BACKUP;\r\n\r\nALTER TABLESPACE \"users\" BEGIN BACKUP;\r\n"
         "!cp /u01/u2.dbf /bk/\r\nALTER TABLESPACE \"users\" END BACKUP;\r\n"},
    };
    for (const TCase& test : cases) {
        TBackupOptions options = OnlineBackupOfOrcl();
        // The base options already hold a row for users01.dbf. It is removed, so that the rows of
        // the case are the whole list.
        options.Datafiles.Clear();
        for (const TRow& row : test.Rows)
            options.Datafiles.AddRow({row.Selected, row.File, row.Tablespace});
        const QString text = MakeUserManagedBackupScript(options);
        EXPECT_TRUE(text.contains(test.Script)) << text.toStdString();
        // Looked at from the other side: the path of a row appears somewhere in the script exactly
        // when the row is selected. The paths in the cases are distinct, so one cannot be found
        // inside another.
        for (const TRow& row : test.Rows)
            EXPECT_EQ(text.contains(row.File), row.Selected) << row.File;
    }
}

// An offline backup has no instance that could run ALTER DATABASE BACKUP CONTROLFILE, so the
// control file is copied like any other file, from ControlFilePath and not from its bare name. The
// same options are then switched to online, to show that STARTUP belongs to the offline form
// alone.
TEST(BackupService, OfflineBackupCopiesTheControlFileFromItsFullPath)
{
    TBackupOptions options = OnlineBackupOfOrcl();
    options.OnlineBackup = false;
    // 91999 is the last number below 92000, the first one to connect as sys with sysdba. Below it
    // the script connects as internal.
    options.ServerVersion = 91999;
    const QStringList lines = Lines(MakeUserManagedBackupScript(options));
    EXPECT_TRUE(lines.contains("CONNECT internal@ORCL"));
    EXPECT_TRUE(lines.contains("SHUTDOWN IMMEDIATE"));
    EXPECT_TRUE(lines.contains("!cp /u01/control01.ctl /bk/"));
    EXPECT_FALSE(lines.contains("ALTER TABLESPACE USERS BEGIN BACKUP;"));
    // The database is opened again after the copies, as the backup found it.
    const qsizetype startup = lines.indexOf("STARTUP");
    // The list is searched for whole lines, so "STARTUP" is found only where it stands alone. It
    // must come after the last copy, because opening the database sooner would let files change
    // while they are being copied, and before EXIT;, after which nothing is carried out.
    EXPECT_GT(startup, lines.indexOf("!cp /u01/control01.ctl /bk/"));
    EXPECT_LT(startup, lines.indexOf("EXIT;"));
    options.OnlineBackup = true;
    EXPECT_FALSE(Lines(MakeUserManagedBackupScript(options)).contains("STARTUP")) << "an online backup closes nothing";
}

TEST(BackupService, TheConnectLineFollowsTheReleaseAndAParameterFileIsMadeOnlyWhenAsked)
{
    // The table holds both sides of the limit, 92000 and 91999, and crosses them with the
    // parameter file. The second case asks for the file below the limit and still gets it, so in
    // this function that statement depends on the option and not on the release.
    struct Case {
        int Release;
        bool RecreatePfile;
        const char* Connect;
    } cases[] = {{92000, false, "CONNECT sys@ORCL as sysdba"},
                 {91999, true, "CONNECT internal@ORCL"},
                 {102010, true, "CONNECT sys@ORCL as sysdba"}};
    for (const Case& c : cases) {
        TBackupOptions options = OnlineBackupOfOrcl();
        options.ServerVersion = c.Release;
        options.RecreatePfile = c.RecreatePfile;
        const QStringList lines = Lines(MakeUserManagedBackupScript(options));
        EXPECT_TRUE(lines.contains(c.Connect)) << c.Release;
        EXPECT_EQ(lines.contains("CREATE PFILE='initORCL.ORA' FROM SPFILE;"), c.RecreatePfile) << c.Release;
    }
}

// One script mixes three languages, each with its own quoting: shell words in the copy commands,
// string literals in SQL, and SQL names. The folder holds a blank and an apostrophe so that the
// same text has to come out differently in each of them.
TEST(BackupService, PathsAndNamesAreQuotedForTheirShellAndLiteral)
{
    TBackupOptions options = OnlineBackupOfOrcl();
    options.BackupDirectory = "/b k/it's/";
    options.ArchiveLogDest = "D:\\arch";
    options.Datafiles.Clear();
    options.Datafiles.AddRow({true, "/u01/users 01.dbf", "my ts"});
    const QString text = MakeUserManagedBackupScript(options);
    EXPECT_TRUE(text.contains("ALTER TABLESPACE \"my ts\" BEGIN BACKUP;"));
    // In a shell an apostrophe cannot stand inside single quotes. The quoting is closed, the
    // apostrophe is written with a backslash and the quoting is opened again, so it's becomes
    // 'it'\''s'. The same folder in the SQL statement further down doubles the apostrophe instead,
    // giving it''s.
    EXPECT_TRUE(text.contains("!cp '/u01/users 01.dbf' '/b k/it'\\''s/'"));
    // The pattern *.* stays outside the quotes, since a shell expands a pattern only when it is
    // not quoted. The destination of the archived logs is written with backslashes, and both the
    // separator after it and the one after ArchLogs follow that form.
    EXPECT_TRUE(text.contains("!cp 'D:\\arch\\'*.* '/b k/it'\\''s/ArchLogs\\'"));
    EXPECT_TRUE(text.contains("ALTER DATABASE BACKUP CONTROLFILE TO '/b k/it''s/control01.ctl';"));
    // The script is read line by line, so the part of the path after the line break would become a
    // command of its own. No quoting can keep such a path on one line, and the generator refuses
    // the whole script with EError instead of leaving out the row.
    options.Datafiles.AddRow({true, "/u01/x\n!rm -rf /", "USERS"});
    EXPECT_THROW(MakeUserManagedBackupScript(options), EError);
}

// The command file is the small program that a user starts on the server; it does no more than
// prepare the environment and start the script. Both forms start the script from the backup
// directory, not from the script directory, because that is where the user is told to place the
// files.
TEST(BackupService, CommandFilesStartTheScripts)
{
    TBackupOptions options = OnlineBackupOfOrcl();
    const TGeneratedFile unix = MakeBackupCommandFile(options);
    // The generated content travels together with flags for the file that will hold it. Executable
    // is set for the shell script and not for the batch file, which Windows starts by its
    // extension.
    EXPECT_TRUE(unix.Executable);
    // The Unix form ends its lines with LF alone. With a carriage return after it, the name of the
    // interpreter in the first line would not be found.
    EXPECT_TRUE(unix.Content.startsWith("#!/bin/sh\n"));
    EXPECT_TRUE(unix.Content.endsWith("\nsqlplus /nolog @/bk/BackupDatabase.sql\n"));
    ExpectSoundShellScript(unix.Content);

    // The folder now holds a blank. The checker would report a folder that is used without quotes,
    // so the same sound-script check covers the quoting.
    options.BackupDirectory = "/b k/";
    ExpectSoundShellScript(MakeBackupCommandFile(options).Content);

    // The two flags exclude each other by agreement, so choosing Windows means clearing the one
    // and setting the other. With both cleared, the copy command typed by the user is used.
    options.UnixCommands = false;
    options.WindowsCommands = true;
    options.BackupDirectory = "D:\\bk\\";
    const TGeneratedFile windows = MakeBackupCommandFile(options);
    EXPECT_FALSE(windows.Executable);
    // The whole batch file is compared, line ends included. It creates the backup folder and the
    // ArchLogs folder below it when they do not exist yet, since the copies of the archived logs
    // go there and the copy command does not create folders.
    EXPECT_EQ(windows.Content, "echo off\r\nrem The command file must be run locally,\r\nrem i.e. on the same machine "
                               "where Oracle server is installed.\r\nif not exist \"D:\\bk\\\" mkdir \"D:\\bk\\\"\r\n"
                               "if not exist \"D:\\bk\\ArchLogs\\\" mkdir \"D:\\bk\\ArchLogs\\\"\r\nsqlplus /nolog "
                               "@D:\\bk\\BackupDatabase.sql\r\n");
}

// Walks one structure through the releases and options that change the RMAN script. The settings
// carry over from one step to the next, so the order of the statements matters: a new step starts
// with whatever the steps before it left behind.
TEST(BackupService, RmanScriptFollowsTheReleaseAndTheOptions)
{
    TBackupOptions options = OnlineBackupOfOrcl();
    options.BackupUsing = 1;
    options.OnlineBackup = false;
    options.BackupDirectory = "D:\\bk\\";
    options.FullBackup = false;
    options.IncrementalBackup = true;
    options.BackupLevel = 3;
    // 90001 is the first number past the limit of release 8. The control file is covered by an
    // autobackup here, since the option is left at its default, and its FORMAT line shows that the
    // default is on.
    options.ServerVersion = 90001;
    const QStringList nine = Lines(MakeRmanBackupScript(options));
    EXPECT_TRUE(nine.contains("BACKUP INCREMENTAL LEVEL 3 DATABASE FORMAT 'D:\\bk\\ora_df-%t-%s-%p';"));
    EXPECT_TRUE(nine.contains("CONFIGURE CONTROLFILE AUTOBACKUP FORMAT FOR DEVICE TYPE DISK TO 'D:\\bk\\ora_cf%F';"));
    EXPECT_TRUE(nine.contains("STARTUP FORCE DBA;"));
    // Mounted for the backup, the database is open again at its end.
    EXPECT_EQ(nine.filter(QRegularExpression("\\S")).last(), "ALTER DATABASE OPEN;");

    // Only the release and the kind of backup change; the backup is still offline. Neither full
    // nor incremental is chosen now, so the word for the kind is empty and two blanks stand
    // between BACKUP and DATABASE.
    options.ServerVersion = 90000;
    options.IncrementalBackup = false;
    const QStringList eight = Lines(MakeRmanBackupScript(options));
    EXPECT_TRUE(eight.contains("  BACKUP  DATABASE FORMAT 'D:\\bk\\ora_df-%t-%s-%p';"));
    EXPECT_TRUE(eight.contains("run{"));
    EXPECT_TRUE(eight.contains("  BACKUP CURRENT CONTROLFILE FORMAT 'D:\\bk\\ora_cf-%t-%s-%p';"));
    // Without a name for its snapshot, release 8 backs up no control file.
    options.SnapshotControlFileName = " ";
    // The name is a single blank here, which counts as no name at all.
    EXPECT_FALSE(Lines(MakeRmanBackupScript(options))
                     .contains("  BACKUP CURRENT CONTROLFILE FORMAT 'D:\\bk\\ora_cf-%t-%s-%p';"));
    // The name is given back, so that the online script that follows again has a snapshot to set.
    options.SnapshotControlFileName = "snap_cf.f";
    const QString archiveLogs = "  BACKUP ARCHIVELOG ALL FORMAT 'D:\\bk\\ora_af-%t-%s-%p';";
    // The list named eight was made while the options were still offline, so it has no archived
    // logs to back up. The online list made next is expected to hold exactly this line.
    EXPECT_FALSE(eight.contains(archiveLogs));
    // Online, release 8 archives the current log after the data files and then backs up the archived logs.
    options.OnlineBackup = true;
    const QStringList eightOnline = Lines(MakeRmanBackupScript(options));
    EXPECT_TRUE(eightOnline.contains("SET SNAPSHOT CONTROLFILE NAME TO 'D:\\bk\\snap_cf.f';"));
    // The order is the point: data files first, then the current log is archived, then the
    // archived logs are backed up. Only in that order does the backup include the redo written
    // while the data files were being read, without which they could not be made consistent.
    const qsizetype database = eightOnline.indexOf("  BACKUP  DATABASE FORMAT 'D:\\bk\\ora_df-%t-%s-%p';");
    const qsizetype current = eightOnline.indexOf("SQL 'ALTER SYSTEM ARCHIVE LOG CURRENT';");
    // Asserting that the database line exists gives the next two comparisons their meaning,
    // because a missing line would have the position -1 and lie before everything.
    EXPECT_GE(database, 0);
    EXPECT_GT(current, database);
    EXPECT_GT(eightOnline.indexOf(archiveLogs), current);
    // The line directly before the command allocates a channel, which shows that the archived logs
    // have a run block of their own and do not share the one of the data files.
    EXPECT_EQ(eightOnline.at(eightOnline.indexOf(archiveLogs) - 1), "  ALLOCATE CHANNEL c1 TYPE DISK;");
    EXPECT_FALSE(eightOnline.contains("ALTER DATABASE OPEN;"));

    // Past release 9 the same request becomes a single statement: PLUS ARCHIVELOG takes the logs
    // along, and DELETE ALL INPUT removes the archived logs that were backed up. The online
    // database was never closed, so no statement opens it.
    options.ServerVersion = 102010;
    options.OnlineBackup = true;
    options.FullBackup = true;
    options.AutobackupControlFile = false;
    const QStringList online = Lines(MakeRmanBackupScript(options));
    EXPECT_TRUE(online.contains("SET SNAPSHOT CONTROLFILE NAME TO 'D:\\bk\\snap_cf.f';"));
    EXPECT_TRUE(online.contains("BACKUP FULL DATABASE FORMAT 'D:\\bk\\ora_df-%t-%s-%p' PLUS ARCHIVELOG FORMAT "
                                "'D:\\bk\\ora_af-%t-%s-%p' DELETE ALL INPUT;"));
    EXPECT_TRUE(online.contains("SQL 'ALTER SYSTEM ARCHIVE LOG CURRENT';"));
    EXPECT_TRUE(online.contains("DELETE noprompt force OBSOLETE;"));
    EXPECT_FALSE(online.contains("ALTER DATABASE OPEN;"));
}

TEST(BackupService, AnAutobackupOfTheControlFileTakesThePlaceOfItsOwnSteps)
{
    // With the autobackup on, the control file is backed up by it alone: no snapshot, no second backup of it.
    TBackupOptions options = OnlineBackupOfOrcl();
    options.BackupUsing = 1;
    options.ServerVersion = 102010;
    // The four combinations show that the steps do not all follow the same rule. The snapshot name
    // and the archiving of the log need an online backup without autobackup, while the backup of
    // the current control file depends on the autobackup alone and is made offline as well.
    for (const bool online : {false, true}) {
        for (const bool autobackup : {false, true}) {
            options.OnlineBackup = online;
            options.AutobackupControlFile = autobackup;
            const QStringList lines = Lines(MakeRmanBackupScript(options));
            const auto has = [&](const char* line) { return lines.contains(line); };
            // The loops give no hint of the pass that failed, so each message carries the
            // combination. The cast to std::string is needed because two plain character pointers
            // cannot be added.
            const std::string context = (online ? "online" : "offline") + std::string(autobackup ? " auto" : "");
            EXPECT_EQ(has("SET SNAPSHOT CONTROLFILE NAME TO '/bk/snap_cf.f';"), online && !autobackup) << context;
            EXPECT_EQ(has("CONFIGURE CONTROLFILE AUTOBACKUP ON;"), autobackup) << context;
            EXPECT_EQ(has("SQL 'ALTER SYSTEM ARCHIVE LOG CURRENT';"), online && !autobackup) << context;
            EXPECT_EQ(has("BACKUP CURRENT CONTROLFILE FORMAT '/bk/ora_cf-%t-%s-%p';"), !autobackup) << context;
        }
    }
}

// The control file can be backed up by its own step only if its snapshot has a name. The empty
// name and the one of blanks are treated alike, both below and above the limit of release 8.
TEST(BackupService, ABlankSnapshotNameBacksUpNoControlFileInEitherRelease)
{
    TBackupOptions options = OnlineBackupOfOrcl();
    options.BackupUsing = 1;
    options.AutobackupControlFile = false;
    for (const int release : {90000, 102010}) {
        for (const char* name : {"", "  ", "snap_cf.f"}) {
            options.ServerVersion = release;
            options.SnapshotControlFileName = name;
            const QString text = MakeRmanBackupScript(options);
            // The first character tells the cases apart: it is 's' for snap_cf.f, a blank for the
            // name of blanks and the terminating zero for the empty one. The text is searched as a
            // whole and not by lines, because release 8 writes the command with two blanks before
            // it, inside its run block.
            EXPECT_EQ(text.contains("BACKUP CURRENT CONTROLFILE FORMAT '/bk/ora_cf-%t-%s-%p';"), *name == 's')
                << release << " '" << name << "'";
        }
    }
}

// The DELETE line has the same form in both syntaxes and stands outside any run block, so one
// whole-line search serves both releases.
TEST(BackupService, ObsoleteBackupsAreDeletedOnlyWhenAskedInEitherRelease)
{
    TBackupOptions options = OnlineBackupOfOrcl();
    options.BackupUsing = 1;
    for (const int release : {90000, 102010}) {
        for (const bool remove : {false, true}) {
            options.ServerVersion = release;
            options.DeleteObsolete = remove;
            EXPECT_EQ(Lines(MakeRmanBackupScript(options)).contains("DELETE noprompt force OBSOLETE;"), remove)
                << release << " " << remove;
        }
    }
}

// Passwords may reach RMAN only through its standard input, never through a file that stays on
// disk. The command file therefore names the user with an empty password, RMAN/@ORCL, and
// RmanInput makes the text that does hold the passwords and is meant to be sent, not stored.
TEST(BackupService, RmanCommandFilesHoldNoPassword)
{
    TBackupOptions options = OnlineBackupOfOrcl();
    options.BackupUsing = 1;
    options.Rman.TargetPassword = "secret1";
    options.Rman.UseCatalog = true;
    options.Rman.CatalogPassword = "secret2";
    options.Rman.CatalogDatabase = "CAT";
    // The three values are the choices for running the script: 0 a command file for Unix, 1 a
    // batch file for Windows, 2 RMAN started at once. The connection line is the same for all of
    // them, while the executable flag is missing for 1 alone.
    for (int run : {0, 1, 2}) {
        options.RunScript = run;
        const TGeneratedFile file = MakeBackupCommandFile(options);
        EXPECT_FALSE(file.Content.contains("secret")) << run;
        // Only the batch line for Windows is not a shell script.
        EXPECT_EQ(file.Executable, run != 1) << run;
        EXPECT_TRUE(file.Content.contains("rman  target RMAN/@ORCL catalog RMAN/@CAT cmdfile /bk/BackupDatabase.rcv"))
            << file.Content.toStdString();
        if (run == 0)
            ExpectSoundShellScript(file.Content);
    }
    // The CONNECT commands come first, because the commands of the script need a connection. The
    // script is then started with @ from the script directory, where the files are written on this
    // machine, and EXIT ends RMAN when it is done. The line ends are plain LF.
    const QByteArray input = RmanInput(options.Rman, "ORCL", "/scripts/BackupDatabase.rcv");
    EXPECT_EQ(input, "CONNECT TARGET \"RMAN/secret1@ORCL\";\nCONNECT CATALOG \"RMAN/secret2@CAT\";\n"
                     "@/scripts/BackupDatabase.rcv\nEXIT;\n");
    // A double quote would end the connect string that RMAN reads.
    for (const bool catalog : {false, true}) {
        // A fresh copy in each pass puts the quote into one password at a time, so that both
        // fields are shown to be checked. The conditional expression yields a reference to one of
        // the two members, which is why it can stand on the left of the assignment.
        TRmanConnection connection = options.Rman;
        (catalog ? connection.CatalogPassword : connection.TargetPassword) = "sec\"ret";
        EXPECT_THROW(RmanInput(connection, "ORCL", "/scripts/BackupDatabase.rcv"), EError) << catalog;
    }
}

TEST(BackupService, ScriptWordsForALocalConnectionWindowsCopiesAndBareTempFiles)
{
    // A connection without a database name connects locally, with no '@'.
    TRmanConnection local;
    // The structure is built by hand, with no catalog. The empty database name leaves out the @ as
    // well, giving "RMAN/pw", which RMAN takes as a connection to the local instance.
    local.User = "RMAN";
    local.TargetPassword = "pw";
    EXPECT_EQ(RmanInput(local, "", "/scripts/B.rcv"), "CONNECT TARGET \"RMAN/pw\";\n@/scripts/B.rcv\nEXIT;\n");

    TBackupOptions options = OnlineBackupOfOrcl();
    options.RecreateTemporaryFiles = true;
    // An entry without "=" is taken as a bare path, so the file is copied just as with a
    // tablespace before it.
    options.TempFiles = {"/u02/temp01.dbf"};
    EXPECT_TRUE(Lines(MakeUserManagedBackupScript(options)).contains("!cp /u02/temp01.dbf /bk/"));
    options.UnixCommands = false;
    options.WindowsCommands = true;
    // In SQL*Plus on Windows a line beginning with $ is passed to the system, as one with ! is on
    // Unix. The copying then goes through Oracle's ocopy, which can copy data files that the
    // database holds open.
    EXPECT_TRUE(MakeUserManagedBackupScript(options).contains("$ocopy ")) << MakeUserManagedBackupScript(options);
    EXPECT_FALSE(MakeUserManagedBackupScript(options).contains("!cp ")) << MakeUserManagedBackupScript(options);
    // Neither: the copy command that the user gave.
    options.WindowsCommands = false;
    options.ManualCopyCommand = "!rsync";
    // The command typed by the user takes the place of "!cp" as it stands, so it has to bring its
    // own host prefix. The source and the destination follow it in the same order.
    EXPECT_TRUE(Lines(MakeUserManagedBackupScript(options)).contains("!rsync /u02/temp01.dbf /bk/"))
        << MakeUserManagedBackupScript(options);

    for (const auto& [typed, folder] : {std::pair{"/scripts/", "/scripts/"}, {"/scripts", "/scripts/"}})
        EXPECT_EQ(NormalizeScriptDirectory(typed), folder) << typed;
}

// Covers the parts that only a scheduled backup needs: a free name for each object, the start time
// as text and the PL/SQL block that creates program, schedule and job settings.
TEST(BackupService, SchedulerNamesAndTexts)
{
    // The wanted name is tried first, then the same name with a counter starting at 0. Here
    // NIGHT_RMAN_PROG and NIGHT_RMAN_PROG0 are both taken, so the result is NIGHT_RMAN_PROG1. The
    // test for a taken name is passed in as a function, so programs and jobs can be searched in
    // the same way.
    const QSet<QString> programs{"NIGHT_RMAN_PROG", "NIGHT_RMAN_PROG0"};
    EXPECT_EQ(FreeSchedulerName("NIGHT_RMAN_PROG", [&](const QString& name) { return programs.contains(name); }),
              "NIGHT_RMAN_PROG1");
    // The parts are padded to a fixed width, 5 March becoming 03/05 and half past seven 07:30:00.
    // This agrees with the mask yyyy/mm/dd hh24:mi:ss that the generated block gives to
    // TO_TIMESTAMP_TZ.
    EXPECT_EQ(SchedulerStartText(QDate(2024, 3, 5), QTime(7, 30)), "2024/03/05 07:30:00");

    TBackupOptions options = OnlineBackupOfOrcl();
    options.ScheduleComment = "Kesh's backup";
    options.StartDate = QDate(2024, 3, 5);
    options.StartTime = QTime(7, 30);
    options.Periodically = true;
    options.RepeatInterval = "SYSDATE + 1";
    const QString text = MakeBackupSchedulerText(options, "NIGHT_RMAN_PROG", "NIGHT_RMAN_SCHED");
    // The server runs the command file where the user was told to put it.
    EXPECT_TRUE(text.contains("    program_action       => '/bk/BackupDatabase.cmd',\r\n"));
    // The comment is free text inside an SQL literal, so its apostrophe is doubled. Left single,
    // it would end the literal and break the block.
    EXPECT_TRUE(text.contains("    comments             => 'Kesh''s backup'\r\n"));
    EXPECT_TRUE(text.contains("TO_TIMESTAMP_TZ('2024/03/05 07:30:00', 'yyyy/mm/dd hh24:mi:ss tzr'),\r\n"
                              "    repeat_interval => 'SYSDATE + 1'\r\n"));
    EXPECT_TRUE(text.contains("dbms_scheduler.set_attribute('NIGHT_RMAN_SCHED', 'RESTARTABLE', TRUE);"));
}

// Restore

TRestoreOptions RestoreOfOrcl()
{
    // The common starting point of the restore tests, again a copy for each test. It describes the
    // files of the same database as the backup options, read in the other direction: from /bk/ to
    // the places where the database expects them.
    TRestoreOptions options;
    options.BackupDirectory = "/bk/";
    options.ScriptDirectory = "/scripts/";
    options.DatabaseName = "ORCL";
    options.InstanceName = "ORCL";
    options.OracleHome = "/u01/app/oracle";
    options.ArchiveLogDest = "/u01/arch";
    options.OnlineRestore = true;
    options.ControlFileName = "control01.ctl";
    options.ControlFileDest = "/u01/control01.ctl";
    // The second path has a folder whose name contains the name of the file. Only cutting at the
    // last separator gives the right folder, /u01/a.dbf.old/; removing the first occurrence of
    // a.dbf from the path would not. The third file is not chosen and must not appear in the
    // script.
    options.Datafiles = {{"/u01/users01.dbf", true}, {"/u01/a.dbf.old/a.dbf", true}, {"/u01/tools01.dbf", false}};
    return options;
}

// Follows the restore from the copies to the opening. Data files come back into their own folders,
// archived logs into their destination, and then the database is mounted, recovered and opened.
TEST(RestoreService, CopiesTheChosenFilesBackAndRecovers)
{
    const QStringList lines = Lines(MakeUserManagedRestoreScript(RestoreOfOrcl()));
    EXPECT_TRUE(lines.contains("!cp /bk/users01.dbf /u01/"));
    EXPECT_TRUE(lines.contains("!cp /bk/a.dbf /u01/a.dbf.old/"));
    // The lines are joined again, so that the name is sought anywhere in the script and not just
    // as a whole line.
    EXPECT_FALSE(lines.join(u'\n').contains("tools01"));
    EXPECT_TRUE(lines.contains("!cp /bk/ArchLogs/* /u01/arch"));
    // Archived logs kept in a folder of Windows come back from the backup's folder of the same kind.
    TRestoreOptions windows = RestoreOfOrcl();
    // The destination is a Windows folder while the backup folder keeps its slash. The separator
    // after ArchLogs follows the destination, as it did when the backup wrote that folder, and the
    // pattern * again stays outside the quotes.
    windows.ArchiveLogDest = "D:\\arch";
    EXPECT_TRUE(MakeUserManagedRestoreScript(windows).contains("/bk/ArchLogs\\'*"))
        << MakeUserManagedRestoreScript(windows);
    // Recovery needs a mounted database. Opening with RESETLOGS must follow it, and the distance
    // of two leaves room for just the blank line between the statements.
    EXPECT_LT(lines.indexOf("STARTUP MOUNT"), lines.indexOf("RECOVER AUTOMATIC DATABASE UNTIL CANCEL;"));
    EXPECT_EQ(lines.indexOf("ALTER DATABASE OPEN RESETLOGS;"),
              lines.indexOf("RECOVER AUTOMATIC DATABASE UNTIL CANCEL;") + 2);
}

TEST(RestoreService, ScriptsHoldTheirLinesAndBlankLinesInOrder)
{
    // A user-managed restore of an online backup that shuts the instance down and makes a new control file. The file
    // of the temporary tablespace is named after the first "=" of its entry, wherever the path holds another.
    TRestoreOptions options = RestoreOfOrcl();
    // Three settings are added to the base on purpose: the shutdown, the new control file and the
    // temporary files. Each of them puts steps into different places of the script, so that the
    // full comparison shows how they are interleaved.
    options.Host = "db1";
    options.ServerVersionText = "9.2.0.1.0";
    options.ShutdownInstance = true;
    // A new control file can be created only in an instance that is started but not mounted. This
    // is why the script has STARTUP NOMOUNT before CREATE CONTROLFILE and then shuts down,
    // connects again and starts with MOUNT for the recovery.
    options.ControlFileOption = ControlFileRestore::Recreate;
    options.RecreateTemporaryFiles = true;
    // The entry is split at its first "=", giving the tablespace TEMP and the path
    // /u02/t=1/temp01.dbf. The path is used twice: its folder as the target of the copy, and as a
    // whole in ADD TEMPFILE after the database is open, since a new control file does not know the
    // temporary files.
    options.TempFiles = {"TEMP=/u02/t=1/temp01.dbf"};
    EXPECT_EQ(MakeUserManagedRestoreScript(options),
              ScriptHeader(ScriptComment::SqlPlus, "ORCL", "db1", "9.2.0.1.0") + "\r\n"
                  + CrLfLines({"CONNECT internal@ORCL",
                               "",
                               "SHUTDOWN IMMEDIATE",
                               "",
                               "-- ----------------------",
                               "-- Restore all tablespaces",
                               "-- ----------------------",
                               "",
                               "!cp /bk/temp01.dbf /u02/t=1/",
                               "!cp /bk/users01.dbf /u01/",
                               "!cp /bk/a.dbf /u01/a.dbf.old/",
                               "",
                               "!cp /bk/ArchLogs/* /u01/arch",
                               "",
                               "!cp /bk/control01.ctl /u01/control01.ctl",
                               "",
                               "-- ----------------------",
                               "-- Restore controlfile",
                               "-- ----------------------",
                               "",
                               "STARTUP NOMOUNT",
                               "",
                               "CREATE CONTROLFILE REUSE DATABASE \"ORCL\" NORESETLOGS ARCHIVELOG",
                               "DATAFILE ",
                               "  '/u01/users01.dbf',",
                               "  '/u01/a.dbf.old/a.dbf';",
                               "",
                               "SHUTDOWN IMMEDIATE",
                               "",
                               "CONNECT internal@ORCL",
                               "",
                               "STARTUP MOUNT",
                               "",
                               "RECOVER AUTOMATIC DATABASE UNTIL CANCEL;",
                               "",
                               "ALTER DATABASE OPEN RESETLOGS;",
                               "",
                               "ALTER TABLESPACE TEMP ADD TEMPFILE '/u02/t=1/temp01.dbf';",
                               "",
                               "EXIT;"}));

    // RMAN: the control file replicated from its snapshot, then restored and recovered in one run block.
    options.RestoreUsing = 1;
    // With the autobackup off, the control file is taken from the snapshot. This needs a run block
    // of its own before the restore. The mount that follows is undone by a shutdown and a start
    // without mounting, because the second block mounts the database itself.
    options.RestoreControlFileFromAutobackup = false;
    EXPECT_EQ(MakeRmanRestoreScript(options), ScriptHeader(ScriptComment::Rman, "ORCL", "db1", "9.2.0.1.0") + "\r\n"
                                                  + CrLfLines({"STARTUP NOMOUNT; ",
                                                               "",
                                                               "run {",
                                                               "  ALLOCATE CHANNEL C1 TYPE DISK;",
                                                               "  REPLICATE CONTROLFILE FROM '/bk/snap_cf.f';",
                                                               "  RELEASE CHANNEL C1;",
                                                               "}",
                                                               "",
                                                               "SQL \"ALTER DATABASE MOUNT\";",
                                                               "SHUTDOWN IMMEDIATE;",
                                                               "STARTUP NOMOUNT;",
                                                               "",
                                                               "run {",
                                                               "  ALLOCATE CHANNEL C1 TYPE DISK;",
                                                               "  ALTER DATABASE MOUNT;",
                                                               "  RESTORE DATABASE CHECK READONLY;",
                                                               "  RESTORE ARCHIVELOG ALL;",
                                                               "  RECOVER DATABASE;",
                                                               "  ALTER DATABASE OPEN RESETLOGS;",
                                                               "  RELEASE CHANNEL C1;",
                                                               "}"}));
}

TEST(RestoreService, ControlFileOptions)
{
    // A case pairs a choice for the control file with an archive destination and gives the
    // statement expected from the two. An empty statement means that no control file is created,
    // and Copied tells whether the saved one is copied back.
    struct Case {
        ControlFileRestore Option;
        QString ArchiveLogDest;
        QString Statement;
        bool Copied;
    };
    // Keep touches nothing and Restore only copies. Recreate writes NORESETLOGS when there is an
    // archive destination and RESETLOGS when there is none. Setting another database name needs
    // RESETLOGS either way. The destination alone decides between ARCHIVELOG and NOARCHIVELOG.
    for (const Case& c :
         {Case{ControlFileRestore::Keep, "/a", "", false}, Case{ControlFileRestore::Restore, "/a", "", true},
          Case{ControlFileRestore::Recreate, "/a",
               "CREATE CONTROLFILE REUSE DATABASE \"ORCL\" "
               "NORESETLOGS ARCHIVELOG",
               true},
          Case{ControlFileRestore::Recreate, "", "CREATE CONTROLFILE REUSE DATABASE \"ORCL\" RESETLOGS NOARCHIVELOG",
               true},
          Case{ControlFileRestore::RecreateSetDatabase, "/a",
               "CREATE CONTROLFILE REUSE SET DATABASE \"ORCL\" RESETLOGS ARCHIVELOG", true},
          Case{ControlFileRestore::RecreateSetDatabase, "",
               "CREATE CONTROLFILE REUSE SET DATABASE \"ORCL\" RESETLOGS NOARCHIVELOG", true}}) {
        TRestoreOptions options = RestoreOfOrcl();
        options.ControlFileOption = c.Option;
        options.ArchiveLogDest = c.ArchiveLogDest;
        // The statement is expected to follow the archive destination even though the restore is
        // not one of an online backup, so the two settings are shown to be independent here.
        options.OnlineRestore = false;
        const QString text = MakeUserManagedRestoreScript(options);
        EXPECT_EQ(text.contains("!cp /bk/control01.ctl /u01/control01.ctl"), c.Copied) << int(c.Option);
        EXPECT_EQ(text.contains("CREATE CONTROLFILE"), !c.Statement.isEmpty()) << int(c.Option);
        if (!c.Statement.isEmpty()) {
            // The list of data files follows the statement directly and holds the chosen files
            // alone. The files are separated by commas and the last one ends with a semicolon, so
            // tools01.dbf, which is not chosen, leaves no dangling comma.
            EXPECT_TRUE(text.contains(c.Statement
                                      + "\r\nDATAFILE \r\n  '/u01/users01.dbf',\r\n  "
                                        "'/u01/a.dbf.old/a.dbf';"))
                << text.toStdString();
        }
    }
    // A fresh structure is needed, because the restore is online again here. When an online backup
    // is recovered with a control file from the backup, the RECOVER statement has to say so with
    // USING BACKUP CONTROLFILE.
    TRestoreOptions options = RestoreOfOrcl();
    options.ControlFileOption = ControlFileRestore::Restore;
    EXPECT_TRUE(MakeUserManagedRestoreScript(options).contains(
        "RECOVER AUTOMATIC DATABASE UNTIL CANCEL USING BACKUP CONTROLFILE;"));
}

// CREATE CONTROLFILE writes the name of the database between double quotes, and a quote within it
// would end the name early. The check belongs to that statement alone, so the same name passes
// when the control file is kept and the statement is not written.
TEST(RestoreService, ADatabaseNameWithADoubleQuoteIsRefusedForTheNewControlFile)
{
    TRestoreOptions options = RestoreOfOrcl();
    options.ControlFileOption = ControlFileRestore::Recreate;
    options.DatabaseName = "OR\"CL";
    EXPECT_THROW(MakeUserManagedRestoreScript(options), EError);
    options.ControlFileOption = ControlFileRestore::Keep;
    EXPECT_NO_THROW(MakeUserManagedRestoreScript(options));
}

// Looks at the part before the heading of the tablespaces, because SHUTDOWN IMMEDIATE could also
// appear later, after a new control file is made. The base options keep the control file, so the
// total count must be one or none.
TEST(RestoreService, TheInstanceIsShutDownFirstOnlyWhenAsked)
{
    for (const bool shutdown : {false, true}) {
        TRestoreOptions options = RestoreOfOrcl();
        options.ShutdownInstance = shutdown;
        const QStringList lines = Lines(MakeUserManagedRestoreScript(options));
        const qsizetype restore = lines.indexOf("-- Restore all tablespaces");
        // A missing heading would give -1, and mid() with a length of -1 returns the whole list,
        // so the check that follows would look at the entire script.
        ASSERT_GT(restore, 0);
        EXPECT_EQ(lines.mid(0, restore).contains("SHUTDOWN IMMEDIATE"), shutdown) << shutdown;
        EXPECT_EQ(lines.count("SHUTDOWN IMMEDIATE"), shutdown ? 1 : 0) << shutdown;
    }
}

TEST(RestoreService, TemporaryFilesAreCopiedAndAddedAgain)
{
    TRestoreOptions options = RestoreOfOrcl();
    options.RecreateTemporaryFiles = true;
    options.TempFiles = {"USERS_TEMP=/u02/oradata/db/temp01.dbf"};
    const QStringList lines = Lines(MakeUserManagedRestoreScript(options));
    EXPECT_TRUE(lines.contains("!cp /bk/temp01.dbf /u02/oradata/db/"));
    // Counted from the end of the list: the empty text after the last line end, EXIT;, a blank
    // line, and then this statement. It comes after the database is opened, since a temporary file
    // can be added only to an open database.
    EXPECT_EQ(lines.at(lines.size() - 4), "ALTER TABLESPACE USERS_TEMP ADD TEMPFILE '/u02/oradata/db/temp01.dbf';");
    // Without the box, the temporary files are neither copied nor added.
    options.RecreateTemporaryFiles = false;
    // The file list is still filled, so this shows that the box decides, not the presence of
    // entries.
    EXPECT_FALSE(MakeUserManagedRestoreScript(options).contains("temp01.dbf"));
    // With the box but no temporary file, the script ends as it would without the box: no empty line before EXIT.
    const QString without = MakeUserManagedRestoreScript(options);
    options.RecreateTemporaryFiles = true;
    options.TempFiles.clear();
    // The two scripts are compared as whole texts. An empty list must not leave the blank line
    // that would separate the missing statements from EXIT;.
    EXPECT_EQ(MakeUserManagedRestoreScript(options), without);
    EXPECT_TRUE(without.endsWith("ALTER DATABASE OPEN RESETLOGS;\r\n\r\nEXIT;\r\n")) << without.toStdString();
}

// The counterpart for the backup: the entry is present in both passes and the option alone decides
// whether its file is copied.
TEST(BackupService, TemporaryFilesAreCopiedOnlyWhenTheyAreToBeRecreated)
{
    for (const bool recreate : {false, true}) {
        TBackupOptions options = OnlineBackupOfOrcl();
        options.RecreateTemporaryFiles = recreate;
        options.TempFiles = {"TEMP=/u02/temp01.dbf"};
        EXPECT_EQ(Lines(MakeUserManagedBackupScript(options)).contains("!cp /u02/temp01.dbf /bk/"), recreate)
            << recreate;
    }
}

TEST(RestoreService, CommandFiles)
{
    TRestoreOptions options = RestoreOfOrcl();
    // The password holds a blank, so the shell script has to quote it in the assignment:
    // PASSWORD='pw d'.
    options.PasswordFilePassword = "pw d";
    const TGeneratedFile unix = MakeRestoreCommandFile(options);
    // Private marks content that holds a password, so that the file written from it can be kept
    // from other users. The Unix form has the password in an assignment although neither the
    // instance nor the password file is to be recreated here.
    EXPECT_TRUE(unix.Private);
    EXPECT_TRUE(unix.Content.contains("\nORACLE_HOME=/u01/app/oracle\n"));
    EXPECT_TRUE(unix.Content.contains("PASSWORD='pw d'\n"));
    EXPECT_TRUE(unix.Content.endsWith("\nsqlplus /nolog @/bk/RestoreDatabase.sql\n"));
    ExpectSoundShellScript(unix.Content);

    options.UnixCommands = false;
    options.WindowsCommands = true;
    options.RecreateInstance = true;
    options.RecreatePasswordFile = true;
    options.PasswordFilePassword = "pwd";
    // When the instance is recreated, oradim is given the password with -intpwd and makes the
    // password file itself. For this reason orapwd is missing although the password file was asked
    // for as well. The instance starts manually during the restore and is set to start
    // automatically once the script is through.
    const QString both = QString::fromLocal8Bit(MakeRestoreCommandFile(options).Content);
    EXPECT_TRUE(both.contains("oradim -delete -sid %ORACLE_SID%\r\noradim -new -sid %ORACLE_SID% -intpwd pwd "
                              "-startmode manual\r\nsqlplus /nolog @/bk/RestoreDatabase.sql\r\n"
                              "oradim -edit -sid %ORACLE_SID% -startmode auto"));
    EXPECT_FALSE(both.contains("orapwd"));
    // Without a new instance nothing else would make the password file, so orapwd appears, naming
    // the file after the instance: pwdORCL.ora. The file still holds the password and stays
    // private.
    options.RecreateInstance = false;
    const TGeneratedFile password = MakeRestoreCommandFile(options);
    EXPECT_TRUE(password.Private);
    EXPECT_TRUE(password.Content.contains("orapwd file=%ORACLE_HOME%\\database\\pwdORCL.ora password=pwd\r\n"));
    options.RecreatePasswordFile = false;
    // With both boxes off the batch file does not use the password, even though the option still
    // has it, and so it is no longer private.
    EXPECT_FALSE(MakeRestoreCommandFile(options).Private);
    // A home written with a variable of the system keeps it, and one with a blank is set in quotes.
    options.OracleHome = "%ORACLE_BASE%\\db_1";
    // The percent signs are left as they are, because doubling them would stop the variable from
    // being expanded when the batch file runs.
    EXPECT_TRUE(MakeRestoreCommandFile(options).Content.contains("\r\nset ORACLE_HOME=%ORACLE_BASE%\\db_1\r\n"));
    options.OracleHome = "C:\\ora home";
    // The quotes enclose the whole assignment, name included. With quotes around the value alone,
    // cmd would make them part of the variable.
    EXPECT_TRUE(MakeRestoreCommandFile(options).Content.contains("\r\nset \"ORACLE_HOME=C:\\ora home\"\r\n"));
    // In quotes, the variable is still expanded.
    options.OracleHome = "%ORACLE_BASE%\\db 1";
    EXPECT_TRUE(MakeRestoreCommandFile(options).Content.contains("\r\nset \"ORACLE_HOME=%ORACLE_BASE%\\db 1\"\r\n"));
}

// Checks the run block as one piece, because its order cannot be changed: the format of the
// autobackup is named before the control file is restored from it, the database is mounted with
// that control file, and only then can the files it lists be restored and recovered.
TEST(RestoreService, RmanScript)
{
    TRestoreOptions options = RestoreOfOrcl();
    options.RestoreUsing = 1;
    options.TargetDatabase = "ORCL";
    const QString text = MakeRmanRestoreScript(options);
    EXPECT_TRUE(
        text.contains("run {\r\n  ALLOCATE CHANNEL C1 TYPE DISK;\r\n  SET CONTROLFILE AUTOBACKUP FORMAT FOR "
                      "DEVICE TYPE DISK TO '/bk/ora_cf%F';\r\n  RESTORE CONTROLFILE FROM AUTOBACKUP;\r\n  ALTER "
                      "DATABASE MOUNT;\r\n  RESTORE DATABASE CHECK READONLY;\r\n  RESTORE ARCHIVELOG ALL;\r\n  "
                      "RECOVER DATABASE;\r\n  ALTER DATABASE OPEN RESETLOGS;\r\n  RELEASE CHANNEL C1;\r\n}"))
        << text.toStdString();
    // Nothing but the source of the control file changes. The snapshot has its default name,
    // snap_cf.f, and is looked for in the backup folder.
    options.RestoreControlFileFromAutobackup = false;
    EXPECT_TRUE(MakeRmanRestoreScript(options).contains("  REPLICATE CONTROLFILE FROM '/bk/snap_cf.f';"));
    // Without a snapshot name there is nothing to replicate the control file from, and the database is not mounted
    // before the run block.
    options.SnapshotControlFileName.clear();
    const QString none = MakeRmanRestoreScript(options);
    EXPECT_FALSE(none.contains("REPLICATE CONTROLFILE")) << none.toStdString();
    EXPECT_FALSE(none.contains("SQL \"ALTER DATABASE MOUNT\";")) << none.toStdString();
}

TEST(RestoreService, TheRmanScriptTakesTheControlFileFromOneSourceAndRecoversOnlyAnOnlineBackup)
{
    // Two independent choices, each with its own lines. The source of the control file decides
    // between the snapshot with its separate mount and the autobackup. An online backup adds the
    // archived logs and the recovery, which an offline backup does not need because its files are
    // already consistent. RESETLOGS is written in all four cases.
    for (const bool autobackup : {false, true}) {
        for (const bool online : {false, true}) {
            TRestoreOptions options = RestoreOfOrcl();
            options.RestoreUsing = 1;
            options.RestoreControlFileFromAutobackup = autobackup;
            options.RestoreFromOnlineBackup = online;
            const QStringList lines = Lines(MakeRmanRestoreScript(options));
            const std::string context = std::string(autobackup ? "autobackup" : "snapshot") + (online ? " online" : "");
            EXPECT_EQ(lines.contains("  REPLICATE CONTROLFILE FROM '/bk/snap_cf.f';"), !autobackup) << context;
            EXPECT_EQ(lines.contains("SQL \"ALTER DATABASE MOUNT\";"), !autobackup) << context;
            EXPECT_EQ(lines.contains("  RESTORE CONTROLFILE FROM AUTOBACKUP;"), autobackup) << context;
            EXPECT_EQ(lines.contains("  RESTORE ARCHIVELOG ALL;"), online) << context;
            EXPECT_EQ(lines.contains("  RECOVER DATABASE;"), online) << context;
            EXPECT_TRUE(lines.contains("  ALTER DATABASE OPEN RESETLOGS;")) << context;
        }
    }
}

// The run of RMAN

/// An rman on the PATH that keeps its input and answers with its arguments and the exit code of RMAN_EXIT.
class FakeRman {
public:
    FakeRman()
    {
        // The old PATH is kept before it is changed, since the destructor can restore only what
        // was saved here.
        m_path = qEnvironmentVariable("PATH");
        QFile file(m_bin.filePath("rman"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The script first reads its whole input into the file named by RMAN_INPUT. It then prints
        // its arguments after a fixed text and ends with RMAN_EXIT, or with 0 when that variable
        // is not set. The printed arguments let a test see how rman was called, and the file shows
        // what it was sent.
        file.write("#!/bin/sh\ncat > \"$RMAN_INPUT\"\necho \"Recovery Manager: $*\"\nexit \"${RMAN_EXIT:-0}\"\n");
        file.close();
        // A newly written file is not executable. Without the execute permission the search
        // through the PATH would pass over it.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The folder goes to the front, so that this rman is found before one that is installed on
        // the machine. The rest of the PATH has to stay, because the script itself needs cat.
        qputenv("PATH", (m_bin.path() + ":" + m_path).toLocal8Bit());
        qputenv("RMAN_INPUT", m_bin.filePath("input").toLocal8Bit());
    }
    // RMAN_EXIT is removed here although the tests set it, so that a test that makes rman fail
    // does not make it fail in the tests that come after.
    ~FakeRman()
    {
        qputenv("PATH", m_path.toLocal8Bit());
        qunsetenv("RMAN_EXIT");
    }
    // An empty result also stands for an rman that was not started, because the file is created by
    // the script itself. Tests use this to show that nothing ran.
    QByteArray Input() const
    {
        QFile input(m_bin.filePath("input"));
        return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
    }

private:
    // Holds both the script and the input it received. The folder is deleted with the object, so
    // the input has to be read before that.
    QTemporaryDir m_bin;
    QString m_path;
};

/// No file of the folder holds the text.
void ExpectNoFileHolds(const QString& folder, const QByteArray& text)
{
    // Looks at the files directly in the folder, not at those in folders below it. The bytes are
    // compared as they are, so a password would be found in any text file whatever its line ends.
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(text)) << name.toStdString();
    }
}

class RmanRun : public ::testing::Test {
protected:
    TBackupOptions Options()
    {
        TBackupOptions options = OnlineBackupOfOrcl();
        options.BackupUsing = 1;
        // The value 2 starts RMAN as part of the run, the one choice in which the password is
        // needed by the service itself.
        options.RunScript = 2;
        // QTemporaryDir gives its path without a last separator, and the service puts its file
        // names straight behind the folder.
        options.ScriptDirectory = m_scripts.path() + "/";
        options.Rman.TargetPassword = "tiger";
        return options;
    }

    FakeRman m_rman;
    QTemporaryDir m_scripts;
};

TEST_F(RmanRun, GetsTheConnectionOnItsInputAndLeavesNoPasswordInAFile)
{
    TOraBackupDBService service;
    service.Options = Options();
    QList<std::pair<QString, int>> messages;
    // The handler is called with the text and its kind. The text is trimmed because the output of
    // a program ends with a line end that does not matter here.
    service.OnMessage = [&](TCoreService&, const QString& text, int kind) { messages.append({text.trimmed(), kind}); };
    service.Run();
    EXPECT_TRUE(service.GetSuccess());
    // The only argument is nocatalog, since the options use no catalog. The connection is not
    // among the arguments, where other users of the machine could see it in the list of processes.
    EXPECT_EQ(service.RunOutput.trimmed(), "Recovery Manager: nocatalog");
    // What RMAN answered goes into the run's log.
    EXPECT_TRUE(messages.contains(std::pair<QString, int>("Recovery Manager: nocatalog", 4)));
    EXPECT_EQ(
        m_rman.Input(),
        ("CONNECT TARGET \"RMAN/tiger@ORCL\";\n@" + m_scripts.path() + "/BackupDatabase.rcv\nEXIT;\n").toLocal8Bit());
    // entryList() sorts by name, so the expected list is in alphabetical order. The comparison of
    // the complete list also shows that no temporary file with the input was left.
    EXPECT_EQ(QDir(m_scripts.path()).entryList(QDir::Files), (QStringList{"BackupDatabase.cmd", "BackupDatabase.rcv"}));
    ExpectNoFileHolds(m_scripts.path(), "tiger");
}

TEST_F(RmanRun, ARestoreWithACatalogGivesBothPasswordsToRmanAndNoneToTheFiles)
{
    TOraRestoreDBService service;
    service.Options = RestoreOfOrcl();
    service.Options.RestoreUsing = 1;
    service.Options.RunScript = 2;
    service.Options.TargetDatabase = "ORCL";
    service.Options.ScriptDirectory = m_scripts.path() + "/";
    // The members in their order: user, password of the target, use of a catalog, user of the
    // catalog, its password and its database. The expected input below shows them in place:
    // RMAN/tiger@ORCL and CAT/lion@RCAT.
    service.Options.Rman = {"RMAN", "tiger", true, "CAT", "lion", "RCAT"};
    // The text that would tell the user which files to start. It is given here precisely so that
    // its absence from the messages can be checked.
    service.Options.RmanReportText = "Left to run: %s and %s";
    QList<std::pair<QString, int>> messages;
    service.OnMessage = [&](TCoreService&, const QString& text, int kind) { messages.append({text.trimmed(), kind}); };
    service.Run();
    EXPECT_TRUE(service.GetSuccess());
    // With a catalog rman is started without any argument, so the answer ends after the colon, the
    // blank behind it being trimmed.
    EXPECT_TRUE(messages.contains(std::pair<QString, int>("Recovery Manager:", 4)));
    // Run at once, nothing is left for the user to start.
    for (const auto& [text, kind] : messages)
        EXPECT_FALSE(text.contains("Left to run")) << text.toStdString();
    EXPECT_EQ(m_rman.Input(), ("CONNECT TARGET \"RMAN/tiger@ORCL\";\nCONNECT CATALOG \"CAT/lion@RCAT\";\n@"
                               + m_scripts.path() + "/RestoreDatabase.rcv\nEXIT;\n")
                                  .toLocal8Bit());
    EXPECT_EQ(QDir(m_scripts.path()).entryList(QDir::Files),
              (QStringList{"RestoreDatabase.cmd", "RestoreDatabase.rcv"}));
    ExpectNoFileHolds(m_scripts.path(), "tiger");
    ExpectNoFileHolds(m_scripts.path(), "lion");
    // RMAN connects to the catalog that its input names.
    EXPECT_EQ(service.RunOutput.trimmed(), "Recovery Manager:");
}

// Both choices leave the start to the user: the files are written, rman is not called, and the log
// has to say where the files are and where to put them.
TEST_F(RmanRun, ARestoreLeftToItsCommandFileStartsNoRmanAndTellsWhereItsFilesAre)
{
    // The command file for either system.
    for (const int runScript : {0, 1}) {
        SCOPED_TRACE(runScript);
        // A folder for each pass keeps the list of files exact; in a shared folder the files of
        // the first pass would hide a file missing from the second.
        QTemporaryDir scripts;
        TOraRestoreDBService service;
        service.Options = RestoreOfOrcl();
        service.Options.RestoreUsing = 1;
        service.Options.RunScript = runScript;
        service.Options.TargetDatabase = "ORCL";
        service.Options.ScriptDirectory = scripts.path() + "/";
        // Every %s is filled with the script directory, separator included, so the file name
        // follows it directly. In the second text the placeholder stands for the backup directory.
        service.Options.RmanReportText = "%sRestoreDatabase.rcv and %sRestoreDatabase.cmd";
        service.Options.UmReportDescription = "Put them into %s";
        QStringList messages;
        service.OnMessage = [&](TCoreService&, const QString& text, int) { messages << text; };
        service.Run();
        EXPECT_TRUE(service.GetSuccess());
        EXPECT_TRUE(m_rman.Input().isEmpty());
        const QString dir = scripts.path() + "/";
        // The message is put together from the two texts: the report, a blank line and the
        // description, the whole between double quotes. With the folders filled in, the
        // description ends in /bk/.
        EXPECT_TRUE(messages.contains("\"" + dir + "RestoreDatabase.rcv and " + dir
                                      + "RestoreDatabase.cmd\r\n\r\nPut "
                                        "them into /bk/\""))
            << messages.join("\n").toStdString();
        EXPECT_EQ(QDir(scripts.path()).entryList(QDir::Files),
                  (QStringList{"RestoreDatabase.cmd", "RestoreDatabase.rcv"}));
    }
}

TEST_F(RmanRun, AnErrorOfRmanFailsTheRunWithItsOutput)
{
    qputenv("RMAN_EXIT", "1");
    TOraBackupDBService service;
    service.Options = Options();
    QStringList errors;
    service.OnMessage = [&](TCoreService&, const QString& text, int kind) {
        // Other kinds of message are left out, so that the count of one below means one error and
        // not one message.
        if (kind == TCoreService::ErrorMessage)
            errors << text;
    };
    service.Run();
    EXPECT_FALSE(service.GetSuccess());
    // A failed rman gives a single error, and its text carries what the program printed, so the
    // cause can be read in the log without running it again.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Recovery Manager: nocatalog")) << errors[0].toStdString();
    // The command file is there all the same.
    EXPECT_TRUE(QFile::exists(m_scripts.filePath("BackupDatabase.cmd")));

    // A restore that RMAN refused leaves no command file that would run it again.
    TOraRestoreDBService restore;
    restore.Options = RestoreOfOrcl();
    restore.Options.RestoreUsing = 1;
    restore.Options.RunScript = 2;
    restore.Options.TargetDatabase = "ORCL";
    restore.Options.ScriptDirectory = m_scripts.path() + "/";
    restore.Run();
    EXPECT_FALSE(restore.GetSuccess());
    EXPECT_TRUE(QFile::exists(m_scripts.filePath("RestoreDatabase.rcv")));
    EXPECT_FALSE(QFile::exists(m_scripts.filePath("RestoreDatabase.cmd")));
}

// The backup wizard

QString ReadText(const QString& fileName)
{
    // A file that cannot be opened gives an empty text, so a missing script shows up as a failed
    // search in the test and not as an error here.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// The common ground of the wizard tests: a sandbox database of release 9.2, the registered
// windows, a temporary script folder and helpers that open a wizard and carry it to a given page.
// The release matters for the flow, because it decides the method chosen at first and whether the
// schedule page exists.
class BackupWizard : public TShellTest {
protected:
    BackupWizard()
    {
        // The release is set before connecting again, since the database object learns it when it
        // connects. Tests that need another release repeat these two calls before they open the
        // wizard.
        Sandbox.SetVersion("9.2.0.1.0");
        Reconnect();
        RegisterServicesWindows();
    }

    /// The common facts of a database in ARCHIVELOG mode.
    void AnswerArchiveLogMode(const QString& destination = "/u01/arch")
    {
        // Sets a canned answer for the query that contains this text. CONTROLFILE is there twice,
        // as in the real query: the first holds all control files in one text, the second a single
        // path, and that second one is the file the backup uses. Without this rule the sandbox
        // answers that the database is in NOARCHIVELOG mode.
        Sandbox.Answer("v$controlfile cf",
                       {"CONTROLFILE", "DBBLOCKSIZE", "LOGARCHIVEDEST", "LOGARCHIVEDEST1", "DBNAME", "INSTANCENAME",
                        "LOG_MODE", "CONTROLFILE"},
                       {{"/u01/control01.ctl, /u02/control02.ctl", "8192", destination, "", "ORCL", "ORCL",
                         "ARCHIVELOG", "/u01/control01.ctl"}});
    }

    TfmOraBackupDatabase* Open()
    {
        // The wizard is opened by the same route as from the explorer, which does not hand back
        // the form, so the form is looked up by its class afterwards. A pointer to null means that
        // no wizard came up, and callers assert on it.
        routes::explorer::BackupDatabase(Database, {});
        return FindFormOfClass<TfmOraBackupDatabase>();
    }

    /// The wizard with its script and backup folders given, moved on by so many pages.
    TfmOraBackupDatabase* OpenWithFolders(int pages, const QString& backupDirectory = "/bk")
    {
        // Both folders must be given before the first click, since Next is disabled without them.
        // A click on a disabled button does nothing, so the wizard can end up on an earlier page
        // than asked; callers therefore check the active page.
        TfmOraBackupDatabase* wizard = Open();
        if (!wizard)
            return nullptr;
        wizard->scbScriptDirectory->setText(Folder.path());
        wizard->edBackupDirectory->setText(backupDirectory);
        for (int page = 0; page < pages; ++page)
            wizard->buNext->click();
        return wizard;
    }

    /// On a server that schedules, the wizard on its schedule page past its folders; null, having failed, elsewhere.
    TfmOraBackupDatabase* OpenOnSchedulePage()
    {
        // Release 10.2 has the scheduler and starts with RMAN, which leaves out the page with the
        // settings of the database. Three steps therefore lead from the first page over data files
        // and options to the schedule.
        Sandbox.SetVersion("10.2.0.1.0");
        Reconnect();
        TfmOraBackupDatabase* wizard = OpenWithFolders(3, "/bk/");
        if (wizard && wizard->pcWizard->ActivePage() == wizard->tsScheduleScript)
            return wizard;
        // ADD_FAILURE is used because this function returns a value, where the ASSERT macros
        // cannot be used. The null it returns stops the test at the assertion of the caller.
        ADD_FAILURE() << "The wizard is not on its schedule page";
        return nullptr;
    }

    void RunAndWait(TfmOraBackupDatabase& wizard)
    {
        // The run may be started only from the last page, and a wrong page would make the checks
        // after it misleading, so the helper stops there.
        ASSERT_EQ(wizard.pcWizard->ActivePage(), wizard.tsFinish);
        wizard.StartRun();
        // StartRun() returns while the service is still working. The test waits here with events
        // being handled, because the log, the success flag and the files are complete only after
        // the work has ended.
        EXPECT_TRUE(WaitFor([&] { return !wizard.IsWorking(); }));
    }

    // The script folder with its separator, the form in which the wizard hands it to the service,
    // so that expected paths can be put together from it.
    QString Scripts() const { return Folder.path() + "/"; }

    QTemporaryDir Folder;
};

// Reads the facts straight from the database, without a wizard, and relies on the answers that the
// sandbox gives by itself.
TEST_F(BackupWizard, ReadsTheFactsOfTheDatabase)
{
    const TBackupDatabaseFacts facts = ReadBackupDatabaseFacts(Database);
    EXPECT_EQ(facts.DatabaseName, "ORCL");
    EXPECT_EQ(facts.LogMode, "NOARCHIVELOG");
    // The control file of V$CONTROLFILE, the second column of that name.
    EXPECT_EQ(facts.ControlFile, "/u01/oradata/control01.ctl");
    EXPECT_EQ(facts.ControlFileName, "control01.ctl");
    EXPECT_EQ(facts.Spfile, "/u01/app/oracle/dbs/spfileSANDBOX.ora");
    EXPECT_EQ(facts.TempFiles, QStringList{"TEMP=/u01/oradata/temp01.dbf"});
    EXPECT_EQ(facts.Version, "9.2.0.1.0");
    // In NOARCHIVELOG mode the redo written during an online copy may be overwritten before it is
    // archived, so an online backup is not allowed.
    EXPECT_FALSE(facts.CanBackupOnline());
    const QList<TDatabaseInfoRow> rows = DatabaseInfoRows(facts);
    // The rows are shown in a fixed order, and other tests address them by index: 3 is the archive
    // mode and 4 the archive destination.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[3].Comment, "Online backup is not available. Database is not in ARCHIVELOG mode.");
    EXPECT_TRUE(rows[3].Warning);
}

TEST_F(BackupWizard, TheArchiveDestinationIsTheFirstOneThatIsGiven)
{
    // The three places are tried in order: LOGARCHIVEDEST, then LOGARCHIVEDEST1, then the query of
    // V$ARCHIVE_DEST. The first case fills two of them and takes the former, the second has just a
    // blank in the former, which counts as empty, and the third falls through to /u03/arch.
    const struct {
        const char* Dest;
        const char* Dest1;
        const char* Expected;
    } cases[] = {{"/u01/arch", "/u02/arch", "/u01/arch"}, {" ", "/u02/arch", "/u02/arch"}, {"", "", "/u03/arch"}};
    for (const auto& test : cases) {
        // The rules of the pass before would otherwise still be there and could answer in place of
        // the new ones.
        Sandbox.ClearRules();
        Sandbox.Answer("v$controlfile cf",
                       {"CONTROLFILE", "DBBLOCKSIZE", "LOGARCHIVEDEST", "LOGARCHIVEDEST1", "DBNAME", "INSTANCENAME",
                        "LOG_MODE", "CONTROLFILE"},
                       {{"/u01/control01.ctl", "8192", test.Dest, test.Dest1, "ORCL", "ORCL", "ARCHIVELOG",
                         "/u01/control01.ctl"}});
        // This answer is present in all three passes, so the first two also show that it is not
        // used while an earlier place is filled.
        Sandbox.Answer("V$ARCHIVE_DEST where", {"DESTINATION"}, {{"/u03/arch"}});
        EXPECT_EQ(ReadBackupDatabaseFacts(Database).ArchiveLogDest, test.Expected) << test.Expected;
    }
}

// A complete user-managed backup as a user would do it, from the empty first page to the files on
// disk. It also fixes the sequence of pages for release 9.2: folders, settings of the database,
// data files, options and, since there is no scheduler, the finish.
TEST_F(BackupWizard, BacksUpAnArchiveLogDatabaseOnline)
{
    AnswerArchiveLogMode();
    TfmOraBackupDatabase* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    // One of the two folders is still empty, so Next must be disabled; it becomes enabled once
    // both are filled.
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->scbScriptDirectory->setText(Folder.path());
    wizard->edBackupDirectory->setText("/bk");
    ASSERT_TRUE(wizard->buNext->isEnabled());
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    // The box can be used only because the answer set at the start reports ARCHIVELOG mode
    // together with a destination. Otherwise it would be disabled.
    ASSERT_TRUE(wizard->chOnlineBackup->isEnabled());
    wizard->chOnlineBackup->setChecked(true);
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsUMDatafiles);
    EXPECT_EQ(wizard->tlDatafiles->topLevelItemCount(), 3);
    // Each file under its heading: the file's path, then its tablespace.
    const QTreeWidgetItem& headings = *wizard->tlDatafiles->headerItem();
    EXPECT_EQ(QStringList({headings.text(0), headings.text(1), headings.text(2)}),
              (QStringList{"Backup", "Datafile", "Tablespace"}));
    for (int row = 0; row < wizard->tlDatafiles->topLevelItemCount(); ++row) {
        const QTreeWidgetItem& file = *wizard->tlDatafiles->topLevelItem(row);
        // A path holds a slash and the name of a tablespace does not, which is enough to tell that
        // the two columns were not swapped.
        EXPECT_TRUE(file.text(1).contains(u'/') && !file.text(2).contains(u'/'))
            << file.text(1).toStdString() << " " << file.text(2).toStdString();
    }
    wizard->buNext->click();
    // The suggestion is put together from the script folder when the page is reached, so the
    // folder has to be chosen before.
    EXPECT_EQ(wizard->edFileName->text(), Scripts() + "Backup.op");
    // A name typed without its folder goes to the folder of the scripts.
    wizard->edFileName->setText("Backup.op");
    wizard->buNext->click();
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    EXPECT_TRUE(wizard->RunLog.contains("START OF LOG")) << wizard->RunLog.toStdString();
    EXPECT_EQ(wizard->ProgressFrame->laStatus->text(), "Process completed successfully!");
    for (const QString& report :
         {"The following scripts were successfully created at \"Script directory\":\r\n\r\n  1) \"" + Scripts()
              + "BackupDatabase.sql\" script performing backup\r\n",
          "\r\n  2) \"" + Scripts() + "BackupDatabase.cmd\" batch file\r\n",
          "\r\n  3) " + Scripts() + "Backup.op containing recovery information",
          QString("Place those into backup directory /bk/ specified at Step 1 and run \"BackupDatabase.cmd\"")})
        EXPECT_TRUE(wizard->RunLog.contains(report)) << report.toStdString() << "\n" << wizard->RunLog.toStdString();

    // The script on disk is compared by its lines, without regard to the CR LF it is written with.
    const QStringList script = Lines(ReadText(Scripts() + "BackupDatabase.sql"));
    for (const char* line :
         {"CONNECT sys@ORCL as sysdba", "ALTER TABLESPACE USERS BEGIN BACKUP;", "!cp /u01/oradata/users01.dbf /bk/",
          "ALTER TABLESPACE USERS END BACKUP;", "ALTER DATABASE BACKUP CONTROLFILE TO '/bk/control01.ctl';"})
        EXPECT_TRUE(script.contains(line)) << line;
    EXPECT_EQ(script.at(script.size() - 2), "EXIT;");
    const QString command = ReadText(Scripts() + "BackupDatabase.cmd");
    EXPECT_TRUE(command.endsWith("sqlplus /nolog @/bk/BackupDatabase.sql\n"));
    // The command file came from the wizard and not from hand-made options, so the shell check is
    // worth repeating on it.
    ExpectSoundShellScript(command.toLocal8Bit());
    EXPECT_TRUE(QFileInfo(Scripts() + "BackupDatabase.cmd").isExecutable());
    // The options file is read back with the plain ini class, key by key, because the restore
    // depends on these names. The flag is stored as 1, and the count covers the three files that
    // the sandbox has by default.
    const TIniFile options(Scripts() + "Backup.op");
    EXPECT_EQ(options.ReadString("Backup info", "DBName"), "ORCL");
    EXPECT_EQ(options.ReadString("Backup info", "OnlineBackup"), "1");
    EXPECT_EQ(options.ReadString("Datafiles", "DatafilesCount"), "3");
    EXPECT_EQ(options.ReadString("Backup info", "ControlFileDest"), "/u01/control01.ctl");
}

TEST_F(BackupWizard, TheBackupFolderEndsInTheSeparatorOfItsOwnServer)
{
    // A folder typed without its last separator gets the one it is written with, a backslash for a Windows server.
    const std::pair<QString, QString> cases[] = {{"/bk", "/bk/"},
                                                 {"/bk/", "/bk/"},
                                                 {"C:\\bk", "C:\\bk\\"},
                                                 {"C:\\bk\\", "C:\\bk\\"},
                                                 {"C:\\ora/bk", "C:\\ora/bk\\"}};
    for (const auto& [typed, folder] : cases) {
        AnswerArchiveLogMode();
        TfmOraBackupDatabase* wizard = OpenWithFolders(1, typed);
        ASSERT_NE(wizard, nullptr);
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
        wizard->chOnlineBackup->setChecked(true);
        // Three more steps lead from the settings over data files and options to the finish, where
        // the run is started.
        for (int page = 0; page < 3; ++page)
            wizard->buNext->click();
        RunAndWait(*wizard);
        const QStringList script = Lines(ReadText(Scripts() + "BackupDatabase.sql"));
        // The line of the control file is a good witness, since folder and file name are joined in
        // it: C:\bk becomes C:\bk\control01.ctl. The last case mixes both separators and takes a
        // backslash at its end.
        EXPECT_TRUE(script.contains("ALTER DATABASE BACKUP CONTROLFILE TO '" + folder + "control01.ctl';"))
            << typed.toStdString();
        // The wizard must really be gone before the next pass, because the next one is looked up
        // by its class and the old form could be found instead. Settle() lets the pending events
        // of closing run.
        wizard->close();
        Settle();
    }
}

// The options file is the contract between the two wizards. The record is written, read back as
// the restore would, damaged in its counts and written again with less in it, so that leftovers of
// the earlier content would show.
TEST_F(BackupWizard, TheOptionsFileListsOnlyTheChosenFilesAndIsWrittenAnew)
{
    const QString file = Folder.filePath("Backup.op");
    TBackupRecord record;
    record.Facts.TempFiles = {"TEMP=/t1.dbf", "TEMP2=/t2.dbf"};
    record.RecreateTemporaryFiles = true;
    record.BackupControlFile = true;
    record.Facts.ControlFile = "/u01/c1.ctl";
    record.Facts.DatabaseName = "ORCL";
    record.Facts.InstanceName = "orcl1";
    record.Facts.ArchiveLogDest = "/u01/arch";
    record.Facts.Version = "10.2.0.1.0";
    record.OnlineBackup = false;
    // The middle file is not chosen. The file numbers its entries from 0 over the chosen ones
    // alone, so /a.dbf is Datafile0 and /c.dbf is Datafile1, with no gap for /b.dbf.
    record.Datafiles = {{true, "/a.dbf", "A"}, {false, "/b.dbf", "B"}, {true, "/c.dbf", "C"}};
    WriteBackupOptionsFile(file, record);
    // What the restore reads of it: the facts of the database, the chosen data files and every temporary file.
    const TBackupOptionsFile read = ReadBackupOptionsFile(file);
    EXPECT_EQ((QStringList{read.DatabaseName, read.InstanceName, read.ArchiveLogDest, read.ServerVersion,
                           read.ControlFileName}),
              (QStringList{"ORCL", "orcl1", "/u01/arch", "10.2.0.1.0", "c1.ctl"}));
    EXPECT_EQ(read.ControlFileDests, QStringList{"/u01/c1.ctl"});
    EXPECT_FALSE(read.OnlineBackup);
    EXPECT_EQ(read.Datafiles, (QStringList{"/a.dbf", "/c.dbf"}));
    EXPECT_EQ(read.TempFiles, record.Facts.TempFiles);
    EXPECT_TRUE(read.RecreateTemporaryFiles);
    {
        // A count above the entries that the file holds names no more files.
        TIniFile edited(file);
        // Both lists hold two entries while their counts now say three. The reader has to stop at
        // the entries that exist and not add an empty name for the third.
        edited.WriteInteger("Datafiles", "DatafilesCount", 3);
        edited.WriteInteger("Temporary datafiles", "TempfilesCount", 3);
        edited.UpdateFile();
    }
    EXPECT_EQ(ReadBackupOptionsFile(file).Datafiles, (QStringList{"/a.dbf", "/c.dbf"}));
    EXPECT_EQ(ReadBackupOptionsFile(file).TempFiles, record.Facts.TempFiles);
    record.RecreateTemporaryFiles = false;
    record.BackupControlFile = false;
    // The same file is written a second time without control file and temporary files. Their keys
    // and sections must be gone, which shows that the file is written anew and not merged with
    // what it held.
    WriteBackupOptionsFile(file, record);
    const TIniFile ini(file);
    EXPECT_FALSE(ini.ValueExists("Backup info", "Pfile"));
    EXPECT_EQ(ini.ReadString("Datafiles", "Datafile1"), "/c.dbf");
    EXPECT_EQ(ini.ReadString("Datafiles", "DatafilesCount"), "2");
    EXPECT_FALSE(ini.SectionExists("Temporary datafiles"));
    EXPECT_FALSE(ini.ValueExists("Backup info", "ControlFileDest"));

    // The parameter file: the database's own, else the one that the script makes when asked.
    record.Name = "ORCL";
    const struct {
        QString Pfile;
        bool Recreate;
        QString Expected;
    } pfiles[] = {{"/u01/initORCL.ora", false, "/u01/initORCL.ora"},
                  {"/u01/initORCL.ora", true, "/u01/initORCL.ora"},
                  {"", true, "initORCL.ORA"}};
    // The path of the database wins even when a new file is asked for. Only with no path does the
    // name of the created file, made from the name of the database, come in, and it has to agree
    // with the CREATE PFILE statement of the script.
    for (const auto& test : pfiles) {
        record.Facts.Pfile = test.Pfile;
        record.RecreatePfile = test.Recreate;
        WriteBackupOptionsFile(file, record);
        EXPECT_EQ(TIniFile(file).ReadString("Backup info", "Pfile"), test.Expected) << test.Pfile.toStdString();
    }
}

TEST_F(BackupWizard, RunsRmanAtOnceAndSchedulesTheCommandFile)
{
    Sandbox.SetVersion("10.2.0.1.0");
    Reconnect();
    // Has to exist before the run, as the service looks for rman on the PATH when it starts it.
    // The test of files and input at the end happens while it is still alive.
    FakeRman rman;
    TfmOraBackupDatabase* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->rgBackupUsing->ItemIndex(), 1);
    wizard->scbScriptDirectory->setText(Folder.path());
    wizard->edBackupDirectory->setText("/bk/");
    wizard->buNext->click();
    // The first step goes straight to the data files. With RMAN the page of the database settings
    // is left out.
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsUMDatafiles);
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
    // Index 2 runs the script at once, and only then is a password needed and its field enabled.
    wizard->rgRmanExecution->SetItemIndex(2);
    wizard->edPwd->setText("tiger");
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsScheduleScript);
    wizard->rgSchedule->SetItemIndex(1);
    wizard->edName->setText("NIGHT");
    ASSERT_TRUE(wizard->buNext->isEnabled());
    wizard->buNext->click();
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    // The text to count uses % for any characters, as LIKE does in SQL, and the blanks before =>
    // are part of the generated block. The count of one shows that the object was created and not
    // attempted twice.
    EXPECT_EQ(Sandbox.Count("DBMS_SCHEDULER.CREATE_PROGRAM%program_name         => 'NIGHT_RMAN_PROG'"), 1);
    EXPECT_EQ(Sandbox.Count("DBMS_SCHEDULER.CREATE_JOB%job_name        => 'NIGHT_RMAN_SCHED'"), 1);
    EXPECT_TRUE(rman.Input().contains("BackupDatabase.rcv")) << rman.Input().toStdString();
    // The password typed into the page reaches RMAN, while the next check shows that it is in none
    // of the files of the script folder.
    EXPECT_TRUE(rman.Input().contains("tiger"));
    ExpectNoFileHolds(Folder.path(), "tiger");
    // "Backup logname" was never given.
    EXPECT_FALSE(QFile::exists(Scripts() + "Backup.op"));
}

TEST_F(BackupWizard, AJobThatTheSchedulerRefusesIsAnErrorOfTheRunAndTheBackupIsWrittenAllTheSame)
{
    // The sandbox is told to refuse the statement that creates the program. The scheduled objects
    // are only an addition to the backup, so the run has to tell of the error and still count as
    // succeeded, with its two files written.
    Sandbox.Fail("%DBMS_SCHEDULER.CREATE_PROGRAM%", 27477, "ORA-27477: \"SCOTT.NIGHT_RMAN_PROG\" already exists");
    TfmOraBackupDatabase* wizard = OpenOnSchedulePage();
    ASSERT_NE(wizard, nullptr);
    wizard->rgSchedule->SetItemIndex(1);
    wizard->edName->setText("NIGHT");
    wizard->buNext->click();
    RunAndWait(*wizard);
    // The two flags answer different questions: HadErrors tells that an error was logged,
    // RunSucceeded that the backup itself was made. The status line follows the first and gives
    // the number of errors.
    EXPECT_TRUE(wizard->HadErrors);
    EXPECT_TRUE(wizard->RunSucceeded);
    EXPECT_EQ(wizard->ProgressFrame->laStatus->text(), "Completed with 1 error(s)");
    EXPECT_TRUE(wizard->RunLog.contains("ORA-27477")) << wizard->RunLog.toStdString();
    EXPECT_FALSE(wizard->RunLog.contains("Scheduled objects have been successfully created"))
        << wizard->RunLog.toStdString();
    EXPECT_TRUE(QFile::exists(Scripts() + "BackupDatabase.rcv"));
    EXPECT_TRUE(QFile::exists(Scripts() + "BackupDatabase.cmd"));
}

TEST_F(BackupWizard, TheSchedulersDatabaseIsConnectedForTheRunWhenItIsNotAlready)
{
    TfmOraBackupDatabase* wizard = OpenOnSchedulePage();
    ASSERT_NE(wizard, nullptr);
    wizard->rgSchedule->SetItemIndex(1);
    wizard->edName->setText("NIGHT");
    wizard->buNext->click();
    // The connection is closed after the last page was reached, so no page can open it again. Only
    // the run itself is left to connect, which it must do before it creates the scheduled objects.
    Database.Disconnect();
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    EXPECT_FALSE(wizard->HadErrors) << wizard->RunLog.toStdString();
    EXPECT_TRUE(Database.IsConnected());
    EXPECT_EQ(Sandbox.Count("DBMS_SCHEDULER.CREATE_JOB%job_name        => 'NIGHT_RMAN_SCHED'"), 1);
}

TEST_F(BackupWizard, TheSchedulerObjectsTakeNamesThatTheUserHasNotGivenYet)
{
    Sandbox.SetVersion("10.2.0.1.0");
    Reconnect();
    // The rows are put into the dictionary tables of the sandbox as SYS, so the names appear taken
    // without a scheduler being needed. Program and job have lists of their own: two names are
    // taken for the program and one for the job, which gives NIGHT_RMAN_PROG1 and
    // NIGHT_RMAN_SCHED0.
    Sandbox.Execute("INSERT INTO DBA_SCHEDULER_PROGRAMS (OWNER, PROGRAM_NAME, PROGRAM_TYPE) VALUES ('SCOTT', "
                    "'NIGHT_RMAN_PROG', 'EXECUTABLE')",
                    "SYS");
    Sandbox.Execute("INSERT INTO DBA_SCHEDULER_JOBS (OWNER, JOB_NAME) VALUES ('SCOTT', 'NIGHT_RMAN_SCHED')", "SYS");
    Sandbox.Execute("INSERT INTO DBA_SCHEDULER_PROGRAMS (OWNER, PROGRAM_NAME, PROGRAM_TYPE) VALUES ('SCOTT', "
                    "'NIGHT_RMAN_PROG0', 'EXECUTABLE')",
                    "SYS");
    // The job names are looked at where the job classes have been read, as the explorer reads them.
    Database.Get<TOraSchedulerJobClasses>().EnsureNamesRefreshed();
    TfmOraBackupDatabase* wizard = OpenWithFolders(3, "/bk/");
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsScheduleScript);
    wizard->rgSchedule->SetItemIndex(1);
    wizard->edName->setText("NIGHT");
    wizard->buNext->click();
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    EXPECT_EQ(Sandbox.Count("DBMS_SCHEDULER.CREATE_PROGRAM%program_name         => 'NIGHT_RMAN_PROG1'"), 1);
    EXPECT_EQ(Sandbox.Count("DBMS_SCHEDULER.CREATE_JOB%job_name        => 'NIGHT_RMAN_SCHED0'"), 1);
    // The command file is left to be run, and the log says where it is.
    for (const QString& report :
         {"The following scripts were successfully created at \"Script directory\":\r\n\r\n  1) \"" + Scripts()
              + "BackupDatabase.rcv\" recovery manager script\r\n",
          "\r\n  2) \"" + Scripts() + "BackupDatabase.cmd\" batch file"})
        EXPECT_TRUE(wizard->RunLog.contains(report)) << report.toStdString() << "\n" << wizard->RunLog.toStdString();
}

// A silent run shows no pages, so it must read for itself what the pages would have read on the
// way: version, log mode, control file and data files. The template was saved on the first page,
// before any of this was known to the wizard.
TEST_F(BackupWizard, ASilentRunReadsTheFactsThatThePagesWouldRead)
{
    TfmOraBackupDatabase* wizard = OpenWithFolders(0);
    ASSERT_NE(wizard, nullptr);
    // The comment of the template gets a section of its own, directly after the general one.
    // Without a comment that section is not written, as another test shows.
    wizard->TemplateComment = {"nightly"};
    const QString fileName = Folder.filePath("night.bmt");
    wizard->SaveTemplate(fileName);
    wizard->close();
    Settle();
    const TIniFile ini(fileName);
    EXPECT_EQ(ini.Sections().mid(0, 4), (QStringList{"#General#", "#Comment#", "General", "Additional"}));
    // The product name in the file tells which wizard a template belongs to; the restore wizard
    // writes another.
    EXPECT_EQ(ini.ReadString("#General#", "Product"), "OraBackupDatabaseService");

    // The value 0 asks for a run without showing the wizard. The result brings the log with it, as
    // there is no window to read it from.
    const TServiceRunResult result = RunBackupWizard(&Database, 0, fileName);
    EXPECT_TRUE(result.Succeeded) << result.Log.toStdString();
    const QString script = ReadText(Scripts() + "BackupDatabase.sql");
    EXPECT_TRUE(script.contains("!cp /u01/oradata/users01.dbf /bk/"));
    // The sandbox is in NOARCHIVELOG mode here, so the backup is offline and the control file is
    // copied as a file.
    EXPECT_TRUE(script.contains("!cp /u01/oradata/control01.ctl /bk/"));
    EXPECT_EQ(TIniFile(Scripts() + "Backup.op").ReadString("Backup info", "DBName"), "ORCL");

    // A folder that cannot be written fails the run with its error: here a file stands in its place.
    QFile blocker(Folder.filePath("blocker"));
    // A plain file now stands where the script folder should be, so creating files below it fails
    // on any system and for any user, which taking away permissions would not ensure.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TIniFile elsewhere(fileName);
    elsewhere.WriteString("General", "ScriptDirectory", blocker.fileName());
    elsewhere.UpdateFile();
    const TServiceRunResult unwritable = RunBackupWizard(&Database, 0, fileName);
    EXPECT_FALSE(unwritable.Succeeded);
    EXPECT_TRUE(unwritable.Log.contains("blocker")) << unwritable.Log.toStdString();

    // So does a lost connection, whose error the log tells.
    elsewhere.WriteString("General", "ScriptDirectory", Folder.path());
    elsewhere.UpdateFile();
    Sandbox.LoseConnections();
    const TServiceRunResult lost = RunBackupWizard(&Database, 0, fileName);
    EXPECT_FALSE(lost.Succeeded);
    // Either number may come first: 3113 for the call during which the connection broke, 3114 for
    // one made when it was already gone.
    EXPECT_TRUE(lost.Log.contains("ORA-03113") || lost.Log.contains("ORA-03114")) << lost.Log.toStdString();
}

// Connects the two halves: an options file is written as a backup would do it, and the restore
// wizard has to fill its pages from it, write its script and do the same again from a template.
TEST_F(BackupWizard, TheRestoreWizardRestoresWhatTheBackupRecorded)
{
    AnswerArchiveLogMode();
    const QString options = Scripts() + "Backup.op";
    TBackupRecord record;
    record.Facts = ReadBackupDatabaseFacts(Database);
    record.OnlineBackup = true;
    record.BackupControlFile = true;
    record.Datafiles = {{true, "/u01/users01.dbf", "USERS"}, {false, "/u01/tools01.dbf", "TOOLS"}};
    WriteBackupOptionsFile(options, record);

    routes::explorer::RestoreDatabase(Database, {});
    auto* wizard = FindFormOfClass<TfmOraRestoreDatabase>();
    ASSERT_NE(wizard, nullptr);
    // The name Backup.op is already in its field when the wizard opens. It has no folder, so the
    // file is looked for in the script folder given here.
    wizard->scbScriptDirectory->setText(Folder.path());
    wizard->edRestoreDirectory->setText("/bk");
    ASSERT_TRUE(wizard->buNext->isEnabled());
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    EXPECT_EQ(wizard->edDatabaseName->text(), "ORCL");
    EXPECT_EQ(wizard->edArchivelogDest->text(), "/u01/arch");
    EXPECT_EQ(wizard->edControlfileName->text(), "control01.ctl");
    EXPECT_EQ(wizard->cbControlfileDest->currentText(), "/u01/control01.ctl");
    // The record holds two files, but the one that was not chosen was not written, so the list has
    // a single row.
    EXPECT_EQ(wizard->tlDatafiles->topLevelItemCount(), 1);
    // The home of Oracle is the one required fact that the options file does not hold, so the user
    // has to type it before Next is enabled.
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->edOracleHome->setText("/u01/app/oracle");
    ASSERT_TRUE(wizard->buNext->isEnabled());
    wizard->buNext->click();
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
    EXPECT_TRUE(wizard->rgControlfile->isEnabled());
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    wizard->StartRun();
    EXPECT_TRUE(WaitFor([&] { return !wizard->IsWorking(); }));
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    const QStringList script = Lines(ReadText(Scripts() + "RestoreDatabase.sql"));
    EXPECT_TRUE(script.contains("!cp /bk/users01.dbf /u01/"));
    EXPECT_GT(script.indexOf("RECOVER AUTOMATIC DATABASE UNTIL CANCEL;"), script.indexOf("STARTUP MOUNT"));
    EXPECT_TRUE(script.contains("ALTER DATABASE OPEN RESETLOGS;"));
    EXPECT_TRUE(wizard->RunLog.contains(
        "Place those into backup directory /bk/ specified at Step 1 and run \"RestoreDatabase.cmd\""))
        << wizard->RunLog.toStdString();
    EXPECT_TRUE(wizard->RunLog.contains("\"" + Scripts() + "RestoreDatabase.sql\" script performing restore"))
        << wizard->RunLog.toStdString();
    const QFileInfo command(Scripts() + "RestoreDatabase.cmd");
    EXPECT_TRUE(command.isExecutable());
    // The command file may hold the password for the password file, so nobody but its owner may
    // read it. Masking the permissions with the two read bits and comparing with none checks
    // exactly that.
    EXPECT_EQ(command.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // The same again from a template, without showing the wizard.
    const QString fileName = Folder.filePath("restore.rmt");
    wizard->SaveTemplate(fileName);
    EXPECT_EQ(TIniFile(fileName).ReadString("#General#", "Product"), "OraRestoreDatabaseService");
    wizard->close();
    Settle();
    // The script of the first run is deleted, so that the text found afterwards can only come from
    // the silent run.
    QFile::remove(Scripts() + "RestoreDatabase.sql");
    const TServiceRunResult result = RunRestoreWizard(&Database, 0, fileName);
    EXPECT_TRUE(result.Succeeded) << result.Log.toStdString();
    EXPECT_TRUE(ReadText(Scripts() + "RestoreDatabase.sql").contains("!cp /bk/users01.dbf /u01/"));
}

// The list of data files belongs to the database for which it was read. When another one is chosen
// on the first page, the list and its ticks must be read anew and not carried over.
TEST_F(BackupWizard, AnotherDatabaseBringsItsOwnDataFiles)
{
    TSandboxDatabase other("ORCL2");
    // The second sandbox has the same three files by default and gets a fourth, so the number of
    // rows alone tells the two databases apart.
    other.Execute("INSERT INTO DBA_DATA_FILES (FILE_NAME, FILE_ID, TABLESPACE_NAME) VALUES ('/u09/tools01.dbf', 4, "
                  "'TOOLS')",
                  "SYS");
    TOraDatabase& second = Register("ORCL2", other);
    TfmOraBackupDatabase* wizard = OpenWithFolders(2);
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsUMDatafiles);
    ASSERT_EQ(wizard->tlDatafiles->topLevelItemCount(), 3);
    // This change is made on the list of the first database. The same row is expected to be ticked
    // again once the other list is shown.
    wizard->tlDatafiles->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    wizard->buBack->click();
    wizard->buBack->click();
    SelectComboDatabase(*wizard->cbDatabases, &second);
    wizard->buNext->click();
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsUMDatafiles);
    ASSERT_EQ(wizard->tlDatafiles->topLevelItemCount(), 4);
    EXPECT_EQ(wizard->tlDatafiles->topLevelItem(0)->checkState(0), Qt::Checked);
    // In the order of their tablespaces.
    EXPECT_EQ(wizard->Options().Datafiles.GetValue(1, 1).toString(), "/u09/tools01.dbf");
}

// Each database can bring a script folder of its own. The field follows the chosen database as
// long as it holds such a folder, and both wizards have to behave alike.
TEST_F(BackupWizard, BothWizardsWriteTheirScriptsIntoTheBackupFolderOfTheChosenDatabase)
{
    TSandboxDatabase other("ORCL2");
    TOraDatabase& second = Register("ORCL2", other);
    Database.BackupDir = Scripts() + "orcl/";
    second.BackupDir = Scripts() + "orcl2/";
    TfmOraBackupDatabase* backup = Open();
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->scbScriptDirectory->text(), Scripts() + "orcl/");
    SelectComboDatabase(*backup->cbDatabases, &second);
    EXPECT_EQ(backup->scbScriptDirectory->text(), Scripts() + "orcl2/");
    // A folder of the user's own stays whatever database is chosen.
    backup->scbScriptDirectory->setText("/home/scripts");
    SelectComboDatabase(*backup->cbDatabases, &Database);
    EXPECT_EQ(backup->scbScriptDirectory->text(), "/home/scripts");

    // The restore wizard is opened for the second database, so its folder is there from the start
    // and not only after a change in the list.
    routes::explorer::RestoreDatabase(second, {});
    auto* restore = FindFormOfClass<TfmOraRestoreDatabase>();
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->scbScriptDirectory->text(), Scripts() + "orcl2/");
    SelectComboDatabase(*restore->cbDatabases, &Database);
    EXPECT_EQ(restore->scbScriptDirectory->text(), Scripts() + "orcl/");
}

/// The keys of a section in the order the file holds them.
QStringList KeysOf(const TIniFile& ini, const QString& section)
{
    // Uses the order in which the section is read, not sorted, because the tests that call this
    // compare the sequence as well as the names.
    QStringList keys;
    for (const auto& [key, value] : ini.ReadSection(section))
        keys << key;
    return keys;
}

// Fixes the layout of a template, both the names of the keys and their order. Old templates are
// read by these names, so a renamed key would silently fall back to its default when such a file
// is loaded.
TEST_F(BackupWizard, TemplatesHoldTheirKeysInTheOrderTheyAreWritten)
{
    TfmOraBackupDatabase* backup = OpenWithFolders(2);
    ASSERT_NE(backup, nullptr);
    ASSERT_EQ(backup->tlDatafiles->topLevelItemCount(), 3);
    // The middle file is not chosen, and the template stores the chosen ones alone under
    // consecutive numbers. Datafile1 is therefore the third row of the list, and there is no
    // Datafile2.
    backup->tlDatafiles->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    const QString third = backup->tlDatafiles->topLevelItem(2)->text(1);
    const QString backupFile = Folder.filePath("b.bmt");
    backup->SaveTemplate(backupFile);
    const TIniFile bmt(backupFile);
    EXPECT_EQ(bmt.Sections(), (QStringList{"#General#", "General", "Additional", "Schedule"}));
    EXPECT_EQ(KeysOf(bmt, "General"), (QStringList{"Database", "ScriptDirectory", "Backup directory", "BackupUsing"}));
    EXPECT_EQ(
        KeysOf(bmt, "Additional"),
        (QStringList{"OnlineBackup",  "Datafile0",     "TblSpace0",         "Datafile1",     "TblSpace1",
                     "DatafileCount", "BackupType",    "BackupLevel",       "DeleteExpired", "AutobackupCF",
                     "BackupCFName",  "BackupLogFile", "BackupControlfile", "RecreatePFile", "RecreateTempDatafiles",
                     "UsingCatalog",  "OSSpecificOpt", "HostCommand",       "RMANUser",      "RMANPwd",
                     "CatalogPwd",    "CatalogUser",   "CatalogDB",         "RmanExecution"}));
    EXPECT_EQ(bmt.ReadString("Additional", "Datafile1"), third);
    EXPECT_EQ(KeysOf(bmt, "Schedule"),
              (QStringList{"Schedule", "dNextTime", "tNextTime", "EveryMinute", "EveryHour", "EveryDay", "Periodically",
                           "Minutes", "Hours", "Days", "Interval", "SchedName", "SchedDatabase"}));

    routes::explorer::RestoreDatabase(Database, {});
    auto* restore = FindFormOfClass<TfmOraRestoreDatabase>();
    ASSERT_NE(restore, nullptr);
    const QString restoreFile = Folder.filePath("r.rmt");
    restore->SaveTemplate(restoreFile);
    const TIniFile rmt(restoreFile);
    EXPECT_EQ(KeysOf(rmt, "General"),
              (QStringList{"Database", "ScriptDirectory", "Backup directory", "BackupUsing", "BackupFileOpt",
                           "DatabaseName", "InstanceName", "Server Version", "OracleHome", "ArchiveLogDest",
                           "TargetControlFile", "ControlfileDest"}));
    EXPECT_EQ(KeysOf(rmt, "Additional"),
              (QStringList{"OnlineRestore", "ShutdownInst", "OSSpecificOpt", "HostCommand", "RecreateInstance",
                           "RecreatePwd", "RecreateTemporaryFiles", "UsingCatalog", "TargetDBName", "RMANUser",
                           "CatalogUser", "CatalogDB", "RunScript", "RestoreControlfile", "RestoreFromOnlineBackup",
                           "SnapshotControlfileName", "RMANPwd", "CatalogPwd"}));
}

// A template that lacks a key does not leave the wizard as it was; the option takes a fixed
// default. To show this the fields are first set to the opposite of what is expected, then the
// shortened file is loaded.
TEST_F(BackupWizard, ATemplateWithoutItsOptionsChecksTheBoxesThatAreCheckedAtFirst)
{
    TfmOraBackupDatabase* wizard = OpenWithFolders(0);
    ASSERT_NE(wizard, nullptr);
    const QString file = Folder.filePath("short.bmt");
    wizard->SaveTemplate(file);
    TIniFile older(file);
    older.EraseSection("Additional");
    older.EraseSection("Schedule");
    // The method has no section of its own that could be erased, so its line is cut from the text.
    // The pattern takes the line end along, whether it is CR LF or LF.
    older.SetText(older.Text().remove(QRegularExpression("BackupUsing=[^\r\n]*\r?\n")));
    older.UpdateFile();
    wizard->rgBackupUsing->SetItemIndex(1);
    // These boxes are ticked when their key is missing. For most this is also how a new wizard
    // starts, but not for the catalog: its box is empty in a new wizard and ticked after loading a
    // template without the key.
    const QList<QCheckBox*> checkedAtFirst = {
        wizard->chDeleteExpiredArchivelog, wizard->chAutobackupControlfile, wizard->chUsingCatalog,
        wizard->chBackupControlfile,       wizard->chRecreatePfile,         wizard->chRecreateTempFiles};
    for (QCheckBox* box : checkedAtFirst)
        box->setChecked(false);
    wizard->chOnlineBackup->setChecked(true);
    wizard->rgSchedule->SetItemIndex(1);
    wizard->chPeriodically->setChecked(true);
    wizard->rgEvery->SetItemIndex(2);
    wizard->seDays->setValue(3);
    wizard->LoadTemplate(file);
    for (QCheckBox* box : checkedAtFirst)
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(wizard->chOnlineBackup->isChecked());
    EXPECT_EQ(wizard->rgBackupUsing->ItemIndex(), 0);
    // Nor is the backup scheduled.
    EXPECT_EQ(wizard->rgSchedule->ItemIndex(), 0);
    EXPECT_FALSE(wizard->chPeriodically->isChecked());
    EXPECT_EQ(wizard->rgEvery->ItemIndex(), 0);
    EXPECT_EQ(wizard->seDays->value(), 0);
}

TEST_F(BackupWizard, ARestoreTemplateWithoutItsOptionsTakesTheirDefaults)
{
    routes::explorer::RestoreDatabase(Database, {});
    auto* wizard = FindFormOfClass<TfmOraRestoreDatabase>();
    ASSERT_NE(wizard, nullptr);
    const QString file = Folder.filePath("short.rmt");
    wizard->SaveTemplate(file);
    TIniFile older(file);
    older.EraseSection("Additional");
    older.UpdateFile();
    // The defaults of a template are not the starting state of a new wizard here either:
    // recreating the instance and the password file are unticked at first, but ticked when the
    // template does not mention them.
    const QList<QCheckBox*> checked = {wizard->chOnlineRestore,          wizard->chShutdownInst,
                                       wizard->chRecreateInstance,       wizard->chRecreatePwd,
                                       wizard->chRecreateTempFiles,      wizard->chRestoreControlfile,
                                       wizard->chRestoreFromOnlineBackup};
    for (QCheckBox* box : checked)
        box->setChecked(false);
    wizard->chUsingCatalog->setChecked(true);
    wizard->rgRmanExecution->SetItemIndex(2);
    wizard->LoadTemplate(file);
    for (QCheckBox* box : checked)
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(wizard->chUsingCatalog->isChecked());
    EXPECT_EQ(wizard->rgRmanExecution->ItemIndex(), 0);
}

// Both wizards share the rule for their first page, so one table drives both. The folders are
// examined without their blanks, and Next follows while the text is being set, with no page change
// in between.
TEST_F(BackupWizard, TheFirstPagesOfBothWizardsNeedBothFoldersAndTakeNoBlanks)
{
    TfmOraBackupDatabase* backup = Open();
    ASSERT_NE(backup, nullptr);
    routes::explorer::RestoreDatabase(Database, {});
    auto* restore = FindFormOfClass<TfmOraRestoreDatabase>();
    ASSERT_NE(restore, nullptr);
    const struct {
        QString Scripts, Backups;
        bool Next;
    } cases[] = {
        {"/s", "/bk", true}, {"", "/bk", false}, {"   ", "/bk", false}, {"/s", "", false}, {"/s", " ", false},
    };
    // All the fields are set anew in every pass, so the cases do not depend on their order.
    for (const auto& test : cases) {
        const std::string name = '"' + test.Scripts.toStdString() + "\" \"" + test.Backups.toStdString() + '"';
        backup->scbScriptDirectory->setText(test.Scripts);
        backup->edBackupDirectory->setText(test.Backups);
        EXPECT_EQ(backup->buNext->isEnabled(), test.Next) << "backup " << name;
        restore->scbScriptDirectory->setText(test.Scripts);
        restore->edRestoreDirectory->setText(test.Backups);
        EXPECT_EQ(restore->buNext->isEnabled(), test.Next) << "restore " << name;
    }
    restore->close();
    backup->close();
    Settle();
}

TEST_F(BackupWizard, ADatabaseThatRefusesTheLogonKeepsTheFirstPage)
{
    Database.Disconnect();
    // The sandbox refuses logons with this error number until it is given 0. The database is
    // disconnected first, since a wizard that finds it connected would not have to log on.
    Sandbox.RefuseLogons(12541);
    TfmOraBackupDatabase* wizard = OpenWithFolders(1);
    ASSERT_NE(wizard, nullptr);
    // A step forward needs the connection. When it cannot be made, the wizard stays on its first
    // page and keeps what was typed, so Next can simply be tried again.
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
    EXPECT_FALSE(Database.IsConnected());
    Sandbox.RefuseLogons(0);
    // Tried again once the server takes logons, Next goes on.
    ASSERT_TRUE(wizard->buNext->isEnabled());
    wizard->buNext->click();
    EXPECT_TRUE(Database.IsConnected());
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
}

// A click on the box and a click elsewhere in the row must both toggle the file exactly once. A
// click that was handled twice would leave the tick as it was, and the expected state would not be
// met.
TEST_F(BackupWizard, AClickOnADataFileRowTogglesItsBoxOnceAndNextFollows)
{
    TfmOraBackupDatabase* wizard = OpenWithFolders(2);
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsUMDatafiles);
    QTreeWidget& list = *wizard->tlDatafiles;
    ASSERT_EQ(list.topLevelItemCount(), 3);
    // The rectangle of the cell is measured in the viewport, so the click is sent to the viewport
    // and not to the tree itself. In the first column the point lies 9 pixels from the left edge
    // to hit the box; in the others it is the middle of the cell. The state after the click is
    // returned.
    const auto click = [&](int row, int column) {
        QTreeWidgetItem* item = list.topLevelItem(row);
        const QRect cell = list.visualRect(list.model()->index(row, column));
        // On the text of the file, or where the box stands at the start of the first column.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          column == 0 ? QPoint(cell.left() + 9, cell.center().y()) : cell.center());
        return item->checkState(0);
    };
    // Each click on another row than the one before, which a double click would take.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(click(row, row == 1 ? 0 : 1), Qt::Unchecked) << row;
    // With no file ticked there is nothing to back up, and Next is disabled until one is ticked
    // again.
    EXPECT_FALSE(wizard->buNext->isEnabled());
    EXPECT_EQ(click(0, 0), Qt::Checked);
    EXPECT_TRUE(wizard->buNext->isEnabled());
    EXPECT_EQ(click(2, 2), Qt::Checked);
    EXPECT_EQ(click(0, 1), Qt::Unchecked);
    EXPECT_EQ(click(2, 0), Qt::Unchecked);
    EXPECT_FALSE(wizard->buNext->isEnabled());
}

// Both wizards open the same kind of file, so their fields have to offer the same dialog.
TEST_F(BackupWizard, TheOptionsFileIsBrowsedForUnderItsOwnTitleAndFilter)
{
    routes::explorer::RestoreDatabase(Database, {});
    const auto* restore = FindFormOfClass<TfmOraRestoreDatabase>();
    const auto* backup = Open();
    ASSERT_TRUE(backup && restore);
    for (const TFileNameEdit* edit : {backup->edFileName, restore->edFileName}) {
        EXPECT_EQ(edit->Dialog.Title, "Browse");
        EXPECT_EQ(edit->Dialog.Filter, "Backup Options (*.op)|*.op");
        EXPECT_EQ(edit->Dialog.DefaultExtension, "sql");
    }
}

TEST_F(BackupWizard, OptionsFollowTheReleaseOfTheServer)
{
    struct Case {
        const char* Version;
        bool AutobackupEnabled, AutobackupChecked, PfileEnabled;
    };
    // The three releases lie on either side of two limits. 8.1.7 has neither autobackup nor a
    // server parameter file. 9.0.0 still has the autobackup disabled but keeps it ticked, and
    // offers the parameter file. 9.0.1 enables both.
    for (const Case& c : {Case{"8.1.7.0.0", false, false, false}, Case{"9.0.0.0.0", false, true, true},
                          Case{"9.0.1.0.0", true, true, true}}) {
        Sandbox.SetVersion(c.Version);
        Reconnect();
        TfmOraBackupDatabase* wizard = Open();
        ASSERT_NE(wizard, nullptr);
        // The autobackup is looked at with RMAN chosen and the parameter file with the
        // user-managed method, since each option belongs to one of them.
        wizard->rgBackupUsing->SetItemIndex(1);
        EXPECT_EQ(wizard->chAutobackupControlfile->isEnabled(), c.AutobackupEnabled) << c.Version;
        EXPECT_EQ(wizard->chAutobackupControlfile->isChecked(), c.AutobackupChecked) << c.Version;
        wizard->rgBackupUsing->SetItemIndex(0);
        EXPECT_EQ(wizard->chRecreatePfile->isEnabled(), c.PfileEnabled) << c.Version;
        EXPECT_EQ(wizard->chRecreatePfile->isChecked(), c.PfileEnabled) << c.Version;
        wizard->close();
        Settle();
    }
}

// The facts are read again each time their page is shown, not only on the first visit, and the
// choice of an online backup has to follow them. The test goes forward and back three times and
// changes the answers of the sandbox while it is on the next page.
TEST_F(BackupWizard, PagesThatComeBackShowTheirFactsAndTheNextTimeAnew)
{
    TfmOraBackupDatabase* wizard = OpenWithFolders(1);
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    // Row 3 is the archive mode, row 4 the archive destination, and column 1 holds the value.
    EXPECT_EQ(wizard->tlDBInfo->topLevelItem(3)->text(1), "NOARCHIVELOG");
    wizard->buNext->click();
    // The database has changed its mode meanwhile; the way back shows it.
    AnswerArchiveLogMode();
    wizard->buBack->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    EXPECT_EQ(wizard->tlDBInfo->topLevelItem(3)->text(1), "ARCHIVELOG");
    EXPECT_TRUE(wizard->chOnlineBackup->isEnabled());
    // And back to NOARCHIVELOG: an online backup that was chosen is no longer one.
    wizard->chOnlineBackup->setChecked(true);
    wizard->buNext->click();
    // Removing the rules brings back the answer that the sandbox gives by itself, NOARCHIVELOG.
    Sandbox.ClearRules();
    wizard->buBack->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    EXPECT_EQ(wizard->tlDBInfo->topLevelItem(3)->text(1), "NOARCHIVELOG");
    EXPECT_FALSE(wizard->chOnlineBackup->isEnabled());
    EXPECT_FALSE(wizard->chOnlineBackup->isChecked());
    // The options given to the service must agree with the box, so that a choice made earlier does
    // not lead to an online backup that the database cannot support.
    EXPECT_FALSE(wizard->Options().OnlineBackup);
    // In ARCHIVELOG mode but with no archive destination there are no archived logs to copy: still no online backup.
    wizard->buNext->click();
    AnswerArchiveLogMode("");
    wizard->buBack->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    EXPECT_EQ(wizard->tlDBInfo->topLevelItem(3)->text(1), "ARCHIVELOG");
    EXPECT_EQ(wizard->tlDBInfo->topLevelItem(4)->text(1), "");
    EXPECT_FALSE(wizard->chOnlineBackup->isEnabled());
}

// Showing the page sets the date to tomorrow, replacing a date that was chosen before. The chosen
// date counts for the run as long as the user does not go back.
TEST_F(BackupWizard, TheSchedulePageStartsTomorrowEachTimeItIsShown)
{
    TfmOraBackupDatabase* wizard = OpenOnSchedulePage();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->deNextTime->date(), QDate::currentDate().addDays(1));
    wizard->deNextTime->setDate(QDate(2001, 2, 3));
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    // The time chosen is the one that the run takes.
    EXPECT_EQ(wizard->Options().StartDate, QDate(2001, 2, 3));
    // The day is taken before the click and again after it. If midnight passes in between, the
    // page may show either day, so both are accepted.
    const QDate before = QDate::currentDate().addDays(1);
    wizard->buBack->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsScheduleScript);
    const QDate shown = wizard->deNextTime->date();
    EXPECT_TRUE(shown == before || shown == QDate::currentDate().addDays(1)) << shown.toString().toStdString();
}

TEST_F(BackupWizard, ALoginThatMayNotReadTheResourcePlansStaysOnTheFirstPage)
{
    // Reading the resource plans is made to fail as it does for a login without the rights on that
    // view.
    Sandbox.Fail("SYS.DBA_RSRC_PLANS", 942, "ORA-00942: table or view does not exist");
    TDialogScript dialogs;
    // The expected message is announced before the click that causes it, because the message box
    // holds up the test until it is answered.
    dialogs.ExpectMessage("ORA-00942");
    TfmOraBackupDatabase* wizard = OpenWithFolders(1);
    ASSERT_NE(wizard, nullptr);
    // Without this check the test would also pass if the wizard stayed on its page without telling
    // the user why.
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
}

TEST_F(BackupWizard, TheInformationRowsWarnOfWhatStandsInTheWayOfABackup)
{
    // The facts are filled by hand, so no database is involved. The two names differ only in case,
    // and no row is expected to warn, which shows that they are compared without regard to case.
    TBackupDatabaseFacts facts;
    facts.DatabaseName = "ORCL";
    facts.InstanceName = "orcl";
    facts.LogMode = "ARCHIVELOG";
    facts.ArchiveLogDest = "/u01/arch";
    QList<TDatabaseInfoRow> rows = DatabaseInfoRows(facts);
    ASSERT_EQ(rows.size(), 9);
    const QStringList names = {"Database name", "Instance name", "Version", "Archivemode",  "Archivelog destination",
                               "Controlfiles",  "SPFILE",        "PFILE",   "DB block size"};
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Name, names[i]);
        EXPECT_FALSE(rows[i].Warning) << i;
    }
    EXPECT_EQ(rows[0].Comment, "Backup database name");
    EXPECT_EQ(rows[1].Comment, "Backup instance name");
    EXPECT_EQ(rows[3].Comment, "The database is in ARCHEIVELOG mode");
    EXPECT_TRUE(facts.CanBackupOnline());

    // Two things go wrong at once here: the names really differ, and the destination consists of
    // blanks. Both name rows warn with the same text, row 4 warns of the destination, and the mode
    // in row 3 is still fine.
    facts.InstanceName = "ORCL2";
    facts.ArchiveLogDest = "  ";
    rows = DatabaseInfoRows(facts);
    for (int i : {0, 1}) {
        EXPECT_TRUE(rows[i].Warning) << i;
        EXPECT_EQ(rows[i].Comment, "Database name and instance name are different") << i;
    }
    EXPECT_TRUE(rows[4].Warning);
    EXPECT_EQ(rows[4].Comment, "Archivelog destination is not specified");
    EXPECT_FALSE(rows[3].Warning);
}

// The number of the help topic depends on the page and, on some pages, on the method. The expected
// numbers are written out in full, so that a page that falls back to the topic of another one is
// noticed.
TEST_F(BackupWizard, EachPageHasItsHelpTopicAndTheVariantsTheirOwn)
{
    TfmOraBackupDatabase* backup = Open();
    ASSERT_NE(backup, nullptr);
    // The page is set directly, without the checks that Next makes, so that pages can be visited
    // that the current options would leave out or that lack their input. The topic is asked of the
    // wizard as a whole, as it would be for the help key.
    const auto topic = [](TfmOraCommonServiceWizard& wizard, TTabSheet* page) {
        wizard.pcWizard->SetActivePage(page);
        return HelpContextOf(&wizard);
    };
    for (const int rman : {0, 1}) {
        backup->rgBackupUsing->SetItemIndex(rman);
        // For the backup, two pages change their topic with the method: the data files from 9233
        // to 9235 and the options from 9234 to 9236. In the restore it is the options page alone.
        const std::pair<TTabSheet*, int> pages[] = {{backup->tsBegin, 9231},
                                                    {backup->tsAdditionalSettings, 9232},
                                                    {backup->tsUMDatafiles, rman ? 9235 : 9233},
                                                    {backup->tsOptions, rman ? 9236 : 9234},
                                                    {backup->tsScheduleScript, 9238},
                                                    {backup->tsFinish, 9237}};
        for (const auto& [page, help] : pages)
            EXPECT_EQ(topic(*backup, page), help) << page->objectName().toStdString() << rman;
    }
    // The page shown takes the topic of the other method at once.
    backup->pcWizard->SetActivePage(backup->tsOptions);
    // The method is changed while the options page is showing, with RMAN chosen before, so the
    // topic has to be replaced without any change of page.
    backup->rgBackupUsing->SetItemIndex(0);
    EXPECT_EQ(HelpContextOf(backup), 9234);
    // Takes the common base class of the two wizards, so the same check serves both.
    const auto comments = [](TfmOraCommonServiceWizard& wizard,
                             std::initializer_list<std::pair<TTabSheet*, QString>> pages) {
        for (const auto& [page, comment] : pages) {
            wizard.pcWizard->SetActivePage(page);
            EXPECT_EQ(wizard.wipWizard->Comment(), comment) << page->objectName().toStdString();
        }
    };
    comments(*backup, {{backup->tsBegin, "Specify the source database name, directory where backup files will be "
                                         "copied to and script output directory"},
                       {backup->tsAdditionalSettings, "Current database and instance settings"},
                       {backup->tsUMDatafiles, "Specify backup parameters"},
                       {backup->tsOptions, "Setup additional options"},
                       {backup->tsScheduleScript, "Schedule backup scripts"},
                       {backup->tsFinish, "Click \"Run\" to backup the database"}});
    backup->close();
    routes::explorer::RestoreDatabase(Database, {});
    auto* restore = FindFormOfClass<TfmOraRestoreDatabase>();
    ASSERT_NE(restore, nullptr);
    for (const int rman : {0, 1}) {
        restore->rgRestoreUsing->SetItemIndex(rman);
        const std::pair<TTabSheet*, int> pages[] = {{restore->tsBegin, 9241},
                                                    {restore->tsAdditionalSettings, 9242},
                                                    {restore->tsUMDatafiles, 9243},
                                                    {restore->tsOptions, rman ? 9245 : 9244},
                                                    {restore->tsFinish, 9246}};
        for (const auto& [page, help] : pages)
            EXPECT_EQ(topic(*restore, page), help) << page->objectName().toStdString() << rman;
    }
    restore->pcWizard->SetActivePage(restore->tsOptions);
    restore->rgRestoreUsing->SetItemIndex(0);
    EXPECT_EQ(HelpContextOf(restore), 9244);
    comments(*restore, {{restore->tsBegin, "Specify the source database name, directory where backup files are "
                                           "located and script output directory"},
                        {restore->tsAdditionalSettings, "Verify current database options"},
                        {restore->tsUMDatafiles, "Specify datafiles to restore"},
                        {restore->tsOptions, "Setup additional options"},
                        {restore->tsFinish, "Click \"Run\" to restore the database"}});
}

// Walks through the dependencies between the fields of the backup wizard. Release 10.2 is needed
// because with it RMAN is preselected and the schedule can be chosen at all.
TEST_F(BackupWizard, TheOptionsEnableTheFieldsThatTheyUse)
{
    Sandbox.SetVersion("10.2.0.1.0");
    Reconnect();
    TfmOraBackupDatabase* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->rgBackupUsing->ItemIndex(), 1);
    // RMAN: the level of an incremental backup, the snapshot's name without an autobackup, the passwords of a run.
    EXPECT_FALSE(wizard->cbBackupLevel->isEnabled());
    wizard->rgBackupType->SetItemIndex(1);
    EXPECT_TRUE(wizard->cbBackupLevel->isEnabled());
    EXPECT_FALSE(wizard->edBackupControlfilename->isEnabled());
    wizard->chAutobackupControlfile->setChecked(false);
    EXPECT_TRUE(wizard->edBackupControlfilename->isEnabled());
    // The password of the target is needed only when RMAN is run at once, index 2. The fields of
    // the catalog follow its box alone. The password of the catalog needs both, so of the four
    // combinations just the last one enables it.
    const struct {
        bool Catalog;
        int Execution;
        bool Password, CatalogFields, CatalogPassword;
    } rman[] = {{false, 0, false, false, false},
                {false, 2, true, false, false},
                {true, 1, false, true, false},
                {true, 2, true, true, true}};
    for (const auto& test : rman) {
        wizard->chUsingCatalog->setChecked(test.Catalog);
        wizard->rgRmanExecution->SetItemIndex(test.Execution);
        EXPECT_EQ(wizard->edPwd->isEnabled(), test.Password) << test.Catalog << test.Execution;
        EXPECT_EQ(wizard->edCatalogDBName->isEnabled(), test.CatalogFields) << test.Catalog << test.Execution;
        EXPECT_EQ(wizard->edCatalogUser->isEnabled(), test.CatalogFields) << test.Catalog << test.Execution;
        EXPECT_EQ(wizard->edCatPwd->isEnabled(), test.CatalogPassword) << test.Catalog << test.Execution;
    }
    // A user-managed backup: none of RMAN's, and the copy command only when it is given by hand.
    wizard->rgBackupUsing->SetItemIndex(0);
    // The catalog box is still ticked and the execution still at 2 from the loop before, so these
    // fields are disabled by the method and not by their own settings.
    for (QWidget* field : std::initializer_list<QWidget*>{wizard->cbBackupLevel, wizard->edBackupControlfilename,
                                                          wizard->edPwd, wizard->edCatalogDBName, wizard->edCatPwd})
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
    for (const int os : {0, 1, 2}) {
        wizard->rgOS->SetItemIndex(os);
        EXPECT_EQ(wizard->edCommand->isEnabled(), os == 2) << os;
    }

    // The schedule: its fields with the scheduler, the presets when periodic, only the chosen preset's count.
    const QList<QWidget*> scheduleFields = {wizard->cbScheduleDatabase, wizard->edName, wizard->deNextTime,
                                            wizard->teNextTime, wizard->chPeriodically};
    // The group can be chosen, but its index is still 0, no schedule, so the fields that belong to
    // the scheduler must be disabled.
    ASSERT_TRUE(wizard->rgSchedule->isEnabled());
    for (QWidget* field : scheduleFields)
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
    wizard->rgSchedule->SetItemIndex(1);
    for (QWidget* field : scheduleFields)
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
    EXPECT_FALSE(wizard->rgEvery->isEnabled());
    EXPECT_FALSE(wizard->edInterval->isEnabled());
    wizard->chPeriodically->setChecked(true);
    EXPECT_TRUE(wizard->rgEvery->isEnabled());
    EXPECT_TRUE(wizard->edInterval->isEnabled());
    const QSpinBox* spins[] = {wizard->seMinutes, wizard->seHours, wizard->seDays};
    // SYSDATE counts in days, so the interval divides the number accordingly: 5 minutes are
    // 5/(24*60), 5 hours are 5/24 and 5 days are plain 5. Setting the count of a preset writes the
    // text of the interval.
    const struct {
        int Every;
        QSpinBox* Spin;
        QString Interval;
    } presets[] = {{0, wizard->seMinutes, "SYSDATE + 5/(24*60)"},
                   {1, wizard->seHours, "SYSDATE + 5/24"},
                   {2, wizard->seDays, "SYSDATE + 5"}};
    for (const auto& test : presets) {
        wizard->rgEvery->SetItemIndex(test.Every);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(spins[i]->isEnabled(), i == test.Every) << test.Every << i;
        test.Spin->setValue(5);
        EXPECT_EQ(wizard->edInterval->text(), test.Interval);
        // The count goes back to zero, so that no number of one preset is left behind when the
        // next one is tried.
        test.Spin->setValue(0);
    }
    // Switching the schedule off reaches the fields that depend on it at second hand too: the
    // presets and the count of the last preset are disabled although the periodic box is still
    // ticked.
    wizard->rgSchedule->SetItemIndex(0);
    EXPECT_FALSE(wizard->rgEvery->isEnabled());
    EXPECT_FALSE(wizard->seDays->isEnabled());
}

// The page asks for nothing while no schedule is chosen. With the scheduler it needs a name, and
// when the job is periodic an interval as well; text made of blanks does not count for either.
TEST_F(BackupWizard, TheSchedulePageNeedsItsNameAndAnIntervalWhenPeriodic)
{
    TfmOraBackupDatabase* wizard = OpenOnSchedulePage();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->buNext->isEnabled());
    wizard->rgSchedule->SetItemIndex(1);
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->edName->setText("  ");
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->edName->setText("NIGHT");
    EXPECT_TRUE(wizard->buNext->isEnabled());
    wizard->chPeriodically->setChecked(true);
    wizard->edInterval->clear();
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->edInterval->setText("   ");
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->edInterval->setText("SYSDATE + 1");
    EXPECT_TRUE(wizard->buNext->isEnabled());
    // The options give the job only when the scheduler is chosen.
    EXPECT_TRUE(wizard->Options().ScheduleWithScheduler);
    EXPECT_EQ(wizard->Options().JobName, "NIGHT");
    EXPECT_EQ(wizard->Options().RepeatInterval, "SYSDATE + 1");
    EXPECT_TRUE(wizard->Options().Periodically);
    wizard->rgSchedule->SetItemIndex(0);
    EXPECT_FALSE(wizard->Options().ScheduleWithScheduler);
    // The field still holds NIGHT, but the options leave the name out, so the service cannot
    // schedule a job by mistake of a leftover text.
    EXPECT_TRUE(wizard->Options().JobName.isEmpty());
}

// Checks the way from the fields to the structure that the service works with, one value after the
// other. Values are chosen that differ from the defaults, because a field that was not carried
// over would otherwise go unnoticed.
TEST_F(BackupWizard, TheOptionsOfTheServiceAreThoseOfThePages)
{
    TfmOraBackupDatabase* wizard = OpenWithFolders(2);
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->tlDatafiles->topLevelItemCount(), 3);
    wizard->tlDatafiles->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    struct Case {
        int Os;
        bool Unix, Windows;
        int Type;
        bool Full, Incremental;
    };
    // The choice of the system becomes two flags: 0 is Unix, 1 is Windows, and 2 sets neither,
    // which makes the service use the typed copy command. The kind of backup becomes the other
    // pair of flags, 0 full and 1 incremental.
    for (const Case& test : {Case{0, true, false, 1, false, true}, Case{1, false, true, 0, true, false},
                             Case{2, false, false, 1, false, true}}) {
        wizard->rgOS->SetItemIndex(test.Os);
        wizard->rgBackupType->SetItemIndex(test.Type);
        const TBackupOptions options = wizard->Options();
        EXPECT_EQ(options.UnixCommands, test.Unix) << test.Os;
        EXPECT_EQ(options.WindowsCommands, test.Windows) << test.Os;
        EXPECT_EQ(options.FullBackup, test.Full) << test.Type;
        EXPECT_EQ(options.IncrementalBackup, test.Incremental) << test.Type;
    }
    wizard->cbBackupLevel->setCurrentIndex(3);
    wizard->edCommand->setText("scp");
    wizard->chRecreateTempFiles->setChecked(false);
    wizard->chBackupControlfile->setChecked(false);
    wizard->chDeleteExpiredArchivelog->setChecked(false);
    wizard->edBackupControlfilename->setText("mine.f");
    wizard->edRMANUser->setText("BK");
    wizard->edPwd->setText("p1");
    wizard->chUsingCatalog->setChecked(true);
    wizard->edCatalogDBName->setText("RCAT");
    wizard->edCatalogUser->setText("CAT");
    wizard->edCatPwd->setText("p2");
    wizard->rgRmanExecution->SetItemIndex(1);
    const TBackupOptions options = wizard->Options();
    EXPECT_EQ(options.Name, "ORCL");
    // Both folders were typed without their last separator and arrive with it, since the service
    // joins them directly with file names.
    EXPECT_EQ(options.ScriptDirectory, Scripts());
    EXPECT_EQ(options.BackupDirectory, "/bk/");
    EXPECT_EQ(options.BackupLevel, 3);
    EXPECT_EQ(options.ManualCopyCommand, "scp");
    EXPECT_FALSE(options.RecreateTemporaryFiles);
    EXPECT_TRUE(options.RecreatePfile);
    EXPECT_FALSE(options.BackupControlFile);
    EXPECT_FALSE(options.DeleteObsolete);
    EXPECT_EQ(options.SnapshotControlFileName, "mine.f");
    EXPECT_EQ(options.Rman.User, "BK");
    EXPECT_EQ(options.Rman.TargetPassword, "p1");
    EXPECT_TRUE(options.Rman.UseCatalog);
    EXPECT_EQ(options.Rman.CatalogDatabase, "RCAT");
    EXPECT_EQ(options.Rman.CatalogUser, "CAT");
    EXPECT_EQ(options.Rman.CatalogPassword, "p2");
    EXPECT_EQ(options.RunScript, 1);
    // All three rows are passed on, the unticked one with a tick of false; leaving it out is up to
    // the script generator. The first argument of GetValue is the column and the second the row,
    // so these calls read the tick of the second and third file.
    ASSERT_EQ(options.Datafiles.GetRowCount(), 3);
    EXPECT_FALSE(options.Datafiles.GetValue(0, 1).toBool());
    EXPECT_TRUE(options.Datafiles.GetValue(0, 2).toBool());
}

// Saves every field with a value that differs from what a missing key would give, loads the file
// into a new wizard and compares. A key that is written but not read, or the reverse, would show
// up as the default.
TEST_F(BackupWizard, ATemplateBringsBackEveryOptionAndHoldsNoPasswordInTheClear)
{
    Sandbox.SetVersion("10.2.0.1.0");
    Reconnect();
    TfmOraBackupDatabase* wizard = OpenWithFolders(0);
    ASSERT_NE(wizard, nullptr);
    // Each value is the other one than a template without it would give.
    wizard->rgBackupUsing->SetItemIndex(1);
    wizard->chOnlineBackup->setChecked(true);
    wizard->rgBackupType->SetItemIndex(1);
    wizard->cbBackupLevel->setCurrentIndex(3);
    for (QCheckBox* box : {wizard->chDeleteExpiredArchivelog, wizard->chAutobackupControlfile,
                           wizard->chBackupControlfile, wizard->chRecreatePfile, wizard->chRecreateTempFiles})
        box->setChecked(false);
    wizard->chUsingCatalog->setChecked(true);
    wizard->edBackupControlfilename->setText("mine.f");
    wizard->rgOS->SetItemIndex(2);
    wizard->edCommand->setText("scp");
    wizard->edRMANUser->setText("BK");
    wizard->edPwd->setText("secret1");
    wizard->edCatPwd->setText("secret2");
    wizard->edCatalogUser->setText("CAT");
    wizard->edCatalogDBName->setText("RCAT");
    wizard->rgRmanExecution->SetItemIndex(1);
    wizard->rgSchedule->SetItemIndex(1);
    wizard->chPeriodically->setChecked(true);
    wizard->seMinutes->setValue(4);
    wizard->seDays->setValue(6);
    wizard->seHours->setValue(5);
    wizard->rgEvery->SetItemIndex(1);
    // The interval is typed after the counts and the preset, because changing those writes the
    // text of the interval. Here it does not match any of them, so it also shows that loading does
    // not let the restored counts overwrite it.
    wizard->edInterval->setText("SYSDATE + 1/12");
    wizard->edName->setText("NIGHT");
    wizard->deNextTime->setDate(QDate(2030, 5, 6));
    wizard->teNextTime->setTime(QTime(7, 8, 9));
    wizard->edFileName->setText(Scripts() + "Mine.op");
    const QString file = Folder.filePath("all.bmt");
    wizard->SaveTemplate(file);
    wizard->close();
    Settle();
    const QString text = ReadText(file);
    const TIniFile saved(file);
    // The preset is stored as three flags of which exactly one is set. Index 1, the hours, gives
    // 0, 1 and 0.
    EXPECT_EQ(saved.ReadString("Schedule", "EveryMinute"), "0");
    EXPECT_EQ(saved.ReadString("Schedule", "EveryHour"), "1");
    EXPECT_EQ(saved.ReadString("Schedule", "EveryDay"), "0");
    EXPECT_FALSE(text.contains("secret1"));
    EXPECT_FALSE(text.contains("secret2"));

    wizard = Open();
    ASSERT_NE(wizard, nullptr);
    // The new wizard may start with a script folder of its own; emptied, the field can get the
    // path only from the template.
    wizard->scbScriptDirectory->clear();
    wizard->LoadTemplate(file);
    EXPECT_EQ(wizard->scbScriptDirectory->text(), Folder.path());
    EXPECT_EQ(wizard->edBackupDirectory->text(), "/bk");
    EXPECT_EQ(wizard->rgBackupUsing->ItemIndex(), 1);
    EXPECT_TRUE(wizard->chOnlineBackup->isChecked());
    EXPECT_EQ(wizard->rgBackupType->ItemIndex(), 1);
    EXPECT_EQ(wizard->cbBackupLevel->currentIndex(), 3);
    for (QCheckBox* box : {wizard->chDeleteExpiredArchivelog, wizard->chAutobackupControlfile,
                           wizard->chBackupControlfile, wizard->chRecreatePfile, wizard->chRecreateTempFiles})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(wizard->chUsingCatalog->isChecked());
    EXPECT_EQ(wizard->edBackupControlfilename->text(), "mine.f");
    EXPECT_EQ(wizard->rgOS->ItemIndex(), 2);
    EXPECT_EQ(wizard->edCommand->text(), "scp");
    EXPECT_EQ(wizard->edRMANUser->text(), "BK");
    // The passwords come back in the clear although the file does not show them, so they are
    // stored in a form that can be reversed and not as a mere check value.
    EXPECT_EQ(wizard->edPwd->text(), "secret1");
    EXPECT_EQ(wizard->edCatPwd->text(), "secret2");
    EXPECT_EQ(wizard->edCatalogUser->text(), "CAT");
    EXPECT_EQ(wizard->edCatalogDBName->text(), "RCAT");
    EXPECT_EQ(wizard->rgRmanExecution->ItemIndex(), 1);
    EXPECT_EQ(wizard->rgSchedule->ItemIndex(), 1);
    EXPECT_TRUE(wizard->chPeriodically->isChecked());
    EXPECT_EQ(wizard->rgEvery->ItemIndex(), 1);
    EXPECT_EQ(wizard->seMinutes->value(), 4);
    EXPECT_EQ(wizard->seHours->value(), 5);
    EXPECT_EQ(wizard->seDays->value(), 6);
    EXPECT_EQ(wizard->edInterval->text(), "SYSDATE + 1/12");
    EXPECT_EQ(wizard->edName->text(), "NIGHT");
    EXPECT_EQ(wizard->deNextTime->date(), QDate(2030, 5, 6));
    EXPECT_EQ(wizard->teNextTime->time(), QTime(7, 8, 9));
    EXPECT_EQ(wizard->edFileName->text(), Scripts() + "Mine.op");

    // A template's data files take the place of the list.
    TIniFile one(file);
    // The count and the first entry are changed in the file. The wizard is already filled, so the
    // single row after loading shows that the list is replaced and not added to, and the file is
    // ticked.
    one.WriteInteger("Additional", "DatafileCount", 1);
    one.WriteString("Additional", "Datafile0", "/u05/only.dbf");
    one.WriteString("Additional", "TblSpace0", "ONLY");
    one.UpdateFile();
    wizard->LoadTemplate(file);
    ASSERT_EQ(wizard->tlDatafiles->topLevelItemCount(), 1);
    EXPECT_EQ(wizard->tlDatafiles->topLevelItem(0)->text(1), "/u05/only.dbf");
    EXPECT_EQ(wizard->tlDatafiles->topLevelItem(0)->text(2), "ONLY");
    EXPECT_EQ(wizard->tlDatafiles->topLevelItem(0)->checkState(0), Qt::Checked);

    // The other presets too.
    for (const int every : {2, 0}) {
        // Both passes save one preset, move the wizard to the hours and load. Without the move the
        // old index would still be there, and the test could not tell whether it was read.
        wizard->rgEvery->SetItemIndex(every);
        wizard->SaveTemplate(file);
        const TIniFile again(file);
        EXPECT_EQ(again.ReadString("Schedule", "EveryMinute"), every == 0 ? "1" : "0") << every;
        EXPECT_EQ(again.ReadString("Schedule", "EveryDay"), every == 2 ? "1" : "0") << every;
        wizard->rgEvery->SetItemIndex(1);
        wizard->LoadTemplate(file);
        EXPECT_EQ(wizard->rgEvery->ItemIndex(), every);
    }
    // The first operating system's choice is read back as well as the others.
    for (const int os : {0, 1}) {
        // The same with the system: the third choice is set before loading, so that reading back
        // index 0 is more than finding the start value.
        wizard->rgOS->SetItemIndex(os);
        wizard->SaveTemplate(file);
        wizard->rgOS->SetItemIndex(2);
        wizard->LoadTemplate(file);
        EXPECT_EQ(wizard->rgOS->ItemIndex(), os) << os;
    }
}

// The state of both wizards before anyone touches them. The fields are listed in tables, and the
// name of the object in the message tells which one differs. The sandbox is of release 9.2, so the
// user-managed method is the one expected at first.
TEST_F(BackupWizard, BothWizardsStartWithTheirDefaults)
{
    TfmOraBackupDatabase* backup = Open();
    ASSERT_NE(backup, nullptr);
    const std::pair<TRadioGroup*, int> backupGroups[] = {{backup->rgBackupUsing, 0}, {backup->rgBackupType, 0},
                                                         {backup->rgOS, 0},          {backup->rgRmanExecution, 0},
                                                         {backup->rgSchedule, 0},    {backup->rgEvery, 0}};
    for (const auto& [group, index] : backupGroups)
        EXPECT_EQ(group->ItemIndex(), index) << group->objectName().toStdString();
    const std::pair<QCheckBox*, bool> backupBoxes[] = {
        {backup->chOnlineBackup, false},         {backup->chDeleteExpiredArchivelog, true},
        {backup->chAutobackupControlfile, true}, {backup->chRecreateTempFiles, true},
        {backup->chRecreatePfile, true},         {backup->chBackupControlfile, true},
        {backup->chUsingCatalog, false},         {backup->chPeriodically, false}};
    for (const auto& [box, checked] : backupBoxes)
        EXPECT_EQ(box->isChecked(), checked) << box->objectName().toStdString();
    const std::pair<QLineEdit*, QString> backupTexts[] = {{backup->edBackupControlfilename, "snap_cf.f"},
                                                          {backup->edCommand, "HOST"},
                                                          {backup->edRMANUser, "RMAN"},
                                                          {backup->edCatalogUser, "RMAN"},
                                                          {backup->edPwd, ""},
                                                          {backup->edCatPwd, ""}};
    for (const auto& [edit, text] : backupTexts)
        EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
    for (QLineEdit* password : {backup->edPwd, backup->edCatPwd})
        EXPECT_EQ(password->echoMode(), QLineEdit::Password) << password->objectName().toStdString();
    for (QLineEdit* edit : {backup->edName, backup->edInterval})
        EXPECT_EQ(edit->maxLength(), 128) << edit->objectName().toStdString();
    // The position in this list is the level itself, Level 0 to Level 4, so the index can be used
    // as the number in INCREMENTAL LEVEL.
    ASSERT_EQ(backup->cbBackupLevel->count(), 5);
    EXPECT_EQ(backup->cbBackupLevel->currentText(), "Level 0");
    EXPECT_EQ(backup->cbBackupLevel->itemText(4), "Level 4");
    // The backup folder is empty in a new wizard, so the first page is not complete yet.
    EXPECT_FALSE(backup->buNext->isEnabled());

    routes::explorer::RestoreDatabase(Database, {});
    auto* restore = FindFormOfClass<TfmOraRestoreDatabase>();
    ASSERT_NE(restore, nullptr);
    const std::pair<TRadioGroup*, int> restoreGroups[] = {
        {restore->rgRestoreUsing, 0}, {restore->rgOS, 0}, {restore->rgControlfile, 0}, {restore->rgRmanExecution, 0}};
    for (const auto& [group, index] : restoreGroups)
        EXPECT_EQ(group->ItemIndex(), index) << group->objectName().toStdString();
    const std::pair<QCheckBox*, bool> restoreBoxes[] = {
        {restore->chOnlineRestore, true},      {restore->chShutdownInst, true},
        {restore->chRecreateTempFiles, true},  {restore->chRecreateInstance, false},
        {restore->chRecreatePwd, false},       {restore->chUsingCatalog, false},
        {restore->chRestoreControlfile, true}, {restore->chRestoreFromOnlineBackup, true}};
    for (const auto& [box, checked] : restoreBoxes)
        EXPECT_EQ(box->isChecked(), checked) << box->objectName().toStdString();
    const std::pair<QLineEdit*, QString> restoreTexts[] = {{restore->edFileName, "Backup.op"},
                                                           {restore->edCommand, "HOST"},
                                                           {restore->edCatalogUser, "RMAN"},
                                                           {restore->edRMANUser, "RMAN"},
                                                           {restore->edSnapshotControlfileName, "snap_cf.f"},
                                                           {restore->edPassword, ""},
                                                           {restore->edTarPwd, ""},
                                                           {restore->edPasswordFilePwd, ""}};
    for (const auto& [edit, text] : restoreTexts)
        EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
    // Both lay out their RMAN script execution in two columns.
    for (TRadioGroup* group : {backup->rgRmanExecution, restore->rgRmanExecution})
        EXPECT_EQ(static_cast<QGridLayout*>(group->layout())->columnCount(), 2)
            << group->window()->objectName().toStdString();
    // The restore names the files alone; both lists are flat.
    EXPECT_TRUE(restore->tlDatafiles->isColumnHidden(2));
    // Neither list has rows below rows, so the space for the expand signs is left out.
    EXPECT_FALSE(restore->tlDatafiles->rootIsDecorated());
    EXPECT_FALSE(backup->tlDatafiles->rootIsDecorated());
    EXPECT_FALSE(restore->tlDatafiles->isColumnHidden(1));
    for (QLineEdit* password : {restore->edPassword, restore->edTarPwd, restore->edPasswordFilePwd})
        EXPECT_EQ(password->echoMode(), QLineEdit::Password) << password->objectName().toStdString();
    EXPECT_FALSE(restore->buNext->isEnabled());
}

TEST_F(BackupWizard, ADatabaseAbove10gIsBackedUpWithRmanAndScheduledOnlyWhereTheSchedulerIs)
{
    // 10.0.0.0.0 marks the limit, and it belongs to the older side: only a release above it is
    // offered RMAN first. The same limit decides about the schedule page and the list of databases
    // that have the scheduler.
    const struct {
        const char* Version;
        int Using;
        bool Schedule;
    } cases[] = {{"9.2.0.1.0", 0, false}, {"10.0.0.0.0", 0, false}, {"10.1.0.2.0", 1, true}};
    for (const auto& test : cases) {
        Sandbox.SetVersion(test.Version);
        Reconnect();
        TfmOraBackupDatabase* wizard = Open();
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->rgBackupUsing->ItemIndex(), test.Using) << test.Version;
        EXPECT_EQ(wizard->cbScheduleDatabase->count() > 0, test.Schedule) << test.Version;
        EXPECT_EQ(wizard->tsScheduleScript->TabVisible(), test.Schedule) << test.Version;
        wizard->close();
        Settle();
    }
}

// A database that already runs with a parameter file needs no new one, so the box is disabled as
// soon as the file is known.
TEST_F(BackupWizard, RecreatingThePfileIsOfferedOnlyWhereTheDatabaseHasNone)
{
    // The pass without the file must come first, because the rule that answers with a path stays
    // in force once it is set.
    for (const bool pfile : {false, true}) {
        if (pfile)
            Sandbox.Answer("v$parameter2", {"NAME", "VALUE"}, {{"ifile", "/u01/app/oracle/dbs/initORCL.ora"}});
        TfmOraBackupDatabase* wizard = OpenWithFolders(3);
        ASSERT_NE(wizard, nullptr);
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
        EXPECT_EQ(wizard->chRecreatePfile->isEnabled(), !pfile);
        wizard->close();
        Settle();
    }
}

/// The restore wizard on the page of the facts, read from an options file of an online backup with its control file.
class RestoreWizard : public BackupWizard {
protected:
    // Writes the options file that the wizard is going to read and then moves on to the page that
    // shows it. The two arguments change what the backup is said to have recorded, which is what
    // the options of the restore depend on. Both data files are chosen, unlike in the test of the
    // whole restore.
    TfmOraRestoreDatabase* OpenOnFacts(bool controlFile = true, bool online = true)
    {
        // Needed before the facts are read, so that the record holds an archive destination, which
        // the restore of an online backup requires.
        AnswerArchiveLogMode();
        TBackupRecord record;
        record.Facts = ReadBackupDatabaseFacts(Database);
        record.OnlineBackup = online;
        record.BackupControlFile = controlFile;
        record.Datafiles = {{true, "/u01/users01.dbf", "USERS"}, {true, "/u01/tools01.dbf", "TOOLS"}};
        WriteBackupOptionsFile(Scripts() + "Backup.op", record);
        routes::explorer::RestoreDatabase(Database, {});
        auto* wizard = FindFormOfClass<TfmOraRestoreDatabase>();
        if (!wizard)
            return nullptr;
        wizard->scbScriptDirectory->setText(Folder.path());
        wizard->edRestoreDirectory->setText("/bk");
        wizard->buNext->click();
        // Not part of the options file. It is filled in here so that the page is complete and
        // tests can take away one entry at a time.
        wizard->edOracleHome->setText("/u01/app/oracle");
        return wizard;
    }
};

TEST_F(RestoreWizard, TheFactsPageNeedsItsNamesTheHomeAndForAnOnlineBackupTheArchiveDestination)
{
    TfmOraRestoreDatabase* wizard = OpenOnFacts();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    EXPECT_EQ(wizard->edInstanceName->text(), "ORCL");
    ASSERT_TRUE(wizard->buNext->isEnabled());
    // Every field is emptied, filled with blanks and then given its old text again, so that at any
    // time one entry alone is missing and the disabled Next can be put down to it.
    for (QLineEdit* required :
         {wizard->edDatabaseName, wizard->edInstanceName, wizard->edOracleHome, wizard->edArchivelogDest}) {
        const QString text = required->text();
        for (const QString blank : {"", "   "}) {
            required->setText(blank);
            EXPECT_FALSE(wizard->buNext->isEnabled())
                << required->objectName().toStdString() << '"' << blank.toStdString() << '"';
        }
        required->setText(text);
        EXPECT_TRUE(wizard->buNext->isEnabled()) << required->objectName().toStdString();
    }
    // The destination is needed for the archived logs of an online backup. With the box unticked
    // there are none to bring back, and the empty field no longer holds up the page.
    wizard->edArchivelogDest->setText(" ");
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->chOnlineRestore->setChecked(false);
    EXPECT_TRUE(wizard->buNext->isEnabled());
    // The data files: at least one of them is ticked.
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsUMDatafiles);
    ASSERT_EQ(wizard->tlDatafiles->topLevelItemCount(), 2);
    wizard->tlDatafiles->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(wizard->buNext->isEnabled());
    wizard->tlDatafiles->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(wizard->buNext->isEnabled());
    wizard->tlDatafiles->topLevelItem(1)->setCheckState(0, Qt::Checked);

    // The options of the service are those of the pages.
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
    // The system is chosen before the box for the instance is ticked. Another order would lose the
    // tick, since changing the system clears it, and the box is available for Windows alone.
    wizard->rgOS->SetItemIndex(1);
    wizard->rgControlfile->SetItemIndex(2);
    wizard->chShutdownInst->setChecked(false);
    wizard->chRecreateTempFiles->setChecked(false);
    wizard->chRecreateInstance->setChecked(true);
    wizard->chRecreatePwd->setChecked(true);
    wizard->edPasswordFilePwd->setText("pw");
    const TRestoreOptions options = wizard->Options();
    EXPECT_EQ(options.ScriptDirectory, Scripts());
    EXPECT_EQ(options.BackupDirectory, "/bk/");
    EXPECT_EQ(options.DatabaseName, "ORCL");
    EXPECT_EQ(options.InstanceName, "ORCL");
    EXPECT_EQ(options.OracleHome, "/u01/app/oracle");
    EXPECT_EQ(options.ControlFileDest, "/u01/control01.ctl");
    EXPECT_FALSE(options.OnlineRestore);
    EXPECT_FALSE(options.ShutdownInstance);
    EXPECT_FALSE(options.UnixCommands);
    EXPECT_TRUE(options.WindowsCommands);
    // The index of the group runs in the order of the enumeration: index 2 is Recreate, index 0
    // leaves the control file as it is.
    EXPECT_EQ(options.ControlFileOption, ControlFileRestore::Recreate);
    EXPECT_FALSE(options.RecreateTemporaryFiles);
    EXPECT_TRUE(options.RecreateInstance);
    EXPECT_TRUE(options.RecreatePasswordFile);
    EXPECT_EQ(options.PasswordFilePassword, "pw");
    // As in the backup, both files are handed over with their ticks, and leaving out the first one
    // is up to the script generator.
    ASSERT_EQ(options.Datafiles.size(), 2);
    EXPECT_FALSE(options.Datafiles[0].Selected);
    EXPECT_TRUE(options.Datafiles[1].Selected);
}

TEST_F(RestoreWizard, TheControlFileIsChosenOnlyWhenTheBackupNamesIt)
{
    // The backup names it, names no control file, or its destination was cleared on the facts page.
    for (const auto& [named, cleared] : {std::pair{true, false}, {false, false}, {true, true}}) {
        // The control file can be restored only when it is known where it belongs. Each of the two
        // other cases breaks this in its own way, one in the file and one on the page.
        const bool known = named && !cleared;
        TfmOraRestoreDatabase* wizard = OpenOnFacts(named);
        ASSERT_NE(wizard, nullptr);
        if (cleared)
            wizard->cbControlfileDest->setCurrentText({});
        // The choice is made before the options page is shown. When the destination is missing,
        // arriving there has to put the choice back to 0 and not merely disable it, because the
        // service reads the index.
        wizard->rgControlfile->SetItemIndex(1);
        wizard->buNext->click();
        wizard->buNext->click();
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
        EXPECT_EQ(wizard->rgControlfile->isEnabled(), known) << named << cleared;
        EXPECT_EQ(wizard->rgControlfile->ItemIndex(), known ? 1 : 0) << named << cleared;
        wizard->close();
        Settle();
    }
}

// The record says that the backup was offline. The box for an online restore follows it although a
// new wizard starts with the box ticked, and so do the options of the service.
TEST_F(RestoreWizard, AnOfflineBackupIsRestoredWithoutRecovery)
{
    TfmOraRestoreDatabase* wizard = OpenOnFacts(true, false);
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    EXPECT_FALSE(wizard->chOnlineRestore->isChecked());
    EXPECT_FALSE(wizard->Options().OnlineRestore);
}

TEST_F(RestoreWizard, TheOptionsEnableTheFieldsThatTheyUse)
{
    TfmOraRestoreDatabase* wizard = OpenOnFacts();
    ASSERT_NE(wizard, nullptr);
    // The group starts at index 0, so each step is a real change of system. The box is ticked
    // before every change, and the last step returns to Windows, where it is enabled again but
    // still has to lose its tick.
    for (const int os : {1, 2, 0, 1}) {
        wizard->chRecreateInstance->setChecked(true);
        wizard->rgOS->SetItemIndex(os);
        EXPECT_EQ(wizard->edCommand->isEnabled(), os == 2) << os;
        EXPECT_EQ(wizard->chRecreateInstance->isEnabled(), os == 1) << os;
        // Another system clears the choice to recreate the instance.
        EXPECT_FALSE(wizard->chRecreateInstance->isChecked()) << os;
    }
    // The same rule as in the backup wizard with other field names: here edPassword belongs to the
    // target and edTarPwd to the catalog.
    const struct {
        bool Catalog;
        int Execution;
        bool Password, CatalogFields, CatalogPassword;
    } rman[] = {{false, 0, false, false, false},
                {false, 2, true, false, false},
                {true, 1, false, true, false},
                {true, 2, true, true, true}};
    for (const auto& test : rman) {
        wizard->chUsingCatalog->setChecked(test.Catalog);
        wizard->rgRmanExecution->SetItemIndex(test.Execution);
        EXPECT_EQ(wizard->edPassword->isEnabled(), test.Password) << test.Catalog << test.Execution;
        EXPECT_EQ(wizard->edCatalogDBName->isEnabled(), test.CatalogFields) << test.Catalog << test.Execution;
        EXPECT_EQ(wizard->edCatalogUser->isEnabled(), test.CatalogFields) << test.Catalog << test.Execution;
        EXPECT_EQ(wizard->edTarPwd->isEnabled(), test.CatalogPassword) << test.Catalog << test.Execution;
    }
    // The name of the snapshot is needed only when the control file does not come from the
    // autobackup.
    EXPECT_FALSE(wizard->edSnapshotControlfileName->isEnabled());
    wizard->chRestoreControlfile->setChecked(false);
    EXPECT_TRUE(wizard->edSnapshotControlfileName->isEnabled());
}

// The two methods share one page but have separate fields. The test names all fields of both and
// expects exactly one group to be shown, so that a field placed in the wrong panel is found.
TEST_F(RestoreWizard, EachWayOfRestoringShowsAllOfItsOptions)
{
    TfmOraRestoreDatabase* wizard = OpenOnFacts();
    ASSERT_NE(wizard, nullptr);
    const QList<QWidget*> copy{wizard->rgOS,
                               wizard->edCommand,
                               wizard->rgControlfile,
                               wizard->chRecreateTempFiles,
                               wizard->chRecreateInstance,
                               wizard->chRecreatePwd,
                               wizard->edPasswordFilePwd};
    const QList<QWidget*> rman{wizard->rgRmanExecution,
                               wizard->chUsingCatalog,
                               wizard->edCatalogDBName,
                               wizard->edCatalogUser,
                               wizard->edTarPwd,
                               wizard->edTargetDBName,
                               wizard->edRMANUser,
                               wizard->edPassword,
                               wizard->chRestoreControlfile,
                               wizard->chRestoreFromOnlineBackup,
                               wizard->edSnapshotControlfileName};
    for (const int using_ : {0, 1}) {
        wizard->rgRestoreUsing->SetItemIndex(using_);
        for (QWidget* field : copy + rman) {
            // A field is shown when it belongs to the group of the chosen method: both comparisons
            // true or both false. The page itself is not the active one, so isVisible() would be
            // false for all of them; isVisibleTo() tells whether a field would be seen if the page
            // were shown.
            const bool shown = copy.contains(field) == (using_ == 0);
            EXPECT_TRUE(wizard->tsOptions->isAncestorOf(field)) << field->objectName().toStdString();
            EXPECT_EQ(field->isVisibleTo(wizard->tsOptions), shown) << field->objectName().toStdString() << using_;
        }
    }
}

// With RMAN the wizard does not read an options file: the pages of facts and data files are
// hidden, and the first page leads straight to the options. No file is written before this test,
// so the wizard would have nothing to read there.
TEST_F(RestoreWizard, WithRmanTheOptionsFollowTheFirstPageAndNameTheTarget)
{
    routes::explorer::RestoreDatabase(Database, {});
    auto* wizard = FindFormOfClass<TfmOraRestoreDatabase>();
    ASSERT_NE(wizard, nullptr);
    wizard->scbScriptDirectory->setText(Folder.path());
    wizard->edRestoreDirectory->setText("/bk");
    wizard->rgRestoreUsing->SetItemIndex(1);
    EXPECT_FALSE(wizard->tsAdditionalSettings->TabVisible());
    EXPECT_FALSE(wizard->tsUMDatafiles->TabVisible());
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
    EXPECT_TRUE(wizard->paRmanOptions->isVisibleTo(wizard));
    EXPECT_FALSE(wizard->paUMOptions->isVisibleTo(wizard));
    // The name of the target is suggested from the chosen database, as no options file supplies
    // one.
    EXPECT_EQ(wizard->edTargetDBName->text(), "ORCL");
    wizard->edRMANUser->setText("BK");
    wizard->edPassword->setText("secretTarget");
    wizard->chUsingCatalog->setChecked(true);
    wizard->edCatalogDBName->setText("RCAT");
    wizard->edCatalogUser->setText("CAT");
    wizard->edTarPwd->setText("secretCatalog");
    wizard->rgRmanExecution->SetItemIndex(2);
    wizard->chRestoreControlfile->setChecked(false);
    wizard->chRestoreFromOnlineBackup->setChecked(false);
    wizard->edSnapshotControlfileName->setText("mine.f");
    const TRestoreOptions options = wizard->Options();
    // Every value set above differs from the start value of its field, so one that was not carried
    // over cannot pass by chance.
    EXPECT_EQ(options.RestoreUsing, 1);
    EXPECT_EQ(options.TargetDatabase, "ORCL");
    EXPECT_EQ(options.Rman.User, "BK");
    EXPECT_EQ(options.Rman.TargetPassword, "secretTarget");
    EXPECT_TRUE(options.Rman.UseCatalog);
    EXPECT_EQ(options.Rman.CatalogDatabase, "RCAT");
    EXPECT_EQ(options.Rman.CatalogUser, "CAT");
    EXPECT_EQ(options.Rman.CatalogPassword, "secretCatalog");
    EXPECT_EQ(options.RunScript, 2);
    EXPECT_FALSE(options.RestoreControlFileFromAutobackup);
    EXPECT_FALSE(options.RestoreFromOnlineBackup);
    EXPECT_EQ(options.SnapshotControlFileName, "mine.f");

    // A template brings every option back, the passwords deciphered, and holds none in the clear.
    wizard->rgOS->SetItemIndex(2);
    wizard->edCommand->setText("scp");
    wizard->chOnlineRestore->setChecked(false);
    wizard->chShutdownInst->setChecked(false);
    wizard->chRecreatePwd->setChecked(false);
    wizard->chRecreateTempFiles->setChecked(false);
    // These two fields lie on a page that RMAN hides. The template keeps them all the same, so
    // that switching the method after loading does not lose them.
    wizard->edServerVersion->setText("9.2.0.1.0");
    wizard->edOracleHome->setText("/u01/app/oracle");
    const QString file = Folder.filePath("all.rmt");
    wizard->SaveTemplate(file);
    wizard->close();
    Settle();
    const QString text = ReadText(file);
    EXPECT_FALSE(text.contains("secretTarget"));
    EXPECT_FALSE(text.contains("secretCatalog"));
    routes::explorer::RestoreDatabase(Database, {});
    wizard = FindFormOfClass<TfmOraRestoreDatabase>();
    ASSERT_NE(wizard, nullptr);
    // The new form starts with its defaults, so what is compared below can only come from the
    // file.
    wizard->LoadTemplate(file);
    EXPECT_EQ(wizard->rgRestoreUsing->ItemIndex(), 1);
    EXPECT_EQ(wizard->scbScriptDirectory->text(), Folder.path());
    EXPECT_EQ(wizard->edRestoreDirectory->text(), "/bk");
    EXPECT_EQ(wizard->edServerVersion->text(), "9.2.0.1.0");
    EXPECT_EQ(wizard->edOracleHome->text(), "/u01/app/oracle");
    EXPECT_EQ(wizard->rgOS->ItemIndex(), 2);
    EXPECT_EQ(wizard->edCommand->text(), "scp");
    for (QCheckBox* box :
         {wizard->chOnlineRestore, wizard->chShutdownInst, wizard->chRecreatePwd, wizard->chRecreateTempFiles,
          wizard->chRecreateInstance, wizard->chRestoreControlfile, wizard->chRestoreFromOnlineBackup})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(wizard->chUsingCatalog->isChecked());
    EXPECT_EQ(wizard->edTargetDBName->text(), "ORCL");
    EXPECT_EQ(wizard->edRMANUser->text(), "BK");
    EXPECT_EQ(wizard->edPassword->text(), "secretTarget");
    EXPECT_EQ(wizard->edTarPwd->text(), "secretCatalog");
    EXPECT_EQ(wizard->edCatalogUser->text(), "CAT");
    EXPECT_EQ(wizard->edCatalogDBName->text(), "RCAT");
    EXPECT_EQ(wizard->rgRmanExecution->ItemIndex(), 2);
    EXPECT_EQ(wizard->edSnapshotControlfileName->text(), "mine.f");
}

// The wizard connects the database when it needs it and has to leave it as it was: going back to
// the first page closes a connection that the wizard opened, and leaves one of the user alone.
TEST_F(BackupWizard, ADatabaseThatTheWizardConnectedIsDisconnectedOnTheWayBackToTheFirstPage)
{
    for (const bool connectedBefore : {false, true}) {
        if (!connectedBefore)
            Database.Disconnect();
        ASSERT_EQ(Database.IsConnected(), connectedBefore);
        TfmOraBackupDatabase* wizard = OpenWithFolders(1);
        ASSERT_NE(wizard, nullptr);
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
        EXPECT_TRUE(Database.IsConnected());
        wizard->buBack->click();
        EXPECT_EQ(Database.IsConnected(), connectedBefore) << connectedBefore;
        // Only once: the next way back finds it as the user left it.
        wizard->buNext->click();
        // The second round goes one page further and comes back in two steps, so the connection is
        // made and released again instead of being remembered as already dealt with.
        wizard->buNext->click();
        wizard->buBack->click();
        wizard->buBack->click();
        EXPECT_EQ(Database.IsConnected(), connectedBefore) << connectedBefore;
        wizard->close();
        Settle();
        // The second pass expects a connected database, while the first one leaves it
        // disconnected.
        if (!Database.IsConnected())
            Database.Connect();
    }
}

TEST_F(BackupWizard, TheWizardClosesAfterASuccessfulRunWhenAskedAndRemembersIt)
{
    // Four steps lead to the finish on release 9.2: settings of the database, data files, options
    // and then the last page.
    TfmOraBackupDatabase* wizard = OpenWithFolders(4);
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(wizard->cbCloseWizard->isChecked());
    wizard->cbCloseWizard->setChecked(true);
    // QPointer becomes null by itself when the form is destroyed, so it can be asked after the
    // wizard is gone. The plain pointer must not be used from the start of the run on.
    QPointer<TfmOraBackupDatabase> closing = wizard;
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    // The wizard goes away with the run's end: it is only watched from outside.
    wizard->StartRun();
    EXPECT_TRUE(WaitFor([&] { return closing.isNull(); }));

    // The choice stays; a run that fails keeps the wizard open with it.
    wizard = OpenWithFolders(0);
    // A new wizard has the box ticked, so the choice was stored outside the form when the first
    // one was closed.
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->cbCloseWizard->isChecked());
    // The script folder is again a plain file, so writing the scripts fails and the run with it.
    QFile blocker(Folder.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    wizard->scbScriptDirectory->setText(blocker.fileName());
    for (int page = 0; page < 4; ++page)
        wizard->buNext->click();
    // The options file goes elsewhere, so that the scripts alone fail.
    wizard->edFileName->setText(Folder.filePath("Backup.op"));
    closing = wizard;
    wizard->StartRun();
    EXPECT_TRUE(WaitFor([&] { return closing.isNull() || !closing->IsWorking(); }));
    // Closing takes effect only when events are handled. Letting them run first makes sure that a
    // wizard that was going to close would already be gone when the next line looks.
    Settle();
    ASSERT_FALSE(closing.isNull());
    EXPECT_FALSE(wizard->RunSucceeded);
    EXPECT_TRUE(wizard->isVisible());
    // The choice is remembered beyond this form. It is set back, so that the wizards of later
    // tests do not close after their run.
    wizard->cbCloseWizard->setChecked(false);
}

TEST_F(BackupWizard, AModalWizardOffersItsTemplatesOnlyWhenAskedAndOtherwiseSavesOne)
{
    // In the two modes the wizard is opened for different purposes: 10 shows the button for the
    // templates, 1 hides it and lets the wizard do nothing but save a template.
    for (const int mode : {10, 1}) {
        TDialogScript script;
        // RunBackupWizard() returns only when the window is closed, so what is to be done in the
        // window is handed over beforehand. The checks run while it is open, and Cancel ends it
        // without a template being saved, which is why the file name in the result is empty.
        script.Expect<TfmOraBackupDatabase>([&](TDriver& dialog) {
            auto& wizard = dynamic_cast<TfmOraBackupDatabase&>(dialog.Window());
            EXPECT_EQ(wizard.bTemplates->isVisible(), mode == 10) << mode;
            EXPECT_EQ(wizard.IsTemplateOnly(), mode == 1) << mode;
            dialog.Click("buCancel");
        });
        const TServiceRunResult result = RunBackupWizard(&Database, mode, {});
        EXPECT_TRUE(script.IsDone()) << mode;
        EXPECT_TRUE(result.SavedTemplateFileName.isEmpty()) << mode;
    }
}

TEST_F(BackupWizard, AMissingTemplateIsShownToTheUserOfAShownWizardAndOnlyLoggedInASilentRun)
{
    const QString missing = Folder.filePath("missing.bmt");
    TDialogScript script;
    script.ExpectMessage("Could not find the template file " + missing);
    // The same missing file is given to both ways of running. The shown wizard opens a message
    // that the script answers; the silent one must open none, since nobody could close it, and
    // puts the text into its log.
    const TServiceRunResult shown = RunBackupWizard(&Database, 10, missing);
    EXPECT_TRUE(script.IsDone());
    EXPECT_FALSE(shown.Succeeded);
    const TServiceRunResult silent = RunBackupWizard(&Database, 0, missing);
    EXPECT_FALSE(silent.Succeeded);
    EXPECT_TRUE(silent.Log.contains("Could not find the template file")) << silent.Log.toStdString();
}

using GalleryBackupWizard = BackupWizard;

// Makes pictures of the pages and checks little else. The alias gives these tests a suite name of
// their own, so they can be chosen or left out by name while using the same fixture.
TEST_F(GalleryBackupWizard, Pages)
{
    AnswerArchiveLogMode();
    TfmOraBackupDatabase* wizard = OpenWithFolders(1);
    ASSERT_NE(wizard, nullptr);
    // On release 9.2 the schedule page is hidden. It is made visible here, so that the series of
    // pictures includes it.
    wizard->tsScheduleScript->SetTabVisible(true);
    SavePages(*wizard, "services-backup");
    // The options page has a second set of fields for RMAN, which the series above does not show,
    // so it is pictured on its own.
    wizard->rgBackupUsing->SetItemIndex(1);
    wizard->pcWizard->SetActivePage(wizard->tsOptions);
    SavePicture(*wizard, "services-backup-rman");
    wizard->close();
    routes::explorer::RestoreDatabase(Database, {});
    auto* restore = FindFormOfClass<TfmOraRestoreDatabase>();
    ASSERT_NE(restore, nullptr);
    SavePages(*restore, "services-restore");
    restore->rgRestoreUsing->SetItemIndex(1);
    restore->pcWizard->SetActivePage(restore->tsOptions);
    SavePicture(*restore, "services-restore-rman");
}

TEST_F(BackupWizard, RmanChosenBeforeTheReleaseIsKnownKeepsTheAutobackupOfTheControlfile)
{
    // A database registered but never connected has no release yet; it is not taken for release 8.
    Database.Disconnect();
    // The value 0 stands for a release that is not known yet. Taken as a number it lies below the
    // limit of release 8, so the wizard has to treat it apart or choosing RMAN would clear the
    // autobackup.
    Database.ServerVersion = 0;
    TfmOraBackupDatabase* wizard = OpenWithFolders(0);
    ASSERT_NE(wizard, nullptr);
    wizard->rgBackupUsing->SetItemIndex(1);
    EXPECT_TRUE(wizard->chAutobackupControlfile->isChecked());
    // Without the user-managed settings, the data-file page follows the first.
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsUMDatafiles);
    // The step forward connected the database, and the release is known now: 9.2.0.1.0 as 92010.
    // The autobackup is therefore enabled, and its tick has survived from before the connection.
    EXPECT_EQ(Database.ServerVersion.Get(), 92010);
    EXPECT_TRUE(wizard->paRmanDatafiles->isVisibleTo(wizard));
    EXPECT_TRUE(wizard->chAutobackupControlfile->isEnabled());
    EXPECT_TRUE(wizard->chAutobackupControlfile->isChecked());
    wizard->close();
    Settle();
}

} // namespace
} // namespace quillon::test
