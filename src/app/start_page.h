#pragma once

#include "controls/forms/frame.h"

#include <functional>

namespace quillon {

/// The links to the first things that a user does. It fills the main window while no child window is open.
class TDesktopPanelFrame : public TLocalizedFrame {
public:
    /// `findCommand` answers the main window's action of a name, or null. A link is shown while its action is.
    TDesktopPanelFrame(const std::function<QAction*(const QString&)>& findCommand, QWidget* parent = nullptr);
};

} // namespace quillon
