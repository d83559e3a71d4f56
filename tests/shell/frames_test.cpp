/*
 * Tests the frames that dialogs are put together from, then the dialog that links columns, the
 * title panel and the captions used in comparisons. The frame tests share a fixture that opens a
 * fresh form with every frame on it; Ui works the controls by name, and Objects is the frame for
 * choosing database objects. That frame needs both a kind and a database, in either order, before
 * it can list anything. The Sandbox plays the server: it runs SQL, can be told to fail, and keeps
 * a journal that shows whether anything was read.
 */
#include "shell/compare_consts.h"
#include "shell/dialogs/associate_columns.h"
#include "shell/frames/script_frames.h"
#include "shell/frames/select_objects_frame.h"
#include "shell/frames/title_panel.h"
#include "shell/frames/waiting_frame.h"
#include "shell/support/shell_test.h"
#include "support/testing.h"

#include <QLabel>

namespace quillon::test {
namespace {

// One form with all the frames under test, laid out so that the gallery picture shows them
// together.
class TfmFrames : public TfmDialog {
public:
    TfmFrames()
    {
        SetDefaultSize(900, 560);
        Lay(this, Column{Row{frmBlobs, frmDestination}, Grow{Row{Grow{frmObjects}, Grow{tlBusy}}}, frmClose});
    }

