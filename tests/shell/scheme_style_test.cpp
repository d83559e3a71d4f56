/*
 * Checks how an appearance scheme reaches single controls, whole forms and the application's menu
 * effects. Where the result is a drawing, a test grabs pictures of controls that differ in one
 * respect and compares them with each other, so no stored images are needed. Where it is a
 * property, the test reads it back from the widget. Each case builds its own scheme and controls,
 * since applying a scheme changes the control it is given.
 */
#include "controls/panels/nav_bar.h"
#include "controls/panels/splitter.h"
#include "settings/appearance_options.h"
#include "shell/forms/appearance.h"
#include "shell/forms/scheme_style.h"
#include "support/testing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quillon::test {
namespace {

QImage Picture(QWidget& control, bool hovered)
{
    // Qt's style options take the mouse-over state from this attribute. Setting it by hand gives
    // both pictures without moving a pointer.
    control.setAttribute(Qt::WA_UnderMouse, hovered);
    return control.grab().toImage();
}

TEST(SchemeStyle, DrawsTheMouseOverAnEditOnlyWithHotTracking)
{
    for (const bool hotTrack : {true, false}) {
        TAppearanceScheme scheme;
        scheme.EditCtrlOptions.NativeStyle = false;
        scheme.EditCtrlOptions.BorderStyle = TEditBorderStyle::ebsUltraFlat;
        scheme.EditCtrlOptions.HotTrack = hotTrack;
        QComboBox edit;
        edit.addItem("SCOTT");
        edit.resize(120, 28);
        ApplySchemeToControl(edit, scheme);
        // One expectation serves both rounds: with hot tracking the two pictures must differ,
        // without it they must be equal.
        EXPECT_EQ(Picture(edit, true) != Picture(edit, false), hotTrack) << hotTrack;
    }
}

TEST(SchemeStyle, AGroupBoxDrawsItsTitleWithoutTheBlanksAroundIt)
{
    using enum TEditBorderStyle;
    for (const TEditBorderStyle border : {ebs3D, ebsUltraFlat, ebsNone}) {
        TAppearanceScheme scheme;
        scheme.GroupBoxOptions.NativeStyle = false;
        scheme.GroupBoxOptions.BorderStyle = border;
        QGroupBox blanks(" Table options ");
        QGroupBox plain("Table options");
        for (QGroupBox* box : {&blanks, &plain}) {
            box->resize(200, 60);
            ApplySchemeToControl(*box, scheme);
        }
        // The scheme must have given the box another style than the application's, or the pictures
        // below would say nothing about the scheme's drawing.
        ASSERT_NE(blanks.style(), qApp->style()) << static_cast<int>(border);
        // The property keeps its blanks. Only the measuring and the drawing leave them out, which
        // the size hint and the picture show.
        EXPECT_EQ(blanks.title(), " Table options ");
        EXPECT_EQ(blanks.minimumSizeHint(), plain.minimumSizeHint()) << static_cast<int>(border);
        EXPECT_EQ(blanks.grab().toImage(), plain.grab().toImage()) << static_cast<int>(border);
    }
}

TEST(SchemeStyle, ATreeWithoutFocusShowsItsSelectionOnlyWhenTheSchemeKeepsIt)
{
    for (const bool hide : {true, false}) {
        TAppearanceScheme scheme;
        scheme.TreeListOptions.HideSelection = hide;
        // The same in both rounds, so that HideSelection is the only setting that varies.
        scheme.TreeListOptions.HideFocus = false;
        QTreeWidget tree;
        tree.setHeaderHidden(true);
        tree.resize(160, 80);
        auto* item = new QTreeWidgetItem(&tree, QStringList{"EMP"});
        new QTreeWidgetItem(&tree, QStringList{"DEPT"});
        ApplySchemeToControl(tree, scheme);
        // The rule under test holds for a tree without focus. This one is never shown, so it has
        // none, and the assertion guards that precondition.
        ASSERT_FALSE(tree.hasFocus());
        tree.clearSelection();
        // Taken before anything is selected. With HideSelection the later picture must equal it;
        // without, the selected row must make a difference.
        const QImage unselected = tree.grab().toImage();
        item->setSelected(true);
        EXPECT_EQ(tree.grab().toImage() == unselected, hide) << hide;
    }
}

TEST(SchemeStyle, AThickOr3DBorderIsDrawnRaisedAndEveryOtherFlat)
{
    using enum TEditBorderStyle;
    // Each call makes a new box of the same title and size, so two pictures can differ only
    // through the border.
    const auto picture = [](TEditBorderStyle border) {
        TAppearanceScheme scheme;
        scheme.GroupBoxOptions.NativeStyle = false;
        scheme.GroupBoxOptions.BorderStyle = border;
        QGroupBox box("Storage");
        box.resize(200, 60);
        ApplySchemeToControl(box, scheme);
        return box.grab().toImage();
    };
    const QImage raised = picture(ebs3D);
    const QImage flat = picture(ebsUltraFlat);
    // If the two references looked the same, the comparisons below could not tell a raised border
    // from a flat one.
    ASSERT_NE(raised, flat);
    for (const auto& [border, isRaised] :
         {std::pair{ebsThick, true}, {ebsSingle, false}, {ebsFlat, false}, {ebsOffice11, false}}) {
        // Each border must match one reference and differ from the other: ebsThick equals the
        // raised picture and not the flat one, ebsSingle the reverse.
        const QImage drawn = picture(border);
        EXPECT_EQ(drawn == raised, isRaised) << static_cast<int>(border);
        EXPECT_EQ(drawn == flat, !isRaised) << static_cast<int>(border);
    }
}

TEST(SchemeStyle, AnEditWithAStyleOfItsOwnKeepsIt)
{
    TAppearanceScheme scheme;
    scheme.EditCtrlOptions.NativeStyle = false;
    scheme.EditCtrlOptions.BorderStyle = TEditBorderStyle::ebsFlat;
    // Declared before the edits, so that it is destroyed after them: setStyle does not take
    // ownership, and `styled` uses the style as long as it lives.
    const std::unique_ptr<QStyle> own(QStyleFactory::create("Fusion"));
    QLineEdit plain;
    QLineEdit styled;
    styled.setStyle(own.get());
    for (QLineEdit* edit : {&plain, &styled})
        ApplySchemeToControl(*edit, scheme);
    // Shows that the scheme does act on an ordinary edit. Otherwise the kept style of the other
    // would prove nothing.
    EXPECT_NE(plain.style(), qApp->style());
    EXPECT_EQ(styled.style(), own.get());
}

TEST(SchemeStyle, TheWalkLeavesOutWhatItsTagKeepsAndGivesCombosEnoughRows)
{
    TAppearanceScheme scheme;
    scheme.TabCtrlOptions.Slants = true;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* check = new QCheckBox("Check");
    auto* button = new QPushButton("Button");
    auto* kept = new QWidget;
    auto* keptCheck = new QCheckBox("Kept", kept);
    auto* tabs = new QTabWidget;
    auto* keptTabs = new QTabWidget;
    // The tag is on the parent alone, yet the check box inside it must keep its arrow cursor too:
    // the walk does not go below a tagged control.
    SetComponentTag(kept, KeepsOwnAppearanceTag);
    // With this tag the tab widget stays Rounded, although the scheme's Slants makes the untagged
    // one Triangular.
    SetComponentTag(keptTabs, 1);
    QComboBox* combos[] = {new QComboBox, new QComboBox};
    // The walk raises a number of rows that is too small and leaves a larger one: 8 becomes 14,
    // while 20 stays.
    combos[0]->setMaxVisibleItems(8);
    combos[1]->setMaxVisibleItems(20);
    // The layout makes each control a child of the form. That is how the walk from the form
    // reaches them, and the form deletes them at the end.
    for (QWidget* control : std::initializer_list<QWidget*>{check, button, kept, tabs, keptTabs, combos[0], combos[1]})
        layout->addWidget(control);

    ApplyAppearanceOptions(&form, &scheme);
    EXPECT_EQ(check->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(keptCheck->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(tabs->tabShape(), QTabWidget::Triangular);
    EXPECT_EQ(keptTabs->tabShape(), QTabWidget::Rounded);
    EXPECT_EQ(combos[0]->maxVisibleItems(), 14);
    EXPECT_EQ(combos[1]->maxVisibleItems(), 20);
}

TEST(SchemeStyle, TheWalkGivesSplittersNavigationBarsAndTabsWhatTheSchemeSays)
{
    using enum TSplitterHotZone;
    struct TCase {
        TSplitterHotZone HotZone;
        bool Drag;
        bool Border;
    };
    // The second case reverses all three expectations of the first, so a value that the walk never
    // sets fails in one of them.
    for (const auto& [hotZone, drag, border] : {TCase{hzNone, false, true}, {hzMedia8, true, false}}) {
        TAppearanceScheme scheme;
        scheme.SplitterOptions.HotZone = hotZone;
        scheme.SplitterOptions.HotZoneDrag = drag;
        scheme.NavBarOptions.Border = border;
        // Another group's values, so that a read of the wrong one shows.
        scheme.TabCtrlOptions.HotTrack = !drag;
        // Would make visible tabs triangular, so the Rounded shape expected below shows that the
        // hidden ones were passed over.
        scheme.TabCtrlOptions.Slants = true;
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* splitter = new TSplitter;
        auto* pane = new QWidget;
        splitter->addWidget(new QWidget);
        splitter->addWidget(pane);
        splitter->SetControl(pane, 40);
        // Switched on beforehand, so that with hzNone the walk has to take the hot zone away and
        // cannot pass by doing nothing.
        splitter->SetHotZone(true);
        auto* bar = new TNavBar;
        // A tab control whose tabs are hidden keeps its own look.
        auto* pages = new QTabWidget;
        pages->addTab(new QWidget, "Page");
        pages->tabBar()->hide();
        for (QWidget* control : std::initializer_list<QWidget*>{splitter, bar, pages})
            layout->addWidget(control);

        ApplyAppearanceOptions(&form, &scheme);
        SCOPED_TRACE(static_cast<int>(hotZone));
        EXPECT_EQ(splitter->HasHotZone(), hotZone != hzNone);
        EXPECT_EQ(splitter->HotZoneDrags(), drag);
        EXPECT_EQ(bar->frameShape(), border ? QFrame::StyledPanel : QFrame::NoFrame);
        EXPECT_EQ(pages->tabShape(), QTabWidget::Rounded);
    }
}

TEST(SchemeStyle, MenusFadeOnlyWithTheFadeAnimationAndMoveWithAnyOther)
{
    using enum TMenuAnimations;
    // The columns are the scheme's animation, whether menus fade and whether they animate. Fading
    // needs both effects: maFade expects true twice, maSlide only the second.
    for (const auto& [animation, fades, animates] : {std::tuple{maNone, false, false},
                                                     {maRandom, false, true},
                                                     {maUnfold, false, true},
                                                     {maSlide, false, true},
                                                     {maFade, true, true}}) {
        TAppearanceScheme scheme;
        scheme.BarOptions.MenuAnimations = animation;
        ApplyMenuAnimations(scheme);
        EXPECT_EQ(QApplication::isEffectEnabled(Qt::UI_FadeMenu), fades) << static_cast<int>(animation);
        EXPECT_EQ(QApplication::isEffectEnabled(Qt::UI_AnimateMenu), animates) << static_cast<int>(animation);
    }
    // The effects belong to the whole application. Without this, the last case, maFade, would stay
    // in force for tests that run later in the same process.
    ApplyMenuAnimations(TAppearanceScheme());
}

} // namespace
} // namespace quillon::test
