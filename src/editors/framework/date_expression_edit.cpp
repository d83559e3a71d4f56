/*
 * Opens a popup with a calendar and a clock for a date expression and writes the choice back as
 * text. ShowCalendar runs when the button is clicked: it parses the current text and builds the
 * popup from it, and its choose handler formats the chosen date and time into the field.
 */
#include "editors/framework/date_expression_edit.h"

#include "controls/editors/popup.h"
#include "foundation/localized_text.h"
#include "server/editor_values.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace quillon {

TDateExpressionEdit::TDateExpressionEdit(QWidget* parent) : TButtonEdit(parent)
{
    connect(this, &TButtonEdit::ButtonClicked, this, &TDateExpressionEdit::ShowCalendar);
}

void TDateExpressionEdit::ShowCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    // A new calendar each time, so that it always starts from the text.
    const QDateTime shown = ParseToDateExpression(text());
    auto* popup = new TPopup(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName("calendar");
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(shown.date());
    auto* clock = new QTimeEdit(QTime(shown.time().hour(), shown.time().minute(), shown.time().second()), popup);
    clock->setObjectName("clock");
    clock->setDisplayFormat("HH:mm:ss");
    auto* ok = new QPushButton(GetLocalizedText("sC_DatePopupOk", "OK"), popup);
    ok->setObjectName("buOk");
    ok->setAutoDefault(false);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins({});
    layout->addWidget(calendar);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(4, 2, 4, 4);
    bottom->addWidget(clock, 1);
    bottom->addWidget(ok);
    layout->addLayout(bottom);
    const auto choose = [this, popup, calendar, clock] {
        // Read before closing, as the popup is deleted on close and takes the calendar and the
        // clock with it.
        const QDateTime chosen(calendar->selectedDate(), clock->time());
        popup->close();
        setText(FormatToDateExpression(chosen));
        // Reports the pick as an edit, so that listeners of textEdited hear of it too.
        emit textEdited(text());
    };
    connect(ok, &QPushButton::clicked, this, choose);
    // Double-clicking a day or pressing Enter on it confirms at once, with the time the clock
    // shows.
    connect(calendar, &QCalendarWidget::activated, this, choose);
    popup->ShowAt(*this, popup->sizeHint());
    calendar->setFocus();
}

} // namespace quillon
