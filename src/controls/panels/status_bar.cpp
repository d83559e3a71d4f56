/*
 * Builds a row of panels, each a small widget with an elided label, and finds them by their
 * position in m_labels. Texts go to the label, while SetPanelControl puts another widget in its
 * place. TStatusMessage borrows a panel's text for as long as it lives.
 */
#include "controls/panels/status_bar.h"

#include "controls/panels/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

namespace quillon {

TStatusBar::TStatusBar(QWidget* parent) : TStatusBar({0}, parent) {}

TStatusBar::TStatusBar(const QList<int>& widths, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    SetPanels(widths);
}

void TStatusBar::SetPanels(const QList<int>& widths)
{
    // Deleting the panel also deletes its label, its layout and a control that was placed in it.
    for (TElidedLabel* label : std::exchange(m_labels, {}))
        delete label->parentWidget();
    for (const int width : widths) {
        auto* panel = new QWidget(this);
        // That of the panel which takes the room left cuts a text too long for it.
        auto* label = new TElidedLabel(width == 0 ? Qt::ElideRight : Qt::ElideNone, panel);
        label->setMinimumWidth(std::max(width, 0));
        // A long message must not widen the window.
        if (width == 0)
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* layout = new QHBoxLayout(panel);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->addWidget(label);
        addWidget(panel, width == 0 ? 1 : 0);
        m_labels << label;
    }
}

QString TStatusBar::PanelText(int index) const
{
    // value() gives null for an index out of range, so the subscript is reached for existing
    // panels alone.
    return m_labels.value(index) ? m_labels[index]->FullText() : QString();
}

void TStatusBar::SetPanelText(int index, const QString& text, const QColor& color)
{
    if (TElidedLabel* label = m_labels.value(index)) {
        // Starting from a fresh palette drops the colour of the text before.
        QPalette colors;
        if (color.isValid())
            colors.setColor(QPalette::WindowText, color);
        label->setPalette(colors);
        label->SetFullText(text);
    }
}

void TStatusBar::SetPanelControl(int index, QWidget* control)
{
    if (!m_labels.value(index))
        return;
    QWidget* panel = m_labels[index]->parentWidget();
    // The label is hidden, not deleted, so the panel's text can still be read and set.
    for (QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        other->hide();
    panel->layout()->addWidget(control);
    control->show();
}

TStatusMessage::TStatusMessage(TStatusBar* bar, int panel, const QString& text)
    : m_bar(text.isEmpty() ? nullptr : bar), m_panel(panel)
{
    if (!m_bar)
        return;
    m_previous = m_bar->PanelText(panel);
    m_bar->SetPanelText(panel, text);
    // Draws at once, as a mere update() would wait for the event loop.
    m_bar->repaint();
}

TStatusMessage::~TStatusMessage()
{
    // m_bar is null if the bar was destroyed in the meantime.
    if (m_bar)
        m_bar->SetPanelText(m_panel, m_previous);
}

} // namespace quillon
