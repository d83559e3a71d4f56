// The objects of an Oracle database, and the names and filters that its queries and scripts use.

#include "metadata/database/database.h"

#include "foundation/text.h"
#include "metadata/core/collection.h"
#include "metadata/core/names.h"
#include "metadata/dependencies/dependencies.h"

namespace quillon {
namespace {

/// The kinds that may hold an object of a type word, in the order they are searched.
std::vector<CollectionKind> KindsOfType(const QString& typeWord)
{
    // The order decides which object is found when both kinds hold the name: array types come
    // before object types, and triggers before database triggers.
    const CollectionKind kind = TypeWordToCollectionKind(typeWord);
    if (kind == CollectionKind::ObjectTypes)
        return {CollectionKind::ArrayTypes, kind};
    if (kind == CollectionKind::Triggers)
        return {kind, CollectionKind::DatabaseTriggers};
    return {kind};
}

TOraCollectionItemBase* FindQualified(TOraDatabase& database, const std::vector<CollectionKind>& kinds,
                                      const QString& name)
{
    // The first kind with a match wins; a kind that has no collection is passed over.
    for (const CollectionKind kind : kinds) {
        TOraCollectionBase* collection = database.GetCollection(kind);
        if (TOraCollectionItemBase* item = collection ? collection->FindByQualifiedName(name) : nullptr)
            return item;
    }
    return nullptr;
}

} // namespace

// Makes a collection when it is first asked for and keeps one for each type. ForgetObjects()
// empties collections but does not destroy them, so the returned reference outlives a reconnect.
TOraCollectionBase& TOraDatabase::Collection(std::type_index type, TOraCollectionBase* (*create)(TOraDatabase&))
{
    std::unique_ptr<TOraCollectionBase>& collection = m_collections[type];
    if (!collection)
        collection.reset(create(*this));
    return *collection;
}

// Null for a kind that nobody registered, so callers test the result before they use it.
TOraCollectionBase* TOraDatabase::GetCollection(CollectionKind kind)
{
    const TKindRegistration::TGetter get = TKindRegistration::Find(kind);
    return get ? &get(*this) : nullptr;
}

std::vector<TOraCollectionBase*> TOraDatabase::GetCollections()
{
    std::vector<TOraCollectionBase*> collections;
    for (const CollectionKind kind : TKindRegistration::Kinds())
        collections.push_back(GetCollection(kind));
    return collections;
}

void TOraDatabase::ForgetObjects()
{
    // Freeing an item calls out, and whoever is called may ask for another collection.
    std::vector<TOraCollectionBase*> collections;
    // Only collections made so far are visited. Their addresses are copied first, because a
    // collection added during the loop would change m_collections under the iterator; the pointers
    // stay good, as none is removed here.
    for (const auto& entry : m_collections)
        collections.push_back(entry.second.get());
    for (TOraCollectionBase* collection : collections) {
        collection->ClearItems();
        collection->Invalidate();
    }
    // These answers came from the server and may not hold for the next connection. References
    // handed out by GetAllDependencies() end here.
    m_allDependencies = {};
    m_planTableExists.reset();
    m_dataFileFolder.reset();
    ClearModifications();
}

TOraCollectionItemBase* TOraDatabase::FindObject(CollectionKind kind, const QString& name, const QString& owner)
{
    TOraCollectionBase* collection = GetCollection(kind);
    return collection ? collection->FindItem(name, owner) : nullptr;
}

TOraCollectionItemBase* TOraDatabase::FindObjectByType(const QString& name, const QString& owner,
                                                       const QString& typeWord)
{
    for (const CollectionKind kind : KindsOfType(typeWord)) {
        if (TOraCollectionItemBase* item = FindObject(kind, name, owner))
            return item;
    }
    return nullptr;
}

TOraCollectionItemBase* TOraDatabase::FindObjectByKind(const QString& qualifiedName, const QString& typeWord)
{
    return FindQualified(*this, KindsOfType(typeWord), qualifiedName);
}

// A table is found before a view of the same name.
TOraCollectionItemBase* TOraDatabase::FindTableOrView(const QString& qualifiedName)
{
    return FindQualified(*this, {CollectionKind::Tables, CollectionKind::Views}, qualifiedName);
}

TOraCollectionItemBase* TOraDatabase::FindTableByName(const QString& qualifiedName, bool loadDetails)
{
    TOraCollectionBase* tables = GetCollection(CollectionKind::Tables);
    if (!tables)
        return nullptr;
    // A name missing from a list already read may belong to a table created since, so the names
    // are read once more. Each lookup of a name that does not exist therefore costs a refresh
    // while connected.
    if (tables->IsNamesRefreshed() && IsConnected() && !tables->FindByQualifiedName(qualifiedName))
        tables->RefreshNames();
    TOraCollectionItemBase* table = tables->FindByQualifiedName(qualifiedName);
    if (table && loadDetails)
        table->RefreshIfExpired();
    return table;
}

// Null when there is no such table or view, or when it has no parts of that kind. Parts already
// loaded are read again only if `refresh` asks for it.
TOraCollectionBase* TOraDatabase::GetTableOrViewItems(const QString& qualifiedName, CollectionKind kind, bool refresh)
{
    TOraCollectionItemBase* object = FindTableOrView(qualifiedName);
    TOraCollectionBase* items = object ? object->GetSubCollection(kind) : nullptr;
    if (items && (refresh || !items->IsRefreshed()))
        items->Refresh();
    return items;
}

void TOraDatabase::RefreshTablesAndViews()
{
    for (const CollectionKind kind : {CollectionKind::Tables, CollectionKind::Views}) {
        if (TOraCollectionBase* collection = GetCollection(kind))
            collection->EnsureRefreshed();
    }
}

bool TOraDatabase::CanRenameObjectKind(CollectionKind kind, bool inOwnSchema) const
{
    switch (kind) {
    // Oracle's RENAME statement, which WriteRenameStatement() writes, works only on objects in the
    // user's own schema.
    case CollectionKind::Sequences:
    case CollectionKind::Synonyms:
    case CollectionKind::Tables:
    case CollectionKind::Views:
        return inOwnSchema;
    case CollectionKind::Triggers:
    case CollectionKind::DatabaseTriggers:
    case CollectionKind::Reports:
        return true;
    // Here the server decides, not the schema: version 92010 answers no and 102040 yes.
    case CollectionKind::Fields:
        return ServerVersion >= Oracle10g;
    default:
        return false;
    }
}

const TOraAllDependencies& TOraDatabase::GetAllDependencies(bool raw, const std::function<void(int)>& onProgress)
{
    // The raw and the other form are kept apart, each built on first request. `onProgress` is used
    // only for that building, so a later call gets the kept result without any progress. If
    // building throws, the slot stays empty and the next call tries again.
    std::unique_ptr<TOraAllDependencies>& dependencies = m_allDependencies[raw];
    if (!dependencies)
        dependencies = std::make_unique<TOraAllDependencies>(*this, raw, onProgress);
    return *dependencies;
}

QString TOraDatabase::QuoteScriptName(const QString& name, const QString& owner) const
{
    // While a StrictQuoting guard lives, the first branch is always taken, whatever the user's
    // setting.
    return IdentifierQuotingMode ? QuoteQualifiedName(name, owner) : QuoteTypedName(name, owner);
}

// A forced list takes precedence over the user's restriction, even when it is empty; an empty one
// therefore lifts the restriction. SCOTT and HR give 'SCOTT', 'HR'.
QString TOraDatabase::GetSchemaListText() const
{
    QString list;
    for (const QString& schema : m_forcedSchemas.value_or(SchemasRestricted ? *SchemasRestrictionList : QStringList()))
        AppendWideWithSeparator(list, QuoteStringLiteral(schema), ", ");
    return list;
}

// The condition is left out entirely when there are no schemas, because an empty IN () is not
// valid SQL. With SCOTT and HR, "AND OWNER IN (%s)" becomes "AND OWNER IN ('SCOTT', 'HR')".
QString TOraDatabase::FormatSchemaFilter(const QString& condition) const
{
    const QString list = GetSchemaListText();
    return list.isEmpty() ? QString() : Format(condition, list);
}

// Both old settings are saved before either is changed for good, and the destructor puts them
// back. The change is to the database itself, so everything that quotes names through it is
// affected while the guard lives, and the database must outlive the guard.
TOraDatabase::StrictQuoting::StrictQuoting(TOraDatabase& database)
    : m_database(database),
      m_quotingMode(std::exchange(database.IdentifierQuotingMode, true)),
      m_upperIdent(database.UpperIdent)
{
    database.UpperIdent = false;
}

TOraDatabase::StrictQuoting::~StrictQuoting()
{
    m_database.IdentifierQuotingMode = m_quotingMode;
    m_database.UpperIdent = m_upperIdent;
}

// Guards may be nested: each keeps the list it replaced, so the inner one gives way to the outer.
// The outermost restores the state without a forced list, where the user's own restriction counts
// again.
TOraDatabase::SchemaRestriction::SchemaRestriction(TOraDatabase& database, const QStringList& schemas)
    : m_database(database), m_previous(std::exchange(database.m_forcedSchemas, schemas))
{
}

TOraDatabase::SchemaRestriction::~SchemaRestriction()
{
    m_database.m_forcedSchemas = std::move(m_previous);
}

} // namespace quillon
