/*
 * Drives the editors of rollback segments and redo log groups, and the storage frames of several
 * other kinds, through their windows and compares the SQL with exact statements. A test gets a
 * driver from New or Open, sets fields by their object names, clicks aCompile and reads the
 * journal with Executed(). That journal grows until it is cleared, so a check of the whole list
 * holds only if nothing was sent before it. A few checks call the functions that read typed sizes,
 * counts and paths directly.
 */
#include "controls/editors/spin_edit.h"
#include "editors/storage/physical_attributes_frame.h"
#include "editors/storage/redo_log_group_editor.h"
#include "editors/storage/rollback_segment_editor.h"
#include "editors/support/editor_test.h"
#include "metadata/support/grammar.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;

using StorageEditors = TEditorTest;

TEST_F(StorageEditors, EveryStorageFrameOfANewObjectOffersTheTablespacesOfItsDatabase)
{
    Database.ShowStorageParameters = true;
    const TExplorerObject emp = Object(ObjectKind::Table, "SCOTT.EMP");
    // An index and a key are created on a table, so these two get SCOTT.EMP as parent; the other
    // kinds start from an empty one.
    const std::pair<ObjectKind, TExplorerObject> kinds[]{
        {ObjectKind::Table, {}},
        {ObjectKind::Cluster, {}},
        {ObjectKind::Index, emp},
        {ObjectKind::Key, emp},
        {ObjectKind::QueueTable, {}},
        {ObjectKind::MaterializedView, {}},
        {ObjectKind::MaterializedViewLog, {}},
    };
    for (const auto& [kind, parent] : kinds) {
        TDriver ui = New(kind, "SCOTT", parent);
        const std::string window = ui.Window().windowTitle().toStdString();
        int frames = 0;
        // findChildren goes through all levels of the window, so frames on pages that are not in
        // front are checked too.
        for (QWidget* widget : ui.Window().findChildren<QWidget*>()) {
            if (const auto* frame = dynamic_cast<const TPhysicalAttrFrame*>(widget)) {
                ++frames;
                // findText gives -1 for a text that is not in the list, so 0 or more means that
                // USERS is offered.
                EXPECT_GE(frame->cbTableSpace->findText("USERS"), 0)
                    << window << " " << frame->objectName().toStdString();
            }
        }
        // Without this count a window that has no storage frame at all would pass.
        EXPECT_GT(frames, 0) << window;
        ui.Window().close();
    }
}

TEST_F(StorageEditors, ANewRollbackSegmentTakesTheDefaultExtents)
{
    TDriver ui = New(ObjectKind::RollbackSegment);
    EXPECT_EQ(ui.Text("edName"), "ROLLBACKSEGMENT1");
    EXPECT_FALSE(ui.IsEnabled("cbOptimal"));
    // simplified() turns line breaks and runs of blanks into single spaces, so the layout of the
    // script is not compared. 54K is 55296 bytes, the size that RollbackSizeOf reads from
    // "default".
    EXPECT_EQ(DDL(ui).simplified(), "CREATE ROLLBACK SEGMENT ROLLBACKSEGMENT1 STORAGE ( INITIAL 54K NEXT 54K "
                                    "MAXEXTENTS UNLIMITED);");
    // 500 is the largest maximum written as a number here; 501 already becomes UNLIMITED. The
    // field is left at 501, which is why the next script still says UNLIMITED.
    for (const auto& [maximum, clause] : {std::pair("500", "MAXEXTENTS 500"), {"501", "MAXEXTENTS UNLIMITED"}})
        EXPECT_TRUE(DDL(ui.Set("cbMaxExtents", maximum)).contains(clause)) << maximum;
    // 1048576 bytes is 1024 * 1024 and comes out as 1M. Going online cannot be part of the CREATE,
    // so it adds an ALTER statement after it.
    ui.Set("cbTablespace", "UNDOTBS1").Set("chPublic", true).Set("chOnline", true).Set("cbNext", "1048576");
    EXPECT_EQ(DDL(ui).simplified(), "CREATE PUBLIC ROLLBACK SEGMENT ROLLBACKSEGMENT1 TABLESPACE UNDOTBS1 STORAGE ( "
                                    "INITIAL 54K NEXT 1M MAXEXTENTS UNLIMITED); ALTER ROLLBACK SEGMENT "
                                    "ROLLBACKSEGMENT1 ONLINE;");
    // The expected message has to be scripted before the click that raises it.
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Minimal number'.");
    ui.Set("cbMinExtents", "a few").Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());
    EXPECT_TRUE(IsValidOracleScript(DDL(ui.Set("cbMinExtents", "2"))));
    ui.Click("aCompile");
    // One compile sends both statements of the script: the CREATE and the ALTER that brings the
    // segment online.
    EXPECT_EQ(Executed().size(), 2);
    EXPECT_EQ(Explored.Nodes, QStringList{"add ROLLBACKSEGMENT1"});
    // Once created, the segment is edited as an existing one: the initial size is locked, and the
    // optimal size, disabled at the start of this test, opens up.
    EXPECT_FALSE(ui.IsEnabled("cbInitial"));
    EXPECT_TRUE(ui.IsEnabled("cbOptimal"));
    EXPECT_TRUE(ui.IsChecked("chOnline"));
}

