#pragma once

#include "registration/connect_frames.h"
#include "registration/property_editors.h"
#include "registration/tunnel_frames.h"
#include "server/explorer_routes.h"
#include "shell/dialogs/dialog_tree.h"

namespace quillon {

/// All settings of one registration. The database changes only on OK, and nothing is stored.
class TfmOraRegDBOptions : public TfmDialogTree {
public:
    /// Without a database it shows the defaults, which is what the option search reads.
    explicit TfmOraRegDBOptions(TOraDatabase* database = nullptr);
    ~TfmOraRegDBOptions() override;

    bool SupportsOptionSearch() const override { return true; }
    /// After OK.
    TRegistrationEdit Outcome() const { return m_outcome; }
    void HideConnectChoice() { chConnect->hide(); }

private:
    QString GetPlacementSection() const override { return "RegDBOptions"; }
    void LayConnectionPages();
    void LayFilePages();
    void LayDataPages();
    void LayExplorerPages();
    TBindings BindingsOf(TOraDatabase& database) const;
    void LoadValues();
    void LoadKinds();
    void ReadSchemasFromServer();
    void StoreValues(TOraDatabase& database) const;
    void CheckValues();
    void Accept();

    CONTROL(TTabSheet, tsConnection, "Connection");
    CONTROL(TImageComboBox, cbDBName, with::Editable);
    CONTROL(QLineEdit, edAlias);
    CONTROL(TOraConnectFrame, frmConnect);
    CONTROL(QLabel, laConnected, "Disconnect from the database to change its name, user, home or tunnel.",
            with::WordWrap);
    CONTROL(TTabSheet, tsTunneling, "Tunneling");
    CONTROL(TTunnelFrame, frmTunnel);
    CONTROL(QPushButton, buTestConnect, "&Test Connect");
    CONTROL(QCheckBox, chConnect, "Connect after closing");

    CONTROL(TTabSheet, tsOptions, "Options");
    TPropertyEditors m_properties{*this};
    CONTROL(QCheckBox, chUpperIdent, "Convert typed names to &upper case");
    CONTROL(QCheckBox, chShowStorageParameters, "Show stora&ge parameters in DDL");

    CONTROL(TTabSheet, tsSession, "Session");
    CONTROL(QCheckBox, chAutoCommit, "Commit after each &statement");
    CONTROL(QCheckBox, chTransactionPrompt, "Confirm the &end of a transaction");
    CONTROL(QCheckBox, chRollbackOnDisconnect, "&Roll back on disconnect");
    CONTROL(QComboBox, cbOptimizerGoal, QStringList{"Unchanged", "Choose", "First rows", "All rows", "Rule"});
    CONTROL(QComboBox, cbSQLTrace, QStringList{"Unchanged", "On", "Off"});
    CONTROL(QCheckBox, chStatementCache, "Cac&he statements");
    CONTROL(TSpinEdit, seStatementCacheSize, 1, 10000);
    CONTROL(TSpinEdit, seQueryTimeout, -1, std::numeric_limits<int>::max(), with::Hint("-1 sets no limit"));
    CONTROL(TSpinEdit, seCallTimeout, 0, std::numeric_limits<int>::max(),
            with::Hint("The longest that one call waits for the server; 0 sets no limit"));
    CONTROL(QComboBox, cbDecimalSeparator, QStringList{"As in the session", "Point", "Comma"});
    CONTROL(QCheckBox, chTimestampAsString, "Show timestamps as te&xt");
    CONTROL(QLineEdit, edTimestampFormat);
    CONTROL(QLineEdit, edTimestampTZFormat);

    CONTROL(TTabSheet, tsDirectories, "Directories");
    CONTROL(TDirectoryEdit, edMetaDir);
    CONTROL(TDirectoryEdit, edScriptDir);
    CONTROL(TDirectoryEdit, edExportDir);
    CONTROL(TDirectoryEdit, edImportDir);
    CONTROL(TDirectoryEdit, edReportDir);
    CONTROL(TDirectoryEdit, edHTMLDir);
    CONTROL(TDirectoryEdit, edBackupDir);
    CONTROL(TTabSheet, tsLogs, "Logs");

    CONTROL(TTabSheet, tsData, "Data Options");
    CONTROL(QCheckBox, chSharedConnection, "Use the database's &session for queries and data");
    CONTROL(QCheckBox, chAsyncQuery, "Run queries in the &background");
    CONTROL(TSpinEdit, seQuickQueryLatency);
    CONTROL(QCheckBox, chSelectAll, "Select &all records of a table");
    CONTROL(TSpinEdit, seLimitRecords, 1, std::numeric_limits<int>::max());
    CONTROL(QCheckBox, chLoadAllRows, "&Load all rows at once");
    CONTROL(TSpinEdit, seGridModeRecords);
    CONTROL(QComboBox, cbRecordsCount, QStringList{"Never", "Always", "When the query allows it"});
    CONTROL(QCheckBox, chSQLFilter, "&Filter on the server");
    CONTROL(QCheckBox, chSQLSort, "So&rt on the server");
    CONTROL(TSpinEdit, seStringWidth, with::Hint("0 sets no limit"));

    CONTROL(TTabSheet, tsDisplay, "Display Options");
    CONTROL(QCheckBox, chShowSchemas, "Group objects by &schema");
    CONTROL(QCheckBox, chRefreshObjectsCount, "Show the &number of objects in each folder");
    CONTROL(QCheckBox, chLoadAllFolders, "&Load all folders on connection");
    CONTROL(QCheckBox, chShowConnectProgress, "Show &progress while connecting");
    CONTROL(TCheckList, clKinds);
    CONTROL(TTabSheet, tsSchemas, "Schemas");
    CONTROL(QCheckBox, chSchemasRestricted, "Show only the ticked &schemas");
    CONTROL(TCheckList, clSchemas);
    CONTROL(QPushButton, buReadSchemas, "&Read from Server");

    std::unique_ptr<TOraDatabase> m_defaults;
    TOraDatabase& m_database;
    TRegistrationEdit m_outcome;
};

/// At a page, or -1 for the first. Nothing on Cancel.
std::optional<TRegistrationEdit> ShowRegistrationDialog(TOraDatabase& database, int page = -1);
std::optional<TRegistrationEdit> ShowRegistrationDialog(TOraDatabase& database, const TFoundOption& option);
/// For a registration that is in no repository yet.
bool ShowNewRegistrationDialog(TOraDatabase& registration);

} // namespace quillon
