/*
 * Checks the tablespace window, its data file dialog and the rules that open or close their
 * fields. Most tests open a new or existing tablespace, work its controls by name, and compare the
 * statements sent or the rows that the sandbox's dictionary views hold afterwards. The answers to
 * a dialog or message are queued in a TDialogScript before the click that brings it up. Statements
 * pile up in the journal between clicks, so a test that expects an exact list clears it first,
 * with ClearJournal or Prepare. The rules are also tested directly, without any window, and the
 * last test saves pictures of the window and the dialog.
 */
#include "controls/editors/calculators.h"
#include "controls/editors/spin_edit.h"
#include "controls/support/gallery.h"
#include "editors/storage/data_file_dialog.h"
#include "editors/storage/tablespace_editor.h"
#include "editors/support/editor_test.h"
#include "metadata/support/grammar.h"

namespace quillon::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Each entry gives a pattern, the reason for it and, where something must remain, the text to put
// in its place. Keep the second before the third: it turns "DEFAULT NOCOMPRESS STORAGE (...)" into
// "DEFAULT STORAGE (...)", which is the form that the third one matches. The lookahead keeps the
// first entry away from that case, where it would take the word DEFAULT with it.
const QList<TGrammarGap> Gaps{
    {R"(DEFAULT\s+NOCOMPRESS(?!\s+STORAGE)\s*)", "it knows no compression of a tablespace's defaults"},
    {R"(NOCOMPRESS\s+STORAGE)", "it knows no compression of a tablespace's defaults", "STORAGE"},
    {R"(DEFAULT\s+STORAGE\s*\([^)]*\))", "it knows no default storage of a tablespace"},
    {"EXTENT MANAGEMENT DICTIONARY", "it knows only locally managed tablespaces", "EXTENT MANAGEMENT LOCAL"},
};

// Fixture with the steps that most tablespace tests share: reaching the typed window behind a
// driver, and adding a file so that a new tablespace can be compiled.
class TablespaceEditor : public TEditorTest {
protected:
    // The cast is to a reference, so a driver on any other kind of window throws instead of giving
    // a null pointer.
    static TfmTableSpaceView& Editor(TDriver& ui) { return dynamic_cast<TfmTableSpaceView&>(ui.Window()); }

    /// Adds a file of a megabyte through the dialog.
    static void AddFile(TDriver& ui, const QString& name)
    {
        TDialogScript dialogs;
        // The name is captured by reference. That holds because the dialog is answered during the
        // click below, before this function returns.
        dialogs.Expect<TfmDataFileEditor>([&](TDriver& file) {
            file.Type("edFileName", name).Find<TSpinEdit>("seFileSize").SetValue(1048576);
            file.Click("frmButtons.buOK");
        });
        ui.Click("aAddFile");
    }
};

// Follows one window from an empty form to an existing tablespace, so the same controls are
// checked before and after the successful compile.
TEST_F(TablespaceEditor, ANewTablespaceNeedsAFileAndIsLockedOnceItExists)
{
    TDriver ui = New(ObjectKind::Tablespace);
    EXPECT_EQ(ui.Text("edName"), "TABLESPACE1");
    EXPECT_FALSE(Editor(ui).tsObjects->TabVisible());
    EXPECT_TRUE(ui.IsChecked("rbLocally"));
    EXPECT_FALSE(ui.IsEnabled("cbInitSizeExtent"));
    EXPECT_FALSE(ui.IsEnabled("chReadOnly"));
    TDialogScript dialogs;
    // Without a file nothing may be sent. The window shows the message and brings the files page
    // to the front, where the entry is missing.
    dialogs.ExpectMessage("There is an error in entry field 'Tablespace Files'.");
    ui.Click("aCompile");
    EXPECT_EQ(Editor(ui).Pages->ActivePage(), Editor(ui).tsFiles);
    EXPECT_EQ(Executed(), QStringList());

    dialogs.Expect<TfmDataFileEditor>([](TDriver& file) {
        EXPECT_EQ(file.Window().windowTitle(), "New File");
        EXPECT_EQ(file.Text("edDefaultPath"), "/u01/oradata/");
        EXPECT_FALSE(file.IsEnabled("seNextSize"));
        file.Type("edFileName", "ts01.dbf");
        // Ten megabytes and no bytes make 10 * 1048576 = 10485760. The statement writes this as
        // 10M, and the dictionary view gives the full number back further down.
        Calculate(file, "peFileSize", {{"seMegabytes", 10}, {"seBytes", 0}});
        file.Click("frmButtons.buOK");
    });
    ui.Click("aAddFile");
    ASSERT_EQ(Editor(ui).tlFiles->Count(), 1);
    EXPECT_TRUE(IsValidOracleScript(DDL(ui), Gaps));
    ui.Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_THAT(Executed()[0].toStdString(),
                HasSubstr("TABLESPACE TABLESPACE1 DATAFILE '/u01/oradata/ts01.dbf' SIZE 10M"));
    EXPECT_THAT(Executed()[0].toStdString(), HasSubstr("EXTENT MANAGEMENT LOCAL AUTOALLOCATE"));
    EXPECT_EQ(Explored.Nodes, QStringList{"add TABLESPACE1"});
    EXPECT_EQ(Sandbox.Value("SELECT BYTES FROM DBA_DATA_FILES WHERE TABLESPACE_NAME = 'TABLESPACE1'"), "10485760");
    // The compile turned the window into one on an existing tablespace. Choices that belong to the
    // creation are closed now, while the objects page and the read-only box, closed at first, have
    // become available.
    for (const char* locked : {"edName", "rgType", "cbBlockSize", "chBigFile", "rbDictionary", "rbLocally", "rbAuto"})
        EXPECT_FALSE(ui.IsEnabled(locked)) << locked;
    EXPECT_TRUE(Editor(ui).tsObjects->TabVisible());
    EXPECT_TRUE(ui.IsEnabled("chReadOnly"));
}

