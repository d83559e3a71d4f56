/*
 * Holds the shared base of the trigger forms and the form for triggers on tables and views. The
 * base owns the body and condition editors, the choice between a PL/SQL block and a procedure
 * call, and the flag that tells whether the user edited the text. In the table form, schema and
 * target kind decide the list of objects, the object decides the list of columns, and timing,
 * level and events decide which parts are enabled or shown. Loading must therefore fill the
 * controls in that order, as each step resets those that depend on it.
 */
#include "editors/triggers/trigger_editor.h"

#include "foundation/messages.h"
#include "foundation/text.h"
#include "metadata/core/versions.h"
#include "metadata/schemas/schema.h"
#include "metadata/tables/table.h"
#include "metadata/views/view.h"
#include "server/explorer_interface.h"
#include "server/prompts.h"
#include "settings/app_settings.h"

#include <QEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace quillon {
namespace {

// The floor for the object panel's height, which the event filter raises when the contents need
// more.
constexpr int ObjectPanelMinimumHeight = 450;
constexpr int FieldRows = 5;

/// The editors may give back a text with other line ends than the server's; that is no edit.
void SetText(Property<QString>& property, const QString& text)
{
    // A copy, because the replacement works in place. With "a\r\nb" stored and "a\nb" given, both
    // sides compare equal and the property keeps its "\r\n".
    QString stored = *property;
    if (stored.replace("\r\n", "\n") != QString(text).replace("\r\n", "\n"))
        property = text;
}

void FillWithNames(QComboBox& combo, const QStringList& names)
{
    // Refilling is no choice by the user, so no change signal goes out.
    const QSignalBlocker blocker(combo);
    const QString text = combo.currentText();
    combo.clear();
    combo.addItems(names);
    // A name that is no longer in the list gives index -1, which leaves nothing selected.
    combo.setCurrentIndex(int(names.indexOf(text)));
}

} // namespace

// The base of the trigger editors

TfmOraBaseTrigger::TfmOraBaseTrigger(QWidget* parent) : TfmDBCompileObject(parent)
{
    tsObject->SetCaption("&Trigger");
    Lay(gbTriggerType, Column{rbBefore, rbAfter, rbInsteadOf});
    Lay(pcBody->AddPage(tsBody), Column{Row{rbUsePLSQL, rbUseProc, Stretch{}}, Grow{frmDef}});
    Lay(pcBody->AddPage(tsWhen), Flush{frmWhen});
    Lay(paObject, Column{Row{Column{chDisabled, gbTriggerType, Stretch{}}, Grow{paTriggerInfo}}, paAdditional,
                         Grow{WithErrorPanel(pcBody), 3}, stEditor});
    rbBefore->setChecked(true);
    rbUsePLSQL->setChecked(true);
    // Must agree with the checked button, since a click is judged against it.
    m_bodyKind = rbUsePLSQL;
    frmDef->SetStatusBar(stEditor);
    frmWhen->SetStatusBar(stEditor);

    for (TEditFrame* frame : {frmDef, frmWhen}) {
        WhenChanged(frame->smmEdit, [this] {
            // Text put in during loading counts neither as an edit of the body nor as a change of
            // the form.
            if (IsLoading())
                return;
            m_bodyEdited = true;
            SetModified(true);
        });
    }
    // Listens for clicks rather than changes, so that `ShowBodyKind` can switch the button without
    // raising the question about discarding the text.
    for (QRadioButton* button : {rbUsePLSQL, rbUseProc})
        WhenClicked(button, [this, button] { BodyKindClicked(button); });
}

void TfmOraBaseTrigger::DatabaseChanged()
{
    TfmDBCompileObject::DatabaseChanged();
    frmDef->SetDatabaseItem(GetManagerDatabase());
    frmWhen->SetDatabaseItem(GetManagerDatabase());
}

QString TfmOraBaseTrigger::GetBodyTemplate(bool procedureCall) const
{
    const TTriggerTemplate& templates = GetOraAppSettings().GetTemplates().TriggerTemplate;
    return procedureCall ? *templates.ProcBody : *templates.Body;
}

