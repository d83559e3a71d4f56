/*
 * Turns an object kind into the name of a picture, and that name with a badge into an icon. Both
 * forms of KindIcon pick a badge and go through BadgedIcon, which turns negative kinds away, asks
 * KindIconName for the name and leaves drawing and caching to Icon. KindIconName tries the picture
 * table with the kind, then with its base kind, then with the kind read as a folder's image index,
 * and ends with a neutral picture. The table is the only state, filled once.
 */
#include "controls/icons.h"

#include <unordered_map>

namespace quillon {
namespace {

/// Null for a kind without a picture of its own.
const char* OwnPicture(ObjectKind kind)
{
    // Built at the first call and kept; the values are string literals, so the pointers handed out
    // stay valid. Each value is a name for Icon, which draws the parts after a '+' over the first
    // one: as a badge where a picture "badge-<part>" exists, or else as a whole picture at 0.7 of
    // the side in the lower right corner. At side 20, "db-folder+db-script" is a folder with a
    // script of 14 by 14 at (6, 6). Icon asserts when a part has no picture.
    static const std::unordered_map<ObjectKind, const char*> pictures{
        {ObjectKind::ConnectedDatabase, "db-database"},
        {ObjectKind::Database, "db-database"},
        {ObjectKind::DisconnectedDatabase, "db-database-off"},
        {ObjectKind::SpecialDatabase, "db-database-special"},
        {ObjectKind::ConnectedSshDatabase, "db-database+db-privilege"},
        {ObjectKind::DisconnectedSshDatabase, "db-database-off+db-privilege"},
        {ObjectKind::ConnectedHost, "db-host"},
        {ObjectKind::DisconnectedHost, "db-host-off"},
        {ObjectKind::SpecialHost, "db-host-special"},
        {ObjectKind::DatabaseGroup, "db-database-group"},
        {ObjectKind::ConnectedProject, "db-project"},
        {ObjectKind::DisconnectedProject, "db-project+disabled"},
        {ObjectKind::Table, "db-table"},
        {ObjectKind::Field, "db-column"},
        {ObjectKind::TableField, "db-column"},
        {ObjectKind::Index, "db-index"},
        {ObjectKind::Key, "db-key"},
        {ObjectKind::UniqueKey, "db-unique-key"},
        {ObjectKind::ForeignKey, "db-foreign-key"},
        {ObjectKind::Check, "db-check"},
        {ObjectKind::Trigger, "db-trigger"},
        {ObjectKind::DatabaseTrigger, "db-schema-trigger"},
        {ObjectKind::View, "db-view"},
        {ObjectKind::MaterializedView, "db-materialized-view"},
        {ObjectKind::MaterializedViewLog, "db-materialized-view-log"},
        {ObjectKind::Procedure, "db-procedure"},
        {ObjectKind::PackageProcedure, "db-procedure"},
        {ObjectKind::Function, "db-function"},
        {ObjectKind::PackageFunction, "db-function"},
        {ObjectKind::SqlFunction, "db-function"},
        {ObjectKind::Argument, "db-parameter"},
        {ObjectKind::Variable, "db-parameter"},
        {ObjectKind::Package, "db-package"},
        {ObjectKind::PackageBody, "db-package-body"},
        {ObjectKind::Sequence, "db-sequence"},
        {ObjectKind::Synonym, "db-synonym"},
        {ObjectKind::Alias, "db-synonym"},
        {ObjectKind::Cluster, "db-cluster"},
        {ObjectKind::DatabaseLink, "db-link"},
        {ObjectKind::ObjectType, "db-type"},
        {ObjectKind::ObjectTypeBody, "db-type-body"},
        {ObjectKind::ArrayType, "db-array-type"},
        {ObjectKind::Library, "db-library"},
        {ObjectKind::JavaSource, "db-java-source"},
        {ObjectKind::JavaClass, "db-java-class"},
        {ObjectKind::JavaResource, "db-java-resource"},
        {ObjectKind::IndexType, "db-index-type"},
        {ObjectKind::Operator, "db-operator"},
        {ObjectKind::Dimension, "db-dimension"},
        {ObjectKind::Context, "db-context"},
        {ObjectKind::User, "db-user"},
        {ObjectKind::Schema, "db-schema"},
        {ObjectKind::Role, "db-role"},
        {ObjectKind::Profile, "db-profile"},
        {ObjectKind::ConsumerGroup, "db-consumer-group"},
        {ObjectKind::ResourcePlan, "db-resource-plan"},
        {ObjectKind::Directory, "db-directory"},
        {ObjectKind::Tablespace, "db-tablespace"},
        {ObjectKind::RollbackSegment, "db-rollback-segment"},
        {ObjectKind::RedoLogGroup, "db-redo-log"},
        {ObjectKind::Queue, "db-queue"},
        {ObjectKind::QueueTable, "db-queue-table"},
        {ObjectKind::SchedulerSchedule, "db-schedule"},
        {ObjectKind::SchedulerProgram, "db-program"},
        {ObjectKind::SchedulerChain, "db-chain"},
        {ObjectKind::SchedulerJobClass, "db-job-class"},
        {ObjectKind::SchedulerJob, "db-job"},
        {ObjectKind::SchedulerWindow, "db-window"},
        {ObjectKind::SchedulerWindowGroup, "db-window-group"},
        {ObjectKind::Report, "db-report"},
        {ObjectKind::DatabaseReport, "db-report"},
        {ObjectKind::FileReport, "db-report"},
        {ObjectKind::OldFileReport, "db-report"},
        {ObjectKind::FavoriteFolder, "db-folder"},
        {ObjectKind::FavoriteObjects, "db-favorite"},
        {ObjectKind::FavoriteQuery, "db-query"},
        {ObjectKind::DatabaseFavoriteQuery, "db-query+db-database"},
        {ObjectKind::LocalScript, "db-script"},
        {ObjectKind::SharedScript, "db-script-shared"},
        {ObjectKind::UnavailableSharedScript, "db-script-shared+warning"},
        {ObjectKind::FavoriteQueriesFolder, "db-folder+db-favorite"},
        {ObjectKind::LocalScriptsFolder, "db-folder+db-script"},
        {ObjectKind::SharedScriptsFolder, "db-folder+db-script-shared"},
        {ObjectKind::SqlKeyword, "code-context"},
        {ObjectKind::SqlEditor, "db-query"},
        {ObjectKind::SqlScript, "db-script+run"},
        {ObjectKind::QueryBuilder, "db-table+db-foreign-key"},
        {ObjectKind::SqlMonitor, "monitor"},
        {ObjectKind::GrantManager, "db-privilege"},
        {ObjectKind::PrintMetadata, "document-print"},
        {ObjectKind::Designer, "db-cluster+edit"},
        {ObjectKind::ToDo, "view-task"},
        {ObjectKind::ConfigFile, "db-parameter"},
        {ObjectKind::JobManager, "db-job"},
        {ObjectKind::TnsEditor, "db-link+edit"},
        {ObjectKind::SqlNetEditor, "db-link+db-program"},
        {ObjectKind::KeshDirect, "logo"},
        {ObjectKind::RecompileInvalids, "db-program+invalid"},
        {ObjectKind::ReportDesigner, "db-report+edit"},
        {ObjectKind::ReportViewer, "db-report"},
        {ObjectKind::DatabaseStatistics, "office-chart-bar"},
        {ObjectKind::Profiler, "chronometer"},
    };
    // A missing kind must give null and not some default name, since KindIconName goes on to its
    // next guess only on null.
    const auto found = pictures.find(kind);
    return found == pictures.end() ? nullptr : found->second;
}

// The sign is tested here although KindIconName tests it too: that returns an empty name for a
// negative kind, and with a badge added it would become "+new", which Icon does not take for an
// empty name.
QIcon BadgedIcon(ObjectKind kind, const char* badge)
{
    return KindCode(kind) < 0 ? QIcon() : Icon(KindIconName(kind) + badge);
}

} // namespace

QString KindIconName(ObjectKind kind)
{
    if (KindCode(kind) < 0)
        return {};
    // The kind itself comes first, so that an entry of its own wins over that of its base kind:
    // PackageFunction is found at once and its base kind is not looked up in the table.
    for (const ObjectKind candidate : {kind, BaseObjectKind(kind)}) {
        if (const char* picture = OwnPicture(candidate))
            return picture;
    }
    // Tried last, once the value has no picture as a kind: it is then read as the image index of a
    // folder, and the picture of what the folder holds goes into the corner. Where the content is
    // Table, the name is "db-folder+db-table".
    if (const char* content = OwnPicture(ObjectKindFromTreeImageIndex(kind)))
        return QString("db-folder+") + content;
    // A kind that is missing from the table ends here, so a new kind shows the neutral picture
    // until it gets an entry.
    return "db-object";
}

QIcon KindIcon(ObjectKind kind, KindAction action)
{
    // Indexed by the value of the action, so the order must follow KindAction, and a new action
    // needs an entry here.
    constexpr const char* Badges[] = {"", "+new", "+edit", "+drop"};
    return BadgedIcon(kind, Badges[int(action)]);
}

QIcon KindIcon(ObjectKind kind, IconOverlay overlay)
{
    // In the order of IconOverlay: Invalid is 1 and gives "+invalid", so a table comes out as
    // "db-table+invalid".
    constexpr const char* Badges[] = {"", "+invalid", "+disabled"};
    return BadgedIcon(kind, Badges[int(overlay)]);
}

} // namespace quillon
