/*
 * Tests the windows and dialogs that edit Oracle's tnsnames.ora and sqlnet.ora, and the window
 * that checks the installed client homes, by driving real widgets and reading back the files they
 * write. A shared fixture builds two throwaway homes, points the process environment at them and
 * fills the first with a services text and a profile text. Most tests then open an editor, act on
 * its controls by object name, press aCompile and compare the saved bytes. Expected dialogs and
 * file pickers are scripted before the action that raises them, because they are answered while
 * that action is still running. A test that needs other file contents usually writes them before
 * opening the window, since the editor reads its file on opening.
 */
#include "controls/core/widget_tree.h"
#include "controls/panels/page_control.h"
#include "controls/support/gallery.h"
#include "controls/support/picker_script.h"
#include "foundation/files.h"
#include "netconfig/client_checker.h"
#include "netconfig/section_dialogs.h"
#include "netconfig/sqlnet_window.h"
#include "netconfig/tns_window.h"
#include "netconfig/windows.h"
#include "oracle/homes.h"
#include "platform/processes.h"
#include "server/explorer_routes.h"
#include "shell/support/shell_test.h"
#include "support/environment.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace quillon::test {
namespace {

// Two services and one commented-out entry. Many tests rely on the positions: PROD is node 0 of
// the tree, with a SID and two addresses that form one address list, and test.example is node 1,
// with a single address on port 1522. The uneven indentation, the tab and the comments matter too,
// because the append test looks for each of these lines unchanged after a save.
const QByteArray Services = "# Kept by hand\n"
                            "PROD =\n"
                            "   (DESCRIPTION =\n"
                            " (ADDRESS = (PROTOCOL = tcp)(HOST = h)(PORT = 1521))\n"
                            "\t(ADDRESS = (PROTOCOL = tcp)(HOST = standby)(PORT = 1521))\n"
                            "     (CONNECT_DATA = (SID = prod) (POOL_PURITY = SELF))\n"
                            "     (SECURITY = (SSL_SERVER_DN_MATCH = yes)))\n"
                            "# the test system\n"
                            "test.example = (DESCRIPTION=(ADDRESS=(PROTOCOL=tcp)(HOST=t)(PORT=1522))"
                            "(CONNECT_DATA=(SERVICE_NAME=test)))\n"
                            "# OLD = (DESCRIPTION=)\n";
// Its one closing bracket is the last character before the newline. Tests that split the saved
// file on ')' and take the last piece therefore get just the parameters written after this text.
const QByteArray Profile = "# Profile\nSQLNET.INBOUND_CONNECT_TIMEOUT = 5\nNAMES.DIRECTORY_PATH = (ldap, DCE)\n";

/// Two homes: "first", which is complete, and "second", which has no Net files.
class NetConfig : public TShellTest {
protected:
    // Runs after the members are initialised, so Folder and both file paths are ready for use
    // here.
    NetConfig()
    {
        // Looked up before ORACLE_HOME is redirected below. Afterwards the same call answers with
        // "first", which is how the append test reads the saved services back.
        const QString library = FindOracleHome().LibraryPath();
        for (const QString home : {"first", "second"}) {
            for (const char* folder : {"/bin", "/lib", "/network/admin"})
                QDir().mkpath(Path(home + folder));
            // Both homes link to the one real client library, so the checker can load it from
            // either.
            QFile::link(library, Path(home + "/lib/libclntsh.so"));
            // The checker counts a home as invalid when its bin folder is missing here. The piece
            // added is exactly a colon and the folder, and the test of a home outside the path
            // removes that same piece again.
            qputenv("PATH", qgetenv("PATH") + ':' + Path(home + "/bin").toLocal8Bit());
        }
        // "first" is the home the editors open when they are given no name. Tests that need
        // another default home set this variable again before opening anything.
        qputenv("ORACLE_HOME", Path("first").toLocal8Bit());
        qputenv("LD_LIBRARY_PATH", Path("second/lib").toLocal8Bit());
        // An inherited TNS_ADMIN would lead the Net files away from the homes made here. One test
        // sets it on purpose, to a folder that does not exist, to make an opening fail.
        qunsetenv("TNS_ADMIN");
        qunsetenv("NLS_LANG");
        // Only "first" gets files. "second" has the admin folder but nothing in it, so an editor
        // can be switched to it and save a new file there.
        WriteFileSafely(TnsNames, Services);
        WriteFileSafely(SqlNet, Profile);
    }

    // Turns a name relative to the temporary folder into a full path. It does not create anything.
    QString Path(const QString& name) const { return Folder.filePath(name); }

    // Opens the services editor, not modal, on the default home. The form found is dereferenced at
    // once, so the opening has to succeed; tests of a failed opening call ShowTNSNamesEditor
    // themselves. A second call while the window is open gives the same window.
    static QWidget& OpenTns()
    {
        ShowTNSNamesEditor({}, false);
        return *FindFormOfClass<TfmTNSFileView>();
    }

    /// Opens tnsnames.ora holding the service LOCAL after the others, on LOCAL's first description.
    QWidget& OpenOnLocal(const QByteArray& local) const
    {
        // Has to come before OpenTns(), so that the window reads LOCAL with the rest.
        WriteFileSafely(TnsNames, Services + local);
        QWidget& window = OpenTns();
        auto& tree = TDriver(window).Find<TTreeList>("tlExplorerTree");
        // Services holds two entries, nodes 0 and 1, so the appended one is node 2. The argument
        // should therefore hold the service to be tested as its first entry.
        tree.SetFocusedNode(tree.Node(2)->Child(0));
        return window;
    }

    // The counterpart of OpenTns() for sqlnet.ora, with the same need for the opening to succeed.
    static QWidget& OpenSqlNet()
    {
        ShowSqlNetEditor({}, false);
        return *FindFormOfClass<TfmSqlNetFileView>();
    }

    /// Presses the button of a cell in the focused row, and answers its dialog.
    template <class Dialog>
    static void EditCell(TDriver& ui, const QString& grid, int column, const TDialogScript::Steps& steps)
    {
        // The script is in place before the button handler is called, because the steps run while
        // the dialog is open. The grid needs a focused row, as its node is dereferenced, and the
        // column counts from 0.
        TDialogScript dialogs;
        dialogs.Expect<Dialog>(steps);
        auto& list = ui.Find<TTreeList>(grid);
        list.Column(column).OnButtonClick(*list.FocusedNode());
        Settle();
    }

    // Runs of white space, line breaks included, become single blanks and are then removed.
    // Neighbouring parameters thus run together: "A = 1\nB = 2" gives "A=1B=2", and expected texts
    // have to be written that way.
    QByteArray WithoutSpace(const QString& file) const { return ReadFileBytes(file).simplified().replace(" ", ""); }
    // The same treatment for text taken from a control instead of a file.
    static QString WithoutSpaceOf(const QString& text) { return text.simplified().remove(u' '); }

