/*
 * Turns the logon controls of the registration windows into a registration and back, tries a
 * logon, and offers registered databases as a source of settings. Loading copies a registration
 * into the controls and saving copies them back; between the two, the controls alone hold what the
 * user typed. Edits pass through DoChange to OnChange, which a silent load holds back. Picking a
 * database from the load menu fires OnLoadConnectInfo and copies nothing by itself.
 */
#include "registration/connect_frames.h"

#include "controls/icons.h"
#include "foundation/captions.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "netconfig/client_checker.h"
#include "netconfig/sqlnet_window.h"
#include "netconfig/tns_window.h"
#include "oracle/homes.h"
#include "server/database_lists.h"
#include "server/server.h"

#include <QScopedValueRollback>

namespace quillon {

QString CannotObtainDatabasesText(const QString& reason)
{
    return GetLocalizedText("sCannotObtainDatabases", "Can't obtain database list from the server.") + "\r\n" + reason;
}

void SetComboItems(QComboBox& combo, const QStringList& items)
{
    // Clearing and refilling move the current index, which would otherwise reach listeners as if
    // the user had chosen something.
    const QSignalBlocker blocker(combo);
    const QString text = combo.currentText();
    combo.clear();
    combo.addItems(items);
    // The index comes before the text, because index -1 empties the edit field. With "orcl" typed
    // and only "ORCL" listed, findText gives -1 and the last line puts "orcl" back.
    combo.setCurrentIndex(combo.findText(text));
    combo.setEditText(text);
}

void TestConnection(const TOraDatabase& registration)
{
    // The logon runs on a separate object, so a session that the registration itself has open is
    // not touched. A failed logon leaves by exception, which also skips the success box in
    // ShowConnectionTest.
    TOraDatabase copy;
    copy.AssignRegistration(registration);
    const TBusyCursor busy;
    copy.ConnectOrThrow();
    copy.Disconnect();
}

void ShowConnectionTest(const TOraDatabase& registration)
{
    TestConnection(registration);
    ShowInformationBox(Tr("Connected successfully."));
}

// TBaseConnectFrame

void TBaseConnectFrame::LoadFromDatabaseSilently(const TOraDatabase& database)
{
    // The rollback restores the flag even when loading throws; otherwise OnChange would stay
    // silent for good.
    const QScopedValueRollback loading(m_loading, true);
    LoadFromDatabase(database);
}

void TBaseConnectFrame::DoChange()
{
    if (!m_loading)
        OnChange();
}

// TOraConnectFrame

TOraConnectFrame::TOraConnectFrame(QWidget* parent) : TBaseConnectFrame(parent)
{
    Lay(this, Form{
                  {"&User name", edLogin},
                  {"Pass&word", edPassword},
                  {"Co&nnect as", cbConnectAs},
                  {"Database &group", cbHost},
                  {"Oracle ho&me", cbHome},
                  {{}, Row{buEditTNS, buEditSqlNET, buClientChecker, Stretch{}}},
              });
    Localizer.Exclude(cbHost);
    Localizer.Exclude(cbHome);

    QStringList groups;
    for (const TOraDatabase* database : Server().Databases())
        groups << database->Host;
    // Registrations without a group add no item. Hosts "", "Prod", "Prod", "Test" give Prod and
    // Test, with Prod as the initial text.
    groups.removeAll(QString());
    groups.removeDuplicates();
    cbHost->addItems(groups);
    cbHost->setEditText(groups.value(0, DefaultGroupName));
    for (const QString& home : OracleHomeChoices())
        cbHome->addItem(home, home);
    if (cbHome->count() == 0)
        SetOracleHome({});

    // Connected after the lists are filled, so that building the frame reports no change.
    WhenChanged({cbHost, edLogin, edPassword, cbConnectAs, cbHome}, [this] { DoChange(); });
    WhenClicked(buEditTNS, [this] {
        if (ShowTNSNamesEditor(GetOracleHome(), true))
            DoChange();
    });
    WhenClicked(buEditSqlNET, [this] { ShowSqlNetEditor(GetOracleHome(), true); });
    WhenClicked(buClientChecker, ShowClientCheckerDialog);
}

void TOraConnectFrame::SetOracleHome(const QString& name)
{
    // A home that this machine does not have stays what it is until another is chosen.
    if (cbHome->findData(name) < 0)
        cbHome->insertItem(0, name.isEmpty() ? Tr("(Default)") : name, name);
    // Searched again because the insertion above shifts the items. The item's data holds the plain
    // name, so an unknown home is saved as it was loaded.
    cbHome->setCurrentIndex(cbHome->findData(name));
}

void TOraConnectFrame::LoadFromDatabase(const TOraDatabase& database)
{
    cbHost->setEditText(database.Host);
    edLogin->setText(database.Login);
    edPassword->setText(database.Password);
    // The index is the enum's number, so the items of cbConnectAs must keep the order of
    // TConnectAsOption.
    cbConnectAs->setCurrentIndex(static_cast<int>(*database.ConnectAs));
    SetOracleHome(database.DatabaseOracleHome);
}

void TOraConnectFrame::SaveToDatabase(TOraDatabase& database) const
{
    database.Host = GetHost();
    database.Login = edLogin->text().trimmed();
    // Not trimmed, unlike the login: spaces can belong to a password.
    database.Password = edPassword->text();
    database.ConnectAs = static_cast<TConnectAsOption>(cbConnectAs->currentIndex());
    database.DatabaseOracleHome = GetOracleHome();
}

QStringList TOraConnectFrame::NetServiceNames() const
{
    return FindOracleHome(GetOracleHome()).NetServiceNames();
}

void TOraConnectFrame::SetConnected(bool connected)
{
    for (QWidget* control : std::initializer_list<QWidget*>{edLogin, cbConnectAs, cbHome})
        control->setEnabled(!connected);
}

// TLoadConnectInfoFrame

TLoadConnectInfoFrame::TLoadConnectInfoFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Row{buLoadInfo});
    buLoadInfo->setMenu(pmDatabases);
    EnableWhen(buLoadInfo, [this] { return !pmDatabases->isEmpty(); });
}

void TLoadConnectInfoFrame::BuildMenu(const QString& hostCaption)
{
    // A filled menu is the mark that it was built.
    if (!pmDatabases->isEmpty())
        return;
    if (!hostCaption.isEmpty()) {
        AddDatabases(*pmDatabases, hostCaption);
        return;
    }
    for (const QString& host : FillHostList())
        AddDatabases(*pmDatabases->addMenu(KindIcon(ObjectKind::DatabaseGroup), EscapeHotkeys(host)), host);
}

void TLoadConnectInfoFrame::AddDatabases(QMenu& menu, const QString& hostCaption)
{
    for (TOraDatabase* database : FillDatabaseList({.HostCaption = hostCaption})) {
        const QAction* item = menu.addAction(Icon("db-database"), EscapeHotkeys(FormatDatabaseCaption(database)));
        // The menu is built once, so a database may be gone when its item is clicked; the handle
        // then tests false and nothing is fired.
        When(item, &QAction::triggered, [this, source = Handle<TOraDatabase>(database)] {
            if (source)
                OnLoadConnectInfo(*source);
        });
    }
}

} // namespace quillon
