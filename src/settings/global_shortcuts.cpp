/*
 * Defines the commands that can have a shortcut and connects each one to its stored name, caption,
 * default keys and action names. A command is known by its row in Commands, and that index is
 * shared by the items of TGlobalShortcuts, StoredOrder and DebugObjectIndex. IsShortcutAvailable
 * withholds some rows, and the item access, the action lookup and the stored members all respect
 * it. Lookups by action name go through a hash that is built at the first use.
 */
#include "settings/global_shortcuts.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

#include <QHash>

namespace quillon {
namespace {

using enum TShortcutCategory;

struct TCommand {
    // The name under which StoredMembers lists the command, so a change cuts it off from shortcuts
    // saved earlier.
    const char* Property;
    TShortcutCategory Category;
    const char* CaptionIdentifier;
    const char* Caption;
    // The default shortcut as text. It need not be unique: F9 belongs to RunQuery, Run and
    // EditorStartDebug.
    const char* Keys;
    // Action names separated by commas without blanks, because GetShortcutInfo splits the text and
    // does not trim the parts.
    const char* Actions;
};

// The position of a row is the index of its command. A row inserted in the middle shifts all later
// ones, and StoredOrder and DebugObjectIndex have to follow. If Count grows without a new row, the
// language fills the gap with null pointers and reports no error.
constexpr TCommand Commands[TGlobalShortcuts::Count] = {
    {"WindowList", Windows, "sWindowList", "Window List", "Ctrl+Alt+0", "aWindowList"},
    {"NextWindow", Windows, "sNextWindow", "Next Window", "F6", "aNextWindow"},
    {"PrevWindow", Windows, "sPrevWindow", "Previous Window", "Ctrl+F6", "aPrevWindow"},
    {"SetWinDef", Windows, "sSetWinDef", "Set Defaults to All Windows", "Ctrl+Alt+D", "aSetDefaults"},
    {"ConnectToDB", DBExplorer, "sConnectToDB", "Connect to Database", "Shift+Ctrl+C", "aConnectToDb"},
    {"DisconnectFromDB", DBExplorer, "sDisconnectFromDB", "Disconnect from Database", "Shift+Ctrl+D",
     "aDisconnectFromDB"},
    {"RegisterDB", DBExplorer, "sRegisterDB", "Register Database", "Shift+Alt+R", "aRegisterDB"},
    {"UnregisterDB", DBExplorer, "sUnregisterDbSC", "Unregister Database", "Shift+Alt+U", "aUnregisterDb"},
    {"RefreshObj", DBExplorer, "sRefresh", "Refresh", "F5", "aRefresh,aRefreshObject"},
    {"FindObj", DBExplorer, "sFindObject", "Find Object", "Ctrl+F", "aFind"},
    {"FindNextObj", DBExplorer, "sFindNextNext", "Find Next Object", "F3", "aFindNext"},
    {"NewObject", DBExplorer, "sNewObject", "New Object", "Ctrl+N", "aNewObject"},
    {"EditObject", DBExplorer, "sEditObject", "Edit Object", "Ctrl+O", "aEditObject"},
    {"DropObject", DBExplorer, "sDropObject", "Drop Object", "Shift+Del", "aDropObject"},
    {"RenameObject", DBExplorer, "sRenameObject", "Rename Object...", "Ctrl+R", "aRenameObject"},
    {"NewSubFolder", DBExplorer, "sNewSubFolder", "New Sub Folder", "Shift+Ctrl+S", "aNewSubFolder"},
    {"SQLEditor", Tools, "sSQLEditor", "SQL Editor", "F12", "aSQLEditor"},
    {"NewSQLEditor", Tools, "sNewSQLEditor", "New SQL Editor", "Shift+F12", "aNewSQLEditor"},
    {"SQLMonitor", Tools, "sSQLMonitor", "SQL Monitor", "Shift+Ctrl+M", "aSQLMonitor"},
    {"SQLScript", Tools, "sSQLScript", "SQL Script", "Shift+Ctrl+S", "aSQLScript"},
    {"NewSQLScript", Tools, "sNewSQLScript", "New SQL Script", "Shift+F9", "aNewSQLScript"},
    {"FindMetadata", Tools, "sSearchMetadata", "Search in Metadata", "Ctrl+Alt+F", "aFindMetadata"},
    {"ToDo", View, "sTodoList", "To-Do List", "Shift+Ctrl+T", "aToDo"},
    {"DBExplorer", View, "sDBExplorer", "DB Explorer", "F11", "aDBExplorer"},
    {"NewQuery", SQLEditor, "sNewQuery", "Create New Query", "Ctrl+N", "aNewQuery"},
    {"DeleteQuery", SQLEditor, "sDeleteQuery", "Remove Current Query", "Shift+Alt+Del", "aDeleteQuery"},
    {"ClearHistory", SQLEditor, "sClearHistory", "Remove All Queries", "Shift+Ctrl+Del", "aClearHistory"},
    {"RenameQuery", SQLEditor, "sRenameTab", "Rename Query", "Ctrl+F2", "aRenameQuery"},
    {"VisualBuilder", SQLEditor, "sVisualBuilder", "Run Visual Query Builder", "Ctrl+Alt+B", "aVisualBuilder"},
    {"RunQuery", Other, "sExecuteScriptOrQuery", "Execute Script or Query", "F9", "aRunQuery,aExecute"},
    {"RunSelected", SQLEditor, "sRunSelected", "Execute Selected Only", "Alt+F9", "aRunSelected"},
    {"RunUnderCursor", SQLEditor, "sRunUnderCursor", "Execute under Cursor", "Ctrl+Alt+F9", "aRunUnderCursor"},
    {"Commit", DataOperation, "sCommitGS", "Commit Transaction", "Ctrl+Alt+C", "aCommit,aCommitData"},
    {"Rollback", DataOperation, "sRollbackGS", "Rollback Transaction", "Ctrl+Alt+R", "aRollback,aRollbackData"},
    {"ExportAsInsert", DataOperation, "sExportAsInsert", "Export Data as SQL Script", "Ctrl+Alt+I", "aExportAsInsert"},
    {"ExportData", DataOperation, "sExportData", "Export Data", "Shift+Ctrl+E", "aExportData"},
    {"ImportData", DataOperation, "sImportData", "Import Data", "Ctrl+I", "aImportData"},
    {"SetToNull", DataOperation, "sSetToNull", "Set to NULL", "Shift+Ctrl+0", "aSetToNull"},
    {"EditBlob", DataOperation, "sEditBLOB", "Edit BLOB...", "Ctrl+B", "aEditBlob"},
    {"QFilterEquals", DataOperation, "sQFilterEquals", "Filter \"= Value\"", "Ctrl+Q", "aQFilterEquals"},
    {"CopyCell", DataOperation, "sCopyCell", "Copy Cell", "Ctrl+Ins", "aCopy"},
    {"PasteCell", DataOperation, "sPasteCell", "Paste Cell", "Shift+Ins", "aPaste"},
    {"CopyAll", DataOperation, "sCopyAll", "Copy All", "Shift+Ctrl+C", "aCopyAll"},
    {"PasteRecs", DataOperation, "sPasteAll", "Paste All", "Shift+Ctrl+V", "aPasteRecs"},
    {"BestFit", DataOperation, "sBestFit", "Fit Columns Widths", "Ctrl+Alt+W", "aBestFit"},
    {"Compile", Other, "sCompileObject", "Compile Object", "Ctrl+F9", "aCompile"},
    {"DebugObject", Other, "sDebugObject", "Debug object", "Ctrl+D", "aDebugObject"},
    {"StepOver", Debugger, "sStepOver", "Step over", "F8", "aStepOver"},
    {"ToggleBreakpoint", Debugger, "sToggleBreakpoint", "Toggle Breakpoint", "F5", "aToggleBreakpoint"},
    {"Pause", Debugger, "sPause", "Pause", "Ctrl+P", "aPause"},
    {"Reset", Debugger, "sReset", "Reset", "Ctrl+F2", "aReset"},
    {"RunToCursor", Debugger, "sRunToCursor", "Run to cursor", "F4", "aRunToCursor"},
    {"Run", Debugger, "sRun", "Run", "F9", "aRun"},
    {"AddWatchFromEdit", Debugger, "sAddWatchFromEdit", "Add watch at cursor", "Ctrl+F7", "aAddWatchFromEdit"},
    {"EditorStartDebug", EditorDebugger, "sStartDebug", "Start debugging", "F9", "aStartDebug"},
    {"EditorBreakDebug", EditorDebugger, "sBreakDebug", "Stop debugging", "Shift+F5", "aBreak"},
    {"EditorTraceInto", EditorDebugger, "sTraceInto", "Trace into", "F11", "aTraceInto"},
    {"EditorStepOver", EditorDebugger, "sStepOver", "Step over", "F10", "aStepOver"},
    {"EditorToggleBreakpoint", EditorDebugger, "sToggleBreakpoint", "Toggle Breakpoint", "Ctrl+D", "aToggleBreakpoint"},
    {"EditorRunToException", EditorDebugger, "sRunToException", "Run to exception", "Shift+F8", "aRunToException"},
    {"EditorTraceOut", EditorDebugger, "sTraceOut", "Trace Out", "Shift+F11", "aTraceOut"},
    {"EditorContinue", EditorDebugger, "sContinue", "Continue", "F5", "aContinue"},
    {"EditorEnableBreakpoint", EditorDebugger, "sEnableBreakpoint", "Enable breakpoint", "Ctrl+Space",
     "aEnableBreakpoint"},
    {"EditorDeleteBreakpoint", EditorDebugger, "sDeleteBreakpoint", "Delete breakpoint", "Ctrl+Del",
     "aDeleteBreakpoint"},
    {"EditorClearWatches", EditorDebugger, "sClearWatches", "Clear watches", "Ctrl+Shift+A", "aClearWatches"},
    {"EditorDeleteWatch", EditorDebugger, "sDeleteWatch", "Delete watch", "Ctrl+Shift+Del", "aDeleteWatch"},
};

// The order in which StoredMembers lists the commands, with each index from 0 to 65 occurring
// once. It differs from the order of the table: 15 (NewSubFolder) comes before 14 (RenameObject),
// for instance. A missing entry at the end would become 0 and list WindowList twice.
constexpr int StoredOrder[TGlobalShortcuts::Count] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 14, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
    44, 45, 49, 47, 52, 51, 48, 50, 53, 46, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65};

// The row of "DebugObject" in Commands. Its category is Other, so the test for Debugger in
// IsShortcutAvailable does not catch it and it needs a number of its own.
constexpr int DebugObjectIndex = 46;

// Indexed by the value of TShortcutCategory, so the order must match that enumeration. Two
// categories share the caption "Debug".
constexpr std::pair<const char*, const char*> CategoryCaptions[] = {
    {"sWindowsCategory", "Windows"},
    {"sDBExplorer", "DB Explorer"},
    {"sTools", "Tools"},
    {"sViewSC", "View"},
    {"sSQLEditor", "SQL Editor"},
    {"sDataOperation", "Data Operation"},
    {"sOther", "Other"},
    {"sDebug", "Debug"},
    {"sDebug", "Debug"},
};

bool IsCommand(int index)
{
    return index >= 0 && index < TGlobalShortcuts::Count;
}

// The range check for GetItem, GetShortcutInfo and IsShortcutAvailable: they throw EError for a
// bad index, whereas GetShortcutCaption returns a placeholder text.
const TCommand& CommandAt(int index)
{
    if (!IsCommand(index))
        throw EError("ShortCut not found");
    return Commands[index];
}

QHash<QString, int> IndexActionNames()
{
    QHash<QString, int> indexes;
    // Backwards, so that the first command that lists a name keeps it.
    for (int index = TGlobalShortcuts::Count - 1; index >= 0; --index) {
        // Skipping these rows matters for names that occur twice: aStepOver stands in rows 47 and
        // 57, and as 47 is not available, the name leads to 57.
        if (!TGlobalShortcuts::IsShortcutAvailable(index))
            continue;
        for (const QString& name : TGlobalShortcuts::GetShortcutInfo(index).ActionNames)
            indexes.insert(name.toUpper(), index);
    }
    return indexes;
}

} // namespace

