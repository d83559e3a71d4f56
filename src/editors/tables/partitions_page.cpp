#include "editors/tables/partitions_page.h"

#include "controls/bars/bar_links.h"
#include "controls/core/busy_cursor.h"
#include "controls/icons.h"
#include "editors/tables/split_partition_dialog.h"
#include "editors/tables/table_routes.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/core/versions.h"
#include "metadata/database/database.h"
#include "metadata/tables/table.h"
#include "server/prompts.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

enum PartitionColumn { NameColumn = 0, AttributesColumn = 1, ValuesColumn = 2 };

QString DefaultAttributes()
{
    return GetLocalizedText("sDefaultBr", "< Default >");
}

QStringList NamesOf(const TTreeNode::List& rows)
{
    QStringList names;
    for (const TTreeNode* row : rows)
        names << row->Text();
    return names;
}

} // namespace

TTablePartitionsFrame::TTablePartitionsFrame(QWidget* parent) : TBaseFrame(parent)
{
    for (TExtraDualList* keys : {dlPartitionKeys, dlSubKeys}) {
        keys->SetLeftCaption("Available");
        keys->SetRightCaption("Selected");
        keys->setEnabled(false);
    }
    cbPartitioningType->setEnabled(false);
    cbSubPartitioningType->setEnabled(false);
    chComposite->setEnabled(false);
    Lay(paSubKeys,
        Flush{Column{Form{{"Subpartitioning by:", cbSubPartitioningType}}, "Subpartition keys:", dlSubKeys}});
    Lay(this, Column{Row{Column{Form{{"Partitioning by:", cbPartitioningType}}, "Partition keys:", dlPartitionKeys},
                         Column{chComposite, paSubKeys}},
                     Grow{tlPartitions}});
    tlPartitions->SetColumns(
        {{"tlcPartition", "Partition", 180}, {"tlcAttributes", "Physical attributes", 160}, {"tlcValues", "Values"}});
    tlPartitions->SetReadOnly(true);
    tlPartitions->SetPopupMenu(pmPartitions);
    LinksOf(pmPartitions)
        .Add({aAddPartition, aEditPartition, aDeletePartition, aDeletePartitions, NewGroup, aAddSubpartition,
              aEditSubpartition, aDeleteSubpartition, aDeleteSubpartitions, NewGroup, aMergePartitions,
              aMergeSubpartitions, aSplitPartition, aSplitSubpartition, NewGroup, aTruncatePartitions,
              aTruncateSubpartitions});

    WhenExecuted(aAddPartition, [this] { Run([this] { AddPartition(); }); });
    WhenExecuted(aAddSubpartition, [this] { Run([this] { AddSubpartition(); }); });
    for (TAction* edit : {aEditPartition, aEditSubpartition})
        WhenExecuted(edit, [this] { Run([this] { EditRow(tlPartitions->NodeAtCursorOrFocused(), false); }); });
    When(tlPartitions, &TTreeList::NodeActivated, [this](TTreeNode* row) {
        if (row)
            Run([this, row] { EditRow(row, false); });
    });
    WhenExecuted(aDeletePartition, [this] { Run([this] { DeletePartition(); }); });
    WhenExecuted(aDeletePartitions, [this] {
        Run([this] { ApplyPendingRemoval(&TOraTableProperties::DropPartitions, NamesOf(SelectedRows(0))); });
    });
    for (TAction* drop : {aDeleteSubpartition, aDeleteSubpartitions})
        WhenExecuted(drop, [this] {
            Run([this] { ApplyPendingRemoval(&TOraTableProperties::DropSubpartitions, NamesOf(SelectedRows(1))); });
        });
    WhenExecuted(aTruncatePartitions, [this] {
        Run([this] { ApplyPendingRemoval(&TOraTableProperties::TruncatePartitions, NamesOf(SelectedRows(0))); });
    });
    WhenExecuted(aTruncateSubpartitions, [this] {
        Run([this] { ApplyPendingRemoval(&TOraTableProperties::TruncateSubpartitions, NamesOf(SelectedRows(1))); });
    });
    WhenExecuted(aMergePartitions, [this] { Run([this] { Merge(false); }); });
    WhenExecuted(aMergeSubpartitions, [this] { Run([this] { Merge(true); }); });
    WhenExecuted(aSplitPartition, [this] { Run([this] { Split(false); }); });
    WhenExecuted(aSplitSubpartition, [this] { Run([this] { Split(true); }); });
}

