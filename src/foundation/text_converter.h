#pragma once

#include "foundation/charsets.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct UConverter;

namespace quillon {

/// Converts between text and the bytes of one encoding, whole or block by block. Keep one for many values; each thread
/// needs its own. Byte-order marks get no special treatment.
class TTextConverter {
public:
    /// Throws EConvertError for a set without a converter.
    explicit TTextConverter(TCharsetType charset);
    /// A Windows code page; nothing when it is unknown.
    static std::optional<TTextConverter> ForCodePage(int codePage);
    /// An encoding as XML, HTML or HTTP name it; nothing when it is unknown.
    static std::optional<TTextConverter> ForName(const QByteArray& name);
    /// For content that starts with the given bytes; tells the length of its byte-order mark, which is to be skipped.
    static TTextConverter ForContent(TCharsetType charset, QByteArrayView start, qsizetype& markLength);

    /// With more to come, a character that is cut off by the end of the block is kept for the next call.
    QString Decode(QByteArrayView bytes, bool moreToCome = false);
    QByteArray Encode(QStringView text, bool moreToCome = false);

    /// Forgets the bytes that Decode has kept, and answers how many they were.
    int DropPendingBytes();

private:
    explicit TTextConverter(UConverter* converter);

    std::unique_ptr<UConverter, void (*)(UConverter*)> m_converter;
    bool m_isUtf8 = false;
};

/// One name for all spellings of an encoding's name; empty when it is unknown.
QByteArray CanonicalEncodingName(const char* name);

} // namespace quillon
