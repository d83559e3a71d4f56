/*
 * Builds the fixture that the explorer tests share: a window over a test database, with helpers
 * that find nodes by path, move the focus and work the node menus. Paths are texts joined by
 * slashes, starting below the database's node. Node does the walking, and Focus and Children build
 * on it, while Choose and MenuTexts work on the menu prepared for the current node. Helpers that
 * act on the window finish with Settle, so that a test can read the result at once.
 */
#include "explorer/support/explorer_test.h"

#include "server/hooks.h"
#include "shell/windows/object_window.h"

#include <QTest>

namespace quillon::test {
namespace {

// A minimal editor that reports a fixed kind, so that opening a table or a sequence gives a window
// without the real editor.
template <CollectionKind Kind>
class TfmStandInEditor : public TfmBaseDBDependObject {
public:
    CollectionKind GetObjectKind() const override { return Kind; }
};

// Hidden entries are passed over, so asking for one fails like asking for a text that is not
// there. The exception spares callers a check for null.
QAction& FindEntry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->isVisible() && action->text() == text)
            return *action;
    }
    throw EError("The menu has no " + text);
}

} // namespace

TExplorerTest::TExplorerTest()
{
    InstallServerHooks();
    ClassFactory().RegisterEditor(ObjectKind::Table, EditorRowOf<TfmStandInEditor<CollectionKind::Tables>>());
    ClassFactory().RegisterEditor(ObjectKind::Sequence, EditorRowOf<TfmStandInEditor<CollectionKind::Sequences>>());
    // The database is disconnected and given its name and host before Restart, so that the first
    // window is built over these settings.
    Database.Disconnect();
    Database.Alias = "ORCL";
    Database.Host = "Test";
    Restart();
}

TExplorerTest::~TExplorerTest()
{
    // The routes that the test assigned are the ones the explorer registers too, so they go before it does.
    for (auto restore = m_restoreRoutes.rbegin(); restore != m_restoreRoutes.rend(); ++restore)
        (*restore)();
}

void TExplorerTest::Restart()
{
    // The old window goes before the disconnect and before its successor is made. Nodes, actions
    // and menus that a test took from it are invalid afterwards.
    Window.reset();
    Database.Disconnect();
    Window = CreateForm<TfmDBExplorer>();
    Ui.emplace(*Window);
}

void TExplorerTest::Connect()
{
    ASSERT_TRUE(Window->ConnectDatabase(Database));
    // Emptying the journal leaves out the statements of the connection itself, so that a test
    // finds in it what came later.
    Sandbox.ClearJournal();
}

TTreeNode& TExplorerTest::Node(const QString& path)
{
    return Node(Database, path);
}

TTreeNode& TExplorerTest::Node(const TOraDatabase& database, const QString& path)
{
    TTreeNode* node = Window->Tree.FindDatabaseNode(&database);
    if (!node)
        throw EError("There is no node of " + *database.Alias);
    // Each parent is expanded before its child is looked up, since a folder may read its content
    // only then. The last node is not expanded, and an empty path returns the database's node. A
    // text that contains a slash cannot be reached this way.
    for (const QString& text : path.split(u'/', Qt::SkipEmptyParts)) {
        Window->MainTree->SetExpanded(node);
        node = node->FindChild(text);
        if (!node)
            throw EError(Format("There is no %s in %s", text, path));
    }
    return *node;
}

TTreeNode& TExplorerTest::Focus(const QString& path)
{
    TTreeNode& node = Node(path);
    Window->FocusNode(&node);
    Ui->Focus("MainTree");
    Settle();
    return node;
}

QStringList TExplorerTest::Children(const QString& path)
{
    TTreeNode& node = Node(path);
    // Node leaves the node itself closed, so it is expanded here before its children are listed.
    Window->MainTree->SetExpanded(&node);
    QStringList texts;
    for (const TTreeNode* child : node.Children())
        texts << child->Text();
    return texts;
}

QStringList TExplorerTest::TopRows() const
{
    const TTreeNode* root = Window->Tabs.GetRootNode();
    QStringList texts;
    // Without a root node from the tabs, the rows are taken from the root of the tree.
    for (const TTreeNode* row : (root ? *root : Window->MainTree->Root()).Children()) {
        if (Window->Tabs.Shows(*row))
            texts << row->Text();
    }
    return texts;
}

QString TExplorerTest::FocusedText() const
{
    return Window->GetFocusedTreeNode() ? Window->GetFocusedTreeNode()->Text() : QString();
}

void TExplorerTest::DoubleClick(const TTreeNode& node)
{
    TTreeList& tree = *Window->MainTree;
    // The row is scrolled into view first, because the clicks go to a position within the
    // viewport.
    tree.scrollTo(tree.IndexOf(&node));
    const QPoint place = tree.visualRect(tree.IndexOf(&node)).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, place);
    Settle();
}

void TExplorerTest::Choose(const QString& path)
{
    const QStringList texts = path.split(u'/');
    // Starting from the action of the menu itself lets the loop treat all levels alike: for "A/B"
    // it finds A in the node's menu, then B in the menu of A, and B is triggered.
    QAction* entry = Window->PrepareNodeMenu()->menuAction();
    for (const QString& text : texts)
        entry = &FindEntry(*entry->menu(), text);
    entry->trigger();
    Settle();
}

QStringList TExplorerTest::MenuTexts(const QString& subMenu)
{
    const QMenu* menu = Window->PrepareNodeMenu();
    QStringList texts;
    for (const QAction* action : (subMenu.isEmpty() ? menu : FindEntry(*menu, subMenu).menu())->actions()) {
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    }
    return texts;
}

} // namespace quillon::test
