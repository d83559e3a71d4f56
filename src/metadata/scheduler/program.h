/*
 * Declares scheduler programs: their properties, the item and its collection. A program is
 * described by a type, an action and a list of arguments, and the methods on the action interpret
 * its text against the procedures and packages of the database.
 */
#pragma once

#include "metadata/core/ora_meta.h"
#include "metadata/scheduler/scheduler_base.h"

namespace quillon {

// The numbers index the list of type words used to read and write programs, so a new type needs
// its word at the same place.
enum class SchedulerProgramType { PlsqlBlock = 0, StoredProcedure = 1, Executable = 2 };
enum class ProgramActionTarget { None = 0, Procedure = 1, PackageMember = 2 };

struct TOraSchedulerProgramArg {
    QString ArgumentName{};
    QString ArgumentType{};
    QString MetadataAttribute{};
    QString DefaultValue{};
    bool operator==(const TOraSchedulerProgramArg&) const = default;
};

class TOraSchedulerProgramProperties : public TOraSchedulerProperties {
public:
    using TOraSchedulerProperties::TOraSchedulerProperties;

    // Has no column of its own here, as the view gives a word; ProcessRow translates it.
    Property<SchedulerProgramType> ProgramType{this, AtCreation()};
    Property<QString> ProgramAction{this, AtCreation("PROGRAM_ACTION")};
    Property<bool> Enabled{this, "ENABLED=TRUE"};
    // Filled one row at a time from a second view. The list order is the argument position, which
    // the script counts from 1.
    Property<QList<TOraSchedulerProgramArg>> Arguments{this, AtCreation()};

    QString GetProgramTypeText() const;
    /// The schema, the procedure or package, and the member that a one-line action names; else all is empty.
    TNameParts SplitActionTarget() const;
    ProgramActionTarget GetActionTargetKind() const;

    void ProcessRow(const TOraRow& row) override;

protected:
    const char* NameColumn() const override { return "PROGRAM_NAME"; }
    std::vector<TView> Views() const override;

private:
    void ReadArgumentRow(const TOraRow& row);
    // The common first step of both public methods on the action; it supplies the current user
    // where no schema is named.
    TNameParts QualifiedTarget() const;
};

class TOraSchedulerProgram : public TOraItem<TOraSchedulerProgramProperties, TOraSchedulerItem> {
public:
    static constexpr TOraItemKind Kind = SchedulerKind("PROGRAM", CollectionKind::SchedulerPrograms);
    using TOraItem::TOraItem;

    std::unique_ptr<TOraScriptGeneratorBase> CreateScriptGenerator() override;
};

class TOraSchedulerPrograms : public TOraCollection<TOraSchedulerProgram, TOraSchedulerItems> {
public:
    using TOraCollection::TOraCollection;

    TOraListQuery BuildLoadSQL() const override;
};

} // namespace quillon
