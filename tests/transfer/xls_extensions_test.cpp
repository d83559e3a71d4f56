/*
 * Drives the page that edits a workbook's hyperlinks, notes, cells, merged ranges and charts, and
 * checks that what is typed and clicked there lands in a TZundel4XLS writer. THostedExtensions
 * puts the page in a window; a test then focuses a node of its tree, works boxes and buttons by
 * object name, and reads back the writer, the captions and the enabled states. Page and test share
 * one writer, so an edit can be checked without a save step. Boxes act on the item whose node is
 * focused, so the focus has to be right before typing. Two tests go further, through an exported
 * workbook read by xlrd and through a saved template.
 */
#include "controls/support/dialog_script.h"
#include "controls/support/driver.h"
#include "controls/support/gallery.h"
#include "exportlib/support/export_test.h"
#include "support/testing.h"
#include "transfer/export/export_engine.h"
#include "transfer/export/export_template_file.h"
#include "transfer/export/pages/page_kit.h"
#include "transfer/export/pages/xls_color_dialog.h"
#include "transfer/export/pages/xls_extensions_page.h"

namespace quillon {
namespace {

using namespace test;
using Page = TExportXLSExtensionsPage;

// Hosts the page in a window of fixed size. The writer comes in by reference and has to outlive
// this object, which holds because it is a member of the fixture or a local declared before the
// page. The QWidget member makes the struct impossible to copy or move.
struct THostedExtensions {
    explicit THostedExtensions(TZundel4XLS& writer) : Frame(CreateFrame<Page>(writer, &Window))
    {
        Lay(&Window, Flush{Frame});
        Window.resize(760, 420);
    }

    TTreeList& Tree() const { return *Frame->Tree(); }
    void Focus(TTreeNode* node) { Tree().SetFocusedNode(node); }
    // Answers an empty string when no node is focused, so a comparison fails with both texts
    // printed instead of crashing on a null node.
    QString Focused() const { return Tree().FocusedNode() ? Tree().FocusedNode()->Text() : QString(); }
    // Lists the captions in tree order. The list must exist: Root answers null for charts until
    // SetChartColumns has supplied columns, and the pointer is followed here without a check.
    QStringList Children(Page::NodeKind kind) const
    {
        QStringList captions;
        for (const TTreeNode* node : Frame->Root(kind)->Children())
            captions += node->Text();
        return captions;
    }

    // Members are initialised in the order they are declared. The frame is created with the
    // address of Window and Ui is built from it, so Window has to come first. Frame is a plain
    // pointer that nothing here deletes.
    QWidget Window;
    Page* Frame;
    TDriver Ui{Window};
};

// The writer belongs to the fixture, so each test starts with a fresh one, and it is destroyed
// only after the pages local to the test body.
class XLSExtensions : public TExportTest {
protected:
    /// The page over two notes, the first of them focused and the tab of its format open.
    std::unique_ptr<THostedExtensions> OpenFirstOfTwoNotes(const QString& tab)
    {
        // Both notes go in before the page is built, so the tree already has them when Child(0) is
        // asked for. The page is returned in a unique_ptr because a named local of this type could
        // not be moved out by value.
        writer.Notes.Add();
        writer.Notes.Add();
        auto page = std::make_unique<THostedExtensions>(writer);
        page->Focus(page->Frame->Root(Page::kNote)->Child(0));
        page->Ui.OpenPage(tab);
        return page;
    }

