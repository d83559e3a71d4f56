#pragma once

#include "editors/create_table/create_table_frame.h"
#include "shell/dialogs/dialog.h"
#include "shell/windows/tool_window.h"

namespace quillon {

/// The window in which a new table is described and created, opened from the explorer. After the creation it selects
/// the table in the explorer, closes, and opens the table's editor when it was asked to. GUI thread.
class TfmOraNewTable : public TfmBaseDBDependTool {
public:
    TfmOraNewTable();

    CollectionKind GetObjectKind() const override { return CollectionKind::Tables; }
    QString GetFormIdent() const override { return "fmNewTable"; }
    /// Stores whether the table's editor opens after the creation, and proposes the name.
    void SetInitialName(const QString& name, bool openEditorAfterCreation);
    bool IsModified() const override;
    bool CompileObject() override;
    void ReloadFormSettings() override;
    void SaveWindowState() override;

    CONTROL(TfrmOraCreateTable, frmCreateTable);
    CONTROL(TNavGroup, ngFields, "Fields");
    CONTROL(TNavGroup, ngPartitions, "Partiotions");
    CONTROL(TNavGroup, ngForeignKeys, "Foreign keys");
    CONTROL(TNavGroup, ngUniqueKeys, "Unique keys");

protected:
    void FormCreate() override;
    bool FormCloseQuery() override;
    void FormDestroy() override;
    void ObjectActionsUpdate() override;
    void UpdateCaption() override;
    void DatabaseChanged() override;
    /// The databases are named by their aliases, in the list and in the caption, as in the other new-object windows.
    bool UsesAliasCaption() const override { return true; }

private:
    /// Where the widths of the columns grid are kept.
    QString ListKey() const;

    bool m_openEditorAfterCreation = false;
    bool m_created = false;
    bool m_asking = false;
};

/// The same frame in a modal dialog, for callers that go on with the table once it exists. GUI thread.
class TfmOraNewTableModal : public TfmDialog {
public:
    TfmOraNewTableModal();

    /// Proposes the name, SCHEMA.NAME, and shows the dialog; true when the table was created, whose SCHEMA.NAME `name`
    /// then holds. An empty name proposes the first free TABLE1, TABLE2... of the user's own schema.
    bool Execute(TOraDatabase& database, QString& name);

    CONTROL(TfrmOraCreateTable, frmCreateTable);
    CONTROL(TOkCancelFrame, OkCancelFrame);
    COMMAND(aReady, "&OK");

protected:
    QString GetFormIdent() const override { return "fmNewTable"; }
    QString GetPlacementSection() const override { return "NewTableModalEditor"; }
    bool FormCloseQuery() override;
    void FormShow() override;

private:
    void UpdateCaption() override;

    Handle<TOraDatabase> m_database;
    bool m_created = false;
};

/// Opens the dialog for a table whose name starts from `name`, or from the options' name of new tables when it is
/// empty; true when the table was created, and then `name` holds its SCHEMA.NAME.
bool ShowNewTableDialog(TOraDatabase& database, QString& name);

/// Opens the window for a table of the schema, the user's own by default, with the first free name from TABLE on.
TfmOraNewTable* ShowNewTableEditor(TOraDatabase& database, const QString& schema = {});
void ShowNewTableWindow(const TNewObjectRequest& request);

} // namespace quillon
