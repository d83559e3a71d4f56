#include "dataset/memory_data_set.h"

#include "support/testing.h"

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

} // namespace
} // namespace quillon
