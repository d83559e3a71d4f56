/*
 * Plays the user of the options dialog, the option search, the language dialogs, the localization
 * editor, the tips window and the external tools. A test queues with Dialogs.Expect what is to be
 * done in a coming dialog, and only then runs the command or call that opens it. The queued
 * handler works while the dialog is open, so what a dialog leaves behind is checked after the
 * opening call has returned. Those checks read Settings for the values in force and Stored() for
 * what was saved. Handlers that capture by reference depend on locals of the test outliving the
 * dialog.
 */
#include "controls/support/test_language.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/ini_file.h"
#include "options/environment/environment_dialog.h"
#include "options/languages/component_texts.h"
#include "options/languages/language_dialogs.h"
#include "options/search/find_option_frame.h"
#include "options/tools/select_value.h"
#include "options/tools/tips.h"
#include "options_test.h"
#include "server/explorer_routes.h"
#include "settings/editor/editor_colors.h"
#include "shell/global_data.h"
#include "sqleditor/memo/sql_memo.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <span>

namespace quillon::test {
namespace {

// The smallest form that can be translated. Its names matter: the localization tests expect the
// section "fmNote" and the key "buSend.Caption", so renaming the class or the button breaks them.
struct TfmNote : TBaseForm {
    TfmNote() { Lay(this, Column{buSend}); }
    CONTROL(QPushButton, buSend, "Send");
};

TEST_F(TOptionsTest, EachKindOfWindowOpensTheOptionsAtItsOwnPage)
{
    const auto dialog = CreateForm<TfmOraOptions>();
    const auto* pages = dialog->findChild<TPageControl*>("pcPages");
    // Several codes may share a page, as 1 and 69 do. The caption is compared instead of the
    // index, so pages can be reordered without touching this table.
    for (const auto& [code, caption] : {std::pair{1, "Object Editors"},
                                        {69, "Object Editors"},
                                        {10, "SQL Editor"},
                                        {11, "SQL Script"},
                                        {12, "Query Builder"},
                                        {13, "SQL Monitor"},
                                        {17, "Tools"},
                                        {20, "Visual Database Designer"},
                                        {84, "Database Alerts Settings"},
                                        {1001, "Grid"},
                                        {2, "Preferences"}})
        EXPECT_EQ(pages->Page(dialog->GetPageIndexForCode(code))->Caption(), caption) << code;
}

TEST_F(TOptionsTest, EachAlertCheckIsSwitchedByItsOwnCharacter)
{
    const auto dialog = CreateForm<TfmOraOptions>();
    EXPECT_EQ(dialog->findChild<TPageControl*>("pcPages")->Page(dialog->GetPageIndexForCode(84))->Caption(),
              "Database Alerts Settings");
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
        EXPECT_TRUE(ui.IsChecked("chAlert0"));
        EXPECT_EQ(ui.Text("chAlert2"), "Invalid objects");
        ui.Set("chAlert2", false).Set("chAlert31", false).Click("buOK");
    });
    // The handler above cleared two checks and confirmed, so the setting can be read as soon as
    // this returns.
    RunDialog<TfmOraOptions>();
    const QString enabled = Settings.GetToolOptions().MonitoringAlerts;
    EXPECT_EQ(enabled.size(), 255);
    // The character at position n, counted from 0, belongs to chAlert<n>. Clearing chAlert2 and
    // chAlert31 puts a 0 at positions 2 and 31, and taking 33 characters also shows that position
    // 32 stayed on.
    EXPECT_EQ(enabled.left(33), "11011111111111111111111111111110"
                                "1");
}

TEST_F(TOptionsTest, FindOptionOpensTheDialogAtTheControl)
{
    RunCommand("aFindOption");
    // The search window is not modal, so it is driven directly. It is taken as the last of all
    // forms, which holds only while nothing else is created after the command.
    TDriver ui(*AllForms().last());
    auto& results = ui.Find<TTreeList>("tlOptions");
    ui.Type("edOption", "attribute information").Press("Return");
    EXPECT_EQ(results.Count(), 0); // the box is hidden
    ui.Type("edOption", "SPLASH").Press("Return");
    ASSERT_EQ(results.Count(), 1);
    // The typed "SPLASH" differs in case from the caption, so the search has to ignore case. A
    // result row carries four values, the last of them empty here.
    EXPECT_EQ(results.Node(0)->Values(),
              QVariantList({"Show splash screen at startup", "Environment option", "Preferences", ""}));

    ui.Type("edOption", "card width").Press("Return");
    // Return has already run the search above. The expectation must be in place before the second
    // Return, because the options dialog opens and closes within that key press.
    Dialogs.Expect<TfmOraOptions>([](TDriver& options) {
        EXPECT_EQ(options.Find<TPageControl>("pcPages").ActivePage()->Caption(), "Advanced");
        // Being on the right page is not enough: the dialog must also point at the very control
        // that was searched for.
        EXPECT_EQ(static_cast<TfmDialog&>(options.Window()).FoundControl, &options.Find("seCardWidth"));
        options.Click("buCancel");
    });
    ui.Press("Return");
}

