/*
 * Finds the drawing style for a kind of diagram object by its position in an array.
 */
#include "settings/designer_options.h"

#include <array>

namespace quillon {

TVDDElementAttr& TBaseVDDOptions::GetStyle(TVDDElement type)
{
    // The order must follow TVDDElement, as the value is the index. One past the end makes at()
    // throw.
    const std::array styles{&WorkspaceAttr,     &RelationAttr, &TableAttr,  &ViewAttr,    &FunctionAttr,
                            &ProcedureAttr,     &SelectedAttr, &FieldAttr,  &PrimaryAttr, &ForeignAttr,
                            &AutoincrementAttr, &NotNullAttr,  &UniqueAttr, &CommentAttr};
    return *styles.at(static_cast<std::size_t>(type));
}

const TVDDElementAttr& TBaseVDDOptions::GetStyle(TVDDElement type) const
{
    return const_cast<TBaseVDDOptions*>(this)->GetStyle(type);
}

} // namespace quillon