// Shows the kind of a loaded trigger. It leaves the body text alone, unlike a click, which puts in
// a template.
void TfmOraBaseTrigger::ShowBodyKind(bool procedureCall)
{
    m_bodyKind = procedureCall ? rbUseProc : rbUsePLSQL;
    m_bodyKind->setChecked(true);
}

// Switches between a block and a call. The two kinds have different texts, so the current body is
// replaced by the template of the new kind, after the user agrees.
void TfmOraBaseTrigger::BodyKindClicked(QRadioButton* clicked)
{
    // The button that is already in force asks nothing and keeps the text.
    if (!clicked->isChecked() || clicked == m_bodyKind)
        return;
    if (ShowMessageBox(GetLocalizedText("sDiscardBodyText", "Discard current body text?"), MessageType::Confirmation,
                       YesNoButtons)
        != ModalResult::Yes) {
        // The click has already moved the check mark, so a refusal moves it back. `m_bodyKind`
        // still names the old button here, and must not change before the answer is known.
        const QSignalBlocker blocker(m_bodyKind);
        m_bodyKind->setChecked(true);
        frmDef->smmEdit->setFocus();
        return;
    }
    m_bodyKind = clicked;
    frmDef->SetEditorText(GetBodyTemplate(clicked == rbUseProc));
    SetModified(true);
    frmDef->smmEdit->setFocus();
}

// Table and view triggers

TfmTableTriggerView::TfmTableTriggerView()
{
    gbTriggerType->setTitle(Tr(" Trigger type "));
    Lay(gbTriggerType, Column{rbCompound});
    Lay(gbReferences, Form{{"New as", edRefNew}, {"Old as", edRefOld}, {"Parent as", edRefParent}});
    Lay(gbEvents, Column{chInsert, chUpdate, chDelete});
    Lay(paTriggerInfo, Row{Grow{Form{{"&Object schema", cbTableSchema},
                                     {"O&bject name", cbTable},
                                     {"Follow schema", cbFollowSchema},
                                     {"Follow trigger", cbFollowTrigger}}},
                           gbReferences, Column{gbEvents, Stretch{}}, Column{rgForEach, rgTriggerOn, Stretch{}}});
    Lay(paAdditional, Column{laFields, Grow{dlFields}});
    paObject->setMinimumHeight(ObjectPanelMinimumHeight);
    paObject->installEventFilter(this);
    // A few rows, but never less than its buttons need.
    dlFields->setMaximumHeight(
        std::max(dlFields->fontMetrics().height() * FieldRows, dlFields->minimumSizeHint().height()));
    // The form starts out for a plain table trigger. `SetTriggerTarget` and `OptionsChanged`
    // enable these parts when the target and the events call for them.
    rbInsteadOf->setEnabled(false);
    rbCompound->setEnabled(false);
    dlFields->setEnabled(false);
    laFields->setEnabled(false);
    paAdditional->hide();
    // These lists hold names from the database, which must not be translated.
    for (QComboBox* combo : std::initializer_list<QComboBox*>{cbTableSchema, cbTable, cbFollowSchema, cbFollowTrigger})
        Localizer.Exclude(combo);

    ClearOnDeleteKey({cbFollowSchema, cbFollowTrigger});
    WatchEdits({chDisabled, edRefNew, edRefOld, edRefParent, cbFollowTrigger, dlFields});
    WhenChanged({rbBefore, rbAfter, rbInsteadOf, rbCompound, chInsert, chUpdate, chDelete, rgForEach},
                [this] { OptionsChanged(); });
    WhenChanged(rgTriggerOn, [this] {
        if (IsLoading())
            return;
        // The target goes first, because it can change the timing button that `OptionsChanged`
        // reads. During loading neither runs from here; `LoadItem` and `InitNewObject` call both
        // themselves at the right moment.
        SetTriggerTarget();
        OptionsChanged();
    });
    WhenChanged(cbTableSchema, [this] {
        if (!IsLoading())
            SetTriggerTarget();
    });
    WhenChanged(cbTable, [this] {
        if (IsLoading())
            return;
        // The columns belong to the chosen table, so another table makes the old list void.
        FillFieldList();
        SetModified(true);
    });
    WhenChanged(cbFollowSchema, [this] {
        if (IsLoading())
            return;
        FillFollowTriggers();
        SetModified(true);
    });
}