TEST_F(StorageEditors, AnExistingRollbackSegmentChangesOnlyItsStateAndLaterExtents)
{
    TDriver ui = Open(ObjectKind::RollbackSegment, "_SYSSMU1$");
    EXPECT_EQ(ui.Text("cbInitial"), "114688");
    EXPECT_EQ(ui.Text("cbOptimal"), "0");
    EXPECT_FALSE(ui.IsEnabled("cbInitial"));
    EXPECT_FALSE(ui.IsEnabled("cbTablespace"));
    EXPECT_FALSE(ui.IsEnabled("sbMinExtents"));
    EXPECT_TRUE(ui.IsEnabled("sbMaxExtents"));
    // With nothing changed, closing is allowed and compiling succeeds without sending a statement.
    EXPECT_TRUE(dynamic_cast<TfmRollbackSegmentView&>(ui.Window()).CloseQuery());
    EXPECT_TRUE(dynamic_cast<TfmRollbackSegmentView&>(ui.Window()).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    ui.Set("chOnline", false).Click("aCompile");
    // The name is quoted because an Oracle name that starts with an underscore is not valid
    // without quotes.
    EXPECT_THAT(Executed(), ElementsAre("ALTER ROLLBACK SEGMENT \"_SYSSMU1$\" OFFLINE"));
    // The spin button steps the maximum from its number.
    const QString maximum = ui.Text("cbMaxExtents");
    ui.Find<TSpinButton>("sbMaxExtents").stepBy(1);
    EXPECT_EQ(ui.Text("cbMaxExtents"), QString::number(maximum.toInt() + 1));
}

TEST_F(StorageEditors, EachLaterSizeOfAnExistingRollbackSegmentIsSentAsTyped)
{
    // Each case changes a single field, so the STORAGE clause must hold that one setting and no
    // other. Sizes are typed in bytes: 2097152 is 2 * 1048576 and is sent as 2M.
    const struct {
        const char* Box;
        const char* Typed;
        const char* Clause;
    } cases[] = {{"cbNext", "1048576", "NEXT 1M"},
                 {"cbOptimal", "2097152", "OPTIMAL 2M"},
                 {"cbMaxExtents", "300", "MAXEXTENTS 300"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Box);
        // ElementsAre compares the whole journal, so the statement of the previous round has to go
        // first.
        Sandbox.ClearJournal();
        TDriver ui = Open(ObjectKind::RollbackSegment, "_SYSSMU1$");
        ui.Set(test.Box, test.Typed).Click("aCompile");
        EXPECT_THAT(Executed(),
                    ElementsAre(QString("ALTER ROLLBACK SEGMENT \"_SYSSMU1$\" STORAGE ( %1)").arg(test.Clause)));
        ui.Window().close();
        // Every round opens the same segment, and Open finds its window by the object, so a window
        // left from the last round could be taken for the new one.
        DestroyAllForms();
    }
}

// Sizes are the word "default" or a plain number of bytes; a unit such as 10M is refused. Counts
// of extents ignore case and outer blanks, with 5000 standing for unlimited and -1 for the
// default.
TEST(RollbackSegmentTexts, AreReadAsTheFormCountsThem)
{
    EXPECT_EQ(RollbackSizeOf("default"), 55296);
    // This is 3 * 1024 * 1024 * 1024, more than a signed 32-bit number holds, so sizes need a
    // 64-bit type.
    EXPECT_EQ(RollbackSizeOf("3221225472"), 3221225472);
    EXPECT_EQ(RollbackSizeOf("10M"), std::nullopt);
    // The largest count of extents that fits is taken, one more is refused.
    for (const auto& [text, extents] : {std::pair<const char*, std::optional<int>>{"Unlimited", 5000},
                                        {"unlimited", 5000},
                                        {"DEFAULT", -1},
                                        {" 12 ", 12},
                                        {"2147483647", 2147483647},
                                        {"2147483648", std::nullopt},
                                        {"99999999999", std::nullopt},
                                        {"abc", std::nullopt}})
        EXPECT_EQ(RollbackExtentsOf(text), extents) << text;
}

// Redo log groups

TEST_F(StorageEditors, ANewRedoLogGroupNeedsAMemberAndJoinsItsPaths)
{
    TDriver ui = New(ObjectKind::RedoLogGroup);
    EXPECT_EQ(ui.Text("edName"), "4");
    EXPECT_EQ(ui.Text("cbFileSize"), "1");
    EXPECT_FALSE(ui.IsEnabled("chReuse"));
    // Text that is no number, and zero, fall back to 1. The last value stays in the field and
    // gives the SIZE 10M of the statement below, as 10 * 1048576 is 10485760.
    for (const auto& [typed, shown] : {std::pair("abc", "1"), {"0", "1"}, {"10485760", "10485760"}})
        EXPECT_EQ(ui.Type("cbFileSize", typed).Text("cbFileSize"), shown) << typed;
    TDialogScript dialogs;
    dialogs.ExpectMessage("There is an error in entry field 'Members'.");
    ui.Click("aCompile");
    EXPECT_EQ(Executed(), QStringList());

    auto& members = *dynamic_cast<TfmRedoLogGroupView&>(ui.Window()).tlMembers;
    // Reuse goes with the members: the last one deleted takes it away again.
    ui.Click("aAddMember");
    EXPECT_TRUE(ui.IsEnabled("chReuse"));
    ui.Click("aDeleteMember");
    EXPECT_FALSE(ui.IsEnabled("chReuse"));
    // The second click adds nothing while the first new row is still empty, hence the count of 1.
    ui.Click("aAddMember").Click("aAddMember");
    ASSERT_EQ(members.Count(), 1);
    members.PostValue(*members.Node(0), TfmRedoLogGroupView::ColFileName, "redo04a.log");
    members.PostValue(*members.Node(0), TfmRedoLogGroupView::ColDirectory, "/u01/oradata");
    ui.Click("aAddMember");
    members.PostValue(*members.Node(1), TfmRedoLogGroupView::ColFileName, "redo04'b.log");
    // This directory ends in a slash and the first one does not; the joined paths have exactly one
    // slash either way. The quote in the file name is doubled inside the SQL literal.
    members.PostValue(*members.Node(1), TfmRedoLogGroupView::ColDirectory, "/u02/");
    EXPECT_TRUE(ui.IsEnabled("chReuse"));
    ui.Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER DATABASE ADD LOGFILE GROUP 4 ( '/u01/oradata/redo04a.log', "
                                        "'/u02/redo04''b.log' ) SIZE 10M"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add 4"});
    // The size belongs to the creation of the group, so it is locked after the compile.
    EXPECT_FALSE(ui.IsEnabled("cbFileSize"));
}

TEST_F(StorageEditors, AnExistingRedoLogGroupAddsAndDropsMembers)
{
    TDriver ui = Open(ObjectKind::RedoLogGroup, "1");
    auto& members = *dynamic_cast<TfmRedoLogGroupView&>(ui.Window()).tlMembers;
    ASSERT_EQ(members.Count(), 1);
    EXPECT_EQ(members.Node(0)->Text(TfmRedoLogGroupView::ColDirectory), "/u01/oradata/");
    EXPECT_EQ(ui.Text("edStatus"), "Inactive");
    EXPECT_TRUE(dynamic_cast<TfmRedoLogGroupView&>(ui.Window()).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    ui.Click("aAddMember");
    members.PostValue(*members.Node(1), TfmRedoLogGroupView::ColFileName, "redo01b.log");
    members.PostValue(*members.Node(1), TfmRedoLogGroupView::ColDirectory, "C:\\logs\\");
    // Deleting works on the focused row, so the focus is put on the old member, not the one just
    // typed.
    members.SetFocusedNode(members.Node(0));
    ui.Click("aDeleteMember").Click("aCompile");
    // The drop is sent before the add, although the new member was typed first. Backslashes in the
    // directory become forward slashes.
    EXPECT_THAT(Executed(), ElementsAre("ALTER DATABASE DROP LOGFILE MEMBER '/u01/oradata/redo01.log'",
                                        "ALTER DATABASE ADD LOGFILE MEMBER 'C:/logs/redo01b.log' TO GROUP 1"));
    // An empty directory leaves the bare file name, with no slash in front.
    EXPECT_EQ(JoinMemberPath("", "a.log"), "a.log");
    // 53248 is 52 * 1024, a different default from the 55296 of rollback segments.
    EXPECT_EQ(RedoLogSizeOf("DEFAULT"), 53248);
}

// Every kind of this folder and of security/

TEST_F(StorageEditors, EachKindIsCreatedOpenedAndDroppedAsTheExplorerDropsIt)
{
    Prepare({"CREATE USER BOB IDENTIFIED BY x", "CREATE ROLE CLERKS", "CREATE PROFILE CLERK LIMIT IDLE_TIME 30",
             "CREATE CONTEXT SALES_CONTEXT USING SCOTT.EMP_ADMIN", "CREATE ROLLBACK SEGMENT RB1",
             "ALTER DATABASE ADD LOGFILE GROUP 7 ('/u01/redo07.log') SIZE 1M",
             "CREATE TABLESPACE TS9 DATAFILE '/u01/ts9.dbf' SIZE 1M"});
    // Oracle drops a rollback segment only when it is offline, so that kind expects two statements
    // in this order.
    for (const auto& [kind, name, drop] :
         {std::tuple(ObjectKind::User, "BOB", QStringList{"DROP USER BOB"}),
          {ObjectKind::Role, "CLERKS", QStringList{"DROP ROLE CLERKS"}},
          {ObjectKind::Profile, "CLERK", QStringList{"DROP PROFILE CLERK"}},
          {ObjectKind::Context, "SALES_CONTEXT", QStringList{"DROP CONTEXT SALES_CONTEXT"}},
          {ObjectKind::RollbackSegment, "RB1",
           QStringList{"ALTER ROLLBACK SEGMENT RB1 OFFLINE", "DROP ROLLBACK SEGMENT RB1"}},
          {ObjectKind::RedoLogGroup, "7", QStringList{"ALTER DATABASE DROP LOGFILE GROUP 7"}},
          {ObjectKind::Tablespace, "TS9", QStringList{"DROP TABLESPACE TS9"}}}) {
        TDriver ui = Open(kind, name);
        EXPECT_TRUE(dynamic_cast<TfmBaseDBObject&>(ui.Window()).CloseQuery()) << name;
        ui.Window().close();
        TOraCollectionItemBase* item = Object(kind, name).FindMetaObject();
        // The lines below use the item at once, so the test has to stop here if it is not found.
        ASSERT_TRUE(item) << name;
        TOraCollectionBase& items = item->GetOwnerCollection();
        items.DeleteItem(item->Index(), true);
        items.GetOwnerObject().ApplyChanges();
        EXPECT_EQ(Executed(), drop);
        // The object is looked up again by name, because the drop may have destroyed the item.
        EXPECT_EQ(Object(kind, name).FindMetaObject(), nullptr) << name;
        // An empty list runs no statement but still empties the journal, so the next kind is
        // compared with its own drop alone.
        Prepare({});
    }
}

using GalleryEditors = TEditorTest;

TEST_F(GalleryEditors, RollbackSegment)
{
    // The driver is a temporary that lasts until the end of the statement, long enough for its
    // window to be sized and saved.
    SavePages(Sized(Open(ObjectKind::RollbackSegment, "_SYSSMU1$").Window()), "editors-rollback-segment");
    SavePages(Sized(Open(ObjectKind::RedoLogGroup, "2").Window()), "editors-redo-log-group");
}

} // namespace
} // namespace quillon::test
