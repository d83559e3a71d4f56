#include "netfiles/forwarding.h"

#include "foundation/localized_text.h"
#include "netfiles/errors.h"
#include "netfiles/net_file.h"
#include "netfiles/tnsnames.h"
#include "platform/named_lock.h"

#include <optional>

namespace quillon {
namespace {

const QString ForwardPrefix = QStringLiteral("KESH.SSHFORWARD.");

std::optional<TForwardTarget> FirstTarget(TDescriptionSection& description)
{
    for (qsizetype list = 0; list < description.NodeCount(); ++list) {
        for (qsizetype index = 0; index < description.AddressList(list).NodeCount(); ++index) {
            TAddressSection& address = description.AddressList(list).Address(index);
            const int port = address.Value("PORT").toUShort();
            if (!address.Value("HOST").isEmpty() && port > 0)
                return {{address.Value("HOST"), port, description.ConnectData.ServiceName.Get(),
                         description.ConnectData.Sid.Get()}};
        }
    }
    return {};
}

} // namespace

QString TForwardTarget::LocalDescriptor(int localPort) const
{
    return Format("(DESCRIPTION = (ADDRESS_LIST = (ADDRESS = (PROTOCOL = TCP)(HOST = LOCALHOST)(PORT = %d))) "
                  "(CONNECT_DATA = (SERVER = DEDICATED) (%s= %s)))",
                  localPort, ServiceName.isEmpty() ? "SID" : "SERVICE_NAME", ServiceName.isEmpty() ? Sid : ServiceName);
}

TForwardTarget FindForwardTarget(const QString& tnsNamesPath, const QString& netService)
{
    // Only the one service is parsed, so that whatever else the file holds cannot stand in the way.
    const QString descriptor = FindNetServiceDescriptor(TOraNetFile(tnsNamesPath).Load(), netService);
    if (!descriptor.isEmpty()) {
        TTNSNamesParser model;
        model.LoadFromText("SERVICE = " + descriptor + "\r\n");
        const TNetServiceSection& service = model.NetService(0);
        for (qsizetype index = 0; index < service.NodeCount(); ++index) {
            if (const auto target = FirstTarget(service.Description(index)))
                return *target;
        }
    }
    throw EOraFileException(
        Tr("Only TCP/IP net services that are defined in tnsnames.ora file can be forwarded via SSH"));
}

void RemoveStaleForwardServices(const QString& tnsNamesPath)
{
    TNamedLock lock(NetFileLockName);
    lock.Acquire();
    TOraNetFile file(tnsNamesPath);
    const QString text = file.Load();
    if (!text.contains(ForwardPrefix))
        return;

    TTNSNamesParser model;
    model.LoadFromText(text);
    const qsizetype count = model.NetServiceCount();
    for (qsizetype index = count - 1; index >= 0; --index) {
        const QString name = model.NetService(index).Name();
        if (name.startsWith(ForwardPrefix) && TNamedLock("IN_USE_" + name).TryAcquire())
            model.DeleteNetService(index);
    }
    if (model.NetServiceCount() < count) {
        file.SaveCopy(tnsNamesPath + ".bak", text);
        file.Save(model.Text());
    }
}

} // namespace quillon
