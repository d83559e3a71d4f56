#pragma once

#include "foundation/option.h"

class QFont;

namespace quillon {

/// The fonts of the windows and of the grids. An empty name stands for the desktop's font in the desktop's size.
struct TAppFonts : TSettingsGroup {
    Option<QString> SysFontName{this, "SysFontName", DefaultFontName()};
    Option<int> SysFontSize{this, "SysFontSize", 8};
    Option<QString> GridFontName{this, "GridFontName", DefaultFontName()};
    Option<int> GridFontSize{this, "GridFontSize", 8};

    QFont SysFont() const;
    QFont GridFont() const;

    /// The first of the preferred families that is installed; empty when none is.
    static QString DefaultFontName();
};

} // namespace quillon
