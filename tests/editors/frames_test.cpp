/*
 * Drives the shared frames and dialogs of the object editors through their own widgets, then
 * checks the SQL that results, what the widgets show and which questions are asked. A small table
 * editor, opened on SCOTT.DEPT, carries a storage frame, a field list and an explorer tree, while
 * tests of real editors go through Open, New or the class factory. The usual path is to prepare
 * the schema, open a window, act on it through a TDriver and read back Executed() or Sent().
 * Executed() keeps growing within a test, whereas Sent() hands over what came since it was last
 * called. Expected dialogs and file pickers are scripted before the action that opens them, and a
 * server release or a setting is put in place before the window that depends on it is made.
 */
#include "controls/core/widget_tree.h"
#include "controls/support/picker_script.h"
#include "editors/columns/field_dialog.h"
#include "editors/dependencies/dependency_frame.h"
#include "editors/framework/action_captions.h"
#include "editors/framework/compile_dialog.h"
#include "editors/framework/date_expression_edit.h"
#include "editors/framework/explorer_window.h"
#include "editors/framework/object_editor.h"
#include "editors/framework/select_object_dialog.h"
#include "editors/framework/sub_object_frame.h"
#include "editors/materialized_views/materialized_view_editor.h"
#include "editors/permissions/permissions_frame.h"
#include "editors/storage/physical_attributes_frame.h"
#include "editors/support/editor_test.h"
#include "editors/views/new_view_dialog.h"
#include "foundation/captions.h"
#include "metadata/security/role.h"
#include "metadata/security/user.h"
#include "metadata/tables/table.h"
#include "oracle/script.h"
#include "settings/app_settings.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

namespace quillon::test {
namespace {

using testing::ElementsAre;

// A field list reduced to what its base frame supplies, so that the tests exercise the base:
// dropping, renaming, describing and refreshing.
class TSampleFieldsFrame : public TSubObjFrame {
public:
    explicit TSampleFieldsFrame(QWidget* parent = nullptr) : TSubObjFrame(parent)
    {
        // No columns are asked for beyond those of the base, and GetRowValues returns an empty
        // list to match. The name still stands in column 0 and the description in column 1, where
        // the tests read them.
        SetColumns({});
        // The sub-object test renames LOC through this command, so it has to be on show here.
        aRename->setVisible(true);
    }
    // Decides which collection of the table is listed. The change that the explorer receives after
    // a rename or a drop carries the same kind as its SubKind.
    CollectionKind GetSubObjectKind() const override { return CollectionKind::Fields; }
    QVariantList GetRowValues(TOraCollectionItemBase&) override { return {}; }
};

/// The least that puts a table on all of the framework's pages.
class TfmSampleTable : public TObjectEditor<TOraTable, TfmBaseDBDependObjWExpl> {
public:
    // Lays the storage frame over the whole object page and gives the field list a page of its
    // own; the remaining pages, such as the description, the DDL, the permissions and the
    // dependencies, come from the base classes.
    TfmSampleTable()
    {
        Lay(paObject, Column{frmStorage, Stretch{}});
        AddSubObjectPage(tsFields, frmFields);
        // Passes an edit in the storage frame on to the editor's modified flag. Loading must not
        // leave that flag set: the tests expect an editor that has just been opened to be
        // unmodified.
        frmStorage->OnChanged.Subscribe(this, [this] { SetModified(true); });
    }

    // Fills the storage frame from the table. The database is set before the values are loaded,
    // because its release decides which compression group the frame shows, and the load selects a
    // row in that group.
    void LoadItem(TOraTable& table) override
    {
        frmStorage->SetDatabase(&GetDatabase());
        frmStorage->LoadFromAttributes(table.GetProperties().PhysicalAttributes);
        // The table is already on the server, so what can be chosen only at creation is closed.
        // With no other restriction these are the free lists and their groups, as the table of
        // restrictions further down spells out.
        frmStorage->RestrictForExisting(true);
    }
    // The way back from LoadItem: the frame is written into the same attributes that it was read
    // from. Boxes that nobody touched give back what they were loaded with, so the ALTER names the
    // difference alone, for example PCTFREE 25.
    void StoreItem(TOraTable& table) override
    {
        frmStorage->SaveToAttributes(table.GetProperties().PhysicalAttributes);
    }
    // Adds two folders in a fixed order that the tests rely on: Node(0) is Keys, which stays
    // empty, and Node(1) is Fields. The second cell of a field, "NUMBER", is what the tree shows
    // as the suffix "[NUMBER]".
    void FillExplorerTree() override
    {
        ++Fills;
        tlExplorerTree->Add({"Keys"}, ObjectKind::KeysFolder);
        TTreeNode* group = tlExplorerTree->Add({"Fields"}, ObjectKind::FieldsFolder);
        // mid with a length of -1 takes the whole list, so a negative Shown lists all the names.
        // With Shown at 2 the fields of DEPT become DEPTNO and DNAME, and LOC is gone from the
        // tree.
        for (const QString& name : EditedItem().GetSubCollection(CollectionKind::Fields)->GetNameList().mid(0, Shown))
            group->Add({name, "NUMBER"}, ObjectKind::Field);
    }
    // Goes up by one with each fill of the tree, so that a test can compare the count before and
    // after an action and tell a single fill from none or two.
    int Fills = 0;
    /// How many fields the tree lists; all of them when negative.
    int Shown = -1;

    CONTROL(TPhysicalAttrFrame, frmStorage);
    CONTROL(TTabSheet, tsFields, "Fields");
    CONTROL(TSampleFieldsFrame, frmFields);
};

// Gives each test a table with a dependent view and two grantees of different nature: the user
// ANN, who can hold the grant option, and the role CLERKS, which cannot.
class EditorFrames : public TEditorTest {
protected:
    EditorFrames()
    {
        // Statements run by Prepare do not show up in Executed(): tests that send nothing
        // themselves expect that list to be empty even though these three ran first.
        Prepare({"CREATE VIEW SCOTT.DEPT_NAMES AS SELECT DNAME FROM SCOTT.DEPT", "CREATE USER ANN IDENTIFIED BY x",
                 "CREATE ROLE CLERKS"});
    }
    // Opens the sample editor on SCOTT.DEPT. Its three columns, DEPTNO, DNAME and LOC, are what
    // the tests mean by rows 0, 1 and 2 of a field list.
    TfmSampleTable& OpenDept() { return *ShowEditor<TfmSampleTable>(Object(ObjectKind::Table, "SCOTT.DEPT")); }

    /// The texts of every entry among the objects that depend on SCOTT.DEPT, with the schemas restricted to SCOTT.
    QStringList DependentsSeenWithinScott()
    {
        // The restriction is set before the editor opens, since the dependencies are read when
        // their page is shown.
        Database.SchemasRestricted = true;
        Database.SchemasRestrictionList = QStringList{"SCOTT"};
        TDriver ui(OpenDept());
        auto& frame = ui.OpenPage("tsDependencies").Find<TDependencyFrame>("DependenciesFrame");
        // Loading goes on after the page has opened, so the list may be read only once it has
        // ended. The ASSERT macros need a function that returns nothing; this one returns a list,
        // hence the recorded failure and the empty result.
        if (!WaitFor([&] { return !frame.IsLoading(); })) {
            ADD_FAILURE() << "the dependencies are still loading";
            return {};
        }
        QStringList texts;
        for (const TTreeNode* node : frame.tlOnObj->AllNodes())
            texts << node->Text();
        return texts;
    }
};

// Needs no database and so no fixture: a caption follows from the action, the kind and the name
// alone. The texts are written out in full because quotes and trailing dots differ from kind to
// kind.
TEST(ActionCaptions, FollowTheWordingOfEachKind)
{
    using enum ObjectAction;
    // Kinds without wording of their own fall back on a general text: editing a Schema gives "Edit
    // Object" and the grants of an Index give "Grants...". An action value that has no caption, as
    // in the last row, gives an empty text.
    const std::tuple<ObjectAction, ObjectKind, const char*> cases[]{
        {New, ObjectKind::Table, "New Table..."},
        {New, ObjectKind::UniqueKey, "New Primary/Unique Key"},
        {Edit, ObjectKind::Field, "Edit Field \"X\"..."},
        {Drop, ObjectKind::Index, "Drop Index \"X\""},
        {Rename, ObjectKind::Queue, "Rename Queue \"X\""},
        {Rename, ObjectKind::QueueTable, "Rename Queue Table \"X\""},
        {Rename, ObjectKind::SchedulerProgram, "Rename Scheduler Program \"X\"..."},
        {Rename, ObjectKind::Schema, "Rename Schema \"X\"..."},
        {Edit, ObjectKind::Schema, "Edit Object"},
        {Grants, ObjectKind::Table, "Grants for Table '\"X\"'"},
        {Grants, ObjectKind::Index, "Grants..."},
        {Grants, ObjectKind::Sequence, "Grants for Sequence \"X\""},
        {Duplicate, ObjectKind::View, "Duplicate View 'X'..."},
        // Every kind of report is worded as a report.
        {Drop, ObjectKind::FileReport, "Drop Report \"X\"..."},
        {Drop, ObjectKind::DatabaseReport, "Drop Report \"X\"..."},
        {ObjectAction(8), ObjectKind::View, ""}};
    for (const auto& [action, kind, caption] : cases)
        EXPECT_EQ(GetObjectActionCaption(action, kind, "X"), caption);
    // Without a name the caption names only the kind.
    const std::tuple<ObjectAction, ObjectKind, const char*> unnamed[]{
        {Duplicate, ObjectKind::Table, "Duplicate Table..."},
        {New, ObjectKind::View, "New View..."},
        {Properties, ObjectKind::Table, "Table Properties"},
        {Properties, ObjectKind::ConnectedDatabase, "Database Properties..."},
        {Properties, ObjectKind::DisconnectedDatabase, "Database Properties..."},
        {Properties, ObjectKind::Index, "Object Properties..."}};
    // The name is passed empty here. The quotes around it must go as well, so duplicating a Table
    // reads "Duplicate Table..." and not "Duplicate Table ''...".
    for (const auto& [action, kind, caption] : unnamed)
        EXPECT_EQ(GetObjectActionCaption(action, kind, {}), caption);
    // The commands of a table's lists name what they export or switch.
    const std::tuple<CollectionKind, const char*, const char*> lists[]{
        {CollectionKind::Indexes, "Export indices from \"T\"", ""},
        {CollectionKind::Fields, "Export fields from \"T\"", ""},
        {CollectionKind::ForeignKeys, "Export foreign keys from \"T\"", "Disable Foreign Key \"T\""},
        {CollectionKind::Triggers, "Export triggers from \"T\"", "Disable Trigger \"T\""},
        {CollectionKind::Checks, "Export checks from \"T\"", "Disable Check \"T\""},
        {CollectionKind::UniqueKeys, "Export primary/unique keys from \"T\"", "Disable Key \"T\""}};
    // An empty third value means that the list can be exported but not switched: indexes and
    // fields have no command to enable or disable them. The exported caption is added to the
    // message to tell which row failed.
    for (const auto& [kind, exported, disabled] : lists) {
        EXPECT_EQ(GetExportSubObjectsCaption(kind, "T"), exported);
        EXPECT_EQ(GetEnableDisableCaption(kind, "T", false), disabled) << exported;
    }
    // The last argument picks the verb: true gives "Enable" and false "Disable".
    EXPECT_EQ(GetEnableDisableCaption(CollectionKind::Checks, "T", true), "Enable Check \"T\"");
    // A list of no such commands has no caption for them.
    EXPECT_EQ(GetExportSubObjectsCaption(CollectionKind::Tables, "T"), "");
    EXPECT_EQ(GetEnableDisableCaption(CollectionKind::Tables, "T", true), "");
}

// Runs the same choice twice, once confirmed by the OK button and once by activating the day
// itself. Both ways must give the same text and report the edit once.
TEST(DateExpressionEdit, TakesTheDayChosenInItsCalendarByOkOrByActivatingItAndKeepsTheTime)
{
    for (const bool byActivating : {false, true}) {
        SCOPED_TRACE(byActivating);
        QWidget window;
        // The window is the parent and deletes the edit at the end of the pass, so each way of
        // choosing starts with a new box and a new calendar.
        auto* edit = new TDateExpressionEdit(&window);
        // The time, 13:05:00, is there to be kept: the calendar knows only days, so the edit has
        // to carry the time over from the old expression into the new one.
        edit->setText("TO_DATE('02.29.2024 13:05:00', 'MM.DD.RRRR HH24:MI:SS')");
        window.show();
        // QLineEdit emits textEdited for a user's typing but not for setText. The edit therefore
        // has to emit it itself when the calendar changes the text, or listeners would miss the
        // choice.
        QStringList edited;
        QObject::connect(edit, &QLineEdit::textEdited, [&edited](const QString& text) { edited << text; });
        // Emitting the button's signal stands in for a click on it; the calendar is then found
        // among the children of the edit.
        emit edit->ButtonClicked();
        auto* calendar = edit->findChild<QCalendarWidget*>("calendar");
        ASSERT_TRUE(calendar);
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 2, 29));
        // Selecting a day does not take it yet. The text changes when the day is activated or OK
        // is clicked, which is what the two branches below do.
        calendar->setSelectedDate(QDate(2024, 3, 4));
        if (byActivating)
            emit calendar->activated(QDate(2024, 3, 4));
        else
            edit->findChild<QPushButton*>("buOk")->click();
        // The mask puts the month first, so 4 March becomes 03.04. Since day and month differ, a
        // swap of the two would be caught.
        const QString chosen = "TO_DATE('03.04.2024 13:05:00', 'MM.DD.RRRR HH24:MI:SS')";
        EXPECT_EQ(edit->text(), chosen);
        // A list of exactly one entry: a second signal for the same choice would fail here as well
        // as a missing one.
        EXPECT_EQ(edited, QStringList{chosen});
    }
    // A read-only box offers no calendar.
    TDateExpressionEdit fixed;
    // The same signal on a read-only box must build no calendar, because choosing a day would
    // change text that is not to be edited.
    fixed.setReadOnly(true);
    emit fixed.ButtonClicked();
    EXPECT_EQ(fixed.findChild<QCalendarWidget*>("calendar"), nullptr);
}

// Follows a value from its box to the ALTER statement, and checks first that an editor nobody
// touched sends nothing.
TEST_F(EditorFrames, StorageWritesOnlyWhatWasTouched)
{
    TfmSampleTable& editor = OpenDept();
    EXPECT_FALSE(editor.IsModified());
    // Compiling with nothing changed counts as success and sends no statement.
    EXPECT_TRUE(editor.CompileObject());
    EXPECT_EQ(Executed(), QStringList());

    TDriver ui(editor);
    // Without the letter this reads 150, which is above the upper bound of 100, so the box shows
    // 100 once the focus has moved on. The focus has to leave for another box, because that is
    // when the value is mended.
    ui.Type("cbPCTFree", "1x50").Focus("cbPCTUsed");
    EXPECT_EQ(ui.Text("cbPCTFree"), "100");
    // Only the final value counts: the 100 shown a moment ago was never compiled, so the single
    // statement says PCTFREE 25 and names none of the other attributes.
    ui.Type("cbPCTFree", "25").Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER TABLE SCOTT.DEPT PCTFREE 25"));
}

