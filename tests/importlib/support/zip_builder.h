/*
 * Builds a zip archive in memory in one pass, gathering each part's directory record while its
 * entry is written, so the directory can follow the last entry.
 */
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>

namespace quillon::test {

using TZipParts = QList<std::pair<QByteArray, QByteArray>>;

/// A zip archive with these names and contents, uncompressed.
inline QByteArray MakeZip(const TZipParts& parts)
{
    QByteArray archive;
    QByteArray directory;
    const auto append = [](QByteArray& target, auto... values) {
        QDataStream stream(&target, QIODevice::Append);
        stream.setByteOrder(QDataStream::LittleEndian);
        (stream << ... << values);
    };
    for (const auto& [name, content] : parts) {
        // CRC-32, complemented when it is written: empty content gives 0.
        quint32 checksum = ~0u;
        for (const char byte : content) {
            checksum ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                checksum = (checksum >> 1) ^ (checksum & 1 ? 0xEDB88320 : 0);
        }
        QByteArray entry;
        const auto size = quint32(content.size());
        // The eight zero bytes are flags, method (0, stored), time and date; stored data has two
        // equal sizes.
        append(entry, quint16(20), quint64(0), ~checksum, size, size, quint16(name.size()), quint16(0));
        directory += "PK\1\2\24\3" + entry + QByteArray(10, 0);
        // Must precede the append to the archive below: the size so far is this entry's offset, 0
        // for the first.
        append(directory, quint32(archive.size()));
        directory += name;
        archive += "PK\3\4" + entry + name + content;
    }
    QByteArray end = "PK\5\6";
    const auto count = quint16(parts.size());
    // The directory starts where the entries end.
    append(end, quint32(0), count, count, quint32(directory.size()), quint32(archive.size()), quint16(0));
    return archive + directory + end;
}

} // namespace quillon::test
