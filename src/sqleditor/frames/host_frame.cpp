/*
 * Holds one SQL memo and gives it what surrounds it: command checks, search dialogs, menu
 * shortcuts and a status bar. The memo asks the frame whether a command is allowed, announces a
 * command before the frame reacts to it, and hands over the search commands to the search engine.
 * Several frames can share a status bar; its owner is the memo that claimed it last, and the caret
 * and modified state are written on behalf of that owner.
 */
#include "sqleditor/frames/host_frame.h"

#include "sqleditor/dialogs/find_dialogs.h"
#include "sqleditor/editor_globals.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quillon {
namespace {

using enum EditorCommand;

/// Asking the clipboard's owner takes a round trip, so the answer is kept until the content changes.
bool ClipboardHasText()
{
    static std::optional<bool> hasText;
    // Being static, the connection is made once, at the first call, and serves all editors
    // together.
    [[maybe_unused]] static const auto watch =
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [] { hasText.reset(); });
    if (!hasText) {
        const QMimeData* content = QGuiApplication::clipboard()->mimeData();
        // Missing clipboard content counts as no text, and this answer is kept as well.
        hasText = content && content->hasText();
    }
    return *hasText;
}

} // namespace

TEditorHostFrame::TEditorHostFrame(const QString& memoName, QWidget* parent)
    : TBaseFrame(parent), m_memo(MakeControl<TSQLUniMemo>(this, memoName))
{
    setFocusProxy(m_memo);
    m_memo->SetKeyMapping(&KeyMapping());
    // Refuses every command while the frame is being destroyed, when the overrides and members
    // that the check uses may be gone.
    m_memo->OnCheckCommand = [this](EditorCommand command) { return !IsDestroying() && IsCommandAllowed(command); };
    m_memo->OnExecuteCommand.Subscribe(this, [this](EditorCommand command, bool&) { CommandStarts(command); });
    m_memo->OnExtraCommand.Subscribe(
        this, [this](EditorCommand command, const QVariant& data) { RunExtraCommand(command, data); });
    m_memo->OnCaretMoved.Subscribe(this, [this] { UpdateCaretPanel(); });
    m_memo->OnIncSearchChange.Subscribe(this, [this](IncSearchState state, const QString& text) {
        if (IsDestroying())
            return;
        const bool stopped = state == IncSearchState::Stopped;
        SetStatusText(MessagePanel(), stopped ? QString() : GetLocalizedText("sSearch", "Search") + ": " + text);
        // The search text may have covered the caret position, which is written again once the
        // search has ended.
        if (stopped)
            UpdateCaretPanel();
    });
    // A selection within one line is the text to find, not the place to search.
    const auto inSelection = [this] {
        return m_memo->LineOf(m_memo->SelEndPos()) > m_memo->LineOf(m_memo->SelStartPos());
    };
    SearchEngine.OnFindDialog = [this, inSelection] {
        FindOptions().Scope = inSelection() ? SearchScope::SelectedText : SearchScope::Global;
        return ShowFindDialog();
    };
    SearchEngine.OnReplaceDialog = [this, inSelection] {
        return ShowReplaceDialog(ReplaceOptions().FindText, inSelection());
    };
}

TsqlCommandAction* TEditorHostFrame::AddCommandAction(const QString& name, EditorCommand command,
                                                      const TActionInfo& info)
{
    return new TsqlCommandAction(FrameActions, name, command, m_memo, info);
}

void TEditorHostFrame::ShowShortcutsIn(QMenu* menu)
{
    const auto show = [this](bool shown) {
        for (TAction* action : FrameActions->Actions()) {
            if (auto* command = dynamic_cast<TsqlCommandAction*>(action))
                command->ShowShortcut(shown);
        }
    };
    When(menu, &QMenu::aboutToShow, [this, show] {
        // Updates the actions first, so that the menu opens with the right items enabled; the keys
        // are taken away again when it hides.
        FrameActions->Update();
        show(true);
    });
    When(menu, &QMenu::aboutToHide, [show] { show(false); });
}

void TEditorHostFrame::SetModified(bool value)
{
    // What is unmodified now is what an undo that comes back here returns to.
    if (!value)
        m_memo->SetSavePoint();
    // The save point moves at each call with false, but the panels are rewritten just for a real
    // change, and by the frame that owns the bar.
    if (std::exchange(m_modified, value) != value && OwnsStatusBar())
        UpdateStatusPanels();
}

void TEditorHostFrame::SetStatusBar(TStatusBar* bar)
{
    m_statusBar = bar;
    // The replace mode is shared by all editors, so a memo takes over the present one when it gets
    // the bar.
    m_memo->SetReplaceMode(GlobalEditorProperties().General.ReplaceMode);
    UpdateStatusPanels();
}

