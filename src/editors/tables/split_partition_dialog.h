#pragma once

#include "controls/tree/tree_list.h"
#include "metadata/tables/table_properties.h"
#include "shell/dialogs/dialog.h"

namespace quillon {

class TOraDatabase;

/// The names and bounds of the parts into which a partition or subpartition is split. The last row is always empty,
/// and the last named row takes the rest of the range, so it has no bound.
class TfmSplitPartition : public TfmDialog {
public:
    TfmSplitPartition(TOraDatabase& database, const QString& tableName, const QString& partition,
                      PartitionMethod method, const QString& values, bool subpartition);

    /// The statement that the rows give.
    QString BuildStatement() const;

    CONTROL(QLabel, laPrompt, with::WordWrap);
    CONTROL(TTreeList, tlParts);
    CONTROL(TOkCancelFrame, frmButtons);
    COMMAND(aDeleteNode, "Delete", "list-remove", "Del");

private:
    void EnsureEmptyLastRow();
    void DeleteRow();
    bool Execute();

    TOraDatabase& m_database;
    QString m_tableName;
    QString m_partition;
    PartitionMethod m_method;
    bool m_subpartition;
};

/// True when a split was executed.
bool ShowSplitPartitionDialog(TOraDatabase& database, const QString& tableName, const QString& partition,
                              PartitionMethod method, const QString& values);
bool ShowSplitSubpartitionDialog(TOraDatabase& database, const QString& tableName, const QString& subpartition,
                                 PartitionMethod method, const QString& values);

} // namespace quillon
