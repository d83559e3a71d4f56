#pragma once

#include "metadata/constraints/constraint.h"
#include "metadata/indexes/index.h"
#include "metadata/tables/table_properties.h"
#include "metadata/triggers/trigger.h"

namespace quillon {

class TOraTable;

class TOraTableField : public TOraFieldBase {
public:
    using TOraFieldBase::TOraFieldBase;

    /// Before release 12, setting it makes the DDL add a sequence and a trigger. From then on it is read: the column
    /// takes its values from a sequence.
    Property<bool> AutoIncrement{this, {.Recorded = false}};

    TOraTable& GetTable() const;
    /// The column's clause in CREATE TABLE.
    QString GetDefinitionText();
    /// The script of the sequence and the trigger behind AutoIncrement.
    QString GetAutoIncrementScript() const;

    void ReadRow(const TOraRow& row) override;
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraTableFields : public TOraCollection<TOraTableField, TOraFieldsBase> {
public:
    using TOraCollection::TOraCollection;

    TOraTable& GetTable() const;
    QString GetDefinitionsText() const;
};

enum class TableStructure : quint8 { Heap = 0, IndexOrganized = 1, External = 2, Clustered = 3, Temporary = 4 };

/// What the list of tables tells of one.
struct TTableKind {
    TableStructure Structure = TableStructure::Heap;
    bool Partitioned = false;
    bool ObjectTable = false;
    bool Nested = false;

    bool operator==(const TTableKind&) const = default;
};

class TOraTable : public TOraItem<TOraTableProperties> {
public:
    static constexpr TOraItemKind Kind{.Caption = "TABLE",
                                       .Collection = CollectionKind::Tables,
                                       .Privileges = {Privilege::Alter, Privilege::Delete, Privilege::Debug,
                                                      Privilege::Flashback, Privilege::Index, Privilege::Insert,
                                                      Privilege::OnCommitRefresh, Privilege::QueryRewrite,
                                                      Privilege::References, Privilege::Select, Privilege::Update},
                                       .SupportsDependencies = true,
                                       .HasComment = true,
                                       .AltersSubItems = true,
                                       .RefreshInterval = std::chrono::seconds(2)};
    using TOraItem::TOraItem;

    TTableKind TableKind;
    TOraDropTableParameters DropParameters;

    // Each is loaded in full on first use; GetSubCollection() gives one as it is.
    TOraTableFields& GetFields() { return m_fields.Loaded(); }
    TOraIndexes& GetIndexes() { return m_indexes.Loaded(); }
    TOraTableConstraints& GetConstraints() { return m_constraints.Loaded(); }
    TOraTableTriggers& GetTriggers() { return m_triggers.Loaded(); }
    TOraCollectionBase* GetSubCollection(CollectionKind kind) override;

    TOraTableField* FindField(const QString& name) { return m_fields.Get().FindItem(name); }
    /// The first constraint, of one kind if that is given, whose only column this is.
    TOraTableConstraint* FindSingleColumnConstraint(const QString& columnName, std::optional<ConstraintKind> kind = {});

    void Assign(TMetaNamedItem& source) override;
    /// The indexes, triggers and self-references of a table that is still to be created follow its name.
    void SetName(const QString& name) override;
    /// Takes along its sub-objects, and what it refers to in the schema that it leaves.
    void SetNameSpace(const QString& nameSpace) override;
    void ClearModifications() override;
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    SubItems<TOraTableFields> m_fields{this};
    SubItems<TOraIndexes> m_indexes{this};
    SubItems<TOraTableConstraints> m_constraints{this};
    SubItems<TOraTableTriggers> m_triggers{this};
};

class TOraTables : public TOraCollection<TOraTable> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;

protected:
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;
    void LoadItems() override;
    std::chrono::milliseconds GetRefreshInterval() const override { return std::chrono::seconds(30); }
};

} // namespace quillon
