/*
 * Exercises a list of pointers that looks up an item's index by its pointer, comparing the lookup
 * with the iteration order after a delete and two moves.
 */
#include "foundation/hashed_list.h"
#include "support/testing.h"

namespace quillon {
namespace {

TEST(HashedList, KeepsItsIndexThroughDeletesAndMoves)
{
    char letters[] = "abcde";
    THashedList<char> list;
    const auto order = [&] {
        std::string text;
        for (const char* letter : list) {
            EXPECT_EQ(list.IndexOf(letter), static_cast<int>(text.size()));
            text += *letter;
        }
        return text;
    };
    for (const int index : {0, 1, 2, 3, 4, 2})
        EXPECT_EQ(list.Add(letters + index), index);
    // The last item fills the gap: abcde without b becomes aecd, not acde.
    list.Delete(1);
    EXPECT_EQ(order(), "aecd");
    list.Move(0, 2);
    EXPECT_EQ(order(), "ecad");
    list.Move(3, 1);
    EXPECT_EQ(order(), "edca");
    EXPECT_EQ(list.Remove(letters), 3);
    EXPECT_EQ(list.Remove(letters), -1);
    EXPECT_THROW(list.Delete(3), EContainerException);
}

} // namespace
} // namespace quillon
