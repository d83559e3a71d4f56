// Views, indexes, triggers and materialized views.

#include "metadata/views/view.h"

#include "metadata/materialized_views/materialized_view.h"
#include "metadata/materialized_views/materialized_view_log.h"
#include "metadata/support/metadata_test.h"
#include "metadata/tables/table.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;
using Views = TMetadataTest;
using Indexes = TMetadataTest;
using Triggers = TMetadataTest;
using MaterializedViews = TMetadataTest;

// A column comment is altered by a COMMENT statement, while a new query text has the whole view
// written again with CREATE OR REPLACE.
TEST_F(Views, AreAlteredByBeingReplaced)
{
    // V is created without a column list, yet the script below states (ID): the list is written
    // from the view's fields, not from the text of its CREATE.
    Sandbox.Execute("CREATE TABLE T (ID NUMBER); CREATE VIEW V AS select id from t WITH READ ONLY;");
    TOraView& view = *Database.Get<TOraViews>().FindItem("V", "SCOTT");
    EXPECT_EQ(view.GetCreateDDL(),
              "CREATE VIEW SCOTT.V\r\n(\r\n  ID\r\n)\r\nAS\r\n  select id from t\r\nWITH READ ONLY;");

    view.GetFields()[0].SetComment("Key");
    EXPECT_EQ(view.BuildAlterDDL(), "COMMENT ON COLUMN SCOTT.V.ID IS 'Key';");
    view.GetProperties().QueryText = "select -id from t";
    EXPECT_TRUE(view.BuildAlterDDL().startsWith("CREATE OR REPLACE VIEW SCOTT.V"));
    // The column comment was built above but not sent, so this one call has to carry both it and
    // the new query. After the Refresh both must still be there.
    view.ApplyChanges();
    view.Refresh();
    EXPECT_EQ(*view.GetProperties().QueryText, "select -id from t");
    EXPECT_EQ(view.GetFields()[0].GetComment(), "Key");
}

// Two changed comments make two statements, parted by one line break in the script and sent
// separately, without their semicolons.
TEST_F(Views, WriteTheCommentsOfTheirColumnsOneStatementALine)
{
    Sandbox.Execute("CREATE TABLE T (ID NUMBER, N NUMBER); CREATE VIEW V AS select id, n from t;");
    TOraView& view = *Database.Get<TOraViews>().FindItem("V", "SCOTT");
    view.GetFields()[0].SetComment("Key");
    view.GetFields()[1].SetComment("Count");
    EXPECT_EQ(view.BuildAlterDDL(),
              "COMMENT ON COLUMN SCOTT.V.ID IS 'Key';\r\nCOMMENT ON COLUMN SCOTT.V.N IS 'Count';");
    // ElementsAre matches the whole list, so the journal is emptied first and holds just what
    // ApplyChanges sends.
    Sandbox.ClearJournal();
    view.ApplyChanges();
    EXPECT_THAT(Executed(),
                ElementsAre("COMMENT ON COLUMN SCOTT.V.ID IS 'Key'", "COMMENT ON COLUMN SCOTT.V.N IS 'Count'"));
}

// The name of a column is part of the view's CREATE, so a new one has the view replaced and not
// altered. Of the two options a view can state, one at most is written.
TEST_F(Views, AreReplacedForANewColumnNameAndTakeOneOption)
{
    Sandbox.Execute("CREATE TABLE T (ID NUMBER); CREATE VIEW V (ID) AS select id from t;");
    TOraView& view = *Database.Get<TOraViews>().FindItem("V", "SCOTT");
    view.GetFields()[0].SetName("KEY");
    EXPECT_TRUE(view.BuildAlterDDL().startsWith("CREATE OR REPLACE VIEW SCOTT.V\r\n(\r\n  KEY\r\n)\r\nAS"))
        << view.BuildAlterDDL();
    // Puts the name back to ID, so that the next script differs from the loaded view by its
    // options alone.
    view.DiscardChanges();
    // A view that cannot be changed needs no check of its changes.
    view.GetProperties().WithCheckOption = true;
    // WithCheckOption is still true here, so both options are set. The script must end with WITH
    // READ ONLY straight after the query, which leaves no room for the check option.
    view.GetProperties().ReadOnly = true;
    EXPECT_TRUE(view.BuildAlterDDL().endsWith("select id from t\r\nWITH READ ONLY;")) << view.BuildAlterDDL();
    view.DiscardChanges();
    // Each option is a constraint of its own kind.
    Sandbox.Execute("CREATE VIEW CHECKED AS select id from t where id > 0 WITH CHECK OPTION; "
                    "CREATE VIEW FIXED AS select id from t WITH READ ONLY;");
    // The list was read when V was looked up, before CHECKED and FIXED were created, so it is read
    // again to hold them.
    Database.Get<TOraViews>().Refresh();
    // The first element names std::pair because the type of the braced list is deduced from it;
    // the second, in bare braces, is then converted to that type.
    for (const auto& [name, kind] :
         {std::pair{"CHECKED", ConstraintKind::CheckOption}, {"FIXED", ConstraintKind::ReadOnly}}) {
        TOraViewConstraints& options = Database.Get<TOraViews>().FindItem(name, "SCOTT")->GetConstraints();
        // An ASSERT, since options[0] below needs an entry. Exactly one is expected: the option
        // itself, listed as a constraint.
        ASSERT_EQ(options.Count(), 1) << name;
        EXPECT_EQ(options[0].GetConstraintType(), kind) << name;
        // Only the view's CREATE states an option, so a change of its state writes no statement of its own.
        options[0].GetProperties().Rely = true;
        EXPECT_EQ(options[0].BuildAlterDDL(), "") << name;
    }
}

// The query's text may end with a semicolon, an option or a comment, and the script must still
// close with a single semicolon and state the option once.
TEST_F(Views, EndTheirQueryOnceWhateverItEndsWith)
{
    // The view is new and is not applied in this test, so BuildAlterDDL answers with a CREATE, not
    // with a replacement.
    TOraView& view = Database.Get<TOraViews>().AddNewItem("V", "SCOTT");
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"select 1 from t;", false, "select 1 from t;"},
        {"select 1 from t;", true, "select 1 from t\r\nWITH READ ONLY;"},
        {"select 1 from t with read only", true, "select 1 from t\r\nWITH READ ONLY;"},
        {"select 1 from t with read only", false, "select 1 from t with read only;"},
        {"select 'WITH CHECK OPTION' from t -- why", false, "select 'WITH CHECK OPTION' from t -- why\r\n;"},
        {"select 1 from t /* end */", false, "select 1 from t /* end */;"},
        // Each line of the query is indented, but for blank lines and the lines of a literal.
        {"select 1\r\n\r\nfrom t", false, "select 1\r\n\r\n  from t;"},
        {"select 'a\r\nb'\r\nfrom t", false, "select 'a\r\nb'\r\n  from t;"},
    };
    // One item serves all the cases, so both the query and the flag are set in each pass; a flag
    // left from the pass before would add WITH READ ONLY to the next query.
    for (const auto& [query, readOnly, written] : cases) {
        view.GetProperties().QueryText = query;
        view.GetProperties().ReadOnly = readOnly;
        EXPECT_EQ(view.BuildAlterDDL(), QString("CREATE VIEW SCOTT.V\r\nAS\r\n  ") + written);
    }
}

// The same loaded view is written under different DDLOptions, which change the head of the script
// and decide whether its constraint and its trigger are in it.
TEST_F(Views, FollowTheDefinitionOptionsOfTheDatabase)
{
    // The trigger's body holds semicolons of its own, so a line with a slash ends it.
    Sandbox.Execute("CREATE TABLE T (ID NUMBER);\n"
                    "CREATE VIEW V (ID, CONSTRAINT V_PK PRIMARY KEY (ID) DISABLE NOVALIDATE) AS select id from t;\n"
                    "CREATE TRIGGER V_IO INSTEAD OF INSERT ON V BEGIN NULL; END;\n/\n");
    TOraView& view = *Database.Get<TOraViews>().FindItem("V", "SCOTT");
    using Options = TOraExtractDefinitionProperties;
    // The function sets one option, head is the start of the script it leads to, and the two flags
    // tell whether V_PK and V_IO are expected. With IncludeForeignKeys off V_PK goes too, although
    // it is a primary key. TableWithoutSubobjects drops the trigger but keeps the constraint,
    // which stands inside the column list.
    const struct {
        const char* name;
        void (*set)(Options&);
        const char* head;
        bool constraint, trigger;
    } cases[] = {
        {"as they come", [](Options&) {}, "CREATE VIEW SCOTT.V\r\n", true, true},
        {"forced", [](Options& o) { o.ForceViews = true; }, "CREATE FORCE VIEW SCOTT.V\r\n", true, true},
        {"replacing", [](Options& o) { o.UseCreateOrReplace = true; }, "CREATE OR REPLACE VIEW SCOTT.V\r\n", true,
         true},
        {"without view constraints", [](Options& o) { o.IncludeViewConstraints = false; }, "CREATE VIEW SCOTT.V\r\n",
         false, true},
        {"without foreign keys", [](Options& o) { o.IncludeForeignKeys = false; }, "CREATE VIEW SCOTT.V\r\n", false,
         true},
        {"without sub-objects", [](Options& o) { o.TableWithoutSubobjects = true; }, "CREATE VIEW SCOTT.V\r\n", true,
         false},
    };
    for (const auto& test : cases) {
        // Each case starts from the defaults. Without this the options would add up, and
        // "replacing" would still have ForceViews set by the case before it.
        Database.DDLOptions = Options();
        test.set(Database.DDLOptions);
        const QString script = view.GetCreateDDL();
        EXPECT_TRUE(script.startsWith(test.head)) << test.name << "\n" << script.toStdString();
        // simplified() turns every run of blanks and line breaks into one blank, so "(\r\n
        // ID\r\n)\r\nAS" is compared as "( ID ) AS". The closing bracket is part of the text, so a
        // constraint written where none is expected fails the check.
        const QString columns =
            test.constraint ? "( ID, CONSTRAINT V_PK PRIMARY KEY ( ID) DISABLE NOVALIDATE ) AS" : "( ID ) AS";
        EXPECT_THAT(script.simplified(), Contains(columns)) << test.name;
        EXPECT_EQ(script.contains("TRIGGER SCOTT.V_IO"), test.trigger) << test.name;
    }
}