// Every item gets its index and default, including those of commands that are not available;
// GetItem keeps the latter out of reach.
TGlobalShortcuts::TGlobalShortcuts()
{
    for (int index = 0; index < Count; ++index) {
        m_items[index].Index = index;
        m_items[index].ShortCut.SetDefault(TextToShortCut(Commands[index].Keys));
    }
}

// Null means that the command exists in the table but is not available; an index outside the table
// throws instead.
TGlobalShortCut* TGlobalShortcuts::GetItem(int index)
{
    return IsShortcutAvailable(index) ? &m_items[index] : nullptr;
}

const TGlobalShortCut* TGlobalShortcuts::GetItem(int index) const
{
    return IsShortcutAvailable(index) ? &m_items[index] : nullptr;
}

// Answers for unavailable commands too, as it reads the table and not the items. RefreshObj, for
// example, yields the two names aRefresh and aRefreshObject.
TShortcutInfo TGlobalShortcuts::GetShortcutInfo(int index)
{
    const TCommand& command = CommandAt(index);
    return {TextToShortCut(command.Keys), command.Category, QString(command.Actions).split(u',')};
}

bool TGlobalShortcuts::IsShortcutAvailable(int index)
{
    // Rules out rows 47 to 53 by their category and row 46 by its index. The commands of
    // EditorDebugger remain available.
    return CommandAt(index).Category != Debugger && index != DebugObjectIndex;
}

