#pragma once

// What a window shows, as text: each visible control with its caption, value, ticks, choices, rows and whether it
// takes input, in the order of the window's controls. The pictures of the gallery compare it with the record kept
// beside the tests of their folder (tests/FOLDER/windows/NAME.txt), so that a change of a caption, a default, a list of
// choices or an enabled state shows as a failing test. `./check windows FOLDER` records what the windows show now.

#include <QString>

class QWidget;

namespace quillon::test {

QString DescribeWindow(const QWidget& window);

/// Fails the test when the window does not show what its record says, or records it when QUILLON_RECORD_WINDOWS is
/// set. What it shows now is left in build/windows/FOLDER/NAME.txt for a diff.
void ExpectRecordedState(const QWidget& window, const QString& name);

} // namespace quillon::test
