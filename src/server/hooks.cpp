/*
 * Supplies the functions that the metadata layer calls through its hooks, which lead here once
 * InstallServerHooks has stored them. To open a tunnel, the stale forward services are removed
 * from the tnsnames file of the registration's Oracle home, the forward target is looked up there
 * by database name, and a port forwarder is started over an SSH session. The connect string is
 * then built from that target and the forwarder's local port.
 */
#include "server/hooks.h"

#include "foundation/localized_text.h"
#include "metadata/core/item.h"
#include "metadata/database/database.h"
#include "netfiles/forwarding.h"
#include "oracle/homes.h"
#include "server/class_factory.h"
#include "server/explorer_interface.h"
#include "server/tunnel/port_forwarder.h"

namespace quillon {
namespace {

class TSshTunnel final : public ITunnel {
public:
    TSshTunnel(const TTunnelOptions& options, TForwardTarget target)
        : m_target(std::move(target)), m_forwarder(OpenSshSession(options), m_target.Host, m_target.Port)
    {
    }

    QString ConnectString() const override { return m_target.LocalDescriptor(m_forwarder.LocalPort()); }

private:
    // Must stay declared before the forwarder: members are built in this order, and the
    // forwarder's arguments read the host and port from it.
    TForwardTarget m_target;
    TPortForwarder m_forwarder;
};

void Repaint(TMetaObject& object)
{
    if (auto* database = dynamic_cast<TOraDatabase*>(&object))
        Explorer().RepaintDatabase(*database);
    else if (auto* item = dynamic_cast<TOraCollectionItemBase*>(&object))
        Explorer().UpdateObjectNode(*item);
}

} // namespace

std::unique_ptr<ITunnel> OpenDatabaseTunnel(const TOraDatabase& database)
{
    if (!database.IsSSHConnection())
        throw ETunnelError(
            Tr("Connecting through an HTTP tunnel is not supported. Use an SSH tunnel or a direct connection."));

    const QString tnsNames = FindOracleHome(database.DatabaseOracleHome).TNSNamesPath();
    try {
        RemoveStaleForwardServices(tnsNames);
    } catch (const EError&) {
        // The file is often not ours to write, and stale services harm no connection.
    }
    return std::make_unique<TSshTunnel>(database.TunnelOptions, FindForwardTarget(tnsNames, database.Name));
}

void InstallServerHooks()
{
    TMetadataHooks& hooks = MetadataHooks();
    hooks.OpenTunnel = OpenDatabaseTunnel;
    // Without a login route the answer is true, and nobody is asked.
    hooks.AskLogin = [](TOraDatabase& database) {
        return !routes::AskDatabaseLogin || routes::AskDatabaseLogin(database);
    };
    hooks.RepaintExplorerObject = Repaint;
}

} // namespace quillon
