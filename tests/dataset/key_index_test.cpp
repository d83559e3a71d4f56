#include "dataset/key_index.h"
#include "dataset/memory_data_set.h"

#include "support/testing.h"

#include <map>
#include <numeric>
#include <random>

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
    // A row of the key that stood nowhere among the rows when their order was learnt is placed once it stands.
    exact.Add(0, false);
    EXPECT_EQ(exact.FindFirst({"a", "bc"}, {8}), 8);
    EXPECT_EQ(exact.FindFirst({"a", "bc"}, ids), 0);
    exact.Remove(0);
    exact.Remove(8);
    EXPECT_EQ(exact.FindFirst({"a", "bc"}, ids), std::nullopt);
    EXPECT_EQ(exact.FindFirst({"ab", "c"}, ids), 1);
}

TEST(KeyIndex, AgreesWithAPlainSearchWhileRowsComeChangeAndGo)
{
    // Few keys, so that most are repeated; NULLs and case mix in. The plain search reads the rows in order.
    const std::vector<TValue> texts = {TValue(), "a", "A", "b", "B", "", "c"};
    for (const bool caseInsensitive : {false, true}) {
        TRowStore store;
        TKeyIndex index(store, {0, 2}, caseInsensitive);
        std::vector<TRowId> rows;
        std::mt19937 random(caseInsensitive ? 7 : 3);
        const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
        const auto randomRow = [&] { return TRow{texts[pick(texts.size())], qint64(pick(3)), texts[pick(3)]}; };
        const auto textOf = [&](const TValue& value) {
            return value.IsNull()    ? std::optional<QString>()
                   : caseInsensitive ? value.ToString().toCaseFolded()
                                     : value.ToString();
        };
        const auto plainFind = [&](const TRow& key) -> std::optional<TRowId> {
            for (const TRowId id : rows)
                if (textOf(store.Value(id, 0)) == textOf(key[0]) && textOf(store.Value(id, 2)) == textOf(key[1]))
                    return id;
            return std::nullopt;
        };
        for (int step = 0; step < 3000; ++step) {
            const std::size_t action = pick(10);
            if (action < 4 || rows.empty()) {
                const std::size_t place = pick(rows.size() + 1);
                const TRowId id = store.Add(randomRow());
                rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place), id);
                index.Add(id, place == rows.size() - 1);
            } else if (action < 6) {
                const std::size_t place = pick(rows.size());
                index.Remove(rows[place]);
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(place));
            } else if (action < 7) {
                // A change in place, which often keeps the key, or out and in again.
                const TRowId id = rows[pick(rows.size())];
                const bool inPlace = pick(2) == 0;
                inPlace ? index.BeforeChange(id) : index.Remove(id);
                store.Replace(id, randomRow());
                inPlace ? index.AfterChange(id) : index.Add(id, false);
            } else {
                const TRow key = {texts[pick(texts.size())], texts[pick(3)]};
                ASSERT_EQ(index.FindFirst(key, rows), plainFind(key))
                    << "step " << step << (caseInsensitive ? ", case folded" : "");
            }
        }
    }
}

TEST(KeyIndex, KnowsTheFirstOfManyEqualKeysWhereverTheyCome)
{
    // Two keys of many rows each, which come at any place and go from the front, so that the index must learn their
    // order from the rows again and again.
    TRowStore store;
    TKeyIndex index(store, {0}, false);
    std::vector<TRowId> rows;
    std::mt19937 random(5);
    const auto firstOf = [&](const QString& key) -> std::optional<TRowId> {
        const auto found = std::ranges::find_if(rows, [&](TRowId id) { return store.Value(id, 0).ToString() == key; });
        return found == rows.end() ? std::nullopt : std::optional(*found);
    };
    for (int step = 0; step < 2000; ++step) {
        const QString key = random() % 2 ? "a" : "b";
        if (step % 4 != 3 || !firstOf(key)) {
            const std::size_t place = random() % (rows.size() + 1);
            const TRowId id = store.Add(TRow{key});
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place), id);
            index.Add(id, place == rows.size() - 1);
        } else {
            const TRowId first = *firstOf(key);
            index.Remove(first);
            std::erase(rows, first);
        }
        if (step % 3 == 0)
            ASSERT_EQ(index.FindFirst({key}, rows), firstOf(key)) << "step " << step;
    }
}

TEST(KeyIndex, FollowsManyKeysAsTheyComeAndGo)
{
    // Far more keys than the index first has room for, so that it grows, and removed keys leave gaps in its table and
    // in the room of its keys; each key is counted beside the index.
    TRowStore store;
    TKeyIndex index(store, {0}, false);
    std::map<qint64, std::vector<TRowId>> rowsOf;
    std::vector<TRowId> rows;
    std::mt19937 random(11);
    constexpr int Keys = 10'000;
    for (int step = 0; step < 20'000; ++step) {
        const qint64 key = random() % Keys;
        std::vector<TRowId>& same = rowsOf[key];
        if (step % 3 != 2 || same.empty()) {
            const TRowId id = store.Add(TRow{key == 0 ? TValue() : TValue(key)});
            same.push_back(id);
            rows.push_back(id);
            index.Add(id, true);
        } else {
            index.Remove(same.front());
            std::erase(rows, same.front());
            same.erase(same.begin());
        }
        if (step % 7 == 0) {
            const qint64 probe = random() % Keys;
            const std::vector<TRowId>& expected = rowsOf[probe];
            ASSERT_EQ(index.FindFirst({probe == 0 ? TValue() : TValue(probe)}, rows),
                      expected.empty() ? std::nullopt : std::optional(expected.front()))
                << "step " << step << ", key " << probe;
        }
    }
    // Emptied, the index finds nothing; filled again, it finds the rows anew.
    for (const TRowId id : rows)
        index.Remove(id);
    EXPECT_EQ(index.FindFirst({qint64(7)}, rows), std::nullopt);
    const TRowId again = store.Add(TRow{qint64(7)});
    index.Add(again, true);
    EXPECT_EQ(index.FindFirst({qint64(7)}, {again}), again);
    EXPECT_EQ(index.FindFirst({"7"}, {again}), again);
}

} // namespace
} // namespace quillon
