/*
 * Arranges a package as a tree: the package owns a list of procedures and a list of functions, an
 * entry of either owns its arguments, and the getters reach the lower levels through Loaded().
 * Both lists share TOraPackageEntries, whose query tells them apart by the collection kind of
 * their items. The script and the code roles work on the properties, which are those of a
 * stand-alone routine plus two name lists.
 */
#pragma once

// Packages, their bodies, and the subprograms that a package declares.

#include "metadata/units/routine.h"

namespace quillon {

class TOraEntriesArgument : public TOraCollectionItemBase {
public:
    static constexpr TOraItemKind Kind{.IsSchemaLevel = false};
    using TOraCollectionItemBase::TOraCollectionItemBase;

    // Comes from a column that the query computes from IN_OUT, not from one of the dictionary.
    Property<bool> IsOut{this, Reported("OUT_ARG")};
    Property<QString> DataType{this, Reported("DATA_TYPE")};
    Property<int> DataLength{this, Reported("DATA_LENGTH")};
    Property<int> DataPrecision{this, Reported("DATA_PRECISION")};
    Property<int> DataScale{this, Reported("DATA_SCALE")};
    Property<QString> DefaultValue{this, Reported("DEFAULT_VALUE")};
};

/// The named arguments of one subprogram of a package.
class TOraEntriesArguments : public TOraCollection<TOraEntriesArgument> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

/// One overload of a procedure or function of a package.
class TOraPackageEntry : public TOraCollectionItemBase {
public:
    // Must equal the number that the entries query puts in place of a null overload; the arguments
    // query turns it back into a test for null.
    static constexpr int NotOverloaded = -1;
    using TOraCollectionItemBase::TOraCollectionItemBase;

    Property<int> Overload{this, Reported("OVERLOAD"), NotOverloaded};

    TOraEntriesArguments& GetArguments() { return m_arguments.Loaded(); }

private:
    // Has this entry as parent, which supplies the subprogram name and overload for the query.
    SubItems<TOraEntriesArguments> m_arguments{this};
};

// Adds no behaviour, but its Kind matters: any collection other than PackageFunctions makes the
// entries query look for a lowest position of 1.
class TOraPackageProcedure : public TOraPackageEntry {
public:
    static constexpr TOraItemKind Kind{.Caption = "PROCEDURE", .Collection = CollectionKind::PackageProcedures};
    using TOraPackageEntry::TOraPackageEntry;
};

class TOraPackageFunction : public TOraPackageEntry {
public:
    static constexpr TOraItemKind Kind{.Caption = "FUNCTION", .Collection = CollectionKind::PackageFunctions};
    using TOraPackageEntry::TOraPackageEntry;
};

// Shared base of the two lists below. An entry is identified by name and overload together, since
// the name alone may occur several times.
class TOraPackageEntries : public TOraCollection<TOraPackageEntry> {
public:
    using TOraCollection::TOraCollection;

    // Pass NotOverloaded for a subprogram that has a single version.
    TOraPackageEntry* FindOverload(const QString& name, int overload);
    TOraListQuery BuildLoadSQL() const override;
    /// Copies nothing: the subprograms follow from the source.
    void Assign(TMetaNamedItemCollection&) override {}

protected:
    // Empties the list before reading it again, instead of matching rows to known entries by name.
    void LoadNames() override;
};

// The second template argument puts TOraPackageEntries underneath, so this list inherits its query
// and overload search while holding procedures.
class TOraPackageProcedures : public TOraCollection<TOraPackageProcedure, TOraPackageEntries> {
public:
    using TOraCollection::TOraCollection;
};

class TOraPackageFunctions : public TOraCollection<TOraPackageFunction, TOraPackageEntries> {
public:
    using TOraCollection::TOraCollection;
};

class TOraPackageProperties : public TOraRoutineProperties {
public:
    using TOraRoutineProperties::TOraRoutineProperties;

    // A single load fills these; a bulk load does not.
    QStringList UnnamedArgumentRoutines; ///< functions, and procedures without arguments
    // Subprograms with at least one named argument. A function with arguments is in this list and
    // in the one above.
    QStringList NamedArgumentRoutines;

    TPropertySets GetPropertySetSQL() const override;

private:
    // Called per row of the query that GetPropertySetSQL adds; it appends and does not look for
    // duplicates.
    void ReadRoutine(const TOraRow& row);
};

class TOraPackage : public TOraItem<TOraPackageProperties> {
public:
    static constexpr TOraItemKind Kind = ProgramUnitKind("PACKAGE", CollectionKind::Packages, RoutinePrivileges);
    using TOraItem::TOraItem;

    // Procedures and functions are separate sub-collections, each with its own query, so using one
    // does not touch the other.
    TOraPackageProcedures& GetProcedures() { return m_procedures.Loaded(); }
    TOraPackageFunctions& GetFunctions() { return m_functions.Loaded(); }
    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;

private:
    SubItems<TOraPackageProcedures> m_procedures{this};
    SubItems<TOraPackageFunctions> m_functions{this};
};

class TOraPackages : public TOraObjectsOfType<TOraPackage> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

using TOraPackageBodyProperties = TOraSourceProperties;

class TOraPackageBody : public TOraItem<TOraPackageBodyProperties> {
public:
    // Leaves the privileges empty, because in Oracle they are granted on the package.
    static constexpr TOraItemKind Kind = ProgramUnitKind("PACKAGE BODY", CollectionKind::PackageBodies);
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraPackageBodies : public TOraObjectsOfType<TOraPackageBody> {
public:
    using TOraObjectsOfType::TOraObjectsOfType;
};

} // namespace quillon
