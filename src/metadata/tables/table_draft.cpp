/*
 * Turns the draft of a new table into a table item and that item into its DDL. FindNewTableProblem
 * checks the draft, MakeNewTable fills an item from it step by step, and NewTableScript does the
 * same in a collection of its own to get the script. IncompleteOrganizationQuestion then looks at
 * the finished table for settings its organization lacks. The draft's Parts, which may be absent,
 * is itself a table item; storage, overflow settings and further constraints are copied from it.
 */
#include "metadata/tables/table_draft.h"

#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/database/database.h"

#include <QSet>

namespace quillon {
namespace {

using enum NewTableOrganization;

void MakeStorage(const TNewTableDraft& draft, TOraTableProperties& properties)
{
    // Without Parts the properties keep the values they were created with.
    if (!draft.Parts)
        return;
    const TOraTableProperties& parts = draft.Parts->GetProperties();
    properties.PhysicalAttributes.Assign(parts.PhysicalAttributes);
    properties.ParallelParameters.Assign(parts.ParallelParameters);
    properties.Cache = *parts.Cache;
    properties.RowDependencies = *parts.RowDependencies;
    properties.Tablespace = *parts.Tablespace;
}

void MakeOrganization(const TNewTableDraft& draft, TOraTable& table)
{
    TOraTableProperties& properties = table.GetProperties();
    // TableKind is otherwise filled from the list of tables, which a new table has not been
    // through, so each special organization sets it here along with the properties. A regular
    // table keeps the default, Heap. Draft settings that belong to another organization are
    // ignored: logging and monitoring, for one, are taken over for a regular table alone.
    switch (draft.Organization) {
    case Regular:
        properties.Temporary = false;
        properties.Logging = draft.Logging;
        properties.Monitoring = draft.Monitoring;
        break;
    case GlobalTemporary:
        table.TableKind.Structure = TableStructure::Temporary;
        properties.Temporary = true;
        properties.SessionDuration = draft.SessionDuration;
        properties.OnCommitPreserve = draft.OnCommitPreserve;
        break;
    case Clustered:
        table.TableKind.Structure = TableStructure::Clustered;
        properties.Organization = TableOrganization::Cluster;
        properties.ClusterOwner = draft.ClusterOwner;
        properties.ClusterName = draft.ClusterName;
        for (const QString& column : draft.ClusterColumns)
            properties.ClusterColumns.AddNewItem(column);
        break;
    case IndexOrganized:
        table.TableKind.Structure = TableStructure::IndexOrganized;
        properties.OverflowIncludingColumn = draft.OverflowColumn;
        // Overflow storage is taken over when an overflow column is named; otherwise what Parts
        // holds for it is left behind.
        if (!draft.OverflowColumn.isEmpty() && draft.Parts) {
            const TOraTableProperties& parts = draft.Parts->GetProperties();
            properties.OverflowAttributes.Assign(parts.OverflowAttributes);
            properties.OverflowParallelParameters.Assign(parts.OverflowParallelParameters);
            properties.OverflowTablespace = *parts.OverflowTablespace;
        }
        properties.Organization = TableOrganization::Index;
        properties.Compression = CompressionOption::Compress;
        break;
    case External:
        properties.Organization = TableOrganization::External;
        properties.ExternalType = draft.ExternalType;
        properties.RejectLimit = draft.RejectLimit;
        properties.DefaultDirectory = draft.DefaultDirectory;
        properties.AccessParameters = draft.AccessParameters;
        properties.LocationDirectories = draft.LocationDirectories;
        properties.Locations = draft.Locations;
        table.TableKind.Structure = TableStructure::External;
        break;
    }
}

/// An index-organized table has one primary key: that of its page, which takes the grid's key where it names none.
void MakePrimaryKey(const TNewTableDraft& draft, TOraTable& table)
{
    const QStringList columns = draft.PrimaryKeyColumns();
    if (columns.isEmpty())
        return;
    QString name = draft.KeyName;
    // Columns and name are chosen separately. With no IndexColumns but the IndexName PK_T, the key
    // has the grid's columns and the name PK_T; with both empty, it has the grid's columns and
    // KeyName.
    if (draft.IsIndexOrganized() && (!draft.IndexColumns.isEmpty() || !draft.IndexName.isEmpty()))
        name = draft.IndexName;
    TOraTableConstraint& key = table.GetConstraints().AddNewItem(name, draft.Schema.trimmed());
    TOraConstraintProperties& properties = key.GetProperties();
    properties.ConstraintType = ConstraintKind::PrimaryKey;
    properties.Enabled = properties.Validated = true;
    // A key without a name is still made, and marked as one whose name is generated.
    properties.GeneratedName = name.isEmpty();
    if (draft.IsIndexOrganized()) {
        // "DEFAULT" goes on as it is, for the key's script to write the server's default of 50.
        const QString threshold = draft.PctThreshold.trimmed();
        // So " default " becomes "DEFAULT", and " 30 " becomes "30".
        properties.PctThreshold = SameText(threshold, u"DEFAULT") ? "DEFAULT" : threshold;
    }
    for (const QString& column : columns)
        key.GetFields().AddColumn(column);
}

void MakePartition(const TNewTablePartition& draft, IOraPartition& partition)
{
    partition.HighValue = draft.HighValue.trimmed();
    // Serves partitions and subpartitions alike; one without storage of its own keeps its initial
    // tablespace and attributes.
    if (draft.Storage) {
        partition.Tablespace = *draft.Storage->Tablespace;
        partition.PhysicalAttributes.Assign(draft.Storage->PhysicalAttributes);
    }
}

void MakePartitioning(const TNewTableDraft& draft, TOraTableProperties& properties)
{
    if (!draft.Partitioned)
        return;
    properties.Partitioned = true;
    TOraPartitioning& partitioning = properties.GetPartitioning();
    partitioning.PartitioningType = draft.PartitioningType;
    partitioning.SubpartitioningType = draft.SubpartitioningType;
    partitioning.KeyColumns = draft.PartitionKeys;
    if (draft.Composite)
        partitioning.SubKeyColumns = draft.SubpartitionKeys;
    // Partitioning by reference follows a foreign key, so the entry in PartitionKeys is taken as
    // the constraint's name: a single FK_ORDER goes over unchanged.
    if (draft.PartitioningType == PartitionMethod::Reference)
        partitioning.ReferenceConstraint = draft.PartitionKeys.join(",");
    for (const TNewTablePartition& source : draft.Partitions) {
        TOraPartition& partition = partitioning.Partitions.AddPartition(source.Name.trimmed());
        partition.HasSubpartitions = draft.Composite;
        MakePartition(source, partition);
        // Subpartitions left in the draft are dropped when it is not composite.
        if (!draft.Composite)
            continue;
        for (const TNewTablePartition& subSource : source.Subpartitions)
            MakePartition(subSource, partition.GetSubPartitions().AddSubPartition(subSource.Name.trimmed()));
    }
}

} // namespace

QStringList TNewTableDraft::PrimaryKeyColumns() const
{
    return IsIndexOrganized() && !IndexColumns.isEmpty() ? IndexColumns : KeyColumns;
}

std::optional<TNewTableProblem> FindNewTableProblem(const TNewTableDraft& draft, bool keyTypes)
{
    // The first problem found is returned, in the order name, columns, key types; an empty
    // optional means that none was found. Without keyTypes the check ends after the columns.
    if (draft.Name.trimmed().isEmpty())
        return TNewTableProblem{TNewTableProblem::Name,
                                GetLocalizedText("sTableNameNotDefined", "Table name is not specified.")};
    if (draft.Columns.isEmpty() && draft.Attributes.isEmpty())
        return TNewTableProblem{TNewTableProblem::Columns,
                                GetLocalizedText("sTableFieldsNotSpec", "Table fields are not specified.")};
    if (!keyTypes)
        return {};
    // The same keys as MakeNewTable makes.
    QStringList keyColumns = draft.PrimaryKeyColumns();
    // MakeNewTable does not copy the constraints of Parts to an index-organized table, so their
    // columns must not cause a complaint here.
    if (!draft.IsIndexOrganized() && draft.Parts) {
        for (TOraTableConstraint& key : draft.Parts->GetConstraints()) {
            if (key.GetConstraintType() == ConstraintKind::ForeignKey)
                continue;
            for (const TOraCollectionItemBase& column : key.GetFields())
                keyColumns += column.GetName();
        }
    }
    const QSet<QString> names(keyColumns.begin(), keyColumns.end());
    for (const QList<TOraFieldInfo>* list : {&draft.Columns, &draft.Attributes}) {
        for (const TOraFieldInfo& column : *list) {
            // Names are compared exactly, case included. A key column that is in neither list is
            // not reported here.
            if (column.IsUserType || !names.contains(column.Name))
                continue;
            if (const QString problem = KeyColumnTypeProblem(column.Name, column.DataType); !problem.isEmpty())
                return TNewTableProblem{TNewTableProblem::Columns, problem};
        }
    }
    return {};
}

// The new item belongs to `tables`, and the reference returned is good for as long as it stays
// there. The draft is not checked here, so a caller that needs a name and columns has to call
// FindNewTableProblem first.
TOraTable& MakeNewTable(const TNewTableDraft& draft, TOraTables& tables)
{
    TOraTable& table = tables.AddNewItem(draft.Name.trimmed(), draft.Schema.trimmed());
    TOraTableProperties& properties = table.GetProperties();
    table.SetComment(TrimText(draft.Comment));
    MakeStorage(draft, properties);
    MakeOrganization(draft, table);
    if (draft.ObjectTable) {
        properties.ObjectTypeOwner = draft.ObjectTypeOwner;
        properties.SetObjectTypeName(draft.ObjectTypeName);
        table.TableKind.ObjectTable = true;
    }
    const int version = tables.GetDatabase().ServerVersion;
    // The draft's Attributes are not added as columns; an object table is tied to its type by
    // owner and name above.
    for (const TOraFieldInfo& column : draft.Columns)
        AssignInfoToField(table.GetFields().AddNewItem(column.Name), column, version);
    MakePrimaryKey(draft, table);
    if (!draft.IsIndexOrganized() && draft.Parts) {
        for (TOraTableConstraint& source : draft.Parts->GetConstraints()) {
            TOraTableConstraint& key = table.GetConstraints().AddNewItem(source.GetName(), draft.Schema.trimmed());
            key.Assign(source);
            // Set after Assign, so that the draft's schema holds whatever schema the source
            // belonged to.
            key.SetNameSpace(draft.Schema.trimmed());
        }
    }
    MakePartitioning(draft, properties);
    return table;
}

QString NewTableScript(const TNewTableDraft& draft, TOraDatabase& database)
{
    TOraDraftTables tables(database);
    // Declared after the collection, it is destroyed before it. The script is returned as a string
    // of its own and outlives both.
    TemporaryItem table(MakeNewTable(draft, tables));
    return table->BuildAlterDDL();
}

QString IncompleteOrganizationQuestion(const TNewTableDraft& draft, TOraTable& table)
{
    TOraTableProperties& properties = table.GetProperties();
    // The organization comes from the draft but its settings from the table, so `table` has to be
    // the one made from this draft. An empty text means there is nothing to ask, as for regular
    // and temporary tables.
    switch (draft.Organization) {
    case Clustered:
        if (properties.ClusterName->isEmpty())
            return GetLocalizedText("sWarningClusterIncompletely",
                                    "The Cluster type is selected for the table, but the claster is not "
                                    "specified. Continue?");
        break;
    case IndexOrganized: {
        TOraTableConstraint* key = table.GetConstraints().FindPrimaryKey();
        // MakePrimaryKey accepts a key without a name, yet such a key counts as incomplete here.
        if (!key || key->GetName().isEmpty() || key->GetFields().IsEmpty())
            return GetLocalizedText("sWarningIOTIncompletely", "The IOT type is selected for the table, but the "
                                                               "IOT characteristics are not specified. Continue?");
        break;
    }
    case External:
        if (properties.DefaultDirectory->isEmpty() || properties.Locations->isEmpty())
            return GetLocalizedText("sWarningExternalIncompletely",
                                    "The external type is selected for the table, but the external "
                                    "characteristics are not specified. Continue?");
        break;
    default:
        break;
    }
    return {};
}

} // namespace quillon
