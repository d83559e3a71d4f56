#pragma once

#include <QPointer>
#include <QSplitter>

namespace quillon {

/// A splitter that opens and closes one of its panes, the control, with a click on the arrow of its handle. When the
/// window is resized, the control keeps its size.
class TSplitter : public QSplitter {
    Q_OBJECT
    Q_PROPERTY(bool Opened READ IsOpen WRITE SetOpen NOTIFY OpenChanged USER true)
    Q_PROPERTY(int ControlSize READ ControlSize WRITE SetControlSize)

public:
    explicit TSplitter(QWidget* parent = nullptr);
    explicit TSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    /// Names the pane that opens and closes, once the panes have been added; it is the first or the last.
    void SetControl(QWidget* control, int size);
    QWidget* Control() const { return m_control; }

    bool IsOpen() const { return m_open; }
    void SetOpen(bool open);
    /// The width or height of the control; while it is closed, what it gets back on opening.
    int ControlSize() const { return m_size; }
    void SetControlSize(int size);

    bool HasHotZone() const { return m_hotZone && m_hotZonesAllowed && m_control; }
    void SetHotZone(bool shown);
    /// The say of the appearance scheme, beside the window's.
    void SetHotZonesAllowed(bool allowed);
    /// Whether a drag that starts on the hot zone moves the handle; without it the hot zone only takes clicks.
    bool HotZoneDrags() const { return m_hotZoneDrags; }
    void SetHotZoneDrags(bool drags) { m_hotZoneDrags = drags; }

signals:
    void OpenChanged(bool open);
    /// The user has let go of the handle after dragging it.
    void Moved();

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplySize();
    void TakeDraggedSize();

    QPointer<QWidget> m_control;
    int m_size = 0;
    bool m_open = true;
    bool m_hotZone = true;
    bool m_hotZonesAllowed = true;
    bool m_hotZoneDrags = true;
};

} // namespace quillon
