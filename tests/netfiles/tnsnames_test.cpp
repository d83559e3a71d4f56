/*
 * Drives the tnsnames.ora model from text to services, descriptions, address lists and addresses,
 * and back to text. Small edits must leave the other bytes alone, while moves and added
 * descriptions have parts of an entry written afresh without losing comments or unknown
 * parameters. Most fixture tests start from one shared sample, the later ones from a single line
 * that makes layout changes easy to see. References such as Addresses(0) are looked up again after
 * a reload. The last tests cover the free functions that find names and descriptors without
 * building the model.
 */
#include "foundation/text.h"
#include "netfiles/errors.h"
#include "netfiles/pattern/common_parser.h"
#include "netfiles/tnsnames.h"
#include "support/testing.h"

namespace quillon {
namespace {

using test::Contains;

// These constants are joined into File below. Within one source file, namespace-scope objects are
// initialised in the order of their definitions, so the pieces have to stay above it.
const QString Header = WithCrLf("# Kept by hand since 2004\n\n");
// Has uneven indentation, comments inside the entry, an unknown HTTPS_PROXY and a BEQ address,
// each of which must survive edits elsewhere. The addresses stand directly in the description,
// with no ADDRESS_LIST around them. It ends without a line break; the piece after it brings that.
const QString Production = WithCrLf(R"(prod =
  (DESCRIPTION =
     # the primary
     (ADDRESS=(PROTOCOL=tcp)(HOST=db1)(PORT=1521)(HTTPS_PROXY=gate))
  (ADDRESS = (PROTOCOL = tcp)(HOST = db2)(PORT = 1531))
    (ADDRESS = (PROTOCOL = BEQ)(PROGRAM = oracle))
    (SECURITY = (SSL_SERVER_DN_MATCH = yes))
    (CONNECT_DATA = (SID = PROD) (UR = A)) # closing remark
  ))");
// The first line break ends the last line of the piece before. SDU holds a list of two instead of
// a single value, so it must be carried along as it stands.
const QString Test = WithCrLf(R"(

# For the testers
test=(DESCRIPTION_LIST=(DESCRIPTION=(ADDRESS=(PROTOCOL=ipc)(KEY=k))(SDU=(1,2)))))");
// The first remark begins with blanks because it shares a line with the closing parentheses of the
// test entry. The commented-out entry must not be taken for a service.
const QString Footer = WithCrLf("  # remark\n#\n# old = (DESCRIPTION = ...)\n");
const QString File = Header + Production + Test + Footer;

class TnsNames : public testing::Test {
protected:
    TnsNames() { model.LoadFromText(File); }

    // Addresses written without an ADDRESS_LIST are reached through list 0 as well, so the tests
    // use one path for both forms. The reference leads into the model and is fetched anew on each
    // call.
    TAddressListSection& Addresses(qsizetype service)
    {
        return model.NetService(service).Description(0).AddressList(0);
    }

    /// Writes the model and reads it again.
    QString Reload()
    {
        // Writing twice must give the same text, so Text() may not alter the model. The text
        // returned is the one written before the reload, so callers can check the bytes and then
        // the values read from them.
        const QString text = model.Text();
        EXPECT_EQ(model.Text(), text);
        model.LoadFromText(text);
        return text;
    }

