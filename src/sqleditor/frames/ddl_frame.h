#pragma once

#include "sqleditor/frames/edit_frame.h"

namespace quillon {

/// The read-only page with the DDL of one object.
class TBaseDDLFrame : public TLocalizedFrame {
public:
    explicit TBaseDDLFrame(QWidget* parent = nullptr);

    CONTROL(TEditFrame, frmEdit);

    /// Does nothing for a descriptor without a kind; throws when the object cannot be read.
    virtual void ShowObjectDDL(const TExplorerObject& object, bool refresh);
    void SetDDLText(const QString& text) { frmEdit->SetEditorText(text); }
    void ClearDDLText() { SetDDLText({}); }
    QString GetDDLText() const { return frmEdit->GetEditorText(); }
    void SetDatabase(TOraDatabase* database) { frmEdit->SetDatabaseItem(database); }
    void SetStatusBar(TStatusBar* bar) { frmEdit->SetStatusBar(bar); }

    void SetOnStop(std::function<void()> handler);
    void ShowWaiting(const QString& text = {});
    void ShowPlainMessage(const QString& text);
    void HideWaiting();
    void SetCancelEnabled(bool enabled);
};

class TDDLFrame : public TBaseDDLFrame {
public:
    using TBaseDDLFrame::TBaseDDLFrame;
};

/// Makes the frame on the panel when there is none yet, and shows the object's DDL or why that cannot be read.
void ShowDDLInPanel(TBaseDDLFrame*& frame, QWidget& panel, bool wordWrap, bool refresh, const TExplorerObject& object);

} // namespace quillon