    CONTROL(TBlobFileWithArrayFrame, frmBlobs);
    CONTROL(TScriptDestinationFrame, frmDestination);
    CONTROL(TOraSelectObjectsFrame, frmObjects);
    CONTROL(TTreeList, tlBusy);
    CONTROL(TCloseBtnFrame, frmClose);
    // Members are initialised in the order of their declaration, so this has to stay below tlBusy,
    // the control that the waiting frame covers.
    TWaitingFrame* const Waiting = CreateFrame<TWaitingFrame>(false, tlBusy);
};

class Frames : public TShellTest {
protected:
    // Form has to come first, because Ui and Objects are both initialised from it.
    TfmFrames& Form = *OpenForm<TfmFrames>();
    TDriver Ui{Form};
    // Held as the base class, so the tests below use the frame through the interface that
    // TBaseSelectObjectsFrame declares.
    TBaseSelectObjectsFrame& Objects = *Form.frmObjects;
};

TEST_F(Frames, TheWaitingFrameCoversItsHostAndCancelsOnlyWithAHandler)
{
    TWaitingFrame& waiting = *Form.Waiting;
    waiting.ShowWaiting();
    EXPECT_EQ(waiting.laMessage->text(), "Please wait...");
    EXPECT_FALSE(waiting.buCancel->isVisible());
    // The host grows with the form. Once the layout has settled, the waiting frame must fill the
    // host again, measured in the host's own coordinates.
    Form.resize(1000, 700);
    Settle();
    EXPECT_EQ(waiting.geometry(), Form.tlBusy->rect());

    waiting.SetCancelEnabled(true);
    EXPECT_EQ(waiting.laMessage->text(), "Press the Cancel button to stop execution");
    // The button can be pressed, but without a handler nobody would stop the work, so the frame
    // does not claim to be cancelled.
    waiting.buCancel->click();
    EXPECT_FALSE(waiting.Cancelled());
    bool cancelled = false;
    // The handler reads the flag itself, which shows that Cancelled() is already true when
    // OnCancel is called.
    waiting.OnCancel = [&] { cancelled = waiting.Cancelled(); };
    waiting.buCancel->click();
    EXPECT_TRUE(cancelled);

    // A plain message makes the frame visible without a wait: Shown() speaks of waiting and not of
    // visibility, so it is false here, and the animation is off.
    waiting.ShowPlainMessage("No rows");
    EXPECT_TRUE(waiting.isVisible() && !waiting.Shown() && !waiting.Animation->isVisible());
    // Hiding also clears the cancellation left from the click above.
    waiting.HideWaiting();
    EXPECT_FALSE(waiting.isVisible() || waiting.Cancelled());
    waiting.SetCancelEnabled(false);
    EXPECT_FALSE(waiting.isVisible()) << "a change of the button shows nothing that was hidden";

    // A new wait is not cancelled by the last one.
    waiting.SetCancelEnabled(true);
    waiting.ShowWaiting("Fetching");
    // The handler set further up is still there, so this click does cancel. The next ShowWaiting
    // has to drop that state, or the new wait would look cancelled from its start.
    waiting.buCancel->click();
    waiting.ShowWaiting("Fetching again");
    EXPECT_FALSE(waiting.Cancelled());
}

TEST_F(Frames, TheFileOptionsOfBlobsFollowTheMode)
{
    EXPECT_FALSE(Ui.IsEnabled("edBlobFileName"));
    // The compression boxes become usable only in file mode, so the order of these steps matters.
    // "Best" is level 3, the highest.
    Ui.Click("rbBlobFile").Click("chCompressBlob").Set("cbCompression", "Best");
    EXPECT_EQ(Form.frmBlobs->GetCompressionLevel(), 3);
    Ui.Click("rbBlobNone");
    // The box was ticked above, yet the answer is false because no file is written in this mode.
    // The getter takes both the tick and the mode into account.
    EXPECT_FALSE(Form.frmBlobs->GetCompressBlobFile());
    EXPECT_FALSE(Ui.IsEnabled("cbCompression"));

    // A template may set the compression before the mode.
    TBlobFileFrame& blobs = *Form.frmBlobs;
    // The tick is kept although it has no effect yet. When file mode follows, compression is on
    // and its level can be chosen.
    blobs.SetCompressBlobFile(true);
    EXPECT_FALSE(Ui.IsEnabled("cbCompression"));
    blobs.SetBlobMode(true);
    EXPECT_TRUE(blobs.GetCompressBlobFile());
    EXPECT_TRUE(Ui.IsEnabled("cbCompression"));
    // Levels outside 0 to 3 are moved to the nearest end: 9 becomes 3 and -1 becomes 0, while 2
    // stays as it is.
    for (const auto& [level, shown] : {std::pair{9, 3}, {-1, 0}, {2, 2}}) {
        blobs.SetCompressionLevel(level);
        EXPECT_EQ(blobs.GetCompressionLevel(), shown) << level;
    }
    // Without a file the BLOBs that are extracted become strings; a reset keeps the file.
    blobs.SetBlobMode(false);
    EXPECT_TRUE(Ui.IsChecked("rbBlobStrings"));
    // From strings, a reset with false goes to no BLOBs and one with true goes back to strings.
    // Once a file is chosen, a reset leaves the mode alone.
    blobs.ResetBlobMode(false);
    EXPECT_TRUE(Ui.IsChecked("rbBlobNone"));
    blobs.ResetBlobMode(true);
    EXPECT_TRUE(Ui.IsChecked("rbBlobStrings"));
    Ui.Click("rbBlobFile");
    blobs.ResetBlobMode(false);
    EXPECT_TRUE(Ui.IsChecked("rbBlobFile"));

    // File mode is still selected at this point, so forbidding it has to move the choice to
    // strings as well as hide the file name box.
    Form.frmBlobs->SetFileModeAllowed(false);
    EXPECT_TRUE(Ui.IsChecked("rbBlobStrings"));
    EXPECT_FALSE(Ui.IsShown("edBlobFileName"));
}

TEST_F(Frames, TheScriptDestinationTellsOfChangesAndKeepsItsCharset)
{
    TScriptDestinationFrame& frame = *Form.frmDestination;
    int changes = 0;
    frame.OnChangeDestination.Subscribe([&] { ++changes; });
    EXPECT_FALSE(Ui.IsEnabled("edFileName"));
    // Two changes are told, one for choosing the file and one for its name, which makes the count
    // 2.
    Ui.Click("rbFile").Set("edFileName", "a.sql");
    EXPECT_EQ(changes, 2);
    Ui.Click("rbScript");
    EXPECT_FALSE(Ui.IsEnabled("edFileName"));

    EXPECT_EQ(frame.CharsetString(), "Database default");
    // Each charset must come back as it was set, including ctUndefined, which the frame shows as
    // "Database default".
    for (const TCharsetType charset : {ctUtf8, ctUnicode, ctCp1251, ctUndefined}) {
        frame.SetCharsetType(charset);
        EXPECT_EQ(frame.CharsetType(), charset);
    }
    frame.SetCharsetType(ctUndefined);
    EXPECT_EQ(frame.CharsetString(), "Database default");
}

TEST_F(Frames, ChosenObjectsSurviveASwitchOfKind)
{
    // A name in lower case exists on the server only when it is quoted, so this sequence tests how
    // names are written out again.
    Sandbox.Execute(R"(CREATE SEQUENCE "lower";)");
    Objects.SetObjectKind(ObjectKind::Sequence);
    Objects.SetDatabaseItem(&Database);
    Objects.dlObjects->SelectItemByCaption("SCOTT.lower");
    Objects.dlObjects->SelectItemByCaption("HR.EMPLOYEES_SEQ");
    // The list now shows databases, but the sequences chosen before are kept under their own kind
    // and can still be asked for.
    Objects.SetObjectKind(ObjectKind::ConnectedDatabase);
    EXPECT_EQ(Objects.dlObjects->AvailableCaptions(), QStringList{"ORCL [ORCL]"});
    EXPECT_EQ(Objects.dlObjects->Available().FocusedNode(), Objects.dlObjects->Available().Node(0));
    // With true the names come ready for SQL: SCOTT."lower" gets its quotes, while
    // HR.EMPLOYEES_SEQ needs none. The list itself shows the caption without quotes.
    EXPECT_EQ(Objects.GetSelectedObjects(ObjectKind::Sequence, true),
              (QStringList{R"(SCOTT."lower")", "HR.EMPLOYEES_SEQ"}));

    // Sequences are set while another kind is on show, so the visible list must not change.
    // SCOTT.GONE does not exist and is missing from the selected list once the kind is switched
    // back.
    Objects.SetSelectedObjects(ObjectKind::Sequence, {"SCOTT.EMP_SEQ", "SCOTT.GONE"});
    EXPECT_EQ(Objects.dlObjects->AvailableCaptions(), QStringList{"ORCL [ORCL]"});
    Objects.SetObjectKind(ObjectKind::Sequence);
    EXPECT_EQ(Objects.dlObjects->SelectedCaptions(), QStringList{"SCOTT.EMP_SEQ"});
    // Both lists start from their first row.
    for (TTreeList* list : {&Objects.dlObjects->Available(), &Objects.dlObjects->Selected()}) {
        // Without this check an empty list would pass the next line, as both sides could be null.
        ASSERT_NE(list->Node(0), nullptr);
        EXPECT_EQ(list->FocusedNode(), list->Node(0));
    }
    Objects.dlObjects->DeselectAll();
    EXPECT_EQ(Objects.SelectedCount(), 0);
    // The database was connected before the lists were filled and has to stay so. The next test
    // covers one that was not.
    EXPECT_TRUE(Database.IsConnected());
}

TEST_F(Frames, ADisconnectedDatabaseIsConnectedOnlyForTheFill)
{
    Database.Disconnect();
    // No kind has been chosen yet, so there is nothing to list, and the journal stays empty.
    Objects.SetDatabaseItem(&Database);
    EXPECT_EQ(Sandbox.Journal(), QStringList());
    // Choosing the kind starts the fill: the database is connected for it, the names are read, and
    // the connection is closed again.
    Objects.SetObjectKind(ObjectKind::Sequence);
    EXPECT_THAT(Objects.dlObjects->AvailableCaptions(), testing::Contains("SCOTT.EMP_SEQ"));
    EXPECT_FALSE(Database.IsConnected());

    // From here on, reading the sequences fails. The connection opened for the fill must be closed
    // on this way out too.
    Sandbox.Fail("SEQUENCE", 942);
    EXPECT_THROW(Objects.FillLists(true), EError);
    EXPECT_FALSE(Database.IsConnected());
}

TEST_F(Frames, OnlyAForcedFillReadsTheNamesAgain)
{
    Objects.SetDatabaseItem(&Database);
    Objects.SetObjectKind(ObjectKind::Sequence);
    // Created after the first fill, so the list can know it only by asking the server again.
    // FillLists(false) works from the names already read, and FillLists(true) reads them anew.
    Sandbox.Execute("CREATE SEQUENCE SCOTT.LATER_SEQ;");
    Objects.FillLists(false);
    EXPECT_THAT(Objects.dlObjects->AvailableCaptions(), testing::Not(testing::Contains("SCOTT.LATER_SEQ")));
    Objects.FillLists(true);
    EXPECT_THAT(Objects.dlObjects->AvailableCaptions(), testing::Contains("SCOTT.LATER_SEQ"));
}

TEST_F(Frames, TheSameDatabaseGivenAgainKeepsTheChoices)
{
    Objects.SetObjectKind(ObjectKind::Sequence);
    Objects.SetDatabaseItem(&Database);
    Objects.dlObjects->SelectItemByCaption("SCOTT.EMP_SEQ");
    // Emptied so that the journal shows nothing but what the second SetDatabaseItem causes.
    Sandbox.ClearJournal();
    Objects.SetDatabaseItem(&Database);
    EXPECT_EQ(Objects.GetSelectedObjects(ObjectKind::Sequence), QStringList{"SCOTT.EMP_SEQ"});
    EXPECT_EQ(Objects.dlObjects->SelectedCaptions(), QStringList{"SCOTT.EMP_SEQ"});
    EXPECT_EQ(Sandbox.Journal(), QStringList()) << "nothing is read again";
}

TEST_F(Frames, AChoiceCountsOnceForItsKindAndAnotherDatabaseForgetsThemAll)
{
    Objects.SetObjectKind(ObjectKind::Sequence);
    Objects.SetDatabaseItem(&Database);
    // The repeated name is dropped and the order of the rest is kept.
    Objects.SetSelectedObjects(ObjectKind::Sequence, {"SCOTT.EMP_SEQ", "SCOTT.EMP_SEQ", "HR.EMPLOYEES_SEQ"});
    Objects.SetSelectedObjects(ObjectKind::Table, {"SCOTT.EMP"});
    EXPECT_EQ(Objects.GetSelectedObjects(ObjectKind::Sequence), (QStringList{"SCOTT.EMP_SEQ", "HR.EMPLOYEES_SEQ"}));
    EXPECT_EQ(Objects.dlObjects->SelectedCaptions(), (QStringList{"SCOTT.EMP_SEQ", "HR.EMPLOYEES_SEQ"}));
    // Counts every kind and not just the one on show: two sequences and one table make 3.
    EXPECT_EQ(Objects.SelectedCount(), 3);

    // The new database uses the same Sandbox and so has the same objects. The choices are
    // forgotten even so, because they belong to the database item and not to the names.
    Objects.SetDatabaseItem(&Register("spare", Sandbox));
    EXPECT_EQ(Objects.SelectedCount(), 0);
    EXPECT_EQ(Objects.GetSelectedObjects(ObjectKind::Sequence), QStringList());
    EXPECT_EQ(Objects.GetSelectedObjects(ObjectKind::Table), QStringList());
    EXPECT_EQ(Objects.dlObjects->SelectedCaptions(), QStringList());
}

TEST_F(Frames, TheConnectedDatabasesKindOffersOnlyTheConnectedAndTheOtherKindAll)
{
    Register("spare", Sandbox);
    Objects.SetDatabaseItem(&Database);
    // "spare" is registered but not connected. The first kind therefore offers one database, while
    // DisconnectedDatabase offers both, the connected one included.
    for (const auto& [kind, count] :
         {std::pair{ObjectKind::ConnectedDatabase, 1}, {ObjectKind::DisconnectedDatabase, 2}}) {
        Objects.SetObjectKind(kind);
        const QStringList offered = Objects.dlObjects->AvailableCaptions();
        EXPECT_EQ(offered.size(), count) << offered.join(", ");
        EXPECT_THAT(offered, testing::Contains("ORCL [ORCL]"));
    }
}

TEST(GalleryAssociateColumns, LinksByPlaceAtFirstAndByNameOnRequest)
{
    TColumnLinks links;
    bool header = false;
    TDialogScript dialogs;
    dialogs.Expect<TfmAssociateColumns>([](TDriver& ui) {
        auto& shown = ui.Find<TTreeList>("tlLinks");
        // At first a pair is linked when the same name stands at the same place in both lists. A
        // and B have changed places, which leaves C. D has no partner at all.
        EXPECT_EQ(shown.Texts(), QStringList{"C = C"});
        ui.Click("buAddAll");
        EXPECT_EQ(shown.Texts(), (QStringList{"A = A", "B = B", "C = C"}));
        // Row 1 is "B = B", and it is removed. Adding then links the focused A to the focused B,
        // which replaces "A = A", so A ends up linked to B and B to nothing.
        shown.SetFocusedNode(shown.Node(1));
        ui.Click("buRemove").Click("buAdd"); // the first rows of both lists are focused
        EXPECT_EQ(shown.Texts(), (QStringList{"A = B", "C = C"}));
        SavePicture(ui.Window(), "shell-associate-columns");
        ui.Click("chFirstRowIsHeader").Click("buOK");
    });
    EXPECT_TRUE(AssociateColumns({"A", "B", "C", "D"}, {"B", "A", "C"}, links, header));
    // One entry for each column of the first list, holding an index into the second list, or -1
    // for none: A goes to 0 (B), C goes to 2 (C), and B and D stay without a link.
    EXPECT_EQ(links, (TColumnLinks{0, -1, 2, -1}));
    EXPECT_TRUE(header);

    // The links are removed inside the dialog only. After Cancel the caller's list must be as it
    // was, so the first link is still 0.
    dialogs.Expect<TfmAssociateColumns>([](TDriver& ui) { ui.Click("buRemoveAll").Click("buCancel"); });
    EXPECT_FALSE(AssociateColumns({"A", "B", "C", "D"}, {"B", "A", "C"}, links, header));
    EXPECT_EQ(links[0], 0);
}

TEST(AssociateColumns, LinksOnlyNamesThatMatchInTheirCase)
{
    TColumnLinks links;
    bool header = false;
    TDialogScript dialogs;
    dialogs.Expect<TfmAssociateColumns>([](TDriver& ui) {
        auto& shown = ui.Find<TTreeList>("tlLinks");
        // "id" and "ID" stand at the same place but differ in case, and so do "Code" and "code".
        // Neither the first linking nor the button for all columns pairs them.
        EXPECT_EQ(shown.Texts(), QStringList{"NAME = NAME"});
        ui.Click("buAddAll");
        EXPECT_EQ(shown.Texts(), QStringList{"NAME = NAME"});
        ui.Click("buOK");
    });
    EXPECT_TRUE(AssociateColumns({"id", "NAME", "Code"}, {"ID", "NAME", "code"}, links, header));
    EXPECT_EQ(links, (TColumnLinks{-1, 1, -1}));
}

TEST(GalleryAssociateColumns, KeepsTheLinksGivenOnlyWithinTheGridAndTheHeaderChoiceBothWays)
{
    // Links from an earlier call: the first column points to 2 (C), the second to 3, and the third
    // has none.
    TColumnLinks links{2, 3, -1};
    bool header = true;
    TDialogScript dialogs;
    dialogs.Expect<TfmAssociateColumns>([](TDriver& ui) {
        // The second link points past the grid's columns: it goes, and the names do not match to take its place.
        EXPECT_EQ(ui.Find<TTreeList>("tlLinks").Texts(), (QStringList{"A = C", "C = C"}));
        EXPECT_TRUE(ui.Find<QCheckBox>("chFirstRowIsHeader").isChecked());
        ui.Click("chFirstRowIsHeader").Click("buOK");
    });
    EXPECT_TRUE(AssociateColumns({"A", "B", "C"}, {"B", "A", "C"}, links, header));
    // The last column had no link and took C, which has the same name and place, although the
    // first column points there as well. Two columns may therefore share one source.
    EXPECT_EQ(links, (TColumnLinks{2, -1, 2}));
    EXPECT_FALSE(header);
}

TEST(TitlePanel, ShowsATitleWithMarkupCharactersAsItIsWritten)
{
    // Contains tags and an ampersand, both of which a label could interpret instead of showing.
    const QString title = "<i>ORDERS</i> & <b>ITEMS</b>";
    TTitlePanel panel(title);
    EXPECT_EQ(panel.Title(), title);
    const QLabel* label = nullptr;
    for (const QLabel* one : panel.findChildren<QLabel*>())
        if (one->text() == title)
            label = one;
    // With automatic text detection, QLabel would take this title for rich text and show just the
    // words. Its text() would still return the full string, so the width is what tells the two
    // apart: plain text needs room for the tags.
    ASSERT_NE(label, nullptr);
    // Every character takes its room, the signs of the markup too.
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(title));
}

TEST(CompareCaptions, AreFoundByCodeOrRefused)
{
    const TBaseCompareConsts consts;
    // Object types and properties are numbered separately: 2 is the tables here, but "Type" among
    // the properties. A code without an entry, such as 11 for objects or 3 for properties, throws
    // instead of giving an empty caption.
    EXPECT_EQ(GetCompareObjectType(consts, 2).Kind(), ObjectKind::Table);
    EXPECT_EQ(GetComparePropertyCaption(consts, 48).Text(), "Delete Action");
    EXPECT_THROW(GetCompareObjectType(consts, 11), EError);
    EXPECT_THROW(GetComparePropertyCaption(consts, 3), EError);
}

TEST(CompareCaptions, EachProductNeutralCodeHasItsTextAndPicture)
{
    // The last two fields have defaults because the rows for properties leave them out. An image
    // of -1 means that there is no picture.
    struct Case {
        int Code;
        const char* Ident;
        const char* Text;
        int Image = -1;
        const char* SubName = "";
    };
    const TBaseCompareConsts consts;
    // The codes have gaps and must not be renumbered to close them. 3 and 61 share the text and
    // the picture of "Fields" and differ in the sub-name alone.
    for (const Case& c : std::initializer_list<Case>{
             {0, "sUnknown", "Unknown", -1, ""},
             {1, "sDatabase", "Database", -1, ""},
             {2, "sTables", "Tables", 36, ""},
             {3, "sFieldList", "Fields", 43, ""},
             {4, "sIndices", "Indices", 44, ""},
             {5, "sTriggerList", "Triggers", 74, ""},
             {6, "sForeignKeyList", "Foreign keys", 45, ""},
             {7, "sViewList", "Views", 37, ""},
             {8, "sProcedureList", "Procedures", 38, ""},
             {9, "sFunctionList", "Functions", 39, ""},
             {10, "sUDFList", "UDFs", 40, ""},
             {16, "sTablespaceList", "Tablespaces", 79, ""},
             {35, "sUserList", "Users", 83, ""},
             {38, "sSynonymList", "Synonyms", 111, ""},
             {41, "sRuleList", "Rules", 72, ""},
             {43, "sSequenceList", "Sequences", 73, ""},
             {44, "sTypeList", "Types", 68, ""},
             {45, "sAggregateList", "Aggregates", 69, ""},
             {46, "sOperatorList", "Operators", 71, ""},
             {48, "sDomainList", "Domains", 78, ""},
             {49, "sSchemaList", "Schemas", 77, ""},
             {52, "sRoleList", "Roles", 84, ""},
             {53, "sConstraintList", "Constraints", 19, ""},
             {55, "sUDTList", "UDTs", 78, ""},
             {56, "sDefaultList", "Defaults", 86, ""},
             {57, "sCheckList", "Checks", 76, ""},
             {58, "sEventList", "Events", 138, ""},
             {61, "sFieldList", "Fields", 43, "ViewFields"},
         }) {
        // Adds the code to the report of a failure, since the loop would not show otherwise which
        // row went wrong.
        SCOPED_TRACE(c.Code);
        const TCompareCaption caption = GetCompareObjectType(consts, c.Code);
        // Compares the characters, as two equal strings need not have the same address.
        EXPECT_STREQ(caption.Ident, c.Ident);
        EXPECT_STREQ(caption.DefaultText, c.Text);
        EXPECT_EQ(int(caption.ImageIndex), c.Image);
        EXPECT_STREQ(caption.SubName, c.SubName);
    }
    // Different codes may share one caption, as 29 and 48 do with "Delete Action". Pictures and
    // sub-names are not compared for properties.
    for (const Case& c : std::initializer_list<Case>{
             {1, "sDescription", "Description"},
             {2, "sType", "Type"},
             {10, "sFieldSize", "Size"},
             {11, "sPrecision", "Precision"},
             {12, "sAutoincrement", "Autoincrement"},
             {13, "sUnique", "Unique"},
             {14, "sDefault", "Default"},
             {15, "sValues", "Values"},
             {24, "sPrimary", "Primary"},
             {25, "sFields", "Fields"},
             {26, "sLength", "Length"},
             {27, "sOrder", "Order"},
             {28, "sNotNull", "Not Null"},
             {29, "sDeleteAction", "Delete Action"},
             {30, "sUpdateAction", "Update Action"},
             {31, "sReturns", "Returns"},
             {32, "sLibraryName", "Library Name"},
             {33, "sAggregate", "Aggregate"},
             {37, "sDefinition", "Definition"},
             {38, "sReturntype", "Return Type"},
             {39, "sBody", "Body"},
             {40, "sEvent", "Event"},
             {41, "sOwner", "Owner"},
             {42, "sTablespaceCmp", "Tablespace"},
             {43, "sIndex", "Index"},
             {46, "sForeignTable", "Foreign Table"},
             {47, "sRefFields", "Reference Fields"},
             {48, "sDeleteAction", "Delete Action"},
             {51, "sFunction", "Function"},
             {53, "sIncrement", "Increment"},
             {54, "sMinValue", "Min Value"},
             {55, "sMaxValue", "Max Value"},
             {57, "sTemporary", "Temporary"},
             {59, "sSynonym", "Synonym"},
             {69, "sStorage", "Storage"},
             {74, "sFinalType", "Final Type"},
             {85, "sCondition", "Condition"},
             {86, "sAction", "Action"},
             {89, "sArguments", "Arguments"},
             {90, "sEnabled", "Enabled"},
             {92, "sSchema", "Schema"},
             {93, "sDomain", "Domain"},
             {94, "sCheck", "Check"},
             {95, "sCharset", "Charset"},
             {96, "sScale", "Scale"},
             {97, "sCollation", "Collation"},
             {101, "sActive", "Active"},
             {104, "sInputParams", "Input Params"},
             {105, "sOutputParams", "Output Params"},
             {106, "sValue", "Value"},
             {115, "sFillFactor", "Fill Factor"},
             {116, "sClustered", "Clustered"},
             {119, "sName", "Name"},
             {160, "sDefaultValue", "Default Value"},
             {171, "sEventType", "Event Type"},
             {190, "sKind", "Kind"},
             {202, "sForeignTableFields", "Foreign Table Fields"},
             {203, "sTableFields", "Table Fields"},
             {314, "sDataType", "Data Type"},
         }) {
        SCOPED_TRACE(c.Code);
        const TCompareCaption caption = GetComparePropertyCaption(consts, c.Code);
        EXPECT_STREQ(caption.Ident, c.Ident);
        EXPECT_STREQ(caption.DefaultText, c.Text);
    }
}

using GalleryFrames = Frames;

// GalleryFrames is another name for the same fixture, so this test has the same form and database
// but is listed under a name of its own and can be run apart from the others.
TEST_F(GalleryFrames, All)
{
    Objects.SetDatabaseItem(&Database);
    Objects.SetObjectKind(ObjectKind::Sequence);
    Objects.SetSelectedObjects(ObjectKind::Sequence, {"SCOTT.EMP_SEQ"});
    // Cancel is allowed before the wait starts, so the picture shows the waiting frame with its
    // button.
    Form.Waiting->SetCancelEnabled(true);
    Form.Waiting->ShowWaiting();
    SavePicture(Form, "shell-frames");
}

} // namespace
} // namespace quillon::test