    // Declared ahead of the two paths below, because members are initialised in this order and
    // Path() reads Folder.
    QTemporaryDir Folder;
    const QString TnsNames = Path("first/network/admin/tnsnames.ora");
    const QString SqlNet = Path("first/network/admin/sqlnet.ora");
};

// Follows one service from the append button to the file, then has the file read by a driver that
// shares no code with the editor, and last checks what happens when the file changes under the
// window.
TEST_F(NetConfig, AnAppendedServiceIsSavedBesideTheOldTextAndAnotherDriverListsIt)
{
    TDriver ui(OpenTns());
    // Nothing has been edited yet, so there is nothing to save. The enabled state of aCompile
    // serves throughout as the sign of unsaved changes.
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
    // aAppend acts on the grid that has the focus: a service here, a description from
    // tlDescriptions, an address from tlAddresses. Without the Focus() call the outcome would
    // depend on where the focus happened to be.
    ui.Focus("tlNetServices").Click("aAppend");
    EXPECT_EQ(ui.Find<TTreeList>("tlAddresses").Texts(),
              QStringList{"ADDRESS = (PROTOCOL = tcp) (HOST = Host) (PORT = 1521)"});
    EXPECT_EQ(ui.Find<TTreeList>("tlExplorerTree").FocusedNode()->Child(0)->Text(), "Service");
    // Column 0 of the address grid opens the protocol dialog on the focused address, here the one
    // that came with the new service.
    EditCell<TfmProtocolOptions>(ui, "tlAddresses", 0,
                                 [](TDriver& popup) { popup.Type("edHost", "db9").Click("buOK"); });
    // Opening the text page writes the services out as text, so the new host shows there before
    // anything is saved.
    EXPECT_TRUE(ui.OpenPage("tsBody").Text("mmBody").contains("db9"));
    ui.Press("Ctrl+F9");
    // Looks for the old lines one at a time, because the new service may stand anywhere among
    // them. The piece after the last line break is empty and matches trivially.
    for (const QByteArray& line : Services.split('\n'))
        EXPECT_TRUE(ReadFileBytes(TnsNames).contains(line)) << line.constData();

    // OLD stands behind a # and must not be listed, whereas the service just saved must.
    const QStringList ours = FindOracleHome().NetServiceNames();
    EXPECT_EQ(ours, (QStringList{"new_service", "PROD", "test.example"}));
    // With -e, process.argv[1] is the first argument after the script, which is the folder of
    // tnsnames.ora. Both lists are upper-cased before they are compared, so a difference in letter
    // case alone does not count.
    TProcessCommand node{
        "node",
        {"-e", "require('oracledb').getNetworkServiceNames(process.argv[1]).then(n => console.log(n.sort().join()))",
         QFileInfo(TnsNames).path()}};
    // Lets require() find the oracledb module although the script runs from no folder of its own.
    node.Environment.insert("NODE_PATH", BuildPath("npm/node_modules"));
    EXPECT_EQ(RunProcess(node).Output.trimmed().toUpper(), ours.join(u',').toUpper());

    // Replaces the file behind the window's back, so that the next save meets a file other than
    // the one the window last wrote.
    WriteFileSafely(TnsNames, Services);
    TDialogScript dialogs;
    dialogs.ExpectMessage("File has been already changed by another process. Overwrite?", ModalResult::Yes);
    // A part of the message is enough to match it, so this stands for the same question, now
    // answered with No.
    dialogs.ExpectMessage("Overwrite?", ModalResult::No);
    ui.Set("mmBody", "# nothing").Click("aCompile");
    // Saving with Yes made the window and the file agree again. Another write from outside is
    // needed to get the question a second time.
    WriteFileSafely(TnsNames, Services);
    ui.Set("mmBody", "# less").Click("aCompile");
    // After No the file stays as the outside write left it, and the edit stays unsaved, which is
    // why aCompile is still enabled below.
    EXPECT_EQ(ReadFileBytes(TnsNames), Services);
    EXPECT_TRUE(ui.IsEnabled("aCompile"));
}

TEST_F(NetConfig, TheBufferCellsCountBytesAndTheSessionDataUnitAtMost32Kilobytes)
{
    TDriver ui(OpenTns());
    auto& descriptions = ui.Find<TTreeList>("tlDescriptions");
    // Kilobytes stop at 1023 where there is a field for megabytes, since 1024 would be one
    // megabyte more. Column 4 has that field disabled and ends at 32 kilobytes.
    const struct {
        int Column;
        bool Megabytes;
        int MostKilobytes;
    } cases[] = {{2, true, 1023}, {3, true, 1023}, {4, false, 32}};
    for (const auto& test : cases) {
        descriptions.Column(test.Column).OnButtonClick(*descriptions.FocusedNode());
        // These cells open a popup, not a dialog, so it is fetched from the application and closed
        // by hand.
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << test.Column;
        EXPECT_EQ(popup->findChild<QWidget*>("seMegabytes")->isEnabled(), test.Megabytes) << test.Column;
        EXPECT_EQ(popup->findChild<TSpinEdit*>("seKilobytes")->Maximum(), test.MostKilobytes) << test.Column;
        // Closed before the next round, so that activePopupWidget() cannot return the popup of the
        // former column.
        popup->close();
        Settle();
    }
}

TEST_F(NetConfig, TheFailoverDialogShowsTheStoredModeAndOkKeepsIt)
{
    TFailOverMode mode;
    mode.LoadFromText("FAILOVER_MODE = (BACKUP = b)(TYPE = SELECT)(METHOD = BASIC)");
    // The comparison text comes from the model, not from the literal above, so a difference in
    // spacing between input and output does not matter.
    const QString before = mode.AsText();
    TDialogScript dialogs;
    // The stored SELECT and BASIC appear in the boxes as "Select" and "Basic", yet OK has to give
    // back the text as it was, with no change of letter case.
    dialogs.Expect<TfmFailoverMode>([](TDriver& popup) {
        EXPECT_EQ(popup.Text("edBackup"), "b");
        EXPECT_EQ(popup.Find<QComboBox>("cbType").currentText(), "Select");
        EXPECT_EQ(popup.Find<QComboBox>("cbMethod").currentText(), "Basic");
        popup.Click("buOK");
    });
    RunDialog<TfmFailoverMode>(mode);
    EXPECT_EQ(mode.AsText(), before);
}

// Runs a chain of edits on PROD and then checks both what changed in the saved text and what no
// dialog touched, such as POOL_PURITY and the SECURITY part.
TEST_F(NetConfig, CellsAndTheirDialogsChangeWhatWasEditedAndNothingElse)
{
    TDriver ui(OpenTns());
    // PROD is stored with a SID, so the label of the name field says so. OK without a change must
    // not mark the window as modified.
    EditCell<TfmConnectData>(ui, "tlDescriptions", 0, [](TDriver& popup) {
        EXPECT_EQ(popup.Text("laServiceName"), "SID");
        popup.Click("buOK");
    });
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
    // Turning chNet8 off makes the name a SERVICE_NAME instead of a SID: (SID = prod) is saved as
    // (SERVICE_NAME=prod).
    EditCell<TfmConnectData>(ui, "tlDescriptions", 0, [](TDriver& popup) {
        // A second script is needed inside the first, because the failover dialog opens from
        // within the open connect data dialog, by Alt+Down in its field.
        TDialogScript nested;
        nested.Expect<TfmFailoverMode>([](TDriver& mode) { mode.Set("cbType", "Select").Click("buOK"); });
        popup.Set("chNet8", false).Focus("peFailover").Press("Alt+Down").Click("buOK");
    });
    // The port "x" is refused and the dialog stays open, so the same popup goes on to IPC. There
    // the host field serves for the key, under the label "Key", and the port field disappears.
    EditCell<TfmProtocolOptions>(ui, "tlAddresses", 0, [](TDriver& popup) {
        TDialogScript messages;
        messages.ExpectMessage("Illegal value in PORT parameter");
        popup.Type("edPort", "x").Click("buOK").Set("cbProtocol", "IPC");
        EXPECT_EQ(popup.Text("laHost"), "Key");
        EXPECT_FALSE(popup.IsShown("edPort"));
        popup.Type("edHost", "k1").Click("buOK");
    });
    // Two visits to the same dialog in order: the first writes both options, and the second picks
    // the default behaviour of an address list, which removes them again.
    TDialogScript dialogs;
    dialogs.Expect<TfmBalancingOptions>([](TDriver& popup) { popup.Click("rbTrySel").Click("buOK"); });
    dialogs.Expect<TfmBalancingOptions>([](TDriver& popup) { popup.Click("rbTryTurns").Click("buOK"); });
    EXPECT_EQ(ui.Focus("peBalancing").Press("Alt+Down").Text("peBalancing"), "(FAILOVER = OFF) (LOAD_BALANCE = ON)");
    EXPECT_EQ(ui.Press("Alt+Down").Text("peBalancing"), "");
    // aDown moves the address just turned into IPC below the one of host standby. buAppend then
    // adds an address list whose address has the host "Host", and buUp moves that list ahead of
    // the old one.
    ui.Focus("tlAddresses").Click("aDown").Click("buAppend").Click("buUp").Click("aCompile");

    const QByteArray saved = WithoutSpace(TnsNames);
    // The first part proves the new order of the two addresses, the second and third the dialog
    // edits, and the last two the values that no dialog was asked to change.
    for (const char* part : {"(HOST=standby)(PORT=1521))(ADDRESS=(PROTOCOL=ipc)(KEY=k1))", "(SERVICE_NAME=prod)",
                             "(FAILOVER_MODE=(TYPE=SELECT))", "(POOL_PURITY=SELF)", "(SSL_SERVER_DN_MATCH=yes)"})
        EXPECT_TRUE(saved.contains(part)) << part << " in " << saved.constData();
    EXPECT_LT(saved.indexOf("HOST=Host"), saved.indexOf("HOST=standby"));
    // Searched in the whole file, which works because test.example has a SERVICE_NAME and no
    // options of its own.
    EXPECT_FALSE(saved.contains("SID=") || saved.contains("LOAD_BALANCE"));
}

TEST_F(NetConfig, ACellStillBeingEditedCountsWhenTheTextPageOpens)
{
    TDriver ui(OpenTns());
    auto& grid = ui.Find<TTreeList>("tlAddresses");
    grid.SetFocusedNode(grid.Node(0));
    // Opens an editor in the cell and leaves it open. No Enter follows the typed digits, so
    // changing to the text page has to take the value over first.
    grid.EditCell(grid.FocusedNode(), 1);
    QWidget* editor = grid.indexWidget(grid.currentIndex());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "4096");
    EXPECT_THAT(WithoutSpaceOf(ui.OpenPage("tsBody").Text("mmBody")), test::Contains("(RECV_BUF_SIZE=4096)"));
}

/// An address list and a net service, the two levels that take balancing options.
struct TBalancedNodes {
    // The cast gives both branches the common base type; the two section types do not convert to
    // each other. The reference is valid as long as this object lives.
    TBalancedNode& Of(bool service) { return service ? static_cast<TBalancedNode&>(Service) : List; }

    TAddressListSection List;
    TNetServiceSection Service;
};

TEST_F(NetConfig, BalancingWritesOnlyWhatDiffersFromTheDefaultsOfItsLevel)
{
    // The two levels have opposite defaults for load balancing. Trying addresses at random needs
    // LOAD_BALANCE = ON in a list, while trying them in turn needs LOAD_BALANCE = OFF in a
    // service. Failover is on by default in both, so only OFF is written.
    const struct {
        const char* Button;
        bool OfService;
        QString Options;
    } cases[] = {
        {"rbTryTurns", false, ""},
        {"rbTryRandom", false, "(LOAD_BALANCE = ON)"},
        {"rbTrySel", false, "(FAILOVER = OFF) (LOAD_BALANCE = ON)"},
        {"rbUseFirst", false, "(FAILOVER = OFF)"},
        {"rbUseTurns", false, "(FAILOVER = OFF) (SOURCE_ROUTE = ON)"},
        {"rbTryTurns", true, "(LOAD_BALANCE = OFF)"},
        {"rbTryRandom", true, ""},
        {"rbUseFirst", true, "(FAILOVER = OFF) (LOAD_BALANCE = OFF)"},
    };
    for (const auto& [button, ofService, options] : cases) {
        // Fresh nodes for each case, so that no option left by the former button can show in the
        // text.
        TBalancedNodes nodes;
        TBalancedNode& node = nodes.Of(ofService);
        TDialogScript dialogs;
        // Captured with an initialiser because a structured binding cannot be captured by its
        // plain name before C++20.
        dialogs.Expect<TfmBalancingOptions>([button = button](TDriver& popup) { popup.Click(button).Click("buOK"); });
        RunDialog<TfmBalancingOptions>(node);
        EXPECT_EQ(node.OptionsText(), options) << button << (ofService ? " of a service" : " of a list");
    }
}

// The reverse of the test before: options text goes in, and the dialog has to tick the matching
// button. The second half switches to the old syntax while the dialog is open.
TEST_F(NetConfig, TheOldSyntaxOffersOnlyTheChoicesItCanWriteAndTheDialogShowsWhatIsStored)
{
    // SOURCE_ROUTE = ON alone is enough for rbUseTurns, although the dialog itself writes FAILOVER
    // = OFF beside it. Cancelling has to leave the shorter form as it was.
    const struct {
        const char* Options;
        bool OfService;
        const char* Checked;
    } stored[] = {
        {"(FAILOVER = OFF)", false, "rbUseFirst"},
        {"(FAILOVER = OFF) (LOAD_BALANCE = ON)", false, "rbTrySel"},
        {"(SOURCE_ROUTE = ON)", false, "rbUseTurns"},
        {"(LOAD_BALANCE = OFF)", true, "rbTryTurns"},
        {"", true, "rbTryRandom"},
    };
    for (const auto& [options, ofService, checked] : stored) {
        TBalancedNodes nodes;
        TBalancedNode& node = nodes.Of(ofService);
        node.SetOptionsText(options);
        TDialogScript dialogs;
        dialogs.Expect<TfmBalancingOptions>([checked = checked](TDriver& popup) {
            EXPECT_TRUE(popup.IsChecked(checked));
            popup.Click("buCancel");
        });
        RunDialog<TfmBalancingOptions>(node);
        EXPECT_EQ(node.OptionsText(), options) << "a cancelled dialog changes nothing";
    }

    TAddressListSection list;
    // Stored as rbUseFirst, a choice that the old syntax cannot express.
    list.SetOptionsText("(FAILOVER = OFF)");
    TDialogScript dialogs;
    dialogs.Expect<TfmBalancingOptions>([](TDriver& popup) {
        // Ticking the box disables the three choices that cannot be written, the ticked one among
        // them, so the selection moves to rbTryTurns. That button stands for a list's defaults,
        // and OK then drops the stored FAILOVER = OFF.
        popup.Set("chBNet8", true);
        EXPECT_TRUE(popup.IsChecked("rbTryTurns"));
        for (const char* button : {"rbTryRandom", "rbTrySel", "rbUseFirst"})
            EXPECT_FALSE(popup.IsEnabled(button)) << button;
        for (const char* button : {"rbTryTurns", "rbUseTurns"})
            EXPECT_TRUE(popup.IsEnabled(button)) << button;
        popup.Click("buOK");
    });
    RunDialog<TfmBalancingOptions>(list);
    EXPECT_EQ(list.OptionsText(), "");
}

