/*
 * Checks the database information window and the plain functions behind it against a sandbox
 * server. The model tests compare results with fixed inputs. The window tests open the window
 * through the fixture, put the focus on a parameter by name, set a pending value in one of the
 * editors and run Compile or Refresh. What was sent is then read from the sandbox's journal, and
 * what was stored from V$PARAMETER. The journal is cleared before a tested Compile, so that the
 * expected list holds no statements of earlier steps.
 */
#include "controls/editors/spin_edit.h"
#include "services/info/database_info_window.h"
#include "shell/support/shell_test.h"

namespace quillon {
namespace {

using namespace test;

// Gives the window tests their common steps: opening the window, moving its focus and reading the
// server past it.
class DatabaseInfo : public TShellTest {
protected:
    // The window is looked up by its class after the call. A second request for the same database
    // yields the window that is already open, so a test that needs a fresh one destroys the forms
    // first.
    TfmDatabaseInfo& Open(TOraDatabase& database)
    {
        ShowDatabaseInfo(database);
        auto* window = FindFormOfClass<TfmDatabaseInfo>();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // The name must equal the node's text, case included. Moving the focus away from a row with a
    // pending value makes the window ask about it, so a test in that state sets up its dialog
    // script before calling this.
    static void Focus(TfmDatabaseInfo& window, const QString& name)
    {
        window.tlInstanceParameters->SetFocusedNode(
            window.tlInstanceParameters->FindNode([&](const TTreeNode& node) { return node.Text() == name; }));
    }

    // Asks the server and not the tree, which tells a value that was really applied from one that
    // is merely shown. The name goes into the SQL text as it stands, so it must hold no quote.
    QString ParameterValue(const QString& name)
    {
        return Sandbox.Value(Format("SELECT VALUE FROM V$PARAMETER WHERE NAME = '%s'", name));
    }
};

using GalleryDatabaseInfo = DatabaseInfo;

TEST(DatabaseInfoModel, TypesTakeTheirEditorsAndValues)
{
    const struct {
        int Code;
        QString Name;
        // Decides which control takes the new value; the codes with None are expected to give no
        // text either.
        ParameterEditor Editor;
        // The variant's own type changes with the row: a bool, a text or a 64-bit integer.
        // 8589934592 is 2 to the power of 33, so a conversion through 32 bits would lose it and
        // fail the row.
        QVariant Pending;
        // Without a value the type cannot be written into a statement, which is not the same as an
        // empty text. Code 9 belongs to no type and ends there too, with an empty name.
        std::optional<QString> Value;
    } cases[] = {
        {1, "Boolean", ParameterEditor::YesNo, false, "FALSE"},
        {1, "Boolean", ParameterEditor::YesNo, true, "TRUE"},
        {2, "String", ParameterEditor::Text, "FIRST_ROWS", "FIRST_ROWS"},
        {3, "Integer", ParameterEditor::Integer, qint64(500), "500"},
        {4, "Parameter file", ParameterEditor::Text, "/u01/init.ora", "/u01/init.ora"},
        {5, "Reserved", ParameterEditor::None, "x", std::nullopt},
        {6, "Big integer", ParameterEditor::Integer, qint64(8589934592), "8589934592"},
        {9, "", ParameterEditor::None, "x", std::nullopt},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(ParameterTypeOf(test.Code).Name, test.Name) << test.Code;
        EXPECT_EQ(ParameterTypeOf(test.Code).Editor, test.Editor) << test.Code;
        EXPECT_EQ(ParameterValueText(test.Code, test.Pending), test.Value) << test.Code;
    }
}

TEST(DatabaseInfoModel, NlsRowsGoToTheGroupThatTheirDummyRowsOpen)
{
    // Two dummy rows part the six rows into three groups. A comes before the first dummy and goes
    // to group 0, B and C follow it into group 1, and D follows the second into group 2. The
    // dummies themselves land nowhere.
    const TNlsGroups groups =
        SplitNlsRows({{"A", "1"}, {"DUMMY", "DUMMY"}, {"B", "2"}, {"C", "3"}, {"DUMMY", "DUMMY"}, {"D", "4"}});
    EXPECT_EQ(groups[0], (QList<QStringList>{{"A", "1"}}));
    EXPECT_EQ(groups[1], (QList<QStringList>{{"B", "2"}, {"C", "3"}}));
    EXPECT_EQ(groups[2], (QList<QStringList>{{"D", "4"}}));
}

TEST(DatabaseInfoModel, TheSummaryOfAnOldServerHasNoDatabaseRole)
{
    // The release is packed into one number: 90000 is the first that gets the column here, and
    // 81700, release 8.1.7, does without it.
    EXPECT_THAT(ExtendedSummarySQL(90000), Contains("database_role \"Database Role\","));
    // The text is lowered first, so that the column would be found in any spelling.
    EXPECT_THAT(ExtendedSummarySQL(81700).toLower(), testing::Not(Contains("database_role")));
}

TEST_F(DatabaseInfo, ShowsTheBannerTheNlsGroupsTheParametersAndTheSummary)
{
    TfmDatabaseInfo& window = Open(Database);
    EXPECT_THAT(window.laVersion->text(), Contains("Sandbox Release"));
    EXPECT_EQ(window.tlNLS->Texts(), NlsGroupCaptions);
    // A setting has to lie under its own group: the character set in the second, the date format
    // in the third. The dummy row that opens a group must not turn up as a setting.
    EXPECT_NE(window.tlNLS->Node(1)->FindChild("NLS_CHARACTERSET"), nullptr);
    EXPECT_NE(window.tlNLS->Node(2)->FindChild("NLS_DATE_FORMAT"), nullptr);
    EXPECT_EQ(window.tlNLS->Node(0)->FindChild("DUMMY"), nullptr);
    // Qt's concrete item views make this method protected, while QAbstractItemView has it public.
    // The call through the base still reaches the override, as it is virtual.
    EXPECT_GE(window.tlNLS->columnWidth(0), static_cast<QAbstractItemView*>(window.tlNLS)->sizeHintForColumn(0))
        << "no name is cut";
    EXPECT_TRUE(window.tsInstance->TabVisible());
    // Before the user picks anything, the first parameter has the focus and lends its name to the
    // details box.
    EXPECT_EQ(window.tlInstanceParameters->FocusedNode(), window.tlInstanceParameters->Node(0));
    EXPECT_EQ(window.gbDetails->title(), window.tlInstanceParameters->Node(0)->Text());
    const TTreeNode* role =
        window.tlExtended->FindNode([](const TTreeNode& node) { return node.Text() == "Database Role"; });
    // The row is read through this pointer next, so the test has to stop here when it is missing.
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->Text(1), "PRIMARY");
    // The sizes of the memory areas, each beside its own name.
    const std::pair<const char*, const char*> sizes[] = {{"Shared Pool in Mb", "128"},
                                                         {"Large Pool in Mb", "16"},
                                                         {"Java Pool in Mb", "24"},
                                                         {"Fixed SGA Size in Mb", "2.12"},
                                                         {"Log Buffer Size in Mb", "5.26"}};
    for (const auto& [name, size] : sizes) {
        const TTreeNode* row = window.tlExtended->Root().FindChild(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->Text(1), size) << name;
    }

