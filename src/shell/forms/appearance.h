#pragma once

// Giving a window or frame the user's font and appearance scheme. GUI thread only.

class QObject;
class QWidget;

namespace quillon {

struct TAppearanceScheme;

/// The tag of a control that the scheme leaves alone, with all that it holds. The thousands of a tag are flags.
inline constexpr int KeepsOwnAppearanceTag = 2000;

void SetComponentTag(QObject* component, int tag);
int ComponentTag(const QObject* component);

/// Gives a window the interface font. A control keeps whatever was set in a font of its own.
void ApplySystemFont(QWidget& owner);
/// Applies a scheme to the component and everything in it. For null, the controls keep their look.
void ApplyAppearanceOptions(QWidget* component, const TAppearanceScheme* scheme);
/// Applies the active scheme to everything in the component.
void ApplyAppearanceToComponent(QWidget* component);
/// Both, for a window that is no `TBaseForm`.
void ApplyFormLook(QWidget& form);

} // namespace quillon
