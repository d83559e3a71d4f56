/*
 * Lets a caller's SQL text be edited in the builder frame and hands the result back through the
 * same reference. Bind loads the text and remembers it, the dialog runs modally, and Execute
 * replaces the caller's text only on OK. During a run SetButtonsIdle leaves Cancel usable and
 * locks the pages, the list and the other query buttons, until the run reports its end. The object
 * list's settings are read in the constructor and written in FormDestroy.
 */
#include "querybuilder/windows/modal_builder.h"

#include "controls/core/widget_tree.h"
#include "controls/icons.h"
#include "datagrid/oracle/ora_data_frame.h"
#include "foundation/ask_to_save.h"
#include "foundation/localized_text.h"
#include "foundation/messages.h"
#include "metadata/database/database.h"
#include "platform/registry.h"
#include "server/server.h"

namespace quillon {

TfmOraModalSQLBuilder::TfmOraModalSQLBuilder()
{
    SetHelpContext(this, 6200);
    setWindowTitle(GetLocalizedText("sModalSQLBuilderCaption", "Visual Query Builder"));
    m_objectList = std::make_unique<TObjectListController>(*tlObjects, *pmView);
    m_objectList->SetSortMode(ObjectSortMode::SchemaName);
    frmBuilder->Builder().SetOnlySelect(true);
    // The database is ignored, so the dialog uses one storage key for whichever database it is
    // opened on.
    frmBuilder->StorageKey = [](const TOraDatabase&) { return Server().GetToolsRegistryKey() + "\\ModalSQLBuilder"; };
    tlObjects->SetColumns({{"tlObjectsName", "Name"}});
    tlObjects->setHeaderHidden(true);
    const std::pair<QToolButton*, const char*> buttons[] = {
        {bClearQuery, "edit-clear"},   {bRunQuery, "media-playback-start"}, {bLoadQuery, "document-open"},
        {bSaveQuery, "document-save"}, {bCancel, "process-stop"},
    };
    for (const auto& [button, icon] : buttons) {
        button->setIcon(Icon(icon));
        button->setAutoRaise(true);
    }
    bCancel->setEnabled(false);
    // QDialog lets Enter press a default or auto-default button, which could close the dialog in
    // the middle of editing.
    OkCancelFrame->buOK->setDefault(false);
    OkCancelFrame->buOK->setAutoDefault(false);
    Lay(this, Column{
                  Grow{Panes{spObjectPanelSplitter, {Grow{frmBuilder}, tlObjects}}},
                  Row{bClearQuery, bRunQuery, bLoadQuery, bSaveQuery, bCancel, Stretch{}, OkCancelFrame},
              });
    spObjectPanelSplitter->SetControl(tlObjects, 182);
    resize(760, 562);

    // Unlocks the controls however the run ended. The cancelled flag is not looked at; a cancelled
    // run shows a box only if it brings a text.
    frmBuilder->OnExecuted = [this](bool, const QString& errorText) {
        SetButtonsIdle(true);
        if (!errorText.isEmpty())
            ShowErrorBox(errorText);
    };
    // Each command is brought up to date before it runs, since the page it depends on may have just changed.
    WhenClicked(bClearQuery, [this] {
        ActivateEditUnlessShown();
        frmBuilder->aClearQuery->Execute();
    });
    WhenClicked(bRunQuery, [this] {
        SetButtonsIdle(false);
        bool started = false;
        // Unlocks the controls when the run does not start, throws, or is over by the time the
        // call returns; on an exception `started` is still false. Only a run still in progress
        // leaves them locked, and OnExecuted unlocks them later.
        const auto idle = qScopeGuard([&] {
            if (!started || !frmBuilder->ResultFrame() || !frmBuilder->ResultFrame()->IsRunning())
                SetButtonsIdle(true);
        });
        started = frmBuilder->ExecuteQuery();
    });
    WhenClicked(bLoadQuery, [this] {
        frmBuilder->SetActivePageKind(QueryPageKind::Edit);
        frmBuilder->aLoadSQL->Execute();
    });
    WhenClicked(bSaveQuery, [this] {
        ActivateEditUnlessShown();
        frmBuilder->aSaveSQL->Execute();
    });
    WhenClicked(bCancel, [this] { frmBuilder->aCancel->trigger(); });
    When(tlObjects, &TTreeList::NodeActivated, [this] { frmBuilder->AddTables(m_objectList->SelectedObjects()); });

    const TRegistryKey key(Server().GetToolsRegistryKey() + "\\ModalSQLBuilder");
    // Missing values fall back to sorting by schema name and a flat list, and a failing read does
    // not stop the dialog from opening.
    IgnoringErrors([&] {
        m_objectList->SetSortMode(ObjectSortMode(key.ReadInteger("SortOrder", int(ObjectSortMode::SchemaName))));
        m_objectList->SetAsTree(key.ReadBool("ListAsTree", false));
    });
}

TfmOraModalSQLBuilder::~TfmOraModalSQLBuilder() = default;

// Clear and Save work on the Edit or Builder page. If either is in front it stays, and any other
// page gives way to Edit.
void TfmOraModalSQLBuilder::ActivateEditUnlessShown()
{
    if (frmBuilder->GetActivePageKind() == QueryPageKind::Other)
        frmBuilder->SetActivePageKind(QueryPageKind::Edit);
}

void TfmOraModalSQLBuilder::SetButtonsIdle(bool idle)
{
    bCancel->setEnabled(!idle);
    // The list is locked as well, because activating an entry would add tables to the query while
    // it runs.
    for (QWidget* control : std::initializer_list<QWidget*>{bClearQuery, bRunQuery, bLoadQuery, bSaveQuery, tlObjects})
        control->setEnabled(idle);
    frmBuilder->Pages->setEnabled(idle);
}

bool TfmOraModalSQLBuilder::Execute(TOraDatabase& database, QString& sql)
{
    Bind(database, sql);
    if (ShowModal() != ModalResult::Ok)
        return false;
    sql = frmBuilder->GetQueryText();
    return true;
}

void TfmOraModalSQLBuilder::Bind(TOraDatabase& database, const QString& sql)
{
    // Only the address is kept, so the database must outlive the dialog.
    m_database = &database;
    // FormCloseQuery compares against this text to tell whether anything was edited.
    m_initialSQL = sql;
    // No stored contents come back: the caller's text is the query.
    frmBuilder->ResetQuery(true);
    frmBuilder->SetDatabase(m_database);
    frmBuilder->LoadQueryText(m_initialSQL);
    m_objectList->ClearKinds();
    m_objectList->AddKind(ObjectKind::Table);
    m_objectList->AddKind(ObjectKind::View);
    m_objectList->SetDatabase(m_database);
}

bool TfmOraModalSQLBuilder::FormCloseQuery()
{
    // OK and unchanged text close without a question. Otherwise choosing to save turns the result
    // into OK, so Execute returns the new text just as if OK had been pressed.
    if (GetModalResult() == ModalResult::Ok || frmBuilder->GetQueryText() == m_initialSQL)
        return true;
    return AskToSave(GetLocalizedText("sSaveChanges", "Save changes?"), [this] {
        SetModalResult(ModalResult::Ok);
        return true;
    });
}

void TfmOraModalSQLBuilder::FormClose(CloseAction& action)
{
    TfmDialog::FormClose(action);
    // Queries run in the dialog may have left a transaction open. It is committed on OK and Cancel
    // alike, and a failure does not hold up the closing.
    IgnoringErrors([this] { frmBuilder->CommitTransaction(); });
}

void TfmOraModalSQLBuilder::FormDestroy()
{
    IgnoringErrors([this] {
        const TRegistryKey key(Server().GetToolsRegistryKey() + "\\ModalSQLBuilder");
        key.WriteInteger("SortOrder", int(m_objectList->SortMode()));
        key.WriteBool("ListAsTree", m_objectList->AsTree());
    });
    // The controller was built on the form's tree and menu, so it goes before the base takes the
    // form down, and after its settings have been written.
    m_objectList.reset();
    TfmDialog::FormDestroy();
}

bool ExecuteOraModalSQLBuilder(TOraDatabase& database, QString& sql, const QString& alternativeSchema)
{
    const auto dialog = CreateForm<TfmOraModalSQLBuilder>();
    // Set before Execute, because Bind already loads the query into the frame.
    dialog->Frame().AlternativeSchema = alternativeSchema;
    return dialog->Execute(database, sql);
}

bool ExecuteModalSQLBuilder(TOraDatabase& database, QString& sql)
{
    return ExecuteOraModalSQLBuilder(database, sql, {});
}

} // namespace quillon
