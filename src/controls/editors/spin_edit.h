#pragma once

#include <QAbstractSpinBox>
#include <QPointer>

#include <limits>

namespace quillon {

/// A spin box for 64-bit whole numbers. A typed number outside the range counts as the nearest end of it.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(qlonglong Value READ Value WRITE SetValue NOTIFY ValueChanged USER true)

public:
    static constexpr qint64 Largest = std::numeric_limits<qint64>::max();

    /// From 0 to 2147483647.
    explicit TSpinEdit(QWidget* parent = nullptr);
    TSpinEdit(qint64 minimum, qint64 maximum, QWidget* parent = nullptr);

    qint64 Increment = 1;

    qint64 Value() const { return m_value; }
    void SetValue(qint64 value);
    qint64 Minimum() const { return m_minimum; }
    qint64 Maximum() const { return m_maximum; }
    void SetRange(qint64 minimum, qint64 maximum);
    void SetThousandsSeparators(bool shown);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ValueChanged(qlonglong value);

protected:
    StepEnabled stepEnabled() const override;

private:
    QString TextOf(qint64 value) const;
    QString Digits(const QString& text) const;
    void TakeTypedText(const QString& text);
    void Store(qint64 value);

    qint64 m_value = 0;
    qint64 m_minimum = 0;
    qint64 m_maximum = 0;
    bool m_separators = false;
};

/// Up and down buttons that step the number in another control, such as an editable combo box that also holds
/// "DEFAULT". A text that is not a number counts as the minimum.
class TSpinButton : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit TSpinButton(QWidget* parent = nullptr);

    void Attach(QWidget* target, qint64 minimum = 0, qint64 maximum = std::numeric_limits<int>::max());
    QWidget* Target() const { return m_target; }

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    QPointer<QWidget> m_target;
    qint64 m_minimum = 0;
    qint64 m_maximum = 0;
};

/// The size of a spin box that shows the text.
QSize SpinBoxSizeFor(const QAbstractSpinBox& box, const QString& text);

} // namespace quillon
