/*
 * Gathers the libgsf functions that open a compound file from memory, walk its children by index
 * and read them, together with g_object_unref, which gives back a reference to the objects they
 * create.
 */
#pragma once

#include "foundation/dynamic_library.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

namespace quillon {

/// The functions of libgsf that read compound files.
struct TGsfReading final : TDynamicLibrary {
    TGsfReading();

    QUILLON_IMPORT(gsf_init);
    QUILLON_IMPORT(g_object_unref);
    QUILLON_IMPORT(gsf_input_memory_new);
    QUILLON_IMPORT(gsf_infile_msole_new);
    QUILLON_IMPORT(gsf_infile_num_children);
    QUILLON_IMPORT(gsf_infile_name_by_index);
    QUILLON_IMPORT(gsf_infile_child_by_index);
    QUILLON_IMPORT(gsf_input_size);
    QUILLON_IMPORT(gsf_input_read);
};

} // namespace quillon