TEST_F(NetConfig, TheHeterogeneousBoxSetsAndClearsItsValueAndANewProtocolOffersItsPort)
{
    // Goes through both starting values with both states of the box: ticking writes OK and
    // unticking removes it, whatever was stored. The first element names the tuple type, and the
    // bare braces after it take the same type.
    for (const auto& [stored, ticked, written] :
         {std::tuple{"", true, "OK"}, {"", false, ""}, {"OK", true, "OK"}, {"OK", false, ""}}) {
        TConnectDataSection data;
        data.HS.Set(stored);
        TDialogScript dialogs;
        dialogs.Expect<TfmConnectData>([ticked = ticked](TDriver& popup) { popup.Set("chHS", ticked).Click("buOK"); });
        RunDialog<TfmConnectData>(data);
        EXPECT_EQ(data.HS.Get(), written) << stored << " ticked " << ticked;
    }

    TAddressListSection list;
    // Starts from IPC, which has a key and no port, so the port seen after the change can only
    // have been offered by the dialog.
    list.AddAddress(AddressProtocol::Ipc).Field("KEY").Set("k1");
    TDialogScript dialogs;
    dialogs.Expect<TfmProtocolOptions>([](TDriver& popup) {
        popup.Set("cbProtocol", "TCP/IP");
        EXPECT_EQ(popup.Text("edPort"), "1521");
        popup.Type("edHost", "db1").Click("buOK");
    });
    RunDialog<TfmProtocolOptions>(list.Address(0));
    // The choice shown as "TCP/IP" is written as tcp, and the KEY of the former protocol is gone.
    EXPECT_EQ(list.Address(0).AddressText(), "ADDRESS = (PROTOCOL = tcp) (HOST = db1) (PORT = 1521)");
}

TEST_F(NetConfig, AnotherProtocolKeepsTheBuffersOfTheAddressAndAnEmptyValueIsRefused)
{
    // Replaces the whole file, so A is the one service and its address the focused one when the
    // window opens.
    WriteFileSafely(TnsNames, "A = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = h)(PORT = 1521)"
                              "(RECV_BUF_SIZE = 8192)(SEND_BUF_SIZE = 4096)))\n");
    TDriver ui(OpenTns());
    EditCell<TfmProtocolOptions>(ui, "tlAddresses", 0, [](TDriver& popup) {
        TDialogScript messages;
        // The order matches the steps below. The empty port is refused while the protocol is still
        // TCP, and the blank key is refused after the change to IPC. Both times the dialog stays
        // open with its fields, so the last step can mend the key.
        messages.ExpectMessage("Illegal value in PORT parameter").ExpectMessage("Illegal value in KEY parameter");
        popup.Type("edPort", "").Click("buOK").Set("cbProtocol", "IPC").Type("edHost", " ").Click("buOK");
        popup.Type("edHost", "k1").Click("buOK");
    });
    ui.Click("aCompile");
    // The two buffer sizes belong to the address and not to its protocol, so they follow the new
    // key while HOST and PORT disappear.
    EXPECT_TRUE(
        WithoutSpace(TnsNames).contains("(ADDRESS=(PROTOCOL=ipc)(KEY=k1)(RECV_BUF_SIZE=8192)(SEND_BUF_SIZE=4096))"));
}

// Walks through tree and grids in both directions: a choice in the tree fills the grids, and a
// rename, move or deletion in the services grid shows in the tree.
TEST_F(NetConfig, TheExplorerTreeDrivesTheGridsAndARefusedNameIsPutBack)
{
    TDriver ui(OpenTns());
    auto& tree = ui.Find<TTreeList>("tlExplorerTree");
    auto& services = ui.Find<TTreeList>("tlNetServices");
    // The first description of test.example, recognisable in the address grid by port 1522.
    tree.SetFocusedNode(tree.Node(1)->Child(0));
    Settle();
    EXPECT_TRUE(ui.Find<TTreeList>("tlAddresses").Node(0)->Text().contains("1522"));
    // Failover and load balancing choose between addresses, of which this service has one.
    EXPECT_FALSE(ui.IsEnabled("peBalancing"));
    EXPECT_FALSE(services.CanEdit(*services.Node(1), 1));

    TDialogScript dialogs;
    dialogs.ExpectMessage("Illegal value");
    // A comma is not allowed in a service name, so the message appears and the cell shows the old
    // name again.
    services.PostValue(*services.Node(1), 0, "a,b");
    EXPECT_EQ(services.Node(1)->Text(), "test.example");
    services.PostValue(*services.Node(1), 0, "QA");
    Settle();
    // The tree made anew keeps the renamed service, and the grids stay on it.
    ASSERT_TRUE(tree.FocusedNode());
    EXPECT_EQ(tree.FocusedNode()->Text(), "QA");
    EXPECT_EQ(services.FocusedNode(), services.Node(1));
    EXPECT_TRUE(ui.Find<TTreeList>("tlAddresses").Node(0)->Text().contains("1522"));
    // Moves QA ahead of PROD. The focus goes with the moved service, so aUp is now disabled and
    // aDown enabled.
    ui.Focus("tlNetServices").Click("aUp");
    EXPECT_EQ(tree.Texts(), (QStringList{"QA", "PROD"}));
    EXPECT_TRUE(ui.IsEnabled("aDown"));
    EXPECT_FALSE(ui.IsEnabled("aUp"));
    services.SetFocusedNode(services.Node(1));
    Settle();
    EXPECT_FALSE(ui.IsEnabled("aDown"));
    EXPECT_TRUE(ui.IsEnabled("aUp"));
    // aDelete removes the focused row. Going back to row 0 makes that QA, and PROD with port 1521
    // has to be what the grids show afterwards.
    services.SetFocusedNode(services.Node(0));
    Settle();
    ui.Click("aDelete");
    EXPECT_EQ(tree.Texts(), QStringList{"PROD"});
    EXPECT_TRUE(ui.Find<TTreeList>("tlAddresses").Node(0)->Text().contains("1521"));
}

TEST_F(NetConfig, ASecondDescriptionShowsInTheTreeAndOffersTheTypeOfService)
{
    TDriver ui(OpenTns());
    auto& tree = ui.Find<TTreeList>("tlExplorerTree");
    auto& descriptions = ui.Find<TTreeList>("tlDescriptions");
    // Column of the descriptions grid. It can be edited only when the service has more than one
    // description, so the test checks it before and after the append.
    constexpr int TypeOfService = 5;
    tree.SetFocusedNode(tree.Node(0));
    Settle();
    ASSERT_EQ(descriptions.Count(), 1);
    EXPECT_FALSE(descriptions.CanEdit(*descriptions.Node(0), TypeOfService));
    // The new description becomes the focused one in the tree as well, as the second child of
    // PROD.
    ui.Focus("tlDescriptions").Click("aAppend");
    Settle();
    ASSERT_EQ(descriptions.Count(), 2);
    EXPECT_TRUE(descriptions.CanEdit(*descriptions.Node(0), TypeOfService));
    EXPECT_EQ(tree.FocusedNode(), tree.Node(0)->Child(1));
    // A description chosen in the tree is the one the grid and the frame show.
    tree.SetFocusedNode(tree.Node(0)->Child(0));
    Settle();
    // The first child was chosen just before, so the grid has to move for the check below to pass;
    // it cannot merely have stayed on the row of the append.
    tree.SetFocusedNode(tree.Node(0)->Child(1));
    Settle();
    EXPECT_EQ(descriptions.FocusedNode(), descriptions.Node(1));
    TCellStyle style;
    // Calls the style handler directly instead of painting the tree. The suffix counts the
    // descriptions, which are two after the append.
    tree.OnGetCellStyle(*tree.Node(0), 0, style);
    EXPECT_TRUE(style.Bold);
    EXPECT_EQ(style.Suffix, "(2)");
}

TEST_F(NetConfig, ADescriptionIsNamedByItsServiceNameAndItsDialogKeepsTheValuesItLeftAlone)
{
    // A value that the dialog would refuse, as the file has it.
    TDriver ui(OpenOnLocal("LOCAL = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = l)(PORT = 1521))"
                           "(CONNECT_DATA = (SID = s) (SERVICE_NAME = n) (FAILOVER_MODE = (METHOD = odd))))\n"));
    auto& tree = ui.Find<TTreeList>("tlExplorerTree");
    EXPECT_EQ(tree.Node(0)->Child(0)->Text(), "prod") << "a SID alone names it";
    // LOCAL has both a SID and a SERVICE_NAME, and the service name takes precedence.
    EXPECT_EQ(tree.Node(2)->Child(0)->Text(), "n");
    // Changes the global name only. The failover method "odd" passes through the dialog's data
    // without being checked or lost.
    EditCell<TfmConnectData>(ui, "tlDescriptions", 0,
                             [](TDriver& popup) { popup.Type("edGlobalName", "g").Click("buOK"); });
    ui.Click("aCompile");
    const QByteArray saved = WithoutSpace(TnsNames);
    for (const char* part : {"(GLOBAL_NAME=g)", "(METHOD=odd)"})
        EXPECT_TRUE(saved.contains(part)) << part << " in " << saved.constData();
}

TEST_F(NetConfig, ADescriptionWithoutAnAddressListCanOnlyHaveOneAppended)
{
    TDriver ui(OpenOnLocal("LOCAL = (DESCRIPTION = (CONNECT_DATA = (SERVICE_NAME = l)))\n"));
    auto& lists = ui.Find<QTabBar>("tcAddressLists");
    // The description has no address at all, so there is not even an implied list, and the tab bar
    // is empty.
    ASSERT_EQ(lists.count(), 0);
    Settle();
    // Compares all five buttons at once. Inserting needs a list to insert before, and deleting or
    // moving needs one to act on, so only appending is possible.
    EXPECT_EQ(std::tuple(ui.IsEnabled("buAppend"), ui.IsEnabled("buInsert"), ui.IsEnabled("buDelete"),
                         ui.IsEnabled("buUp"), ui.IsEnabled("buDown")),
              std::tuple(true, false, false, false, false));
    ui.Click("buAppend");
    Settle();
    EXPECT_EQ(lists.count(), 1);
    EXPECT_TRUE(ui.IsEnabled("buInsert"));
}

