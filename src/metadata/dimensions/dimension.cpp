/*
 * Describes Oracle dimensions through the DBA_DIM_* views and writes the SQL that creates, alters
 * and drops them. PartsQuery() lists the levels and hierarchies, and the views named by Views()
 * give their details, whose rows are appended one at a time. The ORDER BY of those queries
 * therefore decides the order of columns and levels in the script. The script class collects the
 * clauses of the parts, and a hierarchy looks up the levels of its own dimension to find the
 * tables of its join columns.
 */
#include "metadata/dimensions/dimension.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraDimensions>();

QString OfDimension(const TOraCollectionItemBase& dimension)
{
    // The condition uses the original name, as the server knows a renamed dimension by that one
    // until the script has run.
    return FormatSQL("OWNER = '%s' AND DIMENSION_NAME = '%s'", dimension.NameSpace(), dimension.GetOriginalName());
}

/// Only the DBA views describe a dimension. Without the catalog role the parts of one dimension are asked for all the
/// same, so that the server's error reaches the caller, as an empty list would say that it has none; the parts of all
/// are not, since each dimension's definition says that it cannot be read.
TOraListQuery PartsQuery(const TOraCollectionBase& parts, const char* view, const char* nameColumn, bool ofAll)
{
    // The condition "1 = 1" keeps the WHERE valid when the parts of all dimensions are read.
    // Sorting by owner, dimension and part keeps the parts of one dimension together.
    TOraListQuery query{.SQL = Format("SELECT * FROM %s WHERE %s ORDER BY OWNER, DIMENSION_NAME, %s", view,
                                      ofAll ? "1 = 1" : OfDimension(*parts.GetParent()), nameColumn),
                        .Name = nameColumn,
                        .ParentName = "DIMENSION_NAME"};
    return ofAll ? CatalogQuery(parts, query) : query;
}

QString ColumnList(const QStringList& columns, const QString& table, const QString& separator = ", ")
{
    QString list;
    // No columns give an empty text, on which GetAttributeClause() relies to leave out its clause.
    for (const QString& column : columns)
        AppendWideWithSeparator(list, MakeQualifiedName(QuoteQualifiedName(column), table), separator);
    return list;
}

class TOraDimensionScript : public TOraScript<TOraDimension> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        Line("CREATE DIMENSION %s", GetScriptQualifiedName());
        const Indent indent(*this);
        // Levels come first, since hierarchies and attributes refer to them by name.
        WriteClauses(Item().GetLevels(), &TOraDimLevel::GetLevelClause);
        WriteClauses(Item().GetHierarchies(), &TOraDimHierarchy::GetHierarchyClause);
        WriteClauses(Item().GetLevels(), &TOraDimLevel::GetAttributeClause);
        Append(";");
    }

    void GenerateAlter() override
    {
        TOraDimLevels& levels = Item().GetLevels();
        TOraDimHierarchies& hierarchies = Item().GetHierarchies();
        // Hierarchies refer to levels, so they are dropped before them and added after them. In
        // the opposite order a statement would name a level that is still in use or does not exist
        // yet.
        GetLines() += DueDrops(hierarchies) + DueDrops(levels) + DueAdditions(levels) + DueAdditions(hierarchies);
    }

    void GenerateDrop() override { Line("DROP DIMENSION %s;", GetQualifiedName()); }
    bool SeparateStatements() const override { return false; }

private:
    template <class Parts, class Clause>
    void WriteClauses(Parts& parts, Clause clause)
    {
        // Parts marked for dropping are left out of a CREATE. LineIfSet takes care of an empty
        // clause, as a level without attributes gives one.
        for (auto& part : parts) {
            if (!part.ToDrop)
                LineIfSet("%s", (part.*clause)());
        }
    }
};

} // namespace

TPropertySets TOraDimPartProperties::GetPropertySetSQL() const
{
    // One part is read by the dimension's condition and the part's own name.
    return Sets(FormatSQL("%s AND %s = '%s'", OfDimension(*GetItem().GetParent()), NameColumn(), ItemName()));
}

TPropertySets TOraDimPartProperties::GetBulkPropertySetSQL() const
{
    // The condition covers the whole dimension. The name columns given in Sets() tell which part a
    // row belongs to.
    return Sets(OfDimension(*GetItem().GetParent()));
}

TPropertySets TOraDimPartProperties::Sets(const QString& condition) const
{
    TPropertySets sets;
    // One query is made for each view. The view's own order comes last in the ORDER BY, because
    // the readers append in the order of arrival. Rows are optional, as a level may have no
    // attributes and a hierarchy no join keys.
    for (const TView& view : Views())
        sets.push_back({.SQL = Format("SELECT * FROM %s WHERE %s ORDER BY OWNER, DIMENSION_NAME, %s, %s", view.Name,
                                      condition, NameColumn(), view.Order),
                        .Read = view.Read,
                        .Need = Rows::Optional,
                        .Name = NameColumn(),
                        .ParentName = "DIMENSION_NAME"});
    return sets;
}

std::vector<TOraDimPartProperties::TView> TOraDimLevelProperties::Views() const
{
    // KEY_POSITION keeps the key columns in their declared order, while attribute columns are
    // sorted by name.
    return {{"DBA_DIM_LEVEL_KEY", "KEY_POSITION", &TOraDimLevelProperties::ReadKey},
            {"DBA_DIM_ATTRIBUTES", "COLUMN_NAME", &TOraDimLevelProperties::ReadAttribute}};
}