QList<QAction*> TTablePartitionsFrame::Commands() const
{
    return {aAddPartition, aEditPartition, aDeletePartition, aAddSubpartition, aEditSubpartition, aDeleteSubpartition};
}

void TTablePartitionsFrame::SetMultiSelect(bool multiSelect)
{
    tlPartitions->SetMultiSelect(multiSelect);
}

TOraTable* TTablePartitionsFrame::FindTable() const
{
    return m_table.Database() ? dynamic_cast<TOraTable*>(m_table.FindMetaObject()) : nullptr;
}

int TTablePartitionsFrame::ServerVersion() const
{
    return m_table.Database() ? *m_table.Database()->ServerVersion : 0;
}

// Showing

void TTablePartitionsFrame::Fill(const TExplorerObject& table)
{
    m_table = table;
    TOraTable* item = FindTable();
    const TUpdateLock lock(*tlPartitions);
    tlPartitions->Clear();
    if (!item)
        return;
    const TBusyCursor busy(true);
    item->Refresh();
    TOraPartitioning& partitioning = item->GetProperties().GetPartitioning();
    partitioning.EnsureLoaded();
    const bool composite = !partitioning.SubKeyColumns->isEmpty();
    chComposite->setChecked(composite);
    paSubKeys->setVisible(composite);
    cbPartitioningType->setCurrentIndex(int(*partitioning.PartitioningType));
    cbSubPartitioningType->setCurrentIndex(composite ? int(*partitioning.SubpartitioningType) : -1);
    tlPartitions->Column(ValuesColumn).SetVisible(partitioning.PartitioningType != PartitionMethod::Hash || composite);
    for (const auto& [keys, selected] :
         {std::pair{dlPartitionKeys, *partitioning.KeyColumns}, {dlSubKeys, *partitioning.SubKeyColumns}}) {
        const TUpdateLock keysLock(*keys);
        keys->Clear();
        for (const TOraTableField& field : item->GetFields())
            keys->AddAvailableItem(field.GetName(), ObjectKind::Field, field.Index());
        keys->SetSelectedCaptions(selected);
    }
    // One batch, however many partitions there are.
    const QIcon image = Icon("db-partition");
    for (TOraPartition& partition : partitioning.Partitions) {
        TTreeNode* row =
            tlPartitions->Add({partition.GetName(), *partition.Tablespace, *partition.HighValue}, ObjectKind::None);
        row->SetImage(image);
        for (const TOraSubPartition& subpartition : partition.GetSubPartitions())
            row->Add({subpartition.GetName(), *subpartition.Tablespace, *subpartition.HighValue})->SetImage(image);
        if (row->Count() > 0)
            tlPartitions->SetExpanded(row);
    }
}

void TTablePartitionsFrame::Run(const std::function<void()>& command)
{
    const TExplorerObject table = m_table;
    auto refill = qScopeGuard([&] { IgnoringErrors([&] { Fill(table); }); });
    try {
        command();
    } catch (const ETransactionRollback&) {
        // The user cancelled the compile dialog.
    }
}

// Selection

TTreeNode::List TTablePartitionsFrame::SelectedRows(int level) const
{
    TTreeNode::List rows;
    TTreeNode::List selected = tlPartitions->SelectedNodes();
    if (selected.empty() && tlPartitions->FocusedNode())
        selected.push_back(tlPartitions->FocusedNode());
    for (TTreeNode* row : selected)
        if (row->Level() == level)
            rows.push_back(row);
    return rows;
}

int TTablePartitionsFrame::SelectedPartitionCount() const
{
    return int(SelectedRows(0).size());
}

int TTablePartitionsFrame::SelectedSubpartitionCount() const
{
    const TTreeNode::List rows = SelectedRows(1);
    for (const TTreeNode* row : rows)
        if (row->Parent() != rows.front()->Parent())
            return 0;
    return int(rows.size());
}

QString TTablePartitionsFrame::SelectedPartitionNames() const
{
    return NamesOf(SelectedRows(0)).join(", ");
}

QString TTablePartitionsFrame::SelectedSubpartitionNames() const
{
    return NamesOf(SelectedRows(1)).join(", ");
}

