#pragma once

#include "shell/dialogs/button_frames.h"
#include "shell/dialogs/dialog.h"
#include "sqleditor/frames/edit_frame.h"

#include <QListWidget>

namespace quillon {

/// Lets the user pick the character set of a script by looking at its beginning.
class TfmSelectCodePage : public TfmDialog {
public:
    /// Reads the stream here, and leaves its position.
    TfmSelectCodePage(QIODevice& stream, TOraDatabase* database);

    /// ctUndefined when the choice is no usable set.
    TCharsetType GetSelectedCharset() const;
    void SetSelection(TCharsetType charset, bool forceOther);

private:
    void UpdatePreview();
    void SetupHelpContext() override;

    QByteArray m_beginning;
    /// The list's choice, kept while the list is off.
    int m_savedListIndex = -1;
    CONTROL(QRadioButton, rbWinDef, "Windows default");
    CONTROL(QRadioButton, rbDBDef, "Database default");
    CONTROL(QRadioButton, rbOther, "Other encoding");
    CONTROL(QListWidget, lbEncList);
    CONTROL(TEditFrame, EditFm);
    CONTROL(TOkCancelFrame, frmOkCancel);
};

/// Nothing when the user cancels. With `acceptUnicode` a stream in UTF-16 needs no dialog. A negative help context
/// leaves the dialog's own.
std::optional<TCharsetType> ChooseScriptCharset(QIODevice* stream, TOraDatabase* database, bool acceptUnicode,
                                                int helpContext = -1);

} // namespace quillon
