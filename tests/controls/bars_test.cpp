/*
 * Checks toolbars and menus whose items are kept as links: inserting, hiding and grouping them,
 * merging a user's layout with a changed design, storing it in the registry, and editing it in the
 * customize dialog. Parse turns a short notation such as "a b | c" into named links, and Shown
 * writes a bar's visible items back in that notation, so most checks compare two strings. TfmBars
 * supplies the bars, and its design string lets a test play a later version of the same window.
 * Its Registry works on one fixed key, so tests that store a layout first clear what earlier runs
 * left there.
 */
#include "controls/bars/bar_layout.h"
#include "controls/bars/bar_registry.h"
#include "controls/bars/customize_dialog.h"
#include "controls/support/window_testing.h"
#include "platform/registry.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace quillon::test {
namespace {

// Shared by every TfmBars, which is how a second form finds the layout that the first one saved.
constexpr char BarsKey[] = "\\Forms\\Sample\\Bars";

/// "a b | c": items, and a bar before each one that begins a group.
TNamedLinks Parse(const QString& text)
{
    // For example, "a b | c" gives a and b without the flag and c with it. The bar itself never
    // becomes a link.
    TNamedLinks links;
    bool beginGroup = false;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        if (word != "|")
            links.append({word, beginGroup});
        // Set anew after every word, so a bar marks only the item right after it, and a bar at the
        // end of the text has no effect.
        beginGroup = word == "|";
    }
    return links;
}

/// What the user sees, in the same notation.
QString Shown(const QWidget* bar)
{
    QStringList words;
    for (const QAction* action : bar->actions()) {
        // Hidden items and hidden separators are left out, so a separator that stays visible
        // beside nothing would show up as a stray bar in the result.
        if (action->isVisible())
            words << (action->isSeparator()           ? "|"
                      : BarItemName(action).isEmpty() ? action->text()
                                                      : BarItemName(action));
    }
    return words.join(' ');
}

// The constructor takes the design of the Tools bar in the notation of Parse; the Filter bar is
// the same in each form.
class TfmBars : public TKeshBaseForm {
public:
    explicit TfmBars(const QString& design = "aNew aEdit | aDrop")
    {
        SetDefaultSize(480, 160);
        Lay(this, Flush{bm});
        Lay(bm->Client(), meText);
        // The design names commands by their member names, which BaseActions looks up.
        for (const TNamedLink& link : Parse(design))
            Tools->Links().Add(BaseActions->Find(link.Item), link.BeginGroup);
        // NewGroup puts the separator before the combo box, so this bar reads "aRefresh |
        // cbSchemaItem miMore". The combo box goes by the name of its bar item, not its own.
        Filter->Links().Add({Captioned(aRefresh), NewGroup, cbSchema, miMore});
        LinksOf(miMore).Add({aPrint});
    }

    CONTROL(TBarManager, bm);
    CONTROL(QPlainTextEdit, meText);
    CONTROL(QComboBox, cbSchema, QStringList{"SCOTT", "HR"}, with::Hint("Schema"));
    CONTROL(QMenu, miMore, "More");
    COMMAND(aNew, "&New Table...", "db-table+new");
    COMMAND(aEdit, "Edit Table", "db-table+edit");
    COMMAND(aDrop, "Drop Table", "db-table+drop");
    COMMAND(aPrint, "Print", "document-print");
    COMMAND(aRefresh, "Refresh", "view-refresh", "F5");
    // It has no caption, which keeps it out of the items offered for customizing.
    COMMAND(aFocusText, .Shortcut = "F6");
    // The bars and the registry are initialized from bm, so they must stay declared after it. The
    // constructor body can then fill them.
    TBar* const Tools = bm->AddBar("ToolBar", "Tools");
    TBar* const Filter = bm->AddBar("FilterBar", "Filter");
    TBarRegistry Registry{*bm, BarsKey};
};

