#pragma once

#include "sqleditor/memo/decorations.h"

#include <QImage>

namespace quillon {

/// The pictures of the editor's gutter, drawn for the size of its lines.
struct TdmEditFmImages {
    /// For a bookmark, the bag, a breakpoint or the execution point: `size` device-independent pixels square, with the
    /// pixels of the most scaled screen.
    static QImage GutterImage(memo::Marker marker, int size);
};

} // namespace quillon
