#pragma once

// What the seven kinds of the scheduler share. They exist from release 10, and are read only with the DBA views.

#include "metadata/core/common_collections.h"

namespace quillon {

enum class SchedulerLogging { Off = 0, Runs = 1, Full = 2 };

constexpr TOraItemKind SchedulerKind(const char* caption, CollectionKind collection)
{
    return {.Caption = caption, .Collection = collection, .IsSchemaLevel = false, .HasComment = true};
}

/// A scheduler object. It is listed and found by its bare name, whoever owns it.
class TOraSchedulerItem : public TOraCollectionItemBase {
public:
    using TOraCollectionItemBase::TOraCollectionItemBase;

    /// Empty for job classes, windows and window groups.
    Property<QString> SchedulerOwner{this, Reported("OWNER")};

    /// The name by which DBMS_SCHEDULER knows the object.
    QString GetSchedulerName() const;
};

/// Builds the queries for one object and for all from a description of the views. Only what a kind's script can alter
/// is a recorded property.
class TOraSchedulerProperties : public TOraCatalogProperties {
public:
    using TOraCatalogProperties::TOraCatalogProperties;

    void ProcessRow(const TOraRow& row) override;

protected:
    struct TView {
        QString Name; ///< what follows DBA_SCHEDULER_
        QString Order{};
        TRowReader Read{};
        QString MoreColumns{};
        QString Condition = "1 = 1";
    };

    /// The object's own view first, then those of its parts.
    virtual std::vector<TView> Views() const = 0;
    virtual const char* NameColumn() const = 0;
    /// The condition for the rows of this object.
    QString OwnRows() const;
    /// The columns START_TEXT and END_TEXT, in the layout that the scripts read.
    static QString DateColumns(const char* mask);

    TPropertySets SingleSets() const override;
    TPropertySets BulkSets() const override;

private:
    TPropertySets Sets(const QString& condition, const QString& partsCondition) const;
};

/// The traits of a value that counts only while the object is created.
constexpr TPropertyTraits AtCreation(const char* column = nullptr)
{
    return {.Column = column, .Recorded = false};
}

/// The collection of one kind of the scheduler.
class TOraSchedulerItems : public TOraCollection<TOraSchedulerItem> {
public:
    using TOraCollection::TOraCollection;

    /// All names with their owners, or the bare names of one owner.
    QStringList GetSchedulerNames(const QString& owner = {});

protected:
    /// Lists a view, of which `name` is the name column. Nothing is listed where the scheduler cannot be read.
    TOraListQuery List(const char* view, const char* name, bool owned, const QString& condition = "1 = 1") const;
};

} // namespace quillon