TEST_F(NetConfig, AnAddressListInsertedBeforeTheOnlyOneIsSavedFirst)
{
    TDriver ui(OpenTns());
    auto& lists = ui.Find<QTabBar>("tcAddressLists");
    auto& descriptions = ui.Find<TTreeList>("tlDescriptions");
    ASSERT_EQ(lists.count(), 1);
    Settle();
    // A service keeps at least one list.
    EXPECT_FALSE(ui.IsEnabled("buDelete"));
    // Balancing of a description chooses between address lists, of which it has one.
    EXPECT_FALSE(descriptions.CanEdit(*descriptions.Node(0), 1));
    // Inserts before the current tab, which is the only one, and the new list becomes current. Its
    // address has the host "Host", by which the checks below tell it from the old list with h and
    // standby.
    ui.Click("buInsert").Click("aCompile");
    EXPECT_EQ(lists.count(), 2);
    EXPECT_TRUE(descriptions.CanEdit(*descriptions.Node(0), 1)) << "two lists can be balanced";
    const QByteArray saved = WithoutSpace(TnsNames);
    EXPECT_LT(saved.indexOf("(HOST=Host)"), saved.indexOf("(HOST=h)")) << saved.constData();
    Settle();
    // With two lists one may be deleted, and the current one is first, so it can move down but not
    // up.
    EXPECT_EQ(std::tuple(ui.IsEnabled("buDelete"), ui.IsEnabled("buUp"), ui.IsEnabled("buDown")),
              std::tuple(true, false, true));
    ui.Click("buDown");
    Settle();
    // The moved list stays current, so the tab index follows it from 0 to 1 and the two move
    // buttons swap their states.
    EXPECT_EQ(lists.currentIndex(), 1);
    EXPECT_EQ(std::tuple(ui.IsEnabled("buUp"), ui.IsEnabled("buDown")), std::tuple(true, false));

    // Deletes the list that was inserted, as it is still current. The one left over cannot be
    // deleted.
    ui.Click("buDelete").Click("aCompile");
    EXPECT_EQ(lists.count(), 1);
    EXPECT_FALSE(WithoutSpace(TnsNames).contains("(HOST=Host)"));
    Settle();
    EXPECT_FALSE(ui.IsEnabled("buDelete"));
}

TEST_F(NetConfig, AnAddressListMovesOnlyWhereThereIsAnotherToPass)
{
    // Three lists give each position its case: the first can only go down, the middle one both
    // ways, the last only up. Tab titles count from 1 while tab indexes count from 0.
    const QByteArray local =
        "LOCAL = (DESCRIPTION = (ADDRESS_LIST = (ADDRESS = (PROTOCOL = tcp)(HOST = a)(PORT = 1521)))\n"
        "  (ADDRESS_LIST = (ADDRESS = (PROTOCOL = tcp)(HOST = b)(PORT = 1521)))\n"
        "  (ADDRESS_LIST = (ADDRESS = (PROTOCOL = tcp)(HOST = c)(PORT = 1521)))\n"
        "  (CONNECT_DATA = (SID = X)))\n";
    TDriver ui(OpenOnLocal(local));
    auto& lists = ui.Find<QTabBar>("tcAddressLists");
    ASSERT_EQ(lists.count(), 3);
    EXPECT_EQ(std::tuple(lists.tabText(0), lists.tabText(2)), std::tuple("Address List 1", "Address List 3"));
    for (const auto& [tab, up, down] :
         {std::tuple{0, false, true}, std::tuple{1, true, true}, std::tuple{2, true, false}}) {
        lists.setCurrentIndex(tab);
        Settle();
        EXPECT_EQ(ui.IsEnabled("buUp"), up) << tab;
        EXPECT_EQ(ui.IsEnabled("buDown"), down) << tab;
    }
}

TEST_F(NetConfig, AnAddressOfAnotherProtocolIsShownAndSavedAsItStands)
{
    // BEQ has parameters that the address dialog has no fields for. The address after it is an
    // ordinary one, there to be deleted later.
    const QByteArray local = "LOCAL = (DESCRIPTION = (ADDRESS = (PROTOCOL = BEQ)(PROGRAM = oracle)(ARGV0 = oracleX))\n"
                             "  (ADDRESS = (PROTOCOL = tcp)(HOST = l)(PORT = 1521)) (CONNECT_DATA = (SID = X)))\n";
    TDriver ui(OpenOnLocal(local));
    auto& addresses = ui.Find<TTreeList>("tlAddresses");
    EXPECT_EQ(addresses.Texts(), (QStringList{"ADDRESS = (PROTOCOL = BEQ) (PROGRAM = oracle) (ARGV0 = oracleX)",
                                              "ADDRESS = (PROTOCOL = tcp) (HOST = l) (PORT = 1521)"}));
    addresses.SetFocusedNode(addresses.Node(0));
    // The dialog names the foreign protocol and hides the host field. OK must not rewrite the
    // address, so the window stays unmodified.
    EditCell<TfmProtocolOptions>(ui, "tlAddresses", 0, [](TDriver& popup) {
        EXPECT_EQ(popup.Text("cbProtocol"), "BEQ");
        EXPECT_FALSE(popup.IsShown("edHost"));
        popup.Click("buOK");
    });
    EXPECT_FALSE(ui.IsEnabled("aCompile"));

    // Its list keeps it when the other address goes, and so does the file when another service is edited.
    addresses.SetFocusedNode(addresses.Node(1));
    // Removes the tcp address with host l, so LOCAL has to be written anew around the BEQ address
    // that stays.
    ui.Focus("tlAddresses").Click("aDelete");
    auto& tree = ui.Find<TTreeList>("tlExplorerTree");
    // Moves to PROD. The next line then focuses its first address, because EditCell needs a
    // focused row.
    tree.SetFocusedNode(tree.Node(0)->Child(0));
    ui.Find<TTreeList>("tlAddresses").SetFocusedNode(ui.Find<TTreeList>("tlAddresses").Node(0));
    EditCell<TfmProtocolOptions>(ui, "tlAddresses", 0,
                                 [](TDriver& popup) { popup.Set("edPort", "1530").Click("buOK"); });
    ui.Click("aCompile");
    const QByteArray saved = ReadFileBytes(TnsNames);
    EXPECT_TRUE(saved.contains("(PORT = 1530)")) << saved.constData();
    // Compared with its spacing, to prove that the BEQ address was not reformatted when its
    // neighbour was removed.
    EXPECT_TRUE(saved.contains("LOCAL = (DESCRIPTION = (ADDRESS = (PROTOCOL = BEQ)(PROGRAM = oracle)(ARGV0 = oracleX)) "
                               "(CONNECT_DATA = (SID = X)))\n"))
        << saved.constData();
    EXPECT_FALSE(saved.contains("HOST = l")) << saved.constData();
}

// Sends broken text in through each way there is: the file on disk, the text page and a loaded
// file. None of them may reach tnsnames.ora or replace what the user sees.
TEST_F(NetConfig, ABrokenTextIsShownWithItsLineAndNeitherSavedNorLost)
{
    const QByteArray broken = "# one\nA = (DESCRIPTION = \n";
    WriteFileSafely(TnsNames, broken);
    // Set up before the window opens, as the first of the messages comes from the opening itself.
    TDialogScript dialogs;
    // The three are raised by opening the broken file, by saving "B = (" and by leaving the text
    // page with it.
    for (int time = 0; time < 3; ++time)
        dialogs.ExpectMessage("Format error \"tnsnames.ora\" file");
    TDriver ui(OpenTns());
    auto& pages = ui.Find<TPageControl>("Pages");
    EXPECT_EQ(pages.ActivePageIndex(), 1);
    ui.Set("mmBody", "B = (").Click("aCompile");
    // The change to the first page is undone, so the text stays in view where it can be mended.
    pages.setCurrentIndex(0);
    EXPECT_EQ(pages.ActivePageIndex(), 1);
    EXPECT_EQ(ui.Text("mmBody"), "B = (");
    EXPECT_EQ(ReadFileBytes(TnsNames), broken);

    // Valid text lets the change of page through. The services it holds are what the failed load
    // below has to leave alone.
    ui.Set("mmBody", QString::fromUtf8(Services)).OpenPage("tsConstructor");
    WriteFileSafely(Path("other.ora"), broken);
    TPickerScript pickers;
    pickers.AnswerFile(Path("other.ora"));
    dialogs.ExpectMessage("File \"other.ora\" has an incompatible format.");
    // The load is refused with its own message, and the save that follows writes the services
    // still in the window, not the contents of other.ora.
    ui.Click("aLoad").Click("aCompile");
    EXPECT_EQ(ReadFileBytes(TnsNames), Services);

    // A value that the model refuses is told as it is, not as a fault of the format.
    WriteFileSafely(Path("other.ora"), "A = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(PORT = x)))\n");
    pickers.AnswerFile(Path("other.ora"));
    dialogs.ExpectMessage("Illegal value in PORT parameter (line 1)");
    ui.Click("aLoad");
    EXPECT_FALSE(ui.Find<TAction>("aCompile").isEnabled()) << "a failed load leaves the window unmodified";
    ui.OpenPage("tsBody");
    EXPECT_THAT(ui.Text("mmBody"), testing::Not(test::Contains("PORT = x")));
}

TEST_F(NetConfig, ATextThatFailsToParseLeavesNoServiceOfTheFormerTextOnShow)
{
    // One text fails on its brackets, the other on a value the model refuses. The two give
    // different messages but must leave the same empty tree.
    const std::pair<QString, QString> texts[] = {
        {"B = (", "Format error \"tnsnames.ora\" file"},
        {"A = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(PORT = x)))", "Illegal value in PORT parameter (line 1)"},
    };
    TDriver ui(OpenTns());
    auto& tree = ui.Find<TTreeList>("tlExplorerTree");
    for (const auto& [text, message] : texts) {
        // Puts two services on show first in each round, so that the zero below is a change and
        // not what the former failure left.
        ui.OpenPage("tsBody").Set("mmBody", QString::fromUtf8(Services)).OpenPage("tsConstructor");
        ASSERT_EQ(tree.Count(), 2);
        TDialogScript dialogs;
        dialogs.ExpectMessage(message);
        ui.OpenPage("tsBody").Set("mmBody", text);
        ui.Find<TPageControl>("Pages").setCurrentIndex(0);
        EXPECT_EQ(tree.Count(), 0) << text.toStdString();
        EXPECT_EQ(ui.Find<TTreeList>("tlNetServices").Count(), 0) << text.toStdString();
    }
}

