#pragma once

#include "controls/actions/actions.h"
#include "sqleditor/keys/editor_command.h"

#include <QPointer>

namespace quillon {

class TOraDatabase;
class TSQLUniMemo;

/// Prints or previews the text of a SQL editor as a report, once the reports are there; without it the editor prints
/// its text itself.
inline std::function<void(const QString& text, const QString& caption, TOraDatabase* database, bool preview)>
    PrintEditorReport;

/// Runs an editor command, and is enabled while that is available. It has no key of its own, as the editor's key scheme
/// handles the keys.
class TsqlCommandAction : public TAction {
public:
    /// Without an editor it works on the focused one. An empty caption or hint is that of the command.
    TsqlCommandAction(TActionList* list, const QString& name, EditorCommand command, TSQLUniMemo* memo,
                      const TActionInfo& info = {});

    const EditorCommand Command;
    QPointer<TSQLUniMemo> SyntMemo;

    /// Null while the command is not available.
    TSQLUniMemo* GetTarget() const;
    /// Takes the command's texts, in the active language, unless the action has its own.
    void ApplyCommandInfo();
    /// Drops the action's own caption for the command's.
    void UseCommandCaption();
    /// For as long as a menu with the action is open.
    void ShowShortcut(bool show);

private:
    bool m_ownCaption;
};

/// Prints after the print dialog, with the title and the page number above each page. False when it was cancelled.
bool PrintEditorText(TSQLUniMemo& memo, const QString& title, bool wrap = true);
void PreviewEditorText(TSQLUniMemo& memo, const QString& title);
/// The same pages as a PDF file.
void PrintEditorTextToFile(TSQLUniMemo& memo, const QString& title, const QString& fileName);

} // namespace quillon
