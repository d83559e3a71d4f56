/*
 * Declares named schedules, with their properties, item and collection. The two dates are recorded
 * properties and can be altered later, while the interval and the event settings count only at
 * creation.
 */
#pragma once

#include "metadata/scheduler/scheduler_base.h"

namespace quillon {

// The numbers follow the order of the words that ProcessRow passes to ReadWord. Reordering one
// without the other would give schedules the wrong kind.
enum class ScheduleKind { Once = 0, Calendar = 1, Event = 2 };

class TOraSchedulerScheduleProperties : public TOraSchedulerProperties {
public:
    using TOraSchedulerProperties::TOraSchedulerProperties;

    Property<ScheduleKind> ScheduleType{this, AtCreation()};
    // An alias from DateColumns, so the text keeps its fraction and time zone.
    Property<QString> StartDate{this, "START_TEXT"};
    Property<QString> EndDate{this, "END_TEXT"};
    Property<QString> RepeatInterval{this, AtCreation("REPEAT_INTERVAL")};
    Property<QString> EventQueueOwner{this, AtCreation("EVENT_QUEUE_OWNER")};
    Property<QString> EventQueueName{this, AtCreation("EVENT_QUEUE_NAME")};
    Property<QString> EventQueueAgent{this, AtCreation("EVENT_QUEUE_AGENT")};
    Property<QString> EventCondition{this, AtCreation("EVENT_CONDITION")};

    void ProcessRow(const TOraRow& row) override;

protected:
    const char* NameColumn() const override { return "SCHEDULE_NAME"; }
    std::vector<TView> Views() const override;
    // Overridden to make the schedule's own row required when one schedule is loaded.
    TPropertySets SingleSets() const override;
};

class TOraSchedulerSchedule : public TOraItem<TOraSchedulerScheduleProperties, TOraSchedulerItem> {
public:
    static constexpr TOraItemKind Kind = SchedulerKind("SCHEDULE", CollectionKind::SchedulerSchedules);
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraSchedulerSchedules : public TOraCollection<TOraSchedulerSchedule, TOraSchedulerItems> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
