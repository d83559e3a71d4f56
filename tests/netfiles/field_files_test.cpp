#include "foundation/text.h"
#include "netfiles/errors.h"
#include "netfiles/sqlnet.h"
#include "netfiles/tnsnames.h"
#include "support/environment.h"
#include "support/testing.h"

#include <QFile>

// Files in the shapes in which they are found on servers and in configuration roles: listener entries at the head,
// several names for one descriptor, keywords and values in lower case, timeouts with units, current algorithms.

namespace quillon {
namespace {

QString FieldFile(const QString& name)
{
    QFile file(test::SourcePath("tests/netfiles/data/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

/// A service as "names: address; address -> service", each address as its protocol and fields.
QString Outline(const TNetServiceSection& service)
{
    QStringList addresses;
    QString target;
    for (qsizetype d = 0; d < service.NodeCount(); ++d) {
        const TDescriptionSection& description = service.Description(d);
        for (qsizetype l = 0; l < description.NodeCount(); ++l) {
            const TAddressListSection& list = description.AddressList(l);
            for (qsizetype a = 0; a < list.NodeCount(); ++a) {
                TAddressSection& address = list.Address(a);
                QStringList fields{ProtocolNameOfKind(address.ProtocolKind())};
                for (const QString& name : ProtocolParameters(address.ProtocolKind()))
                    fields += address.Value(name);
                addresses += fields.join(u' ');
            }
        }
        const TConnectDataSection& data = description.ConnectData;
        target = data.ServiceName.IsEmpty() ? "SID " + data.Sid.Get() : data.ServiceName.Get();
    }
    return service.Names().join(u',') + ": " + addresses.join("; ") + " -> " + target;
}

TEST(FieldFiles, TnsNamesLoadEveryServiceAndWriteBackUnchanged)
{
    // The listener entries at the head of container.ora and express.ora name bare addresses: they are no services.
    const std::pair<QString, QStringList> cases[] = {
        {"container.ora", {"ORCLCDB: tcp 0.0.0.0 1521 -> ORCLCDB", "ORCLPDB1: tcp 0.0.0.0 1521 -> ORCLPDB1"}},
        {"rac.ora", {"sales,sales.example.com: tcp rac1-vip 1521; tcp rac2-vip 1522 -> sales.example.com"}},
        {"express.ora", {"XE: tcp xe 1521 -> SID XE", "EXTPROC_CONNECTION_DATA: ipc EXTPROC1 -> SID PLSExtProc"}},
    };
    for (const auto& [name, services] : cases) {
        const QString text = FieldFile(name);
        TTNSNamesParser model;
        ASSERT_NO_THROW(model.LoadFromText(text)) << name;
        QStringList found;
        for (qsizetype i = 0; i < model.NetServiceCount(); ++i)
            found += Outline(model.NetService(i));
        EXPECT_EQ(found, services) << name;
        EXPECT_EQ(model.Text(), text) << name;
    }
}

TEST(FieldFiles, AnEditOfSuchAFileChangesOnlyWhatWasEdited)
{
    const QString text = FieldFile("rac.ora");
    TTNSNamesParser model;
    model.LoadFromText(text);
    TNetServiceSection* sales = model.FindNetService("SALES.EXAMPLE.COM");
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales, model.FindNetService("sales"));
    TAddressListSection& list = sales->Description(0).AddressList(0);
    EXPECT_EQ(list.LoadBalance.Get(), "ON");
    list.Address(1).Field("PORT").Set("1525");
    list.Failover.Set("OFF");
    EXPECT_EQ(model.Text(), QString(text).replace("1522", "1525").replace("(failover = yes)", "(failover = OFF)"));

    // A listener entry stays where it was when the services around it change.
    model.LoadFromText(FieldFile("container.ora"));
    model.DeleteNetService(0);
    const QString left = model.Text();
    EXPECT_TRUE(left.contains("LISTENER_ORCLCDB =\n  (ADDRESS = (PROTOCOL = TCP)(HOST = localhost)(PORT = 1521))"));
    EXPECT_FALSE(left.contains("SERVICE_NAME = ORCLCDB)"));
    EXPECT_TRUE(left.contains("SERVICE_NAME = ORCLPDB1)"));
}

TEST(FieldFiles, SqlNetTakesCurrentAlgorithmsAndTimeoutsWithUnits)
{
    for (const char* name : {"sqlnet_client.ora", "sqlnet_server.ora"}) {
        const QString text = FieldFile(name);
        TSqlNetParser model;
        ASSERT_NO_THROW(model.LoadFromText(text)) << name;
        EXPECT_EQ(model.Text(), text) << name;
    }
    TSqlNetParser model;
    model.LoadFromText(FieldFile("sqlnet_server.ora"));
    EXPECT_EQ(model.Encryption.ServerTypes.Values(), (QStringList{"AES256", "AES192", "AES128"}));
    EXPECT_EQ(model.Integrity.ServerTypes.Values(), (QStringList{"SHA512", "SHA384"}));
    model.Encryption.ClientTypes.AddValue("aes128");
    model.Integrity.ClientTypes.AddValue("SHA1");
    EXPECT_THROW(model.Integrity.ClientTypes.AddValue("SHA3"), EOraFileParameterValue);
    EXPECT_THAT(model.Text(), test::Contains("SQLNET.INBOUND_CONNECT_TIMEOUT = 1 min"));

    // A unit is a word of its own after a number; anything else after a value on its line is still refused.
    EXPECT_NO_THROW(model.LoadFromText("A = 5 # five\nB = (X = 1 sec)\n"));
    EXPECT_THROW(model.LoadFromText("A = 5 seconds\n"), ESQLNETFileFormat);
    EXPECT_THROW(model.LoadFromText("A = 5 secx\n"), ESQLNETFileFormat);
}

} // namespace
} // namespace quillon
