/*
 * Loads the details of a table from the dictionary, turns some of them into text and merges
 * partitions. BuildSets() pairs each query with the reader that takes its rows. The table's own
 * row goes through ProcessRow(), which settles the kind and a first guess at the organization. The
 * later readers build on that: ReadKeyIndex() replaces the storage and ReadExternal() the
 * organization, so they have to follow it. AfterLoad() comes last, since it draws on the
 * partitions that were read.
 */
#include "metadata/tables/table_properties.h"

#include "metadata/kind.h"

namespace quillon {

// The enumerator is the index into the list, so NoCompress = 2 gives "NOCOMPRESS". NotStated gives
// an empty text, which LineIfSet() in the table script turns into no line at all.
QString CompressionWord(CompressionOption option)
{
    return QStringList{"", "COMPRESS", "NOCOMPRESS"}.value(static_cast<int>(option));
}

// The overflow segment has a dictionary row of its own, which ReadOverflow() takes. The table's
// row must not fill these two, or the table's storage would pass for that of the overflow.
TOraTableProperties::TOraTableProperties(TOraCollectionItemBase& item) : TOraCollectionItemPropertiesBase(item)
{
    OverflowAttributes.ReadsHostRow = false;
    OverflowParallelParameters.ReadsHostRow = false;
}

QString TOraTableProperties::GetObjectKindText() const
{
    return QStringList{"relational", "object", "XML type"}.value(static_cast<int>(*ObjectKind));
}

QString TOraTableProperties::GetOrganizationText() const
{
    return QStringList{"none", "heap", "index", "external"}.value(static_cast<int>(*Organization));
}

// An empty name leaves ObjectKind as it is, so clearing the name does not turn an object table
// back into a relational one. ProcessRow() sets the kind in both directions.
void TOraTableProperties::SetObjectTypeName(const QString& name)
{
    ObjectTypeName = name;
    if (!name.isEmpty())
        ObjectKind = TableObjectKind::Object;
}

// The attributes count when they differ from freshly constructed ones. PctThreshold and the
// parallel parameters of the overflow do not count, so a table with just a threshold gives false
// and its script has no OVERFLOW clause.
bool TOraTableProperties::HasOverflow() const
{
    return !OverflowIncludingColumn->isEmpty() || !OverflowTablespace->isEmpty()
           || !OverflowAttributes.Equals(TOraPhysicalAttributes());
}

QString TOraTableProperties::GetLocationText() const
{
    QStringList entries;
    for (qsizetype index = 0; index < Locations->size(); ++index) {
        // The lists are paired by index, and value() yields an empty directory where that list is
        // shorter. The file a.dat in the directory DATA_DIR becomes DATA_DIR:'a.dat'.
        entries += MakeQualifiedName(QuoteStringLiteral(Locations->at(index)),
                                     QuoteQualifiedName(LocationDirectories->value(index)), ":");
    }
    return entries.join(",\r\n  ");
}

std::optional<TOraAccessParameters> TOraTableProperties::GetAccessParametersRecord() const
{
    // The text is parsed anew at each call and the record is handed out by value, so
    // AccessParameters stays the stored form.
    return AccessParameters->isEmpty() ? std::nullopt : std::optional(ParseAccessParameters(AccessParameters));
}

void TOraTableProperties::MergePartitions(const QStringList& partitions, const QString& target)
{
    Merge("PARTITION", partitions, target);
}

void TOraTableProperties::MergeSubpartitions(const QStringList& subpartitions, const QString& target)
{
    Merge("SUBPARTITION", subpartitions, target);
}

void TOraTableProperties::Merge(const QString& word, const QStringList& names, const QString& target)
{
    // A target that is one of the merged names already exists and is quoted exactly as it is; any
    // other is a new name and follows the database's rule for names in scripts. The comparison is
    // case-sensitive. The S after the word makes the plural: P1 and P2 into P3 gives MERGE
    // PARTITIONS P1, P2 INTO PARTITION P3.
    const QString into = names.contains(target) ? QuoteQualifiedName(target) : GetDatabase().QuoteScriptName(target);
    GetDatabase().ExecScript(Format("ALTER TABLE %0:s\r\n  MERGE %1:sS %2:s\r\n  INTO %1:s %3:s;",
                                    GetItem().GetQualifiedName(), word, QuoteNameList(names), into));
}

// To be called once the change script has run; otherwise the next script would truncate or drop
// the same partitions again.
void TOraTableProperties::ResetPendingChanges()
{
    for (auto* names : {&TruncatePartitions, &DropPartitions, &TruncateSubpartitions, &DropSubpartitions})
        names->Load({});
}

void TOraTableProperties::Assign(TOraCollectionItemPropertiesBase& source)
{
    AssignProperties(source);
    // The cluster columns are a collection rather than a property, so they are copied separately.
    // The cast gives null for the properties of another kind of item, and this step is then
    // skipped.
    if (auto* table = dynamic_cast<TOraTableProperties*>(&source))
        ClusterColumns.Assign(table->ClusterColumns);
}

// An empty name asks for all tables and makes every query apply that the server version allows.
// For one table the choice rests on Partitioned, Organization, ClusterName and m_mayBeExternal as
// they stand at the call.
TPropertySets TOraTableProperties::BuildSets(const QString& table) const
{
    const bool all = table.isEmpty();
    const QString owner = all ? QString() : ItemOwner();
    std::vector<TPropertySet> sets;
    // A query ends with its conditions, and names the table by T.OWNER and the given column.
    const auto add = [&](bool applies, const QString& sql, TRowReader read, const char* name = "TABLE_NAME") {
        // For HR.EMPLOYEES this gives AND (T.OWNER = 'HR') AND (T.TABLE_NAME = 'EMPLOYEES'). As it
        // starts with AND, each query passed to add() needs a WHERE already, with any OR in
        // brackets.
        const QString condition = all ? SchemaFilter("AND T.OWNER IN (%s) ")
                                      : FormatSQL("AND (T.OWNER = '%s') AND (T.%s = '%s') ", owner, name, table);
        // The first set added is the required one, so the query for the table itself has to stay
        // in front. A set that does not apply keeps its place with an empty SQL.
        sets.push_back({.SQL = applies ? DictionarySQL(sql + " %s", condition) : QString(),
                        .Read = std::move(read),
                        .Need = sets.empty() ? Rows::Required : Rows::Optional,
                        .Name = name});
    };
    const auto addBuilt = [&](bool applies, const QString& sql, TRowReader read, const char* name) {
        sets.push_back(
            {.SQL = applies ? sql : QString(), .Read = std::move(read), .Need = Rows::Optional, .Name = name});
    };
    using Self = TOraTableProperties;

    // The filter leaves out overflow segments, which the dictionary lists as tables too.
    add(true, "SELECT T.* FROM SYS.%s_ALL_TABLES T WHERE (IOT_TYPE IS NULL OR IOT_TYPE = 'IOT')", {});
    add(true, "SELECT COMMENTS, OWNER, TABLE_NAME FROM SYS.%s_TAB_COMMENTS T WHERE TABLE_TYPE = 'TABLE'",
        &Self::ReadComment);
    addBuilt(all || Partitioned, m_partitioning.BuildPartitionsSQL(owner, table), &Self::ReadPartition, "NAME");
    addBuilt(all || Partitioned, m_partitioning.BuildKeyColumnsSQL(owner, table), &Self::ReadPartitionKey, "NAME");

    const bool indexOrganized = all || Organization == TableOrganization::Index;
    // INCLUDE_COLUMN is a column number, and the join finds its name. The join is outer so that an
    // index without such a column still yields its row, and with it the storage and tablespace.
    add(indexOrganized,
        "SELECT T.*, DTC.COLUMN_NAME ICOLUMN FROM SYS.%s_INDEXES T, SYS.%s_TAB_COLUMNS DTC "
        "WHERE T.INDEX_TYPE = 'IOT - TOP' AND T.TABLE_OWNER = DTC.OWNER(+) AND T.TABLE_NAME = DTC.TABLE_NAME(+) "
        "AND T.INCLUDE_COLUMN = DTC.COLUMN_ID(+)",
        &Self::ReadKeyIndex);
    // The overflow segment has a table name of its own; IOT_NAME holds the index-organized table
    // it belongs to.
    add(indexOrganized, "SELECT T.* FROM SYS.%s_TABLES T WHERE IOT_TYPE = 'IOT_OVERFLOW'", &Self::ReadOverflow,
        "IOT_NAME");

    const bool external = (all || m_mayBeExternal) && ServerVersion() >= Oracle9i;
    add(external,
        "SELECT OWNER, TABLE_NAME, TYPE_NAME, DEFAULT_DIRECTORY_OWNER, DEFAULT_DIRECTORY_NAME, REJECT_LIMIT, "
        "ACCESS_TYPE, ACCESS_PARAMETERS FROM SYS.%s_EXTERNAL_TABLES T WHERE TYPE_NAME IS NOT NULL",
        &Self::ReadExternal);
    // No order: the dictionary lists the files as they were given, and has no column for that.
    add(external,
        "SELECT OWNER, TABLE_NAME, LOCATION, DIRECTORY_NAME FROM SYS.%s_EXTERNAL_LOCATIONS T "
        "WHERE LOCATION IS NOT NULL",
        &Self::ReadLocation);
    addBuilt(all || !ClusterName->isEmpty(), ClusterColumns.BuildKeyColumnsSQL(owner, table), &Self::ReadClusterColumn,
             "TABLE_NAME");
    return sets;
}

void TOraTableProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    ObjectKind = ObjectTypeName->trimmed().isEmpty() ? TableObjectKind::Relational : TableObjectKind::Object;
    Organization = row["IOT_TYPE"] == u"IOT" ? TableOrganization::Index
                   : ClusterName->isEmpty()  ? TableOrganization::None
                                             : TableOrganization::Cluster;
    // This must precede the next step, which fills an empty tablespace with the default. It is a
    // hint, as a partitioned table names no tablespace either; a row in ReadExternal() decides.
    m_mayBeExternal =
        Organization == TableOrganization::None && !Temporary && (Tablespace->isEmpty() || row.IsNull("BUFFER_POOL"));
    if (Tablespace->isEmpty())
        Tablespace = GetDatabase().GetDefaultTablespace();
    if (ServerVersion() > Oracle10g)
        PhysicalAttributes.ReadCompression(row, ServerVersion());
    PhysicalAttributes.ReadOnly = row.Flag("READ_ONLY");
    // Where logging is left to partitions or an index, a copy of the table must not lose it.
    Logging = Logging || row.IsNull("LOGGING");
}

