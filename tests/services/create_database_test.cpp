/*
 * Tests the generator that turns database settings into a parameter file, an SQL script and a
 * shell or batch file, and the wizard and dialogs that collect those settings. The generator tests
 * fill a settings struct by hand, change what the case is about and compare the resulting text,
 * mostly in memory; a few write the files to a temporary folder, and some run the shell lines with
 * sh. The form tests drive controls by their object names and read back rows or settings. A modal
 * dialog is answered by a script that must be queued before the call that opens it, since that
 * call returns only when the dialog closes. One test joins both halves, from the explorer route
 * through the wizard's pages to the files on disk.
 */
#include "metadata/support/grammar.h"
#include "server/explorer_routes.h"
#include "server/server.h"
#include "services/createdb/create_database_dialogs.h"
#include "services/createdb/create_database_wizard.h"
#include "services/windows.h"
#include "shell/support/shell_test.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace quillon {
namespace {

using namespace test;

/// The rows that the wizard holds for a Unix database of the version.
TCreateDatabaseSettings UnixSettings(int version = 4)
{
    // What is not set here keeps the struct's own default, among it the template, the target
    // system, the character sets and the archive mode. Several expected texts below depend on
    // those defaults too.
    TCreateDatabaseSettings s;
    // Both names are TEST, so file names such as initTEST.ora and paths come out alike whichever
    // of the two the generator takes. A test that has to tell them apart must change one.
    s.Sid = s.DatabaseName = "TEST";
    s.OracleBase = "/u01/app/oracle";
    s.OracleHome = "/u01/app/oracle/product/10.2.0";
    // The version is an ordinal, not a release number: 0 gives compatible = 8.1.7, and 4 already
    // gets the lines that start with Version10, such as SYSAUX.
    s.Version = version;
    // Version 0 has no automatic undo, so its script creates rollback segments instead. A test may
    // clear the flag afterwards to get the same for a newer version.
    s.UseUndo = version > 0;
    // Names in braces are filled in by the generator with the settings themselves: this one
    // becomes /u01/app/oracle/oradata/TEST/archive. The $ names in the file names below are
    // different, they reach the SQL script as they stand.
    s.ArchivelogDestination = "{ORACLE_BASE}/oradata/{DB_NAME}/archive";
    s.CoreDumps = "{ORACLE_BASE}/admin/{DB_NAME}/cdump";
    s.BackgroundTrace = "{ORACLE_BASE}/admin/{DB_NAME}/bdump";
    s.UserTrace = "{ORACLE_BASE}/admin/{DB_NAME}/udump";
    // Only name, size and file are given, so the storage fields keep the defaults of the row.
    // Sizes count megabytes: 200 is written as "size 200M".
    const auto row = [](const char* name, qint64 size, const char* file) {
        return TTablespaceRow{
            .Name = name, .Size = size, .FileName = QString("$ORACLE_BASE/oradata/$ORACLE_SID/") + file};
    };
    // Tests reach into this list by position: 0 is SYSTEM, 2 SYSAUX, 3 TEMP and 4 TOOLS. The
    // refusal cases further down break if the order changes.
    s.Tablespaces = {row("SYSTEM", 200, "system01.dbf"), row("UNDO", 32, "rbs01.dbf"),
                     row("SYSAUX", 32, "sysaux01.dbf"), row("TEMP", 32, "temp01.dbf"), row("TOOLS", 32, "tools01.dbf")};
    // Two logs are the smallest number that shows the separator: the first line of the logfile
    // clause ends in a comma and the last does not.
    s.RedoLogs = {{"$ORACLE_BASE/oradata/$ORACLE_SID/redo_log01.dbf", 8},
                  {"$ORACLE_BASE/oradata/$ORACLE_SID/redo_log02.dbf", 8}};
    // Unlike the rows above, this path is built on the database name and not on the SID, because a
    // standby's scripts set ORACLE_DBNAME and two separate SIDs but no ORACLE_SID.
    s.StandbyArchiveDestination = "$ORACLE_BASE/oradata/$ORACLE_DBNAME/STANDBY_ARCH";
    // The parameters are taken from the template set at this moment. A test that switches the
    // template later keeps these values unless it assigns new ones.
    s.Parameters = TTemplateParameters::Defaults(s.Template);
    return s;
}

// Runs the generator in memory and indexes the result by file name, so keys() comes back sorted
// and nothing is written to disk. Settings that the generator refuses make this throw EError. A
// name that was not generated reads as an empty string through value().
QMap<QString, QString> FilesOf(const TCreateDatabaseSettings& settings)
{
    // The contents are decoded as UTF-8 but otherwise untouched, so CR and LF are still there for
    // the checks of line ends.
    QMap<QString, QString> files;
    for (const TGeneratedFile& file : MakeCreateDatabaseFiles(settings))
        files[file.FileName] = QString::fromUtf8(file.Content);
    return files;
}

/// The SQL of a script without the SQL*Plus commands, which the grammar does not know.
QString SqlOf(const QString& script)
{
    QStringList sql;
    // The pattern is tried on one line at a time, so ^ needs no multiline option. "startup nomount
    // pfile=..." is dropped while "create spfile=..." stays, because only the start of the line
    // counts. The words without a trailing blank, shutdown and exit, match as prefixes, since they
    // stand alone on their lines.
    static const QRegularExpression command(R"(^(set |spool |startup |@|shutdown|exit|HOST ))",
                                            QRegularExpression::CaseInsensitiveOption);
    // The SQL scripts end their lines in CRLF for both systems. Splitting on the pair keeps a
    // stray CR out of the joined text.
    for (const QString& line : script.split("\r\n")) {
        if (!command.match(line).hasMatch())
            sql << line;
    }
    return sql.join('\n');
}

// Writes the script to a temporary file and has two programs read it without running it: bash -n
// only parses, and shellcheck judges it as plain sh, leaving out findings below the level info.
// The first program that objects ends the check, and its output becomes the failure text.
testing::AssertionResult PassesShellChecks(const QString& script)
{
    // The folder is removed with everything in it when the function returns, so both programs have
    // to be finished by then.
    QTemporaryDir folder;
    const QString path = WriteBytes(folder.filePath("script.sh"), script.toUtf8());
    for (const auto& [program, arguments] : {std::pair<QString, QStringList>{"bash", {"-n", path}},
                                             {"shellcheck", {"--shell=sh", "--severity=info", path}}}) {
        QProcess process;
        process.start(program, arguments);
        // waitForFinished returns false when the program cannot be started as well as after 30
        // seconds, so a machine without bash or shellcheck fails here rather than skipping the
        // check. The exit code is looked at second, as it means something only once the process
        // has ended.
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return testing::AssertionFailure() << program << ": " << process.readAllStandardOutput().toStdString()
                                               << process.readAllStandardError().toStdString();
    }
    return testing::AssertionSuccess();
}

// Compares the complete file, so a missing section, a changed order or a changed blank line shows
// up. Version 0 makes it the shortest form: there is no db_cache_size, no PGA target and no undo
// section.
TEST(CreateDatabaseScripts, TheParameterFileOfAnOldWindowsDatabaseIsTheTemplatesText)
{
    // UnixSettings fills in Unix paths, so the base and the three dump folders are replaced below
    // along with the system. The control file paths in the expected text are built from the new
    // base.
    TCreateDatabaseSettings s = UnixSettings(0);
    s.System = TargetSystem::Windows;
    s.OracleBase = R"(C:\oracle)";
    // The placeholders in these three lines are spelled in different case, {db_name}, {DB_NAME}
    // and {Oracle_Base}, and all of them have to be replaced.
    s.CoreDumps = R"({ORACLE_BASE}\admin\{db_name}\cdump)";
    s.BackgroundTrace = R"({ORACLE_BASE}\admin\{DB_NAME}\bdump)";
    s.UserTrace = R"({Oracle_Base}\admin\{DB_NAME}\udump)";
    // Section titles are framed by 43 signs and the title of the file by 78. The lengths are part
    // of the compared text.
    const QString h43(43, '#'), h78(78, '#');
    // The file gives sizes in bytes while the settings hold larger units: a block of 8 KB is 8192,
    // a sort area of 512 KB is 524288 and a shared pool of 48 MB is 50331648. The two empty
    // strings at the end make the text close with one blank line, because join puts a CRLF before
    // each of them.
    const QString expected = QStringList{h78,
                                         "# Database initialization file built by Kesh Quillon for Oracle",
                                         h78,
                                         "",
                                         h43,
                                         "# Cache and I/O",
                                         h43,
                                         "db_block_size = 8192",
                                         "db_file_multiblock_read_count = 16",
                                         h43,
                                         "# Database Identification",
                                         h43,
                                         "db_name = TEST",
                                         "compatible = 8.1.7",
                                         "",
                                         h43,
                                         "# Diagnostics and Statistics",
                                         h43,
                                         R"(background_dump_dest = C:\oracle\admin\TEST\bdump)",
                                         R"(user_dump_dest = C:\oracle\admin\TEST\udump)",
                                         R"(core_dump_dest = C:\oracle\admin\TEST\cdump)",
                                         "timed_statistics = TRUE",
                                         "",
                                         h43,
                                         "# Security and Auditing",
                                         h43,
                                         "remote_login_passwordfile = exclusive",
                                         "",
                                         h43,
                                         "# File Configuration",
                                         h43,
                                         R"(control_files = ("C:\oracle\oradata\TEST\control_01.ctl", )"
                                         R"("C:\oracle\oradata\TEST\control_02.ctl"))",
                                         "",
                                         h43,
                                         "# Processes and Sessions and SGA memory use",
                                         h43,
                                         "processes = 150",
                                         "cpu_count = 1",
                                         "log_buffer = 4194304",
                                         "",
                                         h43,
                                         "# Pools",
                                         h43,
                                         "java_pool_size = 33554432",
                                         "large_pool_size = 8388608",
                                         "shared_pool_size = 50331648",
                                         "",
                                         h43,
                                         "# Sort, Hash Joins, Bitmap Indexes",
                                         h43,
                                         "sort_area_size = 524288",
                                         "",
                                         h43,
                                         "# Optimizer",
                                         h43,
                                         "hash_join_enabled = TRUE",
                                         "query_rewrite_enabled = FALSE",
                                         "star_transformation_enabled = FALSE",
                                         "",
                                         ""}
                                 .join("\r\n");
    EXPECT_EQ(FilesOf(s).value("initTEST.ora"), expected);
}

// Goes through the parts that come and go: first version 4 with undo and archiving, then version 0
// on Windows, and last version 4 with the undo box cleared.
TEST(CreateDatabaseScripts, SectionsFollowTheVersionTheUndoAndTheArchiveMode)
{
    // Version 4 has the undo flag set by UnixSettings, so this first part covers automatic undo;
    // archiving, which is off by default, is switched on for it.
    TCreateDatabaseSettings s = UnixSettings(4);
    s.Archivelog = true;
    // The PGA of the memory page, not the one of the template's parameters.
    s.Pga = 64;
    // The PGA counts megabytes, so the 64 set above has to come out as 64 * 1048576 = 67108864.
    const QString init = FilesOf(s).value("initTEST.ora");
    // The fragment runs on to the blank line and the # of the next section. That proves the
    // section holds these three parameters and no fourth one.
    EXPECT_THAT(init, Contains("# Archive\r\n" + QString(43, '#')
                               + "\r\nlog_archive_dest_1 = 'LOCATION=/u01/app/oracle/oradata/TEST/archive'\r\n"
                                 "log_archive_format = %t_%s.dbf\r\nlog_archive_start = true\r\n\r\n#"));
    // The cache is 24 MB, 24 * 1048576 = 25165824, and follows the multiblock count as the last
    // line of its section.
    EXPECT_THAT(init, Contains("db_file_multiblock_read_count = 16\r\ndb_cache_size = 25165824\r\n\r\n#"));
    // Undo retention counts seconds, so 10800 is three hours. The tablespace named here has to be
    // the one that the CREATE DATABASE statement makes for undo.
    EXPECT_THAT(init, Contains("undo_management = AUTO\r\nundo_retention = 10800\r\nundo_tablespace = UNDO\r\n\r\n#"));
    EXPECT_THAT(init, Contains("\r\npga_aggregate_target = 67108864\r\nsort_area_size = 524288\r\n"));
    // The line break in front matters: "hash_join_enabled" is also found inside
    // "_hash_join_enabled", so only the start of the line tells the two spellings apart.
    EXPECT_THAT(init, Contains("\r\n_hash_join_enabled = TRUE\r\n"));
    EXPECT_THAT(init, Contains(R"(control_files = ("/u01/app/oracle/oradata/TEST/control_01.ctl", )"));

    const QString sql = FilesOf(s).value("CreateTEST.sql");
    // The row UNDO gets no statement of its own but turns into the undo clause of CREATE DATABASE,
    // with its file and its size of 32M.
    EXPECT_THAT(sql,
                Contains("CREATE DATABASE TEST\r\n  controlfile reuse\r\n  undo tablespace undo\r\n"
                         "  datafile '$ORACLE_BASE/oradata/$ORACLE_SID/rbs01.dbf' size 32M reuse\r\n  ARCHIVELOG\r\n"));
    // The SYSTEM row comes first in the list but last in the statement, where its datafile clause
    // carries the closing semicolon. SYSAUX has to stand before it, still inside the same
    // statement.
    EXPECT_THAT(sql, Contains("  logfile\r\n    '$ORACLE_BASE/oradata/$ORACLE_SID/redo_log01.dbf' size 8M reuse, \r\n"
                              "    '$ORACLE_BASE/oradata/$ORACLE_SID/redo_log02.dbf' size 8M reuse\r\n"
                              "  SYSAUX DATAFILE '$ORACLE_BASE/oradata/$ORACLE_SID/sysaux01.dbf' size 32M reuse\r\n"
                              "  datafile '$ORACLE_BASE/oradata/$ORACLE_SID/system01.dbf' size 200M reuse;\r\n"));
    // With automatic undo there is nothing left for rollback segments to do, so neither the
    // temporary one nor the numbered ones may appear.
    EXPECT_THAT(sql, testing::Not(Contains("rollback segment")));

    // Starting again from fresh settings drops the archiving and the PGA of the first part. Only
    // the system is switched, so OracleHome keeps its Unix path.
    s = UnixSettings(0);
    s.System = TargetSystem::Windows;
    const QString old = FilesOf(s).value("CreateTEST.sql");
    EXPECT_THAT(old, Contains("  NOARCHIVELOG\r\n"));
    // SYSAUX is left out even though the list of rows still holds it: the version decides, not the
    // presence of the row.
    EXPECT_THAT(old, testing::Not(Contains("SYSAUX")));
    EXPECT_THAT(old, testing::Not(Contains("create spfile")));
    // The RBS file is named with Windows variables and backslashes although the settings above
    // hold Unix names. Its size is 8M and not the 32M of the UNDO row.
    EXPECT_THAT(old,
                Contains("create tablespace RBS\r\ndatafile '%ORACLE_BASE%\\oradata\\%ORACLE_SID%\\rbs01.dbf' size "
                         "8M reuse\r\n"));
    // The segments run from rbs0 to rbs10, which makes eleven. The pattern asks for digits and a
    // blank after rbs, so the temporary rbs_tmp is not counted.
    EXPECT_EQ(old.count(QRegularExpression("create public rollback segment rbs[0-9]+ ")), 11);
    // A segment that is only created stays offline, so each of the eleven needs its own statement
    // to bring it online.
    for (int segment = 0; segment <= 10; ++segment)
        EXPECT_THAT(old, Contains(Format("\r\nalter rollback segment rbs%d online;\r\n", segment)));
    // The temporary segment is dropped before the catalog scripts are run. The path mixes both
    // kinds of slash because the home is still the Unix one and the generator adds its own part
    // with backslashes.
    EXPECT_THAT(old, Contains("drop rollback segment rbs_tmp;\r\n\r\n\r\n@\"/u01/app/oracle/product/10.2.0\\rdbms\\"
                              "admin\\catalog.sql\""));
    // The script shuts the instance down and leaves SQL*Plus, and the text ends in a line break
    // after exit.
    EXPECT_TRUE(old.endsWith("\r\nshutdown\r\nexit\r\n"));

    // Without the undo box a newer release, too, gets the temporary segment and the RBS tablespace that its eleven
    // rollback segments are created in, and no undo section in its parameter file.
    s = UnixSettings(4);
    // Only the flag changes here; the UNDO row stays in the list and must not bring back the undo
    // clause.
    s.UseUndo = false;
    const QMap<QString, QString> files = FilesOf(s);
    const QString noUndo = files.value("CreateTEST.sql");
    // The temporary segment is put into SYSTEM, the tablespace that CREATE DATABASE itself makes
    // and that therefore exists before RBS does.
    EXPECT_THAT(noUndo, Contains("create public rollback segment rbs_tmp tablespace SYSTEM\r\n"));
    EXPECT_THAT(noUndo, Contains("create tablespace RBS\r\ndatafile '$ORACLE_BASE/oradata/$ORACLE_SID/rbs01.dbf' "
                                 "size 8M reuse\r\n"));
    // The same count as for version 0, so the undo flag alone leads to the rollback segments,
    // whatever the version.
    EXPECT_EQ(noUndo.count(QRegularExpression("create public rollback segment rbs[0-9]+ ")), 11);
    EXPECT_THAT(noUndo, testing::Not(Contains("undo tablespace")));
    EXPECT_THAT(files.value("initTEST.ora"), testing::Not(Contains("undo_management")));
}

// Each of these lines comes from the release that first has it on, at that release and after it.
TEST(CreateDatabaseScripts, EachReleaseGetsTheLinesOfTheReleasesBeforeIt)
{
    // Each entry gives a file, the start of a line and the first version that has it. The line
    // break in front ties the text to the start of a line. The lowest value is 1, so each line has
    // at least one version, 0, where it must be missing.
    const struct {
        const char* File;
        const char* Line;
        int From;
    } lines[] = {{"initTEST.ora", "\r\ndb_cache_size = ", 1},
                 {"initTEST.ora", "\r\npga_aggregate_target = ", 1},
                 {"initTEST.ora", "\r\n_hash_join_enabled = ", Version10},
                 {"CreateTEST.sql", "\r\ncreate spfile=", 1},
                 {"CreateTEST.sql", "\r\n  SYSAUX DATAFILE ", Version10}};
    // The loop runs one step past Version10, to show that a line stays once it has come in and is
    // not bound to one single version.
    for (int version = 0; version <= Version10 + 1; ++version) {
        const QMap<QString, QString> files = FilesOf(UnixSettings(version));
        for (const auto& [file, line, from] : lines)
            EXPECT_EQ(files.value(file).contains(line), version >= from) << version << line;
        // The plain spelling of this parameter ends exactly where the one with the underscore
        // begins, so a file has one of the two and never both.
        EXPECT_EQ(files.value("initTEST.ora").contains("\r\nhash_join_enabled = "), version < Version10) << version;
    }
}

TEST(CreateDatabaseScripts, StorageClausesLeaveOutWhatIsNotGiven)
{
    // Each case has a row and a piece of the statement expected for it. Between them they show
    // that a missing size becomes 32M, a quote in a file name is doubled, a name with a blank is
    // put into double quotes, and the words default storage appear only when at least one value is
    // left to write.
    const struct {
        TTablespaceRow Row;
        QString Statement;
    } cases[] = {
        {{.Name = "DATA", .FileName = "d.dbf"},
         "create tablespace DATA\r\ndatafile 'd.dbf' size 32M reuse\r\nlogging;"},
        // The tablespace dialog's first values: minimum and maximum extents 0 are no values either.
        {{.Name = "DATA", .FileName = "d.dbf", .MinExtents = "0", .MaxExtents = "0"}, "logging;"},
        {{.Name = "DATA",
          .FileName = "it's.dbf",
          .InitialExtent = "64K",
          .NextExtent = "DEFAULT",
          .PercentIncrease = "10",
          .MinExtents = "2",
          .MaxExtents = "100"},
         "datafile 'it''s.dbf' size 32M reuse\r\nlogging default storage (initial 64K pctincrease 10 minextents 2 "
         "maxextents 100);"},
        {{.Name = "data 2", .FileName = "d.dbf", .PercentIncrease = "DEFAULT"}, "create tablespace \"data 2\"\r\n"},
        // A whole number is written as its number, and any spelling of 0 is none.
        {{.Name = "DATA", .FileName = "d.dbf", .PercentIncrease = "010", .MinExtents = "00"},
         "logging default storage (pctincrease 10);"},
    };
    for (const auto& test : cases) {
        TCreateDatabaseSettings s = UnixSettings();
        // The row goes after TOOLS, so it takes the path of an ordinary tablespace and not that of
        // SYSTEM, UNDO, SYSAUX or TEMP.
        s.Tablespaces << test.Row;
        EXPECT_THAT(FilesOf(s).value("CreateTEST.sql"), Contains(test.Statement)) << test.Statement;
    }
    TCreateDatabaseSettings s = UnixSettings();
    // Storage values stand in the clause without quotes, so a text that closes the bracket and
    // starts a new statement has to be refused. It is not escaped: generating the files throws.
    s.Tablespaces << TTablespaceRow{.Name = "X", .FileName = "x", .InitialExtent = "64K); drop user sys"};
    EXPECT_THROW(FilesOf(s), EError);
}

// Feeds the generated text to judges that know nothing of the templates: bash and shellcheck for
// the shell scripts, the Oracle grammar for the SQL. This finds mistakes that a comparison with a
// fixed text would repeat.
TEST(CreateDatabaseScripts, ScriptsPassTheOutsideCheckers)
{
    // The SQL is only collected in the loops and parsed at the end, where one list of exceptions
    // serves all of it.
    QStringList sql;
    for (const bool windows : {false, true}) {
        // The three versions take different paths: 0 has rollback segments, 2 has undo but no
        // SYSAUX, and 4 has both undo and SYSAUX.
        for (const int version : {0, 2, 4}) {
            TCreateDatabaseSettings s = UnixSettings(version);
            s.System = windows ? TargetSystem::Windows : TargetSystem::Unix;
            // Archiving is on for the middle version alone, so the grammar gets to see both
            // ARCHIVELOG and NOARCHIVELOG without doubling the number of runs.
            s.Archivelog = version == 2;
            s.SampleSchema = s.SqlPlusHelp = true;
            // The extra row has extents of its own, which brings the default storage clause into
            // each script.
            s.Tablespaces << TTablespaceRow{
                .Name = "DATA", .FileName = "d.dbf", .MinExtents = "2", .MaxExtents = "100"};
            const QMap<QString, QString> files = FilesOf(s);
            sql << SqlOf(files.value("CreateTEST.sql"));
            // Both checkers read shell only, so a batch file has none here. The SQL of the Windows
            // scripts is still checked.
            if (!windows)
                EXPECT_TRUE(PassesShellChecks(files.value("CreateTEST.sh"))) << version;
        }
    }
    // Whether the primary archives already decides what its own script has to do, so both shell
    // scripts are checked for both answers.
    for (const bool archive : {false, true}) {
        TCreateDatabaseSettings s = UnixSettings();
        s.Template = DatabaseTemplate::Standby;
        s.PrimarySid = "PRIM";
        s.PrimaryInArchivelog = archive;
        s.FalServer = "primary.example";
        s.FalClient = "standby.example";
        const QMap<QString, QString> files = FilesOf(s);
        EXPECT_TRUE(PassesShellChecks(files.value("CreateTEST.sh"))) << archive;
        EXPECT_TRUE(PassesShellChecks(files.value("ModifyPRIM.sh"))) << archive;
        // The SQL script of the primary is added only in the archiving case, which makes seven
        // scripts in all: six from the loops above and this one.
        if (archive)
            sql << SqlOf(files.value("ModifyPRIM.sql"));
    }
    // Each pair is a pattern for text the grammar cannot read and the reason for it. "archive log
    // start;" is on the list because SqlOf does not take it out.
    for (const QString& script : sql)
        EXPECT_TRUE(IsValidOracleScript(
            script, {{"(?m)^archive log start;$", "a SQL*Plus command"},
                     {"(?m)^CREATE PFILE='[^']*' FROM SPFILE;$", "the grammar lacks CREATE PFILE"},
                     {R"( default storage \([^)]*\))", "the grammar lacks the default storage of a tablespace"}}));
}

// Looks at the four files of a standby for Unix and then, with nothing but the system changed, for
// Windows.
TEST(CreateDatabaseScripts, StandbyFilesForBothSystems)
{
    // The standby keeps the name and SID TEST from the basic settings, and the primary is PRIM, so
    // each text below shows which of the two it means.
    TCreateDatabaseSettings s = UnixSettings();
    s.Template = DatabaseTemplate::Standby;
    s.PrimarySid = "PRIM";
    s.PrimaryInArchivelog = true;
    s.LogArchiveFormat = "test_%s_%t_%r.arc";
    s.FalServer = "primhost";
    s.FalClient = "stbyhost";
    QMap<QString, QString> unix = FilesOf(s);
    // No initTEST.ora is generated for a standby: its parameter file is made on the primary, by
    // the CREATE PFILE lines of ModifyPRIM.sql.
    EXPECT_EQ(unix.keys(), (QStringList{"CreateTEST.sh", "CreateTEST.sql", "ModifyPRIM.sh", "ModifyPRIM.sql"}));
    // The standby is started without mounting, then mounted as a standby, and only then set to
    // recover. Each step needs the one before it.
    EXPECT_EQ(unix["CreateTEST.sql"],
              "startup nomount pfile=\"$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/initTEST.ora\"\r\n\r\n"
              "alter database mount standby database;\r\nrecover managed standby database;\r\n\r\nexit\r\n");
    // The parameter files of the primary are written and copied under one name.
    EXPECT_THAT(unix["ModifyPRIM.sql"], Contains("CREATE PFILE='./initPRIM.ora' FROM SPFILE;"));
    // The Windows scripts write the ending in capitals. On Unix that would name a different file,
    // so no .ORA may be left in the text.
    EXPECT_THAT(unix["ModifyPRIM.sql"], testing::Not(Contains(".ORA")));
    // The single quotes belong to the value in the parameter file and the double ones to the
    // shell, which takes them away when echo runs.
    EXPECT_THAT(unix["ModifyPRIM.sql"],
                Contains("HOST echo \"log_archive_format='test_%s_%t_%r.arc'\" >> ./initPRIM.ora"));
    // The archive mode can be changed only while the database is mounted and not open, so this
    // statement has to come before the open.
    EXPECT_TRUE(unix["ModifyPRIM.sql"].endsWith(
        "\r\n\r\nalter database archivelog;\r\nalter database open;\r\narchive log start;\r\nexit\r\n"));
    EXPECT_THAT(unix["ModifyPRIM.sh"], Contains("echo \"log_archive_format='test_%s_%t_%r.arc' \" >> "));
    // Run again, the script links the parameter file anew.
    EXPECT_THAT(unix["CreateTEST.sh"],
                Contains("\nln -fs \"$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/init$ORACLE_SID_STANDBY.ora\" "
                         "\"$ORACLE_HOME/dbs/init$ORACLE_SID_STANDBY.ora\"\n"));
    // The first tnsnames entry leads to the primary, whose host is the fetch archive log server.
    EXPECT_THAT(unix["CreateTEST.sh"], Contains("(HOST = primhost)"));
    EXPECT_THAT(unix["CreateTEST.sh"], Contains("(SID = $ORACLE_SID_STANDBY)"));
    // A CR at the end of a line would become part of the last word in sh, so the shell script has
    // LF alone while the SQL scripts keep CRLF.
    EXPECT_FALSE(unix["CreateTEST.sh"].contains('\r'));
    // Both scripts name the standby and the primary instance each by its own SID.
    for (const QString file : {"CreateTEST.sh", "ModifyPRIM.sh"})
        EXPECT_TRUE(unix[file].startsWith("#!/bin/sh\n\nORACLE_DBNAME=TEST\nORACLE_SID_STANDBY=TEST\n"
                                          "ORACLE_SID_PRIMARY=PRIM\nORACLE_BASE=/u01/app/oracle\n"
                                          "ORACLE_HOME=/u01/app/oracle/product/10.2.0\nexport ORACLE_DBNAME "
                                          "ORACLE_SID_PRIMARY ORACLE_SID_STANDBY ORACLE_HOME ORACLE_BASE\n\n"))
            << file.toStdString() << "\n"
            << unix[file].left(300).toStdString();
    // The standby's own instance is made, and its script run, under the standby's name.
    s.PrimarySysPassword = "prim";
    // The files are generated again because the password has just changed; the map named unix
    // still holds the earlier text.
    EXPECT_THAT(
        FilesOf(s)["CreateTEST.sh"],
        Contains(QStringList{
            R"(cp ./initTEST.ora "$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile")", "",
            R"(ln -fs "$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/init$ORACLE_SID_STANDBY.ora" "$ORACLE_HOME/dbs/init$ORACLE_SID_STANDBY.ora")"}
                     .join(u'\n')));
    // This is the end of the script, so the order counts: password file, removal of an old
    // instance, a new instance, then the SQL script. The delete names the database's SID TEST
    // directly, while the other lines use the variable.
    EXPECT_TRUE(FilesOf(s)["CreateTEST.sh"].endsWith(QStringList{
        R"("$ORACLE_HOME/bin/orapwd" FILE="$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/$ORACLE_SID_STANDBY" PASSWORD=prim ENTRIES=10)",
        R"("$ORACLE_HOME/bin/oradim" -delete -sid TEST)",
        R"("$ORACLE_HOME/bin/oradim" -new -sid "$ORACLE_SID_STANDBY" -intpwd prim -startmode manual -pfile "$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/init$ORACLE_SID_STANDBY.ora")",
        R"(sqlplus "sys/prim@$ORACLE_SID_STANDBY as sysdba" @"./CreateTEST.sql")", "", "pause", ""}
                                                         .join(u'\n')))
        << FilesOf(s)["CreateTEST.sh"];

    // All other settings are those of the Unix half, so differences in the text come from the
    // system alone.
    s.System = TargetSystem::Windows;
    QMap<QString, QString> windows = FilesOf(s);
    EXPECT_EQ(windows.keys(), (QStringList{"CreateTEST.bat", "CreateTEST.sql", "ModifyPRIM.bat", "ModifyPRIM.sql"}));
    // In a batch file a single % starts a variable, so each one of the value is doubled and cmd
    // writes it back as one: test_%%s gives test_%s in the parameter file.
    EXPECT_THAT(windows["ModifyPRIM.bat"], Contains("echo log_archive_format=\"test_%%s_%%t_%%r.arc\" >> "));
    EXPECT_THAT(windows["ModifyPRIM.sql"], Contains("HOST echo standby_file_management=AUTO >> "));
    EXPECT_THAT(windows["ModifyPRIM.sql"], Contains(".ORA \r\n"));
    EXPECT_THAT(windows["CreateTEST.bat"], Contains("(HOST = primhost)(PORT = 1521)) >> "
                                                    "%ORACLE_HOME%\\network\\admin\\tnsnames.ora \r\n"));
    // Equal counts mean that each LF is the second half of a CRLF. The loop covers the SQL scripts
    // as well as the batch files.
    for (const QString& file : windows)
        EXPECT_EQ(file.count("\r\n"), file.count('\n'));
}

/// The Windows settings of the worked files below: plain values, which go into the lines as they stand.
TCreateDatabaseSettings WindowsSettings()
{
    // The file names of the tablespaces and redo logs are still the Unix ones from UnixSettings; a
    // test that compares them in full replaces them itself.
    TCreateDatabaseSettings s = UnixSettings(4);
    s.System = TargetSystem::Windows;
    // The Windows scripts write this folder into their paths, as in @C:\scripts\CreateTEST.sql,
    // where the Unix ones use ./ and count on the current folder.
    s.ScriptDirectory = R"(C:\scripts)";
    s.OracleBase = R"(C:\oracle)";
    s.OracleHome = R"(C:\oracle\ora10)";
    s.SysPassword = "secret";
    return s;
}

/// A Windows standby of the archiving primary PRIM, whose fetch archive log server is primhost.
TCreateDatabaseSettings WindowsStandbySettings()
{
    // The client of the fetch archive log service is left out, so each test that looks at the
    // client's lines sets its own.
    TCreateDatabaseSettings s = WindowsSettings();
    s.Template = DatabaseTemplate::Standby;
    s.PrimarySid = "PRIM";
    s.PrimarySysPassword = "prim";
    s.PrimaryInArchivelog = true;
    s.FalServer = "primhost";
    return s;
}

// Joins without a final line end. Expected texts therefore close with an empty string, which
// yields the last CRLF, and with two of them when a blank line comes last.
QString CrLfLines(const QStringList& lines)
{
    return lines.join("\r\n");
}

TEST(CreateDatabaseScripts, TheWindowsBatchFileIsTheTemplatesText)
{
    // The redirection is the same on each tnsnames line. Its leading blank is part of the string,
    // so the pieces in front of it must not be padded without need.
    const QString tns = R"( >> %ORACLE_HOME%\network\admin\tnsnames.ora)";
    // The order is checked along with the words: folders, the copy of the parameter file, the
    // password file and the service come before the run of sqlplus, which needs all of them. The
    // service starts out as manual and is set to auto only after the script has run.
    const QString expected = CrLfLines({
        R"(set ORACLE_SID=TEST)",
        R"(set ORACLE_BASE=C:\oracle)",
        R"(set ORACLE_HOME=C:\oracle\ora10)",
        "",
        R"(if not exist "%ORACLE_BASE%\admin\%ORACLE_SID%\pfile" mkdir %ORACLE_BASE%\admin\%ORACLE_SID%\pfile)",
        R"(if not exist "%ORACLE_BASE%\admin\%ORACLE_SID%\bdump" mkdir %ORACLE_BASE%\admin\%ORACLE_SID%\bdump)",
        R"(if not exist "%ORACLE_BASE%\admin\%ORACLE_SID%\cdump" mkdir %ORACLE_BASE%\admin\%ORACLE_SID%\cdump)",
        R"(if not exist "%ORACLE_BASE%\admin\%ORACLE_SID%\udump" mkdir %ORACLE_BASE%\admin\%ORACLE_SID%\udump)",
        R"(if not exist "%ORACLE_BASE%\oradata\%ORACLE_SID%" mkdir %ORACLE_BASE%\oradata\%ORACLE_SID%)",
        "",
        R"(copy "C:\scripts\initTEST.ora" %ORACLE_BASE%\admin\%ORACLE_SID%\pfile)",
        "",
        R"(%ORACLE_HOME%\bin\orapwd FILE=%ORACLE_BASE%\admin\%ORACLE_SID%\pfile\%ORACLE_SID% PASSWORD=secret ENTRIES=10)",
        R"(%ORACLE_HOME%\bin\oradim -new -sid %ORACLE_SID% -intpwd secret -startmode manual -pfile )"
        R"("%ORACLE_BASE%\admin\%ORACLE_SID%\pfile\init%ORACLE_SID%.ora")",
        R"(%ORACLE_HOME%\bin\sqlplus "sys/secret as sysdba" @C:\scripts\CreateTEST.sql)",
        R"(%ORACLE_HOME%\bin\oradim -edit -sid %ORACLE_SID% -startmode auto)",
        "",
        "echo %ORACLE_SID% = " + tns,
        "echo  (DESCRIPTION = " + tns,
        "echo    (ADDRESS_LIST = " + tns,
        "echo      (ADDRESS = (PROTOCOL = TCP)(HOST = 127.0.0.1)(PORT = 1521))" + tns,
        "echo    )" + tns,
        "echo    (CONNECT_DATA =" + tns,
        "echo      (SERVICE_NAME = %ORACLE_SID%)" + tns,
        "echo    )" + tns,
        "echo  )" + tns,
        "",
        "",
    });
    EXPECT_EQ(FilesOf(WindowsSettings()).value("CreateTEST.bat"), expected);
}

TEST(CreateDatabaseScripts, TheWindowsScriptOfARelease10DatabaseIsTheTemplatesText)
{
    // Version 4 together with all four optional schemas gives the longest form of the script.
    TCreateDatabaseSettings s = WindowsSettings();
    // The two spellings of one folder. Both end in their separator, so replacing one with the
    // other leaves the file name behind it alone.
    const QString unixFolder = "$ORACLE_BASE/oradata/$ORACLE_SID/", folder = R"(%ORACLE_BASE%\oradata\%ORACLE_SID%\)";
    // The rows come from UnixSettings with $ variables, and they are turned into Windows names
    // here so that the expected text holds one notation throughout.
    for (TTablespaceRow& row : s.Tablespaces)
        row.FileName.replace(unixFolder, folder);
    for (TRedoLogRow& log : s.RedoLogs)
        log.FileName.replace(unixFolder, folder);
    // Each flag adds one line near the end: utlsampl.sql, initjvm.sql, catrep.sql and hlpbld.sql,
    // in that order, after the catalog scripts and four blank lines.
    s.SampleSchema = s.JServerSchema = s.Replication = s.SqlPlusHelp = true;
    // The string opens a double quote that each line using it closes after the name of the script.
    const QString home = R"(@"C:\oracle\ora10\)";
    // The five rows take three routes: UNDO, SYSAUX and SYSTEM go into CREATE DATABASE, TEMP
    // becomes a temporary tablespace with a tempfile, and TOOLS gets an ordinary statement. The
    // spfile is made right after startup nomount, while the parameter file is the only one there
    // is.
    EXPECT_EQ(FilesOf(s).value("CreateTEST.sql"),
              CrLfLines({
                  "set echo on",
                  R"(spool "C:\scripts\CreateTEST.log")",
                  R"(startup nomount pfile="%ORACLE_BASE%\admin\%ORACLE_SID%\pfile\initTEST.ora")",
                  R"(create spfile='spfile%ORACLE_SID%.ora' from )"
                  R"(pfile='%ORACLE_BASE%\admin\%ORACLE_SID%\pfile\init%ORACLE_SID%.ora';)",
                  "set verify off",
                  "",
                  "CREATE DATABASE TEST",
                  "  controlfile reuse",
                  "  undo tablespace undo",
                  "  datafile '" + folder + "rbs01.dbf' size 32M reuse",
                  "  NOARCHIVELOG",
                  "  CHARACTER SET UTF8",
                  "  NATIONAL CHARACTER SET AL16UTF16",
                  "  logfile",
                  "    '" + folder + "redo_log01.dbf' size 8M reuse, ",
                  "    '" + folder + "redo_log02.dbf' size 8M reuse",
                  "  SYSAUX DATAFILE '" + folder + "sysaux01.dbf' size 32M reuse",
                  "  datafile '" + folder + "system01.dbf' size 200M reuse;",
                  "create temporary tablespace TEMP",
                  "tempfile '" + folder + "temp01.dbf' size 32M reuse;",
                  "",
                  "create tablespace TOOLS",
                  "datafile '" + folder + "tools01.dbf' size 32M reuse",
                  "logging;",
                  "",
                  "alter user sys temporary tablespace TEMP;",
                  "alter user system temporary tablespace TEMP;",
                  "",
                  "grant sysdba to sys;",
                  "grant sysdba to system;",
                  "",
                  home + R"(rdbms\admin\catalog.sql")",
                  home + R"(rdbms\admin\catproc.sql")",
                  home + R"(sqlplus\admin\pupbld.sql")",
                  "",
                  "",
                  "",
                  "",
                  home + R"(rdbms\admin\utlsampl.sql")",
                  home + R"(javavm\install\initjvm.sql")",
                  home + R"(rdbms\admin\catrep.sql")",
                  home + R"(sqlplus\admin\help\hlpbld.sql" helpbld.sql helpus.sql)",
                  "shutdown",
                  "exit",
                  "",
              }));
}

