/*
 * Tests the wizard that gathers, deletes, exports and imports optimizer statistics, from the
 * PL/SQL text it sends down to the enabled state of single controls. The first tests call
 * BuildGatherStatsBlock directly with a request, a packed release number and a flag, and compare
 * the text it returns. Later tests drive the wizard form against a sandbox server: choices on its
 * pages become a request, the request becomes a block, and the block shows up in the sandbox's
 * journal, where it is compared with one built from the same request by hand. The last group
 * builds the option frames without a wizard and checks what each release, operation and target
 * lets the user set and store. Tests set the sandbox's release before reconnecting, and they
 * refresh actions before clicking Next where its enabled state depends on a selection.
 */
#include "controls/core/widget_tree.h"
#include "controls/support/dialog_script.h"
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "foundation/format.h"
#include "foundation/ini_file.h"
#include "foundation/program_info.h"
#include "metadata/database/database.h"
#include "metadata/schemas/schema.h"
#include "metadata/tables/table.h"
#include "server/database_lists.h"
#include "server/explorer_routes.h"
#include "server/server.h"
#include "services/gather_stats/gathering_statistics.h"
#include "services/windows.h"
#include "shell/support/shell_test.h"

#include <QFile>
#include <QTemporaryDir>

namespace quillon::test {
namespace {

// The block

TGatherStatsRequest TableRequest()
{
    // The common starting point of the block tests, and also what the wizard must produce for
    // SCOTT.EMP when nobody touches its options. The wizard tests compare the journal with the
    // block built from this request, so the values below have to stay equal to the option frame's
    // defaults: a changed default breaks those tests too, not only the ones that use this
    // directly.
    TGatherStatsRequest request;
    request.Target = StatsTarget::Table;
    request.Tables = {"EMP"};
    request.TableSchema = "SCOTT";
    request.Options.EstimatePercent = 50;
    request.Options.MethodOpt = "FOR ALL INDEXED COLUMNS";
    request.Options.Granularity = "ALL";
    return request;
}

// The release is packed into one number, so 10.2.0.1.0 is 102010 and 8.1.7.0.0 is 81700. The whole
// text is compared, which fixes the order of the arguments, the padding of names to 16 characters
// and the CRLF line ends. The last argument of the builder is false here, yet no CREATE_STAT_TABLE
// appears, because the request names no statistics table.
TEST(GatherStatsBlock, GathersATableOnRelease10WithEveryArgumentInOrder)
{
    EXPECT_EQ(BuildGatherStatsBlock(TableRequest(), 102010, false),
              "BEGIN\r\n"
              "  DBMS_STATS.GATHER_TABLE_STATS(\r\n"
              "    tabname          => 'EMP',\r\n"
              "    ownname          => 'SCOTT',\r\n"
              "    partname         => NULL,\r\n"
              "    estimate_percent => 50,\r\n"
              "    block_sample     => FALSE,\r\n"
              "    method_opt       => 'FOR ALL INDEXED COLUMNS',\r\n"
              "    degree           => 0,\r\n"
              "    granularity      => 'ALL',\r\n"
              "    no_invalidate    => FALSE,\r\n"
              "    force            => FALSE,\r\n"
              "    stattab          => NULL,\r\n"
              "    statid           => NULL,\r\n"
              "    statown          => NULL\r\n"
              "  );\r\n"
              "END;\r\n");
}

TEST(GatherStatsBlock, OnlyTheTextNullInCapitalsMeansNoValue)
{
    // "NULL" is the wizard's word for no value; an id typed as "null" or "Null" is an id like any other.
    for (const auto& [id, sent] : {std::pair{"NULL", "NULL"}, std::pair{"null", "'null'"}, std::pair{"Null", "'Null'"},
                                   std::pair{"NULLS", "'NULLS'"}}) {
        // A fresh request for each id, so that nothing carries over from one round to the next.
        TGatherStatsRequest request = TableRequest();
        request.Options.StatId = id;
        // The expected line ends in a comma because statown still follows statid. "NULLS" is among
        // the ids to show that the whole text is compared, not just its beginning.
        EXPECT_THAT(BuildGatherStatsBlock(request, 102010, true).toStdString(),
                    testing::HasSubstr(QString("    statid           => %1,\r\n").arg(sent).toStdString()))
            << id;
    }
}

TEST(GatherStatsBlock, ArgumentsFollowTheReleaseAndTheOperation)
{
    // One row of the table below: a call, the release it is built for, and the arguments that must
    // and must not be in it.
    struct Case {
        StatsOperation Operation;
        StatsTarget Target;
        int Version;
        // These must be listed in the order in which the call takes them, since the loop below
        // also checks that each one comes after the one before. The order of the absent names does
        // not matter.
        QStringList Present;
        QStringList Absent;
        // Zero means that no interval is sent. Two rows for gathering system statistics differ in
        // this alone: with 0 the interval argument is absent, with 1 it is present.
        int Interval = 0;
    };
    // Rows that share an operation and a target sit on both sides of a release limit. Gathering a
    // schema has no no_invalidate at 90000 but has it at 90100, and has no force at 100000 but has
    // it at 102000. Whoever moves a limit in the builder should find the pair of rows that
    // encloses it.
    const Case cases[] = {
        {StatsOperation::Gather, StatsTarget::Schema, 102000, {"options", "no_invalidate", "force"}, {}},
        {StatsOperation::Gather, StatsTarget::Schema, 90100, {"no_invalidate"}, {"force"}},
        {StatsOperation::Gather, StatsTarget::Schema, 81700, {"options"}, {"no_invalidate", "force"}},
        {StatsOperation::Gather, StatsTarget::Schema, 90000, {"options"}, {"no_invalidate", "force"}},
        {StatsOperation::Gather, StatsTarget::Schema, 100000, {"no_invalidate"}, {"force"}},
        {StatsOperation::Delete,
         StatsTarget::Table,
         92000,
         {"tabname", "partname"},
         {"estimate_percent", "force", "no_invalidate"}},
        {StatsOperation::Export, StatsTarget::Database, 102000, {"stattab"}, {"no_invalidate", "force"}},
        {StatsOperation::Delete, StatsTarget::Database, 102000, {"no_invalidate", "force"}, {"estimate_percent"}},
        {StatsOperation::Gather, StatsTarget::Index, 92000, {"indname", "partname"}, {"granularity", "degree"}},
        {StatsOperation::Gather, StatsTarget::Index, 102000, {"no_invalidate", "granularity", "degree"}, {}},
        {StatsOperation::Gather, StatsTarget::System, 102000, {"gathering_mode"}, {"interval", "estimate_percent"}},
        {StatsOperation::Gather, StatsTarget::System, 102000, {"gathering_mode", "interval"}, {"estimate_percent"}, 1},
        // An export takes no force, whatever its target; the other operations do from 10g Release 2 on.
        {StatsOperation::Export, StatsTarget::Schema, 102000, {"ownname", "stattab"}, {"force"}},
        {StatsOperation::Export, StatsTarget::Table, 102000, {"tabname", "stattab"}, {"force"}},
        {StatsOperation::Export, StatsTarget::Index, 102000, {"indname", "stattab"}, {"force"}},
        {StatsOperation::Import, StatsTarget::Schema, 102000, {"force"}, {"estimate_percent"}},
        {StatsOperation::Import, StatsTarget::Table, 102000, {"force"}, {"estimate_percent"}},
        {StatsOperation::Delete, StatsTarget::Index, 102000, {"force"}, {"degree"}},
        // Each target's own arguments, in the order that the call takes them.
        {StatsOperation::Gather,
         StatsTarget::Database,
         102000,
         {"estimate_percent", "block_sample", "method_opt", "degree", "granularity", "options", "gather_sys",
          "no_invalidate"},
         {"force", "ownname"}},
        {StatsOperation::Gather,
         StatsTarget::Database,
         90000,
         {"estimate_percent", "options"},
         {"gather_sys", "no_invalidate"}},
        {StatsOperation::Delete, StatsTarget::Database, 92000, {"no_invalidate"}, {"force"}},
        {StatsOperation::Delete, StatsTarget::Database, 90000, {}, {"no_invalidate", "force"}},
        // Only a gathering of the system's statistics takes its mode and interval.
        {StatsOperation::Delete, StatsTarget::System, 102000, {}, {"gathering_mode", "interval"}, 1},
        {StatsOperation::Gather, StatsTarget::Table, 90000, {"tabname", "estimate_percent"}, {"no_invalidate"}},
        {StatsOperation::Delete, StatsTarget::Index, 92000, {"indname"}, {"force", "no_invalidate"}},
        // Gather sys and no invalidate come with release 9.2 already.
        {StatsOperation::Gather, StatsTarget::Database, 92000, {"options", "gather_sys", "no_invalidate"}, {"force"}},
        {StatsOperation::Import, StatsTarget::Database, 102000, {"no_invalidate", "force"}, {"estimate_percent"}},
        {StatsOperation::Delete, StatsTarget::Schema, 102000, {"ownname", "force"}, {"no_invalidate"}},
        {StatsOperation::Gather,
         StatsTarget::Schema,
         102000,
         {"ownname", "estimate_percent", "block_sample", "method_opt", "degree", "granularity", "options",
          "no_invalidate", "force"},
         {}},
        {StatsOperation::Gather,
         StatsTarget::Table,
         92000,
         {"tabname", "ownname", "partname", "estimate_percent", "block_sample", "method_opt", "degree", "granularity",
          "no_invalidate"},
         {"force", "options"}},
        {StatsOperation::Gather,
         StatsTarget::Index,
         102000,
         {"ownname", "indname", "partname", "no_invalidate", "granularity", "estimate_percent", "degree"},
         {"force", "method_opt"}},
        {StatsOperation::Import,
         StatsTarget::Index,
         102000,
         {"ownname", "indname", "force"},
         {"partname", "no_invalidate"}},
    };
    for (const Case& c : cases) {
        TGatherStatsRequest request = TableRequest();
        request.Operation = c.Operation;
        request.Target = c.Target;
        // Schemas and indexes are filled for every row, whatever its target, so that the builder
        // has an object to make a call for. The table comes from TableRequest.
        request.Schemas = {"SCOTT"};
        request.Indexes = {"EMP_ENAME_IX"};
        request.Options.Interval = c.Interval;
        const QString block = BuildGatherStatsBlock(request, c.Version, false);
        // The statistics table's arguments close every call.
        qsizetype previous = -1;
        // The three closing arguments are added after the row's own, but only when the row has not
        // named them. The export rows list stattab themselves; a second stattab would be found at
        // the same position as the first and fail the check for growing positions.
        QStringList inOrder = c.Present;
        for (const char* name : {"stattab", "statid", "statown"})
            if (!inOrder.contains(name))
                inOrder += name;
        for (const QString& name : inOrder) {
            // The leading blanks and the padding make the search match a whole argument name.
            // "force" is looked up as four blanks, the name filled to 16 characters and " => ", so
            // neither a longer name nor a value containing the word can match.
            const qsizetype at = block.indexOf("    " + name.leftJustified(16) + " => ");
            // One comparison checks both presence and order. A missing name gives -1, which is
            // never greater than the previous position, as that starts at -1 and does not fall.
            EXPECT_GT(at, previous) << name.toStdString() << "\n" << block.toStdString();
            // Taking the larger value keeps the last position found when a name is missing, so the
            // names after it are still checked against a real position.
            previous = std::max(at, previous);
        }
        for (const QString& name : c.Absent)
            EXPECT_FALSE(block.contains("    " + name.leftJustified(16) + " => ")) << name.toStdString() << "\n"
                                                                                   << block.toStdString();
    }
}

// The statistics table is named and the builder's last argument is false, meaning that the table
// does not exist yet, so the block has to create it before any call that refers to it.
TEST(GatherStatsBlock, SeparatesCallsAndMakesTheStatisticsTableFirst)
{
    TGatherStatsRequest request = TableRequest();
    request.Target = StatsTarget::Schema;
    // The mixed-case name needs double quotes to keep its case on the server, so it is sent as
    // '"Scott"', while SCOTT goes without them.
    request.Schemas = {"SCOTT", "Scott"};
    request.Options.StatTab = "MY_STATS";
    request.Options.StatOwn = "SCOTT";
    // The quote inside the id has to be doubled in the literal, or it would end the literal early
    // and break the block.
    request.Options.StatId = "it's";
    const QString block = BuildGatherStatsBlock(request, 102000, false);
    EXPECT_TRUE(block.startsWith("BEGIN\r\n  DBMS_STATS.CREATE_STAT_TABLE(\r\n    ownname          => 'SCOTT',\r\n"
                                 "    stattab          => 'MY_STATS'\r\n  );\r\n\r\n  DBMS_STATS.GATHER_SCHEMA_STATS("))
        << block.toStdString();
    // The block holds three calls: one that creates the table and one for each schema. That makes
    // two gaps between calls, which is why the separator counted next is also expected twice.
    EXPECT_EQ(block.count("GATHER_SCHEMA_STATS"), 2);
    // An empty line after each call but the last.
    EXPECT_EQ(block.count("  );\r\n\r\n  DBMS_STATS.GATHER_SCHEMA_STATS("), 2);
    // The last call is followed by a single line end and then END, without the empty line that
    // separates the others.
    EXPECT_TRUE(block.endsWith("  );\r\nEND;\r\n"));
    EXPECT_TRUE(block.contains("ownname          => '\"Scott\"'"));
    EXPECT_TRUE(block.contains("statid           => 'it''s'"));
    // With the last argument true the same request yields no creation, since the table is known to
    // exist.
    EXPECT_FALSE(BuildGatherStatsBlock(request, 102000, true).contains("CREATE_STAT_TABLE"));
}

TEST(GatherStatsBlock, MakesOneCallPerChosenObjectOfTheTarget)
{
    TGatherStatsRequest request = TableRequest();
    request.Schemas = {"SCOTT", "HR"};
    request.Tables = {"EMP", "DEPT", "BONUS"};
    request.Indexes = {"PK_EMP", "PK_DEPT", "EMP_IX", "DEPT_IX"};
    // The lists hold two schemas, three tables and four indexes, all of different length, so a
    // builder that loops over the wrong list gives a wrong count. System and Database have no list
    // and get exactly one call.
    const std::pair<StatsTarget, int> cases[] = {{StatsTarget::System, 1},
                                                 {StatsTarget::Database, 1},
                                                 {StatsTarget::Schema, 2},
                                                 {StatsTarget::Table, 3},
                                                 {StatsTarget::Index, 4}};
    for (const auto& [target, calls] : cases) {
        request.Target = target;
        EXPECT_EQ(BuildGatherStatsBlock(request, 102010, true).count("  DBMS_STATS.GATHER_"), calls) << int(target);
    }
    // The count alone would also hold if one index were repeated four times, so the last name of
    // the list is looked for as well.
    request.Target = StatsTarget::Index;
    const QString block = BuildGatherStatsBlock(request, 102010, true);
    EXPECT_TRUE(block.contains("indname          => 'DEPT_IX',")) << block.toStdString();
}

TEST(GatherStatsBlock, NamesEachCallByItsOperationAndTarget)
{
    TGatherStatsRequest request = TableRequest();
    request.Schemas = {"SCOTT"};
    request.Indexes = {"PK_EMP"};
    request.IndexSchema = "SCOTT";
    // Not every combination is listed, but each of the four operations and each of the five
    // targets occurs at least once, which covers both parts of the procedure's name.
    const std::tuple<StatsOperation, StatsTarget, const char*> cases[] = {
        {StatsOperation::Gather, StatsTarget::System, "GATHER_SYSTEM_STATS"},
        {StatsOperation::Delete, StatsTarget::Table, "DELETE_TABLE_STATS"},
        {StatsOperation::Export, StatsTarget::Schema, "EXPORT_SCHEMA_STATS"},
        {StatsOperation::Import, StatsTarget::Index, "IMPORT_INDEX_STATS"},
        {StatsOperation::Export, StatsTarget::Database, "EXPORT_DATABASE_STATS"},
        {StatsOperation::Import, StatsTarget::Database, "IMPORT_DATABASE_STATS"},
    };
    for (const auto& [operation, target, call] : cases) {
        request.Operation = operation;
        request.Target = target;
        // The comparison starts at BEGIN, so it also shows that nothing precedes the call. With
        // true as the last argument no creation of a statistics table could come first.
        EXPECT_TRUE(
            BuildGatherStatsBlock(request, 102010, true).startsWith(QString("BEGIN\r\n  DBMS_STATS.") + call + "(\r\n"))
            << call;
    }
}

TEST(GatherStatsBlock, PassesTextsAsLiteralsAndFlagsAndNumbersAsTheyAre)
{
    // Line holds the whole argument line with its comma but without its line end, which the loop
    // appends before searching. That way a value that goes on after the expected text does not
    // pass.
    struct Case {
        StatsTarget Target;
        StatsOperation Operation;
        QString Line;
    };
    TGatherStatsRequest request = TableRequest();
    request.Tables = {"Emp"};
    request.Indexes = {"EMP_IX"};
    request.IndexSchema = "SCOTT";
    request.Options.PartName = "P_2024";
    request.Options.GatheringMode = "INTERVAL";
    request.Options.Interval = 60;
    // The flag travels as the text TRUE and not as a bool. The builder must write it bare, whereas
    // a partition name, which is a text as well, must be quoted.
    request.Options.BlockSample = "TRUE";
    const Case cases[] = {
        {StatsTarget::Table, StatsOperation::Gather, "    partname         => 'P_2024',"},
        {StatsTarget::Table, StatsOperation::Delete, "    partname         => 'P_2024',"},
        {StatsTarget::Table, StatsOperation::Gather, "    tabname          => '\"Emp\"',"},
        {StatsTarget::Table, StatsOperation::Gather, "    block_sample     => TRUE,"},
        {StatsTarget::Index, StatsOperation::Gather, "    partname         => 'P_2024',"},
        {StatsTarget::System, StatsOperation::Gather, "    gathering_mode   => 'INTERVAL',"},
        {StatsTarget::System, StatsOperation::Gather, "    interval         => 60,"},
    };
    // The same request serves every row with only its target and operation changed, so options
    // that do not belong to the target are set too and must do no harm.
    for (const Case& c : cases) {
        request.Target = c.Target;
        request.Operation = c.Operation;
        const QString block = BuildGatherStatsBlock(request, 102010, false);
        EXPECT_TRUE(block.contains(c.Line + "\r\n")) << c.Line.toStdString() << "\n" << block.toStdString();
    }
}

// The service base

TEST(ServiceBase, KeepsAVariantTableByColumn)
{
    // The list has two columns and takes rows of any length: values beyond the last column are
    // dropped, and a short row leaves the remaining columns without a value.
    TBeList list(2);
    list.AddRow({true, "/u01/a.dbf", "surplus"});
    list.AddRow({false});
    EXPECT_EQ(list.GetRowCount(), 2);
    // Column 1 holds one value although there are two rows, because the second row brought only a
    // value for column 0. The row count is therefore no valid bound for reading just any column.
    EXPECT_EQ(list.GetField(1).size(), 1u);
    // The column comes first and the row second: this is column 1 of row 0.
    EXPECT_EQ(list.GetValue(1, 0).toString(), "/u01/a.dbf");
    list.Clear();
    EXPECT_EQ(list.GetRowCount(), 0);
}

TEST(ServiceBase, HeadsScriptsAndNamesTheCopyCommand)
{
    // The title ends in a blank before its line end, and the version is taken from the running
    // program, so the expected text follows a change of version by itself.
    const QString title = Server().GetProductTitle() + " (" + GetAppFileVersion() + ") \r\n";
    EXPECT_EQ(ScriptHeader(ScriptComment::SqlPlus, "Hosts", "ORCL", "10.2.0.1.0"),
              "-- " + title
                  + "-- ---------------------------------------\r\n-- Database Group  : Hosts\r\n"
                    "-- Database        : ORCL\r\n-- Version:        : 10.2.0.1.0\r\n\r\n");
    // An RMAN script marks its comments with "#" where SQL*Plus uses "--"; the rest of the title
    // line is the same.
    EXPECT_TRUE(ScriptHeader(ScriptComment::Rman, "", "ORCL", "").startsWith("# " + title + "# ----"));
    // The second argument matters only for the manual kind, which returns it unchanged. The other
    // two ignore the "HOST" given here and answer with their own command.
    EXPECT_EQ(CopyCommand(CopyCommandKind::Unix, "HOST"), "!cp");
    EXPECT_EQ(CopyCommand(CopyCommandKind::Windows, "HOST"), "$ocopy");
    EXPECT_EQ(CopyCommand(CopyCommandKind::Manual, "HOST copy"), "HOST copy");
}

TEST(ServiceBase, CapturesTheWholeOutputOfACommand)
{
    QString output;
    // A program that cannot be started makes the call return false, and the output then carries
    // some text instead of staying empty, so that a caller has something to show.
    EXPECT_FALSE(RunCommandCaptureOutput("/nonexistent/program", {}, output));
    EXPECT_FALSE(output.isEmpty());
    int code = -1;
    // The result is true although the command exits with 3: it tells that the command ran, and the
    // exit code has to be read separately. The 300000 characters are more than a pipe usually
    // buffers, so the output must be read while the command is still running, or both sides would
    // wait for each other.
    EXPECT_TRUE(RunCommandCaptureOutput("sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x; exit 3"}, output, &code));
    EXPECT_EQ(output.size(), 300000);
    EXPECT_EQ(code, 3);
    // Called without a place for the exit code, which is optional. The string still holds the long
    // output of the call before, so its being empty afterwards shows that the call replaces it and
    // does not append.
    EXPECT_TRUE(RunCommandCaptureOutput("true", {}, output));
    EXPECT_TRUE(output.isEmpty());
    // A command that takes its time is waited for to its end.
    EXPECT_TRUE(RunCommandCaptureOutput("sh", {"-c", "echo first; sleep 0.5; echo last; exit 4"}, output, &code));
    EXPECT_EQ(output, "first\nlast\n");
    EXPECT_EQ(code, 4);
}

TEST(ServiceBase, CompletesTemplateNamesAndDescribesTemplates)
{
    const QString folder = DefaultTemplateFolder();
    EXPECT_TRUE(folder.startsWith(GetDocumentsFolder()));
    // Cutting off the documents folder in front and the closing slash behind must leave a single
    // name, so the template folder lies directly inside the documents folder. Its path ends in a
    // slash, which the names below rely on when they are simply appended.
    EXPECT_FALSE(folder.mid(GetDocumentsFolder().size()).chopped(1).contains(u'/'));
    // Pairs of what is typed and what comes out. Blanks around the name go away, a bare name gets
    // the folder and the extension, an extension already there is kept, as with "daily.old", and
    // an absolute path keeps its folder. Nothing typed stays nothing, so that no file called just
    // ".bmt" comes about.
    const std::pair<QString, QString> typed[] = {
        {"daily", folder + "daily.bmt"},
        {"  daily ", folder + "daily.bmt"},
        {"daily.old", folder + "daily.old"},
        {"/tmp/x.bmt", "/tmp/x.bmt"},
        // A point in a folder's name is no extension of the file's.
        {"/tmp/my.templates/weekly", "/tmp/my.templates/weekly.bmt"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [name, completed] : typed)
        EXPECT_EQ(CompleteTemplateFileName(name, ".bmt"), completed) << name;
    const TServiceConsts& backup = ServiceConstsOf(ServiceKind::Backup);
    // The filter is a list of description and pattern pairs separated by bars: two entries, of
    // which the second admits every file.
    EXPECT_EQ(backup.TemplateFilter(), "Backup Database templates (*.bmt)|*.bmt|All files (*.*)|*.*");
    EXPECT_TRUE(backup.TemplatesRegistryKey().endsWith("\\Services\\Backup Database\\Templates"));
    // Made without a file name, so the values live in memory only and nothing is written to disk.
    TIniFile ini;
    ini.WriteString("General", "Database", "ORCL");
    ini.WriteString("General", "BackupUsing", "1");
    EXPECT_EQ(backup.TemplateDescription(ini), "Database alias: ORCL\r\nBackup using: RMAN");

    // The second comment has an empty line in the middle, which must be written as well: three
    // lines in, three entries out. Were it skipped, "c" would move from Line2 to Line1.
    for (const QStringList& comment : {QStringList(), QStringList{"a", "", "c"}}) {
        TIniFile header;
        WriteServiceTemplateHeader(header, backup, comment);
        EXPECT_EQ(header.ReadSection("#Comment#").size(), comment.size());
        // Holds for both comments: for the empty one, value(2) gives an empty string because there
        // is no such line, and reading the missing key gives an empty string too.
        EXPECT_EQ(header.ReadString("#Comment#", "Line2"), comment.value(2));
        EXPECT_EQ(header.ReadString("#General#", "Product"), "OraBackupDatabaseService");
    }
}

// The wizard

class GatherStatistics : public TShellTest {
protected:
    GatherStatistics()
    {
        // The release has to be set before the reconnect, because the database learns its release
        // by connecting. Tests that need another release repeat the same two steps.
        Sandbox.SetVersion("10.2.0.1.0");
        Reconnect();
        RegisterServicesWindows();
    }

    /// The DBMS_STATS blocks that the server received.
    QStringList Blocks() const { return Sandbox.Journal("DBMS_STATS"); }

    // Opens the wizard the way the explorer does for one table. Target, operation, schema and
    // table are then already chosen and the wizard stands on its options page. The result is null
    // when no wizard is found, so callers check it before use.
    TfmGatheringStatistics* OpenForTable()
    {
        routes::explorer::GatherStatistics(Database, {TExplorerObject(&Database, ObjectKind::Table, "EMP", "SCOTT")});
        auto* wizard = FindFormOfClass<TfmGatheringStatistics>();
        return wizard;
    }

    // Runs the wizard to its end on whatever is chosen at the moment, without regard to success:
    // the result of StartRun is dropped, since some tests expect the run to fail. Callers read
    // RunSucceeded and RunLog afterwards, and may call this several times on one wizard.
    void RunAndWait(TfmGatheringStatistics& wizard)
    {
        // A change of page lets a run start again without the question.
        wizard.pcWizard->SetActivePage(wizard.tsBegin);
        wizard.pcWizard->SetActivePage(wizard.tsFinish);
        wizard.StartRun();
        // The run goes on in the background, so the log and the outcome are complete only once the
        // wizard has stopped working.
        EXPECT_TRUE(WaitFor([&] { return !wizard.IsWorking(); }));
    }

    // Holds the templates that a test writes. The folder is deleted with the fixture, so each test
    // starts with an empty one.
    QTemporaryDir Folder;
};

// Covers the whole way from the explorer to the server with untouched options. The page with the
// objects is passed over, because the one table already answers what it would ask.
TEST_F(GatherStatistics, RunsForOneTableFromTheExplorer)
{
    TfmGatheringStatistics* wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
    ASSERT_NE(wizard->OptionsFrame(), nullptr);
    EXPECT_EQ(wizard->OptionsFrame()->GetTarget(), StatsTarget::Table);
    RunAndWait(*wizard);
    // Comparing the whole list also proves that a single block was sent, not only that the right
    // one was among them.
    EXPECT_EQ(Blocks(), QStringList{BuildGatherStatsBlock(TableRequest(), 102010, false)});
    EXPECT_TRUE(wizard->RunSucceeded);
    for (const char* line : {"Operation started!", "End of operation!"})
        EXPECT_TRUE(wizard->RunLog.contains(line)) << line << "\n" << wizard->RunLog.toStdString();
    EXPECT_EQ(wizard->ProgressFrame->laStatus->text(), "Process completed successfully!");
    EXPECT_TRUE(wizard->RunLog.endsWith("\r\n"));
    // The log starts at its first line, with no blank in front.
    EXPECT_FALSE(wizard->RunLog.front().isSpace()) << wizard->RunLog.toStdString();
}

TEST_F(GatherStatistics, TheDatabaseActionsOfTheExplorerOpenOnTheDatabasesOptions)
{
    for (const auto& [route, operation] : {std::pair{routes::explorer::GatherStatistics, StatsOperation::Gather},
                                           std::pair{routes::explorer::DeleteStatistics, StatsOperation::Delete}}) {
        // An empty list of objects stands for the database itself, so the wizard takes Database as
        // its target instead of a table or schema.
        route(Database, {});
        auto* wizard = FindFormOfClass<TfmGatheringStatistics>();
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->Target(), StatsTarget::Database);
        EXPECT_EQ(wizard->Operation(), operation);
        EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
        ASSERT_NE(wizard->OptionsFrame(), nullptr);
        EXPECT_EQ(wizard->OptionsFrame()->GetTarget(), StatsTarget::Database);
        wizard->close();
        // The closed form has to be gone before the next round, or the search for a wizard could
        // find the old one again.
        Settle();
    }
}

TEST_F(GatherStatistics, EachPageHasItsHelpTopic)
{
    TfmGatheringStatistics* wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    // The topic changes with the active page of one and the same open form, so it must be looked
    // up after each page change and cannot be fixed when the form is made.
    for (const auto& [page, topic] : {std::pair{wizard->tsBegin, 9221}, std::pair{wizard->tsAdditionalSettings, 9222},
                                      std::pair{wizard->tsOptions, 9223}, std::pair{wizard->tsFinish, 9224}}) {
        wizard->pcWizard->SetActivePage(page);
        EXPECT_EQ(HelpContextOf(wizard), topic) << page->objectName().toStdString();
    }
}

TEST_F(GatherStatistics, PresetsOnlyTheObjectsOfTheChosenSchema)
{
    Sandbox.Execute("CREATE TABLE HR.DEPT (N NUMBER)");
    // Two tables from two schemas are passed, but a request carries only one schema for its
    // tables. SCOTT is the one chosen here, and HR.DEPT must be dropped even though it comes first
    // in the list.
    routes::explorer::DeleteStatistics(Database, {TExplorerObject(&Database, ObjectKind::Table, "DEPT", "HR"),
                                                  TExplorerObject(&Database, ObjectKind::Table, "EMP", "SCOTT")});
    auto* wizard = FindFormOfClass<TfmGatheringStatistics>();
    ASSERT_NE(wizard, nullptr);
    // Unlike with a single table, the wizard stops at the objects page, so the user can see what
    // was taken over before going on.
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    EXPECT_EQ(wizard->Operation(), StatsOperation::Delete);
    EXPECT_EQ(wizard->cbTableSchema->currentText(), "SCOTT");
    EXPECT_EQ(wizard->frmTableStatsObjects->SelectedCaptions(), QStringList{"EMP"});
}

TEST_F(GatherStatistics, SavesATemplateThatASilentRunRepeats)
{
    TfmGatheringStatistics* wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    wizard->TemplateComment = {"nightly"};
    const QString fileName = Folder.filePath("emp.gmt");
    wizard->SaveTemplate(fileName);
    const TIniFile ini(fileName);
    // The order of the first sections is part of the file's format: header, comment, then the
    // choices themselves.
    EXPECT_EQ(ini.Sections().mid(0, 3), (QStringList{"#General#", "#Comment#", "General"}));
    EXPECT_EQ(ini.ReadString("#General#", "Product"), "OraGatheringStatsDatabaseService");
    EXPECT_EQ(ini.ReadString("#General#", "Version"), "1");
    EXPECT_EQ(ini.ReadString("#Comment#", "Line0"), "nightly");
    // A list is stored as numbered keys starting at 0, together with its count. One table gives
    // Table0 and a TablesCount of 1.
    EXPECT_EQ(ini.ReadString("General", "Table0"), "EMP");
    EXPECT_EQ(ini.ReadString("General", "TablesCount"), "1");
    EXPECT_EQ(ini.ReadString("General", "Degree"), "0");
    wizard->close();
    Settle();

    // No database is passed and no wizard is open any more; the template has to supply what the
    // run needs. The journal is still empty at this point, since the wizard only saved and never
    // ran, so the block checked below can come from this run alone.
    const TStatisticsRunResult result = RunGatherStatisticsWizard(nullptr, 0, fileName);
    EXPECT_TRUE(result.Succeeded) << result.Log.toStdString();
    EXPECT_EQ(Blocks(), QStringList{BuildGatherStatsBlock(TableRequest(), 102010, false)});
    EXPECT_TRUE(result.Log.contains("End of operation!"));

    // From here on the server refuses the call, and the same template is run again. A silent run
    // reports that through its result: Succeeded is false and the log carries the server's own
    // text after "Failed: ".
    Sandbox.Fail("DBMS_STATS", 20000, "ORA-20000: refused");
    const TStatisticsRunResult failed = RunGatherStatisticsWizard(nullptr, 0, fileName);
    EXPECT_FALSE(failed.Succeeded);
    EXPECT_TRUE(failed.Log.contains("Failed: ")) << failed.Log.toStdString();
    EXPECT_TRUE(failed.Log.contains("refused"));
}

TEST_F(GatherStatistics, ATemplateOfIndexesKeepsTheKeysOfItsFormat)
{
    routes::explorer::GatherStatistics(Database, {TExplorerObject(&Database, ObjectKind::Index, "PK_EMP", "SCOTT")});
    auto* wizard = FindFormOfClass<TfmGatheringStatistics>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_NE(wizard->OptionsFrame(), nullptr);
    // Any value other than the default 0 would do; it only has to be recognisable in the file.
    wizard->OptionsFrame()->seDegree->setValue(4);
    const QString fileName = Folder.filePath("index.gmt");
    wizard->SaveTemplate(fileName);
    const TIniFile ini(fileName);
    EXPECT_EQ(ini.ReadString("General", "IndexSchema"), "SCOTT");
    // The count of indexes is stored as IndexCount, whereas that of tables is TablesCount. Both
    // spellings belong to the file format and cannot be made alike without losing existing
    // templates.
    EXPECT_EQ(ini.ReadString("General", "IndexCount"), "1");
    EXPECT_EQ(ini.ReadString("General", "Index0"), "PK_EMP");
    // The target and the page of its objects, the third of schemas, tables and indexes.
    EXPECT_EQ(ini.ReadString("General", "StatsTarget"), QString::number(int(StatsTarget::Index)));
    // Pages count from 0, so schemas are 0, tables 1 and indexes 2.
    EXPECT_EQ(ini.ReadString("General", "StatsObject"), "2");
    // The index frame's degree has a blank at the end of its key, as the file's other readers expect.
    QFile file(fileName);
    // The file is read as plain text here, because the point is the exact line including the blank
    // before the equals sign. The pattern below splits at either kind of line end.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression("\r?\n"));
    EXPECT_TRUE(lines.contains("Degree =4")) << lines.join("\n").toStdString();
}

TEST_F(GatherStatistics, ASilentRunThatCannotConnectFailsWithTheReasonAndAsksNothing)
{
    TfmGatheringStatistics* wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    const QString fileName = Folder.filePath("emp.gmt");
    wizard->SaveTemplate(fileName);
    wizard->close();
    Settle();
    // The connection has to be closed before the password is changed. While it is open, the run
    // could go on using it and would not notice the wrong password.
    Database.Disconnect();
    Database.Password = "wrong";
    TDialogRecorder messages;
    const TStatisticsRunResult result = RunGatherStatisticsWizard(nullptr, 0, fileName);
    // Nobody sits in front of a silent run, so neither a login dialog nor an error message may
    // open. The reason goes into the log instead: ORA-01017 is the server's answer to a wrong name
    // or password.
    EXPECT_TRUE(messages.Take().isEmpty());
    EXPECT_FALSE(result.Succeeded);
    EXPECT_TRUE(result.Log.contains("ORA-01017")) << result.Log.toStdString();
    EXPECT_TRUE(Blocks().isEmpty());
}

TEST_F(GatherStatistics, WithTheTemplatesHiddenItOnlySavesATemplate)
{
    // The pointer becomes null by itself when the form is deleted, which is how the test can later
    // tell that the wizard has closed. A plain pointer would be left dangling.
    const QPointer<TfmGatheringStatistics> wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    // With this button hidden the wizard only prepares a template: on the last page Next saves
    // instead of running, and the texts there say so. The page is opened after the button is
    // hidden, so that its texts are those of the new role.
    wizard->bTemplates->setVisible(false);
    wizard->pcWizard->SetActivePage(wizard->tsFinish);
    EXPECT_EQ(wizard->buNext->text(), "Save...");
    EXPECT_EQ(wizard->laReady->text(), "Click 'Save' to save template.");
    {
        // The script is set up before the click, because the save dialog opens and closes while
        // the click is still being handled.
        TDialogScript script;
        script.Expect<TfmSaveTemplateDlg>([](TDriver& dialog) {
            dialog.Type("feFilename", "daily").Set("meComment", "one\ntwo\nthree").Click("buSave");
        });
        TDriver(*wizard).Click("buNext");
        EXPECT_TRUE(script.IsDone());
    }
    // It closes once it has saved.
    Settle();
    EXPECT_FALSE(wizard);
    // Only "daily" was typed; the folder and the extension were added on saving.
    const TIniFile ini(DefaultTemplateFolder() + "daily.gmt");
    EXPECT_EQ(ini.ReadString("#Comment#", "Line2"), "three");
    EXPECT_EQ(ini.ReadString("General", "Table0"), "EMP");
    EXPECT_TRUE(Blocks().isEmpty());
}

// Splitting an empty text at its line ends would yield one empty line, which would then be stored
// as a Line0. The dialog has to treat that case apart and return no line.
TEST_F(GatherStatistics, TheSaveDialogTakesAnEmptyCommentForNoLineAtAll)
{
    for (const auto& [typed, lines] : {std::pair{QString(), QStringList()}, {"one\ntwo", QStringList{"one", "two"}}}) {
        const auto dialog = CreateForm<TfmSaveTemplateDlg>(&ServiceConstsOf(ServiceKind::GatherStatistics));
        TDriver(*dialog).Set("meComment", typed);
        EXPECT_EQ(dialog->Comment(), lines) << typed.toStdString();
    }
}

TEST_F(GatherStatistics, AModalRunAnswersAfterTheWizardClosed)
{
    TDialogScript script;
    script.Expect<TfmGatheringStatistics>([](TDriver& wizard) {
        EXPECT_TRUE(wizard.Window().findChild<QWidget*>("bTemplates")->isVisible());
        wizard.Click("buCancel");
    });
    // The call returns only after the wizard has closed, so the script that presses Cancel must be
    // in place beforehand.
    const TStatisticsRunResult result = RunGatherStatisticsWizard(&Database, 10, {});
    EXPECT_TRUE(script.IsDone());
    // Closing without a run counts as success. A caller that wants to know whether anything was
    // run has to look at the log, which is empty here.
    EXPECT_TRUE(result.Succeeded);
    EXPECT_TRUE(result.Log.isEmpty());
    EXPECT_TRUE(result.SavedTemplateFileName.isEmpty());
}

TEST_F(GatherStatistics, TheServerAnswersForWhatTheCallsName)
{
    TfmGatheringStatistics* wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    // A statistics table that does not exist yet is named, so the first run has to create it and
    // then gather into it, all in one block.
    wizard->OptionsFrame()->cbSchema->setCurrentText("SCOTT");
    wizard->OptionsFrame()->cbTableName->setCurrentText("EMP_STATS");
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE OWNER = 'SCOTT' AND TABLE_NAME = 'EMP_STATS'"), "1");

    // The next run knows the table that this one made.
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    // One creation after two runs: the second block had to leave it out, because creating a table
    // that exists is an error on the server.
    EXPECT_EQ(Sandbox.Count("CREATE_STAT_TABLE"), 1);

    // With EMP gone the server has to refuse the gathering. The first entry of the box, which
    // stands for no statistics table, is chosen next so that this table cannot be what the failure
    // is about.
    Sandbox.Execute("DROP TABLE SCOTT.EMP CASCADE CONSTRAINTS");
    wizard->OptionsFrame()->cbTableName->setCurrentIndex(0);
    RunAndWait(*wizard);
    EXPECT_FALSE(wizard->RunSucceeded);
    EXPECT_TRUE(wizard->RunLog.contains("ORA-20000")) << wizard->RunLog.toStdString();
}

TEST_F(GatherStatistics, AStatisticsTableThatAFailedRunDidNotMakeIsMadeByTheNext)
{
    TfmGatheringStatistics* wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    wizard->OptionsFrame()->cbSchema->setCurrentText("SCOTT");
    wizard->OptionsFrame()->cbTableName->setCurrentText("EMP_STATS");
    // The closing 1 limits the refusal to a single call, so the second run below meets a server
    // that works again.
    Sandbox.Fail("%DBMS_STATS%", 20000, "ORA-20000: refused", 1);
    RunAndWait(*wizard);
    ASSERT_FALSE(wizard->RunSucceeded);
    // Makes sure that the failed block left no table behind. The wizard may therefore count the
    // table as existing only after a run has succeeded, and not as soon as it has sent the
    // creation.
    ASSERT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE OWNER = 'SCOTT' AND TABLE_NAME = 'EMP_STATS'"), "0");
    RunAndWait(*wizard);
    EXPECT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM ALL_TABLES WHERE OWNER = 'SCOTT' AND TABLE_NAME = 'EMP_STATS'"), "1");
}

TEST_F(GatherStatistics, AStatisticsTableThatExistsAlreadyIsNotMadeAgain)
{
    TfmGatheringStatistics* wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    wizard->OptionsFrame()->cbSchema->setCurrentText("SCOTT");
    wizard->OptionsFrame()->cbTableName->setCurrentText("EMP_STATS");
    RunAndWait(*wizard);
    ASSERT_TRUE(wizard->RunSucceeded) << wizard->RunLog.toStdString();
    wizard->close();
    Settle();

    // Another wizard, whose database has loaded the table since.
    Database.Get<TOraTables>().Invalidate();
    // Throws nothing away on the server; it only makes the database's list of tables read the
    // names anew, so that it contains the table the first wizard made. The next line confirms
    // this, as the test would prove nothing without it.
    Database.Get<TOraTables>().EnsureNamesRefreshed();
    ASSERT_NE(Database.Get<TOraTables>().FindLoadedItem("EMP_STATS", "SCOTT"), nullptr);
    // Cleared so that the count at the end covers the second wizard only; the first one did send a
    // creation.
    Sandbox.ClearJournal();
    TfmGatheringStatistics* again = OpenForTable();
    ASSERT_NE(again, nullptr);
    again->OptionsFrame()->cbSchema->setCurrentText("SCOTT");
    again->OptionsFrame()->cbTableName->setCurrentText("EMP_STATS");
    RunAndWait(*again);
    EXPECT_TRUE(again->RunSucceeded) << again->RunLog.toStdString();
    // The new wizard has not made the table itself, so it can know of it only from the database's
    // loaded list.
    EXPECT_EQ(Sandbox.Count("CREATE_STAT_TABLE"), 0);
}

TEST_F(GatherStatistics, NextTakesTheDatabaseChosenOnTheFirstPage)
{
    TSandboxDatabase other("ORCL2");
    TOraDatabase& second = Register("ORCL2", other);
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    wizard->SetTarget(StatsTarget::Database);
    // The choice is made in the box alone, without SetDatabase. Next has to pick it up from there,
    // and the options frame, made on the way, has to be given the new database and not the one the
    // wizard was opened with.
    SelectComboDatabase(*wizard->cbDatabases, &second);
    wizard->buNext->click();
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
    EXPECT_EQ(wizard->GetWizardDatabase(), &second);
    ASSERT_NE(wizard->OptionsFrame(), nullptr);
    EXPECT_EQ(wizard->OptionsFrame()->Database, &second);
}

TEST_F(GatherStatistics, ALostConnectionFailsTheRun)
{
    TfmGatheringStatistics* wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    // Asks the wizard to close itself after the run. A failed run must override this, or the user
    // would never get to see the error.
    wizard->cbCloseWizard->setChecked(true);
    Sandbox.LoseConnectionAt("DBMS_STATS");
    RunAndWait(*wizard);
    EXPECT_FALSE(wizard->RunSucceeded);
    EXPECT_TRUE(wizard->RunLog.contains("Failed: ")) << wizard->RunLog.toStdString();
    EXPECT_EQ(wizard->ProgressFrame->laStatus->text(), "Error occured during process!");
    // Lets a pending close take effect first; otherwise the form could still be visible now and
    // vanish a moment later.
    Settle();
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->buCancel->text(), "Close");
}

