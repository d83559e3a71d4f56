/*
 * A spin box that holds an exact decimal, typed with the decimal point of the locale. Typing goes
 * to `Store`, which changes only the value; `SetValue` also rewrites the text and runs again when
 * editing ends or the limits change. Both pass the number through `Fitted`, so the value keeps to
 * the range and scale even while the text does not yet.
 */
#include "controls/editors/decimal_edit.h"

#include "controls/editors/spin_edit.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace quillon {
namespace {

constexpr int UsualDigits = 30;
constexpr int FewDigits = 10;

} // namespace

TDecimalEdit::TDecimalEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setAccelerated(true);
    SetValue(m_value);
    // Text that cannot be parsed leaves the value as it was. With a range of 1 to 100, typing 250
    // gives the value 100 at once, while the text changes only when editing ends.
    connect(lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { Store(TDecimal::Parse(WithPoint(text)).value_or(m_value)); });
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { SetValue(m_value); });
}

void TDecimalEdit::SetValue(const TDecimal& value)
{
    lineEdit()->setText(Fitted(value).ToString().replace('.', locale().decimalPoint()));
    Store(value);
}

void TDecimalEdit::Store(const TDecimal& value)
{
    const TDecimal fitted = Fitted(value);
    if (std::exchange(m_value, fitted) != fitted)
        emit ValueChanged();
}

// The clamp comes last, so the range wins over the scale: with scale 0 and a maximum of 2.5, a 3
// becomes 2.5.
TDecimal TDecimalEdit::Fitted(const TDecimal& value) const
{
    const TDecimal rounded = m_scale ? value.Rounded(*m_scale) : value;
    return m_range ? std::clamp(rounded, m_range->first, m_range->second) : rounded;
}

void TDecimalEdit::SetRange(const TDecimal& minimum, const TDecimal& maximum)
{
    // `std::clamp` needs ordered bounds, so 5 and 3 become 5 and 5.
    m_range = {minimum, std::max(minimum, maximum)};
    SetValue(m_value);
}

void TDecimalEdit::SetScale(int scale)
{
    m_scale = scale;
    SetValue(m_value);
}

QString TDecimalEdit::WithPoint(const QString& text) const
{
    return text.trimmed().replace(locale().decimalPoint(), ".");
}

// Unfinished input such as "-" or "1e" is acceptable too, since the end of editing replaces it
// with the stored value.
QValidator::State TDecimalEdit::validate(QString& input, int&) const
{
    static const QRegularExpression number(R"(^-?[0-9]*\.?[0-9]*([eE][-+]?[0-9]{0,3})?$)");
    return number.match(WithPoint(input)).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

void TDecimalEdit::stepBy(int steps)
{
    SetValue(m_value + TDecimal(steps));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TDecimalEdit::stepEnabled() const
{
    // Without a range both directions stay open; at a bound the arrow towards it is disabled.
    StepEnabled enabled;
    enabled.setFlag(StepUpEnabled, !isReadOnly() && (!m_range || m_value < m_range->second));
    enabled.setFlag(StepDownEnabled, !isReadOnly() && (!m_range || m_value > m_range->first));
    return enabled;
}

QSize TDecimalEdit::sizeHint() const
{
    return SpinBoxSizeFor(*this, QString(UsualDigits, '0'));
}

QSize TDecimalEdit::minimumSizeHint() const
{
    return SpinBoxSizeFor(*this, QString(FewDigits, '0'));
}

} // namespace quillon
