/*
 * Runs the environment, editor and visual options dialogs with scripted input and checks what ends
 * up in the settings. A test usually seeds Settings, queues in Dialogs a handler or answer for
 * each window it expects, and then runs the dialog; the handlers act through TDriver while the
 * dialog is open. The queue has to be filled before the run, in the order in which the windows
 * appear. Afterwards the test reads Settings or Stored(), and IsDone() where it matters that a
 * queued question was really asked. Settings carries over from one round of a loop to the next, so
 * looping tests often seed it again.
 */
#include "options/editor/editor_dialog.h"
#include "options/environment/environment_dialog.h"
#include "options/tools/tips.h"
#include "options/visual/visual_dialog.h"
#include "options_test.h"
#include "sqleditor/memo/sql_memo.h"

#include <QProxyStyle>

namespace quillon::test {
namespace {

// A small window that stands for one already open when options change. Its command has the caption
// that the shortcut test looks up, and its button is where the tests read the font and the style
// that reach open windows.
struct TfmSample : TBaseForm {
    TfmSample() { Lay(this, Column{buSample}); }
    COMMAND(aSQLEditor, "SQL Editor");
    CONTROL(QPushButton, buSample);
};

TEST_F(TOptionsTest, OkWithoutAnEditChangesNoOption)
{
    // A copy of all preferences, taken before any dialog opens, so later changes to Settings
    // cannot touch it.
    const TOraPreferences before = Settings.Preferences;
    // One expectation for each of the three dialogs run below. They are matched through the base
    // class, so a single handler serves all of them.
    for (int i = 0; i < 3; ++i)
        Dialogs.Expect<TfmOptionsDialog>([](TDriver& ui) { ui.Click("buOK"); });
    RunDialog<TfmOraOptions>();
    RunDialog<TfmOraEditorOptions>();
    RunDialog<TfmVisualOpts>();
    // The first two checks cover one group each and so point to the place of a difference; the
    // last covers the preferences as a whole.
    EXPECT_TRUE(before.Environment.SameAs(Settings.Preferences.Environment));
    EXPECT_TRUE(before.Editor2.SameAs(Settings.Preferences.Editor2));
    EXPECT_TRUE(before.SameAs(Settings.Preferences));
}

TEST_F(TOptionsTest, ApplyReachesOpenWindowsAndCancelDropsWhatFollows)
{
    // The window has to exist before the dialog runs, because the test is about changes reaching
    // windows that are already open.
    const auto window = CreateForm<TfmSample>();
    // buEditShortcut opens the shortcut window queued next, which supplies Ctrl+E. The first Apply
    // brings the message about the environment style. Only one such message is queued, so the
    // second Apply is expected to stay silent. chShowSplash is cleared after the last Apply, which
    // makes it the one edit that Cancel has to drop.
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
        FocusRow(ui.Find<TTreeList>("tlShortcuts"), "SQL Editor");
        ui.Click("buEditShortcut").Set("rgEnvironmentStyle", 1).Click("buApply").Click("buApply");
        ui.Set("chShowSplash", false).Click("buCancel");
    });
    Dialogs.Expect("TfmShortCutEdit", [](TDriver& ui) { ui.Press("Ctrl+E").Click("buOK"); });
    Dialogs.ExpectMessage("Environment style has been changed.");

    // The result reflects the Cancel that closed the dialog, even though Apply has already stored
    // the earlier edits.
    EXPECT_FALSE(routes::ShowEnvironmentOptions(-1));
    EXPECT_EQ(ShortCutToText(window->aSQLEditor->ShortCut()), "Ctrl+E");
    // Item 1 of rgEnvironmentStyle is stored as false in NewMDIStyle.
    EXPECT_FALSE(Stored().GetWindowsOptions().NewMDIStyle);
    EXPECT_TRUE(Settings.GetEnvPreferences().ShowSplash);
}

TEST_F(TOptionsTest, OkGivesOpenWindowsTheNewSystemFont)
{
    // Created before the dialog runs, so the button can show 14 points only if OK updates existing
    // windows.
    const auto window = CreateForm<TfmSample>();
    Dialogs.Expect<TfmOraOptions>(
        [](TDriver& ui) { ui.Set("cbSysFontName", "Sans").Set("cbSysFontSize", "14").Click("buOK"); });
    RunDialog<TfmOraOptions>();
    EXPECT_EQ(window->buSample->font().pointSize(), 14);
}

TEST_F(TOptionsTest, TheSmallestFontSizeIsKeptAndNoSizeIsShownAsTheFallback)
{
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
        ui.Set("cbSysFontName", "Sans").Set("cbGridFontName", "Sans");
        // The text is read straight after the entry, which shows that 0 is replaced by 8 in the
        // box itself and not merely when OK stores it.
        EXPECT_EQ(ui.Set("cbSysFontSize", "0").Text("cbSysFontSize"), "8");
        // 6 is kept as entered. Together with the next but one test, where 5 becomes 8, this shows
        // that a size below the range falls back to 8 and is not raised to the nearest allowed
        // size.
        ui.Set("cbGridFontSize", "6").Click("buOK");
    });
    RunDialog<TfmOraOptions>();
    EXPECT_EQ(*Settings.GetFonts().SysFontSize, 8);
    EXPECT_EQ(*Settings.GetFonts().GridFontSize, 6);
}

TEST_F(TOptionsTest, AnUnchangedLogFileIsNotCheckedAgain)
{
    // The path is in the settings before the dialog opens. The same path typed into the dialog is
    // refused in the next test, so what is checked here is that OK lets an unedited value through,
    // with no message queued and the dialog accepted.
    Settings.GetToolOptions().SQLMonitor.LogSQLEvents = true;
    Settings.GetToolOptions().SQLMonitor.SQLLogFile = "/no/such/sql.log";
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) { ui.Click("buOK"); });
    EXPECT_TRUE(RunDialog<TfmOraOptions>());
    EXPECT_TRUE(Dialogs.IsDone());
    EXPECT_EQ(*Settings.GetToolOptions().SQLMonitor.SQLLogFile, "/no/such/sql.log");
}

TEST_F(TOptionsTest, ValuesThatDoNotFitAreReplacedAndAMissingFolderIsRefused)
{
    // Seeds an operation that is not among those ticked below. It must be gone at the end, which
    // shows that the stored set is replaced by the ticked boxes and not merged with them.
    Settings.GetToolOptions().SQLMonitor.SQLMonitorOperations->Include(TSQLMonitorOperation::sqlmDialect);
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
        EXPECT_EQ(ui.Find<TPageControl>("pcPages").ActivePage()->Caption(), "Grid");
        ui.Set("cbSysFontName", "Sans").Set("cbGridFontName", "Sans");
        // Neither size is stored as typed: 30 for the system font ends as 18, and 5 for the grid
        // font ends as 8.
        ui.Set("cbSysFontSize", "30").Set("cbGridFontSize", "5").Set("cgGridLines", 2).Click("chSeparateConnections");
        ui.Set("cgOperations", 0b1000001); // "Connect" and "Show non-SQL messages"
        // The first OK is refused with the queued message, and the focus moves to the path.
        // Clearing chLogSQLEvents lets the second OK succeed with the same path still in the box,
        // so the folder matters only while logging is on.
        ui.Set("seSpinInc", 7).Set("chLogSQLEvents", true).Set("edSQLLogFile", "/no/such/sql.log").Click("buOK");
        EXPECT_EQ(ui.FocusedName(), "edSQLLogFile");
        ui.Set("chLogSQLEvents", false).Click("buOK");
    });
    Dialogs.ExpectMessage("log file directory '/no/such/' doesn't exist.");

    // The page code passed here decides which page is open at the start; the handler checks that
    // it is "Grid".
    EXPECT_TRUE(routes::ShowEnvironmentOptions(TfmOraOptions::GridPageCode));
    EXPECT_EQ(*Settings.GetFonts().SysFontSize, 18);
    EXPECT_EQ(*Settings.GetFonts().GridFontSize, 8);
    EXPECT_EQ(*Settings.GetGridOptions().GridLines, TcxGridLines::glVertical);
    EXPECT_EQ(*Settings.GetGridOptions().GridColSpinInc, 7);
    EXPECT_FALSE(Settings.GetGridOptions().AsyncQueryExecution);
    using enum TSQLMonitorOperation;
    // The mask 0b1000001 has bits 0 and 6 set, which come back as sqlmConnect and sqlmFetchRecord.
    EXPECT_EQ(*Settings.GetToolOptions().SQLMonitor.SQLMonitorOperations,
              TSQLMonitorOperations({sqlmConnect, sqlmFetchRecord}));
}

