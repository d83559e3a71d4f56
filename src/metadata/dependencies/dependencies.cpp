/*
 * Finds out from Oracle's dictionary views what an object uses and what uses it. The SQL texts are
 * templates: DictionarySQL fills in the view prefix and the names, ForEachRow runs the result, and
 * DependencyAt turns adjacent columns into one entry. TOraDependencies does this for a single
 * object and adds relations that the dependency view lacks, such as foreign keys and ownership.
 * TOraAllDependencies reads the view as pairs and can then shift triggers and indexes onto their
 * tables.
 */
#include "metadata/dependencies/dependencies.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const QString UserType = QStringLiteral("USER");
const QString RoleType = QStringLiteral("ROLE");
const QString TableType = QStringLiteral("TABLE");

constexpr char FromDependencies[] = " FROM SYS.%s_DEPENDENCIES D "
                                    "WHERE TRIM(TYPE) NOT IN ('NEXT OBJECT', 'UNDEFINED', 'NON-EXISTENT') "
                                    "AND TRIM(REFERENCED_TYPE) NOT IN ('NEXT OBJECT', 'UNDEFINED', 'NON-EXISTENT') ";
constexpr char OnItem[] = "AND REFERENCED_OWNER = '%s' AND REFERENCED_NAME = '%s' AND REFERENCED_TYPE = '%s'";
// C is the foreign key and R the key it points to: filtering on C finds the tables that a table
// references, filtering on R those that reference it.
constexpr char FromForeignKeys[] = " FROM SYS.%s_CONSTRAINTS C, SYS.%s_CONSTRAINTS R WHERE C.CONSTRAINT_TYPE = 'R' "
                                   "AND C.R_OWNER = R.OWNER AND C.R_CONSTRAINT_NAME = R.CONSTRAINT_NAME ";

// Each query gives owner, name, type and link, and takes the item's owner, name and type.
const QString& UsesSQL()
{
    static const QString value =
        "SELECT DISTINCT REFERENCED_OWNER, REFERENCED_NAME, REFERENCED_TYPE, REFERENCED_LINK_NAME"
        + QString(FromDependencies) + "AND OWNER = '%s' AND NAME = '%s' AND TYPE = '%s' ORDER BY 1, 3, 2";
    return value;
}

const QString& UsedBySQL()
{
    // Rows with a link name mean an object of that name in another database, so they do not count
    // as users of this one.
    static const QString value = "SELECT DISTINCT OWNER, NAME, TYPE" + QString(FromDependencies) + OnItem
                                 + " AND REFERENCED_LINK_NAME IS NULL ORDER BY 1, 3, 2";
    return value;
}

const QString& ReferencedTablesSQL()
{
    static const QString value = "SELECT DISTINCT R.OWNER, R.TABLE_NAME, 'TABLE'" + QString(FromForeignKeys)
                                 + "AND C.OWNER = '%s' AND C.TABLE_NAME = '%s' ORDER BY 1, 2";
    return value;
}

const QString& IndexesSQL()
{
    static const QString value =
        QStringLiteral("SELECT OWNER, INDEX_NAME, 'INDEX', TABLE_NAME FROM SYS.%s_INDEXES "
                       "WHERE TABLE_OWNER = '%s' AND TABLE_NAME = '%s' AND INDEX_TYPE <> 'LOB' ORDER BY 1, 2");
    return value;
}

const QString& ReferencingTablesSQL()
{
    static const QString value = "SELECT DISTINCT C.OWNER, C.TABLE_NAME, 'TABLE'" + QString(FromForeignKeys)
                                 + "AND R.OWNER = '%s' AND R.TABLE_NAME = '%s' ORDER BY 1, 2";
    return value;
}

const QString& ForeignKeysSQL()
{
    static const QString value = "SELECT C.TABLE_NAME, C.CONSTRAINT_NAME, 'FOREIGN KEY'" + QString(FromForeignKeys)
                                 + "AND R.OWNER = '%s' AND R.TABLE_NAME = '%s' ORDER BY 1, 2";
    return value;
}

// The dictionary records no dependencies of users and roles: a grantee uses the roles granted to it, a role is used by
// its grantees, and a user by the objects of its schema. Each takes the grantee's name.
const QString GrantedRolesSQL =
    QStringLiteral("SELECT NULL, GRANTED_ROLE, 'ROLE', NULL FROM SYS.%s_ROLE_PRIVS WHERE GRANTEE = '%s' "
                   "ORDER BY 2");