// Covers the corrections that a storage box makes to its text when the focus leaves it, and then
// what the parallel choice writes for the degree.
TEST_F(EditorFrames, StorageMendsAValueAsItsBoxIsLeftAndParallelKeepsADegreeOnlyWhileChosen)
{
    TfmSampleTable& editor = OpenDept();
    TDriver ui(editor);
    TPhysicalAttrFrame& frame = *editor.frmStorage;
    // A pasted share outside 0 to 100 goes to the nearer bound, in either percent box.
    for (const auto& [box, next, pasted, kept] : {std::tuple{"cbPCTFree", "cbPCTUsed", "-5", "0"},
                                                  {"cbPCTUsed", "cbPCTFree", "150", "100"},
                                                  {"cbPCTUsed", "cbPCTFree", "-1", "0"}}) {
        // The text is set in one go, as a paste would do it, instead of key by key. The box is
        // then entered and left, since the mending happens on leaving: -5 becomes 0 and 150
        // becomes 100.
        frame.findChild<QComboBox*>(box)->setEditText(pasted);
        ui.Focus(box).Focus(next);
        EXPECT_EQ(ui.Text(box), kept) << box << " " << pasted;
    }
    // An emptied box goes back to its default.
    frame.cbPCTUsed->setEditText("");
    // An empty text is no number to bring into range, so the box returns to its word DEFAULT, and
    // not to 0.
    ui.Focus("cbPCTUsed").Focus("cbPCTFree");
    EXPECT_EQ(ui.Text("cbPCTUsed"), "DEFAULT");

    // A maximum below the minimum is raised to it; no limit is no maximum.
    ui.Type("cbMinExtents", "5");
    // With a minimum of 5, a maximum of 3 is raised to 5 and 7 stays as it is. UNLIMITED is a
    // word, not a number below 5, and must not be replaced.
    for (const auto& [typed, kept] : {std::pair{"3", "5"}, {"UNLIMITED", "UNLIMITED"}, {"7", "7"}}) {
        frame.cbMaxValueExtents->setEditText(typed);
        ui.Focus("cbMaxValueExtents").Focus("cbMinExtents");
        EXPECT_EQ(ui.Text("cbMaxValueExtents"), kept) << typed;
    }

    // The same object takes both saves on purpose: after the first it holds the degree 4, which
    // the second has to clear.
    TOraParallelParameters parallel;
    frame.rbParalell->setChecked(true);
    frame.cbDegree->setEditText("4");
    frame.SaveToParallel(parallel);
    EXPECT_EQ(*parallel.Mode, ParallelMode::Parallel);
    EXPECT_EQ(*parallel.Degree, "4");
    frame.rbNoParalell->setChecked(true);
    // The box was given a 4 and has not been emptied. The save must go by the chosen button and
    // not by the box, or NOPARALLEL would be paired with a degree.
    frame.SaveToParallel(parallel);
    EXPECT_EQ(*parallel.Mode, ParallelMode::NoParallel);
    EXPECT_EQ(*parallel.Degree, "") << "no degree without the parallel clause";
}

// Uses a frame outside any editor to see what it shows before a load, which boxes an empty
// attribute leaves alone, and how a tablespace name passes through it.
TEST_F(EditorFrames, StorageShowsItsDefaultsAndKeepsWhatAnEmptyValueDoesNotSay)
{
    // This table exists only in the collection held in memory; no statement creates it. Its
    // attributes are empty at first, which is what the checks on empty values need.
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("SCRATCH", "SCOTT");
    // Takes the item out again however the test ends, including an early return from an ASSERT.
    // The item is found by its index at that moment, so the guard holds a reference to the table
    // and no number.
    const auto forget = qScopeGuard([&] { table.GetOwnerCollection().DeleteItem(table.Index()); });
    TOraTableProperties& values = table.GetProperties();
    TPhysicalAttrFrame frame;
    frame.SetDatabase(&Database);
    // The order of the entries is part of the check: further down the first row is chosen by its
    // index, 0, and has to be DEFAULT.
    QStringList pools;
    for (int row = 0; row < frame.cbBuferPool->count(); ++row)
        pools << frame.cbBuferPool->itemText(row);
    EXPECT_EQ(pools, (QStringList{"DEFAULT", "KEEP", "RECYCLE", "<UNSPECIFIED>"}));
    EXPECT_EQ(frame.cbBuferPool->currentText(), "<UNSPECIFIED>");
    EXPECT_EQ(frame.cbPCTFree->currentText(), "DEFAULT");

    // These three boxes are filled before the load so that it shows which of them an empty
    // attribute overwrites: PCTFREE and the groups keep 20 and 3, while the free lists go back
    // from 4 to DEFAULT.
    frame.cbPCTFree->setEditText("20");
    frame.cbGroups->setEditText("3");
    frame.cbFreeList->setEditText("4");
    // The pool is the one attribute given a value here, so what the other boxes show after the
    // load comes from how they treat an empty one.
    values.PhysicalAttributes.Storage.Pool = BufferPool::Keep;
    frame.LoadFromAttributes(values.PhysicalAttributes);
    EXPECT_EQ(frame.cbPCTFree->currentText(), "20") << "an empty PCTFREE leaves the box";
    EXPECT_EQ(frame.cbGroups->currentText(), "3");
    EXPECT_EQ(frame.cbFreeList->currentText(), "DEFAULT") << "an empty FREELISTS shows the default";
    EXPECT_EQ(frame.cbBuferPool->currentText(), "KEEP");
    // Row 0 is an explicit DEFAULT, which is saved as a value of its own and is not the same as
    // "<UNSPECIFIED>".
    frame.cbBuferPool->setCurrentIndex(0);
    frame.SaveToAttributes(values.PhysicalAttributes);
    EXPECT_EQ(*values.PhysicalAttributes.Storage.Pool, BufferPool::Default);

    // Only the degree is set, without a mode; the frame has to conclude from it that the Parallel
    // button belongs on.
    values.ParallelParameters.Degree = "4";
    frame.LoadFromParallel(values.ParallelParameters);
    EXPECT_TRUE(frame.rbParalell->isChecked()) << "a degree selects Parallel";
    EXPECT_EQ(frame.cbDegree->currentText(), "4");

    // An INITRANS of 0 or DEFAULT says nothing, and leaves the box as it was.
    for (const auto& [loaded, shown] : {std::pair{"0", "DEFAULT"}, {"DEFAULT", "DEFAULT"}, {" 2 ", "2"}}) {
        // The order of the rows matters: 0 and DEFAULT are loaded while the box still shows
        // DEFAULT, and the 2 comes last. Were it first, the box would go on showing 2 for the
        // others. Blanks around the number are dropped.
        values.PhysicalAttributes.IniTrans = loaded;
        frame.LoadFromAttributes(values.PhysicalAttributes);
        EXPECT_EQ(frame.cbInitTrans->currentText(), shown) << loaded;
    }
    // The default entry names no tablespace, so that the server places the segment.
    EXPECT_EQ(frame.cbTableSpace->currentText(), "< Default >");
    EXPECT_EQ(frame.GetTablespace(), "");
    for (const auto& [set, got] : {std::pair{"USERS", "USERS"}, {"", ""}, {" SYSTEM ", "SYSTEM"}, {"  ", ""}}) {
        // Surrounding blanks are dropped, so " SYSTEM " reads back as SYSTEM, and a name of blanks
        // alone counts as none, just like the empty one.
        frame.SetTablespace(set);
        EXPECT_EQ(frame.GetTablespace(), got) << '"' << set << '"';
    }
    // A tablespace that the login does not see stays the segment's own.
    frame.SetTablespace("ELSEWHERE");
    // The name is given back unchanged although it is not a tablespace known to this login. If it
    // fell back to the default entry, saving an untouched segment would change its tablespace.
    EXPECT_EQ(frame.GetTablespace(), "ELSEWHERE");

    // The mode is set first, as RestrictForExisting is the call that applies it to the boxes.
    frame.RestrictionMode = StorageRestriction::Placement;
    frame.RestrictForExisting(true);
    for (const QWidget* control : std::initializer_list<QWidget*>{frame.cbInitSizeExtent, frame.cbTableSpace}) {
        // Checks that a label goes grey with its box. The ASSERT guards the dereference that
        // follows, since a box may turn out to have no label.
        ASSERT_TRUE(LabelOf(control));
        EXPECT_FALSE(LabelOf(control)->isEnabled()) << control->objectName().toStdString();
    }
}

// Checks one box out of each group of storage settings for each mode, and for new and existing
// objects where the difference is of interest.
TEST_F(EditorFrames, EachRestrictionOfTheStorageClosesItsOwnGroupsNewOrNot)
{
    using enum StorageRestriction;
    // True means that the group stays open. With None a new object has all five open and an
    // existing one loses FreeLists and Groups. Extents closes just its own group, SpaceUsage
    // leaves FreeLists and Tablespace open, and Placement closes all five whether the object is
    // new or not.
    const struct {
        StorageRestriction Mode;
        bool Existing, FreeLists, Groups, SpaceUsage, Extents, Tablespace;
    } cases[]{
        {None, false, true, true, true, true, true},           {None, true, false, false, true, true, true},
        {Extents, false, true, true, true, false, true},       {SpaceUsage, false, true, false, false, false, true},
        {Placement, false, false, false, false, false, false}, {Placement, true, false, false, false, false, false}};
    for (const auto& one : cases) {
        // A new frame for each row, so that a box closed by the row before cannot be taken for one
        // that this row closed.
        TPhysicalAttrFrame frame;
        frame.RestrictionMode = one.Mode;
        frame.RestrictForExisting(one.Existing);
        // One box stands for its whole group, for example cbPCTFree for the space usage and
        // cbNextSizeExtent for the extents.
        const std::pair<const QWidget*, bool> expected[]{{frame.cbFreeList, one.FreeLists},
                                                         {frame.cbGroups, one.Groups},
                                                         {frame.cbPCTFree, one.SpaceUsage},
                                                         {frame.cbNextSizeExtent, one.Extents},
                                                         {frame.cbTableSpace, one.Tablespace}};
        for (const auto& [control, enabled] : expected)
            EXPECT_EQ(control->isEnabled(), enabled)
                << control->objectName().toStdString() << " mode " << int(one.Mode) << " existing " << one.Existing;
    }
}

// Ties each box to its caption, so that a label attached to a neighbouring box is noticed.
TEST_F(EditorFrames, EachStorageBoxStandsUnderItsOwnLabel)
{
    TPhysicalAttrFrame frame;
    const std::pair<const char*, const QWidget*> boxes[]{{"Tablespace", frame.cbTableSpace},
                                                         {"Buffer pool", frame.cbBuferPool},
                                                         {"Initial number of transactions", frame.cbInitTrans},
                                                         {"Percent free", frame.cbPCTFree},
                                                         {"Percent used", frame.cbPCTUsed},
                                                         {"Degree", frame.cbDegree},
                                                         {"Instances", frame.cbInstaces},
                                                         {"Initial extent", frame.cbInitSizeExtent},
                                                         {"Next extent", frame.cbNextSizeExtent},
                                                         {"Percent increase", frame.cbIncrease},
                                                         {"Minimum extents", frame.cbMinExtents},
                                                         {"Maximum extents", frame.cbMaxValueExtents},
                                                         {"Free lists", frame.cbFreeList},
                                                         {"Groups", frame.cbGroups}};
    for (const auto& [caption, box] : boxes) {
        const QLabel* label = LabelOf(box);
        // Stops at a box without a label, because the next check reads the label's text.
        ASSERT_TRUE(label) << caption;
        // The label's text may carry the mark of its hotkey, which is taken out before it is
        // compared with the plain caption.
        EXPECT_EQ(StripHotkey(label->text()), caption) << box->objectName().toStdString();
    }
}

// Watches three things in the explorer tree: how groups and entries are drawn, where the focus
// goes when the tree is filled again, and that showing the tree once more fills it exactly once.
TEST_F(EditorFrames, TheExplorerTreeKeepsItsFocusAcrossARefillAndIsFilledOnceWhenShownAgain)
{
    TfmSampleTable& editor = OpenDept();
    editor.SetExplorerVisible(true);
    TTreeList& tree = *editor.tlExplorerTree;
    // Node(1) is the Fields folder, the second that FillExplorerTree adds; its children follow the
    // order of the columns.
    TTreeNode* fields = tree.Node(1);
    ASSERT_EQ(fields->Count(), 3);
    TCellStyle style;
    // The handler is called directly, as the tree does when it paints a cell. It writes into the
    // style passed to it.
    tree.OnGetCellStyle(*fields, 0, style);
    EXPECT_TRUE(style.Bold);
    EXPECT_EQ(style.Suffix, "(3)");
    // The style is emptied before it is used again, or the bold type and the "(3)" of the folder
    // could pass for those of the field.
    style = {};
    tree.OnGetCellStyle(*fields->Child(0), 0, style);
    EXPECT_EQ(style.Suffix, "[NUMBER]");

    // Child 2 is LOC. The refill adds new nodes, so from here on the focus is judged by its text
    // and the fields pointer is not used again.
    tree.SetFocusedNode(fields->Child(2));
    editor.RefreshExplorer();
    EXPECT_EQ(tree.FocusedNode()->Text(), "LOC");
    // Leaves LOC out of the next fill. With the focused entry gone, the focus stays within its
    // group and lands on the last one left, DNAME.
    editor.Shown = 2;
    editor.RefreshExplorer();
    EXPECT_EQ(tree.FocusedNode()->Text(), "DNAME") << "the last child of the group";

    editor.SetExplorerVisible(false);
    // The count is taken while the tree is hidden, so the difference shows what showing it costs:
    // one fill and no more.
    const int fills = editor.Fills;
    editor.SetExplorerVisible(true);
    EXPECT_EQ(editor.Fills, fills + 1);
}

// The text typed into the description has to live through a visit to another page, and saving it
// sends one COMMENT statement.
TEST_F(EditorFrames, AnEditedDescriptionSurvivesOtherPagesUntilItIsSaved)
{
    TfmSampleTable& editor = OpenDept();
    TDriver ui(editor);
    ui.OpenPage("tsDescription");
    editor.mmDesc->SetText("Where people work");
    // The round trip over the DDL page comes before the save. If returning to the page loaded the
    // description afresh, the edited text would be lost and the statement would not carry it.
    ui.OpenPage("tsDDL").OpenPage("tsDescription").Click("aSaveDesc");
    EXPECT_THAT(Executed(), ElementsAre("COMMENT ON TABLE SCOTT.DEPT IS 'Where people work'"));
    // Saving the description alone leaves nothing to be compiled, so the editor does not count as
    // changed.
    EXPECT_FALSE(editor.GetModifiedState());
}

// With both the object and its description changed, leaving asks two questions, first about the
// object and then about the text, and the second answer decides whether the editor may be left.
TEST_F(EditorFrames, LeavingAChangedObjectFromItsDescriptionAsksToKeepTheEditedText)
{
    TfmSampleTable& editor = OpenDept();
    TDriver ui(editor);
    ui.OpenPage("tsDescription");
    editor.mmDesc->SetText("Where people work");
    editor.SetModified(true);
    const QString question = "Table 'SCOTT.DEPT' has been changed. Do you wish to save it right now?";
    TDialogScript dialogs;
    // No to the first question gives up the object's change. Yes to the second keeps the text:
    // leaving is refused and the description remains unsaved in the editor for the user to deal
    // with.
    dialogs.ExpectMessage(question, ModalResult::No)
        .ExpectMessage("The description has been changed. Save changes?", ModalResult::Yes);
    EXPECT_FALSE(editor.ConfirmLeaveObject(false));
    EXPECT_TRUE(editor.HasUnsavedDescription());

    // The same first answer, but now the text is given up too. Leaving is allowed and the
    // description no longer counts as unsaved.
    dialogs.ExpectMessage(question, ModalResult::No)
        .ExpectMessage("The description has been changed. Save changes?", ModalResult::No);
    EXPECT_TRUE(editor.ConfirmLeaveObject(false));
    EXPECT_FALSE(editor.HasUnsavedDescription());
    // Neither round sends anything: even the Yes only keeps the user on the object and does not
    // write the comment.
    EXPECT_EQ(Executed(), QStringList());
}

