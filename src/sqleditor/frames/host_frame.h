#pragma once

#include "controls/bars/bar_links.h"
#include "controls/panels/status_bar.h"
#include "shell/forms/base_form.h"
#include "sqleditor/frames/editor_actions.h"
#include "sqleditor/memo/sql_memo.h"

#include <QMenu>

/// An action of the frame that runs a command of its editor; the fields of `TActionInfo` may follow.
#define EDITOR_COMMAND(name, command, ...)                                                                             \
    TsqlCommandAction* const name = AddCommandAction(#name, EditorCommand::command, {__VA_ARGS__})

namespace quillon {

/// What the frames around an editor share: the common actions, searching, and a status bar that several may write to.
class TEditorHostFrame : public TBaseFrame {
    TSQLUniMemo* const m_memo;

public:
    TSQLUniMemo& Editor() const { return *m_memo; }
    TSearchingEngine SearchEngine{m_memo->Searchable()};

    bool Modified() const { return m_modified; }
    void SetModified(bool value);
    /// The bar stays its host's; null takes it away.
    virtual void SetStatusBar(TStatusBar* bar);
    TStatusBar* CurrentStatusBar() const { return m_statusBar; }
    void SetStatusText(int panel, const QString& text, const QColor& color = {});
    /// Writes the frame's state to the bar, which another frame may have used.
    virtual void UpdateStatusPanels();
    virtual void ApplyEditorProperties() = 0;
    void ApplyAppearance() override { ApplyEditorProperties(); }

    EDITOR_COMMAND(sqlUndo, Undo, "", "edit-undo");
    EDITOR_COMMAND(sqlRedo, Redo, "", "edit-redo");
    EDITOR_COMMAND(sqlCut, Cut, "", "edit-cut");
    EDITOR_COMMAND(sqlCopy, Copy, "", "edit-copy");
    EDITOR_COMMAND(sqlPaste, Paste, "", "edit-paste");
    EDITOR_COMMAND(sqlSelectAll, SelectAll, "", "edit-select-all");
    EDITOR_COMMAND(sqlSearch, Search, "&Find...", "edit-find");
    EDITOR_COMMAND(sqlReplace, Replace, "&Replace ...", "edit-find-replace");
    EDITOR_COMMAND(sqlSearchNext, SearchNext, "Search Again", "go-down-search");
    EDITOR_COMMAND(sqlIncrementalSearch, IncrementalSearch);
    EDITOR_COMMAND(sqlLoadFromFile, Load, "", "document-open");
    EDITOR_COMMAND(sqlSaveToFile, Save, "", "document-save");
    EDITOR_COMMAND(sqlDropMarker, DropMarker);
    EDITOR_COMMAND(sqlCollectMarker, CollectMarker);
    EDITOR_COMMAND(sqlSwapMarker, SwapMarker);

protected:
    enum Panel { CaretPanel = 1, ModifiedPanel = 2, InsertModePanel = 3 };

    TEditorHostFrame(const QString& memoName, QWidget* parent);

    TsqlCommandAction* AddCommandAction(const QString& name, EditorCommand command, const TActionInfo& info = {});
    /// Lets the menu show the keys of the active scheme while it is open.
    void ShowShortcutsIn(QMenu* menu);
    void UpdateCaretPanel();
    void UpdateInsertModePanel();
    /// The keys of the editor's window go, or would go, to the editor.
    bool IsEditorFocused() const;

    virtual bool IsCommandAllowed(EditorCommand command) const;
    /// For the commands that the editor passes on.
    virtual void RunExtraCommand(EditorCommand command, const QVariant& data);
    virtual bool ShowFindDialog();
    virtual bool ShowReplaceDialog(const QString& text, bool selectionOnly);
    /// Where the text of an incremental search is shown.
    virtual int MessagePanel() const = 0;

    void FrameActionsUpdate() override;
    void Localize() override;

private:
    void CommandStarts(EditorCommand command);
    bool OwnsStatusBar() const { return m_statusBar && (!m_statusBar->Owner || m_statusBar->Owner == m_memo); }

    QPointer<TStatusBar> m_statusBar;
    bool m_modified = false;
};

} // namespace quillon