TEST_F(GatherStatistics, StopBreaksTheBlock)
{
    TfmGatheringStatistics* wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    // The sandbox holds the call back, so that the stop really meets a block in progress. For the
    // same reason the run is started directly here: RunAndWait would wait for an end that does not
    // come.
    Sandbox.Hold("DBMS_STATS");
    wizard->pcWizard->SetActivePage(wizard->tsFinish);
    ASSERT_TRUE(wizard->StartRun());
    // Stopping before the call has reached the server would test a different case.
    ASSERT_TRUE(WaitFor([&] { return Sandbox.IsHolding(); }));
    wizard->TerminateWorker(true);
    // The worker has already ended when TerminateWorker returns, so the log and status can be read
    // without waiting any further.
    EXPECT_FALSE(wizard->IsWorking());
    EXPECT_FALSE(wizard->RunSucceeded);
    // The broken call is logged as the server's cancel.
    EXPECT_TRUE(wizard->ProgressFrame->laStatus->text().startsWith("Interrupted"))
        << wizard->ProgressFrame->laStatus->text().toStdString();
    EXPECT_TRUE(wizard->RunLog.contains("ORA-01013")) << wizard->RunLog.toStdString();
}

// The wizard is taken straight to its last page without ever passing the options page, so no
// options frame exists from which a request could be read.
TEST_F(GatherStatistics, ARunWithoutOptionsFailsAndKeepsTheWizardOpen)
{
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    wizard->cbCloseWizard->setChecked(true);
    RunAndWait(*wizard);
    EXPECT_FALSE(wizard->RunSucceeded);
    EXPECT_TRUE(wizard->HadErrors);
    EXPECT_TRUE(wizard->RunLog.contains("The statistics options are not set")) << wizard->RunLog.toStdString();
    EXPECT_EQ(wizard->ProgressFrame->laStatus->text(), "Error occured during process!");
    // The run ends before it announces a start, and nothing reaches the server.
    EXPECT_FALSE(wizard->RunLog.contains("Operation started!"));
    Settle();
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(Blocks().isEmpty());
}

