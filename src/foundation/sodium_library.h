#pragma once

#include "foundation/dynamic_library.h"

#include <sodium.h>

namespace quillon {

/// The functions of libsodium that keep stored passwords and check signed packages.
struct TSodiumLibrary final : TDynamicLibrary {
    TSodiumLibrary();

    QUILLON_IMPORT(sodium_init);
    QUILLON_IMPORT(randombytes_buf);
    QUILLON_IMPORT(crypto_secretbox_keygen);
    QUILLON_IMPORT(crypto_secretbox_easy);
    QUILLON_IMPORT(crypto_secretbox_open_easy);
    QUILLON_IMPORT(crypto_sign_verify_detached);
};

/// libsodium, loaded and started by the first call. Throws EError when it is missing or cannot start.
const TSodiumLibrary& Sodium();

} // namespace quillon
