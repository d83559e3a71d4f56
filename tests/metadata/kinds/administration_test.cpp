/*
 * Checks the scripts that create, alter and drop the objects an administrator works with:
 * tablespaces, rollback segments, redo log groups, parameters, resource plans, consumer groups,
 * jobs, dimensions and index types. A test typically finds an item in its collection, changes a
 * few properties and compares the script with the expected text, often after simplified() has
 * folded the white space. Where a script is also applied, ApplyChanges sends it to the sandbox and
 * the new values become the starting point for the next comparison. Reconnect or ReconnectTo
 * starts again from the server's state, the latter as a given release.
 */
#include "metadata/dimensions/dimension.h"
#include "metadata/instance/parameter.h"
#include "metadata/jobs/job.h"
#include "metadata/operators/index_type.h"
#include "metadata/resources/consumer_group.h"
#include "metadata/resources/resource_plan.h"
#include "metadata/storage/redo_log_group.h"
#include "metadata/storage/rollback_segment.h"
#include "metadata/storage/tablespace.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table_copy.h"

namespace quillon::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Not;
using Administration = TMetadataTest;

TEST_F(Administration, AltersATablespaceAndItsFiles)
{
    TOraTablespace& users = *Database.Get<TOraTablespaces>().FindItem("USERS");
    TOraTableSpaceProperties& details = users.GetProperties();
    details.Logging = false;
    details.Files.Add({"/u01/d2.dbf", "104857600"});
    // The sandbox has to be told to take these statements before ApplyChanges sends them.
    Sandbox.Accept("ALTER TABLESPACE");
    users.ApplyChanges();
    // The changed attribute and the new file go in separate statements. 104857600 bytes are 100
    // times 1048576, hence 100M.
    EXPECT_THAT(Executed(), ElementsAre("ALTER TABLESPACE USERS NOLOGGING",
                                        "ALTER TABLESPACE USERS ADD DATAFILE '/u01/d2.dbf' SIZE 100M"));
    // After ApplyChanges the new state is the one compared against, so nothing is left to send.
    EXPECT_EQ(users.BuildAlterDDL(), "");

    // The list is taken out, edited and assigned back as a whole. The file added above is left as
    // it is and must not appear in the script.
    TOraFileSpecifications::TList files = details.Files.Files;
    // The rename has to come first, because RESIZE and AUTOEXTEND already call the file by its new
    // name. The quote in the name is doubled in each literal, and 1073741824 bytes come out as 1G.
    files[0].FileName = "/it's.dbf";
    files[0].Size = "1073741824";
    files[0].Extend = AutoExtend::Off;
    details.Files.Files = files;
    EXPECT_EQ(users.BuildAlterDDL().simplified(),
              "ALTER DATABASE RENAME FILE '/u01/oradata/users01.dbf' TO '/it''s.dbf'; "
              "ALTER DATABASE DATAFILE '/it''s.dbf' RESIZE 1G; ALTER DATABASE DATAFILE '/it''s.dbf' AUTOEXTEND OFF;");
    details.LoadSegments();
    EXPECT_FALSE(details.Segments.isEmpty());
}

TEST_F(Administration, AddsSeveralFilesInOneStatementAndResizesNoFileWhoseSizeWasCleared)
{
    TOraTableSpaceProperties& details = Database.Get<TOraTablespaces>().FindItem("USERS")->GetProperties();
    TOraFileSpecifications::TList files = details.Files.Files;
    // An empty size means that none is asked for, so no RESIZE may be written for the file. Only
    // the two new files reach the script, joined by a comma; 52428800 bytes are 50M.
    files[0].Size.clear();
    details.Files.Files = files;
    details.Files.Add({"/u01/d3.dbf", "52428800"});
    details.Files.Add({"/u01/d4.dbf", "52428800"});
    EXPECT_EQ(Database.Get<TOraTablespaces>().FindItem("USERS")->BuildAlterDDL().simplified(),
              "ALTER TABLESPACE USERS ADD DATAFILE '/u01/d3.dbf' SIZE 50M, '/u01/d4.dbf' SIZE 50M;");
}

TEST_F(Administration, WritesEachClauseOfANewDataFile)
{
    // Pairs a file with the clause it should give. Fields left out of a case are unset and write
    // nothing: without Size there is no SIZE, and without Extend no AUTOEXTEND.
    struct Case {
        TOraFileSpecification File;
        QString Clause;
    };
    const Case cases[] = {
        {{.FileName = "/u01/a.dbf", .Size = "52428800", .Reuse = true}, "'/u01/a.dbf' SIZE 50M REUSE"},
        {{.FileName = "/u01/b.dbf", .Extend = AutoExtend::Off}, "'/u01/b.dbf' AUTOEXTEND OFF"},
        {{.FileName = "/u01/c.dbf",
          .Size = "1048576",
          .Reuse = true,
          .Extend = AutoExtend::On,
          .Next = "1048576",
          .MaxSize = "1073741824"},
         "'/u01/c.dbf' SIZE 1M REUSE AUTOEXTEND ON NEXT 1M MAXSIZE 1G"},
        {{.FileName = "/u01/d.dbf", .Extend = AutoExtend::On, .Unlimited = true},
         "'/u01/d.dbf' AUTOEXTEND ON MAXSIZE UNLIMITED"},
    };
    for (const Case& c : cases) {
        // Without a new connection the files added by earlier cases would still be pending and
        // would turn up in this case's statement.
        Reconnect();
        TOraTablespace& users = *Database.Get<TOraTablespaces>().FindItem("USERS");
        users.GetProperties().Files.Add(c.File);
        EXPECT_EQ(users.BuildAlterDDL().simplified(), "ALTER TABLESPACE USERS ADD DATAFILE " + c.Clause + ";");
    }
}

// A default storage, unlike a segment's, may state INITIAL in an ALTER.
TEST_F(Administration, AltersTheDefaultStorageOfATablespace)
{
    TOraTableSpaceProperties& details = Database.Get<TOraTablespaces>().FindItem("USERS")->GetProperties();
    // The default storage is written for extents managed by the dictionary. The changed extent
    // management itself adds nothing to the script, as the expected text shows.
    details.ExtentManagement = TablespaceExtents::Dictionary;
    details.DefaultStorage.Initial = "64K";
    details.DefaultStorage.PctIncrease = "0";
    EXPECT_EQ(Database.Get<TOraTablespaces>().FindItem("USERS")->BuildAlterDDL().simplified(),
              "ALTER TABLESPACE USERS DEFAULT STORAGE ( INITIAL 64K PCTINCREASE 0 );");
}

TEST_F(Administration, DropsATablespaceWithTheContentsFilesAndConstraintsAsked)
{
    // The three flags map straight to the drop options, and Drop is the whole statement expected
    // for them. Dropping the contents but not the files is spelled out as KEEP DATAFILES rather
    // than left unsaid.
    struct Case {
        bool Contents, Files, Constraints;
        QString Drop;
    };
    // The files and the constraints go only with the contents.
    for (const auto& [contents, files, constraints, drop] :
         {Case{false, false, false, "DROP TABLESPACE USERS;"}, Case{false, true, true, "DROP TABLESPACE USERS;"},
          Case{true, false, false, "DROP TABLESPACE USERS INCLUDING CONTENTS KEEP DATAFILES;"},
          Case{true, true, false, "DROP TABLESPACE USERS INCLUDING CONTENTS AND DATAFILES;"},
          Case{true, false, true, "DROP TABLESPACE USERS INCLUDING CONTENTS KEEP DATAFILES CASCADE CONSTRAINTS;"},
          Case{true, true, true, "DROP TABLESPACE USERS INCLUDING CONTENTS AND DATAFILES CASCADE CONSTRAINTS;"}}) {
        TOraDropTablespaceParameters& options =
            Database.Get<TOraTablespaces>().FindItem("USERS")->GetProperties().DropParameters;
        // There is no reconnect between the cases, so all three options are set anew each time and
        // none is carried over from the case before.
        options.IncludingContents = contents;
        options.AndDatafiles = files;
        options.CascadeConstraints = constraints;
        EXPECT_EQ(Database.Get<TOraTablespaces>().FindItem("USERS")->GetDropDDL().simplified(), drop) << drop;
    }
}

