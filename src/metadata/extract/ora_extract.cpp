/*
 * Writes an Oracle schema as a SQL script and builds the definition of a duplicated object.
 * GenerateScript fills the name lists and hands over to a TRun, which turns them into text in a
 * fixed order: drops, security and storage objects, dependency-ordered objects, rows, then what
 * must follow the rows, such as foreign keys. The name lists, the flags and Aborted live in the
 * TOraMetaData, while the collections and DDLOptions belong to the database; the run changes those
 * options as it goes and gives them back when it ends. BuildDuplicateDefinition works on a renamed
 * copy of an object and, for a table copied to another database, uses an extractor of its own for
 * the rows.
 */
#include "metadata/extract/ora_extract.h"

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/text.h"
#include "metadata/constraints/constraint.h"
#include "metadata/core/collection.h"
#include "metadata/core/data_types.h"
#include "metadata/core/names.h"
#include "metadata/core/ora_meta.h"
#include "metadata/database/database.h"
#include "metadata/dependencies/dependencies.h"
#include "metadata/grants/grants.h"
#include "metadata/materialized_views/materialized_view.h"
#include "metadata/security/profile.h"
#include "metadata/storage/redo_log_group.h"
#include "metadata/storage/tablespace.h"
#include "metadata/sub_objects/all_sub_objects.h"
#include "metadata/synonyms/synonym.h"
#include "metadata/tables/table.h"
#include "metadata/tables/table_copy.h"
#include "metadata/views/view.h"
#include "oracle/data_set.h"
#include "oracle/errors.h"

#include <QIODevice>

#include <list>
#include <unordered_map>
#include <unordered_set>

namespace quillon {
namespace {

using enum CollectionKind;

// OpenDataSet takes this code as "no such table" and leaves the data set closed. The next two are
// the codes that IsDataError counts as errors of one table's data, which cost that table its rows
// but let the run go on.
constexpr int ObjectDoesNotExist = 6564;
constexpr int InconsistentTypes = 932;
constexpr int MissingExpression = 936;
constexpr int FetchRows = 1024;

/// How a name list is filled by ExtractAllMetadata.
enum class Collected { Always, UnlessServerSkipped, WithCatalogRights, ByCaller };

// One row steers four places: the constructor makes a list for the kind, ListedKinds returns it,
// CollectAllNames reads Filling, and GetProgressTotal reads Uncounted. A kind without a row is
// neither collected nor counted.
struct TListedKind {
    CollectionKind Kind;
    Collected Filling;
    /// Left out of the progress total, which counts them elsewhere or not at all.
    bool Uncounted = false;
};

// The order here is the order that ListedKinds gives to callers; the order of the script is set
// separately in Generate and DropOrder. Rows marked ByCaller keep whatever names the caller put
// into them, as CollectAllNames passes them over.
const TListedKind ListedKindRows[] = {
    {Profiles, Collected::WithCatalogRights},
    {Roles, Collected::WithCatalogRights},
    {Tablespaces, Collected::WithCatalogRights, true},
    {Users, Collected::WithCatalogRights},
    {ConsumerGroups, Collected::WithCatalogRights},
    {ResourcePlans, Collected::WithCatalogRights},
    {SchedulerSchedules, Collected::ByCaller},
    {SchedulerPrograms, Collected::ByCaller},
    {SchedulerChains, Collected::ByCaller},
    {SchedulerJobClasses, Collected::ByCaller},
    {SchedulerWindowGroups, Collected::ByCaller},
    {SchedulerJobs, Collected::ByCaller},
    {SchedulerWindows, Collected::ByCaller},
    {RollbackSegments, Collected::WithCatalogRights},
    {Directories, Collected::UnlessServerSkipped},
    {RedoLogGroups, Collected::WithCatalogRights, true},
    {Contexts, Collected::WithCatalogRights},
    {Libraries, Collected::Always},
    {Queues, Collected::Always},
    {QueueTables, Collected::Always},
    {Synonyms, Collected::Always},
    {DatabaseLinks, Collected::Always},
    {ObjectTypes, Collected::Always},
    {ObjectTypeBodies, Collected::Always},
    {ArrayTypes, Collected::Always},
    {IndexTypes, Collected::Always},
    {Procedures, Collected::Always},
    {Functions, Collected::Always},
    {Packages, Collected::Always},
    {Clusters, Collected::Always},
    {Operators, Collected::Always},
    {Sequences, Collected::Always},
    {Tables, Collected::Always},
    {Views, Collected::Always},
    {JavaSources, Collected::Always},
    {DatabaseTriggers, Collected::Always, true},
    {PackageBodies, Collected::Always},
    {MaterializedViews, Collected::Always},
    {MaterializedViewLogs, Collected::Always},
    {Indexes, Collected::ByCaller, true},
    {Dimensions, Collected::Always},
    {Triggers, Collected::ByCaller, true},
};

/// The kinds that are written in the order of their dependencies.
constexpr CollectionKind OrderedKinds[] = {
    Queues,     QueueTables, Synonyms, DatabaseLinks, ObjectTypes, ObjectTypeBodies, ArrayTypes, IndexTypes,
    Procedures, Functions,   Packages, Clusters,      Operators,   Sequences,        Tables,     Views};

/// The kinds of the drop script, in its order; each is dropped from its last name to its first.
constexpr CollectionKind DropOrder[] = {Queues,
                                        QueueTables,
                                        Views,
                                        MaterializedViews,
                                        Indexes,
                                        Tables,
                                        Sequences,
                                        Clusters,
                                        DatabaseTriggers,
                                        JavaSources,
                                        Operators,
                                        PackageBodies,
                                        Packages,
                                        Functions,
                                        Procedures,
                                        IndexTypes,
                                        ArrayTypes,
                                        ObjectTypeBodies,
                                        ObjectTypes,
                                        Libraries,
                                        DatabaseLinks,
                                        Synonyms,
                                        Contexts,
                                        RedoLogGroups,
                                        Directories,
                                        RollbackSegments,
                                        ResourcePlans,
                                        ConsumerGroups,
                                        Roles,
                                        Users,
                                        Profiles,
                                        Tablespaces};

// Splits at the first point, so "SCOTT.EMP" gives owner SCOTT and name EMP, and "EMP" gives an
// empty owner. For a kind that lives outside schemas the whole text is the name, even with a point
// in it.
std::pair<QString, QString> SplitOwnerAndName(const QString& qualifiedName, bool schemaLevel)
{
    if (!schemaLevel)
        return {QString(), qualifiedName};
    const qsizetype point = qualifiedName.indexOf(u'.');
    return point < 0 ? std::pair(QString(), qualifiedName)
                     : std::pair(qualifiedName.left(point), qualifiedName.mid(point + 1));
}

// Null when the collection holds no such object, for instance because it was dropped after its
// name was listed; callers test for that and skip the name.
TOraCollectionItemBase* FindListed(TOraCollectionBase& collection, const QString& qualifiedName)
{
    const auto [owner, name] = SplitOwnerAndName(qualifiedName, collection.GetItemKind().IsSchemaLevel);
    return collection.FindItem(name, owner);
}

/// A definition ends with ";" unless it ends with one or with the "/" of a PL/SQL unit.
QString Terminated(const QString& definition)
{
    const QString text = TrimText(definition);
    return text.isEmpty() || text.endsWith(u';') || text.endsWith(u'/') ? text : text + u';';
}

// The type is part of the key because objects of different types can share owner and name, as a
// package and its body do: "SCOTT.PAY/PACKAGE" and "SCOTT.PAY/PACKAGE BODY" stay apart.
QString DependencyKey(const QString& owner, const QString& name, const QString& type)
{
    return owner + u'.' + name + u'/' + type;
}

// Tells errors caused by the contents or column types of one table from those that concern the
// run. An Oracle error is judged by its code alone; a conversion error of either class counts
// whatever its text.
bool IsDataError(const std::exception& error)
{
    if (const auto* oracle = dynamic_cast<const EOracleError*>(&error))
        return oracle->ErrorCode == InconsistentTypes || oracle->ErrorCode == MissingExpression;
    return dynamic_cast<const EConvertError*>(&error) != nullptr || dynamic_cast<const EConvertToNull*>(&error);
}

} // namespace

// Oracle reads an unquoted name as capitals, so a name with small letters must be quoted to be
// found again: EMPNO stays as it is, while Empno becomes "Empno" in double quotes.
QString QuoteOracleColumnName(const QString& name)
{
    return IdentifierNeedsQuotes(name) || name != name.toUpper() ? QuoteStringLiteral(name, u'"') : name;
}

/// One run of GenerateScript(): the database's settings that it changes, given back on every way out.
class TOraMetaData::TRun {
public:
    // Copies DDLOptions before Generate changes the first of them. The database must outlive the
    // run, since the destructor writes the copy back into it.
    TRun(TOraMetaData& extractor, TOraDatabase& database, QIODevice& stream)
        : m_extractor(extractor),
          m_database(database),
          m_stream(stream),
          m_quoting(database),
          m_options(database.DDLOptions)
    {
    }
    // Runs on an exception too, so a failed or aborted extraction does not leave foreign keys or
    // verify functions switched off for later users of the same database object.
    ~TRun() { m_database.DDLOptions = m_options; }
    TRun(const TRun&) = delete;