// TTablespaceForm::Of takes the choices made so far and tells which fields are open and which
// allocation applies. Each case copies the same fresh choices and changes a few, so a difference
// in the result comes from those changes.
TEST(TablespaceRules, FollowTheTypeTheExtentManagementAndTheRelease)
{
    using enum TablespaceContents;
    const TTablespaceChoices fresh{.ServerVersion = 110000};
    const TTablespaceForm permanent = TTablespaceForm::Of(fresh);
    EXPECT_TRUE(permanent.AllocationGroup && permanent.AutoSegment && permanent.BlockSize && permanent.BigFile);
    EXPECT_FALSE(permanent.Storage || permanent.NextExtent);

    TTablespaceChoices temporary = fresh;
    temporary.Type = Temporary;
    const TTablespaceForm temp = TTablespaceForm::Of(temporary);
    // The choices did not ask for uniform extents; the temporary type imposes them. That in turn
    // opens the size of the next extent, checked below.
    EXPECT_EQ(temp.Allocation, TablespaceAllocation::Uniform);
    EXPECT_FALSE(temp.Logging || temp.Compress || temp.ForceLogging || temp.Online || temp.AutoSegment);
    EXPECT_TRUE(temp.ExtentChoice && temp.NextExtent);

    TTablespaceChoices undo = fresh;
    undo.Type = Undo;
    // Uniform is chosen on purpose, to show that the undo type overrules it and returns to the
    // system's allocation.
    undo.Allocation = TablespaceAllocation::Uniform;
    const TTablespaceForm undoForm = TTablespaceForm::Of(undo);
    EXPECT_EQ(undoForm.Allocation, TablespaceAllocation::System);
    EXPECT_FALSE(undoForm.AllocationGroup || undoForm.ExtentChoice || undoForm.Logging);
    EXPECT_TRUE(undoForm.Online);

    TTablespaceChoices dictionary = fresh;
    dictionary.Extents = TablespaceExtents::Dictionary;
    const TTablespaceForm managed = TTablespaceForm::Of(dictionary);
    // Dictionary management opens the storage fields and closes the allocation and the segment
    // space, the reverse of the permanent case above.
    EXPECT_TRUE(managed.Storage && managed.NextExtent);
    EXPECT_FALSE(managed.AllocationGroup || managed.AutoSegment);

    TTablespaceChoices big = fresh;
    big.BigFile = true;
    EXPECT_FALSE(TTablespaceForm::Of(big).AutoSegment);
    TTablespaceChoices old = fresh;
    // Two choices differ from the fresh ones here, so the checks hold for the pair and do not tell
    // which of them closes a given field.
    old.ServerVersion = 92000;
    old.SystemLocal = true;
    const TTablespaceForm nine = TTablespaceForm::Of(old);
    EXPECT_FALSE(nine.BigFile || nine.Flashback || nine.ForceLogging || nine.Compress || nine.ExtentChoice);
    TTablespaceChoices existing = fresh;
    existing.IsNew = false;
    const TTablespaceForm opened = TTablespaceForm::Of(existing);
    EXPECT_FALSE(opened.BigFile || opened.BlockSize || opened.AllocationGroup || opened.ExtentChoice);
    // Logging and the online state can still be altered later, so they stay open although the
    // choices of creation are closed.
    EXPECT_TRUE(opened.Logging && opened.Online);

    // The size of uniform extents is given as the tablespace is created.
    TTablespaceChoices uniform = fresh;
    uniform.Allocation = TablespaceAllocation::Uniform;
    EXPECT_TRUE(TTablespaceForm::Of(uniform).NextExtent);
    uniform.IsNew = false;
    EXPECT_FALSE(TTablespaceForm::Of(uniform).NextExtent);
}

