/*
 * Describes scheduler windows and window groups to the metadata model. Each item type is paired
 * with a properties class, whose fields name the dictionary columns they are filled from, and each
 * has a collection that supplies the query for its list. A group also holds a window collection of
 * its own, of the same type as the general window list, so code that handles windows works on
 * either. Window logs and the windows of a group are read on request, not with the item.
 */
#pragma once

// Scheduler windows, and the groups that hold them.

#include "metadata/scheduler/scheduler_base.h"

namespace quillon {

// Once is the zero value, so a value-initialised schedule type means a window without a named
// schedule or a calendar expression.
enum class WindowScheduleType { Once = 0, Named = 1, Calendar = 2 };
enum class SchedulerWindowPriority { High = 0, Low = 1 };

struct TOraSchedWinLog {
    QString LogId{};
    QString LogDate{};
    QString Operation{};
    QString Status{};
    QString UserName{};
    QString ClientId{};
    QString GlobalUid{};
    QString AdditionalInfo{};
    // Compares every field, so two entries are equal only when all eight texts match, not merely
    // their LogId.
    bool operator==(const TOraSchedWinLog&) const = default;
};

class TOraSchedulerWindowProperties : public TOraSchedulerProperties {
public:
    using TOraSchedulerProperties::TOraSchedulerProperties;

    Property<QString> ResourcePlan{this, "RESOURCE_PLAN"};
    Property<QString> Duration{this, "DURATION"};
    // The text after the equals sign is the column value that counts as true; the column itself
    // holds a word, not a number.
    Property<bool> Enabled{this, "ENABLED=TRUE"};
    Property<bool> Active{this, "ACTIVE=TRUE"};
    // This property and ScheduleType name no column, unlike the text and flag properties around
    // them, so a new enum value needs more than a change of column text here.
    Property<SchedulerWindowPriority> WindowPriority{this};
    Property<WindowScheduleType> ScheduleType{this, AtCreation()};
    Property<QString> ScheduleOwner{this, AtCreation("SCHEDULE_OWNER")};
    Property<QString> ScheduleName{this, AtCreation("SCHEDULE_NAME")};
    Property<QString> StartDate{this, AtCreation("START_TEXT")};
    Property<QString> EndDate{this, AtCreation("END_TEXT")};
    Property<QString> RepeatInterval{this, AtCreation("REPEAT_INTERVAL")};
    /// The group that the window is added to; when empty, the one that holds the item.
    Property<QString> WindowGroupName{this, {.Recorded = false, .Copied = false}};
    Property<QString> NextStartDate{this, Reported("NEXT_START_DATE")};
    Property<QString> LastStartDate{this, Reported("LAST_START_DATE")};
    Property<QString> ManualOpenTime{this, Reported("MANUAL_OPEN_TIME")};
    Property<QString> ManualDuration{this, Reported("MANUAL_DURATION")};

    /// Read on first use, as it can be long.
    const QList<TOraSchedWinLog>& GetLog();

    void ProcessRow(const TOraRow& row) override;

protected:
    const char* NameColumn() const override { return "WINDOW_NAME"; }
    std::vector<TView> Views() const override;

private:
    // Without a value the log has not been read yet; an empty list means that it was read and had
    // no entries. GetLog() returns a reference, so callers must not keep it beyond the life of
    // this object.
    std::optional<QList<TOraSchedWinLog>> m_log;
};

class TOraSchedulerWindow : public TOraItem<TOraSchedulerWindowProperties, TOraSchedulerItem> {
public:
    static constexpr TOraItemKind Kind = SchedulerKind("WINDOW", CollectionKind::SchedulerWindows);
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraSchedulerWindows : public TOraCollection<TOraSchedulerWindow, TOraSchedulerItems> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

class TOraSchedulerWindowGroupProperties : public TOraSchedulerProperties {
public:
    using TOraSchedulerProperties::TOraSchedulerProperties;

    Property<bool> Enabled{this, "ENABLED=TRUE"};
    Property<QString> NextStartDate{this, Reported("NEXT_START_DATE")};

    /// The windows that belong to no group, as the server has them now.
    QStringList GetFreeWindows() const;

protected:
    const char* NameColumn() const override { return "WINDOW_GROUP_NAME"; }
    std::vector<TView> Views() const override;
};

class TOraSchedulerWindowGroup : public TOraItem<TOraSchedulerWindowGroupProperties, TOraSchedulerItem> {
public:
    static constexpr TOraItemKind Kind = SchedulerKind("WINDOW GROUP", CollectionKind::SchedulerWindowGroups);
    using TOraItem::TOraItem;

    /// Listed, but not loaded in detail.
    TOraSchedulerWindows& GetWindows()
    {
        // The cast is unchecked: it holds only while EnsureNamesRefreshed() returns the very
        // collection it was called on, typed as a base class.
        return static_cast<TOraSchedulerWindows&>(m_windows.Get().EnsureNamesRefreshed());
    }
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    SubItems<TOraSchedulerWindows> m_windows{this};
};

class TOraSchedulerWindowGroups : public TOraCollection<TOraSchedulerWindowGroup, TOraSchedulerItems> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
