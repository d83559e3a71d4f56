#pragma once

#include "explorer/explorer_part.h"
#include "server/explorer_routes.h"

namespace quillon {

/// Adds, changes and removes registrations, and takes what is stored under an alias along.
class TRegistrationCommands : public TExplorerPart {
public:
    explicit TRegistrationCommands(TfmBaseDBExplorer& explorer);

    COMMAND(aRegisterDB, "Register Database...", "db-database+new", "Alt+Shift+R");
    COMMAND(aUnregisterDb, "Unregister Database", "db-database+drop", "Alt+Shift+U");
    /// The wizard in the mode in which the user picks any number of the databases of a host.
    COMMAND(aRegisterHost, "Register Host...", "db-database-group+new");
    COMMAND(aUnregisterHost, "Unregister Host", "db-database-group+drop");
    COMMAND(aRegistrationInfo, "Database Registration Info...", "db-database+edit");
    COMMAND(aVCRegOptions, "Repository Options...", "db-script-shared", {}, "Database Repository Options");
    COMMAND(aRegisterDBManager, "Database Registration Manager", "db-database-group+edit");
    COMMAND(aRenameDBGroup, "Rename Database Group", "edit-rename");
    COMMAND(aCreateDB, "Create Database...", "db-database+run");

    /// Adds a copy, after its options dialog if that is asked for. Null when that was cancelled.
    TOraDatabase* RegisterDatabaseFrom(const TOraDatabase& registration, bool showSettings);
    /// False when the database is in use or the user declines.
    bool UnregisterDatabase(TOraDatabase& database, bool ask);
    /// After a change of the alias or the host.
    void RenameRegistration(TOraDatabase& database, const QString& oldAlias);
    void CreateNewDatabase();
    void EditDatabaseRegistrationAt(TOraDatabase& database, const TRegistrationDialog& dialog);
    /// Runs the registration wizard for one database or several of a host, and registers what the user confirms. It
    /// starts from the database of that alias, else from the last one of that group, else with both empty from the
    /// selected one; the names are compared exactly.
    void ShowRegistrationWizard(bool single, const QString& hostCaption, const QString& alias);
    /// Asks, then unregisters every database of the group.
    void UnregisterHost(const QString& caption);
    /// The options of the registration, from a page or -1; stored when the user confirms.
    void ShowDatabaseRegistrationInfo(TOraDatabase& database, int page = -1);

private:
    void RegisterDatabases(const TOraDatabase* start, bool single);
    TOraDatabase& AddRegistration(const TOraDatabase& registration);
    bool RemoveRegistration(TOraDatabase& database);
    void RenameDatabaseGroup(const QString& oldName, const QString& caption);
    void DatabaseListChanged();
};

} // namespace quillon