// An entry of the database-wide list leads to the index that its table holds; the test follows one
// through its script, its deletion and the loss of its table.
TEST_F(Indexes, AreReachedThroughTheListOfTheDatabase)
{
    ReconnectTo("11.2");
    // With storage left out, the expected script ends at NOCOMPRESS and does not depend on the
    // tablespace or extents of the index.
    Database.ShowStorageParameters = false;
    TOraIndexes& own = Database.Get<TOraTables>().FindItem("DEPT", "SCOTT")->GetIndexes();
    // CI lies on a cluster and not on a table, so it belongs to no table's own list, but the list
    // of the database must still find and write it.
    Sandbox.Execute("CREATE INDEX I ON DEPT (DNAME); CREATE CLUSTER CL (N NUMBER); CREATE INDEX CI ON CLUSTER CL");
    TOraAllIndexes& all = Database.Get<TOraAllIndexes>();
    TOraAllIndex& entry = *all.FindItem("I", "SCOTT");
    const TOraIndex* index = entry.FindIndexItem();
    ASSERT_TRUE(index);
    // Compares pointers: the entry gives the very object in DEPT's list and not a second copy, so
    // a change made through either is seen through both.
    EXPECT_EQ(index, own.FindItem("I"));
    EXPECT_EQ(entry.GetCreateDDL(),
              "CREATE  INDEX SCOTT.I ON\r\nSCOTT.DEPT\r\n(\r\n  DNAME ASC\r\n)\r\nNOCOMPRESS;\r\n");
    EXPECT_THAT(all.FindItem("CI", "SCOTT")->GetCreateDDL(),
                Contains("CREATE  INDEX SCOTT.CI ON\r\nCLUSTER SCOTT.CL\r\n"));

    // With true as its second argument the deletion goes to the server with the next ApplyChanges.
    // Further down, false is passed for items that were added but not created there. The index
    // must also be gone from DEPT's own list, which was filled before.
    all.DeleteItem(entry.Index(), true);
    Database.ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("DROP INDEX SCOTT.I"));
    EXPECT_FALSE(own.FindItem("I"));
    // Points the entries of SCOTT.EMP at a table GONE that does not exist. FindIndexItem must then
    // answer with null and not fail, so callers have to check what it returns.
    all.ReplaceParent("EMP", "SCOTT", "GONE", "SCOTT");
    EXPECT_FALSE(all.FindItem("EMP_ENAME_IX", "SCOTT")->FindIndexItem());
}

// DropParameters belong to the item and change just its DROP. FORCE goes on a line of its own, and
// the semicolon moves from the name to the end of that line.
TEST_F(Indexes, AreDroppedWithForceOnlyWhenAsked)
{
    Sandbox.Execute("CREATE INDEX I ON DEPT (DNAME)");
    TOraIndex& index = *Database.Get<TOraTables>().FindItem("DEPT", "SCOTT")->GetIndexes().FindItem("I");
    EXPECT_THAT(ScriptLines(index.GetDropDDL()), ElementsAre("DROP INDEX SCOTT.I;"));
    index.DropParameters.Force = true;
    EXPECT_THAT(ScriptLines(index.GetDropDDL()), ElementsAre("DROP INDEX SCOTT.I", "FORCE;"));
}

// New storage needs a rebuild, while visibility has a statement of its own, so three changed
// properties make two statements.
TEST_F(Indexes, AreRebuiltForNewStorageAndShownAgain)
{
    // Hidden before the index is read, so that it is loaded as invisible and setting Invisible to
    // false below counts as a change.
    Sandbox.Execute("ALTER INDEX EMP_ENAME_IX INVISIBLE");
    TOraIndex& index = *Database.Get<TOraAllIndexes>().FindItem("EMP_ENAME_IX", "SCOTT")->FindIndexItem();
    EXPECT_THAT(ScriptLines(index.GetCreateDDL()), testing::Contains("INVISIBLE;"));
    // Initial and Next are gathered into one STORAGE clause: 1M and 2M give STORAGE ( INITIAL 1M
    // NEXT 2M ). The rebuild also states LOGGING, though that was not changed here.
    index.GetProperties().PhysicalAttributes.Storage.Initial = "1M";
    index.GetProperties().PhysicalAttributes.Storage.Next = "2M";
    index.GetProperties().Invisible = false;
    index.ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER INDEX SCOTT.EMP_ENAME_IX REBUILD STORAGE ( INITIAL 1M NEXT 2M ) LOGGING",
                                        "ALTER INDEX SCOTT.EMP_ENAME_IX VISIBLE"));
}

// Options of an index that appear in its CREATE are tried one by one, then a new PCTFREE is
// applied to see that it leads to a rebuild.
TEST_F(Indexes, WriteEachOptionOfTheirKeysAndRebuildForNewFreeSpace)
{
    // Set makes one change to the loaded index, and Line is what it must add to the script. The
    // line breaks at both ends are part of Line, so that "\r\nSORT\r\n" is not found inside
    // NOSORT.
    struct Case {
        std::function<void(TOraIndexProperties&)> Set;
        QString Line;
    };
    const Case cases[] = {
        {[](TOraIndexProperties& p) { p.SortOption = IndexSort::Sort; }, "\r\nSORT\r\n"},
        {[](TOraIndexProperties& p) { p.SortOption = IndexSort::NoSort; }, "\r\nNOSORT\r\n"},
        {[](TOraIndexProperties& p) { p.Reverse = true; }, "\r\nREVERSE\r\n"},
        {[](TOraIndexProperties& p) {
             p.Compression = CompressionOption::Compress;
             // The prefix length is a text that is written after the word, so "2" gives COMPRESS
             // 2.
             p.PrefixLength = "2";
         },
         "\r\nCOMPRESS 2\r\n"},
    };
    TOraIndex& index = *Database.Get<TOraAllIndexes>().FindItem("EMP_ENAME_IX", "SCOTT")->FindIndexItem();
    for (const auto& [set, line] : cases) {
        set(index.GetProperties());
        EXPECT_THAT(index.GetCreateDDL(), Contains(line)) << line.toStdString();
        // Returns the index to its loaded state, or NOSORT and REVERSE would be carried into the
        // cases after them.
        index.DiscardChanges();
    }
    // The loaded index states neither sort option, and the text SORT would be found in both words,
    // so this one check covers both.
    EXPECT_THAT(index.GetCreateDDL(), testing::Not(Contains("SORT")));
    index.GetProperties().PhysicalAttributes.PctFree = "20";
    index.ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER INDEX SCOTT.EMP_ENAME_IX REBUILD PCTFREE 20 LOGGING"));
}

TEST_F(Indexes, StateTheirCompressionFromTheFirstReleaseThatHasIt)
{
    // 9.0 is taken as older than 9.0.1, and the clause begins with the latter. Both passes set the
    // same compression, so the release alone decides whether COMPRESS 1 is written.
    for (const auto& [version, stated] : {std::pair{"9.0", false}, {"9.0.1", true}}) {
        ReconnectTo(version);
        TOraIndex& index = *Database.Get<TOraAllIndexes>().FindItem("EMP_ENAME_IX", "SCOTT")->FindIndexItem();
        index.GetProperties().Compression = CompressionOption::Compress;
        index.GetProperties().PrefixLength = "1";
        EXPECT_EQ(ScriptLines(index.GetCreateDDL()).contains("COMPRESS 1"), stated) << version;
    }
}

// M_ROW$$ alone does not mark an index as one to be left out: R_IX has that column first, but N
// beside it, and must appear in the table's script.
TEST_F(Indexes, OnTheRowIdColumnAndAnotherAreTheUsersOwn)
{
    Sandbox.Execute("CREATE TABLE R (M_ROW$$ VARCHAR2(18), N NUMBER); CREATE INDEX R_IX ON R (M_ROW$$, N)");
    EXPECT_THAT(Database.Get<TOraTables>().FindItem("R", "SCOTT")->GetCreateDDL(), Contains("INDEX SCOTT.R_IX ON"));
}

// Covers the word UNIQUE and the shorter storage clause of an index on a temporary table.
TEST_F(Indexes, AreWrittenAsTheServerHasThem)
{
    Sandbox.Execute("CREATE UNIQUE INDEX U_IX ON DEPT (LOC); CREATE GLOBAL TEMPORARY TABLE TT (N NUMBER); "
                    "CREATE INDEX TT_IX ON TT (N) TABLESPACE TEMP");
    // Storage is asked for on purpose: the temporary table's index must still write no more of it
    // than its TABLESPACE.
    Database.ShowStorageParameters = true;
    TOraAllIndexes& all = Database.Get<TOraAllIndexes>();
    EXPECT_TRUE(all.FindItem("U_IX", "SCOTT")->GetCreateDDL().startsWith("CREATE UNIQUE INDEX SCOTT.U_IX ON"));
    // The index of a temporary table has no segment of its own until a session fills the table, and then it lies in
    // the tablespace.
    TOraIndex& temporary = *all.FindItem("TT_IX", "SCOTT")->FindIndexItem();
    // The flag is put into the property by hand, so that the script below is written as for the
    // index of a temporary table.
    temporary.GetProperties().Temporary.Load(true);
    EXPECT_EQ(ScriptLines(temporary.GetCreateDDL()), (QStringList{"CREATE  INDEX SCOTT.TT_IX ON", "SCOTT.TT", "(",
                                                                  "N ASC", ")", "TABLESPACE TEMP", "NOCOMPRESS;"}));
}

