// Reading the source when the first page is left, its previews, and the mapping between the pages and the engine's Map.

#include "controls/core/busy_cursor.h"
#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "importlib/html/html_file.h"
#include "importlib/office/docx_file.h"
#include "importlib/office/open_document.h"
#include "importlib/office/xlsx_file.h"
#include "importlib/text/text_file_reader.h"
#include "importlib/xls/formula_calculator.h"
#include "transfer/import/import_dialogs.h"
#include "transfer/import/wizard/custom_import.h"

#include <QFileInfo>

namespace quillon {
namespace {

// Limits the rows that hold cells, not the row numbers: LoadXLSSource stops at the first cell of
// the 25,537th such row of a sheet. The rows after it keep their numbers in the preview but stay
// blank.
constexpr int XLSPreviewRows = 25'536;
// Both minimums include the heading: 31 rows are the heading and rows 1 to 30, and 27 columns are
// the heading and 26 columns of cells.
constexpr int XLSLeastRecords = 31;
constexpr int XLSLeastColumns = 27;
// Applies to columns and rows alike, so a clipped sheet shows the indexes 0 to 255 in both
// directions.
constexpr int OfficePreviewSize = 256;
// Limits only the rows of the HTML, XML and DOCX previews. Their columns are all shown.
constexpr int TablePreviewRows = 30;

// Each preview grid is a child of its page, so deleting the page deletes the grid and its handlers
// too. Pointers to a grid must not be kept across a reload.
void ClearTabs(TPageControl* tabs)
{
    for (TTabSheet* page : tabs->Pages())
        delete page;
}

QString WrongFormatText()
{
    return GetLocalizedText("sWrongImportFileFormat", "Wrong file format");
}

/// The cells of a sheet that lie inside a square of that size.
TCellStore Clipped(const TCellStore& cells, int size)
{
    // Cells outside the square are dropped, but the counts are set to the full size in any case: a
    // sheet of 3 columns still gives a preview 256 columns wide.
    TCellStore clipped;
    cells.VisitAll([&](int col, int row, const QString& text) {
        if (col < size && row < size)
            clipped.SetCellText(col, row, text);
    });
    clipped.ColCount = size;
    clipped.RowCount = size;
    return clipped;
}

} // namespace

EWrongImportFormat::EWrongImportFormat() : EError(WrongFormatText()) {}

// The type serves as the index into the table, so AddSources must have filled it before, in the
// order of TImportType. A type past the end gives the last row.
const TImportSource& TfmCustomImport::SourceOf(TImportType type) const
{
    return m_sources.at(std::clamp<std::size_t>(std::size_t(type), 0, m_sources.size() - 1));
}

void TfmCustomImport::LoadSource()
{
    // The flag is cleared only after the loader has returned. A load that throws leaves it set, so
    // the next call reads the file again.
    if (!SourceMustBeLoaded)
        return;
    const QString fileName = (*Engine().FileName);
    // Checked before the loading form appears. A folder of that name is refused as well, since
    // isFile is true only for files.
    if (!QFileInfo(fileName).isFile())
        throw EFileError(Tr("File %s does not exist", fileName));
    try {
        const TBusyCursor busy;
        // Closed at the end of this block, also when the loader fails.
        const FormPtr<TfmFennick3Loading> loading = ShowLoadingForm(this, fileName);
        // Lets the loading form paint before the loader blocks the thread. User input is held
        // back, so that a click can't start another action of the wizard in the middle of the
        // load.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        SourceOf(Engine().ImportType).Load();
    } catch (const EWrongImportFormat& error) {
        // The user has now seen the reason, and EAbort still tells the caller that nothing was
        // loaded. Exceptions of other types are not caught here and reach the caller unchanged.
        ShowErrorBox(error.Message());
        throw EAbort();
    }
    SourceMustBeLoaded = false;
}

// Fixed-width text

void TfmCustomImport::LoadTXTSource()
{
    const QString fileName = (*Engine().FileName);
    const TQICharsetType chosen = GetComboCharset(cbTxtCharset);
    TXTViewer->CodePage = chosen;
    TXTViewer->LoadFromFile(fileName);
    // A character set that the user chose explicitly stands, and the file is not probed for
    // another.
    if (chosen != ctWinDefined)
        return;
    // The box follows the character set that the file declares by its byte-order mark.
    const TTextFileReader probe(fileName, chosen);
    const int index = cbTxtCharset->findData(int(probe.Encoding()));
    // findData gives -1 for a set that the box doesn't list. Then, and also for the first entry,
    // both the box and the viewer stay as they are.
    if (index > 0) {
        // Without the blocker, this change made by code would run the handlers of the box as if
        // the user had chosen the entry.
        const QSignalBlocker blocker(cbTxtCharset);
        cbTxtCharset->setCurrentIndex(index);
        TXTViewer->CodePage = probe.Encoding();
    }
}

// XLS

void TfmCustomImport::LoadXLSSource()
{
    // The old tabs and workbook go before the new file is opened, so a file that can't be opened
    // leaves no preview of the previous one behind.
    ClearTabs(pcXLSFile);
    m_xlsFile.Clear();
    m_xlsFile.FileName = (*Engine().FileName);
    try {
        // Whatever standard exception the reader throws becomes a wrong format, the one error that
        // LoadSource shows in its own box.
        m_xlsFile.Open();
    } catch (const std::exception&) {
        throw EWrongImportFormat();
    }
    // One writer serves plain cells and formula results, so that both follow the formats the
    // engine has at the time of loading.
    const TSourceValueWriter writer(Engine().Formats.ToFennickFormats());
    const TxlsWorkbook& workbook = m_xlsFile.Workbook;
    for (const TxlsWorkSheet& sheet : workbook.WorkSheets) {
        TCellStore cells;
        // Column 0 and row 0 hold the headings, hence the 1 added to each count. With a ColCount
        // of 40 and a RowCount of 10, the grid gets 41 columns and, by the minimum, 31 rows.
        cells.ColCount = std::max(sheet.ColCount() + 1, XLSLeastColumns);
        cells.RowCount = std::max(sheet.RowCount() + 1, XLSLeastRecords);
        for (int col = 1; col < cells.ColCount; ++col)
            cells.SetCellText(col, 0, ColumnNumberToLetters(col));
        for (int row = 1; row < cells.RowCount; ++row)
            cells.SetCellText(0, row, QString::number(row));
        int rows = 0;
        // No cell has row -1, so the first cell always starts a new row. Rows are counted by the
        // change of row number, which needs the cells to come row by row; in another order a row
        // would count more than once.
        int lastRow = -1;
        for (const TbiffCell& cell : sheet.Rows(0, sheet.RowCount() - 1)) {
            if (cell.Row != lastRow && ++rows > XLSPreviewRows)
                break;
            lastRow = cell.Row;
            QString text;
            // A formula is calculated here from its tokens. One without tokens has nothing to
            // calculate and is shown as 0.
            if (cell.IsFormula && !cell.Tokens.isEmpty())
                text = FormulaResultText(Evaluate(workbook, sheet, cell), writer);
            else if (cell.IsFormula)
                text = "0";
            else
                text = cell.AsString(writer);
            // The workbook counts from 0 and the headings take up the first row and column, so the
            // cell at 0, 0 goes to 1, 1.
            cells.SetCellText(cell.Col + 1, cell.Row + 1, text);
        }
        TImportPreviewGrid* grid = AddPreviewTab(pcXLSFile, sheet.Name(), 1000);
        grid->SetCells(std::move(cells));
        grid->SetColWidth(0, 24);
        grid->SetDefaultRowHeight(16);
        grid->OnGetCellColors = [this](QPoint cell, bool selected, TImportPreviewGrid::TCellColors& colors) {
            PaintXLSCell(cell, selected, colors);
        };
        grid->OnCellMouseDown.Subscribe([this](QPoint cell, Qt::KeyboardModifiers keys) {
            RunReportingErrors([&] { XLSCellMouseDown(cell, keys); });
        });
        grid->OnKeyDown.Subscribe([this](QKeyEvent& key) {
            // Enter commits the selected cells and Escape drops them, but only when pressed alone.
            // Key_Enter is the key on the keypad, so both Enter keys work. Leaving the grid has
            // the same effect as Escape.
            if (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                return;
            if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
                RunReportingErrors([this] { CommitCellSelection(); });
            else if (key.key() == Qt::Key_Escape)
                CancelCellSelection();
        });
        grid->OnExit.Subscribe(this, [this] { CancelCellSelection(); });
    }
}

// Returns a grid owned by the new page; ActiveGrid and GetXLSGrid find it again as the child of
// that page. The page is named before it is added and the grid afterwards, so both get the same
// number: with two pages present, both names end in _3.
TImportPreviewGrid* TfmCustomImport::AddPreviewTab(TPageControl* tabs, const QString& caption, int tag)
{
    auto* page = new TTabSheet(tabs);
    page->setObjectName(QString("ts%1_%2").arg(tabs->objectName()).arg(tabs->PageCount() + 1));
    page->SetCaption(caption);
    page->Tag = tag;
    tabs->AddPage(page);
    auto* grid = new TImportPreviewGrid(page);
    grid->setObjectName(QString("gr%1_%2").arg(tabs->objectName()).arg(tabs->PageCount()));
    Lay(page, Flush{grid});
    return grid;
}

// Grid sources

void TfmCustomImport::LoadHTMLPreview()
{
    THTMLFile& document = Engine().HTMLFile();
    const QString fileName = (*Engine().FileName);
    // The file is parsed again only when its name has changed or nothing is loaded. Choosing
    // another table therefore redraws the preview from the document in memory.
    if (!Engine().HTMLFileLoaded() || document.FileName() != fileName) {
        document.SetFileName(fileName);
        document.Load();
        if (!document.Loaded())
            throw EWrongImportFormat();
        Engine().SetHTMLFileLoaded(true);
        // Clearing and filling the box changes its current index, which would call its handlers
        // while the list is still incomplete.
        const QSignalBlocker blocker(cbHTMLTable);
        cbHTMLTable->clear();
        for (int table = 1; table <= document.Tables.size(); ++table)
            cbHTMLTable->addItem(QString::number(table));
        // The engine counts tables from 1 and the box from 0. With 5 tables, a wanted 3 selects
        // index 2, while 0 or 7 falls back to the first table.
        const int wanted = (*Engine().HTMLTableNumber);
        cbHTMLTable->setCurrentIndex(wanted >= 1 && wanted <= document.Tables.size() ? wanted - 1 : 0);
    }
    TCellStore cells;
    if (cbHTMLTable->count() > 0) {
        // Written back so that the engine imports the table on view, also when the number it had
        // does not exist in this file.
        Engine().HTMLTableNumber = cbHTMLTable->currentIndex() + 1;
        const THTMLTable& table = document.Tables[cbHTMLTable->currentIndex()];
        const int rows = std::min<int>(table.Rows.size(), TablePreviewRows);
        for (int row = 0; row < rows; ++row) {
            const QStringList& texts = table.Rows[row].Cells;
            for (int col = 0; col < texts.size(); ++col)
                cells.SetCellText(col, row, RemoveMisreadSpaces(texts[col]));
            // Rows of an HTML table can differ in length, so the widest of those shown sets the
            // column count.
            cells.ColCount = std::max<int>(cells.ColCount, texts.size());
        }
        cells.RowCount = rows;
    }
    grHTML->SetCells(std::move(cells));
    grHTML->SelectColumn(-1);
}

void TfmCustomImport::LoadXMLDocPreview()
{
    TXMLDocFile& document = Engine().XMLDocFile();
    const QString fileName = (*Engine().FileName);
    const auto location = TXMLDataLocation(cbXMLDocDataLocation->currentIndex());
    if (!Engine().XMLDocFileLoaded() || document.FileName() != fileName) {
        document.SetFileName(fileName);
        document.Load();
        if (!document.Loaded())
            throw EWrongImportFormat();
        Engine().SetXMLDocFileLoaded(true);
    }
    // The engine's values are assigned only when one of them differs from the page, so a redraw
    // with unchanged settings leaves them alone.
    if ((*Engine().XMLDocXPath) != edXMLDocXPath->text() || (*Engine().XMLDocDataLocation) != location) {
        Engine().XMLDocDataLocation = location;
        Engine().XMLDocXPath = edXMLDocXPath->text();
    }
    // The location and the path come before the counts and cells are read below, as they decide
    // what the rows and columns are.
    document.DataLocation = location;
    document.SetXPath(edXMLDocXPath->text());
    TCellStore cells;
    const int rows = std::min(document.RowCount(), TablePreviewRows);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < document.ColCount(); ++col)
            cells.SetCellText(col, row, document.Cell(col, row));
    }
    cells.ColCount = document.ColCount();
    cells.RowCount = rows;
    grXMLDoc->SetCells(std::move(cells));
    grXMLDoc->SelectColumn(-1);
}

