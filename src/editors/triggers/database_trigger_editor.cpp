/*
 * Drives the form for triggers that fire on DDL or on database events. One fixed event table
 * yields the check boxes, their places in the grid and the bits of two event sets, and a box is
 * found by the index of its event. The family, the timing and the server version decide which
 * boxes can be ticked, and the rule runs again when one of them changes. Loading turns the stored
 * sets into ticks, storing turns the ticks of the chosen family back into a set, and validation
 * wants at least one event.
 */
#include "editors/triggers/database_trigger_editor.h"

#include "foundation/text.h"
#include "metadata/core/versions.h"
#include "server/server.h"

#include <QGridLayout>

namespace quillon {
namespace {

/// The body must say something beyond these, which the server takes for no body at all.
bool HasBodyText(QString text)
{
    // Blanks are not in this list, so the trim below deals with them. A body of "/" and a line
    // break ends up empty and is refused, while "a/b" leaves "ab" and passes.
    static const QString Ignored = "\":/\\?*[]<>|\r\n";
    text.removeIf([](QChar c) { return Ignored.contains(c); });
    return !text.trimmed().isEmpty();
}

/// Database events that fire only after their moment, and the others only before it.
bool FiresAfter(int bit)
{
    // These are bits of the database family. The same numbers mean other events in the DDL family,
    // so callers must check the family first.
    static constexpr int BeforeOnly[]{2, 4}; // logoff, shutdown
    return std::ranges::find(BeforeOnly, bit) == std::end(BeforeOnly);
}

} // namespace

const std::vector<TfmDatabaseTriggerView::TEvent>& TfmDatabaseTriggerView::Events()
{
    using enum Family;
    // The position in this list is also the index into `m_events`, and the order decides the place
    // in the grid. The bits start again at 0 in each family and are what a trigger's event sets
    // store, so they must stay as they are when rows move.
    static const std::vector<TEvent> events{
        {"Alter", DDLFamily, 0, true},
        {"Analyze", DDLFamily, 1},
        {"Associate statistics", DDLFamily, 2},
        {"Audit", DDLFamily, 3},
        {"Comment", DDLFamily, 4},
        {"Create", DDLFamily, 5, true},
        {"Disassociate statistics", DDLFamily, 6},
        {"Drop", DDLFamily, 7, true},
        {"Grant", DDLFamily, 8},
        {"No audit", DDLFamily, 9},
        {"Rename", DDLFamily, 10},
        {"Revoke", DDLFamily, 11},
        {"Truncate", DDLFamily, 12},
        {"DDL", DDLFamily, 13},
        {"Server error", DatabaseFamily, 0, true},
        {"Logon", DatabaseFamily, 1, true},
        {"Logoff", DatabaseFamily, 2, true},
        {"Startup", DatabaseFamily, 3, true},
        {"Shutdown", DatabaseFamily, 4, true},
        {"Suspend", DatabaseFamily, 5},
        {"DB role change", DatabaseFamily, 6},
    };
    return events;
}

TfmDatabaseTriggerView::TfmDatabaseTriggerView()
{
    rbInsteadOf->setVisible(false);
    auto* grid = new QGridLayout(clbEvents);
    grid->setContentsMargins(0, 0, 0, 0);
    // The DDL events in two columns of seven, the database events in a third.
    constexpr int Rows = 7;
    // Counts the boxes placed so far, by family. "Drop" is DDL event number 7, which gives row 0
    // of the second column; "Logoff" is database event number 2, which gives row 2 of the third.
    int placed[2]{};
    for (const TEvent& event : Events()) {
        auto* box = new QCheckBox(Tr(event.Text), clbEvents);
        box->setObjectName("chEvent" + QString(event.Text).remove(' '));
        const int n = placed[event.Of]++;
        grid->addWidget(box, n % Rows, event.Of == DDLFamily ? n / Rows : 2);
        m_events.push_back(box);
    }
    Lay(gbEvent, Row{rbDDL, rbDatabase, Stretch{}});
    Lay(paTriggerInfo, Row{Column{gbEvent, clbEvents, Stretch{}},
                           Column{gbTriggerOn, Form{{"T&rigger on", cbTriggerOn}}, Stretch{}}, Stretch{}});
    rbDDL->setChecked(true);
    gbTriggerOn->SetItemIndex(OnDatabase);

    TObjects watched{rbDDL, rbDatabase, rbBefore, rbAfter, gbTriggerOn, cbTriggerOn, chDisabled};
    for (QCheckBox* box : m_events)
        watched.push_back(box);
    WatchEdits(watched);
    // Connected after the defaults above are set, so setting those does not run the rules.
    WhenChanged({rbDDL, rbDatabase, rbBefore, rbAfter, gbTriggerOn}, [this] { ApplyEventRules(); });
}

void TfmDatabaseTriggerView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    WhileLoading([this] {
        // The chosen schema survives the refill if the new database has it too; otherwise the
        // choice falls back to the default entry at index 0.
        const QString selected = cbTriggerOn->currentText();
        cbTriggerOn->clear();
        cbTriggerOn->Add(GetLocalizedText("sDefaultBr", "< Default >"), ObjectKind::Schema);
        if (GetManagerDatabase()) {
            for (const QString& name : Server().GetSchemaNames(GetManagerDatabase()))
                cbTriggerOn->Add(name, ObjectKind::Schema);
        }
        if (!cbTriggerOn->SelectText(selected))
            cbTriggerOn->setCurrentIndex(0);
        // Another database can mean another server version, and so other allowed events.
        ApplyEventRules();
    });
}

