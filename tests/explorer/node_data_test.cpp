#include "explorer/support/explorer_test.h"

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

} // namespace
} // namespace quillon::test
