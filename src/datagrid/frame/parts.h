#pragma once

// The collaborators of a data frame. Each connects its own commands when it is made, and lives as long as the frame.

#include "datagrid/frame/base_data_frame.h"
#include "datagrid/frame/levels.h"

namespace quillon {

/// Keys, the navigator's questions, and the bookkeeping of posts and deletes.
void InstallRecordEditing(TBaseDataFrame& frame);
void HookDataSetEvents(TBaseDataFrame& frame, TDataSet& dataSet);
/// The selection of the grid, or else the current record; NoBookmark stands for a new one.
QList<TBookmark> SelectedRecords(TBaseDataFrame& frame, TGridLevel& level);
/// The Data and Limit bars, and paging.
void InstallBars(TBaseDataFrame& frame);

struct TDataFrameParts {
    explicit TDataFrameParts(TBaseDataFrame& frame);

    TFrameLevels Levels;
};

} // namespace quillon
