// The page of a binary workbook: each field takes a list of cell ranges, built with buttons, the range editor or the
// mouse on the sheets' previews.

#include "foundation/spreadsheet.h"
#include "foundation/text.h"
#include "importlib/xls/map_parser.h"
#include "transfer/import/import_dialogs.h"
#include "transfer/import/wizard/custom_import.h"

#include <QApplication>

namespace quillon {
namespace {

// HighlightedCell tints the ranges stored in the focused field, SelectedCell the cells picked with
// the mouse that have not been added to it yet.
const QColor HighlightedCell(0xC0, 0xDC, 0xC0);
const QColor SelectedCell(200, 230, 255);

TMapRange SheetRange(const QString& sheet, int col1, int row1, int col2, int row2)
{
    TMapRange range;
    range.SheetKind = TMapRange::SheetBy::Name;
    range.SheetName = sheet;
    range.Col1 = col1;
    range.Row1 = row1;
    range.Col2 = col2;
    range.Row2 = row2;
    // The corners may come in descending order, as when a Shift selection runs upwards, so the
    // direction is settled once all four are set.
    range.NormalizeDirection();
    return range;
}

/// The whole column or row, open at both ends.
TMapRange WholeLine(const QString& sheet, bool isColumn, int index)
{
    // 0 stands for an open end: column 3 becomes Col1 = Col2 = 3 with Row1 = Row2 = 0.
    TMapRange range = isColumn ? SheetRange(sheet, index, 0, index, 0) : SheetRange(sheet, 0, index, 0, index);
    // With 0 at both open ends the numbers tell no direction, so it is set outright.
    range.Direction = TMapRange::Way::Ascending;
    return range;
}

} // namespace

// Ties the two lists, the buttons and the sheet tabs together. Focusing a field lists its ranges,
// and focusing a range brings up its sheet.
void TfmCustomImport::ConnectXLSPage()
{
    When(tlXLSFields, &TTreeList::FocusedNodeChanged, [this] { ShowFieldRanges(); });
    When(tlXLSRanges, &TTreeList::FocusedNodeChanged, [this] { ShowRangeSheet(); });
    When(tlXLSRanges, &TTreeList::NodeActivated, [this] {
        if (aEditRange->isEnabled())
            EditRange();
    });
    WhenClicked(buXLSFillCols, [this] { AutoFillXLS(true); });
    WhenClicked(buAutoFillRows, [this] { AutoFillXLS(false); });
    WhenClicked(buXLSClearFieldRanges, [this] { ClearXLSRanges(false); });
    WhenClicked(buXLSClearAllRanges, [this] { ClearXLSRanges(true); });
    WhenChanged(edXLSSkipCols, [this] {
        if (!LoadingControls)
            Engine().XLSSkipCols = int(edXLSSkipCols->Value());
        // Redrawn even while the controls are loading, since PaintXLSCell leaves skipped columns
        // and rows without a tint.
        RedrawXLSGrid();
    });
    WhenChanged(edXLSSkipRows, [this] {
        if (!LoadingControls)
            Engine().XLSSkipRows = int(edXLSSkipRows->Value());
        RedrawXLSGrid();
    });
    WhenExecuted(aAddRange, [this] { AddRange(); });
    WhenExecuted(aEditRange, [this] { EditRange(); });
    WhenExecuted(aDeleteRange, [this] { DeleteSelectedRanges(); });
    WhenExecuted(aMoveRangeUp, [this] { MoveRange(-1); });
    WhenExecuted(aMoveRangeDown, [this] { MoveRange(1); });
    pcXLSFile->OnPageChanged.Subscribe([this] { RedrawXLSGrid(); });
    // The preview colours the focused range alone while the range list has the focus, so either list's gaining it
    // shows other cells; entering the field list shows its ranges again.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == tlXLSFields)
            ShowFieldRanges();
        else if (now == tlXLSRanges)
            RedrawXLSGrid();
    });
}

// Gives the row itself and not a copy, so the callers change the field's ranges through the
// pointer. Null if no field is focused or its node carries no row.
TMapRow* TfmCustomImport::FocusedMapRow() const
{
    const TTreeNode* node = tlXLSFields->FocusedNode();
    TMapRow* const* row = node ? node->DataAs<TMapRow*>() : nullptr;
    return row ? *row : nullptr;
}

