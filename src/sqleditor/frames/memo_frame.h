#pragma once

#include "sqleditor/frames/host_frame.h"

namespace quillon {

/// An editor of plain text, such as a description or a large value, with a status bar and a menu. It keeps the line
/// ends that it is given.
class TMemoEditFrame : public TEditorHostFrame {
public:
    explicit TMemoEditFrame(QWidget* parent = nullptr);

    TSQLUniMemo* const Memo = &Editor();
    CONTROL(TStatusBar, StatusBar, QList<int>{-1, 100, 80, 80, 0});
    CONTROL(QMenu, MemoEditFramePopupMenu);
    EDITOR_COMMAND(sqlWordWrap, ToggleWordWrap, .Caption = "Word Wrap", .Icon = "text-wrap", .Checkable = true);
    EDITOR_COMMAND(sqlPrint, PrintPlain, "&Print", "document-print", "", "Print document");

    /// After each change, unless the change events are disabled.
    Event<> OnContentChanged;

    QString GetText() const { return Memo->Text(); }
    void SetText(const QString& text) { Memo->SetText(text); }
    /// Sets the text without an event, and clears the modified flag.
    void LoadText(const QString& text);
    void Clear();
    /// These nest.
    void DisableChangeEvents() { ++m_changeEventsDisabled; }
    void EnableChangeEvents() { m_changeEventsDisabled = std::max(0, m_changeEventsDisabled - 1); }

    bool GetReadOnly() const { return Memo->ReadOnly(); }
    void SetReadOnly(bool value);
    bool GetWordWrap() const { return Memo->WordWrap(); }
    void SetWordWrap(bool value) { Memo->SetWordWrap(value); }
    /// Null returns to the frame's own bar.
    void SetStatusBar(TStatusBar* bar) override;
    void RefreshStatus() { UpdateStatusPanels(); }
    void ApplyEditorProperties() override;

    bool HasText() const { return !Memo->IsEmpty(); }
    bool CanPrint() const { return HasText(); }
    bool CanCopy() const { return Memo->HaveSelection(); }
    bool CanCut() const { return CanPaste() && CanCopy(); }
    bool CanPaste() const { return !GetReadOnly(); }
    bool CanUndo() const { return CanPaste() && Memo->CanUndo(); }

protected:
    bool IsCommandAllowed(EditorCommand command) const override;
    void RunExtraCommand(EditorCommand command, const QVariant& data) override;
    int MessagePanel() const override { return CaretPanel; }
    void FrameDestroy() override;
    void FrameActionsUpdate() override;

private:
    int m_changeEventsDisabled = 0;
};

} // namespace quillon