TEST_F(TablespaceEditor, EachStateOfAnExistingTablespaceIsTurnedOnAndOffAgain)
{
    // The leading spaces matter in the comparison with the end of a statement: "NOLOGGING" ends
    // with "LOGGING" but not with " LOGGING".
    const struct {
        const char* Box;
        const char* On;
        const char* Off;
    } cases[] = {{"chLogging", " LOGGING", " NOLOGGING"},
                 {"chForceLogging", " FORCE LOGGING", " NO FORCE LOGGING"},
                 {"chReadOnly", " READ ONLY", " READ WRITE"},
                 {"chOnline", " ONLINE", " OFFLINE"}};
    TDriver ui = Open(ObjectKind::Tablespace, "USERS");
    for (const auto& test : cases) {
        const bool before = ui.IsChecked(test.Box);
        // Each box is first turned away from the state it opened in and then back. Both statements
        // are seen whatever that state was, and the next box starts from an unchanged tablespace.
        // A box that opens unticked gets on, then off.
        for (const bool on : {!before, before}) {
            SCOPED_TRACE(std::string(test.Box) + (on ? " on" : " off"));
            // The journal is cleared for each step, so the single statement expected below belongs
            // to this click alone.
            Sandbox.ClearJournal();
            ui.Set(test.Box, on).Click("aCompile");
            const QStringList sent = Executed();
            ASSERT_EQ(sent.size(), 1) << sent.join("\n").toStdString();
            EXPECT_TRUE(sent[0].startsWith("ALTER TABLESPACE USERS")) << sent[0];
            EXPECT_TRUE(sent[0].endsWith(on ? test.On : test.Off)) << sent[0];
        }
    }
}

TEST_F(TablespaceEditor, FlashbackIsTurnedOnAndOffFromRelease10)
{
    // This tablespace starts with flashback off, so its turn in the loop must send FLASHBACK ON.
    Prepare({"CREATE TABLESPACE NOFB DATAFILE '/u01/oradata/nofb01.dbf' SIZE 10M FLASHBACK OFF"});
    // The version is set before the windows are opened. 100000 is the lowest one that offers
    // flashback, and 99999 further down is the last one that does not.
    Database.ServerVersion = 100000;
    for (const char* name : {"USERS", "NOFB"}) {
        TDriver ui = Open(ObjectKind::Tablespace, name);
        ASSERT_TRUE(ui.IsEnabled("chFlashback"));
        const bool on = !ui.IsChecked("chFlashback");
        Sandbox.ClearJournal();
        ui.Set("chFlashback", on).Click("aCompile");
        EXPECT_THAT(Executed(), ElementsAre(QString("ALTER TABLESPACE %1 FLASHBACK %2").arg(name, on ? "ON" : "OFF")));
    }
    Database.ServerVersion = 99999;
    EXPECT_FALSE(Open(ObjectKind::Tablespace, "TEMP").IsEnabled("chFlashback"));
}

// Switches one new window through the types, where 1 is temporary and 2 is undo, to see that
// fields follow each choice and that leaving a type opens its closed fields again.
TEST_F(TablespaceEditor, ChoosingATypeOrTheDictionaryChangesTheStatement)
{
    // The dictionary manages extents only where it manages those of SYSTEM.
    Sandbox.Execute("UPDATE DBA_TABLESPACES SET EXTENT_MANAGEMENT = 'DICTIONARY' WHERE TABLESPACE_NAME = 'SYSTEM';");
    TDriver ui = New(ObjectKind::Tablespace);
    ui.Set("rgType", 1);
    EXPECT_TRUE(ui.IsChecked("rbUniform"));
    for (const char* disabled : {"chLogging", "chCompress", "chForceLogging", "chOnline", "chAutoSegment"})
        EXPECT_FALSE(ui.IsEnabled(disabled)) << disabled;
    ui.Set("rgType", 2);
    EXPECT_TRUE(ui.IsChecked("rbAuto"));
    ui.Set("rgType", 0).Set("rbDictionary", true);
    EXPECT_TRUE(ui.IsEnabled("cbInitSizeExtent"));
    EXPECT_FALSE(ui.IsEnabled("rbAuto"));
    // The limit is typed in small letters and comes out as UNLIMITED in the statement.
    ui.Set("cbMaxValueExtents", "unlimited").Set("cbInitSizeExtent", "65536");
    const QString ddl = DDL(ui).simplified();
    EXPECT_THAT(ddl.toStdString(), HasSubstr("DEFAULT NOCOMPRESS STORAGE ( INITIAL 65536 MAXEXTENTS UNLIMITED )"));
    EXPECT_THAT(ddl.toStdString(), HasSubstr("EXTENT MANAGEMENT DICTIONARY"));
    // Storage fields left empty must leave no keyword behind. Nothing was entered for the next
    // extent, so NEXT may not occur anywhere in the statement.
    EXPECT_FALSE(ddl.contains("NEXT"));
    EXPECT_EQ(TablespaceStorageValue(*Editor(ui).cbNextSizeExtent), "");
    AddFile(ui, "dict01.dbf");
    EXPECT_TRUE(IsValidOracleScript(DDL(ui), Gaps));
    ui.Click("aCompile");
    // The query joins two columns into one text. An unlimited number of extents is stored as
    // 2147483645, hence the digits right after DICTIONARY.
    EXPECT_EQ(Sandbox.Value("SELECT EXTENT_MANAGEMENT || MAX_EXTENTS FROM DBA_TABLESPACES "
                            "WHERE TABLESPACE_NAME = 'TABLESPACE1'"),
              "DICTIONARY2147483645");
}

