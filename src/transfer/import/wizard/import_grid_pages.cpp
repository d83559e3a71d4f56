// The pages that map each field to a column of a preview grid: CSV, HTML, XML documents, Excel 2007, Word tables and
// the two OpenDocument formats. One set of handlers serves them all.

#include "foundation/spreadsheet.h"
#include "transfer/import/wizard/custom_import.h"

namespace quillon {
namespace {

// Keeps three things in step on the grid pages: the column stored with each field's node, the
// column editor and the column marked in the preview. A TGridSourcePage describes each page, so
// the same handlers work with letters or numbers and with a single grid or one per tab. Editing
// the column, clicking in the grid and the fill and clear buttons all end in SetNodeColumn, and a
// change of field saves the editor to the old node before loading the new one. Column numbers
// start at 1 with 0 for none, while the grid counts from 0.
const QColor MappedColumnColor(0xC0, 0xDC, 0xC0);

} // namespace

// Gives null for a type that has no grid page, so callers have to test the result.
const TGridSourcePage* TfmCustomImport::GridPageOf(TImportType type) const
{
    const auto found = std::ranges::find(m_gridPages, type, &TGridSourcePage::Type);
    return found != m_gridPages.end() ? &*found : nullptr;
}

void TfmCustomImport::ConnectGridPages()
{
    // The handlers hold the addresses of the pages, which are not added to after the layout.
    for (const TGridSourcePage& page : m_gridPages) {
        const TGridSourcePage* member = &page;
        // Must match the prefix with which LayGridPages names the buttons, as findChild looks them
        // up by name. The layout therefore has to exist before this method runs.
        const QString prefix = page.Page->objectName().mid(2).chopped(7);
        // The CSV page has its own button members and no "Clear All"; its one clear button empties
        // every field.
        if (page.Type == itCSV) {
            WhenClicked(buCSVAutoFill, [this, member] { GridAutoFill(*member); });
            WhenClicked(buCSVClear, [this, member] { GridClear(*member, true); });
        } else {
            WhenClicked(findChild<QPushButton*>("btn" + prefix + "AutoFill"),
                        [this, member] { GridAutoFill(*member); });
            WhenClicked(findChild<QPushButton*>("btn" + prefix + "Clear"),
                        [this, member] { GridClear(*member, false); });
            WhenClicked(findChild<QPushButton*>("btn" + prefix + "ClearAll"),
                        [this, member] { GridClear(*member, true); });
            WhenChanged(page.SkipEditor, [this, member] {
                if (LoadingControls)
                    return;
                // "->" binds tighter than ".*", so this takes the member pointer from the page and
                // applies it to the engine. A repaint is enough afterwards, because skipped rows
                // differ only in their colours.
                Engine().*member->SkipLines = int(member->SkipEditor->Value());
                if (TImportPreviewGrid* grid = ActiveGrid(*member))
                    grid->viewport()->update();
            });
        }
        if (auto* spin = qobject_cast<TSpinEdit*>(page.ColumnEditor))
            When(spin, &TSpinEdit::ValueChanged, [this, member] { GridColumnEdited(*member); });
        else
            When(static_cast<QLineEdit*>(page.ColumnEditor), &QLineEdit::textEdited,
                 [this, member] { GridColumnEdited(*member); });
        // The column typed for the field that loses the focus is kept with it.
        auto previous = std::make_shared<TTreeNode*>(nullptr);
        // The exchange hands over the node that was focused before and remembers the new one; the
        // first call passes null.
        When(page.Fields, &TTreeList::FocusedNodeChanged,
             [this, member, previous](TTreeNode* node) { GridFieldFocused(*member, std::exchange(*previous, node)); });
        // Nodes about to go must not be remembered, or the next focus change would write to a
        // deleted node.
        When(page.Fields->model(), &QAbstractItemModel::rowsAboutToBeRemoved, [previous] { *previous = nullptr; });
        When(page.Fields->model(), &QAbstractItemModel::modelAboutToBeReset, [previous] { *previous = nullptr; });
        if (page.Grid) {
            page.Grid->OnGetCellColors = [this, member](QPoint cell, bool selected,
                                                        TImportPreviewGrid::TCellColors& colors) {
                PaintGridCell(*member->Grid, cell, selected, colors);
            };
            page.Grid->OnUserSelectionChanged.Subscribe(
                [this, member] { RunReportingErrors([&] { GridSelectionChanged(*member); }); });
        }
        if (page.Tabs)
            page.Tabs->OnPageChanged.Subscribe(
                [this, member] { RunReportingErrors([&] { GridSourceChosen(*member); }); });
    }
    When(cbHTMLTable, &QComboBox::currentIndexChanged, [this] {
        // The first entry is table 1; an empty box has index -1 and gives 0.
        Engine().HTMLTableNumber = cbHTMLTable->currentIndex() + 1;
        LoadHTMLPreview();
    });
    WhenClicked(btnXMLDocFillGrid, [this] { LoadXMLDocPreview(); });
}

// Pages by name keep letters in the tree's second column, the others an int in the node's data,
// where a missing value reads as "0".
QString TfmCustomImport::NodeColumn(const TGridSourcePage& page, const TTreeNode& node) const
{
    if (page.ByName())
        return node.Text(1);
    const int* number = node.DataAs<int>();
    return QString::number(number ? *number : 0);
}

// Takes letters or a decimal number as the page requires; on a numbered page, text that is not a
// number becomes 0, no column.
void TfmCustomImport::SetNodeColumn(const TGridSourcePage& page, TTreeNode& node, const QString& value)
{
    if (page.ByName())
        node.SetValue(1, value);
    else
        node.Data = value.toInt();
    page.Fields->viewport()->update();
}

int TfmCustomImport::EditorColumnNumber(const TGridSourcePage& page) const
{
    if (page.ByName())
        return ColumnLettersToNumber(EditorText(page));
    return int(static_cast<TSpinEdit*>(page.ColumnEditor)->Value());
}

QString TfmCustomImport::EditorText(const TGridSourcePage& page) const
{
    if (page.ByName())
        return static_cast<QLineEdit*>(page.ColumnEditor)->text().trimmed().toUpper();
    return QString::number(static_cast<TSpinEdit*>(page.ColumnEditor)->Value());
}

void TfmCustomImport::SetEditorValue(const TGridSourcePage& page, const QString& value)
{
    // Without the blocker, showing a stored value in a spin box would run GridColumnEdited as if
    // the user had typed it.
    const QSignalBlocker blocker(page.ColumnEditor);
    if (page.ByName())
        static_cast<QLineEdit*>(page.ColumnEditor)->setText(value);
    else
        static_cast<TSpinEdit*>(page.ColumnEditor)->SetValue(value.toInt());
}

void TfmCustomImport::GridAutoFill(const TGridSourcePage& page)
{
    const TImportPreviewGrid* grid = ActiveGrid(page);
    if (page.Tabs && !grid)
        return;
    const int columns = grid ? grid->ColCount() : 0;
    const TTreeNode::List nodes = page.Fields->Nodes();
    for (int i = 0; i < int(nodes.size()); ++i) {
        // FirstAutoColumn is the column of the first field. On the XML document page it is 3, so
        // with five columns the first three fields get 3, 4 and 5, and the fourth gets 0.
        const int column = i + page.FirstAutoColumn;
        const bool fits = column <= columns;
        if (page.ByName())
            SetNodeColumn(page, *nodes[i], fits ? ColumnNumberToLetters(column) : QString());
        else
            SetNodeColumn(page, *nodes[i], QString::number(fits ? column : 0));
    }
    if (const TTreeNode* node = page.Fields->FocusedNode()) {
        // The editor has to follow the node, or its old value would be written back when the focus
        // moves on.
        SetEditorValue(page, NodeColumn(page, *node));
        if (TImportPreviewGrid* shown = ActiveGrid(page))
            shown->SelectColumn(EditorColumnNumber(page) - 1);
    }
}

void TfmCustomImport::GridClear(const TGridSourcePage& page, bool all)
{
    const QString none = page.ByName() ? QString() : "0";
    if (all) {
        for (TTreeNode* node : page.Fields->Nodes())
            SetNodeColumn(page, *node, none);
    } else if (TTreeNode* node = page.Fields->FocusedNode()) {
        SetNodeColumn(page, *node, none);
    }
    // Emptied together with the nodes for the same reason: GridFieldFocused saves whatever the
    // editor shows to the field being left.
    SetEditorValue(page, none);
    if (TImportPreviewGrid* grid = ActiveGrid(page))
        grid->SelectColumn(-1);
}

void TfmCustomImport::GridColumnEdited(const TGridSourcePage& page)
{
    TTreeNode* node = page.Fields->FocusedNode();
    if (!node)
        return;
    SetNodeColumn(page, *node, page.ByName() ? EditorText(page) : QString::number(EditorColumnNumber(page)));
    if (TImportPreviewGrid* grid = ActiveGrid(page))
        grid->SelectColumn(EditorColumnNumber(page) - 1);
    ApplyPendingMap();
}

void TfmCustomImport::GridFieldFocused(const TGridSourcePage& page, TTreeNode* previous)
{
    TTreeNode* node = page.Fields->FocusedNode();
    // Runs before the editor is reloaded below, while it still shows the previous field's column.
    // When no field takes the focus, only the pages with tabs save it.
    if (previous && previous != node && (node || page.Tabs))
        SetNodeColumn(page, *previous, page.ByName() ? EditorText(page) : QString::number(EditorColumnNumber(page)));
    if (!node)
        return;
    SetEditorValue(page, NodeColumn(page, *node));
    if (TImportPreviewGrid* grid = ActiveGrid(page))
        grid->SelectColumn(EditorColumnNumber(page) - 1);
}

void TfmCustomImport::GridSelectionChanged(const TGridSourcePage& page)
{
    TImportPreviewGrid* grid = ActiveGrid(page);
    if (!grid)
        return;
    // Null on the pages with a single grid. Where it is set, the flag works once: the field's
    // column is marked again and the grid's current cell is ignored.
    bool* reselect = page.Reselect ? &(Engine().*page.Reselect) : nullptr;
    if (reselect && *reselect) {
        *reselect = false;
        grid->SelectColumn(EditorColumnNumber(page) - 1);
        return;
    }
    const int column = grid->CurrentCell().x();
    if (column < 0 || column >= grid->ColCount())
        return;
    // The editor comes first, since the node's value is read back from it. Clicking grid column 2
    // shows "C" or 3, stores that and marks column 2.
    SetEditorValue(page, page.ByName() ? ColumnNumberToLetters(column + 1) : QString::number(column + 1));
    if (TTreeNode* node = page.Fields->FocusedNode())
        SetNodeColumn(page, *node, EditorText(page));
    grid->SelectColumn(column);
    ApplyPendingMap();
}

void TfmCustomImport::GridSourceChosen(const TGridSourcePage& page)
{
    const TTabSheet* tab = page.Tabs->ActivePage();
    if (!tab)
        return;
    // A page with tabs has either a sheet name, taken from the caption, or a table number, taken
    // from the tag.
    if (page.SheetName)
        Engine().*page.SheetName = tab->Caption();
    else
        Engine().*page.TableNumber = tab->Tag;
    RefreshSelection(page);
}

void TfmCustomImport::RefreshSelection(const TGridSourcePage& page)
{
    // The field keeps its column on the sheet that is shown now.
    if (TImportPreviewGrid* grid = ActiveGrid(page)) {
        // The flag sends the call below into its reselect branch; otherwise the new grid's current
        // cell would replace the field's column.
        Engine().*page.Reselect = true;
        GridSelectionChanged(page);
    }
}

int TfmCustomImport::SkipCountOf(TImportType type) const
{
    const TGridSourcePage* page = GridPageOf(type);
    return page ? *(Engine().*page->SkipLines) : 0;
}

void TfmCustomImport::PaintGridCell(const TImportPreviewGrid& grid, QPoint cell, bool selected,
                                    TImportPreviewGrid::TCellColors& colors) const
{
    const QPalette& palette = grid.palette();
    if (cell.y() == 0) {
        colors = {palette.color(QPalette::Button), palette.color(QPalette::WindowText)};
        return;
    }
    if (!selected)
        return;
    // Row 0 is the header, so a skip count of 2 leaves rows 1 and 2 of the selected column plain
    // and colours it from row 3 on.
    if (cell.y() <= SkipCountOf(Engine().ImportType))
        colors = {palette.color(QPalette::Base), palette.color(QPalette::WindowText)};
    else
        colors = {MappedColumnColor, palette.color(QPalette::WindowText)};
}

} // namespace quillon
