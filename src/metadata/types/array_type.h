/*
 * Models Oracle's two collection types, the varying array and the nested table, on top of the
 * generic collection classes. One class holds the facts about a type's elements, a second says
 * which of the two forms the type has and supplies its DDL generator, and a third lists the types.
 * The element facts have a single and a bulk query, so a column that one of them gains is needed
 * in the other as well.
 */
#pragma once

#include "metadata/core/collection.h"

namespace quillon {

enum class ArrayTypeKind { VaryingArray = 0, NestedTable = 1 };
// Oracle takes VARRAY and VARYING ARRAY as the same declaration, so this choice is one of
// spelling.
enum class ArrayWord { Varray = 0, VaryingArray = 1 };

class TOraArrayTypeProperties : public TOraCollectionItemPropertiesBase {
public:
    using TOraCollectionItemPropertiesBase::TOraCollectionItemPropertiesBase;

    Property<QString> OID{this, {.Recorded = false}};
    bool ReplaceExisting = false;
    Property<QString> ElemTypeOwner{this, "ELEM_TYPE_OWNER"}; ///< empty for a built-in type
    Property<QString> ElemTypeName{this, "ELEM_TYPE_NAME"};
    Property<ArrayWord> ArrayKind{this};
    // Text, so that it can be empty, as for a nested table, which has no limit.
    Property<QString> UpperBound{this, "UPPER_BOUND"};
    Property<QString> Length{this, "LENGTH"};
    Property<QString> Scale{this, "SCALE"};
    Property<QString> Precision{this, "PRECISION"};
    Property<bool> IsRef{this, "ELEM_TYPE_MOD=REF"};

    /// The element type as the definition writes it.
    QString GetElementTypeText() const;

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
};

/// A varying array or a nested table type.
class TOraArrayType : public TOraItem<TOraArrayTypeProperties> {
public:
    // CollectionKind needs its namespace here, because the member of that name below hides the
    // enum inside this class.
    static constexpr TOraItemKind Kind{.Caption = "TYPE",
                                       .Collection = quillon::CollectionKind::ArrayTypes,
                                       .Privileges = {Privilege::Execute, Privilege::Debug},
                                       .SupportsDependencies = true,
                                       .HasValidityStatus = true,
                                       .CanCompile = true};
    using TOraItem::TOraItem;

    Property<ArrayTypeKind> CollectionKind{this};

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraArrayTypes : public TOraCollection<TOraArrayType> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;

protected:
    void IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row) override;
};

} // namespace quillon
