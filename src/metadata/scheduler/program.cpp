/*
 * Loads scheduler programs with their arguments, writes the scripts that create, alter and drop
 * them, and works out which stored unit a program's action names. Loading goes through the view
 * descriptions: the program's own row sets the type word, then the argument rows are appended in
 * the order of their position. The script relies on that order, since it numbers the arguments by
 * their place in the list. The questions about the action share one step that splits the name,
 * which looks schemas up in the database, so their answers depend on what exists there.
 */
#include "metadata/scheduler/program.h"

#include "metadata/scheduler/scheduler_script.h"
#include "metadata/units/package.h"

namespace quillon {
namespace {

// Registers the kind during static initialisation, so nothing has to call into this code first.
const TKindRegistration Registration = RegisterKind<TOraSchedulerPrograms>();

// The order is that of SchedulerProgramType, as the enum's number is the index: StoredProcedure =
// 1 gives "STORED_PROCEDURE". Both reading and writing use this list.
const QStringList& TypeWords()
{
    static const QStringList value{"PLSQL_BLOCK", "STORED_PROCEDURE", "EXECUTABLE"};
    return value;
}

class TOraSchedulerProgramScript : public TOraSchedulerScript<TOraSchedulerProgram> {
public:
    using TOraSchedulerScript::TOraSchedulerScript;

protected:
    void GenerateCreate() override
    {
        const TOraSchedulerProgramProperties& program = Properties();
        // The server refuses to enable a program before its arguments are defined.
        const bool enableLater = program.Enabled && !program.Arguments->isEmpty();
        // For an enabled program with two arguments this passes FALSE, then come two definitions
        // and a final ENABLE. Without arguments it passes TRUE, and no further call is needed.
        WriteCall("CREATE_PROGRAM", {{"program_name", Name()},
                                     {"program_type", QuoteStringLiteral(program.GetProgramTypeText())},
                                     {"program_action", QuoteStringLiteral(program.ProgramAction)},
                                     {"number_of_arguments", QString::number(program.Arguments->size())},
                                     {"enabled", BooleanLiteral(program.Enabled && !enableLater)},
                                     {"comments", Comment()}});
        // Positions count from 1, as the server expects.
        for (int position = 1; const TOraSchedulerProgramArg& argument : *program.Arguments)
            WriteCall("DEFINE_PROGRAM_ARGUMENT", {{"program_name", Name()},
                                                  {"argument_name", QuoteStringLiteral(argument.ArgumentName)},
                                                  {"argument_position", QString::number(position++)},
                                                  {"argument_type", QuoteStringLiteral(argument.ArgumentType)},
                                                  {"default_value", QuoteStringLiteral(argument.DefaultValue)}});
        if (enableLater)
            WriteEnabled(true);
    }

    // Type, action and arguments are not recorded as changes, so only the enabled state remains
    // here; the base adds the comment.
    void WriteAttributeChanges() override { WriteEnabledIfChanged(); }
    void GenerateDrop() override { WriteDrop("DROP_PROGRAM", "program_name"); }
};

} // namespace

QString TOraSchedulerProgramProperties::GetProgramTypeText() const
{
    return TypeWords().value(static_cast<int>(*ProgramType));
}

// Tells "schema.unit" from "package.member", which look alike. With a schema HR, "HR.PAY" stays as
// HR, PAY and no member. Without a schema PKG, "PKG.RUN" becomes the current user, PKG and RUN.
TNameParts TOraSchedulerProgramProperties::QualifiedTarget() const
{
    const TNameParts parts = TOraMeta::ParseQualifiedName(ProgramAction, true, false);
    if (!parts.Second.isEmpty() && GetDatabase().FindObject(CollectionKind::Schemas, parts.First))
        return parts;
    return {GetDatabase().GetCurrentUserName(), parts.First, parts.Second};
}

TNameParts TOraSchedulerProgramProperties::SplitActionTarget() const
{
    // More than one line means a block of code rather than a name.
    if (ProgramAction->contains(u'\n'))
        return {};
    TNameParts parts = QualifiedTarget();
    // A standalone procedure has no members, so a third part would mislead the caller.
    if (GetDatabase().Get<TOraProcedures>().FindItem(parts.Second, parts.First))
        parts.Third.clear();
    return parts;
}

// A standalone procedure is looked for first and wins over a package. A name written in three
// parts counts as a package member even if the package or the member is not found.
ProgramActionTarget TOraSchedulerProgramProperties::GetActionTargetKind() const
{
    const auto [schema, unit, member] = QualifiedTarget();
    if (GetDatabase().Get<TOraProcedures>().FindItem(unit, schema))
        return ProgramActionTarget::Procedure;
    TOraPackage* package = GetDatabase().Get<TOraPackages>().FindItem(unit, schema);
    const bool isMember = (package && package->GetProcedures().FindOverload(member, TOraPackageEntry::NotOverloaded))
                          || !TOraMeta::ParseQualifiedName(ProgramAction).Third.isEmpty();
    return isMember ? ProgramActionTarget::PackageMember : ProgramActionTarget::None;
}

void TOraSchedulerProgramProperties::ProcessRow(const TOraRow& row)
{
    TOraSchedulerProperties::ProcessRow(row);
    ReadWord(ProgramType, row["PROGRAM_TYPE"], TypeWords());
}

void TOraSchedulerProgramProperties::ReadArgumentRow(const TOraRow& row)
{
    // Builds a longer copy and assigns it, so that the list changes through the property itself.
    // Rows must arrive by position.
    Arguments = QList(*Arguments) << TOraSchedulerProgramArg{row["ARGUMENT_NAME"], row["ARGUMENT_TYPE"],
                                                             row["METADATA_ATTRIBUTE"], row["DEFAULT_VALUE"]};
}

std::vector<TOraSchedulerProperties::TView> TOraSchedulerProgramProperties::Views() const
{
    return {{"PROGRAMS"}, {"PROGRAM_ARGS", "ARGUMENT_POSITION", &TOraSchedulerProgramProperties::ReadArgumentRow}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraSchedulerProgram::CreateScriptGenerator()
{
    return std::make_unique<TOraSchedulerProgramScript>(*this);
}

TOraListQuery TOraSchedulerPrograms::BuildLoadSQL() const
{
    return List("PROGRAMS", "PROGRAM_NAME", true);
}

} // namespace quillon
