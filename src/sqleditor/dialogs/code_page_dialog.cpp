/*
 * Offers character sets for a script and shows its beginning decoded with the current choice. The
 * constructor reads that beginning once, tries to detect the set and preselects it; after that
 * each change of a button or of the list goes through UpdatePreview. The list has a current row
 * only while "Other encoding" is checked, and its row is otherwise kept in m_savedListIndex.
 * ChooseScriptCharset wraps this for callers and can answer without showing the dialog.
 */
#include "sqleditor/dialogs/code_page_dialog.h"

#include "foundation/files.h"

namespace quillon {
namespace {

constexpr qint64 PreviewBytes = 102400;
constexpr int CodePageHelp = 34;

} // namespace

TfmSelectCodePage::TfmSelectCodePage(QIODevice& stream, TOraDatabase* database)
{
    SetCaption("Script Conversion");
    SetDefaultSize(620, 500);
    Lay(this, Column{Group{"Select encoding for script conversion",
                           Row{Column{rbWinDef, rbDBDef, rbOther, Stretch{}}, Grow{lbEncList}}},
                     Grow{Group{"Preview", Column{EditFm}}}, frmOkCancel});
    EditFm->SetReadOnly(true);
    lbEncList->addItems(FillCharsetNames(true));
    lbEncList->setMaximumHeight(8 * fontMetrics().lineSpacing());
    rbDBDef->setEnabled(database != nullptr);
    rbWinDef->setChecked(database != nullptr);
    // Puts the list on Unicode as a starting point, without checking a button.
    SetSelection(ctUndefined, false);

    const qint64 position = stream.pos();
    stream.seek(0);
    m_beginning = ReadFromStream(stream, PreviewBytes);
    stream.seek(position);
    // The preview may end inside a character, which must not count against its set.
    const qsizetype lastLine = m_beginning.size() < PreviewBytes ? -1 : m_beginning.lastIndexOf('\n');
    // A stream shorter than the limit is tested whole. Of a full 102400 bytes with the last line
    // feed at 102350, the first 102350 are tested; without any line feed, all of them.
    if (const auto detected = DetectCharset(lastLine > 0 ? m_beginning.left(lastLine) : m_beginning))
        SetSelection(*detected, false);

    // Connected only now, so the selections above do not each decode the preview.
    WhenChanged({rbWinDef, rbDBDef, rbOther}, [this] { UpdatePreview(); });
    When(lbEncList, &QListWidget::currentRowChanged, [this] { UpdatePreview(); });
    UpdatePreview();
}

void TfmSelectCodePage::SetupHelpContext()
{
    SetHelpContext(this, CodePageHelp);
}

TCharsetType TfmSelectCodePage::GetSelectedCharset() const
{
    // An Oracle database names no character set for scripts.
    if (rbWinDef->isChecked())
        return GetWindowsDefaultCharset();
    // Without a current row the result is ctUndefined, which turns OK off.
    const QListWidgetItem* item = rbOther->isChecked() ? lbEncList->currentItem() : nullptr;
    return item ? FindCharsetByDisplayName(item->text()) : ctUndefined;
}

void TfmSelectCodePage::SetSelection(TCharsetType charset, bool forceOther)
{
    const QString name = GetCharsetDisplayName(charset == ctUndefined ? ctUnicode : charset);
    const QListWidgetItem* item = lbEncList->findItems(name, Qt::MatchExactly).value(0);
    // The row is set before the button, because checking "Other encoding" makes UpdatePreview
    // restore the saved row.
    if (lbEncList->isEnabled())
        lbEncList->setCurrentItem(const_cast<QListWidgetItem*>(item));
    else
        m_savedListIndex = item ? lbEncList->row(item) : -1;
    if (charset != ctUndefined)
        (charset == GetWindowsDefaultCharset() && !forceOther ? rbWinDef : rbOther)->setChecked(true);
}

void TfmSelectCodePage::UpdatePreview()
{
    // The list shows a choice only while it is the one that counts.
    if (lbEncList->isEnabled() != rbOther->isChecked()) {
        // Has to precede the change of row: that signal enters UpdatePreview again, which must
        // find the states equal and skip this block.
        lbEncList->setEnabled(rbOther->isChecked());
        if (rbOther->isChecked()) {
            lbEncList->setCurrentRow(m_savedListIndex);
        } else {
            // Saved before the row is cleared, or the choice would be lost.
            m_savedListIndex = lbEncList->currentRow();
            lbEncList->setCurrentRow(-1);
        }
    }
    const TCharsetType charset = GetSelectedCharset();
    frmOkCancel->buOK->setEnabled(charset != ctUndefined);
    try {
        EditFm->SetEditorText(charset == ctUndefined
                                  ? "-- " + GetLocalizedText("sEncNotAvailable", "Encoding is not available") + " --"
                                  : CharsetTextToWide(m_beginning, charset));
    } catch (const EError& error) {
        EditFm->SetEditorText("-- " + QString(error.what()));
    }
}

std::optional<TCharsetType> ChooseScriptCharset(QIODevice* stream, TOraDatabase* database, bool acceptUnicode,
                                                int helpContext)
{
    if (!stream)
        return std::nullopt;
    const FormPtr<TfmSelectCodePage> dialog = CreateForm<TfmSelectCodePage>(*stream, database);
    if (helpContext >= 0)
        SetHelpContext(dialog.get(), helpContext);
    // The form is built even when it is not shown, since its constructor does the detection.
    // Undetected text does not pass as Unicode here: the list stands on it then, but "Other
    // encoding" is not checked.
    if ((acceptUnicode && dialog->GetSelectedCharset() == ctUnicode) || dialog->ShowModal() == ModalResult::Ok)
        return dialog->GetSelectedCharset();
    return std::nullopt;
}

} // namespace quillon
