#pragma once

#include <QLabel>

namespace quillon {

/// A label of one line that cuts a text too long for it with an ellipsis and then shows the whole text as its hint.
/// `SetFullText` takes the place of `setText`.
class TElidedLabel : public QLabel {
public:
    /// With `Qt::ElideNone` it shows every text whole.
    explicit TElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);
    explicit TElidedLabel(QWidget* parent = nullptr) : TElidedLabel(Qt::ElideRight, parent) {}

    const QString& FullText() const { return m_text; }
    void SetFullText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Fit();

    Qt::TextElideMode m_mode;
    QString m_text;
};

} // namespace quillon
