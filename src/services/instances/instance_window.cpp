#include "services/instances/instance_window.h"

#include "controls/icons.h"
#include "foundation/format.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "metadata/database/repository.h"
#include "oracle/homes.h"
#include "server/server.h"
#include "shell/global_data.h"
#include "shell/windows/windows_manager.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QToolBar>

namespace quillon {
namespace {

constexpr int HelpContext = 92100;
constexpr int PollIntervalMs = 250;
/// How long a start or stop may stay pending before the window gives up waiting.
constexpr int MaximumPolls = 120;
constexpr int SettlePolls = 8;
constexpr int StatusIconSize = 32;
/// Beside the text of a list entry: its image and the scroll bar.
constexpr int DropDownMargin = 56;

enum ChangedSetting { StartTypeBit = 1, DisplayNameBit = 2, DescriptionBit = 4 };

} // namespace

TfmBaseInstance::TfmBaseInstance(QWidget* parent) : TfmBaseChildWithNavBar(parent), m_control(ServiceControlFactory()())
{
    SetHelpContext(this, HelpContext);
    // Host, service and what to do with it come before the general group.
    nbNavBar->AddGroup(ngHost, 0);
    ngHost->AddControl(tlcConnect);
    nbNavBar->AddGroup(ngInstalledServices, 1);
    ngInstalledServices->AddControl(tlcServices);
    nbNavBar->AddGroup(ngServiceManagment, 2);
    AddCommands(ngServiceManagment, {aStartService, aStopService, aRefresh, aApply});
    QAction* first = ToolBar->actions().value(0);
    ToolBar->insertWidget(first, btvConnect);
    ToolBar->insertWidget(first, btvServices);
    btvConnect->setToolTip(Tr("Host"));
    for (QComboBox* combo : {tlcConnect, btvConnect})
        combo->setEditable(true);
    // Room for a host's full name as it is typed, not only for the names in the list.
    btvConnect->setMinimumContentsLength(20);
    btvServices->setMinimumContentsLength(24);
    for (QComboBox* combo : {btvConnect, btvServices})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    paError->setStyleSheet("color: red; font-weight: bold;");
    paError->setAlignment(Qt::AlignCenter);
    paError->setWordWrap(true);
    paError->hide();
    Lay(paClient, Column{paError, Grow{pcPages}});

    laServiceStatus->setBuddy(buStartStopService);
    Lay(pcPages->AddPage(tsStartStop),
        Column{Group(gbServerStatus, Row{laServiceStatus, laServiceStatus2, Stretch{}, imStatus, buStartStopService}),
               Grow{Group(gbLog, Column{laLog, Grow{meLog}, Row{Stretch{}, buClearLog}})}});
    teDisplayName->setToolTip(laDisplayNameHint->text());
    teServiceDescription->setToolTip(laDescriptionHint->text());
    laDisplayName->setBuddy(teDisplayName);
    laDescription->setBuddy(teServiceDescription);
    laServiceParams->setBuddy(edServiceParams);
    Lay(pcPages->AddPage(tsConfigure),
        Column{Group(gbSettings, Column{cbLaunchServer, Form{{laDisplayName, teDisplayName},
                                                             {"", laDisplayNameHint},
                                                             {laDescription, teServiceDescription},
                                                             {"", laDescriptionHint},
                                                             {laServiceParams, edServiceParams}}}),
               Stretch{}});
    teServiceDescription->setEnabled(m_control->HasDescription());
    aApply->setEnabled(false);

    tiPending.setInterval(PollIntervalMs);
    connect(&tiPending, &QTimer::timeout, this, [this] { RunReportingErrors([this] { PollPending(); }); });
    for (QComboBox* combo : {tlcConnect, btvConnect})
        connect(combo, &QComboBox::textActivated, this,
                [this](const QString& host) { RunReportingErrors([this, host] { SelectHost(host); }); });
    for (QComboBox* combo : {tlcServices, btvServices})
        connect(combo, &QComboBox::textActivated, this, [this](const QString& name) {
            if (!m_showing && !name.isEmpty())
                RunReportingErrors([this, name] {
                    SelectService(name);
                    meLog->clear();
                });
        });
    WhenExecuted(aRefresh, [this] { RefreshService(); });
    WhenExecuted(aStartService, [this] { StartService(); });
    WhenExecuted(aStopService, [this] { StopService(); });
    WhenExecuted(aApply, [this] {
        try {
            ApplyServiceConfig();
        } catch (const EError& error) {
            ShowErrorBox(MessageOf(error));
        }
        RefreshService();
    });
    WhenClicked(buClearLog, [this] { meLog->clear(); });
    connect(cbLaunchServer, &QCheckBox::toggled, this, [this] { SettingChanged(StartTypeBit); });
    connect(teDisplayName, &QLineEdit::textEdited, this, [this] { SettingChanged(DisplayNameBit); });
    connect(teServiceDescription, &QLineEdit::textEdited, this, [this] { SettingChanged(DescriptionBit); });
    UpdateActions();
}

TfmBaseInstance::~TfmBaseInstance() = default;

void TfmBaseInstance::FormCreate()
{
    TfmBaseChildWithNavBar::FormCreate();
    pcPages->SetActivePage(tsStartStop);
    FillHostCombo();
}

QString TfmBaseInstance::GetBarsStorageKey() const
{
    return Server().GetBarsRegistryKey() + "\\InstanceManager";
}

void TfmBaseInstance::SetComboItems(QComboBox* first, QComboBox* second, const QStringList& items, const QIcon& icon)
{
    for (QComboBox* combo : {first, second}) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        int widest = 0;
        for (const QString& item : items) {
            combo->addItem(icon, item);
            widest = std::max(widest, combo->fontMetrics().horizontalAdvance(item));
        }
        // The list opens wide enough for its longest entry, and never narrower than its box.
        combo->view()->setMinimumWidth(widest + DropDownMargin);
    }
}