void TTablePartitionsFrame::FrameActionsUpdate()
{
    const bool table = m_table.Database() && !m_table.Name.isEmpty();
    const int version = ServerVersion();
    const int partitions = SelectedPartitionCount();
    const int subpartitions = SelectedSubpartitionCount();
    const bool composite = chComposite->isChecked();
    const auto method = PartitionMethod(std::max(0, cbPartitioningType->currentIndex()));
    const auto subMethod = PartitionMethod(std::max(0, cbSubPartitioningType->currentIndex()));
    const auto rangeOrList = [](PartitionMethod value) {
        return value == PartitionMethod::Range || value == PartitionMethod::List;
    };
    const bool canProperties = bool(routes::tables::ShowPartitionProperties);
    const bool canSubProperties = bool(routes::tables::ShowSubpartitionProperties);
    const std::pair<TAction*, bool> states[]{
        {aAddPartition, table && canProperties},
        {aEditPartition, partitions == 1 && canProperties},
        {aDeletePartition, partitions == 1},
        {aDeletePartitions, partitions > 1},
        {aAddSubpartition, partitions >= 1 && composite && canSubProperties},
        {aEditSubpartition, subpartitions == 1 && canSubProperties},
        {aDeleteSubpartition, subpartitions == 1},
        {aDeleteSubpartitions, subpartitions > 1},
        {aTruncatePartitions, version >= Oracle10g + 1 && partitions >= 1},
        {aTruncateSubpartitions, version >= Oracle10g + 1 && partitions >= 1 && subpartitions >= 1},
        {aMergePartitions, version >= Oracle10g + 1 && rangeOrList(method) && partitions > 1},
        {aMergeSubpartitions, version >= Oracle10g + 1 && composite && rangeOrList(subMethod) && subpartitions > 1},
        {aSplitPartition, version > Oracle12c && partitions == 1 && rangeOrList(method)},
        {aSplitSubpartition, version > Oracle12c && subpartitions == 1 && composite && rangeOrList(subMethod)},
    };
    for (const auto& [action, shown] : states) {
        action->setVisible(shown);
        action->setEnabled(shown);
    }
    aTruncatePartitions->setText(partitions == 1 ? GetLocalizedText("sTruncPart", "Truncate partition")
                                                 : GetLocalizedText("sTruncParts", "Truncate partitions"));
    aTruncateSubpartitions->setText(subpartitions == 1 ? GetLocalizedText("sTruncSubPart", "Truncate subpartition")
                                                       : GetLocalizedText("sTruncSubParts", "Truncate subpartitions"));
}

// Commands

void TTablePartitionsFrame::AddPartition()
{
    TOraTable* table = FindTable();
    if (!table)
        return;
    TOraPartitioning& partitioning = table->GetProperties().GetPartitioning();
    partitioning.SavePartitions();
    const QString name = Format("PARTITION%d", tlPartitions->Count() + 1);
    TTreeNode* row = tlPartitions->Add({name, DefaultAttributes(), QString()}, ObjectKind::None);
    partitioning.Partitions.AddPartition(name);
    EditRow(row, true);
}

void TTablePartitionsFrame::AddSubpartition()
{
    TOraTable* table = FindTable();
    TTreeNode* row = tlPartitions->NodeAtCursorOrFocused();
    if (!table || tlPartitions->Count() == 0)
        return;
    if (!row)
        row = tlPartitions->Node(0);
    if (row->Parent())
        row = row->Parent();
    TOraPartitioning& partitioning = table->GetProperties().GetPartitioning();
    TOraPartition* partition = partitioning.Partitions.FindItem(row->Text());
    if (!partition)
        return;
    partitioning.SavePartitions();
    int rows = tlPartitions->Count();
    for (const TTreeNode* node : tlPartitions->Nodes())
        rows += node->Count();
    const QString name = Format("SUBPARTITION%d", rows + 1);
    TTreeNode* child = row->Add({name, DefaultAttributes(), QString()}, ObjectKind::None);
    partition->GetSubPartitions().AddSubPartition(name);
    tlPartitions->SetExpanded(row);
    EditRow(child, true);
}