// A domain index is written by its type and parameters. The second half uses an ordinary index to
// show that turning logging off takes no rebuild.
TEST_F(Indexes, OfADomainNameTheirTypeAndParametersInPlaceOfStorageAndTurnLoggingOff)
{
    Sandbox.Execute("CREATE INDEX D_IX ON DEPT (DNAME) INDEXTYPE IS SYSTEM.FUZZY PARAMETERS ('level 2')");
    // Even with storage asked for, the script goes from the column list straight to INDEXTYPE,
    // without a tablespace, storage or NOCOMPRESS.
    Database.ShowStorageParameters = true;
    TOraIndex& domain = *Database.Get<TOraAllIndexes>().FindItem("D_IX", "SCOTT")->FindIndexItem();
    EXPECT_EQ(ScriptLines(domain.GetCreateDDL()),
              (QStringList{"CREATE  INDEX SCOTT.D_IX ON", "SCOTT.DEPT", "(", "DNAME ASC", ")",
                           "INDEXTYPE IS SYSTEM.FUZZY", "PARAMETERS ('level 2');"}));

    TOraIndex& index = *Database.Get<TOraAllIndexes>().FindItem("EMP_ENAME_IX", "SCOTT")->FindIndexItem();
    // Logging changed alone is sent as NOLOGGING by itself; a change of storage, in contrast, is
    // sent as a REBUILD that states the logging along with it.
    index.GetProperties().Logging = false;
    index.ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER INDEX SCOTT.EMP_ENAME_IX NOLOGGING"));
}

// One list holds the triggers of tables and of views, and each entry gives its trigger through the
// getter of its own kind.
TEST_F(Triggers, OfViewsAreListedBesideThoseOfTables)
{
    Sandbox.Execute(R"(CREATE VIEW EMP_V AS select * from emp;
CREATE TRIGGER EMP_V_IO INSTEAD OF INSERT ON EMP_V FOR EACH ROW BEGIN NULL; END;
/
CREATE TRIGGER EMP_AI AFTER INSERT ON EMP BEGIN NULL; END;
/
)");
    TOraTableAndViewTriggers& triggers = Database.Get<TOraTableAndViewTriggers>();
    ASSERT_TRUE(triggers.FindItem("EMP_V_IO", "SCOTT"));
    // The getter of the wrong kind throws, as the next test shows for a table's trigger, so the
    // lack of an exception tells that the entry was taken for a view's trigger.
    EXPECT_NO_THROW(triggers.FindItem("EMP_V_IO", "SCOTT")->GetViewTrigger());
    ASSERT_TRUE(triggers.FindItem("EMP_AI", "SCOTT"));
    EXPECT_NO_THROW(triggers.FindItem("EMP_AI", "SCOTT")->GetTableTrigger());
    // IsSupersetOf leaves room for other triggers in the schema; the test needs just these two
    // names to be there.
    EXPECT_THAT(triggers.EnsureNamesRefreshed().GetNameList("SCOTT"), testing::IsSupersetOf({"EMP_AI", "EMP_V_IO"}));
}

// Reads one disabled trigger in two ways, then renames it and switches its state there and back.
TEST_F(Triggers, KeepTheirUpdateColumnsAndTheirState)
{
    // The last two statements edit the dictionary by hand. REFERENCING_NAMES is set to the clause
    // the script must repeat. COMM is entered as a column that the body uses but that is not in
    // the UPDATE OF list, marked 'NO', so the script has to name SAL alone after OF.
    Sandbox.Execute(R"(CREATE TRIGGER T1 BEFORE INSERT OR UPDATE OF SAL ON EMP REFERENCING NEW AS N FOR EACH ROW
WHEN (N.SAL > 0) BEGIN :N.COMM := 0; END;
/
ALTER TRIGGER T1 DISABLE;
UPDATE DBA_TRIGGERS SET REFERENCING_NAMES = 'REFERENCING NEW AS N' WHERE TRIGGER_NAME = 'T1';
INSERT INTO DBA_TRIGGER_COLS VALUES ('SCOTT', 'T1', 'SCOTT', 'EMP', 'COMM', 'NO', 'NEW OUT');)");
    // The first pass reads the trigger through its list alone, the second after all tables were
    // refreshed. Both ways of loading must give the same properties and the same script.
    for (const bool inBulk : {false, true}) {
        // Starts each pass on a new connection, so that the second does not find what the first
        // has loaded.
        Reconnect();
        if (inBulk)
            Database.Get<TOraTables>().Refresh();
        TOraTableAndViewTrigger& entry = *Database.Get<TOraTableAndViewTriggers>().FindItem("T1", "SCOTT");
        EXPECT_FALSE(entry.Enabled);
        EXPECT_THROW(entry.GetViewTrigger(), EOraMetaException);
        // The timing text names the events without their columns; SAL appears in the script alone.
        EXPECT_EQ(entry.GetTableTrigger().GetProperties().GetTimingText(), "BEFORE INSERT OR UPDATE FOR EACH ROW");
        // A trigger is enabled when it is created, so the disabled state needs an ALTER TRIGGER
        // after the slash that ends the body.
        EXPECT_THAT(entry.GetCreateDDL().split("\r\n"),
                    ElementsAre("CREATE TRIGGER SCOTT.T1", " BEFORE INSERT OR UPDATE", " OF", "  SAL", " ON SCOTT.EMP",
                                "REFERENCING NEW AS N FOR EACH ROW", "WHEN (N.SAL > 0)", "BEGIN :N.COMM := 0; END;",
                                "/", "ALTER TRIGGER SCOTT.T1 DISABLE;"));
    }
    TOraTriggerBase& trigger = *Database.Get<TOraTableAndViewTriggers>().FindItem("T1", "SCOTT")->FindTriggerItem();
    // The rename and the new state are both pending when ApplyChanges runs, so they are applied
    // together.
    trigger.SetName("T2");
    trigger.GetProperties().Status = TriggerStatus::Enabled;
    trigger.ApplyChanges();
    // Either name will do here, as this check is about the state; the one further down asks for T2
    // alone and so also shows that the rename reached the server.
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM DBA_TRIGGERS WHERE TRIGGER_NAME IN ('T1', 'T2')"), "ENABLED");
    EXPECT_TRUE(trigger.Enabled);
    // And back: the list shows it disabled again without a reload.
    trigger.GetProperties().Status = TriggerStatus::Disabled;
    trigger.ApplyChanges();
    EXPECT_EQ(Sandbox.Value("SELECT STATUS FROM DBA_TRIGGERS WHERE TRIGGER_NAME = 'T2'"), "DISABLED");
    EXPECT_FALSE(trigger.Enabled);

    // A trigger on a table cannot become an INSTEAD OF trigger. The assignment itself is accepted,
    // and the exception comes when the statement is built, so code that sets the type must be
    // ready for it there.
    trigger.GetProperties().TriggerType = TriggerTiming::InsteadOf;
    EXPECT_THROW(trigger.BuildAlterDDL(), EOraMetaException);
}

// The type UNDEFINED in the dictionary is read as Compound on a release that has compound
// triggers.
TEST_F(Triggers, OfAnUndefinedTypeAreCompoundFromRelease11)
{
    Sandbox.Execute("CREATE TRIGGER TC BEFORE INSERT ON EMP BEGIN NULL; END;\n/\n"
                    "UPDATE DBA_TRIGGERS SET TRIGGER_TYPE = 'UNDEFINED' WHERE TRIGGER_NAME = 'TC';");
    // The type is changed before this, so the trigger is first read by the new connection and with
    // the rules of 11.2.
    ReconnectTo("11.2");
    TOraTableTriggers& triggers = Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetTriggers();
    EXPECT_EQ(*triggers.FindItem("TC")->GetProperties().TriggerType, TriggerTiming::Compound);
}

// T_ALL is created with DELETE first. Its script puts the events as INSERT, DELETE, UPDATE, and
// the timing text as INSERT, UPDATE, DELETE, so neither repeats the order of the source and the
// two differ from each other.
TEST_F(Triggers, WriteTheirEventsInTheOrderOfTheStatementAndOfTheirList)
{
    Sandbox.Execute("CREATE TRIGGER T_ALL BEFORE DELETE OR INSERT OR UPDATE ON EMP BEGIN NULL; END;\n/\n"
                    "CREATE TRIGGER T_DEL AFTER DELETE ON EMP FOR EACH ROW BEGIN NULL; END;\n/");
    Reconnect();
    TOraTableTriggers& triggers = Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetTriggers();
    TOraTableTrigger& all = *triggers.FindItem("T_ALL");
    EXPECT_THAT(all.GetCreateDDL(),
                Contains("CREATE TRIGGER SCOTT.T_ALL\r\n BEFORE INSERT OR DELETE OR UPDATE\r\n ON SCOTT.EMP\r\n"));
    // The table's list of triggers names a delete last.
    EXPECT_EQ(all.GetProperties().GetTimingText(), "BEFORE INSERT OR UPDATE OR DELETE");
    EXPECT_EQ(triggers.FindItem("T_DEL")->GetProperties().GetTimingText(), "AFTER DELETE FOR EACH ROW");
}

