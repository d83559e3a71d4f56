/*
 * Lists the tables from the dictionary, sorts them into kinds, and keeps a table's sub-objects in
 * step when its name or schema changes. BuildLoadSQL supplies the query, IteratorFetch reads a row
 * of it by position into TableKind and the state flag, and LoadItems goes on to the index and
 * constraint columns once the tables are there. SetName and SetNameSpace treat the sub-objects
 * first and call the base last, because they compare references with the old name and schema.
 */
#include "metadata/tables/table.h"

#include "metadata/kind.h"

#include <QRegularExpression>

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraTables>();

/// The select list of the tables, which is read by position as it can have very many rows.
enum ListColumn {
    // These stand in the order of the select list in BuildLoadSQL, and a column added or moved
    // there must be added or moved here too.
    Name,
    Owner,
    ClusterName,
    Partitioned,
    IotType,
    Temporary,
    TableType,
    Nested,
    IsExternal,
    IsContainer
};

// The first match wins, so an index-organized table that is also temporary counts as
// IndexOrganized. The external flag of the query looks at neither the cluster nor TEMPORARY, which
// is why both are tested before it.
TableStructure StructureOf(const TOraRow& row)
{
    if (!row.IsNull(ClusterName))
        return TableStructure::Clustered;
    if (!row.IsNull(IotType))
        return TableStructure::IndexOrganized;
    if (row.Flag(Temporary))
        return TableStructure::Temporary;
    return row.Flag(IsExternal) ? TableStructure::External : TableStructure::Heap;
}

} // namespace

TOraTable& TOraTableField::GetTable() const
{
    return static_cast<TOraTable&>(*GetParent());
}

void TOraTableField::ReadRow(const TOraRow& row)
{
    static const QRegularExpression sequenceCall(R"(.\."?(NEXTVAL|CURRVAL))",
                                                 QRegularExpression::CaseInsensitiveOption);
    TOraFieldBase::ReadRow(row);
    // A default such as "APP"."SQ_T"."NEXTVAL" matches with or without the quotes and in either
    // case; a plain default such as 0 does not.
    AutoIncrement =
        ServerVersion() > Oracle12c && (Identity || (!DefaultValue->isEmpty() && DefaultValue->contains(sequenceCall)));
}

TOraTable& TOraTableFields::GetTable() const
{
    return static_cast<TOraTable&>(*GetParent());
}

QString TOraTableFields::GetDefinitionsText() const
{
    QString text;
    for (TOraTableField& field : *this)
        AppendWideWithSeparator(text, field.GetDefinitionText(), ",\r\n");
    return text;
}

TOraCollectionBase* TOraTable::GetSubCollection(CollectionKind kind)
{
    return TOraConstraintsBase::HoldsKind(kind) ? &m_constraints.Get() : TOraItem::GetSubCollection(kind);
}

TOraTableConstraint* TOraTable::FindSingleColumnConstraint(const QString& columnName,
                                                           std::optional<ConstraintKind> kind)
{
    for (TOraTableConstraint& constraint : GetConstraints()) {
        // The whole list of names is compared, case included, so a key on (A, B) is not found for
        // A. Without a kind, the first constraint on just this column is taken.
        if ((!kind || constraint.GetConstraintType() == kind)
            && constraint.GetFields().GetNames() == QStringList{columnName})
            return &constraint;
    }
    return nullptr;
}

void TOraTable::Assign(TMetaNamedItem& source)
{
    TOraItem::Assign(source);
    if (const auto* table = dynamic_cast<const TOraTable*>(&source))
        TableKind = table->TableKind;
}

void TOraTable::SetName(const QString& name)
{
    // This has to run before the base call, while GetName() still gives the old name. When T
    // becomes U, a foreign key to T in the same schema turns to U, and one to another owner's T
    // stays.
    if (IsNew() && name != GetName()) {
        for (TOraIndex& index : GetIndexes())
            index.GetProperties().TableName = name;
        for (TOraTableTrigger& trigger : GetTriggers())
            trigger.GetProperties().TableName = name;
        for (TOraTableConstraint& constraint : GetConstraints()) {
            TOraConstraintProperties& properties = constraint.GetProperties();
            properties.TableName = name;
            if (properties.ReferencedTableName == GetName() && properties.ReferencedOwner == NameSpace())
                properties.ReferencedTableName = name;
        }
    }
    TOraItem::SetName(name);
}

