/*
 * Registers, changes and removes databases in the global list, and takes their tabs, registry keys
 * and tree nodes along. New entries go through AddRegistration and removals through
 * RemoveRegistration. Neither of them saves, so their callers finish with DatabaseListChanged,
 * which rebuilds the tree, stores the list and tells the open windows. An edit sets the new alias
 * on the database first and then calls RenameRegistration with the old one, as that method reads
 * the new alias from the database.
 */
#include "explorer/commands/registrations.h"

#include "explorer/base_explorer.h"
#include "foundation/captions.h"
#include "foundation/escapes.h"
#include "foundation/text.h"
#include "metadata/database/repository.h"
#include "server/database_lists.h"
#include "server/explorer_routes.h"
#include "server/server.h"
#include "shell/global_data.h"
#include "shell/names.h"
#include "shell/windows/child_window.h"

#include <algorithm>

namespace quillon {
namespace {

constexpr int RepositoryPage = 1;

/// In the order of the buttons.
enum class ClashAnswer { Replace, Skip, Rename, Abort };

/// Settles the aliases that are taken, over a run of registrations.
class TAliasClashes {
public:
    /// Replace also for an alias that is free, or that the user has changed to a free one.
    ClashAnswer Settle(TOraDatabase& registration, bool moreFollow)
    {
        // The lookup is repeated after a rename, because the new alias may be taken as well: from
        // A to B, with B taken too, the next question is about B. Empty input keeps the old alias
        // and so leads to the same question again. A stored answer ends the loop at once, since it
        // is never Rename.
        while (dmGlobal().GetDatabases().FindByAlias(*registration.Alias)) {
            const ClashAnswer answer = m_forAll ? *m_forAll : Ask(*registration.Alias, moreFollow);
            if (answer != ClashAnswer::Rename)
                return answer;
            const QString alias =
                InputBoxText(GetLocalizedText("sRename", "Rename"),
                             GetLocalizedText("sInputNewAlias", "Input new alias :"), *registration.Alias)
                    .trimmed();
            if (!alias.isEmpty())
                registration.Alias = alias;
        }
        return ClashAnswer::Replace;
    }

private:
    ClashAnswer Ask(const QString& alias, bool moreFollow)
    {
        const int button = ShowCustomButtonsDialog(
            FormatLocalizedText(
                "sAliasAlreadyExists",
                "\r\nDatabase with alias '%s' is already registered.\r\nWhat action do you prefer to execute?", alias),
            MessageType::Confirmation, {Tr("&Replace"), Tr("&Skip"), Tr("Re&name..."), Tr("&Abort")});
        // Custom buttons count up from FirstCustomButton, so the list above has to keep the order
        // of ClashAnswer: FirstCustomButton + 2 gives Rename. A lower value means that none of
        // them was pressed, and counts as Abort.
        const ClashAnswer answer =
            button < FirstCustomButton ? ClashAnswer::Abort : ClashAnswer(button - FirstCustomButton);
        // Relies on Replace and Skip being the first two values. Only these can be carried over to
        // later databases.
        if (moreFollow && answer <= ClashAnswer::Skip
            && ConfirmYesNo(answer == ClashAnswer::Replace
                                ? GetLocalizedText("sReplaceAll", "Do you wish to replace all such databases?")
                                : GetLocalizedText("sSkipAll", "Do you wish to skip all such databases?")))
            m_forAll = answer;
        return answer;
    }

