/*
 * Renders the SQL editor's frame, completion list and dialogs with sample content and saves each
 * as a named picture through SavePages. The frame test fills the fixture's memo and saves its
 * window, then a completion list attached to the same memo. The dialog test saves four forms it
 * creates itself, and reaches two more through handlers that run while the program's own functions
 * show them.
 */
#include "sqleditor/completion/completion_popup.h"
#include "sqleditor/dialogs/breakpoint_dialog.h"
#include "sqleditor/dialogs/code_page_dialog.h"
#include "sqleditor/dialogs/find_dialogs.h"
#include "sqleditor/dialogs/insert_dialog.h"
#include "sqleditor/dialogs/key_templates_dialog.h"
#include "sqleditor/support/editor_window.h"

#include <QBuffer>

namespace quillon::test {
namespace {

using GallerySqlEditor = TEditFrameTest;

TEST_F(GallerySqlEditor, Frame)
{
    // The | sets the caret right after "e.", so the key pressed next lands there.
    SetMarkedText(Memo, "-- Raises the pay of a department\nDECLARE\n  total NUMBER(10, 2) := 0;\nBEGIN\n"
                        "  SELECT SUM(e.sal), nvl(e.|, 'none') INTO total\n    FROM scott.emp e\n"
                        "   WEHRE e.deptno = :dept;\n  IF total > 1000 THEN\n    NULL;\n  END IF;\nEND;\n/\n");
    PressKeys(Memo, "S");
    // Debug mode comes first, since the memo adds no breakpoint without it. Lines count from 0: 7
    // is the IF, 8 the NULL and 6 the misspelt WEHRE.
    Frame.SetDebugMode(true);
    Memo.AddBreakpoint(2, BreakpointState::Available);
    Memo.AddBreakpoint(7, BreakpointState::Set);
    Memo.SetExecutionLine(8);
    Memo.SetErrorLine(6);
    Memo.SetBookmarkPos(3, Memo.LineStart(3));
    Memo.UpdateMarks();
    SavePages(Window, "sqleditor-frame");

    TAutoCompletePopup list(&Memo);
    list.SetItems(
        {{"DEPT", ObjectKind::Table}, {"DEPTNO", ObjectKind::Field}, {"DELETE"}, {"DECODE", ObjectKind::SqlFunction}},
        Options.QuickCode.AttrCollection);
    list.Filter("de");
    SavePages(list, "sqleditor-completion");
}

TEST_F(GallerySqlEditor, Dialogs)
{
    routes::OpenMetadataSearch = [](TOraDatabase&) {};
    SavePages(*CreateForm<TfmFindText>(), "sqleditor-find");
    SavePages(*CreateForm<TfmReplaceText>(), "sqleditor-replace");
    SavePages(*CreateForm<TfmBaseInsert>(TExplorerObject(&Database, ObjectKind::Table, "EMP", "SCOTT"), &Database),
              "sqleditor-insert");
    QByteArray content = "select 'Grüße' from dual;";
    QBuffer stream(&content);
    stream.open(QIODevice::ReadOnly);
    SavePages(*CreateForm<TfmSelectCodePage>(stream, &Database), "sqleditor-code-page");

    TDialogScript dialogs;
    for (const auto& [dialog, picture] :
         {std::pair{"TfmKeyTemplate", "sqleditor-templates"}, {"TfmBreakpointProps", "sqleditor-breakpoint"}}) {
        // The handler runs after this loop has ended, when the dialog is shown, so it keeps its
        // own copy of the picture name.
        dialogs.Expect(dialog, [name = picture](TDriver& ui) {
            SavePages(ui.Window(), name);
            ui.Click("buCancel");
        });
    }
    ShowKeyTemplatesDialog();
    TBreakpoint breakpoint;
    ShowBreakpointPropertiesDialog(&breakpoint);
}

} // namespace
} // namespace quillon::test