TEST_F(Administration, ReadsATablespaceAsItsServerKnowsIt)
{
    // USERS is force logged for every version below, yet the definition may say so only from
    // 100000 on.
    Sandbox.Execute("ALTER TABLESPACE USERS FORCE LOGGING");
    // The properties can be read for one tablespace alone or for the whole list at once. Both ways
    // must give the same definition.
    for (const bool inBulk : {false, true}) {
        // Version numbers at the edges, 90000 and 100000, stand beside later ones, so a wrong
        // comparison shows. BLOCKSIZE and SEGMENT SPACE MANAGEMENT are written from 90000 on,
        // FORCE LOGGING and FLASHBACK from 100000 on.
        for (const auto& [version, definition] :
             {std::pair(81740, "CREATE TABLESPACE USERS DATAFILE '/u01/oradata/users01.dbf' SIZE 100M AUTOEXTEND ON "
                               "NEXT 10M MAXSIZE UNLIMITED LOGGING ONLINE EXTENT MANAGEMENT LOCAL AUTOALLOCATE;"),
              {92010, "CREATE TABLESPACE USERS DATAFILE '/u01/oradata/users01.dbf' SIZE 100M AUTOEXTEND ON "
                      "NEXT 10M MAXSIZE UNLIMITED BLOCKSIZE 8K LOGGING ONLINE EXTENT MANAGEMENT LOCAL AUTOALLOCATE "
                      "SEGMENT SPACE MANAGEMENT AUTO;"},
              {90000, "CREATE TABLESPACE USERS DATAFILE '/u01/oradata/users01.dbf' SIZE 100M AUTOEXTEND ON "
                      "NEXT 10M MAXSIZE UNLIMITED BLOCKSIZE 8K LOGGING ONLINE EXTENT MANAGEMENT LOCAL AUTOALLOCATE "
                      "SEGMENT SPACE MANAGEMENT AUTO;"},
              {102040, "CREATE TABLESPACE USERS DATAFILE '/u01/oradata/users01.dbf' SIZE 100M AUTOEXTEND ON "
                       "NEXT 10M MAXSIZE UNLIMITED BLOCKSIZE 8K LOGGING FORCE LOGGING ONLINE EXTENT MANAGEMENT LOCAL "
                       "AUTOALLOCATE SEGMENT SPACE MANAGEMENT AUTO FLASHBACK ON;"},
              {100000, "CREATE TABLESPACE USERS DATAFILE '/u01/oradata/users01.dbf' SIZE 100M AUTOEXTEND ON "
                       "NEXT 10M MAXSIZE UNLIMITED BLOCKSIZE 8K LOGGING FORCE LOGGING ONLINE EXTENT MANAGEMENT LOCAL "
                       "AUTOALLOCATE SEGMENT SPACE MANAGEMENT AUTO FLASHBACK ON;"}}) {
            Reconnect();
            // The version is replaced after the connection is made and before anything is read, so
            // that both the queries and the script follow it.
            Database.ServerVersion = version;
            if (inBulk)
                Database.Get<TOraTablespaces>().Refresh();
            TOraTablespace& users = *Database.Get<TOraTablespaces>().FindItem("USERS");
            // The block size is known for 81740 as well, although the definition for that version
            // does not write it.
            EXPECT_EQ(*users.GetProperties().BlockSize, "8192");
            EXPECT_EQ(users.GetCreateDDL().simplified(), definition) << version << inBulk;
        }
    }
}

TEST_F(Administration, ReadsABigFileTablespaceAsOne)
{
    ReconnectTo("10.2");
    // The catalog row is changed directly, which makes an ordinary tablespace look like a big file
    // one to the reading code.
    Sandbox.Execute("UPDATE DBA_TABLESPACES SET BIGFILE = 'YES' WHERE TABLESPACE_NAME = 'USERS'");
    // Read singly and in bulk, as the two ways must agree on the file kind too.
    for (const bool inBulk : {false, true}) {
        Reconnect();
        if (inBulk)
            Database.Get<TOraTablespaces>().Refresh();
        EXPECT_THAT(Database.Get<TOraTablespaces>().FindItem("USERS")->GetCreateDDL().toStdString(),
                    testing::StartsWith("CREATE BIGFILE TABLESPACE USERS"))
            << inBulk;
    }
}

TEST_F(Administration, KnowsTemporaryTablespaces)
{
    TOraTablespaces& tablespaces = Database.Get<TOraTablespaces>();
    // TEMP appears in this list alone, and SYSTEM and USERS in the other alone.
    EXPECT_THAT(tablespaces.GetTemporaryNames(), ElementsAre("TEMP"));
    EXPECT_THAT(tablespaces.GetPermanentNames(), ElementsAre("SYSTEM", "USERS"));
    // The file's size is shortened to 32M, but the uniform extent size stays in bytes. Status,
    // logging and block size are not written for this kind.
    EXPECT_EQ(tablespaces.FindItem("TEMP")->GetCreateDDL().simplified(),
              "CREATE TEMPORARY TABLESPACE TEMP TEMPFILE '/u01/oradata/temp01.dbf' SIZE 32M AUTOEXTEND OFF "
              "EXTENT MANAGEMENT LOCAL UNIFORM SIZE 1048576;");
    // Both name lists and the full definition together may cost three queries. A query for each
    // tablespace would push the count up.
    EXPECT_EQ(Sandbox.Count("SELECT"), 3);
}

TEST_F(Administration, OffersATemporaryTablespaceOnlyWhereItsSegmentsAreManagedByHand)
{
    // A temporary tablespace whose segments the server manages cannot be a user's temporary tablespace.
    Sandbox.Execute("UPDATE DBA_TABLESPACES SET SEGMENT_SPACE_MANAGEMENT = 'AUTO' WHERE TABLESPACE_NAME = 'TEMP'");
    // The same catalog value is ignored for 8.1.7 and decisive from 9.0 on, so TEMP is offered in
    // the first case and left out in the second.
    for (const auto& [release, offered] : {std::pair{"8.1.7", true}, {"9.0", false}}) {
        ReconnectTo(release);
        EXPECT_EQ(Database.Get<TOraTablespaces>().GetTemporaryNames().contains("TEMP"), offered) << release;
    }
}

TEST_F(Administration, CreatesEachKindOfTablespaceWithTheClausesOfItsRelease)
{
    using enum TablespaceContents;
    using enum TablespaceExtents;
    using enum TablespaceFileKind;
    // One combination of release and kind with the statement expected for it. SegmentSpace stands
    // last with a default, so that only the case which differs has to give it.
    struct Case {
        const char* Release;
        TablespaceContents Contents;
        TablespaceExtents Extents;
        TablespaceAllocation Allocation;
        TablespaceFileKind FileKind;
        QString Create;
        TablespaceSegmentSpace SegmentSpace = TablespaceSegmentSpace::Manual;
    };
    // Each the same but for its kind, its extents and its release: two files, blocks of 8K, a minimum extent of
    // 64K, a next extent of 1M, online, logged and force logged, segment space managed by hand.
    const Case cases[] = {
        {"10.2", Temporary, Local, TablespaceAllocation::Uniform, NotStated,
         "CREATE TEMPORARY TABLESPACE T TEMPFILE '/u01/t1.dbf' SIZE 100M, '/u01/t2.dbf' "
         "SIZE 1000000 EXTENT MANAGEMENT LOCAL UNIFORM SIZE 1048576;"},
        {"10.2", Temporary, Dictionary, TablespaceAllocation::Undefined, SmallFile,
         "CREATE SMALLFILE TABLESPACE T DATAFILE '/u01/t1.dbf' SIZE 100M, '/u01/t2.dbf' SIZE 1000000 TEMPORARY "
         "DEFAULT NOCOMPRESS STORAGE ( NEXT 1048576 ) MINIMUM EXTENT 64K EXTENT MANAGEMENT DICTIONARY;"},
        {"10.2", Undo, Local, TablespaceAllocation::System, BigFile,
         "CREATE BIGFILE UNDO TABLESPACE T DATAFILE '/u01/t1.dbf' SIZE 100M, '/u01/t2.dbf' SIZE "
         "1000000 ONLINE BLOCKSIZE 8K EXTENT MANAGEMENT LOCAL AUTOALLOCATE FLASHBACK OFF;"},
        {"10.0", Undo, Local, TablespaceAllocation::System, BigFile,
         "CREATE BIGFILE UNDO TABLESPACE T DATAFILE '/u01/t1.dbf' SIZE 100M, '/u01/t2.dbf' SIZE "
         "1000000 ONLINE BLOCKSIZE 8K EXTENT MANAGEMENT LOCAL AUTOALLOCATE FLASHBACK OFF;"},
        {"10.2", Permanent, Local, TablespaceAllocation::System, SmallFile,
         "CREATE SMALLFILE TABLESPACE T DATAFILE '/u01/t1.dbf' SIZE 100M, '/u01/t2.dbf' SIZE 1000000 BLOCKSIZE 8K LOGGING FORCE "
         "LOGGING DEFAULT NOCOMPRESS ONLINE EXTENT MANAGEMENT LOCAL AUTOALLOCATE SEGMENT SPACE MANAGEMENT MANUAL FLASHBACK OFF;"},
        {"10.0", Permanent, Local, TablespaceAllocation::System, SmallFile,
         "CREATE SMALLFILE TABLESPACE T DATAFILE '/u01/t1.dbf' SIZE 100M, '/u01/t2.dbf' SIZE 1000000 BLOCKSIZE 8K LOGGING FORCE "
         "LOGGING DEFAULT NOCOMPRESS ONLINE EXTENT MANAGEMENT LOCAL AUTOALLOCATE SEGMENT SPACE MANAGEMENT MANUAL FLASHBACK OFF;"},
        {"9.2", Permanent, Local, TablespaceAllocation::Uniform, BigFile,
         "CREATE TABLESPACE T DATAFILE '/u01/t1.dbf' SIZE 100M, '/u01/t2.dbf' SIZE 1000000 BLOCKSIZE 8K LOGGING "
         "FORCE LOGGING ONLINE EXTENT MANAGEMENT LOCAL UNIFORM SIZE 1048576 SEGMENT SPACE MANAGEMENT MANUAL;"},
        {"9.0", Permanent, Local, TablespaceAllocation::Uniform, BigFile,
         "CREATE TABLESPACE T DATAFILE '/u01/t1.dbf' SIZE 100M, '/u01/t2.dbf' SIZE 1000000 BLOCKSIZE 8K LOGGING "
         "FORCE LOGGING ONLINE EXTENT MANAGEMENT LOCAL UNIFORM SIZE 1048576 SEGMENT SPACE MANAGEMENT MANUAL;"},
        // A segment space management that is not stated is not written.
        {"9.2", Permanent, Local, TablespaceAllocation::Uniform, BigFile,
         "CREATE TABLESPACE T DATAFILE '/u01/t1.dbf' SIZE 100M, '/u01/t2.dbf' SIZE 1000000 BLOCKSIZE 8K LOGGING "
         "FORCE LOGGING ONLINE EXTENT MANAGEMENT LOCAL UNIFORM SIZE 1048576;",
         TablespaceSegmentSpace::None},
        {"8.1.7", Permanent, Dictionary, TablespaceAllocation::User, BigFile,
         "CREATE TABLESPACE T DATAFILE '/u01/t1.dbf' SIZE 100M, '/u01/t2.dbf' SIZE 1000000 MINIMUM EXTENT "
         "64K LOGGING FORCE LOGGING DEFAULT STORAGE ( NEXT 1048576 ) ONLINE EXTENT MANAGEMENT DICTIONARY;"},
    };
    // The expected texts show what depends on what. Local temporary extents give CREATE TEMPORARY
    // and TEMPFILE, while dictionary ones give DATAFILE and a later TEMPORARY. BIGFILE and
    // SMALLFILE are written from release 10 on, so the 9.x cases drop the BigFile they are given.
    for (const auto& [release, contents, extents, allocation, fileKind, create, segmentSpace] : cases) {
        ReconnectTo(release);
        TOraTablespaces& tablespaces = Database.Get<TOraTablespaces>();
        // A new item is built by hand, so its definition comes from the properties set below and
        // not from the catalog.
        TOraTablespace& tablespace = tablespaces.AddNewItem("T");
        TOraTableSpaceProperties& details = tablespace.GetProperties();
        details.Contents = contents;
        details.ExtentManagement = extents;
        details.AllocationType = allocation;
        details.FileKind = fileKind;
        details.Files.Add({"/u01/t1.dbf", "104857600"});
        // 1000000 is no whole multiple of 1024 and so stays in bytes, while the first file's
        // 104857600 becomes 100M.
        details.Files.Add({"/u01/t2.dbf", "1000000"});
        details.BlockSize = "8192";
        // Written as MINIMUM EXTENT 64K only in the cases with dictionary extents; local
        // management leaves it out.
        details.MinExtentLength = "65536";
        // Serves two clauses: with dictionary extents it is NEXT in the default storage, and with
        // uniform local extents it is the UNIFORM SIZE.
        details.DefaultStorage.Next = "1048576";
        details.Status = TablespaceStatus::Online;
        details.SegmentSpaceManagement = segmentSpace;
        details.Logging = true;
        details.ForceLogging = true;
        EXPECT_EQ(tablespace.GetCreateDDL().simplified(), create) << release << " " << int(contents);
        // T is taken off the list again, so that the name is free for the next case.
        tablespaces.DeleteItem(tablespace.Index(), false);
    }
}

