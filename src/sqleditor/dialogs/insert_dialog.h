#pragma once

#include "controls/panels/splitter.h"
#include "controls/tree/tree_list.h"
#include "server/statement_texts.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"
#include "sqleditor/frames/edit_frame.h"

namespace quillon {

/// Offers the statements that can be made of an object that was dropped on an editor.
class TfmBaseInsert : public TfmDialog {
public:
    TfmBaseInsert(const TExplorerObject& object, TOraDatabase* database);

    QString GetText() const { return EditFrame->GetEditorText(); }

private:
    void UpdatePreview();
    void FormShow() override;
    void SetupHelpContext() override;
    QString GetPlacementSection() const override { return "GenerateSQL"; }

    TStatementTexts m_texts;
    CONTROL(TEditFrame, EditFrame);
    CONTROL(TSplitter, spSplitter);
    CONTROL(TTreeList, tlStatement);
    CONTROL(QLineEdit, edAlias);
    CONTROL(QLineEdit, edPrefix);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

/// Asks unless the object offers only its name. Empty when the user cancels.
QString GetInsertTextForObject(const TExplorerObject& object, TOraDatabase* database);

} // namespace quillon
