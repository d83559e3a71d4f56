/*
 * Keeps the whole text apart from the shown one and cuts it anew whenever the text, the size or
 * the font changes.
 */
#include "controls/panels/elided_label.h"

#include <QEvent>

namespace quillon {

TElidedLabel::TElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), m_mode(mode)
{
    // Otherwise a text that looks like markup would be rendered, not shown as written.
    setTextFormat(Qt::PlainText);
}

void TElidedLabel::SetFullText(const QString& text)
{
    m_text = text;
    Fit();
}

void TElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Fit();
}

void TElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Fit();
}

void TElidedLabel::Fit()
{
    const QString shown = fontMetrics().elidedText(m_text, m_mode, contentsRect().width());
    setText(shown);
    setToolTip(shown == m_text ? QString() : m_text);
}

} // namespace quillon
