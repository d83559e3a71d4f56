#include "editors/external/directory_editor.h"

namespace quillon {

TfmDirectoryView::TfmDirectoryView()
{
    tsObject->SetCaption("&Directory");
    Lay(paObject, Column{Form{{"Directory path", edDirectoryPath}}, chReplaceIfExists, Stretch{}});
    WatchEdits({edDirectoryPath});
}

void TfmDirectoryView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    chReplaceIfExists->setChecked(IsExistingObject());
    chReplaceIfExists->setEnabled(!IsExistingObject());
}

void TfmDirectoryView::LoadItem(TOraDirectory& directory)
{
    edDirectoryPath->setText(directory.GetProperties().Path);
}

void TfmDirectoryView::StoreItem(TOraDirectory& directory)
{
    directory.GetProperties().Path = edDirectoryPath->text();
    directory.ReplaceExisting = chReplaceIfExists->isChecked();
}

} // namespace quillon