QString TfmCustomImport::ActiveSheetName() const
{
    const TTabSheet* tab = pcXLSFile->ActivePage();
    return tab ? tab->Caption() : QString();
}

// Sheets count from 1, pages from 0.
int TfmCustomImport::ActiveSheetNumber() const
{
    return pcXLSFile->ActivePageIndex() + 1;
}

void TfmCustomImport::RedrawXLSGrid() const
{
    if (TImportPreviewGrid* grid = GetXLSGrid())
        grid->viewport()->update();
}

void TfmCustomImport::ShowFieldRanges()
{
    // ShowRangeSheet works from a node of this list while it switches pages, and a rebuild at that
    // moment would take the node away.
    if (m_showingRangeSheet)
        return;
    {
        const TUpdateLock lock(*tlXLSRanges);
        tlXLSRanges->Clear();
        if (const TMapRow* row = FocusedMapRow()) {
            for (int index = 0; index < row->Items.size(); ++index)
                tlXLSRanges->Add({row->Items[index].AsText()}, ObjectKind::Field, index);
        }
    }
    RedrawXLSGrid();
}

// Turns to the sheet that the focused range lies on. A positive sheet number decides; without one,
// a range given by sheet name is looked up among the tab captions. If neither leads to an existing
// page, the active page stays.
void TfmCustomImport::ShowRangeSheet()
{
    // The first flag stops the method from entering itself through the events it causes. The
    // second covers a deletion, during which the nodes and the row's Items no longer match.
    if (m_showingRangeSheet || m_deletingRanges)
        return;
    const QScopedValueRollback guard(m_showingRangeSheet, true);
    const TMapRow* row = FocusedMapRow();
    TTreeNode* node = tlXLSRanges->FocusedNode();
    // A node's index serves as the index into Items, so it is checked against the row's present
    // size.
    if (!row || !node || node->Index() >= row->Items.size())
        return;
    const TMapRange& range = row->Items[node->Index()];
    int tab = range.SheetNumber;
    if (tab <= 0 && range.SheetKind == TMapRange::SheetBy::Name) {
        for (int index = 0; index < pcXLSFile->PageCount(); ++index) {
            if (SameText(pcXLSFile->Page(index)->Caption(), range.SheetName)) {
                tab = index + 1;
                break;
            }
        }
    }
    // A range for sheet 3 in a workbook of two sheets fails this test and changes no page.
    if (tab >= 1 && tab <= pcXLSFile->PageCount())
        pcXLSFile->SetActivePage(pcXLSFile->Page(tab - 1));
    RedrawXLSGrid();
}

// Empties the rows of all fields or just the focused one. Each method on this page that changes a
// row's Items calls ApplyPendingMap afterwards, and a new one has to do the same.
void TfmCustomImport::ClearXLSRanges(bool all)
{
    if (all) {
        for (TMapRow& row : m_xlsMaps)
            row.Items.clear();
        tlXLSFields->SetFocusedNode(tlXLSFields->Node(0));
    } else if (TMapRow* row = FocusedMapRow()) {
        row->Items.clear();
    } else {
        return;
    }
    ShowFieldRanges();
    ApplyPendingMap();
    tlXLSFields->viewport()->update();
}

// Gives the fields, in list order, one whole column or row each of the active sheet, passing over
// empty ones. With cells in columns 1, 2 and 4 and four fields, the first three get 1, 2 and 4,
// and the fourth is left without a range.
void TfmCustomImport::AutoFillXLS(bool columns)
{
    if (pcXLSFile->PageCount() == 0)
        throw EError(GetLocalizedText("sWrongImportFileFormat", "Wrong file format"));
    // Without an active page the first sheet is used.
    const int sheetIndex = std::max(0, pcXLSFile->ActivePageIndex());
    const TxlsWorkSheet& sheet = m_xlsFile.Workbook.WorkSheets.at(sheetIndex);
    // The columns or rows that hold cells, in order.
    QList<int> lines;
    const int count = columns ? sheet.ColCount() : sheet.RowCount();
    for (int index = 0; index < count; ++index) {
        // The sheet counts its columns and rows from 0, the ranges from 1.
        if (columns ? sheet.ColExtent(index).has_value() : sheet.RowExtent(index).has_value())
            lines << index + 1;
    }
    const TTreeNode::List nodes = tlXLSFields->Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Each node of the field list has to carry its row here.
        TMapRow* row = *nodes[i]->DataAs<TMapRow*>();
        // Cleared even if no column or row is left for this field, so that no earlier range stays
        // behind.
        row->Items.clear();
        if (qsizetype(i) < lines.size())
            row->Items << WholeLine(sheet.Name(), columns, lines[qsizetype(i)]);
    }
    tlXLSFields->SetFocusedNode(tlXLSFields->Node(0));
    ShowFieldRanges();
    ApplyPendingMap();
    tlXLSFields->viewport()->update();
}

