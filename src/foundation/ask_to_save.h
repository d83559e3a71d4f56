#pragma once

#include <QString>

#include <functional>

namespace quillon {

/// The question whether to save what changed before going on, with Yes, No and Cancel. Yes saves and goes on only
/// when the save succeeds; No goes on without saving; Cancel, or closing the box, stays. True means go on. GUI thread.
bool AskToSave(const QString& question, const std::function<bool()>& save);

} // namespace quillon
