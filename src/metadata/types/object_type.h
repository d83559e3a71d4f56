/*
 * Ties each kind of type to the way its details are read. An object type gets its text through
 * TOraSourceProperties and its attributes from a sub-collection that queries by the type's owner
 * and name. A body has source but no attributes, and the remaining types stop at what their list
 * query returns.
 */
#pragma once

// Object types with their attributes and bodies, and the types that are neither objects nor collections.

#include "metadata/units/routine.h"

namespace quillon {

/// An attribute of an object type. Its details come with the list.
class TOraObjectTypeAttribute : public TOraCollectionItemBase {
public:
    // Not a schema object: an attribute is found through its type, whose owner and name go into
    // the query.
    static constexpr TOraItemKind Kind{.IsSchemaLevel = false};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<int> Length{this, Reported("LENGTH")};
    Property<int> Precision{this, Reported("PRECISION")};
    Property<int> Scale{this, Reported("SCALE")};
    Property<bool> Inherited{this, Reported("INHERITED")};
    Property<QString> AttrTypeName{this, Reported("ATTR_TYPE_NAME")};
};

class TOraObjectTypeAttributes : public TOraCollection<TOraObjectTypeAttribute> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

class TOraObjectTypeProperties : public TOraSourceProperties {
public:
    using TOraSourceProperties::TOraSourceProperties;

    Property<QString> OID{this, {.Recorded = false}};

    // Takes the inherited source query, but accepts that it returns no rows.
    TPropertySets GetPropertySetSQL() const override;
};

class TOraObjectType : public TOraItem<TOraObjectTypeProperties> {
public:
    // Spelled out instead of built by ProgramUnitKind, which would also set IsSourceBased; here
    // that flag keeps its default. UNDER, the right to derive subtypes, joins the two routine
    // privileges.
    static constexpr TOraItemKind Kind{.Caption = "TYPE",
                                       .Collection = CollectionKind::ObjectTypes,
                                       .Privileges = RoutinePrivileges | TOraPrivileges{Privilege::Under},
                                       .SupportsDependencies = true,
                                       .HasValidityStatus = true,
                                       .CanCompile = true};
    using TOraItem::TOraItem;

    // Goes through Loaded(), so code that needs the attributes should call this and not use
    // m_attributes directly.
    TOraObjectTypeAttributes& GetAttributes() { return m_attributes.Loaded(); }
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    SubItems<TOraObjectTypeAttributes> m_attributes{this};
};

class TOraObjectTypes : public TOraCollection<TOraObjectType> {
public:
    using TOraCollection::TOraCollection;

    // Needs its own query because the type code decides membership: collection types are
    // dictionary objects of type TYPE as well.
    TOraListQuery BuildLoadSQL() const override;
};

using TOraTypeBodyProperties = TOraSourceProperties;

class TOraObjectTypeBody : public TOraItem<TOraTypeBodyProperties> {
public:
    // No privileges are passed, so the set is empty; Oracle grants rights on the type, not on its
    // body.
    static constexpr TOraItemKind Kind = ProgramUnitKind("TYPE BODY", CollectionKind::ObjectTypeBodies);
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraObjectTypeBodies : public TOraObjectsOfType<TOraObjectTypeBody> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

/// A type that is neither an object nor a collection. It has only a name, and no DDL.
class TOraType : public TOraCollectionItemBase {
public:
    // Names no collection and sets none of the flags for dependencies or compilation.
    static constexpr TOraItemKind Kind{.Caption = "TYPE", .HasValidityStatus = true};
    using TOraCollectionItemBase::TOraCollectionItemBase;
};

class TOraTypes : public TOraCollection<TOraType> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