TEST(CreateDatabaseScripts, TheUnixShellScriptAndTheScriptOfThePrimaryAreTheTemplatesText)
{
    // The shell script quotes each expansion and has LF line ends; the rest is the template's text.
    TCreateDatabaseSettings s = UnixSettings(4);
    // The password shows up twice in the shell script, for orapwd and for the login of sqlplus.
    s.SysPassword = "secret";
    // Quoting the path keeps a home with a blank in one word; the variable inside double quotes is
    // still replaced by the shell.
    const QString tns = R"( >> "$ORACLE_HOME/network/admin/tnsnames.ora")";
    // Folders are made one level at a time, admin, then admin/$ORACLE_SID, then its subfolders,
    // because mkdir without -p fails when the parent is missing. In place of the Windows service
    // there are links in the dbs folder, where Oracle on Unix looks for the parameter and password
    // files.
    EXPECT_EQ(
        FilesOf(s).value("CreateTEST.sh"),
        QStringList(
            {"#!/bin/sh",
             "",
             "ORACLE_SID=TEST",
             "ORACLE_BASE=/u01/app/oracle",
             "ORACLE_HOME=/u01/app/oracle/product/10.2.0",
             "export ORACLE_SID ORACLE_HOME ORACLE_BASE",
             "",
             R"(if [ ! -d "$ORACLE_BASE/admin" ]; then mkdir "$ORACLE_BASE/admin"; fi)",
             R"(if [ ! -d "$ORACLE_BASE/admin/$ORACLE_SID" ]; then mkdir "$ORACLE_BASE/admin/$ORACLE_SID"; fi)",
             R"(if [ ! -d "$ORACLE_BASE/admin/$ORACLE_SID/pfile" ]; then mkdir "$ORACLE_BASE/admin/$ORACLE_SID/pfile"; fi)",
             R"(if [ ! -d "$ORACLE_BASE/admin/$ORACLE_SID/bdump" ]; then mkdir "$ORACLE_BASE/admin/$ORACLE_SID/bdump"; fi)",
             R"(if [ ! -d "$ORACLE_BASE/admin/$ORACLE_SID/cdump" ]; then mkdir "$ORACLE_BASE/admin/$ORACLE_SID/cdump"; fi)",
             R"(if [ ! -d "$ORACLE_BASE/admin/$ORACLE_SID/udump" ]; then mkdir "$ORACLE_BASE/admin/$ORACLE_SID/udump"; fi)",
             R"(if [ ! -d "$ORACLE_BASE/oradata/$ORACLE_SID" ]; then mkdir "$ORACLE_BASE/oradata/$ORACLE_SID"; fi)",
             "",
             R"(cp "./init$ORACLE_SID.ora" "$ORACLE_BASE/admin/$ORACLE_SID/pfile")",
             "",
             R"(ln -fs "$ORACLE_BASE/admin/$ORACLE_SID/pfile/init$ORACLE_SID.ora" "$ORACLE_HOME/dbs/init$ORACLE_SID.ora")",
             "",
             R"("$ORACLE_HOME/bin/orapwd" FILE="$ORACLE_BASE/admin/$ORACLE_SID/pfile/orapw$ORACLE_SID" PASSWORD=secret ENTRIES=10)",
             R"(ln -fs "$ORACLE_BASE/admin/$ORACLE_SID/pfile/orapw$ORACLE_SID" "$ORACLE_HOME/dbs/orapw$ORACLE_SID")",
             "",
             R"(sqlplus "sys/secret as sysdba" @"./Create$ORACLE_SID.sql")",
             "",
             R"(echo "$ORACLE_SID =  ")" + tns,
             R"(echo " (DESCRIPTION = ")" + tns,
             R"(echo "   (ADDRESS_LIST = ")" + tns,
             R"(echo "     (ADDRESS = (PROTOCOL = TCP)(HOST = 127.0.0.1)(PORT = 1521)) ")" + tns,
             R"(echo "   ) ")" + tns,
             R"(echo "   (CONNECT_DATA = ")" + tns,
             R"(echo "     (SERVICE_NAME = $ORACLE_SID) ")" + tns,
             R"(echo "   ) ")" + tns,
             R"(echo " ) ")" + tns,
             "",
             ""})
            .join(u'\n'));

    // The same settings now become those of a standby. LogArchiveFormat is not set here, so the
    // test_%s_%t_%r.arc expected below is its default.
    s.Template = DatabaseTemplate::Standby;
    s.PrimarySid = "PRIM";
    s.PrimaryInArchivelog = true;
    s.FalServer = "primhost";
    s.FalClient = "stbyhost";
    // The new parameters are appended while the primary still runs; it is then shut down, the file
    // is copied into place, and the instance is mounted from that file. Moving the shutdown or the
    // copy would start the primary with the old values.
    EXPECT_EQ(
        FilesOf(s).value("ModifyPRIM.sql"),
        CrLfLines(
            {"CREATE PFILE='./initTEST.ora' FROM SPFILE;",
             "CREATE PFILE='./initPRIM.ora' FROM SPFILE;",
             "",
             R"(HOST if [ ! -d "$ORACLE_BASE/oradata/$ORACLE_DBNAME/ARCHIVE" ]; then mkdir "$ORACLE_BASE/oradata/$ORACLE_DBNAME/ARCHIVE"; fi)",
             "",
             R"(HOST echo "log_archive_dest_1='location=$ORACLE_BASE/oradata/$ORACLE_DBNAME/ARCHIVE'" >> ./initPRIM.ora )",
             R"(HOST echo "log_archive_dest_state_1=enable" >> ./initPRIM.ora)",
             R"(HOST echo "log_archive_format='test_%s_%t_%r.arc'" >> ./initPRIM.ora)",
             R"(HOST echo "log_archive_dest_2='SERVICE=TEST reopen=60'" >> ./initPRIM.ora)",
             R"(HOST echo "log_archive_dest_state_2=enable" >> ./initPRIM.ora)",
             R"(HOST echo "standby_file_management=AUTO" >> ./initPRIM.ora)",
             R"(HOST echo "fal_client=stbyhost" >> ./initPRIM.ora)",
             "shutdown",
             "",
             R"(HOST cp ./initPRIM.ora "$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile")",
             "",
             R"(HOST ln -fs "$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/init$ORACLE_DBNAME.ora" "$ORACLE_HOME/dbs/init$ORACLE_DBNAME.ora")",
             "startup mount pfile='$ORACLE_BASE/admin/$ORACLE_DBNAME/pfile/initPRIM.ora'",
             "",
             "alter database archivelog;",
             "alter database open;",
             "archive log start;",
             "exit",
             ""}));
}

