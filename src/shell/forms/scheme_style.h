#pragma once

// What an appearance scheme means for each class of control. GUI thread only.

class QWidget;

namespace quillon {

struct TAppearanceScheme;

/// Gives this one control, not those in it, the style and the properties that the scheme has for its class.
void ApplySchemeToControl(QWidget& control, const TAppearanceScheme& scheme);
/// These hold for the whole program.
void ApplyMenuAnimations(const TAppearanceScheme& scheme);

} // namespace quillon