TEST_F(Administration, AltersTheGrowthOfAFileAndDropsAFileNoLongerListed)
{
    // The first file has a growth step and a limit to change, and the second is there to show that
    // an unchanged file stays out of the script.
    Sandbox.Execute("CREATE TABLESPACE LIM DATAFILE '/u01/lim1.dbf' SIZE 10M AUTOEXTEND ON NEXT 1M MAXSIZE 100M, "
                    "'/u01/lim2.dbf' SIZE 10M");
    // Each entry changes one field of the first file. Only the changed part is written: a new Next
    // gives NEXT 2M without repeating MAXSIZE, and 2147483648 bytes give MAXSIZE 2G.
    const std::pair<void (*)(TOraFileSpecification&), QString> changes[] = {
        {[](TOraFileSpecification& file) { file.Unlimited = true; },
         "ALTER DATABASE DATAFILE '/u01/lim1.dbf' AUTOEXTEND ON MAXSIZE UNLIMITED;"},
        {[](TOraFileSpecification& file) { file.MaxSize = "2147483648"; },
         "ALTER DATABASE DATAFILE '/u01/lim1.dbf' AUTOEXTEND ON MAXSIZE 2G;"},
        {[](TOraFileSpecification& file) { file.Next = "2097152"; },
         "ALTER DATABASE DATAFILE '/u01/lim1.dbf' AUTOEXTEND ON NEXT 2M;"},
        {[](TOraFileSpecification& file) { file.Extend = AutoExtend::Off; },
         "ALTER DATABASE DATAFILE '/u01/lim1.dbf' AUTOEXTEND OFF;"},
    };
    for (const auto& [change, statement] : changes) {
        // Drops the change of the case before, which was built but never applied.
        Reconnect();
        TOraTablespace& lim = *Database.Get<TOraTablespaces>().FindItem("LIM");
        TOraTableSpaceProperties& details = lim.GetProperties();
        TOraFileSpecifications::TList files = details.Files.Files;
        // The edit below indexes the list, so the test stops here if the files were not read.
        ASSERT_EQ(files.size(), 2);
        change(files[0]);
        details.Files.Files = files;
        EXPECT_EQ(lim.BuildAlterDDL().simplified(), statement);
    }

    // A file taken off the list is dropped from the tablespace, the others are left alone.
    TOraTablespace& lim = *Database.Get<TOraTablespaces>().FindItem("LIM");
    TOraTableSpaceProperties& details = lim.GetProperties();
    TOraFileSpecifications::TList files = details.Files.Files;
    // No reconnect has come since the last case, so AUTOEXTEND OFF is still pending for this file.
    // Once the file is off the list that change goes with it, and DROP DATAFILE is all that
    // remains.
    files.removeFirst();
    details.Files.Files = files;
    EXPECT_EQ(lim.BuildAlterDDL().simplified(), "ALTER TABLESPACE LIM DROP DATAFILE '/u01/lim1.dbf';");

    // Only a temporary tablespace of local extents has temporary files.
    Sandbox.Execute("CREATE TABLESPACE DT DATAFILE '/u01/dt1.dbf' SIZE 10M TEMPORARY EXTENT MANAGEMENT DICTIONARY");
    // DT holds temporary segments but has dictionary extents, so it gets a DATAFILE; TEMP gets a
    // TEMPFILE.
    for (const auto& [name, statement] : {std::pair("DT", "ALTER TABLESPACE DT ADD DATAFILE '/u01/new.dbf' SIZE 10M;"),
                                          {"TEMP", "ALTER TABLESPACE TEMP ADD TEMPFILE '/u01/new.dbf' SIZE 10M;"}}) {
        Reconnect();
        TOraTablespace* temporary = Database.Get<TOraTablespaces>().FindItem(name);
        // The pointer is used right below, so a tablespace that was not found has to end the test
        // here.
        ASSERT_TRUE(temporary) << name;
        temporary->GetProperties().Files.Add({"/u01/new.dbf", "10485760"});
        EXPECT_EQ(temporary->BuildAlterDDL().simplified(), statement);
    }
}

TEST_F(Administration, TurnsEachStateOfATablespaceOnAndOffAgain)
{
    using State = Property<bool> TOraTableSpaceProperties::*;
    // Names the property through a pointer to member, followed by the words for true and for
    // false. For ReadOnly the opposite is READ WRITE and not a form with NO.
    const std::tuple<State, const char*, const char*> cases[] = {
        {&TOraTableSpaceProperties::Logging, "LOGGING", "NOLOGGING"},
        {&TOraTableSpaceProperties::ForceLogging, "FORCE LOGGING", "NO FORCE LOGGING"},
        {&TOraTableSpaceProperties::ReadOnly, "READ ONLY", "READ WRITE"},
    };
    Sandbox.Accept("ALTER TABLESPACE");
    TOraTablespace& users = *Database.Get<TOraTablespaces>().FindItem("USERS");
    TOraTableSpaceProperties& details = users.GetProperties();
    for (const auto& [state, on, off] : cases) {
        // The loaded value decides which direction comes first, so the test does not depend on how
        // the sandbox set up USERS.
        const bool loaded = details.*state;
        // Executed() keeps growing over the cases; only what comes after this count belongs to the
        // present one.
        const qsizetype before = Executed().size();
        // First the opposite value, then the loaded one again. Each step is applied, so each must
        // send exactly one statement.
        for (const bool value : {!loaded, loaded}) {
            details.*state = value;
            users.ApplyChanges();
        }
        const QString first = QString("ALTER TABLESPACE USERS ") + (loaded ? off : on);
        const QString second = QString("ALTER TABLESPACE USERS ") + (loaded ? on : off);
        EXPECT_THAT(Executed().mid(before), ElementsAre(first, second)) << on;
    }
}

