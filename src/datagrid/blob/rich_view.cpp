/*
 * Shows a value as formatted text in a QTextEdit and gives it back as RTF. Show picks the RTF
 * reader or plain text by the first characters, and Content is its counterpart, so both must treat
 * the encoding alike. Format commands act on the editor; the way back is split, with
 * SelectionChange filling the font boxes when the caret moves and FrameActionsUpdate setting check
 * marks, enabled states and the status bar. A local file dropped on the text goes through
 * eventFilter and LoadRichFile into the same Show.
 */
#include "datagrid/blob/rich_view.h"

#include "datagrid/blob/rtf.h"
#include "foundation/files.h"
#include "settings/app_settings.h"

#include <QDropEvent>
#include <QMimeData>

#include <QPrintDialog>
#include <QPrinter>
#include <QTextList>

namespace quillon {

TRichEditorFm::TRichEditorFm(QWidget* parent) : TBlobView(parent)
{
    Lay(this, Flush{Column{RichTextBar, Ruler, Grow{Editor}, StatusBar}});
    RichTextBar->SetCaption(GetLocalizedText("sRichEditBar", "Rich Edit"));
    RichTextBar->Links().Add({cbFontName, seFontSize, NewGroup, aRichBold, aRichItalic, aRichUnderline, NewGroup,
                              aRichLeftAlign, aRichCenterAlign, aRichRightAlign, NewGroup, aRichBullets});
    cbFontName->setToolTip(GetLocalizedText("sFont", "Font"));
    seFontSize->setToolTip(GetLocalizedText("sFontSize", "Font Size"));
    LinksOf(pmRich).Add({aRichCut, aRichCopy, aRichPaste, aSelectAll, NewGroup, aRichUndo, NewGroup, aRichPrint});
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    When(Editor, &QWidget::customContextMenuRequested,
         [this](const QPoint& place) { pmRich->popup(Editor->mapToGlobal(place)); });
    When(Editor, &QTextEdit::textChanged, [this] { ContentChanged(); });
    When(Editor, &QTextEdit::cursorPositionChanged, [this] { SelectionChange(); });

    WhenExecuted(aRichCut, [this] { Editor->cut(); });
    WhenExecuted(aRichCopy, [this] { Editor->copy(); });
    WhenExecuted(aRichPaste, [this] { Editor->paste(); });
    WhenExecuted(aRichUndo, [this] { Editor->undo(); });
    WhenExecuted(aSelectAll, [this] { Editor->selectAll(); });
    WhenExecuted(aRichPrint, [this] { Print(); });
    ConnectFormatting();
    // Drops on a scroll area arrive at its viewport, and a filter there sees them before the
    // editor does.
    Editor->viewport()->installEventFilter(this);
}

bool TRichEditorFm::eventFilter(QObject* watched, QEvent* event)
{
    const bool dragging = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
    if (watched != Editor->viewport() || (!dragging && event->type() != QEvent::Drop))
        return TBlobView::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return TBlobView::eventFilter(watched, event);
    // Returning true keeps the refused drop from the editor's own handling.
    if (m_readOnly) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop)
        RunReportingErrors([&] { LoadRichFile(urls.first().toLocalFile()); });
    return true;
}

// Unlike a load of the value, a dropped file is an edit: it reaches the field with the record, or it would be lost.
void TRichEditorFm::LoadRichFile(const QString& fileName)
{
    Show(ReadFileBytes(fileName));
    ContentChanged();
}

void TRichEditorFm::ConnectFormatting()
{
    // textActivated comes only from the user's choice, so setCurrentText in SelectionChange does
    // not come back here.
    When(cbFontName, &QComboBox::textActivated, [this](const QString& name) { Editor->setFontFamily(name); });
    When(seFontSize, &TSpinEdit::ValueChanged, [this](qlonglong size) { Editor->setFontPointSize(double(size)); });
    // A checkable action flips its mark before it is triggered, so isChecked() already tells the
    // wanted state.
    WhenExecuted(aRichBold, [this] { Editor->setFontWeight(aRichBold->isChecked() ? QFont::Bold : QFont::Normal); });
    WhenExecuted(aRichItalic, [this] { Editor->setFontItalic(aRichItalic->isChecked()); });
    WhenExecuted(aRichUnderline, [this] { Editor->setFontUnderline(aRichUnderline->isChecked()); });
    WhenExecuted(aRichLeftAlign, [this] { Editor->setAlignment(Qt::AlignLeft); });
    WhenExecuted(aRichCenterAlign, [this] { Editor->setAlignment(Qt::AlignHCenter); });
    WhenExecuted(aRichRightAlign, [this] { Editor->setAlignment(Qt::AlignRight); });
    WhenExecuted(aRichBullets, [this] { ToggleBullets(); });
}

