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

constexpr int XLSPreviewRows = 25'536;
constexpr int XLSLeastRecords = 31;
constexpr int XLSLeastColumns = 27;
constexpr int OfficePreviewSize = 256;
constexpr int TablePreviewRows = 30;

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

void TfmCustomImport::LoadSource()
{
    if (!SourceMustBeLoaded)
        return;
    const QString fileName = (*Engine().FileName);
    if (!QFileInfo(fileName).isFile())
        throw EFileError(Tr("File %s does not exist", fileName));
    WrongFormat = false;
    try {
        const TBusyCursor busy;
        // Closed at the end of this block, also when the loader fails.
        const FormPtr<TfmFennick3Loading> loading = ShowLoadingForm(this, fileName);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        switch (*Engine().ImportType) {
        case itXLS:
            LoadXLSSource();
            break;
        case itMDB:
            frMDBLists->SetSourceFields([this] {
                QStringList names;
                Engine().GetAccessFieldNames(names);
                return names;
            }());
            break;
        case itDBF:
        case itXML: {
            QStringList names;
            if (Engine().ImportType == itDBF)
                Engine().GetDBFFieldNames(&names);
            else
                Engine().GetXMLFieldNames(&names);
            (Engine().ImportType == itDBF ? frDBFLists : frXMLLists)->SetSourceFields(names);
            break;
        }
        case itTXT:
            LoadTXTSource();
            break;
        case itCSV:
            LoadCSVPreview(fileName);
            break;
        case itHTML:
            LoadHTMLPreview();
            break;
        case itXMLDoc:
            LoadXMLDocPreview();
            break;
        case itXlsx:
        case itDocx:
        case itODS:
        case itODT:
            LoadOfficePreview(*GridPageOf(Engine().ImportType));
            break;
        }
    } catch (...) {
        if (!WrongFormat)
            throw;
    }
    if (WrongFormat) {
        ShowErrorBox(WrongFormatText());
        throw EAbort();
    }
    SourceMustBeLoaded = false;
}

// Fixed-width text

void TfmCustomImport::LoadTXTSource()
{
    const QString fileName = (*Engine().FileName);
    const TQICharsetType chosen = GetComboCharset(cbTxtCharset);
    TXTViewer->Encoding = chosen;
    TXTViewer->LoadFromFile(fileName);
    if (chosen != ctWinDefined)
        return;
    // The box follows the character set that the file declares by its byte-order mark.
    const TTextFileReader probe(fileName, chosen);
    const int index = cbTxtCharset->findData(int(probe.Encoding()));
    if (index > 0) {
        const QSignalBlocker blocker(cbTxtCharset);
        cbTxtCharset->setCurrentIndex(index);
        TXTViewer->Encoding = probe.Encoding();
    }
}

// XLS