TEST_F(GatherStatistics, Release8OffersNoSystemStatisticsAndKeepsAnyOtherTargetChosen)
{
    Sandbox.SetVersion("8.1.7.0.0");
    Reconnect();
    using T = StatsTarget;
    for (const auto& [chosen, kept] :
         {std::pair{T::System, T::Database}, {T::Schema, T::Schema}, {T::Index, T::Index}}) {
        auto* wizard = OpenForm<TfmGatheringStatistics>();
        ASSERT_EQ(wizard->rgStatsTarget->Count(), 5);
        // The target is chosen before the database on purpose. Only the database tells that the
        // release is 8, and the System entry then goes from a list in which a choice has already
        // been made. The choice must follow its target and not its position: Schema stays Schema,
        // and only System itself falls back to Database.
        wizard->SetTarget(chosen);
        wizard->SetDatabase(&Database);
        EXPECT_EQ(wizard->rgStatsTarget->Count(), 4);
        EXPECT_EQ(wizard->Target(), kept) << int(chosen);
        wizard->close();
        Settle();
    }
}

TEST_F(GatherStatistics, Release8StartsAtTheDatabaseAndBackDisconnectsWhatTheWizardConnected)
{
    Sandbox.SetVersion("8.1.7.0.0");
    Reconnect();
    // Starting disconnected makes the connection the wizard's own, and the wizard gives up at the
    // end only what it has opened itself.
    Database.Disconnect();
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    // On release 8 the first entry is Database, since System is not offered there, so this
    // position has to lead to the database's options.
    wizard->rgStatsTarget->SetItemIndex(0);
    wizard->GoToOptions();
    ASSERT_TRUE(Database.IsConnected());
    EXPECT_EQ(wizard->rgStatsTarget->Count(), 4);
    EXPECT_EQ(wizard->Target(), StatsTarget::Database);
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
    ASSERT_NE(wizard->OptionsFrame(), nullptr);
    EXPECT_EQ(wizard->OptionsFrame()->GetTarget(), StatsTarget::Database);
    // Database has no page of objects, so a single step leads from the options back to the first
    // page, where the connection is released.
    wizard->GoBackStep();
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
    EXPECT_FALSE(Database.IsConnected());

    // Closed on the options page, it lets go of its connection too.
    wizard->GoToOptions();
    ASSERT_TRUE(Database.IsConnected());
    wizard->close();
    Settle();
    EXPECT_FALSE(Database.IsConnected());
}

