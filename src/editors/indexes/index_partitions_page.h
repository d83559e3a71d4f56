#pragma once

#include "controls/bars/bar_manager.h"
#include "controls/panels/dual_list.h"
#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "editors/storage/physical_attributes_frame.h"
#include "metadata/partitions/partitioning.h"
#include "shell/forms/base_form.h"

namespace quillon {

class TOraTable;
class TOraIndex;

enum class IndexPartitioning { None = 0, Global = 1, Local = 2 };

/// What the page keeps of one partition or subpartition row. The rows are copies: neither the table's partitions nor
/// those of a loaded index change while the user edits the page.
struct TPartitionDraft {
    QString Tablespace;
    QString PctFree, PctUsed, IniTrans;
    QString Initial, Next, MinExtents, MaxExtents, PctIncrease, FreeLists, FreeListGroups;
    BufferPool Pool{};

    void ReadFrom(const IOraPartition& partition);
    void WriteTo(IOraPartition& partition) const;
};

/// The Partitions page of the index editor: the keys, the method and the partitions of a GLOBAL index, or the table's
/// partitions for a LOCAL one, and the partitioning of an existing index as it is. The materialized view editor uses
/// it as a free definition (`BuildFree`): any method, composite or not, with its keys among the query's columns.
class TIndexPartitionsPage : public TBaseFrame {
public:
    explicit TIndexPartitionsPage(QWidget* parent = nullptr);

    static QStringList ChoiceNames() { return {"NON-PARTITIONED", "GLOBAL", "LOCAL"}; }
    /// The columns of the partition list.
    enum { ColPartition, ColAttributes, ColValues };

    /// Runs the work on the partitioning of a draft object of the host's collection, which is freed afterwards; a
    /// properties dialog needs a partition object for the time that it is open.
    std::function<void(const std::function<void(TOraPartitioning& draft)>& work)> WithDraft;
    /// Drops a partition or subpartition of the existing index; throws when that fails.
    std::function<void(const QString& partition, const QString& subpartition)> OnDropPartition;
    std::function<void()> OnChanged;

    void SetDatabase(TOraDatabase* database) { m_database = database; }
    void SetExisting(bool existing) { m_existing = existing; }
    IndexPartitioning Choice() const { return m_choice; }
    /// The combo's entries follow the choice; GLOBAL offers the two methods that global indexes take.
    void SetChoice(IndexPartitioning choice);

    /// The candidates are the index columns; the partitions are the user's.
    void BuildGlobal(const QStringList& indexColumns);
    /// The table's columns, keys and partitions, read-only but for their attributes.
    void BuildLocal(TOraTable& table);
    /// An existing index as it is; `tableColumns` are the candidates of a LOCAL one.
    void LoadIndex(TOraIndex& index, const QStringList& tableColumns);
    /// A definition of the user's own among `columns`. The keys chosen so far stay while any is chosen, and so do the
    /// partitions; `columns` replace the candidates only when no key is chosen.
    void BuildFree(const QStringList& columns);
    /// The partitioning of an existing object that was defined freely, read-only.
    void LoadFree(TOraPartitioning& partitioning, const QStringList& columns);
    /// Forgets the chosen partition keys, as when the columns they were chosen from have changed.
    void ClearPartitionKeys() { dlPartitionKeys->Clear(); }
    void Store(TOraPartitioning& partitioning, int serverVersion);
    /// The candidates of the partition keys, both lists together.
    int KeyCount() const;

    CONTROL(QLabel, laPartitionKeys, "Partition keys:");
    CONTROL(TExtraDualList, dlPartitionKeys);
    CONTROL(QLabel, laPartitioningBy, "Partitioning by:");
    CONTROL(QComboBox, cbPartitioningType);
    CONTROL(QWidget, paSubKeys);
    CONTROL(QLabel, laSubPartKeys, "Subpartition keys:");
    CONTROL(TExtraDualList, dlSubKeys);
    CONTROL(QLabel, laSubPartitioningBy, "Subpartitioning by:");
    CONTROL(QComboBox, cbSubPartitioningType, QStringList{"Range", "Hash", "List"});
    CONTROL(QCheckBox, chComposite, "Composite", with::Disabled);
    CONTROL(QLabel, laPartitions, "Partitions:");
    CONTROL(TTreeList, tlPartitions);
    CONTROL(TBar, tbPartitions);
    CONTROL(QMenu, pmPartition);
    COMMAND(aAddPartition, "Add partition", "list-add");
    COMMAND(aNewSubpartition, "New subpartition", "insert-text");
    COMMAND(aEditPartition, "Edit partition", "document-edit");
    COMMAND(aDeletePartition, "Delete partition", "list-remove");

protected:
    void FrameActionsUpdate() override;

private:
    void ClearKeys();
    void AddCandidates(const QStringList& names);
    void SelectKeys(const QStringList& keys, const QStringList& subKeys);
    /// Rows of an existing index or of the table, with copies of their partitions.
    void FillRows(TOraPartitions& partitions);
    void SetDefinitionEditable(bool editable);
    void LoadPartitioning(TOraPartitioning& partitioning, const QStringList& columns);
    void CompositeChanged();
    void UpdateValuesColumn();
    void AddPartition();
    void AddSubpartition();
    void DeletePartition();
    void EditAttributes();
    TTreeNode* CurrentRow() const;
    static TTreeNode* FindPartitionRow(TTreeNode* row);
    void Changed();

    TOraDatabase* m_database = nullptr;
    IndexPartitioning m_choice = IndexPartitioning::None;
    bool m_existing = false;
    bool m_free = false;
};

} // namespace quillon
