#pragma once

// Compressed scripts: "name.zsql", continued in "name.ZSQ1", "name.ZSQ2"... Each volume is a header of nine bytes and
// one zlib stream.

#include "foundation/charsets.h"

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace quillon {

class TSafeThread;

enum class CompressionLevel : std::uint8_t { None = 0, Fastest = 1, Default = 2, Maximum = 3 };

inline constexpr qint64 DefaultVolumeSize = 0xFFFFFFFF;

/// How a compressed script is written, and where its last decompressed copy is.
struct TCompressedFileHeader {
    CompressionLevel Level = CompressionLevel::Fastest;
    qint64 VolumeSize = DefaultVolumeSize;
    QString FileName{};
    QString TempFileName{};
};

bool IsCompressedScriptName(const QString& fileName);

/// A write-only stream that compresses into volumes. A volume replaces its old file only when it is complete, and the
/// last one only on Commit.
class TCompressedFileStream final : public QIODevice {
public:
    /// A volume size of 0 is no limit. Throws EFileError.
    TCompressedFileStream(CompressionLevel level, qint64 volumeSize, const QString& fileName);
    ~TCompressedFileStream() override;

    /// From now on what is written is UTF-16, to be stored in this character set.
    void ConvertTo(TCharsetType charset);

    /// Ends the last volume and deletes those that a longer file of this name has left. Throws EFileError, also for
    /// an earlier write that failed.
    void Commit();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 count) override;
    qint64 writeData(const char* data, qint64 count) override;

private:
    class TWriter;
    std::unique_ptr<TWriter> m_writer;
    bool m_failed = false;
};

/// Unpacks all volumes of a compressed script into a temporary file.
class TDecompressor {
public:
    /// Terminating the owner stops the work with EAbort. An empty temporary name asks for a new file.
    explicit TDecompressor(QString fileName, const TSafeThread* owner = nullptr, QString tempFileName = {});

    /// The position -1 announces the start of a volume.
    std::function<void(const QString& volume, qint64 volumeSize, qint64 position)> OnProgress;

    /// The temporary file, which the caller deletes. Throws EFileError for a damaged volume, and leaves no file then.
    QString Decompress();

private:
    void CopyVolume(const QString& volume, QIODevice& target);

    QString m_fileName;
    const TSafeThread* m_owner;
    QString m_tempFileName;
};

} // namespace quillon
