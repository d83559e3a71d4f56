/*
 * Writes tables into the pages of an Access (Jet) database and opens them again. Create builds a
 * definition as one run of bytes, and WriteDefinition cuts it into a chain of pages; the
 * constructor joins that chain and rebuilds the columns from it. AddRow turns a record into bytes
 * for Store, which fills one open page with rows and another with long values. A page goes to the
 * file when the next row has no room in it, or in Flush. The usage map and the row count are
 * updated only in Flush, so it must follow the last AddRow, and StoredRows finds nothing that came
 * after it.
 */
#include "exportlib/access/jet_table.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <QRegularExpression>
#include <QSet>

namespace quillon::jet {
namespace {

// The table definition.
constexpr int NextPageOffset = 4;
// Each page of the chain begins with this many bytes of its own. The offsets below count from the
// start of the first page, header included.
constexpr int DefinitionPageHeaderSize = 8;
constexpr int LengthOffset = 8;
constexpr int MagicOffset = 12;
constexpr int RowCountOffset = 16;
constexpr int TableTypeOffset = 40;
constexpr int HighestColumnOffset = 41;
constexpr int VariableCountOffset = 43;
constexpr int ColumnCountOffset = 45;
constexpr int IndexCountOffset = 47;
constexpr int UsedPagesOffset = 55;
constexpr int FreePagesOffset = 59;
constexpr int ColumnsOffset = 63;
constexpr quint32 DefinitionMagic = 1625;

// One column in it.
constexpr int ColumnEntrySize = 25;
constexpr int PrecisionOffset = 11;
constexpr int ScaleOffset = 12;
constexpr int ColumnLengthOffset = 23;
constexpr char FixedLengthFlag = 1;
constexpr char NullableFlag = 2;
constexpr quint16 GeneralCollation = 1033;

constexpr int MostColumns = 255;
constexpr int LongestName = 64;
constexpr int LongestText = 255;
constexpr int MostDigits = 28;
constexpr int CurrencyScale = 4;
// In bytes. A memo counts here only with its header and what is stored inline.
constexpr int LongestStoredRow = 4060;

// A long value is a header in the row, with the bytes behind it, in one row of another page, or in a chain of those.
constexpr quint32 InlineValue = 0x80000000;
// The kind shares a word with the length and takes its top two bits. Neither bit is set for a
// chain.
constexpr quint32 SingleRowValue = 0x40000000;
// In bytes of encoded text, so 32 hold 16 UTF-16 units.
constexpr int LongestInlineValue = 32;
constexpr int LongestValueRow = 4076;
constexpr TPageNumber LongValueOwner = 0x4C41564C; // "LVAL"

/// 0 for a column of variable length. A Boolean is a bit of the null mask and takes no room, though it counts as fixed.
int FixedSize(ColumnType type)
{
    using enum ColumnType;
    // A type missing here yields 0, and IsVariable then takes it as variable unless it is Boolean.
    // The 17 bytes of a decimal are a sign byte and four 32-bit words.
    static const QHash<ColumnType, int> sizes{{ShortInteger, 2}, {Integer, 4},  {Currency, 8},
                                              {Double, 8},       {DateTime, 8}, {Decimal, 17}};
    return sizes.value(type);
}

// Boolean has to be excluded by name, since its size is 0 as well; otherwise it would get a place
// among the variable offsets of each row.
bool IsVariable(ColumnType type)
{
    return type != ColumnType::Boolean && FixedSize(type) == 0;
}

[[noreturn]] void RaiseMisfit(const TColumn& column)
{
    throw EConvertError(Tr("A value does not fit the Access column \"%s\".", column.Name));
}

// Tests the alternative first, so that a cell of the wrong kind ends in an EConvertError naming
// the column, not in std::bad_variant_access. The result refers into the value and must not
// outlive it.
template <class T>
const T& As(const TCellValue& value, const TColumn& column)
{
    if (!std::holds_alternative<T>(value))
        RaiseMisfit(column);
    return std::get<T>(value);
}

// Runs before a definition is written and again after one is read. A decimal needs 1 to 28 digits
// and a scale from 0 to that number. Names are compared in upper case, so "Id" and "ID" clash.
void CheckColumns(const QList<TColumn>& columns)
{
    if (columns.isEmpty() || columns.size() > MostColumns)
        throw EError(Tr("An Access table has from 1 to %d columns.", MostColumns));
    QSet<QString> names;
    for (const TColumn& column : columns) {
        const bool sizeFits =
            column.Type == ColumnType::Decimal
                ? column.Size >= 1 && column.Size <= MostDigits && column.Scale >= 0 && column.Scale <= column.Size
                : column.Size <= LongestText;
        if (column.Name.isEmpty() || column.Name.size() > LongestName || !sizeFits)
            throw EError(Tr("Access cannot hold the column \"%s\".", column.Name));
        if (names.contains(column.Name.toUpper()))
            throw EError(Tr("The column \"%s\" occurs twice.", column.Name));
        names += column.Name.toUpper();
    }
}

// Appends the fields in file order. Their widths must add up to ColumnEntrySize, and precision,
// scale and length must land on the offsets where the constructor reads them.
QByteArray ColumnEntry(const TColumn& column, int number, int variableIndex, int fixedOffset)
{
    const bool variable = IsVariable(column.Type);
    QByteArray entry(1, static_cast<char>(column.Type));
    Append<quint32>(entry, DefinitionMagic);
    Append<quint16>(entry, number);
    Append<quint16>(entry, variable ? variableIndex : 0);
    Append<quint16>(entry, number);
    // A decimal of size 10 and scale 2 gives 10 | 2 << 8 = 0x020A: precision in the low byte,
    // scale in the next.
    Append<quint32>(entry, column.Type == ColumnType::Decimal ? column.Size | column.Scale << 8
                           : variable                         ? GeneralCollation
                                                              : 0);
    Append<quint16>(entry, variable ? NullableFlag : NullableFlag | FixedLengthFlag);
    Append<quint32>(entry, 0);
    Append<quint16>(entry, variable ? 0 : fixedOffset);
    // The length is in bytes, so a text of 50 characters stores 100. The lower bound gives a
    // Boolean 1 in place of its size 0.
    Append<quint16>(entry, variable ? column.Size * 2 : std::max(FixedSize(column.Type), 1));
    return entry;
}

// Skips the first bytes of the definition, because every page brings its own header. The next page
// is reserved before the present one is written, since its number must go into that header; 0 ends
// the chain.
void WriteDefinition(TPageFile& file, TPageNumber number, QByteArrayView definition)
{
    constexpr int Room = PageSize - DefinitionPageHeaderSize;
    for (QByteArrayView rest = definition.sliced(DefinitionPageHeaderSize); !rest.isEmpty();) {
        const QByteArrayView piece = rest.first(std::min<qsizetype>(rest.size(), Room));
        rest = rest.sliced(piece.size());
        const TPageNumber next = rest.isEmpty() ? 0 : file.Reserve();
        // Overwrites exactly as many bytes as the piece has, so the page keeps its size.
        QByteArray page = NewPage(PageType::TableDefinition).replace(DefinitionPageHeaderSize, piece.size(), piece);
        Put<TPageNumber>(page, NextPageOffset, next);
        file.Write(std::exchange(number, next), page);
    }
}

QByteArray ReadDefinition(const TPageFile& file, TPageNumber number)
{
    // The widest table takes ten pages; the bound ends a chain that runs in a circle.
    constexpr int LongestDefinition = 16 * PageSize;
    // These bytes stand in for the first page's header, so that the offsets hold in the joined
    // definition too. The result runs to the end of the last page; readers must go by the counts
    // in it, not by its size.
    QByteArray definition(DefinitionPageHeaderSize, '\0');
    while (number != 0 && definition.size() < LongestDefinition) {
        const QByteArray page = file.Read(number);
        definition += page.sliced(DefinitionPageHeaderSize);
        number = Get<TPageNumber>(page, NextPageOffset);
    }
    return definition;
}

/// The number times ten to the scale, rounded half away from zero.
__int128 Scaled(const TColumn& column, const TCellValue& value, int scale, int mostDigits)
{
    // The lookahead demands a digit after the sign or the leading point: ".5" and "5." pass, "-"
    // and "." do not. Leading zeros stay outside the second group and so do not count as digits.
    static const QRegularExpression number(R"(^([-+]?)(?=\.?[0-9])0*([0-9]*)(?:\.([0-9]*))?$)");
    const QRegularExpressionMatch match = number.match(As<QString>(value, column));
    // Testing the length before the arithmetic keeps the sum within 28 digits, which a 128-bit
    // integer holds with room to spare.
    if (!match.hasMatch() || match.capturedLength(2) + scale > mostDigits)
        RaiseMisfit(column);
    // One digit past the scale must exist, as it decides the rounding. "2.345" at scale 2 gives
    // 234 from the digits, and the 5 behind them makes it 235.
    const QString fraction = match.captured(3).leftJustified(scale + 1, u'0');
    __int128 scaled = 0;
    __int128 limit = 1;
    for (const QChar digit : match.captured(2) + fraction.left(scale))
        scaled = scaled * 10 + digit.digitValue();
    for (int i = 0; i < mostDigits; ++i)
        limit *= 10;
    scaled += fraction[scale] >= u'5';
    // Rounding can add a digit: "9.995" with three digits and scale 2 passes the first test,
    // becomes 1000 and is refused here.
    if (scaled >= limit)
        RaiseMisfit(column);
    return match.capturedView(1) == u"-" ? -scaled : scaled;
}

template <class T>
void AppendScaled(QByteArray& row, const TColumn& column, const TCellValue& value, int scale)
{
    const __int128 scaled = Scaled(column, value, scale, MostDigits);
    // A value that the cast changes is out of range: 40000 as a qint16 would turn into -25536.
    if (scaled != static_cast<T>(scaled))
        RaiseMisfit(column);
    Append<T>(row, static_cast<T>(scaled));
}

void AppendFixed(QByteArray& row, const TColumn& column, const TCellValue& value)
{
    switch (column.Type) {
    case ColumnType::ShortInteger:
        return AppendScaled<qint16>(row, column, value, 0);
    case ColumnType::Integer:
        return AppendScaled<qint32>(row, column, value, 0);
    case ColumnType::Currency:
        // Stored as a whole number of ten-thousandths, so "12.5" becomes 125000.
        return AppendScaled<qint64>(row, column, value, CurrencyScale);
    case ColumnType::Decimal: {
        const __int128 scaled = Scaled(column, value, column.Scale, column.Size);
        // Sign and magnitude are kept apart, the highest word first: "-1.5" at scale 1 gives 0x80
        // and the words 0, 0, 0, 15. "-0" gets the sign byte of plain zero.
        row += scaled < 0 ? '\x80' : '\0';
        for (int shift = 96; shift >= 0; shift -= 32)
            Append<quint32>(row, static_cast<quint32>((scaled < 0 ? -scaled : scaled) >> shift));
        return;
    }
    default:
        // Only Double and DateTime arrive here, because AddRow keeps Booleans and variable columns
        // away.
        return Append<double>(row, As<double>(value, column));
    }
}

} // namespace

QByteArray EncodeText(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    // A leading byte order mark would announce compressed text. That form can switch to plain text at once.
    return text.startsWith(QChar::ByteOrderMark) ? QByteArray("\xFF\xFE\0", 3) + bytes : bytes;
}

// Takes two bytes for each UTF-16 unit; an odd last byte is dropped.
QString DecodeText(QByteArrayView bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bytes.data(), text.size(), text.data());
    return text;
}