TEST_F(TOptionsTest, BoxesThatSayTheOppositeOfTheirOptionShowAndStoreItTurnedRound)
{
    TOraGridOptions& grid = Settings.GetGridOptions();
    TBaseToolOptions& tools = Settings.GetToolOptions();
    // Pairs each box with a pointer to the option inside Settings, so the same table serves to
    // seed the option, to compare it with the box and to read the stored result.
    const std::pair<const char*, Option<bool>*> inverted[] = {
        {"chRestoreSorting", &grid.DontRestoreSorting},
        {"chSeparateConnections", &grid.SharedConnection},
        {"chClientSort", &grid.SQLSort},
        {"chClientFilter", &grid.SQLFilter},
        {"chPopupMemo", &grid.ShowTextFields},
        {"chSkipCollapsed", &tools.DBExplorer.SearchInCollapsedNodes},
        {"chDontKeepContents", &tools.SQLEditor.SQLEditorKeepContents},
        {"chSingleInstance", &Settings.GetEnvPreferences().MultiInstances},
    };
    // With start false, each option is false and its box must appear ticked. The handler then
    // clears the box, and the option must be stored as true. The second round goes the opposite
    // way, so a box wired without the inversion fails in both.
    for (const bool start : {false, true}) {
        for (const auto& [box, option] : inverted)
            *option = start;
        grid.AsyncQueryExecution = true;
        Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
            for (const auto& [box, option] : inverted) {
                EXPECT_EQ(ui.IsChecked(box), !start) << box;
                ui.Set(box, start);
            }
            ui.Click("buOK");
        });
        RunDialog<TfmOraOptions>();
        // The first star follows the pointer in the table, and the second takes the value out of
        // the Option.
        for (const auto& [box, option] : inverted)
            EXPECT_EQ(**option, !start) << box << " from " << start;
    }

    // Queries run apart only on connections of their own, so a shared connection shows them run in turn.
    grid.SharedConnection = true;
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
        EXPECT_FALSE(ui.IsChecked("chAsyncExecution"));
        ui.Click("buOK");
    });
    RunDialog<TfmOraOptions>();
}

TEST_F(TOptionsTest, EachDetailChoiceStoresTheDetailItNames)
{
    using enum TEnvTableDetails;
    // The view cases run in a row and each expects a different detail, so a value left by the case
    // before cannot pass for the new one. The other two combos check that the same item texts lead
    // to the same details there.
    const struct {
        const char* Combo;
        const char* Item;
        TEnvTableDetails Detail;
    } cases[] = {
        {"cbViewDetails", "Description", tdComment}, {"cbViewDetails", "Definition", tdDDL},
        {"cbViewDetails", "Triggers", tdTriggers},   {"cbProcedureDetails", "Description", tdComment},
        {"cbFunctionDetails", "Definition", tdDDL},
    };
    auto& explorer = Settings.GetToolOptions().DBExplorer;
    for (const auto& [combo, item, detail] : cases) {
        // The captures copy the two pointers under their own names, so the handler does not depend
        // on capturing structured bindings.
        Dialogs.Expect<TfmOraOptions>(
            [combo = combo, item = item](TDriver& ui) { ui.OpenPage("tsDBExplorer").Set(combo, item).Click("buOK"); });
        RunDialog<TfmOraOptions>();
        // Picks the option that belongs to the combo. Comparing through QString compares the text
        // and not the addresses of the literals.
        const TEnvTableDetails stored = QString(combo) == "cbViewDetails"        ? *explorer.ViewDetails
                                        : QString(combo) == "cbProcedureDetails" ? *explorer.ProcedureDetails
                                                                                 : *explorer.FunctionDetails;
        EXPECT_EQ(stored, detail) << combo << " " << item;
    }
}

TEST_F(TOptionsTest, ResettingACategoryKeepsTheEditsOfTheOthers)
{
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
        // The two edits belong to different categories. chAppExit is set last, and the question
        // queued below names 'Confirmations', so that is the category being reset. Its edit
        // returns to true, while the cleared chShowSplash must survive until OK.
        ui.Set("chShowSplash", false).Set("chAppExit", false).Click("aResetCurrent");
        // The advanced page has no category reset, so the command is disabled there.
        EXPECT_FALSE(ui.OpenPage("tsAdvanced").IsEnabled("aResetCurrent"));
        ui.Click("buOK");
    });
    Dialogs.ExpectMessage("in 'Confirmations' category", ModalResult::Yes);
    RunDialog<TfmOraOptions>();
    EXPECT_TRUE(Settings.GetConfirmations().AppExit);
    EXPECT_FALSE(Settings.GetEnvPreferences().ShowSplash);
}

TEST_F(TOptionsTest, ResettingTheToolsCategoryResetsOnlyWhatItShows)
{
    TOraToolOptions& tools = Settings.GetToolOptions();
    // The paper size, the next tab number and the search mode live within the tool options but
    // must survive a reset of the Tools page. The console path must go back to empty.
    tools.Reports.PaperSize = TPaperSize::Letter;
    tools.SQLEditor.NextTabRegName = 7;
    // Turned to the opposite of its present value, so a reset that wrongly reached it would show.
    tools.DBExplorer.SearchByCategory = !*tools.DBExplorer.SearchByCategory;
    tools.SQLPlusConsolePath = "/opt/client/sqlplus";
    const bool byCategory = tools.DBExplorer.SearchByCategory;
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
        // Cleared only in the dialog. The reset has to tick it again at once, before OK stores
        // anything.
        ui.OpenPage("tsTools").Set("chAllowParams", false).Click("aResetCurrent");
        EXPECT_TRUE(ui.IsChecked("chAllowParams"));
        ui.Click("buOK");
    });
    Dialogs.ExpectMessage("in 'Tools' category", ModalResult::Yes);
    RunDialog<TfmOraOptions>();
    EXPECT_TRUE(Settings.GetToolOptions().AllowParams);
    EXPECT_EQ(*Settings.GetToolOptions().SQLPlusConsolePath, QString());
    EXPECT_EQ(*Settings.GetReportOptions().PaperSize, TPaperSize::Letter);
    EXPECT_EQ(*Settings.GetToolOptions().SQLEditor.NextTabRegName, 7);
    EXPECT_EQ(*Settings.GetToolOptions().DBExplorer.SearchByCategory, byCategory);
}

TEST_F(TOptionsTest, ResettingTheGridCategoryResetsItsPagesAndThePrintDataChoice)
{
    TOraGridOptions& grid = Settings.GetGridOptions();
    auto& reports = Settings.GetReportOptions();
    // These are plain copies of the starting values, not references to the options, so they still
    // hold the old values after the edits below. The reset must bring the settings back to them.
    const bool stripes = grid.StripyGrid;
    const qint64 limit = grid.LimitRecords;
    const TPrintDataOptions dropped = reports.DontSavePrintDataOpts;
    grid.StripyGrid = !stripes;
    grid.LimitRecords = limit + 1;
    // Taking the present choices away from the full set gives their complement, so each print data
    // choice is flipped. The assertion below makes sure that this really changed the stored set.
    reports.SetSavePrintDataOpts(TPrintDataOptions::All() - reports.GetSavePrintDataOpts());
    ASSERT_NE(*reports.DontSavePrintDataOpts, dropped);
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) { ui.OpenPage("tsGrid").Click("aResetCurrent").Click("buOK"); });
    Dialogs.ExpectMessage("in 'Grid' category", ModalResult::Yes);
    RunDialog<TfmOraOptions>();
    EXPECT_EQ(*Settings.GetGridOptions().StripyGrid, stripes);
    EXPECT_EQ(*Settings.GetGridOptions().LimitRecords, limit);
    // The print data choice is kept with the report options, yet a reset of the Grid category must
    // restore it as well.
    EXPECT_EQ(*Settings.GetReportOptions().DontSavePrintDataOpts, dropped);
}

TEST_F(TOptionsTest, AResetThatIsNotConfirmedChangesNothing)
{
    TBaseWindows& windows = Settings.GetWindowsOptions();
    // One more than the present count, so a reset that took place despite the answer No would
    // change it.
    const int count = windows.EditorsCount + 1;
    windows.EditorsCount = count;
    for (const auto& [command, question] :
         {std::pair{"aResetCurrent", "in 'Windows' category"}, {"aResetAll", "Environment options will be set"}}) {
        Dialogs.Expect<TfmOraOptions>(
            [command = command](TDriver& ui) { ui.OpenPage("tsWindows").Click(command).Click("buOK"); });
        Dialogs.ExpectMessage(question, ModalResult::No);
        RunDialog<TfmOraOptions>();
        // The values alone could not tell a declined question from one that was never asked; an
        // empty queue shows that it was asked.
        EXPECT_TRUE(Dialogs.IsDone()) << command;
        EXPECT_EQ(*Settings.GetWindowsOptions().EditorsCount, count) << command;
    }
}

TEST_F(TOptionsTest, ResettingAllCategoriesResetsEveryGroupOfTheEnvironment)
{
    // Seeds values that differ from those expected below, spread over the groups of the
    // environment options, so a group left out of the reset shows up as a failed check.
    Settings.GetEnvPreferences().ShowSplash = false;
    Settings.GetConfirmations().AppExit = false;
    Settings.GetWindowsOptions().EditorsCount = 3;
    Settings.GetFonts().SysFontSize = 11;
    Settings.GetGridOptions().LimitRecords = 77;
    Settings.GetInfoDirectOptions().PollInterval = 30;
    Settings.GetInfoDirectOptions().AutoPoll = false;
    Settings.GetToolOptions().HistItemNumInDepTree = 5;
    Settings.GetToolOptions().DBExplorer.RecentCount = 4;
    Settings.GetLocalization().AutoScanLangs = false;
    Settings.Preferences.GlobalShortCuts.GetItem(0)->ShortCut = TShortCut::None;
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) { ui.Click("aResetAll").Click("buOK"); });
    Dialogs.ExpectMessage("Environment options will be set", ModalResult::Yes);
    RunDialog<TfmOraOptions>();
    EXPECT_TRUE(Dialogs.IsDone());
    // A newly built settings object supplies the default shortcut. The other defaults are written
    // out as numbers, so changing one of them also means changing this test.
    const TOraAppSettings defaults;
    EXPECT_TRUE(Settings.GetEnvPreferences().ShowSplash);
    EXPECT_TRUE(Settings.GetConfirmations().AppExit);
    EXPECT_EQ(*Settings.GetWindowsOptions().EditorsCount, 10);
    EXPECT_EQ(*Settings.GetFonts().SysFontSize, 8);
    EXPECT_EQ(*Settings.GetGridOptions().LimitRecords, 1000);
    EXPECT_EQ(*Settings.GetInfoDirectOptions().PollInterval, 7);
    EXPECT_TRUE(Settings.GetInfoDirectOptions().AutoPoll);
    EXPECT_EQ(*Settings.GetToolOptions().HistItemNumInDepTree, 20);
    EXPECT_EQ(*Settings.GetToolOptions().DBExplorer.RecentCount, 10);
    EXPECT_TRUE(Settings.GetLocalization().AutoScanLangs);
    EXPECT_EQ(Settings.Preferences.GlobalShortCuts.GetItem(0)->ShortCut,
              defaults.Preferences.GlobalShortCuts.GetItem(0)->ShortCut);
}

