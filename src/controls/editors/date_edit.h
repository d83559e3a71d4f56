#pragma once

#include "controls/editors/button_edit.h"

#include <QDateTime>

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

    QSize sizeHint() const override;

signals:
    void ValueChanged(const QDateTime& value);

private:
    QString TextOf(const QDateTime& value) const;
    void Store(const QDateTime& value);
    void ShowCalendar();

    QDateTime m_value;
    /// The value before the user began to type.
    QDateTime m_settled;
    bool m_showTime = true;
};

} // namespace quillon
