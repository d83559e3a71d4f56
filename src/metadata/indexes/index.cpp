/*
 * Loads indexes with their columns and properties, and tells which of them the server makes by
 * itself. The columns and the properties each have one base query, which takes a condition for a
 * single index, for the indexes of a table or for those of whole schemas. Such a condition starts
 * with AND and ends with a space, because it is pasted between the WHERE clause and ORDER BY. The
 * rows carry the names of their parent, by which a bulk load can hand them out.
 */
#include "metadata/indexes/index.h"

#include "metadata/kind.h"
#include "metadata/tables/table.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraAllIndexes>();

// The queries call the view that has TABLE_OWNER and TABLE_NAME "I".

QString OfTable(const TOraCollectionItemBase& table)
{
    return FormatSQL("AND I.TABLE_OWNER = '%s' AND I.TABLE_NAME = '%s' ", table.NameSpace(), table.GetOriginalName());
}

// This goes by the owner of the table, not of the index, since an index may lie in another schema
// than its table.
const QString OfSchemas = QStringLiteral("AND I.TABLE_OWNER IN (%s) ");

// Ordinary columns have no row among the expressions, so the outer join keeps them. The join on
// COLUMN_POSITION is needed too: without it, each column of an index would pair with each of its
// expressions. CHAR_LENGTH is asked for from Oracle 9i on.
TOraListQuery ColumnsQuery(const TOraDictionaryAccess& access, const QString& condition)
{
    return {.SQL = access.DictionarySQL(
                "SELECT I.INDEX_OWNER, I.INDEX_NAME, I.COLUMN_NAME, I.COLUMN_LENGTH, %sI.DESCEND, IE.COLUMN_EXPRESSION "
                "FROM SYS.%s_IND_COLUMNS I, SYS.%s_IND_EXPRESSIONS IE WHERE (I.INDEX_OWNER = IE.INDEX_OWNER(+)) "
                "AND (I.INDEX_NAME = IE.INDEX_NAME(+)) AND (I.COLUMN_POSITION = IE.COLUMN_POSITION(+)) "
                "%sORDER BY I.INDEX_OWNER, I.INDEX_NAME, I.COLUMN_POSITION",
                access.ServerVersion() >= Oracle9i ? "I.CHAR_LENGTH, " : "", condition),
            .Name = "COLUMN_NAME",
            .ParentOwner = "INDEX_OWNER",
            .ParentName = "INDEX_NAME"};
}

} // namespace

// An expression such as UPPER(ENAME) must stand as it is, since quoting would turn it into the
// name of a column. Plain columns, and expressions that are just a quoted column, go by their
// qualified name.
QString TOraIndexField::GetKeyText() const
{
    return IsExpression && !IsColumnExpression ? GetName() : GetQualifiedName();
}

TOraListQuery TOraIndexFields::BuildLoadSQL() const
{
    return ColumnsQuery(*this,
                        FormatSQL("AND I.INDEX_OWNER = '%s' AND I.INDEX_NAME = '%s' ", ParentOwner(), ParentName()));
}

TOraListQuery TOraIndexFields::BuildBulkLoadSQL() const
{
    return ColumnsQuery(*this, OfTable(*GetParent()->GetParent()));
}

void TOraIndexFields::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    auto& field = static_cast<TOraIndexField&>(item);
    field.ReadProperties(row);
    const QString expression = TrimText(row["COLUMN_EXPRESSION"]);
    field.IsExpression = !expression.isEmpty();
    // Oracle keeps a descending column as an expression too: SAL DESC has the expression "SAL" in
    // quotes. It counts as a column here, while UPPER("ENAME") does not.
    field.IsColumnExpression = IsQuotedIdentifier(expression);
    // For an expression, COLUMN_NAME holds a name that the server made up, so the expression takes
    // its place.
    if (field.IsExpression)
        field.SetName(UnquoteIdentifier(expression));
}

void TOraIndexFields::IteratorDone()
{
    TOraCollection::IteratorDone();
    // The index that the server gives a materialized view which refreshes by row ID.
    GetParent()->SetStateFlag(Count() == 1 && GetItem(0).GetName() == u"M_ROW$$");
}

