#include "importlib/dbf/dbf_file.h"

#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "importlib/import_messages.h"

#include <QFileInfo>
#include <QtEndian>

namespace quillon {
namespace {

constexpr int EntrySize = 32;
constexpr int LongestFieldName = 10;
constexpr char EndOfFields = 0x0D;
constexpr quint8 DBaseWithMemo = 0x83;
constexpr quint8 VisualFoxPro = 0x30, LastVisualFoxPro = 0x32;
constexpr int DBaseMemoBlockSize = 512;
constexpr int FoxMemoHeadSize = 8;
constexpr char EndOfMemo = 0x1A;
constexpr char SoftReturn = '\x8D';
constexpr int LanguageDriverOffset = 29;

/// The code pages of the language drivers that a table's header names.
constexpr std::pair<quint8, int> LanguageDrivers[] = {
    {0x01, 437},   {0x02, 850},   {0x03, 1252},  {0x04, 10000}, {0x08, 865},  {0x09, 437},  {0x0A, 850},  {0x0B, 437},
    {0x0D, 437},   {0x0E, 850},   {0x0F, 437},   {0x10, 850},   {0x11, 437},  {0x12, 850},  {0x13, 932},  {0x14, 850},
    {0x15, 437},   {0x16, 850},   {0x17, 865},   {0x18, 437},   {0x19, 437},  {0x1A, 850},  {0x1B, 437},  {0x1C, 863},
    {0x1D, 850},   {0x1F, 852},   {0x22, 852},   {0x23, 852},   {0x24, 860},  {0x25, 850},  {0x26, 866},  {0x37, 850},
    {0x40, 852},   {0x4D, 936},   {0x4E, 949},   {0x4F, 950},   {0x50, 874},  {0x57, 1252}, {0x58, 1252}, {0x59, 1252},
    {0x64, 852},   {0x65, 866},   {0x66, 865},   {0x67, 861},   {0x6A, 737},  {0x6B, 857},  {0x6C, 863},  {0x78, 950},
    {0x79, 949},   {0x7A, 936},   {0x7B, 932},   {0x7C, 874},   {0x7D, 1255}, {0x7E, 1256}, {0x87, 852},  {0x88, 857},
    {0x96, 10007}, {0x97, 10029}, {0x98, 10006}, {0xC8, 1250},  {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
};
const QString InvalidTable = QStringLiteral("Table file is invalid!");

/// The file of that name in any case; the name itself when there is none.
QString FindIgnoringCase(const QString& path)
{
    if (const QFileInfo wanted(path); !wanted.exists())
        for (const QString& name : wanted.dir().entryList(QDir::Files | QDir::Hidden))
            if (SameText(name, wanted.fileName()))
                return wanted.dir().filePath(name);
    return path;
}

/// A number of ten-thousandths, as its digits with a point.
QString CurrencyText(qint64 value)
{
    constexpr int Decimals = 4;
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude).rightJustified(Decimals + 1, u'0');
    digits.insert(digits.size() - Decimals, u'.');
    return value < 0 ? u'-' + digits : digits;
}

/// A day number of the Julian calendar and the milliseconds of that day, as "YYYYMMDDhhmmsszzz"; empty for day 0.
QString DateTimeText(QByteArrayView bytes, const QString& fieldName)
{
    const qint32 day = qFromLittleEndian<qint32>(bytes.data());
    const QDate date = QDate::fromJulianDay(day);
    const QTime time = QTime::fromMSecsSinceStartOfDay(qFromLittleEndian<qint32>(bytes.data() + sizeof(qint32)));
    if (day == 0)
        return {};
    if (!date.isValid() || !time.isValid())
        throw EDamagedSource(Tr("The date and time of the field %s cannot be read", fieldName));
    return date.toString(u"yyyyMMdd") + time.toString(u"HHmmsszzz");
}

[[noreturn]] void ThrowBadMemo(qint64 block)
{
    throw EDamagedSource(Tr("The memo in block %d cannot be read", block));
}

} // namespace

TQICharsetType CharsetOfDBFCharSet(TDBFCharSet charSet)
{
    // The order is that of all character sets, without those that a table cannot be in.
    int ordinal = static_cast<int>(charSet);
    for (const TCharsetType missing : {ctUtf16, ctUtf32, ctUnicode, ctLatin15})
        ordinal += ordinal >= static_cast<int>(missing);
    return charSet > dcsNone && charSet <= dcsCp858 ? static_cast<TCharsetType>(ordinal) : ctWinDefined;
}

TDBFRead::TDBFRead(const QString& fileName, TDBFCharSet charSet)
    : m_converter(TTextConverter::ForName(GetCharsetEncodingName(CharsetOfDBFCharSet(charSet))))
{
    if (fileName.isEmpty())
        throw EFileError("File name not assigned!");
    const bool hasExtension = SameText(ExtractFileExt(fileName), u".DBF");
    m_file.setFileName(FindIgnoringCase(hasExtension ? fileName : ChangeFileExt(fileName, ".DBF")));
    if (!m_file.open(QIODevice::ReadOnly))
        RaiseError("File open error");
    if (m_file.size() > 0) {
        ReadHeader();
        OpenMemoFile();
    }
}

void TDBFRead::RaiseError(const QString& text) const
{
    ThrowUnreadableFile(m_file.fileName(), text);
}

void TDBFRead::ReadHeader()
{
    const QByteArray header = m_file.read(EntrySize);
    if (header.size() < EntrySize)
        RaiseError(m_file.error() != QFile::NoError ? "File read error!" : InvalidTable);
    m_version = header[0];
    // A set that the user chose holds over the one that the table names.
    if (!m_converter) {
        const quint8 driver = header[LanguageDriverOffset];
        const auto found = std::ranges::find(LanguageDrivers, driver, &std::pair<quint8, int>::first);
        if (found != std::end(LanguageDrivers))
            m_converter = TTextConverter::ForCodePage(found->second);
    }
    m_recordCount = qFromLittleEndian<qint32>(header.constData() + 4);
    const int headerSize = qFromLittleEndian<quint16>(header.constData() + 8);
    const int declaredRecordSize = qFromLittleEndian<quint16>(header.constData() + 10);

    for (int count = headerSize / EntrySize - 1; count > 0; --count) {
        const QByteArray entry = m_file.read(EntrySize);
        if (entry.startsWith(EndOfFields))
            break;
        if (entry.size() < EntrySize)
            RaiseError(InvalidTable);
        const QString name = Decode(QByteArrayView(entry.constData(), qstrnlen(entry.constData(), LongestFieldName)));
        m_fields << TDescriptor{name.trimmed().toUpper(), entry.sliced(11, 1).toUpper().at(0), m_recordSize,
                                quint8(entry[16])};
        m_recordSize += m_fields.last().Length;
    }
    m_recordSize = std::max(m_recordSize, declaredRecordSize);
    if (m_recordCount < 0 || headerSize < EntrySize
        || headerSize + qint64(m_recordCount) * m_recordSize > m_file.size())
        RaiseError(InvalidTable);
    if (!m_file.seek(headerSize))
        RaiseError("File seek error!");
}

void TDBFRead::OpenMemoFile()
{
    const QFileInfo table(m_file);
    const QString extension = m_version == DBaseWithMemo ? ".dbt" : ".fpt";
    for (const QString& name : {table.completeBaseName(), table.baseName()}) {
        m_memoFile.setFileName(FindIgnoringCase(table.dir().filePath(name + extension)));
        if (m_memoFile.open(QIODevice::ReadOnly))
            break;
    }
    if (m_version == DBaseWithMemo)
        m_memoBlockSize = DBaseMemoBlockSize;
    else if (m_memoFile.isOpen() && m_memoFile.size() >= FoxMemoHeadSize)
        m_memoBlockSize = qFromBigEndian<quint16>(m_memoFile.read(FoxMemoHeadSize).rightJustified(8).constData() + 6);
}

void TDBFRead::ReadRecord()
{
    m_record = m_file.read(m_recordSize);
    if (m_record.size() < m_recordSize)
        RaiseError("File read error!");
    ++m_recordNumber;
}

QString TDBFRead::ReadField(int index)
{
    const TDescriptor field = m_fields.value(index);
    if (field.Offset + field.Length > m_record.size())
        return {};
    const QByteArrayView bytes = QByteArrayView(m_record).sliced(field.Offset, field.Length);
    // The tables of Visual FoxPro keep these kinds of field as binary numbers.
    const bool isFoxPro = m_version >= VisualFoxPro && m_version <= LastVisualFoxPro;
    const bool isBinary = isFoxPro && bytes.size() == sizeof(qint32);
    if (field.Type == 'M')
        return ReadMemo(isBinary ? qFromLittleEndian<qint32>(bytes.data()) : bytes.toByteArray().trimmed().toInt());
    if (field.Type == 'I' && isBinary)
        return QString::number(qFromLittleEndian<qint32>(bytes.data()));
    if (isFoxPro && bytes.size() == sizeof(qint64)) {
        if (field.Type == 'T')
            return DateTimeText(bytes, field.Name);
        if (field.Type == 'Y')
            return CurrencyText(qFromLittleEndian<qint64>(bytes.data()));
        if (field.Type == 'B')
            return QString::number(qFromLittleEndian<double>(bytes.data()), 'g', QLocale::FloatingPointShortest);
    }
    return Decode(bytes);
}

QString TDBFRead::ReadMemo(qint64 block)
{
    if (block <= 0 || !m_memoFile.isOpen())
        return {};
    const qint64 start = block * m_memoBlockSize;
    if (start == 0 || start >= m_memoFile.size() || !m_memoFile.seek(start))
        ThrowBadMemo(block);
    if (m_version == DBaseWithMemo)
        return Decode(ReadDBaseMemo());

    const QByteArray head = m_memoFile.read(FoxMemoHeadSize);
    if (head.size() < FoxMemoHeadSize)
        ThrowBadMemo(block);
    if (qFromBigEndian<quint32>(head.constData()) == 0)
        return "(Picture)";
    const qint64 length = qFromBigEndian<quint32>(head.constData() + 4);
    if (length > m_memoFile.bytesAvailable())
        ThrowBadMemo(block);
    return Decode(m_memoFile.read(length));
}

QByteArray TDBFRead::ReadDBaseMemo()
{
    QByteArray memo;
    for (bool hasEnded = false; !hasEnded;) {
        const QByteArray block = m_memoFile.read(DBaseMemoBlockSize);
        const qsizetype end = block.indexOf(EndOfMemo);
        memo += end < 0 ? block : block.first(end);
        hasEnded = end >= 0 || block.size() < DBaseMemoBlockSize;
    }
    // The byte of a soft return is also a letter of many alphabets, and a part of many characters in UTF-8.
    const QChar meaning = Decode({&SoftReturn, 1}).leftJustified(1).front();
    const bool isText = memo.isValidUtf8() || meaning > u'\xFF';
    return isText ? memo : memo.replace(SoftReturn, '\r');
}

QString TDBFRead::Decode(QByteArrayView bytes)
{
    return m_converter ? m_converter->Decode(bytes) : DecodeAnsiText(bytes);
}

} // namespace quillon
