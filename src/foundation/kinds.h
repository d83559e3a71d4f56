#pragma once

// The two code spaces that name what the application shows, and the maps between them. An object kind names an
// explorer node or an object; a collection kind names a collection of a database or a window. Both are stored in
// settings and templates, so their values never change. Codes without a name here occur only in stored data.

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace quillon {

/// What a node, descriptor or object is. The code is also the index of its picture in the tree image list.
enum class ObjectKind : std::int16_t {
    TabPlaceholder = -101,
    FolderDescriptor = -100,
    None = -1,
    Unknown = 19,

    ConnectedDatabase = 0,
    DisconnectedDatabase = 1,
    SpecialDatabase = 330,
    ConnectedSshDatabase = 424,
    DisconnectedSshDatabase = 425,
    Database = 1000,
    ConnectedHost = 11,
    DisconnectedHost = 121,
    SpecialHost = 329,
    DatabaseGroup = 185,
    ConnectedProject = 398,
    DisconnectedProject = 399,

    Table = 2,
    Field = 4,
    Index = 5,
    Key = 6,
    ForeignKey = 7,
    User = 10,
    UniqueKey = 22,
    Procedure = 26,
    Function = 27,
    View = 28,
    Role = 54,
    Operator = 57,
    Sequence = 59,
    Trigger = 60,
    Argument = 61,
    Check = 62,
    Schema = 63,
    Tablespace = 65,
    Library = 103,
    Synonym = 107,
    DatabaseTrigger = 139,
    Package = 140,
    PackageBody = 141,
    Cluster = 142,
    MaterializedView = 143,
    MaterializedViewLog = 144,
    DatabaseLink = 145,
    ObjectTypeBody = 146,
    ArrayType = 147,
    Directory = 148,
    JavaSource = 149,
    JavaClass = 150,
    JavaResource = 151,
    IndexType = 152,
    Dimension = 153,
    Context = 154,
    Profile = 155,
    RollbackSegment = 156,
    RedoLogGroup = 157,
    ConsumerGroup = 177,
    ResourcePlan = 179,
    ObjectType = 181,
    PackageProcedure = 244,
    PackageFunction = 245,
    Queue = 319,
    SchedulerSchedule = 349,
    SchedulerProgram = 350,
    SchedulerChain = 351,
    SchedulerJobClass = 352,
    SchedulerJob = 353,
    SchedulerWindow = 354,
    SchedulerWindowGroup = 355,
    QueueTable = 387,

    Report = 30,
    DatabaseReport = 31,
    FileReport = 32,
    OldFileReport = 33,

    FavoriteFolder = 8,
    UserItem = 9,
    FavoriteObjects = 29,
    FavoriteQuery = 187,
    DatabaseFavoriteQuery = 224,
    LocalScript = 375,
    SharedScript = 377,
    UnavailableSharedScript = 393,

    TablesFolder = 36,
    ViewsFolder = 37,
    ProceduresFolder = 38,
    FunctionsFolder = 39,
    ReportsFolder = 41,
    FieldsFolder = 43,
    IndexesFolder = 44,
    ForeignKeysFolder = 45,
    RolesFolder = 68,
    OperatorsFolder = 71,
    SequencesFolder = 73,
    TriggersFolder = 74,
    ChecksFolder = 76,
    SchemasFolder = 77,
    TablespacesFolder = 79,
    UsersFolder = 83,
    LibrariesFolder = 104,
    SynonymsFolder = 111,
    KeysFolder = 116,
    UniqueKeysFolder = 122,
    DatabaseTriggersFolder = 158,
    PackagesFolder = 159,
    PackageBodiesFolder = 160,
    ClustersFolder = 161,
    MaterializedViewsFolder = 162,
    MaterializedViewLogsFolder = 163,
    DatabaseLinksFolder = 164,
    ObjectTypeBodiesFolder = 165,
    ArrayTypesFolder = 166,
    DirectoriesFolder = 167,
    JavaSourcesFolder = 168,
    JavaClassesFolder = 169,
    JavaResourcesFolder = 170,
    IndexTypesFolder = 171,
    DimensionsFolder = 172,
    ContextsFolder = 173,
    ProfilesFolder = 174,
    RollbackSegmentsFolder = 175,
    RedoLogGroupsFolder = 176,
    ConsumerGroupsFolder = 178,
    ResourcePlansFolder = 180,
    ObjectTypesFolder = 182,
    FavoriteQueriesFolder = 186,
    PackageProceduresFolder = 242,
    PackageFunctionsFolder = 243,
    QueuesFolder = 320,
    SchedulerSchedulesFolder = 356,
    SchedulerProgramsFolder = 357,
    SchedulerChainsFolder = 358,
    SchedulerJobClassesFolder = 359,
    SchedulerJobsFolder = 360,
    SchedulerWindowsFolder = 361,
    SchedulerWindowGroupsFolder = 362,
    LocalScriptsFolder = 374,
    SharedScriptsFolder = 376,
    QueueTablesFolder = 388,

    // Entries of the code completion list.
    Variable = 128,
    SqlKeyword = 200,
    SqlFunction = 202,
    TableField = 203,
    Alias = 313,

    // Tool windows.
    QueryBuilder = 13,
    SqlMonitor = 14,
    GrantManager = 15,
    SqlScript = 16,
    SqlEditor = 18,
    PrintMetadata = 20,
    Designer = 24,
    ToDo = 80,
    ConfigFile = 90,
    JobManager = 95,
    TnsEditor = 183,
    SqlNetEditor = 184,
    KeshDirect = 214,
    RecompileInvalids = 369,
    ReportDesigner = 372,
    ReportViewer = 373,
    DatabaseStatistics = 419,
    Profiler = 420,
};

/// Which collection of a database holds an object; also the kind of a window.
enum class CollectionKind : std::int16_t {
    None = -1,
    Databases = 0,
    Tables = 1,
    Indexes = 3,
    Fields = 4,
    Users = 5,
    Hosts = 6,
    ForeignKeys = 7,
    Procedures = 8,
    Functions = 9,
    FavoriteObjects = 29,
    Views = 30,
    Reports = 31,
    Roles = 33,
    Operators = 36,
    Sequences = 38,
    Triggers = 39,
    Checks = 40,
    Schemas = 41,
    Tablespaces = 43,
    Keys = 50,
    Libraries = 60,
    Synonyms = 76,
    UniqueKeys = 81,
    DatabaseTriggers = 86,
    Packages = 87,
    PackageBodies = 88,
    Clusters = 89,
    MaterializedViews = 90,
    MaterializedViewLogs = 91,
    DatabaseLinks = 92,
    ObjectTypes = 93,
    ObjectTypeBodies = 94,
    ArrayTypes = 95,
    Directories = 96,
    JavaSources = 97,
    JavaClasses = 98,
    JavaResources = 99,
    IndexTypes = 100,
    Dimensions = 101,
    Contexts = 102,
    Profiles = 103,
    RollbackSegments = 104,
    RedoLogGroups = 105,
    ConsumerGroups = 106,
    ResourcePlans = 107,
    FavoriteQueries = 111,
    PackageProcedures = 143,
    PackageFunctions = 144,
    Queues = 149,
    SchedulerSchedules = 162,
    SchedulerPrograms = 163,
    SchedulerChains = 164,
    SchedulerJobClasses = 165,
    SchedulerJobs = 166,
    SchedulerWindows = 167,
    SchedulerWindowGroups = 168,
    LocalScripts = 170,
    QueueTables = 172,
    SharedScripts = 177,
    Projects = 178,

    // Windows that edit no object.
    SqlEditor = 10,
    SqlScript = 11,
    QueryBuilder = 12,
    SqlMonitor = 13,
    GrantManager = 16,
    Tools = 17,
    PrintMetadata = 18,
    Designer = 20,
    NewTable = 21,
    ToDo = 22,
    KeshDirect = 23,
    ConfigFile = 61,
    JobManager = 65,
    DatabaseAlerts = 84,
    TnsEditor = 108,
    SqlNetEditor = 109,
    DependencyTree = 46,
    ReportDesigner = 173,
    ReportViewer = 174,
    RecompileInvalids = 179,
    Profiler = 185,
    DatabaseStatistics = 186,
};

/// The stored number of a kind.
constexpr int KindCode(ObjectKind kind)
{
    return static_cast<int>(kind);
}

constexpr int KindCode(CollectionKind kind)
{
    return static_cast<int>(kind);
}

/// One row of the kind table.
struct TKindInfo {
    enum Trait : unsigned {
        SubObject = 1,      ///< belongs to a parent object (set A)
        Listed = 2,         ///< listed as an object of its own in a kind folder
        InSchema = 4,       ///< has an owner
        Grants = 8,         ///< carries object grants
        NoDependencies = 16 ///< has no dependency tree
    };

    ObjectKind Kind;
    ObjectKind Folder;
    const char* Singular;
    const char* Plural;
    const char* StorageName;
    unsigned Traits;

    bool Has(Trait trait) const { return (Traits & trait) != 0; }
};

std::span<const TKindInfo> AllKinds();
/// The row of an object kind, or of the kind that a folder holds; null for a kind without one.
const TKindInfo* FindKindInfo(ObjectKind kind);

// Maps between the code spaces.

/// The representative kind of a collection's objects; Unknown when it has none.
ObjectKind CollectionKindToObjectKind(CollectionKind kind);
/// The folder that shows a collection.
ObjectKind CollectionKindToFolderKind(CollectionKind kind);
CollectionKind ObjectKindToCollectionKind(ObjectKind kind);
/// The kind that an alternative kind is shown, opened and stored as.
ObjectKind BaseObjectKind(ObjectKind kind);
/// The folder that holds objects of a kind; None when there is none.
ObjectKind ObjectKindTreeImageIndex(ObjectKind kind);
/// The kind of the objects in a folder; None for a code that is no folder.
ObjectKind ObjectKindFromTreeImageIndex(ObjectKind folder);
ObjectKind ReportKindOrDefault(int reportType);
int ReportTypeOfKind(ObjectKind kind);

// Pages of the object selection dialogs; -1 stands for none.

int ObjectKindToSelectorIndex(ObjectKind kind);
int CollectionKindToSelectorIndex(CollectionKind kind);
CollectionKind SelectorIndexToCollectionKind(int index);

// Sets of kinds.

bool IsDBHostKind(ObjectKind kind);
/// A database node in any state.
bool IsTopCollectionKind(ObjectKind kind);
bool IsReportKind(ObjectKind kind);
/// Columns, indexes, keys, triggers and the other parts of a parent object.
bool IsKindOfSetA(ObjectKind kind);
/// The items that the explorer lists inside a kind folder.
bool IsKindOfSetAOrB(ObjectKind kind);
/// The folders that stand directly under a database or a schema.
bool IsKindOfSetC(ObjectKind kind);
/// The folders under an object.
bool IsKindOfSetD(ObjectKind kind);
bool IsKindOfSetCOrD(ObjectKind kind);
bool IsSchemaObjectKind(ObjectKind kind);
bool KindHasGrants(ObjectKind kind);
bool KindHasDependencies(ObjectKind kind);

// Captions are localized; a folder has those of its objects; a kind without a row has none.

QString GetKindSingularCaption(ObjectKind kind);
/// The plural caption.
QString GetKindCaption(ObjectKind kind);
QString GetObjectTypeCaption(CollectionKind kind);
QString GetObjectTypePluralCaption(CollectionKind kind);

// Names under which settings are stored; never localized.

/// "Tables", "Indices", "Fields": names stored column widths.
QString GetKindSettingsName(ObjectKind kind);
/// "Tables", "Indexes", "ReportViewer": the settings section of a window kind; empty when it has none.
QString GetKindStorageFolder(CollectionKind kind);

// Pictures of the menu image list.

enum class KindAction { Show = 0, New = 1, Edit = 2, Drop = 3 };

struct TKindImage {
    ObjectKind Kind;
    KindAction Action;
    bool operator==(const TKindImage&) const = default;
};

/// The menu image of an action on a kind; -1 for a negative kind.
int ObjectKindImageIndex(ObjectKind kind, KindAction action = KindAction::Show);
/// What a menu image shows; nothing for the image of a plain command.
std::optional<TKindImage> KindImageOfMenuImageIndex(int imageIndex);
ObjectKind ObjectKindFromMenuImageIndex(int imageIndex);

} // namespace quillon
