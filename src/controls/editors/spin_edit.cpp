/*
 * Provides number entry: an editor that keeps a 64-bit value beside its text, and a pair of
 * buttons that steps a number held by another widget. Typing goes through validate(), then
 * TakeTypedText() and Store(), which changes the value but leaves the text alone. SetValue()
 * rewrites the text as well, and runs for steps, range changes and the end of editing. Both
 * controls share Stepped() for the arithmetic and SpinBoxSizeFor() for their size.
 */
#include "controls/editors/spin_edit.h"

#include <QLineEdit>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace quillon {
namespace {

constexpr int NarrowDigits = 4;
constexpr int WideDigits = 12;

// On overflow the result is the end that the steps head for, which presumes a positive increment.
// With value 5, steps -10, increment 1 and range 0 to 100, the sum -5 is clamped to 0.
qint64 Stepped(qint64 value, int steps, qint64 increment, qint64 minimum, qint64 maximum)
{
    qint64 distance = 0;
    if (qMulOverflow(qint64(steps), increment, &distance) || qAddOverflow(value, distance, &value))
        return steps < 0 ? minimum : maximum;
    return std::clamp(value, minimum, maximum);
}

} // namespace

QSize SpinBoxSizeFor(const QAbstractSpinBox& box, const QString& text)
{
    box.ensurePolished();
    QStyleOptionSpinBox option;
    option.initFrom(&box);
    option.frame = box.hasFrame();
    option.buttonSymbols = box.buttonSymbols();
    const QSize content(box.fontMetrics().horizontalAdvance(text + ' '),
                        box.findChild<QLineEdit*>()->sizeHint().height());
    return box.style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, &box);
}

TSpinEdit::TSpinEdit(QWidget* parent) : TSpinEdit(0, std::numeric_limits<int>::max(), parent) {}

TSpinEdit::TSpinEdit(qint64 minimum, qint64 maximum, QWidget* parent) : QAbstractSpinBox(parent)
{
    setAccelerated(true);
    SetRange(minimum, maximum);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TSpinEdit::TakeTypedText);
    // Typing 500 with a maximum of 100 stores 100 but leaves 500 on show; this puts the stored
    // value back into the text, also after the text was emptied.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { SetValue(m_value); });
}

void TSpinEdit::SetValue(qint64 value)
{
    // The text comes before the signal, so a listener already sees the two agree.
    lineEdit()->setText(TextOf(std::clamp(value, m_minimum, m_maximum)));
    Store(value);
}

void TSpinEdit::Store(qint64 value)
{
    value = std::clamp(value, m_minimum, m_maximum);
    if (std::exchange(m_value, value) != value)
        emit ValueChanged(value);
}

void TSpinEdit::SetRange(qint64 minimum, qint64 maximum)
{
    m_minimum = minimum;
    // std::clamp needs ordered ends, so SetRange(5, 3) becomes 5 to 5.
    m_maximum = std::max(minimum, maximum);
    SetValue(m_value);
    updateGeometry();
}

void TSpinEdit::SetThousandsSeparators(bool shown)
{
    m_separators = shown;
    SetRange(m_minimum, m_maximum);
}

QString TSpinEdit::TextOf(qint64 value) const
{
    if (!m_separators)
        return QString::number(value);
    QLocale grouping = locale();
    grouping.setNumberOptions(QLocale::DefaultNumberOptions);
    return grouping.toString(value);
}

QString TSpinEdit::Digits(const QString& text) const
{
    QString digits = text.trimmed().replace(locale().negativeSign(), "-");
    return m_separators ? digits.remove(locale().groupSeparator()) : digits;
}

void TSpinEdit::TakeTypedText(const QString& text)
{
    const QString digits = Digits(text);
    if (digits.isEmpty() || digits == "-")
        return;
    bool fits = false;
    const qint64 value = digits.toLongLong(&fits);
    // validate() lets only digits and a leading minus through, so a failed conversion means too
    // many digits, and the sign picks the end.
    Store(fits ? value : digits.startsWith('-') ? m_minimum : m_maximum);
}

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    static const QRegularExpression number("^-?[0-9]*$");
    const QString digits = Digits(input);
    // The range is not checked here: with a minimum of 10, the 1 of 15 must be typeable.
    const bool valid = number.match(digits).hasMatch() && (m_minimum < 0 || !digits.startsWith('-'));
    return valid ? QValidator::Acceptable : QValidator::Invalid;
}

void TSpinEdit::stepBy(int steps)
{
    SetValue(Stepped(m_value, steps, Increment, m_minimum, m_maximum));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    StepEnabled enabled;
    enabled.setFlag(StepUpEnabled, !isReadOnly() && m_value < m_maximum);
    enabled.setFlag(StepDownEnabled, !isReadOnly() && m_value > m_minimum);
    return enabled;
}

QSize TSpinEdit::sizeHint() const
{
    const int digits = int(std::max(TextOf(m_minimum).size(), TextOf(m_maximum).size()));
    return SpinBoxSizeFor(*this, QString(std::clamp(digits, NarrowDigits, WideDigits), '0'));
}

QSize TSpinEdit::minimumSizeHint() const
{
    return SpinBoxSizeFor(*this, QString(NarrowDigits, '0'));
}

TSpinButton::TSpinButton(QWidget* parent) : QAbstractSpinBox(parent)
{
    lineEdit()->hide();
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TSpinButton::Attach(QWidget* target, qint64 minimum, qint64 maximum)
{
    m_target = target;
    m_minimum = minimum;
    m_maximum = maximum;
}

void TSpinButton::stepBy(int steps)
{
    if (!m_target || !m_target->isEnabled())
        return;
    const QMetaProperty text = m_target->metaObject()->userProperty();
    bool isNumber = false;
    const qint64 value = text.read(m_target).toLongLong(&isNumber);
    // A text such as DEFAULT counts as the minimum before the step, so with a minimum of 0 one
    // step up writes 1.
    text.write(m_target, QString::number(Stepped(isNumber ? value : m_minimum, steps, 1, m_minimum, m_maximum)));
}

QSize TSpinButton::sizeHint() const
{
    const QSize size = SpinBoxSizeFor(*this, {});
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // The option carries the present size of the widget, so the buttons are measured in the hinted
    // size instead.
    option.rect = QRect({}, size);
    const QRect button = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    return {size.width() - button.left() + 1, size.height()};
}

} // namespace quillon