    TTNSNamesParser model;
};

TEST_F(TnsNames, AnEditChangesOnlyWhatWasEdited)
{
    EXPECT_EQ(model.Text(), File);
    QStringList changes;
    model.OnChange = [&](const TSimpleSection&, const QString& name) { changes += name; };
    // 1521 occurs once in the sample, as the other port is 1531, so the replacement in the
    // expected text cannot hit a second place.
    Addresses(0).Address(0).Field("PORT").Set("1522");
    model.FindNetService("PROD")->Description(0).ConnectData.ServiceName.Set("sales");

    // Setting SERVICE_NAME also clears SID, but the cleared one is not reported. In the text SID
    // goes while the blank after it stays, and the new parameter gets a line behind UR.
    EXPECT_EQ(changes, (QStringList{"PORT", "SERVICE_NAME"}));
    EXPECT_EQ(model.Text(), QString(File)
                                .replace("1521", "1522")
                                .replace("(SID = PROD) (UR = A)", " (UR = A)\r\n      (SERVICE_NAME = sales)"));
}

TEST_F(TnsNames, ANewServiceIsAppendedInTheListForm)
{
    // The service goes with the comment above it, "# For the testers", while the remarks after it
    // stay: the expected text at the end is Header, Production and Footer with nothing between the
    // last two.
    model.DeleteNetService(1);
    TDescriptionSection& description = model.AddNetService("added").AddDescription();
    TAddressSection& address = description.AddAddressList().AddAddress(AddressProtocol::Tcp);
    // The text names no protocol and has PORT ahead of HOST. The address stays the TCP one it was
    // created as, and is written in the model's own order.
    address.LoadFromText("ADDRESS=(PORT=1521)(HOST=h)");
    address.SendBufSize.Set("9");
    description.ConnectData.ServiceName.Set("s");

    // AddressText leaves out the buffer size just set, while AsText further down includes it. The
    // two forms are not interchangeable.
    EXPECT_EQ(address.AddressText(), "ADDRESS = (PROTOCOL = tcp) (HOST = h) (PORT = 1521)");
    // Written afresh, the buffer sizes follow the protocol, the send size first.
    TAddressListSection scratch;
    TAddressSection& full = scratch.AddAddress(AddressProtocol::Tcp);
    full.LoadFromText("ADDRESS=(PORT=1521)(HOST=h)");
    full.RecvBufSize.Set("8");
    full.SendBufSize.Set("9");
    EXPECT_EQ(full.AsText(), "(ADDRESS = (PROTOCOL = tcp) (SEND_BUF_SIZE = 9) (RECV_BUF_SIZE = 8) (HOST = h) "
                             "(PORT = 1521))");
    EXPECT_EQ(full.AddressText(), "ADDRESS = (PROTOCOL = tcp) (HOST = h) (PORT = 1521)");
    // An empty field is written all the same, with an empty value.
    TAddressSection& portOnly = scratch.AddAddress(AddressProtocol::Tcp);
    portOnly.Field("PORT").Set("1521");
    EXPECT_EQ(portOnly.AddressText(), "ADDRESS = (PROTOCOL = tcp) (HOST = ) (PORT = 1521)");
    EXPECT_EQ(scratch.AddAddress(AddressProtocol::Ipc).AsText(), "(ADDRESS = (PROTOCOL = ipc) (KEY = ))");
    // Every protocol writes its own fields.
    const std::pair<AddressProtocol, const char*> fresh[] = {
        {AddressProtocol::Tcps, "(ADDRESS = (PROTOCOL = tcps) (HOST = ) (PORT = ))"},
        {AddressProtocol::Sdp, "(ADDRESS = (PROTOCOL = sdp) (HOST = ) (PORT = ))"},
        {AddressProtocol::NamedPipes, "(ADDRESS = (PROTOCOL = nmp) (SERVER = ) (PIPE = ))"},
        {AddressProtocol::Spx, "(ADDRESS = (PROTOCOL = spx) (SERVICE = ))"},
    };
    for (const auto& [kind, text] : fresh)
        EXPECT_EQ(scratch.AddAddress(kind).AsText(), text);
    TAddressListSection reread;
    TOraFileParser probe;
    // Makes sure the grammar itself accepts a parameter with nothing after its equals sign, since
    // the model writes HOST that way.
    EXPECT_TRUE(probe.Parse("A = (ADDRESS = (PROTOCOL = tcp) (HOST = ) (PORT = 1521))"));
    reread.AddAddress(AddressProtocol::Tcp).LoadFromText(portOnly.AddressText());
    EXPECT_EQ(reread.Address(0).Value("PORT"), "1521");
    EXPECT_EQ(reread.Address(0).Value("HOST"), "");
    // The empty first string yields the blank line between the remarks and the new entry, and the
    // empty last one yields the final CR LF. Lines that open a group end in "= " with a trailing
    // blank, which the comparison needs. Here the send size follows the port, as it was set last.
    const QStringList lines{"",
                            "added = ",
                            "  (DESCRIPTION_LIST = ",
                            "    (DESCRIPTION = ",
                            "      (ADDRESS_LIST = ",
                            "        (ADDRESS = ",
                            "          (PROTOCOL = tcp)",
                            "          (HOST = h)",
                            "          (PORT = 1521)",
                            "          (SEND_BUF_SIZE = 9)",
                            "        )",
                            "      )",
                            "      (CONNECT_DATA = ",
                            "        (SERVICE_NAME = s)",
                            "      )",
                            "    )",
                            "  )",
                            ""};
    EXPECT_EQ(Reload(), Header + Production + Footer + lines.join("\r\n"));
}

TEST_F(TnsNames, RearrangingKeepsCommentsAndUnknownParameters)
{
    // From db1, db2, BEQ this makes db2, db1, BEQ. The comment above db1 has to travel with its
    // address.
    Addresses(0).Address(1).MoveTo(0);
    Addresses(1).AddAddress(AddressProtocol::Spx).Field("SERVICE").Set("x");
    // Swaps the two services, so from here on index 0 is test and index 1 is prod.
    model.NetService(1).MoveTo(0);

    const QString text = Reload();
    // Parameters written afresh get blanks around the equals sign, so HTTPS_PROXY is looked for as
    // "HTTPS_PROXY = gate" though the sample has it tight. The replacement evens out "1, 2" for
    // the same reason.
    for (const char* kept : {"# Kept by hand", "# the primary", "# closing remark", "# For the testers", "# old =",
                             "HTTPS_PROXY = gate", "PROGRAM = oracle", "SSL_SERVER_DN_MATCH = yes", "UR = A", "(1,2)"})
        EXPECT_THAT(QString(text).replace("1, 2", "1,2"), Contains(kept));
    // Every line, the moved comments' too, still ends in one CR LF.
    EXPECT_FALSE(text.contains("\r\r")) << text.toStdString();
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(text.count("\r\n"), text.count(u'\n'));
    EXPECT_EQ(model.NetService(0).Name(), "test");
    EXPECT_EQ(Addresses(0).AsText(), "(ADDRESS_LIST = (ADDRESS = (PROTOCOL = ipc) (KEY = k) ) "
                                     "(ADDRESS = (PROTOCOL = spx) (SERVICE = x) ))");
    EXPECT_EQ(Addresses(1).Address(0).Value("HOST"), "db2");
    EXPECT_EQ(Addresses(1).Address(1).Value("HOST"), "db1");

    // The first one moves down too; a place past the end changes nothing.
    Addresses(1).Address(0).MoveTo(1);
    // NodeCount() is one past the last valid index, the nearest place that does not exist.
    Addresses(1).Address(0).MoveTo(Addresses(1).NodeCount());
    Reload();
    EXPECT_EQ(Addresses(1).Address(0).Value("HOST"), "db1");
    EXPECT_EQ(Addresses(1).Address(1).Value("HOST"), "db2");
}

TEST_F(TnsNames, ANetServiceTakesOnlyANameThatAFileCanHold)
{
    // A blank, an equals sign, a parenthesis or a line break would end or split the name when the
    // file is read again, and a leading # would turn the entry into a comment. The old name must
    // survive each refusal.
    for (const QString name : {"", "a b", "a=b", "a(b", "#a", "a\r\nb"}) {
        EXPECT_THROW(model.NetService(0).SetName(name), EOraFileParameterValue) << name;
        EXPECT_EQ(model.NetService(0).Name(), "prod");
    }
    model.NetService(0).SetName("prod.world");
    EXPECT_EQ(model.Text(), QString(File).replace("prod =", "prod.world ="));
}

TEST_F(TnsNames, ANewAddressGoesBehindTheOptionsOfItsDescription)
{
    model.LoadFromText("x = (DESCRIPTION = (SDU = 8192) (CONNECT_DATA = (SERVICE_NAME = s)))\r\n");
    // The description has options and connect data but no address yet, so there is no old address
    // to show where the new one goes.
    model.NetService(0).Description(0).AddAddressList().AddAddress(AddressProtocol::Ipc).Field("KEY").Set("k");
    const QString text = model.Text();
    EXPECT_GT(text.indexOf("ADDRESS"), text.indexOf("SDU")) << text;
}

TEST_F(TnsNames, ASecondListWrapsTheBareAddresses)
{
    // The bare address of this description counts as its first list. A second list can be told
    // apart from it only if both are written as ADDRESS_LIST, so after the reload the description
    // has two nodes and "k" is still in list 0.
    model.NetService(1).Description(0).AddAddressList().AddAddress(AddressProtocol::Ipc).Field("KEY").Set("other");
    Reload();
    ASSERT_EQ(model.NetService(1).Description(0).NodeCount(), 2);
    EXPECT_EQ(Addresses(1).Address(0).Value("KEY"), "k");

    // The list deleted here is the one that stands for bare addresses, so they must leave the text
    // too.
    model.NetService(0).Description(0).DeleteAddressList(0);
    EXPECT_THAT(Reload(), testing::Not(Contains("db1")));
}

TEST_F(TnsNames, AnAddressOfAnotherProtocolIsShownAndWrittenBackAsItStands)
{
    // Index 2 is the BEQ address, counted along with the TCP ones although its protocol is not one
    // the model has fields for.
    TAddressSection& beq = Addresses(0).Address(2);
    EXPECT_EQ(beq.ProtocolKind(), AddressProtocol::Other);
    EXPECT_EQ(beq.ProtocolName(), "BEQ");
    EXPECT_EQ(beq.AddressText(), "ADDRESS = (PROTOCOL = BEQ) (PROGRAM = oracle)");
    EXPECT_EQ(beq.Value("HOST"), "");
    // Edits of another service and of the other addresses of its list leave it as it stands.
    Addresses(1).Address(0).Field("KEY").Set("k2");
    Addresses(0).Address(0).Field("PORT").Set("1522");
    // Removes db2, which moves the BEQ address from index 2 to 1. Its text must keep the tight
    // spacing between the parameters, the sign that it was not formatted again.
    Addresses(0).DeleteAddress(1);
    EXPECT_THAT(Reload(), Contains("    (ADDRESS = (PROTOCOL = BEQ)(PROGRAM = oracle))\r\n"));

    // Written afresh, as a service that gets a second description is, it keeps its parameters and its spelling.
    Addresses(0).Address(1).MoveTo(0);
    // A second description needs a DESCRIPTION_LIST around both, so the entry is written afresh.
    // That puts to the test what the model remembers of an address it has no fields for.
    model.NetService(0).AddDescription().Sdu.Set("5");
    Reload();
    ASSERT_EQ(Addresses(0).NodeCount(), 2);
    EXPECT_EQ(Addresses(0).Address(0).AddressText(), "ADDRESS = (PROTOCOL = BEQ) (PROGRAM = oracle)");
    EXPECT_EQ(Addresses(0).Address(1).Value("PORT"), "1522");

    // A text of another protocol replaces what it keeps, but not its buffer sizes; a text of ours changes nothing.
    TAddressSection& kept = Addresses(0).Address(0);
    QStringList changes;
    model.OnChange = [&](const TSimpleSection&, const QString& name) { changes += name; };
    kept.LoadFromText("ADDRESS = (PROTOCOL = tcp) (HOST = h) (PORT = 1)");
    // Neither load reports a change: the TCP text is of another kind than this address, and the
    // BEQ text equals what it already holds.
    kept.LoadFromText("ADDRESS = (PROTOCOL = BEQ) (PROGRAM = oracle)");
    EXPECT_EQ(changes, QStringList());
    // The small letters are kept as the new spelling. The replacement is reported under the
    // protocol's name, "beq", and the SEND_BUF_SIZE in the text is passed over, so it appears in
    // neither the report nor the output.
    kept.LoadFromText("ADDRESS = (PROTOCOL = beq) (PROGRAM = other) (SEND_BUF_SIZE = 9)");
    kept.RecvBufSize.Set("8");
    EXPECT_EQ(changes, (QStringList{"beq", "RECV_BUF_SIZE"}));
    EXPECT_EQ(kept.AsText(), "(ADDRESS = (PROTOCOL = beq) (RECV_BUF_SIZE = 8) (PROGRAM = other))");
    EXPECT_THAT(Reload(), testing::AllOf(Contains("(PROGRAM = other)"), testing::Not(Contains("PROGRAM = oracle"))));
    EXPECT_EQ(Addresses(0).Address(0).AsText(), "(ADDRESS = (PROTOCOL = beq) (RECV_BUF_SIZE = 8) (PROGRAM = other))");
}

TEST(TnsNamesOneLine, AnAddressOfAnotherProtocolWrittenAfreshKeepsItsNestedParameters)
{
    TTNSNamesParser model;
    model.LoadFromText("U = (DESCRIPTION = (ADDRESS = (PROTOCOL = ws)(HOST = u)(OPTS = (A = 1)(B = 2))))");
    // Adding a description forces the rewrite, so the nested OPTS group has to be written from the
    // model and not copied from the source.
    model.NetService(0).AddDescription().Sdu.Set("5");
    const QString text = model.Text();
    model.LoadFromText(text);
    // The expected piece stops before the parenthesis that closes OPTS, so blanks ahead of it do
    // not matter.
    EXPECT_THAT(model.NetService(0).Description(0).AddressList(0).Address(0).AddressText(),
                Contains("(PROTOCOL = ws) (HOST = u) (OPTS = (A = 1) (B = 2)"))
        << text;
}

TEST(TnsNamesOneLine, AnAddressOfAnotherProtocolOutlivesTheOthersOfItsList)
{
    const QString text = "U = (DESCRIPTION = (ADDRESS = (PROTOCOL = UDP)(HOST = u)(PORT = 5))"
                         "(ADDRESS = (PROTOCOL = tcp)(HOST = h)(PORT = 1521)))";
    TTNSNamesParser model;
    model.LoadFromText(text);
    EXPECT_EQ(model.Text(), text);
    TAddressListSection& list = model.NetService(0).Description(0).AddressList(0);
    ASSERT_EQ(list.NodeCount(), 2);
    // Deletes the TCP neighbour; the UDP address stays, and the list with it, byte for byte.
    list.DeleteAddress(1);
    EXPECT_EQ(model.Text(), "U = (DESCRIPTION = (ADDRESS = (PROTOCOL = UDP)(HOST = u)(PORT = 5)))");
    // It is no TCP/IP address, whatever parameters it has.
    EXPECT_EQ(list.Address(0).Value("PORT"), "");
}

TEST_F(TnsNames, OptionsAreCheckedAndCanBeCleared)
{
    TDescriptionSection& description = model.NetService(0).Description(0);
    // The words become ON and OFF, and the options come back in the model's order: FAILOVER first
    // although LOAD_BALANCE was typed first.
    description.SetOptionsText("(LOAD_BALANCE=yes)(FAILOVER=false)");
    // The typed text has SID but not UR. UR is outside the fields and stays in the file, which the
    // comparison with File further down relies on.
    description.ConnectData.LoadFromText("CONNECT_DATA=(SID=PROD)(FAILOVER_MODE=(TYPE=select))");
    EXPECT_EQ(description.OptionsText(), "(FAILOVER = OFF) (LOAD_BALANCE = ON)");
    EXPECT_THAT(model.Text(), testing::AllOf(Contains("(LOAD_BALANCE = ON)"), Contains("(TYPE = select)")));
    EXPECT_THROW(description.SourceRoute.Set("true"), EOraFileParameterValue);
    // An empty host is refused by the setter, although an address with an empty HOST can be read
    // and written.
    for (const char* host : {"a,b", "#a", "a b", ""})
        EXPECT_THROW(Addresses(0).Address(0).Field("HOST").Set(host), EOraFileParameterValue) << host;

    // Blanks alone clear the options as an empty text does.
    description.SetOptionsText("   ");
    EXPECT_EQ(description.OptionsText(), "");
    description.SetOptionsText("(LOAD_BALANCE=yes)");
    description.SetOptionsText("");
    // Emptying the last value of FAILOVER_MODE removes the group, so after the options are cleared
    // the text is the original sample again, byte for byte.
    description.ConnectData.FailoverMode.Type.Set("");
    EXPECT_EQ(model.Text(), File);

    // A typed text is checked as the fields are, and the refused value does not land.
    description.ConnectData.FailoverMode.Type.Set("select");
    description.SetOptionsText("(LOAD_BALANCE=yes)");
    EXPECT_THROW(description.ConnectData.LoadFromText("CONNECT_DATA=(FAILOVER_MODE=(TYPE=sideways))"),
                 EOraFileParameterValue);
    EXPECT_EQ(description.ConnectData.FailoverMode.Type.Get(), "select");
    EXPECT_THROW(description.SetOptionsText("(LOAD_BALANCE=maybe)"), EOraFileParameterValue);
    EXPECT_THAT(model.Text(), Contains("(LOAD_BALANCE = ON)"));
}

TEST_F(TnsNames, ATypedTextWithARefusedValueChangesNothing)
{
    // Each text has good values before the refused one, and the entry keeps every value it had.
    TDescriptionSection& description = model.NetService(0).Description(0);
    TAddressSection& address = Addresses(0).Address(0);
    // The loads are held as functions so that they run inside EXPECT_THROW and not while the table
    // is built. In each text the refused value comes last: a load that stored values as it went
    // would leave "sales" or "db9" behind.
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"connect data",
         [&] {
             description.ConnectData.LoadFromText(
                 "CONNECT_DATA=(SERVICE_NAME=sales)(INSTANCE_NAME=i2)(FAILOVER_MODE=(TYPE=sideways))");
         }},
        {"options", [&] { description.SetOptionsText("(FAILOVER=yes)(LOAD_BALANCE=yes)(SOURCE_ROUTE=maybe)"); }},
        {"address", [&] { address.LoadFromText("ADDRESS=(PROTOCOL=tcp)(HOST=db9)(PORT=x)"); }},
    };
    for (const auto& [what, apply] : refused) {
        QStringList changes;
        // The callback refers to the list of this pass, which dies at the end of the loop body.
        // The next pass replaces the callback, and after the loop it is cleared before further
        // edits could call it.
        model.OnChange = [&](const TSimpleSection&, const QString& name) { changes += name; };
        EXPECT_THROW(apply(), EOraFileParameterValue) << what;
        EXPECT_EQ(changes, QStringList()) << what;
        EXPECT_EQ(description.ConnectData.Sid.Get(), "PROD") << what;
        EXPECT_EQ(description.ConnectData.ServiceName.Get(), "") << what;
        EXPECT_EQ(description.ConnectData.InstanceName.Get(), "") << what;
        EXPECT_EQ(description.OptionsText(), "") << what;
        EXPECT_EQ(address.Value("HOST"), "db1") << what;
        // Comparing the whole text also catches a change in a parameter that the single checks
        // above do not look at.
        EXPECT_EQ(model.Text(), File) << what;
    }

