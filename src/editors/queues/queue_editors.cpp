/*
 * Edits Oracle queue tables and queues, with a dialog for the subscribers of a queue.
 * `DatabaseChanged` fills the lists and fits the controls to the server version, `LoadItem` shows
 * an existing object, and `StoreItem` writes the controls back into its properties. Choices that
 * are fixed at creation are stored only while the object is new, and `UpdateTabs` disables them
 * afterwards. Subscribers are edited in a list of the editor's own and reach the queue's
 * properties when it is stored. Statistics and schedules are queried while loading and are read
 * only.
 */
#include "editors/queues/queue_editors.h"

#include "foundation/localized_text.h"
#include "metadata/core/versions.h"
#include "metadata/types/object_type.h"
#include "server/server.h"

#include <QHeaderView>

namespace quillon {
namespace {

enum HelpTopic {
    QueueWindowHelp = 5740,
    QueueHelp = 5743,
    SubscribersHelp = 5744,
    SchedulesHelp = 5745,
    QueueTableWindowHelp = 5750,
    QueueTableHelp = 5751,
    PhysicalHelp = 5754,
    StatisticsHelp = 5755
};
constexpr int SortListLength = 64;
/// Room for a subscriber's address and rule without scrolling.
constexpr int SubscriberWidthInCharacters = 60;
/// The first release whose queue tables can be secure, and the last whose schedules lack the delivery columns.
constexpr int SecureAfter = 90000, OldSchedulesUpTo = 100000;
// Compared with the text of `cbQueueType`, so it must match that entry letter for letter.
const QString ExceptionQueue = QStringLiteral("EXCEPTION_QUEUE");

// The view does not take ownership of the model, so the model has to live as long as the view
// shows it. The columns share the whole width, which a caller may override afterwards, as the
// schedules grid does.
void ShowReadOnly(QTableView& view, QAbstractItemModel& model)
{
    view.setModel(&model);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view.verticalHeader()->hide();
}

QString Localized(const char* key, const char* text)
{
    return GetLocalizedText(key, text);
}

// Called when an existing object is loaded, as the schema box then shows whose object it is.
// Without a label nothing happens.
void SetOwnerLabel(QWidget* schemaBox)
{
    if (QLabel* label = LabelOf(schemaBox))
        label->setText(GetLocalizedText("sOwner", "Owner"));
}

} // namespace

// Queue tables

TfmQueueTableView::TfmQueueTableView()
    : m_statistics({Localized("sName", "Name"), Localized("sWaiting", "Waiting"), Localized("sReady", "Ready"),
                    Localized("sExpired", "Expired"), Localized("sTotalWait", "Total Wait"),
                    Localized("sAverageWait", "Average Wait")})
{
    SetHelpContext(this, QueueTableWindowHelp);
    tsObject->SetCaption("Queue &Table");
    SetHelpContext(tsObject, QueueTableHelp);
    Lay(gbPayloadType, Column{Row{rbRaw, rbObjectType, Stretch{}}, Form{{"Schema", cbOTSchema, "Name", cbOTName}}});
    Lay(paObject, Column{gbPayloadType,
                         Form{{"Compatible", cbOracleVersion, "Sort list", edSortList},
                              {"Primary instance", sePrimaryInstance, "Secondary instance", seSecondaryInstance}},
                         Row{chMultipleConsumers, chMessageGrouping, chSecure, Stretch{}}, Stretch{}});
    Lay(AddPropertiesPage(tsPhysAttributes), Scrolled{frmPhysicalAttr});
    Lay(AddPropertiesPage(tsStatistics), Flush{grStatistics});
    SetHelpContext(tsPhysAttributes, PhysicalHelp);
    SetHelpContext(tsStatistics, StatisticsHelp);
    ShowReadOnly(*grStatistics, m_statistics);
    edSortList->setMaxLength(SortListLength);
    rbRaw->setChecked(true);
    frmPhysicalAttr->chCache->hide();
    frmPhysicalAttr->chRowDepend->hide();
    // The frame reports its edits through its own event, so its controls are not in the
    // `WatchEdits` list below.
    frmPhysicalAttr->OnChanged.Subscribe(this, [this] { SetModified(true); });
    WatchEdits({rbRaw, rbObjectType, cbOTSchema, cbOTName, cbOracleVersion, edSortList, sePrimaryInstance,
                seSecondaryInstance, chMultipleConsumers, chMessageGrouping, chSecure});
    WhenChanged({rbRaw, rbObjectType}, [this] { PayloadChanged(); });
    WhenChanged(cbOTSchema, [this] { FillObjectTypes(); });
    WhenChanged(cbOracleVersion, [this] { CompatibleChanged(); });
    // `rbRaw` was checked before its handler was connected, so the first state of the object type
    // boxes has to be set by hand.
    PayloadChanged();
}

void TfmQueueTableView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    TOraDatabase* database = GetManagerDatabase();
    frmPhysicalAttr->SetDatabase(database);
    frmPhysicalAttr->gbCompession->setEnabled(false);
    if (!database)
        return;
    {
        // Blocked so that clearing and filling the list does not load object types for a schema
        // nobody chose. The index of -1 then leaves the schema open.
        const QSignalBlocker blocker(cbOTSchema);
        cbOTSchema->clear();
        cbOTSchema->addItems(Server().GetSchemaNames(database));
        cbOTSchema->setCurrentIndex(-1);
    }
    CompatibleChanged();
    // Comes after `CompatibleChanged`, which may just have enabled the box. A server at exactly
    // 90000 still counts as too old, and a tick left from another database is removed.
    if (database->ServerVersion <= SecureAfter) {
        chSecure->setEnabled(false);
        chSecure->setChecked(false);
    }
}

