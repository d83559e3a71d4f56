#include "dataset/key_index.h"
#include "dataset/memory_data_set.h"

#include "support/testing.h"

#include <numeric>

namespace quillon {
namespace {

TEST(Locate, FindsTheFirstOfEqualKeysWhileRowsComeChangeAndGo)
{
    TMemoryDataSet rows({{"K"}, {"V"}}, {{"a", "1"}, {"b", "2"}, {"a", "3"}});
    const auto first = [&](const char* key) { return rows.Locate({"K"}, {key}) ? rows.Field(1).AsString() : "none"; };
    const auto setKey = [&](const char* key) {
        rows.Field(0).SetValue(key);
        rows.Post();
    };
    EXPECT_EQ(first("a"), "1");
    rows.Delete();
    EXPECT_EQ(first("a"), "3");
    ASSERT_TRUE(rows.Locate({"V"}, {"2"}));
    rows.Edit();
    setKey("a");
    EXPECT_EQ(first("b"), "none");
    EXPECT_EQ(first("a"), "2");
    rows.Insert();
    rows.Field(1).SetValue("4");
    setKey("a");
    EXPECT_EQ(first("a"), "4");
    EXPECT_FALSE(rows.Locate({"V"}, {"1"}));
}

TEST(KeyIndex, MatchesByTheTextOfEachValue)
{
    // Keys of two columns, stored with values of mixed kinds as a store may hold them.
    TRowStore store;
    const std::vector<TRow> rows = {
        {"a", "bc"}, {"ab", "c"},      {TValue(), "x"}, {"", "x"},
        {"-", "x"},  {qint64(1), "n"}, {"Straße", "s"}, {TTimestamp(QDate(2024, 2, 29)), "d"},
        {"a", "bc"},
    };
    for (const TRow& row : rows)
        store.Add(row);
    std::vector<TRowId> ids(rows.size());
    std::iota(ids.begin(), ids.end(), 0);
    TKeyIndex exact(store, {0, 1}, false);
    TKeyIndex folded(store, {0, 1}, true);
    for (const TRowId id : ids) {
        exact.Add(id, true);
        folded.Add(id, true);
    }

    struct TCase {
        TRow Key;
        std::optional<TRowId> Exact, Folded;
    };
    const std::vector<TCase> cases = {
        {{"a", "bc"}, 0, 0},
        {{"ab", "c"}, 1, 1},
        {{"abc", ""}, {}, {}},
        {{TValue(), "x"}, 2, 2},
        {{"", "x"}, 3, 3},
        {{"-", "x"}, 4, 4},
        {{"1", "n"}, 5, 5},
        {{qint64(1), "n"}, 5, 5},
        {{"01", "n"}, {}, {}},
        {{"A", "BC"}, {}, 0},
        {{"STRAßE", "S"}, {}, 6},
        {{TTimestamp(QDate(2024, 2, 29)), "d"}, 7, 7},
        {{TTimestamp(QDate(2024, 2, 28)), "d"}, {}, {}},
    };
    for (const TCase& test : cases) {
        const QString name = test.Key.front().ToString() + u'|' + test.Key.back().ToString();
        EXPECT_EQ(exact.FindFirst(test.Key, ids), test.Exact) << name.toStdString();
        EXPECT_EQ(folded.FindFirst(test.Key, ids), test.Folded) << name.toStdString();
    }

    // The first of a repeated key goes; the next is found among the rows, and once the last goes so does the key.
    exact.Remove(0);
    EXPECT_EQ(exact.FindFirst({"a", "bc"}, {1, 2, 3, 4, 5, 6, 7, 8}), 8);
    exact.Remove(8);
    EXPECT_EQ(exact.FindFirst({"a", "bc"}, ids), std::nullopt);
    EXPECT_EQ(exact.FindFirst({"ab", "c"}, ids), 1);
}

} // namespace
} // namespace quillon