TEST_F(GatherStatistics, BackFromTheOptionsToTheObjectsKeepsBothAndTheConnection)
{
    Database.Disconnect();
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    wizard->SetTarget(StatsTarget::Table);
    wizard->buNext->click();
    ASSERT_TRUE(Database.IsConnected());
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    wizard->cbTableSchema->setCurrentText("SCOTT");
    wizard->frmTableStatsObjects->SelectItemByCaption("EMP");
    // Next is enabled by an action that depends on the selected objects. Without this update the
    // button could still be disabled, and a click on a disabled button does nothing.
    UpdateAllActions();
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
    ASSERT_NE(wizard->OptionsFrame(), nullptr);
    // Differs from the default of 50, so a frame built anew on the way back would give itself
    // away.
    wizard->OptionsFrame()->seEstimateProcent->setValue(30);

    wizard->GoBackStep();
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    // The objects page lists what the server has, so the connection stays open there and is
    // released only at the first page.
    EXPECT_TRUE(Database.IsConnected());
    EXPECT_EQ(wizard->frmTableStatsObjects->SelectedCaptions(), QStringList{"EMP"});
    UpdateAllActions();
    wizard->buNext->click();
    ASSERT_NE(wizard->OptionsFrame(), nullptr);
    EXPECT_EQ(wizard->OptionsFrame()->seEstimateProcent->value(), 30);

    // Back at the first page the wizard lets go of the connection that it made.
    wizard->GoBackStep();
    wizard->GoBackStep();
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
    EXPECT_FALSE(Database.IsConnected());
}

