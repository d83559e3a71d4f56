/*
 * Decodes hexadecimal text and accepts the bytes only if they encode back to the same text,
 * because fromHex skips invalid characters.
 */
#include "importlib/ini_options.h"

#include "foundation/text.h"

namespace quillon {

std::optional<QByteArray> BytesOfHexText(const QString& text)
{
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    return !bytes.isEmpty() && SameText(bytes.toHex(), text) ? std::optional(bytes) : std::nullopt;
}

} // namespace quillon
