#pragma once

#include "controls/forms/frame.h"

#include <functional>

class QToolButton;

namespace quillon {

/// The links to the first things that a user does. It fills the main window while no child window is open.
class TDesktopPanelFrame : public TLocalizedFrame {
public:
    /// `findCommand` answers the main window's action of a name, or null. A link is shown while its action is, and
    /// runs it only while it is enabled.
    TDesktopPanelFrame(const std::function<QAction*(const QString&)>& findCommand, QWidget* parent = nullptr);

private:
    void SetupHelpContext() override;
    void Localize() override;

    QList<QLabel*> m_headings;
    QList<QToolButton*> m_links;
};

} // namespace quillon