TEST_F(TablespaceEditor, AnUndoTablespaceManagesItsExtentsLocallyWhateverWasChosenBefore)
{
    Sandbox.Execute("UPDATE DBA_TABLESPACES SET EXTENT_MANAGEMENT = 'DICTIONARY' WHERE TABLESPACE_NAME = 'SYSTEM';");
    TDriver ui = New(ObjectKind::Tablespace);
    // The order is the point of the test: the dictionary is chosen while the type still allows it,
    // and the undo type must then take that choice back.
    ui.Set("rbDictionary", true).Set("rgType", 2);
    EXPECT_TRUE(ui.IsChecked("rbLocally"));
    EXPECT_FALSE(ui.IsChecked("rbDictionary"));
    AddFile(ui, "undo01.dbf");
    EXPECT_THAT(DDL(ui).simplified().toStdString(), Not(HasSubstr("DICTIONARY")));
}

TEST_F(TablespaceEditor, ABigFileTablespaceWithCompressedDefaultsIsCreatedSo)
{
    TDriver ui = New(ObjectKind::Tablespace);
    ui.Set("chBigFile", true).Set("chCompress", true);
    AddFile(ui, "big01.dbf");
    // Runs of spaces and line breaks are folded to one space, so the clauses are found wherever
    // the statement breaks its lines.
    const std::string ddl = DDL(ui).simplified().toStdString();
    EXPECT_THAT(ddl, HasSubstr("CREATE BIGFILE TABLESPACE"));
    EXPECT_THAT(ddl, HasSubstr("DEFAULT COMPRESS"));
    EXPECT_THAT(ddl, Not(HasSubstr("NOCOMPRESS")));
}

TEST_F(TablespaceEditor, TemporaryAndUndoTablespacesAreCreatedWithTheirFiles)
{
    // Each row gives the type's index, the contents expected in the dictionary and the view that
    // must list the file.
    for (const auto& [type, contents, files] :
         {std::tuple(1, "TEMPORARY", "DBA_TEMP_FILES"), {2, "UNDO", "DBA_DATA_FILES"}}) {
        TDriver ui = New(ObjectKind::Tablespace);
        ui.Set("rgType", type);
        AddFile(ui, QString("%1.dbf").arg(contents));
        // The proposed name is read and not assumed, because the first round has already created a
        // tablespace when the second one asks for a name.
        const QString name = ui.Text("edName");
        ui.Click("aCompile");
        // Contents and allocation are read as one text: TEMPORARYUNIFORM in the first round and
        // UNDOSYSTEM in the second.
        EXPECT_EQ(Sandbox.Value(QString("SELECT CONTENTS || ALLOCATION_TYPE FROM DBA_TABLESPACES "
                                        "WHERE TABLESPACE_NAME = '%1'")
                                    .arg(name)),
                  QString(contents) + (type == 1 ? "UNIFORM" : "SYSTEM"));
        // A temporary tablespace has its file counted among the temporary files, not the data
        // files, so the view differs with the type.
        EXPECT_EQ(Sandbox.Value(QString("SELECT COUNT(*) FROM %1 WHERE TABLESPACE_NAME = '%2'").arg(files, name)), "1")
            << contents;
        ui.Window().close();
    }
}

