/*
 * Turns the workbook stream of a BIFF file into worksheets with typed cells. LoadWorkbookStream
 * walks the substreams: the globals fill a TxlsGlobals with names, formats and shared strings, and
 * a TSheetLoader then reads the cells of a worksheet against it. The globals must therefore come
 * first; before BIFF5 the sheet's own records fill them while it is read. Shared formulas are
 * expanded once a sheet has been read to its end, and one budget for the entire workbook is
 * charged for that.
 */
#include "importlib/xls/xls_file.h"

#include "foundation/spreadsheet.h"
#include "importlib/expansion_budget.h"
#include "importlib/xls/formula_tokens.h"

#include <QRegularExpression>
#include <QSet>

namespace quillon {
namespace {

using namespace biff;

enum class Substream { Globals = 0x0005, Worksheet = 0x0010, Chart = 0x0020 };

constexpr int FirstBuiltInDate = 14;
constexpr int LastBuiltInDate = 22;
// Row, column and style take two bytes apiece in front of the value.
constexpr int CellValueOffset = 6;
/// BIFF2 gives a cell three bytes of attributes.
constexpr int Biff2ValueOffset = 7;

bool IsDateFormat(const QString& format)
{
    // A date letter counts when it is doubled or stands before a slash, a backslash or a
    // semicolon: "yyyy" and "d/m" match, "0.00" does not.
    static const QRegularExpression DateMarks(R"(([ymdhsYMDHS])(\1|[/\\;]))");
    return DateMarks.match(format).hasMatch();
}

/// What the cells of all sheets refer to. Before BIFF5 a file holds one worksheet, and these records come in it.
struct TxlsGlobals {
    BiffVersion Version = Biff8;
    QStringList SheetNames;
    QStringList Names;
    QStringList SharedStrings;
    /// The format of each cell style.
    QList<int> FormatOfStyle;
    // By format number. For the versions before BIFF5 its size also serves as the next number,
    // because their records carry none.
    QHash<int, bool> FormatIsDate;
    bool CountsFrom1904 = false;
    /// For the versions before BIFF8, whose strings are bytes of the workbook's code page.
    mutable std::optional<TTextConverter> ByteStrings;

    explicit TxlsGlobals(BiffVersion version = Biff8) : Version(version)
    {
        constexpr int WesternCodePage = 1252;
        // Western text is assumed until a CodePage record says otherwise. For BIFF8 the converter
        // stays empty and Bytes() gives null.
        if (version < Biff8)
            ByteStrings = TTextConverter::ForCodePage(WesternCodePage);
    }

    TTextConverter* Bytes() const { return ByteStrings ? &*ByteStrings : nullptr; }

    bool FormatShowsDate(int format) const
    {
        // Before BIFF5 a file lists all of its formats, the built-in ones too.
        const bool isBuiltInDate = Version >= Biff5 && format >= FirstBuiltInDate && format <= LastBuiltInDate;
        // A format listed in the file takes precedence over the built-in meaning of its number.
        return FormatIsDate.value(format, isBuiltInDate);
    }

    bool StyleShowsDate(int style) const
    {
        if (style >= FormatOfStyle.size())
            ThrowInvalidFile();
        return FormatShowsDate(FormatOfStyle[style]);
    }

    void LoadFromStream(TRecordStream& stream)
    {
        for (TbiffRecord record; (record = stream.Read()).Id != RecordId::Eof;) {
            // Unknown records are passed over, but a nested BOF or the text result of a formula
            // has no place among the globals.
            if (!Take(record) && (record.IsBof() || record.Id == RecordId::String))
                ThrowInvalidFile();
        }
    }