const TGlobalShortCut* TGlobalShortcuts::FindByActionName(const QString& actionName) const
{
    // Built once for all objects, which works because it depends on the constant table and not on
    // the user's shortcuts.
    static const QHash<QString, int> indexes = IndexActionNames();
    // The hash holds names in upper case, so the search ignores case. A name that only an
    // unavailable command lists, such as aPause, gives null like an unknown one.
    const auto found = indexes.find(actionName.toUpper());
    return found == indexes.end() ? nullptr : &m_items[*found];
}

void TGlobalShortcuts::Assign(const TSettingsGroup& source)
{
    // A source of another type is ignored without an error, and the items stay as they were.
    if (const auto* other = dynamic_cast<const TGlobalShortcuts*>(&source))
        m_items = other->m_items;
}

QList<TStoredMember> TGlobalShortcuts::StoredMembers() const
{
    // A command that the program does not have has no item, and nothing of it is stored.
    QList<TStoredMember> members;
    for (const int index : StoredOrder) {
        if (IsShortcutAvailable(index))
            members.append({Commands[index].Property, nullptr, const_cast<TGlobalShortCut*>(GetItem(index))});
    }
    return members;
}

QString GetShortcutCaption(int index)
{
    if (!IsCommand(index))
        return "-= Unknown type =-";
    return GetLocalizedText(Commands[index].CaptionIdentifier, Commands[index].Caption);
}

QString GetShortcutCategoryCaption(TShortcutCategory category)
{
    // The cast to an unsigned type turns a negative value into a huge one, so the single
    // comparison below catches values on both sides of the range.
    const auto index = static_cast<std::size_t>(category);
    if (index >= std::size(CategoryCaptions))
        return "-= Unknown group =-";
    return GetLocalizedText(CategoryCaptions[index].first, CategoryCaptions[index].second);
}

} // namespace quillon