void TfmTableTriggerView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    if (!database)
        return;
    const QStringList schemas = database->Get<TOraSchemas>().EnsureNamesRefreshed().GetNameList();
    WhileLoading([&] {
        // The schemas go first, because the table list is read for the schema that remains
        // selected.
        FillWithNames(*cbTableSchema, schemas);
        FillWithNames(*cbFollowSchema, schemas);
        FillWithNames(*cbTable,
                      database->Get<TOraTables>().EnsureNamesRefreshed().GetNameList(cbTableSchema->currentText()));
    });
    // The follow lists and the compound type need a version above `Oracle11g`. `SetTriggerTarget`
    // makes the same test, and the two must stay alike.
    const bool since11 = database->ServerVersion > Oracle11g;
    cbFollowSchema->setEnabled(since11);
    cbFollowTrigger->setEnabled(since11);
    rbCompound->setEnabled(since11 && !IsView());
}

QString TfmTableTriggerView::ProposeName() const
{
    // Trigger names are unique in a schema, whatever table or view they are on.
    return GetDatabase().Get<TOraTableAndViewTriggers>().EnsureNamesRefreshed().MakeFreshName("TRIGGER",
                                                                                              GetSchemaName());
}

// An empty box stands for the schema of the trigger itself. Searching, storing and locating the
// target all go through here, so they agree on the schema.
QString TfmTableTriggerView::GetTableSchema() const
{
    const QString schema = cbTableSchema->currentText().trimmed();
    return schema.isEmpty() ? GetSchemaName() : schema;
}

// Gives null while no name is entered or no target kind is chosen. A result is a view or a table,
// on which the cast in `GetTargetCollection` relies.
TOraCollectionItemBase* TfmTableTriggerView::FindTarget() const
{
    const QString name = cbTable->currentText().trimmed();
    if (name.isEmpty() || rgTriggerOn->ItemIndex() < 0)
        return nullptr;
    if (IsView())
        return GetDatabase().Get<TOraViews>().FindItem(name, GetTableSchema());
    return GetDatabase().Get<TOraTables>().FindItem(name, GetTableSchema());
}

TOraCollectionBase& TfmTableTriggerView::GetTargetCollection() const
{
    if (TOraCollectionItemBase* target = FindTarget()) {
        if (auto* view = dynamic_cast<TOraView*>(target))
            return view->GetTriggers();
        // Anything that is not a view is a table here, as `FindTarget` searches no other
        // collection.
        return static_cast<TOraTable&>(*target).GetTriggers();
    }
    // The focus is set before the error is raised, because raising it leaves the method; there is
    // no collection to return on this path.
    cbTable->setFocus();
    RaiseInvalidInputError(Tr("O&bject name"));
}

void TfmTableTriggerView::ApplyItem(TOraCollectionItemBase& item)
{
    TObjectEditor::ApplyItem(item);
    // The trigger is kept with its table or view, while name proposals and the follow list read
    // the trigger names of the whole database. Those names have to learn of the new trigger as
    // well.
    RefreshNamesUnlessListed<TOraTableAndViewTriggers>(GetDatabase(), item);
}

void TfmTableTriggerView::AfterObjectApplied(TOraCollectionItemBase& /*item*/)
{
    // Leads the explorer to the table or view that carries the trigger, not to the trigger.
    TExplorerObject target(&GetDatabase(), IsView() ? ObjectKind::View : ObjectKind::Table,
                           cbTable->currentText().trimmed(), GetTableSchema());
    Explorer().LocateObject(target);
}

// The target and the timing

