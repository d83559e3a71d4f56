// What the server object knows of the kinds of objects.

#include "metadata/constraints/constraint.h"
#include "metadata/database/database.h"
#include "metadata/dependencies/dependencies.h"
#include "metadata/reports/report.h"
#include "server/server.h"
#include "settings/app_settings.h"

namespace quillon {
namespace {

using enum ObjectKind;

// The values are single bits, so that a row can carry several and ChildKindsWithout can test them
// all with one mask.
enum Needs : unsigned { Nothing = 0, DbaViews = 1, Scheduler = 2, NotSearched = 4 };

// clang-format off
constexpr struct {
    ObjectKind Kind;
    // A row that gives only a kind keeps Nothing, which no mask can match, so that kind is offered
    // for every database.
    unsigned Flags = Nothing;
} ChildKinds[] = {
    {Table}, {View}, {Procedure}, {Function}, {Trigger}, {DatabaseTrigger}, {Index}, {Package}, {PackageBody},
    {Sequence}, {Cluster}, {MaterializedView}, {MaterializedViewLog}, {Synonym, NotSearched}, {DatabaseLink},
    {ObjectType}, {ObjectTypeBody}, {ArrayType}, {Library}, {JavaSource}, {JavaClass, NotSearched},
    {JavaResource, NotSearched}, {IndexType}, {Operator}, {Dimension}, {Schema}, {Context}, {User},
    {Role, DbaViews}, {Profile, DbaViews}, {ConsumerGroup}, {ResourcePlan}, {Directory}, {Tablespace, DbaViews},
    {RollbackSegment, DbaViews}, {RedoLogGroup, DbaViews}, {Queue, NotSearched}, {QueueTable, NotSearched},
    {SchedulerSchedule, Scheduler}, {SchedulerProgram, Scheduler}, {SchedulerChain, Scheduler},
    {SchedulerJobClass, Scheduler}, {SchedulerWindowGroup, Scheduler},
};

// The first row of a sub-object's kind names its usual parent.
constexpr struct {
    // A kind may stand under several parents. GetSubObjectKinds gathers every row of a parent,
    // while GetParentKind stops at the first row of a kind: Trigger yields Table although View has
    // a row for it too. Reordering the rows changes that answer.
    ObjectKind Parent;
    ObjectKind Kind;
} SubObjects[] = {
    {Table, Field}, {Table, Key}, {Table, ForeignKey}, {Table, Check}, {Table, Index}, {Table, Trigger},
    {View, Field}, {View, Trigger},
    {Package, PackageProcedure}, {Package, PackageFunction},
    {SchedulerJobClass, SchedulerJob}, {SchedulerWindowGroup, SchedulerWindow},
};
// clang-format on

QList<ObjectKind> ChildKindsWithout(const TOraDatabase& database, unsigned unwanted)
{
    // The database's limits are added to what the caller does not want. A search without catalog
    // privileges, on a server that has the scheduler, gives 4 | 1 = 5: Synonym (4) and Role (1)
    // both drop out, while Table (0) stays.
    if (!database.HasCatalogPrivileges)
        unwanted |= DbaViews;
    // The comparison includes Oracle10g itself, so the scheduler kinds appear only for a version
    // value above it.
    if (database.ServerVersion <= Oracle10g)
        unwanted |= Scheduler;
    QList<ObjectKind> kinds;
    for (const auto& child : ChildKinds) {
        if ((child.Flags & unwanted) == 0)
            kinds << child.Kind;
    }
    return kinds;
}

bool IsListed(ObjectKind kind)
{
    // The row found may be missing or belong to another kind, so its own Kind is compared before
    // its flags count.
    const TKindInfo* info = FindKindInfo(kind);
    return info && info->Kind == kind && info->Has(TKindInfo::Listed);
}

// Whatever is neither a primary, a unique nor a foreign key counts as Check.
ObjectKind KindOfConstraint(ConstraintKind kind)
{
    if (kind == ConstraintKind::PrimaryKey || kind == ConstraintKind::Unique)
        return Key;
    return kind == ConstraintKind::ForeignKey ? ForeignKey : Check;
}

} // namespace

QList<ObjectKind> TOraServer::CollectChildKinds(const TOraDatabase& database) const
{
    return ChildKindsWithout(database, Nothing);
}

QList<ObjectKind> TOraServer::GetSearchKinds(const TOraDatabase& database) const
{
    return ChildKindsWithout(database, NotSearched);
}

QList<ObjectKind> TOraServer::GetSubObjectKinds(ObjectKind parent) const
{
    QList<ObjectKind> kinds;
    for (const auto& row : SubObjects) {
        if (row.Parent == parent)
            kinds << row.Kind;
    }
    return kinds;
}

ObjectKind TOraServer::GetParentKind(ObjectKind kind) const
{
    // UniqueKey has no row of its own and is looked up as Key, which gives Table. A kind without
    // any row gives None.
    const auto row = std::ranges::find(SubObjects, kind == UniqueKey ? Key : kind, [](auto& row) { return row.Kind; });
    return row == std::end(SubObjects) ? None : row->Parent;
}

// Decides whether captions take the form "name on parent" and whether FindObjectByExplorerObject
// accepts a miss in the parent as final. A change here also changes which stored window settings
// PurgeWindowSettings considers.
bool TOraServer::IsNamedByParent(ObjectKind kind) const
{
    return IsKindOfSetA(kind) && !IsListed(kind);
}

bool TOraServer::IsKindShownInExplorer(ObjectKind kind, bool subObjects) const
{
    const TOraDBExplorerOptions& options = GetOraAppSettings().GetDBExplorerOptions();
    // Without subObjects the question is whether the kind itself is shown. A kind that is only in
    // set A depends on its usual parent, asked again with subObjects set: for one whose first row
    // names Table, ShowTableSubobjs decides. A kind without a parent asks about None, which has no
    // sub-objects, and so stays hidden.
    if (!subObjects)
        return IsKindOfSetAOrB(kind) || (IsKindOfSetA(kind) && IsKindShownInExplorer(GetParentKind(kind), true));
    switch (kind) {
    case Table:
        return options.ShowTableSubobjs;
    case View:
        return options.ShowViewSubobjs;
    case Package:
        return options.ShowPackageSubobjs;
    default:
        // Jobs and windows have no other place in the tree.
        return !GetSubObjectKinds(kind).isEmpty();
    }
}

bool TOraServer::KindHasComments(const TOraDatabase* database, CollectionKind kind) const
{
    // Without a database the version counts as 0: kinds that have comments on every version still
    // give true, those that depend on the version give false.
    const int version = database ? database->ServerVersion.Get() : 0;
    switch (kind) {
    case CollectionKind::Tables:
    case CollectionKind::Fields:
    case CollectionKind::Views:
    case CollectionKind::MaterializedViews:
    case CollectionKind::ConsumerGroups:
    case CollectionKind::Queues:
    case CollectionKind::QueueTables:
        return true;
    case CollectionKind::ResourcePlans:
        return version >= Oracle9i;
    case CollectionKind::Operators:
    case CollectionKind::IndexTypes:
    // The scheduler keeps a comment for each of its objects.
    case CollectionKind::SchedulerSchedules:
    case CollectionKind::SchedulerPrograms:
    case CollectionKind::SchedulerChains:
    case CollectionKind::SchedulerJobClasses:
    case CollectionKind::SchedulerJobs:
    case CollectionKind::SchedulerWindows:
    case CollectionKind::SchedulerWindowGroups:
        return version >= Oracle10g;
    default:
        return false;
    }
}

bool TOraServer::IsSameWindowKind(CollectionKind first, CollectionKind second) const
{
    // Unique keys are shown in the window of Keys, so both are mapped to one kind before they are
    // compared.
    const auto window = [](CollectionKind kind) {
        return kind == CollectionKind::UniqueKeys ? CollectionKind::Keys : kind;
    };
    return window(first) == window(second);
}

bool TOraServer::CanDuplicateKind(ObjectKind kind) const
{
    static constexpr ObjectKind Exceptions[] = {Schema, MaterializedViewLog, DatabaseLink, JavaClass, JavaResource};
    // Jobs and windows are listed only as sub-objects, not in ChildKinds, so they are named here.
    // Other sub-objects missing from ChildKinds, such as Field or Key, cannot be duplicated.
    const bool isObject = kind == SchedulerJob || kind == SchedulerWindow
                          || std::ranges::any_of(ChildKinds, [kind](auto& child) { return child.Kind == kind; });
    return isObject && std::ranges::find(Exceptions, kind) == std::end(Exceptions);
}

bool TOraServer::CanEditNode(const TExplorerObject& object) const
{
    return object.Kind != Schema && object.Kind != SchemasFolder
           && !(object.Kind == Field && object.ParentKind == View);
}

bool TOraServer::CanCreateInNode(const TExplorerObject& object) const
{
    // A node may carry a tree image index in place of a kind, which has to be converted before it
    // can be compared with kinds.
    const ObjectKind kind = IsKindOfSetCOrD(object.Kind) ? ObjectKindFromTreeImageIndex(object.Kind) : object.Kind;
    return kind != PackageProcedure && kind != PackageFunction && !(kind == Field && object.ParentKind == View);
}

ObjectKind TOraServer::KindOfObjectTypeName(const QString& typeWord) const
{
    const CollectionKind kind = TypeWordToCollectionKind(typeWord);
    return kind == CollectionKind::None ? None : CollectionKindToObjectKind(kind);
}

// Does the type tests once, so that GetObjectKind can work from the result alone. The narrower
// types are tested before TOraCollectionItemBase, because a constraint that reached that test
// would be classed by its collection.
KindSource TOraServer::GetKindSource(const TMetaObject& object) const
{
    if (dynamic_cast<const TMetaReport*>(&object))
        return KindSource::Report;
    // All constraints share one collection, and only their details, loaded on first use, tell them apart.
    if (dynamic_cast<const TOraConstraintBase*>(&object))
        return KindSource::Constraint;
    if (dynamic_cast<const TOraCollectionItemBase*>(&object))
        return KindSource::Collection;
    if (dynamic_cast<const TOraDatabase*>(&object))
        return KindSource::Database;
    return KindSource::Nothing;
}

// The static casts rely on source being what GetKindSource returned for this same object; any
// other value would read the object as a type it is not.
ObjectKind TOraServer::GetObjectKind(const TMetaObject& object, KindSource source) const
{
    switch (source) {
    case KindSource::Report:
        return static_cast<ObjectKind>(static_cast<const TMetaReport&>(object).Type.Get());
    case KindSource::Constraint:
        // Asking for the type may load the constraint's details, which a const object does not
        // permit, hence the const_cast.
        return KindOfConstraint(
            const_cast<TOraConstraintBase&>(static_cast<const TOraConstraintBase&>(object)).GetConstraintType());
    case KindSource::Collection:
        return CollectionKindToObjectKind(static_cast<const TOraCollectionItemBase&>(object).GetKind().Collection);
    case KindSource::Database:
        // The answer changes as the connection opens and closes. A caller may keep the source of a
        // database object, but not its kind.
        return static_cast<const TOraDatabase&>(object).IsConnected() ? ConnectedDatabase : DisconnectedDatabase;
    case KindSource::Nothing:
        break;
    }
    return Unknown;
}

} // namespace quillon
