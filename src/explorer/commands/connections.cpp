/*
 * Connects, disconnects and test-connects the databases of the tree, and closes those whose
 * session has dropped. Connecting goes through ConnectDatabase, DoConnectDatabase and
 * ShowConnected; a disconnect, whether asked for or following a loss, ends in DisconnectDatabase.
 * Between them m_held remembers whose semaphore has to be released, and m_lost carries databases
 * from the lost-connection hook to the timer that closes them. The Connecting and Disconnecting
 * flags on a database turn away a second call while the first is still running.
 */
#include "explorer/commands/connections.h"

#include "explorer/base_explorer.h"
#include "metadata/database/hooks.h"
#include "server/database_lists.h"
#include "server/explorer_routes.h"
#include "server/prompts.h"
#include "server/server.h"
#include "settings/app_settings.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"

#include <QDateTime>
#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr int LostConnectionDelayMs = 50;

QString GetConnectingMessage(const TOraDatabase& database)
{
    return FormatLocalizedText("sConnectingToDB", "Connecting to %s on %s...", *database.Name,
                               GetDatabaseHostCaption(database));
}

void CheckOracleClient(TOraDatabase& database)
{
    if (routes::explorer::CheckClient)
        routes::explorer::CheckClient(database, {});
    else if (const auto command = ClassFactory().Command("aClientChecker"))
        command();
}

void BroadcastDatabaseChange(const TOraDatabase& database)
{
    WindowsManager().BroadcastObjectChange({.Object = {nullptr, ObjectKind::ConnectedDatabase, *database.Alias}});
}

} // namespace

TConnectionCommands::TConnectionCommands(TfmBaseDBExplorer& explorer) : TExplorerPart(explorer)
{
    // The handler dereferences the focused database, so it depends on UpdateConnectActions
    // disabling the command where there is none.
    Bind(aConnectToDb, {}, [this] { ConnectDatabase(*FocusedDatabase(), true); });
    Bind(aDisconnectFromDB, {}, [this] { aDisconnectFromDBExecute(); });
    Bind(
        aTestConnect, [this] { return FocusedDatabase() != nullptr; }, [this] { aTestConnectExecute(); });
    WhenIdle([this] { UpdateConnectActions(); });

    tiCloseDatabase.setSingleShot(true);
    tiCloseDatabase.setInterval(LostConnectionDelayMs);
    explorer.When(&tiCloseDatabase, &QTimer::timeout, [this] { CloseLostDatabases(); });
    // The hook captures this object, so the destructor has to clear it.
    MetadataHooks().LostConnectionHandler = [this](TOraDatabase& database) { HandleLostConnection(database); };
}

TConnectionCommands::~TConnectionCommands()
{
    MetadataHooks().LostConnectionHandler = nullptr;
}

void TConnectionCommands::UpdateConnectActions()
{
    const TOraDatabase* database = FocusedDatabase();
    const bool onHost = FocusedNode() && !database;
    const TOraDatabase* selected = m_explorer.GetSelectedDatabase();
    aConnectToDb->setEnabled(database && !database->IsConnected() && !database->Connecting);
    // A database without a connection can still be disconnected while its node has children, as
    // happens when a lost connection leaves its folders behind.
    aDisconnectFromDB->setEnabled(selected && (selected->IsConnected() || (database && FocusedNode()->Count() > 0)));
    aDisconnectFromDB->setText(
        onHost ? GetLocalizedText("sDisconnectFromDBOnHostCaption", "Disconnect from all databases on this host")
               : GetLocalizedText("sDisconnectFromDB", "Disconnect from Database"));
    aDisconnectFromDB->setToolTip(aDisconnectFromDB->text());
}

bool TConnectionCommands::ConnectDatabase(TOraDatabase& database, bool restoreDesktop)
{
    const TTreeNode* node = m_explorer.Tree.FindDatabaseNode(&database);
    // A connected database whose node is still empty goes on, so that its tree gets filled; one
    // that is being connected just reports its present state.
    if (database.Connecting || (database.IsConnected() && node && node->Count() > 0))
        return database.IsConnected();
    {
        // The block puts the flag back before the client check and the desktop restoration, and
        // does so on an exception too.
        const QScopedValueRollback connecting(database.Connecting, true);
        m_explorer.WhileWaiting(database.ShowConnectProgress ? GetConnectingMessage(database) : QString(), [&] {
            if (DoConnectDatabase(database))
                ShowConnected(database);
        });
    }
    if (!database.OracleClientFound)
        CheckOracleClient(database);
    if (!database.IsConnected())
        return false;
    ShowSqlMonitorWarning();
    if (restoreDesktop && GetOraAppSettings().GetEnvPreferences().SaveDesktop)
        WindowsManager().RestoreDesktop(database);
    return true;
}

bool TConnectionCommands::DoConnectDatabase(TOraDatabase& database)
{
    // The folders of a lost connection name objects that the new one has yet to read.
    m_lost.removeAll(&database);
    m_explorer.Tree.UpdateDatabaseNode(database);
    if (!database.Connect())
        return false;
    // Acquired once per database: a reconnect after a loss can find it in the list already, and
    // DisconnectDatabase releases just once.
    if (!m_held.contains(&database)) {
        database.AcquireSyncSemaphore();
        m_held << &database;
    }
    return true;
}