void TfmDatabaseTriggerView::ApplyEventRules()
{
    // Without a database the form offers just the events marked as early.
    const bool modern = GetManagerDatabase() && GetDatabase().ServerVersion >= Oracle10g;
    const Family family = rbDatabase->isChecked() ? DatabaseFamily : DDLFamily;
    for (size_t i = 0; i < Events().size(); ++i) {
        const TEvent& event = Events()[i];
        // With the database family and "after" chosen, "Server error" stays allowed and "Logoff"
        // does not; with "before" it is the other way round. DDL events take either timing.
        bool allowed = event.Of == family && (modern || event.Early);
        if (allowed && event.Of == DatabaseFamily)
            allowed = FiresAfter(event.Bit) == rbAfter->isChecked();
        m_events[i]->setEnabled(allowed);
        // A box that is disabled but still ticked would be counted by `EventSet` and stored with
        // the trigger.
        if (!allowed)
            m_events[i]->setChecked(false);
    }
    // The schema can be chosen just while the trigger is new.
    const bool onSchema = gbTriggerOn->ItemIndex() == OnSchema && !IsExistingObject();
    cbTriggerOn->setEnabled(onSchema);
    if (QLabel* label = LabelOf(cbTriggerOn))
        label->setEnabled(onSchema);
}

// Packs the ticks of one family into a bit set. "Create" and "Drop" have bits 5 and 7, which gives
// 32 + 128 = 160; no ticks give 0.
int TfmDatabaseTriggerView::EventSet(Family family) const
{
    int set = 0;
    for (size_t i = 0; i < Events().size(); ++i) {
        if (Events()[i].Of == family && m_events[i]->isChecked())
            set |= 1 << Events()[i].Bit;
    }
    return set;
}

void TfmDatabaseTriggerView::InitNewObject(const TNewObjectRequest& /*request*/)
{
    frmDef->SetEditorText(GetBodyTemplate(false));
    // Putting in the template is not the user's edit, and an unedited body passes validation as it
    // is.
    SetBodyEdited(false);
    ApplyEventRules();
}

void TfmDatabaseTriggerView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    const bool creating = !IsExistingObject();
    edName->setEnabled(creating);
    cbSchema->setEnabled(creating);
    gbTriggerOn->setEnabled(creating);
    ApplyEventRules();
}

