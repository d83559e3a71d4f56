/*
 * Keeps two combo boxes on one host and turns a change of row into a change of connection. A
 * user's choice passes through `HostChosen`, which may refuse it, then `ShowHost` and
 * `ServerChanged`. Changes made by the code run under `m_syncing`, so they do not come back as
 * choices. The connecting class disconnects, connects to the new host and falls back to row 0 on
 * failure; `m_binding` tells it that a given database, not the user, picked the host.
 */
#include "shell/windows/host_window.h"

#include "controls/icons.h"
#include "metadata/database/database.h"
#include "server/database_lists.h"

#include <QScopedValueRollback>

namespace quillon {
namespace {

constexpr int BarComboWidth = 170;

QString SelectServerText()
{
    return Format("(%s)", GetLocalizedText("sSelectTheServer", "Select the server"));
}

} // namespace

TfmBaseHostDepend::TfmBaseHostDepend(QWidget* parent) : TfmBaseChildWithNavBar(parent)
{
    ngDatabase->SetCaption("Servers");
    ngDatabase->AddControl(cbServers);
    ngDatabase->show();
    aDefaultSize->setText("Default Size");
    // With one shared model, rows added to or removed from `cbServers` appear in `bcbHosts` too;
    // `ShowHost` has to align just the current index.
    bcbHosts->setModel(cbServers->model());
    bcbHosts->setMinimumWidth(BarComboWidth);
    ToolBar->Links().Insert(0, bcbHosts);
    // Above or below the list, which wants the full width.
    ToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    AddCommands(ngGeneral, {aRefresh});

    WhenExecuted(aRefresh, [this] { aRefreshExecute(); });
    for (const TImageComboBox* combo : {cbServers, bcbHosts}) {
        Localizer.Exclude(combo);
        When(combo, &QComboBox::currentIndexChanged, [this](int index) { HostChosen(index); });
    }
}

void TfmBaseHostDepend::FormCreate()
{
    {
        // The first row added to an empty combo box becomes current and emits a signal, which
        // would otherwise reach `ServerChanged` during the fill.
        const QScopedValueRollback syncing(m_syncing, true);
        FillHostTree();
    }
    ShowHost(0);
    TfmBaseChildWithNavBar::FormCreate();
}

void TfmBaseHostDepend::FillHostTree()
{
    for (const QString& host : FillHostList())
        cbServers->Add(host, ObjectKind::DatabaseGroup);
}

void TfmBaseHostDepend::RefreshHostList()
{
    const QScopedValueRollback syncing(m_syncing, true);
    const QStringList hosts = FillHostList();
    // Runs backwards, so that a removal does not shift the rows still to be visited. The current
    // row stays even if its host is gone.
    for (int index = cbServers->count() - 1; index >= GetFirstHostIndex(); --index) {
        if (index != cbServers->currentIndex() && !hosts.contains(cbServers->itemText(index), Qt::CaseInsensitive))
            cbServers->removeItem(index);
    }
    for (const QString& host : hosts) {
        if (cbServers->findText(host, Qt::MatchFixedString) >= 0)
            continue;
        // Relies on sorted host rows: with "(Select the server)", "alpha" and "delta", "Beta"
        // starts at 1, passes "alpha" and goes in at 2.
        int index = GetFirstHostIndex();
        while (index < cbServers->count() && cbServers->itemText(index).compare(host, Qt::CaseInsensitive) < 0)
            ++index;
        cbServers->insertItem(index, KindIcon(ObjectKind::DatabaseGroup), host);
    }
    // Rows added or removed above the chosen one have moved it, so `m_hostIndex` and the toolbar
    // box must take its new index.
    ShowHost(cbServers->currentIndex());
}

void TfmBaseHostDepend::ShowHost(int index)
{
    const QScopedValueRollback syncing(m_syncing, true);
    cbServers->setCurrentIndex(index);
    bcbHosts->setCurrentIndex(index);
    // Read back rather than copied from `index`: an empty list turns row 0 into -1.
    m_hostIndex = cbServers->currentIndex();
}

void TfmBaseHostDepend::HostChosen(int index)
{
    if (m_syncing || index == m_hostIndex)
        return;
    // The question, if there is one, is about the host that was chosen until now.
    ShowHost(m_hostIndex);
    if (CanChangeHost()) {
        ShowHost(index);
        ServerChanged();
    }
}

void TfmBaseHostDepend::aRefreshExecute()
{
    if (!CanRefresh())
        return;
    const TBusyCursor busy(true);
    const QScopedValueRollback refreshing(m_refreshing, true);
    RefreshHosts();
}

void TfmBaseHostDepend::UpdateCaption()
{
    TfmBaseChildWithNavBar::UpdateCaption();
    if (!Caption().isEmpty())
        WindowsManager().NotifyExplorer();
}

TfmBaseHost::TfmBaseHost(QWidget* parent) : TfmBaseHostDepend(parent)
{
    SetCaption("Server Properties");
}

void TfmBaseHost::FormCreate()
{
    // Created here because a virtual call in the constructor would not reach a subclass's version.
    m_connection = CreateHostConnection();
    TfmBaseHostDepend::FormCreate();
}

void TfmBaseHost::FillHostTree()
{
    if (HasSelectServerEntry())
        cbServers->addItem(SelectServerText());
    TfmBaseHostDepend::FillHostTree();
}

void TfmBaseHost::LocalizerLanguageChanged()
{
    TfmBaseHostDepend::LocalizerLanguageChanged();
    if (HasSelectServerEntry())
        cbServers->setItemText(0, SelectServerText());
}

void TfmBaseHost::ObjectActionsUpdate()
{
    TfmBaseHostDepend::ObjectActionsUpdate();
    aRefresh->setEnabled(IsRefreshEnabled());
}

void TfmBaseHost::SetManagerDatabase(TOraDatabase* database)
{
    if (database == GetManagerDatabase())
        return;
    TfmBaseHostDepend::SetManagerDatabase(database);
    if (!database || !m_connection)
        return;
    // Makes `ConnectToHost` use the login of this very database, and keeps `ServerChanged` from
    // detaching it again.
    const QScopedValueRollback binding(m_binding, true);
    ShowHost(std::max(0, cbServers->findText(GetDatabaseHostCaption(*database), Qt::MatchFixedString)));
    ServerChanged();
}

void TfmBaseHost::ServerChanged()
{
    DisconnectHost();
    if (cbServers->currentIndex() >= GetFirstHostIndex()) {
        // A failed connection is reported and the choice falls back to row 0; the steps below
        // still run.
        RunReportingErrors([this] { ConnectToHost(GetSelectedHostCaption()); });
        if (!IsHostConnected())
            ShowHost(0);
    }
    // A host picked by the user ends the tie to the former database. The nested call returns early
    // on null and does not reconnect.
    if (!m_binding)
        SetManagerDatabase(nullptr);
    UpdateCaption();
}

bool TfmBaseHost::ConnectToHost(const QString& hostCaption)
{
    const TOraDatabase* database = m_binding ? GetManagerDatabase() : FindDatabaseByHostCaption(hostCaption);
    if (!database)
        throw EError(
            FormatLocalizedText("sCantFindRegisteredHost", "Can't find the host '%s' in the tree.", hostCaption));
    if (m_connection)
        m_connection->Connect(*database);
    return m_connection != nullptr;
}

void TfmBaseHost::DisconnectHost()
{
    if (m_connection && m_connection->IsConnected())
        m_connection->Disconnect();
}

} // namespace quillon
