/*
 * Shrinks a range to its whole pages and has the kernel supply these for writing through madvise.
 */
#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace quillon {

bool PrepareForWriting(void* memory, size_t size)
{
#ifdef MADV_POPULATE_WRITE
    static const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(memory);
    // With pages of 4096 bytes, start 5000 and size 10000 give 8192 to 12288; a range without a
    // whole page fails the test below and answers false.
    const uintptr_t begin = (start + pageSize - 1) & ~(pageSize - 1);
    const uintptr_t end = (start + size) & ~(pageSize - 1);
    return begin < end && madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
#else
    return false;
#endif
}

} // namespace quillon
