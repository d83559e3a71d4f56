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
constexpr int CellValueOffset = 6;

bool IsDateFormat(const QString& format)
{
    static const QRegularExpression DateMarks(R"(([ymdhsYMDHS])(\1|[/\\;]))");
    return DateMarks.match(format).hasMatch();
}

/// What the cells of all sheets refer to.
struct TxlsGlobals {
    QStringList SheetNames;
    QStringList Names;
    QStringList SharedStrings;
    /// For each cell format.
    QList<bool> ShowsDate;
    bool CountsFrom1904 = false;
    /// For BIFF5, whose strings are bytes of the workbook's code page; none for BIFF8.
    mutable std::optional<TTextConverter> ByteStrings;

    TTextConverter* Bytes() const { return ByteStrings ? &*ByteStrings : nullptr; }

    void LoadFromStream(TRecordStream& stream)
    {
        constexpr int Biff5 = 0x0500, WesternCodePage = 1252;
        if (stream.Version() == Biff5)
            ByteStrings = TTextConverter::ForCodePage(WesternCodePage);
        QList<int> formatOfStyle;
        QHash<int, bool> isDate;
        for (TbiffRecord record; (record = stream.Read()).Id != RecordId::Eof;) {
            if (record.Id == RecordId::CodePage && ByteStrings) {
                if (auto converter = TTextConverter::ForCodePage(record.Word(0)))
                    ByteStrings.emplace(std::move(*converter));
            } else if (record.Id == RecordId::BoundSheet)
                SheetNames << TStringReader(record, 6, Bytes()).Read(1);
            else if (record.Id == RecordId::Name && ByteStrings)
                Names << ByteStrings->Decode(record.Bytes(14, record.Byte(3)));
            else if (record.Id == RecordId::Name)
                Names << record.Characters(15, record.Byte(3), record.Byte(14) & 1);
            else if (record.Id == RecordId::XF)
                formatOfStyle << record.Word(2);
            else if (record.Id == RecordId::Format && !isDate.contains(record.Word(0)))
                isDate.insert(record.Word(0),
                              IsDateFormat(TStringReader(record, 2, Bytes()).Read(ByteStrings ? 1 : 2)));
            else if (record.Id == RecordId::SST)
                ReadSharedStrings(record);
            else if (record.Id == RecordId::DateMode)
                CountsFrom1904 = record.Word(0) == 1;
            else if (record.Id == RecordId::FilePassword)
                throw ExlsFileError(Tr("The workbook is encrypted"));
            else if (record.Id == RecordId::Bof || record.Id == RecordId::String)
                ThrowInvalidFile();
        }
        for (const int format : formatOfStyle)
            ShowsDate << isDate.value(format, format >= FirstBuiltInDate && format <= LastBuiltInDate);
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
    for (qint64 depth = 1; depth > 0;) {
        const TbiffRecord record = stream.Read();
        depth += record.IsBof() - (record.Id == RecordId::Eof);
    }
}

/// Collects the cells of one worksheet.
class TSheetLoader {
public:
    TSheetLoader(const TxlsGlobals& globals, TExpansionBudget& budget) : m_globals(globals), m_budget(budget) {}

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
        for (TbiffCell& cell : m_cells)
            ResolveSharedFormula(cell);
        return std::move(m_cells);
    }

private:
    void Take(const TbiffRecord& record)
    {
        switch (record.Id) {
        case RecordId::Blank:
            Add(record, xctOther, {});
            break;
        case RecordId::Number:
            AddNumber(record, 0, [&] { return record.Double(CellValueOffset); });
            break;
        case RecordId::RK:
            AddNumber(record, 0, [&] { return DecodeRK(record.Long(CellValueOffset)); });
            break;
        case RecordId::MulRK:
            for (int index = 0; 6 * index + 10 < record.Data.size(); ++index)
                AddNumber(record, index, [&] { return DecodeRK(record.Long(CellValueOffset + 6 * index)); });
            break;
        case RecordId::MulBlank:
            for (int index = 0; 2 * index + 6 < record.Data.size(); ++index)
                Add(record, xctOther, {}, index);
            break;
        case RecordId::Label:
        case RecordId::RString:
            AddLabel(record);
            break;
        case RecordId::LabelSST:
            AddSharedString(record);
            break;
        case RecordId::BoolErr:
            AddBoolErr(record);
            break;
        case RecordId::Formula:
            AddFormula(record);
            break;
        case RecordId::String:
            if (!m_lastFormula)
                ThrowInvalidFile();
            m_cells[*m_lastFormula].AsVariant = TStringReader(record, 0, m_globals.Bytes()).Read(2);
            break;
        case RecordId::SharedFormula:
            m_sharedFormulas.insert(KeyOf(record), record.Bytes(10, record.Word(8)));
            break;
        case RecordId::Array:
            m_arrayFormulas.insert(KeyOf(record));
            break;
        default:
            break;
        }
    }