TOraPartitioning& TOraIndexProperties::GetPartitioning()
{
    // This goes by the original value, so an edit that makes an index partitioned does not start a
    // load.
    if (Partitioned.Original())
        m_partitioning.EnsureLoaded();
    return m_partitioning;
}

bool TOraIndexProperties::IsConstraintIndex() const
{
    auto* table = dynamic_cast<TOraTable*>(GetItem().GetParent());
    // An index whose parent is not a table, or that lies in another schema than the table, is not
    // taken for a constraint's index.
    if (!table || table->NameSpace() != ItemOwner())
        return false;
    // An index is often named after the foreign key that it serves, but is not made by it.
    for (TOraTableConstraint& constraint : table->GetConstraints()) {
        const TOraConstraintProperties& key = constraint.GetProperties();
        // A key that states no index is matched by its own name: a primary key EMP_PK with an
        // empty IndexName claims the index EMP_PK.
        if (key.IsKey() && (key.IndexName->isEmpty() ? constraint.GetName() : *key.IndexName) == ItemName())
            return true;
    }
    return false;
}

void TOraIndexProperties::Assign(TOraCollectionItemPropertiesBase& source)
{
    // The source reads its partitioning on demand, so it is made to do so before the properties
    // are copied.
    if (auto* index = dynamic_cast<TOraIndexProperties*>(&source))
        index->GetPartitioning();
    AssignProperties(source);
}

TPropertySets TOraIndexProperties::BuildSets(const QString& condition) const
{
    // The outer join keeps indexes that serve no constraint. In the text for older servers, the
    // test for NOT NULL holds for every index and is there so that the condition, which starts
    // with AND, has a WHERE to follow.
    const QString sql = ServerVersion() >= Oracle9i
                            ? "SELECT I.*, RC.CONSTRAINT_NAME FROM SYS.%s_INDEXES I, SYS.%s_CONSTRAINTS RC "
                              "WHERE (RC.INDEX_NAME(+) = I.INDEX_NAME) AND (RC.OWNER(+) = I.TABLE_OWNER) "
                              "AND (RC.TABLE_NAME(+) = I.TABLE_NAME) "
                            : "SELECT I.* FROM SYS.%s_INDEXES I WHERE I.INDEX_NAME IS NOT NULL ";
    return {{.SQL = DictionarySQL(sql + "%sORDER BY I.TABLE_OWNER, I.TABLE_NAME, I.OWNER, I.INDEX_NAME", condition),
             .Name = "INDEX_NAME",
             .ParentOwner = "TABLE_OWNER",
             .ParentName = "TABLE_NAME"}};
}

TPropertySets TOraIndexProperties::GetPropertySetSQL() const
{
    return BuildSets(FormatSQL("AND (I.OWNER = '%s') AND (I.INDEX_NAME = '%s') ", ItemOwner(), ItemName()));
}

TPropertySets TOraIndexProperties::GetBulkPropertySetSQL() const
{
    return BuildSets(OfTable(*GetItem().GetParent()));
}

TPropertySets TOraIndexProperties::GetSubItemBulkSQL() const
{
    return BuildSets(SchemaFilter(OfSchemas));
}

void TOraIndexProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    // Reverse has to be taken before the mark is cut off: NORMAL/REV gives Reverse and the type
    // NORMAL. IsImplicit() compares the bare type.
    Reverse = IndexType->contains(u"/REV");
    IndexType = QString(*IndexType).remove("/REV");
    Uniqueness =
        SameText(row["UNIQUENESS"].trimmed(), u"UNIQUE") ? IndexUniqueness::Unique : IndexUniqueness::NonUnique;
    const QString compression = row["COMPRESSION"].trimmed();
    // Other texts, such as the N/A of a partitioned index, count as not stated rather than as
    // NOCOMPRESS.
    Compression = compression == u"ENABLED"    ? CompressionOption::Compress
                  : compression == u"DISABLED" ? CompressionOption::NoCompress
                                               : CompressionOption::NotStated;
    // A partitioned index leaves logging to its partitions, which must not lose it by a re-creation.
    Logging = Logging || (Partitioned && row.IsNull("LOGGING"));
    // Without a constraint in the row, the name of the index stands in, so an equal name does not
    // prove that there is a constraint.
    if (ConstraintName->isEmpty())
        ConstraintName = ItemName();
}

