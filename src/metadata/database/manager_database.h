#pragma once

#include "foundation/query_modes.h"
#include "metadata/database/meta_database.h"

namespace quillon {

QUILLON_ENUM(TDatabaseFontCharset, dfcDEFAULT_CHARSET, dfcANSI_CHARSET, dfcSYMBOL_CHARSET, dfcMAC_CHARSET,
             dfcSHIFTJIS_CHARSET, dfcHANGEUL_CHARSET, dfcJOHAB_CHARSET, dfcGB2312_CHARSET, dfcCHINESEBIG5_CHARSET,
             dfcGREEK_CHARSET, dfcTURKISH_CHARSET, dfcVIETNAMESE_CHARSET, dfcHEBREW_CHARSET, dfcARABIC_CHARSET,
             dfcBALTIC_CHARSET, dfcRUSSIAN_CHARSET, dfcTHAI_CHARSET, dfcEASTEUROPE_CHARSET, dfcOEM_CHARSET);

/// The display names, in the order of the values.
QStringList DatabaseFontCharsetNames();

/// One line of a database's to-do list.
struct TToDoItem : TSettingsGroup {
    Option<qint16> Priority{this, "Priority"};
    Option<QString> ObjectName{this, "ObjectName"};
    Option<QString> Action{this, "Action"};
    Option<QString> UserName{this, "UserName"};
    Option<QString> Category{this, "Category"};
};

using TToDoItems = Collection<TToDoItem>;

class TManagerDatabase;

/// An explorer that shows a database. It registers with each database that it connects, and withdraws before it or
/// the connection goes.
class IDatabaseExplorerLink {
public:
    virtual bool CanReleaseDatabase(TManagerDatabase& database) = 0;
    /// Whether the explorer shows the database as connected.
    virtual bool IsDatabaseConnectedInTree(const TManagerDatabase& database) const = 0;

protected:
    ~IDatabaseExplorerLink() = default;
};

class TNamedSemaphore;

/// A registered database with the settings of the windows and tools that work on it.
class TManagerDatabase : public TMetaDatabase {
public:
    TManagerDatabase();
    ~TManagerDatabase() override;

    // The explorer.
    Option<bool> AutoConnect{this, "AutoConnect"};
    Option<bool> RefreshOnConnect{this, "RefreshOnConnect"};
    Option<bool> AskedNotToRefreshOnConnect{this, "AskedNotToRefreshOnConnect"};
    Option<bool> LoadAllFoldersOnConnect{this, "LoadAllFoldersOnConnect"};
    Option<bool> ShowConnectProgress{this, "ShowConnectProgress", true};
    Option<bool> ShowSchemas{this, "ShowSchemas", true};
    Option<QStringList> HiddenKinds{this, "HiddenKinds"}; ///< object-kind codes as decimal texts
    Option<TDatabaseFontCharset> DBFontCharSet{this, "DBFontCharSet"};

    // Folders and logs.
    Option<QString> MetaDir{this, "MetaDir"};
    Option<QString> ScriptDir{this, "ScriptDir"};
    Option<QString> ExportDir{this, "ExportDir"};
    Option<QString> ImportDir{this, "ImportDir"};
    Option<QString> ReportDir{this, "ReportDir"};
    Option<QString> HTMLDir{this, "HTMLDir"};
    Option<QString> BackupDir{this, "BackupDir"};
    Option<bool> MetaLog{this, "MetaLog"};
    Option<QString> MetaLogFile{this, "MetaLogFile"};
    Option<bool> MetaLogIsUnicode{this, "MetaLogIsUnicode"};
    Option<bool> SQLLog{this, "SQLLog"};
    Option<QString> SQLLogFile{this, "SQLLogFile"};
    Option<bool> SQLLogIsUnicode{this, "SQLLogIsUnicode"};

    // Data.
    Option<bool> AutoCommit{this, "AutoCommit"};
    Option<bool> TransactionPrompt{this, "TransactionPrompt", true};
    Option<bool> SharedConnection{this, "SharedConnection"};
    Option<bool> AsyncQueryExecution{this, "AsyncQueryExecution", true};
    Option<bool> LoadAllRowsMode{this, "LoadAllRowsMode"};
    Option<bool> SelectAll{this, "SelectAll"};
    Option<int> LimitRecords{this, "LimitRecords", 1000};
    Option<int> SwitchToGridModeRecs{this, "SwitchToGridModeRecs", 1000};
    Option<bool> SQLFilter{this, "SQLFilter"};
    Option<bool> SQLSort{this, "SQLSort"};
    Option<bool> StoreResult{this, "StoreResult", true};
    Option<int> StrFldsWidth{this, "StrFldsWidth", 30}; ///< 0 sets no limit
    Option<TGetRecordsCountMode> GetRecordsCountMode{this, "GetRecordsCountMode"};
    Option<quint32> QuickQueryLatency{this, "QuickQueryLatency", 800}; ///< milliseconds

    // Version control.
    Option<bool> VCEnabled{this, "VCEnabled"};
    Option<QString> VCProvider{this, "VCProvider"};
    Option<QString> VCUser{this, "VCUser"};
    Option<QString> VCProject{this, "VCProject"};
    Option<QString> VCWorkingFolder{this, "VCWorkingFolder"};
    Option<QString> VCBranch{this, "VCBranch"};

    SubGroup<TToDoItems> ToDoItems{this, "ToDoItems"};

    // The state of this run.
    QString LastExportDir;
    QString LastImportDir;
    bool RefreshPending = false; ///< RefreshOnConnect as it was at the last connect, until the explorer clears it
    bool Connecting = false;
    bool Disconnecting = false;
    bool Closing = false;

    void ClearVersionControl();
    /// The Windows code of DBFontCharSet.
    int GetFontCharsetCode() const;

    void AddExplorerLink(IDatabaseExplorerLink* explorer);
    void RemoveExplorerLink(IDatabaseExplorerLink* explorer) { m_explorers.removeAll(explorer); }
    const QList<IDatabaseExplorerLink*>& ExplorerLinks() const { return m_explorers; }
    /// Asks all explorers but the asking one.
    bool CanCloseInExplorers(const IDatabaseExplorerLink* asking);

    /// Marks the database as in use for the other instances of the program; calls nest.
    void AcquireSyncSemaphore();
    void ReleaseSyncSemaphore();
    /// Also true while a worker's copy in this process holds it.
    bool IsUsedByOtherInstances();

private:
    TNamedSemaphore& Semaphore();

    QList<IDatabaseExplorerLink*> m_explorers;
    std::unique_ptr<TNamedSemaphore> m_semaphore;
};

} // namespace quillon
