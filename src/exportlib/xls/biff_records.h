#pragma once

// The framing of the records of a workbook stream: a 16-bit id, a 16-bit length, then the data, all little-endian.

#include <QByteArray>
#include <QStringView>
#include <QtEndian>

namespace quillon::xlsout {

inline constexpr int MaxRecordSize = 8224;
/// A record that is held whole and then written is cut into pieces of this size.
inline constexpr int MaxPieceSize = 8220;

/// The ids of the records that more than one part of a workbook writes; each part names its other records itself.
inline constexpr quint16 Eof = 0x0A, PageHeader = 0x14, PageFooter = 0x15, Continue = 0x3C, Obj = 0x5D,
                         Dimensions = 0x200, Bof = 0x809;

template <class T, class... Values>
QByteArray Pack(Values... values)
{
    const T packed[] = {qToLittleEndian(static_cast<T>(values))...};
    return {reinterpret_cast<const char*>(packed), sizeof packed};
}

inline QByteArray Words(auto... values)
{
    return Pack<quint16>(values...);
}

inline QByteArray Record(quint16 id, const QByteArray& data = {})
{
    return Words(id, data.size()) + data;
}

/// A record whose data does not fit is continued in CONTINUE records.
inline QByteArray SplitRecord(quint16 id, const QByteArray& data, int firstSize = MaxRecordSize,
                              int continueSize = MaxRecordSize)
{
    QByteArray records = Record(id, data.first(std::min<qsizetype>(data.size(), firstSize)));
    for (qsizetype at = firstSize; at < data.size(); at += continueSize)
        records += Record(Continue, data.sliced(at, std::min<qsizetype>(continueSize, data.size() - at)));
    return records;
}

/// UTF-16 after the flag byte that says so.
inline QByteArray Characters(QStringView text)
{
    QByteArray bytes(1 + 2 * text.size(), 1);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data() + 1);
    return bytes;
}

/// UTF-16 with a terminating zero.
inline QByteArray ZeroEnded(QStringView text)
{
    QByteArray bytes(2 * text.size() + 2, 0);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

enum class TSubstream : quint16 { Globals = 0x05, Chart = 0x20, Sheet = 0x10 };

inline QByteArray BeginOf(TSubstream type)
{
    return Record(Bof, Words(0x0600, static_cast<quint16>(type), 3515, 1996, 0, 0, 0x206, 0));
}

} // namespace quillon::xlsout
