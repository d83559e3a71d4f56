/*
 * Reads the path of Oracle directories, for one or for the whole list, and writes their CREATE and
 * DROP statements. The base script class passes the leading words of the definition to
 * WriteDefinition().
 */
#include "metadata/external/directory.h"

#include "metadata/core/replacing_script.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraDirectories>();

class TOraDirectoryScript : public TOraReplacingScript<TOraDirectory> {
public:
    using TOraReplacingScript::TOraReplacingScript;

protected:
    void WriteDefinition(const QString& create) override
    {
        Line("%s DIRECTORY %s\r\n  AS '%s';", create, GetScriptQualifiedName(), Properties().Path);
    }

    void GenerateDrop() override { Line("DROP DIRECTORY %s;", GetQualifiedName()); }
};

} // namespace

TPropertySets TOraDirectoryProperties::GetPropertySetSQL() const
{
    // One directory is asked for by name alone, and the single column fills Path.
    return {{DictionarySQL("SELECT DIRECTORY_PATH FROM %s_DIRECTORIES WHERE DIRECTORY_NAME = '%s'", ItemName())}};
}

TPropertySets TOraDirectoryProperties::GetBulkPropertySetSQL() const
{
    // The name is selected as well, as the rows of many directories have to be told apart by it.
    return {{.SQL = DictionarySQL("SELECT owner, directory_name, directory_path FROM %s_directories "
                                  "%sORDER BY owner, directory_name, directory_path",
                                  SchemaFilter("WHERE OWNER IN (%s) ")),
             .Name = "DIRECTORY_NAME"}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraDirectory::CreateScriptGenerator()
{
    return std::make_unique<TOraDirectoryScript>(*this);
}

} // namespace quillon
