#pragma once

// The localized captions of the commands that act on objects and their parts. A kind without one gets an empty text.

#include "foundation/kinds.h"

namespace quillon {

enum class ObjectAction {
    New = 0,
    Edit = 1,
    Drop = 2,
    Rename = 3,
    Properties = 4,
    Remove = 5,
    Grants = 6,
    Duplicate = 7
};

/// Such as `Edit Table "EMP"`; "Edit Object" for a kind that has no wording of its own.
QString GetObjectActionCaption(ObjectAction action, ObjectKind kind, const QString& name = {});
QString GetSubObjectDescriptionCaption(CollectionKind kind, const QString& name);
QString GetExportSubObjectsCaption(CollectionKind kind, const QString& ownerName);
QString GetEnableDisableCaption(CollectionKind kind, const QString& name, bool enable);

} // namespace quillon
