#pragma once

// What the explorer's commands start in other folders. The folder that has the window assigns the route in its
// Register<Folder>Windows(); the command of a route that is not assigned is hidden.

#include "foundation/charsets.h"
#include "server/class_factory.h"

#include <memory>
#include <optional>
#include <vector>

namespace quillon {

/// A task on the selected objects, which are of one kind. Without objects it is about the whole database.
using TObjectsRoute = Route<void(TOraDatabase& database, const QList<TExplorerObject>& objects)>;

/// How the user left the options of a registration.
struct TRegistrationEdit {
    bool Connect = false;
    /// What the tree shows of the database has changed.
    bool Reload = false;
};

/// Shows the options of a registration; nothing when they were cancelled.
using TRegistrationDialog = std::function<std::optional<TRegistrationEdit>()>;

/// Registrations that are in no repository yet.
struct TNewRegistrations : std::vector<std::unique_ptr<TOraDatabase>> {
    /// The user wants a tab of the explorer for the only one.
    bool CreateTab = false;
};

/// How a script file is read into the script window.
struct TScriptFileLoad {
    /// Detected from the file when undefined.
    TCharsetType Charset = ctUndefined;
    /// Written for the window alone: its text counts as not yet saved.
    bool Temporary = false;
};

namespace routes::explorer {

inline TObjectsRoute ShowDatabaseInfo, ShowDatabaseStatistics, ShowTableProperties;
inline TObjectsRoute GatherStatistics, DeleteStatistics, BackupDatabase, RestoreDatabase, ShowJobManager;
inline TObjectsRoute RecompileObjects, EnableDisableConstraints, Truncate;
inline TObjectsRoute ExtractDatabase, ShowHtmlReport, SearchMetadata;
inline TObjectsRoute ExportData, ExportAsInsert, ImportData;
inline TObjectsRoute EditTnsNames, EditSqlNet, CheckClient;

/// The registrations that the user has entered, of one database or of several of a host; `start` may be null.
inline Route<TNewRegistrations(const TOraDatabase* start, bool single)> AskRegistrations;
/// Edits the registration in place, from a page or -1, and saves nothing. Nothing when the user cancels.
inline Route<std::optional<TRegistrationEdit>(TOraDatabase& database, int page)> EditRegistration;
/// Edits a registration that is not added yet, without the choice to connect; false when the user cancels.
inline Route<bool(TOraDatabase& registration)> EditNewRegistration;
/// The explorer's own row: runs the caller's dialog on a registration, then stores and shows the outcome.
inline Route<void(TOraDatabase& database, const TRegistrationDialog& dialog)> EditDatabaseRegistrationAt;
inline Route<void(TOraDatabase* database)> ShowRegistrationManager;
/// Fills in the registration. True when the database was created, false for only a script, nothing on Cancel.
inline Route<std::optional<bool>(TOraDatabase& registration)> CreateDatabase;

/// Puts the text into the database's SQL editor, as a new query when that already holds text.
inline Route<void(TOraDatabase& database, const QString& text)> AddQueryText;
/// Hands the debugger a block that calls the routine.
inline Route<void(const TExplorerObject& routine, const QString& script)> DebugScript;
inline Route<void(const TExplorerObject& query)> OpenFavoriteQuery;
/// Lets the user change `Name`, `SQL` and `Kind`, and stores nothing. True on OK.
inline Route<bool(TExplorerObject& query, bool isNew)> EditFavoriteQuery;

/// Shows the file in a script window that is bound to the database.
inline Route<void(const QString& fileName, TOraDatabase* database, TScriptFileLoad load)> OpenScript;
/// Closes the script windows that show the file; false when one stays open.
inline Route<bool(const QString& fileName)> CloseScript;

/// Lets the user choose objects; none on Cancel.
inline Route<QList<TExplorerObject>(TOraDatabase& database)> SelectObjects;

} // namespace routes::explorer

} // namespace quillon