// For an existing table `UpdateTabs` has the say. Without the early return, loading a table with
// an object type payload could enable the two boxes again.
void TfmQueueTableView::PayloadChanged()
{
    if (IsExistingObject())
        return;
    SetEnabledWithLabels({cbOTSchema, cbOTName}, rbObjectType->isChecked());
}

// Lists the types of the chosen schema and leaves none selected; without a schema the list stays
// empty. `LoadItem` also calls this directly, because a schema index that does not change sends no
// signal.
void TfmQueueTableView::FillObjectTypes()
{
    if (!GetManagerDatabase())
        return;
    const QSignalBlocker blocker(cbOTName);
    cbOTName->clear();
    if (const QString schema = cbOTSchema->currentText(); !schema.isEmpty())
        cbOTName->addItems(GetDatabase().Get<TOraObjectTypes>().EnsureNamesRefreshed().GetNameList(schema));
    cbOTName->setCurrentIndex(-1);
}

// Both the first entry (index 0) and no choice at all (-1) rule out a secure table. The tick
// itself is left as it is, which `StoreItem` allows for.
void TfmQueueTableView::CompatibleChanged()
{
    chSecure->setEnabled(cbOracleVersion->currentIndex() > 0 && !IsExistingObject());
}

void TfmQueueTableView::LoadItem(TOraQueueTable& table)
{
    const TOraQueueTableProperties& values = table.GetProperties();
    SetOwnerLabel(cbSchema);
    rbRaw->setChecked(values.RawPayload);
    rbObjectType->setChecked(!values.RawPayload);
    cbOTSchema->setCurrentIndex(cbOTSchema->findText(values.PayloadTypeOwner));
    FillObjectTypes();
    // The type may be missing from the names of the schema. It is then added to the list, because
    // the box could not show it otherwise. Raw payloads have no type name and add nothing.
    if (cbOTName->findText(values.PayloadTypeName) < 0 && !values.PayloadTypeName->isEmpty())
        cbOTName->addItem(values.PayloadTypeName);
    cbOTName->setCurrentIndex(cbOTName->findText(values.PayloadTypeName));
    cbOracleVersion->setCurrentText(values.Compatible);
    edSortList->setText(values.SortList);
    sePrimaryInstance->SetValue(values.PrimaryInstance);
    seSecondaryInstance->SetValue(values.SecondaryInstance);
    chMultipleConsumers->setChecked(values.MultipleConsumers);
    chMessageGrouping->setChecked(values.MessageGrouping);
    chSecure->setChecked(values.Secure);
    // One row for each queue that lives in this table: `v$aq` has the figures, and `user_queues`
    // gives the name and the queue table for the same `qid`. The columns must stay in the order of
    // the headings passed to `m_statistics` in the constructor.
    m_statistics.Fill(GetDatabase(), FormatSQL("SELECT a.name, waiting, ready, expired, total_wait, average_wait "
                                               "FROM   v$aq v, user_queues a "
                                               "WHERE  v.qid = a.qid AND a.Queue_Table = '%s'",
                                               table.GetName()));
    frmPhysicalAttr->SetTablespace(QString(values.Tablespace).trimmed());
    frmPhysicalAttr->LoadFromAttributes(values.PhysicalAttributes);
    frmPhysicalAttr->RestrictForExisting(true);
    frmPhysicalAttr->LoadFromParallel(values.ParallelParameters);
    // Storage clause, degree and groups are shown for an existing table but cannot be changed.
    // They are disabled after the values are loaded, so that this is the last word on them.
    for (QWidget* fixed : frmPhysicalAttr->gbStorageClause->findChildren<QWidget*>())
        fixed->setEnabled(false);
    for (QWidget* fixed : frmPhysicalAttr->gbDegree->findChildren<QWidget*>())
        fixed->setEnabled(false);
    frmPhysicalAttr->cbGroups->setEnabled(false);
}

