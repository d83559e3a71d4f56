#pragma once

#include "foundation/text.h"

namespace quillon {

/// A stored comment as the description editors show it, whatever its line ends were.
inline QString WithCrLf(QString comment)
{
    return comment.replace(CrLf, "\n").replace("\n", CrLf);
}

} // namespace quillon
