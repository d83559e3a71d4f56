/*
 * Fills a colour set in a single pass from the desktop palette that is handed in; the result is a
 * plain copy, so later changes of the desktop's colours do not reach it.
 */
#include "querybuilder/control/palette.h"

namespace quillon {

TQBPalette TQBPalette::Defaults(const QPalette& desktop)
{
    TQBPalette palette;
    palette.ActiveCondition = desktop.color(QPalette::Button);
    palette.ConditionText = desktop.color(QPalette::Text);
    palette.ConditionItemText = QColor(0, 0, 128);
    palette.ProcClient = desktop.color(QPalette::ToolTipBase);
    // Fixed together with the black ItemText: if one of the pair came from the desktop, a dark
    // theme could give light text on white.
    palette.TableClient = QColor(Qt::white);
    palette.ItemText = QColor(Qt::black);
    palette.SelectedItemText = QColor(Qt::white);
    palette.ActiveCaption = QColor(192, 192, 192);
    palette.InactiveCaption = desktop.color(QPalette::Button);
    palette.ActiveCaptionText = desktop.color(QPalette::WindowText);
    palette.SubQuery = QColor(0, 0, 128);
    palette.InactiveCaptionText = desktop.color(QPalette::ButtonText);
    palette.WorkSpace = desktop.color(QPalette::Button);
    palette.Field = QColor(0, 0, 255);
    palette.Operation = QColor(255, 0, 0);
    palette.Aggragate = desktop.color(QPalette::Text);
    palette.Predicate = desktop.color(QPalette::Text);
    palette.Group = QColor(0, 128, 0);
    return palette;
}

} // namespace quillon