void TfmQueueTableView::StoreItem(TOraQueueTable& table)
{
    TOraQueueTableProperties& values = table.GetProperties();
    // These values can only be given when the table is created. For an existing one they keep what
    // was loaded, and just the physical attributes below are stored.
    if (table.IsNew()) {
        values.RawPayload = rbRaw->isChecked();
        values.PayloadTypeOwner = cbOTSchema->currentText();
        values.PayloadTypeName = cbOTName->currentText();
        values.Compatible = cbOracleVersion->currentText();
        values.SortList = edSortList->text();
        values.PrimaryInstance = int(sePrimaryInstance->Value());
        values.SecondaryInstance = int(seSecondaryInstance->Value());
        values.MultipleConsumers = chMultipleConsumers->isChecked();
        values.MessageGrouping = chMessageGrouping->isChecked();
        // A tick in a disabled box does not count. Choosing a compatibility that allows secure
        // tables, ticking the box and then going back to the first entry leaves it ticked but
        // grey, and false is stored.
        values.Secure = chSecure->isChecked() && chSecure->isEnabled();
        values.Tablespace = frmPhysicalAttr->GetTablespace();
        frmPhysicalAttr->SaveToParallel(values.ParallelParameters);
    }
    frmPhysicalAttr->SaveToAttributes(values.PhysicalAttributes);
}

void TfmQueueTableView::InitNewObject(const TNewObjectRequest& /*request*/)
{
    // Hidden for a new queue table, and still hidden once it is saved.
    tsStatistics->SetTabVisible(false);
}

void TfmQueueTableView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    // Covers the controls that `StoreItem` reads for a new table alone, apart from those of the
    // physical attributes frame. It follows the inherited call so that the base class does not
    // have the last word.
    if (IsExistingObject()) {
        SetEnabledWithLabels({edName, cbSchema, gbPayloadType, rbRaw, rbObjectType, cbOTSchema, cbOTName,
                              cbOracleVersion, sePrimaryInstance, seSecondaryInstance, edSortList, chMultipleConsumers,
                              chSecure, chMessageGrouping},
                             false);
    }
}

// The subscriber dialog

TfmAddSubscriber::TfmAddSubscriber(TOraSubscriber& subscriber) : m_subscriber(subscriber)
{
    SetCaption("Subscriber");
    Lay(this, Column{Form{{"Name", edName},
                          {"Address", edAddress},
                          {"Protocol", seProtocol},
                          {"Transformation name", edTransName},
                          {"Rule", edRule}},
                     Stretch{}, OkCancelFrame});
    OkCancelFrame->buHelp->hide();
    setMinimumWidth(fontMetrics().averageCharWidth() * SubscriberWidthInCharacters);
    seProtocol->SetRange(1, 255);
    seProtocol->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edName->setText(subscriber.Name);
    edAddress->setText(subscriber.Address);
    // A protocol below 1 is outside the range of the box, so 0 is shown as 1, and accepting the
    // dialog then stores 1.
    seProtocol->SetValue(std::max(subscriber.Protocol, 1));
    edTransName->setText(subscriber.Transformation);
    edRule->setText(subscriber.Rule);
    // The name is the one field that must be filled in.
    EnableWhen({OkCancelFrame->buOK}, [this] { return !edName->text().isEmpty(); });
}

// The record is written back only after OK, so cancelling leaves it as it came. The values are
// given by position and must follow the order of the fields of `TOraSubscriber`. Closing is not
// refused in either case.
bool TfmAddSubscriber::FormCloseQuery()
{
    if (GetModalResult() == ModalResult::Ok)
        m_subscriber = {edName->text(), edAddress->text(), int(seProtocol->Value()), edTransName->text(),
                        edRule->text()};
    return true;
}

// Queues

