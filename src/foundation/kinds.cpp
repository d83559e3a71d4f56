/*
 * One constant table ties object kinds to their folders, captions, storage names and traits.
 * RowOfKindOrFolder indexes it by kind and by folder; RowOfKind narrows a hit to the kind itself,
 * and FindKindInfo widens the search to kinds that share the row of their collection. Trait tests
 * use the narrow lookup and captions the wide one, so TablesFolder has a caption but no traits.
 * Queries by collection kind first map it to a representative object kind. The menu image
 * functions use no row: they compute an index from the kind code, apart from a short list of
 * exceptions.
 */
#include "foundation/kinds.h"

#include "foundation/localized_text.h"

#include <unordered_map>

namespace quillon {
namespace {

using K = ObjectKind;
using enum TKindInfo::Trait;

// Where several kinds share a folder, the first stands for it.
// clang-format off
constexpr TKindInfo Kinds[] = {
    {K::Table, K::TablesFolder, "Table", "Tables", "Tables", Listed | InSchema | Grants},
    {K::View, K::ViewsFolder, "View", "Views", "Views", Listed | InSchema | Grants},
    {K::Procedure, K::ProceduresFolder, "Procedure", "Procedures", "Procedures", Listed | InSchema | Grants},
    {K::Function, K::FunctionsFolder, "Function", "Functions", "Functions", Listed | InSchema | Grants},
    {K::Field, K::FieldsFolder, "Field", "Fields", "", SubObject},
    {K::Index, K::IndexesFolder, "Index", "Indices", "Indexes", Listed | InSchema | SubObject},
    {K::Key, K::KeysFolder, "Key", "Keys", "Keys", InSchema | SubObject},
    {K::UniqueKey, K::UniqueKeysFolder, "Key", "Keys", "", SubObject},
    {K::ForeignKey, K::ForeignKeysFolder, "Foreign Key", "Foreign Keys", "ForeignKeys", InSchema | SubObject},
    {K::Check, K::ChecksFolder, "Check", "Checks", "Checks", InSchema | SubObject},
    {K::Trigger, K::TriggersFolder, "Trigger", "Triggers", "Triggers", Listed | InSchema | SubObject},
    {K::DatabaseTrigger, K::DatabaseTriggersFolder, "DB or Schema Trigger", "DB and Schema Triggers",
     "DatabaseAndSchemaTriggers", Listed | InSchema},
    {K::Package, K::PackagesFolder, "Package", "Packages", "Packages", Listed | InSchema | Grants},
    {K::PackageBody, K::PackageBodiesFolder, "Package Body", "Package Bodies", "PackageBodies", Listed | InSchema},
    {K::PackageProcedure, K::PackageProceduresFolder, "Procedure", "Procedures", "", SubObject},
    {K::PackageFunction, K::PackageFunctionsFolder, "Function", "Functions", "", SubObject},
    {K::Sequence, K::SequencesFolder, "Sequence", "Sequences",
     "Sequences", Listed | InSchema | Grants | NoDependencies},
    {K::Cluster, K::ClustersFolder, "Cluster", "Clusters", "Clusters", Listed | InSchema},
    {K::MaterializedView, K::MaterializedViewsFolder, "Materialized View", "Materialized Views",
     "MaterializedViews", Listed | InSchema | Grants},
    {K::MaterializedViewLog, K::MaterializedViewLogsFolder, "Materialized View Log", "Materialized View Logs",
     "MaterializedViewLogs", Listed | InSchema},
    {K::Synonym, K::SynonymsFolder, "Synonym", "Synonyms", "Synonyms", Listed | InSchema},
    {K::DatabaseLink, K::DatabaseLinksFolder, "Database Link", "Database Links",
     "DatabaseLinks", Listed | InSchema | NoDependencies},
    {K::ObjectType, K::ObjectTypesFolder, "Object Type", "Object Types", "ObjectTypes", Listed | InSchema | Grants},
    {K::ObjectTypeBody, K::ObjectTypeBodiesFolder, "Object Type Body", "Object Type Bodies",
     "ObjectTypeBodies", Listed | InSchema},
    {K::ArrayType, K::ArrayTypesFolder, "Array Type", "Array Types", "ArrayTypes", Listed | InSchema | Grants},
    {K::Library, K::LibrariesFolder, "Library", "Libraries", "Libraries", Listed | InSchema | Grants},
    {K::JavaSource, K::JavaSourcesFolder, "Java Source", "Java Sources",
     "JavaSources", Listed | InSchema | NoDependencies},
    {K::JavaClass, K::JavaClassesFolder, "Java Class", "Java Classes", "JavaClasses", Listed | InSchema},
    {K::JavaResource, K::JavaResourcesFolder, "Java Resource", "Java Resources",
     "JavaResources", Listed | InSchema | NoDependencies},
    {K::IndexType, K::IndexTypesFolder, "Index Type", "Index Types", "IndexTypes", Listed | InSchema | Grants},
    {K::Operator, K::OperatorsFolder, "Operator", "Operators", "Operators", Listed | InSchema | Grants},
    {K::Dimension, K::DimensionsFolder, "Dimension", "Dimensions", "Dimensions", Listed | InSchema},
    {K::Schema, K::SchemasFolder, "Schema", "Schemas", "Schemas", Listed},
    {K::Context, K::ContextsFolder, "Context", "Contexts", "Contexts", Listed},
    {K::User, K::UsersFolder, "User", "Users", "Users", Listed},
    {K::Role, K::RolesFolder, "Role", "Roles", "Roles", Listed},
    {K::Profile, K::ProfilesFolder, "Profile", "Profiles", "Profiles", Listed | NoDependencies},
    {K::ConsumerGroup, K::ConsumerGroupsFolder, "Consumer Group", "Consumer Groups",
     "ConsumerGroup", Listed | NoDependencies},
    {K::ResourcePlan, K::ResourcePlansFolder, "Resource Plan", "Resource Plans",
     "ResourcePlan", Listed | NoDependencies},
    {K::Directory, K::DirectoriesFolder, "Directory", "Directories", "Directories", Listed | Grants | NoDependencies},
    {K::Tablespace, K::TablespacesFolder, "Tablespace", "Tablespaces", "Tablespaces", Listed},
    {K::RollbackSegment, K::RollbackSegmentsFolder, "Rollback Segment", "Rollback Segments",
     "RollbackSegments", Listed | NoDependencies},
    {K::RedoLogGroup, K::RedoLogGroupsFolder, "Redo Log Group", "Redo Log Groups",
     "RedoLogGroups", Listed | NoDependencies},
    {K::Queue, K::QueuesFolder, "Queue", "Queues", "Queue", Listed | InSchema},
    {K::QueueTable, K::QueueTablesFolder, "Queue Table", "Queue Tables", "QueueTable", Listed | InSchema},
    {K::SchedulerSchedule, K::SchedulerSchedulesFolder, "Scheduler Schedule", "Scheduler Schedules",
     "SchedulerSchedule", Listed},
    {K::SchedulerProgram, K::SchedulerProgramsFolder, "Scheduler Program", "Scheduler Programs",
     "SchedulerProgram", Listed},
    {K::SchedulerChain, K::SchedulerChainsFolder, "Scheduler Chain", "Scheduler Chains", "SchedulerChain", Listed},
    {K::SchedulerJobClass, K::SchedulerJobClassesFolder, "Scheduler Job Class", "Scheduler Job Classes",
     "SchedulerJobClass", Listed},
    {K::SchedulerJob, K::SchedulerJobsFolder, "Scheduler Job", "Scheduler Jobs",
     "SchedulerJob", Listed | InSchema | SubObject},
    {K::SchedulerWindow, K::SchedulerWindowsFolder, "Scheduler Window", "Scheduler Windows",
     "SchedulerWindow", Listed | InSchema | SubObject},
    {K::SchedulerWindowGroup, K::SchedulerWindowGroupsFolder, "Scheduler Window Group", "Scheduler Window Groups",
     "SchedulerWindowGroup", Listed},

    {K::FileReport, K::ReportsFolder, "Report", "Reports", "Reports", Listed},
    {K::Report, K::ReportsFolder, "Report", "Reports", "", Listed},
    {K::DatabaseReport, K::ReportsFolder, "Report", "Reports", "", Listed},
    {K::OldFileReport, K::ReportsFolder, "Report", "Reports", "", Listed},
    {K::FavoriteObjects, K::FavoriteObjects, "Favorite Object", "Favorite Objects", "", Listed},
    {K::FavoriteFolder, K::None, "Folder", "Folders", "", 0},
    {K::FavoriteQuery, K::FavoriteQueriesFolder, "Favorite Query", "Favorite Queries", "", Listed},
    {K::DatabaseFavoriteQuery, K::FavoriteQueriesFolder, "Favorite Query", "Favorite Queries", "", Listed},
    {K::LocalScript, K::LocalScriptsFolder, "Local Script", "Local Scripts", "", Listed},
    {K::SharedScript, K::SharedScriptsFolder, "Shared Script", "Shared Scripts", "", Listed},
    {K::UnavailableSharedScript, K::SharedScriptsFolder, "Shared Script", "Shared Scripts", "", Listed},

    {K::ConnectedDatabase, K::None, "Database", "Databases", "Databases", 0},
    {K::ConnectedHost, K::None, "Host", "Hosts", "", 0},
    {K::DatabaseGroup, K::None, "Database Group", "Database Groups", "", 0},
    {K::ConnectedProject, K::None, "Project", "Projects", "", 0},

    {K::Argument, K::None, "Argument", "Arguments", "", 0},
    {K::Variable, K::None, "Variable", "Variables", "", 0},
    {K::SqlKeyword, K::None, "SQL Keyword", "SQL Keywords", "", 0},
    {K::SqlFunction, K::None, "SQL Function", "SQL Functions", "", 0},
    {K::TableField, K::None, "Field", "Fields", "", 0},
    {K::Alias, K::None, "Alias", "Aliases", "", 0},

    {K::SqlEditor, K::None, "SQL Editor", "SQL Editors", "SQLEditor", 0},
    {K::SqlScript, K::None, "SQL Script", "SQL Scripts", "SQLScript", 0},
    {K::QueryBuilder, K::None, "Query", "Queries", "SQLBuilder", 0},
    {K::Designer, K::None, "Diagram", "Diagrams", "VisualDD", 0},
    {K::ConfigFile, K::None, "File", "Files", "", 0},
    {K::TnsEditor, K::None, "Object", "Objects", "", 0},
    {K::SqlNetEditor, K::None, "Object", "Objects", "", 0},
    {K::KeshDirect, K::None, "Object", "Objects", "KeshDirect", 0},
    {K::RecompileInvalids, K::None, "Object", "Objects", "RecompileInvalids", 0},
    {K::ReportDesigner, K::None, "Report", "Reports", "ReportDesigner", 0},
    {K::ReportViewer, K::None, "Report", "Reports", "ReportViewer", 0},
};
// clang-format on

// The kind images follow the command images of the menu list, four to a kind, but for those with a place of their own.
constexpr int FirstKindImage = 1000;
// Must equal the number of KindAction values, which run from 0 to 3. With a fifth action, value 4
// for Table would give 1000 + 2 * 4 + 4 = 1012, the Show image of code 3.
constexpr int ActionsPerKind = 4;
// Read in both directions, and for Show only. The images here must differ from each other and stay
// below FirstKindImage, or the reverse lookup would take a computed image for a placed one.
constexpr std::pair<ObjectKind, int> PlacedImages[] = {
    {K::Table, 13}, {K::View, 144}, {K::FileReport, 158}, {K::Queue, 525}, {K::QueueTable, 678}};

// Accepts a kind or a folder code, so a caller that needs to know which of the two matched must
// compare the row's Kind or Folder with its argument.
const TKindInfo* RowOfKindOrFolder(ObjectKind kind)
{
    // Built on the first call and only read afterwards; C++ guarantees that concurrent first calls
    // initialize it once. The pointers stay valid because Kinds has static storage.
    static const auto rows = [] {
        std::unordered_map<ObjectKind, const TKindInfo*> result;
        for (const TKindInfo& info : Kinds) {
            // emplace keeps an entry that is already there, so row order decides who stands for a
            // shared folder: ReportsFolder leads to FileReport, because that row comes before
            // Report, DatabaseReport and OldFileReport.
            result.emplace(info.Kind, &info);
            // Without this test None itself would become a key, and a lookup of None would return
            // the FavoriteFolder row, the first one with no folder.
            if (info.Folder != K::None)
                result.emplace(info.Folder, &info);
        }
        return result;
    }();
    const auto found = rows.find(kind);
    return found == rows.end() ? nullptr : found->second;
}

// Rejects a row that was reached through its folder: TablesFolder finds the Table row, but its
// Kind is Table, so the result is null.
const TKindInfo* RowOfKind(ObjectKind kind)
{
    const TKindInfo* info = RowOfKindOrFolder(kind);
    return info && info->Kind == kind ? info : nullptr;
}

// False for a kind without a row and for a folder code, so a negated test is true for both.
bool HasTrait(ObjectKind kind, TKindInfo::Trait trait)
{
    const TKindInfo* info = RowOfKind(kind);
    return info && info->Has(trait);
}

// Turns "Materialized View Logs" into "MaterializedViewLogs". Text identifiers and settings names
// are both derived this way, so rewording a caption in the table also changes the keys under which
// texts and settings are found.
QString WithoutBlanks(const char* caption)
{
    return QString::fromLatin1(caption).remove(u' ');
}

// The identifier is the caption without blanks behind an "s", as in "sForeignKey" for "Foreign
// Key"; the English caption serves as the default text. Kinds with equal captions, such as Key and
// UniqueKey, therefore share one translation.
QString Localized(const char* caption)
{
    return GetLocalizedText(u's' + WithoutBlanks(caption), QString::fromLatin1(caption));
}

} // namespace

// The span views the static table itself, in row order, and stays valid for the whole run. A
// folder can turn up in several rows, so a caller that collects folders has to expect repeats.
std::span<const TKindInfo> AllKinds()
{
    return Kinds;
}

// The direct lookup comes first, so a kind with its own row never takes that of its collection's
// representative. A collection without a representative maps to Unknown, which has no row, and the
// result is then null.
const TKindInfo* FindKindInfo(ObjectKind kind)
{
    if (const TKindInfo* info = RowOfKindOrFolder(kind))
        return info;
    // The states of a database or host and the alternative pictures of an object share the row of their collection.
    return RowOfKind(kind == K::DisconnectedProject ? K::ConnectedProject
                                                    : CollectionKindToObjectKind(ObjectKindToCollectionKind(kind)));
}

// Goes by way of the representative kind: Tables becomes Table and then TablesFolder. The result
// is None if that kind has no row or its row names no folder.
ObjectKind CollectionKindToFolderKind(CollectionKind kind)
{
    return ObjectKindTreeImageIndex(CollectionKindToObjectKind(kind));
}

// Takes a kind, not a folder: Table gives TablesFolder, while TablesFolder gives None.
// FavoriteObjects is its own folder and returns itself.
ObjectKind ObjectKindTreeImageIndex(ObjectKind kind)
{
    const TKindInfo* info = RowOfKind(kind);
    return info ? info->Folder : K::None;
}

// The comparison with Folder turns away plain kinds, since the lookup finds those too: Table
// reaches its row, but the folder there is TablesFolder, so the result is None. A shared folder
// gives only its first kind, so mapping Report to its folder and back ends at FileReport.
ObjectKind ObjectKindFromTreeImageIndex(ObjectKind folder)
{
    const TKindInfo* info = RowOfKindOrFolder(folder);
    return info && info->Folder == folder ? info->Kind : K::None;
}

bool IsDBHostKind(ObjectKind kind)
{
    return kind == K::DatabaseGroup || ObjectKindToCollectionKind(kind) == CollectionKind::Hosts;
}

// Asks the collection map rather than listing the states of a database here, so a new state has to
// be added to that map to count.
bool IsTopCollectionKind(ObjectKind kind)
{
    return ObjectKindToCollectionKind(kind) == CollectionKind::Databases;
}

bool IsReportKind(ObjectKind kind)
{
    return ObjectKindToCollectionKind(kind) == CollectionKind::Reports;
}

// Sets A and Listed overlap: Index, Trigger and SchedulerJob carry both traits, while Field has
// SubObject alone.
bool IsKindOfSetA(ObjectKind kind)
{
    return HasTrait(kind, SubObject);
}

// Tests Listed alone. Field, Key and Check are in set A but not Listed, so they yield false; Index
// yields true.
bool IsKindOfSetAOrB(ObjectKind kind)
{
    return HasTrait(kind, Listed);
}

// Takes a folder and judges it by the kind that stands for it: TablesFolder is true through Table,
// KeysFolder false because Key is not Listed. A plain kind maps to None and yields false.
bool IsKindOfSetC(ObjectKind kind)
{
    return HasTrait(ObjectKindFromTreeImageIndex(kind), Listed);
}

// IndexesFolder is in this set and in set C, because Index has both traits, so the two sets must
// not be treated as exclusive.
bool IsKindOfSetD(ObjectKind kind)
{
    // Unique keys are listed in the folder of the primary key.
    return kind != K::UniqueKeysFolder && HasTrait(ObjectKindFromTreeImageIndex(kind), SubObject);
}

// UniqueKeysFolder fails both tests: UniqueKey is not Listed, and set D excludes the folder by
// name.
bool IsKindOfSetCOrD(ObjectKind kind)
{
    return IsKindOfSetC(kind) || IsKindOfSetD(kind);
}

// Goes by the trait of the exact kind: Key has it, while Field and UniqueKey do not, although
// their parent may have an owner.
bool IsSchemaObjectKind(ObjectKind kind)
{
    return HasTrait(kind, InSchema);
}

bool KindHasGrants(ObjectKind kind)
{
    return HasTrait(kind, Grants);
}

// The trait marks the exceptions, so a kind without a row, or a folder code, counts as having
// dependencies.
bool KindHasDependencies(ObjectKind kind)
{
    return !HasTrait(kind, NoDependencies);
}

// The wide lookup lets a folder or another state of a node use the caption of its row;
// ReportsFolder gives the caption of FileReport.
QString GetKindSingularCaption(ObjectKind kind)
{
    const TKindInfo* info = FindKindInfo(kind);
    return info ? Localized(info->Singular) : QString();
}

QString GetKindCaption(ObjectKind kind)
{
    const TKindInfo* info = FindKindInfo(kind);
    return info ? Localized(info->Plural) : QString();
}

// A collection without a representative kind arrives as Unknown, has no row and gives an empty
// caption.
QString GetObjectTypeCaption(CollectionKind kind)
{
    return GetKindSingularCaption(CollectionKindToObjectKind(kind));
}

QString GetObjectTypePluralCaption(CollectionKind kind)
{
    return GetKindCaption(CollectionKindToObjectKind(kind));
}

// Built from the untranslated plural, so the name does not vary with the language. Kinds with the
// same plural share it: Field and TableField both give "Fields".
QString GetKindSettingsName(ObjectKind kind)
{
    const TKindInfo* info = FindKindInfo(kind);
    return info ? WithoutBlanks(info->Plural) : QString();
}

// Reads StorageName, which is not derived from the captions: Index is stored as "Indexes" here but
// as "Indices" by GetKindSettingsName. The two names are not interchangeable.
QString GetKindStorageFolder(CollectionKind kind)
{
    const TKindInfo* info = RowOfKind(CollectionKindToObjectKind(kind));
    return info ? QString::fromLatin1(info->StorageName) : QString();
}

// Table gives 13 for Show but 1000 + 2 * 4 + 1 = 1009 for New, because only Show consults the
// placed images.
int ObjectKindImageIndex(ObjectKind kind, KindAction action)
{
    if (KindCode(kind) < 0)
        return -1;
    if (action == KindAction::Show)
        for (const auto& [placed, image] : PlacedImages)
            if (placed == kind)
                return image;
    return FirstKindImage + KindCode(kind) * ActionsPerKind + static_cast<int>(action);
}

// Reverses ObjectKindImageIndex: 1009 has offset 9, so 9 / 4 = 2 is Table and 9 % 4 = 1 is New.
// The code may be one without a name in ObjectKind, since only its range is checked.
std::optional<TKindImage> KindImageOfMenuImageIndex(int imageIndex)
{
    // Placed images lie below FirstKindImage, so the range check further down would reject them if
    // they were not matched here.
    for (const auto& [kind, image] : PlacedImages)
        if (image == imageIndex)
            return TKindImage{kind, KindAction::Show};
    const int offset = imageIndex - FirstKindImage;
    // The sign must be tested by itself, because division truncates toward zero: image 997 has
    // offset -3, and -3 / 4 is 0, a valid kind code. The last image accepted is 5003, Drop for
    // Database.
    if (offset < 0 || offset / ActionsPerKind > KindCode(K::Database))
        return std::nullopt;
    return TKindImage{static_cast<ObjectKind>(offset / ActionsPerKind),
                      static_cast<KindAction>(offset % ActionsPerKind)};
}

// Drops the action, so 1008 to 1011 all give Table, as does its placed image 13.
ObjectKind ObjectKindFromMenuImageIndex(int imageIndex)
{
    const auto image = KindImageOfMenuImageIndex(imageIndex);
    return image ? image->Kind : K::None;
}

} // namespace quillon
