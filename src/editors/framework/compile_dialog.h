#pragma once

#include "controls/panels/splitter.h"
#include "shell/dialogs/dialog.h"
#include "shell/frames/title_panel.h"
#include "sqleditor/frames/edit_frame.h"

#include <QPlainTextEdit>

#include <optional>

namespace quillon {

class TOracleScript;

/// Shows the statements of a metadata change, lets the user edit them, and runs them. It closes with OK only after they
/// have run.
class TfmCompile : public TfmDialog {
public:
    TfmCompile(TOraDatabase& database, TOracleScript& script, const QString& text);

    /// After a failure the error is shown and marked.
    bool ExecuteSQL();
    QString GetSQLText() const { return frmSql->GetEditorText(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString GetPlacementSection() const override { return "Compile"; }
    void SetErrorText(const QString& text);
    void MarkError(const std::exception& error);
    void buCopyClick() const;

    CONTROL(TTitlePanel, frmSqlCapt, "Compile SQL");
    CONTROL(TEditFrame, frmSql);
    CONTROL(TSplitter, spl1, Qt::Vertical);
    CONTROL(QWidget, paTop);
    CONTROL(QWidget, paError);
    CONTROL(TTitlePanel, frmErrorCapt, "Error");
    CONTROL(QPlainTextEdit, mmError, with::ReadOnly);
    CONTROL(QCheckBox, chDontShow, "Don't show this window on success");
    CONTROL(QPushButton, buCopy, "C&opy information to clipboard", with::Image("edit-copy"));
    CONTROL(QPushButton, buRepeat, "&Execute", with::Default);
    CONTROL(QPushButton, buRollback, "&Cancel", with::Result(ModalResult::Cancel));
    COMMAND(aClose, .Shortcut = "Esc");

    TOracleScript& m_script;
    QString m_errorText;
    /// The column and line at which the failed command starts; nothing after a run that did not fail on a command.
    std::optional<QPoint> m_errorPosition;
};

/// The metadata layer's compile hook. Throws `ETransactionRollback` when the user cancels.
void ShowCompileDialog(TOraDatabase& database, TOracleScript& script, const QString& text);

} // namespace quillon
