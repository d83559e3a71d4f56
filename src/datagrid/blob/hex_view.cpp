/*
 * Joins a hex editor, a status bar and two commands into a blob view. Edits reach ContentChanged
 * through OnChange, while FrameActionsUpdate derives the commands' enabled state and the three
 * panel texts from the editor.
 */
#include "datagrid/blob/hex_view.h"

namespace quillon {

THexEditorFm::THexEditorFm(QWidget* parent) : TBlobView(parent)
{
    Lay(this, Flush{Column{Grow{HexEditor}, StatusBar}});
    HexEditor->OnChange = [this] { ContentChanged(); };
    HexEditor->setContextMenuPolicy(Qt::ActionsContextMenu);
    HexEditor->addActions({aDelete, aUndo});
    WhenExecuted(aUndo, [this] { HexEditor->Undo(); });
    WhenExecuted(aDelete, [this] { HexEditor->DeleteSelection(); });
}

void THexEditorFm::FrameActionsUpdate()
{
    aUndo->setEnabled(HexEditor->CanUndo());
    // CanUndo already covers read-only mode, whereas SelectionSize does not, so it is tested here.
    aDelete->setEnabled(!m_readOnly && HexEditor->SelectionSize() > 0);
    const bool empty = HexEditor->Data().isEmpty();
    const qsizetype position = HexEditor->Position();
    // Line and column count from zero: byte 35 shows as 2: 3.
    StatusBar->SetPanelText(
        0, empty ? QString()
                 : Format(" %d: %d", position / THexEditor::BytesPerLine, position % THexEditor::BytesPerLine));
    StatusBar->SetPanelText(1, ModifiedText());
    StatusBar->SetPanelText(2, empty                   ? GetLocalizedText("sNoData", "(No Data)")
                               : m_readOnly            ? ReadOnlyText()
                               : HexEditor->InsertMode ? GetLocalizedText("sInsertMode2", "Insert")
                                                       : GetLocalizedText("sOverWriteMode2", "Overwrite"));
}

} // namespace quillon
