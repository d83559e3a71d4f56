#include "explorer/support/explorer_test.h"
#include "metadata/core/collection.h"

namespace quillon::test {
namespace {

using ExplorerNodeData = TExplorerTest;

const QString Tables = "Schemas/SCOTT/Tables";

/// The nodes whose object is not the table that their text names, with what it is instead.
QStringList Mismatches(const TTreeNode& folder)
{
    QStringList wrong;
    for (const TTreeNode* node : folder.Children()) {
        const TExplorerObject& object = ObjectOf(node);
        if (object.Name != node->Text() || object.Owner != "SCOTT" || object.Kind != ObjectKind::Table
            || GetNodeLevel(node) != NodeLevel::Object || !object.IsValid)
            wrong << node->Text() + " is " + object.Owner + "." + object.Name;
    }
    return wrong;
}

// The nodes of a folder that opens share their objects' memory, so each change below must reach only its own node, and
// a copy of a node's data, as a list of the assistant keeps, must outlive the folder.
TEST_F(ExplorerNodeData, EachNodeKeepsItsOwnObjectThroughADropARenameARefreshAndTheEndOfItsFolder)
{
    Sandbox.AddTables("SCOTT", 100);
    Connect();
    const QStringList before = Children(Tables);
    ASSERT_GT(before.size(), 100);
    TTreeNode& folder = Node(Tables);
    EXPECT_EQ(Mismatches(folder), QStringList());

    std::vector<std::pair<std::any, QString>> copies;
    for (const int index : {0, 31, 32, 33, 95, 96, int(before.size()) - 1})
        copies.emplace_back(folder.Child(index)->Data, folder.Child(index)->Text());

    // A change of one node's object leaves its neighbours, and the copies of its data, as they were.
    TTreeNode& changed = *folder.Child(32);
    EditObjectOf(changed)->IsValid = false;
    EXPECT_FALSE(ObjectOf(&changed).IsValid);
    EXPECT_TRUE(std::any_cast<const TNodeObject&>(copies[2].first).Get().IsValid);
    EXPECT_TRUE(ObjectOf(folder.Child(31)).IsValid && ObjectOf(folder.Child(33)).IsValid);
    EditObjectOf(changed)->IsValid = true;
    EXPECT_EQ(Mismatches(folder), QStringList());
    // So does a change of a node that has an object of its own, once one copy of it is kept.
    const std::any kept = changed.Data;
    EditObjectOf(changed)->IsValid = false;
    EXPECT_TRUE(std::any_cast<const TNodeObject&>(kept).Get().IsValid);
    EditObjectOf(changed)->IsValid = true;

    QList<TExplorerObject> dropped;
    for (int index = 0; index < 40; ++index)
        dropped << ObjectOf(folder.Child(index));
    Window->Tree.RemoveObjectNodes(dropped);
    ASSERT_EQ(folder.Count(), before.size() - 40);
    EXPECT_EQ(folder.Child(0)->Text(), before[40]);
    EXPECT_EQ(Mismatches(folder), QStringList());

    Window->Tree.RenameObjectNodes(ObjectOf(folder.Child(0)), before[40] + "X");
    EXPECT_EQ(folder.Child(0)->Text(), before[40] + "X");
    EXPECT_EQ(Mismatches(folder), QStringList());

    Sandbox.Execute("DROP TABLE SCOTT.T000050");
    Sandbox.Execute("CREATE TABLE SCOTT.A (N NUMBER)");
    Window->Tree.RefreshKindFolder(CollectionKind::Tables, Database, true);
    QStringList expected = before;
    expected.removeOne("T000050");
    expected << "A";
    std::ranges::sort(expected);
    EXPECT_EQ(Children(Tables), expected);
    EXPECT_EQ(Mismatches(Node(Tables)), QStringList());

    Window->DisconnectDatabase(Database);
    EXPECT_FALSE(Node("").HasChildren());
    for (const auto& [data, name] : copies) {
        const TExplorerObject& object = std::any_cast<const TNodeObject&>(data).Get();
        EXPECT_EQ(object.Name, name);
        EXPECT_EQ(object.Owner, "SCOTT") << name;
    }
}

// A long read that breaks off midway, by an error or a lost connection, leaves its folder unopened though the
// collection keeps the items read so far; the next read over those shows each object once, as a read from nothing does.
TEST_F(ExplorerNodeData, AFolderWhoseLongReadBreaksOffStaysUnopenedAndTheNextReadShowsEachObjectOnce)
{
    Sandbox.AddTables("SCOTT", 5000);
    Connect();
    TOraCollectionBase& tables = *Database.GetCollection(CollectionKind::Tables);
    ASSERT_EQ(tables.Count(), 0);
    int reports = 0;
    tables.OnRefreshProgress = [&](int, bool&) {
        if (++reports == 3)
            throw EError("The read broke off");
    };
    Dialogs.ExpectMessage("The read broke off");
    TTreeNode* folder = &Node(Tables);
    Window->MainTree->SetExpanded(folder);
    ASSERT_TRUE(Dialogs.IsDone());
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(folder->Count(), 0);
    EXPECT_TRUE(folder->HasChildren());
    EXPECT_FALSE(Window->MainTree->IsExpanded(folder));

    // Read again over what the broken read left, then anew.
    tables.OnRefreshProgress = nullptr;
    const QStringList whole = Children(Tables);
    EXPECT_EQ(whole.size(), QSet<QString>(whole.begin(), whole.end()).size());
    EXPECT_TRUE(std::ranges::is_sorted(whole));
    ASSERT_GT(whole.size(), 5000);
    Window->DisconnectDatabase(Database);
    Connect();
    reports = 0;
    Database.GetCollection(CollectionKind::Tables)->OnRefreshProgress = [&](int, bool&) { ++reports; };
    EXPECT_EQ(Children(Tables), whole);
    EXPECT_GE(reports, 4);
    EXPECT_EQ(Mismatches(Node(Tables)), QStringList());

    Window->DisconnectDatabase(Database);
    Connect();
    Database.GetCollection(CollectionKind::Tables)->OnRefreshProgress = [&](int, bool&) { Sandbox.LoseConnections(); };
    Dialogs.ExpectMessage("Connection to the server has been lost");
    folder = &Node(Tables);
    Window->MainTree->SetExpanded(folder);
    ASSERT_TRUE(WaitFor([&] { return Dialogs.IsDone(); }));
    ASSERT_TRUE(WaitFor([&] { return Node("").Kind() == ObjectKind::DisconnectedDatabase; }));
    EXPECT_EQ(Node("").Count(), 0);
    Database.GetCollection(CollectionKind::Tables)->OnRefreshProgress = nullptr;
    Connect();
    EXPECT_EQ(Children(Tables), whole);
}

} // namespace
} // namespace quillon::test