void TfmDatabaseTriggerView::LoadItem(TOraDatabaseAndSchemaTrigger& trigger)
{
    const TOraTriggerPropertiesBase& values = trigger.GetProperties();
    ShowBodyKind(values.ActionType == TriggerAction::Call);
    chDisabled->setChecked(values.Status == TriggerStatus::Disabled);
    (values.TriggerType == TriggerTiming::AfterEvent ? rbAfter : rbBefore)->setChecked(true);
    // A trigger without any event in either set is shown as DDL.
    const bool database = values.DDLEvents == 0 && values.DatabaseEvents != 0;
    (database ? rbDatabase : rbDDL)->setChecked(true);
    const bool onSchema = values.BaseObjectType == TriggerBaseObject::Schema;
    gbTriggerOn->SetItemIndex(onSchema ? OnSchema : OnDatabase);
    cbTriggerOn->setCurrentIndex(0);
    // A schema missing from the list is added, so that it can be shown and selected.
    if (onSchema && !values.TableOwner->isEmpty() && !cbTriggerOn->SelectText(values.TableOwner)) {
        cbTriggerOn->Add(values.TableOwner, ObjectKind::Schema);
        cbTriggerOn->SelectText(values.TableOwner);
    }
    ApplyEventRules();
    // The ticks follow the rules, because the rules clear boxes that they do not allow. The test
    // reverses `EventSet`: from 160, bit 5 gives 1 and bit 6 gives 0.
    for (size_t i = 0; i < Events().size(); ++i) {
        const TEvent& event = Events()[i];
        const int set = event.Of == DDLFamily ? values.DDLEvents : values.DatabaseEvents;
        m_events[i]->setChecked((set >> event.Bit) & 1);
    }
    frmWhen->SetEditorText(values.WhenClause);
    frmDef->SetEditorText(values.TriggerBody);
    tsWhen->SetTabVisible(tsWhen->TabVisible() || !values.WhenClause->trimmed().isEmpty());
    SetBodyEdited(false);
    ShowCompileError(trigger, frmDef->smmEdit);
}

void TfmDatabaseTriggerView::StoreItem(TOraDatabaseAndSchemaTrigger& trigger)
{
    TOraTriggerPropertiesBase& values = trigger.GetProperties();
    values.Status = chDisabled->isChecked() ? TriggerStatus::Disabled : TriggerStatus::Enabled;
    values.ActionType = rbUseProc->isChecked() ? TriggerAction::Call : TriggerAction::PlSql;
    const Family family = rbDatabase->isChecked() ? DatabaseFamily : DDLFamily;
    // The set of the other family is emptied, so a trigger is stored with events of one family
    // alone.
    values.DDLEvents = family == DDLFamily ? EventSet(DDLFamily) : 0;
    values.DatabaseEvents = family == DatabaseFamily ? EventSet(DatabaseFamily) : 0;
    const bool onSchema = gbTriggerOn->ItemIndex() == OnSchema;
    values.BaseObjectType = onSchema ? TriggerBaseObject::Schema : TriggerBaseObject::Database;
    if (onSchema)
        values.TableOwner = GetComboSchema(*cbTriggerOn);
    values.TriggerType = rbAfter->isChecked() ? TriggerTiming::AfterEvent : TriggerTiming::BeforeEvent;
    const QString when = frmWhen->GetEditorText().trimmed();
    // Written only when the text differs beyond outer blanks, so a condition that nobody touched
    // keeps its stored form.
    if (QString(*values.WhenClause).trimmed() != when)
        values.WhenClause = when;
    const QString body =
        rbUseProc->isChecked() ? WithoutFinalSemicolon(frmDef->GetEditorText()) : frmDef->GetEditorText();
    // Line ends are levelled on copies for the comparison. What is stored is the body with the
    // line ends that the editor gave.
    if (QString(*values.TriggerBody).replace("\r\n", "\n") != QString(body).replace("\r\n", "\n"))
        values.TriggerBody = body;
    values.OrReplace = IsExistingObject();
    trigger.Enabled = !chDisabled->isChecked();
}

void TfmDatabaseTriggerView::ValidateForm()
{
    TObjectEditor::ValidateForm();
    // Either family will do, since the rules untick the boxes of the family that is not chosen.
    Require(EventSet(DDLFamily) != 0 || EventSet(DatabaseFamily) != 0, m_events.front(), Tr(" On Event "));
    Require(!IsBodyEdited() || HasBodyText(frmDef->GetEditorText()), frmDef->smmEdit, tsBody->Caption());
}

} // namespace quillon