    // The same texts with good values are taken whole.
    model.OnChange = nullptr;
    description.ConnectData.LoadFromText(
        "CONNECT_DATA=(SERVICE_NAME=sales)(INSTANCE_NAME=i2)(FAILOVER_MODE=(TYPE=select))");
    description.SetOptionsText("(FAILOVER=yes)(LOAD_BALANCE=yes)(SOURCE_ROUTE=no)");
    address.LoadFromText("ADDRESS=(PROTOCOL=tcp)(HOST=db9)(PORT=1600)");
    // The typed text names the database by SERVICE_NAME, so the SID the entry had must go.
    EXPECT_EQ(description.ConnectData.Sid.Get(), "");
    EXPECT_EQ(description.ConnectData.ServiceName.Get(), "sales");
    EXPECT_EQ(description.ConnectData.InstanceName.Get(), "i2");
    EXPECT_EQ(description.ConnectData.FailoverMode.Type.Get(), "select");
    EXPECT_EQ(description.OptionsText(), "(FAILOVER = ON) (LOAD_BALANCE = ON) (SOURCE_ROUTE = OFF)");
    EXPECT_EQ(address.AddressText(), "ADDRESS = (PROTOCOL = tcp) (HOST = db9) (PORT = 1600)");
}

TEST_F(TnsNames, AFieldWithoutItsValueIsReadAsEmptyAndFilledInPlace)
{
    const QString text = WithCrLf("half = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp) (HOST = )\n  (PORT = 1521)))\n");
    model.LoadFromText(text);
    // The line break inside the address and the blank after "HOST =" are kept, so reading an empty
    // value does not tidy it.
    EXPECT_EQ(model.Text(), text);
    TAddressSection& address = Addresses(0).Address(0);
    EXPECT_EQ(address.Value("HOST"), "");
    EXPECT_EQ(address.Value("PORT"), "1521");
    // The value goes into the existing parameter; a second HOST would break the comparison.
    address.Field("HOST").Set("db1");
    EXPECT_EQ(model.Text(), QString(text).replace("(HOST = )", "(HOST = db1)"));
}

