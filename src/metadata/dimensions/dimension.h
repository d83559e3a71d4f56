#pragma once

#include "metadata/core/common_collections.h"
#include "metadata/core/replaceable_part.h"

namespace quillon {

/// The details of a level or hierarchy, which are read by the same queries for one part, one dimension or all.
class TOraDimPartProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    TPropertySets GetPropertySetSQL() const final;
    TPropertySets GetBulkPropertySetSQL() const final;
    TPropertySets GetSubItemBulkSQL() const final { return Sets("1 = 1"); }

protected:
    struct TView {
        const char* Name;
        const char* Order;
        TRowReader Read;
    };
    virtual const char* NameColumn() const = 0;
    virtual std::vector<TView> Views() const = 0;

private:
    TPropertySets Sets(const QString& condition) const;
};

class TOraDimLevelProperties : public TOraDimPartProperties {
public:
    using TOraDimPartProperties::TOraDimPartProperties;

    Property<QStringList> KeyColumns{this};
    Property<QStringList> AttributeColumns{this};

protected:
    const char* NameColumn() const override { return "LEVEL_NAME"; }
    std::vector<TView> Views() const override;

private:
    void ReadKey(const TOraRow& row) { KeyColumns = *KeyColumns + QStringList{row["COLUMN_NAME"]}; }
    void ReadAttribute(const TOraRow& row) { AttributeColumns = *AttributeColumns + QStringList{row["COLUMN_NAME"]}; }
};

class TOraDimLevel : public TOraItem<TOraDimLevelProperties, TOraReplaceablePart> {
public:
    using TOraItem::TOraItem;

    Property<bool> Cascade{this, {.Recorded = false}}; ///< for its drop
    Property<QString> TableName{this, "DETAILOBJ_NAME"};
    Property<QString> TableOwner{this, "DETAILOBJ_OWNER"};

    QString GetLevelClause();
    /// Empty for a level without attribute columns.
    QString GetAttributeClause();
    /// The level's table, with its owner where that is not the dimension's, as the columns of the level, its
    /// attributes and the join keys that refer to it are qualified.
    QString TableReference() const;

protected:
    QString GetAddClause() override;
    QString GetDropClause() override;
};

class TOraDimLevels : public TOraCollection<TOraDimLevel> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;
};

/// The columns by which the child of a level refers to it.
struct TOraDimJoin {
    QString LevelName{};
    QStringList Columns{};
    bool operator==(const TOraDimJoin&) const = default;
};

class TOraDimHierarchyProperties : public TOraDimPartProperties {
public:
    using TOraDimPartProperties::TOraDimPartProperties;

    Property<QStringList> ChildLevels{this};  ///< from the lowest up
    Property<QStringList> ParentLevels{this}; ///< the parent of each
    Property<QList<TOraDimJoin>> Joins{this};

protected:
    const char* NameColumn() const override { return "HIERARCHY_NAME"; }
    std::vector<TView> Views() const override;

private:
    void ReadChildOf(const TOraRow& row);
    void ReadJoinKey(const TOraRow& row);
};

class TOraDimHierarchy : public TOraItem<TOraDimHierarchyProperties, TOraReplaceablePart> {
public:
    using TOraItem::TOraItem;

    QString GetHierarchyClause();

protected:
    QString GetAddClause() override { return GetHierarchyClause(); }
    QString GetDropClause() override;
};

class TOraDimHierarchies : public TOraCollection<TOraDimHierarchy> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;
};

class TOraDimension : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{.Caption = "DIMENSION",
                                       .Collection = CollectionKind::Dimensions,
                                       .SupportsDependencies = true,
                                       .CanCompile = true,
                                       .AltersSubItems = true};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    TOraDimLevels& GetLevels() { return m_levels.Loaded(); }
    TOraDimHierarchies& GetHierarchies() { return m_hierarchies.Loaded(); }
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    SubItems<TOraDimLevels> m_levels{this};
    SubItems<TOraDimHierarchies> m_hierarchies{this};
};

class TOraDimensions : public TOraCatalogCollection<TOraObjectsOfType<TOraDimension>> {
public:
    using TOraCatalogCollection::TOraCatalogCollection;
};

} // namespace quillon