// Follows one dialog through a failing run and then a good one, checking the copied text, the
// error and the way back to the failing statement.
TEST_F(EditorFrames, TheCompileDialogCopiesItsStatementsAndTheErrorAndReturnsToTheFailure)
{
    Prepare({"CREATE SEQUENCE SCOTT.S"});
    const auto script = Database.CreateScript();
    const QString failing = "ALTER SEQUENCE SCOTT.S CACHE 5;\r\nALTER SEQUENCE SCOTT.S\r\n  CACHE many;";
    const auto dialog = CreateForm<TfmCompile>(Database, *script, failing);
    TDriver ui(*dialog);
    TSQLUniMemo& memo = *ui.Find<TEditFrame>("frmSql").smmEdit;
    const QString sqlPart = "--------------- SQL ---------------\r\n\r\n";

    // Copied before anything has run, so the clipboard holds the SQL part alone, with no heading
    // for an error.
    ui.Click("buCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), sqlPart + failing);

    // The first statement reaches the server before the second one fails, and both are listed as
    // executed. The failure is reported through the return value.
    EXPECT_FALSE(dialog->ExecuteSQL());
    EXPECT_THAT(Executed(), ElementsAre("ALTER SEQUENCE SCOTT.S CACHE 5", "ALTER SEQUENCE SCOTT.S CACHE many"));
    const QString error = ui.Text("mmError");
    EXPECT_TRUE(error.startsWith("ORA-"));
    // Copied again after the failure: the same SQL part now has the error message appended under
    // its own heading.
    ui.Click("buCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              sqlPart + failing + "\r\n\r\n\r\n---------- ERROR MESSAGE ----------\r\n\r\n" + error);

    // A QPlainTextEdit gets its mouse events through its viewport, so the double click has to be
    // sent there and not to the widget itself.
    QWidget* errorText = ui.Find<QPlainTextEdit>("mmError").viewport();
    // The failed run may have left a mark of its own. Clearing it first makes sure that the mark
    // found afterwards comes from the double click.
    memo.ClearErrorLine();
    QTest::mouseDClick(errorText, Qt::LeftButton);
    EXPECT_EQ(memo.ErrorLine(), 1) << "the line where the failing statement starts";

    // A good run has to forget the earlier failure: the same double click then finds nothing to
    // return to, and the line stays at -1, which means no mark.
    ui.Find<TEditFrame>("frmSql").SetEditorText("ALTER SEQUENCE SCOTT.S CACHE 50;");
    EXPECT_TRUE(dialog->ExecuteSQL());
    memo.ClearErrorLine();
    QTest::mouseDClick(errorText, Qt::LeftButton);
    EXPECT_EQ(memo.ErrorLine(), -1) << "no failure to go back to";
}

// Checks where the mark and the caret go when several statements share a line and others follow.
// The position that the server reports counts from the start of the failing statement and has to
// be turned into a line and column of the whole text.
TEST_F(EditorFrames, TheCompileDialogMarksTheFailureWhereTheServerSaysWithinTheFailingStatement)
{
    Prepare({"CREATE SEQUENCE SCOTT.S"});
    const auto script = Database.CreateScript();
    // The failing statement starts after another on the same line; the lines after it must not draw the mark.
    const QString first = "ALTER SEQUENCE SCOTT.S CACHE 5; ";
    const QString after = "\r\nALTER SEQUENCE SCOTT.S CACHE 6;\r\nALTER SEQUENCE SCOTT.S CACHE 7;";
    // Line counts from 0, and the expected column is where Word stands in LineText. In the first
    // case the 32 characters of the statement before and the 23 up to the bad word give column 55;
    // in the second the word is at column 10 of the following line.
    const struct {
        QString Failing;
        int Line;
        QString LineText, Word;
    } cases[]{
        {first + "ALTER SEQUENCE SCOTT.S NONSENSE;", 0, first + "ALTER SEQUENCE SCOTT.S NONSENSE;", "NONSENSE"},
        {first + "ALTER SEQUENCE SCOTT.S\r\n  CACHE 5 NONSENSE;", 1, "  CACHE 5 NONSENSE;", "NONSENSE"},
        {first + "ALTER SEQUENCE SCOTT.S NONSENSE;" + after, 0, first + "ALTER SEQUENCE SCOTT.S NONSENSE;", "NONSENSE"},
        {first + "ALTER SEQUENCE SCOTT.S\r\n  CACHE 5 NONSENSE;" + after, 1, "  CACHE 5 NONSENSE;", "NONSENSE"}};
    for (const auto& [failing, line, text, word] : cases) {
        // Each text gets a dialog of its own, so no mark or caret is left over from the previous
        // case; the script object is shared by all of them.
        const auto dialog = CreateForm<TfmCompile>(Database, *script, failing);
        TDriver ui(*dialog);
        TSQLUniMemo& memo = *ui.Find<TEditFrame>("frmSql").smmEdit;
        EXPECT_FALSE(dialog->ExecuteSQL()) << failing.toStdString();
        // The mark and the caret are checked apart, since either could be off by the length of the
        // first statement while the other is right.
        EXPECT_EQ(memo.ErrorLine(), line) << failing.toStdString();
        EXPECT_EQ(memo.CaretY(), line) << failing.toStdString();
        EXPECT_EQ(memo.CaretX(), text.indexOf(word)) << failing.toStdString();
    }
}

// Opens a window for a new object of each listed kind and walks through its pages, which catches a
// page that cannot be built without an existing object behind it.
TEST_F(EditorFrames, ANewObjectOfEachKindShowsEveryPageItsNameInItsDDLAndNoColumnWithoutAHeading)
{
    // Keys, checks, indexes and triggers are created on a table, so these kinds get SCOTT.EMP as
    // their parent; the others get an empty one.
    const TExplorerObject emp = Object(ObjectKind::Table, "SCOTT.EMP");
    const std::pair<ObjectKind, TExplorerObject> kinds[]{
        {ObjectKind::Table, {}},
        {ObjectKind::Key, emp},
        {ObjectKind::ForeignKey, emp},
        {ObjectKind::Check, emp},
        {ObjectKind::Index, emp},
        {ObjectKind::Trigger, emp},
        {ObjectKind::Sequence, {}},
        {ObjectKind::Cluster, {}},
        {ObjectKind::Context, {}},
        {ObjectKind::Tablespace, {}},
        {ObjectKind::Role, {}},
        {ObjectKind::Profile, {}},
        {ObjectKind::User, {}},
        {ObjectKind::RollbackSegment, {}},
        {ObjectKind::RedoLogGroup, {}},
        {ObjectKind::View, {}},
        {ObjectKind::MaterializedView, {}},
        {ObjectKind::MaterializedViewLog, {}},
        {ObjectKind::SchedulerSchedule, {}},
        {ObjectKind::SchedulerProgram, {}},
        {ObjectKind::SchedulerChain, {}},
        {ObjectKind::SchedulerJobClass, {}},
        {ObjectKind::SchedulerJob, {}},
        {ObjectKind::SchedulerWindow, {}},
        {ObjectKind::SchedulerWindowGroup, {}},
        {ObjectKind::QueueTable, {}},
        {ObjectKind::Queue, {}},
        {ObjectKind::Procedure, {}},
        {ObjectKind::Function, {}},
        {ObjectKind::Package, {}},
        {ObjectKind::DatabaseTrigger, {}},
        {ObjectKind::Synonym, {}},
        {ObjectKind::ArrayType, {}},
        {ObjectKind::Directory, {}},
        {ObjectKind::Library, {}},
        {ObjectKind::DatabaseLink, {}},
        {ObjectKind::JavaSource, {}},
        {ObjectKind::Operator, {}},
        {ObjectKind::IndexType, {}},
        {ObjectKind::Dimension, {}},
        {ObjectKind::ConsumerGroup, {}},
        {ObjectKind::ResourcePlan, {}},
    };
    for (const auto& [kind, parent] : kinds) {
        // Collects the windows that the call opens. Exactly one is expected, and the ASSERT also
        // guards the use of opened[0] below.
        const QList<TBaseForm*> opened = WindowsOpenedBy(
            [&] { ClassFactory().CreateObject(kind, {.Database = Database, .Schema = "SCOTT", .Parent = parent}); });
        ASSERT_EQ(opened.size(), 1) << GetKindCaption(kind).toStdString();
        // The caption is copied now, to name the window in the messages of the checks that follow.
        const std::string window = opened[0]->Caption().toStdString();
        // Every page of the new object can be shown, and its DDL names the proposed name.
        TDriver ui(*opened[0]);
        // Not every window need be an editor of this base class. For another one the cast gives
        // null, and the pages and the DDL are passed over while the check of the columns still
        // runs.
        if (auto* editor = dynamic_cast<TfmBaseDBObject*>(opened[0])) {
            for (const QString& tab : VisibleTabs(*editor))
                ui.OpenPage(tab);
            const QString name = editor->edName->text();
            // The name is looked for only where there is a DDL page and the editor proposes a
            // name; an empty one would be contained in any text and prove nothing.
            if (VisibleTabs(*editor).contains("tsDDL") && !name.isEmpty())
                EXPECT_TRUE(DDL(ui).contains(name)) << window << "\n" << DDL(ui).toStdString();
        }
        for (const TTreeList* list : opened[0]->findChildren<TTreeList*>()) {
            for (const TTreeColumn* column : list->Columns()) {
                // A visible column with no heading is accepted only when its cells are buttons.
                // Hidden columns may go without one.
                if (column->Visible() && column->Caption().trimmed().isEmpty())
                    EXPECT_EQ(column->Type, Cell::Button) << window << ": " << list->objectName().toStdString() << "."
                                                          << column->objectName().toStdString();
            }
        }
        // Closed before the next kind is created, so that the windows do not pile up over the
        // whole list.
        opened[0]->Shell()->close();
    }
}

// Checks the help topic of single pages on windows for new objects, where the topic is looked up
// from the page's widget.
TEST_F(EditorFrames, EachPageOfAnEditorOpensTheHelpOfItsTopic)
{
    const TExplorerObject emp = Object(ObjectKind::Table, "SCOTT.EMP");
    // The page names are the object names of the widgets and the numbers are the topics expected
    // for them. A topic can be shared: the storage page has 28 wherever it is listed, and the
    // result page has 5516 for both procedures and functions.
    const struct {
        ObjectKind Kind;
        TExplorerObject Parent;
        QList<std::pair<const char*, int>> Pages;
    } cases[]{
        {ObjectKind::View,
         {},
         {{"tsFields", 5504}, {"tsKeys", 5505}, {"tsForeignKeys", 5506}, {"tsTriggers", 5507}, {"tsData", 5508}}},
        {ObjectKind::MaterializedView,
         {},
         {{"tsFields", 5604},
          {"tsRefresh", 5605},
          {"tsStorage", 28},
          {"tsUsingIndex", 5606},
          {"tsData", 5607},
          {"tsParttions", 5608}}},
        {ObjectKind::Index, emp, {{"tsStorage", 28}, {"tsDependencies", 12}, {"tsPartitions", 5553}, {"tsDDL", 10}}},
        {ObjectKind::Cluster, {}, {{"tsStorage", 28}}},
        {ObjectKind::MaterializedViewLog, {}, {{"tsStorage", 28}}},
        {ObjectKind::User, {}, {{"tsTablespace", 5914}, {"tsQuotas", 5915}, {"tsProxy", 5916}}},
        {ObjectKind::RollbackSegment, {}, {{"tsObject", 5873}}},
        {ObjectKind::RedoLogGroup, {}, {{"tsObject", 5883}}},
        {ObjectKind::ResourcePlan, {}, {{"tsOptions", 5844}, {"tsComments", 5845}}},
        {ObjectKind::Procedure, {}, {{"tsParams", 5514}, {"tsResult", 5516}}},
        {ObjectKind::Function, {}, {{"tsParams", 5524}, {"tsResult", 5516}}},
        {ObjectKind::QueueTable, {}, {{"tsObject", 5751}, {"tsPhysAttributes", 5754}, {"tsStatistics", 5755}}},
        {ObjectKind::Queue, {}, {{"tsObject", 5743}, {"tsSubscribers", 5744}, {"tsSchedules", 5745}}},
        {ObjectKind::SchedulerSchedule, {}, {{"tsObject", 58901}}},
        {ObjectKind::SchedulerProgram, {}, {{"tsObject", 58911}}},
        {ObjectKind::SchedulerChain, {}, {{"tsObject", 58921}}},
        {ObjectKind::SchedulerJobClass, {}, {{"tsObject", 58931}}},
        {ObjectKind::SchedulerJob, {}, {{"tsObject", 58941}}},
        {ObjectKind::SchedulerWindowGroup, {}, {{"tsObject", 58951}}},
        {ObjectKind::SchedulerWindow, {}, {{"tsObject", 58961}}},
    };
    for (const auto& test : cases) {
        const QList<TBaseForm*> opened = WindowsOpenedBy([&] {
            ClassFactory().CreateObject(test.Kind, {.Database = Database, .Schema = "SCOTT", .Parent = test.Parent});
        });
        ASSERT_EQ(opened.size(), 1) << GetKindCaption(test.Kind).toStdString();
        for (const auto& [name, topic] : test.Pages) {
            const QWidget* page = opened[0]->findChild<QWidget*>(name);
            // A misspelt or missing page ends the test here, before its help topic is asked for.
            ASSERT_TRUE(page) << name;
            EXPECT_EQ(HelpContextOf(page), topic) << GetKindCaption(test.Kind).toStdString() << " " << name;
        }
        opened[0]->Shell()->close();
    }
}

// Compares the length limits of single boxes in editors, in a frame standing alone and in a modal
// dialog.
TEST_F(EditorFrames, EachBoxTakesNoLongerTextThanItsClauseHolds)
{
    // Finds a box by name and returns its limit, for a line edit or for a combo box with one
    // inside. A missing box, one of another type or a combo that cannot be typed into gives -1,
    // which matches none of the expected lengths.
    const auto longest = [](const QWidget& window, const char* name) {
        const QWidget* box = window.findChild<QWidget*>(name);
        if (const auto* combo = qobject_cast<const QComboBox*>(box))
            return combo->lineEdit() ? combo->lineEdit()->maxLength() : -1;
        const auto* edit = qobject_cast<const QLineEdit*>(box);
        return edit ? edit->maxLength() : -1;
    };
    const std::tuple<ObjectKind, const char*, int> boxes[]{
        {ObjectKind::Table, "edTable", 128},
        {ObjectKind::Table, "edIndexName", 128},
        {ObjectKind::QueueTable, "edSortList", 64},
        {ObjectKind::RedoLogGroup, "cbFileSize", 10},
    };
    for (const auto& [kind, name, length] : boxes) {
        // New opens a window for a new object of the kind; it is closed again before the next row.
        TDriver ui = New(kind);
        EXPECT_EQ(longest(ui.Window(), name), length) << name;
        ui.Window().close();
    }
    // The column frame and the view dialog can be made without an editor around them, so their
    // boxes are measured directly.
    TFieldFrame column;
    EXPECT_EQ(longest(column, "edColumn"), 128);
    const auto view = CreateForm<TfmOraNewViewModal>();
    for (const char* name : {"edView", "edFields"})
        EXPECT_EQ(longest(*view, name), 128) << name;
}

// Opens the same kind of new object on two neighbouring releases and checks that the offer appears
// exactly between them.
TEST_F(EditorFrames, WhatANewObjectOffersChangesExactlyAtTheReleaseThatBringsIt)
{
    // Casts by reference, so a window of the wrong class throws at once and does not yield a null
    // pointer for the checks to trip over.
    const auto mv = [](TDriver& ui) { return &dynamic_cast<TfmMaterializedViewView&>(ui.Window()); };
    const struct {
        ObjectKind Kind;
        const char* Offer;
        // The last release number without the offer. With 100000 the test expects nothing on
        // 100000 and the offer on 100001, so a bound that is off by one fails on one of the two.
        int Before;
        // Tells from the window whether the offer is there. It differs from row to row: a number
        // of columns, an enabled button or an enabled group.
        std::function<bool(TDriver&)> Offered;
    } cases[]{
        {ObjectKind::Queue, "delivery mode and dequeue time", 100000,
         [](TDriver& ui) { return ui.Find<QTableView>("grSchedules").model()->columnCount() == 13; }},
        {ObjectKind::MaterializedView, "Using no index", 89999,
         [=](TDriver& ui) { return mv(ui)->rgUsingIndex->Button(2)->isEnabled(); }},
        {ObjectKind::MaterializedView, "compression", 91999, [](TDriver& ui) { return ui.IsEnabled("gbCompress"); }},
    };
    for (const auto& test : cases) {
        for (const int version : {test.Before, test.Before + 1}) {
            // The release has to be set before the window is made, because the window arranges
            // itself by it.
            Database.ServerVersion = version;
            TDriver ui = New(test.Kind);
            EXPECT_EQ(test.Offered(ui), version > test.Before) << test.Offer << " on " << version;
            // Removes the window made for this release before the next one is tried, so that no
            // form built for the other release remains.
            DestroyAllForms();
        }
    }
}

// The broadest guard against needless SQL: each object is opened, shown on all its pages,
// refreshed, compiled and finally written back unchanged, and no statement may result from any of
// it.
TEST_F(EditorFrames, AnExistingObjectShownOnEveryPageAndLeftAsItWasSendsNothing)
{
    // The names are given the way the object is looked up: with the schema where there is one,
    // bare for users, roles and tablespaces, and as "name on table" for keys and checks.
    const std::pair<ObjectKind, const char*> objects[]{
        {ObjectKind::View, "SCOTT.EMP_DEPT"},
        {ObjectKind::Index, "SCOTT.EMP_ENAME_IX"},
        {ObjectKind::Cluster, "SCOTT.BY_DEPT"},
        {ObjectKind::Synonym, "SCOTT.STAFF"},
        {ObjectKind::Operator, "SCOTT.NEAR"},
        {ObjectKind::IndexType, "SYSTEM.FUZZY"},
        {ObjectKind::Dimension, "SYSTEM.STAFF_DIM"},
        {ObjectKind::Queue, "SYSTEM.ORDERS_Q"},
        {ObjectKind::QueueTable, "SYSTEM.ORDERS_QT"},
        {ObjectKind::User, "SCOTT"},
        {ObjectKind::Role, "CONNECT"},
        {ObjectKind::Profile, "CLERK"},
        {ObjectKind::Context, "EMP_CONTEXT"},
        {ObjectKind::Tablespace, "USERS"},
        {ObjectKind::RollbackSegment, "_SYSSMU1$"},
        {ObjectKind::RedoLogGroup, "1"},
        {ObjectKind::ConsumerGroup, "REPORTING"},
        {ObjectKind::ResourcePlan, "DAY_PLAN"},
        {ObjectKind::SchedulerSchedule, "NIGHTLY"},
        {ObjectKind::SchedulerProgram, "RAISE_PROGRAM"},
        {ObjectKind::SchedulerChain, "PAYROLL"},
        {ObjectKind::SchedulerJobClass, "DEFAULT_JOB_CLASS"},
        {ObjectKind::SchedulerWindowGroup, "MAINTENANCE_WINDOWS"},
        {ObjectKind::Sequence, "SCOTT.S"},
        {ObjectKind::Trigger, "SCOTT.EMP_STAMP"},
        {ObjectKind::DatabaseTrigger, "SCOTT.LOG_DDL"},
        {ObjectKind::MaterializedViewLog, "SCOTT.DEPT"},
        {ObjectKind::Key, "T_KEY on SCOTT.T"},
        {ObjectKind::Check, "T_CODE_CK on SCOTT.T"},
        {ObjectKind::ForeignKey, "T_DEPT_FK on SCOTT.T"},
        {ObjectKind::Directory, "JDIR"},
        {ObjectKind::Library, "SCOTT.LIBRARY1"},
        {ObjectKind::ArrayType, "SCOTT.NAMES"},
        {ObjectKind::Package, "SCOTT.PKG"},
        {ObjectKind::Function, "SCOTT.ANSWER"},
        {ObjectKind::MaterializedView, "SCOTT.EMP_MV"},
        {ObjectKind::User, "BOB"},
        {ObjectKind::Sequence, "SCOTT.ROUND"},
        {ObjectKind::Trigger, "SCOTT.EMP_RAISE"},
    };
    // Creates the listed objects that are not there from the start. Several have unusual clauses
    // on purpose, such as the cycling SCOTT.ROUND, the locked user BOB and the disabled trigger
    // EMP_RAISE: a setting that its editor failed to load would turn up as a statement when the
    // form is written back.
    Prepare({"CREATE CLUSTER SCOTT.BY_DEPT (DEPTNO NUMBER(2)) SIZE 512 INDEX",
             "CREATE OPERATOR SCOTT.NEAR BINDING (NUMBER) RETURN NUMBER USING SCOTT.F",
             "CREATE PROFILE CLERK LIMIT IDLE_TIME 30", "CREATE SEQUENCE SCOTT.S START WITH 5 NOCACHE",
             "CREATE TRIGGER SCOTT.EMP_STAMP BEFORE INSERT OR UPDATE ON SCOTT.EMP FOR EACH ROW BEGIN NULL; END;",
             "CREATE PROCEDURE SCOTT.LOG_IT AS BEGIN NULL; END;",
             "CREATE TRIGGER SCOTT.LOG_DDL BEFORE CREATE ON SCOTT.SCHEMA CALL SCOTT.LOG_IT",
             "CREATE MATERIALIZED VIEW LOG ON SCOTT.DEPT WITH ROWID",
             "CREATE TABLE SCOTT.T (ID NUMBER CONSTRAINT T_KEY PRIMARY KEY, CODE VARCHAR2(5) CONSTRAINT T_CODE_CK "
             "CHECK (CODE <> 'X'), DEPTNO NUMBER(2) CONSTRAINT T_DEPT_FK REFERENCES SCOTT.DEPT (DEPTNO))",
             "CREATE DIRECTORY JDIR AS '/srv/java'", "CREATE LIBRARY SCOTT.LIBRARY1 AS '/opt/lib/ext.so'",
             "CREATE TYPE SCOTT.NAMES AS TABLE OF VARCHAR2(20)",
             "CREATE PACKAGE SCOTT.PKG AS PROCEDURE PROC(P_ID NUMBER); END;",
             "CREATE FUNCTION SCOTT.ANSWER RETURN NUMBER IS BEGIN RETURN 42; END;",
             "CREATE MATERIALIZED VIEW SCOTT.EMP_MV REFRESH COMPLETE ON DEMAND AS SELECT EMPNO, ENAME FROM SCOTT.EMP",
             "CREATE USER BOB IDENTIFIED BY x DEFAULT TABLESPACE USERS QUOTA 100 ON USERS ACCOUNT LOCK",
             "CREATE SEQUENCE SCOTT.ROUND INCREMENT BY 5 MINVALUE 5 MAXVALUE 50 CYCLE ORDER CACHE 3",
             "CREATE TRIGGER SCOTT.EMP_RAISE AFTER UPDATE OF SAL ON SCOTT.EMP REFERENCING NEW AS N FOR EACH ROW WHEN "
             "(N.SAL > 1000) BEGIN NULL; END;",
             "ALTER TRIGGER SCOTT.EMP_RAISE DISABLE"});
    for (const auto& [kind, name] : objects) {
        SCOPED_TRACE(name);
        TDriver ui = Open(kind, name);
        auto& editor = dynamic_cast<TfmDBObject&>(ui.Window());
        // The list of tabs is kept, so that after the refresh the editor can be checked for
        // offering the same ones.
        const QStringList tabs = VisibleTabs(editor);
        for (const QString& tab : tabs)
            ui.OpenPage(tab);
        EXPECT_FALSE(editor.IsModified());
        // Reading it again shows the same.
        ui.OpenPage(tabs.first());
        // The refresh starts from the first page, after all of them have been shown, so pages that
        // were already filled have to cope with a second load.
        editor.aRefreshObject->trigger();
        Settle();
        EXPECT_EQ(VisibleTabs(editor), tabs);
        EXPECT_FALSE(editor.IsModified()) << "after a refresh";
        // Cuts at the first blank and then keeps what follows the last dot: "T_KEY on SCOTT.T"
        // gives T_KEY and "SCOTT.EMP_DEPT" gives EMP_DEPT. The other way round, the first name
        // would end up as T.
        const QString shortName = QString(name).section(' ', 0, 0).section('.', -1);
        EXPECT_TRUE(editor.Caption().contains(shortName)) << editor.Caption().toStdString();
        EXPECT_EQ(editor.edName->text(), shortName);
        if (tabs.contains("tsDDL")) {
            EXPECT_TRUE(DDL(ui).contains(shortName)) << DDL(ui).toStdString();
        }
        // An unchanged editor may be closed without a question; no dialog is scripted here to
        // answer one.
        EXPECT_TRUE(editor.CloseQuery());
        // Compile, where it is offered, has nothing to send.
        editor.Actions()->Update();
        // The state of the action was brought up to date just before, since it is read directly
        // here and not through a click. Where compiling is not offered, there is nothing to try.
        if (editor.aCompile->isEnabled())
            ui.Click("aCompile");
        // Sent() also starts a new count, so the check after the write-back sees only the
        // statements of that step.
        EXPECT_EQ(Sent(), QStringList());
        // What the form shows, written back, is what the server has; a synonym, a role and a trigger on the database
        // or a schema are written whole.
        if (kind != ObjectKind::Synonym && kind != ObjectKind::Role && kind != ObjectKind::DatabaseTrigger) {
            // Marks the editor as changed although nothing was edited. The compile then really
            // compares the form with the loaded object, where an unmodified editor might send
            // nothing for that reason alone.
            editor.SetModified(true);
            EXPECT_TRUE(editor.CompileObject());
            EXPECT_EQ(Sent(), QStringList()) << "written back";
        }
        // Takes the window down before the next object is opened, so that each one is met by a new
        // editor.
        DestroyAllForms();
    }
}

// Takes the field list through a drop that is rolled back, a rename, refused renames, a
// description and a real drop. The list and the explorer must change only after the server has
// accepted the statement.
TEST_F(EditorFrames, ASubObjectListFollowsTheServerAndNotTheAttempt)
{
    // With this setting on, the drop goes through the compile dialog, which gives the test the
    // chance to refuse it there.
    Settings.GetConfirmations().ShowCompileWindow = true;
    TfmSampleTable& editor = OpenDept();
    TDriver ui(editor);
    TTreeList& list = *editor.frmFields->tlObjects;
    ui.OpenPage("tsFields");
    list.SetFocusedNode(list.Node(2));
    EXPECT_EQ(editor.frmFields->aDrop->text(), "Drop Field \"LOC\"");

    TDialogScript dialogs;
    // Two windows in this order: the question whether to drop, answered with Yes, and then the
    // compile dialog, where the statement is rolled back.
    dialogs.ExpectMessage("Are you sure to drop", ModalResult::Yes);
    dialogs.Expect<TfmCompile>([](TDriver& dialog) { dialog.Click("buRollback"); });
    ui.Focus("tlObjects").Press("Del");
    // The drop did not go through, so LOC is still listed and the explorer was told nothing.
    EXPECT_THAT(list.Texts(), ElementsAre("DEPTNO", "DNAME", "LOC"));
    EXPECT_EQ(Explored.Nodes, QStringList());
    EXPECT_TRUE(Explored.Changes.isEmpty());
    // What changed a field tells the explorer to read the table's fields again.
    const auto expectFieldsRefreshed = [&](const char* after) {
        // Exactly one change is expected. It is taken out of the list, so the next call starts
        // from none. The ASSERT protects takeFirst, which needs an entry, but it leaves only this
        // lambda and not the test.
        ASSERT_EQ(Explored.Changes.size(), 1) << after;
        const TObjectChange change = Explored.Changes.takeFirst();
        EXPECT_EQ(change.Object.GetCaption(), "SCOTT.DEPT") << after;
        EXPECT_EQ(change.SubKind, CollectionKind::Fields) << after;
    };

    // From here on statements run without the compile dialog, so the script has to answer only the
    // question for the name.
    Settings.GetConfirmations().ShowCompileWindow = false;
    // Entered in small letters and stored as TOWN: a plain name is put into capitals, as Oracle
    // does with names that are not quoted.
    dialogs.ExpectInput("Enter new name for the field 'LOC':", "town");
    ui.Click("aRename");
    EXPECT_EQ(editor.frmFields->GetFocusedName(), "TOWN");
    expectFieldsRefreshed("a rename");
    // A blank name or the same one renames nothing.
    const auto executed = Executed().size();
    // Together with the number of statements, this records the state before the refused renames,
    // so that the comparison afterwards is with what the good rename left behind.
    const QStringList nodes = Explored.Nodes;
    for (const char* name : {"", "   ", "TOWN"}) {
        dialogs.ExpectInput("Enter new name for the field 'TOWN':", name);
        ui.Click("aRename");
        // Makes sure that the question was really asked. Without this check, a command that did
        // nothing at all would pass the rest.
        EXPECT_TRUE(dialogs.IsDone()) << '"' << name << '"';
        EXPECT_THAT(list.Texts(), ElementsAre("DEPTNO", "DNAME", "TOWN")) << '"' << name << '"';
    }
    EXPECT_EQ(Executed().size(), executed);
    EXPECT_EQ(Explored.Nodes, nodes) << "the explorer keeps the field";
    EXPECT_TRUE(Explored.Changes.isEmpty());

    // Blanks at both ends and a line break in the middle show what is trimmed and what the list
    // makes of a second line.
    editor.frmFields->frmDesc->SetText("  Its\r\nseat \r\n");
    // Moving to another row with an unsaved description asks first. Cancel has to bring the focus
    // back to TOWN, or the text would belong to a row that is no longer the current one.
    dialogs.ExpectMessage("Save description?", ModalResult::Cancel);
    list.SetFocusedNode(list.Node(0));
    EXPECT_EQ(editor.frmFields->GetFocusedName(), "TOWN");
    ui.Click("aSaveDesc");
    // The trailing blank and line break are gone, the leading blanks stay, and the break between
    // the words is shown as a single blank because the row has one line.
    EXPECT_EQ(list.Node(2)->Text(1), "  Its seat") << "only the end is trimmed";

    dialogs.ExpectMessage("Are you sure to drop", ModalResult::Yes);
    ui.Click("aDrop");
    // The last row was dropped, so the focus moves up to the one before it, DNAME.
    EXPECT_EQ(editor.frmFields->GetFocusedName(), "DNAME");
    // The rename, the comment and the second drop make three; the drop that was rolled back and
    // the refused renames are not among them.
    EXPECT_EQ(Executed().size(), 3);
    EXPECT_TRUE(std::ranges::any_of(Explored.Nodes, [](const QString& node) {
        return node.startsWith("remove ") && node.contains("TOWN");
    })) << Explored.Nodes.join(", ").toStdString();
    expectFieldsRefreshed("a drop");
}

// Steps a grant cell with the keyboard and reads the SQL of each step, then checks how the grid of
// columns follows the grantee in focus.
TEST_F(EditorFrames, ACellCyclesThroughTheGrantsThatItsGranteeCanHold)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    const auto cycle = [&](const char* grantee, int times) {
        // Puts the focus on the SELECT cell of a grantee and presses Return the given number of
        // times. With 0 it only moves the focus, which is used below to change the grantee.
        frame.tlPerm->SetFocusedNode(frame.FindGrantee(grantee), frame.ColumnOf(Privilege::Select));
        for (ui.Focus("tlPerm"); times > 0; --times)
            ui.Press("Return");
    };
    // A role goes from none to granted and back, two steps. A user has the grant option in
    // between, so it takes three to return to none.
    cycle("CLERKS", 2);
    cycle("ANN", 3);
    // Five presses give six statements: the step from a plain grant to the grant option first
    // revokes the privilege and then grants it again WITH GRANT OPTION.
    EXPECT_THAT(Executed(),
                ElementsAre("GRANT SELECT ON SCOTT.DEPT TO CLERKS", "REVOKE SELECT ON SCOTT.DEPT FROM CLERKS",
                            "GRANT SELECT ON SCOTT.DEPT TO ANN", "REVOKE SELECT ON SCOTT.DEPT FROM ANN",
                            "GRANT SELECT ON SCOTT.DEPT TO ANN WITH GRANT OPTION",
                            "REVOKE SELECT ON SCOTT.DEPT FROM ANN"));

    // Revoking from one column takes the privilege from all, so the others get it back.
    constexpr int Update = 2;
    // Row 1 is DNAME. The grantee is still ANN, who was stepped last, so the two commands below
    // work on her column privileges.
    frame.tlFields->SetFocusedNode(frame.tlFields->Node(1), Update);
    ui.Focus("tlFields").Click("aGrantOnAll").Click("aRevoke");
    // The command grants UPDATE on all three columns, then the revoke takes it from DNAME alone: 1
    // stands for granted and an empty text for none.
    EXPECT_THAT(frame.tlFields->Texts(Update), ElementsAre("1", "", "1"));
    // Moving the focus to the role exchanges the contents of the column grid: CLERKS holds UPDATE
    // on none of the columns.
    cycle("CLERKS", 0);
    EXPECT_THAT(frame.tlFields->Texts(Update), ElementsAre("", "", ""));
}

// Tests the list inside a grant cell and how it shares the mouse with the double click, which
// steps the grant and must not open the list as well.
TEST_F(EditorFrames, TheCellEditorOffersWhatTheGranteeCanHoldAndSendsOnlyAChange)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    TTreeList& grid = *frame.tlPerm;
    const int select = frame.ColumnOf(Privilege::Select);
    TTreeNode& clerks = *frame.FindGrantee("CLERKS");
    TTreeNode& ann = *frame.FindGrantee("ANN");
    // Neither the grantee's name in column 0 nor a privilege cell in the row of the group above
    // can be edited.
    EXPECT_FALSE(grid.CanEdit(clerks, 0));
    EXPECT_FALSE(grid.CanEdit(*clerks.Parent(), select));
    grid.SetFocusedNode(&clerks, select);
    // Two states for a role, none and granted; the user below gets a third, the grant option.
    EXPECT_EQ(grid.Column(select).OnGetItems(clerks).size(), 2);

    grid.SetFocusedNode(&ann, select);
    const QStringList states = grid.Column(select).OnGetItems(ann);
    ASSERT_EQ(states.size(), 3);
    // The list of a column's cell has no grant option, even for a user.
    constexpr int Update = 2;
    EXPECT_EQ(frame.tlFields->Column(Update).OnGetItems(*frame.tlFields->Node(0)).size(), 2);
    // Chooses granted twice and then the grant option. The repeated choice changes nothing and
    // sends nothing, and the last one revokes before it grants anew, which makes three statements
    // in all.
    for (const int state : {1, 1, 2})
        grid.PostValue(ann, select, states[state]);
    EXPECT_THAT(Executed(), ElementsAre("GRANT SELECT ON SCOTT.DEPT TO ANN", "REVOKE SELECT ON SCOTT.DEPT FROM ANN",
                                        "GRANT SELECT ON SCOTT.DEPT TO ANN WITH GRANT OPTION"));
    EXPECT_EQ(ann.Value(select).toInt(), 2);

    // A double click steps on from there, and does not open the list.
    ui.Focus("tlPerm");
    // The window is made large enough, and the cell scrolled into view afterwards, so that the
    // position of the cell is one where the mouse can reach it.
    grid.window()->resize(1000, 600);
    // The focus is put on the name first, so that the double click arrives at a cell that is not
    // the current one.
    grid.SetFocusedNode(&ann, 0);
    grid.scrollTo(grid.IndexOf(&ann, select));
    // As the window system sends a double click: a click, then the second press as the double click.
    const QPoint where = grid.visualRect(grid.IndexOf(&ann, select)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, where);
    // The second press is sent by hand as a double click, and its release follows. The click
    // before it and these two events together make up the sequence that the grid has to read as
    // one gesture.
    QMouseEvent second(QEvent::MouseButtonDblClick, where, grid.viewport()->mapToGlobal(where), Qt::LeftButton,
                       Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &second);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, where);
    // The cell stood at the grant option, the last of the three states, so the next step leads to
    // none and revokes.
    EXPECT_EQ(Executed().last(), "REVOKE SELECT ON SCOTT.DEPT FROM ANN");
    // Waits for twice the double click interval. A list that the first click had merely scheduled
    // would have opened by then, so its absence is real.
    QTest::qWait(QApplication::doubleClickInterval() * 2);
    EXPECT_EQ(grid.viewport()->findChild<QComboBox*>(), nullptr);
    // Another click on the cell opens the list.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, where);
    // The cell is current by now, so a single click is enough. The list opens with a delay, hence
    // the wait.
    ASSERT_TRUE(WaitFor([&] { return grid.viewport()->findChild<QComboBox*>() != nullptr; }));
    EXPECT_EQ(grid.viewport()->findChild<QComboBox*>()->count(), 3);
}