TEST_F(Administration, RenamesATablespaceByTheNameItHasAndSendsNoEmptyMinimumExtent)
{
    Sandbox.Execute("CREATE TABLESPACE \"Old one\" DATAFILE '/u01/old.dbf' SIZE 10M");
    TOraTablespace& old = *Database.Get<TOraTablespaces>().FindItem("Old one");
    // The statement has to use the name the server still knows. That name is quoted for its space
    // and small letters, while NEW_ONE needs no quotes.
    old.SetName("NEW_ONE");
    EXPECT_EQ(old.BuildAlterDDL().simplified(), "ALTER TABLESPACE \"Old one\" RENAME TO NEW_ONE;");

    Sandbox.Accept("ALTER TABLESPACE");
    TOraTablespace& users = *Database.Get<TOraTablespaces>().FindItem("USERS");
    TOraTableSpaceProperties& details = users.GetProperties();
    // 131072 is 128 times 1024, hence 128K.
    details.MinExtentLength = "131072";
    EXPECT_EQ(users.BuildAlterDDL().simplified(), "ALTER TABLESPACE USERS MINIMUM EXTENT 128K;");
    // Applied first, so that the clearing below is a true change from 131072 to nothing and not a
    // return to the loaded value.
    users.ApplyChanges();
    // A minimum extent cleared in the form is left as the server has it.
    details.MinExtentLength = "";
    EXPECT_EQ(users.BuildAlterDDL(), "");
}

TEST_F(Administration, WritesARollbackSegmentWithItsSizesInTheLargestWholeUnit)
{
    TOraRollbackSegment& segment = Database.Get<TOraRollbackSegments>().AddNewItem("RBS1");
    segment.Tablespace = "UNDO";
    // Stays the same for both cases and is written as MINEXTENTS 2 in each.
    segment.MinExtents = 2;
    // Expected is the whole script for these sizes. Online true adds a second statement, because
    // the segment is brought online by ALTER after its CREATE.
    struct Case {
        qint64 Initial, Next;
        int MaxExtents;
        bool Online;
        QString Expected;
    };
    // A size takes the largest unit that divides it without remainder: 1073741824 gives 1G, 2000
    // times 1048576 is no whole number of G and gives 2000M, and 1536 is one and a half K and
    // stays in bytes. 32765 extents are written as UNLIMITED, but 500 as a number.
    const Case cases[] = {
        {1048576, 1073741824, 32765, false,
         "CREATE ROLLBACK SEGMENT RBS1 TABLESPACE UNDO STORAGE ( INITIAL 1M NEXT 1G MINEXTENTS 2 MAXEXTENTS "
         "UNLIMITED);"},
        {2000 * Q_INT64_C(1048576), 1536, 500, true,
         "CREATE ROLLBACK SEGMENT RBS1 TABLESPACE UNDO STORAGE ( INITIAL 2000M NEXT 1536 MINEXTENTS 2 MAXEXTENTS "
         "500); ALTER ROLLBACK SEGMENT RBS1 ONLINE;"},
    };
    for (const Case& c : cases) {
        segment.Initial = c.Initial;
        segment.Next = c.Next;
        segment.MaxExtents = c.MaxExtents;
        segment.Online = c.Online;
        EXPECT_EQ(segment.GetCreateDDL().simplified(), c.Expected);
    }
    // The segment is taken offline before the drop, since Oracle does not drop a rollback segment
    // that is online.
    EXPECT_EQ(segment.GetDropDDL(), "ALTER ROLLBACK SEGMENT RBS1 OFFLINE;\r\nDROP ROLLBACK SEGMENT RBS1;\r\n");
    // A segment given no sizes at all takes the tablespace's, without an empty STORAGE clause.
    TOraRollbackSegment& bare = Database.Get<TOraRollbackSegments>().AddNewItem("RBS2");
    // Only the tablespace is set here; the sizes and extent counts keep the values of a new item,
    // which stand for not given.
    bare.Tablespace = "UNDO";
    EXPECT_EQ(bare.GetCreateDDL().simplified(), "CREATE ROLLBACK SEGMENT RBS2 TABLESPACE UNDO;");
    // The fewest extents typed is written whatever it is; the server says whether it takes it.
    bare.MinExtents = 1;
    EXPECT_EQ(bare.GetCreateDDL().simplified(),
              "CREATE ROLLBACK SEGMENT RBS2 TABLESPACE UNDO STORAGE ( MINEXTENTS 1);");
}

TEST_F(Administration, APublicRollbackSegmentIsReadAsPublicAndWrittenSo)
{
    Sandbox.Execute("CREATE PUBLIC ROLLBACK SEGMENT RBS_PUB TABLESPACE UNDOTBS1");
    Sandbox.Execute("CREATE ROLLBACK SEGMENT RBS_OWN TABLESPACE UNDOTBS1");
    // Starts with a fresh connection, so the two segments made by the statements above are read
    // from the catalog.
    Reconnect();
    TOraRollbackSegments& segments = Database.Get<TOraRollbackSegments>();
    // Both pointers are used below without another check.
    ASSERT_TRUE(segments.FindItem("RBS_PUB") && segments.FindItem("RBS_OWN"));
    // The flag must come from the catalog for each segment, as it decides whether PUBLIC stands in
    // the definition.
    EXPECT_TRUE(segments.FindItem("RBS_PUB")->IsPublic);
    EXPECT_FALSE(segments.FindItem("RBS_OWN")->IsPublic);
    EXPECT_TRUE(segments.FindItem("RBS_PUB")->GetCreateDDL().startsWith("CREATE PUBLIC ROLLBACK SEGMENT RBS_PUB"));
    EXPECT_TRUE(segments.FindItem("RBS_OWN")->GetCreateDDL().startsWith("CREATE ROLLBACK SEGMENT RBS_OWN"));
}

TEST_F(Administration, AltersARollbackSegmentAndForgetsTheSizesItApplied)
{
    TOraRollbackSegment& segment = *Database.Get<TOraRollbackSegments>().FindItem("_SYSSMU1$");
    // Makes sure there is a tablespace to forget; otherwise the empty value expected after
    // ApplyChanges would prove nothing.
    ASSERT_FALSE(segment.Tablespace->isEmpty());
    segment.Next = 1048576;
    segment.Optimal = 4194304;
    // Already written as UNLIMITED, whereas 500 in the test of new segments is written as a
    // number.
    segment.MaxExtents = 501;
    // Turned from whatever was loaded, so there is a change of state to write in either case.
    segment.Online = !segment.Online;
    const QString name = R"("_SYSSMU1$")";
    // All storage changes share one statement and the state gets its own after it. The name needs
    // quotes because it begins with an underscore.
    EXPECT_EQ(segment.BuildAlterDDL(),
              "ALTER ROLLBACK SEGMENT " + name
                  + " STORAGE (\r\n  NEXT 1M\r\n  OPTIMAL 4M\r\n  MAXEXTENTS UNLIMITED);\r\n\r\n"
                  + "ALTER ROLLBACK SEGMENT " + name + (segment.Online ? " ONLINE;" : " OFFLINE;"));

    const bool online = segment.Online;
    Sandbox.Accept("ALTER ROLLBACK SEGMENT");
    // Applying clears the sizes, the extent counts and the tablespace instead of keeping what was
    // typed, while the state stays as set.
    segment.ApplyChanges();
    EXPECT_EQ(segment.Online, online);
    EXPECT_EQ(std::tuple(*segment.Initial, *segment.Next, *segment.Optimal, *segment.Tablespace),
              std::tuple(0, 0, 0, QString()));
    // The extent counts are cleared to NotSet, while the sizes go back to 0.
    EXPECT_EQ(std::pair(*segment.MinExtents, *segment.MaxExtents),
              std::pair(TOraRollbackSegment::NotSet, TOraRollbackSegment::NotSet));
    // The clearing itself must not count as a change, or the next script would try to write it.
    EXPECT_FALSE(segment.HasModifications());
    // A refresh of the segment reads them again.
    segment.Refresh();
    EXPECT_EQ(*segment.Tablespace, "UNDOTBS1");
    EXPECT_GT(*segment.Initial, 0);
}

TEST_F(Administration, NumbersANewRedoLogGroup)
{
    // Leaves a gap at 3 with a group 4 above it. The new group must take the free number and not
    // one past the highest.
    Sandbox.Execute("UPDATE V$LOG SET GROUP# = 4 WHERE GROUP# = 3;");
    TOraRedoLogGroups& groups = Database.Get<TOraRedoLogGroups>();
    // The fresh name serves only inside the list; the statement numbers the group instead.
    TOraRedoLogGroup& group = groups.AddNewItem(groups.MakeFreshName("GROUP"));
    group.GetProperties().Members = QStringList{"/a.log", "/b.log"};
    // 52428800 bytes are 50 times 1048576, hence 50M.
    group.Size = 52428800;
    EXPECT_EQ(group.BuildAlterDDL(),
              "ALTER DATABASE ADD LOGFILE GROUP 3\r\n  (\r\n    '/a.log',\r\n    '/b.log'\r\n  ) SIZE 50M;");
}