// cmd splits commands at characters such as & and |, so a value holding one has to be escaped
// where it is echoed, while plain values keep the simple form of the template.
TEST(CreateDatabaseScripts, WindowsValuesWithBlanksOrOperatorsKeepTheirMeaning)
{
    TCreateDatabaseSettings s = WindowsStandbySettings();
    // Three characters here need a caret: the value has to be written as stby^&host^(2^), which
    // cmd echoes as stby&host(2).
    s.FalClient = "stby&host(2)";
    s.StandbyArchiveDestination = R"(D:\arch|x)";
    // A home with a blank puts the assignment as a whole into quotes, set "ORACLE_HOME=C:\ora
    // home", so the quotes do not become part of the value.
    s.OracleHome = R"(C:\ora home)";
    const QMap<QString, QString> files = FilesOf(s);
    EXPECT_THAT(files.value("ModifyPRIM.bat"), Contains("\r\nset \"ORACLE_HOME=C:\\ora home\"\r\n"));
    // The base has nothing special in it and stays without quotes, even though its neighbour in
    // the same file has them.
    EXPECT_THAT(files.value("ModifyPRIM.bat"), Contains("\r\nset ORACLE_BASE=C:\\oracle\r\n"));
    EXPECT_THAT(files.value("ModifyPRIM.sql"), Contains("HOST echo fal_client=stby^&host^(2^) >> "));
    // The archive destination is written by the batch file and the client by the SQL script, so
    // the escaping is seen in both kinds of file.
    EXPECT_THAT(files.value("ModifyPRIM.bat"), Contains("echo standby_archive_dest=D:\\arch^|x >> "));
}