TEST_F(TOptionsTest, TheFoundOptionsAreReachedWithDownAndLeftWithUpFromTheFirst)
{
    RunCommand("aFindOption");
    TDriver ui(*AllForms().last());
    auto& results = ui.Find<TTreeList>("tlOptions");
    ui.Type("edOption", "show").Press("Return");
    ASSERT_GT(results.Count(), 1);
    EXPECT_TRUE(results.hasFocus());
    // Starting on the second row separates the two meanings of Up: from row 1 it moves to row 0
    // and the list keeps the focus, and only from row 0 does it go back to the edit.
    results.SetFocusedNode(results.Node(1));
    ui.Press("Up");
    EXPECT_TRUE(results.hasFocus());
    EXPECT_EQ(results.FocusedNode(), results.Node(0));
    ui.Press("Up");
    EXPECT_TRUE(ui.Find<QLineEdit>("edOption").hasFocus());
}

TEST_F(TOptionsTest, ALanguageDeletedFromTheListIsGoneAfterOk)
{
    TAppLocalization& localization = Settings.GetLocalization();
    localization.Languages.Add().Name = "One";
    localization.Languages.Add().Name = "Two";
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
        // The row is focused before the delete, which acts on the focused language. With two
        // entries, removing the wrong one would leave "One" and fail the comparison below.
        FocusRow(ui.Find<TTreeList>("tlLanguages"), "One");
        ui.Click("buDeleteLanguage").Click("buOK");
    });
    RunDialog<TfmOraOptions>();
    QStringList names;
    for (const TAppLanguage& language : Settings.GetLocalization().Languages)
        names += *language.Name;
    EXPECT_EQ(names, QStringList{"Two"});
}

TEST_F(TOptionsTest, ALanguageAddedUnderANameThatIsListedTakesItsPlaceAndANewNameIsAdded)
{
    TAppLocalization& localization = Settings.GetLocalization();
    for (const char* name : {"One", "Two"}) {
        TAppLanguage& language = localization.Languages.Add();
        language.Name = name;
        language.FileName = QString("/old/%1.lng").arg(name);
    }
    const auto add = [&](const QString& name, const QString& file) {
        // The handler runs long after this lambda has returned, so name and file are captured by
        // value.
        Dialogs.Expect("TfmAddLang", [=](TDriver& ui) { ui.Type("edName", name).Type("edFile", file).Click("buOK"); });
    };
    Dialogs.Expect<TfmOraOptions>([](TDriver& ui) {
        // The first row is the built-in language: opening it edits nothing.
        auto& list = ui.Find<TTreeList>("tlLanguages");
        list.SetFocusedNode(list.Node(0));
        // Three TfmAddLang expectations are queued for the three clicks on buAddLanguage below. A
        // dialog opened by this activation would use up one that a click needs.
        emit list.NodeActivated(list.Node(0));
        // The clicks meet the queued dialogs in their order: "one" is confirmed, "Four" is
        // cancelled, "Three" is confirmed.
        ui.Click("buAddLanguage").Click("buAddLanguage").Click("buAddLanguage").Click("buOK");
    });
    add("one", "/new/one.lng");
    Dialogs.Expect("TfmAddLang", [](TDriver& ui) { ui.Type("edName", "Four").Click("buCancel"); });
    add("Three", "/new/three.lng");
    RunDialog<TfmOraOptions>();
    QStringList languages;
    for (const TAppLanguage& language : Settings.GetLocalization().Languages)
        languages += *language.Name + "=" + *language.FileName;
    // "one" matches "One" without regard to case: the entry keeps its place and its spelling and
    // takes the new file. "Four" was cancelled and leaves nothing, and "Three" goes to the end.
    EXPECT_EQ(languages, (QStringList{"One=/new/one.lng", "Two=/old/Two.lng", "Three=/new/three.lng"}));
}

TEST_F(TOptionsTest, TheSearchRunsASecondAfterTheFirstKeystrokeOfABurst)
{
    RunCommand("aFindOption");
    TDriver ui(*AllForms().last());
    auto& results = ui.Find<TTreeList>("tlOptions");
    EXPECT_GE(ui.Window().minimumWidth(), 526);
    EXPECT_GE(ui.Window().minimumHeight(), 372);

    // The keys go straight to the edit, and the test sleeps without serving events, so that the search can run only
    // where the test lets the event loop turn: what it checks does not depend on how busy the machine is.
    auto& edit = ui.Find<QLineEdit>("edOption");
    ui.Focus("edOption");
    // Two clocks enclose the first key. This one starts before it and so never shows less than the
    // time since the key, which makes it the right one for claiming that a second has not passed
    // yet.
    QElapsedTimer beforeFirstKey;
    beforeFirstKey.start();
    QTest::keyClicks(&edit, "spl");
    // Started after the keys, this clock never shows more than the time since the first of them,
    // so it is the one for claiming that the second is over.
    QElapsedTimer afterFirstKey;
    afterFirstKey.start();
    QTest::qSleep(400);
    QTest::keyClicks(&edit, "as");
    QTest::qSleep(300);
    Settle();
    // The sleeps add up to 700 ms. On a slow machine more may have passed and the search may
    // rightly have run, so the check is made only below 900 ms.
    if (beforeFirstKey.elapsed() < 900)
        EXPECT_EQ(results.Count(), 0); // typing on does not bring the search forward
    // The second passes while the user types on.
    QTest::qSleep(std::max(0, 1200 - int(afterFirstKey.elapsed())));
    // The last letter arrives just before events are served. A timer restarted by each key would
    // still be waiting at the next Settle, while one started by the first key is due and finds the
    // whole word "splash".
    QTest::keyClicks(&edit, "h");
    Settle();
    ASSERT_EQ(results.Count(), 1); // nor does it put it off
    EXPECT_EQ(results.Node(0)->Text(), "Show splash screen at startup");
}

