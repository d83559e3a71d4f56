/*
 * Builds the dictionary queries for constraints and their columns, and turns the rows into typed
 * properties and flags. The same query text serves one constraint, one parent or a set of schemas;
 * what varies is the condition spliced in before ORDER BY. A list first gets its names, the
 * property query then adds the details, and the column lists are filled by their own queries.
 * Foreign keys take a second column list from the key they refer to. Once a column list is read,
 * its flags can mark the whole constraint as a system object.
 */
#include "metadata/constraints/constraint.h"

#include "metadata/kind.h"
#include "metadata/tables/table.h"

#include <QRegularExpression>

namespace quillon {
namespace {

// The queries call the constraints "C", and take one of these conditions or a schema filter.

QString OfConstraint(const TOraCollectionItemBase& constraint)
{
    return FormatSQL("AND (C.OWNER = '%s') AND (C.CONSTRAINT_NAME = '%s') ", constraint.NameSpace(),
                     constraint.GetOriginalName());
}

QString OfParent(const TOraCollectionItemBase& constraint)
{
    const TOraCollectionItemBase& parent = *constraint.GetParent();
    return FormatSQL("AND (C.OWNER = '%s') AND (C.TABLE_NAME = '%s') ", parent.NameSpace(), parent.GetOriginalName());
}

// Like the two conditions above, it starts with AND and ends in a space, because the queries put
// ORDER BY directly behind it.
const QString OfSchemas = QStringLiteral("AND C.OWNER IN (%s) ");

TOraListQuery ColumnsQuery(const QString& sql)
{
    return {.SQL = sql, .Name = "COLUMN_NAME", .ParentName = "CONSTRAINT_NAME"};
}

// Check constraints have no POSITION in the dictionary, so COLUMN_NAME as the last sort key gives
// their columns a stable order.
TOraListQuery KeyColumnsQuery(const TOraDictionaryAccess& access, const QString& condition)
{
    return ColumnsQuery(access.DictionarySQL(
        "SELECT C.OWNER, C.CONSTRAINT_NAME, C.COLUMN_NAME FROM SYS.%s_CONS_COLUMNS C WHERE C.COLUMN_NAME IS NOT NULL "
        "%sORDER BY C.OWNER, C.CONSTRAINT_NAME, C.POSITION, C.COLUMN_NAME",
        condition));
}

// Each row carries the name of the foreign key, not of the key it refers to, so the columns land
// in the foreign key's list. The condition restricts C alone, which lets the referenced key lie in
// another schema. Constraints without a reference drop out through the join.
TOraListQuery ReferencedColumnsQuery(const TOraDictionaryAccess& access, const QString& condition)
{
    return ColumnsQuery(access.DictionarySQL(
        "SELECT C.OWNER, C.CONSTRAINT_NAME, F.COLUMN_NAME FROM SYS.%s_CONSTRAINTS C, SYS.%s_CONS_COLUMNS F "
        "WHERE F.OWNER = C.R_OWNER AND F.CONSTRAINT_NAME = C.R_CONSTRAINT_NAME "
        "%sORDER BY C.OWNER, C.CONSTRAINT_NAME, F.POSITION",
        condition));
}

} // namespace

ConstraintKind TOraConstraintProperties::ConstraintTypeFromCode(const QString& code)
{
    // The position in the list is the enum value, so both must keep the same order: "R" at index 4
    // gives ForeignKey. A "?" at index 0 is raised to 1 and counts as Check, while a code that is
    // not listed gives Unknown.
    static const QStringList codes{"?", "C", "P", "U", "R", "V", "O"};
    const qsizetype index = codes.indexOf(code);
    return index < 0 ? ConstraintKind::Unknown : static_cast<ConstraintKind>(std::max<qsizetype>(index, 1));
}

bool TOraConstraintProperties::HasGeneratedNamePattern(const QString& name)
{
    // After the prefix, just digits, $, C and _ may follow: SYS_C0012345 and PK_1 match, PK_ORDERS
    // does not.
    static const QRegularExpression pattern(R"(^(?>SYS_IOT_TOP_|SYS_IL|SYS_|SQL|PK)[0-9$C_]*$)");
    return pattern.match(name).hasMatch();
}

bool TOraConstraintProperties::IsKey() const
{
    return ConstraintType == ConstraintKind::PrimaryKey || ConstraintType == ConstraintKind::Unique;
}

TOraFieldBase* TOraConstraintProperties::FindNotNullColumn() const
{
    // Anchored at both ends, so "ID" IS NOT NULL matches, but the same text followed by AND "ID" >
    // 0 remains an ordinary check.
    static const QRegularExpression pattern(R"(^\s*("[^"]+"|[\w$#]+)\s*IS\s+NOT\s+NULL\s*$)",
                                            QRegularExpression::CaseInsensitiveOption);
    // The cast gives null when the parent is not a table, such as a view, and the search ends
    // there.
    auto* table = dynamic_cast<TOraTable*>(GetItem().GetParent());
    if (!table || ConstraintType != ConstraintKind::Check || ViewRelated)
        return nullptr;
    const QRegularExpressionMatch match = pattern.match(*SearchCondition);
    return match.hasMatch() ? table->FindField(UnquoteIdentifier(match.captured(1))) : nullptr;
}

TPropertySets TOraConstraintProperties::BuildSets(const QString& condition) const
{
    // Release 8 does not say which index enforces a key, but names it after the key.
    const bool knowsIndex = ServerVersion() >= Oracle9i;
    // The outer joins keep constraints that have no referenced key or no index. Both choices on
    // knowsIndex belong together: the select list names the index by the same columns that the
    // join uses to find it.
    return {{.SQL = DictionarySQL(
                 "SELECT C.OWNER, C.CONSTRAINT_NAME, C.CONSTRAINT_TYPE, C.TABLE_NAME, C.SEARCH_CONDITION, C.R_OWNER, "
                 "C.R_CONSTRAINT_NAME, C.DELETE_RULE, C.STATUS, C.DEFERRABLE, C.DEFERRED, C.VALIDATED, C.GENERATED, "
                 "C.BAD, C.RELY, C.LAST_CHANGE, %s, RC.TABLE_NAME R_TABLE_NAME, "
                 "I.TABLESPACE_NAME INDEX_TABLESPACE_NAME, I.INI_TRANS, I.INITIAL_EXTENT, I.NEXT_EXTENT, "
                 "I.MIN_EXTENTS, I.MAX_EXTENTS, I.PCT_INCREASE, I.FREELISTS, I.FREELIST_GROUPS, I.PCT_FREE, "
                 "I.BUFFER_POOL, I.DEGREE, I.PCT_THRESHOLD, I.COMPRESSION "
                 "FROM SYS.%s_CONSTRAINTS C, SYS.%s_CONSTRAINTS RC, SYS.%s_INDEXES I "
                 "WHERE C.R_OWNER = RC.OWNER (+) AND C.R_CONSTRAINT_NAME = RC.CONSTRAINT_NAME (+) AND %s "
                 "%sORDER BY C.OWNER, C.TABLE_NAME, C.CONSTRAINT_NAME",
                 knowsIndex ? "C.INDEX_OWNER, C.INDEX_NAME, C.INVALID, C.VIEW_RELATED"
                            : "C.OWNER INDEX_OWNER, C.CONSTRAINT_NAME INDEX_NAME",
                 knowsIndex ? "NVL(C.INDEX_OWNER, C.OWNER) = I.OWNER (+) AND C.INDEX_NAME = I.INDEX_NAME (+)"
                            : "C.OWNER = I.OWNER (+) AND C.CONSTRAINT_NAME = I.INDEX_NAME (+)",
                 condition),
             .Name = "CONSTRAINT_NAME",
             .ParentName = "TABLE_NAME"}};
}

TPropertySets TOraConstraintProperties::GetPropertySetSQL() const
{
    return BuildSets(OfConstraint(GetItem()));
}

TPropertySets TOraConstraintProperties::GetBulkPropertySetSQL() const
{
    // Covers all constraints of the item's parent in one query, not just this item.
    return BuildSets(OfParent(GetItem()));
}

TPropertySets TOraConstraintProperties::GetSubItemBulkSQL() const
{
    return BuildSets(SchemaFilter(OfSchemas));
}

void TOraConstraintProperties::ProcessRow(const TOraRow& row)
{
    // Has to come first, since the type code and the GeneratedName flag used below are filled from
    // the row here.
    ReadProperties(row);
    ConstraintType = ConstraintTypeFromCode(ConstraintTypeCode);
    const QString rule = row["DELETE_RULE"];
    DeleteRule = rule == u"CASCADE" ? OnDelete::Cascade : rule == u"SET NULL" ? OnDelete::SetNull : OnDelete::NoAction;
    // Either sign is enough: a name of the generated pattern counts even if the server does not
    // report it as generated.
    GeneratedName = GeneratedName || HasGeneratedNamePattern(ItemName());
}

bool TOraConstraintFields::IsHiddenSystemColumn(const QString& name)
{
    // Matches SYS_NC_OID$ and names such as SYS_NC00005$, but not SYS_NC_ROWINFO$.
    static const QRegularExpression pattern(R"(^SYS_NC(_OID\$|[0-9$CN_]*)$)");
    return name.startsWith(u"SYS_NC") && pattern.match(name).hasMatch();
}

TOraConstraintField& TOraConstraintFields::AddColumn(const QString& name, const QString& owner)
{
    TOraConstraintField& column = AddNewItem(name, owner);
    column.SetStateFlag(IsHiddenSystemColumn(name));
    return column;
}

TOraListQuery TOraConstraintFields::BuildLoadSQL() const
{
    return KeyColumnsQuery(*this, OfConstraint(*GetParent()));
}

TOraListQuery TOraConstraintFields::BuildBulkLoadSQL() const
{
    return KeyColumnsQuery(*this, OfParent(*GetParent()));
}

void TOraConstraintFields::IteratorFetch(TOraCollectionItemBase& item, const TOraRow&)
{
    item.SetStateFlag(IsHiddenSystemColumn(item.GetName()));
}

void TOraConstraintFields::IteratorDone()
{
    TOraColumnsBase::IteratorDone();
    auto& constraint = static_cast<TOraConstraintBase&>(*GetParent());
    // The test for an empty list is needed because all_of is true for no elements. A key over
    // SYS_NC_OID$ alone takes the flag if its name is generated; one that also has the column ID
    // is left as it is.
    if (!IsEmpty() && std::all_of(begin(), end(), std::mem_fn(&TMetaObject::GetStateFlag)))
        constraint.SetStateFlag(constraint.GetProperties().GeneratedName);
}

TOraListQuery TOraConstraintReferencedFields::BuildLoadSQL() const
{
    const TOraConstraintProperties& key = static_cast<TOraConstraintBase&>(*GetParent()).GetProperties();
    // Without a reference there is nothing to ask for, so the query stays empty. The bulk variant
    // needs no such test, as its join yields no rows for these constraints.
    if (key.ReferencedOwner->isEmpty() || key.ReferencedConstraintName->isEmpty())
        return {};
    return ReferencedColumnsQuery(*this, OfConstraint(*GetParent()));
}

TOraListQuery TOraConstraintReferencedFields::BuildBulkLoadSQL() const
{
    return ReferencedColumnsQuery(*this, OfParent(*GetParent()));
}

void TOraConstraintBase::SetNameSpace(const QString& nameSpace)
{
    // Under the new schema the server would not know it.
    TOraConstraintProperties& properties = GetProperties();
    // Both column queries filter by the current owner, so the lists must be loaded before the
    // schema changes.
    GetFields();
    GetReferencedFields();
    // Compares with the old schema and so must run before the base call. On a move from A to B, a
    // reference into A follows to B, while one into C stays.
    if (properties.ReferencedOwner == NameSpace())
        properties.ReferencedOwner.Load(nameSpace);
    properties.IndexOwner.Load(nameSpace);
    TOraItem::SetNameSpace(nameSpace);
}

bool TOraConstraintsBase::HoldsKind(CollectionKind kind)
{
    using enum CollectionKind;
    return kind == Keys || kind == UniqueKeys || kind == ForeignKeys || kind == Checks;
}

void TOraConstraintsBase::LoadAllColumns(TOraCollectionBase& parents)
{
    std::vector<TOraCollectionBase*> keyColumns;
    std::vector<TOraCollectionBase*> referencedColumns;
    for (TOraCollectionItemBase& parent : parents) {
        // The result is dereferenced unchecked, so each parent passed in must have a Keys
        // collection.
        for (auto& constraint : static_cast<TOraConstraintsBase&>(*parent.GetSubCollection(CollectionKind::Keys))) {
            if (constraint.IsWithinNew())
                continue;
            // Get() takes the list as it stands; GetFields() would load it here, constraint by
            // constraint. The pointers refer to lists inside the constraints, which must stay in
            // place until both loads below are done.
            keyColumns.push_back(&constraint.m_fields.Get());
            referencedColumns.push_back(&constraint.m_referencedFields.Get());
        }
    }
    const QString filter = parents.SchemaFilter(OfSchemas);
    LoadColumnLists(parents, KeyColumnsQuery(parents, filter), keyColumns);
    LoadColumnLists(parents, ReferencedColumnsQuery(parents, filter), referencedColumns);
}

TOraConstraintBase* TOraConstraintsBase::FindPrimaryKey() const
{
    for (TOraConstraintBase& constraint : *this) {
        if (constraint.GetConstraintType() == ConstraintKind::PrimaryKey)
            return &constraint;
    }
    return nullptr;
}

int TOraConstraintsBase::IndexOfPrimaryKey() const
{
    const TOraConstraintBase* key = FindPrimaryKey();
    // Gives -1 when there is no primary key.
    return key ? key->Index() : -1;
}

TOraListQuery TOraConstraintsBase::BuildLoadSQL() const
{
    return {.SQL = DictionarySQL("SELECT OWNER, CONSTRAINT_NAME FROM SYS.%s_CONSTRAINTS "
                                 "WHERE OWNER = '%s' AND TABLE_NAME = '%s' ORDER BY OWNER, CONSTRAINT_NAME",
                                 ParentOwner(), ParentName()),
            .Name = "CONSTRAINT_NAME"};
}

TOraListQuery TOraConstraintsBase::BuildBulkLoadSQL() const
{
    // The filter brings its own WHERE, as no other condition precedes it. TABLE_NAME tells which
    // parent a row belongs to, and sorting by it before the constraint name keeps the rows of one
    // table together.
    return {.SQL = DictionarySQL("SELECT OWNER, CONSTRAINT_NAME, TABLE_NAME FROM SYS.%s_CONSTRAINTS %s "
                                 "ORDER BY OWNER, TABLE_NAME, CONSTRAINT_NAME",
                                 SchemaFilter("WHERE OWNER IN (%s)")),
            .Name = "CONSTRAINT_NAME",
            .ParentName = "TABLE_NAME"};
}

} // namespace quillon