void TfmTableTriggerView::SetTriggerTarget()
{
    // Fits the form to the chosen kind and schema: which timings can be used, which objects are
    // listed, and a timing that suits the target. It drops the chosen object, so callers select
    // the object afterwards.
    const bool view = IsView();
    const bool table = rgTriggerOn->ItemIndex() == OnTable;
    const bool since11 = GetManagerDatabase() && GetDatabase().ServerVersion > Oracle11g;
    edRefParent->setEnabled(table);
    if (QLabel* label = LabelOf(edRefParent))
        label->setEnabled(table);
    rbBefore->setEnabled(!view);
    rbAfter->setEnabled(!view);
    // Has to be settled before `SetTypeRadios`, which accepts the compound type only if its button
    // is enabled.
    rbCompound->setEnabled(table && since11);
    rbInsteadOf->setEnabled(view);
    const QString schema = cbTableSchema->currentText().trimmed();
    // Runs as loading, so that the handler of `cbTable` does not react to the refill. The columns
    // are brought up to date once, at the end.
    WhileLoading([&] {
        cbTable->clear();
        if (!schema.isEmpty() && GetManagerDatabase()) {
            TOraCollectionBase& objects = view ? static_cast<TOraCollectionBase&>(GetDatabase().Get<TOraViews>())
                                               : GetDatabase().Get<TOraTables>();
            cbTable->addItems(objects.EnsureNamesRefreshed().GetNameList(schema));
        }
        cbTable->setCurrentIndex(-1);
    });
    using enum TriggerTiming;
    // "After" is kept on a table, and the rest falls back to "before". Moving from a table to a
    // view turns "after" into "instead of", as `SetTypeRadios` allows a view nothing else; moving
    // back to a table then gives "before".
    TriggerTiming timing = BeforeEachRow;
    if (rbAfter->isChecked())
        timing = AfterEachRow;
    else if (rbInsteadOf->isChecked() && view)
        timing = InsteadOf;
    SetTypeRadios(timing);
    FillFieldList();
}

// Row and statement timings share a button, so `AfterEachRow` and `AfterStatement` both check
// "after"; the difference is left to `rgForEach`, which the caller sets. A compound timing whose
// button is disabled ends up as "before".
void TfmTableTriggerView::SetTypeRadios(TriggerTiming timing)
{
    using enum TriggerTiming;
    const bool view = IsView();
    if (timing == InsteadOf || view)
        rbInsteadOf->setChecked(true);
    else if (timing == AfterEachRow || timing == AfterStatement)
        rbAfter->setChecked(true);
    else if (timing == Compound && rbCompound->isEnabled())
        rbCompound->setChecked(true);
    else
        rbBefore->setChecked(true);
    rgForEach->setEnabled(!view);
}

void TfmTableTriggerView::OptionsChanged()
{
    const bool compound = rbCompound->isChecked();
    // A compound trigger has no level to choose, so the group is fixed at the statement.
    rgForEach->setEnabled(!compound && !IsView());
    if (compound)
        rgForEach->SetItemIndex(EachStatement);
    // A condition applies to row triggers only, and not to "instead of" triggers.
    const bool withWhen = rgForEach->ItemIndex() == EachRow && !rbInsteadOf->isChecked();
    tsWhen->SetTabVisible(withWhen);
    // The text of a hidden page is emptied, since `StoreItem` would still write it to the trigger.
    if (!withWhen && !frmWhen->GetEditorText().isEmpty())
        frmWhen->SetEditorText({});
    // A column list belongs to an update event on a table; views have none.
    const bool fields = chUpdate->isChecked() && rgTriggerOn->ItemIndex() == OnTable;
    dlFields->setEnabled(fields);
    laFields->setEnabled(fields);
    // The list takes room from the body, and is shown only where it applies.
    paAdditional->setVisible(fields);
    SetModified(true);
}

bool TfmTableTriggerView::eventFilter(QObject* watched, QEvent* event)
{
    // A minimum height of its own would let the panel squeeze what it holds, so it grows with what they need.
    if (watched == paObject && event->type() == QEvent::LayoutRequest)
        paObject->setMinimumHeight(std::max(ObjectPanelMinimumHeight, paObject->layout()->minimumSize().height()));
    return TObjectEditor::eventFilter(watched, event);
}

void TfmTableTriggerView::FillFieldList()
{
    // The list is rebuilt under a lock, which also holds on the early return below.
    const TUpdateLock lock(*dlFields);
    dlFields->Clear();
    // The cast gives null both for a view and for no target at all, and either leaves the list
    // empty.
    auto* table = dynamic_cast<TOraTable*>(FindTarget());
    if (!table)
        return;
    for (const TOraTableField& field : table->GetFields())
        dlFields->AddAvailableItem(field.GetName(), ObjectKind::Field);
}