TEST_F(TOptionsTest, ARegistrationOptionAsksForTheDatabaseOnceByEachAlias)
{
    Database.Alias = "ORCL";
    Register("TEST", Sandbox);
    Register("TEST", Sandbox);
    QStringList opened;
    // The route is a global function, so the guard puts the previous one back even when an ASSERT
    // leaves the test early. Otherwise later tests would call a lambda whose captured list is
    // gone.
    const auto previous = routes::explorer::EditDatabaseRegistrationAt;
    const auto restore = qScopeGuard([&] { routes::explorer::EditDatabaseRegistrationAt = previous; });
    routes::explorer::EditDatabaseRegistrationAt = [&](TOraDatabase& database, const auto&) {
        opened += database.Alias;
    };

    RunCommand("aFindOption");
    TDriver ui(*AllForms().last());
    ui.Type("edOption", "refresh objects on connection").Press("Return");
    auto& results = ui.Find<TTreeList>("tlOptions");
    // The same words may match options of other kinds, so the row is picked by the kind in its
    // second column. The ASSERT stops the test before a missing row is used.
    TTreeNode* found = results.FindNode(
        [](const TTreeNode& node) { return node.Values().value(1).toString() == "Register database option"; });
    ASSERT_TRUE(found);
    results.SetFocusedNode(found);
    results.setFocus();

    // Presses Return on the focused result and answers the pick list: a row number picks that row,
    // a negative one cancels.
    const auto choose = [&](int row) {
        Dialogs.Expect("TfmSelDictValue", [row](TDriver& pick) {
            auto& values = pick.Find<TTreeList>("tlValues");
            // "TEST" was registered twice but takes a single row, so the list has two rows in all.
            EXPECT_EQ(values.Count(), 2);
            EXPECT_EQ(values.Node(1)->Text(), "TEST");
            if (row < 0) {
                pick.Click("buCancel");
                return;
            }
            values.SetFocusedNode(values.Node(row));
            pick.Click("buOK");
        });
        ui.Press("Return");
    };
    choose(-1);
    EXPECT_TRUE(opened.isEmpty());
    choose(1);
    // One pick opens one registration, although two databases bear the alias. The cancelled round
    // before it added nothing.
    EXPECT_EQ(opened, QStringList({"TEST"}));
}

TEST_F(TOptionsTest, APickListLeavesOutBlankValuesAndShowsNoneWhenAllAre)
{
    // A name of spaces counts as blank just as an empty one does. With no value left no dialog is
    // expected, and the result says so through NothingToPick, which a cancelled pick list would
    // not explain.
    const TDictChoice nothing = SelectDictValue({{" ", 1}, {"", 2}}, {.Caption = "Pick"});
    EXPECT_TRUE(nothing.NothingToPick);
    EXPECT_FALSE(nothing.Chosen);

    Dialogs.Expect("TfmSelDictValue", [](TDriver& ui) {
        auto& values = ui.Find<TTreeList>("tlValues");
        ASSERT_EQ(values.Count(), 1);
        EXPECT_TRUE(values.isHeaderHidden());
        EXPECT_TRUE(values.Column(1).Visible());
        // The blank entry is gone, so the first row is ORCL with the id 7 it was given, not a
        // number derived from its position.
        EXPECT_EQ(values.Node(0)->Text(1), "7");
        // Activating a row is enough to choose it and close the list; buOK is not clicked.
        emit values.NodeActivated(values.Node(0));
    });
    const TDictChoice one = SelectDictValue({{" ", 1}, {"ORCL", 7}}, {.Caption = "Pick", .ShowIds = true});
    EXPECT_FALSE(one.NothingToPick);
    ASSERT_TRUE(one.Chosen);
    EXPECT_EQ(one.Chosen->Name + QString::number(one.Chosen->Id), "ORCL7");
}

TEST_F(TOptionsTest, TheFindPageTurnsToTheOption)
{
    const auto dialog = CreateForm<TfmOraOptions>();
    TDriver ui(*dialog);
    // The first Return searches and the second goes to the option found. No dialog is expected,
    // since the page is part of the options dialog, which turns its own pages.
    ui.OpenPage("tsFindOption").Type("edOption", "never retr").Press("Return").Press("Return");
    EXPECT_EQ(dialog->pcPages->ActivePage()->Caption(), "Data Options");
    EXPECT_EQ(dialog->FoundItemIndex, 1);
}