void TOraTable::SetNameSpace(const QString& nameSpace)
{
    // All is read first, as the server would not know it under the new schema.
    TOraTableProperties& properties = GetProperties();
    for (TOraCollectionBase* collection : GetSubCollections())
        collection->EnsureRefreshed();
    // NameSpace() is still the old schema here, so an object type or cluster owned by a third
    // schema keeps its owner.
    for (auto* owner : {&properties.ObjectTypeOwner, &properties.ClusterOwner}) {
        if (*owner == NameSpace())
            owner->Load(nameSpace);
    }
    for (TOraIndex& index : GetIndexes()) {
        index.SetNameSpace(nameSpace);
        index.GetProperties().TableOwner.Load(nameSpace);
    }
    for (TOraTableConstraint& constraint : GetConstraints())
        constraint.SetNameSpace(nameSpace);
    for (TOraTableTrigger& trigger : GetTriggers())
        trigger.SetNameSpace(nameSpace);
    TOraItem::SetNameSpace(nameSpace);
}

void TOraTable::ClearModifications()
{
    TOraItem::ClearModifications();
    if (HasLoadedProperties())
        GetProperties().ResetPendingChanges();
}

TOraListQuery TOraTables::BuildLoadSQL() const
{
    // The older view calls its column NAME, so view and column are chosen together. The outer join
    // keeps tables that have no materialized view. For the external flag, no buffer pool,
    // PARTITIONED 'NO' and no IOT type give 'xNOx', hence 'YES'. The filter on IOT_TYPE leaves out
    // overflow segments, which the dictionary lists as tables too.
    const bool hasMViews = ServerVersion() >= Oracle10g;
    // A table without a buffer pool that is neither partitioned nor index-organized has no segment of its own.
    return {.SQL = DictionarySQL("SELECT T.TABLE_NAME, T.OWNER, CLUSTER_NAME, PARTITIONED, IOT_TYPE, TEMPORARY, "
                                 "TABLE_TYPE, T.NESTED, decode(nvl(BUFFER_POOL, 'x') || PARTITIONED || "
                                 "nvl(iot_type, 'x'), 'xNOx', 'YES', 'NO') is_External, nvl2(AMV.%0:s, 'Y', 'N') IS_MV "
                                 "FROM SYS.%s_ALL_TABLES T, SYS.%1:s AMV WHERE (IOT_TYPE IS NULL OR IOT_TYPE = 'IOT') "
                                 "AND T.OWNER = AMV.OWNER(+) AND T.TABLE_NAME = AMV.%0:s(+) "
                                 "%2:sORDER BY T.OWNER, T.TABLE_NAME",
                                 hasMViews ? "MVIEW_NAME" : "NAME", hasMViews ? "ALL_MVIEWS" : "ALL_SNAPSHOTS",
                                 SchemaFilter("AND T.OWNER IN (%s) ")),
            .Name = Name,
            .Owner = Owner};
}

void TOraTables::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    TTableKind& kind = static_cast<TOraTable&>(item).TableKind;
    kind = {StructureOf(row), row.Flag(Partitioned), !row.IsNull(TableType), row.Flag(Nested)};
    // Set for nested tables, for the containers of materialized views, and for materialized view
    // logs, which are known by their prefix alone.
    item.SetStateFlag(kind.Nested || row.Flag(IsContainer) || item.GetName().startsWith(u"MLOG$_"));
}

void TOraTables::LoadItems()
{
    TOraCollection::LoadItems();
    // Each of the two can be long; a cancel between them keeps what was read.
    ReportProgress(0);
    TOraIndexes::LoadAllColumns(*this);
    ReportProgress();
    TOraConstraintsBase::LoadAllColumns(*this);
    ReportProgress(0);
}

} // namespace quillon
