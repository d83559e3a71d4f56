#pragma once

// Hints to the system about memory.

#include <cstddef>

namespace quillon {

/// Asks for the pages of memory that is about to be written all through to be given at once, rather than each at its
/// first write, which costs the system more for each page. Only the whole pages inside it count. Answers whether the
/// system took the hint; where it does not, nothing has changed.
bool PrepareForWriting(void* memory, size_t size);

} // namespace quillon
