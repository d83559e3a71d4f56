/*
 * Writes exported rows as a dBASE table of fixed-length records, with blobs and memos in a second
 * file. BeginExport settles the layout of each field, opens the memo file if one is needed and
 * writes a header with a record count of 0. WriteDataRow completes a record in memory before
 * writing it, so a rejected row never reaches the table. FinishOutput seeks back to fill in the
 * record count and the next free memo block, which are known only at the end, and commits the memo
 * file.
 */
#include "exportlib/dbf/dbf_export.h"

#include "dataset/decimal.h"

#include "foundation/charsets.h"
#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/files.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <QSet>
#include <QtEndian>

namespace quillon {
namespace {

using enum TZundelColType;

constexpr int EntrySize = 32, NameLength = 10, MemoBlockSize = 512, MaxFieldLength = 254, RecordCountOffset = 4,
              BaseYear = 2000;
constexpr char PlainVersion = 0x03, MemoVersion = char(0x83), EndOfHeader = 0x0D, EndMark = 0x1A;

QByteArray LittleEndian(quint32 number)
{
    QByteArray bytes(sizeof number, 0);
    qToLittleEndian(number, bytes.data());
    return bytes;
}

// Leaves the stream just behind the number, so nothing may be appended after it without another
// seek.
void Patch(QIODevice& stream, qint64 position, quint32 number)
{
    if (!stream.seek(position))
        throw EFileError(Tr("The file cannot be written: %s", stream.errorString()));
    WriteToStream(stream, LittleEndian(number));
}

/// 0 for UTF-8.
int CodePageOf(ExportEncoding encoding)
{
    // Relies on the order of the enumeration: Utf8 and whatever is declared after it are written
    // as UTF-8.
    return encoding >= ExportEncoding::Utf8   ? 0
           : encoding == ExportEncoding::Ansi ? GetAnsiCodePage()
           : encoding == ExportEncoding::Oem  ? GetOemCodePage()
                                              : GetMacCodePage();
}

TTextConverter ConverterFor(ExportEncoding encoding)
{
    const int codePage = CodePageOf(encoding);
    return (codePage == 0 ? TTextConverter::ForName("UTF-8") : TTextConverter::ForCodePage(codePage)).value();
}

/// The byte of the header that names the code page to readers; 0, which names none, for one without a driver.
char LanguageDriverOf(int codePage)
{
    constexpr std::pair<int, quint8> Drivers[] = {
        {437, 0x01},  {850, 0x02},  {1252, 0x03},  {10000, 0x04}, {852, 0x64},   {866, 0x65},  {865, 0x66},
        {861, 0x67},  {737, 0x6A},  {857, 0x6B},   {863, 0x6C},   {950, 0x78},   {949, 0x79},  {936, 0x7A},
        {932, 0x7B},  {874, 0x7C},  {1255, 0x7D},  {1256, 0x7E},  {1250, 0xC8},  {1251, 0xC9}, {1254, 0xCA},
        {1253, 0xCB}, {1257, 0xCC}, {10007, 0x96}, {10029, 0x97}, {10006, 0x98},
    };
    const auto found = std::ranges::find(Drivers, codePage, &std::pair<int, quint8>::first);
    // UTF-8 comes in as 0, which is not in the table, and so names no code page.
    return found == std::end(Drivers) ? 0 : char(found->second);
}

} // namespace

TZundel4DBF::TZundel4DBF()
{
    Offered = {OfferedSetting::Captions, OfferedSetting::ColumnsLength};
    ExactValues = true;
    Encoding = ExportEncoding::Ansi;
}

TZundel4DBF::~TZundel4DBF() = default;

// A blob is settled first, then the types with a set width. For other numbers an entry in
// ColumnsPrecision goes before the column's own precision, and the defaults come last. BeginExport
// clamps the result, so it may be out of range here.
TZundel4DBF::TFieldLayout TZundel4DBF::LayoutOf(const TZundelColumn& column) const
{
    // The field holds only the number of the memo's first block, for which a 32-bit number needs
    // up to 10 digits.
    if (column.IsBlob)
        return {'M', 10};
    switch (column.ColType) {
    case ectInteger:
        // Wide enough for -2147483648, sign included.
        return {'N', 11};
    case ectBigint:
        // Wide enough for -9223372036854775808, sign included.
        return {'N', 20};
    case ectDate:
        return {'D', 8};
    case ectTime:
    case ectDateTime:
        return ExportTimeAsStr ? TFieldLayout{'C', 25} : TFieldLayout{'D', 8};
    case ectString:
        return {'C', column.Length > 0 ? column.Length : MaxFieldLength};
    case ectBoolean:
        return {'L', 1};
    case ectUnknown:
        return {'C', 50};
    default:
        break;
    }
    // A binary float takes up to 17 digits, its sign, its point and its exponent: it gets the widest field there is.
    constexpr int WidestNumber = 20;
    const TFieldLayout usual{'N',
                             column.ColType == ectFloat ? std::max(DefaultFloatSize, WidestNumber) : DefaultFloatSize,
                             DefaultFloatDecimal};
    for (const QString& entry : ColumnsPrecision) {
        if (!SameText(entry.section('=', 0, 0), column.Name))
            continue;
        // "Price=10,2" gives ten characters with two decimals. An entry without a comma or without
        // a positive size leads to the defaults, not to the column's own precision.
        const QStringList numbers = entry.section('=', 1).split(',');
        return numbers.size() > 1 && numbers[0].toInt() > 0 ? TFieldLayout{'N', numbers[0].toInt(), numbers[1].toInt()}
                                                            : usual;
    }
    // The 2 makes room for sign and point, and a negative scale adds its zeros: precision 5 and
    // scale -3 give 5 + 2 + 3 = 10. The clamp in BeginExport then makes the decimals 0.
    return column.Precision > 0 ? TFieldLayout{'N', column.Precision + 2 - std::min(column.Scale, 0), column.Scale}
                                : usual;
}

void TZundel4DBF::BeginExport()
{
    TZundel4Text::BeginExport();
    m_converter = ConverterFor(Encoding);
    m_recordCount = 0;
    m_nextBlock = 1;
    m_fields.clear();
    for (const TZundelColumn& column : Columns()) {
        TFieldLayout& field = m_fields.emplace_back(LayoutOf(column));
        // The header has a single byte for the length. The decimals are clamped after it, as they
        // may not exceed it, and the pattern is built from the result.
        field.Length = std::clamp(field.Length, 1, MaxFieldLength);
        field.Decimals = std::clamp(field.Decimals, 0, field.Length);
        field.Pattern = TNumberPattern(QString("0." + QString(field.Decimals, '0')), TFormatSettings::Invariant());
    }
    // Only an export to a file has a place for the memo file; otherwise WriteMemo leaves the
    // fields blank.
    if (Columns().HasBlobColumn() && IsWritingFile()) {
        m_memos = std::make_unique<TSafeFile>(ChangeFileExt(FileName, ".dbt"));
        // Block 0 is kept for the header, which is why the memos start at block 1.
        m_memos->Write(QByteArray(MemoBlockSize, 0));
    }
    // Must come after the memo file is opened, since TableHeader chooses the version byte by it.
    WriteToStream(Writer().Stream(), TableHeader());
}

// Builds the descriptors first, because the head needs their size and the length of a record.
QByteArray TZundel4DBF::TableHeader()
{
    QByteArray descriptors;
    QSet<QByteArray> taken;
    quint32 offset = 0;
    for (const TZundelColumn& column : Columns()) {
        const QString caption = column.Caption.toUpper();
        QByteArray name = EncodeCut(caption, NameLength);
        // Captions often become equal when cut: "CUSTOMER_NAME" and "CUSTOMER_NUMBER" both give
        // "CUSTOMER_N", so the second is cut further and becomes "CUSTOMER~1". An empty caption
        // yields "~1".
        for (int number = 1; name.isEmpty() || taken.contains(name); ++number) {
            const QByteArray suffix = '~' + QByteArray::number(number);
            name = EncodeCut(caption, NameLength - suffix.size()) + suffix;
        }
        taken.insert(name);
        const TFieldLayout& field = m_fields[column.Index];
        // The name takes 11 bytes with its closing zero, the type 1 and the offset 4, which puts
        // length and decimals at 16 and 17.
        const QByteArray entry = name.leftJustified(NameLength + 1, 0) + field.Type + LittleEndian(offset)
                                 + char(field.Length) + char(field.Decimals);
        descriptors += entry.leftJustified(EntrySize, 0);
        offset += field.Length;
    }
    // The added byte is the deletion flag in front of each record. The header keeps the record
    // length in 16 bits, so 65535 is the limit.
    if (!std::in_range<quint16>(offset + 1))
        throw EError(Tr("The record is too large for a dBASE table."));
    const QDate today = QDate::currentDate();
    QByteArray head;
    head.append(m_memos ? MemoVersion : PlainVersion)
        .append(char(today.year() - BaseYear))
        .append(char(today.month()))
        .append(char(today.day()));
    // The zero is the record count, at RecordCountOffset after version and date. The header length
    // includes the closing byte: three columns give 32 + 96 + 1 = 129.
    head += LittleEndian(0) + LittleEndian(EntrySize + descriptors.size() + 1).left(sizeof(quint16))
            + LittleEndian(offset + 1);
    constexpr int LanguageDriverOffset = 29;
    head = head.leftJustified(EntrySize, 0);
    head[LanguageDriverOffset] = LanguageDriverOf(CodePageOf(Encoding));
    return head + descriptors + EndOfHeader;
}

/// Never cuts through a character.
QByteArray TZundel4DBF::EncodeCut(const QString& text, qsizetype length)
{
    QStringView kept = QStringView(text).left(length);
    QByteArray bytes = m_converter->Encode(kept);
    // The limit is in bytes, but the cut goes by UTF-16 units: ten "É" take 20 bytes in UTF-8, so
    // five are kept for a length of 10. Half a surrogate pair at the end is dropped as well.
    while (bytes.size() > length || (!kept.isEmpty() && kept.back().isHighSurrogate())) {
        kept.chop(1);
        bytes = m_converter->Encode(kept);
    }
    return bytes;
}

void TZundel4DBF::WriteDataRow()
{
    // The blank in the first byte marks the record as not deleted.
    QByteArray record = " ";
    for (const TZundelCol& cell : ExportRow()) {
        const TFieldLayout& field = m_fields[cell.Index];
        QByteArray bytes;
        try {
            bytes = FieldBytes(cell);
        } catch (const EConvertError& error) {
            return RejectRow(error.Message());
        }
        // Padding never shortens, so FieldBytes must return at most field.Length bytes; one more
        // would shift every record behind it.
        record += field.Type == 'C' ? bytes.leftJustified(field.Length) : bytes.rightJustified(field.Length);
    }
    WriteToStream(Writer().Stream(), record);
    ++m_recordCount;
}

QByteArray TZundel4DBF::FieldBytes(const TZundelCol& cell)
{
    const TFieldLayout& field = m_fields[cell.Index];
    if (field.Type == 'L') {
        const auto says = [&](const QString& word, const char* usual) {
            return SameText(cell.Text, word) || SameText(cell.Text, usual);
        };
        // Goes by the cell's text, which may be the configured word or the plain English one.
        // Other text leaves the field blank.
        return says(Formats.BooleanTrue(), "TRUE") ? "T" : says(Formats.BooleanFalse(), "FALSE") ? "F" : "";
    }
    if (cell.Value.IsNull())
        return {};
    switch (field.Type) {
    case 'M':
        return WriteMemo(cell);
    case 'N':
        return NumberBytes(cell);
    case 'D':
        return cell.Value.ToTimestamp().Date.toString(u"yyyyMMdd").toLatin1().right(field.Length);
    default:
        return EncodeCut(cell.Text, field.Length);
    }
}

// For a field of 5 with 2 decimals, "12.5" is written as "12.50", while "1.234" goes in whole,
// because two decimals would lose a digit.
QByteArray TZundel4DBF::NumberBytes(const TZundelCol& cell) const
{
    const TFieldLayout& field = m_fields[cell.Index];
    const QString exact = cell.Value.ToString();
    QString text = field.Pattern.FormatDecimal(exact);
    // The field's decimals are written where they lose nothing; else a value that fits as it is goes in whole.
    const auto value = TDecimal::Parse(exact), written = TDecimal::Parse(text);
    if (text.size() <= field.Length && value && written && *value == *written)
        return text.toLatin1();
    if (exact.size() <= field.Length)
        return exact.toLatin1();
    // Gives up decimals one at a time: "123.411" is too long for 5 characters with two decimals
    // and goes in as "123.4". Digits before the point are not dropped; if they do not fit, the
    // exception makes WriteDataRow reject the row.
    for (int decimals = field.Decimals - 1; text.size() > field.Length && decimals >= 0; --decimals)
        text =
            TNumberPattern(QString("0." + QString(decimals, '0')), TFormatSettings::Invariant()).FormatDecimal(exact);
    if (text.size() > field.Length)
        throw EConvertError(Tr("The number %s does not fit the dBASE column \"%s\".", exact, cell.Name));
    return text.toLatin1();
}

// Returns the number of the first block, or nothing for an empty value, which leaves the field
// blank.
QByteArray TZundel4DBF::WriteMemo(const TZundelCol& cell)
{
    QByteArray bytes = Columns()[cell.Index].IsMemo ? m_converter->Encode(cell.Text) : cell.Value.ToBytes();
    if (!m_memos || bytes.isEmpty())
        return {};
    bytes.append(2, EndMark);
    // Rounds up after the end marks are added: 511 bytes of content become 513 and take two
    // blocks.
    const qsizetype blocks = (bytes.size() + MemoBlockSize - 1) / MemoBlockSize;
    m_memos->Write(bytes.leftJustified(blocks * MemoBlockSize, 0));
    return QByteArray::number(std::exchange(m_nextBlock, m_nextBlock + blocks));
}

void TZundel4DBF::FinishOutput()
{
    // The end mark has to be written before Patch moves the position back into the header.
    WriteToStream(Writer().Stream(), QByteArray(1, EndMark));
    Patch(Writer().Stream(), RecordCountOffset, m_recordCount);
    if (m_memos) {
        // The first word of block 0 tells where the next memo would go. It must be in place before
        // the commit.
        Patch(*m_memos, 0, m_nextBlock);
        m_memos->Commit();
    }
}

void TZundel4DBF::ReleaseOutput()
{
    m_memos.reset();
}

void TZundel4DBF::ExchangeTemplate(TExportTemplate& stored)
{
    TZundel4Text::ExchangeTemplate(stored);
    stored.Lines("LENGTH", ColumnsLength);
}

} // namespace quillon