void TOraTableProperties::ReadComment(const TOraRow& row)
{
    GetItem().SetComment(row["COMMENTS"]);
}

void TOraTableProperties::ReadKeyIndex(const TOraRow& row)
{
    // The rows of an index-organized table lie in the index of its primary key.
    PhysicalAttributes.ReadRow(row);
    ParallelParameters.ReadRow(row);
    // Replaces the default that ProcessRow() filled in, as the row of an index-organized table
    // names no tablespace.
    Tablespace = row["TABLESPACE_NAME"];
    PctThreshold = row["PCT_THRESHOLD"];
    OverflowIncludingColumn = row["ICOLUMN"];
}

void TOraTableProperties::ReadOverflow(const TOraRow& row)
{
    OverflowTablespace = row["TABLESPACE_NAME"];
    OverflowAttributes.ReadRow(row);
}

void TOraTableProperties::ReadExternal(const TOraRow& row)
{
    Organization = TableOrganization::External;
    ExternalType = row["TYPE_NAME"];
    AccessType = row["ACCESS_TYPE"];
    DefaultDirectoryOwner = row["DEFAULT_DIRECTORY_OWNER"];
    DefaultDirectory = row["DEFAULT_DIRECTORY_NAME"];
    RejectLimit = row["REJECT_LIMIT"];
    AccessParameters = row["ACCESS_PARAMETERS"];
}

void TOraTableProperties::ReadLocation(const TOraRow& row)
{
    // Both lists grow by one entry per row, even when the directory is null, so that equal indexes
    // keep belonging together.
    LocationDirectories = *LocationDirectories + QStringList{row["DIRECTORY_NAME"]};
    Locations = *Locations + QStringList{row["LOCATION"]};
}

void TOraTableProperties::AfterLoad()
{
    // The row of a partitioned table says nothing of compression.
    const TOraPartitions& partitions = m_partitioning.Partitions;
    const auto compressed = [](const TOraPartition& partition) { return *partition.PhysicalAttributes.Compress; };
    // all_of() is true for an empty list, so without the first test a table with no partitions
    // would go on to read the partition at index -1.
    if (partitions.IsEmpty() || !std::all_of(partitions.begin(), partitions.end(), compressed))
        return;
    PhysicalAttributes.Compress = true;
    // Where the partitions differ in kind, the last one decides for the table.
    PhysicalAttributes.CompressionKind = partitions[partitions.Count() - 1].PhysicalAttributes.CompressionKind;
}

} // namespace quillon