// The events of a trigger come as one text, which has to be split into whole names and not
// searched for parts of them.
TEST_F(Triggers, ReadEventsAsWholeWordsAndCallsWithoutTheirEnd)
{
    // DISASSOCIATE STATISTICS contains the name of another event, ASSOCIATE STATISTICS, which must
    // not be read from it as well. The values also end in blanks, which must not get in the way,
    // and the call p(1); has a semicolon.
    Sandbox.Execute(R"(DECLARE OBJECT 'TRIGGER' SCOTT.T;
        INSERT INTO DBA_TRIGGERS (OWNER, TRIGGER_NAME, TRIGGER_TYPE, TRIGGERING_EVENT, BASE_OBJECT_TYPE, ACTION_TYPE, TRIGGER_BODY)
        VALUES ('SCOTT', 'T', 'AFTER EVENT', 'ERROR OR DISASSOCIATE STATISTICS ', 'DATABASE   ', 'CALL ', 'p(1);');)");
    // ERROR is written as SERVERERROR, and it follows the DDL event although the dictionary names
    // it first. The call loses its semicolon, and the slash alone ends the statement.
    EXPECT_EQ(Database.Get<TOraDatabaseAndSchemaTriggers>().FindItem("T", "SCOTT")->GetCreateDDL(),
              "CREATE TRIGGER SCOTT.T\r\n AFTER DISASSOCIATE STATISTICS OR SERVERERROR ON DATABASE\r\nCALL p(1)\r\n/");
}

// A refresh of the list must bring the details of every trigger with it, so that walking through
// the list costs no query for each one.
TEST_F(Triggers, OfSchemasAndTheDatabaseAreLoadedTogether)
{
    // ON_ROLE has no triggering event, so DB_ROLE_CHANGE can be learned just from its description.
    // ON_NOAUDIT is the plain case, with its event in the column meant for it.
    Sandbox.Execute(R"(DECLARE OBJECT 'TRIGGER' SCOTT.ON_ROLE; DECLARE OBJECT 'TRIGGER' SCOTT.ON_NOAUDIT;
        INSERT INTO DBA_TRIGGERS (OWNER, TRIGGER_NAME, TRIGGER_TYPE, TRIGGERING_EVENT, TABLE_OWNER, BASE_OBJECT_TYPE,
            DESCRIPTION, TRIGGER_BODY) VALUES
        ('SCOTT', 'ON_ROLE', 'AFTER EVENT', NULL, 'SYS', 'DATABASE', 'ON_ROLE AFTER DB_ROLE_CHANGE ON DATABASE', 'BEGIN NULL; END;'),
        ('SCOTT', 'ON_NOAUDIT', 'BEFORE EVENT', 'NOAUDIT', 'SCOTT', 'SCHEMA', 'ON_NOAUDIT', 'BEGIN NULL; END;');)");
    TOraDatabaseAndSchemaTriggers& triggers = Database.Get<TOraDatabaseAndSchemaTriggers>();
    triggers.Refresh();
    // Counted after the Refresh and compared once both properties were fetched: the number stays
    // the same if fetching them asks the server nothing.
    const int queries = Sandbox.Count("TRIGGERS");
    const TOraTriggerPropertiesBase& onRole = triggers.FindItem("ON_ROLE", "SCOTT")->GetProperties();
    const TOraTriggerPropertiesBase& onNoaudit = triggers.FindItem("ON_NOAUDIT", "SCOTT")->GetProperties();
    EXPECT_EQ(Sandbox.Count("TRIGGERS"), queries) << "the details came with the list";
    // Events are kept as a mask in which each bit stands for a place in the list of names: the
    // name at index 3 would be 1 << 3, or 8. Equality shows that this event was read and no other.
    EXPECT_EQ(*onRole.DatabaseEvents, 1 << DatabaseEventNames().indexOf("DB_ROLE_CHANGE"));
    EXPECT_EQ(*onNoaudit.DDLEvents, 1 << DDLEventNames().indexOf("NOAUDIT"));
    EXPECT_EQ(*onNoaudit.TriggerType, TriggerTiming::BeforeEvent);
    // A trigger on a schema names its owner before the word, as in SCOTT.SCHEMA, while one on the
    // database has no owner there.
    EXPECT_EQ(triggers.FindItem("ON_NOAUDIT", "SCOTT")->GetCreateDDL(),
              "CREATE TRIGGER SCOTT.ON_NOAUDIT\r\n BEFORE NOAUDIT ON SCOTT.SCHEMA\r\nBEGIN NULL; END;\r\n/");
}

// FOLLOWS and compound triggers share one boundary: 11.0 has neither and 11.1 has both.
TEST_F(Triggers, FollowOthersAndAreCompoundAfterRelease11_0)
{
    // T2 names T1 without a schema; the script is expected to write it in full, as SCOTT.T1. T1 is
    // then marked UNDEFINED, to be read differently on the two releases.
    Sandbox.Execute("CREATE TRIGGER T1 BEFORE INSERT ON EMP FOR EACH ROW BEGIN NULL; END;\n/\n"
                    "CREATE TRIGGER T2 BEFORE INSERT ON EMP FOR EACH ROW FOLLOWS T1 BEGIN NULL; END;\n/\n"
                    "UPDATE DBA_TRIGGERS SET TRIGGER_TYPE = 'UNDEFINED' WHERE TRIGGER_NAME = 'T1'");
    for (const auto& [release, since11] : {std::pair{"11.0", false}, {"11.1", true}}) {
        SCOPED_TRACE(release);
        ReconnectTo(release);
        TOraTableTriggers& triggers = Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetTriggers();
        EXPECT_EQ(triggers.FindItem("T2", "SCOTT")->GetCreateDDL().contains("FOLLOWS SCOTT.T1"), since11);
        // Before 11.1 the type stays Undefined and is not guessed to be something else.
        EXPECT_EQ(*triggers.FindItem("T1", "SCOTT")->GetProperties().TriggerType,
                  since11 ? TriggerTiming::Compound : TriggerTiming::Undefined);
    }
}

// When a trigger changes schema, the trigger it follows is looked for in the new schema if it was
// in the old one, and is left alone if it was elsewhere.
TEST_F(Triggers, MovedIntoAnotherSchemaFollowATriggerOfTheirOldSchemaThere)
{
    TOraTableTriggers& triggers = Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetTriggers();
    // The trigger moves from SCOTT to HR. SCOTT.T1 is of the old schema and becomes HR.T1;
    // SYSTEM.T1 is of another and stays.
    for (const auto& [owner, follows] : {std::pair{"SCOTT", "FOLLOWS HR.T1"}, {"SYSTEM", "FOLLOWS SYSTEM.T1"}}) {
        TemporaryItem trigger(triggers.AddNewItem("T9", "SCOTT"));
        TOraTriggerPropertiesBase& properties = trigger->GetProperties();
        properties.BaseObjectType = TriggerBaseObject::Table;
        properties.TriggerType = TriggerTiming::AfterStatement;
        properties.DMLEvents = DMLEvent::Insert;
        properties.TableOwner = "SCOTT";
        properties.TableName = "EMP";
        properties.TriggerBody = "BEGIN NULL; END;";
        properties.FollowsOwner = owner;
        properties.FollowsName = "T1";
        // Done after FollowsOwner is set, since the move compares that owner with the schema being
        // left.
        trigger->SetNameSpace("HR");
        EXPECT_THAT(ScriptLines(trigger->GetCreateDDL()), testing::Contains(follows)) << owner;
        // A copy does not take its source's place in the order of the triggers.
        TemporaryItem copy(triggers.AddNewItem("T8", "SCOTT"));
        // Assign takes over the source's properties, but the script of the copy must hold no
        // FOLLOWS, even though the source was just seen to write one.
        copy->Assign(*trigger);
        EXPECT_THAT(copy->GetCreateDDL(), testing::Not(Contains("FOLLOWS")));
    }
}

