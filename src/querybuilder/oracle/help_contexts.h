#pragma once

// The help topics of the Oracle object editors, which the editor window and its Object page take by object-kind code.

namespace quillon {

/// 1000 for a kind without a topic of its own.
int GetObjectEditorHelpContext(int kind);
int GetObjectTabHelpContext(int kind);

} // namespace quillon