// Loading and resetting replace everything at once instead of editing a cell, and still have to
// enable saving.
TEST_F(NetConfig, ALoadedFileAndTheDefaultValuesAreChangesToSave)
{
    TDriver ui(OpenTns());
    const QByteArray other = "X = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = x)(PORT = 1)))\n";
    WriteFileSafely(Path("other.ora"), other);
    {
        TPickerScript pickers;
        pickers.AnswerFile(Path("other.ora"));
        ui.Click("aLoad");
    }
    ASSERT_TRUE(ui.Find<TAction>("aCompile").isEnabled());
    ui.Click("aCompile");
    // Byte for byte the loaded text, since none of its entries was edited after the load.
    EXPECT_EQ(ReadFileBytes(TnsNames), other);
    EXPECT_FALSE(ui.Find<TAction>("aCompile").isEnabled());

    TDriver profile(OpenSqlNet());
    // The profile from the fixture sets NAMES.DIRECTORY_PATH. Going back to the defaults has to
    // remove it from the file, not write the default value there.
    profile.Click("aDefaultValues");
    ASSERT_TRUE(profile.Find<TAction>("aCompile").isEnabled());
    profile.Click("aCompile");
    EXPECT_FALSE(ReadFileBytes(SqlNet).contains("NAMES.DIRECTORY_PATH"));
}

TEST_F(NetConfig, TheExplorerOpensTheEditorsOnTheHomeOfTheDatabase)
{
    // Has to come before the routes are used, so that they have windows to open.
    RegisterNetConfigWindows();
    Settings.GetWindowsOptions().MDIStyle = true;
    // ORACLE_HOME still names "first", so a window on "second" can only have taken its home from
    // the database.
    Database.DatabaseOracleHome = "second";
    routes::explorer::EditTnsNames(Database, {});
    routes::explorer::EditSqlNet(Database, {});
    // The element type is spelled out because the two calls return pointers to different classes,
    // from which no common type could be deduced.
    for (QWidget* window :
         std::initializer_list<QWidget*>{FindFormOfClass<TfmTNSFileView>(), FindFormOfClass<TfmSqlNetFileView>()}) {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(TDriver(*window).Text("cbHome"), "second") << window->metaObject()->className();
    }
}

// Covers a home change with unsaved edits: Cancel stays, Yes saves and then moves on.
TEST_F(NetConfig, EditsSurviveReopeningAndAnotherHomeAsksFirst)
{
    TDriver ui(OpenTns());
    // Two appends give new_service and new_service1. The second name is looked for later, as proof
    // that both were saved.
    ui.Focus("tlNetServices").Click("aAppend").Click("aAppend");
    // Opening the editor again shows the existing window and must not read the file over the
    // edits.
    EXPECT_EQ(&OpenTns(), &ui.Window());
    TDialogScript dialogs;
    dialogs.ExpectMessage("Object \"tnsnames.ora\" has been changed. Save changes?", ModalResult::Cancel);
    dialogs.ExpectMessage("Save changes?", ModalResult::Yes);
    // Cancel puts the former home back into the box, which is why the text read afterwards is
    // still "first".
    EXPECT_EQ(ui.Set("cbHome", "second").Text("cbHome"), "first");
    EXPECT_EQ(ui.Set("cbHome", "second").Text("cbHome"), "second");
    EXPECT_TRUE(ReadFileBytes(TnsNames).contains("new_service1"));
    EXPECT_EQ(ui.Find<TTreeList>("tlDescriptions").Count(), 0);
    // "second" has no tnsnames.ora, so saving creates it. The name starts again without a number,
    // because names only have to differ within one file.
    ui.Click("aAppend").Click("aCompile");
    EXPECT_EQ(FindOracleHome("second").NetServiceNames(), QStringList{"new_service"});
}

TEST_F(NetConfig, RefreshSavesOrDropsTheEditsAsAnsweredOrAsTheConfirmationIsSet)
{
    TDriver ui(OpenTns());
    TDialogScript dialogs;
    // No drops the edit: the file is untouched, and the window is read afresh and counts as
    // unmodified.
    dialogs.ExpectMessage("Object \"tnsnames.ora\" has been changed. Save changes?", ModalResult::No);
    ui.Focus("tlNetServices").Click("aAppend").Click("aRefreshObject");
    EXPECT_EQ(ReadFileBytes(TnsNames), Services);
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
    EXPECT_THAT(ui.OpenPage("tsBody").Text("mmBody"), testing::Not(test::Contains("new_service")));

    dialogs.ExpectMessage("Save changes?", ModalResult::Yes);
    ui.OpenPage("tsConstructor").Focus("tlNetServices").Click("aAppend").Click("aRefreshObject");
    EXPECT_TRUE(ReadFileBytes(TnsNames).contains("new_service"));

    // Without the question, Refresh keeps what was done.
    Settings.GetConfirmations().SaveObject = false;
    // The answer Yes above put new_service into the file, so this one becomes new_service1. With
    // SaveObject off no message is scripted, and the edit has to be saved without one.
    ui.Focus("tlNetServices").Click("aAppend").Click("aRefreshObject");
    EXPECT_TRUE(ReadFileBytes(TnsNames).contains("new_service1"));
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
}

TEST_F(NetConfig, EditsOutliveAChangeOnDiskAndNoClosesWithoutSaving)
{
    // Without edits, the window follows the file.
    TDriver ui(OpenTns());
    // Writes the file while the window is open and unmodified. The text page then shows FIRST
    // without any refresh.
    WriteFileSafely(TnsNames, Services + "FIRST = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = f)(PORT = 1)))\n");
    EXPECT_TRUE(ui.OpenPage("tsBody").Text("mmBody").contains("FIRST"));
    ui.OpenPage("tsConstructor");

    ui.Focus("tlNetServices").Click("aAppend");
    // The same kind of change from outside, but now with an unsaved service in the window. The
    // edit wins, and OTHER does not appear.
    WriteFileSafely(TnsNames, Services + "OTHER = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = o)(PORT = 1)))\n");
    EXPECT_TRUE(ui.OpenPage("tsBody").Text("mmBody").contains("new_service"));
    EXPECT_FALSE(ui.Text("mmBody").contains("OTHER"));

    TDialogScript dialogs;
    dialogs.ExpectMessage("Save changes?", ModalResult::No);
    ui.Window().close();
    // Closing may finish only after pending events have run, so the search for the form comes
    // after this.
    Settle();
    EXPECT_FALSE(FindFormOfClass<TfmTNSFileView>());
    EXPECT_FALSE(ReadFileBytes(TnsNames).contains("new_service"));
}

// The file is changed from outside while a window without edits is open, once for a modal editor
// and once for an ordinary one. Neither OK nor Refresh may put the older text back.
TEST_F(NetConfig, AWindowWithoutEditsNeverWritesOverTheFileAndWithoutTheQuestionClosesAtOnce)
{
    const QByteArray other = Services + "OTHER = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = o)(PORT = 1)))\n";
    TDialogScript dialogs;
    // The write happens inside the script, after the editor has read the file and before OK is
    // pressed.
    dialogs.Expect<TfmTNSFileView>([&](TDriver& ui) {
        WriteFileSafely(TnsNames, other);
        ui.Click("buOK");
    });
    EXPECT_TRUE(ShowTNSNamesEditor("first", true));
    EXPECT_EQ(ReadFileBytes(TnsNames), other) << "OK on an unchanged modal editor";

    WriteFileSafely(TnsNames, Services);
    TDriver ui(OpenTns());
    WriteFileSafely(TnsNames, other);
    ui.Click("aRefreshObject");
    EXPECT_EQ(ReadFileBytes(TnsNames), other) << "Refresh of an unchanged window";
    // Refresh has read the file again: the two services of the fixture and OTHER.
    EXPECT_EQ(ui.Find<TTreeList>("tlExplorerTree").Count(), 3);

    Settings.GetConfirmations().SaveObject = false;
    ui.Focus("tlNetServices").Click("aAppend");
    ui.Window().close();
    Settle();
    EXPECT_FALSE(FindFormOfClass<TfmTNSFileView>()) << "closed without a question";
}

TEST_F(NetConfig, SavedToFileUnderItsOwnNameTheWindowIsSaved)
{
    TDriver ui(OpenTns());
    ui.Focus("tlNetServices").Click("aAppend");
    TPickerScript pickers;
    // The picker answers with the very file the window has open, so writing it counts as a save
    // and aCompile is disabled afterwards.
    pickers.AnswerFile(TnsNames);
    ui.OpenPage("tsBody").Click("aSaveToFile");
    EXPECT_TRUE(ReadFileBytes(TnsNames).contains("new_service"));
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
}

TEST_F(NetConfig, SavedToAnotherFileTheTextAsShownIsCopiedWholeAndTheWindowKeepsItsChanges)
{
    TDriver ui(OpenTns());
    const QByteArray before = ReadFileBytes(TnsNames);
    ui.Focus("tlNetServices").Click("aAppend");
    // A longer file of that name goes: nothing of it may stay behind the copy.
    WriteFileSafely(Path("copy.ora"), QByteArray(4 * before.size() + 4000, '~'));
    TPickerScript pickers;
    pickers.AnswerFile(Path("copy.ora"));
    ui.OpenPage("tsBody").Click("aSaveToFile");
    const QByteArray copy = ReadFileBytes(Path("copy.ora"));
    EXPECT_TRUE(copy.contains("new_service"));
    EXPECT_FALSE(copy.contains('~'));
    EXPECT_EQ(ReadFileBytes(TnsNames), before) << "the window's own file is not saved";
    EXPECT_TRUE(ui.IsEnabled("aCompile")) << "its changes are still to save";
    ui.Click("aCompile");
    // Saving after the copy gives the same bytes, so the copy and the save write the same text.
    EXPECT_EQ(ReadFileBytes(TnsNames), copy) << "the copy is what the window saves";

    // Text typed on the text page is what goes, before it is read back into the services.
    const QString typed =
        QString::fromUtf8(Services) + "TYPED = (DESCRIPTION = (ADDRESS = (PROTOCOL = tcp)(HOST = t)))\n";
    // Typed and not yet parsed: no other page was opened since, so the services in the model do
    // not know TYPED.
    ui.OpenPage("tsBody").Set("mmBody", typed);
    pickers.AnswerFile(Path("copy.ora"));
    ui.Click("aSaveToFile");
    EXPECT_TRUE(ReadFileBytes(Path("copy.ora")).contains("TYPED = (DESCRIPTION"))
        << ReadFileBytes(Path("copy.ora")).toStdString();
}

