/*
 * Drives the option pages of the Excel, Word, RTF and OpenDocument writers by the names of their
 * controls, and checks what reaches the writers' options, the style files and the written
 * documents. A test sets up a writer, hosts a page on it and acts through the page's Ui. Edits
 * land in the writer's options directly, so they are read back there without a save step. Colour
 * pickers, file pickers and message boxes are answered by scripts, and an answer must be queued
 * before the click that asks for it. A writer is declared before its page, so that it outlives the
 * page working on it.
 */
#include "controls/support/dialog_script.h"
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "controls/support/picker_script.h"
#include "exportlib/support/export_test.h"
#include "foundation/ini_file.h"
#include "support/testing.h"
#include "transfer/export/pages/office_pages.h"
#include "transfer/support/hosted_page.h"

namespace quillon {
namespace {

using namespace test;

constexpr QSize PageSize(760, 420);

// Reads the captions from the list on the page and not from the writer, so a list that was not
// refreshed after an edit shows up.
QStringList Captions(const TTreeList& list)
{
    QStringList captions;
    for (const TTreeNode* node : list.Nodes())
        captions += node->Text();
    return captions;
}

class OfficePages : public TExportTest {};

// Follows strip styles all the way: added on the page, saved to a style file, written into a
// workbook and read back from it with openpyxl, which the Python used by the test must have.
TEST_F(OfficePages, StripStylesGoToTheirFileAndAlternateInTheWorkbook)
{
    TZundel4Xlsx writer;
    THostedPage<TExportXlsxPage> page(writer, PageSize);
    TDriver& ui = page.Ui;
    ui.OpenPage("tsXlsxStripStyles");
    TPickerScript pickers;
    for (const QColor& fill : {QColor(0xFF0000), QColor(0x00FF00)}) {
        // An added style takes the focus, so the clicks that follow colour the new style and leave
        // the earlier one as it is.
        ui.Click("tbtAddXlsxStyle").Click("chXlsxAllowBackground");
        pickers.AnswerColor(fill);
        ui.Click("bXlsxBackgroundColor");
    }
    ui.Set("rgXlsxStripType", "Row");
    EXPECT_EQ(Captions(page.Ui.Find<TTreeList>("tlXlsxStripStyles")), (QStringList{"STYLE_1", "STYLE_2"}));
    ASSERT_EQ(writer.XlsxOptions.StripStyleType, TMSStripStyleType::ssRow);

    // Old content of the file does not survive the save.
    TIniFile old(Path("strips.est"));
    old.WriteString("OLD", "Key", "1");
    old.UpdateFile();
    pickers.AnswerFile(Path("strips.est"));
    ui.Click("tbtSaveXlsxStyle");
    EXPECT_EQ(TIniFile(Path("strips.est")).Sections(), (QStringList{"XLSX_STRIP_STYLE_1", "XLSX_STRIP_STYLE_2"}));

    TMemoryDataSet rows{{{"N", ftInteger}}, Numbered(4)};
    Run(writer, rows, "out.xlsx");
    // Row 1 holds the header, so the four records are in rows 2 to 5. The slice drops the two
    // alpha digits from the colour. With two styles, records 1 and 3 are red and records 2 and 4
    // green.
    EXPECT_EQ(Python("import openpyxl\ns = openpyxl.load_workbook('out.xlsx').active\n"
                     "print(' '.join(s.cell(r, 1).fill.fgColor.rgb[2:] for r in range(2, 6)))"),
              "FF0000 00FF00 FF0000 00FF00");
}

TEST_F(OfficePages, DeletingAndMovingKeepTheCaptionsInOrder)
{
    TZundel4Docx writer;
    writer.DocxOptions.StripStylesList = {TDocxCellStyle{}, TDocxCellStyle{}, TDocxCellStyle{}};
    // The sizes 20, 21 and 22 mark the three styles. Captions cannot do that, since they are
    // numbered again after each change.
    for (int index = 0; index < 3; ++index)
        writer.DocxOptions.StripStylesList[index].Font.Size = 20 + index;
    THostedPage<TExportDocxPage> page(writer, PageSize);
    TTreeList& strips = page.Ui.Find<TTreeList>("tlDocxStripStyles");
    page.Ui.OpenPage("tsDocxStripStyles");

    strips.SetFocusedNode(strips.Node(1));
    page.Ui.Click("tbtDelDocxStyle");
    // The style of size 21 is gone and the one of size 22 has moved up to index 1. The focus stays
    // at that index, so the size box must now show 22.
    EXPECT_EQ(Captions(strips), (QStringList{"STYLE_1", "STYLE_2"}));
    EXPECT_EQ(strips.FocusedNode()->Index(), 1);
    EXPECT_EQ(page.Ui.Text("cbDocxFontSize"), "22");

    strips.SetFocusedNode(strips.Node(0));
    // The style of size 20 changes places with the one of size 22, and the focus goes with it to
    // index 1. The captions stay with their positions and do not travel with the styles.
    page.Ui.Click("tbtMoveDocxStyleDown");
    EXPECT_EQ(Captions(strips), (QStringList{"STYLE_1", "STYLE_2"}));
    EXPECT_EQ(strips.FocusedNode()->Index(), 1);
    EXPECT_EQ(writer.DocxOptions.StripStylesList[0].Font.Size, 22);
    EXPECT_EQ(writer.DocxOptions.StripStylesList[1].Font.Size, 20);
    // The states of the buttons are read only after Settle. The moved style is now the last of
    // two, so it can go up but not down.
    Settle();
    EXPECT_FALSE(page.Ui.IsEnabled("tbtMoveDocxStyleDown"));
    EXPECT_TRUE(page.Ui.IsEnabled("tbtMoveDocxStyleUp"));

    // and back up to the top of the list
    page.Ui.Click("tbtMoveDocxStyleUp");
    EXPECT_EQ(strips.FocusedNode()->Index(), 0);
    EXPECT_EQ(writer.DocxOptions.StripStylesList[0].Font.Size, 20);
    EXPECT_EQ(writer.DocxOptions.StripStylesList[1].Font.Size, 22);

    // Deleting the last style focuses the one that is last now.
    strips.SetFocusedNode(strips.Node(1));
    page.Ui.Click("tbtDelDocxStyle");
    EXPECT_EQ(Captions(strips), (QStringList{"STYLE_1"}));
    // The lines below use the focused node, so the test has to stop here if the list has lost its
    // focus.
    ASSERT_NE(strips.FocusedNode(), nullptr);
    EXPECT_EQ(strips.FocusedNode()->Index(), 0);
    EXPECT_EQ(page.Ui.Text("cbDocxFontSize"), "20");

    // A reset of a style brings back its font but keeps its highlighting.
    TDocxCellStyle& strip = writer.DocxOptions.StripStylesList[0];
    strip.UseHighlight = true;
    strip.HighlightColor = TMSHighlightColor::hcYellow;
    page.Ui.Click("bDocxResetItem");
    EXPECT_EQ(strip.Font.Size, TDocxCellStyle{}.Font.Size);
    EXPECT_TRUE(strip.UseHighlight);
    EXPECT_EQ(strip.HighlightColor, TMSHighlightColor::hcYellow);
}

TEST_F(OfficePages, TheDocumentBorderIsSetOnItsTab)
{
    TZundel4Docx writer;
    THostedPage<TExportDocxPage> page(writer, PageSize);
    page.Ui.OpenPage("tsDocxBorder");
    Settle();
    EXPECT_FALSE(page.Ui.IsEnabled("cbDocxBorderStyle"));
    EXPECT_FALSE(page.Ui.IsEnabled("cbDocxFont")); // no list of styles is active
    // The border has to be turned on first, because the box for its style is disabled until then,
    // as checked above.
    page.Ui.Click("cbDocxUseBorder").Set("cbDocxBorderStyle", "Double");
    TPickerScript pickers;
    // The colour is given as red, green, blue, so 0x0000FF is blue and has to arrive in the
    // options as clBlue.
    pickers.AnswerColor(QColor(0x0000FF));
    page.Ui.Click("bDocxBorderColor");
    EXPECT_TRUE(writer.DocxOptions.UseBorder);
    EXPECT_EQ(writer.DocxOptions.Border.Style, TDocxBorderStyle::dbsDouble);
    EXPECT_EQ(writer.DocxOptions.Border.Color, clBlue);
    page.Ui.Set("rgDocxPageOrientation", "Landscape");
    EXPECT_EQ(writer.DocxOptions.PageOrientation, TZundelPageOrientation::poLandscape);
}

TEST_F(OfficePages, TheStripsOfATextDocumentAreAddedMovedSavedDeletedResetAndLoaded)
{
    TZundel4ODT writer;
    THostedPage<TExportODTPage> page(writer, PageSize);
    TDriver& ui = page.Ui;
    TTreeList& strips = ui.Find<TTreeList>("tlODTStripStyles");
    ui.OpenPage("tsODTStripStyles");
    for (const char* size : {"14", "9"}) {
        ui.Click("tbtAddODTStyle");
        // The text goes to the style that was just added, so the list holds the sizes 14 and 9 in
        // this order.
        ui.Find<QComboBox>("cbODTFontSize").setCurrentText(size);
    }
    EXPECT_EQ(Captions(strips), (QStringList{"STYLE_1", "STYLE_2"}));
    strips.SetFocusedNode(strips.Node(0));
    // The style of size 14 goes to index 1 and keeps the focus. The delete further down therefore
    // removes this one and leaves the style of size 9.
    ui.Click("tbtMoveODTStyleDown");
    ASSERT_EQ(writer.ODTOptions.StripStylesList.size(), 2);
    EXPECT_EQ(writer.ODTOptions.StripStylesList[0].Font.Size, 9);
    EXPECT_EQ(writer.ODTOptions.StripStylesList[1].Font.Size, 14);
    EXPECT_EQ(strips.FocusedNode()->Index(), 1);
    // Saving through the frame takes the path directly, so no answer of a file picker is needed.
    page.Frame->SaveStyleFile(Path("strips.tst"));
    const TIniFile saved(Path("strips.tst"));
    EXPECT_EQ(saved.Sections(), (QStringList{"ODT_STYLE_1", "ODT_STYLE_2"}));
    // Sections are numbered by the position at the time of saving. After the move, size 14 belongs
    // to the second section.
    EXPECT_EQ(saved.ReadInteger("ODT_STYLE_2", "FontSize"), 14);

    ui.Click("tbtDelODTStyle");
    ASSERT_EQ(writer.ODTOptions.StripStylesList.size(), 1);
    EXPECT_EQ(writer.ODTOptions.StripStylesList[0].Font.Size, 9);
    // A reset of a text's strip forgets its highlighting too.
    writer.ODTOptions.StripStylesList[0].AllowHighlight = true;
    ui.Click("bODTResetItem");
    EXPECT_EQ(writer.ODTOptions.StripStylesList[0].Font.Size, TODTCellParagraphStyle{}.Font.Size);
    EXPECT_FALSE(writer.ODTOptions.StripStylesList[0].AllowHighlight);

    // The load replaces the list and does not add to it: one style was left before, and the two
    // from the file are there afterwards.
    page.Frame->LoadStyleFile(Path("strips.tst"));
    ASSERT_EQ(writer.ODTOptions.StripStylesList.size(), 2);
    EXPECT_EQ(writer.ODTOptions.StripStylesList[0].Font.Size, 9);
    EXPECT_EQ(writer.ODTOptions.StripStylesList[1].Font.Size, 14);
}

TEST_F(OfficePages, LoadingAStyleFileTakesItsSectionsInFileOrder)
{
    TIniFile file(Path("styles.sst"));
    // The section numbered 2 is written first on purpose of the check below, which expects its
    // size of 14 at index 0.
    file.WriteInteger("ODS_STYLE_2", "FontSize", 14);
    file.WriteInteger("OTHER", "FontSize", 30);
    file.WriteInteger("XLSX_STRIP_STYLE_1", "FontSize", 32); // a style of another format
    file.WriteInteger("ods_style_1", "FontSize", 9);
    file.WriteInteger("ODS_STYLE", "FontSize", 31); // too short for the prefix and a number? it is the prefix itself
    file.UpdateFile();
    TZundel4ODS writer;
    // A style that is in the list beforehand must go, or the load would leave three instead of
    // two.
    writer.ODSOptions.StripStylesList = {TODSCellParagraphStyle{}};
    THostedPage<TExportODSPage> page(writer, PageSize);
    page.Frame->LoadStyleFile(Path("styles.sst"));
    ASSERT_EQ(writer.ODSOptions.StripStylesList.size(), 2);
    // Of the five sections two count. The number in a name does not sort them, so 14 comes before
    // 9, and the prefix is matched without regard to case, so ods_style_1 is taken as well.
    EXPECT_EQ(writer.ODSOptions.StripStylesList[0].Font.Size, 14);
    EXPECT_EQ(writer.ODSOptions.StripStylesList[1].Font.Size, 9);
    // The captions are numbered from the positions in the list, not from the numbers in the file.
    EXPECT_EQ(Captions(page.Ui.Find<TTreeList>("tlODSStripStyles")), (QStringList{"STYLE_1", "STYLE_2"}));
}

TEST_F(OfficePages, ShowingAStyleChangesNothingAndEditsReachTheFocusedOne)
{
    TZundel4Xlsx writer;
    writer.XlsxOptions.CaptionRowStyle.Alignment = TMSCellAlignment::caCenter;
    writer.XlsxOptions.DataStyle.Alignment = TMSCellAlignment::caRight;
    // The copy is taken before the page exists, so it also reveals a change made merely by opening
    // the page.
    const TZundel4XlsxOptions before = writer.XlsxOptions;
    THostedPage<TExportXlsxPage> page(writer, PageSize);
    TTreeList& base = page.Ui.Find<TTreeList>("tlXlsxBaseStyles");
    // Node 1 stands for the caption row and node 2 for the data style. The two different
    // alignments set above prove which style the buttons show.
    base.SetFocusedNode(base.Node(1));
    EXPECT_TRUE(page.Ui.IsChecked("bXlsxFontHorizontalCenter"));
    base.SetFocusedNode(base.Node(2));
    EXPECT_TRUE(page.Ui.IsChecked("bXlsxFontHorizontalRight"));
    // Moving the focus fills the controls with the values of another style. That must not be taken
    // for an edit and written back into a style.
    EXPECT_EQ(writer.XlsxOptions.DataStyle.Alignment, before.DataStyle.Alignment);
    EXPECT_EQ(writer.XlsxOptions.HeaderStyle.Font.Size, before.HeaderStyle.Font.Size);

    page.Ui.Type("cbXlsxFontSize", "abc").Click("bXlsxFontBold");
    // The text "abc" is no number and leaves a size of 11 on this page. The RTF page ends at 10 in
    // such a case.
    EXPECT_EQ(writer.XlsxOptions.DataStyle.Font.Size, 11);
    EXPECT_TRUE(writer.XlsxOptions.DataStyle.Font.Style.Contains(TFontStyle::fsBold));
    EXPECT_FALSE(writer.XlsxOptions.CaptionRowStyle.Font.Style.Contains(TFontStyle::fsBold));

    page.Ui.Click("bXlsxResetItem");
    // The reset also undoes the alignment set before the page was opened, and the buttons have to
    // follow the style at once.
    EXPECT_EQ(writer.XlsxOptions.DataStyle.Alignment, TMSCellAlignment::caLeft);
    EXPECT_FALSE(page.Ui.IsChecked("bXlsxFontBold"));
}

TEST_F(OfficePages, FocusingAStripShowsItAndEditsReachIt)
{
    TZundel4Xlsx writer;
    writer.XlsxOptions.StripStylesList = {TXlsxCellStyle{}, TXlsxCellStyle{}, TXlsxCellStyle{}};
    for (int index = 0; index < 3; ++index)
        writer.XlsxOptions.StripStylesList[index].Font.Size = 20 + index;
    THostedPage<TExportXlsxPage> page(writer, PageSize);
    page.Ui.OpenPage("tsXlsxStripStyles");
    TTreeList& strips = page.Ui.Find<TTreeList>("tlXlsxStripStyles");
    // The order jumps forwards and backwards and ends at 1, so the click on bold after the loop
    // belongs to the middle strip.
    for (const int index : {2, 0, 1}) {
        SCOPED_TRACE(index);
        strips.SetFocusedNode(strips.Node(index));
        EXPECT_EQ(page.Ui.Text("cbXlsxFontSize"), QString::number(20 + index));
    }
    page.Ui.Click("bXlsxFontBold");
    // The outer strips are checked as well, since an edit that reached all styles or the wrong one
    // would otherwise go unnoticed.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(writer.XlsxOptions.StripStylesList[index].Font.Style.Contains(TFontStyle::fsBold), index == 1)
            << index;
}

TEST_F(OfficePages, EachStyleButtonSetsItsOwnStateAndClearsItAgain)
{
    using enum TFontStyle;
    TZundel4Xlsx writer;
    THostedPage<TExportXlsxPage> page(writer, PageSize);
    TTreeList& base = page.Ui.Find<TTreeList>("tlXlsxBaseStyles");
    base.SetFocusedNode(base.Node(2));
    // A reference, so the state read below is the writer's current one after each click and not a
    // copy from the start.
    const TXlsxCellStyle& data = writer.XlsxOptions.DataStyle;
    // What the style says, in the order of the buttons.
    const auto state = [&] {
        return QList<bool>{data.Font.Style.Contains(fsBold), data.Font.Style.Contains(fsItalic),
                           data.Font.Style.Contains(fsUnderline), bool(data.UseBackground), bool(data.UseBorder)};
    };
    // The order must match that of the values in state, because one index serves for both lists.
    const QStringList buttons{"bXlsxFontBold", "bXlsxFontItalic", "bXlsxFontUnderline", "chXlsxAllowBackground",
                              "chXlsxUseBorder"};
    for (int index = 0; index < buttons.size(); ++index) {
        SCOPED_TRACE(buttons[index].toStdString());
        const QList<bool> before = state();
        QList<bool> expected = before;
        // Just one entry is flipped and the whole list is compared, so a button that also changed
        // another property would fail. Starting from the present state lets a property be on or
        // off by default.
        expected[index] = !expected[index];
        page.Ui.Click(buttons[index]);
        EXPECT_EQ(state(), expected);
        page.Ui.Click(buttons[index]);
        EXPECT_EQ(state(), before);
    }
}

/// Clicks the highlight box of the page's data style twice: it turns the highlighting over and back, and the colour
/// may be chosen only while it is on.
template <class Page, class Writer>
void ToggleHighlight(Writer& writer, const bool& use, const QString& token, const QString& colour)
{
    SCOPED_TRACE(token.toStdString());
    THostedPage<Page> page(writer, PageSize);
    page.Window.show();
    // The names of the controls are put together from the token: "RTF" gives tlRTFBaseStyles and
    // chRTFAllowHighlight. The word template is needed because the type of page depends on a
    // template parameter.
    TTreeList& base = page.Ui.template Find<TTreeList>("tl" + token + "BaseStyles");
    base.SetFocusedNode(base.Node(2));
    // The parameter refers to the writer's own flag and changes with the clicks, so its starting
    // value has to be copied here.
    const bool before = use;
    EXPECT_EQ(page.Ui.IsChecked("ch" + token + "AllowHighlight"), before);
    // A flag that starts as false is expected to be true after the first click and false after the
    // second, so the writer is left as it was found.
    for (const bool expected : {!before, before}) {
        page.Ui.Click("ch" + token + "AllowHighlight");
        EXPECT_EQ(use, expected);
        EXPECT_EQ(page.Ui.IsEnabled(colour), expected);
    }
}

TEST_F(OfficePages, TheHighlightBoxSetsAndClearsTheHighlightingOfTheFocusedStyle)
{
    TZundel4Docx docx;
    // Word has a list of highlight colours, while RTF and ODT have a colour button. The flag goes
    // by different names too, so both are passed in by the caller.
    ToggleHighlight<TExportDocxPage>(docx, docx.DocxOptions.DataStyle.UseHighlight, "Docx", "cbDocxHighlight");
    TZundel4RTF rtf;
    ToggleHighlight<TExportRTFPage>(rtf, rtf.Options.DataStyle.AllowHighlight, "RTF", "bRTFHighlightColor");
    TZundel4ODT odt;
    ToggleHighlight<TExportODTPage>(odt, odt.ODTOptions.DataStyle.AllowHighlight, "ODT", "bODTHighlightColor");

    // The colour of the list is the one shown as the box is checked.
    THostedPage<TExportDocxPage> page(docx, PageSize);
    TTreeList& base = page.Ui.Find<TTreeList>("tlDocxBaseStyles");
    base.SetFocusedNode(base.Node(2));
    // ToggleHighlight left the flag as it was, so this click turns the highlighting on and the one
    // below turns it off.
    page.Ui.Click("chDocxAllowHighlight").Set("cbDocxHighlight", "hcGreen");
    EXPECT_EQ(docx.DocxOptions.DataStyle.HighlightColor, TMSHighlightColor::hcGreen);
    page.Ui.Click("chDocxAllowHighlight");
    EXPECT_FALSE(docx.DocxOptions.DataStyle.UseHighlight);
    // The header style was never focused here and must not have picked up the highlighting.
    EXPECT_FALSE(docx.DocxOptions.HeaderStyle.UseHighlight);
}

/// Picks the background and the highlight colour of the page's data style, each with its own colour.
template <class Page, class Writer, class Style>
void PickBothColours(Writer& writer, const Style& style, const QString& token)
{
    SCOPED_TRACE(token.toStdString());
    THostedPage<Page> page(writer, PageSize);
    page.Window.show();
    TTreeList& base = page.Ui.template Find<TTreeList>("tl" + token + "BaseStyles");
    base.SetFocusedNode(base.Node(2));
    for (const QString& box : {"ch" + token + "AllowBackground", "ch" + token + "AllowHighlight"}) {
        // A click on a checked box would turn it off. The data style of RTF, for one, starts with
        // its background allowed.
        if (!page.Ui.IsChecked(box))
            page.Ui.Click(box);
    }
    TPickerScript pickers;
    // Red and green are kept apart so that a button writing into the field of the other colour is
    // noticed.
    pickers.AnswerColor(QColor(0xFF0000));
    page.Ui.Click("b" + token + "BackgroundColor");
    pickers.AnswerColor(QColor(0x00FF00));
    page.Ui.Click("b" + token + "HighlightColor");
    EXPECT_EQ(style.BackgroundColor, TColor::FromQColor(QColor(0xFF0000)));
    EXPECT_EQ(style.HighlightColor, TColor::FromQColor(QColor(0x00FF00)));
}

TEST_F(OfficePages, TheBackgroundAndTheHighlightColourAreTwoColours)
{
    TZundel4RTF rtf;
    PickBothColours<TExportRTFPage>(rtf, rtf.Options.DataStyle, "RTF");
    TZundel4ODT odt;
    PickBothColours<TExportODTPage>(odt, odt.ODTOptions.DataStyle, "ODT");
}

TEST_F(OfficePages, BorderWidthsAreStoredWhenTheBoxIsLeftAndTheColourShowsOnlyWithABorder)
{
    TZundel4ODS ods;
    THostedPage<TExportODSPage> odsPage(ods, PageSize);
    // Tab makes the box lose the focus, and that is when the width is stored. No style was chosen,
    // so the edit goes to the header style.
    odsPage.Ui.OpenPage("tsODSBorder").Click("chODSUseBorder").Type("edODSBorderWidth", "7").Press("Tab");
    EXPECT_EQ(ods.ODSOptions.HeaderStyle.Border.BorderStyle, TODFBorderStyle::bsODFSolid);
    EXPECT_EQ(ods.ODSOptions.HeaderStyle.Border.BorderWidth, 7);
    odsPage.Ui.Type("edODSBorderWidth", "").Press("Tab");
    // An empty box does not mean zero: the width becomes the largest one allowed.
    EXPECT_EQ(ods.ODSOptions.HeaderStyle.Border.BorderWidth, TODFBorder::MaxWidth);
    // The box clears the border as it set it.
    odsPage.Ui.Click("chODSUseBorder");
    EXPECT_EQ(ods.ODSOptions.HeaderStyle.Border.BorderStyle, TODFBorderStyle::bsODFNone);

    // The border tab belongs to the base styles.
    odsPage.Ui.OpenPage("tsODSStripStyles");
    // The whole tab is hidden for strip styles and has to come back with the base styles.
    EXPECT_FALSE(odsPage.Ui.IsShown("tsODSBorder"));
    odsPage.Ui.OpenPage("tsODSBaseStyles");
    EXPECT_TRUE(odsPage.Ui.IsShown("tsODSBorder"));

    TZundel4ODT odt;
    THostedPage<TExportODTPage> odtPage(odt, PageSize);
    // The text document has a border from the start, so unlike on the ODS page the box for it is
    // not clicked first.
    odtPage.Ui.OpenPage("tsODTBorder").Type("edODTBorderWidth", "3").Press("Tab");
    EXPECT_EQ(odt.ODTOptions.Border.BorderWidth, 3);
    // The colour shows only while there is a border, and is kept when there is none.
    const auto shown = [&] { return odtPage.Ui.Find<TSwatchButton>("bODTBorderColor").Color(); };
    // The clicks below turn the border over, so what they mean depends on starting with a border.
    // Without one the test stops here.
    ASSERT_EQ(odt.ODTOptions.Border.BorderStyle, TODFBorderStyle::bsODFSolid);
    EXPECT_EQ(shown(), odt.ODTOptions.Border.BorderColor);
    odtPage.Ui.Click("chODTUseBorder");
    // Only the button shows no colour now; the stored one is kept, as the end of this part checks.
    EXPECT_EQ(shown(), clNone);
    // This brings the border back, so that the picked colour can be seen on the button as well as
    // in the options.
    odtPage.Ui.Click("chODTUseBorder");
    TPickerScript pickers;
    pickers.AnswerColor(QColor(0x0000FF));
    odtPage.Ui.Click("bODTBorderColor");
    EXPECT_EQ(odt.ODTOptions.Border.BorderColor, clBlue);
    EXPECT_EQ(shown(), clBlue);
    odtPage.Ui.Click("chODTUseBorder");
    EXPECT_EQ(odt.ODTOptions.Border.BorderStyle, TODFBorderStyle::bsODFNone);
    EXPECT_EQ(shown(), clNone);
    // The border is gone and the button shows no colour, yet the blue picked before is still
    // stored for the next time.
    EXPECT_EQ(odt.ODTOptions.Border.BorderColor, clBlue);
    Settle();
    EXPECT_FALSE(odtPage.Ui.IsEnabled("cbODTFont")); // no style list is active here
}

TEST_F(OfficePages, TheBorderWidthBoxesTakeThreeDigitsAndNothingElse)
{
    TZundel4ODS ods;
    THostedPage<TExportODSPage> odsPage(ods, PageSize);
    odsPage.Ui.OpenPage("tsODSBorder").Click("chODSUseBorder");
    TZundel4ODT odt;
    THostedPage<TExportODTPage> odtPage(odt, PageSize);
    odtPage.Ui.OpenPage("tsODTBorder");

    // typed, what the box shows before it is left, and the width stored on leaving it
    const struct {
        QString typed, shown;
        int stored;
    } cases[] = {
        {"007", "007", 7}, {"010", "010", 10}, {"123", "123", TODFBorder::MaxWidth}, {"4x", "4", 4}, {"a2", "2", 2},
    };
    // Leading zeros are plain decimal, so "010" is 10 and not 8. Letters are dropped while typing:
    // "4x" shows 4 and "a2" shows 2. The text "123" stays in the box as typed, but the largest
    // width is stored for it. Both pages have to agree on every case.
    for (const auto& [typed, shown, stored] : cases) {
        odsPage.Ui.Type("edODSBorderWidth", typed);
        EXPECT_EQ(odsPage.Ui.Text("edODSBorderWidth"), shown) << typed;
        odsPage.Ui.Press("Tab");
        EXPECT_EQ(ods.ODSOptions.HeaderStyle.Border.BorderWidth, stored) << typed;

        odtPage.Ui.Type("edODTBorderWidth", typed);
        EXPECT_EQ(odtPage.Ui.Text("edODTBorderWidth"), shown) << typed;
        odtPage.Ui.Press("Tab");
        EXPECT_EQ(odt.ODTOptions.Border.BorderWidth, stored) << typed;
    }
}

TEST_F(OfficePages, RTFStylesResetAndLoadByTheirOwnRules)
{
    TZundel4RTF writer;
    writer.Options.PageOrientation = TZundelPageOrientation::poLandscape;
    THostedPage<TExportRTFPage> page(writer, PageSize);
    // The page takes its first state from the writer: landscape is the second choice of the group,
    // at index 1.
    EXPECT_EQ(page.Ui.Value("rgRTFPageOrientation").toInt(), 1);
    TTreeList& base = page.Ui.Find<TTreeList>("tlRTFBaseStyles");
    base.SetFocusedNode(base.Node(2));
    // The data style starts with a background, so this click turns it off. The header style must
    // keep its own.
    page.Ui.Click("chRTFAllowBackground").Click("bRTFFontRight");
    EXPECT_FALSE(writer.Options.DataStyle.AllowBackground);
    EXPECT_TRUE(writer.Options.HeaderStyle.AllowBackground);
    EXPECT_EQ(writer.Options.DataStyle.Alignment, TrtfTextAlignment::talRight);
    page.Ui.Click("bRTFFontLeft");
    EXPECT_EQ(writer.Options.DataStyle.Alignment, TrtfTextAlignment::talLeft);

    // The caption style is overwritten and two sizes are changed, so that the reset has something
    // to undo in several styles.
    writer.Options.CaptionStyle = TrtfStyle{};
    writer.Options.HeaderStyle.Font.Size = 30;
    writer.Options.FooterStyle.Font.Size = 30;
    TDialogScript dialogs;
    dialogs.ExpectMessage("This will reset all formats in the selected list. Continue?", ModalResult::Yes);
    page.Ui.Click("bRTFResetAll");
    // The caption style goes back to bold and centred text, whereas the sizes of the header and
    // the footer are compared with those of a newly made style.
    EXPECT_TRUE(writer.Options.CaptionStyle.Font.Style.Contains(TFontStyle::fsBold));
    EXPECT_EQ(writer.Options.CaptionStyle.Alignment, TrtfTextAlignment::talCenter);
    EXPECT_EQ(writer.Options.HeaderStyle.Font.Size, TrtfStyle{}.Font.Size);
    EXPECT_EQ(writer.Options.FooterStyle.Font.Size, TrtfStyle{}.Font.Size);
    // The background that was clicked off above is back too, so the reset covers the data style as
    // well.
    EXPECT_TRUE(writer.Options.DataStyle.AllowBackground);

    TIniFile file(Path("styles.rst"));
    // RTF sections and captions are numbered from 0, while those of the other formats in these
    // tests start at 1.
    file.WriteInteger("RTF_STYLE_0", "FontSize", 17);
    file.WriteInteger("RTF_STYLE_1", "FontSize", 19);
    file.UpdateFile();
    page.Frame->LoadStyleFile(Path("styles.rst"));
    EXPECT_EQ(Captions(page.Ui.Find<TTreeList>("tlRTFStripStyles")), (QStringList{"STYLE_0", "STYLE_1"}));
    page.Ui.OpenPage("tsRTFStripStyles").Set("rgRTFStripType", "Col");
    const std::string document = Run(writer, People, "out.rtf");
    // RTF gives font sizes in half points, so 17 becomes \fs34 and 19 becomes \fs38. Finding both
    // shows that each of the two loaded strips was used in the document.
    EXPECT_NE(document.find("\\fs34"), std::string::npos);
    EXPECT_NE(document.find("\\fs38"), std::string::npos);
    page.Frame->SaveStyleFile(Path("saved.rst"));
    EXPECT_EQ(TIniFile(Path("saved.rst")).Sections(), (QStringList{"RTF_STYLE_0", "RTF_STYLE_1"}));
}

TEST_F(OfficePages, AnRTFFontSizeThatIsNoNumberIsTen)
{
    TZundel4RTF writer;
    writer.Options.DataStyle.Font.Size = 30;
    THostedPage<TExportRTFPage> page(writer, PageSize);
    TTreeList& base = page.Ui.Find<TTreeList>("tlRTFBaseStyles");
    base.SetFocusedNode(base.Node(2));
    auto& size = page.Ui.Find<QComboBox>("cbRTFFontSize");
    size.setCurrentText("14");
    EXPECT_EQ(writer.Options.DataStyle.Font.Size, 14);
    // The result is a fixed 10, neither the 14 entered last nor the 30 the style had at the start.
    size.setCurrentText("big");
    EXPECT_EQ(writer.Options.DataStyle.Font.Size, 10);
}

TEST_F(OfficePages, TheSheetAndTableNamesAreTakenAsTyped)
{
    TZundel4ODS ods;
    THostedPage<TExportODSPage> odsPage(ods, PageSize);
    odsPage.Ui.Type("edODSSheetName", " Sales 2024 ");
    // The blanks at both ends are kept, and the name is stored without the box being left first.
    EXPECT_EQ(ods.SheetName, " Sales 2024 ");
    TZundel4ODT odt;
    THostedPage<TExportODTPage> odtPage(odt, PageSize);
    odtPage.Ui.Type("edODTTableName", "Staff ");
    EXPECT_EQ(odt.TableName, "Staff ");
}

TEST_F(OfficePages, AResetOfAllThatIsNotConfirmedKeepsEveryStyle)
{
    TZundel4RTF writer;
    writer.Options.HeaderStyle.Font.Size = 30;
    writer.Options.FooterStyle.Font.Size = 31;
    THostedPage<TExportRTFPage> page(writer, PageSize);
    TTreeList& base = page.Ui.Find<TTreeList>("tlRTFBaseStyles");
    base.SetFocusedNode(base.Node(0));
    TDialogScript dialogs;
    // The answer No has to stop the reset for the whole list, so a style without the focus is
    // checked along with the focused one. The sizes 30 and 31 differ so that the two cannot be
    // mixed up.
    dialogs.ExpectMessage("This will reset all formats in the selected list. Continue?", ModalResult::No);
    page.Ui.Click("bRTFResetAll");
    EXPECT_EQ(writer.Options.HeaderStyle.Font.Size, 30);
    EXPECT_EQ(writer.Options.FooterStyle.Font.Size, 31);
}

/// The alignment buttons of a shown page as they read from left to right, by the end of their names.
template <class Page, class Writer>
QStringList AlignmentRow(Writer& writer, const QString& prefix)
{
    THostedPage<Page> page(writer, PageSize);
    // The window is shown so that the layout has placed the buttons before their positions are
    // read.
    page.Window.show();
    QList<std::pair<int, QString>> row;
    // A button that a page does not have is left out of the row, so the same helper serves pages
    // with three and with four buttons. Positions are taken relative to the window, which makes
    // them comparable whatever the parents of the buttons are.
    for (const QString& way : {"Left", "Center", "Right", "Fill"})
        if (const auto* button = page.Window.template findChild<QAbstractButton*>(prefix + way))
            row.append({button->mapTo(&page.Window, QPoint()).x(), way});
    // Pairs sort by their first member, so the x position decides and the name matters only for
    // equal positions.
    std::ranges::sort(row);
    QStringList ways;
    for (const auto& [x, way] : row)
        ways += way;
    return ways;
}

TEST_F(OfficePages, TheAlignmentButtonsReadLeftCentreRightThenJustified)
{
    TZundel4Xlsx xlsx;
    // The workbook page has no button ending in Fill under this prefix, so its row has three
    // entries.
    EXPECT_EQ(AlignmentRow<TExportXlsxPage>(xlsx, "bXlsxFontHorizontal"), (QStringList{"Left", "Center", "Right"}));
    TZundel4Docx docx;
    EXPECT_EQ(AlignmentRow<TExportDocxPage>(docx, "bDocxFont"), (QStringList{"Left", "Center", "Right", "Fill"}));
    TZundel4ODS ods;
    EXPECT_EQ(AlignmentRow<TExportODSPage>(ods, "bODSFont"), (QStringList{"Left", "Center", "Right", "Fill"}));
    TZundel4RTF rtf;
    EXPECT_EQ(AlignmentRow<TExportRTFPage>(rtf, "bRTFFont"), (QStringList{"Left", "Center", "Right", "Fill"}));
    TZundel4ODT odt;
    EXPECT_EQ(AlignmentRow<TExportODTPage>(odt, "bODTFont"), (QStringList{"Left", "Center", "Right", "Fill"}));
}

TEST_F(OfficePages, EachPageKeepsItsOwnRulesForTabsSizesAndAnEmptyList)
{
    // The text pages take digits only in their size box; the workbook page takes what it is given.
    TZundel4ODS ods;
    // Two strips are needed further down, where the focus is moved to the second one before the
    // tab is left.
    ods.ODSOptions.StripStylesList = {TODSCellParagraphStyle{}, TODSCellParagraphStyle{}};
    THostedPage<TExportODSPage> odsPage(ods, PageSize);
    odsPage.Window.show();
    // The letter is dropped and the digits 1 and 4 remain, which gives 14.
    odsPage.Ui.Type("cbODSFontSize", "1x4");
    EXPECT_EQ(ods.ODSOptions.HeaderStyle.Font.Size, 14);
    TZundel4Xlsx xlsx;
    THostedPage<TExportXlsxPage> xlsxPage(xlsx, PageSize);
    xlsxPage.Window.show();
    xlsxPage.Ui.Type("cbXlsxFontSize", "1x4");
    // Here the text stays "1x4" as a whole, which is no number, so the size is 11.
    EXPECT_EQ(xlsx.XlsxOptions.HeaderStyle.Font.Size, 11);

    // Coming to a tab again starts at its first style.
    TTreeList& strips = odsPage.Ui.Find<TTreeList>("tlODSStripStyles");
    odsPage.Ui.OpenPage("tsODSStripStyles");
    strips.SetFocusedNode(strips.Node(1));
    // Leaving the tab and coming back must move the focus from index 1 to 0. The list itself has
    // to hold the keyboard focus then.
    odsPage.Ui.OpenPage("tsODSBaseStyles").OpenPage("tsODSStripStyles");
    EXPECT_EQ(strips.FocusedNode()->Index(), 0);
    EXPECT_EQ(odsPage.Ui.FocusedName(), "tlODSStripStyles");

    // The RTF editors go away with the last strip style.
    TZundel4RTF rtf;
    // With a single strip, one click on delete empties the list, which is the case that hides the
    // editors.
    rtf.Options.StripStyles = {TrtfStyle{}};
    THostedPage<TExportRTFPage> rtfPage(rtf, PageSize);
    rtfPage.Window.show();
    rtfPage.Ui.OpenPage("tsRTFStripStyles");
    EXPECT_TRUE(rtfPage.Ui.IsShown("paRTFStyle"));
    rtfPage.Ui.Click("tbtDelRTFStyle");
    EXPECT_FALSE(rtfPage.Ui.IsShown("paRTFStyle"));
    // Adding to the empty list must bring the editors back, not only create the style.
    rtfPage.Ui.Click("tbtAddRTFStyle");
    EXPECT_TRUE(rtfPage.Ui.IsShown("paRTFStyle"));
}

TEST(GalleryExportPages, OfficeStylePages)
{
    TZundel4Xlsx xlsx;
    TZundel4Docx docx;
    TZundel4ODS ods;
    TZundel4ODT odt;
    // Only the workbook writer is given a strip style; the others keep the options they start
    // with. The test has no expectations of its own and hands the window of each page to SavePages
    // under a name for its format.
    xlsx.XlsxOptions.StripStylesList = {TXlsxCellStyle{}};
    THostedPage<TExportXlsxPage> xlsxPage(xlsx, PageSize);
    SavePages(xlsxPage.Window, "transfer-export-xlsx");
    THostedPage<TExportDocxPage> docxPage(docx, PageSize);
    SavePages(docxPage.Window, "transfer-export-docx");
    THostedPage<TExportODSPage> odsPage(ods, PageSize);
    SavePages(odsPage.Window, "transfer-export-ods");
    THostedPage<TExportODTPage> odtPage(odt, PageSize);
    SavePages(odtPage.Window, "transfer-export-odt");
    TZundel4RTF rtf;
    THostedPage<TExportRTFPage> rtfPage(rtf, PageSize);
    SavePages(rtfPage.Window, "transfer-export-rtf");
}

TEST_F(OfficePages, TheBorderColourShowsOnlyWhileTheDocumentHasABorder)
{
    TZundel4Docx writer;
    // The colour is set while the border is still off, so the first click below has to show a
    // stored colour that was never picked on the page.
    writer.DocxOptions.Border.Color = clRed;
    THostedPage<TExportDocxPage> page(writer, PageSize);
    page.Ui.OpenPage("tsDocxBorder");
    const auto& swatch = page.Ui.Find<TSwatchButton>("bDocxBorderColor");
    page.Ui.Click("cbDocxUseBorder");
    EXPECT_EQ(swatch.Color(), TColor(clRed));
    page.Ui.Click("cbDocxUseBorder");
    EXPECT_FALSE(writer.DocxOptions.UseBorder);
    // The button is emptied along with the border. As a reference, swatch shows the current state
    // after each click.
    EXPECT_EQ(swatch.Color(), TColor(clNone));
}

} // namespace
} // namespace quillon
