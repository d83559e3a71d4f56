#pragma once

#include "metadata/storage/tablespace.h"

namespace quillon {

/// What has been chosen on the form of a tablespace, as far as it decides what else may be changed.
struct TTablespaceChoices {
    TablespaceContents Type = TablespaceContents::Permanent;
    TablespaceExtents Extents = TablespaceExtents::Local;
    TablespaceAllocation Allocation = TablespaceAllocation::System;
    bool IsNew = true;
    bool BigFile = false;
    /// The SYSTEM tablespace is locally managed, so that no other may be managed by the dictionary.
    bool SystemLocal = false;
    int ServerVersion = 0;
};

/// The form that follows from the choices: which controls are enabled, and the extent management and allocation that
/// the type forces. The window applies it after each choice; it has no widgets, so that a test can ask it.
struct TTablespaceForm {
    TablespaceExtents Extents = TablespaceExtents::Local;
    TablespaceAllocation Allocation = TablespaceAllocation::System;
    bool BlockSize = false;
    bool Logging = false;
    bool ForceLogging = false;
    bool Compress = false;
    bool BigFile = false;
    bool Online = false;
    bool Flashback = false;
    /// Initial extent, percent increase, minimum extent size, minimum and maximum extents.
    bool Storage = false;
    bool NextExtent = false;
    bool AllocationGroup = false;
    bool ExtentChoice = false;
    bool AutoSegment = false;
    /// A tablespace is made read-only once it exists.
    bool ReadOnly = false;

    static TTablespaceForm Of(const TTablespaceChoices& choices);
};

} // namespace quillon
