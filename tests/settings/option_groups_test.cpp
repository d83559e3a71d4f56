/*
 * Exercises the option groups of the settings in memory, from shortcuts and grid formats to editor
 * colours. A test builds the group it looks at as a local object, changes members directly or
 * through setters, and reads the outcome back through getters or the members themselves, so no
 * settings carry over from one test to the next. Files are written only for the command-line tool
 * lookup and the language scan, each in folders of its own below the temporary path. Expected
 * values are literals, so changing a default, a caption or the order of an enumeration means
 * changing the matching row here.
 */
#include "foundation/errors.h"
#include "settings/designer_options.h"
#include "settings/editor/editor_colors.h"
#include "settings/preferences.h"
#include "support/testing.h"

namespace quillon {
namespace {

TEST(GlobalShortcuts, ActionsFindTheFirstAvailableCommand)
{
    const TGlobalShortcuts shortcuts;
    // The search gives a pointer to the item, whose Index is its place in the whole table,
    // including the places that have no item.
    for (const auto& [action, index] : {std::pair{"arefreshobject", 8}, {"aStepOver", 57}, {"aToggleBreakpoint", 58}})
        EXPECT_EQ(shortcuts.FindByActionName(action)->Index, index) << action;
    EXPECT_EQ(shortcuts.FindByActionName("aPause"), nullptr);
    EXPECT_EQ(*shortcuts.FindByActionName("aWindowList")->ShortCut, TShortCut{0xC030});

    // Places 46 to 53 give a null item, which is not an error, so callers have to check for it.
    // The static information exists for these places too, with a default shortcut.
    for (int index = 0; index < TGlobalShortcuts::Count; ++index) {
        EXPECT_EQ(shortcuts.GetItem(index) == nullptr, index >= 46 && index <= 53) << index;
        EXPECT_NE(TGlobalShortcuts::GetShortcutInfo(index).DefaultShortCut, TShortCut::None) << index;
    }
    // An index past the end throws when an item is asked for, whereas the caption functions below
    // answer the same index with a placeholder text.
    EXPECT_THROW(shortcuts.GetItem(66), EError);
    EXPECT_EQ(GetShortcutCaption(39), "Filter \"= Value\"");
    EXPECT_EQ(GetShortcutCaption(66), "-= Unknown type =-");
    EXPECT_EQ(GetShortcutCategoryCaption(TShortcutCategory{9}), "-= Unknown group =-");

    // The groups that the shortcuts page shows, in their order.
    QStringList categories;
    // Categories 7 and 8 share the caption "Debug", so a caption does not identify a category. 9
    // is the first value without a group.
    for (int category = 0; category <= 8; ++category)
        categories << GetShortcutCategoryCaption(TShortcutCategory{category});
    EXPECT_EQ(categories, QStringList({"Windows", "DB Explorer", "Tools", "View", "SQL Editor", "Data Operation",
                                       "Other", "Debug", "Debug"}));
}

TEST(QueryBuilderOptions, ConditionButtonsAreFlatAndOnlyTheClauseTabsAreShownAtFirst)
{
    const TOraQueryBuilderOptions options;
    EXPECT_EQ(*options.Style.ButtonStyle, TQBButtonStyleOption::qbsFlat);
    // Expressed as all tabs minus one, so a tab added to the enumeration is expected to be visible
    // as well.
    EXPECT_EQ(*options.Tabs, TQBVisibleTabs::All() - TQBVisibleTabs{TQBVisibleTab::qbtData});
    EXPECT_EQ(*options.General, TQBOptions{TQBOption::qboRowSelect});
}

// Fitting the widths and saving the view exclude each other: turning one on turns the other off,
// and at most one is on. In the float formats the decimals are capped at 70, so 100 gives the same
// format as 70, while -1 and 0 both give the optional six digits.
TEST(GridOptions, SettersKeepTheOptionsInStep)
{
    TOraGridOptions grid;
    grid.SetFitWidths(true);
    EXPECT_FALSE(grid.SaveGridView());
    // Turning off what is already off must not touch the other option, so the widths stay fitted.
    grid.SetSaveGridView(false);
    EXPECT_TRUE(grid.FitWidths());
    grid.SetSaveGridView(true);
    EXPECT_FALSE(grid.FitWidths());
    // Switching one off leaves the other as it was.
    grid.SetFitWidths(false);
    EXPECT_TRUE(grid.SaveGridView());
    // Both may be off; clearing either again turns neither on.
    grid.SetSaveGridView(false);
    grid.SetFitWidths(false);
    EXPECT_FALSE(grid.SaveGridView());
    grid.SetSaveGridView(false);
    EXPECT_FALSE(grid.FitWidths());

    // Each format set becomes the current one, even the blank one at the end. The list of
    // remembered formats takes "0" once although it is set twice, and leaves the blank one out.
    for (const char* format : {"0", "#,##0", "0", "  "})
        grid.SetIntFormat(format);
    EXPECT_EQ(grid.IntFormat(), "  ");
    EXPECT_EQ(*grid.IntFormats, (QStringList{"0", "#,##0"}));

    // Assigning false has no effect: the member still reads true.
    grid.StoreResult = false;
    EXPECT_TRUE(grid.StoreResult);
    // A column's scale gives its decimals; without one the grid shows up to six, as a currency would.
    for (const auto& [decimals, zeros] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {70, 70}, {100, 70}})
        EXPECT_EQ(grid.GetFloatDisplayFormat(decimals), zeros ? ",0." + QString(zeros, u'0') : ",0.######") << decimals;
}

TEST(ReportOptions, ResettingKeepsThePrintSettings)
{
    TBaseReportOptions reports;
    reports.SetSavePrintDataOpts({TPrintDataOption::pdoCards});
    // What is stored is the complement, the options not to save. Of the 15 bits in 0x7FFF only
    // that of pdoCards, 0x0001, is cleared, which leaves 0x7FFE.
    EXPECT_EQ(reports.DontSavePrintDataOpts->Bits(), 0x7FFEU);
    reports.PrintDataReportTitle.Text = "Title";
    // Init empties the stored complement, so all 15 options count as saved again, but it leaves
    // the title of the printout alone.
    reports.Init();
    EXPECT_EQ(reports.GetSavePrintDataOpts().Bits(), 0x7FFFU);
    EXPECT_EQ(*reports.PrintDataReportTitle.Text, "Title");
}

TEST(ToolOptions, SqlPlusIsLookedForInTheHomeUntilAPathIsStored)
{
    const QString full = test::WriteBytes(test::TempPath("full/bin/sqlplus"), "");
    const QString instant = test::WriteBytes(test::TempPath("instant/sqlplus"), "");
    TOraToolOptions tools;
    // A home without the program gives an empty path, and that result is not kept: the next call
    // searches again.
    EXPECT_EQ(tools.GetSQLPlusConsolePath(test::TempPath("empty")), "");
    EXPECT_EQ(tools.GetSQLPlusConsolePath(test::TempPath("full")), full);
    // The path found by the previous call is now stored and wins over the home passed in. Only
    // Init forgets it, after which the program is found directly in the home instead of in its bin
    // folder.
    EXPECT_EQ(tools.GetSQLPlusConsolePath(test::TempPath("instant")), full);
    tools.Init();
    EXPECT_EQ(tools.GetSQLPlusConsolePath(test::TempPath("instant")), instant);
}

TEST(DesignerOptions, TheGridStaysInItsBoundsAndEachKindOfObjectIsDrawnWithTheStyleStoredUnderItsName)
{
    using enum TVDDElement;
    const std::pair<TVDDElement, const char*> styles[] = {
        {vdbdPage, "WorkspaceAttr"},
        {vdbdRelation, "RelationAttr"},
        {vdbdTable, "TableAttr"},
        {vdbdView, "ViewAttr"},
        {vdbdFunction, "FunctionAttr"},
        {vdbdProcedure, "ProcedureAttr"},
        {vdbdSelected, "SelectedAttr"},
        {vdbdField, "FieldAttr"},
        {vdbdPrimaryKey, "PrimaryAttr"},
        {vdbdForeignKey, "ForeignAttr"},
        {vdbdAutoIncrement, "AutoincrementAttr"},
        {vdbdNotNullField, "NotNullAttr"},
        {vdbdUniqueField, "UniqueAttr"},
        {vdbdComment, "CommentAttr"},
    };
    TBaseVDDOptions options;
    // Both sizes are held within 0 to 200 on assignment: -5 becomes 0 and 250 becomes 200, while
    // 200 itself is kept.
    for (const auto& [size, kept] : {std::pair{-5, 0}, {150, 150}, {200, 200}, {250, 200}}) {
        options.GridXSize = size;
        options.GridYSize = size;
        EXPECT_EQ(std::pair(*options.GridXSize, *options.GridYSize), std::pair(kept, kept)) << size;
    }
    for (const auto& [element, name] : styles) {
        // Held in a local so that the iterator found and the end it is compared with belong to the
        // same list.
        const auto members = options.StoredMembers();
        const auto stored = std::ranges::find_if(members, [&](const TStoredMember& member) {
            return QLatin1StringView(member.Name) == QLatin1StringView(name);
        });
        ASSERT_NE(stored, members.end()) << name;
        // Compares addresses, not contents: two styles with equal colours would otherwise hide a
        // name that is tied to the wrong element.
        EXPECT_EQ(stored->AsGroup, &options.GetStyle(element)) << name;
    }
}

TEST(FormatterOptions, TheFormatterTakesItsOwnOptionsAndTheEditorsMarginAndTabs)
{
    TBaseSQLFormatterOptions formatter;
    formatter.CaseReservedWord = TCaseWord::cwUpper;
    formatter.CaseIdentifier = TCaseWord::cwLower;
    formatter.OptionOrAnd = TOrAndOption::opOrAndLeft;
    formatter.ListIndent = 5;
    TEditorProperties editor;
    editor.General.TabStops = "3";
    editor.Display.RightMargin = 100;
    // The margin and the tab size come from the editor, the rest from the formatter. The tab stops
    // are text there, so "3" has to arrive as the number 3.
    const TSQLFormatOptions options = formatter.ToFormatOptions(editor);
    EXPECT_EQ(std::tuple(options.CaseReservedWord, options.CaseIdentifier, options.OptionOrAnd, options.ListIndent,
                         options.RightMargin, options.TabSize),
              std::tuple(TCaseWord::cwUpper, TCaseWord::cwLower, TOrAndOption::opOrAndLeft, 5, 100, 3));
}

TEST(FormatterOptions, TheTabSizeIsTheEditorsTabStopsOrFourWhenThereAreNone)
{
    // Only a positive number is taken over. Zero, a negative number, an empty text and a word all
    // lead to 4.
    for (const auto& [stops, size] : {std::pair{"1", 1}, {"8", 8}, {"0", 4}, {"", 4}, {"-2", 4}, {"wide", 4}}) {
        TEditorProperties editor;
        editor.General.TabStops = stops;
        EXPECT_EQ(TBaseSQLFormatterOptions().ToFormatOptions(editor).TabSize, size) << stops;
    }
}

TEST(ToolOptions, TheMonitorListsTheCallsOfASessionAtFirst)
{
    using enum TSQLMonitorOperation;
    EXPECT_EQ(*TOraToolOptions().SQLMonitor.SQLMonitorOperations,
              (TSQLMonitorOperations{sqlmConnect, sqlmDisconnect, sqlmBegin, sqlmCommit, sqlmRollback, sqlmExecute}));
}

TEST(Localization, ScanningAddsEachLanguageFileOnce)
{
    test::WriteBytes(test::TempPath("languages/de.lng"), "[General Settings]\nLanguageName=Deutsch\n");
    // Without a LanguageName the language is called after its file, here "fr".
    const QString nameless = test::WriteBytes(test::TempPath("languages/fr.lng"), "");
    test::WriteBytes(test::TempPath("languages/fr.tps"), "");
    TAppLocalization localization;
    localization.DefaultDir = test::TempPath("languages");
    // An entry with no file behind it: a scan that adds keeps it, a scan that clears drops it.
    localization.Languages.Add().Name = "Own";
    const auto scan = [&](bool clear) {
        localization.ScanLanguages(clear);
        QStringList names;
        for (const TAppLanguage& language : localization.Languages)
            names += *language.Name;
        return names.join(u',');
    };

    EXPECT_EQ(scan(false), "Own,Deutsch,fr");
    EXPECT_EQ(scan(false), "Own,Deutsch,fr");
    EXPECT_EQ(scan(true), "Deutsch,fr");
    // Shows that the entry "fr" stems from the .lng file and not from the .tps file of the same
    // name beside it.
    EXPECT_EQ(*localization.Languages[1].FileName, nameless);
    // The first of the list too is found again.
    EXPECT_EQ(scan(false), "Deutsch,fr");
}

TEST(AutoCorrection, ListsTheMisprintsThatAreNotIgnored)
{
    // Each misprint swaps two neighbouring letters, so six letters give five, from the first pair
    // to the last. Swapping "aA" changes nothing but the case, and that yields no misprint.
    EXPECT_EQ(GenerateMisprints("SELECT"), (QStringList{"ESLECT", "SLEECT", "SEELCT", "SELCET", "SELETC"}));
    EXPECT_EQ(GenerateMisprints("aA"), QStringList());

    TEditorAutoCorrection correction;
    EXPECT_GE(correction.Substitutions.IndexOfName("select"), 0);
    // Removes the default entries, so the lists below hold only what is added here.
    correction.Substitutions.Clear();
    TSubstitution& where = correction.Substitutions.Add();
    where.Name = "WHERE";
    where.Misprints.Add().Name = "WEHRE";
    where.Misprints.Add().Ignore = true;
    // A misprint is found by its exact spelling, as when the options page renames or deletes it.
    EXPECT_EQ(where.Misprints.IndexOf("WEHRE"), 0);
    // The search covers the misprints, not the word they stand for, and gives -1 when nothing
    // matches.
    EXPECT_EQ(where.Misprints.IndexOf("WHERE"), -1);
    correction.Substitutions.Add().Name = "DUAL";
    // A misprint that is not ignored gives a line "misprint = word", the ignored one gives none,
    // and a word without misprints stands alone. The second list has the same lines, but there
    // DUAL comes first although it was added last.
    EXPECT_EQ(correction.FillReplaceList(), (QStringList{"WEHRE = WHERE", "DUAL"}));
    EXPECT_EQ(correction.FillSubstitutionList(), (QStringList{"DUAL", "WEHRE = WHERE"}));
}

TEST(EditorProperties, TheRememberedCharsetsStandInForEachOther)
{
    TEditorProperties editor;
    editor.LastOpenFileCharsetName = "- Autodetect character set -";
    // The autodetect entry names no particular character set, so it is not offered for saving. A
    // real name is.
    EXPECT_EQ(editor.GetLastSaveFileCharsetName(), "");
    editor.LastOpenFileCharsetName = "Unicode (UTF-8)";
    EXPECT_EQ(editor.GetLastSaveFileCharsetName(), "Unicode (UTF-8)");
    editor.LastOpenFileCharsetName = QString();
    editor.LastSaveFileCharsetName = "Unicode (UCS-2)";
    EXPECT_EQ(editor.GetLastOpenFileCharsetName(), "Unicode (UCS-2)");
}

TEST(EditorProperties, AResetCompletionStyleLooksLikeTheDefaultAndKeepsItsKind)
{
    TEditorProperties editor;
    // The colour has to change before the reset, which copies the look of the default text into
    // the completion styles.
    editor.Colors.GetColorAttribute(TEditorColor::Default).Font.Color = clNavy;
    editor.ResetQuickCodeAttribute();
    const TEditorColorAttribute* tables = editor.QuickCode.AttrCollection.FindByKind(ObjectKind::Table);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(*tables->Font.Color, clNavy);
    EXPECT_EQ(tables->DisplayName, "Tables");
}

TEST(EditorColors, EachElementIsNamedInItsPlace)
{
    // The editor options list the elements by these names, in this order.
    QStringList names;
    // Collation has to be the last element: one added after it would not be reached by this loop.
    for (int element = 0; element <= static_cast<int>(TEditorColor::Collation); ++element)
        names << GetEditorColorName(static_cast<TEditorColor>(element));
    EXPECT_EQ(names.join(u'|'), "Default|String|Number|SQL keyword|Symbol|Comment|Identifier link|Highlighted link|"
                                "Table alias|SQL datatype|SQL variable|SQL function|Wrong symbol|Exception|"
                                "Parenthesis matching|Current line|Selected text|Search mark|Breakpoint|"
                                "Disabled breakpoint|Available breakpoint|Debug line|Conditional directive|Collation");
}

TEST(EditorColors, TextIsDrawnOnTheEditorsBackgroundAndOnlyMarksHaveABackgroundOfTheirOwn)
{
    using enum TEditorColor;
    const TEditorColors colors;
    // The default text is what the other elements fall back on, so it has to bring both colours
    // itself. The two lists below and this one together cover all 24 elements, and a new element
    // belongs in one of them.
    const TEditorColorAttribute& plain = colors.GetColorAttribute(Default);
    EXPECT_FALSE(plain.UseDefForeground);
    EXPECT_FALSE(plain.UseDefBackground);
    for (const TEditorColor text : {String, Number, Keyword, Symbol, Comment, Link, HighlightedLink, TableAlias,
                                    DataType, Variable, Function, Wrong, Directive, Collation, AvailableBreakpoint}) {
        SCOPED_TRACE(GetEditorColorName(text).toStdString());
        const TEditorColorAttribute& style = colors.GetColorAttribute(text);
        EXPECT_TRUE(style.UseDefBackground);
        // The words of a kind stand out by their colour; a symbol, a wrong one and a line that can have a breakpoint
        // look like any other text.
        const bool ownColor = text != Symbol && text != Wrong && text != AvailableBreakpoint;
        EXPECT_EQ(style.UseDefForeground, !ownColor);
        // The stored colour matters only where the element does not take the default foreground.
        if (ownColor)
            EXPECT_NE(*style.Font.Color, *plain.Font.Color);
    }
    for (const TEditorColor mark :
         {Exception, MatchingBracket, CurrentLine, Selected, SearchMark, Breakpoint, DisabledBreakpoint, DebugLine}) {
        SCOPED_TRACE(GetEditorColorName(mark).toStdString());
        const TEditorColorAttribute& style = colors.GetColorAttribute(mark);
        EXPECT_FALSE(style.UseDefBackground);
        // A mark with the background of plain text could not be seen, so having its own is not
        // enough: it must differ.
        EXPECT_NE(*style.BgColor, *plain.BgColor);
        // The current line keeps the colours of the words on it.
        EXPECT_EQ(style.UseDefForeground, mark == CurrentLine);
    }
    // The font style tells elements apart besides the colour, and plain strings and default text
    // carry none.
    for (const auto& [element, style] : {std::pair{Keyword, TFontStyles{TFontStyle::fsBold}},
                                         {Comment, TFontStyles{TFontStyle::fsItalic}},
                                         {HighlightedLink, TFontStyles{TFontStyle::fsUnderline}},
                                         {MatchingBracket, TFontStyles{TFontStyle::fsBold}},
                                         {String, TFontStyles{}},
                                         {Default, TFontStyles{}}})
        EXPECT_EQ(*colors.GetColorAttribute(element).Font.Style, style) << GetEditorColorName(element).toStdString();
    EXPECT_EQ(*colors.GetColorAttribute(CurrentLine).FormatType, TFormatType::ftBackGround);
    EXPECT_EQ(*colors.GetColorAttribute(Wrong).BorderTypeBottom, TBorderLineType::blWavyLine);
}

} // namespace
} // namespace quillon
