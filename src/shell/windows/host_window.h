#pragma once

#include "controls/editors/combo_boxes.h"
#include "shell/windows/nav_bar_window.h"

namespace quillon {

/// A connection to a host, made with the login of one of its registered databases.
class IHostConnection {
public:
    virtual ~IHostConnection() = default;

    /// Throws when it fails.
    virtual void Connect(const TOraDatabase& registration) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;
};

/// A child window that works on one of the hosts of the registered databases, chosen on either bar.
class TfmBaseHostDepend : public TfmBaseChildWithNavBar {
public:
    explicit TfmBaseHostDepend(QWidget* parent = nullptr);

    /// Takes up added and removed hosts; the chosen one stays.
    void RefreshHostList() override;
    void UpdateCaption() override;

    COMMAND(aRefresh, "Refresh", "view-refresh");
    CONTROL(TImageComboBox, cbServers);
    /// On the toolbar; it shows the same rows and the same choice.
    CONTROL(TImageComboBox, bcbHosts, with::Hint("Host"));

protected:
    /// Fills `cbServers`, which is empty. No change is reported meanwhile.
    virtual void FillHostTree();
    /// The rows before it are no hosts.
    virtual int GetFirstHostIndex() const { return 0; }
    virtual bool CanChangeHost() { return true; }
    /// After another row was chosen.
    virtual void ServerChanged() = 0;
    /// What Refresh does.
    virtual void RefreshHosts() {}
    virtual bool CanRefresh() const { return true; }
    bool IsRefreshing() const { return m_refreshing; }
    /// Chooses a row without `ServerChanged`.
    void ShowHost(int index);

    void FormCreate() override;

private:
    void HostChosen(int index);
    void aRefreshExecute();

    int m_hostIndex = -1;
    bool m_syncing = false;
    bool m_refreshing = false;
};

/// A host window that connects to the chosen host.
class TfmBaseHost : public TfmBaseHostDepend {
public:
    explicit TfmBaseHost(QWidget* parent = nullptr);

    /// Also chooses the database's host.
    void SetManagerDatabase(TOraDatabase* database) override;
    void LocalizerLanguageChanged() override;

protected:
    /// Whether the first row stands for no host.
    virtual bool HasSelectServerEntry() const { return true; }
    /// Null for a window that needs none.
    virtual std::unique_ptr<IHostConnection> CreateHostConnection() { return nullptr; }
    IHostConnection* GetHostConnection() const { return m_connection.get(); }
    /// Throws when no registered database has that host, or the connection fails.
    virtual bool ConnectToHost(const QString& hostCaption);
    virtual void DisconnectHost();
    virtual bool IsHostConnected() const { return m_connection && m_connection->IsConnected(); }
    virtual bool IsRefreshEnabled() const { return cbServers->currentIndex() >= GetFirstHostIndex(); }
    virtual QString GetSelectedHostCaption() const { return cbServers->currentText(); }

    void FillHostTree() override;
    int GetFirstHostIndex() const override { return HasSelectServerEntry() ? 1 : 0; }
    void ServerChanged() override;
    void FormCreate() override;
    void ObjectActionsUpdate() override;

private:
    std::unique_ptr<IHostConnection> m_connection;
    bool m_binding = false;
};

} // namespace quillon
