#pragma once

// The frames that the script-writing wizards share.

#include "controls/editors/button_edit.h"
#include "controls/kit.h"
#include "controls/panels/dual_list.h"
#include "foundation/charsets.h"

namespace quillon {

/// Whether and how the contents of BLOB fields go into a script.
class TBlobFileFrame : public TLocalizedFrame {
public:
    explicit TBlobFileFrame(QWidget* parent = nullptr);

    bool IsExtractBlobs() const { return !rbBlobNone->isChecked(); }
    bool IsBlobsToFile() const { return rbBlobFile->isChecked(); }
    /// Keeps the choice of a file; else chooses strings, where they are allowed, or none.
    void ResetBlobMode(bool allowStrings);
    /// Without `toFile`, BLOBs that are extracted at all become strings.
    void SetBlobMode(bool toFile);

    QString GetBlobFileName() const { return edBlobFileName->text(); }
    void SetBlobFileName(const QString& fileName) { edBlobFileName->setText(fileName); }
    bool GetCompressBlobFile() const { return chCompressBlob->isChecked(); }
    void SetCompressBlobFile(bool compress) { chCompressBlob->setChecked(compress); }
    /// From 0, none, to 3, best.
    int GetCompressionLevel() const { return cbCompression->currentIndex(); }
    void SetCompressionLevel(int level);
    QString GetBlobStringsCaption() const { return rbBlobStrings->text(); }
    void SetBlobStringsCaption(const QString& caption) { rbBlobStrings->setText(caption); }

    bool FileModeAllowed() const { return !rbBlobFile->isHidden(); }
    void SetFileModeAllowed(bool allowed);

    CONTROL(QGroupBox, gbBlobOptions, "BLOB options");
    CONTROL(QRadioButton, rbBlobNone, "&Don't extract BLOB fields");
    CONTROL(QRadioButton, rbBlobStrings, "&Extract BLOB fields as strings");
    CONTROL(QRadioButton, rbBlobFile, "Extract &BLOB fields into file");
    CONTROL(QWidget, paFile);
    CONTROL(TFileNameEdit, edBlobFileName, FileDialogKind::Save,
            Tr("BLOB data files (*.blo)|*.blo|All files (*.*)|*.*"), "blo");
    CONTROL(QCheckBox, chCompressBlob, "Compress &file");
    CONTROL(QComboBox, cbCompression, QStringList{"None", "Fastest", "Default", "Best"});

protected:
    /// Runs after each change of a choice.
    virtual void UpdateControls();
    /// Whether anything goes into the file.
    virtual bool UsesFile() const { return IsBlobsToFile(); }
    void FrameCreate() override { UpdateControls(); }

private:
    bool m_usedFile = false;
};

/// The same, with the arrays, which can go into the file too.
class TBlobFileWithArrayFrame : public TBlobFileFrame {
public:
    explicit TBlobFileWithArrayFrame(QWidget* parent = nullptr);

    CONTROL(QCheckBox, cbExtractArrayTypes, "Extract array type fields into file");

protected:
    void UpdateControls() override;
    bool UsesFile() const override { return IsBlobsToFile() || cbExtractArrayTypes->isChecked(); }
};

/// Whether a script goes to the script window or to a file, and that file's character set.
class TScriptDestinationFrame : public TLocalizedFrame {
public:
    explicit TScriptDestinationFrame(QWidget* parent = nullptr);

    /// After a change of the destination or of the file name.
    Event<> OnChangeDestination;

    bool IsLoadToScriptEditor() const { return rbScript->isChecked(); }
    void SetLoadToScriptEditor(bool load) { (load ? rbScript : rbFile)->setChecked(true); }
    QString GetFileName() const { return edFileName->text(); }
    void SetFileName(const QString& fileName) { edFileName->setText(fileName); }
    QString GetInitialDir() const { return edFileName->Dialog.InitialDir; }
    void SetInitialDir(const QString& folder) { edFileName->Dialog.InitialDir = folder; }

    bool CharSetVisible() const { return !cbFileCharset->isHidden(); }
    void SetCharSetVisible(bool visible) { cbFileCharset->setVisible(visible); }
    QString CharsetString() const { return cbFileCharset->currentText(); }
    /// A text that is not in the list changes nothing.
    void SetCharsetString(const QString& text) { cbFileCharset->setCurrentText(text); }
    /// "Database default" is `ctUndefined`, as an Oracle database prescribes no set for scripts.
    TCharsetType CharsetType() const;
    void SetCharsetType(TCharsetType charset);

    CONTROL(QRadioButton, rbScript, "Automatically load to &Script Editor");
    CONTROL(QRadioButton, rbFile, "Save to &file");
    CONTROL(TFileNameEdit, edFileName, FileDialogKind::Save, Tr("SQL Scripts (*.sql)|*.sql"), "sql", with::Disabled);
    CONTROL(QComboBox, cbFileCharset);
};

/// The choice and order of the fields that go into a script.
class TfrmFieldsAdd : public TLocalizedFrame {
public:
    explicit TfrmFieldsAdd(QWidget* parent = nullptr);

    CONTROL(TExtraDualList, dlFieldsList);
    // The wizard gives these their handlers.
    COMMAND(aAddField, "Add Field", "list-add");
    COMMAND(aRemoveField, "Remove Field", "list-remove");
    COMMAND(aFieldUp, "Move Up", "go-up", "Ctrl+Alt+Up");
    COMMAND(aFieldDown, "Move Down", "go-down", "Ctrl+Alt+Down");
};

} // namespace quillon