void TConnectionCommands::ShowConnected(TOraDatabase& database)
{
    TDatabaseTree& tree = m_explorer.Tree;
    tree.RebuildDatabaseNodes();
    // An error while filling the tree is reported and goes no further, so the database still
    // becomes the active one and gets linked.
    RunReportingErrors([&] { tree.BuildDatabaseTree(database, false); });
    dmGlobal().SetActiveDatabase(&database);
    BroadcastDatabaseChange(database);
    m_explorer.LinkDatabase(database);

    TTreeNode* node = tree.FindDatabaseNode(&database);
    if (!node || !database.IsConnected())
        return;
    m_explorer.MainTree->SetExpanded(node);
    // FocusNode would otherwise turn to all databases and take the user away from the active tab.
    if (m_explorer.Tabs.Shows(*node))
        m_explorer.FocusNode(node);
    if (TTreeNode* schema = tree.FindObjectNode({&database, ObjectKind::Schema, database.GetCurrentUserName()});
        schema && IsLoaded(*schema)) {
        m_explorer.MainTree->SetExpanded(schema->Parent());
        m_explorer.MainTree->SetExpanded(schema);
    }
    // What the connection opened comes into view below the database, when that stood at the bottom.
    TTreeList& view = *m_explorer.MainTree;
    if (m_explorer.Tabs.Shows(*node) && node->HasChildren()
        && !view.viewport()->rect().contains(view.visualRect(view.IndexOf(node->Children().front())))) {
        // The order counts. In a view of 20 rows with the database in the last one and 30
        // children, the first call pushes the database off the top and the second brings it back
        // as the top row; with 5 children the first is enough.
        view.scrollTo(view.IndexOf(node->Children().back()));
        view.scrollTo(view.IndexOf(node));
    }
    RunReportingErrors([this] { m_explorer.Tabs.LoadActiveTab(); });
}

bool TConnectionCommands::DisconnectDatabase(TOraDatabase& database)
{
    if (database.Disconnecting)
        return false;
    const QScopedValueRollback disconnecting(database.Disconnecting, true);
    if (!database.CanCloseInExplorers(&m_explorer))
        return false;
    // Closing is set just for the length of this statement and has its old value again before the
    // session ends.
    if (const QScopedValueRollback closing(database.Closing, true);
        !WindowsManager().CloseDatabaseWindows(&database, true))
        return false;
    // The stored settings of windows whose objects are gone are swept now and then, about one disconnect in ten.
    if (database.IsConnected() && QDateTime::currentMSecsSinceEpoch() / 1000 % 10 == 9)
        IgnoringErrors([&] { Server().PurgeWindowSettings(database); });
    // Success is read from IsConnected and not from the call. When the session survives, the link,
    // the semaphore and the tree stay as they are.
    RunReportingErrors([&] { database.Disconnect(); });
    if (database.IsConnected())
        return false;

    m_explorer.UnlinkDatabase(database);
    m_lost.removeAll(&database);
    if (m_held.removeOne(&database))
        database.ReleaseSyncSemaphore();
    m_explorer.Tree.RebuildDatabaseNodes();
    if (Server().GetCurrentDatabase() == &database)
        dmGlobal().SetActiveDatabase(m_explorer.GetCurrentDatabase());
    BroadcastDatabaseChange(database);
    m_explorer.UpdateAssistant();
    return true;
}

void TConnectionCommands::aDisconnectFromDBExecute()
{
    if (TOraDatabase* database = FocusedDatabase()) {
        DisconnectDatabase(*database);
        return;
    }
    const QString host = FocusedNode()->Text();
    if (!ConfirmYesNo(
            GetLocalizedText("sDisconnectFromDBOnHost", "Do you wish to disconnect from all databases on this host?")))
        return;
    for (TOraDatabase* database : FillDatabaseList({.OnlyConnected = true, .HostCaption = host}))
        DisconnectDatabase(*database);
}

void TConnectionCommands::aTestConnectExecute()
{
    // A session of its own leaves the user's transaction alone.
    TOraDatabase& database = *FocusedDatabase();
    const std::unique_ptr<TOraDatabase> probe = database.CreateWorkerCopy();
    // The login is asked for the copy and not for the registered database; cancelling ends the
    // test without a message.
    if (database.NeedsLogin() && !database.IsConnected() && routes::AskDatabaseLogin
        && !routes::AskDatabaseLogin(*probe))
        return;
    m_explorer.WhileWaiting(GetConnectingMessage(database), [&] { probe->ConnectOrThrow(); });
    probe->Disconnect();
    ShowInformationBox(GetLocalizedText("sConnected", "Connected!"));
}

void TConnectionCommands::HandleLostConnection(TOraDatabase& database)
{
    // A tool's own copy of a registration is that tool's business.
    if (!database.GetRepository() || m_lost.contains(&database))
        return;
    // Merely queued: the close comes later from the event loop, not inside the call that noticed
    // the loss. Another loss restarts the timer, so several can be handled in one pass.
    m_lost << &database;
    tiCloseDatabase.start();
}

void TConnectionCommands::CloseLostDatabases()
{
    if (m_explorer.IsBusy())
        return tiCloseDatabase.start();
    // The list is emptied first because the boxes below let events run, and a loss reported
    // meanwhile goes into the fresh list. For the same reason a database may be gone or connected
    // again by its turn.
    for (const Handle<TOraDatabase>& database : std::exchange(m_lost, {})) {
        if (!database || database->IsConnected())
            continue;
        ShowErrorBox(GetLocalizedText(
            "sLostConnection", "Connection to the server has been lost\r\nPlease try to reconnect to the server"));
        // A window may stay for its unsaved text, but the tree tells the truth.
        if (database && !DisconnectDatabase(*database))
            m_explorer.Tree.UpdateDatabaseNode(*database);
    }
}

} // namespace quillon