TEST_F(GatherStatistics, AnotherOperationGetsOptionsOfItsOwn)
{
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    wizard->SetTarget(StatsTarget::Table);
    wizard->buNext->click();
    wizard->cbTableSchema->setCurrentText("SCOTT");
    wizard->frmTableStatsObjects->SelectItemByCaption("EMP");
    UpdateAllActions();
    wizard->buNext->click();
    ASSERT_NE(wizard->OptionsFrame(), nullptr);
    EXPECT_TRUE(wizard->OptionsFrame()->seDegree->isEnabled());

    wizard->GoBackStep();
    wizard->GoBackStep();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
    // The second entry deletes statistics. The table selected before is still selected, since only
    // the operation changes and not the target, so Next can go through to the options again.
    wizard->cbStatsOperation->setCurrentIndex(1);
    wizard->buNext->click();
    UpdateAllActions();
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsOptions);
    // The options frame belongs to its operation. One kept from the gathering would still have the
    // degree enabled.
    ASSERT_NE(wizard->OptionsFrame(), nullptr);
    // Deleting takes no degree of parallelism.
    EXPECT_FALSE(wizard->OptionsFrame()->seDegree->isEnabled());
}

TEST_F(GatherStatistics, AFailedConnectKeepsNextDisabledUntilADatabaseIsChosenAgain)
{
    Database.Disconnect();
    Database.Password = "wrong";
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    // A wrong password is not known before the first attempt to connect, so Next is open at first.
    ASSERT_TRUE(wizard->buNext->isEnabled());
    wizard->buNext->click();
    EXPECT_FALSE(Database.IsConnected());
    EXPECT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
    EXPECT_FALSE(wizard->buNext->isEnabled());

    Database.Password = TSandboxDatabase::Password;
    // Choosing the entry that is already current would send no change signal, so the box is
    // emptied first and then set back. That stands for the user choosing a database again, which
    // is what enables Next.
    wizard->cbDatabases->setCurrentIndex(-1);
    wizard->cbDatabases->setCurrentIndex(0);
    ASSERT_TRUE(wizard->buNext->isEnabled());
    wizard->buNext->click();
    EXPECT_TRUE(Database.IsConnected());
    EXPECT_NE(wizard->pcWizard->ActivePage(), wizard->tsBegin);
}