TEST(CreateDatabaseScripts, TheWindowsStandbyFilesAreTheTemplatesText)
{
    TCreateDatabaseSettings s = WindowsStandbySettings();
    s.LogArchiveFormat = "arc_%s.arc";
    s.FalClient = "stbyhost";
    // The destination is given with variables and has to arrive with them, since the batch file
    // sets ORACLE_BASE and ORACLE_DBNAME at its top.
    s.StandbyArchiveDestination = R"(%ORACLE_BASE%\oradata\%ORACLE_DBNAME%\STANDBY_ARCH)";
    const QMap<QString, QString> files = FilesOf(s);
    // Both batch files open with these seven lines. Each expectation below starts from a copy,
    // because << on a list changes it.
    const QStringList header{"echo off",
                             "cls",
                             "set ORACLE_DBNAME=TEST",
                             "set ORACLE_SID_STANDBY=TEST",
                             "set ORACLE_SID_PRIMARY=PRIM",
                             R"(set ORACLE_BASE=C:\oracle)",
                             R"(set ORACLE_HOME=C:\oracle\ora10)"};
    // Two targets: the SQL script adds to the primary's own file, the batch file to the one meant
    // for the standby. The second is named through a variable that only the batch file's header
    // defines.
    const QString primary = R"( >> C:\scripts\initPRIM.ORA)",
                  standby = R"( >> C:\scripts\init%ORACLE_SID_STANDBY%.ORA)";
    // Some lines end in a blank after the file name and some do not. These blanks are part of the
    // compared text, so an editor that trims line ends in the template breaks this test.
    EXPECT_EQ(
        files.value("ModifyPRIM.sql"),
        CrLfLines({
            R"(CREATE PFILE='C:\scripts\initTEST.ORA' FROM SPFILE;)",
            R"(CREATE PFILE='C:\scripts\initPRIM.ORA' FROM SPFILE;)",
            "",
            R"(HOST if not exist "%ORACLE_BASE%\oradata\%ORACLE_DBNAME%\ARCHIVE" mkdir )"
            R"(%ORACLE_BASE%\oradata\%ORACLE_DBNAME%\ARCHIVE)",
            "",
            R"(HOST echo log_archive_dest_1="location=%ORACLE_BASE%\oradata\%ORACLE_DBNAME%\ARCHIVE")" + primary + " ",
            "HOST echo log_archive_dest_state_1=enable" + primary + " ",
            R"(HOST echo log_archive_format="arc_%s.arc")" + primary + " ",
            "HOST echo log_archive_dest_2='SERVICE=TEST reopen=60'" + primary,
            "HOST echo log_archive_dest_state_2=enable" + primary + " ",
            "HOST echo standby_file_management=AUTO" + primary + " ",
            "HOST echo fal_client=stbyhost" + primary + " ",
            "",
            "shutdown",
            "",
            R"(HOST copy "C:\scripts\initPRIM.ORA" %ORACLE_BASE%\admin\%ORACLE_DBNAME%\pfile)",
            "",
            R"(startup mount pfile='%ORACLE_BASE%\admin\%ORACLE_DBNAME%\pfile\initPRIM.ora')",
            "",
            "alter database archivelog;",
            "alter database open;",
            "archive log start;",
            "exit",
            "",
        }));
    // The format has %%s here and a plain %s in the SQL script above. Only the batch file is read
    // by cmd for its variables in a way that needs the doubling.
    EXPECT_EQ(
        files.value("ModifyPRIM.bat"),
        CrLfLines(QStringList(header)
                  << R"(%ORACLE_HOME%\bin\sqlplus "sys/prim@%ORACLE_DBNAME% as sysdba" @C:\scripts\ModifyPRIM.sql)"
                  << ""
                  << R"(echo log_archive_format="arc_%%s.arc")" + standby
                  << R"(echo standby_archive_dest=%ORACLE_BASE%\oradata\%ORACLE_DBNAME%\STANDBY_ARCH)" + standby
                  << "echo fal_server=primhost" + standby << ""
                  << "echo standby_file_management=AUTO" + standby << ""
                  << "echo."
                  << "echo Please copy file init%ORACLE_SID_STANDBY%.ora to the scripts directory on the Standby "
                     "machine and run create%ORACLE_SID_STANDBY%.bat for execution."
                  << ""
                  << "echo."
                  << "echo You must have a prepared \"cold backup\" of the primary database on the Standby "
                     "machine, with controlfiles, data files and the initialization file (identical to the one "
                     "in the Primary DB) included."
                  << ""
                  << "echo."
                  << "echo You must configure the Listener on the Standby machine to provide access to the "
                     "Standby and the Primary machines (GLOBAL_DBNAME is the same on both machines, SID_NAME is "
                     "different)."
                  << ""
                  << "pause"
                  << ""));
    const QString tns = R"( >> %ORACLE_HOME%\network\admin\tnsnames.ora)";
    // Builds one tnsnames entry of nine lines and a blank one. The last argument is the blank that
    // follows the address line for the primary but not for the standby.
    const auto entry = [&](const QString& sid, const QString& host, const QString& blank) {
        return QStringList{"echo " + sid + " = " + tns,
                           "echo  (DESCRIPTION = " + tns,
                           "echo    (ADDRESS_LIST = " + tns,
                           "echo      (ADDRESS = (PROTOCOL = TCP)(HOST = " + host + ")(PORT = 1521))" + tns + blank,
                           "echo    )" + tns,
                           "echo    (CONNECT_DATA =" + tns,
                           "echo      (SID = " + sid + ")" + tns,
                           "echo    )" + tns,
                           "echo  )" + tns,
                           ""};
    };
    // The primary's entry is written before the standby's, and both are in place before sqlplus
    // connects, as its login goes through the name in %ORACLE_SID_STANDBY%.
    EXPECT_EQ(
        files.value("CreateTEST.bat"),
        CrLfLines(QStringList(header)
                  << R"(if not exist "%ORACLE_BASE%\oradata\%ORACLE_DBNAME%\STANDBY_ARCH" mkdir )"
                     R"(%ORACLE_BASE%\oradata\%ORACLE_DBNAME%\STANDBY_ARCH)"
                  << R"(copy C:\scripts\initTEST.ora %ORACLE_BASE%\admin\%ORACLE_DBNAME%\pfile)"
                  << "" << entry("%ORACLE_SID_PRIMARY%", "primhost", " ")
                  << entry("%ORACLE_SID_STANDBY%", "stbyhost", "")
                  << R"(%ORACLE_HOME%\bin\orapwd FILE=%ORACLE_BASE%\admin\%ORACLE_DBNAME%\pfile\%ORACLE_SID_STANDBY% )"
                     "PASSWORD=prim ENTRIES=10"
                  << R"(%ORACLE_HOME%\bin\oradim -delete -sid TEST)"
                  << R"(%ORACLE_HOME%\bin\oradim -new -sid %ORACLE_SID_STANDBY% -intpwd prim -startmode manual )"
                     R"(-pfile %ORACLE_BASE%\admin\%ORACLE_DBNAME%\pfile\init%ORACLE_SID_STANDBY%.ora)"
                  << R"(%ORACLE_HOME%\bin\sqlplus "sys/prim@%ORACLE_SID_STANDBY% as sysdba" @C:\scripts\CreateTEST.sql)"
                  << ""
                  << "pause"
                  << ""));
    // Apart from the notation of the path this is the Unix text: the statements do not depend on
    // the system.
    EXPECT_EQ(
        files.value("CreateTEST.sql"),
        CrLfLines({R"(startup nomount pfile="%ORACLE_BASE%\admin\%ORACLE_DBNAME%\pfile\initTEST.ora")", "",
                   "alter database mount standby database;", "recover managed standby database;", "", "exit", ""}));
}

