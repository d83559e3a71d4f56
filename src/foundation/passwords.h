#pragma once

// Keeping passwords out of stored settings and logs. Any thread may call these.

#include <QString>

namespace quillon {

/// Hexadecimal cipher text behind a checksum of four digits; empty for an empty password. The key is a random one, in a
/// file of the configuration folder that only the user can read. Throws EFileError when the key cannot be had.
QString EncryptStoredPassword(const QString& password);

/// A text that is not cipher text comes back unchanged. Cipher text made with another key gives an empty password.
QString DecryptStoredPassword(const QString& stored);

inline constexpr char PasswordPlaceholder[] = "********";

/// SQL text for a log or a message: the passwords after IDENTIFIED BY, after its REPLACE and in CONNECT commands are
/// replaced by the placeholder, also inside the literal of dynamic SQL.
QString MaskPasswords(const QString& sql);

} // namespace quillon