// The columns are checked before a page is reserved or written. The header fields are put in last,
// when the total length and the page of the maps are known.
void TTable::Create(TPageFile& file, TPageNumber page, const QList<TColumn>& columns, bool isSystem)
{
    CheckColumns(columns);
    QByteArray definition(ColumnsOffset, '\0');
    int variableCount = 0;
    int fixedOffset = 0;
    for (int number = 0; const TColumn& column : columns) {
        // Each entry gets the totals of the columns before it. For Integer, Text, Double the last
        // has fixed offset 4, as the Text adds nothing. AddRow must lay out its values in the same
        // order.
        definition += ColumnEntry(column, number++, variableCount, fixedOffset);
        variableCount += IsVariable(column.Type);
        fixedOffset += FixedSize(column.Type);
    }
    // The names need a loop of their own, because they follow the last of the entries.
    for (const TColumn& column : columns) {
        const QByteArray name = EncodeText(column.Name);
        Append<quint16>(definition, name.size());
        definition += name;
    }
    Append<quint16>(definition, 0xFFFF);

    const TPageNumber maps = TUsageMap::Create(file);
    // The length leaves out the page header that the definition starts with.
    Put<quint32>(definition, LengthOffset, definition.size() - DefinitionPageHeaderSize);
    Put<quint32>(definition, MagicOffset, DefinitionMagic);
    definition[TableTypeOffset] = isSystem ? 'S' : 'N';
    Put<quint16>(definition, HighestColumnOffset, columns.size());
    Put<quint16>(definition, VariableCountOffset, variableCount);
    Put<quint16>(definition, ColumnCountOffset, columns.size());
    Put<quint32>(definition, UsedPagesOffset, RowPointer(maps, 0));
    Put<quint32>(definition, FreePagesOffset, RowPointer(maps, 1));
    WriteDefinition(file, page, definition);
}

