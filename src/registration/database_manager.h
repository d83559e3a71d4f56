#pragma once

#include "shell/windows/host_list_window.h"

namespace quillon {

/// Lists the databases that a host offers beside those registered for it, and registers or unregisters many at once.
class TfmBaseDBManager : public TfmBaseHostWithList {
public:
    TfmBaseDBManager();

    QIcon GetImage() const override;
    bool GetModifiedState() const override;
    void UpdateCaption() override;

protected:
    struct TListedName {
        QString Name;
        bool RemovedFromHost = false;
    };

    virtual QStringList GetServerDatabaseNames() const = 0;
    /// Adds the registered names that the host does not offer.
    virtual void AddRegisteredNames(QList<TListedName>& names) const = 0;
    virtual QString GetRegisteredAlias(const QString& name) const = 0;
    virtual void PrepareRegistration(TOraDatabase& registration) const = 0;
    virtual bool IsRegisteredOnHost(const TOraDatabase& database) const = 0;
    QList<TOraDatabase*> RegisteredOnHost() const;

    void RefreshHosts() override;
    bool CanRefresh() const override;
    bool CanChangeHost() override { return ConfirmLeaving(); }
    bool FormCloseQuery() override;
    QString GetFormStorageSection() const override { return "DBManager"; }

private:
    enum Columns { NameColumn, AliasColumn, RegisterColumn };

    /// How a row stood when the list was read.
    struct TRowState {
        bool Registered;
        bool RemovedFromHost;
    };

    static bool IsChanged(const TTreeNode& row);
    void Tick(bool ticked, bool onlyRemoved = false);
    /// False when the user has cancelled.
    bool ApplyChanges();
    bool ConfirmLeaving();
    void RegisterName(const QString& name);

    COMMAND(aApply, "Apply Changes", "dialog-ok-apply", "Ctrl+F9");
    COMMAND(aSelectAll, "Select all", "edit-select-all");
    COMMAND(aUncheckAll, "Uncheck all", "edit-select-none");
    COMMAND(aUncheckDeleted, "Uncheck Deleted DB", "db-database+drop");
};

/// Its hosts are the Oracle homes, and their databases the net service names of the client. It connects to nothing.
class TfmOraDBManager : public TfmBaseDBManager {
public:
    TfmOraDBManager();

    /// Turns to that home, if there is such a one.
    void SelectOracleHome(const QString& name);
    /// The entry of the databases that are registered without an Oracle home.
    static QString HomeOfDefault();
    void RefreshHostList() override;

private:
    void FormCreate() override;
    void FillHostTree() override;
    void ServerChanged() override;
    bool HasSelectServerEntry() const override { return false; }
    bool ConnectToHost(const QString&) override { return false; }
    bool IsHostConnected() const override { return true; }

    QStringList GetServerDatabaseNames() const override;
    void AddRegisteredNames(QList<TListedName>& names) const override;
    QString GetRegisteredAlias(const QString& name) const override;
    void PrepareRegistration(TOraDatabase& registration) const override;
    bool IsRegisteredOnHost(const TOraDatabase& database) const override;
};

/// Whether the name is a whole address, which needs no entry in tnsnames.ora.
bool IsConnectDescriptor(const QString& name);
void ShowOraDBManager(TOraDatabase* database);

} // namespace quillon