// Sends a right click to single cells of both grids and checks that the menu comes up only where a
// privilege can be granted.
TEST_F(EditorFrames, TheGrantsMenuOpensOnlyOverAPrivilegeOfAGranteeOrAColumn)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    // Gives both grids room, so that the cells in question can be brought into view.
    frame.window()->resize(1000, 700);
    auto& menu = *frame.findChild<QMenu*>("pmGrants");
    TTreeNode& ann = *frame.FindGrantee("ANN");
    const int select = frame.ColumnOf(Privilege::Select);
    constexpr int Update = 2;
    // The rows pair cells that take the menu with ones that do not: a privilege of ANN, her name,
    // the group above her, a privilege of a column, and the column's name.
    const std::tuple<TTreeList*, TTreeNode*, int, bool> cases[]{{frame.tlPerm, &ann, select, true},
                                                                {frame.tlPerm, &ann, 0, false},
                                                                {frame.tlPerm, ann.Parent(), select, false},
                                                                {frame.tlFields, frame.tlFields->Node(0), Update, true},
                                                                {frame.tlFields, frame.tlFields->Node(0), 0, false}};
    for (const auto& [grid, row, column, opens] : cases) {
        // Scrolled before the position is taken, because the rectangle of a cell is relative to
        // the visible part.
        grid->scrollTo(grid->IndexOf(row, column));
        const QPoint where = grid->visualRect(grid->IndexOf(row, column)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, where, grid->viewport()->mapToGlobal(where));
        QApplication::sendEvent(grid->viewport(), &click);
        EXPECT_EQ(menu.isVisible(), opens) << grid->objectName().toStdString() << " " << row->Text() << " " << column;
        // Closes the menu again, so that the next row does not find it open from this one.
        menu.hide();
    }
    // On the column grid the menu offers the commands that reach down a privilege's column.
    EXPECT_TRUE(frame.findChild<QAction*>("aGrantOnAll")->isVisible());
}

