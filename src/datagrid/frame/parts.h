#pragma once

// The collaborators of a data frame. Each connects its own commands when it is made, and lives as long as the frame.

#include "datagrid/frame/base_data_frame.h"
#include "datagrid/frame/levels.h"
#include "datagrid/frame/pages.h"

namespace quillon {

/// Keys, the navigator's questions, and the bookkeeping of posts and deletes.
void InstallRecordEditing(TBaseDataFrame& frame);
void HookDataSetEvents(TBaseDataFrame& frame, TDataSet& dataSet);
/// The Data and Limit bars, and paging.
void InstallBars(TBaseDataFrame& frame);
void InstallClipboard(TBaseDataFrame& frame);
/// Setting the focused field of the selected records, and BLOBs from and to files.
void InstallCellCommands(TBaseDataFrame& frame);
/// With the Find box.
void InstallQuickFilters(TBaseDataFrame& frame);
void InstallPopupMenu(TBaseDataFrame& frame);
/// Export and import.
void InstallTransfer(TBaseDataFrame& frame);

/// The selection of the grid, or else the current record; NoBookmark stands for a new one.
QList<int> SelectedRows(TBaseDataFrame& frame, TGridLevel& level);
QList<TBookmark> SelectedRecords(TBaseDataFrame& frame, TGridLevel& level);
bool CanSetFocusedField(const TBaseDataFrame& frame);
/// Asks only when the record limit cuts the data. Cancel throws EAbort.
bool AskLoadAllRecords(TBaseDataFrame& frame);

struct TDataFrameParts {
    explicit TDataFrameParts(TBaseDataFrame& frame);

    TFrameLevels Levels;
    TFramePages Pages;
};

} // namespace quillon