QString TOraDimLevel::TableReference() const
{
    // For a dimension of SH, a table TIMES of SH is written as TIMES, and one of HR as HR.TIMES.
    return QuoteQualifiedName(TableName, TableOwner == GetParent()->NameSpace() ? QString() : *TableOwner);
}

QString TOraDimLevel::GetLevelClause()
{
    return Format("LEVEL %s IS (%s)", GetQualifiedName(), ColumnList(GetProperties().KeyColumns, TableReference()));
}

QString TOraDimLevel::GetAttributeClause()
{
    const QString columns = ColumnList(GetProperties().AttributeColumns, TableReference(), ", \r\n    ");
    // The empty text is passed on so that callers can skip the clause instead of writing
    // DETERMINES with nothing in its parentheses.
    return columns.isEmpty() ? columns
                             : Format("ATTRIBUTE %s DETERMINES(\r\n    %s\r\n  )", GetQualifiedName(), columns);
}

QString TOraDimLevel::GetAddClause()
{
    QString clause = GetLevelClause();
    // The separator carries the ADD of the second clause, so a level with attributes becomes
    // "LEVEL ... ADD ATTRIBUTE ...". Without attributes nothing is appended.
    AppendWideWithSeparator(clause, GetAttributeClause(), "\r\n  ADD ");
    return clause;
}

QString TOraDimLevel::GetDropClause()
{
    // CASCADE lets the server drop the hierarchies and attributes that refer to the level too.
    return Format("LEVEL %s%s", QuoteQualifiedName(GetOriginalName()), Cascade ? " CASCADE" : "");
}

TOraListQuery TOraDimLevels::BuildLoadSQL() const
{
    return PartsQuery(*this, "DBA_DIM_LEVELS", "LEVEL_NAME", false);
}

TOraListQuery TOraDimLevels::BuildBulkLoadSQL() const
{
    return PartsQuery(*this, "DBA_DIM_LEVELS", "LEVEL_NAME", true);
}

std::vector<TOraDimPartProperties::TView> TOraDimHierarchyProperties::Views() const
{
    // ReadJoinKey() needs the rows of one level next to each other, so LEVEL_NAME comes before
    // KEY_POSITION.
    return {{"DBA_DIM_CHILD_OF", "POSITION", &TOraDimHierarchyProperties::ReadChildOf},
            {"DBA_DIM_JOIN_KEY", "LEVEL_NAME, KEY_POSITION", &TOraDimHierarchyProperties::ReadJoinKey}};
}

void TOraDimHierarchyProperties::ReadChildOf(const TOraRow& row)
{
    // Both lists grow by one for each row, so the same index in both names a child and its parent.
    ChildLevels = *ChildLevels + QStringList{row["CHILD_LEVEL_NAME"]};
    ParentLevels = *ParentLevels + QStringList{row["PARENT_LEVEL_NAME"]};
}

void TOraDimHierarchyProperties::ReadJoinKey(const TOraRow& row)
{
    QList<TOraDimJoin> joins = Joins;
    // A new join starts when the level name differs from the last one. The rows MONTH 1, MONTH 2,
    // YEAR 1 give MONTH with two columns and YEAR with one.
    if (joins.isEmpty() || joins.last().LevelName != row["LEVEL_NAME"])
        joins += TOraDimJoin{row["LEVEL_NAME"]};
    joins.last().Columns += row["CHILD_JOIN_COLUMN"];
    Joins = joins;
}

QString TOraDimHierarchy::GetHierarchyClause()
{
    const QStringList& children = GetProperties().ChildLevels;
    const QStringList& parents = GetProperties().ParentLevels;
    QString text;
    // With children DAY, MONTH and parents MONTH, YEAR, the first turn writes "DAY CHILD OF" and
    // leaves MONTH to the next turn, as it is itself a child. The second writes "MONTH CHILD OF
    // YEAR", which ends the chain.
    for (qsizetype index = 0; index < children.size(); ++index) {
        text += QuoteQualifiedName(children[index]) + " CHILD OF\r\n    ";
        if (!children.contains(parents.value(index)))
            text += QuoteQualifiedName(parents.value(index));
    }
    TOraDimLevels& levels = static_cast<TOraDimension*>(GetParent())->GetLevels();
    for (const TOraDimJoin& join : *GetProperties().Joins) {
        // REFERENCES names the parent level, but the join columns belong to the child's table. The
        // child stands at the same index as the parent. If it is not found, no table is passed for
        // the columns.
        const TOraDimLevel* child = levels.FindLoadedItem(children.value(parents.indexOf(join.LevelName)));
        text += Format("\r\n  JOIN KEY (%s) REFERENCES %s",
                       ColumnList(join.Columns, child ? child->TableReference() : QString()),
                       QuoteQualifiedName(join.LevelName));
    }
    return Format("HIERARCHY %s(\r\n    %s\r\n  )", GetQualifiedName(), text);
}

QString TOraDimHierarchy::GetDropClause()
{
    return "HIERARCHY " + QuoteQualifiedName(GetOriginalName());
}

TOraListQuery TOraDimHierarchies::BuildLoadSQL() const
{
    return PartsQuery(*this, "DBA_DIM_HIERARCHIES", "HIERARCHY_NAME", false);
}

TOraListQuery TOraDimHierarchies::BuildBulkLoadSQL() const
{
    return PartsQuery(*this, "DBA_DIM_HIERARCHIES", "HIERARCHY_NAME", true);
}

std::unique_ptr<TOraScriptGeneratorBase> TOraDimension::CreateScriptGenerator()
{
    return std::make_unique<TOraDimensionScript>(*this);
}

} // namespace quillon