// A grantee without a row in the roles view is a user; the outer join keeps it with an empty
// R.ROLE.
const QString GranteesSQL =
    QStringLiteral("SELECT NULL, P.GRANTEE, CASE WHEN R.ROLE IS NULL THEN 'USER' ELSE 'ROLE' END, NULL "
                   "FROM SYS.%s_ROLE_PRIVS P LEFT JOIN SYS.%s_ROLES R ON R.ROLE = P.GRANTEE "
                   "WHERE P.GRANTED_ROLE = '%s' ORDER BY 3, 2");
// The doubled percent sign survives formatting as one, so types such as TABLE PARTITION are left
// out.
const QString OwnedObjectsSQL =
    QStringLiteral("SELECT OWNER, OBJECT_NAME, OBJECT_TYPE, NULL FROM SYS.%s_OBJECTS WHERE OWNER = '%s' "
                   "AND OBJECT_TYPE NOT LIKE '%% PARTITION' AND OBJECT_TYPE NOT IN ('LOB', 'INDEX') "
                   "ORDER BY 3, 2");

TOraDependency DependencyAt(const TOraRow& row, int column)
{
    return {row[column], row[column + 1], row[column + 2].trimmed(), row[column + 3]};
}

QString AboutItem(const QString& sql, const TOraCollectionItemBase& item)
{
    return item.DictionarySQL(sql, item.NameSpace(), item.GetOriginalName(), item.GetObjectType());
}

} // namespace

CollectionKind TypeWordToCollectionKind(const QString& typeWord)
{
    using enum CollectionKind;
    // SNAPSHOT is the older dictionary word for a materialized view, so both lead to one kind.
    static const QHash<QString, CollectionKind> kinds{
        {"TABLE", Tables},
        {"VIEW", Views},
        {"TABLESPACE", Tablespaces},
        {"FOREIGN KEY", ForeignKeys},
        {"INDEX", Indexes},
        {"USER", Users},
        {"ROLE", Roles},
        {"CLUSTER", Clusters},
        {"PROCEDURE", Procedures},
        {"FUNCTION", Functions},
        {"TRIGGER", Triggers},
        {"PACKAGE", Packages},
        {"PACKAGE BODY", PackageBodies},
        {"MATERIALIZED VIEW", MaterializedViews},
        {"SNAPSHOT", MaterializedViews},
        {"MATERIALIZED VIEW LOG", MaterializedViewLogs},
        {"SYNONYM", Synonyms},
        {"TYPE", ObjectTypes},
        {"TYPE BODY", ObjectTypeBodies},
        {"ARRAY TYPE", ArrayTypes},
        {"LIBRARY", Libraries},
        {"OPERATOR", Operators},
        {"INDEXTYPE", IndexTypes},
        {"DIRECTORY", Directories},
        {"SEQUENCE", Sequences},
        {"JAVA SOURCE", JavaSources},
        {"JAVA CLASS", JavaClasses},
        {"JAVA RESOURCE", JavaResources},
        {"DIMENSION", Dimensions},
        {"QUEUE", Queues},
    };
    // The lookup is exact: the word must come in upper case and without padding, or the result is
    // None.
    return kinds.value(typeWord, None);
}

TOraCollectionItemBase* TOraDependency::FindMetaItem(TOraDatabase& database) const
{
    // An index carries its table's name in LinkName, so a filled link does not make it remote.
    const bool isRemote = !LinkName.isEmpty() && Type != u"INDEX";
    return isRemote ? nullptr : database.FindObjectByType(Name, Owner, Type);
}