// Leaves no trigger selected, even when the old name is in the new list. `LoadItem` therefore
// selects the name after this call.
void TfmTableTriggerView::FillFollowTriggers()
{
    const QString schema = cbFollowSchema->currentText().trimmed();
    QStringList names;
    if (!schema.isEmpty())
        names = GetDatabase().Get<TOraTableAndViewTriggers>().EnsureNamesRefreshed().GetNameList(schema);
    const QSignalBlocker blocker(cbFollowTrigger);
    cbFollowTrigger->clear();
    cbFollowTrigger->addItems(names);
    cbFollowTrigger->setCurrentIndex(-1);
}

// Form and item

void TfmTableTriggerView::InitNewObject(const TNewObjectRequest& request)
{
    const QString tableSchema = request.Parent.Owner;
    // A schema given in the request wins over that of the parent object. An empty request with a
    // parent in HR gives HR, and if both are empty the trigger's own schema is taken on the next
    // line.
    const QString schema = !request.Schema.trimmed().isEmpty() || tableSchema.isEmpty() ? request.Schema : tableSchema;
    cbTableSchema->setCurrentIndex(cbTableSchema->findText(schema.isEmpty() ? GetSchemaName() : schema));
    rgTriggerOn->SetItemIndex(request.Parent.Kind == ObjectKind::View ? OnView : OnTable);
    // Clears the object list, so the name of the parent can be selected only afterwards.
    SetTriggerTarget();
    if (!request.Parent.Name.isEmpty())
        cbTable->setCurrentIndex(cbTable->findText(request.Parent.Name));
    FillFieldList();
    frmDef->SetEditorText(GetBodyTemplate(false));
    // The template counts as untouched, so it passes validation until the user changes it.
    SetBodyEdited(false);
    OptionsChanged();
}

void TfmTableTriggerView::LoadItem(TOraTriggerBase& trigger)
{
    using enum TriggerTiming;
    const TOraTriggerPropertiesBase& values = trigger.GetProperties();
    cbTableSchema->setCurrentIndex(cbTableSchema->findText(values.TableOwner));
    // A trigger on anything else gets -1, no target kind, and `FindTarget` then finds nothing.
    rgTriggerOn->SetItemIndex(values.BaseObjectType == TriggerBaseObject::Table  ? OnTable
                              : values.BaseObjectType == TriggerBaseObject::View ? OnView
                                                                                 : -1);
    SetTriggerTarget();
    // The list may lack the object, so its name is added; otherwise the box would stay empty and
    // the stored name would be lost.
    if (cbTable->findText(values.TableName) < 0)
        cbTable->addItem(values.TableName);
    cbTable->setCurrentIndex(cbTable->findText(values.TableName));
    ShowBodyKind(values.ActionType == TriggerAction::Call);
    chDisabled->setChecked(values.Status == TriggerStatus::Disabled);
    chInsert->setChecked(values.DMLEvents->testFlag(DMLEvent::Insert));
    chUpdate->setChecked(values.DMLEvents->testFlag(DMLEvent::Update));
    chDelete->setChecked(values.DMLEvents->testFlag(DMLEvent::Delete));
    const TriggerTiming timing = values.TriggerType;
    SetTypeRadios(timing);
    // `SetTypeRadios` passes over a disabled compound button, but a stored compound trigger must
    // be shown as one, whatever the server version.
    if (timing == Compound)
        rbCompound->setChecked(true);
    // Supplies the half of the timing that the buttons do not show: `AfterStatement` becomes
    // "after" with the statement level.
    rgForEach->SetItemIndex(timing == BeforeEachRow || timing == AfterEachRow ? EachRow : EachStatement);
    frmWhen->SetEditorText(values.WhenClause);
    edRefNew->setText(values.NewName);
    edRefOld->setText(values.OldName);
    edRefParent->setText(values.ParentName);
    frmDef->SetEditorText(values.TriggerBody);
    cbFollowSchema->setCurrentIndex(cbFollowSchema->findText(values.FollowsOwner));
    // Reads the schema selected just above and clears the trigger list, so it stands between the
    // two selections.
    FillFollowTriggers();
    if (!values.FollowsName->isEmpty() && cbFollowTrigger->findText(values.FollowsName) < 0)
        cbFollowTrigger->addItem(values.FollowsName);
    cbFollowTrigger->setCurrentIndex(cbFollowTrigger->findText(values.FollowsName));
    FillFieldList();
    // Needs the list filled first, as the columns are picked out of those available.
    dlFields->SetSelectedCaptions(values.UpdateColumns);
    // Comes after the timing, the level and the events, from which it works out what is enabled
    // and shown.
    OptionsChanged();
    tsWhen->SetTabVisible(tsWhen->TabVisible() || !values.WhenClause->trimmed().isEmpty());
    SetBodyEdited(false);
    ShowCompileError(trigger, frmDef->smmEdit);
}

