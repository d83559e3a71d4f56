#pragma once

#include <QString>

class QWidget;

namespace quillon {

class TMemoText;

namespace test {

/// In a marked text "|" is the caret, or "[" and "]" enclose the selection.
void SetMarkedText(TMemoText& memo, const QString& marked);
QString MarkedText(const TMemoText& memo);

/// Presses keys that are separated by blanks, such as "Ctrl+K 1".
void PressKeys(QWidget& widget, const QString& keys);
/// One key press for each character, whatever its script.
void TypeText(QWidget& widget, const QString& text);

} // namespace test
} // namespace quillon