TEST_F(TOptionsTest, TheLanguageDialogsStartOnTheFirstItemAndProposeTheFilesName)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("fr.lng");
    // The bytes C3 A7 are the letter ç in UTF-8. The literal is split because a hex escape takes
    // in every hex digit that follows, and the "a" of "ais" is one.
    WriteFileSafely(file, "[General Settings]\nLanguageName=Fran\xc3\xa7"
                          "ais\n");
    TAppLocalization& localization = Settings.GetLocalization();
    localization.Languages.Add().Name = "One";
    localization.Languages.Add().Name = "Two";
    // An index beyond the two languages: the dialog must still open on a row that exists, the
    // first.
    localization.ActiveLanguage = 7;
    Dialogs.Expect("TfmSelectLanguage", [](TDriver& ui) {
        EXPECT_EQ(ui.Find<TTreeList>("lbLanguages").FocusedNode()->Index(), 0);
        ui.Click("buCancel");
    });
    EXPECT_FALSE(SelectLanguage());
    // Cancelling must not count as having selected a language.
    EXPECT_FALSE(GetOraAppSettings().LangSelected);

    Dialogs.Expect("TfmAddLang", [&](TDriver& ui) {
        // The file is given, so only the name can keep OK disabled: spaces alone are not a name.
        EXPECT_FALSE(ui.Type("edName", "   ").Type("edFile", file).IsEnabled("buOK"));
        // The name is emptied again and the focus then leaves edFile. At that point the dialog
        // proposes the LanguageName it reads from the file, which the next line checks.
        ui.Type("edName", "").Type("edFile", file).Focus("edName");
        EXPECT_EQ(ui.Text("edName"), "Fran\u00e7ais");
        ui.Click("buOK");
    });
    TAppLanguage language;
    EXPECT_TRUE(AddLanguage(language, folder.path()));
    // On OK the caller's object receives both the proposed name and the path of the file.
    EXPECT_EQ(*language.Name + u'|' + *language.FileName, "Fran\u00e7ais|" + file);
}

TEST_F(TOptionsTest, TheMaximisedLocalizationEditorTakesTheRoomOfTheZoomOption)
{
    const auto note = CreateForm<TfmNote>();
    Dialogs.Expect("TfmFormLocalize", [](TDriver& ui) {
        QWidget& editor = ui.Window();
        editor.showMaximized();
        // The editor answers being maximised by leaving that state and setting bounds of its own.
        // That may take further events, so the test waits for the state before it compares the
        // geometry.
        EXPECT_TRUE(WaitFor([&] { return !editor.isMaximized(); }));
        EXPECT_EQ(editor.frameGeometry(), editor.screen()->availableGeometry()); // no main window to leave room for
        // Nothing was edited, so closing asks no question, and none is queued.
        ui.Press("Ctrl+W");
    });
    LocalizeForm(*note);
}

TEST(LocalizationEditor, IsMaximisedBelowTheMainWindowAndBesideTheExplorer)
{
    using enum TEnvZoomOptions;
    struct Case {
        TEnvZoomOptions Zoom;
        QRect Explorer;
        QRect Expected;
    };
    // The main window ends at y = 120 and x = 1300, the explorer at y = 820. Below the main window
    // the work area leaves 1040 - 120 = 920 in height. In the last case the empty rectangle stands
    // for a hidden explorer, and the editor runs from the left edge of the work area to x = 1300.
    const QRect workArea(0, 0, 1920, 1040), mainWindow(100, 0, 1200, 120), explorer(100, 120, 300, 700);
    for (const auto& [zoom, shown, expected] : {
             Case{zooFullScreen, explorer, workArea},
             Case{zooMainForm, explorer, {0, 120, 1920, 920}},
             Case{zooMainInspector, explorer, {400, 120, 1620, 920}},
             Case{zooJustified, explorer, {400, 120, 1000, 700}},
             Case{zooJustified, {}, {0, 120, 1300, 920}},
         })
        EXPECT_EQ(ZoomedEditorBounds(zoom, workArea, mainWindow, shown), expected) << int(zoom);
}

TEST_F(TOptionsTest, TipsWrapAroundAndShowThePictureOfTheirStyle)
{
    TTips tips;
    tips.SetTips({"a", "b", "c", "d", "e", "f"});
    tips.SetCurrentTip(5);
    // The list shrinks from six tips to two while tip 5 is current, so the current index has to
    // come back into the range of the new list.
    tips.SetTips({"one", "two"});
    EXPECT_EQ(tips.CurrentTip(), 1);
    tips.SetTips({"one", "two", "three"});
    tips.SetCurrentTip(2);

    QList<QImage> pictures;
    // Each style needs a picture of its own: it is compared with those collected so far. The torch
    // comes last on purpose, since pictures.last() stands for it in the dialog below.
    for (const TGlyphStyle style : {TGlyphStyle::gsLightBulb, TGlyphStyle::gsClown, TGlyphStyle::gsHelp,
                                    TGlyphStyle::gsArrow, TGlyphStyle::gsTorch}) {
        const QImage picture = GlyphOfStyle(style).pixmap(32).toImage();
        EXPECT_FALSE(picture.isNull());
        EXPECT_FALSE(pictures.contains(picture)) << int(style);
        pictures += picture;
    }
    tips.GlyphStyle = TGlyphStyle::gsTorch;
    int nextTips = 0;
    tips.OnNextTip = [&nextTips] { ++nextTips; };
    Dialogs.Expect("TTipDialog", [&](TDriver& ui) {
        EXPECT_EQ(ui.Find<QLabel>("PaintBox").pixmap().toImage(), pictures.last());
        EXPECT_EQ(ui.Text("TipLabel"), "three");
        EXPECT_EQ(ui.Text("NextButton"), "&Next Tip");
        // "three" is the last tip, so the next one is the first again.
        EXPECT_EQ(ui.Click("NextButton").Text("TipLabel"), "one");
        ui.Click("CloseButton");
    });
    tips.Execute();
    // Opening the window does not call OnNextTip; the single click on NextButton does.
    EXPECT_EQ(nextTips, 1);
    EXPECT_EQ(tips.CurrentTip(), 0);

    // An icon set by hand matches no built-in style, so GlyphStyle has to change to gsCustom with
    // it.
    tips.SetGlyph(QIcon(":/options/tips/arrow.svg"));
    EXPECT_EQ(tips.GlyphStyle, TGlyphStyle::gsCustom);
}

