/*
 * Checks a compressed file that is split into volumes of a limited size and read back as one. Save
 * writes and commits, Load unpacks into a scratch file and returns its bytes, and the tests look
 * at the stored volumes between the two.
 */
#include "foundation/compressed_volumes.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "support/testing.h"

#include <random>

namespace quillon {
namespace {

using namespace test;

void Save(const QString& fileName, qint64 volumeSize, const QByteArray& content)
{
    TCompressedFileStream stream(CompressionLevel::Fastest, volumeSize, fileName);
    WriteToStream(stream, content);
    stream.Commit();
}

QByteArray Load(const QString& fileName)
{
    return ReadBytes(TDecompressor(fileName, nullptr, TempPath("unpacked")).Decompress());
}

TEST(CompressedVolumes, AVolumeIsAHeaderAndAZlibStream)
{
    const QString name = TempPath("x.zsql");
    TCompressedFileStream stream(CompressionLevel::Fastest, DefaultVolumeSize, name);
    stream.ConvertTo(ctCp1251);
    // The input is UTF-16, and the second character, 16 04, is cut between the two writes; its
    // first half must wait for the second.
    WriteToStream(stream, QByteArray::fromHex("610016"));
    WriteToStream(stream, QByteArray::fromHex("04"));
    stream.Commit();

    const QByteArray stored = ReadBytes(name);
    EXPECT_EQ(stored.left(9).toHex(), "0100000000000000ff");
    // qUncompress wants the unpacked size before the zlib data, as four big-endian bytes: 2 here.
    EXPECT_EQ(qUncompress(QByteArray::fromHex("00000002") + stored.mid(9)), "a\xC6");
}

TEST(CompressedVolumes, SplitsIntoVolumesAndRemovesThoseOfAnOlderFile)
{
    std::minstd_rand random;
    QByteArray content(300'000, 'x');
    // Random bytes hardly compress, so 200'000 of them need more than four volumes of 50'000.
    std::generate_n(content.begin(), 200'000, [&] { return static_cast<char>(random() >> 8); });
    const QString name = TempPath("x.zsql");
    Save(name, 50'000, content);

    const QStringList volumes = FindFiles(TempPath("x.*"));
    EXPECT_EQ(volumes, (QStringList{"x.ZSQ1", "x.ZSQ2", "x.ZSQ3", "x.ZSQ4", "x.zsql"}));
    for (const QString& volume : volumes) {
        EXPECT_LE(GetFileSize64(TempPath(volume)), 50'000) << volume;
        // The level, seven zeros and the lowest byte of the volume size.
        EXPECT_EQ(ReadBytes(TempPath(volume)).left(9).toHex(), "010000000000000050") << volume;
    }
    QFile::rename(TempPath("x.ZSQ2"), TempPath("x.zsq2"));
    EXPECT_TRUE(Load(name) == content);

    // The older volumes must go, or they would be taken for the rest of the short file.
    Save(name, 50'000, "short");
    EXPECT_EQ(Load(name), "short");
    // The limit is below the nine bytes of the header, yet the content must survive.
    Save(name, 1, "tiny");
    EXPECT_EQ(Load(name), "tiny");
}

TEST(CompressedVolumes, ACutOffVolumeIsAnError)
{
    const QString name = TempPath("x.zsql");
    Save(name, 0, "drop table a; drop table b;");
    // Takes the four bytes of the zlib checksum and two before them.
    WriteBytes(name, ReadBytes(name).chopped(6));
    EXPECT_THROW(Load(name), EFileError);
    EXPECT_FALSE(QFile::exists(TempPath("unpacked")));
}

} // namespace
} // namespace quillon
