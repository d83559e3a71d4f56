/*
 * Binds the minizip calls that open an archive, step through its entries and read the current one.
 */
#pragma once

#include "foundation/dynamic_library.h"

#include <unzip.h>

namespace quillon {

/// The functions of minizip that read zip archives.
struct TUnzipLibrary final : TDynamicLibrary {
    TUnzipLibrary();

    QUILLON_IMPORT(unzOpen64);
    QUILLON_IMPORT(unzClose);
    QUILLON_IMPORT(unzGoToFirstFile);
    QUILLON_IMPORT(unzGetCurrentFileInfo64);
    QUILLON_IMPORT(unzGetFilePos64);
    QUILLON_IMPORT(unzGoToNextFile);
    // Takes a position that unzGetFilePos64 gave, which spares a walk from the first entry.
    QUILLON_IMPORT(unzGoToFilePos64);
    QUILLON_IMPORT(unzOpenCurrentFile);
    QUILLON_IMPORT(unzReadCurrentFile);
    QUILLON_IMPORT(unzCloseCurrentFile);
};

} // namespace quillon
