/*
 * Loads packages, the subprograms they declare and the arguments of those, and writes package
 * scripts. ALL_ARGUMENTS is the source for the subprograms: grouped by name and overload it gives
 * the entries, and filtered by one entry it gives that entry's arguments. The overload number
 * links the two steps, with -1 for a subprogram that is not overloaded. The package text itself
 * comes through the inherited source queries.
 */
#include "metadata/units/package.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registrations[] = {RegisterKind<TOraPackages>(), RegisterKind<TOraPackageBodies>()};

class TOraPackageScript : public TOraRoutineScript {
public:
    using TOraRoutineScript::TOraRoutineScript;

protected:
    // Dropping a package in Oracle drops its body too, so one statement is enough.
    void GenerateDrop() override { Line("DROP PACKAGE  %s", GetQualifiedName()); }
};

} // namespace

TOraListQuery TOraEntriesArguments::BuildLoadSQL() const
{
    // The cast requires that this collection hangs below a TOraPackageEntry; the package is one
    // level further up.
    const auto& entry = static_cast<const TOraPackageEntry&>(*GetParent());
    const int overload = entry.Overload;
    // IN/OUT contains OUT, so out_arg is Y; a plain IN gives N. The last test leaves out a
    // function's return value, which has no argument name. Overload 2 becomes "= 2", while -1
    // becomes "is null", as the dictionary holds no -1.
    return {.SQL = FormatSQL("SELECT object_name, argument_name, POSITION, "
                             "DECODE (INSTR (in_out, 'OUT'), 0, 'N', 'Y') out_arg, data_type, data_length, "
                             "data_precision, data_scale, default_value FROM all_arguments WHERE (object_name = '%s') "
                             "AND (package_name = '%s') AND (owner = '%s') AND (overload %s) "
                             "AND data_type IS NOT NULL AND argument_name is not null ORDER BY SEQUENCE",
                             ParentName(), entry.GetParent()->GetOriginalName(), ParentOwner(),
                             overload == TOraPackageEntry::NotOverloaded ? "is null" : Format("= %d", overload)),
            .Name = "ARGUMENT_NAME"};
}

// Returns null if nothing matches. The name is compared with its case, so it must be spelled as
// the dictionary has it. Do not keep the pointer across a reload, since LoadNames clears the
// items.
TOraPackageEntry* TOraPackageEntries::FindOverload(const QString& name, int overload)
{
    TOraPackageEntry* found = nullptr;
    for (TOraPackageEntry& entry : EnsureNamesRefreshed()) {
        if (entry.GetName() == name && entry.Overload == overload)
            found = &entry;
    }
    return found;
}

TOraListQuery TOraPackageEntries::BuildLoadSQL() const
{
    // A function's lowest position is that of its return value.
    const int lowestPosition = GetItemKind().Collection == CollectionKind::PackageFunctions ? 0 : 1;
    // NVL yields the value of NotOverloaded for a null overload. The column is text, so TO_NUMBER
    // is needed to sort overload 10 after 2.
    return {FormatSQL("SELECT * FROM (SELECT '%0:s' owner, object_name, NVL (overload, -1) overload, "
                      "Min(position) Kind FROM all_arguments WHERE package_name = '%1:s' AND owner = '%0:s' "
                      "GROUP BY object_name, overload) s WHERE Kind = %2:d ORDER BY object_name, TO_NUMBER(overload)",
                      ParentOwner(), ParentName(), lowestPosition)};
}

void TOraPackageEntries::LoadNames()
{
    // Overloads share their name, so a row cannot tell which of the known entries it stands for.
    ClearItems();
    TOraCollection::LoadNames();
}

TPropertySets TOraPackageProperties::GetPropertySetSQL() const
{
    TPropertySets sets = TOraRoutineProperties::GetPropertySetSQL();
    // Appended after the inherited sets, so the source query stays set 0, as AfterIterate expects.
    // DISTINCT merges overloads and repeated arguments: a function F(a, b) gives F with 0 for its
    // return value and F with 1 once, and so lands in both lists.
    sets.push_back({FormatSQL("SELECT DISTINCT OBJECT_NAME, NVL2(ARGUMENT_NAME, '1', '0') IS_PROC FROM ALL_ARGUMENTS "
                              "WHERE PACKAGE_NAME = '%s' AND OWNER = '%s' ORDER BY IS_PROC",
                              ItemName(), ItemOwner()),
                    &TOraPackageProperties::ReadRoutine, Rows::Optional});
    return sets;
}

void TOraPackageProperties::ReadRoutine(const TOraRow& row)
{
    (row.Integer("IS_PROC") == 1 ? NamedArgumentRoutines : UnnamedArgumentRoutines) += row["OBJECT_NAME"];
}

std::unique_ptr<TOraScriptGeneratorBase> TOraPackage::CreateScriptGenerator()
{
    return std::make_unique<TOraPackageScript>(*this);
}

std::unique_ptr<TOraScriptGeneratorBase> TOraPackageBody::CreateScriptGenerator()
{
    // Uses the plain source script, not the routine one, so no role statements are written for a
    // body.
    return std::make_unique<TOraSourceScript>(*this, "  ");
}

} // namespace quillon
