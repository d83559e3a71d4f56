/*
 * Models queues of Oracle Advanced Queuing together with their subscribers. The collection
 * supplies the query that lists the queues, each item's properties supply one set of queries for a
 * single load and another for a bulk load, and the item creates the generator that scripts it.
 * Subscriber lists are plain values, searched by name through a free function.
 */
#pragma once

#include "metadata/core/collection.h"

namespace quillon {

struct TOraSubscriber {
    QString Name{};
    QString Address{};
    int Protocol = 0;
    QString Transformation{};
    QString Rule{};
    // Compares all five members, the strings with regard to case. FindSubscriber ignores case, so
    // "Sales" and "SALES" are found as one name and are still unequal here.
    bool operator==(const TOraSubscriber&) const = default;
};

using TOraSubscribers = QList<TOraSubscriber>;

/// The first subscriber of that name, in any case; null when there is none.
const TOraSubscriber* FindSubscriber(const TOraSubscribers& subscribers, const QString& name);

class TOraQueueProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> QueueTable{this, Reported("QUEUE_TABLE")};
    Property<QString> QueueType{this, Reported("QUEUE_TYPE"), "NORMAL_QUEUE"}; ///< or "EXCEPTION_QUEUE"
    Property<int> MaxRetries{this, "MAX_RETRIES"};
    Property<int> RetryDelay{this, "RETRY_DELAY"};
    Property<bool> EnqueueEnabled{this, "ENQUEUE_ENABLED"};
    Property<bool> DequeueEnabled{this, "DEQUEUE_ENABLED"};
    Property<int> RetentionTime{this, "RETENTION"}; ///< seconds; -1 is for ever
    /// An editor assigns a changed copy. Only a single load reads them.
    Property<TOraSubscribers> Subscribers{this};
    bool HasSubscriberTable = false;

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
    void ProcessRow(const TOraRow& row) override;
    void AfterLoad() override;

private:
    // Being const, it cannot set HasSubscriberTable itself; the caller has to store the result.
    bool ProbeSubscriberTable(const QString& table) const;
};

class TOraQueue : public TOraItem<TOraQueueProperties> {
public:
    static constexpr TOraItemKind Kind{.Caption = "QUEUE", .Collection = CollectionKind::Queues, .HasComment = true};
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraQueues : public TOraCollection<TOraQueue> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
