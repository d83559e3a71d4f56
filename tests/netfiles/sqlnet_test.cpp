/*
 * Runs the sqlnet.ora model through in-memory round trips: text goes in through LoadFromText,
 * typed sections or Field(name) edit it, and Text() gives the file back. The expected strings are
 * compared byte for byte, so blanks, CR LF ends and the spelling of untouched lines count as much
 * as the values. Setters check and normalise a value before it lands, and a refused one throws
 * EOraFileParameterValue. Edits report to OnChange, which a test sets after loading so that it
 * collects its own edits alone.
 */
#include "netfiles/errors.h"
#include "netfiles/sqlnet.h"
#include "support/testing.h"

namespace quillon {
namespace {

TEST(SqlNet, AppendsNewParametersAndLeavesTheRest)
{
    // The text mixes lines with and without blanks around the equals sign, an unknown parameter
    // and values that do not fit their fields. Returning it unchanged shows that the writer reuses
    // the source text instead of formatting the values again.
    const QString before = "# Net\r\nUNKNOWN=1\r\nSQLNET.EXPIRE_TIME = (10, 20)\r\nUSE_CMAN = odd\r\n"
                           "DAEMON.TRACE_MASK = (106)\r\nSQLNET.AUTHENTICATION_SERVICES = (NTS)\r\n";
    TSqlNetParser model;
    model.LoadFromText(before);
    EXPECT_EQ(model.Text(), before);
    EXPECT_EQ(model.Util.Daemon.TraceMask.Get(), "(106)");
    // A single value written as a list of two is no value of the field, and stays as it is.
    EXPECT_EQ(model.ExpireTime.Get(), "");
    // Reading keeps a word that the setter would not take: Set refuses "yes" for this same field
    // further down, yet a file with an odd word still loads.
    EXPECT_EQ(model.Route.UseCman.Get(), "odd");

    model.Authentication.Services.AddValue("BEQ");
    // Set out of file order on purpose: DISABLE_OOB comes first here but is written after
    // NAMES.DEFAULT_DOMAIN, so the place of a new parameter does not depend on the order of the
    // calls.
    model.Field("DISABLE_OOB").Set("on");
    model.Field("NAMES.DEFAULT_DOMAIN").Set("world");
    model.Util.Daemon.TraceMask.Set("(7)");
    // QString::replace changes its object, hence the copy of before. Edited values change inside
    // their old parentheses, "(106)" to "(7)", while new parameters follow at the end with a blank
    // line ahead of each and the normalised "ON".
    EXPECT_EQ(model.Text(), QString(before).replace("(NTS)", "(NTS, BEQ)").replace("106", "7")
                                + "\r\nNAMES.DEFAULT_DOMAIN = world\r\n\r\nDISABLE_OOB = ON\r\n");
}

TEST(SqlNet, ANewTraceMaskIsWrittenInItsParenthesesAndReadsBack)
{
    TSqlNetParser model;
    model.LoadFromText("A=1\r\n");
    // The parentheses belong to the value. The writer must not add a second pair, and the reader
    // must hand them back, or the value would change with each save.
    model.Util.Daemon.TraceMask.Set("(106)");
    EXPECT_TRUE(model.Text().contains("DAEMON.TRACE_MASK = (106)\r\n")) << model.Text();
    TSqlNetParser again;
    again.LoadFromText(model.Text());
    EXPECT_EQ(again.Util.Daemon.TraceMask.Get(), "(106)");
}

TEST(SqlNet, EmptiedValuesLeaveTheFileAndAreReported)
{
    TSqlNetParser model;
    model.LoadFromText("A=1\r\ntcp.invited_nodes=(a,b)\r\nSQLNET.RADIUS_AUTHENTICATION_PORT=1\r\n"
                       "WALLET_LOCATION=(SOURCE=(METHOD=FILE)(METHOD_DATA=(DIRECTORY=/w)))");
    QStringList changes;
    // Collects the reported names in the order of the edits. The lambda holds a reference to the
    // local list, so the list has to outlive the edits below.
    model.OnChange = [&](const TSimpleSection&, const QString& name) { changes += name; };
    model.TCP.InvitedNodes.ClearValues();
    model.Authentication.Radius.AuthenticationPort.Clear();
    TWalletSourceSection& wallet = model.SSL.WalletLocation.Source;
    // Going from FILE to MCS keeps the directory, while going on to REG drops it. Which data
    // survives therefore depends on the pair of methods, not on the mere fact of a change.
    wallet.Method.Set("MCS");
    EXPECT_EQ(wallet.MethodData.Directory.Get(), "/w");
    wallet.Method.Set("REG");
    wallet.MethodData.Key.Set("k");

    // Names are reported in the model's spelling, although the file has tcp.invited_nodes in small
    // letters. The dropped DIRECTORY gets no report of its own; the second METHOD stands for it.
    EXPECT_EQ(changes,
              (QStringList{"TCP.INVITED_NODES", "SQLNET.RADIUS_AUTHENTICATION_PORT", "METHOD", "METHOD", "KEY"}));
    // Emptied parameters take their whole line with them. Only the new KEY gets blanks around its
    // equals sign; the parameters that were read keep their tight form.
    EXPECT_EQ(model.Text(), "A=1\r\nWALLET_LOCATION=(SOURCE=(METHOD=REG)(METHOD_DATA=(KEY = k)))");
}

TEST(SqlNet, ChecksEveryValue)
{
    // Name, value and whether Set takes it. Numeric rows stand on both sides of a limit, such as
    // 600 and 601, and 99999999999 is beyond a 32-bit integer, so a failed conversion has to count
    // as a refusal too. The on/off words differ by parameter: TCP.NODELAY refuses "on" and
    // DISABLE_OOB refuses "no".
    const std::tuple<QString, QString, bool> cases[] = {
        {"NAMES.REQUEST_RETRIES", "5", true},
        {"NAMES.REQUEST_RETRIES", "6", false},
        {"NAMES.REQUEST_RETRIES", "99999999999", false},
        {"DAEMON.TRACE_MASK", "12", false},
        {"DAEMON.TRACE_MASK", "()", false},
        {"DAEMON.TRACE_MASK", "(12)", true},
        {"DAEMON.TRACE_MASK", "(12", false},
        {"DAEMON.TRACE_MASK", "12)", false},
        {"LOG_DIRECTORY_CLIENT", "/a b", false},
        {"SSL_CLIENT_AUTHENTICATION", "NONE", false},
        {"TRACE_LEVEL_CLIENT", "admin", true},
        {"TRACE_LEVEL_CLIENT", "debug", false},
        {"SSL_VERSION", "3.0", true},
        {"SSL_VERSION", "1.0", false},
        {"SQLNET.ENCRYPTION_CLIENT", "required", true},
        {"SQLNET.ENCRYPTION_CLIENT", "maybe", false},
        {"TCP.NODELAY", "yes", true},
        {"TCP.NODELAY", "on", false},
        {"USE_CMAN", "true", true},
        {"USE_CMAN", "yes", false},
        {"DISABLE_OOB", "off", true},
        {"DISABLE_OOB", "no", false},
        {"NAMES.INITIAL_RETRY_TIMEOUT", "600", true},
        {"NAMES.INITIAL_RETRY_TIMEOUT", "601", false},
        {"NAMES.MAX_OPEN_CONNECTIONS", "64", true},
        {"NAMES.MAX_OPEN_CONNECTIONS", "65", false},
        {"NAMES.MESSAGE_POOL_START_SIZE", "3", true},
        {"NAMES.MESSAGE_POOL_START_SIZE", "257", false},
        // The first and the last word of each list of keywords, in any case.
        {"TRACE_LEVEL_CLIENT", "off", true},
        {"TRACE_LEVEL_CLIENT", "support", true},
        {"SSL_VERSION", "undetermined", true},
        {"SQLNET.ENCRYPTION_CLIENT", "accepted", true},
        {"SQLNET.IDENTIX_FINGERPRINT_METHOD", "oracle", true},
        {"SQLNET.IDENTIX_FINGERPRINT_METHOD", "md5", false},
        {"TCP.NODELAY", "no", true},
        {"USE_CMAN", "false", true},
        {"DISABLE_OOB", "on", true},
        // A parameter without a check of its own takes any name, and no value at all.
        {"NAMES.DEFAULT_DOMAIN", "world", true},
        {"NAMES.DEFAULT_DOMAIN", "", true},
        {"NAMES.DEFAULT_DOMAIN", "a b", false},
    };
    // One model serves all the rows, so a later row writes over the value an earlier one left. A
    // row's result must rest on its own value alone.
    TSqlNetParser model;
    for (const auto& [name, value, accepted] : cases) {
        if (accepted)
            EXPECT_NO_THROW(model.Field(name).Set(value)) << name;
        else
            EXPECT_THROW(model.Field(name).Set(value), EOraFileParameterValue) << name << value;
    }
    // The lists take each of their keywords, the first and the last too.
    const std::tuple<TMultiValuesSection*, QString, bool> items[] = {
        {&model.Encryption.ClientTypes, "rc4_40", true},  {&model.Encryption.ClientTypes, "aes256", true},
        {&model.Encryption.ClientTypes, "aes512", false}, {&model.Encryption.ServerTypes, "aes256", true},
        {&model.Integrity.ClientTypes, "md5", true},      {&model.Integrity.ClientTypes, "sha512", true},
        {&model.Integrity.ClientTypes, "crc32", false},   {&model.Integrity.ServerTypes, "sha512", true},
        {&model.Names.DirectoryPath, "tnsnames", true},   {&model.Names.DirectoryPath, "ezconnect", true},
        {&model.Names.DirectoryPath, "dns", false},       {&model.Authentication.Services, "radius", true},
    };
    // The pointers lead into the model above, and accepted words pile up in its lists from row to
    // row. A list is thus also checked when it already has items.
    for (const auto& [list, value, accepted] : items) {
        if (accepted)
            EXPECT_NO_THROW(list->AddValue(value)) << value;
        else
            EXPECT_THROW(list->AddValue(value), EOraFileParameterValue) << value;
    }
    // The message names the parameter by its full name in the file, not by the member of the model
    // through which it was reached.
    EXPECT_THAT([&] { model.Authentication.Services.AddValue("FOO"); },
                testing::ThrowsMessage<EOraFileParameterValue>(
                    testing::StrEq("Illegal value in SQLNET.AUTHENTICATION_SERVICES parameter")));
}

TEST(SqlNet, PathsRefuseWhatNoFileNameHoldsAndListsRefuseAnEmptyItem)
{
    TSqlNetParser model;
    model.Field("TRACE_DIRECTORY_CLIENT").Set("/var/log/net-trace_1.d");
    // Each value has one offending character, so a failure points at that character. Blanks,
    // parentheses, commas and equals signs are refused along with the wildcards and angle
    // brackets.
    for (const QString value : {"/a\"b", "/a*", "/a<b", "/a>b", "/a?", "a|b", "a b", "a(b", "a,b", "a=b"})
        EXPECT_THROW(model.Field("TRACE_DIRECTORY_CLIENT").Set(value), EOraFileParameterValue) << value;
    EXPECT_EQ(model.Field("TRACE_DIRECTORY_CLIENT").Get(), "/var/log/net-trace_1.d");

    // Each item of a list must be there, even where its check lets an empty value through.
    model.Names.DirectoryPath.SetValues({"TNSNAMES", "EZCONNECT"});
    // In the first list a good item stands before the empty one. SetValues has to check the whole
    // list before it stores anything, or the old pair read back below would be gone.
    for (const QStringList& values : {QStringList{"TNSNAMES", ""}, QStringList{""}})
        EXPECT_THROW(model.Names.DirectoryPath.SetValues(values), EOraFileParameterValue) << values.join(u',');
    EXPECT_EQ(model.Names.DirectoryPath.Values(), (QStringList{"TNSNAMES", "EZCONNECT"}));
    EXPECT_TRUE(model.Text().contains("NAMES.DIRECTORY_PATH = (TNSNAMES, EZCONNECT)")) << model.Text();
    // A list read from the file stays a list with one item.
    model.LoadFromText(model.Text());
    // With one item left the parentheses could be dropped, which would turn the list into a plain
    // value; they stay because the file had a list here.
    model.Names.DirectoryPath.SetValues({"LDAP"});
    EXPECT_TRUE(model.Text().contains("NAMES.DIRECTORY_PATH = (LDAP)\r\n")) << model.Text();
}

TEST(SqlNet, SettersStoreTheFormTheirCheckLeaves)
{
    // Name, value given and value read back. The form depends on the parameter: "yes" becomes "ON"
    // for SSL_SERVER_DN_MATCH, "no" becomes "NO" for BEQUEATH_DETACH, and "admin" keeps its small
    // letters.
    const std::tuple<QString, QString, QString> stored[] = {
        {"DISABLE_OOB", "on", "ON"},
        {"SSL_SERVER_DN_MATCH", "yes", "ON"},
        {"USE_CMAN", "true", "TRUE"},
        {"BEQUEATH_DETACH", "no", "NO"},
        {"DAEMON.TRACE_LEVEL", "admin", "admin"},
        {"NAMES.MESSAGE_POOL_START_SIZE", "256", "256"},
        {"DAEMON.TRACE_MASK", "(12)", "(12)"},
        {"DAEMON.TRACE_MASK", "", ""},
    };
    TSqlNetParser model;
    for (const auto& [name, value, form] : stored) {
        model.Field(name).Set(value);
        EXPECT_EQ(model.Field(name).Get(), form) << name;
    }
    const std::pair<QString, QString> refused[] = {
        {"SQLNET.EXPIRE_TIME", ""},     {"SQLNET.EXPIRE_TIME", "10 "},  {"NAMES.MAX_OPEN_CONNECTIONS", "2"},
        {"NAMES.REQUEST_RETRIES", "0"}, {"DAEMON.TRACE_MASK", "(1,2)"}, {"NAMES.DEFAULT_DOMAIN", "a=b"},
    };
    // Gives the field a value before the refusals, so that the first two rows show "10" surviving
    // an empty text and a trailing blank, and not just an empty field staying empty.
    model.Field("SQLNET.EXPIRE_TIME").Set("10");
    for (const auto& [name, value] : refused) {
        const QString before = model.Field(name).Get();
        EXPECT_THAT([&] { model.Field(name).Set(value); },
                    testing::ThrowsMessage<EOraFileParameterValue>(
                        testing::StrEq(QString("Illegal value in %1 parameter").arg(name).toStdString())))
            << value;
        EXPECT_EQ(model.Field(name).Get(), before);
    }
}

TEST(SqlNet, ListsAndNewParametersKeepTheirOrder)
{
    TSqlNetParser model;
    // Nothing was loaded, so the model starts from an empty text. The first parameter written then
    // has no blank line ahead of it, unlike one appended to existing lines.
    model.Field("SQLNET.EXPIRE_TIME").Set("10");
    model.Field("NAMES.DEFAULT_DOMAIN").Set("world");
    EXPECT_EQ(model.Text(), "NAMES.DEFAULT_DOMAIN = world\r\n\r\nSQLNET.EXPIRE_TIME = 10\r\n");

    model.LoadFromText("# c\r\nnames.default_domain = old\r\nSQLNET.AUTHENTICATION_SERVICES = (NTS, BEQ, TCPS)\r\n"
                       "SQLNET.ENCRYPTION_TYPES_CLIENT = (DES)\r\n");
    EXPECT_EQ(model.Names.DefaultDomain.Get(), "old");
    model.Names.DefaultDomain.Set("new");
    TMultiValuesSection& services = model.Authentication.Services;
    // The target index counts after the item is taken out: without NTS the list is BEQ, TCPS, and
    // inserting at 2 puts NTS at the end.
    services.MoveValue(0, 2);
    EXPECT_EQ(services.Values(), (QStringList{"BEQ", "TCPS", "NTS"}));
    EXPECT_EQ(model.Text(), "# c\r\nnames.default_domain = new\r\nSQLNET.AUTHENTICATION_SERVICES = (BEQ, TCPS, NTS)\r\n"
                            "SQLNET.ENCRYPTION_TYPES_CLIENT = (DES)\r\n");
    services.ClearValues();
    EXPECT_EQ(model.Text(), "# c\r\nnames.default_domain = new\r\nSQLNET.ENCRYPTION_TYPES_CLIENT = (DES)\r\n");

    model.LoadFromText("A = 1\r\n");
    // Asking for a list that the file lacks must not create it, which the unchanged text confirms.
    EXPECT_TRUE(model.Encryption.ClientTypes.Values().isEmpty());
    EXPECT_EQ(model.Text(), "A = 1\r\n");
}

TEST(SqlNet, AnotherWalletMethodStartsWithEmptyData)
{
    TSqlNetParser model;
    model.LoadFromText("WALLET_LOCATION = (SOURCE = (METHOD = FILE)(METHOD_DATA = (DIRECTORY = /w)))");
    TWalletSourceSection& source = model.SSL.WalletLocation.Source;
    // The directory belongs to FILE and does not carry over to ENTR. METHOD_DATA itself then holds
    // PROFILE in the same place.
    source.Method.Set("ENTR");
    EXPECT_TRUE(source.MethodData.IsEmpty());
    source.MethodData.Profile.Set("p");
    EXPECT_EQ(model.Text(), "WALLET_LOCATION = (SOURCE = (METHOD = ENTR)(METHOD_DATA = (PROFILE = p)))");
}

TEST(SqlNet, AClearedWalletMethodKeepsItsData)
{
    TSqlNetParser model;
    model.LoadFromText("WALLET_LOCATION = (SOURCE = (METHOD = FILE)(METHOD_DATA = (DIRECTORY = /w)))");
    TWalletSourceSection& source = model.SSL.WalletLocation.Source;
    // Clearing is not the same as choosing another method: METHOD leaves the text, but METHOD_DATA
    // and its directory stay.
    source.Method.Clear();
    EXPECT_EQ(source.MethodData.Directory.Get(), "/w");
    EXPECT_EQ(model.Text(), "WALLET_LOCATION = (SOURCE = (METHOD_DATA = (DIRECTORY = /w)))");
}

TEST(SqlNet, NewNameServersFollowTheLogAndGoBeforeTheOtherNewParameters)
{
    TSqlNetParser model;
    model.Field("SQLNET.EXPIRE_TIME").Set("10");
    model.Field("NAMES.DEFAULT_DOMAIN").Set("world");
    // AddAddressList and AddAddress return references to the new sections, so the chain fills the
    // address in place. The log directory is set last and still has to come first in the text.
    model.Names.PreferredServers.AddAddressList().AddAddress(AddressProtocol::Ipc).Field("KEY").Set("n");
    model.Field("LOG_DIRECTORY_CLIENT").Set("/log");
    const QString text = model.Text();
    const qsizetype log = text.indexOf("LOG_DIRECTORY_CLIENT");
    const qsizetype servers = text.indexOf("NAMES.PREFERRED_SERVERS");
    const qsizetype domain = text.indexOf("NAMES.DEFAULT_DOMAIN");
    EXPECT_TRUE(log == 0 && log < servers && servers < domain && domain < text.indexOf("SQLNET.EXPIRE_TIME")) << text;
}

TEST(SqlNet, PreferredServersAddedToAFileStayOneParameter)
{
    TSqlNetParser model;
    model.LoadFromText("NAMES.PREFERRED_SERVERS = (ADDRESS_LIST = (ADDRESS = (PROTOCOL = IPC)(KEY = n)))\r\n");
    // The new list joins the existing parameter. A second NAMES.PREFERRED_SERVERS line would split
    // the servers, so the name is counted and the new list is read back at index 1.
    model.Names.PreferredServers.AddAddressList().AddAddress(AddressProtocol::Ipc).Field("KEY").Set("m");
    const QString text = model.Text();
    EXPECT_EQ(text.count("NAMES.PREFERRED_SERVERS"), 1) << text;
    model.LoadFromText(text);
    EXPECT_EQ(model.Names.PreferredServers.AddressList(1).Address(0).Value("KEY"), "m") << text;
}

TEST(SqlNet, EveryItemOfAListIsCheckedAsTheFileIsRead)
{
    TSqlNetParser model;
    // The odd USE_CMAN word passes on reading, but FOO in a list does not. NTS stands before it
    // and is good, yet the list is empty after the failure.
    EXPECT_THAT([&] { model.LoadFromText("USE_CMAN = odd\r\nSQLNET.AUTHENTICATION_SERVICES = (NTS, FOO)\r\n"); },
                testing::ThrowsMessage<EOraFileParameterValue>(
                    testing::StrEq("Illegal value in SQLNET.AUTHENTICATION_SERVICES parameter")));
    EXPECT_TRUE(model.Authentication.Services.IsEmpty());
}

TEST(SqlNet, TellsAnEmptyFileFromABrokenOne)
{
    TSqlNetParser model;
    EXPECT_THROW(model.LoadFromText("A = (\r\n"), ESQLNETFileFormat);
    // A file of comments alone throws as well, but its text is kept: the edit below is written
    // behind "# nothing".
    EXPECT_THROW(model.LoadFromText("# nothing\r\n"), ESQLNETEmptyFile);

    model.Names.PreferredServers.AddAddressList().AddAddress(AddressProtocol::Ipc).Field("KEY").Set("n");
    const QString text = model.Text();
    EXPECT_TRUE(text.startsWith("# nothing\r\n\r\nNAMES.PREFERRED_SERVERS = "));
    model.LoadFromText(text);
    EXPECT_EQ(model.Names.PreferredServers.AddressList(0).Address(0).Value("KEY"), "n");
    // Deleting the last address list removes the whole parameter, not just its value.
    model.Names.PreferredServers.DeleteAddressList(0);
    EXPECT_THAT(model.Text(), testing::Not(test::Contains("NAMES")));
}

} // namespace
} // namespace quillon
