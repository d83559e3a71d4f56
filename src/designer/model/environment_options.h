#pragma once

// The designer options of the environment (grid, notation, icons, names, the fourteen styles) and the options of a
// diagram model or page, copied either way. GUI thread.

namespace quillon {

class TBaseVDDOptions;
class TvDBDModelOptions;

/// What a new diagram or page starts with: the environment's grid, notation, drawing switches and styles.
void AssignFromEnvironment(TvDBDModelOptions& target, const TBaseVDDOptions& source);
void AssignToEnvironment(TBaseVDDOptions& target, const TvDBDModelOptions& source);

} // namespace quillon