TEST_F(Administration, ReplacesAMemberOfARedoLogGroup)
{
    Sandbox.Execute("INSERT INTO V$LOGFILE (GROUP#, MEMBER) VALUES (1, 'C:\\oracle\\redo01b.log');");
    TOraRedoLogGroup& group = *Database.Get<TOraRedoLogGroups>().FindItem("1");
    group.GetProperties().Members = QStringList{"/u01/oradata/redo01.log", "C:\\oracle\\redo01b.log"};
    // Assigning the members the server already has is no change. The path with backslashes must
    // compare equal as it stands, or it would be dropped and added again.
    EXPECT_EQ(group.BuildAlterDDL(), "");
    group.GetProperties().Members = QStringList{"/u01/oradata/redo01.log", "C:\\oracle\\redo03b.log"};
    // Applies to the added member here and, further down, to the whole group in its definition.
    group.GetProperties().Reuse = true;
    // The added file is written with forward slashes; the dropped one as the server has it.
    EXPECT_EQ(group.BuildAlterDDL(),
              "ALTER DATABASE DROP LOGFILE MEMBER\r\n  'C:\\oracle\\redo01b.log';\r\n\r\n"
              "ALTER DATABASE ADD LOGFILE MEMBER\r\n  'C:/oracle/redo03b.log' REUSE TO GROUP 1;");
    // Four times 1073741824, a value beyond 32 bits, which must come through whole as 4G.
    group.Size = 4294967296;
    EXPECT_TRUE(group.GetCreateDDL().endsWith("  ) SIZE 4G REUSE;")) << group.GetCreateDDL().toStdString();
}

TEST_F(Administration, ReadHowEachParameterCanBeChangedAndSetItInTheScopeAsked)
{
    // Says for one parameter whether a session may change it and how the system may.
    struct Case {
        const char* Name;
        bool Session;
        ParameterModifiable System;
    };
    for (const bool inBulk : {false, true}) {
        // Without it the second round would find the parameters already read by the first and not
        // test the bulk read.
        Reconnect();
        TOraInstanceParameters& parameters = Database.Get<TOraInstanceParameters>();
        if (inBulk)
            parameters.EnsureRefreshed();
        // The three parameters cover not changeable, changeable at once and changeable for later
        // sessions, the last of them also open to a session.
        for (const Case& c : {Case{"processes", false, ParameterModifiable::No},
                              {"open_cursors", false, ParameterModifiable::Immediate},
                              {"sort_area_size", true, ParameterModifiable::Deferred}}) {
            const TOraInstanceParameterProperties& properties = parameters.FindItem(c.Name)->GetProperties();
            EXPECT_EQ(*properties.IsSessionModifiable, c.Session) << c.Name << inBulk;
            EXPECT_EQ(properties.SystemModifiable, c.System) << c.Name << inBulk;
        }
    }
    TOraInstanceParameter& parameter = *Database.Get<TOraInstanceParameters>().FindItem("sort_area_size");
    parameter.GetProperties().Value = "131072";
    // Becomes the SCOPE clause of ALTER SYSTEM.
    parameter.GetProperties().Apply = ParameterApply::SPFile;
    EXPECT_EQ(parameter.BuildAlterDDL().trimmed(), "ALTER SYSTEM SET sort_area_size = 131072\r\n  SCOPE = SPFILE;");
    // Apply is still SPFile, but ALTER SESSION has no SCOPE clause, so the choice made above must
    // have no effect here.
    parameter.GetProperties().Scope = ParameterScope::Session;
    EXPECT_EQ(parameter.BuildAlterDDL().trimmed(), "ALTER SESSION SET sort_area_size = 131072;");
}

TEST_F(Administration, SetsAHiddenParameterByItsNameInQuotes)
{
    // Adds the row by hand, since the test needs a parameter whose name begins with an underscore.
    Sandbox.Execute("INSERT INTO V$PARAMETER (NUM, NAME, TYPE, VALUE, ISSES_MODIFIABLE, ISSYS_MODIFIABLE) "
                    "VALUES (90, '_trace_files_public', 1, 'FALSE', 'FALSE', 'DEFERRED')");
    TOraInstanceParameter& parameter =
        *Database.Get<TOraInstanceParameters>().EnsureRefreshed().FindItem("_trace_files_public");
    // The value goes out bare, and only the name gets quotes. The parameters of the other tests,
    // such as open_cursors, are written without them.
    parameter.GetProperties().Value = "TRUE";
    parameter.GetProperties().Apply = ParameterApply::SPFile;
    EXPECT_EQ(parameter.BuildAlterDDL().trimmed(),
              "ALTER SYSTEM SET \"_trace_files_public\" = TRUE\r\n  SCOPE = SPFILE;");
}

TEST_F(Administration, SetsAParameterAndCopiesATable)
{
    TOraInstanceParameter& parameter =
        *Database.Get<TOraInstanceParameters>().EnsureRefreshed().FindItem("open_cursors");
    parameter.GetProperties().Value = "500";
    parameter.GetProperties().Apply = ParameterApply::Both;
    EXPECT_EQ(parameter.BuildAlterDDL().trimmed(), "ALTER SYSTEM SET open_cursors = 500\r\n  SCOPE = BOTH;");
    // The target is quoted for its small letters, as Oracle would otherwise read it as COPY. SCOTT
    // and EMP stay bare.
    EXPECT_EQ(MakeTableCopyStatement(Database.FindTableByName("SCOTT.EMP"), "SCOTT.copy"),
              "INSERT INTO SCOTT.\"copy\"\r\nSELECT * FROM SCOTT.EMP;\r\nCOMMIT;");
    // A target without a schema is left to the login's own.
    EXPECT_EQ(MakeTableCopyStatement(Database.FindTableByName("SCOTT.EMP"), "copy"),
              "INSERT INTO \"copy\"\r\nSELECT * FROM SCOTT.EMP;\r\nCOMMIT;");
}

TEST_F(Administration, CreatesAResourcePlanWithTheMethodsOfItsRelease)
{
    // The flag tells whether the release knows session pools and queueing, which starts with 9.0;
    // 8.1.7 stands just before that edge.
    for (const auto& [version, pools] : {std::pair{"8.1.7", false}, {"9.0", true}, {"9.2", true}, {"19", true}}) {
        ReconnectTo(version);
        const QString ddl = Database.Get<TOraResourcePlans>().FindItem("DAY_PLAN")->GetCreateDDL().simplified();
        EXPECT_THAT(ddl, AllOf(Contains("cpu_mth => 'EMPHASIS'"),
                               Contains("parallel_degree_limit_mth => 'PARALLEL_DEGREE_LIMIT_ABSOLUTE'")))
            << version;
        EXPECT_EQ(ddl.contains("active_sess_pool_mth => 'ACTIVE_SESS_POOL_ABSOLUTE'"), pools) << version;
        EXPECT_EQ(ddl.contains("queueing_mth => 'FIFO_TIMEOUT'"), pools) << version;
        EXPECT_EQ(ddl.contains("active_sess_pool_p1 => "), pools) << version;
        // Looks into the journal of queries as well as at the script: the two columns must be
        // asked for once from 9.0 on and not at all for 8.1.7.
        EXPECT_EQ(Sandbox.Journal().filter("DRP.ACTIVE_SESS_POOL_MTH, DRP.QUEUEING_MTH").size(), pools ? 1 : 0)
            << version;
    }
}

TEST_F(Administration, MakesAPlanTheInstancesAndClearsThatAgain)
{
    TOraResourcePlan& plan = *Database.Get<TOraResourcePlans>().FindItem("DAY_PLAN");
    // The test reads the present state first and so holds whether or not the sandbox has this plan
    // active.
    const bool active = plan.GetProperties().Active;
    plan.GetProperties().Active = !active;
    const QString set = "ALTER SYSTEM\r\n  SET resource_manager_plan = 'DAY_PLAN'\r\n/";
    const QString cleared = "ALTER SYSTEM\r\n  SET resource_manager_plan = ''\r\n/";
    EXPECT_EQ(plan.GetActivationScript(), active ? cleared : set);
    // Activation is the only change, so the alter script consists of the activation script alone.
    EXPECT_EQ(plan.BuildAlterDDL().trimmed(), plan.GetActivationScript());
    // Back at the loaded value there is no change to write. The activation script still has a
    // statement, because it follows the present value and not the difference.
    plan.GetProperties().Active = active;
    EXPECT_EQ(plan.GetActivationScript(), active ? set : cleared);
    EXPECT_EQ(plan.BuildAlterDDL(), "");
}

