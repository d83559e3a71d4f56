#pragma once

namespace quillon {

class TOraCollectionItemBase;

/// Asks for a name, adds a copy of a table's column under it, and offers to copy the data too. Errors are shown.
void DuplicateField(TOraCollectionItemBase& field);

} // namespace quillon
