#include "platform/memory.h"
#include "support/testing.h"

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace quillon {
namespace {

/// The pages of a mapping that are in memory.
size_t ResidentPages(void* memory, size_t size)
{
    const size_t pageSize = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident((size + pageSize - 1) / pageSize);
    EXPECT_EQ(mincore(memory, size, resident.data()), 0);
    return std::count_if(resident.begin(), resident.end(), [](unsigned char page) { return page & 1; });
}

TEST(PrepareForWriting, GivesTheWholePagesInsideAtOnceAndKeepsTheirContent)
{
    const size_t pageSize = sysconf(_SC_PAGESIZE);
    const size_t pages = 64;
    void* mapping = mmap(nullptr, pages * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    auto* bytes = static_cast<char*>(mapping);
    bytes[pageSize + 10] = 'x';
    ASSERT_EQ(ResidentPages(mapping, pages * pageSize), 1u);

    // From the middle of the first page to the middle of the last: the pages in between, and only those.
    ASSERT_TRUE(PrepareForWriting(bytes + pageSize / 2, (pages - 1) * pageSize));
    EXPECT_EQ(ResidentPages(mapping, pages * pageSize), pages - 2);
    EXPECT_EQ(ResidentPages(bytes, pageSize), 0u);
    EXPECT_EQ(ResidentPages(bytes + (pages - 1) * pageSize, pageSize), 0u);
    EXPECT_EQ(bytes[pageSize + 10], 'x');
    EXPECT_EQ(bytes[2 * pageSize], 0);

    // Less than a page holds no whole page.
    EXPECT_FALSE(PrepareForWriting(bytes + 1, pageSize));
    EXPECT_EQ(ResidentPages(bytes, pageSize), 0u);
    munmap(mapping, pages * pageSize);
}

} // namespace
} // namespace quillon
