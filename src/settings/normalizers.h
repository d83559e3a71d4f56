#pragma once

// Valid forms that several options share.

#include "foundation/file_names.h"

namespace quillon {

inline QString AsFolder(QString text)
{
    return IncludeTrailingPathDelimiter(text);
}

/// For an option that is still stored but can no longer be switched off.
inline bool AlwaysTrue(bool)
{
    return true;
}

} // namespace quillon
