/*
 * Lays out a form with an editor frame above its status bar, and a fixture that gives the frame a
 * database and focuses the memo.
 */
#pragma once

#include "shell/support/shell_test.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/support/editor_testing.h"

namespace quillon::test {

class TEditorWindow : public TKeshBaseForm {
public:
    TEditorWindow()
    {
        SetDefaultSize(720, 400);
        Lay(this, Flush{Column{Grow{frmEdit}, sbMain}});
        frmEdit->SetStatusBar(sbMain);
    }

    CONTROL(TEditFrame, frmEdit);
    CONTROL(TStatusBar, sbMain, EditFrameStatusPanels);
};

/// An active window with an editor frame on the sandbox.
class TEditFrameTest : public TShellTest {
protected:
    TEditFrameTest()
    {
        Frame.SetDatabaseItem(&Database);
        Ui.Focus("smmEdit");
    }

    // Members are initialised in this order, before the constructor's body: Window must come
    // first, since Ui, Frame and Memo are reached through it.
    TEditorWindow& Window = *OpenForm<TEditorWindow>();
    TDriver Ui{Window};
    TEditFrame& Frame = *Window.frmEdit;
    TSQLUniMemo& Memo = *Frame.smmEdit;
    TEditorProperties& Options = Settings.GetEditorProperties();
};

} // namespace quillon::test
