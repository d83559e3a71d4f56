/*
 * Gathers the controls, commands and hooks of a form that edits one materialized view. Controls
 * are declared in place with their captions and choice lists, roughly tab by tab, so the order of
 * a list fixes what an index means. The base editor reaches the form through the overrides, with
 * LoadItem and StoreItem as the two directions between view and controls. The inline queries read
 * the controls anew on each call, so they follow the form without any state to keep in step.
 */
#pragma once

#include "controls/editors/choice_groups.h"
#include "controls/panels/status_bar.h"
#include "editors/framework/date_expression_edit.h"
#include "editors/framework/object_editor.h"
#include "editors/indexes/index_partitions_page.h"
#include "editors/storage/physical_attributes_frame.h"
#include "editors/tables/table_frames.h"
#include "editors/views/data_page.h"
#include "metadata/materialized_views/materialized_view.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon {

/// Creates a materialized view with its query, storage, refresh and partitioning, and shows the columns and rows of an
/// existing one, of which only the refresh, cache, logging, compression, rewrite and storage figures change. GUI
/// thread.
class TfmMaterializedViewView : public TDataObjectEditor<TOraMaterializedView> {
public:
    TfmMaterializedViewView();

    /// Shows the Data page and runs the command as soon as the rows have come.
    void QueueDataCommand(TableDataCommand command) { m_data.QueueCommand(command); }

    CONTROL(QCheckBox, chPrebuilt, "On &prebuilt table");
    // Declared hidden, so it has to be shown before a prebuilt table can be picked.
    CONTROL(QComboBox, cbPrebuiltTableName, with::Hidden);
    CONTROL(QCheckBox, chUpdatable, "&Updatable");
    // IsIndexOrganized tests for index 1, so a choice inserted before the second one would change
    // what it reports.
    CONTROL(TRadioGroup, rgMatViewType, "Materialized view type", QStringList{"&Default", "O&rganization index"});
    // The positive choice comes first, so index 0 stands for cached and 1 for not cached, the
    // opposite of a bool turned into a number. The logging group below has the same order.
    CONTROL(TRadioGroup, rgCache, "Cache", QStringList{"&Cache", "Noc&ache"});
    CONTROL(TRadioGroup, rgLogging, "Logging", QStringList{"Logging", "Nologging"});
    CONTROL(QComboBox, cbClusterOwner);
    CONTROL(QComboBox, cbClusterName);
    CONTROL(QLabel, laClusterFields, "Subquery cluster &fields");
    CONTROL(QLineEdit, edClusterFields);
    /// In the order None, Enabled, Disabled.
    CONTROL(TRadioGroup, gbRewriteQuery, "Rewrite query", QStringList{"None", "Enabled", "Disabled"});
    /// In the order of `CompressionOption`.
    CONTROL(TRadioGroup, gbCompress, "Compress", QStringList{"None", "Compress", "Nocompress"});
    CONTROL(QCheckBox, chPartitioning, "P&artitioning");
    CONTROL(QLabel, laSubquery, "Subquery");
    CONTROL(TEditFrame, frmSQL);
    CONTROL(TStatusBar, stEditor, EditFrameStatusPanels);

    CONTROL(TTabSheet, tsFields, "&Fields");
    CONTROL(TFieldsFrame, frmFields);

    CONTROL(TTabSheet, tsRefresh, "&Refresh");
    // Index 0 leaves the options undefined and 1 defines them. The storage group has the same
    // order, while the index group adds a third choice.
    CONTROL(TRadioGroup, rgRefresh, "Refresh", QStringList{"Do not define refresh options", "Define refresh options"});
    /// In the order of `MViewRefreshMethod`.
    CONTROL(TRadioGroup, gbRefreshType, "Refresh type", QStringList{"None", "Never", "Fast", "Complete", "Force"});
    /// In the order of `MViewRefreshMode`.
    CONTROL(TRadioGroup, gbRefreshTimeType, "Refresh time type",
            QStringList{"None", "On commit", "On demand", "Automatic"});
    /// In the order of `MViewRefreshBy`.
    CONTROL(TRadioGroup, gbRefreshMethod, "Refresh method", QStringList{"None", "Primary key", "RowID"});
    CONTROL(TDateExpressionEdit, deStart);
    CONTROL(TDateExpressionEdit, deNext);

    CONTROL(TTabSheet, tsStorage, "Storage");
    CONTROL(TRadioGroup, rgStorage, "Storage", QStringList{"Do not define storage options", "Define storage options"});
    CONTROL(TPhysicalAttrFrame, frmPhysicalAttr);

    CONTROL(TTabSheet, tsUsingIndex, "&Using index");
    /// In the order none, "Using index", "Using no index".
    CONTROL(TRadioGroup, rgUsingIndex, "Using index",
            QStringList{"Do not define index storage", "Using index", "Using no index"});
    // A second frame of the same type as frmPhysicalAttr, so the index has its own set of storage
    // controls.
    CONTROL(TPhysicalAttrFrame, frmIndexPhysicalAttr);

    CONTROL(TTabSheet, tsParttions, "Partitioning");
    CONTROL(TIndexPartitionsPage, frmPartitions);

    CONTROL(TTabSheet, tsData, "D&ata");
    CONTROL(TOraDataFrame, frmData);
    CONTROL(TNavGroup, ngData, "Data Management");
    CONTROL(TNavGroup, ngView, "View");
    COMMAND(aCommit, "Commit", "dialog-ok-apply", {}, "Commit Transaction");
    COMMAND(aRollback, "Rollback", "edit-undo", {}, "Rollback Transaction");
    COMMAND(aExportData, "Export Data", "document-export");
    COMMAND(aExportAsInsert, "Export As INSERT", "text-x-script", {}, "Export Data as INSERT Statements");
    COMMAND(aImport, "Import Data", "document-import");
    COMMAND(aBlobEditor, "BLOB Editor", "document-edit");
    COMMAND(aEditInSQLBuilder, "Edit with Query Builder", "tools-wizard");

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraMaterializedView& view) override;
    void StoreItem(TOraMaterializedView& view) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    void ObjectActionsUpdate() override;
    bool CanRename() const override { return false; }
    QString GetEnteredName() const override;
    int GetInitialPageIndex() const override;
    /// Unsaved changes are not let go unasked, whichever page is shown.
    bool IsPropertiesPageActive() const override { return true; }
    // Without changes the first test already gives true and nothing is asked; otherwise the answer
    // to the question decides.
    bool ConfirmDiscardOnClose() override { return !IsModified() || ConfirmDiscardChanges(); }

    QString QueryText() const { return frmSQL->GetEditorText(); }
    bool ShowsStorage() const;
    // A name of blanks alone counts as no cluster: two spaces trim to an empty string and give
    // false. The owner box plays no part.
    bool HasCluster() const { return !cbClusterName->currentText().trimmed().isEmpty(); }
    // Index 0 and a group with nothing chosen both give false.
    bool IsIndexOrganized() const { return rgMatViewType->ItemIndex() == 1; }
    void FillPrebuiltTables();
    void FillClusters();
    void TypeChanged();
    void PrebuiltChanged();
    void ClusterChanged();
    void UpdateStoragePage();
    void UpdateIndexPage();
    void UpdateRefreshPage();
    void ShowPartitioningPage();
    void DescribeQuery();
    void EditWithQueryBuilder();

    // Declared after the controls, so it is constructed after them and destroyed before the base
    // editor is.
    TObjectDataPage m_data;
    QStringList m_describedColumns;
};

} // namespace quillon
