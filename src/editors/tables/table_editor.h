#pragma once

#include "editors/framework/explorer_window.h"
#include "editors/tables/partitions_page.h"
#include "editors/tables/table_frames.h"
#include "metadata/tables/table.h"

namespace quillon {

class TOraDataFrame;

/// What the explorer's data commands ask of an open table editor.
enum class TableDataCommand { ExportData = 0, ExportAsScript = 1, ImportData = 2 };

/// Runs a data command on the rows that a table's or view's data frame shows.
void ExecuteDataCommand(TOraDataFrame& data, TableDataCommand command);

/// The window of one existing table: its columns, keys, indexes, triggers, partitions, rows and the rest on tabs of
/// their own, each filled when it is shown, and a tree of its parts in the navigation bar. It creates no table, and
/// what it changes goes through the lists and the windows they open. The rows load on the data frame's worker; the
/// rest runs on the GUI thread.
class TfmTableView : public TObjectEditor<TOraTable, TfmBaseDBDependObjWExpl> {
public:
    TfmTableView();
    ~TfmTableView() override;

    /// Shows the Data tab and runs the command once the rows are there.
    void QueueDataCommand(TableDataCommand command);
    /// The rows are being read, or a statement of the grid runs.
    bool IsDataBusy() const;
    TOraDataFrame* DataFrame() const { return m_data; }

    void ObjectChanged(const TObjectChange& change) override;
    void SetObjectKey(const TObjectKey& object) override;
    /// Another database shows its table of the same name, or else its first one; one without tables is refused.
    void SetManagerDatabase(TOraDatabase* database) override;
    void ApplyOptions() override;

    CONTROL(TTabSheet, tsFields, "&Fields");
    CONTROL(TFieldsFrame, frmFields);
    CONTROL(TTabSheet, tsPrimaryUnique, "Keys");
    CONTROL(TUniqueKeysFrame, frmKeys);
    CONTROL(TTabSheet, tsForeignKeys, "Foreign &Keys");
    CONTROL(TForeignKeysFrame, frmForeignKeys);
    CONTROL(TTabSheet, tsChecks, "&Checks");
    CONTROL(TChecksFrame, frmChecks);
    CONTROL(TTabSheet, tsIndices, "&Indices");
    CONTROL(TIndicesFrame, frmIndices);
    CONTROL(TTabSheet, tsTriggers, "&Triggers");
    CONTROL(TTriggersFrame, frmTriggers);
    CONTROL(TTabSheet, tsPartitions, "Partitions");
    CONTROL(TTablePartitionsFrame, frmPartitions);
    CONTROL(TTabSheet, tsData, "D&ata");

    CONTROL(TNavGroup, ngTools, "Tools");
    COMMAND(aTableProperties, "Properties...", "configure", {}, "Table Properties");
    COMMAND(aCommitTransaction, "Commit", "dialog-ok-apply", {}, "Commit Transaction");
    COMMAND(aRollbackTransaction, "Rollback", "edit-undo", {}, "Rollback Transaction");
    COMMAND(aExportData, "Export Data", "document-export");
    COMMAND(aExportAsSQL, "Export as SQL Script...", "text-x-script");
    COMMAND(aImportData, "Import Data", "document-import");
    COMMAND(aTruncate, "Truncate", "edit-clear-all", {}, "Truncate Table");
    COMMAND(aGrantsOnTable, "Grants On Table", "db-privilege");
    COMMAND(aAddRestorePoint, "Add restore point", "bookmark-new");
    COMMAND(aTableEditorOptions, "Table Editor options", "configure", {}, "Show Table Editor Options");
    COMMAND(aNewSubObject, "New");
    COMMAND(aEditSubObject, "Edit");
    COMMAND(aDropSubObject, "Drop");
    COMMAND(aDuplicateSubObject, "Duplicate");

protected:
    void LoadItem(TOraTable& table) override;
    void StoreItem(TOraTable& /*table*/) override {}
    void UpdateTabs() override;
    void FillExplorerTree() override;
    void DatabaseChanged() override;
    bool CanCompile() const override { return false; }
    bool CanChangeDatabase() const override { return !IsDataBusy(); }
    bool CanSelectOtherObject() const override;
    int GetInitialPageIndex() const override;
    void ObjectActionsUpdate() override;
    void FormCreate() override;
    void RefreshContents() override;
    bool FormCloseQuery() override;
    void FormClose(CloseAction& action) override;

private:
    enum class Stale { Fields, Keys, ForeignKeys, Checks, Indices, Triggers };

    TOraTable* FindTable() const;
    void AddListPage(TTabSheet* page, TSubObjFrame* frame, Stale stale);
    /// The kind of this table's parts that a notification concerns; None when it is of no part of it.
    CollectionKind ChangedPartKind(const TObjectChange& change) const;
    void RebuildStaleActivePage();
    void RefreshExplorerKinds(const QList<CollectionKind>& kinds);
    void LoadDataPage();
    void DataLoaded(const QString& errorText);
    void ReleaseData();
    void RunDataCommand(TableDataCommand command);
    void FinishTransaction(bool commit);
    bool IsDataUsable() const;
    void FillPartitionsPage();
    void UpdateFieldsCaption();

    // The explorer's commands.
    QList<TTreeNode*> SelectedExplorerItems() const;
    ObjectKind ExplorerKind() const;
    bool IsProtectedExplorerField() const;
    void UpdateExplorerCommands();
    void NewSubObject();
    void EditSubObjects();
    void DropSubObjects();

    TOraDataFrame* m_data = nullptr;
    bool m_dataLoading = false;
    bool m_dataLoadedInBackground = false;
    std::optional<TableDataCommand> m_pendingCommand;
    QSet<Stale> m_stale;
    bool m_rebuilding = false;
    bool m_keyColumnsUnmarked = true;
    /// The database offers restore points; asked once, when it is bound.
    bool m_hasRestorePoints = false;
};

/// Brings the table's editor forward, or opens one; nothing when the table is not there.
TfmTableView* ShowTableEditor(const QString& name, const QString& schema, TOraDatabase* database);
/// The explorer's data commands on a table: its editor opens on the Data tab and runs the command once the rows are
/// there.
void RunTableDataCommand(const TExplorerObject& table, TableDataCommand command);

} // namespace quillon