TEST_F(TOptionsTest, TheTipsWindowTakesEachGivenCaptionForItsOwnControlAndItsOwnTextOtherwise)
{
    TTips tips;
    tips.SetTips({"one"});
    const TTipCaptions given{.Caption = "Tipp",
                             .CheckBoxCaption = "Beim Start",
                             .Heading = "Wussten Sie",
                             .HelpCaption = "Hilfe",
                             .CloseCaption = "Schliessen",
                             .NextCaption = "Weiter"};
    const std::pair<const char*, const char*> controls[]{{"CheckBox", "Beim Start"},
                                                         {"Heading", "Wussten Sie"},
                                                         {"HelpButton", "Hilfe"},
                                                         {"CloseButton", "Schliessen"},
                                                         {"NextButton", "Weiter"}};
    // The dialog shows the title and the captions, and is closed.
    const auto expectTips = [&](const char* title, std::span<const std::pair<const char*, const char*>> captions) {
        Dialogs.Expect("TTipDialog", [=](TDriver& ui) {
            EXPECT_EQ(ui.Window().windowTitle(), title);
            for (const auto& [control, caption] : captions)
                EXPECT_EQ(ui.Text(control), caption) << control;
            ui.Click("CloseButton");
        });
    };
    expectTips("Tipp", controls);
    tips.Execute(given);
    const std::pair<const char*, const char*> builtIn[]{{"CheckBox", "&Show Tips on Startup"},
                                                        {"Heading", "Did you know..."},
                                                        {"HelpButton", "Help"},
                                                        {"CloseButton", "Close"},
                                                        {"NextButton", "&Next Tip"}};
    expectTips("Tip of the Day", builtIn);
    // Without captions the window must return to its own texts and keep nothing from the German
    // run before.
    tips.Execute();
}

TEST_F(TOptionsTest, ExternalToolsAreStoredInTheirOrderOnOk)
{
    Settings.GetExternalTools().Items.Add().Name = "First";
    // The first add is cancelled and the second makes "Shell" below "First". The new row is the
    // one that aMoveItemUp then moves to the top.
    Dialogs.Expect("TfmExternalTools",
                   [](TDriver& ui) { ui.Click("buAdd").Click("buAdd").Click("aMoveItemUp").Click("buOK"); });
    // The first new tool is cancelled and leaves no row.
    Dialogs.Expect("TfmAddExtTool", [](TDriver& ui) { ui.Type("edTitle", "Dropped").Click("buCancel"); });
    Dialogs.Expect("TfmAddExtTool", [](TDriver& ui) {
        EXPECT_FALSE(ui.Type("edTitle", "Shell").IsEnabled("buOK"));
        // A program that does not exist is refused with a message and the dialog stays open, so
        // the same handler can correct the path and confirm again.
        ui.Set("edProgram", "/no/such").Click("buOK").Set("edProgram", "/bin/sh").Set("edParams", "%1").Click("buOK");
    });
    // Queued after the dialogs because it appears after them, while the second TfmAddExtTool is
    // open.
    Dialogs.ExpectMessage("File is not found: /no/such.");
    RunCommand("aExtTools");

    const auto& tools = Stored().GetExternalTools().Items;
    ASSERT_EQ(tools.Count(), 2);
    EXPECT_EQ(*tools[0].Name + *tools[0].Params + *tools[1].Name, "Shell%1First");
}

TEST_F(TOptionsTest, AnExternalToolIsEditedOrDeletedOnlyWhenTheListIsConfirmed)
{
    for (const char* name : {"First", "Second"}) {
        TExtTool& tool = Settings.GetExternalTools().Items.Add();
        tool.Name = name;
        tool.ProgramFile = "/bin/sh";
    }
    // Saving first gives the stored list both tools, so the cancelled round has something to leave
    // unchanged.
    Settings.Save();
    const auto names = [this] {
        QStringList names;
        for (const TExtTool& tool : Stored().GetExternalTools().Items)
            names += *tool.Name + "(" + *tool.Params + ")";
        return names.join(", ");
    };
    const auto editFirst = [](TDriver& ui) { ui.Set("edTitle", "Edited").Set("edParams", "-c").Click("buOK"); };
    // Cancel keeps the stored list as it was, whatever was edited and deleted.
    for (const char* close : {"buCancel", "buOK"}) {
        Dialogs.Expect("TfmExternalTools", [close](TDriver& ui) {
            auto& list = ui.Find<TTreeList>("tlItems");
            list.SetFocusedNode(list.Node(0));
            ui.Click("buEdit");
            // The list shows the edit at once. Only the store waits for OK, which is what the
            // check of names() after each round tells apart.
            EXPECT_EQ(list.Node(0)->Text(), "Edited");
            list.SetFocusedNode(list.Node(1));
            ui.Click("buDelete");
            EXPECT_EQ(list.Count(), 1);
            ui.Click(close);
        });
        Dialogs.Expect("TfmAddExtTool", editFirst);
        RunCommand("aExtTools");
        EXPECT_EQ(names(), QString(close) == "buOK" ? "Edited(-c)" : "First(), Second()") << close;
    }
}