// Grants and revokes a whole row and compares the list of privileges word for word, so one too
// many fails just as one too few does.
TEST_F(EditorFrames, TheRowCommandsReachEveryPrivilegeOfTheObjectsKindAndNoOther)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    frame.tlPerm->SetFocusedNode(frame.FindGrantee("ANN"), frame.ColumnOf(Privilege::Select));
    // Each command sends one statement naming all the privileges, not one for each. The revoke
    // lists the same ones in the same order as the grant.
    ui.Focus("tlPerm").Click("aGrantAll").Click("aRevokeAll");
    // A table takes neither EXECUTE nor UNDER nor WRITE.
    const QString table = "ALTER, DELETE, DEBUG, FLASHBACK, INDEX, INSERT, ON COMMIT REFRESH, QUERY REWRITE, "
                          "REFERENCES, SELECT, UPDATE";
    EXPECT_THAT(Executed(),
                ElementsAre("GRANT " + table + " ON SCOTT.DEPT TO ANN", "REVOKE " + table + " ON SCOTT.DEPT FROM ANN"));
}

// Choosing from the list of a column's cell grants the privilege on that single column to the
// grantee in focus above.
TEST_F(EditorFrames, AColumnCellPickedFromItsListGrantsOnThatColumnAlone)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    // The grantee focused in this grid is the one for whom the grid of columns grants.
    frame.tlPerm->SetFocusedNode(frame.FindGrantee("ANN"), frame.ColumnOf(Privilege::Select));
    // Called only to discard what was sent up to here, so the first pass of the loop sees its own
    // statement alone.
    Sent();
    // Pairs each column of the grid with the word that its statement must carry: 1 is INSERT, 2 is
    // UPDATE and 3 is REFERENCES.
    const std::pair<int, const char*> cases[]{{1, "INSERT"}, {2, "UPDATE"}, {3, "REFERENCES"}};
    for (const auto& [column, word] : cases) {
        // Row 1 is DNAME. After the statement its cell must show the grant, while row 0, DEPTNO,
        // stays without one.
        frame.tlFields->PostValue(*frame.tlFields->Node(1), column, "Granted");
        EXPECT_THAT(Sent(), ElementsAre(Format("GRANT %s (DNAME) ON SCOTT.DEPT TO ANN", word))) << word;
        EXPECT_EQ(frame.tlFields->Node(1)->Value(column).toInt(), int(GrantKind::Granted)) << word;
        EXPECT_EQ(frame.tlFields->Node(0)->Value(column).toInt(), int(GrantKind::None)) << word;
    }
}

// The same privilege can come from two grantors, one with the grant option and one without. The
// cell has to show the stronger grant, whatever the order of the rows.
TEST_F(EditorFrames, APrivilegeGivenByTwoGrantorsShowsTheStrongerGrant)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    const int select = frame.ColumnOf(Privilege::Select);
    // Whichever grant the server lists last, the cell shows the grant option.
    for (const auto& [first, second] : {std::pair{"YES", "NO"}, {"NO", "YES"}}) {
        // Removes the rows of the previous pass, which would otherwise be read together with the
        // new ones.
        Sandbox.Execute("DELETE FROM DBA_TAB_PRIVS WHERE GRANTEE = 'ANN'");
        // In the first pass HR gives the grant option and SCOTT does not; in the second it is the
        // other way round. Keeping merely the last row read would fail in one of the two.
        for (const auto& [grantor, grantable] : {std::pair{"HR", first}, {"SCOTT", second}})
            Sandbox.Execute(Format("INSERT INTO DBA_TAB_PRIVS (GRANTEE, OWNER, TABLE_NAME, GRANTOR, PRIVILEGE, "
                                   "GRANTABLE) VALUES ('ANN', 'SCOTT', 'DEPT', '%s', 'SELECT', '%s')",
                                   grantor, grantable));
        // Reads the changed rows into the open frame. The grantee is looked up only afterwards, so
        // the node belongs to this load.
        frame.LoadPermissions(Object(ObjectKind::Table, "SCOTT.DEPT"));
        const TTreeNode& ann = *frame.FindGrantee("ANN");
        EXPECT_EQ(ann.Value(select).toInt(), int(GrantKind::WithGrantOption)) << first;
        EXPECT_EQ(frame.tlPerm->OnGetHint(ann, select), "Granted with grant option") << first;
    }
}

// Compares the commands with the grant option for a user and a role, in both grids.
TEST_F(EditorFrames, OnlyAUserIsOfferedTheGrantOption)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    constexpr int Update = 2;
    for (const auto& [grantee, offered] : {std::pair{"ANN", true}, {"CLERKS", false}}) {
        frame.tlPerm->SetFocusedNode(frame.FindGrantee(grantee), frame.ColumnOf(Privilege::Select));
        ui.Focus("tlPerm");
        // Lets pending events run, so that the actions have adapted to the new focus before their
        // visibility is read.
        Settle();
        for (const char* command : {"aGrantWO", "aGrantAllWO"})
            EXPECT_EQ(frame.findChild<QAction*>(command)->isVisible(), offered) << grantee << " " << command;
        // The same question for the grid of columns: its plain command is on show for either
        // grantee, and only the one with the grant option depends on the user.
        frame.tlFields->SetFocusedNode(frame.tlFields->Node(0), Update);
        ui.Focus("tlFields");
        Settle();
        EXPECT_EQ(frame.findChild<QAction*>("aGrantOnAllWO")->isVisible(), offered) << grantee;
        EXPECT_TRUE(frame.findChild<QAction*>("aGrantOnAll")->isVisible()) << grantee;
    }
}

// Scrolls the grid of privileges far to the right and checks that the name of the grantee stays at
// the left edge.
TEST_F(EditorFrames, TheGranteeStaysInSightWhenThePrivilegesAreScrolled)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    TTreeList& grid = *frame.tlPerm;
    // Narrow enough that the privileges do not fit and the grid has to scroll.
    grid.window()->resize(500, 400);
    TTreeNode* ann = frame.FindGrantee("ANN");
    grid.SetFocusedNode(ann, frame.ColumnOf(Privilege::Select));
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    // Makes sure that the grid has moved by more than the width of the first column. Only then
    // would an ordinary first column be out of sight and the next check say anything.
    ASSERT_GT(grid.horizontalScrollBar()->value(), grid.columnWidth(0));
    // A point five pixels from the left edge, at the height of ANN's row; what is found there must
    // be column 0.
    const QPoint grantee(5, grid.visualRect(grid.IndexOf(ann)).center().y());
    EXPECT_EQ(grid.indexAt(grantee), grid.IndexOf(ann, 0));
    // A privilege reached by the keyboard comes out beside the grantee, not under it.
    grid.SetFocusedNode(ann, frame.ColumnOf(Privilege::Select));
    // The cell has to start to the right of the fixed first column. Scrolled just to the edge of
    // the viewport, it would lie hidden beneath it.
    EXPECT_GE(grid.columnViewportPosition(frame.ColumnOf(Privilege::Select)), grid.columnWidth(0));
}

