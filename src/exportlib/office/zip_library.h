#pragma once

#include "foundation/dynamic_library.h"

#include <minizip/zip.h>

namespace quillon {

/// The functions of minizip that write zip archives.
struct TZipLibrary final : TDynamicLibrary {
    TZipLibrary();

    QUILLON_IMPORT(zipOpen2_64);
    QUILLON_IMPORT(zipClose);
    QUILLON_IMPORT(zipOpenNewFileInZip4_64);
    QUILLON_IMPORT(zipWriteInFileInZip);
    QUILLON_IMPORT(zipCloseFileInZip);
    QUILLON_IMPORT(zipCloseFileInZipRaw64);
};

} // namespace quillon
