/*
 * Puts a list with add, edit, delete and export commands into a host window and remembers its
 * columns. One integer per column holds both width and visibility: positive for a visible column,
 * negative for a hidden one, and zero for nothing stored. The array stays in m_widths between
 * loading and saving, so columns that are skipped keep their old values.
 */
#include "shell/windows/host_list_window.h"

#include "foundation/registry_lists.h"

namespace quillon {
namespace {

constexpr char WidthsValue[] = "ColWidths";
/// A stored width counts only above this.
constexpr int NarrowestColumn = 20;

} // namespace

TfmBaseHostWithList::TfmBaseHostWithList(QWidget* parent) : TfmBaseHost(parent)
{
    Lay(paClient, Flush{Column{paListOnTop, Grow{tlList}}});
    tlList->SetPopupMenu(pmList);
    AddCommands(ngGeneral, {aAdd, aEdit, aDelete, aExportList});
    LinksOf(pmList).Add({aAdd, aEdit, aDelete, NewGroup, aExportList, aRefresh, NewGroup, bsiColumns});
    // The export route is a hook that may be unset; the command is then hidden.
    aExportList->setVisible(bool(routes::ExportList));

    WhenExecuted(aAdd, [this] { AddItem(); });
    WhenExecuted(aEdit, [this] { EditItem(); });
    WhenExecuted(aDelete, [this] { DeleteItem(); });
    WhenExecuted(aExportList, [this] { routes::ExportList(*tlList, GetManagerDatabase(), GetExportTitle(), "list"); });
    When(tlList, &TTreeList::NodeActivated, [this] { aEdit->Execute(); });
    When(bsiColumns, &QMenu::aboutToShow, [this] { FillColumnsMenu(); });
}

void TfmBaseHostWithList::ObjectActionsUpdate()
{
    TfmBaseHost::ObjectActionsUpdate();
    aAdd->setEnabled(CanAdd());
    aEdit->setEnabled(CanEdit());
    aDelete->setEnabled(CanDelete());
    aExportList->setEnabled(CanExportList());
    UpdateNavBarGroupActions(ngGeneral);
}

QString TfmBaseHostWithList::GetExportTitle() const
{
    return GetLocalizedText("sExportList", "Export List");
}

void TfmBaseHostWithList::DisconnectHost()
{
    TfmBaseHost::DisconnectHost();
    // Checked after the inherited call, so the list keeps its rows if the host is still connected.
    if (!IsHostConnected())
        tlList->Clear();
}

// Columns

void TfmBaseHostWithList::ReloadFormSettings()
{
    TfmBaseHost::ReloadFormSettings();
    IgnoringErrors([this] { LoadColumnWidths(); });
}

void TfmBaseHostWithList::SaveWindowState()
{
    SaveColumnWidths();
    TfmBaseHost::SaveWindowState();
}

QString TfmBaseHostWithList::ListKey() const
{
    return TRegistryKey(GetFormStorageKey()).SubKey(GetFormStorageSection()).SubKey("ListView").Path();
}

void TfmBaseHostWithList::LoadColumnWidths()
{
    // The default holds a zero for each column, so without stored widths the list keeps its
    // designed look.
    m_widths = ReadIntArrayFromRegistry(ListKey(), WidthsValue, QList<int>(qsizetype(tlList->Columns().size()), 0));
    QStringList chosen;
    for (TTreeColumn* column : tlList->Columns()) {
        const int stored = m_widths[column->Index];
        if (IsHiddenColumn(column->Index) || stored == 0)
            continue;
        // A stored -120 gives the column 120 and hides it, so it has that width when shown again.
        // A stored 15 shows it but leaves its width alone.
        if (std::abs(stored) > NarrowestColumn)
            chosen += Format("%s=%d", column->objectName(), std::abs(stored));
        // A fixed column takes its width from the store but never its visibility.
        if (!IsFixedColumn(column->Index))
            column->SetVisible(stored > 0);
    }
    tlList->SetColumnWidths(chosen.join(';'));
}

void TfmBaseHostWithList::SaveColumnWidths()
{
    // Sizes the array even if nothing was loaded; new places hold zero.
    m_widths.resize(qsizetype(tlList->Columns().size()));
    for (const TTreeColumn* column : tlList->Columns()) {
        int& width = m_widths[column->Index];
        if (!IsUnstoredColumn(column->Index) && !IsHiddenColumn(column->Index))
            width = column->Visible() ? tlList->columnWidth(column->Index) : -std::max(std::abs(width), 1);
    }
    WriteIntArrayToRegistry(ListKey(), WidthsValue, m_widths);
}

// Rebuilt at each opening, so the ticks match the present visibility. Fixed, unstored and hidden
// kinds of column are not offered.
void TfmBaseHostWithList::FillColumnsMenu()
{
    TBarLinks& links = LinksOf(bsiColumns);
    links.Clear();
    for (TTreeColumn* column : tlList->Columns()) {
        if (IsFixedColumn(column->Index) || IsUnstoredColumn(column->Index) || IsHiddenColumn(column->Index))
            continue;
        QAction* item = links.AddButton(column->Caption(), [column] { column->SetVisible(!column->Visible()); });
        item->setCheckable(true);
        item->setChecked(column->Visible());
    }
}

} // namespace quillon