// Goes through the dependencies of one table: the grouping of the entries, the focus after leaving
// the page, the DDL beside the list, and the caption while loading and after an interruption.
TEST_F(EditorFrames, DependenciesAreGroupedAndKeepTheirFocus)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsDependencies").Find<TDependencyFrame>("DependenciesFrame");
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    EXPECT_EQ(frame.sbStatusBar->PanelText(0), "Process completed successfully!");
    EXPECT_EQ(frame.tlOnObj->FocusedNode(), frame.tlOnObj->Node(0)) << "the first entry, shown for the first time";
    // Each text gets one dash for each level, so the shape of the tree can be compared as a list:
    // "SCOTT" is a schema at the top, "--SCOTT.EMP" an entry two levels down and "---FK_DEPTNO"
    // something inside that entry.
    QStringList texts;
    for (const TTreeNode* node : frame.tlOnObj->AllNodes())
        texts << QString(node->Level(), '-') + node->Text();
    // Only the named entries are required; folders and further dependents may stand among them.
    EXPECT_THAT(texts, testing::IsSupersetOf(
                           {"SCOTT", "--SCOTT.EMP", "---FK_DEPTNO", "--SCOTT.DEPT_NAMES", "--SCOTT.PK_DEPT"}));

    // The view is focused before the page is left. If its DDL shows after the return, the focus
    // has survived even if the list was loaded again.
    frame.tlOnObj->SetFocusedNode(frame.tlOnObj->FindNode([](auto& node) { return node.Kind() == ObjectKind::View; }));
    ui.OpenPage("tsDDL").OpenPage("tsDependencies");
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    EXPECT_TRUE(frame.frmDDL->GetDDLText().contains("VIEW SCOTT.DEPT_NAMES"));
    // A schema folder has no DDL of its own: the pane is left empty, not showing what was there before.
    frame.tlOnObj->SetFocusedNode(frame.tlOnObj->FindNode([](auto& node) { return node.Text() == "SCOTT"; }));
    EXPECT_EQ(frame.frmDDL->GetDDLText(), "");

    // While the entries load, the caption tells how far they have come, and loses the percent at the end.
    const QString caption = frame.window()->windowTitle();
    EXPECT_FALSE(caption.endsWith('%')) << caption.toStdString();
    // Starts a new load and returns before it has ended, which is why the caption can be seen at
    // 0%.
    frame.ShowDependencies(Object(ObjectKind::Table, "SCOTT.DEPT"));
    EXPECT_EQ(frame.window()->windowTitle(), caption + " - 0%");
    // Stopping is a request. The loading ends a little later, so the result is read only after the
    // wait; the percent must then have gone from the caption here too.
    frame.StopLoading();
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    EXPECT_EQ(frame.frmWaiting->laMessage->text(), "Interrupted by user!");
    EXPECT_EQ(frame.window()->windowTitle(), caption);
}

// Distinguishes an object with no dependencies on either side, for which a message takes the place
// of the lists, from one with entries on one side only.
TEST_F(EditorFrames, AnObjectWithoutDependenciesSaysSo)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsDependencies").Find<TDependencyFrame>("DependenciesFrame");
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    // The open frame can be pointed at another object; the page of DEPT serves here for a role.
    frame.ShowDependencies(Object(ObjectKind::Role, "CLERKS"));
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    // The sum is zero only if both lists are empty.
    EXPECT_EQ(frame.tlOnObj->Count() + frame.tlObjOn->Count(), 0);
    EXPECT_EQ(frame.frmWaiting->laMessage->text(), "There are no dependencies for role 'CLERKS'.");

    // A table that nothing uses still has its owner on the other side: the lists show.
    frame.ShowDependencies(Object(ObjectKind::Table, "SCOTT.SALGRADE"));
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    EXPECT_EQ(frame.tlOnObj->Count(), 0);
    EXPECT_GT(frame.tlObjOn->Count(), 0);
    // Asks whether the message would show within the frame itself. That leaves out whether the
    // windows around it are on screen, which plain isVisible would include.
    EXPECT_FALSE(frame.frmWaiting->isVisibleTo(&frame));
}

// With the option for empty categories on, the folders are there even without entries. Schemas are
// left out as a category, as they already form the top level themselves.
TEST_F(EditorFrames, EmptyDependencyFoldersAreOfferedForEveryKindButSchemas)
{
    // Set before the page is opened, because the folders are made while the dependencies load.
    GetOraAppSettings().GetToolOptions().ShowEmptyDependencyCategories = true;
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsDependencies").Find<TDependencyFrame>("DependenciesFrame");
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    for (TTreeList* list : {frame.tlOnObj, frame.tlObjOn}) {
        EXPECT_NE(list->Root().FindChild("HR"), nullptr);
        ASSERT_NE(list->Root().FindChild("SCOTT"), nullptr);
        EXPECT_NE(list->Root().FindChild("SCOTT")->FindChild("Views"), nullptr);
        EXPECT_EQ(list->FindNode([](const TTreeNode& node) { return node.Text() == "Schemas"; }), nullptr);
    }

    // A node without an object of its own opens and closes on Enter.
    TTreeNode* scott = frame.tlOnObj->Root().FindChild("SCOTT");
    for (const bool expanded : {false, true, false}) {
        // Puts the node into the opposite state first, so that the expected one can only come from
        // the activation turning it over.
        frame.tlOnObj->SetExpanded(scott, !expanded);
        emit frame.tlOnObj->NodeActivated(scott);
        EXPECT_EQ(frame.tlOnObj->IsExpanded(scott), expanded);
    }
}

// HR gets a synonym that the restriction must hide, and PUBLIC one that it must not, although only
// SCOTT is on the list of schemas.
TEST_F(EditorFrames, ARestrictionToSchemasKeepsThePublicOnes)
{
    Prepare({"CREATE PUBLIC SYNONYM DEPT_P FOR SCOTT.DEPT", "CREATE SYNONYM HR.DEPT_H FOR SCOTT.DEPT"});
    const QStringList texts = DependentsSeenWithinScott();
    EXPECT_TRUE(texts.contains("PUBLIC")) << texts.join(", ").toStdString();
    EXPECT_FALSE(texts.contains("HR")) << texts.join(", ").toStdString();
}

// Checks the titles of the two lists, the folded state of the entries and the folder in which each
// of two types is put.
TEST_F(EditorFrames, TheListsAreTitledByTheirSideAndAnArrayTypeIsFiledAsOne)
{
    // The dictionary names both kinds of type "TYPE".
    Prepare({"CREATE TABLE SCOTT.CONTACTS (ID NUMBER, HOME SYSTEM.ADDRESS_T, PHONES SYSTEM.PHONES_T)"});
    // The rows are written with the bare type 'TYPE' for both, so the frame has to find out by
    // other means that PHONES_T is an array and ADDRESS_T an object type.
    for (const char* type : {"PHONES_T", "ADDRESS_T"})
        Sandbox.Execute(QString("INSERT INTO DBA_DEPENDENCIES (OWNER, NAME, TYPE, REFERENCED_OWNER, REFERENCED_NAME, "
                                "REFERENCED_TYPE) VALUES ('SCOTT', 'CONTACTS', 'TABLE', 'SYSTEM', '%1', 'TYPE')")
                            .arg(type));
    GetOraAppSettings().GetToolOptions().ExpandDepends = false;
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsDependencies").Find<TDependencyFrame>("DependenciesFrame");
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    EXPECT_EQ(frame.frmOnObjCapt->Title(), " Objects that depend on <SCOTT.DEPT>");
    EXPECT_EQ(frame.frmObjOnCapt->Title(), " Objects that <SCOTT.DEPT> depends on");
    // Without the option the entries stay folded.
    TTreeNode* scott = frame.tlOnObj->Root().FindChild("SCOTT");
    ASSERT_NE(scott, nullptr);
    EXPECT_FALSE(frame.tlOnObj->IsExpanded(scott));

    frame.ShowDependencies(Object(ObjectKind::Table, "SCOTT.CONTACTS"));
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    QStringList texts;
    for (const TTreeNode* node : frame.tlObjOn->AllNodes())
        texts << QString(node->Level(), '-') + node->Text();
    // Tells whether an entry lies directly in a folder: the folder's line has to come first, then
    // the entry, with no other line of one dash between them. For "-A", "--X", "-B", "--Y", X is
    // under A but Y is not, because "-B" intervenes. If the folder or the entry is missing, the
    // conditions in front stop the search before its range is formed.
    const auto under = [&](const QString& folder, const QString& entry) {
        const qsizetype at = texts.indexOf("-" + folder);
        return at >= 0 && texts.indexOf("--" + entry, at) > at
               && std::none_of(texts.begin() + at + 1, texts.begin() + texts.indexOf("--" + entry, at),
                               [](const QString& text) { return text.count('-') == 1 && text[1] != '-'; });
    };
    EXPECT_TRUE(under(GetKindCaption(ObjectKind::ArrayType), "SYSTEM.PHONES_T")) << texts.join("\n").toStdString();
    EXPECT_TRUE(under(GetKindCaption(ObjectKind::ObjectType), "SYSTEM.ADDRESS_T")) << texts.join("\n").toStdString();
}

// Builds a small tree by hand and asks the frame's own handler how it would draw each node, which
// covers empty folders without loading any.
TEST_F(EditorFrames, DependencyFoldersAreBoldAndCountedOnlyWithEntries)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsDependencies").Find<TDependencyFrame>("DependenciesFrame");
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    // The folders that the option for empty categories adds.
    TTreeList list;
    // HR holds a folder but no entry, so both are drawn plain: a schema is judged by whether there
    // are entries below it and not by its folders.
    TTreeNode* empty = list.Root().Add({"HR"}, ObjectKind::Schema);
    // A folder is told apart from an entry by its image: the folder takes the tree image of the
    // kind, the entry the kind itself.
    empty->Add({"Tables"}, ObjectKindTreeImageIndex(ObjectKind::Table));
    TTreeNode* schema = list.Root().Add({"SCOTT"}, ObjectKind::Schema);
    TTreeNode* tables = schema->Add({"Tables"}, ObjectKindTreeImageIndex(ObjectKind::Table));
    tables->Add({"SCOTT.EMP"}, ObjectKind::Table);
    tables->Add({"SCOTT.BONUS"}, ObjectKind::Table);
    TTreeNode* users = list.Root().Add({"Users"}, ObjectKindTreeImageIndex(ObjectKind::User));
    // Turns a style into one text, for example "bold(2)" for bold type followed by the count, so
    // that a single comparison covers both.
    const auto style = [&](const TTreeNode* node) {
        TCellStyle cell;
        frame.tlOnObj->OnGetCellStyle(*node, 0, cell);
        return Format("%s%s", cell.Bold ? "bold" : "plain", cell.Suffix);
    };
    EXPECT_EQ(style(empty), "plain");
    EXPECT_EQ(style(empty->Child(0)), "plain");
    // The schema is bold because its Tables folder has entries, but the count stands at that
    // folder alone.
    EXPECT_EQ(style(schema), "bold");
    EXPECT_EQ(style(tables), "bold(2)");
    EXPECT_EQ(style(tables->Child(0)), "plain");
    // A folder of a kind at the top level, outside any schema, is bold even while it has no
    // children, and carries no count.
    EXPECT_EQ(style(users), "bold");
}

// Checks the sizes of the panes at first, after the splitter has been dragged, and after the frame
// has been resized once more.
TEST_F(EditorFrames, TheDependencyPanesKeepTheirShareOfTheFrameAsItIsResized)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsDependencies").Find<TDependencyFrame>("DependenciesFrame");
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    auto& lists = *frame.findChild<QWidget*>("paDep");
    auto& left = *frame.findChild<QWidget*>("paLeft");
    auto& right = *frame.findChild<QWidget*>("paRight");
    auto& ddl = *frame.findChild<QWidget*>("paDDL");
    auto& vertical = *frame.findChild<QSplitter*>("VSplitter");
    // At a width of 805 the splitter's handle takes a few pixels, and half of the rest is the 400
    // expected for the left list.
    frame.resize(805, 600);
    // The left list takes half of what the splitter leaves; the DDL what the lists leave at 1.66.
    EXPECT_EQ(left.width(), 400);
    EXPECT_EQ(ddl.height(), 600 - 357);

    // A moved splitter sets the share that later sizes keep.
    vertical.setSizes({200, lists.width() - vertical.handleWidth() - 200});
    // The handle is dragged with the mouse because setSizes does not emit splitterMoved; only a
    // move by the user is announced and can set a new share.
    QSplitterHandle& handle = *vertical.handle(1);
    QTest::mousePress(&handle, Qt::LeftButton, {}, QPoint(2, 10));
    QTest::mouseMove(&handle, QPoint(2 + 100, 10));
    QTest::mouseRelease(&handle, Qt::LeftButton, {}, QPoint(2 + 100, 10));
    // Confirms that the drag has widened the left list beyond the 200 set before; otherwise the
    // ratio below would be that of an unmoved splitter.
    ASSERT_GT(left.width(), 200);
    // The ratio is the width of both lists divided by that of the left one. With 200 on the left
    // and 600 on the right it is 600 / 200 + 1 = 4, and 800 / 4 gives 200 again.
    EXPECT_DOUBLE_EQ(frame.LeftRatio(), double(right.width()) / left.width() + 1);
    const double ratio = frame.LeftRatio();
    frame.resize(1005, 600);
    // After the resize the left list gets the new width without the handle, divided by the kept
    // ratio and rounded to a whole pixel.
    EXPECT_EQ(left.width(), int(std::nearbyint((lists.width() - vertical.handleWidth()) / ratio)));
}

// OK gives back the object that was asked for, and Cancel gives back nothing.
TEST_F(EditorFrames, TheSelectorAnswersAQualifiedObject)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) { ui.Click("buOK"); });
    const auto chosen = SelectDBObject(&Database, {.Name = "EMP", .Kind = ObjectKind::Table, .Schema = "SCOTT"});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->GetCaption(), "SCOTT.EMP");

    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("cbSchema"), "SCOTT");
        // Users belong to no schema, so choosing that kind switches the schema box to "< All >" on
        // its own.
        auto& kinds = ui.Find<TTreeList>("tlObject");
        kinds.SetFocusedNode(kinds.Root().FindChild("User"));
        EXPECT_EQ(ui.Text("cbSchema"), "< All >");
        ui.Click("buCancel");
    });
    EXPECT_FALSE(SelectDBObject(&Database));
}

// The style of the list is stored in the settings as soon as it is switched, even when the dialog
// is then cancelled.
TEST_F(EditorFrames, TheSelectorShowsTheViewStyleChosenLastInAnyDialog)
{
    // True means icons, so the dialog opens with them. The button then turns to the plain list,
    // and the setting must be false afterwards.
    GetOraAppSettings().GetToolOptions().SelectObjectViewStyle = true;
    TDialogScript dialogs;
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) {
        EXPECT_EQ(HelpContextOf(&ui.Window()), 40);
        EXPECT_EQ(ui.Find<QListView>("lvObj").viewMode(), QListView::IconMode);
        ui.Click("bbIcons");
        EXPECT_EQ(ui.Find<QListView>("lvObj").viewMode(), QListView::ListMode);
        ui.Click("buCancel");
    });
    EXPECT_FALSE(SelectDBObject(&Database));
    EXPECT_FALSE(GetOraAppSettings().GetToolOptions().SelectObjectViewStyle);
}