TEST(BarLinks, ShowSeparatorsOnlyBetweenVisibleItems)
{
    const auto form = CreateForm<TfmBars>();
    TBarLinks& links = form->Tools->Links();
    // aDrop began a group, and the item put before it takes over that beginning: the separator now
    // stands before aPrint.
    EXPECT_TRUE(links.InsertBefore(form->aDrop, form->aPrint));
    // aRefresh is on the Filter bar, so there is no such neighbour here and the call changes
    // nothing.
    EXPECT_FALSE(links.InsertAfter(form->aRefresh, form->aPrint));
    EXPECT_EQ(Shown(form->Tools), "aNew aEdit | aPrint aDrop");
    // A second insert beside the same neighbour finds it there already, and changes nothing.
    EXPECT_FALSE(links.InsertBefore(form->aDrop, form->aPrint));
    EXPECT_FALSE(links.InsertAfter(form->aEdit, form->aPrint));
    // An item already on the bar is moved, not added twice. When aPrint leaves the front of the
    // group, aDrop begins it again.
    EXPECT_TRUE(links.InsertAfter(form->aDrop, form->aPrint));
    EXPECT_FALSE(links.InsertAfter(form->aDrop, form->aPrint));
    EXPECT_EQ(Shown(form->Tools), "aNew aEdit | aDrop aPrint");
    EXPECT_TRUE(links.InsertBefore(form->aDrop, form->aPrint));
    EXPECT_EQ(Shown(form->Tools), "aNew aEdit | aPrint aDrop");

    // This hides the item on this bar only; the same command stays visible in miMore. The
    // separator moves on to aDrop.
    links.SetLinkVisible(form->aPrint, false);
    EXPECT_EQ(Shown(form->Tools), "aNew aEdit | aDrop");
    EXPECT_EQ(Shown(form->miMore), "aPrint");
    // Here the action itself is hidden. Its group has no visible item left, so the separator goes
    // too.
    form->aDrop->setVisible(false);
    EXPECT_EQ(Shown(form->Tools), "aNew aEdit");
    form->aDrop->setVisible(true);

    links.Remove(form->aPrint);
    // Deleting the action takes its link along, which leaves aNew and aDrop.
    delete form->aEdit;
    EXPECT_EQ(links.Count(), 2);
    EXPECT_EQ(Shown(form->Tools), "aNew | aDrop");
}

TEST(BarLinks, FreeOnlyTheEntriesTheyMadeEvenFromOneOfThem)
{
    const auto form = CreateForm<TfmBars>();
    TBarLinks& links = LinksOf(form->miMore);
    // The handler clears the menu that holds the submenu of the running button, so the button's
    // removal is requested from inside its own trigger.
    const QPointer<QAction> button = LinksOf(links.AddSubMenu("host")).AddButton("prod", [&] { links.Clear(); });
    const QPointer<QAction> print = form->aPrint;
    button->trigger();
    // The button only has to be gone after this, so its deletion may wait until the handler has
    // returned. aPrint belongs to the form and must survive.
    Settle();
    EXPECT_TRUE(button.isNull());
    EXPECT_FALSE(print.isNull());
    EXPECT_EQ(Shown(form->miMore), "");
}

TEST(BarLayout, AGroupThatBeganAtAnItemNoLongerThereBeginsAtTheNextOne)
{
    // aGone is no command of the form. In the first case aDrop inherits its group, in the second
    // the group vanishes, and in the third two beginnings in a row become one.
    for (const auto& [links, shown] : {std::pair{"aNew | aGone aDrop", "aNew | aDrop"},
                                       {"aNew aEdit | aGone", "aNew aEdit"},
                                       {"aNew | aGone | aEdit aDrop", "aNew | aEdit aDrop"}}) {
        const auto form = CreateForm<TfmBars>();
        form->bm->CaptureDesign();
        form->bm->CustomizeBar(*form->Tools, Parse(links));
        EXPECT_EQ(Shown(form->Tools), shown) << links;
        // The links themselves are compared as well as the visible items, so an unknown name may
        // not linger unseen.
        EXPECT_EQ(NamedLinksOf(*form->Tools), Parse(shown)) << links;
    }
}