void TfmCustomImport::LoadXLSSource()
{
    ClearTabs(pcXLSFile);
    m_xlsFile.Clear();
    m_xlsFile.FileName = (*Engine().FileName);
    try {
        m_xlsFile.Open();
    } catch (const std::exception&) {
        WrongFormat = true;
        return;
    }
    const TSourceValueWriter writer(Engine().Formats.ToFennickFormats());
    const TxlsWorkbook& workbook = m_xlsFile.Workbook;
    for (const TxlsWorkSheet& sheet : workbook.WorkSheets) {
        TCellStore cells;
        cells.ColCount = std::max(sheet.ColCount() + 1, XLSLeastColumns);
        cells.RowCount = std::max(sheet.RowCount() + 1, XLSLeastRecords);
        for (int col = 1; col < cells.ColCount; ++col)
            cells.SetCellText(col, 0, ColumnNumberToLetters(col));
        for (int row = 1; row < cells.RowCount; ++row)
            cells.SetCellText(0, row, QString::number(row));
        int rows = 0;
        int lastRow = -1;
        for (const TbiffCell& cell : sheet.Rows(0, sheet.RowCount() - 1)) {
            if (cell.Row != lastRow && ++rows > XLSPreviewRows)
                break;
            lastRow = cell.Row;
            QString text;
            if (cell.IsFormula && !cell.Tokens.isEmpty())
                text = FormulaResultText(Evaluate(workbook, sheet, cell), writer);
            else if (cell.IsFormula)
                text = "0";
            else
                text = cell.AsString(writer);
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
            if (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                return;
            if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
                RunReportingErrors([this] { CommitCellSelection(); });
            else if (key.key() == Qt::Key_Escape)
                CancelCellSelection();
        });
        grid->OnExit.Subscribe([this] { CancelCellSelection(); });
    }
}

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
    if (!Engine().HTMLFileLoaded() || document.FileName() != fileName) {
        document.SetFileName(fileName);
        document.Load();
        if (!document.Loaded()) {
            WrongFormat = true;
            return;
        }
        Engine().SetHTMLFileLoaded(true);
        const QSignalBlocker blocker(cbHTMLTable);
        cbHTMLTable->clear();
        for (int table = 1; table <= document.Tables.size(); ++table)
            cbHTMLTable->addItem(QString::number(table));
        const int wanted = (*Engine().HTMLTableNumber);
        cbHTMLTable->setCurrentIndex(wanted >= 1 && wanted <= document.Tables.size() ? wanted - 1 : 0);
    }
    TCellStore cells;
    if (cbHTMLTable->count() > 0) {
        Engine().HTMLTableNumber = cbHTMLTable->currentIndex() + 1;
        const THTMLTable& table = document.Tables[cbHTMLTable->currentIndex()];
        const int rows = std::min<int>(table.Rows.size(), TablePreviewRows);
        for (int row = 0; row < rows; ++row) {
            const QStringList& texts = table.Rows[row].Cells;
            for (int col = 0; col < texts.size(); ++col)
                cells.SetCellText(col, row, RemoveMisreadSpaces(texts[col]));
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
        if (!document.Loaded()) {
            WrongFormat = true;
            return;
        }
        Engine().SetXMLDocFileLoaded(true);
    }
    if ((*Engine().XMLDocXPath) != edXMLDocXPath->text() || (*Engine().XMLDocDataLocation) != location) {
        Engine().XMLDocDataLocation = location;
        Engine().XMLDocXPath = edXMLDocXPath->text();
    }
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

void TfmCustomImport::LoadOfficePreview(const TGridSourcePage& page)
{
    const QString fileName = (*Engine().FileName);
    // The sheet or table that the engine names is kept when the file has it, so that a template made for another
    // sheet imports that sheet.
    std::vector<std::pair<QString, TCellStore>> tabs;
    const auto readDocument = [&](TSourceDocument& document) {
        document.SetFileName(fileName);
        document.Load();
        if (!document.Loaded())
            WrongFormat = true;
        return document.Loaded();
    };
    switch (page.Type) {
    case itXlsx: {
        TXlsxFile file;
        file.Workbook.Settings = Engine().Formats.ToFennickFormats();
        if (!readDocument(file))
            return;
        for (const TXlsxWorkSheet& sheet : file.Workbook.Sheets)
            tabs.emplace_back(sheet.Name, Clipped(sheet.Grid, OfficePreviewSize));
        break;
    }
    case itODS: {
        TODSFile file;
        if (!readDocument(file))
            return;
        for (const TODSSpreadSheet& sheet : file.Workbook.Sheets)
            tabs.emplace_back(sheet.Name, Clipped(sheet.Grid, OfficePreviewSize));
        break;
    }
    case itODT: {
        TODTFile file;
        if (!readDocument(file))
            return;
        for (const TODTSpreadSheet& sheet : file.Workbook.Sheets)
            tabs.emplace_back(sheet.Name, Clipped(sheet.Grid, OfficePreviewSize));
        break;
    }
    case itDocx: {
        TDocxFile file;
        if (!readDocument(file))
            return;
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
        break;
    }
    default:
        return;
    }

    ClearTabs(page.Tabs);
    int tag = 0;
    for (auto& [caption, cells] : tabs) {
        TImportPreviewGrid* grid = AddPreviewTab(page.Tabs, caption, page.Type == itDocx ? ++tag : 0);
        grid->SetCells(std::move(cells));
        grid->OnGetCellColors = [this, grid](QPoint cell, bool selected, TImportPreviewGrid::TCellColors& colors) {
            PaintGridCell(*grid, cell, selected, colors);
        };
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
    TTabSheet* chosen = tabs->Page(0);
    for (int index = 0; index < tabs->PageCount(); ++index) {
        TTabSheet* tab = tabs->Page(index);
        const bool same = page.Type == itDocx ? tab->Tag == (*Engine().DocxTableNumber) : tab->Caption() == [&] {
            switch (page.Type) {
            case itXlsx:
                return (*Engine().XlsxSheetName);
            case itODS:
                return (*Engine().ODSSheetName);
            default:
                return (*Engine().ODTSheetName);
            }
        }();
        if (same) {
            chosen = tab;
            break;
        }
    }
    tabs->SetActivePageSilently(chosen);
    const QString caption = chosen->Caption();
    switch (page.Type) {
    case itXlsx:
        Engine().XlsxSheetName = caption;
        break;
    case itODS:
        Engine().ODSSheetName = caption;
        break;
    case itODT:
        Engine().ODTSheetName = caption;
        break;
    default:
        Engine().DocxTableNumber = chosen->Tag;
        break;
    }
}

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
    if (!DestinationListsMustBeFilled)
        return;
    const QStringList& fields = Engine().DestinationFields;
    const TImportType type = Engine().ImportType;
    const auto fill = [&](TTreeList* list, const std::function<TTreeNode*(const QString&)>& add) {
        const TUpdateLock lock(*list);
        list->Clear();
        for (const QString& field : fields)
            add(field);
        list->SetFocusedNode(list->Node(0));
    };
    switch (type) {
    case itXLS:
        // The nodes point at the maps.
        tlXLSFields->Clear();
        m_xlsMaps.clear();
        fill(tlXLSFields, [this](const QString& field) {
            return tlXLSFields->Add({field}, ObjectKind::Field, &m_xlsMaps.emplace_back());
        });
        ShowFieldRanges();
        break;
    case itMDB:
        frMDBLists->SetDestinationFields(fields);
        break;
    case itDBF:
        frDBFLists->SetDestinationFields(fields);
        break;
    case itXML:
        frXMLLists->SetDestinationFields(fields);
        break;
    case itTXT:
        fill(tlTXTFields, [this](const QString& field) {
            return tlTXTFields->Add({field, "", ""}, ObjectKind::Field);
        });
        break;
    default:
        if (const TGridSourcePage* page = GridPageOf(type)) {
            fill(page->Fields, [page](const QString& field) {
                return page->ByName() ? page->Fields->Add({field, ""}, ObjectKind::Field)
                                      : page->Fields->Add({field}, ObjectKind::Field, 0);
            });
            SetEditorValue(*page, page->ByName() ? "" : "0");
        }
        break;
    }
    DestinationListsMustBeFilled = false;
}

void TfmCustomImport::ApplyPendingMap()
{
    TImportEngine& engine = Engine();
    const QStringList map = engine.Map;
    engine.Map = QStringList();
    if (map.isEmpty())
        return;
    const TImportType type = engine.ImportType;
    const auto findRow = [](const TTreeList* list, const QString& name) -> TTreeNode* {
        for (TTreeNode* node : list->Nodes()) {
            if (SameText(node->Text(), name))
                return node;
        }
        return nullptr;
    };
    if (type == itMDB || type == itDBF || type == itXML) {
        TfrTripleList* lists = type == itMDB ? frMDBLists : type == itDBF ? frDBFLists : frXMLLists;
        QList<TfrTripleList::TMapping> mappings = lists->Mappings();
        for (const QString& line : map)
            mappings.append({NameOfLine(line), ValueOfLine(line)});
        lists->SetMappings(mappings);
        return;
    }
    TTreeList* list = type == itXLS ? tlXLSFields : type == itTXT ? tlTXTFields : GridPageOf(type)->Fields;
    for (const QString& line : map) {
        TTreeNode* node = findRow(list, NameOfLine(line));
        if (!node)
            continue;
        const QString value = ValueOfLine(line);
        switch (type) {
        case itXLS:
            if (auto* row = node->DataAs<TMapRow*>()) {
                (*row)->Items.clear();
                (*row)->SetText(value);
            }
            break;
        case itTXT: {
            int position = node->Text(1).toInt();
            int size = node->Text(2).toInt();
            if (const qsizetype semicolon = value.indexOf(';'); semicolon >= 0) {
                bool ok = false;
                if (const int read = value.left(semicolon).toInt(&ok); ok)
                    position = read;
                QString rest = value.mid(semicolon + 1);
                if (rest.endsWith(';'))
                    rest.chop(1);
                if (const int read = rest.toInt(&ok); ok)
                    size = read;
                TXTViewer->AddSeparator(position);
                TXTViewer->AddSeparator(position + size);
                node->SetValue(1, QString::number(position));
                node->SetValue(2, QString::number(size));
            }
            break;
        }
        default:
            SetNodeColumn(*GridPageOf(type), *node, value);
            break;
        }
    }
    if (type == itXLS)
        ShowFieldRanges();
    else if (type == itTXT)
        TXTFieldFocused();
    else if (const TGridSourcePage* page = GridPageOf(type); page && page->Fields->FocusedNode())
        SetEditorValue(*page, NodeColumn(*page, *page->Fields->FocusedNode()));
    list->viewport()->update();
}

void TfmCustomImport::BuildMap(TImportType type, QStringList& lines) const
{
    const auto put = [&lines](const QString& name, const QString& value) {
        const QString line = name + '=' + value;
        for (QString& existing : lines) {
            if (NameOfLine(existing) == name) {
                existing = line;
                return;
            }
        }
        lines.append(line);
    };
    switch (type) {
    case itXLS:
        for (const TTreeNode* node : tlXLSFields->Nodes()) {
            if (const auto* row = node->DataAs<TMapRow*>(); row && !(*row)->AsText().isEmpty())
                put(node->Text(), (*row)->AsText());
        }
        return;
    case itMDB:
    case itDBF:
    case itXML:
        for (const auto& [destination, source] : (type == itMDB   ? frMDBLists
                                                  : type == itDBF ? frDBFLists
                                                                  : frXMLLists)
                                                     ->Mappings())
            put(destination, source);
        return;
    case itTXT:
        for (const TTreeNode* node : tlTXTFields->Nodes()) {
            if (node->Text(2).toInt() > 0)
                put(node->Text(), QString("%1;%2").arg(node->Text(1), node->Text(2)));
        }
        return;
    default:
        break;
    }
    if (const TGridSourcePage* page = GridPageOf(type)) {
        for (const TTreeNode* node : page->Fields->Nodes()) {
            const QString column = NodeColumn(*page, *node);
            if (page->ByName() ? !column.isEmpty() : column.toInt() > 0)
                put(node->Text(), column);
        }
    }
}

void TfmCustomImport::FillEngineMap(TImportEngine& engine) const
{
    QStringList lines;
    BuildMap(engine.ImportType, lines);
    engine.Map = lines;
}

} // namespace quillon
