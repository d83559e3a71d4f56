/*
 * A line edit that reads dates as they are typed and can open a calendar to pick one. Typing
 * passes through `Parse` to `Store`, which changes the value but leaves the text alone, so the
 * cursor does not jump. `SetValue` also rewrites the text and settles the value as the one to fall
 * back to; the calendar, the end of editing and outside callers all use it.
 */
#include "controls/editors/date_edit.h"

#include "controls/editors/popup.h"
#include "controls/icons.h"
#include "foundation/localized_text.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace quillon {
namespace {

constexpr int ButtonAndMargins = 40;

// An invalid date or time makes the whole value invalid, which is how the box represents empty.
QDateTime WallClock(QDate date, QTime time)
{
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

// "2024-2-3" means midnight, "2024-2-3 7:05" has one colon and is read without seconds. A lone
// hour such as "7" matches neither form and gives an invalid value. Expects single spaces, hence
// the `simplified` at the call.
QDateTime Parse(const QString& text)
{
    const QString timeText = text.section(' ', 1);
    const QTime time =
        timeText.isEmpty() ? QTime(0, 0) : QTime::fromString(timeText, timeText.count(':') == 1 ? "H:m" : "H:m:s");
    return WallClock(QDate::fromString(text.section(' ', 0, 0), "yyyy-M-d"), time);
}

} // namespace

TDateEdit::TDateEdit(QWidget* parent) : TButtonEdit(parent)
{
    Button()->setIcon(Icon("view-calendar"));
    SetShowTime(true);
    // `textEdited` is not sent for `setText`, so `SetValue` does not come back here. Blank text
    // stores an empty value; unreadable text brings back the settled one.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QDateTime typed = Parse(text.simplified());
        Store(typed.isValid() || text.trimmed().isEmpty() ? typed : m_settled);
    });
    // Brings the text into its full form, "2024-2-3" becoming "2024-02-03 00:00:00". An unreadable
    // text is replaced by the settled value.
    connect(this, &QLineEdit::editingFinished, this, [this] { SetValue(m_value); });
    connect(this, &TButtonEdit::ButtonClicked, this, &TDateEdit::ShowCalendar);
}

// Keeps the date and time as shown and drops the zone. Text and `m_settled` are in place before
// `Store` emits the signal.
void TDateEdit::SetValue(const QDateTime& value)
{
    setText(TextOf(value));
    m_settled = WallClock(value.date(), value.time());
    Store(m_settled);
}

void TDateEdit::Store(const QDateTime& value)
{
    if (std::exchange(m_value, value) != value)
        emit ValueChanged(value);
}

// A hidden time stays in the value. The placeholder also determines the width in `sizeHint`, hence
// `updateGeometry`.
void TDateEdit::SetShowTime(bool showTime)
{
    m_showTime = showTime;
    setPlaceholderText(showTime ? "YYYY-MM-DD hh:mm:ss" : "YYYY-MM-DD");
    setText(TextOf(m_value));
    updateGeometry();
}

QString TDateEdit::TextOf(const QDateTime& value) const
{
    return value.toString(m_showTime ? "yyyy-MM-dd HH:mm:ss" : "yyyy-MM-dd");
}

QSize TDateEdit::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(placeholderText()) + ButtonAndMargins, TButtonEdit::sizeHint().height()};
}

void TDateEdit::ShowCalendar()
{
    if (isReadOnly())
        return;
    auto* popup = new TPopup(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(m_value.isValid() ? m_value.date() : QDate::currentDate());
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins({});
    layout->addWidget(calendar);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 4);
    layout->addLayout(buttons);
    // The inner lambda runs after `ShowCalendar` has returned, so it copies what it needs. Closing
    // only schedules the popup's deletion, so `value` can still be called afterwards.
    const auto addButton = [&](const char* name, const QString& caption, const std::function<QDateTime()>& value) {
        auto* button = new QPushButton(caption, popup);
        button->setObjectName(name);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, popup, value] {
            popup->close();
            SetValue(value());
        });
    };
    // "Today" changes the date alone: 08:30 stays 08:30, and an empty box gets midnight.
    const QTime keptTime = m_value.isValid() ? m_value.time() : QTime(0, 0);
    buttons->addStretch();
    addButton("buToday", GetLocalizedText("sC_DatePopupToday", "Today"),
              [keptTime] { return WallClock(QDate::currentDate(), keptTime); });
    if (m_offerNow.value_or(m_showTime)) {
        addButton("buNow", GetLocalizedText("sC_DatePopupNow", "Now"), [this] {
            const QDateTime now = QDateTime::currentDateTime();
            // Cut to whole seconds, as the text shows no more.
            const QDateTime value =
                WallClock(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
            // Sent while the argument of `SetValue` is being worked out, so before this box takes
            // the value.
            emit NowChosen(value);
            return value;
        });
    }
    addButton("buClear", GetLocalizedText("sC_DatePopupClear", "Clear"), [] { return QDateTime(); });
    buttons->addStretch();
    // `clicked` serves the mouse, `activated` the Enter key.
    for (const auto picked : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
        connect(calendar, picked, this, [this, popup](QDate date) {
            popup->close();
            SetValue(WallClock(date, m_value.isValid() ? m_value.time() : QTime(0, 0)));
        });
    }
    popup->ShowAt(*this, popup->sizeHint());
    calendar->setFocus();
}

} // namespace quillon