namespace {

/// Reads the document, or throws EWrongImportFormat.
void ReadDocument(TSourceDocument& document, const QString& fileName)
{
    document.SetFileName(fileName);
    document.Load();
    if (!document.Loaded())
        throw EWrongImportFormat();
}

// Works for each document type that has a Workbook with named sheets. The tables of an ODT file
// come through the same member, so they need no code of their own.
template <class File>
TPreviewTabs SheetTabs(File& file, const QString& fileName)
{
    ReadDocument(file, fileName);
    TPreviewTabs tabs;
    for (const auto& sheet : file.Workbook.Sheets)
        tabs.emplace_back(sheet.Name, Clipped(sheet.Grid, OfficePreviewSize));
    return tabs;
}

} // namespace

TPreviewTabs XlsxPreviewTabs(const QString& fileName, const TFennickFormats& formats)
{
    TXlsxFile file;
    // Has to come before SheetTabs, which both reads the file and copies the cell texts.
    file.Workbook.Settings = formats;
    return SheetTabs(file, fileName);
}

TPreviewTabs ODSPreviewTabs(const QString& fileName)
{
    TODSFile file;
    return SheetTabs(file, fileName);
}

TPreviewTabs ODTPreviewTabs(const QString& fileName)
{
    TODTFile file;
    return SheetTabs(file, fileName);
}

