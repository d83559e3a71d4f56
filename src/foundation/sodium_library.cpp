/*
 * Starts libsodium while its import table is being constructed, so that a reference from Sodium()
 * means that sodium_init() has succeeded.
 */
#include "foundation/sodium_library.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

namespace quillon {

TSodiumLibrary::TSodiumLibrary() : TDynamicLibrary(QUILLON_SONAME_LIBSODIUM, Tr("Ciphers and signatures"))
{
    if (sodium_init() < 0)
        throw EError(Tr("The cipher library could not be started."));
}

const TSodiumLibrary& Sodium()
{
    return Loaded<TSodiumLibrary>();
}

} // namespace quillon
