#pragma once

#include "controls/editors/button_edit.h"

namespace quillon {

/// An SQL expression of a date, typed as it stands or picked from a calendar with a clock, which writes
/// TO_DATE('MM.DD.YYYY HH:MI:SS', 'MM.DD.RRRR HH24:MI:SS'). The calendar opens on the date that the text holds in that
/// form, and on the present for any other text. GUI thread.
class TDateExpressionEdit : public TButtonEdit {
    Q_OBJECT

public:
    explicit TDateExpressionEdit(QWidget* parent = nullptr);

private:
    void ShowCalendar();
};

} // namespace quillon
