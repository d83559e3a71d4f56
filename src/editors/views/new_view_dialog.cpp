/*
 * Creates a view from a form, in a modal dialog. Execute hands the database to the frame before
 * the proposed name, because the frame ignores a proposal while it has no database. OK leads to
 * FormCloseQuery, which validates and creates the view, so a failure keeps the dialog open with
 * its input. The DDL page and the creation both work from the same draft. ShowNewViewDialog wraps
 * all this and then brings the new view into the explorer.
 */
#include "editors/views/new_view_dialog.h"

#include "editors/views/view_editor.h"
#include "foundation/captions.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/names.h"
#include "metadata/schemas/schema.h"
#include "metadata/views/view_draft.h"
#include "querybuilder/windows/modal_builder.h"
#include "server/database_lists.h"
#include "server/explorer_interface.h"
#include "server/server.h"

namespace quillon {
namespace {

constexpr int NameLength = 128;
constexpr int SchemaRows = 14;
const QString DefaultQuery = QStringLiteral("SELECT");
const QString NameWord = QStringLiteral("VIEW");

} // namespace

TfrmOraCreateView::TfrmOraCreateView(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(pcViewInfo->AddPage(tsView),
        Column{Group{"View Properties ",
                     Form{{"View schema", cbSchema}, {"View name", edView}, {"View fields", edFields}}},
               Grow{frmDef},
               Row{chForce, chCheckOption, chReadOnly, "&User-defined constraint name", Grow{edConsName}}});
    Lay(pcViewInfo->AddPage(tsDDL), Column{Group{" Table Definition ", Flush{frmDDL}}});
    Lay(this, Flush{pcViewInfo});
    edView->setMaxLength(NameLength);
    edFields->setMaxLength(NameLength);
    cbSchema->setMaxVisibleItems(SchemaRows);
    frmDef->SetEditorText(DefaultQuery);
    // Schema names are data from the server and must not be translated.
    Localizer.Exclude(cbSchema);

    When(cbSchema, &TImageComboBox::PopupOpening, [this] {
        // SetViewName adds just the schema it needs, so a box with one or two entries counts as
        // not yet filled. With three or more the list is not read again on opening.
        if (cbSchema->count() <= 2)
            FillSchemas();
    });
    WhenChanged(cbSchema, [this] { SchemaChosen(); });
    // Read only and check option exclude each other, as in Oracle's CREATE VIEW. Clearing the
    // other box runs its handler too, but that one acts only on a checked box, so the two do not
    // loop.
    WhenChanged(chReadOnly, [this] {
        if (chReadOnly->isChecked())
            chCheckOption->setChecked(false);
    });
    WhenChanged(chCheckOption, [this] {
        if (chCheckOption->isChecked())
            chReadOnly->setChecked(false);
    });
    pcViewInfo->OnPageChanged.Subscribe(this, [this] {
        if (pcViewInfo->ActivePage() == tsDDL)
            ShowDDL();
    });
}

void TfrmOraCreateView::SetDatabase(TOraDatabase* database)
{
    m_database = database;
    frmDef->SetDatabaseItem(database);
    frmDDL->SetDatabase(database);
}

QString TfrmOraCreateView::GetViewName() const
{
    const QString name = edView->text().trimmed();
    return cbSchema->currentText().trimmed() + "." + (m_database ? Server().NormalizeNewName(name, m_database) : name);
}

void TfrmOraCreateView::SetViewName(const QString& name)
{
    const QString schema = ExtractSchemaPrefix(name);
    const QString owner = schema.isEmpty() && m_database ? m_database->GetCurrentUserName() : schema;
    // Selecting the schema here must not run SchemaChosen, which could put a fresh name over the
    // one being set.
    const QSignalBlocker blocker(cbSchema);
    if (cbSchema->findText(owner) < 0)
        cbSchema->addItem(KindIcon(ObjectKind::Schema), owner);
    cbSchema->setCurrentIndex(cbSchema->findText(owner));
    edView->setText(RemoveSchemaPrefix(name));
}

void TfrmOraCreateView::FillSchemas()
{
    if (!m_database)
        return;
    const QString chosen = cbSchema->currentText();
    const QSignalBlocker blocker(cbSchema);
    cbSchema->clear();
    for (const QString& schema : m_database->Get<TOraSchemas>().EnsureNamesRefreshed().GetNameList())
        cbSchema->addItem(KindIcon(ObjectKind::Schema), schema);
    // The earlier choice is selected again by its text, since its index may have moved. If it is
    // no longer listed, findText gives -1 and max turns that into 0, the first schema.
    cbSchema->setCurrentIndex(std::max(cbSchema->findText(chosen), 0));
}

void TfrmOraCreateView::SetInitialName(const QString& name)
{
    if (!m_database)
        return;
    TOraViews& views = m_database->Get<TOraViews>();
    // The names are refreshed first so that the fresh name is checked against the current views.
    views.RefreshNames();
    const QString prefix = ExtractSchemaPrefix(name), bare = RemoveSchemaPrefix(name);
    // For example, HR.EMP_V gives schema HR and word EMP_V, while an empty name gives the current
    // user and the word VIEW.
    const QString schema = prefix.isEmpty() ? m_database->GetCurrentUserName() : prefix;
    const QString word = bare.isEmpty() ? NameWord : bare;
    m_defaultName = views.MakeFreshName(word, schema);
    SetViewName(schema + "." + m_defaultName);
}

void TfrmOraCreateView::SchemaChosen()
{
    // Only a proposal that is still untouched follows the schema; a name the user typed stays.
    if (!m_database || edView->text() != m_defaultName)
        return;
    m_defaultName = m_database->Get<TOraViews>().MakeFreshName(NameWord, cbSchema->currentText());
    edView->setText(m_defaultName);
}

bool TfrmOraCreateView::ValidateView()
{
    if (HasName())
        return true;
    // The page is shown before the field takes the focus, because the check can also be called
    // from the DDL page. Only the name is checked; other errors surface when the view is created.
    pcViewInfo->SetActivePage(tsView);
    edView->setFocus();
    ShowErrorBox(GetLocalizedText("sViewNameNotDefined", "View name is not specified."));
    return false;
}

TNewViewDraft TfrmOraCreateView::Draft() const
{
    // A query that begins with its own CREATE VIEW header gives what follows its AS.
    const TViewHeader header = ParseViewNameFromQuery(frmDef->GetEditorText());
    // CREATE VIEW V AS SELECT 1 FROM DUAL, typed as the query, is stored as SELECT 1 FROM DUAL,
    // while name and schema still come from the form's own fields. A plain SELECT has no header
    // and is taken whole.
    return {.Name = Server().NormalizeNewName(edView->text().trimmed(), m_database),
            .Schema = cbSchema->currentText().trimmed(),
            .Columns = edFields->text(),
            .Query = header.Query.isEmpty() ? frmDef->GetEditorText() : header.Query,
            .Force = chForce->isChecked(),
            .WithCheckOption = chCheckOption->isChecked(),
            .ReadOnly = chReadOnly->isChecked()};
}

bool TfrmOraCreateView::CreateView()
{
    if (!m_database)
        return false;
    try {
        TemporaryItem view(MakeNewView(Draft(), m_database->Get<TOraViews>()));
        view->ApplyChanges();
        // Keep is reached only after ApplyChanges has succeeded, so a failed or cancelled creation
        // never takes a place in the collection.
        view->GetOwnerCollection().MoveItemToSortedPlace(view.Keep());
        return true;
    } catch (const EAbort&) {
        // A cancel ends without a message, yet still answers false so that the dialog stays open.
        return false;
    } catch (const std::exception& error) {
        ShowErrorBox(MessageOf(error));
        return false;
    }
}

void TfrmOraCreateView::ShowDDL()
{
    frmDDL->SetDatabase(m_database);
    // Cleared before the checks, so that an early return leaves an empty page and not the script
    // of an earlier draft.
    frmDDL->ClearDDLText();
    if (!m_database || !ValidateView())
        return;
    try {
        frmDDL->SetDDLText(NewViewScript(Draft(), m_database->Get<TOraViews>()));
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        // The error takes the place of the script, written as an SQL comment.
        frmDDL->SetDDLText("-- " + MessageOf(error));
    }
    frmDDL->frmEdit->smmEdit->setFocus();
}

// The dialog

TfmOraNewViewModal::TfmOraNewViewModal()
{
    Lay(this, Column{Grow{frmView}, Row{bQBuilder, Stretch{}, frmOkCancel}});
    EnableWhen({aReady, frmOkCancel->buOK}, [this] { return frmView->HasName(); });
    WhenExecuted(aReady, [this] { SetModalResult(ModalResult::Ok); });
    WhenClicked(bQBuilder, [this] { EditWithQueryBuilder(); });
}

void TfmOraNewViewModal::UpdateCaption()
{
    const QString caption = GetLocalizedText("sNewViewCapt", "New View");
    SetCaption(m_database ? caption + " - [" + FormatDatabaseCaption(m_database) + "]" : caption);
}

bool TfmOraNewViewModal::Execute(TOraDatabase& database, QString& name)
{
    if (&database != m_database) {
        m_database = &database;
        frmView->SetDatabase(&database);
    }
    frmView->SetInitialName(name);
    UpdateCaption();
    if (ShowModal() != ModalResult::Ok)
        return false;
    // The view already exists here, since the dialog closes with Ok only after CreateView has
    // answered true. After a cancel the caller's name is left unchanged.
    name = frmView->GetViewName();
    return true;
}

bool TfmOraNewViewModal::FormCloseQuery()
{
    if (GetModalResult() == ModalResult::Ok)
        return frmView->ValidateView() && frmView->CreateView();
    // A form without a name has nothing that could be created, so it closes without a question.
    // Otherwise the save step is the same validation and creation that OK uses.
    if (!frmView->HasName())
        return true;
    return AskToSaveChanges([this] { return frmView->ValidateView() && frmView->CreateView(); });
}

void TfmOraNewViewModal::EditWithQueryBuilder()
{
    QString query = frmView->frmDef->GetEditorText().trimmed();
    // The bare SELECT that the form starts with counts as no query, so the builder opens empty.
    // The editor text is replaced only when the builder answers true. Execute must have set the
    // database before this runs.
    if (SameText(query, DefaultQuery))
        query.clear();
    if (ExecuteOraModalSQLBuilder(*m_database, query, frmView->GetSchemaName()))
        frmView->frmDef->SetEditorText(query);
}

bool ShowNewViewDialog(TOraDatabase& database, QString& name)
{
    if (name.isEmpty())
        name = database.GetCurrentUserName() + "." + NameWord;
    const auto dialog = CreateForm<TfmOraNewViewModal>();
    if (!dialog->Execute(database, name))
        return false;
    // The name is what the user typed.
    TOraCollectionItemBase* view = ParseTypedObjectName(&database, name, ObjectKind::View).FindMetaObject();
    // The view has been created even if it is not found under this name, so the answer is still
    // true and only the explorer step is left out.
    if (!view)
        return true;
    try {
        Explorer().AddObjectNode(ReloadMetaObject(*view));
    } catch (const EError&) {
        // If the single view cannot be reloaded or added, all views of the database are refreshed
        // in the explorer instead, and the creation still counts as done.
        Explorer().RefreshObjectKind(CollectionKind::Views, database);
    }
    return true;
}

} // namespace quillon