// A plain statement trigger, AFTER INSERT ON SCOTT.EMP, is changed by each case in one respect,
// and the whole script is compared line by line.
TEST_F(Triggers, WriteTheirTargetOrderAndBodyAsTheirKindWants)
{
    using enum TriggerTiming;
    // set changes the base trigger that the loop prepares, and lines is the complete script, so an
    // extra line fails as surely as a missing one.
    struct Case {
        const char* name;
        std::function<void(TOraTriggerPropertiesBase&)> set;
        QStringList lines;
    };
    const Case cases[] = {
        {"update columns only with an update event",
         [](TOraTriggerPropertiesBase& p) {
             // Insert and Delete replace the base event. The SAL set next must leave no trace,
             // since an OF list belongs to an update event.
             p.DMLEvents = DMLEvent::Insert | DMLEvent::Delete;
             p.UpdateColumns = QStringList{"SAL"};
         },
         {"CREATE TRIGGER SCOTT.T", " AFTER INSERT OR DELETE", " ON SCOTT.EMP", "BEGIN NULL; END;", "/"}},
        {"nested table column",
         [](TOraTriggerPropertiesBase& p) { p.NestedTableColumn = "ITEMS"; },
         {"CREATE TRIGGER SCOTT.T", " AFTER INSERT", " ON NESTED TABLE ITEMS OF SCOTT.EMP", "BEGIN NULL; END;", "/"}},
        {"follows only a whole name",
         [](TOraTriggerPropertiesBase& p) {
             // An owner without FollowsName is half a name, so no FOLLOWS clause is written.
             p.FollowsOwner = "SCOTT";
             p.TriggerType = AfterEachRow;
             // The given names share one REFERENCING, the old one before the parent's; a name that
             // was not given is left out, as NEW is here.
             p.OldName = "O";
             p.ParentName = "P";
         },
         {"CREATE TRIGGER SCOTT.T", " AFTER INSERT", " ON SCOTT.EMP", "REFERENCING OLD AS O PARENT AS P FOR EACH ROW",
          "BEGIN NULL; END;", "/"}},
        {"the parent's name alone",
         [](TOraTriggerPropertiesBase& p) {
             // Made a row trigger, so FOR EACH ROW follows the REFERENCING names on the same line.
             p.TriggerType = AfterEachRow;
             p.ParentName = "P";
         },
         {"CREATE TRIGGER SCOTT.T", " AFTER INSERT", " ON SCOTT.EMP", "REFERENCING PARENT AS P FOR EACH ROW",
          "BEGIN NULL; END;", "/"}},
        {"the new name alone",
         [](TOraTriggerPropertiesBase& p) {
             p.TriggerType = BeforeEachRow;
             p.NewName = "N";
         },
         {"CREATE TRIGGER SCOTT.T", " BEFORE INSERT", " ON SCOTT.EMP", "REFERENCING NEW AS N FOR EACH ROW",
          "BEGIN NULL; END;", "/"}},
        {"follows another trigger",
         [](TOraTriggerPropertiesBase& p) {
             // With both parts given, FOLLOWS has a line of its own between the target and the
             // body.
             p.FollowsOwner = "HR";
             p.FollowsName = "FIRST";
         },
         {"CREATE TRIGGER SCOTT.T", " AFTER INSERT", " ON SCOTT.EMP", "FOLLOWS HR.FIRST", "BEGIN NULL; END;", "/"}},
        {"compound body that names itself",
         [](TOraTriggerPropertiesBase& p) {
             // A compound trigger is written FOR INSERT, without BEFORE or AFTER. This body
             // already begins with COMPOUND TRIGGER, so the words must not be put before it a
             // second time.
             p.TriggerType = Compound;
             p.TriggerBody = "COMPOUND TRIGGER BEFORE STATEMENT IS BEGIN NULL; END BEFORE STATEMENT; END;";
         },
         {"CREATE TRIGGER SCOTT.T", "FOR INSERT", " ON SCOTT.EMP",
          "COMPOUND TRIGGER BEFORE STATEMENT IS BEGIN NULL; END BEFORE STATEMENT; END;", "/"}},
        {"compound body that names itself in small letters",
         [](TOraTriggerPropertiesBase& p) {
             p.TriggerType = Compound;
             // The opening words are recognized in small letters too, and the body is written as
             // it stands.
             p.TriggerBody = "compound trigger after statement is begin null; end after statement; end;";
         },
         {"CREATE TRIGGER SCOTT.T", "FOR INSERT", " ON SCOTT.EMP",
          "compound trigger after statement is begin null; end after statement; end;", "/"}},
        {"compound body without its words",
         [](TOraTriggerPropertiesBase& p) { p.TriggerType = Compound; },
         {"CREATE TRIGGER SCOTT.T", "FOR INSERT", " ON SCOTT.EMP", "COMPOUND TRIGGER", "BEGIN NULL; END;", "/"}},
        {"schema event",
         [](TOraTriggerPropertiesBase& p) {
             p.BaseObjectType = TriggerBaseObject::Schema;
             p.TriggerType = AfterEvent;
             // DDL and database events lie in two separate masks, and the script joins them with
             // OR, the DDL events first.
             p.DDLEvents = 1 << DDLEventNames().indexOf("CREATE");
             p.DatabaseEvents = 1 << DatabaseEventNames().indexOf("ERROR");
             // A name in small letters has to be quoted, since the server would otherwise read it
             // as LOWER; the word SCHEMA after it stays unquoted.
             p.TableOwner = "lower";
             p.TableName = QString();
         },
         {"CREATE TRIGGER SCOTT.T", " AFTER CREATE OR SERVERERROR ON \"lower\".SCHEMA", "BEGIN NULL; END;", "/"}},
    };
    TOraTableTriggers& triggers = Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetTriggers();
    for (const Case& test : cases) {
        TOraTriggerBase& trigger = triggers.AddNewItem("T", "SCOTT");
        TOraTriggerPropertiesBase& properties = trigger.GetProperties();
        // Set before test.set, so that a case can override any of these, as the schema event does
        // with the base object, the type and the table.
        properties.BaseObjectType = TriggerBaseObject::Table;
        properties.TriggerType = AfterStatement;
        properties.DMLEvents = DMLEvent::Insert;
        properties.TableOwner = "SCOTT";
        properties.TableName = "EMP";
        // The blanks around the body are there to be trimmed: the scripts hold "BEGIN NULL; END;"
        // without them.
        properties.TriggerBody = " BEGIN NULL; END; ";
        test.set(properties);
        EXPECT_EQ(trigger.GetCreateDDL().split("\r\n"), test.lines) << test.name;
        // The item exists in the list alone, so it is taken out without a DROP, and the next pass
        // can add a T again.
        triggers.DeleteItem(trigger.Index(), false);
    }

    TOraTriggerBase& trigger = triggers.AddNewItem("T", "SCOTT");
    trigger.GetProperties().TriggerType = AfterStatement;
    // Set after the loop, because every script expected above begins with a plain CREATE.
    Database.DDLOptions.UseCreateOrReplace = true;
    EXPECT_TRUE(trigger.GetCreateDDL().startsWith("CREATE OR REPLACE TRIGGER SCOTT.T\r\n AFTER"));
}

// A view over a prebuilt table with a timed refresh is read and written in full, then turned to
// refresh on commit.
TEST_F(MaterializedViews, KeepTheirScheduleAndAPrebuiltTable)
{
    // The table M comes first, since ON PREBUILT TABLE takes over a table of the view's own name.
    // The segment "r 1" holds a blank and a small letter, so it has to stay quoted.
    Sandbox.Execute(R"(CREATE TABLE M (DEPTNO NUMBER(2)); CREATE MATERIALIZED VIEW M ON PREBUILT TABLE REFRESH COMPLETE
        START WITH DATE '2030-01-02' NEXT SYSDATE + 1 WITH ROWID USING MASTER ROLLBACK SEGMENT "r 1" AS SELECT DEPTNO FROM DEPT;
        COMMENT ON MATERIALIZED VIEW M IS 'Copy';)");
    TOraMaterializedView& view = *Database.Get<TOraMaterializedViews>().FindItem("M", "SCOTT");
    // The start date is written month first: 2 January 2030 becomes 01.02.2030. Compression,
    // cache, logging and the comment follow the CREATE as statements of their own.
    EXPECT_EQ(view.GetCreateDDL().simplified(),
              "CREATE MATERIALIZED VIEW SCOTT.M ON PREBUILT TABLE USING INDEX REFRESH COMPLETE "
              "START WITH TO_DATE('01.02.2030 00:00:00', 'MM.DD.RRRR HH24:MI:SS') NEXT SYSDATE + 1 WITH ROWID "
              "USING MASTER ROLLBACK SEGMENT \"r 1\" DISABLE QUERY REWRITE AS SELECT DEPTNO FROM DEPT; "
              "ALTER MATERIALIZED VIEW SCOTT.M NOCOMPRESS; ALTER MATERIALIZED VIEW SCOTT.M NOCACHE; "
              "ALTER MATERIALIZED VIEW SCOTT.M LOGGING; COMMENT ON MATERIALIZED VIEW SCOTT.M IS 'Copy';");
    view.GetProperties().RefreshOptions.RefreshMode = MViewRefreshMode::OnCommit;
    view.ApplyChanges();
    // Reads the view again, so that the mode checked next is the server's and not the value set
    // above.
    view.Refresh();
    EXPECT_EQ(*view.GetProperties().RefreshOptions.RefreshMode, MViewRefreshMode::OnCommit);
}

