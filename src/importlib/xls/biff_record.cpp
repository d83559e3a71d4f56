/*
 * Cuts a binary workbook stream into records and decodes their numbers and strings. Fields are
 * fetched through the bounds check in Bytes, so a truncated one throws. TRecordStream moves on
 * record by record and attaches the CONTINUE parts, which TStringReader then walks as one run of
 * bytes. Records are views of the stream, which must outlive them, and a string reader refers to
 * its record, which must outlive the reader.
 */
#include "importlib/xls/biff_record.h"

#include <QtEndian>

#include <bit>

namespace quillon::biff {
namespace {

constexpr int HeaderSize = 4;

enum StringOption { WideCharacters = 0x01, HasExtension = 0x04, HasRuns = 0x08 };
constexpr int RunSize = 4;

[[noreturn]] void ThrowShortString()
{
    throw ExlsFileError("Error reading record");
}

} // namespace

void ThrowInvalidFile()
{
    throw ExlsFileError("Error reading Excel records. File invalid");
}

QByteArrayView TFields::Bytes(qsizetype at, qsizetype count) const
{
    if (at + count > Data.size())
        ThrowInvalidFile();
    return Data.sliced(at, count);
}

int TFields::Word(qsizetype at) const
{
    return qFromLittleEndian<quint16>(Bytes(at, sizeof(quint16)).data());
}

quint32 TFields::Long(qsizetype at) const
{
    return qFromLittleEndian<quint32>(Bytes(at, sizeof(quint32)).data());
}

double TFields::Double(qsizetype at) const
{
    return qFromLittleEndian<double>(Bytes(at, sizeof(double)).data());
}

QString TFields::Characters(qsizetype at, qsizetype count, bool areWide) const
{
    if (!areWide)
        return QString::fromLatin1(Bytes(at, count));
    const QByteArrayView bytes = Bytes(at, 2 * count);
    QString text(count, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes.data(), count, text.data());
    return text;
}

RecordId TRecordStream::NextId() const
{
    // Callers can stop at None; Read would throw there, since TakeData needs a whole header.
    return m_rest.Data.size() < HeaderSize ? RecordId::None : RecordId(m_rest.Word(0));
}

QByteArrayView TRecordStream::TakeData()
{
    const QByteArrayView data = m_rest.Bytes(HeaderSize, m_rest.Word(2));
    m_rest.Data = m_rest.Data.sliced(HeaderSize + data.size());
    return data;
}

TbiffRecord TRecordStream::Read()
{
    TbiffRecord record;
    record.Id = NextId();
    record.Data = TakeData();
    // Before BIFF5 the number of the BOF tells the version.
    if (record.Id == RecordId::Bof2 || record.Id == RecordId::Bof3 || record.Id == RecordId::Bof4) {
        m_version = record.Id == RecordId::Bof2 ? Biff2 : record.Id == RecordId::Bof3 ? Biff3 : Biff4;
    } else if (record.Id == RecordId::Bof) {
        const int version = record.Word(0);
        if (version != Biff8 && version != Biff5)
            throw ExlsFileError("File is saved with an invalid Excel version");
        m_version = BiffVersion(version);
    }
    while (NextId() == RecordId::Continue)
        record.Continuations << TakeData();
    return record;
}

TStringReader::TStringReader(const TbiffRecord& record, qsizetype at, TTextConverter* bytes)
    : m_record(record), m_bytes(bytes)
{
    // A start exactly at the end is allowed: the first read then goes on in a continuation.
    if (at > record.Data.size())
        ThrowShortString();
    m_rest = record.Data.sliced(at);
}

void TStringReader::Continue()
{
    if (m_nextPart == m_record.Continuations.size())
        ThrowShortString();
    m_rest = m_record.Continuations[m_nextPart++];
}

quint32 TStringReader::ReadNumber(int size)
{
    quint32 number = 0;
    // The lowest byte comes first, and a number may be split between parts: 0x34 and 0x12 give
    // 0x1234 even when the second byte begins a continuation.
    for (int place = 0; place < size; ++place) {
        while (m_rest.isEmpty())
            Continue();
        number |= quint32(quint8(m_rest.front())) << (8 * place);
        m_rest = m_rest.sliced(1);
    }
    return number;
}

void TStringReader::Skip(qint64 count)
{
    for (; count > m_rest.size(); Continue())
        count -= m_rest.size();
    m_rest = m_rest.sliced(count);
}

QString TStringReader::Read(int countSize)
{
    const qsizetype length = ReadNumber(countSize);
    if (m_bytes) {
        QByteArray bytes;
        // The parts are joined before decoding, so that a character whose bytes are split between
        // two parts is decoded whole.
        while (bytes.size() < length) {
            if (m_rest.isEmpty())
                Continue();
            const qsizetype count = std::min(length - bytes.size(), m_rest.size());
            bytes += m_rest.first(count);
            m_rest = m_rest.sliced(count);
        }
        return m_bytes->Decode(bytes);
    }
    quint32 options = ReadNumber(1);
    // Both sizes stand before the characters and the data they measure stands after them, so it is
    // skipped last to leave the reader at the next string.
    const qint64 runs = options & HasRuns ? ReadNumber(2) : 0;
    const qint64 extensionSize = options & HasExtension ? ReadNumber(4) : 0;

    QString text;
    while (text.size() < length) {
        const int width = options & WideCharacters ? 2 : 1;
        // The length counts characters, not bytes: 10 remaining bytes hold at most 5 wide
        // characters.
        const qsizetype count = std::min(length - text.size(), m_rest.size() / width);
        text += TFields{m_rest}.Characters(0, count, width == 2);
        m_rest = m_rest.sliced(count * width);
        if (text.size() < length) {
            Continue();
            // Each further part says anew how wide its characters are.
            if (!text.isEmpty())
                options = ReadNumber(1);
        }
    }
    Skip(runs * RunSize + extensionSize);
    return text;
}

// The two lowest bits are flags. With Integer the upper 30 bits are a signed integer; otherwise
// they are the top of a double whose other bits are 0. For example, 49383 is 12345 * 4 + 3, so
// both flags are set and the result is 12345 / 100 = 123.45.
double DecodeRK(quint32 value)
{
    enum { Hundredths = 1, Integer = 2 };
    const double number =
        value & Integer ? double(qint32(value) >> 2) : std::bit_cast<double>(quint64(value & ~3u) << 32);
    return value & Hundredths ? number / 100 : number;
}

} // namespace quillon::biff