    TOraExtractDefinitionProperties& Options() { return m_database.DDLOptions; }
    bool Aborted() const { return m_extractor.Aborted; }

    void Write(const QString& text) { m_extractor.WriteScriptText(text, m_stream); }

    // Gives an empty text when comments are off, so callers can put it in front of a statement
    // without a test of their own.
    QString Header(const QString& text)
    {
        return Options().IncludeComments ? "--" + CrLf + "-- " + text + CrLf + "--" + CrLf + CrLf : QString();
    }

    // Generate writes the users twice, and the second time ProxyGrants asks for the grants alone;
    // the heading then says "Grants for" so that the two sections of one user can be told apart.
    QString DefinitionHeader(TOraCollectionItemBase& item)
    {
        const char* pattern = Options().GetProxyGrantsOnly() ? "Grants for %s %s" : "Definition for %s %s:";
        return Header(
            Format(GetLocalizedText(Options().GetProxyGrantsOnly() ? "sGrantsFor" : "sDefinitionFor", pattern),
                   item.GetKindCaption(), CommentName(item)));
    }

    static QString CommentName(TOraCollectionItemBase& item) { return CommentSafe(item.GetQualifiedName()); }

    /// Loads a collection in one query when the list covers much of it.
    bool RefreshInBulk(TOraCollectionBase& collection, const QStringList& names, bool ordered)
    {
        // Counts only when the names are loaded; otherwise it is 0, and the test below must not
        // divide by it.
        const int count = collection.IsNamesRefreshed() ? collection.Count() : 0;
        // More than 5 names mean bulk whatever the size. Below that the share decides, in whole
        // per cent: 3 names of 10 give 30 and load in bulk, 3 of 11 give 27 and do not.
        const bool bulk = names.size() > 5 || (count > 0 && names.size() * 100 / count >= 30);
        if (bulk) {
            // A collection that is already loaded has its names checked for age in the unordered
            // case, but is left just as it is when `ordered` is set.
            if (collection.IsRefreshed() && !ordered)
                collection.RefreshNamesIfExpired();
            else if (!collection.IsRefreshed())
                collection.Refresh();
        } else
            collection.RefreshNamesIfExpired();
        return bulk;
    }

    // Sets the item's IncludeGrants for this one call and puts the old value back even when
    // GetCreateDDL throws. An empty result means that there is nothing to write, and callers then
    // leave out the heading as well.
    QString Definition(TOraCollectionItemBase& item, bool includeGrants)
    {
        const bool grants = item.IncludeGrants;
        item.IncludeGrants = includeGrants;
        const auto restore = qScopeGuard([&] { item.IncludeGrants = grants; });
        QString definition = Terminated(item.GetCreateDDL());
        // A materialized view on a prebuilt table needs that table first.
        if (auto* view = dynamic_cast<TOraMaterializedView*>(&item);
            view && !definition.isEmpty() && view->GetProperties().Prebuilt) {
            // CollectOrdered leaves out the flagged container of a listed view through
            // MadeWithItsOwner, so this is the place where a prebuilt one gets into the script.
            // Without it the view's statement would refer to a table that the script had not
            // created.
            if (TOraCollectionItemBase* table = SameNamedTable(item))
                definition = Terminated(table->GetCreateDDL()) + CrLf + CrLf + definition;
        }
        return definition;
    }

    /// The table of the same name and owner as the item: the container of a materialized view.
    TOraCollectionItemBase* SameNamedTable(const TOraCollectionItemBase& item)
    {
        TOraCollectionBase* tables = m_database.GetCollection(Tables);
        return tables ? tables->FindItem(item.GetName(), item.NameSpace()) : nullptr;
    }

    /// An index of the database-wide list that backs a key of its table, in the index's schema, is made and dropped
    /// with that key.
    static bool BacksConstraint(TOraCollectionItemBase& item)
    {
        // Each step that finds nothing leaves a null for the next, which ends in false: an item
        // that is not from the database-wide list, an index whose holder is not found, or one in
        // another schema than its table.
        auto* entry = dynamic_cast<TOraAllSubObject*>(&item);
        TOraCollectionItemBase* holder = entry ? entry->FindHolder() : nullptr;
        TOraCollectionBase* keys =
            holder && holder->NameSpace() == item.NameSpace() ? holder->GetSubCollection(Keys) : nullptr;
        if (!keys)
            return false;
        keys->EnsureRefreshed();
        // The match is by name, within the keys of the index's own table. Writing such an index as
        // well would create it a second time beside its constraint.
        return std::any_of(keys->begin(), keys->end(),
                           [&](const TOraCollectionItemBase& key) { return key.GetName() == item.GetName(); });
    }

    /// A synonym of a Java class comes with the class, which the script does not write.
    bool IsJavaClassSynonym(TOraCollectionItemBase& item)
    {
        // For an item that is no synonym, or a database without a collection of Java classes, the
        // answer is false and the synonym is written.
        auto* synonym = dynamic_cast<TOraSynonym*>(&item);
        TOraCollectionBase* classes = synonym ? m_database.GetCollection(JavaClasses) : nullptr;
        if (!classes)
            return false;
        const TOraSynonymProperties& target = synonym->GetProperties();
        return !target.TargetName.Get().isEmpty() && classes->FindItem(target.TargetName, target.TargetOwner);
    }

    /// A table that the server makes with another object: a nested table, a log, or the container of a listed
    /// materialized view, whose definition brings it.
    bool MadeWithItsOwner(TOraCollectionItemBase& table)
    {
        // Without the state flag it is an ordinary table, which the script has to create itself.
        if (!table.GetStateFlag())
            return false;
        // For a flagged table the outcome depends on the materialized view of the same name. No
        // such view: true, as for a nested table or a log. A view that is listed: true, because
        // its definition brings the table. A view that exists but is not listed: false, so the
        // table is written as a plain one and is not lost.
        TOraCollectionBase* views = m_database.GetCollection(MaterializedViews);
        return !(views && views->FindItem(table.GetName(), table.NameSpace()))
               || m_extractor.Names(MaterializedViews).contains(JoinNameParts(table.NameSpace(), table.GetName()));
    }

    /// Whether the item of a listed name is written: not a backing index, nor a synonym of a Java class.
    bool IsWritten(CollectionKind kind, TOraCollectionItemBase& item)
    {
        return !(kind == Indexes && BacksConstraint(item)) && !(kind == Synonyms && IsJavaClassSynonym(item));
    }

    // False tells the caller to stop. The handler writes straight into the extractor's Aborted, so
    // the stop holds for the later steps too; a run that was aborted earlier gets false here even
    // without a handler.
    bool Progress(const QString& name)
    {
        if (m_extractor.OnObjectProgress)
            m_extractor.OnObjectProgress(name, m_extractor.Aborted);
        return !m_extractor.Aborted;
    }

    void Extracted(const QString& name)
    {
        if (m_extractor.OnObjectExtracted)
            m_extractor.OnObjectExtracted(name);
    }