void TEditorHostFrame::SetStatusText(int panel, const QString& text, const QColor& color)
{
    if (m_statusBar)
        m_statusBar->SetPanelText(panel, text, color);
}

void TEditorHostFrame::UpdateStatusPanels()
{
    if (!m_statusBar)
        return;
    // Claims the bar before anything is written, because UpdateCaretPanel does nothing for a memo
    // that is not the owner.
    m_statusBar->Owner = m_memo;
    UpdateCaretPanel();
    SetStatusText(ModifiedPanel, m_modified ? GetLocalizedText("sModified", "Modified") : QString());
    UpdateInsertModePanel();
}

void TEditorHostFrame::UpdateCaretPanel()
{
    if (OwnsStatusBar())
        SetStatusText(CaretPanel, quillon::Format("%5d:%5d", m_memo->CaretY() + 1, m_memo->CaretX() + 1));
}

void TEditorHostFrame::UpdateInsertModePanel()
{
    const QString mode = GlobalEditorProperties().General.ReplaceMode ? GetLocalizedText("sOverWriteMode2", "Overwrite")
                                                                      : GetLocalizedText("sInsertMode2", "Insert");
    SetStatusText(InsertModePanel, m_memo->ReadOnly() ? GetLocalizedText("sReadOnly", "Read Only") : mode);
}

void TEditorHostFrame::CommandStarts(EditorCommand command)
{
    // A command in this editor takes the shared bar back from another one. The qualified call runs
    // this class's version, whatever a derived class overrides.
    if (m_statusBar && !OwnsStatusBar())
        TEditorHostFrame::SetStatusBar(m_statusBar);
    if (IsBetween(command, InsertMode, ToggleInsertMode)) {
        // Toggling turns the memo's present mode around, from insert to overwrite for example. Of
        // the other commands in the range, OverwriteMode alone turns replacing on. The range test
        // relies on the order of the enum.
        GlobalEditorProperties().General.ReplaceMode =
            command == ToggleInsertMode ? !m_memo->ReplaceMode() : command == OverwriteMode;
        UpdateInsertModePanel();
    }
}

bool TEditorHostFrame::IsEditorFocused() const
{
    // Asks the window, not the application, so the answer holds while a menu or another window is
    // active. No focused widget counts as the editor.
    const QWidget* focused = window()->focusWidget();
    return !focused || focused == m_memo;
}

bool TEditorHostFrame::IsCommandAllowed(EditorCommand command) const
{
    // Bookmarks and the clipboard commands depend on the focus, so that another field in the same
    // window, such as a text box, can use those keys itself.
    if (IsBetween(command, ToggleBookmark0, ToggleBookmark9))
        return IsEditorFocused();
    switch (command) {
    case Copy:
    case Cut:
        return IsEditorFocused();
    case Paste:
        return IsEditorFocused() && ClipboardHasText();
    case Load:
    case Replace:
        return !m_memo->ReadOnly();
    case Print:
    case PrintPlain:
    case Preview:
        return !m_memo->IsBlank();
    case SearchNext:
        return SearchEngine.HasSearch();
    default:
        // What is not listed is allowed, so a new command with a condition needs its own case here
        // or in an override.
        return true;
    }
}

void TEditorHostFrame::RunExtraCommand(EditorCommand command, const QVariant& /*data*/)
{
    // Other extra commands fall through without effect here.
    if (command == Search)
        SearchEngine.Find();
    else if (command == SearchNext)
        SearchEngine.FindNext();
    else if (command == Replace)
        SearchEngine.Replace();
}

bool TEditorHostFrame::ShowFindDialog()
{
    return ShowEditorFindDialog();
}

bool TEditorHostFrame::ShowReplaceDialog(const QString& text, bool selectionOnly)
{
    return ShowReplaceTextDialog(text, selectionOnly);
}

void TEditorHostFrame::FrameActionsUpdate()
{
    // A read-only memo hides these actions instead of greying them out, as they could not change
    // its text.
    for (TAction* action : {sqlCut, sqlPaste, sqlLoadFromFile, sqlReplace})
        action->setVisible(!m_memo->ReadOnly());
    // Covers an editor that got the focus without running a command, so that the bar follows the
    // focus too.
    if (m_memo->hasFocus() && m_statusBar && !OwnsStatusBar())
        TEditorHostFrame::SetStatusBar(m_statusBar);
}

void TEditorHostFrame::Localize()
{
    // Actions with their own caption keep it, since ApplyCommandInfo passes them over. The panels
    // are written again because their texts are translated as well.
    for (TAction* action : FrameActions->Actions()) {
        if (auto* command = dynamic_cast<TsqlCommandAction*>(action))
            command->ApplyCommandInfo();
    }
    if (OwnsStatusBar())
        UpdateStatusPanels();
}

} // namespace quillon
