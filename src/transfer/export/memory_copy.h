#pragma once

// Turns what a window shows - a list or tree, a grid's rows, or a data set - into a memory data set, so that the
// export and import wizards treat any of them as a data set. GUI thread only: the sources belong to it.

#include "dataset/memory_data_set.h"
#include "dataset/view_models.h"

#include <memory>

namespace quillon {

class TTreeList;

struct TMemoryCopy {
    std::unique_ptr<TMemoryDataSet> Data;
    /// Records that could not be taken over; the copy went on without them.
    int LeftOut = 0;
};

/// One text field per shown column, and a record per node: all nodes in tree order, or the rows as shown. The first
/// field of a node below the top level starts with two blanks per level and "|--".
TMemoryCopy CopyDataToMemData(const TTreeList& list, bool allNodes);
/// The shown columns of a grid, captioned as there, and its rows; a grid that has not fetched all rows is fetched.
TMemoryCopy CopyDataToMemData(const TDBGridModel& grid);
/// Null data when the copy would show another number of fields than the source and the count is to be checked.
TMemoryCopy CopyDataToMemData(TDataSet& source, bool checkFieldCount);
/// An open memory data set with the fields of an open source (their labels, widths and visibility) and no rows; null
/// when the source is closed or the copy would show another number of fields.
std::unique_ptr<TMemoryDataSet> CopyFieldsToMemData(const TDataSet& source);

/// A caption that the list does not hold yet: "Name", then with " 2", " 3"... or, with `treeStyle`, "_1", "_2"...;
/// an empty caption is "Column".
QString MakeUniqueColumnName(const QString& caption, const QStringList& taken, bool treeStyle);
/// Gives fields with equal display labels distinct ones: "Name", "Name 2", "Name 3"...
void MakeDisplayLabelsUnique(TDataSet& dataSet);

} // namespace quillon