    /// Writes the definitions of one kind's listed objects, each as soon as it is made.
    void WriteKind(CollectionKind kind)
    {
        const QStringList& names = m_extractor.Names(kind);
        TOraCollectionBase* collection = m_database.GetCollection(kind);
        if (names.isEmpty() || Aborted() || !collection)
            return;
        // The stage is announced only once there is something to do, so a kind with an empty list
        // causes no event.
        m_extractor.DoStage(1);
        RefreshInBulk(*collection, names, false);
        for (const QString& name : names) {
            TOraCollectionItemBase* item = FindListed(*collection, name);
            if (!item || !IsWritten(kind, *item))
                continue;
            // Asked before the definition is made, so an abort here leaves nothing of this object
            // in the script. Names that were not found or are not to be written cause no progress
            // event.
            if (!Progress(name))
                return;
            const QString definition = Definition(*item, m_extractor.IncludeObjectGrants);
            if (!definition.isEmpty())
                Write(DefinitionHeader(*item) + definition + CrLf + CrLf);
            // Reported even when the definition came out empty and nothing was written.
            Extracted(name);
        }
    }

    // Gathers the items of the ordered kinds without writing them, since an object's place is
    // known only when the whole set is there. Progress and extraction events are sent here and not
    // from WriteOrdered, so a listener hears of an object before its text is in the script.
    void CollectOrdered()
    {
        for (const CollectionKind kind : OrderedKinds) {
            const QStringList& names = m_extractor.Names(kind);
            TOraCollectionBase* collection = m_database.GetCollection(kind);
            if (names.isEmpty() || !collection)
                continue;
            // Leaves m_ordered half filled; Generate tests Aborted right after the call and ends
            // before sorting or writing it.
            if (Aborted())
                return;
            RefreshInBulk(*collection, names, true);
            for (const QString& name : names) {
                if (!Progress(name))
                    return;
                if (TOraCollectionItemBase* item = FindListed(*collection, name);
                    item && IsWritten(kind, *item) && !(kind == Tables && MadeWithItsOwner(*item))) {
                    // Keeps a plain pointer into the collection, so the collections must not be
                    // reloaded between here and the end of WriteOrdered.
                    m_ordered.push_back(item);
                    Extracted(name);
                }
            }
        }
    }

    /// Brings each object's dependencies ahead of it, in time linear in the objects and their dependencies.
    void SortByDependencies()
    {
        // A walk in depth over one list: an object met for the first time pulls its dependencies
        // in front of itself, and the walk goes back to the foremost of them. An object is passed,
        // and its place settled, when it is met again with nothing left to pull.
        m_extractor.DoStage(6);
        // Finds the listed object for an end of a dependency, which the database gives as owner,
        // name and type.
        std::unordered_map<QString, TOraCollectionItemBase*> byKey;
        for (TOraCollectionItemBase* item : m_ordered)
            byKey.emplace(DependencyKey(item->NameSpace(), item->GetName(), item->GetObjectType()), item);
        std::unordered_map<TOraCollectionItemBase*, std::vector<TOraCollectionItemBase*>> uses;
        for (const auto& pair : m_database.GetAllDependencies(false)) {
            const auto dependent =
                byKey.find(DependencyKey(pair.Dependent.Owner, pair.Dependent.Name, pair.Dependent.Type));
            const auto referenced =
                byKey.find(DependencyKey(pair.Referenced.Owner, pair.Referenced.Name, pair.Referenced.Type));
            // Dependencies on objects outside the script are dropped, as they cannot be ordered,
            // and so are those of an object on itself.
            if (dependent != byKey.end() && referenced != byKey.end() && dependent->second != referenced->second)
                uses[dependent->second].push_back(referenced->second);
        }
        // A linked list, because splice moves a node without copying and without making other
        // iterators invalid; the iterators kept in `nodes` therefore stay good through every move.
        std::list<TOraCollectionItemBase*> order(m_ordered.begin(), m_ordered.end());
        std::unordered_map<TOraCollectionItemBase*, std::list<TOraCollectionItemBase*>::iterator> nodes;
        for (auto node = order.begin(); node != order.end(); ++node)
            nodes.emplace(*node, node);
        // `visited` holds objects whose dependencies have been pulled forward, `passed` those that
        // the walk has left behind. An object that is visited but not passed is still waiting for
        // its dependencies.
        std::unordered_set<TOraCollectionItemBase*> visited, passed;
        for (auto position = order.begin(); position != order.end() && !Aborted();) {
            TOraCollectionItemBase* item = *position;
            // True at the first meeting only. The position does not move on in this branch, so the
            // object or one of its dependencies is looked at next.
            if (visited.insert(item).second) {
                const auto found = uses.find(item);
                if (found == uses.end())
                    continue;
                for (TOraCollectionItemBase* dependency : found->second) {
                    // A visited dependency that is not yet passed closes a cycle. Leaving it in
                    // place is what ends the walk: if A uses B and B uses A, B is moved before A,
                    // A is not moved again, and the result is B, A.
                    if (passed.contains(dependency) || visited.contains(dependency))
                        continue;
                    // With the order A, B, C where A uses B and C, B goes before A and then C
                    // before B, which gives C, B, A with the position at C. From there C, B and A
                    // are passed in turn.
                    order.splice(position, order, nodes.at(dependency));
                    position = nodes.at(dependency);
                }
                continue;
            }
            passed.insert(item);
            ++position;
        }
        // After an abort the order is only partly sorted, but the list still holds the same
        // objects, since nodes are moved and not removed.
        m_ordered.assign(order.begin(), order.end());
    }

    void WriteOrdered()
    {
        for (TOraCollectionItemBase* item : m_ordered) {
            if (Aborted())
                return;
            // A table's own grants come with it when asked for; those of the other kinds stay off.
            const bool grants = item->GetKind().Collection == Tables && m_extractor.IncludeObjectGrants;
            const QString definition = Definition(*item, grants);
            if (!definition.isEmpty())
                Write(DefinitionHeader(*item) + definition + CrLf + CrLf);
        }
    }

    /// Foreign keys, or the other constraints, of the listed tables or views.
    void WriteConstraints(CollectionKind kind, bool foreignKeys, bool drop)
    {
        // The statements are gathered into one text and written at the end, so an exception on the
        // way leaves none of this section in the script.
        const QStringList& names = m_extractor.Names(kind);
        TOraCollectionBase* collection = m_database.GetCollection(kind);
        if (!collection || Aborted())
            return;
        QString section;
        for (const QString& name : names) {
            TOraCollectionItemBase* item = FindListed(*collection, name);
            TOraCollectionBase* constraints = item ? item->GetSubCollection(Keys) : nullptr;
            if (!constraints)
                continue;
            constraints->EnsureRefreshed();
            for (TOraCollectionItemBase& constraint : *constraints) {
                // Relies on the Keys sub-collection holding constraints only; the cast is not
                // checked.
                const ConstraintKind type = static_cast<TOraConstraintBase&>(constraint).GetConstraintType();
                // The two settings do not overlap. A constraint of unknown kind goes with the
                // checks and keys, and a kind that is named in neither branch is not written here.
                const bool wanted = foreignKeys
                                        ? type == ConstraintKind::ForeignKey
                                        : (type == ConstraintKind::Check || type == ConstraintKind::PrimaryKey
                                           || type == ConstraintKind::Unique || type == ConstraintKind::Unknown);
                if (wanted)
                    section += Terminated(drop ? constraint.GetDropDDL() : constraint.GetCreateDDL()) + CrLf + CrLf;
            }
        }
        Write(section);
    }

