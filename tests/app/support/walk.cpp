/*
 * Drives the main window through its menus, the explorer's tree and the keyboard, once per window
 * style. The constructor prepares hooks, windows and settings before a test begins. Menu paths are
 * compared without their ampersands, and events are settled after an entry is triggered, so the
 * next step meets the result of the last.
 */
#include "app/support/walk.h"

#include "app/windows.h"
#include "metadata/database/repository.h"
#include "server/hooks.h"

#include <QMenu>
#include <QTest>

namespace quillon::test {

TWalkTest::TWalkTest()
{
    InstallServerHooks();
    RegisterAllWindows();
    Settings.Preferences.Environment.Windows.MDIStyle = GetParam();
    Settings.Preferences.Environment.Confirmations.AppExit = false;
}

std::string TWalkTest::StyleName(const testing::TestParamInfo<bool>& style)
{
    return style.param ? "Mdi" : "Floating";
}

void TWalkTest::Choose(const QString& path) const
{
    // The entry may hold a slash of its own, as "PL/SQL Profiler" does.
    const QString title = path.section(u'/', 0, 0), text = path.section(u'/', 1);
    QMenu* menu = nullptr;
    for (QMenu* top : window->findChildren<QMenu*>()) {
        if (Plain(top->title()) == title)
            menu = top;
    }
    ASSERT_TRUE(menu) << path.toStdString();
    // The menu is never really opened, so the signal is sent by hand for handlers that fill or
    // update it.
    emit menu->aboutToShow();
    UpdateAllActions();
    for (QAction* entry : menu->actions()) {
        if (entry->isVisible() && Plain(entry->text()) == text) {
            ASSERT_TRUE(entry->isEnabled()) << path.toStdString();
            entry->trigger();
            Settle();
            // Leaves the loop at once, as the action may have rebuilt the menu whose entries are
            // being walked.
            return;
        }
    }
    FAIL() << "There is no " << path.toStdString();
}

void TWalkTest::ChooseOnNode(TTreeNode& node, const QString& path) const
{
    Tree().FocusNode(&node);
    Settle();
    QMenu* menu = Tree().PrepareNodeMenu();
    const QStringList texts = path.split(u'/');
    // For "Tasks/Dependency Tree..." level 0 finds Tasks and moves to its submenu; level 1 is the
    // last and is triggered.
    for (qsizetype level = 0; level < texts.size(); ++level) {
        emit menu->aboutToShow();
        QAction* found = nullptr;
        QStringList entries;
        for (QAction* entry : menu->actions()) {
            if (entry->isVisible() && Plain(entry->text()) == texts[level])
                found = entry;
            entries << Plain(entry->text());
        }
        ASSERT_TRUE(found) << "The node's menu has no " << path.toStdString() << ", only "
                           << entries.join(", ").toStdString();
        if (level + 1 < texts.size()) {
            menu = found->menu();
            ASSERT_TRUE(menu) << texts[level].toStdString();
            continue;
        }
        ASSERT_TRUE(found->isEnabled()) << path.toStdString();
        found->trigger();
        Settle();
    }
}

TfmDBExplorer& TWalkTest::Tree() const
{
    // The cast to a reference throws std::bad_cast when the explorer is of another class.
    return dynamic_cast<TfmDBExplorer&>(Explorer());
}

TTreeNode* TWalkTest::Node(const TOraDatabase& database, const QString& path) const
{
    // An empty path gives the database's own node; a text that is not found gives null.
    TTreeNode* node = Tree().Tree.FindDatabaseNode(&database);
    for (const QString& text : path.split(u'/', Qt::SkipEmptyParts)) {
        if (!node)
            return nullptr;
        // Expanded before the search, so that children made on expansion can be found.
        Tree().MainTree->SetExpanded(node);
        node = node->FindChild(text);
    }
    return node;
}

QStringList TWalkTest::Children(const TOraDatabase& database, const QString& path) const
{
    QStringList texts;
    if (TTreeNode* node = Node(database, path)) {
        Tree().MainTree->SetExpanded(node);
        for (const TTreeNode* child : node->Children())
            texts << child->Text();
    }
    return texts;
}

TOraDatabase* TWalkTest::Registered(const QString& alias) const
{
    for (TOraDatabase& database : dmGlobal().GetDatabases()) {
        if (database.Alias == alias)
            return &database;
    }
    return nullptr;
}

void TWalkTest::Type(const QString& text)
{
    // The focus is asked for anew at each key, so typing follows it when it moves. Text must keep
    // to Latin-1.
    for (const QChar character : text)
        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
}

void TWalkTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace quillon::test
