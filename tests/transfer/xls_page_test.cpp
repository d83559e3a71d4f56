/*
 * Checks the page that edits the formats of an XLS export (fields, options and strip styles),
 * together with its colour dialog and style files. THostedXLSPage hosts the page and loads its
 * lists; a test then focuses a node, works the format editors they share by name and reads the
 * result. Field formats are edited as copies held by the nodes and reach the writer with
 * StoreFormats, so a test looks at the copy or stores first, while changes to the list of strip
 * styles show in the writer at once. Dialogs and file pickers are answered by scripts that must be
 * set up before the click that opens them.
 */
#include "controls/support/dialog_script.h"
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "controls/support/picker_script.h"
#include "exportlib/support/export_test.h"
#include "foundation/ini_file.h"
#include "support/testing.h"
#include "transfer/export/pages/xls_color_dialog.h"
#include "transfer/export/pages/xls_page.h"

#include <QTest>

namespace quillon {
namespace {

using namespace test;

/// Answers the colour dialog with a cell of the palette.
void ExpectColor(TDialogScript& dialogs, TxlsColor color)
{
    // The lambda runs later, when a click opens the dialog, so it holds the colour by value. The
    // index of a palette cell is the value of its TxlsColor.
    dialogs.Expect<TfmExportXLSColorEditor>([color](TDriver& ui) {
        ui.Find<TXlsPaletteBox>("pbColors").SetSelected(static_cast<int>(color));
        ui.Click("bOk");
    });
}

// Hosts the page and fills it from the writer. Background is bound to the page when the frame is
// created, so it is declared first; members are destroyed in reverse order, so it also outlives
// Window.
struct THostedXLSPage {
    explicit THostedXLSPage(TZundel4XLS& writer)
        : Frame(CreateFrame<TExportXLSPage>(writer, TBoundValue(Background), &Window))
    {
        Lay(&Window, Flush{Frame});
        Window.resize(800, 460);
        // Fills the lists from the writer. What a test wants to find in them must be in the writer
        // by now, or LoadControls has to be called again.
        Frame->LoadControls();
    }

    TTreeList& List(const QString& name) { return Ui.Find<TTreeList>(name); }
    // Positions count from 0. With this fixture's writer, lstXLSFields has ID at 0 and NAME at 1;
    // in lstXLSOptions the captions are at 1 and the hyperlinks at 4.
    void Focus(const QString& list, int index) { List(list).SetFocusedNode(List(list).Node(index)); }

    QString Background;
    QWidget Window;
    TExportXLSPage* Frame;
    TDriver Ui{Window};
};

class XLSPage : public TExportTest {
protected:
    XLSPage()
    {
        for (const char* name : {"ID", "NAME"})
            writer.FieldFormats.emplace_back().FieldName = name;
    }

