/*
 * Tests the diagram options dialog against a model with one current page. The fixture creates the
 * page and makes it current, and the tests build the dialog from the model, so the dialog's
 * WorkingCopy starts with that page's options. A test then edits WorkingCopy directly or through
 * TDriver and calls Accept, the step that carries the edits to the page. Checks placed before
 * Accept therefore expect the page to be unchanged.
 */
#include "../foundation/support/scripted_messages.h"
#include "designer/model/boxes.h"
#include "designer/model/designer_model.h"
#include "designer/model/designer_options.h"
#include "designer/window/designer_routes.h"
#include "options/environment/designer_page_options.h"
#include "options_test.h"

namespace quillon::test {
namespace {

struct TDesignerPage : TOptionsTest {
    TDesignerPage()
    {
        Page = Model.CreatePage();
        Model.SetCurrentPage(Page);
    }
    // The cast has no run-time check, so it holds only while pages made by TvDBDModel carry
    // TvDBDModelOptions.
    TvDBDModelOptions& PageOptions() const { return static_cast<TvDBDModelOptions&>(Page->Options()); }

    TvDBDModel Model;
    // Comes from Model.CreatePage and is not deleted by the fixture.
    TvDBDCustomModelPage* Page;
};

TEST_F(TDesignerPage, TheCaptionNamesThePageWithItsAmpersandsDoubled)
{
    Page->SetName("Sales & Orders");
    const auto dialog = CreateForm<TfmVDBDVisualOptions>(Model);
    EXPECT_EQ(dialog->windowTitle(), "Diagram Options for Page 'Sales && Orders'");
    EXPECT_TRUE(bool(routes::designer::ShowPageOptions));
}

TEST_F(TDesignerPage, StartsFromThePageAndResetTakesTheEnvironmentsOptions)
{
    PageOptions().SetNotation(mnIE);
    PageOptions().SetGridXSize(25);
    const auto dialog = CreateForm<TfmVDBDVisualOptions>(Model);
    EXPECT_EQ(*dialog->WorkingCopy.Notation, TVDDNotation::mnIE);
    EXPECT_EQ(*dialog->WorkingCopy.GridXSize, 25);

    TScriptedMessages messages;
    // The answers are used in order: Cancel leaves the working copy at 25 after the first reset,
    // and Ok lets the second reset replace it with the environment's value.
    messages.Answers = {ModalResult::Cancel, ModalResult::Ok};
    dialog->ResetToDefaults();
    EXPECT_EQ(*dialog->WorkingCopy.GridXSize, 25);
    dialog->ResetToDefaults();
    EXPECT_EQ(*dialog->WorkingCopy.GridXSize, *Settings.GetVDDOptions().GridXSize);
    // Nothing reaches the page before OK.
    EXPECT_EQ(PageOptions().GridXSize(), 25);
    dialog->Accept();
    EXPECT_EQ(PageOptions().GridXSize(), *Settings.GetVDDOptions().GridXSize);
    EXPECT_EQ(PageOptions().Notation(), mnIDEF1x);
}

TEST_F(TDesignerPage, EachElementOffersOnlyTheStylesItIsDrawnWith)
{
    const auto dialog = CreateForm<TfmVDBDVisualOptions>(Model);
    TDriver ui(*dialog);
    const struct {
        const char* element;
        bool font, fontColor, pen;
    } cases[]{{"Workspace", false, false, false}, {"Selected item", false, true, false}, {"Table", true, true, true},
              {"Relation", true, true, true},     {"Field", true, true, false},          {"Comment", true, true, true}};
    for (const auto& test : cases) {
        ui.Set("cbElement", test.element);
        EXPECT_EQ(ui.IsEnabled("cbFontName"), test.font) << test.element;
        EXPECT_EQ(ui.IsEnabled("ccFont"), test.fontColor) << test.element;
        EXPECT_EQ(ui.IsEnabled("ccPen"), test.pen) << test.element;
    }
}

TEST_F(TDesignerPage, ApplyToAllGivesEveryElementTheStyleOfTheOneShown)
{
    const auto dialog = CreateForm<TfmVDBDVisualOptions>(Model);
    TDriver ui(*dialog);
    ui.Set("cbElement", "Comment");
    // A reference into the working copy, so the three assignments below change what the dialog
    // holds without going through its controls.
    TVDDElementAttr& comment = dialog->WorkingCopy.GetStyle(TVDDElement::vdbdComment);
    comment.BackgroundColor = TColor(0x123456);
    comment.PenColor = TColor(0x654321);
    comment.Font.Size = 17;
    const TVDDElementAttr tableBefore = dialog->WorkingCopy.GetStyle(TVDDElement::vdbdTable);
    // If the table already had the comment's colour, the loop below would prove nothing for it.
    ASSERT_NE(*tableBefore.BackgroundColor, TColor(0x123456));
    ui.Click("buApplyToAll");
    int elements = 0;
    for (const auto& element : EnumNames<TVDDElement>().Members()) {
        const TVDDElementAttr& style = dialog->WorkingCopy.GetStyle(TVDDElement(element.Ordinal));
        EXPECT_EQ(*style.BackgroundColor, TColor(0x123456)) << element.Name.toStdString();
        EXPECT_EQ(*style.PenColor, TColor(0x654321)) << element.Name.toStdString();
        EXPECT_EQ(*style.Font.Size, 17) << element.Name.toStdString();
        ++elements;
    }
    // Guards against a loop that visits too few elements, which would pass without checking them.
    EXPECT_EQ(elements, 14);
    // Nothing reaches the page before OK.
    EXPECT_NE(PageOptions().Style(vdbdTable).BackgroundColor(), TColor(0x123456));
}

TEST_F(TDesignerPage, NewStylesReachExistingBoxesOnlyWhenAsked)
{
    Model.GetTablesList = [](QStringList& names) { names = {"T"}; };
    Model.GetTableColsList = [](const QString&, QStringList& names) { names = {"ID"}; };
    TvDBDTable* table = Model.AddTable(Page, "T", {0, 0});
    ASSERT_TRUE(table);
    const TColor before = table->BrushColor();
    // The order matters. With false, the page style turns green but the existing table keeps its
    // old brush; with true, the same green must reach the table. Run the other way round, the
    // table would already be green when the false case is checked.
    for (const bool apply : {false, true}) {
        const auto dialog = CreateForm<TfmVDBDVisualOptions>(Model);
        dialog->WorkingCopy.TableAttr.BackgroundColor = TColor(0x00FF00);
        dialog->chApplyToObjects->setChecked(apply);
        dialog->Accept();
        EXPECT_EQ(PageOptions().Style(vdbdTable).BackgroundColor(), TColor(0x00FF00));
        EXPECT_EQ(table->BrushColor(), apply ? TColor(0x00FF00) : before) << apply;
    }
}

using GalleryDesignerPage = TDesignerPage;

// TEST_F names the suite after the alias, so this picture test can be selected by its own filter
// while using the same fixture.
TEST_F(GalleryDesignerPage, PageOptions)
{
    Page->SetName("Sales & Orders");
    SavePicture(*CreateForm<TfmVDBDVisualOptions>(Model), "designer-page-options");
}

} // namespace
} // namespace quillon::test