TEST_F(TnsNames, AServiceIsFoundByItsWholeNameOrByEachOfItsNames)
{
    // One entry may carry several names. Names are compared without regard to case, and the whole
    // list "ONE, TWO" finds the same entry as one of its parts.
    model.LoadFromText("one, Two = (DESCRIPTION = (SDU = 1))\r\nthree = (DESCRIPTION = (SDU = 2))");
    EXPECT_EQ(model.FindNetService("two"), &model.NetService(0));
    EXPECT_EQ(model.FindNetService("ONE, TWO"), &model.NetService(0));
    EXPECT_EQ(model.FindNetService("Three"), &model.NetService(1));
    EXPECT_EQ(model.FindNetService("four"), nullptr);
}

TEST_F(TnsNames, AMalformedFileIsRefusedWithItsLine)
{
    const std::pair<QString, int> cases[] = {
        {"a=(DESCRIPTION=(SDU=1))\r\nb=(DESCRIPTION=\r\n(SDU=1)\r\n", 3},
        {"a=(DESCRIPTION=(SDU=1))\r\nIFILE=other.ora", 2},
        {"a=\r\n(ADDRESS=(PROTOCOL=tcp))(SDU=1)", 1},
        {"a, =\r\n(DESCRIPTION=(SDU=1))", 1},
        {"a=(DESCRIPTION=(ADDRESS_LIST=(X=1))\r\n(ADDRESS=(PROTOCOL=tcp)))", 2},
        {"a=(DESCRIPTION=\r\n\r\n(ADDRESS=(PROTOCOL=tcp)(PORT=x)))", 3},
        {"a=(DESCRIPTION=(SDU=1))\r\nb=(DESCRIPTION=\r\n(ADDRESS=(HOST=h)(PORT=1)))", 3},
        // Names that the grammar lets through and no parameter may take, also after a service already read.
        {"a=(DESCRIPTION=(SDU=1))\r\nb=(DESCRIPTION=\r\n(5 sec=1))", 3},
        {"a=(DESCRIPTION=(SDU=1))\r\nN,\v=\v", 2},
    };
    for (const auto& [text, line] : cases) {
        // A structured binding cannot be captured by its plain name in C++17, hence the capture
        // with an initialiser that makes a reference to it.
        const auto load = [&, &text = text] { model.LoadFromText(text); };
        EXPECT_THAT(load, testing::Throws<EOraFileException>(testing::Field(&EOraFileException::Line, line))) << text;
        // A failed load leaves no services, neither the two from the fixture nor a good entry "a"
        // that stood before the fault.
        EXPECT_EQ(model.NetServiceCount(), 0);
    }
    // Nesting has a limit with an exception of its own, so a file like this one ends in an error
    // that can be caught.
    EXPECT_THROW(model.LoadFromText("a=" + QString("(b=").repeated(100'000)), ETooLargeRecursion);
}

TEST_F(TnsNames, AFaultOfTheTreeGoesBeforeOneOfTheModelWhereverItStands)
{
    const QString badPort = "a=(DESCRIPTION=(ADDRESS=(PROTOCOL=tcp)(PORT=x)))\r\n";
    const QString badName = "b=(DESCRIPTION=(5 sec=1))\r\n";
    // The port is a fault of a value, the name "5 sec" one of the structure. With both present the
    // structural error wins in either order, so the structure of the whole file is checked before
    // any value. The third load, with the port alone, gives the value error.
    EXPECT_THROW(model.LoadFromText(badPort + badName), ETNSFileFormat);
    EXPECT_THROW(model.LoadFromText(badName + badPort), ETNSFileFormat);
    EXPECT_THROW(model.LoadFromText(badPort + "b=(DESCRIPTION=(SDU=1))"), EOraFileParameterValue);
    EXPECT_EQ(model.NetServiceCount(), 0);
    // A parser that has just refused a file can be used again for a good one.
    model.LoadFromText(File);
    EXPECT_EQ(model.NetServiceCount(), 2);
}

TEST_F(TnsNames, AFileOfCommentsHasNoServicesAndKeepsThem)
{
    // Unlike the sqlnet.ora model, this one takes a file of comments without an exception and
    // keeps its text.
    model.LoadFromText(Footer);
    EXPECT_EQ(model.Text(), Footer);
    model.AddNetService("a").AddDescription().Sdu.Set("1");
    EXPECT_TRUE(Reload().startsWith(Footer + "\r\na = "));
}

const QString OneLine =
    "NET = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = h)(PORT = 1521)) (CONNECT_DATA = (SID = X)))";

TEST(TnsNamesOneLine, AnEditChangesThePortOnlyAndKeepsTheFilesCase)
{
    TTNSNamesParser model;
    model.LoadFromText(OneLine);
    // The file has the name in capitals and the search uses small letters. The assertion stops the
    // test here, as the next line follows the pointer.
    ASSERT_TRUE(model.FindNetService("net"));
    TAddressSection& address = model.FindNetService("net")->Description(0).AddressList(0).Address(0);
    EXPECT_EQ(address.ProtocolKind(), AddressProtocol::Tcp);
    address.Field("PORT").Set("1522");
    EXPECT_EQ(model.Text(), QString(OneLine).replace("1521", "1522"));

    // "yes" would be normalised by a setter, but reading alone must not rewrite it or the small
    // letters of the keywords.
    model.LoadFromText("n = (description = (load_balance = yes)(address = (protocol = IPC)(key = k)))");
    EXPECT_EQ(model.Text(), "n = (description = (load_balance = yes)(address = (protocol = IPC)(key = k)))");

    // Blanks and line breaks alone count as nothing, so " \r\n\t" is written back as an empty
    // text, unlike a file with comments.
    for (const QString blank : {"", " \r\n\t"}) {
        model.LoadFromText(blank);
        EXPECT_EQ(model.NetServiceCount(), 0);
        EXPECT_EQ(model.Text(), "");
    }
}

TEST(TnsNamesOneLine, ConnectDataAndFailoverModeLeaveWhenEmptied)
{
    TTNSNamesParser model;
    model.LoadFromText(OneLine);
    TConnectDataSection& data = model.NetService(0).Description(0).ConnectData;
    // The new parameter takes the place that SID had, so the rest of the line does not move.
    data.ServiceName.Set("s");
    EXPECT_EQ(data.Sid.Get(), "");
    EXPECT_EQ(model.Text(), QString(OneLine).replace("SID = X", "SERVICE_NAME = s"));
    // Either of the two names the database, so setting one clears the other.
    data.Sid.Set("Y");
    EXPECT_EQ(data.ServiceName.Get(), "");
    EXPECT_EQ(model.Text(), QString(OneLine).replace("SID = X", "SID = Y"));
    data.ServiceName.Set("s");

    data.FailoverMode.Type.Set("select");
    EXPECT_THAT(model.Text(), Contains("(TYPE = select)"));
    data.FailoverMode.Type.Set("");
    // SERVICE_NAME is the last value left. Emptying it removes the whole CONNECT_DATA group and
    // the blank ahead of it, or an empty pair of parentheses would stay.
    data.ServiceName.Set("");
    EXPECT_EQ(model.Text(), "NET = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = h)(PORT = 1521)))");
}

TEST(TnsNamesOneLine, ANewFailoverModeNamesTheBackupFirstAndHsTakesCapitals)
{
    TTNSNamesParser model;
    model.LoadFromText(OneLine);
    TConnectDataSection& data = model.NetService(0).Description(0).ConnectData;
    // Set in the order METHOD, TYPE, BACKUP and written as BACKUP, TYPE, METHOD, so the order
    // comes from the section and not from the calls.
    data.FailoverMode.Method.Set("basic");
    data.FailoverMode.Type.Set("session");
    data.FailoverMode.Backup.Set("b");
    data.HS.Set("ok");
    EXPECT_EQ(data.HS.Get(), "OK");
    // Blanks and line breaks are stripped so that this compares the order and the values without
    // the layout.
    EXPECT_THAT(model.Text().remove(u' ').remove(u'\r').remove(u'\n'),
                Contains("(SID=X)(HS=OK)(FAILOVER_MODE=(BACKUP=b)(TYPE=session)(METHOD=basic))"));
    // Unlike an address, this section gives its text without the outer parentheses.
    EXPECT_EQ(data.FailoverMode.AsText(), "FAILOVER_MODE = (BACKUP = b) (TYPE = session) (METHOD = basic)");
}

TEST(TnsNamesOneLine, OptionsAreCheckedByWhereTheyStand)
{
    TTNSNamesParser model;
    model.LoadFromText(OneLine);
    TDescriptionSection& description = model.NetService(0).Description(0);
    description.LoadBalance.Set("yes");
    EXPECT_EQ(description.LoadBalance.Get(), "ON");
    EXPECT_THAT(
        [&] { description.SourceRoute.Set("true"); },
        testing::ThrowsMessage<EOraFileParameterValue>(testing::StrEq("Illegal value in SOURCE_ROUTE parameter")));
    // An address list takes "true" and stores ON, while the description above refuses the same
    // word. The check hangs on the section as well as on the name.
    description.AddressList(0).SourceRoute.Set("true");
    EXPECT_EQ(description.AddressList(0).SourceRoute.Get(), "ON");
}

TEST(TnsNamesOneLine, ANewListGoesAfterTheOptionsInWhateverCaseTheyAreWritten)
{
    TTNSNamesParser model;
    model.LoadFromText("NET = (DESCRIPTION = (load_balance = on) (Failover = off) (ADDRESS = (PROTOCOL = TCP)(HOST = "
                       "h)(PORT = 1521)) (CONNECT_DATA = (SID = X)))");
    model.NetService(0).Description(0).AddAddressList().AddAddress(AddressProtocol::Tcp).Field("HOST").Set("h2");
    const QString text = model.Text();
    // Two lists are expected because the bare address is wrapped in one of its own when the second
    // is added.
    EXPECT_EQ(text.count("(ADDRESS_LIST"), 2);
    // The options are searched for in the file's own spelling, so this also shows that the rewrite
    // did not change their case.
    EXPECT_LT(text.indexOf("(load_balance = on)"), text.indexOf("(ADDRESS_LIST")) << text.toStdString();
    EXPECT_LT(text.indexOf("(Failover = off)"), text.indexOf("(ADDRESS_LIST")) << text.toStdString();
}

TEST(TnsNamesOneLine, NewConnectDataGoesBeforeTheTypeOfService)
{
    TTNSNamesParser model;
    model.LoadFromText("NET = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = h)(PORT = 1521)) "
                       "(TYPE_OF_SERVICE = rdb_database))");
    // The description has no CONNECT_DATA yet. Its place is before TYPE_OF_SERVICE, so simply
    // appending it at the end would not do.
    model.NetService(0).Description(0).ConnectData.Sid.Set("X");
    const QString text = model.Text();
    EXPECT_THAT(text, Contains("(SID = X)"));
    EXPECT_LT(text.indexOf("CONNECT_DATA"), text.indexOf("TYPE_OF_SERVICE")) << text.toStdString();
}

TEST(TnsNamesOneLine, ASecondDescriptionTurnsTheServiceIntoAList)
{
    TTNSNamesParser model;
    model.LoadFromText(OneLine);
    model.NetService(0).AddDescription().Sdu.Set("5");
    // The entry goes from one line to an indented layout. The values keep their spelling, TCP in
    // capitals included, and no line break follows the last parenthesis because the source had
    // none.
    EXPECT_EQ(model.Text(), QStringList({"NET = (DESCRIPTION_LIST = ", "    (DESCRIPTION = ", "      (ADDRESS = ",
                                         "        (PROTOCOL = TCP)", "        (HOST = h)", "        (PORT = 1521)",
                                         "      )", "      (CONNECT_DATA = ", "        (SID = X)", "      )", "    )",
                                         "    (DESCRIPTION = ", "      (SDU = 5)", "    )", "  )"})
                                .join("\r\n"));
}

TEST(TnsNamesOneLine, AnOptionOfTheServiceTurnsItIntoAList)
{
    TTNSNamesParser model;
    model.LoadFromText(OneLine);
    // A single description has no place for an option of the service as a whole, so the entry gets
    // a DESCRIPTION_LIST. After the reload the option must be found on the service and the address
    // still in its description.
    model.NetService(0).LoadBalance.Set("on");
    const QString text = model.Text();
    EXPECT_TRUE(text.startsWith("NET = (DESCRIPTION_LIST = ")) << text;
    model.LoadFromText(text);
    EXPECT_EQ(model.NetService(0).OptionsText(), "(LOAD_BALANCE = ON)");
    EXPECT_EQ(model.NetService(0).Description(0).AddressList(0).Address(0).Field("HOST").Get(), "h");
}

TEST(TnsNamesOneLine, TheOptionsOfADescriptionListAreReadAndKeptAsWritten)
{
    const QString text = "NET = (DESCRIPTION_LIST = (load_balance = yes) (FAILOVER = off)"
                         " (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = h)(PORT = 1521)))"
                         " (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = h2)(PORT = 1521))))";
    TTNSNamesParser model;
    model.LoadFromText(text);
    TNetServiceSection& service = model.NetService(0);
    // The model gives the options normalised and in its own order, while the text keeps
    // "load_balance = yes" ahead of FAILOVER.
    EXPECT_EQ(service.OptionsText(), "(FAILOVER = OFF) (LOAD_BALANCE = ON)");
    service.Description(1).AddressList(0).Address(0).Field("PORT").Set("1522");
    // Port 1521 occurs twice in this text, so the host is part of the pattern to pick out the
    // second description.
    EXPECT_EQ(model.Text(), QString(text).replace("h2)(PORT = 1521)", "h2)(PORT = 1522)"));

    // Here a bad option makes the load fail, in contrast to a word like "odd" for USE_CMAN in
    // sqlnet.ora, which is read as it stands.
    EXPECT_THROW(model.LoadFromText("NET = (DESCRIPTION_LIST = (LOAD_BALANCE = maybe) (DESCRIPTION = (SDU = 5)))"),
                 EOraFileParameterValue);
}

TEST(NetServiceNames, AreFoundWhereTheModelGivesUp)
{
    EXPECT_EQ(ListNetServiceNames(File), (QStringList{"prod", "test"}));
    // The model refuses a file with an IFILE line; this search skips the line and goes on. The
    // commented entry gives no name, "a, b.world" gives two, and the parenthesis inside the quoted
    // DN does not close its group, or "d" would be lost. Plain line feeds are accepted too.
    EXPECT_EQ(ListNetServiceNames("IFILE=/x.ora\n# c=(D=1)\na, b.world =\n (DESCRIPTION=(DN=\"CN=x),O=y\"))\nd=(X=1)"),
              (QStringList{"a", "b.world", "d"}));
}

TEST(NetServiceNames, TheFirstEntryOfANameGivesItsDescriptor)
{
    // The name a occurs three times, in either case, and the first entry wins: "A" gives "(D =
    // 1)". The second entry is still found through its other name, b. The last one is never
    // closed, and that does not spoil the search for those before it.
    const QString text = "a = (D = 1)\nb, A = (D = 2)\na = (D = 3\n";
    EXPECT_EQ(FindNetServiceDescriptor(text, "A"), "(D = 1)");
    EXPECT_EQ(FindNetServiceDescriptor(text, "b"), "(D = 2)");
    EXPECT_EQ(FindNetServiceDescriptor(text, "c"), "");
}

} // namespace
} // namespace quillon
