#pragma once

// Oracle's own form of a NUMBER: a length, a byte for sign and exponent, and up to twenty digits to the base 100.

#include "dataset/value.h"

namespace quillon::oci {

inline constexpr int NumberSize = 22;

TValue DecodeNumber(const quint8* bytes);
/// Fills NumberSize bytes. Throws EConvertError for a number beyond Oracle's range; one too close to zero becomes zero.
void EncodeNumber(const TDecimal& number, quint8* bytes);

} // namespace quillon::oci