TEST_F(TOptionsTest, EachTransactionBoxSetsAndClearsItsOwnConfirmation)
{
    using enum TEnvTranConfirm;
    for (const auto& [box, member] :
         {std::pair{"chConfirmCommit", etcTranCommit}, {"chConfirmRollback", etcTranRollback}}) {
        // Starts once with neither confirmation and once with both, and flips only the box under
        // test. With chConfirmCommit and start true, commit must end as false and rollback stay
        // true, so a box that writes the whole set or the wrong member is caught.
        for (const bool start : {false, true}) {
            Settings.GetConfirmations().TranConfirmations =
                start ? EnumSet<TEnvTranConfirm>::All() : EnumSet<TEnvTranConfirm>();
            Dialogs.Expect<TfmOraOptions>([&, box = box](TDriver& ui) {
                EXPECT_EQ(ui.OpenPage("tsConfirmations").IsChecked(box), start) << box;
                ui.Set(box, !start).Click("buOK");
            });
            RunDialog<TfmOraOptions>();
            const EnumSet<TEnvTranConfirm> confirmed = Settings.GetConfirmations().TranConfirmations;
            for (const TEnvTranConfirm each : {etcTranCommit, etcTranRollback})
                EXPECT_EQ(confirmed.Contains(each), each == member ? !start : start) << box << " from " << start;
        }
    }
}

TEST_F(TOptionsTest, ResettingTheWindowsCategoryOrAllKeepsTheStyleInUse)
{
    TBaseWindows& windows = Settings.GetWindowsOptions();
    const int count = windows.EditorsCount;
    for (const auto& [command, question] :
         {std::pair{"aResetCurrent", "in 'Windows' category"}, {"aResetAll", "Environment options will be set"}}) {
        for (const bool inUse : {true, false}) {
            // MDIStyle is the style in use and NewMDIStyle the one chosen. Both start equal, so a
            // difference after the reset can come only from the reset itself. They are seeded
            // again in each round, because the round before has changed the choice.
            windows.MDIStyle = inUse;
            windows.NewMDIStyle = inUse;
            windows.EditorsCount = count + 1;
            Dialogs.Expect<TfmOraOptions>(
                [command = command](TDriver& ui) { ui.OpenPage("tsWindows").Click(command).Click("buOK"); });
            Dialogs.ExpectMessage(question, ModalResult::Yes);
            // The default style is chosen, which only a restart puts in use.
            if (inUse != windows.NewMDIStyle.Default())
                Dialogs.ExpectMessage("Environment style has been changed.");
            RunDialog<TfmOraOptions>();
            EXPECT_EQ(*Settings.GetWindowsOptions().EditorsCount, count) << command;
            // The editor count returns to its old value, but the style in use has to stay as it
            // was until a restart.
            EXPECT_EQ(*Settings.GetWindowsOptions().MDIStyle, inUse) << command;
        }
    }
}

TEST_F(TOptionsTest, GeneratesMisprintsAndKeepsWhichAreIgnored)
{
    // With the list empty, the substitution added below is number 0 when the result is read.
    Settings.GetEditorProperties().AutoCorrection.Substitutions.Clear();
    Dialogs.Expect<TfmOraEditorOptions>([](TDriver& ui) {
        ui.Click("buAddSubst").Click("buAutoGenerate");
        auto& lists = ui.Find<TExtraDualList>("dlMisprints");
        // Each misprint swaps two neighbouring letters. The six letters of SELECT have five
        // neighbouring pairs, which gives five words, from ESLECT for the first pair to SELETC for
        // the last.
        EXPECT_EQ(lists.AvailableCaptions(), QStringList({"ESLECT", "SLEECT", "SEELCT", "SELCET", "SELETC"}));
        // A misprint taken back from the ignored ones is checked again.
        for (const char* word : {"SLEECT", "ESLECT"})
            lists.SelectItemByCaption(word);
        lists.DeselectItemByCaption("ESLECT");
        // buAdd asks for one more misprint and gets SLEECT, which is in the list already. The
        // clash brings the queued message, and the count checked at the end is still five.
        ui.Click("buAdd").Click("buOK");
    });
    // The answers follow the clicks: the first name is for the new substitution, the second for
    // the added misprint, and the message reports the clash.
    Dialogs.ExpectInput("Name", "SELECT").ExpectInput("Name", "SLEECT").ExpectMessage("Such item already exists!");
    RunDialog<TfmOraEditorOptions>();

    const TMisprints& misprints = Stored().GetEditorProperties().AutoCorrection.Substitutions[0].Misprints;
    ASSERT_EQ(misprints.Count(), 5);
    EXPECT_EQ(*misprints[0].Name, "ESLECT");
    // ESLECT was ignored and then taken back, so it is checked again. SLEECT, the next one, stays
    // ignored.
    EXPECT_FALSE(misprints[0].Ignore);
    EXPECT_TRUE(misprints[1].Ignore);
}

TEST_F(TOptionsTest, AGeneratedMisprintIsNeverAnotherSubstitution)
{
    TSubstitutions& substitutions = Settings.GetEditorProperties().AutoCorrection.Substitutions;
    substitutions.Clear();
    // FROM gives RFOM, FORM and FRMO by swapping neighbours. FORM is a substitution of its own
    // here, so only the other two may be offered.
    substitutions.Add().Name = "FORM";
    Dialogs.Expect<TfmOraEditorOptions>([](TDriver& ui) {
        ui.Click("buAddSubst").Click("buAutoGenerate");
        EXPECT_EQ(ui.Find<TExtraDualList>("dlMisprints").AvailableCaptions(), QStringList({"RFOM", "FRMO"}));
        ui.Click("buOK");
    });
    Dialogs.ExpectInput("Name", "FROM");
    RunDialog<TfmOraEditorOptions>();
}

TEST_F(TOptionsTest, DeletingASubstitutionSelectsTheRowThatTakesItsPlace)
{
    TSubstitutions& substitutions = Settings.GetEditorProperties().AutoCorrection.Substitutions;
    // Leaves exactly two substitutions, so rows 0 and 1 are the whole list and two deletions empty
    // it.
    while (substitutions.Count() > 2)
        substitutions.Delete(0);
    const QString last = substitutions[1].Name;
    Dialogs.Expect<TfmOraEditorOptions>([&](TDriver& ui) {
        auto& list = ui.OpenPage("tsSpellChecking").Find<TTreeList>("tlSubstitutions");
        // Deleting the last row moves the focus to the row above it, because none follows. The
        // keyboard focus must return to the list too. After the second deletion no row is left,
        // and the commands that need a substitution are disabled.
        list.SetFocusedNode(list.Node(1));
        ui.Click("buDelSubst");
        EXPECT_EQ(list.FocusedNode(), list.Node(0));
        EXPECT_EQ(ui.FocusedName(), "tlSubstitutions");
        ui.Click("buDelSubst");
        EXPECT_EQ(list.FocusedNode(), nullptr);
        EXPECT_FALSE(ui.IsEnabled("buEditSubst") || ui.IsEnabled("buDelSubst") || ui.IsEnabled("buAutoGenerate"));
        ui.Click("buOK");
    });
    // The first question must name the focused substitution, which shows that row 1 is being
    // deleted and not the first row.
    Dialogs.ExpectMessage(QString("Remove substitution '%1'?").arg(last), ModalResult::Yes)
        .ExpectMessage("Remove substitution", ModalResult::Yes);
    RunDialog<TfmOraEditorOptions>();
    EXPECT_TRUE(Stored().GetEditorProperties().AutoCorrection.Substitutions.IsEmpty());
}