    // A second request brings the same window forward.
    ShowDatabaseInfo(Database);
    // Comparing addresses shows that no second window took the place of the first.
    EXPECT_EQ(FindFormOfClass<TfmDatabaseInfo>(), &window);
}

TEST_F(DatabaseInfo, TheSummaryOfARelease8ServerHasNoDatabaseRole)
{
    Sandbox.SetVersion("8.1.7.4");
    // The session is opened anew, so that the window meets a connection to the release 8 server.
    Reconnect();
    TfmDatabaseInfo& window = Open(Database);
    // Shows that the summary was filled at all; an empty one would lack the role as well.
    EXPECT_NE(window.tlExtended->Root().FindChild("Instance Name"), nullptr);
    EXPECT_EQ(window.tlExtended->Root().FindChild("Database Role"), nullptr);
}

TEST_F(DatabaseInfo, ABooleanSetToNoIsCompiledIntoMemoryAndTheTreeShowsIt)
{
    TfmDatabaseInfo& window = Open(Database);
    Focus(window, "timed_statistics");
    // A boolean gets the list with Yes and No in place of the text line. isHidden speaks of the
    // control itself, so it can be asked while another page is in front, where isVisible would be
    // false.
    EXPECT_FALSE(window.cbNewValue->isHidden());
    EXPECT_TRUE(window.edNewValue->isHidden());
    Sandbox.ClearJournal();
    window.cbNewValue->setCurrentText("No");
    EXPECT_TRUE(window.IsModified());
    window.aCompile->Execute();
    EXPECT_EQ(Sandbox.Journal("ALTER SYSTEM%"),
              QStringList{"ALTER SYSTEM SET timed_statistics = FALSE\r\n  SCOPE = MEMORY"});
    EXPECT_EQ(ParameterValue("timed_statistics"), "FALSE");
    const TTreeNode* node = window.tlInstanceParameters->Root().FindChild("timed_statistics");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Text(1), "FALSE");
    // Once the value has been sent, nothing is pending any more.
    EXPECT_FALSE(window.IsModified());
}

TEST_F(DatabaseInfo, TheSessionScopeDisablesApplyAndUsesAlterSession)
{
    TfmDatabaseInfo& window = Open(Database);
    TDriver(window).OpenPage("tsInstance");
    Focus(window, "optimizer_mode");
    EXPECT_FALSE(window.edNewValue->isHidden());
    // Item 0 of the scope is System and item 1 is Session.
    window.cbScope->setCurrentIndex(1);
    EXPECT_FALSE(window.cbApply->isEnabled());
    Sandbox.ClearJournal();
    TDriver(window).Type("edNewValue", "FIRST_ROWS");
    window.aCompile->Execute();
    // A session statement has no SCOPE clause in Oracle, which is why the choice of where to apply
    // is disabled.
    EXPECT_EQ(Sandbox.Journal("ALTER SESSION%"), QStringList{"ALTER SESSION SET optimizer_mode = FIRST_ROWS"});

    // The scope of a parameter that only the system can change goes back to System.
    Focus(window, "open_cursors");
    EXPECT_EQ(window.cbScope->currentIndex(), 0);
    window.seNewValue->SetValue(320);
    window.aCompile->Execute();
    // The journal still holds the session statement from above; the pattern leaves it out.
    EXPECT_EQ(Sandbox.Journal("ALTER SYSTEM%"), QStringList{"ALTER SYSTEM SET open_cursors = 320\r\n  SCOPE = MEMORY"});
}

TEST_F(DatabaseInfo, AFixedParameterIsReadOnlyAndTheCurrentValueRunsNothing)
{
    TfmDatabaseInfo& window = Open(Database);
    Focus(window, "processes");
    EXPECT_TRUE(window.edNewValue->isReadOnly());
    // A fixed parameter shows this word in the text line, whatever its type.
    EXPECT_EQ(window.edNewValue->text(), "Read-only");
    EXPECT_FALSE(window.cbScope->isEnabled());
    EXPECT_FALSE(window.cbApply->isEnabled());

    Focus(window, "open_cursors");
    EXPECT_FALSE(window.seNewValue->isHidden());
    Sandbox.ClearJournal();
    // Away from the value and back again: 300 is what the parameter already has, so the value ends
    // up unchanged and Compile has nothing to send.
    window.seNewValue->SetValue(1);
    window.seNewValue->SetValue(300);
    window.aCompile->Execute();
    EXPECT_EQ(Sandbox.Journal("ALTER SYSTEM%"), QStringList());
}

// The question comes when the focus has moved on; the value belongs to the row that was edited.
TEST_F(DatabaseInfo, AValueThatIsLeftBehindGoesToItsOwnParameter)
{
    for (const bool apply : {true, false}) {
        TfmDatabaseInfo& window = Open(Database);
        // Read anew in both rounds, because the first one leaves 700 on the server.
        const QString before = ParameterValue("open_cursors");
        Focus(window, "open_cursors");
        // The numbers differ so that the second round has a change too: the server then holds 700
        // and 800 is pending.
        window.seNewValue->SetValue(apply ? 700 : 800);
        EXPECT_EQ(window.EditedParameter(), "open_cursors");
        TDialogScript dialogs;
        dialogs.ExpectMessage("Some parameters have been changed. Do you want to apply changes?",
                              apply ? ModalResult::Yes : ModalResult::No);
        // The window asks during this call, while the focus is on its way to another row. The
        // pending value has to reach open_cursors and must not be written to optimizer_mode.
        Focus(window, "optimizer_mode");
        EXPECT_EQ(ParameterValue("open_cursors"), apply ? "700" : before) << apply;
        EXPECT_EQ(ParameterValue("optimizer_mode"), "ALL_ROWS") << apply;
        EXPECT_FALSE(window.IsModified());
        // After the question the focus is on the first row and not on the one asked for, with
        // either answer.
        EXPECT_EQ(window.tlInstanceParameters->FocusedNode(), window.tlInstanceParameters->Node(0));
        // The next round needs a window without any state from this one.
        DestroyAllForms();
    }
}

TEST_F(DatabaseInfo, RefreshAsksAboutAPendingValueAndReadsTheServerAgain)
{
    TfmDatabaseInfo& window = Open(Database);
    Focus(window, "open_cursors");
    window.seNewValue->SetValue(450);
    // Changed behind the window's back. 350 can reach the tree only through a new reading, and 450
    // only through a wrong apply.
    Sandbox.Execute("UPDATE V$PARAMETER SET VALUE = '350' WHERE NAME = 'open_cursors'");
    TDialogScript dialogs;
    dialogs.ExpectMessage("Do you want to apply changes?", ModalResult::No);
    window.aRefresh->Execute();
    EXPECT_FALSE(window.IsModified());
    EXPECT_EQ(window.tlInstanceParameters->Root().FindChild("open_cursors")->Text(1), "350");
    EXPECT_EQ(ParameterValue("open_cursors"), "350");
}

TEST_F(DatabaseInfo, TurningToAnotherPageReadsTheServerAgainAndAsksAboutAPendingValueFirst)
{
    TfmDatabaseInfo& window = Open(Database);
    TDriver driver(window);
    driver.OpenPage("tsInstance");
    Sandbox.Execute("UPDATE V$PARAMETER SET VALUE = '350' WHERE NAME = 'open_cursors'");
    // With nothing pending, turning the page reads the server without a question.
    driver.OpenPage("tsExtended");
    EXPECT_EQ(window.tlInstanceParameters->Root().FindChild("open_cursors")->Text(1), "350");

    // The round answered with No must come first. It leaves 350 on the server, so 450 is still a
    // change in the round answered with Yes.
    for (const auto& [apply, value] : {std::pair(false, "350"), std::pair(true, "450")}) {
        driver.OpenPage("tsInstance");
        Focus(window, "open_cursors");
        window.seNewValue->SetValue(450);
        TDialogScript dialogs;
        dialogs.ExpectMessage("Do you want to apply changes?", apply ? ModalResult::Yes : ModalResult::No);
        driver.OpenPage("tsCommon");
        // Shows that the question was really asked; the values alone would not tell that for the
        // answer No.
        EXPECT_TRUE(dialogs.IsDone()) << apply;
        EXPECT_FALSE(window.IsModified()) << apply;
        EXPECT_EQ(ParameterValue("open_cursors"), value) << apply;
        EXPECT_EQ(window.tlInstanceParameters->Root().FindChild("open_cursors")->Text(1), value) << apply;
    }
}

TEST_F(DatabaseInfo, AFailedApplyIsShownAndTheChangeStaysPending)
{
    TfmDatabaseInfo& window = Open(Database);
    Focus(window, "open_cursors");
    // The last argument limits the failure to one statement, so the second Compile below goes
    // through.
    Sandbox.Fail("ALTER SYSTEM%", 2097, {}, 1);
    window.seNewValue->SetValue(900);
    TDialogScript dialogs;
    dialogs.ExpectMessage("ORA-02097", ModalResult::Ok);
    window.aCompile->Execute();
    // A refused value is kept together with the parameter it belongs to.
    EXPECT_TRUE(window.IsModified());
    EXPECT_EQ(window.EditedParameter(), "open_cursors");
    // The failed value is still to be sent: the next Compile does it.
    Sandbox.ClearJournal();
    window.aCompile->Execute();
    EXPECT_EQ(Sandbox.Journal("ALTER SYSTEM%"), QStringList{"ALTER SYSTEM SET open_cursors = 900\r\n  SCOPE = MEMORY"});
    EXPECT_EQ(ParameterValue("open_cursors"), "900");
}

TEST_F(DatabaseInfo, AUserWithoutCatalogRightsSeesOnlyTheCommonPage)
{
    // The same sandbox under another user, so that what differs is the rights and not the server.
    TOraDatabase& hr = Register("HR", Sandbox);
    RegisterSandbox(hr, Sandbox, "HR", "hr");
    hr.Alias = "HR";
    hr.ConnectOrThrow();
    TfmDatabaseInfo& window = Open(hr);
    EXPECT_FALSE(window.tsInstance->TabVisible());
    EXPECT_FALSE(window.tsExtended->TabVisible());
    // The NLS groups need no catalog rights and are there as usual, while the parameter tree stays
    // empty.
    EXPECT_EQ(window.tlNLS->Count(), 3);
    EXPECT_EQ(window.tlInstanceParameters->Count(), 0);
    // Nothing was changed, so there is nothing to compile and Refresh asks nothing.
    EXPECT_FALSE(window.IsModified());
    TDialogScript dialogs;
    window.aRefresh->Execute();
    EXPECT_FALSE(window.IsModified());
}

// Whatever can be changed, by the system now or later or by a session, takes a new value; only for a session parameter
// can the scope and where it applies be chosen.
TEST_F(DatabaseInfo, EveryParameterThatCanBeChangedTakesANewValue)
{
    // Takes the session's right away, which leaves a parameter that the system alone can change,
    // and with deferred effect.
    Sandbox.Execute("UPDATE V$PARAMETER SET ISSES_MODIFIABLE = 'FALSE' WHERE NAME = 'sort_area_size'");
    TfmDatabaseInfo& window = Open(Database);
    const struct {
        const char* Name;
        const char* SystemModifiable;
        // Whether the scope and the place to apply can be chosen; both lists follow this one flag.
        bool Scope;
    } cases[] = {{"sort_area_size", "Deferred", false},
                 {"open_cursors", "Immediate", false},
                 {"optimizer_mode", "Immediate", true}};
    for (const auto& [name, kind, scope] : cases) {
        Focus(window, name);
        // Column 4 of the tree tells when a change by the system takes effect.
        EXPECT_EQ(window.tlInstanceParameters->Root().FindChild(name)->Text(4), kind) << name;
        EXPECT_FALSE(window.edNewValue->isReadOnly()) << name;
        EXPECT_NE(window.edNewValue->text(), "Read-only") << name;
        EXPECT_EQ(window.cbScope->isEnabled(), scope) << name;
        EXPECT_EQ(window.cbApply->isEnabled(), scope) << name;
    }

    Focus(window, "sort_area_size");
    EXPECT_FALSE(window.seNewValue->isHidden());
    Sandbox.ClearJournal();
    window.seNewValue->SetValue(131072);
    window.aCompile->Execute();
    EXPECT_EQ(Sandbox.Journal("ALTER SYSTEM%"),
              QStringList{"ALTER SYSTEM SET sort_area_size = 131072\r\n  SCOPE = MEMORY"});
}

// The alias gives this test a suite name of its own on the same fixture, so the pictures can be
// run or left out by a filter.
TEST_F(GalleryDatabaseInfo, TheDatabaseInformationWindowShowsAParameter)
{
    TfmDatabaseInfo& window = Open(Database);
    window.pcInfo->setCurrentWidget(window.tsInstance);
    Focus(window, "open_cursors");
    // A set size keeps the picture from depending on the size the window opens with.
    window.resize(820, 600);
    SavePicture(window, "services-database-info");
}

TEST_F(DatabaseInfo, TheSystemScopeChosenAgainGivesBackTheChoiceOfWhereToApply)
{
    TfmDatabaseInfo& window = Open(Database);
    TDriver(window).OpenPage("tsInstance");
    Focus(window, "optimizer_mode");
    window.cbScope->setCurrentIndex(1);
    EXPECT_FALSE(window.cbApply->isEnabled());
    window.cbScope->setCurrentIndex(0);
    // The choice has to be back before it is used; setting an item in a disabled list would prove
    // nothing to the user's benefit.
    ASSERT_TRUE(window.cbApply->isEnabled());
    // Item 1 writes to the server parameter file, where the untouched list gives SCOPE = MEMORY.
    window.cbApply->setCurrentIndex(1);
    Sandbox.ClearJournal();
    TDriver(window).Type("edNewValue", "FIRST_ROWS");
    window.aCompile->Execute();
    EXPECT_EQ(Sandbox.Journal("ALTER SYSTEM%"),
              QStringList{"ALTER SYSTEM SET optimizer_mode = FIRST_ROWS\r\n  SCOPE = SPFILE"});
}

} // namespace
} // namespace quillon