    static std::pair<int, int> KeyOf(const TbiffRecord& range) { return {range.Word(0), range.Byte(4)}; }

    TbiffCell& Add(const TbiffRecord& record, TbiffCellType type, QVariant value, int index = 0)
    {
        if (record.Data.size() < 4)
            throw ExlsFileError(Format("Record with ID 0x%x is invalid", record.Id));
        if (record.Word(2) + index >= XlsColumnCount)
            ThrowInvalidFile();
        m_cells.push_back({quint16(record.Word(0)), quint16(record.Word(2) + index), type, false, std::move(value)});
        return m_cells.back();
    }

    void AddNumber(const TbiffRecord& record, int index, const auto& readValue)
    {
        TbiffCell& cell = Add(record, xctNumber, {}, index);
        const int style = record.Word(4 + 6 * index);
        if (style >= m_globals.ShowsDate.size())
            ThrowInvalidFile();
        cell.CellType = m_globals.ShowsDate[style] ? xctDateTime : xctNumber;
        const double value = readValue();
        const bool isShifted = m_globals.CountsFrom1904 && cell.CellType == xctDateTime && value >= 1;
        cell.AsVariant = isShifted ? value + DaysFrom1900To1904 : value;
    }

    void AddLabel(const TbiffRecord& record)
    {
        TbiffCell& cell = Add(record, xctString, {});
        cell.AsVariant = TStringReader(record, CellValueOffset, m_globals.Bytes()).Read(2);
    }

    void AddSharedString(const TbiffRecord& record)
    {
        TbiffCell& cell = Add(record, xctString, {});
        const quint32 index = record.Long(CellValueOffset);
        if (index >= m_globals.SharedStrings.size())
            ThrowInvalidFile();
        cell.AsVariant = m_globals.SharedStrings[index];
    }

    void AddBoolErr(const TbiffRecord& record)
    {
        TbiffCell& cell = Add(record, xctBoolean, {});
        const int value = record.Byte(CellValueOffset);
        cell.AsVariant =
            record.Byte(CellValueOffset + 1) ? QVariant(SpreadsheetErrorText(value)) : QVariant(value != 0);
    }

    void AddFormula(const TbiffRecord& record)
    {
        enum ResultKind { Text, Boolean };
        constexpr int NoNumber = 0xFFFF;
        m_lastFormula = m_cells.size();
        TbiffCell& cell = Add(record, xctOther, {});
        // The tokens of BIFF5 are of other sizes: its formulas give their saved results only.
        cell.IsFormula = !m_globals.ByteStrings;
        if (cell.IsFormula)
            cell.Tokens = record.Bytes(22, record.Word(20)).toByteArray();
        if (record.Word(12) != NoNumber)
            cell.AsVariant = record.Double(CellValueOffset);
        else if (record.Byte(CellValueOffset) == Text)
            cell.AsVariant = QString();
        else if (record.Byte(CellValueOffset) == Boolean)
            cell.AsVariant = record.Byte(8) == 1;
    }

    void ResolveSharedFormula(TbiffCell& cell)
    {
        const TFields tokens{cell.Tokens};
        if (cell.Tokens.size() != 5 || TokenAt(tokens, 0) != Token::Shared)
            return;
        const std::pair key(tokens.Word(1), tokens.Word(3));
        if (m_arrayFormulas.contains(key))
            return;
        if (!m_sharedFormulas.contains(key))
            throw ExlsFileError("Shared Formula not found");
        m_budget.Spend(m_sharedFormulas[key].size());
        cell.Tokens = RewriteSharedTokens(m_sharedFormulas[key], cell.Row, cell.Col);
    }

    const TxlsGlobals& m_globals;
    TExpansionBudget& m_budget;
    std::vector<TbiffCell> m_cells;
    std::optional<std::size_t> m_lastFormula;
    QHash<std::pair<int, int>, QByteArrayView> m_sharedFormulas;
    QSet<std::pair<int, int>> m_arrayFormulas;
};

} // namespace

TxlsWorkbook LoadWorkbookStream(QByteArrayView bytes)
{
    TRecordStream stream(bytes);
    TExpansionBudget budget(bytes.size(), 32);
    TxlsWorkbook workbook;
    TxlsGlobals globals;
    qsizetype sheet = 0;
    do {
        const TbiffRecord bof = stream.Read();
        const auto kind = Substream(bof.IsBof() ? bof.Word(2) : 0);
        if (kind == Substream::Globals) {
            globals = {};
            globals.LoadFromStream(stream);
        } else if (kind == Substream::Worksheet) {
            workbook.WorkSheets.emplace_back(globals.SheetNames.value(sheet++),
                                             TSheetLoader(globals, budget).LoadFromStream(stream));
        } else if (kind == Substream::Chart) {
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
