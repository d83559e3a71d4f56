#pragma once

#include <QByteArray>

#include <optional>

namespace quillon::biff {

bool IsCompoundFile(const QByteArray& content);

/// The top-level stream of exactly that name; nothing when there is none. Throws ExlsFileError for a damaged file.
std::optional<QByteArray> ReadCompoundStream(const QByteArray& content, const QByteArray& name);

} // namespace quillon::biff
