#pragma once

#include "metadata/sub_objects/all_sub_objects.h"

#include <QFlags>

namespace quillon {

enum class TriggerBaseObject : quint8 { Undefined, Table, View, Schema, Database };
enum class TriggerAction : quint8 { PlSql, Call };
enum class TriggerStatus : quint8 { Undefined, Enabled, Disabled, Error };

enum class TriggerTiming : quint8 {
    Undefined,
    InsteadOf,
    BeforeStatement,
    BeforeEachRow,
    BeforeEvent,
    AfterStatement,
    AfterEachRow,
    AfterEvent,
    Compound,
};

enum class DMLEvent { Insert = 0x1, Delete = 0x2, Update = 0x4 };
using TDMLEvents = QFlags<DMLEvent>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TDMLEvents)

// The dictionary's words of the events; bit N of a set stands for word N.
const QStringList& DMLEventNames();
const QStringList& DatabaseEventNames();
const QStringList& DDLEventNames();
/// The words of the bits that are set.
QStringList EventNamesOf(int events, const QStringList& names);

/// The names of a stored REFERENCING clause; those that it lacks are empty.
struct TOraTriggerReferencesParser {
    explicit TOraTriggerReferencesParser(const QString& text);

    QString NewName;
    QString OldName;
    QString ParentName;
};

/// The details of a trigger of any kind.
class TOraTriggerPropertiesBase : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<bool> OrReplace{this, {.Copied = false}};
    Property<TriggerBaseObject> BaseObjectType{this};
    Property<QString> TableOwner{this, "TABLE_OWNER"}; ///< also the schema of a schema trigger
    Property<QString> TableName{this, "TABLE_NAME"};
    Property<QString> NestedTableColumn{this, "COLUMN_NAME"};
    Property<TriggerTiming> TriggerType{this};
    Property<QString> WhenClause{this, "WHEN_CLAUSE"};
    Property<QString> TriggerBody{this, "TRIGGER_BODY"};
    Property<TriggerAction> ActionType{this};
    Property<QString> OldName{this};
    Property<QString> NewName{this};
    Property<QString> ParentName{this};
    Property<TDMLEvents> DMLEvents{this};
    Property<int> DatabaseEvents{this};
    Property<int> DDLEvents{this};
    Property<QStringList> UpdateColumns{this};
    Property<TriggerStatus> Status{this};
    Property<QString> FollowsOwner{this, {.Column = "REFERENCED_TRIGGER_OWNER", .Copied = false}};
    Property<QString> FollowsName{this, {.Column = "REFERENCED_TRIGGER_NAME", .Copied = false}};

    // As the dictionary says them.
    Property<QString> TriggerTypeText{this, {.Column = "TRIGGER_TYPE", .Recorded = false, .Trimmed = true}};
    Property<QString> BaseObjectTypeText{this, {.Column = "BASE_OBJECT_TYPE", .Recorded = false, .Trimmed = true}};
    Property<QString> ActionTypeText{this, {.Column = "ACTION_TYPE", .Recorded = false, .Trimmed = true}};
    Property<QString> DMLEventText{this, {.Recorded = false}};
    Property<QString> SystemEventText{this, {.Recorded = false}};

    bool IsOnTableOrView() const;
    bool IsForEachRow() const;
    /// "BEFORE", "AFTER", "INSTEAD OF", or nothing.
    QString GetTimingWord() const;
    /// Such as "BEFORE INSERT OR UPDATE FOR EACH ROW"; empty for event and compound triggers.
    QString GetTimingText() const;

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
    TPropertySets GetSubItemBulkSQL() const override;
    void ProcessRow(const TOraRow& row) override;

private:
    TPropertySets BuildSets(const QString& condition, bool withColumns) const;
    void ReadEvents(const TOraRow& row);
    void ReadTriggerColumn(const TOraRow& row);
};

class TOraTriggerBase : public TOraItem<TOraTriggerPropertiesBase> {
public:
    static constexpr TOraItemKind Kind{.Caption = "TRIGGER",
                                       .Collection = CollectionKind::Triggers,
                                       .SupportsDependencies = true,
                                       .HasValidityStatus = true,
                                       .CanCompile = true,
                                       .IsSourceBased = true};
    using TOraItem::TOraItem;

    Property<bool> Enabled{this, Reported("TSTATUS")}; ///< as listed; the Status of the properties changes it

    /// Its table is taken to move with it.
    void SetNameSpace(const QString& nameSpace) override;
    void ClearModifications() override;
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

/// The triggers of one table or view.
class TOraTriggersBase : public TOraCollection<TOraTriggerBase> {
public:
    using TOraCollection::TOraCollection;

    /// The triggers in their order, but each after the one that it follows.
    std::vector<TOraTriggerBase*> InCreationOrder() const;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;
};

// What differs between the two follows from the parent.
using TOraTableTrigger = TOraTriggerBase;
using TOraViewTrigger = TOraTriggerBase;
using TOraTableTriggers = TOraTriggersBase;
using TOraViewTriggers = TOraTriggersBase;

class TOraDatabaseAndSchemaTrigger : public TOraTriggerBase {
public:
    static constexpr TOraItemKind Kind = [] {
        TOraItemKind kind = TOraTriggerBase::Kind;
        kind.Collection = CollectionKind::DatabaseTriggers;
        return kind;
    }();
    using TOraTriggerBase::TOraTriggerBase;
};

class TOraDatabaseAndSchemaTriggers : public TOraCollection<TOraDatabaseAndSchemaTrigger> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

class TOraTableAndViewTrigger : public TOraAllSubObject {
public:
    static constexpr TOraItemKind Kind = TOraTriggerBase::Kind;
    using TOraAllSubObject::TOraAllSubObject;

    Property<QString> BaseObjectTypeText{this, {.Column = "BASE_OBJECT_TYPE", .Recorded = false, .Trimmed = true}};
    Property<bool> Enabled{this, Reported("TSTATUS")};

    bool IsTableTrigger() const { return BaseObjectTypeText == u"TABLE"; }
    bool IsViewTrigger() const { return BaseObjectTypeText == u"VIEW"; }
    TOraTriggerBase* FindTriggerItem() { return static_cast<TOraTriggerBase*>(FindSubObjectItem()); }
    // Both throw when the trigger is of the other kind, or gone.
    TOraTableTrigger& GetTableTrigger() { return GetTriggerIf(IsTableTrigger()); }
    TOraViewTrigger& GetViewTrigger() { return GetTriggerIf(IsViewTrigger()); }

protected:
    CollectionKind GetHolderKind() const override
    {
        return IsViewTrigger() ? CollectionKind::Views : CollectionKind::Tables;
    }

private:
    TOraTriggerBase& GetTriggerIf(bool isOfKind);
};

/// The triggers of all tables and views of the database.
class TOraTableAndViewTriggers : public TOraCollection<TOraTableAndViewTrigger, TOraAllSubObjects> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
