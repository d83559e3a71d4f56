// A child window with a menu of its own lends it to the main menu while it is the active window inside the main window,
// and keeps it in its own frame when windows float.

#include "app/support/walk.h"
#include "reports/designer/report_designer.h"
#include "sqleditor/script/script_window.h"

#include <QMenu>
#include <QMenuBar>

namespace quillon {
namespace {

using namespace test;

class ChildMenu : public TWalkTest {
protected:
    void SetUp() override
    {
        window = CreateForm<TfmMain>();
        window->Show();
        Settle();
    }

    QWidget& MainMenuBar() const { return *window->findChild<TBarManager*>("bmMain")->menuWidget(); }

    /// The visible entries of the top row of a menu bar, or of a menu, without their hotkey marks.
    static QStringList Entries(const QWidget& menu)
    {
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            if (action->isVisible() && !action->isSeparator())
                texts << Plain(action->text());
        }
        return texts;
    }

    QMenu* MainSubMenu(const QString& text) const
    {
        for (QAction* action : MainMenuBar().actions()) {
            if (action->isVisible() && Plain(action->text()) == text)
                return action->menu();
        }
        return nullptr;
    }

    const QStringList own{"Database", "View", "Tools", "Services", "Options", "Windows", "Help"};
};

TEST_P(ChildMenu, TheReportDesignersMenuJoinsTheMainMenuOnlyWhileItIsActiveInside)
{
    ASSERT_EQ(Entries(MainMenuBar()), own);
    const QStringList help = Entries(*MainSubMenu("Help"));
    Choose("Tools/Report Designer");
    auto* designer = Shown<TfmReportDesigner>();
    ASSERT_TRUE(designer);
    QWidget& designerMenu = *designer->BarManager()->menuWidget();
    if (!GetParam()) {
        EXPECT_EQ(Entries(MainMenuBar()), own);
        EXPECT_FALSE(designerMenu.isHidden());
        EXPECT_TRUE(Entries(designerMenu).contains("Insert"));
        return;
    }

    // Each of its menus one place after its own, from the last to the first; its help, when shown, goes into Help.
    const QStringList merged{"Database", "File",   "View",    "Edit",    "Tools", "Insert",
                             "Services", "Report", "Options", "Windows", "Help"};
    EXPECT_EQ(Entries(MainMenuBar()), merged);
    EXPECT_TRUE(designerMenu.isHidden());
    // The program in the background keeps them.
    QEvent background(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &background);
    Settle();
    EXPECT_EQ(Entries(MainMenuBar()), merged);
    QEvent foreground(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &foreground);
    Settle();
    ASSERT_TRUE(MainSubMenu("Insert"));
    EXPECT_TRUE(Entries(*MainSubMenu("Insert")).contains("Add Band"));
    // Its help, shown or not, goes under the window's caption, which it follows.
    const auto lentHelp = [&] {
        QStringList texts;
        for (const QAction* action : MainSubMenu("Help")->actions()) {
            if (action->menu() && action->menu()->parent() == &designerMenu)
                texts << action->text();
        }
        return texts;
    };
    EXPECT_EQ(lentHelp(), QStringList{designer->Caption() + " &Help"});
    designer->SetCaption("Monthly & Yearly");
    EXPECT_EQ(lentHelp(), QStringList{"Monthly && Yearly &Help"});
    EXPECT_EQ(Entries(MainMenuBar()), merged);

    // Another window takes its place, and the designer gets its menu back.
    Choose("Tools/SQL Script");
    auto* script = Current<TfmOraSQLScript>();
    ASSERT_TRUE(script);
    EXPECT_EQ(Entries(MainMenuBar()), own);
    EXPECT_FALSE(designerMenu.isHidden());

    // Back to the designer: its commands run from the main menu.
    Windows.SetCurrentWindow(designer);
    Settle();
    ASSERT_EQ(Current<TfmReportDesigner>(), designer);
    EXPECT_EQ(Entries(MainMenuBar()), merged);
    const size_t bands = designer->Canvas->Page()->Bands.size();
    Choose("Insert/Add Band");
    EXPECT_EQ(designer->Canvas->Page()->Bands.size(), bands + 1);

    // Closing the window behind it leaves the designer's menus where they are.
    ASSERT_TRUE(script->Close());
    Settle();
    ASSERT_EQ(Current<TfmReportDesigner>(), designer);
    EXPECT_EQ(Entries(MainMenuBar()), merged);
    EXPECT_TRUE(designerMenu.isHidden());

    TDialogScript dialogs;
    dialogs.ExpectMessage("The report has been modified. Do you wish to save changes?", ModalResult::No);
    ASSERT_TRUE(designer->Close());
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Entries(MainMenuBar()), own);
    EXPECT_EQ(Entries(*MainSubMenu("Help")), help);
}

INSTANTIATE_TEST_SUITE_P(Styles, ChildMenu, testing::Values(true, false), TWalkTest::StyleName);

} // namespace
} // namespace quillon