TEST_F(GatherStatistics, ATemplateShowsTheObjectsPageOnlyForATargetThatHasOne)
{
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    const std::pair<StatsTarget, bool> cases[] = {{StatsTarget::Table, true},
                                                  {StatsTarget::Database, false},
                                                  {StatsTarget::Schema, true},
                                                  {StatsTarget::System, false},
                                                  {StatsTarget::Index, true}};
    for (const auto& [target, objects] : cases) {
        wizard->SetTarget(target);
        // One file per target, named after the target's number, so that no round can read the
        // template of another.
        const QString fileName = Folder.filePath(QString("%1.gmt").arg(int(target)));
        wizard->SaveTemplate(fileName);
        // Loaded into the same wizard that wrote it. No object is selected in these templates, so
        // the page's visibility follows from the target alone.
        wizard->LoadTemplate(fileName);
        EXPECT_EQ(wizard->Target(), target);
        EXPECT_EQ(wizard->tsAdditionalSettings->TabVisible(), objects) << int(target);
    }
}

TEST_F(GatherStatistics, TheWizardBelongsToTheDatabaseChosenLastAlsoOnTheSameHost)
{
    TSandboxDatabase other("ORCL2");
    TOraDatabase& second = Register("ORCL2", other);
    // Makes sure that the case is the intended one: two databases that cannot be told apart by
    // their host.
    ASSERT_EQ(second.Host.Get(), Database.Host.Get());
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    EXPECT_EQ(wizard->GetWizardDatabase(), &Database);
    wizard->SetDatabase(&second);
    EXPECT_EQ(wizard->GetWizardDatabase(), &second);
}

TEST_F(GatherStatistics, TheObjectsPageLetsTheUserOnOnlyWithAnObjectChosen)
{
    // The picker is given as a pointer to a member, because each round opens a wizard of its own
    // and the row must name the same control in all of them.
    const struct {
        StatsTarget Target;
        TExtraDualList* const TfmGatheringStatistics::*Picker;
        const char* Name;
    } cases[] = {
        {StatsTarget::Schema, &TfmGatheringStatistics::frmSchemaStatsObjects, "SCOTT"},
        {StatsTarget::Table, &TfmGatheringStatistics::frmTableStatsObjects, "EMP"},
        {StatsTarget::Index, &TfmGatheringStatistics::frmIndexStatsObjects, "PK_EMP"},
    };
    // The schema that the lists show first holds a table and an index.
    const QString first = Database.Get<TOraSchemas>().EnsureNamesRefreshed().GetNameList().value(0);
    ASSERT_FALSE(first.isEmpty());
    // The name is filled in at run time, so the test does not depend on which schema happens to
    // come first in the sandbox. The index needs the table, hence the order.
    Sandbox.Execute(Format("CREATE TABLE %s.FIRST_T (N NUMBER)", first), "SYS");
    Sandbox.Execute(Format("CREATE INDEX %s.FIRST_I ON %s.FIRST_T (N)", first, first), "SYS");
    for (const auto& test : cases) {
        auto* wizard = OpenForm<TfmGatheringStatistics>();
        wizard->SetDatabase(&Database);
        wizard->SetTarget(test.Target);
        wizard->buNext->click();
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
        // The page offers the objects of the schema in its box at once.
        if (test.Target != StatsTarget::Schema)
            EXPECT_TRUE((wizard->*test.Picker)
                            ->AvailableCaptions()
                            .contains(test.Target == StatsTarget::Table ? "FIRST_T" : "FIRST_I"))
                << (wizard->*test.Picker)->AvailableCaptions().join(",").toStdString();
        // The objects looked for below belong to SCOTT, while the page opens on the first schema.
        if (test.Target == StatsTarget::Table)
            wizard->cbTableSchema->setCurrentText("SCOTT");
        if (test.Target == StatsTarget::Index)
            wizard->cbIndexSchema->setCurrentText("SCOTT");
        UpdateAllActions();
        // Being on the page is not enough: without a selected object there is nothing to make a
        // call for, and the block would be empty.
        EXPECT_FALSE(wizard->buNext->isEnabled()) << test.Name;
        (wizard->*test.Picker)->SelectItemByCaption(test.Name);
        UpdateAllActions();
        EXPECT_TRUE(wizard->buNext->isEnabled()) << test.Name;
        wizard->close();
        Settle();
    }
}

TEST_F(GatherStatistics, TablesAndIndexesAreGatheredInTheSchemaOfTheirOwnPage)
{
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    wizard->SetTarget(StatsTarget::Table);
    wizard->buNext->click();
    ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings);
    wizard->cbTableSchema->setCurrentText("SCOTT");
    wizard->cbIndexSchema->setCurrentText("HR");
    wizard->frmTableStatsObjects->SelectItemByCaption("EMP");
    const TGatherStatsRequest tables = wizard->Request();
    EXPECT_EQ(tables.TableSchema, "SCOTT");
    EXPECT_EQ(tables.Tables, QStringList{"EMP"});
    EXPECT_EQ(tables.IndexSchema, "HR");
    // The two schemas are exchanged and read again, so neither can be a copy of the other or a
    // leftover from the first reading.
    wizard->cbTableSchema->setCurrentText("HR");
    wizard->cbIndexSchema->setCurrentText("SCOTT");
    EXPECT_EQ(wizard->Request().TableSchema, "HR");
    EXPECT_EQ(wizard->Request().IndexSchema, "SCOTT");
}

TEST_F(GatherStatistics, AnotherTargetForgetsWhatWasChosenForEachTarget)
{
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    // Schema has no box of its own to choose a schema in, so its row carries a null member
    // pointer, and the loop must test for that before it follows the pointer.
    const struct {
        StatsTarget Target;
        TExtraDualList* const TfmGatheringStatistics::*Picker;
        QComboBox* const TfmGatheringStatistics::*Schema;
        const char* Name;
    } cases[] = {
        {StatsTarget::Index, &TfmGatheringStatistics::frmIndexStatsObjects, &TfmGatheringStatistics::cbIndexSchema,
         "PK_EMP"},
        {StatsTarget::Table, &TfmGatheringStatistics::frmTableStatsObjects, &TfmGatheringStatistics::cbTableSchema,
         "EMP"},
        {StatsTarget::Schema, &TfmGatheringStatistics::frmSchemaStatsObjects, nullptr, "SCOTT"},
    };
    for (const auto& test : cases) {
        wizard->SetTarget(test.Target);
        wizard->buNext->click();
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsAdditionalSettings) << test.Name;
        if (test.Schema)
            (wizard->*test.Schema)->setCurrentText("SCOTT");
        (wizard->*test.Picker)->SelectItemByCaption(test.Name);
        // Confirms that something was selected at all; the final check for empty lists would
        // otherwise pass for nothing.
        ASSERT_EQ((wizard->*test.Picker)->SelectedCaptions(), QStringList{test.Name});
        wizard->GoBackStep();
        ASSERT_EQ(wizard->pcWizard->ActivePage(), wizard->tsBegin);
    }
    // Each list is checked again after one more change of target, including that of the target
    // left last.
    wizard->SetTarget(StatsTarget::Database);
    for (const auto& test : cases)
        EXPECT_TRUE((wizard->*test.Picker)->SelectedCaptions().isEmpty()) << test.Name;
}

TEST_F(GatherStatistics, AMissingTemplateChangesNothing)
{
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    wizard->SetTarget(StatsTarget::Index);
    const QString missing = Folder.filePath("none.gmt");
    // Caught by hand rather than with a macro for exceptions, because the message has to be read
    // as well. Reaching the line after the load means that no error was raised.
    try {
        wizard->LoadTemplate(missing);
        ADD_FAILURE();
    } catch (const EError& error) {
        EXPECT_EQ(MessageOf(error), "Could not find the template file " + missing + "!");
    }
    // The target chosen before is still there, so a failed load must not reset the wizard before
    // it knows that the file exists.
    EXPECT_EQ(wizard->Target(), StatsTarget::Index);
}

using GalleryGatherStatistics = GatherStatistics;

