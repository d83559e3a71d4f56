#include "editors/external/library_editor.h"

#include "metadata/core/versions.h"
#include "metadata/external/database_link.h"

namespace quillon {

TfmLibraryView::TfmLibraryView()
{
    tsObject->SetCaption("&Library");
    Lay(paObject, Column{Form{{"Library &filename", edFilename}, {"DB Link name", cbDBLink}}, Stretch{}});
    WatchEdits({edFilename, cbDBLink});
}

void TfmLibraryView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    WhileLoading([this] {
        const QString selected = cbDBLink->currentText();
        cbDBLink->clear();
        cbDBLink->Add(GetLocalizedText("sDefaultBr", "< Default >"), ObjectKind::DatabaseLink);
        if (!GetManagerDatabase())
            return;
        for (const QString& name : GetDatabase().Get<TOraDatabaseLinks>().EnsureNamesRefreshed().GetNameList({}))
            cbDBLink->Add(name, ObjectKind::DatabaseLink);
        if (!cbDBLink->SelectText(selected))
            cbDBLink->setCurrentIndex(0);
    });
    // Libraries are reached through links since 9i.
    const bool links = GetManagerDatabase() && GetDatabase().ServerVersion >= Oracle9i;
    cbDBLink->setVisible(links);
    if (QLabel* label = LabelOf(cbDBLink))
        label->setVisible(links);
}

void TfmLibraryView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    cbSchema->setEnabled(!IsExistingObject());
    cbDBLink->setEnabled(!IsExistingObject());
}

void TfmLibraryView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    RequireText(edFilename);
}

void TfmLibraryView::LoadItem(TOraLibrary& library)
{
    if (library.Agent->trimmed().isEmpty() || !cbDBLink->SelectText(library.Agent))
        cbDBLink->setCurrentIndex(0);
    edFilename->setText(library.FileSpec);
}

void TfmLibraryView::StoreItem(TOraLibrary& library)
{
    library.FileSpec = edFilename->text();
    library.Agent = cbDBLink->currentIndex() > 0 ? cbDBLink->currentText() : QString();
    library.ReplaceExisting = IsExistingObject();
}

} // namespace quillon
