#pragma once

#include "editors/storage/physical_attributes_frame.h"
#include "server/class_factory.h"

namespace quillon {
class TOraPartition;
class TOraSubPartition;
} // namespace quillon

namespace quillon::routes::tables {

// The windows of other folders that the table editor opens. A command whose route is unassigned stays hidden.

/// The dialog of a table's storage, organisation and external settings.
inline Route<void(const TExplorerObject& table)> ShowTableProperties;
/// The window that empties tables, preset to this one.
inline Route<void(const TExplorerObject& table)> TruncateTable;
/// The grant manager on the table.
inline Route<void(const TExplorerObject& table)> ShowGrantManager;
/// The dialog that creates a restore point.
inline Route<void(TOraDatabase& database)> AddRestorePoint;
/// The options page of the table editor.
inline Route<void()> ShowTableEditorOptions;
/// The properties dialog of a partition, which applies `objectToApply` on OK. The partition is null afterwards when
/// that failed.
inline Route<ModalResult(TOraDatabase& database, TOraPartition*& partition, StorageRestriction mode,
                         TOraCollectionItemBase* objectToApply, bool isNew)>
    ShowPartitionProperties;
inline Route<ModalResult(TOraDatabase& database, TOraSubPartition*& subpartition, StorageRestriction mode,
                         TOraCollectionItemBase* objectToApply, bool isNew)>
    ShowSubpartitionProperties;

} // namespace quillon::routes::tables
