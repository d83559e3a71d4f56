#pragma once

#include "datagrid/oracle/ora_data_frame.h"
#include "shell/support/shell_test.h"
#include "sqlwindow/window/ora_editor.h"

namespace quillon::test {

/// An SQL editor on the sandbox, without auto-commit and with the question about an open transaction.
class TSqlWindowTest : public TShellTest {
protected:
    TSqlWindowTest();

    /// Opens another window, which `Editor`, `Memo()` and `Ui()` then stand for.
    TfmOraSQLEditor& Open(const QString& text = {});
    TDriver Ui() const { return TDriver(*Editor); }
    TSQLUniMemo& Memo() const { return *Editor->frmEdit->smmEdit; }
    /// Clicks the command and waits for the end of the run.
    void Execute(const QString& command = "aRunQuery");
    QString Messages() const { return Editor->mmMessage->toPlainText(); }
    QString Log() const { return Editor->frmLog->GetEditorText(); }
    QStringList Tabs() const;

    TOraSQLEditorOptions& Options = SQLEditorOptions();
    QPointer<TfmOraSQLEditor> Editor;
};

} // namespace quillon::test
