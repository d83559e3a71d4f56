#pragma once

// The picture that is shown while the main window is being built. Without a splash, the steps do nothing. GUI thread
// only.

#include "shell/forms/base_form.h"

namespace quillon {

/// How long the splash waits before it comes to the front again and lets itself be closed.
inline constexpr int SplashTimeoutMs = 20'000;

/// Shows the splash, or brings the one that is shown to the front.
void ShowSplash(int timeoutMs = SplashTimeoutMs);
/// The number of steps that fill the gauge.
void SetSplashProgressMax(int count);
/// Advances the gauge by one step and shows the text below it.
void StepSplash(const QString& text);
void SetSplashProgressText(const QString& text);
void FreeSplash();
/// The one that is shown, or null.
TKeshBaseForm* Splash();

} // namespace quillon