void TfmBaseInstance::CollectHosts(QStringList& hosts)
{
    for (const TOraDatabase& database : dmGlobal().GetDatabases())
        if (const QString host = database.Host.Get(); !host.isEmpty() && !hosts.contains(host))
            hosts += host;
}

void TfmBaseInstance::SelectDefaultHost()
{
    const TOraDatabase* active = dmGlobal().GetActiveDatabase();
    SelectHost(active && !active->Host.Get().isEmpty() ? active->Host.Get() : QString("localhost"));
}

void TfmBaseInstance::FillHostCombo()
{
    QStringList hosts;
    CollectHosts(hosts);
    if (!hosts.contains("localhost") && !hosts.contains("(local)"))
        hosts.prepend("localhost");
    SetComboItems(tlcConnect, btvConnect, hosts, Icon("network-server"));
    m_host.clear();
    SelectDefaultHost();
}

void TfmBaseInstance::SelectHost(const QString& host)
{
    for (QComboBox* combo : {tlcConnect, btvConnect}) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentText(host);
    }
    if (host == m_host && !m_hostFailed)
        return;
    m_host = host;
    QString error;
    try {
        m_control->SetHost(IsLocalHost(host) ? QString() : host);
        teDisplayName->setEnabled(m_control->CanChangeDisplayName());
        FillServices();
    } catch (const EError& failure) {
        error = Format(GetLocalizedText("sErrorFmt", "Error: %s"), MessageOf(failure));
    }
    ShowError(error);
}

void TfmBaseInstance::ShowError(const QString& text)
{
    m_hostFailed = !text.isEmpty();
    paError->setText(text);
    paError->setVisible(m_hostFailed);
    pcPages->setVisible(!m_hostFailed);
    if (m_hostFailed) {
        m_serviceMap.clear();
        SetComboItems(tlcServices, btvServices, {}, {});
        m_info = {};
    }
    UpdateActions();
}

void TfmBaseInstance::FillServices()
{
    const TBusyCursor busy;
    m_serviceMap.clear();
    QStringList names;
    for (const TServiceEntry& entry : m_control->List())
        if (IsInstanceService(entry.DisplayName, entry.BinaryPathName) && entry.StartType != start_type::Disabled) {
            const QString shown = entry.DisplayName.isEmpty() ? entry.ServiceName : entry.DisplayName;
            names += shown;
            m_serviceMap += {shown, entry.ServiceName};
        }
    SetComboItems(tlcServices, btvServices, names, Icon("system-run"));
    if (names.isEmpty())
        throw EServiceError(GetLocalizedText("sServiceNotFound", "Service not found"));
    SelectService(names.first());
}