TTable::TTable(TPageFile& file, TPageNumber page) : m_file(file), m_page(page)
{
    const QByteArray definition = ReadDefinition(file, page);
    // Reads all eight bytes up to UsedPagesOffset at once, so a nonzero value anywhere in them
    // refuses the table. Create leaves them zero.
    if (Get<quint64>(definition, IndexCountOffset) != 0)
        throw EError(Tr("Rows cannot be added to an Access database that another program has written."));
    m_rowCount = Get<quint32>(definition, RowCountOffset);
    // The low byte of a row pointer is the row; the shift leaves the page, which holds both maps.
    m_mapPage = Get<quint32>(definition, UsedPagesOffset) >> 8;

    const int count = Get<quint16>(definition, ColumnCountOffset);
    // With three columns the names begin at 63 + 3 * 25 = 138.
    qsizetype nameOffset = ColumnsOffset + count * ColumnEntrySize;
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = definition.mid(ColumnsOffset + i * ColumnEntrySize, ColumnEntrySize);
        const int nameSize = Get<quint16>(definition, nameOffset);
        TColumn column{DecodeText(definition.mid(nameOffset + 2, nameSize)), ColumnType{Get<quint8>(entry, 0)}};
        nameOffset += 2 + nameSize;
        if (column.Type == ColumnType::Decimal) {
            column.Size = Get<quint8>(entry, PrecisionOffset);
            column.Scale = Get<quint8>(entry, ScaleOffset);
        } else if (IsVariable(column.Type)) {
            // Turns the bytes that ColumnEntry stored back into characters, 100 into 50.
            column.Size = Get<quint16>(entry, ColumnLengthOffset) / 2;
        }
        m_columns += column;
    }
    // The definition comes from a file, and Scaled relies on the limit of 28 digits to stay within
    // its integer.
    CheckColumns(m_columns);
}