TEST_F(TOptionsTest, AnEditedToolKeepsItsLongTitleAndTheLastToolCanBeDeleted)
{
    // Only the parameters are edited below, so confirming must not cut or rewrite a title of 300
    // characters.
    const QString longTitle(300, u'T');
    TExtTool& tool = Settings.GetExternalTools().Items.Add();
    tool.Name = longTitle;
    tool.ProgramFile = "/bin/sh";
    Settings.Save();
    Dialogs.Expect("TfmExternalTools", [](TDriver& ui) {
        auto& list = ui.Find<TTreeList>("tlItems");
        list.SetFocusedNode(list.Node(0));
        ui.Click("buEdit").Click("buOK");
    });
    Dialogs.Expect("TfmAddExtTool", [](TDriver& ui) { ui.Set("edParams", "-c").Click("buOK"); });
    RunCommand("aExtTools");
    ASSERT_EQ(Stored().GetExternalTools().Items.Count(), 1);
    EXPECT_EQ(*Stored().GetExternalTools().Items[0].Name, longTitle);

    Dialogs.Expect("TfmExternalTools", [](TDriver& ui) {
        // No row is focused by the test: the only tool is current as soon as the list opens, and
        // can be deleted.
        ui.Click("buDelete");
        EXPECT_EQ(ui.Find<TTreeList>("tlItems").Count(), 0);
        ui.Click("buOK");
    });
    RunCommand("aExtTools");
    // An empty list has to replace the stored one; skipping the write when there is nothing to
    // store would bring the tool back.
    EXPECT_EQ(Stored().GetExternalTools().Items.Count(), 0);
}

TEST_F(TOptionsTest, TheLanguageFolderIsRefusedOnlyWhenAGivenFolderIsMissing)
{
    const QTemporaryDir folder;
    const QString missing = folder.filePath("missing");
    const struct {
        QString Typed;
        // Says whether OK closes the options. An empty folder is accepted as none given, an
        // existing one is stored with a slash at its end, and only a missing one is refused.
        bool Accepted;
        QString Stored;
    } cases[]{{QString(), true, QString()}, {folder.path(), true, folder.path() + '/'}, {missing, false, {}}};
    for (const auto& [typed, accepted, stored] : cases) {
        SCOPED_TRACE(typed.toStdString());
        Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
            ui.Set("edDefaultDir", typed);
            if (!accepted)
                Dialogs.ExpectMessage(QString("The language directory '%1' doesn't exist.").arg(missing));
            // The message of a refusal appears within this click, so it had to be queued before
            // it.
            ui.Click("buOK");
            EXPECT_EQ(ui.IsOpen(), !accepted);
            if (ui.IsOpen())
                ui.Click("buCancel");
        });
        RunDialog<TfmOraOptions>();
        EXPECT_TRUE(Dialogs.IsDone());
        if (accepted)
            EXPECT_EQ(*Settings.GetLocalization().DefaultDir, stored);
    }
}

TEST_F(TOptionsTest, ALanguageChosenInTheOptionsTranslatesOnOK)
{
    const QTemporaryDir folder;
    WriteFileSafely(folder.filePath("de.lng"),
                    "[General Settings]\nLanguageName=Deutsch\n[Message Strings]\nsQuit=Beenden?\n");
    Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
        // The steps depend on each other: the folder must be set before it is scanned, and
        // cbLanguage can offer "Deutsch" only after the scan has added it.
        ui.Set("edDefaultDir", folder.path()).Click("buAddDefaults").Set("cbLanguage", "Deutsch").Click("buOK");
    });
    RunDialog<TfmOraOptions>();
    EXPECT_TRUE(Dialogs.IsDone());
    // The second argument is the built-in text, so "Quit?" would come back if the language were
    // not in force.
    EXPECT_EQ(GetLocalizedText("sQuit", "Quit?"), "Beenden?");
}