QString TfmBaseInstance::SelectedServiceName() const
{
    const QString shown = tlcServices->currentText();
    for (const auto& [display, service] : m_serviceMap)
        if (display == shown)
            return service;
    return {};
}

void TfmBaseInstance::SelectService(const QString& displayName)
{
    ConfirmApplyServiceChanges();
    for (QComboBox* combo : {tlcServices, btvServices}) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(combo->findText(displayName));
    }
    RefreshService();
}

void TfmBaseInstance::ConfirmApplyServiceChanges()
{
    if (!aApply->isEnabled())
        return;
    if (ConfirmYesNo(GetLocalizedText("sInstManagerRefresh", "Do you want apply the changes?"))) {
        RunReportingErrors([this] { ApplyServiceConfig(); });
        return;
    }
    // Declined, the changes are dropped: the read that follows shows the service as it is, and asks no more.
    m_changed = 0;
    aApply->setEnabled(false);
}

void TfmBaseInstance::RefreshService()
{
    ConfirmApplyServiceChanges();
    const QString service = SelectedServiceName();
    if (service.isEmpty())
        return;
    m_info = m_control->Read(service);
    ShowServiceInfo();
    m_changed = 0;
    aApply->setEnabled(false);
    UpdateActions();
}

void TfmBaseInstance::ShowServiceInfo()
{
    m_showing = true;
    cbLaunchServer->setChecked(m_info.AutoStart);
    teDisplayName->setText(m_info.DisplayName);
    teServiceDescription->setText(m_info.Description);
    edServiceParams->setText(m_info.BinaryPathName);
    m_showing = false;
    const QString service = SelectedServiceName();
    const auto show = [&](const QString& text, const char* icon, TAction* action) {
        laServiceStatus2->setText(Format(text, service));
        imStatus->setPixmap(Icon(icon).pixmap(StatusIconSize));
        buStartStopService->disconnect();
        buStartStopService->setText(action->text());
        connect(buStartStopService, &QPushButton::clicked, action, &QAction::trigger);
    };
    if (m_info.CurrentState == service_state::Stopped)
        show(GetLocalizedText("sServiceStoped", "%s service is stopped."), "media-playback-stop", aStartService);
    else if (m_info.CurrentState == service_state::Running)
        show(GetLocalizedText("sServiceRunning", "%s service is running."), "media-playback-start", aStopService);
}

void TfmBaseInstance::UpdateActions()
{
    const bool known = !m_hostFailed && !SelectedServiceName().isEmpty();
    const bool idle = known && !IsWaiting();
    aRefresh->setEnabled(idle);
    aStartService->setEnabled(idle && m_info.CurrentState == service_state::Stopped);
    aStopService->setEnabled(idle && m_info.CurrentState == service_state::Running);
    buStartStopService->setEnabled(idle && (aStartService->isEnabled() || aStopService->isEnabled()));
    if (!known)
        aApply->setEnabled(false);
    UpdateNavBarGroupActions(ngServiceManagment);
}

void TfmBaseInstance::SettingChanged(int bit)
{
    if (m_showing)
        return;
    m_changed |= bit;
    aApply->setEnabled(true);
    UpdateActions();
}

void TfmBaseInstance::AddLogLine(const QString& text)
{
    meLog->appendPlainText(
        text.isEmpty()
            ? QString()
            : Format("[%s] - %s", QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat), text));
}