// Covers the title, the kinds left out on request, the object chosen when the wanted one does not
// exist, the double click, and when OK can be used.
TEST_F(EditorFrames, TheSelectorNamesItsDatabaseAndFallsBackToTheFirstObject)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) {
        EXPECT_EQ(ui.Window().windowTitle(), "Select Object - ORCL [ORCL]");
        auto& kinds = ui.Find<TTreeList>("tlObject");
        // Index and Trigger are missing because this call asks for HideSubObjects; the last dialog
        // of the test opens without it and has Index again.
        EXPECT_EQ(kinds.Root().FindChild("Index"), nullptr);
        EXPECT_EQ(kinds.Root().FindChild("Trigger"), nullptr);
        EXPECT_NE(kinds.Root().FindChild("Table"), nullptr);
        ui.Click("buOK");
    });
    // The wanted table does not exist, so the dialog selects the first one in the schema, and OK
    // returns SCOTT.BONUS and not an empty answer.
    const auto chosen = SelectDBObject(
        &Database, {.Name = "NO_SUCH_TABLE", .Kind = ObjectKind::Table, .Schema = "SCOTT", .HideSubObjects = true});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Kind, ObjectKind::Table);
    EXPECT_EQ(chosen->GetCaption(), "SCOTT.BONUS");

    // A double click on an object chooses it.
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) {
        auto& list = ui.Find<QListView>("lvObj");
        ASSERT_TRUE(list.currentIndex().isValid());
        // The double click is sent as the list's signal on the current entry, which is EMP, the
        // object passed in. It must close the dialog as OK does.
        emit list.doubleClicked(list.currentIndex());
    });
    const auto clicked = SelectDBObject(&Database, {.Name = "EMP", .Kind = ObjectKind::Table, .Schema = "SCOTT"});
    EXPECT_TRUE(dialogs.IsDone());
    ASSERT_TRUE(clicked);
    EXPECT_EQ(clicked->GetCaption(), "SCOTT.EMP");

    // OK needs a chosen object.
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) {
        EXPECT_TRUE(ui.Find<QPushButton>("buOK").isEnabled());
        // Clears the current entry as well as the selection, so the dialog has no object left to
        // return. The button follows after pending events have run.
        ui.Find<QListView>("lvObj").selectionModel()->clear();
        Settle();
        EXPECT_FALSE(ui.Find<QPushButton>("buOK").isEnabled());
        ui.Click("buCancel");
    });
    EXPECT_FALSE(SelectDBObject(&Database));

    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) {
        EXPECT_NE(ui.Find<TTreeList>("tlObject").Root().FindChild("Index"), nullptr);
        ui.Click("buCancel");
    });
    EXPECT_FALSE(SelectDBObject(&Database));
}

// The return value tells whether the name was found. If not, the first row is selected, so the
// combo is not left without a choice.
TEST_F(EditorFrames, AComboFilledFromACollectionSelectsTheNameOrElseItsFirstRow)
{
    QComboBox combo;
    // The last argument puts a "< Default >" row in front of the names, and EMP is still found
    // behind it.
    EXPECT_TRUE(FillComboFromCollection(combo, Database.Get<TOraTables>(), "SCOTT", "EMP", true));
    EXPECT_EQ(combo.itemText(0), "< Default >");
    EXPECT_EQ(combo.currentText(), "EMP");
    // The combo is filled again without that row. The name is unknown, so the result is false and
    // row 0, now a real table, is selected.
    EXPECT_FALSE(FillComboFromCollection(combo, Database.Get<TOraTables>(), "SCOTT", "NO_SUCH"));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_NE(combo.currentText(), "< Default >");
}

// The kind and the schema chosen last are remembered from one dialog to the next, even though each
// of these dialogs is cancelled.
TEST_F(EditorFrames, TheSelectorOpensOnTheKindAndSchemaOfTheLastOne)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) {
        auto& kinds = ui.Find<TTreeList>("tlObject");
        kinds.SetFocusedNode(kinds.Root().FindChild("View"));
        EXPECT_EQ(ui.Text("laObjType"), " Views");
        ui.Set("cbSchema", "HR").Click("buCancel");
    });
    EXPECT_FALSE(SelectDBObject(&Database));
    // A schema that the caller names wins over the remembered one.
    for (const auto& [schema, shown] : {std::pair{"", "HR"}, {"SCOTT", "SCOTT"}}) {
        // The case without a schema comes first, while the HR left by the previous dialog is still
        // the one remembered. The kind, View, has to be remembered in both cases.
        dialogs.Expect<TfmOraSelDBObject>([shown](TDriver& ui) {
            EXPECT_EQ(ui.Find<TTreeList>("tlObject").FocusedNode()->Text(), "View");
            EXPECT_EQ(ui.Text("cbSchema"), shown);
            ui.Click("buCancel");
        });
        EXPECT_FALSE(SelectDBObject(&Database, {.Schema = schema}));
    }

    // A remembered "< All >" gives way to the user's own schema.
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) { ui.Set("cbSchema", "< All >").Click("buCancel"); });
    EXPECT_FALSE(SelectDBObject(&Database));
    dialogs.Expect<TfmOraSelDBObject>([](TDriver& ui) {
        // The dialog before was left on "< All >", but this one opens on SCOTT, the schema of the
        // login.
        EXPECT_EQ(ui.Text("cbSchema"), "SCOTT");
        ui.Click("buCancel");
    });
    EXPECT_FALSE(SelectDBObject(&Database));
}

// The page of dependencies is shown for a view and hidden for a sequence, a directory and a
// profile.
TEST_F(EditorFrames, AKindWithoutDependenciesHasNoPageOfThem)
{
    Prepare(
        {"CREATE SEQUENCE SCOTT.S", "CREATE DIRECTORY D AS '/srv/d'", "CREATE PROFILE P LIMIT SESSIONS_PER_USER 2"});
    const std::tuple<ObjectKind, const char*, bool> cases[]{{ObjectKind::Sequence, "SCOTT.S", false},
                                                            {ObjectKind::Directory, "D", false},
                                                            {ObjectKind::Profile, "P", false},
                                                            {ObjectKind::View, "SCOTT.DEPT_NAMES", true}};
    for (const auto& [kind, name, shown] : cases) {
        TDriver ui = Open(kind, name);
        // The page object exists in each of these editors; whether it can be seen depends on its
        // tab.
        EXPECT_EQ(dynamic_cast<TfmBaseDBObject&>(ui.Window()).tsDependencies->TabVisible(), shown) << name;
    }
}

// Saves a short description over a longer file and compares the bytes, so neither remains of the
// old contents nor anything added around the text would go unnoticed.
TEST_F(EditorFrames, TheDescriptionSavedToAFileIsItsTextAloneOverALongerOldFile)
{
    Prepare({"COMMENT ON TABLE SCOTT.DEPT IS 'Where\npeople work'"});
    QTemporaryDir folder;
    const QString path = folder.filePath("dept.txt");
    {
        // The inner block closes the old file before it is overwritten. Its 200 bytes are far more
        // than the new text, so a save that did not shorten the file would leave a tail of x
        // behind.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(200, 'x'));
    }
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    ui.OpenPage("tsDescription");
    TPickerScript files;
    // The path has to be ready before the click, since the picker is answered while the command
    // runs.
    files.AnswerFile(path);
    ui.Click("aSaveDescriptionToFile");
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the line end is seen as it was written: the
    // single line feed of the stored comment has become CR LF.
    EXPECT_EQ(saved.readAll(), "Where\r\npeople work");
}

// Comments come from the server with either kind of line end; the memos show CR LF for both, and a
// list shows the text on a single line.
TEST_F(EditorFrames, AStoredCommentIsShownWithCrLfLineEnds)
{
    const std::pair<const char*, const char*> cases[]{{"SCOTT.DEPT", "Where\npeople\nwork"},
                                                      {"SCOTT.EMP", "Who\r\nworks"}};
    for (const auto& [table, comment] : cases)
        Prepare({QString("COMMENT ON TABLE %1 IS '%2'").arg(table, comment)});
    Prepare({"COMMENT ON COLUMN SCOTT.DEPT.LOC IS 'Town\nor city'"});
    for (const auto& [table, comment] : cases) {
        TDriver ui = Open(ObjectKind::Table, table);
        ui.OpenPage("tsDescription");
        // The expected text is first brought to plain line feeds and only then to CR LF. Replacing
        // directly would turn an existing CR LF into CR CR LF.
        EXPECT_EQ(dynamic_cast<TfmBaseDBObject&>(ui.Window()).mmDesc->GetText(),
                  QString(comment).replace("\r\n", "\n").replace("\n", "\r\n"));
    }
    // And so is a column's, under the list of columns.
    TDriver ui = Open(ObjectKind::Table, "SCOTT.DEPT");
    auto& fields = ui.OpenPage("tsFields").Find<TSubObjFrame>("frmFields");
    // The row is looked up by its text, so the test does not depend on the order of the columns;
    // the focus brings the description into the memo below.
    fields.tlObjects->SetFocusedNode(RowWithText(*fields.tlObjects, "LOC"));
    EXPECT_EQ(fields.frmDesc->GetText(), "Town\r\nor city");
    // The list shows it on one line, in its last column.
    const TTreeNode* loc = RowWithText(*fields.tlObjects, "LOC");
    // The description is the last of the columns, whatever their number, so its index is taken
    // from the size.
    EXPECT_EQ(loc->Text(int(fields.tlObjects->Columns().size()) - 1), "Town or city");
}

// The focus is found again by the grantee after the permissions have been read anew, for a user, a
// role and PUBLIC alike.
TEST_F(EditorFrames, AReloadOfThePermissionsKeepsTheFocusedGrantee)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    // Everyone is a grantee too.
    for (const char* grantee : {"ANN", "CLERKS", "PUBLIC"}) {
        ASSERT_TRUE(frame.FindGrantee(grantee)) << grantee;
        frame.tlPerm->SetFocusedNode(frame.FindGrantee(grantee), frame.ColumnOf(Privilege::Select));
        frame.LoadPermissions(Object(ObjectKind::Table, "SCOTT.DEPT"));
        // The check comes before the node is used, because a reload that lost the focus would
        // leave none to read.
        ASSERT_TRUE(frame.tlPerm->FocusedNode());
        EXPECT_EQ(frame.tlPerm->FocusedNode()->Text(), grantee);
    }
}

// A grant on single columns shows in the row of the grantee as a partial one, apart from a full
// grant and from none at all.
TEST_F(EditorFrames, AGranteeShowsEveryPrivilegeThatItHoldsOnSomeColumns)
{
    // INSERT and UPDATE are granted on one column each and SELECT on the whole table. REFERENCES
    // is not granted, so its cell must have an empty hint.
    Prepare({"GRANT INSERT (DNAME) ON SCOTT.DEPT TO ANN", "GRANT UPDATE (LOC) ON SCOTT.DEPT TO ANN",
             "GRANT SELECT ON SCOTT.DEPT TO ANN"});
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    const TTreeNode& ann = *frame.FindGrantee("ANN");
    const std::pair<Privilege, const char*> cases[]{{Privilege::Insert, "Granted on some columns"},
                                                    {Privilege::Update, "Granted on some columns"},
                                                    {Privilege::References, ""},
                                                    {Privilege::Select, "Granted"}};
    for (const auto& [privilege, hint] : cases)
        EXPECT_EQ(frame.tlPerm->OnGetHint(ann, frame.ColumnOf(privilege)), hint) << int(privilege);
}

// Looks at the entries themselves and not at the schemas: the public synonym and SCOTT's view
// stay, while the view of the same name in HR is hidden.
TEST_F(EditorFrames, DependenciesInSchemasLeftOutAreHiddenButPublicOnesStay)
{
    Prepare({"CREATE PUBLIC SYNONYM DEPTS FOR SCOTT.DEPT", "CREATE VIEW HR.DEPTS AS SELECT DNAME FROM SCOTT.DEPT"});
    const QStringList texts = DependentsSeenWithinScott();
    EXPECT_TRUE(texts.contains("PUBLIC.DEPTS")) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.contains("SCOTT.DEPT_NAMES"));
    EXPECT_FALSE(texts.contains("HR.DEPTS"));
}

// The box says the opposite of the setting: checked means that the window does not open. The test
// reads it one way and then writes it the other.
TEST_F(EditorFrames, TheCompileDialogsBoxShowsAndSetsWhetherItOpensOnSuccess)
{
    Prepare({"CREATE SEQUENCE SCOTT.S"});
    const auto script = Database.CreateScript();
    for (const bool opens : {true, false}) {
        Settings.GetConfirmations().ShowCompileWindow = opens;
        const auto dialog = CreateForm<TfmCompile>(Database, *script, "ALTER SEQUENCE SCOTT.S CACHE 5;");
        TDriver ui(*dialog);
        EXPECT_EQ(ui.IsChecked("chDontShow"), !opens);
        // Turns the box over: when the window opens, the box is clear and gets checked, which
        // switches the setting off; when it does not, the box is cleared and the setting comes on.
        ui.Set("chDontShow", opens);
        const bool nowOpens = Settings.GetConfirmations().ShowCompileWindow;
        EXPECT_EQ(nowOpens, !opens);
    }
}

// Walks one cell from none through a grant and the grant option back to none, and lists after each
// step which commands are enabled.
TEST_F(EditorFrames, ACellOffersOnlyTheCommandsThatChangeIt)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    frame.tlPerm->SetFocusedNode(frame.FindGrantee("ANN"), frame.ColumnOf(Privilege::Select));
    // Gives the names of the enabled commands in a fixed order, so the lists can be compared
    // directly. Focusing and settling first lets the actions catch up with the last change.
    const auto offered = [&] {
        ui.Focus("tlPerm");
        Settle();
        QStringList commands;
        for (const char* command : {"aGrant", "aGrantWO", "aRevoke"})
            if (frame.findChild<QAction*>(command)->isEnabled())
                commands << command;
        return commands;
    };
    // The command for the state that the cell is in already is the one missing: here aRevoke,
    // after a plain grant aGrant, and after the grant option aGrantWO.
    EXPECT_EQ(offered(), (QStringList{"aGrant", "aGrantWO"}));
    ui.Click("aGrant");
    EXPECT_EQ(offered(), (QStringList{"aGrantWO", "aRevoke"}));
    ui.Click("aGrantWO");
    EXPECT_EQ(offered(), (QStringList{"aGrant", "aRevoke"}));
    ui.Click("aRevoke");
    EXPECT_EQ(offered(), (QStringList{"aGrant", "aGrantWO"}));
}

// Tells apart the commands that need a single privilege and those that need only a grantee, by
// moving the focus to a cell, to a name and to the group.
TEST_F(EditorFrames, TheGrantCommandsNeedAPrivilegeOfAGrantee)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    TTreeNode& ann = *frame.FindGrantee("ANN");
    const auto enabled = [&](TTreeNode* row, int column) {
        frame.tlPerm->SetFocusedNode(row, column);
        ui.Focus("tlPerm");
        Settle();
        QStringList commands;
        for (const char* command : {"aGrant", "aGrantWO", "aRevoke", "aGrantAll", "aGrantAllWO", "aRevokeAll"})
            if (frame.findChild<QAction*>(command)->isEnabled())
                commands << command;
        return commands;
    };
    // Five of the six: ANN does not hold SELECT, so there is nothing to revoke in that cell.
    EXPECT_EQ(enabled(&ann, frame.ColumnOf(Privilege::Select)).size(), 5);
    // The grantee's name is no privilege; the group above the grantees is nobody.
    EXPECT_EQ(enabled(&ann, 0), (QStringList{"aGrantAll", "aGrantAllWO", "aRevokeAll"}));
    EXPECT_EQ(enabled(ann.Parent(), frame.ColumnOf(Privilege::Select)), QStringList());
}