TEST_F(TOptionsTest, ALanguageTranslatesAtOnceIsEditedInPlaceAndBringsItsTips)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("de.lng");
    WriteFileSafely(file, "[General Settings]\nLanguageName=Deutsch\n[Message Strings]\nsQuit=Beenden?\n"
                          "sSQLKeyword=Schl\xc3\xbcsselwort\nsYes=&Ja\n");
    // The tips of a language lie beside its file under the same base name, here de.tps next to
    // de.lng.
    WriteFileSafely(folder.filePath("de.tps"), "eins\r\nzwei\r\ndrei\r\n");
    ChooseGermanFrom(folder);
    EXPECT_TRUE(GetOraAppSettings().LangSelected);
    EXPECT_EQ(GetLocalizedText("sQuit", "Quit?"), "Beenden?");
    EXPECT_EQ(GetEditorColorName(TEditorColor::Keyword), "Schl\u00fcsselwort");
    // The language file has no text for this colour, so its English name remains.
    EXPECT_EQ(GetEditorColorName(TEditorColor::Comment), "Comment");
    EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Yes).button(QDialogButtonBox::Yes)->text(), "&Ja");

    const auto note = CreateForm<TfmNote>();
    Dialogs.Expect("TfmFormLocalize", [](TDriver& ui) {
        TSQLUniMemo* memo = FindDescendants<TSQLUniMemo>(&ui.Window()).first();
        EXPECT_TRUE(memo->Text().contains("buSend.Caption=Send"));
        // The first line has no key before it and is dropped. "senden" has none either, but
        // follows a caption and becomes its second line, giving "Jetzt\r\nsenden" on the button.
        QGuiApplication::clipboard()->setText("dropped\nbuSend.Caption=Jetzt\nsenden\n");
        memo->ExecCommand(EditorCommand::SelectAll);
        memo->ExecCommand(EditorCommand::Paste);
        ui.Press("Ctrl+W");
    });
    // Asked while the editor closes on Ctrl+W, since its text was changed. Yes both applies the
    // caption to the open form and writes it to the language file.
    Dialogs.ExpectMessage("Save changes to fmNote?", ModalResult::Yes);
    TDriver(*note).Press("Ctrl+Shift+L");
    EXPECT_EQ(note->buSend->text(), "Jetzt\r\nsenden");
    EXPECT_TRUE(TIniFile(file).ValueExists("fmNote", "buSend.Caption"));

    Dialogs.Expect("TTipDialog", [](TDriver& ui) {
        EXPECT_EQ(ui.Text("TipLabel"), "zwei");
        // Two steps from "zwei" lead over "drei" around to "eins".
        EXPECT_EQ(ui.Click("NextButton").Click("NextButton").Text("TipLabel"), "eins");
        ui.Set("CheckBox", false).Click("CloseButton");
    });
    RunCommand("aTipOfTheDay");
    EXPECT_FALSE(Settings.ShowTipsOnStartup);
    // LastTip counts from 1: the window was closed on "eins", the first tip.
    EXPECT_EQ(*Settings.LastTip, 1);
}

TEST_F(TOptionsTest, TheStandardButtonsOfDialogsSpeakTheLanguage)
{
    using enum QDialogButtonBox::StandardButton;
    const std::pair<QDialogButtonBox::StandardButton, const char*> buttons[] = {
        {Ok, "sOK"},       {Cancel, "sCancel"},      {Yes, "sYes"},          {No, "sNo"},
        {Help, "sHelp"},   {Close, "sClose"},        {Ignore, "sIgnore"},    {Abort, "sAbort"},
        {Retry, "sRetry"}, {YesToAll, "sYesForAll"}, {NoToAll, "sNoForAll"},
    };
    QString texts;
    for (const auto& [button, identifier] : buttons)
        texts += QString("%1=<%1>\n").arg(identifier);
    const TTestLanguage language(texts);
    // The language has to be in force before this call, and the button boxes below are created
    // after it.
    LocalizeComponentTexts();
    for (const auto& [button, identifier] : buttons)
        EXPECT_EQ(QDialogButtonBox(button).button(button)->text(), QString("<%1>").arg(identifier)) << identifier;
}

TEST_F(TOptionsTest, ClosingTheLocalizationEditorAsksWhetherToSaveAndCancelKeepsItOpen)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("de.lng");
    WriteFileSafely(file, "[General Settings]\nLanguageName=Deutsch\n[Message Strings]\nsQuit=Beenden?\n");
    ChooseGermanFrom(folder);

    const auto note = CreateForm<TfmNote>();
    Dialogs.Expect("TfmFormLocalize", [&](TDriver& ui) {
        TSQLUniMemo* memo = FindDescendants<TSQLUniMemo>(&ui.Window()).first();
        // Replaces the whole text of the editor, so there is a change to ask about.
        QGuiApplication::clipboard()->setText("buSend.Caption=Jetzt\n");
        memo->ExecCommand(EditorCommand::SelectAll);
        memo->ExecCommand(EditorCommand::Paste);
        // Cancel goes on editing; No drops the edit and closes.
        Dialogs.ExpectMessage("Save changes to fmNote?", ModalResult::Cancel);
        ui.Press("Ctrl+W");
        EXPECT_TRUE(ui.IsOpen());
        EXPECT_TRUE(memo->Text().contains("buSend.Caption=Jetzt"));
        // The editor survived the first Ctrl+W with its text, so the second one asks the same
        // question again.
        Dialogs.ExpectMessage("Save changes to fmNote?", ModalResult::No);
        ui.Press("Ctrl+W");
        EXPECT_FALSE(ui.IsOpen());
    });
    TDriver(*note).Press("Ctrl+Shift+L");
    EXPECT_TRUE(Dialogs.IsDone());
    // After No neither the open form nor the language file may show the edit.
    EXPECT_EQ(note->buSend->text(), "Send");
    EXPECT_FALSE(TIniFile(file).ValueExists("fmNote", "buSend.Caption"));
}