bool TOraIndex::IsImplicit()
{
    const TOraIndexProperties& index = GetProperties();
    // Its columns tell whether the server made it.
    GetFields();
    // The server creates these along with a LOB column, an index-organized table or a key, so a
    // CREATE INDEX for them would fail or clash.
    return GetStateFlag() || index.IndexType == u"LOB" || index.IndexType == u"IOT - TOP" || index.IsConstraintIndex();
}

void TOraIndex::SetNameSpace(const QString& nameSpace)
{
    // Under the new schema the server would not know it.
    GetProperties().GetPartitioning();
    GetFields();
    TOraItem::SetNameSpace(nameSpace);
}

void TOraIndexes::LoadAllColumns(TOraCollectionBase& parents)
{
    // Gathers the column lists of the indexes under all parents, so that one query can fill them
    // instead of one for each index. Indexes within a new object are left out, as the server has
    // no columns for them. Each parent must have a collection of indexes, since the result is
    // dereferenced unchecked.
    std::vector<TOraCollectionBase*> lists;
    for (TOraCollectionItemBase& parent : parents) {
        for (TOraIndex& index : static_cast<TOraIndexes&>(*parent.GetSubCollection(CollectionKind::Indexes))) {
            if (!index.IsWithinNew())
                lists.push_back(&index.m_fields.Get());
        }
    }
    LoadColumnLists(parents, ColumnsQuery(parents, parents.SchemaFilter(OfSchemas)), lists);
}

TOraListQuery TOraIndexes::BuildListSQL(const QString& condition) const
{
    // The test for 'INDEX' leaves out the rows of type INDEX PARTITION, which bear the same name
    // and would list a partitioned index several times. The schema filter here is on the index's
    // owner and comes on top of the condition on the table.
    return {.SQL = DictionarySQL("SELECT O.OBJECT_ID, O.OBJECT_NAME, O.OWNER OWNER, I.TABLE_OWNER, I.TABLE_NAME "
                                 "FROM SYS.%s_OBJECTS O, SYS.%s_INDEXES I WHERE O.OWNER = I.OWNER "
                                 "AND O.OBJECT_NAME = I.INDEX_NAME AND O.OBJECT_TYPE = 'INDEX' "
                                 "%s%sORDER BY I.TABLE_OWNER, I.TABLE_NAME, O.OWNER, O.OBJECT_NAME",
                                 condition, SchemaFilter("AND I.OWNER IN (%s) ")),
            .ParentOwner = "TABLE_OWNER",
            .ParentName = "TABLE_NAME"};
}

TOraListQuery TOraIndexes::BuildLoadSQL() const
{
    return BuildListSQL(OfTable(*GetParent()));
}

TOraListQuery TOraIndexes::BuildBulkLoadSQL() const
{
    return BuildListSQL(SchemaFilter(OfSchemas));
}

TOraListQuery TOraAllIndexes::BuildLoadSQL() const
{
    // The index of a cluster has no row in the tables view, so the outer join keeps it and
    // IS_CLUSTER marks it with 1. TABLE_TYPE is filled for object tables, whose indexes are
    // thereby left out.
    return {DictionarySQL("SELECT O.OBJECT_ID, O.OBJECT_NAME, O.OWNER OWNER, I.TABLE_OWNER, I.TABLE_NAME, "
                          "DECODE(I.INDEX_TYPE, 'CLUSTER', 1, 0) IS_CLUSTER "
                          "FROM SYS.%s_OBJECTS O, SYS.%s_INDEXES I, SYS.%s_ALL_TABLES T WHERE O.OWNER = I.OWNER "
                          "AND O.OBJECT_NAME = I.INDEX_NAME AND O.OBJECT_TYPE = 'INDEX' "
                          "AND (I.TABLE_OWNER = T.OWNER(+)) AND (I.TABLE_NAME = T.TABLE_NAME(+)) "
                          "AND T.TABLE_TYPE IS NULL %sORDER BY O.OWNER, O.OBJECT_NAME",
                          SchemaFilter("AND (O.OWNER IN (%s)) "))};
}

} // namespace quillon
