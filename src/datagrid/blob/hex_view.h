/*
 * Declares the blob view for raw bytes: Show and Content pass the value to and from the editor
 * without decoding it.
 */
#pragma once

#include "datagrid/blob/blob_view.h"
#include "datagrid/blob/hex_editor.h"

namespace quillon {

class THexEditorFm final : public TBlobView {
public:
    explicit THexEditorFm(QWidget* parent = nullptr);

    // Both flags must change together, as the editor's CanUndo reads one and FrameActionsUpdate
    // the other.
    void SetReadOnly(bool readOnly) override { HexEditor->ReadOnly = m_readOnly = readOnly; }
    TCommands Commands() const override { return {.Undo = aUndo}; }

private:
    void Show(const QByteArray& bytes) override { HexEditor->SetData(bytes); }
    QByteArray Content() const override { return HexEditor->Data(); }
    void FrameActionsUpdate() override;

    CONTROL(THexEditor, HexEditor);
    CONTROL(TStatusBar, StatusBar, QList<int>{80, 100, 0});
    COMMAND(aUndo, "Undo", "edit-undo");
    COMMAND(aDelete, "Delete", "edit-delete", "Ctrl+Del", {}, false, true);
};

} // namespace quillon