TEST(BarLayout, MergesTheChangesOfTheDesignIntoTheUsersBar)
{
    // A new item follows its neighbour in the design: n comes after b, so "c | b a" becomes "c | b
    // n a". If the user has removed b, n goes to the end, as in "c a n". Items the user removed
    // stay away, and items gone from the design go from the bar too.
    const struct {
        const char *OldDesign, *NewDesign, *User, *Merged;
    } cases[] = {
        {"a b c", "a b c", "c a", "c a"},
        {"a b c", "a b n c", "c | b a", "c | b n a"},
        {"a b c", "a b n c", "c a", "c a n"},
        {"a | b", "a | n b", "a | b", "a | n b"},
        {"a b | c", "a b | n | c", "b a | c", "b a | n | c"},
        {"a", "a | n m", "x", "x | n m"},
        // Only a group of one new item goes beside the nearest earlier group; a larger one goes at the end.
        {"a", "a | n m", "a | x", "a | x | n m"},
        {"a", "a | n", "a | x", "a | n | x"},
        {"a | b c", "a | c", "a | b c x", "a | c x"},
        {"a | b c", "a | c", "a | b c", "a | c"},
        {"a", "a n", "n a", "n a"},
    };
    // MergeBarLinks takes the user's links first and then the old and new design, which is not the
    // order of the table's columns.
    for (const auto& [oldDesign, newDesign, user, merged] : cases)
        EXPECT_EQ(MergeBarLinks(Parse(user), Parse(oldDesign), Parse(newDesign)), Parse(merged))
            << newDesign << ", " << user;
}

TEST(BarLayout, ComesBackFromItsBytesWithEachItemOnce)
{
    TBarLayout layout;
    // These are bytes and not readable text, as a saved window state would be, so the stored form
    // must carry them unchanged.
    layout.Placement = "\x01\x02";
    layout.Links["Tools"] = Parse("a | b c");
    layout.Links["Menu"] = Parse("x");
    const std::optional<TBarLayout> back = TBarLayout::FromBytes(layout.ToBytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Placement, layout.Placement);
    EXPECT_EQ(back->Links, layout.Links);

    // A layout edited by hand that names an item twice shows it where it came first.
    const auto twice = TBarLayout::FromBytes(R"({"placement":"","bars":{"Tools":["a","-","b","a","c","b"]}})");
    ASSERT_TRUE(twice);
    // A "-" begins a group. The second a and the second b are skipped, which leaves a, then b and
    // c in one group.
    EXPECT_EQ(twice->Links["Tools"], Parse("a | b c"));
    // Valid JSON that is an array and not an object gives an empty optional.
    EXPECT_FALSE(TBarLayout::FromBytes("[]"));
}

TEST(BarRegistry, BringsBackTheUsersBarsInANewVersionAndResetsThem)
{
    // A layout left by an earlier run would make the first Load succeed.
    TRegistryKey(BarsKey).Delete();
    {
        const auto form = CreateForm<TfmBars>();
        // Nothing is stored yet, so the answer is false, but the call is still needed: Save stores
        // no layout for bars that were never loaded.
        EXPECT_FALSE(form->Registry.Load());
        form->bm->CustomizeBar(*form->Tools, Parse("aDrop | aNew aRefresh"));
        form->bm->addToolBar(Qt::BottomToolBarArea, form->Tools);
        form->Filter->hide();
        form->Registry.Save();
    }
    // The changed design plays a new version of the program: aPrint is new and aDrop is gone.
    const auto form = CreateForm<TfmBars>("aNew aPrint aEdit");
    EXPECT_TRUE(form->Registry.Load());
    // aDrop goes with the design, aPrint comes in after its neighbour aNew, aEdit stays away
    // because the user removed it, and aRefresh stays because the user added it. The group at aNew
    // now begins the bar, so no separator shows.
    EXPECT_EQ(Shown(form->Tools), "aNew aPrint aRefresh");
    EXPECT_EQ(form->bm->CountDockedBars(Qt::BottomToolBarArea), 1);
    EXPECT_FALSE(form->Filter->Visible());

    form->Registry.RestoreDesigned();
    EXPECT_EQ(Shown(form->Tools), "aNew aPrint aEdit");
    // Restoring the design also brings Tools back from the bottom and shows Filter again, so both
    // are docked at the top.
    EXPECT_EQ(form->bm->CountDockedBars(Qt::TopToolBarArea), 2);

    const TRegistryKey key(BarsKey);
    key.DeleteValue("StandardBar");
    key.WriteInteger("BarAge", 1);
    EXPECT_FALSE(CreateForm<TfmBars>()->Registry.Load());
    // Bytes that cannot be parsed must make Load answer false, not throw into the window that is
    // opening.
    key.WriteBinary("Layout", "{broken");
    EXPECT_FALSE(CreateForm<TfmBars>()->Registry.Load());
}