TEST_F(TOptionsTest, TheChosenLanguageFollowsItsNameThroughDeletesAndAScan)
{
    const QTemporaryDir folder;
    WriteFileSafely(folder.filePath("de.lng"), "[General Settings]\nLanguageName=Deutsch\n");
    WriteFileSafely(folder.filePath("fr.lng"), "[General Settings]\nLanguageName=Fran\xc3\xa7"
                                               "ais\n");
    struct Case {
        const char* Name;
        int Active;
        std::function<void(TDriver&)> Edit;
        QString Shown; // what the choice shows after the edit
        QStringList Languages;
        int ActiveAfter;
    };
    // Makes an edit that deletes the named language. The name is captured by value because the
    // edit runs after this call has returned.
    const auto remove = [](const QString& name) {
        return [name](TDriver& ui) {
            FocusRow(ui.Find<TTreeList>("tlLanguages"), name);
            ui.Click("buDeleteLanguage");
        };
    };
    // Active and ActiveAfter are indexes into the languages, with -1 for none. With "Three" chosen
    // at 2, deleting "One" moves it to 1; deleting the chosen one gives "Default" and -1; deleting
    // a later one changes nothing.
    for (const Case& c : {
             Case{"nothing", 1, [](TDriver&) {}, "Two", {"One", "Two", "Three"}, 1},
             Case{"another chosen",
                  1,
                  [](TDriver& ui) { ui.Set("cbLanguage", "Three"); },
                  "Three",
                  {"One", "Two", "Three"},
                  2},
             Case{"none chosen",
                  1,
                  [](TDriver& ui) { ui.Set("cbLanguage", "Default"); },
                  "Default",
                  {"One", "Two", "Three"},
                  -1},
             Case{"the chosen deleted", 1, remove("Two"), "Default", {"One", "Three"}, -1},
             Case{"one before it deleted", 2, remove("One"), "Three", {"Two", "Three"}, 1},
             Case{"one after it deleted", 0, remove("Two"), "One", {"One", "Three"}, 0},
             Case{"the chosen renamed",
                  1,
                  [&](TDriver& ui) {
                      Dialogs.Expect("TfmAddLang", [](TDriver& edit) { edit.Type("edName", "Zwei").Click("buOK"); });
                      FocusRow(ui.Find<TTreeList>("tlLanguages"), "Two");
                      ui.Click("buEditLanguage");
                  },
                  "Zwei",
                  {"One", "Zwei", "Three"},
                  1},
             Case{"a scan that finds it",
                  0,
                  [&](TDriver& ui) { ui.Set("edDefaultDir", folder.path()).Click("buAddDefaults"); },
                  "Deutsch",
                  {"Deutsch", "Fran\u00e7ais"},
                  0},
         }) {
        SCOPED_TRACE(c.Name);
        TAppLocalization& localization = Settings.GetLocalization();
        localization.Languages.Clear();
        // The comparison with a string_view compares the characters, where two plain pointers
        // would compare addresses. The scan case starts with "Deutsch" alone, and the scan must
        // find that entry by its name instead of listing it twice.
        for (const QString& name : c.Name == std::string_view("a scan that finds it")
                                       ? QStringList{"Deutsch"}
                                       : QStringList{"One", "Two", "Three"}) {
            TAppLanguage& language = localization.Languages.Add();
            language.Name = name;
            language.FileName = folder.filePath(name + ".lng");
        }
        localization.ActiveLanguage = c.Active;
        Dialogs.Expect<TfmOraOptions>([&](TDriver& ui) {
            c.Edit(ui);
            // Checked before OK: the choice must follow the edit inside the open dialog, not only
            // in the settings afterwards.
            EXPECT_EQ(ui.Text("cbLanguage"), c.Shown);
            ui.Click("buOK");
        });
        RunDialog<TfmOraOptions>();
        QStringList names;
        for (const TAppLanguage& language : Settings.GetLocalization().Languages)
            names += *language.Name;
        EXPECT_EQ(names, c.Languages);
        EXPECT_EQ(*Settings.GetLocalization().ActiveLanguage, c.ActiveAfter);
    }
}

TEST_F(TOptionsTest, TheTipsOpenFromTheMenuAlwaysAndAtStartUpOnlyWhenWanted)
{
    const QString besideProgram = ChangeFileExt(QCoreApplication::applicationFilePath(), ".tps");
    // The tips file lies beside the test program, where any later test would find it, so it is
    // removed however this test ends.
    const auto remove = qScopeGuard([&] { QFile::remove(besideProgram); });
    WriteFileSafely(besideProgram, "one\ntwo\nthree\n");
    struct Case {
        bool AtStartUp;
        bool Wanted; // at start-up
        bool Shown;
    };
    for (const auto& [atStartUp, wanted, shown] :
         {Case{false, false, true}, Case{false, true, true}, Case{true, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(Format("at start-up %d, wanted %d", int(atStartUp), int(wanted)).toStdString());
        Settings.ShowTipsOnStartup = wanted;
        Settings.LastTip = 0;
        // When nothing is to be shown no dialog is queued, and the unchanged LastTip below
        // confirms that none came up.
        if (shown) {
            Dialogs.Expect("TTipDialog", [](TDriver& ui) {
                EXPECT_EQ(ui.Text("TipLabel"), "two");
                ui.Click("CloseButton");
            });
        }
        // Other than at start-up, the tips are asked for through the command of the menu.
        if (atStartUp)
            ShowTipOfTheDay(true);
        else
            RunCommand("aTipOfTheDay");
        EXPECT_TRUE(Dialogs.IsDone());
        // Starting from 0 the window shows "two", the second tip, and stores 2. Without a window
        // the 0 stays.
        EXPECT_EQ(*Settings.LastTip, shown ? 2 : 0);
        EXPECT_EQ(*Settings.ShowTipsOnStartup, wanted);
    }

    // A file of blank lines holds no tips, and then there is nothing to show.
    WriteFileSafely(besideProgram, "\n\n");
    RunCommand("aTipOfTheDay");
    EXPECT_TRUE(Dialogs.IsDone());
    EXPECT_EQ(FindFormOfClass<QDialog>(), nullptr);
}

} // namespace
} // namespace quillon::test