TEST_F(TablespaceEditor, AnExistingTablespaceLeavesItsFilesAloneUntilTheyAreChanged)
{
    // 3G is 3221225472 bytes, more than a signed 32-bit number holds (2147483647), so a size
    // narrowed on its way through the list or the dialog would show.
    Prepare(
        {"CREATE TABLESPACE BIG DATAFILE '/u01/oradata/big01.dbf' SIZE 3G AUTOEXTEND ON NEXT 10M MAXSIZE UNLIMITED"});
    TDriver ui = Open(ObjectKind::Tablespace, "BIG");
    EXPECT_TRUE(Editor(ui).CloseQuery());
    // Compiling without a change succeeds and sends nothing.
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    ui.Set("chReadOnly", true).Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER TABLESPACE BIG READ ONLY"));
    // An empty preparation runs nothing but starts the journal afresh. The READ ONLY statement
    // would otherwise still be there when no statement is expected below.
    Prepare({});

    ui.OpenPage("tsFiles");
    auto& files = *Editor(ui).tlFiles;
    ASSERT_EQ(files.Count(), 1);
    EXPECT_EQ(files.Node(0)->Text(TfmTableSpaceView::ColFileName), "/u01/oradata/big01.dbf");
    EXPECT_EQ(files.Node(0)->Text(TfmTableSpaceView::ColSize), QLocale().toString(3221225472LL));
    TDialogScript dialogs;
    // A size above 2 GB comes back as it went in when OK is pressed over it.
    dialogs.Expect<TfmDataFileEditor>([](TDriver& file) {
        EXPECT_EQ(file.Window().windowTitle(), "Edit File");
        EXPECT_FALSE(file.IsEnabled("edDefaultPath"));
        EXPECT_FALSE(file.IsShown("chReuse"));
        EXPECT_EQ(file.Find<TSpinEdit>("seFileSize").Value(), 3221225472LL);
        EXPECT_EQ(file.Find<TSpinEdit>("seFileSize").text(), QLocale().toString(3221225472LL)) << "in groups of digits";
        // The file grows without a limit, so there is no maximum to enter.
        EXPECT_FALSE(file.IsEnabled("seMaxSize"));
        file.Click("frmButtons.buOK");
    });
    ui.Click("aEditFile");
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
    // A double click on the file opens it too.
    dialogs.Expect<TfmDataFileEditor>([](TDriver& file) {
        EXPECT_EQ(file.Window().windowTitle(), "Edit File");
        file.Click("frmButtons.buCancel");
    });
    // The signal stands in for the double click. The script being done afterwards proves that the
    // dialog really came up.
    emit files.NodeActivated(files.Node(0));
    EXPECT_TRUE(dialogs.IsDone());
    dialogs.Expect<TfmDataFileEditor>([](TDriver& file) {
        // 4294967296 is 4 * 1073741824, which gives RESIZE 4G. It is also the first number beyond
        // 32 unsigned bits.
        file.Find<TSpinEdit>("seFileSize").SetValue(4294967296LL);
        file.Click("frmButtons.buOK");
    });
    ui.Click("aEditFile").Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER DATABASE DATAFILE '/u01/oradata/big01.dbf' RESIZE 4G"));
    EXPECT_EQ(Sandbox.Value("SELECT BYTES FROM DBA_DATA_FILES WHERE TABLESPACE_NAME = 'BIG'"), "4294967296");
    Prepare({});

    dialogs.Expect<TfmDataFileEditor>([](TDriver& file) {
        // Growth is ticked before the limit is released, as the box for no limit is open only
        // while the file grows.
        file.Type("edFileName", "big02.dbf").Set("chAutoExtend", true).Set("chMaxSizeUnlimeted", false);
        EXPECT_TRUE(file.IsEnabled("seMaxSize"));
        file.Find<TSpinEdit>("seFileSize").SetValue(1048576);
        file.Find<TSpinEdit>("seMaxSize").SetValue(2097152);
        file.Click("frmButtons.buOK");
    });
    ui.Click("aAddFile").Click("aCompile");
    ASSERT_EQ(Executed().size(), 1);
    EXPECT_THAT(Executed()[0].simplified().toStdString(),
                HasSubstr("ALTER TABLESPACE BIG ADD DATAFILE '/u01/oradata/big02.dbf' SIZE 1M AUTOEXTEND ON"));
    EXPECT_THAT(Executed()[0].toStdString(), HasSubstr("MAXSIZE 2M"));
    Prepare({});
    // The delete command needs a focused file. The one added last is in the list as well, so the
    // original file is picked explicitly.
    files.SetFocusedNode(files.Node(0));
    ui.Click("aDeleteFile").Click("aCompile");
    EXPECT_THAT(Executed(), ElementsAre("ALTER TABLESPACE BIG DROP DATAFILE '/u01/oradata/big01.dbf'"));
}

TEST_F(TablespaceEditor, TheFilesOfABigFileTablespaceAreOnlyShown)
{
    Prepare({"CREATE BIGFILE TABLESPACE HUGE DATAFILE '/u01/oradata/huge01.dbf' SIZE 1G"});
    TDriver ui = Open(ObjectKind::Tablespace, "HUGE");
    ui.OpenPage("tsFiles");
    ASSERT_EQ(Editor(ui).tlFiles->Count(), 1);
    for (const char* command : {"aAddFile", "aEditFile", "aDeleteFile"})
        EXPECT_FALSE(ui.IsEnabled(command)) << command;
    EXPECT_FALSE(ui.IsShown("ngObject"));
    ui.Window().close();

    // USERS serves as the counterpart: the same page offers its commands there, so it is the big
    // file that closes them above.
    TDriver users = Open(ObjectKind::Tablespace, "USERS");
    users.OpenPage("tsFiles");
    EXPECT_TRUE(users.IsEnabled("aAddFile"));
    EXPECT_TRUE(users.IsShown("ngObject"));
}

TEST_F(TablespaceEditor, TheDataFileDialogRefusesAnEmptyName)
{
    TDriver ui = New(ObjectKind::Tablespace);
    TDialogScript dialogs;
    // The handler captures the script itself, because the message appears while the dialog is open
    // and has to be queued from inside the handler, just before the click that causes it.
    dialogs.Expect<TfmDataFileEditor>([&dialogs](TDriver& file) {
        dialogs.ExpectMessage("There is an error in entry field 'File Name'.");
        file.Click("frmButtons.buOK");
        EXPECT_EQ(file.FocusedName(), "edFileName");
        // The refused OK left the dialog open with the focus on the empty name, so the same dialog
        // can be filled in and accepted.
        file.Type("edDefaultPath", "/data").Type("edFileName", "x.dbf").Click("frmButtons.buOK");
    });
    ui.Click("aAddFile");
    ASSERT_EQ(Editor(ui).WorkingFiles().size(), 1);
    EXPECT_EQ(Editor(ui).WorkingFiles()[0].FileName, "/datax.dbf");
    // The size was not touched. It arrives as text, with the value that the dialog proposes.
    EXPECT_EQ(Editor(ui).WorkingFiles()[0].Size, "1");
}

