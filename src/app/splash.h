#pragma once

// The picture that is shown while the main window is being built. Without one, the steps do nothing.

#include "shell/forms/base_form.h"

namespace quillon {

void ShowSplash(int steps);
void StepSplash(const QString& text);
void FreeSplash();

/// The program's name, version and addresses.
FormPtr<TKeshBaseForm> CreateAboutBox();

} // namespace quillon