TEST_F(Administration, DeletesADirectiveAndChangesTheCommentAndSwitchEstimateOfAnother)
{
    // The switch estimate set below is among the directive settings used with this release.
    ReconnectTo("10.2");
    TOraResourcePlan& plan = *Database.Get<TOraResourcePlans>().FindItem("DAY_PLAN");
    TOraResourcePlanDirectives directives = plan.GetProperties().Directives;
    ASSERT_EQ(directives.size(), 2);
    // Finds REPORTING at either place, so the order in which the directives were read does not
    // matter; 1 - kept is then the other one.
    const int kept = directives[0].GroupOrSubplan == u"REPORTING" ? 0 : 1;
    // The name is kept here because the directive is gone from the list by the time the script is
    // compared.
    const QString dropped = directives[1 - kept].GroupOrSubplan;
    directives[kept].Comment = "Month's end";
    directives[kept].SwitchEstimate = true;
    // A share of the processor is no setting that -1 clears.
    directives[kept].Cpu[0] = 0;
    // Must come after the edits: if index 0 is removed, the kept directive moves down and kept no
    // longer points to it.
    directives.removeAt(1 - kept);
    plan.GetProperties().Directives = directives;
    // Cutting the package name keeps the expected text short. The deletion comes before the
    // update, both inside one pending area, and the quote in the comment is doubled.
    EXPECT_EQ(plan.BuildAlterDDL().simplified().remove("sys.dbms_resource_manager."),
              "begin clear_pending_area(); create_pending_area(); delete_plan_directive( plan => 'DAY_PLAN', "
              "group_or_subplan => '"
                  + dropped
                  + "'); update_plan_directive( plan => 'DAY_PLAN', group_or_subplan => 'REPORTING', new_comment => "
                    "'Month''s end', new_switch_estimate => True, new_cpu_p1 => 0); submit_pending_area(); end; /");
}

TEST_F(Administration, CreatesAnActivePlanAndMakesItTheInstances)
{
    TOraResourcePlan& plan = *Database.Get<TOraResourcePlans>().FindItem("DAY_PLAN");
    // Load puts the value in as if read from the server, so no change is recorded; the definition
    // must still activate the plan.
    plan.GetProperties().Active.Load(true);
    // The plan can only be activated once it exists, so ALTER SYSTEM comes after the block that
    // submits the pending area.
    EXPECT_THAT(plan.GetCreateDDL().simplified(),
                Contains("submit_pending_area(); end; / ALTER SYSTEM SET resource_manager_plan = 'DAY_PLAN'"));
    plan.GetProperties().Active.Load(false);
    EXPECT_THAT(plan.GetCreateDDL().toStdString(), Not(testing::HasSubstr("ALTER SYSTEM")));
}

TEST_F(Administration, UpdatesOnlyTheChangedParameterOfADirective)
{
    ReconnectTo("10.2");
    TOraResourcePlan& plan = *Database.Get<TOraResourcePlans>().FindItem("DAY_PLAN");
    EXPECT_THAT(plan.GetCreateDDL().simplified(), Contains("switch_time => 60, switch_group => 'REPORTING'"));
    TOraResourcePlanDirectives directives = plan.GetProperties().Directives;
    // Zero means no limit here and is sent as -1 for this release.
    directives[1].UndoPool = 0;
    // The operator appends NEW to the local list too, and REPORTING stays at index 1 there. The
    // comparison after the refresh relies on that.
    plan.GetProperties().Directives = directives << TOraResourcePlanDirective{"NEW"};
    EXPECT_EQ(plan.BuildAlterDDL().simplified().remove("sys.dbms_resource_manager."),
              "begin clear_pending_area(); create_pending_area(); update_plan_directive( plan => 'DAY_PLAN', "
              "group_or_subplan => 'REPORTING', new_undo_pool => -1); create_plan_directive( plan => 'DAY_PLAN', "
              "group_or_subplan => 'NEW', comment => ''); submit_pending_area(); end; /");
    plan.ApplyChanges();
    plan.Refresh();
    // After the refresh the directives come back in another order, with REPORTING at index 2
    // behind NEW. The undo pool cleared with -1 must be read back as 0 for the two to be equal.
    // value() gives an empty directive if the list is too short, so the test then fails without a
    // bad access.
    EXPECT_EQ(plan.GetProperties().Directives->value(2), directives[1]);

    // The group to switch to comes after the undo pool.
    directives = plan.GetProperties().Directives;
    // The fields are set in an order other than the one they are written in, so the expected order
    // is that of the script and not of the assignments.
    directives[0].SwitchGroup = "NIGHT";
    directives[0].UndoPool = 5;
    directives[0].SwitchTime = 30;
    plan.GetProperties().Directives = directives;
    EXPECT_THAT(plan.BuildAlterDDL().simplified(),
                Contains("new_switch_time => 30, new_undo_pool => 5, new_switch_group => 'NIGHT');"));
}

TEST_F(Administration, ReadsWhoMaySwitchToAGroupAndGivesPublicNoInitialGroup)
{
    // The row says YES for the grant option and YES for the initial group.
    Sandbox.Execute("INSERT INTO DBA_RSRC_CONSUMER_GROUP_PRIVS VALUES ('PUBLIC', 'REPORTING', 'YES', 'YES');");
    TOraConsumerGroup& group = *Database.Get<TOraConsumerGroups>().FindItem("REPORTING");
    group.Refresh();
    // The flags are the grant option and the initial group, in that order. PUBLIC keeps the first
    // and loses the second despite the catalog's YES, as it is no user that could have an initial
    // group.
    EXPECT_EQ(*group.GetProperties().Users, TOraConsumerGroupUsers({{"HR", false, true}, {"PUBLIC", true, false}}));
    // Roles and users come from the same privileges but are kept apart, so HR_READER may not show
    // up among the users.
    EXPECT_EQ(*group.GetProperties().Roles, QStringList{"HR_READER"});
}

TEST_F(Administration, ShowsTheQueueAndUndoOfAGroupFromRelease9)
{
    // The two later statistics must be absent for 8.1.7 and present from 9.0 on, while the count
    // of active sessions is there in both.
    for (const auto& [release, shown] : {std::pair{"8.1.7", false}, {"9.0", true}}) {
        ReconnectTo(release);
        TOraConsumerGroup& group = *Database.Get<TOraConsumerGroups>().FindItem("REPORTING");
        group.Refresh();
        const QStringList statistics = group.GetProperties().Statistics;
        // Each entry has the form NAME=value. The pattern is tied to the start and the equals
        // sign, so a longer name that merely contains this one does not count.
        EXPECT_EQ(statistics.filter(QRegularExpression("^ACTIVE_SESSIONS=")).size(), 1) << release;
        EXPECT_EQ(statistics.filter(QRegularExpression("^(QUEUE_LENGTH|CURRENT_UNDO_CONSUMPTION)=")).size(),
                  shown ? 2 : 0)
            << release;
    }
}

TEST_F(Administration, ChangesTheGrantOptionOfPublicWithoutAnInitialGroup)
{
    Sandbox.Execute("INSERT INTO DBA_RSRC_CONSUMER_GROUP_PRIVS VALUES ('PUBLIC', 'REPORTING', 'YES', 'YES');");
    TOraConsumerGroup& group = *Database.Get<TOraConsumerGroups>().FindItem("REPORTING");
    group.Refresh();
    // HR is repeated as it was loaded and gives no call; only the grant option of PUBLIC differs.
    group.GetProperties().Users = TOraConsumerGroupUsers({{"HR", false, true}, {"PUBLIC", false, false}});
    const QString alter = group.BuildAlterDDL().simplified();
    // An option cannot be taken away by itself, so the privilege is revoked and then granted again
    // with grant_option False.
    EXPECT_THAT(alter.toStdString(),
                testing::HasSubstr("revoke_switch_consumer_group ( revokee_name => 'PUBLIC', consumer_group => "
                                   "'REPORTING'); sys.dbms_resource_manager_privs.grant_switch_consumer_group ( "
                                   "grantee_name => 'PUBLIC', consumer_group => 'REPORTING', grant_option => False);"));
    // The initial group is set again after a new grant only for a real user, never for PUBLIC
    // here, even though its row says YES.
    EXPECT_THAT(alter.toStdString(), Not(testing::HasSubstr("user => 'PUBLIC'")));
}

TEST_F(Administration, ChangesWhoMaySwitchToAGroup)
{
    TOraConsumerGroup& group = *Database.Get<TOraConsumerGroups>().FindItem("REPORTING");
    group.GetProperties().Roles = QStringList();
    // HR stays in the list but without its initial group. The privilege is therefore not revoked;
    // HR is only moved to DEFAULT_CONSUMER_GROUP. The role, missing from its list, is revoked.
    group.GetProperties().Users = TOraConsumerGroupUsers{{"HR"}};
    EXPECT_EQ(group.BuildAlterDDL().simplified(),
              "begin sys.dbms_resource_manager_privs.revoke_switch_consumer_group ( revokee_name => 'HR_READER', "
              "consumer_group => 'REPORTING'); sys.dbms_resource_manager.set_initial_consumer_group ( user => 'HR', "
              "consumer_group => 'DEFAULT_CONSUMER_GROUP'); end; /");
}

