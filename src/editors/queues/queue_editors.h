#pragma once

// The editors of Advanced Queuing: queue tables, and the queues in them with their subscribers.

#include "controls/editors/spin_edit.h"
#include "editors/framework/object_editor.h"
#include "editors/queues/text_rows_model.h"
#include "editors/storage/physical_attributes_frame.h"
#include "metadata/queues/queue.h"
#include "metadata/queues/queue_table.h"
#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace quillon {

/// A queue table: its payload, order, consumers and storage. Once it exists only its storage and comment change.
class TfmQueueTableView : public TObjectEditor<TOraQueueTable> {
public:
    TfmQueueTableView();

    CONTROL(QGroupBox, gbPayloadType, " Payload type ");
    CONTROL(QRadioButton, rbRaw, "RAW");
    CONTROL(QRadioButton, rbObjectType, "Object type");
    CONTROL(QComboBox, cbOTSchema);
    CONTROL(QComboBox, cbOTName);
    CONTROL(QComboBox, cbOracleVersion, QStringList{"8.0.3", "8.1.3", "10.0.0"});
    CONTROL(QLineEdit, edSortList);
    CONTROL(TSpinEdit, sePrimaryInstance);
    CONTROL(TSpinEdit, seSecondaryInstance);
    CONTROL(QCheckBox, chMultipleConsumers, "Multiple consumers");
    CONTROL(QCheckBox, chMessageGrouping, "Message grouping");
    CONTROL(QCheckBox, chSecure, "Secure");
    CONTROL(TTabSheet, tsPhysAttributes, "Physical Attributes");
    CONTROL(TPhysicalAttrFrame, frmPhysicalAttr);
    CONTROL(TTabSheet, tsStatistics, "Statistics");
    CONTROL(QTableView, grStatistics);

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraQueueTable& table) override;
    void StoreItem(TOraQueueTable& table) override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    bool CanRename() const override { return false; }
    bool CanHaveSynonym() const override { return false; }
    bool HasDependencies() const override { return true; }

    void PayloadChanged();
    void FillObjectTypes();
    void CompatibleChanged();

    TTextRowsModel m_statistics;
};

/// Describes one subscriber of a queue; OK needs a name.
class TfmAddSubscriber : public TfmDialog {
public:
    explicit TfmAddSubscriber(TOraSubscriber& subscriber);

    CONTROL(QLineEdit, edName);
    CONTROL(QLineEdit, edAddress);
    CONTROL(TSpinEdit, seProtocol);
    CONTROL(QLineEdit, edTransName);
    CONTROL(QLineEdit, edRule);
    CONTROL(TOkCancelFrame, OkCancelFrame);

private:
    bool FormCloseQuery() override;

    TOraSubscriber& m_subscriber;
};

/// A queue of a queue table: its type, retries and retention, whether it takes and gives messages, and its
/// subscribers. Name, table and type are fixed once it exists.
class TfmQueueView : public TObjectEditor<TOraQueue> {
public:
    TfmQueueView();

    /// The subscribers as the window shows them, which the next Compile sends.
    const TOraSubscribers& Subscribers() const { return m_subscribers; }

    CONTROL(QComboBox, cbQueueTableName);
    CONTROL(QComboBox, cbQueueType, QStringList{"NORMAL_QUEUE", "EXCEPTION_QUEUE", "NON_PERSISTENT_QUEUE"});
    CONTROL(TSpinEdit, seMaxRetries);
    CONTROL(TSpinEdit, seRetryDelay);
    CONTROL(TSpinEdit, seRetentionTime);
    CONTROL(QCheckBox, chEnqueueEnabled, "Enqueue enabled");
    CONTROL(QCheckBox, chDequeueEnabled, "Dequeue enabled");
    CONTROL(TTabSheet, tsSubscribers, "Subscribers");
    CONTROL(QTableView, dgdSubscribers);
    CONTROL(TTabSheet, tsSchedules, "Schedules");
    CONTROL(QTableView, grSchedules);
    CONTROL(TNavGroup, ngSubscribers, "Subscribers");
    COMMAND(aAddSubscriber, "Add subscriber", "list-add");
    COMMAND(aEditSubscriber, "Edit subscriber", "document-edit");
    COMMAND(aDeleteSubscriber, "Delete subscriber", "list-remove");

private:
    void InitNewObject(const TNewObjectRequest& request) override;
    void LoadItem(TOraQueue& queue) override;
    void StoreItem(TOraQueue& queue) override;
    void UpdateTabs() override;
    void DatabaseChanged() override;
    void ObjectActionsUpdate() override;
    bool CanRename() const override { return false; }
    bool CanHaveSynonym() const override { return false; }
    bool HasDependencies() const override { return true; }

    void FillQueueTables();
    void TypeChanged();
    void UpdateEnabledBoxes();
    void ShowSubscribers();
    int CurrentSubscriber() const;
    void EditSubscriber(int row);

    TTextRowsModel m_subscriberRows;
    TTextRowsModel m_schedules;
    TOraSubscribers m_subscribers;
};

} // namespace quillon
