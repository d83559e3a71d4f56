#pragma once

#include <QPointer>
#include <QStatusBar>

namespace quillon {

class TElidedLabel;

/// A status bar of numbered panels, each with a text or a control. A panel that it lacks ignores what it is given.
class TStatusBar : public QStatusBar {
public:
    explicit TStatusBar(QWidget* parent = nullptr);
    explicit TStatusBar(const QList<int>& widths, QWidget* parent = nullptr);

    /// The least width of each panel, in pixels; 0 takes the room that is left, and -1 as much as its content needs.
    void SetPanels(const QList<int>& widths);
    int PanelCount() const { return int(m_labels.size()); }
    QString PanelText(int index) const;
    /// An invalid colour is the palette's.
    void SetPanelText(int index, const QString& text, const QColor& color = {});
    /// The panel becomes the control's parent, and hides the control that it had.
    void SetPanelControl(int index, QWidget* control);

    /// Where several frames share the bar, the one that writes to it now.
    QPointer<QObject> Owner;

private:
    QList<TElidedLabel*> m_labels;
};

/// Shows a text in a panel while work keeps the event loop waiting, and puts the panel's text back at its end. Without
/// a bar or a text it does nothing.
class TStatusMessage {
public:
    TStatusMessage(TStatusBar* bar, int panel, const QString& text);
    ~TStatusMessage();
    TStatusMessage(const TStatusMessage&) = delete;
    TStatusMessage& operator=(const TStatusMessage&) = delete;

private:
    QPointer<TStatusBar> m_bar;
    int m_panel;
    QString m_previous;
};

} // namespace quillon
