#include "editors/framework/action_captions.h"

#include "foundation/localized_text.h"

#include <algorithm>
#include <optional>

namespace quillon {
namespace {

using K = ObjectKind;
using A = ObjectAction;

enum Wording : unsigned {
    Edits = 1, ///< New, Edit and Drop
    Renames = 2,
    Removes = 4,
    Grants = 8,
    NewAsks = 16,    ///< "New" ends in dots
    QuotesName = 32, ///< the name brings its quotation marks into the texts of Edit and Drop
    Plain = Edits | Renames | Removes,
    Granted = Plain | Grants,
    Classic = Granted | NewAsks | QuotesName,
};

struct TKindWording {
    ObjectKind Kind;
    const char* Word;
    unsigned Has;
    const char* Stem = nullptr; ///< of the identifiers, where it is not the word without blanks
};

constexpr TKindWording Wordings[]{
    {K::Table, "Table", Classic},
    {K::Field, "Field", Classic & ~Grants},
    {K::Index, "Index", Plain},
    {K::Key, "Primary/Unique Key", Plain, "Key"},
    {K::ForeignKey, "Foreign Key", Plain},
    {K::FavoriteFolder, "Folder", Removes},
    {K::UserItem, "User Item", Removes},
    {K::User, "User", Plain},
    {K::Procedure, "Procedure", Classic},
    {K::Function, "Function", Classic},
    {K::View, "View", Classic},
    {K::Report, "Report", Plain | NewAsks},
    {K::Role, "Role", Plain},
    {K::Operator, "Operator", Granted},
    {K::Sequence, "Sequence", Granted},
    {K::Trigger, "Trigger", Plain},
    {K::Check, "Check", Plain},
    {K::Schema, "Schema", Renames},
    {K::Tablespace, "Tablespace", Plain},
    {K::Library, "Library", Granted},
    {K::Synonym, "Synonym", Plain},
    {K::DatabaseTrigger, "Database Trigger", Plain, "DatabaseAndSchemaTrigger"},
    {K::Package, "Package", Granted},
    {K::PackageBody, "Package Body", Plain},
    {K::Cluster, "Cluster", Plain},
    {K::MaterializedView, "Materialized View", Granted},
    {K::MaterializedViewLog, "Materialized View Log", Plain},
    {K::DatabaseLink, "Database Link", Plain},
    {K::ObjectTypeBody, "Object Type Body", Plain},
    {K::ArrayType, "Array Type", Granted},
    {K::Directory, "Directory", Granted},
    {K::JavaSource, "Java Source", Plain},
    {K::JavaClass, "Java Class", Plain},
    {K::JavaResource, "Java Resource", Plain},
    {K::IndexType, "Index Type", Granted},
    {K::Dimension, "Dimension", Plain},
    {K::Context, "Context", Plain},
    {K::Profile, "Profile", Plain},
    {K::RollbackSegment, "Rollback Segment", Plain},
    {K::RedoLogGroup, "Redo Log Group", Plain},
    {K::ConsumerGroup, "Consumer Group", Plain},
    {K::ResourcePlan, "Resource Plan", Plain},
    {K::ObjectType, "Object Type", Granted},
    {K::Queue, "Queue", Edits | Renames},
    {K::QueueTable, "Queue Table", Edits | Renames},
    {K::SchedulerSchedule, "Scheduler Schedule", Edits | Renames},
    {K::SchedulerProgram, "Scheduler Program", Edits | Renames},
    {K::SchedulerChain, "Scheduler Chain", Edits | Renames},
    {K::SchedulerJobClass, "Scheduler Job Class", Edits | Renames},
    {K::SchedulerJob, "Scheduler Job", Edits | Renames},
    {K::SchedulerWindow, "Scheduler Window", Edits | Renames},
    {K::SchedulerWindowGroup, "Scheduler Window Group", Edits | Renames},
};

struct TIrregularCaption {
    ObjectAction Action;
    ObjectKind Kind;
    const char* Identifier;
    const char* Text;
};

constexpr TIrregularCaption Irregulars[]{
    {A::New, K::View, "sNewViewCmd", "New View..."},
    {A::Edit, K::Field, "sEditField", "Edit Field %s..."},
    {A::Drop, K::Report, "sDropReport", "Drop Report \"%s\"..."},
    {A::Rename, K::Key, "sRenameKey", "Rename Key \"%s\"..."},
    {A::Rename, K::DatabaseTrigger, "sRenameSchemaTrigger", "Rename Schema Trigger \"%s\"..."},
    {A::Rename, K::SchedulerChain, "sRenameSchedulerJob", "Rename Scheduler Job \"%s\"..."},
    {A::Rename, K::SchedulerJobClass, "sRenameSchedulerJob", "Rename Scheduler Job \"%s\"..."},
    {A::Rename, K::Queue, "sRenameQueue", "Rename Queue \"%s\""},
    {A::Rename, K::QueueTable, "sRenameQueueTable", "Rename Queue Table \"%s\""},
    {A::Grants, K::Table, "sGrantsForTable", "Grants for Table '%s'"},
};

struct TActionWording {
    ObjectAction Action;
    const char* Word;
    Wording Needs;
    const char* Ending;
    const char* FallbackIdentifier;
    const char* Fallback;
};

constexpr TActionWording ActionWordings[]{
    {A::New, "New", Edits, "", "sNewObject", "New Object"},
    {A::Edit, "Edit", Edits, " \"%s\"", "sEditObject", "Edit Object"},
    {A::Drop, "Drop", Edits, " \"%s\"", "sDropObject", "Drop Object"},
    {A::Rename, "Rename", Renames, " \"%s\"...", "sRenameObject", "Rename Object..."},
    {A::Remove, "Remove", Removes, " \"%s\"", "sRemoveObject", "Remove Object"},
    {A::Grants, "Grants for", Grants, " \"%s\"", "sGrants", "Grants..."},
};

QString BuildCaption(const TActionWording& verb, const TKindWording& noun, const QString& name)
{
    const bool quoted = ((noun.Has & QuotesName) && (verb.Action == A::Edit || verb.Action == A::Drop))
                        || (verb.Action == A::Grants && noun.Kind == K::Table);
    const char* ending = quoted ? " %s" : verb.Action == A::New && (noun.Has & NewAsks) ? "..." : verb.Ending;
    QString identifier = Format("s%s%s", verb.Word, noun.Stem ? noun.Stem : noun.Word).remove(' ');
    QString text = Format("%s %s%s", verb.Word, noun.Word, ending);
    for (const TIrregularCaption& irregular : Irregulars) {
        if (irregular.Action == verb.Action && irregular.Kind == noun.Kind) {
            identifier = irregular.Identifier;
            text = irregular.Text;
        }
    }
    return FormatLocalizedText(identifier, text, quoted ? '"' + name + '"' : name);
}

QString PropertiesCaption(ObjectKind kind)
{
    if (kind == K::ConnectedDatabase || kind == K::DisconnectedDatabase)
        return GetLocalizedText("sDatabaseProps", "Database Properties...");
    return kind == K::Table ? GetLocalizedText("sTableProps", "Table Properties")
                            : GetLocalizedText("sObjectProps", "Object Properties...");
}

struct TSubObjectWording {
    CollectionKind Kind;
    const char* Plural;
    const char* PluralStem;
    const char* Switchable; ///< null where the kind cannot be disabled
};

const TSubObjectWording* FindSubObjectWording(CollectionKind kind)
{
    static constexpr TSubObjectWording Rows[]{
        {CollectionKind::Indexes, "indices", "Indices", nullptr},
        {CollectionKind::Fields, "fields", "Fields", nullptr},
        {CollectionKind::ForeignKeys, "foreign keys", "ForeignKeys", "Foreign Key"},
        {CollectionKind::Triggers, "triggers", "Triggers", "Trigger"},
        {CollectionKind::Checks, "checks", "Checks", "Check"},
        {CollectionKind::Keys, "primary/unique keys", "Keys", "Key"},
        {CollectionKind::UniqueKeys, "primary/unique keys", "Keys", "Key"},
    };
    const auto row = std::ranges::find(Rows, kind, &TSubObjectWording::Kind);
    return row == std::end(Rows) ? nullptr : row;
}

} // namespace

QString GetObjectActionCaption(ObjectAction action, ObjectKind kind, const QString& name)
{
    if (action == A::Properties)
        return PropertiesCaption(kind);
    if (action == A::Duplicate)
        return FormatLocalizedText("sDuplObjectFmt", "Duplicate %s...",
                                   GetKindSingularCaption(kind) + (name.isEmpty() ? "" : " '" + name + "'"));
    const auto verb = std::ranges::find(ActionWordings, action, &TActionWording::Action);
    if (verb == std::end(ActionWordings))
        return {};
    const ObjectKind named = kind == K::UniqueKey ? K::Key : IsReportKind(kind) ? K::Report : kind;
    const auto noun = std::ranges::find(Wordings, named, &TKindWording::Kind);
    if (noun == std::end(Wordings) || !(noun->Has & verb->Needs))
        return GetLocalizedText(verb->FallbackIdentifier, verb->Fallback);
    return BuildCaption(*verb, *noun, name);
}

QString GetSubObjectDescriptionCaption(CollectionKind kind, const QString& name)
{
    return kind == CollectionKind::Fields ? FormatLocalizedText("sFieldDesc", "Field Description \"%s\"", name)
                                          : QString();
}

QString GetExportSubObjectsCaption(CollectionKind kind, const QString& ownerName)
{
    const TSubObjectWording* row = FindSubObjectWording(kind);
    if (!row)
        return {};
    return FormatLocalizedText(Format("sExport%sFrom", row->PluralStem), Format("Export %s from \"%%s\"", row->Plural),
                               ownerName);
}

QString GetEnableDisableCaption(CollectionKind kind, const QString& name, bool enable)
{
    const TSubObjectWording* row = FindSubObjectWording(kind);
    if (!row || !row->Switchable)
        return {};
    const QString words = Format("%s %s", enable ? "Enable" : "Disable", row->Switchable);
    return FormatLocalizedText('s' + QString(words).remove(' '), words + " \"%s\"", name);
}

} // namespace quillon
