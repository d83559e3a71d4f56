/*
 * Builds the option pages that script wizards share: how BLOBs and arrays are written, where the
 * script goes and which fields it has. The controls themselves hold the choices, and the getters
 * read them back. Each change of a BLOB choice passes through the virtual `UpdateControls`, which
 * asks the virtual `UsesFile`, so a derived frame can widen what counts as using the file.
 */
#include "shell/frames/script_frames.h"

namespace quillon {

TBlobFileFrame::TBlobFileFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(paFile, Indented{Form{{"File &name", edBlobFileName}, {{}, chCompressBlob}, {"&Compression", cbCompression}}});
    Lay(this, Group{gbBlobOptions, Column{rbBlobNone, rbBlobStrings, rbBlobFile, paFile}});
    rbBlobNone->setChecked(true);
    WhenChanged({rbBlobFile, chCompressBlob}, [this] { UpdateControls(); });
}

void TBlobFileFrame::UpdateControls()
{
    const bool usesFile = UsesFile();
    edBlobFileName->setEnabled(usesFile);
    chCompressBlob->setEnabled(usesFile);
    // Only giving up the file clears it, so a template may set the two in either order.
    if (std::exchange(m_usedFile, usesFile) && !usesFile)
        chCompressBlob->setChecked(false);
    cbCompression->setEnabled(usesFile && chCompressBlob->isChecked());
}

void TBlobFileFrame::ResetBlobMode(bool allowStrings)
{
    if (!IsBlobsToFile())
        (allowStrings ? rbBlobStrings : rbBlobNone)->setChecked(true);
}

void TBlobFileFrame::SetBlobMode(bool toFile)
{
    // A file that is not allowed turns into strings, even if no BLOBs were extracted before.
    if (toFile && FileModeAllowed())
        rbBlobFile->setChecked(true);
    else if (toFile || IsExtractBlobs())
        rbBlobStrings->setChecked(true);
}

void TBlobFileFrame::SetCompressionLevel(int level)
{
    // With the four entries of the list, 7 becomes 3 and -1 becomes 0.
    cbCompression->setCurrentIndex(std::clamp(level, 0, cbCompression->count() - 1));
}

void TBlobFileFrame::SetFileModeAllowed(bool allowed)
{
    rbBlobFile->setVisible(allowed);
    paFile->setVisible(allowed);
    // This must follow the change of visibility, from which `FileModeAllowed` reads its answer. A
    // chosen file that is now forbidden becomes strings; allowing it again does not bring the
    // choice back.
    SetBlobMode(IsBlobsToFile());
}

TBlobFileWithArrayFrame::TBlobFileWithArrayFrame(QWidget* parent) : TBlobFileFrame(parent)
{
    gbBlobOptions->setTitle("BLOB and arrays options");
    Lay(paFile, Indented{cbExtractArrayTypes});
    WhenChanged(cbExtractArrayTypes, [this] { UpdateControls(); });
}

void TBlobFileWithArrayFrame::UpdateControls()
{
    TBlobFileFrame::UpdateControls();
    cbExtractArrayTypes->setEnabled(IsBlobsToFile());
}

TScriptDestinationFrame::TScriptDestinationFrame(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this,
        Group{"Script destination",
              Column{rbScript, rbFile, Indented{Form{{"F&ile name", edFileName}, {"File &charset", cbFileCharset}}}}});
    rbScript->setChecked(true);
    // `CharsetType` finds the set by the text on display, so these names must stay untranslated.
    // Only the first entry goes through `Tr`.
    Localizer.Exclude(cbFileCharset);
    cbFileCharset->addItems(QStringList{Tr("Database default"), GetCharsetDisplayName(ctUnicode)}
                            + FillCharsetNames(false));

    WhenChanged({rbFile, edFileName}, [this] {
        edFileName->setEnabled(rbFile->isChecked());
        OnChangeDestination();
    });
}

TCharsetType TScriptDestinationFrame::CharsetType() const
{
    return FindCharsetByDisplayName(CharsetString());
}

void TScriptDestinationFrame::SetCharsetType(TCharsetType charset)
{
    // `findText` gives -1 for a set that is not listed, which becomes 0, the database default.
    cbFileCharset->setCurrentIndex(std::max(0, cbFileCharset->findText(GetCharsetDisplayName(charset))));
}

TfrmFieldsAdd::TfrmFieldsAdd(QWidget* parent) : TLocalizedFrame(parent)
{
    Lay(this, Flush{dlFieldsList});
    dlFieldsList->SetRightCaption("Included Fields");
}

} // namespace quillon
