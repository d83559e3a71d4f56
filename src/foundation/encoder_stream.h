#pragma once

#include "foundation/text_converter.h"

#include <functional>
#include <mutex>
#include <vector>

namespace quillon {

/// Reads the text of a byte stream of any size by character offsets, holding one block of it at a time. One thread
/// reads in sequence; others may call ReadTextAt meanwhile.
class TEncoderStream {
public:
    /// The source must allow seeking, and outlive the reader. A byte-order mark is no part of the text.
    TEncoderStream(QIODevice& source, TCharsetType charset);

    /// Told how many bytes ReadText has come through.
    std::function<void(qint64 bytePosition)> OnProgress;
    /// Asked by ReadText before each block; false ends the text there.
    std::function<bool()> OnContinue;

    /// The number of characters. The first call reads the whole source.
    qint64 Size();
    qint64 Position() const { return m_position; }
    void SetPosition(qint64 position) { m_position = position; }
    bool AtEnd();

    /// The next characters, fewer at the end; all that remain for 0.
    QString ReadText(qint64 count = 0);
    /// Leaves the position alone.
    QString ReadTextAt(qint64 offset, qint64 count);

private:
    /// A place where a character starts.
    struct TBoundary {
        qint64 Byte;
        qint64 Character;
    };

    /// Appends up to count characters from the block that holds the offset; answers the block's last byte position.
    std::optional<qint64> AppendFromBlock(qint64 offset, qint64 count, QString& text);
    bool LoadBlockAt(qint64 offset);
    void LoadBlock(std::size_t index);

    std::mutex m_mutex;
    QIODevice& m_source;
    std::optional<TTextConverter> m_converter;
    std::vector<TBoundary> m_boundaries; // block i lies between boundaries i and i + 1
    bool m_indexed = false;
    std::optional<std::size_t> m_blockIndex;
    QString m_block;
    qint64 m_position = 0;
};

} // namespace quillon