TEST(CreateDatabaseScripts, NamesThatAreNoPlainIdentifiersAndLinesThatWouldSplitAreRefused)
{
    // The message names the field or the tablespace at fault.
    const struct {
        // Each change spoils one field of settings that are otherwise accepted, so the message can
        // only come from that field. The message is compared as a part of the full text.
        std::function<void(TCreateDatabaseSettings&)> Change;
        std::string Message;
    } cases[] = {
        {[](auto& s) { s.Sid = "my sid"; }, "SID must start with a letter"},
        {[](auto& s) { s.Sid = "T;rm"; }, "SID must start with a letter"},
        {[](auto& s) { s.Sid = "../x"; }, "SID must start with a letter"},
        {[](auto& s) { s.DatabaseName = ""; }, "Database name must start with a letter"},
        {[](auto& s) { s.OracleBase = "/u01/\"x"; }, "Oracle base cannot hold a double quote."},
        {[](auto& s) { s.OracleHome = "/u01\nrm -rf /"; }, "Oracle home holds a line break"},
        {[](auto& s) { s.SysPassword = "a\nb"; }, "Sys password holds a line break"},
        // The folder is named in the spool line of the SQL script.
        {[](auto& s) { s.ScriptDirectory = "/tmp/x\nshutdown abort"; }, "Script directory holds a line break"},
        {[](auto& s) { s.RedoLogs[0].FileName = "a\nb"; }, "File Name holds a line break"},
        {[](auto& s) { s.Tablespaces[4].FileName = "/u01/a.dbf\nshutdown abort"; }, "File Name holds a line break"},
        {[](auto& s) { s.Tablespaces[4].Name = "TOOLS\nX"; }, "Tablespace name holds a line break"},
        {[](auto& s) { s.Tablespaces.removeAt(3); }, "The tablespace list has no TEMP tablespace."},
        {[](auto& s) { s.Tablespaces[2].Name = "SYSAUX2"; }, "The tablespace list has no SYSAUX tablespace."},
        {[](auto& s) { s.Tablespaces[0].MaxExtents = "many"; },
         "Maximum extents of tablespace SYSTEM is not valid: many"},
    };
    // The settings are made afresh for each case; otherwise the fault of one case would still be
    // there in the next and hide its message.
    for (const auto& test : cases) {
        TCreateDatabaseSettings s = UnixSettings();
        // The changes use positions in the list of UnixSettings: removing 3 takes TEMP away,
        // renaming 2 loses SYSAUX, and 4 is TOOLS.
        test.Change(s);
        // The matcher calls the function itself and looks at what it throws, so the generator has
        // to be wrapped in a lambda and not called here.
        EXPECT_THAT([&] { MakeCreateDatabaseFiles(s); },
                    testing::ThrowsMessage<EError>(testing::HasSubstr(test.Message)))
            << test.Message;
    }
}

/// Runs the shell script with programs of our own in place of the Oracle tools, which write down their arguments.
TEST(CreateDatabaseScripts, ShellScriptsKeepBlanksQuotesAndSignsOfValuesAsTheyAre)
{
    QTemporaryDir root;
    // The base has a blank, and the home a blank and a $, so an unquoted use would split the path
    // and a double-quoted assignment would lose "$x".
    const QString base = root.filePath("ora base"), home = root.filePath("ora home $x"), scripts = root.filePath("s");
    // The password combines a blank, a single quote, both forms of command substitution and a
    // backslash at the end. Were the shell to evaluate it, the touch would leave a file named
    // pwned.
    const QString password = R"(pa ss'$(touch pwned)`id`\)";
    // Made here are the folders the script expects to find. The admin folder below the base is
    // left out on purpose of the check further down: the script has to create it with its
    // subfolders.
    for (const QString& folder : {home + "/bin", home + "/dbs", home + "/network/admin", base + "/oradata", scripts})
        QDir().mkpath(folder);
    // The recorder writes each argument on a line of its own into a file beside itself, named
    // after it with .args added. An argument split at a blank would therefore show as two lines.
    const QString recorder = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n";
    for (const QString& tool : {home + "/bin/orapwd", root.filePath("sqlplus")}) {
        WriteBytes(tool, recorder.toUtf8());
        // A file written as plain bytes is not executable, and the shell could not start it
        // without this right.
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TCreateDatabaseSettings s = UnixSettings();
    s.ScriptDirectory = scripts;
    s.OracleBase = base;
    s.OracleHome = home;
    s.SysPassword = password;
    // Unlike FilesOf this writes to the script folder, which is where the run below finds
    // CreateTEST.sh and the parameter file it copies.
    WriteCreateDatabaseFiles(s);

    QProcess run;
    // The script names its neighbours as ./initTEST.ora and ./CreateTEST.sql, so it works only
    // when started in its own folder.
    run.setWorkingDirectory(scripts);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", root.path() + ":" + environment.value("PATH"));
    run.setProcessEnvironment(environment);
    run.start("sh", {"./CreateTEST.sh"});
    // An assertion that ends the test, because the checks below would read files of a run that did
    // not finish.
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    // udump lies three levels below the base, and finding it shows that the script made admin and
    // admin/TEST on the way.
    EXPECT_TRUE(QFileInfo(base + "/admin/TEST/udump").isDir());
    EXPECT_TRUE(QFileInfo(base + "/oradata/TEST").isDir());
    EXPECT_TRUE(QFileInfo(base + "/admin/TEST/pfile/initTEST.ora").isFile());
    EXPECT_TRUE(QFileInfo(home + "/dbs/initTEST.ora").isSymLink());
    // The line break after the password proves that the argument ends there, with its backslash
    // and blank in place.
    EXPECT_THAT(QString(ReadBytes(home + "/bin/orapwd.args")), Contains("PASSWORD=" + password + "\n"));
    // Login name, password and role have to reach sqlplus as one argument, although the password
    // itself holds a blank and quotes.
    EXPECT_THAT(QString(ReadBytes(root.filePath("sqlplus.args"))), Contains("sys/" + password + " as sysdba\n"));
    EXPECT_THAT(QString(ReadBytes(home + "/network/admin/tnsnames.ora")), Contains("(SERVICE_NAME = TEST)"));
    // The file would be created in the working directory of the script; the folder above is looked
    // at as well.
    EXPECT_FALSE(QFile::exists(scripts + "/pwned"));
    EXPECT_FALSE(QFile::exists(root.filePath("pwned")));
}

/// Runs the lines of the primary's SQL script that add parameters to its file, as the server's shell would.
TEST(CreateDatabaseScripts, TheStandbyParametersReachThePrimarysFileAsTheyAre)
{
    QTemporaryDir folder;
    // No file is written by the generator in this test. The lines are taken from memory and the
    // shell creates initPRIM.ora in the temporary folder.
    TCreateDatabaseSettings s = UnixSettings();
    s.Template = DatabaseTemplate::Standby;
    s.PrimarySid = "PRIM";
    s.PrimaryInArchivelog = true;
    // The format has % signs, which echo has to leave alone, next to two command substitutions
    // that must stay text.
    s.LogArchiveFormat = R"(arc_%s_$(touch pwned)_`id`.arc)";
    // The client adds a double quote and a final backslash, the two characters that could end or
    // swallow the closing quote of the echo.
    s.FalClient = R"(stby"host $(touch pwned)`id`\)";
    QStringList echoes;
    // mid(5) cuts off "HOST " and leaves "echo ...", which is what SQL*Plus hands to the shell.
    // The other HOST lines are skipped, as they need the folders of a real installation.
    for (const QString& line : FilesOf(s).value("ModifyPRIM.sql").split("\r\n"))
        if (line.startsWith("HOST echo "))
            echoes << line.mid(5);
    QProcess run;
    run.setWorkingDirectory(folder.path());
    // The lines run in one shell, in their order, so each >> adds to the same file.
    run.start("sh", {"-c", echoes.join(u'\n')});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // Split into lines, the list lets the matchers below compare a complete line, which also shows
    // that nothing was added before or after the value.
    const QStringList written = QString(ReadBytes(folder.filePath("initPRIM.ora"))).split(u'\n');
    EXPECT_THAT(written, testing::Contains("log_archive_format='" + s.LogArchiveFormat + "'"));
    EXPECT_THAT(written, testing::Contains("fal_client=" + s.FalClient));
    EXPECT_FALSE(QFile::exists(folder.filePath("pwned")));
}