// The alias of the fixture gives this test a suite name of its own, by which it can be selected or
// left out apart from the others.
TEST_F(GalleryGatherStatistics, Pages)
{
    TfmGatheringStatistics* wizard = OpenForTable();
    ASSERT_NE(wizard, nullptr);
    // The wizard came straight from the explorer to its options, so the page with the objects has
    // to be made visible for it to be among the saved pages.
    wizard->tsAdditionalSettings->SetTabVisible(true);
    SavePages(*wizard, "services-gather-statistics");
    SavePages(*CreateForm<TfmSaveTemplateDlg>(&ServiceConstsOf(ServiceKind::GatherStatistics)),
              "services-save-template");
}

// The option frames

class StatsFrames : public TShellTest {
protected:
    // Builds an option frame as the wizard would, but on its own. The database is set before the
    // lists are filled, because they are read from it. The release in force at this moment counts,
    // so UseVersion has to be called first.
    std::unique_ptr<TfrmOraCommonStat> Frame(StatsTarget target, StatsOperation operation)
    {
        auto frame = std::make_unique<TfrmOraCommonStat>(target);
        frame->Database = &Database;
        frame->FillTargetLists();
        frame->SetOperation(operation);
        return frame;
    }
    void UseVersion(const char* version)
    {
        Sandbox.SetVersion(version);
        Reconnect();
    }
};

TEST_F(StatsFrames, FollowTheReleaseOfTheServer)
{
    UseVersion("9.2.0.1.0");
    const auto index = Frame(StatsTarget::Index, StatsOperation::Gather);
    // findText answers -1 for an entry that is not in the list, so these two granularities are not
    // offered before release 10.
    EXPECT_EQ(index->cbGranularity->findText("AUTO"), -1);
    EXPECT_EQ(index->cbGranularity->findText("GLOBAL AND PARTITION"), -1);
    EXPECT_FALSE(index->cbGranularity->isEnabled());
    EXPECT_FALSE(index->seDegree->isEnabled());
    const auto system = Frame(StatsTarget::System, StatsOperation::Gather);
    // Release 9 has three modes and starts with START; release 10 adds NOWORKLOAD and starts with
    // that, as the end of this test shows.
    EXPECT_EQ(system->cbMode->count(), 3);
    EXPECT_EQ(system->cbMode->currentText(), "START");
    // A template's mode is shown as it was written, also where the list lacks it.
    TIniFile written;
    // The key is written with its trailing blank, just as the template format has it; without the
    // blank it would be another key and the mode would not change.
    written.WriteString("General", "Mode ", "NOWORKLOAD");
    system->LoadFromTemplate(written);
    EXPECT_EQ(system->cbMode->currentText(), "NOWORKLOAD");
    const auto exporting = Frame(StatsTarget::Schema, StatsOperation::Export);
    EXPECT_FALSE(exporting->chNoValidate->isEnabled());
    EXPECT_FALSE(exporting->chForce->isEnabled());
    const auto deleting = Frame(StatsTarget::Schema, StatsOperation::Delete);
    EXPECT_TRUE(deleting->chNoValidate->isEnabled());
    // The estimate belongs to gathering only.
    for (const StatsTarget target :
         {StatsTarget::Database, StatsTarget::Schema, StatsTarget::Table, StatsTarget::Index})
        for (const StatsOperation operation : {StatsOperation::Delete, StatsOperation::Export, StatsOperation::Import})
            EXPECT_FALSE(Frame(target, operation)->seEstimateProcent->isEnabled())
                << int(target) << " " << int(operation);
    EXPECT_TRUE(Frame(StatsTarget::Index, StatsOperation::Gather)->seEstimateProcent->isEnabled());

    UseVersion("8.1.7.0.0");
    // Checks the lower end: on release 8 neither option can be set, whereas the first release 9
    // has both, as a later test shows.
    const auto database = Frame(StatsTarget::Database, StatsOperation::Gather);
    EXPECT_FALSE(database->chNoValidate->isEnabled());
    EXPECT_FALSE(database->chGatherSys->isEnabled());

    // Release 10 keeps what the older ones lack.
    UseVersion("10.2.0.1.0");
    const auto current = Frame(StatsTarget::System, StatsOperation::Gather);
    EXPECT_EQ(current->cbMode->count(), 4);
    EXPECT_EQ(current->cbMode->currentText(), "NOWORKLOAD");
    const auto currentIndex = Frame(StatsTarget::Index, StatsOperation::Gather);
    EXPECT_GE(currentIndex->cbGranularity->findText("AUTO"), 0);
    EXPECT_GE(currentIndex->cbGranularity->findText("GLOBAL AND PARTITION"), 0);
}

TEST_F(StatsFrames, NoInvalidateAndForceFollowTheOperationAndTheFirstReleaseOfEachTarget)
{
    using enum StatsOperation;
    // The limits differ by target. For a table, force is enabled at 10.0 but not at 9.2, while for
    // a schema it is already enabled at 9.0. An export enables neither at any release listed.
    // These are the limits of the controls; the block builder decides separately, from its own
    // release number, which arguments it writes.
    const struct {
        const char* Version;
        StatsTarget Target;
        StatsOperation Operation;
        bool NoInvalidate;
        bool Force;
    } cases[] = {
        {"10.0.0.0.0", StatsTarget::Table, Gather, true, true},
        {"9.2.0.1.0", StatsTarget::Table, Gather, true, false},
        {"10.0.0.0.0", StatsTarget::Index, Import, true, true},
        {"9.2.0.1.0", StatsTarget::Index, Delete, false, false},
        {"9.0.0.0.0", StatsTarget::Schema, Delete, true, true},
        {"8.1.7.0.0", StatsTarget::Schema, Gather, false, false},
        {"9.0.0.0.0", StatsTarget::Database, Import, true, true},
        {"10.2.0.1.0", StatsTarget::Table, Export, false, false},
        {"10.2.0.1.0", StatsTarget::Index, Export, false, false},
    };
    for (const auto& test : cases) {
        UseVersion(test.Version);
        const auto frame = Frame(test.Target, test.Operation);
        EXPECT_EQ(frame->chNoValidate->isEnabled(), test.NoInvalidate) << test.Version << " " << int(test.Target);
        EXPECT_EQ(frame->chForce->isEnabled(), test.Force) << test.Version << " " << int(test.Target);
    }
}

TEST_F(StatsFrames, GiveNullForWhatIsNotChosenAndKeepTheirTemplateKeys)
{
    const auto schema = Frame(StatsTarget::Schema, StatsOperation::Gather);
    TGatherStatsOptions options;
    schema->GetOptions(options);
    // The text NULL in capitals is the agreed sign for no value, which the builder then writes
    // without quotes.
    EXPECT_EQ(options.StatTab, "NULL");
    EXPECT_EQ(options.StatOwn, "NULL");
    EXPECT_EQ(options.StatId, "NULL");
    EXPECT_EQ(options.EstimatePercent, 50);
    EXPECT_EQ(options.GatherOptions, "GATHER");

    schema->cbSchema->setCurrentText("SCOTT");
    // Greater than 0 and not just found: position 0 is taken by the entry that stands for no
    // table.
    EXPECT_TRUE(schema->cbTableName->findText("EMP") > 0);
    // A name typed that the list lacks is chosen as typed.
    schema->cbTableName->setEditText("MY_STATS");
    schema->GetOptions(options);
    EXPECT_EQ(options.StatTab, "MY_STATS");
    EXPECT_EQ(options.StatOwn, "SCOTT");
    // Names go to the server as long as its identifiers may be, and no longer.
    for (const auto& [typed, sent] : {std::pair{QString(128, u'S'), 128}, std::pair{QString(300, u'S'), 255}}) {
        // A name of 128 characters passes whole, while one of 300 is cut to 255. The table's name
        // and the id follow the same limit.
        schema->cbTableName->setEditText(typed);
        schema->edStatId->setText(typed);
        schema->GetOptions(options);
        EXPECT_EQ(options.StatTab.size(), sent);
        EXPECT_EQ(options.StatId.size(), sent);
    }
    // Blanks typed name nothing.
    schema->cbTableName->setEditText("   ");
    schema->edStatId->setText("  ");
    schema->GetOptions(options);
    EXPECT_EQ(options.StatTab, "NULL");
    EXPECT_EQ(options.StatId, "NULL");
    const auto partition = Frame(StatsTarget::Table, StatsOperation::Gather);
    for (const auto& [typed, sent] : {std::pair{"P1", "P1"}, std::pair{"", "NULL"}, std::pair{" ", "NULL"}}) {
        partition->edPartName->setText(typed);
        partition->GetOptions(options);
        EXPECT_EQ(options.PartName, sent) << '"' << typed << '"';
    }
    // This schema has no tables, so only the entry for no table remains. The names of SCOTT must
    // not stay in the list.
    schema->cbSchema->setCurrentText("BLANK");
    EXPECT_EQ(schema->cbTableName->count(), 1);

    schema->chBlockSample->setChecked(true);
    schema->cbMethodOpt->setCurrentText("FOR ALL HIDDEN COLUMNS");
    TIniFile ini;
    schema->SaveToTemplate(ini);
    QStringList keys;
    for (const auto& [key, value] : ini.ReadSection("General"))
        keys += key;
    // The exact keys and their order, including the trailing blanks in "BlockSample " and
    // "MethodOpt ". Templates stored earlier are read by these names, so tidying them up would
    // lose those settings.
    EXPECT_EQ(keys, (QStringList{"Schema", "TableName", "StatID", "EstimateProcent", "NoValidate", "Force",
                                 "BlockSample ", "MethodOpt ", "Options", "Granularity", "Degree"}));
    EXPECT_EQ(ini.ReadString("General", "BlockSample "), "1");
    // Goes through a real file as well, because a reader that trims its keys would lose the two
    // with a blank at the end, which a check in memory cannot show.
    QTemporaryDir folder;
    const QString fileName = folder.filePath("schema.gmt");
    TIniFile stored(fileName);
    schema->SaveToTemplate(stored);
    stored.UpdateFile();
    const TIniFile reread(fileName);
    EXPECT_EQ(reread.ReadString("General", "BlockSample "), "1");
    EXPECT_EQ(reread.ReadString("General", "MethodOpt "), "FOR ALL HIDDEN COLUMNS");

    // Another target reads the common keys and its own only.
    ini.WriteString("General", "Granularity", "AUTO");
    ini.WriteInteger("General", "EstimateProcent", 20);
    const auto index = Frame(StatsTarget::Index, StatsOperation::Gather);
    index->LoadFromTemplate(ini);
    EXPECT_EQ(index->cbSchema->currentText(), "BLANK");
    EXPECT_EQ(index->seEstimateProcent->value(), 20);
    // The template says 1 for the block sample, but the index frame has no such option and leaves
    // its own value alone. The method option, which the template sets to hidden columns, stays at
    // its default in the same way.
    EXPECT_FALSE(index->chBlockSample->isChecked());
    EXPECT_EQ(index->cbMethodOpt->currentText(), "FOR ALL INDEXED COLUMNS");
    EXPECT_EQ(index->cbGranularity->currentText(), "AUTO");
}