TEST_F(NetConfig, EachHomeHasAWindowOfItsOwnAndOpeningItAgainShowsIt)
{
    ShowTNSNamesEditor("first", false);
    QWidget* first = FindFormOfClass<TfmTNSFileView>();
    ShowTNSNamesEditor("second", false);
    QList<TfmTNSFileView*> windows;
    // Gathers the windows by class, because FindFormOfClass gives just one and the test needs
    // both.
    for (TKeshBaseForm* form : AllForms())
        if (auto* window = dynamic_cast<TfmTNSFileView*>(form))
            windows += window;
    ASSERT_EQ(windows.size(), 2);
    EXPECT_NE(windows[0]->GetObjectName(), windows[1]->GetObjectName());
    ShowTNSNamesEditor("first", false);
    EXPECT_EQ(FindFormOfClass<TfmTNSFileView>(), first);
    // Closes the windows from the list gathered above, so that no list of open forms changes while
    // it is being walked.
    for (TfmTNSFileView* window : windows)
        window->close();
    Settle();
}

TEST_F(NetConfig, SaveToFileProposesTheHomeWithoutDotsAndTheFileTitle)
{
    // Homes are often named by their version.
    for (const char* folder : {"/lib", "/network/admin"})
        QDir().mkpath(Path(QString("db.19") + folder));
    WriteFileSafely(Path("db.19/network/admin/tnsnames.ora"), Services);
    // Makes the new home the default one. It has its own tnsnames.ora, so the opening succeeds.
    qputenv("ORACLE_HOME", Path("db.19").toLocal8Bit());
    TDriver ui(OpenTns());
    TPickerScript pickers;
    // The picker is cancelled, so nothing is written. What counts is the file name proposed to it,
    // which LastOptions keeps.
    pickers.Cancel();
    ui.OpenPage("tsBody").Click("aSaveToFile");
    // The dot of db.19 becomes an underscore, so that the one dot left for the extension is not
    // mistaken.
    EXPECT_TRUE(QFileInfo(pickers.LastOptions.FileName).fileName().startsWith("db_19_tnsnames_"))
        << pickers.LastOptions.FileName;
}

TEST_F(NetConfig, SaveToFileProposesTheFileTitleAndTodayWithoutASlash)
{
    // A locale whose short date has slashes, which a file name cannot hold.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Puts the former locale back on every way out, also when the ASSERT below ends the test
    // early.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    TDriver ui(OpenTns());
    TPickerScript pickers;
    pickers.Cancel();
    ui.OpenPage("tsBody").Click("aSaveToFile");
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // Makes sure the test has something to prove: without a slash in the date the check on the
    // replacement would mean nothing.
    ASSERT_TRUE(today.contains(u'/')) << qPrintable(today);
    const QString proposed = pickers.LastOptions.FileName;
    // With a short date of 1/31/25, for example, the name has to end in "_tnsnames_1-31-25.ora".
    EXPECT_TRUE(proposed.endsWith("_tnsnames_" + QString(today).replace(u'/', u'-') + ".ora")) << proposed;
    EXPECT_FALSE(proposed.contains(u'/')) << proposed;
}

TEST_F(NetConfig, AModalEditorSavesOnOkAndAFailedOpeningLeadsToTheChecker)
{
    TDialogScript dialogs;
    // A modal editor has neither the commands of a window among others nor the navigation bar.
    dialogs.Expect<TfmSqlNetFileView>([](TDriver& ui) {
        for (const char* name : {"aCompile", "aDefaultSize"})
            EXPECT_FALSE(ui.Find<QAction>(name).isVisible()) << name;
        EXPECT_FALSE(ui.Find<QWidget>("nbNavBar").isVisible());
        // aCompile is hidden here, so OK is what saves. The changed switch is looked for in the
        // file after the dialog has returned true.
        ui.Set("chDisableOOB", true).Click("buOK");
    });
    EXPECT_TRUE(ShowSqlNetEditor("first", true));
    EXPECT_TRUE(ReadFileBytes(SqlNet).contains("DISABLE_OOB = ON"));
    {
        // The same controls have to be visible in an ordinary window, which shows that the modal
        // case hides them and not the form as such.
        const TDriver window(OpenSqlNet());
        for (const char* name : {"aCompile", "aDefaultSize"})
            EXPECT_TRUE(window.Find<QAction>(name).isVisible()) << name;
        window.Find<QWidget>("nbNavBar").window()->close();
        Settle();
    }

    // The folder does not exist. The opening reports it by name, then shows the checker, and
    // answers false with no editor left open.
    qputenv("TNS_ADMIN", Path("nowhere").toLocal8Bit());
    dialogs.ExpectMessage("nowhere").Expect<TfmClientChecker>([](TDriver& ui) { ui.Click("btnOk"); });
    EXPECT_FALSE(ShowTNSNamesEditor({}, false));
    EXPECT_FALSE(FindFormOfClass<TfmTNSFileView>());
}

TEST_F(NetConfig, TestAddressHandsTnspingOneArgument)
{
    QWidget& window = OpenTns();
    TDriver ui(window);
    QStringList general;
    for (const TNavItem* item : window.findChild<TNavGroup*>("ngGeneral")->Items())
        general += item->text();
    // Compared in order and letter for letter, including the leading blank of one caption.
    EXPECT_EQ(general, (QStringList{"Load from file", "Save", "Test address", "Refresh", " Set default values",
                                    "Restore default size"}));

    TDialogScript dialogs;
    // Without the tool, the details say that it could not be started.
    dialogs.ExpectMessage("Test of selected address has failed.", [](TDriver& message) {
        EXPECT_EQ(message.Text("meDetails"), "Can't create process handle!");
        message.Click("buOK");
    });
    ui.Focus("tlAddresses").Click("aTNSPing");
    // The exit code of the tool decides the message: 0 is a success, 1 a failure.
    for (const auto& [code, message] :
         {std::pair{0, "Selected address was tested successfully."}, {1, "has failed."}}) {
        const QString tool = Path("first/bin/tnsping");
        WriteFileSafely(tool, Format("#!/bin/sh\necho \"$# $1\" > \"$0.log\"\nexit %d\n", code).toUtf8());
        // Set in each round, after the write, because the script has to be executable to be
        // started.
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dialogs.ExpectMessage(message);
        ui.Click("aTNSPing");
        // The leading 1 is the argument count. The address must arrive whole, so it has no blanks,
        // although the file has them between its parts.
        EXPECT_EQ(ReadFileBytes(tool + ".log"), "1 (ADDRESS=(PROTOCOL=tcp)(HOST=h)(PORT=1521))\n");
    }
}

TEST_F(NetConfig, ProfileControlsWriteTheParameterOfTheirTabAndDefaultsRemoveIt)
{
    TDriver ui(OpenSqlNet());
    EXPECT_EQ(ui.Find<TPageControl>("Pages").ActivePage()->Caption(), "&Naming");
    EXPECT_FALSE(ui.IsEnabled("aCompile"));
    // Tab 1 is the server side, so the trace level set next is written as TRACE_LEVEL_SERVER.
    ui.Find<QTabBar>("tcTracing").setCurrentIndex(1);
    ui.Set("cbTraceLevel", "ADMIN").Set("chUseDedicatedServer", true).Type("edPort", "1812").Click("aCompile");
    // New parameters go after the old text, which has to stay in front unchanged, comment
    // included.
    EXPECT_TRUE(ReadFileBytes(SqlNet).startsWith(Profile));
    // The part after the last ')' holds just the three new parameters. They run together because
    // WithoutSpace() drops the line breaks.
    EXPECT_EQ(WithoutSpace(SqlNet).split(')').back(),
              "TRACE_LEVEL_SERVER=ADMINUSE_DEDICATED_SERVER=ONSQLNET.RADIUS_AUTHENTICATION_PORT=1812");
    // OFF and 1645 are the defaults of these two, so both lines leave the file while the third
    // stays.
    ui.Set("cbTraceLevel", "OFF").Type("edPort", "1645").Click("aCompile");
    EXPECT_EQ(WithoutSpace(SqlNet).split(')').back(), "USE_DEDICATED_SERVER=ON");
    // Unticking a switch gives it its default again, which the file leaves out.
    ui.Set("chUseDedicatedServer", false).Click("aCompile");
    EXPECT_EQ(WithoutSpace(SqlNet).split(')').back(), "");
    // The two switches have opposite defaults: DISABLE_OOB is written when ticked, and
    // TRACE_UNIQUE_CLIENT when unticked.
    ui.Set("chDisableOOB", true).Set("chUnique", false).Click("aCompile");
    EXPECT_EQ(WithoutSpace(SqlNet).split(')').back(), "TRACE_UNIQUE_CLIENT=OFFDISABLE_OOB=ON");
    ui.Set("chDisableOOB", false).Set("chUnique", true).Click("aCompile");
    EXPECT_EQ(WithoutSpace(SqlNet).split(')').back(), "");

    // Saves once with the method alone and once with its directory, so that the second save has to
    // extend a wallet entry already in the file.
    ui.Set("cbWalletMethod", 1).Click("aCompile").Type("deWalDirectory", "/wallet").Click("aCompile");
    EXPECT_TRUE(WithoutSpace(SqlNet).contains("(METHOD=FILE)(METHOD_DATA=(DIRECTORY=/wallet))"));
    TDialogScript dialogs;
    dialogs.ExpectMessage("Illegal value in TCP.INVITED_NODES parameter");
    // The blank before b makes the first text illegal. Without it the save goes through, and the
    // empty line between the names is skipped.
    ui.Set("mmGranted", "a\n\n b").Click("aCompile").Set("mmGranted", "a\n\nb").Click("aCompile");
    EXPECT_TRUE(WithoutSpace(SqlNet).contains("TCP.INVITED_NODES=(a,b)"));
}

TEST_F(NetConfig, EachWalletMethodShowsTheFieldsOfItsOwnData)
{
    TDriver ui(OpenSqlNet());
    // The fields expected for each entry of the method box. Entry 0 comes twice, to show that the
    // fields of entry 4 disappear again.
    const std::pair<int, QStringList> cases[] = {{0, {}},           {1, {"deWalDirectory"}},         {2, {}},
                                                 {3, {"edRegKey"}}, {4, {"feProfile", "feInifile"}}, {0, {}}};
    for (const auto& [method, shown] : cases) {
        ui.Set("cbWalletMethod", method);
        // isHidden() tells whether the field itself was hidden. isVisible() would also be false
        // when the field merely stands on a page not in front.
        for (const char* field : {"deWalDirectory", "edRegKey", "feProfile", "feInifile"})
            EXPECT_EQ(!ui.Find(field).isHidden(), shown.contains(field)) << method << " " << field;
    }
    // Another method drops the data of the former one, and its field shows so.
    ui.Set("cbWalletMethod", 1).Type("deWalDirectory", "/wallet").Set("cbWalletMethod", 3).Set("cbWalletMethod", 1);
    EXPECT_EQ(ui.Text("deWalDirectory"), "");
    ui.Click("aCompile");
    EXPECT_FALSE(ReadFileBytes(SqlNet).contains("/wallet"));
}