// The dialog applies the table, and a refresh may free the partitions and the rows while it is open; so after it only
// names are used, and the tab is read again anyway.
void TTablePartitionsFrame::EditRow(TTreeNode* row, bool isNew)
{
    TOraTable* table = FindTable();
    if (!row)
        row = tlPartitions->FocusedNode();
    if (!row || !table)
        return;
    const QString name = row->Text();
    const QString parentName = row->Parent() ? row->Parent()->Text() : QString();
    TOraPartitioning& partitioning = table->GetProperties().GetPartitioning();
    if (!isNew)
        partitioning.SavePartitions();
    TOraDatabase& database = *m_table.Database();
    const int version = ServerVersion();
    if (parentName.isEmpty()) {
        TOraPartition* partition = partitioning.Partitions.FindItem(name);
        if (!partition)
            return;
        const bool hash = partitioning.PartitioningType == PartitionMethod::Hash;
        const int mode = hash ? (isNew ? 3 : 2) : version > Oracle10g ? 1 : partition->HasSubpartitions ? 3 : 2;
        const ModalResult result =
            routes::tables::ShowPartitionProperties(database, partition, StorageRestriction(mode), table, isNew);
        TOraTable* after = FindTable();
        if (result != ModalResult::Ok && isNew && after) {
            TOraPartitions& partitions = after->GetProperties().GetPartitioning().Partitions;
            if (TOraPartition* added = partitions.FindItem(name); added && added->IsNew())
                partitions.DeleteItem(added->Index());
        }
        return;
    }
    TOraPartition* parent = partitioning.Partitions.FindItem(parentName);
    TOraSubPartition* subpartition = parent ? parent->GetSubPartitions().FindItem(name) : nullptr;
    if (!subpartition)
        return;
    const int mode = isNew && partitioning.SubpartitioningType == PartitionMethod::Hash ? 3 : 2;
    const ModalResult result =
        routes::tables::ShowSubpartitionProperties(database, subpartition, StorageRestriction(mode), table, isNew);
    TOraTable* after = FindTable();
    TOraPartition* owner = after ? after->GetProperties().GetPartitioning().Partitions.FindItem(parentName) : nullptr;
    if (result != ModalResult::Ok && isNew && owner) {
        TOraSubPartitions& list = owner->GetSubPartitions();
        if (TOraSubPartition* added = list.FindItem(name); added && added->IsNew())
            list.DeleteItem(added->Index());
    }
}

void TTablePartitionsFrame::DeletePartition()
{
    TOraTable* table = FindTable();
    TTreeNode* row = tlPartitions->NodeAtCursorOrFocused();
    if (!table || !row || row->Parent())
        return;
    TOraPartitioning& partitioning = table->GetProperties().GetPartitioning();
    partitioning.SavePartitions();
    TOraPartition* partition = partitioning.Partitions.FindItem(row->Text());
    if (!partition)
        return;
    // The compile dialog has shown a failure; the row stays.
    try {
        partition->DropPartition();
    } catch (...) {
        return;
    }
    partitioning.Partitions.DeleteItem(partition->Index());
    row->Delete();
}

void TTablePartitionsFrame::ApplyPendingRemoval(Property<QStringList> TOraTableProperties::*names,
                                                const QStringList& list)
{
    TOraTable* table = FindTable();
    if (!table || list.isEmpty())
        return;
    TOraTableProperties& properties = table->GetProperties();
    (properties.*names) = list;
    table->AddModification(Change::Alter);
    RunReportingErrors([&] {
        try {
            table->ApplyChanges();
        } catch (...) {
            properties.ResetPendingChanges();
            throw;
        }
    });
}

void TTablePartitionsFrame::Merge(bool subpartitions)
{
    TOraTable* table = FindTable();
    if (!table)
        return;
    const QStringList names = NamesOf(SelectedRows(subpartitions ? 1 : 0));
    QString name = "MERGE_RES";
    const bool asked =
        subpartitions
            ? InputQueryText(GetLocalizedText("sSubPartitionName", "Subpartition Name"),
                             GetLocalizedText("sMergeSubPartPrompt", "Specify the name for the result subpartition"),
                             name)
            : InputQueryText(GetLocalizedText("sPartitionName", "Partition Name"),
                             GetLocalizedText("sMergePartPrompt", "Specify the name for the result partition"), name);
    if (!asked || name.trimmed().isEmpty())
        return;
    TOraTableProperties& properties = table->GetProperties();
    RunReportingErrors([&] {
        if (subpartitions)
            properties.MergeSubpartitions(names, name.trimmed());
        else
            properties.MergePartitions(names, name.trimmed());
    });
}

void TTablePartitionsFrame::Split(bool subpartitions)
{
    TOraTable* table = FindTable();
    const TTreeNode::List rows = SelectedRows(subpartitions ? 1 : 0);
    if (!table || rows.empty())
        return;
    const TOraPartitioning& partitioning = table->GetProperties().GetPartitioning();
    const QString name = rows.front()->Text();
    const QString values = rows.front()->Text(ValuesColumn);
    if (subpartitions)
        ShowSplitSubpartitionDialog(*m_table.Database(), table->GetQualifiedName(), name,
                                    partitioning.SubpartitioningType, values);
    else
        ShowSplitPartitionDialog(*m_table.Database(), table->GetQualifiedName(), name, partitioning.PartitioningType,
                                 values);
}

} // namespace quillon