TEST_F(TablespaceEditor, TheMaximumSizeOfAFileIsOpenOnlyWhileItGrowsWithALimit)
{
    TDriver ui = New(ObjectKind::Tablespace);
    TDialogScript dialogs;
    dialogs.Expect<TfmDataFileEditor>([](TDriver& file) {
        // The next size and the box for no limit follow the growth alone; the maximum needs growth
        // and a limit. Growing with no limit therefore opens the first two but not the maximum.
        struct {
            bool Extends, Unlimited, Next, Limit, Max;
        } const cases[]{
            {false, false, false, false, false},
            {false, true, false, false, false},
            {true, true, true, true, false},
            {true, false, true, true, true},
        };
        for (const auto& test : cases) {
            // Growth is ticked first in every round, because the box for no limit can be set only
            // while it is open. The growth wanted for the case comes last, so that the final state
            // is the one judged.
            file.Set("chAutoExtend", true).Set("chMaxSizeUnlimeted", test.Unlimited).Set("chAutoExtend", test.Extends);
            const std::string state =
                Format("auto-extend %d, unlimited %d", test.Extends, test.Unlimited).toStdString();
            EXPECT_EQ(file.IsEnabled("seNextSize"), test.Next) << state;
            EXPECT_EQ(file.IsEnabled("chMaxSizeUnlimeted"), test.Limit) << state;
            EXPECT_EQ(file.IsEnabled("seMaxSize"), test.Max) << state;
        }
        file.Click("frmButtons.buCancel");
    });
    ui.Click("aAddFile");
}

TEST_F(TablespaceEditor, OldServersKeepTheirFilesAndTemporaryOnesListTempFiles)
{
    Sandbox.SetVersion("9.2.0.8");
    // The connection is made again so that it works with the version just given to the sandbox.
    Reconnect();
    TDriver ui = Open(ObjectKind::Tablespace, "USERS");
    ui.OpenPage("tsFiles");
    // A file is focused so that the delete command is not closed merely for want of a row.
    Editor(ui).tlFiles->SetFocusedNode(Editor(ui).tlFiles->Node(0));
    EXPECT_FALSE(ui.IsEnabled("aDeleteFile"));
    EXPECT_FALSE(ui.IsEnabled("chFlashback"));
    ui.Window().close();

    TDriver temp = Open(ObjectKind::Tablespace, "TEMP");
    EXPECT_EQ(temp.Value("rgType").toInt(), 1);
    temp.OpenPage("tsFiles");
    ASSERT_EQ(Editor(temp).tlFiles->Count(), 1);
    EXPECT_EQ(Editor(temp).tlFiles->Node(0)->Text(0), "/u01/oradata/temp01.dbf");
}

TEST_F(TablespaceEditor, TheObjectsPageListsSegmentsAndOpensTheirObjects)
{
    Prepare({"CREATE TABLE SCOTT.IN_USERS (N NUMBER) TABLESPACE USERS"});
    TDriver ui = Open(ObjectKind::Tablespace, "USERS");
    ui.OpenPage("tsObjects");
    auto& objects = *Editor(ui).tlObjects;
    TTreeNode* row = RowWithText(objects, "SCOTT");
    ASSERT_TRUE(row);
    // The owner alone may fit several rows, so the row is picked by the object's name in column 1.
    row = objects.FindNode([](const TTreeNode& node) { return node.Text(1) == "IN_USERS"; });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Text(TfmTableSpaceView::ColSegmentType), "Table");
    objects.SetFocusedNode(row);
    EXPECT_TRUE(ui.IsEnabled("aEditSegment"));
    // On another page the segment commands have nothing to act on.
    ui.OpenPage("tsFiles");
    // The states of the commands are brought up to date at once, so the checks below read those of
    // the files page.
    Editor(ui).Actions()->Update();
    EXPECT_FALSE(Editor(ui).aEditSegment->isEnabled());
    EXPECT_FALSE(Editor(ui).aDropSegment->isEnabled());
    ui.OpenPage("tsObjects");
    objects.SetFocusedNode(row);
    // The window open on the segment closes with it.
    const int before = Windows.GetCount();
    ui.Click("aEditSegment");
    ASSERT_EQ(Windows.GetCount(), before + 1);
    // A double click on the row opens the same window.
    const QList<TBaseForm*> again = WindowsOpenedBy([&] {
        // Windows are counted from 0, so the index "before" is the window that the command has
        // just opened. Closing it may leave its deletion pending in Qt; sending the deferred
        // deletions carries it out now, so that the double click has to open a new window.
        Windows.GetWindow(before)->Shell()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        emit objects.NodeActivated(row);
    });
    ASSERT_EQ(again.size(), 1);
    EXPECT_TRUE(again[0]->Caption().contains("SCOTT.IN_USERS")) << again[0]->Caption().toStdString();
    objects.SetFocusedNode(row);
    TDialogScript dialogs;
    dialogs.ExpectMessage("IN_USERS", ModalResult::Yes);
    ui.Click("aDropSegment");
    EXPECT_THAT(Executed(), ElementsAre("DROP TABLE SCOTT.IN_USERS"));
    // The count is back where it was before the segment was opened: dropping the table also closed
    // the window on it.
    EXPECT_EQ(Windows.GetCount(), before);
    EXPECT_EQ(Sandbox.Value("SELECT COUNT(*) FROM DBA_TABLES WHERE TABLE_NAME = 'IN_USERS'"), "0");
}

