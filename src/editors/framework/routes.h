#pragma once

#include "server/class_factory.h"

namespace quillon::routes {

/// Starts a new synonym for the object.
inline Route<void(const TObjectKey& target, bool isPublic)> ShowNewSynonymFor;
/// The window that recompiles objects, starting at this one.
inline Route<void(const TExplorerObject& object, bool withDebugInfo)> RecompileDependencies;

} // namespace quillon::routes