TfmQueueView::TfmQueueView()
    : m_subscriberRows({Localized("sName", "Name"), Localized("sAddress", "Address"),
                        Localized("sProtocol", "Protocol"), Localized("sTransName", "Transformation name"),
                        Localized("sRule", "Rule")}),
      m_schedules({})
{
    SetHelpContext(this, QueueWindowHelp);
    tsObject->SetCaption("&Queue");
    SetHelpContext(tsObject, QueueHelp);
    Lay(paObject, Column{Form{{"Queue table name", cbQueueTableName},
                              {"Queue type", cbQueueType},
                              {"Max retries", seMaxRetries},
                              {"Retry delay", seRetryDelay},
                              {"Retention time", seRetentionTime}},
                         Row{chEnqueueEnabled, chDequeueEnabled, Stretch{}}, Stretch{}});
    Lay(AddPropertiesPage(tsSubscribers), Flush{dgdSubscribers});
    Lay(AddPropertiesPage(tsSchedules), Flush{grSchedules});
    SetHelpContext(tsSubscribers, SubscribersHelp);
    SetHelpContext(tsSchedules, SchedulesHelp);
    ShowReadOnly(*dgdSubscribers, m_subscriberRows);
    ShowReadOnly(*grSchedules, m_schedules);
    // Too many columns to share the width: each is as wide as its heading and values, and the grid scrolls.
    grSchedules->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grSchedules->horizontalHeader()->setStretchLastSection(true);
    seRetentionTime->SetRange(-1, std::numeric_limits<int>::max());
    // Ticked before the handlers are connected, so nothing reacts to it yet; `DatabaseChanged`
    // later calls `UpdateEnabledBoxes` to bring the two boxes into line.
    chDequeueEnabled->setChecked(true);
    nbNavBar->AddGroup(ngSubscribers);
    AddCommands(ngSubscribers, {aAddSubscriber, aEditSubscriber, aDeleteSubscriber});
    dgdSubscribers->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The context menu of the grid is made of these actions, so it follows their enabled state.
    dgdSubscribers->addActions({aAddSubscriber, aEditSubscriber, aDeleteSubscriber});

    // Each of them alone is a change that Compile sends.
    WatchEdits({cbQueueTableName, cbQueueType, seMaxRetries, seRetryDelay, seRetentionTime, chEnqueueEnabled,
                chDequeueEnabled});
    // A new queue can only choose among the tables of its schema, so the list follows the schema.
    // An existing queue keeps the table it was loaded with.
    WhenChanged(cbSchema, [this] {
        if (!IsExistingObject())
            FillQueueTables();
    });
    WhenChanged(cbQueueType, [this] { TypeChanged(); });
    WhenChanged({chEnqueueEnabled, chDequeueEnabled}, [this] { UpdateEnabledBoxes(); });
    WhenExecuted(aAddSubscriber, [this] { EditSubscriber(-1); });
    WhenExecuted(aEditSubscriber, [this] {
        if (const int row = CurrentSubscriber(); row >= 0)
            EditSubscriber(row);
    });
    WhenExecuted(aDeleteSubscriber, [this] {
        if (const int row = CurrentSubscriber(); row >= 0) {
            // Removes it from the editor's list alone; the queue's properties change when the
            // editor is stored.
            m_subscribers.removeAt(row);
            ShowSubscribers();
            SetModified(true);
        }
    });
    connect(dgdSubscribers, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The enabled state of the command is tested here as well, since a double click does not
        // pass through the action.
        if (index.isValid() && aEditSubscriber->isEnabled())
            EditSubscriber(index.row());
    });
}

void TfmQueueView::DatabaseChanged()
{
    TObjectEditor::DatabaseChanged();
    if (!GetManagerDatabase())
        return;
    // The headings follow the columns of the schedule query in `LoadItem` one for one: 11 of them,
    // or 13 on servers above 100000. Both places test the same version limit, so a column added to
    // one has to be added to the other.
    QStringList headings{Localized("sName", "Name"),
                         Localized("sDestination", "Destination"),
                         Localized("sStartDate", "Start date"),
                         Localized("sStartTime", "Start time"),
                         Localized("sProcessName", "Process name"),
                         Localized("sSessionId", "Session ID"),
                         Localized("sInstance", "Instance"),
                         Localized("sTotalTime", "Total time"),
                         Localized("sTotalNumber", "Total number"),
                         Localized("sTotalBytes", "Total bytes"),
                         Localized("sFailures", "Failures")};
    if (GetDatabase().ServerVersion > OldSchedulesUpTo)
        headings << Localized("sMessageDeliveryMode", "Message delivery mode")
                 << Localized("sElapsedDequeueTime", "Elapsed dequeue time");
    m_schedules.SetHeadings(headings);
    // The tables belong to the database, so the list is read again for the new one.
    FillQueueTables();
    UpdateEnabledBoxes();
}

