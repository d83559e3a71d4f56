#pragma once

// The jobs of DBMS_JOB; those of the scheduler are in scheduler/.

#include "metadata/core/collection.h"

namespace quillon {

class TOraJobProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<bool> NoParse{this, {.Recorded = false}};
    Property<QString> PrivUser{this, Reported("PRIV_USER")};
    Property<QString> SchemaUser{this, Reported("SCHEMA_USER")};
    Property<QString> Interval{this, "INTERVAL"}; ///< "null" for a job that runs once
    Property<int> Failures{this, Reported("FAILURES")};

    TPropertySets GetPropertySetSQL() const override;
    void AfterLoad() override { NoParse = true; }
};

/// A job, named by its number.
class TOraJob : public TOraItem<TOraJobProperties> {
public:
    static constexpr TOraItemKind Kind{.Caption = "JOB", .IsSchemaLevel = false};
    static constexpr int RunChange = 100002;
    using TOraItem::TOraItem;

    Property<QString> Status{this, Reported("STATUS")}; ///< "Broken", "Schedule", "Pending" or "Running"
    Property<QString> LogUser{this, Reported("LOG_USER")};
    Property<QString> What{this, "WHAT"};
    Property<bool> Broken{this, "BROKEN"};
    Property<QString> ThisDate{this, Reported("THIS_DATE")};
    Property<QDateTime> NextDate{this, "NEXT_TIME"};
    Property<QString> LastDate{this, Reported("LAST_DATE")};

    /// Makes the next apply run the job, and do nothing else.
    void RunNow() { RegisterChange(Change::Alter, RunChange); }
    QString GetNextDateText() const { return NextDate->toString("dd/MM/yyyy HH:mm:ss"); }
    QString GetThisDateText() const { return ThisDate->isEmpty() ? "N/A" : *ThisDate; }
    QString GetLastDateText() const { return LastDate->isEmpty() ? "N/A" : *LastDate; }
    QString GetBrokenText() const { return Broken ? "True" : "False"; }

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraJobs : public TOraCollection<TOraJob> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;

protected:
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;
};

} // namespace quillon
