/*
 * Turns the rows of one or more sources into typed cells of an XLS workbook. Execute gathers the
 * sheets to export and puts the first one's settings in the export's place, so the other methods
 * read their own members whichever source is running. BeginSource prepares the formats and opens a
 * sheet, WriteDataRow adds rows and may continue on a new sheet, and EndSource closes the last
 * one. FinishOutput runs the remaining sheets and saves the workbook. Header, captions, rows,
 * aggregates and footer share m_row, the next free row, so they must be written from top to
 * bottom.
 */
#include "exportlib/xls/xls_export.h"

#include "exportlib/spreadsheet_format.h"
#include "exportlib/xls/xls_workbook.h"
#include "foundation/errors.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"

#include <cmath>

namespace quillon {
namespace {

// MaxRows is a count, with rows 0 to 65535, while MaxColumns is the last column index, so a sheet
// is 256 columns wide.
constexpr int MaxRows = 65536, MaxColumns = 255, MaxTitleLength = 31;
/// A spreadsheet counts a 29 February 1900, so its earlier days are one behind.
constexpr int FirstAgreedDay = 61, FirstSheetDay = 2;

// A wanted count above the size of the list adds blank lines: 3 wanted of a single line give 3.
int LineCount(const QStringList& lines, int wanted)
{
    return wanted > 0 ? wanted : static_cast<int>(lines.size());
}

} // namespace

TZundel4XLS::TZundel4XLS()
{
    Offered.Include(OfferedSetting::ColumnsWidth);
}

// Defined here because the header only declares TWorkbookWriter, and the unique_ptr needs the
// whole type to delete it.
TZundel4XLS::~TZundel4XLS() = default;

// The sheet lives on the heap, so the reference stays valid while others are added, until the
// sheet is deleted. The number is the count after the addition; after a deletion it can repeat a
// title, which EndSheet makes unique in the workbook.
TxlsSheet& TxlsSheets::Add()
{
    m_sheets.push_back(std::make_unique<TxlsSheet>());
    m_sheets.back()->Title = Format("Sheet %d", m_sheets.size());
    return *m_sheets.back();
}

// The list holds the addresses of the sheets, so none may be deleted during the run. The first is
// taken off here, the others in FinishOutput.
void TZundel4XLS::Execute()
{
    m_nextSheets.clear();
    for (qsizetype index = 0; index < Sheets.Count(); ++index)
        if (Sheets[index].Exported)
            m_nextSheets += &Sheets[index];
    if (m_nextSheets.isEmpty())
        return TZundel4FormatText::Execute();
    const auto restore = qScopeGuard([this] {
        if (m_swapped)
            SwapSettings(*std::exchange(m_swapped, nullptr));
    });
    SwapSettings(*m_nextSheets.takeFirst());
    TZundel4FormatText::Execute();
}

// Called with the sheet that m_swapped names, it swaps the settings back and clears m_swapped;
// with another, it notes that one. A sheet must be swapped out before the next comes in, or their
// settings would mix.
void TZundel4XLS::SwapSettings(TxlsSheet& sheet)
{
    m_swapped = m_swapped == &sheet ? nullptr : &sheet;
    // Offered would travel with the exchanged settings, but the constructor fills it for this
    // export, so it is put back.
    const EnumSet<OfferedSetting> offered = Offered;
    std::swap(static_cast<TExportSettings&>(*this), static_cast<TExportSettings&>(sheet));
    Offered = offered;
    std::swap(Header, sheet.Header);
    std::swap(Footer, sheet.Footer);
    std::swap(static_cast<TxlsSheetSettings&>(*this), static_cast<TxlsSheetSettings&>(sheet));
    // The sheet's title stands in for that of the options, whose own titles stay where they are.
    std::swap(Options.SheetTitle, sheet.Options.SheetTitle);
    // With "A" as the export's title and "B" as the sheet's, the options now hold "B" and the
    // sheet "A"; the same exchange done again turns it round.
    std::swap(Options.SheetTitle, sheet.Title);
}

void TZundel4XLS::BeginExport()
{
    TZundel4FormatText::BeginExport();
    // The titles are cleared here and not in BeginSource, because they must be unique over all
    // sources of the workbook.
    m_book = std::make_unique<xlsout::TWorkbookWriter>();
    m_book->AutoTruncate = AutoTruncateValue;
    m_titles.clear();
    PreparePictures();
    BeginSource();
}

void TZundel4XLS::BeginNextSource()
{
    BeginSource();
}

void TZundel4XLS::BeginSource()
{
    // The data may start to the right: from column 10, 246 columns fit, as 10 + 246 = 256, and 247
    // fail. From column 0, 255 are the limit.
    if (Columns().Count() > MaxColumns || StartDataCol + Columns().Count() > MaxColumns + 1)
        throw EError(ZundelLoadStr(ExportMessage::TooManyColumns));
    m_controlColumn = SubAggControlColumn.isEmpty() ? -1 : Columns().IndexOfName(SubAggControlColumn);
    m_groupText.clear();
    m_continues = false;
    RegisterFormats();
    PrepareExtraCells();
    // Read before a sheet of this source is ended, so it is the index of its first one, which
    // EndSource reports again.
    m_sourceSheet = m_book->SheetCount();
    Raise(OnBeforeExportSheet, m_sourceSheet);
    BeginSheet();
}

// Lays out the formats as a table with a row for each strip and an entry for each column, which
// WriteDataRow indexes. Strips by column need a single row, as the column picks the strip. A strip
// replaces the look of a field's format, but the field keeps its aggregate.
void TZundel4XLS::RegisterFormats()
{
    m_cellFormats.clear();
    m_cellFormatSources.clear();
    m_aggregates.clear();
    const bool isStriped = StripType != TxlsStripType::ssNone && !StripStyles.isEmpty();
    const bool byRow = isStriped && StripType == TxlsStripType::ssRow;
    for (int row = 0; row < (byRow ? StripStyles.size() : 1); ++row) {
        for (const TZundelColumn& column : Columns()) {
            const auto field = std::find_if(FieldFormats.cbegin(), FieldFormats.cend(),
                                            [&](const auto& each) { return SameText(each.FieldName, column.Name); });
            const TxlsFormat* format = &Options.DataFormat;
            if (field != FieldFormats.cend()) {
                format = &*field;
                // The columns are visited once for each row strip; without this test the aggregate
                // would be noted, and its formula written, as often.
                if (row == 0 && field->Aggregate != TxlsAggregate::aggNone)
                    m_aggregates.emplace_back(column.Index, field->Aggregate);
            }
            if (isStriped)
                format = &StripStyles.at(byRow ? row : column.Index % StripStyles.size());
            m_cellFormats += CellFormat(SpreadsheetFormatOf(column), *format);
            m_cellFormatSources += *format;
        }
    }
}

int TZundel4XLS::CellFormat(const QString& numberFormat, const TxlsFormat& format)
{
    // A cell in the font of a default data format keeps the default font.
    const bool withFont = !(format.Font == Options.DataFormat.Font && Options.DataFormat.IsDefault());
    return m_book->RegisterFormat(numberFormat, format, withFont);
}

int TZundel4XLS::CellFormatOrDefault(const QString& numberFormat, const TxlsFormat& format)
{
    const bool isGeneral = numberFormat.isEmpty() || numberFormat == xlsout::GeneralFormat;
    return isGeneral && format.IsDefault() ? xlsout::DefaultCellFormat : CellFormat(numberFormat, format);
}

// The first group starts below the header and the captions: with two header lines and captions,
// m_groupStart becomes 3.
void TZundel4XLS::BeginSheet()
{
    m_row = m_sheetRecords = 0;
    m_columnExtents = QList<xlsout::TSheetExtent>(Columns().Count());
    WriteLines(Header, HeaderRows, Options.HeaderFormat, OnGetHeaderParams);
    if (AllowCaptions) {
        WriteLeadingCells();
        const int format = CellFormatOrDefault({}, Options.CaptionsFormat);
        for (const TZundelColumn& column : Columns()) {
            const int sheetColumn = StartDataCol + column.Index;
            if (!OnGetCaptionParams) {
                WriteText({m_row, sheetColumn, format}, column.Caption);
                continue;
            }
            // A copy for each caption, so a change made by the event holds for that one only.
            TxlsFormat changed = Options.CaptionsFormat;
            QString caption = column.Caption;
            OnGetCaptionParams(m_book->SheetCount(), sheetColumn, changed, caption);
            WriteText({m_row, sheetColumn, CellFormatOrDefault({}, changed)}, caption);
        }
        ++m_row;
    }
    m_groupStart = m_row;
}

// The aggregates come before the footer, which starts at the row they leave free.
void TZundel4XLS::EndSheet()
{
    WriteFreeAggregates();
    WriteAggregates();
    WriteLines(Footer, FooterRows, Options.FooterFormat, OnGetFooterParams);
    QString title = Options.SheetTitle.isEmpty() ? "Sheet1" : Options.SheetTitle.left(MaxTitleLength);
    std::ranges::replace_if(
        title, [](QChar each) { return QStringView(u"[]\\/?*:").contains(each); }, QChar('_'));
    // A continued sheet is titled by its place in the workbook: after two ended sheets it is
    // "Sheet 3", or "Sheet 3_" if the options already use that title.
    if (m_continues) {
        const QString numbered = Format("Sheet %d", m_book->SheetCount() + 1);
        title = SameText(numbered, title) ? QString(numbered + '_') : numbered;
    }
    // Two sheets cannot share a name.
    for (int number = 2; m_titles.contains(title, Qt::CaseInsensitive); ++number) {
        // "Data" becomes "Data (2)" if "data" is there. A title of 31 characters is first cut to
        // 27, so that the suffix fits.
        const QString suffix = Format(" (%d)", number);
        title = title.left(MaxTitleLength - suffix.size()) + suffix;
    }
    m_titles += title;
    QList<int> widths;
    for (const TZundelColumn& column : Columns())
        widths += column.Width + (AutoCalcColWidth && !column.HasFixedWidth ? 1 : 0);
    xlsout::TSheetSetup setup{title, Options.PageHeader, Options.PageFooter, DefRowHeight, StartDataCol, DefColWidth,
                              widths};
    WriteSheetTail(setup);
    m_book->EndSheet(setup);
}

// A line is split at its tabs: "a", two tabs and "b" fill columns 0 and 2. The row moves on for an
// empty line too, so blank lines keep their place. The format is changed in place, so what the
// event sets for one cell holds for those after it.
void TZundel4XLS::WriteLines(const QStringList& lines, int count, TxlsFormat& format, const TLineEvent& event)
{
    for (int line = 0; line < LineCount(lines, count); ++line, ++m_row) {
        const QStringList parts = lines.value(line).split('\t');
        // The event sees every column, and its changes of the format last.
        for (int column = 0; column < (event ? MaxColumns + 1 : parts.size()) && column <= MaxColumns; ++column) {
            QString text = parts.value(column);
            if (event && !IsTakenByExtraCell({m_row, column, 0}))
                event(m_book->SheetCount(), column, m_row, format, text);
            if (!text.isEmpty())
                WriteText({m_row, column, CellFormat({}, format)}, text);
        }
    }
}

void TZundel4XLS::WriteLeadingCells()
{
    if (!OnGetBeforeDataParams)
        return;
    for (int column = 0; column < StartDataCol; ++column) {
        if (IsTakenByExtraCell({m_row, column, 0}))
            continue;
        // Copied anew for each column, so a change reaches one cell, unlike in WriteLines.
        TxlsFormat format = Options.DataFormat;
        QString text;
        OnGetBeforeDataParams(m_book->SheetCount(), column, m_row, format, text);
        if (!text.isEmpty())
            WriteText({m_row, column, CellFormat({}, format)}, text);
    }
}

// These formulas stand where their items say and leave m_row alone. EndSheet calls this, so the
// sheets that continue a full one carry them too.
void TZundel4XLS::WriteFreeAggregates()
{
    for (qsizetype index = 0; index < Aggregates.size(); ++index) {
        const TXLSAggregateItem& item = Aggregates[index];
        if (item.Aggregate == TxlsAggregate::aggNone || item.Col > MaxColumns)
            continue;
        TxlsFormat format = Options.AggregateFormat;
        QString code, value;
        Raise(OnGetAggregateParams, m_book->SheetCount(), static_cast<int>(index), format, code, value);
        m_book->AddAggregate({item.Row, item.Col, CellFormatOrDefault(code, format)}, item.Aggregate, item.StartRow,
                             item.FinishRow, item.StartCol, item.FinishCol);
    }
}

// Closes the group that runs from m_groupStart to the row above m_row. With data in rows 1 to 3,
// the formulas go to row 4 and the next group starts at 5. An empty group writes nothing, so
// EndSheet can call this on a sheet without rows.
void TZundel4XLS::WriteAggregates()
{
    if (m_aggregates.isEmpty() || m_row == m_groupStart)
        return;
    for (const auto& [index, aggregate] : m_aggregates) {
        // A count is not a value of the column's kind: in the format of a date column it would
        // show as a date.
        QString code = aggregate == TxlsAggregate::aggCount ? QString() : SpreadsheetFormatOf(Columns()[index]);
        TxlsFormat format = Options.AggregateFormat;
        QString value;
        Raise(OnGetAggregateParams, m_book->SheetCount(), index, format, code, value);
        m_book->AddAggregate({m_row, StartDataCol + index, CellFormatOrDefault(code, format)}, aggregate, m_groupStart);
    }
    // The event may put a text under the other columns.
    if (OnGetAggregateParams)
        for (const TZundelColumn& column : Columns()) {
            if (std::ranges::any_of(m_aggregates, [&](const auto& each) { return each.first == column.Index; }))
                continue;
            TxlsFormat format = Options.AggregateFormat;
            QString code, value;
            OnGetAggregateParams(m_book->SheetCount(), column.Index, format, code, value);
            if (!value.isEmpty())
                WriteText({m_row, StartDataCol + column.Index, CellFormat({}, format)}, value);
        }
    m_groupStart = ++m_row;
}

void TZundel4XLS::WriteDataRow()
{
    // The exchange returns the text of the previous row and stores the new one. The first row of a
    // source may differ from the empty start text, but its group has no rows yet, so nothing is
    // written. This precedes the check for room because the aggregates take a row.
    if (m_controlColumn >= 0
        && std::exchange(m_groupText, ExportRow().at(m_controlColumn).Text) != ExportRow().at(m_controlColumn).Text)
        WriteAggregates();
    // Keeps room for this row, a row of aggregates and the footer. With aggregates and one footer
    // line, row 65533 is the last for data, as 65533 + 1 + 1 + 1 = 65536; at 65534 the sheet is
    // full.
    const bool isFull = m_row + 1 + (m_aggregates.isEmpty() ? 0 : 1) + LineCount(Footer, FooterRows) > MaxRows;
    // If a sheet is full before its first record, its header and footer leave no room, and a new
    // sheet would be just as full.
    if (isFull && (!AutoAddSheet || m_sheetRecords == 0))
        throw EError(ZundelLoadStr(ExportMessage::TooManyRows));
    // SplitByRows works without AutoAddSheet. m_continues is set after EndSheet, which reads it to
    // title the sheet being ended. A group cut here gets its aggregates on both sheets, each over
    // its own rows.
    if (isFull || (SplitByRows > 0 && m_sheetRecords >= SplitByRows)) {
        EndSheet();
        m_continues = true;
        BeginSheet();
    }
    WriteLeadingCells();
    // The cell is a copy, so the events change what is written and not the row itself.
    for (TZundelCol cell : ExportRow()) {
        Raise(OnAdvancedGetExportText, m_book->SheetCount(), cell.Index, cell.Text);
        if (OnAdvancedGetExportData) {
            const TValue value = cell.Value;
            OnAdvancedGetExportData(m_book->SheetCount(), cell.Index, cell.Value);
            if (!(cell.Value == value)) {
                cell.IsNull = cell.Value.IsNull();
                cell.Text = cell.IsNull ? Formats.NULLString() : cell.Value.ToString();
            }
        }
        // The strips follow the sheet's rows, header lines included. With 3 columns and 2 row
        // strips there are 6 entries: row 5, column 1 gives (15 + 1) % 6 = 4, which is the second
        // strip's column 1.
        const qsizetype entry = (qsizetype{m_row} * Columns().Count() + cell.Index) % m_cellFormats.size();
        xlsout::TCellPlace place{m_row, StartDataCol + cell.Index, m_cellFormats.at(entry)};
        if (IsTakenByExtraCell(place))
            continue;
        if (OnGetDataParams) {
            TxlsFormat format = m_cellFormatSources.at(entry);
            QString code = SpreadsheetFormatOf(Columns()[cell.Index]);
            OnGetDataParams(m_book->SheetCount(), place.Column, m_row, format, code);
            place.Format = CellFormat(code.isEmpty() ? SpreadsheetFormatOf(Columns()[cell.Index]) : code, format);
        }
        WriteCell(place, cell);
        // Captions, aggregates and places taken by extra cells do not start or extend the extent,
        // though it spans such rows when they lie between data cells.
        xlsout::TSheetExtent& extent = m_columnExtents[cell.Index];
        if (extent.FirstRow < 0)
            extent = {m_row, m_row, place.Column, place.Column};
        extent.LastRow = m_row;
    }
    ++m_row;
    ++m_sheetRecords;
}

// The index is that of the sheet open now; WriteDataRow may still move the row to a new one.
void TZundel4XLS::AcceptRow(const TZundelRow& row, bool& accept)
{
    Raise(OnAdvancedBeforeExportRow, m_book->SheetCount(), row, accept);
}

void TZundel4XLS::RowExported()
{
    Raise(OnAdvancedRecordExported, m_book->SheetCount(), m_sheetRecords);
}

void TZundel4XLS::EndSource()
{
    EndSheet();
    Raise(OnAfterExportSheet, m_sourceSheet);
}

// Numbers and moments are written from the value, booleans and the rest from the text. A number
// that is infinite or not a number, and a moment shown with milliseconds, fall through to text.
void TZundel4XLS::WriteCell(const xlsout::TCellPlace& place, const TZundelCol& cell)
{
    const TZundelColumn& column = Columns()[cell.Index];
    if (cell.IsNull)
        return WriteText(place, {});
    if (column.ColType == TZundelColType::ectBoolean && !cell.Text.isEmpty())
        return m_book->AddBoolean(place, SameText(cell.Text, Formats.BooleanTrue()));
    if (column.IsNumber() && cell.Value.IsNumber() && std::isfinite(cell.Value.ToDouble()))
        return m_book->AddNumber(place, cell.Value.ToDouble());
    // Day 61 stays 61, day 60 becomes 59 and day 2 becomes 1; anything before day 2 is written as
    // text.
    if (column.IsMoment() && cell.Value.GetIf<TTimestamp>() && !column.Format.contains(".zzz"))
        if (const double day = cell.Value.ToDouble(); day >= FirstSheetDay)
            return m_book->AddNumber(place, day >= FirstAgreedDay ? day : day - 1);
    WriteText(place, cell.Text);
}

// An empty text still makes a blank cell, so that the place keeps its format, such as the fill of
// a strip.
void TZundel4XLS::WriteText(const xlsout::TCellPlace& place, const QString& text)
{
    if (IsTakenByExtraCell(place))
        return;
    if (text.isEmpty())
        return m_book->AddBlank(place);
    m_book->AddText(place, text);
}

// The current source must be ended before the settings are swapped, since its footer, title and
// aggregates are read from them.
void TZundel4XLS::FinishOutput()
{
    EndSource();
    // A stop ends the rows of one sheet; the next one is still written.
    while (!m_nextSheets.isEmpty()) {
        SwapSettings(*m_swapped);
        SwapSettings(*m_nextSheets.takeFirst());
        ExportNextSource();
        EndSource();
    }
    m_book->Save(Writer().Stream(), m_hasCharts, DrawingGroup());
}

void TZundel4XLS::ReleaseOutput()
{
    m_book.reset();
}

void TZundel4XLS::ExchangeTemplate(TExportTemplate& stored)
{
    using X = TZundel4XLS;
    static const TIniKeys<X> Keys{
        {"AutoTruncateValue", &X::AutoTruncateValue},
        {"AutoCalcColWidth", &X::AutoCalcColWidth},
        {"AutoAddSheet", &X::AutoAddSheet},
        // In points, with either decimal separator.
        TIniKey<X>::Through<QString>(
            "DefRowHeight", [](const X& xls) { return QString::number(xls.DefRowHeight); },
            [](X& xls, QString height) {
                // "12,75" is read as 12.75. Text that is no number converts to 0 and, like a
                // height out of range, leaves the present one.
                if (const double points = height.replace(',', '.').toDouble(); points > 0 && points < MaxRows)
                    xls.DefRowHeight = points;
            }),
        {"SplitByRows", &X::SplitByRows},
    };
    TZundel4FormatText::ExchangeTemplate(stored);
    stored.Keys("XLS", *this, Keys);
}

} // namespace quillon
