#pragma once

#include "metadata/columns/column.h"
#include "metadata/physical/physical_attributes.h"

namespace quillon {

enum class ConstraintKind : quint8 {
    Unknown = 0,
    Check = 1, ///< also the NOT NULL of a column
    PrimaryKey = 2,
    Unique = 3,
    ForeignKey = 4,
    CheckOption = 5,
    ReadOnly = 6,
};

enum class OnDelete : quint8 { NoAction = 0, SetNull = 1, Cascade = 2 };

/// The details of a constraint, with those of the index that enforces it.
class TOraConstraintProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<ConstraintKind> ConstraintType{this};
    Property<QString> ConstraintTypeCode{this, "CONSTRAINT_TYPE"};
    Property<QString> TableName{this, "TABLE_NAME"};
    Property<QString> SearchCondition{this, "SEARCH_CONDITION"};
    Property<QString> ReferencedOwner{this, "R_OWNER"};
    Property<QString> ReferencedConstraintName{this, "R_CONSTRAINT_NAME"};
    Property<QString> ReferencedTableName{this, "R_TABLE_NAME"};
    Property<OnDelete> DeleteRule{this};
    Property<bool> Enabled{this, "STATUS=ENABLED"};
    Property<bool> Deferrable{this, "DEFERRABLE=DEFERRABLE"};
    Property<bool> Deferred{this, "DEFERRED=DEFERRED"};
    Property<bool> Validated{this, "VALIDATED=VALIDATED"};
    Property<bool> GeneratedName{this, "GENERATED=GENERATED NAME"}; ///< DDL leaves the name to the server
    Property<bool> Bad{this, "BAD=BAD"};
    Property<bool> Rely{this, "RELY=RELY"};
    Property<QDateTime> LastChange{this, "LAST_CHANGE"};
    Property<QString> IndexOwner{this, "INDEX_OWNER"};
    Property<QString> IndexName{this, "INDEX_NAME"};
    Property<QString> IndexTablespace{this, "INDEX_TABLESPACE_NAME"};
    TOraPhysicalAttributes PhysicalAttributes{this};
    TOraParallelParameters ParallelParameters{this};
    Property<bool> Invalid{this, {.Column = "INVALID=INVALID", .Recorded = false}};
    Property<bool> ViewRelated{this, "VIEW_RELATED=DEPEND ON VIEW"};
    Property<QString> PctThreshold{this, "PCT_THRESHOLD"};
    Property<bool> IndexCompression{this, "COMPRESSION"};
    /// Receives the rows that violate the constraint when it is enabled.
    Property<QString> ExceptionsTable{this};
    Property<QString> ExceptionsTableOwner{this};
    /// Set once a statement or the definition of the parent holds its clause; false again after each load.
    bool Scripted = false;

    static ConstraintKind ConstraintTypeFromCode(const QString& code);
    /// Whether a name looks like one that a server or a tool made up.
    static bool HasGeneratedNamePattern(const QString& name);

    /// A primary or unique key.
    bool IsKey() const;
    bool IsNotNullCheck() const { return FindNotNullColumn() != nullptr; }
    /// The table column of which the condition says no more than IS NOT NULL; null for any other constraint.
    TOraFieldBase* FindNotNullColumn() const;

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
    TPropertySets GetSubItemBulkSQL() const override;
    void ProcessRow(const TOraRow& row) override;

private:
    TPropertySets BuildSets(const QString& condition) const;
};

using TOraConstraintField = TOraColumnBase;
using TOraConstraintReferencedField = TOraColumnBase;

/// The columns of a constraint, in key order.
class TOraConstraintFields : public TOraColumnsBase {
public:
    using TOraColumnsBase::TOraColumnsBase;

    static bool IsHiddenSystemColumn(const QString& name);
    /// Appends a new column; a hidden system column is flagged as a system object at once.
    TOraConstraintField& AddColumn(const QString& name, const QString& owner = {});

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;

protected:
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;
    void IteratorDone() override;
};

/// The columns of the key that a foreign key refers to.
class TOraConstraintReferencedFields : public TOraColumnsBase {
public:
    using TOraColumnsBase::TOraColumnsBase;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;
};

/// A constraint of a table or view.
class TOraConstraintBase : public TOraItem<TOraConstraintProperties> {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "CONSTRAINT", .Collection = CollectionKind::Keys, .RefreshInterval = std::chrono::seconds(2)};
    using TOraItem::TOraItem;

    // Both are loaded on first use.
    TOraConstraintFields& GetFields() { return m_fields.Loaded(); }
    TOraConstraintReferencedFields& GetReferencedFields() { return m_referencedFields.Loaded(); }

    ConstraintKind GetConstraintType() { return GetProperties().ConstraintType; }
    /// The clause inside the CREATE of the table or view; empty for one that does not stand there.
    QString GetClauseText();

    /// Takes its index along, and a reference into the schema that it leaves.
    void SetNameSpace(const QString& nameSpace) override;
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

    // Which parts of the state its statements write.
    bool IncludeRely = false;
    bool IncludeDeferrable = true;
    bool IncludeValidate = true;
    bool IncludeEnable = true;
    bool IncludeExceptions = true;

private:
    friend class TOraConstraintsBase;

    SubItems<TOraConstraintFields> m_fields{this};
    SubItems<TOraConstraintReferencedFields> m_referencedFields{this};
};

/// The constraints of one table or view, of all kinds.
class TOraConstraintsBase : public TOraCollection<TOraConstraintBase> {
public:
    using TOraCollection::TOraCollection;

    /// Whether a collection code stands for constraints of some kind.
    static bool HoldsKind(CollectionKind kind);
    /// The last stage of the full load of tables or views: the columns of all their constraints, in two queries.
    static void LoadAllColumns(TOraCollectionBase& parents);

    TOraConstraintBase* FindPrimaryKey() const;
    int IndexOfPrimaryKey() const;

    TOraListQuery BuildLoadSQL() const override;
    TOraListQuery BuildBulkLoadSQL() const override;
};

// What differs between the two follows from the parent.
using TOraTableConstraint = TOraConstraintBase;
using TOraViewConstraint = TOraConstraintBase;
using TOraTableConstraints = TOraConstraintsBase;
using TOraViewConstraints = TOraConstraintsBase;

} // namespace quillon
