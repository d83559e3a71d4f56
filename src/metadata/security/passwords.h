#pragma once

// Passwords in scripts.

#include <QString>

namespace quillon {

/// What a script says where the real password is not known: the setting "PlaceholderPassword".
QString GetPlaceholderPassword();
/// The password, or the placeholder for an empty one, in double quotes. Throws for one that holds a double quote, which
/// SQL cannot express.
QString QuotePassword(const QString& password);

} // namespace quillon