TEST(BarRegistry, StoresNoLayoutForBarsThatWereNeverLoaded)
{
    const TRegistryKey key(BarsKey);
    key.Delete();
    {
        const auto form = CreateForm<TfmBars>();
        form->bm->CustomizeBar(*form->Tools, Parse("aDrop"));
        // Load was not called, so the bars do not stand for the user's stored choice, and Save
        // must not write them as if they did.
        form->Registry.Save();
    }
    EXPECT_FALSE(key.ValueExists("Layout"));
    EXPECT_FALSE(CreateForm<TfmBars>()->Registry.Load());
}

TEST(CustomizeDialog, ChangesABarAtOnceAndResetsIt)
{
    const auto form = CreateForm<TfmBars>();
    TDialogScript dialogs;
    // The script runs while ShowCustomizeDialog is open at the end of the test, so it has to be
    // set up first.
    dialogs.Expect<TfmCustomizeBars>([&](TDriver& ui) {
        // Both buttons stay disabled until something is chosen in the lists.
        EXPECT_FALSE(ui.IsEnabled("buAdd") || ui.IsEnabled("buRemove"));
        auto& commands = ui.Find<QListWidget>("lbCommands");
        commands.setCurrentItem(commands.findItems("Print", Qt::MatchExactly).value(0));
        // Print is added after the chosen aNew and becomes the chosen button itself, so the next
        // clicks move it below aEdit and make it begin a group.
        ui.Set("lbButtons", 0).Click("buAdd").Click("buDown").Click("chBeginGroup");
        EXPECT_EQ(Shown(form->Tools), "aNew aEdit | aPrint | aDrop");
        ui.Set("lbButtons", 0).Click("buRemove");
        EXPECT_EQ(Shown(form->Tools), "aEdit | aPrint | aDrop");
        // The first reset is answered with No and leaves the bar alone; the second is answered
        // with Yes.
        ui.Click("buReset");
        EXPECT_EQ(Shown(form->Tools), "aEdit | aPrint | aDrop");
        ui.Click("buReset");
        EXPECT_EQ(Shown(form->Tools), "aNew aEdit | aDrop");

        // Separators take no row, so row 1 is the combo box. The reset brings it back before the
        // bar is hidden.
        ui.Set("cbBar", "Filter").Set("lbButtons", 1).Click("buRemove").Click("buReset").Click("chVisible");
        EXPECT_EQ(Shown(form->Filter), "aRefresh | cbSchemaItem miMore");
        EXPECT_FALSE(form->Filter->Visible());
        ui.Press("Esc");
    });
    // The answers are used in the order of the three clicks on buReset.
    dialogs.ExpectMessage("reset the changes made to the 'Tools' toolbar?", ModalResult::No)
        .ExpectMessage("reset the changes made to the 'Tools' toolbar?", ModalResult::Yes)
        .ExpectMessage("reset the changes made to the 'Filter' toolbar?", ModalResult::Yes);
    form->bm->ShowCustomizeDialog();
}

TEST(CustomizeDialog, PassesAGroupOnToTheLastButtonAndAddsAtTheEndWithNoButtonChosen)
{
    const auto form = CreateForm<TfmBars>("aNew | aEdit aDrop");
    TDialogScript dialogs;
    dialogs.Expect<TfmCustomizeBars>([&](TDriver& ui) {
        // Row 1 is aEdit, which began the group; aDrop takes the group over.
        ui.Set("lbButtons", 1).Click("buRemove");
        EXPECT_EQ(Shown(form->Tools), "aNew | aDrop");
        auto& commands = ui.Find<QListWidget>("lbCommands");
        commands.setCurrentItem(commands.findItems("Print", Qt::MatchExactly).value(0));
        // Row -1 clears the choice, so the new button has no neighbour to follow and goes to the
        // end.
        ui.Find<QListWidget>("lbButtons").setCurrentRow(-1);
        ui.Click("buAdd");
        EXPECT_EQ(Shown(form->Tools), "aNew | aDrop aPrint");

        // A button the program has hidden keeps its row, but the row is not shown.
        form->aDrop->setVisible(false);
        // Changing to the other bar and back fills the list again, so that it takes in the hidden
        // state set just above.
        ui.Set("cbBar", "Filter").Set("cbBar", "Tools");
        const auto& buttons = ui.Find<QListWidget>("lbButtons");
        ASSERT_EQ(buttons.count(), 3);
        EXPECT_FALSE(buttons.item(0)->isHidden());
        EXPECT_TRUE(buttons.item(1)->isHidden());
        ui.Press("Esc");
    });
    form->bm->ShowCustomizeDialog();
}