TEST_F(TablespaceEditor, EachKindOfSegmentIsDroppedAsTheObjectItIs)
{
    Prepare({"CREATE CLUSTER SCOTT.BY_DEPT (DEPTNO NUMBER(2)) INDEX",
             "CREATE MATERIALIZED VIEW SCOTT.MV_DEPT AS SELECT * FROM SCOTT.DEPT"});
    // The sandbox gives these fixed rows for the segment query, which puts a segment without an
    // editor of its own beside the two that have one.
    Sandbox.Answer("dba_segments%'USERS'", {"OWNER", "OBJECTNAME", "OBJECTTYPE", "OBJECT_TYPE"},
                   {{"SCOTT", "BY_DEPT", "Cluster", "CLUSTER"},
                    {"SCOTT", "MV_DEPT", "Materialized View", "MATERIALIZED VIEW"},
                    {"SCOTT", "SYS_LOB0001", "Lobsegment", "LOBSEGMENT"}});
    TDriver ui = Open(ObjectKind::Tablespace, "USERS");
    ui.OpenPage("tsObjects");
    auto& objects = *Editor(ui).tlObjects;
    // Focuses the row with this name in column 1 and refreshes the commands, so the checks can
    // follow at once. It returns false when there is no such row.
    const auto focus = [&](const QString& name) {
        TTreeNode* row = objects.FindNode([&](const TTreeNode& node) { return node.Text(1) == name; });
        if (row)
            objects.SetFocusedNode(row);
        Editor(ui).Actions()->Update();
        return row != nullptr;
    };
    // A segment of no object that a window edits offers nothing to open or drop.
    ASSERT_TRUE(focus("SYS_LOB0001"));
    EXPECT_FALSE(Editor(ui).aEditSegment->isEnabled());
    for (const auto& [name, drop] :
         {std::pair{"BY_DEPT", "DROP CLUSTER SCOTT.BY_DEPT"}, {"MV_DEPT", "DROP MATERIALIZED VIEW SCOTT.MV_DEPT"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(focus(name));
        EXPECT_TRUE(Editor(ui).aEditSegment->isEnabled());
        TDialogScript dialogs;
        dialogs.ExpectMessage(name, ModalResult::Yes);
        ui.Click("aDropSegment");
        // Each round expects its own statement alone, so the drop of the round before must not be
        // returned again.
        EXPECT_THAT(Sent(), ElementsAre(drop));
    }
}

TEST_F(TablespaceEditor, AnExistingTablespaceShowsHowItsExtentsAreAllocated)
{
    Prepare({"CREATE TABLESPACE DICT DATAFILE '/u01/oradata/dict01.dbf' SIZE 10M EXTENT MANAGEMENT DICTIONARY"});
    // Each name stands for one kind of allocation: chosen by the system, uniform, or left to the
    // defaults under dictionary management.
    for (const auto& [name, chosen] : {std::pair("USERS", "rbAuto"), {"TEMP", "rbUniform"}, {"DICT", "rbDefault"}}) {
        TDriver ui = Open(ObjectKind::Tablespace, name);
        EXPECT_TRUE(ui.IsChecked(chosen)) << name;
        ui.Window().close();
    }
}

TEST_F(TablespaceEditor, TheFilesOfAnOfflineTablespaceAreOnlyShown)
{
    Prepare({"CREATE TABLESPACE AWAY DATAFILE '/u01/oradata/away01.dbf' SIZE 10M OFFLINE"});
    TDriver ui = Open(ObjectKind::Tablespace, "AWAY");
    ui.OpenPage("tsFiles");
    ASSERT_EQ(Editor(ui).tlFiles->Count(), 1);
    // With a row focused, the edit and delete commands can be closed only by the state of the
    // tablespace.
    Editor(ui).tlFiles->SetFocusedNode(Editor(ui).tlFiles->Node(0));
    for (const char* command : {"aAddFile", "aEditFile", "aDeleteFile"})
        EXPECT_FALSE(ui.IsEnabled(command)) << command;
    EXPECT_FALSE(ui.IsShown("ngObject"));
}

TEST_F(TablespaceEditor, ANewTablespaceManagesItsSegmentSpaceAsTicked)
{
    // Both rounds use the same file name. That does no harm, since the statement is only read and
    // never compiled.
    for (const auto& [automatic, clause] :
         {std::pair(true, "SEGMENT SPACE MANAGEMENT AUTO"), {false, "SEGMENT SPACE MANAGEMENT MANUAL"}}) {
        TDriver ui = New(ObjectKind::Tablespace);
        AddFile(ui, "seg01.dbf");
        ui.Set("chAutoSegment", automatic);
        EXPECT_THAT(DDL(ui).simplified().toStdString(), HasSubstr(clause));
    }
}

TEST_F(TablespaceEditor, ANewFileGrowsWithoutALimitUntilOneIsGiven)
{
    TDriver ui = New(ObjectKind::Tablespace);
    TDialogScript dialogs;
    dialogs.Expect<TfmDataFileEditor>([](TDriver& file) {
        // No limit is what the dialog proposes, so ticking growth alone must lead to MAXSIZE
        // UNLIMITED in the statement.
        EXPECT_TRUE(file.IsChecked("chMaxSizeUnlimeted"));
        file.Type("edFileName", "grow01.dbf").Set("chAutoExtend", true);
        EXPECT_FALSE(file.IsEnabled("seMaxSize"));
        file.Find<TSpinEdit>("seFileSize").SetValue(1048576);
        file.Click("frmButtons.buOK");
    });
    ui.Click("aAddFile");
    ASSERT_EQ(Editor(ui).WorkingFiles().size(), 1);
    EXPECT_TRUE(Editor(ui).WorkingFiles()[0].Unlimited);
    EXPECT_THAT(DDL(ui).simplified().toStdString(), HasSubstr("MAXSIZE UNLIMITED"));
}

TEST_F(TablespaceEditor, AFileThatDoesNotGrowIsLeftAsItIsWhenItsDialogIsAccepted)
{
    Prepare({"CREATE TABLESPACE FIXED DATAFILE '/u01/oradata/fixed01.dbf' SIZE 10M AUTOEXTEND OFF"});
    TDriver ui = Open(ObjectKind::Tablespace, "FIXED");
    ui.OpenPage("tsFiles");
    ASSERT_EQ(Editor(ui).tlFiles->Count(), 1);
    Editor(ui).tlFiles->SetFocusedNode(Editor(ui).tlFiles->Node(0));
    TDialogScript dialogs;
    dialogs.Expect<TfmDataFileEditor>([](TDriver& file) {
        EXPECT_FALSE(file.IsChecked("chAutoExtend"));
        file.Click("frmButtons.buOK");
    });
    ui.Click("aEditFile");
    // Accepting the dialog without an edit may not count as a change. The file's missing growth is
    // the case at risk, because the dialog has settings for growth that do not apply to it.
    EXPECT_FALSE(Editor(ui).IsModified());
    EXPECT_TRUE(Editor(ui).CompileObject());
    EXPECT_EQ(Executed(), QStringList());
}

TEST_F(TablespaceEditor, FromRelease100000ANewTablespaceFollowsSystemAndAFileOnTheServerCanBeDeleted)
{
    // The two versions lie on either side of the limit, and one flag serves both checks: from
    // 100000 on the dictionary is closed for a new tablespace and deleting a file is open.
    for (const auto& [version, later] : {std::pair{99999, false}, {100000, true}}) {
        Database.ServerVersion = version;
        TDriver fresh = New(ObjectKind::Tablespace);
        // SYSTEM manages its extents locally, and so must the new one.
        EXPECT_EQ(fresh.IsEnabled("rbDictionary"), !later) << version;
        // The driver of the new tablespace must not be used after this, as its window is gone.
        // Clearing the windows also keeps each round apart from the next.
        DestroyAllForms();
        TDriver ui = Open(ObjectKind::Tablespace, "USERS");
        ui.OpenPage("tsFiles");
        Editor(ui).tlFiles->SetFocusedNode(Editor(ui).tlFiles->Node(0));
        EXPECT_EQ(ui.IsEnabled("aDeleteFile"), later) << version;
        DestroyAllForms();
    }
}

using GalleryEditors = TEditorTest;

TEST_F(GalleryEditors, Tablespace)
{
    TDriver ui = Open(ObjectKind::Tablespace, "USERS");
    ui.OpenPage("tsFiles");
    SavePages(Sized(ui.Window()), "editors-tablespace");
    TDialogScript dialogs;
    // The picture is taken inside the handler, the time when the dialog is open, and cancelling
    // leaves the file as it was.
    dialogs.Expect<TfmDataFileEditor>([](TDriver& file) {
        SavePicture(file.Window(), "editors-data-file");
        file.Click("frmButtons.buCancel");
    });
    ui.Click("aEditFile");
}

} // namespace
} // namespace quillon::test