TEST_F(TOptionsTest, EditingASubstitutionRenamesTheFocusedOneAndCancellingKeepsItsName)
{
    TSubstitutions& substitutions = Settings.GetEditorProperties().AutoCorrection.Substitutions;
    while (substitutions.Count() > 2)
        substitutions.Delete(0);
    const QString first = substitutions[0].Name, second = substitutions[1].Name;
    Dialogs.Expect<TfmOraEditorOptions>([&](TDriver& ui) {
        auto& list = ui.OpenPage("tsSpellChecking").Find<TTreeList>("tlSubstitutions");
        // Focuses the second row, so an edit that always took the first one would be noticed.
        list.SetFocusedNode(list.Node(1));
        ui.Click("buEditSubst");
        EXPECT_EQ(list.Node(1)->Text(), "RENAMED");
        EXPECT_EQ(list.Node(0)->Text(), first);
        // Opens the edit a second time. Its handler types OTHER and presses Escape, so the row
        // must still show the name from the first edit.
        ui.Click("buEditSubst");
        EXPECT_EQ(list.Node(1)->Text(), "RENAMED") << "a cancelled edit";
        ui.Click("buOK");
    });
    QString offered;
    // The input window is handled directly and not with ExpectInput, because the test has to read
    // the text offered before replacing it. The result goes into a local variable that outlives
    // the dialog run.
    Dialogs.Expect("TInputForm", [&](TDriver& ui) {
        offered = ui.Text("edValue");
        ui.Set("edValue", QString("RENAMED")).Press("Return");
    });
    Dialogs.Expect("TInputForm", [](TDriver& ui) { ui.Set("edValue", QString("OTHER")).Press("Escape"); });
    RunDialog<TfmOraEditorOptions>();
    EXPECT_EQ(offered, second) << "the edit starts from the name";
    const TSubstitutions& stored = Stored().GetEditorProperties().AutoCorrection.Substitutions;
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(*stored[0].Name, first);
    EXPECT_EQ(*stored[1].Name, "RENAMED");
}

/// The style editor in a window of its own, editing a style whose defaults are another's.
FormPtr<TBaseForm> ShowStyleEditor(TEditorColorAttribute& defaults, TEditorColorAttribute& style)
{
    auto window = CreateForm<TBaseForm>();
    auto* frame = CreateFrame<TStyleEditFrame>(window.get());
    Lay(window.get(), frame);
    // DefaultStyle is set before SetStyle, which shows the style and may need the default colours
    // for it. The frame works on the caller's two objects through pointers, so both have to stay
    // alive while the frame uses them; the callers declare them ahead of the window.
    frame->DefaultStyle = &defaults;
    frame->SetStyle(&style);
    return window;
}

TEST_F(TOptionsTest, StyleEditorDecidesFlagsAndTakesDefaultColors)
{
    TEditorColorAttribute plain;
    TEditorColorAttribute style;
    plain.BgColor = clYellow;
    style.UseDefBackground = false;
    // Leaving ffBold out of FormatFlags means that the style does not decide on bold, which the
    // box shows as partially checked.
    style.FormatFlags->Exclude(TFormatFlag::ffBold);
    const auto window = ShowStyleEditor(plain, style);
    TDriver ui(*window);

    EXPECT_EQ(ui.Find<QCheckBox>("chBold").checkState(), Qt::PartiallyChecked);
    // A click takes a partially checked box to checked, so bold becomes both decided and on. The
    // click on chBack switches to the default background, and the yellow of the default style must
    // be written into the style at once.
    ui.Click("chBold").Click("chBack");
    EXPECT_EQ(*style.BgColor, clYellow); // what the box shows is kept, with no other change after it
    // Choosing another style type must not undo the bold flag or the yellow background. It leaves
    // the foreground box disabled and unticked.
    ui.Set("cbStyleType", 4);
    EXPECT_TRUE(style.FormatFlags->Contains(TFormatFlag::ffBold));
    EXPECT_TRUE(style.Font.Style->Contains(TFontStyle::fsBold));
    EXPECT_EQ(*style.BgColor, clYellow);
    EXPECT_FALSE(ui.IsEnabled("chFor") || ui.IsChecked("chFor") || ui.IsEnabled("ccBackground"));
}

TEST_F(TOptionsTest, EachFlagBoxOfTheStyleEditorDecidesItsOwnFlag)
{
    using enum TFormatFlag;
    using enum TFontStyle;
    using A = TEditorColorAttribute;
    // Held reads the value that a box controls. For the first four it is a font style, for the
    // last two a field of the style itself, so each row checks both the flag and the value behind
    // it.
    const struct {
        const char* Box;
        TFormatFlag Flag;
        bool (*Held)(const A&);
    } boxes[] = {
        {"chBold", ffBold, [](const A& s) { return s.Font.Style->Contains(fsBold); }},
        {"chItalic", ffItalic, [](const A& s) { return s.Font.Style->Contains(fsItalic); }},
        {"chUnderline", ffUnderline, [](const A& s) { return s.Font.Style->Contains(fsUnderline); }},
        {"chStrikeOut", ffStrikeOut, [](const A& s) { return s.Font.Style->Contains(fsStrikeOut); }},
        {"chHidden", ffHidden, [](const A& s) { return *s.Hidden; }},
        {"chReadOnly", ffReadOnly, [](const A& s) { return *s.ReadOnly; }},
    };
    TEditorColorAttribute plain;
    for (const auto& box : boxes) {
        // A new style for each box, with all six flags taken out, so nothing clicked in an earlier
        // round can count.
        TEditorColorAttribute style;
        for (const auto& other : boxes)
            style.FormatFlags->Exclude(other.Flag);
        const auto window = ShowStyleEditor(plain, style);
        TDriver ui(*window);
        ui.Click(box.Box);
        for (const auto& other : boxes) {
            // Compares addresses to tell whether both loops are at the same row, which works
            // because both go over the array by reference.
            const bool decided = &other == &box;
            EXPECT_EQ(style.FormatFlags->Contains(other.Flag), decided) << other.Box << " after " << box.Box;
            EXPECT_EQ(other.Held(style), decided) << other.Box << " after " << box.Box;
        }
    }
}

TEST_F(TOptionsTest, AStyleThatTakesTheDefaultColoursShowsThem)
{
    TEditorColorAttribute plain;
    plain.BgColor = clYellow;
    plain.Font.Color = clNavy;
    const auto window = CreateForm<TBaseForm>();
    auto* frame = CreateFrame<TStyleEditFrame>(window.get());
    Lay(window.get(), frame);
    frame->DefaultStyle = &plain;
    TDriver ui(*window);
    struct Case {
        bool DefaultBackground;
        bool DefaultForeground;
    };
    // The style's own colours are red and green, the default ones yellow and navy. For the case
    // {true, false} the boxes must show yellow for the background and green for the foreground, so
    // each setting is seen to act on its own colour.
    for (const auto& [background, foreground] : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(Format("background %d, foreground %d", int(background), int(foreground)).toStdString());
        TEditorColorAttribute style;
        style.UseDefBackground = background;
        style.UseDefForeground = foreground;
        style.BgColor = clRed;
        style.Font.Color = clGreen;
        frame->SetStyle(&style);
        EXPECT_EQ(ui.Find<TColorBox>("ccBackground").Value(), background ? clYellow : clRed);
        EXPECT_EQ(ui.Find<TColorBox>("ccForeground").Value(), foreground ? clNavy : clGreen);
        // The style ends with this round, so the frame has to let go of it first.
        frame->SetStyle(nullptr);
    }
}

TEST_F(TOptionsTest, EachMisprintCommandChangesOnlyWhatItSaysAndOnlyWhenConfirmed)
{
    // The command takes the misprint focused in the list that has the focus: the checked ones or the ignored ones.
    struct Case {
        const char* Button;
        // Queues the answers for the window that the button opens. It is a function, so the
        // queueing can wait until the options dialog itself has been queued.
        std::function<void(TDialogScript&)> Answers;
        // The names expected after OK, in order. Ignored misprints are included, because both
        // lists are stored in one collection.
        QStringList Misprints;
        bool InIgnored = false;
    };
    for (const Case& c : {
             Case{"buEdit", [](TDialogScript& d) { d.ExpectInput("Name", "SELEC"); }, {"SELEC", "SELET", "SELCT"}},
             Case{"buEdit", [](TDialogScript& d) { d.ExpectInput("Name", std::nullopt); }, {"SLECT", "SELET", "SELCT"}},
             // Its own name again is no clash.
             Case{"buEdit", [](TDialogScript& d) { d.ExpectInput("Name", "SLECT"); }, {"SLECT", "SELET", "SELCT"}},
             // A name of blanks changes nothing.
             Case{"buEdit", [](TDialogScript& d) { d.ExpectInput("Name", "  "); }, {"SLECT", "SELET", "SELCT"}},
             Case{"buEdit",
                  [](TDialogScript& d) { d.ExpectInput("Name", "SELCTT"); },
                  {"SLECT", "SELET", "SELCTT"},
                  true},
             Case{"buDelete",
                  [](TDialogScript& d) { d.ExpectMessage("Remove misprint 'SLECT'?", ModalResult::Yes); },
                  {"SELET", "SELCT"}},
             Case{"buDelete",
                  [](TDialogScript& d) { d.ExpectMessage("Remove misprint 'SLECT'?", ModalResult::No); },
                  {"SLECT", "SELET", "SELCT"}},
             Case{"buDelete",
                  [](TDialogScript& d) { d.ExpectMessage("Remove misprint 'SELCT'?", ModalResult::Yes); },
                  {"SLECT", "SELET"},
                  true},
             Case{"buClear", [](TDialogScript& d) { d.ExpectMessage("Remove all misprints?", ModalResult::Yes); }, {}},
             Case{"buClear",
                  [](TDialogScript& d) { d.ExpectMessage("Remove all misprints?", ModalResult::No); },
                  {"SLECT", "SELET", "SELCT"}},
         }) {
        SCOPED_TRACE(c.Button);
        TSubstitutions& substitutions = Settings.GetEditorProperties().AutoCorrection.Substitutions;
        // Each case starts from the same three misprints, with SELCT as the only ignored one,
        // whatever the case before has stored.
        substitutions.Clear();
        TSubstitution& select = substitutions.Add();
        select.Name = "SELECT";
        for (const char* misprint : {"SLECT", "SELET", "SELCT"})
            select.Misprints.Add().Name = misprint;
        select.Misprints[2].Ignore = true;
        Dialogs.Expect<TfmOraEditorOptions>([&](TDriver& ui) {
            ui.OpenPage("tsSpellChecking");
            auto& lists = ui.Find<TExtraDualList>("dlMisprints");
            // Both lists get a focused row, so only the keyboard focus set next tells the command
            // which list is meant. With InIgnored it is the ignored list, whose first row is
            // SELCT; otherwise it is the checked list, which starts with SLECT.
            for (TTreeList* list : {&lists.Selected(), &lists.Available()})
                list->SetFocusedNode(list->Node(0));
            (c.InIgnored ? lists.Selected() : lists.Available()).setFocus();
            ui.Click(c.Button).Click("buOK");
        });
        // Queued after the options dialog, because the input or the question appears while that
        // dialog is open.
        c.Answers(Dialogs);
        RunDialog<TfmOraEditorOptions>();
        // Read from Settings again after the run, since the dialog may have rebuilt the collection
        // that the earlier references point into.
        QStringList misprints;
        for (const TMisprint& misprint : Settings.GetEditorProperties().AutoCorrection.Substitutions[0].Misprints)
            misprints += *misprint.Name;
        EXPECT_EQ(misprints, c.Misprints);
    }
}