    /// Takes a record that describes the workbook; false for any other.
    bool Take(const TbiffRecord& record)
    {
        switch (record.Id) {
        case RecordId::CodePage:
            // A code page without a converter leaves the present one in use.
            if (auto converter = ByteStrings ? TTextConverter::ForCodePage(CodePageOf(record.Word(0))) : std::nullopt)
                ByteStrings.emplace(std::move(*converter));
            return true;
        case RecordId::BoundSheet:
            // The names keep the order of their records, by which LoadWorkbookStream assigns them
            // to the sheets.
            SheetNames << TStringReader(record, 6, Bytes()).Read(1);
            return true;
        case RecordId::Name:
            // Names serve the evaluation of formulas, which the versions before BIFF8 leave to their saved results.
            if (Version == Biff8)
                Names << record.Characters(15, record.Byte(3), record.Byte(14) & 1);
            else if (Version == Biff5)
                Names << ByteStrings->Decode(record.Bytes(14, record.Byte(3)));
            return true;
        case RecordId::XF:
            // A style is known by its position in this list, so each XF record must add exactly
            // one entry.
            FormatOfStyle << record.Word(2);
            return true;
        case RecordId::XF4:
        case RecordId::XF3:
            FormatOfStyle << record.Byte(1);
            return true;
        case RecordId::XF2:
            FormatOfStyle << (record.Byte(2) & 0x3F);
            return true;
        case RecordId::Format2:
            AddFormat(int(FormatIsDate.size()), TStringReader(record, 0, Bytes()).Read(1));
            return true;
        case RecordId::Format:
            if (Version == Biff4)
                AddFormat(int(FormatIsDate.size()), TStringReader(record, 2, Bytes()).Read(1));
            else
                AddFormat(record.Word(0), TStringReader(record, 2, Bytes()).Read(ByteStrings ? 1 : 2));
            return true;
        case RecordId::SST:
            ReadSharedStrings(record);
            return true;
        case RecordId::DateMode:
            CountsFrom1904 = record.Word(0) == 1;
            return true;
        case RecordId::FilePassword:
            throw ExlsFileError(Tr("The workbook is encrypted"));
        default:
            return false;
        }
    }

private:
    /// The code pages of the Macintosh and of Windows, as BIFF2 to BIFF4 name them.
    static int CodePageOf(int number)
    {
        constexpr int OldMacintosh = 0x8000, OldWindows = 0x8001, Macintosh = 10000, Windows = 1252;
        return number == OldMacintosh ? Macintosh : number == OldWindows ? Windows : number;
    }

    void AddFormat(int index, const QString& format)
    {
        // The first definition of a number stays; later ones are ignored.
        if (!FormatIsDate.contains(index))
            FormatIsDate.insert(index, IsDateFormat(format));
    }

    void ReadSharedStrings(const TbiffRecord& record)
    {
        TStringReader strings(record, 8);
        for (quint32 count = record.Long(4); count > 0; --count)
            SharedStrings << strings.Read(2);
    }
};

/// Passes over a substream whose BOF has been read, with those inside it.
void SkipSubstream(TRecordStream& stream)
{
    // The depth starts at 1 for the BOF already read. A nested BOF raises it to 2, and the Eof of
    // that substream brings it back to 1, so the loop ends at the outer Eof.
    for (qint64 depth = 1; depth > 0;) {
        const TbiffRecord record = stream.Read();
        depth += record.IsBof() - (record.Id == RecordId::Eof);
    }
}

/// Collects the cells of one worksheet.
class TSheetLoader {
public:
    TSheetLoader(TxlsGlobals& globals, TExpansionBudget& budget) : m_globals(globals), m_budget(budget) {}

    std::vector<TbiffCell> LoadFromStream(TRecordStream& stream)
    {
        for (TbiffRecord record; (record = stream.Read()).Id != RecordId::Eof;) {
            if (!record.IsBof())
                Take(record);
            else if (Substream(record.Word(2)) == Substream::Chart)
                SkipSubstream(stream);
            else
                ThrowInvalidFile();
        }
        // A shared formula may be defined behind a cell that uses it, so the tokens are resolved
        // when the records are all read.
        for (TbiffCell& cell : m_cells)
            ResolveSharedFormula(cell);
        return std::move(m_cells);
    }

private:
    void Take(const TbiffRecord& record)
    {
        switch (record.Id) {
        case RecordId::Blank:
        case RecordId::Blank2:
            Add(record, xctOther, {});
            break;
        case RecordId::Number:
            AddNumber(record, 0, [&] { return record.Double(CellValueOffset); });
            break;
        case RecordId::Number2:
            AddNumber(record, 0, [&] { return record.Double(Biff2ValueOffset); });
            break;
        case RecordId::Integer2:
            AddNumber(record, 0, [&] { return double(record.Word(Biff2ValueOffset)); });
            break;
        case RecordId::RK:
            AddNumber(record, 0, [&] { return DecodeRK(record.Long(CellValueOffset)); });
            break;
        case RecordId::MulRK:
            // Entries of six bytes, a style and a value, follow the row and first column; two more
            // bytes close the record. With three cells it has 24 bytes: index 2 passes with 22 <
            // 24 and index 3 fails with 28.
            for (int index = 0; 6 * index + 10 < record.Data.size(); ++index)
                AddNumber(record, index, [&] { return DecodeRK(record.Long(CellValueOffset + 6 * index)); });
            break;
        case RecordId::MulBlank:
            // Has the same layout with entries of two bytes: three cells make 12 bytes, so index 2
            // passes with 10 and index 3 fails with 12.
            for (int index = 0; 2 * index + 6 < record.Data.size(); ++index)
                Add(record, xctOther, {}, index);
            break;
        case RecordId::Label:
        case RecordId::RString:
            AddLabel(record, CellValueOffset, 2);
            break;
        case RecordId::Label2:
            AddLabel(record, Biff2ValueOffset, 1);
            break;
        case RecordId::LabelSST:
            AddSharedString(record);
            break;
        case RecordId::BoolErr:
            AddBoolErr(record, CellValueOffset);
            break;
        case RecordId::BoolErr2:
            AddBoolErr(record, Biff2ValueOffset);
            break;
        case RecordId::Formula:
        case RecordId::Formula3:
        case RecordId::Formula4:
            AddFormula(record);
            break;
        case RecordId::String:
        case RecordId::String2:
            // This record carries the text result of the formula read last, so one without a
            // formula before it is refused.
            if (!m_lastFormula)
                ThrowInvalidFile();
            m_cells[*m_lastFormula].AsVariant =
                TStringReader(record, 0, m_globals.Bytes()).Read(record.Id == RecordId::String2 ? 1 : 2);
            break;
        case RecordId::SharedFormula:
            m_sharedFormulas.insert(KeyOf(record), record.Bytes(10, record.Word(8)));
            break;
        case RecordId::Array:
            m_arrayFormulas.insert(KeyOf(record));
            break;
        default:
            // Before BIFF5 the sheet holds what the globals of later versions do.
            if (m_globals.Version < Biff5)
                m_globals.Take(record);
            break;
        }
    }

