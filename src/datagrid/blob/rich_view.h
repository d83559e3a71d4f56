/*
 * Declares the rich text view: an editor with a format bar, a paragraph ruler, a status bar and a
 * context menu. The overrides carry the value in and out, and the private methods keep the
 * controls in step with the caret. The members below name the controls and commands that the
 * constructor lays out and connects.
 */
#pragma once

#include "controls/bars/bar_manager.h"
#include "datagrid/blob/blob_view.h"
#include "datagrid/blob/ruler.h"

#include <QFontComboBox>
#include <QMenu>
#include <QTextEdit>

namespace quillon {

/// A value as formatted text. It reads RTF or plain text, and writes RTF.
class TRichEditorFm final : public TBlobView {
public:
    explicit TRichEditorFm(QWidget* parent = nullptr);

    void SetReadOnly(bool readOnly) override;
    TCommands Commands() const override { return {aRichCut, aRichCopy, aRichPaste, aRichUndo, aRichPrint}; }
    // The same type serves for opening and saving.
    TFileType FileType(bool saving) const override;
    QByteArray FileContent(const QByteArray& bytes) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const QByteArray& bytes) override;
    QByteArray Content() const override;
    void FrameActionsUpdate() override;

    void ConnectFormatting();
    // Fills the font boxes alone; check marks and enabled states are left to FrameActionsUpdate.
    void SelectionChange();
    void ToggleBullets();
    void Print();
    /// A file dropped on the text takes its place.
    void LoadRichFile(const QString& fileName);

    CONTROL(TBar, RichTextBar);
    CONTROL(QFontComboBox, cbFontName);
    CONTROL(TSpinEdit, seFontSize, 1, 999);
    CONTROL(QTextEdit, Editor);
    // The ruler's constructor uses Editor at once, so Editor must be declared before it.
    CONTROL(TParagraphRuler, Ruler, Editor);
    CONTROL(TStatusBar, StatusBar, QList<int>{120, 60, 0});
    CONTROL(QMenu, pmRich);
    COMMAND(aRichPrint, "Print...", "document-print", {}, "Print");
    COMMAND(aRichCut, "Cut", "edit-cut", {}, "Cut To Clipboard");
    COMMAND(aRichCopy, "Copy", "edit-copy", {}, "Copy To Clipboard");
    COMMAND(aRichPaste, "Paste", "edit-paste", {}, "Paste From Clipboard");
    COMMAND(aRichUndo, "Undo", "edit-undo");
    COMMAND(aSelectAll, "Select All");
    // From here on the commands carry a check mark, which FrameActionsUpdate sets from the format
    // at the caret.
    COMMAND(aRichBold, "Bold", "format-text-bold", {}, {}, true);
    COMMAND(aRichItalic, "Italic", "format-text-italic", {}, {}, true);
    COMMAND(aRichUnderline, "Underline", "format-text-underline", {}, {}, true);
    COMMAND(aRichLeftAlign, "Align Left", "format-justify-left", {}, {}, true);
    COMMAND(aRichCenterAlign, "Center", "format-justify-center", {}, {}, true);
    COMMAND(aRichRightAlign, "Align Right", "format-justify-right", {}, {}, true);
    COMMAND(aRichBullets, "Bullets", "format-list-unordered", {}, "Bullets|Enter bullet mode", true);
};

} // namespace quillon
