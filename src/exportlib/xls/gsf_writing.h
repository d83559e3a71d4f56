/*
 * Gives the compound file writer its libgsf functions through a dynamic library object, which the
 * writer reaches by way of Loaded.
 */
#pragma once

#include "foundation/dynamic_library.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

namespace quillon {

/// The functions of libgsf that write compound files.
struct TGsfWriting final : TDynamicLibrary {
    TGsfWriting();

    QUILLON_IMPORT(gsf_init);
    // This one is GObject's: libgsf outputs are reference counted objects.
    QUILLON_IMPORT(g_object_unref);
    QUILLON_IMPORT(gsf_output_is_closed);
    QUILLON_IMPORT(gsf_output_close);
    QUILLON_IMPORT(gsf_output_stdio_new_FILE);
    QUILLON_IMPORT(gsf_outfile_msole_new);
    QUILLON_IMPORT(gsf_outfile_new_child);
    QUILLON_IMPORT(gsf_output_write);
};

} // namespace quillon
