#pragma once

// Keeping passwords out of stored settings and logs. Any thread may call these.

#include <QString>

#include <optional>

namespace quillon {

/// Hexadecimal cipher text behind a checksum of four digits; empty for an empty password. The key is a random one, in a
/// file of the configuration folder that only the user can read. Throws EFileError when the key cannot be had.
QString EncryptStoredPassword(const QString& password);

/// A text that is not cipher text comes back unchanged. Cipher text that cannot be opened (the key file is missing,
/// damaged or another one) gives nothing, and is remembered for UnreadablePasswordsNotice().
std::optional<QString> TryDecryptStoredPassword(const QString& stored);
/// The same, with an empty password for cipher text that cannot be opened.
QString DecryptStoredPassword(const QString& stored);
/// Once after stored passwords could not be read, the message that says so and names the key file; else empty.
QString UnreadablePasswordsNotice();

inline constexpr char PasswordPlaceholder[] = "********";

/// SQL text for a log or a message: the passwords after IDENTIFIED BY, after its REPLACE and in CONNECT commands are
/// replaced by the placeholder, also inside the literal of dynamic SQL.
QString MaskPasswords(const QString& sql);

} // namespace quillon
