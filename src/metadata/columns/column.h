#pragma once

#include "metadata/core/collection.h"
#include "metadata/core/data_types.h"

namespace quillon {

/// A column known by its name, as the lists of indexes, constraints and clusters hold it.
class TOraColumnBase : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{
        .Caption = "COLUMN", .Collection = CollectionKind::Fields, .IsSchemaLevel = false};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<OraDataType> DataType{this}; ///< None for a user-defined type
};

/// A column of a table, view or cluster with its type. All of it is read with the list.
class TOraFieldBase : public TOraColumnBase {
public:
    using TOraColumnBase::TOraColumnBase;

    Property<QString> DataTypeName{this, "DATA_TYPE"};
    Property<bool> CharSemantics{this};
    Property<QString> TypeOwner{this, "DATA_TYPE_OWNER"};
    Property<int> Length{this, "DATA_LENGTH"}; ///< in characters for the character types
    Property<int> Scale{this, "DATA_SCALE"};
    Property<int> Precision{this, "DATA_PRECISION"};
    Property<QString> DefaultValue{this}; ///< or the expression of a virtual column; see SetDefaultValue()
    Property<bool> Nullable{this, "NULLABLE"};
    /// Whether the column alone forms such a key; read by TOraFieldsBase::LoadSingleColumnKeyFlags().
    Property<bool> Unique{this};
    Property<bool> PrimaryKey{this};
    Property<bool> UserDefinedType{this};
    Property<bool> Virtual{this, {.Column = "VIRTUAL_COLUMN", .Recorded = false}};
    Property<bool> DefaultOnNull{this, "DEFAULT_ON_NULL"};
    Property<bool> GeneratedAlways{this, "GENERATION_TYPE=ALWAYS"};
    Property<QString> IdentityOptions{this, "IDENTITY_OPTIONS"};
    Property<bool> Identity{this, "IDENTITY_COLUMN"};

    /// Ignores a difference of case outside quotes, and stores "NULL" for a default that is taken away.
    void SetDefaultValue(const QString& value);
    /// The type as DDL writes it.
    QString GetDataTypeText() const;
    /// Completes the declared properties from a row of the column query.
    virtual void ReadRow(const TOraRow& row);

protected:
    void ResetState() override;
};

/// The columns of one object, in their order.
class TOraColumnsBase : public TOraCollection<TOraColumnBase> {
public:
    using TOraCollection::TOraCollection;

    /// The names as they stand in the list, which is not loaded by asking.
    QStringList GetNames() const;
    QString GetQuotedNameList() const;
    /// Replaces the columns by new ones, one for each name in a text such as `ID, "Name"`.
    void LoadFromColumnList(const QString& text);

protected:
    // The list query delivers all there is to know.
    void IteratorDone() override { SetRefreshed(true); }
    void LoadItems() override { LoadNames(); }
};

/// The columns by which a table or materialized view lies in its cluster; the owner's properties fill the list.
class TOraSimpleClusterColumns : public TOraColumnsBase {
public:
    using TOraColumnsBase::TOraColumnsBase;

    /// The query for OWNER, TABLE_NAME and COLUMN_NAME in key order: of one table, or without a name of all.
    QString BuildKeyColumnsSQL(const QString& owner = {}, const QString& table = {}) const;
};

class TOraFieldsBase : public TOraCollection<TOraFieldBase, TOraColumnsBase> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override { return BuildFieldsSQL(ParentCondition()); }
    TOraListQuery BuildBulkLoadSQL() const override { return BuildFieldsSQL(SchemaFilter("AND COL.OWNER IN (%s) ")); }
    /// Sets Unique and PrimaryKey of the columns, with one query.
    void LoadSingleColumnKeyFlags();

protected:
    TOraListQuery BuildFieldsSQL(const QString& condition) const;
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;

private:
    friend class TOraFieldBase;

    QString ParentCondition() const;
    void ReloadField(TOraFieldBase& field);
};

/// Fills the column lists of many indexes or constraints from one query, whose parent columns name the list's owner.
/// `loading` is the collection that hears of the progress.
void LoadColumnLists(TOraCollectionBase& loading, const TOraListQuery& query,
                     const std::vector<TOraCollectionBase*>& lists);

} // namespace quillon
