/*
 * Declares the window that polls the SQL monitor by timer and appends the new text to an edit
 * frame. The form's create and destroy steps bracket the time in which entries are collected for
 * it.
 */
#pragma once

#include "shell/windows/nav_bar_window.h"
#include "sqleditor/frames/edit_frame.h"

#include <QTimer>

namespace quillon {

/// Shows the statements that the program sends to any of its databases, twice a second.
class TfmOraSQLMonitor : public TfmBaseChildWithNavBar {
public:
    TfmOraSQLMonitor();

    CollectionKind GetObjectKind() const override { return CollectionKind::SqlMonitor; }
    QString GetObjectName() const override;
    QIcon GetImage() const override;
    void UpdateCaption() override;
    void ApplyOptions() override;

private:
    void FormCreate() override;
    void FormActivate() override;
    void FormDestroy() override;
    QString GetFormStorageKey() const override;
    QString GetFormStorageSection() const override { return "SQLMonitor"; }
    // The on-top state and embedding in the main window exclude each other, and the action's check
    // mark decides between them.
    bool CanBeMdiChild() const override { return !aAlwaysOnTop->isChecked(); }

    void DrainPendingLines();
    void SetOnTop(bool onTop);

    CONTROL(TEditFrame, frmEdit);
    CONTROL(TStatusBar, sbEditor, EditFrameStatusPanels);
    COMMAND(aClear, "Clear Contents", "edit-clear-history", "Ctrl+Shift+X");
    COMMAND(aAlwaysOnTop, .Caption = "Always on Top", .Icon = "window-keep-above", .Checkable = true);
    QTimer tiDrawText;
};

} // namespace quillon
