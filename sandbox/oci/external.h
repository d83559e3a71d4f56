#pragma once

// Between the sandbox's values and the forms in which a caller holds them.

#include "sandbox/oci/handles.h"

namespace quillon::sandbox {

/// The type that values of an external form have. Throws ORA-03115.
TType TypeOfForm(External form);
bool IsDescriptor(External form);

TValue ReadSlot(const TSlot& slot);
/// The value must be of the form's type, and not NULL. Gives its whole length, which may be more than fitted.
std::size_t WriteSlot(const TSlot& slot, TValue& value, const TLobPlace* place = nullptr);

/// An OCINumber: a byte with the length, the exponent, and up to twenty digits to the base 100.
constexpr std::size_t NumberSize = 22;
/// Writes the number without its length byte, to room for NumberSize - 1 bytes, and gives how many it wrote.
std::size_t EncodeNumber(const TValue& number, char* bytes);
TValue DecodeNumber(std::string_view bytes);

} // namespace quillon::sandbox
