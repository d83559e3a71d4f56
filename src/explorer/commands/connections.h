#pragma once

#include "explorer/explorer_part.h"
#include "metadata/database/database.h"

#include <QTimer>

namespace quillon {

/// Connects and disconnects databases, and tidies up after a lost connection.
class TConnectionCommands : public TExplorerPart {
public:
    explicit TConnectionCommands(TfmBaseDBExplorer& explorer);
    ~TConnectionCommands();

    COMMAND(aConnectToDb, "Connect to Database", "network-connect", "Ctrl+Shift+C");
    COMMAND(aDisconnectFromDB, "Disconnect from Database", "network-disconnect", "Ctrl+Shift+D");
    COMMAND(aTestConnect, "Test Connection (Reconnect)", "db-database+ok");

    /// Whether it is connected afterwards; an error has been shown.
    bool ConnectDatabase(TOraDatabase& database, bool restoreDesktop);
    /// False when a window refused.
    bool DisconnectDatabase(TOraDatabase& database);

private:
    bool DoConnectDatabase(TOraDatabase& database);
    void ShowConnected(TOraDatabase& database);
    void aDisconnectFromDBExecute();
    void aTestConnectExecute();
    void UpdateConnectActions();
    void HandleLostConnection(TOraDatabase& database);
    void CloseLostDatabases();

    /// Those whose use the other instances have been told of.
    QList<Handle<TOraDatabase>> m_held;
    QList<Handle<TOraDatabase>> m_lost;
    QTimer tiCloseDatabase;
};

} // namespace quillon