    // The top left cell of the range, which is what the token in a formula cell refers to.
    static std::pair<int, int> KeyOf(const TbiffRecord& range) { return {range.Word(0), range.Byte(4)}; }

    TbiffCell& Add(const TbiffRecord& record, TbiffCellType type, QVariant value, int index = 0)
    {
        if (record.Data.size() < 4)
            throw ExlsFileError(Format("Record with ID 0x%x is invalid", record.Id));
        // Includes the index, since a record of several cells can start inside the sheet and run
        // out of it. The reference returned below holds until the next Add, which may move the
        // cells.
        if (record.Word(2) + index >= XlsColumnCount)
            ThrowInvalidFile();
        m_cells.push_back({quint16(record.Word(0)), quint16(record.Word(2) + index), type, false, std::move(value)});
        return m_cells.back();
    }

    void AddNumber(const TbiffRecord& record, int index, const auto& readValue)
    {
        // Add goes first because it checks the length and place of the record; the style and the
        // value are read after that, the value through the callback.
        TbiffCell& cell = Add(record, xctNumber, {}, index);
        cell.CellType = ShowsDate(record, index) ? xctDateTime : xctNumber;
        const double value = readValue();
        // Dates counted from 1904 are moved to the 1900 count. A value below 1 is a time of day
        // without a date, so 0.5 stays noon.
        const bool isShifted = m_globals.CountsFrom1904 && cell.CellType == xctDateTime && value >= 1;
        cell.AsVariant = isShifted ? value + DaysFrom1900To1904 : value;
    }

    /// A cell of BIFF2 names its format itself; the others name a style.
    bool ShowsDate(const TbiffRecord& record, int index) const
    {
        constexpr int Biff2FormatAt = 5, Biff2FormatBits = 0x3F;
        if (m_globals.Version == Biff2)
            return m_globals.FormatShowsDate(record.Byte(Biff2FormatAt) & Biff2FormatBits);
        // In a record of several cells the styles lie six bytes apart, so the third cell has its
        // style at 4 + 12 = 16.
        return m_globals.StyleShowsDate(record.Word(4 + 6 * index));
    }

    void AddLabel(const TbiffRecord& record, int at, int countSize)
    {
        TbiffCell& cell = Add(record, xctString, {});
        cell.AsVariant = TStringReader(record, at, m_globals.Bytes()).Read(countSize);
    }

    void AddSharedString(const TbiffRecord& record)
    {
        TbiffCell& cell = Add(record, xctString, {});
        const quint32 index = record.Long(CellValueOffset);
        if (index >= m_globals.SharedStrings.size())
            ThrowInvalidFile();
        cell.AsVariant = m_globals.SharedStrings[index];
    }

    void AddBoolErr(const TbiffRecord& record, int at)
    {
        TbiffCell& cell = Add(record, xctBoolean, {});
        const int value = record.Byte(at);
        // The second byte tells whether the first is an error code or a truth value. An error
        // keeps the boolean cell type and has its text as value.
        cell.AsVariant = record.Byte(at + 1) ? QVariant(SpreadsheetErrorText(value)) : QVariant(value != 0);
    }

