#pragma once

// Commands that act on the selection of a designer page: alignment, equal spacing and the selection commands. Each
// change of positions is one undo step. GUI thread.

#include <vector>

namespace quillon {

class TvDBDCustomItemsList;
class TvDBDCustomModelPage;

enum class TBoxAlignment {
    LeftEdges,
    RightEdges,
    Tops,
    Bottoms,
    HorizontalCenters,
    VerticalCenters,
    SpaceHorizontally,
    SpaceVertically,
};

/// The selected boxes in selection order; rows and relations are left out.
std::vector<TvDBDCustomItemsList*> SelectedBoxes(const TvDBDCustomModelPage& page);
/// Lines the selected boxes up at the focused box, or the first selected one; spaces three or more equally between
/// the outermost. Fewer boxes change nothing.
void AlignSelection(TvDBDCustomModelPage& page, TBoxAlignment alignment);

/// Every top-level object of the page, then with Rows every row of every box too.
void SelectHeaders(TvDBDCustomModelPage& page, bool rows);
/// Adds every row of every box to the selection.
void SelectAllRows(TvDBDCustomModelPage& page);
/// Selects the rows of the box of the last selected object.
void SelectRowsOfLastBox(TvDBDCustomModelPage& page);

} // namespace quillon
