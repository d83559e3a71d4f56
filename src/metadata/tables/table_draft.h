#pragma once

// A table that is being designed, as a plain value: the new-table window fills one from its form, and the functions
// here check it and make the new table and its script from it, without a widget.

#include "metadata/columns/field_info.h"
#include "metadata/tables/table.h"

#include <optional>

namespace quillon {

/// How the rows of a new table are kept. The ordinals are the places of the choices in the new-table window.
enum class NewTableOrganization { Regular = 0, GlobalTemporary = 1, Clustered = 2, IndexOrganized = 3, External = 4 };

/// A partition or a subpartition of a new table.
struct TNewTablePartition {
    QString Name;
    /// The bounds or the values, as SQL.
    QString HighValue;
    /// The partition whose tablespace and storage its dialog set, or null for the defaults.
    const IOraPartition* Storage = nullptr;
    QList<TNewTablePartition> Subpartitions;
};

struct TNewTableDraft {
    QString Name;
    QString Schema;
    QString Comment;
    NewTableOrganization Organization = NewTableOrganization::Regular;

    // A regular table.
    bool Logging = true;
    bool Monitoring = false;
    // A global temporary table: the rows last for the session, and a commit keeps them.
    bool SessionDuration = false;
    bool OnCommitPreserve = false;
    // A clustered table: the table's columns in the order of the cluster's key.
    QString ClusterOwner;
    QString ClusterName;
    QStringList ClusterColumns;
    // An index-organized table. Its key is IndexColumns where that names some, else KeyColumns.
    QString IndexName;
    QStringList IndexColumns;
    /// Empty or "DEFAULT" stand for 1.
    QString PctThreshold;
    /// The first column of the overflow segment; with it, the overflow storage of Parts is taken.
    QString OverflowColumn;
    // An external table.
    QString ExternalType;
    QString RejectLimit;
    QString DefaultDirectory;
    QString AccessParameters;
    QStringList Locations;
    /// For each of the Locations its directory, which may be empty.
    QStringList LocationDirectories;
    // An object table: its columns are the attributes of the type.
    bool ObjectTable = false;
    QString ObjectTypeOwner;
    QString ObjectTypeName;

    QList<TOraFieldInfo> Columns;
    /// The attributes of an object table's type, as its columns; the table is made without them.
    QList<TOraFieldInfo> Attributes;
    /// The columns of the primary key, in the key's order; or the attributes of an object table.
    QStringList KeyColumns;
    /// Empty for a name that the server makes.
    QString KeyName;

    bool Partitioned = false;
    PartitionMethod PartitioningType = PartitionMethod::Range;
    PartitionMethod SubpartitioningType = PartitionMethod::Range;
    /// The columns, or for reference partitioning the one foreign key.
    QStringList PartitionKeys;
    bool Composite = false;
    QStringList SubpartitionKeys;
    QList<TNewTablePartition> Partitions;

    /// The table on which the form's dialogs and pages edit what they hold in place: the storage (physical
    /// attributes, parallel clause, tablespace, cache, row dependencies and the overflow segment), and the unique and
    /// foreign keys. Null for none of these.
    TOraTable* Parts = nullptr;

    bool IsIndexOrganized() const { return Organization == NewTableOrganization::IndexOrganized; }
    /// The columns of the primary key that the table is made with.
    QStringList PrimaryKeyColumns() const;
};

/// What keeps a draft from being made, and the page of the form where it is.
struct TNewTableProblem {
    enum Place { Name, Columns };
    Place Where;
    QString Message;
};

/// The first fault of the draft: no name, no columns (nor attributes), and with `keyTypes` a column that the server
/// refuses in the primary key or in a unique key of Parts.
std::optional<TNewTableProblem> FindNewTableProblem(const TNewTableDraft& draft, bool keyTypes);

/// A new item of the collection, made from the draft through the item's setters; the caller frees it unless it keeps
/// it.
TOraTable& MakeNewTable(const TNewTableDraft& draft, TOraTables& tables);
/// The script that creates the table of the draft, made on a collection of its own that no list of the database sees.
QString NewTableScript(const TNewTableDraft& draft, TOraDatabase& database);
/// The question to ask before creating a table whose organization lacks what it needs (a cluster, the key of an
/// index-organized table, the directory and files of an external one); empty when nothing lacks.
QString IncompleteOrganizationQuestion(const TNewTableDraft& draft, TOraTable& table);

/// A collection of tables that never reads the server: for tables that are being designed.
class TOraDraftTables : public TOraTables {
public:
    using TOraTables::TOraTables;

protected:
    void LoadNames() override {}
    void LoadItems() override {}
};

} // namespace quillon