// A row consists of the column count, the fixed values, the variable values, their offsets from
// last to first, the number of variable columns and the null mask.
void TTable::AddRow(const QList<TCellValue>& values)
{
    QByteArray row;
    QByteArray nullMask((m_columns.size() + 7) / 8, '\0');
    Append<quint16>(row, m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const TColumn& column = m_columns[i];
        // A list that is too short yields NULL for the columns at its end.
        const TCellValue value = values.value(i);
        bool present = !std::holds_alternative<std::monostate>(value);
        // The mask bit is the whole value of a Boolean, so false and NULL are stored alike. A NULL
        // in another fixed column still fills its width with zeros, since the offsets in the
        // definition hold for every row.
        if (column.Type == ColumnType::Boolean)
            present = present && As<bool>(value, column);
        else if (!present)
            row.append(FixedSize(column.Type), '\0');
        else if (!IsVariable(column.Type))
            AppendFixed(row, column, value);
        // A set bit stands for a value: column 10 uses bit 2 of byte 1.
        nullMask.data()[i / 8] |= static_cast<char>(present << i % 8);
    }

    // The first offset is the end of the fixed part, each later one the end of a variable value.
    // If the fixed part ends at 6 and two texts take 4 and 0 bytes, the offsets are 6, 10, 10,
    // written as 10, 10, 6 and then the count 2.
    QList<qsizetype> offsets{row.size()};
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (IsVariable(m_columns[i].Type)) {
            row += EncodeVariable(m_columns[i], values.value(i));
            offsets += row.size();
        }
    }
    // A table without variable columns gets neither offsets nor a count.
    if (offsets.size() > 1) {
        std::for_each(offsets.rbegin(), offsets.rend(), [&](qsizetype offset) { Append<quint16>(row, offset); });
        Append<quint16>(row, offsets.size() - 1);
    }
    row += nullMask;
    if (row.size() > LongestStoredRow)
        throw EConvertError(Tr("The record is too large for an Access table."));

    // Row 0 means that Store has just begun this page, so each data page is noted once for the
    // usage map.
    if (Store(m_dataPage, m_page, row) == RowPointer(m_dataPage->Number, 0))
        m_newPages += m_dataPage->Number;
    ++m_rowCount;
}