TEST_F(NetConfig, ATextAtItsDefaultInAnotherLetterCaseWritesNothingButTheSeedCountsTheCase)
{
    TDriver ui(OpenSqlNet());
    const QString seed = ui.Text("edEncSeed");
    ASSERT_FALSE(seed.isEmpty());
    // Both texts differ from their defaults in letter case alone, so neither is written.
    ui.Type("edHostName", "LOCALHOST").Type("edDCEPrefix", "/../SUBSYS/oracle/names").Click("aCompile");
    EXPECT_EQ(WithoutSpace(SqlNet).split(')').back(), "");
    // For the seed the letter case is part of the value. In capitals it is a different seed and
    // has to be written, and typed as before it is the default again and disappears.
    ui.Type("edEncSeed", seed.toUpper()).Click("aCompile");
    EXPECT_EQ(WithoutSpace(SqlNet).split(')').back(), "SQLNET.CRYPTO_SEED=" + seed.toUpper().toUtf8());
    ui.Type("edEncSeed", seed).Click("aCompile");
    EXPECT_EQ(WithoutSpace(SqlNet).split(')').back(), "");
}

TEST_F(NetConfig, AChoiceTheFileLeavesOutShowsItsDefault)
{
    TDriver ui(OpenSqlNet());
    // The profile of the fixture names none of these parameters, so what the boxes show comes from
    // the defaults.
    const std::pair<const char*, const char*> cases[] = {{"cbEncType", "REJECTED"},
                                                         {"cbChecksumLevel", "REJECTED"},
                                                         {"cbTraceLevel", "OFF"},
                                                         {"cbVersion", "Any version"}};
    for (const auto& [control, shown] : cases)
        EXPECT_EQ(ui.Find<QComboBox>(control).currentText(), shown) << control;
}

TEST_F(NetConfig, AnIllegalValueKeepsItsTabUntilItIsMended)
{
    TDriver ui(OpenSqlNet());
    auto& servers = ui.Find<QTabBar>("tcRadServers");
    ui.Type("edHostName", "a,b");
    {
        TDialogScript dialogs;
        dialogs.ExpectMessage("Illegal value in SQLNET.RADIUS_AUTHENTICATION parameter");
        // Changing the tab would store the host name for the first server. The comma is refused,
        // so the bar returns to tab 0 with the text still in the field.
        servers.setCurrentIndex(1);
        Settle();
    }
    EXPECT_EQ(servers.currentIndex(), 0);
    EXPECT_EQ(ui.Text("edHostName"), "a,b");
    ui.Type("edHostName", "radius");
    servers.setCurrentIndex(1);
    EXPECT_EQ(servers.currentIndex(), 1);
    // The same field now belongs to the alternate server, so the two names go to two different
    // parameters.
    ui.Type("edHostName", "spare").Click("aCompile");
    EXPECT_TRUE(WithoutSpace(SqlNet).contains("SQLNET.RADIUS_AUTHENTICATION=radius"));
    EXPECT_TRUE(WithoutSpace(SqlNet).contains("SQLNET.RADIUS_ALTERNATE=spare"));
}

TEST_F(NetConfig, EveryProfileControlChangesTheFile)
{
    TDriver ui(OpenSqlNet());
    QByteArray before = Profile;
    // Saves and checks that the file differs from what the former control left. The action is
    // enabled first because trigger() does nothing on a disabled one; a control that changes
    // nothing then fails on the file, with its name in the message.
    const auto saves = [&](const QWidget* control) {
        ui.Find<QAction>("aCompile").setEnabled(true);
        ui.Find<QAction>("aCompile").trigger();
        // Puts the new contents into before and compares the old ones with the file, which makes
        // each save the starting point of the next.
        EXPECT_NE(std::exchange(before, ReadFileBytes(SqlNet)), ReadFileBytes(SqlNet))
            << qPrintable(control->objectName());
    };
    const auto& pages = ui.Find<TPageControl>("Pages");
    for (auto* box : pages.findChildren<QCheckBox*>())
        box->toggle(), saves(box);
    // Goes to the last entry of each box, which therefore must not be the one already shown.
    for (auto* combo : pages.findChildren<QComboBox*>())
        combo->setCurrentIndex(combo->count() - 1), saves(combo);
    for (auto* spin : pages.findChildren<TSpinEdit*>())
        spin->stepBy(1), saves(spin);
    // The two fields that need a value of their own form. The others all get the same digits.
    const QHash<QString, QString> special{{"edMethod", "ORACLE"}, {"edDaemonTraceMask", "(106)"}};
    // The name prefixes leave out line edits that are parts of other controls, such as those
    // inside spin boxes.
    for (auto* edit : pages.findChildren<QLineEdit*>(QRegularExpression("^(ed|fe|de)")))
        edit->setText(special.value(edit->objectName(), "1234567890")), saves(edit);
}

TEST_F(NetConfig, NumbersTheProfileLeavesOutShowTheirDefaultsWithinTheirBounds)
{
    TDriver ui(OpenSqlNet());
    // The largest signed 32-bit number, the upper bound where no smaller one applies.
    constexpr qint64 Most = 2147483647;
    const struct {
        const char* Name;
        qint64 Shown, Least, MostValue;
    } cases[] = {
        {"seExpireTime", 0, 0, Most},  {"seConnectTimeOut", 3, 1, 600},    {"seInitialRetryTimeout", 15, 1, 600},
        {"seRequestRetries", 1, 1, 5}, {"seMaxOpenConnections", 3, 3, 64}, {"seMessagePoolStartSize", 10, 3, 256},
        {"seClockSkew", 300, 1, Most}, {"seTimeOut", 15, 1, Most},         {"seRetries", 3, 1, Most},
    };
    for (const auto& [name, shown, least, most] : cases) {
        const auto& spin = ui.Find<TSpinEdit>(name);
        EXPECT_EQ(std::tuple(spin.Value(), spin.Minimum(), spin.Maximum()), std::tuple(shown, least, most)) << name;
    }
}

TEST_F(NetConfig, AListBackAtItsDefaultsWritesNothingAndBlankLinesAreSkipped)
{
    TDriver ui(OpenSqlNet());
    auto& services = ui.Find<TExtraDualList>("dlAuthentication");
    EXPECT_EQ(services.SelectedCaptions(), (QStringList{"BEQ", "TCPS"}));
    // Emptying the list and choosing the same two in the same order counts as no change at all, so
    // the parameter must not appear in the file.
    services.DeselectAll();
    for (const char* method : {"BEQ", "TCPS"})
        services.SelectItemByCaption(method);
    // Lines with nothing but blanks or tabs are skipped like empty ones, so the list becomes a and
    // b.
    ui.Set("mmDenied", "a\n  \n\t\nb\n").Click("aCompile");
    EXPECT_FALSE(ReadFileBytes(SqlNet).contains("AUTHENTICATION_SERVICES"));
    EXPECT_TRUE(WithoutSpace(SqlNet).contains("TCP.EXCLUDED_NODES=(a,b)"));
    // One more entry makes the list differ from its defaults, and then it is written whole, BEQ
    // and TCPS included.
    services.SelectItemByCaption("NTS");
    ui.Click("aCompile");
    EXPECT_TRUE(WithoutSpace(SqlNet).contains("SQLNET.AUTHENTICATION_SERVICES=(BEQ,TCPS,NTS)"));
}

TEST_F(NetConfig, TheClientAndServerTabsShowTheListOfTheirSide)
{
    // Gives each side a different value, so a list that shows the wrong side cannot pass.
    WriteFileSafely(SqlNet,
                    "SQLNET.ENCRYPTION_TYPES_CLIENT = (RC4_256)\nSQLNET.ENCRYPTION_TYPES_SERVER = (DES)\n"
                    "SQLNET.CRYPTO_CHECKSUM_TYPES_CLIENT = (SHA1)\nSQLNET.CRYPTO_CHECKSUM_TYPES_SERVER = (MD5)\n");
    TDriver ui(OpenSqlNet());
    const struct {
        const char *Tabs, *List;
        QStringList Client, Server;
    } cases[] = {{"tcEncryption", "dlEncryption", {"RC4_256"}, {"DES"}},
                 {"tcIntegrity", "dlIntegrity", {"SHA1"}, {"MD5"}}};
    for (const auto& test : cases) {
        auto& tabs = ui.Find<QTabBar>(test.Tabs);
        auto& list = ui.Find<TExtraDualList>(test.List);
        tabs.setCurrentIndex(0);
        EXPECT_EQ(list.SelectedCaptions(), test.Client) << test.List;
        tabs.setCurrentIndex(1);
        EXPECT_EQ(list.SelectedCaptions(), test.Server) << test.List;
        // Goes back to the client side, to show that visiting the server tab did not put its list
        // in place of the other.
        tabs.setCurrentIndex(0);
        EXPECT_EQ(list.SelectedCaptions(), test.Client) << test.List;
    }
}

TEST_F(NetConfig, AProfileWithoutAListShowsItsDefaultsAndKeepsThemUnwritten)
{
    WriteFileSafely(SqlNet, "SQLNET.EXPIRE_TIME = 10\n");
    TDriver ui(OpenSqlNet());
    const std::pair<const char*, QStringList> lists[] = {{"dlMethods", {"TNSNAMES", "ONAMES", "HOSTNAME"}},
                                                         {"dlAuthentication", {"BEQ", "TCPS"}}};
    for (const auto& [name, defaults] : lists)
        EXPECT_EQ(ui.Find<TExtraDualList>(name).SelectedCaptions(), defaults) << name;
    // An edit elsewhere forces a save. The lists on show are defaults and must not be written
    // along with it.
    ui.Set("seExpireTime", 20).Click("aCompile");
    EXPECT_TRUE(WithoutSpace(SqlNet).contains("SQLNET.EXPIRE_TIME=20"));
    EXPECT_FALSE(ReadFileBytes(SqlNet).contains("NAMES."));
    EXPECT_FALSE(ReadFileBytes(SqlNet).contains("AUTHENTICATION_SERVICES"));
}

