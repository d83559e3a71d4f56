#pragma once

#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"
#include "sqleditor/frames/edit_frame.h"
#include "sqleditor/script/batch_thread.h"

#include <QPlainTextEdit>

namespace quillon {

/// A statement that failed in the run of a file, which no editor shows.
class TfmScriptErrorSQL : public TfmDialog {
public:
    TfmScriptErrorSQL(const TScriptMessage& message, TOraDatabase* database);

private:
    QString GetPlacementSection() const override { return "ScriptErrorSQL"; }
    /// A double click on the message goes back to the statement.
    bool eventFilter(QObject* watched, QEvent* event) override;

    CONTROL(QLabel, laSQLPos, "Statement position in the file");
    CONTROL(QLineEdit, edSQLPos, with::ReadOnly);
    CONTROL(QLabel, laErrorMsg, "Error message");
    CONTROL(QPlainTextEdit, mmErrorMsg, with::ReadOnly);
    CONTROL(QLabel, laSQL, "SQL text");
    CONTROL(TEditFrame, frmSQL);
    CONTROL(TCloseBtnFrame, frmButtons);
};

} // namespace quillon