// NULL and an empty text both yield no bytes; only the null mask tells them apart.
QByteArray TTable::EncodeVariable(const TColumn& column, const TCellValue& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return {};
    const auto& text = As<QString>(value, column);
    if (column.Type == ColumnType::Memo)
        return StoreLongValue(EncodeText(text));
    // Variable types other than Text and Memo are refused, whatever their value.
    if (column.Type != ColumnType::Text || text.size() > column.Size)
        RaiseMisfit(column);
    return EncodeText(text);
}

// Picks the form by the size in bytes and returns what goes into the row: a header of three words,
// followed by the value itself only when it is short.
QByteArray TTable::StoreLongValue(const QByteArray& value)
{
    const auto header = [size = quint32(value.size())](quint32 kind, quint32 pointer) {
        QByteArray bytes;
        for (const quint32 word : {size | kind, pointer, 0u})
            Append<quint32>(bytes, word);
        return bytes;
    };
    if (value.size() <= LongestInlineValue)
        return header(InlineValue, 0) + value;
    if (value.size() <= LongestValueRow)
        return header(SingleRowValue, Store(m_longValuePage, LongValueOwner, value));

    // Each piece begins with the pointer of the next, so the last is stored first.
    constexpr qsizetype PieceSize = LongestValueRow - sizeof(quint32);
    quint32 next = 0;
    // Starts at the last multiple of PieceSize below the size. With pieces of 4072 bytes, a value
    // of 10000 is stored from 8144, then 4072, then 0, so `next` ends as the pointer of the first
    // piece.
    for (qsizetype start = (value.size() - 1) / PieceSize * PieceSize; start >= 0; start -= PieceSize) {
        QByteArray piece;
        Append<quint32>(piece, next);
        next = Store(m_longValuePage, LongValueOwner, piece + value.mid(start, PieceSize));
    }
    return header(0, next);
}

// The row must fit an empty page, as a new page is not tested again; the callers see to that with
// their limits. The owner matters only when a page is begun.
quint32 TTable::Store(std::optional<TOpenPage>& page, TPageNumber owner, QByteArrayView row)
{
    if (page && !page->Rows.HasRoomFor(row.size()))
        Close(page);
    if (!page)
        page = TOpenPage{m_file.Reserve(), TRowPage(owner)};
    return RowPointer(page->Number, page->Rows.AddRow(row));
}

// Does nothing without an open page. The next Store begins a new one, even if this one had room
// left.
void TTable::Close(std::optional<TOpenPage>& page)
{
    if (page)
        m_file.Write(page->Number, page->Rows.Bytes());
    page.reset();
}

void TTable::Flush()
{
    Close(m_dataPage);
    Close(m_longValuePage);
    // The exchange empties the list, so a second Flush does not add the same pages again.
    TUsageMap(m_file, m_mapPage).Add(std::exchange(m_newPages, {}));
    // Reads the first page back and changes only the count, which keeps the columns and the link
    // to the next page.
    QByteArray definition = m_file.Read(m_page);
    Put<quint32>(definition, RowCountOffset, m_rowCount);
    m_file.Write(m_page, definition);
}

// Memos appear as their headers; pointers to other pages are not followed.
QList<QByteArray> TTable::StoredRows() const
{
    QList<QByteArray> rows;
    for (const TPageNumber number : TUsageMap(m_file, m_mapPage).Pages()) {
        const TRowPage page(m_file.Read(number));
        for (int i = 0; i < page.RowCount(); ++i)
            rows += page.Row(i);
    }
    return rows;
}

} // namespace quillon::jet
