#pragma once

#include "editors/storage/physical_attributes_frame.h"
#include "server/class_factory.h"

namespace quillon {
class TOraConstraintBase;
class TOraPartition;
class TOraSubPartition;
class TOraTable;
} // namespace quillon

namespace quillon::routes::tables {

// The windows of other folders that the table editor opens. A command whose route is unassigned stays hidden.

/// The dialog of a table's storage, organisation and external settings.
inline Route<void(const TExplorerObject& table)> ShowTableProperties;
/// The window that empties tables or clusters, on its objects page with this table or cluster chosen; the cluster
/// editor opens it too.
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

// The dialogs that describe a constraint of a table that is still being designed. The Add ones append a new constraint
// to the table's collection and hand it over also when they answer false; the caller then frees it.
inline Route<bool(QWidget* owner, TOraDatabase& database, const QString& name, TOraTable& table,
                  TOraConstraintBase*& constraint, const QStringList& columnNames)>
    ShowAddForeignKeyDialog;
inline Route<bool(QWidget* owner, TOraDatabase& database, TOraConstraintBase& constraint,
                  const QStringList& columnNames)>
    ShowEditForeignKeyDialog;
inline Route<bool(QWidget* owner, TOraDatabase& database, const QString& name, TOraTable& table,
                  TOraConstraintBase*& constraint, const QStringList& columnNames)>
    ShowAddUniqueKeyDialog;
inline Route<bool(QWidget* owner, TOraDatabase& database, TOraConstraintBase& constraint,
                  const QStringList& columnNames)>
    ShowEditUniqueKeyDialog;

} // namespace quillon::routes::tables
