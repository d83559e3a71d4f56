#pragma once

// The parts of the registration windows that say who logs on, and through which client.

#include "controls/editors/combo_boxes.h"
#include "controls/kit.h"
#include "foundation/event.h"

#include <QMenu>

namespace quillon {

class TOraDatabase;

/// The group of a registration whose user has chosen none.
inline const QString DefaultGroupName = QStringLiteral("Default Group");

QString CannotObtainDatabasesText(const QString& reason);
/// Replaces the items of an editable combo box, and keeps its text without signalling.
void SetComboItems(QComboBox& combo, const QStringList& items);
/// Logs on with a copy of the registration and off again. Throws the server's error.
void TestConnection(const TOraDatabase& registration);
/// The same, and tells the user of the success.
void ShowConnectionTest(const TOraDatabase& registration);

/// The connection parameters of a registration. An Oracle database's host is the group that the explorer shows it in.
class TBaseConnectFrame : public TLocalizedFrame {
public:
    using TLocalizedFrame::TLocalizedFrame;

    /// Not fired while values are being loaded.
    Event<> OnChange;

    virtual QString GetHost() const = 0;
    virtual bool IsComplete() const { return !GetHost().isEmpty(); }
    virtual void LoadFromDatabase(const TOraDatabase& database) = 0;
    virtual void SaveToDatabase(TOraDatabase& database) const = 0;
    void LoadFromDatabaseSilently(const TOraDatabase& database);

protected:
    void DoChange();

private:
    bool m_loading = false;
};

class TOraConnectFrame : public TBaseConnectFrame {
public:
    explicit TOraConnectFrame(QWidget* parent = nullptr);

    QString GetHost() const override { return cbHost->currentText().trimmed(); }
    void LoadFromDatabase(const TOraDatabase& database) override;
    void SaveToDatabase(TOraDatabase& database) const override;
    /// Empty for the default home.
    QString GetOracleHome() const { return cbHome->currentData().toString(); }
    QStringList NetServiceNames() const;
    /// Locks what identifies an open session.
    void SetConnected(bool connected);

    CONTROL(QComboBox, cbHost, with::Editable, with::Hint("The folder of the explorer in which the database is shown"));
    CONTROL(QLineEdit, edLogin);
    CONTROL(QLineEdit, edPassword, with::Password);
    CONTROL(QComboBox, cbConnectAs, QStringList{"Normal", "SYSDBA", "SYSOPER"});
    CONTROL(QComboBox, cbHome);
    CONTROL(QPushButton, buEditTNS, "Edit TNS File...");
    CONTROL(QPushButton, buEditSqlNET, "Edit SQLNET File...");
    CONTROL(QPushButton, buClientChecker, "Client Checker...");

private:
    void SetOracleHome(const QString& name);
};

/// A button that offers the registered databases to copy connection settings from.
class TLoadConnectInfoFrame : public TLocalizedFrame {
public:
    explicit TLoadConnectInfoFrame(QWidget* parent = nullptr);

    Event<const TOraDatabase&> OnLoadConnectInfo;

    /// Offers the databases of one group or, without a caption, all groups. Only the first call counts.
    void BuildMenu(const QString& hostCaption = {});

    CONTROL(QPushButton, buLoadInfo, "Load Connection Info");
    CONTROL(QMenu, pmDatabases);

private:
    void AddDatabases(QMenu& menu, const QString& hostCaption);
};

} // namespace quillon