// Covers the order of the clauses, what a cluster and NEVER REFRESH leave out, and which statement
// carries the comment on each release.
TEST_F(MaterializedViews, WriteTheirRefreshAfterTheirStorageAndNoTableOptionsInACluster)
{
    Database.ShowStorageParameters = false;
    TOraMaterializedViews& views = Database.Get<TOraMaterializedViews>();
    TOraMaterializedView& view = views.AddNewItem("M", "SCOTT");
    TOraMaterializedViewProperties& properties = view.GetProperties();
    properties.Query = "select * from dept";
    properties.IndexUsage = MViewIndexUsage::NoIndex;
    properties.Cache = true;
    properties.RefreshOptions.RefreshMethod = MViewRefreshMethod::Fast;
    properties.RefreshOptions.RefreshMode = MViewRefreshMode::OnCommit;
    properties.RefreshOptions.RefreshBy = MViewRefreshBy::PrimaryKey;
    EXPECT_EQ(view.GetCreateDDL(), "CREATE MATERIALIZED VIEW SCOTT.M\r\nCACHE\r\nUSING\r\nNO\r\nINDEX\r\n"
                                   "REFRESH\r\nFAST\r\nON COMMIT\r\nWITH PRIMARY KEY\r\nAS select * from dept;");

    // From here the same properties are written again with a cluster. Cache is still true, but
    // CACHE must be gone from the script, as the options of the table are the cluster's.
    properties.ClusterName = "CL";
    properties.ClusterOwner = "SCOTT";
    properties.ClusterColumns.AddExisting("DEPTNO");
    // The mode and the primary key set above stay in the properties, yet neither may follow NEVER
    // REFRESH.
    properties.RefreshOptions.RefreshMethod = MViewRefreshMethod::Never;
    // Nor a degree of its own.
    properties.ParallelParameters.Mode = ParallelMode::Parallel;
    properties.ParallelParameters.Degree = "4";
    EXPECT_THAT(view.GetCreateDDL().split("\r\n"),
                ElementsAre("CREATE MATERIALIZED VIEW SCOTT.M", "CLUSTER SCOTT.CL", "(", "  DEPTNO", ")", "USING", "NO",
                            "INDEX", "NEVER REFRESH", "AS select * from dept;"));

    // Up to 9.2 the comment is put on the table behind the view, and from 10.0 on the materialized
    // view. The apostrophe in It's is doubled, as a SQL literal needs.
    for (const auto& [release, comment] : {std::pair("8.1.7", "COMMENT ON TABLE SCOTT.M IS 'It''s';"),
                                           {"9.2", "COMMENT ON TABLE SCOTT.M IS 'It''s';"},
                                           {"10.0", "COMMENT ON MATERIALIZED VIEW SCOTT.M IS 'It''s';"},
                                           {"10.2", "COMMENT ON MATERIALIZED VIEW SCOTT.M IS 'It''s';"}}) {
        ReconnectTo(release);
        TOraMaterializedView& again = Database.Get<TOraMaterializedViews>().AddNewItem("M", "SCOTT");
        again.GetProperties().Query = "select 1 from dual";
        again.SetComment("It's");
        // The comment can only be set once the view exists, so its statement comes last in the
        // script.
        EXPECT_EQ(ScriptLines(again.GetCreateDDL()).last(), comment) << release;
    }
}

// Three rules on one view: a semicolon in the query is not doubled, NEVER REFRESH is kept out of
// an ALTER, and PRESERVE TABLE is written on request.
TEST_F(MaterializedViews, AQueryEndsWithOneSemicolonAnAlterNeverSaysNeverAndADropMayKeepTheTable)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW M REFRESH COMPLETE ON DEMAND AS SELECT DEPTNO FROM DEPT");
    TOraMaterializedView& view = *Database.Get<TOraMaterializedViews>().FindItem("M", "SCOTT");
    TOraMaterializedViewProperties& properties = view.GetProperties();
    for (const char* query : {"SELECT DEPTNO FROM DEPT", "SELECT DEPTNO FROM DEPT;"}) {
        properties.Query = query;
        EXPECT_TRUE(view.GetCreateDDL().endsWith("AS SELECT DEPTNO FROM DEPT;")) << query << "\n"
                                                                                 << view.GetCreateDDL();
    }
    // The loop leaves the query with a semicolon; it is set back to the text of the CREATE so that
    // the query counts as unchanged in the ALTER below.
    properties.Query = "SELECT DEPTNO FROM DEPT";

    // The server takes NEVER REFRESH only as the view is created.
    properties.RefreshOptions.RefreshMethod = MViewRefreshMethod::Never;
    properties.Cache = true;
    // Both the refresh method and the cache have changed, but one statement is expected, for the
    // cache.
    view.ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER MATERIALIZED VIEW SCOTT.M CACHE"));

    EXPECT_FALSE(view.GetDropDDL().contains("PRESERVE TABLE"));
    view.DropParameters.PreserveTable = true;
    EXPECT_THAT(view.GetDropDDL(), Contains("PRESERVE TABLE"));
}

// A log can be given more columns and options but its filter columns are not taken away, so its
// ALTER states what is new and not the whole list.
TEST_F(MaterializedViews, HaveLogsWithStorageOfTheirOwnThatOnlyGrow)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW LOG ON EMP TABLESPACE LOGS NOLOGGING WITH PRIMARY KEY (ENAME, SAL)");
    // HR gets a table and a log of the same names, which must not be mixed up with SCOTT's; it is
    // read near the end of the test by a user without the catalog role.
    Sandbox.Execute("CREATE TABLE EMP (N NUMBER PRIMARY KEY, X DATE); CREATE MATERIALIZED VIEW LOG ON EMP WITH (X)",
                    "HR");
    TOraMaterializedViewLog& log = *Database.Get<TOraMaterializedViewLogs>().EnsureRefreshed().FindItem("EMP", "SCOTT");
    TOraMaterializedViewLogProperties& properties = log.GetProperties();
    EXPECT_EQ(*properties.Tablespace, "LOGS");
    EXPECT_THAT(*properties.FilterColumns, ElementsAre("ENAME", "SAL"));
    // Made without logging and without new values, it is made again so.
    EXPECT_THAT(ScriptLines(log.GetCreateDDL()), testing::IsSupersetOf({"NOLOGGING", "EXCLUDING NEW VALUES;"}));
    properties.RowID = true;
    // Beside the loaded ENAME and SAL only JOB is new, so ADD (JOB) is sent; adding a column that
    // is already logged would be refused by the server.
    properties.FilterColumns = QStringList{"ENAME", "JOB", "SAL"};
    log.ApplyChanges();
    EXPECT_THAT(Executed(), ElementsAre("ALTER MATERIALIZED VIEW LOG FORCE ON SCOTT.EMP ADD ROWID",
                                        "ALTER MATERIALIZED VIEW LOG FORCE ON SCOTT.EMP ADD (JOB)"));

    // Each option changed alone is sent alone.
    const std::pair<void (*)(TOraMaterializedViewLogProperties&), const char*> changes[] = {
        {[](auto& p) { p.Cache = true; }, "ALTER MATERIALIZED VIEW LOG ON SCOTT.EMP CACHE"},
        {[](auto& p) { p.Logging = true; }, "ALTER MATERIALIZED VIEW LOG ON SCOTT.EMP LOGGING"},
        {[](auto& p) { p.NewValues = LogNewValues::Including; },
         "ALTER MATERIALIZED VIEW LOG ON SCOTT.EMP INCLUDING NEW VALUES"},
        // and each is switched off again as it was switched on.
        {[](auto& p) { p.Cache = false; }, "ALTER MATERIALIZED VIEW LOG ON SCOTT.EMP NOCACHE"},
        {[](auto& p) { p.Logging = false; }, "ALTER MATERIALIZED VIEW LOG ON SCOTT.EMP NOLOGGING"},
        {[](auto& p) { p.NewValues = LogNewValues::Excluding; },
         "ALTER MATERIALIZED VIEW LOG ON SCOTT.EMP EXCLUDING NEW VALUES"},
        {[](auto& p) { p.Sequence = true; }, "ALTER MATERIALIZED VIEW LOG FORCE ON SCOTT.EMP ADD SEQUENCE"},
    };
    for (const auto& [change, statement] : changes) {
        // Executed() keeps growing through the loop, so its size is noted and only what comes
        // after it is compared.
        const qsizetype before = Executed().size();
        // The changes build on each other: NOCACHE, for one, can only be sent because an earlier
        // pass has switched the cache on. Their order therefore matters.
        change(properties);
        log.ApplyChanges();
        EXPECT_THAT(Executed().mid(before), ElementsAre(statement));
    }
    // A log stays in the tablespace where it was made, whatever storage it is given.
    properties.PhysicalAttributes.PctFree = "20";
    // Built but not sent, since the text is all that is checked.
    const QString alter = log.BuildAlterDDL();
    EXPECT_TRUE(alter.contains("PCTFREE 20") && !alter.contains("TABLESPACE")) << alter.toStdString();

    // Without the catalog role the filter columns are read all the same.
    ReconnectAsPlainUser();
    TOraMaterializedViewLog& own = *Database.Get<TOraMaterializedViewLogs>().EnsureRefreshed().FindItem("EMP", "HR");
    EXPECT_THAT(*own.GetProperties().FilterColumns, ElementsAre("X"));
    // The clause names PRIMARY KEY although the log was created WITH (X) alone.
    EXPECT_THAT(own.GetCreateDDL(), Contains("WITH PRIMARY KEY (X)"));
}

// An addition must count as done once it has been cleared, or each later ALTER would ask for the
// object identifiers again.
TEST_F(MaterializedViews, ALogAddsObjectIdentifiersOnceAndNotWithEachLaterChange)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW LOG ON EMP WITH PRIMARY KEY");
    TOraMaterializedViewLog& log = *Database.Get<TOraMaterializedViewLogs>().EnsureRefreshed().FindItem("EMP", "SCOTT");
    TOraMaterializedViewLogProperties& properties = log.GetProperties();
    properties.ObjectID = true;
    EXPECT_THAT(ScriptLines(log.BuildAlterDDL()),
                ElementsAre("ALTER MATERIALIZED VIEW LOG FORCE ON SCOTT.EMP", "ADD OBJECT ID;"));
    // Takes the present values as the unchanged state without sending anything, so ObjectID stays
    // true but is no longer a change.
    log.ClearModifications();
    properties.Cache = true;
    // FORCE goes with an addition; a change of the cache is written without it.
    EXPECT_THAT(ScriptLines(log.BuildAlterDDL()), ElementsAre("ALTER MATERIALIZED VIEW LOG ON SCOTT.EMP", "CACHE;"));
    EXPECT_THAT(ScriptLines(log.GetCreateDDL()), testing::Contains("CACHE"));
}

