#pragma once

// What a data grid, a list view and a string grid hold, without their widgets, so that an export or import can work on
// it from a worker thread.

#include "dataset/data_set.h"
#include "foundation/cell_store.h"

namespace quillon {

struct TDBGridModel : TTrackable {
    struct TColumn {
        QString FieldName;
        QString Title;
        /// In characters; 0 for the field's own.
        int Width = 0;
    };

    Handle<TDataSet> DataSet;
    QList<TColumn> Columns;
};

struct TListViewModel : TTrackable {
    /// Their captions.
    QStringList Columns;
    /// Each item's caption, followed by its sub-items.
    QList<QStringList> Items;
    /// In characters.
    QList<int> ColumnWidths;
};

struct TStringGridModel : TTrackable, TCellStore {
    int FixedRows = 0;
    /// The current one.
    int Row = 0;
    /// In characters.
    QList<int> ColumnWidths;
};

} // namespace quillon