TEST(CustomizeDialog, ListsAButtonThatTheWindowHidesAsHiddenAndMovesPastIt)
{
    const auto form = CreateForm<TfmBars>("aNew aEdit aDrop");
    form->Tools->Links().SetLinkVisible(form->aEdit, false);
    auto* owner = new QComboBox(form.get());
    owner->setObjectName("cbOwner");
    form->Filter->Links().Add({owner});
    TDialogScript dialogs;
    dialogs.Expect<TfmCustomizeBars>([&](TDriver& ui) {
        const auto& buttons = ui.Find<QListWidget>("lbButtons");
        ASSERT_EQ(buttons.count(), 3);
        EXPECT_TRUE(buttons.item(1)->isHidden());
        // One click moves aNew past the hidden aEdit as well. Stopping in between would change
        // nothing that the user can see.
        ui.Set("lbButtons", 0).Click("buDown");
        EXPECT_EQ(Shown(form->Tools), "aDrop aNew");
        // A control without a caption or hint is listed as what it is.
        ui.Set("cbBar", "Filter");
        EXPECT_EQ(buttons.item(buttons.count() - 1)->text(), "Input field");
        ui.Press("Esc");
    });
    form->bm->ShowCustomizeDialog();
}

TEST(BarManager, ABarClosedToCustomizingOffersNothingOfItsOwnAndKeepsItsDesign)
{
    const auto form = CreateForm<TfmBars>();
    // The combo box and the menu exist only on this bar, so they are no longer offered for other
    // bars either.
    form->Filter->AllowCustomizing = false;
    QStringList names;
    for (const QAction* item : form->bm->AvailableItems())
        names.append(BarItemName(item));
    EXPECT_FALSE(names.contains("cbSchemaItem"));
    EXPECT_FALSE(names.contains("miMore"));

    // The current window state is used as the placement, so applying the layout changes only the
    // links.
    TBarLayout layout{form->bm->saveState()};
    layout.Links["FilterBar"] = Parse("aRefresh");
    layout.Links["ToolBar"] = Parse("aDrop");
    // Both bars are named in the layout, but only Tools takes its new links; Filter keeps its
    // design.
    form->bm->ApplyLayout(layout);
    EXPECT_EQ(Shown(form->Tools), "aDrop");
    EXPECT_EQ(Shown(form->Filter), "aRefresh | cbSchemaItem miMore");

    // A bar may begin a row of its own.
    TBar* below = form->bm->AddBar("SearchBar", "Search", Qt::TopToolBarArea, true);
    EXPECT_TRUE(form->bm->toolBarBreak(below));
    EXPECT_FALSE(form->bm->toolBarBreak(form->Filter));
}

TEST(BarLinks, KeepTheGroupsOfABarFilledBeforeAndOfAnItemThatGoes)
{
    // Qt's own separators become the beginnings of groups.
    QToolBar bar;
    QAction a("a"), b("b"), c("c"), d("d");
    bar.addAction(&a);
    bar.addSeparator();
    bar.addAction(&b);
    bar.addAction(&c);
    // The bar was filled by plain Qt calls. Its separator turns into the group flag of b, which is
    // why the bar still reads "a | b c d" after d is added.
    TBarLinks& links = LinksOf(&bar);
    links.Add(&d);
    EXPECT_EQ(Shown(&bar), "a | b c d");

    // The first of a group takes the group along neither when it is removed nor when it is destroyed.
    links.Remove(&b);
    EXPECT_EQ(Shown(&bar), "a | c d");
    const auto form = CreateForm<TfmBars>("aNew | aEdit aDrop");
    // This is the same check as for Remove, but through the destruction of the action: aDrop
    // inherits the group from aEdit.
    delete form->aEdit;
    Settle();
    EXPECT_EQ(Shown(form->Tools), "aNew | aDrop");
    form->Tools->Links().Insert(0, form->aPrint);
    EXPECT_EQ(Shown(form->Tools), "aPrint aNew | aDrop");
}

