#pragma once

#include "controls/panels/page_control.h"
#include "services/instances/service_control.h"
#include "shell/windows/nav_bar_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace quillon {

/// The services of a host: whether the chosen one runs, starting and stopping it with a log of times, and its display
/// name and start type. Which services and hosts it offers is a subclass's. A host that cannot be reached shows why on
/// the error panel. GUI thread.
class TfmBaseInstance : public TfmBaseChildWithNavBar {
public:
    explicit TfmBaseInstance(QWidget* parent = nullptr);
    ~TfmBaseInstance() override;

    QString CurrentHost() const { return m_host; }
    /// The service name of the display name chosen; empty when none is.
    QString SelectedServiceName() const;
    /// Lists the hosts and selects the default one.
    void FillHostCombo();
    /// Lists the host's services and selects the first; an error goes to the error panel.
    void SelectHost(const QString& host);
    void SelectService(const QString& displayName);
    /// Reads the service again and shows it; asks first whether to apply pending changes.
    void RefreshService();
    void StartService() { StartOrStop(true); }
    void StopService() { StartOrStop(false); }
    /// Whether a start or stop waits for the service to leave its pending state.
    bool IsWaiting() const { return tiPending.isActive(); }
    /// Writes the changed settings; errors reach the caller.
    void ApplyServiceConfig();
    /// The changed-settings set: bit 0 start type, bit 1 display name, bit 2 description.
    int ChangedSettings() const { return m_changed; }

    CONTROL(TNavGroup, ngHost, "Host");
    CONTROL(QComboBox, tlcConnect);
    CONTROL(TNavGroup, ngInstalledServices, "Service");
    CONTROL(QComboBox, tlcServices);
    CONTROL(TNavGroup, ngServiceManagment, "Service Managment");
    CONTROL(QComboBox, btvConnect);
    CONTROL(QComboBox, btvServices);
    CONTROL(QLabel, paError);
    CONTROL(TPageControl, pcPages);
    CONTROL(TTabSheet, tsStartStop, "Start/Stop Service");
    CONTROL(QGroupBox, gbServerStatus, " Server status ");
    CONTROL(QLabel, laServiceStatus, "Service status:");
    CONTROL(QLabel, laServiceStatus2);
    CONTROL(QLabel, imStatus);
    CONTROL(QPushButton, buStartStopService);
    CONTROL(QGroupBox, gbLog, " Log messages ");
    CONTROL(QLabel, laLog, "This log shows all messages during server startup and shutdown.", with::WordWrap);
    CONTROL(QPlainTextEdit, meLog, with::ReadOnly);
    CONTROL(QPushButton, buClearLog, "Clear Log");
    CONTROL(TTabSheet, tsConfigure, "Configure Service");
    CONTROL(QGroupBox, gbSettings, " Service settings ");
    CONTROL(QCheckBox, cbLaunchServer, "Launch server on system start");
    CONTROL(QLabel, laDisplayName, "Display name");
    CONTROL(QLineEdit, teDisplayName);
    CONTROL(QLabel, laDisplayNameHint, "Name displayed in the Computer Manager Console", with::WordWrap);
    CONTROL(QLabel, laDescription, "Service description");
    CONTROL(QLineEdit, teServiceDescription);
    CONTROL(QLabel, laDescriptionHint, "Description of the server", with::WordWrap);
    CONTROL(QLabel, laServiceParams, "Service parameters");
    CONTROL(QLineEdit, edServiceParams, with::ReadOnly);
    COMMAND(aStartService, "Start Service", "media-playback-start");
    COMMAND(aStopService, "Stop Service", "media-playback-stop");
    COMMAND(aRefresh, "Refresh", "view-refresh", "F5");
    COMMAND(aApply, "Apply Changes", "dialog-ok-apply");

    /// The window's own place for its bars' layout.
    QString GetBarsStorageKey() const override;

protected:
    virtual bool IsInstanceService(const QString& displayName, const QString& binaryPath) const = 0;
    /// The hosts of the registered databases.
    virtual void CollectHosts(QStringList& hosts);
    /// The host of the active database, else "localhost".
    virtual void SelectDefaultHost();
    void FormCreate() override;

private:
    void FillServices();
    void ShowServiceInfo();
    void ShowError(const QString& text);
    void ConfirmApplyServiceChanges();
    void StartOrStop(bool start);
    void PollPending();
    void EndPending();
    void AddLogLine(const QString& text = {});
    void SettingChanged(int bit);
    void SetComboItems(QComboBox* first, QComboBox* second, const QStringList& items, const QIcon& icon);
    void UpdateActions();

    std::unique_ptr<IServiceControl> m_control;
    QString m_host;
    /// Display name to service name, for the current host.
    QList<std::pair<QString, QString>> m_serviceMap;
    TServiceInfo m_info;
    int m_changed = 0;
    bool m_showing = false;
    bool m_hostFailed = false;
    QTimer tiPending;
    bool m_starting = false;
    int m_polls = 0;
};

/// The Oracle Instance Manager: the services whose command line names ORACLE, on the hosts of tnsnames.ora.
class TfmOraInstance : public TfmBaseInstance {
public:
    TfmOraInstance();

    QString GetObjectName() const override;
    QIcon GetImage() const override;
    void UpdateCaption() override;

protected:
    bool IsInstanceService(const QString& displayName, const QString& binaryPath) const override;
    void CollectHosts(QStringList& hosts) override;
    void SelectDefaultHost() override;

private:
    QString m_tnsHost;
};

/// Brings the one service manager forward, or opens it.
void ShowInstanceManager();

} // namespace quillon