// Grants the whole row twice. The first time it is sent and the cached user or role is marked as
// out of date; the second time nothing is left to send, and the mark must not be touched.
TEST_F(EditorFrames, AGrantThatChangesNothingSendsNothingAndAChangeMarksTheGranteeForReloading)
{
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    for (const char* grantee : {"ANN", "CLERKS"}) {
        // The two lookups return pointers to different classes, so one is cast to the common base
        // to give the conditional expression a single type.
        TOraCollectionItemBase* cached =
            QString(grantee) == "ANN"
                ? static_cast<TOraCollectionItemBase*>(Database.Get<TOraUsers>().FindItem(grantee))
                : Database.Get<TOraRoles>().FindItem(grantee);
        ASSERT_TRUE(cached) << grantee;
        // Marked as up to date by hand, so that the grant below is what takes the mark away.
        cached->SetRefreshed(true);
        frame.tlPerm->SetFocusedNode(frame.FindGrantee(grantee), frame.ColumnOf(Privilege::Select));
        ui.Focus("tlPerm").Click("aGrantAll");
        ASSERT_EQ(Sent().size(), 1) << grantee;
        EXPECT_FALSE(cached->IsRefreshed()) << grantee;
        // Set again before the repeated command. If that still marked the grantee for reloading,
        // the last check would show it.
        cached->SetRefreshed(true);
        ui.Click("aGrantAll");
        EXPECT_THAT(Sent(), ElementsAre()) << grantee;
        EXPECT_TRUE(cached->IsRefreshed()) << grantee;
    }
}

// The row names a grantee that is neither a user nor a role in the list. It must be skipped
// without stopping the others from being read.
TEST_F(EditorFrames, AGrantToSomeoneNotListedIsPassedOver)
{
    // A grantee dropped between the two queries.
    Sandbox.Execute("INSERT INTO DBA_TAB_PRIVS (GRANTEE, OWNER, TABLE_NAME, GRANTOR, PRIVILEGE, GRANTABLE) "
                    "VALUES ('GONE', 'SCOTT', 'DEPT', 'SCOTT', 'SELECT', 'NO')");
    // A regular grant beside the odd row, to show that the permissions were loaded in spite of it.
    Prepare({"GRANT INSERT ON SCOTT.DEPT TO ANN"});
    TDriver ui(OpenDept());
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    EXPECT_EQ(frame.FindGrantee("GONE"), nullptr);
    EXPECT_EQ(frame.FindGrantee("ANN")->Value(frame.ColumnOf(Privilege::Insert)).toInt(), int(GrantKind::Granted));
}

// For a view the grid of columns is both empty and hidden.
TEST_F(EditorFrames, AViewsPermissionsHaveNoGridOfColumns)
{
    TDriver ui = Open(ObjectKind::View, "SCOTT.EMP_DEPT");
    auto& frame = ui.OpenPage("tsPermissions").Find<TPermissionsFrame>("PermissionsFrame");
    // Shows that the page has been filled; an empty grid on a page that never loaded would prove
    // nothing.
    ASSERT_TRUE(frame.FindGrantee("ANN"));
    EXPECT_EQ(frame.tlFields->Count(), 0);
    EXPECT_FALSE(frame.tlFields->isVisibleTo(&frame));
}

// The keys with a modifier have meanings of their own in text editing and must not drop or add an
// object here.
TEST_F(EditorFrames, OnlyThePlainKeysAddOrDropInASubObjectList)
{
    TfmSampleTable& editor = OpenDept();
    TDriver ui(editor);
    ui.OpenPage("tsFields");
    // Any dialog that opens fails the test until one is expected.
    TDialogScript dialogs;
    // None of these may open a dialog: no answer is scripted yet. The plain Del that follows does
    // ask, and the No keeps the field.
    ui.Focus("tlObjects").Press("Shift+Del").Press("Ctrl+Del").Press("Shift+Ins");
    EXPECT_EQ(editor.frmFields->tlObjects->Count(), 3);
    dialogs.ExpectMessage("Are you sure to drop", ModalResult::No);
    ui.Press("Del");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Executed(), QStringList());
}

// Loads each kind of compression, checks the row it selects and saves it back. Up to release 12
// and after it the frame uses two different groups of choices.
TEST_F(EditorFrames, StorageShowsTheKindOfCompressionThatItLoadedAndGivesItBack)
{
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("SCRATCH", "SCOTT");
    const auto forget = qScopeGuard([&] { table.GetOwnerCollection().DeleteItem(table.Index()); });
    TOraPhysicalAttributes& attributes = table.GetProperties().PhysicalAttributes;
    // Release 12 names the kinds anew, in a choice of its own.
    const std::tuple<int, CompressFor, int, CompressFor> cases[]{
        {112010, CompressFor::DirectLoad, 1, CompressFor::Advanced},
        {112010, CompressFor::AllOperations, 0, CompressFor::Advanced},
        {121020, CompressFor::Advanced, 1, CompressFor::AllOperations},
        {121020, CompressFor::Basic, 0, CompressFor::AllOperations},
    };
    // On 112010 DirectLoad selects row 1 of the older group. The attribute is then changed to
    // Advanced, and the save has to bring DirectLoad back from the row.
    for (const auto& [version, kind, row, other] : cases) {
        Database.ServerVersion = version;
        TPhysicalAttrFrame frame;
        frame.SetDatabase(&Database);
        attributes.Compress = true;
        attributes.CompressionKind = kind;
        frame.LoadFromAttributes(attributes);
        EXPECT_EQ((version > 120000 ? frame.gbCompressFor12 : frame.gbCompressFor)->ItemIndex(), row) << version;
        // Overwrites the loaded kind first. Left as it was, a save that wrote nothing would pass
        // unnoticed.
        attributes.CompressionKind = other;
        frame.SaveToAttributes(attributes);
        EXPECT_EQ(*attributes.CompressionKind, kind) << version << " " << row;
    }
}

// Checks the name that the file picker is offered, on both sides of the limit of 199 characters.
TEST_F(EditorFrames, TheProposedFileNameOfAVeryLongNameIsCutTo199Characters)
{
    const QString longName(250, 'V');
    // A cut name gets a blank before its ending: 186 letters and the 13 characters of "
    // _description" make 199, as do 194 letters and the 5 of " _DDL". A short name is joined to
    // its ending without the blank.
    const std::tuple<QString, const char*, const char*, QString> cases[]{
        {"SHORT_V", "tsDescription", "aSaveDescriptionToFile", "SHORT_V_description"},
        {longName, "tsDescription", "aSaveDescriptionToFile", QString(186, 'V') + " _description"},
        {longName, "tsDDL", "aSaveDDLtoFile", QString(194, 'V') + " _DDL"}};
    for (const auto& [name, page, command, proposed] : cases) {
        TDriver ui = New(ObjectKind::View);
        ui.Set("edName", name).OpenPage(page);
        TPickerScript files;
        // The picker is cancelled, so no file is written; the name proposed to it can still be
        // read from its last options.
        files.Cancel();
        ui.Click(command);
        EXPECT_EQ(files.LastOptions.FileName, proposed) << command;
        EXPECT_LE(files.LastOptions.FileName.size(), 199);
    }
    // A name that just fits is kept whole; an existing object is named with its schema, the dot made a "_".
    for (const auto& [name, proposed] : {std::pair{QString(195, 'V'), QString(195, 'V') + "_DDL"},
                                         {QString(196, 'V'), QString(194, 'V') + " _DDL"},
                                         {QString("SCOTT.DEPT_NAMES"), QString("SCOTT_DEPT_NAMES_DDL")}}) {
        // With 195 letters, "_DDL" just reaches 199 and nothing is cut; with 196 the whole would
        // be 200, so the name is cut to 194 and takes the longer ending. The dot in a name serves
        // here to tell the existing view from the new ones.
        TDriver ui = name.contains('.') ? Open(ObjectKind::View, name) : New(ObjectKind::View);
        if (!name.contains('.'))
            ui.Set("edName", name);
        ui.OpenPage("tsDDL");
        TPickerScript files;
        files.Cancel();
        ui.Click("aSaveDDLtoFile");
        EXPECT_EQ(files.LastOptions.FileName, proposed);
    }
}

// Looks at the tree as it is right after opening: a folder with entries is bold and counted, an
// empty one is plain.
TEST_F(EditorFrames, TheExplorerTreeCountsOnlyTheGroupsWithEntries)
{
    TfmSampleTable& editor = OpenDept();
    TTreeList& tree = *editor.tlExplorerTree;
    ASSERT_EQ(tree.Count(), 2);
    // Joins the type and the suffix of a cell into one text, for example "bold(3)" for the Fields
    // folder and "plain[NUMBER]" for a field.
    const auto style = [&](const TTreeNode* node) {
        TCellStyle cell;
        tree.OnGetCellStyle(*node, 0, cell);
        return Format("%s%s", cell.Bold ? "bold" : "plain", cell.Suffix);
    };
    EXPECT_EQ(style(tree.Node(0)), "plain");
    EXPECT_EQ(style(tree.Node(1)), "bold(3)");
    EXPECT_EQ(style(tree.Node(1)->Child(0)), "plain[NUMBER]");
}

using GalleryEditorFrames = EditorFrames;

// Saves pictures of the pages and of the selector and compares nothing itself. The alias gives it
// a suite name of its own, by which it can be run or left out with a test filter.
TEST_F(GalleryEditorFrames, Pages)
{
    // Mixes a full grant, a grant on one column and one with the grant option, so that the picture
    // of the permissions shows different states.
    Prepare({"GRANT SELECT, UPDATE (LOC) ON SCOTT.DEPT TO ANN", "GRANT INSERT ON SCOTT.DEPT TO ANN WITH GRANT OPTION"});
    TDriver ui(OpenDept());
    for (const char* page : {"tsObject", "tsFields", "tsPermissions"})
        SavePicture(Sized(ui.OpenPage(page).Window()), QString("editors-frame-") + page);
    auto& frame = ui.OpenPage("tsDependencies").Find<TDependencyFrame>("DependenciesFrame");
    // Waits for the entries, or the picture would catch the page while it is loading.
    ASSERT_TRUE(WaitFor([&] { return !frame.IsLoading(); }));
    SavePicture(Sized(ui.Window()), "editors-frame-dependencies");
    const auto dialog = CreateForm<TfmOraSelDBObject>(Database);
    // The kind is chosen before the schema; the dialog is not run here but only arranged and
    // drawn.
    dialog->SelectKindAndName({}, ObjectKind::Table);
    dialog->SelectSchema("SCOTT");
    SavePicture(*dialog, "editors-select-object");
}

// Sets the release to each bound and to the number just after it, which fixes on which side the
// bound itself falls.
TEST_F(EditorFrames, StorageOffersCompressionKindsAndReadOnlyByTheReleaseJustPastItsBound)
{
    TOraTable& table = Database.Get<TOraTables>().AddNewItem("SCRATCH", "SCOTT");
    const auto forget = qScopeGuard([&] { table.GetOwnerCollection().DeleteItem(table.Index()); });
    TOraPhysicalAttributes& attributes = table.GetProperties().PhysicalAttributes;
    struct Case {
        int Version;
        bool ReadOnly, Older, Newer;
    };
    // Release 11 itself has neither, and release 12 itself still names the kinds the older way.
    for (const auto& [version, readOnly, older, newer] :
         {Case{110000, false, false, false}, Case{110001, true, true, false}, Case{120000, true, true, false},
          Case{120001, true, false, true}}) {
        Database.ServerVersion = version;
        TPhysicalAttrFrame frame;
        frame.SetDatabase(&Database);
        // Asks isHidden and not isVisible: the frame is never shown, so isVisible would be false
        // for each of the controls, whatever the release.
        EXPECT_EQ(!frame.chReadOnly->isHidden(), readOnly) << version;
        EXPECT_EQ(!frame.gbCompressFor->isHidden(), older) << version;
        EXPECT_EQ(!frame.gbCompressFor12->isHidden(), newer) << version;
        // The rest concerns the older group of choices, so releases without it are passed over.
        if (!older)
            continue;
        attributes.Compress = true;
        attributes.CompressionKind = CompressFor::DirectLoad;
        frame.LoadFromAttributes(attributes);
        EXPECT_EQ(frame.gbCompressFor->ItemIndex(), 1) << version;
        // A different kind is put in first, so the DirectLoad found after the save can only come
        // from the row selected in the group.
        attributes.CompressionKind = CompressFor::Advanced;
        frame.SaveToAttributes(attributes);
        EXPECT_EQ(*attributes.CompressionKind, CompressFor::DirectLoad) << version;
    }
}

// Two ways of staying: Cancel when the object was changed, and No when only the description was
// and the user does not want to lose it.
TEST_F(EditorFrames, LeavingAChangedObjectStaysOnCancelAndAnEditedDescriptionStaysOnNo)
{
    TfmSampleTable& editor = OpenDept();
    TDriver ui(editor);
    editor.SetModified(true);
    TDialogScript dialogs;
    // Cancel on the first question ends the matter: no question about the description follows, and
    // the object is still marked as changed.
    dialogs.ExpectMessage("Table 'SCOTT.DEPT' has been changed. Do you wish to save it right now?",
                          ModalResult::Cancel);
    EXPECT_FALSE(editor.ConfirmLeaveObject(false));
    EXPECT_TRUE(editor.GetModifiedState());

    // A description edited on its own, with nothing else changed, is given up only on Yes.
    editor.SetModified(false);
    ui.OpenPage("tsDescription");
    editor.mmDesc->SetText("Where people work");
    // This question asks whether to discard, where the one after a changed object asks whether to
    // save, so the answers mean the opposite: here No stays and Yes leaves.
    dialogs.ExpectMessage("The description has been changed. Discard changes?", ModalResult::No);
    EXPECT_FALSE(editor.ConfirmLeaveObject(false));
    EXPECT_TRUE(editor.HasUnsavedDescription());
    dialogs.ExpectMessage("The description has been changed. Discard changes?", ModalResult::Yes);
    EXPECT_TRUE(editor.ConfirmLeaveObject(false));
    EXPECT_EQ(Executed(), QStringList());
}

// Switches each choice on, off and on again. A box that is closed properly but does not open a
// second time would be missed by a single pass.
TEST_F(EditorFrames, StorageGivesTheDegreeAndTheCompressionKindBackWhenTheirChoiceIsMadeAgain)
{
    // Release 11.1 names the kinds of compression the older way, 12.1 the newer.
    for (const int version : {110001, 120001}) {
        Database.ServerVersion = version;
        TPhysicalAttrFrame frame;
        frame.SetDatabase(&Database);
        // No choice has been made yet, and the degree starts out closed.
        EXPECT_FALSE(frame.cbDegree->isEnabled()) << version;
        // Parallel appears twice, with NoParallel in between, to see the degree open again after
        // it was closed. The third button, the default, must close it too.
        for (QRadioButton* chosen : {frame.rbParalell, frame.rbNoParalell, frame.rbParalell, frame.rbDefaultParalell}) {
            chosen->setChecked(true);
            EXPECT_EQ(frame.cbDegree->isEnabled(), chosen == frame.rbParalell)
                << version << " " << chosen->objectName();
        }
        // The group on show depends on the release: above 120000 it is the newer one, otherwise
        // the older.
        TRadioGroup& kinds = version > 120000 ? *frame.gbCompressFor12 : *frame.gbCompressFor;
        // Compression is switched on and off twice, and the kinds must follow each time, the
        // second as well as the first.
        for (const bool compressed : {true, false, true, false}) {
            frame.chCompression->setChecked(compressed);
            EXPECT_EQ(kinds.isEnabled(), compressed) << version;
        }
    }
}

} // namespace
} // namespace quillon::test