TEST_F(TOptionsTest, TheListStyleSampleTakesTheDefaultColoursOnlyWhereTheStyleAsksForThem)
{
    // Covers the four combinations of the two settings. The style's own colours are red on yellow
    // and the defaults blue on lime, so a sample that takes only the default foreground shows blue
    // on yellow.
    const struct {
        bool DefaultForeground, DefaultBackground;
        TColor Foreground, Background;
    } cases[] = {{false, false, clRed, clYellow},
                 {true, false, clBlue, clYellow},
                 {false, true, clRed, clLime},
                 {true, true, clBlue, clLime}};
    for (const auto& c : cases) {
        TEditorProperties& editor = Settings.GetEditorProperties();
        editor.Colors.DefaultAttri.Font.Color = clBlue;
        editor.Colors.DefaultAttri.BgColor = clLime;
        TEditorColorAttribute& style = editor.QuickCode.AttrCollection[0];
        style.Font.Color = clRed;
        style.BgColor = clYellow;
        style.UseDefForeground = c.DefaultForeground;
        style.UseDefBackground = c.DefaultBackground;
        Dialogs.Expect<TfmOraEditorOptions>([&](TDriver& ui) {
            // Moves to element 1 and back to 0, so that showing element 0 is a real change of the
            // combo even when it was shown from the start.
            ui.OpenPage("tsQuickCodeStyles").Set("cbQuickCodeElement", 1).Set("cbQuickCodeElement", 0);
            const QPalette colors = ui.Find<QLabel>("laQuickCodeSample").palette();
            EXPECT_EQ(colors.color(QPalette::WindowText), c.Foreground.ToQColor()) << c.DefaultForeground;
            EXPECT_EQ(colors.color(QPalette::Window), c.Background.ToQColor()) << c.DefaultBackground;
            ui.Click("buCancel");
        });
        RunDialog<TfmOraEditorOptions>();
    }
}

TEST_F(TOptionsTest, TheColourSampleMarksALineWithTheChosenLineElementAsTheEditorDoes)
{
    // Pairs each line element with the marker that the sample must show for it. Keyword is the
    // counterexample: it is no line element, so the error marker must not appear anywhere.
    const std::pair<TEditorColor, memo::Marker> lineElements[] = {
        {TEditorColor::Exception, memo::ErrorLine},
        {TEditorColor::DebugLine, memo::ExecutionLine},
        {TEditorColor::Breakpoint, memo::BreakpointLine},
        {TEditorColor::DisabledBreakpoint, memo::DisabledBreakpointLine},
        {TEditorColor::AvailableBreakpoint, memo::AvailableBreakpoint},
        {TEditorColor::Keyword, memo::ErrorLine},
    };
    Settings.GetEditorProperties().Colors.DebugAttri.BgColor = clYellow;
    Dialogs.Expect<TfmOraEditorOptions>([&](TDriver& ui) {
        const auto& sample = ui.Find<TSQLUniMemo>("smmSample");
        for (const auto& [element, marker] : lineElements) {
            // The enum value serves as the item index, so the items of the combo have to keep the
            // order of TEditorColor.
            ui.Set("cbColorElement", int(element));
            const bool marks = element != TEditorColor::Keyword;
            std::vector<int> marked;
            for (int line = 0; line < sample.LineCount(); ++line) {
                if (sample.HasLineMarker(line, marker))
                    marked.push_back(line);
            }
            EXPECT_EQ(marked, marks ? std::vector{2} : std::vector<int>()) << int(element);
        }
        // The marked line must take the background set for the debug line above, and the markers
        // of the elements chosen before must be gone.
        ui.Set("cbColorElement", int(TEditorColor::DebugLine));
        EXPECT_EQ(sample.MarkedLineColorsOf(2).Background, TColor(clYellow).ToQColor());
        EXPECT_FALSE(sample.HasLineMarker(2, memo::ErrorLine) || sample.HasLineMarker(2, memo::BreakpointLine));
        ui.Click("buCancel");
    });
    RunDialog<TfmOraEditorOptions>();
}

TEST_F(TOptionsTest, ASavedSchemeBecomesActiveAndRestylesOpenWindows)
{
    const auto window = CreateForm<TfmSample>();
    Dialogs.Expect<TfmVisualOpts>([](TDriver& ui) {
        // There is nothing to save until something is edited. The first edit leaves the caption
        // empty, because the changed scheme has no name yet.
        EXPECT_FALSE(ui.IsEnabled("buSaveAs"));
        EXPECT_EQ(ui.Set("cbBarStyle", 0).Text("cbScheme"), "");
        ui.Set("cbButtonKind", 0).Set("chButtonNative", false).Click("buSaveAs");
        EXPECT_EQ(ui.Text("cbScheme"), "New Scheme 1");
        ui.Click("buOK");
    });
    // Handles the window that asks for the name. Return accepts the suggestion, which becomes "New
    // Scheme 1".
    Dialogs.Expect<QWidget>([](TDriver& ui) { ui.Press("Return"); });
    RunCommand("aVisualOptions");
    // The five built-in schemes have the indexes 0 to 4, so the saved one is number 5 and the
    // sixth in the list.
    EXPECT_EQ(*Stored().GetAppearanceOptions().ActiveScheme, 5);
    EXPECT_EQ(Stored().GetAppearanceOptions().Schemes.Count(), 6);
    // The button must have a proxy style of its own around the plain "windows" style, which
    // follows from turning the native look off for buttons.
    const auto* style = qobject_cast<QProxyStyle*>(window->buSample->style());
    ASSERT_TRUE(style);
    EXPECT_EQ(style->baseStyle()->name(), "windows");

    // Saving a user scheme again under its own name asks nothing more.
    Dialogs.Expect<TfmVisualOpts>([](TDriver& ui) { ui.Click("buSaveAs").Click("buDeleteScheme").Click("buOK"); });
    Dialogs.Expect<QWidget>([](TDriver& ui) { ui.Press("Return"); });
    Dialogs.ExpectMessage("delete current scheme 'New Scheme 1'?", ModalResult::Yes);
    RunCommand("aVisualOptions");
    EXPECT_EQ(Settings.GetAppearanceOptions().Schemes.Count(), 5);
    // With the scheme deleted, the button no longer has a style of its own and shares the one of
    // its window.
    EXPECT_EQ(window->buSample->style(), window->style());
}

TEST_F(TOptionsTest, EachStyleOfTheNavigationBarIsSavedWithTheScheme)
{
    using enum TNavBarStyle;
    for (const auto& [item, style] : {std::pair{0, nsOffice11}, {1, nsXP}, {2, nsSimple}, {3, nsAdvanced}}) {
        Dialogs.Expect<TfmVisualOpts>([item](TDriver& ui) {
            // chSunkenBorder is changed as well, so in the first round there is an edit to save
            // even if the chosen bar style is the one already shown.
            ui.OpenPage("tsNavBar").Set("cbNavStyle", item).Set("chSunkenBorder", true).Click("buSaveAs");
            ui.Click("buOK");
        });
        Dialogs.Expect<QWidget>([](TDriver& ui) { ui.Press("Return"); });
        RunDialog<TfmVisualOpts>();
        const TAppearanceOptions& options = Settings.GetAppearanceOptions();
        // ActiveScheme is an index into Schemes. Each round saves one more scheme, and the one
        // just saved has to be active.
        EXPECT_EQ(*options.Schemes[*options.ActiveScheme].NavBarOptions.Style, style) << item;
    }
}

