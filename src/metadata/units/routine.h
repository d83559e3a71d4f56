/*
 * Gives procedures and functions a common base that owns the arguments, and describes what a
 * compiled unit can do. TOraItem joins that base to the properties of each kind: source and code
 * roles for both, and a return type for functions. Package and type headers build on the kind
 * helper, the privileges and the property classes here, so a change to them reaches beyond
 * stand-alone routines.
 */
#pragma once

// Stand-alone procedures and functions, and their arguments.

#include "metadata/core/common_collections.h"
#include "metadata/units/source_unit.h"

namespace quillon {

/// A top-level argument as the dictionary describes it. A function's return value is one without a name.
class TOraArgumentBase : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{.IsSchemaLevel = false};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    // Empty for the arguments of a stand-alone routine; the bulk query selects by exactly that.
    Property<QString> PackageName{this, Reported("PACKAGE_NAME")};
    Property<QString> Overload{this, Reported("OVERLOAD")};
    Property<QString> ArgumentName{this, Reported("ARGUMENT_NAME")};
    // Numeric columns such as this one are kept as text, so a null can stay empty and distinct
    // from 0.
    Property<QString> Position{this, Reported("POSITION")};
    Property<QString> DataLevel{this, Reported("DATA_LEVEL")};
    Property<QString> DataType{this, Reported("DATA_TYPE")};
    Property<QString> DefaultValue{this, Reported("DEFAULT_VALUE")};
    Property<QString> DefaultLength{this, Reported("DEFAULT_LENGTH")};
    Property<QString> InOut{this, Reported("IN_OUT")};
    Property<QString> DataLength{this, Reported("DATA_LENGTH")};
    Property<QString> DataPrecision{this, Reported("DATA_PRECISION")};
    Property<QString> DataScale{this, Reported("DATA_SCALE")};
    Property<QString> Radix{this, Reported("RADIX")};
    Property<QString> CharacterSetName{this, Reported("CHARACTER_SET_NAME")};
    Property<QString> TypeOwner{this, Reported("TYPE_OWNER")};
    Property<QString> TypeName{this, Reported("TYPE_NAME")};
    Property<QString> TypeSubname{this, Reported("TYPE_SUBNAME")};
    Property<QString> TypeLink{this, Reported("TYPE_LINK")};
    Property<QString> PlsType{this, Reported("PLS_TYPE")};
    // This and CharUsed are selected from Oracle 9i on; an older server supplies no value for
    // them.
    Property<QString> CharLength{this, Reported("CHAR_LENGTH")};
    Property<QString> CharUsed{this, Reported("CHAR_USED")};

    // Mode and type with one blank between them, or just the one that is present.
    QString GetModeAndTypeText() const;
};

class TOraArgumentsBase : public TOraCollection<TOraArgumentBase> {
public:
    using TOraCollection::TOraCollection;

    // Selects by the object ID of the parent routine and yields an empty query while that ID is
    // unknown.
    TOraListQuery BuildLoadSQL() const override;
    // Covers the stand-alone routines of the filtered schemas in one query, ordered by owner and
    // routine.
    TOraListQuery BuildBulkLoadSQL() const override;

private:
    // Both loads go through this, so they select the same columns; the conditions may carry an
    // ORDER BY, since they end the statement.
    TOraListQuery Query(const QString& conditions) const;
};

using TOraProcedureArgument = TOraArgumentBase;
using TOraProcedureArguments = TOraArgumentsBase;
using TOraFunctionArgument = TOraArgumentBase;
using TOraFunctionArguments = TOraArgumentsBase;

/// A procedure or a function.
class TOraRoutine : public TOraCollectionItemBase {
public:
    using TOraCollectionItemBase::TOraCollectionItemBase;

    TOraArgumentsBase& GetArguments() { return m_arguments.Loaded(); }
    /// One argument to a line, with its mode, type and default.
    QString GetArgumentsText();
    // The names alone, separated by commas, in the order of the loaded list.
    QString GetArgumentNamesText();
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    // Its parent is this routine, whose object ID the argument query needs.
    SubItems<TOraArgumentsBase> m_arguments{this};
};

/// The facts of a kind whose objects are compiled from their stored source.
constexpr TOraItemKind ProgramUnitKind(const char* caption, CollectionKind collection, TOraPrivileges privileges = {})
{
    // Sets the same flags for packages, routines and bodies, so that they differ in caption,
    // collection and privileges. Being constexpr, it can initialise the static Kind members.
    return {.Caption = caption,
            .Collection = collection,
            .Privileges = privileges,
            .SupportsDependencies = true,
            .HasValidityStatus = true,
            .CanCompile = true,
            .IsSourceBased = true};
}

// Also used for packages, and extended with UNDER for object types.
inline constexpr TOraPrivileges RoutinePrivileges{Privilege::Execute, Privilege::Debug};

using TOraProcedureProperties = TOraRoutineProperties;

// TOraRoutine as second argument supplies the arguments and the script generator; the class itself
// adds its Kind.
class TOraProcedure : public TOraItem<TOraProcedureProperties, TOraRoutine> {
public:
    static constexpr TOraItemKind Kind = ProgramUnitKind("PROCEDURE", CollectionKind::Procedures, RoutinePrivileges);
    using TOraItem::TOraItem;
};

class TOraFunctionProperties : public TOraRoutineProperties {
public:
    using TOraRoutineProperties::TOraRoutineProperties;

    // Filled from the return value row of the arguments view, not from the source text, so it
    // needs the extra property set of the two overrides below.
    Property<QString> ReturnType{this, Reported("DATA_TYPE")};

    TPropertySets GetPropertySetSQL() const override;
    TPropertySets GetBulkPropertySetSQL() const override;
};

class TOraFunction : public TOraItem<TOraFunctionProperties, TOraRoutine> {
public:
    static constexpr TOraItemKind Kind = ProgramUnitKind("FUNCTION", CollectionKind::Functions, RoutinePrivileges);
    using TOraItem::TOraItem;
};

// Inherits its list query, as the object type alone identifies a procedure.
class TOraProcedures : public TOraObjectsOfType<TOraProcedure> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

class TOraFunctions : public TOraObjectsOfType<TOraFunction> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

} // namespace quillon
