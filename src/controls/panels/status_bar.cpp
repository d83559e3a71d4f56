#include "controls/panels/status_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

namespace quillon {

/// The label of a panel. That of the panel which takes the room left cuts a text too long for it with an ellipsis and
/// shows the whole text as its hint.
class TPanelLabel : public QLabel {
public:
    TPanelLabel(bool elides, QWidget* parent) : QLabel(parent), m_elides(elides) {}

    const QString& FullText() const { return m_text; }
    void SetFullText(const QString& text)
    {
        m_text = text;
        Fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        Fit();
    }

private:
    void Fit()
    {
        const QString shown =
            m_elides ? fontMetrics().elidedText(m_text, Qt::ElideRight, contentsRect().width()) : m_text;
        setText(shown);
        setToolTip(shown == m_text ? QString() : m_text);
    }

    bool m_elides;
    QString m_text;
};

TStatusBar::TStatusBar(QWidget* parent) : TStatusBar({0}, parent) {}

TStatusBar::TStatusBar(const QList<int>& widths, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    SetPanels(widths);
}

void TStatusBar::SetPanels(const QList<int>& widths)
{
    for (TPanelLabel* label : std::exchange(m_labels, {}))
        delete label->parentWidget();
    for (const int width : widths) {
        auto* panel = new QWidget(this);
        auto* label = new TPanelLabel(width == 0, panel);
        label->setTextFormat(Qt::PlainText);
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
    return m_labels.value(index) ? m_labels[index]->FullText() : QString();
}

void TStatusBar::SetPanelText(int index, const QString& text, const QColor& color)
{
    if (TPanelLabel* label = m_labels.value(index)) {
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
    m_bar->repaint();
}

TStatusMessage::~TStatusMessage()
{
    if (m_bar)
        m_bar->SetPanelText(m_panel, m_previous);
}

} // namespace quillon
