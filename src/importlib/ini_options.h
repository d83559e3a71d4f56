#pragma once

// What the templates of imports keep beside the keys of their tables (foundation/ini_keys.h).

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillon {

/// Nothing unless the text is one or more pairs of hexadecimal digits.
std::optional<QByteArray> BytesOfHexText(const QString& text);

} // namespace quillon