TOraDependencies TOraDependencies::Load(const TOraCollectionItemBase& item, const std::function<void(int)>& onProgress)
{
    TOraDependencies lists;
    // Counted across all queries of one load, so progress keeps rising from one list to the next.
    int rows = 0;
    const auto readRows = [&](std::vector<TOraDependency>& list, const QString& query) {
        item.GetDatabase().ForEachRow(query, [&](const TOraRow& row) {
            list.push_back(DependencyAt(row, 0));
            if (onProgress)
                onProgress(++rows);
        });
    };
    const auto read = [&](std::vector<TOraDependency>& list, const QString& sql) {
        readRows(list, AboutItem(sql, item));
    };
    if (const QString type = item.GetObjectType(); type == UserType || type == RoleType) {
        const auto ofGrantee = [&](const QString& sql) { return item.DictionarySQL(sql, item.GetOriginalName()); };
        readRows(lists.m_uses, ofGrantee(GrantedRolesSQL));
        readRows(lists.m_usedBy, ofGrantee(type == UserType ? OwnedObjectsSQL : GranteesSQL));
        return lists;
    }
    // The owner comes first, ahead of the dictionary's rows. PUBLIC is no user, and an item
    // without a schema has no owner to list.
    if (!item.NameSpace().isEmpty() && item.NameSpace() != PublicOwner)
        lists.m_uses.push_back({.Name = item.NameSpace(), .Type = UserType});
    read(lists.m_uses, UsesSQL());
    read(lists.m_usedBy, UsedBySQL());
    if (item.GetObjectType() == TableType) {
        // A function-based index is in the dictionary's list too, without its table.
        std::erase_if(lists.m_usedBy, [](const TOraDependency& entry) { return entry.Type == u"INDEX"; });
        read(lists.m_uses, ReferencedTablesSQL());
        // Each query sorts only its own rows, so the order of this list decides the order of the
        // groups.
        for (const QString& sql : {IndexesSQL(), ReferencingTablesSQL(), ForeignKeysSQL()})
            read(lists.m_usedBy, sql);
    }
    return lists;
}

int TOraDependencies::EstimateCount(const TOraCollectionItemBase& item)
{
    // Counts the dictionary's used-by rows and adds 20, so 7 such rows give 27. Load also reads
    // the uses and a table's own relations, so the true number may be higher or lower.
    return item.GetDatabase()
        .QueryText(AboutItem("SELECT count(*) + 20" + QString(FromDependencies) + OnItem, item))
        .toInt();
}

bool TOraDependencies::HasRecordedDependencies() const
{
    return !m_usedBy.empty() || std::any_of(m_uses.begin(), m_uses.end(), [](const TOraDependency& entry) {
        return entry.Type != UserType;
    });
}

TOraAllDependencies::TOraAllDependencies(TOraDatabase& database, bool raw, const std::function<void(int)>& onProgress)
{
    // Columns 0 to 3 describe the dependent object, with NULL as its link, and 4 to 7 the
    // referenced one.
    const QString sql = database.DictionarySQL(
        "SELECT OWNER, NAME, TYPE, NULL, REFERENCED_OWNER, REFERENCED_NAME, REFERENCED_TYPE, REFERENCED_LINK_NAME"
            + QString(FromDependencies) + "%sORDER BY OWNER, NAME, TYPE",
        database.FormatSchemaFilter("AND OWNER IN (%s) "));
    database.ForEachRow(sql, [&](const TOraRow& row) {
        m_pairs.push_back({DependencyAt(row, 0), DependencyAt(row, 4)});
        if (onProgress)
            onProgress(GetCount());
    });
    if (!raw)
        MoveToTables(database);
}

void TOraAllDependencies::MoveToTables(TOraDatabase& database)
{
    // Maps the owner, name and type of a trigger or index to the table or view it belongs to.
    QHash<QStringList, TOraDependency> holders;
    // Triggers without a table, such as those on a schema or the database, have nothing to move
    // to. Of the indexes, only function-based and domain ones are read.
    const QString sql = database.DictionarySQL(
        "SELECT OWNER, TRIGGER_NAME, 'TRIGGER', TABLE_OWNER, TABLE_NAME, BASE_OBJECT_TYPE FROM SYS.%s_TRIGGERS "
        "WHERE TABLE_NAME IS NOT NULL %0:s UNION ALL "
        "SELECT OWNER, INDEX_NAME, 'INDEX', TABLE_OWNER, TABLE_NAME, TABLE_TYPE FROM SYS.%s_INDEXES "
        "WHERE (INDEX_TYPE LIKE 'FUNCTION-BASED%%' OR INDEX_TYPE = 'DOMAIN') %0:s",
        database.FormatSchemaFilter("AND OWNER IN (%s)"));
    database.ForEachRow(sql, [&](const TOraRow& row) {
        holders[{row[0], row[1], row[2].trimmed()}] = DependencyAt(row, 3);
    });
    for (TPair& pair : m_pairs) {
        // An end found in the map is replaced by its table, and one not found keeps its value: if
        // trigger T1 on EMP calls package P, the pair T1 and P becomes EMP and P.
        for (TOraDependency* end : {&pair.Dependent, &pair.Referenced})
            *end = holders.value({end->Owner, end->Name, end->Type}, *end);
    }
    // Moving can make both ends the same, as for a trigger that reads its own table; such a pair
    // would show the table using itself.
    std::erase_if(m_pairs, [](const TPair& pair) { return pair.Dependent == pair.Referenced; });
}

} // namespace quillon