TEST(CreateDatabaseScripts, FilesWithPasswordsAreTheOwnersOnly)
{
    QTemporaryDir folder;
    TCreateDatabaseSettings s = UnixSettings();
    s.ScriptDirectory = folder.path();
    // An older script that others may read is already there. Writing over a file normally keeps
    // its rights, so this shows that they are narrowed and not just set on new files.
    WriteBytes(folder.filePath("CreateTEST.sh"), "old");
    QFile::setPermissions(folder.filePath("CreateTEST.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // The three are CreateTEST.sh, CreateTEST.sql and initTEST.ora.
    EXPECT_EQ(WriteCreateDatabaseFiles(s).size(), 3);
    // All rights of group and others in one mask; the script may have none of them.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions script = QFile::permissions(folder.filePath("CreateTEST.sh"));
    EXPECT_EQ(script & others, QFile::Permissions());
    // The owner keeps the right to run the script, so it can be started directly after it has been
    // written.
    EXPECT_TRUE(script.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_TRUE(QFile::permissions(folder.filePath("initTEST.ora")) & QFile::ReadOwner);

    // The writer does not create a missing folder but throws EFileError, the error the wizard's
    // last page reports to the user further down.
    s.ScriptDirectory = folder.filePath("missing");
    EXPECT_THROW(WriteCreateDatabaseFiles(s), EFileError);
}

// The batch files and scripts of both systems and both kinds of database, wherever a password is written.
TEST(CreateDatabaseScripts, EveryFileThatHoldsAPasswordIsTheOwnersOnly)
{
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Two systems and two kinds of database make four rounds, each with a folder of its own so
    // that no file is left over from the one before.
    for (const TargetSystem system : {TargetSystem::Unix, TargetSystem::Windows}) {
        for (const bool standby : {false, true}) {
            SCOPED_TRACE(Format("%d %d", int(system), int(standby)).toStdString());
            QTemporaryDir folder;
            TCreateDatabaseSettings s = UnixSettings();
            s.System = system;
            s.ScriptDirectory = folder.path();
            // The two passwords differ, so a search for one cannot be satisfied by the other: the
            // standby's scripts are searched for that of the primary.
            s.SysPassword = "Secret7";
            if (standby) {
                s.Template = DatabaseTemplate::Standby;
                s.PrimarySid = "PRIM";
                s.PrimarySysPassword = "Primary7";
            }
            // Counts the files that hold the password. Without it a round in which no file has one
            // would pass without having checked anything.
            int secret = 0;
            for (const QString& path : WriteCreateDatabaseFiles(s)) {
                const QByteArray content = ReadBytes(path);
                // Files without the password may have wider rights, so they are passed over and
                // not judged.
                if (!content.contains(standby ? "Primary7" : "Secret7"))
                    continue;
                ++secret;
                EXPECT_EQ(QFile::permissions(path) & others, QFile::Permissions()) << path.toStdString();
                // Only the shell script needs the right to be run; for a batch file the ending is
                // enough on Windows.
                if (path.endsWith(".sh"))
                    EXPECT_TRUE(QFileInfo(path).isExecutable()) << path.toStdString();
            }
            EXPECT_GT(secret, 0);
        }
    }
}

TEST(CreateDatabaseDialogs, DefaultsNormalisationAndProposedNames)
{
    // The data warehouse turns on the hash join and the query rewrite, while OLTP leaves the star
    // transformation off and keeps undo for 900 seconds, a quarter of an hour.
    EXPECT_EQ(TTemplateParameters::Defaults(DatabaseTemplate::DataWarehouse).HashJoinEnabled, "TRUE");
    EXPECT_EQ(TTemplateParameters::Defaults(DatabaseTemplate::DataWarehouse).QueryRewriteEnabled, "TRUE");
    EXPECT_EQ(TTemplateParameters::Defaults(DatabaseTemplate::Oltp).StarTransformationEnabled, "FALSE");
    EXPECT_EQ(TTemplateParameters::Defaults(DatabaseTemplate::Oltp).UndoRetention, "900");
    // An empty text and 0 both mean that nothing is given and become DEFAULT. A number loses its
    // leading zeros, so 0064 is 64, and a word such as UNLIMITED stays.
    for (const auto& [value, normal] : {std::pair<QString, QString>{"", "DEFAULT"},
                                        {"default", "DEFAULT"},
                                        {"0", "DEFAULT"},
                                        {"0064", "64"},
                                        {"UNLIMITED", "UNLIMITED"}})
        EXPECT_EQ(NormalizeStorageValue(value), normal) << value;
    // The 0 in the name is a fixed character of the template and not padding to two digits, so the
    // eleventh log is redo_log011 and not redo_log11.
    EXPECT_EQ(PathForSystem(Format(TfmAddRedoLog::FileNameTemplate, 11), TargetSystem::Windows),
              R"(%ORACLE_BASE%\oradata\%ORACLE_SID%\redo_log011.dbf)");
    // The conversion works in both directions and changes the notation of the variables together
    // with the slashes.
    EXPECT_EQ(PathForSystem(R"(%ORACLE_BASE%\oradata\%ORACLE_SID%\x01.dbf)", TargetSystem::Unix),
              "$ORACLE_BASE/oradata/$ORACLE_SID/x01.dbf");
}

TEST(CreateDatabaseDialogs, EachTemplateParameterIsReadFromItsOwnBox)
{
    using Parameters = TTemplateParameters;
    // The parameters mix types: sizes are numbers, while the read count, the retention and the
    // switches are texts, so 12 typed into a spin box has to arrive as "12".
    const struct {
        const char* Box;
        QVariant Value;
        std::function<void(Parameters&)> Change;
    } cases[] = {
        {"seDbBlockSize", 2, [](Parameters& p) { p.DbBlockSize = 2; }},
        {"seDbCacheSize", 40, [](Parameters& p) { p.DbCacheSize = 40; }},
        {"seDbFileMultiblockReadCount", 12, [](Parameters& p) { p.DbFileMultiblockReadCount = "12"; }},
        {"cbHashJoinEnabled", "TRUE", [](Parameters& p) { p.HashJoinEnabled = "TRUE"; }},
        {"sePgaAggregateTarget", 48, [](Parameters& p) { p.PgaAggregateTarget = 48; }},
        {"cbQueryRewriteEnabled", "TRUE", [](Parameters& p) { p.QueryRewriteEnabled = "TRUE"; }},
        {"seSortAreaSize", 256, [](Parameters& p) { p.SortAreaSize = 256; }},
        {"cbStarTransformationEnabled", "TRUE", [](Parameters& p) { p.StarTransformationEnabled = "TRUE"; }},
        {"seUndoRetention", 600, [](Parameters& p) { p.UndoRetention = "600"; }},
    };
    for (const auto& test : cases) {
        // OLTP has FALSE in all three lists.
        Parameters expected = Parameters::Defaults(DatabaseTemplate::Oltp);
        // The dialog is created before expected is changed, so it opens with the plain defaults,
        // and the new value can get into it only through its box.
        auto dialog = CreateForm<TfmInitTemplateParams>(expected);
        // One box is set by its object name and nothing else is touched. A box wired to the wrong
        // parameter would differ in two fields of the comparison below.
        TDriver(*dialog).Set(test.Box, test.Value);
        test.Change(expected);
        EXPECT_EQ(dialog->Values(), expected) << test.Box;
    }
}

TEST(CreateDatabaseDialogs, EachTemplateParameterSaysItsUnitBesideItsBox)
{
    auto dialog = CreateForm<TfmInitTemplateParams>(TTemplateParameters::Defaults(DatabaseTemplate::Oltp));
    TDriver ui(*dialog);
    // Finds the labels by their place and not by name: a visible label counts when it begins right
    // of the box and its vertical centre lies within the height of the box. The x of the test
    // point is the box's own centre, so only the y decides. Positions are relative to the parent,
    // so box and label have to share one.
    const auto unitOf = [&](const char* box) {
        const QWidget& control = ui.Find(box);
        QStringList units;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            const QRect place = label->geometry();
            if (label->isVisible() && place.left() > control.geometry().right()
                && control.geometry().contains(control.geometry().center().x(), place.center().y()))
                units << label->text();
        }
        return units.join(u' ');
    };
    // An empty unit means that no label may stand beside the box, since a count of blocks and a
    // retention get no Kb or Mb.
    for (const auto& [box, unit] : {std::pair{"seDbBlockSize", "Kb"},
                                    {"seDbCacheSize", "Mb"},
                                    {"seDbFileMultiblockReadCount", ""},
                                    {"sePgaAggregateTarget", "Mb"},
                                    {"seSortAreaSize", "Kb"},
                                    {"seUndoRetention", ""}})
        EXPECT_EQ(unitOf(box), unit) << box;
}

TEST(CreateDatabaseDialogs, TheTablespaceFileFollowsTheNameUntilTyped)
{
    // One row is used for input and result: the dialog starts from its defaults and writes it back
    // on OK.
    TTablespaceRow row;
    TDialogScript dialogs;
    // The script is queued first and runs when RunDialog opens the form. Its expectations are
    // therefore checked in the middle of the call further down.
    dialogs.Expect<TfmAddTablespace>([](TDriver& ui) {
        EXPECT_FALSE(ui.IsEnabled("buOK"));
        EXPECT_FALSE(ui.IsEnabled("cbInitSizeExtent"));
        EXPECT_EQ(ui.Find<TSpinEdit>("seFileSize").Value(), 32);
        // A name of blanks counts as none, so OK stays disabled.
        ui.Type("edTablespaceName", "   ");
        EXPECT_FALSE(ui.IsEnabled("buOK"));
        ui.Type("edTablespaceName", "USERS2");
        // The proposal is the name followed by 01.dbf, so USERS2 gives USERS201.dbf.
        EXPECT_EQ(ui.Text("edFileName"), "$ORACLE_BASE/oradata/$ORACLE_SID/USERS201.dbf");
        // Typing a file name ends the link to the tablespace name. The later change to USERS3 has
        // to leave users.dbf alone.
        ui.Type("edFileName", "users.dbf");
        ui.Type("edTablespaceName", "USERS3");
        EXPECT_EQ(ui.Text("edFileName"), "users.dbf");
        // The extent sizes are disabled as the dialog opens, and choosing local management makes
        // them available.
        ui.Click("rbLocally");
        EXPECT_TRUE(ui.IsEnabled("cbInitSizeExtent"));
        ui.Click("buOK");
    });
    // The second argument is false for a new row and true for one that is being edited. The result
    // is true because the script closes the dialog with OK.
    EXPECT_TRUE(RunDialog<TfmAddTablespace>(row, false, TargetSystem::Unix));
    EXPECT_EQ(row.Name, "USERS3");
    EXPECT_EQ(row.Size, 32);
    EXPECT_FALSE(row.DictionaryManaged);
    EXPECT_EQ(row.MinExtents, "0");

    // An increase of 0 is put in so that the dialog has something to normalise: it shows as
    // DEFAULT.
    TTablespaceRow temp{.Name = "TEMP", .Size = 64, .FileName = "t.dbf", .PercentIncrease = "0"};
    dialogs.Expect<TfmAddTablespace>([](TDriver& ui) {
        EXPECT_EQ(ui.Find<TSpinEdit>("seFileSize").Value(), 64);
        EXPECT_EQ(ui.Text("cbIncrease"), "DEFAULT");
        // The script generator looks for TEMP by its name and refuses a list without it, so the
        // name cannot be edited here.
        EXPECT_TRUE(ui.Find<QLineEdit>("edTablespaceName").isReadOnly());
        ui.Click("buOK");
    });
    EXPECT_TRUE(RunDialog<TfmAddTablespace>(temp, true, TargetSystem::Unix));
    EXPECT_EQ(temp.Name, "TEMP");
    EXPECT_EQ(temp.Size, 64);

    // A tablespace added as it opens is managed in the dictionary, and shows so when it is edited again.
    TTablespaceRow data;
    // Only the name is typed and the kind of management is left as it is, in contrast to the first
    // part, which chose the local one.
    dialogs.Expect<TfmAddTablespace>([](TDriver& ui) {
        ui.Type("edTablespaceName", "DATA");
        ui.Click("buOK");
    });
    EXPECT_TRUE(RunDialog<TfmAddTablespace>(data, false, TargetSystem::Unix));
    EXPECT_TRUE(data.DictionaryManaged);
    // The second opening reads the row written by the first, so a flag that was stored wrongly or
    // not shown would be seen here. OK without a change must keep it.
    dialogs.Expect<TfmAddTablespace>([](TDriver& ui) {
        EXPECT_TRUE(ui.IsChecked("rbDictionary"));
        ui.Click("buOK");
    });
    EXPECT_TRUE(RunDialog<TfmAddTablespace>(data, true, TargetSystem::Unix));
    EXPECT_TRUE(data.DictionaryManaged);
}

// Base of the wizard's tests. TShellTest supplies the surroundings, and each test opens a wizard
// of its own, so no settings carry over.
class CreateDatabaseWizard : public TShellTest {
protected:
    // The caller owns the form through the pointer that is returned and must keep it for as long
    // as a TDriver or a pointer to one of its controls is in use.
    FormPtr<TfmCreateDatabase> Open()
    {
        auto wizard = CreateForm<TfmCreateDatabase>();
        wizard->SetCreateDatabase(Database);
        return wizard;
    }

    // The names come in the order of the rows, so comparing lists checks the place of a tablespace
    // as well as its presence.
    static QStringList Names(const TfmCreateDatabase& wizard)
    {
        QStringList names;
        for (const TTablespaceRow& row : wizard.Tablespaces())
            names << row.Name;
        return names;
    }
};

using GalleryCreateDatabase = CreateDatabaseWizard;

TEST_F(CreateDatabaseWizard, TheFirstPageIsLeftOnlyWithANameAndSidThatArePlainIdentifiers)
{
    const struct {
        // A null in Refused marks the case that has to be accepted, and the test reads it as a
        // flag as well as a text.
        const char *Name, *Sid, *Refused;
    } cases[] = {{"ORCL", "1SID", "SID must start"},
                 {"MY DB", "ORCL", "Database name must start"},
                 {"ORCL", "   ", "SID must start"},
                 {"ORCL", "MY_SID", nullptr}};
    for (const auto& c : cases) {
        auto wizard = Open();
        TDriver ui(*wizard);
        // The name goes first, because typing it also fills the SID. In the other order the SID of
        // the case would be at the mercy of that link.
        ui.Type("edDBName", c.Name).Type("edSID", c.Sid);
        // Without a queued message the script is done from the start, so the same check serves the
        // accepted case.
        TDialogScript script;
        if (c.Refused)
            script.ExpectMessage(c.Refused);
        ui.Click("buNext");
        EXPECT_TRUE(script.IsDone()) << c.Sid;
        // A refusal has to leave the wizard on its first page; only the accepted pair moves on to
        // the memory page.
        EXPECT_EQ(wizard->pcWizard->ActivePage(), c.Refused ? wizard->tsBegin : wizard->tsMemory) << c.Name << c.Sid;
    }
}

TEST_F(CreateDatabaseWizard, EachFieldGoesIntoItsOwnSetting)
{
    auto wizard = Open();
    // The name is set before the fields below, since it can change the SID. It is in capitals
    // because the field turns its text into capitals.
    wizard->edDBName->setText("NAMED");
    // Pairs each field with a pointer to the member it belongs to, so filling and checking can run
    // over the same table. A new text setting needs one more line here.
    const std::pair<QLineEdit*, QString TCreateDatabaseSettings::*> texts[] = {
        {wizard->scbScriptDirectory, &TCreateDatabaseSettings::ScriptDirectory},
        {wizard->edSID, &TCreateDatabaseSettings::Sid},
        {wizard->scbOracleBase, &TCreateDatabaseSettings::OracleBase},
        {wizard->scbOracleHome, &TCreateDatabaseSettings::OracleHome},
        {wizard->edSysPassword, &TCreateDatabaseSettings::SysPassword},
        {wizard->edSysPrimaryPwd, &TCreateDatabaseSettings::PrimarySysPassword},
        {wizard->edPrimSid, &TCreateDatabaseSettings::PrimarySid},
        {wizard->edLogArchiveFormat, &TCreateDatabaseSettings::LogArchiveFormat},
        {wizard->edArchivelogFilenameFormat, &TCreateDatabaseSettings::ArchivelogFormat},
        {wizard->edArchivelogDestination, &TCreateDatabaseSettings::ArchivelogDestination},
        {wizard->edCoreDumps, &TCreateDatabaseSettings::CoreDumps},
        {wizard->edBackgroundProcessTrace, &TCreateDatabaseSettings::BackgroundTrace},
        {wizard->edUserProcessTraceDir, &TCreateDatabaseSettings::UserTrace},
        {wizard->edStandbyArchDest, &TCreateDatabaseSettings::StandbyArchiveDestination},
        {wizard->edFalServer, &TCreateDatabaseSettings::FalServer},
        {wizard->edFalClient, &TCreateDatabaseSettings::FalClient}};
    // Each field gets a different text, from VALUE0 to VALUE15, so two fields that are swapped
    // cannot cancel out.
    for (qsizetype i = 0; i < qsizetype(std::size(texts)); ++i)
        texts[i].first->setText(Format("VALUE%d", int(i)));
    // The numbers work the same way with values from 101 to 107. They have to lie within the range
    // of each spin box, or the box would not take them.
    const std::pair<TSpinEdit*, qint64 TCreateDatabaseSettings::*> numbers[] = {
        {wizard->seSharedPool, &TCreateDatabaseSettings::SharedPool},
        {wizard->seProcesses, &TCreateDatabaseSettings::Processes},
        {wizard->seJavaPool, &TCreateDatabaseSettings::JavaPool},
        {wizard->seLargePool, &TCreateDatabaseSettings::LargePool},
        {wizard->sePga, &TCreateDatabaseSettings::Pga},
        {wizard->seLogBuffer, &TCreateDatabaseSettings::LogBuffer},
        {wizard->seCPUCount, &TCreateDatabaseSettings::CpuCount}};
    for (qsizetype i = 0; i < qsizetype(std::size(numbers)); ++i)
        numbers[i].first->SetValue(101 + i);
    // Read once after all fields are filled, so a field that overwrites another one would be
    // noticed.
    const TCreateDatabaseSettings s = wizard->Settings();
    EXPECT_EQ(s.DatabaseName, "NAMED");
    for (qsizetype i = 0; i < qsizetype(std::size(texts)); ++i)
        EXPECT_EQ(s.*texts[i].second, Format("VALUE%d", int(i))) << texts[i].first->objectName().toStdString();
    for (qsizetype i = 0; i < qsizetype(std::size(numbers)); ++i)
        EXPECT_EQ(s.*numbers[i].second, 101 + i) << numbers[i].first->objectName().toStdString();
}

TEST_F(CreateDatabaseWizard, ARelease10DatabaseStartsWithTheTemplatesTablespacesAndRedoLogs)
{
    auto wizard = Open();
    TDriver ui(*wizard);
    // Choosing the release is what adds UNDO and SYSAUX to the list; the wizard opens with five
    // rows and now has seven.
    ui.Set("cbOracleVersion", "10.2.0");
    const QString folder = "$ORACLE_BASE/oradata/$ORACLE_SID/";
    const struct {
        const char* Name;
        qint64 Size;
        const char* File;
        bool Dictionary;
    } rows[] = {{"SYSTEM", 200, "system01.dbf", true},    {"UNDO", 32, "rbs01.dbf", false},
                {"SYSAUX", 32, "sysaux01.dbf", false},    {"TEMP", 32, "temp01.dbf", false},
                {"TOOLS", 32, "tools01.dbf", false},      {"USER_DATA", 32, "udata01.dbf", false},
                {"USER_INDEX", 32, "uindex01.dbf", false}};
    // Ends the test if the sizes differ, since the loop below uses the same index for both lists.
    ASSERT_EQ(wizard->Tablespaces().size(), std::size(rows));
    for (qsizetype i = 0; i < wizard->Tablespaces().size(); ++i) {
        const TTablespaceRow& row = wizard->Tablespaces()[i];
        EXPECT_EQ(row.Name, rows[i].Name);
        EXPECT_EQ(row.Size, rows[i].Size) << rows[i].Name;
        EXPECT_EQ(row.FileName, folder + rows[i].File) << rows[i].Name;
        // SYSTEM is the only row managed in the dictionary; the others are managed locally.
        EXPECT_EQ(row.DictionaryManaged, rows[i].Dictionary) << rows[i].Name;
    }
    ASSERT_EQ(wizard->RedoLogs().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The numbers in the names start at 1 while the list starts at 0.
        EXPECT_EQ(wizard->RedoLogs()[i].FileName, folder + Format("redo_log0%d.dbf", i + 1));
        EXPECT_EQ(wizard->RedoLogs()[i].Size, 8);
    }
}

TEST_F(CreateDatabaseWizard, NameSidVersionAndSystemHandlers)
{
    auto wizard = Open();
    TDriver ui(*wizard);
    // Typed in small letters, the name is turned into capitals, and the SID takes over the result.
    ui.Type("edDBName", "orcl");
    EXPECT_EQ(ui.Text("edDBName"), "ORCL");
    EXPECT_EQ(ui.Text("edSID"), "ORCL");
    // A SID typed by hand breaks the link, so the next change of the name leaves it alone.
    ui.Type("edSID", "MYSID");
    ui.Type("edDBName", "X");
    EXPECT_EQ(ui.Text("edSID"), "MYSID");
    // Back on the first page, the SID follows the name again.
    ui.Click("buNext");
    // Makes sure that the first page was really left, because coming back to it is what restores
    // the link.
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsMemory);
    ui.Click("buBack");
    ui.Type("edDBName", "ORCL");
    EXPECT_EQ(ui.Text("edSID"), "ORCL");

    // The wizard opens with an older release, so neither UNDO nor SYSAUX is in the list, and TEMP
    // is the second row.
    EXPECT_EQ(Names(*wizard), (QStringList{"SYSTEM", "TEMP", "TOOLS", "USER_DATA", "USER_INDEX"}));
    // Only the rows after TEMP can be deleted.
    for (const int row : {0, 1, 2, 4}) {
        wizard->tlTablespaces->SetFocusedNode(wizard->tlTablespaces->Node(row));
        // Here SYSTEM is row 0 and TEMP row 1, so the button has to be enabled from row 2 on.
        EXPECT_EQ(ui.IsEnabled("buDeleteTablespace"), row > 1) << row;
    }
    EXPECT_FALSE(ui.IsEnabled("chUseUndo"));
    EXPECT_EQ(wizard->rgDatabaseTemplate->Count(), 3);
    ui.Set("cbOracleVersion", "10.2.0");
    // The new rows go between SYSTEM and TEMP and not to the end. This keeps them out of the part
    // that can be deleted.
    EXPECT_EQ(Names(*wizard), (QStringList{"SYSTEM", "UNDO", "SYSAUX", "TEMP", "TOOLS", "USER_DATA", "USER_INDEX"}));
    EXPECT_EQ(wizard->FindSysauxRow()->FileName, "$ORACLE_BASE/oradata/$ORACLE_SID/sysaux01.dbf");
    EXPECT_EQ(wizard->rgDatabaseTemplate->Count(), 4);
    // Going back to 9.2.0 takes away SYSAUX but leaves UNDO, and the standby entry disappears from
    // the templates again.
    ui.Set("cbOracleVersion", "9.2.0");
    EXPECT_EQ(Names(*wizard), (QStringList{"SYSTEM", "UNDO", "TEMP", "TOOLS", "USER_DATA", "USER_INDEX"}));
    EXPECT_EQ(wizard->rgDatabaseTemplate->Count(), 3);

    // The choice between writing the files and running the script is open for Windows only; for
    // Unix it is fixed on writing.
    EXPECT_FALSE(wizard->gbGenerationOptions->isEnabled());
    EXPECT_TRUE(ui.IsChecked("rbGenerate"));
    ui.Click("rbWindows");
    EXPECT_TRUE(wizard->gbGenerationOptions->isEnabled());
    EXPECT_TRUE(ui.IsChecked("rbRunScriptNow"));
    // Switching the system rewrites the file names that are already in the rows, not just those
    // proposed later.
    EXPECT_EQ(wizard->FindUndoRow()->FileName, R"(%ORACLE_BASE%\oradata\%ORACLE_SID%\rbs01.dbf)");
    ui.Click("rbUnix");
    ui.Click("buSetDefaultLoc");
    // The default locations are given with placeholders in braces, written with the slashes of the
    // system chosen at that moment.
    EXPECT_EQ(ui.Text("edCoreDumps"), "{ORACLE_BASE}/admin/{DB_NAME}/cdump");
}

TEST_F(CreateDatabaseWizard, TheDefaultMemoryButtonPutsBackEveryDefaultSize)
{
    auto wizard = Open();
    TDriver ui(*wizard);
    // A name is needed to get past the first page, as it also supplies the SID that is checked
    // there.
    ui.Type("edDBName", "ORCL").Click("buNext");
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsMemory);
    // The struct's own defaults are the measure, so the wizard and the generator have to agree on
    // them.
    const TCreateDatabaseSettings defaults;
    // Covers the five values that the button resets. The log buffer and the number of CPUs are not
    // part of the list.
    const auto sizes = [](const TCreateDatabaseSettings& s) {
        return QList<qint64>{s.SharedPool, s.Processes, s.JavaPool, s.LargePool, s.Pga};
    };
    EXPECT_EQ(sizes(wizard->Settings()), sizes(defaults));
    for (const char* name : {"seSharedPool", "seProcesses", "seJavaPool", "seLargePool", "sePga"})
        ui.Set(name, 99);
    // Shows that the boxes took the 99, so that the comparison after the click says something
    // about the button.
    EXPECT_EQ(sizes(wizard->Settings()), (QList<qint64>{99, 99, 99, 99, 99}));
    ui.Click("buSetDefaultMem");
    EXPECT_EQ(sizes(wizard->Settings()), sizes(defaults));
    // One value is also compared with a fixed number, because equal sizes alone would hold if the
    // box and the struct changed together.
    EXPECT_EQ(ui.Value("seProcesses").toLongLong(), 150);
}