    TZundel4XLS writer;
};

TEST_F(XLSPage, AFieldFormatAnAggregateAndTheSheetTitleReachTheWorkbook)
{
    THostedXLSPage page(writer);
    TDialogScript dialogs;
    // Waits in the script until btnXLSFillBackground is clicked further down.
    ExpectColor(dialogs, TxlsColor::clrRed);
    page.Focus("lstXLSFields", 1);
    page.Ui.Click("frXLSFormat.btnXLSFontBold")
        .OpenPage("frXLSFormat.tsXLSFill")
        .Click("frXLSFormat.btnXLSFillBackground");
    page.Focus("lstXLSFields", 0);
    page.Ui.OpenPage("frXLSFormat.tsXLSAggregate").Set("frXLSFormat.rgXLSAggregate", "SUM");
    page.Ui.OpenPage("tsXLSAdvanced").Type("edXLSSheetTitle", "Staff");
    // The writer's list of fields is in another order by now.
    writer.FieldFormats.swapItemsAt(0, 1);
    // The page listed ID, NAME and the writer now has NAME, ID. Formats must be matched by field
    // name: going by position would give the bold red format of NAME to ID and the sum to NAME.
    page.Frame->StoreFormats();
    ASSERT_EQ(writer.FieldFormats[0].FieldName, "NAME");
    // Nothing above picked a pattern; choosing a background colour is enough to get a solid one.
    EXPECT_EQ(writer.FieldFormats[0].Fill.Pattern, TxlsPattern::ptSolid);
    EXPECT_EQ(writer.FieldFormats[1].Aggregate, TxlsAggregate::aggSum);

    const QByteArray content = QByteArray::fromStdString(Run(writer, People, "out"));
    // Column 0 is ID and column 1 is NAME. NAME has weight 700, which is bold, in both rows looked
    // at, over a solid red fill, while ID keeps the normal 400.
    EXPECT_EQ(Python("import xlrd\nb = xlrd.open_workbook('out', formatting_info=True)\ns = b.sheet_by_index(0)\n"
                     "xf = lambda r, c: b.xf_list[s.cell_xf_index(r, c)]\n"
                     "print(s.name, [b.font_list[xf(r, 1).font_index].weight for r in (1, 2)],\n"
                     "      xf(1, 1).background.fill_pattern, b.colour_map[xf(1, 1).background.pattern_colour_index],\n"
                     "      b.font_list[xf(1, 0).font_index].weight, s.nrows)"),
              "Staff [700, 700] 1 (255, 0, 0) 400 4");
    EXPECT_TRUE(content.contains(QByteArray::fromHex("42 01 0400"))); // SUM over the IDs
}

TEST_F(XLSPage, EditorsFollowTheirTogglingRules)
{
    THostedXLSPage page(writer);
    TDialogScript dialogs;
    // Refers to the format that the node carries, so each edit can be read through it without
    // storing.
    TxlsFieldFormat& format = *page.List("lstXLSFields").Node(0)->DataAs<TxlsFieldFormat>();
    TDriver& ui = page.Ui;

    ui.Click("frXLSFormat.btnXLSUnderlineSingle");
    EXPECT_EQ(format.Font.Underline, TxlsFontUnderline::fulSingle);
    // A second click on a pressed button switches the property off. For the underline that means
    // fulNone, for the alignment below halGeneral and not left.
    ui.Click("frXLSFormat.btnXLSUnderlineSingle");
    EXPECT_EQ(format.Font.Underline, TxlsFontUnderline::fulNone);
    ui.Click("frXLSFormat.btnXLSHorizontalCenter");
    EXPECT_EQ(format.Alignment.Horizontal, TxlsHorizontalAlignment::halCenter);
    ui.Click("frXLSFormat.btnXLSHorizontalCenter");
    EXPECT_EQ(format.Alignment.Horizontal, TxlsHorizontalAlignment::halGeneral);

    ui.OpenPage("frXLSFormat.tsXLSBorders").Click("frXLSFormat.btnXLSBorderTop");
    EXPECT_EQ(format.Borders.Top.Style, TxlsBorderStyle::bstThin);
    ui.Click("frXLSFormat.btnXLSBorderTop");
    EXPECT_EQ(format.Borders.Top.Style, TxlsBorderStyle::bstNone);
    // The list of styles and the button show the same border: item 3 gives bstDashed and presses
    // the button, item 0 takes the border away and releases it.
    ui.Set("frXLSFormat.cbXLSBorderLeft", 3);
    EXPECT_EQ(format.Borders.Left.Style, TxlsBorderStyle::bstDashed);
    EXPECT_TRUE(ui.IsChecked("frXLSFormat.btnXLSBorderLeft"));
    ui.Set("frXLSFormat.cbXLSBorderLeft", 0);
    EXPECT_FALSE(ui.IsChecked("frXLSFormat.btnXLSBorderLeft"));

    ExpectColor(dialogs, TxlsColor::clrRed);
    ui.OpenPage("frXLSFormat.tsXLSFill").Click("frXLSFormat.btnXLSFillBackground");
    EXPECT_EQ(format.Fill.Pattern, TxlsPattern::ptSolid);
    // Any pattern keeps the colour; only none whitens it.
    for (const int pattern : {2, 1}) {
        ui.Set("frXLSFormat.cbXLSFillPattern", pattern);
        EXPECT_EQ(format.Fill.Pattern, TxlsPattern(pattern));
        EXPECT_EQ(format.Fill.Background, TxlsColor::clrRed) << pattern;
    }
    ui.Set("frXLSFormat.cbXLSFillPattern", 0);
    EXPECT_EQ(format.Fill.Background, TxlsColor::clrWhite);
    // A colour chosen over a pattern keeps that pattern.
    ui.Set("frXLSFormat.cbXLSFillPattern", 2);
    ExpectColor(dialogs, TxlsColor::clrBlue);
    ui.Click("frXLSFormat.btnXLSFillBackground");
    EXPECT_EQ(format.Fill.Pattern, TxlsPattern(2));
    EXPECT_EQ(format.Fill.Background, TxlsColor::clrBlue);
    // Each item of the list shows a tile of its own pattern.
    const auto& patterns = ui.Find<QComboBox>("frXLSFormat.cbXLSFillPattern");
    QList<QImage> tiles;
    for (int item = 0; item < patterns.count(); ++item)
        tiles += patterns.itemIcon(item).pixmap(patterns.iconSize()).toImage();
    // With fewer tiles the comparison below would prove little. Images are compared by content, so
    // two patterns drawn alike would leave distinct shorter than tiles.
    ASSERT_GT(tiles.size(), 2);
    QList<QImage> distinct;
    for (const QImage& tile : tiles)
        if (!distinct.contains(tile))
            distinct += tile;
    EXPECT_EQ(distinct.size(), tiles.size());

    // Text that is no number ends as size 10.
    ui.OpenPage("frXLSFormat.tsXLSFont").Type("frXLSFormat.cbXLSFontSize", "abc");
    EXPECT_EQ(format.Font.Size, 10);
    EXPECT_EQ(writer.FieldFormats[0], TxlsFieldFormat{.FieldName = "ID"}); // copies until they are stored
}

TEST_F(XLSPage, EachColourButtonAndTheFontBoxChangeTheirOwnPartOfTheFormat)
{
    THostedXLSPage page(writer);
    TDialogScript dialogs;
    TxlsFieldFormat& format = *page.List("lstXLSFields").Node(0)->DataAs<TxlsFieldFormat>();
    TxlsFieldFormat expected = format;
    // Color picks the one colour that the button is meant to change. It is used to write to the
    // expected copy, and the whole format is then compared, so a stray change elsewhere fails as
    // well.
    struct Case {
        const char* Tab;
        const char* Button;
        TxlsColor& (*Color)(TxlsFormat&);
    };
    const Case cases[] = {
        {"tsXLSFont", "btnXLSFontColor", [](TxlsFormat& f) -> TxlsColor& { return f.Font.Color; }},
        {"tsXLSBorders", "btnXLSBorderTopColor", [](TxlsFormat& f) -> TxlsColor& { return f.Borders.Top.Color; }},
        {"tsXLSBorders", "btnXLSBorderRightColor", [](TxlsFormat& f) -> TxlsColor& { return f.Borders.Right.Color; }},
        {"tsXLSFill", "btnXLSFillForeground", [](TxlsFormat& f) -> TxlsColor& { return f.Fill.Foreground; }},
    };
    // The changes add up in expected from case to case. The last case also shows that a foreground
    // colour leaves the pattern as it was, unlike a background colour.
    for (const Case& c : cases) {
        ExpectColor(dialogs, TxlsColor::clrRed);
        page.Ui.OpenPage(QString("frXLSFormat.") + c.Tab).Click(QString("frXLSFormat.") + c.Button);
        c.Color(expected) = TxlsColor::clrRed;
        EXPECT_EQ(format, expected) << c.Button;
    }
    QComboBox& fonts = page.Ui.Find<QComboBox>("frXLSFormat.cbXLSFont");
    ASSERT_GT(fonts.count(), 1);
    // Picks a font other than the current one, since setting the box to what it already shows
    // would prove nothing. That takes at least two fonts, hence the ASSERT above.
    const QString other = fonts.itemText(fonts.currentIndex() == 0 ? 1 : 0);
    page.Ui.OpenPage("frXLSFormat.tsXLSFont").Set("frXLSFormat.cbXLSFont", other);
    expected.Font.Name = other;
    EXPECT_EQ(format, expected);
}

TEST_F(XLSPage, EachFontStyleButtonSetsAndClearsOnlyItsOwnStyle)
{
    using enum TxlsFontStyle;
    THostedXLSPage page(writer);
    TxlsFieldFormat& format = *page.List("lstXLSFields").Node(0)->DataAs<TxlsFieldFormat>();
    for (const auto& [button, style] : {std::pair{"frXLSFormat.btnXLSFontBold", xfsBold},
                                        {"frXLSFormat.btnXLSFontItalic", xfsItalic},
                                        {"frXLSFormat.btnXLSFontStrikeOut", xfsStrikeOut}}) {
        SCOPED_TRACE(button);
        // Each button is clicked twice, on and off, so the next pass starts with the three styles
        // clear again. Only then can the first check demand that the pass's own style is the one
        // set.
        page.Ui.Click(button);
        for (const TxlsFontStyle each : {xfsBold, xfsItalic, xfsStrikeOut})
            EXPECT_EQ(format.Font.Style.Contains(each), each == style) << int(each);
        page.Ui.Click(button);
        for (const TxlsFontStyle each : {xfsBold, xfsItalic, xfsStrikeOut})
            EXPECT_FALSE(format.Font.Style.Contains(each)) << int(each);
    }
}

TEST_F(XLSPage, EachUnderlineAndAlignmentButtonSetsItsOwnValueAndShowsItAlone)
{
    THostedXLSPage page(writer);
    TxlsFieldFormat& format = *page.List("lstXLSFields").Node(0)->DataAs<TxlsFieldFormat>();
    // Names the pressed buttons of a group. Comparing the answer with a list of one proves that
    // the others came up.
    const auto checked = [&](const QStringList& buttons) {
        QStringList down;
        for (const QString& button : buttons)
            if (page.Ui.IsChecked("frXLSFormat." + button))
                down << button;
        return down;
    };
    using enum TxlsFontUnderline;
    const QStringList underlines{"btnXLSUnderlineSingle", "btnXLSUnderlineSingleAccounting", "btnXLSUnderlineDouble",
                                 "btnXLSUnderlineDoubleAccounting"};
    // Runs parallel to the names above: entry i is what button i must set. The two alignments
    // below are paired the same way, so names and values have to be changed together.
    const TxlsFontUnderline underlineOf[] = {fulSingle, fulSingleAccounting, fulDouble, fulDoubleAccounting};
    for (qsizetype i = 0; i < underlines.size(); ++i) {
        SCOPED_TRACE(underlines[i].toStdString());
        // One click for each button, as a second would clear the underline again.
        page.Ui.Click("frXLSFormat." + underlines[i]);
        EXPECT_EQ(format.Font.Underline, underlineOf[i]);
        EXPECT_EQ(checked(underlines), QStringList{underlines[i]});
    }
    using enum TxlsHorizontalAlignment;
    const QStringList horizontals{"btnXLSHorizontalLeft", "btnXLSHorizontalCenter", "btnXLSHorizontalRight",
                                  "btnXLSHorizontalFill"};
    const TxlsHorizontalAlignment horizontalOf[] = {halLeft, halCenter, halRight, halFill};
    for (qsizetype i = 0; i < horizontals.size(); ++i) {
        SCOPED_TRACE(horizontals[i].toStdString());
        page.Ui.Click("frXLSFormat." + horizontals[i]);
        EXPECT_EQ(format.Alignment.Horizontal, horizontalOf[i]);
        EXPECT_EQ(checked(horizontals), QStringList{horizontals[i]});
    }
    using enum TxlsVerticalAlignment;
    const QStringList verticals{"btnXLSVerticalTop", "btnXLSVerticalCenter", "btnXLSVerticalBottom"};
    const TxlsVerticalAlignment verticalOf[] = {valTop, valCenter, valBottom};
    for (qsizetype i = 0; i < verticals.size(); ++i) {
        SCOPED_TRACE(verticals[i].toStdString());
        page.Ui.Click("frXLSFormat." + verticals[i]);
        EXPECT_EQ(format.Alignment.Vertical, verticalOf[i]);
        EXPECT_EQ(checked(verticals), QStringList{verticals[i]});
    }
}

TEST_F(XLSPage, ShowingAFormatWritesNothingAndEditsGoToTheFocusedNode)
{
    writer.FieldFormats[1].Font.Style = {TxlsFontStyle::xfsItalic};
    writer.FieldFormats[1].Alignment.Horizontal = TxlsHorizontalAlignment::halRight;
    THostedXLSPage page(writer);
    // Returns the format by value, so before is a snapshot. A reference would change along with
    // the node and compare equal whatever happened.
    const auto copy = [&](int index) { return *page.List("lstXLSFields").Node(index)->DataAs<TxlsFieldFormat>(); };
    const TxlsFieldFormat before = copy(1);
    page.Focus("lstXLSFields", 1);
    EXPECT_TRUE(page.Ui.IsChecked("frXLSFormat.btnXLSFontItalic"));
    EXPECT_TRUE(page.Ui.IsChecked("frXLSFormat.btnXLSHorizontalRight"));
    page.Focus("lstXLSFields", 0);
    // Node 1 has been shown in the editors and left again. Filling the editors must not have
    // counted as an edit.
    EXPECT_EQ(copy(1), before);
    page.Ui.Click("frXLSFormat.btnXLSFontStrikeOut");
    EXPECT_TRUE(copy(0).Font.Style.Contains(TxlsFontStyle::xfsStrikeOut));
    EXPECT_EQ(copy(1), before);

    page.Ui.OpenPage("tshXLSOptions");
    // An aggregate is part of a field's format, so its tab goes away when the options are being
    // edited.
    EXPECT_FALSE(page.Ui.IsShown("frXLSFormat.tsXLSAggregate"));
}

TEST_F(XLSPage, EachTabGivesTheFocusToItsOwnControl)
{
    THostedXLSPage page(writer);
    // Qt gives the keyboard focus only to visible widgets, so this test has to show the window.
    page.Window.show();
    page.Ui.OpenPage("tshXLSExtensions");
    EXPECT_EQ(page.Ui.FocusedName(), "tlXLSExtensions");
    page.Ui.OpenPage("tsXLSAdvanced");
    EXPECT_EQ(page.Ui.FocusedName(), "edXLSPageHeader");
    // From tsXLSAdvanced the way to the styles goes through tsXLSDataFormat; tests that start on a
    // fresh page open tshXLSStyles directly.
    page.Ui.OpenPage("tsXLSDataFormat").OpenPage("tshXLSStyles");
    EXPECT_EQ(page.Ui.FocusedName(), "lstXLSStyles");
}

TEST_F(XLSPage, TheFormatEditorNamesItsTabs)
{
    THostedXLSPage page(writer);
    QStringList captions;
    for (const TTabSheet* sheet : page.Ui.Find<TPageControl>("pcXLSDataFormat").Pages())
        captions += sheet->Caption();
    EXPECT_EQ(captions, (QStringList{"&Font", "&Borders", "F&ill", "&Aggregate"}));
}

TEST_F(XLSPage, ResetAllKeepsTheCaptionBoldAndTheHyperlinksBlue)
{
    writer.Hyperlinks.Add().Title = "Home";
    writer.Options.CaptionsFormat.Font.Size = 20;
    THostedXLSPage page(writer);
    page.Ui.OpenPage("tshXLSOptions");
    page.Focus("lstXLSOptions", 4);
    page.Ui.Click("frXLSFormat.btnXLSFontBold");
    // Item 4 is the hyperlink format. An edit to it goes on to the links already in the writer,
    // here before StoreFormats has been called.
    EXPECT_TRUE(writer.Hyperlinks[0].Format.Font.Style.Contains(TxlsFontStyle::xfsBold));

    TDialogScript dialogs;
    dialogs.ExpectMessage("This will reset all formats in the selected list. Continue?", ModalResult::Ok);
    page.Ui.Click("sbuXLSResetAll");
    // The reset must keep the focus on the same item. The pointer is checked first because the
    // next line follows it.
    ASSERT_NE(page.List("lstXLSOptions").FocusedNode(), nullptr);
    EXPECT_EQ(page.List("lstXLSOptions").FocusedNode()->Index(), 4);
    page.Frame->StoreFormats();
    // Resetting is not plain clearing for every item: the captions lose size 20 but come back
    // bold, and hyperlinks come back blue with a single underline. The header does become a plain
    // format.
    EXPECT_EQ(writer.Options.CaptionsFormat, (TxlsFormat{.Font = {.Style = {TxlsFontStyle::xfsBold}}}));
    EXPECT_EQ(writer.Options.HyperlinkFormat.Font.Color, TxlsColor::clrBlue);
    EXPECT_EQ(writer.Options.HyperlinkFormat.Font.Underline, TxlsFontUnderline::fulSingle);
    // The existing link takes the reset format too, which undoes the bold it got above.
    EXPECT_EQ(writer.Hyperlinks[0].Format, writer.Options.HyperlinkFormat);
    EXPECT_EQ(writer.Options.HeaderFormat, TxlsFormat{});
}

TEST_F(XLSPage, ResetItemClearsTheFocusedFormatAloneAndAFieldKeepsItsAggregate)
{
    writer.FieldFormats[0].Font.Size = 20;
    writer.FieldFormats[0].Aggregate = TxlsAggregate::aggSum;
    writer.FieldFormats[1].Font.Size = 15;
    writer.Options.HeaderFormat.Font.Size = 11;
    writer.Options.CaptionsFormat.Font.Size = 12;
    THostedXLSPage page(writer);
    page.Focus("lstXLSFields", 0);
    // No answer is scripted: resetting one item is expected to ask nothing, while resetting a list
    // shows a question.
    page.Ui.Click("sbuXLSResetItem");
    page.Ui.OpenPage("tshXLSOptions");
    page.Focus("lstXLSOptions", 1);
    page.Ui.Click("sbuXLSResetItem");
    page.Frame->StoreFormats();

    // The cast limits the comparison to the TxlsFormat part. The field's name and aggregate lie
    // outside it and must survive, as the next checks show.
    EXPECT_EQ(static_cast<const TxlsFormat&>(writer.FieldFormats[0]), TxlsFormat{});
    EXPECT_EQ(writer.FieldFormats[0].FieldName, "ID");
    EXPECT_EQ(writer.FieldFormats[0].Aggregate, TxlsAggregate::aggSum);
    EXPECT_EQ(writer.FieldFormats[1].Font.Size, 15);
    // The caption is bold again; the header beside it keeps its size.
    EXPECT_EQ(writer.Options.CaptionsFormat, (TxlsFormat{.Font = {.Style = {TxlsFontStyle::xfsBold}}}));
    EXPECT_EQ(writer.Options.HeaderFormat.Font.Size, 11);
}

TEST_F(XLSPage, StyleFilesHoldTheStripsInListOrder)
{
    // Two of the three sections are styles. The prefix is recognised in either case, so
    // xls_style_1 counts, and Other is skipped. UpdateFile puts the sections on disk, where the
    // page reads them.
    TIniFile file(Path("styles.xst"));
    file.WriteInteger("XLS_STYLE_0", "FontSize", 8);
    file.WriteInteger("Other", "FontSize", 30);
    file.WriteInteger("xls_style_1", "FontSize", 9);
    file.UpdateFile();
    THostedXLSPage page(writer);
    page.Ui.OpenPage("tshXLSStyles");
    EXPECT_FALSE(page.Ui.IsShown("paXLSEditors")); // nothing to edit in an empty list
    page.Frame->LoadStyleFile(Path("styles.xst"));
    EXPECT_TRUE(page.Ui.IsShown("paXLSEditors"));
    TTreeList& styles = page.List("lstXLSStyles");
    EXPECT_EQ(styles.Node(0)->Text(), "STYLE_0");
    EXPECT_EQ(styles.Node(1)->Text(), "STYLE_1");
    ASSERT_EQ(writer.StripStyles.size(), 2);

    page.Focus("lstXLSStyles", 1);
    // Moves the style of size 9 to the front, and the writer follows without StoreFormats. Saving
    // numbers the sections by the new order, so XLS_STYLE_0 then holds size 9.
    page.Ui.Click("tbtUpXLSStyle");
    EXPECT_EQ(writer.StripStyles[0].Font.Size, 9);
    EXPECT_EQ(styles.FocusedNode()->Index(), 0);
    page.Frame->SaveStyleFile(Path("saved.xst"));
    const TIniFile saved(Path("saved.xst"));
    EXPECT_EQ(saved.Sections(), (QStringList{"XLS_STYLE_0", "XLS_STYLE_1"}));
    EXPECT_EQ(saved.ReadInteger("XLS_STYLE_0", "FontSize"), 9);

    page.Ui.Click("tbtDelXLSStyle");
    // The deleted style was the focused one, of size 9. The one left has size 8 and was loaded as
    // STYLE_0, yet its node reads STYLE_1: a caption does not follow a style through a move.
    EXPECT_EQ(styles.Node(0)->Text(), "STYLE_1");
    EXPECT_EQ(writer.StripStyles[0].Font.Size, 8);
}

TEST_F(XLSPage, TheStyleToolsFollowTheFocusAndASavedFileHoldsTheListOnly)
{
    THostedXLSPage page(writer);
    page.Ui.OpenPage("tshXLSStyles");
    for (int added = 0; added < 3; ++added)
        page.Ui.Click("tbtAddXLSStyle");
    TTreeList& styles = page.List("lstXLSStyles");
    // Added styles are captioned from 1, while the sections of a file are numbered from 0.
    EXPECT_EQ(styles.Node(2)->Text(), "STYLE_3");
    // At the ends of the list one direction has nowhere to go: up at index 0, down at index 2. The
    // loop leaves the last style focused, and the deletion after it relies on that.
    for (const auto& [index, up, down] : {std::tuple{0, false, true}, {1, true, true}, {2, true, false}}) {
        page.Focus("lstXLSStyles", index);
        Settle();
        EXPECT_EQ(page.Ui.IsEnabled("tbtUpXLSStyle"), up) << index;
        EXPECT_EQ(page.Ui.IsEnabled("tbtDownXLSStyle"), down) << index;
    }
    // Deleting the last style focuses the one before it, which the editors show.
    page.Ui.Click("tbtDelXLSStyle");
    ASSERT_NE(styles.FocusedNode(), nullptr);
    EXPECT_EQ(styles.FocusedNode()->Index(), 1);
    EXPECT_TRUE(page.Ui.IsShown("paXLSEditors"));

    // The file already holds a style with a higher number and a foreign section. Saving two styles
    // must drop both; a leftover XLS_STYLE_5 could be taken for a third style on the next load.
    TIniFile old(Path("old.xst"));
    old.WriteInteger("XLS_STYLE_5", "FontSize", 30);
    old.WriteInteger("Other", "Key", 1);
    old.UpdateFile();
    page.Frame->SaveStyleFile(Path("old.xst"));
    EXPECT_EQ(TIniFile(Path("old.xst")).Sections(), (QStringList{"XLS_STYLE_0", "XLS_STYLE_1"}));
}

TEST_F(XLSPage, TheStyleFileButtonsSaveAndLoadTheStripsAndACancelledResetKeepsThem)
{
    THostedXLSPage page(writer);
    page.Ui.OpenPage("tshXLSStyles");
    page.Ui.Click("tbtAddXLSStyle").Click("tbtAddXLSStyle");
    // Set in the writer behind the page's back. The Save button must take the size from there, as
    // nothing is stored in between.
    writer.StripStyles[1].Font.Size = 17;
    TPickerScript pickers;
    // Each file picker needs an answer of its own, so the load further down queues the same path
    // again.
    pickers.AnswerFile(Path("strips.xst"));
    page.Ui.Click("tbtSaveXLSStyle");
    EXPECT_EQ(TIniFile(Path("strips.xst")).ReadInteger("XLS_STYLE_1", "FontSize"), 17);

    TZundel4XLS other;
    THostedXLSPage second(other);
    second.Ui.OpenPage("tshXLSStyles");
    pickers.AnswerFile(Path("strips.xst"));
    second.Ui.Click("tbtLoadXLSStyle");
    ASSERT_EQ(other.StripStyles.size(), 2);
    EXPECT_EQ(other.StripStyles[1].Font.Size, 17);

    second.Focus("lstXLSStyles", 1);
    TDialogScript dialogs;
    dialogs.ExpectMessage("This will reset all formats in the selected list. Continue?", ModalResult::Cancel);
    second.Ui.Click("sbuXLSResetAll");
    // Storing after the cancelled question shows that the page's own formats were not reset
    // either; otherwise they would overwrite the 17 here.
    second.Frame->StoreFormats();
    EXPECT_EQ(other.StripStyles[1].Font.Size, 17);
}

TEST(XLSColorEditor, AnswersTheChosenCellOrTheGivenOne)
{
    TDialogScript dialogs;
    dialogs.Expect<TfmExportXLSColorEditor>([](TDriver& ui) {
        auto& palette = ui.Find<TXlsPaletteBox>("pbColors");
        // The dialog opens with the given colour selected: clrTeal is cell 12.
        EXPECT_EQ(palette.Selected(), 12);
        // A cell clicked and then cancelled is no choice.
        QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(10, 10));
        ui.Click("bCancel");
    });
    EXPECT_EQ(SelectXLSColor(TxlsColor::clrTeal), TxlsColor::clrTeal);

