#include "metadata/instance/parameter.h"

#include "metadata/core/common_collections.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const QStringList& ModifiableWords()
{
    static const QStringList value{"IMMEDIATE", "DEFERRED", "FALSE"};
    return value;
}

const QStringList& ScopeClauses()
{
    static const QStringList value{"SCOPE = MEMORY", "SCOPE = SPFILE", "SCOPE = BOTH"};
    return value;
}

class TOraInstanceParameterScript : public TOraScript<TOraInstanceParameter> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateAlter() override
    {
        const TOraInstanceParameterProperties& parameter = Properties();
        // A hidden parameter starts with an underscore, which SQL takes only in quotes.
        const QString name = Item().GetName().startsWith(u'_') ? QuoteTypedName(Item().GetName()) : Item().GetName();
        if (parameter.Scope == ParameterScope::Session)
            return Line("ALTER SESSION SET %s = %s", name, parameter.Value);
        Line("ALTER SYSTEM SET %s = %s\r\n  %s", name, parameter.Value,
             ScopeClauses().value(static_cast<int>(parameter.Apply)));
    }

    void GenerateDrop() override {}
};

} // namespace

TPropertySets TOraInstanceParameterProperties::GetPropertySetSQL() const
{
    return {{FormatSQL("SELECT * FROM V$PARAMETER WHERE NAME = '%s' ORDER BY NAME", ItemName())}};
}

TPropertySets TOraInstanceParameterProperties::GetBulkPropertySetSQL() const
{
    return {{.SQL = "SELECT NAME, VALUE, ISDEFAULT, ISSES_MODIFIABLE, ISSYS_MODIFIABLE, DESCRIPTION, TYPE "
                    "FROM V$PARAMETER ORDER BY NAME",
             .Name = "NAME"}};
}

void TOraInstanceParameterProperties::ProcessRow(const TOraRow& row)
{
    ReadProperties(row);
    if (const qsizetype index = ModifiableWords().indexOf(row["ISSYS_MODIFIABLE"]); index >= 0)
        SystemModifiable = static_cast<ParameterModifiable>(index);
}

std::unique_ptr<TOraScriptGeneratorBase> TOraInstanceParameter::CreateScriptGenerator()
{
    return std::make_unique<TOraInstanceParameterScript>(*this);
}

// V$PARAMETER is readable through the catalog role. Without it the server's error reaches the caller, as an empty
// list would say that the instance has no parameters.
TOraListQuery TOraInstanceParameters::BuildLoadSQL() const
{
    return {"SELECT name FROM V$PARAMETER ORDER BY NAME", "NAME"};
}

} // namespace quillon
