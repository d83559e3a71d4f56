/*
 * Maps the numeric codes of the schema compare to captions. Two constant tables, one for object
 * types and one for properties, are searched by the same binary search, and the build checks the
 * order it depends on. The virtual methods of TBaseCompareConsts return nothing for an unknown
 * code, and the two free functions on top of them turn that into an EError. A caption carries an
 * identifier and a default text, and becomes readable text when Text is called.
 */
#include "shell/compare_consts.h"

#include "foundation/errors.h"
#include "foundation/localized_text.h"

namespace quillon {
namespace {

// The codes have gaps, so an entry's position says nothing about its code. The ObjectKind is a
// tree image index, which TCompareCaption::Kind converts into a kind. Codes 3 and 61 have the same
// caption and picture and differ in the SubName "ViewFields", so code that tells types apart by
// caption has to look at SubName too.
constexpr TCodedCaption ObjectTypes[]{
    {0, {"sUnknown", "Unknown", ObjectKind::None}},
    {1, {"sDatabase", "Database", ObjectKind::None}},
    {2, {"sTables", "Tables", ObjectKind::TablesFolder}},
    {3, {"sFieldList", "Fields", ObjectKind::FieldsFolder}},
    {4, {"sIndices", "Indices", ObjectKind::IndexesFolder}},
    {5, {"sTriggerList", "Triggers", ObjectKind::TriggersFolder}},
    {6, {"sForeignKeyList", "Foreign keys", ObjectKind::ForeignKeysFolder}},
    {7, {"sViewList", "Views", ObjectKind::ViewsFolder}},
    {8, {"sProcedureList", "Procedures", ObjectKind::ProceduresFolder}},
    {9, {"sFunctionList", "Functions", ObjectKind::FunctionsFolder}},
    {10, {"sUDFList", "UDFs", ObjectKind(40)}},
    {16, {"sTablespaceList", "Tablespaces", ObjectKind::TablespacesFolder}},
    {35, {"sUserList", "Users", ObjectKind::UsersFolder}},
    {38, {"sSynonymList", "Synonyms", ObjectKind::SynonymsFolder}},
    {41, {"sRuleList", "Rules", ObjectKind(72)}},
    {43, {"sSequenceList", "Sequences", ObjectKind::SequencesFolder}},
    {44, {"sTypeList", "Types", ObjectKind::RolesFolder}},
    {45, {"sAggregateList", "Aggregates", ObjectKind(69)}},
    {46, {"sOperatorList", "Operators", ObjectKind::OperatorsFolder}},
    {48, {"sDomainList", "Domains", ObjectKind(78)}},
    {49, {"sSchemaList", "Schemas", ObjectKind::SchemasFolder}},
    {52, {"sRoleList", "Roles", ObjectKind(84)}},
    {53, {"sConstraintList", "Constraints", ObjectKind::Unknown}},
    {55, {"sUDTList", "UDTs", ObjectKind(78)}},
    {56, {"sDefaultList", "Defaults", ObjectKind(86)}},
    {57, {"sCheckList", "Checks", ObjectKind::ChecksFolder}},
    {58, {"sEventList", "Events", ObjectKind(138)}},
    {61, {"sFieldList", "Fields", ObjectKind::FieldsFolder, "ViewFields"}},
};
// Stops the build when a line is out of place or a code is repeated. Adding 45 after 46, or a
// second 46, fails here, where the binary search would otherwise miss entries at run time.
static_assert(IsOrderedByCode(ObjectTypes));

// Properties have no picture, so ImageIndex keeps its default of None. Different codes may share a
// caption, as 29 and 48 do with "Delete Action", so a caption cannot be turned back into a code.
constexpr TCodedCaption Properties[]{
    {1, {"sDescription", "Description"}},
    {2, {"sType", "Type"}},
    {10, {"sFieldSize", "Size"}},
    {11, {"sPrecision", "Precision"}},
    {12, {"sAutoincrement", "Autoincrement"}},
    {13, {"sUnique", "Unique"}},
    {14, {"sDefault", "Default"}},
    {15, {"sValues", "Values"}},
    {24, {"sPrimary", "Primary"}},
    {25, {"sFields", "Fields"}},
    {26, {"sLength", "Length"}},
    {27, {"sOrder", "Order"}},
    {28, {"sNotNull", "Not Null"}},
    {29, {"sDeleteAction", "Delete Action"}},
    {30, {"sUpdateAction", "Update Action"}},
    {31, {"sReturns", "Returns"}},
    {32, {"sLibraryName", "Library Name"}},
    {33, {"sAggregate", "Aggregate"}},
    {37, {"sDefinition", "Definition"}},
    {38, {"sReturntype", "Return Type"}},
    {39, {"sBody", "Body"}},
    {40, {"sEvent", "Event"}},
    {41, {"sOwner", "Owner"}},
    {42, {"sTablespaceCmp", "Tablespace"}},
    {43, {"sIndex", "Index"}},
    {46, {"sForeignTable", "Foreign Table"}},
    {47, {"sRefFields", "Reference Fields"}},
    {48, {"sDeleteAction", "Delete Action"}},
    {51, {"sFunction", "Function"}},
    {53, {"sIncrement", "Increment"}},
    {54, {"sMinValue", "Min Value"}},
    {55, {"sMaxValue", "Max Value"}},
    {57, {"sTemporary", "Temporary"}},
    {59, {"sSynonym", "Synonym"}},
    {69, {"sStorage", "Storage"}},
    {74, {"sFinalType", "Final Type"}},
    {85, {"sCondition", "Condition"}},
    {86, {"sAction", "Action"}},
    {89, {"sArguments", "Arguments"}},
    {90, {"sEnabled", "Enabled"}},
    {92, {"sSchema", "Schema"}},
    {93, {"sDomain", "Domain"}},
    {94, {"sCheck", "Check"}},
    {95, {"sCharset", "Charset"}},
    {96, {"sScale", "Scale"}},
    {97, {"sCollation", "Collation"}},
    {101, {"sActive", "Active"}},
    {104, {"sInputParams", "Input Params"}},
    {105, {"sOutputParams", "Output Params"}},
    {106, {"sValue", "Value"}},
    {115, {"sFillFactor", "Fill Factor"}},
    {116, {"sClustered", "Clustered"}},
    {119, {"sName", "Name"}},
    {160, {"sDefaultValue", "Default Value"}},
    {171, {"sEventType", "Event Type"}},
    {190, {"sKind", "Kind"}},
    {202, {"sForeignTableFields", "Foreign Table Fields"}},
    {203, {"sTableFields", "Table Fields"}},
    {314, {"sDataType", "Data Type"}},
};
// The same guard as for the object types, since both tables go through FindCompareCaption.
static_assert(IsOrderedByCode(Properties));

} // namespace

std::optional<TCompareCaption> FindCompareCaption(std::span<const TCodedCaption> table, int code)
{
    // Finds the first line whose code is not below the wanted one. For object type 20 that is the
    // line of 35.
    const auto found = std::lower_bound(table.begin(), table.end(), code,
                                        [](const TCodedCaption& line, int wanted) { return line.Code < wanted; });
    // The search may stop at a neighbour, so the code has to match exactly: 20 stops at 35 and
    // gives nothing. A code above the last one, such as 62 for an object type, ends at
    // table.end(), which must be tested before it is dereferenced.
    return found != table.end() && found->Code == code ? std::optional(found->Caption) : std::nullopt;
}

QString TCompareCaption::Text() const
{
    // The lookup happens on each call and not when the table is built, which lets the tables be
    // compile-time constants.
    return GetLocalizedText(Ident, DefaultText);
}

std::optional<TCompareCaption> TBaseCompareConsts::GetObjectTypeInfo(int objectType) const
{
    return FindCompareCaption(ObjectTypes, objectType);
}

std::optional<TCompareCaption> TBaseCompareConsts::GetPropertyCaption(int propertyType) const
{
    return FindCompareCaption(Properties, propertyType);
}

TCompareCaption GetCompareObjectType(const TBaseCompareConsts& consts, int objectType)
{
    // Asks through the virtual method, so a derived class that knows more codes is heard before
    // the error is thrown.
    if (const auto caption = consts.GetObjectTypeInfo(objectType))
        return *caption;
    throw EError("AObjType is not initialized");
}

TCompareCaption GetComparePropertyCaption(const TBaseCompareConsts& consts, int propertyType)
{
    // Goes through the virtual method as GetCompareObjectType does. Callers that expect unknown
    // codes should call GetPropertyCaption and test the optional instead.
    if (const auto caption = consts.GetPropertyCaption(propertyType))
        return *caption;
    throw EError("APropType is not initialized");
}

} // namespace quillon