    dialogs.Expect<TfmExportXLSColorEditor>([](TDriver& ui) {
        auto& palette = ui.Find<TXlsPaletteBox>("pbColors");
        // Cells are 22 pixels square, eight to a row, and + 10 lands inside one. Column 3 of row 2
        // is 2 * 8 + 3 = 19, which is clrSeaGreen. A double click answers at once, without OK.
        QTest::mouseDClick(&palette, Qt::LeftButton, {}, QPoint(3 * 22 + 10, 2 * 22 + 10));
    });
    EXPECT_EQ(SelectXLSColor(TxlsColor::clrBlack), TxlsColor::clrSeaGreen);

    // x = 176 is 8 * 22, the right edge, and counts as column 8. In row 0 that gives index 8, the
    // first cell of the next row. At y = 100, row 4, it would give 4 * 8 + 8 = 40, so the answer
    // is held at 39, the last cell.
    for (const auto& [point, index] : {std::pair{QPoint(176, 5), 8}, {QPoint(0, 0), 0}, {QPoint(176, 100), 39}})
        EXPECT_EQ(TXlsPaletteBox::IndexAt(point), index) << point.x() << "," << point.y();
    EXPECT_EQ(TXlsPaletteBox::NameOf(35), "Liht Green");

    // The hint follows the mouse from cell to cell.
    TXlsPaletteBox palette;
    QTest::mouseMove(&palette, QPoint(3 * 22 + 10, 2 * 22 + 10));
    EXPECT_EQ(palette.toolTip(), "Sea Green");
    QTest::mouseMove(&palette, QPoint(176, 5));
    EXPECT_EQ(palette.toolTip(), "Dark Red");