void TfmTableTriggerView::StoreItem(TOraTriggerBase& trigger)
{
    using enum TriggerTiming;
    TOraTriggerPropertiesBase& values = trigger.GetProperties();
    values.TableOwner = GetTableSchema();
    values.TableName = cbTable->currentText().trimmed();
    values.Status = chDisabled->isChecked() ? TriggerStatus::Disabled : TriggerStatus::Enabled;
    values.ActionType = rbUseProc->isChecked() ? TriggerAction::Call : TriggerAction::PlSql;
    values.BaseObjectType = IsView() ? TriggerBaseObject::View : TriggerBaseObject::Table;
    TDMLEvents events;
    events.setFlag(DMLEvent::Insert, chInsert->isChecked());
    events.setFlag(DMLEvent::Update, chUpdate->isChecked());
    events.setFlag(DMLEvent::Delete, chDelete->isChecked());
    values.DMLEvents = events;
    const bool row = rgForEach->ItemIndex() == EachRow;
    // Joins two controls into one value: "after" with the row level gives `AfterEachRow`, "before"
    // with the statement level gives `BeforeStatement`. "Instead of" and compound override this
    // and disregard the level.
    TriggerTiming timing =
        rbAfter->isChecked() ? (row ? AfterEachRow : AfterStatement) : (row ? BeforeEachRow : BeforeStatement);
    if (rbInsteadOf->isChecked())
        timing = InsteadOf;
    else if (rbCompound->isChecked())
        timing = Compound;
    values.TriggerType = timing;
    SetText(values.WhenClause, frmWhen->GetEditorText().trimmed());
    values.NewName = edRefNew->text().trimmed();
    values.OldName = edRefOld->text().trimmed();
    values.ParentName = edRefParent->text().trimmed();
    const QString body = frmDef->GetEditorText();
    // A procedure call is stored without its final semicolon, while a block keeps its own.
    SetText(values.TriggerBody, rbUseProc->isChecked() ? WithoutFinalSemicolon(body) : body);
    values.FollowsOwner = cbFollowSchema->currentText().trimmed();
    values.FollowsName = cbFollowTrigger->currentText().trimmed();
    // Columns picked earlier may still be in the hidden list; without an update event on a table
    // they are not stored.
    values.UpdateColumns = chUpdate->isChecked() && !IsView() ? dlFields->SelectedCaptions() : QStringList();
    trigger.Enabled = !chDisabled->isChecked();
}

void TfmTableTriggerView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    RequireText(cbTable, Tr("O&bject name"));
    Require(chInsert->isChecked() || chUpdate->isChecked() || chDelete->isChecked(), chInsert, Tr(" On Event "));
    // An empty body is refused only after an edit; an untouched one is taken as it was loaded.
    Require(!IsBodyEdited() || !frmDef->GetEditorText().trimmed().isEmpty(), frmDef->smmEdit, tsBody->Caption());
    RequireText(cbTableSchema, Tr("&Object schema"));
}

void TfmTableTriggerView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    const bool creating = !IsExistingObject();
    // The name, the schema and the target identify a trigger, so they are fixed once it exists.
    for (QWidget* control : std::initializer_list<QWidget*>{edName, cbSchema, cbTableSchema, cbTable, rgTriggerOn})
        control->setEnabled(creating);
}

} // namespace quillon