void TRichEditorFm::ToggleBullets()
{
    QTextCursor cursor = Editor->textCursor();
    if (cursor.currentList()) {
        // Starting from the present format keeps alignment and indents, as setBlockFormat replaces
        // the whole format; object index -1 takes the paragraph out of its list.
        QTextBlockFormat format = cursor.blockFormat();
        format.setObjectIndex(-1);
        cursor.setBlockFormat(format);
    } else {
        cursor.createList(QTextListFormat::ListDisc);
    }
}

void TRichEditorFm::SelectionChange()
{
    // Attributes that the text does not set itself come from the editor's font.
    const QFont font = Editor->currentFont().resolve(Editor->font());
    // Otherwise ValueChanged would lead to setFontPointSize, and a mere caret move could format
    // the text.
    const QSignalBlocker quiet(seFontSize);
    seFontSize->SetValue(font.pointSize());
    cbFontName->setCurrentText(font.family());
}

void TRichEditorFm::FrameActionsUpdate()
{
    const QTextCursor cursor = Editor->textCursor();
    aRichBold->setChecked(Editor->fontWeight() >= QFont::Bold);
    aRichItalic->setChecked(Editor->fontItalic());
    aRichUnderline->setChecked(Editor->fontUnderline());
    aRichLeftAlign->setChecked(Editor->alignment() & Qt::AlignLeft);
    aRichCenterAlign->setChecked(Editor->alignment() & Qt::AlignHCenter);
    aRichRightAlign->setChecked(Editor->alignment() & Qt::AlignRight);
    aRichBullets->setChecked(cursor.currentList());

    aRichPrint->setEnabled(!Editor->document()->isEmpty());
    aSelectAll->setEnabled(aRichPrint->isEnabled());
    aRichCopy->setEnabled(cursor.hasSelection());
    aRichCut->setEnabled(!m_readOnly && cursor.hasSelection());
    aRichPaste->setEnabled(!m_readOnly);
    aRichUndo->setEnabled(!m_readOnly && Editor->document()->isUndoAvailable());
    // blockNumber() counts paragraphs, so a wrapped paragraph is one line.
    StatusBar->SetPanelText(0, FormatLocalizedText("sColRowInfo", "Line: %3d   Col: %3d", cursor.blockNumber() + 1,
                                                   cursor.positionInBlock() + 1));
    StatusBar->SetPanelText(1, ModifiedText());
    StatusBar->SetPanelText(2, ReadOnlyText());
}

void TRichEditorFm::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    Editor->setReadOnly(readOnly);
    RichTextBar->setEnabled(!readOnly);
}

TBlobView::TFileType TRichEditorFm::FileType(bool) const
{
    return {GetLocalizedText("sRichTextFiles", "Rich text files") + " (*.rtf)|*.rtf", "rtf"};
}

QByteArray TRichEditorFm::FileContent(const QByteArray& bytes) const
{
    // An RTF value goes to the file unchanged, with whatever the writer would drop. Any other is
    // written from the document; as WriteRtf gives plain ASCII, toLatin1 loses nothing.
    return bytes.startsWith("{\\rtf") ? bytes : WriteRtf(*Editor->document()).toLatin1();
}

void TRichEditorFm::Show(const QByteArray& bytes)
{
    // Latin-1 turns each byte into the character of the same number, as ReadRtf expects, and
    // leaves the decoding to the code pages named in the RTF.
    const QString source = m_encoding.Fixed ? Decode(bytes) : QString::fromLatin1(bytes);
    Editor->clear();
    // clear() keeps the character format if the caret is already at the start, and new plain text
    // would take it over.
    Editor->setCurrentCharFormat({});
    if (source.startsWith("{\\rtf"))
        ReadRtf(source, *Editor->document());
    else
        Editor->setPlainText(Decode(bytes));
    // Otherwise Undo could take back the load itself.
    Editor->document()->clearUndoRedoStacks();
    Editor->moveCursor(QTextCursor::Start);
    // Called directly, since no signal comes if the caret was at the start already.
    SelectionChange();
}

QByteArray TRichEditorFm::Content() const
{
    // An empty document gives an empty value, not an RTF header without text.
    const QString rtf = Editor->document()->isEmpty() ? QString() : WriteRtf(*Editor->document());
    return m_encoding.Fixed ? Encode(rtf) : rtf.toLatin1();
}

void TRichEditorFm::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    const bool letter = *GetOraAppSettings().GetReportOptions().PaperSize == TPaperSize::Letter;
    printer.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
    if (QPrintDialog(&printer, this).exec() == QDialog::Accepted)
        Editor->print(&printer);
}

} // namespace quillon
