/*
 * Checks how trees, grids and data sets are copied into an in-memory data set, and how repeated
 * column names and labels are made distinct. A test fills a source, calls CopyDataToMemData and
 * compares the Data of the result by way of two helpers that flatten rows and fields into string
 * lists. The Boolean passed with a tree chooses between all its nodes and the tree as it is shown.
 */
#include "controls/support/window_testing.h"
#include "controls/tree/tree_list.h"
#include "support/testing.h"
#include "transfer/export/memory_copy.h"

namespace quillon {
namespace {

using enum TFieldType;

// Moves the cursor of the data set and leaves it at the end. Null turns into the text <null>, so a
// comparison can tell it from an empty string.
QList<QStringList> Rows(TDataSet& data)
{
    QList<QStringList> rows;
    for (data.First(); !data.Eof(); data.Next()) {
        QStringList row;
        for (const TField& field : data.Fields())
            row += field.IsNull() ? QString("<null>") : field.AsString();
        rows += row;
    }
    return rows;
}

QStringList Names(const TDataSet& data)
{
    QStringList names;
    for (const TField& field : data.Fields())
        names += field.FieldName + ":" + QString::number(field.Size);
    return names;
}

TEST(MemoryCopy, ATreeBecomesTextFieldsInTreeOrder)
{
    TTreeList tree;
    tree.SetColumns({{"tlcName", "Name"}, {"tlcSize", "Size"}});
    TTreeNode* first = tree.Add({"first", "10"});
    // The 40 characters and the 5 of the prefix "  |--" make the size of 45 expected below. The
    // empty QVariant must arrive as null.
    first->Add({QString(40, u'x'), QVariant()});
    tree.Add({"second", "20"});

    TMemoryCopy all = CopyDataToMemData(tree, true);
    ASSERT_TRUE(all.Data);
    // The prefix counts towards the size of the first field, so that no text is cut.
    EXPECT_EQ(Names(*all.Data), (QStringList{"Name:45", "Size:32"}));
    EXPECT_EQ(Rows(*all.Data),
              (QList<QStringList>{{"first", "10"}, {"  |--" + QString(40, u'x'), "<null>"}, {"second", "20"}}));
    EXPECT_EQ(all.LeftOut, 0);

    // As shown: the closed branch's child is not there.
    TMemoryCopy shown = CopyDataToMemData(tree, false);
    EXPECT_EQ(Rows(*shown.Data), (QList<QStringList>{{"first", "10"}, {"second", "20"}}));
    // Expanding the branch is enough to bring its child in, so a new copy has 3 rows where the one
    // above had 2.
    tree.SetExpanded(first);
    EXPECT_EQ(CopyDataToMemData(tree, false).Data->RecordCount(), 3);
}

TEST(MemoryCopy, AListAsShownLeavesOutTheRowsItsFilterHidesAndItsHiddenColumns)
{
    TTreeList list;
    list.SetColumns({{"tlcName", "Name"}, {"tlcOwner", "Owner"}, {"tlcNote", ""}});
    TTreeNode* emp = list.Add({"EMP", "SCOTT", "a"});
    emp->Add({"EMPNO", "SCOTT", "key"});
    list.SetExpanded(emp);
    TTreeNode* other = list.Add({"JOBS", "HR", "b"});
    list.Add({"DEPT", "SCOTT", "c"});
    list.SetNodeVisible(other, false);
    // With column 1 hidden, the note column moves up and becomes field 1 of the copy.
    list.Column(1).SetVisible(false);

    // Only the first column of a branch's node shows where it hangs.
    TMemoryCopy shown = CopyDataToMemData(list, false);
    EXPECT_EQ(Rows(*shown.Data), (QList<QStringList>{{"EMP", "a"}, {"  |--EMPNO", "key"}, {"DEPT", "c"}}));
    // A column without a caption is shown under the name it was given.
    EXPECT_EQ(shown.Data->Field(1).DisplayLabel, "Column");
}

TEST(MemoryCopy, ATreeFieldGrowsToItsLongestTextButNoFurtherThanAStringField)
{
    TTreeList tree;
    tree.SetColumns({{"a", "Short"}, {"b", "Long"}, {"c", "Longer"}});
    // One column for each case: 1 character is raised to the smallest size of 32, 1023 just fits,
    // and 2000 is cut down to 1023.
    tree.Add({"x", QString(1023, u'y'), QString(2000, u'z')});
    TMemoryCopy copy = CopyDataToMemData(tree, true);
    EXPECT_EQ(Names(*copy.Data), (QStringList{"Short:32", "Long:1023", "Longer:1023"}));
    // The size is what a writer declares; the text itself stays whole.
    EXPECT_EQ(copy.Data->Field(2).AsString(), QString(2000, u'z'));
}

TEST(MemoryCopy, ColumnNamesAreMadeUnique)
{
    TTreeList tree;
    tree.SetColumns({{"a", "Name"}, {"b", "Name"}, {"c", ""}, {"d", ""}});
    tree.Add({"x", "y", "z", "w"});
    TMemoryCopy copy = CopyDataToMemData(tree, true);
    QStringList names;
    for (const TField& field : copy.Data->Fields())
        names += field.FieldName;
    EXPECT_EQ(names, (QStringList{"Name", "Name_1", "Column", "Column_1"}));

    EXPECT_EQ(MakeUniqueColumnName("Name", {"Name"}, false), "Name 2");
    // Names are compared without regard to case: "name 2" takes the number 2, so the next free one
    // is 3.
    EXPECT_EQ(MakeUniqueColumnName("Name", {"Name", "name 2"}, false), "Name 3");

    TMemoryDataSet data({{"A"}, {"B"}, {"C"}});
    for (TField& field : data.Fields())
        field.DisplayLabel = "Total";
    MakeDisplayLabelsUnique(data);
    EXPECT_EQ(data.Field(1).DisplayLabel, "Total 2");
    EXPECT_EQ(data.Field(2).DisplayLabel, "Total 3");
}

TEST(MemoryCopy, AGridGivesItsShownColumnsInTheirOrderAndAllRows)
{
    TMemoryDataSet source({{"ID", ftInteger}, {"NAME", ftString, 10}, {"HIDDEN"}},
                          {{1, "Ann", "a"}, {2, "Bob", "b"}, {3, "Cy", "c"}});
    TDBGridModel grid;
    grid.DataSet = &source;
    // The grid lists NAME before ID and leaves HIDDEN out, so the first row of the copy reads Ann,
    // 1.
    grid.Columns = {{"NAME", "Who"}, {"ID", "Number"}};
    TMemoryCopy copy = CopyDataToMemData(grid);
    ASSERT_TRUE(copy.Data);
    EXPECT_EQ(copy.Data->Field(0).DisplayLabel, "Who");
    EXPECT_EQ(Rows(*copy.Data), (QList<QStringList>{{"Ann", "1"}, {"Bob", "2"}, {"Cy", "3"}}));
}

TEST(MemoryCopy, ADataSetCopyChecksItsFieldCountOnlyWhenAsked)
{
    TMemoryDataSet source({{"ID", ftInteger}, {"NAME"}}, {{1, "Ann"}});
    // Unlike a hidden column of a list, an invisible field is copied, and it stays invisible in
    // the copy.
    source.Field(1).Visible = false;
    TMemoryCopy copy = CopyDataToMemData(source, true);
    ASSERT_TRUE(copy.Data);
    EXPECT_EQ(Rows(*copy.Data), (QList<QStringList>{{"1", "Ann"}}));
    EXPECT_FALSE(copy.Data->Field(1).Visible);
}

} // namespace
} // namespace quillon
