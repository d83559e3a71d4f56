#pragma once

#include "controls/panels/dual_list.h"
#include "editors/storage/physical_attributes_frame.h"
#include "metadata/tables/table_properties.h"
#include "server/explorer_object.h"

#include <QCheckBox>
#include <QComboBox>

namespace quillon {

class TOraTable;

/// How a table is partitioned, with its partitions and subpartitions in a tree, and the commands that maintain them.
/// Each command runs its statement at once and then reads the table again. GUI thread.
class TTablePartitionsFrame : public TBaseFrame {
public:
    explicit TTablePartitionsFrame(QWidget* parent = nullptr);

    /// Reads the table's partitions again and shows them.
    void Fill(const TExplorerObject& table);
    QList<QAction*> Commands() const;
    void SetMultiSelect(bool multiSelect);

    int SelectedPartitionCount() const;
    /// 0 when the selected subpartitions belong to different partitions.
    int SelectedSubpartitionCount() const;
    QString SelectedPartitionNames() const;
    QString SelectedSubpartitionNames() const;

    CONTROL(QComboBox, cbPartitioningType, QStringList{"Range", "Hash", "List", "Reference", "System"});
    CONTROL(QComboBox, cbSubPartitioningType, QStringList{"Range", "Hash", "List"});
    CONTROL(TExtraDualList, dlPartitionKeys);
    CONTROL(TExtraDualList, dlSubKeys);
    CONTROL(QWidget, paSubKeys);
    CONTROL(QCheckBox, chComposite, "Composite");
    CONTROL(TTreeList, tlPartitions);
    CONTROL(QMenu, pmPartitions);

    COMMAND(aAddPartition, "Add partition", "list-add");
    COMMAND(aEditPartition, "Edit partition", "document-edit");
    COMMAND(aDeletePartition, "Delete partition", "list-remove");
    COMMAND(aDeletePartitions, "Delete partitions", "list-remove");
    COMMAND(aAddSubpartition, "Add subpartition", "list-add");
    COMMAND(aEditSubpartition, "Edit subpartition", "document-edit");
    COMMAND(aDeleteSubpartition, "Delete subpartition", "list-remove");
    COMMAND(aDeleteSubpartitions, "Delete subpartitions", "list-remove");
    COMMAND(aMergePartitions, "Merge partitions", "merge");
    COMMAND(aMergeSubpartitions, "Merge subpartitions", "merge");
    COMMAND(aSplitPartition, "Split partition", "split");
    COMMAND(aSplitSubpartition, "Split subpartition", "split");
    COMMAND(aTruncatePartitions, "Truncate partition", "edit-clear");
    COMMAND(aTruncateSubpartitions, "Truncate subpartition", "edit-clear");

protected:
    void FrameActionsUpdate() override;

private:
    TOraTable* FindTable() const;
    int ServerVersion() const;
    TTreeNode::List SelectedRows(int level) const;
    void AddPartition();
    void AddSubpartition();
    void EditRow(TTreeNode* row, bool isNew);
    void DeletePartition();
    /// Names the partitions or subpartitions to drop or empty, and applies the table.
    void ApplyPendingRemoval(Property<QStringList> TOraTableProperties::*names, const QStringList& list);
    void Merge(bool subpartitions);
    void Split(bool subpartitions);
    /// Runs a command and then shows the table as the server has it, whatever happened.
    void Run(const std::function<void()>& command);

    TExplorerObject m_table;
};

} // namespace quillon
