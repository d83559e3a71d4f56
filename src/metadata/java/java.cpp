#include "metadata/java/java.h"

#include "metadata/core/ora_meta.h"
#include "metadata/core/replacing_script.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registrations[] = {RegisterKind<TOraJavaSources>(), RegisterKind<TOraJavaClasses>(),
                                           RegisterKind<TOraJavaResources>()};

class TOraJavaSourceScript : public TOraReplacingScript<TOraJavaSource> {
public:
    using TOraReplacingScript::TOraReplacingScript;

protected:
    void WriteDefinition(const QString& create) override
    {
        Line("%s%s NAMED %s\r\n  %sAS\r\n%s\r\n/", create, Item().GetOptionsAndKindText(), GetScriptQualifiedName(),
             Properties().GetResolverText(), Properties().Source);
    }

    QString GetTerminator() const override { return "\r\n/"; }
};

class TOraJavaFileScript : public TOraScript<TOraJavaFile> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override
    {
        // A class takes its name from its file.
        const bool named = Item().GetKind().Collection == CollectionKind::JavaResources;
        Line("%s%s %s\r\n  %sUSING BFILE (%s, %s)\r\n/", CreateWord(Item().ReplaceExisting),
             Item().GetOptionsAndKindText(), named ? "NAMED " + GetScriptQualifiedName() : QString(),
             Properties().GetResolverText(), QuoteQualifiedName(Item().Directory), QuoteStringLiteral(Item().FileName));
    }

    // The script runners take CREATE JAVA for a block, whose semicolons belong to it.
    QString GetTerminator() const override { return "\r\n/"; }
};

} // namespace

QString TOraJavaProperties::GetResolverText() const
{
    return Resolver->isEmpty() ? QString() : "RESOLVER " + *Resolver + "\r\n  ";
}

void TOraJavaProperties::AfterLoad()
{
    try {
        GetDatabase().ForEachRow(
            FormatSQL(
                "SELECT dbms_java.resolver('%0:s', '%1:s', '%2:s') RES, DBMS_JAVA.longname('%0:s') LNAME FROM DUAL",
                ItemName(), ItemOwner(), GetItem().GetObjectType()),
            [this](const TOraRow& row) { ReadProperties(row); });
    } catch (const EOracleError&) {
        // The package may be missing or barred; the object is of use without these two.
    }
}

QString TOraJavaObject::GetOptionsAndKindText() const
{
    const bool compile = AndCompile && GetKind().Collection != CollectionKind::JavaResources;
    return Format("%s%s %s", compile ? " AND COMPILE" : "", Force ? "" : " NOFORCE", GetObjectType());
}

TPropertySets TOraJavaSourceProperties::GetPropertySetSQL() const
{
    return {{FormatSQL("SELECT text FROM all_source WHERE owner = '%s' AND name = '%s' AND type = 'JAVA SOURCE' "
                       "ORDER BY line",
                       ItemOwner(), ItemName())}};
}

TPropertySets TOraJavaSourceProperties::GetBulkPropertySetSQL() const
{
    return {{.SQL = TOraMeta::BuildBulkSourceSQL(GetItem(), "JAVA SOURCE"), .Name = "NAME"}};
}

void TOraJavaSourceProperties::ProcessRow(const TOraRow& row)
{
    m_lines += ServerVersion() >= Oracle10g ? row["TEXT"] : row["TEXT"] + CrLf;
}

std::unique_ptr<TOraScriptGeneratorBase> TOraJavaSource::CreateScriptGenerator()
{
    return std::make_unique<TOraJavaSourceScript>(*this);
}

std::unique_ptr<TOraScriptGeneratorBase> TOraJavaFile::CreateScriptGenerator()
{
    return std::make_unique<TOraJavaFileScript>(*this);
}

QString TOraJavaClass::GetCompileScript()
{
    return Format("ALTER JAVA CLASS %s\r\n  %sCOMPILE;\r\n", GetQualifiedName(), GetProperties().GetResolverText());
}

} // namespace quillon
