#pragma once

#include <QAbstractSpinBox>
#include <QCheckBox>

#include <functional>

class QLabel;

namespace quillon {

/// Spin buttons over the exact text of a number: what is typed is what the field gets, so nothing is rounded on the
/// way, and an empty text is NULL. The buttons ask `Step` for the text so many steps on.
class TNumberSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY TextChanged USER true)

public:
    explicit TNumberSpinEdit(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    /// Shows a currency symbol before or after the number, in place of the buttons.
    void SetSymbol(const QString& symbol, bool after);

    std::function<QString(const QString& text, int steps)> Step;

    void stepBy(int steps) override;

signals:
    void TextChanged();

protected:
    StepEnabled stepEnabled() const override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_symbol = nullptr;
    bool m_symbolAfter = false;
};

/// The editor of a boolean field: NULL is the third state, which clicks reach only where the field may be NULL.
class TFieldCheckBox : public QCheckBox {
public:
    explicit TFieldCheckBox(const QString& caption);

    bool MayBeNull = true;

protected:
    void nextCheckState() override;
};

} // namespace quillon