    // A single click chooses the cell, and OK answers it.
    dialogs.Expect<TfmExportXLSColorEditor>([](TDriver& ui) {
        auto& palette = ui.Find<TXlsPaletteBox>("pbColors");
        // Column 1 of row 4 is 4 * 8 + 1 = 33.
        QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(1 * 22 + 10, 4 * 22 + 10));
        EXPECT_EQ(palette.Selected(), 33);
        ui.Click("bOk");
    });
    EXPECT_EQ(SelectXLSColor(TxlsColor::clrBlack), TxlsColor(33));
}

TEST(GalleryExportPages, XLSPage)
{
    TZundel4XLS writer;
    writer.FieldFormats.emplace_back().FieldName = "ID";
    // One style is needed for the picture of the styles tab, as the editors are hidden while that
    // list is empty.
    writer.StripStyles = {TxlsFormat{}};
    THostedXLSPage page(writer);
    SavePages(page.Window, "transfer-export-xls");
    // The dialog is created without being run, so no script has to answer it.
    const auto dialog = CreateForm<TfmExportXLSColorEditor>(TxlsColor::clrTeal, nullptr);
    SavePicture(*dialog, "transfer-export-xls-color");
}

TEST_F(XLSPage, ShowingTheOptionsAgainListsTheStripStylesOnce)
{
    writer.StripStyles = {TxlsFormat{}, TxlsFormat{}};
    THostedXLSPage page(writer);
    EXPECT_EQ(page.List("lstXLSStyles").Count(), 2);
    // As a loaded template shows its options again.
    writer.StripStyles.removeLast();
    // Loading again has to empty the list first. Appending would leave 2 + 1 = 3 nodes instead of
    // 1.
    page.Frame->LoadControls();
    EXPECT_EQ(page.List("lstXLSStyles").Count(), 1);
}

} // namespace
} // namespace quillon
