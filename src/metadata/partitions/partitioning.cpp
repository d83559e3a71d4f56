/*
 * Reads the partitions and key columns of a table or an index from the dictionary views and writes
 * the partitioning clause back as SQL. EnsureLoaded runs the two queries on demand and hands their
 * rows to ReadPartitionRow and ReadKeyColumnRow, which build up partitions, subpartitions and
 * column lists from rows that must arrive sorted. Edits to a partition are passed up as an Alter
 * on the object that owns it. The m_loaded flag, shared by loading, copying and committing,
 * decides whether a later EnsureLoaded may replace what is held.
 */
#include "metadata/partitions/partitioning.h"

#include "metadata/kind.h"

#include <optional>

namespace quillon {
namespace {

const QStringList& MethodNames()
{
    // The position is the enum value: ReadMethod casts an index to PartitionMethod and GetTypeName
    // casts back, so "LIST" at index 2 must match the enum's value 2. Reordering one side alone
    // would mislabel methods.
    static const QStringList value{"RANGE", "HASH", "LIST", "REFERENCE", "SYSTEM"};
    return value;
}

const QStringList& PoolNames()
{
    static const QStringList value{"", "KEEP", "RECYCLE", "DEFAULT"};
    return value;
}

void ReadMethod(Property<PartitionMethod>& method, const QString& name)
{
    // A name that is not in the list, such as NONE for an object without subpartitions, leaves the
    // method as it was.
    if (const qsizetype index = MethodNames().indexOf(name); index >= 0)
        method = static_cast<PartitionMethod>(index);
}

/// The columns of a partition view, with those of the subpartition view beside them under the prefix "SUB_".
QString SegmentColumns(bool ofIndex, int serverVersion)
{
    QStringList shared{"TABLESPACE_NAME", "PCT_FREE",     "INI_TRANS", "INITIAL_EXTENT",  "NEXT_EXTENT", "MIN_EXTENT",
                       "MAX_EXTENT",      "PCT_INCREASE", "FREELISTS", "FREELIST_GROUPS", "BUFFER_POOL"};
    if (!ofIndex)
        shared += "PCT_USED";
    if (!ofIndex && serverVersion > Oracle10g)
        shared += "COMPRESSION";
    if (!ofIndex && serverVersion > Oracle11g)
        shared += "COMPRESS_FOR";
    // Release 8 has hash subpartitions only, which have no values.
    QString columns = serverVersion >= Oracle9iR2 ? "TP.HIGH_VALUE, TS.HIGH_VALUE SUB_HIGH_VALUE" : "TP.HIGH_VALUE";
    // TABLESPACE_NAME, for instance, becomes "TP.TABLESPACE_NAME, TS.TABLESPACE_NAME
    // SUB_TABLESPACE_NAME", so ReadSegment can read either half of the row by changing only the
    // prefix.
    for (const QString& column : shared)
        columns += Format(", TP.%0:s, TS.%0:s SUB_%0:s", column);
    return columns;
}

void ReadSegment(IOraPartition& segment, const TOraRow& row, const QByteArray& prefix)
{
    // The same names are looked up whatever SegmentColumns selected, so for an index this has to
    // cope with columns that the row lacks, such as PCT_USED.
    const auto text = [&](const char* column) { return row[row.PositionOfName(QByteArray(prefix + column))]; };
    segment.HighValue = text("HIGH_VALUE");
    segment.Tablespace = text("TABLESPACE_NAME");
    TOraPhysicalAttributes& attributes = segment.PhysicalAttributes;
    attributes.PctFree = text("PCT_FREE");
    attributes.PctUsed = text("PCT_USED");
    attributes.IniTrans = text("INI_TRANS");
    attributes.SetLoadedCompression(text("COMPRESSION"), text("COMPRESS_FOR"), segment.ServerVersion());
    TOraStorageParameters& storage = attributes.Storage;
    storage.Initial = text("INITIAL_EXTENT");
    storage.Next = text("NEXT_EXTENT");
    storage.MinExtents = text("MIN_EXTENT");
    storage.MaxExtents = text("MAX_EXTENT");
    storage.PctIncrease = text("PCT_INCREASE");
    storage.FreeLists = text("FREELISTS");
    storage.FreeListGroups = text("FREELIST_GROUPS");
    // An unknown pool name gives index -1, which is raised to 0, the entry for no pool; "KEEP"
    // gives 1.
    storage.Pool = static_cast<BufferPool>(std::max<qsizetype>(PoolNames().indexOf(text("BUFFER_POOL").trimmed()), 0));
}

} // namespace

TOraCollectionItemBase& IOraPartition::GetPartitionedObject() const
{
    return *GetPartitioning().Partitions.GetParent();
}

void IOraPartition::SetName(const QString& name)
{
    // Compared before the base class stores the name, as afterwards the two would be equal. While
    // loading, naming an item is not a change.
    if (name != GetName() && !IsLoading())
        GetPartitionedObject().AddModification(Change::Alter);
    TOraCollectionItemBase::SetName(name);
}

void IOraPartition::PropertyChanged(int changeCode)
{
    TOraCollectionItemBase::PropertyChanged(changeCode);
    GetPartitionedObject().AddModification(Change::Alter);
}

QString IOraPartition::ValuesClause(PartitionMethod method) const
{
    // A local index has the bounds of its table, and the server refuses them a second time.
    if (GetPartitioning().Local || (method != PartitionMethod::Range && method != PartitionMethod::List))
        return {};
    return Format(method == PartitionMethod::Range ? "VALUES LESS THAN (%s)" : "VALUES (%s)", HighValue);
}

const TOraPartitioning& TOraSubPartition::GetPartitioning() const
{
    // A subpartition has no partitioning of its own and takes it from the partition above, so its
    // parent must be a TOraPartition.
    return static_cast<const TOraPartition&>(*GetParent()).GetPartitioning();
}

QString TOraSubPartition::GetClause() const
{
    QString clause = "SUBPARTITION " + GetScriptName();
    AppendWideWithSeparator(clause, ValuesClause(GetPartitioning().SubpartitioningType), " ");
    AppendWideWithSeparator(clause, QuoteQualifiedName(Tablespace), "\r\n    TABLESPACE ");
    return clause;
}

TOraSubPartition& TOraSubPartitions::AddSubPartition(const QString& name)
{
    // Without this flag TOraPartition::GetClause would leave the new subpartition out.
    static_cast<TOraPartition&>(*GetParent()).HasSubpartitions = true;
    TOraSubPartition& added = AddNewItem(name);
    added.GetPartitionedObject().AddModification(Change::Alter);
    return added;
}

const TOraPartitioning& TOraPartition::GetPartitioning() const
{
    return static_cast<const TOraPartitions&>(GetOwnerCollection()).Partitioning;
}

QString TOraPartition::GetClause(TOraScriptGeneratorBase& generator, bool modify)
{
    const PartitionMethod method = GetPartitioning().PartitioningType;
    QStringList lines = generator.Capture([&] {
        // A hash partition has no bounds, and its tablespace stands one step in.
        const TOraScriptGeneratorBase::Indent indent(generator, method == PartitionMethod::Hash ? 1 : 2);
        // Bounds and tablespace are written only for a partition being created or added; a modify
        // clause carries just the physical attributes.
        if (!modify) {
            generator.LineIfSet("%s", ValuesClause(method));
            generator.LineIfSet("TABLESPACE %s", QuoteQualifiedName(Tablespace));
        }
        if (method != PartitionMethod::Hash) {
            // A partition that is added gets its first extent here.
            std::optional<TOraStorageParameters::Restating> added;
            // Held in an optional outside the if, so that it lives until WriteClause has run;
            // created inside the if it would be gone before that.
            if (!modify)
                added.emplace(PhysicalAttributes.Storage);
            PhysicalAttributes.WriteClause(generator);
        }
    });
    QStringList subpartitions;
    // The comparison relies on the enum order and admits Range, Hash and List; Reference and
    // System partitions get no subpartition list.
    if (!modify && HasSubpartitions && method <= PartitionMethod::List) {
        for (const TOraSubPartition& subpartition : GetSubPartitions())
            subpartitions += subpartition.GetClause();
    }
    if (!subpartitions.isEmpty())
        lines += Format("    (\r\n    %s\r\n    )", subpartitions.join(",\r\n    "));
    lines.prepend("PARTITION " + GetScriptName());
    return lines.join(CrLf);
}

void TOraPartition::DropPartition()
{
    const TOraCollectionItemBase& object = GetPartitionedObject();
    const bool ofIndex = object.GetKind().Collection == CollectionKind::Indexes;
    // Runs at once instead of being recorded as a change, and by the original name, as the server
    // does not yet know of a pending rename.
    GetDatabase().ExecScript(Format("ALTER %s %s\r\n  DROP PARTITION %s%s;", ofIndex ? "INDEX" : "TABLE",
                                    object.GetQualifiedName(), QuoteQualifiedName(GetOriginalName()),
                                    !ofIndex && ServerVersion() > Oracle12c ? " UPDATE INDEXES" : ""));
}

TOraPartition& TOraPartitions::AddPartition(const QString& name)
{
    GetOwnerObject().AddModification(Change::Alter);
    return AddNewItem(name);
}

QString TOraPartitioning::GetTypeName() const
{
    return MethodNames().value(static_cast<int>(*PartitioningType));
}

QString TOraPartitioning::GetSubpartitionTypeName() const
{
    return MethodNames().value(static_cast<int>(*SubpartitioningType));
}

QString TOraPartitioning::GetKeyColumnsText() const
{
    return QuoteNameList(KeyColumns);
}

QString TOraPartitioning::GetSubpartitionClause() const
{
    if (SubKeyColumns->isEmpty())
        return {};
    return Format("SUBPARTITION BY %s (%s)\r\n", GetSubpartitionTypeName(), QuoteNameList(SubKeyColumns));
}

QString TOraPartitioning::GetClause(TOraScriptGeneratorBase& generator) const
{
    QStringList clauses;
    for (TOraPartition& partition : Partitions)
        clauses += partition.GetClause(generator);
    const QString list = clauses.isEmpty() ? QString() : Format("\r\n(\r\n  %s\r\n)", clauses.join(",\r\n  "));
    // The order of these tests matters: LOCAL, REFERENCE and SYSTEM are written even without a
    // partition list, whereas the methods below need both partitions and key columns and otherwise
    // give no clause.
    if (Local)
        return "LOCAL" + list;
    if (PartitioningType == PartitionMethod::Reference)
        return Format("PARTITION BY REFERENCE (%s)%s", QuoteQualifiedName(ReferenceConstraint), list);
    if (PartitioningType == PartitionMethod::System)
        return "PARTITION BY SYSTEM" + list;
    if (list.isEmpty() || KeyColumns->isEmpty())
        return {};
    QString head = Format("%sPARTITION BY %s (%s)", Global ? "GLOBAL " : "", GetTypeName(), GetKeyColumnsText());
    // The subpartition clause ends in a line break of its own, which is trimmed because the list
    // already starts with one.
    AppendWideWithSeparator(head, TrimText(GetSubpartitionClause()), CrLf);
    return head + list;
}

void TOraPartitioning::SavePartitions()
{
    for (TOraPartition& partition : Partitions)
        partition.ClearModifications();
}

void TOraPartitioning::Assign(const TPropertiesBase& source)
{
    TPropertiesBase::Assign(source);
    // Copying loads what the source lacks, which for partitions is nothing.
    Partitions.Assign(const_cast<TOraPartitions&>(static_cast<const TOraPartitioning&>(source).Partitions));
    // Keeps EnsureLoaded from clearing the copied partitions and reading them again.
    m_loaded = true;
}

bool TOraPartitioning::IsChanged() const
{
    return TPropertiesBase::IsChanged() || Partitions.HasModifiedItems();
}

void TOraPartitioning::CommitMember()
{
    TPropertiesBase::CommitMember();
    SavePartitions();
    // Partitions just committed count as known and are not read again; with none held, the flag
    // stays as it was and a later EnsureLoaded can still read.
    m_loaded = m_loaded || !Partitions.IsEmpty();
}

void TOraPartitioning::RevertMember()
{
    TPropertiesBase::RevertMember();
    Partitions.DiscardChanges();
}

bool TOraPartitioning::IsOfIndex() const
{
    return Object().GetKind().Collection == CollectionKind::Indexes;
}

void TOraPartitioning::EnsureLoaded()
{
    if (m_loaded || Object().IsWithinNew())
        return;
    const TMetaObject::Loading loading(Object());
    const QString owner = Object().NameSpace();
    const QString name = Object().GetOriginalName();
    // Emptied first because ReadPartitionRow takes an empty list as the sign of the first row and
    // ReadKeyColumnRow only appends; leftovers from a failed attempt would be doubled.
    Partitions.ClearItems();
    KeyColumns = QStringList();
    SubKeyColumns = QStringList();
    try {
        Object().GetDatabase().ForEachRow(BuildPartitionsSQL(owner, name),
                                          std::bind_front(&TOraPartitioning::ReadPartitionRow, this));
        Object().GetDatabase().ForEachRow(BuildKeyColumnsSQL(owner, name),
                                          std::bind_front(&TOraPartitioning::ReadKeyColumnRow, this));
    } catch (...) {
        // ReadPartitionRow may already have set the flag, so it is reset here; the next call then
        // starts over instead of keeping half the rows.
        m_loaded = false;
        throw;
    }
    m_loaded = true;
}

QString TOraPartitioning::BuildPartitionsSQL(const QString& owner, const QString& name) const
{
    const bool ofIndex = IsOfIndex();
    const int version = Object().ServerVersion();
    const QString word = ofIndex ? "INDEX" : "TABLE";
    const QString condition = name.isEmpty()
                                  ? Object().SchemaFilter("AND PT.OWNER IN (%s) ")
                                  : FormatSQL("AND PT.OWNER = '%s' AND PT.%s_NAME = '%s' ", owner, word, name);
    const QString own = ofIndex               ? ", PT.LOCALITY"
                        : version > Oracle11g ? ", PT.REF_PTN_CONSTRAINT_NAME, PT.INTERVAL"
                                              : "";
    // The outer joins keep partitions that have no subpartitions. Sorting by both positions keeps
    // the rows of one partition together, on which ReadPartitionRow depends.
    return Format("SELECT PT.OWNER, PT.%1:s_NAME NAME, PT.PARTITIONING_TYPE, PT.SUBPARTITIONING_TYPE%2:s, "
                  "TP.COMPOSITE, TP.PARTITION_NAME, TS.SUBPARTITION_NAME, %3:s "
                  "FROM SYS.%0:s_PART_%4:s PT, SYS.%0:s_%5:s_PARTITIONS TP, SYS.%0:s_%5:s_SUBPARTITIONS TS "
                  "WHERE PT.OWNER = TP.%1:s_OWNER AND PT.%1:s_NAME = TP.%1:s_NAME "
                  "AND TP.%1:s_OWNER = TS.%1:s_OWNER(+) AND TP.%1:s_NAME = TS.%1:s_NAME(+) "
                  "AND TP.PARTITION_NAME = TS.PARTITION_NAME(+) "
                  "%6:sORDER BY PT.OWNER, PT.%1:s_NAME, TP.PARTITION_POSITION, TS.SUBPARTITION_POSITION",
                  Object().GetDatabase().GetDictionaryPrefix(), word, own, SegmentColumns(ofIndex, version),
                  ofIndex ? "INDEXES" : "TABLES", ofIndex ? "IND" : "TAB", condition);
}

QString TOraPartitioning::BuildKeyColumnsSQL(const QString& owner, const QString& name) const
{
    const QString condition = FormatSQL("TRIM(OBJECT_TYPE) = '%s' ", IsOfIndex() ? "INDEX" : "TABLE")
                              + (name.isEmpty() ? Object().SchemaFilter("AND OWNER IN (%s) ")
                                                : FormatSQL("AND OWNER = '%s' AND NAME = '%s' ", owner, name));
    // Columns 1 to 4 are owner, name, IS_SUB and position, so the key columns arrive in key order
    // and can simply be appended.
    return Object().DictionarySQL(
        "SELECT OWNER, NAME, 'N' IS_SUB, COLUMN_POSITION, COLUMN_NAME FROM SYS.%s_PART_KEY_COLUMNS WHERE %0:s"
        "UNION ALL SELECT OWNER, NAME, 'Y', COLUMN_POSITION, COLUMN_NAME FROM SYS.%s_SUBPART_KEY_COLUMNS WHERE %0:s"
        "ORDER BY 1, 2, 3, 4",
        condition);
}

void TOraPartitioning::ReadPartitionRow(const TOraRow& row)
{
    if (Partitions.IsEmpty()) {
        // Set before the properties are filled, so that an EnsureLoaded call made meanwhile
        // returns at once instead of starting a second read.
        m_loaded = true;
        ReadProperties(row);
        ReadMethod(PartitioningType, row["PARTITIONING_TYPE"]);
        ReadMethod(SubpartitioningType, row["SUBPARTITIONING_TYPE"]);
    }
    // A partition comes once with each of its subpartitions.
    const QString name = row["PARTITION_NAME"];
    // Only the last partition is compared. Rows P1/S1, P1/S2, P2/S3 create P1 with S1, add S2 to
    // it, then create P2 with S3.
    if (Partitions.IsEmpty() || Partitions[Partitions.Count() - 1].GetName() != name) {
        TOraPartition& partition = Partitions.AddExisting(name);
        partition.HasSubpartitions = row.Flag("COMPOSITE");
        ReadSegment(partition, row, "");
    }
    // Empty when the outer join found no subpartition, and then only the partition is made.
    if (const QString subName = row["SUBPARTITION_NAME"]; !subName.isEmpty())
        ReadSegment(Partitions[Partitions.Count() - 1].GetSubPartitions().AddExisting(subName), row, "SUB_");
}

void TOraPartitioning::ReadKeyColumnRow(const TOraRow& row)
{
    Property<QStringList>& columns = row.Flag("IS_SUB") ? SubKeyColumns : KeyColumns;
    columns = *columns + QStringList{row["COLUMN_NAME"]};
}

} // namespace quillon
