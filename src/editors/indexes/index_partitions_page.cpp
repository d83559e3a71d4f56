/*
 * Shows the partitioning of an index or a table as key lists, method boxes and a tree of partition
 * rows, and writes those controls back into a TOraPartitioning. Each row carries a
 * TPartitionDraft, a copy of the physical attributes, while its name and bounds live in the cells.
 * The Build and Load methods fill the controls, the row commands change them and report through
 * OnChanged, and Store rebuilds the partitions from the rows. What can be edited depends on
 * m_choice, on m_free for a definition tied to neither a local nor a global index, and on
 * m_existing.
 */
#include "editors/indexes/index_partitions_page.h"

#include "controls/icons.h"
#include "editors/table_properties/table_properties_dialog.h"
#include "foundation/messages.h"
#include "metadata/core/versions.h"
#include "metadata/indexes/index.h"
#include "metadata/tables/table.h"

namespace quillon {
namespace {

// The order is binding: a position in this list is compared with PartitionMethod::Hash and cast to
// PartitionMethod in Store, so an entry cannot move without the enum.
const QStringList& AllMethods()
{
    static const QStringList value{"Range", "Hash", "List"};
    return value;
}

/// A global index is partitioned by range or by hash.
const QStringList& GlobalMethods()
{
    // Leaves out only the last entry of AllMethods, so that 0 and 1 mean the same method in both
    // lists.
    static const QStringList value{"Range", "Hash"};
    return value;
}

QString DefaultCaption()
{
    return GetLocalizedText("sDefaultBr", "< Default >");
}

// The caption is for display only. The draft keeps the empty tablespace, and Store reads it from
// there, so the text of the default never reaches the metadata.
QString TablespaceCaption(const QString& tablespace)
{
    return tablespace.isEmpty() ? DefaultCaption() : tablespace;
}

// Returns the draft held by the row itself, so writing to it changes the row. The row must come
// from AddRow, because the pointer is used without a test.
TPartitionDraft& DraftOf(TTreeNode& row)
{
    return *row.DataAs<TPartitionDraft>();
}

// Makes a partition row under the root or a subpartition row under a partition. The three texts
// follow the column order set in the constructor: name, attributes, values.
TTreeNode* AddRow(TTreeNode& parent, const QString& name, const QString& tablespace, const QString& values,
                  const TPartitionDraft& draft)
{
    TTreeNode* row = parent.Add({name, TablespaceCaption(tablespace), values}, ObjectKind::None, draft);
    row->SetImage(Icon("db-partition"));
    return row;
}

} // namespace

// Copies the attributes one by one, so that the draft outlives the partition it came from. WriteTo
// mirrors this list: an attribute added to one but not the other is lost on the way from loading
// to storing.
void TPartitionDraft::ReadFrom(const IOraPartition& partition)
{
    const TOraPhysicalAttributes& attributes = partition.PhysicalAttributes;
    const TOraStorageParameters& storage = attributes.Storage;
    Tablespace = partition.Tablespace;
    PctFree = attributes.PctFree;
    PctUsed = attributes.PctUsed;
    IniTrans = attributes.IniTrans;
    Initial = storage.Initial;
    Next = storage.Next;
    MinExtents = storage.MinExtents;
    MaxExtents = storage.MaxExtents;
    PctIncrease = storage.PctIncrease;
    FreeLists = storage.FreeLists;
    FreeListGroups = storage.FreeListGroups;
    Pool = storage.Pool;
}

// Leaves the name and the high value alone; callers set those from the row's cells.
void TPartitionDraft::WriteTo(IOraPartition& partition) const
{
    TOraPhysicalAttributes& attributes = partition.PhysicalAttributes;
    TOraStorageParameters& storage = attributes.Storage;
    partition.Tablespace = Tablespace;
    attributes.PctFree = PctFree;
    attributes.PctUsed = PctUsed;
    attributes.IniTrans = IniTrans;
    storage.Initial = Initial;
    storage.Next = Next;
    storage.MinExtents = MinExtents;
    storage.MaxExtents = MaxExtents;
    storage.PctIncrease = PctIncrease;
    storage.FreeLists = FreeLists;
    storage.FreeListGroups = FreeListGroups;
    storage.Pool = Pool;
}

TIndexPartitionsPage::TIndexPartitionsPage(QWidget* parent) : TBaseFrame(parent)
{
    Lay(paSubKeys, Column{Row{laSubPartKeys, Stretch{}, laSubPartitioningBy, cbSubPartitioningType}, Grow{dlSubKeys}});
    Lay(this, Column{Row{laPartitionKeys, Stretch{}, laPartitioningBy, cbPartitioningType, chComposite},
                     Grow{dlPartitionKeys}, Grow{paSubKeys}, Row{laPartitions, Stretch{}, tbPartitions},
                     Grow{tlPartitions, 2}});
    cbPartitioningType->addItems(AllMethods());
    for (TExtraDualList* list : {dlPartitionKeys, dlSubKeys}) {
        list->SetLeftCaption("Available");
        list->SetRightCaption("Selected");
        list->SetButtonCaptions({"Add all", "Add selected", "Remove selected", "Remove all"});
        When(list, &TExtraDualList::Changed, [this] { Changed(); });
    }
    tlPartitions->SetColumns({{"tcPartition", "Partition", 0, Cell::Text},
                              {"tcTablespace", "Physical attributes", 180, Cell::Button, {}, {}, true},
                              {"tcValues", "Values", 0, Cell::Text}});
    // The click moves the focus first, because EditAttributes takes no row and works on
    // CurrentRow.
    tlPartitions->Column(ColAttributes).OnButtonClick = [this](TTreeNode& row) {
        tlPartitions->SetFocusedNode(&row);
        EditAttributes();
    };
    tlPartitions->SetPopupMenu(pmPartition);
    LinksOf(pmPartition).Add({aAddPartition, aNewSubpartition, aEditPartition, aDeletePartition});
    tbPartitions->Links().Add({aAddPartition, aNewSubpartition, aEditPartition, aDeletePartition});

    When(tlPartitions, &TTreeList::Edited, [this] { Changed(); });
    WhenChanged({cbPartitioningType, cbSubPartitioningType}, [this] {
        if (m_free)
            UpdateValuesColumn();
        Changed();
    });
    WhenChanged(chComposite, [this] { CompositeChanged(); });
    WhenExecuted(aAddPartition, [this] { AddPartition(); });
    WhenExecuted(aNewSubpartition, [this] { AddSubpartition(); });
    WhenExecuted(aEditPartition, [this] { EditAttributes(); });
    WhenExecuted(aDeletePartition, [this] { DeletePartition(); });
}

void TIndexPartitionsPage::Changed()
{
    if (OnChanged)
        OnChanged();
}

void TIndexPartitionsPage::FrameActionsUpdate()
{
    TBaseFrame::FrameActionsUpdate();
    // Wider than its name: it also holds for a free definition, and it is false for anything that
    // exists already.
    const bool global = (m_choice == IndexPartitioning::Global || m_free) && !m_existing;
    const TTreeNode* row = CurrentRow();
    aAddPartition->setEnabled(global);
    // A free definition offers subpartitions once there is a partition to hold them, and keeps the commands of a row
    // in sight while no row is chosen.
    aNewSubpartition->setVisible(m_choice != IndexPartitioning::Global && chComposite->isChecked()
                                 && (!m_free || tlPartitions->Count() > 0));
    // A free definition needs no chosen row here, since AddSubpartition then falls back to the
    // first partition.
    aNewSubpartition->setEnabled(global && (m_free || row != nullptr));
    aEditPartition->setVisible(m_free || row != nullptr);
    aEditPartition->setEnabled(row != nullptr && m_database);
    // A subpartition of an index cannot be dropped on its own, nor a partition of a local index.
    aDeletePartition->setVisible(m_free || row != nullptr);
    aDeletePartition->setEnabled(row && (!m_existing || (m_choice == IndexPartitioning::Global && !row->Parent())));
    paSubKeys->setVisible(m_free ? chComposite->isChecked() : m_choice != IndexPartitioning::Global);
}

void TIndexPartitionsPage::UpdateValuesColumn()
{
    // Hash partitions have no bounds, unless their subpartitions are listed beneath them.
    tlPartitions->Column(ColValues).SetVisible(cbPartitioningType->currentIndex() != int(PartitionMethod::Hash)
                                               || chComposite->isChecked());
}

// Unticking the box in a new free definition deletes the subpartition rows, after a question if
// there are any. In the other modes the rows stay in the tree, and Store skips them while the box
// is off.
void TIndexPartitionsPage::CompositeChanged()
{
    if (m_free && !m_existing && !chComposite->isChecked()) {
        const auto children = [](const TTreeNode* row) { return row->Count() > 0; };
        if (std::ranges::any_of(tlPartitions->Nodes(), children)) {
            if (!ConfirmYesNo(
                    GetLocalizedText("sWarnSubPartition", "Existing subpartitions will be deleted. Continue?"))) {
                // The box is ticked again with its signals blocked, or this method would run a
                // second time. Returning here also means that a refused question is not reported
                // as a change.
                const QSignalBlocker blocker(chComposite);
                chComposite->setChecked(true);
                return;
            }
            const TUpdateLock lock(*tlPartitions);
            for (TTreeNode* row : tlPartitions->Nodes())
                row->DeleteChildren();
        }
    }
    UpdateValuesColumn();
    FrameActionsUpdate();
    Changed();
}

// Switches the mode and offers the methods that it allows. It leaves the rows and keys untouched.
void TIndexPartitionsPage::SetChoice(IndexPartitioning choice)
{
    m_choice = choice;
    const QStringList& methods = choice == IndexPartitioning::Global ? GlobalMethods() : AllMethods();
    // The two lists differ in length, three against two, so the count tells which one is loaded.
    // An equal count leaves the box and its choice as they are.
    if (cbPartitioningType->count() != methods.size()) {
        const int chosen = cbPartitioningType->currentIndex();
        const QSignalBlocker blocker(cbPartitioningType);
        cbPartitioningType->clear();
        cbPartitioningType->addItems(methods);
        // Keeps the chosen method where the new list has it. Going from three methods to two, Hash
        // (1) stays 1, List (2) falls back to 0, and an empty choice (-1) becomes 0 as well.
        cbPartitioningType->setCurrentIndex(chosen < methods.size() ? std::max(chosen, 0) : 0);
    }
}

// Building

void TIndexPartitionsPage::ClearKeys()
{
    dlPartitionKeys->Clear();
    dlSubKeys->Clear();
}

// Offers the same names for the partition keys and the subpartition keys. It adds to what is
// there, so callers run ClearKeys first.
void TIndexPartitionsPage::AddCandidates(const QStringList& names)
{
    const TUpdateLock keys(*dlPartitionKeys);
    const TUpdateLock subKeys(*dlSubKeys);
    for (int i = 0; i < names.size(); ++i) {
        dlPartitionKeys->AddAvailableItem(names[i], ObjectKind::Field, i);
        dlSubKeys->AddAvailableItem(names[i], ObjectKind::Field, i);
    }
}

// Chooses by caption, so callers add the candidates beforehand.
void TIndexPartitionsPage::SelectKeys(const QStringList& keys, const QStringList& subKeys)
{
    dlPartitionKeys->SetSelectedCaptions(keys);
    dlSubKeys->SetSelectedCaptions(subKeys);
}

// Counts available and selected names together, so moving a key from one side to the other does
// not change the result.
int TIndexPartitionsPage::KeyCount() const
{
    return int(dlPartitionKeys->AvailableCaptions().size() + dlPartitionKeys->SelectedCaptions().size());
}

// Locks or frees the keys, the methods, the names and the bounds. The attributes column is left
// out on purpose of the definition: a row of a local index can still be given its own placement
// while the rest is fixed.
void TIndexPartitionsPage::SetDefinitionEditable(bool editable)
{
    for (QWidget* control : std::initializer_list<QWidget*>{laPartitionKeys, laPartitioningBy, cbPartitioningType,
                                                            laSubPartKeys, laSubPartitioningBy, cbSubPartitioningType})
        control->setEnabled(editable);
    dlPartitionKeys->SetReadOnly(!editable);
    dlSubKeys->SetReadOnly(!editable);
    tlPartitions->Column(ColPartition).ReadOnly = !editable;
    tlPartitions->Column(ColValues).ReadOnly = !editable;
}

void TIndexPartitionsPage::BuildGlobal(const QStringList& indexColumns)
{
    // Read before ClearKeys empties the list, or there would be nothing left to restore.
    const QStringList keys = dlPartitionKeys->SelectedCaptions();
    ClearKeys();
    AddCandidates(indexColumns);
    // The keys that are still index columns stay chosen; the partitions typed so far stay too.
    QStringList kept;
    // The earlier key order wins over the order of the index columns: with A, B, C chosen and the
    // index now on C, A, the kept keys are A, C.
    for (const QString& key : keys) {
        if (indexColumns.contains(key))
            kept << key;
    }
    dlPartitionKeys->SetSelectedCaptions(kept);
    // Blocked so that CompositeChanged does not run and report a change that the user did not
    // make.
    const QSignalBlocker blocker(chComposite);
    chComposite->setChecked(false);
    SetDefinitionEditable(true);
}

// Replaces all rows with copies of the given partitions. Later edits touch only the rows, until
// Store writes them out.
void TIndexPartitionsPage::FillRows(TOraPartitions& partitions)
{
    const TUpdateLock lock(*tlPartitions);
    tlPartitions->Clear();
    for (TOraPartition& partition : partitions) {
        TPartitionDraft draft;
        draft.ReadFrom(partition);
        TTreeNode* row =
            AddRow(tlPartitions->Root(), partition.GetName(), partition.Tablespace, partition.HighValue, draft);
        if (!partition.HasSubpartitions)
            continue;
        for (TOraSubPartition& subpartition : partition.GetSubPartitions()) {
            TPartitionDraft subDraft;
            subDraft.ReadFrom(subpartition);
            AddRow(*row, subpartition.GetName(), subpartition.Tablespace, subpartition.HighValue, subDraft);
        }
        // Expanded only after its children have been added.
        tlPartitions->SetExpanded(row);
    }
}

// Mirrors the partitioning of the table, which a local index follows, and therefore locks the
// definition at the end.
void TIndexPartitionsPage::BuildLocal(TOraTable& table)
{
    // The table is refreshed and its partitioning loaded before anything is read from them, so the
    // page does not show outdated columns or partitions.
    table.RefreshIfExpired();
    TOraPartitioning& partitioning = table.GetProperties().GetPartitioning();
    partitioning.EnsureLoaded();
    ClearKeys();
    AddCandidates(table.GetFields().GetNames());
    SelectKeys(partitioning.KeyColumns, partitioning.SubKeyColumns);
    // Must come before the method is set: after a global choice the box holds two entries, and
    // List (2) would have no place in it.
    SetChoice(IndexPartitioning::Local);
    // The remainder keeps the position inside the three entries: 2 stays 2, while a value of 3
    // would select 0.
    cbPartitioningType->setCurrentIndex(int(*partitioning.PartitioningType) % AllMethods().size());
    cbSubPartitioningType->setCurrentIndex(int(*partitioning.SubpartitioningType) % AllMethods().size());
    {
        const QSignalBlocker blocker(chComposite);
        chComposite->setChecked(!partitioning.SubKeyColumns->isEmpty());
    }
    FillRows(partitioning.Partitions);
    SetDefinitionEditable(false);
}

// The choice is set first because LoadPartitioning fits the method to the number of entries in the
// box. The candidates differ too: a local index is partitioned by columns of its table, which need
// not be in the index, a global one by its own columns.
void TIndexPartitionsPage::LoadIndex(TOraIndex& index, const QStringList& tableColumns)
{
    TOraPartitioning& partitioning = index.GetProperties().GetPartitioning();
    partitioning.EnsureLoaded();
    SetChoice(partitioning.Local ? IndexPartitioning::Local : IndexPartitioning::Global);
    LoadPartitioning(partitioning, partitioning.Local ? tableColumns : index.GetFields().GetNames());
}

// Opens the page for a new definition, and enables again what LoadFree disables.
void TIndexPartitionsPage::BuildFree(const QStringList& columns)
{
    m_free = true;
    SetChoice(IndexPartitioning::None);
    chComposite->setEnabled(true);
    tlPartitions->setEnabled(true);
    SetDefinitionEditable(true);
    // Keys already chosen survive a repeated call, and the candidates are then not rebuilt. A new
    // column list is taken over only while no key is selected.
    if (!dlPartitionKeys->SelectedCaptions().isEmpty())
        return;
    ClearKeys();
    AddCandidates(columns);
    UpdateValuesColumn();
}

// Shows an existing definition for reading: besides the locked definition, the composite box and
// the whole tree are disabled.
void TIndexPartitionsPage::LoadFree(TOraPartitioning& partitioning, const QStringList& columns)
{
    m_free = true;
    SetChoice(IndexPartitioning::None);
    partitioning.EnsureLoaded();
    LoadPartitioning(partitioning, columns);
    chComposite->setEnabled(false);
    tlPartitions->setEnabled(false);
}

// Expects the choice to be set and the partitioning to be loaded, as both callers do.
void TIndexPartitionsPage::LoadPartitioning(TOraPartitioning& partitioning, const QStringList& columns)
{
    {
        const QSignalBlocker blocker(chComposite);
        chComposite->setChecked(!partitioning.SubKeyColumns->isEmpty());
    }
    {
        const QSignalBlocker blocker(cbPartitioningType);
        cbPartitioningType->setCurrentIndex(int(*partitioning.PartitioningType) % cbPartitioningType->count());
        cbSubPartitioningType->setCurrentIndex(int(*partitioning.SubpartitioningType) % AllMethods().size());
    }
    // Called directly, because the blocked signals above do not reach the handlers that would
    // update the column.
    UpdateValuesColumn();
    ClearKeys();
    AddCandidates(columns);
    SelectKeys(partitioning.KeyColumns, partitioning.SubKeyColumns);
    FillRows(partitioning.Partitions);
    SetDefinitionEditable(false);
}

// Storing

void TIndexPartitionsPage::Store(TOraPartitioning& partitioning, int serverVersion)
{
    // Commits a cell that is still being edited; otherwise its text would be missing from the rows
    // read below.
    tlPartitions->PostEditor();
    const bool local = m_choice == IndexPartitioning::Local;
    const bool composite = chComposite->isChecked();
    partitioning.Local = local;
    partitioning.Global = m_choice == IndexPartitioning::Global;
    int method = local ? int(PartitionMethod::Hash) : cbPartitioningType->currentIndex();
    int subMethod = cbSubPartitioningType->currentIndex();
    if (composite && !m_free) {
        if (serverVersion <= Oracle11g)
            ++subMethod;
        else if (cbPartitioningType->currentIndex() > 0)
            ++method;
    }
    // The shift above can leave the range: for a composite definition on a server up to 11g, List
    // (2) as submethod becomes 3 and is brought back to 2. An empty choice (-1) ends as 0.
    partitioning.PartitioningType = static_cast<PartitionMethod>(std::clamp(method, 0, 2));
    partitioning.SubpartitioningType = static_cast<PartitionMethod>(std::clamp(subMethod, 0, 2));
    QStringList keys = dlPartitionKeys->SelectedCaptions();
    keys.removeAll(QString());
    partitioning.KeyColumns = keys;
    // Without the composite box no subkeys are stored, even if the list still has some selected.
    QStringList subKeys = composite ? dlSubKeys->SelectedCaptions() : QStringList();
    subKeys.removeAll(QString());
    partitioning.SubKeyColumns = subKeys;

    // The collection is rebuilt from the rows, not merged, so deleted rows disappear and the
    // partitions follow the order of the tree.
    partitioning.Partitions.ClearItems();
    for (TTreeNode* row : tlPartitions->Nodes()) {
        TOraPartition& partition = partitioning.Partitions.AddPartition(row->Text(ColPartition).trimmed());
        partition.HighValue = row->Text(ColValues).trimmed();
        DraftOf(*row).WriteTo(partition);
        // Set from the box and not from the children, so a partition of a composite definition is
        // marked even when no subpartition is listed under it.
        partition.HasSubpartitions = composite;
        if (!composite)
            continue;
        for (TTreeNode* child : row->Children()) {
            TOraSubPartition& subpartition =
                partition.GetSubPartitions().AddSubPartition(child->Text(ColPartition).trimmed());
            subpartition.HighValue = child->Text(ColValues).trimmed();
            DraftOf(*child).WriteTo(subpartition);
        }
    }
}

// Rows

TTreeNode* TIndexPartitionsPage::CurrentRow() const
{
    // The focused row goes before the selection, and the first selected row serves only when
    // nothing has the focus. With neither, the result is null, which callers must test.
    if (TTreeNode* focused = tlPartitions->FocusedNode())
        return focused;
    const TTreeNode::List selected = tlPartitions->SelectedNodes();
    return selected.empty() ? nullptr : selected.front();
}

TTreeNode* TIndexPartitionsPage::FindPartitionRow(TTreeNode* row)
{
    // One step up is enough, since the tree has two levels. Null comes back as null.
    return row && row->Parent() ? row->Parent() : row;
}

void TIndexPartitionsPage::AddPartition()
{
    // Rows are numbered by position, so a name can come again after a row was deleted.
    const QString name = QString(m_free ? "PARTITION%1" : "Partition%1").arg(tlPartitions->Count() + 1);
    TTreeNode* row = AddRow(tlPartitions->Root(), name, {}, {}, TPartitionDraft());
    tlPartitions->SetFocusedNode(row);
    // Reported before the dialog opens, because the row stays even if the dialog is cancelled.
    Changed();
    // A free definition starts with the defaults, which the row's button changes.
    if (!m_free)
        EditAttributes();
}

void TIndexPartitionsPage::AddSubpartition()
{
    TTreeNode* row = CurrentRow();
    if (!row && tlPartitions->Count() > 0)
        row = tlPartitions->Node(0);
    // With a subpartition focused, the new one becomes its sibling and not its child.
    TTreeNode* partition = FindPartitionRow(row);
    if (!partition)
        return;
    // Numbered within its partition: beside two existing children the next one gets 3.
    const QString name = QString(m_free ? "SUBPARTITION%1" : "SubPartition%1").arg(partition->Count() + 1);
    TTreeNode* child = AddRow(*partition, name, {}, {}, TPartitionDraft());
    tlPartitions->SetExpanded(partition);
    tlPartitions->SetFocusedNode(child);
    Changed();
    if (!m_free)
        EditAttributes();
}

// For an existing object the drop runs first and the row goes only if it succeeds. The callback
// must not rebuild the tree, because the row is still used after it.
void TIndexPartitionsPage::DeletePartition()
{
    TTreeNode* row = CurrentRow();
    if (!row)
        return;
    if (m_existing && OnDropPartition) {
        TTreeNode* partition = FindPartitionRow(row);
        try {
            // An empty second name tells the callback that the whole partition is meant.
            OnDropPartition(partition->Text(ColPartition), row == partition ? QString() : row->Text(ColPartition));
        } catch (const std::exception&) {
            // The compile dialog has shown what the server said, or the user cancelled it; the row stays.
            return;
        }
    }
    row->Delete();
    Changed();
}

// Rebuilds the current row as a partition inside a draft partitioning, lets the properties dialog
// edit it there, and copies the result back into the row after OK.
void TIndexPartitionsPage::EditAttributes()
{
    TTreeNode* row = CurrentRow();
    if (!row || !m_database || !WithDraft)
        return;
    const bool isSub = row->Parent() != nullptr;
    StorageRestriction mode =
        m_existing || m_choice == IndexPartitioning::Local ? StorageRestriction::Placement : StorageRestriction::None;
    // A hash partition takes no space usage of its own, and a subpartition only its place.
    if (m_free && !m_existing)
        mode = isSub                                                              ? StorageRestriction::Placement
               : cbPartitioningType->currentIndex() == int(PartitionMethod::Hash) ? StorageRestriction::SpaceUsage
                                                                                  : StorageRestriction::None;
    WithDraft([&](TOraPartitioning& partitioning) {
        // The parent partition is added for a subpartition row as well, because the subpartition
        // has to hang beneath one.
        TOraPartition* partition = &partitioning.Partitions.AddPartition(FindPartitionRow(row)->Text(ColPartition));
        TOraSubPartition* subpartition =
            isSub ? &partition->GetSubPartitions().AddSubPartition(row->Text(ColPartition)) : nullptr;
        IOraPartition& edited = isSub ? static_cast<IOraPartition&>(*subpartition) : *partition;
        edited.HighValue = row->Text(ColValues);
        DraftOf(*row).WriteTo(edited);
        // The rows are copies, so no table is handed over whose pending changes the dialog would apply.
        const ModalResult answer =
            isSub ? ShowSubpartitionProperties(*m_database, subpartition, mode, nullptr, !m_existing)
                  : ShowPartitionProperties(*m_database, partition, mode, nullptr, !m_existing);
        // Taken from the pointers again instead of reusing the reference bound before the dialog,
        // since only a pointer can show that no partition came back.
        const IOraPartition* result = isSub ? static_cast<IOraPartition*>(subpartition) : partition;
        // Without a partition the apply failed, and the row stays as it was.
        if (answer != ModalResult::Ok || !result)
            return;
        // An open cell editor is closed first, so that its text cannot replace the values set
        // below.
        tlPartitions->PostEditor();
        DraftOf(*row).ReadFrom(*result);
        row->SetValue(ColAttributes, TablespaceCaption(result->Tablespace));
        // Name and bounds are taken back only where they can be edited. Rows of a local or
        // existing index keep theirs and receive just the attributes.
        if (!m_existing && (m_choice == IndexPartitioning::Global || m_free)) {
            row->SetValue(ColPartition, result->GetName());
            row->SetValue(ColValues, *result->HighValue);
        }
        Changed();
    });
}

} // namespace quillon
