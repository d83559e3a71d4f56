/*
 * Checks that a child window's main menu can be lent to the main window's menu and taken back. The
 * fixture builds two bar managers with known menus; the tests merge them and read the outcome as
 * one string of captions, so order, separators and ampersands are compared at once. A sub menu
 * whose name the main menu also has is joined to it as a last entry under the given title, and the
 * others go to the bar. The menus stay the child's own, so its later changes, and its end, show in
 * the main window.
 */
#include "controls/bars/menu_merge.h"
#include "support/testing.h"

#include <QMenu>
#include <QMenuBar>

namespace quillon::test {
namespace {

/// The visible entries of a menu bar or menu, "|" for a separator; a menu does not show one at its end.
QString Shown(const QWidget* menu)
{
    QStringList words;
    for (const QAction* action : menu->actions()) {
        if (action->isVisible())
            words << (action->isSeparator() ? "|" : action->text());
    }
    if (!words.isEmpty() && words.last() == "|")
        words.removeLast();
    return words.join(", ");
}

/// Two bar managers with main menus: the main window's "Database, Edit, Help" and a child's "File, Edit, Insert, Help".
class MenuMerge : public testing::Test {
protected:
    MenuMerge()
    {
        // The main window's "Edit" has no ampersand and the child's "&Edit" has one, so the two
        // join only if ampersands are left out of the comparison.
        for (const char* caption : {"&Database", "Edit", "&Help"})
            LinksOf(main.MainMenu().AddSubMenu(caption))
                .Add(new QAction(QString(caption).remove('&') + " entry", &main));
        fileMenu = child->MainMenu().AddSubMenu("&File");
        LinksOf(fileMenu).Add(new QAction("Open", child.get()));
        editMenu = child->MainMenu().AddSubMenu("&Edit");
        LinksOf(editMenu).Add(new QAction("Delete", child.get()));
        child->MainMenu().AddSubMenu("&Insert");
        helpMenu = child->MainMenu().AddSubMenu("&Help");
    }

    QMenu* MainSubMenu(const QString& caption) const
    {
        // Captions are compared with their ampersands, so "&Help" finds the menu and "Help" gives
        // null. The tests use the result unchecked.
        for (QAction* action : main.menuWidget()->actions()) {
            if (action->text() == caption)
                return action->menu();
        }
        return nullptr;
    }

    TBarManager main;
    // Declared after main and so destroyed before it, unless a test resets it earlier.
    std::unique_ptr<TBarManager> child = std::make_unique<TBarManager>();
    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* helpMenu = nullptr;
};

TEST_F(MenuMerge, LendsTheChildsMenusAtTheirPlacesAndTakesThemBack)
{
    MergeMainMenu(main, *child, "Report & Co");
    // From the last to the first: Help joins the main menu's, Insert goes to 2 + 1 (the end), Edit joins the main
    // menu's, File goes to 0 + 1.
    EXPECT_EQ(Shown(main.menuWidget()), "&Database, &File, Edit, &Help, &Insert");
    // The ampersand of "Report & Co" is doubled, or the menu would take it for the mark of a
    // shortcut letter.
    EXPECT_EQ(Shown(MainSubMenu("Edit")), "Edit entry, |, Report && Co &Edit");
    EXPECT_EQ(Shown(MainSubMenu("&Help")), "Help entry, |, Report && Co &Help");
    QAction* lentEdit = MainSubMenu("Edit")->actions().last();
    EXPECT_EQ(lentEdit->menu(), editMenu);
    // isHidden reads the widget's own flag, so it tells something here although the test shows
    // neither window.
    EXPECT_TRUE(child->menuWidget()->isHidden());

    UnmergeMainMenu(main, *child);
    EXPECT_EQ(Shown(main.menuWidget()), "&Database, Edit, &Help");
    EXPECT_EQ(Shown(MainSubMenu("Edit")), "Edit entry");
    EXPECT_EQ(Shown(MainSubMenu("&Help")), "Help entry");
    EXPECT_FALSE(child->menuWidget()->isHidden());
    // The child's own menu is whole.
    EXPECT_EQ(Shown(child->menuWidget()), "&File, &Edit, &Insert, &Help");
    EXPECT_EQ(Shown(editMenu), "Delete");

    // Again, as after a switch to another window and back.
    MergeMainMenu(main, *child, "Report");
    EXPECT_EQ(Shown(main.menuWidget()), "&Database, &File, Edit, &Help, &Insert");
    EXPECT_EQ(Shown(MainSubMenu("Edit")), "Edit entry, |, Report &Edit");
}

TEST_F(MenuMerge, ALentSubMenuShowsAndEnablesItselfAsTheChildsDoes)
{
    helpMenu->menuAction()->setVisible(false);
    editMenu->menuAction()->setEnabled(false);
    MergeMainMenu(main, *child, "Report");
    // actions() holds hidden entries too, so last() finds the lent one even while Shown would
    // leave it out.
    QAction* lentHelp = MainSubMenu("&Help")->actions().last();
    ASSERT_EQ(lentHelp->menu(), helpMenu);
    EXPECT_FALSE(lentHelp->isVisible());
    EXPECT_FALSE(MainSubMenu("Edit")->actions().last()->isEnabled());
    helpMenu->menuAction()->setVisible(true);
    editMenu->menuAction()->setEnabled(true);
    EXPECT_TRUE(lentHelp->isVisible());
    EXPECT_TRUE(MainSubMenu("Edit")->actions().last()->isEnabled());
}

TEST_F(MenuMerge, AChildThatGoesWhileMergedTakesItsMenusAlong)
{
    MergeMainMenu(main, *child, "Report");
    // No UnmergeMainMenu comes first: the child's end alone has to clear the main menu.
    child.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(main.menuWidget()), "&Database, Edit, &Help");
    EXPECT_EQ(Shown(MainSubMenu("Edit")), "Edit entry");
}

TEST_F(MenuMerge, NothingHappensWithoutAMenuOnBothSides)
{
    TBarManager plain;
    MergeMainMenu(main, plain, "Plain");
    EXPECT_EQ(Shown(main.menuWidget()), "&Database, Edit, &Help");
    // The manager was not asked for its MainMenu, and the merge must not create one for it.
    EXPECT_FALSE(plain.menuWidget());
}

TEST_F(MenuMerge, JoinsASubMenuOfAnotherCaseAndLendsNoneThatTheChildHides)
{
    // "HE&LP" and "&Help" differ in case and in the place of the ampersand, yet count as one name.
    // The main menu keeps its own spelling and the lent entry the child's.
    helpMenu->setTitle("HE&LP");
    child->MainMenu().SetLinkVisible(editMenu, false);
    child->MainMenu().SetLinkVisible(fileMenu, false);
    MergeMainMenu(main, *child, "Report");
    EXPECT_EQ(Shown(main.menuWidget()), "&Database, Edit, &Help, &Insert");
    EXPECT_EQ(Shown(MainSubMenu("&Help")), "Help entry, |, Report HE&LP");
    EXPECT_EQ(Shown(MainSubMenu("Edit")), "Edit entry");
}

} // namespace
} // namespace quillon::test