TEST(BarManager, OffersTheBarsThatMayBeClosedAndTheCommandsThatHaveACaption)
{
    const auto form = CreateForm<TfmBars>();
    // A bar that may not be closed has no entry in the menu for showing and hiding bars.
    form->Filter->AllowClose = false;
    // Qt hands the menu from createPopupMenu over to the caller, so the test has to free it.
    const std::unique_ptr<QMenu> menu(form->bm->createPopupMenu());
    EXPECT_EQ(Shown(menu.get()), "Tools | Customize...");

    QStringList names;
    for (const QAction* item : form->bm->AvailableItems())
        names.append(BarItemName(item));
    // Sorting makes the check independent of the order in which items are offered.
    names.sort();
    // aFocusText is absent for want of a caption, while the combo box is present under its item
    // name.
    EXPECT_EQ(names, QStringList({"aDrop", "aEdit", "aNew", "aPrint", "aRefresh", "cbSchemaItem", "miMore"}));

    // Without a bar to customise, nothing to offer that for.
    for (TBar* bar : form->bm->Bars())
        bar->AllowCustomizing = false;
    EXPECT_EQ(Shown(std::unique_ptr<QMenu>(form->bm->createPopupMenu()).get()), "Tools");
}

TEST(BarManager, AButtonThatTheWindowHidesStaysHiddenWhereverTheUserPutsIt)
{
    const auto form = CreateForm<TfmBars>();
    form->Tools->Links().SetLinkVisible(form->aEdit, false);
    // The user's arrangement puts aEdit first, yet it stays hidden, because visibility set by the
    // window is kept apart from the order.
    form->bm->CustomizeBar(*form->Tools, Parse("aEdit aDrop | aNew"));
    EXPECT_EQ(Shown(form->Tools), "aDrop | aNew");
    // The reset restores the order of the design but not the visibility, so aEdit is still missing
    // from "aNew | aDrop".
    form->bm->ResetBar(*form->Tools);
    EXPECT_EQ(Shown(form->Tools), "aNew | aDrop");
}

TEST(BarLinks, ShowACaptionedButtonWithItsCaptionASubMenuAtOnceAndNoPopupWithoutItems)
{
    const auto form = CreateForm<TfmBars>();
    const auto* refresh = qobject_cast<QToolButton*>(form->Filter->widgetForAction(form->aRefresh));
    // A menu on a bar is represented by its menuAction, so its button is looked up through that.
    const auto* more = qobject_cast<QToolButton*>(form->Filter->widgetForAction(form->miMore->menuAction()));
    ASSERT_TRUE(refresh && more);
    EXPECT_EQ(refresh->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(more->popupMode(), QToolButton::InstantPopup);
    // An empty list of actions gives a null pointer and no empty menu, so callers have to check
    // the result.
    EXPECT_EQ(BuildActionsPopupMenu(form.get(), {}), nullptr);
    const QMenu* zoom = BuildActionsPopupMenu(form.get(), {form->aRefresh}, "&Zoom");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->title(), "&Zoom");
    EXPECT_EQ(zoom->actions(), QList<QAction*>{form->aRefresh});
}

TEST(BarLinks, AControlOnABarIsOfferedUnderItsHint)
{
    const auto form = CreateForm<TfmBars>();
    const QList<QAction*> items = form->bm->AvailableItems();
    // The item is found by its name, while its text comes from the hint of the combo box.
    const auto schema =
        std::ranges::find_if(items, [](const QAction* item) { return BarItemName(item) == "cbSchemaItem"; });
    ASSERT_NE(schema, items.end());
    EXPECT_EQ((*schema)->text(), "Schema");
}

// Saves pictures of the window and the dialog and compares nothing itself. The main menu is filled
// first so that it appears in the picture.
TEST(GalleryBars, BarsAndTheirDialog)
{
    const auto form = CreateForm<TfmBars>();
    LinksOf(form->bm->MainMenu().AddSubMenu("&Table")).Add({form->aNew, form->aEdit});
    SavePicture(*form, "controls-bars");
    SavePicture(*CreateForm<TfmCustomizeBars>(*form->bm), "controls-customize-bars");
}

} // namespace
} // namespace quillon::test