TEST_F(TOptionsTest, BuiltInSchemesAreNeitherDeletedNorResetAndTheCustomSchemeCanBeDropped)
{
    Dialogs.Expect<TfmVisualOpts>([](TDriver& ui) {
        auto& schemes = ui.Find<QComboBox>("cbScheme");
        ASSERT_EQ(schemes.count(), 5);
        // Goes through the built-in schemes one by one; neither deleting nor a category reset may
        // be offered for them.
        for (int index = 0; index < schemes.count(); ++index) {
            ui.Set("cbScheme", index);
            EXPECT_FALSE(ui.IsEnabled("buDeleteScheme") || ui.IsEnabled("aResetCurrent")) << index;
        }
        // Editing a built-in scheme moves to an unnamed one that can be saved. Choosing another
        // scheme then asks whether to save it, and the answer No drops the edit, so scheme 2
        // appears with its own border setting.
        EXPECT_EQ(ui.Set("chSunkenBorder", true).Text("cbScheme"), "");
        EXPECT_TRUE(ui.IsEnabled("buSaveAs"));
        ui.Set("cbScheme", 2);
        EXPECT_EQ(ui.Text("cbScheme"), "Office 2000 style");
        EXPECT_FALSE(ui.IsChecked("chSunkenBorder") || ui.IsEnabled("buSaveAs"));
        ui.Click("buOK");
    });
    Dialogs.ExpectMessage("Do you wish to save current scheme?", ModalResult::No);
    RunDialog<TfmVisualOpts>();
    EXPECT_EQ(*Settings.GetAppearanceOptions().ActiveScheme, 2);
    EXPECT_EQ(Settings.GetAppearanceOptions().Schemes.Count(), 5);
}

TEST_F(TOptionsTest, ResettingAllVisualOptionsBringsBackTheDefaults)
{
    // Starts from a scheme other than the default, so the reset has to restore the choice of
    // scheme as well as the edit made below.
    Settings.GetAppearanceOptions().ActiveScheme = 2;
    Dialogs.Expect<TfmVisualOpts>([](TDriver& ui) {
        EXPECT_EQ(ui.Set("chSunkenBorder", true).Text("cbScheme"), "");
        ui.Click("aResetAll");
        EXPECT_FALSE(ui.IsChecked("chSunkenBorder"));
        ui.Click("buOK");
    });
    Dialogs.ExpectMessage("All visual options will be set to default values.", ModalResult::Yes);
    RunDialog<TfmVisualOpts>();
    TAppearanceOptions defaults;
    // The comparison is made with options filled by Init.
    defaults.Init();
    EXPECT_TRUE(Settings.GetAppearanceOptions().SameAs(defaults));
    EXPECT_NE(*Settings.GetAppearanceOptions().ActiveScheme, 2);
}

TEST_F(TOptionsTest, UserSchemesChangeOnlyOnOk)
{
    using enum TEditButtonStyle;
    TAppearanceSchemes& schemes = Settings.GetAppearanceOptions().Schemes;
    // The two user schemes take the indexes 5 and 6, right after the five built-in ones.
    schemes.Add().SchemeName = "New Scheme 1";
    TAppearanceScheme& mine = schemes.Add();
    mine.SchemeName = "Mine";
    mine.EditCtrlOptions.ButtonStyle = btsOffice11;
    mine.GroupBoxOptions.Shadow = true;
    mine.SplitterOptions.HotZoneDrag = false;

    Dialogs.Expect<TfmVisualOpts>([](TDriver& ui) {
        // "New Scheme 1" is taken, so the suggested name is "New Scheme 2". Saving it and deleting
        // number 5 are both undone by Cancel, which leaves seven schemes with number 5 in its
        // place.
        ui.Set("chSunkenBorder", true).Click("buSaveAs");
        EXPECT_EQ(ui.Text("cbScheme"), "New Scheme 2");
        ui.Set("cbScheme", 5).Click("buDeleteScheme").Click("buCancel");
    });
    Dialogs.Expect<QWidget>([](TDriver& ui) { ui.Press("Return"); });
    Dialogs.ExpectMessage("delete current scheme 'New Scheme 1'?", ModalResult::Yes);
    RunDialog<TfmVisualOpts>();
    ASSERT_EQ(schemes.Count(), 7);
    EXPECT_EQ(*schemes[5].SchemeName, "New Scheme 1");

    Dialogs.Expect<TfmVisualOpts>([](TDriver& ui) {
        ui.Set("cbScheme", 5).Click("buDeleteScheme");
        // Once number 5 is deleted, "Mine" moves up from 6 to 5, so the same index now selects it.
        EXPECT_EQ(ui.Set("cbScheme", 5).Text("cbScheme"), "Mine");
        // The stored btsOffice11 appears as "Ultraflat", and OK writes it back as btsUltraFlat,
        // which is checked below.
        EXPECT_EQ(ui.Text("cbEditButtons"), "Ultraflat");
        ui.OpenPage("tsGroupBoxes").Click("aResetCurrent").Click("buOK");
    });
    Dialogs.ExpectMessage("delete current scheme 'New Scheme 1'?", ModalResult::Yes);
    Dialogs.ExpectMessage("'Group Boxes' category of visual scheme 'Mine'", ModalResult::Yes);
    RunDialog<TfmVisualOpts>();
    ASSERT_EQ(schemes.Count(), 6);
    const TAppearanceScheme* active = Settings.GetAppearanceOptions().GetActiveScheme();
    ASSERT_TRUE(active);
    EXPECT_EQ(*active->SchemeName, "Mine");
    EXPECT_EQ(*active->EditCtrlOptions.ButtonStyle, btsUltraFlat);
    // The reset of the group box page clears the shadow. The splitter setting belongs to another
    // category and must stay false, as it was seeded.
    EXPECT_FALSE(active->GroupBoxOptions.Shadow);
    EXPECT_FALSE(active->SplitterOptions.HotZoneDrag);
}

TEST_F(TOptionsTest, EachBoxOfASavedSchemeShowsAndStoresItsOwnOption)
{
    using S = TAppearanceScheme;
    // Lists each box with a function that reads its option from a scheme. The position in the
    // array matters too, because the values to set are worked out from it.
    const struct {
        const char* Box;
        bool (*Held)(const S&);
        const char* Needs = nullptr; // a box that enables this one while ticked
    } boxes[] = {
        {"chTreeHideSelection", [](const S& s) { return *s.TreeListOptions.HideSelection; }},
        {"chTreeHideFocus", [](const S& s) { return *s.TreeListOptions.HideFocus; }},
        {"chTreeNative", [](const S& s) { return *s.TreeListOptions.NativeStyle; }},
        {"chCheckHotTrack", [](const S& s) { return *s.CheckBoxOptions.HotTrack; }},
        {"chCheckShadow", [](const S& s) { return *s.CheckBoxOptions.Shadow; }},
        {"chCheckNative", [](const S& s) { return *s.CheckBoxOptions.NativeStyle; }},
        {"chButtonNative", [](const S& s) { return *s.ButtonOptions.NativeStyle; }},
        {"chGroupNative", [](const S& s) { return *s.GroupBoxOptions.NativeStyle; }},
        {"chGroupShadow", [](const S& s) { return *s.GroupBoxOptions.Shadow; }},
        {"chHotZoneDrag", [](const S& s) { return *s.SplitterOptions.HotZoneDrag; }},
        {"chNavBorder", [](const S& s) { return *s.NavBarOptions.Border; }},
        {"chRecentFirst", [](const S& s) { return *s.BarOptions.ShowRecentlyFirst; }},
        {"chFullMenus", [](const S& s) { return *s.BarOptions.ShowFullMenus; }, "chRecentFirst"},
        {"chFadedImages", [](const S& s) { return *s.BarOptions.FadedImages; }},
        {"chSunkenBorder", [](const S& s) { return *s.BarOptions.SunkenBorder; }},
        {"chUseF10", [](const S& s) { return *s.BarOptions.UseF10; }},
        {"chFlatClose", [](const S& s) { return *s.BarOptions.FlatCloseButton; }},
        {"chEditHotTrack", [](const S& s) { return *s.EditCtrlOptions.HotTrack; }},
        {"chEditShadow", [](const S& s) { return *s.EditCtrlOptions.Shadow; }},
        {"chEditNative", [](const S& s) { return *s.EditCtrlOptions.NativeStyle; }},
        {"chEditAutosize", [](const S& s) { return *s.EditCtrlOptions.Autosize; }},
        {"chTabHotTrack", [](const S& s) { return *s.TabCtrlOptions.HotTrack; }},
        {"chTabMultiline", [](const S& s) { return *s.TabCtrlOptions.Multiline; }},
        {"chTabNative", [](const S& s) { return *s.TabCtrlOptions.NativeStyle; }},
        {"chSlants", [](const S& s) { return *s.TabCtrlOptions.Slants; }},
    };
    // Each box is ticked in one round and cleared in the other, and its neighbours always differ from it.
    for (const int round : {0, 1}) {
        // The distance from the start of the array gives the row number, and its parity together
        // with the round gives the value. Row 0 is ticked in round 0 and cleared in round 1, and
        // row 1 the other way round. The argument has to be the array element itself, since a copy
        // would have an unrelated address.
        const auto ticked = [&](const auto& box) { return (&box - boxes + round) % 2 == 0; };
        Dialogs.Expect<TfmVisualOpts>([&](TDriver& ui) {
            ui.Set("cbBarStyle", 0); // one whose images may be gray-scale
            // Dependent boxes come first, each with the box it needs ticked, as it could not be
            // set while disabled. The second loop then gives the needed boxes their own values. In
            // round 0 chFullMenus is ticked and chRecentFirst cleared afterwards, and the tick of
            // chFullMenus must still be stored.
            for (const auto& box : boxes) {
                if (box.Needs)
                    ui.Set(box.Needs, true).Set(box.Box, ticked(box));
            }
            for (const auto& box : boxes) {
                if (!box.Needs)
                    ui.Set(box.Box, ticked(box));
            }
            ui.Click("buSaveAs").Click("buOK");
        });
        Dialogs.Expect<QWidget>([](TDriver& ui) { ui.Press("Return"); });
        RunDialog<TfmVisualOpts>();
        const S* saved = Settings.GetAppearanceOptions().GetActiveScheme();
        ASSERT_TRUE(saved);
        // Each round saves under the next suggested name, so round 0 gives "New Scheme 1" and
        // round 1 "New Scheme 2".
        EXPECT_EQ(*saved->SchemeName, QString("New Scheme %1").arg(round + 1));
        for (const auto& box : boxes)
            EXPECT_EQ(box.Held(*saved), ticked(box)) << box.Box << " in round " << round;
        // Opens the dialog again to check the other direction, from the stored scheme to the
        // boxes. Cancel leaves the scheme as it was saved.
        Dialogs.Expect<TfmVisualOpts>([&](TDriver& ui) {
            for (const auto& box : boxes)
                EXPECT_EQ(ui.IsChecked(box.Box), ticked(box)) << box.Box << " shown after round " << round;
            ui.Click("buCancel");
        });
        RunDialog<TfmVisualOpts>();
    }

    // A box that only counts while another says so is enabled with it, and not without it.
    Dialogs.Expect<TfmVisualOpts>([](TDriver& ui) {
        // Holds the dependent field, the control it follows, and one value of that control that
        // enables the field and one that disables it. QVariant is used because a tick box takes a
        // bool and the combo an item index.
        const std::tuple<const char*, const char*, QVariant, QVariant> dependencies[] = {
            {"chFullMenus", "chRecentFirst", true, false},
            {"chFadedImages", "cbBarStyle", 0, 4}, // the Office 11 style has gray-scale images of its own
            {"rgSlantKind", "chSlants", true, false},
            {"cgSlantPosition", "chSlants", true, false},
        };
        for (const auto& [field, control, enabling, disabling] : dependencies) {
            // The disabling value is set first, so the field has to be seen changing from disabled
            // to enabled.
            EXPECT_FALSE(ui.Set(control, disabling).IsEnabled(field)) << field << " without " << control;
            EXPECT_TRUE(ui.Set(control, enabling).IsEnabled(field)) << field << " with " << control;
        }
        ui.Click("buCancel");
    });
    RunDialog<TfmVisualOpts>();
}

