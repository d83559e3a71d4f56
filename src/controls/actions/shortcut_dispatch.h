#pragma once

class QKeyEvent;
class QWidget;

namespace quillon {

/// Offers a key on its way to the focused control to the actions, and then to the window's `FormKeyDown`. True when
/// one of them took it.
///
/// The first enabled action with that shortcut runs. The search goes from the frames around the focus outwards to their
/// window, on to its other visible frames, its active MDI child and the actions it has borrowed with `addAction`, then
/// to the windows around it and, unless it is modal, to the main window. Keys that the control claims for itself, such
/// as Del or Ctrl+C in an edit, stay with it.
bool DispatchKey(QWidget& focus, QKeyEvent& event);

} // namespace quillon
