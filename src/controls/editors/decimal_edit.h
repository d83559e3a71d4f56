#pragma once

#include "dataset/decimal.h"

#include <QAbstractSpinBox>

namespace quillon {

/// A spin box for exact decimals of up to 40 digits, such as the limits of a sequence. A typed number outside the range
/// counts as the nearest end of it.
class TDecimalEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(quillon::TDecimal Value READ Value WRITE SetValue NOTIFY ValueChanged USER true)

public:
    /// Without limits, and with a fraction.
    explicit TDecimalEdit(QWidget* parent = nullptr);

    TDecimal Value() const { return m_value; }
    void SetValue(const TDecimal& value);
    void SetRange(const TDecimal& minimum, const TDecimal& maximum);
    /// The number of places after the point; 0 for whole numbers.
    void SetScale(int scale);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ValueChanged();

protected:
    StepEnabled stepEnabled() const override;

private:
    TDecimal Fitted(const TDecimal& value) const;
    QString WithPoint(const QString& text) const;
    void Store(const TDecimal& value);

    TDecimal m_value;
    std::optional<std::pair<TDecimal, TDecimal>> m_range;
    std::optional<int> m_scale;
};

} // namespace quillon
