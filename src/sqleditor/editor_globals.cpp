/*
 * Holds the objects that the SQL editors share and connects them to the settings, the server and
 * the active database. The analyser and the key mapping are function-local statics that are set up
 * at the first call, so callers go through the accessors and need no start-up order. One table
 * ties command numbers to object kinds: it serves to register the completion commands with the key
 * mapping and to find the kind again when a command arrives.
 */
#include "sqleditor/editor_globals.h"

#include "server/class_factory.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "sqleditor/dialogs/key_templates_dialog.h"
#include "sqleditor/frames/host_frame.h"
#include "sqleditor/keys/key_mapping.h"

#include <QApplication>

namespace quillon {
namespace {

using enum ObjectKind;

// Each number occurs once, so the lookup is unambiguous. 1988 and 1963 have no entry.
constexpr std::pair<int, ObjectKind> CompletionCommands[] = {
    {1999, ArrayType},
    {1998, Cluster},
    {1997, ConsumerGroup},
    {1996, Context},
    {1995, DatabaseTrigger},
    {1994, DatabaseLink},
    {1993, Dimension},
    {1992, Directory},
    {1991, Function},
    {1990, Index},
    {1989, IndexType},
    {1987, JavaClass},
    {1986, JavaResource},
    {1985, JavaSource},
    {1984, Library},
    {1983, MaterializedView},
    {1982, MaterializedViewLog},
    {1981, ObjectType},
    {1980, ObjectTypeBody},
    {1979, Operator},
    {1978, Package},
    {1977, PackageBody},
    {1976, Procedure},
    {1975, Profile},
    {1974, RedoLogGroup},
    {1973, ResourcePlan},
    {1972, Role},
    {1971, RollbackSegment},
    {1970, SqlFunction},
    {1969, SqlKeyword},
    {1968, Schema},
    {1967, Sequence},
    {1966, Synonym},
    {1965, Table},
    {1964, TableField},
    {1962, Tablespace},
    {1961, Trigger},
    {1960, User},
    {1959, View},
};

QString ListCaption(ObjectKind kind)
{
    if (kind == SqlFunction)
        return Tr("SQL Functions");
    // A table field borrows the caption of Field; the two SQL kinds above have texts of their own.
    return kind == SqlKeyword ? Tr("SQL Keywords") : GetKindCaption(kind == TableField ? Field : kind);
}

void AddExtraCommands(TsqlCommands& commands)
{
    const QString category = GetLocalizedText("idsCodeCompletion", "Code Completion");
    for (const auto& [command, kind] : CompletionCommands)
        commands.Add(EditorCommand(command), ListCaption(kind), {}, category,
                     Tr("Complete from: %s", ListCaption(kind)));
    commands.Add(EditorCommand::InsertParameters, Tr("Insert Parameters"), {}, category,
                 Tr("Insert the parameters of the routine before the cursor"));
    commands.Add(EditorCommand::FindInExplorer, Tr("Find in Explorer"), {}, GetLocalizedText("idsOther", "Other"),
                 Tr("Select the object at the cursor in the explorer"));
}

} // namespace

TSQLUniSyn& SQLPars()
{
    static TSQLUniSyn analyzer;
    if (!analyzer.OnLinkCheck) {
        // Runs for each name that is checked, so a change of the option or of the active database
        // counts without a new setup. The option is tested first, which spares the lookup of the
        // name while links are off.
        analyzer.OnLinkCheck = [](const QString& name, bool /*caseSensitive*/) {
            return GlobalEditorProperties().General.AdditionalOptions->Contains(TAddEditorOption::queoShowHyperlinks)
                   && Server().IsKnownObjectName(dmGlobal().GetActiveDatabase(), name);
        };
    }
    return analyzer;
}

TKeyMapping& KeyMapping()
{
    static TKeyMapping mapping;
    // The empty key marks the first call. It is filled before anything else, so the block isn't
    // entered again and the language handler is subscribed just once.
    if (mapping.RegKey.isEmpty()) {
        mapping.RegKey = Server().GetKeyMappingRegistryKey();
        mapping.OnGetExtraCommands = AddExtraCommands;
        // The captions of the extra commands are translated when they are added, so a new language
        // requires building them again.
        dmGlobal().LangSource.OnLanguageChanged.Subscribe([] { mapping.ResetToDefault(); });
        RunReportingErrors([] { mapping.ResetToDefault(); });
    }
    return mapping;
}

TEditorProperties& GlobalEditorProperties()
{
    return GetOraAppSettings().GetEditorProperties();
}

void ApplyEditorOptionsToAllFrames()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        // Frames that are already being destroyed are still among the widgets and must be left
        // alone.
        if (auto* frame = dynamic_cast<TEditorHostFrame*>(widget); frame && !frame->IsDestroying())
            frame->ApplyEditorProperties();
    }
}

ObjectKind CompletionKindOfCommand(int command)
{
    // A linear search by number: 1965 gives Table, while 1963 runs to the end of the table and
    // gives None.
    const auto* found = std::ranges::find(CompletionCommands, command, &std::pair<int, ObjectKind>::first);
    return found == std::end(CompletionCommands) ? None : found->second;
}

const QList<TComment>& CommentStyles()
{
    // The position of an entry is what the option refers to, so new styles belong at the end.
    static const QList<TComment> styles{{"/*", "*/"}, {"--", {}}};
    return styles;
}

void RegisterSqlEditorWindows()
{
    ClassFactory().RegisterCommand("aKeyTempl", ShowKeyTemplatesDialog);
}

} // namespace quillon