TEST_F(Administration, WritesTheSwitchPrivilegesOfAGroupLineByLine)
{
    // The three templates are filled with arg(): %1 is the user or role, %2 the group and, in this
    // one, %3 the grant option. They hold the exact spacing, as this test compares most scripts
    // without simplified().
    const QString grant = "sys.dbms_resource_manager_privs.grant_switch_consumer_group (\r\n"
                          "    grantee_name                  => '%1',\r\n"
                          "    consumer_group                => '%2',\r\n"
                          "    grant_option                  => %3);";
    const QString revoke = "sys.dbms_resource_manager_privs.revoke_switch_consumer_group (\r\n"
                           "    revokee_name                  => '%1',\r\n"
                           "    consumer_group                => '%2');";
    const QString initial = "sys.dbms_resource_manager.set_initial_consumer_group (\r\n"
                            "    user                          => '%1',\r\n"
                            "    consumer_group                => '%2');";

    TOraConsumerGroup& created = Database.Get<TOraConsumerGroups>().AddNewItem("NIGHT");
    created.SetComment("Bob's");
    created.GetProperties().Roles = QStringList{"R1"};
    // U1 has an initial group and no option, U2 the reverse, so each flag can be seen by itself.
    created.GetProperties().Users = TOraConsumerGroupUsers{{"U1", false, true}, {"U2", true, false}};
    // The group is created inside a pending area, and the grants follow only after it is
    // submitted. Roles come before users, and the initial group of U1 is set after its grant,
    // since a user has to be allowed to switch to the group first.
    EXPECT_EQ(created.GetCreateDDL(), "begin\r\n  sys.dbms_resource_manager.clear_pending_area();\r\n"
                                      "  sys.dbms_resource_manager.create_pending_area();\r\n"
                                      "  sys.dbms_resource_manager.create_consumer_group (\r\n"
                                      "    consumer_group                => 'NIGHT',\r\n"
                                      "    comment                       => 'Bob''s');\r\n"
                                      "  sys.dbms_resource_manager.submit_pending_area();\r\n  "
                                          + grant.arg("R1", "NIGHT", "False") + "\r\n  "
                                          + grant.arg("U1", "NIGHT", "False") + "\r\n  " + initial.arg("U1", "NIGHT")
                                          + "\r\n  " + grant.arg("U2", "NIGHT", "True") + "\r\nend;\r\n/");
    // A comment given after the group was made is set once more.
    EXPECT_THAT(created.BuildAlterDDL().simplified(),
                Contains("end; / begin sys.dbms_resource_manager.clear_pending_area(); "
                         "sys.dbms_resource_manager.create_pending_area(); "
                         "sys.dbms_resource_manager.update_consumer_group ( consumer_group => 'NIGHT', "
                         "new_comment => 'Bob''s'); sys.dbms_resource_manager.submit_pending_area(); end; /"));

    TOraConsumerGroup& group = *Database.Get<TOraConsumerGroups>().FindItem("REPORTING");
    // Every case replaces the whole user list. The group was loaded with HR as its only user,
    // without the option and with REPORTING as initial group.
    const struct {
        const char* name;
        TOraConsumerGroupUsers users;
        QString calls;
    } cases[] = {
        {"a user leaves, at the start of a line",
         {{"U3", false, false}},
         grant.arg("U3", "REPORTING", "False") + "\r\n" + revoke.arg("HR", "REPORTING")},
        {"an initial group is given up", {{"HR", false, false}}, initial.arg("HR", "DEFAULT_CONSUMER_GROUP")},
        {"a grant option is given",
         {{"HR", true, true}},
         revoke.arg("HR", "REPORTING") + "\r\n  " + grant.arg("HR", "REPORTING", "True") + "\r\n  "
             + initial.arg("HR", "REPORTING")},
    };
    // Nothing is applied, so each case is compared with the loaded users and not with the case
    // before. When HR leaves, the revoke alone is enough. When HR gains the option, the revoke is
    // followed by a new grant, and the initial group is set once more.
    for (const auto& test : cases) {
        group.GetProperties().Users = test.users;
        EXPECT_EQ(group.BuildAlterDDL(), "begin\r\n  " + test.calls + "\r\nend;\r\n/") << test.name;
    }
}

TEST_F(Administration, BreaksAndRunsAJob)
{
    TOraJob& job = *Database.Get<TOraJobs>().FindItem("42");
    EXPECT_EQ(*job.Status, "Schedule");
    // Breaking a job adds a call of its own after the one that restates the job, and that call
    // also gives a next date.
    job.Broken = true;
    EXPECT_THAT(job.BuildAlterDDL().simplified(),
                Contains("next_date => to_date('05/03/2099 00:00:00', 'dd/mm/yyyy hh24:mi:ss'), "
                         "interval => 'TRUNC(SYSDATE + 1, ''DD'')'); end; / begin sys.dbms_job.broken( job => 42, "
                         "broken => True, next_date => SYSDATE -1); end; / COMMIT;"));
    job.ApplyChanges();
    // Asks the catalog and not the item, to see that the change really reached the server.
    EXPECT_EQ(Sandbox.Value("SELECT BROKEN FROM DBA_JOBS WHERE JOB = 42"), "Y");
    // Only notes the wish to run; the call appears in the next alter script. The broken call is
    // absent there, since that change has already been applied.
    job.RunNow();
    EXPECT_EQ(job.BuildAlterDDL().simplified(), "begin sys.dbms_job.run( job => 42); end; / COMMIT;");
}

TEST_F(Administration, SubmitsABrokenJobAndRemovesOne)
{
    TOraJob& job = *Database.Get<TOraJobs>().FindItem("42");
    // The script ends with COMMIT, because what DBMS_JOB does takes effect only with the
    // transaction.
    EXPECT_EQ(job.GetDropDDL(),
              "begin\r\n  sys.dbms_job.remove(\r\n    job        => 42);\r\nend;\r\n/\r\nCOMMIT;\r\n");
    job.Broken = true;
    job.ApplyChanges();
    Database.Get<TOraJobs>().Refresh();
    // Looked up again after the refresh, so that the status is the one just read from the server.
    TOraJob& broken = *Database.Get<TOraJobs>().FindItem("42");
    EXPECT_EQ(*broken.Status, "Broken");
    // A change of what a broken job does sends no broken call, which would also move its next run to now.
    broken.What = "log('y');";
    EXPECT_THAT(broken.BuildAlterDDL(), Contains("what       => 'log(''y'');'"));
    // The job was broken when it was loaded, so the flag is no change and must not bring the call
    // back.
    EXPECT_FALSE(broken.BuildAlterDDL().contains("dbms_job.broken"));

    // A new job has no number yet. The script uses its variable jobno instead of this name, as the
    // expected broken call shows.
    TOraJob& fresh = Database.Get<TOraJobs>().AddNewItem("0");
    fresh.What = "log('x');";
    fresh.NextDate = QDateTime(QDate(2099, 3, 5), QTime(14, 7, 8));
    // The interval is passed to the package as text, so even null is written in quotes.
    fresh.GetProperties().Interval = "null";
    fresh.Broken = true;
    // The hour of the afternoon is given on the 24-hour clock, and the call is a literal with its quotes doubled.
    EXPECT_THAT(fresh.GetCreateDDL(),
                Contains("    what           => 'log(''x'');',\r\n"
                         "    next_date      => TO_DATE('05/03/2099 14:07:08', 'dd/mm/yyyy hh24:mi:ss'),\r\n"));
    // The broken call stands in the same block as the submit, because jobno is known only there.
    EXPECT_THAT(fresh.GetCreateDDL(), Contains("    interval       => 'null',\r\n    no_parse       => False);\r\n"
                                               "  sys.dbms_job.broken(\r\n    job        => jobno,\r\n"
                                               "    broken     => True,\r\n    next_date  => SYSDATE -1);\r\nend;"));
}

TEST_F(Administration, AddsAndDropsThePartsOfADimension)
{
    TOraDimension& dimension = *Database.Get<TOraDimensions>().FindItem("STAFF_DIM");
    // The definition lists levels first, then hierarchies, then attributes, since the later parts
    // refer to levels by name.
    EXPECT_EQ(dimension.GetCreateDDL().simplified(),
              "CREATE DIMENSION SYSTEM.STAFF_DIM LEVEL DEPARTMENT IS (SCOTT.DEPT.DEPTNO) LEVEL EMPLOYEE IS "
              "(SCOTT.EMP.EMPNO) HIERARCHY STAFF( EMPLOYEE CHILD OF DEPARTMENT JOIN KEY (SCOTT.EMP.DEPTNO) REFERENCES "
              "DEPARTMENT ) ATTRIBUTE DEPARTMENT DETERMINES( SCOTT.DEPT.DNAME );");
    TOraDimLevel& level = dimension.GetLevels().AddNewItem("SITE");
    // The level gives no owner for its table, so the script writes SITES.ID without a schema.
    level.TableName = "SITES";
    level.GetProperties().KeyColumns = QStringList{"ID"};
    // Index 0 is DEPARTMENT, as the expected script shows. Cascade only adds a word to the drop
    // that ToDrop asks for.
    dimension.GetLevels()[0].Cascade = dimension.GetLevels()[0].ToDrop = true;
    dimension.GetHierarchies()[0].ToDrop = true;
    // The hierarchy goes before the level it is built on, and additions come last. Removing the
    // common beginning leaves just the clauses to compare.
    EXPECT_EQ(dimension.BuildAlterDDL().simplified().remove("ALTER DIMENSION SYSTEM.STAFF_DIM "),
              "DROP HIERARCHY STAFF; DROP LEVEL DEPARTMENT CASCADE; ADD LEVEL SITE IS (SITES.ID);");
}

