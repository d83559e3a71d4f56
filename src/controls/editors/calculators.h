#pragma once

#include <QPointer>
#include <QToolButton>

#include <functional>

namespace quillon {

/// The unit of the value that a calculator edits; it also decides between the byte and the time calculator.
enum class CalculatorUnit {
    Bytes,
    Kilobytes, ///< may be "UNLIMITED"
    Hundredths,
    Seconds, ///< may be "UNLIMITED"
    Minutes,
    Days,            ///< with a fraction, in the user's number format
    SessionDataUnit, ///< bytes, in kilobytes up to 32 and bytes
};

/// Drops down the calculator, which splits the value into gigabytes, megabytes... or days, hours... and hands the sum
/// to `accept` when the user presses OK. "DEFAULT", "UNLIMITED" and no text count as 0. For any other text that is not
/// a number it does not open and answers false. In a list it opens at the focused cell.
bool ShowCalculator(QWidget& anchor, CalculatorUnit unit, const QString& text,
                    std::function<void(const QString&)> accept);

/// The button beside a combo box, line edit or spin edit that opens the calculator on its value.
class TCalculatorButton : public QToolButton {
    Q_OBJECT

public:
    explicit TCalculatorButton(QWidget* parent = nullptr);

    void Attach(QWidget* target, CalculatorUnit unit = CalculatorUnit::Bytes);

private:
    void Open();

    QPointer<QWidget> m_target;
    CalculatorUnit m_unit = CalculatorUnit::Bytes;
};

} // namespace quillon