TEST_F(NetConfig, ListsKeepElementsThatAreNoneOfTheirItems)
{
    TDriver ui(OpenSqlNet());
    auto& methods = ui.Find<TExtraDualList>("dlMethods");
    EXPECT_FALSE(methods.AvailableCaptions().contains("LDAP"));
    methods.SelectItemByCaption("EZCONNECT");
    // aDown acts on the list that has the focus. Its first entry, ldap, moves behind DCE, which
    // gives the order DCE, ldap, EZCONNECT with the spelling of the file kept.
    methods.Selected().setFocus();
    methods.Selected().SetFocusedNode(methods.Selected().Node(0));
    ui.Click("aDown").Focus("tlAddresses").Click("aAppend").Click("aCompile");
    EXPECT_TRUE(WithoutSpace(SqlNet).contains("NAMES.DIRECTORY_PATH=(DCE,ldap,EZCONNECT)"));
    EXPECT_TRUE(
        WithoutSpace(SqlNet).contains("NAMES.PREFERRED_SERVERS=(ADDRESS_LIST=(ADDRESS=(PROTOCOL=tcp)(HOST=Host)"));
    // An emptied list and a deleted last address both take their parameters out, so nothing that
    // begins with NAMES. is left.
    methods.DeselectAll();
    ui.Click("aDelete").Click("aCompile");
    EXPECT_FALSE(ReadFileBytes(SqlNet).contains("NAMES."));
    EXPECT_EQ(ui.Find<QTabBar>("tcAddressLists").count(), 0) << "the list went with its last address";
}

TEST_F(NetConfig, TheCheckerMarksWhatIsMissingAndSignsItsReport)
{
    const auto checker = CreateForm<TfmClientChecker>();
    TDriver ui(*checker);
    // Wide enough for a home's path beside its name.
    EXPECT_GT(checker->width(), checker->height());
    auto& homes = ui.Find<TTreeList>("tlHomes");
    // Both homes have the library and are in the path; "second" is invalid because it has no Net
    // files.
    EXPECT_EQ(homes.Texts(2), (QStringList{"Valid", "Invalid"}));
    homes.SetFocusedNode(homes.Node(1));
    EXPECT_EQ(ui.Text("laTNSNames"), "Not found");
    EXPECT_EQ(ui.Find("laTNSNames").palette().color(QPalette::WindowText), Qt::red);

    TPickerScript pickers;
    pickers.AnswerFile(Path("report.txt"));
    ui.Click("btnGenerateReport");
    const QByteArray report = ReadFileBytes(Path("report.txt"));
    // The report ends its lines in the Windows manner, with carriage return and line feed, and its
    // length is fixed at 20 such lines here.
    EXPECT_EQ(report.count("\r\n"), 20);
    // The last line is the signature: 40 hex digits and two bytes of line ending, 42 in all. The
    // digest is taken over what stands before it, without the white space at its ends. sha1sum
    // prints a name after the digest, hence left(40).
    const QString digest = RunProcess({.Program = "sha1sum", .Input = report.chopped(42).trimmed()}).Output.left(40);
    EXPECT_EQ(report.right(42), digest.toUpper().toLatin1() + "\r\n");
}

TEST_F(NetConfig, AHomeWhoseToolsAreNotInThePathIsInvalid)
{
    // Removes exactly what the fixture added for "first". The bin folder of "second" stays in the
    // path.
    qputenv("PATH", qgetenv("PATH").replace(':' + Path("first/bin").toLocal8Bit(), ""));
    const auto checker = CreateForm<TfmClientChecker>();
    TDriver ui(*checker);
    auto& homes = ui.Find<TTreeList>("tlHomes");
    EXPECT_EQ(homes.Texts(2), (QStringList{"Invalid", "Invalid"}));
    homes.SetFocusedNode(homes.Node(0));
    EXPECT_EQ(ui.Text("laSQLBin"), "Not in PATH");
    EXPECT_EQ(ui.Text("laTNSNames"), "OK") << "the rest of the home passes";
}

TEST_F(NetConfig, AHomeWithoutTheClientLibrarySaysSoAndTheOthersDoNot)
{
    // Has a bin folder and no lib folder, so there is no client library to find.
    QDir().mkpath(Path("bare/bin"));
    qputenv("ORACLE_HOME", Path("bare").toLocal8Bit());
    const auto checker = CreateForm<TfmClientChecker>();
    TDriver ui(*checker);
    auto& homes = ui.Find<TTreeList>("tlHomes");
    // The home named by ORACLE_HOME comes first in the list. The loop below relies on row 0 being
    // this one.
    ASSERT_EQ(homes.Texts(1).value(0), Path("bare"));
    const auto& missing = ui.Find<QLabel>("laCannotLoad");
    for (const int row : {0, 1}) {
        homes.SetFocusedNode(homes.Node(row));
        // Asks whether the label would show if the window did, so the result does not depend on
        // the checker being on screen. The text stays the same in both rows, and only the
        // visibility tells them apart.
        EXPECT_EQ(missing.isVisibleTo(checker.get()), row == 0) << row;
        EXPECT_EQ(missing.text(), "OCI Library not found") << row;
    }
}

TEST_F(NetConfig, AClientLibraryOfTheOtherWordSizeIsNamedSo)
{
    QDir().mkpath(Path("other/bin"));
    QDir().mkpath(Path("other/lib"));
    const bool wide = sizeof(void*) == 8;
    // An ELF header starts with four magic bytes, followed by a class byte: 1 for 32 bits, 2 for
    // 64. The class written is the opposite of this process, and the zeros fill up to 4 + 1 + 59 =
    // 64 bytes.
    WriteFileSafely(Path("other/lib/libclntsh.so"), QByteArray("\177ELF") + char(wide ? 1 : 2) + QByteArray(59, '\0'));
    qputenv("ORACLE_HOME", Path("other").toLocal8Bit());
    const auto checker = CreateForm<TfmClientChecker>();
    TDriver ui(*checker);
    ASSERT_EQ(ui.Find<TTreeList>("tlHomes").Texts(1).value(0), Path("other"));
    // Names the word size of the library, not of the program: a 64-bit process meets class 1 and
    // reports the 32-bit version.
    EXPECT_EQ(ui.Text("laOCIVersion"),
              QString("Unable to load the %1-bit version of the OCI library").arg(wide ? 32 : 64));
}

TEST_F(NetConfig, AClientLibraryThatFailsToLoadMarksItsHomeInvalid)
{
    QDir().mkpath(Path("broken/bin"));
    QDir().mkpath(Path("broken/lib"));
    // The file exists, so this is not the case of a missing library, and it has no ELF header, so
    // it is not that of the other word size either.
    WriteFileSafely(Path("broken/lib/libclntsh.so"), "not a library");
    qputenv("ORACLE_HOME", Path("broken").toLocal8Bit());
    const auto checker = CreateForm<TfmClientChecker>();
    TDriver ui(*checker);
    auto& homes = ui.Find<TTreeList>("tlHomes");
    ASSERT_EQ(homes.Texts(1).value(0), Path("broken"));
    EXPECT_EQ(homes.Texts(2).value(0), "Invalid");
    EXPECT_TRUE(ui.Find("laCannotLoad").isVisibleTo(checker.get()));
    // Any text will do here; the red colour below marks it as an error.
    EXPECT_NE(ui.Text("laOCIVersion"), "");
    EXPECT_EQ(ui.Find("laOCIVersion").palette().color(QPalette::WindowText), Qt::red);
}

TEST_F(NetConfig, EachPageOfTheEditorsHasAHelpTopicOfItsOwn)
{
    for (QWidget* window : {&OpenTns(), &OpenSqlNet()}) {
        // Maps each help topic to the name of what uses it. The window's own topic goes in first,
        // so a page that merely repeats it is reported as sharing.
        QMap<int, QString> topics{{HelpContextOf(window), window->objectName()}};
        QList<TTabSheet*> pages = TDriver(*window).Find<TPageControl>("Pages").Pages();
        // The security page shows only the authentication pages, which have topics of their own.
        if (auto* security = window->findChild<TPageControl*>("pcAuthentication")) {
            // Swaps the outer page for the inner ones, so that each page a user can reach is
            // checked once.
            pages.removeOne(window->findChild<TTabSheet*>("tsSecurity"));
            pages += security->Pages();
        }
        for (const TTabSheet* page : pages) {
            const int topic = HelpContextOf(page);
            EXPECT_FALSE(topics.contains(topic)) << page->objectName() << " shares " << topics.value(topic);
            topics.insert(topic, page->objectName());
        }
        // Guards against a window whose pages were not found, where the loop would pass without
        // checking anything.
        EXPECT_GE(topics.size(), 3);
    }
}

TEST(NlsLang, NeedsAKnownCharacterSetAndChecksThePartsThatAreThere)
{
    // Language and territory may be left out, and letter case does not count.
    for (const char* value : {"", "american_america.we8mswin1252", "_AMERICA.AL32UTF8", ".CL8ISOIR111"})
        EXPECT_TRUE(IsValidNlsLang(value)) << value;
    // In turn: no character set, a character set in front of the territory, an unknown language,
    // and an underscore with no territory after it.
    for (const char* value : {"AMERICAN_AMERICA", "AMERICAN.UTF8_AMERICA", "KLINGON_AMERICA.UTF8", "AMERICAN_.UTF8"})
        EXPECT_FALSE(IsValidNlsLang(value)) << value;
}

using GalleryNetConfig = NetConfig;

// Draws pictures of the windows and dialogs instead of checking values. It runs on the same
// fixture under another suite name, so a test filter can pick it or leave it out.
TEST_F(GalleryNetConfig, Windows)
{
    for (const auto& [window, name] : {std::pair{&OpenTns(), "netconfig-tns"}, {&OpenSqlNet(), "netconfig-sqlnet"}}) {
        // One fixed size for both editors, so that their pictures do not depend on the size they
        // open with.
        window->resize(1020, 640);
        SavePages(*window, name);
    }
    const auto checker = CreateForm<TfmClientChecker>();
    auto& homes = *checker->findChild<TTreeList*>("tlHomes");
    // Shows the home that lacks its Net files, the row with failures to picture.
    homes.SetFocusedNode(homes.Node(1));
    SavePicture(*checker, "netconfig-checker");
    const auto modal = CreateForm<TfmTNSFileView>(true);
    modal->SetObjectName({});
    SavePicture(*modal, "netconfig-tns-modal");
    // The dialogs work on objects handed to them, so each object is declared ahead of its form and
    // outlives it. The form itself is a temporary that lasts until its picture is saved.
    TConnectDataSection data;
    SavePicture(*CreateForm<TfmConnectData>(data), "netconfig-connect-data");
    TFailOverMode failover;
    SavePicture(*CreateForm<TfmFailoverMode>(failover), "netconfig-failover-mode");
    TAddressListSection addresses;
    SavePicture(*CreateForm<TfmBalancingOptions>(addresses), "netconfig-balancing");
    TAddressSection address(AddressProtocol::Tcp);
    SavePicture(*CreateForm<TfmProtocolOptions>(address), "netconfig-protocol");
}

} // namespace
} // namespace quillon::test
