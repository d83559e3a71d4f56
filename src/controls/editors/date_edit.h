#pragma once

#include "controls/editors/button_edit.h"

#include <QDateTime>

#include <optional>

namespace quillon {

/// A date with or without its time, typed as "2024-12-31 23:59:00" or picked from a calendar. It may be empty, which is
/// an invalid value. A text that is no date counts as the value before the typing began.
///
/// Its values are in UTC only so that every time of day exists on every date; they are what a clock on the wall shows.
class TDateEdit : public TButtonEdit {
    Q_OBJECT
    Q_PROPERTY(QDateTime Value READ Value WRITE SetValue NOTIFY ValueChanged USER true)

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    QDateTime Value() const { return m_value; }
    void SetValue(const QDateTime& value);
    void SetShowTime(bool showTime);
    /// Whether the calendar offers "Now"; by default only a box that shows the time does. Without the time, Now
    /// chooses today and tells `NowChosen`, so that a time box beside it can follow.
    void SetOfferNow(bool offer) { m_offerNow = offer; }

    QSize sizeHint() const override;

signals:
    void ValueChanged(const QDateTime& value);
    /// "Now" was chosen in the calendar, which takes the value next.
    void NowChosen(const QDateTime& now);

private:
    QString TextOf(const QDateTime& value) const;
    void Store(const QDateTime& value);
    void ShowCalendar();

    QDateTime m_value;
    /// The value before the user began to type.
    QDateTime m_settled;
    bool m_showTime = true;
    std::optional<bool> m_offerNow;
};

} // namespace quillon
