#pragma once

#include "server/class_factory.h"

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

} // namespace quillon::routes::tables
