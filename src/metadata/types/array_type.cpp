/*
 * Lists the collection types of the dictionary, loads their details and writes their DDL. The
 * listing already tells nested tables from varying arrays, and WriteType relies on that kind to
 * choose the form of the statement. The element type text is put together from the name, owner and
 * sizes among the properties.
 */
#include "metadata/types/array_type.h"

#include "metadata/core/data_types.h"
#include "metadata/kind.h"

namespace quillon {
namespace {

const TKindRegistration Registration = RegisterKind<TOraArrayTypes>();

// An empty text means that no size is given and yields -1; "10" yields 10, and other text that is
// no integer throws.
int SizeOf(const QString& text)
{
    bool isNumber = false;
    const int size = text.toInt(&isNumber);
    if (!isNumber && !text.isEmpty())
        throw EOraMetaException(Format("'%s' is not a valid integer value", text));
    return isNumber ? size : -1;
}

class TOraArrayTypeScript : public TOraScript<TOraArrayType> {
public:
    using TOraScript::TOraScript;

protected:
    void GenerateCreate() override { WriteType(Properties().ReplaceExisting); }
    void GenerateAlter() override { WriteType(true); }
    QString GetTerminator() const override { return SlashTerminator; }

private:
    void WriteType(bool replace)
    {
        const TOraArrayTypeProperties& type = Properties();
        Line("%s TYPE %s", CreateWord(replace), GetScriptQualifiedName());
        LineIfSet("OID '%s'", type.OID);
        // A nested table has no upper bound, so the limit is written just for the array forms.
        if (Item().CollectionKind == ArrayTypeKind::NestedTable)
            Line("AS TABLE OF ");
        else
            Line("AS %s (%s) OF ", type.ArrayKind == ArrayWord::Varray ? "VARRAY" : "VARYING ARRAY", type.UpperBound);
        Append((type.IsRef ? "REF " : "") + type.GetElementTypeText());
    }
};

} // namespace

QString TOraArrayTypeProperties::GetElementTypeText() const
{
    // An owner marks a user-defined element type, which takes a quoted, qualified name and no
    // sizes.
    if (!ElemTypeOwner->isEmpty())
        return QuoteQualifiedName(ElemTypeName, ElemTypeOwner);
    const OraDataType type = OraDataTypeFromName(ElemTypeName);
    // A name that is not a known data type is passed through as it stands.
    if (type == OraDataType::None)
        return ElemTypeName;
    // For NUMBER with precision 10, scale 2 and no length, the sizes are -1, 10 and 2.
    return FormatOraDataType(type, {SizeOf(Length), SizeOf(Precision), SizeOf(Scale)});
}

TPropertySets TOraArrayTypeProperties::GetPropertySetSQL() const
{
    return {{DictionarySQL("SELECT * FROM SYS.%s_COLL_TYPES WHERE OWNER = '%s' AND TYPE_NAME = '%s'", ItemOwner(),
                           ItemName())}};
}

TPropertySets TOraArrayTypeProperties::GetBulkPropertySetSQL() const
{
    return {{.SQL = DictionarySQL("SELECT * FROM SYS.%s_COLL_TYPES %s ORDER BY OWNER, TYPE_NAME",
                                  SchemaFilter("WHERE OWNER IN (%s)")),
             .Name = "TYPE_NAME"}};
}

std::unique_ptr<TOraScriptGeneratorBase> TOraArrayType::CreateScriptGenerator()
{
    return std::make_unique<TOraArrayTypeScript>(*this);
}

TOraListQuery TOraArrayTypes::BuildLoadSQL() const
{
    // The join with COLL_TYPES drops types that are no collections, such as object types.
    return {DictionarySQL("SELECT O.OBJECT_ID, O.OBJECT_NAME, O.OWNER, C.COLL_TYPE, O.STATUS "
                          "FROM SYS.%s_OBJECTS O, SYS.%s_COLL_TYPES C WHERE O.OBJECT_TYPE = 'TYPE' "
                          "AND SUBOBJECT_NAME IS NULL AND O.OWNER = C.OWNER AND O.OBJECT_NAME = C.TYPE_NAME "
                          "%sORDER BY O.OWNER, O.OBJECT_NAME",
                          SchemaFilter("AND O.OWNER IN (%s) "))};
}

void TOraArrayTypes::IteratorFetch(TOraCollectionItemBase& item, const TOraRow& row)
{
    // The base reads the common columns first; the kind is then added from COLL_TYPE, where
    // anything but TABLE counts as a varying array.
    TOraCollection::IteratorFetch(item, row);
    static_cast<TOraArrayType&>(item).CollectionKind =
        row["COLL_TYPE"] == u"TABLE" ? ArrayTypeKind::NestedTable : ArrayTypeKind::VaryingArray;
}

} // namespace quillon