TEST_F(CreateDatabaseWizard, TheCharacterSetsAreOfferedInOrderFromUtf8)
{
    auto wizard = Open();
    const auto items = [](const QComboBox& box) {
        QStringList texts;
        for (int index = 0; index < box.count(); ++index)
            texts << box.itemText(index);
        return texts;
    };
    const QStringList sets = items(*wizard->cbCharset);
    // Ends the test on a wrong count, since first() and last() below need a list that is not
    // empty.
    ASSERT_EQ(sets.size(), 256);
    EXPECT_EQ(sets.first(), "AL24UTFFSS");
    EXPECT_EQ(sets.last(), "ZHT32TRISFIXED");
    // Each name has to be strictly smaller than the next, which rules out a duplicate as well as a
    // wrong order.
    for (int index = 1; index < sets.size(); ++index)
        EXPECT_LT(sets[index - 1], sets[index]) << index;
    for (const char* set : {"AL32UTF8", "EEC8EUROASCI", "WE8MSWIN1252", "WE8ISO8859P15", "JA16SJIS", "US7ASCII"})
        EXPECT_TRUE(sets.contains(set)) << set;
    // The preselected set is UTF8 although it is not the first in the list, so the wizard has to
    // choose it by name.
    EXPECT_EQ(wizard->cbCharset->currentText(), "UTF8");
    EXPECT_EQ(items(*wizard->cbNCharset), (QStringList{"UTF8", "AL16UTF16"}));
    EXPECT_EQ(wizard->cbNCharset->currentText(), "AL16UTF16");
}

TEST_F(CreateDatabaseWizard, TheStandbyTemplateChangesPagesAndControls)
{
    auto wizard = Open();
    TDriver ui(*wizard);
    // The release comes first, because the fourth template is offered only from release 10 on.
    ui.Set("cbOracleVersion", "10.2.0");
    ui.Click("rbWindows");
    ui.Click("chCreateProfile");
    // Both boxes have to be checked beforehand; otherwise finding them cleared later would prove
    // nothing about the template.
    ASSERT_TRUE(ui.IsChecked("chCreateProfile"));
    ASSERT_TRUE(ui.IsChecked("rbRunScriptNow"));
    // Index 3 is the fourth entry, the standby database.
    ui.Set("rgDatabaseTemplate", 3);
    // A standby is neither registered nor started from here, on Windows too.
    EXPECT_FALSE(ui.IsChecked("chCreateProfile"));
    EXPECT_FALSE(wizard->gbGenerationOptions->isEnabled());
    EXPECT_TRUE(ui.IsChecked("rbGenerate"));
    // A standby takes its parameters and its data files from the primary, so the two pages that
    // ask for them are hidden.
    EXPECT_FALSE(wizard->tsInitParams->TabVisible());
    EXPECT_FALSE(wizard->tsDataStorage->TabVisible());
    // isVisibleTo asks whether the control would show if the wizard did, so the answer does not
    // depend on the wizard being on the screen.
    EXPECT_FALSE(wizard->gbMemory->isVisibleTo(wizard.get()));
    EXPECT_TRUE(wizard->gbStandbyParams->isVisibleTo(wizard.get()));
    EXPECT_FALSE(ui.IsEnabled("chCreateProfile"));
    EXPECT_FALSE(wizard->chSampleScheme->isVisibleTo(wizard.get()));
    // The four fields have to lie inside the standby group as well as be visible, which a check of
    // visibility alone would not tell.
    for (QWidget* field : std::initializer_list<QWidget*>{wizard->edSysPrimaryPwd, wizard->edPrimSid,
                                                          wizard->chPrimaryInArchivelog, wizard->edLogArchiveFormat})
        EXPECT_TRUE(wizard->gbStandbyParams->isAncestorOf(field) && field->isVisibleTo(wizard.get()))
            << field->objectName().toStdString();
    // An older release takes the chosen template away. The selection then falls on index 1, and
    // the hidden pages have to come back.
    ui.Set("cbOracleVersion", "9.2.0");
    EXPECT_EQ(wizard->rgDatabaseTemplate->ItemIndex(), 1);
    EXPECT_TRUE(wizard->tsDataStorage->TabVisible());
}

