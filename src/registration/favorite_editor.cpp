#include "registration/favorite_editor.h"

#include "metadata/database/database.h"
#include "server/explorer_object.h"

namespace quillon {

TfmFavoriteEditor::TfmFavoriteEditor(TExplorerObject& query, bool isNew)
{
    SetCaption(isNew ? Tr("New Favorite Query") : Tr("Edit Favorite Query"));
    SetDefaultSize(640, 440);
    Lay(this, Column{Form{{"&Name", edName}, {"&Storage", cbStorage}}, Grow{frmSQL}, frmOkCancel});
    frmSQL->SetDatabaseItem(query.Database());
    cbStorage->setEnabled(query.Database() && query.Database()->IsConnected());

    Bind(edName, query.Name);
    Bind(cbStorage, OneOf(query.Kind, {ObjectKind::FavoriteQuery, ObjectKind::DatabaseFavoriteQuery}));
    Bind(frmSQL->smmEdit, query.EditExtras().SQL);
    Bindings.Load();
    edName->selectAll();

    EnableWhen(frmOkCancel->buOK, [this] { return !edName->text().trimmed().isEmpty(); });
    WhenClicked(frmOkCancel->buOK, [this] {
        edName->setText(edName->text().trimmed());
        Bindings.Store();
    });
}

} // namespace quillon