void TfmCustomImport::AddRange()
{
    TMapRow* row = FocusedMapRow();
    if (!row)
        return;
    // The dialog opens with the whole first column of the active sheet as its proposal.
    TMapRange range = WholeLine(ActiveSheetName(), true, 1);
    range.SheetNumber = ActiveSheetNumber();
    QStringList sheets;
    for (const TxlsWorkSheet& sheet : m_xlsFile.Workbook.WorkSheets)
        sheets << sheet.Name();
    // The row gets the range only once the dialog is confirmed, so cancelling leaves nothing to
    // undo.
    if (!EditXLSRange(range, sheets))
        return;
    row->Items << range;
    // The new range is last in Items and its node last in the list, so the two indexes agree
    // without a rebuild.
    TTreeNode* node = tlXLSRanges->Add({range.AsText()}, ObjectKind::Field, int(row->Items.size() - 1));
    tlXLSRanges->SetFocusedNode(node);
    tlXLSRanges->setFocus();
    ApplyPendingMap();
    tlXLSFields->viewport()->update();
}

void TfmCustomImport::EditRange()
{
    TMapRow* row = FocusedMapRow();
    TTreeNode* node = tlXLSRanges->FocusedNode();
    if (!row || !node || node->Index() >= row->Items.size())
        return;
    QStringList sheets;
    for (const TxlsWorkSheet& sheet : m_xlsFile.Workbook.WorkSheets)
        sheets << sheet.Name();
    // The dialog works on the row's own range; the node's text is a copy and has to be renewed.
    if (EditXLSRange(row->Items[node->Index()], sheets))
        node->SetText(row->Items[node->Index()].AsText());
    // The edited range may lie on another sheet, and as the focused node is still the same, no
    // focus event would turn to it.
    ShowRangeSheet();
    ApplyPendingMap();
}

void TfmCustomImport::DeleteSelectedRanges()
{
    TMapRow* row = FocusedMapRow();
    if (!row)
        return;
    {
        const QScopedValueRollback guard(m_deletingRanges, true);
        TTreeNode::List selected = tlXLSRanges->SelectedNodes();
        // Going backwards keeps the remaining indexes valid: of ranges 1 and 3, 3 goes first, and
        // 1 still means the same range. This relies on the selected nodes coming in list order.
        for (auto node = selected.rbegin(); node != selected.rend(); ++node) {
            if ((*node)->Index() < row->Items.size())
                row->DeleteRange((*node)->Index());
        }
    }
    // Rebuilt after the guard has ended, which brings the nodes' indexes into step with Items
    // again.
    ShowFieldRanges();
    if (tlXLSRanges->Count() > 0) {
        tlXLSRanges->SetFocusedNode(tlXLSRanges->Node(0));
        ShowRangeSheet();
        tlXLSRanges->setFocus();
    }
    ApplyPendingMap();
    tlXLSFields->viewport()->update();
}

// A step of -1 moves the focused range up and 1 moves it down; a step past either end changes
// nothing.
void TfmCustomImport::MoveRange(int step)
{
    TMapRow* row = FocusedMapRow();
    const TTreeNode* node = tlXLSRanges->FocusedNode();
    if (!row || !node)
        return;
    const int from = node->Index();
    const int to = from + step;
    if (to < 0 || to >= row->Items.size())
        return;
    row->Items.swapItemsAt(from, to);
    ShowFieldRanges();
    // The rebuilt list has new nodes. Focusing the one at the new place lets the next step move
    // the same range on.
    tlXLSRanges->SetFocusedNode(tlXLSRanges->Node(to));
    ApplyPendingMap();
    tlXLSRanges->setFocus();
}

// The mouse on a sheet

