#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace quillon {

class TMetaObject;
class TOraDatabase;
class TOracleScript;

/// An open tunnel, which closes when it is freed.
class ITunnel {
public:
    virtual ~ITunnel() = default;
    /// What to log on to in place of the registration's name.
    virtual QString ConnectString() const = 0;
};

/// The ways from the metadata layer to the windows above it. They are installed at start-up, before any worker runs.
struct TMetadataHooks {
    /// Shows a change script and runs it; throws the statement's error, or ETransactionRollback when the user cancels.
    /// It is used on the GUI thread only: on a worker, and without it, a script simply runs.
    std::function<void(TOraDatabase& database, TOracleScript& script, const QString& text)> Compile;
    /// Asks for login and password and puts them into the database; false when the user cancels.
    std::function<bool(TOraDatabase& database)> AskLogin;
    /// Opens the registration's tunnel or throws; called on the thread that connects.
    std::function<std::unique_ptr<ITunnel>(TOraDatabase& database)> OpenTunnel;
    /// Called later, on the GUI thread, when the connection of a database of that thread is found lost.
    std::function<void(TOraDatabase& database)> LostConnectionHandler;
    /// Called on the GUI thread with an object whose changes were applied, so that its node is drawn again.
    std::function<void(TMetaObject& object)> RepaintExplorerObject;
};

TMetadataHooks& MetadataHooks();

} // namespace quillon