void TfmBaseInstance::StartOrStop(bool start)
{
    const QString service = SelectedServiceName();
    if (service.isEmpty() || IsWaiting())
        return;
    // A change made outside the window since the last read stops the request.
    const unsigned known = m_info.CurrentState;
    RefreshService();
    if (m_info.CurrentState != known) {
        ShowErrorBox(GetLocalizedText("sServParamsChanged",
                                      "Server parameters have been changed. Service cannot be started or stoped."));
        RefreshService();
        return;
    }
    m_starting = start;
    AddLogLine(start ? GetLocalizedText("sTryingToStart", "Trying to start the server...")
                     : GetLocalizedText("sTryingToStop", "Trying to stop the server..."));
    try {
        start ? m_control->Start(service) : m_control->Stop(service);
    } catch (const EError& error) {
        AddLogLine(MessageOf(error));
    }
    m_polls = 0;
    tiPending.start();
    UpdateActions();
}

void TfmBaseInstance::PollPending()
{
    try {
        m_info = m_control->Read(SelectedServiceName());
    } catch (const EError&) {
        return EndPending();
    }
    const unsigned pending = m_starting ? service_state::StartPending : service_state::StopPending;
    const unsigned wanted = m_starting ? service_state::Running : service_state::Stopped;
    ++m_polls;
    // A request may not have reached the manager at once, an elevated one least of all: another state than the one
    // wanted counts as pending for the first two seconds too.
    const bool waiting = m_info.CurrentState == pending || (m_info.CurrentState != wanted && m_polls < SettlePolls);
    if (!waiting || m_polls >= MaximumPolls)
        EndPending();
}

void TfmBaseInstance::EndPending()
{
    tiPending.stop();
    IgnoringErrors([this] { RefreshService(); });
    if (m_starting)
        AddLogLine(m_info.CurrentState == service_state::Running
                       ? GetLocalizedText("sServerWasStarted", "The server has been started.")
                       : GetLocalizedText("sErrStartService", "Unable to start service"));
    else
        AddLogLine(m_info.CurrentState == service_state::Stopped
                       ? GetLocalizedText("sServerWasStopped", "The server has been stopped.")
                       : GetLocalizedText("sErrStopService", "Unable to stop service"));
    AddLogLine();
    UpdateActions();
}

void TfmBaseInstance::ApplyServiceConfig()
{
    const auto done = qScopeGuard([this] {
        aApply->setEnabled(false);
        m_changed = 0;
        UpdateActions();
    });
    const QString service = SelectedServiceName();
    if (m_changed == 0 || service.isEmpty())
        return;
    TServiceConfig config;
    // Unchecking never disables: the service can still be started by hand.
    if (m_changed & StartTypeBit)
        config.StartType = cbLaunchServer->isChecked() ? start_type::Automatic : start_type::OnDemand;
    if (m_changed & DisplayNameBit)
        config.DisplayName = teDisplayName->text();
    m_control->Configure(service, config);
}

// The Oracle window

TfmOraInstance::TfmOraInstance()
{
    SetCaption("Oracle Instance Manager");
}

QString TfmOraInstance::GetObjectName() const
{
    return GetLocalizedText("sOracleInstanceManager", "Oracle Instance Manager");
}

QIcon TfmOraInstance::GetImage() const
{
    return Icon("network-server");
}

void TfmOraInstance::UpdateCaption()
{
    SetCaption(GetObjectName());
    TfmBaseInstance::UpdateCaption();
}

bool TfmOraInstance::IsInstanceService(const QString&, const QString& binaryPath) const
{
    return binaryPath.toUpper().contains("ORACLE");
}

void TfmOraInstance::CollectHosts(QStringList& hosts)
{
    m_tnsHost.clear();
    QFile file(FindOracleHome().TNSNamesPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const TOraDatabases& databases = dmGlobal().GetDatabases();
    const TOraDatabase* reference = dmGlobal().GetActiveDatabase();
    if (!reference && databases.Count() > 0)
        reference = &databases[0];
    const TTnsHosts found =
        CollectTnsHosts(QString::fromLocal8Bit(file.readAll()), reference ? reference->Name.Get() : QString());
    for (const QString& host : found.Hosts)
        if (!hosts.contains(host))
            hosts += host;
    m_tnsHost = found.ReferenceHost;
}

void TfmOraInstance::SelectDefaultHost()
{
    SelectHost(m_tnsHost.isEmpty() ? QString("localhost") : m_tnsHost);
}

void ShowInstanceManager()
{
    FindOrCreateForm<TfmOraInstance>();
}

} // namespace quillon