void TfmCustomImport::XLSCellMouseDown(QPoint cell, Qt::KeyboardModifiers modifiers)
{
    // Runs first because it deals with the data cells completely. On a header it sets the anchor
    // for a plain press but leaves it alone under Shift or Ctrl, and the Shift branch below needs
    // that earlier anchor.
    ProcessCellClick(cell, modifiers);
    TImportPreviewGrid* grid = GetXLSGrid();
    // The corner cell, 0 in both directions, is neither a letter nor a number heading.
    const bool onLetters = cell.y() == 0 && cell.x() > 0;
    const bool onNumbers = cell.x() == 0 && cell.y() > 0;
    if (!grid || !(onLetters || onNumbers))
        return RedrawXLSGrid();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int index = onLetters ? cell.x() : cell.y();
    if (shift || ctrl) {
        StartCellSelection();
        // Ctrl is tested first, so Ctrl and Shift together act as Ctrl alone.
        if (ctrl) {
            ToggleWholeLine(onLetters, true, index);
        } else {
            // Shift takes the lines from the anchor to the pressed heading in either direction:
            // anchor column 4 and heading 2 select columns 2, 3 and 4.
            const int from = onLetters ? m_xlsAnchor.x() : m_xlsAnchor.y();
            for (int line = std::min(from, index); line <= std::max(from, index); ++line) {
                // The anchor is 0 in this direction if it was set on the other kind of heading,
                // and 0 is no line of the sheet.
                if (line > 0)
                    ToggleWholeLine(onLetters, false, line);
            }
        }
        m_xlsSelection.JoinRanges();
        RedrawXLSGrid();
        ApplyPendingMap();
        return;
    }
    TMapRow* row = FocusedMapRow();
    if (!row)
        return;
    // A plain press on a heading replaces the field's ranges at once, while cells picked with Ctrl
    // or Shift wait for CommitCellSelection.
    row->Items.clear();
    row->Items << WholeLine(ActiveSheetName(), onLetters, index);
    ShowFieldRanges();
    ApplyPendingMap();
    tlXLSFields->viewport()->update();
}

// Handles presses on data cells. A plain one sets the anchor and drops the selection, Ctrl
// switches a single cell, and Shift takes the stretch from the anchor.
void TfmCustomImport::ProcessCellClick(QPoint cell, Qt::KeyboardModifiers modifiers)
{
    if (!GetXLSGrid())
        return;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool header = cell.x() == 0 || cell.y() == 0;
    const QString sheet = ActiveSheetName();
    const int number = ActiveSheetNumber();
    if (header && (shift || ctrl))
        return RedrawXLSGrid();
    if (!shift && !ctrl) {
        m_xlsAnchor = cell;
        CancelCellSelection();
        return;
    }
    // A stretch lies within one column or one row. From the anchor (2, 3), a Shift press on (2, 7)
    // selects, while one on (4, 5) cancels the selection.
    if (shift && cell.x() != m_xlsAnchor.x() && cell.y() != m_xlsAnchor.y()) {
        CancelCellSelection();
        return;
    }
    StartCellSelection();
    if (shift) {
        // The stretch from the anchor to the cell, less what the selection holds already, as few ranges as it takes.
        const bool inColumn = cell.x() == m_xlsAnchor.x();
        const int from = inColumn ? m_xlsAnchor.y() : m_xlsAnchor.x();
        const int to = inColumn ? cell.y() : cell.x();
        const int step = to >= from ? 1 : -1;
        std::optional<int> runStart;
        // Stores the open run up to the given place and does nothing without one, so it may be
        // called at each cell that is already selected.
        const auto closeRun = [&](int last) {
            if (!runStart)
                return;
            m_xlsSelection.Items << (inColumn ? SheetRange(sheet, cell.x(), *runStart, cell.x(), last)
                                              : SheetRange(sheet, *runStart, cell.y(), last, cell.y()));
            runStart.reset();
        };
        // Walks towards the cell in either direction and tests for the end at the bottom, so the
        // last cell is included. From row 2 to row 6 with row 4 already selected, it adds the
        // ranges 2-3 and 5-6.
        for (int place = from;; place += step) {
            const int col = inColumn ? cell.x() : place;
            const int row = inColumn ? place : cell.y();
            if (m_xlsSelection.ContainsCell(sheet, number, col, row))
                closeRun(place - step);
            else if (!runStart)
                runStart = place;
            if (place == to)
                break;
        }
        // Stores the run that reaches the last cell; if that cell was selected already, no run is
        // open.
        closeRun(to);
    } else if (m_xlsSelection.ContainsCell(sheet, number, cell.x(), cell.y())) {
        m_xlsSelection.ExcludeCell(sheet, number, cell.x(), cell.y());
    } else {
        m_xlsSelection.Items << SheetRange(sheet, cell.x(), cell.y(), cell.x(), cell.y());
    }
    m_xlsSelection.JoinRanges();
    RedrawXLSGrid();
}