TPreviewTabs DocxPreviewTabs(const QString& fileName)
{
    TDocxFile file;
    ReadDocument(file, fileName);
    TPreviewTabs tabs;
    // Numbered from 1 like the tags that ShowPreviewTabs gives out in the same order, so the
    // caption "Table 2" belongs to tag 2.
    for (int number = 1; number <= file.Tables.size(); ++number) {
        const TDocxTable& table = file.Tables[number - 1];
        TCellStore cells;
        const int rows = std::min<int>(table.Rows.size(), TablePreviewRows);
        for (int row = 0; row < rows; ++row) {
            const QList<TDocxCol>& cols = table.Rows[row].Cols;
            for (int col = 0; col < cols.size(); ++col)
                cells.SetCellText(col, row, cols[col].Text);
            cells.ColCount = std::max<int>(cells.ColCount, cols.size());
        }
        cells.RowCount = rows;
        tabs.emplace_back("Table " + QString::number(number), std::move(cells));
    }
    return tabs;
}

void TfmCustomImport::ShowPreviewTabs(const TGridSourcePage& page, TPreviewTabs tabs)
{
    // The sheet or table that the engine names is kept when the file has it, so that a template made for another
    // sheet imports that sheet.
    ClearTabs(page.Tabs);
    int tag = 0;
    for (auto& [caption, cells] : tabs) {
        // Pages that choose by number get the tags 1, 2, 3 and so on, which SelectSheetOfEngine
        // compares with the engine's number. Pages that choose by name get 0 and are compared by
        // caption.
        TImportPreviewGrid* grid = AddPreviewTab(page.Tabs, caption, page.TableNumber ? ++tag : 0);
        grid->SetCells(std::move(cells));
        grid->OnGetCellColors = [this, grid](QPoint cell, bool selected, TImportPreviewGrid::TCellColors& colors) {
            PaintGridCell(*grid, cell, selected, colors);
        };
        // The handler keeps a reference to the page description, which must therefore outlive the
        // tabs. A local copy must not be passed in.
        grid->OnUserSelectionChanged.Subscribe(
            [this, &page] { RunReportingErrors([&] { GridSelectionChanged(page); }); });
    }
    SelectSheetOfEngine(page);
}