// Reads the tables of the current schema and keeps the chosen one if it is still there. Signals
// are blocked, so refilling the list does not count as an edit by the user.
void TfmQueueView::FillQueueTables()
{
    if (!GetManagerDatabase())
        return;
    const QString chosen = cbQueueTableName->currentText();
    const QSignalBlocker blocker(cbQueueTableName);
    cbQueueTableName->clear();
    cbQueueTableName->addItems(
        GetDatabase().Get<TOraQueueTables>().EnsureNamesRefreshed().GetNameList(GetSchemaName()));
    // A table found at index 3 stays chosen, because 3 is more than 0. One that is not found gives
    // -1, and the larger number then is 0, the first table. With an empty list both are -1 and
    // nothing is chosen.
    cbQueueTableName->setCurrentIndex(std::max(cbQueueTableName->findText(chosen), cbQueueTableName->count() ? 0 : -1));
}

// The retry and retention numbers cannot be edited for an exception queue. The type also decides
// how the enqueue and dequeue boxes behave, so they are brought up to date here too.
void TfmQueueView::TypeChanged()
{
    const bool exception = cbQueueType->currentText() == ExceptionQueue;
    for (QWidget* number : std::initializer_list<QWidget*>{seMaxRetries, seRetryDelay, seRetentionTime})
        SetEnabledWithLabels({number}, !exception);
    UpdateEnabledBoxes();
}

void TfmQueueView::UpdateEnabledBoxes()
{
    // An exception queue only gives messages; any other keeps at least one side open.
    if (cbQueueType->currentText() == ExceptionQueue) {
        // Blocked because changing a tick would call this same method again while the pair is half
        // set.
        const QSignalBlocker enqueue(chEnqueueEnabled);
        const QSignalBlocker dequeue(chDequeueEnabled);
        chEnqueueEnabled->setChecked(false);
        chDequeueEnabled->setChecked(true);
        chEnqueueEnabled->setEnabled(false);
        chDequeueEnabled->setEnabled(false);
        // The rule below must not run for an exception queue: as dequeue is ticked, it would
        // enable the enqueue box again.
        return;
    }
    // Each box can be changed only while the other is ticked. With dequeue alone ticked, its box
    // is grey and cannot be cleared until enqueue is ticked as well.
    chDequeueEnabled->setEnabled(chEnqueueEnabled->isChecked());
    chEnqueueEnabled->setEnabled(chDequeueEnabled->isChecked());
}

void TfmQueueView::InitNewObject(const TNewObjectRequest& /*request*/)
{
    // Hidden for a new queue, and still hidden once it is saved; so are the commands of its subscribers.
    tsSubscribers->SetTabVisible(false);
    // `LoadItem` is what fills the schedules, so a queue that is being created has none to show.
    tsSchedules->SetTabVisible(false);
    FillQueueTables();
}

// Rebuilds all rows in the order of `m_subscribers`. The number of a row is the index into that
// list, which `CurrentSubscriber` and `EditSubscriber` rely on, so sorting the grid alone would
// make them pick the wrong entry.
void TfmQueueView::ShowSubscribers()
{
    QList<QStringList> rows;
    for (const TOraSubscriber& subscriber : std::as_const(m_subscribers))
        rows << QStringList{subscriber.Name, subscriber.Address, QString::number(subscriber.Protocol),
                            subscriber.Transformation, subscriber.Rule};
    m_subscriberRows.SetRows(rows);
}

// Gives -1 when no row is current or the row lies past the end of the list. Callers test for it
// before they use the index.
int TfmQueueView::CurrentSubscriber() const
{
    const QModelIndex index = dgdSubscribers->currentIndex();
    return index.isValid() && index.row() < m_subscribers.size() ? index.row() : -1;
}

void TfmQueueView::EditSubscriber(int row)
{
    // A negative `row` means a new subscriber, which starts with protocol 1, the lowest the dialog
    // takes. The dialog works on a copy, so cancelling leaves the list untouched.
    TOraSubscriber subscriber = row >= 0 ? m_subscribers[row] : TOraSubscriber{.Protocol = 1};
    const bool accepted = RunDialog<TfmAddSubscriber>(subscriber);
    if (accepted) {
        if (row >= 0)
            m_subscribers[row] = subscriber;
        else
            m_subscribers << subscriber;
        ShowSubscribers();
    }
    if (accepted || row < 0)
        SetModified(true);
}