    /// The foreign keys of the container tables of the listed materialized views.
    void WriteMaterializedViewForeignKeys(bool drop)
    {
        // The foreign keys hang on the container table and not on the view, so each listed view is
        // first turned into its table by name and owner. A view without a table, or a table
        // without keys, adds nothing.
        TOraCollectionBase* views = m_database.GetCollection(MaterializedViews);
        if (!views || Aborted())
            return;
        QString section;
        for (const QString& name : m_extractor.Names(MaterializedViews)) {
            TOraCollectionItemBase* view = FindListed(*views, name);
            TOraCollectionItemBase* table = view ? SameNamedTable(*view) : nullptr;
            TOraCollectionBase* constraints = table ? table->GetSubCollection(Keys) : nullptr;
            if (!constraints)
                continue;
            constraints->EnsureRefreshed();
            QStringList statements;
            for (TOraCollectionItemBase& constraint : *constraints) {
                if (static_cast<TOraConstraintBase&>(constraint).GetConstraintType() == ConstraintKind::ForeignKey)
                    statements += Terminated(drop ? constraint.GetDropDDL() : constraint.GetCreateDDL());
            }
            if (!statements.isEmpty())
                section += statements.join(CrLf + CrLf) + CrLf + CrLf;
        }
        Write(section);
    }

    // Foreign keys are dropped before the tables they tie together, because Oracle refuses to drop
    // a table while another one's foreign key refers to it. That makes the order of the tables
    // among themselves free.
    void WriteDrops()
    {
        m_extractor.DoStage(3);
        DropKind(Dimensions);
        WriteMaterializedViewForeignKeys(true);
        WriteConstraints(Views, true, true);
        for (const CollectionKind kind : DropOrder) {
            // Put off until the tables' turn, so that the drops of the kinds ahead of them in
            // DropOrder come first.
            if (kind == Tables)
                WriteConstraints(Tables, true, true);
            DropKind(kind);
        }
    }

    /// The drop statements of a kind's listed objects, from the last to the first.
    void DropKind(CollectionKind kind)
    {
        const QStringList& names = m_extractor.Names(kind);
        TOraCollectionBase* collection = m_database.GetCollection(kind);
        if (!collection || names.isEmpty())
            return;
        // Backwards through the list, the reverse of the order in which WriteKind creates, so that
        // a later object goes before an earlier one that it may build on.
        for (qsizetype index = names.size() - 1; index >= 0 && !Aborted(); --index) {
            TOraCollectionItemBase* item = FindListed(*collection, names[index]);
            if (!item || !IsWritten(kind, *item))
                continue;
            // The server makes and drops nested tables, logs and the containers of materialized views itself.
            if (kind == Tables && item->GetStateFlag())
                continue;
            QString text = Terminated(item->GetDropDDL());
            if (text.isEmpty())
                continue;
            if (Options().IncludeComments)
                text = Header(Format(GetLocalizedText("sDropDefinitionFor", "Drop definition for %s %s:"),
                                     item->GetKindCaption(), CommentName(*item)))
                       + text;
            Write(text + CrLf + CrLf);
            // Asked after the statement is written, unlike in WriteKind: an abort here leaves the
            // drop in the script, but the object is not reported as extracted.
            if (!Progress(names[index]))
                return;
            Extracted(names[index]);
        }
    }

    /// The rows of the data tables; false when the run is to end.
    bool WriteData()
    {
        // False means that an abort was seen before a table was begun; Generate then ends the run.
        // A database without a table collection has no rows to write, which counts as success.
        TOraCollectionBase* tables = m_database.GetCollection(Tables);
        if (!tables)
            return true;
        // One data set serves the tables in turn, so it has to be closed between them: WriteTable
        // does that on its way out, and the handler below does it once more after an error.
        TOracleDataSet dataSet(&m_database.GetSession());
        dataSet.ReadBuffer = FetchRows;
        dataSet.Unidirectional = true;
        for (const TDataTable& dataTable : m_extractor.DataTables) {
            if (Aborted())
                return false;
            const auto [owner, name] = SplitOwnerAndName(dataTable.TableName, true);
            // A listed name that is no longer in the database gives null and is skipped without a
            // message.
            auto* table = static_cast<TOraTable*>(tables->FindItem(name, owner));
            // The server fills nested tables, logs and the containers of materialized views itself.
            if (!table || table->GetStateFlag())
                continue;
            // The order of the handlers matters, the special ones before std::exception. An abort
            // and a file error pass through, a data error leaves a note in the script, and any
            // other error goes to OnExtractError or, without that handler, to the caller.
            try {
                WriteTable(dataSet, *table, dataTable);
            } catch (const EOraExtractionAbort&) {
                throw;
            } catch (const EFileError&) {
                // A script or BLOB file that cannot be written ends the run, whatever the table.
                throw;
            } catch (const std::exception& error) {
                dataSet.Close();
                if (IsDataError(error)) {
                    // The table's rows are left out, which the script and the log both say.
                    Write(CrLf + "/* There were some errors while extracting data" + CrLf
                          + CommentSafe(TrimText(QString::fromUtf8(error.what()))) + u' ' + CrLf
                          + Format("The table data for the `%s` were skipped */", CommentSafe(dataTable.TableName))
                          + CrLf + CrLf);
                    // For a data error the handler is only told: its answer goes into this
                    // variable, which is not read again, and the next table follows.
                    bool ignored = false;
                    if (m_extractor.OnExtractError)
                        m_extractor.OnExtractError(dataTable.TableName, ignored, error);
                    continue;
                }
                // With nobody to decide, the error itself ends the run; a plain throw keeps its
                // type for the caller.
                if (!m_extractor.OnExtractError)
                    throw;
                m_extractor.OnExtractError(dataTable.TableName, m_extractor.Aborted, error);
                // Carries the text of the table's error out of GenerateScript. As an exception it
                // also skips the closing of the BLOB file there.
                if (m_extractor.Aborted)
                    throw EOraExtractionAbort(QString::fromUtf8(error.what()));
            }
        }
        return true;
    }

    // Builds the query for one table, opens it and passes the rows to WriteTableData. The table's
    // entries in DataConditions, RowLimits and TableRenames are looked up by dataTable.TableName,
    // so their keys must be spelt just as in DataTables.
    void WriteTable(TOracleDataSet& dataSet, TOraTable& table, const TDataTable& dataTable)
    {
        const QString quoted = QuoteQualifiedName(table.GetName(), table.NameSpace());
        QString condition = m_extractor.DataConditions.value(dataTable.TableName).trimmed();
        const qint64 limit = m_extractor.RowLimits.value(dataTable.TableName);
        // The brackets keep the caller's condition together, since AND binds more tightly than OR:
        // "A = 1 or B = 2" with a limit of 100 becomes "(A = 1 or B = 2) and ROWNUM <= 100".
        // Without them the limit would hold for B = 2 alone. An absent limit reads as 0 and adds
        // nothing.
        if (limit > 0)
            condition =
                condition.isEmpty() ? Format("ROWNUM <= %d", limit) : Format("(%s) and ROWNUM <= %d", condition, limit);
        // Stays empty when the caller chose the fields: the query then returns just those, and for
        // an empty list WriteTableData takes every visible field.
        QStringList fieldNames;
        QString sql;
        if (!dataTable.Fields.isEmpty())
            sql = "SELECT " + m_extractor.JoinNames(dataTable.Fields) + " FROM " + quoted;
        else {
            QStringList columns;
            for (TOraCollectionItemBase& item : table.GetFields()) {
                const auto& column = static_cast<TOraColumnBase&>(item);
                const OraDataType type = column.DataType;
                using enum OraDataType;
                if (type == URowId || type == None)
                    continue;
                // With BLOBs switched off these columns are left out of the query, and so out of
                // the INSERT statements, instead of being written as NULL.
                if (!m_extractor.ExtractBlobs
                    && (type == Long || type == Raw || type == LongRaw || type == Blob || type == Clob
                        || type == NClob))
                    continue;
                // The two lists run side by side: the plain name for WriteTableData, which matches
                // it to a field, and the quoted form for the query.
                fieldNames += column.GetName();
                columns += QuoteOracleColumnName(column.GetName());
            }
            // A table with no column left to read gets no text at all, not even the DELETE
            // statement.
            if (columns.isEmpty())
                return;
            sql = "SELECT " + columns.join(", ") + " FROM " + quoted;
        }
        if (!condition.isEmpty())
            sql += " WHERE " + condition;
        // Counting is skipped unless somebody listens for the number. It gets the finished query,
        // so condition and limit are in it.
        if (m_extractor.OnRecordCount)
            m_extractor.CountTableRows(dataTable.TableName, limit, sql);
        dataSet.SetSQL(sql);
        m_extractor.OpenDataSet(dataSet);
        // OpenDataSet swallows the error for an object that does not exist and leaves the data set
        // closed, so this test is what skips such a table.
        if (!dataSet.Active())
            return;
        // Set up after the test for an open data set, and runs also when writing the rows throws,
        // so the next table finds the data set closed.
        const auto close = qScopeGuard([&] { dataSet.Close(); });
        // Comes after the query has been opened, so a table whose query fails does not get a
        // DELETE without the rows that should follow it.
        if (m_extractor.DeleteExistingRecords)
            Write(Format("DELETE FROM %s;", quoted) + CrLf + CrLf);
        const QString insertName = m_extractor.TableRenames.value(dataTable.TableName, dataTable.TableName);
        // Taken after the DELETE statement, so the blank lines below depend on the rows alone: a
        // table without any output adds none. The stream must be one that reports its position.
        const qint64 before = m_stream.pos();
        m_extractor.WriteTableData(m_stream, dataSet, insertName, fieldNames, dataTable.TableName);
        if (m_stream.pos() != before)
            Write(CrLf + CrLf);
    }

