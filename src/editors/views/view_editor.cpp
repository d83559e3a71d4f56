#include "editors/views/view_editor.h"

#include "datagrid/frame/transfer_routes.h"
#include "editors/tables/table_routes.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/versions.h"
#include "querybuilder/windows/modal_builder.h"
#include "server/prompts.h"
#include "settings/app_settings.h"

#include <QApplication>
#include <QRegularExpression>

namespace quillon {
namespace {

enum HelpTopic { FieldsHelp = 5504, KeysHelp = 5505, ForeignKeysHelp = 5506, TriggersHelp = 5507, DataHelp = 5508 };
const QString DefaultQuery = QStringLiteral("SELECT");
/// The first release that keeps restore points.
constexpr int RestorePointsSince = 81700;

/// A name at the start of the text: one in double quotes, or the characters up to a blank, a line break, "(" or ".".
/// Answers the name and leaves the rest in `text`; an unquoted name that runs to the end, or a quote that is never
/// closed, gives an empty name and leaves the text whole.
QString TakeNamePart(QString& text)
{
    const QString rest = text.trimmed();
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.indexOf(u'"', 1);
        if (close < 0)
            return {};
        text = rest.mid(close + 1).trimmed();
        return rest.mid(1, close - 1);
    }
    static const QRegularExpression end(R"([\s(.])");
    const qsizetype stop = rest.indexOf(end);
    if (stop < 0)
        return {};
    text = rest.mid(stop).trimmed();
    return rest.left(stop).toLower();
}

/// What follows the header's AS, with a column list before it skipped.
QString QueryAfterHeader(const QString& rest)
{
    static const QRegularExpression as(R"(^(\([^)]*\))?\s*AS\s)", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = as.match(rest);
    return match.hasMatch() ? rest.mid(match.capturedEnd()).trimmed() : QString();
}

} // namespace

TViewHeader ParseViewNameFromQuery(const QString& text)
{
    QString rest = text.trimmed();
    bool matched = false;
    for (const QString& head : {QString("CREATE VIEW"), QString("CREATE OR REPLACE VIEW")}) {
        if (rest.startsWith(head, Qt::CaseInsensitive)) {
            rest = rest.mid(head.size());
            matched = true;
            break;
        }
    }
    if (!matched)
        return {};
    TViewHeader header;
    header.Name = TakeNamePart(rest);
    if (header.Name.isEmpty())
        return {};
    if (rest.startsWith(u'.')) {
        rest = rest.mid(1);
        if (const QString second = TakeNamePart(rest); !second.isEmpty()) {
            header.Schema = header.Name;
            header.Name = second;
        }
    }
    header.Query = QueryAfterHeader(rest);
    return header;
}

TfmViewView::TfmViewView() : m_data(*Pages, *tsData, *frmData)
{
    SetDataPage(m_data, aCommit, aRollback, aExportData, aExportAsInsert, aImport);
    tsObject->SetCaption("&View");
    Lay(paObject,
        Column{Form{{"&Fields", edFields}},
               Row{chForce, chCheckOption, chReadOnly, "Constraint name", Grow{edConsName}}, Grow{frmSQL}, stEditor});
    frmSQL->SetStatusBar(stEditor);
    AddSubObjectPage(tsFields, frmFields);
    AddSubObjectPage(tsKeys, frmKeys);
    AddSubObjectPage(tsForeignKeys, frmForeignKeys);
    AddSubObjectPage(tsTriggers, frmTriggers);
    Lay(AddLoadedPage(tsData, [this] { m_data.Load(GetObjectKey()); }), Flush{frmData});
    SetHelpContext(tsFields, FieldsHelp);
    SetHelpContext(tsKeys, KeysHelp);
    SetHelpContext(tsForeignKeys, ForeignKeysHelp);
    SetHelpContext(tsTriggers, TriggersHelp);
    SetHelpContext(tsData, DataHelp);

    nbNavBar->AddGroup(ngData);
    nbNavBar->AddGroup(ngView);
    AddCommands(ngData, {aCommit, aRollback, aExportData, aExportAsInsert, aImport, aAddRestorePoint});
    AddCommands(ngView, {aEditInSQLBuilder});

    WatchEdits({edFields, chForce, edConsName, frmSQL->smmEdit});
    WhenChanged(chReadOnly, [this] {
        if (chReadOnly->isChecked())
            chCheckOption->setChecked(false);
        SetModified(true);
    });
    WhenChanged(chCheckOption, [this] {
        if (chCheckOption->isChecked())
            chReadOnly->setChecked(false);
        edConsName->setEnabled(chCheckOption->isChecked());
        if (QLabel* label = LabelOf(edConsName))
            label->setEnabled(chCheckOption->isChecked());
        SetModified(true);
    });
    Pages->OnPageChanging.Subscribe(this, [this](TTabSheet* /*page*/, bool& allowed) {
        // Leaving an edited description asks whether to save it; Cancel stays on the page.
        if (allowed && Pages->ActivePage() == tsDescription && !IsLoading())
            allowed = AskSaveDescription();
    });
    WhenExecuted(aEditInSQLBuilder, [this] { EditWithQueryBuilder(); });
    WhenExecuted(aAddRestorePoint, [this] { routes::tables::AddRestorePoint(GetDatabase()); });
}

void TfmViewView::DatabaseChanged()
{
    TDataObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    frmSQL->SetDatabaseItem(database);
    if (frmData->GetDatabase() != database) {
        frmData->FinishTransactionOnClose();
        frmData->SetDatabase(database);
    }
    m_restorePoints = database && routes::tables::AddRestorePoint && *database->ServerVersion > RestorePointsSince;
}

void TfmViewView::UpdateTabs()
{
    TDataObjectEditor::UpdateTabs();
    const bool existing = IsExistingObject();
    const bool keys = existing && GetManagerDatabase() && GetDatabase().ServerVersion >= Oracle9i;
    for (TTabSheet* page : {tsFields, tsTriggers})
        page->SetTabVisible(existing);
    for (TTabSheet* page : {tsKeys, tsForeignKeys})
        page->SetTabVisible(keys);
    tsData->SetTabVisible(existing);
    edConsName->setEnabled(chCheckOption->isChecked());
}

void TfmViewView::ObjectActionsUpdate()
{
    TDataObjectEditor::ObjectActionsUpdate();
    const TObjectDataPage::TStates data = m_data.States(IsExistingObject());
    // Each is shown only while it can be used. A hidden action reads as disabled, so the state is not read back.
    const std::pair<QAction*, bool> states[]{
        {aCommit, data.Transaction}, {aRollback, data.Transaction},
        {aExportData, data.Export},  {aExportAsInsert, data.Export && routes::StartExportAsSQLScript},
        {aImport, data.Import},      {aAddRestorePoint, m_restorePoints && data.Export}};
    for (const auto& [action, enabled] : states) {
        action->setVisible(enabled);
        action->setEnabled(enabled);
    }
    UpdateNavBarGroupActions(ngData);
    // A refresh would pull the rows away from under the worker that reads them.
    if (IsDataBusy())
        aRefreshObject->setEnabled(false);
    ngView->setVisible(Pages->ActivePage() == tsObject && aEditInSQLBuilder->isVisible());
}

// Form and item

QString TfmViewView::QueryText() const
{
    return frmSQL->GetEditorText();
}

void TfmViewView::InitNewObject(const TNewObjectRequest& request)
{
    frmSQL->SetEditorText(request.Text.isEmpty() ? DefaultQuery : request.Text);
}

void TfmViewView::LoadItem(TOraView& view)
{
    const TOraViewProperties& values = view.GetProperties();
    chCheckOption->setChecked(values.WithCheckOption);
    edConsName->setText(values.CheckOptionConstraintName);
    chForce->setChecked(values.Force);
    chReadOnly->setChecked(values.ReadOnly);
    frmSQL->SetEditorText(values.QueryText);
    TOraViewFields& fields = view.GetFields();
    fields.RefreshIfExpired();
    edFields->setText(fields.GetQuotedNameList());
    frmSQL->SetModified(false);
}

void TfmViewView::StoreItem(TOraView& view)
{
    TOraViewProperties& values = view.GetProperties();
    values.WithCheckOption = chCheckOption->isChecked();
    values.CheckOptionConstraintName = chCheckOption->isChecked() ? edConsName->text().trimmed() : QString();
    values.Force = chForce->isChecked();
    values.ReadOnly = chReadOnly->isChecked();
    // An existing view is always replaced, whatever the flag says; setting it would count as a change.
    if (view.IsNew())
        values.OrReplace = false;
    const TViewHeader header = ParseViewNameFromQuery(QueryText());
    const QString query = header.Name.isEmpty() || header.Query.isEmpty() ? QueryText() : header.Query;
    QString stored = *values.QueryText;
    const bool queryChanged = stored.replace("\r\n", "\n").trimmed() != QString(query).replace("\r\n", "\n").trimmed();
    if (queryChanged)
        values.QueryText = query;
    // The columns that were loaded are those of the old query: a new query brings its own, unless some were typed.
    TOraViewFields& fields = view.GetFields();
    const QString columns = edFields->text().trimmed();
    if (!view.IsNew() && queryChanged && !edFields->isModified())
        fields.LoadFromColumnList({});
    else if (view.IsNew() || columns != fields.GetQuotedNameList())
        fields.LoadFromColumnList(columns);
}

void TfmViewView::ValidateForm()
{
    TDataObjectEditor::ValidateForm();
    static const QRegularExpression blanks(R"([\s\x00-\x1f])");
    if (QString(QueryText()).remove(blanks).isEmpty()) {
        if (Pages->ActivePage() == tsObject)
            frmSQL->smmEdit->setFocus();
        RaiseInvalidInputError();
    }
    // A query that begins with its own CREATE VIEW names the schema.
    if (const TViewHeader header = ParseViewNameFromQuery(QueryText()); !header.Schema.isEmpty()) {
        for (int i = 0; i < cbSchema->count(); ++i) {
            if (SameText(cbSchema->itemText(i), header.Schema))
                cbSchema->setCurrentIndex(i);
        }
    }
}

void TfmViewView::EditWithQueryBuilder()
{
    QString query = QueryText().trimmed();
    if (SameText(query, DefaultQuery))
        query.clear();
    if (!ExecuteOraModalSQLBuilder(GetDatabase(), query, GetSchemaName()))
        return;
    frmSQL->SetEditorText(query);
    SetModified(true);
}

} // namespace quillon
