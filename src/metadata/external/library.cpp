/*
 * Lists Oracle libraries with their file and status, and writes the statement that creates or
 * replaces one. The file comes with the list, so no further query is needed for the script.
 */
#include "metadata/external/library.h"

#include "metadata/core/replacing_script.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraLibraries>();

class TOraLibraryScript : public TOraReplacingScript<TOraLibrary> {
public:
    using TOraReplacingScript::TOraReplacingScript;

protected:
    void WriteDefinition(const QString& create) override
    {
        Line("%s LIBRARY %s\r\n  %s '%s'", create, GetScriptQualifiedName(), Item().ReplaceExisting ? "IS" : "AS",
             Item().FileSpec);
        // The agent is optional, so the semicolon is appended separately after it.
        AppendIfSet(" AGENT '%s'", Item().Agent);
        Append(";");
    }
};

} // namespace

std::unique_ptr<TOraScriptGeneratorBase> TOraLibrary::CreateScriptGenerator()
{
    return std::make_unique<TOraLibraryScript>(*this);
}

TOraListQuery TOraLibraries::BuildLoadSQL() const
{
    // The status is in the objects view, which is joined by owner and name. The object type keeps
    // out other objects of the same name, and libraries without a file are not listed.
    return {DictionarySQL("SELECT L.OWNER, L.LIBRARY_NAME, L.FILE_SPEC, O.STATUS FROM %s_LIBRARIES L, %s_objects O "
                          "WHERE FILE_SPEC IS NOT NULL AND L.OWNER = O.OWNER AND L.LIBRARY_NAME = O.OBJECT_NAME "
                          "AND O.OBJECT_TYPE = 'LIBRARY' %sORDER BY L.OWNER, L.LIBRARY_NAME",
                          SchemaFilter("AND O.OWNER IN (%s) ")),
            "LIBRARY_NAME"};
}

} // namespace quillon