TEST_F(Administration, AddsALevelToADimensionTogetherWithItsAttributes)
{
    TOraDimension& dimension = *Database.Get<TOraDimensions>().FindItem("STAFF_DIM");
    TOraDimLevel& level = dimension.GetLevels().AddNewItem("SITE");
    level.TableName = "SITES";
    level.GetProperties().KeyColumns = QStringList{"ID"};
    // The attribute belongs to a level that does not exist yet, so both are added in a single
    // ALTER DIMENSION, the level first.
    level.GetProperties().AttributeColumns = QStringList{"SITE_NAME"};
    EXPECT_EQ(
        dimension.BuildAlterDDL().simplified(),
        "ALTER DIMENSION SYSTEM.STAFF_DIM ADD LEVEL SITE IS (SITES.ID) ADD ATTRIBUTE SITE DETERMINES( SITES.SITE_NAME );");
}

TEST_F(Administration, ReadsAJoinKeyForEachLevelOfAHierarchy)
{
    // Puts REGION above DEPARTMENT at position 2 of the hierarchy, so that STAFF now needs two
    // join keys.
    Sandbox.Execute("INSERT INTO DBA_DIM_LEVELS VALUES ('SYSTEM', 'STAFF_DIM', 'REGION', 'SCOTT', 'SALGRADE');"
                    "INSERT INTO DBA_DIM_LEVEL_KEY VALUES ('SYSTEM', 'STAFF_DIM', 'REGION', 1, 'GRADE');"
                    "INSERT INTO DBA_DIM_CHILD_OF VALUES ('SYSTEM', 'STAFF_DIM', 'STAFF', 2, 'DEPARTMENT', 'REGION');"
                    "INSERT INTO DBA_DIM_JOIN_KEY VALUES ('SYSTEM', 'STAFF_DIM', 'REGION', 1, 'STAFF', 'LOC');");
    // A join key's column lies in the table of the child level: DEPTNO in EMP leads to DEPARTMENT,
    // and LOC in DEPT leads to REGION. Taking the parent's table would give SALGRADE.LOC.
    EXPECT_THAT(Database.Get<TOraDimensions>().FindItem("STAFF_DIM")->GetCreateDDL().simplified(),
                Contains("JOIN KEY (SCOTT.EMP.DEPTNO) REFERENCES DEPARTMENT JOIN KEY (SCOTT.DEPT.LOC) REFERENCES "
                         "REGION"));
}

TEST_F(Administration, RenamesThePartsOfADimensionByDroppingTheOldNames)
{
    TOraDimension& dimension = *Database.Get<TOraDimensions>().FindItem("STAFF_DIM");
    dimension.GetHierarchies()[0].SetName("PEOPLE");
    // A level is not renamed in place, so it is dropped under its old name and added under the new
    // one with the same key. The hierarchy is handled alike.
    dimension.GetLevels().FindItem("EMPLOYEE")->SetName("WORKER");
    const QString alter = dimension.BuildAlterDDL().simplified();
    EXPECT_THAT(alter, AllOf(Contains("DROP HIERARCHY STAFF;"), Contains("ADD HIERARCHY PEOPLE("),
                             Contains("DROP LEVEL EMPLOYEE;"), Contains("ADD LEVEL WORKER IS (SCOTT.EMP.EMPNO)")))
        << alter;
    // The drops must use the names the server knows; the new ones do not exist there yet.
    EXPECT_THAT(alter, AllOf(Not(Contains("DROP HIERARCHY PEOPLE")), Not(Contains("DROP LEVEL WORKER"))));
}

TEST_F(Administration, ReadsALevelOfADimensionAgainAlsoWithoutAttributes)
{
    TOraDimension& dimension = *Database.Get<TOraDimensions>().FindItem("STAFF_DIM");
    TOraDimLevel& employee = *dimension.GetLevels().FindItem("EMPLOYEE");
    // Reads this level alone, without its dimension. EMPLOYEE has no attributes, and finding none
    // must leave the key columns intact.
    employee.Refresh();
    EXPECT_EQ(*employee.GetProperties().KeyColumns, QStringList{"EMPNO"});
    EXPECT_TRUE(employee.GetProperties().AttributeColumns->isEmpty());
    // The definition of the whole dimension must still show the level after it was read by itself.
    EXPECT_THAT(dimension.GetCreateDDL().simplified(), Contains("LEVEL EMPLOYEE IS (SCOTT.EMP.EMPNO)"));
}

TEST_F(Administration, ReplacesABindingOfAnIndexTypeTogetherWithItsComment)
{
    TOraIndexType& type = *Database.Get<TOraIndexTypes>().FindItem("FUZZY");
    // The third field is the number of the operator's binding. The list now holds binding 2, for
    // DATE, instead of the loaded binding 1, for VARCHAR2 and NUMBER.
    type.GetProperties().Operators = {{"SYSTEM", "RESEMBLES", 2}};
    type.SetComment("new");
    // The new binding is added before the old one is dropped, so the index type has an operator at
    // every step. The comment follows as a statement of its own.
    EXPECT_EQ(type.BuildAlterDDL().simplified(),
              "ALTER INDEXTYPE SYSTEM.FUZZY ADD SYSTEM.RESEMBLES (DATE); "
              "ALTER INDEXTYPE SYSTEM.FUZZY DROP SYSTEM.RESEMBLES (VARCHAR2, NUMBER); "
              "COMMENT ON INDEXTYPE SYSTEM.FUZZY IS 'new';");
}

TEST_F(Administration, AddsTwoBindingsToAnIndexTypeEachWithItsVerb)
{
    // Gives the operator a third binding, as the test needs two that the index type does not have
    // yet.
    Sandbox.Execute("ALTER OPERATOR SYSTEM.RESEMBLES ADD BINDING (NUMBER) RETURN NUMBER USING SYSTEM.NUM_DISTANCE");
    TOraIndexType& type = *Database.Get<TOraIndexTypes>().FindItem("FUZZY");
    // Binding 1 is repeated as loaded, so it is neither added nor dropped.
    type.GetProperties().Operators = {
        {"SYSTEM", "RESEMBLES", 1}, {"SYSTEM", "RESEMBLES", 2}, {"SYSTEM", "RESEMBLES", 3}};
    // Both additions share one statement, but the word ADD has to be repeated after the comma.
    EXPECT_EQ(type.BuildAlterDDL().simplified(),
              "ALTER INDEXTYPE SYSTEM.FUZZY ADD SYSTEM.RESEMBLES (DATE), ADD SYSTEM.RESEMBLES (NUMBER);");
    type.ApplyChanges();
    // The catalog must list all three bindings, which also shows that the server took the combined
    // statement.
    EXPECT_EQ(Sandbox.Column("SELECT BINDING# FROM DBA_INDEXTYPE_OPERATORS WHERE INDEXTYPE_NAME = 'FUZZY' ORDER BY 1"),
              (QStringList{"1", "2", "3"}));
}

TEST_F(Administration, ClearsADirectiveSettingByMinusOneFromRelease10On)
{
    // The edge lies at 10.0: before it a cleared setting is sent as 0, from it on as -1.
    for (const auto& [release, cleared] : {std::pair("9.2", "0"), {"10.0", "-1"}}) {
        ReconnectTo(release);
        TOraResourcePlan& plan = *Database.Get<TOraResourcePlans>().FindItem("DAY_PLAN");
        TOraResourcePlanDirectives directives = plan.GetProperties().Directives;
        // The value set is the same 0 for both releases; only the way it is written differs.
        directives[1].UndoPool = 0;
        plan.GetProperties().Directives = directives;
        EXPECT_THAT(plan.BuildAlterDDL().simplified(), Contains(Format("new_undo_pool => %s);", cleared))) << release;
    }
}

TEST_F(Administration, GivesASubPlanOnlyItsSharesOfTheProcessor)
{
    // The type PLAN marks the directive as one for a sub-plan and not for a consumer group.
    Sandbox.Execute("INSERT INTO DBA_RSRC_PLAN_DIRECTIVES (PLAN, GROUP_OR_SUBPLAN, TYPE, CPU_P2) "
                    "VALUES ('DAY_PLAN', 'SUB1', 'PLAN', 50)");
    // Right after the name come the share of the second level and the comment, and then the call
    // ends. Settings such as the undo pool, which a group's directive may have, must not be
    // written.
    EXPECT_THAT(Database.Get<TOraResourcePlans>().FindItem("DAY_PLAN")->GetCreateDDL().simplified(),
                Contains("group_or_subplan => 'SUB1', cpu_p2 => 50, comment => '');"));
}

TEST_F(Administration, ReadsTheSwitchEstimateOfADirectiveInAnyCase)
{
    // The catalog's word may be in small or capital letters or be a 1, and each has to be
    // understood.
    for (const auto& [word, estimate] : {std::pair("true", true), {"1", true}, {"FALSE", false}}) {
        // There is no WHERE, so every directive gets the word and it does not matter which one
        // comes first in the list.
        Sandbox.Execute(Format("UPDATE DBA_RSRC_PLAN_DIRECTIVES SET SWITCH_ESTIMATE = '%s'", word));
        // Makes the plan be read again with the new word; otherwise the directives of the round
        // before could still be in use.
        Reconnect();
        EXPECT_EQ(
            Database.Get<TOraResourcePlans>().FindItem("DAY_PLAN")->GetProperties().Directives->value(0).SwitchEstimate,
            estimate)
            << word;
    }
}

} // namespace
} // namespace quillon::test
