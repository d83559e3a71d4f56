#pragma once

#include "foundation/dynamic_library.h"

#include <mdbtools.h>

namespace quillon {

/// The functions of libmdb that read Access databases.
struct TMdbLibrary final : TDynamicLibrary {
    TMdbLibrary();

    QUILLON_IMPORT(mdb_open);
    QUILLON_IMPORT(mdb_read_catalog);
    QUILLON_IMPORT(mdb_is_user_table);
    QUILLON_IMPORT(mdb_read_table);
    QUILLON_IMPORT(mdb_read_columns);
    QUILLON_IMPORT(mdb_rewind_table);
    QUILLON_IMPORT(mdb_fetch_row);
    QUILLON_IMPORT(mdb_find_pg_row);
    QUILLON_IMPORT(mdb_money_to_string);
    QUILLON_IMPORT(mdb_numeric_to_string);
    QUILLON_IMPORT(mdb_unicode2ascii);
    QUILLON_IMPORT(mdb_uuid_to_string_fmt);
};

} // namespace quillon