    void AddFormula(const TbiffRecord& record)
    {
        enum ResultKind { Text, Boolean };
        constexpr int NoNumber = 0xFFFF;
        const int at = m_globals.Version == Biff2 ? Biff2ValueOffset : CellValueOffset;
        // The position that Add is about to fill. It is an index, not a pointer, because the
        // vector moves its cells as it grows.
        m_lastFormula = m_cells.size();
        TbiffCell& cell = Add(record, xctOther, {});
        // The tokens of the versions before BIFF8 are of other sizes: their formulas give their saved results only.
        cell.IsFormula = m_globals.Version == Biff8;
        if (cell.IsFormula)
            cell.Tokens = record.Bytes(22, record.Word(20)).toByteArray();
        // The saved result takes eight bytes. If the last two are 0xFFFF it is no number, and the
        // first byte names its kind. Text follows in a String record of its own, so the value is
        // an empty string until then; kinds not handled here leave the cell without a value.
        if (record.Word(at + 6) != NoNumber)
            cell.AsVariant = record.Double(at);
        else if (record.Byte(at) == Text)
            cell.AsVariant = QString();
        else if (record.Byte(at) == Boolean)
            cell.AsVariant = record.Byte(at + 2) == 1;
    }

    void ResolveSharedFormula(TbiffCell& cell)
    {
        const TFields tokens{cell.Tokens};
        // A reference to a shared formula is one token of five bytes: the token itself, then the
        // row and the column of the range's first cell. Other formulas stay as they are.
        if (cell.Tokens.size() != 5 || TokenAt(tokens, 0) != Token::Shared)
            return;
        const std::pair key(tokens.Word(1), tokens.Word(3));
        // Array formulas use the same token, but their cells keep it unexpanded.
        if (m_arrayFormulas.contains(key))
            return;
        if (!m_sharedFormulas.contains(key))
            throw ExlsFileError("Shared Formula not found");
        // Each cell gets a copy of the formula, so a small file could grow enormously: 1000 cells
        // that share 100 bytes of tokens are charged 100000.
        m_budget.Spend(m_sharedFormulas[key].size());
        cell.Tokens = RewriteSharedTokens(m_sharedFormulas[key], cell.Row, cell.Col);
    }

    TxlsGlobals& m_globals;
    TExpansionBudget& m_budget;
    std::vector<TbiffCell> m_cells;
    std::optional<std::size_t> m_lastFormula;
    // These views do not own their bytes, which must outlive the resolving of the cells.
    QHash<std::pair<int, int>, QByteArrayView> m_sharedFormulas;
    QSet<std::pair<int, int>> m_arrayFormulas;
};

} // namespace

TxlsWorkbook LoadWorkbookStream(QByteArrayView bytes, const QString& soleSheetName)
{
    TRecordStream stream(bytes);
    TExpansionBudget budget(bytes.size(), 32);
    TxlsWorkbook workbook;
    TxlsGlobals globals;
    qsizetype sheet = 0;
    do {
        const TbiffRecord bof = stream.Read();
        // A record that is no BOF gives 0, which matches no kind and ends in the error below.
        const auto kind = Substream(bof.IsBof() ? bof.Word(2) : 0);
        if (kind == Substream::Globals) {
            globals = TxlsGlobals(stream.Version());
            globals.LoadFromStream(stream);
        } else if (kind == Substream::Worksheet) {
            // A sheet of these versions brings its own formats and styles, so those of an earlier
            // sheet must not remain. It has no listed name and gets soleSheetName.
            if (stream.Version() < Biff5)
                globals = TxlsGlobals(stream.Version());
            workbook.WorkSheets.emplace_back(globals.SheetNames.value(sheet++, soleSheetName),
                                             TSheetLoader(globals, budget).LoadFromStream(stream));
        } else if (kind == Substream::Chart) {
            // A chart sheet yields no worksheet but has a listed name. With the names Data, Chart1
            // and Totals, counting it lets the third substream find Totals at index 2.
            SkipSubstream(stream);
            ++sheet;
        } else {
            ThrowInvalidFile();
        }
    } while (stream.NextId() != RecordId::None && stream.NextId() != RecordId::Eof);
    // The stream is cut off behind its globals.
    if (sheet == 0 && !globals.SheetNames.isEmpty())
        ThrowInvalidFile();
    workbook.Names = globals.Names;
    return workbook;
}

} // namespace quillon