void TfmCustomImport::SelectSheetOfEngine(const TGridSourcePage& page)
{
    TPageControl* tabs = page.Tabs;
    if (tabs->PageCount() == 0)
        return;
    // The first tab is the fallback. If the engine names a sheet that this file lacks, the first
    // one is shown and its name replaces the engine's.
    TTabSheet* chosen = tabs->Page(0);
    for (int index = 0; index < tabs->PageCount(); ++index) {
        TTabSheet* tab = tabs->Page(index);
        // TableNumber and SheetName are pointers to members of the engine. A page has to set one
        // of them, since this test falls back on SheetName and the assignment below on
        // TableNumber.
        const bool same = page.TableNumber ? tab->Tag == *(Engine().*page.TableNumber)
                                           : tab->Caption() == *(Engine().*page.SheetName);
        if (same) {
            chosen = tab;
            break;
        }
    }
    tabs->SetActivePageSilently(chosen);
    if (page.SheetName)
        Engine().*page.SheetName = chosen->Caption();
    else
        Engine().*page.TableNumber = chosen->Tag;
}

// A page without tabs has one fixed grid. With tabs the result is null while none is active, as
// for a document without tables, so callers must check it.
TImportPreviewGrid* TfmCustomImport::ActiveGrid(const TGridSourcePage& page) const
{
    if (!page.Tabs)
        return page.Grid;
    const TTabSheet* tab = page.Tabs->ActivePage();
    return tab ? tab->findChild<TImportPreviewGrid*>() : nullptr;
}

