#pragma once

// Pictures of windows, taken by the tests of suites named Gallery*. They are saved into the folder that QUILLON_GALLERY
// names; without it they are only painted and checked. The test fails on a caption that is cut off, on a window that
// cannot be made to fit a screen of 1366 by 768, and on a window that shows other than its record (window_state.h).

#include <QString>

class QWidget;

namespace quillon::test {

/// What a picture shows: the state the window comes to, which is kept as its record, or a passing one (a parse going
/// on), which is not.
enum class Shown { Lasting, Passing };

/// Shows the window if need be, and saves it as "<name>.png".
void SavePicture(QWidget& window, const QString& name, Shown shown = Shown::Lasting);

/// The same, and "<name>-<page's name>.png" for each of its other pages whose tab is visible.
void SavePages(QWidget& window, const QString& name);

} // namespace quillon::test
