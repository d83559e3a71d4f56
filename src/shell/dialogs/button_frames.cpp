/*
 * Lays out the button rows that dialogs share and connects their Help buttons to the help topic
 * found from the frame.
 */
#include "shell/dialogs/button_frames.h"

#include "controls/core/widget_tree.h"
#include "foundation/program_info.h"

namespace quillon {

TOkCancelFrame::TOkCancelFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Row{Stretch{}, buOK, buCancel, buHelp});
    // Takes the full width but keeps its height when the dialog grows.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    WhenClicked(buHelp, [this] { ShowHelpOf(this); });
}

TCloseBtnFrame::TCloseBtnFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Row{Stretch{}, buOK, buHelp});
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    WhenClicked(buHelp, [this] { ShowHelpOf(this); });
}

void ShowHelpOf(const QWidget* control)
{
    // A context of 0 means no topic, and nothing opens.
    if (const int context = HelpContextOf(control))
        ShowHelpTopic(context);
}

} // namespace quillon