TImportPreviewGrid* TfmCustomImport::GetXLSGrid() const
{
    const TTabSheet* tab = pcXLSFile->ActivePage();
    return tab ? tab->findChild<TImportPreviewGrid*>() : nullptr;
}

// The destination lists and the mapping

void TfmCustomImport::FillDestinationLists()
{
    // Filling rebuilds the list, and on the XLS, text and grid pages this discards the mapping
    // made so far. It must not be repeated without need.
    if (!DestinationListsMustBeFilled)
        return;
    SourceOf(Engine().ImportType).FillFields(Engine().DestinationFields);
    DestinationListsMustBeFilled = false;
}

void TfmCustomImport::ApplyPendingMap()
{
    TImportEngine& engine = Engine();
    // The map is taken out of the engine before it is applied, so a second call finds nothing and
    // can't overwrite later changes by the user. The destination lists must be filled first,
    // because ApplyMap looks the fields up by name.
    const QStringList map = engine.Map;
    engine.Map = QStringList();
    if (!map.isEmpty())
        SourceOf(engine.ImportType).ApplyMap(map);
}

void TfmCustomImport::BuildMap(TImportType type, QStringList& lines) const
{
    for (const auto& [name, value] : SourceOf(type).Mapping()) {
        const QString line = name + '=' + value;
        // A line for the same field is replaced in its place and the others are kept. Lines A=1
        // and B=2 with a mapping of B to 5 and C to 3 give A=1, B=5, C=3.
        const auto existing = std::ranges::find(lines, name, [](const QString& old) { return NameOfLine(old); });
        if (existing != lines.end())
            *existing = line;
        else
            lines.append(line);
    }
}

void TfmCustomImport::FillEngineMap(TImportEngine& engine) const
{
    // Starts from an empty list, so fields that are no longer mapped disappear from the engine's
    // Map.
    QStringList lines;
    BuildMap(engine.ImportType, lines);
    engine.Map = lines;
}

} // namespace quillon