    /// The profiles were created with no verify function, which may not exist yet; now they get theirs.
    void WriteVerifyFunctions()
    {
        // Generate switches NullVerifyFunction off just before this call. By now the functions
        // have been written with the ordered objects, so the profiles can refer to them.
        TOraCollectionBase* profiles = m_database.GetCollection(Profiles);
        if (!profiles || Aborted())
            return;
        QString section;
        for (const QString& name : m_extractor.Names(Profiles))
            if (auto* profile = dynamic_cast<TOraProfile*>(FindListed(*profiles, name)))
                if (const QString script = profile->GetVerifyFunctionScript(); !script.isEmpty())
                    section += TrimText(script) + CrLf + CrLf;
        Write(section);
    }

    // One section per grantee, roles before users, with the grants loaded afresh for each. An
    // abort returns before the single Write at the end, so the grants gathered so far are dropped
    // as well.
    void WriteGrants()
    {
        QString section;
        for (const CollectionKind kind : {Roles, Users}) {
            TOraCollectionBase* collection = m_database.GetCollection(kind);
            if (!collection)
                continue;
            for (const QString& name : m_extractor.Names(kind)) {
                if (Aborted())
                    return;
                TOraCollectionItemBase* grantee = FindListed(*collection, name);
                if (!grantee)
                    continue;
                TOraGrants grants;
                grants.LoadForGrantee(*grantee);
                const QString statements = grants.GetGrantStatements();
                if (statements.trimmed().isEmpty())
                    continue;
                if (!section.isEmpty())
                    section += CrLf;
                section += CrLf + "-- " + Format("%s Object Privileges", CommentName(*grantee)) + CrLf + statements;
            }
        }
        Write(section);
    }