    TZundel4XLS writer;
};

// Carries a hyperlink, a note, a merged range and a cell from the boxes to a real file. Adding
// while a list's root is focused moves the focus to the new item, which is why its boxes can be
// typed into straight after the click.
TEST_F(XLSExtensions, AHyperlinkANoteAndAMergedRangeReachTheWorkbook)
{
    THostedExtensions page(writer);
    page.Focus(page.Frame->Root(Page::kHyperlink));
    page.Ui.Click("tbtAddXLSExtension");
    EXPECT_EQ(page.Focused(), "Hyperlink_1");
    page.Ui.Type("edXLSHyperlinkRow", "4")
        .Type("edXLSHyperlinkCol", "1")
        .Type("edXLSHyperlinkTarget", "https://example.org/");
    page.Focus(page.Frame->Root(Page::kNote));
    page.Ui.Click("tbtAddXLSExtension").Type("edXLSNoteRow", "1").Type("edXLSNoteCol", "2");
    page.Ui.Find<QPlainTextEdit>("mmXLSNoteLines").setPlainText("Checked");
    page.Focus(page.Frame->Root(Page::kMergedCells));
    page.Ui.Click("tbtAddXLSExtension");
    for (const auto& [edit, value] : {std::pair{"edXLSMergedCellsFirstCol", "1"},
                                      {"edXLSMergedCellsFirstRow", "5"},
                                      {"edXLSMergedCellsLastCol", "2"},
                                      {"edXLSMergedCellsLastRow", "5"}})
        page.Ui.Type(edit, value).Press("Tab");
    EXPECT_EQ(page.Children(Page::kHyperlink), QStringList{"Hyperlink_1"});
    EXPECT_EQ(page.Children(Page::kNote), QStringList{"Note_1"});
    EXPECT_EQ(page.Children(Page::kMergedCells), QStringList{"Merged Cells 1"});
    page.Focus(page.Frame->Root(Page::kCell));
    page.Ui.Click("tbtAddXLSExtension").Type("edXLSCellCol", "3").Press("Tab").Type("edXLSCellRow", "6").Press("Tab");
    page.Ui.Set("cbXLSCellType", "Numeric").Type("edXLSCellValue", "42");

    Run(writer, People, "out");
    // The boxes count rows and columns from 1 and xlrd counts from 0, so row 4, column 1 comes
    // back as (3, 0). xlrd gives a merged range as first row, row past the last, first column,
    // column past the last: columns 1 to 2 of row 5 read as (4, 5, 0, 2). Cell type 2 is a number.
    // Without formatting_info=True xlrd would leave merged_cells empty.
    EXPECT_EQ(Python("import xlrd\nb = xlrd.open_workbook('out', formatting_info=True)\ns = b.sheet_by_index(0)\n"
                     "print([(l.frowx, l.fcolx, l.url_or_path, l.desc) for l in s.hyperlink_list])\n"
                     "print({k: n.text for k, n in s.cell_note_map.items()})\nprint(s.merged_cells)\n"
                     "print(s.cell(5, 2).ctype, s.cell_value(5, 2))"),
              "[(3, 0, 'https://example.org/', 'Hyperlink_1')]\n{(0, 1): 'Checked'}\n[(4, 5, 0, 2)]\n2 42.0");
}

TEST_F(XLSExtensions, ATemplateBringsTheSameNodesBack)
{
    TExportEngine engine;
    engine.ExportType = TAllowedExport::aeXLS;
    {
        // This page is gone before the template is saved, so the file can hold only what had
        // already reached engine.XLS.
        THostedExtensions page(engine.XLS);
        for (const Page::NodeKind kind : {Page::kHyperlink, Page::kNote, Page::kMergedCells}) {
            page.Focus(page.Frame->Root(kind));
            page.Ui.Click("tbtAddXLSExtension");
        }
        // Reaches the merged range because kMergedCells comes last in the loop and its new item
        // still has the focus. Reordering the kinds would break this line.
        page.Ui.Type("edXLSMergedCellsLastCol", "2").Press("Tab");
    }
    SaveExportTemplate(engine, Path("extras.exp"));

    TExportEngine loaded;
    LoadExportTemplate(loaded, Path("extras.exp"));
    // Built after the load, so its tree is filled from what the template brought. The captions
    // would look the same with lost values, which is why LastCol is compared as well.
    THostedExtensions page(loaded.XLS);
    EXPECT_EQ(page.Children(Page::kHyperlink), QStringList{"Hyperlink_1"});
    EXPECT_EQ(page.Children(Page::kNote), QStringList{"Note_1"});
    EXPECT_EQ(page.Children(Page::kMergedCells), QStringList{"Merged Cells 1"});
    EXPECT_EQ(loaded.XLS.MergedCells[0].LastCol, 2);
}

// A new hyperlink takes the lowest number that no title uses: beside Hyperlink_1 and Hyperlink_3
// it becomes Hyperlink_2, and the next one Hyperlink_4. It is still appended, so Hyperlink_2
// stands at index 2, after Hyperlink_3.
TEST_F(XLSExtensions, NewItemsTakeTheFirstFreeNumberAndFocusFollowsTheParent)
{
    writer.Hyperlinks.Add().Title = "Hyperlink_1";
    writer.Hyperlinks.Add().Title = "Hyperlink_3";
    THostedExtensions page(writer);
    page.Focus(page.Frame->Root(Page::kHyperlink));
    page.Ui.Click("tbtAddXLSExtension");
    EXPECT_EQ(page.Focused(), "Hyperlink_2");
    EXPECT_EQ(writer.Hyperlinks[2].Title, "Hyperlink_2");
    // A new link starts with the hyperlink format from the writer's options, not with a blank one.
    EXPECT_EQ(writer.Hyperlinks[2].Format, writer.Options.HyperlinkFormat);

    page.Focus(page.Frame->Root(Page::kHyperlink)->Child(0));
    // With an item focused instead of the root, adding leaves the focus where it was. The new
    // Hyperlink_4 shows only in the list of captions, and the title typed below goes to the item
    // at index 0.
    page.Ui.Click("tbtAddXLSExtension");
    EXPECT_EQ(page.Focused(), "Hyperlink_1");
    EXPECT_EQ(page.Children(Page::kHyperlink),
              (QStringList{"Hyperlink_1", "Hyperlink_3", "Hyperlink_2", "Hyperlink_4"}));

    page.Ui.Type("edXLSHyperlinkTitle", "Home");
    EXPECT_EQ(page.Focused(), "Home");
    EXPECT_EQ(writer.Hyperlinks[0].Title, "Home");
    // A link without a title is captioned by its place in the list.
    page.Focus(page.Frame->Root(Page::kHyperlink)->Child(1));
    page.Ui.Type("edXLSHyperlinkTitle", "");
    // The item is at index 1 and captions count from 1, hence Hyperlink_2. The item at index 2 has
    // that text as its real title, so two nodes now share a caption: captions do not identify an
    // item.
    EXPECT_EQ(page.Focused(), "Hyperlink_2");
}

TEST_F(XLSExtensions, EachListNamesWhatItsButtonsAddAndDeleteAndShowsItsPage)
{
    // The loop below takes root->Child(0), so each of the four lists needs an item. Charts are
    // left out, as their root is null while no columns are set.
    writer.Hyperlinks.Add().Title = "Hyperlink_1";
    writer.Notes.Add();
    writer.Cells.Add();
    writer.MergedCells.Add();
    THostedExtensions page(writer);
    for (const auto& [kind, caption, add, remove, sheet] :
         {std::tuple{Page::kHyperlink, "Hyperlinks", "Add hyperlink", "Delete hyperlink", "tshXLSHyperlinks"},
          {Page::kNote, "Notes", "Add note", "Delete note", "tshXLSNotes"},
          {Page::kCell, "Cells", "Add cell", "Delete cell", "tshXLSCells"},
          {Page::kMergedCells, "Merged Cells", "Add merged cells", "Delete merged cells", "tshXLSMergedCells"}}) {
        SCOPED_TRACE(caption);
        TTreeNode* root = page.Frame->Root(kind);
        // An ASSERT here, and again for ActivePage below, because the lines after them follow the
        // pointer; a null would end the whole run instead of failing this test.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Text(), caption);
        // The list itself and an item of it alike; only an item can be deleted.
        for (TTreeNode* node : {root, root->Child(0)}) {
            page.Focus(node);
            EXPECT_EQ(page.Ui.Find("tbtAddXLSExtension").toolTip(), add);
            EXPECT_EQ(page.Ui.Find("tbtDelXLSExtension").toolTip(), remove);
            EXPECT_EQ(page.Ui.IsEnabled("tbtDelXLSExtension"), node != root);
            ASSERT_NE(page.Ui.Find<TPageControl>("pcXLSExtensions").ActivePage(), nullptr);
            EXPECT_EQ(page.Ui.Find<TPageControl>("pcXLSExtensions").ActivePage()->objectName(), sheet);
        }
    }
}

TEST_F(XLSExtensions, DeletingFocusesANeighbourOrTheRoot)
{
    for (int count = 0; count < 3; ++count)
        writer.Notes.Add();
    writer.MergedCells.Add();
    writer.MergedCells.Add();
    writer.MergedCells.Add();
    THostedExtensions page(writer);
    EXPECT_EQ(page.Children(Page::kMergedCells), (QStringList{"Merged Cells 1", "Merged Cells 2", "Merged Cells 3"}));
    EXPECT_EQ(page.Focused(), "Note_1"); // there is no hyperlink
    // Works backwards from the end of the list: without Note_3 the focus goes to Note_2, then to
    // Note_1, and once the last note is gone to the root, captioned Notes.
    page.Focus(page.Frame->Root(Page::kNote)->Child(2));
    page.Ui.Click("tbtDelXLSExtension");
    EXPECT_EQ(page.Focused(), "Note_2");
    page.Ui.Click("tbtDelXLSExtension").Click("tbtDelXLSExtension");
    EXPECT_EQ(page.Focused(), "Notes");
    EXPECT_TRUE(writer.Notes.IsEmpty());
    // With the root focused there is no item, so neither the Delete button nor the boxes of a note
    // may stay usable. These states are read after Settle, while the focus and the list are
    // checked straight after the clicks.
    Settle();
    EXPECT_FALSE(page.Ui.IsEnabled("tbtDelXLSExtension"));
    EXPECT_FALSE(page.Ui.IsEnabled("edXLSNoteRow"));
}

TEST_F(XLSExtensions, DeletingAMiddleNodeFocusesTheOneThatTakesItsPlace)
{
    for (int count = 0; count < 3; ++count)
        writer.Notes.Add();
    THostedExtensions page(writer);
    page.Focus(page.Frame->Root(Page::kNote)->Child(1));
    ASSERT_EQ(page.Focused(), "Note_2");
    page.Ui.Click("tbtDelXLSExtension");
    // The node that moves up keeps its caption: it now stands at index 1 but still reads Note_3.
    EXPECT_EQ(page.Focused(), "Note_3");
}

TEST_F(XLSExtensions, DeletingTheMiddleItemOfAListLeavesTheFirstAndTheLast)
{
    // Each item carries a mark from 1 to 3, in its row or, for charts and series, in its title.
    // The marks tell which record left the writer, which a caption or a count would not prove.
    for (int i = 1; i <= 3; ++i) {
        writer.Hyperlinks.Add().Row = quint16(i);
        writer.Notes.Add().Row = quint16(i);
        writer.Cells.Add().Row = quint16(i);
        writer.MergedCells.Add().FirstRow = quint16(i);
        writer.Charts.Add().Title = QString::number(i);
    }
    for (int i = 1; i <= 3; ++i)
        writer.Charts[0].Series.Add().Title = QString::number(i);
    THostedExtensions page(writer);
    // Gives the page its chart list, which the focus calls below depend on. One column is enough
    // for that.
    page.Frame->SetChartColumns({"NAME"});
    // Writes each remaining item as kind:mark, read from the writer and not from the tree. With
    // the middle item of each list gone, the hyperlinks give 0:1 0:3 and the series 5:1 5:3.
    const auto left = [&] {
        QStringList items;
        for (int i = 0; i < writer.Hyperlinks.Count(); ++i)
            items += Format("0:%d", writer.Hyperlinks[i].Row);
        for (int i = 0; i < writer.Notes.Count(); ++i)
            items += Format("1:%d", writer.Notes[i].Row);
        for (int i = 0; i < writer.Cells.Count(); ++i)
            items += Format("2:%d", writer.Cells[i].Row);
        for (int i = 0; i < writer.MergedCells.Count(); ++i)
            items += Format("3:%d", writer.MergedCells[i].FirstRow);
        for (int i = 0; i < writer.Charts.Count(); ++i)
            items += "4:" + writer.Charts[i].Title;
        for (int i = 0; i < writer.Charts[0].Series.Count(); ++i)
            items += "5:" + writer.Charts[0].Series[i].Title;
        return items.join(' ');
    };
    // A chart's series go first, as a deleted chart takes them along.
    page.Focus(page.Frame->Root(Page::kChart)->Child(0)->Child(0)->Child(1));
    // The path above leads from the chart root to the first chart, to its folder of series, to the
    // second series.
    page.Ui.Click("tbtDelXLSExtension");
    // Index 1 is the second chart, so Charts[0] stays in place and its series can still be read at
    // the end.
    for (const Page::NodeKind kind : {Page::kHyperlink, Page::kNote, Page::kCell, Page::kMergedCells, Page::kChart}) {
        page.Focus(page.Frame->Root(kind)->Child(1));
        page.Ui.Click("tbtDelXLSExtension");
    }
    EXPECT_EQ(left(), "0:1 0:3 1:1 1:3 2:1 2:3 3:1 3:3 4:1 4:3 5:1 5:3");
}

TEST_F(XLSExtensions, EachPositionBoxOfAChartReachesItsOwnValue)
{
    THostedExtensions page(writer);
    // NAME is given before ID, so finding ID at index 0 shows that the boxes sort their columns.
    page.Frame->SetChartColumns({"NAME", "ID"});
    for (const char* box : {"cbXLSChartCategoryLabelColumn", "cbXLSSeriesColumn"})
        EXPECT_EQ(page.Ui.Find<QComboBox>(box).itemText(0), "ID") << box; // offered in order
    page.Focus(page.Frame->Root(Page::kChart));
    page.Ui.Click("tbtAddXLSExtension");
    ASSERT_EQ(writer.Charts.Count(), 1);
    // A reference into the chart itself, so later edits are seen without fetching it again. No
    // chart is added or removed while it is in use.
    const TxlsChartPosition& position = writer.Charts[0].Position;
    // Each box gets a number of its own, 11 to 18, so a value that lands in a neighbour's property
    // shows up. The two arrays follow the order of the list compared at the end: left, top,
    // height, width, then X1, Y1, X2, Y2.
    int value = 11;
    const char* automaticBoxes[] = {"edXLSChartLeft", "edXLSChartTop", "edXLSChartHeight", "edXLSChartWidth"};
    const char* customBoxes[] = {"edXLSChartPositionX1", "edXLSChartPositionY1", "edXLSChartPositionX2",
                                 "edXLSChartPositionY2"};
    // Each kind of position offers its own boxes, and the placement goes with the automatic one.
    const auto offers = [&](bool custom) {
        EXPECT_EQ(page.Ui.IsEnabled("rgXLSChartPlacement"), !custom);
        for (const char* box : automaticBoxes)
            EXPECT_EQ(page.Ui.IsEnabled(box), !custom) << box;
        for (const char* box : customBoxes)
            EXPECT_EQ(page.Ui.IsEnabled(box), custom) << box;
    };
    page.Ui.OpenPage("tsXLSChartPosition").Click("rbXLSChartAutoPosition");
    offers(false);
    for (const char* box : automaticBoxes)
        page.Ui.Type(box, QString::number(value++));
    // Switching the kind of position must not clear the automatic values: the final comparison
    // reads 11 to 14 after this click.
    page.Ui.Click("rbXLSChartCustomPosition");
    EXPECT_EQ(position.PositionType, TxlsChartPositionType::cptCustom);
    offers(true);
    for (const char* box : customBoxes)
        page.Ui.Type(box, QString::number(value++));
    const TxlsChartAutoPosition& automatic = position.AutoPosition;
    const TxlsChartCustomPosition& custom = position.CustomPosition;
    EXPECT_EQ((QList<int>{automatic.Left, automatic.Top, automatic.Height, automatic.Width, custom.X1, custom.Y1,
                          custom.X2, custom.Y2}),
              (QList<int>{11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST_F(XLSExtensions, ACellIsCaptionedByItsColumnAndRowAsTheyAreTyped)
{
    writer.Cells.Add();
    writer.Cells.Add();
    THostedExtensions page(writer);
    // A cell's caption is made of its position, not of its number in the list, so two new cells
    // look alike. After the edits the second reads Col: 3 Row: 7 and the first is as before.
    EXPECT_EQ(page.Children(Page::kCell), (QStringList{"Cell(Col: 0 Row: 0)", "Cell(Col: 0 Row: 0)"}));
    page.Focus(page.Frame->Root(Page::kCell)->Child(1));
    page.Ui.Type("edXLSCellCol", "3").Press("Return");
    EXPECT_EQ(page.Focused(), "Cell(Col: 3 Row: 0)");
    page.Ui.Type("edXLSCellRow", "7").Press("Return");
    EXPECT_EQ(page.Children(Page::kCell), (QStringList{"Cell(Col: 0 Row: 0)", "Cell(Col: 3 Row: 7)"}));
    EXPECT_EQ(writer.Cells[1].Col, 3);
    EXPECT_EQ(writer.Cells[1].Row, 7);
}

TEST_F(XLSExtensions, NumbersAreCutToTheWidthOfTheirProperty)
{
    writer.Notes.Add();
    writer.Hyperlinks.Add().Title = "Link";
    THostedExtensions page(writer);
    // No focus call is needed, as the page opens on the hyperlink when there is one. Text that is
    // no number counts as 0, both in the property and in the box.
    page.Ui.Type("edXLSHyperlinkRow", "ab");
    EXPECT_EQ(writer.Hyperlinks[0].Row, 0);
    EXPECT_EQ(page.Ui.Text("edXLSHyperlinkRow"), "0");
    page.Ui.Type("edXLSHyperlinkCol", "70000");
    // The property keeps the low 16 bits: 70000 - 65536 = 4464. The box is rewritten to show what
    // was stored.
    EXPECT_EQ(writer.Hyperlinks[0].Col, 70000 & 0xFFFF);
    EXPECT_EQ(page.Ui.Text("edXLSHyperlinkCol"), QString::number(70000 & 0xFFFF));

    page.Focus(page.Frame->Root(Page::kNote)->Child(0));
    writer.Notes[0].Format.Font.Size = 12;
    // An emptied size box changes nothing until Return ends the edit. Then the size becomes 8; it
    // does not go back to the stored 12.
    page.Ui.OpenPage("tsXLSNoteFont").Type("cbXLSNoteFontSize", "");
    EXPECT_EQ(page.Ui.Text("cbXLSNoteFontSize"), ""); // while the box is being typed into
    EXPECT_EQ(writer.Notes[0].Format.Font.Size, 12);
    page.Ui.Press("Return");
    EXPECT_EQ(writer.Notes[0].Format.Font.Size, 8);
    EXPECT_EQ(page.Ui.Text("cbXLSNoteFontSize"), "8");
    page.Ui.OpenPage("tsXLSNoteFill").Set("trXLSNoteTransparency", 40);
    EXPECT_EQ(page.Ui.Text("laXLSNoteTransparency"), "Transparency - 40%");
    EXPECT_EQ(writer.Notes[0].Format.Transparency, 40);
}

TEST_F(XLSExtensions, TheFontTabOfANoteSetsAndClearsEachStyleAndKeepsOneButtonOfAGroupDown)
{
    const auto hosted = OpenFirstOfTwoNotes("tsXLSNoteFont");
    THostedExtensions& page = *hosted;
    // A copy of the whole format, changed step by step along with the note. Comparing all of it
    // after each click catches a button that touches something outside its own property.
    TxlsNoteFormat expected = writer.Notes[0].Format;
    using enum TxlsFontUnderline;
    using enum TxlsHorizontalAlignment;
    // Button is clicked, Change is applied to the expected copy, and Down names the buttons of the
    // group that must then be pressed. Change is a plain function pointer, so the lambdas in the
    // table cannot capture.
    struct Step {
        const char* Button;
        void (*Change)(TxlsNoteFormat&);
        QStringList Down; // of the buttons of its group
    };
    const QStringList underlines{"btnXLSNoteUnderlineSingle", "btnXLSNoteUnderlineSingleAccounting",
                                 "btnXLSNoteUnderlineDouble", "btnXLSNoteUnderlineDoubleAccounting"};
    const QStringList across{"btnXLSNoteHorizontalLeft", "btnXLSNoteHorizontalCenter", "btnXLSNoteHorizontalRight",
                             "btnXLSNoteHorizontalFill"};
    // The steps build on each other, so their order matters. A note starts bold, and the first
    // click therefore clears bold. Single after Double replaces it, and Single again gives fulNone
    // with no button down. Center clicked twice ends at halGeneral, not at the Left it started
    // from.
    const Step steps[] = {
        {"btnXLSNoteFontBold", [](TxlsNoteFormat& f) { f.Font.Style.Exclude(TxlsFontStyle::xfsBold); }, {}},
        {"btnXLSNoteFontItalic",
         [](TxlsNoteFormat& f) { f.Font.Style.Include(TxlsFontStyle::xfsItalic); },
         {"btnXLSNoteFontItalic"}},
        {"btnXLSNoteUnderlineDouble",
         [](TxlsNoteFormat& f) { f.Font.Underline = fulDouble; },
         {"btnXLSNoteUnderlineDouble"}},
        {"btnXLSNoteUnderlineSingle",
         [](TxlsNoteFormat& f) { f.Font.Underline = fulSingle; },
         {"btnXLSNoteUnderlineSingle"}},
        {"btnXLSNoteUnderlineSingle", [](TxlsNoteFormat& f) { f.Font.Underline = fulNone; }, {}},
        {"btnXLSNoteHorizontalCenter",
         [](TxlsNoteFormat& f) { f.Alignment.Horizontal = halCenter; },
         {"btnXLSNoteHorizontalCenter"}},
        {"btnXLSNoteHorizontalCenter", [](TxlsNoteFormat& f) { f.Alignment.Horizontal = halGeneral; }, {}},
        {"btnXLSNoteVerticalBottom",
         [](TxlsNoteFormat& f) { f.Alignment.Vertical = TxlsVerticalAlignment::valBottom; },
         {"btnXLSNoteVerticalBottom"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Button);
        page.Ui.Click(step.Button);
        step.Change(expected);
        EXPECT_EQ(writer.Notes[0].Format, expected);
        const QString button(step.Button);
        // The four underline buttons and the four horizontal ones are inspected as groups. Any
        // other button is a group of its own, so for btnXLSNoteVerticalBottom the state of its
        // neighbours is not looked at.
        const QStringList group = underlines.contains(button) ? underlines
                                  : across.contains(button)   ? across
                                                              : QStringList{button};
        QStringList down;
        for (const QString& each : group) {
            if (page.Ui.IsChecked(each))
                down += each;
        }
        EXPECT_EQ(down, step.Down);
    }
    // The second note must still equal a default format, which shows that the edits stayed with
    // the focused one.
    EXPECT_EQ(writer.Notes[1].Format, TxlsNoteFormat{});
    // Each note shows its own buttons again.
    page.Focus(page.Frame->Root(Page::kNote)->Child(1));
    EXPECT_TRUE(page.Ui.IsChecked("btnXLSNoteFontBold"));
    EXPECT_TRUE(page.Ui.IsChecked("btnXLSNoteHorizontalLeft"));
    EXPECT_TRUE(page.Ui.IsChecked("btnXLSNoteVerticalTop"));
    page.Focus(page.Frame->Root(Page::kNote)->Child(0));
    EXPECT_FALSE(page.Ui.IsChecked("btnXLSNoteFontBold"));
    EXPECT_TRUE(page.Ui.IsChecked("btnXLSNoteFontItalic"));
    EXPECT_TRUE(page.Ui.IsChecked("btnXLSNoteVerticalBottom"));
}

TEST_F(XLSExtensions, TheFillTabEditsTheFocusedNoteAndShowsEachNoteAsStored)
{
    const auto hosted = OpenFirstOfTwoNotes("tsXLSNoteFill");
    THostedExtensions& page = *hosted;
    // Taken after both notes were added, and no note is added or removed while the reference is in
    // use.
    TxlsNoteFormat& first = writer.Notes[0].Format;
    // The index in the radio group is the value of the enumerator. The loop ends with
    // xlrCounterClockWise, and the check after the focus returns to this note relies on that.
    for (const TxlsOrientation orientation : {TxlsOrientation::xlrClockWise, TxlsOrientation::xlrTopToBottom,
                                              TxlsOrientation::xrtNoRotation, TxlsOrientation::xlrCounterClockWise}) {
        page.Ui.Set("rgXLSNoteOrientation", static_cast<int>(orientation));
        EXPECT_EQ(first.Orientation, orientation);
    }
    // The kinds of gradient are offered with a gradient fill only.
    EXPECT_FALSE(page.Ui.IsEnabled("rbXLSNoteGradientFromCenter"));
    page.Ui.Click("rbXLSNoteFillGradient");
    EXPECT_EQ(first.FillType, TxlsNoteFillType::nftGradient);
    EXPECT_TRUE(page.Ui.IsEnabled("rbXLSNoteGradientFromCenter"));
    page.Ui.Click("rbXLSNoteGradientFromCenter");
    EXPECT_EQ(first.Gradient, TxlsNoteGradient::ngrFromCenter);
    page.Ui.Click("rbXLSNoteGradientVertical");
    EXPECT_EQ(first.Gradient, TxlsNoteGradient::ngrVertical);

    const TxlsNoteFormat& second = writer.Notes[1].Format;
    // The first note now has turned text and a vertical gradient. Showing the second must display
    // its own defaults, and must not write the first one's settings into it.
    page.Focus(page.Frame->Root(Page::kNote)->Child(1));
    EXPECT_EQ(page.Ui.Value("rgXLSNoteOrientation").toInt(), 0);
    EXPECT_TRUE(page.Ui.IsChecked("rbXLSNoteFillSolid"));
    EXPECT_FALSE(page.Ui.IsEnabled("rbXLSNoteGradientVertical"));
    EXPECT_EQ(second.Orientation, TxlsOrientation::xrtNoRotation);
    EXPECT_EQ(second.FillType, TxlsNoteFillType::nftSolid);
    EXPECT_EQ(second.Gradient, TxlsNoteGradient::ngrHorizontal);

    page.Focus(page.Frame->Root(Page::kNote)->Child(0));
    EXPECT_EQ(page.Ui.Value("rgXLSNoteOrientation").toInt(), static_cast<int>(TxlsOrientation::xlrCounterClockWise));
    EXPECT_TRUE(page.Ui.IsChecked("rbXLSNoteFillGradient"));
    EXPECT_TRUE(page.Ui.IsChecked("rbXLSNoteGradientVertical"));
    page.Ui.Click("rbXLSNoteFillSolid");
    EXPECT_EQ(first.FillType, TxlsNoteFillType::nftSolid);
    EXPECT_FALSE(page.Ui.IsEnabled("rbXLSNoteGradientVertical"));
}

TEST_F(XLSExtensions, ChartsAreOfferedWithColumnsAndKeepTheirCaptions)
{
    THostedExtensions page(writer);
    // The list of charts does not exist until SetChartColumns has given the page some columns.
    EXPECT_EQ(page.Frame->Root(Page::kChart), nullptr);
    page.Frame->SetChartColumns({"NAME", "ID"});
    page.Focus(page.Frame->Root(Page::kChart));
    page.Ui.Click("tbtAddXLSExtension");
    EXPECT_EQ(page.Focused(), "Chart_1");
    // AutoColor starts ticked, so one click clears it. The typed title goes to the writer alone:
    // the node stays Chart_1, whereas a hyperlink's node takes its title as caption.
    page.Ui.Type("edXLSChartTitle", "Staff").Click("chXLSChartAutoColor");
    EXPECT_FALSE(writer.Charts[0].AutoColor);
    EXPECT_TRUE(writer.Charts[0].ShowLegend);
    page.Ui.OpenPage("tsXLSChartPosition");
    EXPECT_TRUE(page.Ui.IsEnabled("edXLSChartLeft"));
    page.Ui.Click("rbXLSChartCustomPosition").Type("edXLSChartPositionX1", "300");
    EXPECT_FALSE(page.Ui.IsEnabled("edXLSChartLeft"));
    EXPECT_EQ(writer.Charts[0].Position.PositionType, TxlsChartPositionType::cptCustom);
    EXPECT_EQ(page.Focused(), "Chart_1");
    EXPECT_EQ(writer.Charts[0].Title, "Staff");
    // The value is cut to one byte, 300 - 256 = 44, and the box shows the stored number.
    EXPECT_EQ(writer.Charts[0].Position.CustomPosition.X1, 44);
    EXPECT_EQ(page.Ui.Text("edXLSChartPositionX1"), "44");
    // A custom range of labels is kept as it is typed, like the position.
    page.Ui.OpenPage("tsXLSChartCategoryLabels").Click("rbXLSChartCategoryLabelCustom");
    page.Ui.Type("edXLSChartCategoryLabelsCol2", "300");
    EXPECT_EQ(writer.Charts[0].CategoryLabelsType, TxlsRangeType::rtCustom);
    EXPECT_EQ(writer.Charts[0].CategoryLabels.Col2, 44);
    EXPECT_EQ(page.Ui.Text("edXLSChartCategoryLabelsCol2"), "44");

    // A new chart comes with a folder for its series as first child. Adding while the folder is
    // focused creates a series in that chart and focuses it.
    page.Focus(page.Tree().FocusedNode()->Child(0));
    EXPECT_FALSE(page.Ui.IsEnabled("edXLSSeriesTitle"));
    EXPECT_FALSE(page.Ui.IsEnabled("tbtDelXLSExtension")); // the folder of series is no item
    page.Ui.Click("tbtAddXLSExtension");
    EXPECT_EQ(page.Focused(), "Series_1");
    page.Ui.Set("cbXLSSeriesColumn", "ID");
    EXPECT_EQ(writer.Charts[0].Series[0].DataColumn, "ID");
    EXPECT_EQ(writer.Charts[0].Series[0].Color, TxlsColor::clrAqua);
    // A custom range of data takes each box into its own end of the range.
    const char* rangeBoxes[] = {"edXLSSeriesDataRangeCol1", "edXLSSeriesDataRangeRow1", "edXLSSeriesDataRangeCol2",
                                "edXLSSeriesDataRangeRow2"};
    EXPECT_FALSE(page.Ui.IsEnabled(rangeBoxes[0]));
    page.Ui.Click("rbXLSSeriesCustom");
    EXPECT_EQ(writer.Charts[0].Series[0].DataRangeType, TxlsRangeType::rtCustom);
    int value = 2;
    for (const char* box : rangeBoxes) {
        EXPECT_TRUE(page.Ui.IsEnabled(box)) << box;
        page.Ui.Type(box, QString::number(value++));
    }
    // The boxes are typed in the order Col1, Row1, Col2, Row2 and get 2, 3, 4, 5. The initialiser
    // has to follow the order of the struct instead, so Col2 = 4 stands before Row1 = 3.
    EXPECT_EQ(writer.Charts[0].Series[0].DataRange, (TxlsDataRange{.Col1 = 2, .Col2 = 4, .Row1 = 3, .Row2 = 5}));
    page.Ui.Click("rbXLSSeriesColumn");
    EXPECT_EQ(writer.Charts[0].Series[0].DataRangeType, TxlsRangeType::rtColumn);
}

TEST_F(XLSExtensions, APaletteColourOfANoteOrASeriesReachesItAndItsButton)
{
    THostedExtensions page(writer);
    page.Frame->SetChartColumns({"NAME", "ID"});
    page.Focus(page.Frame->Root(Page::kNote));
    page.Ui.Click("tbtAddXLSExtension");
    page.Focus(page.Frame->Root(Page::kChart));
    page.Ui.Click("tbtAddXLSExtension");
    // The new chart has the focus, having been added from its root, so Child(0) is its folder of
    // series.
    page.Focus(page.Tree().FocusedNode()->Child(0));
    page.Ui.Click("tbtAddXLSExtension");
    // Scripts the answer before the click that opens the dialog, then returns the colour the
    // button shows afterwards. The script lives for one call, so each choice starts with a new
    // one.
    const auto choose = [&](const char* button, TxlsColor color) {
        TDialogScript dialogs;
        dialogs.Expect<TfmExportXLSColorEditor>([color](TDriver& ui) {
            ui.Find<TXlsPaletteBox>("pbColors").SetSelected(static_cast<int>(color));
            ui.Click("bOk");
        });
        page.Ui.Click(button);
        return page.Ui.Find<TSwatchButton>(button).Color();
    };
    EXPECT_EQ(choose("btnXLSSeriesColor", TxlsColor::clrLime), XlsPaletteColor(TxlsColor::clrLime));
    EXPECT_EQ(writer.Charts[0].Series[0].Color, TxlsColor::clrLime);
    // The series was added last and still had the focus; the note's colour button needs the note's
    // node.
    page.Focus(page.Frame->Root(Page::kNote)->Child(0));
    EXPECT_EQ(choose("btnXLSNoteFontColor", TxlsColor::clrRed), XlsPaletteColor(TxlsColor::clrRed));
    EXPECT_EQ(writer.Notes[0].Format.Font.Color, TxlsColor::clrRed);
}

TEST_F(XLSExtensions, TheCellTypeDecidesWhichFormatCanBeEdited)
{
    writer.Cells.Add();
    THostedExtensions page(writer);
    page.Focus(page.Frame->Root(Page::kCell)->Child(0));
    page.Ui.Set("cbXLSCellType", "Numeric").Type("edXLSCellValue", "2.5");
    // The format boxes follow the type of the cell: Numeric opens the numeric one and keeps the
    // date box closed, and String closes the numeric one again.
    EXPECT_TRUE(page.Ui.IsEnabled("edXLSCellNumericFormat"));
    EXPECT_FALSE(page.Ui.IsEnabled("edXLSCellDateTimeFormat"));
    EXPECT_EQ(writer.Cells[0].NumericValue(), 2.5);
    page.Ui.Set("cbXLSCellType", "String");
    EXPECT_EQ(writer.Cells[0].StringValue(), "2.5"); // the value in the box goes over to the new type
    EXPECT_FALSE(page.Ui.IsEnabled("edXLSCellNumericFormat"));
    page.Ui.Type("edXLSCellCol", "3").Press("Tab");
    EXPECT_EQ(page.Focused(), "Cell(Col: 3 Row: 0)");
    // The part before the dot names the frame that holds the button.
    page.Ui.OpenPage("tsXLSCellFormat").Click("frXLSCellFormat.btnXLSFontBold");
    EXPECT_TRUE(writer.Cells[0].Format.Font.Style.Contains(TxlsFontStyle::xfsBold));
}

TEST_F(XLSExtensions, TheFormatsOfACellTheFontOfANoteAndTheLegendOfAChartReachTheirItems)
{
    writer.Cells.Add();
    writer.Notes.Add();
    writer.Charts.Add();
    THostedExtensions page(writer);
    page.Focus(page.Frame->Root(Page::kCell)->Child(0));
    // The type is set first, since it decides which of the format boxes is enabled.
    page.Ui.Set("cbXLSCellType", "DateTime").Type("edXLSCellDateTimeFormat", "yyyy-MM-dd HH:nn");
    EXPECT_EQ(writer.Cells[0].DateTimeFormat, "yyyy-MM-dd HH:nn");
    page.Ui.Set("cbXLSCellType", "Numeric").Type("edXLSCellNumericFormat", "0.0 \"kg\"");
    EXPECT_EQ(writer.Cells[0].NumericFormat, "0.0 \"kg\"");

    page.Focus(page.Frame->Root(Page::kNote)->Child(0));
    page.Ui.OpenPage("tsXLSNoteFont").Type("cbXLSNoteFont", "Courier New");
    EXPECT_EQ(writer.Notes[0].Format.Font.Name, "Courier New");

    // The chart was in the writer before the page was built, but its node can be reached only once
    // the columns are set.
    page.Frame->SetChartColumns({"NAME", "ID"});
    page.Focus(page.Frame->Root(Page::kChart)->Child(0));
    // With two placements, at least one differs from the value the chart began with, so the box is
    // seen to change something.
    for (const auto placement : {TxlsChartLegendPlacement::clpRight, TxlsChartLegendPlacement::clpTop}) {
        page.Ui.Set("rgXLSChartLegendPosition", int(placement));
        EXPECT_EQ(writer.Charts[0].LegendPlacement, placement);
    }
}

TEST_F(XLSExtensions, IsBuiltWithoutAComplaintFromQt)
{
    // Static because the handler is a plain function pointer, so its lambda cannot capture a
    // local. It is cleared in case the test runs twice in one process.
    static QStringList complaints;
    complaints.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            // The off-screen platform's own complaints are not the page's.
            if (type != QtDebugMsg && !message.startsWith("This plugin does not support"))
                complaints << message;
        });
    {
        // Created and destroyed while the handler is installed, so complaints from taking the page
        // down are collected too. The previous handler goes back in before the check, so later
        // tests are not recorded.
        const THostedExtensions page(writer);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(complaints, QStringList());
}

TEST(GalleryExportPages, XLSExtensions)
{
    TZundel4XLS writer;
    writer.Hyperlinks.Add().Title = "Home";
    writer.Notes.Add();
    writer.Cells.Add();
    writer.Charts.Add().Series.Add();
    THostedExtensions page(writer);
    // Needed before the loop, which follows Root(kChart) to its first child.
    page.Frame->SetChartColumns({"ID", "NAME"});
    SavePicture(page.Window, "transfer-export-xls-extensions");
    for (const Page::NodeKind kind : {Page::kNote, Page::kChart, Page::kCell}) {
        page.Focus(page.Frame->Root(kind)->Child(0));
        // The kind goes into the name as a number, so the names of the pictures change if the
        // values of NodeKind do.
        SavePicture(page.Window, QString("transfer-export-xls-extensions-%1").arg(kind));
    }
}

} // namespace
} // namespace quillon
