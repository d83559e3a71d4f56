#include "metadata/storage/redo_log_group.h"

#include "metadata/core/common_collections.h"
#include "metadata/core/ora_meta.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraRedoLogGroups>();

class TOraRedoLogGroupScript : public TOraScript<TOraRedoLogGroup> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        Line("ALTER DATABASE ADD LOGFILE GROUP %s\r\n  (\r\n    %s\r\n  ) SIZE %s%s;", Item().GetName(),
             Item().GetMembersText(), FormatStorageSize(Item().Size), ReuseClause());
    }

    void GenerateAlter() override
    {
        const Property<QStringList>& members = Properties().Members;
        for (const QString& member : members.Original()) {
            if (!members->contains(member))
                Line("ALTER DATABASE DROP LOGFILE MEMBER\r\n  %s;", QuoteStringLiteral(member));
        }
        for (QString member : *members) {
            if (!members.Original().contains(member))
                Line("ALTER DATABASE ADD LOGFILE MEMBER\r\n  %s%s TO GROUP %s;",
                     QuoteStringLiteral(member.replace(u'\\', u'/')), ReuseClause(), Item().GetName());
        }
    }

    void GenerateDrop() override { Line("ALTER DATABASE DROP LOGFILE GROUP %s", Item().GetName()); }

private:
    QString ReuseClause() const { return Properties().Reuse ? " REUSE" : ""; }
};

} // namespace

void TOraRedoLogGroupProperties::AfterLoad()
{
    try {
        Members = GetDatabase().QueryTexts(FormatSQL("SELECT MEMBER FROM v$logfile WHERE GROUP# = '%s'", ItemName()));
    } catch (const EOracleError&) {
        // The right to read V$LOG does not bring that to read V$LOGFILE.
    }
}

QString TOraRedoLogGroup::GetMembersText()
{
    QString text;
    for (const QString& member : *GetProperties().Members)
        AppendWideWithSeparator(text, QuoteStringLiteral(member), ",\r\n    ");
    return text;
}

std::unique_ptr<TOraScriptGeneratorBase> TOraRedoLogGroup::CreateScriptGenerator()
{
    return std::make_unique<TOraRedoLogGroupScript>(*this);
}

QString TOraRedoLogGroups::MakeFreshName(const QString&, const QString&)
{
    return TOraCollection::MakeFreshName({});
}

// These views need the catalog role. Without it the server's error reaches the caller, as an empty list would say
// that there are none.
TOraListQuery TOraRedoLogGroups::BuildLoadSQL() const
{
    return {R"(SELECT nls_initcap(status) "status", group# "group", bytes size_kb, sequence# "sequence", )"
            R"(thread# "thread" FROM v$log ORDER by "group")",
            "GROUP"};
}

} // namespace quillon