void TfmQueueView::ObjectActionsUpdate()
{
    TObjectEditor::ObjectActionsUpdate();
    // The page is hidden for a new queue, and the subscriber commands are then disabled with it.
    const bool shown = tsSubscribers->TabVisible();
    aAddSubscriber->setEnabled(shown);
    // Enabled as soon as there are subscribers, even if no row is current; the handlers look for
    // the row themselves and do nothing without one.
    aEditSubscriber->setEnabled(shown && !m_subscribers.isEmpty());
    aDeleteSubscriber->setEnabled(shown && !m_subscribers.isEmpty());
    // The command group is in sight only while the page it works on is shown.
    ngSubscribers->setVisible(Pages->ActivePage() == tsSubscribers);
}

void TfmQueueView::LoadItem(TOraQueue& queue)
{
    const TOraQueueProperties& values = queue.GetProperties();
    SetOwnerLabel(cbSchema);
    FillQueueTables();
    // A table that is not among the names of the schema is added first, since a box that cannot be
    // typed into takes only texts from its list.
    if (cbQueueTableName->findText(values.QueueTable) < 0)
        cbQueueTableName->addItem(values.QueueTable);
    cbQueueTableName->setCurrentText(values.QueueTable);
    cbQueueType->setCurrentText(values.QueueType);
    {
        // Setting the boxes one by one would run `UpdateEnabledBoxes` on a mix of old and new
        // values. The call of `TypeChanged` at the end does it once, when type and ticks are both
        // in place.
        const QSignalBlocker enqueue(chEnqueueEnabled);
        const QSignalBlocker dequeue(chDequeueEnabled);
        chEnqueueEnabled->setChecked(values.EnqueueEnabled);
        chDequeueEnabled->setChecked(values.DequeueEnabled);
    }
    seMaxRetries->SetValue(values.MaxRetries);
    seRetryDelay->SetValue(values.RetryDelay);
    seRetentionTime->SetValue(values.RetentionTime);
    // The two delivery columns are asked for only where the server has them, as naming an unknown
    // column would fail the whole query. The order is that of the headings set in
    // `DatabaseChanged`.
    const char* schedules =
        GetDatabase().ServerVersion > OldSchedulesUpTo
            ? "select QNAME, DESTINATION, START_DATE, START_TIME, PROCESS_NAME, SESSION_ID, INSTANCE, TOTAL_TIME, "
              "TOTAL_NUMBER, TOTAL_BYTES, FAILURES, MESSAGE_DELIVERY_MODE, ELAPSED_DEQUEUE_TIME from "
              "user_queue_schedules where qname ='%s'"
            : "select QNAME, DESTINATION, START_DATE, START_TIME, PROCESS_NAME, SESSION_ID, INSTANCE, TOTAL_TIME, "
              "TOTAL_NUMBER, TOTAL_BYTES, FAILURES from user_queue_schedules where qname ='%s'";
    m_schedules.Fill(GetDatabase(), FormatSQL(schedules, queue.GetName()));
    // A copy for editing, so adding or deleting a subscriber does not touch the loaded properties
    // until `StoreItem`.
    m_subscribers = values.Subscribers;
    ShowSubscribers();
    TypeChanged();
}

void TfmQueueView::StoreItem(TOraQueue& queue)
{
    TOraQueueProperties& values = queue.GetProperties();
    // Queue table and type are fixed once the queue exists; the values below can still be altered
    // later.
    if (queue.IsNew()) {
        values.QueueTable = cbQueueTableName->currentText();
        values.QueueType = cbQueueType->currentText();
    }
    values.EnqueueEnabled = chEnqueueEnabled->isChecked();
    values.DequeueEnabled = chDequeueEnabled->isChecked();
    values.MaxRetries = int(seMaxRetries->Value());
    values.RetryDelay = int(seRetryDelay->Value());
    values.RetentionTime = int(seRetentionTime->Value());
    // A new queue has no subscribers page, so its list is not stored.
    if (!queue.IsNew())
        values.Subscribers = m_subscribers;
}

void TfmQueueView::UpdateTabs()
{
    TObjectEditor::UpdateTabs();
    // Locks the name and schema along with the two values that `StoreItem` takes from a new queue
    // alone.
    if (IsExistingObject())
        SetEnabledWithLabels({edName, cbSchema, cbQueueTableName, cbQueueType}, false);
}

} // namespace quillon