TEST_F(StatsFrames, EachFrameShowsItsOwnOptionsOnly)
{
    UseVersion("10.2.0.1.0");
    // The options of each frame, and those of them that only gathering shows.
    const struct {
        StatsTarget Target;
        // ForGather is a part of Shown: controls listed there disappear for the other operations.
        // For an index it is empty, so its three controls stay visible whatever the operation.
        QStringList Shown, ForGather;
    } cases[] = {
        {StatsTarget::System, {"cbMode", "seInterval"}, {"cbMode", "seInterval"}},
        {StatsTarget::Database,
         {"cbGranularity", "cbOptions", "cbMethodOpt", "seDegree", "chBlockSample", "chGatherSys"},
         {"chBlockSample", "chGatherSys"}},
        {StatsTarget::Schema,
         {"cbGranularity", "cbOptions", "cbMethodOpt", "seDegree", "chBlockSample"},
         {"chBlockSample"}},
        {StatsTarget::Table,
         {"edPartName", "cbGranularity", "cbMethodOpt", "seDegree", "chBlockSample"},
         {"chBlockSample"}},
        {StatsTarget::Index, {"edPartName", "cbGranularity", "seDegree"}, {}},
    };
    // Every control is checked on every frame, so one that wrongly appears on a foreign frame is
    // caught too. A new option must be added here to be covered.
    const QStringList all{"cbMode",   "seInterval",    "cbGranularity", "cbOptions", "cbMethodOpt",
                          "seDegree", "chBlockSample", "chGatherSys",   "edPartName"};
    const std::pair<const char*, const char*> labels[] = {
        {"cbMode", "laMode"},        {"seInterval", "laInterval"},   {"cbGranularity", "laGranularity"},
        {"cbOptions", "laOptions"},  {"cbMethodOpt", "laMethodOpt"}, {"seDegree", "laDegree"},
        {"edPartName", "laPartName"}};
    for (const auto& test : cases) {
        for (const StatsOperation operation :
             {StatsOperation::Gather, StatsOperation::Delete, StatsOperation::Export}) {
            const auto frame = Frame(test.Target, operation);
            for (const QString& name : all) {
                const QWidget* control = frame->findChild<QWidget*>(name);
                ASSERT_NE(control, nullptr) << name.toStdString();
                // Visible means that the frame has the control and that the operation allows it.
                // For a table, chBlockSample is shown when gathering and hidden when deleting,
                // while seDegree is shown in both cases.
                const bool shown = test.Shown.contains(name)
                                   && (operation == StatsOperation::Gather || !test.ForGather.contains(name));
                // isHidden is asked because the frame itself is never shown: isVisible would be
                // false for every child, whether it was hidden on purpose or not.
                EXPECT_EQ(control->isHidden(), !shown)
                    << int(test.Target) << " " << int(operation) << " " << name.toStdString();
            }
            // A label comes and goes with its field, and is greyed with it.
            for (const auto& [field, label] : labels) {
                const QWidget* control = frame->findChild<QWidget*>(field);
                const QWidget* caption = frame->findChild<QWidget*>(label);
                ASSERT_NE(caption, nullptr) << label;
                EXPECT_EQ(caption->isHidden(), control->isHidden())
                    << int(test.Target) << " " << int(operation) << " " << label;
                EXPECT_EQ(caption->isEnabled(), control->isEnabled())
                    << int(test.Target) << " " << int(operation) << " " << label;
            }
        }
    }
}

TEST_F(StatsFrames, ATemplateBringsBackEveryOptionOfItsFrame)
{
    UseVersion("10.2.0.1.0");
    for (const StatsTarget target :
         {StatsTarget::System, StatsTarget::Database, StatsTarget::Schema, StatsTarget::Table, StatsTarget::Index}) {
        // Each flag once on and once off, so that no two of them can stand in for each other.
        for (const bool on : {true, false}) {
            const auto frame = Frame(target, StatsOperation::Gather);
            // The schema is set before the table, since changing it refills the table box. Every
            // control gets a value, also those that this target does not show; the comparison then
            // covers whatever the frame reports.
            frame->cbSchema->setCurrentText("SCOTT");
            frame->cbTableName->setEditText("MY_STATS");
            frame->edStatId->setText("nightly");
            frame->seEstimateProcent->setValue(20);
            frame->chNoValidate->setChecked(on);
            frame->chForce->setChecked(!on);
            frame->chBlockSample->setChecked(!on);
            frame->chGatherSys->setChecked(on);
            frame->cbMode->setCurrentText("STOP");
            frame->seInterval->setValue(30);
            frame->cbMethodOpt->setCurrentText("FOR ALL HIDDEN COLUMNS");
            frame->cbOptions->setCurrentText("GATHER STALE");
            frame->cbGranularity->setCurrentText("PARTITION");
            frame->seDegree->setValue(4);
            frame->edPartName->setText("P_2024");
            TIniFile ini;
            frame->SaveToTemplate(ini);
            TGatherStatsOptions saved;
            frame->GetOptions(saved);

            // A second, untouched frame does the loading, so a value can get there only by way of
            // the template.
            const auto loaded = Frame(target, StatsOperation::Gather);
            loaded->LoadFromTemplate(ini);
            TGatherStatsOptions options;
            loaded->GetOptions(options);
            EXPECT_EQ(options, saved) << int(target) << " " << on;
            // Equal options alone could also mean that both frames fell back to their defaults, so
            // some values are compared with what was entered.
            EXPECT_EQ(options.StatOwn, "SCOTT");
            EXPECT_EQ(options.StatTab, "MY_STATS");
            EXPECT_EQ(options.NoInvalidate, on ? "TRUE" : "FALSE") << int(target);
            EXPECT_EQ(options.Force, on ? "FALSE" : "TRUE") << int(target);
        }
    }
}

TEST_F(GatherStatistics, ADatabaseNotYetConnectedKeepsTheSystemTargetUntilItsReleaseIsKnown)
{
    // A database registered but never connected has no release yet; it is not taken for release 8.
    Database.Disconnect();
    // Zero stands for a release not known yet. Taken as a number it would be lower than that of
    // release 9, and the System target would wrongly be removed from the list.
    Database.ServerVersion = 0;
    auto* wizard = OpenForm<TfmGatheringStatistics>();
    wizard->SetDatabase(&Database);
    ASSERT_EQ(wizard->rgStatsTarget->Count(), 5);
    wizard->SetTarget(StatsTarget::System);
    wizard->GoToOptions();
    ASSERT_TRUE(Database.IsConnected());
    // The connection supplies the release: 10.2.0.1.0 becomes 102010, and only now can the wizard
    // decide which targets to offer.
    EXPECT_EQ(Database.ServerVersion.Get(), 102010);
    EXPECT_EQ(wizard->rgStatsTarget->Count(), 5);
    ASSERT_NE(wizard->OptionsFrame(), nullptr);
    EXPECT_EQ(wizard->OptionsFrame()->GetTarget(), StatsTarget::System);
    wizard->close();
    Settle();
}

TEST_F(StatsFrames, TheFirstReleasesOf9And10OfferWhatTheyBrought)
{
    // Both rows are first releases of their line, the place where a limit set one step too high,
    // such as at 9.2 or 10.2, would show.
    const struct {
        const char* Version;
        bool Release10;
    } cases[] = {{"9.0.1.0.0", false}, {"10.1.0.2.0", true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Version);
        UseVersion(test.Version);
        const auto database = Frame(StatsTarget::Database, StatsOperation::Gather);
        EXPECT_TRUE(database->chGatherSys->isEnabled());
        EXPECT_TRUE(database->chNoValidate->isEnabled());
        // Compares two truth values, so the entry has to be present on release 10 and also has to
        // be absent on release 9.
        EXPECT_EQ(database->cbGranularity->findText("AUTO") >= 0, test.Release10);
        const auto index = Frame(StatsTarget::Index, StatsOperation::Gather);
        EXPECT_EQ(index->cbGranularity->findText("GLOBAL AND PARTITION") >= 0, test.Release10);
        EXPECT_EQ(index->cbGranularity->isEnabled(), test.Release10);
        EXPECT_EQ(index->seDegree->isEnabled(), test.Release10);
        const auto system = Frame(StatsTarget::System, StatsOperation::Gather);
        EXPECT_EQ(system->cbMode->findText("NOWORKLOAD") >= 0, test.Release10);
        EXPECT_EQ(system->cbMode->currentText(), test.Release10 ? "NOWORKLOAD" : "START");
    }
}

TEST_F(GatherStatistics, SystemStatisticsAreOfferedFromTheFirstRelease9)
{
    // The two versions lie on either side of the limit, with five targets on 9.0.1 and four on the
    // late 8.1.7.4. As above, System is chosen before the release is known, so on release 8 the
    // choice has to move to Database.
    for (const auto& [version, targets] : {std::pair{"9.0.1.0.0", 5}, {"8.1.7.4.0", 4}}) {
        Sandbox.SetVersion(version);
        Reconnect();
        auto* wizard = OpenForm<TfmGatheringStatistics>();
        wizard->SetTarget(StatsTarget::System);
        wizard->SetDatabase(&Database);
        EXPECT_EQ(wizard->rgStatsTarget->Count(), targets) << version;
        EXPECT_EQ(wizard->Target(), targets == 5 ? StatsTarget::System : StatsTarget::Database) << version;
        wizard->close();
        Settle();
    }
}

} // namespace
} // namespace quillon::test