// Some properties of a materialized view are not its own but are read from the table that holds
// its rows and from that table's index.
TEST_F(MaterializedViews, ReadTheOrganizationCompressionAndIndexOfTheirTable)
{
    // The two updates stand in for features of the tables: M is marked as index-organized and C as
    // compressed, each to be read into its own view.
    Sandbox.Execute("CREATE MATERIALIZED VIEW M AS SELECT DEPTNO FROM DEPT; CREATE INDEX M_I ON M (DEPTNO);"
                    "CREATE MATERIALIZED VIEW C AS SELECT DEPTNO FROM DEPT;"
                    "UPDATE DBA_TABLES SET IOT_TYPE = 'IOT' WHERE TABLE_NAME = 'M';"
                    "UPDATE DBA_TABLES SET COMPRESSION = 'ENABLED' WHERE TABLE_NAME = 'C'");
    const TOraMaterializedViewProperties& iot =
        Database.Get<TOraMaterializedViews>().FindItem("M", "SCOTT")->GetProperties();
    EXPECT_EQ(*iot.Organization, TableOrganization::Index);
    EXPECT_EQ(*iot.IndexUsage, MViewIndexUsage::Index);
    // The name comes from the index created on the view's table, as the CREATE of the view names
    // none.
    EXPECT_EQ(*iot.IndexName, "M_I");
    const TOraMaterializedViewProperties& compressed =
        Database.Get<TOraMaterializedViews>().FindItem("C", "SCOTT")->GetProperties();
    EXPECT_EQ(*compressed.Organization, TableOrganization::None);
    EXPECT_EQ(*compressed.Compression, CompressionOption::Compress);
}

// The same dictionary is read on three releases. The index usage is known on all of them, the
// comment and the compression from 10.0 on.
TEST_F(MaterializedViews, ReadTheirIndexUsageFromRelease9AndTheirCommentAndCompressionFrom10)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW C AS SELECT DEPTNO FROM DEPT; COMMENT ON MATERIALIZED VIEW C IS 'Copy';"
                    "UPDATE DBA_TABLES SET COMPRESSION = 'ENABLED' WHERE TABLE_NAME = 'C'");
    for (const auto& [release, since10] : {std::pair{"9.0", false}, {"9.2", false}, {"10.0", true}}) {
        SCOPED_TRACE(release);
        ReconnectTo(release);
        TOraMaterializedView* listed = Database.Get<TOraMaterializedViews>().FindItem("C", "SCOTT");
        ASSERT_TRUE(listed);
        TOraMaterializedView& view = *listed;
        EXPECT_EQ(view.GetObjectType(), "MATERIALIZED VIEW");
        // Exactly one statement in the journal may hold this condition, so finding the view and
        // asking for its type must not repeat the query.
        EXPECT_EQ(Sandbox.Journal().filter("TRIM(O.OBJECT_TYPE) = 'MATERIALIZED VIEW'").size(), 1);
        const TOraMaterializedViewProperties& properties = view.GetProperties();
        EXPECT_EQ(*properties.IndexUsage, MViewIndexUsage::Index);
        // On 9.x the table's ENABLED is not taken over, and the property says NotStated, which is
        // not the same as saying that the view is uncompressed.
        EXPECT_EQ(*properties.Compression, since10 ? CompressionOption::Compress : CompressionOption::NotStated);
        EXPECT_EQ(view.GetComment(), since10 ? "Copy" : "");
    }
}

// Options that do not fit an index-organized view are left out of its script but stay in its
// properties.
TEST_F(MaterializedViews, AnIndexOrganizedViewStatesNoTableOptions)
{
    Database.ShowStorageParameters = false;
    TOraMaterializedView& view = Database.Get<TOraMaterializedViews>().AddNewItem("M", "SCOTT");
    TOraMaterializedViewProperties& properties = view.GetProperties();
    properties.Query = "SELECT DEPTNO FROM DEPT";
    properties.Cache = true;
    properties.Compression = CompressionOption::Compress;
    properties.Organization = TableOrganization::Index;
    // The index holds the rows: cache and compression are its own.
    EXPECT_THAT(ScriptLines(view.GetCreateDDL()),
                ElementsAre("CREATE MATERIALIZED VIEW SCOTT.M", "ORGANIZATION INDEX", "AS SELECT DEPTNO FROM DEPT;"));
    // The values set above are untouched, so COMPRESS and CACHE come back as soon as the
    // organization allows them.
    properties.Organization = TableOrganization::None;
    EXPECT_THAT(ScriptLines(view.GetCreateDDL()),
                ElementsAre("CREATE MATERIALIZED VIEW SCOTT.M", "COMPRESS", "CACHE", "AS SELECT DEPTNO FROM DEPT;"));
}

// Each case combines a master segment, a local segment and a use of constraints, and checks the
// lines that come of them.
TEST_F(MaterializedViews, WriteTheRollbackSegmentsAndConstraintsOfTheirRefresh)
{
    using enum RollbackSegmentChoice;
    struct Case {
        RollbackSegmentChoice Master;
        RollbackSegmentChoice Local;
        MViewConstraints Constraints;
        QStringList Lines;
        // Placed last and given a default so that the cases can omit it; the final one passes an
        // empty name.
        QString MasterName = "Big rb";
    };
    // What follows FORCE ON DEMAND, before an updatable view's query.
    const Case cases[] = {
        {Default, None, MViewConstraints::None, {"USING", "DEFAULT MASTER ROLLBACK SEGMENT"}},
        {None,
         Default,
         MViewConstraints::Enforced,
         {"USING", "DEFAULT LOCAL ROLLBACK SEGMENT", "USING ENFORCED CONSTRAINTS"}},
        {Named,
         Named,
         MViewConstraints::Trusted,
         {"USING", "MASTER ROLLBACK SEGMENT \"Big rb\"", "LOCAL ROLLBACK SEGMENT RB2", "USING TRUSTED CONSTRAINTS"}},
        {Default,
         Named,
         MViewConstraints::None,
         {"USING", "DEFAULT MASTER ROLLBACK SEGMENT", "LOCAL ROLLBACK SEGMENT RB2"}},
        // A segment to be named that was given no name is left out.
        {Named, None, MViewConstraints::None, {}, ""},
    };
    for (const auto& [master, local, constraints, lines, masterName] : cases) {
        TOraMaterializedView& view = Database.Get<TOraMaterializedViews>().AddNewItem("M", "SCOTT");
        TOraMaterializedViewProperties& properties = view.GetProperties();
        properties.Query = "SELECT DEPTNO FROM DEPT";
        properties.Updatable = true;
        TOraMaterializedViewRefreshOptions& refresh = properties.RefreshOptions;
        // Force and OnDemand are the same in every case, since the line ON DEMAND is what the
        // check below starts from.
        refresh.RefreshMethod = MViewRefreshMethod::Force;
        refresh.RefreshMode = MViewRefreshMode::OnDemand;
        refresh.MasterRollbackSegmentKind = master;
        refresh.MasterRollbackSegment = masterName;
        refresh.LocalRollbackSegmentKind = local;
        // Set in every case, even where the kind is None or Default; the name must then not be
        // written. RB2 needs no quotes, while "Big rb" does for its blank and small letters.
        refresh.LocalRollbackSegment = "RB2";
        refresh.ConstraintsUsage = constraints;
        const QStringList script = ScriptLines(view.GetCreateDDL());
        const qsizetype onDemand = script.indexOf("ON DEMAND");
        // indexOf answers -1 for a missing line, and mid(0) would then compare the whole script,
        // so the test stops here with the script as its message.
        ASSERT_GE(onDemand, 0) << script.join("\n");
        // Everything after ON DEMAND is compared. In the last case nothing may stand between it
        // and FOR UPDATE, not even the word USING.
        EXPECT_EQ(script.mid(onDemand + 1), (lines + QStringList{"FOR UPDATE", "AS SELECT DEPTNO FROM DEPT;"}))
            << script.join("\n");
        // Takes the unsent view out of the list, so that the next pass can add an M of its own.
        Database.Get<TOraMaterializedViews>().DeleteItem(view.Index(), false);
    }
}

