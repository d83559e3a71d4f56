#pragma once

#include "foundation/dynamic_library.h"

#include <gumbo.h>

namespace quillon {

/// The functions of Gumbo that parse HTML.
struct TGumboLibrary final : TDynamicLibrary {
    TGumboLibrary();

    QUILLON_IMPORT(kGumboDefaultOptions);
    QUILLON_IMPORT(gumbo_parse_with_options);
    QUILLON_IMPORT(gumbo_get_attribute);
};

} // namespace quillon