    // The order of the steps is the order of the script, and the steps share DDLOptions, so moving
    // one also means checking which options are in force at its new place. After an abort most
    // steps return at once by themselves, which is why Aborted is tested here only around the
    // ordered objects and the data.
    void Generate()
    {
        using Proxies = TOraExtractDefinitionProperties::Proxies;
        // Has to precede the first definition, because Definition asks the objects for their
        // grants along with their text.
        if (m_extractor.IncludeObjectGrants)
            m_database.LoadAllGrants();
        if (m_extractor.GenerateDropStatements) {
            WriteDrops();
            // Cleared on the extractor itself, so a caller that uses it for another run must set
            // it again. GetProgressTotal reads the flag too and is therefore asked before the run
            // starts.
            m_extractor.GenerateDropStatements = false;
        }
        // A profile may name a password function that the script creates only later; it is written
        // without one here and completed by WriteVerifyFunctions.
        Options().NullVerifyFunction = true;
        for (const CollectionKind kind : {Profiles, Roles, Tablespaces})
            WriteKind(kind);
        // Two passes over the users, because a proxy grant names a second user: the first pass
        // creates them without such grants, the second writes the grants when both sides exist.
        // Afterwards the option goes to WithUser for the rest of the run.
        Options().ProxyGrants = Proxies::Omitted;
        WriteKind(Users);
        Options().ProxyGrants = Proxies::Only;
        WriteKind(Users);
        Options().ProxyGrants = Proxies::WithUser;
        for (const CollectionKind kind : {ConsumerGroups, ResourcePlans, SchedulerSchedules, SchedulerPrograms,
                                          SchedulerChains, SchedulerJobClasses, SchedulerWindowGroups, RollbackSegments,
                                          Directories, RedoLogGroups, Contexts, Libraries})
            WriteKind(kind);
        // Foreign keys wait until the rows are in. Tables that refer to each other can then be
        // created in any order, and a row can be inserted before the one it points to.
        Options().IncludeForeignKeys = false;
        Options().IncludeViewConstraints = false;
        m_extractor.DoStage(1);
        CollectOrdered();
        if (Aborted())
            return;
        // Without this the objects are written in the order of OrderedKinds and, within a kind, of
        // the caller's list.
        if (m_extractor.CalculateDependencies)
            SortByDependencies();
        WriteOrdered();
        // These come after the ordered objects because they build on them: a package body, for
        // one, needs its package.
        for (const CollectionKind kind : {JavaSources, DatabaseTriggers, PackageBodies})
            WriteKind(kind);
        // The rows follow the tables but precede the listed indexes and triggers, so those
        // triggers do not fire for the inserted rows and those indexes are built once over the
        // full table.
        if (!WriteData()) {
            m_extractor.Aborted = true;
            return;
        }
        WriteConstraints(Views, false, false);
        for (const CollectionKind kind : {MaterializedViews, MaterializedViewLogs})
            WriteKind(kind);
        Options().IncludeViewConstraints = true;
        WriteKind(Indexes);
        Options().IncludeForeignKeys = true;
        // A caller who wants bare tables gets no foreign keys either. Otherwise this is where the
        // ones held back since the tables were created are written.
        if (!Options().TableWithoutSubobjects) {
            WriteMaterializedViewForeignKeys(false);
            WriteConstraints(Views, true, false);
            WriteConstraints(Tables, true, false);
        }
        for (const CollectionKind kind : {Dimensions, Triggers})
            WriteKind(kind);
        Options().NullVerifyFunction = false;
        WriteVerifyFunctions();
        // Separate from IncludeObjectGrants: that puts grants beside each object, this writes them
        // by grantee at the end, when the objects and grantees of the script exist. The grants are
        // loaded here because the first load depends on the other flag.
        if (m_extractor.GenerateObjectGrants) {
            m_database.LoadAllGrants();
            WriteGrants();
        }
        m_extractor.DoStage(2);
    }

private:
    TOraMetaData& m_extractor;
    TOraDatabase& m_database;
    QIODevice& m_stream;
    // Held as a member so that it lasts exactly as long as the run.
    TOraDatabase::StrictQuoting m_quoting;
    const TOraExtractDefinitionProperties m_options;
    // Pointers that the database's collections own; the run neither copies nor deletes the items.
    std::vector<TOraCollectionItemBase*> m_ordered;
};

// Indexing the map makes an empty list for each row, so later loops over m_names see the listed
// kinds even before any name has been collected.
TOraMetaData::TOraMetaData()
{
    SetServerKind(TExtractServerKind::eskOracle);
    for (const TListedKind& row : ListedKindRows)
        m_names[row.Kind];
}

TOraMetaData::~TOraMetaData() = default;

const std::vector<CollectionKind>& TOraMetaData::ListedKinds()
{
    // Built at the first call and shared from then on; the language makes that first
    // initialisation safe for several threads.
    static const std::vector<CollectionKind> kinds = [] {
        std::vector<CollectionKind> list;
        for (const TListedKind& row : ListedKindRows)
            list.push_back(row.Kind);
        return list;
    }();
    return kinds;
}

// The tables' list is the base class's TableNames, so the map's entry for Tables stays unused and
// code that works on either sees the same names. For a kind without a list the lookup adds an
// empty one.
QStringList& TOraMetaData::Names(CollectionKind kind)
{
    return kind == Tables ? TableNames : m_names[kind];
}

const QStringList& TOraMetaData::Names(CollectionKind kind) const
{
    // Stands in for a kind without a list, as a const method cannot add one to the map. It is
    // static because the method returns a reference.
    static const QStringList none;
    if (kind == Tables)
        return TableNames;
    const auto found = m_names.find(kind);
    return found == m_names.end() ? none : found->second;
}

void TOraMetaData::SetDatabase(TManagerDatabase* database)
{
    // A database of another server becomes null here. That is what lets GetOraDatabase cast
    // without a check, and why GenerateScript then reports that no database is given.
    TMetaData::SetDatabase(dynamic_cast<TOraDatabase*>(database));
}

TOraDatabase* TOraMetaData::GetOraDatabase() const
{
    return static_cast<TOraDatabase*>(GetDatabase());
}

void TOraMetaData::SetSchemaFilter(const QString& schema)
{
    // The same schema again does nothing, which keeps names that the caller has edited. A new one
    // collects at once and overwrites the lists of the collected kinds.
    if (schema == m_schemaFilter)
        return;
    m_schemaFilter = schema;
    CollectAllNames();
}

void TOraMetaData::ClearLists()
{
    TableNames.clear();
    DataTables.clear();
    // Empties the lists but keeps their entries in the map.
    for (auto& [kind, names] : m_names)
        names.clear();
}

void TOraMetaData::CollectAllNames()
{
    TOraDatabase* database = GetOraDatabase();
    if (!database)
        return;
    for (const TListedKind& row : ListedKindRows) {
        // WithCatalogRights needs both the privileges and SkipServerObjects off,
        // UnlessServerSkipped just the latter. ByCaller matches no part of the test and so is
        // never collected.
        const bool collected =
            row.Filling == Collected::Always || (row.Filling == Collected::UnlessServerSkipped && !SkipServerObjects)
            || (row.Filling == Collected::WithCatalogRights && database->HasCatalogPrivileges && !SkipServerObjects);
        TOraCollectionBase* collection = database->GetCollection(row.Kind);
        if (!collected || !collection)
            continue;
        QStringList& names = Names(row.Kind);
        // Cleared before the test of the schema filter, on purpose for the order: under a filter
        // the kinds outside schemas, such as roles, end with an empty list, while kinds passed
        // over above keep theirs.
        names.clear();
        const bool schemaLevel = collection->GetItemKind().IsSchemaLevel;
        if (!m_schemaFilter.isEmpty() && !schemaLevel)
            continue;
        collection->RefreshNames();
        for (TOraCollectionItemBase& item : *collection) {
            if (!m_schemaFilter.isEmpty() && item.NameSpace() != m_schemaFilter)
                continue;
            names += JoinNameParts(item.NameSpace(), item.GetName());
        }
    }
}

void TOraMetaData::CollectAllTables()
{
    // Comes before the test for a database, so without one the list ends empty and does not keep
    // old entries. Flagged tables are taken in here as well; WriteData is what skips them.
    DataTables.clear();
    TOraDatabase* database = GetOraDatabase();
    TOraCollectionBase* tables = database ? database->GetCollection(Tables) : nullptr;
    if (!tables)
        return;
    tables->EnsureRefreshed();
    for (TOraCollectionItemBase& table : *tables)
        DataTables.append({JoinNameParts(table.NameSpace(), table.GetName())});
}

qint64 TOraMetaData::GetProgressTotal() const
{
    // With drop statements and object grants on, 3 data tables, 4 sequences, 1 role and 2 users
    // give 3 + 2 * (4 + 1 + 2) = 17 for the objects, plus 1 for the role and 2 * 2 for the users'
    // grants: 22.
    qint64 total = DataTables.size();
    for (const TListedKind& row : ListedKindRows)
        if (!row.Uncounted)
            total += Names(row.Kind).size() * (GenerateDropStatements ? 2 : 1);
    if (GenerateObjectGrants)
        total += Names(Roles).size() + 2 * Names(Users).size();
    return total;
}

void TOraMetaData::GenerateScript(QIODevice& stream)
{
    TOraDatabase* database = GetOraDatabase();
    // CheckDatabase throws, so below this point the pointer is not null.
    if (!database)
        CheckDatabase();
    // A byte-order mark counts only as the first bytes of a script, so it has to go before
    // anything that OnBeforeExtract may write.
    WriteCharsetPreamble(stream, Charset);
    if (OnBeforeExtract)
        OnBeforeExtract(stream);
    if (ExtractAllMetadata)
        CollectAllNames();
    if (ExtractAllData)
        CollectAllTables();
    // Only now are the lists complete and GenerateDropStatements still as the caller set it; the
    // total depends on both.
    if (OnProgressMax)
        OnProgressMax(GetProgressTotal());
    // The run is a temporary that ends with this statement, so the database has its options back
    // before the BLOB file is closed.
    TRun(*this, *database, stream).Generate();
    // Only a run that ends puts its BLOB file in place; a failed one leaves the old file.
    CloseBlobFile();
}

QString TOraMetaData::QuoteIdentifier(const QString& name) const
{
    // Takes the name as a single part without an owner; a name with a schema belongs in
    // QuoteTableName, which splits it first.
    return QuoteQualifiedName(name);
}

QString TOraMetaData::QuoteTableName(const QString& name) const
{
    const auto [owner, table] = SplitOwnerAndName(name, true);
    return QuoteQualifiedName(table, owner);
}

void TOraMetaData::OpenDataSet(TDataSet& dataSet)
{
    try {
        dataSet.Open();
    } catch (const EOracleError& error) {
        // A table that is gone since its name was listed leaves the data set closed, which
        // WriteTable tests for. Other errors pass on to the caller.
        if (error.ErrorCode != ObjectDoesNotExist)
            throw;
    }
}

QString TOraMetaData::BuildNativeInsert(const QString& tableName, const QString& columnList,
                                        const QString& values) const
{
    const auto [owner, name] = SplitOwnerAndName(tableName, true);
    // The column list comes without brackets and gets them here, but `values` must bring its own:
    // "EMPNO, ENAME" and "(7, 'KING')" give INSERT INTO SCOTT.EMP(EMPNO, ENAME) and, on the next
    // line, VALUES (7, 'KING');
    return Format("INSERT INTO %s%s", QuoteQualifiedName(name, owner),
                  columnList.isEmpty() ? QString() : "(" + columnList + ")")
           + CrLf + "VALUES " + values + ";";
}

// Builds the statement from the dictionary's description of the table, which knows more than the
// fields of a data set. An empty result says that no table or view was found here.
QString TOraMetaData::BuildNativeCreateTable(const TDataSet&, const QStringList& fieldNames, const QString& tableName,
                                             const QString& sql)
{
    TOraDatabase* database = GetOraDatabase();
    TOraCollectionBase* tables = database ? database->GetCollection(Tables) : nullptr;
    if (!tables)
        return {};
    // The table that the query reads, by the name after FROM, else the caller's table or view.
    const TNameInSource parsed = FindNameAfterKeyword(sql, "from");
    // The parts as the dictionary keeps them: a quoted part without its quotes, a plain one in capitals.
    const QString name = parsed.BareName.isEmpty() ? ExtractNamePart(tableName) : StoredIdentifier(parsed.BareName);
    // A query on emp without a schema means the current user's table. When the query names no
    // table, the owner comes from the caller's name instead.
    const QString owner = !parsed.BareName.isEmpty() ? (parsed.Owner.isEmpty() ? database->GetCurrentUserName()
                                                                               : StoredIdentifier(parsed.Owner))
                                                     : ExtractQualifierPart(tableName);
    // Three tries in order: the table that the query reads, the table that the caller names, the
    // view that the caller names. `named` stays null for the last two, which decides below about
    // the new name and the choice of columns.
    TOraCollectionItemBase* named = tables->FindItem(name, owner);
    TOraCollectionItemBase* source = named ? named : FindListed(*tables, tableName);
    TOraCollectionItemBase* view = source ? nullptr : FindListed(*database->GetCollection(Views), tableName);
    if (!source && !view)
        return {};
    const TOraExtractDefinitionProperties options = database->DDLOptions;
    const auto restore = qScopeGuard([&] { database->DDLOptions = options; });
    database->DDLOptions.IncludeComments = false;
    (source ? source : view)->RefreshIfExpired();
    // A copy, so that the table in the database keeps its parts: without indexes, constraints and triggers, and for
    // another table than the query's, only the chosen columns without their defaults.
    TemporaryItem table(static_cast<TOraTable&>(tables->AddNewItem(name, owner)));
    if (source) {
        table->Assign(*source);
        table->GetIndexes().ClearItems();
        table->GetConstraints().ClearItems();
        table->GetTriggers().ClearItems();
        // The query's own table is written under the name that the rows of the script go to.
        const QString newOwner =
            named && !ExtractQualifierPart(tableName).isEmpty() ? ExtractQualifierPart(tableName) : owner;
        // With a query on SCOTT.EMP and the table name HR.EMP_COPY the copy becomes HR.EMP_COPY;
        // with plain EMP_COPY it keeps the owner SCOTT. When the query's table was not found, name
        // and owner stay as worked out above.
        const QString newName = named ? ExtractNamePart(tableName) : name;
        if (table->NameSpace() != newOwner)
            table->SetNameSpace(newOwner);
        if (table->GetName() != newName)
            table->SetName(newName);
    } else {
        // A view cannot be assigned to a table, so its columns are copied one by one into the
        // empty table.
        TOraCollectionBase* columns = view->GetSubCollection(Fields);
        columns->EnsureRefreshed();
        for (TOraCollectionItemBase& column : *columns)
            table->GetFields().AddNewItem(column.GetName()).Assign(column);
    }
    if (!named) {
        TOraTableFields& fields = table->GetFields();
        // From the last to the first, because deleting an item moves those behind it. An empty
        // list of names keeps every column, and those that stay lose their defaults.
        for (int index = fields.Count() - 1; index >= 0; --index) {
            if (!fieldNames.isEmpty() && !fieldNames.contains(fields[index].GetName(), Qt::CaseInsensitive))
                fields.DeleteItem(index);
            else
                fields[index].SetDefaultValue({});
        }
    }
    return Terminated(table->GetCreateDDL());
}

QString TOraMetaData::NativeColumnType(const TFieldDef& field) const
{
    // The server's codes of the column types, as a described query gives them.
    enum : int { Number = 2, Date = 12, Raw = 23, BinaryFloat = 100, BinaryDouble = 101 };
    enum : int { Timestamp = 187, TimestampTZ = 188, TimestampLTZ = 232 };
    // An empty text for a code that is not handled here leaves the choice to the common table of
    // types.
    switch (field.NativeType) {
    case Number:
        // A number declared without precision stays a plain NUMBER. Otherwise precision 10 gives
        // NUMBER(10) with scale 0 and NUMBER(10,2) with scale 2.
        if (field.Precision <= 0)
            return "NUMBER";
        return field.Scale == 0 ? Format("NUMBER(%d)", field.Precision)
                                : Format("NUMBER(%d,%d)", field.Precision, field.Scale);
    case Date:
        return "DATE";
    case Timestamp:
        // For the three timestamp types Scale holds the digits of the fractional seconds, so 6
        // gives TIMESTAMP(6).
        return Format("TIMESTAMP(%d)", field.Scale);
    case TimestampTZ:
        return Format("TIMESTAMP(%d) WITH TIME ZONE", field.Scale);
    case TimestampLTZ:
        return Format("TIMESTAMP(%d) WITH LOCAL TIME ZONE", field.Scale);
    case Raw:
        // RAW is not valid as a column type without a length, so an unknown size falls back to the
        // common table.
        return field.Size > 0 ? Format("RAW(%d)", field.Size) : QString();
    case BinaryFloat:
        return "BINARY_FLOAT";
    case BinaryDouble:
        return "BINARY_DOUBLE";
    default:
        return {};
    }
}

int TOraMetaData::GetNativeServerVersion() const
{
    const TOraDatabase* database = GetOraDatabase();
    return database ? database->ServerVersion : 0;
}

qint64 TOraMetaData::QueryCount(const QString& sql)
{
    TOraDatabase* database = GetOraDatabase();
    // -1 stands for "cannot be counted" when there is no database. A text that is not a number
    // reads as 0.
    return database ? database->QueryText(sql).toLongLong() : -1;
}

} // namespace quillon