TEST_F(CreateDatabaseWizard, RedoLogsAreProposedInTurnAndStopAtTwo)
{
    auto wizard = Open();
    TDriver ui(*wizard);
    TDialogScript dialogs;
    // Two logs exist already, so the number proposed is 3. The size offered is 4 and not the 8 of
    // the first two.
    dialogs.Expect<TfmAddRedoLog>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Window().windowTitle(), "Add Redo Log");
        EXPECT_EQ(dialog.Text("edFileName"), "$ORACLE_BASE/oradata/$ORACLE_SID/redo_log03.dbf");
        EXPECT_EQ(dialog.Find<TSpinEdit>("seFileSize").Value(), 4);
        const QString proposed = dialog.Text("edFileName");
        // The proposal is kept aside first, because these texts overwrite it and the log is added
        // under its proposed name in the end.
        for (const char* blank : {"", "  "}) {
            dialog.Type("edFileName", blank);
            EXPECT_FALSE(dialog.IsEnabled("buOK")) << '"' << blank << '"';
        }
        dialog.Type("edFileName", proposed);
        EXPECT_TRUE(dialog.IsEnabled("buOK"));
        dialog.Set("seFileSize", 16);
        dialog.Click("buOK");
    });
    // The dialog opens inside this click, so the new row is there as soon as the call returns.
    ui.Click("buAddRedoLog");
    ASSERT_EQ(wizard->RedoLogs().size(), 3);
    EXPECT_EQ(wizard->RedoLogs()[2].Size, 16);
    ui.Click("buDeleteRedoLog");
    EXPECT_EQ(wizard->RedoLogs().size(), 2);
    // A database needs at least two redo log groups, so with two left the button has to be
    // disabled.
    EXPECT_FALSE(ui.IsEnabled("buDeleteRedoLog"));
}

TEST_F(CreateDatabaseWizard, TablespacesAreAddedAtTheEndEditedInPlaceAndOnlyThoseAfterTempDeleted)
{
    auto wizard = Open();
    TDriver ui(*wizard);
    TDialogScript dialogs;
    const QStringList initial = Names(*wizard);
    // The position is looked up and not written as a number, so the test does not depend on which
    // release the wizard starts with.
    const int temp = int(initial.indexOf("TEMP"));
    ASSERT_GE(temp, 0);
    dialogs.Expect<TfmAddTablespace>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edTablespaceName"), "");
        dialog.Type("edTablespaceName", "EXTRA");
        dialog.Click("buOK");
    });
    ui.Click("buAddTablespace");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Names(*wizard), initial + QStringList{"EXTRA"});
    TTreeList& list = *wizard->tlTablespaces;
    // The new row gets the focus, which is the row that the delete button would act on.
    EXPECT_EQ(list.FocusedNode(), list.Node(list.Count() - 1));

    // A double click edits the row where it stands.
    dialogs.Expect<TfmAddTablespace>([](TDriver& dialog) {
        EXPECT_EQ(dialog.Text("edTablespaceName"), "TEMP");
        dialog.Set("seFileSize", 64);
        dialog.Click("buOK");
    });
    // The signal stands in for the double click, as emitting it runs the same handler.
    emit list.NodeActivated(list.Node(temp));
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(wizard->Tablespaces()[temp].Size, 64);
    // The list on the form is checked besides the data, since both have to be brought up to date;
    // column 1 holds the size.
    EXPECT_EQ(list.Node(temp)->Text(1), "64");
    EXPECT_EQ(Names(*wizard), initial + QStringList{"EXTRA"});

    // The border lies directly behind TEMP. The loop ends with the focus on the row after it, and
    // the click that follows deletes exactly that one.
    for (const auto& [row, deletable] : {std::pair(temp, false), std::pair(temp + 1, true)}) {
        list.SetFocusedNode(list.Node(row));
        // The focus is set by code here, so the state of the buttons is refreshed before it is
        // read.
        UpdateAllActions();
        EXPECT_EQ(ui.IsEnabled("buDeleteTablespace"), deletable) << row;
    }
    ui.Click("buDeleteTablespace");
    QStringList left = initial + QStringList{"EXTRA"};
    left.removeAt(temp + 1);
    EXPECT_EQ(Names(*wizard), left);

    // A redo log is edited where it stands too.
    dialogs.Expect<TfmAddRedoLog>([](TDriver& dialog) {
        dialog.Set("seFileSize", 8);
        dialog.Click("buOK");
    });
    // The list named for rollback segments is the one that shows the redo logs, so its second node
    // is the log at index 1.
    emit wizard->tlRollbackSegments->NodeActivated(wizard->tlRollbackSegments->Node(1));
    EXPECT_TRUE(dialogs.IsDone());
    ASSERT_EQ(wizard->RedoLogs().size(), 2);
    EXPECT_EQ(wizard->RedoLogs()[1].Size, 8);
}

TEST_F(CreateDatabaseWizard, RunWritesTheJourneysFilesAndTheExplorerRouteReportsThem)
{
    // Has to come first: the explorer reaches the wizard only through the route, and the next line
    // makes sure that it is set.
    RegisterServicesWindows();
    ASSERT_TRUE(routes::explorer::CreateDatabase);
    QTemporaryDir folder;
    TDialogScript dialogs;
    // Goes through the wizard as a user would. The route opens it in a modal loop, so all the
    // steps have to be queued here.
    dialogs.Expect<TfmCreateDatabase>([&](TDriver& ui) {
        // A cast to a reference throws if the window is not the wizard, so no null check is
        // needed.
        auto& wizard = dynamic_cast<TfmCreateDatabase&>(ui.Window());
        ui.Set("scbOracleBase", "/u01/app/oracle").Set("scbOracleHome", "/u01/app/oracle/product/10.2.0");
        ui.Set("scbScriptDirectory", folder.path()).Set("edSysPassword", "secret");
        // The fields set before lie on other pages, so the first page is opened again to start the
        // walk from there.
        ui.OpenPage("tsBegin").Type("edDBName", "TEST").Set("cbOracleVersion", "10.2.0");
        QStringList pages;
        // Presses Next until the last page is reached and notes each page on the way. This checks
        // the order for an ordinary database, where no page is hidden.
        while (wizard.pcWizard->ActivePage() != wizard.tsFinish) {
            ui.Click("buNext");
            pages << wizard.pcWizard->ActivePage()->objectName();
        }
        EXPECT_EQ(pages, (QStringList{"tsMemory", "tsInitParams", "tsLocations", "tsDataStorage", "tsFinish"}));
        ui.Click("buNext"); // Run on the last page
    });
    const std::unique_ptr<TOraDatabase> registration = Server().CreateDatabase();
    // The route answers false although the files are written, and it still hands the name of the
    // database to the registration object.
    EXPECT_EQ(routes::explorer::CreateDatabase(*registration), false);
    EXPECT_EQ(registration->Name.Get(), "TEST");
    // The names are compared in full, so a file too many in the folder would fail as well.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{"CreateTEST.sh", "CreateTEST.sql", "initTEST.ora"}));
    const QString init = ReadBytes(folder.filePath("initTEST.ora"));
    // These few lines follow values through the complete path, from a control or its default to
    // the file: the name was typed, the release was chosen, and the block size comes from the
    // template.
    EXPECT_THAT(init, Contains("db_name = TEST\r\n"));
    EXPECT_THAT(init, Contains("compatible = 10.2.0\r\n"));
    EXPECT_THAT(init, Contains("db_block_size = 8192\r\n"));
    const QString sql = ReadBytes(folder.filePath("CreateTEST.sql"));
    for (const char* part : {"CREATE DATABASE TEST\r\n", "  NOARCHIVELOG\r\n", "  CHARACTER SET UTF8\r\n",
                             "  SYSAUX DATAFILE '$ORACLE_BASE/oradata/$ORACLE_SID/sysaux01.dbf' size 32M reuse\r\n"})
        EXPECT_THAT(sql, Contains(part));
    EXPECT_TRUE(sql.endsWith("shutdown\r\nexit\r\n"));
    // The password typed in the wizard has to arrive in the call of orapwd, without quotes since
    // it holds nothing special.
    EXPECT_THAT(QString(ReadBytes(folder.filePath("CreateTEST.sh"))), Contains("PASSWORD=secret ENTRIES=10\n"));
}

TEST_F(CreateDatabaseWizard, TemplateParametersCountOnceAcceptedAndFollowTheTemplate)
{
    auto wizard = Open();
    TDriver ui(*wizard);
    // Opens the parameter dialog, sets the block size, closes it with the given button and returns
    // the size the wizard now holds. The script is local to each call, so three dialogs in a row
    // do not mix.
    const auto edit = [&](int blockSize, const char* button) {
        TDialogScript dialogs;
        dialogs.Expect<TfmInitTemplateParams>([&](TDriver& dialog) {
            dialog.Set("seDbBlockSize", blockSize);
            dialog.Click(button);
        });
        ui.Click("buViewEdit");
        EXPECT_TRUE(dialogs.IsDone());
        return wizard->Settings().Parameters.DbBlockSize;
    };
    // The first dialog is dropped on Cancel; once accepted, its edits stay whichever button closes it.
    EXPECT_EQ(edit(16, "buCancel"), 8);
    // From here on the value of an accepted dialog counts, so the cancelled call after it gives 32
    // and not 16.
    EXPECT_EQ(edit(16, "buOK"), 16);
    EXPECT_EQ(edit(32, "buCancel"), 32);
    // A change of template discards the edited block size together with all other edits and takes
    // over the new defaults.
    ui.Set("rgDatabaseTemplate", int(DatabaseTemplate::Oltp));
    EXPECT_EQ(wizard->Settings().Parameters, TTemplateParameters::Defaults(DatabaseTemplate::Oltp));
}

TEST_F(CreateDatabaseWizard, AFileThatCannotBeWrittenKeepsTheWizardOpenOnItsLastPage)
{
    QTemporaryDir folder;
    auto wizard = Open();
    TDriver ui(*wizard);
    ui.Type("edDBName", "TEST");
    // The folder above exists but this one does not, which is enough to make the first file fail.
    ui.Set("scbScriptDirectory", folder.filePath("missing"));
    ui.OpenPage("tsFinish");
    {
        // The inner block ends the script before the second attempt, which is expected to go
        // through without a message.
        TDialogScript dialogs;
        // The text looked for is part of the folder's name, so the message has to tell the user
        // which path failed.
        dialogs.ExpectMessage("missing");
        ui.Click("buNext"); // Run
        EXPECT_TRUE(dialogs.IsDone());
    }
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsFinish);
    // Back has to stay available, so the folder can be corrected on an earlier page. isHidden
    // tells the button's own state, whatever page or window it is on.
    EXPECT_FALSE(wizard->buBack->isHidden());
    // Nothing may have been written beside the missing folder either.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    ui.Set("scbScriptDirectory", folder.path());
    // The second attempt needs no new wizard: the settings are read again with the corrected
    // folder.
    ui.Click("buNext");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
    // After a successful run there is no way back, and the hidden button is the sign of it.
    EXPECT_TRUE(wizard->buBack->isHidden());
}

// Passes the wizard and its three dialogs to SavePages, each under a name of its own, and expects
// nothing about their content. The alias gives it a suite of its own, so a filter can run or skip
// it apart from the other tests of the wizard.
TEST_F(GalleryCreateDatabase, Pages)
{
    auto wizard = Open();
    TDriver ui(*wizard);
    ui.Type("edDBName", "TEST").Set("cbOracleVersion", "10.2.0");
    SavePages(*wizard, "services-create-database");
    // The row and the log below are variables because the dialogs write back into the object they
    // are given.
    TTablespaceRow row{.Name = "USERS", .FileName = "$ORACLE_BASE/oradata/$ORACLE_SID/users01.dbf"};
    SavePages(*CreateForm<TfmAddTablespace>(row, true, TargetSystem::Unix), "services-create-database-tablespace");
    TRedoLogRow log{.FileName = "$ORACLE_BASE/oradata/$ORACLE_SID/redo_log03.dbf"};
    SavePages(*CreateForm<TfmAddRedoLog>(log), "services-create-database-redo-log");
    SavePages(*CreateForm<TfmInitTemplateParams>(TTemplateParameters::Defaults(DatabaseTemplate::GeneralPurpose)),
              "services-create-database-parameters");
}

TEST_F(CreateDatabaseWizard, SysauxAndTheStandbyTemplateComeWithRelease10Release1)
{
    auto wizard = Open();
    TDriver ui(*wizard);
    // The order goes up and down between releases on purpose of the check: SYSAUX has to come, go,
    // come again without a second row, and go again.
    const struct {
        const char* Version;
        bool Sysaux;
    } cases[] = {{"10.1.0", true}, {"9.2.0", false}, {"11.1.0", true}, {"9.0.1", false}};
    for (const auto& test : cases) {
        ui.Set("cbOracleVersion", test.Version);
        // Counting instead of searching also catches a row that was added twice.
        EXPECT_EQ(Names(*wizard).count("SYSAUX"), test.Sysaux ? 1 : 0) << test.Version;
        EXPECT_EQ(wizard->rgDatabaseTemplate->Items().contains("Standby database"), test.Sysaux) << test.Version;
        // The undo box depends on an earlier release than SYSAUX does, so it is enabled for all
        // four, 9.0.1 included.
        EXPECT_TRUE(ui.IsEnabled("chUseUndo")) << test.Version;
    }
}

} // namespace
} // namespace quillon
