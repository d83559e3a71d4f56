/*
 * Sets up the plain text editor frame on top of the shared host frame: its layout, popup menu,
 * word wrap and status bar. Each edit of the memo passes through one handler that sets the
 * modified flag and raises the content event, unless a counter silences it. Word wrap is read from
 * the settings on construction and written back when the frame is destroyed.
 */
#include "sqleditor/frames/memo_frame.h"

#include "settings/app_settings.h"
#include "sqleditor/editor_globals.h"

namespace quillon {
namespace {

constexpr int RightMarginColumn = 80;
/// The plain editor keeps its own depth, whatever the SQL editor's options say.
constexpr int UndoDepth = 1000;

// Returns the setting itself by reference, so the same function serves to read it and, on the left
// of an assignment, to store it.
Option<bool>& StoredWordWrap()
{
    return GetOraAppSettings().Preferences.Environment.DataView.BlobMemoWordWrap;
}

} // namespace

TMemoEditFrame::TMemoEditFrame(QWidget* parent) : TEditorHostFrame("Memo", parent)
{
    Lay(this, Flush{Column{Grow{Memo}, StatusBar}});
    LinksOf(MemoEditFramePopupMenu).Add({sqlUndo,       sqlRedo,          NewGroup,      sqlCut,
                                         sqlCopy,       sqlPaste,         sqlSelectAll,  NewGroup,
                                         sqlDropMarker, sqlCollectMarker, sqlSwapMarker, NewGroup,
                                         sqlSearch,     sqlReplace,       sqlSearchNext, sqlIncrementalSearch,
                                         NewGroup,      sqlPrint,         NewGroup,      sqlWordWrap});
    ShowShortcutsIn(MemoEditFramePopupMenu);
    sqlSearch->setText("Find...");
    sqlReplace->setText("Replace...");
    Memo->PopupMenu = MemoEditFramePopupMenu;
    Memo->SetPlain(true);
    SetWordWrap(StoredWordWrap());
    // Null selects the frame's own bar. The qualified name fixes the call to this class, as
    // virtual dispatch goes no further in a constructor.
    TMemoEditFrame::SetStatusBar(nullptr);

    When(Memo, &TMemoText::Changed, [this] {
        if (m_changeEventsDisabled > 0)
            return;
        SetModified(true);
        OnContentChanged();
    });
}

void TMemoEditFrame::LoadText(const QString& text)
{
    DisableChangeEvents();
    SetText(text);
    EnableChangeEvents();
    SetModified(false);
}

void TMemoEditFrame::Clear()
{
    Memo->Clear();
    // Must come after the memo is emptied, since a change reported by that would set the flag
    // again. Unlike LoadText(), the change events stay on here.
    SetModified(false);
}

void TMemoEditFrame::SetReadOnly(bool value)
{
    Memo->SetReadOnly(value);
    UpdateInsertModePanel();
}

void TMemoEditFrame::SetStatusBar(TStatusBar* bar)
{
    // The own bar is hidden only while a foreign one is in use.
    StatusBar->setVisible(!bar || bar == StatusBar);
    TEditorHostFrame::SetStatusBar(bar ? bar : StatusBar);
}

void TMemoEditFrame::ApplyEditorProperties()
{
    Memo->ApplyProperties(GlobalEditorProperties());
    Memo->SetRightEdge(RightMarginColumn);
    Memo->SetHideSelection(true);
    Memo->SetUndoLimit(UndoDepth);
}

bool TMemoEditFrame::IsCommandAllowed(EditorCommand command) const
{
    // The keys of the commands that only an SQL editor has are left to the window.
    const bool known =
        command < EditorCommand::SelectCharacter || IsBetween(command, EditorCommand::Search, EditorCommand::Replace);
    return known && TEditorHostFrame::IsCommandAllowed(command);
}

void TMemoEditFrame::RunExtraCommand(EditorCommand command, const QVariant& data)
{
    if (command == EditorCommand::PrintPlain)
        PrintEditorText(*Memo, window()->windowTitle(), GetWordWrap());
    else
        TEditorHostFrame::RunExtraCommand(command, data);
}

void TMemoEditFrame::FrameDestroy()
{
    StoredWordWrap() = GetWordWrap();
}

void TMemoEditFrame::FrameActionsUpdate()
{
    TEditorHostFrame::FrameActionsUpdate();
    sqlWordWrap->setChecked(GetWordWrap());
}

} // namespace quillon