    // Set once the user extends an answer to the rest. RegisterDatabases makes a new object for a
    // run, so the next run asks again.
    std::optional<ClashAnswer> m_forAll;
};

/// A caption that is empty names the group without a name, not all groups.
QList<Handle<TOraDatabase>> DatabasesOfHost(const QString& caption)
{
    // Handles, since UnregisterHost keeps the list across a question and several removals, and has
    // to notice a database that has gone meanwhile.
    QList<Handle<TOraDatabase>> databases;
    for (TOraDatabase* database : Server().Databases()) {
        if (SameText(GetDatabaseHostCaption(*database), caption))
            databases << database;
    }
    return databases;
}

} // namespace

TRegistrationCommands::TRegistrationCommands(TfmBaseDBExplorer& explorer) : TExplorerPart(explorer)
{
    // Also a guard: the handlers bound with it dereference FocusedDatabase() without a check of
    // their own.
    const auto onDatabase = [this] { return FocusedDatabase() != nullptr; };
    const auto onHost = [this] { return FocusedNode() && !FocusedDatabase(); };
    Bind(aRegisterDB, {}, [this] { RegisterDatabases(m_explorer.GetSelectedDatabase(), true); });
    Bind(aRegisterHost, {}, [this] { RegisterDatabases(m_explorer.GetSelectedDatabase(), false); });
    Bind(aUnregisterDb, onDatabase, [this] { UnregisterDatabase(*FocusedDatabase(), true); });
    // A database registered without a group has no host to unregister: the group without a name gathers every such
    // database, which the user did not choose.
    const auto selectedHost = [this] {
        const TOraDatabase* database = m_explorer.GetSelectedDatabase();
        return database ? GetDatabaseHostCaption(*database) : QString();
    };
    Bind(
        aUnregisterHost, [selectedHost] { return !selectedHost().isEmpty(); },
        [this, selectedHost] { UnregisterHost(selectedHost()); });
    Bind(aRegistrationInfo, onDatabase, [this] { ShowDatabaseRegistrationInfo(*FocusedDatabase()); });
    Bind(
        aVCRegOptions,
        [this] { return FocusedDatabase() && FocusedDatabase()->VCEnabled && routes::explorer::EditRegistration; },
        [this] { ShowDatabaseRegistrationInfo(*FocusedDatabase(), RepositoryPage); });
    Bind(aRegisterDBManager, {}, [] { routes::explorer::ShowRegistrationManager(dmGlobal().GetActiveDatabase()); });
    Bind(aRenameDBGroup, onHost, [this] { RenameDatabaseGroup(FocusedObject().Name, FocusedNode()->Text()); });
    Bind(aCreateDB, {}, [this] { CreateNewDatabase(); });
    WhenIdle([this, onHost] {
        aRegisterDB->setVisible(bool(routes::explorer::AskRegistrations));
        aRegisterHost->setVisible(bool(routes::explorer::AskRegistrations));
        aRegistrationInfo->setVisible(bool(routes::explorer::EditRegistration));
        aRegisterDBManager->setVisible(bool(routes::explorer::ShowRegistrationManager));
        aCreateDB->setVisible(bool(routes::explorer::CreateDatabase));
        // onHost() has to hold before the node is dereferenced. The text is escaped, as an
        // ampersand in it would be taken for a hotkey mark.
        if (onHost())
            aRenameDBGroup->setText(FormatLocalizedText("sRenameDBGroup", "Rename Database Group \"%s\"...",
                                                        EscapeHotkeys(FocusedNode()->Text())));
    });
}

void TRegistrationCommands::DatabaseListChanged()
{
    m_explorer.Tree.RebuildDatabaseNodes();
    dmGlobal().SaveRepository();
    // The snapshot holds guarded pointers: a window destroyed during the loop reads as null, the
    // cast then gives null too, and the window is passed over.
    for (const QPointer<TBaseForm>& window : WindowsManager().GetWindowsSnapshot()) {
        if (auto* child = dynamic_cast<TfmBaseChild*>(window.data()))
            child->RefreshHostList();
    }
    WindowsManager().BroadcastObjectChange({.Object = {nullptr, ObjectKind::ConnectedDatabase}});
}

// Adding

TOraDatabase& TRegistrationCommands::AddRegistration(const TOraDatabase& registration)
{
    TOraDatabase& database = dmGlobal().GetDatabases().Add();
    database.AssignRegistration(registration);
    Server().SetDefaultFolders(database);
    // The node of the new database exists only after the rebuild, so the search for it has to come
    // later.
    m_explorer.Tree.RebuildDatabaseNodes();
    m_explorer.FocusNode(m_explorer.Tree.FindDatabaseNode(&database));
    return database;
}

void TRegistrationCommands::RegisterDatabases(const TOraDatabase* start, bool single)
{
    const auto registrations = routes::explorer::AskRegistrations(start, single);
    TAliasClashes clashes;
    for (const auto& registration : registrations) {
        const ClashAnswer answer = clashes.Settle(*registration, registration != registrations.back());
        // Leaves the loop, not the method: what was registered before the abort stays and is still
        // stored below.
        if (answer == ClashAnswer::Abort)
            break;
        // Looked up again, because Replace also comes back for a free alias, and then there is
        // nothing to unregister. If the old entry cannot be removed, only this registration is
        // passed over. UnregisterDatabase does not ask, as the user has already chosen Replace.
        TOraDatabase* replaced = dmGlobal().GetDatabases().FindByAlias(*registration->Alias);
        if (answer != ClashAnswer::Replace || (replaced && !UnregisterDatabase(*replaced, false)))
            continue;
        TOraDatabase& database = AddRegistration(*registration);
        if (const TTreeNode* node = m_explorer.Tree.FindDatabaseNode(&database); node && registrations.CreateTab)
            m_explorer.Tabs.NewTabFromNode(*node, database.Alias);
    }
    if (!registrations.empty())
        DatabaseListChanged();
}

void TRegistrationCommands::ShowRegistrationWizard(bool single, const QString& hostCaption, const QString& alias)
{
    const QList<TOraDatabase*> databases = Server().Databases();
    const auto named = std::find_if(databases.begin(), databases.end(), [&](const TOraDatabase* database) {
        return !alias.isEmpty() && *database->Alias == alias;
    });
    const auto ofHost = std::find_if(databases.rbegin(), databases.rend(), [&](const TOraDatabase* database) {
        return !hostCaption.isEmpty() && GetDatabaseHostCaption(*database) == hostCaption;
    });
    // An alias that is found wins over the group. When names were given but neither is found, the
    // wizard gets null and not the selected database, which the caller did not mean.
    const TOraDatabase* start = hostCaption.isEmpty() && alias.isEmpty() ? m_explorer.GetSelectedDatabase()
                                : named != databases.end()               ? *named
                                : ofHost != databases.rend()             ? *ofHost
                                                                         : nullptr;
    RegisterDatabases(start, single);
}

TOraDatabase* TRegistrationCommands::RegisterDatabaseFrom(const TOraDatabase& registration, bool showSettings)
{
    // The draft takes the edits of the dialog and the unique alias, so the caller's registration
    // stays as it was, and a cancel leaves the list untouched.
    const std::unique_ptr<TOraDatabase> draft = Server().CreateDatabase();
    draft->AssignRegistration(registration);
    // Without that route the settings step is left out and the registration goes on.
    if (showSettings && routes::explorer::EditNewRegistration && !routes::explorer::EditNewRegistration(*draft))
        return nullptr;
    draft->Alias = MakeUniqueDatabaseAlias(*draft->Alias);
    TOraDatabase& database = AddRegistration(*draft);
    DatabaseListChanged();
    return &database;
}

void TRegistrationCommands::CreateNewDatabase()
{
    const std::unique_ptr<TOraDatabase> registration = Server().CreateDatabase();
    // True means a database was made, which is then registered; false means that only a script was
    // written; empty means neither. The comparison with true matters, as a plain test would also
    // pass for an optional that holds false.
    const std::optional<bool> created = routes::explorer::CreateDatabase(*registration);
    if (created == true)
        RegisterDatabaseFrom(*registration, true);
    else if (created)
        ShowInformationBox(GetLocalizedText("sDBCreated", "Create Database script has been created."));
}

// Removing

bool TRegistrationCommands::UnregisterDatabase(TOraDatabase& database, bool ask)
{
    if (database.IsUsedByOtherInstances()) {
        ShowWarningBox(FormatLocalizedText(
            "sDBUnregLockedFmt",
            "Registered database '%s' is used or edited\r\nin another Kesh application and cannot be unregistered.\r\nTo "
            "unregister the database you should disconnect from this database\r\nor cancel editing of the database "
            "properties in all other Kesh applications.",
            *database.Alias));
        return false;
    }
    // The database may go away while the question is open. The handle shows this, and is tested
    // before the reference is used again.
    const Handle<TOraDatabase> handle = &database;
    if (ask && !ConfirmYesNo(FormatLocalizedText("sUnregisterDB", "Unregister database '%s'?", *database.Alias)))
        return false;
    if (!handle || !RemoveRegistration(database))
        return false;
    DatabaseListChanged();
    return true;
}

// Does not save, so that UnregisterHost can remove several databases and save once. When the
// disconnect is refused, the tabs and the list stay as they are.
bool TRegistrationCommands::RemoveRegistration(TOraDatabase& database)
{
    // Some windows are bound to a database without a connection, so this is done for any.
    if (!m_explorer.DisconnectDatabase(database))
        return false;
    // The tabs are found by the alias, which has to be read before the entry is deleted.
    m_explorer.Tabs.DeleteTabsOfDatabase(*database.Alias);
    TOraDatabases& databases = dmGlobal().GetDatabases();
    databases.DeleteItem(databases.IndexOfDatabase(&database));
    m_explorer.Tree.RebuildDatabaseNodes();
    return true;
}

void TRegistrationCommands::UnregisterHost(const QString& caption)
{
    if (caption.isEmpty())
        return;
    const QList<Handle<TOraDatabase>> databases = DatabasesOfHost(caption);
    // The whole group is checked before the question, so one database in use stops the command
    // with none removed.
    for (TOraDatabase* database : databases) {
        if (database->IsUsedByOtherInstances())
            return ShowWarningBox(FormatLocalizedText(
                "sHostUnregDBLockedFmt",
                "Registered database '%s' is used or edited\r\nin another Kesh application and cannot be "
                "unregistered.\r\nTo unregister the host '%s' you should disconnect from this database\r\nor cancel "
                "editing of the database properties in all other Kesh applications.",
                *database->Alias, caption));
    }
    if (!ConfirmYesNo(FormatLocalizedText("sUnregisterDBGroup",
                                          "Are you sure you want to unregister database group '%s'?", caption)))
        return;
    // A database that refuses to disconnect stays registered, and the loop goes on with the
    // others.
    for (const Handle<TOraDatabase>& database : databases) {
        if (database)
            RemoveRegistration(*database);
    }
    DatabaseListChanged();
}

// Changing

void TRegistrationCommands::RenameRegistration(TOraDatabase& database, const QString& oldAlias)
{
    // The store knows no case, so such a change leaves the keys where they are.
    for (const QString& path :
         {Server().GetProjectsRegistryKey(), Server().GetFavoriteFoldersKey(), Server().GetDBFormsRegistryKey()}) {
        const TRegistryKey key(path);
        // From Prod to Test, the subkey of Prod under each of these paths moves to that of Test;
        // from Prod to PROD nothing moves.
        if (!SameText(oldAlias, *database.Alias))
            key.SubKey(EncodeRegistryKeyName(oldAlias))
                .MoveTo(key.SubKey(EncodeRegistryKeyName(*database.Alias)).Path());
    }
    // Also for a change of the host alone.
    m_explorer.Tabs.DatabaseRenamed(oldAlias, database);
}

void TRegistrationCommands::ShowDatabaseRegistrationInfo(TOraDatabase& database, int page)
{
    EditDatabaseRegistrationAt(database, [&] { return routes::explorer::EditRegistration(database, page); });
}

void TRegistrationCommands::EditDatabaseRegistrationAt(TOraDatabase& database, const TRegistrationDialog& dialog)
{
    const Handle<TOraDatabase> handle = &database;
    // A copy, as the dialog works on the database itself and the alias from before is needed
    // afterwards.
    const QString oldAlias = *database.Alias;
    const std::optional<TRegistrationEdit> edit = dialog();
    if (!edit || !handle)
        return;
    RenameRegistration(database, oldAlias);
    DatabaseListChanged();
    // A closed database is opened only if the user asked for it. An open one keeps its connection
    // and gets the new session settings, and its schemas are read again on request.
    if (!database.IsConnected() && edit->Connect) {
        m_explorer.ConnectDatabase(database);
    } else if (database.IsConnected()) {
        database.ApplySessionSettings();
        if (edit->Reload)
            m_explorer.RefreshObjectKind(CollectionKind::Schemas, database);
    }
}

void TRegistrationCommands::RenameDatabaseGroup(const QString& oldName, const QString& caption)
{
    QString name = oldName;
    if (!InputQueryText(GetLocalizedText("sRenameDBGroupCapt", "Renaming DB Group"),
                        GetLocalizedText("sEnterNewDBGroupName", "Enter new DB group name"), name))
        return;
    name = name.trimmed();
    if (name.isEmpty())
        throw EError(GetLocalizedText("sWrongDBGroupName", "Wrong DB group name"));
    for (TOraDatabase* database : Server().Databases()) {
        if (!SameText(*database->Host, oldName))
            continue;
        // Worked out before Host changes, since the caption is compared with the old one. Only for
        // a database that stands on the renamed node are the tabs told of the new caption.
        const bool isOnNode = SameText(GetDatabaseHostCaption(*database), caption);
        const QString oldAlias = *database->Alias;
        database->Host = name;
        if (isOnNode)
            m_explorer.Tabs.HostRenamed(caption, GetDatabaseHostCaption(*database));
        // With srv1 renamed to srv2, the alias SCOTT@SRV1 has the old name at 6, and its 4
        // characters are replaced to give SCOTT@srv2. An empty old name would be found at 0 and
        // put the new name in front of the alias, so it counts as not found.
        const qsizetype place = oldName.isEmpty() ? -1 : oldAlias.indexOf(oldName, 0, Qt::CaseInsensitive);
        const QString alias = place < 0 ? oldAlias : QString(oldAlias).replace(place, oldName.size(), name);
        // An alias that another database holds is not taken, and this one keeps its old alias
        // under the new host. Finding the database itself is no clash, as when only the case
        // differs.
        if (const TOraDatabase* holder = dmGlobal().GetDatabases().FindByAlias(alias); !holder || holder == database)
            database->Alias = alias;
        RenameRegistration(*database, oldAlias);
    }
    DatabaseListChanged();
}

} // namespace quillon