// For each release a new log is written in full, then a log that exists is given ROWID, to see
// both statements as that release takes them.
TEST_F(MaterializedViews, ALogStatesOnlyWhatItsReleaseTakes)
{
    // Create is the whole script of a new log that asks for everything, and Addition is the ALTER
    // that adds ROWID, without its semicolon.
    struct Case {
        const char* Release;
        QStringList Create;
        const char* Addition;
    };
    // OBJECT ID, SEQUENCE and NEW VALUES came with release 9, and FORCE, which lets an addition already made pass,
    // with release 10.
    const Case cases[] = {
        {"8.1.7",
         {"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT", "TABLESPACE \"Logs 1\"", "LOGGING", "NOCACHE",
          "WITH ROWID, PRIMARY KEY;"},
         "ALTER MATERIALIZED VIEW LOG ON SCOTT.DEPT ADD ROWID"},
        {"9.0",
         {"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT", "TABLESPACE \"Logs 1\"", "LOGGING", "NOCACHE",
          "WITH OBJECT ID, ROWID, PRIMARY KEY, SEQUENCE", "EXCLUDING NEW VALUES;"},
         "ALTER MATERIALIZED VIEW LOG ON SCOTT.DEPT ADD ROWID"},
        {"9.2",
         {"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT", "TABLESPACE \"Logs 1\"", "LOGGING", "NOCACHE",
          "WITH OBJECT ID, ROWID, PRIMARY KEY, SEQUENCE", "EXCLUDING NEW VALUES;"},
         "ALTER MATERIALIZED VIEW LOG ON SCOTT.DEPT ADD ROWID"},
        {"10.0",
         {"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT", "TABLESPACE \"Logs 1\"", "LOGGING", "NOCACHE",
          "WITH OBJECT ID, ROWID, PRIMARY KEY, SEQUENCE", "EXCLUDING NEW VALUES;"},
         "ALTER MATERIALIZED VIEW LOG FORCE ON SCOTT.DEPT ADD ROWID"},
        {"10.2",
         {"CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT", "TABLESPACE \"Logs 1\"", "LOGGING", "NOCACHE",
          "WITH OBJECT ID, ROWID, PRIMARY KEY, SEQUENCE", "EXCLUDING NEW VALUES;"},
         "ALTER MATERIALIZED VIEW LOG FORCE ON SCOTT.DEPT ADD ROWID"},
    };
    for (const auto& [release, create, addition] : cases) {
        ReconnectTo(release);
        TOraMaterializedViewLogs& logs = Database.Get<TOraMaterializedViewLogs>();
        TOraMaterializedViewLog& fresh = logs.AddNewItem("DEPT", "SCOTT");
        TOraMaterializedViewLogProperties& wanted = fresh.GetProperties();
        wanted.Tablespace = "Logs 1";
        // All four are asked for on every release, and the script leaves out what the release
        // lacks: 8.1.7 writes WITH ROWID, PRIMARY KEY and drops the other two without an error.
        wanted.ObjectID = wanted.RowID = wanted.PrimaryKey = wanted.Sequence = true;
        wanted.NewValues = LogNewValues::Excluding;
        EXPECT_EQ(ScriptLines(fresh.GetCreateDDL()), create) << release;
        // The unsent log has to go before the real one on DEPT is created, or the lookup by the
        // same name could find the wrong one.
        logs.DeleteItem(fresh.Index(), false);

        Sandbox.Execute("CREATE MATERIALIZED VIEW LOG ON DEPT WITH PRIMARY KEY");
        TOraMaterializedViewLog& log = *logs.EnsureRefreshed().FindItem("DEPT", "SCOTT");
        // The two sides are equal when 8.1.7 has asked a view named _SNAPSHOT_LOGS and the later
        // releases have not.
        EXPECT_EQ(Sandbox.Journal().filter("_SNAPSHOT_LOGS").isEmpty(), QString(release) != u"8.1.7") << release;
        log.GetProperties().RowID = true;
        EXPECT_EQ(log.BuildAlterDDL().simplified(), addition + QString(";")) << release;
        // Leaves DEPT without a log, so that the next release can create it again.
        Sandbox.Execute("DROP MATERIALIZED VIEW LOG ON DEPT");
    }
}

// The dictionary is edited to hold two odd values, and the view must read both in the sense the
// server gives them.
TEST_F(MaterializedViews, ReadANeverRefreshedViewAndATableThatStatesNoLogging)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW M REFRESH FAST ON DEMAND AS SELECT DEPTNO FROM DEPT");
    // The server says NEVER in the mode of a view that it never refreshes, whatever its type; a table of parts
    // states no logging of its own, and is logged.
    Sandbox.Execute("UPDATE DBA_SNAPSHOTS SET REFRESH_MODE = 'NEVER' WHERE NAME = 'M'");
    Sandbox.Execute("UPDATE DBA_TABLES SET LOGGING = NULL WHERE TABLE_NAME = 'M'");
    TOraMaterializedView& view = *Database.Get<TOraMaterializedViews>().FindItem("M", "SCOTT");
    const TOraMaterializedViewProperties& properties = view.GetProperties();
    // The type says FAST and the mode says NEVER; the mode wins, and the script must then not
    // mention FAST at all.
    EXPECT_EQ(*properties.RefreshOptions.RefreshMethod, MViewRefreshMethod::Never);
    EXPECT_TRUE(properties.Logging);
    const QStringList script = ScriptLines(view.GetCreateDDL());
    EXPECT_THAT(script, Contains("NEVER REFRESH"));
    EXPECT_THAT(script, testing::Not(Contains("FAST")));
}

// N_I is created on the table by hand. It must not be taken for the view's own index, as that
// would turn USING NO INDEX into USING INDEX in the script.
TEST_F(MaterializedViews, AViewMadeWithoutAnIndexStaysSoWhenItsTableIsGivenOne)
{
    Sandbox.Execute(
        "CREATE MATERIALIZED VIEW N USING NO INDEX AS SELECT DEPTNO FROM DEPT; CREATE INDEX N_I ON N (DEPTNO)");
    TOraMaterializedView& view = *Database.Get<TOraMaterializedViews>().FindItem("N", "SCOTT");
    EXPECT_EQ(*view.GetProperties().IndexUsage, MViewIndexUsage::NoIndex);
    EXPECT_TRUE(view.GetCreateDDL().contains("\r\nUSING\r\nNO\r\nINDEX\r\n")) << view.GetCreateDDL();
}

// The dictionary may say 1 for the transaction entries, but the scripts of the view and of the log
// both state INITRANS 2.
TEST_F(MaterializedViews, ATableOfOneTransactionEntryIsWrittenWithTwo)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW P AS SELECT DEPTNO FROM DEPT; CREATE MATERIALIZED VIEW LOG ON DEPT");
    Sandbox.Execute("UPDATE DBA_TABLES SET INI_TRANS = 1 WHERE TABLE_NAME IN ('P', 'DEPT')");
    TOraMaterializedView& view = *Database.Get<TOraMaterializedViews>().FindItem("P", "SCOTT");
    EXPECT_THAT(ScriptLines(view.GetCreateDDL()), Contains("INITRANS 2"));
    TOraMaterializedViewLog& log =
        *Database.Get<TOraMaterializedViewLogs>().EnsureRefreshed().FindItem("DEPT", "SCOTT");
    EXPECT_THAT(ScriptLines(log.GetCreateDDL()), Contains("INITRANS 2"));
}

// A copy must write the same script as its source, and each changed option of a view must become
// an ALTER of its own.
TEST_F(MaterializedViews, AlterEachTableOptionByAStatementOfItsOwnAndAreCopiedWhole)
{
    Sandbox.Execute("CREATE MATERIALIZED VIEW MV REFRESH COMPLETE AS SELECT * FROM DEPT;");
    Reconnect();
    Database.ShowStorageParameters = true;
    auto& views = Database.Get<TOraMaterializedViews>();
    TOraMaterializedView& view = *views.FindItem("MV", "SCOTT");
    {
        // The copy is added without a name, so Assign has to bring the name as well for the two
        // scripts to be equal. It lives in this block alone, before the options of the view are
        // changed.
        TemporaryItem copy(views.AddNewItem());
        copy->Assign(view);
        EXPECT_EQ(copy->GetCreateDDL(), view.GetCreateDDL());
    }
    TOraMaterializedViewProperties& options = view.GetProperties();
    options.PhysicalAttributes.PctFree = "20";
    options.Compression = CompressionOption::Compress;
    options.ParallelParameters.Mode = ParallelMode::Parallel;
    options.ParallelParameters.Degree = "4";
    options.Logging = false;
    options.Cache = true;
    options.QueryRewrite = MViewRewrite::Enable;
    const QString head = "ALTER MATERIALIZED VIEW SCOTT.MV\r\n";
    // Six ALTER statements are expected, parted by blank lines, in the fixed order of storage,
    // compression, degree, logging, cache and query rewrite. QueryRewrite was set last and
    // Compression before Logging, but the order comes from the builder.
    EXPECT_EQ(view.BuildAlterDDL(), head + "PCTFREE 20;\r\n\r\n" + head + "COMPRESS;\r\n\r\n" + head
                                        + "PARALLEL 4;\r\n\r\n" + head + "NOLOGGING;\r\n\r\n" + head + "CACHE;\r\n\r\n"
                                        + head + "ENABLE\r\nQUERY REWRITE;");
    // Drops all six changes, so that the comment set next is the one thing left to state.
    view.DiscardChanges();
    // A comment alone is stated as one.
    view.SetComment("Departments");
    EXPECT_EQ(view.BuildAlterDDL(), "COMMENT ON MATERIALIZED VIEW SCOTT.MV IS 'Departments';");
    // Before release 9 the dictionary calls it a snapshot.
    EXPECT_EQ(view.GetObjectType(), "MATERIALIZED VIEW");
    ReconnectTo("8.1.7");
    EXPECT_EQ(views.FindItem("MV", "SCOTT")->GetObjectType(), "SNAPSHOT");
}

// The comment of a view is written with COMMENT ON TABLE, which Oracle uses for tables and views
// alike, and the view itself is not replaced for it.
TEST_F(Views, StateALoneCommentChangeAsAComment)
{
    TOraView& view = *Database.Get<TOraViews>().FindItem("EMP_DEPT", "SCOTT");
    view.SetComment("Who works where");
    EXPECT_EQ(view.BuildAlterDDL(), "COMMENT ON TABLE SCOTT.EMP_DEPT IS 'Who works where';");
}

// The rename is addressed to the old name, so the item has to remember EMP_ENAME_IX after SetName
// until the change is applied.
TEST_F(Indexes, AreRenamedByAStatementOfTheirOwn)
{
    TOraIndex& index = *Database.Get<TOraTables>().FindItem("EMP", "SCOTT")->GetIndexes().FindItem("EMP_ENAME_IX");
    index.SetName("EMP_NAME_IX");
    EXPECT_EQ(index.BuildAlterDDL(), "ALTER INDEX SCOTT.EMP_ENAME_IX\r\n  RENAME TO EMP_NAME_IX;");
    index.ApplyChanges();
    // Asks the dictionary and not the item, which already bears the new name whether or not the
    // statement took effect.
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_INDEXES WHERE INDEX_NAME = 'EMP_NAME_IX'", "SYS"), "1");
}

} // namespace
} // namespace quillon::test