// With toggle, a line that is selected is removed and any other is added. Without it the line ends
// up selected in either case.
void TfmCustomImport::ToggleWholeLine(bool isColumn, bool toggle, int index)
{
    // Has to match the text form of a whole line, because the search compares texts: column 3 of
    // Sheet1 gives "[Sheet1]C-COLFINISH;". All parts go into one arg call, so a sheet name that
    // contains "%2" is not filled in itself.
    const QString text = QString("[%1]%2-%3;")
                             .arg(ActiveSheetName(), isColumn ? ColumnNumberToLetters(index) : QString::number(index),
                                  isColumn ? "COLFINISH" : "ROWFINISH");
    const int found = m_xlsSelection.IndexOfText(text);
    // An existing entry goes first in both modes, so adding the line again below makes no
    // duplicate.
    if (found >= 0)
        m_xlsSelection.DeleteRange(found);
    if (!toggle || found < 0)
        m_xlsSelection.Items << WholeLine(ActiveSheetName(), isColumn, index);
}

void TfmCustomImport::StartCellSelection()
{
    m_xlsSelecting = true;
}

void TfmCustomImport::CancelCellSelection()
{
    m_xlsSelection.Items.clear();
    ShowFieldRanges();
    // PaintXLSCell goes by this flag and not by the number of selected ranges, so emptying the
    // selection alone would not bring back the field's own ranges.
    m_xlsSelecting = false;
    RedrawXLSGrid();
}

// Appends the picked cells to the ranges that the focused field already has. Without a focused
// field the selection stays as it is.
void TfmCustomImport::CommitCellSelection()
{
    TMapRow* row = FocusedMapRow();
    if (m_xlsSelection.Items.isEmpty() || !row)
        return;
    // Copied before CancelCellSelection, which empties the selection.
    row->Items << m_xlsSelection.Items;
    ApplyPendingMap();
    CancelCellSelection();
    tlXLSFields->viewport()->update();
}

void TfmCustomImport::PaintXLSCell(QPoint cell, bool selected, TImportPreviewGrid::TCellColors& colors) const
{
    const QPalette& palette = this->palette();
    if (cell.x() == 0 || cell.y() == 0) {
        colors = {palette.color(QPalette::Button), palette.color(QPalette::WindowText)};
        return;
    }
    // Replaces the colours that came with the call, so a cell in the grid's own selection looks
    // plain and gets no tint.
    colors = {palette.color(QPalette::Base), palette.color(QPalette::WindowText)};
    if (selected)
        return;
    const QString sheet = ActiveSheetName();
    const int number = ActiveSheetNumber();
    // While cells are being picked, only they are tinted; the field's stored ranges stay hidden
    // until the selection ends.
    if (m_xlsSelecting) {
        if (m_xlsSelection.ContainsCell(sheet, number, cell.x(), cell.y()))
            colors.Background = SelectedCell;
        return;
    }
    // The focused range alone while the range list has the focus, else all ranges of the field.
    const TMapRow* row = FocusedMapRow();
    if (!row)
        return;
    const TTreeNode* range = tlXLSRanges->hasFocus() ? tlXLSRanges->FocusedNode() : nullptr;
    const int skipRows = (*Engine().XLSSkipRows);
    const int skipCols = (*Engine().XLSSkipCols);
    // The list can be behind the row, so a focused node without a matching range falls back to all
    // ranges of the field.
    const bool covered = range && range->Index() < row->Items.size()
                             ? row->Items[range->Index()].Contains(sheet, number, cell.x(), cell.y())
                             : row->ContainsCell(sheet, number, cell.x(), cell.y());
    // With two skipped rows, rows 1 and 2 stay plain and row 3 is the first that can be tinted.
    if (covered && (skipRows == 0 || cell.y() > skipRows) && (skipCols == 0 || cell.x() > skipCols))
        colors.Background = HighlightedCell;
}

} // namespace quillon
