#pragma once

#include "editors/create_table/create_table_frame.h"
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
    bool TableCreated() const { return m_created; }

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

private:
    bool m_openEditorAfterCreation = false;
    bool m_created = false;
    bool m_closing = false;
};

/// Opens the window for a table of the schema, the user's own by default, with the first free name from TABLE on.
TfmOraNewTable* ShowNewTableEditor(TOraDatabase& database, const QString& schema = {});
void ShowNewTableWindow(const TNewObjectRequest& request);

} // namespace quillon
