#pragma once

#include "foundation/color.h"
#include "foundation/kinds.h"

#include <QComboBox>

namespace quillon {

/// A combo box whose rows have pictures and data, and which tells when it opens and closes. It is no wider for long
/// rows, and opens at once with many.
class TImageComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TImageComboBox(QWidget* parent = nullptr);

    void Add(const QString& text, ObjectKind kind, const QVariant& data = {});
    /// Selects the row with that text or data, or none; answers whether there was one.
    bool SelectText(const QString& text);
    bool SelectData(const QVariant& data);
    /// By text, without regard to case. The selected row stays selected.
    void Sort();

    void showPopup() override;
    void hidePopup() override;
    /// The current text as it fits beside the icon, cut short with an ellipsis; its tooltip then shows it whole.
    QString ShownText() const;

signals:
    /// The list is about to open and may be filled now.
    void PopupOpening();
    void PopupClosed();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

/// A choice of the named colours, the desktop's main ones and, through its last row, of any other.
class TColorBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(quillon::TColor Value READ Value WRITE SetValue NOTIFY ValueChanged USER true)

public:
    explicit TColorBox(QWidget* parent = nullptr);

    TColor Value() const { return m_value; }
    void SetValue(TColor color);

signals:
    void ValueChanged(quillon::TColor color);

private:
    int CustomRow() const { return count() - 1; }

    TColor m_value = clBlack;
};

} // namespace quillon
