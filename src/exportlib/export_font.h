#pragma once

#include "foundation/font.h"

namespace quillon {

/// A font of an exported document. Unlike TFont it is cheap enough to be copied for every cell.
struct TExportFont {
    QString Name;
    /// In points.
    int Size = 0;
    TColor Color = clBlack;
    TFontStyles Style{};

    bool operator==(const TExportFont&) const = default;
};

} // namespace quillon
