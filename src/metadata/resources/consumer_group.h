/*
 * Describes a resource consumer group: its catalog attributes, runtime statistics, and the roles
 * and users who may switch to it. One private builder supplies the queries for single and bulk
 * loads, and the readers declared beside it fill the lists. The item's generator turns differences
 * in those lists into grants and revokes.
 */
#pragma once

#include "metadata/core/common_collections.h"

namespace quillon {

/// A user, or PUBLIC, who may switch to a consumer group.
struct TOraConsumerGroupUser {
    QString Name{};
    bool GrantOption = false;
    bool InitialGroup = false; ///< means nothing for PUBLIC
    // Takes the options into account too, so a changed grant option makes two entries for the same
    // user unequal.
    bool operator==(const TOraConsumerGroupUser&) const = default;
};

using TOraConsumerGroupUsers = QList<TOraConsumerGroupUser>;

class TOraConsumerGroupProperties : public TOraCatalogProperties {
public:
    using TOraCatalogProperties::TOraCatalogProperties;

    Property<QString> CpuMethod{this, Reported("CPU_METHOD")};
    Property<bool> Mandatory{this, Reported("MANDATORY")};
    Property<QStringList> Statistics{this, Reported(nullptr)}; ///< lines of the form COLUMN=value
    // Names only; the options that Users carries are not kept for roles.
    Property<QStringList> Roles{this};
    // The scripts compare it with its Original() to find who was added, changed or removed.
    Property<TOraConsumerGroupUsers> Users{this};

    void ProcessRow(const TOraRow& row) override;

protected:
    TPropertySets SingleSets() const override;
    TPropertySets BulkSets() const override;

private:
    QStringList StatisticsColumns() const;
    // True restricts each query to this item's name, false reads every group.
    TPropertySets Sets(bool single) const;
    void ReadStatistics(const TOraRow& row);
    void ReadGrantee(const TOraRow& row);
};

class TOraConsumerGroup : public TOraItem<TOraConsumerGroupProperties> {
public:
    // A consumer group belongs to the database and has no owner, so its name alone identifies it.
    static constexpr TOraItemKind Kind{.Caption = "CONSUMER GROUP",
                                       .Collection = CollectionKind::ConsumerGroups,
                                       .IsSchemaLevel = false,
                                       .HasComment = true};
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraConsumerGroups : public TOraCatalogCollection<TOraObjectsOfType<TOraConsumerGroup>> {
public:
    using TOraCatalogCollection::TOraCatalogCollection;
};

} // namespace quillon