TEST_F(TOptionsTest, EachLookAndFeelChoiceShowsAndStoresTheKindItNames)
{
    using enum TLookAndFeelKind;
    // The added scheme is number 5, after the built-in ones. Its three kinds differ, so a combo
    // that showed the kind of another control would be noticed.
    TAppearanceScheme& mine = Settings.GetAppearanceOptions().Schemes.Add();
    mine.SchemeName = "Mine";
    mine.TreeListOptions.Kind = lfFlat;
    mine.ButtonOptions.Kind = lfUltraFlat;
    mine.TabCtrlOptions.Kind = lfStandard;

    Dialogs.Expect<TfmVisualOpts>([](TDriver& ui) {
        ui.Set("cbScheme", 5);
        EXPECT_EQ(ui.Text("cbTreeKind"), "Flat");
        EXPECT_EQ(ui.Text("cbButtonKind"), "Ultraflat");
        EXPECT_EQ(ui.Text("cbTabStyle"), "Tabs");
        // Each choice differs from what was shown. Item 2 of the tree kinds is stored as
        // lfUltraFlat, item 1 of the button kinds as lfFlat, and item 1 of the tab styles as
        // lfFlat too.
        ui.Set("cbTreeKind", 2).Set("cbButtonKind", 1).Set("cbTabStyle", 1).Click("buSaveAs").Click("buOK");
    });
    Dialogs.Expect<QWidget>([](TDriver& ui) { ui.Press("Return"); });
    RunDialog<TfmVisualOpts>();
    const TAppearanceScheme* active = Settings.GetAppearanceOptions().GetActiveScheme();
    ASSERT_TRUE(active);
    EXPECT_EQ(*active->TreeListOptions.Kind, lfUltraFlat);
    EXPECT_EQ(*active->ButtonOptions.Kind, lfFlat);
    EXPECT_EQ(*active->TabCtrlOptions.Kind, lfFlat) << "buttons for tabs";
}

TEST_F(TOptionsTest, TheBarStylePictureFollowsTheChoice)
{
    const auto dialog = CreateForm<TfmOraOptions>();
    TDriver ui(*dialog);
    // Keeps the pictures seen so far, so each new one is compared with all those before it and not
    // only with the last.
    QList<QImage> pictures;
    for (const int style : {0, 1, 2}) {
        const QImage picture = ui.Set("rgBarType", style).Find<QLabel>("imBarStyle").pixmap().toImage();
        EXPECT_FALSE(picture.isNull()) << style;
        EXPECT_FALSE(pictures.contains(picture)) << style;
        pictures += picture;
    }
}

// A class of its own gives the picture test a separate suite name, by which it can be selected or
// left out.
class GalleryOptions : public TOptionsTest {};

TEST_F(GalleryOptions, Dialogs)
{
    SavePages(*CreateForm<TfmOraOptions>(), "options-environment");
    SavePages(*CreateForm<TfmOraEditorOptions>(), "options-editor");
    SavePages(*CreateForm<TfmVisualOpts>(), "options-visual");
    {
        // A second dialog is used for the search picture. Typing "grid" and pressing Return brings
        // up the found option before the picture is taken.
        const auto dialog = CreateForm<TfmOraOptions>();
        TDriver ui(*dialog);
        ui.OpenPage("tsFindOption").Type("edOption", "grid").Press("Return");
        SavePicture(*dialog, "options-environment-found");
    }

    TTips tips;
    tips.SetTips(
        {"Drag a column header of a data grid onto the band above the rows to group the rows by that column."});
    // Chooses the tip explicitly, so the picture shows the same one on each run.
    tips.SetCurrentTip(0);
    Dialogs.Expect("TTipDialog", [](TDriver& ui) {
        SavePicture(ui.Window(), "options-tip-of-the-day");
        ui.Click("CloseButton");
    });
    tips.Execute();
}

TEST_F(TOptionsTest, SavingUnderAnExistingNameOverwritesAUserSchemeButNoBuiltInOne)
{
    struct Case {
        // Typed is the name entered, Told the message expected in reply, empty if there is none,
        // and Answer what is given to that message. MineSunken says whether the user scheme ends
        // up overwritten.
        QString Typed;
        QString Told;
        ModalResult Answer;
        bool MineSunken;
    };
    for (const auto& [typed, told, answer, mineSunken] : {
             Case{"Mine", "Scheme 'Mine' already exists. Overwrite?", ModalResult::Yes, true},
             Case{"Mine", "Scheme 'Mine' already exists. Overwrite?", ModalResult::No, false},
             Case{"Classic style", "The built-in scheme 'Classic style' cannot be overwritten.", ModalResult::Ok,
                  false},
             Case{"Office 11 style", "The built-in scheme 'Office 11 style' cannot be overwritten.", ModalResult::Ok,
                  false},
             // A name of blanks saves nothing.
             Case{"   ", "", ModalResult::Ok, false},
         }) {
        SCOPED_TRACE(qPrintable(typed + (answer == ModalResult::No ? " no" : "")));
        TAppearanceSchemes& schemes = Settings.GetAppearanceOptions().Schemes;
        // Removes what the round before has added, from the end, so the built-in schemes in front
        // keep their places.
        while (schemes.Count() > TAppearanceOptions::BuiltInSchemeCount)
            schemes.Delete(schemes.Count() - 1);
        schemes.Add().SchemeName = "Mine";
        Settings.GetAppearanceOptions().ActiveScheme = 0;

        // Describes the whole list as names, with a plus sign after each scheme that has the
        // sunken border. One comparison then shows both an overwritten scheme and an added one.
        const auto sunken = [&] {
            QStringList shown;
            for (const TAppearanceScheme& scheme : schemes)
                shown += *scheme.SchemeName + (*scheme.BarOptions.SunkenBorder ? "+" : "");
            return shown;
        };
        // Taken before the dialog runs. If the overwrite goes through, the last entry changes from
        // "Mine" to "Mine+". Otherwise the edit stays in an unnamed scheme added at the end, which
        // appears as a lone "+" because its name is empty.
        QStringList expected = sunken();
        if (mineSunken)
            expected.last() = "Mine+";
        else
            expected += "+"; // the dialog's own scheme stays in use

        Dialogs.Expect<TfmVisualOpts>([&](TDriver& ui) {
            ui.Set("chSunkenBorder", true).Click("buSaveAs");
            EXPECT_EQ(ui.Text("cbScheme"), mineSunken ? "Mine" : "");
            ui.Click("buOK");
        });
        Dialogs.Expect<QWidget>([&](TDriver& ui) { ui.Type("edValue", typed).Press("Return"); });
        // The name of blanks has no message, so nothing is queued for it, and the caption must
        // simply stay empty.
        if (!told.isEmpty())
            Dialogs.ExpectMessage(told, answer);
        RunDialog<TfmVisualOpts>();
        EXPECT_TRUE(Dialogs.IsDone());
        EXPECT_EQ(sunken(), expected);
    }
}

