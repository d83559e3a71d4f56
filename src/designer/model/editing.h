#pragma once

// Commands that act on the selection of a designer page: alignment, equal spacing, colours and the selection
// commands. Each change of positions or colours is one undo step. GUI thread.

#include "designer/engine/options.h"
#include "foundation/color.h"

#include <QString>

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

/// The colours that the colour buttons give.
enum class TColorTarget { Font, Pen, Brush };

/// Gives every selected object the colour, as one undo step. Rows have no pen and keep theirs.
void ColorSelection(TvDBDCustomModelPage& page, TColorTarget target, TColor color);
/// Whether the selection holds anything but rows, so that a pen colour has an effect.
bool SelectionTakesPen(const TvDBDCustomModelPage& page);

/// Gives every selected object the font name, as one undo step.
void SetSelectionFontName(TvDBDCustomModelPage& page, const QString& name);
/// Gives every selected object the size in points when the text is a whole number above 0, as one undo step; other
/// text changes nothing. Answers whether the text was taken.
bool SetSelectionFontSize(TvDBDCustomModelPage& page, const QString& text);
/// Clears the style bit on every selected object when the first selected one has it, else sets it on every one.
void ToggleSelectionFontStyle(TvDBDCustomModelPage& page, TFontStyleBit bit);
/// The font name that all selected objects share; empty when they differ or nothing is selected.
QString CommonFontName(const TvDBDCustomModelPage& page);
/// The font size that all selected objects share; 0 when they differ or nothing is selected.
int CommonFontSize(const TvDBDCustomModelPage& page);
/// The style bits of the first selected object; 0 without a selection.
quint8 FirstFontStyle(const TvDBDCustomModelPage& page);

/// Every top-level object of the page, then with Rows every row of every box too.
void SelectHeaders(TvDBDCustomModelPage& page, bool rows);
/// Adds every row of every box to the selection.
void SelectAllRows(TvDBDCustomModelPage& page);
/// Selects the rows of the box of the last selected object.
void SelectRowsOfLastBox(TvDBDCustomModelPage& page);

} // namespace quillon