namespace quillon {
namespace {

/// Leaves in a copy's sub-collection only the items that have a new name, and gives them it.
void KeepRenamed(TOraCollectionBase& items, const QHash<QString, QString>& renames)
{
    // Backwards, since deleting an item moves those behind it. With the single entry EMP_IX =
    // EMP2_IX, that index is renamed and the others are deleted; an empty hash therefore empties
    // the collection, and an item mapped to its own name stays unchanged.
    for (int index = items.Count() - 1; index >= 0; --index) {
        TOraCollectionItemBase& item = items.GetItem(index);
        const auto found = renames.constFind(item.GetName());
        if (found == renames.cend())
            items.DeleteItem(index);
        else if (*found != item.GetName())
            item.SetName(*found);
    }
}

/// Gives every item of a copy's sub-collection its name with "_NEW" after it.
void RenameAllNew(TOraCollectionBase& items)
{
    for (TOraCollectionItemBase& item : items)
        item.SetName(item.GetName() + "_NEW");
}

/// The file of a copy: in the folder of the source's file, under a name of its own.
QString CopyFileName(const QString& path, const QString& name)
{
    // Looks for either kind of slash, as the path is the server's and not this machine's:
    // "/u01/db/users01.dbf" with "DATA1.DBF" gives "/u01/db/DATA1.DBF". Without a slash
    // lastIndexOf gives -1, the folder is empty and the bare name remains.
    return path.left(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1) + name;
}

/// Gives the files of a copied tablespace or redo log group names of their own, numbered from 1 in the order of the
/// source's files, so that the copy does not claim the source's files.
void RenameCopiedFiles(TOraCollectionItemBase& copy, const QString& newName)
{
    // A tablespace copied as DATA with two files gets DATA1.DBF and DATA2.DBF, and a redo log
    // group copied as 4 gets REDO41.LOG and REDO42.LOG. Other kinds of object have no files and
    // pass through unchanged.
    if (auto* tablespace = dynamic_cast<TOraTablespace*>(&copy)) {
        TOraFileSpecifications::TList files = tablespace->GetProperties().Files.Files;
        for (qsizetype index = 0; index < files.size(); ++index) {
            files[index].FileName = CopyFileName(files[index].FileName, newName + QString::number(index + 1) + ".DBF");
            files[index].LoadedName.clear();
        }
        tablespace->GetProperties().Files.Files = files;
    } else if (auto* group = dynamic_cast<TOraRedoLogGroup*>(&copy)) {
        QStringList members = group->GetProperties().Members;
        for (qsizetype index = 0; index < members.size(); ++index)
            members[index] = CopyFileName(members[index], "REDO" + newName + QString::number(index + 1) + ".LOG");
        group->GetProperties().Members = members;
    }
}

/// Where a literal of the alternative quoting (q'[...]', nq'{...}') that starts with the word from `at` to `end` ends;
/// `end` when the word starts none. Its apostrophes within would otherwise be taken for the ends of literals.
qsizetype QuotedLiteralEnd(const QString& text, qsizetype at, qsizetype end)
{
    const QString word = text.mid(at, end - at).toUpper();
    // The word must be Q or NQ in either case, with an apostrophe right behind it and at least one
    // more character for the delimiter.
    if ((word != u"Q" && word != u"NQ") || end + 1 >= text.size() || text[end] != u'\'')
        return end;
    const QChar open = text[end + 1];
    // A bracket is closed by its partner, any other delimiter by itself, as in q'!it's!'.
    const qsizetype pair = QStringView(u"([{<").indexOf(open);
    const QChar close = pair < 0 ? open : QStringView(u")]}>")[pair];
    // The literal ends where the closing delimiter stands directly before an apostrophe. In
    // q'[it's]' the word ends at 1, the search starts at 3 and finds the pair at 7, so the result
    // is 9. An unclosed literal runs to the end of the text.
    const qsizetype found = text.indexOf(QString(close) + u'\'', end + 2);
    return found < 0 ? text.size() : found + 2;
}

/// Renames an object in its stored source: an identifier that is the old name as a whole, outside literals and
/// comments, becomes the new name. Longer names, numbers and texts that hold the name stay as they are.
QString RenameInSource(const QString& text, const QString& oldName, const QString& newName)
{
    const QString replacement = QuoteQualifiedName(newName);
    // An old name that needs quotes cannot occur as a bare word, so for such a name only the
    // quoted form is looked for.
    const bool plain = !IdentifierNeedsQuotes(oldName);
    QString result;
    result.reserve(text.size());
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text[at];
        // At least one character is used up in each turn, so the loop moves on even over
        // characters that no branch below knows.
        qsizetype end = at + 1;
        if (c == u'\'' || c == u'"') {
            // A doubled apostrophe needs no special case: 'it''s' is read as two literals side by
            // side, and both are copied unchanged.
            while (end < text.size() && text[end] != c)
                ++end;
            end = std::min(end + 1, text.size());
            // A quoted name is compared exactly, capitals included, as Oracle does, while a bare
            // word below is compared through SameText.
            if (c == u'"' && text.mid(at + 1, end - at - 2) == oldName) {
                result += replacement;
                at = end;
                continue;
            }
        } else if (c == u'-' && text.mid(at, 2) == u"--") {
            // Stops before the line break, which the next turn copies like any other character.
            end = text.indexOf(u'\n', at);
            end = end < 0 ? text.size() : end;
        } else if (c == u'/' && text.mid(at, 2) == u"/*") {
            end = text.indexOf(u"*/", at + 2);
            end = end < 0 ? text.size() : end + 2;
        } else if (isWordChar(c)) {
            while (end < text.size() && isWordChar(text[end]))
                ++end;
            // Tested before the name, so that an object called Q is not renamed inside the prefix
            // of a literal and the literal's text is copied whole.
            if (const qsizetype close = QuotedLiteralEnd(text, at, end); close > end) {
                result += text.mid(at, close - at);
                at = close;
                continue;
            }
            // Whole words are compared, so renaming PAY to PAY2 turns PAY.RUN into PAY2.RUN but
            // leaves PAY_OLD alone. A word that starts with a digit is a number and cannot be a
            // name.
            if (plain && !c.isDigit() && SameText(text.mid(at, end - at), oldName)) {
                result += replacement;
                at = end;
                continue;
            }
        }
        result += text.mid(at, end - at);
        at = end;
    }
    return result;
}

} // namespace

