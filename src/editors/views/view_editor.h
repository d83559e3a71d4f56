#pragma once

#include "controls/panels/status_bar.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "editors/framework/object_editor.h"
#include "editors/tables/table_editor.h"
#include "editors/views/data_page.h"
#include "metadata/views/view.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon {

/// The schema and name that a query of the form CREATE [OR REPLACE] VIEW [SCHEMA.]NAME begins with, in the case that
/// the server will store them; both are empty for any other query. `Query` is what follows the header's AS.
struct TViewHeader {
    QString Schema;
    QString Name;
    QString Query;
};
TViewHeader ParseViewNameFromQuery(const QString& text);

/// Creates or replaces a view, and shows the columns, keys, triggers and rows of an existing one.
class TfmViewView : public TDataObjectEditor<TOraView> {
public:
    TfmViewView();

    /// Shows the Data page and runs the command as soon as the rows have come.
    void QueueDataCommand(TableDataCommand command) { m_data.QueueCommand(command); }

    CONTROL(QLineEdit, edFields);
    CONTROL(QCheckBox, chForce, "&Force");
    CONTROL(QCheckBox, chCheckOption, "&With check option");
    CONTROL(QCheckBox, chReadOnly, "&Read only");
    CONTROL(QLineEdit, edConsName, with::Disabled);
    CONTROL(TEditFrame, frmSQL);
    CONTROL(TStatusBar, stEditor, EditFrameStatusPanels);
    CONTROL(TTabSheet, tsFields, "&Fields");
    CONTROL(TFieldsFrame, frmFields);
    CONTROL(TUniqueKeysFrame, frmKeys);
    CONTROL(TForeignKeysFrame, frmForeignKeys);
    CONTROL(TTriggersFrame, frmTriggers);
    CONTROL(TTabSheet, tsKeys, "Keys");
    CONTROL(TTabSheet, tsForeignKeys, "Foreign &Keys");
    CONTROL(TTabSheet, tsTriggers, "&Triggers");
    CONTROL(TTabSheet, tsData, "D&ata");
    CONTROL(TOraDataFrame, frmData);
    CONTROL(TNavGroup, ngData, "Data Management");
    CONTROL(TNavGroup, ngView, "View");

    COMMAND(aExportData, "Export Data", "document-export");
    COMMAND(aExportAsInsert, "Export As INSERT", "text-x-script", {}, "Export Data as INSERT Statements");
    COMMAND(aImport, "Import Data", "document-import");
    COMMAND(aCommit, "Commit", "dialog-ok-apply", {}, "Commit Transaction");
    COMMAND(aRollback, "Rollback", "edit-undo", {}, "Rollback Transaction");
    COMMAND(aEditInSQLBuilder, "Edit with Query Builder", "tools-wizard");
    COMMAND(aAddRestorePoint, "Add restore point", "media-record");

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraView& view) override;
    void StoreItem(TOraView& view) override;
    void ValidateForm() override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    void ObjectActionsUpdate() override;
    bool CanRename() const override { return false; }

    void EditWithQueryBuilder();
    QString QueryText() const;

    TObjectDataPage m_data;
    bool m_restorePoints = false;
};

} // namespace quillon
