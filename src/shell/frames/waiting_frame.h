#pragma once

#include "controls/kit.h"

#include <QBasicTimer>

namespace quillon {

/// A turning circle. It stands still while the GUI thread is busy.
class TBgAnimate : public QWidget {
public:
    explicit TBgAnimate(QWidget* parent = nullptr);

    /// Milliseconds for each frame, from 20 to 1000.
    int Rate() const { return m_rate; }
    void SetRate(int rate);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QBasicTimer m_timer;
    int m_rate = 100;
    int m_frame = 0;
};

/// Covers a busy control with a message. It is in no layout: make it with `CreateFrame<TWaitingFrame>(allowCancel,
/// host)`.
class TWaitingFrame : public TLocalizedFrame {
public:
    TWaitingFrame(bool allowCancel, QWidget* host);

    std::function<void()> OnCancel;

    /// The message is on the screen when this returns. Without a text it asks the user to wait, or tells of Cancel.
    void ShowWaiting(const QString& text = {});
    /// The text alone, in place of what the host would show.
    void ShowPlainMessage(const QString& text);
    void HideWaiting();
    void SetCancelEnabled(bool enabled);

    bool AllowCancel() const { return m_allowCancel; }
    bool Shown() const { return m_shown; }
    bool Cancelled() const { return m_cancelled; }

    CONTROL(TBgAnimate, Animation);
    CONTROL(QLabel, laMessage, with::WordWrap);
    CONTROL(QPushButton, buCancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Cover(const QString& text, bool waiting);

    bool m_allowCancel;
    bool m_shown = false;
    bool m_cancelled = false;
};

} // namespace quillon