// Makes the copy as an item of the source's own collection, changes its names and takes its
// definition; the source itself is left as it is. Only a table asked for with CopyData gets rows
// after the definition.
QString BuildDuplicateDefinition(TOraDatabase& database, const TDuplicateRequest& request,
                                 QStringList* nullConvertedTables)
{
    TOraCollectionBase* collection = database.GetCollection(request.Kind);
    TOraCollectionItemBase* source = collection ? FindListed(*collection, request.SourceFullName) : nullptr;
    // An entry of the database's list of indexes or triggers: the copy is made beside the table's own.
    if (auto* entry = dynamic_cast<TOraAllSubObject*>(source)) {
        // The database-wide entry only points to the index or trigger. The real item and its
        // collection take over, and if it is not found the null leads to the error below.
        source = entry->FindSubObjectItem();
        collection = source ? &source->GetOwnerCollection() : nullptr;
    }
    if (!source)
        throw EError(FormatLocalizedText("sObjectNotFoundInDatabase", "Object '%s' not found in database '%s'",
                                         request.SourceFullName, database.Alias.Get()));
    source->RefreshIfExpired();
    const TOraExtractDefinitionProperties options = database.DDLOptions;
    const auto restore = qScopeGuard([&] { database.DDLOptions = options; });
    // These three settings make the text the same whatever options the database had: no headings,
    // and a table complete with its indexes, constraints, triggers and foreign keys. The guard
    // above puts the caller's options back.
    database.DDLOptions.IncludeComments = false;
    database.DDLOptions.TableWithoutSubobjects = false;
    database.DDLOptions.IncludeForeignKeys = true;

    const bool schemaLevel = collection->GetItemKind().IsSchemaLevel;
    // A kind that lives outside schemas, such as a tablespace, ignores the requested schema.
    const QString newSchema = schemaLevel ? request.NewSchema : QString();
    TemporaryItem copy(collection->AddNewItem(request.NewName, newSchema));
    copy->Assign(*source);
    if (auto* table = dynamic_cast<TOraTable*>(&*copy)) {
        // The three hashes also choose what is copied: a part of the table that is missing from
        // them does not get into the new table.
        KeepRenamed(table->GetIndexes(), request.IndexRenames);
        KeepRenamed(table->GetConstraints(), request.ConstraintRenames);
        KeepRenamed(table->GetTriggers(), request.TriggerRenames);
    } else if (auto* view = dynamic_cast<TOraView*>(&*copy)) {
        // A constraint or trigger name is unique in its schema, so the copy's must differ from the source's.
        RenameAllNew(view->GetConstraints());
        RenameAllNew(view->GetTriggers());
        if (Property<QString>& check = view->GetProperties().CheckOptionConstraintName; !check->isEmpty())
            check = *check + "_NEW";
    }
    // Compared after Assign, which may have brought the source's schema and name with it.
    if (schemaLevel && copy->NameSpace() != newSchema)
        copy->SetNameSpace(newSchema);
    if (copy->GetName() != request.NewName)
        copy->SetName(request.NewName);
    RenameCopiedFiles(*copy, request.NewName);
    copy->IncludeGrants = request.IncludeGrants;
    // Skipped for a kind without object grants, whose list is null.
    if (request.IncludeGrants && copy->GetObjectGrants()) {
        // The copy is granted to whom the source is.
        database.LoadAllGrants();
        // The order in the loop matters: the assignment copies the granted object as well, so it
        // is pointed to the copy afterwards. Otherwise the statements would grant rights on the
        // source.
        for (const TOraGrant& grant : *source->GetObjectGrants()) {
            TOraGrant& copied = copy->GetObjectGrants()->Add();
            copied = grant;
            copied.GrantedObject = &*copy;
        }
    }
    QString text = Terminated(copy->GetCreateDDL());
    // The definition of such an object is its stored text, which still holds the old name after
    // SetName, so the name has to be changed in the text itself.
    if (copy->GetKind().IsSourceBased && source->GetName() != request.NewName)
        text = RenameInSource(text, source->GetName(), request.NewName);
    if (request.Kind != Tables || !request.CopyData)
        return text;
    const QString target = JoinNameParts(newSchema, request.NewName);
    // Within one database a single statement can copy the rows on the server. For another database
    // they have to travel in the script as INSERT statements, which the extractor below writes.
    if (request.SameDatabase)
        return text + CrLf + CrLf + MakeTableCopyStatement(source, target);
    // A fresh extractor with a single entry in DataTables and no names of objects added, so the
    // request's table is the one whose rows it reads.
    TOraMetaData extractor;
    extractor.SetDatabase(&database);
    extractor.ExtractBlobs = true;
    extractor.RecordsInBlock = 50;
    // There are no objects to put in order, and reading the dependencies of the whole database
    // would cost time for nothing.
    extractor.CalculateDependencies = false;
    extractor.DataTables = {{request.SourceFullName}};
    // Rows are read under the source's name and inserted under the target's; the key must equal
    // the entry in DataTables.
    extractor.TableRenames.insert(request.SourceFullName, target);
    // The line breaks at the end are cut off, so a table without rows gives an empty text, and the
    // definition is then returned without blank lines after it.
    const QString rows = TrimTrailingLineBreaks(extractor.ExtractToStrings().join(CrLf));
    // Filled on this path alone; the returns above leave the caller's list untouched.
    if (nullConvertedTables)
        *nullConvertedTables = extractor.NullConvertedTables;
    return rows.isEmpty() ? text : text + CrLf + CrLf + rows;
}

} // namespace quillon
