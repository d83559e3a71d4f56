/*
 * Builds the dictionary queries and script generators for object types, their attributes and their
 * bodies, and registers the types and the bodies as kinds. Reading and writing source is left to
 * the shared source classes; an object type differs in that its source may be absent and in its
 * terminator. TOraTypes has a query but is not registered.
 */
#include "metadata/types/object_type.h"

#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registrations[] = {RegisterKind<TOraObjectTypes>(), RegisterKind<TOraObjectTypeBodies>()};

class TOraObjectTypeScript : public TOraSourceScript {
public:
    explicit TOraObjectTypeScript(TOraObjectType& type) : TOraSourceScript(type, "  ") {}

protected:
    // AppendTerminator adds this to a text that does not yet end with a slash on a line of its
    // own.
    QString GetTerminator() const override { return "\r\n/"; }
};

} // namespace

TOraListQuery TOraObjectTypeAttributes::BuildLoadSQL() const
{
    // The first %s has no argument in this call: DictionarySQL itself supplies the prefix of the
    // view.
    return {.SQL = DictionarySQL("SELECT * FROM sys.%s_type_attrs WHERE owner = '%s' AND type_name = '%s' "
                                 "ORDER BY attr_no",
                                 ParentOwner(), ParentName()),
            .Name = "ATTR_NAME"};
}

TPropertySets TOraObjectTypeProperties::GetPropertySetSQL() const
{
    // The server's own opaque types have no source.
    TPropertySets sets = TOraSourceProperties::GetPropertySetSQL();
    // Relies on the base class putting the source query first in the list.
    sets.front().Need = Rows::Optional;
    return sets;
}

std::unique_ptr<TOraScriptGeneratorBase> TOraObjectType::CreateScriptGenerator()
{
    return std::make_unique<TOraObjectTypeScript>(*this);
}

TOraListQuery TOraObjectTypes::BuildLoadSQL() const
{
    // ANYDATA, XMLTYPE and the like have type codes of their own, so a test for OBJECT alone would
    // miss them. The SUBOBJECT_NAME test keeps out the further entries that an evolved type has
    // under the same name.
    return {.SQL = DictionarySQL("SELECT O.OBJECT_ID, T.TYPE_NAME, T.OWNER, O.STATUS FROM %s_OBJECTS O, %s_TYPES T "
                                 "WHERE T.TYPECODE in ('OBJECT','ANYDATA','ANYDATASET','ANYTYPE','XMLTYPE') "
                                 "AND O.OBJECT_TYPE = 'TYPE' AND SUBOBJECT_NAME IS NULL AND O.OWNER = T.OWNER "
                                 "AND O.OBJECT_NAME = T.TYPE_NAME %sORDER BY T.OWNER, T.TYPE_NAME",
                                 SchemaFilter("AND T.OWNER IN (%s) ")),
            .Name = "TYPE_NAME"};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraObjectTypeBody::CreateScriptGenerator()
{
    return std::make_unique<TOraSourceScript>(*this);
}

TOraListQuery TOraTypes::BuildLoadSQL() const
{
    // Predefined types have no owner in the types view, so for them the join rests on the name
    // alone.
    return {DictionarySQL("SELECT O.OBJECT_ID, O.OBJECT_NAME, O.OWNER FROM SYS.%s_OBJECTS O, SYS.%s_TYPES T "
                          "WHERE (O.OWNER = T.OWNER OR T.OWNER IS NULL) AND O.OBJECT_NAME = T.TYPE_NAME "
                          "AND O.OBJECT_TYPE = 'TYPE' AND T.TYPECODE NOT IN ('OBJECT', 'COLLECTION') "
                          "AND SUBOBJECT_NAME IS NULL ORDER BY O.OWNER, O.OBJECT_NAME")};
}

} // namespace quillon