TEST_F(TOptionsTest, SavingTheUnnamedSchemeInUseLeavesOnlyTheNamedOne)
{
    TAppearanceOptions& appearance = Settings.GetAppearanceOptions();
    // Builds the state left behind when an edited scheme was put in use without a name: a copy of
    // scheme 0 with the opposite border, placed last and active.
    TAppearanceScheme& unnamed = appearance.Schemes.Add();
    unnamed.Assign(appearance.Schemes[0]);
    unnamed.SchemeName = "";
    unnamed.BarOptions.SunkenBorder = !*unnamed.BarOptions.SunkenBorder;
    appearance.ActiveScheme = appearance.Schemes.Count() - 1;
    Dialogs.Expect<TfmVisualOpts>([](TDriver& ui) {
        EXPECT_EQ(ui.Text("cbScheme"), "");
        ui.Click("buSaveAs").Click("buOK");
    });
    Dialogs.Expect<QWidget>([](TDriver& ui) { ui.Press("Return"); });
    RunDialog<TfmVisualOpts>();
    // One scheme more than the built-in ones, so the unnamed scheme was replaced by the named one
    // and not kept beside it.
    ASSERT_EQ(appearance.Schemes.Count(), TAppearanceOptions::BuiltInSchemeCount + 1);
    const TAppearanceScheme* active = appearance.GetActiveScheme();
    ASSERT_TRUE(active);
    EXPECT_EQ(*active->SchemeName, "New Scheme 1");
    // The border still differs from scheme 0, which shows that the edited settings were saved
    // under the new name.
    EXPECT_NE(*active->BarOptions.SunkenBorder, *appearance.Schemes[0].BarOptions.SunkenBorder);
}

TEST_F(TOptionsTest, ResettingAllEditorOptionsResetsTheFormatterToo)
{
    TBaseSQLFormatterOptions& formatter = Settings.GetFormatterOptions();
    const TBaseSQLFormatterOptions defaults;
    // Set relative to the default, so the value is sure to differ from it whatever the default is.
    formatter.ListIndent = *defaults.ListIndent + 3;
    formatter.CaseReservedWord = TCaseWord::cwLower;
    Settings.GetEditorProperties().General.UndoLimit = 33;
    Dialogs.Expect<TfmOraEditorOptions>([](TDriver& ui) { ui.Click("aResetAll").Click("buOK"); });
    Dialogs.ExpectMessage("Editor options will be set to default values. Continue?", ModalResult::Yes);
    RunDialog<TfmOraEditorOptions>();
    // The formatter options are reached through a separate getter and not through the editor
    // properties, yet one reset has to cover both.
    EXPECT_TRUE(Settings.GetFormatterOptions().SameAs(defaults));
    EXPECT_EQ(*Settings.GetEditorProperties().General.UndoLimit, *TEditorGeneral().UndoLimit);
}

TEST_F(TOptionsTest, ResettingAnEditorCategoryResetsOnlyTheOptionsOfThatCategory)
{
    TEditorProperties& editor = Settings.GetEditorProperties();
    TBaseSQLFormatterOptions& formatter = Settings.GetFormatterOptions();
    const TOraPreferences fresh;
    const TEditorProperties& defaults = fresh.Editor2;
    const int listIndent = *TBaseSQLFormatterOptions().ListIndent;
    // One edited option in each category, and whether it holds its default.
    const std::pair<const char*, std::function<bool()>> categories[] = {
        {"tsGeneral", [&] { return *editor.General.UndoLimit == *defaults.General.UndoLimit; }},
        {"tsDisplay", [&] { return *editor.Display.RightMargin == *defaults.Display.RightMargin; }},
        {"tsColors", [&] { return *editor.Colors.StringAttri.Enabled == *defaults.Colors.StringAttri.Enabled; }},
        {"tsQuickCode", [&] { return *editor.QuickCode.CodeDelay == *defaults.QuickCode.CodeDelay; }},
        {"tsQuickCodeStyles",
         [&] {
             return *editor.QuickCode.AttrCollection[0].ChangeCase == *defaults.QuickCode.AttrCollection[0].ChangeCase;
         }},
        {"tsFormatter", [&] { return *formatter.ListIndent == listIndent; }},
        {"tsSpellChecking",
         [&] { return *editor.AutoCorrection.CaseConsistancy == *defaults.AutoCorrection.CaseConsistancy; }},
    };
    // Each round edits one option on all seven pages again, because the round before has reset at
    // least one of them. The assertion then confirms that none still holds its default, without
    // which a later match would mean nothing.
    for (const auto& [page, _] : categories) {
        editor.General.UndoLimit = *defaults.General.UndoLimit + 7;
        editor.Display.RightMargin = *defaults.Display.RightMargin + 7;
        editor.Colors.StringAttri.Enabled = !*defaults.Colors.StringAttri.Enabled;
        editor.QuickCode.CodeDelay = *defaults.QuickCode.CodeDelay + 7;
        editor.QuickCode.AttrCollection[0].ChangeCase = TChangeCase::ccLower;
        formatter.ListIndent = listIndent + 3;
        editor.AutoCorrection.CaseConsistancy = !*defaults.AutoCorrection.CaseConsistancy;
        for (const auto& [other, isDefault] : categories)
            ASSERT_FALSE(isDefault()) << other;

        Dialogs.Expect<TfmOraEditorOptions>(
            [page](TDriver& ui) { ui.OpenPage(page).Click("aResetCurrent").Click("buOK"); });
        Dialogs.ExpectMessage("category", ModalResult::Yes);
        RunDialog<TfmOraEditorOptions>();
        // The page's own options are back at their defaults (those of code completion take its list styles with
        // them), and those of the other pages keep their edits.
        const QString reset = page;
        for (const auto& [other, isDefault] : categories) {
            // The dependency goes one way only: resetting tsQuickCode also restores the list
            // styles, while resetting tsQuickCodeStyles leaves the code delay edited. Using
            // QString makes these comparisons go by text and not by address.
            const bool resetToo = other == reset || (reset == "tsQuickCode" && QString(other) == "tsQuickCodeStyles");
            EXPECT_EQ(isDefault(), resetToo) << other << " after resetting " << page;
        }
    }
}

TEST_F(TOptionsTest, ResettingAllEditorOptionsAnsweredNoKeepsEveryEdit)
{
    TBaseSQLFormatterOptions& formatter = Settings.GetFormatterOptions();
    // Three above the default, so a reset carried out despite the answer No would be visible.
    const int listIndent = *TBaseSQLFormatterOptions().ListIndent + 3;
    formatter.ListIndent = listIndent;
    Settings.GetEditorProperties().General.UndoLimit = 33;
    Dialogs.Expect<TfmOraEditorOptions>([](TDriver& ui) { ui.Click("aResetAll").Click("buOK"); });
    Dialogs.ExpectMessage("Editor options will be set to default values. Continue?", ModalResult::No);
    RunDialog<TfmOraEditorOptions>();
    // Shows that the question was asked, so the kept values are due to the answer and not to a
    // reset that did nothing.
    EXPECT_TRUE(Dialogs.IsDone());
    EXPECT_EQ(*Settings.GetFormatterOptions().ListIndent, listIndent);
    EXPECT_EQ(*Settings.GetEditorProperties().General.UndoLimit, 33);
}

TEST_F(TOptionsTest, DeletingASubstitutionAnsweredNoKeepsItFocused)
{
    TSubstitutions& substitutions = Settings.GetEditorProperties().AutoCorrection.Substitutions;
    while (substitutions.Count() > 2)
        substitutions.Delete(0);
    const QString first = substitutions[0].Name;
    const QString last = substitutions[1].Name;
    Dialogs.Expect<TfmOraEditorOptions>([&](TDriver& ui) {
        auto& list = ui.OpenPage("tsSpellChecking").Find<TTreeList>("tlSubstitutions");
        // The second row is focused, so a list that wrongly jumped back to its first row after the
        // refusal would be caught.
        list.SetFocusedNode(list.Node(1));
        ui.Click("buDelSubst");
        EXPECT_EQ(list.Count(), 2);
        EXPECT_EQ(list.FocusedNode(), list.Node(1));
        EXPECT_TRUE(ui.IsEnabled("buDelSubst"));
        ui.Click("buOK");
    });
    Dialogs.ExpectMessage(QString("Remove substitution '%1'?").arg(last), ModalResult::No);
    RunDialog<TfmOraEditorOptions>();
    EXPECT_TRUE(Dialogs.IsDone());
    // Checks the stored list as well as the one in the dialog, since OK is pressed after the
    // refused deletion.
    const TSubstitutions& stored = Stored().GetEditorProperties().AutoCorrection.Substitutions;
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(*stored[0].Name, first);
    EXPECT_EQ(*stored[1].Name, last);
}

TEST_F(TOptionsTest, ADefaultColourBoxTakesItsColourBoxAwayAndGivesItBack)
{
    const struct {
        const char *Default, *Colour;
    } cases[] = {{"chBack", "ccBackground"}, {"chFor", "ccForeground"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Default);
        TEditorColorAttribute plain;
        TEditorColorAttribute style;
        // Both colours start as the style's own, which leaves the colour boxes enabled and makes
        // the first click on the default box a change to the default colour.
        style.UseDefBackground = false;
        style.UseDefForeground = false;
        const auto window = ShowStyleEditor(plain, style);
        TDriver ui(*window);
        EXPECT_TRUE(ui.IsEnabled(c.Colour));
        ui.Click(c.Default);
        EXPECT_FALSE(ui.IsEnabled(c.Colour));
        // The second click goes back to a colour of the style's own, so the colour box must be
        // usable again.
        ui.Click(c.Default);
        EXPECT_TRUE(ui.IsEnabled(c.Colour));
    }
}

} // namespace
} // namespace quillon::test
